#pragma once
// What the updater service checks of the zt3 of its own folder before it
// starts it as root.

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace zt {

// Found flags of the scan: the updater token followed by a zero byte, and the
// marker text.
enum UpdaterMarkFlag { UpdaterTokenFound = 1, UpdaterMarkerFound = 2 };

// Reads a file of `size` bytes through readBlock (into the buffer, at most the
// given count; the bytes read, -1 on an error) in blocks of 65,536 bytes, each
// searched together with the last 32 bytes of the block before it. Stops after
// the block in which both the token (directly followed by a zero byte) and the
// marker have been seen. True when both were found; a read that gives neither
// a full block nor exactly the rest of the file ends the scan with false, and so
// does a file longer than its size. The found flags and the number of reads go
// to the out values.
bool scanForUpdaterMarks(const std::function<qint64(char *, qint64)> &readBlock, qint64 size,
                         const QByteArray &token, const QByteArray &marker, int *found = nullptr,
                         int *reads = nullptr);

// What the supervision compares later: the file's modification time as the
// checks read it, and which file it was.
struct CandidateIdentity {
    qint64 modifiedMs = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// The last modification time of the file in ms since 1970, 0 when it is missing.
qint64 fileLastModifiedMs(const QString &path);

// The checks of the zt3 in the program folder, in this order: modified after the
// earliest accepted time, a regular file larger than the minimum size, the
// updater token and the marker in it; then, as nothing but a root-owned file
// that nobody else may change is run as root, the file, the program folder and
// the folder above it (the top of the tree) owned by root and writable neither
// by their group nor by others. True when all passed, with the file's identity.
bool checkUpdaterCandidate(const QString &programFolder, CandidateIdentity *identity = nullptr);

} // namespace zt
