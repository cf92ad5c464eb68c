#include "config/updaterpaths.h"

namespace zt {

namespace {

QString updaterPathsFolder(const char *testVariable, const QString &fallback)
{
    const QString forTest = qEnvironmentVariable(testVariable);
    return forTest.isEmpty() ? fallback : forTest;
}

} // namespace

QString machineRuntimeFolder()
{
    return updaterPathsFolder("ZT_TEST_RUNTIME_DIR", QStringLiteral("/run"));
}

QString updaterRequestSocketPath()
{
    return machineRuntimeFolder() + QStringLiteral("/zt3-updater.sock");
}

QString updaterRunLockPath()
{
    return machineRuntimeFolder() + QStringLiteral("/zt3-updater.lock");
}

QString systemdUnitFolder()
{
    return updaterPathsFolder("ZT_TEST_UNIT_DIR", QStringLiteral("/etc/systemd/system"));
}

} // namespace zt
