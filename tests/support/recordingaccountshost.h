#pragma once
// The main window's side of the account chooser as a recorder: the session it
// was given, how often the state was published and the text refreshed, and a
// settable count of requests waiting for an administrator.

#include "accounts/accountshost.h"

namespace zt::test {

class RecordingAccountsHost : public AccountsHost {
public:
    LoginSession session;
    int published = 0;
    int textUpdates = 0;
    int pending = 0;
    int administrationOpened = 0;

    LoginSession loginSession() override { return session; }
    void setLoginSession(const LoginSession &s) override { session = s; }
    void updateUserActionText() override { ++textUpdates; }
    void publishLoginState() override { ++published; }
    int pendingRequestCount() override { return pending; }
    void openAdministration() override { ++administrationOpened; }
};

} // namespace zt::test
