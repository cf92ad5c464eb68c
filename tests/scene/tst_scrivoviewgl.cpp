// test-needs: xvfb
// The page view on a touch screen with a real OpenGL viewport: a pinch or pan
// shows one texture of the page and its neighbours and gives the scene back
// afterwards.

#include "scenefixture.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include "scene/loading/itemfactory.h"
#include "scene/scrivoview.h"

#include <QGLWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

class TestScrivoViewGl : public QObject {
    Q_OBJECT

private slots:
    void textureDuringPan()
    {
        zt::test::RecordingSceneHost host;
        scenefixture::Page page(QStringLiteral("gl"));
        QVERIFY(page.doc->insertPageAfterActPage());
        page.doc->setActPageByOrd(1);
        zt::prefs().flagValues.set(zt::PrefTabletOpt, true);
        zt::ScrivoView view;
        view.setScene(page.scene.get());
        view.resize(500, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (!view.glViewport())
            QSKIP("this X server offers no OpenGL");
        // The view's window is a plain raster window, as all the program's
        // windows are; the GL viewport is a window of its own with a context.
        QCOMPARE(view.windowHandle()->surfaceType(), QSurface::RasterSurface);
        QVERIFY(view.glViewport()->isValid());
        view.startAccelPan();
        QVERIFY(view.isAccelerated());
        const int w = page.doc->actPageWidth();
        // The first of two pages: the page, a gap of a sixth of its width, a white page.
        QCOMPARE(view.textureImage().width(), 2 * w + w / 6);
        QCOMPARE(view.textureLeft(), 0);
        view.viewport()->repaint();
        view.stopAccelPan();
        QVERIFY(!view.isAccelerated());
        QVERIFY(host.log.contains(QStringLiteral("afterZoom")));
        view.setScene(nullptr);
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
    }

    // In tablet mode the view shows the page on the screen as it does without
    // it: the page's items and the grey around the page, not a black area.
    void tabletViewShowsThePage()
    {
        zt::test::RecordingSceneHost host;
        scenefixture::Page page(QStringLiteral("glshow"));
        page.scene->addRect(QRectF(100, 100, 200, 150), QPen(Qt::NoPen), QBrush(QColor(220, 30, 30)));
        zt::prefs().flagValues.set(zt::PrefTabletOpt, true);
        zt::ScrivoView view;
        view.setScene(page.scene.get());
        view.resize(500, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.centerOn(200, 175);
        QTest::qWait(300);
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(view.winId()).toImage();
        int red = 0;
        int black = 0;
        for (int y = 0; y < shown.height(); y += 2) {
            for (int x = 0; x < shown.width(); x += 2) {
                const QColor c = shown.pixelColor(x, y);
                red += (c.red() > 200 && c.green() < 60 && c.blue() < 60) ? 1 : 0;
                black += (c.red() < 20 && c.green() < 20 && c.blue() < 20) ? 1 : 0;
            }
        }
        view.setScene(nullptr);
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
        QVERIFY2(red > 1000, qPrintable(QStringLiteral("red %1, black %2, GL %3").arg(red).arg(black).arg(view.glViewport() != nullptr)));
        QVERIFY2(black < 100, qPrintable(QStringLiteral("red %1, black %2").arg(red).arg(black)));
    }
};

ZT_TEST_MAIN(TestScrivoViewGl)
#include "tst_scrivoviewgl.moc"
