// The page scene's free-hand tools as the mouse drives them: pen strokes held
// on a ruler edge or turned into a stored line, the eraser's size, the layer
// order, drawings of other users, the fill tool, the dropper and blocked
// free-hand input, and unsaved strokes kept while the page is shown again.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "scene/aids/ruler.h"
#include "scene/freehand/freehanditems.h"
#include "scene/freehand/freehandlayer.h"
#include "scene/items/ocr/ocritem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/loading/pageloader.h"
#include "scene/pageshowhost.h"
#include "scene/shapes/lineitem.h"
#include "scene/shapes/rectitem.h"
#include "scene/scrivoscene.h"
#include "support/recordinghost.h"
#include "support/recordingscenehost.h"

#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QtTest/QtTest>

using zt::FreeHandUserLayer;
using zt::ScrivoScene;

namespace {

// Returned by the host as the signed-in login and used by own() to look up the layer; the two must
// be the same name, or own() would find no layer after a stroke.
const QString freehandsceneUser = QStringLiteral("teacher");

// The window side the tools talk to: the colour bar and the signed-in login.
class FreehandsceneHost : public zt::test::RecordingSceneHost {
public:
    QColor pen = Qt::black;
    // With the multiplier of 8 set in init() this default gives an eraser 4 * 8 = 32 units wide at
    // zoom 1.
    int width = 4;
    QColor picked;
    // Stays NoButton until a colour is picked, so a test can tell a pick from none.
    Qt::MouseButton pickedWith = Qt::NoButton;
    // A counter rather than a flag, so that a second restore for one click would show up.
    int previousToolRestored = 0;
    bool measure = false;
    QColor penColor() override { return pen; }
    bool isMeasureNewItems() override { return measure; }
    int penWidth() override { return width; }
    QString userLogin() override { return freehandsceneUser; }
    void takePickedColor(const QColor &colour, Qt::MouseButton button) override
    {
        picked = colour;
        pickedWith = button;
    }
    void restorePreviousTool() override { ++previousToolRestored; }
};

// The document's undo log reaches the scene as the window passes it on.
class FreehandsceneDocumentHost : public zt::test::RecordingHost {
public:
    // Not owned. The overrides below use it without a null check, so it has to be set before this
    // host is handed to setDocumentHost().
    zt::FreeHandScene *scene = nullptr;
    void commitStrokes() override { scene->commitStrokes(); }
    void undoFreeHand() override { scene->undoFreeHand(); }
};

// The window side of showing the current page: its page scene only.
class FreehandscenePageShowHost : public zt::PageShowHost {
public:
    // Not owned; set it before setPageShowHost(), since pageScene() hands it out as it is.
    zt::ScrivoScene *scene = nullptr;
    zt::ScrivoScene *pageScene() override { return scene; }
    zt::PageLayerChoice layerChoice() override { return zt::PageLayerChoice(); }
    bool guideLinesShown() override { return false; }
    bool aidActionChecked(zt::PageAidAction) override { return false; }
    QWidget *window() override { return nullptr; }
    void resetPageState() override {}
    void showGridType(int) override {}
    void uncheckShowHiddenItems() override {}
    void refreshMediaPreview() override {}
    void fitPageInView() override {}
};

// Builds one mouse event and delivers it straight to the scene, past the view, so the view's own
// mouse handling takes no part. The default for last is a marker far outside the page that means
// "no earlier point".
void freehandsceneMouse(QGraphicsScene *scene, QEvent::Type type, const QPointF &pos,
                        Qt::MouseButton button = Qt::LeftButton, const QPointF &last = QPointF(-1e9, -1e9))
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(pos);
    // An x below -1e8 can only be the marker, and the event's own point is then used, as if the
    // mouse had not moved. With last = (200, 96) the value is passed on unchanged.
    event.setLastScenePos(last.x() < -1e8 ? pos : last);
    // The scene point rounded to whole pixels, not a mapping through the view; code that needs the
    // true screen position reads the cursor instead.
    event.setScreenPos(pos.toPoint());
    // Qt reports a changed button for press and release but none for a move; a move shows what is
    // held through buttons() below.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    // On a release the button is already up, so nothing is reported as held.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    event.setButtonDownScenePos(button, pos);
    QApplication::sendEvent(scene, &event);
}

// A drag through the points with the current tool.
// Sends a right click's menu request to the scene at the point; the popup
// menu that opened (closed again at once), or null.
QWidget *freehandsceneMenuAt(QGraphicsScene *scene, const QPointF &point)
{
    // Recorded by the timer before the popup is closed; callers use it to compare addresses, not
    // to work with the menu.
    QWidget *shown = nullptr;
    // A menu run with its own event loop would keep sendEvent() from returning. The timer also
    // fires inside that loop, so it can close the popup and let the test go on.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            shown = popup;
            popup->close();
        }
    });
    watch.start();
    QGraphicsSceneContextMenuEvent menuEvent(QEvent::GraphicsSceneContextMenu);
    menuEvent.setScenePos(point);
    QApplication::sendEvent(scene, &menuEvent);
    // Covers a menu that is opened without blocking: the timer gets about five turns of 10 ms to
    // find and close it.
    QTest::qWait(50);
    return shown;
}

// Press at the first point, one move for each further point, release at the last. The list must
// not be empty. A single point sends no move at all, which is how the tests make a plain click.
void freehandsceneDrag(QGraphicsScene *scene, const QList<QPointF> &points, Qt::MouseButton button = Qt::LeftButton)
{
    freehandsceneMouse(scene, QEvent::GraphicsSceneMousePress, points.first(), button);
    // Each move carries the point before it as its last position, so the tools see a continuous
    // path.
    for (int i = 1; i < points.size(); ++i)
        freehandsceneMouse(scene, QEvent::GraphicsSceneMouseMove, points.at(i), button, points.at(i - 1));
    freehandsceneMouse(scene, QEvent::GraphicsSceneMouseRelease, points.last(), button);
}

// Counts over the whole document, not just the current page, and goes by the stored rows, so an
// item that is merely on the scene is not counted.
int freehandsceneRows(const QString &type)
{
    return scenefixture::value(QStringLiteral("select count(*) from items where type = '%1'").arg(type)).toInt();
}

// Reads one pixel of a user's drawing. A null layer, a page without a drawing, a missing tile and
// a tile without content all give 0, which is fully transparent, so callers can test qAlpha()
// without checking for these cases first.
QRgb freehandscenePixel(const FreeHandUserLayer *layer, int page, int x, int y)
{
    const zt::FreeHandPageLayer *pageLayer = layer ? layer->pageLayer(page) : nullptr;
    // Tiles are 256 pixels a side. Pixel (150, 300) lies in tile column 0, row 1.
    const zt::FreeHandTile *tile =
        pageLayer ? pageLayer->tile(zt::freeHandTileIndex(x), zt::freeHandTileIndex(y)) : nullptr;
    if (!tile || !tile->isContent())
        return 0;
    // Takes off the tile's origin to get the place inside its image: y = 300 in row 1 becomes 300
    // - 256 = 44.
    return tile->image.pixel(x - 256 * zt::freeHandTileIndex(x), y - 256 * zt::freeHandTileIndex(y));
}

} // namespace

// Each test, and each data row, starts from the fresh page, host and scene that init() builds, so
// no strokes or rows carry over. Settings kept in globals do carry over and have to be set again
// there.
class TestFreeHandScene : public QObject {
    Q_OBJECT

    std::unique_ptr<scenefixture::Page> m_page;
    // Declared between page and scene so that plain member destruction follows the same order as
    // cleanup(): scene, host, page.
    std::unique_ptr<FreehandsceneHost> m_host;
    std::unique_ptr<ScrivoScene> m_scene;

    int page() const { return m_page->pageId; }
    // Looked up anew on each call, because the layer may not exist until something is drawn; tests
    // that expect no drawing have to allow for null.
    FreeHandUserLayer *own() const { return m_scene->findLayer(freehandsceneUser); }

    // A ruler whose top edge runs from (100, 100) to (500, 100).
    zt::Ruler *addRuler()
    {
        auto *ruler = new zt::Ruler(m_page->view.get(), m_scene.get(), 1, 1, 400);
        // The scene owns the ruler from here on, so no test deletes it.
        m_scene->addItem(ruler);
        ruler->setPos(100, 100);
        return ruler;
    }

private slots:
    void init()
    {
        m_page.reset(new scenefixture::Page(QStringLiteral("freehandscene")));
        // The folder is a global of the program. It is pointed at the fixture's document, the same
        // folder under which the test for other users' drawings saves its picture.
        zt::setCurrentDocumentDir(QFileInfo(m_page->doc->fileName()).absolutePath(), 0);
        m_host.reset(new FreehandsceneHost);
        // Tool 3 is the pen in these tests; those for other tools change it after drawing what
        // they need.
        m_host->tool = 3;
        m_scene.reset(new ScrivoScene(m_page->view.get(), 1000, 800));
        m_page->view->setScene(m_scene.get());
        // The pen strokes land on this surface, so it has to exist before a test sends its first
        // press.
        m_scene->createDrawingSurface(m_scene->sceneRect());
        // The preferences are shared by the whole run. Without this reset the ruler mode 1 or 2
        // chosen by one test would still hold in the next.
        zt::prefs().rulerLineType = 0;
        // The sizes expected in the eraser tests are worked out from this 8.
        zt::prefs().eraserWidthMul = 8;
    }

    // Takes things down in the reverse order of init(): the view lets go of the scene first, and
    // the scene is destroyed while the view and the host still exist.
    void cleanup()
    {
        m_page->view->setScene(nullptr);
        m_scene.reset();
        m_host.reset();
        m_page.reset();
        // Clears the global folder, which would otherwise go on naming the finished test's
        // document.
        zt::setCurrentDocumentDir(QString(), 0);
    }

    // The two rows bracket the catch distance of the edge: 9 units away is still near, 11 is not.
    void rulerPressStartsLineNearEdgeOnly_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("line");
        QTest::newRow("9 pixels") << 9.0 << true;
        QTest::newRow("11 pixels") << 11.0 << false;
    }
    void rulerPressStartsLineNearEdgeOnly()
    {
        QFETCH(double, distance);
        QFETCH(bool, line);
        zt::prefs().rulerLineType = 1;
        addRuler();
        // The drag runs parallel to the edge and above it: for 9 pixels all points are at y = 91,
        // while the edge is at y = 100.
        freehandsceneDrag(m_scene.get(), {{200, 100 - distance}, {260, 100 - distance}, {300, 100 - distance}});
        QCOMPARE(freehandsceneRows(QStringLiteral("line")), line ? 1 : 0);
        // One comparison covers both rows: either a line is stored and no pen pixels exist, or the
        // pen has drawn and there is no line. The null checks come first because with a line the
        // user's layer may never have been made.
        QCOMPARE(own() && own()->pageLayer(page()) && own()->pageLayer(page())->contentTileCount() > 0, !line);
        if (line) {
            const QVariant left = scenefixture::value(QStringLiteral("select left from items where type = 'line'"));
            const QVariant width = scenefixture::value(QStringLiteral("select width from items where type = 'line'"));
            const QVariant height = scenefixture::value(QStringLiteral("select height from items where type = 'line'"));
            // The line begins where the press was along the edge, at 200, and its width is the way
            // to the release: 300 - 200 = 100. The height of 0 shows that it runs level like the
            // edge.
            QCOMPARE(left.toInt(), 200);
            QCOMPARE(width.toInt(), 100);
            QCOMPARE(height.toInt(), 0);
        }
    }

    void rulerLineReleasedWithoutMovingLeavesNothing()
    {
        zt::prefs().rulerLineType = 1;
        addRuler();
        // A click 5 units above the edge, near enough to start a line but with no move to give it
        // a length.
        freehandsceneDrag(m_scene.get(), {{200, 95}});
        QCOMPARE(freehandsceneRows(QStringLiteral("line")), 0);
        QVERIFY(!m_scene->rulerLine());
        // Besides the missing row, no line may be left on the scene; one that stayed there would
        // be visible although nothing was stored.
        for (QGraphicsItem *item : m_scene->items())
            QVERIFY(!dynamic_cast<QGraphicsLineItem *>(item));
        QVERIFY(!own() || !own()->pageLayer(page()) || own()->pageLayer(page())->contentTileCount() == 0);
    }

    // The line along the ruler is the line item from the press on: with the
    // measure flag its length label stays at the middle while it stretches,
    // and the release stores that same item.
    void rulerLineShowsItsLengthWhileStretched()
    {
        zt::prefs().rulerLineType = 1;
        // Has to be set before the press, since the line and its label are already there right
        // after it.
        m_host->measure = true;
        addRuler();
        // The press is sent alone, without the drag helper, so that the line can be looked at
        // while the button is still down.
        freehandsceneMouse(m_scene.get(), QEvent::GraphicsSceneMousePress, {200, 96});
        auto *line = dynamic_cast<zt::LineItem *>(m_scene->rulerLine());
        QVERIFY(line);
        QVERIFY(line->measureLabel());
        // The expected middles are (200 + 300) / 2 = 250 and (200 + 420) / 2 = 310. They are 60
        // apart, more than the tolerance of 40, so a label that stayed at its first place would
        // fail at the second step.
        for (const double x : {300.0, 420.0}) {
            freehandsceneMouse(m_scene.get(), QEvent::GraphicsSceneMouseMove, {x, 97}, Qt::LeftButton, {200, 96});
            // Fetched again after each move, so the check does not depend on the label item
            // staying the same object.
            const QGraphicsPixmapItem *label = line->measureLabel();
            QVERIFY(!label->pixmap().isNull());
            const double middle = label->mapToScene(label->boundingRect().center()).x();
            QVERIFY2(qAbs(middle - (200 + x) / 2) < 40, qPrintable(QString::number(middle)));
        }
        freehandsceneMouse(m_scene.get(), QEvent::GraphicsSceneMouseRelease, {420, 97});
        QVERIFY(!m_scene->rulerLine());
        QVERIFY(m_scene->items().contains(line));
        // A positive id means that the release has stored the item; the next check ties the row to
        // this very object.
        QVERIFY(line->id > 0);
        QCOMPARE(scenefixture::value(QStringLiteral("select id from items where type = 'line'")).toInt(), line->id);
        // From the press at 200 to the release at 420.
        QCOMPARE(scenefixture::value(QStringLiteral("select width from items where type = 'line'")).toInt(), 220);
        QCOMPARE(scenefixture::value(QStringLiteral("select measure from items where type = 'line'")).toInt(), 1);
    }

    // The page script's eraser works at the size it is given, not at the tool
    // bar's (a recorded macro replays as it was recorded).
    void scriptEraserUsesItsOwnSize()
    {
        m_host->width = 1; // the tool's eraser: 8 units
        freehandsceneDrag(m_scene.get(), {{100, 300}, {300, 300}});
        QVERIFY(qAlpha(freehandscenePixel(own(), page(), 215, 300)) > 0);
        // A size of 40 reaches 20 to each side of x = 200, so 215 is cleared and 225 is kept. The
        // tool's 8 units would reach only to 204 and leave 215 painted.
        m_scene->eraseFreeHand(freehandsceneUser, page(), 200, 300, 0, 0, 40);
        QCOMPARE(qAlpha(freehandscenePixel(own(), page(), 215, 300)), 0);
        QVERIFY(qAlpha(freehandscenePixel(own(), page(), 225, 300)) > 0);
        // Dragged on from where it stopped, still at its own size.
        m_scene->eraseFreeHand(freehandsceneUser, page(), 200, 300, -60, 0, 40);
        // The eraser has moved 60 to the left, to x = 140, and reaches down to 120: 125 is cleared
        // and 115 is kept. At the tool's size the reach would end at 136.
        QCOMPARE(qAlpha(freehandscenePixel(own(), page(), 125, 300)), 0);
        QVERIFY(qAlpha(freehandscenePixel(own(), page(), 115, 300)) > 0);
    }

    // When the view's scroll bars come or go the scene rectangle changes and
    // the page moves under the pointer: the eraser outline is put back under it.
    void eraserOutlineFollowsAChangedSceneRect()
    {
        m_page->view->show();
        // Global positions are of use only once the window is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_page->view.get()));
        m_host->width = 1;
        m_scene->showEraserCursor(freehandsceneUser, page(), QPointF(100, 100));
        QVERIFY(m_scene->eraserCursorShown());
        QCOMPARE(m_scene->eraserOutlinePixels().center(), QPointF(100, 100));
        // Taken before the scene rectangle changes: the screen point stays where it is while the
        // page point below it may become another one.
        const QPoint onScreen = m_page->view->viewport()->mapToGlobal(m_page->view->mapFromScene(QPointF(300, 200)));
        QCursor::setPos(onScreen);
        // The cursor may arrive a little later than the call returns, so this waits for it; the
        // adjustment below must see the new position.
        QTRY_COMPARE(QCursor::pos(), onScreen);
        m_scene->slot_adjustSceneRectBigger();
        // Mapped back after the change, which gives the page point that is under the pointer now
        // and not the (300, 200) used to place it.
        const QPointF under = m_page->view->mapToScene(m_page->view->viewport()->mapFromGlobal(onScreen));
        // The slack of 1.5 allows for screen positions being whole pixels.
        QVERIFY2(QLineF(m_scene->eraserOutlinePixels().center(), under).length() < 1.5,
                 qPrintable(QStringLiteral("%1,%2").arg(m_scene->eraserOutlinePixels().center().x())
                                .arg(m_scene->eraserOutlinePixels().center().y())));
        // The other half of the rule: the adjustment may move a visible outline but must not bring
        // back a hidden one.
        m_scene->hideEraserCursor();
        m_scene->slot_adjustSceneRectBase();
        QVERIFY(!m_scene->eraserCursorShown());
    }

    void strokeAlongRulerBecomesLineFromItsStart()
    {
        // Drawn from right to left along the edge: the line starts at the right.
        addRuler();
        // The points wander between 4 and 6 units below the edge. In ruler mode 0, set by init(),
        // the press draws a normal stroke, which is replaced by a line after it has kept to the
        // edge.
        freehandsceneDrag(m_scene.get(), {{300, 105}, {250, 104}, {200, 106}, {120, 105}});
        QCOMPARE(freehandsceneRows(QStringLiteral("line")), 1);
        QCOMPARE(scenefixture::value(QStringLiteral("select left from items where type = 'line'")).toInt(), 300);
        // The width carries the direction: 120 - 300 = -180. Swapping the ends to make it positive
        // would lose where the stroke began.
        QCOMPARE(scenefixture::value(QStringLiteral("select width from items where type = 'line'")).toInt(), -180);
        QCOMPARE(scenefixture::value(QStringLiteral("select layer from items where type = 'line'")).toInt(), 112);
        // The stroke itself is taken back, with its undo entry.
        QCOMPARE(own()->pageLayer(page())->contentTileCount(), 0);
        // If the entry stayed in the log, an undo after this would try to take back a stroke that
        // is no longer there.
        QCOMPARE(scenefixture::value(QStringLiteral("select count(*) from undolog where statement = 'FREEHAND_UNDO'"))
                     .toInt(),
                 0);
        QVERIFY(!m_scene->hasUnsavedFreeHand());
    }

    void strokeFollowsEdgeThenGoesFree()
    {
        // Mode 2 keeps the stroke a pen stroke and holds it on the edge, in place of storing a
        // line.
        zt::prefs().rulerLineType = 2;
        addRuler();
        // The second and third points are 12 units off the edge, but still above its span of 100
        // to 500, so they are drawn at y = 100. From x = 520 on the projection is past the end and
        // the pointer itself is followed.
        freehandsceneDrag(m_scene.get(), {{300, 106}, {350, 112}, {450, 112}, {520, 140}, {530, 200}});
        // Held on the edge while the projection stays on it...
        QVERIFY(qAlpha(freehandscenePixel(own(), page(), 400, 100)) > 0);
        // The pointer went through this place. With a 4 wide pen on y = 100 nothing can reach y =
        // 112, unless the stroke was not held.
        QCOMPARE(qAlpha(freehandscenePixel(own(), page(), 400, 112)), 0);
        // ...and free once it has passed the edge's end.
        QVERIFY(qAlpha(freehandscenePixel(own(), page(), 530, 200)) > 0);
    }

    // The size is the pen width times 8, divided by the zoom, so that the eraser looks equally
    // large on the screen at any of these zooms. For width 5 at zoom 2: 5 * 8 / 2 = 20 page units.
    void eraserSize_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<double>("size");
        // Width 0 counts as 1, or the eraser would have no size: 1 * 8 / 1 = 8.
        QTest::newRow("width 0") << 1.0 << 0 << 8.0;
        QTest::newRow("width 1 zoom 2") << 2.0 << 1 << 4.0;
        QTest::newRow("width 5 zoom 2") << 2.0 << 5 << 20.0;
    }
    void eraserSize()
    {
        QFETCH(double, zoom);
        QFETCH(int, penWidth);
        QFETCH(double, size);
        m_host->width = penWidth;
        // The zoom is read from the view's transform, so setting this is enough to change it.
        m_page->view->setTransform(QTransform::fromScale(zoom, zoom));
        QCOMPARE(m_scene->eraserSize(), size);
    }

    // The zoom is rounded up to a power of two, and an exact power stays as it is: 1 gives 1, but
    // 1.01 already gives 2. It goes below 1 as well, 0.3 becoming 0.5.
    void strokeScaleIsPowerOfTwo_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("scale");
        QTest::newRow("0.3") << 0.3 << 0.5;
        QTest::newRow("1") << 1.0 << 1.0;
        QTest::newRow("1.01") << 1.01 << 2.0;
        QTest::newRow("3") << 3.0 << 4.0;
    }
    void strokeScaleIsPowerOfTwo()
    {
        QFETCH(double, zoom);
        QFETCH(double, scale);
        // The scale does not need a page or a view, so a bare scene without either will do.
        zt::FreeHandScene scene(nullptr, false);
        scene.setStrokeScale(zoom);
        QCOMPARE(scene.strokeScale(), scale);
    }

    void raiseLayerMovesOnlyLaterLayers()
    {
        zt::FreeHandScene scene(nullptr, false);
        // A new layer goes to the front of the list, so making c, b and a in turn leaves a, b, c.
        scene.layerFor(QStringLiteral("c"));
        scene.layerFor(QStringLiteral("b"));
        scene.layerFor(QStringLiteral("a")); // order a, b, c
        const auto order = [&] {
            QStringList names;
            for (FreeHandUserLayer *layer : scene.freeHandLayers())
                names << layer->user();
            return names;
        };
        // Already at the front, so nothing may move.
        scene.raiseLayer(QStringLiteral("a"));
        QCOMPARE(order(), QStringList({"a", "b", "c"}));
        // c goes to the front while a and b keep their order between them; a plain swap with the
        // first would give c, b, a.
        scene.raiseLayer(QStringLiteral("c"));
        QCOMPARE(order(), QStringList({"c", "a", "b"}));
    }

    void eraserPressAndReleaseIsOneStep()
    {
        freehandsceneDrag(m_scene.get(), {{100, 100}, {200, 100}});
        // Commits the pen stroke first, so that the count taken next is a settled baseline and the
        // difference comes from the eraser alone.
        m_scene->commitStrokes();
        const int before =
            scenefixture::value(QStringLiteral("select count(*) from undolog where statement = 'FREEHAND_UNDO'")).toInt();
        // Tool 9 is the eraser.
        m_host->tool = 9;
        // A click without a move must still erase and must make exactly one undo entry, not one
        // for the press and another for the release.
        freehandsceneDrag(m_scene.get(), {{150, 100}});
        QCOMPARE(scenefixture::value(QStringLiteral("select count(*) from undolog where statement = 'FREEHAND_UNDO'"))
                     .toInt(),
                 before + 1);
        QCOMPARE(qAlpha(freehandscenePixel(own(), page(), 150, 100)), 0);
        // The eraser is 4 * 8 = 32 wide and clears about 134 to 166, so the stroke's start at 110
        // is out of its reach.
        QVERIFY(qAlpha(freehandscenePixel(own(), page(), 110, 100)) > 0);
    }

    // When the view's scroll bars go, the page shifts under the pointer: the
    // eraser circle moves to where the pointer now is; a hidden one stays hidden.
    void eraserCircleFollowsThePointerWhenTheSceneRectShrinks()
    {
        m_page->view->resize(600, 500);
        m_scene->showEraserCursor(freehandsceneUser, page(), QPointF(100, 100));
        const QPointF target(400, 300);
        QCursor::setPos(m_page->view->viewport()->mapToGlobal(m_page->view->mapFromScene(target)));
        // Called by name through the meta-object system. If the slot were renamed or were no
        // longer invokable, the call would return false and fail here, not at compile time.
        QVERIFY(QMetaObject::invokeMethod(m_scene.get(), "slot_adjustSceneRectBase", Qt::DirectConnection));
        QVERIFY(m_scene->eraserCursorShown());
        // Uses where the cursor really is, mapped after the change, because the page point below
        // it need not be the target any more.
        const QPointF pointer =
            m_page->view->mapToScene(m_page->view->viewport()->mapFromGlobal(QCursor::pos()));
        // The outline is kept in stroke pixels; dividing by the stroke scale gives page units,
        // which can be compared with the pointer.
        const QPointF centre = m_scene->eraserOutlinePixels().center() / m_scene->strokeScale();
        // Makes the next check mean something: were the pointer still close to (100, 100), an
        // outline that never moved would pass too.
        QVERIFY(QLineF(pointer, QPointF(100, 100)).length() > 50);
        QVERIFY2(QLineF(centre, pointer).length() < 3, qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));

        m_scene->hideEraserCursor();
        QVERIFY(QMetaObject::invokeMethod(m_scene.get(), "slot_adjustSceneRectBase", Qt::DirectConnection));
        QVERIFY(!m_scene->eraserCursorShown());
    }

    void otherUsersDrawingIsPassiveAndNotErased()
    {
        // A stored picture of another user on the page.
        const QString folder = QFileInfo(m_page->doc->fileName()).absolutePath();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images/user_images")));
        QImage picture(40, 40, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder + QStringLiteral("/images/user_images/fh1.png")));
        // The row differs from the signed-in user's drawings in created_by, and its src is
        // relative to the document folder, below which the picture was just saved.
        const int id = scenefixture::insertRow(
            page(), {{QStringLiteral("type"), QStringLiteral("freehand")},
                     {QStringLiteral("src"), QStringLiteral("images/user_images/fh1.png")},
                     {QStringLiteral("left"), 100}, {QStringLiteral("top"), 100},
                     {QStringLiteral("width"), 40}, {QStringLiteral("height"), 40},
                     {QStringLiteral("layer"), 907}, {QStringLiteral("created_by"), QStringLiteral("pupil")}});
        const QList<zt::FileItem> rows = zt::ScrivoFile::findItems(id, page(), QString(), QString(), QString());
        QGraphicsItem *item = zt::createSceneItem(m_scene.get(), rows.first());
        // The drawing becomes a plain item on the scene. It takes no mouse buttons and gets no
        // user layer, so the free-hand tools have nothing of it to work on.
        QVERIFY(dynamic_cast<zt::FreeHandPassiveItem *>(item));
        QCOMPARE(item->acceptedMouseButtons(), Qt::NoButton);
        QVERIFY(!m_scene->findLayer(QStringLiteral("pupil")));

        // A right click on it has no menu of its own: the page below it
        // opens the page's menu.
        m_host->tool = 0;
        // Confirms that the point really hits the picture, so the menu found below has been passed
        // on by it.
        QCOMPARE(m_scene->itemAt(QPointF(120, 120)), item);
        QWidget *menu = freehandsceneMenuAt(m_scene.get(), QPointF(120, 120));
        QVERIFY(m_scene->sceneContextMenu());
        QCOMPARE(menu, static_cast<QWidget *>(m_scene->sceneContextMenu()));

        m_host->tool = 9;
        // The drag crosses the picture, which covers 100 to 140 both ways. Item, missing layer and
        // stored row are checked separately, as each could change without the others.
        freehandsceneDrag(m_scene.get(), {{110, 110}, {130, 130}});
        QVERIFY(m_scene->items().contains(item));
        QVERIFY(!m_scene->findLayer(QStringLiteral("pupil")));
        QCOMPARE(scenefixture::value(QStringLiteral("select count(*) from items where id = %1").arg(id)).toInt(), 1);
    }

    // A right click on a stroke drawn over a rectangle opens the rectangle's
    // menu; the drawing itself has none.
    void strokeOverItemLeavesTheMenuToTheItem()
    {
        // The rectangle covers (100, 100) to (300, 200), so the stroke at y = 150 lies wholly
        // inside it and the right click at (200, 150) hits both.
        const int id = scenefixture::insertRow(page(), {{QStringLiteral("type"), QStringLiteral("rect")},
                                                        {QStringLiteral("left"), 100}, {QStringLiteral("top"), 100},
                                                        {QStringLiteral("width"), 200}, {QStringLiteral("height"), 100},
                                                        {QStringLiteral("layer"), 65}, {QStringLiteral("pen_width"), 1},
                                                        {QStringLiteral("pen_color"), QStringLiteral("#ff000000")}});
        auto *rect = dynamic_cast<zt::RectItem *>(createSceneItem(m_scene.get(), zt::ScrivoFile::selectItemsById(id)));
        QVERIFY(rect);
        m_host->tool = 3;
        freehandsceneDrag(m_scene.get(), {{120, 150}, {280, 150}});
        // The painted surface is the topmost item here; without this the test could pass by
        // clicking the rectangle directly.
        QCOMPARE(m_scene->itemAt(QPointF(200, 150)), m_scene->drawingSurface());
        m_host->tool = 0;
        QWidget *menu = freehandsceneMenuAt(m_scene.get(), QPointF(200, 150));
        QVERIFY(menu);
        QCOMPARE(menu, static_cast<QWidget *>(rect->contextMenu()));
        // The page's menu must not even have been made, which shows that the request ended at the
        // rectangle.
        QVERIFY(!m_scene->sceneContextMenu());
    }

    // A right click on a writing pad's button opens the pad's own menu, not
    // the page's.
    void padButtonOpensThePadsMenu()
    {
        const int id = scenefixture::insertRow(page(), {{QStringLiteral("type"), QStringLiteral("ocr")},
                                                        {QStringLiteral("left"), 300}, {QStringLiteral("top"), 300},
                                                        {QStringLiteral("width"), 200}, {QStringLiteral("height"), 100},
                                                        {QStringLiteral("layer"), 112}});
        auto *pad = dynamic_cast<zt::OCRItem *>(createSceneItem(m_scene.get(), zt::ScrivoFile::selectItemsById(id)));
        QVERIFY(pad);
        // Shown by hand so that the scene finds it at its place; itemAt() passes over hidden
        // items.
        pad->button()->show();
        const QPointF onButton = pad->button()->mapToScene(pad->button()->boundingRect().center());
        QVERIFY(dynamic_cast<zt::OCRItemButton *>(m_scene->itemAt(onButton)));

        m_host->tool = 0;
        // Only whether a popup opened is recorded here. Together with the missing page menu at the
        // end this tells that the request was answered before it got to the page.
        bool popupShown = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&popupShown] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                popupShown = true;
                popup->close();
            }
        });
        watch.start();
        QGraphicsSceneContextMenuEvent menuEvent(QEvent::GraphicsSceneContextMenu);
        menuEvent.setScenePos(onButton);
        QApplication::sendEvent(m_scene.get(), &menuEvent);
        QTest::qWait(50);
        watch.stop();
        QVERIFY(popupShown);
        QVERIFY(!m_scene->sceneContextMenu());
    }

    void fillToolFillsEnclosedArea()
    {
        // A closed square drawn with the pen; the fill press lands inside.
        freehandsceneDrag(m_scene.get(), {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}});
        // Tool 7 fills. The pen colour is changed after the square is drawn, so fill and outline
        // can be told apart.
        m_host->tool = 7;
        m_host->pen = QColor(0, 0, 255);
        freehandsceneDrag(m_scene.get(), {{150, 150}});
        QCOMPARE(freehandscenePixel(own(), page(), 150, 150), qRgb(0, 0, 255));
        // Well away from the click, so this shows that the whole enclosed area is filled and not
        // just a spot around the pointer.
        QCOMPARE(freehandscenePixel(own(), page(), 120, 180), qRgb(0, 0, 255));
        QCOMPARE(qAlpha(freehandscenePixel(own(), page(), 250, 150)), 0);
        // Outside any closed drawing nothing is painted.
        freehandsceneDrag(m_scene.get(), {{400, 400}});
        QCOMPARE(qAlpha(freehandscenePixel(own(), page(), 400, 400)), 0);
        // On the stroke itself the drawn region takes the colour.
        m_host->pen = QColor(0, 200, 0);
        // The click is on the left side of the square, and the colour is read 30 units further up
        // the same side, so it must have spread along the drawn region.
        freehandsceneDrag(m_scene.get(), {{100, 150}});
        QCOMPARE(freehandscenePixel(own(), page(), 100, 120), qRgb(0, 200, 0));
    }

    void dropperPicksPageColourWithEitherButton_data()
    {
        // Held as a plain int, a column type that Qt Test knows by itself; the test casts it back
        // to a button.
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
    }
    void dropperPicksPageColourWithEitherButton()
    {
        QFETCH(int, button);
        // Gives the dropper something to pick: the stroke is black, the host's default pen colour.
        freehandsceneDrag(m_scene.get(), {{100, 100}, {140, 100}});
        m_host->tool = 8;
        freehandsceneDrag(m_scene.get(), {{120, 100}}, Qt::MouseButton(button));
        QCOMPARE(m_host->picked.rgb(), QColor(Qt::black).rgb());
        QCOMPARE(int(m_host->pickedWith), button);
        // One click picks and ends the tool, so the earlier tool must come back exactly once, not
        // on press and release both.
        QCOMPARE(m_host->previousToolRestored, 1);
    }

    void blockedFreeHandDrawsNothing()
    {
        m_host->tool = 10;
        m_scene->blockFreeHand(true);
        freehandsceneDrag(m_scene.get(), {{100, 100}, {200, 100}});
        // While blocked, not even an empty page layer may be made.
        QVERIFY(!own() || !own()->pageLayer(page()));
        m_scene->blockFreeHand(false);
        // The same drag with the same tool now draws, which proves that it was the block that
        // stopped the first one.
        freehandsceneDrag(m_scene.get(), {{100, 100}, {200, 100}});
        QVERIFY(qAlpha(freehandscenePixel(own(), page(), 150, 100)) > 0);
    }

    void unsavedStrokesSurvivePageChanges()
    {
        const int first = page();
        // A second page is needed so that the first one can really be left and shown again.
        const int second = m_page->doc->insertPageAfter(1);
        QVERIFY(second > 0);
        FreehandsceneDocumentHost host;
        host.scene = m_scene.get();
        // The document's undo calls reach the scene through this host. It is a local object, so it
        // is taken out again at the end of the test.
        zt::setDocumentHost(&host);
        zt::loadItemsOnScene(m_scene.get(), first);
        freehandsceneDrag(m_scene.get(), {{100, 100}, {200, 100}});
        QVERIFY(m_scene->hasUnsavedFreeHand());
        // To the next page and back: the document's undo history is cleared on
        // the way, the strokes stay and are shown again.
        m_page->doc->setActPage(second);
        zt::loadItemsOnScene(m_scene.get(), second);
        QCOMPARE(m_scene->currentPageId(), second);
        m_page->doc->setActPage(first);
        zt::loadItemsOnScene(m_scene.get(), first);
        QVERIFY(m_scene->hasUnsavedFreeHand());
        QVERIFY(qAlpha(freehandscenePixel(own(), first, 150, 100)) > 0);
        // Having the pixels in memory is not enough: the flag tells that the tile has been put on
        // the rebuilt surface. Tile (0, 0) holds the stroke, as 150 and 100 are both below 256.
        QVERIFY(own()->pageLayer(first)->tile(0, 0)->painted);
        // The page shown again from the document shows what is stored.
        m_scene->dropLayerPage(freehandsceneUser, first);
        QVERIFY(!m_scene->hasUnsavedFreeHand());
        QCOMPARE(qAlpha(freehandscenePixel(own(), first, 150, 100)), 0);
        zt::setDocumentHost(nullptr);
    }

    // Edits that show the current page again (a pasted shape, a new ruling,
    // an undo) rebuild its scene; the unsaved strokes stay on it, and the
    // document's undo still takes them back one by one.
    void unsavedStrokesSurvivePageRebuilds()
    {
        FreehandsceneDocumentHost host;
        host.scene = m_scene.get();
        zt::setDocumentHost(&host);
        FreehandscenePageShowHost show;
        show.scene = m_scene.get();
        zt::setPageShowHost(&show);
        // Shows the page once through the real path before drawing, so that the later calls are
        // rebuilds of a page already shown.
        zt::showActPage();
        freehandsceneDrag(m_scene.get(), {{100, 100}, {200, 100}});
        freehandsceneDrag(m_scene.get(), {{100, 300}, {200, 300}});

        // Inserted after both strokes, which makes it newer than they are in the undo order.
        const int shape = scenefixture::insertRow(
            page(), {{QStringLiteral("type"), QStringLiteral("rect")}, {QStringLiteral("left"), 500},
                     {QStringLiteral("top"), 500}, {QStringLiteral("width"), 50}, {QStringLiteral("height"), 50},
                     {QStringLiteral("layer"), 65}, {QStringLiteral("created_by"), freehandsceneUser}});
        QVERIFY(shape > 0);
        zt::showActPage();
        m_page->doc->setActPageGridType(1);
        zt::showActPage();
        QVERIFY(m_scene->hasUnsavedFreeHand());
        QVERIFY(qAlpha(freehandscenePixel(own(), page(), 150, 100)) > 0);
        QVERIFY(qAlpha(freehandscenePixel(own(), page(), 150, 300)) > 0);
        // The lower stroke is at y = 300, in the second row of tiles, so this checks another tile
        // than the upper stroke would.
        QVERIFY(own()->pageLayer(page())->tile(0, 1)->painted);

        // The first undo takes the shape, the second the later stroke.
        m_page->doc->undoStep(false);
        // Each undo is followed by a rebuild, as in the program's edits; the next undo has to work
        // on strokes that have lived through it.
        zt::showActPage();
        m_page->doc->undoStep(false);
        zt::showActPage();
        QCOMPARE(scenefixture::value(QStringLiteral("select count(*) from items where id = %1").arg(shape)).toInt(),
                 0);
        QVERIFY(qAlpha(freehandscenePixel(own(), page(), 150, 100)) > 0);
        QCOMPARE(qAlpha(freehandscenePixel(own(), page(), 150, 300)), 0);
        // The upper stroke was neither undone nor saved, so there must still be unsaved work.
        QVERIFY(m_scene->hasUnsavedFreeHand());
        zt::setPageShowHost(nullptr);
        zt::setDocumentHost(nullptr);
    }

    void emptySurfaceIsLookedThrough()
    {
        auto *rect = new QGraphicsRectItem(0, 0, 300, 300);
        m_scene->addItem(rect);
        // The surface covers the rectangle, yet is not reported while nothing is drawn at the
        // point.
        QCOMPARE(m_scene->itemAt(QPointF(50, 50)), static_cast<QGraphicsItem *>(rect));
        freehandsceneDrag(m_scene.get(), {{40, 50}, {60, 50}});
        // The same point after a stroke over it: the surface now counts as the item there.
        QCOMPARE(m_scene->itemAt(QPointF(50, 50)), m_scene->drawingSurface());
    }

    // Showing a page builds its drawing surface anew; it must not open a
    // window of its own (a native one on the X server for every page), and
    // what is drawn on it still shows in the view where it was drawn.
    void surfaceOpensNoWindowAndShowsStrokes()
    {
        m_page->view->resize(600, 500);
        m_page->view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page->view.get()));
        // Built again while the view is on the screen, the situation in which an extra window
        // would come up.
        m_scene->createDrawingSurface(m_scene->sceneRect());
        // A thick stroke, so that the pixel read later is full black even if mapping rounds it a
        // little off the centre.
        m_host->width = 9;
        freehandsceneDrag(m_scene.get(), {{100, 120}, {150, 120}, {200, 120}});
        // Scrolls so that both points read below are inside the viewport; positions must be mapped
        // after this, not before.
        m_page->view->centerOn(QPointF(200, 200));
        QCoreApplication::processEvents();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // Looks just at widgets embedded in this scene, so the view's own window is left out.
            // Both signs of a native window are checked: the window handle and the attribute Qt
            // sets once a widget's window has been created.
            if (widget->graphicsProxyWidget() && widget->graphicsProxyWidget()->scene() == m_scene.get())
                QVERIFY2(!widget->windowHandle() && !widget->testAttribute(Qt::WA_WState_Created),
                         qPrintable(widget->metaObject()->className()));
        }
        // The keys and drops go to the page below.
        QGraphicsItem *surface = m_scene->drawingSurface();
        QVERIFY(!(surface->flags() & QGraphicsItem::ItemIsFocusable));
        QVERIFY(!surface->acceptDrops());
        // Takes what the view really paints, so it tests the way from the tiles to the screen and
        // not just the stored pixels.
        const QImage shot = m_page->view->viewport()->grab().toImage();
        const QPoint onStroke = m_page->view->mapFromScene(QPointF(150, 120));
        const QPoint away = m_page->view->mapFromScene(QPointF(150, 300));
        // Reading a pixel outside the picture would tell nothing about the stroke, so this is
        // checked first.
        QVERIFY(shot.rect().contains(onStroke) && shot.rect().contains(away));
        QCOMPARE(shot.pixelColor(onStroke).rgb(), QColor(Qt::black).rgb());
        // A point 180 units below the stroke must not be black, or a wholly black picture would
        // pass.
        QVERIFY(shot.pixelColor(away).rgb() != QColor(Qt::black).rgb());
    }
};

// The class is declared in this source file and uses Q_OBJECT, so its generated moc code has to be
// included below, after the class.
ZT_TEST_MAIN(TestFreeHandScene)
#include "tst_freehandscene.moc"
