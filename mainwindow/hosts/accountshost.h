#pragma once
// The main window as the account chooser, the login requirement and the
// shared login state see it.

#include "accounts/accountshost.h"
#include "net/localserver/loginstate.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowAccountsHost : public QObject, public AccountsHost, public LoginStateHost {
    Q_OBJECT
public:
    explicit MainWindowAccountsHost(MainWindow *window);
    ~MainWindowAccountsHost() override;

    LoginSession loginSession() override;
    void setLoginSession(const LoginSession &session) override;
    void updateUserActionText() override;
    void publishLoginState() override;
    int pendingRequestCount() override;
    void openAdministration() override;

private:
    MainWindow *window;
};

} // namespace zt
