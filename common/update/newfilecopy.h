#pragma once
// The copy of a program file or a package by the update: only a regular file is
// read (never a link in its place, a pipe or a device), and the copy is a new
// file that did not exist before, so no link placed at the target is followed.

#include <QString>

#include <sys/types.h>

namespace zt {

// Copies source to the new file target and gives it mode (whatever the umask).
// False when source is not a regular file, target exists, or a read or a write
// fails; a failed copy may leave a partial target.
bool copyToNewFile(const QString &source, const QString &target, mode_t mode);

} // namespace zt
