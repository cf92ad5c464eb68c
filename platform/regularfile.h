#pragma once
// Whether a path names a regular file, following symbolic links. A FIFO, a
// device, a socket or a folder (or a link to one) is not: opening one may
// block or never end, so readers that hand files to libraries ask first.

#include <QString>

namespace zt {

bool isRegularFile(const QString &path);

} // namespace zt
