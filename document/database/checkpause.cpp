/*
 * Makes database reads give way while the document is being edited. A SQLite file layer wraps the
 * real one and forwards its calls, but a read first lets the thread's current CheckPause wait, and
 * mapped reads are not offered. Edits leave a time stamp in a shared atomic, which the waiting
 * read compares with its limits. For a read to wait, the database must be opened through this
 * layer by name and a CheckPause set on the reading thread; other threads read without delay.
 */
#include "document/database/checkpause.h"

#include <QMutexLocker>
#include <chrono>
#include <cstring>
#include <sqlite3.h>

namespace zt {

namespace {

std::atomic<qint64> checkpauseLastEdit{0};
// Guards checkpauseLimits, which is read and replaced as a whole.
QMutex checkpauseLimitsMutex;
CheckPause::Limits checkpauseLimits;
thread_local CheckPause *checkpauseCurrent = nullptr;

qint64 checkpauseNowMs()
{
    using namespace std::chrono;
    // Never 0, which stands for "no edit yet".
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

// The file layer: SQLite's own, with reads that first wait while the teacher
// edits. The real file follows the wrapper in the same allocation.
struct CheckpauseFile {
    // Must stay the first member: SQLite hands over a pointer to it, which is cast back to the
    // wrapper.
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_vfs *checkpauseRealVfs = nullptr;

sqlite3_file *checkpauseReal(sqlite3_file *f)
{
    return reinterpret_cast<CheckpauseFile *>(f)->real;
}

// Frees nothing: the wrapper and the real file lie in one block that belongs to SQLite.
int checkpauseClose(sqlite3_file *f)
{
    return checkpauseReal(f)->pMethods->xClose(checkpauseReal(f));
}

int checkpauseRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    // The wait comes before the real read, while SQLite keeps whatever file lock it already holds.
    if (CheckPause *pause = checkpauseCurrent)
        pause->waitWhileEditing();
    return checkpauseReal(f)->pMethods->xRead(checkpauseReal(f), buffer, amount, offset);
}

int checkpauseWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    return checkpauseReal(f)->pMethods->xWrite(checkpauseReal(f), buffer, amount, offset);
}

int checkpauseTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return checkpauseReal(f)->pMethods->xTruncate(checkpauseReal(f), size);
}

int checkpauseSync(sqlite3_file *f, int flags)
{
    return checkpauseReal(f)->pMethods->xSync(checkpauseReal(f), flags);
}

int checkpauseFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return checkpauseReal(f)->pMethods->xFileSize(checkpauseReal(f), size);
}

int checkpauseLock(sqlite3_file *f, int level)
{
    return checkpauseReal(f)->pMethods->xLock(checkpauseReal(f), level);
}

int checkpauseUnlock(sqlite3_file *f, int level)
{
    return checkpauseReal(f)->pMethods->xUnlock(checkpauseReal(f), level);
}

int checkpauseCheckReservedLock(sqlite3_file *f, int *out)
{
    return checkpauseReal(f)->pMethods->xCheckReservedLock(checkpauseReal(f), out);
}

int checkpauseFileControl(sqlite3_file *f, int op, void *arg)
{
    return checkpauseReal(f)->pMethods->xFileControl(checkpauseReal(f), op, arg);
}

int checkpauseSectorSize(sqlite3_file *f)
{
    return checkpauseReal(f)->pMethods->xSectorSize(checkpauseReal(f));
}

int checkpauseDeviceCharacteristics(sqlite3_file *f)
{
    return checkpauseReal(f)->pMethods->xDeviceCharacteristics(checkpauseReal(f));
}

int checkpauseShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return checkpauseReal(f)->pMethods->xShmMap(checkpauseReal(f), region, size, extend, out);
}

int checkpauseShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return checkpauseReal(f)->pMethods->xShmLock(checkpauseReal(f), offset, n, flags);
}

void checkpauseShmBarrier(sqlite3_file *f)
{
    checkpauseReal(f)->pMethods->xShmBarrier(checkpauseReal(f));
}

int checkpauseShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return checkpauseReal(f)->pMethods->xShmUnmap(checkpauseReal(f), deleteFlag);
}

// Mapped reads would pass by the waiting reads: the layer offers none, and
// SQLite reads through xRead instead.
int checkpauseFetch(sqlite3_file *, sqlite3_int64, int, void **out)
{
    *out = nullptr;
    // A null pointer with SQLITE_OK means "no mapping here", not an error.
    return SQLITE_OK;
}

// The fetch above hands nothing out, so there is nothing to give back.
int checkpauseUnfetch(sqlite3_file *, sqlite3_int64, void *)
{
    return SQLITE_OK;
}

const sqlite3_io_methods checkpauseMethods = {
    3,
    checkpauseClose,
    checkpauseRead,
    checkpauseWrite,
    checkpauseTruncate,
    checkpauseSync,
    checkpauseFileSize,
    checkpauseLock,
    checkpauseUnlock,
    checkpauseCheckReservedLock,
    checkpauseFileControl,
    checkpauseSectorSize,
    checkpauseDeviceCharacteristics,
    checkpauseShmMap,
    checkpauseShmLock,
    checkpauseShmBarrier,
    checkpauseShmUnmap,
    checkpauseFetch,
    checkpauseUnfetch,
};

// The same methods for a real file of an older method set (no shared memory
// or mapping): SQLite then never calls the newer ones.
sqlite3_io_methods checkpauseMethodsV1 = checkpauseMethods;
// Both copies still carry version 3 here; checkpauseRegister lowers the numbers before the layer
// can be used.
sqlite3_io_methods checkpauseMethodsV2 = checkpauseMethods;

int checkpauseOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *file = reinterpret_cast<CheckpauseFile *>(f);
    // Stays null until the real open succeeds, since SQLite calls xClose only on a file whose
    // methods are set.
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    const int rc = checkpauseRealVfs->xOpen(checkpauseRealVfs, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK || !file->real->pMethods)
        return rc;
    const int version = file->real->pMethods->iVersion;
    // Chosen for each file opened, as the real layer may give its files different method sets.
    file->base.pMethods = version >= 3 ? &checkpauseMethods : version == 2 ? &checkpauseMethodsV2 : &checkpauseMethodsV1;
    return SQLITE_OK;
}

sqlite3_vfs *checkpauseRegister()
{
    checkpauseMethodsV1.iVersion = 1;
    checkpauseMethodsV2.iVersion = 2;
    checkpauseRealVfs = sqlite3_vfs_find(nullptr);
    if (!checkpauseRealVfs)
        return nullptr;
    static sqlite3_vfs vfs;
    std::memcpy(&vfs, checkpauseRealVfs, sizeof(vfs));
    // SQLite allocates this many bytes per file, so the real file has room behind the wrapper: a
    // wrapper of 16 and a real file of 100 make 116.
    vfs.szOsFile = int(sizeof(CheckpauseFile)) + checkpauseRealVfs->szOsFile;
    vfs.zName = "zt-check";
    vfs.pNext = nullptr;
    vfs.xOpen = checkpauseOpen;
    // Every other call (paths, randomness, time, ...) is SQLite's own and gets
    // SQLite's own file layer as its argument.
    vfs.pAppData = checkpauseRealVfs->pAppData;
    // The 0 leaves the default layer in place; only connections that ask for this one by name get
    // it.
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK)
        return nullptr;
    return &vfs;
}

} // namespace

void noteDocumentEdit()
{
    // Relaxed order is enough: the stamp stands alone and no other data is published with it.
    checkpauseLastEdit.store(checkpauseNowMs(), std::memory_order_relaxed);
}

CheckPause::Limits CheckPause::defaultLimits()
{
    QMutexLocker lock(&checkpauseLimitsMutex);
    return checkpauseLimits;
}

void CheckPause::setDefaultLimits(const Limits &limits)
{
    QMutexLocker lock(&checkpauseLimitsMutex);
    checkpauseLimits = limits;
}

// Returns when editing has been quiet long enough, the pause has lasted its maximum, or stop() was
// called. With quietMs 500, maxPauseMs 3000 and runMs 1000, a read 200 ms after the last edit
// waits some 300 ms. If edits keep coming, it goes on after 3000 ms, and reads in the next 1000 ms
// do not wait at all.
void CheckPause::waitWhileEditing()
{
    qint64 now = checkpauseNowMs();
    if (now < m_runUntil)
        return;
    const qint64 start = now;
    QMutexLocker lock(&m_mutex);
    for (;;) {
        if (m_stopped)
            break;
        const qint64 last = checkpauseLastEdit.load(std::memory_order_relaxed);
        const qint64 idle = now - last;
        if (last == 0 || idle >= limits.quietMs)
            break;
        if (now - start >= limits.maxPauseMs) {
            m_runUntil = now + limits.runMs;
            break;
        }
        // Counts one wait per pause, however often the loop goes round.
        if (!m_waiting) {
            m_waiting = true;
            ++m_waits;
        }
        // Sleeps until the nearer of the two ends: 300 ms short of quiet but 100 ms short of the
        // maximum gives 100. A new edit does not wake it; the loop reads the stamp again
        // afterwards.
        m_wake.wait(&m_mutex, ulong(qMax<qint64>(1, qMin(limits.quietMs - idle, limits.maxPauseMs - (now - start)))));
        now = checkpauseNowMs();
    }
    m_waiting = false;
}

void CheckPause::stop()
{
    m_stopped = true;
    // Taking the mutex between the flag and the wake closes a gap: the waiter either sees the flag
    // or is already asleep and gets woken.
    QMutexLocker lock(&m_mutex);
    m_wake.wakeAll();
}

// Only the pointer is kept, so it must be set back to null on the same thread before the object
// goes away.
void CheckPause::setForCurrentThread(CheckPause *pause)
{
    checkpauseCurrent = pause;
}

const char *CheckPause::checkVfsName()
{
    // Registered once, on the first call; a failure is remembered too, and every later call then
    // gives null.
    static sqlite3_vfs *const vfs = checkpauseRegister();
    return vfs ? vfs->zName : nullptr;
}

} // namespace zt
