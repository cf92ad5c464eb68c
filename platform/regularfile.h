#pragma once
// Whether a path names a regular file. A FIFO, a device, a socket or a folder
// is not: opening one may block or never end, so readers that hand files to
// libraries ask first.

#include <QString>
#include <QtGlobal>

namespace zt {

// Follows symbolic links: a link is judged by what it points to.
bool isRegularFile(const QString &path);

// Does not follow a link at the path itself: a link is no regular file, even
// one to a regular file, so a file copied after this answer is the one named
// and never the target of a link put in its place. Asks without opening the
// file. The file's size goes to *size when it is a regular file.
bool isRegularFileNotLink(const QString &path, qint64 *size = nullptr);

} // namespace zt
