#include "accountcallsstandin.h"

#include "webservicefixture.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "net/service/fieldencoding.h"

#include <QMutexLocker>

namespace zt::test {

namespace {

const FixtureAccount *accountcallsAccounts[] = {&fixture::admin, &fixture::teacher, &fixture::secondTeacher,
                                                &fixture::pupil, &fixture::externalTeacher};

// Either name of an account finds it, but digests are keyed by login alone, so callers go on with
// account->login. An unknown name gives null.
const FixtureAccount *accountcallsFind(const QString &name)
{
    for (const FixtureAccount *account : accountcallsAccounts)
        if (account->login == name || account->signIn == name)
            return account;
    return nullptr;
}

} // namespace

AccountCallsStandIn::AccountCallsStandIn(WebServiceStandIn &standIn) : state(std::make_shared<State>())
{
    // An account without a password gets the digest of a made-up text containing its login, so the
    // digest of an empty password does not match it.
    for (const FixtureAccount *account : accountcallsAccounts)
        state->digests.insert(account->login,
                              QString::fromLatin1(md5Hex(account->password.isEmpty()
                                                             ? QStringLiteral("nikdo-nezna-") + account->login
                                                             : account->password)));
    std::shared_ptr<State> s = state;
    WebServiceStandIn *in = &standIn;
    standIn.setAnswer(QStringLiteral("changePasswd"), [s, in](const WebServiceStandIn::Call &call) -> QByteArray {
        QMutexLocker lock(&s->mutex);
        if (s->changeResult != 0)
            return int32Field(s->changeResult);
        const FixtureAccount *account = accountcallsFind(call.login);
        if (!account)
            return int32Field(-3);
        const QString oldDigest = fieldText(call.arguments.value(0));
        const QString newDigest = fieldText(call.arguments.value(1));
        // An account with a password of its own needs it; one without takes
        // its first password without an old one.
        const bool ownPassword = !account->password.isEmpty() && !s->digests.value(account->login).isEmpty();
        // An empty old digest is refused only when the account has its own password; a non-empty
        // one must equal the stored digest in either case.
        if (oldDigest.isEmpty() ? ownPassword : oldDigest != s->digests.value(account->login))
            return int32Field(-4);
        s->digests.insert(account->login, newDigest);
        // Registered under both names, since a sign-in may use either.
        in->addAccount(account->login, newDigest);
        in->addAccount(account->signIn, newDigest);
        return int32Field(0);
    });
    standIn.setAnswer(QStringLiteral("getAccount"), [s](const WebServiceStandIn::Call &) -> QByteArray {
        QMutexLocker lock(&s->mutex);
        return s->accountText.toUtf8();
    });
    standIn.setAnswer(QStringLiteral("updateAccount"), [s](const WebServiceStandIn::Call &) -> QByteArray {
        QMutexLocker lock(&s->mutex);
        return int32Field(s->updateResult);
    });
}

void AccountCallsStandIn::setChangePasswdResult(qint32 code)
{
    QMutexLocker lock(&state->mutex);
    state->changeResult = code;
}

void AccountCallsStandIn::setUpdateAccountResult(qint32 code)
{
    QMutexLocker lock(&state->mutex);
    state->updateResult = code;
}

void AccountCallsStandIn::setAccountText(const QString &text)
{
    QMutexLocker lock(&state->mutex);
    state->accountText = text;
}

QString AccountCallsStandIn::digestOf(const QString &login) const
{
    QMutexLocker lock(&state->mutex);
    // A name that is not a key, such as a differing signIn name, gives an empty string.
    return state->digests.value(login);
}

} // namespace zt::test
