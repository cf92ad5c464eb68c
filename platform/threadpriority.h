#pragma once
// Scheduling weight of worker threads, and the processors they may share.

#include <QThread>

namespace zt {

// Gives the calling thread the weight of a Qt thread priority below normal. Qt on
// Linux only honours IdlePriority (through SCHED_IDLE); the lower priorities raise
// the thread's nice value instead. Normal and higher priorities change nothing.
void lowerCurrentThreadPriority(QThread::Priority priority);

// Puts the calling thread's reads and writes behind every other thread's on the
// disk (the idle class of the kernel's I/O priorities): for long scans that must
// not delay what a user waits for. Where the kernel refuses, nothing changes.
void lowerCurrentThreadIoPriority();

// The logical processors this process may run on (its CPU affinity, which
// QThread::idealThreadCount does not look at), at least one.
int usableProcessorCount();

} // namespace zt
