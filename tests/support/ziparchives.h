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

// An entry written as other zip programs may write it: a name as given (with
// the UTF-8 flag or without), stored or deflated, or a symbolic link made on
// Unix whose bytes are its target.
struct RawZipEntry {
    QByteArray name;
    QByteArray data;
    bool utf8 = false;
    bool symlink = false;
    int method = 8; // Z_DEFLATED; 0 stores
};

// An archive at path of the entries in order, written with minizip directly;
// whether it was written whole.
bool writeRawZipArchive(const QString &path, const QList<RawZipEntry> &entries);

} // namespace zt::test
