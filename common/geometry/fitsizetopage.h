#pragma once
// Shrinking the size of a new page item so that it fits on its page.

#include <QSize>

namespace zt {

// A size that fits the page stays as it is. Otherwise the side that is too large
// in proportion becomes the page's and the other follows the aspect ratio,
// rounded half away from zero; a computed side of 0 becomes 1.
void fitSizeToPage(int &width, int &height, const QSize &pageSize);

} // namespace zt
