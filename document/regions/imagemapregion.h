#pragma once
// A stored image map region: one or more closed polygons over the picture of a
// page item, in picture pixels, with the targets that hovering and clicking it
// bring into play. One region stands for one row of the image_maps table, whose
// region, action_id and action_group columns hold the text forms made here.

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTransform>

namespace zt {

// One target of a region: a page item (group 0, its items row id), an item group
// (group 1) or the region's sound (group 2).
struct RegionAction {
    int targetId = 0;
    int group = 0;

    bool operator==(const RegionAction &other) const
    {
        return targetId == other.targetId && group == other.group;
    }
    bool operator!=(const RegionAction &other) const { return !(*this == other); }
};

// One closed polygon of a region; it closes from the last vertex to the first.
struct Cycle {
    int id = -1;        // image_maps row the polygon came from, -1 for none
    int part = -1;      // its place in that row's region text, -1 for none
    QList<QPoint> points;
    int source = 0;     // lets the editor find the editor cycle it came from

    Cycle() = default;
    Cycle(int id, int part);
    Cycle(int id, int part, const QList<QPoint> &points);
    // The points read from a cycle text ("x,y" pieces joined by ";", empty pieces
    // skipped); a piece that is not exactly two decimal integers leaves no points.
    // Coordinates are held to what a page can hold (kPageCoordinateLimit).
    Cycle(int id, int part, const QString &text);

    // "x,y;x,y;..." in plain decimal; empty for no points.
    QString toString() const;
    // Whether the point lies inside: a crossing count with a ray towards smaller
    // y. Points on a vertical edge and on the left end of an edge are inside;
    // fewer than three points contain nothing.
    bool contains(double x, double y) const;
    bool contains(const QPointF &point) const { return contains(point.x(), point.y()); }
    // Width and height of the bounding box of the points; 0 x 0 without points.
    QSize extent() const;
    // At most one point, or four corners of an axis-parallel rectangle in ring
    // order; a page rectangle (kind 1) must also have a height within half a pixel
    // of a whole number of twenty-fourths of its width.
    bool fitsKind(int kind) const;
    // A cycle that is not such a rectangle becomes the four corners of its
    // bounding box, a page rectangle with its height fitted to the rule.
    void fitToKind(int kind);

    // The changes below hold every coordinate to kPageCoordinateLimit as well.
    // Every point replaced by its image, rounded to the nearest whole point.
    void transform(const QTransform &transform);
    void translate(int dx, int dy);
    // Every coordinate multiplied and rounded, halves away from zero.
    void scale(double sx, double sy);
};

struct Region {
    QSet<int> ids;              // image_maps rows this region stands for
    QList<Cycle> cycles;
    QList<RegionAction> actions;
    int actionType = 0;         // 0 click region, 1 drop region
    int ord = 0;                // order number given in the editor, 0 for none

    // The cycle texts joined with "|"; empty without cycles.
    QString toString() const;
    // Replaces the cycles by those of a region text (pieces at "|", empty ones
    // skipped), each tagged with the row id and its index (-1 for a negative row
    // id). A piece without points rejects the whole text: no cycles at all.
    void setCyclesFromText(int rowId, const QString &text);
    // The larger and the smaller side of the bounding box of all points; 1 and 1
    // for a region without points.
    void extents(unsigned &larger, unsigned &smaller) const;
    // Same ids, actions (in order), action type, order, and cycles with equal
    // origins and points at every position.
    bool sameContent(const Region &other) const;
    // Adds the ids above 0 of the region and of its cycles' origins.
    void collectIds(QSet<int> &into) const;
    // Forgets every stored row: saving the region then makes new rows.
    void forgetIds();

    void translateCycles(int dx, int dy);
    void scaleCycles(double sx, double sy);
    // Every point of every polygon mapped through the transform, in place.
    void transformCycles(const QTransform &transform);
};

// The action ids and the action groups as the comma-joined decimal lists of the
// action_id and action_group columns; empty for no actions.
QString joinIntList(const QList<RegionAction> &actions);
QString joinRecordIds(const QList<RegionAction> &actions);
bool sameActions(const QList<RegionAction> &a, const QList<RegionAction> &b);
// The target ids of the actions of one group, in list order.
QList<int> targetsOfGroup(const QList<RegionAction> &actions, int group);

// The region of the action type under the point that has an item or group
// target; of several, the one with the smallest bounding box (on a tie the one
// further back in the list). Null when there is none.
const Region *regionAt(const QList<Region> &regions, int actionType, const QPointF &point);

} // namespace zt
