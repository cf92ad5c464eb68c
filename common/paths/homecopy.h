#pragma once
// Media shown from another file system than the cache folder's (a network
// drive, a stick) are copied into the cache folder first when the user's
// preference asks for it.

#include <QString>

namespace zt {

// True when the preference video2home is on and the path lies neither inside
// the cache base folder nor on the file system of the cache documents folder.
bool needsHomeCopy(const QString &path);

// Whether two paths (or, for paths that do not exist, their nearest existing
// folders above) lie on one file system; a path of which nothing can be
// examined counts as on the same one (nothing is copied for it).
bool onSameFileSystem(const QString &a, const QString &b);

} // namespace zt
