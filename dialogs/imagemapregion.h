#pragma once
// A stored image map region: one or more closed polygons over the picture of a
// page item, in picture pixels, with the targets that hovering and clicking it
// bring into play. One region stands for one row of the image_maps table.

#include <QList>
#include <QPoint>
#include <QSet>
#include <QTransform>

namespace zt {

// One target of a region: a page item (group 0, its items row id), an item group
// (group 1) or the region's sound (group 2).
struct RegionAction {
    int targetId = 0;
    int group = 0;
};

// One closed polygon of a region; it closes from the last vertex to the first.
struct Cycle {
    int regionId = -1;  // image_maps row the polygon came from, -1 for none
    int index = -1;     // its place in that row's region text, -1 for none
    QList<QPoint> points;
    int mark = 0;       // lets the editor find the editor cycle it came from

    Cycle() = default;
    Cycle(int regionId, int index);

    // Every point replaced by its image, rounded to the nearest whole point.
    void map(const QTransform &transform);
};

struct Region {
    QSet<int> ids;              // image_maps rows this region stands for
    QList<Cycle> cycles;
    QList<RegionAction> actions;
    int actionType = 0;         // 0 click region, 1 drop region
    int ord = 0;                // order number given in the editor, 0 for none

    // Every point of every polygon mapped through the transform, in place.
    void transformCycles(const QTransform &transform);
};

} // namespace zt
