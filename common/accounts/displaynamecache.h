#pragma once
// The program-wide cache of user display names: the names of remembered accounts
// (put in by the store of remembered accounts when it loads) and the author
// names that arrive with data of the web service. Guarded by one mutex, so any
// thread may use it.

#include <QHash>
#include <QString>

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

// Test seam: empties the cache.
void resetUserDisplayNameCache();

} // namespace zt
