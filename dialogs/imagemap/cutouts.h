#pragma once
// The cut-outs of an image map editor region: each visible cycle's box held to
// the map, keyed by its corner, and the parts of the picture under the cycles
// drawn side by side into one strip, as the region detail view shows them.

#include "scene/items/text/svgtextconversion.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMultiMap>
#include <QPair>
#include <QPixmap>
#include <QPointF>
#include <QRect>

namespace zt {

class ImageMapDialogCycle;
class ImageMapDialogRegion;

// One cycle's place in a region's cut-outs, in map units: its box's size and
// its point positions relative to the box's corner (from the first point along
// the previous links).
struct CycleCorner {
    int width = 0;
    int height = 0;
    QList<QPointF> outline;
    ImageMapDialogCycle *cycle = nullptr;
};

// The key (top, left) orders the corners by top, then by left; a cycle inserted
// later comes before earlier ones with the same corner.
using CycleCorners = QMultiMap<QPair<int, int>, CycleCorner>;

// The cycle's box of its vertices rounded upward on halves, held to the map
// 0..W x 0..H (width 0 for a cycle on or beyond one border).
QRect cycleBoundsIn(const ImageMapDialogCycle &cycle, int width, int height);
// The visible cycles of the region whose box has a width and a height.
CycleCorners cyclesByCorner(const ImageMapDialogRegion &region, int width, int height);
// The picture under the corner's outline at (x, y), sx x sy picture pixels per
// map unit; null for an empty box.
QImage renderCutOut(int x, int y, const CycleCorner &corner, double sx, double sy, const QImage &picture,
                    const QColor &background);
// Every corner's cut-out side by side in key order, on the background colour;
// total and height the summed widths and the greatest height in map units, and
// for an SVG text picture the glyphs within each cut-out at its place in the
// strip. Null with no corners.
QPixmap renderCutOutStrip(int &total, int &height, QList<SvgTextFragment> &fragments, const CycleCorners &corners,
                          double sx, double sy, const QImage &picture, const QByteArray &svgTextSource,
                          const QColor &background);

} // namespace zt
