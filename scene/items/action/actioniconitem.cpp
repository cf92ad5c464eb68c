#include "scene/items/action/actioniconitem.h"

#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/items/itemimages.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace zt {

void makeActionIconSet(ActionIconSet &set, const QString &resource)
{
    if (set.made)
        return;
    set.made = true;
    set.plain = QPixmap(resource);
    loadPixmapWithTints(resource, &set.red, &set.green, &set.blue);
}

QPixmap actionIconFor(const ActionIconSet &set, const QString &author)
{
    switch (ownerTint(author)) {
    case OwnerTint::Blue:
        return set.blue;
    case OwnerTint::None:
        return set.plain;
    case OwnerTint::Green:
        return set.green;
    case OwnerTint::Red:
        break;
    }
    return set.red;
}

ActionIconItem::ActionIconItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : GraphicsFilePixmapItem(view, row, parent)
{
}

bool ActionIconItem::mayAct(bool force) const
{
    if (deactivated && !force)
        return false;
    SceneHost *host = sceneHost();
    return !(host && host->itemActionsSuppressed());
}

void ActionIconItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

void ActionIconItem::applyRowTo(const FileItem &row, GraphicsFilePixmapItem *item, bool write)
{
    ScrivoFile *doc = currentDocument();
    if (write && doc) {
        const FileItem stored = ScrivoFile::selectItemsById(row.id);
        if (stored.id == row.id) {
            if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
                doc->setItemPos(row.id, row.left, row.top);
            if (row.width != stored.width || row.height != stored.height)
                doc->setItemSize(row.id, row.width, row.height);
            if (row.angle != stored.angle)
                doc->setItemAngle(row.id, row.angle);
            if (row.layer != stored.layer)
                doc->setItemLayer(row.id, row.layer);
        }
    }
    if (!item)
        return;
    const bool wasOn = item->restrictionsOn;
    item->restrictionsOn = false;
    QGraphicsItemGroup *group = item->group();
    if (group) {
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    item->prepareGeometryChangePublic();
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    if (row.width != item->width || row.height != item->height) {
        item->height = row.height;
        item->resizeToWidth(row.width);
    }
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    rotateItemAround(item, item, -row.angle, row.refPoint);
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->updateToolTip();
    if (group) {
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateTransformFrame();
    } else {
        item->updateTransformFrame();
    }
    item->restrictionsOn = wasOn;
}

void ActionIconItem::editProp() {}

void ActionIconItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The press already counted as the click.
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    GraphicsFilePixmapItem::mouseDoubleClickEvent(event);
}

bool ActionIconItem::beginTypeEntries()
{
    if (m_typeEntriesAdded || !m_menu)
        return false;
    m_typeEntriesAdded = true;
    return true;
}

void ActionIconItem::addPropertiesEntry()
{
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(false);
}

} // namespace zt
