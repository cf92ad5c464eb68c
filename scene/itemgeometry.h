#pragma once
// Geometry of page items shared by the items, their selection frame, the scene,
// the main window and several dialogs: rotation about a chosen reference point,
// moving the transform origin without moving the item, measuring items in scene
// coordinates, rounding zoom factors, the outline of a thick straight stroke, the
// overlap of two items and the largest free rectangle among obstacles.
//
// Angles are Qt's item rotation: degrees, positive clockwise on the screen, the
// rotation QTransform::rotate gives. No state; GUI thread only.

#include "document/records/fileitem.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <functional>

class QGraphicsItem;

namespace zt {

// The scale rounded to a whole number, or to a unit fraction 1/n, when it lies
// within 0.1 of it (measured on 1/scale below 0.99); else unchanged. Scales of
// 5e-10 and less give 5e-10.
double snapScaleFactor(double scale);

// floor(x), floor(y): rounded towards minus infinity, also for negative values.
QPoint floorPoint(double x, double y);

// Reference point kinds of rotateItemAround: the nine points of the item's
// rectangle, row by row (0 top-left ... 4 centre ... 8 bottom-right); 9 and any
// other value keep no point.
//
// Rotates a stored page item to the angle so that its reference point lies where
// it lies in the unrotated item at the row's stored position. row is the item's
// stored row (left, top, width, height); null means the item is not a stored
// page item, and then nothing happens, as for a null item.
void rotateItemAround(QGraphicsItem *item, const FileItem *row, double angle, int kind);

// The position rotateItemAround gives an item of that row: the row's left and top
// moved so that the reference point keeps its place.
QPoint rotatedAroundPos(const FileItem &row, double angle, int kind);

// The row to store and show when an edited row is written: a row turned about a
// reference point that moves the item (any of the nine but the centre) is moved
// so that the point keeps the place it has on the page with the stored angle
// (the angle of a row not stored yet counts as 0), and gets the centre as its
// point. The page loader turns a stored row about its centre, so the reopened
// page shows the item where it was seen, and writing the same angle again moves
// nothing. Rows whose items ignore moves, and rows with another point, come
// back unchanged.
FileItem storedRowAsShown(const FileItem &row);

// Sets the rotation with the transform origin at the centre; an item inside a
// group keeps the centre of its bounding rectangle where it was in the group.
void rotateItemKeepingCenter(QGraphicsItem *item, double angle);

// The transform origin becomes the centre of the bounding rectangle; the
// position is not corrected.
void setTransformOriginToCenter(QGraphicsItem *item);

// Moves the transform origin to the point (item coordinates) and corrects the
// position, so the item stays where it is on the scene. A point equal to the
// current origin (Qt's fuzzy point comparison) changes nothing.
void setTransformOriginKeepingPos(QGraphicsItem *item, const QPointF &origin);

// The position the item would have if it were rotated about the centre of its
// bounding rectangle, whatever its transform origin is.
QPointF centerRotatedPos(const QGraphicsItem *item);
// Where the top-left corner of the bounding rectangle lies on the scene once the
// rotation about the centre is taken away.
QPointF unrotatedSceneTopLeft(const QGraphicsItem *item);
// The lengths on the scene of the bounding rectangle's edges: scaling and
// transformations count, the rotation does not change them.
QSizeF sceneSize(const QGraphicsItem *item);
// QRectF(unrotatedSceneTopLeft, sceneSize).
QRectF unrotatedSceneRect(const QGraphicsItem *item);

// A step of at least one unit: each value rounded half away from zero; when both
// round to 0, the larger magnitude becomes its sign (equal magnitudes both) and
// the other 0. (0, 0) stays (0, 0).
QPoint nonZeroStep(double dx, double dy);

// The outline swept by an axis-parallel square brush of side width moved in a
// straight line between the points: six points. firstCorner and secondCorner get
// opposite corners of the stroke's bounding rectangle, the left end's corner first.
QPolygonF thickSegmentPolygon(const QPointF &p, const QPointF &q, double width,
                              QPointF &firstCorner, QPointF &secondCorner);

// Adds dx and dy to every point.
void translatePoints(QPolygonF &points, double dx, double dy);

// Where overlapPercent finds the two items. The page scene of the main window
// gives an item's scene bounding rectangle (FreeHandScene::itemById); an item the
// scene does not hold is measured by its stored row in the open document
// (ScrivoFile::selectItemsById: left, top, width, height). An empty member counts
// as "not found" (a row of size 0).
struct ItemRectLookup {
    std::function<QGraphicsItem *(int id)> sceneItemById;
    std::function<FileItem(int id)> storedItemById;
};

// How much of the smaller of the two items lies inside the other, 0 to 100
// (rounded half away from zero); 0 when the smaller area is 0 or less.
int overlapPercent(int idA, int idB, const ItemRectLookup &lookup);

// The widest rectangle of the aspect ratio (width per height) that fits in a
// free part of the area, found by splitting around the obstacles (corners are
// inclusive). best/bestScore get the best free rectangle overall, bestTarget/
// targetScore the best one that meets the target; a score is the width of the
// widest rectangle of that aspect that fits. Both start null with score 0, and
// the first of equal scores stays.
void findLargestFreeRect(QRect &best, double &bestScore, QRect &bestTarget, double &targetScore,
                         const QRect &target, double aspectRatio, const QRect &area,
                         const QList<QRect> &obstacles);

// The place for a window that prefers the rectangle `preferred`: the best free
// rectangle touching it when its score is more than half of the best overall, or
// when it is at least minWidth by minHeight; otherwise the best overall. Null when
// nothing is free.
QRect chooseFreeRect(const QRect &area, const QList<QRect> &obstacles, const QRect &preferred,
                     double aspectRatio, int minWidth, int minHeight);

} // namespace zt
