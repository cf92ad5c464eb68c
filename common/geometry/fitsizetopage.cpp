/*
 * Shrinks a size in place by comparing the cross products of both aspect ratios in doubles, so no
 * int product can overflow.
 */
#include "common/geometry/fitsizetopage.h"

#include <cmath>

namespace zt {

void fitSizeToPage(int &width, int &height, const QSize &pageSize)
{
    const int pageWidth = pageSize.width();
    const int pageHeight = pageSize.height();
    if (width <= pageWidth && height <= pageHeight)
        return;
    if (width <= 0 || height <= 0)
        return;
    // 400 x 100 on a 200 x 200 page gives 80000 > 20000: height 50, width 200.
    if (double(width) * pageHeight > double(height) * pageWidth) {
        const double side = std::round(double(height) * pageWidth / width);
        height = side < 1 ? 1 : int(side);
        width = pageWidth;
    } else {
        const double side = std::round(double(width) * pageHeight / height);
        width = side < 1 ? 1 : int(side);
        height = pageHeight;
    }
}

} // namespace zt
