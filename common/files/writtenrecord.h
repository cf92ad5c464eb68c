#pragma once
// A record of the files an operation makes for rows that are not stored yet
// (pages imported or merged into an open document, the media of an export), so
// that what a killed run made can be taken away when its folder is next
// written, and nothing else ever is.
//
// Where it lives: in a folder only this user's program writes,
// "<the user's cache folder>/quorvane/written", made with mode 0700. A folder
// there that is not a folder of this user without access for others proves
// nothing, and nothing in it is read. A record is a regular file of this user
// there, without access for others, named "<32 hex digits>.<six letters or
// digits>.written" (the digits begin the SHA-256 of the canonical folder of its
// document), held open while its operation runs and removed once the rows are
// stored or the files taken back. Nothing a document folder carries counts as a
// record (the hidden ".<document>.<six>.written" files earlier versions kept
// beside documents are left where they are, unread: anyone can put one there).
//
// What it says, a line at a time, each written at once (paths absolute,
// canonical and percent-encoded):
//   quorvane-written 1
//   K rows | export            rows: the operation writes rows into the document;
//                              export: the document is an export not yet in place
//   P <process id>             the process that writes it
//   N <document>
//   B <folder>                 a folder whose media the operation writes (the
//                              document's own folder first, then its home copy)
//   T <temporary>              a file is about to be made under this new name
//   I <temporary> <dev> <ino>  ... and was made
//   F <file> <dev> <ino> <size> <mtime s> <mtime ns>
//                              a file the operation made, as it is in place
//   D <folder> <dev> <ino>     a folder the operation made
// A file is written under a temporary name the record lists before the file
// exists; once written, the identity the file keeps is listed under its target's
// name, and only then does it take that name (never over another file). A kill
// at any moment therefore leaves no file the record does not list. (A kill
// between making a folder and its line leaves that folder, empty.)
//
// What a stale record (its process no longer runs) may remove, and only when
// every check holds (else nothing of it is applied):
//   - every path lies below one of its B folders, inside a media folder of the
//     document ("images", "swf", "video", "ext", "audio", "internal", in any
//     letter case) or is the title's icon "index.*" beside the document; never
//     the document, a name ending in ".zt" (or its journal), "." or "..";
//   - every path is reached without a link in any component (each folder opened
//     with O_NOFOLLOW from the root, the last one removed by unlinkat), is of
//     this user, and a file or folder there is still the one listed: a regular
//     file with the same device, inode, size and modification time (a temporary:
//     device and inode; a temporary listed without them only when it is empty),
//     a folder with the same device and inode;
//   - rows: the document is there and can be read, and a file goes only when no
//     row of the document nor of any other document in the B folders names it;
//     export: the export's document is not in place (else the record just goes)
//     and no document in the B folders names the file;
//   - folders go last, deepest first, and only when empty (rmdir).
// A record whose paths, files or folders fail a check is dropped whole and
// removes nothing. A record whose document is missing or cannot be asked stays,
// removing nothing, until it can be asked. A record that does not prove itself
// (not a regular file of this user, access for others, a bad line) is left where
// it is and read no further.

#include <QHash>
#include <QString>
#include <QStringList>

#include "common/files/temporaries.h"

#include <functional>

class QByteArray;
class QFile;

namespace zt {

class WrittenRecord {
public:
    enum class Kind {
        Rows,   // the files are for rows of the document that are not stored yet
        Export, // the files are the media of an export whose database is not in place yet
    };

    WrittenRecord() = default;
    ~WrittenRecord();
    WrittenRecord(const WrittenRecord &) = delete;
    WrittenRecord &operator=(const WrittenRecord &) = delete;

    // Starts a record for the document at documentPath (for an export, its
    // target); its file is made with the first line it needs (an operation that
    // makes nothing leaves none). Without the private folder or room for the
    // record the operation goes on without one.
    void open(const QString &documentPath, Kind kind = Kind::Rows);
    bool isOpen() const { return !m_document.isEmpty(); }
    // The operation also writes the media below folder (the document's home
    // copy); the document's own folder counts without being added.
    void addMediaFolder(const QString &folder);

    // The steps of writing one file under a temporary name (used by the
    // writers below and by the unpacking of archives). A new temporary named
    // pathPrefix and a random part, listed before it is made and once made;
    // false when none could be made.
    bool newTemporary(QFile &file, const QString &pathPrefix, TemporaryName random);
    // The file open at fd, written whole, takes the name target next.
    void placing(const QString &target, int fd);
    // A folder the operation made.
    void madeFolder(const QString &folder);
    // A file or folder the operation made, noted as it is now.
    void created(const QString &path);
    // Whether the record listed the file at path as placed by the operation.
    bool placedHere(const QString &path) const;

    // The operation's rows are stored or its files were taken back: the record goes.
    void finish();

private:
    bool makeFile();
    bool writeLine(const QByteArray &line);
    // The canonical form of path when it lies below one of the media folders.
    QString listedPath(const QString &path) const;
    int m_fd = -1;
    int m_folderFd = -1;
    bool m_failed = false;
    Kind m_kind = Kind::Rows;
    QString m_document;
    QStringList m_bases;
    QString m_name;
    QHash<QString, bool> m_placed;
};

// Copies the regular file source to the new file target (never over an
// existing file, never through a link at target; the copy gets the source's
// permissions and, when elevated, the users group's access). With an open
// record the copy is written under a temporary name the record lists and
// placed once its identity is listed; without, as copyFileGrantingAccess.
bool copyNewFile(const QString &source, const QString &target, WrittenRecord *record);
// Writes bytes to the new file target, as copyNewFile does.
bool writeNewFile(const QString &target, const QByteArray &bytes, WrittenRecord *record);
// Rewrites the file at target whole (a file the record placed is written as a
// new file of the record that takes its place); false on failure, with the old
// file unchanged.
bool rewriteFile(const QString &target, const QByteArray &bytes, WrittenRecord *record);
// Makes the folder and the missing folders above it (granting access when
// grant is set and the process is elevated), each listed in the record.
bool makeNewPath(const QString &folder, WrittenRecord *record, bool grant = true);

// Whether a row of the database names the file or folder at the relative
// path: 1 named, 0 not, -1 cannot tell (nothing is then removed).
using RowsNameFile = std::function<int(const QString &databasePath, const QString &relative)>;

// Applies the stale records of the documents in folder as described above and
// returns the number of files and folders removed.
int removeStaleWrittenRecords(const QString &folder, const RowsNameFile &named);

// The folder of the records, "<the user's cache folder>/quorvane/written".
QString writtenRecordFolder();

} // namespace zt
