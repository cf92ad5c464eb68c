/*
 * Decides whether the session satisfies a required role and, if not, keeps a dialog open until it
 * does or the user cancels. ensureLoggedIn and the dialog share evaluate, so both judge by the
 * same rules. What is known of the session comes through one set of hooks, looked up anew at each
 * use; a hook that is not installed counts as no session, no role or a disabled button.
 */
#include "dialogs/accounts/loginmsg.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/accounts/loginmsgform.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace zt {

namespace {

LoginMsgHooks &loginmsgHooks()
{
    static LoginMsgHooks hooks;
    return hooks;
}

LoginSession loginmsgSession()
{
    return loginmsgHooks().session ? loginmsgHooks().session() : LoginSession();
}

} // namespace

void setLoginMsgHooks(const LoginMsgHooks &hooks)
{
    loginmsgHooks() = hooks;
}

LoginSession LoginMsg::session()
{
    return loginmsgSession();
}

bool LoginMsg::isAnonymous(const LoginSession &session)
{
    return session.login.isEmpty() || session.login.toLower() == QLatin1String("anonymous");
}

// message is written only when the result is false. An anonymous session passes for AnyUser
// without fromServer; with fromServer a login is needed, but its role is not asked for.
bool LoginMsg::evaluate(QString &message, int roles, bool fromServer)
{
    const LoginSession session = loginmsgSession();
    if (isAnonymous(session)) {
        if (roles == Administrator) {
            message = tr("Prosím přihlaste se jako administrátor.");
            return false;
        }
        if (roles == Teacher) {
            message = tr("Prosím přihlaste se jako učitel.");
            return false;
        }
        if (fromServer) {
            message = tr("Prosím přihlaste se.");
            return false;
        }
        return true;
    }
    if (roles != Administrator && roles != Teacher)
        return true;
    QString role;
    // With fromServer the service's present answer decides, not the role kept in the session.
    // Without that hook the role stays empty and the check fails.
    if (fromServer)
        role = loginmsgHooks().queryUserRole ? loginmsgHooks().queryUserRole() : QString();
    else
        role = session.role;
    if (role.isEmpty()) {
        message = tr("Nepodařilo se zjistit roli uživatele %1.")
                      .arg(session.login2.isEmpty() ? session.login : session.login2);
        return false;
    }
    // Exactly "admin" or "teacher": another spelling or an unknown role never
    // qualifies.
    if (roles == Teacher) {
        if (role == QLatin1String("teacher"))
            return true;
        message = tr("Prosím přihlaste se jako učitel.");
        return false;
    }
    if (role == QLatin1String("admin"))
        return true;
    message = tr("Prosím přihlaste se jako administrátor.");
    return false;
}

LoginMsg::LoginMsg(int roles, bool fromServer) : QDialog(dialogParentWindow()), roles(roles), fromServer(fromServer)
{
    form.setupUi(this);
    iconLabel = form.iconLabel;
    label = form.label;
    butLogout = form.butLogout;
    butLogin = form.butLogin;
    butCancel = form.butCancel;

    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    iconLabel->setPixmap(box.iconPixmap());
    updateButtons();
    // Queued, so that it runs in the dialog's event loop: accept() called before that loop starts
    // would not end it. The slot is found by its name, which must match.
    QMetaObject::invokeMethod(this, "slot_eval", Qt::QueuedConnection);
}

bool LoginMsg::ensureLoggedIn(const QString &title, int roles, bool fromServer)
{
    QString message;
    if (evaluate(message, roles, fromServer))
        return true;
    LoginMsg dialog(roles, fromServer);
    dialog.setWindowTitle(title);
    return execModalDialog(&dialog) == QDialog::Accepted;
}

void LoginMsg::slot_eval()
{
    QString message;
    if (evaluate(message, roles, fromServer)) {
        accept();
        return;
    }
    label->setText(message);
    updateButtons();
}

void LoginMsg::updateButtons()
{
    const bool signedIn = !isAnonymous(loginmsgSession());
    butLogout->setEnabled(signedIn && bool(loginmsgHooks().logout));
    // Signing in needs the account chooser of the window.
    butLogin->setEnabled(!signedIn && bool(loginmsgHooks().login));
}

void LoginMsg::on_butLogout_clicked()
{
    if (loginmsgHooks().logout)
        loginmsgHooks().logout();
    updateButtons();
}

void LoginMsg::on_butLogin_clicked()
{
    if (loginmsgHooks().login)
        loginmsgHooks().login();
    // May close the dialog: the new session is judged at once, and if it falls short the message
    // says why.
    slot_eval();
}

} // namespace zt
