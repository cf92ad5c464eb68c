#pragma once
// The plane geometry of the drawing aids: their outline points and edges, the
// normalised rotation, the visible part of the page they must keep touching,
// overlap tests of a convex outline against a rectangle, the limit of a move
// that would take an outline out of it, and the contact of two edges. Scene
// coordinates: y points down, angles in degrees grow clockwise on the screen.

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <functional>

class QGraphicsItem;
class QGraphicsView;

namespace zt {

// A corner of an aid's outline: where it lies in the aid and, refreshed before
// every test, in the scene.
struct OutlinePoint {
    QPointF itemPos;
    QPointF scenePos;
};

// An edge of an aid between two of its outline points, with the direction of
// from -> to in item coordinates (0 right, 90 down, 180 left, -90 up).
struct OutlineEdge {
    OutlinePoint *from = nullptr;
    OutlinePoint *to = nullptr;
    double angle = 0;
};

// The scene positions of the outline, in order.
QPolygonF outlineScenePolygon(const QList<OutlinePoint *> &outline);

// Sets the item's rotation to the angle reduced into (-180, 180]. An angle that
// is not a finite number leaves the rotation as it is.
void setRotationNormalized(QGraphicsItem *item, double angle);
// The angle reduced into (-180, 180]; the angle itself when it is not finite.
double normalizedAngle(double angle);

// The visible area of the view without its scroll bars, shrunk by a margin of
// half its smaller side, at most 50 pixels, in scene coordinates.
QRectF visibleSceneRect(QGraphicsView *view);

// Whether a convex outline (corners clockwise on the screen) and the rectangle
// do not overlap; touching counts as overlapping.
bool polygonMissesRect(const QRectF &rect, const QPolygonF &outline);
bool polygonMissesRect(const QRectF &rect, const QList<OutlinePoint *> &outline);

// Shortens the move (dx, dy) of the outline so that it keeps overlapping the
// rectangle, or, for an outline outside it, so that it does not move away and
// stops at the far side. A move toward the rectangle from outside is always
// allowed. Returns the gap between outline and rectangle when the outline lies
// wholly beside, above or below it and its extreme side faces it; -2 for other
// outlines outside it; -1 for an overlapping one.
double clampTranslation(double &dx, double &dy, const QRectF &rect, const QPolygonF &outline);
double clampTranslation(double &dx, double &dy, const QRectF &rect, const QList<OutlinePoint *> &outline);

// The distance between the outline and the rectangle: the known gap when it is
// not negative, else the distance of the nearest rectangle corner to the
// outline's separating edges; infinity when none separates them.
double outlineGap(const QRectF &rect, const QPolygonF &outline, double knownGap);

// Whether the own edge a1-a2 lies along the partner's edge b1-b2 closely
// enough: their projections on the partner's edge overlap with positive length
// and the two end gaps add up to less than maxGap (given squared). On success
// the middles of the overlap on the own edge and on the partner's edge.
bool edgesOverlap(const QPointF &a1, const QPointF &a2, const QPointF &b1, const QPointF &b2, double maxGap2,
                  QPointF *ownMiddle, QPointF *partnerMiddle);

// Searches by halving between a value that fits (good) and one that does not
// (bad) the value nearest to bad that still fits; stops when the midpoint no
// longer differs from either end.
double halveTowards(double good, double bad, const std::function<bool(double)> &fits);

} // namespace zt
