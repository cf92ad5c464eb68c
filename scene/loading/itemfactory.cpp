#include "scene/loading/itemfactory.h"

#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/shapes/ellipseitem.h"
#include "scene/shapes/lineitem.h"
#include "scene/shapes/pathitem.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"
#include "scene/shapes/rectitem.h"

#include <QGraphicsScene>
#include <cmath>

namespace zt {

namespace {

// A moved line: its start on whole units and its end vector, never shrunk to a
// point unless it was one; a refused write puts the line back where its row is.
void itemfactoryStoreLine(LineItem *line, const QPointF &start)
{
    ScrivoFile *doc = currentDocument();
    const QPointF end = line->mapToScene(line->line().p2());
    const QPointF begin = line->mapToScene(line->line().p1());
    const int x = int(std::round(start.x()));
    const int y = int(std::round(start.y()));
    const QPoint step = nonZeroStep(end.x() - begin.x(), end.y() - begin.y());
    doc->setItemGeometry(line->id, x, y, step.x(), step.y());
    const FileItem stored = ScrivoFile::selectItemsById(line->id);
    if (stored.id != line->id)
        return;
    if (stored.left == x && stored.top == y && stored.width == step.x() && stored.height == step.y()) {
        line->left = x;
        line->top = y;
        line->width = step.x();
        line->height = step.y();
        return;
    }
    const bool wasOn = line->restrictionsOn;
    line->restrictionsOn = false;
    line->left = stored.left;
    line->top = stored.top;
    if (line->group())
        line->setPos(line->parentItem()->mapFromScene(QPointF(stored.left, stored.top)));
    else
        line->setPos(stored.left, stored.top);
    line->setPositionChanged(false);
    line->restrictionsOn = wasOn;
}

void itemfactoryStorePosition(GraphicsFileItem *item)
{
    if (!item->positionChanged())
        return;
    item->setPositionChanged(false);
    if (item->ignoreMove)
        return;
    // By class, not by row type: a curve is a "polyline" row too, and the point
    // list writer must never get one.
    if (auto *polygon = dynamic_cast<PolyItem *>(item)) {
        polygon->saveRegion();
        return;
    }
    if (auto *polyline = dynamic_cast<PolyLineItem *>(item)) {
        polyline->saveRegion();
        return;
    }
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return;
    QGraphicsItem *g = item->graphicsItem();
    int x = 0;
    int y = 0;
    if (g->group()) {
        // A member turns about the group's corner: its row keeps the place its
        // origin would have unturned about the centre of its bounding box, on
        // the nearest whole unit (halves upward).
        const QPointF centre = g->boundingRect().center();
        const QPointF unturned = g->parentItem()->mapToScene(g->mapToParent(centre) - centre);
        x = int(std::floor(unturned.x() + 0.5));
        y = int(std::floor(unturned.y() + 0.5));
    } else if (dynamic_cast<LineItem *>(item)) {
        // A line's start is rounded with its direction below.
        itemfactoryStoreLine(static_cast<LineItem *>(item), g->pos());
        return;
    } else {
        // The fraction is cut off (towards zero).
        x = int(g->pos().x());
        y = int(g->pos().y());
    }
    if (auto *line = dynamic_cast<LineItem *>(item)) {
        itemfactoryStoreLine(line, QPointF(x, y));
        return;
    }
    doc->setItemPos(item->id, x, y);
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
