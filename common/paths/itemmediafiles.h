#pragma once
// The media files of page items: their place below one of the two media bases,
// and what the download manager of the main window adds (fetching a file the
// title does not hold yet, and pictures at web addresses). Until the download
// manager installs itself, a missing file is "not available" and an exercise
// folder's files are looked for like any other file.

#include <QList>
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
    // Makes sure the file is there (relative path, author, request flags, page
    // id, the ids told when it arrives: items' ids, negative ids for requesters
    // that are no item): an ItemFileFetch answer.
    std::function<int(const QString &path, const QString &author, unsigned flags, int pageId,
                      const QList<int> &requesterIds)>
        ensureDocFile;
    // The same for a file whose download is already queued or running only:
    // its priority is raised (ItemFileDownloadStarted); nothing new is queued
    // (ItemFileNotAvailable when none is under way).
    std::function<int(const QString &path, const QString &author, unsigned flags, int pageId,
                      const QList<int> &requesterIds)>
        raiseDocFile;
    // Whether the files of the exercise folder holding the path are in the home
    // copy (path, author, page id).
    std::function<bool(const QString &path, const QString &author, int pageId)> webItemFilesPresent;
    // The window media player windows open over (the main window).
    std::function<QWidget *()> playerParent;
    // Everything an item needs (see ItemMediaRequest): 0 title folder, 1 home
    // copy, -1 being fetched.
    std::function<int(const struct ItemMediaRequest &request)> resolveItemMedia;
    // The local copy of a picture at a web address (url, the item's id); empty
    // while there is none.
    std::function<QString(const QString &url, int requesterId)> fetchUrlFile;
    // While held, downloads only queue (a page's items are being made);
    // releasing starts what queued.
    std::function<void(bool held)> holdDownloadStarts;
};

// What an item's media resolution is asked for.
struct ItemMediaRequest {
    QString path;
    bool singleFile = false; // a missing file alone, checked by its group
    QString author;
    int webItemId = 0;
    unsigned priority = 0;
    int pageId = 0;
    int waitPageId = 0; // shown again when the files are there
    int waitItemId = 0; // refreshed when the files are there
    bool videoPlayerPage = false;
    bool allowFetch = false;
};

void setItemMediaHooks(const ItemMediaHooks &hooks);

// The download manager's answer; ItemFileNotAvailable while there is none.
int fetchItemMediaFile(const QString &path, const QString &author, unsigned flags, int pageId,
                       const QList<int> &requesterIds = {});
// Raises a download of the file that is already under way; nothing new is
// queued (ItemFileNotAvailable without one or without the download manager).
int raiseItemMediaFile(const QString &path, const QString &author, unsigned flags, int pageId,
                       const QList<int> &requesterIds = {});
// The download manager's resolution; without one: -2 (nothing can be fetched).
int resolveItemMedia(const ItemMediaRequest &request);
// The local copy of a picture at a web address; empty while there is none.
QString fetchUrlFile(const QString &url, int requesterId);
// Holds or releases the starts of queued downloads.
void holdDownloadStarts(bool held);
// -1, -2, -3, ...: ids of requesters that are no item (the audio player).
int nextTransientRequesterId();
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
