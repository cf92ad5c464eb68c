#pragma once
// Snapping to item points: while the main window's action "Přichytávat k bodům"
// is checked, a point the user sets or drags on a page is pulled to the nearest
// characteristic point of the shapes on the page (corners, ends, centres, line
// crossings) when one lies within 20 screen pixels. The scene's mouse handlers,
// the item mouse handling, the shape items and the drawing aids call it.
// GUI thread only.

#include <QPointF>
#include <QPolygonF>
#include <functional>

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;

namespace zt {

// What the page's shape items tell point snapping about themselves. Each shape
// class that attracts points inherits this beside its Qt base and names its kind;
// the geometry is read through the Qt base (QGraphicsLineItem::line,
// QGraphicsRectItem::rect, QGraphicsEllipseItem::rect, QGraphicsPolygonItem::
// polygon, the scene position of a point), except for polylines and arcs, which
// give their points themselves. Items without this face attract nothing.
class SnapShape {
public:
    enum Kind { Point, Line, Rect, Ellipse, Poly, PolyLine, Arc };

    virtual ~SnapShape();
    virtual Kind snapKind() const = 0;
    // Polylines: the points of the path in item coordinates.
    virtual QPolygonF polyLinePoints() const;
    // Arcs: the start and end point of the arc in item coordinates.
    virtual void arcEndPoints(QPointF &start, QPointF &end) const;
};

// Whether snapping is on: the main window installs the checked state of its
// action. With none installed snapping is off.
void setSnapToPointsQuery(std::function<bool()> query);

// Moves the point (scene coordinates) to the nearest candidate within 20 screen
// pixels of the view and returns true; the excluded item (the one being drawn or
// moved) attracts nothing. A candidate exactly at the radius does not count; of
// equal distances the one from the topmost item wins. False, point untouched,
// when snapping is off or nothing lies within reach.
bool snapToItemPoints(QGraphicsView *view, QGraphicsScene *scene, QPointF &point,
                      QGraphicsItem *excluded);

} // namespace zt
