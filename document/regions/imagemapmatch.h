#pragma once
// Which stored image_maps row each edited region of an image keeps when the map
// is saved, which stored rows nobody keeps, and which items must point elsewhere
// so that as many item links as possible stay valid unchanged. A pure computation:
// no database, no messages.

#include "document/regions/imagemapregion.h"

#include <QList>

namespace zt {

// An item whose im_id names a stored row one of the edited regions came from.
struct ImageMapLink {
    int itemId = 0;
    int pageId = 0;
    int imageMapId = 0;
    int part = 0;   // the polygon index; 0 when the im_id has no "#"
};

// An item to point at another region (by its position among the edited regions)
// and polygon.
struct ItemRelink {
    int itemId = 0;
    int regionIndex = 0;
    int part = 0;

    bool operator==(const ItemRelink &other) const
    {
        return itemId == other.itemId && regionIndex == other.regionIndex && part == other.part;
    }
};

// One entry per region, in region order: the stored id it keeps, or -1 when it
// needs a new row. freeIds (ascending) receives the stored ids that were
// candidates but that no region keeps; relinks the items to point elsewhere.
// Both are emptied first. No regions, a region id below 1 or a link to an id
// below 1 give an empty result.
QList<int> matchImageMapRows(const QList<Region> &regions, const QList<ImageMapLink> &links,
                             QList<int> &freeIds, QList<ItemRelink> &relinks);

} // namespace zt
