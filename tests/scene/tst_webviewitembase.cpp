// The tuned web view of page items: the end of a load announced once, wheels
// that reach the page scene over pages that cannot scroll, the hand tool
// panning through it, texts put into the page, and the cached picture that
// follows the zoom's pixel size.

#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicswebviewopt.h"
#include "scene/scenestate.h"

#include <QEventLoop>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest/QtTest>

using namespace zt;

namespace {

// Starts a load and waits up to five seconds for its end. The spy is attached before setHtml, so a
// loadFinished emitted inside that call is still counted; wait() only sees later signals, which is
// why the count is checked as well.
void webviewbaseLoad(GraphicsWebViewOpt *web, const QString &html)
{
    QSignalSpy done(web, &QGraphicsWebView::loadFinished);
    web->setHtml(html);
    QVERIFY(done.wait(5000) || done.count() > 0);
}

} // namespace

class TestWebViewItemBase : public QObject {
    Q_OBJECT

    QGraphicsView m_view;
    // Declared after m_view, so it is destroyed before the view.
    std::unique_ptr<FreeHandScene> m_scene;

private slots:
    // Runs before every test function and every data row. The view is shared by all of them, so
    // the double zoom left by cacheFollowsZoom and the drag mode left by handToolPansThrough have
    // to be undone here.
    void init()
    {
        m_scene.reset(new FreeHandScene(&m_view, false));
        m_view.setScene(m_scene.get());
        m_view.setTransform(QTransform());
        m_view.setDragMode(QGraphicsView::NoDrag);
        wheelTaken = false;
    }
    void cleanup()
    {
        m_view.setScene(nullptr);
        // Deletes the items added to the scene too, so tests that call addItem never delete their
        // web view.
        m_scene.reset();
    }

    void loadEndAnnouncedOnce()
    {
        GraphicsWebViewOpt web(&m_view, false);
        QSignalSpy spy(&web, &GraphicsWebViewOpt::isLoadingChangedToFalse);
        // A finish without a start must stay silent; after one start, the second of two finishes
        // must add nothing to the count.
        web.slot_loadFinished();
        QCOMPARE(spy.count(), 0);
        web.slot_loadStarted();
        QVERIFY(web.isLoading());
        web.slot_loadFinished();
        web.slot_loadFinished();
        QCOMPARE(spy.count(), 1);
    }

    void wheel_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("taken");
        QTest::newRow("short page: to the scene") << QStringLiteral("<p>krátký</p>") << false;
        QTest::newRow("scrolling page") << QStringLiteral("<div style='height:3000px'>dlouhý</div>") << true;
    }
    void wheel()
    {
        QFETCH(QString, html);
        QFETCH(bool, taken);
        auto *web = new GraphicsWebViewOpt(&m_view, false);
        // The height decides the case: a 3000 px block overflows 100 px and can scroll, one short
        // paragraph fits.
        web->resize(200, 100);
        m_scene->addItem(web);
        webviewbaseLoad(web, html);
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setOrientation(Qt::Vertical);
        event.setDelta(-120);
        event.setPos(QPointF(50, 50));
        // Accepted beforehand, so an unaccepted event afterwards shows that it was turned down
        // during delivery.
        event.setAccepted(true);
        const bool handled = m_scene->sendEvent(web, &event);
        QCOMPARE(wheelTaken, taken);
        if (!taken)
            QVERIFY(!handled || !event.isAccepted());
    }

    void handToolPansThrough()
    {
        auto *web = new GraphicsWebViewOpt(&m_view, false);
        web->resize(200, 100);
        m_scene->addItem(web);
        // In this mode QGraphicsView starts panning only when the scene leaves the press
        // unaccepted, so the item has to ignore it.
        m_view.setDragMode(QGraphicsView::ScrollHandDrag);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setAccepted(true);
        m_scene->sendEvent(web, &press);
        QVERIFY(!press.isAccepted());
    }

    void firstText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        // With no text anywhere, the new text goes into the innermost element, the div, and not
        // into the span around it.
        QTest::newRow("span holding an empty div")
            << QStringLiteral("<body><span><div></div></span></body>")
            << QStringLiteral("<span><div>Nový</div></span>");
        // Only "jedna" is replaced; "dva" in the same paragraph and "tři" in the next one must
        // survive.
        QTest::newRow("first text node only")
            << QStringLiteral("<body><p><b>jedna</b>dva</p><p>tři</p></body>")
            << QStringLiteral("<p><b>Nový</b>dva</p><p>tři</p>");
    }
    void firstText()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        // Lives on the stack and is never added to the scene, which would otherwise own it.
        GraphicsWebViewOpt web(&m_view, true);
        webviewbaseLoad(&web, html);
        web.setFirstText(QStringLiteral("Nový"));
        QCOMPARE(web.page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.body.innerHTML")).toString(),
                 expected);
        // The bridge object does not stay in the page.
        QCOMPARE(web.page()->mainFrame()->evaluateJavaScript(QStringLiteral("typeof window.jsObj")).toString(),
                 QStringLiteral("undefined"));
    }

    // An always-cached view draws from a picture at the screen's pixel size:
    // twice the zoom, twice the pixels.
    void cacheFollowsZoom()
    {
        auto *web = new GraphicsWebViewOpt(&m_view, true);
        web->resize(100, 50);
        m_scene->addItem(web);
        webviewbaseLoad(web, QStringLiteral("<p>text</p>"));
        // The same item is drawn at both zooms, so the second pass must replace the 100 x 50
        // picture of the first with one of 200 x 100.
        for (int zoom : {1, 2}) {
            m_view.setTransform(QTransform::fromScale(zoom, zoom));
            QImage target(200 * zoom, 100 * zoom, QImage::Format_ARGB32_Premultiplied);
            target.fill(Qt::white);
            QPainter p(&target);
            // render() draws through this painter and not through the view, so the painter needs
            // the same scale as the view's transform: at zoom 2 the 200 x 100 scene area fills the
            // 400 x 200 image.
            p.scale(zoom, zoom);
            m_scene->render(&p, QRectF(0, 0, 200, 100), QRectF(0, 0, 200, 100));
            p.end();
            QVERIFY(web->cache());
            QCOMPARE(web->cache()->size(), QSize(100 * zoom, 50 * zoom));
            QVERIFY(!web->isItemSizeCache());
            QCOMPARE(web->cacheZoom(), double(zoom));
        }
        // While the page is drawn on, the kept picture stands in for the page.
        QVERIFY(!web->finishFastDrawing());
    }
};

// Creates the application object before the test object, which m_view needs because it is a
// widget.
QTEST_MAIN(TestWebViewItemBase)
#include "tst_webviewitembase.moc"
