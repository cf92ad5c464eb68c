#pragma once
// The accounts of the web-service stand-in for the sign-in tests: an
// administrator, two teachers under it, a pupil, a teacher whose account has no
// password of its own (reached only through the external identity provider),
// and the external codes of a known user and of an unknown e-mail address. The
// stand-in then answers login2 (passwords and external codes, with -3 and the
// clock for a hash of another day), getSubAccList, getChgAdminList, logout and
// echo from them.

#include <QString>
#include <QStringList>

#include <memory>

namespace zt::test {

class NginxServer;
class WebServiceStandIn;

struct FixtureAccount {
    qint32 id;
    QString login;    // the account's login at the service
    QString signIn;   // the e-mail address the user signs in with (the display name)
    QString password; // empty: no password of its own
    QString role;
};

namespace fixture {
extern const FixtureAccount admin;
extern const FixtureAccount teacher;
extern const FixtureAccount secondTeacher;
extern const FixtureAccount pupil;
extern const FixtureAccount externalTeacher;
// The external codes: one of externalTeacher, one of an address the service
// does not know (its given name and surname come with the answer).
extern const QString knownCode;
extern const QString unknownCode;
extern const QString unknownEmail;
extern const QString unknownGivenName;
extern const QString unknownSurname;
} // namespace fixture

// Adds the accounts and their answers. pendingRequests: how many requests to
// be placed under the administrator getChgAdminList reports.
void installFixtureAccounts(WebServiceStandIn &standIn, int pendingRequests = 0);

// The sign-in tests' servers in this process: the test CA trusted, a stand-in
// with the fixture accounts and nginx in front of it; false with the reason.
bool startSignInServers(std::unique_ptr<WebServiceStandIn> &standIn, std::unique_ptr<NginxServer> &nginx,
                        QString *error);

} // namespace zt::test
