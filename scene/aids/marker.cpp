/*
 * Draws a plain bar with a close button and a rotation arrow near its right end, and stores the
 * picture with its origin at the top-left corner.
 */
#include "scene/aids/marker.h"

#include "scene/aids/aidpictures.h"

namespace zt {

Marker::Marker(QGraphicsView *view, QGraphicsScene *scene, double displayScale, double initialLength)
    : StraightEdgeAid(view, scene, displayScale, false)
{
    setLength(initialLength - 4.5);
}

void Marker::rebuildSvg()
{
    regenerate();
}

void Marker::regenerate()
{
    // The display scale sits in the item's transform, so the drawing below uses unscaled lengths:
    // with m_length 295.5 the close button is placed at 282.
    setTransform(QTransform::fromScale(m_displayScale, m_displayScale));
    const double l = m_length;
    QString svg = barStartSvg(QStringLiteral("fill=\"rgb(255,222,143)\""));
    svg += closeButtonSvg(l - 13.5, 13, QStringLiteral("slot_hideMarker"), 13);
    svg += rotationArrowSvg(l - 14, 50, 21, 0, 1);
    svg += QStringLiteral("</g></svg>");
    storeSvg(svg, QPointF(0, 0));
}

} // namespace zt
