#include "common/geometry/vectorangle.h"

#include <cmath>

namespace zt {

double angleOfVector(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return 0;
    const double degrees = 180.0 / M_PI;
    // The arctangent of the smaller ratio keeps the steep directions exact.
    if (std::fabs(dy) > std::fabs(dx))
        return (dy > 0 ? 90.0 : 270.0) - std::atan(dx / dy) * degrees;
    double a = std::atan(dy / dx) * degrees;
    if (dx < 0)
        a += 180;
    else if (dy < 0)
        a += 360;
    return a;
}

} // namespace zt
