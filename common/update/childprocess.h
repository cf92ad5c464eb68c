#pragma once
// The program file from which the program starts its own child processes (the
// local server, separate document processes). Once the self-update has swapped
// a new program in under the running one, children must still run the build
// of the running process: the former file, which the update kept as
// "zt3.old." + its modification time in milliseconds.

#include <QString>
#include <QtGlobal>

namespace zt {

// The running program file was modified after this process started: a new
// build has been swapped in and runs from the next start.
bool programFileReplacedSinceStart();

// The running program file, unless it was replaced since the start; then the
// newest copy "<name>.old.<n>" beside it whose n is its own modification time,
// earlier than the start and later than 2024-08-10 04:38:05.759 UTC, and that
// is owned by the running file's owner and writable by nobody else.
QString childProcessExecutable();

// The same choice for a given program file and start time.
QString childProcessExecutableFor(const QString &programFile, qint64 startTime);

} // namespace zt
