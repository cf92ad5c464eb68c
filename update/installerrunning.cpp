#include "update/installerrunning.h"

#include "common/update/installeridentity.h"
#include "common/update/runlock.h"

#include <QCoreApplication>

namespace zt {

bool isInstallerRunning(const QString &programFolder)
{
    qint64 time = 0;
    qint64 size = 0;
    if (!readInstallerIdentity(programFolder + QStringLiteral("/update_zt"), time, size))
        return false;
    return probeUpdateRunLock(updateRunSharedMemoryKey(time, size)) == 1;
}

bool isInstallerRunning()
{
    return isInstallerRunning(QCoreApplication::applicationDirPath());
}

} // namespace zt
