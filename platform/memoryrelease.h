#pragma once
// Keeping the program's heap small over a lesson of page turns.

#include <QtGlobal>

namespace zt {

// Lets the C library keep at most two heaps (arenas) for all threads. With one
// per thread, the picture and stroke workers each keep the memory they freed in
// their own heap, and a few page turns leave tens of megabytes that no thread
// uses. Call it first in main, before any thread starts.
void limitMemoryArenas();

// Hands the free memory of the heaps back to the system, also the free pages in
// the middle of a heap. It walks the heaps, so it belongs after the work of a
// page, not inside it.
void releaseFreeMemory();

// The memory this process holds in RAM now (its resident set), in bytes; -1
// when the system does not tell.
qint64 residentMemoryBytes();

} // namespace zt
