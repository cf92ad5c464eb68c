#include "scene/aids/abstractsvg.h"

#include <QSvgRenderer>

namespace zt {

AbstractSVG::AbstractSVG(QGraphicsView *view, QGraphicsScene *scene) : m_view(view), m_scene(scene)
{
    setZValue(929);
    setFlag(QGraphicsItem::ItemIsMovable, true);
}

AbstractSVG::~AbstractSVG()
{
    delete m_renderer;
}

void AbstractSVG::setSvg(const QByteArray &svg, const QPointF &pivot)
{
    auto *renderer = new QSvgRenderer(svg);
    setSharedRenderer(renderer);
    delete m_renderer;
    m_renderer = renderer;
    m_pivot = pivot;
    setTransformOriginPoint(pivot);
}

QString svgNumber(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace zt
