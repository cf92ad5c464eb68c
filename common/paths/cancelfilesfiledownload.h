#pragma once
// Deleting the stored copy of a title's files list, stopping a running download of it.

#include <QString>
#include <functional>

namespace zt {

// Removes the stored list at path (false when it is still there afterwards), then
// stops a running download of that list so its waiting parties end with
// "Stahování zrušeno.". True otherwise.
bool cancelFilesFileDownload(const QString &path);

// The title-list downloads register how a running download of a path is stopped.
// Until they do, no such download runs and only the file is removed.
using FilesFileDownloadStopper = std::function<void(const QString &path)>;
void setFilesFileDownloadStopper(FilesFileDownloadStopper stopper);

} // namespace zt
