#include "scene/aids/protractor.h"

#include <cmath>

namespace zt {

Protractor::Protractor(QGraphicsView *view, QGraphicsScene *scene) : AbstractSVG(view, scene)
{
    QString svg = QStringLiteral("<?xml version=\"1.0\"?><svg width=\"400\" height=\"201\" "
                                 "xmlns=\"http://www.w3.org/2000/svg\">"
                                 "<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">"
                                 "<path d=\"M0 200 A 200 200 0 0 1 400 200 Z\" fill=\"rgb(0,255,255)\" "
                                 "fill-opacity=\"0.4\"/>");
    for (int degree = 0; degree <= 180; ++degree) {
        const double angle = degree * M_PI / 180;
        const double inner = degree % 10 == 0 ? 170 : degree % 5 == 0 ? 180 : 188;
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>")
                   .arg(svgNumber(200 + 200 * std::cos(angle)), svgNumber(200 - 200 * std::sin(angle)),
                        svgNumber(200 + inner * std::cos(angle)), svgNumber(200 - inner * std::sin(angle)));
    }
    svg += QStringLiteral("<circle cx=\"200\" cy=\"200\" r=\"4\"/></g></svg>");
    setSvg(svg.toUtf8(), QPointF(200, 200));
}

} // namespace zt
