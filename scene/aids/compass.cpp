#include "scene/aids/compass.h"

#include "scene/aids/abstractsvg.h"

#include <QSvgRenderer>

namespace zt {

Compass::Compass(QWidget *mainWindow) : m_window(mainWindow)
{
    setZValue(930);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    rebuildSvg();
}

Compass::~Compass()
{
    delete m_renderer;
}

void Compass::setAngleAndSpan(int angle, double span)
{
    m_angle = angle;
    m_span = span > 0 ? span : 0;
    rebuildSvg();
    setRotation(-angle);
}

void Compass::setHeight(int height)
{
    m_height = height;
    rebuildSvg();
}

void Compass::rebuildSvg()
{
    // The needle's tip at (20, height), the pencil's at (20 + span, height).
    const QPointF tipBefore = scene() ? mapToScene(transformOriginPoint()) : QPointF();
    const double width = m_span + 40;
    const QString svg =
        QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"%2\" xmlns=\"http://www.w3.org/2000/svg\">"
                       "<g stroke=\"black\" stroke-width=\"3\" fill=\"none\">"
                       "<line x1=\"20\" y1=\"%2\" x2=\"%3\" y2=\"12\"/>"
                       "<line x1=\"%4\" y1=\"%2\" x2=\"%3\" y2=\"12\" stroke=\"rgb(0,0,160)\"/>"
                       "<circle cx=\"%3\" cy=\"12\" r=\"8\" fill=\"rgb(200,200,200)\"/></g></svg>")
            .arg(svgNumber(width), QString::number(m_height), svgNumber(20 + m_span / 2), svgNumber(20 + m_span));
    auto *renderer = new QSvgRenderer(svg.toUtf8());
    setSharedRenderer(renderer);
    delete m_renderer;
    m_renderer = renderer;
    setTransformOriginPoint(20, m_height);
    if (scene()) {
        const QPointF tipAfter = mapToScene(transformOriginPoint());
        moveBy(tipBefore.x() - tipAfter.x(), tipBefore.y() - tipAfter.y());
    }
}

} // namespace zt
