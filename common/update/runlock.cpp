/*
 * Takes, probes and frees flock locks on files named by a key in one run-time folder.
 * acquireUpdateRunLock gives out the open descriptor that carries the lock, and
 * releaseUpdateRunLock closes it, which frees the lock but leaves the file. So a probe judges by
 * the lock, not by the file being there.
 */
#include "common/update/runlock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

const char kRunlockFolderVariable[] = "ZT_RUN_FOLDER_FOR_TEST";

// Opens the run-time folder itself, never a link in its place; makes it first
// when it is missing and this process is root.
int runlockOpenFolder()
{
    const QByteArray folder = QFile::encodeName(updateRunTimeFolder());
    int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0 && errno == ENOENT && ::geteuid() == 0) {
        // The umask cuts mkdir's mode (077 would leave 0700), hence the chmod. When mkdir fails
        // because another process was faster, the second open still finds the folder.
        if (::mkdir(folder.constData(), 0755) == 0)
            ::chmod(folder.constData(), 0755);
        dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    return dir;
}

} // namespace

QString updateRunTimeFolder()
{
    const QByteArray chosen = qgetenv(kRunlockFolderVariable);
    return chosen.isEmpty() ? QStringLiteral("/run/quorvane") : QFile::decodeName(chosen);
}

void setUpdateRunTimeFolderForTest(const QString &folder)
{
    if (folder.isEmpty())
        qunsetenv(kRunlockFolderVariable);
    else
        qputenv(kRunlockFolderVariable, QFile::encodeName(folder));
}

QString updateRunLockPath(const QByteArray &key)
{
    return updateRunTimeFolder() + QLatin1Char('/') + QString::fromLatin1(key) + QStringLiteral(".lock");
}

int acquireUpdateRunLock(const QByteArray &key, int waitMs)
{
    const int dir = runlockOpenFolder();
    if (dir < 0)
        return -1;
    const QByteArray name = key + ".lock";
    // Close-on-exec keeps a program started meanwhile from inheriting the descriptor and holding
    // the lock on.
    const int fd = ::openat(dir, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    ::close(dir);
    if (fd < 0)
        return -1;
    // Readable by everyone, whatever the umask: any user's program asks.
    ::fchmod(fd, 0644);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        // Checked after a try, so a waitMs of 0 still tries once; 50 gives tries at about 0, 20,
        // 40 and 60 ms.
        if (clock.elapsed() >= waitMs)
            break;
        QThread::msleep(20);
    }
    ::close(fd);
    return -1;
}

void releaseUpdateRunLock(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

int probeUpdateRunLock(const QByteArray &key)
{
    const QByteArray path = QFile::encodeName(updateRunLockPath(key));
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES)
            return 1;
        return -1;
    }
    int held = 0;
    // A shared lock, so probes do not see each other as holders.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        held = errno == EWOULDBLOCK ? 1 : 0;
    ::close(fd);
    return held;
}

} // namespace zt
