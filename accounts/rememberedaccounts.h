#pragma once
// The accounts that signed in on this computer: their sealed records in the
// per-user settings ("userData[<id>]"), the process-wide store of them with its
// one lock, the administrator they have in common, and the display names of
// logins with their cache.
//
// The settings record holds no secret: the password digests (the account's and
// its administrators') and a remembered password go to the Secret Service,
// keyed by the settings key and the login. Where no secret service answers none
// of them is kept, and the account is listed by name and role only.

#include "document/records/documentrecords.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zt {

struct AdministratorEntry {
    QString login;
    QString passwordDigest;
    qint32 id = 0;
    QString displayName;
};

struct RememberedAccount {
    qint32 id = 0;
    quint32 lastLogin = 0;     // seconds since 1474000000
    quint32 offlineLogins = 0;
    char role = 0;             // 'A', 'T' or 'S'; 0 unreadable
    QByteArray login;
    QByteArray passwordDigest;
    QByteArray rememberedPassword;
    QList<AdministratorEntry> administrators;
    QByteArray displayName;
    QByteArray reserved;

    // The order of the store and the text the account chooser shows: the
    // display name, or the login without a name. No two accounts share it.
    QByteArray sortKey() const;
    static QString settingsKey(qint32 id) { return QStringLiteral("userData[%1]").arg(id); }

    // The sealed settings text of every field; empty when the scrambler refused.
    static QString serialize(const RememberedAccount &account);
    // An account with role 0 when the value is not readable under the key.
    static RememberedAccount parse(const QString &key, const QVariant &value);
    // Writes the account (its secrets to the Secret Service, the rest to the
    // settings). False when the record could not be made: the stored value then
    // stays as it was. The caller holds the store lock.
    static bool save(const RememberedAccount &account);
    static qint64 lastLoginMSecs(const RememberedAccount &account);
};

quint32 rememberedTimeNow();

// The store lock; not recursive. Operations marked "caller" need it held.
QMutex &rememberedAccountsLock();

// caller: reloads the store from the settings.
void loadRememberedAccounts();
// caller: the accounts in the store's order (references valid under the lock).
QList<RememberedAccount *> rememberedAccounts();
// caller
RememberedAccount *rememberAccount(qint32 id, char role, const QByteArray &login, const QByteArray &displayName,
                                   const QByteArray &digest);
// The text the chooser shows for the account: its sort key.
QString shownAccountText(const RememberedAccount &account);
// The account the chooser shows under the text (a binary search by sort key).
RememberedAccount *findRememberedAccountByName(const QString &shownText);
RememberedAccount *findRememberedAccountByLogin(const QByteArray &login);
void removeRememberedAccount(RememberedAccount *account);
// self, without loading
bool removeRememberedAccountByName(const QString &shownText);
void removeAccountsOfAdministrator(const QString &login);
// self
void refreshRememberedAccount(const QByteArray &login, const QByteArray &digest, const QByteArray &displayName,
                              qint32 id);
void propagateAccountChange(const QByteArray &login, const QByteArray &digest, const QByteArray &displayName);
// -2 no single administrator, -1 none, 0 the one the teachers share, 1 the one
// remembered administrator account.
int determineAdministrator(QString &login, QString &displayName, QString &digest);
QList<QByteArray> rememberedLoginsByRecency();
void registerDocumentUsers(const QList<UserRecord> &users, const QString &documentKey);
void setDisplayNames(const QMap<QString, QString> &names);
QString userDisplayName(const QString &login);

// Installs the store as the program's display-name provider, the reader of
// remembered logins and the hearer of sub-account lists.
void installRememberedAccounts();
// Test seam: forgets the store and the read documents (the next use loads).
void resetRememberedAccountsForTest();

} // namespace zt
