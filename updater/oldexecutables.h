#pragma once

#include <QString>

namespace zt {

// Deletes the program files an update left behind in the folder: "zt3.old."
// followed by a decimal number above 0 (regular files, no links). Other names,
// also the prefix in another letter case, stay; a failed deletion is passed over.
void removeOldExecutables(const QString &folder);

} // namespace zt
