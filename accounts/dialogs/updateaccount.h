#pragma once
// "Změna údajů": the signed-in user's name, postal address and phone number as
// the web service keeps them, loaded when the dialog opens and sent back with
// OK. A field is required while its label starts with "* "; a field the
// service had no value for is not.

#include "accounts/dialogs/accountforms.h"
#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QList>
#include <QPair>

namespace zt {

class UpdateAccount : public QDialog {
    Q_OBJECT
public:
    explicit UpdateAccount(QWidget *parent);
    ~UpdateAccount() override;

    const UpdateAccountForm &widgets() const { return form; }
    // Puts an account text of the service ("first#surname#phone#street#
    // number#city#post code#") into the fields and drops the required mark
    // of every field it leaves empty.
    void fillFromAccountText(const QString &text);

public slots:
    void slot_textChanged();
    void on_butCancel_clicked();
    void on_butOK_clicked();

protected:
    bool event(QEvent *event) override;

private:
    UpdateAccountForm form;
    HelpPageFilter help;
    // From the surname to the phone, in the form's order.
    QList<QPair<QLabel *, QLineEdit *>> pairs;
};

} // namespace zt
