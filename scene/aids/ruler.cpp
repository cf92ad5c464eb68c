#include "scene/aids/ruler.h"

#include <QtGlobal>

namespace zt {

Ruler::Ruler(QGraphicsView *view, QGraphicsScene *scene, double unitScale, double displayScale, int length)
    : AbstractSVG(view, scene), m_unitScale(unitScale), m_displayScale(displayScale),
      m_length(qMax(50.0, length - 4.5))
{
    rebuildSvg();
}

void Ruler::setScales(double unitScale, double displayScale)
{
    m_unitScale = unitScale;
    m_displayScale = displayScale;
    rebuildSvg();
}

void Ruler::rebuildSvg()
{
    setScale(m_displayScale);
    const double right = m_length + 4.5;
    QString svg = QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"68\" "
                                 "xmlns=\"http://www.w3.org/2000/svg\">"
                                 "<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">"
                                 "<polygon points=\"0,0 %2,0 %2,67 0,67\" fill=\"rgb(0,255,0)\" "
                                 "fill-opacity=\"0.5\"/>")
                      .arg(svgNumber(m_length + 5.5), svgNumber(right));
    // One tick per scale unit (grouped by tens where units are too small to see),
    // a long one and a label at every labelled unit.
    const double unit = m_displayScale > 0 ? m_unitScale * 10 / m_displayScale : 0;
    double step = unit;
    while (step > 0 && step < 1)
        step *= 10;
    const double usable = m_length - 55.5;
    if (step > 0) {
        const int count = int(usable / step);
        for (int i = 0; i <= count && i <= 2000; ++i) {
            const double x = 15 + i * step;
            const int tickLength = i % 10 == 0 ? 28 : i % 5 == 0 ? 20 : 12;
            svg += QStringLiteral("<line x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"%2\"/>")
                       .arg(svgNumber(x), QString::number(tickLength));
        }
    }
    svg += QStringLiteral("</g>");
    if (unit >= 0.005) {
        const int labels = int(usable / unit);
        const int every = qMax(1, int(40 / unit) + 1);
        for (int i = 0; i <= labels && i <= 2000; i += every)
            svg += QStringLiteral("<text x=\"%1\" y=\"55\" font-size=\"20\" text-anchor=\"middle\">%2</text>")
                       .arg(svgNumber(15 + i * unit), QString::number(i));
    }
    svg += QStringLiteral("</svg>");
    setSvg(svg.toUtf8(), QPointF(15, 0));
}

} // namespace zt
