// The plane geometry of the drawing aids: directions, normalised rotations, the
// visible area with its margin, overlap of a convex outline and a rectangle,
// the limit of a move that keeps them overlapping, gaps and edge contact.

#include "support/testenv.h"

#include "common/geometry/vectorangle.h"
#include "scene/aids/aidgeometry.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRandomGenerator>
#include <QScrollBar>

#include <cmath>
#include <limits>

// The outline column of clamp_data() and clamp() carries a QPolygonF through QTest's typed table,
// which takes only types known to Qt's meta-type system.
Q_DECLARE_METATYPE(QPolygonF)

namespace {

// Takes the four side positions, not a width and a height: (-50, 20, -10, 60) is a 40 x 40 square
// left of the origin. The corner order matches that of aidgeometryHull(), so both helpers give
// outlines of the same winding.
QPolygonF aidgeometrySquare(double left, double top, double right, double bottom)
{
    // Clockwise on the screen.
    return QPolygonF({QPointF(left, top), QPointF(right, top), QPointF(right, bottom), QPointF(left, bottom)});
}

// The convex hull of the points, clockwise on the screen (y down).
QPolygonF aidgeometryHull(QList<QPointF> points)
{
    // Sorting by x makes the first and last points extreme ones that surely belong to the hull.
    // The tie on y settles the order of points above one another. The list is a copy, so sorting
    // and reversing leave the caller's points alone; it must hold at least one point.
    std::sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    // Positive when the path o, a, b turns clockwise on the screen: (0, 0), (1, 0), (1, 1) gives 1
    // * 1 - 0 * 1 = 1.
    auto cross = [](const QPointF &o, const QPointF &a, const QPointF &b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    QList<QPointF> hull;
    // The first pass walks left to right and builds the chain that is upper on the screen; the
    // second walks the reversed list back along the lower one.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass may only take back its own points. Without this bound it would eat into
        // the finished first chain.
        const int start = hull.size();
        for (const QPointF &p : points) {
            // Zero is dropped as well as negative, so repeated points and points in the middle of
            // a side do not stay as corners. Points all on one line end as a hull of two, which
            // clampKeepsOverlap() skips.
            while (hull.size() >= start + 2 && cross(hull.at(hull.size() - 2), hull.last(), p) <= 0)
                hull.removeLast();
            hull.append(p);
        }
        // The end of one chain is the start of the other; keeping it would put that corner into
        // the polygon twice.
        hull.removeLast();
        std::reverse(points.begin(), points.end());
    }
    // The monotone chain walks counter-clockwise in y-up terms, which is
    // clockwise on the screen.
    return QPolygonF(hull.toVector());
}

} // namespace

// Each private slot is a test case of its own, and a slot ending in _data fills the table that the
// slot of the same name fetches row by row. The slots share no members, so they can run alone. The
// class carries Q_OBJECT inside a .cpp file, hence the moc include after it.
class TestAidGeometry : public QObject {
    Q_OBJECT

private slots:
    void directionsAndRotations()
    {
        // Angles grow clockwise on the screen because y points down, and stay from 0 up to below
        // 360: (1, -1) points up and right and gives 315, not -45. The zero vector has no
        // direction and is given 0.
        QCOMPARE(zt::angleOfVector(0, 0), 0.0);
        QCOMPARE(zt::angleOfVector(1, 0), 0.0);
        QCOMPARE(zt::angleOfVector(0, 1), 90.0);
        QCOMPARE(zt::angleOfVector(-1, 0), 180.0);
        QCOMPARE(zt::angleOfVector(0, -1), 270.0);
        QCOMPARE(zt::angleOfVector(1, -1), 315.0);

        QGraphicsRectItem item(0, 0, 10, 10);
        // Pairs of the angle set and the angle read back. The range is open at -180 and closed at
        // 180, so -180 turns into 180, and -190 into -190 + 360 = 170. The closing 0 leaves the
        // item at 0, the value that must survive the infinity and the NaN below.
        const QList<QPair<double, double>> cases{{180, 180}, {-180, 180}, {540, 180}, {-190, 170}, {725, 5}, {0, 0}};
        for (const auto &c : cases) {
            zt::setRotationNormalized(&item, c.first);
            QCOMPARE(item.rotation(), c.second);
        }
        // Values that are no number end at once and change nothing.
        zt::setRotationNormalized(&item, std::numeric_limits<double>::infinity());
        QCOMPARE(item.rotation(), 0.0);
        zt::setRotationNormalized(&item, std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(item.rotation(), 0.0);
        // At this size neighbouring doubles lie far more than 360 apart, so taking off 360 step by
        // step would never change the value. No exact angle can be expected, only that the call
        // returns with one in range.
        zt::setRotationNormalized(&item, 1e300);
        QVERIFY(item.rotation() > -180 && item.rotation() <= 180);
    }

    // The margin is what visibleSceneRect() is expected to use, not something passed to it. The
    // first row is an edge case: 81 - 2 * 40 - 1 = 0, an area without width or height.
    void visibleArea_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("margin");
        QTest::newRow("81 x 81") << QSize(81, 81) << 40;
        QTest::newRow("200 x 600") << QSize(200, 600) << 50;
    }

    void visibleArea()
    {
        QFETCH(QSize, size);
        QFETCH(int, margin);
        QGraphicsScene scene(0, 0, 10, 10);
        QGraphicsView view(&scene);
        // Without frame and scroll bars the viewport is as large as the view, so the expected
        // numbers can be worked out from the size alone.
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(size);
        view.show();
        const QRectF r = zt::visibleSceneRect(&view);
        // The small scene is centred in the larger view, so the corner is mapped by the view
        // rather than written as a fixed scene point.
        const QPointF first = view.mapToScene(QPoint(margin, margin));
        QCOMPARE(r.topLeft(), first);
        // The area reaches from the first pixel inside the margin to the last one, a distance one
        // less than the number of pixels: 200 - 100 - 1 = 99.
        QCOMPARE(r.width(), double(size.width() - 2 * margin - 1));
        QCOMPARE(r.height(), double(size.height() - 2 * margin - 1));

        // The room of shown scroll bars is taken off before the margin.
        QGraphicsScene big(0, 0, 5000, 5000);
        view.setScene(&big);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.resize(400, 300);
        // The new layout has to be in effect before the scroll bars are measured. Their thickness
        // depends on the style and is therefore read from the widgets.
        QApplication::processEvents();
        const int w = 400 - view.verticalScrollBar()->width();
        const int h = 300 - view.horizontalScrollBar()->height();
        const QRectF withBars = zt::visibleSceneRect(&view);
        // The 100 is the margin of 50 on both sides.
        QCOMPARE(withBars.width(), double(w - 100 - 1));
        QCOMPARE(withBars.height(), double(h - 100 - 1));
    }

    void overlap()
    {
        const QRectF r(0, 0, 100, 100);
        QVERIFY(!zt::polygonMissesRect(r, aidgeometrySquare(100, 20, 150, 60))); // touching along a side
        QVERIFY(!zt::polygonMissesRect(r, aidgeometrySquare(100, 100, 150, 160))); // touching at a corner
        QVERIFY(zt::polygonMissesRect(r, aidgeometrySquare(101, 20, 150, 60)));
        // Boxes overlap, the slanted side separates.
        const QPolygonF triangle({QPointF(160, 60), QPointF(160, 160), QPointF(60, 160)});
        // The slanted side lies on x + y = 220, while the nearest corner of the rectangle, (100,
        // 100), has the sum 200. Comparing bounding boxes would report an overlap here. Moved by
        // (-10, -10), the side lies on 200 and meets the corner.
        QVERIFY(zt::polygonMissesRect(r, triangle));
        QVERIFY(!zt::polygonMissesRect(r, triangle.translated(-10, -10))); // the side touches the corner
        // No edges cross when one shape surrounds the other, yet this counts as overlap.
        QVERIFY(!zt::polygonMissesRect(r, aidgeometrySquare(-50, -50, 150, 150))); // around the rectangle
    }

    // The rectangle is 0 to 100 both ways. The result column tells where the outline stood before
    // the move: a positive number is the gap beside the rectangle, -2 means only a slanted side
    // separates the two, and -1 means they overlap already.
    void clamp_data()
    {
        QTest::addColumn<QPolygonF>("outline");
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<QPointF>("allowed");
        QTest::addColumn<double>("result");
        const QPolygonF left = aidgeometrySquare(-50, 20, -10, 60);
        QTest::newRow("left, toward") << left << QPointF(30, 0) << QPointF(30, 0) << 10.0;
        // The limit is the gap of 10 plus the width of 100: the leading side goes from x = -10 to
        // the far side at 100.
        QTest::newRow("left, past the far side") << left << QPointF(500, 0) << QPointF(110, 0) << 10.0;
        QTest::newRow("left, away") << left << QPointF(-5, 0) << QPointF(0, 0) << 10.0;
        // Sideways the outline may slide until it would leave the rectangle's span: its bottom
        // goes from 60 to 0, a move of -60, and downward its top from 20 to 100, a move of 80.
        QTest::newRow("left, up") << left << QPointF(0, -100) << QPointF(0, -60) << 10.0;
        QTest::newRow("left, down") << left << QPointF(0, 100) << QPointF(0, 80) << 10.0;
        // This outline stands right of the rectangle, 20 away, so its left side may travel from
        // 120 to 0.
        const QPolygonF above = aidgeometrySquare(120, 20, 160, 60);
        QTest::newRow("right, toward far") << above << QPointF(-200, 0) << QPointF(-120, 0) << 20.0;
        // The part that leads away is dropped while the part along the side is kept.
        QTest::newRow("right, away") << above << QPointF(5, 3) << QPointF(0, 3) << 20.0;
        const QPolygonF top = aidgeometrySquare(20, -60, 60, -20);
        QTest::newRow("above, down far") << top << QPointF(0, 300) << QPointF(0, 120) << 20.0;
        QTest::newRow("above, away") << top << QPointF(0, -5) << QPointF(0, 0) << 20.0;
        QTest::newRow("above, sideways") << top << QPointF(-100, 10) << QPointF(-60, 10) << 20.0;
        QTest::newRow("above, other way") << top << QPointF(100, 10) << QPointF(80, 10) << 20.0;
        const QPolygonF below = aidgeometrySquare(20, 130, 60, 170);
        QTest::newRow("below, up far") << below << QPointF(0, -300) << QPointF(0, -130) << 30.0;
        QTest::newRow("below, away") << below << QPointF(0, 5) << QPointF(0, 0) << 30.0;
        // Beyond the corner (100, 100), across the side x + y = 220.
        const QPolygonF slanted({QPointF(160, 60), QPointF(160, 160), QPointF(60, 160)});
        QTest::newRow("slanted, toward") << slanted << QPointF(-30, -30) << QPointF(-30, -30) << -2.0;
        // Limited to the travel of the slanted side to the corner plus the
        // rectangle's extent along the move: the side stops on the far corner.
        QTest::newRow("slanted, toward far") << slanted << QPointF(-300, -300) << QPointF(-110, -110) << -2.0;
        // Straight up the slanted side needs 20 to reach the corner, and the rectangle adds its
        // height of 100, which makes 120.
        QTest::newRow("slanted, straight up far") << slanted << QPointF(0, -300) << QPointF(0, -120) << -2.0;
        QTest::newRow("slanted, partly away") << slanted << QPointF(20, -20) << QPointF(0, -20) << -2.0;
        QTest::newRow("slanted, away") << slanted << QPointF(20, 20) << QPointF(0, 0) << -2.0;
        const QPolygonF inside = aidgeometrySquare(40, 40, 60, 60);
        QTest::newRow("inside, right") << inside << QPointF(100, 0) << QPointF(60, 0) << -1.0;
        QTest::newRow("inside, left") << inside << QPointF(-100, 0) << QPointF(-60, 0) << -1.0;
        QTest::newRow("inside, up") << inside << QPointF(0, -100) << QPointF(0, -60) << -1.0;
        QTest::newRow("inside, down") << inside << QPointF(0, 100) << QPointF(0, 60) << -1.0;
        // An overlapping outline is limited along its path, so both parts shrink alike and the
        // direction stays.
        QTest::newRow("inside, diagonal") << inside << QPointF(100, 100) << QPointF(60, 60) << -1.0;
        QTest::newRow("inside, short") << inside << QPointF(10, -5) << QPointF(10, -5) << -1.0;
    }

    void clamp()
    {
        QFETCH(QPolygonF, outline);
        QFETCH(QPointF, move);
        QFETCH(QPointF, allowed);
        QFETCH(double, result);
        double dx = move.x();
        double dy = move.y();
        const double code = zt::clampTranslation(dx, dy, QRectF(0, 0, 100, 100), outline);
        // Several allowed parts are 0, where a relative comparison would reject the smallest
        // rounding error, so the tolerance is absolute.
        QVERIFY2(qAbs(dx - allowed.x()) < 1e-6 && qAbs(dy - allowed.y()) < 1e-6,
                 qPrintable(QStringLiteral("%1, %2").arg(dx).arg(dy)));
        QCOMPARE(code, result);
    }

    // Over random convex outlines and moves, an outline that overlapped keeps
    // overlapping, along the direction asked for and never farther.
    void clampKeepsOverlap()
    {
        // The fixed seed gives the same outlines on each run, so the round number in a failure
        // message is enough to find the case again.
        QRandomGenerator random(73);
        const QRectF r(0, 0, 300, 200);
        int overlapping = 0;
        for (int round = 0; round < 3000; ++round) {
            const QPointF centre(random.bounded(-200, 500), random.bounded(-200, 400));
            QList<QPointF> points;
            const int count = 3 + random.bounded(6);
            for (int i = 0; i < count; ++i)
                points << centre + QPointF(random.bounded(-150, 150), random.bounded(-150, 150));
            const QPolygonF outline = aidgeometryHull(points);
            // Hulls of fewer than three corners have no area, and outlines that miss the rectangle
            // are outside the promise tested here.
            if (outline.size() < 3 || zt::polygonMissesRect(r, outline))
                continue;
            ++overlapping;
            const QPointF move(random.bounded(-900, 900) + random.generateDouble(),
                               random.bounded(-900, 900) + random.generateDouble());
            double dx = move.x();
            double dy = move.y();
            // Touching along a side of the rectangle counts as lying beside it, gap 0.
            const double code = zt::clampTranslation(dx, dy, r, outline);
            QVERIFY(code == -1.0 || code == 0.0);
            QVERIFY2(!zt::polygonMissesRect(r, outline.translated(dx, dy)), qPrintable(QString::number(round)));
            // The cross product of the asked and the allowed move is 0 when they are parallel; the
            // tolerance grows with the squared length of the move. Code 0 is left out because
            // beside the rectangle each part is limited by itself, as (-100, 10) becoming (-60,
            // 10) shows in clamp_data().
            if (code == -1.0)
                QVERIFY(qAbs(dx * move.y() - dy * move.x()) <= 1e-9 * QPointF::dotProduct(move, move));
            QVERIFY(qAbs(dx) <= qAbs(move.x()) + 1e-9 && qAbs(dy) <= qAbs(move.y()) + 1e-9);
        }
        // Rounds can be skipped, so this makes sure that enough outlines were really put to the
        // test.
        QVERIFY(overlapping > 500);
    }

    void gapAndContact()
    {
        const QRectF r(0, 0, 100, 100);
        // The third argument takes the codes that clampTranslation() returns. A positive one is
        // the gap already.
        QCOMPARE(zt::outlineGap(r, aidgeometrySquare(-50, 20, -10, 60), 10), 10.0);
        const QPolygonF slanted({QPointF(160, 60), QPointF(160, 160), QPointF(60, 160)});
        // For -2 the gap is the distance of the corner (100, 100) from the line x + y = 220, which
        // is 20 / sqrt(2), about 14.14.
        QVERIFY(qAbs(zt::outlineGap(r, slanted, -2) - 20 / std::sqrt(2.0)) < 1e-9);
        QCOMPARE(zt::outlineGap(r, aidgeometrySquare(40, 40, 60, 60), -1), std::numeric_limits<double>::infinity());

        // Opposite edges 10 apart: end gaps 10 + 10.
        QPointF own;
        QPointF partner;
        QVERIFY(zt::edgesOverlap(QPointF(0, 0), QPointF(100, 0), QPointF(120, 10), QPointF(-20, 10), 40 * 40, &own,
                                 &partner));
        // The projections share x from 0 to 100, and the contact points are the middle of that
        // stretch on each edge, although the partner runs the other way and is longer.
        QCOMPARE(own, QPointF(50, 0));
        QCOMPARE(partner, QPointF(50, 10));
        // The limit is given squared and is exclusive: end gaps adding up to 20 do not pass a
        // limit of 20 * 20.
        QVERIFY(!zt::edgesOverlap(QPointF(0, 0), QPointF(100, 0), QPointF(120, 10), QPointF(-20, 10), 20 * 20,
                                  nullptr, nullptr));
        // Partly overlapping along a vertical partner edge: the overlap's middle.
        QVERIFY(zt::edgesOverlap(QPointF(0, 0), QPointF(0, 100), QPointF(5, 150), QPointF(5, 50), 40 * 40, &own,
                                 &partner));
        // The edges share y from 50 to 100, so the middle is 75 on both.
        QCOMPARE(own, QPointF(0, 75));
        QCOMPARE(partner, QPointF(5, 75));
        // Projections meeting in one point do not attach.
        QVERIFY(!zt::edgesOverlap(QPointF(0, 0), QPointF(100, 0), QPointF(200, 10), QPointF(100, 10), 1e9, nullptr,
                                  nullptr));
    }

    void halving()
    {
        // The smallest value that still fits, found from the two ends.
        const double found = zt::halveTowards(100, 0, [](double v) { return v >= 37.25; });
        QVERIFY(found >= 37.25 && found - 37.25 < 1e-9);
    }
};

ZT_TEST_MAIN(TestAidGeometry)
#include "tst_aidgeometry.moc"
