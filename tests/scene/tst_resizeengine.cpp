// The resize engine on single items (fixed corners, side handles, kept
// proportions, minimum sizes, turned items, lines, not writing, ignore-move
// rows) and on groups (members' shares by their own turn, numeric resizes),
// groups from their rows with clicks, locks, turns and property values, and the
// document's undo and redo of resizes, turns and group moves.

#include "selectionfixture.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include "scene/scenestate.h"
#include "scene/selection/itemresizer.h"
#include "scene/selection/itemrotator.h"
#include "scene/selection/itemtransformframe.h"
#include "scene/shapes/rectitem.h"
#include "common/paths/documentpaths.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <QAction>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QMenu>
#include <functional>

using scenefixture::insertRow;
using scenefixture::value;
using selectionfixture::rectRow;
using selectionfixture::storedGeometry;
using selectionfixture::wholeRow;
using zt::test::ModalAnswerer;
using zt::test::RecordingSceneHost;

namespace {

// Turns a size such as 160 by 50 into "160x50" for the failure texts of QVERIFY2. The checks there
// allow a tolerance, so without it a failure would not show the size that was found.
QString sizeText(const QSizeF &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// Compares with a fixed tolerance of 1e-6, which suits lengths of a few units up to some hundreds.
// It is for values worked out in doubles; sizes that have been through a row's whole numbers need
// the wider limits written at their checks.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

// Counts the rows of the document's undo log. A test reads it before and after an action, and the
// difference is the number of steps that undoAndRedo has to take back.
int undoEntries()
{
    return value(QStringLiteral("select count(*) from undolog")).toInt();
}

// Undoes the steps written since the count, then redoes them; the row texts
// after each.
void undoAndRedo(zt::ScrivoFile *doc, int since, int entries, const std::function<void()> &afterUndo)
{
    // The caller reads both counts before this call, so the number of steps is fixed here and does
    // not follow what undoing does to the log. A failing QVERIFY in this helper leaves the helper
    // and not the test, so the caller's comparison after it still runs.
    const int steps = entries - since;
    for (int i = 0; i < steps; ++i)
        QVERIFY(doc->undoStep(false) != 0);
    // Called between the two loops, the one moment when the rows should hold their old texts. The
    // state after the redo is compared by the caller once this function has returned.
    afterUndo();
    for (int i = 0; i < steps; ++i)
        QVERIFY(doc->redoStep() != 0);
}

// One drag of the handle by (dx, dy) from the handle's own point.
void dragHandle(zt::ItemResizer &resizer, int handle, const QPointF &from, const QPointF &by,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // begin has to come first, as it fixes the handle for the drag. The drag is left open on
    // purpose: callers look at the geometry while it runs and then call finish themselves, with or
    // without writing.
    resizer.begin(modifiers, false, handle);
    resizer.dragTo(from + by, from, modifiers);
}

} // namespace

// Most tests follow one path: a row is inserted, the scene item is built from that row, the item
// or its group is resized, turned or moved, and the row is read back as text. Checks on the item
// cover what is on screen, checks on storedGeometry what a reload would show, and the two differ
// where an action does not write. The page and the host are replaced for each test function and
// each data row, so a test can count whole tables.
class TestResizeEngine : public QObject {
    Q_OBJECT

    std::unique_ptr<scenefixture::Page> m_page;
    // Declared after the page, so it is also destroyed before it, in the order that cleanup uses.
    std::unique_ptr<RecordingSceneHost> m_host;

    // Builds the item from a query on the new row and not from the map, so item and row start out
    // equal and the item carries the id that storedGeometry needs later.
    QGraphicsItem *load(const QVariantMap &columns)
    {
        const int id = insertRow(m_page->pageId, columns);
        return zt::createSceneItem(m_page->scene.get(), zt::ScrivoFile::selectItemsById(id));
    }
    // This cast and the one below give null for an item of another class. Callers use the result
    // at once, so they must pass an item whose row type leads to that class.
    zt::GraphicsFileItem *file(QGraphicsItem *item) { return dynamic_cast<zt::GraphicsFileItem *>(item); }
    QGraphicsRectItem *rect(QGraphicsItem *item) { return dynamic_cast<QGraphicsRectItem *>(item); }

    // A group of the rows (each a rect row) on the page; its members in row order.
    zt::ItemGroup *loadGroup(const QList<QVariantMap> &rows, QList<QGraphicsItem *> *members = nullptr,
                             const QString &groupOwner = QString())
    {
        // The group's row is written first because its id goes into the members' rows. The 65 is
        // the value that groupFromItsRow finds again as the group's z value.
        const int groupId = selectionfixture::insertGroup(65, groupOwner);
        // Each row is a copy, so the added group_id does not change the caller's list.
        for (QVariantMap row : rows) {
            row[QStringLiteral("group_id")] = groupId;
            QGraphicsItem *item = load(row);
            if (members)
                members->append(item);
        }
        // Asked for after all members are loaded, so the group returned already holds them;
        // loading the items with their group_id is all that puts them into it.
        return m_page->scene->groupById(groupId);
    }

private slots:
    void initTestCase()
    {
        zt::applyPageInputSettings();
    }

    // Qt Test calls this before each test function and, for a function with data, before each of
    // its rows. The page is made before the host.
    void init()
    {
        m_page.reset(new scenefixture::Page(QStringLiteral("resize")));
        m_host.reset(new RecordingSceneHost);
    }

    void cleanup()
    {
        // The reverse of the order in init: the host goes while the page still exists.
        m_host.reset();
        m_page.reset();
    }

    // The handles used in this class are 0 for the top-left corner, 4 for the bottom-right corner,
    // 5 for the right edge and 7 for the top edge. The item is 100 by 50 at (10, 10), and from is
    // the handle's place on it. The stored text reads left, top, width, height, angle.
    void handleDrags_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("by");
        QTest::addColumn<QString>("stored");
        QTest::newRow("bottom-right") << 4 << QPointF(110, 60) << QPointF(20, 10) << QStringLiteral("10,10,120,60,0");
        // The corner opposite the handle stays: the left goes from 10 to -10 and the width from
        // 100 to 120, so the right edge is still at 110, and the bottom is still at 60.
        QTest::newRow("top-left") << 0 << QPointF(10, 10) << QPointF(-20, -10) << QStringLiteral("-10,0,120,60,0");
        // A side handle uses one direction of the pull: 100 + 30 gives 130, and the 15 downwards
        // are dropped.
        QTest::newRow("right edge") << 5 << QPointF(110, 35) << QPointF(30, 15) << QStringLiteral("10,10,130,50,0");
        QTest::newRow("right edge upright") << 5 << QPointF(110, 35) << QPointF(0, 15) << QStringLiteral("10,10,100,50,0");
        // The top goes from 10 to -10 and the height from 50 to 70, so the bottom stays at 60. The
        // 40 sideways have no effect.
        QTest::newRow("top edge") << 7 << QPointF(60, 10) << QPointF(40, -20) << QStringLiteral("10,-10,100,70,0");
        // The pull asks for 100 - 200 by 50 - 200. Negative sizes do not flip the rectangle; both
        // sides stop at 4 and the top-left corner stays at (10, 10).
        QTest::newRow("below the minimum") << 4 << QPointF(110, 60) << QPointF(-200, -200)
                                           << QStringLiteral("10,10,4,4,0");
    }

    void handleDrags()
    {
        QFETCH(int, handle);
        QFETCH(QPointF, from);
        QFETCH(QPointF, by);
        QFETCH(QString, stored);
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        const int id = file(item)->id;
        zt::ItemResizer resizer(item, false);
        dragHandle(resizer, handle, from, by);
        // The second argument decides about the row: with false the new geometry is written, with
        // true the item keeps its new shape on screen and the row stays as it was. storedGeometry
        // can show the result only after this call.
        resizer.finish(nullptr, false);
        QCOMPARE(storedGeometry(id), stored);
        // A rectangle starting at (0, 0) on whole units.
        QCOMPARE(rect(item)->rect().topLeft(), QPointF(0, 0));
        // Rounding the position must not change it. A fraction left here would put the item on
        // screen beside the place its row gives.
        QCOMPARE(item->pos(), QPointF(item->pos().toPoint()));
    }

    // The expected result is kept when exactly one of picture and shift is true: Shift turns round
    // whichever behaviour the item has by itself.
    void proportions_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("kept");
        QTest::newRow("rectangle") << false << false << false;
        QTest::newRow("rectangle, Shift") << false << true << true;
        QTest::newRow("picture") << true << false << true;
        QTest::newRow("picture, Shift") << true << true << false;
    }

    void proportions()
    {
        QFETCH(bool, picture);
        QFETCH(bool, shift);
        QFETCH(bool, kept);
        QGraphicsItem *item = nullptr;
        QPixmap pixmap(100, 50);
        pixmap.fill(Qt::red);
        // A bare pixmap item on the stack, with no row behind it. That is why finish is told not
        // to write, and why the item is taken out of the scene at the end of the test.
        QGraphicsPixmapItem pixmapItem(pixmap);
        if (picture) {
            m_page->scene->addItem(&pixmapItem);
            pixmapItem.setPos(10, 10);
            item = &pixmapItem;
        } else {
            item = load(rectRow(10, 10, 100, 50));
        }
        zt::ItemResizer resizer(item, false);
        dragHandle(resizer, 4, QPointF(110, 60), QPointF(60, 0), shift ? Qt::ShiftModifier : Qt::NoModifier);
        const QSizeF size = resizer.geometry(true).size();
        // Pulling the corner 60 to the right and not down gives 160 by 50 when the sides are free.
        // With kept proportions the check asks for width = 2 x height and leaves open how such a
        // sideways pull is shared between the two sides.
        if (kept)
            QVERIFY2(near(size.width(), 2 * size.height()), qPrintable(sizeText(size)));
        else
            QCOMPARE(size, QSizeF(160, 50));
        // The top-left corner stays.
        QCOMPARE(resizer.geometry(true).topLeft(), QPointF(10, 10));
        resizer.finish(nullptr, true);
        if (picture)
            m_page->scene->removeItem(&pixmapItem);
    }

    // Pictures, icons and SVG drawings from their rows: a corner keeps their
    // proportions unless Shift is held. While the drag runs, a picture's copies
    // are not scaled in the background and an icon's are scaled fast; the
    // release turns both back on.
    void storedPicturesKeepTheirProportions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("shift");
        for (const char *type : {"image", "svg", "audio"}) {
            QTest::newRow(type) << QString::fromLatin1(type) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, Shift").arg(QLatin1String(type)))) << QString::fromLatin1(type)
                                                                                         << true;
        }
    }

    void storedPicturesKeepTheirProportions()
    {
        QFETCH(QString, type);
        QFETCH(bool, shift);
        // The pictures go into a folder named after the document with ".files" added. Making it
        // the current document directory lets the relative src of the row, such as images/p.png,
        // be found there.
        const QString media = QFileInfo(m_page->doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QVERIFY(QDir().mkpath(media + QStringLiteral("/images")));
        zt::setCurrentDocumentDir(media, 0);
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(media + QStringLiteral("/images/p.png")));
        QFile drawing(media + QStringLiteral("/images/p.svg"));
        QVERIFY(drawing.open(QIODevice::WriteOnly));
        // Drawn at 100 by 50 like the PNG and like the size in the row, so that all types start
        // from the proportions 2 : 1.
        drawing.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
                      "<rect width=\"100\" height=\"50\" fill=\"#00c000\"/></svg>");
        drawing.close();
        QVariantMap row{{QStringLiteral("type"), type}, {QStringLiteral("left"), 10}, {QStringLiteral("top"), 10},
                        {QStringLiteral("width"), 100}, {QStringLiteral("height"), 50}, {QStringLiteral("layer"), 65}};
        // The audio row gets no src; it is shown by an icon.
        if (type == QLatin1String("image"))
            row[QStringLiteral("src")] = QStringLiteral("images/p.png");
        else if (type == QLatin1String("svg"))
            row[QStringLiteral("src")] = QStringLiteral("images/p.svg");
        QGraphicsItem *item = load(row);
        zt::runPostprocessing();
        QVERIFY(item);
        const int id = file(item)->id;
        const bool icon = type == QLatin1String("audio");
        const bool proxyImage = type == QLatin1String("image");

        zt::ItemResizer resizer(item, false);
        // Mode 2 keeps the proportions unless Shift is held. Mode 1, which
        // recognitionFieldKeepsItsProportionsOnlyWithShift expects, keeps them only with Shift.
        QCOMPARE(resizer.aspectMode(), 2);
        // The handle's point is taken from the measured geometry and not from the row, since what
        // is shown may differ from 100 by 50 by a fraction.
        const QRectF start = resizer.geometry(true);
        QVERIFY2(std::fabs(start.width() - 2 * start.height()) < 0.5, qPrintable(sizeText(start.size())));
        const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        resizer.begin(modifiers, false, 4);
        // Both switches are static, so they hold for all items of their class and not just for
        // this one. A begun drag must therefore be finished, or its settings would stay in force
        // for the items after it. For the svg row neither changes: the mode stays smooth and
        // background scaling stays permitted.
        QCOMPARE(zt::GraphicsFilePixmapItem::scalingMode, icon ? Qt::FastTransformation : Qt::SmoothTransformation);
        QCOMPARE(zt::GraphicsFileProxyImageItem::backgroundScalingPermitted, !proxyImage);
        const QPointF corner = start.bottomRight();
        resizer.dragTo(corner + QPointF(60, 0), corner, modifiers);
        const QSizeF size = resizer.geometry(true).size();
        // With Shift the corner follows the pull to 160 by 50. Without it the size must be 2 : 1
        // and wider than 110, which rules out a picture that kept its proportions by not growing
        // at all.
        if (shift)
            QVERIFY2(std::fabs(size.width() - 160) < 1 && std::fabs(size.height() - 50) < 1, qPrintable(sizeText(size)));
        else
            QVERIFY2(size.width() > 110 && std::fabs(size.width() - 2 * size.height()) < 1, qPrintable(sizeText(size)));
        QVERIFY(std::fabs(resizer.geometry(true).left() - 10) < 0.5 && std::fabs(resizer.geometry(true).top() - 10) < 0.5);
        resizer.finish(nullptr, false);
        QCOMPARE(zt::GraphicsFilePixmapItem::scalingMode, Qt::SmoothTransformation);
        QVERIFY(zt::GraphicsFileProxyImageItem::backgroundScalingPermitted);

        // The row: its new size, with the picture's proportions unless Shift was held.
        const QStringList stored = storedGeometry(id).split(QLatin1Char(','));
        // value() gives an empty text for a missing part and toInt makes 0 of it, so a row that
        // could not be read fails the comparison below and does not stop the run.
        const int width = stored.value(2).toInt();
        const int height = stored.value(3).toInt();
        // The row holds whole numbers, so 2 : 1 can be off by one: a width of 153 goes with a
        // height of 76 or 77, and 153 - 152 and 153 - 154 are both within the limit.
        if (shift)
            QCOMPARE(QSize(width, height), QSize(160, 50));
        else
            QVERIFY2(width > 110 && std::abs(width - 2 * height) <= 1, qPrintable(storedGeometry(id)));
        QCOMPARE(stored.mid(0, 2), (QStringList{QStringLiteral("10"), QStringLiteral("10")}));
        // The directory is set for the whole program and not for the page, so it is emptied again
        // for the tests that follow.
        zt::setCurrentDocumentDir(QString(), 0);
    }

    // A recognition field draws itself at its stored size: a corner changes
    // that size freely, and keeps its proportions only with Shift.
    void recognitionFieldKeepsItsProportionsOnlyWithShift()
    {
        // Both passes run on the same page, each with a row and an item of its own, so the second
        // does not start from the size the first one left.
        for (const bool shift : {false, true}) {
            QGraphicsItem *item = load({{QStringLiteral("type"), QStringLiteral("ocr")}, {QStringLiteral("left"), 10},
                                        {QStringLiteral("top"), 10}, {QStringLiteral("width"), 100},
                                        {QStringLiteral("height"), 50}, {QStringLiteral("layer"), 65}});
            QVERIFY(item);
            const int id = file(item)->id;
            zt::ItemResizer resizer(item, false);
            QCOMPARE(resizer.aspectMode(), 1);
            const QPointF corner = resizer.geometry(true).bottomRight();
            dragHandle(resizer, 4, corner, QPointF(60, 0), shift ? Qt::ShiftModifier : Qt::NoModifier);
            resizer.finish(nullptr, false);
            const QStringList stored = storedGeometry(id).split(QLatin1Char(','));
            const int width = stored.value(2).toInt();
            const int height = stored.value(3).toInt();
            if (shift)
                QVERIFY2(width > 110 && std::abs(width - 2 * height) <= 1, qPrintable(storedGeometry(id)));
            else
                QCOMPARE(QSize(width, height), QSize(160, 50));
            // The item's own width and height must follow the row. If they kept 100 by 50, the
            // field would draw itself at its old size until it was loaded again.
            QCOMPARE(QSize(file(item)->width, file(item)->height), QSize(width, height));
            QCOMPARE(stored.mid(0, 2), (QStringList{QStringLiteral("10"), QStringLiteral("10")}));
        }
    }

    void shiftDuringADragRestartsFromTheCurrentSize()
    {
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        zt::ItemResizer resizer(item, false);
        // One begin covers both moves. The modifiers change between the two dragTo calls, and the
        // second movement is given from (210, 60), where the first one ended.
        resizer.begin(Qt::NoModifier, false, 4);
        resizer.dragTo(QPointF(210, 60), QPointF(110, 60), Qt::NoModifier);
        QCOMPARE(rect(item)->rect().size(), QSizeF(200, 50));
        // Shift from here on keeps 200 : 50.
        resizer.dragTo(QPointF(250, 70), QPointF(210, 60), Qt::ShiftModifier);
        const QSizeF size = rect(item)->rect().size();
        // The first move made 200 by 50, so the ratio to keep is 4. Had the drag gone back to the
        // size at begin, 100 by 50, the ratio would be 2.
        QVERIFY2(near(size.width(), 4 * size.height()) && size.width() > 200, qPrintable(sizeText(size)));
        resizer.finish(nullptr, true);
    }

    void pictureWithKeptRatioStopsAtTheMinimum()
    {
        QPixmap pixmap(100, 50);
        pixmap.fill(Qt::blue);
        QGraphicsPixmapItem item(pixmap);
        m_page->scene->addItem(&item);
        zt::ItemResizer resizer(&item, false);
        // The pull asks for 1 by 1. The height meets its limit of 4 first, and the width follows
        // the ratio to 8; stopping each side at 4 by itself would make the picture square.
        dragHandle(resizer, 4, QPointF(100, 50), QPointF(-99, -49));
        const QSizeF size = resizer.geometry(true).size();
        QVERIFY2(near(size.height(), 4) && near(size.width(), 8), qPrintable(sizeText(size)));
        resizer.finish(nullptr, true);
        m_page->scene->removeItem(&item);
    }

    void turnedItemGrowsAlongItsAxes()
    {
        QVariantMap row = rectRow(100, 100, 100, 50);
        // The angle in the row and Qt's rotation run in opposite directions: 330 in the row is a
        // rotation of -330, which looks the same as 30 clockwise.
        row[QStringLiteral("angle")] = 330;
        QGraphicsItem *item = load(row);
        // The turning centre moves when a turned item grows, so the position alone does not show
        // whether a corner stayed. The fixed corner is mapped to the scene before and after
        // instead.
        const QPointF fixedBefore = item->mapToScene(QPointF(0, 0));
        zt::ItemResizer resizer(item, false);
        // Along the item's own x axis.
        QTransform turn;
        // The same 30 degrees as the item's, so a pull of (40, 0) along its own axis becomes about
        // (34.6, 20) on the page. Only the width may take it: 100 + 40 by 50.
        turn.rotate(30);
        const QPointF from = item->mapToScene(QPointF(100, 50));
        dragHandle(resizer, 4, from, turn.map(QPointF(40, 0)));
        QVERIFY2(near(rect(item)->rect().width(), 140) && near(rect(item)->rect().height(), 50),
                 qPrintable(sizeText(rect(item)->rect().size())));
        const QPointF fixedAfter = item->mapToScene(QPointF(0, 0));
        QVERIFY(QLineF(fixedBefore, fixedAfter).length() < 1e-6);
        QCOMPARE(item->rotation(), -330.0);
        resizer.finish(nullptr, true);
    }

    // A turned picture keeps its right angles while its handle is dragged and
    // after the release: it grows along its own axes, not the page's.
    void turnedPictureKeepsItsShape()
    {
        const QString media = QFileInfo(m_page->doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QVERIFY(QDir().mkpath(media + QStringLiteral("/images")));
        zt::setCurrentDocumentDir(media, 0);
        QImage picture(160, 120, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(media + QStringLiteral("/images/turned.png")));
        QVariantMap row{{QStringLiteral("type"), QStringLiteral("image")}, {QStringLiteral("src"), QStringLiteral("images/turned.png")},
                        {QStringLiteral("left"), 100}, {QStringLiteral("top"), 100}, {QStringLiteral("width"), 160},
                        {QStringLiteral("height"), 120}, {QStringLiteral("layer"), 65}, {QStringLiteral("angle"), 330}};
        QGraphicsItem *item = load(row);
        zt::runPostprocessing();
        QVERIFY(item);
        const int id = file(item)->id;
        // Maps the item's two unit axes to the scene and checks that their dot product is zero.
        // The limit is multiplied by both lengths, so it works at any scale. Stretching the turned
        // picture along the page's axes would fail: doubling x after a turn of 30 degrees gives
        // the axes (1.73, 0.5) and (-1, 0.87), whose product is about -1.3.
        const auto rightAngled = [item] {
            const QPointF o = item->mapToScene(QPointF(0, 0));
            const QLineF x(o, item->mapToScene(QPointF(1, 0)));
            const QLineF y(o, item->mapToScene(QPointF(0, 1)));
            return std::fabs(x.dx() * y.dx() + x.dy() * y.dy()) < 1e-6 * x.length() * y.length();
        };
        QVERIFY(rightAngled());
        const QRectF shown = item->boundingRect();
        const QPointF fixedBefore = item->mapToScene(shown.topLeft());
        // The bottom-right handle 40 units further along the picture's own x
        // axis, with Shift so that the picture may leave its proportions.
        QTransform turn;
        turn.rotate(30);
        const QPointF from = item->mapToScene(shown.bottomRight());
        zt::ItemResizer resizer(item, false);
        dragHandle(resizer, 4, from, turn.map(QPointF(40, 0)), Qt::ShiftModifier);
        QVERIFY2(rightAngled(), "the picture is slanted while it is resized");
        resizer.finish(nullptr, false);
        QVERIFY2(rightAngled(), "the picture is slanted after the resize");
        // The bounding rectangle is asked for again, because the item's own coordinates need not
        // be the same after the resize as they were for shown.
        const QPointF fixedAfter = item->mapToScene(item->boundingRect().topLeft());
        QVERIFY2(QLineF(fixedBefore, fixedAfter).length() < 1,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(fixedBefore.x()).arg(fixedBefore.y())
                                .arg(fixedAfter.x()).arg(fixedAfter.y())));
        QCOMPARE(item->rotation(), -330.0);
        const QStringList stored = storedGeometry(id).split(QLatin1Char(','));
        // Left and top are left out because they do change. The fixed corner stays while the
        // centre moves by half of the 40, from (180, 160) to about (197.3, 170), so the unturned
        // corner that the row holds is near (97.3, 110).
        QCOMPARE(stored.mid(2), (QStringList{QStringLiteral("200"), QStringLiteral("120"), QStringLiteral("330")}));
        zt::setCurrentDocumentDir(QString(), 0);
    }

    void lines()
    {
        QVariantMap row{{QStringLiteral("type"), QStringLiteral("line")}, {QStringLiteral("left"), 0},
                        {QStringLiteral("top"), 0},                       {QStringLiteral("width"), 100},
                        {QStringLiteral("height"), -40},                  {QStringLiteral("layer"), 65}};
        const int id = insertRow(m_page->pageId, row);
        auto *line = new selectionfixture::LineRowItem(m_page->view.get(), zt::ScrivoFile::selectItemsById(id));
        m_page->scene->addItem(line);
        zt::ResizeTarget target(line, false);
        QCOMPARE(target.minimumSize(), QSizeF(1, 1));
        // The target is used here without a resizer, so the test makes the preparing calls itself:
        // the minimum and the starting sizes are brought up to date before applySize changes the
        // line.
        target.updateMinimum();
        target.measureSizes();
        target.applySize(50, 20, false);
        // The line rises from (0, 0) to (100, -40), so the box around it has its top-left corner
        // at (0, -40). That corner stays and the direction is kept: with a height of 20 the start
        // moves to y -20 while the end stays at y -40.
        QCOMPARE(line->line(), QLineF(0, -20, 50, -40));
        // Shrinking stops at 1 x 1; a vertical line keeps its zero width.
        line->setLine(0, 0, 0, 100);
        target.applySize(0.2, 0.1, false);
        // Of the 0.2 by 0.1 asked for, the height is held at 1. The width stays 0, since raising
        // it to the minimum would slant a vertical line.
        QCOMPARE(line->line(), QLineF(0, 0, 0, 1));
        // The stored size of a line is its direction.
        line->setLine(0, 0, 60, -30);
        zt::ItemResizer resizer(line, false);
        // There is no dragTo between begin and finish. finish writes the size the item has at that
        // moment, 60 by -30, over the row's 100 by -40, and the minus sign must survive.
        resizer.begin(Qt::NoModifier, false, 4);
        resizer.finish(nullptr, false);
        QCOMPARE(storedGeometry(id), QStringLiteral("0,0,60,-30,0"));
        // Arcs are held at 1 x 1 too, rectangles at 4 x 4.
        QVariantMap arcRow = rectRow(0, 0, 10, 10);
        arcRow[QStringLiteral("type")] = QStringLiteral("arc");
        const int arcId = insertRow(m_page->pageId, arcRow);
        QGraphicsRectItem arcShape(0, 0, 10, 10);
        selectionfixture::PolyRowItem arc(m_page->view.get(), zt::ScrivoFile::selectItemsById(arcId));
        // The minimum depends on what the item is and not on its size: both items are 10 by 10,
        // the first has a row of type arc and the second is a bare rectangle without a row.
        QCOMPARE(zt::ResizeTarget(&arc, false).minimumSize(), QSizeF(1, 1));
        QCOMPARE(zt::ResizeTarget(&arcShape, false).minimumSize(), QSizeF(4, 4));
    }

    void doNotWriteAndIgnoreMove()
    {
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        const int id = file(item)->id;
        zt::ItemResizer resizer(item, false);
        dragHandle(resizer, 0, QPointF(10, 10), QPointF(-20, -10));
        // Finished without writing: the next two checks find the item at its new place and the row
        // still at its old geometry.
        resizer.finish(nullptr, true);
        QCOMPARE(item->pos(), QPointF(-10, 0));
        QCOMPARE(storedGeometry(id), QStringLiteral("10,10,100,50,0"));

        QVariantMap row = rectRow(10, 10, 100, 50);
        row[QStringLiteral("ignore_move")] = 1;
        QGraphicsItem *kept = load(row);
        const int keptId = file(kept)->id;
        zt::ItemResizer second(kept, false);
        dragHandle(second, 0, QPointF(10, 10), QPointF(-20, -10));
        second.finish(nullptr, false);
        // The same pull would store -10,0,120,60 for an ordinary row. With ignore_move set, the
        // new size is written but left and top keep their 10 and 10.
        QCOMPARE(storedGeometry(keptId), QStringLiteral("10,10,120,60,0"));
    }

    void undoAndRedoOfAResize()
    {
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        const int id = file(item)->id;
        const QString before = wholeRow(id);
        // Counted after the item is loaded, so that the steps taken back later are those of the
        // resize and nothing logged while the row was made.
        const int since = undoEntries();
        zt::ItemResizer resizer(item, false);
        dragHandle(resizer, 0, QPointF(10, 10), QPointF(-20, -10));
        resizer.finish(nullptr, false);
        const QString after = wholeRow(id);
        QCOMPARE(storedGeometry(id), QStringLiteral("-10,0,120,60,0"));
        // One undo step per written statement (position, size).
        QCOMPARE(undoEntries() - since, 2);
        undoAndRedo(m_page->doc.get(), since, undoEntries(), [&] { QCOMPARE(wholeRow(id), before); });
        QCOMPARE(wholeRow(id), after);
    }

    void undoAndRedoOfATurn()
    {
        QGraphicsItem *item = load(rectRow(100, 100, 100, 50));
        const int id = file(item)->id;
        const QString before = wholeRow(id);
        const int since = undoEntries();
        // Selecting comes first because the rotator is fetched from the item's transform frame
        // right after it. Without a selection the frame has to be asked for with
        // ensureTransformFrame, as rotateToIsForGroups does.
        item->setSelected(true);
        QGraphicsItem *zone = file(item)->transformFrame()->rotator()->parts().at(0);
        // The drag starts just outside the top-left corner and follows a circle about (150, 125),
        // the middle of the 100 by 50 item at (100, 100).
        selectionfixture::dragThrough(m_page->scene.get(), zone, QPointF(95, 95),
                                      selectionfixture::arcPoints(QPointF(150, 125), QPointF(95, 95), 45));
        const QString after = wholeRow(id);
        // A clockwise turn of 45 is stored as 360 - 45 = 315. Left and top stay 100 and 100,
        // because the row holds the corner of the unturned item and a turn about its own centre
        // does not move that.
        QCOMPARE(storedGeometry(id), QStringLiteral("100,100,100,50,315"));
        undoAndRedo(m_page->doc.get(), since, undoEntries(), [&] { QCOMPARE(wholeRow(id), before); });
        QCOMPARE(wholeRow(id), after);
    }

    // ---- groups ----------------------------------------------------------

    void groupFromItsRow()
    {
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({rectRow(10, 10, 50, 50), rectRow(100, 10, 50, 50)}, &members);
        QVERIFY(group);
        QCOMPARE(group->childItems().size(), 2);
        QCOMPARE(group->zValue(), 65.0);
        // From the left of the first member, 10, to the right of the second, 100 + 50, makes a
        // width of 140; the gap between them counts as content.
        QCOMPARE(group->groupContentRect(), QRectF(10, 10, 140, 50));
        // "Vlastnosti..." waits for the window's dialog.
        QVERIFY(!group->propertiesAction()->isEnabled());
        QCOMPARE(group->contextMenu()->actions().last()->text(), QStringLiteral("Vlastnosti..."));
    }

    // The members cover x 10 to 60 and 100 to 150. The press at x 80 is inside the group's
    // rectangle but on neither member, so the group must let it through.
    void clickBetweenMembersReachesTheItemBelow()
    {
        QGraphicsItem *below = load(rectRow(70, 20, 20, 20));
        // Puts the item under the group, whose z value is 65. On top of it, the item would get the
        // press in any case and the test would show nothing.
        below->setZValue(10);
        zt::ItemGroup *group = loadGroup({rectRow(10, 10, 50, 50), rectRow(100, 10, 50, 50)});
        // The press is built by hand and sent straight to the scene. sendEvent returns after it
        // has been handled, so the checks can follow at once.
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setScenePos(QPointF(80, 30));
        press.setScreenPos(QPoint(80, 30));
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setButtonDownScenePos(Qt::LeftButton, QPointF(80, 30));
        QApplication::sendEvent(m_page->scene.get(), &press);
        QVERIFY(below->isSelected());
        QVERIFY(!group->isSelected());
        // The item below must also hold the mouse, or the moves after the press would not drag it.
        QCOMPARE(m_page->scene->mouseGrabberItem(), below);
    }

    void groupClicksAndLocks()
    {
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({rectRow(10, 10, 50, 50), rectRow(100, 10, 50, 50)}, &members);
        // Pressed and released at the same point, so this is a click and not a move, and the host
        // is asked to show the group's detail.
        scenefixture::drag(m_page->scene.get(), group, QPointF(20, 20), QPointF(20, 20));
        QCOMPARE(m_host->log, (QStringList{QStringLiteral("showGroupDetail %1").arg(group->id)}));
        m_host->log.clear();
        // The log was emptied just before, so an empty log now means that this second click, the
        // same as the first, asked the host for nothing.
        m_host->actionsSuppressed = true;
        scenefixture::drag(m_page->scene.get(), group, QPointF(20, 20), QPointF(20, 20));
        QVERIFY(m_host->log.isEmpty());

        // A lock belongs to the group: it goes into item_groups and takes away the group's
        // selectable flag, while the members' rows and their own locked values stay as they were.
        // The count covers the whole items table, so no other row may be locked.
        group->lock();
        QVERIFY(!(group->flags() & QGraphicsItem::ItemIsSelectable));
        QCOMPARE(value(QStringLiteral("select locked from item_groups where id = %1").arg(group->id)).toInt(), 1);
        QCOMPARE(value(QStringLiteral("select count(*) from items where locked <> 0")).toInt(), 0);
        QVERIFY(!file(members.at(0))->locked);
        // The members disappear because Qt hides an item's children along with it. Their rows must
        // still say hidden = 0, since the group's row alone records this.
        group->hideSlot();
        QVERIFY(!members.at(0)->isVisible());
        QCOMPARE(value(QStringLiteral("select hidden from item_groups where id = %1").arg(group->id)).toInt(), 1);
        QCOMPARE(value(QStringLiteral("select count(*) from items where hidden <> 0")).toInt(), 0);
    }

    void groupResize_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QStringList>("stored");
        // Two 50 x 50 squares at 10 and 100: the group is 140 wide; its right
        // edge goes 140 further.
        QTest::newRow("shares") << Qt::KeyboardModifiers(Qt::NoModifier)
                                << QStringList{QStringLiteral("10,10,100,50,0"), QStringLiteral("190,10,100,50,0")};
        // With Ctrl each member takes the full 140, so 50 becomes 190 and the lefts stay at 10 and
        // 100. In the row above, everything scales by 280 / 140 = 2: widths of 100, and the second
        // left at 10 + 90 x 2 = 190.
        QTest::newRow("Ctrl keeps places") << Qt::KeyboardModifiers(Qt::ControlModifier)
                                           << QStringList{QStringLiteral("10,10,190,50,0"),
                                                          QStringLiteral("100,10,190,50,0")};
    }

    void groupResize()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QStringList, stored);
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({rectRow(10, 10, 50, 50), rectRow(100, 10, 50, 50)}, &members);
        zt::ItemResizer resizer(group, false);
        resizer.begin(modifiers, false, 5);
        // Starts at the middle of the group's right edge, 10 + 140 = 150, and pulls it to 290.
        resizer.dragTo(QPointF(290, 35), QPointF(150, 35), modifiers);
        resizer.finish(nullptr, false);
        QCOMPARE(storedGeometry(file(members.at(0))->id), stored.at(0));
        QCOMPARE(storedGeometry(file(members.at(1))->id), stored.at(1));
        // The members must still be children of the group after the resize, or the group would no
        // longer move and turn them.
        QCOMPARE(members.at(0)->parentItem(), group);
        QCOMPARE(zt::groupGeometry(group).left(), 10.0);
    }

    void turnedMembersTakeTheirShare()
    {
        // A member turned by 90 degrees grows in its own height when the group
        // grows in width; one turned by 45 degrees gets equal sides.
        QVariantMap upright = rectRow(0, 0, 40, 20);
        upright[QStringLiteral("angle")] = 90;
        QVariantMap diagonal = rectRow(100, 0, 30, 30);
        diagonal[QStringLiteral("angle")] = 45;
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({upright, diagonal}, &members);
        zt::ItemResizer resizer(group, false);
        resizer.begin(Qt::NoModifier, false, 5);
        // Measured and not written out, because turned members take up other room than their rows
        // say: 40 by 20 turned by 90 covers 20 by 40. The pull below is as long as this width and
        // so doubles the group.
        const QRectF before = zt::groupContentRect(group);
        const QPointF edge = group->mapToScene(QPointF(before.right(), before.center().y()));
        resizer.dragTo(edge + QPointF(before.width(), 0), edge, Qt::NoModifier);
        const QRectF turned = rect(members.at(0))->rect();
        // The member's own height lies along the page's x axis, so the doubled width goes into it,
        // while its own width of 40 points up the page and must not change.
        QVERIFY2(turned.height() > 20 * 1.5 && near(turned.width(), 40), qPrintable(sizeText(turned.size())));
        const QRectF square = rect(members.at(1))->rect();
        QVERIFY2(near(square.width(), square.height()), qPrintable(sizeText(square.size())));
        resizer.finish(nullptr, true);
    }

    void numericGroupResize()
    {
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({rectRow(0, 0, 100, 50), rectRow(100, 50, 100, 50)}, &members);
        QCOMPARE(zt::groupContentRect(group), QRectF(0, 0, 200, 100));
        zt::ItemResizer resizer(group, false);
        resizer.begin(Qt::NoModifier, false, 5);
        // Unlike a pull at the right edge, this sets both sizes. The handle number still counts:
        // it tells which point is held, here the one opposite the right edge.
        resizer.resizeTo(300, 200, 5);
        resizer.finish(nullptr, false);
        // The left-middle point (0, 50) stays.
        QCOMPARE(zt::groupGeometry(group), QRectF(0, -50, 300, 200));
        // The widths scale by 300 / 200 = 1.5 and the heights by 200 / 100 = 2, about (0, 50). The
        // left goes from 100 to 150, the top lies on the fixed line and stays at 50, and the size
        // becomes 150 by 100.
        QCOMPARE(storedGeometry(file(members.at(1))->id), QStringLiteral("150,50,150,100,0"));
    }

    void groupContentOfOneMember()
    {
        // A plain Qt group outside any scene, to show that groupContentRect needs neither a group
        // row nor a page.
        QGraphicsItemGroup group;
        // addToGroup makes the square a child of the group, which then deletes it.
        auto *square = new QGraphicsRectItem(0, 0, 10, 10);
        square->setPos(5, 5);
        group.addToGroup(square);
        // The rectangle comes in group coordinates, so the member's position counts. Its outline
        // does not: with the default pen the item's bounding rectangle would be 11 by 11.
        QCOMPARE(zt::groupContentRect(&group), QRectF(5, 5, 10, 10));
    }

    void foreignMemberGoesBackToItsRow()
    {
        QVariantMap foreign = rectRow(100, 10, 50, 50);
        foreign[QStringLiteral("created_by")] = QStringLiteral("other");
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({rectRow(10, 10, 50, 50), foreign}, &members);
        // Accepts the dialogs that come up while the resize is finished. A modal dialog without an
        // answer would hold the test, and setRepeat keeps the answerer working after the first
        // one.
        ModalAnswerer answer([](QWidget *w) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->accept();
        });
        answer.setRepeat(true);
        zt::ItemResizer resizer(group, false);
        resizer.begin(Qt::NoModifier, false, 5);
        resizer.dragTo(QPointF(290, 35), QPointF(150, 35), Qt::NoModifier);
        resizer.finish(nullptr, false);
        // The user's own member is written with its share, 50 doubled to 100, although the other
        // one is refused.
        QCOMPARE(storedGeometry(file(members.at(0))->id), QStringLiteral("10,10,100,50,0"));
        QCOMPARE(storedGeometry(file(members.at(1))->id), QStringLiteral("100,10,50,50,0"));
        // On screen where its row keeps it, still in the group.
        QCOMPARE(members.at(1)->parentItem(), group);
        // Its share of the pull would have put it at 190 with a width of 100, as in groupResize.
        // The screen has to go back too, or it would show a place that no row holds.
        QCOMPARE(members.at(1)->scenePos(), QPointF(100, 10));
        QCOMPARE(rect(members.at(1))->rect(), QRectF(0, 0, 50, 50));
    }

    void groupTurn_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("about the group's centre") << false;
        QTest::newRow("Ctrl: in place") << true;
    }

    void groupTurn()
    {
        QFETCH(bool, inPlace);
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({rectRow(0, 0, 40, 20), rectRow(160, 0, 40, 20)}, &members);
        group->setSelected(true);
        zt::ItemRotator *rotator = group->transformFrame()->rotator();
        QGraphicsItem *zone = rotator->parts().at(0);
        // The middle of the members.
        const QPointF centre(100, 10);
        selectionfixture::dragThrough(m_page->scene.get(), zone, QPointF(-5, -5),
                                      selectionfixture::arcPoints(centre, QPointF(-5, -5), 90),
                                      inPlace ? Qt::ControlModifier : Qt::NoModifier);
        // The group's angle is the same in both modes, 360 - 90 = 270. Ctrl changes the point that
        // the members turn about, not how far they turn.
        QCOMPARE(group->angle(), 270.0);
        const QString first = storedGeometry(file(members.at(0))->id);
        const QString second = storedGeometry(file(members.at(1))->id);
        QVERIFY2(first.endsWith(QLatin1String(",270")) && second.endsWith(QLatin1String(",270")),
                 qPrintable(first + QLatin1Char(' ') + second));
        if (inPlace) {
            // Turned about its own centre, a member keeps its unturned corner, so the angle is the
            // one part of the row that changes.
            QCOMPARE(first, QStringLiteral("0,0,40,20,270"));
            QCOMPARE(second, QStringLiteral("160,0,40,20,270"));
        } else {
            // Centres (20, 10) and (180, 10) turn about (100, 10) to (100, -70)
            // and (100, 90); stored by their unturned corners.
            QCOMPARE(first, QStringLiteral("80,-80,40,20,270"));
            // The centre (100, 90) less half of 40 by 20 gives the corner (80, 80). In the same
            // way (100, -70) gives the (80, -80) of the first member.
            QCOMPARE(second, QStringLiteral("80,80,40,20,270"));
        }
        // Each lies where a reload from its row puts it.
        for (QGraphicsItem *m : members) {
            // Centres are compared because they do not depend on the turn or on how an item lays
            // out its own coordinates. Both are mapped to the scene, so it does not matter that
            // one of them may lie inside the group.
            const QPointF shown = m->mapToScene(m->boundingRect().center());
            auto *copy = zt::createSceneItem(m_page->scene.get(),
                                             zt::ScrivoFile::selectItemsById(file(m)->id));
            QVERIFY(QLineF(shown, copy->mapToScene(copy->boundingRect().center())).length() < 1e-6);
        }
    }

    void rotateToIsForGroups()
    {
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({rectRow(0, 0, 40, 20), rectRow(160, 0, 40, 20)}, &members);
        // Nothing is selected here, so the frame that holds the rotator is asked for directly.
        group->ensureTransformFrame();
        zt::ItemRotator *rotator = group->transformFrame()->rotator();
        // Turning to the angle the group already has must leave the members and their rows alone,
        // even though writing is allowed.
        rotator->rotateTo(0, false);
        QCOMPARE(members.at(0)->rotation(), 0.0);
        QCOMPARE(storedGeometry(file(members.at(0))->id), QStringLiteral("0,0,40,20,0"));
        // A page script's turn writes nothing.
        rotator->rotateTo(90, true);
        // The group's angle counts the other way from Qt's rotation: 90 for the group is -90 on
        // the member.
        QCOMPARE(members.at(0)->rotation(), -90.0);
        QCOMPARE(group->angle(), 90.0);
        QCOMPARE(storedGeometry(file(members.at(0))->id), QStringLiteral("0,0,40,20,0"));
        // Not a group: nothing.
        QGraphicsItem *single = load(rectRow(300, 0, 20, 20));
        single->setSelected(true);
        // Writing is allowed here, so it is the kind of item and not the second argument that
        // makes the call do nothing.
        file(single)->transformFrame()->rotator()->rotateTo(90, false);
        QCOMPARE(single->rotation(), 0.0);
    }

    void groupMoveUndoAndRedo()
    {
        // Moves are stored through the host: its callback writes the positions of the moved items.
        // It has to be set before the drag, as the rows are compared right after it.
        m_host->onItemPosChanged = [this] { zt::storeMovedItemPositions(m_page->scene.get()); };
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({rectRow(10, 10, 50, 50), rectRow(100, 10, 50, 50)}, &members);
        const int a = file(members.at(0))->id;
        const int b = file(members.at(1))->id;
        const QString beforeA = wholeRow(a);
        const QString beforeB = wholeRow(b);
        const int since = undoEntries();
        // The drag moves the group by (30, 40), so the lefts 10 and 100 become 40 and 130 and both
        // tops go from 10 to 50.
        scenefixture::drag(m_page->scene.get(), group, QPointF(20, 20), QPointF(50, 60));
        QCOMPARE(storedGeometry(a), QStringLiteral("40,50,50,50,0"));
        QCOMPARE(storedGeometry(b), QStringLiteral("130,50,50,50,0"));
        const QString afterA = wholeRow(a);
        const QString afterB = wholeRow(b);
        // One drag writes both members, so all its steps are taken back before either row is
        // compared.
        undoAndRedo(m_page->doc.get(), since, undoEntries(), [&] {
            QCOMPARE(wholeRow(a), beforeA);
            QCOMPARE(wholeRow(b), beforeB);
        });
        QCOMPARE(wholeRow(a), afterA);
        QCOMPARE(wholeRow(b), afterB);
    }

    // A turned member keeps its row's place, moved by the group's drag: the
    // place it has unturned about its centre, not its turned corner.
    void groupMoveOfATurnedMember()
    {
        m_host->onItemPosChanged = [this] { zt::storeMovedItemPositions(m_page->scene.get()); };
        QVariantMap turned = rectRow(100, 10, 40, 20);
        turned[QStringLiteral("angle")] = 90;
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({rectRow(10, 10, 50, 50), turned}, &members);
        scenefixture::drag(m_page->scene.get(), group, QPointF(20, 20), QPointF(50, 60));
        QCOMPARE(storedGeometry(file(members.at(0))->id), QStringLiteral("40,50,50,50,0"));
        // The stored corner moves by the drag's (30, 40), from (100, 10) to (130, 50). On screen
        // that corner of the turned member lies at (110, 40), and storing it would have given
        // 140,80.
        QCOMPARE(storedGeometry(file(members.at(1))->id), QStringLiteral("130,50,40,20,90"));
    }

    void groupProperties_data()
    {
        QTest::addColumn<int>("dLeft");
        QTest::addColumn<int>("dTop");
        QTest::addColumn<int>("dHeight");
        QTest::addColumn<int>("refPoint");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("region");
        QTest::newRow("unchanged") << 0 << 0 << 0 << 0 << QStringLiteral("10,10,50,50,0")
                                   << QStringLiteral("100,10;140,10;140,60");
        QTest::newRow("10 to the right") << 10 << 0 << 0 << 0 << QStringLiteral("20,10,50,50,0")
                                         << QStringLiteral("110,10;150,10;150,60");
        // The top edge stays where it was when only the height changes.
        QTest::newRow("taller") << 0 << 0 << 50 << 0 << QStringLiteral("10,10,50,100,0")
                                << QStringLiteral("100,10;140,10;140,110");
        // X and Y are the top-left corner the dialog already moved for its
        // reference point: the bottom-right point moves nothing by itself,
        // and a taller group whose dialog raised Y keeps its bottom edge.
        QTest::newRow("bottom-right point, unchanged") << 0 << 0 << 0 << 8 << QStringLiteral("10,10,50,50,0")
                                                       << QStringLiteral("100,10;140,10;140,60");
        // The top goes from 10 to -40 and the height from 50 to 100, so the bottom stays at 60. If
        // refPoint were applied a second time here, the group would move once more.
        QTest::newRow("taller about the bottom") << 0 << -50 << 50 << 8 << QStringLiteral("10,-40,50,100,0")
                                                 << QString();
    }

    void groupProperties()
    {
        QFETCH(int, dLeft);
        QFETCH(int, dTop);
        QFETCH(int, dHeight);
        QFETCH(int, refPoint);
        QFETCH(QString, first);
        QFETCH(QString, region);
        QList<QGraphicsItem *> members;
        zt::ItemGroup *group = loadGroup({rectRow(10, 10, 50, 50)}, &members);
        // A point-list member stores its corners, not its position (its own
        // resize comes with its item class).
        int polyId = -1;
        // The point-list member joins the group only when the height stays as it is, because
        // applying a new height would resize the members.
        if (dHeight == 0) {
            QVariantMap polyRow{{QStringLiteral("type"), QStringLiteral("poly")},
                                {QStringLiteral("region"), QStringLiteral("100,10;140,10;140,60")},
                                {QStringLiteral("left"), 0},
                                {QStringLiteral("top"), 0},
                                {QStringLiteral("layer"), 65},
                                {QStringLiteral("group_id"), group->id}};
            polyId = insertRow(m_page->pageId, polyRow);
            // Built straight from its row with the fixture's class, so it has to be put into the
            // scene and into the group by hand.
            auto *poly = new selectionfixture::PolyRowItem(m_page->view.get(), zt::ScrivoFile::selectItemsById(polyId));
            m_page->scene->addItem(poly);
            group->addToGroup(poly);
        }
        // Counted after the second row has been inserted, so that its entries are not taken for
        // changes made by applyProperties.
        const int undoBefore = value(QStringLiteral("select count(*) from undolog")).toInt();
        // Starts from the group's present values and adds the differences, so a field that the
        // data row leaves at 0 is handed back exactly as it was read.
        zt::GroupProperties values = group->currentProperties();
        values.left += dLeft;
        values.top += dTop;
        values.height += dHeight;
        values.refPoint = refPoint;
        // Read before the values are applied, as the check below compares the new top with this
        // one.
        const double topBefore = zt::groupGeometry(group).top();
        group->applyProperties(values);
        QCOMPARE(storedGeometry(file(members.at(0))->id), first);
        // polyId stays -1 when no point-list member was made. Where there is one, its corners in
        // region have moved while left and top are still 0, since moving both would shift it twice
        // after a reload.
        if (polyId > 0) {
            QCOMPARE(value(QStringLiteral("select region from items where id = %1").arg(polyId)).toString(), region);
            QCOMPARE(value(QStringLiteral("select left || ',' || top from items where id = %1").arg(polyId)).toString(),
                     QStringLiteral("0,0"));
        }
        // The top moves by dTop and nothing else. A height applied about the group's middle would
        // show here: 50 more would raise the top by 25.
        QCOMPARE(zt::groupGeometry(group).top(), topBefore + dTop);
        // Values that change nothing must not write, so that accepting the dialog untouched leaves
        // no empty step in the undo log.
        if (dLeft == 0 && dTop == 0 && dHeight == 0)
            QCOMPARE(value(QStringLiteral("select count(*) from undolog")).toInt(), undoBefore);
    }

    void groupPropertiesEntry()
    {
        zt::ItemGroup *group = loadGroup({rectRow(10, 10, 50, 50)});
        // Takes the place of the window's dialog: it changes the values it is given and returns
        // true, as for an accepted dialog. editProp passes the group's values in and applies what
        // comes back, so the left goes from 10 to 15.
        m_host->groupPropertyDialog = [](zt::GroupProperties &values) {
            values.left += 5;
            return true;
        };
        group->editProp();
        QCOMPARE(m_host->count(QStringLiteral("editGroupProperties")), 1);
        QCOMPARE(zt::groupGeometry(group).left(), 15.0);
    }
};

// Supplies main with the application object that the scene and its widgets need. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestResizeEngine)
#include "tst_resizeengine.moc"
