#pragma once
// The identity of an update package: the last-modification time of the file in
// milliseconds since the epoch and its size in bytes, both above 0. It names
// the helper folder that the hand-over makes in the program folder, and the
// update-run key under which the update helper's status segment and its lock
// are found by every process of the machine.

#include <QByteArray>
#include <QString>

namespace zt {

// "ztrunupdate8166112825" + time + "i" + size, as a key of letters (utf8Key).
QByteArray updateRunSharedMemoryKey(qint64 time, qint64 size);

// "tmp_update_" + time + "_" + size, decimal without padding.
QString helperFolderName(qint64 time, qint64 size);

// Reads a name made by helperFolderName: the prefix in exactly that case, then
// two decimal numbers above 0 joined by one "_". False for anything else; the
// out values are then unchanged.
bool parseHelperFolderName(const QString &name, qint64 &time, qint64 &size);

// The identity of a file as the hand-over and the helper both read it (the
// file itself, not a link to it). False when it is not a regular file.
bool readInstallerIdentity(const QString &path, qint64 &time, qint64 &size);

} // namespace zt
