/*
 * Runs the Shield, a coloured rectangle laid over a graphics view, through showing, moving, fading
 * and hiding, and checks its geometry, its colour and the order of its signals. Every test builds
 * a fresh ShieldFixture, shows the shield and compares the recorded events or the item's state
 * with what is expected. The moves are driven by a time line, so the timed tests let the event
 * loop run until the expected events arrive. Functions ending in _data supply the rows for the
 * test of the same name.
 */
#include "support/testenv.h"

#include "common/widgets/shield.h"

#include <QGraphicsEffect>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimeLine>

#include <cmath>
#include <memory>

using zt::Shield;

namespace {

// The page view with its scene and the one shield over it; every signal of the
// shield is recorded by name, in order.
struct ShieldFixture {
    QGraphicsScene scene;
    QGraphicsView view;
    std::unique_ptr<Shield> shield;
    QStringList events;

    ShieldFixture()
    {
        scene.setSceneRect(0, 0, 800, 600);
        view.setScene(&scene);
        shield.reset(new Shield(&view));
        Shield *s = shield.get();
        QObject::connect(s, &Shield::showed, [this] { events << QStringLiteral("showed"); });
        QObject::connect(s, &Shield::movingStarted, [this] { events << QStringLiteral("movingStarted"); });
        QObject::connect(s, &Shield::movingStopped, [this] { events << QStringLiteral("movingStopped"); });
        QObject::connect(s, &Shield::hidingStarted, [this] { events << QStringLiteral("hidingStarted"); });
        QObject::connect(s, &Shield::wasHidden, [this] { events << QStringLiteral("wasHidden"); });
    }
    // After this body the shield is destroyed before the view and the scene, the reverse of their
    // declaration. A scene owns the items on it, so removeItem hands the shield back and leaves
    // the unique_ptr as its only owner.
    ~ShieldFixture()
    {
        // The shield outlives any page; take it off the scene before both go.
        if (shield->scene())
            shield->scene()->removeItem(shield.get());
    }
};

} // namespace

class TestShield : public QObject {
    Q_OBJECT
private slots:
    void showPlacesTheRectangle();
    void colourText_data();
    void colourText();
    void hideWithoutMoveRemovesAtOnce();
    void moveThenDisappear_data();
    void moveThenDisappear();
    void fadeOfNoLengthKeepsTheOrder();
    void moveFollowsTheCurve_data();
    void moveFollowsTheCurve();
    void moveLengthDefaultsToOneSecond();
};

void TestShield::showPlacesTheRectangle()
{
    ShieldFixture f;
    QCOMPARE(Shield::instance(), f.shield.get());
    QVERIFY(f.shield->isHidden());
    QCOMPARE(f.shield->zValue(), 999.0);
    // A shield that is not shown refuses to move: the call returns false and emits nothing.
    QVERIFY(!f.shield->moveShield(10, 10, 0, 100, 0, 0));
    QVERIFY(f.events.isEmpty());

    f.shield->showShield(10, 20, 100, 50, QStringLiteral("#80FF0000"));
    QCOMPARE(f.events, QStringList{"showed"});
    QVERIFY(!f.shield->isHidden());
    QCOMPARE(f.shield->scene(), &f.scene);
    QCOMPARE(f.shield->pos(), QPointF(10, 20));
    QCOMPARE(f.shield->rect(), QRectF(0, 0, 100, 50));
    // The outline's pen is one unit wide and half of it lies outside the rectangle, so the
    // bounding corner is (9.5, 19.5) and not (10, 20).
    QCOMPARE(f.shield->sceneBoundingRect().topLeft(), QPointF(10, 20) - QPointF(0.5, 0.5));
    QCOMPARE(f.shield->brush().style(), Qt::SolidPattern);
    QCOMPARE(f.shield->brush().color(), QColor(255, 0, 0, 128));

    // A shown shield ignores another show.
    f.shield->showShield(0, 0, 5, 5, QStringLiteral("#FF0000FF"));
    QCOMPARE(f.events, QStringList{"showed"});
    QCOMPARE(f.shield->pos(), QPointF(10, 20));
    QCOMPARE(f.shield->brush().color(), QColor(255, 0, 0, 128));
}

// Colours are read as #AARRGGBB by position, two hex digits at offsets 1, 3, 5 and 7, and a
// missing or unreadable pair counts as 0. So #FF has only an alpha, and in the word red the
// letters e and d give alpha 0xED, or 237, while the first letter is skipped.
void TestShield::colourText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("alpha only: opaque black") << "#FF" << QColor(0, 0, 0, 255);
    QTest::newRow("half-transparent red") << "#80FF0000" << QColor(255, 0, 0, 128);
    QTest::newRow("lower-case digits") << "#ff00ff00" << QColor(0, 255, 0, 255);
    QTest::newRow("bad alpha pair reads 0") << "#zz112233" << QColor(0x11, 0x22, 0x33, 0);
    QTest::newRow("bad green pair reads 0") << "#FF11gg33" << QColor(0x11, 0, 0x33, 255);
    QTest::newRow("empty text") << "" << QColor(0, 0, 0, 0);
    QTest::newRow("a colour name is read by position") << "red" << QColor(0, 0, 0, 0xED);
}

void TestShield::colourText()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    ShieldFixture f;
    f.shield->showShield(0, 0, 10, 10, text);
    QCOMPARE(f.shield->brush().color(), colour);
}

void TestShield::hideWithoutMoveRemovesAtOnce()
{
    ShieldFixture f;
    f.shield->hideShield();
    QVERIFY(f.events.isEmpty());
    f.shield->showShield(0, 0, 10, 10, QStringLiteral("#FF000000"));
    f.shield->hideShield();
    // With no move before it the hide takes no fade, so hidingStarted is absent.
    QCOMPARE(f.events, (QStringList{"showed", "wasHidden"}));
    QVERIFY(f.shield->isHidden());
    QVERIFY(!f.shield->scene());
    QVERIFY(f.scene.items().isEmpty());
}

// Types 0 and 1 end with the shield hidden, while 2 and unknown values leave it shown. The fading
// row expects movingStopped twice: once when the motion ends and again when the fade ends, just
// before wasHidden.
void TestShield::moveThenDisappear_data()
{
    QTest::addColumn<int>("disappearType");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("staysShown");

    QTest::newRow("0 removes at once") << 0 << QStringList{"movingStarted", "movingStopped", "wasHidden"} << false;
    QTest::newRow("1 fades, then removes")
        << 1 << QStringList{"movingStarted", "movingStopped", "hidingStarted", "movingStopped", "wasHidden"} << false;
    QTest::newRow("2 stays") << 2 << QStringList{"movingStarted", "movingStopped"} << true;
    QTest::newRow("unknown type stays") << 7 << QStringList{"movingStarted", "movingStopped"} << true;
}

void TestShield::moveThenDisappear()
{
    QFETCH(int, disappearType);
    QFETCH(QStringList, events);
    QFETCH(bool, staysShown);

    ShieldFixture f;
    f.shield->showShield(100, 100, 50, 50, QStringLiteral("#FF202020"));
    f.events.clear();
    // The arguments are the offsets in x and y, the curve, the length of the move in milliseconds,
    // what happens afterwards and the length of the fade.
    QVERIFY(f.shield->moveShield(200, -40, 0, 120, disappearType, 150));
    QCOMPARE(f.events, QStringList{"movingStarted"});
    QTRY_COMPARE_WITH_TIMEOUT(f.events, events, 5000);
    // Nothing further arrives once the last step is reported.
    QTest::qWait(300);
    QCOMPARE(f.events, events);
    // The offsets add to the start: 100 + 200 = 300 and 100 - 40 = 60. Removal from the scene does
    // not reset the position, so this holds for hidden shields too.
    QCOMPARE(f.shield->pos(), QPointF(300, 60));
    QCOMPARE(f.shield->isHidden(), !staysShown);
    QCOMPARE(f.shield->scene() == &f.scene, staysShown);

    f.events.clear();
    f.shield->hideShield();
    if (disappearType == 2) {
        // The next hide removes it at once.
        QCOMPARE(f.events, QStringList{"wasHidden"});
        QVERIFY(f.shield->isHidden());
    } else if (disappearType == 7) {
        // An unknown type keeps the shield until a move sets a known one.
        QVERIFY(f.events.isEmpty());
        QVERIFY(!f.shield->isHidden());
    } else {
        QVERIFY(f.events.isEmpty());
    }

    if (disappearType == 1) {
        // After a fade the shield shows fully opaque again: the effect is off.
        QVERIFY(f.shield->graphicsEffect());
        QVERIFY(!f.shield->graphicsEffect()->isEnabled());
    }
}

// A fade of length 0 must report the same five events as one that takes time; skipping
// hidingStarted or the second movingStopped would fail here.
void TestShield::fadeOfNoLengthKeepsTheOrder()
{
    ShieldFixture f;
    f.shield->showShield(0, 0, 50, 50, QStringLiteral("#FF202020"));
    f.events.clear();
    QVERIFY(f.shield->moveShield(10, 0, 2, 60, 1, 0));
    const QStringList expected{"movingStarted", "movingStopped", "hidingStarted", "movingStopped", "wasHidden"};
    QTRY_COMPARE_WITH_TIMEOUT(f.events, expected, 5000);
    QVERIFY(f.shield->isHidden());
}

void TestShield::moveFollowsTheCurve_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("0 even") << 0;
    QTest::newRow("1 speeding up") << 1;
    QTest::newRow("2 slowing down") << 2;
    QTest::newRow("other: no motion") << 3;
}

void TestShield::moveFollowsTheCurve()
{
    QFETCH(int, type);
    // The three known curves run from 0 to 1 and differ in between: at t = 0.5 type 0 gives 0.5,
    // type 1 gives 0.5 x 2^-0.5 = 0.354 and type 2 gives sin(45 degrees) = 0.707. Any other type
    // gives 0, so the shield stays put.
    auto curve = [type](double t) {
        switch (type) {
        case 0:
            return t;
        case 1:
            return t * std::pow(2.0, t - 1.0);
        case 2:
            return std::sin(t * M_PI / 2.0);
        }
        return 0.0;
    };

    ShieldFixture f;
    f.shield->showShield(50, 80, 20, 20, QStringLiteral("#FF000000"));
    QVERIFY(f.shield->moveShield(400, 200, type, 400, 2, 0));
    auto *timeLine = f.shield->findChild<QTimeLine *>();
    QVERIFY(timeLine);

    // Every step of the run lies on the curve: progress t of the time line
    // gives the position start + f(t) x (dx, dy).
    // The progress itself grows evenly with the time.
    int samples = 0;
    double worst = 0;
    double worstProgress = 0;
    QObject::connect(timeLine, &QTimeLine::valueChanged, [&](qreal t) {
        const QPointF expected = QPointF(50, 80) + curve(t) * QPointF(400, 200);
        worst = qMax(worst, (f.shield->pos() - expected).manhattanLength());
        // The run lasts 400 ms, so at 100 ms t must be 0.25. The shield applies the curve to t
        // itself; the easing that QTimeLine has by default would bend t and fail this check.
        worstProgress = qMax(worstProgress, std::abs(t - timeLine->currentTime() / 400.0));
        ++samples;
    });
    QTRY_VERIFY_WITH_TIMEOUT(f.events.contains(QStringLiteral("movingStopped")), 5000);
    QVERIFY(samples >= 3);
    QVERIFY2(worst < 1.0, qPrintable(QString::number(worst)));
    QVERIFY2(worstProgress < 1e-9, qPrintable(QString::number(worstProgress)));
    QCOMPARE(f.shield->pos(), type == 3 ? QPointF(50, 80) : QPointF(450, 280));
}

void TestShield::moveLengthDefaultsToOneSecond()
{
    ShieldFixture f;
    f.shield->showShield(0, 0, 20, 20, QStringLiteral("#FF000000"));
    QVERIFY(f.shield->moveShield(10, 10, 0, 0, 2, 0));
    auto *timeLine = f.shield->findChild<QTimeLine *>();
    QVERIFY(timeLine);
    QCOMPARE(timeLine->duration(), 1000);
    // The event loop has not run, so the first move is still under way; the second is accepted and
    // gets a time line of its own. A negative length falls back to 1000 ms just as 0 does.
    QVERIFY(f.shield->moveShield(10, 10, 0, -5, 2, 0));
    const QList<QTimeLine *> lines = f.shield->findChildren<QTimeLine *>();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.last()->duration(), 1000);
}

ZT_TEST_MAIN(TestShield)
#include "tst_shield.moc"
