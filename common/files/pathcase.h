#pragma once
// Paths stored by documents made on Windows name their files without regard to
// case and with "\" as a separator. This finds such a file below its base folder.

#include <QString>

namespace zt {

// The existing file or folder that the stored relative path names below base:
// the exact path when it exists, else an entry whose every component matches
// ignoring case (exact components tried first, then the others in name order).
// Empty when nothing matches, for a path that is absolute (also in its
// drive-letter or UNC form) or climbs out of base, and when what it names leads
// out of base through a link (with every link resolved it lies elsewhere).
QString resolveStoredPath(const QString &base, const QString &stored);

} // namespace zt
