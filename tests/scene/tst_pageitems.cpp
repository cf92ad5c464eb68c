// Rectangles and ellipses from rows of a document on a page scene: how they
// look, how a drag moves and stores them, layers, lock, hide and deactivation,
// movement limits, snapping onto targets and guide lines, and what the
// document refuses for another user's item.

#include "scenefixture.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include "scene/loading/itemfactory.h"
#include "scene/items/itemgroup.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/scenestate.h"
#include "scene/shapes/ellipseitem.h"
#include "scene/shapes/rectitem.h"

#include <QAction>
#include <QGraphicsPixmapItem>
#include <QMenu>
#include <QMessageBox>
#include <climits>

using scenefixture::insertRow;
using scenefixture::value;
using zt::test::ModalAnswerer;
using zt::test::RecordingSceneHost;

namespace {

// Compared as a whole text with what the message box showed, so a change to the wording has to be
// made here as well.
const QString foreignMessage = QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.");

// Column values for insertRow. Layer 65 is the starting point that the layer tests compare with,
// and the colour is written with its alpha first, so "#ff000000" is opaque black. No author is
// given; tests about another user's items add created_by themselves.
QVariantMap rectRow(int left, int top, int width = 50, int height = 40)
{
    return {{QStringLiteral("type"), QStringLiteral("rect")},
            {QStringLiteral("left"), left},
            {QStringLiteral("top"), top},
            {QStringLiteral("width"), width},
            {QStringLiteral("height"), height},
            {QStringLiteral("layer"), 65},
            {QStringLiteral("pen_width"), 1},
            {QStringLiteral("pen_color"), QStringLiteral("#ff000000")}};
}

// The scene hands out plain QGraphicsItem pointers, so the row's fields are reached by a cast. It
// gives null for an item that does not come from a row, so pass it items made by load or
// createSceneItem.
zt::GraphicsFileItem *fileItem(QGraphicsItem *item)
{
    return dynamic_cast<zt::GraphicsFileItem *>(item);
}

// Reads the row from the database as "left,top", which shows what was stored and not what the item
// on the page holds. The two differ when a write is refused.
QString storedPos(int id)
{
    return value(QStringLiteral("select left || ',' || top from items where id = %1").arg(id)).toString();
}

// Uses the same form as storedPos, so one expected text serves for both. A position off the whole
// units shows its fraction here, as in "10.5,0".
QString posText(const QGraphicsItem *item)
{
    return QStringLiteral("%1,%2").arg(item->pos().x()).arg(item->pos().y());
}

} // namespace

// A test puts rows into the document, builds their items on a page scene, sends mouse events or
// calls slots, and then compares the item, the host's log and the stored row. The recording host
// takes the window's place: it notes the calls it receives and offers hooks for dialogs, guide
// lines, the tool and the script object. Checking item and row apart matters because a refused
// write may leave them different.
class TestPageItems : public QObject {
    Q_OBJECT

    std::unique_ptr<scenefixture::Page> m_page;
    // Holds hooks that refer to m_page, so it is made after the page and released before it.
    std::unique_ptr<RecordingSceneHost> m_host;

    // Takes the way through the database on purpose: the columns are inserted, read back by id and
    // turned into an item, so the table's defaults and conversions are part of what is tested. The
    // scene owns the result.
    QGraphicsItem *load(const QVariantMap &columns)
    {
        const int id = insertRow(m_page->pageId, columns);
        return zt::createSceneItem(m_page->scene.get(), zt::ScrivoFile::selectItemsById(id));
    }

private slots:
    void initTestCase()
    {
        zt::applyPageInputSettings();
    }

    void init()
    {
        m_page.reset(new scenefixture::Page(QStringLiteral("items")));
        m_host.reset(new RecordingSceneHost);
        // Joins the gesture to the document: a finished drag reports the changed position to the
        // host, and this hook stores it. Without the hook an item would move on the page while its
        // row kept the old place.
        m_host->onItemPosChanged = [this] { zt::storeMovedItemPositions(m_page->scene.get()); };
        // This is a process-wide value, and 0 stands for no gesture. A recent time left by another
        // test could make the scene swallow a mouse release in this one.
        zt::gestureEndTime = 0;
    }

    void cleanup()
    {
        m_host.reset();
        m_page.reset();
    }

    void rowsShowWithTheirLook()
    {
        QVariantMap rect = rectRow(100, 120, 200, 80);
        rect[QStringLiteral("pen_color")] = QStringLiteral("#ffff0000");
        rect[QStringLiteral("pen_width")] = 3;
        // The column holds Qt's own pen style numbers: 3 is Qt::DotLine, as the check below
        // expects.
        rect[QStringLiteral("pen_style")] = 3;
        // The alpha comes first: hexadecimal 80 is 128, followed by red 0, green 255 and blue 0,
        // hence QColor(0, 255, 0, 128) below.
        rect[QStringLiteral("brush_color")] = QStringLiteral("#8000ff00");
        rect[QStringLiteral("measure")] = 1;
        // The page shows the rows of named authors (the anonymous layer is off).
        rect[QStringLiteral("created_by")] = QStringLiteral("teacher");
        insertRow(m_page->pageId, rect);
        // A pen width of 0 has to mean no outline. Qt draws a pen of width 0 as a thin cosmetic
        // line, so the item needs the NoPen style for this. The empty brush colour has to come out
        // fully transparent.
        insertRow(m_page->pageId, {{QStringLiteral("type"), QStringLiteral("ellipse")},
                                   {QStringLiteral("left"), 400},
                                   {QStringLiteral("top"), 300},
                                   {QStringLiteral("width"), 60},
                                   {QStringLiteral("height"), 30},
                                   {QStringLiteral("layer"), 55},
                                   {QStringLiteral("pen_width"), 0},
                                   {QStringLiteral("created_by"), QStringLiteral("teacher")},
                                   {QStringLiteral("brush_color"), QString()}});
        insertRow(m_page->pageId, {{QStringLiteral("type"), QStringLiteral("rect")},
                                   {QStringLiteral("created_by"), QStringLiteral("teacher")},
                                   {QStringLiteral("hidden"), 1},
                                   {QStringLiteral("width"), 5},
                                   {QStringLiteral("height"), 5}});
        // A hidden row is not put on the page.
        QCOMPARE(zt::loadItemsOnScene(m_page->scene.get(), m_page->pageId), 2);

        zt::RectItem *r = nullptr;
        zt::EllipseItem *e = nullptr;
        int hidden = 0;
        // The items are found by type, and the rectangle also by its width of 200. A missing item
        // leaves its pointer null, which the check after the loop catches before the pointers are
        // used.
        for (QGraphicsItem *it : m_page->scene->items()) {
            if (auto *ri = dynamic_cast<zt::RectItem *>(it)) {
                if (ri->width == 200)
                    r = ri;
                else if (!ri->isVisible())
                    ++hidden;
            }
            if (auto *ei = dynamic_cast<zt::EllipseItem *>(it))
                e = ei;
        }
        QVERIFY(r && e);
        QCOMPARE(hidden, 0);
        QCOMPARE(r->pos(), QPointF(100, 120));
        // Place and shape are kept apart: the row's left and top go into pos, so the item's own
        // rectangle starts at (0, 0).
        QCOMPARE(r->rect(), QRectF(0, 0, 200, 80));
        QCOMPARE(r->zValue(), 65.0);
        QCOMPARE(r->pen().color(), QColor(255, 0, 0));
        QCOMPARE(r->pen().width(), 3);
        QCOMPARE(r->pen().style(), Qt::DotLine);
        QCOMPARE(r->pen().joinStyle(), Qt::RoundJoin);
        QCOMPARE(r->brush().color(), QColor(0, 255, 0, 128));
        // Four side labels that show the measured length.
        QCOMPARE(r->measureLabels().size(), 4);
        for (QGraphicsPixmapItem *label : r->measureLabels()) {
            QVERIFY(!label->pixmap().isNull());
            // With this flag a label keeps its size on the screen when the view is zoomed.
            QVERIFY(label->flags() & QGraphicsItem::ItemIgnoresTransformations);
        }
        QCOMPARE(e->pos(), QPointF(400, 300));
        QCOMPARE(e->zValue(), 55.0);
        QCOMPARE(e->pen().style(), Qt::NoPen);
        QCOMPARE(e->brush().color().alpha(), 0);
        // The class is named because QGraphicsItem has a type() of its own, while the row's type
        // is meant here.
        QCOMPARE(e->FileItem::type, QStringLiteral("ellipse"));
        // A rectangle of no size still has a shape.
        auto *empty = dynamic_cast<zt::RectItem *>(load(rectRow(0, 0, 0, 0)));
        QVERIFY(empty);
        QVERIFY(!empty->shape().isEmpty() || empty->shape().elementCount() > 0);
    }

    void dragRoundsAndStores_data()
    {
        QTest::addColumn<double>("targetX");
        QTest::addColumn<QString>("expected");
        // Grab offset 5: the computed x is targetX - 5.
        QTest::newRow("10.5 up") << 15.5 << QStringLiteral("11,0");
        // Halves go towards the larger number and not away from zero: -5.5 - 5 = -10.5 becomes
        // -10, just as 15.5 - 5 = 10.5 becomes 11.
        QTest::newRow("-10.5 up") << -5.5 << QStringLiteral("-10,0");
        QTest::newRow("whole") << 25.0 << QStringLiteral("20,0");
    }

    // The counts of 1 show that a whole drag reports one change of position and runs one drag and
    // one drop script, however many mouse events it consists of. The item and the row must then
    // agree on the rounded place.
    void dragRoundsAndStores()
    {
        QFETCH(double, targetX);
        QFETCH(QString, expected);
        QGraphicsItem *item = load(rectRow(0, 0));
        const int id = fileItem(item)->id;
        scenefixture::drag(m_page->scene.get(), item, QPointF(5, 5), QPointF(targetX, 5));
        QCOMPARE(posText(item), expected);
        QCOMPARE(storedPos(id), expected);
        QCOMPARE(m_host->count(QStringLiteral("itemPosChanged")), 1);
        QCOMPARE(m_host->count(QStringLiteral("runDragScript")), 1);
        QCOMPARE(m_host->count(QStringLiteral("runDropScript")), 1);
        // Both ids name the dragged item itself, although nothing lies under it where it is
        // dropped.
        QCOMPARE(zt::lastDragId, id);
        QCOMPARE(zt::lastDropId, id);
    }

    // A position off the whole units (a text item at 10.7) is stored with its
    // fraction cut off.
    void movedPositionIsCutToWholeUnits()
    {
        QGraphicsItem *item = load(rectRow(0, 0));
        // The store is called directly here, so the test supplies what a drag would have left
        // behind: a selected item whose position is flagged as changed.
        item->setSelected(true);
        item->setPos(10.7, -3.6);
        fileItem(item)->setPositionChanged(true);
        zt::storeMovedItemPositions(m_page->scene.get());
        // The fraction is cut towards zero, so -3.6 gives -3. This differs from a drag, which
        // rounds the position before it is stored.
        QCOMPARE(storedPos(fileItem(item)->id), QStringLiteral("10,-3"));
    }

    void shortMoveMovesNothing()
    {
        QGraphicsItem *item = load(rectRow(10, 10));
        // The pointer travels 2 across and 1 down, too little to begin a drag. The gesture counts
        // as a click: the item becomes selected, and as no change is reported, nothing is stored.
        scenefixture::drag(m_page->scene.get(), item, QPointF(20, 20), QPointF(22, 21));
        QCOMPARE(item->pos(), QPointF(10, 10));
        QCOMPARE(m_host->count(QStringLiteral("itemPosChanged")), 0);
        QVERIFY(item->isSelected());
    }

    void foreignItemRefusesMove()
    {
        QVariantMap row = rectRow(30, 40);
        row[QStringLiteral("created_by")] = QStringLiteral("other");
        QGraphicsItem *item = load(row);
        const int id = fileItem(item)->id;
        QStringList texts;
        // Has to exist before the drag, because the refusal opens a modal box while the events are
        // still being handled and the test would wait there without an answer.
        ModalAnswerer answer(scenefixture::readAndAccept(&texts));
        scenefixture::drag(m_page->scene.get(), item, QPointF(40, 50), QPointF(140, 50));
        QCOMPARE(answer.answered(), 1);
        QVERIFY2(texts.contains(foreignMessage), qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(storedPos(id), QStringLiteral("30,40"));
        // The item stays where its row says.
        QCOMPARE(item->pos(), QPointF(30, 40));
        QVERIFY(!fileItem(item)->isCreatedByCurrentUser());
    }

    void moveCarriesTheSelection()
    {
        QGraphicsItem *a = load(rectRow(0, 0));
        QGraphicsItem *b = load(rectRow(300, 300));
        b->setSelected(true);
        // Control on the press keeps b selected. A plain press on the unselected a would make it
        // the sole selection, and b would stay behind. The pointer then moves by (20, 10), which
        // takes b from (300, 300) to (320, 310).
        scenefixture::send(m_page->scene.get(), a, QEvent::GraphicsSceneMousePress, QPointF(5, 5), QPointF(5, 5),
                           Qt::LeftButton, Qt::ControlModifier);
        scenefixture::send(m_page->scene.get(), a, QEvent::GraphicsSceneMouseMove, QPointF(25, 15), QPointF(5, 5));
        scenefixture::send(m_page->scene.get(), a, QEvent::GraphicsSceneMouseRelease, QPointF(25, 15), QPointF(5, 5));
        QCOMPARE(a->pos(), QPointF(20, 10));
        QCOMPARE(b->pos(), QPointF(320, 310));
        QCOMPARE(storedPos(fileItem(b)->id), QStringLiteral("320,310"));
    }

    // z is put on the item by hand and not stored, so the row still has layer 65 when the menu
    // entry runs. This makes a missing write visible.
    void layers_data()
    {
        QTest::addColumn<double>("z");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("newZ");
        QTest::addColumn<int>("storedLayer");
        // At 0 the entry neither moves the item nor writes, so the row keeps the 65 it was created
        // with.
        QTest::newRow("down at 0 stays") << 0.0 << QStringLiteral("Posunout dolů") << 0.0 << 65;
        // 0.5 is still above 0, so the step down goes through and gives -0.5. The layer is stored
        // as a whole number, and the fraction is cut off to 0.
        QTest::newRow("down at 0.5 truncates") << 0.5 << QStringLiteral("Posunout dolů") << -0.5 << 0;
        QTest::newRow("down at 70") << 70.0 << QStringLiteral("Posunout dolů") << 69.0 << 69;
        // The three named layers are the fixed heights 75, 65 and 55 and do not depend on other
        // items, so asking for the top layer takes an item at 80 down to 75.
        QTest::newRow("top from 80") << 80.0 << QStringLiteral("Do horní vrstvy") << 75.0 << 75;
        QTest::newRow("up") << 65.0 << QStringLiteral("Posunout nahoru") << 66.0 << 66;
        QTest::newRow("middle") << 80.0 << QStringLiteral("Do střední vrstvy") << 65.0 << 65;
        QTest::newRow("bottom") << 80.0 << QStringLiteral("Do spodní vrstvy") << 55.0 << 55;
    }

    void layers()
    {
        QFETCH(double, z);
        QFETCH(QString, entry);
        QFETCH(double, newZ);
        QFETCH(int, storedLayer);
        auto *item = dynamic_cast<zt::RectItem *>(load(rectRow(0, 0)));
        item->setZValue(z);
        QAction *action = nullptr;
        // The entry is found by its visible text, so a changed caption leaves action null and the
        // test stops before triggering it.
        for (QAction *a : item->contextMenu()->actions()) {
            if (a->text() == entry)
                action = a;
        }
        QVERIFY(action);
        action->trigger();
        QCOMPARE(item->zValue(), newZ);
        QCOMPARE(value(QStringLiteral("select layer from items where id = %1").arg(item->id)).toInt(), storedLayer);
    }

    // A page builds its shapes without their menus (hundreds per page, rarely
    // opened); a menu asked for later follows the row as one built at once.
    void shapeMenusWaitUntilAsked()
    {
        // A menu is a window of its own and is therefore listed among the top-level widgets.
        // Counting these shows whether a menu was built without asking the item, since asking
        // would build it.
        const auto menus = [] {
            int count = 0;
            for (QWidget *widget : QApplication::topLevelWidgets())
                count += qobject_cast<QMenu *>(widget) ? 1 : 0;
            return count;
        };
        const int before = menus();
        QVariantMap lockedRow = rectRow(0, 0);
        lockedRow[QStringLiteral("locked_by")] = QStringLiteral("anonymous");
        auto *rect = dynamic_cast<zt::RectItem *>(load(lockedRow));
        QVariantMap ellipseRow = rectRow(100, 0);
        ellipseRow[QStringLiteral("type")] = QStringLiteral("ellipse");
        auto *ellipse = dynamic_cast<zt::EllipseItem *>(load(ellipseRow));
        QVERIFY(rect && ellipse);
        QCOMPARE(menus(), before);
        QMenu *rectMenu = rect->contextMenu();
        QVERIFY(rectMenu && ellipse->contextMenu());
        // The second request has to return the same menu. A new one each time would raise the
        // count beyond before + 2.
        QCOMPARE(rect->contextMenu(), rectMenu);
        QCOMPARE(menus(), before + 2);
        // Read after contextMenu() has run, because the actions come with the menu. The
        // rectangle's row was locked before the menu existed, so the late menu has to take its
        // state from the item.
        QVERIFY(!rect->lockAction->isEnabled());
        QVERIFY(rect->unlockAction->isEnabled());
        QVERIFY(ellipse->lockAction->isEnabled());
        QCOMPARE(rectMenu->actions().last()->text(), QStringLiteral("Vlastnosti..."));
    }

    // The owner check refuses another user's item: the store says so, the
    // document keeps its layer and the item on the page keeps the change.
    void foreignLayerIsNotStored()
    {
        QVariantMap row = rectRow(0, 0);
        row[QStringLiteral("created_by")] = QStringLiteral("other");
        auto *item = dynamic_cast<zt::RectItem *>(load(row));
        QStringList texts;
        ModalAnswerer answer(scenefixture::readAndAccept(&texts));
        // The item gets its new height and the owner check then refuses the write, hence 75 on the
        // page and 65 in the document.
        item->toFront();
        QCOMPARE(answer.answered(), 1);
        QVERIFY(texts.contains(foreignMessage));
        QCOMPARE(item->zValue(), 75.0);
        QCOMPARE(value(QStringLiteral("select layer from items where id = %1").arg(item->id)).toInt(), 65);
    }

    void lockHideDeactivateFollowRows()
    {
        QVariantMap lockedRow = rectRow(0, 0);
        // A lock is stored as a name in locked_by. unlockAnonymous leaves the column empty again,
        // and lockAnonymous writes this same name.
        lockedRow[QStringLiteral("locked_by")] = QStringLiteral("anonymous");
        lockedRow[QStringLiteral("deactivated")] = 1;
        auto *locked = dynamic_cast<zt::RectItem *>(load(lockedRow));
        QVERIFY(locked->isLocked());
        QVERIFY(locked->isDeactivated());
        // Locking takes away the selectable flag, which keeps the item out of selections.
        // Unlocking has to give it back, as checked further down.
        QVERIFY(!(locked->flags() & QGraphicsItem::ItemIsSelectable));
        // Asked for first, since the lock and unlock actions are read right after it and the menu
        // is built on first use.
        QVERIFY(locked->contextMenu());
        QVERIFY(!locked->lockAction->isEnabled());
        QVERIFY(locked->unlockAction->isEnabled());
        // A locked item takes the drag but does not move.
        scenefixture::drag(m_page->scene.get(), locked, QPointF(5, 5), QPointF(60, 5));
        QCOMPARE(locked->pos(), QPointF(0, 0));
        locked->unlockAnonymous();
        QVERIFY(!locked->isLocked());
        QVERIFY(locked->flags() & QGraphicsItem::ItemIsSelectable);
        QCOMPARE(value(QStringLiteral("select locked_by from items where id = %1").arg(locked->id)).toString(),
                 QString());
        locked->lockAnonymous();
        QCOMPARE(value(QStringLiteral("select locked_by from items where id = %1").arg(locked->id)).toString(),
                 QStringLiteral("anonymous"));
        locked->writeDeactivated(false);
        QCOMPARE(value(QStringLiteral("select deactivated from items where id = %1").arg(locked->id)).toInt(), 0);

        QVariantMap hiddenRow = rectRow(0, 0);
        hiddenRow[QStringLiteral("hidden")] = 1;
        auto *hidden = dynamic_cast<zt::RectItem *>(load(hiddenRow));
        QVERIFY(!hidden->isVisible());
        QVERIFY(hidden->unhideAction->isEnabled());
        hidden->hideSlot(); // already hidden: nothing written
        hidden->unhideSlot();
        QVERIFY(hidden->isVisible());
        QVERIFY(!hidden->unhideAction->isEnabled());
        QCOMPARE(value(QStringLiteral("select hidden from items where id = %1").arg(hidden->id)).toInt(), 0);

        // Another user's item: the writes are refused with the store's
        // message and the row stays; the item on the page keeps the change.
        QVariantMap foreignRow = rectRow(0, 0);
        foreignRow[QStringLiteral("created_by")] = QStringLiteral("other");
        auto *foreign = dynamic_cast<zt::RectItem *>(load(foreignRow));
        QStringList texts;
        ModalAnswerer answer(scenefixture::readAndAccept(&texts));
        // Hiding and locking are refused one after the other, so the answerer has to stay on duty
        // after the first box.
        answer.setRepeat(true);
        foreign->hideSlot();
        foreign->lockAnonymous();
        QVERIFY(!foreign->isVisible());
        QVERIFY(foreign->isLocked());
        QVERIFY(!(foreign->flags() & QGraphicsItem::ItemIsSelectable));
        QCOMPARE(answer.answered(), 2);
        QVERIFY(texts.contains(foreignMessage));
        // In SQLite, joining a text with null gives null, so ifnull is needed to keep the first
        // part. The result "0," means not hidden and not locked.
        QCOMPARE(value(QStringLiteral("select hidden || ',' || ifnull(locked_by, '') from items where id = %1")
                           .arg(foreign->id))
                     .toString(),
                 QStringLiteral("0,"));
    }

    void movementLimits_data()
    {
        QTest::addColumn<int>("startX");
        QTest::addColumn<int>("ortog");
        QTest::addColumn<int>("leftLimit");
        QTest::addColumn<int>("rightLimit");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QPointF>("expected");
        // The two extreme values mark "no limit" within this table. movementLimits recognises them
        // and leaves the column out of the row, so the database default applies.
        const int none = INT_MIN;
        const int noneR = INT_MAX;
        QTest::newRow("left limit stops") << 120 << 0 << 100 << noneR << QPointF(90, 0) << QPointF(100, 0);
        // The item starts at 80, already left of the limit of 100. A move further out to 70 is
        // refused, but it is not pulled to 100 either. A move to 95 is accepted, although still
        // outside, because it leads back towards the limit.
        QTest::newRow("beyond left stays") << 80 << 0 << 100 << noneR << QPointF(70, 0) << QPointF(80, 0);
        QTest::newRow("beyond left moves right") << 80 << 0 << 100 << noneR << QPointF(95, 0) << QPointF(95, 0);
        // The limit holds the item's right edge: with a width of 50 it stops at 500 - 50 = 450,
        // although the pointer asked for 600.
        QTest::newRow("right limit stops") << 100 << 0 << none << 500 << QPointF(600, 0) << QPointF(450, 0);
        // An item already past the right limit neither jumps back by its width
        // nor goes further out; it may come back.
        QTest::newRow("beyond right stays") << 520 << 0 << none << 500 << QPointF(530, 0) << QPointF(520, 0);
        QTest::newRow("beyond right moves left") << 520 << 0 << none << 500 << QPointF(480, 0) << QPointF(480, 0);
        QTest::newRow("vertical only") << 100 << 1 << none << noneR << QPointF(200, 50) << QPointF(100, 50);
        QTest::newRow("horizontal only") << 100 << 2 << none << noneR << QPointF(200, 50) << QPointF(200, 0);
        // The value 3 has the bits of both 1 and 2 set, and the vertical rule wins: x stays at 100
        // while y follows to 50.
        QTest::newRow("both bits: vertical") << 100 << 3 << none << noneR << QPointF(200, 50) << QPointF(100, 50);
    }

    void movementLimits()
    {
        QFETCH(int, startX);
        QFETCH(int, ortog);
        QFETCH(int, leftLimit);
        QFETCH(int, rightLimit);
        QFETCH(QPointF, to);
        QFETCH(QPointF, expected);
        QVariantMap row = rectRow(startX, 0, 50, 40);
        row[QStringLiteral("ortog_move")] = ortog;
        if (leftLimit != INT_MIN)
            row[QStringLiteral("left_limit")] = leftLimit;
        if (rightLimit != INT_MAX)
            row[QStringLiteral("right_limit")] = rightLimit;
        QGraphicsItem *item = load(row);
        // Grab at the item's corner: the wanted position is the pointer's.
        const QPointF grab(startX, 0);
        scenefixture::drag(m_page->scene.get(), item, grab, to);
        QCOMPARE(item->pos(), expected);
    }

    void restrictionDialogPlacesInside()
    {
        auto *item = dynamic_cast<zt::RectItem *>(load(rectRow(20, 30)));
        // The hook receives the values by reference, and its result tells acceptance from
        // cancelling. The item at (20, 30) lies outside the new limits of 100 and 50, so accepting
        // them also has to move it to (100, 50) and store that place.
        m_host->moveRestrictionsDialog = [](zt::MoveRestrictions &v) {
            v.mode = 2;
            v.leftLimit = 100;
            v.topLimit = 50;
            return true;
        };
        item->editItemRestrSlot();
        QCOMPARE(item->ortogMove, 2);
        QCOMPARE(value(QStringLiteral("select ortog_move || ',' || left_limit || ',' || top_limit from items "
                                      "where id = %1").arg(item->id)).toString(),
                 QStringLiteral("2,100,50"));
        QCOMPARE(item->pos(), QPointF(100, 50));
        QCOMPARE(storedPos(item->id), QStringLiteral("100,50"));
        // A cancelled dialog changes nothing.
        m_host->moveRestrictionsDialog = [](zt::MoveRestrictions &v) {
            // Changes the dialog's values and then cancels, so the test shows that they are taken
            // over on acceptance and not as they are edited.
            v.leftLimit = 0;
            return false;
        };
        item->editItemRestrSlot();
        QCOMPARE(item->leftLimit, 100);
        // Without a dialog in the window the entry is disabled.
        m_host->moveRestrictionsDialog = nullptr;
        auto *other = dynamic_cast<zt::RectItem *>(load(rectRow(0, 0)));
        bool found = false;
        for (QAction *a : other->contextMenu()->actions()) {
            if (a->text() == QStringLiteral("Omezení přesunu...")) {
                QVERIFY(!a->isEnabled());
                found = true;
            }
        }
        QVERIFY(found);
    }

    // An accept or revoke text is an action number, optionally followed by a colon and a script
    // id: "2:17" centres the piece and runs script 17. The centred place is 300 + (100 - 20) / 2 =
    // 340 and 200 + (60 - 20) / 2 = 220.
    void snapOntoTarget_data()
    {
        QTest::addColumn<int>("dragMark");
        QTest::addColumn<QString>("accept");
        QTest::addColumn<QString>("revoke");
        QTest::addColumn<int>("snapTarget");
        QTest::addColumn<QStringList>("expected");
        // Dragged 20 x 20 item (id D) onto a 100 x 60 target at (300, 200) (id T).
        QTest::newRow("centre and action") << 5 << QStringLiteral("2:17") << QStringLiteral("1") << 0
                                           << QStringList{QStringLiteral("scriptPos D 340 220"),
                                                          QStringLiteral("scriptAction 17")};
        // The piece has mark 6 and the target mark 5, so the revoke text applies instead of the
        // accept text, and its "4" sends the piece back to (0, 0), where the drag began.
        QTest::newRow("other mark: revoke") << 6 << QStringLiteral("2:17") << QStringLiteral("4") << 0
                                            << QStringList{QStringLiteral("scriptPos D 0 0")};
        // Action 3 hides the dragged piece, and the snap target value 2 hides the target along
        // with it.
        QTest::newRow("hide both") << 5 << QStringLiteral("3") << QStringLiteral("1") << 2
                                   << QStringList{QStringLiteral("scriptHide D"), QStringLiteral("scriptHide T")};
        // A text that does not parse is dropped as a whole. In "1:abc" below, the valid number
        // before the colon is not carried out either.
        QTest::newRow("malformed") << 5 << QStringLiteral("x:y") << QStringLiteral("1") << 0 << QStringList();
        QTest::newRow("id not a number") << 5 << QStringLiteral("1:abc") << QStringLiteral("1") << 0
                                         << QStringList();
    }

    void snapOntoTarget()
    {
        QFETCH(int, dragMark);
        QFETCH(QString, accept);
        QFETCH(QString, revoke);
        QFETCH(int, snapTarget);
        QFETCH(QStringList, expected);
        QVariantMap targetRow = rectRow(300, 200, 100, 60);
        targetRow[QStringLiteral("snap_mark")] = 5;
        QGraphicsItem *target = load(targetRow);
        QVariantMap dragRow = rectRow(0, 0, 20, 20);
        dragRow[QStringLiteral("snap_mark")] = dragMark;
        dragRow[QStringLiteral("snap_accept")] = accept;
        dragRow[QStringLiteral("snap_revoke")] = revoke;
        dragRow[QStringLiteral("snap_target")] = snapTarget;
        QGraphicsItem *dragged = load(dragRow);
        const QString d = QString::number(fileItem(dragged)->id);
        const QString t = QString::number(fileItem(target)->id);
        // Grabbed at its centre and released at (330, 220), the piece lies with its centre well
        // inside the target, which covers 300 to 400 and 200 to 260.
        scenefixture::drag(m_page->scene.get(), dragged, QPointF(10, 10), QPointF(330, 220));
        QStringList snaps;
        // The log also holds the drag's own entries. These begin differently, as in
        // "itemPosChanged" or "runDragScript", so the prefix leaves just the snap calls.
        for (const QString &entry : m_host->log) {
            if (entry.startsWith(QLatin1String("script")))
                snaps << entry;
        }
        QStringList want;
        // The ids are not known until the rows are inserted, so the table writes D and T. The
        // space in the pattern keeps capital letters inside other words untouched. The loop takes
        // each text by value because replace changes it in place.
        for (QString e : expected)
            want << e.replace(QLatin1String(" D"), QLatin1Char(' ') + d).replace(QLatin1String(" T"), QLatin1Char(' ') + t);
        QCOMPARE(snaps, want);
    }

    // A timeline takes drops on its drop regions only: a snap-marked piece
    // dropped on a snap-marked timeline is not snapped onto it.
    void timelineIsNotSnappedOnto()
    {
        QVariantMap targetRow = rectRow(300, 200, 100, 60);
        targetRow[QStringLiteral("type")] = QStringLiteral("timeline");
        targetRow[QStringLiteral("snap_mark")] = 5;
        QGraphicsItem *target = load(targetRow);
        // Makes sure that a timeline was built. With some other item, or none, the absence of snap
        // calls would prove nothing about timelines.
        QVERIFY(dynamic_cast<zt::TimeLineItem *>(target));
        QVariantMap dragRow = rectRow(0, 0, 20, 20);
        dragRow[QStringLiteral("snap_mark")] = 5;
        // The marks, sizes and pointer path match the case in snapOntoTarget that does snap, so
        // the target's type is what makes the difference.
        dragRow[QStringLiteral("snap_accept")] = QStringLiteral("2:17");
        QGraphicsItem *dragged = load(dragRow);
        scenefixture::drag(m_page->scene.get(), dragged, QPointF(10, 10), QPointF(330, 220));
        for (const QString &entry : m_host->log)
            QVERIFY2(!entry.startsWith(QLatin1String("script")), qPrintable(entry));
    }

    void guideLineSnapping_data()
    {
        QTest::addColumn<double>("guide");
        QTest::addColumn<double>("landTop");
        QTest::addColumn<double>("expectedTop");
        QTest::newRow("within 15") << 100.0 << 85.0 << 100.0;
        QTest::newRow("20 is too far") << 100.0 << 80.0 << 80.0;
        // The item is 40 high, so landing at 55 puts its bottom edge at 95. That is 5 from the
        // guide at 100, and the top moves to 100 - 40 = 60.
        QTest::newRow("bottom edge") << 100.0 << 55.0 << 60.0;
        // Measured from where the item lies, not from the scene origin.
        QTest::newRow("guide near origin") << 10.0 << 300.0 << 300.0;
    }

    void guideLineSnapping()
    {
        QFETCH(double, guide);
        QFETCH(double, landTop);
        QFETCH(double, expectedTop);
        m_host->snapToPoints = true;
        m_host->horizontalGuides = {guide};
        QGraphicsItem *item = load(rectRow(0, 0, 50, 40));
        // The events are sent one by one so that the position can be read while the button is
        // still down: the item has to snap during the move and not just at the release.
        scenefixture::send(m_page->scene.get(), item, QEvent::GraphicsSceneMousePress, QPointF(10, 10),
                           QPointF(10, 10));
        scenefixture::send(m_page->scene.get(), item, QEvent::GraphicsSceneMouseMove, QPointF(10, 10 + landTop),
                           QPointF(10, 10));
        QCOMPARE(item->pos().y(), expectedTop);
        scenefixture::send(m_page->scene.get(), item, QEvent::GraphicsSceneMouseRelease, QPointF(10, 10 + landTop),
                           QPointF(10, 10));
        QCOMPARE(storedPos(fileItem(item)->id), QStringLiteral("0,%1").arg(expectedTop));
    }

    void sceneLookups()
    {
        QVariantMap row = rectRow(0, 0);
        row[QStringLiteral("name")] = QStringLiteral("Box");
        const int id = insertRow(m_page->pageId, row);
        const zt::FileItem stored = zt::ScrivoFile::selectItemsById(id);
        // One row is built twice, giving two items with the same id. The lookups have to settle
        // such a tie by height and return the upper one.
        QGraphicsItem *lower = zt::createSceneItem(m_page->scene.get(), stored);
        QGraphicsItem *upper = zt::createSceneItem(m_page->scene.get(), stored);
        upper->setZValue(lower->zValue() + 1);
        QCOMPARE(m_page->scene->fileItemById(id), fileItem(upper));
        QCOMPARE(m_page->scene->itemById(id), upper);
        QCOMPARE(m_page->scene->fileItemById(id + 100), nullptr);
        QCOMPARE(m_page->scene->fileItemByName(QStringLiteral("Box")), fileItem(upper));
        // Names are compared with their letter case, so "box" does not find "Box".
        QCOMPARE(m_page->scene->fileItemByName(QStringLiteral("box")), nullptr);

        QSqlQuery q;
        // The group's row has to be in the table first: ItemGroup is given just the id, and its
        // height of 70 comes from the layer stored here.
        QVERIFY(q.exec(QStringLiteral("insert into item_groups(name, layer, hidden) values('g', 70, 0)")));
        const int groupId = q.lastInsertId().toInt();
        auto *g1 = new zt::ItemGroup(m_page->view.get(), groupId);
        auto *g2 = new zt::ItemGroup(m_page->view.get(), groupId);
        m_page->scene->addItem(g1);
        m_page->scene->addItem(g2);
        g2->setZValue(g1->zValue() + 1);
        QCOMPARE(g1->zValue(), 70.0);
        QCOMPARE(m_page->scene->groupById(groupId), g2);
        QCOMPARE(m_page->scene->groupById(groupId + 1), nullptr);
        // A grouped row goes into the scene's group of that id.
        QVariantMap member = rectRow(10, 10);
        member[QStringLiteral("group_id")] = groupId;
        QGraphicsItem *m = load(member);
        QCOMPARE(m->group(), static_cast<QGraphicsItemGroup *>(g2));
    }

    void releaseAfterPinchIsSwallowed_data()
    {
        // Milliseconds since the pinch ended. The value -1 stands for no pinch and is turned into
        // a gestureEndTime of 0.
        QTest::addColumn<int>("msAgo");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("300 ms") << 300 << false;
        QTest::newRow("600 ms") << 600 << true;
        QTest::newRow("no gesture") << -1 << true;
    }

    void releaseAfterPinchIsSwallowed()
    {
        QFETCH(int, msAgo);
        QFETCH(bool, delivered);
        QGraphicsItem *item = load(rectRow(0, 0));
        item->setSelected(false);
        zt::gestureEndTime = msAgo < 0 ? 0 : QDateTime::currentMSecsSinceEpoch() - msAgo;
        // The press reaches the item in each case and makes it the scene's mouse grabber. The
        // release that follows is the event that may be swallowed.
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setScenePos(QPointF(5, 5));
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setButtonDownScenePos(Qt::LeftButton, QPointF(5, 5));
        QApplication::sendEvent(m_page->scene.get(), &press);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setScenePos(QPointF(5, 5));
        release.setButton(Qt::LeftButton);
        release.setButtonDownScenePos(Qt::LeftButton, QPointF(5, 5));
        QApplication::sendEvent(m_page->scene.get(), &release);
        // Only a delivered release ends the press: the item has let the mouse go.
        QCOMPARE(m_page->scene->mouseGrabberItem() == nullptr, delivered);
        zt::gestureEndTime = 0;
    }

    void propertyDialogWritesSnapFields()
    {
        QVariantMap row = rectRow(10, 20, 30, 40);
        row[QStringLiteral("brush_color")] = QString();
        auto *item = dynamic_cast<zt::RectItem *>(load(row));
        zt::ShapeProperties seen;
        // Keeps a copy of what the dialog is offered before changing anything, so the test can
        // check both directions: from the row into the dialog and back.
        m_host->shapePropertyDialog = [&seen](zt::ShapeProperties &v) {
            seen = v;
            v.left = 15;
            v.acceptAction = 2;
            // Action and script id are joined into "2:15" when stored. A script id of -1 means
            // none, so the revoke text below is stored as "1" without a colon.
            v.acceptScriptId = 15;
            v.revokeAction = 1;
            v.revokeScriptId = -1;
            v.snapMark = 3;
            v.noFill = true;
            return true;
        };
        item->editProp();
        // The row was inserted without snap_accept, and the dialog is still offered the action
        // "2".
        QCOMPARE(seen.snapAcceptText, QStringLiteral("2"));
        QCOMPARE(seen.brushColor.alpha(), 0);
        QCOMPARE(value(QStringLiteral("select snap_accept || '|' || snap_revoke || '|' || snap_mark from items "
                                      "where id = %1").arg(item->id)).toString(),
                 QStringLiteral("2:15|1|3"));
        QCOMPARE(item->snapAccept, QStringLiteral("2:15"));
        // Just left was changed in the dialog, so top has to keep its 20.
        QCOMPARE(storedPos(item->id), QStringLiteral("15,20"));
        QCOMPARE(item->pos(), QPointF(15, 20));
        // An empty fill comes back as the text of a transparent colour.
        QCOMPARE(value(QStringLiteral("select brush_color from items where id = %1").arg(item->id)).toString(),
                 QStringLiteral("#00000000"));
        // The choice of no fill is kept in two places, as the transparent colour and as a word in
        // prop.
        QVERIFY(value(QStringLiteral("select prop from items where id = %1").arg(item->id)).toString().contains(
            QStringLiteral("NoFill")));
    }

    void pressRunsScriptInClosedPage()
    {
        // The include script comes first; the page sees "q" and nothing of the
        // file system.
        insertRow(m_page->pageId, {{QStringLiteral("type"), QStringLiteral("script")},
                                   {QStringLiteral("name"), QStringLiteral("include")},
                                   {QStringLiteral("src"), QStringLiteral("function tell(t) { q.objectName = t; }")}});
        QVariantMap row = rectRow(0, 0);
        // The script catches its own error, so each outcome ends in a call of tell, which the
        // include script defines. That call sets the object name of q, and the test reads the
        // result there.
        row[QStringLiteral("script")] = QStringLiteral(
            "var r = 'none';"
            "try { var x = new XMLHttpRequest(); x.open('GET', 'file:///etc/hostname', false); x.send();"
            "      r = 'read:' + x.responseText.length; } catch (e) { r = 'refused'; }"
            "tell(r + ',' + (typeof jsObj));");
        QGraphicsItem *item = load(row);
        // Lives on the stack, so whoever receives its address from the factory hook must not
        // delete it.
        QObject q;
        m_host->scriptObjectFactory = [&q](int, QObject *) { return &q; };
        scenefixture::send(m_page->scene.get(), item, QEvent::GraphicsSceneMousePress, QPointF(5, 5), QPointF(5, 5));
        // Two results are accepted: the request fails with an exception, or it returns a text of
        // length 0. In both cases jsObj has to be undefined in the page.
        QVERIFY2(q.objectName() == QStringLiteral("refused,undefined") || q.objectName() == QStringLiteral("read:0,undefined"),
                 qPrintable(q.objectName()));
        // A right press runs nothing, nor does a press with the fill tool.
        q.setObjectName(QString());
        scenefixture::send(m_page->scene.get(), item, QEvent::GraphicsSceneMousePress, QPointF(5, 5), QPointF(5, 5),
                           Qt::RightButton);
        m_host->tool = 7;
        scenefixture::send(m_page->scene.get(), item, QEvent::GraphicsSceneMousePress, QPointF(5, 5), QPointF(5, 5));
        // The name was emptied before the two presses, so an empty name here shows that neither of
        // them ran the script.
        QCOMPARE(q.objectName(), QString());
    }
};

ZT_TEST_MAIN(TestPageItems)
#include "tst_pageitems.moc"
