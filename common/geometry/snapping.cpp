/*
 * Pulls a point to the nearest characteristic point of the items around it. snapToItemPoints asks
 * the installed query, finds the items near the point and lets snappingCollect offer their points
 * to one shared SnappingNearest. Lines are also set aside, so that their crossings can be offered
 * in a second pass. The point is changed last, and only if some candidate beat the starting
 * radius.
 */
#include "common/geometry/snapping.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QList>

#include <algorithm>

namespace zt {

namespace {

// The static inside the function is built on first use, so setting the query does not depend on
// the order in which global objects are constructed.
std::function<bool()> &snappingQuery()
{
    static std::function<bool()> query;
    return query;
}

// A line of the examined items with its left end first.
struct SnappingLine {
    QLineF line;
    double leftX;
    double rightX;
};

// The nearest candidate so far: its squared distance and the offset to it.
struct SnappingNearest {
    QPointF from;
    // Starts as the squared radius, so it also serves as the limit for the first candidate.
    double best;
    QPointF offset;

    void offer(const QPointF &candidate)
    {
        const QPointF d = candidate - from;
        const double d2 = d.x() * d.x() + d.y() * d.y();
        // The strict comparison keeps the earlier of two equal candidates; crossings, offered
        // last, must therefore be nearer than every item point.
        if (d2 < best) {
            best = d2;
            offset = d;
        }
    }
};

// item and shape are the same object seen through two base classes. If its kind does not match its
// Qt base, the cast gives null and nothing is offered.
void snappingCollect(QGraphicsItem *item, const SnapShape *shape, SnappingNearest &nearest,
                     QList<SnappingLine> &lines)
{
    switch (shape->snapKind()) {
    case SnapShape::Point:
        nearest.offer(item->scenePos());
        break;
    case SnapShape::Line:
        if (auto *lineItem = dynamic_cast<QGraphicsLineItem *>(item)) {
            const QLineF l = lineItem->line();
            const QPointF a = item->mapToScene(l.p1());
            const QPointF b = item->mapToScene(l.p2());
            const QPointF left = b.x() < a.x() ? b : a;
            const QPointF right = b.x() < a.x() ? a : b;
            nearest.offer(left);
            nearest.offer(right);
            lines.append(SnappingLine{QLineF(left, right), left.x(), right.x()});
        }
        break;
    case SnapShape::Rect:
        if (auto *rectItem = dynamic_cast<QGraphicsRectItem *>(item)) {
            const QRectF r = rectItem->rect();
            nearest.offer(item->mapToScene(QPointF(r.x(), r.y())));
            nearest.offer(item->mapToScene(QPointF(r.x() + r.width(), r.y())));
            nearest.offer(item->mapToScene(QPointF(r.x(), r.y() + r.height())));
            nearest.offer(item->mapToScene(QPointF(r.x() + r.width(), r.y() + r.height())));
        }
        break;
    case SnapShape::Ellipse:
        if (auto *ellipseItem = dynamic_cast<QGraphicsEllipseItem *>(item)) {
            const QRectF r = ellipseItem->rect();
            nearest.offer(item->mapToScene(QPointF(r.x() + r.width() / 2, r.y() + r.height() / 2)));
        }
        break;
    case SnapShape::Poly:
        if (auto *polyItem = dynamic_cast<QGraphicsPolygonItem *>(item)) {
            for (const QPointF &p : polyItem->polygon())
                nearest.offer(item->mapToScene(p));
        }
        break;
    case SnapShape::PolyLine:
        for (const QPointF &p : shape->polyLinePoints())
            nearest.offer(item->mapToScene(p));
        break;
    case SnapShape::Arc: {
        nearest.offer(item->scenePos());
        QPointF start;
        QPointF end;
        shape->arcEndPoints(start, end);
        nearest.offer(item->mapToScene(start));
        nearest.offer(item->mapToScene(end));
        break;
    }
    }
}

} // namespace

SnapShape::~SnapShape() = default;

QPolygonF SnapShape::polyLinePoints() const
{
    return QPolygonF();
}

// An arc that does not override this offers its own origin, which its scene position has already
// offered.
void SnapShape::arcEndPoints(QPointF &start, QPointF &end) const
{
    start = QPointF();
    end = QPointF();
}

void setSnapToPointsQuery(std::function<bool()> query)
{
    snappingQuery() = std::move(query);
}

bool snapToItemPoints(QGraphicsView *view, QGraphicsScene *scene, QPointF &point,
                      QGraphicsItem *excluded)
{
    const std::function<bool()> &query = snappingQuery();
    // Calling an empty std::function would throw, so it is tested first. The query runs on each
    // call and so gives the current state.
    if (!query || !query() || !view || !scene)
        return false;

    // 20 screen pixels whatever the zoom.
    const double h = 20.0 / view->transform().m11();
    // At a zoom of 2, h is 10 scene units. The view's transform is needed to find items that
    // ignore transformations.
    const QList<QGraphicsItem *> found =
        scene->items(QRectF(point.x() - h, point.y() - h, 2 * h, 2 * h),
                     Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, view->transform());

    // The search square reaches beyond the radius at its corners, and a large item may meet it
    // with all its points far away; the distance limit set here sorts both out.
    SnappingNearest nearest{point, h * h, QPointF(0, 0)};
    QList<SnappingLine> lines;
    for (QGraphicsItem *item : found) {
        if (item == excluded)
            continue;
        if (const SnapShape *shape = dynamic_cast<const SnapShape *>(item))
            snappingCollect(item, shape, nearest, lines);
    }

    // Crossings: a sweep over the lines by their left end, so lines whose x
    // ranges do not overlap are never intersected.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const SnappingLine &a, const SnappingLine &b) { return a.leftX < b.leftX; });
    for (int j = 0; j < lines.size(); ++j) {
        const SnappingLine &first = lines.at(j);
        // The lines are sorted by left end, so the first one starting at or beyond rightX ends the
        // inner loop. A line starting exactly there can meet the first only at an end point, which
        // was already offered.
        for (int k = j + 1; k < lines.size() && lines.at(k).leftX < first.rightX; ++k) {
            QPointF crossing;
            if (first.line.intersects(lines.at(k).line, &crossing) == QLineF::BoundedIntersection)
                nearest.offer(crossing);
        }
    }

    // best is replaced only by smaller values, so equality with the same product means that no
    // candidate was taken.
    if (nearest.best == h * h)
        return false;
    point += nearest.offset;
    return true;
}

} // namespace zt
