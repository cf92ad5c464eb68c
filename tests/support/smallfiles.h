#pragma once
// Small fixture files for tests that lay out folder trees.

#include <QByteArray>
#include <QString>

namespace zt::test {

// Writes the bytes to the path, making the folders above it.
void writeSmallFile(const QString &path, const QByteArray &bytes);
// The bytes of the file, "<missing>" when it cannot be read.
QByteArray readSmallFile(const QString &path);

} // namespace zt::test
