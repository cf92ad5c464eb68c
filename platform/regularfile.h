#pragma once
// Whether a path names a regular file. A FIFO, a device, a socket or a folder
// is not: opening one may block or never end, so readers that hand files to
// libraries ask first. A file the user hands the program is not asked about
// by name but opened once (OpenedUserFile).

#include <QString>
#include <QtGlobal>

namespace zt {

// Follows symbolic links: a link is judged by what it points to.
bool isRegularFile(const QString &path);

} // namespace zt
