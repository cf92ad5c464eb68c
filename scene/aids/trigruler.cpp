#include "scene/aids/trigruler.h"

namespace zt {

TrigRuler::TrigRuler(QGraphicsView *view, QGraphicsScene *scene, double unitScale, double displayScale)
    : AbstractSVG(view, scene), m_unitScale(unitScale), m_displayScale(displayScale)
{
    rebuildSvg();
}

void TrigRuler::setScales(double unitScale, double displayScale)
{
    m_unitScale = unitScale;
    m_displayScale = displayScale;
    rebuildSvg();
}

void TrigRuler::rebuildSvg()
{
    setScale(m_displayScale);
    const double a = m_size;
    const double k = a < 200 ? a / 200 : 1;
    QString svg = QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"%2\" "
                                 "xmlns=\"http://www.w3.org/2000/svg\">"
                                 "<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">"
                                 "<polygon points=\"0,0 %1,0 %2,%2\" fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\"/>")
                      .arg(svgNumber(2 * a), svgNumber(a));
    const double unit = m_displayScale > 0 ? m_unitScale * 10 / m_displayScale : 0;
    double step = unit;
    while (step > 0 && step < 1)
        step *= 10;
    if (step > 0) {
        const int count = int((2 * a - 100 * k) / step);
        for (int i = 0; i <= count && i <= 2000; ++i) {
            const int tickLength = i % 10 == 0 ? 28 : i % 5 == 0 ? 20 : 12;
            svg += QStringLiteral("<line x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"%2\"/>")
                       .arg(svgNumber(50 * k + i * step), QString::number(tickLength));
        }
    }
    svg += QStringLiteral("</g></svg>");
    setSvg(svg.toUtf8(), QPointF(50 * k, 0));
}

} // namespace zt
