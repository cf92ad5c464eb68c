#include "common/files/diskfull.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>

#include <cerrno>

namespace zt {

bool isDiskFullError(int systemError)
{
    return systemError == ENOSPC || systemError == EDQUOT;
}

bool isDiskFullError(const QSqlError &error)
{
    // SQLITE_FULL, also as the primary code of an extended one.
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    return isNumber && (code & 0xff) == 13;
}

QString diskFullText(const QString &folder)
{
    return QCoreApplication::translate("DiskFull", "Disk se složkou \"%1\" je plný. Uvolněte na něm místo, "
                                                   "nebo zvolte jinou složku, a zkuste to znovu.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)));
}

bool folderDiskIsFull(const QString &folder, qint64 needed)
{
    QString existing = folder;
    // The folder may be one the failed write was to make.
    while (!existing.isEmpty() && !QDir(existing).exists()) {
        const QString up = QFileInfo(existing).absolutePath();
        if (up == existing)
            break;
        existing = up;
    }
    QStorageInfo storage(existing);
    storage.refresh();
    // Less than a few blocks is no room for any file.
    return storage.isValid() && storage.bytesAvailable() >= 0
        && storage.bytesAvailable() < qMax<qint64>(needed, 64 * 1024);
}

QString withDiskFullReason(const QString &text, const QString &folder, qint64 needed)
{
    return folderDiskIsFull(folder, needed) ? text + QLatin1Char('\n') + diskFullText(folder) : text;
}

} // namespace zt
