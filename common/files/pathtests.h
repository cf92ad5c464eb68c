#pragma once
// Small path tests shared by the copy, import, export and mirror code. Paths that
// documents made on Windows store use "\" as a separator, and their drive-letter
// ("C:...") and UNC ("\\server\...") forms are absolute here too.

#include <QDir>
#include <QString>

namespace zt {

// True for a drive-letter or UNC path, in either kind of separator.
bool isWindowsAbsolutePath(const QString &path);

// True when the path lies inside the folder (the folder itself included).
bool isInsideDir(const QString &path, const QDir &folder);

// Backslashes to slashes, then QDir::cleanPath; an empty path stays empty.
QString normalizeSlashPath(QString path);

// True when the path is relative and climbs at most maxUp folder levels;
// a negative maxUp accepts every relative path.
bool isRelativeWithinDepth(const QString &path, int maxUp);

// The page number coded in a page-image name ("..._page_12_without_text-0003.png"),
// -1 when the name is no page-image name.
int pageNumberFromImageName(const QString &name);

} // namespace zt
