#pragma once
// Shared parts of the selection-handle tests: stored items of kinds whose own
// classes come later (a line and a point-list polygon made of the stored item
// base and a Qt shape), rows of rectangles and groups, and mouse steps that
// carry the previous position the handles measure their drags from.

#include "scenefixture.h"

#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/loading/itemfactory.h"
#include "scene/shapes/antialiasshapes.h"

#include <QGraphicsSceneMouseEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace selectionfixture {

// A "line" row shown by a plain line: the stored item base over QGraphicsLineItem.
class LineRowItem : public zt::AntialiasLine, public zt::GraphicsFileItem {
public:
    LineRowItem(QGraphicsView *view, const zt::FileItem &row)
        : zt::AntialiasLine(0, 0, row.width, row.height), zt::GraphicsFileItem(view, row, this, nullptr, true)
    {
        setPos(row.left, row.top);
        setFlag(QGraphicsItem::ItemIsSelectable, true);
        setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    }
    void showContextMenu(QGraphicsSceneContextMenuEvent *) override {}

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override
    {
        handleItemChange(change, value);
        return zt::AntialiasLine::itemChange(change, value);
    }
};

// A "poly" row whose corner points are its region.
class PolyRowItem : public zt::AntialiasPolygon, public zt::GraphicsFileItem {
public:
    PolyRowItem(QGraphicsView *view, const zt::FileItem &row)
        : zt::AntialiasPolygon(nullptr), zt::GraphicsFileItem(view, row, this, nullptr, true)
    {
        setPolygon(QPolygonF(QVector<QPointF>::fromList(regionPoints())));
    }
    void showContextMenu(QGraphicsSceneContextMenuEvent *) override {}
};

inline QVariantMap rectRow(int left, int top, int width, int height)
{
    return {{QStringLiteral("type"), QStringLiteral("rect")},
            {QStringLiteral("left"), left},
            {QStringLiteral("top"), top},
            {QStringLiteral("width"), width},
            {QStringLiteral("height"), height},
            {QStringLiteral("layer"), 65},
            {QStringLiteral("pen_width"), 0},
            {QStringLiteral("pen_color"), QStringLiteral("#ff000000")}};
}

inline int insertGroup(int layer = 65, const QString &createdBy = QString())
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into item_groups(name, layer, hidden, created_by) values('g', ?, 0, ?)"));
    q.addBindValue(layer);
    q.addBindValue(createdBy);
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

// "left,top,width,height,angle" of the stored row.
inline QString storedGeometry(int id)
{
    return scenefixture::value(QStringLiteral("select left || ',' || top || ',' || width || ',' || height || ','"
                                              " || angle from items where id = %1")
                                   .arg(id))
        .toString();
}

// Every column of the row, to compare a row before and after undo.
inline QString wholeRow(int id)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select * from items where id = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QString();
    QStringList values;
    for (int i = 0; i < q.record().count(); ++i) {
        if (q.record().fieldName(i) != QLatin1String("updated_on"))
            values << q.value(i).toString();
    }
    return values.join(QLatin1Char('|'));
}

// A mouse event for an item with the previous position as Qt's scene gives it.
inline void sendStep(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &scenePos,
                     const QPointF &lastScenePos, const QPointF &pressPos,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setPos(item->mapFromScene(scenePos));
    event.setLastScenePos(lastScenePos);
    event.setLastPos(item->mapFromScene(lastScenePos));
    event.setScreenPos(scenePos.toPoint());
    event.setLastScreenPos(lastScenePos.toPoint());
    event.setButtonDownScenePos(Qt::LeftButton, pressPos);
    event.setButtonDownScreenPos(Qt::LeftButton, pressPos.toPoint());
    event.setButtonDownPos(Qt::LeftButton, item->mapFromScene(pressPos));
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setModifiers(modifiers);
    event.setAccepted(true);
    scene->sendEvent(item, &event);
}

// Press on the item at from, move through the points, release at the last.
inline void dragThrough(QGraphicsScene *scene, QGraphicsItem *item, const QPointF &from,
                        const QList<QPointF> &points, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendStep(scene, item, QEvent::GraphicsSceneMousePress, from, from, from, modifiers);
    QPointF last = from;
    for (const QPointF &p : points) {
        sendStep(scene, item, QEvent::GraphicsSceneMouseMove, p, last, from, modifiers);
        last = p;
    }
    sendStep(scene, item, QEvent::GraphicsSceneMouseRelease, last, last, from, modifiers);
}

// Points on the circle about the centre from the start, turned by the angle
// (degrees, clockwise on the screen) in small steps.
inline QList<QPointF> arcPoints(const QPointF &centre, const QPointF &start, double degrees)
{
    QList<QPointF> points;
    const int steps = int(std::ceil(std::fabs(degrees) / 5));
    for (int i = 1; i <= steps; ++i) {
        QTransform t;
        t.rotate(degrees * i / steps);
        points << centre + t.map(start - centre);
    }
    return points;
}

} // namespace selectionfixture
