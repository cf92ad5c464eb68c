#include "common/geometry/fitsize.h"

#include <cmath>

namespace zt {

namespace {

// round(side * maximum / other) with its corrections; products in 64 bits, the
// quotient in long double, so sizes up to the int range stay exact.
int fitsizeSide(int side, int otherMaximum, int other, int maximum)
{
    if (other <= 0)
        return 1;
    const long double exact = (long double)(qint64(side) * otherMaximum) / other;
    long double rounded = std::round(exact);
    if (rounded == (long double)maximum - 1 && exact > (long double)maximum - 1)
        rounded = maximum;
    if (rounded <= 0)
        return 1;
    return int(rounded);
}

} // namespace

QSize fitSize(int width, int height, int maxWidth, int maxHeight)
{
    if (qint64(width) * maxHeight >= qint64(height) * maxWidth)
        return QSize(maxWidth, fitsizeSide(height, maxWidth, width, maxHeight));
    return QSize(fitsizeSide(width, maxHeight, height, maxWidth), maxHeight);
}

} // namespace zt
