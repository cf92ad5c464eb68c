// The compass driven with the mouse: which part a press takes, the close mark,
// opening by the pencil leg, lengthening by the hinge, drawing arcs by the
// lower hole into a stored arc row or the free-hand layer, the sweep across
// full turns, a refused insert, snapping at release, and the opening set in
// numbers.

#include "aidfixture.h"

#include "common/geometry/vectorangle.h"
#include "document/records/fileitem.h"
#include "scene/aids/abstractsvg.h"
#include "scene/aids/compass.h"
#include "scene/freehand/freehandlayer.h"
#include "scene/shapes/arcitem.h"

#include <cmath>

using aidfixture::Page;
using aidfixture::turned;
using zt::CompassDragMode;

Q_DECLARE_METATYPE(CompassDragMode)

class TestCompass : public QObject {
    Q_OBJECT

    std::unique_ptr<Page> m_page;
    zt::Compass *m_compass = nullptr;

    QPointF tipScene() const { return m_compass->mapToScene(m_compass->needleTip()); }
    QPointF pencilScene() const { return m_compass->mapToScene(m_compass->pencilTip()); }
    void placeNeedle(const QPointF &at)
    {
        const QPointF shift = at - tipScene();
        m_compass->moveBy(shift.x(), shift.y());
    }
    QList<QGraphicsItem *> arcItems() const
    {
        QList<QGraphicsItem *> arcs;
        for (QGraphicsItem *item : m_page->scene->items())
            if (dynamic_cast<zt::ArcItem *>(item))
                arcs << item;
        return arcs;
    }
    // Drags the lower hole around the needle through the angles (degrees,
    // clockwise) in steps of 10, releasing at the last unless told not to.
    void drawThrough(const QList<double> &angles, bool release = true)
    {
        const QPointF hole = m_compass->mapToScene(m_compass->drawHole());
        const QPointF centre = tipScene();
        m_page->press(hole);
        double at = 0;
        for (double target : angles) {
            const double step = target > at ? 10 : -10;
            while (std::fabs(target - at) > 1e-9) {
                at = std::fabs(target - at) < 10 ? target : at + step;
                m_page->move(turned(hole, centre, at));
            }
        }
        if (release)
            m_page->release(turned(hole, centre, at));
    }
    double storedSpan()
    {
        QSqlQuery q(QStringLiteral("select region from items where type = 'arc' order by id desc"));
        if (!q.next())
            return 0;
        double radius = 0, start = 0, span = 0;
        zt::parseArcGeometry(q.value(0).toString(), radius, start, span);
        return span;
    }

private slots:
    void init()
    {
        m_page.reset(new Page(QStringLiteral("compass")));
        // Arcs become stored items ("line"); the tests of the free-hand kind set it.
        zt::prefs().rulerLineType = 1;
        m_compass = new zt::Compass(m_page->view.get(), m_page->scene.get());
        m_page->scene->compass = m_compass;
        m_page->scene->addItem(m_compass);
        placeNeedle(QPointF(400, 500));
    }
    void cleanup()
    {
        m_compass = nullptr;
        m_page.reset();
    }

    void pressModes_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<CompassDragMode>("mode");
        QTest::newRow("hinge disc") << QPointF(22, 44.5) << CompassDragMode::LegLength;
        QTest::newRow("head below the X") << QPointF(31, 23.5) << CompassDragMode::LegLength;
        QTest::newRow("upper hole") << QPointF(33, 258) << CompassDragMode::Turn;
        QTest::newRow("lower hole") << QPointF(33, 354) << CompassDragMode::Draw;
        QTest::newRow("pencil leg below the clamp top") << QPointF(37, 286) << CompassDragMode::Open;
        QTest::newRow("pencil leg above the clamp top") << QPointF(33, 144.5) << CompassDragMode::Move;
        QTest::newRow("needle leg") << QPointF(11, 194.5) << CompassDragMode::Move;
    }

    void pressModes()
    {
        QFETCH(QPointF, at);
        QFETCH(CompassDragMode, mode);
        QCOMPARE(m_compass->turnHole(), QPointF(33, 258));
        QCOMPARE(m_compass->drawHole(), QPointF(33, 354));
        m_page->press(m_compass->mapToScene(at));
        QCOMPARE(m_compass->dragMode(), mode);
        QVERIFY(m_compass->dragging);
        m_page->release(m_compass->mapToScene(at));
        QVERIFY(!m_compass->dragging);
    }

    void closeMark()
    {
        QVERIFY(m_page->host->compassAction->isChecked());
        const QPointF cross = m_compass->mapToScene(m_compass->headPoint(0, -35));
        m_page->press(cross);
        QVERIFY(m_page->host->compassAction->isChecked()); // queued
        m_page->release(cross);
        QApplication::processEvents();
        QVERIFY(!m_page->host->compassAction->isChecked());
    }

    void openingInNumbers()
    {
        // Closing at or below 4.5 keeps exactly the given angle.
        m_compass->setRadius(-37.25, 4.5);
        QCOMPARE(m_compass->opening(), 0.0);
        QCOMPARE(m_compass->rotation(), -37.25);
        // A span the legs cannot reach lengthens them and opens to 120 degrees;
        // the head swings left, so the picture moves right.
        m_compass->setRadius(0, 1000);
        QCOMPARE(m_compass->opening(), 2.0943951023931953);
        QVERIFY(qAbs(m_compass->legExtension() + 210.5 - zt::Compass::minLegLength(1000.0 * 1000)) < 1e-9);
        QVERIFY(m_compass->hingeCentre().x() > 22);
        placeNeedle(QPointF(400, 500));
        QVERIFY(qAbs(QLineF(tipScene(), pencilScene()).length() - 1000) < 1e-6);
        QVERIFY(qAbs(zt::angleOfVector(pencilScene().x() - 400, pencilScene().y() - 500)) < 1e-6
                || qAbs(zt::angleOfVector(pencilScene().x() - 400, pencilScene().y() - 500) - 360) < 1e-6);
        // Within reach: the legs keep their length.
        m_compass->setScriptRadius(30, 250);
        QCOMPARE(m_compass->legExtension(), 131.0);
        QPointF tip;
        double angle = 0, radius = 0, height = 0;
        placeNeedle(QPointF(400, 500));
        m_compass->geometry(&tip, &angle, &radius, &height);
        QVERIFY(qAbs(radius - 250) < 1e-6);
        QVERIFY(qAbs(angle - 30) < 1e-6);
        QCOMPARE(height, 341.5);
    }

    // Dragging the pencil leg opens the legs; the needle stays where it is.
    void openByThePencilLeg()
    {
        const QPointF needle = tipScene();
        const QPointF grip = m_compass->mapToScene(QPointF(37, 286));
        m_page->drag({grip, grip + QPointF(120, 0), grip + QPointF(200, 40)});
        QVERIFY(m_compass->opening() > 0.3);
        QVERIFY(QLineF(tipScene(), needle).length() < 1e-6);
        QVERIFY(QLineF(tipScene(), pencilScene()).length() > 150);

        // Pulled far away it opens to 120 degrees at most; the picture shifts right.
        const QPointF grip2 = m_compass->mapToScene(m_compass->pencilTip() + QPointF(0, -80));
        m_page->drag({grip2, grip2 + QPointF(600, -300)});
        QVERIFY(m_compass->opening() <= 2.0943951023931953);
        QVERIFY(QLineF(tipScene(), needle).length() < 1e-6);
    }

    // Dragging the hinge lengthens the legs; both tips stay.
    void lengthenByTheHinge()
    {
        m_compass->setRadius(0, 200);
        placeNeedle(QPointF(300, 600));
        const QPointF needle = tipScene();
        const QPointF pencil = pencilScene();
        const double before = m_compass->scaledHeight();
        const QPointF hinge = m_compass->mapToScene(m_compass->hingeCentre());
        m_page->drag({hinge, hinge + QPointF(0, -60)});
        QVERIFY(m_compass->scaledHeight() > before + 30);
        QVERIFY(QLineF(tipScene(), needle).length() < 1e-6);
        QVERIFY(QLineF(pencilScene(), pencil).length() < 1e-6);
    }

    void drawStoredArc()
    {
        m_compass->setRadius(30, 200);
        placeNeedle(QPointF(400, 400));
        drawThrough({90});
        QCOMPARE(m_page->rows(QStringLiteral("arc")), 1);
        QSqlQuery q(QStringLiteral("select id, region, layer, left, top, pen_color, pen_width from items where type = 'arc'"));
        QVERIFY(q.next());
        double radius = 0, start = 0, span = 0;
        zt::parseArcGeometry(q.value(1).toString(), radius, start, span);
        QVERIFY(qAbs(radius - 200) < 1e-3);
        QVERIFY(qAbs(start - 330) < 1e-3);
        QVERIFY2(qAbs(span + 90) < 0.2, qPrintable(q.value(1).toString()));
        QCOMPARE(q.value(2).toInt(), 112);
        QCOMPARE(q.value(3).toInt(), 400);
        QCOMPARE(q.value(4).toInt(), 400);
        QCOMPARE(q.value(6).toInt(), 3);
        // The item on the page carries the row's own id.
        const QList<QGraphicsItem *> arcs = arcItems();
        QCOMPARE(arcs.size(), 1);
        QCOMPARE(dynamic_cast<zt::ArcItem *>(arcs.first())->id, q.value(0).toInt());
        QVERIFY(q.value(0).toInt() > 0);
    }

    void sweepAcrossTurns()
    {
        m_compass->setRadius(0, 150);
        placeNeedle(QPointF(400, 400));
        // One and a half turns clockwise and back to a quarter: continuous.
        drawThrough({540}, false);
        QVERIFY2(qAbs(m_compass->sweep() + 540) < 0.5, qPrintable(QString::number(m_compass->sweep())));
        // Back the other way, within the same drag.
        const QPointF centre = tipScene();
        const QPointF holeNow = m_compass->mapToScene(m_compass->drawHole());
        for (int back = 10; back <= 450; back += 10)
            m_page->move(turned(holeNow, centre, -back));
        QVERIFY2(qAbs(m_compass->sweep() + 90) < 0.5, qPrintable(QString::number(m_compass->sweep())));
        m_page->release(turned(holeNow, centre, -450));
        QVERIFY(qAbs(storedSpan() + 90) < 0.5);

        // A full turn stores at most 359.999.
        drawThrough({360});
        QCOMPARE(storedSpan(), -359.999);
        QCOMPARE(m_page->rows(QStringLiteral("arc")), 2);

        // There and back to the start: a zero sweep stores nothing.
        drawThrough({40, 0});
        QCOMPARE(m_page->rows(QStringLiteral("arc")), 2);
        QCOMPARE(arcItems().size(), 2);
    }

    void drawIntoFreeHand()
    {
        zt::prefs().rulerLineType = 2;
        m_compass->setRadius(0, 150);
        placeNeedle(QPointF(400, 400));
        const int steps = m_page->scene->stepCounter();
        drawThrough({120});
        QCOMPARE(m_page->rows(QStringLiteral("arc")), 0);
        QVERIFY(arcItems().isEmpty());
        QCOMPARE(m_page->scene->stepCounter(), steps + 1);
        QVERIFY(m_page->scene->findLayer(QStringLiteral("teacher")));
    }

    // A store that refuses the row leaves no item on the page.
    void refusedInsert()
    {
        m_compass->setRadius(0, 150);
        placeNeedle(QPointF(400, 400));
        drawThrough({90}, false);
        zt::setCurrentDocument(nullptr);
        const QPointF centre = tipScene();
        m_page->release(turned(m_compass->mapToScene(m_compass->drawHole()), centre, 0));
        zt::setCurrentDocument(m_page->doc.get());
        QVERIFY(arcItems().isEmpty());
        QCOMPARE(m_page->rows(QStringLiteral("arc")), 0);
        // The preview went with the release.
        for (QGraphicsItem *item : m_page->scene->items())
            QVERIFY(item->zValue() != 930 || item == m_compass);

        // A document that takes no writes refuses the row, which the store
        // reports: no item either.
        QSqlQuery pragma;
        QVERIFY(pragma.exec(QStringLiteral("pragma query_only = 1")));
        {
            zt::test::ModalAnswerer answerer([](QWidget *modal) { modal->close(); });
            drawThrough({90});
            QCOMPARE(answerer.answered(), 1);
        }
        QVERIFY(pragma.exec(QStringLiteral("pragma query_only = 0")));
        QVERIFY(arcItems().isEmpty());
        QCOMPARE(m_page->rows(QStringLiteral("arc")), 0);
        // Writable again, the same drawing stores one.
        drawThrough({90});
        QCOMPARE(arcItems().size(), 1);
        QCOMPARE(m_page->rows(QStringLiteral("arc")), 1);
    }

    void releaseSnapping()
    {
        m_page->host->snapToPoints = true;
        m_page->scene->addItem(new aidfixture::SnapRect(300, 300, 150, 100));
        // Moved by the needle leg: the needle tip lands on the corner.
        const QPointF leg = m_compass->mapToScene(QPointF(11, 194.5));
        m_page->drag({leg, leg + (QPointF(296, 305) - tipScene())});
        QVERIFY2(QLineF(tipScene(), QPointF(300, 300)).length() < 1e-6,
                 qPrintable(QStringLiteral("%1 %2").arg(tipScene().x()).arg(tipScene().y())));

        // Opened by the lead, 10 units above the tip, to near the far corner:
        // the pencil tip lands on it.
        const QPointF grip = m_compass->mapToScene(m_compass->pencilTip() + QPointF(0, -10));
        m_page->drag({grip, QPointF(446, 392)});
        QVERIFY2(QLineF(pencilScene(), QPointF(450, 400)).length() < 1e-3,
                 qPrintable(QStringLiteral("%1 %2").arg(pencilScene().x()).arg(pencilScene().y())));
        QVERIFY(QLineF(tipScene(), QPointF(300, 300)).length() < 1e-6);
    }

    // With the pen the compass still takes presses where it paints; between
    // its legs the press is the pen's.
    void pressesUnderThePen()
    {
        m_page->host->tool = 3;
        m_compass->setRadius(0, 200);
        placeNeedle(QPointF(400, 500));
        const QPointF inside = (m_compass->needleTip() + m_compass->pencilTip()) / 2 - QPointF(0, 20);
        QVERIFY(m_compass->contains(inside));
        QVERIFY(!zt::AbstractSVG::isOpaqueAt(m_compass, inside));
        const QPointF between = m_compass->mapToScene(inside);
        m_page->drag({between, between + QPointF(60, 0)});
        QVERIFY(QLineF(tipScene(), QPointF(400, 500)).length() < 1e-6);
        const QPointF leg = m_compass->mapToScene((m_compass->needleTip() + m_compass->hingeCentre()) / 2);
        m_page->drag({leg, leg + QPointF(60, 0)});
        QVERIFY(QLineF(tipScene(), QPointF(460, 500)).length() < 1e-6);
    }

    // No move takes the whole compass out of the visible area.
    void keptInView()
    {
        const QPointF leg = m_compass->mapToScene(QPointF(11, 194.5));
        m_page->drag({leg, leg + QPointF(-3000, 0)});
        QVERIFY(!m_compass->isOutsideArea(zt::visibleSceneRect(m_page->view.get())));
    }
};

ZT_TEST_MAIN(TestCompass)
#include "tst_compass.moc"
