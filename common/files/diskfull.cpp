#include "common/files/diskfull.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>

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

} // namespace zt
