#include "scene/aids/aidgeometry.h"

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zt {

namespace {

// Positive when the point lies on the inner side of the edge cur -> next of a
// clockwise outline (y down); zero on its line.
double aidgeometryCross(const QPointF &cur, const QPointF &next, const QPointF &point)
{
    return (next.x() - cur.x()) * (point.y() - cur.y()) - (next.y() - cur.y()) * (point.x() - cur.x());
}

QPointF aidgeometryCorner(const QRectF &rect, int i)
{
    switch (i) {
    case 0:
        return rect.topLeft();
    case 1:
        return QPointF(rect.right(), rect.top());
    case 2:
        return QPointF(rect.right(), rect.bottom());
    default:
        return QPointF(rect.left(), rect.bottom());
    }
}

// The first outline edge that has every corner of the rectangle on its outer
// side, or -1.
int aidgeometrySeparatingEdge(const QRectF &rect, const QPolygonF &outline)
{
    const int n = outline.size();
    for (int i = 0; i < n; ++i) {
        const QPointF &cur = outline.at(i);
        const QPointF &next = outline.at((i + 1) % n);
        bool inner = false;
        for (int c = 0; c < 4 && !inner; ++c)
            inner = aidgeometryCross(cur, next, aidgeometryCorner(rect, c)) >= 0;
        if (!inner)
            return i;
    }
    return -1;
}

// The interval of f for which the outline moved by f * d overlaps the
// rectangle (separating axes: the two axes of the rectangle and the normal of
// every outline edge). False when no f gives an overlap.
bool aidgeometryOverlapInterval(const QRectF &rect, const QPolygonF &outline, const QPointF &d, double *low,
                                double *high)
{
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    // The outline's projection [pMin, pMax] moves by f * dn; it must meet [rMin, rMax].
    auto constrain = [&](double pMin, double pMax, double rMin, double rMax, double dn) {
        if (dn == 0) {
            if (pMin > rMax || pMax < rMin)
                lo = std::numeric_limits<double>::infinity();
            return;
        }
        double a = (rMin - pMax) / dn;
        double b = (rMax - pMin) / dn;
        if (a > b)
            std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    };
    const QRectF box = outline.boundingRect();
    constrain(box.left(), box.right(), rect.left(), rect.right(), d.x());
    constrain(box.top(), box.bottom(), rect.top(), rect.bottom(), d.y());
    const int n = outline.size();
    for (int i = 0; i < n; ++i) {
        const QPointF &cur = outline.at(i);
        const QPointF &next = outline.at((i + 1) % n);
        const QPointF normal(-(next.y() - cur.y()), next.x() - cur.x());
        if (normal.isNull())
            continue;
        double pMin = std::numeric_limits<double>::infinity();
        double pMax = -pMin;
        for (const QPointF &p : outline) {
            const double v = QPointF::dotProduct(p, normal);
            pMin = std::min(pMin, v);
            pMax = std::max(pMax, v);
        }
        double rMin = std::numeric_limits<double>::infinity();
        double rMax = -rMin;
        for (int c = 0; c < 4; ++c) {
            const double v = QPointF::dotProduct(aidgeometryCorner(rect, c), normal);
            rMin = std::min(rMin, v);
            rMax = std::max(rMax, v);
        }
        constrain(pMin, pMax, rMin, rMax, QPointF::dotProduct(d, normal));
    }
    *low = lo;
    *high = hi;
    return lo <= hi;
}

// The largest fraction f in [0, limit] of the move for which the outline still
// overlaps the rectangle, checked with the overlap test itself so that no
// rounding carries it out.
double aidgeometryLargestFraction(const QRectF &rect, const QPolygonF &outline, const QPointF &d, double limit)
{
    double low = 0;
    double high = 0;
    if (!aidgeometryOverlapInterval(rect, outline, d, &low, &high) || high < 0)
        return 0;
    double f = std::min(limit, high);
    if (!(f > 0))
        return 0;
    if (!polygonMissesRect(rect, outline.translated(d * f)))
        return f;
    double good = 0;
    double bad = f;
    for (int i = 0; i < 60; ++i) {
        const double mid = (good + bad) / 2;
        if (mid <= good || mid >= bad)
            break;
        if (polygonMissesRect(rect, outline.translated(d * mid)))
            bad = mid;
        else
            good = mid;
    }
    return good;
}

// The smallest and largest coordinate (of the other axis) among the corners
// that reach an extreme.
struct AidgeometrySpan {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void take(double v)
    {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

// Limits one component of a move along the side of the rectangle: t is the
// room toward the lower coordinates (negative: some), u toward the higher ones.
void aidgeometryLimitAlong(double &v, double t, double u)
{
    if (v < 0)
        v = t < 0 ? std::max(v, t) : 0;
    else if (v > 0)
        v = u > 0 ? std::min(v, u) : 0;
}

} // namespace

QPolygonF outlineScenePolygon(const QList<OutlinePoint *> &outline)
{
    QPolygonF polygon;
    polygon.reserve(outline.size());
    for (const OutlinePoint *p : outline)
        polygon.append(p->scenePos);
    return polygon;
}

double normalizedAngle(double angle)
{
    if (!std::isfinite(angle))
        return angle;
    double c = std::fmod(std::fabs(angle), 360.0);
    if (c > 180)
        c -= 360;
    if (angle < 0)
        c = -c;
    if (c <= -180)
        c += 360;
    return c;
}

void setRotationNormalized(QGraphicsItem *item, double angle)
{
    if (!item || !std::isfinite(angle))
        return;
    item->setRotation(normalizedAngle(angle));
}

QRectF visibleSceneRect(QGraphicsView *view)
{
    if (!view)
        return QRectF();
    const QRect contents = view->contentsRect();
    int width = contents.width();
    int height = contents.height();
    if (view->verticalScrollBar() && view->verticalScrollBar()->isVisible())
        width -= view->verticalScrollBar()->width();
    if (view->horizontalScrollBar() && view->horizontalScrollBar()->isVisible())
        height -= view->horizontalScrollBar()->height();
    const int m = std::min((std::min(width, height) - 1) / 2, 50);
    const int x = contents.x() + m;
    const int y = contents.y() + m;
    const QPointF first = view->mapToScene(QPoint(x, y));
    const QPointF last = view->mapToScene(QPoint(x + width - 2 * m - 1, y + height - 2 * m - 1));
    return QRectF(first, QSizeF(last.x() - first.x(), last.y() - first.y()));
}

bool polygonMissesRect(const QRectF &rect, const QPolygonF &outline)
{
    if (outline.isEmpty())
        return true;
    const QRectF box = outline.boundingRect();
    if (rect.left() > box.right() || rect.right() < box.left() || rect.top() > box.bottom()
        || rect.bottom() < box.top())
        return true;
    return aidgeometrySeparatingEdge(rect, outline) >= 0;
}

bool polygonMissesRect(const QRectF &rect, const QList<OutlinePoint *> &outline)
{
    return polygonMissesRect(rect, outlineScenePolygon(outline));
}

double clampTranslation(double &dx, double &dy, const QRectF &rect, const QPolygonF &outline)
{
    if (outline.isEmpty())
        return -1;
    const QRectF box = outline.boundingRect();
    const double minX = box.left();
    const double maxX = box.right();
    const double minY = box.top();
    const double maxY = box.bottom();
    AidgeometrySpan atMinX, atMaxX, atMinY, atMaxY;
    for (const QPointF &p : outline) {
        if (p.x() == minX)
            atMinX.take(p.y());
        if (p.x() == maxX)
            atMaxX.take(p.y());
        if (p.y() == minY)
            atMinY.take(p.x());
        if (p.y() == maxY)
            atMaxY.take(p.x());
    }

    if (rect.left() >= maxX) {
        // Left of the rectangle: it may come right, up to the far side.
        dx = dx <= 0 ? 0 : std::min(dx, rect.right() - maxX);
        const double t = rect.top() - atMaxX.high;
        const double u = rect.bottom() - atMaxX.low;
        aidgeometryLimitAlong(dy, t, u);
        return (t > 0 || u < 0) ? -2 : rect.left() - maxX;
    }
    if (minX >= rect.right()) {
        dx = dx >= 0 ? 0 : std::max(dx, rect.left() - minX);
        const double t = rect.top() - atMinX.high;
        const double u = rect.bottom() - atMinX.low;
        aidgeometryLimitAlong(dy, t, u);
        return (t > 0 || u < 0) ? -2 : minX - rect.right();
    }
    if (rect.top() >= maxY) {
        dy = dy <= 0 ? 0 : std::min(dy, rect.bottom() - maxY);
        const double m = rect.left() - atMaxY.high;
        const double o = rect.right() - atMaxY.low;
        aidgeometryLimitAlong(dx, m, o);
        return (m > 0 || o < 0) ? -2 : rect.top() - maxY;
    }
    if (minY >= rect.bottom()) {
        dy = dy >= 0 ? 0 : std::max(dy, rect.top() - minY);
        const double m = rect.left() - atMinY.high;
        const double o = rect.right() - atMinY.low;
        aidgeometryLimitAlong(dx, m, o);
        return (m > 0 || o < 0) ? -2 : minY - rect.bottom();
    }

    const int edge = aidgeometrySeparatingEdge(rect, outline);
    if (edge >= 0) {
        // Outside beyond a slanted edge: seen from the rectangle's corner
        // nearest to that edge, a component leading away is cancelled; the
        // rest may carry the outline toward and across the rectangle.
        const QPointF &cur = outline.at(edge);
        const QPointF &next = outline.at((edge + 1) % outline.size());
        int nearest = 0;
        double best = -std::numeric_limits<double>::infinity();
        for (int c = 0; c < 4; ++c) {
            const double cross = aidgeometryCross(cur, next, aidgeometryCorner(rect, c));
            if (cross > best) {
                best = cross;
                nearest = c;
            }
        }
        const bool right = nearest == 1 || nearest == 2;
        const bool bottom = nearest == 2 || nearest == 3;
        if ((right && dx > 0) || (!right && dx < 0))
            dx = 0;
        if ((bottom && dy > 0) || (!bottom && dy < 0))
            dy = 0;
        const double length = std::hypot(dx, dy);
        if (length > 0) {
            // The outline's side facing the corner: from the middle of its
            // extreme span nearest the corner horizontally to the middle of
            // the one nearest it vertically.
            const QPointF corner = aidgeometryCorner(rect, nearest);
            const QPointF horizontal = right ? QPointF(minX, (atMinX.low + atMinX.high) / 2)
                                             : QPointF(maxX, (atMaxX.low + atMaxX.high) / 2);
            const QPointF vertical = bottom ? QPointF((atMinY.low + atMinY.high) / 2, minY)
                                            : QPointF((atMaxY.low + atMaxY.high) / 2, maxY);
            // Travel from the corner along the move to that side's line; none
            // where the lines meet outside the outline's box or never meet.
            double travel = 0;
            const QPointF u(dx / length, dy / length);
            const QPointF side = vertical - horizontal;
            const double denominator = u.x() * side.y() - u.y() * side.x();
            if (denominator != 0) {
                const QPointF w = horizontal - corner;
                const double t = (w.x() * side.y() - w.y() * side.x()) / denominator;
                const QPointF meet = corner + u * t;
                if (meet.x() >= minX && meet.x() <= maxX && meet.y() >= minY && meet.y() <= maxY)
                    travel = std::fabs(t);
            }
            // The rectangle's own extent along the move.
            double extent = 0;
            if (std::fabs(dy) * rect.width() > std::fabs(dx) * rect.height())
                extent = std::hypot(rect.height() * std::fabs(dx) / std::fabs(dy), rect.height());
            else
                extent = std::hypot(rect.width(), rect.width() * std::fabs(dy) / std::fabs(dx));
            const double limit = travel + extent;
            if (length > limit) {
                dx *= limit / length;
                dy *= limit / length;
            }
        }
        return -2;
    }

    // Overlapping: the largest part of the move that keeps an overlap.
    const QPointF d(dx, dy);
    if (d.isNull())
        return -1;
    const double f = aidgeometryLargestFraction(rect, outline, d, 1.0);
    if (f < 1) {
        dx *= f;
        dy *= f;
    }
    return -1;
}

double clampTranslation(double &dx, double &dy, const QRectF &rect, const QList<OutlinePoint *> &outline)
{
    return clampTranslation(dx, dy, rect, outlineScenePolygon(outline));
}

double outlineGap(const QRectF &rect, const QPolygonF &outline, double knownGap)
{
    if (knownGap >= 0)
        return knownGap;
    double best = std::numeric_limits<double>::infinity();
    const int n = outline.size();
    for (int i = 0; i < n; ++i) {
        const QPointF &cur = outline.at(i);
        const QPointF &next = outline.at((i + 1) % n);
        bool inner = false;
        int nearest = 0;
        double nearestCross = -std::numeric_limits<double>::infinity();
        for (int c = 0; c < 4; ++c) {
            const double cross = aidgeometryCross(cur, next, aidgeometryCorner(rect, c));
            if (cross >= 0)
                inner = true;
            if (cross > nearestCross) {
                nearestCross = cross;
                nearest = c;
            }
        }
        if (inner)
            continue;
        const QPointF corner = aidgeometryCorner(rect, nearest);
        const QPointF e = next - cur;
        const double l2 = QPointF::dotProduct(e, e);
        const QPointF c1 = corner - cur;
        const QPointF c2 = corner - next;
        const double d1 = QPointF::dotProduct(c1, c1);
        const double d2 = QPointF::dotProduct(c2, c2);
        const double lo = std::min(d1, d2);
        const double hi = std::max(d1, d2);
        const double dist2 = (hi >= lo + l2 || l2 == 0) ? lo : nearestCross * nearestCross / l2;
        best = std::min(best, dist2);
    }
    return std::sqrt(best);
}

bool edgesOverlap(const QPointF &a1, const QPointF &a2, const QPointF &b1, const QPointF &b2, double maxGap2,
                  QPointF *ownMiddle, QPointF *partnerMiddle)
{
    const QPointF bd = b2 - b1;
    const double bl2 = QPointF::dotProduct(bd, bd);
    if (bl2 == 0)
        return false;
    const bool alongY = std::fabs(b1.x() - b2.x()) < std::fabs(b2.y() - b1.y());
    auto axis = [alongY](const QPointF &p) { return alongY ? p.y() : p.x(); };
    auto project = [&](const QPointF &p) { return b1 + bd * (QPointF::dotProduct(p - b1, bd) / bl2); };
    const QPointF pa1 = project(a1);
    const QPointF pa2 = project(a2);

    // Each end of A's projection with its point on A, and each end of B.
    struct End {
        double at;
        bool fromB;
        QPointF point;
    };
    End aLow{axis(pa1), false, a1};
    End aHigh{axis(pa2), false, a2};
    if (aLow.at > aHigh.at)
        std::swap(aLow, aHigh);
    End bLow{axis(b1), true, b1};
    End bHigh{axis(b2), true, b2};
    if (bLow.at > bHigh.at)
        std::swap(bLow, bHigh);
    if (aLow.at >= bHigh.at || bLow.at >= aHigh.at)
        return false;
    const End &low = aLow.at > bLow.at ? aLow : bLow;
    const End &high = aHigh.at < bHigh.at ? aHigh : bHigh;

    const QPointF ad = a2 - a1;
    const double adb = QPointF::dotProduct(ad, bd);
    // The pair of an end: the point on B and the point on A's line.
    auto pair = [&](const End &end, QPointF *onB, QPointF *onA) {
        if (end.fromB) {
            *onB = end.point;
            *onA = adb == 0 ? end.point : a1 + ad * (QPointF::dotProduct(end.point - a1, bd) / adb);
        } else {
            *onA = end.point;
            *onB = project(end.point);
        }
    };
    QPointF lowB, lowA, highB, highA;
    pair(low, &lowB, &lowA);
    pair(high, &highB, &highA);
    const QPointF w = lowA - lowB;
    const QPointF x = highA - highB;
    const double W = QPointF::dotProduct(w, w);
    const double X = QPointF::dotProduct(x, x);
    const double Z = maxGap2 - W - X;
    if (!(Z > 0) || !(4 * W * X < Z * Z))
        return false;
    if (ownMiddle)
        *ownMiddle = (lowA + highA) / 2;
    if (partnerMiddle)
        *partnerMiddle = (lowB + highB) / 2;
    return true;
}

double halveTowards(double good, double bad, const std::function<bool(double)> &fits)
{
    while (true) {
        const double mid = (good + bad) / 2;
        if (mid == good || mid == bad)
            return good;
        if (fits(mid))
            good = mid;
        else
            bad = mid;
    }
}

} // namespace zt
