#pragma once
// What a page shown from a document may read without the network: the program's
// resources, inline data, blank pages, and the files of its document's media
// folders (one per kind the store writes: images, swf, video, ext, audio,
// internal). Never the top of the document's folder (where the document's
// database, its journal and the databases of the documents beside it lie), never
// a database file anywhere, never a file outside those folders, also not through
// links. Everything else of the machine stays closed to it. Every web view, the
// program's local server and the checks of paths that page content names ask
// here.

#include <QString>
#include <QStringList>

class QUrl;

namespace zt {

// The folders a page shown from the document in the folder may read: its media
// folders. None for an empty folder (no document open).
QStringList pageReadableFolders(const QString &documentFolder);

// Whether the file is a database of a document or a part of one: a ".zt" file,
// an SQLite journal, write-ahead log or shared-memory file, the part-written copy
// of a backup, or a regular file that begins as an SQLite database does (a
// database under another name).
bool isDatabaseFile(const QString &path);

// Whether a page may read the file at the absolute path: it lies inside one of
// the folders, as written and with every link resolved; it is a regular file (or
// does not exist yet, then it only fails to load); it is no database file.
// Empty folders count as none.
bool isFileReadableByPage(const QString &path, const QStringList &folders);

// True for qrc, data and about addresses, and for a file address whose file
// isFileReadableByPage lets a page read.
bool isReadableByPage(const QUrl &url, const QStringList &folders);

} // namespace zt
