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

} // namespace zt::test
