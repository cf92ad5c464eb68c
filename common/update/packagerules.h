#pragma once
// What an update package may hold. The package "update_zt" is a zip archive of
// the program files of an installed tree, named relative to the tree's top:
// everything the build lays down except the installation's own configuration
// (zt.ini), the program folder's zt_data.txt and the data store documents/,
// which an update never touches.

#include <QString>
#include <QStringList>

namespace zt {

// The program folder below the tree's top, and the program in it.
inline QString packageProgramFolder() { return QStringLiteral("zt3"); }
inline QString packageMainProgram() { return QStringLiteral("zt3/zt3"); }

// False for an entry (a file, or a folder with its trailing "/") that names
// zt.ini, zt3/zt_data.txt, documents or anything below documents/.
bool isProgramFileEntry(const QString &name);

// The programs of the tree, which get mode 0755 (everything else 0644):
// launcher, zt, zt3_updater and run_update at the top, zt3/zt3.
bool isProgramExecutable(const QString &relativePath);

// The reason a package with these entry names is refused, or the empty text:
// it lacks zt3/zt3, or an entry lies outside the program files.
QString packageRefusal(const QStringList &entries);

} // namespace zt
