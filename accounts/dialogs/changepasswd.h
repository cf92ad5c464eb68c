#pragma once
// "Změna hesla": changes the signed-in user's password at the web service, or
// sets one for an account that has none of its own yet (create mode, made by
// an external sign-in). The zt.ini administrator's entry "admin" follows the
// change. The session, the remembered accounts and the login state shared
// with the program's other processes take the new digest.

#include "accounts/dialogs/accountforms.h"
#include "common/dialogs/helppagefilter.h"

#include <QDialog>

namespace zt {

class ChangePasswd : public QDialog {
    Q_OBJECT
public:
    ChangePasswd(bool create, QWidget *parent);
    ~ChangePasswd() override;

    bool createMode() const;
    const ChangePasswdForm &widgets() const { return form; }

public slots:
    void on_butOK_clicked();

protected:
    bool event(QEvent *event) override;

private:
    ChangePasswdForm form;
    HelpPageFilter help;
};

} // namespace zt
