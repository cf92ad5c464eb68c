// Snapping a point to the characteristic points of the page's shapes.

#include "support/testenv.h"

#include "common/geometry/snapping.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>

using zt::SnapShape;

namespace {

// Stand-ins for the page's shape classes: a Qt base and the snapping face.
class TestPoint : public QGraphicsRectItem, public SnapShape {
public:
    // The small rectangle is centred on the item's origin, so the point it stands for is the
    // item's position.
    explicit TestPoint(const QPointF &at) : QGraphicsRectItem(-2, -2, 4, 4) { setPos(at); }
    Kind snapKind() const override { return Point; }
};

class TestLine : public QGraphicsLineItem, public SnapShape {
public:
    TestLine(const QPointF &a, const QPointF &b) : QGraphicsLineItem(QLineF(a, b)) {}
    Kind snapKind() const override { return Line; }
};

class TestRect : public QGraphicsRectItem, public SnapShape {
public:
    explicit TestRect(const QRectF &r) : QGraphicsRectItem(r) {}
    Kind snapKind() const override { return Rect; }
};

class TestEllipse : public QGraphicsEllipseItem, public SnapShape {
public:
    explicit TestEllipse(const QRectF &r) : QGraphicsEllipseItem(r) {}
    Kind snapKind() const override { return Ellipse; }
};

class TestPoly : public QGraphicsPolygonItem, public SnapShape {
public:
    explicit TestPoly(const QPolygonF &p) : QGraphicsPolygonItem(p) {}
    Kind snapKind() const override { return Poly; }
};

class TestPolyLine : public QGraphicsPathItem, public SnapShape {
public:
    explicit TestPolyLine(const QPolygonF &p) : m_points(p)
    {
        QPainterPath path;
        path.addPolygon(p);
        setPath(path);
    }
    Kind snapKind() const override { return PolyLine; }
    QPolygonF polyLinePoints() const override { return m_points; }

private:
    QPolygonF m_points;
};

// An arc of radius 30 about its position from 0 to 90 degrees.
class TestArc : public QGraphicsPathItem, public SnapShape {
public:
    explicit TestArc(const QPointF &centre)
    {
        QPainterPath path(QPointF(30, 0));
        // Qt counts arc angles anticlockwise from three o'clock while y grows downwards, so 90
        // degrees ends at (0, -30). The path already begins at (30, 0), the arc's start, so no
        // joining line is added.
        path.arcTo(QRectF(-30, -30, 60, 60), 0, 90);
        setPath(path);
        setPos(centre);
    }
    Kind snapKind() const override { return Arc; }
    // The ends are in item coordinates; with the arc placed at (300, 300) they lie on the scene at
    // (330, 300) and (300, 270).
    void arcEndPoints(QPointF &start, QPointF &end) const override
    {
        start = QPointF(30, 0);
        end = QPointF(0, -30);
    }
};

} // namespace

// Qt Test calls init before and cleanup after every test function and data row, so each starts
// with an empty scene, an unscaled view and snapping switched on.
class TestSnapping : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void switchedOffNothingMoves();
    void candidates_data();
    void candidates();
    void nearerCandidateWins();
    void crossingOutsideSegmentsDoesNotCount();
    void radiusFollowsZoom_data();
    void radiusFollowsZoom();
    void excludedItemDoesNotAttract();
    void tieGoesToTopmost();
    void itemTransformsCount();

private:
    bool snapOn = true;
    QGraphicsScene *scene = nullptr;
    QGraphicsView *view = nullptr;
};

void TestSnapping::init()
{
    snapOn = true;
    zt::setSnapToPointsQuery([this] { return snapOn; });
    scene = new QGraphicsScene(-500, -500, 2000, 2000);
    view = new QGraphicsView(scene);
}

// The scene owns the items the tests added and deletes them with itself. The installed query holds
// a pointer to this object, so it is taken back before the object goes.
void TestSnapping::cleanup()
{
    delete view;
    delete scene;
    zt::setSnapToPointsQuery(nullptr);
}

void TestSnapping::switchedOffNothingMoves()
{
    scene->addItem(new TestPoint(QPointF(100, 100)));
    // This lies only about 2.2 units from the point, so with snapping on it would be moved; off,
    // the call returns false and leaves p alone.
    QPointF p(101, 102);
    snapOn = false;
    QVERIFY(!zt::snapToItemPoints(view, scene, p, nullptr));
    QCOMPARE(p, QPointF(101, 102));
    // No switch installed counts as off.
    zt::setSnapToPointsQuery(nullptr);
    QVERIFY(!zt::snapToItemPoints(view, scene, p, nullptr));
    QCOMPARE(p, QPointF(101, 102));
}

// Rows that must not snap repeat the start in the last column. The middle of the line is about
// 70.7 from either end and the ellipse outline row lies 1 unit from the edge, so neither a line's
// middle nor an ellipse's edge is a candidate.
void TestSnapping::candidates_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<bool>("snaps");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("point") << "point" << QPointF(95, 108) << true << QPointF(100, 100);
    QTest::newRow("line end") << "line" << QPointF(203, 196) << true << QPointF(200, 200);
    QTest::newRow("line other end") << "line" << QPointF(100, 110) << true << QPointF(100, 100);
    QTest::newRow("line middle") << "line" << QPointF(150, 150) << false << QPointF(150, 150);
    QTest::newRow("rect top-right") << "rect" << QPointF(155, 8) << true << QPointF(150, 10);
    QTest::newRow("rect bottom-left") << "rect" << QPointF(12, 88) << true << QPointF(10, 90);
    QTest::newRow("ellipse centre") << "ellipse" << QPointF(60, 45) << true << QPointF(60, 50);
    QTest::newRow("ellipse outline") << "ellipse" << QPointF(11, 50) << false << QPointF(11, 50);
    QTest::newRow("polygon vertex") << "poly" << QPointF(48, 95) << true << QPointF(50, 90);
    QTest::newRow("polyline point") << "polyline" << QPointF(78, 14) << true << QPointF(80, 10);
    QTest::newRow("arc position") << "arc" << QPointF(305, 298) << true << QPointF(300, 300);
    QTest::newRow("arc start") << "arc" << QPointF(328, 303) << true << QPointF(330, 300);
    QTest::newRow("arc end") << "arc" << QPointF(296, 268) << true << QPointF(300, 270);
    // The plain rectangle added by the test has its corners about 14.1 from (80, 50), inside the
    // radius of 20, so this row fails if an item without a SnapShape attracts.
    QTest::newRow("nothing near") << "rect" << QPointF(80, 50) << false << QPointF(80, 50);
}

void TestSnapping::candidates()
{
    QFETCH(QString, kind);
    QFETCH(QPointF, from);
    QFETCH(bool, snaps);
    QFETCH(QPointF, to);
    if (kind == "point")
        scene->addItem(new TestPoint(QPointF(100, 100)));
    else if (kind == "line")
        scene->addItem(new TestLine(QPointF(200, 200), QPointF(100, 100)));
    else if (kind == "rect")
        scene->addItem(new TestRect(QRectF(10, 10, 140, 80)));
    else if (kind == "ellipse")
        scene->addItem(new TestEllipse(QRectF(10, 20, 100, 60)));
    else if (kind == "poly")
        scene->addItem(new TestPoly(QPolygonF({{0, 0}, {100, 0}, {50, 90}})));
    else if (kind == "polyline")
        scene->addItem(new TestPolyLine(QPolygonF({{0, 0}, {80, 10}, {0, 100}})));
    else if (kind == "arc")
        scene->addItem(new TestArc(QPointF(300, 300)));
    // A plain Qt item that is not a page shape attracts nothing.
    scene->addRect(QRectF(70, 40, 20, 20));
    QPointF p = from;
    QCOMPARE(zt::snapToItemPoints(view, scene, p, nullptr), snaps);
    QCOMPARE(p, to);
}

void TestSnapping::nearerCandidateWins()
{
    // A rectangle's corner 5 units away and the crossing of two lines 3 away.
    scene->addItem(new TestRect(QRectF(105, 100, 50, 50)));
    scene->addItem(new TestLine(QPointF(50, 53), QPointF(150, 153)));
    scene->addItem(new TestLine(QPointF(50, 153), QPointF(150, 53)));
    // The lines are y = x + 3 and y = 203 - x, which meet at (100, 103). Their ends are more than
    // 68 units off, so only the crossing can give this result.
    QPointF p(100, 100);
    QVERIFY(zt::snapToItemPoints(view, scene, p, nullptr));
    QCOMPARE(p, QPointF(100, 103));
}

// A crossing counts only where both segments reach it. Here the first covers (100, 100), but the
// second runs from y = 130 to y = 110 and stops short.
void TestSnapping::crossingOutsideSegmentsDoesNotCount()
{
    // The lines would cross at (100, 100), beyond the end of the second one.
    scene->addItem(new TestLine(QPointF(50, 100), QPointF(150, 100)));
    scene->addItem(new TestLine(QPointF(100, 130), QPointF(100, 110)));
    QPointF p(101, 99);
    QVERIFY(zt::snapToItemPoints(view, scene, p, nullptr));
    QCOMPARE(p, QPointF(100, 110)); // the end 11 away, not the crossing 1 away
}

// The radius is 20 view pixels, so in scene units it is 20 divided by the zoom: 20 at 100 %, 10 at
// 200 % and 40 at 50 %. The offset (12, 16) is exactly 20 long and must not snap, so the limit
// itself is outside; (12, 15.9) is about 19.9 long and snaps.
void TestSnapping::radiusFollowsZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("snaps");
    QTest::newRow("100 %, at the radius") << 1.0 << QPointF(12, 16) << false;
    QTest::newRow("100 %, inside") << 1.0 << QPointF(12, 15.9) << true;
    QTest::newRow("200 %, at the radius") << 2.0 << QPointF(6, 8) << false;
    QTest::newRow("200 %, inside") << 2.0 << QPointF(6, 7.9) << true;
    QTest::newRow("200 %, beyond") << 2.0 << QPointF(12, 15.9) << false;
    QTest::newRow("50 %, at the radius") << 0.5 << QPointF(24, 32) << false;
    QTest::newRow("50 %, inside") << 0.5 << QPointF(24, 31.9) << true;
}

void TestSnapping::radiusFollowsZoom()
{
    QFETCH(double, zoom);
    QFETCH(QPointF, offset);
    QFETCH(bool, snaps);
    view->setTransform(QTransform::fromScale(zoom, zoom));
    scene->addItem(new TestPoint(QPointF(100, 100)));
    const QPointF from = QPointF(100, 100) + offset;
    QPointF p = from;
    QCOMPARE(zt::snapToItemPoints(view, scene, p, nullptr), snaps);
    QCOMPARE(p, snaps ? QPointF(100, 100) : from);
}

// An item being moved would be its own nearest candidate, so it can be left out. Here it is 1 unit
// away and the other 9, and the other wins; once that is deleted, which also takes it off the
// scene, nothing is left to snap to.
void TestSnapping::excludedItemDoesNotAttract()
{
    auto *moving = new TestPoint(QPointF(100, 100));
    auto *other = new TestPoint(QPointF(110, 100));
    scene->addItem(moving);
    scene->addItem(other);
    QPointF p(101, 100);
    QVERIFY(zt::snapToItemPoints(view, scene, p, moving));
    QCOMPARE(p, QPointF(110, 100));
    delete other;
    QPointF q(101, 100);
    QVERIFY(!zt::snapToItemPoints(view, scene, q, moving));
    QCOMPARE(q, QPointF(101, 100));
}

// Both points lie 10 units from (100, 100), so the z value decides. The values are swapped for the
// second half to rule out that the side or the order of adding settles it.
void TestSnapping::tieGoesToTopmost()
{
    auto *left = new TestPoint(QPointF(90, 100));
    auto *right = new TestPoint(QPointF(110, 100));
    scene->addItem(left);
    scene->addItem(right);
    left->setZValue(2);
    QPointF p(100, 100);
    QVERIFY(zt::snapToItemPoints(view, scene, p, nullptr));
    QCOMPARE(p, QPointF(90, 100));
    left->setZValue(0);
    right->setZValue(2);
    // The first snap moved p onto the left point, so it is set back to keep the distances equal.
    p = QPointF(100, 100);
    QVERIFY(zt::snapToItemPoints(view, scene, p, nullptr));
    QCOMPARE(p, QPointF(110, 100));
}

void TestSnapping::itemTransformsCount()
{
    // A rectangle moved and turned: its corners count where they lie on the scene.
    auto *rect = new TestRect(QRectF(0, 0, 40, 20));
    rect->setPos(200, 100);
    rect->setRotation(90);
    scene->addItem(rect);
    // Turning by 90 degrees maps (x, y) to (-y, x), so the corner (40, 20) goes to (-20, 40) and,
    // moved by (200, 100), to (180, 140). Without the rotation the nearest corner would be (200,
    // 120), about 24 away and out of reach.
    QPointF p(183, 137);
    QVERIFY(zt::snapToItemPoints(view, scene, p, nullptr));
    QCOMPARE(p, QPointF(180, 140));
}

ZT_TEST_MAIN(TestSnapping)
#include "tst_snapping.moc"
