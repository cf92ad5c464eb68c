#pragma once
// Whether new files can be created in a folder before downloaded media go
// there: a list of folders known to take files, kept for the process, and a
// probe that really creates and removes a file (and the folders it needed).

#include <QString>
#include <QStringList>

namespace zt {

// True when a new file can be created in folder (+ "/" + subFolder). A listed
// folder is answered without touching the disk unless recheck is set. Probe
// names in reservedNames are skipped; timeMs is the caller's clock, mixed
// into the probe names.
bool folderAcceptsFiles(const QString &folder, const QString &subFolder, qint64 timeMs,
                        const QStringList &reservedNames, bool recheck);

// Drops the folder of a path and every listed folder above it (in any letter
// case), after a rename into it failed.
void forgetWritableFolder(const QString &path);

// The list as it stands (tests read it) and a way to empty it.
QStringList writableFoldersForTest();
void clearWritableFoldersForTest();

} // namespace zt
