#pragma once
// The program-wide cache of user display names: the names of remembered accounts
// and the author names that arrive with data of the web service. Guarded by one
// mutex, so any thread may use it.
//
// The cache is filled first from the remembered accounts, once, on its first use;
// the account code installs the reader of those (until then it starts empty). The
// reader runs under the mutex and must not use the cache itself.

#include <QHash>
#include <QString>
#include <functional>

namespace zt {

// Adds every pair whose login and name are both non-empty; a later name replaces
// an earlier one of the same login. Nothing happens for an empty hash.
void rememberUserDisplayNames(const QHash<QString, QString> &names);

// The cached display name of the login; empty when none is known.
QString rememberedUserDisplayName(const QString &login);

// The reader of the remembered accounts' names (login to name), asked once when
// the cache is first used. An empty function reads nothing.
using RememberedNamesLoader = std::function<QHash<QString, QString>()>;
void setRememberedNamesLoader(RememberedNamesLoader loader);

// Test seam: empties the cache and marks it as not loaded yet.
void resetUserDisplayNameCache();

} // namespace zt
