#pragma once
// The run locks of the update helper: an exclusive lock (flock) on a lock file
// named by the update-run key in the machine-wide run-time folder, held for as
// long as an installation runs. Other processes, of any user, ask whether it is
// held by trying a shared lock without waiting.

#include <QByteArray>
#include <QString>

namespace zt {

// The machine-wide run-time folder of the program, "/run/quorvane"; only root
// creates it (mode 0755). Tests name a folder of their own.
QString updateRunTimeFolder();
// Test seam: the folder (an empty text restores the default). It is passed
// through the environment, so that the helpers a test starts use it too.
void setUpdateRunTimeFolderForTest(const QString &folder);

// The lock file of the key in the run-time folder.
QString updateRunLockPath(const QByteArray &key);

// Takes the exclusive lock of the key, waiting up to waitMs while another
// process holds it (a reader's shared lock lasts only moments). The folder is
// made when it is missing and the process runs as root. The open descriptor that
// holds the lock, to be given to releaseUpdateRunLock; -1 when the lock is held
// elsewhere or the file cannot be made.
int acquireUpdateRunLock(const QByteArray &key, int waitMs);
void releaseUpdateRunLock(int fd);

// 1 when the lock of the key is held by a process (also when the file exists but
// may not be opened by this user), 0 when it is free, -1 when there is no lock
// file (no run of that key ever held it).
int probeUpdateRunLock(const QByteArray &key);

} // namespace zt
