#pragma once
// Why a write failed, told in one Czech sentence that names the cause and what
// to do about it (a full disk, a disk mounted read-only, a folder or file the
// user may not write, another program holding the file) instead of the
// system's or the library's bare words. Every message about a failed write
// takes its cause from here.

#include <QString>

class QSqlError;

namespace zt {

// The error number that keeps path (a file, or a folder that files are made
// in) from being written now: EROFS when its disk is mounted read-only, EACCES
// (or EPERM) when this process may not write it, ENOSPC when its disk is full;
// 0 when nothing is in the way. A path that does not exist is asked of the
// folder it would be made in. Checked with the process's effective rights.
int writeObstacle(const QString &path);

// The cause of a write into path that failed with systemError (an errno; 0
// when it is not known, and then the state of path is asked), as one
// sentence with what to do. Empty when no cause can be named.
QString writeFailureCause(const QString &path, int systemError = 0);

// text, followed after a space by the cause (when one can be named).
QString withWriteFailureCause(const QString &text, const QString &path, int systemError = 0);

// "Soubor <path> je otevřen v jiném programu." with what to do.
QString heldByAnotherProgramText(const QString &path);

// The text of a failed statement of the document store whose file is at
// databasePath: the cause when SQLite's code tells one (a full disk, a lock
// held by another program, a file or folder that cannot be written), else
// the driver's own text.
QString storeErrorText(const QSqlError &error, const QString &databasePath);

} // namespace zt
