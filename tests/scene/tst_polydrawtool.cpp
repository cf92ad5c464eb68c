// The polygon tool: closing on the first corner within 20 screen pixels, the
// look of its corners, the dragged and snapped corner, the close hint, and the
// page scene's use of it: a closed polygon and an unfinished polyline stored,
// too few corners stored as nothing, a refused insert leaving nothing behind.

#include "scenefixture.h"
#include "support/recordinghost.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "scene/shapes/antialiasshapes.h"
#include "scene/shapes/attractor.h"
#include "scene/shapes/polydrawtool.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"

#include <QSqlQuery>

using scenefixture::value;

namespace {

// Fixed drawing settings for the tests. Pen and brush differ so that a mix-up shows in the stored
// row: QColor(200, 0, 0) comes back as #ffc80000 and QColor(0, 200, 0) as #ff00c800.
class PolyToolHost : public zt::test::RecordingSceneHost {
public:
    // A plain member, so that cornerLook() can change it; the other tests rely on 8, which the
    // stored polygon's pen_width repeats.
    int width = 8;
    QColor penColor() override { return QColor(200, 0, 0); }
    QColor brushColor() override { return QColor(0, 200, 0); }
    int penWidth() override { return width; }
    Qt::PenStyle geomPenStyle() override { return Qt::DashLine; }
};

} // namespace

// Tests of two kinds share this fixture. Some build a PolyDrawTool by hand and ask it for its
// corners and edges; the others send mouse events to the scene and look at the rows, the page
// items and the scene's polyDrawTool.
class TestPolyDrawTool : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    // Members are destroyed in reverse order of declaration, so host, scene, view and then
    // document go, the same order as in cleanup().
    std::unique_ptr<zt::ScrivoView> m_view;
    std::unique_ptr<zt::ScrivoScene> m_scene;
    std::unique_ptr<PolyToolHost> m_host;

    // Sends the event straight to the scene, past the view, so positions are scene units whatever
    // the zoom. sendEvent() returns only after the scene has handled it, so a test can check the
    // result on its next line.
    void mouse(QEvent::Type type, const QPointF &at)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        event.setButtonDownScenePos(Qt::LeftButton, at);
        // As in Qt's own events, a move names no button as its cause but still reports the left
        // one held, while a release names the left one and reports none held.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        QCoreApplication::sendEvent(m_scene.get(), &event);
    }

    void click(const QPointF &at)
    {
        mouse(QEvent::GraphicsSceneMousePress, at);
        mouse(QEvent::GraphicsSceneMouseRelease, at);
    }

    template <typename T>
    QList<T *> itemsOf() const
    {
        QList<T *> found;
        for (QGraphicsItem *item : m_scene->items()) {
            // The cast also accepts classes derived from T, so a count of zero rules those out as
            // well.
            if (auto *typed = dynamic_cast<T *>(item))
                found << typed;
        }
        return found;
    }

    int rowCount(const QString &type) const
    {
        // Counts over all pages of the document; the counts the tests expect hold because init()
        // opens a new document each time.
        return value(QStringLiteral("select count(*) from items where type = '%1'").arg(type)).toInt();
    }

private slots:
    // Qt Test runs this before each test function and before each data row, so no row sees the
    // shapes of another. The document is made current before the view and scene are built.
    void init()
    {
        zt::test::TestEnv::clearSettings();
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new zt::ScrivoFile(zt::test::TestEnv::freshDir(QStringLiteral("poly")) + QStringLiteral("/p.zt"),
                                       zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        m_view.reset(new zt::ScrivoView);
        m_scene.reset(new zt::ScrivoScene(m_view.get(), 1000, 800));
        m_view->setScene(m_scene.get());
        m_host.reset(new PolyToolHost);
        // With this tool number the scene hands clicks to the polygon tool; the tests that click
        // depend on it.
        m_host->tool = 13;
    }

    // Undoes init() in reverse and runs after a failed test too. The view lets go of the scene
    // before the scene is deleted, and the current document is set to null before its object goes,
    // as the global setting was given a bare pointer.
    void cleanup()
    {
        m_host.reset();
        m_view->setScene(nullptr);
        m_scene.reset();
        m_view.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // The same two screen distances at two zooms: at zoom 2, 9.5 units are 19 pixels and 10.5
    // units are 21. A limit measured in scene units would close in the last row.
    void closesNearTheFirstCorner_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("closes");
        QTest::newRow("19 pixels at zoom 1") << 1.0 << 19.0 << true;
        QTest::newRow("21 pixels at zoom 1") << 1.0 << 21.0 << false;
        QTest::newRow("9.5 units at zoom 2") << 2.0 << 9.5 << true;
        QTest::newRow("10.5 units at zoom 2") << 2.0 << 10.5 << false;
    }

    void closesNearTheFirstCorner()
    {
        QFETCH(double, zoom);
        QFETCH(double, distance);
        QFETCH(bool, closes);
        m_view->setTransform(QTransform::fromScale(zoom, zoom));
        zt::PolyDrawTool tool(m_view.get(), m_scene.get());
        QVERIFY(!tool.addVertex(QPointF(100, 100)));
        QVERIFY(!tool.addVertex(QPointF(300, 100)));
        // Two corners never close.
        QVERIFY(!tool.addVertex(QPointF(100, 100)));
        // The corner just added on top of the first one counted as an ordinary third corner.
        // Taking it back leaves two, so the next call adds the real third.
        tool.removeLastVertex();
        QVERIFY(!tool.addVertex(QPointF(300, 300)));
        // The new point lies straight below the first corner, so its distance in scene units is
        // exactly the row's value.
        QCOMPARE(tool.addVertex(QPointF(100, 100 + distance)), closes);
        // A closing click adds no corner of its own: three stay three, while a miss makes a
        // fourth.
        QCOMPARE(tool.vertexCount(), closes ? 3 : 4);
        // The edges form an open chain even after closing: three corners have two edges, with none
        // drawn back to the first.
        QCOMPARE(tool.edgeCount(), tool.vertexCount() - 1);
    }

    // The diameter is no fixed multiple of the pen width: 4 more in width adds 5, from 9 to 14.
    void cornerLook_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("diameter");
        QTest::newRow("width 4") << 4 << 9.0;
        QTest::newRow("width 8") << 8 << 14.0;
    }

    void cornerLook()
    {
        QFETCH(int, width);
        QFETCH(double, diameter);
        // Set before the tool exists, so the test holds whether the tool asks the host when it is
        // built or when a corner is added.
        m_host->width = width;
        zt::PolyDrawTool tool(m_view.get(), m_scene.get());
        tool.addVertex(QPointF(10, 10));
        // A second corner is needed for there to be an edge to look at.
        tool.addVertex(QPointF(50, 10));
        zt::AntialiasEllipse *dot = tool.vertexDots().first();
        // The rectangle is centred on the item's own origin, so the item's position is the corner
        // itself; for width 8 it runs from -7 to 7.
        QCOMPARE(dot->rect(), QRectF(-diameter / 2, -diameter / 2, diameter, diameter));
        QCOMPARE(dot->brush().color(), QColor(200, 0, 0));
        QCOMPARE(dot->zValue(), 910.0);
        QCOMPARE(tool.edgeLines().first()->pen().style(), Qt::DashLine);
        QCOMPARE(tool.edgeLines().first()->pen().width(), width);

        // Another scene gets black dots of 6.
        QGraphicsScene other;
        // Neither a view nor a page scene is at hand here, so the tool has to manage without a
        // host. It is declared after the scene and therefore destroyed before it.
        zt::PolyDrawTool elsewhere(nullptr, &other);
        elsewhere.addVertex(QPointF(0, 0));
        QCOMPARE(elsewhere.vertexDots().first()->rect(), QRectF(-3, -3, 6, 6));
        QCOMPARE(elsewhere.vertexDots().first()->brush().color(), QColor(Qt::black));
    }

    // The corner follows the mouse only until its release, then stays.
    void dragUntilRelease()
    {
        zt::PolyDrawTool tool(m_view.get(), m_scene.get());
        tool.addVertex(QPointF(10, 10));
        tool.addVertex(QPointF(50, 10));
        // Only the last corner and the free end of its edge move; the edge still starts at (10,
        // 10).
        tool.dragLastVertex(QPointF(60, 20));
        QCOMPARE(tool.vertexPositions().last(), QPointF(60, 20));
        QCOMPARE(tool.edgeLines().last()->line(), QLineF(10, 10, 60, 20));
        // The release brings its own position, and that one counts: the corner ends at (70, 30),
        // not at the last dragged point (60, 20).
        tool.releaseLastVertex(QPointF(70, 30));
        QVERIFY(!tool.isPlacing());
        tool.dragLastVertex(QPointF(90, 90));
        QCOMPARE(tool.vertexPositions(), QList<QPointF>({QPointF(10, 10), QPointF(70, 30)}));
    }

    void closeHint()
    {
        zt::PolyDrawTool tool(m_view.get(), m_scene.get());
        tool.addVertex(QPointF(100, 100));
        tool.addVertex(QPointF(200, 100));
        // The point is well within reach of the first corner, yet no hint may come, because two
        // corners cannot close.
        tool.updateCloseHint(QPointF(101, 101));
        QVERIFY(!tool.closeHint());
        tool.addVertex(QPointF(200, 200));
        tool.updateCloseHint(QPointF(110, 100));
        zt::Attractor *hint = tool.closeHint();
        QVERIFY(hint);
        QCOMPARE(hint->point(), QPointF(100, 100));
        QCOMPARE(hint->step(), 1);
        QCOMPARE(hint->rings().size(), 1);
        QCOMPARE(hint->rings().first()->rect(), QRectF(-20, -20, 40, 40));
        QCOMPARE(hint->rings().first()->pen().color(), QColor(255, 255, 0, 255));
        tool.updateCloseHint(QPointF(112, 100));
        // Comparing pointers shows that a move within reach keeps the same hint, so its animation
        // goes on instead of starting anew.
        QCOMPARE(tool.closeHint(), hint);

        // Its timer's steps (the event's id is not looked at): a dotted ring
        // shrinking by half a pixel around a solid one whose opacity rises.
        const auto step = [hint] {
            // Steps are sent by hand and the test runs no event loop, so the hint's real timer
            // cannot add steps in between and the numbers below stay exact.
            QTimerEvent tick(0);
            QCoreApplication::sendEvent(hint, &tick);
        };
        step();
        QCOMPARE(hint->rings().size(), 2);
        // Half a pixel off the radius takes a whole one off the width: 20 becomes 19.5 and 40
        // becomes 39.
        QCOMPARE(hint->rings().at(0)->rect(), QRectF(-19.5, -19.5, 39, 39));
        QCOMPARE(hint->rings().at(0)->pen().style(), Qt::DotLine);
        QCOMPARE(hint->rings().at(1)->rect(), QRectF(-20, -20, 40, 40));
        QCOMPARE(hint->rings().at(1)->pen().style(), Qt::SolidLine);
        QCOMPARE(hint->rings().at(1)->pen().color().alpha(), 160);
        // The flag keeps the ring at 20 screen pixels at any zoom, in the same unit as the closing
        // distance.
        QVERIFY(hint->rings().at(1)->flags() & QGraphicsItem::ItemIgnoresTransformations);
        QCOMPARE(hint->rings().at(1)->zValue(), 930.5);
        // From the third cycle a fourth ring comes at step 1 and goes at step 3.
        int most = 0;
        // These 54 steps come on top of the one already made. Keeping the highest count catches
        // both a fourth ring that never comes and a fifth that should not.
        for (int i = 0; i < 3 * 18; ++i) {
            step();
            most = qMax(most, hint->rings().size());
            if (hint->step() == 4)
                QVERIFY(hint->rings().size() <= 3);
        }
        QCOMPARE(most, 4);

        // About 71 units from the first corner, so the hint goes; the pointer kept above must not
        // be used after this.
        tool.updateCloseHint(QPointF(150, 150));
        QVERIFY(!tool.closeHint());
    }

    // Three clicks and a click on the first corner store a polygon of the
    // drawing tools' row values and give back the select tool.
    void sceneClosesAndStoresPolygon()
    {
        click(QPointF(100, 100));
        click(QPointF(200, 100));
        // The third corner is pressed in one place and released in another; the stored region
        // below holds the release point with its fractions.
        mouse(QEvent::GraphicsSceneMousePress, QPointF(190, 190));
        mouse(QEvent::GraphicsSceneMouseMove, QPointF(200.4, 200.2));
        mouse(QEvent::GraphicsSceneMouseRelease, QPointF(200.4, 200.2));
        QVERIFY(m_scene->polyDrawTool);
        // About 5.4 units from the first corner. The click only closes the shape, so (105, 102)
        // does not appear in the stored region.
        click(QPointF(105, 102));
        QVERIFY(!m_scene->polyDrawTool);
        QVERIFY(m_host->log.contains(QStringLiteral("selectTool 0")));
        QCOMPARE(rowCount(QStringLiteral("poly")), 1);
        // Joining the columns checks them all in one comparison, and a single null would turn the
        // whole text into null. The last two have no bar between them: 21 is snap_accept 2
        // followed by snap_revoke 1.
        QCOMPARE(value(QStringLiteral("select region || '|' || layer || '|' || pen_width || '|' || pen_style || '|' || "
                                      "pen_color || '|' || brush_color || '|' || snap_accept || snap_revoke "
                                      "from items where type = 'poly'"))
                     .toString(),
                 QStringLiteral("100,100;200,100;200.4,200.2|112|8|2|#ffc80000|#ff00c800|21"));
        const QList<zt::PolyItem *> polys = itemsOf<zt::PolyItem>();
        QCOMPARE(polys.size(), 1);
        // The item sits at the middle of its corners' bounds: (100 + 200.4) / 2 is 150.2 and (100
        // + 200.2) / 2 is 150.1.
        QCOMPARE(polys.first()->pos(), QPointF(150.2, 150.1));
        // The tool's corners and edges are gone.
        QCOMPARE(itemsOf<zt::AntialiasEllipse>().size(), 0);
        QCOMPARE(itemsOf<zt::AntialiasLine>().size(), 0);
    }

    // An empty polyline means that nothing may be stored. The first and third rows make the same
    // two clicks, so only the new tool decides between keeping and dropping them.
    void toolChangeFinishesOrDrops_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("newTool");
        QTest::addColumn<QString>("polyline");
        QTest::newRow("two clicks, select tool") << 2 << 0 << "100,100;200,100";
        QTest::newRow("three clicks, select tool") << 3 << 0 << "100,100;200,100;200,200";
        QTest::newRow("two clicks, pen tool") << 2 << 3 << "";
        QTest::newRow("one click, select tool") << 1 << 0 << "";
    }

    void toolChangeFinishesOrDrops()
    {
        QFETCH(int, clicks);
        QFETCH(int, newTool);
        QFETCH(QString, polyline);
        const QList<QPointF> corners{QPointF(100, 100), QPointF(200, 100), QPointF(200, 200)};
        for (int i = 0; i < clicks; ++i)
            click(corners.at(i));
        m_scene->toolChanged(newTool);
        QVERIFY(!m_scene->polyDrawTool);
        QCOMPARE(rowCount(QStringLiteral("poly")), 0);
        QCOMPARE(rowCount(QStringLiteral("polyline")), polyline.isEmpty() ? 0 : 1);
        QCOMPARE(itemsOf<zt::PolyLineItem>().size(), polyline.isEmpty() ? 0 : 1);
        if (!polyline.isEmpty()) {
            // The bar at the end with nothing after it shows that an open line has no fill colour,
            // as in "100,100;200,100|". Without ifnull a null colour would make the whole result
            // null.
            QCOMPARE(value(QStringLiteral("select region || '|' || ifnull(brush_color, '') from items")).toString(),
                     polyline + QStringLiteral("|"));
        }
        // The tool's dots must go in both cases, stored or dropped.
        QCOMPARE(itemsOf<zt::AntialiasEllipse>().size(), 0);
    }

    // A row the document does not take leaves no shape on the page and is reported.
    void refusedInsertLeavesNothing()
    {
        // It is handed to nobody; being alive during the clicks is enough for it to receive the
        // failure reports.
        zt::test::RecordingHost documentHost;
        QSqlQuery q;
        // The trigger aborts each insert into items on this connection, so the closing click below
        // reaches the storing step and fails there.
        QVERIFY(q.exec(QStringLiteral(
            "create temp trigger polytool_refuse before insert on items begin select raise(abort, 'refused'); end")));
        click(QPointF(100, 100));
        click(QPointF(200, 100));
        click(QPointF(200, 200));
        click(QPointF(100, 100));
        QVERIFY(!m_scene->polyDrawTool);
        QCOMPARE(itemsOf<zt::PolyItem>().size(), 0);
        QVERIFY(!documentHost.writeFailures.isEmpty());
        QVERIFY2(documentHost.writeFailures.join(QLatin1Char('\n')).contains(QStringLiteral("tvar")),
                 qPrintable(documentHost.writeFailures.join(QLatin1Char('\n'))));
        QVERIFY(q.exec(QStringLiteral("drop trigger polytool_refuse")));
    }

    // The page going away takes an unfinished shape with it.
    void clearDropsTheTool()
    {
        click(QPointF(100, 100));
        click(QPointF(200, 100));
        QVERIFY(m_scene->polyDrawTool);
        m_scene->clear();
        QVERIFY(!m_scene->polyDrawTool);
        // With two corners still held, the select tool would store a polyline, as
        // toolChangeFinishesOrDrops() shows. No row here proves that clear() threw the corners
        // away.
        m_scene->toolChanged(0);
        QCOMPARE(rowCount(QStringLiteral("polyline")), 0);
    }
};

QTEST_MAIN(TestPolyDrawTool)
#include "tst_polydrawtool.moc"
