// The drawing aids, guide lines, colour palette and shade on the page scene:
// shown from the window's actions or placed by page scripts, at double size on
// large pages, kept across pages while guide lines, palette and shade are made
// again; a script scale below 0.1 leaves no ruler.

#include "support/testenv.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "scene/aids/compass.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/aids/guidelines.h"
#include "scene/aids/marker.h"
#include "scene/aids/protractor.h"
#include "scene/aids/ruler.h"
#include "scene/aids/trigruler.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"

#include <QGraphicsRectItem>
#include <QSqlQuery>
#include <QWidget>
#include <memory>

using zt::PageAidAction;
using zt::test::TestEnv;

namespace {

class AidActionsHost : public zt::PageShowHost {
public:
    QList<PageAidAction> checked;
    QWidget mainWindow;

    zt::ScrivoScene *pageScene() override { return nullptr; }
    zt::PageLayerChoice layerChoice() override { return {}; }
    bool guideLinesShown() override { return false; }
    bool aidActionChecked(PageAidAction action) override { return checked.contains(action); }
    QWidget *window() override { return &mainWindow; }
    void resetPageState() override {}
    void showGridType(int) override {}
    void uncheckShowHiddenItems() override {}
    void refreshMediaPreview() override {}
    void fitPageInView() override {}
};

bool drawingaidsNear(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6;
}

} // namespace

class TestDrawingAids : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    std::unique_ptr<zt::ScrivoView> m_view;
    std::unique_ptr<AidActionsHost> m_host;

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new zt::ScrivoFile(TestEnv::freshDir(QStringLiteral("aids")) + QStringLiteral("/a.zt"),
                                       zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        m_view.reset(new zt::ScrivoView);
        m_host.reset(new AidActionsHost);
        zt::setPageShowHost(m_host.get());
    }

    void cleanup()
    {
        zt::setPageShowHost(nullptr);
        m_host.reset();
        m_view.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // Nothing shows while its action is unchecked; a checked one shows at the
    // page's size and stays alive across pages.
    void actionsAndPages()
    {
        zt::ScrivoScene scene(m_view.get(), 1600, 1000);
        scene.showRuler();
        scene.showMarker();
        QVERIFY(!scene.ruler && !scene.marker);

        m_host->checked = {PageAidAction::Ruler, PageAidAction::Marker, PageAidAction::TrigRuler,
                           PageAidAction::Protractor, PageAidAction::Compass};
        scene.showRuler();
        scene.showMarker();
        scene.showTrigRuler();
        scene.showProtractor();
        scene.showCompass();
        QVERIFY(scene.ruler && scene.marker && scene.trigRuler && scene.protractor && scene.compass);
        QCOMPARE(scene.ruler->transform().m11(), 2.0);
        QCOMPARE(scene.protractor->transform().m11(), 2.0);
        QCOMPARE(scene.compass->transform().m11(), 2.0);
        QCOMPARE(scene.ruler->zValue(), 929.0);
        QCOMPARE(scene.compass->zValue(), 930.0);
        QCOMPARE(scene.ruler->scene(), &scene);

        zt::Ruler *ruler = scene.ruler;
        scene.setupPage(1599, 800, 0, QString());
        QCOMPARE(scene.ruler, ruler);
        QCOMPARE(ruler->scene(), nullptr);
        QVERIFY(!scene.items().contains(ruler));
        scene.showRuler();
        QCOMPARE(scene.ruler, ruler); // shown again, not made again
        QCOMPARE(ruler->transform().m11(), 1.0);
        QCOMPARE(ruler->scene(), &scene);

        // A picture of the aids for the one who looks at them.
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR")) {
            scene.showMarkerAt(40, 420, 0, 500);
            scene.showTrigRulerAt(900, 60, 0, 1.0f);
            scene.showProtractorAt(1300, 700, 0);
            scene.showCompassAt(300, 780, 0, 12);
            ruler->setPos(40, 40);
            zt::renderSceneToPixmap(&scene).save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + "/aids.png");
        }
    }

    // An aid on the page puts the web views into their cheap drawing; moving
    // or turning it is drawing in progress; taken off, the page is normal.
    void aidsSwitchFastDrawing()
    {
        zt::ScrivoScene scene(m_view.get(), 1600, 1000);
        QCOMPARE(int(scene.fastDrawingState()), 0);
        m_host->checked = {PageAidAction::Ruler, PageAidAction::Compass};
        scene.showRuler();
        QCOMPARE(int(scene.fastDrawingState()), 1);
        scene.ruler->dragging = true;
        scene.updateFastDrawing();
        QCOMPARE(int(scene.fastDrawingState()), -2);
        scene.ruler->dragging = false;
        scene.updateFastDrawing();
        QCOMPARE(int(scene.fastDrawingState()), 1);
        scene.showCompass();
        scene.compass->dragging = true;
        scene.updateFastDrawing();
        QCOMPARE(int(scene.fastDrawingState()), -2);
        scene.compass->dragging = false;
        scene.updateFastDrawing();
        scene.hideRuler();
        QCOMPARE(int(scene.fastDrawingState()), 1);
        scene.hideCompass();
        QCOMPARE(int(scene.fastDrawingState()), 0);
    }

    // The ruler takes the scale a page script gives it, else the page's own.
    void rulerScale()
    {
        m_host->checked = {PageAidAction::Ruler, PageAidAction::TrigRuler};
        m_doc->setPageScale(m_doc->actPageId(), QStringLiteral("3:1"), QStringLiteral("cm"));
        zt::ScrivoScene scene(m_view.get(), 800, 600);
        scene.showRuler();
        QCOMPARE(scene.ruler->unitScale(), 3.0);
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                 "values(:page, 'script', 'q.showTrigRuler(1, 2, 3, 0.25)', 0, 0, 1, 1, 1)"));
        q.bindValue(QStringLiteral(":page"), m_doc->actPageId());
        QVERIFY(q.exec());
        scene.showTrigRuler();
        QCOMPARE(scene.trigRuler->unitScale(), 0.25);
    }

    // Page scripts place an aid's pivot on their point after turning it.
    void placedByScripts()
    {
        zt::ScrivoScene scene(m_view.get(), 800, 600);
        scene.showRulerAt(100, 200, 30, 2.5f, 400);
        QVERIFY(scene.ruler);
        QCOMPARE(scene.ruler->rotation(), -30.0);
        QVERIFY(drawingaidsNear(scene.ruler->mapToScene(scene.ruler->pivot()), QPointF(100, 200)));
        QCOMPARE(scene.ruler->unitScale(), 2.5);

        scene.showRulerAt(10, 20, 0, 1.0f, 400);
        QVERIFY(drawingaidsNear(scene.ruler->mapToScene(scene.ruler->pivot()), QPointF(10, 20)));
        QCOMPARE(scene.ruler->rotation(), 0.0);
        scene.showRulerAt(10, 20, 0, 0.05f, 400);
        QCOMPARE(scene.ruler, nullptr);
        scene.showTrigRulerAt(10, 20, 0, 0.09f);
        QCOMPARE(scene.trigRuler, nullptr);

        scene.showMarkerAt(50, 60, 90, 300);
        QVERIFY(drawingaidsNear(scene.marker->mapToScene(scene.marker->pivot()), QPointF(50, 60)));
        scene.showProtractorAt(300, 300, 45);
        QVERIFY(drawingaidsNear(scene.protractor->mapToScene(scene.protractor->pivot()), QPointF(300, 300)));
        QCOMPARE(scene.protractor->rotation(), -45.0);
    }

    // Page scripts: the tip distance is len x 10 x the page scale at the angle
    // counter-clockwise, the needle on the point; the five-argument form keeps
    // legs of 255 for a height up to 254, else the height up to two thirds of
    // the window.
    void compass()
    {
        m_doc->setPageScale(m_doc->actPageId(), QStringLiteral("1:2"), QStringLiteral("cm"));
        zt::ScrivoScene scene(m_view.get(), 800, 600);
        scene.showCompassAt(120, 140, 10, 6);
        QVERIFY(scene.compass);
        QPointF tip;
        double angle = 0;
        double radius = 0;
        double height = 0;
        scene.compass->geometry(&tip, &angle, &radius, &height);
        QVERIFY(qAbs(radius - 30.0) < 1e-6); // 6 x 10 x 0.5
        QVERIFY(qAbs(angle - 10.0) < 1e-6);
        QVERIFY(drawingaidsNear(tip, QPointF(120, 140)));
        QCOMPARE(height, 341.5);

        m_host->mainWindow.resize(800, 900);
        scene.showCompassAtWithHeight(120, 140, 10, 6, 100);
        scene.compass->geometry(&tip, &angle, &radius, &height);
        QVERIFY(qAbs(height - 255) < 1e-6);
        QVERIFY(qAbs(radius - 30.0) < 1e-6);
        scene.showCompassAtWithHeight(120, 140, 10, 6, 5000);
        scene.compass->geometry(&tip, &angle, &radius, &height);
        QVERIFY(qAbs(height - 600) < 1e-6);
        QVERIFY(qAbs(radius - 30.0) < 1e-6);
        QVERIFY(qAbs(angle - 10.0) < 1e-6);
        QVERIFY(drawingaidsNear(tip, QPointF(120, 140)));
        // A low window sets the limit even below 255: 2 x 330 / 3.
        m_host->mainWindow.resize(800, 330);
        scene.showCompassAtWithHeight(120, 140, 10, 6, 5000);
        scene.compass->geometry(&tip, &angle, &radius, &height);
        QVERIFY2(qAbs(height - 220) < 1e-6, qPrintable(QString::number(height)));
        QVERIFY(qAbs(radius - 30.0) < 1e-6);
    }

    // Guide lines, palette and shade go with the page and are made again.
    void overlays()
    {
        zt::ScrivoScene scene(m_view.get(), 800, 600);
        QList<double> h{100, 250.5};
        QList<double> v{40};
        scene.setGuideLines(h, v); // nothing without guide lines
        QCOMPARE(scene.guideLines(), nullptr);
        scene.showGuideLines(m_view.get());
        scene.setGuideLines(h, v);
        QList<double> gotH;
        QList<double> gotV;
        scene.getGuideLines(gotH, gotV);
        QCOMPARE(gotH, h);
        QCOMPARE(gotV, v);
        scene.hideGuideLines();
        scene.getGuideLines(gotH, gotV);
        QVERIFY(gotH.isEmpty() && gotV.isEmpty());

        scene.showShade(127);
        QCOMPARE(scene.shadeItem(), nullptr); // the shade action is off
        m_host->checked = {PageAidAction::UseShade};
        scene.shadeActionToggled(true);
        QVERIFY(scene.shadeItem());
        QCOMPARE(scene.shadeItem()->brush().color(), QColor(127, 127, 127, 127));
        QCOMPARE(scene.shadeItem()->rect(), QRectF(0, 0, 800, 600));
        QCOMPARE(scene.shadeItem()->zValue(), 999.0);
        scene.hideShade();
        QCOMPARE(scene.shadeItem()->isVisible(), false);

        scene.showShade(200);
        scene.clear();
        QCOMPARE(scene.guideLines(), nullptr);
        QCOMPARE(scene.shadeItem(), nullptr);
        // The wish for a shade outlives the page.
        scene.setupPage(400, 300, 0, QString());
        scene.shadeActionToggled(true);
        QVERIFY(scene.shadeItem());
        QCOMPARE(scene.shadeItem()->rect(), QRectF(0, 0, 400, 300));
    }

    // A palette on a view of 1000 x 500 lands at the view point (25, 25).
    void palette()
    {
        zt::ScrivoScene scene(m_view.get(), 800, 600);
        m_view->setScene(&scene);
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->resize(1000, 500);
        scene.showColorPalette();
        QVERIFY(scene.colorPalette());
        QCOMPARE(scene.colorPalette()->scene(), nullptr); // its action is off
        QCOMPARE(scene.colorPalette()->pos(), m_view->mapToScene(QPoint(25, 25)));
        m_host->checked = {PageAidAction::ColorPalette};
        scene.showColorPaletteAt(70, 80);
        QCOMPARE(scene.colorPalette()->scene(), &scene);
        QCOMPARE(scene.colorPalette()->pos(), QPointF(70, 80));
        scene.removeColorPalette();
        QCOMPARE(scene.colorPalette()->scene(), nullptr);
        m_view->setScene(nullptr);
    }
};

ZT_TEST_MAIN(TestDrawingAids)
#include "tst_drawingaids.moc"
