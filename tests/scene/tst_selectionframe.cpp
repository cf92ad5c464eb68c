// The selection frame of page items: when it comes and goes, its handles at
// every zoom, their cursors, the geometry-mode handles, drags of resize handles
// and rotation zones with what they show and store, the overstrike marks, and
// items the document refuses to change.

#include "selectionfixture.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include "scene/scenestate.h"
#include "scene/selection/itemresizer.h"
#include "scene/selection/itemrotator.h"
#include "scene/selection/itemtransformframe.h"
#include "scene/selection/overstrikemarks.h"
#include "scene/selection/resizehandleset.h"
#include "scene/shapes/ellipseitem.h"
#include "scene/shapes/rectitem.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/itemgroup.h"
#include "document/regions/imagemapregion.h"

#include <QGraphicsRectItem>
#include <QGraphicsWebView>
#include <QGraphicsSceneHoverEvent>

using scenefixture::insertRow;
using selectionfixture::rectRow;
using selectionfixture::storedGeometry;
using zt::test::ModalAnswerer;
using zt::test::RecordingSceneHost;

namespace {

// Says that the item belongs to another user and that changes will not be saved.
// refusedResizePutsTheItemBack looks for exactly this text among the messages shown, so the two
// wordings have to change together.
const QString foreignMessage = QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.");

// The window with "Zvýrazňovat aktivní oblasti" switched on or off.
class SelectionframeHoverHost : public RecordingSceneHost {
public:
    bool highlight = true;
    bool isShowOverstrikeOn() override { return highlight; }
};

// Hands the event straight to the item through the scene, with no real mouse and no search for the
// item under it. The test therefore decides which item gets enter, move and leave, and in what
// order. The point is given in the item's coordinates and the scene position is derived from it,
// so the two agree for moved and turned items too.
void selectionframeHover(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &at)
{
    QGraphicsSceneHoverEvent event(type);
    event.setPos(at);
    event.setScenePos(item->mapToScene(at));
    scene->sendEvent(item, &event);
}

// Number 0 is the top-left corner and the count runs against the clock: 1 the middle of the left
// edge, 4 the bottom-right corner, 5 the middle of the right edge. An ellipse in geometry mode has
// -1 for its centre. The result is null for a number the frame lacks, so ask only for one it is
// known to have.
zt::Rack *handle(zt::ItemTransformFrame *frame, int number)
{
    for (zt::Rack *r : frame->resizeHandles()->handles()) {
        if (r->number() == number)
            return r;
    }
    return nullptr;
}

// Sorted, so that a comparison does not depend on the order in which the frame creates its
// handles.
QList<int> handleNumbers(zt::ItemTransformFrame *frame)
{
    QList<int> numbers;
    for (zt::Rack *r : frame->resizeHandles()->handles())
        numbers << r->number();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// An absolute tolerance, which also works for coordinates at or near zero, where a relative one
// fails. The differences come from mapping through transforms and from sizes such as 7 / zoom.
bool fuzzyRect(const QRectF &a, const QRectF &b)
{
    return std::fabs(a.x() - b.x()) < 1e-6 && std::fabs(a.y() - b.y()) < 1e-6
           && std::fabs(a.width() - b.width()) < 1e-6 && std::fabs(a.height() - b.height()) < 1e-6;
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestSelectionFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<scenefixture::Page> m_page;
    // init() makes the host after the page and cleanup() takes them down in the reverse order.
    // Tests that need their own host reset this one first.
    std::unique_ptr<RecordingSceneHost> m_host;

    // Goes through the document: the row is written first and the item is built from what was
    // stored. Thus the item has a row that a drag can change and storedGeometry() can read back.
    QGraphicsItem *load(const QVariantMap &columns)
    {
        const int id = insertRow(m_page->pageId, columns);
        return zt::createSceneItem(m_page->scene.get(), zt::ScrivoFile::selectItemsById(id));
    }
    // A cross-cast from the graphics item to the document side of the same object; graphicsItem()
    // leads the other way. It gives null for an item that has no such side.
    zt::GraphicsFileItem *file(QGraphicsItem *item) { return dynamic_cast<zt::GraphicsFileItem *>(item); }
    // Null while the item has no frame. Deselecting takes the frame away, so fetch it again after
    // a change of selection rather than keep the pointer.
    zt::ItemTransformFrame *frameOf(QGraphicsItem *item) { return file(item)->transformFrame(); }

private slots:
    void initTestCase()
    {
        zt::applyPageInputSettings();
    }

    void init()
    {
        m_page.reset(new scenefixture::Page(QStringLiteral("frame")));
        m_host.reset(new RecordingSceneHost);
    }

    void cleanup()
    {
        m_host.reset();
        m_page.reset();
    }

    void frameFollowsTheSelection()
    {
        QGraphicsItem *own = load(rectRow(10, 10, 100, 50));
        own->setSelected(true);
        zt::ItemTransformFrame *frame = frameOf(own);
        QVERIFY(frame);
        QVERIFY(frame->hasResizeHandles());
        QCOMPARE(handleNumbers(frame), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(frame->rotator()->parts().size(), 8);
        own->setSelected(false);
        // From here on the pointer taken above must not be used any more.
        QVERIFY(!frameOf(own));

        // Another user's item, a locked item and a fillable item under the
        // fill tool get no frame; an item that refuses filling does.
        QVariantMap foreignRow = rectRow(200, 10, 50, 50);
        // The owner is part of the row, so it has to be set before the item is loaded, while the
        // lock further down is set on the finished item.
        foreignRow[QStringLiteral("created_by")] = QStringLiteral("other");
        QGraphicsItem *foreign = load(foreignRow);
        foreign->setSelected(true);
        QVERIFY(!frameOf(foreign));
        QGraphicsItem *locked = load(rectRow(300, 10, 50, 50));
        file(locked)->locked = true;
        locked->setSelected(true);
        QVERIFY(!frameOf(locked));
        // The fill tool stays on for the last two items, which differ just in their "prop" column:
        // the plain rectangle can be filled and gets no frame, the one with "NoFill" gets one.
        m_host->tool = 7;
        QGraphicsItem *fillable = load(rectRow(400, 10, 50, 50));
        fillable->setSelected(true);
        QVERIFY(!frameOf(fillable));
        QVariantMap noFill = rectRow(500, 10, 50, 50);
        noFill[QStringLiteral("prop")] = QStringLiteral("NoFill");
        QGraphicsItem *refusing = load(noFill);
        refusing->setSelected(true);
        QVERIFY(frameOf(refusing));
    }

    void handlesKeepTheirScreenSize_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("400 %") << 4.0;
        QTest::newRow("50 %") << 0.5;
    }

    // Handles are sized in screen pixels, so their size in the scene is 7 / zoom: 7 at 100 %, 1.75
    // at 400 %, 14 at 50 %. The zoom is set before the item is selected, so the frame is made for
    // it.
    void handlesKeepTheirScreenSize()
    {
        QFETCH(double, zoom);
        m_page->view->setTransform(QTransform::fromScale(zoom, zoom));
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        item->setSelected(true);
        zt::ItemTransformFrame *frame = frameOf(item);
        const double s = 7 / zoom;
        // The item covers 10,10 to 110,60 and the handles lie outside it, touching it: handle 0
        // ends at the top-left corner, handle 4 begins at the bottom-right one. Handle 1 is
        // centred on the left edge, at 100 % from y 10 + (50 - 7) / 2 = 31.5.
        QVERIFY2(fuzzyRect(handle(frame, 0)->sceneBoundingRect(), QRectF(10 - s, 10 - s, s, s)),
                 qPrintable(rectText(handle(frame, 0)->sceneBoundingRect())));
        QVERIFY(fuzzyRect(handle(frame, 4)->sceneBoundingRect(), QRectF(110, 60, s, s)));
        QVERIFY(fuzzyRect(handle(frame, 1)->sceneBoundingRect(), QRectF(10 - s, 10 + (50 - s) / 2, s, s)));
        // On the screen: 7 pixels wide.
        const QRect onScreen = m_page->view->mapFromScene(handle(frame, 4)->sceneBoundingRect()).boundingRect();
        // The integer bounding rectangle of a polygon counts both its first and its last pixel, so
        // a width of 7 reads as 8. One pixel more or less is left to rounding.
        QVERIFY2(std::abs(onScreen.width() - 8) <= 1, qPrintable(QString::number(onScreen.width())));
    }

    void levelOfDetailOfTheViews()
    {
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        item->setSelected(true);
        zt::ItemTransformFrame *frame = frameOf(item);
        // After a zoom the scene's refresh places the handles for it.
        m_page->view->setTransform(QTransform::fromScale(4, 4));
        m_page->scene->refreshItemFrames();
        // 7 / 4 = 1.75 scene units.
        QVERIFY(fuzzyRect(handle(frame, 4)->sceneBoundingRect(), QRectF(110, 60, 1.75, 1.75)));
        m_page->view->setTransform(QTransform());
        // A second view at 300 % beside the first at 100 %: handles for 200 %.
        QGraphicsView second(m_page->scene.get());
        second.setTransform(QTransform::fromScale(3, 3));
        // The handles exist once in the scene and are shared by both views, so one size has to
        // serve for 100 % and 300 %. The mean is 200 %, which gives 7 / 2 = 3.5.
        frame->update(false);
        QVERIFY(fuzzyRect(handle(frame, 4)->sceneBoundingRect(), QRectF(110, 60, 3.5, 3.5)));
        // A view whose transform gives no level of detail leaves the handles.
        second.setTransform(QTransform::fromScale(0, 0));
        m_page->view->setTransform(QTransform::fromScale(0, 0));
        // The move asks the frame to place its handles again, but with a scale of 0 in both views
        // there is no size to divide by. They keep size and place, although the item has gone to
        // 300,300.
        item->setPos(300, 300);
        QVERIFY(fuzzyRect(handle(frame, 4)->sceneBoundingRect(), QRectF(110, 60, 3.5, 3.5)));
    }

    // While an operation is active, a change of the item's position does not move the handles,
    // since the drag itself is what changes the item. The flag is set through the frame and read
    // back from the item.
    void noUpdateWhileAHandleIsDragged()
    {
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        item->setSelected(true);
        zt::ItemTransformFrame *frame = frameOf(item);
        frame->setOperationActive(true);
        QVERIFY(file(item)->handleOperation());
        item->setPos(50, 50);
        // Still 10 - 7 = 3, the place for the item's old position.
        QCOMPARE(handle(frame, 0)->pos(), QPointF(3, 3));
        // true forces the update in spite of the running operation: 50 - 7 = 43.
        frame->update(true);
        QCOMPARE(handle(frame, 0)->pos(), QPointF(43, 43));
        frame->setOperationActive(false);
        QVERIFY(!file(item)->handleOperation());
    }

    void handlesInsideWhenThereIsRoom()
    {
        QGraphicsRectItem wide(0, 0, 100, 50);
        // A pen would add half its width to the bounding rectangle on each side and shift the
        // expected positions.
        wide.setPen(Qt::NoPen);
        wide.setPos(10, 10);
        m_page->scene->addItem(&wide);
        // The sixth argument asks for handles inside the item. It is a wish, not an order: the
        // flat item below passes true as well and gets its handles outside.
        zt::ItemTransformFrame inside(&wide, true, false, false, Qt::black, true, QColor(), nullptr);
        QVERIFY(inside.resizeHandles()->handlesInside());
        QCOMPARE(handle(&inside, 0)->pos(), QPointF(10, 10));
        // The inner corner position is the item's far corner less one handle: 10 + 100 - 7 = 103
        // and 10 + 50 - 7 = 53.
        QCOMPARE(handle(&inside, 4)->pos(), QPointF(103, 53));
        // At a height of 5 not even one handle of 7 fits inside, so handle 0 goes to -7,-7.
        QGraphicsRectItem flat(0, 0, 100, 5);
        flat.setPen(Qt::NoPen);
        m_page->scene->addItem(&flat);
        zt::ItemTransformFrame outside(&flat, true, false, false, Qt::black, true, QColor(), nullptr);
        QVERIFY(!outside.resizeHandles()->handlesInside());
        QCOMPARE(handle(&outside, 0)->pos(), QPointF(-7, -7));
        // The items live on the stack while the scene takes ownership of what is added to it, so
        // they are taken out before they go.
        m_page->scene->removeItem(&wide);
        m_page->scene->removeItem(&flat);
    }

    // Every web view (a text, a web page, an SVG drawing, a 3D model) has six
    // handles, without the middles of the top and bottom edges; a rectangle
    // has eight.
    void webViewsHaveSixHandles()
    {
        QGraphicsWebView web;
        // The same size as the rectangle below, so the kind of item alone accounts for the missing
        // numbers 3 and 7.
        web.resize(100, 50);
        m_page->scene->addItem(&web);
        zt::ItemTransformFrame webFrame(&web, true, false, false, Qt::black, false, QColor(), nullptr);
        QCOMPARE(handleNumbers(&webFrame), (QList<int>{0, 1, 2, 4, 5, 6}));
        QGraphicsRectItem rect(0, 0, 100, 50);
        m_page->scene->addItem(&rect);
        zt::ItemTransformFrame rectFrame(&rect, true, false, false, Qt::black, false, QColor(), nullptr);
        QCOMPARE(handleNumbers(&rectFrame), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        m_page->scene->removeItem(&web);
        m_page->scene->removeItem(&rect);
    }

    // Direction and angle are added and taken modulo 180, since a resize arrow looks the same from
    // both ends. The nearest of 0, 45, 90 and 135 then picks the cursor. The bottom edge at 30
    // gives 90 + 30 = 120, which is nearer to 135 than to 90.
    void cursorOfADirection_data()
    {
        QTest::addColumn<double>("direction");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("cursor");
        QTest::newRow("left edge") << 0.0 << 0.0 << int(Qt::SizeHorCursor);
        QTest::newRow("top-left") << 45.0 << 0.0 << int(Qt::SizeFDiagCursor);
        QTest::newRow("top edge") << 90.0 << 0.0 << int(Qt::SizeVerCursor);
        QTest::newRow("bottom-left") << 135.0 << 0.0 << int(Qt::SizeBDiagCursor);
        QTest::newRow("left edge at 30") << 0.0 << 30.0 << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom edge at 30") << 90.0 << 30.0 << int(Qt::SizeBDiagCursor);
        // The four sums halfway between two cursors go to the straight ones: 22.5 and 157.5 to the
        // horizontal, 67.5 and 112.5 to the vertical.
        QTest::newRow("22.5") << 0.0 << 22.5 << int(Qt::SizeHorCursor);
        QTest::newRow("67.5") << 0.0 << 67.5 << int(Qt::SizeVerCursor);
        QTest::newRow("112.5") << 0.0 << 112.5 << int(Qt::SizeVerCursor);
        QTest::newRow("157.5") << 0.0 << 157.5 << int(Qt::SizeHorCursor);
        // -150 is brought into range first: -150 + 180 = 30, which is nearest to 45.
        QTest::newRow("negative angle") << 0.0 << -150.0 << int(Qt::SizeFDiagCursor);
    }

    void cursorOfADirection()
    {
        QFETCH(double, direction);
        QFETCH(double, angle);
        QFETCH(int, cursor);
        QCOMPARE(int(zt::Rack::cursorFor(direction, angle)), cursor);
    }

    void handlesTurnWithTheItem()
    {
        QVariantMap row = rectRow(100, 100, 100, 50);
        // The stored angle counts against the clock, the rotation of a graphics item with it, so
        // 330 turns the item like 360 - 330 = 30.
        row[QStringLiteral("angle")] = 330; // 30 degrees clockwise
        QGraphicsItem *item = load(row);
        item->setSelected(true);
        zt::ItemTransformFrame *frame = frameOf(item);
        // The left edge has direction 0 and the bottom edge 90. With the turn of 30 they give 30
        // and 120, the two diagonal cursors.
        QCOMPARE(handle(frame, 1)->cursor().shape(), Qt::SizeFDiagCursor);
        QCOMPARE(handle(frame, 3)->cursor().shape(), Qt::SizeBDiagCursor);
        // Handle 4 sits at the turned bottom-right corner.
        const QPointF corner = item->mapToScene(QPointF(100, 50));
        // Handle 4 lies outside the bottom-right corner, so its own top-left point (0, 0) is the
        // one touching the item.
        const QPointF handleCorner = handle(frame, 4)->mapToScene(QPointF(0, 0));
        QVERIFY2(QLineF(corner, handleCorner).length() < 1e-6,
                 qPrintable(QStringLiteral("%1,%2").arg(handleCorner.x()).arg(handleCorner.y())));
    }

    // In geometry mode the handles are centred on the points they move instead of lying outside
    // the item. The mode is set on the host before the item is selected, because the frame is
    // built at the selection.
    void geometryModeHandles()
    {
        m_host->geomMode = true;
        QGraphicsItem *rect = load(rectRow(10, 10, 100, 50));
        rect->setSelected(true);
        zt::ItemTransformFrame *frame = frameOf(rect);
        QCOMPARE(frame->resizeHandles()->handles().size(), 8);
        QCOMPARE(handle(frame, 0)->sceneBoundingRect().center(), QPointF(10, 10));
        QCOMPARE(handle(frame, 5)->sceneBoundingRect().center(), QPointF(110, 35));
        QVariantMap ellipseRow = rectRow(200, 10, 100, 50);
        ellipseRow[QStringLiteral("type")] = QStringLiteral("ellipse");
        QGraphicsItem *ellipse = load(ellipseRow);
        ellipse->setSelected(true);
        zt::ItemTransformFrame *ellipseFrame = frameOf(ellipse);
        // An ellipse keeps the four edge middles and loses the corners, which do not lie on its
        // curve. Handle -1 marks the centre: 200 + 100 / 2 = 250 and 10 + 50 / 2 = 35.
        QCOMPARE(handleNumbers(ellipseFrame), (QList<int>{-1, 1, 3, 5, 7}));
        QCOMPARE(handle(ellipseFrame, -1)->sceneBoundingRect().center(), QPointF(250, 35));
        // Switching the mode back gives the outside handles again.
        m_host->geomMode = false;
        // The frame asks for the mode when it is updated. With the mode off, handle 0 is back
        // outside at 10 - 7 = 3.
        frame->update(false);
        QCOMPARE(handle(frame, 0)->pos(), QPointF(3, 3));
        // The ellipse's centre mark takes no mouse input.
        QCOMPARE(handle(ellipseFrame, -1)->acceptedMouseButtons(), Qt::NoButton);
    }

    // The press at 113,63 lies inside handle 4, which covers 110 to 117 by 60 to 67. From there
    // the mouse goes 20 right and 10 down, so 100 by 50 becomes 120 by 60. That keeps the item's
    // proportions, so the result is the same whether or not a corner drag enforces them.
    void cornerDragResizesAndStores()
    {
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        const int id = file(item)->id;
        item->setSelected(true);
        zt::Rack *corner = handle(frameOf(item), 4);
        selectionfixture::dragThrough(m_page->scene.get(), corner, QPointF(113, 63),
                                      {QPointF(123, 68), QPointF(133, 73)});
        QCOMPARE(m_host->statusText, QStringLiteral("120, 60"));
        auto *rect = dynamic_cast<QGraphicsRectItem *>(item);
        QCOMPARE(rect->rect(), QRectF(0, 0, 120, 60));
        QCOMPARE(item->pos(), QPointF(10, 10));
        // The text holds left, top, width, height and angle as stored in the document.
        QCOMPARE(storedGeometry(id), QStringLiteral("10,10,120,60,0"));
        // The handles follow the new size.
        QCOMPARE(handle(frameOf(item), 4)->pos(), QPointF(130, 70));
    }

    // The shown and stored angle counts against the clock from 0 up to 360, and the rotation is
    // its negative. 30 clockwise is 360 - 30 = 330. With Shift 330 goes to 315, the nearest
    // multiple of 45. 370 clockwise leaves 10, stored as 350. 90 against the clock is stored as
    // 90.
    void rotationZoneTurnsAndStores_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("30 clockwise") << 30.0 << false << -330.0 << QStringLiteral("330º") << 330;
        QTest::newRow("Shift snaps") << 30.0 << true << -315.0 << QStringLiteral("315º") << 315;
        QTest::newRow("a turn and a bit") << 370.0 << false << -350.0 << QStringLiteral("350º") << 350;
        QTest::newRow("counter-clockwise") << -90.0 << false << -90.0 << QStringLiteral("90º") << 90;
    }

    void rotationZoneTurnsAndStores()
    {
        QFETCH(double, degrees);
        QFETCH(bool, shift);
        QFETCH(double, rotation);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        QGraphicsItem *item = load(rectRow(100, 100, 100, 50));
        const int id = file(item)->id;
        item->setSelected(true);
        zt::ItemRotator *rotator = frameOf(item)->rotator();
        QGraphicsItem *zone = rotator->parts().at(0);
        // The item covers 100,100 to 200,150, so this is its middle. The drag starts just outside
        // the top-left corner, in the first rotation zone, and follows an arc about the middle.
        const QPointF centre(150, 125);
        const QPointF start(95, 95);
        selectionfixture::dragThrough(m_page->scene.get(), zone, start, selectionfixture::arcPoints(centre, start, degrees),
                                      shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(m_host->statusText, shown);
        QCOMPARE(item->rotation(), rotation);
        // Turned about its centre: the position stays, as the stored angle is
        // read back about the centre.
        QCOMPARE(item->mapToScene(item->boundingRect().center()), centre);
        QCOMPARE(storedGeometry(id), QStringLiteral("100,100,100,50,%1").arg(stored));
        // The same item loaded again from its row lies where it lay.
        zt::GraphicsFileItem *reloaded = file(zt::createSceneItem(m_page->scene.get(), zt::ScrivoFile::selectItemsById(id)));
        // The local origin of a turned item is no longer at 100,100 in the scene, so comparing
        // where it lands checks the position, the angle and the centre of the turn at once.
        QCOMPARE(reloaded->graphicsItem()->sceneTransform().map(QPointF(0, 0)), item->sceneTransform().map(QPointF(0, 0)));
    }

    // Every resize handle turns with the item: after a drag in a rotation
    // zone each stands where it stood on the unturned item, seen from the item.
    void handlesFollowAZoneTurn_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("zoom");
        QTest::newRow("rectangle, a quarter") << QStringLiteral("rect") << 90.0 << 1.0;
        QTest::newRow("picture, 30 degrees") << QStringLiteral("image") << 30.0 << 1.0;
        QTest::newRow("picture, counter-clockwise, zoomed out") << QStringLiteral("image") << -45.0 << 0.6;
        QTest::newRow("picture, zoomed in") << QStringLiteral("image") << 60.0 << 1.5;
    }
    void handlesFollowAZoneTurn()
    {
        QFETCH(QString, type);
        QFETCH(double, degrees);
        QFETCH(double, zoom);
        m_page->view->setTransform(QTransform::fromScale(zoom, zoom));
        QVariantMap row = rectRow(100, 100, 100, 50);
        row[QStringLiteral("type")] = type;
        QGraphicsItem *item = load(row);
        QVERIFY(item);
        item->setSelected(true);
        // Gives the anchor point of each handle in the item's own coordinates. The item's turn
        // drops out of these, so a handle that follows correctly has the same point before and
        // after. The frame is looked up at each call, so no pointer is carried across the drag.
        const auto offsets = [&] {
            QMap<int, QPointF> seen;
            for (zt::Rack *r : frameOf(item)->resizeHandles()->handles())
                seen.insert(r->number(), item->mapFromScene(r->mapToScene(r->offset())));
            return seen;
        };
        const QMap<int, QPointF> before = offsets();
        QCOMPARE(before.size(), 8);
        QGraphicsItem *zone = frameOf(item)->rotator()->parts().at(0);
        const QPointF start(95, 95);
        selectionfixture::dragThrough(m_page->scene.get(), zone, start,
                                      selectionfixture::arcPoints(QPointF(150, 125), start, degrees));
        // Without this a drag that missed the zone would pass, since nothing would have moved.
        QVERIFY(item->rotation() != 0);
        const QMap<int, QPointF> after = offsets();
        QCOMPARE(after.size(), 8);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(QLineF(it.value(), after.value(it.key())).length() < 0.01,
                     qPrintable(QStringLiteral("handle %1: %2,%3 -> %4,%5")
                                    .arg(it.key())
                                    .arg(it.value().x())
                                    .arg(it.value().y())
                                    .arg(after.value(it.key()).x())
                                    .arg(after.value(it.key()).y())));
    }

    // A line keeps no rotation: after the drag the turn is worked into its two ends and the
    // rotation goes back to 0. The angle of 20 in the row does not tilt it either, as it turns
    // from lying flat to standing upright, and 0 is stored.
    void rotatedLineStoresItsEnds()
    {
        QVariantMap row{{QStringLiteral("type"), QStringLiteral("line")},
                        {QStringLiteral("left"), 100},
                        {QStringLiteral("top"), 100},
                        {QStringLiteral("width"), 100},
                        {QStringLiteral("height"), 0},
                        {QStringLiteral("angle"), 20},
                        {QStringLiteral("layer"), 65}};
        const int id = insertRow(m_page->pageId, row);
        auto *line = new selectionfixture::LineRowItem(m_page->view.get(), zt::ScrivoFile::selectItemsById(id));
        // load() is not used here, so the item has to be put into the scene by hand.
        m_page->scene->addItem(line);
        line->setSelected(true);
        zt::ItemRotator *rotator = line->transformFrame()->rotator();
        QGraphicsItem *zone = rotator->parts().at(0);
        // A quarter turn clockwise about the line's middle (150, 100).
        selectionfixture::dragThrough(m_page->scene.get(), zone, QPointF(95, 100),
                                      selectionfixture::arcPoints(QPointF(150, 100), QPointF(95, 100), 90));
        QCOMPARE(line->rotation(), 0.0);
        // The line starts at its local origin, so the item's position is the first end and the
        // stored width and height are the way from there to the second end.
        QCOMPARE(line->line().p1(), QPointF(0, 0));
        QCOMPARE(m_host->statusText, QStringLiteral("-90º"));
        // The ends (150, 50) and (150, 150): the first end now at the top.
        QCOMPARE(storedGeometry(id), QStringLiteral("150,50,0,100,0"));
    }

    // In geometry mode a line has two rotation zones, one at each end, and the opposite end stays
    // where it is. Outside this mode the line turns about its middle.
    void geometryModeLineTurnsAboutTheOtherEnd()
    {
        m_host->geomMode = true;
        QVariantMap row{{QStringLiteral("type"), QStringLiteral("line")},
                        {QStringLiteral("left"), 100},
                        {QStringLiteral("top"), 100},
                        {QStringLiteral("width"), 100},
                        {QStringLiteral("height"), 0},
                        {QStringLiteral("layer"), 65}};
        const int id = insertRow(m_page->pageId, row);
        auto *line = new selectionfixture::LineRowItem(m_page->view.get(), zt::ScrivoFile::selectItemsById(id));
        m_page->scene->addItem(line);
        line->setSelected(true);
        const QList<QGraphicsItem *> zones = line->transformFrame()->rotator()->parts();
        QCOMPARE(zones.size(), 2);
        // The zone at the first end turns the line about the second end.
        selectionfixture::dragThrough(m_page->scene.get(), zones.at(0), QPointF(100, 100),
                                      selectionfixture::arcPoints(QPointF(200, 100), QPointF(100, 100), 90));
        // The first end goes a quarter turn clockwise about 200,100, from 100,100 to 200,0. The
        // second end lies 0 to the right of it and 100 below.
        QCOMPARE(storedGeometry(id), QStringLiteral("200,0,0,100,0"));
    }

    void refusedResizePutsTheItemBack()
    {
        QVariantMap row = rectRow(10, 10, 100, 50);
        row[QStringLiteral("created_by")] = QStringLiteral("other");
        QGraphicsItem *item = load(row);
        const int id = file(item)->id;
        // A frame made by hand: the window shows none for another user's item,
        // but the store is the one that refuses.
        zt::ItemTransformFrame frame(item, true, false, true, Qt::black, false, QColor(0, 0, 0, 0), nullptr);
        QStringList texts;
        // The refusal is shown in a modal dialog that waits for an answer, so the answerer has to
        // be in place before the drag. It repeats, because the refused turn further down may ask
        // again.
        ModalAnswerer answer(scenefixture::readAndAccept(&texts));
        answer.setRepeat(true);
        // The mouse goes 30 right and 20 down, which would make the item 130 by 70 if the store
        // took it.
        selectionfixture::dragThrough(m_page->scene.get(), handle(&frame, 4), QPointF(113, 63), {QPointF(143, 83)});
        QVERIFY2(texts.contains(foreignMessage), qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(storedGeometry(id), QStringLiteral("10,10,100,50,0"));
        QCOMPARE(dynamic_cast<QGraphicsRectItem *>(item)->rect(), QRectF(0, 0, 100, 50));
        QCOMPARE(item->pos(), QPointF(10, 10));
        // The handles go back with the item: 10 + 100 and 10 + 50.
        QCOMPARE(handle(&frame, 4)->pos(), QPointF(110, 60));

        // A turn is taken back as well.
        QGraphicsItem *zone = frame.rotator()->parts().at(0);
        selectionfixture::dragThrough(m_page->scene.get(), zone, QPointF(5, 5),
                                      selectionfixture::arcPoints(QPointF(60, 35), QPointF(5, 5), 30));
        QCOMPARE(item->rotation(), 0.0);
        QCOMPARE(item->pos(), QPointF(10, 10));
        QCOMPARE(storedGeometry(id), QStringLiteral("10,10,100,50,0"));
        // The zones turn along with the item during the drag, so they have to be turned back as
        // well.
        QCOMPARE(frame.rotator()->parts().at(0)->rotation(), 0.0);
    }

    void integerBoundsOfAHoverFrame()
    {
        QGraphicsRectItem item(0, 0, 99.5, 50.2);
        item.setPen(Qt::NoPen);
        item.setPos(10.4, 20.6);
        m_page->scene->addItem(&item);
        // The first flag is false, which gives a frame without resize handles.
        zt::ItemTransformFrame frame(&item, false, false, true, QColor(), false, QColor(0, 0, 0, 64), nullptr);
        QVERIFY(!frame.hasResizeHandles());
        // Each value is rounded to the nearest whole number: 10.4 to 10, 20.6 to 21, 99.5 to 100,
        // 50.2 to 50. A rectangle grown to enclose the item would be 10,20 with 100 by 51 instead.
        QCOMPARE(frame.integerBounds(), QRect(10, 21, 100, 50));
        m_page->scene->removeItem(&item);
    }

    void overstrikeMarks()
    {
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        zt::GraphicsFileItem *f = file(item);
        // The first argument differs between the marks, the second says whether the frame blinks.
        f->showOverstrikeFrame(2, false);
        zt::OverstrikeFrameAround *steady = f->overstrikeFrame();
        QVERIFY(steady && steady->isVisible());
        QCOMPARE(steady->zValue(), item->zValue());
        QTest::qWait(250);
        QVERIFY(steady->isVisible());
        f->removeOverstrikeFrame();

        f->showOverstrikeFrame(3, true);
        // Removing the first frame ended the use of steady; this is a new object.
        zt::OverstrikeFrameAround *blinking = f->overstrikeFrame();
        QStringList seen;
        QElapsedTimer timer;
        timer.start();
        bool last = blinking->isVisible();
        // Samples the visibility every 20 ms and notes the changes. At least three within 700 ms
        // are asked for, which leaves room for a slow machine without letting a frame pass that
        // blinks just once.
        while (timer.elapsed() < 700) {
            QTest::qWait(20);
            if (blinking->isVisible() != last) {
                last = blinking->isVisible();
                seen << (last ? QStringLiteral("shown") : QStringLiteral("hidden"));
            }
        }
        QVERIFY2(seen.size() >= 3, qPrintable(seen.join(QLatin1Char(' '))));
        const int before = m_page->scene->items().size();
        // Waits for the hidden phase, so the removal is tested at a moment when the frame is not
        // visible. It must leave the scene then too, as the item count shows.
        while (blinking->isVisible())
            QTest::qWait(10);
        f->removeOverstrikeFrame();
        QCOMPARE(m_page->scene->items().size(), before - 1);

        // An outline follows its moved item and lies above it.
        f->addOverstrikePolygon({QPointF(0, 0), QPointF(20, 0), QPointF(20, 20)});
        zt::OverstrikePolygon *outline = f->overstrikePolygons().first();
        item->setPos(30, 40);
        f->updateOverstrike();
        // The points are given relative to the item and the outline holds them in scene
        // coordinates, so the first one, 0,0, lands on the item's position.
        QCOMPARE(outline->polygon().first(), QPointF(30, 40));
        QCOMPARE(outline->zValue(), item->zValue());
        const QList<QGraphicsItem *> top = m_page->scene->items(QPointF(35, 41));
        // items() lists the topmost item first, so the smaller index lies above. The z values are
        // equal, which is why the order has to be checked separately.
        QVERIFY(top.indexOf(outline) < top.indexOf(item));
        // Hiding the item drops its marks.
        f->showOverstrikeFrame(2, false);
        item->hide();
        QVERIFY(!f->overstrikeFrame());
        QVERIFY(f->overstrikePolygons().isEmpty());
    }

    // The blinking frame of "Označit" moves with its item, whatever base the
    // item is built on.
    void overstrikeFrameFollowsTheMovedItem_data()
    {
        // One row for each kind of base: a shape, a web view and a pixmap. They report their moves
        // in different ways, so one row passing says little about the others.
        QTest::addColumn<QVariantMap>("row");
        QTest::newRow("rectangle") << rectRow(10, 10, 100, 50);
        QVariantMap text = rectRow(10, 10, 120, 40);
        text[QStringLiteral("type")] = QStringLiteral("text");
        text[QStringLiteral("src")] = QStringLiteral("<p>Text</p>");
        QTest::newRow("text (web view)") << text;
        QVariantMap script = rectRow(10, 10, 32, 32);
        script[QStringLiteral("type")] = QStringLiteral("script");
        script[QStringLiteral("src")] = QStringLiteral("q.x();");
        QTest::newRow("script (icon)") << script;
    }
    void overstrikeFrameFollowsTheMovedItem()
    {
        QFETCH(QVariantMap, row);
        QGraphicsItem *item = load(row);
        QVERIFY(item);
        zt::GraphicsFileItem *f = file(item);
        f->showOverstrikeFrame(2, true);
        zt::OverstrikeFrameAround *frame = f->overstrikeFrame();
        QVERIFY(frame);
        item->setPos(item->pos() + QPointF(200, 120));
        // Centres are compared, not rectangles, because the frame is a little larger than the item
        // by its pen. The check is retried, which gives a frame that catches up later time to do
        // so.
        QTRY_VERIFY2((frame->sceneBoundingRect().center() - item->sceneBoundingRect().center()).manhattanLength() < 4,
                     qPrintable(rectText(frame->sceneBoundingRect()) + QStringLiteral(" / ")
                                + rectText(item->sceneBoundingRect())));
        f->removeOverstrikeFrame();
    }

    // With "Zvýrazňovat aktivní oblasti" the item under the mouse shows the
    // thin yellow frame until the mouse leaves; a picture with image maps
    // outlines only the region under the mouse.
    void hoverHighlight_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<bool>("deactivated");
        QTest::addColumn<bool>("frame");
        QTest::newRow("script icon") << "script" << true << false << true;
        QTest::newRow("text") << "text" << true << false << true;
        QTest::newRow("option off") << "script" << false << false << false;
        QTest::newRow("deactivated") << "script" << true << true << false;
    }
    void hoverHighlight()
    {
        QFETCH(QString, type);
        QFETCH(bool, highlight);
        QFETCH(bool, deactivated);
        QFETCH(bool, frame);
        // The host of init() goes before the local one is made, so that a single host is there to
        // answer whether highlighting is on.
        m_host.reset();
        SelectionframeHoverHost host;
        host.highlight = highlight;
        QVariantMap row = rectRow(10, 10, 64, 40);
        row[QStringLiteral("type")] = type;
        row[QStringLiteral("src")] = type == QLatin1String("text") ? QStringLiteral("<p>Text</p>") : QStringLiteral("q.x();");
        if (deactivated)
            row[QStringLiteral("deactivated")] = 1;
        QGraphicsItem *item = load(row);
        QVERIFY(item);
        zt::GraphicsFileItem *f = file(item);
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverEnter, QPointF(5, 5));
        QCOMPARE(f->overstrikeFrame() != nullptr, frame);
        if (frame) {
            QCOMPARE(f->overstrikeFrame()->pen().color(), QColor(Qt::yellow));
            // A steady frame tells the hover from the blinking mark, which uses the same frame
            // object of the item.
            QVERIFY(!f->overstrikeFrame()->isBlinking());
        }
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverLeave, QPointF(5, 5));
        QVERIFY(!f->overstrikeFrame());

        // A frame shown before (a mark of "Označit") stays after the hover.
        f->showOverstrikeFrame(3, false);
        // The hover finds a frame already there and must not treat it as its own, or the leave
        // would remove it. This part runs for the rows without highlighting too.
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverEnter, QPointF(5, 5));
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverLeave, QPointF(5, 5));
        QVERIFY(f->overstrikeFrame());
    }

    void hoverOutlinesTheImageMapRegion()
    {
        m_host.reset();
        SelectionframeHoverHost host;
        QVariantMap row = rectRow(10, 10, 64, 64);
        row[QStringLiteral("type")] = QStringLiteral("script");
        row[QStringLiteral("src")] = QStringLiteral("q.x();");
        // Gives the script item a real picture in place of its icon, which the check of
        // hasNoPicture() confirms.
        row[QStringLiteral("prev_img")] = QStringLiteral(":/general/resources/images/exc.png");
        auto *item = dynamic_cast<zt::GraphicsFilePixmapItem *>(load(row));
        QVERIFY(item);
        QVERIFY(!item->hasNoPicture());
        zt::Region region;
        // A square of 20 by 20 in the coordinates of the image map. With the scale of 2 set below
        // it covers 40 by 40 of the item, from its top-left corner.
        region.cycles << zt::Cycle(-1, -1, QList<QPoint>{{0, 0}, {20, 0}, {20, 20}, {0, 20}});
        region.actions << zt::RegionAction{5, 0};
        item->imageMaps = {region};
        item->imageMapScaleX = item->imageMapScaleY = 2;
        // 60,60 is inside the item but divided by 2 is 30,30, outside the region. Neither an
        // outline nor the frame around the whole item may appear.
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverEnter, QPointF(60, 60));
        QVERIFY(item->overstrikePolygons().isEmpty());
        QVERIFY(!item->overstrikeFrame());
        // 10,10 divided by 2 is 5,5, inside the region, so a move alone is enough to bring the
        // outline.
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverMove, QPointF(10, 10));
        QCOMPARE(item->overstrikePolygons().size(), 1);
        QCOMPARE(item->overstrikePolygons().first()->polygon().boundingRect(), QRectF(item->mapToScene(0, 0), QSizeF(40, 40)));
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverLeave, QPointF(10, 10));
        QVERIFY(item->overstrikePolygons().isEmpty());
    }

    // A group is framed while the mouse is over its members; beside them,
    // still inside its box, the item below the group gets the hover.
    void groupPassesTheHoverBelow()
    {
        m_host.reset();
        SelectionframeHoverHost host;
        QVariantMap below = rectRow(0, 0, 200, 200);
        below[QStringLiteral("layer")] = 1;
        zt::GraphicsFileItem *lower = file(load(below));
        QVERIFY(lower);
        const int groupId = selectionfixture::insertGroup(65);
        // The wide pen makes the group's box larger than its members' boxes.
        QVariantMap member = rectRow(50, 50, 40, 40);
        // The member covers 50 to 90. Half the pen, 10, goes outside on each side, so the group's
        // box reaches from 40 to 100.
        member[QStringLiteral("pen_width")] = 20;
        member[QStringLiteral("group_id")] = groupId;
        QVERIFY(load(member));
        // No group was built by hand: loading the member is what brings it into the scene.
        zt::ItemGroup *group = m_page->scene->groupById(groupId);
        QVERIFY(group);
        QGraphicsScene *scene = m_page->scene.get();
        const QPointF onMember = group->mapFromScene(60, 60);
        // 45,45 lies in the ring between the box, from 40, and the members, from 50. The two
        // checks below make sure of that before the hover relies on it.
        const QPointF beside = group->mapFromScene(45, 45);
        QVERIFY(group->boundingRect().contains(beside));
        QVERIFY(!group->groupContentRect().contains(beside));

        selectionframeHover(scene, group, QEvent::GraphicsSceneHoverEnter, onMember);
        QVERIFY(group->overstrikeFrame());
        QVERIFY(!lower->overstrikeFrame());
        // The group itself receives the move and has to pass it on: it drops its own frame and the
        // lower item shows one.
        selectionframeHover(scene, group, QEvent::GraphicsSceneHoverMove, beside);
        QVERIFY(!group->overstrikeFrame());
        QVERIFY(lower->overstrikeFrame());
        selectionframeHover(scene, group, QEvent::GraphicsSceneHoverMove, onMember);
        QVERIFY(group->overstrikeFrame());
        QVERIFY(!lower->overstrikeFrame());
        // The leave comes while the lower item holds the hover. It reaches the group alone, so the
        // group has to end the hover it passed on, or the lower frame would stay.
        selectionframeHover(scene, group, QEvent::GraphicsSceneHoverMove, beside);
        selectionframeHover(scene, group, QEvent::GraphicsSceneHoverLeave, beside);
        QVERIFY(!group->overstrikeFrame());
        QVERIFY(!lower->overstrikeFrame());
    }

    // A picture allowed to be turned in presentation shows its rotation zones
    // while the mouse is over it with the select tool; they go after the mouse
    // has left, and no other tool or picture shows them.
    void hoverRotationFrame_data()
    {
        // The column behaves as a set of flags: 4 allows turning and 1 restricts moving, so 5 has
        // both and still shows the zones, while 1 alone does not.
        QTest::addColumn<int>("ortogMove");
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("frame");
        QTest::newRow("rotation allowed") << 4 << 0 << true;
        QTest::newRow("with a move restriction") << 5 << 0 << true;
        QTest::newRow("not allowed") << 1 << 0 << false;
        QTest::newRow("pen tool") << 4 << 3 << false;
    }
    void hoverRotationFrame()
    {
        QFETCH(int, ortogMove);
        QFETCH(int, tool);
        QFETCH(bool, frame);
        m_host->tool = tool;
        QVariantMap row = rectRow(10, 10, 64, 40);
        row[QStringLiteral("type")] = QStringLiteral("image");
        row[QStringLiteral("ortog_move")] = ortogMove;
        QGraphicsItem *item = load(row);
        QVERIFY(item);
        zt::GraphicsFileItem *f = file(item);
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverEnter, QPointF(5, 5));
        QCOMPARE(f->hasHoverRotator(), frame);
        if (!frame)
            return;
        QVERIFY(f->transformFrame()->rotator());
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverMove, QPointF(8, 8));
        QVERIFY(f->hasHoverRotator());
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverLeave, QPointF(70, 70));
        // The leave is answered after the current event.
        QVERIFY(f->hasHoverRotator());
        // The removal waits for the event loop, hence the retry instead of a direct check.
        QTRY_VERIFY(!f->transformFrame());
        // Selected, the item has its selection frame; a hover leaves it alone.
        item->setSelected(true);
        QVERIFY(f->transformFrame() && f->transformFrame()->resizeHandles());
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverEnter, QPointF(5, 5));
        selectionframeHover(m_page->scene.get(), item, QEvent::GraphicsSceneHoverLeave, QPointF(70, 70));
        // Runs whatever the leave may have put off, so a removal queued by mistake would show in
        // the check below.
        QCoreApplication::processEvents();
        QVERIFY(f->transformFrame() && f->transformFrame()->resizeHandles());
    }

    // An item refreshed after a zoom (the window's deferred work, the detail
    // windows) brings its frame to the zoom: the handles keep their size on
    // the screen.
    void refreshedItemFitsItsFrameToTheZoom()
    {
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        item->setSelected(true);
        zt::GraphicsFileItem *f = file(item);
        QVERIFY(f->transformFrame() && f->transformFrame()->resizeHandles());
        m_page->view->setTransform(QTransform::fromScale(2, 2));
        f->refresh();
        // The same frame is expected to stay and be fitted: at 200 % each handle gets a scale of 1
        // / 2 = 0.5, which cancels the zoom.
        const QList<zt::Rack *> &handles = f->transformFrame()->resizeHandles()->handles();
        QCOMPARE(handles.size(), 8);
        for (const zt::Rack *r : handles)
            QCOMPARE(r->transform().m11(), 0.5);
    }

    void sceneClearedWithAFrame()
    {
        // The scene deletes handles and marks with the page; the item's frame
        // and marks must not delete them again.
        QGraphicsItem *item = load(rectRow(10, 10, 100, 50));
        item->setSelected(true);
        file(item)->showOverstrikeFrame(2, false);
        file(item)->addOverstrikePolygon({QPointF(0, 0), QPointF(5, 5), QPointF(0, 5)});
        // The qualified call goes straight to Qt's own clear(), which deletes the items without
        // telling frame or marks beforehand.
        m_page->scene->QGraphicsScene::clear();
        QVERIFY(m_page->scene->items().isEmpty());
    }
};

QTEST_MAIN(TestSelectionFrame)
#include "tst_selectionframe.moc"
