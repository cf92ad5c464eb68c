#include "accounts/rememberedaccounts.h"

#include "common/accounts/byteseal.h"
#include "common/accounts/displaynamecache.h"
#include "common/accounts/rememberedloginshook.h"
#include "config/scrivosettings.h"
#include "config/userdisplayname.h"
#include "document/scrivofile.h"
#include "net/service/service2.h"
#include "platform/secretstore.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace zt {

namespace {

constexpr qint64 kRememberedEpoch = 1474000000;
// Stands for an administrator's digest in the settings record, whose layout
// wants one there; the digest itself is a secret.
const QByteArray kAdminDigestPlaceholder("-");

struct RememberedStore {
    QMutex mutex;
    QList<RememberedAccount *> accounts; // by sort key
    QHash<QByteArray, RememberedAccount *> byLogin;
    QSet<QString> readDocuments;
    // Logins named during the current load, with the priority that named them.
    bool loaded = false;
};

RememberedStore &rememberedStore()
{
    static RememberedStore store;
    return store;
}

void rememberedAppendInt(QByteArray &out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

quint32 rememberedReadInt(const QByteArray &in, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(uchar(in.at(at + i))) << (8 * i);
    return value;
}

bool rememberedIsOlder(const RememberedAccount &x, const RememberedAccount &y)
{
    return x.lastLogin < y.lastLogin || (x.lastLogin == y.lastLogin && x.id < y.id);
}

// The settings value is removed; an account only in memory has none to remove.
void rememberedRemoveValue(const RememberedAccount &account)
{
    if (ScrivoSettings *s = settings()) {
        s->remove(RememberedAccount::settingsKey(account.id));
        s->sync();
    }
    deleteSecret(RememberedAccount::settingsKey(account.id) + QLatin1Char('/') + QString::fromUtf8(account.login));
}

int rememberedInsertPosition(const RememberedStore &store, const QByteArray &key)
{
    auto it = std::lower_bound(store.accounts.cbegin(), store.accounts.cend(), key,
                               [](const RememberedAccount *a, const QByteArray &k) { return a->sortKey() < k; });
    return int(it - store.accounts.cbegin());
}

void rememberedResort(RememberedStore &store)
{
    std::stable_sort(store.accounts.begin(), store.accounts.end(),
                     [](const RememberedAccount *a, const RememberedAccount *b) { return a->sortKey() < b->sortKey(); });
}

void rememberedDrop(RememberedStore &store, RememberedAccount *account, bool removeValue)
{
    if (removeValue)
        rememberedRemoveValue(*account);
    store.accounts.removeAll(account);
    if (store.byLogin.value(account->login) == account)
        store.byLogin.remove(account->login);
    delete account;
}

// The secrets of an account as one text: the digest, the remembered password
// (Base64) and the administrators' "login:digest" entries, one per line.
QString rememberedSecretText(const RememberedAccount &account)
{
    QStringList lines{QString::fromLatin1(account.passwordDigest),
                      QString::fromLatin1(account.rememberedPassword.toBase64())};
    for (const AdministratorEntry &entry : account.administrators)
        lines.append(entry.login + QLatin1Char(':') + entry.passwordDigest);
    return lines.join(QLatin1Char('\n'));
}

void rememberedApplySecret(RememberedAccount &account, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return;
    account.passwordDigest = lines.at(0).toLatin1();
    account.rememberedPassword = QByteArray::fromBase64(lines.at(1).toLatin1());
    for (int i = 2; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString login = lines.at(i).left(colon);
        for (AdministratorEntry &entry : account.administrators)
            if (entry.login == login)
                entry.passwordDigest = lines.at(i).mid(colon + 1);
    }
}

void rememberedEnsureLoaded(RememberedStore &store)
{
    if (!store.loaded)
        loadRememberedAccounts();
}

} // namespace

QByteArray RememberedAccount::sortKey() const
{
    return displayName.isEmpty() ? login : displayName;
}

QString RememberedAccount::serialize(const RememberedAccount &account)
{
    QByteArray bytes;
    rememberedAppendInt(bytes, quint32(account.id));
    rememberedAppendInt(bytes, account.lastLogin);
    rememberedAppendInt(bytes, account.offlineLogins);
    bytes.append(account.role);
    bytes.append(account.login).append('\0');
    bytes.append(account.passwordDigest).append('\0');
    QStringList logins;
    QStringList names;
    for (const AdministratorEntry &entry : account.administrators) {
        logins.append(entry.login + QLatin1Char(':') + entry.passwordDigest);
        names.append(QString::number(entry.id) + QLatin1Char(':') + entry.displayName);
    }
    bytes.append(logins.join(QLatin1Char('|')).toUtf8()).append('\0');
    bytes.append(account.reserved).append('\0');
    if (!account.rememberedPassword.isEmpty()) {
        bytes.append(account.rememberedPassword).append('\0');
        const int rest = account.rememberedPassword.size() % 32;
        if (rest != 0)
            bytes.append(QByteArray(32 - rest, 'x'));
    } else {
        bytes.append('\0');
    }
    bytes.append('\0');
    bytes.append(account.displayName).append('\0');
    bytes.append(names.join(QLatin1Char('|')).toUtf8()).append('\0');
    sealBytes(bytes);
    if (!scrambleBytes(bytes, true))
        return QString();
    return QString::fromLatin1(bytes.toBase64());
}

RememberedAccount RememberedAccount::parse(const QString &key, const QVariant &value)
{
    RememberedAccount account;
    const QString prefix = QStringLiteral("userData[");
    if (key.size() <= 10 || !key.startsWith(prefix) || !key.endsWith(QLatin1Char(']')))
        return RememberedAccount();
    QByteArray bytes = QByteArray::fromBase64(value.toString().toLatin1());
    if (!scrambleBytes(bytes, false) || !unsealBytes(bytes) || bytes.size() < 16)
        return RememberedAccount();
    const qint32 id = qint32(rememberedReadInt(bytes, 0));
    if (QString::number(id) != key.mid(prefix.size(), key.size() - prefix.size() - 1))
        return RememberedAccount();
    const char role = bytes.at(12);
    if (role != 'A' && role != 'S' && role != 'T')
        return RememberedAccount();
    int pos = 13;
    auto takeField = [&bytes, &pos](QByteArray &out) {
        const int end = bytes.indexOf('\0', pos);
        if (end < 0)
            return false;
        out = bytes.mid(pos, end - pos);
        pos = end + 1;
        return true;
    };
    QByteArray adminLogins;
    if (!takeField(account.login) || !takeField(account.passwordDigest) || !takeField(adminLogins))
        return RememberedAccount();
    account.lastLogin = rememberedReadInt(bytes, 4);
    account.offlineLogins = rememberedReadInt(bytes, 8);
    if (!adminLogins.isEmpty()) {
        for (const QByteArray &part : adminLogins.split('|')) {
            const int colon = part.indexOf(':');
            if (colon < 1)
                return RememberedAccount();
            AdministratorEntry entry;
            entry.login = QString::fromUtf8(part.left(colon));
            entry.passwordDigest = QString::fromUtf8(part.mid(colon + 1));
            if (entry.login.isEmpty() || entry.passwordDigest.isEmpty())
                return RememberedAccount();
            account.administrators.append(entry);
        }
    }
    account.id = id;
    account.role = role;
    if (!takeField(account.reserved)) {
        account.reserved.clear();
        return account;
    }
    const int passwordEnd = bytes.indexOf('\0', pos);
    if (passwordEnd < 0)
        return account;
    account.rememberedPassword = bytes.mid(pos, passwordEnd - pos);
    pos = passwordEnd + 1;
    if (!account.rememberedPassword.isEmpty()) {
        const int rest = account.rememberedPassword.size() % 32;
        if (rest != 0)
            pos += 32 - rest;
    }
    if (pos >= bytes.size() || bytes.at(pos) != '\0')
        return RememberedAccount();
    ++pos;
    if (!takeField(account.displayName)) {
        account.displayName.clear();
        return account;
    }
    QByteArray idsAndNames;
    if (!takeField(idsAndNames))
        return RememberedAccount();
    if (idsAndNames.isEmpty()) {
        if (!account.administrators.isEmpty())
            return RememberedAccount();
        return account;
    }
    const QList<QByteArray> parts = idsAndNames.split('|');
    if (parts.size() != account.administrators.size())
        return RememberedAccount();
    for (int k = 0; k < parts.size(); ++k) {
        const int colon = parts.at(k).indexOf(':');
        bool ok = false;
        const int entryId = colon >= 1 ? parts.at(k).left(colon).toInt(&ok, 10) : 0;
        if (!ok)
            return RememberedAccount();
        account.administrators[k].id = entryId;
        account.administrators[k].displayName = QString::fromUtf8(parts.at(k).mid(colon + 1));
    }
    return account;
}

bool RememberedAccount::save(const RememberedAccount &account)
{
    // The settings record carries no secret: an empty digest, no password and
    // a placeholder for each administrator's digest.
    RememberedAccount stored = account;
    stored.passwordDigest.clear();
    stored.rememberedPassword.clear();
    for (AdministratorEntry &entry : stored.administrators)
        entry.passwordDigest = QString::fromLatin1(kAdminDigestPlaceholder);
    const QString text = serialize(stored);
    if (text.isEmpty())
        return false;
    ScrivoSettings *s = settings();
    if (!s)
        return false;
    const QString key = settingsKey(account.id);
    const QString secretKey = key + QLatin1Char('/') + QString::fromUtf8(account.login);
    bool hasSecret = !account.passwordDigest.isEmpty() || !account.rememberedPassword.isEmpty();
    for (const AdministratorEntry &entry : account.administrators)
        hasSecret = hasSecret || !entry.passwordDigest.isEmpty();
    if (hasSecret)
        writeSecret(secretKey, rememberedSecretText(account));
    else
        deleteSecret(secretKey);
    s->setValue(key, text);
    s->sync();
    // The records name the accounts of this computer: the file is the user's own.
    QFile::setPermissions(s->fileName(), QFile::ReadOwner | QFile::WriteOwner);
    return s->status() == QSettings::NoError;
}

qint64 RememberedAccount::lastLoginMSecs(const RememberedAccount &account)
{
    return (qint64(account.lastLogin) + kRememberedEpoch) * 1000;
}

quint32 rememberedTimeNow()
{
    const qint64 diff = QDateTime::currentMSecsSinceEpoch() / 1000 - kRememberedEpoch;
    if (diff < 0 || diff > qint64(0xffffffffu))
        return 0;
    return quint32(diff);
}

QMutex &rememberedAccountsLock()
{
    return rememberedStore().mutex;
}

void loadRememberedAccounts()
{
    RememberedStore &store = rememberedStore();
    qDeleteAll(store.accounts);
    store.accounts.clear();
    store.byLogin.clear();
    store.loaded = true;
    ScrivoSettings *s = settings();
    if (!s)
        return;
    QHash<QByteArray, RememberedAccount *> bySortKey;
    const QStringList keys = s->childKeys();
    for (const QString &key : keys) {
        if (!key.startsWith(QLatin1String("userData[")))
            continue;
        RememberedAccount parsed = RememberedAccount::parse(key, s->value(key));
        if (parsed.role == 0)
            continue;
        for (AdministratorEntry &entry : parsed.administrators)
            if (entry.passwordDigest.toLatin1() == kAdminDigestPlaceholder)
                entry.passwordDigest.clear();
        auto *account = new RememberedAccount(parsed);
        bool dropped = false;
        for (auto *index : {&store.byLogin, &bySortKey}) {
            const QByteArray k = index == &store.byLogin ? account->login : account->sortKey();
            RememberedAccount *kept = index->value(k);
            if (!kept)
                continue;
            if (rememberedIsOlder(*account, *kept)) {
                rememberedRemoveValue(*account);
                delete account;
                dropped = true;
                break;
            }
            rememberedRemoveValue(*kept);
            store.byLogin.remove(kept->login);
            bySortKey.remove(kept->sortKey());
            delete kept;
        }
        if (dropped)
            continue;
        store.byLogin.insert(account->login, account);
        bySortKey.insert(account->sortKey(), account);
    }
    store.accounts = bySortKey.values();
    rememberedResort(store);
    for (RememberedAccount *account : store.accounts) {
        QString secret;
        const QString secretKey =
            RememberedAccount::settingsKey(account->id) + QLatin1Char('/') + QString::fromUtf8(account->login);
        if (readSecret(secretKey, secret) == SecretReadResult::Found)
            rememberedApplySecret(*account, secret);
    }
    // The names of the accounts and their administrators, the most recent
    // sign-in winning; names the cache held before are kept.
    QHash<QString, quint32> named;
    QHash<QString, QString> offered;
    auto offer = [&named, &offered](const QString &login, const QString &name, quint32 priority) {
        if (name.isEmpty() || login.isEmpty())
            return;
        if (named.contains(login)) {
            if (priority > named.value(login)) {
                named.insert(login, priority);
                offered.insert(login, name);
            }
        } else if (!hasUserDisplayNameEntry(login)) {
            named.insert(login, priority);
            offered.insert(login, name);
        }
    };
    for (int i = store.accounts.size() - 1; i >= 0; --i) {
        const RememberedAccount *account = store.accounts.at(i);
        const quint32 priority = account->lastLogin ? account->lastLogin : 1;
        offer(QString::fromUtf8(account->login), QString::fromUtf8(account->displayName), priority);
        for (const AdministratorEntry &entry : account->administrators)
            offer(entry.login, entry.displayName, priority);
    }
    rememberUserDisplayNames(offered);
}

QList<RememberedAccount *> rememberedAccounts()
{
    return rememberedStore().accounts;
}

RememberedAccount *rememberAccount(qint32 id, char role, const QByteArray &login, const QByteArray &displayName,
                                   const QByteArray &digest)
{
    RememberedStore &store = rememberedStore();
    setUserDisplayName(QString::fromUtf8(login), QString::fromUtf8(displayName));
    const QByteArray key = displayName.isEmpty() ? login : displayName;
    // The place of the key, from the end; an account of another login under
    // the same key gives its place up.
    int position = 0;
    for (int i = store.accounts.size() - 1; i >= 0; --i) {
        RememberedAccount *other = store.accounts.at(i);
        const QByteArray otherKey = other->sortKey();
        if (otherKey == key) {
            if (other->login == login) {
                if (other->id != id) {
                    rememberedRemoveValue(*other);
                    other->id = id;
                }
                other->role = role;
                other->displayName = displayName;
                other->passwordDigest = digest;
                return other;
            }
            position = i;
            rememberedDrop(store, other, true);
            break;
        }
        if (otherKey < key) {
            position = i + 1;
            break;
        }
    }
    RememberedAccount *account = store.byLogin.value(login);
    if (account) {
        if (account->id != id) {
            rememberedRemoveValue(*account);
            account->id = id;
        }
        const int old = store.accounts.indexOf(account);
        store.accounts.removeAt(old);
        if (old >= 0 && old < position)
            --position;
    } else {
        account = new RememberedAccount;
        account->login = login;
        account->id = id;
        store.byLogin.insert(login, account);
    }
    account->role = role;
    account->displayName = displayName;
    account->passwordDigest = digest;
    store.accounts.insert(position, account);
    return account;
}

QString shownAccountText(const RememberedAccount &account)
{
    return QString::fromUtf8(account.sortKey());
}

RememberedAccount *findRememberedAccountByName(const QString &shownText)
{
    const RememberedStore &store = rememberedStore();
    const QByteArray key = shownText.toUtf8();
    const int at = rememberedInsertPosition(store, key);
    if (at < store.accounts.size() && store.accounts.at(at)->sortKey() == key)
        return store.accounts.at(at);
    return nullptr;
}

RememberedAccount *findRememberedAccountByLogin(const QByteArray &login)
{
    return rememberedStore().byLogin.value(login);
}

void removeRememberedAccount(RememberedAccount *account)
{
    RememberedStore &store = rememberedStore();
    rememberedDrop(store, account, store.accounts.contains(account));
}

bool removeRememberedAccountByName(const QString &shownText)
{
    QMutexLocker lock(&rememberedAccountsLock());
    RememberedAccount *account = findRememberedAccountByName(shownText);
    if (!account)
        return false;
    removeRememberedAccount(account);
    return true;
}

void removeAccountsOfAdministrator(const QString &login)
{
    QMutexLocker lock(&rememberedAccountsLock());
    const QList<RememberedAccount *> accounts = rememberedStore().accounts;
    for (RememberedAccount *account : accounts) {
        if (account->role != 'T')
            continue;
        for (const AdministratorEntry &entry : account->administrators) {
            if (entry.login == login) {
                removeRememberedAccount(account);
                break;
            }
        }
    }
}

void refreshRememberedAccount(const QByteArray &login, const QByteArray &digest, const QByteArray &displayName,
                              qint32 id)
{
    QMutexLocker lock(&rememberedAccountsLock());
    RememberedStore &store = rememberedStore();
    rememberedEnsureLoaded(store);
    if (!displayName.isEmpty()) {
        rememberUserDisplayNames({{QString::fromUtf8(login), QString::fromUtf8(displayName)}});
        if (RememberedAccount *named = findRememberedAccountByName(QString::fromUtf8(displayName))) {
            if (named->login != login) {
                // Another login under this name gives the name up.
                rememberedDrop(store, named, true);
            } else {
                bool changed = false;
                if (named->displayName.isEmpty()) {
                    named->displayName = displayName;
                    changed = true;
                }
                if (!digest.isEmpty() && digest != named->passwordDigest) {
                    named->passwordDigest = digest;
                    changed = true;
                }
                if (changed)
                    RememberedAccount::save(*named);
                return;
            }
        }
    }
    RememberedAccount *account = store.byLogin.value(login);
    if (!account || account->id != id)
        return;
    bool changed = false;
    if (!displayName.isEmpty() && account->displayName != displayName) {
        account->displayName = displayName;
        changed = true;
    }
    if (!digest.isEmpty() && digest != account->passwordDigest) {
        account->passwordDigest = digest;
        changed = true;
    }
    if (changed) {
        rememberedResort(store);
        RememberedAccount::save(*account);
    }
}

void propagateAccountChange(const QByteArray &login, const QByteArray &digest, const QByteArray &displayName)
{
    if (displayName.isEmpty() && digest.isEmpty())
        return;
    QMutexLocker lock(&rememberedAccountsLock());
    RememberedStore &store = rememberedStore();
    rememberedEnsureLoaded(store);
    const QString loginText = QString::fromUtf8(login);
    const QString name = QString::fromUtf8(displayName);
    const QString digestText = QString::fromLatin1(digest);
    if (!displayName.isEmpty())
        rememberUserDisplayNames({{loginText, name}});
    bool resort = false;
    for (RememberedAccount *account : store.accounts) {
        bool changed = false;
        for (AdministratorEntry &entry : account->administrators) {
            if (entry.login != loginText)
                continue;
            if (!digest.isEmpty() && entry.passwordDigest != digestText) {
                entry.passwordDigest = digestText;
                changed = true;
            }
            if (!displayName.isEmpty() && entry.displayName != name) {
                entry.displayName = name;
                changed = true;
            }
        }
        if (account->login == login) {
            if (!digest.isEmpty() && account->passwordDigest != digest) {
                account->passwordDigest = digest;
                changed = true;
            }
            if (!displayName.isEmpty() && account->displayName != displayName) {
                account->displayName = displayName;
                changed = resort = true;
            }
        }
        if (changed)
            RememberedAccount::save(*account);
    }
    if (resort)
        rememberedResort(store);
}

int determineAdministrator(QString &login, QString &displayName, QString &digest)
{
    QMutexLocker lock(&rememberedAccountsLock());
    RememberedStore &store = rememberedStore();
    rememberedEnsureLoaded(store);
    login.clear();
    const RememberedAccount *admin = nullptr;
    for (const RememberedAccount *account : store.accounts) {
        if (account->role != 'A')
            continue;
        if (admin)
            return -2;
        admin = account;
    }
    if (admin) {
        login = QString::fromUtf8(admin->login);
        displayName = QString::fromUtf8(admin->displayName.isEmpty() ? admin->login : admin->displayName);
        digest = QString::fromLatin1(admin->passwordDigest);
        for (const RememberedAccount *account : store.accounts) {
            if (account->role != 'T')
                continue;
            const bool listed = std::any_of(account->administrators.cbegin(), account->administrators.cend(),
                                            [admin](const AdministratorEntry &e) { return e.login.toUtf8() == admin->login; });
            if (!listed)
                return -2;
        }
        return 1;
    }
    QList<AdministratorEntry> common;
    bool first = true;
    for (const RememberedAccount *account : store.accounts) {
        if (account->role != 'T' || account->administrators.isEmpty())
            continue;
        if (first) {
            common = account->administrators;
            first = false;
            continue;
        }
        for (int i = common.size() - 1; i >= 0; --i) {
            const QString entryLogin = common.at(i).login;
            const bool listed = std::any_of(account->administrators.cbegin(), account->administrators.cend(),
                                            [&entryLogin](const AdministratorEntry &e) { return e.login == entryLogin; });
            if (!listed)
                common.removeAt(i);
        }
        if (common.isEmpty())
            return -2;
    }
    if (common.isEmpty())
        return -1;
    if (common.size() > 1)
        return -2;
    login = common.first().login;
    displayName = common.first().displayName.isEmpty() ? common.first().login : common.first().displayName;
    digest = common.first().passwordDigest;
    return 0;
}

QList<QByteArray> rememberedLoginsByRecency()
{
    QMutexLocker lock(&rememberedAccountsLock());
    RememberedStore &store = rememberedStore();
    rememberedEnsureLoaded(store);
    // One login per sign-in time: of accounts signed in within the same
    // second, the later one in the store's order.
    QMap<quint32, QByteArray> byTime;
    for (const RememberedAccount *account : qAsConst(store.accounts))
        byTime.insert(account->lastLogin, account->login);
    QList<QByteArray> logins;
    for (auto it = byTime.cend(); it != byTime.cbegin();) {
        --it;
        logins.append(it.value());
    }
    return logins;
}

void registerDocumentUsers(const QList<UserRecord> &users, const QString &documentKey)
{
    QMutexLocker lock(&rememberedAccountsLock());
    RememberedStore &store = rememberedStore();
    if (store.readDocuments.contains(documentKey))
        return;
    store.readDocuments.insert(documentKey);
    QHash<QString, QString> names;
    for (const UserRecord &user : users)
        if (!user.login2.isEmpty() && !user.login.isEmpty() && rememberedUserDisplayName(user.login).isEmpty())
            names.insert(user.login, user.login2);
    rememberUserDisplayNames(names);
}

void setDisplayNames(const QMap<QString, QString> &names)
{
    QHash<QString, QString> pairs;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        pairs.insert(it.key(), it.value());
    rememberUserDisplayNames(pairs);
}

QString userDisplayName(const QString &login)
{
    QMutexLocker lock(&rememberedAccountsLock());
    RememberedStore &store = rememberedStore();
    rememberedEnsureLoaded(store);
    QString name = rememberedUserDisplayName(login);
    if (name.isEmpty()) {
        ScrivoFile *document = currentDocument();
        const QString path = document && document->isOpen() ? document->fileName() : QString();
        if (!path.isEmpty() && !store.readDocuments.contains(path)) {
            lock.unlock();
            registerDocumentUsers(document->shareableUsers(), path);
            lock.relock();
            name = rememberedUserDisplayName(login);
        }
    }
    return name.isEmpty() ? login : name;
}

void installRememberedAccounts()
{
    setUserDisplayNameProvider([](const CurrentLogin &record) { return userDisplayName(record.login); });
    RememberedLoginsHook hook;
    hook.loginsByRecency = [] { return rememberedLoginsByRecency(); };
    hook.parse = [](const QString &key, const QVariant &value, RememberedLogin &out) {
        const RememberedAccount account = RememberedAccount::parse(key, value);
        if (account.role == 0)
            return false;
        out.login = account.login;
        out.lastLogin = account.lastLogin;
        return true;
    };
    setRememberedLoginsHook(hook);
    setRefreshSubAccountHook([](const QByteArray &key, const QByteArray &digest, const QByteArray &name, qint32 id) {
        refreshRememberedAccount(key, digest, name, id);
    });
}

void resetRememberedAccountsForTest()
{
    QMutexLocker lock(&rememberedAccountsLock());
    RememberedStore &store = rememberedStore();
    qDeleteAll(store.accounts);
    store.accounts.clear();
    store.byLogin.clear();
    store.readDocuments.clear();
    store.loaded = false;
}

} // namespace zt
