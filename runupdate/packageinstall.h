#pragma once
// The steps by which the update helper installs a package into a tree. Each
// gives the empty text when it succeeded, else the reason it did not (for the
// debug log); a step that failed leaves the installed tree unchanged.

#include <QByteArray>
#include <QString>

namespace zt {

// Copies the package into copy (a new file) and checks the copy's size and MD5,
// so that what is unpacked is what was checked.
QString copyPackageChecked(const QString &package, qint64 size, const QByteArray &md5, const QString &copy);

// Unpacks the checked copy into the empty folder target under the zip rules and
// caps, refusing a package that breaks the package rules before anything is
// written. Then every file and folder below target is made root's, with mode
// 0755 for folders and the tree's programs and 0644 for everything else.
QString unpackPackage(const QString &copy, const QString &target);

// Puts the unpacked program folder in place of the installed one: zt_data.txt
// of the installed program folder is carried over, then the two folders are
// exchanged in one step, so that at every moment one complete program folder is
// in place. The previous one is left in unpacked. Where the file system refuses
// the exchange, nothing is changed.
QString exchangeProgramFolder(const QString &treeRoot, const QString &unpacked);

// Then every other entry of the package at the top (launcher, zt, ...) replaces
// the installed one by one rename (a folder by an exchange, the previous one
// left in unpacked).
QString replaceTopLevelEntries(const QString &treeRoot, const QString &unpacked);

} // namespace zt
