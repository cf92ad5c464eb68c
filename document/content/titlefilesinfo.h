#pragma once
// A title's ".files" list: the title database with its size, and every file of
// the title with its size, MD5 and download level (2 base, 1 full, 0 videos),
// one section per workbook. The document server delivers the list; a copy of
// it is stored beside the title database under three header lines ("Host: ",
// "Last-Modified: ", an empty line).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zt {

class DocumentFiles;
struct LinkedMessage;

// Lower-cased relative path of a file in a title folder to its relative path as
// found on disk, "/" separated; several values per key are allowed.
using LocalFileHash = QMultiHash<QString, QString>;

struct TitleFilesEntry {
    QByteArray path; // UTF-8, relative to the title folder, "/" separated
    qint64 size = 0;
    QByteArray md5; // 32 lower-case hexadecimal digits, or empty
    qint8 level = 1;
};

class TitleFilesInfo {
public:
    TitleFilesInfo() = default;
    TitleFilesInfo(const QByteArray &databasePath, qint64 databaseSize);
    // A list built from the sizes the title catalogue gives: the database and
    // list sizes and one path-less placeholder entry per level size (base, full,
    // videos) that is not negative. No entries and an unknown database size when
    // the database size is not above 0.
    TitleFilesInfo(const QByteArray &databasePath, qint64 databaseSize, qint64 listSize, qint64 baseBytes,
                   qint64 fullBytes, qint64 videoBytes);

    // The list body (without the stored header lines), valid or not. An entry
    // whose path could leave the title folder is skipped (and logged); a section
    // whose database path could is invalid, and with it the list.
    static TitleFilesInfo parse(const QByteArray &body);
    // The check of a list a caller fetched itself. errorCode, httpStatus and
    // errorSentence (the request's error sentence after a prefix) describe the
    // finished request. On failure an invalid record and error filled.
    static TitleFilesInfo fromReply(LinkedMessage &error, int errorCode, int httpStatus,
                                    const std::function<QString(const QString &prefix)> &errorSentence,
                                    const QByteArray &body, const QString &titlePath, bool workbook);

    // The database path is known and its size is at least 0.
    bool isValid() const { return !databasePath.isEmpty() && databaseSize >= 0; }
    qint64 totalBytes() const;
    // Sum of the sizes of the entries whose level is at least level.
    qint64 bytesAtLevel(int level) const;
    // Smallest entry level; 2 without entries.
    int lowestLevel() const;
    bool hasBaseFiles() const;
    // 0 when the database size is not above 0; otherwise the database size plus
    // the list size, or plus 1,000,000 while that is unknown.
    qint64 databaseBytes() const;

    // Edits of the entries; each keeps the order of the entries that remain.
    // Entries present in the folder the hash was built of.
    void dropLocalFiles(const LocalFileHash &localHash);
    // Entries whose level is the given one or above.
    void dropFromLevel(int level);
    void dropBelowLevel(int level);
    // Entries the title database (its inventory) does not use.
    void dropUnreferenced(const DocumentFiles &inventory);
    // Keeps only what must still be fetched: entries without "/" always, the
    // other ones when missing on disk, and whole file groups and whole-folder
    // exercise folders (marks with the high bit) when one member is missing.
    // allEntries: the complete entry list of the title.
    void collectMissing(const LocalFileHash &localHash, const QList<QStringList> &groups,
                        const QHash<QString, quint8> &folderMarks, const QList<TitleFilesEntry> &allEntries);
    // Installing into the home folder beside a data-store copy of the same
    // version: drops what one of the two folders can give. inventory may be null.
    void dropPresentInFolders(const LocalFileHash &dataHash, const LocalFileHash &targetHash,
                              const DocumentFiles *inventory);
    // Entries the program's own players bring along.
    void dropTemplateResourceFiles(const DocumentFiles &inventory);
    // The local copy of the entry at index, in the title's folder; empty for
    // a database path without a folder or an index out of range.
    QString localFilePath(int index) const;
    // Whether that copy is a regular file (not a link) with the entry's size
    // and MD5; false for an entry without an MD5.
    bool localFileMatches(int index) const;
    // Drops the entry at index when the local file has its size and MD5;
    // otherwise deletes the local file so that it is fetched again.
    void verifyLocalFile(int index);
    // Placeholders: base (level 2), full (1) and video (0) sizes, each when not
    // negative.
    void setLevelSizes(qint64 base, qint64 full, qint64 video);
    // "index.png" and the exercise player pages the inventory uses, with
    // estimated sizes, as base entries.
    void setBaseEntriesFromInventory(const DocumentFiles &inventory);
    // The entries become copies of the given ones whose level is at least level.
    void setEntriesFromLevel(const QList<TitleFilesEntry> &from, int level);
    // The entry of a path below the title folder (exact bytes), or null.
    const TitleFilesEntry *entryFor(const QByteArray &path) const;

    bool inHome = true;
    QList<TitleFilesInfo> workbooks;
    QByteArray databasePath;
    qint64 databaseSize = -1;
    qint32 listBytes = 0;
    QList<TitleFilesEntry> entries;
};

// Decimal digits with an optional "k" (thousands) or "m" (millions); -1 when
// invalid, negative or too large.
qint64 parseSizeWithSuffix(const QByteArray &text);

// The stored list of a title database "F/T.zt": "F/T.files".
QString storedFilesListPath(const QString &documentFile);

// Reads a stored copy of a list: 0 read into target, 1 there is none, 2 the
// copy is no list (its header, its time or the list is not valid), -1 it
// cannot be read (the reason in *error). Copies above 200,000,000 bytes are
// refused.
int readStoredFilesList(const QString &path, TitleFilesInfo &target, QString *error = nullptr);

// A path of a list (entry, or database "<folder>/<file>.zt" with folderPath)
// that stays inside its folder: relative, "/" separated, without empty, "."
// or ".." components and without ":", "\" or NUL.
bool isSafeListPath(const QByteArray &path);

// Paths compared as this platform compares them: cleaned, exact case. The
// case-insensitive comparison of the Windows build is a switch for tests.
bool samePath(const QString &a, const QString &b);
bool &caseInsensitivePathsForTest();

// Levels of the flash videos of whole-folder exercise folders that hold other
// files than the player page become base.
void fixFlashPlayerPages(TitleFilesInfo &info, const LocalFileHash &localHash,
                         const QHash<QString, quint8> &folderMarks);
// Some file below the lower-case prefix "swf/<folder>/" other than its player
// page, directly in that folder.
bool folderHasOtherFiles(const LocalFileHash &localHash, const QString &prefix);
// The documents folder of a title: the home one when inHome is set.
QString titleFolderPathOf(const TitleFilesInfo &info);
// The regular files below the folder (hidden ones too; no links, sockets or
// FIFOs, and no folder reached through a link).
void buildLocalFileHash(LocalFileHash &hash, const QString &folder);
// The inventory of a title database, and in *workbooks the workbook databases
// it names (relative to the documents folder); null when the database cannot
// be read.
DocumentFiles *readDocumentFiles(QStringList *workbooks, const QString &databasePath);

// Where a title download puts a title.
struct TitleStorage {
    explicit TitleStorage(bool home);
    bool home;
    QString dataDocuments;
    QString targetDocuments;
};

} // namespace zt
