#pragma once
// Paths that documents, titles, games and imports name stay inside their base
// folder also through symbolic links: the path with every link resolved must lie
// inside the base with every link resolved. A link that leads out counts as a
// missing file; a test of the name alone would let it through.

#include <QString>

namespace zt {

// The path with every link resolved; for a path that does not exist, the
// nearest existing folder above it, resolved, with the rest of the path. Empty
// for a link that leads nowhere.
QString resolvedPath(const QString &path);

// True when the path, with every link resolved, lies inside the base folder
// (also resolved, or where it would lie when it does not exist yet; the folder
// itself counts as inside). False for an empty base.
bool isResolvedInside(const QString &path, const QString &baseFolder);

// The path when it names an existing regular file that, with every link
// resolved, lies inside the base folder; empty for anything else (a link that
// leads out or nowhere, a folder, a pipe, a device or a socket).
QString confinedRegularFile(const QString &path, const QString &baseFolder);

} // namespace zt
