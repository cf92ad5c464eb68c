#include "updater/candidate.h"

#include "buildlabel.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

constexpr qint64 candidateBlockSize = 65536;
constexpr int candidateCarrySize = 32;

// Owned by root and writable by no one else.
bool candidateOwnedByRootOnly(const struct stat &st)
{
    return st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool candidateFolderIsSafe(const QString &folder)
{
    struct stat st;
    if (lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && candidateOwnedByRootOnly(st);
}

} // namespace

bool scanForUpdaterMarks(const std::function<qint64(char *, qint64)> &readBlock, qint64 size,
                         const QByteArray &token, const QByteArray &marker, int *found, int *reads)
{
    // One buffer: the carry-over of the block before, then the block itself.
    static char area[candidateCarrySize + candidateBlockSize];
    char *const block = area + candidateCarrySize;
    std::memset(area, 0, candidateCarrySize);
    int flags = 0;
    int readCount = 0;
    qint64 remaining = size;
    bool complete = false;
    const bool usable = token.size() == candidateCarrySize && !marker.isEmpty()
                        && marker.size() <= candidateCarrySize && size >= 0;
    while (usable) {
        const qint64 n = readBlock(block, candidateBlockSize);
        ++readCount;
        if (n == candidateBlockSize) {
            remaining -= n;
            if (remaining < 0)
                break; // the file grew
        } else if (n >= 0 && n == remaining) {
            remaining = 0;
        } else {
            break;
        }
        for (const char *p = block, *end = block + n; !(flags & UpdaterTokenFound) && p < end;) {
            const char *zero = static_cast<const char *>(std::memchr(p, 0, size_t(end - p)));
            if (!zero)
                break;
            if (std::memcmp(zero - candidateCarrySize, token.constData(), candidateCarrySize) == 0)
                flags |= UpdaterTokenFound;
            p = zero + 1;
        }
        if (memmem(area, size_t(candidateCarrySize + n), marker.constData(), size_t(marker.size())))
            flags |= UpdaterMarkerFound;
        if (flags == (UpdaterTokenFound | UpdaterMarkerFound)) {
            complete = true;
            break;
        }
        if (remaining == 0)
            break;
        std::memcpy(area, block + candidateBlockSize - candidateCarrySize, candidateCarrySize);
    }
    if (found)
        *found = flags;
    if (reads)
        *reads = readCount;
    return complete;
}

qint64 fileLastModifiedMs(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    return info.lastModified().toMSecsSinceEpoch();
}

bool checkUpdaterCandidate(const QString &programFolder, CandidateIdentity *identity)
{
    const QString candidate = QDir(programFolder).filePath(QStringLiteral("zt3"));
    const qint64 modified = fileLastModifiedMs(candidate);
    if (modified <= qint64(ZT_UPDATER_EARLIEST_MS))
        return false;

    const int fd = open(QFile::encodeName(candidate).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > qint64(ZT_UPDATER_MIN_SIZE);
    if (ok) {
        const auto readFromFile = [fd](char *buffer, qint64 count) -> qint64 {
            qint64 done = 0;
            while (done < count) {
                const ssize_t n = read(fd, buffer + done, size_t(count - done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    return -1;
                if (n == 0)
                    break;
                done += n;
            }
            return done;
        };
        ok = scanForUpdaterMarks(readFromFile, st.st_size, QByteArrayLiteral(ZT_UPDATER_MODE_TOKEN),
                                 QByteArrayLiteral(ZT_UPDATER_MARKER));
    }
    close(fd);
    if (!ok || !candidateOwnedByRootOnly(st))
        return false;

    // The file's own folder and the top of the tree above it: whoever could
    // rename or replace entries there could swap the file after this check.
    const QString folder = QFileInfo(candidate).absolutePath();
    if (!candidateFolderIsSafe(folder) || !candidateFolderIsSafe(QFileInfo(folder).absolutePath()))
        return false;

    if (identity) {
        identity->modifiedMs = modified;
        identity->device = st.st_dev;
        identity->inode = st.st_ino;
    }
    return true;
}

} // namespace zt
