/*
 * Draws yellow marks as top-level scene items beside the item they mark, not as its children. They
 * therefore do not follow it by themselves: the polygon has to be told through updatePolygon,
 * while the frame only sets its pen and runs its blinking.
 */
#include "scene/selection/overstrikemarks.h"

#include <QGraphicsScene>
#include <QPen>
#include <QTimerEvent>

namespace zt {

namespace {

QPen overstrikemarksPen(int width)
{
    QPen pen(QBrush(Qt::yellow, Qt::SolidPattern), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A cosmetic pen keeps its width in screen pixels at every zoom.
    pen.setCosmetic(true);
    return pen;
}

} // namespace

OverstrikeFrameAround::OverstrikeFrameAround(QGraphicsItem *marked, int penWidth, bool blinking)
    : AntialiasRect(nullptr), QObject(nullptr), m_marked(marked)
{
    if (marked && marked->scene())
        marked->scene()->addItem(this);
    setPen(overstrikemarksPen(penWidth));
    if (blinking) {
        m_timer = new QBasicTimer;
        m_timer->start(100, this);
    }
}

OverstrikeFrameAround::~OverstrikeFrameAround()
{
    if (m_timer) {
        m_timer->stop();
        delete m_timer;
    }
}

void OverstrikeFrameAround::timerEvent(QTimerEvent *event)
{
    if (m_timer && event->timerId() == m_timer->timerId())
        setVisible(!isVisible());
}

OverstrikePolygon::OverstrikePolygon(QGraphicsItem *marked, const QList<QPointF> &points)
    : AntialiasPolygon(nullptr), m_marked(marked), m_points(points)
{
    if (marked && marked->scene())
        marked->scene()->addItem(this);
    updatePolygon();
}

OverstrikePolygon::~OverstrikePolygon()
{
    if (m_ownerList)
        m_ownerList->removeOne(this);
}

void OverstrikePolygon::updatePolygon()
{
    setPen(overstrikemarksPen(2));
    if (!m_marked)
        return;
    setZValue(m_marked->zValue());
    // stackBefore works only between siblings, and sibling order decides only at equal z values,
    // hence the line above.
    if (m_marked->parentItem() == parentItem())
        m_marked->stackBefore(this);
    QPolygonF polygon;
    // The mark has no parent and stays at position (0, 0), so scene coordinates serve as its own.
    for (const QPointF &p : qAsConst(m_points))
        polygon << m_marked->mapToScene(p);
    setPolygon(polygon);
}

} // namespace zt
