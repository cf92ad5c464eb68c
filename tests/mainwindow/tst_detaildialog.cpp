// The base of the detail windows, through a small window of its own: the zoom
// steps and limits, the queued finish and its chain, the pinch that keeps the
// point under the fingers, the placement on screen, the touch filter, and the
// cursor of the item detail's view.

#include "mainwindow/previews/detail/detaildialog.h"
#include "mainwindow/previews/detail/groupdetailscene.h"
#include "mainwindow/previews/detail/gvoverridecursor.h"
#include "mainwindow/previews/detail/pixmapdetail.h"
#include "scene/freehand/freehandview.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTouchDevice>
#include <QVBoxLayout>

using zt::DetailDialog;

namespace {

// Counts the calls the base class makes to its virtual methods, so the cases can tell when a zoom
// is prepared and when it is finished. The plain view and scene give the pinch and placement code
// something real to scroll.
class ProbeDetail : public DetailDialog {
public:
    ProbeDetail() : DetailDialog(nullptr, detailWindowFlags())
    {
        auto *layout = new QVBoxLayout(this);
        view = new QGraphicsView(&scene, this);
        // Bars that came and went with the zoom would change the viewport's size and shift the
        // points the pinch case compares.
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        layout->addWidget(view);
        // A fixed scene rectangle much larger than the window leaves room to scroll at zoom 1. Its
        // origin at 0,0 makes the scroll bar values equal to the scene coordinates of the
        // viewport's corner there.
        scene.setSceneRect(0, 0, 2000, 2000);
        scene.addRect(0, 0, 2000, 2000);
    }

    void undoDrawing() override { ++undos; }
    void setDrawingTool(int tool) override { lastTool = tool; }
    void prepareZoom() override
    {
        ++prepares;
        // The transform is built from the absolute zoom and replaces the old one. Multiplying it
        // onto the current transform would count earlier steps twice.
        view->setTransform(QTransform::fromScale(zoom(), zoom()));
    }
    // True asks for another pass. With the default limit of 1 the first call computes 1 < 1 and
    // ends the chain; a limit of 1000 keeps it going for as long as a case needs.
    bool finishZoom() override
    {
        ++finishes;
        return finishes < finishLimit;
    }

    QGraphicsScene scene;
    QGraphicsView *view = nullptr;
    int undos = 0;
    int lastTool = -1;
    int prepares = 0;
    int finishes = 0;
    int finishLimit = 1;
};

} // namespace

class TestDetailDialog : public QObject {
    Q_OBJECT

private slots:
    void zoomStepsStopAtTheLimits()
    {
        ProbeDetail window;
        // Twelve steps of a quarter octave each give 2 to the power of 12/4, which is 8, the upper
        // limit.
        for (int i = 0; i < 12; ++i)
            window.zoomIn();
        QCOMPARE(window.zoom(), 8.0);
        // From 8 down to 1/512 are twelve octaves, or 48 steps. The other 12 of the 60 press
        // against the lower limit.
        for (int i = 0; i < 60; ++i)
            window.zoomOut();
        QCOMPARE(window.zoom(), 1.0 / 512);
        // At the limit a further step changes nothing and prepares nothing.
        const int prepares = window.prepares;
        window.zoomOut();
        QCOMPARE(window.prepares, prepares);

        // One step in from 1 is the fourth root of 2; four steps make 2.
        ProbeDetail fresh;
        fresh.zoomIn();
        QVERIFY(qAbs(fresh.zoom() - 1.189207115002721) < 1e-9);
        fresh.zoomIn();
        fresh.zoomIn();
        fresh.zoomIn();
        QVERIFY(qAbs(fresh.zoom() - 2.0) < 1e-9);
    }

    void finishRunsQueuedOncePerPass()
    {
        ProbeDetail window;
        // The high limit makes finishZoom() go on asking for more, so when the chain stops below,
        // the new zoom is the cause and not the return value.
        window.finishLimit = 1000;
        window.zoomIn();
        QCOMPARE(window.zoomState(), 1);
        QCOMPARE(window.finishes, 0);
        // The finish, then the post-processing: nothing ran inside the call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(window.zoomState(), 0);
        QCOMPARE(window.finishes, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(window.finishes, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(window.finishes, 2);
        // A new zoom stops the chain: its next step finds a zoom going on.
        window.setZoom(window.zoom() * 1.5, true);
        // The state -1 means a zoom in progress with no finish queued, unlike the 1 that zoomIn()
        // leaves. Two deliveries follow, so a step that had queued itself again would show up in
        // the count.
        QCOMPARE(window.zoomState(), -1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(window.finishes, 2);
    }

    void pinchQueuesNothingUntilItsEnd()
    {
        ProbeDetail window;
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The last argument tells whether the gesture has ended. While it is false the zoom is
        // applied at once but the finish is held back, so the finishing work does not run between
        // finger movements.
        window.pinchStep(window.view, 1.2, QPointF(100, 100), false);
        window.pinchStep(window.view, 1.1, QPointF(100, 100), false);
        QCOMPARE(window.zoomState(), -1);
        // The last event brings no change: the finish is queued all the same.
        window.pinchStep(window.view, 1.0, QPointF(100, 100), true);
        QCOMPARE(window.zoomState(), 1);
        // A change while the finish is pending is applied, nothing more queued.
        const int prepares = window.prepares;
        // The zoom is prepared at once, so the count rises by one. The state stays 1 because the
        // finish already queued serves this change as well.
        window.setZoom(window.zoom() * 1.1, false);
        QCOMPARE(window.prepares, prepares + 1);
        QCOMPARE(window.zoomState(), 1);
    }

    void pinchKeepsThePointUnderTheFingers()
    {
        ProbeDetail window;
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // At zoom 1 these values put scene point 300+150, 200+120 = 450,320 under the fingers. To
        // keep it there at 1.7 the bars must move to about 450*1.7-150 = 615 and 320*1.7-120 =
        // 424.
        window.view->horizontalScrollBar()->setValue(300);
        window.view->verticalScrollBar()->setValue(200);
        const QPointF centre(150, 120);
        const QPointF before = window.view->mapToScene(centre.toPoint());
        window.pinchStep(window.view, 1.7, centre, false);
        // Without this check the case would also pass if the pinch did nothing at all.
        QVERIFY(window.zoom() > 1.6);
        const QPointF after = window.view->mapToScene(centre.toPoint());
        // Scroll bars and the mapped viewport point are whole pixels, so the scene point cannot be
        // met exactly; the tolerance is under 2 scene units.
        QVERIFY2(QLineF(before, after).length() < 2.0,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
    }

    // In these rows farAwayRect() stands for no source to cover and the point -1,-1 for no anchor.
    // The expected value is the new top left corner of the frame, and its size stays the same.
    void placement_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("placement");
        QTest::addColumn<QRect>("source");
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<QPoint>("placed");
        const QRect screen(0, 0, 1000, 800);
        const QRect none = DetailDialog::farAwayRect();
        const QPoint free(-1, -1);
        QTest::newRow("inside, nothing to cover: stays") << QRect(100, 100, 300, 200) << screen << none << free
                                                         << QPoint(100, 100);
        // The frame would end at 900+300 = 1200, which is 200 past the area, so x becomes 700 and
        // y stays.
        QTest::newRow("over the right edge: moves left")
            << QRect(900, 100, 300, 200) << screen << none << free << QPoint(700, 100);
        QTest::newRow("above the top: moves down") << QRect(100, -50, 300, 200) << screen << none << free
                                                   << QPoint(100, 0);
        QTest::newRow("larger than the area: left and top edges on it")
            << QRect(300, 300, 1200, 900) << screen << none << free << QPoint(0, 0);
        // The source ends at x 700, so the 300 wide frame starts at 400. Vertically 50 to 150
        // already lies within 0 to 200, so y does not move.
        QTest::newRow("source right of the window: least move onto it")
            << QRect(0, 0, 300, 200) << screen << QRect(600, 50, 100, 100) << free << QPoint(400, 0);
        // The frame cannot cover a source of 400 x 300, so it moves just far enough to lie inside
        // it, at the near corner 500,400.
        QTest::newRow("source larger than the window: moves within it")
            << QRect(0, 0, 300, 200) << screen << QRect(500, 400, 400, 300) << free << QPoint(500, 400);
        QTest::newRow("window already holds the source: stays")
            << QRect(100, 100, 300, 200) << screen << QRect(150, 150, 50, 50) << free << QPoint(100, 100);
        QTest::newRow("source outside the area is not covered")
            << QRect(100, 100, 300, 200) << screen << QRect(2000, 2000, 50, 50) << free << QPoint(100, 100);
        // The anchor is the corner to keep: 800-300 and 700-200 give 500,500.
        QTest::newRow("anchor keeps the bottom-right corner")
            << QRect(0, 0, 300, 200) << screen << none << QPoint(800, 700) << QPoint(500, 500);
        QTest::newRow("placement rectangle not at the origin")
            << QRect(0, 0, 300, 200) << QRect(200, 100, 600, 500) << none << free << QPoint(200, 100);
    }

    void placement()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, placement);
        QFETCH(QRect, source);
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, placed);
        const QPoint result = DetailDialog::placedPosition(frame, placement, source, anchor);
        QCOMPARE(result, placed);
        const QRect moved(result, frame.size());
        // A frame larger than the area cannot lie inside it, so the row with 1200 x 900 is left
        // out of this check.
        if (frame.width() <= placement.width() && frame.height() <= placement.height())
            QVERIFY(placement.contains(moved));
    }

    // The window moves by what its frame needs, whatever the frame borders are.
    void placeWindowMovesTheFrame()
    {
        ProbeDetail window;
        window.resize(300, 200);
        window.move(900, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The frame is read after the window is exposed, since the size of its borders is not
        // known before the window system has shown it.
        const QRect frame = window.frameGeometry();
        const QRect area(0, 0, 1000, 800);
        window.setPlacementRect(area);
        window.setSourceRect(DetailDialog::farAwayRect());
        window.placeWindowOnce();
        // The window system may carry out a move later, so the position is awaited. QRect::right()
        // is left + width - 1, here 999 for the area.
        QTRY_COMPARE(window.frameGeometry().right(), area.right());
        QCOMPARE(window.frameGeometry().size(), frame.size());
        QVERIFY(window.isPlaced());
        // Once placed, placeWindowOnce leaves it where the user put it.
        window.move(950, 100);
        window.placeWindowOnce();
        QTRY_COMPARE(window.pos(), QPoint(950, 100));
        window.placeWindowAgain();
        QTRY_COMPARE(window.frameGeometry().right(), area.right());
    }

    void touchBeginIsTakenOnRegisteredViews()
    {
        ProbeDetail window;
        window.resize(300, 200);
        window.registerPinchArea(window.view);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Touch events of a scroll area arrive at its viewport, so registering the view has to set
        // the attribute there and filter that widget.
        QVERIFY(window.view->viewport()->testAttribute(Qt::WA_AcceptTouchEvents));
        QTouchDevice *device = QTest::createTouchDevice();
        QTouchEvent::TouchPoint point(0);
        point.setState(Qt::TouchPointPressed);
        point.setPos(QPointF(20, 20));
        QTouchEvent begin(QEvent::TouchBegin, device, Qt::NoModifier, Qt::TouchPointPressed, {point});
        // The filter is called directly because its return value is the subject: true takes the
        // event, and for a touch begin this makes the following updates and the end come to the
        // same widget.
        QVERIFY(window.eventFilter(window.view->viewport(), &begin));
        // Other events and other objects pass on.
        QEvent other(QEvent::Enter);
        QVERIFY(!window.eventFilter(window.view->viewport(), &other));
        QVERIFY(!window.eventFilter(&window, &begin));
        // The temporary sequence sends its events when it is destroyed at the end of the
        // statement. The cast picks the QWidget overload, as a bare null pointer would fit QWindow
        // too. The release ends the touch so that none stays active.
        QTest::touchEvent(window.view->viewport(), device).press(0, QPoint(20, 20), static_cast<QWidget *>(nullptr));
        QTest::touchEvent(window.view->viewport(), device).release(0, QPoint(20, 20), static_cast<QWidget *>(nullptr));
    }

    void undoAndRaiseUndoesTheDrawing()
    {
        ProbeDetail window;
        window.undoAndRaise();
        window.raiseAndActivate();
        // Both calls raise the window but the drawing is undone once, so raiseAndActivate() alone
        // leaves it as it is.
        QCOMPARE(window.undos, 1);
        // 300 x 200 is the hint until a natural size is set, which then replaces it.
        QCOMPARE(window.sizeHint(), QSize(300, 200));
        window.setNaturalSize(QSize(640, 480));
        QCOMPARE(window.sizeHint(), QSize(640, 480));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // Without a main window (so without its graphics tool bar) the detail
    // scenes take no presses: no panning, no drawing, no item sees them.
    void withoutToolBarPressesDoNothing()
    {
        QPixmap picture(200, 100);
        picture.fill(Qt::gray);
        zt::ShowPixmapDetail window(picture);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Eight steps multiply the zoom by 2 to the power of 8/4, which is 4, so that the small
        // picture outgrows the view and panning would be possible.
        for (int i = 0; i < 8; ++i)
            window.zoomIn();
        QWidget *viewport = window.view()->viewport();
        // The press is tried plain and with Shift, since a modifier could select a different
        // action in the scene.
        for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            const QPoint at = viewport->rect().center();
            QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              modifiers);
            // sendEvent() delivers at once, so the state right after the press can be checked
            // before the move and the release follow.
            QApplication::sendEvent(viewport, &press);
            QCOMPARE(window.view()->dragMode(), QGraphicsView::NoDrag);
            QVERIFY(!window.scene()->isPanning());
            QVERIFY(!window.scene()->mouseGrabberItem());
            // A move carries no button of its own; the held left button appears in the set of
            // pressed buttons, as in a real drag.
            QMouseEvent move(QEvent::MouseMove, at + QPoint(30, 10), viewport->mapToGlobal(at + QPoint(30, 10)),
                             Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(viewport, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, at + QPoint(30, 10),
                                viewport->mapToGlobal(at + QPoint(30, 10)), Qt::LeftButton, Qt::NoButton, modifiers);
            QApplication::sendEvent(viewport, &release);
        }
        // No layer and a step counter of 0 show that neither gesture left a drawing or an undo
        // step behind.
        QVERIFY(window.scene()->freeHandLayers().isEmpty());
        QCOMPARE(window.scene()->stepCounter(), 0);
        // The hand button still pans a view that can scroll.
        QTRY_VERIFY(window.form() && window.view()->horizontalScrollBar()->maximum() > 0);
        QTest::keyClick(&window, Qt::Key_Space);
        QVERIFY(window.scene()->isPanning());
    }

    void overrideCursorIsTakenBackOnLeaveAndAtTheEnd()
    {
        QVERIFY(!QApplication::overrideCursor());
        {
            // The inner scope destroys the view before the last check. Enter and leave are sent by
            // hand, so the view need not be shown and the real mouse position plays no part.
            zt::GVOverrideCursor view;
            view.setViewCursor(QCursor(Qt::CrossCursor));
            // Not inside yet: nothing is pushed.
            QVERIFY(!QApplication::overrideCursor());
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(&view, &enter);
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
            // Removing the cursor while inside leaves an arrow on the stack; the override itself
            // is taken back on leave.
            view.unsetViewCursor();
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&view, &leave);
            QVERIFY(!QApplication::overrideCursor());
            // Inside again with its cursor, then destroyed while inside.
            view.setViewCursor(QCursor(Qt::PointingHandCursor));
            QApplication::sendEvent(&view, &enter);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        }
        QVERIFY(!QApplication::overrideCursor());

        // A cursor another widget pushed stays; the view pushes its own over it
        // and takes only that back.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        {
            zt::GVOverrideCursor view;
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(&view, &enter);
            // Entering without a cursor of its own pushes nothing, so the wait cursor stays on top
            // until setViewCursor() is called.
            QVERIFY(!view.isOverrideActive());
            view.setViewCursor(QCursor(Qt::CrossCursor));
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        }
        // Override cursors form one stack for the whole application. A view that popped once too
        // often would remove the wait cursor, and one that popped too little would leave its
        // cross.
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QApplication::restoreOverrideCursor();
    }
};

QTEST_MAIN(TestDetailDialog)
#include "tst_detaildialog.moc"
