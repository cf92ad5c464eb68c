#pragma once
// Zip archives of the tests' own, written with the program's archive writer.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace zt::test {

// An archive at path of the entries (name, content) in order, each deflated;
// whether it was written whole.
bool writeZipArchive(const QString &path, const QList<QPair<QString, QByteArray>> &entries);

} // namespace zt::test
