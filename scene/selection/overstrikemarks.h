#pragma once
// The yellow marks an item draws over itself: a rectangle around the item
// (steady while hovered, blinking when the item is pointed out) and outlines of
// image-map regions under the mouse. The owning item places them and keeps them
// in step when it moves or turns.

#include "scene/shapes/antialiasshapes.h"

#include <QBasicTimer>
#include <QList>
#include <QObject>
#include <QPointF>

namespace zt {

class OverstrikeFrameAround : public AntialiasRect, public QObject {
public:
    // Added to the marked item's scene; a blinking frame is shown 100 ms and
    // hidden 100 ms in turn.
    OverstrikeFrameAround(QGraphicsItem *marked, int penWidth, bool blinking);
    ~OverstrikeFrameAround() override;

    QGraphicsItem *markedItem() const { return m_marked; }
    bool isBlinking() const { return m_timer != nullptr; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QGraphicsItem *m_marked;
    QBasicTimer *m_timer = nullptr;
};

class OverstrikePolygon : public AntialiasPolygon {
public:
    // points: the outline in the marked item's coordinates.
    OverstrikePolygon(QGraphicsItem *marked, const QList<QPointF> &points);
    // A mark the scene deletes leaves the owner's list (when it has one).
    ~OverstrikePolygon() override;
    void setOwnerList(QList<OverstrikePolygon *> *list) { m_ownerList = list; }

    QGraphicsItem *markedItem() const { return m_marked; }
    // Follows the marked item: its z value, drawn above it, the outline mapped
    // to the scene.
    void updatePolygon();

private:
    QGraphicsItem *m_marked;
    QList<QPointF> m_points;
    QList<OverstrikePolygon *> *m_ownerList = nullptr;
};

} // namespace zt
