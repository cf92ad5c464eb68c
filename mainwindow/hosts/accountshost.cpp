/*
 * Registers itself as the accounts and login-state host and installs the hooks through which the
 * login message and the user menu run the window's commands. Its overrides forward to the window,
 * except for publishing the login state, which goes to a free function. As a child of the window
 * it is destroyed with it, and its destructor takes the registrations back.
 */
#include "mainwindow/hosts/accountshost.h"

#include "accounts/dialogs/usermenudialog.h"
#include "accounts/rememberedaccounts.h"
#include "dialogs/accounts/loginmsg.h"
#include "mainwindow/mainwindow.h"

namespace zt {

MainWindowAccountsHost::MainWindowAccountsHost(MainWindow *window) : QObject(window), window(window)
{
    installRememberedAccounts();
    setAccountsHost(this);
    setLoginStateHost(this);
    LoginMsgHooks hooks;
    // The lambdas capture the constructor's window pointer, not this host, and are valid only as
    // long as the window lives.
    hooks.session = [window] { return window->loginSession(); };
    hooks.queryUserRole = [window] { return window->queryUserRole(false); };
    hooks.logout = [window] { window->logout(true, false); };
    hooks.login = [window] { window->on_actionLogin_triggered(); };
    setLoginMsgHooks(hooks);
    // The user menu runs the window's commands; one that is not there yet
    // (its action disabled) does nothing.
    UserMenuHooks menuHooks;
    menuHooks.logout = [window](bool noConfirmation, bool logInAgain) { window->logout(noConfirmation, logInAgain); };
    menuHooks.command = [window](const QByteArray &slot) {
        if (window->metaObject()->indexOfSlot(slot + "()") >= 0)
            QMetaObject::invokeMethod(window, slot.constData());
    };
    setUserMenuHooks(menuHooks);
}

MainWindowAccountsHost::~MainWindowAccountsHost()
{
    // Only its own registration is withdrawn, so a host set later stays; the hooks below are
    // cleared in either case.
    if (accountsHost() == this)
        setAccountsHost(nullptr);
    if (loginStateHost() == this)
        setLoginStateHost(nullptr);
    setLoginMsgHooks(LoginMsgHooks());
    setUserMenuHooks(UserMenuHooks());
}

LoginSession MainWindowAccountsHost::loginSession()
{
    return window->loginSession();
}

void MainWindowAccountsHost::setLoginSession(const LoginSession &session)
{
    window->setLoginSession(session);
}

void MainWindowAccountsHost::updateUserActionText()
{
    window->updateUserActionText();
}

void MainWindowAccountsHost::publishLoginState()
{
    // The zt:: is needed: the plain name would find this method, which takes no argument.
    zt::publishLoginState(true);
}

int MainWindowAccountsHost::pendingRequestCount()
{
    return window->countPendingAdminRequests();
}

void MainWindowAccountsHost::openAdministration()
{
    window->on_actionAdministration_triggered();
}

} // namespace zt
