#include "webservicefixture.h"

#include "nginxserver.h"
#include "testca.h"
#include "testenv.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "net/service/fieldencoding.h"

#include <QDate>
#include <QDateTime>

namespace zt::test {

namespace fixture {
// This account's login, digest, id and sign-in name are also sent in the sign-in answers of the
// other accounts, so a change here alters those too.
const FixtureAccount admin{100, QStringLiteral("reditel01"), QStringLiteral("jana.reditelova@skola.cz"),
                           QStringLiteral("Reditel-heslo1"), QStringLiteral("admin")};
const FixtureAccount teacher{101, QStringLiteral("ucitel01"), QStringLiteral("petr.ucitel@skola.cz"),
                             QStringLiteral("Ucitel-heslo1"), QStringLiteral("teacher")};
const FixtureAccount secondTeacher{102, QStringLiteral("ucitel02"), QStringLiteral("eva.ucitelka@skola.cz"),
                                   QStringLiteral("Ucitelka-heslo2"), QStringLiteral("teacher")};
const FixtureAccount pupil{103, QStringLiteral("zak01"), QStringLiteral("tomas.zak@skola.cz"),
                           QStringLiteral("Zak-heslo3"), QStringLiteral("student")};
// The empty password is what marks this account: a sign-in by name and digest is refused, and it
// gets in only with knownCode.
const FixtureAccount externalTeacher{104, QStringLiteral("ucitel04"), QStringLiteral("karel.novotny@gmail.com"),
                                     QString(), QStringLiteral("teacher")};
// Codes arrive as the second argument of "login2", in the place where a name stands otherwise.
const QString knownCode = QStringLiteral("4/kod-znameho-uzivatele");
const QString unknownCode = QStringLiteral("4/kod-neznameho-uzivatele");
const QString unknownEmail = QStringLiteral("nova+ucitelka@gmail.com");
const QString unknownGivenName = QStringLiteral("Nová");
const QString unknownSurname = QStringLiteral("Učitelka");
} // namespace fixture

namespace {

// A new account must be added here to be registered and to be found at sign-in. The sub-account
// list below names its entries separately.
const FixtureAccount *webservicefixtureAccounts[] = {&fixture::admin, &fixture::teacher, &fixture::secondTeacher,
                                                     &fixture::pupil, &fixture::externalTeacher};

QString webservicefixtureDigest(const FixtureAccount &account)
{
    // The account without a password of its own still has a digest at the
    // service (of a password nobody knows).
    return QString::fromLatin1(md5Hex(account.password.isEmpty() ? QStringLiteral("nikdo-nezna-") + account.login
                                                                  : account.password));
}

// Accepts either name and returns null when no account has it, so callers must check before using
// the result.
const FixtureAccount *webservicefixtureBySignIn(const QString &name)
{
    for (const FixtureAccount *account : webservicefixtureAccounts)
        if (account->signIn == name || account->login == name)
            return account;
    return nullptr;
}

// Builds the '#' text of a successful sign-in. Positions carry the meaning: id, role, two fields
// about the administrator, login, then for the external form also sign-in name, digest and a "1"
// if the account has no password.
QByteArray webservicefixtureSignedIn(const FixtureAccount &account, bool external)
{
    QStringList fields{QString::number(account.id), account.role};
    if (account.role == QLatin1String("admin")) {
        // The administrator has nobody above, but the two places must stay so that the later
        // fields keep their positions: the short form reads "100#admin###reditel01".
        fields << QString() << QString();
    } else {
        fields << fixture::admin.login + QLatin1Char(':') + webservicefixtureDigest(fixture::admin)
               << QString::number(fixture::admin.id) + QLatin1Char(':') + fixture::admin.signIn;
    }
    fields << account.login << account.signIn << webservicefixtureDigest(account)
           << (account.password.isEmpty() ? QStringLiteral("1") : QString());
    // A sign-in by name and digest gets the first five fields only, ending with the login.
    if (!external)
        fields = fields.mid(0, 5);
    return fields.join(QLatin1Char('#')).toUtf8();
}

QByteArray webservicefixtureSubAccount(const FixtureAccount &account)
{
    QList<QByteArray> f{int32Field(account.id), int32Field(0), account.login.toUtf8(), account.signIn.toUtf8(),
                        QByteArray("Jméno"), QByteArray("Příjmení"), account.role.toUtf8()};
    // Seven fields are set above; empty ones pad the list to 15, so that the single zero byte
    // lands in the sixteenth place.
    while (f.size() < 15)
        f.append(QByteArray());
    f.append(QByteArray(1, '\0'));
    return encodeFields(f, 5);
}

} // namespace

void installFixtureAccounts(WebServiceStandIn &standIn, int pendingRequests)
{
    for (const FixtureAccount *account : webservicefixtureAccounts) {
        standIn.addAccount(account->login, webservicefixtureDigest(*account));
        standIn.addAccount(account->signIn, webservicefixtureDigest(*account));
    }
    WebServiceStandIn *in = &standIn;
    standIn.setAnswer(QStringLiteral("login2"), [in](const WebServiceStandIn::Call &call) -> QByteArray {
        const QString first = fieldText(call.arguments.value(0));
        const QString name = fieldText(call.arguments.value(1));
        bool isPort = false;
        // The first argument tells the two forms of the call apart: "49152" converts and means a
        // sign-in by code, while an MD5 digest of 32 hex digits has letters or is far beyond 65535
        // and means a sign-in by name.
        first.toUShort(&isPort, 10);
        if (isPort) {
            if (name == fixture::knownCode)
                return webservicefixtureSignedIn(fixture::externalTeacher, true);
            // A valid code without an account: "-4" comes first, the e-mail address stands at
            // index 5, where a signed-in answer has the sign-in name, and the given name and
            // surname follow at 8 and 9.
            if (name == fixture::unknownCode)
                return QStringList{QStringLiteral("-4"), QString(), QString(), QString(), QString(),
                                   fixture::unknownEmail, QString(), QString(), fixture::unknownGivenName,
                                   fixture::unknownSurname}
                    .join(QLatin1Char('#'))
                    .toUtf8();
            return QByteArrayLiteral("-3#") + in->timeText().toUtf8();
        }
        // An unknown name, an account without a password and a wrong digest all get the same "-3"
        // answer with the service's time. The null check has to come first, as the next test reads
        // the account.
        const FixtureAccount *account = webservicefixtureBySignIn(name);
        if (!account || account->password.isEmpty()
            // Against the digest the stand-in holds now (a password change
            // replaces it).
            || first != in->expectedHash(name))
            return QByteArrayLiteral("-3#") + in->timeText().toUtf8();
        return webservicefixtureSignedIn(*account, false);
    });
    standIn.setAnswer(QStringLiteral("getSubAccList"), [](const WebServiceStandIn::Call &call) -> QByteArray {
        // Only the administrator, under either name, sees sub-accounts; other callers get an empty
        // list, not an error. The external teacher is not among the entries.
        if (call.login != fixture::admin.login && call.login != fixture::admin.signIn)
            return encodeFields({}, 3);
        return encodeFields({webservicefixtureSubAccount(fixture::teacher),
                             webservicefixtureSubAccount(fixture::secondTeacher),
                             webservicefixtureSubAccount(fixture::pupil)},
                            3);
    });
    // The count is copied when the handler is installed. With 2, the ids are 1 and 2 and the fifth
    // fields 200 and 201; with 0, the list still holds the entry with id 0.
    standIn.setAnswer(QStringLiteral("getChgAdminList"), [pendingRequests](const WebServiceStandIn::Call &) {
        QList<QByteArray> texts;
        for (int i = 0; i < pendingRequests; ++i)
            texts.append(QStringLiteral("zadost|%1|novy%1@skola.cz|Nový|%2|teacher|x").arg(i + 1).arg(200 + i).toUtf8());
        // One that is no request (its id is 0).
        texts.append(QByteArrayLiteral("zadost|0|nikdo@skola.cz|Nikdo|0|teacher|x"));
        return encodeFields(texts, 5);
    });
    standIn.setAnswer(QStringLiteral("logout"), [](const WebServiceStandIn::Call &) { return int32Field(0); });
    standIn.setAnswer(QStringLiteral("echo"), [](const WebServiceStandIn::Call &) { return QByteArray(); });
}

// Returns false at the first step that fails, with the reason in error, which must not be null.
// The caller owns both servers; after a failure standIn or nginx may already hold an object that
// did not start.
bool startSignInServers(std::unique_ptr<WebServiceStandIn> &standIn, std::unique_ptr<NginxServer> &nginx,
                        QString *error)
{
    // Checked before anything is created, so both pointers are left as they were if the
    // certificates cannot be used.
    if (!TestCa::instance().isValid()) {
        *error = TestCa::instance().error();
        return false;
    }
    TestCa::instance().trustInProgramRequests();
    standIn.reset(new WebServiceStandIn);
    if (!standIn->start(error))
        return false;
    installFixtureAccounts(*standIn);
    nginx.reset(new NginxServer(TestEnv::freshDir(QStringLiteral("www"))));
    nginx->addServerLines(standIn->nginxLocation());
    return nginx->start(error);
}

} // namespace zt::test
