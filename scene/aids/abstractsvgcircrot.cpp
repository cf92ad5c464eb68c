/*
 * Stores the circle of the rotation handle together with each new picture; the hit test compares
 * squared distances, rim included, so the root is taken only in handleRadius.
 */
#include "scene/aids/abstractsvgcircrot.h"

#include <cmath>

namespace zt {

bool AbstractSVGCircRot::isOnRotationHandle(const QPointF &point) const
{
    const QPointF d = point - m_handleCentre;
    return QPointF::dotProduct(d, d) <= m_handleRadius2;
}

double AbstractSVGCircRot::handleRadius() const
{
    return std::sqrt(m_handleRadius2);
}

void AbstractSVGCircRot::setSvg(const QByteArray &svg, const QPointF &pivot, double cx, double cy, double radius)
{
    m_handleCentre = QPointF(cx, cy);
    m_handleRadius2 = radius * radius;
    AbstractSVG::setSvg(svg, pivot);
}

} // namespace zt
