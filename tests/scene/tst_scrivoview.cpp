// The page view: animated zoom about the pointer, the zoom-out bar, pinch
// limits, swipe page turning, the texture of the accelerated transform, the
// render hints of web views around a zoom and the scroll-bar report to the
// page scene. Tablet mode without OpenGL (this platform has none) keeps the
// gestures and only suspends render hints.

#include "scenefixture.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include "scene/acceltexture.h"
#include "scene/freehand/freehandscene.h"
#include "scene/loading/itemfactory.h"
#include "scene/scenestate.h"
#include "scene/scrivoview.h"
#include "scene/webviewhooks.h"
#include "scene/zoomanimdelegate.h"

#include <QGraphicsRectItem>
#include <QScrollBar>
#include <QToolBar>

using zt::test::RecordingSceneHost;

namespace {

// A web view as the scene sees it.
class FakeWebView : public QGraphicsRectItem, public zt::FastDrawingWebView {
public:
    // Starts with both hints set, so this one field shows a suspension that clears them as well as
    // a restore that brings them back.
    QPainter::RenderHints hints = QPainter::Antialiasing | QPainter::TextAntialiasing;
    bool cached = false;
    int repaints = 0;
    int dropped = 0;
    // The answer finishFastDrawing() gives the scene. fastDrawingFollowsTools sets it to true in
    // both views and then counts one call per pass of the event loop.
    bool finishAnswer = false;
    int finishes = 0;
    void dropCache() override { ++dropped; }
    bool finishFastDrawing() override
    {
        ++finishes;
        return finishAnswer;
    }
    // A view that answers true keeps its hints through suspendWebViewRenderHints(); the views
    // answering false lose theirs until the restore.
    bool hasCachedImage() const override { return cached; }
    QPainter::RenderHints renderHints() const override { return hints; }
    void setRenderHints(QPainter::RenderHints h) override { hints = h; }
    void repaintWhole() override { ++repaints; }
};

// A page scene that counts the scroll-bar reports.
class CountingScene : public zt::FreeHandScene {
    Q_OBJECT
public:
    using zt::FreeHandScene::FreeHandScene;
    // Counted rather than flagged, because scrollBarsReportedOnce has to tell one report from
    // several.
    int bigger = 0;
    int base = 0;
public slots:
    void slot_adjustSceneRectBigger() { ++bigger; }
    void slot_adjustSceneRectBase() { ++base; }
};

} // namespace

class TestScrivoView : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingSceneHost> m_host;

private slots:
    // The preferences, gestureEndTime and itemDraggedSincePress outlive a test, so a pinch or drag
    // in one would make swipeFinished() ignore a swipe in the next. The new host starts with an
    // empty log.
    void init()
    {
        zt::test::TestEnv::clearSettings();
        zt::prefs().load();
        m_host.reset(new RecordingSceneHost);
        zt::gestureEndTime = 0;
        zt::itemDraggedSincePress = false;
    }

    // The tablet flag is cleared here as well as set in a test, because a failed QVERIFY or
    // QCOMPARE returns from the test function at once and would leave the flag on for the tests
    // after it.
    void cleanup()
    {
        m_host.reset();
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
    }

    // The widths follow from a page of 60 pixels, a gap of a sixth of that (10) and a white page
    // of 60 for a neighbour: 60 + 10 + 60 = 130 with one, 60 + 10 + 60 + 10 + 60 = 200 with two. A
    // previous page moves the texture's left edge 60 + 10 = 70 to the left, hence -70; a next page
    // leaves it at 0.
    void accelTexture_data()
    {
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("strips"); // colour every 5 pixels from x 0: P page, G gap, W white
        QTest::newRow("single page") << false << false << 60 << 0 << QStringLiteral("PPPPPPPPPPPP");
        QTest::newRow("first of several") << false << true << 130 << 0
                                          << QStringLiteral("PPPPPPPPPPPPGGWWWWWWWWWWWW");
        QTest::newRow("last") << true << false << 130 << -70 << QStringLiteral("WWWWWWWWWWWWGGPPPPPPPPPPPP");
        QTest::newRow("middle") << true << true << 200 << -70
                                << QStringLiteral("WWWWWWWWWWWWGGPPPPPPPPPPPPGGWWWWWWWWWWWW");
    }

    void accelTexture()
    {
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QFETCH(int, width);
        QFETCH(int, left);
        QFETCH(QString, strips);
        QImage page(60, 30, QImage::Format_RGB32);
        page.fill(QColor(200, 0, 0));
        const QColor grey(220, 220, 220);
        // 99 is expected by no row, so a call that leaves the output parameter untouched fails.
        int textureLeft = 99;
        const QImage t = zt::composeAccelTexture(page, previous, next, grey, textureLeft);
        QCOMPARE(t.width(), width);
        QCOMPARE(t.height(), 30);
        QCOMPARE(textureLeft, left);
        QString seen;
        // The samples sit at x 2, 7, 12 and so on, inside the strips and away from their edges. A
        // texture 130 wide gives 26 letters: 12, 2 and 12.
        for (int x = 2; x < t.width(); x += 5) {
            const QColor c = t.pixelColor(x, 15);
            seen += c == QColor(200, 0, 0) ? QLatin1Char('P') : c == grey ? QLatin1Char('G') : c == Qt::white ? QLatin1Char('W') : QLatin1Char('?');
        }
        QCOMPARE(seen, strips);
    }

    void zoomKeepsPressedPointUnderMouse()
    {
        zt::prefs().freeHandScale = 2;
        zt::ScrivoView view;
        zt::FreeHandScene scene(&view, true);
        // Much larger than the 400 by 300 view, so there is room to scroll to every side of the
        // target. At the end of a scroll bar the pressed point would slip from under the mouse.
        scene.setSceneRect(0, 0, 2000, 1500);
        view.setScene(&scene);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPointF target(500, 400);
        view.centerOn(target);
        // Away from the view's centre, where a zoom that merely held the centre still would pass
        // too.
        const QPoint mouse = view.mapFromScene(target) + QPoint(30, -20);
        const QPointF pressed = view.mapToScene(mouse);
        view.slot_startZoomInAnim(pressed, mouse);
        zt::ZoomAnimDelegate *anim = view.ensureZoomAnimator();
        QVERIFY(anim->isRunning());
        QVERIFY(!view.zoomOutBar() || !view.zoomOutBar()->isVisible());
        // The steps are called by hand and the event loop does not turn between them, so no timer
        // of the animation comes in between. Scroll bars hold whole pixels, so the point can only
        // be expected back within half a scene unit.
        for (double v : {0.1, 0.37, 0.5, 0.81, 1.0}) {
            anim->slot_zoomStep(v);
            const QPointF under = view.mapToScene(mouse);
            QVERIFY2(std::fabs(under.x() - pressed.x()) < 0.5 && std::fabs(under.y() - pressed.y()) < 0.5,
                     qPrintable(QStringLiteral("%1: %2,%3").arg(v).arg(under.x()).arg(under.y())));
        }
        // Now the event loop runs the animation to its end. The final scale, the bar and the calls
        // to the host belong to that end, not to the steps above.
        QTRY_VERIFY(!anim->isRunning());
        QCOMPARE(view.transform().m11(), 2.0);
        QVERIFY(anim->isZoomedIn());
        QVERIFY(view.zoomOutBar() && view.zoomOutBar()->isVisible());
        QVERIFY(m_host->log.contains(QStringLiteral("afterZoom")));
        QVERIFY(m_host->log.contains(QStringLiteral("slot_zoomingFinished")));
        QVERIFY(m_host->log.contains(QStringLiteral("permitHighResolution")));
        // A second zoom in while zoomed in does nothing; the bar takes it back.
        view.slot_startZoomInAnim(pressed, mouse);
        QVERIFY(!anim->isRunning());
        view.slot_startZoomOutAnim();
        // The bar goes when the zoom out starts, not when it has finished.
        QVERIFY(!view.zoomOutBar()->isVisible());
        QTRY_VERIFY(!anim->isRunning());
        QCOMPARE(view.transform().m11(), 1.0);
        QVERIFY(!view.zoomOutBar()->isVisible());
        // The scene is declared after the view and is therefore destroyed first, so the view lets
        // go of it beforehand.
        view.setScene(nullptr);
    }

    // From 1.95 to a target of 2 is a change of under 3 percent and starts nothing; from the same
    // 1.95 to 3 the zoom runs. The threshold lies somewhere between and is not pinned down here.
    void smallZoomIsIgnored()
    {
        zt::prefs().freeHandScale = 2;
        zt::ScrivoView view;
        zt::FreeHandScene scene(&view, true);
        view.setScene(&scene);
        view.scale(1.95, 1.95);
        view.slot_startZoomInAnim(QPointF(0, 0), QPoint(0, 0));
        QVERIFY(!view.ensureZoomAnimator()->isRunning());
        QVERIFY(!view.ensureZoomAnimator()->isZoomedIn());
        // The same view picks up the new target, so the preference has to be read when a zoom
        // starts and not kept from an earlier one.
        zt::prefs().freeHandScale = 3;
        view.slot_startZoomInAnim(QPointF(0, 0), QPoint(0, 0));
        QVERIFY(view.ensureZoomAnimator()->isRunning());
        view.setScene(nullptr);
    }

    // A step applies half of the pinch's change: 1.4 becomes 1 + 0.4 / 2 = 1.2. From 2.3 that
    // would give 2.76, so the scale is cut to 2.4. A factor of 0.6 halved the same way is 0.8 and
    // would take 1/6 to about 0.133, below the lower limit. Tools 0 and 6 let the pinch through,
    // tool 2 does not.
    void pinch_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("expected");
        QTest::newRow("damped 1.4 gives 1.2") << 0 << 1.0 << 1.4 << 1.2;
        QTest::newRow("stops at 2.4") << 6 << 2.3 << 1.4 << 2.4;
        QTest::newRow("no further than 2.4") << 0 << 2.4 << 1.4 << 2.4;
        QTest::newRow("no further than 1/6") << 0 << 1.0 / 6 << 0.6 << 1.0 / 6;
        QTest::newRow("other tool") << 2 << 1.0 << 1.4 << 1.0;
    }

    void pinch()
    {
        QFETCH(int, tool);
        QFETCH(double, start);
        QFETCH(double, factor);
        QFETCH(double, expected);
        m_host->tool = tool;
        zt::ScrivoView view;
        view.scale(start, start);
        // Neither a scene nor a started gesture is needed: the step works on the view's own
        // transform.
        view.pinchStep(Qt::GestureUpdated, factor);
        QVERIFY2(std::fabs(view.transform().m11() - expected) < 1e-9, qPrintable(QString::number(view.transform().m11())));
    }

    void pinchLifecycle()
    {
        zt::ScrivoView view;
        view.pinchStep(Qt::GestureStarted, 1.0);
        QVERIFY(zt::gestureRunning);
        view.pinchStep(Qt::GestureFinished, 1.0);
        QVERIFY(!zt::gestureRunning);
        // The end time is what swipeFinished() later looks at, so that lifting two fingers is not
        // taken for a swipe.
        QVERIFY(zt::gestureEndTime > 0);
        QVERIFY(zt::isWithinGestureWindow(QDateTime::currentMSecsSinceEpoch()));
        // The pinch leaves the host on tool 6, one of the tools with which pinch() scales the
        // view.
        QCOMPARE(m_host->tool, 6);
        // Without GL the pinch suspended and then restored render hints.
        QTRY_COMPARE(m_host->count(QStringLiteral("slot_zoomPostprocessing")), 1);
        // A cancelled pinch sets the end time back to 0, which blocks no swipe, instead of opening
        // the waiting window that a finished one opens.
        view.pinchStep(Qt::GestureStarted, 1.0);
        view.pinchStep(Qt::GestureCanceled, 1.0);
        QCOMPARE(zt::gestureEndTime, qint64(0));
    }

    // A swipe to the right goes back (argument 0), one to the left goes forward (argument 1). Page
    // 2 of three has a neighbour on both sides; pages 1 and 3 lack the one asked for, so nothing
    // may be turned.
    void swipe_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("startOrd");
        QTest::addColumn<QString>("expected");
        QTest::newRow("right back") << int(QSwipeGesture::Right) << 2 << QStringLiteral("turnPageAnimated 0");
        QTest::newRow("left forward") << int(QSwipeGesture::Left) << 2 << QStringLiteral("turnPageAnimated 1");
        QTest::newRow("no direction nothing") << int(QSwipeGesture::NoDirection) << 2 << QString();
        QTest::newRow("back on first page") << int(QSwipeGesture::Right) << 1 << QString();
        QTest::newRow("forward on last page") << int(QSwipeGesture::Left) << 3 << QString();
    }

    void swipe()
    {
        QFETCH(int, direction);
        QFETCH(int, startOrd);
        QFETCH(QString, expected);
        scenefixture::Page page(QStringLiteral("swipe"));
        // With the page the fixture brings, the two inserted ones make three, the number the row
        // "forward on last page" relies on.
        QVERIFY(page.doc->insertPageAfterActPage());
        QVERIFY(page.doc->insertPageAfterActPage());
        page.doc->setActPageByOrd(startOrd);
        page.view->swipeFinished(QSwipeGesture::SwipeDirection(direction));
        // The count rules out a second turn, the search in the log below checks the direction.
        QCOMPARE(m_host->count(QStringLiteral("turnPageAnimated")), expected.isEmpty() ? 0 : 1);
        if (!expected.isEmpty())
            QVERIFY(m_host->log.contains(expected));
    }

    void swipeIgnored()
    {
        scenefixture::Page page(QStringLiteral("swipeignored"));
        QVERIFY(page.doc->insertPageAfterActPage());
        // Within 500 ms after a pinch, after a drag, with a selection, with
        // another tool, over a web item.
        zt::gestureEndTime = QDateTime::currentMSecsSinceEpoch() - 200;
        // Each obstacle is lifted before the next is set, so every one of these swipes is stopped
        // by a single cause.
        page.view->swipeFinished(QSwipeGesture::Right);
        zt::gestureEndTime = 0;
        zt::itemDraggedSincePress = true;
        page.view->swipeFinished(QSwipeGesture::Right);
        zt::itemDraggedSincePress = false;
        m_host->tool = 3;
        page.view->swipeFinished(QSwipeGesture::Right);
        m_host->tool = 0;
        const int id = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("rect")},
                                                              {QStringLiteral("width"), 50},
                                                              {QStringLiteral("height"), 50}});
        QGraphicsItem *item = zt::createSceneItem(page.scene.get(), zt::ScrivoFile::selectItemsById(id));
        item->setSelected(true);
        page.view->swipeFinished(QSwipeGesture::Right);
        QCOMPARE(m_host->count(QStringLiteral("turnPageAnimated")), 0);
        item->setSelected(false);
        // The same swipe with no obstacle left turns the page, which shows that the zero above was
        // not for want of a page to go back to.
        page.view->swipeFinished(QSwipeGesture::Right);
        QCOMPARE(m_host->count(QStringLiteral("turnPageAnimated")), 1);
    }

    // Each restore call handles one web view and returns whether more are waiting: true, true,
    // false for three views. The caller can thus spread the costly repaints over several passes.
    void renderHintsComeBackOnePerCall()
    {
        zt::ScrivoView view;
        zt::FreeHandScene scene(&view, true);
        QList<FakeWebView *> views;
        for (int i = 0; i < 3; ++i) {
            auto *w = new FakeWebView;
            scene.addItem(w);
            views << w;
        }
        views[2]->cached = true;
        scene.suspendWebViewRenderHints();
        QCOMPARE(views[0]->hints, QPainter::RenderHints());
        QCOMPARE(views[2]->hints, QPainter::Antialiasing | QPainter::TextAntialiasing);
        views[2]->hintSuspension = -1; // it asked for a repaint meanwhile
        QCOMPARE(scene.restoreWebViewRenderHints(), true);
        QCOMPARE(scene.restoreWebViewRenderHints(), true);
        QCOMPARE(scene.restoreWebViewRenderHints(), false);
        for (FakeWebView *w : views) {
            QCOMPARE(w->hints, QPainter::Antialiasing | QPainter::TextAntialiasing);
            QCOMPARE(w->hintSuspension, 0);
        }
        // The view marked -1 had kept its hints, so its turn brings the repaint it asked for.
        QCOMPARE(views[2]->repaints, 1);
        QCOMPARE(scene.restoreWebViewRenderHints(), false);
    }

    // Tool 9 gives state -1 and drops the cached drawing; tool 0 gives state 0 and queues the
    // refresh of the web views.
    void fastDrawingFollowsTools()
    {
        zt::ScrivoView view;
        zt::FreeHandScene scene(&view, true);
        auto *a = new FakeWebView;
        auto *b = new FakeWebView;
        scene.addItem(a);
        scene.addItem(b);
        m_host->tool = 9;
        scene.updateFastDrawing();
        QCOMPARE(int(scene.fastDrawingState()), -1);
        QCOMPARE(a->dropped, 1);
        a->finishAnswer = b->finishAnswer = true;
        m_host->tool = 0;
        scene.updateFastDrawing();
        QCOMPARE(int(scene.fastDrawingState()), 0);
        // One web view refreshed per pass of the event loop.
        QCoreApplication::processEvents();
        // The sum is compared because the order in which the two views are served is not fixed.
        QCOMPARE(a->finishes + b->finishes, 1);
        QCoreApplication::processEvents();
        QCOMPARE(a->finishes + b->finishes, 2);
    }

    void tabletWithoutGl()
    {
        zt::prefs().flagValues.set(zt::PrefTabletOpt, true);
        zt::ScrivoView view;
        QVERIFY(view.isTabletMode());
        QCOMPARE(view.glViewport(), nullptr);
        zt::FreeHandScene scene(&view, true);
        auto *w = new FakeWebView;
        scene.addItem(w);
        view.setScene(&scene);
        // Without a GL viewport there is no texture to show, so the pan stays unaccelerated, yet
        // the web view's hints are suspended as for a real one.
        view.startAccelPan();
        QVERIFY(!view.isAccelerated());
        QCOMPARE(w->hintSuspension, 1);
        view.stopAccelPan();
        QTRY_COMPARE(m_host->count(QStringLiteral("slot_zoomPostprocessing")), 1);
        view.setScene(nullptr);
    }

    // The view remembers in scrollBarState() what it last told the scene and reports only a
    // change, however often the slot runs.
    void scrollBarsReportedOnce()
    {
        zt::ScrivoView view;
        CountingScene scene(&view, true);
        scene.setSceneRect(0, 0, 3000, 3000);
        view.setScene(&scene);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Queued calls wait for the event loop, so all five run inside the qWait() below.
        for (int i = 0; i < 5; ++i)
            QMetaObject::invokeMethod(&view, "slot_invalidateAccelTexture", Qt::QueuedConnection);
        QTest::qWait(50);
        QCOMPARE(scene.bigger, 1);
        QCOMPARE(view.scrollBarState(), 1);
        // 100 by 100 fits into the 300 by 200 view, so the scroll bars go and the other report is
        // due, again once.
        scene.setSceneRect(0, 0, 100, 100);
        QTest::qWait(50);
        for (int i = 0; i < 3; ++i)
            QMetaObject::invokeMethod(&view, "slot_invalidateAccelTexture", Qt::QueuedConnection);
        QTest::qWait(50);
        QCOMPARE(scene.base, 1);
        QCOMPARE(scene.bigger, 1);
        view.setScene(nullptr);
    }
};

ZT_TEST_MAIN(TestScrivoView)
#include "tst_scrivoview.moc"
