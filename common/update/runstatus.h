#pragma once
// The update helper's status: a shared segment of one byte under the update-run
// key. The helper creates it and writes 'A' once it has started, then 'B' once
// it holds its installation lock and no longer needs the program to wait; the
// program only attaches for single reads while it watches the helper's start.
// The segment goes when the helper, its last user, detaches at its end.

#include <QSharedMemory>

#include <memory>

namespace zt {

// A segment object (not yet attached) whose key is the update-run key of the
// identity.
std::unique_ptr<QSharedMemory> openUpdateRunMemory(qint64 time, qint64 size);

// Attaches for reading and writing and gives the status byte, then detaches;
// 0 when the segment cannot be attached (no helper has made it).
char readUpdateRunStatus(QSharedMemory &segment);

// The helper's side. Creates the one-byte segment and writes 'A' into it: 1;
// 0 when a segment of that key exists already; -1 on any other error.
int createUpdateRunStatus(QSharedMemory &segment);
// Writes 'B' into the segment the helper holds.
void markUpdateRunTakenOver(QSharedMemory &segment);

} // namespace zt
