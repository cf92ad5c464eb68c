#pragma once
// Small file helpers of the tests that copy media between folders: a file
// written with its folders, a file read back, and the files below a folder.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zt::test {

// Writes the bytes, making the folders above; false when that failed.
bool writeTreeFile(const QString &path, const QByteArray &bytes);
// The file's bytes, or "<missing>" when it cannot be read.
QByteArray readTreeFile(const QString &path);
// Every file below the folder (hidden ones too), relative to it and sorted.
QStringList filesBelow(const QString &folder);
// Every entry below the folder, links not followed, one line each, sorted:
// its relative path with what it is: a folder, a link with its target, or a
// file with its size, modification time and the checksum of its bytes. Two
// snapshots differ when anything below was created, removed, changed or
// truncated.
QStringList treeSnapshot(const QString &folder);

} // namespace zt::test
