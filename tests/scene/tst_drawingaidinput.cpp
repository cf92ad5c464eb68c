// The drawing aids driven with the mouse on the page view: the close cross,
// turning by the handle (Shift, the angle dialog), presses through transparent
// parts, keeping the outline in view, attaching the ruler and the set square,
// sliding and pulling them apart, snapping at release, the pen beside an edge
// and lengthening whatever the tool.

#include "aidfixture.h"

#include "scene/aids/marker.h"
#include "scene/aids/protractor.h"
#include "scene/aids/ruler.h"
#include "scene/aids/straightedgeaid.h"
#include "scene/aids/trigruler.h"

#include <QGraphicsLineItem>
#include <QInputDialog>

#include <cmath>
#include <limits>

using aidfixture::Page;
using aidfixture::turned;

namespace {

// The window's hide slots as the aids call them by name.
class AidWindow : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void slot_hideRuler() { calls << QStringLiteral("slot_hideRuler"); }
    void slot_hideTrigRuler() { calls << QStringLiteral("slot_hideTrigRuler"); }
    void slot_hideProtractor() { calls << QStringLiteral("slot_hideProtractor"); }
};

double drawingaidinputLineDistance(const QLineF &line, const QPointF &p)
{
    const QPointF d = line.p2() - line.p1();
    return std::fabs(d.x() * (p.y() - line.p1().y()) - d.y() * (p.x() - line.p1().x())) / line.length();
}

} // namespace

class TestDrawingAidInput : public QObject {
    Q_OBJECT

    std::unique_ptr<Page> m_page;

    zt::Ruler *addRuler(const QPointF &pos)
    {
        auto *ruler = new zt::Ruler(m_page->view.get(), m_page->scene.get(), 1, 1, 660);
        m_page->scene->ruler = ruler;
        m_page->scene->addItem(ruler);
        ruler->setPos(pos);
        return ruler;
    }
    zt::TrigRuler *addTrigRuler(const QPointF &pos)
    {
        auto *square = new zt::TrigRuler(m_page->view.get(), m_page->scene.get(), 1, 1);
        m_page->scene->trigRuler = square;
        m_page->scene->addItem(square);
        square->setPos(pos);
        return square;
    }
    // The middle of the ruler's rotation handle and its pivot, in the scene.
    QPointF handleOf(zt::Ruler *ruler) { return ruler->mapToScene(QPointF(ruler->length() - 14, 50)); }

private slots:
    void init() { m_page.reset(new Page(QStringLiteral("aidinput"))); }
    void cleanup() { m_page.reset(); }

    void closeCross()
    {
        AidWindow window;
        m_page->host->window = &window;
        zt::Ruler *ruler = addRuler(QPointF(100, 100));
        const QPointF cross = ruler->mapToScene(ruler->closeRect().center());
        m_page->press(cross);
        QVERIFY(window.calls.isEmpty()); // queued: after the press handler
        QCOMPARE(m_page->host->statusText, QStringLiteral("(115,100) 0\u00BA"));
        m_page->move(cross + QPointF(40, 30));
        m_page->release(cross + QPointF(40, 30));
        QApplication::processEvents();
        QCOMPARE(window.calls, QStringList{QStringLiteral("slot_hideRuler")});
        QCOMPARE(ruler->pos(), QPointF(100, 100));
        QCOMPARE(ruler->rotation(), 0.0);
    }

    void turningByTheHandle()
    {
        zt::Ruler *ruler = addRuler(QPointF(100, 100));
        const QPointF pivot = ruler->mapToScene(ruler->pivot());
        const QPointF handle = handleOf(ruler);
        m_page->drag({handle, turned(handle, pivot, -15), turned(handle, pivot, -30)});
        // The pointer lands on whole pixels.
        QVERIFY2(qAbs(ruler->rotation() + 30) < 0.1, qPrintable(QString::number(ruler->rotation())));
        QCOMPARE(m_page->host->statusText, QStringLiteral("(115,100) 30\u00BA"));
        QVERIFY(!ruler->dragging);

        // With Shift the angle lands on a multiple of 45.
        const QPointF handle2 = handleOf(ruler);
        m_page->drag({handle2, turned(handle2, pivot, -8)}, Qt::ShiftModifier);
        QCOMPARE(ruler->rotation(), -45.0);
    }

    // A turn that would take the outline out of the visible area stops where
    // it last overlaps it.
    void turnKeptInView()
    {
        zt::Ruler *ruler = addRuler(QPointF(-10, 400)); // the pivot lies left of the visible area
        const QPointF pivot = ruler->mapToScene(ruler->pivot());
        const QPointF handle = handleOf(ruler);
        QList<QPointF> path{handle};
        for (int angle = 20; angle <= 180; angle += 20)
            path << turned(handle, pivot, angle);
        m_page->drag(path);
        const QRectF visible = zt::visibleSceneRect(m_page->view.get());
        // It stops where the body passes the area's lower left corner.
        QVERIFY2(ruler->rotation() > 45 && ruler->rotation() < 180, qPrintable(QString::number(ruler->rotation())));
        QVERIFY(!ruler->outlineMissesRect(visible));
        const double reached = ruler->rotation();
        ruler->setRotation(reached + 1.5);
        QVERIFY(ruler->outlineMissesRect(visible));

        // A move far out stops with the outline still touching the area.
        ruler->setRotation(0);
        ruler->setPos(300, 300);
        const QPointF body = ruler->mapToScene(QPointF(300, 33));
        m_page->drag({body, body + QPointF(-2000, 0)});
        QVERIFY(!ruler->outlineMissesRect(visible));
        QVERIFY(qAbs(ruler->mapToScene(QPointF(ruler->length() + 4.5, 0)).x() - visible.left()) < 1e-6);
    }

    void angleDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<double>("rotation");
        QTest::newRow("30") << QStringLiteral("30") << true << -30.0;
        QTest::newRow("decimal comma") << QStringLiteral("12,5") << true << -12.5;
        QTest::newRow("empty") << QString() << true << 7.0;
        QTest::newRow("letters") << QStringLiteral("abc") << true << 7.0;
        QTest::newRow("infinite") << QStringLiteral("inf") << true << 7.0;
        QTest::newRow("cancelled") << QStringLiteral("30") << false << 7.0;
    }

    void angleDialog()
    {
        QFETCH(QString, typed);
        QFETCH(bool, confirm);
        QFETCH(double, rotation);
        zt::Ruler *ruler = addRuler(QPointF(100, 200));
        ruler->setRotation(7);
        QString label;
        zt::test::ModalAnswerer answerer([&](QWidget *w) {
            auto *input = qobject_cast<QInputDialog *>(w);
            QVERIFY(input);
            label = input->labelText();
            input->setTextValue(typed);
            confirm ? input->accept() : input->reject();
        });
        m_page->doubleClick(handleOf(ruler));
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Nastavení úhlu")});
        QCOMPARE(label, QStringLiteral("Zadej úhel:"));
        QCOMPARE(ruler->rotation(), rotation);
    }

    // Presses on the windows of the set square and in the protractor's
    // opening reach the item below; the frame takes them.
    void transparentParts()
    {
        auto *below = new aidfixture::PressTarget(0, 0, 1000, 800);
        m_page->scene->addItem(below);
        zt::TrigRuler *square = addTrigRuler(QPointF(150, 200));
        QVERIFY(!zt::AbstractSVG::isOpaqueAt(square, QPointF(250, 110)));
        m_page->press(square->mapToScene(QPointF(250, 110)));
        m_page->release(square->mapToScene(QPointF(250, 110)));
        QCOMPARE(below->presses, 1);
        m_page->press(square->mapToScene(QPointF(100, 10)));
        m_page->release(square->mapToScene(QPointF(100, 10)));
        QCOMPARE(below->presses, 1);
        square->setPos(2000, 2000);

        auto *protractor = new zt::Protractor(m_page->view.get(), m_page->scene.get());
        m_page->scene->addItem(protractor);
        protractor->setPos(300, 300);
        m_page->press(protractor->mapToScene(QPointF(200, 120)));
        m_page->release(protractor->mapToScene(QPointF(200, 120)));
        QCOMPARE(below->presses, 2);
        m_page->press(protractor->mapToScene(QPointF(200, 30)));
        m_page->release(protractor->mapToScene(QPointF(200, 30)));
        QCOMPARE(below->presses, 2);
    }

    void attachSlideDetach()
    {
        m_page->host->snapToPoints = true;
        zt::Ruler *ruler = addRuler(QPointF(100, 100)); // bottom edge from x 760 to 100 at y = 167
        zt::TrigRuler *square = addTrigRuler(QPointF(0, 0));
        // The set square turned by the angle, its hypotenuse overlapping the
        // ruler's bottom from x = 650 to 760, gap pixels below it in the middle.
        auto place = [&](double angle, double gap) {
            square->setRotation(angle);
            const QPointF middle = square->mapToScene(QPointF(55, 0));
            square->moveBy(705 - middle.x(), 167 + gap - middle.y());
        };
        auto dragSquare = [&](const QPointF &by) {
            const QPointF grip = square->mapToScene(QPointF(100, 10));
            m_page->drag({grip, grip + by});
        };

        // A press without a move tries nothing.
        place(0, 15);
        m_page->drag({square->mapToScene(QPointF(100, 10))});
        QVERIFY(!square->partner());
        // Snapping off: no attachment.
        m_page->host->snapToPoints = false;
        dragSquare(QPointF(1, 0));
        QVERIFY(!square->partner());
        m_page->host->snapToPoints = true;
        // End gaps of 22 + 22 pixels: too far.
        place(0, 22);
        dragSquare(QPointF(1, 0));
        QVERIFY(!square->partner());
        // 6 degrees off: not facing.
        place(6, 0);
        dragSquare(QPointF(1, 0));
        QVERIFY(!square->partner());
        // 4 degrees off and close: attached and aligned.
        place(4, 5);
        dragSquare(QPointF(1, 0));
        QCOMPARE(square->partner(), ruler);
        QCOMPARE(ruler->partner(), square);
        QVERIFY(qAbs(square->rotation()) < 1e-9);
        QVERIFY(qAbs(square->mapToScene(QPointF(0, 0)).y() - 167) < 1e-6);

        // Turning the ruler turns the set square; the edges stay on one line.
        const QPointF pivot = ruler->mapToScene(ruler->pivot());
        const QPointF handle = handleOf(ruler);
        m_page->drag({handle, turned(handle, pivot, -10), turned(handle, pivot, -20)});
        QVERIFY(qAbs(ruler->rotation() + 20) < 0.1);
        QVERIFY(qAbs(square->rotation() - ruler->rotation()) < 1e-9);
        const QLineF bottom = ruler->sceneEdges().at(0);
        const QLineF hypotenuse = square->sceneEdges().at(0);
        QVERIFY(drawingaidinputLineDistance(bottom, hypotenuse.p1()) < 1e-6);
        QVERIFY(drawingaidinputLineDistance(bottom, hypotenuse.p2()) < 1e-6);

        // Moving the set square slides it along the ruler.
        const QPointF before = square->mapToScene(QPointF(0, 0));
        const QPointF along = (bottom.p2() - bottom.p1()) / bottom.length();
        dragSquare(-along * 80 + QPointF(0, 4));
        QCOMPARE(square->partner(), ruler);
        const QLineF slid = square->sceneEdges().at(0);
        QVERIFY(drawingaidinputLineDistance(bottom, slid.p1()) < 1e-6);
        QVERIFY(QLineF(before, slid.p1()).length() > 70);
        QVERIFY(qAbs(ruler->rotation() + 20) < 0.1); // the ruler stays

        // Pulled 40 pixels sideways, or 60 while sliding 20 along: it stays on
        // the ruler.
        const QPointF away(along.y(), -along.x());
        dragSquare(away * 40);
        QCOMPARE(square->partner(), ruler);
        QVERIFY(drawingaidinputLineDistance(bottom, square->sceneEdges().at(0).p1()) < 1e-6);
        dragSquare(away * 60 + along * 20);
        QCOMPARE(square->partner(), ruler);
        QVERIFY(drawingaidinputLineDistance(bottom, square->sceneEdges().at(0).p2()) < 1e-6);

        // Pulled sideways without sliding: detached after 50 pixels, and far
        // enough not to attach again at the release.
        dragSquare(away * 60);
        QVERIFY(!square->partner());
        QVERIFY(!ruler->partner());
    }

    // A turn that would take the attached partner out of view is refused;
    // since the turned aid itself lies in view, it does not fall back to
    // following the pointer.
    void turnRefusedForPartnerOutside()
    {
        m_page->host->snapToPoints = true;
        zt::Ruler *ruler = addRuler(QPointF(100, 100));
        zt::TrigRuler *square = addTrigRuler(QPointF(0, 0));
        square->setRotation(4);
        const QPointF middle = square->mapToScene(QPointF(55, 0));
        square->moveBy(705 - middle.x(), 172 - middle.y());
        const QPointF grip = square->mapToScene(QPointF(100, 10));
        m_page->drag({grip, grip + QPointF(1, 0)});
        QCOMPARE(square->partner(), ruler);
        // Both lowered until the set square hangs below the visible area and
        // only the ruler's body reaches into it.
        const QRectF visible = zt::visibleSceneRect(m_page->view.get());
        const double down = visible.bottom() + 10 - 167;
        ruler->moveBy(0, down);
        square->moveBy(0, down);
        QVERIFY(!ruler->outlineMissesRect(visible));
        QVERIFY(square->outlineMissesRect(visible));
        const QPointF pivot = ruler->mapToScene(ruler->pivot());
        const QPointF handle = handleOf(ruler);
        m_page->drag({handle, turned(handle, pivot, 10), turned(handle, pivot, 20)});
        QCOMPARE(ruler->rotation(), 0.0);
        QCOMPARE(square->partner(), ruler);
    }

    void markerNeverAttaches()
    {
        m_page->host->snapToPoints = true;
        auto *marker = new zt::Marker(m_page->view.get(), m_page->scene.get(), 1, 660);
        m_page->scene->marker = marker;
        m_page->scene->addItem(marker);
        marker->setPos(100, 100);
        zt::TrigRuler *square = addTrigRuler(QPointF(150, 182));
        const QPointF grip = square->mapToScene(QPointF(100, 10));
        m_page->drag({grip, grip + QPointF(5, 0)});
        QVERIFY(!square->partner());
        const QPointF body = marker->mapToScene(QPointF(300, 33));
        m_page->drag({body, body + QPointF(0, 10)});
        QVERIFY(!marker->partner());
        QVERIFY(marker->attachEdges().isEmpty());
    }

    // A turn ending with its pivot on a rectangle corner and a line end snaps
    // to the side needing the smallest correction, within 5 degrees; a moved
    // aid's pivot snaps to item points.
    void releaseSnapping()
    {
        m_page->host->snapToPoints = true;
        auto *rect = new aidfixture::SnapRect(300, 300, 200, 150);
        m_page->scene->addItem(rect);
        const double a = 3 * M_PI / 180;
        m_page->scene->addItem(new QGraphicsLineItem(QLineF(300, 300, 300 + 100 * std::cos(a), 300 + 100 * std::sin(a))));
        zt::Ruler *ruler = addRuler(QPointF(285, 300));
        const QPointF pivot(300, 300);
        QCOMPARE(ruler->mapToScene(ruler->pivot()), pivot);
        auto turnTo = [&](double degrees) {
            ruler->setRotation(0);
            const QPointF handle = handleOf(ruler);
            m_page->drag({handle, turned(handle, pivot, degrees)});
        };
        turnTo(2);
        QVERIFY2(qAbs(ruler->rotation() - 3) < 1e-6, qPrintable(QString::number(ruler->rotation())));
        turnTo(-2);
        QVERIFY(qAbs(ruler->rotation()) < 1e-6);
        turnTo(88);
        QVERIFY(qAbs(ruler->rotation() - 90) < 1e-6);
        turnTo(9);
        QVERIFY2(qAbs(ruler->rotation() - 9) < 0.1, qPrintable(QString::number(ruler->rotation())));

        ruler->setRotation(0);
        ruler->setPos(100, 100);
        const QPointF body = ruler->mapToScene(QPointF(300, 33));
        // The pivot would end at (492, 446), 8 and 4 pixels from the corner (500, 450).
        m_page->drag({body, body + QPointF(492 - 115, 446 - 100)});
        QVERIFY(qAbs(ruler->mapToScene(ruler->pivot()).x() - 500) < 1e-6);
        QVERIFY(qAbs(ruler->mapToScene(ruler->pivot()).y() - 450) < 1e-6);
    }

    // With the pen, a press near an edge is the pen's, a press on the body
    // away from the edges and one in the length zone are the aid's.
    void penAndLengthZone()
    {
        m_page->host->tool = 3;
        zt::Ruler *ruler = addRuler(QPointF(100, 100));
        QCOMPARE(ruler->sceneEdges().size(), 4);
        QCOMPARE(addTrigRuler(QPointF(2000, 2000))->sceneEdges().size(), 3);
        QVERIFY(m_page->scene->straightEdgeLines().contains(QLineF(760, 100, 760, 167)));

        const QPointF nearTop = ruler->mapToScene(QPointF(300, 10));
        QVERIFY(!ruler->grabsPress(QPointF(300, 10)));
        m_page->drag({nearTop, nearTop + QPointF(100, 0)});
        QCOMPARE(ruler->pos(), QPointF(100, 100));

        QVERIFY(ruler->grabsPress(QPointF(300, 33)));
        const QPointF middle = ruler->mapToScene(QPointF(300, 33));
        m_page->drag({middle, middle + QPointF(0, 50)});
        QCOMPARE(ruler->pos(), QPointF(100, 150));

        const QPointF end = ruler->mapToScene(QPointF(ruler->length() + 2, 10));
        m_page->drag({end, end + QPointF(100, 0)});
        QCOMPARE(ruler->length(), 755.5);

        // The close square, though within 16 pixels of the top edge, is the aid's.
        AidWindow window;
        m_page->host->window = &window;
        m_page->drag({ruler->mapToScene(ruler->closeRect().center())});
        QApplication::processEvents();
        QCOMPARE(window.calls, QStringList{QStringLiteral("slot_hideRuler")});
    }

    void lengthening()
    {
        zt::Ruler *ruler = addRuler(QPointF(-580, 300)); // the right end reaches x = 81
        QVERIFY(ruler->isInLengthZone(QPointF(ruler->length(), 0)));
        QVERIFY(!ruler->isInLengthZone(QPointF(ruler->length() - 0.5, 0)));
        const QPointF end = ruler->mapToScene(QPointF(ruler->length() + 2, 30));
        m_page->drag({end, end + QPointF(-200, 0)});
        // Shrinking stops where the right end still touches the visible area (x = 50).
        QVERIFY2(qAbs(ruler->length() - (50 + 580 - 4.5)) < 1e-6, qPrintable(QString::number(ruler->length())));
        const QPointF end2 = ruler->mapToScene(QPointF(ruler->length() + 2, 30));
        m_page->drag({end2, end2 + QPointF(3000, 0)});
        QVERIFY(qAbs(ruler->length() - (625.5 + 3000)) < 1e-6);
        // Never below 50.
        ruler->setLength(10);
        QCOMPARE(ruler->length(), 50.0);

        // At display scale 2 the page length and the length are inverse.
        zt::Ruler twice(m_page->view.get(), m_page->scene.get(), 1, 2, 660);
        QCOMPARE(twice.scaledLength(), 1320.0);
        twice.setScaledLength(900);
        QCOMPARE(twice.scaledLength(), 900.0);
        QCOMPARE(twice.length(), 445.5);
    }

    void resizeCursor()
    {
        QCOMPARE(zt::aidResizeCursor(0, 0, false), int(Qt::SizeHorCursor));
        QCOMPARE(zt::aidResizeCursor(30, 0, false), int(Qt::SizeFDiagCursor));
        QCOMPARE(zt::aidResizeCursor(90, 0, false), int(Qt::SizeVerCursor));
        QCOMPARE(zt::aidResizeCursor(-90, 0, false), int(Qt::SizeVerCursor));
        QCOMPARE(zt::aidResizeCursor(120, 0, false), int(Qt::SizeBDiagCursor));
        QCOMPARE(zt::aidResizeCursor(0, 0, true), int(Qt::SizeVerCursor));
        QCOMPARE(zt::aidResizeCursor(90, 0, true), int(Qt::SizeHorCursor));
        for (int tool : {3, 9, 10})
            QCOMPARE(zt::aidResizeCursor(0, tool, false), -1);

        // Hovering over the length zone shows it, over the body nothing.
        zt::Ruler *ruler = addRuler(QPointF(100, 100));
        m_page->hover(ruler->mapToScene(QPointF(ruler->length() + 2, 30)));
        QVERIFY(ruler->hasCursor());
        QCOMPARE(ruler->cursor().shape(), Qt::SizeHorCursor);
        m_page->hover(ruler->mapToScene(QPointF(300, 30)));
        QVERIFY(!ruler->hasCursor());
        m_page->host->tool = 3;
        m_page->hover(ruler->mapToScene(QPointF(ruler->length() + 2, 30)));
        QVERIFY(!ruler->hasCursor());
    }

    // The set square keeps its hypotenuse's midpoint while resized; attached by
    // the hypotenuse it stays attached, by a leg the first step detaches it.
    void setSquareResize()
    {
        zt::TrigRuler *square = addTrigRuler(QPointF(150, 200));
        const QPointF middle = square->mapToScene(QPointF(350, 0));
        const QPointF grip = square->mapToScene(QPointF(350, 330));
        m_page->drag({grip, grip + QPointF(0, -100)});
        QCOMPARE(square->size(), 250.0);
        QVERIFY(QLineF(square->mapToScene(QPointF(250, 0)), middle).length() < 1e-6);
        m_page->drag({square->mapToScene(QPointF(250, 240)), square->mapToScene(QPointF(250, 240)) + QPointF(0, 900)});
        QCOMPARE(square->size(), 350.0);
        square->setSize(10);
        QCOMPARE(square->size(), 50.0);
        square->setSize(1000);
        QCOMPARE(square->size(), 350.0);

        m_page->host->snapToPoints = true;
        zt::Ruler *ruler = addRuler(QPointF(100, 100));
        square->setPos(150, 182);
        const QPointF frame = square->mapToScene(QPointF(100, 10));
        m_page->drag({frame, frame + QPointF(5, 0)});
        QCOMPARE(square->partner(), ruler);
        const QPointF zone = square->mapToScene(QPointF(350, 330));
        m_page->drag({zone, zone + QPointF(0, -50)});
        QCOMPARE(square->partner(), ruler);
        QVERIFY(qAbs(square->mapToScene(QPointF(0, 0)).y() - 167) < 1e-6);

        // Attached by its right leg: the first resize step detaches.
        square->detach();
        square->setSize(350);
        square->setRotation(-135);
        square->setPos(0, 0);
        const QPointF legMiddle = square->mapToScene(QPointF(525, 175));
        square->moveBy(300 - legMiddle.x(), 182 - legMiddle.y());
        const QPointF frame2 = square->mapToScene(QPointF(600, 60));
        m_page->drag({frame2, frame2 + QPointF(3, 0)});
        QCOMPARE(square->partner(), ruler);
        QCOMPARE(square->attachedEdge(), square->attachEdges().at(1));
        const QPointF zone2 = square->mapToScene(QPointF(350, 330));
        m_page->drag({zone2, square->mapToScene(QPointF(350, 310))});
        QVERIFY(!square->partner());
    }
};

ZT_TEST_MAIN(TestDrawingAidInput)
#include "tst_drawingaidinput.moc"
