#pragma once
// Which processes run a program file of an installed tree, read from the
// processes' executables as the system names them (root sees every process).

#include <QString>

namespace zt {

// The id of a process other than this one whose executable lies below the
// folder (canonical path, also when the file was replaced or removed since it
// was started), or 0 when there is none.
int processRunningFrom(const QString &treeRoot);

} // namespace zt
