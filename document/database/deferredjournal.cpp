/*
 * Registers a SQLite VFS that wraps the default one and swaps the method table of chosen rollback
 * journals for one backed by a byte vector. deferJournalOf enters a journal's name in a map;
 * deferredJournalOpen looks up each new main journal there and takes the file over on a hit.
 * Reads, writes and truncations then work on memory until xSync writes the bytes out and gives the
 * file back to the layer below, or xClose drops them. The mutex guards the map through which the
 * public functions reach a journal. Connections opened before installDeferredJournals are not
 * covered.
 */
#include "document/database/deferredjournal.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zt {

namespace {

struct DeferredJournal;

// One database file whose journals are deferred.
struct DeferredJournalEntry {
    // Calls of deferJournalOf not yet matched by a stop; the entry is erased when this falls to
    // zero.
    int users = 0;
    // While this is set, a second journal opened under the same name is left on the disk.
    DeferredJournal *open = nullptr; // its journal while it is held in memory
    // Set when the write at a commit fails; cleared by takeJournalWriteFailure and by the next
    // journal that is deferred.
    std::string failure;
};

// Guards the map and the fields of its entries.
std::mutex deferredJournalMutex;

std::map<std::string, DeferredJournalEntry> &deferredJournalEntries()
{
    // Built at the first call, so it does not depend on the order in which globals are
    // initialised.
    static std::map<std::string, DeferredJournalEntry> entries;
    return entries;
}

std::string deferredJournalKey(const QString &databasePath)
{
    // SQLite names the rollback journal by adding -journal to the database path: /a/b.db gives
    // /a/b.db-journal. The key has to match the name passed to xOpen byte for byte.
    return (QFile::encodeName(databasePath) + "-journal").toStdString();
}

// What the layer keeps beside SQLite's own file object: the file object of the
// layer below comes first, so that a file that is not deferred is that object
// itself, with its own methods.
struct DeferredJournal {
    // Saved at open, put back by deferredJournalRelease.
    const sqlite3_io_methods *below = nullptr;
    // Plain pointers, because this struct lies in raw memory that SQLite allocates and no
    // constructor or destructor runs for it. deferredJournalOpen allocates bytes and key,
    // deferredJournalRelease frees them.
    std::vector<char> *bytes = nullptr;
    std::string *key = nullptr;
};

sqlite3_vfs *deferredJournalBelow = nullptr;
// Distance in bytes from the start of SQLite's file object to the DeferredJournal behind it.
int deferredJournalOffset = 0;

DeferredJournal *deferredJournalOf(sqlite3_file *file)
{
    // Valid only for files opened through this VFS, since its szOsFile reserves the room behind
    // the object.
    return reinterpret_cast<DeferredJournal *>(reinterpret_cast<char *>(file) + deferredJournalOffset);
}

// Hands the file back to the layer below: it is written out or closed.
void deferredJournalRelease(sqlite3_file *file)
{
    DeferredJournal *journal = deferredJournalOf(file);
    {
        std::lock_guard<std::mutex> lock(deferredJournalMutex);
        auto &entries = deferredJournalEntries();
        const auto it = entries.find(*journal->key);
        // The entry may be gone after a stop, or made anew and hold another journal, so it is
        // cleared only if it points to this one.
        if (it != entries.end() && it->second.open == journal)
            it->second.open = nullptr;
    }
    delete journal->bytes;
    delete journal->key;
    journal->bytes = nullptr;
    journal->key = nullptr;
    // SQLite's next call on the file goes straight to the layer below. Releasing twice would
    // dereference the null key.
    file->pMethods = journal->below;
}

int deferredJournalClose(sqlite3_file *file)
{
    const sqlite3_io_methods *below = deferredJournalOf(file)->below;
    // Bytes still in memory are dropped without being written. The release also restores the
    // method table, so the layer below closes an object that looks like its own.
    deferredJournalRelease(file);
    return below->xClose(file);
}

int deferredJournalRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    const std::vector<char> &bytes = *deferredJournalOf(file)->bytes;
    const sqlite3_int64 size = sqlite3_int64(bytes.size());
    // With 1000 bytes held, reading 200 at offset 900 gives 100 available, and the other 100 are
    // zeroed below. An offset of 1000 or more gives 0.
    const int available = offset >= size ? 0 : int(qMin<sqlite3_int64>(amount, size - offset));
    if (available > 0)
        memcpy(buffer, bytes.data() + offset, size_t(available));
    if (available == amount)
        return SQLITE_OK;
    // As the layer below: the part past the end reads as zeros.
    memset(static_cast<char *>(buffer) + available, 0, size_t(amount - available));
    return SQLITE_IOERR_SHORT_READ;
}

int deferredJournalWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    std::vector<char> &bytes = *deferredJournalOf(file)->bytes;
    const size_t end = size_t(offset) + size_t(amount);
    try {
        // A write past the end fills the gap with zeros: with 512 bytes held, writing 4 at offset
        // 1024 grows the vector to 1028 and leaves 512 to 1023 zero.
        if (bytes.size() < end)
            bytes.resize(end);
    } catch (const std::bad_alloc &) {
        // An exception must not pass through SQLite's C code, so it becomes a result code; the old
        // content is unchanged.
        return SQLITE_NOMEM;
    }
    memcpy(bytes.data() + offset, buffer, size_t(amount));
    return SQLITE_OK;
}

int deferredJournalTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    std::vector<char> &bytes = *deferredJournalOf(file)->bytes;
    // Only shrinks; a size at or beyond the current end changes nothing.
    if (size >= 0 && size_t(size) < bytes.size())
        bytes.resize(size_t(size));
    return SQLITE_OK;
}

// The commit syncs the journal before it writes any page of the file: the
// journal goes to the disk now, and from here on the file is the layer below's.
int deferredJournalSync(sqlite3_file *file, int flags)
{
    DeferredJournal *journal = deferredJournalOf(file);
    const sqlite3_io_methods *below = journal->below;
    const std::vector<char> &bytes = *journal->bytes;
    // Cleared first, so that a nonzero value after a failure was set during these writes and is
    // not left from earlier.
    errno = 0;
    int rc = SQLITE_OK;
    // In pieces no larger than SQLite's own writes: the layer below takes at
    // most 128 KiB at a time.
    for (size_t at = 0; rc == SQLITE_OK && at < bytes.size();) {
        // 150000 bytes go out as 65536, 65536 and 18928.
        const int amount = int(qMin<size_t>(bytes.size() - at, 64 * 1024));
        // Called through the saved table, as the file's own table still leads to
        // deferredJournalWrite.
        rc = below->xWrite(file, bytes.data() + at, amount, sqlite3_int64(at));
        at += size_t(amount);
    }
    if (rc != SQLITE_OK) {
        // Taken before the truncation below, which may change errno. Without an errno the reason
        // is SQLite's text for the result code.
        const int error = errno;
        std::string reason = error ? strerror(error) : sqlite3_errstr(rc);
        // The part written takes no room while the work waits for the next save.
        below->xTruncate(file, 0);
        {
            std::lock_guard<std::mutex> lock(deferredJournalMutex);
            auto &entries = deferredJournalEntries();
            const auto it = entries.find(*journal->key);
            // After a stop there is no entry, and the reason is not kept. The bytes and the method
            // table stay as they are, so the next commit can write the journal again from the
            // start.
            if (it != entries.end())
                it->second.failure = reason;
        }
        // SQLite keeps its transaction when a commit is busy, and throws it away
        // after any other failure.
        return SQLITE_BUSY;
    }
    // Frees the bytes, so it must follow the last write. Deferral ends here for this open of the
    // file: even if the sync fails, later calls go to the layer below.
    deferredJournalRelease(file);
    return below->xSync(file, flags);
}

// The file on the disk is empty while deferred, so the size has to come from memory; SQLite uses
// it to find how much there is to play back in a rollback.
int deferredJournalFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    *size = sqlite3_int64(deferredJournalOf(file)->bytes->size());
    return SQLITE_OK;
}

// The lock, control and shared memory calls from here on go to the real file. The same pointer can
// be passed on because the lower layer's object comes first in it.
int deferredJournalLock(sqlite3_file *file, int level)
{
    return deferredJournalOf(file)->below->xLock(file, level);
}

int deferredJournalUnlock(sqlite3_file *file, int level)
{
    return deferredJournalOf(file)->below->xUnlock(file, level);
}

int deferredJournalCheckReservedLock(sqlite3_file *file, int *result)
{
    return deferredJournalOf(file)->below->xCheckReservedLock(file, result);
}

int deferredJournalFileControl(sqlite3_file *file, int op, void *argument)
{
    // A size hint would grow the file on the disk that the journal keeps off it.
    if (op == SQLITE_FCNTL_SIZE_HINT)
        return SQLITE_OK;
    return deferredJournalOf(file)->below->xFileControl(file, op, argument);
}

int deferredJournalSectorSize(sqlite3_file *file)
{
    return deferredJournalOf(file)->below->xSectorSize(file);
}

int deferredJournalDeviceCharacteristics(sqlite3_file *file)
{
    return deferredJournalOf(file)->below->xDeviceCharacteristics(file);
}

int deferredJournalShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return deferredJournalOf(file)->below->xShmMap(file, region, size, extend, memory);
}

int deferredJournalShmLock(sqlite3_file *file, int offset, int count, int flags)
{
    return deferredJournalOf(file)->below->xShmLock(file, offset, count, flags);
}

void deferredJournalShmBarrier(sqlite3_file *file)
{
    deferredJournalOf(file)->below->xShmBarrier(file);
}

int deferredJournalShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return deferredJournalOf(file)->below->xShmUnmap(file, deleteFlag);
}

int deferredJournalFetch(sqlite3_file *, sqlite3_int64, int, void **page)
{
    // Never mapped: the content is not in the file.
    *page = nullptr;
    return SQLITE_OK;
}

int deferredJournalUnfetch(sqlite3_file *, sqlite3_int64, void *)
{
    // deferredJournalFetch hands out no page, so there is nothing to give back.
    return SQLITE_OK;
}

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 tells SQLite that the
// table reaches as far as xFetch and xUnfetch.
const sqlite3_io_methods deferredJournalMethods = {
    3,
    deferredJournalClose,
    deferredJournalRead,
    deferredJournalWrite,
    deferredJournalTruncate,
    deferredJournalSync,
    deferredJournalFileSize,
    deferredJournalLock,
    deferredJournalUnlock,
    deferredJournalCheckReservedLock,
    deferredJournalFileControl,
    deferredJournalSectorSize,
    deferredJournalDeviceCharacteristics,
    deferredJournalShmMap,
    deferredJournalShmLock,
    deferredJournalShmBarrier,
    deferredJournalShmUnmap,
    deferredJournalFetch,
    deferredJournalUnfetch,
};

int deferredJournalOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    // The real file is opened in any case, so an empty journal lies beside the database while its
    // content is in memory.
    const int rc = deferredJournalBelow->xOpen(deferredJournalBelow, name, file, flags, outFlags);
    // Temporary files without a name, databases and other kinds of journal keep the lower layer's
    // methods.
    if (rc != SQLITE_OK || !name || !(flags & SQLITE_OPEN_MAIN_JOURNAL) || !file->pMethods)
        return rc;
    // A journal with content is one SQLite is about to play back.
    sqlite3_int64 size = -1;
    // A size that cannot be read counts as content, and the file is not deferred.
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size != 0)
        return rc;
    DeferredJournal *journal = deferredJournalOf(file);
    {
        std::lock_guard<std::mutex> lock(deferredJournalMutex);
        auto &entries = deferredJournalEntries();
        const auto it = entries.find(name);
        // Only listed names are deferred, and one journal per name at a time.
        if (it == entries.end() || it->second.open)
            return rc;
        journal->bytes = new std::vector<char>;
        journal->key = new std::string(name);
        it->second.open = journal;
        it->second.failure.clear();
    }
    // The lower table must be saved before it is replaced; after the swap every call SQLite makes
    // on this file comes to this layer.
    journal->below = file->pMethods;
    file->pMethods = &deferredJournalMethods;
    return rc;
}

// The rest is the layer below's own.
int deferredJournalDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return deferredJournalBelow->xDelete(deferredJournalBelow, name, syncDir);
}

int deferredJournalAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return deferredJournalBelow->xAccess(deferredJournalBelow, name, flags, result);
}

int deferredJournalFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return deferredJournalBelow->xFullPathname(deferredJournalBelow, name, size, out);
}

void *deferredJournalDlOpen(sqlite3_vfs *, const char *name)
{
    return deferredJournalBelow->xDlOpen(deferredJournalBelow, name);
}

void deferredJournalDlError(sqlite3_vfs *, int size, char *message)
{
    deferredJournalBelow->xDlError(deferredJournalBelow, size, message);
}

void (*deferredJournalDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return deferredJournalBelow->xDlSym(deferredJournalBelow, handle, symbol);
}

void deferredJournalDlClose(sqlite3_vfs *, void *handle)
{
    deferredJournalBelow->xDlClose(deferredJournalBelow, handle);
}

int deferredJournalRandomness(sqlite3_vfs *, int size, char *out)
{
    return deferredJournalBelow->xRandomness(deferredJournalBelow, size, out);
}

int deferredJournalSleep(sqlite3_vfs *, int microseconds)
{
    return deferredJournalBelow->xSleep(deferredJournalBelow, microseconds);
}

int deferredJournalCurrentTime(sqlite3_vfs *, double *now)
{
    return deferredJournalBelow->xCurrentTime(deferredJournalBelow, now);
}

int deferredJournalGetLastError(sqlite3_vfs *, int size, char *out)
{
    // xGetLastError may be null in a VFS, hence the check; 0 stands for no error code.
    return deferredJournalBelow->xGetLastError ? deferredJournalBelow->xGetLastError(deferredJournalBelow, size, out)
                                               : 0;
}

int deferredJournalCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return deferredJournalBelow->xCurrentTimeInt64(deferredJournalBelow, now);
}

int deferredJournalSetSystemCall(sqlite3_vfs *, const char *name, sqlite3_syscall_ptr call)
{
    return deferredJournalBelow->xSetSystemCall(deferredJournalBelow, name, call);
}

sqlite3_syscall_ptr deferredJournalGetSystemCall(sqlite3_vfs *, const char *name)
{
    return deferredJournalBelow->xGetSystemCall(deferredJournalBelow, name);
}

const char *deferredJournalNextSystemCall(sqlite3_vfs *, const char *name)
{
    return deferredJournalBelow->xNextSystemCall(deferredJournalBelow, name);
}

} // namespace

// Without a suitable layer below nothing is registered, and journals are written as SQLite does by
// itself. Later calls do nothing.
void installDeferredJournals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Registers the platform's own VFS, which the search for the default then finds.
        sqlite3_initialize();
        sqlite3_vfs *below = sqlite3_vfs_find(nullptr);
        // Only a layer below of the third version offers everything handed on.
        if (!below || below->iVersion < 3)
            return;
        deferredJournalBelow = below;
        // Rounds up to a multiple of 16 so that the struct behind the object is aligned: 120
        // becomes 128, and 128 stays 128.
        deferredJournalOffset = (below->szOsFile + 15) & ~15;
        // Static, because SQLite keeps the pointer to a registered VFS.
        static sqlite3_vfs vfs;
        // The copy brings along the version and the path length limit; what has to differ is
        // replaced below.
        vfs = *below;
        // SQLite allocates this many bytes per file, which makes room for the DeferredJournal.
        vfs.szOsFile = deferredJournalOffset + int(sizeof(DeferredJournal));
        vfs.pNext = nullptr;
        vfs.zName = "zt-deferred-journal";
        vfs.pAppData = nullptr;
        // Each function is replaced, even where it only forwards, since a copied one would receive
        // this VFS as its argument instead of the one it belongs to.
        vfs.xOpen = deferredJournalOpen;
        vfs.xDelete = deferredJournalDelete;
        vfs.xAccess = deferredJournalAccess;
        vfs.xFullPathname = deferredJournalFullPathname;
        vfs.xDlOpen = deferredJournalDlOpen;
        vfs.xDlError = deferredJournalDlError;
        vfs.xDlSym = deferredJournalDlSym;
        vfs.xDlClose = deferredJournalDlClose;
        vfs.xRandomness = deferredJournalRandomness;
        vfs.xSleep = deferredJournalSleep;
        vfs.xCurrentTime = deferredJournalCurrentTime;
        vfs.xGetLastError = deferredJournalGetLastError;
        vfs.xCurrentTimeInt64 = deferredJournalCurrentTimeInt64;
        vfs.xSetSystemCall = deferredJournalSetSystemCall;
        vfs.xGetSystemCall = deferredJournalGetSystemCall;
        vfs.xNextSystemCall = deferredJournalNextSystemCall;
        // The 1 makes it the default, so connections that name no VFS get it without being
        // changed.
        sqlite3_vfs_register(&vfs, 1);
    });
}

void deferJournalOf(const QString &databasePath)
{
    // SQLite gives in-memory and temporary databases an empty path; they have no journal to find
    // by name.
    if (databasePath.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(deferredJournalMutex);
    // The first call creates the entry with zero users and makes it one. Two calls for a path need
    // two stops.
    ++deferredJournalEntries()[deferredJournalKey(databasePath)].users;
}

void stopDeferringJournalOf(const QString &databasePath)
{
    std::lock_guard<std::mutex> lock(deferredJournalMutex);
    auto &entries = deferredJournalEntries();
    const auto it = entries.find(deferredJournalKey(databasePath));
    // A stop for an unknown path does nothing.
    if (it == entries.end())
        return;
    // A journal still held keeps working; it is only no longer found by name.
    if (--it->second.users <= 0)
        entries.erase(it);
}

qint64 pendingJournalBytes(const QString &databasePath)
{
    std::lock_guard<std::mutex> lock(deferredJournalMutex);
    const auto &entries = deferredJournalEntries();
    const auto it = entries.find(deferredJournalKey(databasePath));
    // Zero also once the commit has written the journal, as the release clears open.
    if (it == entries.end() || !it->second.open)
        return 0;
    // The release clears open under this mutex before it frees the bytes, so a pointer found here
    // still has them.
    return qint64(it->second.open->bytes->size());
}

QString takeJournalWriteFailure(const QString &databasePath)
{
    std::lock_guard<std::mutex> lock(deferredJournalMutex);
    auto &entries = deferredJournalEntries();
    const auto it = entries.find(deferredJournalKey(databasePath));
    // An unlisted file gives an empty text, the same as no failure. Erasing the entry in a stop
    // loses its reason too, so ask before stopping.
    if (it == entries.end())
        return QString();
    // strerror gives its text in the encoding of the locale.
    const QString reason = QString::fromLocal8Bit(it->second.failure.c_str());
    it->second.failure.clear();
    return reason;
}

} // namespace zt
