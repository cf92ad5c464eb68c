#pragma once
// What a file offered to be opened as a document turns out to be, found without
// changing a byte of it, and the room a save needs on its disk.

#include <QString>
#include <QStringList>

namespace zt {

struct DocumentFileCheck {
    enum Result {
        // A document of this program (of any earlier layout).
        Document,
        // No file at the path (or a folder there).
        Missing,
        // SQLite cannot read it as a database: random bytes, a text file, an
        // archive, a file cut short.
        NotDatabase,
        // A database, but without the tables every document has: a foreign
        // database or an empty file.
        NotDocument,
        // A document whose pages failed SQLite's quick check.
        Damaged,
        // Another process holds the file with a write lock for longer than the
        // store waits for one; nothing is known to be wrong with it.
        Locked,
        // The file is there but this process may not read it.
        NotReadable,
    };
    Result result = Missing;
    // SQLite's own words, or the tables that are missing.
    QString reason;
};

// Why SQLite could not write a database file, from its result code (primary or
// extended) and the system's error number behind it (sqlite3_system_errno).
// A file that cannot be written now is not damaged: the disk is full (also
// when no journal can be made for want of room), the file or its folder may
// not be written (read-only, a read-only file system, no journal beside it),
// or another connection holds it. Only SQLite's own word for a broken file
// (corrupt, not a database) and a layout it cannot read count as damage.
enum class WriteFailure {
    None,
    DiskFull,
    NotWritable,
    Locked,
    Damaged,
};
WriteFailure judgeWriteFailure(int sqliteCode, int systemError);

// How long every connection of the store waits for a lock another connection
// holds before it gives up (the SQL driver's own busy timeout).
constexpr int storeBusyTimeoutMs = 5000;

// Looks at the file on a connection of its own, opened read-only when asked.
// Opened for writing, SQLite may complete an interrupted save (roll its journal
// back), as any opening would; nothing else is written. Files up to
// quickCheckLimit bytes also get SQLite's quick check of every page.
DocumentFileCheck checkDocumentFile(const QString &path, bool readOnly);

// The largest file that is checked page by page while it opens: about a
// second from a cold disk cache (a 62 MB file took 3.4 s cold, 0.3 s warm).
constexpr qint64 quickCheckLimit = 16LL * 1024 * 1024;

// Runs SQLite's quick check on a read-only connection of its own; "ok" or the
// first problems it names. Safe to call from a worker thread.
QString quickCheckFile(const QString &path);

// Runs SQLite's full integrity check on a read-only connection of its own; "ok"
// or its first complaint.
QString integrityCheckFile(const QString &path);

// The message of a refused open: why, SQLite's reason and the access report.
QString refusedFileMessage(const QString &path, const DocumentFileCheck &check);

// Bytes the file system of the folder still gives to this process: the free
// space for unprivileged users, and no more than the process's file-size limit
// allows a file of currentSize to grow. -1 when it cannot be told.
qint64 roomToGrow(const QString &folder, qint64 currentSize);

// Takes the disk space for the first bytes bytes of the file at path on the disk
// now, through a descriptor this process already holds open on it for writing
// (SQLite's own: a descriptor opened and closed beside SQLite's would drop its
// locks), without changing the file's size; writes within them then cannot find
// the disk full. 0 when the room is taken, else the error: ENOSPC, EDQUOT or
// EFBIG when it is not there, EOPNOTSUPP where the file system cannot take room
// ahead, ENOENT when no such descriptor is open.
int reserveRoomInOpenFile(const QString &path, qint64 bytes);

// Gives back the room reserved past the end of the file at path (through a
// descriptor held open on it, as above).
void releaseRoomInOpenFile(const QString &path);

// Makes a rename or removal in the folder of the file survive a power cut.
void syncFolderOf(const QString &path);

} // namespace zt
