// Lines, polygons, polylines, curves, arcs and points from rows of a document
// on a page scene: their geometry, what their edits and moves store, and the
// text forms of curves and arcs.

#include "scenefixture.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include "scene/loading/itemfactory.h"
#include "scene/scenestate.h"
#include "scene/shapes/arcitem.h"
#include "scene/shapes/lineitem.h"
#include "scene/shapes/pathitem.h"
#include "scene/shapes/pointitem.h"
#include "scene/shapes/polyitem.h"
#include "scene/scrivoscene.h"
#include "scene/shapes/polylineitem.h"
#include "scene/shapes/rectitem.h"

#include <QGraphicsPixmapItem>
#include <QLocale>
#include <QPainterPathStroker>
#include <QPixmapCache>
#include <cmath>

using scenefixture::insertRow;
using scenefixture::value;
using zt::test::RecordingSceneHost;

namespace {

// Gives the columns common to the shape rows here. Columns in more win over the defaults, because
// assigning through row[it.key()] replaces an existing entry: a caller passing pen_width 0 gets 0,
// not 2.
QVariantMap shapeRow(const QString &type, const QVariantMap &more = QVariantMap())
{
    // Qt reads an eight-digit colour name as alpha, red, green, blue, so #ff0000ff is opaque blue.
    // The pixel checks for blue and the colour check in pointCross rest on this value.
    QVariantMap row{{QStringLiteral("type"), type},
                    {QStringLiteral("layer"), 65},
                    {QStringLiteral("pen_width"), 2},
                    {QStringLiteral("pen_color"), QStringLiteral("#ff0000ff")},
                    {QStringLiteral("created_by"), QStringLiteral("teacher")}};
    for (auto it = more.constBegin(); it != more.constEnd(); ++it)
        row[it.key()] = it.value();
    return row;
}

// Reads the stored row, not the item in memory, so it shows what an edit really wrote. The name
// goes into the SQL as plain text and may therefore be an expression such as left || ',' || top.
// It must hold no % place markers, as the second arg() would fill them with the id.
QString column(int id, const QString &name)
{
    return value(QStringLiteral("select %1 from items where id = %2").arg(name).arg(id)).toString();
}

// Turns points in the item's own coordinates into scene points, so that a comparison does not
// depend on where the item puts its origin.
QList<QPointF> mapped(const QGraphicsItem *item, const QPolygonF &points)
{
    QList<QPointF> result;
    for (const QPointF &p : points)
        result << item->mapToScene(p);
    return result;
}

} // namespace

// The tests share one pattern: load() stores a row and builds its item, the test edits or drags
// the item, and column() then reads back what reached the database. A new page and host for each
// run keep one test's rows and callbacks out of the next.
class TestShapeItems : public QObject {
    Q_OBJECT

    std::unique_ptr<scenefixture::Page> m_page;
    // Its callback uses m_page, so it has to go before the page does. Being declared after m_page
    // gives that order on destruction too, as members are destroyed in reverse.
    std::unique_ptr<RecordingSceneHost> m_host;

    // Inserts the columns as a row, selects that row again and hands it to the item factory, so
    // the item comes from stored data just as a reloaded one would. The result is null when the
    // factory makes another type. Callers check it with QVERIFY themselves, because that macro
    // leaves by a plain return, which a function returning a pointer cannot do.
    template <typename T>
    T *load(const QVariantMap &columns)
    {
        const int id = insertRow(m_page->pageId, columns);
        QGraphicsItem *item = zt::createSceneItem(m_page->scene.get(), zt::ScrivoFile::selectItemsById(id));
        auto *typed = dynamic_cast<T *>(item);
        if (!typed)
            qWarning() << "row" << id << "did not make the expected item";
        return typed;
    }

private slots:
    void initTestCase()
    {
        zt::applyPageInputSettings();
    }

    // Qt Test calls this before each test function and again before each data row, so every row of
    // a data-driven test starts on an empty page of its own.
    void init()
    {
        m_page.reset(new scenefixture::Page(QStringLiteral("shapes")));
        m_host.reset(new RecordingSceneHost);
        // The tests that drag an item and then read its row depend on this callback. It looks up
        // the scene through m_page at the time of the call, so it must not run once the page has
        // been reset.
        m_host->onItemPosChanged = [this] { zt::storeMovedItemPositions(m_page->scene.get()); };
        // This variable lives outside the page, so a new page alone would not clear what an
        // earlier test left in it.
        zt::gestureEndTime = 0;
    }

    void cleanup()
    {
        // The host goes first because its callback reaches into m_page; in the opposite order a
        // late position change would use a scene that is gone.
        m_host.reset();
        m_page.reset();
    }

    // A line drawn right to left keeps its direction through a drag, the store
    // and a reload; its pen of width 0 still draws.
    void lineKeepsItsDirection()
    {
        // The negative width carries the direction: the line starts at (200, 100) and ends at 200
        // - 50 = 150, on the same height.
        auto *line = load<zt::LineItem>(shapeRow(QStringLiteral("line"),
                                                 {{QStringLiteral("left"), 200},
                                                  {QStringLiteral("top"), 100},
                                                  {QStringLiteral("width"), -50},
                                                  {QStringLiteral("height"), 0},
                                                  {QStringLiteral("pen_width"), 0}}));
        QVERIFY(line);
        QCOMPARE(line->mapToScene(line->line().p2()), QPointF(150, 100));
        // Qt draws a pen of width 0 as a one-pixel line at any zoom, whereas Qt::NoPen would leave
        // the line invisible.
        QVERIFY(line->pen().style() != Qt::NoPen);
        // The grab point is the middle of the line and the drag goes by (30, 30), so the start
        // moves from (200, 100) to (230, 130). The width must stay -50 and not be turned into a
        // positive box.
        scenefixture::drag(m_page->scene.get(), line, QPointF(175, 100), QPointF(205, 130));
        QCOMPARE(line->pos(), QPointF(230, 130));
        QCOMPARE(line->width, -50);
        QCOMPARE(line->height, 0);
        const int id = line->id;
        QCOMPARE(column(id, QStringLiteral("left || ',' || top || ',' || width || ',' || height")),
                 QStringLiteral("230,130,-50,0"));
        // The first item is deleted so that the second one can take its geometry from the row
        // alone. The id was copied earlier because line may not be used after this. The reloaded
        // end lies at 230 - 50 = 180.
        delete line;
        auto *again = dynamic_cast<zt::LineItem *>(
            zt::createSceneItem(m_page->scene.get(), zt::ScrivoFile::selectItemsById(id)));
        QVERIFY(again);
        QCOMPARE(again->mapToScene(again->line().p2()), QPointF(180, 130));
    }

    void polygonStandsAtItsCentre()
    {
        auto *poly = load<zt::PolyItem>(
            shapeRow(QStringLiteral("poly"), {{QStringLiteral("region"), QStringLiteral("10,10;110,10;60,90")}}));
        QVERIFY(poly);
        // The corners span 10 to 110 across and 10 to 90 down, so the centre is (60, 50). The
        // item's own polygon holds the corners less that centre: (10, 10) becomes (-50, -40).
        QCOMPARE(poly->pos(), QPointF(60, 50));
        QCOMPARE(poly->polygon(), QPolygonF({QPointF(-50, -40), QPointF(50, -40), QPointF(0, 40)}));
        // The top edge is 100 long and each slanted edge covers 50 across and 80 down. The edge
        // back to the first corner counts as well.
        QCOMPARE(poly->perimeter(), 100 + 2 * std::hypot(50.0, 80.0));
        // Moving it stores the moved corners as the region, nothing else.
        scenefixture::drag(m_page->scene.get(), poly, QPointF(60, 30), QPointF(80, 60));
        // The drag goes by (20, 30), which is added to each corner: 60,90 becomes 80,120. Left and
        // top stay 0 because the region already holds the position; storing it in both places
        // would give two sources for it.
        QCOMPARE(column(poly->id, QStringLiteral("region")), QStringLiteral("30,40;130,40;80,120"));
        QCOMPARE(column(poly->id, QStringLiteral("left || ',' || top")), QStringLiteral("0,0"));
        // The row was given no width or height, so these come from the box of the points: 110 - 10
        // and 90 - 10.
        QCOMPARE(poly->width, 100);
        QCOMPARE(poly->height, 80);
    }

    // The property dialog's box turned into points: the triangle widened from
    // 100 to 200, with and without the ignore-move mark, an unchanged box, and
    // points on one line.
    void regionBoxApplied_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<bool>("ignoreMove");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QPointF>("itemPos");
        // The factor is 200 / 100 = 2, taken from the left edge at 10: 60 becomes 10 + 50 * 2 =
        // 110 and 110 becomes 210. The item then stands at the middle of the new box, 10 + 100 =
        // 110.
        QTest::newRow("widened") << "10,10;110,10;60,90" << false << QRect(10, 10, 200, 80)
                                 << "10,10;210,10;110,90" << QPointF(110, 50);
        // With the mark set, the stored corners are scaled about the old centre at 60: 10 becomes
        // 60 - 100 = -40 and 110 becomes 160. The item itself is still expected at the centre of
        // the given box, x = 110.
        QTest::newRow("widened, moves ignored") << "10,10;110,10;60,90" << true << QRect(10, 10, 200, 80)
                                                << "-40,10;160,10;60,90" << QPointF(110, 50);
        // An unchanged box writes nothing: the stored text keeps its own spelling.
        QTest::newRow("unchanged") << "10,10;110,10;60,90.0" << false << QRect(10, 10, 100, 80)
                                   << "10,10;110,10;60,90.0" << QPointF(60, 50);
        // The box of these points has height 0, so no vertical factor can be formed by division.
        // The points simply take the new top 35, while x is doubled: 40 becomes 80.
        QTest::newRow("one horizontal line") << "0,20;40,20;100,20" << false << QRect(0, 35, 200, 0)
                                             << "0,35;80,35;200,35" << QPointF(100, 35);
    }

    // Each data row runs for a closed polygon and for an open polyline, since both keep their
    // points in the region column and must turn a box into points alike.
    void regionBoxApplied()
    {
        QFETCH(QString, region);
        QFETCH(bool, ignoreMove);
        QFETCH(QRect, box);
        QFETCH(QString, stored);
        QFETCH(QPointF, itemPos);
        for (const QString &type : {QStringLiteral("poly"), QStringLiteral("polyline")}) {
            // The test needs two views of one object: the graphics item for its position and the
            // file item for its id and applyRow(). Should load() fail, both stay null and the
            // check on file below stops the test.
            QGraphicsItem *item = nullptr;
            zt::GraphicsFileItem *file = nullptr;
            const QVariantMap columns =
                shapeRow(type, {{QStringLiteral("region"), region}, {QStringLiteral("ignore_move"), ignoreMove}});
            if (type == QLatin1String("poly")) {
                auto *poly = load<zt::PolyItem>(columns);
                item = poly;
                file = poly;
            } else {
                auto *polyline = load<zt::PolyLineItem>(columns);
                item = polyline;
                file = polyline;
            }
            QVERIFY(file);
            // The row is read back and only its box is replaced, so that the other columns reach
            // applyRow() with their stored values and cannot count as edits.
            zt::FileItem row = zt::ScrivoFile::selectItemsById(file->id);
            row.left = box.left();
            row.top = box.top();
            row.width = box.width();
            row.height = box.height();
            file->applyRow(row, true);
            QCOMPARE(column(file->id, QStringLiteral("region")), stored);
            QCOMPARE(item->pos(), itemPos);
            // The box serves to compute the points and is not kept. These columns stay 0 even
            // though the row passed in held the new box.
            QCOMPARE(column(file->id, QStringLiteral("left || ',' || top || ',' || width || ',' || height")),
                     QStringLiteral("0,0,0,0"));
        }
    }

    // The dialog shows the box of the points; accepted unchanged it writes no
    // region, widened it stores the scaled corners.
    void polygonDialogEditsTheBox()
    {
        auto *poly = load<zt::PolyItem>(
            shapeRow(QStringLiteral("poly"), {{QStringLiteral("region"), QStringLiteral("10,10;110,10;60,90.0")}}));
        QVERIFY(poly);
        QRect shown;
        // The callback below captures this variable by reference, so changing it between the two
        // calls of editProp() changes what the dialog answers.
        int newWidth = 100;
        // Stands in for the user: it notes the box the dialog was offered, sets the width and
        // returns true to accept. The first answer is 100, the width already shown, and so counts
        // as no change.
        m_host->shapePropertyDialog = [&](zt::ShapeProperties &values) {
            shown = QRect(values.left, values.top, values.width, values.height);
            values.width = newWidth;
            return true;
        };
        poly->editProp();
        QCOMPARE(shown, QRect(10, 10, 100, 80));
        // The trailing .0 is the proof: a region written anew from the numbers would read 60,90.
        QCOMPARE(column(poly->id, QStringLiteral("region")), QStringLiteral("10,10;110,10;60,90.0"));
        newWidth = 200;
        poly->editProp();
        QCOMPARE(column(poly->id, QStringLiteral("region")), QStringLiteral("10,10;210,10;110,90"));
        QCOMPARE(poly->pos(), QPointF(110, 50));
    }

    void measureLabelsPerEdge()
    {
        // Four corners give four labels because the closing edge from (0, 100) to (0, 0) is
        // measured too.
        auto *square = load<zt::PolyItem>(shapeRow(
            QStringLiteral("poly"),
            {{QStringLiteral("region"), QStringLiteral("0,0;100,0;100,100;0,100")}, {QStringLiteral("measure"), 1}}));
        QVERIFY(square);
        QCOMPARE(square->measureLabels().size(), 4);
        // The same kind of corner row left open has one edge fewer than points: three points, two
        // edges of 100 each, length 200 and two labels.
        auto *chain = load<zt::PolyLineItem>(shapeRow(
            QStringLiteral("polyline"),
            {{QStringLiteral("region"), QStringLiteral("0,0;100,0;100,100")}, {QStringLiteral("measure"), 1}}));
        QVERIFY(chain);
        QCOMPARE(chain->length(), 200.0);
        QCOMPARE(chain->measureLabels().size(), 2);
        QCOMPARE(mapped(chain, QPolygonF(chain->points().toVector())),
                 QList<QPointF>({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)}));
        // One point makes no edge in an open polyline, so there is neither length nor label.
        auto *single = load<zt::PolyLineItem>(
            shapeRow(QStringLiteral("polyline"),
                     {{QStringLiteral("region"), QStringLiteral("5,5")}, {QStringLiteral("measure"), 1}}));
        QVERIFY(single);
        QCOMPARE(single->length(), 0.0);
        QCOMPARE(single->measureLabels().size(), 0);
        // In a polygon the single corner still has its closing edge back to itself, which gives
        // one label of an edge without length.
        auto *corner = load<zt::PolyItem>(
            shapeRow(QStringLiteral("poly"),
                     {{QStringLiteral("region"), QStringLiteral("5,5")}, {QStringLiteral("measure"), 1}}));
        QVERIFY(corner);
        QCOMPARE(corner->measureLabels().size(), 1);
    }

    // A stroke of many points is painted from its picture: repaints of the
    // view draw the picture (the program keeps no pixmaps in Qt's own cache,
    // so an item cache of Qt's would stroke it again every time); after it is
    // given other points the view shows the new stroke and nothing of the old.
    void longStrokeFromItsPicture()
    {
        // With a limit of 0 Qt's pixmap cache keeps nothing, so a picture that survives a repaint
        // must be held by the stroke itself.
        QPixmapCache::setCacheLimit(0);
        QStringList points;
        // A hundred points, alternating between y = 300 and 301, are enough for the stroke to be
        // painted by way of a picture; the two-point line at the end of this test is not.
        for (int i = 0; i < 100; ++i)
            points << QStringLiteral("%1,%2").arg(300 + i).arg(300 + (i % 2));
        auto *stroke = load<zt::PolyLineItem>(shapeRow(
            QStringLiteral("polyline"), {{QStringLiteral("region"), points.join(QLatin1Char(';'))},
                                         {QStringLiteral("pen_width"), 6}}));
        QVERIFY(stroke);
        zt::ScrivoView &view = *m_page->view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.centerOn(350, 320);
        // Pending events run first so that requested updates are done before the viewport is
        // grabbed. The colour is tested against limits rather than an exact value, which leaves
        // room for smoothed edges.
        auto blueAt = [&](const QPointF &scenePoint) {
            QCoreApplication::processEvents();
            const QImage shot = view.viewport()->grab().toImage();
            const QColor c = shot.pixelColor(view.mapFromScene(scenePoint));
            return c.blue() > 200 && c.red() < 80;
        };
        QVERIFY(blueAt(QPointF(350, 300)));
        // The stroke is moved to this place later on. It has to be empty now, or finding blue
        // there afterwards would prove nothing.
        QVERIFY(!blueAt(QPointF(350, 330)));
        // Showing and exposing the window may already have painted more than once, so the count is
        // kept as a base for the later comparisons instead of being expected to be 1.
        const int made = stroke->strokePicture().pictureCount();
        QVERIFY(made >= 1);
        // Repaints of the view draw the kept picture.
        view.viewport()->update();
        QVERIFY(blueAt(QPointF(350, 300)));
        // Half of the pen width 6 reaches 3 below the lowest points at y = 301, that is to 304.
        // Finding no blue there shows that the picture is drawn neither shifted down nor too
        // large.
        QVERIFY(!blueAt(QPointF(350, 304)));
        QCOMPARE(stroke->strokePicture().pictureCount(), made);
        QVERIFY(stroke->strokePicture().lastPaintFromPicture());

        QList<QPointF> moved;
        // setPolygon() takes points in the item's own coordinates, so the wanted scene points, 30
        // lower than before, are mapped back first.
        for (int i = 0; i < 100; ++i)
            moved << stroke->mapFromScene(QPointF(300 + i, 330 + (i % 2)));
        stroke->setPolygon(moved);
        // The repaint comes through the event loop, so the check is repeated until it holds or
        // times out.
        QTRY_VERIFY(blueAt(QPointF(350, 330)));
        QVERIFY(!blueAt(QPointF(350, 300)));
        // A higher count shows that the picture of the old points was not used again for the new
        // ones.
        QVERIFY(stroke->strokePicture().pictureCount() > made);
        // Another pen colour is painted anew too.
        QPen pen = stroke->pen();
        pen.setColor(Qt::red);
        stroke->setPen(pen);
        QTRY_VERIFY(!blueAt(QPointF(350, 330)));

        // A short line keeps being painted directly.
        auto *line = load<zt::PolyLineItem>(
            shapeRow(QStringLiteral("polyline"), {{QStringLiteral("region"), QStringLiteral("0,0;10,10")}}));
        QVERIFY(line);
        // The short line is brought into view first; if it were not painted at all, a picture
        // count of 0 would say nothing.
        view.centerOn(5, 5);
        QCoreApplication::processEvents();
        view.viewport()->grab();
        QCOMPARE(line->strokePicture().pictureCount(), 0);
    }

    // A page rendered off-screen at its size (thumbnails, printing) has its
    // long strokes' pictures made ahead, once, and painted from them.
    void offscreenRenderPaintsStrokesFromTheirPictures()
    {
        QPixmapCache::setCacheLimit(0);
        QList<zt::PolyLineItem *> strokes;
        // Two strokes, at y = 100 and y = 150, show that each one on the page gets its own
        // picture.
        for (int row = 0; row < 2; ++row) {
            QStringList points;
            for (int i = 0; i < 100; ++i)
                points << QStringLiteral("%1,%2").arg(100 + i).arg(100 + 50 * row + (i % 2));
            strokes << load<zt::PolyLineItem>(shapeRow(
                QStringLiteral("polyline"), {{QStringLiteral("region"), points.join(QLatin1Char(';'))},
                                             {QStringLiteral("pen_width"), 6}}));
            QVERIFY(strokes.last());
        }
        // The second pass is what checks reuse: after it the count must still be 1, so the second
        // rendering drew the picture made in the first.
        for (int pass = 0; pass < 2; ++pass) {
            const QImage page = zt::renderSceneToPixmap(m_page->scene.get()).toImage();
            for (int row = 0; row < 2; ++row) {
                // The page is rendered at its own size, so the scene point (150, 100) is looked up
                // at the same pixel coordinates.
                const QColor c = page.pixelColor(150, 100 + 50 * row);
                QVERIFY2(c.blue() > 200 && c.red() < 80, qPrintable(c.name()));
                QCOMPARE(strokes.at(row)->strokePicture().pictureCount(), 1);
                QVERIFY(strokes.at(row)->strokePicture().lastPaintFromPicture());
            }
        }
    }

    // Before a paint of an area, every stroke gets its outline, and only the
    // visible long strokes that meet the area get a picture (which lets their
    // outline go); the others keep their outline for hit tests.
    void strokesPreparedForAnAreaOnly()
    {
        struct Case {
            int y;
            bool hidden;
            bool picture;
        };
        // Measured against the area from (0, 0) to (300, 300): the stroke at y = 100 is visible
        // and inside, the one at 400 lies below it, and the one at 150 is inside but hidden. Just
        // the first may get a picture.
        const QList<Case> cases{{100, false, true}, {400, false, false}, {150, true, false}};
        QList<zt::PolyLineItem *> strokes;
        for (const Case &c : cases) {
            QStringList points;
            for (int i = 0; i < 100; ++i)
                points << QStringLiteral("%1,%2").arg(100 + i).arg(c.y + (i % 2));
            strokes << load<zt::PolyLineItem>(shapeRow(
                QStringLiteral("polyline"), {{QStringLiteral("region"), points.join(QLatin1Char(';'))},
                                             {QStringLiteral("pen_width"), 6}}));
            QVERIFY(strokes.last());
            strokes.last()->setVisible(!c.hidden);
        }
        zt::preparePolyLinePictures(m_page->scene.get(), QTransform(), QRectF(0, 0, 300, 300));
        for (int i = 0; i < cases.size(); ++i) {
            zt::PolyLineItem *stroke = strokes.at(i);
            QVERIFY(!stroke->outlineStale());
            // The same flag is compared with both states, because a stroke here holds either its
            // picture or its outline: once the picture exists the outline is empty, and without a
            // picture it is kept.
            QCOMPARE(stroke->strokePicture().hasPicture(), cases.at(i).picture);
            QCOMPARE(stroke->strokeOutline().isEmpty(), cases.at(i).picture);
        }
        // Prepared again for the same transform, nothing is made anew.
        zt::preparePolyLinePictures(m_page->scene.get(), QTransform(), QRectF(0, 0, 300, 300));
        QCOMPARE(strokes.first()->strokePicture().pictureCount(), 1);
    }

    void strokeOutlineFollowsPathAndPen()
    {
        // The outline a stroke gives the scene's index and hit tests is the
        // stroked path with the current pen, also after the view made the
        // outlines of the page ahead of its paint and the stroke then changed.
        QStringList points;
        for (int i = 0; i < 100; ++i)
            points << QStringLiteral("%1,%2").arg(300 + i).arg(300 + (i % 2));
        const QString region = points.join(QLatin1Char(';'));
        auto *stroke = load<zt::PolyLineItem>(shapeRow(
            QStringLiteral("polyline"), {{QStringLiteral("region"), region}, {QStringLiteral("pen_width"), 6}}));
        // The second stroke has the same points but a thinner pen and is left alone while the
        // first one changes. Its check at the end shows that those changes did not reach its
        // outline.
        auto *second = load<zt::PolyLineItem>(shapeRow(
            QStringLiteral("polyline"), {{QStringLiteral("region"), region}, {QStringLiteral("pen_width"), 2}}));
        QVERIFY(stroke && second);
        zt::ScrivoView &view = *m_page->view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.centerOn(350, 320);
        QCoreApplication::processEvents();
        view.viewport()->grab();
        // The grab painted the page, which has to leave no outline stale, for both strokes.
        QVERIFY(!stroke->outlineStale() && !second->outlineStale());
        // Painted into its picture, the stroke is given up; the hit tests
        // below make it again.
        QVERIFY(stroke->strokePicture().hasPicture());
        QVERIFY(stroke->strokeOutline().isEmpty());

        // Works out the outline afresh from the item's current path and pen with Qt's stroker,
        // without the kept outline, so an outline that was not renewed after a change shows up as
        // a difference.
        auto expectedOutline = [](const zt::PolyLineItem *item) {
            QPainterPathStroker stroker(item->pen());
            return stroker.createStroke(item->path());
        };
        // Checks both places where the outline is used: boundingRect(), by which the scene finds
        // the item, and shape(), which decides hits. They must follow a change together.
        auto checkOutline = [&](const zt::PolyLineItem *item) {
            const QRectF expected = expectedOutline(item).controlPointRect();
            QCOMPARE(item->boundingRect(), expected);
            QCOMPARE(item->shape().controlPointRect(), expected);
        };
        checkOutline(stroke);
        // With the pen of 6 the stroke reaches 3 from its path, so a point 6 below is missed. The
        // pen of 16 set next reaches 8 and takes it in.
        const QPointF offLine = stroke->mapFromScene(QPointF(350, 306));
        QVERIFY(!stroke->contains(offLine));
        // A wider pen reaches the point 6 below the line.
        QPen pen = stroke->pen();
        pen.setWidthF(16);
        stroke->setPen(pen);
        checkOutline(stroke);
        QVERIFY(stroke->contains(offLine));
        // A moved polygon is found where it now lies, no longer where it was.
        QList<QPointF> moved;
        for (int i = 0; i < 100; ++i)
            moved << stroke->mapFromScene(QPointF(300 + i, 400 + (i % 2)));
        stroke->setPolygon(moved);
        checkOutline(stroke);
        QVERIFY(!stroke->contains(offLine));
        QVERIFY(stroke->contains(stroke->mapFromScene(QPointF(350, 400))));
        // Asking the scene, not the item, also checks that the scene was told of the new bounds.
        // With an old entry in its index the stroke would be missed here or still be offered at y
        // = 300.
        QCOMPARE(m_page->scene->items(QPointF(350, 400)).contains(stroke), true);
        QCOMPARE(m_page->scene->items(QPointF(350, 300)).contains(stroke), false);
        checkOutline(second);
    }

    // The picture of a stroke is made by filling its kept outline: that must
    // give the very pixels stroking the path gives, for the pens and scales a
    // page shows (joins and caps, sharp turns past the miter limit, sub-pixel
    // offsets), and the outline must be the shape Qt's path item gives.
    void strokeFilledFromOutline_data()
    {
        QTest::addColumn<int>("join");
        QTest::addColumn<int>("cap");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("offset");
        // A pen of 3 at scale 0.83 is about 2.5 pixels wide and the offset falls between pixels,
        // so nearly every edge pixel is partly covered and small differences would show.
        QTest::newRow("round, fitted") << int(Qt::RoundJoin) << int(Qt::RoundCap) << 3.0 << 0.83
                                       << QPointF(12.37, 5.61);
        QTest::newRow("bevel, fitted") << int(Qt::BevelJoin) << int(Qt::RoundCap) << 5.0 << 0.61 << QPointF(3.5, 0.25);
        QTest::newRow("miter, square") << int(Qt::MiterJoin) << int(Qt::SquareCap) << 4.0 << 1.0 << QPointF(0.5, 0.5);
        QTest::newRow("round, zoomed") << int(Qt::RoundJoin) << int(Qt::FlatCap) << 2.0 << 2.7 << QPointF(-40.2, 7.9);
        // At 2 * 0.52 the stroke is about one pixel wide, so hardly any pixel is fully covered.
        QTest::newRow("thin pen, small") << int(Qt::RoundJoin) << int(Qt::RoundCap) << 2.0 << 0.52 << QPointF(1.1, 2.2);
    }

    void strokeFilledFromOutline()
    {
        QFETCH(int, join);
        QFETCH(int, cap);
        QFETCH(double, width);
        QFETCH(double, scale);
        QFETCH(QPointF, offset);
        // A scribble of sharp and gentle turns and a few repeated points.
        QStringList points;
        // A fixed seed gives the same scribble on each run, so a difference can be reproduced. The
        // multiplication may exceed 32 bits; unsigned arithmetic wraps, which the generator relies
        // on.
        quint32 seed = 7;
        QPointF at(200, 200);
        for (int i = 0; i < 200; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Every 17th step, starting with the first, has length 0 and repeats the point before
            // it. The others are 2 to 10 long, since the remainder by 9 lies between 0 and 8.
            const double step = i % 17 == 0 ? 0 : 2 + (seed >> 16) % 9;
            // Every fifth turn may take the full circle and gives the sharp corners. The rest are
            // cut to a fifth, so below 72 degrees, and i * 0.3 keeps the direction going round.
            const double turn = ((seed >> 8) % 360) * M_PI / 180 * (i % 5 == 0 ? 1 : 0.2);
            at += QPointF(step * std::cos(turn + i * 0.3), step * std::sin(turn + i * 0.3));
            points << QStringLiteral("%1,%2").arg(at.x(), 0, 'f', 2).arg(at.y(), 0, 'f', 2);
        }
        auto *stroke = load<zt::PolyLineItem>(
            shapeRow(QStringLiteral("polyline"), {{QStringLiteral("region"), points.join(QLatin1Char(';'))}}));
        QVERIFY(stroke);
        QPen pen(QColor(20, 90, 200), width, Qt::SolidLine, Qt::PenCapStyle(cap), Qt::PenJoinStyle(join));
        stroke->setPen(pen);
        // The qualified call goes past the item's own shape() to Qt's version, which serves as the
        // reference. The item's shape() is asked with the new pen before its outline is read
        // below.
        QCOMPARE(stroke->shape().controlPointRect(), stroke->QGraphicsPathItem::shape().controlPointRect());
        QVERIFY(!stroke->strokeOutline().isEmpty());

        // In Qt the left factor applies first, so points are scaled and then shifted: x = 200 at
        // scale 0.83 with offset 12.37 lands on 178.37. The other order would scale the offset as
        // well.
        const QTransform world =
            QTransform::fromScale(scale, scale) * QTransform::fromTranslate(offset.x(), offset.y());
        // The rectangle is rounded outwards to whole pixels and given 2 more on each side, so
        // smoothed edges are not cut off. Because its corner is whole, moving it to the image's
        // origin keeps the sub-pixel position of the stroke.
        const QRect area = world.mapRect(stroke->boundingRect()).toAlignedRect().adjusted(-2, -2, 2, 2);
        // Both images use the same size, transform and smoothing, so the one difference left is
        // filling the outline against stroking the path.
        auto draw = [&](bool filled) {
            QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
            if (filled) {
                p.fillPath(stroke->strokeOutline(), pen.brush());
            } else {
                p.setPen(pen);
                p.drawPath(stroke->path());
            }
            return image;
        };
        const QImage stroked = draw(false);
        const QImage filled = draw(true);
        // Counts pixels that differ in any channel, alpha included. No tolerance is given, as a
        // switch between picture and direct painting must not be visible.
        int differing = 0;
        for (int y = 0; y < stroked.height(); ++y) {
            for (int x = 0; x < stroked.width(); ++x)
                differing += stroked.pixel(x, y) != filled.pixel(x, y);
        }
        QCOMPARE(differing, 0);
    }

    void pathText()
    {
        // Czech writes decimals with a comma, which this text form uses between x and y. The
        // numbers must therefore come out with a point whatever the default locale, and with six
        // significant digits: 100 / 3 becomes 33.3333.
        QLocale::setDefault(QLocale(QLocale::Czech));
        // The curve tool's straight curve from (200, 100) to (300, 130).
        QCOMPARE(zt::PathItem::makePathText(QPointF(100 / 3.0, 10), QPointF(100 * 0.6666, 30 * 0.6666),
                                            QPointF(100, 30)),
                 QStringLiteral("##PATH##33.3333,10#66.66,19.998#100,30#"));
        // The default locale holds for the whole process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
    }

    void pathTextRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QPointF>("control1");
        QTest::addColumn<QPointF>("control2");
        QTest::addColumn<QPointF>("end");
        QTest::newRow("three points") << "##PATH##33.3333,10#66.66,19.998#100,30#" << true << QPointF(33.3333, 10)
                                      << QPointF(66.66, 19.998) << QPointF(100, 30);
        // The first two points go to the controls and any further one to the end, so 7,8
        // overwrites 5,6.
        QTest::newRow("a fourth replaces the end") << "##PATH##1,2#3,4#5,6#7,8#" << true << QPointF(1, 2)
                                                   << QPointF(3, 4) << QPointF(7, 8);
        // Reading stops at the first bad part. The good point before it stays, while 5,6 after it
        // is not taken, which leaves the second control and the end at (0, 0).
        QTest::newRow("bad number keeps the points before") << "##PATH##1,2#3,x#5,6#" << false << QPointF(1, 2)
                                                            << QPointF() << QPointF();
        QTest::newRow("part without comma") << "##PATH##1,2#7#" << false << QPointF(1, 2) << QPointF()
                                            << QPointF();
        // No points at all still counts as readable: the result is true, with all three points at
        // (0, 0).
        QTest::newRow("marker only") << "##PATH##" << true << QPointF() << QPointF() << QPointF();
    }

    void pathTextRead()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QPointF, control1);
        QFETCH(QPointF, control2);
        QFETCH(QPointF, end);
        // The values start at (9, 9), which no row expects. A parser that left an output untouched
        // instead of setting it to (0, 0) would be noticed.
        QPointF c1(9, 9), c2(9, 9), e(9, 9);
        QCOMPARE(zt::PathItem::parsePathText(text, c1, c2, e), ok);
        QCOMPARE(c1, control1);
        QCOMPARE(c2, control2);
        QCOMPARE(e, end);
    }

    // A curve moved together with a selected rectangle stores its new start; its
    // script and region stay as they were.
    void curveMovedWithTheSelection()
    {
        auto *rect = load<zt::RectItem>(shapeRow(QStringLiteral("rect"), {{QStringLiteral("left"), 0},
                                                                           {QStringLiteral("top"), 0},
                                                                           {QStringLiteral("width"), 50},
                                                                           {QStringLiteral("height"), 40}}));
        const QString script = QStringLiteral("##PATH##33.3333,10#66.66,19.998#100,30#");
        auto *curve = load<zt::PathItem>(shapeRow(QStringLiteral("polyline"), {{QStringLiteral("left"), 200},
                                                                               {QStringLiteral("top"), 100},
                                                                               {QStringLiteral("script"), script}}));
        QVERIFY(rect && curve);
        // The points in the script are relative to the start, so the end is (100, 30) in the item
        // and (300, 130) in the scene. That is why a move can leave the script as it is.
        QCOMPARE(curve->endPoint(), QPointF(100, 30));
        QVERIFY(curve->boundingRect().contains(QRectF(0, 0, 100, 30)));
        // Both items are selected before the rectangle is dragged, so the curve moves along
        // without being touched: by (30, 20), from (200, 100) to (230, 120).
        curve->setSelected(true);
        rect->setSelected(true);
        scenefixture::drag(m_page->scene.get(), rect, QPointF(10, 10), QPointF(40, 30));
        QCOMPARE(rect->pos(), QPointF(30, 20));
        QCOMPARE(curve->pos(), QPointF(230, 120));
        QCOMPARE(column(curve->id, QStringLiteral("left || ',' || top")), QStringLiteral("230,120"));
        QCOMPARE(column(curve->id, QStringLiteral("script")), script);
        // ifnull turns an unset region into an empty text, so unset and empty both count as left
        // alone.
        QCOMPARE(column(curve->id, QStringLiteral("ifnull(region, '')")), QString());
    }

    // Dragging the second control handle writes a new script and the start as it was.
    void controlHandleDragStoresScript()
    {
        auto *curve = load<zt::PathItem>(shapeRow(
            QStringLiteral("polyline"), {{QStringLiteral("left"), 200},
                                         {QStringLiteral("top"), 100},
                                         {QStringLiteral("script"), QStringLiteral("##PATH##30,0#60,0#90,0#")}}));
        QVERIFY(curve);
        curve->setSelected(true);
        // The second control is at (60, 0) from the start (200, 100), so its handle lies at (260,
        // 100) in the scene. Dragging it 50 down gives (60, 50); were the whole curve to move, the
        // start would change instead.
        scenefixture::drag(m_page->scene.get(), curve, QPointF(260, 100), QPointF(260, 150));
        QCOMPARE(curve->controlPoint2(), QPointF(60, 50));
        QCOMPARE(column(curve->id, QStringLiteral("script")), QStringLiteral("##PATH##30,0#60,50#90,0#"));
        QCOMPARE(column(curve->id, QStringLiteral("left || ',' || top")), QStringLiteral("200,100"));
    }

    void arcGeometry_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<double>("radius");
        // The text holds radius, start angle and sweep in degrees, and left and top give the
        // centre. Positive angles run anticlockwise on the screen: from (250, 100), right of the
        // centre, a sweep of 90 ends above it at (200, 50).
        QTest::newRow("quarter") << "50;0;90" << QPointF(250, 100) << QPointF(200, 50) << 50.0;
        // A negative sweep runs clockwise: from the top at 90 degrees, -180 leads to the bottom at
        // (200, 150).
        QTest::newRow("half clockwise") << "50;90;-180" << QPointF(200, 50) << QPointF(200, 150) << 50.0;
        QTest::newRow("no length") << "50;0;0" << QPointF(250, 100) << QPointF(250, 100) << 50.0;
        // With a number missing nothing of the text is used: the radius is 0 and both ends fall on
        // the centre.
        QTest::newRow("too few numbers") << "50;0" << QPointF(200, 100) << QPointF(200, 100) << 0.0;
    }

    void arcGeometry()
    {
        QFETCH(QString, region);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(double, radius);
        auto *arc = load<zt::ArcItem>(shapeRow(QStringLiteral("arc"), {{QStringLiteral("left"), 200},
                                                                       {QStringLiteral("top"), 100},
                                                                       {QStringLiteral("region"), region}}));
        QVERIFY(arc);
        QCOMPARE(arc->radius(), radius);
        // Sines and cosines leave tiny remainders where the exact result is 0, so points are
        // compared by their distance.
        auto near = [](const QPointF &a, const QPointF &b) { return QLineF(a, b).length() < 1e-6; };
        QVERIFY2(near(arc->startPointInScene(), start), qPrintable(region));
        QVERIFY2(near(arc->endPointInScene(), end), qPrintable(region));
        // A path of almost no length is still there to draw and hit.
        QVERIFY(arc->path().elementCount() > 1);
        // The factor would give 50 * 0.0001 = 0.005, but the radius stops at a lower limit of 0.1.
        // The row with radius 0 is raised to the same limit.
        arc->scaleRadius(0.0001);
        QCOMPARE(arc->radius(), 0.1);
    }

    // The whole drawn stroke of an arc takes clicks, its inner half too, and
    // so does the segment it bounds; the page outside does not.
    void arcIsHitOnItsWholeStroke()
    {
        auto *arc = load<zt::ArcItem>(shapeRow(QStringLiteral("arc"), {{QStringLiteral("left"), 400},
                                                                       {QStringLiteral("top"), 400},
                                                                       {QStringLiteral("region"),
                                                                        QStringLiteral("60;0;90")},
                                                                       {QStringLiteral("pen_width"), 8}}));
        QVERIFY(arc);
        // The sine and cosine of 45 degrees, so (r * d, -r * d) lies at distance r from the
        // centre, in the middle of the arc. The pen of 8 covers distances 56 to 64, which takes in
        // 57 and 63 near both edges.
        const double d = std::sqrt(0.5);
        for (double r : {57.0, 60.0, 63.0})
            QVERIFY2(arc->shape().contains(QPointF(r * d, -r * d)), qPrintable(QString::number(r)));
        // This point is about 54 from the centre, so inside the stroke's inner edge, yet beyond
        // the chord from (60, 0) to (0, -60), where x - y is 60 and here 75. It lies in the
        // segment alone.
        QVERIFY(arc->shape().contains(QPointF(45, -30)));
        // A distance of 70 is beyond the outer edge at 64. The point checked next lies on the far
        // side of the centre, away from the arc.
        QVERIFY(!arc->shape().contains(QPointF(70 * d, -70 * d)));
        QVERIFY(!arc->shape().contains(QPointF(-20, 20)));
        QVERIFY(m_page->scene->items(QPointF(400 + 60 * d, 400 - 60 * d)).contains(arc));
    }

    // A polyline takes clicks on its whole drawn width, on the side towards the
    // area its open path bounds too (there Qt's own shape cancelled out), and
    // in that area as Qt's path item does; the page beside the stroke not.
    void polylineIsHitOnItsWholeStroke()
    {
        auto *chain = load<zt::PolyLineItem>(shapeRow(
            QStringLiteral("polyline"), {{QStringLiteral("region"), QStringLiteral("100,450;200,500;300,450;350,520")},
                                         {QStringLiteral("pen_width"), 12}}));
        QVERIFY(chain);
        // The first segment runs from (100, 450) to (200, 500); the closing
        // chord of the path lies above it, so the area is on its upper side.
        const QPointF onLine(150, 475);
        // The segment runs along (2, 1), so (-1, 2) divided by the root of 5 is at right angles to
        // it with length 1. Since y grows downwards, positive offsets lie below the line and
        // negative ones on the side of the area.
        const QPointF normal(-1 / std::sqrt(5.0), 2 / std::sqrt(5.0));
        // Half the pen width is 6, so offsets up to 5 on either side are within the stroke.
        for (double off : {-5.0, -2.0, 0.0, 2.0, 5.0}) {
            const QPointF at = onLine + off * normal;
            QVERIFY2(m_page->scene->items(at).contains(chain), qPrintable(QString::number(off)));
        }
        // At x = 200 the closing chord is at y = 450 + 100 * 70 / 250 = 478, and the corner is at
        // 500. The point at 480 is between them and clear of the stroke, so it is hit through the
        // area.
        QVERIFY(m_page->scene->items(QPointF(200, 480)).contains(chain));
        // An offset of 9 is past the half width of 6, on the side away from the area. The next
        // point, at y = 420, is above the chord.
        QVERIFY(!m_page->scene->items(onLine + 9 * normal).contains(chain));
        QVERIFY(!m_page->scene->items(QPointF(200, 420)).contains(chain));
    }

    void arcStoresItsRegionText()
    {
        QCOMPARE(zt::ArcItem::arcText(50, 0, 90), QStringLiteral("50;0;90"));
        auto *arc = load<zt::ArcItem>(shapeRow(QStringLiteral("arc"), {{QStringLiteral("left"), 200},
                                                                       {QStringLiteral("top"), 100},
                                                                       {QStringLiteral("region"),
                                                                        QStringLiteral("50;0;90")},
                                                                       {QStringLiteral("measure"), 1}}));
        QVERIFY(arc);
        // The row asks for measuring, so both labels exist while the radius and angles change
        // below.
        QVERIFY(arc->radiusLabel() && arc->lengthLabel());
        // The setters change the item, and saveRegion() then writes the text. Numbers keep six
        // significant digits, so 1234.5678 becomes 1234.57; a negative start and a sweep beyond
        // 360 are stored as given.
        arc->setRadius(100 / 3.0);
        arc->setAngles(-45, 1234.5678);
        arc->saveRegion();
        QCOMPARE(column(arc->id, QStringLiteral("region")), QStringLiteral("33.3333;-45;1234.57"));
    }

    // A point is a 9 x 9 cross on the screen at every zoom, centred on its
    // position, and never turns.
    void pointCross()
    {
        auto *point = load<zt::PointItem>(shapeRow(QStringLiteral("point"), {{QStringLiteral("left"), 300},
                                                                             {QStringLiteral("top"), 200},
                                                                             {QStringLiteral("angle"), 30}}));
        QVERIFY(point);
        // The row holds an angle of 30, which the item must not take over; a later setRotation()
        // has no effect either.
        QCOMPARE(point->rotation(), 0.0);
        point->setRotation(45);
        QCOMPARE(point->rotation(), 0.0);
        QCOMPARE(point->color(), QColor(0, 0, 255));
        for (double zoom : {1.0, 3.0, 0.5}) {
            m_page->view->setTransform(QTransform::fromScale(zoom, zoom));
            // deviceTransform() maps from the item to the viewport and takes into account whether
            // the item ignores the view's scale. An ordinary 9-pixel picture would come out 27
            // wide at zoom 3 and 4.5 at 0.5.
            const QRectF onScreen =
                point->deviceTransform(m_page->view->viewportTransform())
                    .mapRect(QRectF(point->offset(), QSizeF(point->pixmap().size())));
            QCOMPARE(onScreen.size(), QSizeF(9, 9));
            // The size alone would not reveal a cross that drifts as the zoom changes, so its
            // centre is compared with where the view puts (300, 200).
            QCOMPARE(onScreen.center(), m_page->view->viewportTransform().map(QPointF(300, 200)));
        }
    }
};

// The items and the view need a full application object, which this macro creates before running
// the tests. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestShapeItems)
#include "tst_shapeitems.moc"
