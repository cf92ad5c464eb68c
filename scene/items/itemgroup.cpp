#include "scene/items/itemgroup.h"

#include "config/currentlogin.h"

#include <QGraphicsSceneMouseEvent>

namespace zt {

ItemGroup::ItemGroup(QGraphicsView *view, int groupId)
    : QObject(nullptr), QGraphicsItemGroup(nullptr), FileItemGroup(groupId),
      GraphicsItemExtension(view, this, nullptr, this, this, true)
{
    setZValue(layer);
    QGraphicsItem::setVisible(visible);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
}

ItemGroup::~ItemGroup() = default;

bool ItemGroup::isCreatedByCurrentUser() const
{
    return createdBy.isEmpty() || createdBy == currentUser().login;
}

QRectF ItemGroup::groupContentRect() const
{
    QRectF r;
    const QList<QGraphicsItem *> members = childItems();
    for (QGraphicsItem *m : members)
        r |= m->mapRectToParent(m->boundingRect());
    return r;
}

void ItemGroup::slot_updateOverstrike() {}

void ItemGroup::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!groupContentRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    rememberSelection();
    QGraphicsItem::mousePressEvent(event);
    pressSelect(event);
}

void ItemGroup::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (passDragThreshold(event))
        moveByMouse(event);
}

void ItemGroup::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseReleaseEvent(event);
    releaseAfterMove(event);
}

QVariant ItemGroup::itemChange(GraphicsItemChange change, const QVariant &value)
{
    handleItemChange(change, value);
    return QGraphicsItemGroup::itemChange(change, value);
}

} // namespace zt
