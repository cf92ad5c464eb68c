// test-needs: xvfb
// The staged program with a picture whose image map holds one region without
// targets, a second picture, a text and a group of two rectangles: the picture
// is selected, "Obrázková mapa..." opens the editor, a double click on the
// region opens "Výběr položky", the group's row is checked and both dialogs
// are confirmed. Saved and opened again, the region names the group.
// Two rectangles selected with a rubber band become an image map over a new
// picture ("Vytvořit obrázkovou mapu...", called by its slot because the
// command is not offered in the menus): saved, the picture lies at the page
// origin in its own size with one region per rectangle where it lay, and the
// rectangles are hidden; a picture larger than the page is shown through a
// copy that fits it, and the regions are counted in that copy's pixels.
// "Audio" in a region's menu opens the picker with the page's sounds; the
// chosen one is saved with the region.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <memory>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The same colour as the "#ff283cdc" the tests store for the reference rectangle: 40 is 0x28, 60
// is 0x3c and 220 is 0xdc. Change one without the other and startOn() no longer finds the page on
// the screen.
const QColor itempickerprogramBlue(40, 60, 220);
// Page place of the blue rectangle from which startOn() works out where the page lies on the
// screen. It is clear of the other items the tests lay out, so clicks, drags and colour searches
// on those do not touch it.
const QRect itempickerprogramReference(600, 450, 40, 40);
// Fills the map picture. The tests find the picture again by this colour, in the editor's view and
// in the picker's preview.
const QColor itempickerprogramGreen(0, 200, 0);
// As large as the 200 x 150 picture shown in it, so a picture pixel is a page unit: the region
// from 50,40 to 150,110 covers 150,140 to 250,210 on the page.
const QRect itempickerprogramMapPlace(100, 100, 200, 150);

// Writes a picture of a single colour and makes the folders above it first. A folder that could
// not be made shows up as a failed save, so checking the one result is enough.
bool itempickerprogramPicture(const QString &file, const QColor &colour, const QSize &size)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(file);
}

} // namespace

// Each test writes its own document, runs the program on it as a separate process, drives that
// through the X display and the command file, and reads the saved rows after the program has
// ended. A failed QVERIFY in startOn() or saveAndClose() leaves just that helper, so callers must
// ask QTest::currentTestFailed() before going on.
class TestItemPickerProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // Starts the program on the document with fresh state and command files,
    // and waits until its page is on the screen.
    void startOn(QProcess &program, const QString &path, unsigned long &window, zt::xtest::PageOnScreen &page)
    {
        // Both paths must be set before the start, which hands them to the program. New ones for
        // each start keep the waits below from being satisfied by the state of an earlier run.
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForShownPage(probePath);
        // The title ends in the bare file name, so /some/folder/mapa.zt is awaited as "Quorvane -
        // mapa.zt".
        window = x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(), 20000);
        QVERIFY(window);
        // The page is measured from a screen grab, so the window must have stopped moving and
        // painting first; otherwise the clicks derived from the page's place would miss.
        zt::xtest::waitForStillScreen(x);
        page = zt::xtest::findPageOnScreen(x, itempickerprogramBlue, itempickerprogramReference);
        QVERIFY2(page.isValid(), "the page is not on the screen");
    }

    // The commands given so far have run: saves, closes and waits for the end.
    void saveAndClose(QProcess &program, unsigned long window, int commandsGiven)
    {
        // commandsGiven must be the exact number of commands the test itself has sent. With 1
        // given, this waits for "1", sends the save and then waits for "2"; a wrong count makes
        // one of the waits look for the wrong moment.
        waitForProbe(QStringLiteral("commandsRun"), QString::number(commandsGiven));
        command("invoke on_actionSave_triggered");
        waitForProbe(QStringLiteral("commandsRun"), QString::number(commandsGiven + 1));
        QVERIFY(x.requestClose(window));
        // The question about changes may or may not come, and its absence is no failure. The save
        // has already run by now, so what the tests check is in the file before the question is
        // answered.
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_n));
        // The tests read the file right after this helper, so the process must have ended and
        // finished its writing.
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
    }

private slots:
    void initTestCase()
    {
        // Keys and pointer are checked separately because the tests need both: they type paths and
        // shortcuts, and they click, double click and drag.
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    // The region starts with an empty target, so a group id found in it afterwards can only have
    // come through the two dialogs.
    void doubleClickOpensPicker()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/mapa.zt");
        int picture = -1;
        int group = -1;
        {
            // The block ends the life of the document object before the program is started on the
            // same file.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Mapa");
            // A white page keeps the background apart from the blue and green that are searched
            // for on the screen.
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            // Qt's default connection, taken after the document object has been made; the rows go
            // in through it and are committed through the document at the end of the block.
            QSqlDatabase db = QSqlDatabase::database();
            const int page = document.actPageId();
            QString error;
            QVERIFY2(zt::xtest::addRectRow(db, page, itempickerprogramReference, QStringLiteral("#ff283cdc"),
                                           QStringLiteral("#ff283cdc"), &error)
                         > 0,
                     qPrintable(error));
            QVERIFY(itempickerprogramPicture(folder + QStringLiteral("/images/zelena.png"), itempickerprogramGreen,
                                             QSize(200, 150)));
            // The grey is far from the searched green, so this second picture is not mistaken for
            // the first in the picker's list.
            QVERIFY(itempickerprogramPicture(folder + QStringLiteral("/images/seda.png"), QColor(150, 150, 150),
                                             QSize(100, 80)));
            // The id is kept because the region is tied to it and the saved row is compared with
            // it at the end.
            picture = zt::xtest::addItemRow(db, page, QStringLiteral("image"), QStringLiteral("images/zelena.png"),
                                            itempickerprogramMapPlace, 60, {{QStringLiteral("group_id"), -1}});
            QVERIFY(zt::xtest::addItemRow(db, page, QStringLiteral("image"), QStringLiteral("images/seda.png"),
                                          QRect(400, 100, 100, 80), 60, {{QStringLiteral("group_id"), -1}})
                    > 0);
            QVERIFY(zt::xtest::addItemRow(db, page, QStringLiteral("text"),
                                          QStringLiteral("<html><body><p>Praha</p></body></html>"),
                                          QRect(100, 300, 200, 60), 60, {{QStringLiteral("group_id"), -1}})
                    > 0);
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("insert into item_groups(layer) values(65)")));
            // The id has to be read before q is prepared for the next statement, which replaces
            // the result it comes from.
            group = q.lastInsertId().toInt();
            const int r1 = zt::xtest::addRectRow(db, page, QRect(400, 300, 50, 50), QStringLiteral("#ffff0000"),
                                                 QStringLiteral("#ffff0000"), &error);
            const int r2 = zt::xtest::addRectRow(db, page, QRect(470, 300, 50, 50), QStringLiteral("#ffff0000"),
                                                 QStringLiteral("#ffff0000"), &error);
            QVERIFY2(r1 > 0 && r2 > 0, qPrintable(error));
            // The rectangles are added as ordinary rows and joined to the group afterwards, when
            // their ids and the group's are known.
            q.prepare(QStringLiteral("update items set group_id = ? where id in (?, ?)"));
            q.addBindValue(group);
            q.addBindValue(r1);
            q.addBindValue(r2);
            QVERIFY(q.exec());
            // The region covers the middle of the picture; its edges stay green.
            q.prepare(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, action_group, "
                                     "ord) values(?, '50,40;150,40;150,110;50,110', '', 0, '', 0)"));
            // The region's corners are in the picture's own pixels. Its middle, 100,75, is also
            // the middle of the 200 x 150 picture, so the later double click on the picture's
            // centre hits the region.
            q.addBindValue(picture);
            QVERIFY(q.exec());
            // The program is another process and sees the rows only once they are committed.
            document.commit();
        }

        {
            // Destroying a QProcess kills a program that is still running, so an early return from
            // this block leaves none behind on the display.
            QProcess program;
            unsigned long window = 0;
            zt::xtest::PageOnScreen page;
            startOn(program, path, window, page);
            if (QTest::currentTestFailed())
                return;
            // The centre, 199,174, lies inside the region. That still selects the picture here
            // because the region has no target; the sound test, whose region has one, has to click
            // beside it.
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(itempickerprogramMapPlace.center().x(),
                                                      itempickerprogramMapPlace.center().y())));
            // The command works on the selected picture, so the click must have taken effect
            // before it is sent.
            zt::xtest::waitForStillScreen(x);
            // The one command this test sends itself, hence the 1 passed to saveAndClose().
            command("invoke on_actionEditImageMaps_triggered");
            QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Obrázková mapa")));

            // The picture inside the editor's view, by its green edges.
            const QRect view = locateOnScreen(QStringLiteral("imageMapView"));
            QVERIFY(!view.isEmpty());
            QRect green;
            QElapsedTimer timer;
            timer.start();
            // The dialog can be up before its picture is painted, so the screen is grabbed again
            // every 100 ms for up to 20 seconds. The size limits keep a few green pixels or a half
            // painted picture from being taken for the whole.
            while (timer.elapsed() < 20000) {
                // Just the view is searched, because the page behind the dialog shows the same
                // green picture.
                green = zt::xtest::findColour(x.grabScreen().copy(view), itempickerprogramGreen, 12);
                if (green.width() > 40 && green.height() > 30)
                    break;
                QThread::msleep(100);
            }
            QVERIFY2(green.width() > 40, "the picture is not in the editor");
            // The green area was found in a cut-out of the screen and is moved back to screen
            // coordinates: with the view at 300,200, a centre of 150,120 becomes 450,320.
            const QPoint centre = green.translated(view.topLeft()).center();
            QVERIFY(x.movePointer(centre.x(), centre.y()));
            // The four events follow each other without a wait; a pause longer than the double
            // click time would make them two single clicks.
            QVERIFY(x.pressButton(true) && x.pressButton(false) && x.pressButton(true) && x.pressButton(false));

            QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Výběr položky")));
            // Rows: the two pictures, the text, then the group.
            const QRect groupButton = locateOnScreen(QStringLiteral("selectRow3"));
            QVERIFY(!groupButton.isEmpty());
            zt::xtest::waitForStillScreen(x);
            zt::xtest::saveScreenshot(x, QStringLiteral("itempicker.png"));
            // The green picture's preview in the list opens its enlarged copy, titled "Detail".
            const QRect table = locateOnScreen(QStringLiteral("tableView"));
            QVERIFY(!table.isEmpty());
            const QRect preview = zt::xtest::findColour(x.grabScreen().copy(table), itempickerprogramGreen, 12);
            QVERIFY2(preview.width() > 10, "no preview of the picture in the list");
            QVERIFY(zt::xtest::clickOnScreen(x, preview.translated(table.topLeft()).center()));
            const unsigned long detail = zt::xtest::waitForDialog(x, QStringLiteral("Detail"));
            QVERIFY2(detail, "no window with the enlarged picture");
            QCOMPARE(x.windowTitle(detail), QStringLiteral("Detail"));
            zt::xtest::saveScreenshot(x, QStringLiteral("itempickerdetail.png"));
            QVERIFY(x.tapKey(XK_Escape));
            // Until the enlarged picture is gone it could take the click meant for the row's
            // button.
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Detail")));
            QVERIFY(zt::xtest::clickOnScreen(x, groupButton.center()));
            click(QStringLiteral("butOK"));
            // Both dialogs name their button "butOK", so the picker must have gone before the
            // second click, which is meant for the editor.
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Výběr položky")));
            click(QStringLiteral("butOK"));
            saveAndClose(program, window, 1);
            if (QTest::currentTestFailed())
                return;
        }

        const QList<QVariantMap> maps = zt::xtest::readRows(
            path, QStringLiteral("select image_id, action_id, action_group from image_maps"));
        // Still a single row: the target was put into the existing region and no second region was
        // made.
        QCOMPARE(maps.size(), 1);
        QCOMPARE(maps.first().value(QStringLiteral("image_id")).toInt(), picture);
        QCOMPARE(maps.first().value(QStringLiteral("action_id")).toString(), QString::number(group));
        // The kind of target beside its id: "1" goes with a group, while the other tests see "0"
        // for a single item and "2" for a sound.
        QCOMPARE(maps.first().value(QStringLiteral("action_group")).toString(), QStringLiteral("1"));
    }

    // "Audio" of a region whose target is a picture opens the picker in sound
    // mode: no type filter, an empty row for "no sound" and the page's one
    // sound. The sound chosen there is stored with the region.
    void soundFromRegionMenu_data()
    {
        // Both rows run the same steps; the flag decides whether openbox is started first.
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("plain") << false;
        // Framed by a window manager, the picker still fits the screen whole.
        QTest::newRow("under a window manager") << true;
    }

    void soundFromRegionMenu()
    {
        QFETCH(bool, windowManager);
        // Declared outside the program's block so that it outlives the program. On an early return
        // its destructor ends openbox too.
        QProcess manager;
        if (windowManager) {
            // Lets openbox's own error messages appear in the test's output, where they help when
            // it does not take the display.
            manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            manager.start(QStringLiteral("openbox"), QStringList());
            QVERIFY2(manager.waitForStarted(10000), "openbox did not start");
            // A started process does not manage windows yet. The program is opened only after
            // openbox has the display, so that its windows get their frames.
            QVERIFY2(QTest::qWaitFor([this] { return x.windowManagerRuns(); }, 20000),
                     "openbox did not take the display");
        }
        const QString folder = TestEnv::freshDir(QStringLiteral("sounddoc"));
        const QString path = folder + QStringLiteral("/zvuk.zt");
        int picture = -1;
        int target = -1;
        int sound = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Zvuk");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            QSqlDatabase db = QSqlDatabase::database();
            const int page = document.actPageId();
            QString error;
            QVERIFY2(zt::xtest::addRectRow(db, page, itempickerprogramReference, QStringLiteral("#ff283cdc"),
                                           QStringLiteral("#ff283cdc"), &error)
                         > 0,
                     qPrintable(error));
            QVERIFY(itempickerprogramPicture(folder + QStringLiteral("/images/zelena.png"), itempickerprogramGreen,
                                             QSize(200, 150)));
            QVERIFY(itempickerprogramPicture(folder + QStringLiteral("/images/seda.png"), QColor(150, 150, 150),
                                             QSize(100, 80)));
            picture = zt::xtest::addItemRow(db, page, QStringLiteral("image"), QStringLiteral("images/zelena.png"),
                                            itempickerprogramMapPlace, 60, {{QStringLiteral("group_id"), -1}});
            target = zt::xtest::addItemRow(db, page, QStringLiteral("image"), QStringLiteral("images/seda.png"),
                                           QRect(400, 100, 100, 80), 60, {{QStringLiteral("group_id"), -1}});
            // The sound exists as a row only; no wav file is written for it. The picker's list and
            // the saved region are checked by this row's id.
            sound = zt::xtest::addItemRow(db, page, QStringLiteral("audio"), QStringLiteral("sounds/zvonek.wav"),
                                          QRect(400, 300, 32, 32), 60,
                                          {{QStringLiteral("group_id"), -1}, {QStringLiteral("name"), QStringLiteral("Zvonek")}});
            QVERIFY(picture > 0 && target > 0 && sound > 0);
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, action_group, "
                                     "ord) values(?, '50,40;150,40;150,110;50,110', ?, 0, '0', 0)"));
            // Unlike in the picker test, the region already has a target here, the grey picture,
            // with "0" as its kind. The sound must be added to it and must not replace it.
            q.addBindValue(picture);
            q.addBindValue(QString::number(target));
            QVERIFY(q.exec());
            document.commit();
        }

        {
            QProcess program;
            unsigned long window = 0;
            zt::xtest::PageOnScreen page;
            startOn(program, path, window, page);
            if (QTest::currentTestFailed())
                return;
            // Has to follow startOn(), which gives commandsPath its new folder; set earlier, this
            // would point beside the previous run's command file.
            describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
            // The picture is selected by a click beside its region, which would
            // bring the region's target into play.
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(itempickerprogramMapPlace.right() - 10,
                                                      itempickerprogramMapPlace.bottom() - 10)));
            zt::xtest::waitForStillScreen(x);
            // The editor's shortcut, as the item's menu names it.
            QVERIFY(x.holdKey(XK_Control_L, true) && x.holdKey(XK_Shift_L, true));
            QVERIFY(x.tapKey(XK_M));
            // The modifiers must be let go again, or the keys and clicks that follow would arrive
            // as Ctrl+Shift combinations.
            QVERIFY(x.holdKey(XK_Shift_L, false) && x.holdKey(XK_Control_L, false));
            QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Obrázková mapa")));
            const QRect view = locateOnScreen(QStringLiteral("imageMapView"));
            QVERIFY(!view.isEmpty());
            QRect green;
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < 20000) {
                green = zt::xtest::findColour(x.grabScreen().copy(view), itempickerprogramGreen, 12);
                // The same limits as in the picker test: go on once the picture stands in the
                // view, not at its first green pixels.
                if (green.width() > 40 && green.height() > 30)
                    break;
                QThread::msleep(100);
            }
            QVERIFY2(green.width() > 40, "the picture is not in the editor");
            const QPoint centre = green.translated(view.topLeft()).center();
            // The picture's centre is inside the region, so the menu opened there is the region's.
            QVERIFY2(chooseFromContextMenu(x, describedPath, centre, QStringLiteral("Audio")),
                     "no enabled \"Audio\" in the region's menu");

            QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Výběr položky")));
            // The empty row and the one sound of the page; nothing else.
            const QRect soundButton = locateOnScreen(QStringLiteral("selectRow1"));
            QVERIFY(!soundButton.isEmpty());
            QVERIFY(!locateOnScreen(QStringLiteral("selectRow0")).isEmpty());
            // The rows that must exist are found first, so a missing third row means a short list
            // and not a picker still being built. The limit of 500 keeps the wait short, as
            // nothing is expected here or for the type filter below.
            QVERIFY(locateOnScreen(QStringLiteral("selectRow2"), 500).isEmpty());
            QVERIFY(locateOnScreen(QStringLiteral("cbType"), 500).isEmpty());
            zt::xtest::waitForStillScreen(x);
            zt::xtest::saveScreenshot(x, windowManager ? QStringLiteral("itempickersound-framed.png")
                                                       : QStringLiteral("itempickersound.png"));
            // The whole picker on the screen: its title bar and its bottom row.
            const QRect screen(QPoint(0, 0), x.grabScreen().size());
            const QRect ok = locateOnScreen(QStringLiteral("butOK"));
            // The whole button has to lie on the screen; one cut off by the lower edge fails, and
            // the message gives both sizes.
            QVERIFY2(!ok.isEmpty() && screen.contains(ok),
                     qPrintable(QStringLiteral("OK at %1,%2 %3x%4 on a screen of %5x%6")
                                    .arg(ok.x()).arg(ok.y()).arg(ok.width()).arg(ok.height())
                                    .arg(screen.width()).arg(screen.height())));
            if (windowManager) {
                const unsigned long picker = zt::xtest::waitForDialog(x, QStringLiteral("Výběr položky"));
                // A framed window's content begins below its title bar, so a top at 0 or above
                // leaves no room on the screen for the bar.
                QVERIFY2(x.windowPosition(picker).y() > 0, "the picker's title bar is off the screen");
            }
            QVERIFY(zt::xtest::clickOnScreen(x, soundButton.center()));
            click(QStringLiteral("butOK"));
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Výběr položky")));
            click(QStringLiteral("butOK"));
            // No command was sent through the command file in this test: the editor was opened by
            // its shortcut and the picker from the menu. The count is therefore 0.
            saveAndClose(program, window, 0);
            if (QTest::currentTestFailed())
                return;
        }

        if (windowManager) {
            // Openbox is stopped only after the program has ended, and its end is awaited so that
            // the next test gets a display without a window manager.
            manager.terminate();
            QVERIFY(manager.waitForFinished(10000));
        }
        const QList<QVariantMap> maps = zt::xtest::readRows(
            path, QStringLiteral("select image_id, action_id, action_group from image_maps"));
        QCOMPARE(maps.size(), 1);
        QCOMPARE(maps.first().value(QStringLiteral("image_id")).toInt(), picture);
        // The sound's id follows the old target's after a comma, and the kinds line up with the
        // ids: target 3 and sound 4 are stored as "3,4" with "0,2".
        QCOMPARE(maps.first().value(QStringLiteral("action_id")).toString(),
                 QStringLiteral("%1,%2").arg(target).arg(sound));
        QCOMPARE(maps.first().value(QStringLiteral("action_group")).toString(), QStringLiteral("0,2"));
    }

    void mapFromSelection_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("expectedRegions");
        // Corners run top left, bottom left, bottom right, top right, and are compared as text, so
        // their order counts. The rectangle at 100,100 with 60 x 50 ends at 160,150, which gives
        // the first string.
        QTest::newRow("smaller than the page")
            << QSize(300, 200)
            << QStringList{"100,100;100,150;160,150;160,100", "220,120;220,150;260,150;260,120"};
        // The page shows a copy of 800 x 600, whose pixels the map counts in:
        // the rectangles' places at half their size.
        QTest::newRow("larger than the page")
            << QSize(1600, 1200) << QStringList{"50,50;50,75;80,75;80,50", "110,60;110,75;130,75;130,60"};
    }
    void mapFromSelection()
    {
        QFETCH(QSize, size);
        QFETCH(QStringList, expectedRegions);
        const QString folder = TestEnv::freshDir(QStringLiteral("selectiondoc"));
        const QString path = folder + QStringLiteral("/vyber.zt");
        // The picture starts outside the document's folder, so a stored path under
        // images/user_images/ shows that the program took it into the document's media.
        const QString picturePath = TestEnv::freshDir(QStringLiteral("outside")) + QStringLiteral("/podklad.png");
        QVERIFY(itempickerprogramPicture(picturePath, QColor(250, 240, 200), size));
        // The expected regions in the data rows are worked out from these two places; they must be
        // changed together.
        const QRect firstPlace(100, 100, 60, 50);
        const QRect secondPlace(220, 120, 40, 30);
        int first = -1;
        int second = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Vyber");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            QSqlDatabase db = QSqlDatabase::database();
            const int page = document.actPageId();
            QString error;
            QVERIFY(zt::xtest::addRectRow(db, page, itempickerprogramReference, QStringLiteral("#ff283cdc"),
                                          QStringLiteral("#ff283cdc"), &error)
                    > 0);
            first = zt::xtest::addRectRow(db, page, firstPlace, QStringLiteral("#ffff0000"),
                                          QStringLiteral("#ffff0000"), &error);
            second = zt::xtest::addRectRow(db, page, secondPlace, QStringLiteral("#ff00a000"),
                                           QStringLiteral("#ff00a000"), &error);
            QVERIFY2(first > 0 && second > 0, qPrintable(error));
            document.commit();
        }
        {
            QProcess program;
            unsigned long window = 0;
            zt::xtest::PageOnScreen page;
            startOn(program, path, window, page);
            if (QTest::currentTestFailed())
                return;
            // A rubber band from the empty page around both rectangles.
            const QPoint from = page.at(80, 80);
            // The band from 80,80 to 280,170 encloses 100,100 to 160,150 and 220,120 to 260,150.
            // The blue reference at 600,450 stays outside and so gets no region.
            const QPoint to = page.at(280, 170);
            QVERIFY(x.drag(from, zt::xtest::handPath(from, to)));
            zt::xtest::waitForStillScreen(x);
            command("invoke on_actionSelItems2IM_triggered");
            // The command opens a file dialog, which must be answered before saveAndClose() waits
            // for the command to have run.
            QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), picturePath), "no file dialog");
            saveAndClose(program, window, 1);
            if (QTest::currentTestFailed())
                return;
        }

        QVariantMap image;
        for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
            // The two rectangles are known by id and must be hidden. The blue reference matches
            // neither branch and is passed over.
            const int id = row.value(QStringLiteral("id")).toInt();
            if (id == first || id == second)
                QCOMPARE(row.value(QStringLiteral("hidden")).toInt(), 1);
            else if (row.value(QStringLiteral("type")).toString() == QLatin1String("image"))
                image = row;
        }
        // Stays empty when no picture row was saved, which would otherwise show up below as
        // misleading zero values.
        QVERIFY(!image.isEmpty());
        QCOMPARE(QPoint(image.value(QStringLiteral("left")).toInt(), image.value(QStringLiteral("top")).toInt()),
                 QPoint(0, 0));
        QCOMPARE(image.value(QStringLiteral("layer")).toInt(), 112);
        // The row keeps the picture's full size even when that exceeds the page. A 1600 x 1200
        // picture shown through its 800 x 600 copy is doubled, so the region corner 50,50 falls on
        // 100,100, where the rectangle lay.
        QCOMPARE(QSize(image.value(QStringLiteral("width")).toInt(), image.value(QStringLiteral("height")).toInt()),
                 size);
        QVERIFY(image.value(QStringLiteral("src")).toString().startsWith(QStringLiteral("images/user_images/")));
        const QList<QVariantMap> maps = zt::xtest::readRows(
            path, QStringLiteral("select image_id, region, action_id, action_group from image_maps order by id"));
        QCOMPARE(maps.size(), 2);
        QStringList regions;
        for (const QVariantMap &m : maps) {
            QCOMPARE(m.value(QStringLiteral("image_id")).toInt(), image.value(QStringLiteral("id")).toInt());
            QCOMPARE(m.value(QStringLiteral("action_group")).toString(), QStringLiteral("0"));
            // Each region is joined with its target's id, so two correct shapes with swapped
            // targets would still fail.
            regions << m.value(QStringLiteral("action_id")).toString() + QLatin1Char(' ')
                           + m.value(QStringLiteral("region")).toString();
        }
        // Both lists are sorted as text because the order in which the regions were made is not
        // part of the check. That "10" sorts before "9" does no harm, since both sides are sorted
        // alike.
        regions.sort();
        QStringList expected{QStringLiteral("%1 %2").arg(first).arg(expectedRegions.at(0)),
                             QStringLiteral("%1 %2").arg(second).arg(expectedRegions.at(1))};
        expected.sort();
        QCOMPARE(regions, expected);
    }
};

// The class has Q_OBJECT in a source file, so the moc output is included below it, where the class
// is already defined.
ZT_TEST_MAIN(TestItemPickerProgram)
#include "tst_itempickerprogram.moc"
