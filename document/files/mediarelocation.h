#pragma once
// Moving an item's media files along when the item changes between the two
// media bases: the document's own folder and its copy of the same name under
// the home documents folder. Item rows store media paths relative to one of
// them; the row's home flag says which. GUI thread only.

namespace zt {

struct FileItemCache;

namespace MirrorUtils {

// Copies the media files the record names from the base its home flag gives
// into the base of the current home-folder mode, and rewrites the record's paths
// (and home flag) for each copy that succeeded. A copy that fails, and a path
// that is absolute or climbs out of its base, leave that path as it was. The
// caller writes the row.
void relocateItemMedia(FileItemCache &record);

} // namespace MirrorUtils

} // namespace zt
