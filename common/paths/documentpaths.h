#pragma once
// The program-wide folders every document command works on, the current document
// folder with its home-folder mode, the start folders of the media file dialogs,
// and the path forms built from them. Paths use "/"; backslashes of stored texts
// are turned into "/" first. GUI thread only.
//
// Home-folder mode: 0 off (the document is used from its own folder); otherwise
// the open document is a home copy of a title on the data store and 1 means the
// store's copy has the same updated_on, -1 that it differs or cannot be read, -2
// that it does not exist.

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>

namespace zt {

// What the folder helpers need from code above them. Each member may stay empty:
// then the step that uses it does nothing (or reads as "no document open").
struct DocumentPathsHooks {
    // Publishes the current document folder (called when it or whether its
    // home-folder mode is on changes, with the new mode already stored) to the
    // local HTTP server's shared segment; false when the segment cannot take it.
    std::function<bool(const QString &folder)> publishDocumentDir;
    // Drops the local server's shared segment, so the server starts afresh on
    // its next use.
    std::function<void()> releaseLocalServerSegment;
    // Forgets the resource-file update state (the data root changed).
    std::function<void()> clearResourceState;
    // Path of the open .zt file; empty when no document is open.
    std::function<QString()> openDocumentFile;
    // created_by of the open document's documents row (its author).
    std::function<QString()> openDocumentAuthor;
};
void setDocumentPathsHooks(const DocumentPathsHooks &hooks);

// The data root: the title storage folder, without trailing separators.
QString dataRoot();
// Stores the data root with trailing "/" and "\" removed; when that differs from
// the current value, also drops the local server's segment and the resource state.
void setDataRoot(const QString &path);

// Computes the home root (the folder "homeEnvVar" names + "/Harbek/Quorvane"),
// the cache base folder ("cacheEnvVar") and the cache documents path. Once at
// start-up, before the first document opens.
void initHomeAndCacheFolders();
QString homeRoot();
QString cacheBaseFolder();
// Cache base folder + "/Harbek/Quorvane/documents/".
QString cacheDocumentsPath();

// The folder a configuration key names: with driveAllowed a folder written
// directly (a drive-letter form, or an absolute path), trailing separators cut;
// otherwise the key names an environment variable that must name an existing
// folder. The user's home folder when neither gives one.
QString resolveEnvFolder(const QString &key, bool driveAllowed);

// The folder of the open .zt file; empty while no document is open.
QString currentDocumentDir();
// The home-folder mode of the open document.
int homeFolderMode();
// Stores the mode and the folder (publishing a changed folder to the local
// server) and moves the media dialog folders along with the document.
void setCurrentDocumentDir(const QString &folder, int mode);

QString dataDocumentsDir();  // data root + "/documents"
QString dataDocumentsPath(); // data root + "/documents/"
QString dataRootPath();      // data root + "/"
QString homeDocumentsPath(); // home root + "/documents/"
// homeDocumentsPath + the last element of the path.
QString homeTitlePath(const QString &path);
// Cache documents path + the current document folder's name + "/" (only the cache
// documents path while that name is empty).
QString cacheDocumentDir();
// The base of the current document's media, ending in "/": with home set
// homeTitlePath of the current document folder, otherwise that folder.
QString mediaBaseDir(bool home);
// The name of the pictures folder of a document's media: "images".
QString imagesDirName();
// Program folder + "/work": the folder of scratch documents.
QString workFolder();

// The open document's path relative to homeDocumentsPath (home-folder mode on) or
// dataDocumentsDir: the key the web service and the local server know it by.
// Empty when no document is open.
QString currentDocumentRelativePath();

// The path relative to the folder when it lies inside it (the relative path does
// not begin with ".." and is shorter than the path joined back onto the folder);
// empty otherwise.
QString relativePathInDir(const QString &path, const QDir &folder);

// A stored path beginning with "documents/" as an absolute path: the home copy
// when home creation (flag 5) is on and it exists, else below the data root. A
// "#" and a number at the end are kept and left out of the existence test. A path
// that climbs out of its base folder gives an empty text.
QString resolveDocumentsPath(const QString &path);

// No document open, or the open one lies inside the work folder.
bool isWorkDocument();

// Where an item's media are looked up: 0 home-folder mode off; 1 under the home
// copy; -1 in the current document folder. The author of the document follows
// the sign of the mode; other authors' items are in the home copy only while the
// data store's title is missing (-2).
int homeFolderState(const QString &authorLogin);
// 0 mode off, 1 mode negative, -1 mode positive.
int homeMediaSource();

// The media folders the store keeps inside a document's folder, in the order
// they are copied with the document.
QStringList documentMediaFolders();

// The start folders of the media file dialogs, one per kind ("audio", "ext",
// "images", "swf", "video", "internal"). setCurrentDocumentDir rewrites them when
// another document opens; the file dialogs store the folder of the chosen file.
QString dialogFolder(const QString &kind);
void setDialogFolder(const QString &kind, const QString &folder);
// The entries of images, audio and video by their program-wide names.
QString &lastImageFolder();
QString &lastAudioFolder();
QString &lastVideoFolder();

// Test seam: forgets every value above (folders, mode, dialog folders, hooks).
void resetDocumentPathsForTest();

} // namespace zt
