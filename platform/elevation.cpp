/*
 * Reports whether the effective user is root, unless an atomic override of 0 or 1 forces the
 * answer.
 */
#include "platform/elevation.h"

#include <atomic>
#include <unistd.h>

namespace zt {

namespace {
std::atomic<int> elevationOverride{-1};
}

bool isProcessElevated()
{
    int forced = elevationOverride.load();
    if (forced >= 0)
        return forced != 0;
    return geteuid() == 0;
}

void setElevationOverrideForTest(int elevated)
{
    elevationOverride.store(elevated < 0 ? -1 : (elevated ? 1 : 0));
}

} // namespace zt
