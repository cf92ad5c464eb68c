#pragma once
// The largest free rectangles of an area around obstacles (docked panels and
// tool bars): every maximal piece left of, right of, above and below each
// obstacle, searched over the remaining obstacles. A rectangle is rated by the
// width it offers at the aspect ratio (width per height): the smaller of its
// height times the ratio and its width.

#include <QList>
#include <QRect>

namespace zt {

struct FreeRectResult {
    QRect best;              // the largest usable width overall; null when none is free
    double bestWidth = 0;
    QRect bestTouching;      // the same among those touching the preferred rectangle
    double touchingWidth = 0;
};

FreeRectResult largestFreeRect(const QRect &area, const QList<QRect> &obstacles, double aspect,
                               const QRect &preferred);

// The usable width of a rectangle at the aspect ratio.
double freeRectUsableWidth(const QRect &rect, double aspect);

} // namespace zt
