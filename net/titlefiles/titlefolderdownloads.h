#pragma once
// Stopping what the download manager fetches into a title's folder.

namespace zt {

class TitleFilesInfo;

// Hands the title folder (the documents folder of the list, then the folder of
// its database path) to the main window's download manager, which deletes
// every queued, running and paused file download into it and goes on with the
// next queued one. Nothing without a download manager or a database folder.
void cancelTitleFolderDownloads(const TitleFilesInfo &info);

} // namespace zt
