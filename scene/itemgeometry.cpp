/*
 * Works out where page items stand when turned, how large they appear in the scene, and which free
 * rectangles remain between obstacles. Turning is about the centre of the bounding rectangle: an
 * item outside a group gets its transform origin there, while a grouped item has its position
 * corrected instead. For a row turned about another reference point, the position is shifted so
 * that a turn about the centre leaves that point in place. The free-space search cuts the area
 * into strips around each obstacle and scores what is left.
 */
#include "scene/itemgeometry.h"

#include "document/scrivofile.h"

#include <QGraphicsItem>
#include <QLineF>
#include <QTransform>

#include <cmath>

namespace zt {

namespace {

// The vector (x, y) rotated by the angle exactly as the item's rotation turns it.
QPointF itemgeometryRotated(const QPointF &v, double angle)
{
    // A positive angle turns clockwise on the page, where y grows downwards: (1, 0) by 90 becomes
    // (0, 1).
    QTransform t;
    t.rotate(angle);
    return t.map(v);
}

// Keeps the centre of the bounding rectangle where it is in the parent while the
// rotation changes.
void itemgeometryRotateInGroup(QGraphicsItem *item, double angle)
{
    const QPointF centre = item->boundingRect().center();
    const QPointF before = item->mapToParent(centre);
    item->setRotation(angle);
    const QPointF after = item->mapToParent(centre);
    // Works for whatever transform origin the item has. With the origin at (0, 0), a 100 x 50 item
    // turned from 0 to 90 has its centre go from (50, 25) to (-25, 50), so it is moved by (75,
    // -25).
    item->setPos(item->pos() + before - after);
}

QRectF itemgeometryRectOf(int id, const ItemRectLookup &lookup)
{
    // A live item wins over its row. Its scene rectangle encloses the turned shape, while the
    // row's rectangle ignores the angle.
    if (lookup.sceneItemById) {
        if (QGraphicsItem *item = lookup.sceneItemById(id))
            return item->sceneBoundingRect();
    }
    if (lookup.storedItemById) {
        const FileItem row = lookup.storedItemById(id);
        return QRectF(row.left, row.top, row.width, row.height);
    }
    return QRectF();
}

struct ItemgeometryFreeSearch {
    QRect &best;
    double &bestScore;
    QRect &bestTarget;
    double &targetScore;
    const QRect &target;
    double aspectRatio;
    const QList<QRect> &obstacles;

    void run(const QRect &r, int start)
    {
        // Obstacles before start need no second look: r is part of a rectangle that already missed
        // them or was cut clear of them.
        int k = start;
        while (k < obstacles.size() && !obstacles.at(k).intersects(r))
            ++k;
        if (k == obstacles.size()) {
            // The score is the width of the largest rectangle of the wanted width-to-height ratio
            // that fits: 200 x 50 with ratio 2 scores min(200, 100) = 100.
            const double score = qMin(double(r.width()), r.height() * aspectRatio);
            if (r.intersects(target)) {
                // Returning here loses nothing for best: a rectangle stored as bestTarget also
                // goes through the test below, so bestScore is never under targetScore.
                if (!(score > targetScore))
                    return;
                bestTarget = r;
                targetScore = score;
            }
            if (score > bestScore) {
                best = r;
                bestScore = score;
            }
            return;
        }
        // Up to four strips remain, each running the full length of r, so they overlap at the
        // corners and no larger free rectangle is missed. QRect edges are inclusive, hence the 1:
        // columns 0 to 99 with an obstacle on 40 to 59 leave 0 to 39 and 60 to 99.
        const QRect o = obstacles.at(k);
        if (o.left() > r.left())
            run(QRect(QPoint(r.left(), r.top()), QPoint(o.left() - 1, r.bottom())), k + 1);
        if (r.right() > o.right())
            run(QRect(QPoint(o.right() + 1, r.top()), QPoint(r.right(), r.bottom())), k + 1);
        if (o.top() > r.top())
            run(QRect(QPoint(r.left(), r.top()), QPoint(r.right(), o.top() - 1)), k + 1);
        if (r.bottom() > o.bottom())
            run(QRect(QPoint(r.left(), o.bottom() + 1), QPoint(r.right(), r.bottom())), k + 1);
    }
};

} // namespace

double snapScaleFactor(double scale)
{
    // From 0.99 up the scale itself snaps, so 2.05 becomes 2 and 1.3 stays. Below that its inverse
    // snaps: 0.34 gives 2.94, then 3, and returns 1/3.
    if (scale >= 0.99) {
        const double n = std::round(scale);
        return std::fabs(scale - n) < 0.1 ? n : scale;
    }
    // Zero and negative scales end here too, which keeps the division below finite.
    if (scale <= 5e-10)
        return 5e-10;
    const double inverse = 1.0 / scale;
    const double n = std::round(inverse);
    return std::fabs(inverse - n) < 0.1 ? 1.0 / n : scale;
}

QPoint floorPoint(double x, double y)
{
    return QPoint(int(std::floor(x)), int(std::floor(y)));
}

QPoint rotatedAroundPos(const FileItem &row, double angle, int kind)
{
    const double w = row.width;
    const double h = row.height;
    // Reference point minus centre; the edge midpoints use the whole half of the
    // side across the edge.
    QPointF d;
    bool keepsPoint = true;
    // Kinds count the reference points row by row from the top left (0) to the bottom right (8).
    // The centre, 4, and unknown kinds leave the position unchanged.
    switch (kind) {
    case 0: d = QPointF(-w / 2, -h / 2); break;
    case 1: d = QPointF(0, -std::floor(h / 2)); break;
    case 2: d = QPointF(w / 2, -h / 2); break;
    case 3: d = QPointF(-std::floor(w / 2), 0); break;
    case 5: d = QPointF(std::floor(w / 2), 0); break;
    case 6: d = QPointF(-w / 2, h / 2); break;
    case 7: d = QPointF(0, std::floor(h / 2)); break;
    case 8: d = QPointF(w / 2, h / 2); break;
    default: keepsPoint = false; break;
    }
    int a = 0;
    int b = 0;
    if (keepsPoint) {
        // The offset undoes the shift a turn about the centre gives the point. For 100 x 50, kind
        // 0 and angle 90, d = (-50, -25) turns into (25, -50), so the offset is (-75, 25).
        const QPointF offset = d - itemgeometryRotated(d, angle);
        a = int(std::trunc(offset.x()));
        b = int(std::trunc(offset.y()));
    }
    return QPoint(row.left + a, row.top + b);
}

FileItem storedRowAsShown(const FileItem &row)
{
    FileItem shown = row;
    if (row.ignoreMove || row.refPoint < 0 || row.refPoint > 8 || row.refPoint == 4)
        return shown;
    // The point keeps the place it has on the page now: an item already
    // turned stands turned about its centre, so only the change of the angle
    // moves it (a second OK with the same angle moves nothing).
    const FileItem stored = row.id > 0 ? ScrivoFile::selectItemsById(row.id) : FileItem();
    const double before = stored.id == row.id && row.id > 0 ? stored.angle : 0;
    // Row angles are negated because they count the opposite way to an item's rotation.
    const QPoint now = rotatedAroundPos(row, -row.angle, row.refPoint);
    const QPoint was = rotatedAroundPos(row, -before, row.refPoint);
    shown.left = row.left + now.x() - was.x();
    shown.top = row.top + now.y() - was.y();
    // The shift is now part of left and top; marking the centre as reference keeps it from being
    // applied a second time.
    shown.refPoint = 4;
    return shown;
}

void rotateItemAround(QGraphicsItem *item, const FileItem *row, double angle, int kind)
{
    if (!item || !row)
        return;
    // Must come before the turn: in a group the centre is kept where it stands at that moment, and
    // a later setPos would overwrite the correction.
    item->setPos(rotatedAroundPos(*row, angle, kind));
    if (item->group()) {
        itemgeometryRotateInGroup(item, angle);
    } else {
        item->setRotation(angle);
        setTransformOriginToCenter(item);
    }
}

void rotateItemKeepingCenter(QGraphicsItem *item, double angle)
{
    if (!item)
        return;
    if (item->group()) {
        itemgeometryRotateInGroup(item, angle);
    } else {
        item->setRotation(angle);
        setTransformOriginToCenter(item);
    }
}

void setTransformOriginToCenter(QGraphicsItem *item)
{
    // On a turned item a new origin also shifts what is seen; setTransformOriginKeepingPos makes
    // up for that.
    if (item)
        item->setTransformOriginPoint(item->boundingRect().center());
}

void setTransformOriginKeepingPos(QGraphicsItem *item, const QPointF &origin)
{
    if (!item || origin == item->transformOriginPoint())
        return;
    const QPointF before = item->mapToScene(QPointF(0, 0));
    item->setTransformOriginPoint(origin);
    const QPointF after = item->mapToScene(QPointF(0, 0));
    item->setPos(item->pos() + before - after);
}

QPointF centerRotatedPos(const QGraphicsItem *item)
{
    const QPointF c = item->boundingRect().center();
    // mapToScene turns the vector forward again, which cancels the backward turn of c. Without
    // scaling the result is the scene centre minus c: a centre (50, 25) shown at (200, 100) gives
    // (150, 75).
    return item->mapToScene(c - itemgeometryRotated(c, -item->rotation()));
}

QPointF unrotatedSceneTopLeft(const QGraphicsItem *item)
{
    const QRectF bounds = item->boundingRect();
    const QPointF c = bounds.center();
    return item->mapToScene(c + itemgeometryRotated(bounds.topLeft() - c, -item->rotation()));
}

QSizeF sceneSize(const QGraphicsItem *item)
{
    const QRectF bounds = item->boundingRect();
    const QPointF origin = item->mapToScene(QPointF(0, 0));
    // Lengths between mapped points are unaffected by rotation but include scaling: a width of 100
    // at scale 2 gives 200.
    return QSizeF(QLineF(origin, item->mapToScene(QPointF(bounds.width(), 0))).length(),
                  QLineF(origin, item->mapToScene(QPointF(0, bounds.height()))).length());
}

QRectF unrotatedSceneRect(const QGraphicsItem *item)
{
    return QRectF(unrotatedSceneTopLeft(item), sceneSize(item));
}

QPoint nonZeroStep(double dx, double dy)
{
    const int x = int(std::round(dx));
    const int y = int(std::round(dy));
    // Only a step that rounds to nothing goes on, to become one unit along the larger axis: (0.3,
    // -0.1) gives (1, 0). Equal parts move diagonally, and (0, 0) stays (0, 0).
    if (x != 0 || y != 0)
        return QPoint(x, y);
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    auto sign = [](double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    if (ax > ay)
        return QPoint(sign(dx), 0);
    if (ay > ax)
        return QPoint(0, sign(dy));
    return QPoint(sign(dx), sign(dy));
}

QPolygonF thickSegmentPolygon(const QPointF &p, const QPointF &q, double width,
                              QPointF &firstCorner, QPointF &secondCorner)
{
    const QPointF l = p.x() < q.x() ? p : q;
    const QPointF r = p.x() < q.x() ? q : p;
    const double m = width / 2;
    QPolygonF outline;
    // The outline wraps the squares of side width around both ends, and the slope decides which
    // corners lie outside. For (0, 0) to (10, 10) and width 2 the outer corners are (-1, -1) and
    // (11, 11). Level segments take the other branch.
    if (r.y() > l.y()) {
        firstCorner = QPointF(l.x() - m, l.y() - m);
        secondCorner = QPointF(r.x() + m, r.y() + m);
        outline << QPointF(l.x() + m, l.y() - m) << QPointF(l.x() - m, l.y() - m)
                << QPointF(l.x() - m, l.y() + m) << QPointF(r.x() - m, r.y() + m)
                << QPointF(r.x() + m, r.y() + m) << QPointF(r.x() + m, r.y() - m);
    } else {
        firstCorner = QPointF(l.x() - m, l.y() + m);
        secondCorner = QPointF(r.x() + m, r.y() - m);
        outline << QPointF(r.x() + m, r.y() + m) << QPointF(r.x() + m, r.y() - m)
                << QPointF(r.x() - m, r.y() - m) << QPointF(l.x() - m, l.y() - m)
                << QPointF(l.x() - m, l.y() + m) << QPointF(l.x() + m, l.y() + m);
    }
    return outline;
}

void translatePoints(QPolygonF &points, double dx, double dy)
{
    for (QPointF &point : points)
        point += QPointF(dx, dy);
}

int overlapPercent(int idA, int idB, const ItemRectLookup &lookup)
{
    const QRectF a = itemgeometryRectOf(idA, lookup);
    const QRectF b = itemgeometryRectOf(idB, lookup);
    // Areas in double: stored sizes multiplied as int would overflow.
    const double smaller = qMin(a.width() * a.height(), b.width() * b.height());
    // Written as a negation so that NaN is caught along with empty areas, before the division.
    if (!(smaller > 0))
        return 0;
    const QRectF common = a.intersected(b);
    const double inside = common.isValid() ? common.width() * common.height() : 0.0;
    // Relative to the smaller area, so 100 means it lies wholly inside the other: 1250 shared of
    // 2500 gives 50.
    return int(std::round(inside * 100.0 / smaller));
}

void findLargestFreeRect(QRect &best, double &bestScore, QRect &bestTarget, double &targetScore,
                         const QRect &target, double aspectRatio, const QRect &area,
                         const QList<QRect> &obstacles)
{
    // The search only replaces on a higher score, so the results must start empty; they stay null
    // when nothing free is found.
    best = QRect();
    bestTarget = QRect();
    bestScore = 0;
    targetScore = 0;
    ItemgeometryFreeSearch search{best, bestScore, bestTarget, targetScore, target, aspectRatio,
                                  obstacles};
    search.run(area, 0);
}

QRect chooseFreeRect(const QRect &area, const QList<QRect> &obstacles, const QRect &preferred,
                     double aspectRatio, int minWidth, int minHeight)
{
    QRect best;
    QRect touching;
    double bestScore = 0;
    double touchingScore = 0;
    findLargestFreeRect(best, bestScore, touching, touchingScore, preferred, aspectRatio, area, obstacles);
    if (!touching.isNull()) {
        // Nearness to the preferred place may cost up to half the score: against a best of 200, a
        // touching rectangle of 120 wins at once, while one of 80 must meet both minimum sizes.
        if (touchingScore > bestScore / 2)
            return touching;
        if (touching.width() >= minWidth && touching.height() >= minHeight)
            return touching;
    }
    return best;
}

} // namespace zt
