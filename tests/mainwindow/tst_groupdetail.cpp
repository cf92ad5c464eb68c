// "Detail skupiny" and "Detail oblasti" with the main window: the group's
// items rebuilt inert, one window per group, the place remembered per group
// while the document is open, the shade, the tool bar's list, drawing that
// never reaches the document, undo and zoom of the window in use, and closing
// every window when the page or the document changes.

#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/detail/detailhost.h"
#include "mainwindow/previews/detail/groupdetail.h"
#include "mainwindow/previews/detail/groupdetailform.h"
#include "mainwindow/previews/detail/groupdetailscene.h"
#include "mainwindow/previews/detail/pixmapdetail.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/view/viewhost.h"
#include "platform/elevation.h"
#include "scene/freehand/freehandview.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/text/svgtextconversion.h"
#include "scene/scenehost.h"
#include "scene/scrivoscene.h"
#include "scene/shapes/rectitem.h"
#include "scene/items/timeline/timelineitem.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>

using zt::ScrivoFile;
using zt::ShowGroupDetail;
using zt::test::TestEnv;

namespace {

// A page of 800 x 600 with a red and a blue rectangle in one group, and a
// second page; with strip, a picture strip of a green picture in the group too.
QString groupdetailFixture(const QString &name, bool strip = false)
{
    const QString folder = TestEnv::freshDir(name);
    const QString path = folder + QStringLiteral("/group.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Skupina");
    record.width = 800;
    record.height = 600;
    ScrivoFile document(path, record);
    // The second page gives the tests that turn pages somewhere to go. The group's items are all
    // put on page 1.
    document.insertPageAfter(1);
    QSqlQuery q(document.connection());
    // Only the group's layer is set. Its generated id goes into group_id of the items below, which
    // is what ties them together.
    q.exec(QStringLiteral("insert into item_groups(layer) values(65)"));
    const int groupId = q.lastInsertId().toInt();
    // The red rectangle covers x 100 to 250 and the blue one 300 to 450, both from y 100 to 200.
    // The group therefore measures 350 x 100, and the tests' expected bounds, ratio and drag area
    // are worked out from these places.
    const struct {
        int left;
        const char *colour;
    } rects[] = {{100, "#ff0000"}, {300, "#0000ff"}};
    for (const auto &rect : rects) {
        // The values are bound by position, so the order of the addBindValue calls must follow the
        // question marks: page, left, colour, group.
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                 "pen_color, pen_width, group_id) values(?, 'rect', ?, 100, 150, 100, 65, ?, "
                                 "'#000000', 1, ?)"));
        q.addBindValue(document.pageIdByOrd(1));
        q.addBindValue(rect.left);
        q.addBindValue(QString::fromLatin1(rect.colour));
        q.addBindValue(groupId);
        q.exec();
    }
    // The picture has the same 200 x 100 size as its item and lies below the rectangles. Its src
    // is relative to the document's folder, so the file is saved next to group.zt in images.
    if (strip) {
        QDir(folder).mkpath(QStringLiteral("images"));
        QImage green(200, 100, QImage::Format_RGB32);
        green.fill(qRgb(0, 255, 0));
        green.save(folder + QStringLiteral("/images/strip.png"));
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                                 "group_id) values(?, 'timeline', 100, 250, 200, 100, 65, 'images/strip.png', 'N', ?)"));
        q.addBindValue(document.pageIdByOrd(1));
        q.addBindValue(groupId);
        q.exec();
    }
    // The local document ends with this function, and the tests open the file again through the
    // main window, so the rows have to be in the file by now.
    document.commit();
    return path;
}

// First column of the first row as a number, read from Qt's default connection. A failed query or
// an empty result gives -1, which cannot be mistaken for a count of 0; openFixture also reads the
// group's id through it.
int groupdetailCount(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// Sends the event straight to the widget, so it has been handled when the call returns. Following
// Qt's convention a move names no button of its own and reports the held ones in buttons; a press
// or release names the left button.
void groupdetailMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A full left-button drag with eight moves between press and release. Multiplying before dividing
// makes the last move land exactly on the end point: from x 10 to x 410 the moves are at 60, 110
// and so on up to 410.
void groupdetailStroke(QWidget *viewport, const QPoint &from, const QPoint &to)
{
    groupdetailMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 8; ++step)
        groupdetailMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 8, Qt::LeftButton);
    groupdetailMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The view's picture as the user sees it.
QImage groupdetailGrab(QWidget *view)
{
    // In RGB32 every pixel reads back with full alpha, so it can be compared directly with a qRgb
    // value.
    return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts exact matches only. Pixels blended at smoothed edges drop out, which is why the callers
// compare with limits far below the painted area.
int groupdetailPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                ++count;
    return count;
}

// Counts nearly black pixels, such as a pen stroke. The grey limit alone would let the blue
// rectangle in, as pure blue has a grey of 255 * 5 / 32 = 39; the second condition excludes it.
// Pure red has 87 and fails the first. The rectangles' black outlines do count, so tests compare
// with a count taken before drawing.
int groupdetailDark(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 60 && qBlue(image.pixel(x, y)) < 100)
                ++count;
    return count;
}

} // namespace

// Qt Test runs init before and cleanup after every test function, on this one object. Each test
// thus gets its own main window and opens its own fixture file, and the members carry over only
// what these functions leave in them.
class TestGroupDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // Id of the fixture's only group, set by openFixture. It is the key for finding the group's
    // window and its remembered place.
    int groupId = 0;

    // The page's own group, or null when there is no page scene or the scene does not hold the
    // group.
    zt::ItemGroup *pageGroup() const
    {
        return zt::test::pageScene(window.get()) ? zt::test::pageScene(window.get())->groupById(groupId) : nullptr;
    }

    // Builds the file, opens it at page 1 in the main window and finds the group. QVERIFY leaves
    // the function it stands in with a plain return, so this helper has to stay void.
    void openFixture(const QString &name, bool strip = false)
    {
        QString path = groupdetailFixture(name, strip);
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        // Read only after opening, because the query goes to the default connection rather than to
        // the fixture's own, which is gone by now.
        groupId = groupdetailCount(QStringLiteral("select id from item_groups"));
        QVERIFY(groupId > 0);
        QVERIFY(pageGroup());
    }

    // Opens the group's window the way the program does, through the scene host. Null means that
    // no window came up or that it was not exposed in time; callers check for it before they grab
    // pixels or read the frame.
    ShowGroupDetail *openDetail()
    {
        zt::sceneHost()->showGroupDetail(groupId);
        ShowGroupDetail *detail = zt::test::groupDetailWindow(window.get(), groupId);
        if (detail && !QTest::qWaitForWindowExposed(detail))
            return nullptr;
        return detail;
    }

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        // Order matters here: the settings are emptied, the preferences are read from them, and
        // only then is the window made, because parts of it are set up from the preferences at
        // that moment.
        TestEnv::clearSettings();
        zt::prefs().load();
        window = zt::test::makeWindow();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        // Destroys the main window even when the test stopped at a failed check, so the next init
        // starts without one.
        window.reset();
    }

    void showsTheGroupInertAndRaisesTheOpenWindow()
    {
        openFixture(QStringLiteral("inert"));
        // The shade is switched on before the window opens, so that both its coming at the opening
        // and its going at the last close can be checked.
        zt::test::form(window.get())->actionUseShade->setChecked(true);
        ShowGroupDetail *detail = openDetail();
        QVERIFY(detail);
        QCOMPARE(detail->windowTitle(), QStringLiteral("Detail skupiny"));
        QVERIFY(zt::test::details(window.get()).graphicsTools()->detailWindows().contains(detail));
        QVERIFY(zt::test::pageScene(window.get())->shadeItem()
                && zt::test::pageScene(window.get())->shadeItem()->isVisible());

        // Both rectangles, at their stored places, deaf to the mouse.
        QList<zt::RectItem *> rects;
        for (QGraphicsItem *item : detail->scene()->items())
            if (auto *rect = dynamic_cast<zt::RectItem *>(item))
                rects << rect;
        QCOMPARE(rects.size(), 2);
        for (zt::RectItem *rect : rects) {
            QCOMPARE(rect->acceptedMouseButtons(), Qt::NoButton);
            QVERIFY(!(rect->flags() & QGraphicsItem::ItemIsMovable));
            QVERIFY(!(rect->flags() & QGraphicsItem::ItemIsSelectable));
            QVERIFY(rect->deactivated);
        }
        // The left edge is the red rectangle's 100 and the right edge the blue one's 300 + 150 =
        // 450. The tolerance of 3 leaves room for the outline, which reaches beyond the rectangle.
        const QRectF content = detail->scene()->itemsBoundingRect();
        QVERIFY(qAbs(content.left() - 100) < 3 && qAbs(content.right() - 450) < 3);
        // One id for each rectangle. As a set it would also come out too small if both rebuilt
        // items carried the same id.
        QSet<int> shown;
        detail->collectShownItemIds(shown);
        QCOMPARE(shown.size(), 2);

        // Both colours show in the window.
        const QImage picture = groupdetailGrab(detail->view());
        QVERIFY(groupdetailPixels(picture, qRgb(255, 0, 0)) > 100);
        QVERIFY(groupdetailPixels(picture, qRgb(0, 0, 255)) > 100);

        // A second request raises the same window.
        zt::sceneHost()->showGroupDetail(groupId);
        QCOMPARE(zt::test::groupDetailWindows(window.get()).size(), 1);
        QCOMPARE(zt::test::groupDetailWindow(window.get(), groupId), detail);

        // Closing the last window takes the shade off and leaves the lists.
        QPointer<ShowGroupDetail> guard(detail);
        // Closing takes the window out of the lists at once, while the object itself may be
        // deleted later from the event loop. The lists are therefore checked directly, and the
        // guard below, which turns null on deletion, is waited for.
        detail->close();
        QVERIFY(zt::test::groupDetailWindows(window.get()).isEmpty());
        QVERIFY(!zt::test::details(window.get()).graphicsTools()->detailWindows().contains(detail));
        QVERIFY(!zt::test::pageScene(window.get())->shadeItem()->isVisible());
        QTRY_VERIFY(!guard);
    }

    // Each row gives the content's size, the free width and the expected result. In the narrow row
    // the room is 510 - 10 = 500; less two margins of 10 that leaves 480, half of it is 240, and
    // with the margins back the height is 260.
    void fitsTheContentIntoTheView_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<int>("placementWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("viewHeight");
        // Frame extras 10 x 30, button row 30, height cap 600: view height 540.
        // Wide: margin min(10, 540 >> 4) = 10; width (540 - 20) * 2 + 20.
        QTest::newRow("wide group") << 400.0 << 200.0 << 2000 << 1060 << 540;
        // Tall: q = 540 / 4 = 135, margin 135 >> 4 = 8; width (540 - 16) / 4 + 16.
        QTest::newRow("tall group") << 100.0 << 400.0 << 2000 << 147 << 540;
        // Too wide for the free area: width the room, height from it.
        QTest::newRow("narrow free area") << 400.0 << 200.0 << 510 << 500 << 260;
        // No content: two thirds of the screen width, less the frame.
        QTest::newRow("empty group") << 0.0 << 0.0 << 2000 << 590 << 540;
    }

    // Checks the size calculation alone with fixed numbers, so the result does not depend on the
    // real screen or window frame.
    void fitsTheContentIntoTheView()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(int, placementWidth);
        QFETCH(int, width);
        QFETCH(int, viewHeight);
        const ShowGroupDetail::InitialSize size =
            ShowGroupDetail::initialSize(w, h, placementWidth, 2000, 600, 10, 30, 30, 600);
        QCOMPARE(size.width, width);
        QCOMPARE(size.viewHeight, viewHeight);
    }

    void remembersItsPlacePerGroupWhileTheDocumentIsOpen()
    {
        openFixture(QStringLiteral("place"));
        ShowGroupDetail *detail = openDetail();
        QVERIFY(detail);
        // The first size: the view as high as two thirds of the screen allow.
        const QRect screen = zt::test::details(window.get()).detailScreenRect();
        // The window's height is the view plus this row of buttons, so the row is taken off
        // wherever the view's own height is meant.
        const int buttonRow = detail->form()->horizontalLayout->sizeHint().height();
        const int frameExtra = detail->frameGeometry().height() - detail->height();
        QVERIFY(detail->height() - buttonRow <= 2 * screen.height() / 3 - frameExtra);
        // The group is wide: the free width decides, and the view keeps its ratio.
        const double ratio = double(detail->view()->width()) / (detail->height() - buttonRow);
        // The group's 350 x 100 with a margin of 10 on every side makes 370 x 120, a ratio of
        // about 3.08. The tolerance of 0.3 takes up rounding and the small parts of the window
        // that are not view.
        QVERIFY2(qAbs(ratio - 370.0 / 120.0) < 0.3, qPrintable(QString::number(ratio)));

        // Kept for the end of the test, where an unusable stored place must lead back to this
        // size.
        const QSize firstSize = detail->size();
        detail->resize(420, 260);
        detail->move(detail->pos() + QPoint(30, 20));
        // The window system may apply a resize with a delay. The geometry to compare with later is
        // read only once the new size has arrived.
        QTRY_COMPARE(detail->size(), QSize(420, 260));
        const QRect before = detail->geometry();
        // Escape closes the window; the place is stored at once.
        QTest::keyClick(detail, Qt::Key_Escape);
        QVERIFY(zt::test::groupDetailWindows(window.get()).isEmpty());
        QVERIFY(zt::currentDocument()->groupDetailGeometries.contains(groupId));
        // Delivers the pending deletions now, so the old window is really gone before the group is
        // opened again and a new one has to be built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ShowGroupDetail *again = openDetail();
        QVERIFY(again);
        QTRY_COMPARE(again->geometry(), before);

        // A stored place that cannot be restored is ignored.
        again->close();
        // The window has stored its own valid place on closing. The broken bytes go in after that,
        // otherwise the close would overwrite them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        zt::currentDocument()->groupDetailGeometries.insert(groupId, QByteArray("broken"));
        ShowGroupDetail *third = openDetail();
        QVERIFY(third);
        QCOMPARE(third->size(), firstSize);
    }

    // A picture strip of the group shows in the window with the picture the
    // page shows, even when its file changed since the page read it.
    void aStripShowsThePicturePageShows()
    {
        openFixture(QStringLiteral("strip"), true);
        zt::TimeLineItem *onPage = nullptr;
        for (QGraphicsItem *item : zt::test::pageScene(window.get())->items())
            if (auto *strip = dynamic_cast<zt::TimeLineItem *>(item))
                onPage = strip;
        QVERIFY(onPage);
        // The page's picture need not be there as soon as the file is open, so the test waits for
        // it. It has to be loaded before the file is replaced below.
        QTRY_VERIFY(!onPage->picture().isNull());
        QCOMPARE(onPage->picture().pixel(10, 10), qRgb(0, 255, 0));
        // The file now holds another picture.
        QImage magenta(300, 150, QImage::Format_RGB32);
        // Magenta appears nowhere in the fixture, so a single such pixel in the window would show
        // that the file had been read again.
        magenta.fill(qRgb(255, 0, 255));
        const QString file = QFileInfo(zt::currentDocument()->fileName()).absolutePath()
                             + QStringLiteral("/images/strip.png");
        QVERIFY(QFile::remove(file));
        QVERIFY(magenta.save(file));

        ShowGroupDetail *detail = openDetail();
        QVERIFY(detail);
        zt::TimeLineItem *shown = nullptr;
        for (QGraphicsItem *item : detail->scene()->items())
            if (auto *strip = dynamic_cast<zt::TimeLineItem *>(item))
                shown = strip;
        QVERIFY(shown);
        const QImage picture = groupdetailGrab(detail->view());
        QVERIFY(groupdetailPixels(picture, qRgb(0, 255, 0)) > 100);
        QCOMPARE(groupdetailPixels(picture, qRgb(255, 0, 255)), 0);
        // Equal cache keys mean that both images share the same data. This is stronger than equal
        // pixels: the window took over the page's picture instead of decoding one of its own.
        QCOMPARE(shown->picture().cacheKey(), onPage->picture().cacheKey());
        detail->close();
    }

    void drawsWithoutTouchingTheDocument()
    {
        openFixture(QStringLiteral("draw"));
        ScrivoFile *document = zt::currentDocument();
        // Starting from a committed document, an unsaved change found at the end could only come
        // from the work in the detail window.
        QVERIFY(document->commit());
        QVERIFY(!document->hasUnsavedChanges());
        ShowGroupDetail *detail = openDetail();
        QVERIFY(detail);
        QWidget *viewport = detail->view()->viewport();
        const int before = groupdetailDark(groupdetailGrab(detail->view()));

        zt::test::selectToolById(window.get(), 3);
        const QPoint from(10, viewport->height() / 2);
        const QPoint to(viewport->width() - 10, viewport->height() / 2);
        groupdetailStroke(viewport, from, to);
        const int drawn = groupdetailDark(groupdetailGrab(detail->view()));
        // The count before already holds the rectangles' outlines, so only the increase tells of
        // the stroke. The line runs across almost the whole view, far more than 50 pixels.
        QVERIFY2(drawn > before + 50, qPrintable(QStringLiteral("%1 %2").arg(before).arg(drawn)));

        // Ctrl+Z in the window takes it back.
        QTest::keyClick(detail, Qt::Key_Z, Qt::ControlModifier);
        // The count has to return to the exact number from before the stroke, so a partly removed
        // line would fail as well.
        QCOMPARE(groupdetailDark(groupdetailGrab(detail->view())), before);

        // The main window's undo right after working there undoes there too.
        groupdetailStroke(viewport, from, to);
        QVERIFY(groupdetailDark(groupdetailGrab(detail->view())) > before + 50);
        QApplication::setActiveWindow(detail);
        // Activation arrives through the event loop, hence the waiting. The cast is there because
        // QCOMPARE needs both sides to be of the same type.
        QTRY_COMPARE(zt::test::views(window.get()).detailWindowInUse(), static_cast<zt::DetailDialog *>(detail));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUndo_triggered"));
        QCOMPARE(groupdetailDark(groupdetailGrab(detail->view())), before);
        // A detail window has no redo: the document's redo does not run either.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionRedo_triggered"));
        QCOMPARE(groupdetailDark(groupdetailGrab(detail->view())), before);

        detail->close();
        // Checked in two ways: the document does not count as changed, and below no freehand row
        // exists. A failed query there would give -1 and not pass for 0.
        QVERIFY(!document->hasUnsavedChanges());
        QCOMPARE(groupdetailCount(QStringLiteral("select count(*) from items where type = 'freehand'")), 0);
    }

    void theWindowInUseTakesZoomAndUndo()
    {
        openFixture(QStringLiteral("inuse"));
        ShowGroupDetail *detail = openDetail();
        QVERIFY(detail);
        // Names the detail window as the last active one by hand, then activates the main window,
        // which is the state after a user's click from the detail into the main window.
        zt::test::details(window.get()).setLastActiveDetail(detail);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QTRY_VERIFY(window->isActiveWindow());
        // The click that activated the main window: its zoom goes to the detail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        // Remembered to show that the main window's zoom command changes the detail only and
        // leaves the page as it was.
        const double pageZoom = zt::test::pageScene(window.get())->zoomLevel();
        QApplication::setActiveWindow(detail);
        QTRY_VERIFY(!window->isActiveWindow());
        QCOMPARE(zt::test::views(window.get()).detailWindowInUse(), static_cast<zt::DetailDialog *>(detail));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZoomIn_triggered"));
        QVERIFY(detail->zoom() > 1.1);
        QCOMPARE(zt::test::pageScene(window.get())->zoomLevel(), pageZoom);
        // Zoomed, the view scrolls and the hand button works.
        QTRY_VERIFY(detail->view()->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded);
        // More steps make the content clearly larger than the view. The hand button becomes
        // enabled only when there is something to pan.
        for (int i = 0; i < 6; ++i)
            detail->zoomIn();
        QTRY_VERIFY(detail->form()->butHand->isEnabled());
        QTest::keyClick(detail, Qt::Key_Space);
        QVERIFY(detail->scene()->isPanning());

        // Back in the main window and past the activating click: the page zooms.
        QApplication::setActiveWindow(window.get());
        QTRY_VERIFY(window->isActiveWindow());
        // Runs the calls queued by the activation. Only after them is the main window past its
        // activating click, with no detail window in use any more.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QVERIFY(!zt::test::views(window.get()).detailWindowInUse());
    }

    void everyToolChangeReachesTheWindows()
    {
        openFixture(QStringLiteral("tools"));
        ShowGroupDetail *detail = openDetail();
        QVERIFY(detail);
        // The wait cursor serves as a marker: if it has become an arrow after the tool change, the
        // change has reached this window.
        detail->setCursor(Qt::WaitCursor);
        zt::test::selectToolById(window.get(), 9);
        QCOMPARE(detail->cursor().shape(), Qt::ArrowCursor);
        // With the eraser chosen, a move without a button shows its outline.
        groupdetailMouse(detail->view()->viewport(), QEvent::MouseMove, QPoint(40, 40), Qt::NoButton);
        // The move was sent straight to the viewport, so it arrives whether or not the widget
        // tracks the mouse without a pressed button.
        QVERIFY(detail->scene()->eraserCursorShown());
    }

    void ctrlWheelZoomsThePlainWheelScrolls()
    {
        openFixture(QStringLiteral("wheel"));
        ShowGroupDetail *detail = openDetail();
        QVERIFY(detail);
        QWidget *viewport = detail->view()->viewport();
        const QPoint centre = viewport->rect().center();
        // An angle delta of 120 is one notch of an ordinary wheel. The three events differ only in
        // the Ctrl key and the sign, so the zoom can be put down to those.
        QWheelEvent plain(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &plain);
        QCOMPARE(detail->zoom(), 1.0);
        QWheelEvent zoomIn(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &zoomIn);
        QVERIFY(detail->zoom() > 1.1);
        QWheelEvent zoomOut(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                            Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &zoomOut);
        // One notch in and one out must cancel each other. The tiny tolerance allows for rounding
        // in the last bits of the product.
        QVERIFY(qAbs(detail->zoom() - 1.0) < 1e-9);
    }

    void pageAndDocumentChangesCloseEveryWindow()
    {
        openFixture(QStringLiteral("close"));
        ShowGroupDetail *detail = openDetail();
        QVERIFY(detail);
        QPointer<ShowGroupDetail> guard(detail);
        const int page = zt::currentDocument()->actPageId();
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionNextPage_triggered"));
        QVERIFY(zt::currentDocument()->actPageId() != page);
        QVERIFY(zt::test::groupDetailWindows(window.get()).isEmpty());
        QVERIFY(zt::test::details(window.get()).graphicsTools()->detailWindows().isEmpty());
        QTRY_VERIFY(!guard);

        // Closing the document while a window is open, then choosing a tool:
        // the window left every list at its close, so nothing dangles, and no
        // place of the old document reaches the next one.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPrevPage_triggered"));
        // The group is on page 1, so the test had to turn back before its window could open again.
        QVERIFY(openDetail());
        zt::test::replaceDocument(window.get());
        QVERIFY(zt::test::groupDetailWindows(window.get()).isEmpty());
        QVERIFY(zt::test::details(window.get()).graphicsTools()->detailWindows().isEmpty());
        // A tool is chosen twice, once while the closed window may still be waiting for its
        // deletion and once after the deletion has been delivered. Either call would reach a stale
        // pointer left in the tool bar's list.
        zt::test::selectToolById(window.get(), 3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        zt::test::selectToolById(window.get(), 0);
        QVERIFY(zt::currentDocument());
        QVERIFY(zt::currentDocument()->groupDetailGeometries.isEmpty());
    }

    void groupByIdTurnsToItsPage()
    {
        openFixture(QStringLiteral("byid"));
        const int first = zt::currentDocument()->actPageId();
        // Leaves the group's page first, so that the request by id has to turn back to it.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionNextPage_triggered"));
        QVERIFY(zt::currentDocument()->actPageId() != first);
        zt::test::showGroupDetailById(window.get(), groupId);
        QCOMPARE(zt::currentDocument()->actPageId(), first);
        QVERIFY(zt::test::groupDetailWindow(window.get(), groupId));
        // A group without items does nothing.
        zt::test::showGroupDetailById(window.get(), groupId + 100);
        // The fixture has a single group, so the id 100 higher belongs to none. The one window
        // counted is that of the earlier request.
        QCOMPARE(zt::test::groupDetailWindows(window.get()).size(), 1);
    }

    void quitButtonClosesADetailWindowFirst()
    {
        // The close button is the panel's when the window is made.
        window.reset();
        // Has to be set between destroying the old window and making the new one, because the
        // button is placed while the window is being made.
        zt::prefs().setFlag(zt::PrefCloseWinBut, true);
        window = zt::test::makeWindow();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        openFixture(QStringLiteral("quit"));
        auto *quit = window->findChild<QPushButton *>(QStringLiteral("quitApp"));
        QVERIFY(quit);
        ShowGroupDetail *detail = openDetail();
        QVERIFY(detail);
        // The button's tip follows its current role: with a detail window open it closes that
        // window, and after the last one has gone it offers to quit again.
        QCOMPARE(quit->toolTip(), QStringLiteral("Zavřít okno detailu"));
        QPointer<ShowGroupDetail> guard(detail);
        // Calls the slot by name, as a click on the button would. The main window must survive it,
        // since the button's tip is read right afterwards.
        QMetaObject::invokeMethod(zt::test::panels(window.get()).navigPanel(), "on_quitApp_clicked");
        QVERIFY(zt::test::groupDetailWindows(window.get()).isEmpty());
        QCOMPARE(quit->toolTip(), QStringLiteral("Ukončit aplikaci"));
        QTRY_VERIFY(!guard);
        zt::prefs().setFlag(zt::PrefCloseWinBut, false);
    }

    // The area window uses no margins. The small picture has a ratio of 40 / 30, so a view 540
    // high gets a width of 540 * 4 / 3 = 720.
    void areaWindowFitsThePictureAndLeavesTheToolAlone_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<int>("placementWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("viewHeight");
        // Screen 1200 x 900: cap 600, view height 600 - 30 - 30 = 540.
        QTest::newRow("small picture enlarged") << 40.0 << 30.0 << 2000 << 720 << 540;
        // The room is 1010 - 10 = 1000, less than the 2160 that the full height would ask for. The
        // width is cut to 1000 and the height follows as 1000 * 400 / 1600 = 250.
        QTest::newRow("wide picture narrowed to the room") << 1600.0 << 400.0 << 1010 << 1000 << 250;
        // Without a height there is no ratio to divide by. The width is then two thirds of the
        // screen less the frame, 800 - 10 = 790, and the view keeps its full height.
        QTest::newRow("picture of height 0") << 100.0 << 0.0 << 2000 << 790 << 540;
    }

    void areaWindowFitsThePictureAndLeavesTheToolAlone()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(int, placementWidth);
        QFETCH(int, width);
        QFETCH(int, viewHeight);
        const zt::ShowPixmapDetail::InitialSize size =
            zt::ShowPixmapDetail::initialSize(w, h, placementWidth, 2000, 1200, 900, 10, 30, 30);
        QCOMPARE(size.width, width);
        QCOMPARE(size.viewHeight, viewHeight);
    }

    // With "Vybraný výřez do okna" checked a rectangle dragged on the page runs
    // "Detail oblasti" modally with that area; its opener deletes it.
    void aDraggedAreaRunsTheAreaWindow()
    {
        openFixture(QStringLiteral("drag"));
        zt::test::selectToolById(window.get(), 10);
        zt::test::panels(window.get()).navigPanel()->setZoom2WinChecked(true);
        auto *pageView = qobject_cast<QGraphicsView *>(zt::test::panels(window.get()).view());
        QVERIFY(pageView);
        QWidget *viewport = pageView->viewport();
        // The dragged area runs from 90, 90 to 260, 210, which takes in the whole red rectangle
        // with 10 to spare on each side and stays clear of the blue one at 300.
        const QPoint from = pageView->mapFromScene(QPointF(90, 90));
        const QPoint to = pageView->mapFromScene(QPointF(260, 210));
        QString title;
        int redPixels = 0;
        QPointer<zt::ShowPixmapDetail> shown;
        // Releasing the mouse runs the window modally and does not return until it is closed. The
        // timer is therefore set up before the drag and fires inside the modal event loop, where
        // it inspects the window and closes it.
        QTimer::singleShot(0, this, [&] {
            shown = qobject_cast<zt::ShowPixmapDetail *>(QApplication::activeModalWidget());
            if (!shown)
                return;
            title = shown->windowTitle();
            QTest::qWaitForWindowExposed(shown.data());
            redPixels = groupdetailPixels(groupdetailGrab(shown->view()), qRgb(255, 0, 0));
            // Ends the modal run, which lets the release event below return and the test go on to
            // its checks.
            QTest::keyClick(shown.data(), Qt::Key_Escape);
        });
        groupdetailMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 6; ++step)
            groupdetailMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 6, Qt::LeftButton);
        groupdetailMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
        QCOMPARE(title, QStringLiteral("Detail oblasti"));
        QVERIFY(redPixels > 100);
        // The pointer is null as soon as the drag is over, with no waiting: the opener has deleted
        // the window before the release returned.
        QVERIFY(!shown);
        // The choice holds for one area only and is unchecked afterwards, while the tool stays the
        // same.
        QVERIFY(!zt::test::panels(window.get()).navigPanel()->isZoom2WinChecked());
        QVERIFY(zt::test::details(window.get()).graphicsTools()->detailWindows().isEmpty());
        QCOMPARE(zt::test::details(window.get()).graphicsTools()->currentTool(), 10);
    }

    void areaWindowShowsThePicture()
    {
        openFixture(QStringLiteral("area"));
        zt::test::selectToolById(window.get(), 10);
        QPixmap picture(200, 100);
        picture.fill(Qt::green);
        {
            zt::ShowPixmapDetail detail(picture);
            QCOMPARE(detail.windowTitle(), QStringLiteral("Detail oblasti"));
            // Here the window is a local variable. Deleting itself on close would free an object
            // on the stack, so its lifetime is left to whoever made it.
            QVERIFY(!detail.testAttribute(Qt::WA_DeleteOnClose));
            // The window enters the tool bar's list already in its constructor, before it is
            // shown.
            QVERIFY(zt::test::details(window.get()).graphicsTools()->detailWindows().contains(&detail));
            detail.show();
            QVERIFY(QTest::qWaitForWindowExposed(&detail));
            const QRect screen = zt::test::details(window.get()).detailScreenRect();
            const int buttonRow = detail.form()->horizontalLayout->sizeHint().height();
            const int frameExtra = detail.frameGeometry().height() - detail.height();
            QVERIFY(detail.height() - buttonRow <= 2 * screen.height() / 3 - frameExtra);
            // The picture fills the view at its aspect ratio.
            const QRect shown = detail.view()->mapFromScene(detail.pixmapItem()->boundingRect()).boundingRect();
            // With the ratio kept, one direction is enough to fill the view; the other may leave a
            // border. Two pixels are allowed for rounding.
            QVERIFY(qAbs(shown.height() - detail.view()->viewport()->height()) <= 2
                    || qAbs(shown.width() - detail.view()->viewport()->width()) <= 2);
            QVERIFY(groupdetailPixels(groupdetailGrab(detail.view()), qRgb(0, 255, 0)) > 1000);
            // Rejecting takes the window out of the list while it still exists, before the end of
            // the block destroys it.
            detail.reject();
            QVERIFY(!zt::test::details(window.get()).graphicsTools()->detailWindows().contains(&detail));
        }
        QCOMPARE(zt::test::details(window.get()).graphicsTools()->currentTool(), 10);
        // Places are remembered for groups only, so the area window leaves nothing in the
        // document.
        QVERIFY(zt::currentDocument()->groupDetailGeometries.isEmpty());
    }

    // Glyph texts given to "Detail oblasti" lie at their rectangles in the
    // picture's coordinates under the given transform, drawn over the picture.
    void areaWindowLaysTheGlyphTexts()
    {
        openFixture(QStringLiteral("glyphs"));
        QPixmap picture(200, 100);
        picture.fill(Qt::green);
        QString error;
        QByteArray glyphs;
        // The text is one blue square of 10 x 10 units placed at 5, 5. The view box and the size
        // are both 50 x 20, so one unit is one picture pixel. A result of 0 means success, and the
        // bytes come back in glyphs.
        QCOMPARE(zt::buildSvgText(error, glyphs, nullptr,
                                  "<html><body><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50px\" "
                                  "height=\"20px\" viewBox=\"0 0 50 20\"><defs><symbol id=\"a\" "
                                  "data-unicode=\"0041\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 "
                                  "Z\"></path></symbol></defs><g style=\"fill:rgb(0,0,255)\"><use xlink:href=\"#a\" "
                                  "x=\"5\" y=\"5\"></use></g></svg></body></html>",
                                  false, nullptr, QString()),
                 0);
        // A QRect made from two points includes both corners, so this one is 69 - 20 + 1 = 50 wide
        // and 29 - 10 + 1 = 20 high.
        const QList<zt::SvgTextFragment> texts{{QRect(QPoint(20, 10), QPoint(69, 29)), glyphs}};
        // The transform acts about the text's own corner: at scale 2 the size doubles to 100 x 40,
        // but the text still starts at 20, 10 instead of moving to 40, 20.
        for (const auto &[transform, place] :
             {qMakePair(QTransform(), QRectF(20, 10, 50, 20)), qMakePair(QTransform::fromScale(2, 2), QRectF(20, 10, 100, 40))}) {
            zt::ShowPixmapDetail detail(picture, texts, transform);
            QGraphicsItem *text = nullptr;
            for (QGraphicsItem *item : detail.scene()->items())
                if (dynamic_cast<zt::GraphicsFileItem *>(item))
                    text = item;
            QVERIFY(text);
            QCOMPARE(text->sceneBoundingRect(), place);
            detail.show();
            QVERIFY(QTest::qWaitForWindowExposed(&detail));
            const QImage shown = groupdetailGrab(detail.view());
            // The glyph's square, 10 units at 5, 5 of its rectangle, in blue
            // over the green picture.
            const QRectF glyph = transform.mapRect(QRectF(5, 5, 10, 10)).translated(20, 10);
            // Without scaling the square lies at 25, 15 and is 10 wide, with its centre at 30, 20.
            // At scale 2 it lies at 30, 20 and is 20 wide, with its centre at 40, 30. The view's
            // own fit is added by mapFromScene.
            const QRect onScreen = detail.view()->mapFromScene(glyph).boundingRect();
            QCOMPARE(QColor(shown.pixel(onScreen.center())), QColor(Qt::blue));
            // The point 150, 80 is outside both text rectangles, as the larger one ends at 120,
            // 50. The bare picture has to show there.
            QCOMPARE(QColor(shown.pixel(detail.view()->mapFromScene(QPointF(150, 80)))), QColor(Qt::green));
            detail.reject();
        }
    }
};

// Supplies the main function with a QApplication. The class with Q_OBJECT is defined in this
// source file, so its generated moc code has to be included at the end.
QTEST_MAIN(TestGroupDetail)
#include "tst_groupdetail.moc"
