#pragma once
// Where an item's media lie while the open title may also have a copy under the
// home documents folder.

#include <QString>

namespace zt {

// True when the item's media are to be taken from the home copy of the media
// base: always while the author's home-folder state is 1, never while the mode
// is off; with state -1 when the file is not in the document's own folder. An
// empty path and a resource path (":/...") are never missing. Paths written on
// Windows ("\", other letter case) are found; one that climbs out of the folder
// counts as missing there.
bool isLocalFileMissing(const QString &path, const QString &author);

} // namespace zt
