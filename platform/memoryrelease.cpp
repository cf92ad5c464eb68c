#include "platform/memoryrelease.h"

#include <malloc.h>

namespace zt {

void limitMemoryArenas()
{
    mallopt(M_ARENA_MAX, 2);
}

void releaseFreeMemory()
{
    malloc_trim(0);
}

} // namespace zt
