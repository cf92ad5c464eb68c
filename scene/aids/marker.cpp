#include "scene/aids/marker.h"

#include <QtGlobal>

namespace zt {

Marker::Marker(QGraphicsView *view, QGraphicsScene *scene, double displayScale, int length)
    : AbstractSVG(view, scene), m_displayScale(displayScale), m_length(qMax(50.0, length - 4.5))
{
    rebuildSvg();
}

void Marker::rebuildSvg()
{
    setScale(m_displayScale);
    const QString svg = QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"68\" "
                                       "xmlns=\"http://www.w3.org/2000/svg\">"
                                       "<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">"
                                       "<polygon points=\"0,0 %2,0 %2,67 0,67\" fill=\"rgb(255,222,143)\"/>"
                                       "</g></svg>")
                            .arg(svgNumber(m_length + 5.5), svgNumber(m_length + 4.5));
    setSvg(svg.toUtf8(), QPointF(0, 0));
}

} // namespace zt
