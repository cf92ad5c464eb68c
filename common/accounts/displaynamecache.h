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

// Sets the login's entry to the name, also to an empty one (a login whose
// account has no name: the entry then names nobody, and a reload of the
// remembered accounts does not fill it).
void setUserDisplayName(const QString &login, const QString &name);

// The cached display name of the login; empty when none is known.
QString rememberedUserDisplayName(const QString &login);
// Whether the cache has an entry for the login, an empty one included.
bool hasUserDisplayNameEntry(const QString &login);

// The reader of the remembered accounts' names (login to name), asked once when
// the cache is first used. An empty function reads nothing.
using RememberedNamesLoader = std::function<QHash<QString, QString>()>;
void setRememberedNamesLoader(RememberedNamesLoader loader);

// Test seam: empties the cache and marks it as not loaded yet.
void resetUserDisplayNameCache();

} // namespace zt
