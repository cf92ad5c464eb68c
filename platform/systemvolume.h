#pragma once
// Whether a path lies on the volume the operating system runs from. The program
// asks this where it has to tell an installation on a shared network drive from
// one on the machine's own system disk.

#include <QString>

namespace zt {

// True when the path (or, for a path that does not exist, its nearest existing
// folder above) lies on the same file system as "/". A path of which nothing
// can be examined counts as on the system volume.
bool isOnSystemVolume(const QString &path);

// Test seam: forces the answer of isOnSystemVolume (-1 restores the real test).
void setSystemVolumeOverrideForTest(int onSystemVolume);

} // namespace zt
