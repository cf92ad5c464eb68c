#pragma once
// Small steps the main window runs while it is built: the configuration file
// from the built-in default, the Flash Player trust file, and the test for a
// program folder given as a network share path.

#include <QString>

namespace zt {

// Creates "../zt.ini" from the built-in default when it is missing or empty
// (lines end in CR LF) and loads the preferences again. A file that cannot be
// written is not reported: the built-in default is read while it is missing.
void ensureConfigFile();

// Adds the folder to the Flash Player trust file under APPDATA (one absolute
// folder per line, native separators); nothing when APPDATA is not set, when
// the file cannot be read or written, or when the entry is there already.
void trustFolderForFlashPlayer(const QString &folder);

// A path of the share form: two leading slashes or backslashes.
bool isShareFolderPath(const QString &path);

} // namespace zt
