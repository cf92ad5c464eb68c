/*
 * Connects the sign-in code to the main window by registering this object as accounts host and
 * login-state host, and by giving the login message a set of callbacks. Calls arriving through
 * either route end in the window, which holds the session. The registrations are global, so the
 * destructor has to take them back.
 */
#include "mainwindow/mainwindowaccountshost.h"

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
    // The lambdas capture the window pointer and not this object, so they stay callable only as
    // long as the window lives.
    hooks.session = [window] { return window->loginSession(); };
    hooks.queryUserRole = [window] { return window->queryUserRole(false); };
    hooks.logout = [window] { window->logout(true, false); };
    hooks.login = [window] { window->on_actionLogin_triggered(); };
    setLoginMsgHooks(hooks);
}

MainWindowAccountsHost::~MainWindowAccountsHost()
{
    // Each host is cleared only if it is still this object; a host registered later by someone
    // else stays in place. The hooks below have no such check and are emptied in every case.
    if (accountsHost() == this)
        setAccountsHost(nullptr);
    if (loginStateHost() == this)
        setLoginStateHost(nullptr);
    setLoginMsgHooks(LoginMsgHooks());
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
    // The zt:: prefix picks the free function; the bare name would find this method, which takes
    // no argument.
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
