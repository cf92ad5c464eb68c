#pragma once
// The web-service side of the directory tests, over the sign-in fixture
// accounts: createAccount under the administrator (the request must carry the
// administrator's login and daily hash and name that administrator; an
// existing login gives -4; codes can be queued), getSubAccList with the
// fixture accounts and every account created, and login2 for the created
// accounts once a test admits them.

#include "support/webservicestandin.h"

#include <QList>
#include <QString>

#include <memory>

namespace zt::test {

struct CreatedAccount {
    QString login;
    QString digest;
    QString dailyHash; // the first argument: the new account's own daily hash
    QString admin;
    QString givenName;
    QString surname;
    QString role;
};

class LdapAccountsFixture {
public:
    // Installs the answers; installFixtureAccounts must have run.
    explicit LdapAccountsFixture(WebServiceStandIn &standIn);
    ~LdapAccountsFixture();

    // The results of the next createAccount calls, one each (a value of 1 or
    // more creates the account); after them every call succeeds.
    void queueCreateResults(const QList<qint32> &codes);
    // A getSubAccList reply the list cannot read.
    void setSubAccListUnreadable(bool on);
    QList<CreatedAccount> created() const;
    // Lets the created accounts sign in (the stand-in knows their digests).
    void admitCreated();
    void clear();

private:
    struct State;
    WebServiceStandIn &m_standIn;
    std::shared_ptr<State> m_state;
};

} // namespace zt::test
