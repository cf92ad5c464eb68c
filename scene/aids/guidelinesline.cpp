/*
 * Moves a guide line with the pointer, either from its own mouse events or from calls by the ruler
 * that is pulling it out. Both ways end in releasedAt, which decides from the pointer, not from
 * the line, whether the line stays.
 */
#include "scene/aids/guidelinesline.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace zt {

// The address is kept, not the value, so a line sees the edge after each refit. The number pointed
// to must outlive the line.
GuideLinesLine::GuideLinesLine(const double *edgeLimit) : m_edgeLimit(edgeLimit)
{
    setZValue(255);
}

void GuideLinesLine::followPointer(const QPointF &scenePos)
{
    const QLineF l = line();
    if (isHorizontal()) {
        // With the edge at 30 and the pointer at 12 the line waits at 29; releasing there deletes
        // it, as 12 is less than 30.
        const double y = std::max(*m_edgeLimit - 1, scenePos.y());
        setLine(l.x1(), y, l.x2(), y);
    } else {
        const double x = std::max(*m_edgeLimit - 1, scenePos.x());
        setLine(x, l.y1(), x, l.y2());
    }
}

void GuideLinesLine::releasedAt(const QPointF &scenePos)
{
    const double at = isHorizontal() ? scenePos.y() : scenePos.x();
    // Deferred, because this can run inside the line's own release handler.
    if (at < *m_edgeLimit)
        deleteLater();
}

QPainterPath GuideLinesLine::shape() const
{
    double zoom = 1;
    if (scene() && !scene()->views().isEmpty())
        zoom = scene()->views().constFirst()->transform().m11();
    QPainterPath path;
    path.moveTo(line().p1());
    path.lineTo(line().p2());
    QPainterPathStroker stroker;
    // At zoom 2 this is 3 scene units, again 6 pixels.
    stroker.setWidth(6 / (zoom > 0 ? zoom : 1.0));
    return stroker.createStroke(path);
}

QRectF GuideLinesLine::boundingRect() const
{
    return shape().controlPointRect() | QGraphicsLineItem::boundingRect();
}

void GuideLinesLine::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Without accepting the press the line would get neither the moves nor the release.
    event->accept();
}

void GuideLinesLine::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    followPointer(event->scenePos());
}

void GuideLinesLine::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    releasedAt(event->scenePos());
}

void GuideLinesLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QGraphicsLineItem::paint(painter, option, widget);
    painter->setRenderHints(hints);
}

} // namespace zt
