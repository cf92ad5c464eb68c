#pragma once
// Folder creation, file and tree copies, tree removal, the write test and folder
// listings. When the process runs elevated, every file and folder these helpers
// create gets full access for the users group (below the data store only).

#include "platform/openeduserfile.h"

#include <QDir>
#include <QString>
#include <QStringList>

class QFile;

namespace zt {

// Access rights.
bool grantUsersAccess(const QString &path);
void grantUsersAccessIfElevated(const QString &path);
// The users group may read the file (or search the folder) but not change it.
void grantUsersReadAccessIfElevated(const QString &path);
// QFile::copy (never overwrites, never writes through a link at the target) of a
// regular file only, opened once without following a link and read through that
// descriptor (OpenedUserFile), or of one of the program's resources; the copy
// gets the grant when elevated.
bool copyFileGrantingAccess(const QString &source, const QString &target);
bool copyFileGrantingAccess(const OpenedUserFile &source, const QString &target);
bool copyFileObjectGrantingAccess(QFile &file, const QString &target);
// One folder; the parent must exist.
bool makeDirGrantingAccess(const QString &path);
// The folder and every missing folder above it; when elevated each folder it
// creates gets the grant, top-down, and folders that existed stay as they were.
bool makePathGrantingAccess(const QString &path);
// makePathGrantingAccess, with a message box when it fails.
bool makePathOrWarn(const QString &path);
// Creates the subfolder below the current document's media base (its home copy
// in home-folder mode), with a message box when it fails or no document is open.
bool makeMediaSubfolderOrWarn(const QString &subfolder);
// Lets the owner read and write the file (and search the folder), as clearing
// a read-only attribute does; what the group and others may, and the set-group
// bit of a shared folder, stay as they were. False when the mode cannot be read
// or changed.
bool addOwnerAccess(const QString &path);
// True when the file can be opened for reading and writing; a file created for
// the test is removed again.
bool canWriteFile(const QString &path);

// Copies the tree. 0 on success; otherwise an error code with its message:
// 1 the source does not exist, 2 it is no folder, 4 the target cannot be made,
// 8 a folder below failed, 16 a file could not be copied (a link, a FIFO or a
// device among the files is none to copy: each file is opened once without
// following a link, as copyFileGrantingAccess does). Files that already exist in
// the target are kept.
int copyDirRecursive(const QString &source, const QString &target, QString *error);
// Copies the tree, replacing existing files. False when anything was not copied.
bool copyDirOverwriting(const QString &source, const QString &target);
bool removeFile(const QString &path);
// Removes the tree; symbolic links go, what they point to stays.
void removeDirRecursive(const QString &path);

// Appends prefix + the relative path of every entry matching filters, a folder's
// own entries before those of its subfolders.
void collectFilesRecursive(QStringList &out, const QString &folder, const QString &prefix,
                           QDir::Filters filters);
// Absolute paths of every file and every folder of the tree; each folder comes
// after all folders below it, the order in which they can be removed.
void collectFilesAndDirs(const QString &folder, QStringList &folders, QStringList &files);
void collectFilesAndDirsIfExists(const QString &folder, QStringList &folders, QStringList &files);
// The "*.zt" documents of the folder, without the temporary copies kept while a
// document is upgraded.
QStringList listDocumentFiles(const QDir &folder, QDir::Filters filters);

} // namespace zt
