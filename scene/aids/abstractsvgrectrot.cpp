/*
 * Keeps the handle rectangles of the latest picture; the bounds are compared directly, so even a
 * rectangle of zero width counts, which QRectF::contains would reject.
 */
#include "scene/aids/abstractsvgrectrot.h"

namespace zt {

bool AbstractSVGRectRot::isOnRotationHandle(const QPointF &point) const
{
    for (const QRectF &r : m_handleRects)
        if (point.x() >= r.left() && point.x() <= r.left() + r.width() && point.y() >= r.top()
            && point.y() <= r.top() + r.height())
            return true;
    return false;
}

void AbstractSVGRectRot::setSvg(const QByteArray &svg, const QPointF &pivot, const QList<QRectF> &rectangles)
{
    m_handleRects = rectangles;
    AbstractSVG::setSvg(svg, pivot);
}

} // namespace zt
