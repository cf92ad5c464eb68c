#pragma once
// The program's control of its updater service (zt3_updater under systemd):
// an elevated copy writes the service's units, any copy may ask the service
// for one update run through its request socket and tell whether it runs, and
// a copy without the rights can restart itself elevated to create the service.

class QProcess;
class QString;

namespace zt {

// Writes the three units of this tree's service (zt3_updater in the program
// folder) into systemd's folder for local units, replacing the units of any
// other tree; where systemd runs, reloads it and enables the socket and the
// timer. Does nothing unless the process is elevated, and nothing but one line
// of the debug log unless only root can change the tree: zt3_updater, zt3 and
// every folder above them root-owned and not writable by group or others (a
// sticky folder such as /tmp may be). Failures go to the debug log only.
void createUpdaterService();

// 1 when the installed service unit runs the zt3_updater of this program
// folder, 0 when it runs one of another folder, -1 when there is no unit or it
// names no program. Callers act on 0 only.
int isUpdaterServiceConfigured();

// Asks the service for a run with "fromZT -zt3par ignorePref". True when it
// answered that it started zt3 or already runs; false for a unit of another
// tree (nothing is sent), without a request socket, or for any other answer.
bool startUpdaterService();

// True while the service holds its run lock, unless its unit is another tree's.
bool isUpdaterServiceRunning();

// The elevation front-end (zt.ini "elevationProgram", "pkexec" when it is not
// set) as an executable file; empty when there is none.
QString elevationFrontEnd();

// Starts the running zt3 again through the elevation front-end (zt.ini
// "elevationProgram", "pkexec" when it is not set), with the updater token,
// "ignorePref" and "createService" as its arguments, so that the elevated copy
// creates the service. The started process, which the caller owns; null when
// the running file is not named exactly "zt3", the front-end is missing or the
// start failed.
QProcess *relaunchElevatedToCreateService();
// The same for the given program file in place of the running one (tests).
QProcess *relaunchElevatedToCreateService(const QString &programFile);

// Test seam: whether systemd counts as running (1, 0; -1 asks the system).
void setSystemdRunningOverrideForTest(int running);

} // namespace zt
