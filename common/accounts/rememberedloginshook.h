#pragma once
// The remembered accounts of this computer as the update report and the
// self-update read them: the logins of this user by recency, and one stored
// account value of another user's settings read to its login and last sign-in.
// The account code installs the reader of its store; until then no login is
// remembered and no stored value is readable.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace zt {

struct RememberedLogin {
    QByteArray login;       // UTF-8
    quint32 lastLogin = 0;  // seconds since 1474000000 (the accounts' own unit)
};

struct RememberedLoginsHook {
    // The logins of this user's remembered accounts, newest sign-in first.
    std::function<QList<QByteArray>()> loginsByRecency;
    // One value of a settings file stored under key ("userData[<id>]"), read as
    // the accounts code reads its own; false for an unreadable account.
    std::function<bool(const QString &key, const QVariant &value, RememberedLogin &account)> parse;
};

// Installs the reader (an empty hook removes it).
void setRememberedLoginsHook(const RememberedLoginsHook &hook);

// The logins of this user, newest first; none while no reader is installed.
QList<QByteArray> rememberedLoginsNewestFirst();
// False while no reader is installed.
bool parseRememberedAccountValue(const QString &key, const QVariant &value, RememberedLogin &account);

} // namespace zt
