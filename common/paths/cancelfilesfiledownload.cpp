/*
 * Deletes a stored list file, then hands the same path to a replaceable stopper callback; a file
 * that survives deletion ends the call before the callback is reached.
 */
#include "common/paths/cancelfilesfiledownload.h"

#include "common/files/folders.h"

#include <QFileInfo>

namespace zt {

namespace {
FilesFileDownloadStopper &cancelfilesfiledownloadStopper()
{
    static FilesFileDownloadStopper stopper;
    return stopper;
}
} // namespace

bool cancelFilesFileDownload(const QString &path)
{
    QFileInfo fi(path);
    // A dangling link fails exists(), so isSymLink() is needed to remove it too.
    if (fi.exists() || fi.isSymLink()) {
        removeFile(path);
        QFileInfo after(path);
        if (after.exists() || after.isSymLink())
            return false;
    }
    if (const FilesFileDownloadStopper &stop = cancelfilesfiledownloadStopper())
        stop(path);
    return true;
}

void setFilesFileDownloadStopper(FilesFileDownloadStopper stopper)
{
    cancelfilesfiledownloadStopper() = std::move(stopper);
}

} // namespace zt
