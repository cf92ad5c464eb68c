#pragma once
// The short failure reports of the update downloads, sent to the web service
// ("sendNotif") under the job login "dbjob". Its key is the installation's own
// and lies beside zt.ini in a file only root can read; a process that cannot
// read it (every ordinary teacher's) sends nothing.

#include <QString>

namespace zt {

// Sends "email", "updateZT" (from the package download) or "ZTExeFileUpdate"
// (from the program file's download) and the message. Fire and forget; with
// wait set (the updater mode, which ends right after) it blocks until the
// exchange is over. The result is not read.
void reportUpdateResult(bool fromInstaller, const QString &message, bool wait = false);

// The job key of the installation: 32 upper-case hexadecimal digits read
// from "dbjob.key" beside zt.ini; empty when the file cannot be read or holds
// anything else.
QString readJobKey();

} // namespace zt
