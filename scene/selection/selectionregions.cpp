#include "scene/selection/selectionregions.h"

#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"

#include <QGraphicsItem>

namespace zt {

namespace {

Region selectionregionsRegion(int x, int y, int right, int bottom, int id, int kind)
{
    Region region;
    region.cycles = {Cycle(-1, -1, {QPoint(x, y), QPoint(x, bottom), QPoint(right, bottom), QPoint(right, y)})};
    region.actions = {RegionAction{id, kind}};
    return region;
}

} // namespace

QList<Region> regionsOfSelection(const QList<QGraphicsItem *> &selected)
{
    QList<Region> regions;
    for (QGraphicsItem *item : selected) {
        if (!item)
            continue;
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item)) {
            if (stored->id > 0)
                regions << selectionregionsRegion(stored->left, stored->top, stored->left + stored->width,
                                                  stored->top + stored->height, stored->id, 0);
            continue;
        }
        if (auto *group = dynamic_cast<ItemGroup *>(item)) {
            if (group->id <= 0)
                continue;
            const QRectF r = group->boundingRect();
            regions << selectionregionsRegion(int(r.x()), int(r.y()), int(r.x() + r.width()),
                                              int(r.y() + r.height()), group->id, 1);
        }
    }
    return regions;
}

} // namespace zt
