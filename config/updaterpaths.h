#pragma once
// Where the updater service and the program meet: the service's request
// socket and run lock in the machine-wide run-time folder, and the folder of
// systemd's local units that the program writes the service into.

#include <QString>

namespace zt {

// The machine-wide run-time folder, "/run". Tests name their own folder in
// ZT_TEST_RUNTIME_DIR.
QString machineRuntimeFolder();

// The socket anyone on the machine may ask the updater service through.
QString updaterRequestSocketPath();

// The lock file the updater service holds exclusively while it runs.
QString updaterRunLockPath();

// systemd's folder for units of the local administrator, "/etc/systemd/system".
// Tests name their own folder in ZT_TEST_UNIT_DIR.
QString systemdUnitFolder();

} // namespace zt
