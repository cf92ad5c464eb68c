#pragma once
// The geometry of the image map editor that needs no scene: the editor's rings
// of points (doubles, anywhere in the scene, also outside the picture) turned
// into stored polygons (whole pixels within the map from (0, 0) to (W, H)), the
// clipped bounding box of a ring, its set of edges, and the cut-out of the
// picture under a ring.
//
// Two roundings are used: upward on halves (2.5 -> 3, -2.5 -> -2) for editor
// vertices, away from zero on halves (-2.5 -> -3) for computed crossings and
// scaled sizes.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSet>

namespace zt {

// Rounded to a whole number held to +-1e9, so that the result always fits an int.
int roundHalfUp(double value);
int roundHalfAway(double value);

// The ring (its vertices in stored order, closing from the last back to the
// first) clipped to the map 0..W x 0..H as whole pixels: crossings of the
// border become vertices, stretches outside the map run along its border, and
// repeated points and corners lying on a straight run are dropped. A lone point
// keeps its rounded position, wherever it lies; a ring that lies outside the map
// gives no points or only corners.
QList<QPoint> clipRingToMap(const QList<QPointF> &ring, int width, int height);

// The box of the rounded (upward) vertices held to the map: left and top the
// least x and y, right and bottom the greatest minus 1, so a ring on or beyond a
// border gives width 0.
QRect ringBoundsInMap(const QList<QPointF> &ring, int width, int height);
// The same box of the vertices rounded away on halves, not held to the map.
QRect ringRoundedBounds(const QList<QPointF> &ring);

// One edge as its two rounded (upward) ends, the smaller (by x, then y) first,
// so an edge walked either way is the same element.
using RingEdge = QPair<QPair<int, int>, QPair<int, int>>;
// Every edge of the ring, the closing one included; edges whose ends round to
// one pixel are left out.
QSet<RingEdge> ringEdgeSet(const QList<QPointF> &ring);

// The picture under an outline (map units, relative to the corner (x, y)) of a
// box of width x height map units, at sx x sy picture pixels per map unit:
// pixels inside the outline copy the picture, those outside (and those past the
// picture's edge) take the background colour, edge pixels are blended. Null for
// an empty box.
QImage renderCutOut(int x, int y, int width, int height, const QList<QPointF> &outline, double sx, double sy,
                    const QImage &picture, const QColor &background);

} // namespace zt
