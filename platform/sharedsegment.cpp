#include "platform/sharedsegment.h"

namespace zt {

bool createFreshSegment(QSharedMemory &memory, int size)
{
    if (memory.create(size, QSharedMemory::ReadWrite))
        return true;
    if (memory.error() != QSharedMemory::AlreadyExists)
        return false;
    {
        // Letting go of a segment nobody else holds removes it.
        QSharedMemory leftover;
        leftover.setNativeKey(memory.nativeKey());
        if (leftover.attach(QSharedMemory::ReadOnly))
            leftover.detach();
    }
    return memory.create(size, QSharedMemory::ReadWrite);
}

} // namespace zt
