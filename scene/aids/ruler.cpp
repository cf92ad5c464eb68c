/*
 * Writes the ruler's picture as SVG text from the body length and the two scales, and offers the
 * page's set square as the partner to attach to on release.
 */
#include "scene/aids/ruler.h"

#include "scene/aids/aidpictures.h"
#include "scene/aids/trigruler.h"
#include "scene/scrivoscene.h"

namespace zt {

Ruler::Ruler(QGraphicsView *view, QGraphicsScene *scene, double unitScale, double displayScale,
             double initialLength)
    : StraightEdgeAid(view, scene, displayScale, true), m_unitScale(unitScale)
{
    // The first picture is drawn from here, as regenerate() is still pure virtual while the base
    // constructor runs.
    setLength(initialLength - 4.5);
}

void Ruler::rebuildSvg(double unitScale, double displayScale)
{
    m_unitScale = unitScale;
    m_displayScale = displayScale;
    regenerate();
}

void Ruler::regenerate()
{
    setTransform(QTransform::fromScale(m_displayScale, m_displayScale));
    const double l = m_length;
    QString svg = barStartSvg(QStringLiteral("fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\""));
    // Divided by the display scale because the transform multiplies it back: 5 and 2 give 25 item
    // units, 50 on the page.
    const double h0 = m_displayScale != 0 ? m_unitScale * 10 / m_displayScale : 0;
    double h = h0;
    // Ticks closer than one unit are thinned by tens: 0.04 becomes 0.4, then 4.
    while (h > 0 && h < 1)
        h *= 10;
    if (h > 0)
        svg += scaleTicksSvg(15, 8, 12, 20, 28, 35, h, (l - 55.5) / h);
    svg += closeButtonSvg(l - 13.5, 13, QStringLiteral("slot_hideRuler"), 13);
    svg += rotationArrowSvg(l - 14, 50, 21, 0, 1);
    svg += QStringLiteral("</g>");
    if (h0 >= 0.005)
        svg += scaleLabelsSvg(15, 55, h0, int((l - 55.5) / h0), 20);
    svg += QStringLiteral("</svg>");
    storeSvg(svg, QPointF(15, 0));
}

AbstractSVG *Ruler::releaseCandidate()
{
    auto *page = dynamic_cast<ScrivoScene *>(m_scene);
    return page ? page->trigRuler : nullptr;
}

} // namespace zt
