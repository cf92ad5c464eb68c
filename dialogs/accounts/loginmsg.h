#pragma once
// The login requirement: actions that need a signed-in user or an administrator
// ask ensureLoggedIn first. When the user already qualifies nothing is shown;
// otherwise the dialog says what is required and lets the user sign out or in,
// and closes by itself once the requirement is met.
//
// The session, signing in and signing out belong to the main window; it installs
// them as hooks. Without a sign-in hook "Přihlásit" stays disabled, and without
// a session nobody is signed in.

#include "dialogs/accounts/loginmsgform.h"
#include "document/records/documentrecords.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace zt {

struct LoginMsgHooks {
    // The main window's session.
    std::function<LoginSession()> session;
    // The role the web service reports for the signed-in user (empty when it
    // cannot be told).
    std::function<QString()> queryUserRole;
    // Signs out without a question and without the account chooser afterwards.
    std::function<void()> logout;
    // The account chooser.
    std::function<void()> login;
};
void setLoginMsgHooks(const LoginMsgHooks &hooks);

class LoginMsg : public QDialog {
    Q_OBJECT
public:
    enum Roles { AnyUser = 0, Administrator = 1, Teacher = 2 };

    LoginMsg(int roles, bool fromServer);

    // True when the user qualifies, at once or after the dialog.
    static bool ensureLoggedIn(const QString &title, int roles, bool fromServer);
    // True when the user qualifies; otherwise the explanation is in message.
    static bool evaluate(QString &message, int roles, bool fromServer);
    static bool isAnonymous(const LoginSession &session);
    // A copy of the main window's session, as its hook gives it (the empty
    // record without one).
    static LoginSession session();

    void updateButtons();

public slots:
    void slot_eval();
    void on_butLogout_clicked();
    void on_butLogin_clicked();

private:
    LoginMsgForm form;
    int roles;
    bool fromServer;
    QLabel *iconLabel;
    QLabel *label;
    QPushButton *butLogout;
    QPushButton *butLogin;
    QPushButton *butCancel;
};

} // namespace zt
