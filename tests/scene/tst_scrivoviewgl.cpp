// test-needs: xvfb
// The page view on a touch screen with a real OpenGL viewport: a pinch or pan
// shows one texture of the page and its neighbours and gives the scene back
// afterwards.

#include "scenefixture.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include "scene/itemfactory.h"
#include "scene/scrivoview.h"

#include <QGLWidget>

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
};

ZT_TEST_MAIN(TestScrivoViewGl)
#include "tst_scrivoviewgl.moc"
