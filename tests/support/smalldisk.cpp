/*
 * Moves the test process into a private mount namespace, mounts over folders there and fills a
 * disk. Both mount functions record the path in the caller's SmallDisk, which tracks one mount, so
 * a second mount needs a second object.
 */
#include "support/smalldisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace zt::test {

SmallDisk::~SmallDisk()
{
    release();
}

void SmallDisk::release()
{
    // MNT_DETACH works even while files there are open; the cleared path makes a repeated release
    // do nothing.
    if (!path.isEmpty())
        ::umount2(path.constData(), MNT_DETACH);
    path.clear();
}

QString mountSmallDisk(const QString &folder, const char *size, SmallDisk &disk)
{
    // Without the recursive MS_PRIVATE, mounts made here could propagate back to the parent
    // namespace.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("no mount namespace of its own: %1").arg(strerror(errno));
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, size) != 0)
        return QStringLiteral("no tmpfs: %1").arg(strerror(errno));
    disk.path = QFile::encodeName(folder);
    return QString();
}

QString mountReadOnlyOver(const QString &folder, SmallDisk &disk)
{
    const QByteArray at = QFile::encodeName(folder);
    if (::mount(at.constData(), at.constData(), nullptr, MS_BIND, nullptr) != 0)
        return QStringLiteral("no bind mount: %1").arg(strerror(errno));
    // Recorded before the remount, so the bind mount is still undone if making it read-only fails.
    disk.path = at;
    if (::mount(nullptr, at.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return QStringLiteral("no read-only remount: %1").arg(strerror(errno));
    return QString();
}

void fillDisk(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(64 * 1024, 'f');
    // A failed or short write halves the chunk, from 65536 bytes down to 1, so the last free bytes
    // go too; 0 ends the loop.
    for (qint64 chunk = block.size(); chunk > 0;)
        if (f.write(block.constData(), chunk) != chunk || !f.flush())
            chunk /= 2;
}

} // namespace zt::test
