#pragma once
// The file a game's configurator shows for a path its configuration stores
// relative to the game folder: "\" read as "/", letter case ignored, and only
// inside the open document's media folder or its home copy.

#include <QDir>
#include <QString>

namespace zt {

// The existing file (or where it would lie); empty for an empty path, an
// absolute one, one that leaves the media folder (also through a link: a
// missing file), or while no document is open.
QString gameFolderFilePath(const QDir &gameFolder, const QString &relativePath);

} // namespace zt
