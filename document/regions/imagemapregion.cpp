/*
 * Turns region rows into polygons and back, edits the polygons and finds the region under a point.
 * Region mostly delegates to its cycles: text is split at "|" here and at ";" and "," in Cycle,
 * and moves, scalings and transforms run over every cycle. Parsing and these changes hold
 * coordinates to the page range, but the constructor that takes a point list stores it as given.
 * An empty point list doubles as the sign of a failed parse.
 */
#include "document/regions/imagemapregion.h"

#include "document/records/pagevalues.h"

#include <QStringList>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace zt {

namespace {

// Nearest whole number, halves away from zero, held to the int range.
int imagemapregionRound(double value)
{
    // NaN fails both range tests below and would reach lround, which has no defined result for it.
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(std::lround(value));
}

// A changed coordinate: rounded as above and held to what a page can hold.
int imagemapregionCoordinate(double value)
{
    return clampPageCoordinate(imagemapregionRound(value));
}

// Both lists follow the order of the actions, so the n-th id belongs to the n-th group: actions
// (12, 0) and (3, 1) give "12,3" and "0,1".
QString imagemapregionJoin(const QList<RegionAction> &actions, bool groups)
{
    QStringList parts;
    parts.reserve(actions.size());
    for (const RegionAction &action : actions)
        parts << QString::number(groups ? action.group : action.targetId);
    return parts.join(QLatin1Char(','));
}

} // namespace

Cycle::Cycle(int id, int part) : id(id), part(part) {}

Cycle::Cycle(int id, int part, const QList<QPoint> &points)
    : id(id), part(part), points(points)
{
}

Cycle::Cycle(int id, int part, const QString &text) : id(id), part(part)
{
    const QStringList pieces = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const QStringList xy = piece.split(QLatin1Char(','));
        bool okX = false;
        bool okY = false;
        // With any number of fields other than two, the flags stay false and the piece is
        // rejected.
        const int x = xy.size() == 2 ? xy.at(0).toInt(&okX, 10) : 0;
        const int y = xy.size() == 2 ? xy.at(1).toInt(&okY, 10) : 0;
        if (!okX || !okY) {
            // One bad piece drops the whole polygon, since leaving out a single vertex would
            // silently change its shape.
            points.clear();
            return;
        }
        points << QPoint(clampPageCoordinate(x), clampPageCoordinate(y));
    }
}

QString Cycle::toString() const
{
    QString text;
    for (int i = 0; i < points.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(';');
        text += QString::number(points.at(i).x()) + QLatin1Char(',') + QString::number(points.at(i).y());
    }
    return text;
}

bool Cycle::contains(double x, double y) const
{
    const int n = points.size();
    if (n < 3)
        return false;
    bool inside = false;
    for (int i = 0; i < n; ++i) {
        const QPoint &a = points.at(i);
        const QPoint &b = points.at((i + 1) % n);
        // A vertical edge runs along the ray, so it cannot be counted as a crossing; it only
        // decides points lying on it.
        if (a.x() == b.x()) {
            if (x == a.x() && y >= qMin(a.y(), b.y()) && y <= qMax(a.y(), b.y()))
                return true;
            continue;
        }
        const QPoint &left = a.x() < b.x() ? a : b;
        const QPoint &right = a.x() < b.x() ? b : a;
        const double d = x - left.x();
        const double t = double(right.x()) - left.x();
        // Each edge counts its right end but not its left, so a ray through a vertex shared by two
        // edges running the same way crosses once, not twice.
        if (d == 0) {
            if (y == left.y())
                return true;
            continue;
        }
        // Tests whether the edge is at or above the point, multiplied out to avoid a division. For
        // the edge (0,0)-(10,10) and the point (5,7), 10 * 7 >= 5 * 10 holds, so it is crossed. In
        // a square from 0 to 10, (5,0) is thus inside and (5,10) outside.
        if (d > 0 && d <= t && t * (y - left.y()) >= d * (right.y() - left.y()))
            inside = !inside;
    }
    return inside;
}

QSize Cycle::extent() const
{
    if (points.isEmpty())
        return QSize(0, 0);
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const QPoint &p : points) {
        minX = qMin(minX, p.x());
        maxX = qMax(maxX, p.x());
        minY = qMin(minY, p.y());
        maxY = qMax(maxY, p.y());
    }
    // The difference of two ints can exceed the int range, so it is taken in 64 bits and capped
    // afterwards.
    const qint64 width = qint64(maxX) - minX;
    const qint64 height = qint64(maxY) - minY;
    return QSize(int(qMin<qint64>(width, INT_MAX)), int(qMin<qint64>(height, INT_MAX)));
}

bool Cycle::fitsKind(int kind) const
{
    if (points.size() <= 1)
        return true;
    if (points.size() != 4)
        return false;
    const QPoint &p0 = points.at(0), &p1 = points.at(1), &p2 = points.at(2), &p3 = points.at(3);
    // The ring may start along either axis and run in either direction, hence two patterns.
    const bool upright = p0.x() == p1.x() && p1.y() == p2.y() && p2.x() == p3.x() && p3.y() == p0.y();
    const bool across = p0.y() == p1.y() && p1.x() == p2.x() && p2.y() == p3.y() && p3.x() == p0.x();
    if (!upright && !across)
        return false;
    if (kind != 1)
        return true;
    const qint64 w = std::llabs(qint64(p2.x()) - p0.x());
    const qint64 h = std::llabs(qint64(p2.y()) - p0.y());
    if (w == 0 || h == 0)
        return true;
    // The height in twenty-fourths of the width must be near a whole number m above 0; half a
    // pixel equals 0.5 * f in that unit. For width 1000, f is 0.024: height 500 gives exactly 12
    // and fits, while 510 gives 12.24, which is off by more than 0.012.
    const double f = 24.0 / double(w);
    const int m = imagemapregionRound(double(h) * f);
    return m != 0 && std::fabs(double(h) * f - m) <= 0.5 * f;
}

void Cycle::fitToKind(int kind)
{
    // This also returns for cycles of at most one point, so the box below always has points.
    if (fitsKind(kind))
        return;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QPoint &p : points) {
        left = qMin(left, p.x());
        right = qMax(right, p.x());
        top = qMin(top, p.y());
        bottom = qMax(bottom, p.y());
    }
    const qint64 width = qint64(right) - left;
    const qint64 height = qint64(bottom) - top;
    if (kind == 1 && width != 0 && height != 0) {
        const double f = 24.0 / double(width);
        int m = imagemapregionRound(double(height) * f);
        // Keeps a flat rectangle from collapsing: 1000 x 10 gives 0.24, which rounds to 0, so m
        // becomes 1 and the height 42.
        if (m == 0)
            m = 1;
        bottom = clampPageCoordinate(qint64(top) + imagemapregionRound(m / f));
    }
    // This corner order satisfies the upright pattern of fitsKind().
    points = {QPoint(left, top), QPoint(left, bottom), QPoint(right, bottom), QPoint(right, top)};
}

void Cycle::transform(const QTransform &transform)
{
    for (QPoint &point : points) {
        const QPointF mapped = transform.map(QPointF(point));
        point = QPoint(roundPageCoordinate(mapped.x()), roundPageCoordinate(mapped.y()));
    }
}

void Cycle::translate(int dx, int dy)
{
    for (QPoint &point : points)
        point = QPoint(clampPageCoordinate(qint64(point.x()) + dx), clampPageCoordinate(qint64(point.y()) + dy));
}

// Rounding happens on each call, so scaling back need not restore a point: 3 halved gives 2, and
// doubled again 4.
void Cycle::scale(double sx, double sy)
{
    for (QPoint &point : points)
        point = QPoint(imagemapregionCoordinate(point.x() * sx), imagemapregionCoordinate(point.y() * sy));
}

QString Region::toString() const
{
    QStringList texts;
    texts.reserve(cycles.size());
    for (const Cycle &cycle : cycles)
        texts << cycle.toString();
    return texts.join(QLatin1Char('|'));
}

void Region::setCyclesFromText(int rowId, const QString &text)
{
    cycles.clear();
    const QStringList pieces = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (int i = 0; i < pieces.size(); ++i) {
        // The index counts only non-empty pieces, so in "a||b" the second polygon gets part 1. The
        // region's ids are not touched here.
        Cycle cycle(rowId, rowId < 0 ? -1 : i, pieces.at(i));
        if (cycle.points.isEmpty()) {
            cycles.clear();
            return;
        }
        cycles << cycle;
    }
}

void Region::extents(unsigned &larger, unsigned &smaller) const
{
    bool any = false;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const Cycle &cycle : cycles) {
        for (const QPoint &p : cycle.points) {
            any = true;
            minX = qMin(minX, p.x());
            maxX = qMax(maxX, p.x());
            minY = qMin(minY, p.y());
            maxY = qMax(maxY, p.y());
        }
    }
    if (!any) {
        larger = smaller = 1;
        return;
    }
    // Unsigned subtraction holds the full span between any two ints, without the cap that
    // Cycle::extent() needs.
    const unsigned width = unsigned(maxX) - unsigned(minX);
    const unsigned height = unsigned(maxY) - unsigned(minY);
    larger = qMax(width, height);
    smaller = qMin(width, height);
}

// The cycles' source is left out of the comparison, so regions differing only in that count as
// equal.
bool Region::sameContent(const Region &other) const
{
    if (ids != other.ids || !sameActions(actions, other.actions) || actionType != other.actionType
        || ord != other.ord || cycles.size() != other.cycles.size())
        return false;
    for (int i = 0; i < cycles.size(); ++i) {
        const Cycle &a = cycles.at(i);
        const Cycle &b = other.cycles.at(i);
        if (a.id != b.id || a.part != b.part || a.points != b.points)
            return false;
    }
    return true;
}

// Adds to the set without clearing it, so the ids of several regions can be gathered by repeated
// calls.
void Region::collectIds(QSet<int> &into) const
{
    for (int id : ids)
        if (id > 0)
            into.insert(id);
    for (const Cycle &cycle : cycles)
        if (cycle.id > 0)
            into.insert(cycle.id);
}

void Region::forgetIds()
{
    ids.clear();
    // The origins must go too: matchImageMapRows() also takes cycle ids as candidates, so one left
    // here would still claim its row.
    for (Cycle &cycle : cycles) {
        cycle.id = -1;
        cycle.part = -1;
    }
}

void Region::translateCycles(int dx, int dy)
{
    for (Cycle &cycle : cycles)
        cycle.translate(dx, dy);
}

void Region::scaleCycles(double sx, double sy)
{
    for (Cycle &cycle : cycles)
        cycle.scale(sx, sy);
}

void Region::transformCycles(const QTransform &transform)
{
    for (Cycle &cycle : cycles)
        cycle.transform(transform);
}

QString joinIntList(const QList<RegionAction> &actions)
{
    return imagemapregionJoin(actions, false);
}

QString joinRecordIds(const QList<RegionAction> &actions)
{
    return imagemapregionJoin(actions, true);
}

bool sameActions(const QList<RegionAction> &a, const QList<RegionAction> &b)
{
    return a == b;
}

QList<int> targetsOfGroup(const QList<RegionAction> &actions, int group)
{
    QList<int> targets;
    for (const RegionAction &action : actions)
        if (action.group == group)
            targets << action.targetId;
    return targets;
}

// The result points into the given list, so it is valid only while that list lives unchanged.
const Region *regionAt(const QList<Region> &regions, int actionType, const QPointF &point)
{
    const Region *best = nullptr;
    unsigned bestLarger = 0;
    unsigned bestSmaller = 0;
    for (int i = regions.size() - 1; i >= 0; --i) {
        const Region &region = regions.at(i);
        if (region.actionType != actionType)
            continue;
        bool activates = false;
        // The cast turns negative groups into large numbers, so just groups 0 and 1 pass; a region
        // with only a sound is not found.
        for (const RegionAction &action : region.actions)
            if (unsigned(action.group) <= 1u)
                activates = true;
        if (!activates)
            continue;
        bool hit = false;
        for (int c = region.cycles.size() - 1; c >= 0 && !hit; --c)
            hit = region.cycles.at(c).contains(point);
        if (!hit)
            continue;
        unsigned larger = 0;
        unsigned smaller = 0;
        region.extents(larger, smaller);
        // Boxes are compared by their longer side first, not by area: 90 x 90 wins over 100 x 20.
        // The strict comparison with the backward loop leaves a tie to the later region.
        if (!best || larger < bestLarger || (larger == bestLarger && smaller < bestSmaller)) {
            best = &region;
            bestLarger = larger;
            bestSmaller = smaller;
        }
    }
    return best;
}

} // namespace zt
