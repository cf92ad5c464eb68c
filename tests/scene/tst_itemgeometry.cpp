// Item geometry: zoom rounding, rotation about reference points, transform origin
// moves, scene measures, steps, thick segments, overlap and free rectangles.

#include "support/testenv.h"

#include "scene/itemgeometry.h"

#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

using zt::FileItem;

namespace {

// Sets just the position and size; the rest of the row stays as FileItem's default construction
// leaves it.
FileItem storedRow(int left, int top, int width, int height)
{
    FileItem row;
    row.left = left;
    row.top = top;
    row.width = width;
    row.height = height;
    return row;
}

// Compares per axis, not by distance, and a difference equal to the tolerance still passes. A
// tolerance of 1.0 therefore accepts points that are up to 1 apart in both x and y.
bool near(const QPointF &a, const QPointF &b, double tolerance)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// The reference point of a kind in item coordinates, as the kind table names it.
QPointF referencePoint(int kind, double w, double h)
{
    // Kinds 0 to 8 number a 3 by 3 grid row by row: the remainder picks the column, the quotient
    // the row. Kind 5 gives column 2 and row 1, the point (w, h / 2). A kind outside 0 to 8 would
    // index past the arrays, so callers must check the range first.
    const double xs[3] = {0, w / 2, w};
    const double ys[3] = {0, h / 2, h};
    return QPointF(xs[kind % 3], ys[kind / 3]);
}

} // namespace

// Lets a list of rectangles serve as a test data column, since addColumn and QFETCH work through
// Qt's meta-type system. The macro has to stay at global scope, outside the unnamed namespace, and
// ahead of the functions that use the type.
Q_DECLARE_METATYPE(QList<QRect>)

class TestItemGeometry : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these slots in declaration order and pairs a test with its rows by name:
    // snapScale runs once per row of snapScale_data. Renaming one of a pair without the other
    // separates the test from its data.
    void snapScale_data();
    void snapScale();
    void floorPoint_data();
    void floorPoint();
    void rotateAround_data();
    void rotateAround();
    void rotateAroundNeedsStoredRow();
    void rotateInGroupKeepsCentre();
    void originMoveKeepsItemInPlace();
    void sceneMeasures();
    void nonZeroStep_data();
    void nonZeroStep();
    void thickSegment_data();
    void thickSegment();
    void overlap_data();
    void overlap();
    void overlapPrefersSceneItem();
    void largestFreeRect_data();
    void largestFreeRect();
    void chooseFreeRect_data();
    void chooseFreeRect();
};

void TestItemGeometry::snapScale_data()
{
    // The expected values follow the nearest whole number n: from 1 up the scale snaps to n, below
    // 1 its reciprocal is what counts. 0.48 has the reciprocal 2.083 and becomes 1 / 2; 0.4 has
    // 2.5 and stays. The pairs 2.09 and 2.1, 0.95 and 0.89 enclose the snapping distance from
    // either side.
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("expected");
    QTest::newRow("1.05") << 1.05 << 1.0;
    QTest::newRow("2.96") << 2.96 << 3.0;
    QTest::newRow("0.48") << 0.48 << 0.5;
    QTest::newRow("0.34") << 0.34 << 1.0 / 3;
    QTest::newRow("1.5 stays") << 1.5 << 1.5;
    QTest::newRow("0.4 stays") << 0.4 << 0.4;
    QTest::newRow("0.99") << 0.99 << 1.0;
    QTest::newRow("0.95") << 0.95 << 1.0;
    QTest::newRow("0.89 stays") << 0.89 << 0.89;
    QTest::newRow("2.09") << 2.09 << 2.0;
    QTest::newRow("2.1 stays") << 2.1 << 2.1;
    // Zero and negative input must come back as a tiny positive scale, so that a result can still
    // be divided by. The comparison of doubles is relative, hence a plain 0 would not pass for
    // 5e-10.
    QTest::newRow("zero floor") << 0.0 << 5e-10;
    QTest::newRow("negative floor") << -3.0 << 5e-10;
    QTest::newRow("detail zoom step") << 1.189207115002721 << 1.189207115002721;
}

void TestItemGeometry::snapScale()
{
    QFETCH(double, scale);
    QFETCH(double, expected);
    QCOMPARE(zt::snapScaleFactor(scale), expected);
}

void TestItemGeometry::floorPoint_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPoint>("expected");
    // Negative coordinates tell flooring from truncation: a cast to int would turn -0.5 into 0 and
    // -0.001 into 0, where -1 is expected. Whole negatives must not drop by a further one.
    QTest::newRow("negative half") << -0.5 << 2.7 << QPoint(-1, 2);
    QTest::newRow("whole negatives") << -2.0 << -3.0 << QPoint(-2, -3);
    QTest::newRow("just below whole") << 4.999 << -0.001 << QPoint(4, -1);
}

void TestItemGeometry::floorPoint()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPoint, expected);
    QCOMPARE(zt::floorPoint(x, y), expected);
}

void TestItemGeometry::rotateAround_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("pos");
    // The stored position is (10, 20) throughout.
    QTest::newRow("top-left 90") << 100 << 50 << 0 << 90.0 << QPointF(-65, 45);
    QTest::newRow("bottom-right 90") << 100 << 50 << 8 << 90.0 << QPointF(85, -5);
    QTest::newRow("top middle 180") << 100 << 50 << 1 << 180.0 << QPointF(10, -30);
    QTest::newRow("bottom-left -90") << 100 << 50 << 6 << -90.0 << QPointF(-65, -5);
    // (50, -25) turned by 45 degrees is (53.03, 17.68): offset (-3.03, -42.68) truncated.
    QTest::newRow("top-right 45") << 100 << 50 << 2 << 45.0 << QPointF(7, -22);
    // Odd sides: the edge kinds use the whole half, 25 of 51.
    QTest::newRow("top middle odd 90") << 101 << 51 << 1 << 90.0 << QPointF(-15, -5);
    QTest::newRow("right middle odd 90") << 101 << 51 << 5 << 90.0 << QPointF(60, -30);
    // Kind 4 and the kinds beyond 8 leave the stored position unshifted, yet the angle and the
    // centred transform origin are still applied: the test compares both for these rows too.
    QTest::newRow("centre") << 100 << 50 << 4 << 30.0 << QPointF(10, 20);
    QTest::newRow("no point") << 100 << 50 << 9 << 30.0 << QPointF(10, 20);
    QTest::newRow("out of range") << 100 << 50 << 12 << 30.0 << QPointF(10, 20);
}

void TestItemGeometry::rotateAround()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, kind);
    QFETCH(double, angle);
    QFETCH(QPointF, pos);
    // The item starts at (0, 0), so the expected positions also prove that the stored position is
    // used instead of the item's current one. The default pen widens the bounding rectangle evenly
    // on all sides and leaves its centre at half the width and height.
    QGraphicsRectItem item(0, 0, width, height);
    const FileItem row = storedRow(10, 20, width, height);
    zt::rotateItemAround(&item, &row, angle, kind);
    QCOMPARE(item.pos(), pos);
    QCOMPARE(item.rotation(), angle);
    QCOMPARE(item.transformOriginPoint(), QPointF(width / 2.0, height / 2.0));
    // The centre is the transform origin itself and needs no offset; kinds outside 0 to 8 have no
    // reference point and would overrun the arrays in referencePoint.
    if (kind >= 0 && kind <= 8 && kind != 4) {
        // The reference point lies where it lies unrotated, up to the whole-number
        // offset; the edge kinds measure from the whole half of the side.
        QPointF p = referencePoint(kind, width, height);
        // For a height of 51 the centre is at 25.5 but the whole half is 25, so the top middle
        // point is taken at y 0.5 instead of 0. With even heights this changes nothing.
        if (kind == 1 || kind == 7)
            p.setY(height / 2.0 + (kind == 1 ? -(height / 2) : height / 2));
        // The same for the width: with 101 the right middle point is at 50.5 + 50 = 100.5, not
        // 101.
        if (kind == 3 || kind == 5)
            p.setX(width / 2.0 + (kind == 3 ? -(width / 2) : width / 2));
        // Truncating the offset loses less than one unit per axis, which the tolerance of 1.0
        // covers. In the 45 degree row the loss is 0.03 in x and 0.68 in y.
        QVERIFY2(near(item.mapToScene(p), QPointF(10, 20) + p, 1.0),
                 qPrintable(QStringLiteral("%1,%2").arg(item.mapToScene(p).x()).arg(item.mapToScene(p).y())));
    }
}

void TestItemGeometry::rotateAroundNeedsStoredRow()
{
    QGraphicsRectItem item(0, 0, 100, 50);
    item.setPos(3, 4);
    // Without a stored row the call must change nothing at all: neither the position nor the
    // rotation, although an angle is given.
    zt::rotateItemAround(&item, nullptr, 90, 0);
    QCOMPARE(item.pos(), QPointF(3, 4));
    QCOMPARE(item.rotation(), 0.0);
    const FileItem row = storedRow(10, 20, 100, 50);
    zt::rotateItemAround(nullptr, &row, 90, 0); // must not crash
}

void TestItemGeometry::rotateInGroupKeepsCentre()
{
    QGraphicsScene scene;
    // Allocated on the heap because the scene takes ownership of the group and the group of its
    // child; both go when the scene is destroyed at the end of the test.
    auto *group = new QGraphicsItemGroup;
    scene.addItem(group);
    group->setPos(300, 200);
    group->setRotation(15);
    auto *item = new QGraphicsRectItem(0, 0, 80, 40);
    group->addToGroup(item);
    // addToGroup compensates for the group's turn; start from a plain item.
    item->setTransform(QTransform());
    // The position has to be set after addToGroup, which rewrites it to keep the item in place on
    // the scene.
    item->setPos(20, 30);

    // Measured in the group's coordinates, so the group's own position and 15 degree turn do not
    // enter. The centre is at (20, 30) + (40, 20) = (60, 50).
    const QPointF centreBefore = item->mapToParent(QPointF(40, 20));
    zt::rotateItemKeepingCenter(item, 60);
    QCOMPARE(item->rotation(), 60.0);
    // The item turns about its own (0, 0), so the rotation alone would carry the centre away. 60
    // degrees take (40, 20) to about (2.68, 44.64), and the position has to become about (57.32,
    // 5.36) to bring the centre back to (60, 50).
    QVERIFY(near(item->mapToParent(QPointF(40, 20)), centreBefore, 1e-9));
    // Inside a group the transform origin is left alone.
    QCOMPARE(item->transformOriginPoint(), QPointF(0, 0));

    // rotateItemAround places the item at the stored position first, then keeps
    // the centre in the group while turning.
    const FileItem row = storedRow(5, 6, 80, 40);
    // Clears the 60 degrees of the first half: the expected centre, (5, 6) + (40, 20) = (45, 26),
    // is that of an unrotated item at the stored position.
    item->setRotation(0);
    zt::rotateItemAround(item, &row, 90, 4);
    QCOMPARE(item->rotation(), 90.0);
    const QPointF placedCentre = QPointF(5, 6) + QPointF(40, 20);
    QVERIFY(near(item->mapToParent(QPointF(40, 20)), placedCentre, 1e-9));
}

void TestItemGeometry::originMoveKeepsItemInPlace()
{
    QGraphicsRectItem item(0, 0, 120, 60);
    item.setPos(40, 70);
    item.setRotation(35);
    item.setScale(1.5);

    // The current origin: nothing moves.
    zt::setTransformOriginKeepingPos(&item, QPointF(0, 0));
    QCOMPARE(item.pos(), QPointF(40, 70));

    // Taken after the call that moves nothing, so the corners compared below show the effect of
    // the second call alone.
    const QPolygonF before = item.mapToScene(item.boundingRect());
    zt::setTransformOriginKeepingPos(&item, QPointF(60, 30));
    QCOMPARE(item.transformOriginPoint(), QPointF(60, 30));
    // Rotation and scale make a correction necessary. The point (60, 30) turned by 35 degrees and
    // scaled by 1.5 is about (47.91, 88.48), so the position shifts by about (-12.09, 58.48). An
    // unchanged position would mean that the item had jumped on the scene.
    QVERIFY(item.pos() != QPointF(40, 70));
    const QPolygonF after = item.mapToScene(item.boundingRect());
    for (int i = 0; i < before.size(); ++i)
        QVERIFY(near(after.at(i), before.at(i), 1e-9));

    // The origin becomes the centre without a correction.
    const QPointF pos = item.pos();
    // Qt's own setter leaves the position alone, so this does shift the item on the scene. It
    // resets the origin, so that the next call has something to change.
    item.setTransformOriginPoint(0, 0);
    zt::setTransformOriginToCenter(&item);
    QCOMPARE(item.transformOriginPoint(), QPointF(60, 30));
    QCOMPARE(item.pos(), pos);
}

void TestItemGeometry::sceneMeasures()
{
    // Rotated about its top-left corner: the position it would have rotated about
    // its centre is where moving the origin to the centre (without moving the
    // item) puts it.
    QGraphicsRectItem item(10, 5, 100, 40);
    // A pen would widen the bounding rectangle by half its width on each side: with the default
    // pen the corner would be (9.5, 4.5) and the size 101 by 41, and the exact values below would
    // not hold.
    item.setPen(Qt::NoPen);
    item.setPos(200, 100);
    item.setRotation(30);
    // Both values have to be read before the origin moves, as they predict what the item looks
    // like afterwards. The centre (60, 25) turned by 30 degrees is about (39.46, 51.65), which
    // puts the predicted position at about (179.46, 126.65).
    const QPointF centred = zt::centerRotatedPos(&item);
    const QPointF topLeft = zt::unrotatedSceneTopLeft(&item);
    zt::setTransformOriginKeepingPos(&item, item.boundingRect().center());
    QVERIFY(near(item.pos(), centred, 1e-9));
    // Once the item really turns about its centre, the computed position must equal the actual
    // one.
    QVERIFY(near(zt::centerRotatedPos(&item), item.pos(), 1e-9));
    // Taking the rotation about the centre away leaves the corner at the item's
    // own corner position.
    QVERIFY(near(topLeft, item.pos() + QPointF(10, 5), 1e-9));
    QVERIFY(near(zt::unrotatedSceneRect(&item).topLeft(), topLeft, 1e-9));
    QCOMPARE(zt::unrotatedSceneRect(&item).size(), QSizeF(100, 40));

    // Scaling counts in the lengths, the rotation does not.
    QGraphicsRectItem scaled(10, 5, 100, 40);
    scaled.setPen(Qt::NoPen);
    scaled.setRotation(-70);
    scaled.setScale(2);
    // The size is 100 by 40 times the scale of 2. A bounding box of the item turned by -70 degrees
    // would have other sides, so this tells the two apart.
    const QSizeF size = zt::sceneSize(&scaled);
    QCOMPARE(size.width(), 200.0);
    QCOMPARE(size.height(), 80.0);
}

void TestItemGeometry::nonZeroStep_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<QPoint>("expected");
    // When both parts would round to zero, the larger one still yields a step of one in its
    // direction, and a tie steps on both axes. If one part already rounds to a step, the other is
    // not raised: 1.6 and -0.4 give (2, 0). Only a true zero gives no step.
    QTest::newRow("small, x larger") << 0.3 << -0.1 << QPoint(1, 0);
    QTest::newRow("small, equal") << -0.2 << 0.2 << QPoint(-1, 1);
    QTest::newRow("rounds") << 1.6 << -0.4 << QPoint(2, 0);
    QTest::newRow("half away from zero") << -0.5 << 0.2 << QPoint(-1, 0);
    QTest::newRow("small, y larger") << 0.0 << -0.3 << QPoint(0, -1);
    QTest::newRow("zero") << 0.0 << 0.0 << QPoint(0, 0);
}

void TestItemGeometry::nonZeroStep()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(QPoint, expected);
    QCOMPARE(zt::nonZeroStep(dx, dy), expected);
}

void TestItemGeometry::thickSegment_data()
{
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<QPointF>("q");
    QTest::addColumn<QPolygonF>("outline");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    // The outline joins two squares of side 2 centred on the ends; the corners (1, 1) and (9, 9)
    // lie inside and are left out. Polygons compare point by point, so the starting corner and the
    // direction count as well. Swapped ends must give the same list, because the left end is
    // worked from first.
    const QPolygonF down({{1, -1}, {-1, -1}, {-1, 1}, {9, 11}, {11, 11}, {11, 9}});
    QTest::newRow("falling") << QPointF(0, 0) << QPointF(10, 10) << down << QPointF(-1, -1) << QPointF(11, 11);
    QTest::newRow("falling, ends swapped") << QPointF(10, 10) << QPointF(0, 0) << down << QPointF(-1, -1)
                                           << QPointF(11, 11);
    // The two extra points are opposite outer corners, one at each end: (-1, 6) at the left end
    // and (11, 4) at the right.
    QTest::newRow("horizontal") << QPointF(0, 5) << QPointF(10, 5)
                                << QPolygonF({{11, 6}, {11, 4}, {9, 4}, {-1, 4}, {-1, 6}, {1, 6}})
                                << QPointF(-1, 6) << QPointF(11, 4);
    // Same x: the second argument is the left end.
    QTest::newRow("vertical") << QPointF(5, 0) << QPointF(5, 10)
                              << QPolygonF({{6, 1}, {6, -1}, {4, -1}, {4, 9}, {4, 11}, {6, 11}})
                              << QPointF(4, 11) << QPointF(6, -1);
}

void TestItemGeometry::thickSegment()
{
    QFETCH(QPointF, p);
    QFETCH(QPointF, q);
    QFETCH(QPolygonF, outline);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QPointF a;
    QPointF b;
    QCOMPARE(zt::thickSegmentPolygon(p, q, 2, a, b), outline);
    QCOMPARE(a, first);
    QCOMPARE(b, second);

    // translatePoints changes the polygon in place, so it works on a copy and the fetched outline
    // remains as the reference.
    QPolygonF moved = outline;
    zt::translatePoints(moved, 3, -2);
    QCOMPARE(moved.first(), outline.first() + QPointF(3, -2));
    QCOMPARE(moved.last(), outline.last() + QPointF(3, -2));
}

void TestItemGeometry::overlap_data()
{
    QTest::addColumn<QRect>("a");
    QTest::addColumn<QRect>("b");
    QTest::addColumn<int>("percent");
    QTest::newRow("disjoint") << QRect(0, 0, 10, 10) << QRect(20, 0, 10, 10) << 0;
    // A QRect of width 10 at x 0 covers the columns 0 to 9, so one starting at 10 shares none with
    // it.
    QTest::newRow("touching") << QRect(0, 0, 10, 10) << QRect(10, 0, 10, 10) << 0;
    // The percentage refers to the smaller area: all 25 units of the small rectangle are covered,
    // which makes 100 although the large one is hardly touched.
    QTest::newRow("small inside large") << QRect(0, 0, 100, 100) << QRect(10, 10, 5, 5) << 100;
    QTest::newRow("half") << QRect(0, 0, 10, 10) << QRect(5, 0, 10, 10) << 50;
    QTest::newRow("a third") << QRect(0, 0, 30, 10) << QRect(20, 0, 30, 10) << 33;
    // The shared 200 of 300 units are 66.7 percent, rounded to 67 and not cut to 66.
    QTest::newRow("two thirds") << QRect(0, 0, 30, 10) << QRect(10, 0, 30, 10) << 67;
    // An area of zero has to be caught before the division and counts as no overlap.
    QTest::newRow("zero width") << QRect(0, 0, 0, 10) << QRect(0, 0, 10, 10) << 0;
    // The shared area of 2,500,000,000 exceeds a 32-bit int, so the products need a wider type.
    // Half of the smaller area, 5,000,000,000, is covered.
    QTest::newRow("large items") << QRect(0, 0, 100000, 100000) << QRect(50000, 0, 100000, 50000) << 50;
}

void TestItemGeometry::overlap()
{
    QFETCH(QRect, a);
    QFETCH(QRect, b);
    QFETCH(int, percent);
    zt::ItemRectLookup lookup;
    // With sceneItemById left unset, both rectangles come from the stored rows; id 1 stands for a,
    // any other id for b.
    lookup.storedItemById = [&](int id) {
        const QRect r = id == 1 ? a : b;
        return storedRow(r.x(), r.y(), r.width(), r.height());
    };
    QCOMPARE(zt::overlapPercent(1, 2, lookup), percent);
    // The order of the ids must not matter, as the smaller area is the base either way.
    QCOMPARE(zt::overlapPercent(2, 1, lookup), percent);
}

void TestItemGeometry::overlapPrefersSceneItem()
{
    // Item 1 lies on the scene far from its stored place; item 2 is only stored.
    QGraphicsRectItem shown(0, 0, 10, 10);
    shown.setPos(100, 100);
    zt::ItemRectLookup lookup;
    // A null result for item 2 sends the lookup on to its stored row.
    lookup.sceneItemById = [&](int id) -> QGraphicsItem * { return id == 1 ? &shown : nullptr; };
    lookup.storedItemById = [&](int id) {
        return id == 1 ? storedRow(0, 0, 10, 10) : storedRow(95, 95, 20, 20);
    };
    // From its scene position item 1 covers 100 to 110 and lies wholly within the stored 95 to 115
    // of item 2. Taken from its stored place at (0, 0), it would give 0.
    QCOMPARE(zt::overlapPercent(1, 2, lookup), 100);
    // Nothing to look in: no area, no overlap.
    QCOMPARE(zt::overlapPercent(1, 2, zt::ItemRectLookup()), 0);
}

void TestItemGeometry::largestFreeRect_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QList<QRect>>("obstacles");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<double>("aspect");
    QTest::addColumn<QRect>("best");
    QTest::addColumn<double>("bestScore");
    QTest::addColumn<QRect>("bestTarget");
    QTest::addColumn<double>("targetScore");
    const QRect area(0, 0, 100, 100);
    // The score is the smaller of the width and the height times the aspect: 100 by 100 at aspect
    // 1 gives 100, and a 40 by 100 part gives 40.
    QTest::newRow("no obstacles") << area << QList<QRect>() << QRect(10, 10, 5, 5) << 1.0 << area << 100.0
                                  << area << 100.0;
    // A bar in the middle: the left and right parts score 40 each; the first stays
    // best, the right one is the best that meets the target.
    const QList<QRect> bar{QRect(40, 0, 20, 100)};
    QTest::newRow("bar") << area << bar << QRect(80, 10, 5, 5) << 1.0 << QRect(0, 0, 40, 100) << 40.0
                         << QRect(60, 0, 40, 100) << 40.0;
    // Wide aspect: the height limits, 40 high strips are 80 units wide at aspect 2.
    const QList<QRect> band{QRect(0, 40, 100, 20)};
    QTest::newRow("band, wide aspect") << area << band << QRect(0, 90, 5, 5) << 2.0 << QRect(0, 0, 100, 40)
                                       << 80.0 << QRect(0, 60, 100, 40) << 80.0;
    // No free rectangle can hold a target that lies in the bar, so the target result is a null
    // rectangle with score 0, while the overall best is unaffected.
    QTest::newRow("target inside obstacle") << area << bar << QRect(45, 45, 5, 5) << 1.0
                                            << QRect(0, 0, 40, 100) << 40.0 << QRect() << 0.0;
}

void TestItemGeometry::largestFreeRect()
{
    QFETCH(QRect, area);
    QFETCH(QList<QRect>, obstacles);
    QFETCH(QRect, target);
    QFETCH(double, aspect);
    // The results start with values that no row expects, which shows that the function writes all
    // four, even where the outcome is a null rectangle and 0.
    QRect best(1, 1, 1, 1);
    QRect bestTarget(1, 1, 1, 1);
    double bestScore = -1;
    double targetScore = -1;
    zt::findLargestFreeRect(best, bestScore, bestTarget, targetScore, target, aspect, area, obstacles);
    QTEST(best, "best");
    QTEST(bestScore, "bestScore");
    QTEST(bestTarget, "bestTarget");
    QTEST(targetScore, "targetScore");
}

void TestItemGeometry::chooseFreeRect_data()
{
    QTest::addColumn<QList<QRect>>("obstacles");
    QTest::addColumn<QRect>("preferred");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");
    // A panel at the left edge: a window preferred over the page lands beside it.
    QTest::newRow("panel at the left") << QList<QRect>{QRect(0, 0, 100, 800)} << QRect(300, 200, 200, 200)
                                       << QSize(0, 0) << QRect(100, 0, 900, 800);
    // Only a 50 px sliver is free beside the preferred place: the largest area wins
    // unless the sliver is as large as asked.
    const QList<QRect> block{QRect(0, 0, 950, 400)};
    QTest::newRow("sliver, too small") << block << QRect(960, 100, 30, 30) << QSize(200, 200)
                                       << QRect(0, 400, 1000, 400);
    QTest::newRow("sliver, large enough") << block << QRect(960, 100, 30, 30) << QSize(40, 200)
                                          << QRect(950, 0, 50, 800);
    QTest::newRow("nothing free") << QList<QRect>{QRect(0, 0, 1000, 800)} << QRect(10, 10, 5, 5)
                                  << QSize(0, 0) << QRect();
}

void TestItemGeometry::chooseFreeRect()
{
    QFETCH(QList<QRect>, obstacles);
    QFETCH(QRect, preferred);
    QFETCH(QSize, minimum);
    // The page of 1000 by 800 and the aspect of 1 are fixed here, so the obstacles and expected
    // rectangles in the rows rely on them.
    QTEST(zt::chooseFreeRect(QRect(0, 0, 1000, 800), obstacles, preferred, 1.0, minimum.width(),
                             minimum.height()),
          "expected");
}

ZT_TEST_MAIN(TestItemGeometry)
#include "tst_itemgeometry.moc"
