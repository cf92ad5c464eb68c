#pragma once
// Scheduling weight of worker threads.

#include <QThread>

namespace zt {

// Gives the calling thread the weight of a Qt thread priority below normal. Qt on
// Linux only honours IdlePriority (through SCHED_IDLE); the lower priorities raise
// the thread's nice value instead. Normal and higher priorities change nothing.
void lowerCurrentThreadPriority(QThread::Priority priority);

} // namespace zt
