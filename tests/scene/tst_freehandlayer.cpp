// The free-hand raster layers: tiles on both sides of the origin, pen and
// highlighter rasterisation, the eraser and clearing with their undo steps,
// commit, and storage as one PNG file and one "freehand" row per page and login.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandlayer.h"
#include "scene/freehand/freehandscene.h"
#include "support/recordinghost.h"
#include "support/recordingscenehost.h"
#include "support/filetree.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QSqlQuery>
#include <QtTest/QtTest>

using scenefixture::Page;
using zt::FreeHandScene;
using zt::FreeHandUserLayer;

namespace {

// The tests draw under this login when they expect a stored row; strokes under "pupil" end up with
// none.
const QString freehandlayerUser = QStringLiteral("teacher");

// The pixel of the layer's page at a scene point (scale 1); 0 when no content
// tile is there.
QRgb pixelAt(const FreeHandUserLayer *layer, int page, int x, int y)
{
    // A missing layer, page layer or content tile all give 0, the same value as a fully
    // transparent pixel. A test that needs to know whether a tile exists has to ask the page layer
    // itself.
    const zt::FreeHandPageLayer *pageLayer = layer ? layer->pageLayer(page) : nullptr;
    if (!pageLayer)
        return 0;
    const int tx = zt::freeHandTileIndex(x);
    const int ty = zt::freeHandTileIndex(y);
    const zt::FreeHandTile *tile = pageLayer->tile(tx, ty);
    if (!tile || !tile->isContent())
        return 0;
    // Tile images are addressed from their own top left corner, so the tile's origin is
    // subtracted. For x = 300 the tile is 1 and the column 44; for x = -40 the tile is -1 and the
    // column -40 + 256 = 216. This holds only while the tile index rounds down, also left of the
    // origin.
    return tile->image.pixel(x - 256 * tx, y - 256 * ty);
}

QPen freehandlayerPen(const QColor &colour, double width)
{
    QPen pen(QBrush(colour), width, Qt::SolidLine, Qt::RoundCap);
    // A cosmetic pen keeps its width whatever the painter's transform, so the widths given in the
    // tests can be read as pixels when the expected edges are worked out.
    pen.setCosmetic(true);
    return pen;
}

int freehandRows(int page)
{
    return scenefixture::value(QStringLiteral("select count(*) from items where type = 'freehand' and pg_id = %1")
                                   .arg(page))
        .toInt();
}

// Counts the free-hand markers in the document's undo log. A query that gives no row returns -1,
// so a broken log cannot pass for an empty one in a comparison with 0.
int undoMarkers()
{
    QSqlQuery q(zt::currentDocument()->connection());
    q.exec(QStringLiteral("select count(*) from undolog where statement = 'FREEHAND_UNDO' and type = 0"));
    return q.next() ? q.value(0).toInt() : -1;
}

// One stroke through the points, ended.
void stroke(FreeHandScene *scene, const QString &login, int page, const QList<QPointF> &points, const QPen &pen)
{
    // The list must hold at least one point, since first() is taken unchecked; a single point
    // makes a press with no segment. Press, segments and finish belong together: two calls of this
    // helper are two strokes, which the highlighter test relies on to see colour add up.
    scene->penPressAt(login, page, points.first(), pen, 0);
    for (int i = 1; i < points.size(); ++i)
        scene->penSegment(login, page, points.at(i - 1), points.at(i), pen, 0);
    scene->finishStroke(page);
}

// One stored row of a page layer. savedRows() fills it by position, so the order of the fields has
// to match both the select list and the braces there; moving a field would silently swap integers.
struct Saved {
    int id = -1;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString src;
    int layer = 0;
    // Starts at -1 so that a default-built value matches neither a shown row (0) nor a hidden one
    // (1).
    int hidden = -1;
    QString createdBy;
};

QList<Saved> savedRows(int page)
{
    QList<Saved> rows;
    QSqlQuery q(zt::currentDocument()->connection());
    // Ordered by id so that first() is the oldest row. The query runs on the document's own
    // connection and therefore also sees rows written but not yet committed, which the tests for
    // lost saves depend on.
    q.exec(QStringLiteral("select id, left, top, width, height, src, layer, hidden, created_by from items "
                          "where type = 'freehand' and pg_id = %1 order by id")
               .arg(page));
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                     q.value(4).toInt(), q.value(5).toString(), q.value(6).toInt(), q.value(7).toInt(),
                     q.value(8).toString()});
    return rows;
}

// A document-bound scene showing the page.
class FreehandlayerScene : public FreeHandScene {
public:
    FreehandlayerScene(QGraphicsView *view, int page) : FreeHandScene(view, true), m_page(page) {}
    // The page is fixed at construction, so the scene needs no page loading to answer which page
    // it shows.
    int currentPageId() override { return m_page; }

private:
    int m_page;
};

// The document's save with the scene's layers handed over, as the window does.
class FreehandlayerHost : public zt::test::RecordingHost {
public:
    // Not owned, and used unchecked by the overrides below: it has to be set before the host is
    // handed to setDocumentHost(), and the host has to be taken away again before the scene goes.
    FreeHandScene *scene = nullptr;
    bool saveFreeHandLayers(zt::ScrivoFile *) override
    {
        // The reason for a failure is dropped here; the result alone travels back to the
        // document's save, which then fails as a whole and leaves its changes unsaved.
        QString failure;
        return scene->saveFreeHand(&failure);
    }
    // Lets strokes count among the document's unsaved changes, although they live in the scene's
    // tiles until a save writes them.
    bool freeHandChanged() override { return scene->hasUnsavedFreeHand(); }
    void commitStrokes() override { scene->commitStrokes(); }
    // Reached when the document's undo comes upon a free-hand marker: the log holds the marker
    // while the earlier pixels are kept in the tiles' history.
    void undoFreeHand() override { scene->undoFreeHand(); }
};

} // namespace

// Drives the scene's pen, eraser, clear, save and undo calls directly, without mouse events, and
// then looks at tiles, rows and files. Each test gets a new document, host and scene from init(),
// so step counters, undo markers and picture names start afresh. Tests that go through the
// document's save also install a FreehandlayerHost, which joins the document to the scene.
class TestFreeHandLayer : public QObject {
    Q_OBJECT

    std::unique_ptr<Page> m_page;
    std::unique_ptr<zt::test::RecordingSceneHost> m_host;
    // Declared after the page and the host, so it is destroyed before them; the scene is built on
    // the page's view, and cleanup() follows the same order.
    std::unique_ptr<FreehandlayerScene> m_scene;
    QString m_folder;

    FreeHandScene *scene() { return m_scene.get(); }
    int page() const { return m_page->pageId; }

private slots:
    void init()
    {
        m_page.reset(new Page(QStringLiteral("freehand")));
        // The rows store picture names relative to the document's folder, so this prefix turns a
        // row's src into a file the tests can open.
        m_folder = QFileInfo(m_page->doc->fileName()).absolutePath();
        zt::setCurrentDocumentDir(m_folder, 0);
        m_host.reset(new zt::test::RecordingSceneHost);
        // Tool 3 is the pen. The highlighter test changes it to 10, because how overlapping parts
        // of a stroke mix depends on the tool and not on the pen's colour alone.
        m_host->tool = 3;
        m_scene.reset(new FreehandlayerScene(m_page->view.get(), m_page->pageId));
        m_page->view->setScene(m_scene.get());
    }

    void cleanup()
    {
        // The view belongs to the page and outlives the scene, so it lets go of the scene first.
        // Both calls also work after a test that has already dropped its scene.
        m_page->view->setScene(nullptr);
        m_scene.reset();
        m_host.reset();
        m_page.reset();
        zt::setCurrentDocumentDir(QString(), 0);
    }

    void tileIndices_data()
    {
        QTest::addColumn<double>("coordinate");
        QTest::addColumn<int>("tile");
        QTest::newRow("origin") << 0.0 << 0;
        QTest::newRow("last of first") << 255.9 << 0;
        QTest::newRow("second") << 256.0 << 1;
        // The index has to be rounded down, not towards zero: -0.5 / 256 would be cut to 0 and
        // share a tile with the points right of the origin. In the same way -256 is still in tile
        // -1, while -256.5 / 256 is just below -1 and falls into tile -2.
        QTest::newRow("just left") << -0.5 << -1;
        QTest::newRow("first of -1") << -256.0 << -1;
        QTest::newRow("beyond") << -256.5 << -2;
    }
    void tileIndices()
    {
        QFETCH(double, coordinate);
        QFETCH(int, tile);
        QCOMPARE(zt::freeHandTileIndex(coordinate), tile);
    }

    void dotOutsideRangeAndEmptyMaskCreateNothing()
    {
        // Built on its own instead of through a stroke, so no tile can come from anything but the
        // two calls under test.
        FreeHandUserLayer layer(scene(), freehandlayerUser);
        zt::FreeHandTileRange range;
        range.x0 = range.y0 = 0;
        range.x1 = range.y1 = 1;
        // The dot at (-100, -100) belongs to tile (-1, -1), and the range allows tiles 0 to 1 both
        // ways, so nothing may be painted or made.
        QVERIFY(!layer.drawDot(page(), QPointF(-100, -100), 1, freehandlayerPen(Qt::black, 4), range));
        // An all-zero mask has no bit to paint; the call must report that and must not leave an
        // empty tile behind.
        QVERIFY(!layer.paintMask(page(), 0, 0, 9, 9, QVector<quint32>(4, 0), Qt::red, 1));
        // A page layer without columns is accepted as well as none at all: what counts is that no
        // tile was made.
        QVERIFY(!layer.pageLayer(page()) || layer.pageLayer(page())->columns.isEmpty());
    }

    void highlighterCoversOncePerStroke()
    {
        m_host->tool = 10;
        const QPen pen = freehandlayerPen(QColor(255, 200, 0, 100), 20);
        // A stroke that crosses itself at (150, 150).
        stroke(scene(), freehandlayerUser, page(), {{100, 100}, {200, 200}, {200, 100}, {100, 200}}, pen);
        FreeHandUserLayer *layer = scene()->findLayer(freehandlayerUser);
        // (120, 120) is on the first diagonal and far from the other two segments, so its alpha is
        // that of a single coverage. The crossing at (150, 150) is passed by the first and the
        // third segment and must still have the same value.
        const int once = qAlpha(pixelAt(layer, page(), 120, 120));
        QVERIFY(once > 0);
        QCOMPARE(qAlpha(pixelAt(layer, page(), 150, 150)), once);
        QCOMPARE(pixelAt(layer, page(), 150, 150), pixelAt(layer, page(), 120, 120));
        // A second stroke over the first adds up.
        stroke(scene(), freehandlayerUser, page(), {{60, 150}, {240, 150}}, pen);
        QVERIFY(qAlpha(pixelAt(layer, page(), 150, 150)) > once);
    }

    void transparentPenClears()
    {
        stroke(scene(), freehandlayerUser, page(), {{50, 50}, {90, 50}}, freehandlayerPen(Qt::black, 10));
        FreeHandUserLayer *layer = scene()->findLayer(freehandlayerUser);
        QCOMPARE(qAlpha(pixelAt(layer, page(), 70, 50)), 255);
        // Wider and longer than the black line: 14 against 10 pixels, and 10 pixels further at
        // both ends. The edges are therefore cleared too, not just the middle.
        stroke(scene(), freehandlayerUser, page(), {{40, 50}, {100, 50}}, freehandlayerPen(Qt::transparent, 14));
        QCOMPARE(qAlpha(pixelAt(layer, page(), 70, 50)), 0);
        // Only a stroke that took everything away leaves no tile behind.
        stroke(scene(), freehandlayerUser, page(), {{600, 600}, {620, 600}}, freehandlayerPen(Qt::transparent, 6));
        // 600 / 256 is 2.3, so the stroke touches tile (2, 2), where nothing had been drawn.
        // Clearing an empty place must not leave a tile that would later count as content.
        QVERIFY(!layer->pageLayer(page())->tile(2, 2));
    }

    void secondSegmentOfStrokeTakesNoFurtherSnapshot()
    {
        stroke(scene(), freehandlayerUser, page(), {{10, 10}, {20, 10}}, freehandlayerPen(Qt::black, 4));
        // Makes the black line settled content. The red stroke then starts a new step on a tile
        // that already has something to remember.
        scene()->commitStrokes();
        const QPen pen = freehandlayerPen(Qt::red, 4);
        scene()->penPressAt(freehandlayerUser, page(), QPointF(10, 30), pen, 0);
        scene()->penSegment(freehandlayerUser, page(), QPointF(10, 30), QPointF(40, 30), pen, 0);
        scene()->penSegment(freehandlayerUser, page(), QPointF(40, 30), QPointF(60, 30), pen, 0);
        scene()->finishStroke(page());
        // The press and both segments lie in tile (0, 0). One history entry for three calls means
        // the state is kept once per step; one per call would make a single undo take back just
        // the last segment.
        QCOMPARE(scene()->findLayer(freehandlayerUser)->pageLayer(page())->tile(0, 0)->history.size(), 1);
    }

    void eraserPressIsOneStepAndUndoRestoresBothLayers()
    {
        const QPen pen = freehandlayerPen(Qt::blue, 12);
        stroke(scene(), QString(), page(), {{100, 100}, {160, 100}}, pen);
        stroke(scene(), freehandlayerUser, page(), {{100, 104}, {160, 104}}, pen);
        scene()->commitStrokes();
        // The two strokes have logged markers of their own; emptying the log lets the counts below
        // stand for eraser presses alone.
        QSqlQuery(m_page->doc->connection()).exec(QStringLiteral("delete from undolog"));
        QCOMPARE(undoMarkers(), 0);
        FreeHandUserLayer *anonymous = scene()->findLayer(QString());
        FreeHandUserLayer *own = scene()->findLayer(freehandlayerUser);
        const QRgb before = pixelAt(own, page(), 130, 102);
        QVERIFY(qAlpha(before) > 0);

        scene()->eraserPressAt(freehandlayerUser, page(), QPointF(130, 102), 1);
        scene()->finishStroke(page());
        // One press changes two layers but is logged as one marker. With one marker per layer the
        // user would have to undo twice to get a single erasure back.
        QCOMPARE(undoMarkers(), 1);
        QCOMPARE(qAlpha(pixelAt(anonymous, page(), 130, 102)), 0);
        QCOMPARE(qAlpha(pixelAt(own, page(), 130, 102)), 0);
        QVERIFY(scene()->hasUnsavedFreeHand());

        scene()->eraserPressAt(freehandlayerUser, page(), QPointF(110, 102), 1);
        scene()->finishStroke(page());
        QCOMPARE(undoMarkers(), 2);

        // Two presses, two undos, newest first. The point of the first press comes back with the
        // second call, which is why the pixels are checked after both.
        scene()->undoFreeHand();
        scene()->undoFreeHand();
        QCOMPARE(pixelAt(own, page(), 130, 102), before);
        QVERIFY(qAlpha(pixelAt(anonymous, page(), 130, 102)) > 0);
        // No pixel was read here before the erasing. Both points are well inside the same evenly
        // coloured line, so the alpha saved for the other point serves as the expected value.
        QCOMPARE(qAlpha(pixelAt(own, page(), 110, 102)), qAlpha(before));
    }

    void erasingWholeTileBlanksOrDeletes()
    {
        // A tile that came into being in the erasing step has no earlier
        // state: erased whole, it goes.
        const QPen pen = freehandlayerPen(Qt::black, 6);
        stroke(scene(), freehandlayerUser, page(), {{300, 300}, {320, 300}}, pen);
        FreeHandUserLayer *layer = scene()->findLayer(freehandlayerUser);
        // (384, 384) is the middle of tile (1, 1), which spans 256 to 511 both ways. A square with
        // a side of 400 reaches from 184 to 584 and so takes in the whole tile.
        QVERIFY(layer->eraseSquare(page(), QPointF(384, 384), scene()->stepCounter(), 400));
        QVERIFY(!layer->pageLayer(page())->tile(1, 1));
        // A committed tile is kept blank and comes back with the undo.
        stroke(scene(), freehandlayerUser, page(), {{300, 300}, {320, 300}}, pen);
        scene()->commitStrokes();
        // The commit ended the earlier steps, so the erasure is given step 1 outright, and undo(1)
        // below names that same step.
        QVERIFY(layer->eraseSquare(page(), QPointF(384, 384), 1, 400));
        const zt::FreeHandTile *tile = layer->pageLayer(page())->tile(1, 1);
        // The tile object has to stay although it shows nothing, because it carries the history
        // from which the undo restores the picture. The same pointer is used after the undo.
        QVERIFY(tile && !tile->isContent() && !tile->painted);
        layer->undo(1);
        QVERIFY(tile->isContent());
        QVERIFY(qAlpha(pixelAt(layer, page(), 310, 300)) > 0);
    }

    void drawingOnBlankedTileThenUndoingBoth()
    {
        const QPen pen = freehandlayerPen(Qt::black, 6);
        stroke(scene(), freehandlayerUser, page(), {{20, 20}, {40, 20}}, pen);
        scene()->commitStrokes();
        FreeHandUserLayer *layer = scene()->findLayer(freehandlayerUser);
        scene()->clearFreeHand(freehandlayerUser, page());
        // Drawn in tile (0, 0), which the clearing has just blanked. The blank state must become a
        // step of its own, otherwise the first undo would jump straight back to the old black
        // line.
        stroke(scene(), freehandlayerUser, page(), {{20, 60}, {40, 60}}, freehandlayerPen(Qt::red, 6));
        QCOMPARE(qAlpha(pixelAt(layer, page(), 30, 20)), 0);
        QCOMPARE(qAlpha(pixelAt(layer, page(), 30, 60)), 255);
        scene()->undoFreeHand(); // the drawing: the tile is blank again
        QCOMPARE(qAlpha(pixelAt(layer, page(), 30, 60)), 0);
        QVERIFY(!layer->pageLayer(page())->tile(0, 0)->isContent());
        scene()->undoFreeHand(); // the clearing: the old content is back
        QCOMPARE(qAlpha(pixelAt(layer, page(), 30, 20)), 255);
        QVERIFY(layer->pageLayer(page())->tile(0, 0)->painted);
    }

    void clearPageThenUndoRestoresEveryTile()
    {
        const QPen pen = freehandlayerPen(Qt::darkGreen, 8);
        stroke(scene(), freehandlayerUser, page(), {{-100, 10}, {700, 10}}, pen);
        stroke(scene(), freehandlayerUser, page(), {{10, 400}, {10, 900}}, pen);
        scene()->commitStrokes();
        FreeHandUserLayer *layer = scene()->findLayer(freehandlayerUser);
        const int tiles = layer->pageLayer(page())->contentTileCount();
        // The horizontal line runs through tile columns -1 to 2 in row 0, four tiles, and the
        // vertical one through rows 1 to 3 in column 0, three more. The bound of six leaves one to
        // spare.
        QVERIFY(tiles >= 6);
        scene()->clearFreeHand(freehandlayerUser, page());
        QCOMPARE(layer->pageLayer(page())->contentTileCount(), 0);
        scene()->undoFreeHand();
        QCOMPARE(layer->pageLayer(page())->contentTileCount(), tiles);
        // The count alone would miss a tile that has its content back but is not marked as
        // painted, so the flag is checked tile by tile.
        for (const zt::FreeHandColumn *c : layer->pageLayer(page())->columns)
            for (const zt::FreeHandTile *t : c->tiles)
                QVERIFY(t->painted);
        // After a commit there is nothing left to undo.
        scene()->clearFreeHand(freehandlayerUser, page());
        // The commit gives up the remembered states, so the clearing becomes final and the undo
        // after it finds nothing to restore.
        scene()->commitStrokes();
        scene()->undoFreeHand();
        QCOMPARE(layer->pageLayer(page())->contentTileCount(), 0);
    }

    void negativePositionsSaveAndReloadIntoSameTiles()
    {
        // The line crosses both axes near the origin, so its pixels are spread over tiles with
        // negative and non-negative indices and must be joined into one picture.
        stroke(scene(), freehandlayerUser, page(), {{-40, -30}, {20, 25}}, freehandlayerPen(Qt::magenta, 6));
        FreeHandUserLayer *layer = scene()->findLayer(freehandlayerUser);
        QVERIFY(layer->pageLayer(page())->tile(-1, -1));
        QVERIFY(scene()->saveFreeHand());
        QVERIFY(!scene()->hasUnsavedFreeHand());

        const QList<Saved> rows = savedRows(page());
        QCOMPARE(rows.size(), 1);
        const Saved &row = rows.first();
        QCOMPARE(row.src, QStringLiteral("images/user_images/fh%1.png").arg(page()));
        QCOMPARE(row.layer, 907);
        QCOMPARE(row.hidden, 0);
        QCOMPARE(row.createdBy, freehandlayerUser);
        // The pen is 6 wide, so ink reaches about 3 pixels beyond the end point, to about -43. The
        // bounds allow one more pixel for rounding but no wide empty margin; the top edge is
        // checked in the same way.
        QVERIFY(row.left < -40 && row.left >= -44);
        QVERIFY(row.top < -30 && row.top >= -34);
        const QImage file(m_folder + QLatin1Char('/') + row.src);
        QCOMPARE(file.size(), QSize(row.width, row.height));
        QVERIFY(file.hasAlphaChannel());

        // A second scene that knows nothing of the strokes, so whatever it shows must come from
        // the row and its PNG.
        FreeHandScene other(m_page->view.get(), true);
        const QList<zt::FileItem> stored =
            zt::ScrivoFile::findItems(row.id, page(), QStringLiteral("freehand"), QString(), QString());
        QCOMPARE(stored.size(), 1);
        other.adoptFreeHandRow(stored.first());
        FreeHandUserLayer *loaded = other.findLayer(freehandlayerUser);
        QVERIFY(loaded);
        // Four points along the line on both sides of the origin, and (-60, 20) beside it. A
        // picture put back one tile or one pixel off would differ at some of them.
        for (const QPoint &p : {QPoint(-40, -30), QPoint(-10, -3), QPoint(0, 6), QPoint(20, 25), QPoint(-60, 20)})
            QCOMPARE(pixelAt(loaded, page(), p.x(), p.y()), pixelAt(layer, page(), p.x(), p.y()));
        // Loading paints into tiles but is no change by the user; a dirty layer here would make an
        // untouched document ask to be saved.
        QVERIFY(!loaded->pageLayer(page())->isDirty());
    }

    // Saved again, the page layer keeps its one row; the picture goes to a new
    // file and the one it replaces is gone once the save has been committed.
    void savedAgainKeepsOneRowAndOneFileAndErasingAllKeepsRow()
    {
        FreehandlayerHost host;
        host.scene = scene();
        zt::setDocumentHost(&host);
        const QPen pen = freehandlayerPen(Qt::black, 6);
        stroke(scene(), freehandlayerUser, page(), {{100, 100}, {150, 120}}, pen);
        QVERIFY(m_page->doc->save());
        QCOMPARE(savedRows(page()).first().src, QStringLiteral("images/user_images/fh%1.png").arg(page()));
        stroke(scene(), freehandlayerUser, page(), {{300, 50}, {310, 60}}, pen);
        QVERIFY(m_page->doc->save());
        QList<Saved> rows = savedRows(page());
        QCOMPARE(rows.size(), 1);
        // The folder must hold exactly the file the row names: the replaced picture is gone and no
        // half-finished one is left.
        QCOMPARE(QDir(m_folder + QStringLiteral("/images/user_images")).entryList(QDir::Files),
                 QStringList{QFileInfo(rows.first().src).fileName()});
        QCOMPARE(QImage(m_folder + QLatin1Char('/') + rows.first().src).width(), rows.first().width);
        // The first stroke begins at x = 100 and the second ends at 310, so a picture holding both
        // is more than 200 wide. A narrower one would have lost one of them.
        QVERIFY(rows.first().width > 200);
        // From here the scene is saved directly, and the host is a local object that must not stay
        // installed after the test.
        zt::setDocumentHost(nullptr);

        scene()->clearFreeHand(freehandlayerUser, page());
        scene()->finishStroke(page());
        QVERIFY(scene()->hasUnsavedFreeHand());
        QVERIFY(scene()->saveFreeHand());
        rows = savedRows(page());
        QCOMPARE(rows.size(), 1);
        // An emptied layer keeps its row and is stored as one transparent pixel at (0, 0), since a
        // picture of size 0 x 0 could not be written as a PNG.
        QCOMPARE(rows.first().left, 0);
        QCOMPARE(rows.first().top, 0);
        const QImage none(m_folder + QLatin1Char('/') + rows.first().src);
        QCOMPARE(none.size(), QSize(1, 1));
        QCOMPARE(qAlpha(none.pixel(0, 0)), 0);

        FreeHandScene other(m_page->view.get(), true);
        other.adoptFreeHandRow(zt::ScrivoFile::findItems(rows.first().id, page(), QString(), QString(), QString())
                                   .first());
        // The single transparent pixel must not turn into a tile when it is read back, or an
        // erased page would count as drawn on.
        QCOMPARE(other.findLayer(freehandlayerUser)->pageLayer(page())->columns.size(), 0);
    }

    // The layer written twice before one commit (a page turn writes it, then
    // the save), over a picture committed before: the commit leaves the one
    // file the row names, whichever names the writes took.
    void writtenTwiceBeforeCommitKeepsOneFile()
    {
        FreehandlayerHost host;
        host.scene = scene();
        zt::setDocumentHost(&host);
        const QPen pen = freehandlayerPen(Qt::black, 6);
        const QString folder = m_folder + QStringLiteral("/images/user_images");
        stroke(scene(), freehandlayerUser, page(), {{100, 100}, {150, 120}}, pen);
        QVERIFY(m_page->doc->save());
        // Several rounds, because the name a write may take depends on the files the round before
        // left behind. The y offset moves with the round, so there is new ink to write each time.
        for (int round = 0; round < 3; ++round) {
            stroke(scene(), freehandlayerUser, page(), {{300, 50 + 10 * round}, {310, 60 + 10 * round}}, pen);
            // Writes picture and row inside the open transaction without committing. The
            // document's save below writes the layer a second time and then commits, so the
            // committed picture and the intermediate one both have to go.
            QVERIFY(scene()->saveFreeHand());
            stroke(scene(), freehandlayerUser, page(), {{200, 150 + 10 * round}, {260, 160 + 10 * round}}, pen);
            QVERIFY(m_page->doc->save());
            const QList<Saved> rows = savedRows(page());
            QCOMPARE(rows.size(), 1);
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(rows.first().src).fileName()});
            QCOMPARE(QImage(m_folder + QLatin1Char('/') + rows.first().src).width(), rows.first().width);
        }
        zt::setDocumentHost(nullptr);
    }

    void takenNameIsNumbered()
    {
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/images/user_images")));
        QFile taken(m_folder + QStringLiteral("/images/user_images/fh%1.png").arg(page()));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        // The content is no PNG and belongs to no row. The save must go on to the numbered name,
        // here with the suffix -0000, and leave these bytes as they are.
        taken.write("other");
        taken.close();
        stroke(scene(), freehandlayerUser, page(), {{10, 10}, {30, 30}}, freehandlayerPen(Qt::black, 4));
        QVERIFY(scene()->saveFreeHand());
        QCOMPARE(savedRows(page()).first().src, QStringLiteral("images/user_images/fh%1-0000.png").arg(page()));
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("other"));
    }

    void rowOutsideOwnFolderGetsFreshFile()
    {
        // A stored row whose picture lies elsewhere: that file is never written.
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/images")));
        QImage elsewhere(4, 4, QImage::Format_ARGB32);
        elsewhere.fill(Qt::red);
        QVERIFY(elsewhere.save(m_folder + QStringLiteral("/images/photo.png")));
        const int id = scenefixture::insertRow(page(), {{QStringLiteral("type"), QStringLiteral("freehand")},
                                                        {QStringLiteral("src"), QStringLiteral("images/photo.png")},
                                                        {QStringLiteral("width"), 4},
                                                        {QStringLiteral("height"), 4},
                                                        {QStringLiteral("created_by"), freehandlayerUser}});
        scene()->adoptFreeHandRow(zt::ScrivoFile::findItems(id, page(), QString(), QString(), QString()).first());
        stroke(scene(), freehandlayerUser, page(), {{50, 50}, {60, 60}}, freehandlayerPen(Qt::black, 4));
        QVERIFY(scene()->saveFreeHand());
        const QList<Saved> rows = savedRows(page());
        QCOMPARE(rows.size(), 1);
        // The row is kept and pointed at the new picture. A second row for the same page and login
        // would load the old picture beside the new one.
        QCOMPARE(rows.first().id, id);
        QCOMPARE(rows.first().src, QStringLiteral("images/user_images/fh%1.png").arg(page()));
        QCOMPARE(QImage(m_folder + QStringLiteral("/images/photo.png")).pixel(0, 0), QColor(Qt::red).rgba());
    }

    void missingFileGetsNewFile()
    {
        const int id = scenefixture::insertRow(
            page(), {{QStringLiteral("type"), QStringLiteral("freehand")},
                     {QStringLiteral("src"), QStringLiteral("images/user_images/gone.png")},
                     {QStringLiteral("created_by"), freehandlayerUser}});
        scene()->adoptFreeHandRow(zt::ScrivoFile::findItems(id, page(), QString(), QString(), QString()).first());
        stroke(scene(), freehandlayerUser, page(), {{50, 50}, {60, 60}}, freehandlayerPen(Qt::black, 4));
        QVERIFY(scene()->saveFreeHand());
        const Saved row = savedRows(page()).first();
        QCOMPARE(row.id, id);
        // The name is made anew from the page id; the lost name gone.png is not taken up again,
        // though the row itself is kept.
        QCOMPARE(row.src, QStringLiteral("images/user_images/fh%1.png").arg(page()));
        QCOMPARE(QImage(m_folder + QLatin1Char('/') + row.src).size(), QSize(row.width, row.height));
    }

    // A save whose transaction is thrown away (reverted, or the document closed
    // without a commit) leaves the stored row with the picture it was stored
    // with, and no picture of the lost save behind.
    void abandonedSaveKeepsRowAndPictureTogether_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("reverted") << false;
        QTest::newRow("closed") << true;
    }

    void abandonedSaveKeepsRowAndPictureTogether()
    {
        QFETCH(bool, close);
        FreehandlayerHost host;
        host.scene = scene();
        zt::setDocumentHost(&host);
        const QPen pen = freehandlayerPen(Qt::black, 6);
        stroke(scene(), freehandlayerUser, page(), {{100, 100}, {150, 120}}, pen);
        QVERIFY(m_page->doc->save());
        const Saved before = savedRows(page()).first();
        const QString folder = m_folder + QStringLiteral("/images/user_images");
        const QByteArray bytes = [&] {
            QFile f(m_folder + QLatin1Char('/') + before.src);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // The lambda gives an empty array when the file cannot be opened, so this check keeps the
        // later comparison from matching nothing with nothing.
        QVERIFY(!bytes.isEmpty());

        stroke(scene(), freehandlayerUser, page(), {{300, 50}, {400, 60}}, pen);
        // The new picture is on disk and the row changed, but the transaction is still open. This
        // is the state both ways of giving up have to take back.
        QVERIFY(scene()->saveFreeHand());
        // Read now, because the closing branch destroys the document before it opens the same path
        // again.
        const QString path = m_page->doc->fileName();
        if (close) {
            // The host points at the scene, so it is taken away before the scene is destroyed, and
            // the scene goes before its document. Closing the document in another order would let
            // it call into a dead scene.
            zt::setDocumentHost(nullptr);
            m_page->view->setScene(nullptr);
            m_scene.reset();
            zt::setCurrentDocument(nullptr);
            m_page->doc.reset();
            m_page->doc.reset(new zt::ScrivoFile(path, false));
            zt::setCurrentDocument(m_page->doc.get());
        } else {
            // Here the host stays installed during the revert, so the scene can still be asked
            // about its strokes, and is removed afterwards.
            m_page->doc->revertChanges();
            zt::setDocumentHost(nullptr);
        }
        const QList<Saved> rows = savedRows(page());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().src, before.src);
        QCOMPARE(QRect(rows.first().left, rows.first().top, rows.first().width, rows.first().height),
                 QRect(before.left, before.top, before.width, before.height));
        QFile f(m_folder + QLatin1Char('/') + before.src);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        // The picture of the abandoned save must be removed as well; otherwise each lost save
        // would leave a file that no row names.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(before.src).fileName()});
    }

    // SQLite throws the transaction away after a save has written the strokes
    // into it (a write error at the commit): the strokes count as unsaved
    // again, the stored row keeps its picture, and the next save stores them.
    void lostTransactionLeavesStrokesUnsaved_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::newRow("new row") << false;
        QTest::newRow("stored row") << true;
    }

    void lostTransactionLeavesStrokesUnsaved()
    {
        QFETCH(bool, storedBefore);
        FreehandlayerHost host;
        host.scene = scene();
        zt::setDocumentHost(&host);
        const QPen pen = freehandlayerPen(Qt::black, 6);
        const QString folder = m_folder + QStringLiteral("/images/user_images");
        Saved before;
        if (storedBefore) {
            stroke(scene(), freehandlayerUser, page(), {{100, 100}, {150, 120}}, pen);
            QVERIFY(m_page->doc->save());
            before = savedRows(page()).first();
        }
        stroke(scene(), freehandlayerUser, page(), {{300, 50}, {400, 60}}, pen);
        QVERIFY(scene()->saveFreeHand());
        QVERIFY(!scene()->hasUnsavedFreeHand());
        // Ends the transaction on the connection behind the document's back, after the scene has
        // already marked its strokes as saved. The next save has to notice that what it counts on
        // is no longer there.
        QSqlQuery(m_page->doc->connection()).exec(QStringLiteral("ROLLBACK"));
        {
            // The failing save shows message boxes, which would block the test if nobody answered.
            // The block ends the answering, so the successful save further down has to do without
            // a dialog.
            zt::test::ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            answerer.setRepeat(true);
            QVERIFY(!m_page->doc->save());
        }
        // The strokes were clean a moment ago. If they stayed so, the next save would skip them
        // and the drawing would be lost without a word.
        QVERIFY(scene()->hasUnsavedFreeHand());
        QVERIFY(m_page->doc->hasUnsavedChanges());
        const QList<Saved> kept = savedRows(page());
        QCOMPARE(kept.size(), storedBefore ? 1 : 0);
        if (storedBefore) {
            QCOMPARE(kept.first().src, before.src);
            QCOMPARE(QImage(m_folder + QLatin1Char('/') + before.src).size(), QSize(before.width, before.height));
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), storedBefore ? 1 : 0);

        QVERIFY(m_page->doc->save());
        const QList<Saved> rows = savedRows(page());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(rows.first().src).fileName()});
        FreeHandScene other(m_page->view.get(), true);
        other.adoptFreeHandRow(
            zt::ScrivoFile::findItems(rows.first().id, page(), QString(), QString(), QString()).first());
        // (350, 55) is the middle of the new line from (300, 50) to (400, 60). (120, 110) is on
        // the earlier line, whose height at x = 120 is 108, and may have ink only in the case that
        // drew it.
        QVERIFY(qAlpha(pixelAt(other.findLayer(freehandlayerUser), page(), 350, 55)) > 0);
        QCOMPARE(qAlpha(pixelAt(other.findLayer(freehandlayerUser), page(), 120, 110)) > 0, storedBefore);
        zt::setDocumentHost(nullptr);
    }

    void hidingSavedLayerWritesOnlyHidden()
    {
        stroke(scene(), freehandlayerUser, page(), {{50, 50}, {60, 60}}, freehandlayerPen(Qt::black, 4));
        QVERIFY(scene()->saveFreeHand());
        const Saved before = savedRows(page()).first();
        const QByteArray bytes = [&] {
            QFile f(m_folder + QLatin1Char('/') + before.src);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        scene()->hideFreeHand(page());
        // Hiding changes no pixel but is still something to save, so the flag has to be tracked
        // apart from the tiles.
        QVERIFY(scene()->hasUnsavedFreeHand());
        QVERIFY(scene()->saveFreeHand());
        const Saved after = savedRows(page()).first();
        QCOMPARE(after.hidden, 1);
        QCOMPARE(after.left, before.left);
        // Opened under the old name on purpose: had the picture been written again, it would have
        // gone to a new file and this one would have been replaced.
        QFile f(m_folder + QLatin1Char('/') + before.src);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }

    void otherUsersLayerWritesNothing()
    {
        // A drawing of another user, hidden here: its row stays as it is and the
        // save does not try to write it again and again.
        stroke(scene(), QStringLiteral("pupil"), page(), {{50, 50}, {60, 60}}, freehandlayerPen(Qt::black, 4));
        scene()->hideFreeHand(page());
        QVERIFY(scene()->saveFreeHand());
        QCOMPARE(freehandRows(page()), 0);
        // Nothing was written and still nothing may count as unsaved, or the document could not be
        // brought to a saved state. The hiding itself stays in force in the scene.
        QVERIFY(!scene()->hasUnsavedFreeHand());
        QVERIFY(!scene()->findLayer(QStringLiteral("pupil"))->pageLayer(page())->visible);
    }

    void failedWriteKeepsStrokesUnsavedAndSaveFails()
    {
        // images/user_images cannot be made: a file of that name is in the way.
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/images")));
        QFile blocker(m_folder + QStringLiteral("/images/user_images"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FreehandlayerHost host;
        host.scene = scene();
        zt::setDocumentHost(&host);
        stroke(scene(), freehandlayerUser, page(), {{50, 50}, {60, 60}}, freehandlayerPen(Qt::black, 4));
        zt::test::ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        answerer.setRepeat(true);
        QVERIFY(!m_page->doc->save());
        // The save must tell the user about the failure and not just return false.
        QVERIFY(answerer.answered() >= 1);
        QVERIFY(scene()->hasUnsavedFreeHand());
        QVERIFY(m_page->doc->hasUnsavedChanges());
        QCOMPARE(freehandRows(page()), 0);
        // Once the way is free, the next save stores the strokes.
        QVERIFY(blocker.remove());
        QVERIFY(m_page->doc->save());
        QCOMPARE(freehandRows(page()), 1);
        QVERIFY(!m_page->doc->hasUnsavedChanges());
        zt::setDocumentHost(nullptr);
    }

    // A document from a stranger whose picture name, or whose images folder,
    // is a link into the home folder: saving the strokes writes nothing there
    // (a link is never written through).
    void savingNeverWritesThroughALink_data()
    {
        QTest::addColumn<bool>("folderLink");
        QTest::newRow("picture name links to a home file") << false;
        QTest::newRow("images folder links to home") << true;
    }
    void savingNeverWritesThroughALink()
    {
        QFETCH(bool, folderLink);
        const QString home = zt::test::TestEnv::freshDir(QStringLiteral("fh-home-%1").arg(int(folderLink)));
        QVERIFY(zt::test::writeTreeFile(home + QStringLiteral("/.bashrc"), "ls\n"));
        // With this folder present, the path images/user_images would resolve through the folder
        // link, so a save that followed it would succeed and show up in the snapshot.
        QVERIFY(QDir().mkpath(home + QStringLiteral("/user_images")));
        if (folderLink) {
            QVERIFY(QFile::link(home, m_folder + QStringLiteral("/images")));
        } else {
            QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/images/user_images")));
            // The link has the very name a first save of this page would take, so the save meets
            // it at once.
            QVERIFY(QFile::link(home + QStringLiteral("/.bashrc"),
                                m_folder + QStringLiteral("/images/user_images/fh%1.png").arg(page())));
        }
        const QStringList before = zt::test::treeSnapshot(home);
        stroke(scene(), freehandlayerUser, page(), {{10, 10}, {30, 30}}, freehandlayerPen(Qt::black, 4));
        zt::test::ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        answerer.setRepeat(true);
        // The result is left open on purpose: the save may fail or take another name, and the
        // dialog answerer covers the first case. What is tested is that the tree behind the link
        // stays the same.
        scene()->saveFreeHand();
        QCOMPARE(zt::test::treeSnapshot(home), before);
    }

    void afterSaveUndoChangesNothing()
    {
        FreehandlayerHost host;
        host.scene = scene();
        zt::setDocumentHost(&host);
        stroke(scene(), freehandlayerUser, page(), {{50, 50}, {60, 60}}, freehandlayerPen(Qt::black, 4));
        QCOMPARE(undoMarkers(), 1);
        QVERIFY(m_page->doc->save());
        // The save commits the strokes, which starts the counting of steps again at 0.
        QCOMPARE(scene()->stepCounter(), 0);
        // Goes through the document, not the scene. The stroke's marker from before the save must
        // no longer lead to an undo in the tiles, or the page would differ from the file while
        // counting as saved.
        m_page->doc->undoStep(false);
        QVERIFY(qAlpha(pixelAt(scene()->findLayer(freehandlayerUser), page(), 55, 55)) > 0);
        QVERIFY(!scene()->hasUnsavedFreeHand());
        zt::setDocumentHost(nullptr);
    }
};

ZT_TEST_MAIN(TestFreeHandLayer)
#include "tst_freehandlayer.moc"
