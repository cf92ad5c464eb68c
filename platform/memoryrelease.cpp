#include "platform/memoryrelease.h"

#include <QFile>

#include <malloc.h>
#include <unistd.h>

namespace zt {

void limitMemoryArenas()
{
    mallopt(M_ARENA_MAX, 2);
}

void releaseFreeMemory()
{
    malloc_trim(0);
}

qint64 residentMemoryBytes()
{
    // The second figure of statm: resident pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 pages = statm.readAll().split(' ').value(1).trimmed().toLongLong(&ok);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return ok && pageSize > 0 ? pages * pageSize : -1;
}

} // namespace zt
