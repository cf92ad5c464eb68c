#pragma once
// Creating a shared segment under a key that is meant to be new.
//
// Qt names a segment through a key file in the temporary folder. A process
// that is killed before it lets go of its segment leaves the segment behind;
// once its key file has gone (a cleaned temporary folder), a new key file
// may get the same inode and so the same system key, and the creation fails
// as if the segment were someone's. Such a leftover has nobody attached:
// attaching to it and letting go once removes it, and the creation is tried
// again. A segment that some process still holds is left alone.

#include <QSharedMemory>

namespace zt {

bool createFreshSegment(QSharedMemory &memory, int size);

} // namespace zt
