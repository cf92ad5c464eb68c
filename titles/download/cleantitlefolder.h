#pragma once
// Emptying a title folder after a fresh install, so that what an older edition
// left behind does not mix with the new one.

#include <QString>

namespace zt {

// Removes every file and subfolder of the folder except keepFirst, keepSecond
// (file names or paths in the folder) and the other title databases (".zt")
// with their stored lists. Refuses (false) a folder that is not a direct child
// of the data or the home documents folder, or that is itself a link; links
// inside are removed as links, never followed.
bool cleanTitleFolder(const QString &folder, const QString &keepFirst, const QString &keepSecond);

} // namespace zt
