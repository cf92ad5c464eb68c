#pragma once
// The media files of page items: their place below one of the two media bases,
// and what the download manager of the main window adds (fetching a file the
// title does not hold yet). Until the download manager installs itself, a
// missing file is "not available" and an exercise folder's files are looked for
// like any other file.

#include <QString>
#include <functional>

class QWidget;

namespace zt {

// Answers of fetchItemMediaFile.
enum ItemFileFetch {
    ItemFileInDocumentFolder = 0,
    ItemFileInHomeCopy = 1,
    ItemFileDownloadStarted = -1,
    ItemFileNotAvailable = -2
};

struct ItemMediaHooks {
    // Makes sure the file is there (relative path, author, request flags, page id):
    // an ItemFileFetch answer.
    std::function<int(const QString &path, const QString &author, unsigned flags, int pageId)> ensureDocFile;
    // Whether the files of the exercise folder holding the path are in the home
    // copy (path, author, page id).
    std::function<bool(const QString &path, const QString &author, int pageId)> webItemFilesPresent;
    // The window media player windows open over (the main window).
    std::function<QWidget *()> playerParent;
};
void setItemMediaHooks(const ItemMediaHooks &hooks);

// The download manager's answer; ItemFileNotAvailable while there is none.
int fetchItemMediaFile(const QString &path, const QString &author, unsigned flags, int pageId);
// True: the exercise files are in the home copy. Without the download manager
// the same choice as isLocalFileMissing for the file itself.
bool exerciseFilesInHomeCopy(const QString &path, const QString &author, int pageId);
// The parent of new player windows; null while none is installed.
QWidget *mediaPlayerParent();

// The file a stored relative media path names below the media base (its home
// copy when home is set): the existing file (found ignoring letter case and "\"
// separators), or where it would lie when missing. Empty while no document is
// open, for a path that is absolute or climbs out of the base, and for one that
// leads out of the base through a link (a missing file).
QString itemMediaFilePath(bool home, const QString &path);

} // namespace zt
