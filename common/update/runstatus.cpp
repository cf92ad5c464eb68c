#include "common/update/runstatus.h"

#include "common/update/installeridentity.h"
#include "platform/sharedsegment.h"

namespace zt {

namespace {

void runstatusWrite(QSharedMemory &segment, char status)
{
    if (!segment.isAttached() || segment.size() < 1)
        return;
    segment.lock();
    static_cast<char *>(segment.data())[0] = status;
    segment.unlock();
}

} // namespace

std::unique_ptr<QSharedMemory> openUpdateRunMemory(qint64 time, qint64 size)
{
    // The key is letters only, so it reads as text up to its end.
    return std::make_unique<QSharedMemory>(QString::fromLatin1(updateRunSharedMemoryKey(time, size)));
}

char readUpdateRunStatus(QSharedMemory &segment)
{
    if (!segment.attach(QSharedMemory::ReadWrite))
        return 0;
    char status = 0;
    if (segment.size() >= 1) {
        segment.lock();
        status = static_cast<const char *>(segment.constData())[0];
        segment.unlock();
    }
    segment.detach();
    return status;
}

int createUpdateRunStatus(QSharedMemory &segment)
{
    // A segment a killed helper left, or a stranger's under the same system
    // key, is not a running helper: only one that somebody holds counts.
    if (!createFreshSegment(segment, 1))
        return segment.error() == QSharedMemory::AlreadyExists ? 0 : -1;
    runstatusWrite(segment, 'A');
    return 1;
}

void markUpdateRunTakenOver(QSharedMemory &segment)
{
    runstatusWrite(segment, 'B');
}

} // namespace zt
