#pragma once
// Whether the update helper is installing the package of this program folder.

#include <QString>

namespace zt {

// True when "update_zt" lies in the program folder and the run lock of its
// update-run key is held, or its lock file exists but may not be opened by this
// user. False without "update_zt", whatever locks exist.
bool isInstallerRunning(const QString &programFolder);
// The same for the running program's folder (applicationDirPath).
bool isInstallerRunning();

} // namespace zt
