#pragma once
// A small disk for the tests of a full disk: a tmpfs mounted at a folder in a
// mount namespace of the test process's own, so that it goes with the test
// however the test ends, and a file that takes all the room left on it.

#include <QByteArray>
#include <QString>

namespace zt::test {

// Unmounts the small file system when it goes.
struct SmallDisk {
    QByteArray path;
    SmallDisk() = default;
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    ~SmallDisk();
    // Unmounts it now.
    void release();
};

// Mounts a tmpfs of the size ("size=32m") at folder; empty when it could,
// else the reason.
QString mountSmallDisk(const QString &folder, const char *size, SmallDisk &disk);

// Mounts the folder over itself read-only, in the mount namespace the test
// has (mountSmallDisk gave it one of its own, which the programs it starts
// afterwards share): what lies there reads as before, and nothing is written
// through its path any more (EROFS), as on a disk mounted read-only; files
// opened before keep their own way in. Empty when it could, else the reason.
QString mountReadOnlyOver(const QString &folder, SmallDisk &disk);

// Writes on at the end of the file at path until the disk has no room left.
void fillDisk(const QString &path);

} // namespace zt::test
