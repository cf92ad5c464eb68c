#include "platform/threadpriority.h"

#include <cerrno>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zt {

void lowerCurrentThreadPriority(QThread::Priority priority)
{
    int raise = 0;
    switch (priority) {
    case QThread::IdlePriority:
        raise = 19;
        break;
    case QThread::LowestPriority:
        raise = 10;
        break;
    case QThread::LowPriority:
        raise = 5;
        break;
    default:
        return;
    }
    // On Linux the nice value belongs to the thread when addressed by its id.
    auto tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    int current = getpriority(PRIO_PROCESS, tid);
    if (current == -1 && errno != 0)
        return;
    int wanted = current + raise > 19 ? 19 : current + raise;
    if (wanted > current)
        setpriority(PRIO_PROCESS, tid, wanted);
}

void lowerCurrentThreadIoPriority()
{
    // From the kernel's ioprio interface (no C library wrapper exists).
    constexpr int whoThread = 1; // IOPRIO_WHO_PROCESS: a thread id
    constexpr int idleClass = 3; // IOPRIO_CLASS_IDLE
    constexpr int classShift = 13;
    syscall(SYS_ioprio_set, whoThread, static_cast<int>(syscall(SYS_gettid)), idleClass << classShift);
}

int usableProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
    return qMax(1, QThread::idealThreadCount());
}

} // namespace zt
