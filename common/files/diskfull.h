#pragma once
// A write that failed because its disk is full is told to the user as such,
// with the folder whose disk it is, instead of the system's or the library's
// bare error.

#include <QString>

class QFileDevice;
class QSqlError;

namespace zt {

// Whether the system's error number says that the disk (or the user's quota
// on it) has no room left: ENOSPC, EDQUOT.
bool isDiskFullError(int systemError);

// Whether SQLite gave up a statement because the disk is full (SQLITE_FULL).
bool isDiskFullError(const QSqlError &error);

// "Disk se složkou "<folder>" je plný." and what to do about it.
QString diskFullText(const QString &folder);

// Whether the disk of folder (or of its nearest existing parent) has less room
// left than needed bytes, and less than a few blocks.
bool folderDiskIsFull(const QString &folder, qint64 needed = 0);

// text, followed by the full-disk sentence when the disk of folder has less
// room left than needed bytes (a write there that failed failed for that).
QString withDiskFullReason(const QString &text, const QString &folder, qint64 needed = 0);

} // namespace zt
