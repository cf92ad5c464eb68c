// test-needs: xvfb
// The staged program keeps the places of its panels: the user drags the colour
// tool bar out of its dock by its handle and drops it over the page, where it
// floats; after quitting, the settings hold its place, and the program started
// again shows it floating at the same place. Its grid menu checks the kind of
// every page shown, "Čistý" for kinds it has no entry for.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>
#include <cmath>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The colour tool bar's screen rectangle and whether it floats, from the probe's
// "toolBars=" line ("Name:x,y,w,h,float|docked;...").
bool viewprogramColourBar(const QMap<QString, QString> &probe, QRect &rect, bool &floating)
{
    // A probe without a "toolBars" line gives an empty string, which splits into one empty entry;
    // that matches no name, so the function returns false. On every false return, rect and
    // floating keep the values the caller gave them.
    for (const QString &entry : probe.value(QStringLiteral("toolBars")).split(QLatin1Char(';'))) {
        if (entry.section(QLatin1Char(':'), 0, 0) != QLatin1String("ColPalToolBar"))
            continue;
        // Everything after the first colon is split on commas. "ColPalToolBar:0,40,38,300,docked"
        // gives five fields, so rect becomes 38 by 300 at 0,40 and floating becomes false.
        const QStringList v = entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
        // The count is checked before v[0] to v[4] are read; an entry cut short counts as no
        // answer rather than as a bar of size zero.
        if (v.size() != 5)
            return false;
        rect = QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
        floating = v[4] == QLatin1String("float");
        return true;
    }
    return false;
}

// Ties one run of the staged program to a scope. A failing QVERIFY returns from the test slot at
// once, and the QProcess destructor then kills a program that is still running, so it does not
// live on into the next slot.
class ViewprogramRun {
public:
    ViewprogramRun(const QString &document, const QString &probe, const QString &commands)
    {
        // A probe left by an earlier run at the same path would already say startDone=1 and end
        // the wait for the new start at once. The old file must therefore go before the process
        // starts.
        QFile::remove(probe);
        zt::xtest::startStaged(process, {QStringLiteral("-d"), document}, probe, commands);
    }
    QProcess process;
};

// Waits up to 60 seconds for startDone=1 in the probe. The value is compared once more on the
// state handed back, so a wait that ran out gives false.
bool viewprogramWaitStarted(const QString &probe)
{
    return zt::xtest::waitForProbe(probe, QStringLiteral("startDone"), QStringLiteral("1"), 60000)
               .value(QStringLiteral("startDone"))
           == QLatin1String("1");
}

// The same colour as the "#ff20c040" rectangle that covers the page in pageFollowsTheGrowingWindow
// (hex 20, c0, 40 are 32, 192, 64). Finding this colour on the screen finds the page.
const QColor viewprogramPage(32, 192, 64);

// Gives the points a drag passes through. The starting point is left out, as the caller hands it
// to the drag separately, and the last point is exactly "to". From 0,0 to 200,100 in 20 steps
// gives 10,5, then 20,10, up to 200,100. With steps at 0 the list is empty.
QList<QPoint> viewprogramLine(const QPoint &from, const QPoint &to, int steps)
{
    QList<QPoint> points;
    for (int i = 1; i <= steps; ++i)
        points << from + (to - from) * i / steps;
    return points;
}

// Counts pixels with a grey value under 128. The loops include the right and bottom edges,
// matching QRect, whose right() and bottom() are the last column and row inside. The area must lie
// within the image, since QImage::pixel needs valid coordinates.
int viewprogramDarkPixels(const QImage &screen, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(screen.pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

} // namespace

// Qt Test runs the private slots as separate tests. They steer the program from outside, by X
// input and by lines added to a command file, and learn its state from the probe file and from
// screen grabs. Because the program is a process of its own, a step that depends on an earlier one
// has to wait for a sign in the probe or on the screen first.
class TestViewProgram : public QObject {
    Q_OBJECT

private slots:
    // Runs the program twice on one document and one settings file. The place measured on the X
    // server after the drop is the reference: the probe, the stored layout and the second run are
    // all compared with it.
    void floatingColourBarKeepsItsPlace()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        XClient x;
        QVERIFY2(x.isOpen(), "no X display");
        QVERIFY2(x.movePointer(0, 0), "the X server offers no test extension for pointer input");

        const QString settingsPath = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
        {
            // The settings are prepared before the program starts, and sync() writes them to the
            // file the program's process will read. A panelPos left from earlier could bring the
            // bar up floating and fail the check that it starts docked.
            QSettings user(settingsPath, QSettings::IniFormat);
            user.setValue(QStringLiteral("suppressWarningWinAdmin"), 1);
            user.remove(QStringLiteral("panelPos"));
            user.sync();
        }
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/panely.zt");
        {
            // The block ends the document object before the program opens the file. The second
            // page is needed later, when the test turns to it to get a new probe.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Panely");
            zt::ScrivoFile document(path, record);
            document.insertPageAfter(1);
            document.commit();
        }
        const QString work = TestEnv::freshDir(QStringLiteral("run"));
        const QString probe = work + QStringLiteral("/state.txt");
        const QString commands = work + QStringLiteral("/commands.txt");
        QFile(commands).open(QIODevice::WriteOnly);

        // Declared outside the block of the first run because the settings check and the second
        // run need it after that run has ended.
        QPoint dropped;
        {
            ViewprogramRun run(path, probe, commands);
            QVERIFY(run.process.waitForStarted(10000));
            QVERIFY2(viewprogramWaitStarted(probe), "the program did not complete its start");
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - panely.zt"), 20000);
            QVERIFY2(window, "no window with the document's title");
            QThread::msleep(500);

            QRect bar;
            // Starts with the value the test must not end up with, so the check below passes only
            // if the probe really said the bar is docked. The second run starts from false for the
            // same reason.
            bool floating = true;
            QVERIFY2(viewprogramColourBar(zt::xtest::readProbe(probe), bar, floating),
                     qPrintable(zt::xtest::readProbe(probe).value(QStringLiteral("toolBars"))));
            QVERIFY2(!floating, "the colour tool bar floats before it was moved");
            QVERIFY(bar.width() > 0 && bar.height() > 0);

            // The handle of the docked, vertical tool bar is the square at its top
            // (inside the bar's margin); it is dragged over the middle of the page.
            const QSize windowSize = x.windowSize(window);
            // Eight pixels below the bar's top, or half its height if the bar is lower than 16
            // pixels, so that the point stays inside the bar. A bar at top 40 and 300 high is
            // gripped at y 48, one 10 high at y 45.
            const QPoint handle(bar.center().x(), bar.top() + qMin(8, bar.height() / 2));
            const QPoint target(windowSize.width() / 2, windowSize.height() / 2);
            // Within this block the name hides the document's path. The second run, after the
            // block, uses the outer path again.
            QList<QPoint> path;
            // Thirty even steps ending exactly on the target: from 20,48 to 320,348 the pointer
            // moves 10 pixels each way per step.
            for (int i = 1; i <= 30; ++i)
                path << handle + (target - handle) * i / 30;
            QVERIFY(x.drag(handle, path));

            // A docked bar is part of the main window. Once it floats it is a window of its own
            // with this title, which is how the drag is known to have worked.
            const unsigned long floated = x.waitForWindow(QStringLiteral("Panel barev"), 10000);
            QVERIFY2(floated, qPrintable(QStringLiteral("the colour tool bar does not float after a drag from %1,%2 "
                                                        "(bar %3,%4 %5x%6) to %7,%8")
                                             .arg(handle.x()).arg(handle.y()).arg(bar.x()).arg(bar.y())
                                             .arg(bar.width()).arg(bar.height()).arg(target.x()).arg(target.y())));
            QThread::msleep(300);
            dropped = x.windowPosition(floated);

            // The window writes its probe after a page turn; the bar floats there.
            QFile in(commands);
            // Append mode leaves the commands already in the file in place.
            QVERIFY(in.open(QIODevice::Append));
            in.write("invoke on_actionNextPage_triggered\n");
            in.close();
            QElapsedTimer timer;
            timer.start();
            // The probe from the start still describes the docked bar. Page 2 in the probe shows
            // that it was written after the drop. If the time runs out the loop just ends, and the
            // checks below judge whatever the probe holds.
            while (timer.elapsed() < 10000 && zt::xtest::readProbe(probe).value(QStringLiteral("pageOrd")) != QLatin1String("2"))
                QThread::msleep(100);
            QVERIFY(viewprogramColourBar(zt::xtest::readProbe(probe), bar, floating));
            QVERIFY(floating);
            QCOMPARE(bar.topLeft(), dropped);

            // The program is asked to close rather than killed, because it stores the layout while
            // quitting. The settings may be read only after the process has ended.
            QVERIFY(x.requestClose(window));
            QVERIFY2(run.process.waitForFinished(30000), "the program did not end");
            QCOMPARE(run.process.exitCode(), 0);
        }

        // The place is in the settings, written at quit.
        QString layout;
        {
            QSettings user(settingsPath, QSettings::IniFormat);
            layout = user.value(QStringLiteral("panelPos")).toString();
        }
        // A drop at 300,200 gives "ColPalToolBar:float&300,200&". The closing "&" keeps 200 from
        // matching the beginning of a longer number such as 2005.
        const QString entry = QStringLiteral("ColPalToolBar:float&%1,%2&").arg(dropped.x()).arg(dropped.y());
        QVERIFY2(layout.contains(entry), qPrintable(layout + QStringLiteral(" lacks ") + entry));

        // Started again, the program puts it there.
        QFile(commands).open(QIODevice::WriteOnly | QIODevice::Truncate);
        {
            // Same document and settings as before, with the command file emptied above, so the
            // page turn of the first run is no longer in it.
            ViewprogramRun run(path, probe, commands);
            QVERIFY(run.process.waitForStarted(10000));
            QVERIFY2(viewprogramWaitStarted(probe), "the program did not complete its second start");
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - panely.zt"), 20000);
            QVERIFY(window);
            QRect bar;
            bool floating = false;
            QVERIFY(viewprogramColourBar(zt::xtest::readProbe(probe), bar, floating));
            QVERIFY2(floating, "the colour tool bar is docked after the restart");
            // The place is checked twice: here as the program reports it, and below as the X
            // server has it for the floating window.
            QCOMPARE(bar.topLeft(), dropped);
            const unsigned long floated = x.waitForWindow(QStringLiteral("Panel barev"), 10000);
            QVERIFY2(floated, "no floating colour tool bar on the screen after the restart");
            QCOMPARE(x.windowPosition(floated), dropped);
            if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
                x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/floatingbar.png"));

            QVERIFY(x.requestClose(window));
            QVERIFY2(run.process.waitForFinished(30000), "the program did not end");
            QCOMPARE(run.process.exitCode(), 0);
        }
    }

    // The window is made as large as the screen after the page was fitted (as
    // a window manager maximising it late does): the page is fitted again and
    // fills the view's height (a portrait page). A pen stroke on the grey left of the page is
    // drawn too (strokes may run beyond the page), and both are saved.
    void pageFollowsTheGrowingWindow()
    {
        XClient x;
        // A skip or failure inside a helper returns from the helper alone, so the slot has to
        // leave by itself.
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = TestEnv::freshDir(QStringLiteral("growdoc")) + QStringLiteral("/rust.zt");
        int pageId = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Růst");
            record.width = 600;
            record.height = 800;
            zt::ScrivoFile document(path, record);
            pageId = document.actPageId();
            QString error;
            // The rectangle covers the whole 600 by 800 page, so the area of this colour on the
            // screen is the page's area. The row goes in before the commit, and addRectRow gives
            // -1 on failure.
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), pageId, QRect(0, 0, 600, 800),
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            document.commit();
        }
        const QString probe = TestEnv::freshDir(QStringLiteral("growprobe")) + QStringLiteral("/state.txt");
        const QString commands = TestEnv::freshDir(QStringLiteral("growcommands")) + QStringLiteral("/commands.txt");
        ViewprogramRun run(path, probe, commands);
        QVERIFY2(viewprogramWaitStarted(probe), "the program did not start");
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - rust.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        // The page's place before the window grows; the later waits look for a rectangle that
        // differs from it.
        const QRect small = zt::xtest::waitForColourChange(x, viewprogramPage, QRect(), 20000);
        QVERIFY2(!small.isEmpty(), "the page is not on the screen");

        // The screen as a window manager gives it: asked again should the
        // window still be at its old size once its start settles.
        QVERIFY2(x.fitToScreenAsAsked(window), "the window does not ask to be maximised");
        const QSize screenSize = x.grabScreen().size();
        QRect large;
        QElapsedTimer timer;
        timer.start();
        // Up to 20 seconds in turns of about one second. A changed rectangle is not enough, as the
        // page may be caught at a size in between: with a page 300 wide at first, the loop goes on
        // until it is wider than 390. A window not at screen size is asked again in each turn.
        while (timer.elapsed() < 20000) {
            large = zt::xtest::waitForColourChange(x, viewprogramPage, small, 1000);
            if (large.width() > small.width() * 1.3)
                break;
            if (x.windowSize(window) != screenSize)
                x.fitToScreenAsAsked(window);
        }
        QVERIFY2(large.width() > small.width() * 1.3,
                 qPrintable(QStringLiteral("%1 -> %2, window %3x%4")
                                .arg(small.width())
                                .arg(large.width())
                                .arg(x.windowSize(window).width())
                                .arg(x.windowSize(window).height())));
        // The page touches the view on two opposite sides; the view's grey
        // shows only beside it.
        QThread::msleep(300);
        const QImage screen = x.grabScreen();
        zt::xtest::saveScreenshot(x, QStringLiteral("grown-window.png"));
        // Tests for the view's grey, 217 to 223 in each channel. It reads the image grabbed above,
        // not the live screen, so later calls still see the state before the strokes.
        const auto greyAt = [&](const QPoint &p) {
            const QColor c = screen.pixelColor(p);
            return std::abs(c.red() - 220) <= 3 && std::abs(c.green() - 220) <= 3 && std::abs(c.blue() - 220) <= 3;
        };
        // The four probing points lie 4 pixels outside the middle of each page edge. Where the
        // page touches the end of the view, the point falls beyond the view and is not grey.
        const QPoint mid = large.center();
        const bool fillsHeight = !greyAt(QPoint(mid.x(), large.top() - 4)) && !greyAt(QPoint(mid.x(), large.bottom() + 4));
        const bool fillsWidth = !greyAt(QPoint(large.left() - 4, mid.y())) && !greyAt(QPoint(large.right() + 4, mid.y()));
        QVERIFY2(fillsHeight, qPrintable(QStringLiteral("page %1,%2 %3x%4 does not fill the view's height")
                                             .arg(large.x()).arg(large.y()).arg(large.width()).arg(large.height())));
        QVERIFY2(!fillsWidth, "a portrait page fills the view's width");
        // Compares width to height as 600 to 800 by cross multiplication, without division. A page
        // 750 by 1000 gives 600000 on both sides. The allowance of 3200 equals 4 pixels of width,
        // so 754 by 1000 still passes and 755 does not.
        QVERIFY2(std::abs(large.width() * 800 - large.height() * 600) <= 4 * 800, "the page lost its proportions");

        // The pen: a stroke on the grey left of the page, one on the page.
        QVERIFY(zt::xtest::appendCommand(commands, "invoke selectToolById 3"));
        // commandsRun has to reach 1 before the drag, or the stroke could begin before the tool is
        // chosen.
        QCOMPARE(zt::xtest::waitForProbe(probe, QStringLiteral("commandsRun"), QStringLiteral("1"))
                     .value(QStringLiteral("commandsRun")),
                 QStringLiteral("1"));
        // The stroke runs straight down, 60 pixels left of the page. With the page at 500,80 it
        // goes from 440,180 to 440,330, and both ends must be grey first.
        const QPoint besideFrom(large.left() - 60, large.top() + 100);
        QVERIFY2(greyAt(besideFrom) && greyAt(besideFrom + QPoint(0, 150)), "too little grey left of the page");
        QVERIFY(x.drag(besideFrom, viewprogramLine(besideFrom, besideFrom + QPoint(0, 150), 20)));
        const QPoint onFrom(large.left() + 100, large.top() + 100);
        QVERIFY(x.drag(onFrom, viewprogramLine(onFrom, onFrom + QPoint(200, 100), 20)));
        QThread::msleep(500);
        // A new grab, since the earlier image is older than the strokes. The first area counted is
        // the 150 pixel stroke with a margin of 10 on each side, hence 21 by 171; the grey of
        // about 220 there does not count as dark.
        const QImage drawn = x.grabScreen();
        // Strokes may run one page size beyond the page's edges: the one on
        // the grey shows too.
        QVERIFY(viewprogramDarkPixels(drawn, QRect(besideFrom - QPoint(10, 10), QSize(21, 171))) > 50);
        QVERIFY(viewprogramDarkPixels(drawn, QRect(onFrom, onFrom + QPoint(200, 100))) > 50);

        QVERIFY(zt::xtest::appendCommand(commands, "invoke on_actionSave_triggered"));
        // The count reaches 2 once the save has been run as well; the window is closed only after
        // that.
        QCOMPARE(zt::xtest::waitForProbe(probe, QStringLiteral("commandsRun"), QStringLiteral("2"))
                     .value(QStringLiteral("commandsRun")),
                 QStringLiteral("2"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(run.process.waitForFinished(30000), "the program did not end");
        QCOMPARE(run.process.exitCode(), 0);
        // The saved drawing begins left of the page, where the first stroke ran.
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QVERIFY2(rows.contains(QStringLiteral("freehand")), "no drawing was saved");
        const QVariantMap drawing = rows.value(QStringLiteral("freehand"));
        // The page's left edge is at 0, so a negative value means the drawing begins beside it. A
        // missing value converts to 0 and fails the check too.
        QVERIFY2(drawing.value(QStringLiteral("left")).toInt() < 0,
                 qPrintable(drawing.value(QStringLiteral("left")).toString()));
    }

    // A page stored with a grid kind the menu has no entry for shows "Čistý"
    // checked; the kind the user picks on another page is checked there and
    // saved, and the odd kind stays as stored.
    void gridOfEveryKindIsChecked()
    {
        zt::xtest::requireStageAndKeyboard();
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/mrizka.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Mřížka");
            zt::ScrivoFile document(path, record);
            document.insertPageAfter(1);
            // The kinds are set through the document's own connection and before its commit. Page
            // 1 gets the kind without a menu entry, page 2 gets 0.
            QSqlQuery q(document.connection());
            QVERIFY(q.exec(QStringLiteral("update pages set grid_type = 7 where ord = 1")));
            QVERIFY(q.exec(QStringLiteral("update pages set grid_type = 0 where ord = 2")));
            document.commit();
        }
        const QString work = TestEnv::freshDir(QStringLiteral("run"));
        const QString probe = work + QStringLiteral("/state.txt");
        const QString commands = work + QStringLiteral("/commands.txt");
        QFile(commands).open(QIODevice::WriteOnly);
        // Waits until one reading of the probe shows both the page and the checked grid action. It
        // returns the last state as text, such as "1 actionGridNone", even when the time ran out,
        // so a failing QCOMPARE prints what the program really showed.
        const auto waitFor = [&probe](const QString &ord, const QString &grid) {
            QElapsedTimer timer;
            timer.start();
            QMap<QString, QString> state;
            while (timer.elapsed() < 20000) {
                state = zt::xtest::readProbe(probe);
                if (state.value(QStringLiteral("pageOrd")) == ord
                    && state.value(QStringLiteral("gridAction")) == grid)
                    break;
                QThread::msleep(50);
            }
            return state.value(QStringLiteral("pageOrd")) + QLatin1Char(' ')
                + state.value(QStringLiteral("gridAction"));
        };
        {
            ViewprogramRun run(path, probe, commands);
            QVERIFY(run.process.waitForStarted(10000));
            QVERIFY2(viewprogramWaitStarted(probe), "the program did not complete its start");
            XClient x;
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - mrizka.zt"), 20000);
            QVERIFY2(window, "no window with the document's title");
            QCOMPARE(waitFor(QStringLiteral("1"), QStringLiteral("actionGridNone")),
                     QStringLiteral("1 actionGridNone"));

            zt::xtest::Keyboard keys;
            keys.press(window, XK_Next);
            // Both pages have the same action checked here, so the page number in the text is what
            // proves that the page was turned.
            QCOMPARE(waitFor(QStringLiteral("2"), QStringLiteral("actionGridNone")),
                     QStringLiteral("2 actionGridNone"));
            QVERIFY(zt::xtest::appendCommand(commands, "invoke on_actionGridLines_triggered"));
            // The star in the title appears with the unsaved change. Waiting for it makes sure the
            // new grid has taken effect before the page is turned.
            QCOMPARE(zt::xtest::waitForProbe(probe, QStringLiteral("title"), QStringLiteral("Quorvane - mrizka.zt*"))
                         .value(QStringLiteral("title")),
                     QStringLiteral("Quorvane - mrizka.zt*"));
            // Back on page 1 the choice made on page 2 must not show; turning forward again then
            // proves that page 2 kept it.
            keys.press(window, XK_Prior);
            QCOMPARE(waitFor(QStringLiteral("1"), QStringLiteral("actionGridNone")),
                     QStringLiteral("1 actionGridNone"));
            keys.press(window, XK_Next);
            QCOMPARE(waitFor(QStringLiteral("2"), QStringLiteral("actionGridLines")),
                     QStringLiteral("2 actionGridLines"));
            // The page shows its ruled lines: light blue pixels in the page view.
            const QStringList view =
                zt::xtest::readProbe(probe).value(QStringLiteral("pageView")).split(QLatin1Char(','));
            // QCOMPARE leaves the slot on a wrong count, so the four fields can be indexed below.
            QCOMPARE(view.size(), 4);
            const QRect viewRect(view[0].toInt(), view[1].toInt(), view[2].toInt(), view[3].toInt());
            // Counts light blue pixels inside the page view alone. A pixel of 200,205,240 counts:
            // blue is high, red and green are close, and blue leads red by 40. White fails because
            // blue does not exceed red, and a grey of 220 because its blue is under 230.
            const auto ruledPixels = [&viewRect](const QImage &screen) {
                const QImage page = screen.copy(viewRect).convertToFormat(QImage::Format_RGB32);
                int count = 0;
                for (int y = 0; y < page.height(); ++y) {
                    for (int x = 0; x < page.width(); ++x) {
                        const QRgb p = page.pixel(x, y);
                        if (qBlue(p) >= 230 && qRed(p) >= 100 && qAbs(qRed(p) - qGreen(p)) < 10
                            && qBlue(p) - qRed(p) >= 15)
                            ++count;
                    }
                }
                return count;
            };
            QElapsedTimer shown;
            shown.start();
            QImage screen = x.grabScreen();
            // Grabs again until 1000 such pixels show or 10 seconds pass. The last grab is saved
            // before it is judged, so a failing run leaves its picture too.
            while (ruledPixels(screen) < 1000 && shown.elapsed() < 10000) {
                QThread::msleep(100);
                screen = x.grabScreen();
            }
            if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
                screen.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/gridlines.png"));
            QVERIFY2(ruledPixels(screen) >= 1000, qPrintable(QString::number(ruledPixels(screen))));

            QVERIFY(zt::xtest::appendCommand(commands, "invoke on_actionSave_triggered"));
            // The star is gone once the save is done; only then is the window closed.
            QCOMPARE(zt::xtest::waitForProbe(probe, QStringLiteral("title"), QStringLiteral("Quorvane - mrizka.zt"))
                         .value(QStringLiteral("title")),
                     QStringLiteral("Quorvane - mrizka.zt"));
            QVERIFY(x.requestClose(window));
            QVERIFY2(run.process.waitForFinished(30000), "the program did not end");
            QCOMPARE(run.process.exitCode(), 0);
        }
        {
            // A separate, read-only connection opened after the program has ended, so the values
            // come from the saved file. The block destroys db and the query before removeDatabase
            // below, which warns about a connection still in use otherwise.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("saved"));
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select grid_type from pages order by ord")));
            QList<int> kinds;
            while (q.next())
                kinds << q.value(0).toInt();
            db.close();
            // Page 1 still has 7 although the menu showed another entry for it, and page 2 went
            // from 0 to 1 through the lines action.
            QCOMPARE(kinds, (QList<int>{7, 1}));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("saved"));
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included here as
// well; without it the class's meta-object would be missing at link time.
ZT_TEST_MAIN(TestViewProgram)
#include "tst_viewprogram.moc"
