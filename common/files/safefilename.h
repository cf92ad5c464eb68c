#pragma once
// The program's own file names for files it copies into document folders and
// exports: blanks and control characters become "_", accented Latin letters
// plain ASCII letters, and a taken name gets a number.

#include <QString>

namespace zt {

// The name with every UTF-16 unit replaced by one character: blanks and control
// characters by "_", printable ASCII kept, accented Latin letters transliterated,
// anything else by the ASCII letter it decomposes to or "_". The backslash, a
// separator in paths stored by documents, becomes "_" too. For file names only:
// "/" passes unchanged.
QString safeFileName(const QString &name);

// A path in the same folder whose file name has passed safeFileName and that
// names nothing existing (numbered with uniqueFilePath when taken). Creates nothing.
QString withSafeFileName(const QString &path);

} // namespace zt
