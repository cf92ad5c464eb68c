#pragma once
// The update helper run_update: installs a checked update package into the tree
// it belongs to, as root, so that a kill at any moment leaves one complete
// program folder in place. Its two forms (common/update/helpercall.h):
// - the hand-over, started by the program from the helper folder of the
//   package inside the program folder (helperFolderName of the time and size it
//   was given): it installs "update_zt" of that program folder, and only when
//   that file's modification time and size are the ones it was given;
// - the installer form, started through the elevation front-end with the
//   package, its size, its MD5 and the program folder.
// The run: the status segment ('A'), the run lock of the package's identity and
// the lock of the tree, then 'B'; the previous run's folder is removed; the
// package is copied into a fresh folder of the helper's own beside the program
// folder and the copy checked, then unpacked there under the package rules;
// the helper waits, holding its locks, while any process runs a program file of
// the tree; then the program files are swapped in (packageinstall.h). The
// previous program folder stays in the run's folder until the next run.
// Outcome: the debug log, and the exit status (0 installed, 1 not).

namespace zt {

int runUpdateHelper(int argc, char **argv);

} // namespace zt
