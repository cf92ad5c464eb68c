#include "ldapaccountsfixture.h"

#include "webservicefixture.h"

#include "common/accounts/authhash.h"
#include "net/service/fieldencoding.h"

#include <QDateTime>
#include <QMutex>

namespace zt::test {

// The installed answers share ownership of this, so it stays valid for them even after the fixture
// itself is gone. Its fields are read and written under the mutex.
struct LdapAccountsFixture::State {
    QMutex mutex;
    QList<qint32> queued;
    QList<CreatedAccount> created;
    QList<CreatedAccount> admitted;
    bool unreadable = false;
    qint32 nextId = 500;
};

namespace {

// Builds one record of the account list: seven fields carry values, eight empty ones pad them to
// 15, and a single zero byte makes the sixteenth.
QByteArray ldapaccountsSubAccount(qint32 id, const QString &key, const QString &login, const QString &given,
                                  const QString &surname, const QString &role)
{
    QList<QByteArray> f{int32Field(id), int32Field(0), key.toUtf8(), login.toUtf8(), given.toUtf8(),
                        surname.toUtf8(), role.toUtf8()};
    while (f.size() < 15)
        f.append(QByteArray());
    f.append(QByteArray(1, '\0'));
    return encodeFields(f, 5);
}

// The administrator is accepted under either of his two names; the comparison is case-sensitive.
bool ldapaccountsIsAdmin(const QString &login)
{
    return login == fixture::admin.login || login == fixture::admin.signIn;
}

} // namespace

LdapAccountsFixture::LdapAccountsFixture(WebServiceStandIn &standIn)
    : m_standIn(standIn), m_state(std::make_shared<State>())
{
    std::shared_ptr<State> state = m_state;
    standIn.setAnswer(QStringLiteral("createAccount"), [state](const WebServiceStandIn::Call &call) -> QByteArray {
        QMutexLocker lock(&state->mutex);
        CreatedAccount account;
        account.dailyHash = fieldText(call.arguments.value(0));
        account.login = fieldText(call.arguments.value(1));
        account.admin = fieldText(call.arguments.value(2));
        account.digest = fieldText(call.arguments.value(3));
        account.givenName = fieldText(call.arguments.value(4));
        account.surname = fieldText(call.arguments.value(5));
        account.role = fieldText(call.arguments.value(6));
        // Only the signed-in administrator creates accounts, and only under himself.
        if (!ldapaccountsIsAdmin(call.login) || !ldapaccountsIsAdmin(account.admin))
            return int32Field(-5);
        // A queued code is used up only by a call that passed the administrator check. With {-2,
        // 1} queued, the first such call answers -2 and records nothing; the second goes on to the
        // duplicate checks and can still end with -4.
        if (!state->queued.isEmpty()) {
            const qint32 code = state->queued.takeFirst();
            if (code < 1)
                return int32Field(code);
        }
        // Names are compared without regard to case, so a new login that differs from a known one
        // only in capitals counts as taken.
        for (const FixtureAccount *known : {&fixture::admin, &fixture::teacher, &fixture::secondTeacher,
                                            &fixture::pupil, &fixture::externalTeacher})
            if (known->signIn.compare(account.login, Qt::CaseInsensitive) == 0)
                return int32Field(-4);
        for (const CreatedAccount &made : state->created)
            if (made.login.compare(account.login, Qt::CaseInsensitive) == 0)
                return int32Field(-4);
        state->created.append(account);
        return int32Field(state->nextId++);
    });
    standIn.setAnswer(QStringLiteral("getSubAccList"), [state](const WebServiceStandIn::Call &call) -> QByteArray {
        QMutexLocker lock(&state->mutex);
        // Checked before the caller's identity, so while the switch is on everyone gets the
        // unreadable reply.
        if (state->unreadable)
            return QByteArrayLiteral("neplatna data");
        // Other callers get a well-formed list without records, not an error.
        if (!ldapaccountsIsAdmin(call.login))
            return encodeFields({}, 3);
        QList<QByteArray> records;
        for (const FixtureAccount *account : {&fixture::teacher, &fixture::secondTeacher, &fixture::pupil})
            records << ldapaccountsSubAccount(account->id, account->login, account->signIn, QStringLiteral("Jméno"),
                                              QStringLiteral("Příjmení"), account->role);
        qint32 id = 500;
        for (const CreatedAccount &made : state->created)
            records << ldapaccountsSubAccount(id++, made.login, made.login, made.givenName, made.surname, made.role);
        return encodeFields(records, 3);
    });
    WebServiceStandIn *in = &standIn;
    // Fetched before setAnswer replaces it; the new answer passes on the sign-ins that are not for
    // an admitted account.
    auto previous = standIn.answer(QStringLiteral("login2"));
    standIn.setAnswer(QStringLiteral("login2"), [state, in, previous](const WebServiceStandIn::Call &call) -> QByteArray {
        const QString first = fieldText(call.arguments.value(0));
        const QString name = fieldText(call.arguments.value(1));
        {
            // The lock covers the admitted list only and is released before the previous answer is
            // called.
            QMutexLocker lock(&state->mutex);
            for (int i = 0; i < state->admitted.size(); ++i) {
                const CreatedAccount &made = state->admitted.at(i);
                if (made.login != name)
                    continue;
                // The stand-in's mutex is held here: expectedHash may be asked.
                if (first != in->expectedHash(name))
                    return QByteArrayLiteral("-3#") + in->timeText().toUtf8();
                const QString adminDigest = QString::fromLatin1(md5Hex(fixture::admin.password));
                // The reply is five values joined by '#': id, role, the administrator's login with
                // the MD5 of his password, his id with his sign-in name, and the account's login.
                // The id comes from the place in the list, so the first admitted account gets 600
                // and the third 602.
                return QStringList{QString::number(600 + i), made.role,
                                   fixture::admin.login + QLatin1Char(':') + adminDigest,
                                   QString::number(fixture::admin.id) + QLatin1Char(':') + fixture::admin.signIn,
                                   made.login}
                    .join(QLatin1Char('#'))
                    .toUtf8();
            }
        }
        return previous ? previous(call) : QByteArray();
    });
}

LdapAccountsFixture::~LdapAccountsFixture() = default;

void LdapAccountsFixture::queueCreateResults(const QList<qint32> &codes)
{
    QMutexLocker lock(&m_state->mutex);
    // Replaces whatever is left of an earlier queue instead of adding to it.
    m_state->queued = codes;
}

void LdapAccountsFixture::setSubAccListUnreadable(bool on)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->unreadable = on;
}

QList<CreatedAccount> LdapAccountsFixture::created() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->created;
}

// Takes a snapshot: an account created later cannot sign in until this is called again. The whole
// list is copied in order, so accounts admitted before keep their login2 ids.
void LdapAccountsFixture::admitCreated()
{
    QList<CreatedAccount> made;
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->admitted = m_state->created;
        made = m_state->created;
    }
    for (const CreatedAccount &account : made)
        m_standIn.addAccount(account.login, account.digest);
}

void LdapAccountsFixture::clear()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->queued.clear();
    m_state->created.clear();
    m_state->admitted.clear();
    m_state->unreadable = false;
}

} // namespace zt::test
