#pragma once
// What the account chooser needs of the main window: its session, the user
// action's text, the published login state, the count of requests waiting for an administrator and the
// administration page. The window installs its host; tests install a recorder.

#include "document/records/documentrecords.h"

namespace zt {

class AccountsHost {
public:
    virtual ~AccountsHost();
    virtual LoginSession loginSession() = 0;
    virtual void setLoginSession(const LoginSession &session) = 0;
    virtual void updateUserActionText() = 0;
    // Shares the signed-in user with the program's other processes.
    virtual void publishLoginState() = 0;
    // Requests of users to be placed under the signed-in administrator.
    virtual int pendingRequestCount() = 0;
    virtual void openAdministration() = 0;
};

void setAccountsHost(AccountsHost *host);
// Null while there is no main window.
AccountsHost *accountsHost();

} // namespace zt
