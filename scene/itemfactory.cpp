/*
 * Writes the places of moved items to the open document and puts an item back when the document
 * keeps another place. The position-changed mark drives it: it is cleared as soon as it is seen,
 * so a second call without a new move writes nothing. Selected items are handled directly, while a
 * selected group passes its own mark on to its members.
 */
#include "scene/itemfactory.h"

#include "document/scrivofile.h"
#include "scene/freehandscene.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/shapes/ellipseitem.h"
#include "scene/shapes/rectitem.h"

#include <QGraphicsScene>
#include <cmath>

namespace zt {

namespace {

void itemfactoryStorePosition(GraphicsFileItem *item)
{
    if (!item->positionChanged())
        return;
    item->setPositionChanged(false);
    if (item->ignoreMove)
        return;
    const QString &type = item->FileItem::type;
    // Point lists and line ends are stored by their own items.
    if (type == QLatin1String("poly") || type == QLatin1String("polyline") || type == QLatin1String("line"))
        return;
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return;
    QGraphicsItem *g = item->graphicsItem();
    // Inside a group pos() is relative to the group, so the item's origin is mapped to the scene,
    // as rows hold scene coordinates.
    const QPointF scenePos = g->group() ? g->mapToScene(QPointF(0, 0)) : g->pos();
    const int x = int(std::round(scenePos.x()));
    const int y = int(std::round(scenePos.y()));
    doc->setItemPos(item->id, x, y);
    // The row is read back to learn whether the write took effect; comparing it with x and y
    // decides between accepting and undoing.
    const FileItem stored = ScrivoFile::selectItemsById(item->id);
    if (stored.id != item->id)
        return;
    if (stored.left == x && stored.top == y) {
        item->left = x;
        item->top = y;
        return;
    }
    // Refused: the item goes back to where its row keeps it.
    const bool wasOn = item->restrictionsOn;
    item->restrictionsOn = false;
    item->left = stored.left;
    item->top = stored.top;
    if (g->group())
        g->setPos(g->parentItem()->mapFromScene(QPointF(stored.left, stored.top)));
    else
        g->setPos(stored.left, stored.top);
    // Cleared again after setPos, so that putting the item back is not stored as a new move.
    item->setPositionChanged(false);
    item->restrictionsOn = wasOn;
}

} // namespace

void storeMovedItemPositions(QGraphicsScene *scene)
{
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *it : selected) {
        if (auto *f = dynamic_cast<GraphicsFileItem *>(it)) {
            itemfactoryStorePosition(f);
        } else if (auto *group = dynamic_cast<ItemGroup *>(it)) {
            if (!group->positionChanged())
                continue;
            group->setPositionChanged(false);
            if (group->ignoreMove)
                continue;
            const QList<QGraphicsItem *> members = group->childItems();
            for (QGraphicsItem *m : members) {
                if (auto *member = dynamic_cast<GraphicsFileItem *>(m)) {
                    // A member moves with its group: its own mark is not set.
                    member->setPositionChanged(true);
                    itemfactoryStorePosition(member);
                }
            }
        }
    }
}

} // namespace zt
