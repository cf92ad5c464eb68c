// The page view's scale as the window's zoom and fit commands use it.

#include "scene/scrivoview.h"

#include <QScrollBar>
#include <QTransform>

namespace zt {

double ScrivoView::viewScale() const
{
    return transform().m11();
}

void ScrivoView::setUniformScale(double scale)
{
    setTransform(QTransform::fromScale(scale, scale));
}

QSize ScrivoView::fitArea(bool guideMargin, bool lessVerticalBar, bool lessHorizontalBar) const
{
    const QRect contents = contentsRect();
    int width = contents.width();
    int height = contents.height();
    if (guideMargin) {
        width -= 15;
        height -= 15;
    }
    // The size hint holds even while a bar is hidden, so room can be kept for a bar that the new
    // scale will bring.
    if (lessVerticalBar)
        width -= verticalScrollBar()->sizeHint().width();
    if (lessHorizontalBar)
        height -= horizontalScrollBar()->sizeHint().height();
    // Contents 10 wide less the margin of 15 would give -5; this becomes 1, so a fit can divide by
    // the result.
    return QSize(width > 0 ? width : 1, height > 0 ? height : 1);
}

} // namespace zt
