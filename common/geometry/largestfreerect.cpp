/*
 * Finds the free rectangles with the greatest usable width by recursion. The first obstacle that
 * meets an area splits it into four overlapping parts, which are searched against the later
 * obstacles only. An area that meets none is rated, and one shared result keeps the best piece
 * overall and the best one touching the preferred rectangle.
 */
#include "common/geometry/largestfreerect.h"

#include <algorithm>

namespace zt {

double freeRectUsableWidth(const QRect &rect, double aspect)
{
    return std::min(rect.height() * aspect, double(rect.width()));
}

namespace {

void largestfreerectSearch(const QRect &area, const QList<QRect> &obstacles, int from, double aspect,
                           const QRect &preferred, FreeRectResult &result)
{
    if (area.isEmpty())
        return;
    for (int i = from; i < obstacles.size(); ++i) {
        const QRect &obstacle = obstacles.at(i);
        if (!obstacle.intersects(area))
            continue;
        // The right and bottom edges of a QRect are inclusive, hence -1 and +1. An obstacle
        // reaching past an edge gives an empty part, which the recursion drops.
        const QRect left(QPoint(area.left(), area.top()), QPoint(obstacle.left() - 1, area.bottom()));
        const QRect right(QPoint(obstacle.right() + 1, area.top()), QPoint(area.right(), area.bottom()));
        const QRect above(QPoint(area.left(), area.top()), QPoint(area.right(), obstacle.top() - 1));
        const QRect below(QPoint(area.left(), obstacle.bottom() + 1), QPoint(area.right(), area.bottom()));
        for (const QRect &part : {left, right, above, below})
            largestfreerectSearch(part, obstacles, i + 1, aspect, preferred, result);
        return;
    }
    const double usable = freeRectUsableWidth(area, aspect);
    // Equal widths keep the piece found first.
    if (result.best.isNull() || usable > result.bestWidth) {
        result.best = area;
        result.bestWidth = usable;
    }
    if (!preferred.isEmpty() && area.intersects(preferred)
        && (result.bestTouching.isNull() || usable > result.touchingWidth)) {
        result.bestTouching = area;
        result.touchingWidth = usable;
    }
}

} // namespace

FreeRectResult largestFreeRect(const QRect &area, const QList<QRect> &obstacles, double aspect,
                               const QRect &preferred)
{
    FreeRectResult result;
    largestfreerectSearch(area, obstacles, 0, aspect, preferred, result);
    return result;
}

} // namespace zt
