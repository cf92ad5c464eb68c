// test-needs: xvfb
// The quick-launch panel in the staged program, used as a user uses it: on the
// "Panely" page of "Předvolby..." the clock and the calculator are ticked;
// after OK both buttons are in the panel and "Hodiny" opens the clock in
// "Webová pomůcka". A rectangle dragged onto the delete button is gone after
// a save and a restart. Started in tablet mode, the panel offers the on-screen
// keyboard.

#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include "document/scrivofile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QThread>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// One colour serves twice: it is written into the rectangle's row and later searched for in screen
// grabs, so both uses have to stay on this constant.
const QColor quicklaunchprogramOrange(0xf0, 0x80, 0x10);

// Takes a fresh grab about every 100 ms and returns as soon as one holds no trace of the colour.
// False means the colour was still found in each grab until the time ran out; with a timeout of 0
// no grab is made and the result is false.
bool quicklaunchprogramWaitForNoColour(XClient &x, const QColor &colour, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (zt::xtest::findColour(x.grabScreen(), colour, 10).isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

// The counterpart of quicklaunchprogramWaitForNoColour: one grab with a match is enough. It suits
// a page that is painted some time after its window has appeared.
bool quicklaunchprogramWaitForColour(XClient &x, const QColor &colour, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (!zt::xtest::findColour(x.grabScreen(), colour, 2).isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

// Reads "left,top,width,height", the form in which the probe reports the delete button:
// "10,20,30,40" becomes QRect(10, 20, 30, 40). Any other number of parts, including the single
// empty part of a missing probe value, gives a null rectangle, which the caller catches with
// isEmpty(). A part that is not a number counts as 0.
QRect quicklaunchprogramRect(const QString &text)
{
    const QStringList v = text.split(QLatin1Char(','));
    return v.size() == 4 ? QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()) : QRect();
}

} // namespace

// Each test builds its own title, starts the staged program on it and watches it from outside,
// through the probe file and the screen. The path members are set anew before each start because
// the inherited helpers work with them. Neither test needs the other's results: the tablet test
// writes the settings it depends on itself.
class TestQuickLaunchProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip the test functions, so they can rely on the display, the
    // pointer and the keyboard.
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void toolsClockAndDelete()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("rychle")) + QStringLiteral("/rychle.zt");
        const QRect square(300, 200, 120, 90);
        // Kept outside the block because the last check looks for this id in the saved file.
        int rect = -1;
        {
            // The block ends the document's life before the program opens the same file.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Rychlé spuštění");
            zt::ScrivoFile document(path, record);
            QString error;
            // The row goes in through the default database connection, so this has to run while
            // the document is open and before its commit. HexArgb puts the alpha first: the orange
            // is passed as "#fff08010".
            rect = zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), square,
                                         quicklaunchprogramOrange.name(QColor::HexArgb),
                                         quicklaunchprogramOrange.name(QColor::HexArgb), &error);
            QVERIFY2(rect > 0, qPrintable(error));
            document.commit();
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        const QString title = QStringLiteral("Quorvane - rychle.zt");
        // The clock is unpacked into the program folder: one of this test's own.
        QString dataRoot;
        // The same executable is used for the second start, so both runs share one program folder.
        const QString executable = zt::xtest::programTreeWithOwnDataStore(&dataRoot);
        QVERIFY(!executable.isEmpty());
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath, executable));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no window with the document's title");
        // The panel starts out empty, so the buttons found later come from the two boxes ticked
        // below.
        QCOMPARE(zt::xtest::readProbe(probePath).value(QStringLiteral("quickLaunch")), QString());

        // "Předvolby...", the third page ("Panely"), the two boxes, OK.
        command("invoke on_actionSetPref_triggered");
        const unsigned long dialog = describedWindow(x, describedPath, QStringLiteral("Předvolby"));
        QVERIFY2(dialog, "no preferences dialog");
        // Ctrl+Tab turns the pages until the clock's box can be located. The look comes before
        // each press, so nothing is sent if the page is already in front, and six presses are the
        // limit.
        for (int i = 0; i < 6 && locateOnScreen(QStringLiteral("cbqpClock"), 500).isEmpty(); ++i)
            keys.press(dialog, XK_Tab, ControlMask);
        click(QStringLiteral("cbqpClock"));
        click(QStringLiteral("cbqpCalc"));
        click(QStringLiteral("butOK"));
        QCOMPARE(waitForDescribedFront(describedPath, QStringLiteral("-")), QStringList{QStringLiteral("-")});
        // The calculator comes first although the clock was ticked first: the panel's order does
        // not follow the clicks. Comparing the returned value makes a wait that timed out fail
        // with the text actually found.
        QCOMPARE(waitForProbe(QStringLiteral("quickLaunch"), QStringLiteral("Kalkulačka|Hodiny"))
                     .value(QStringLiteral("quickLaunch")),
                 QStringLiteral("Kalkulačka|Hodiny"));
        QVERIFY(!locateOnScreen(QStringLiteral("quickLaunch_actionLaunchCalc")).isEmpty());

        click(QStringLiteral("quickLaunch_actionLaunchClock"));
        QCOMPARE(waitForProbe(QStringLiteral("utilityWindows"), QStringLiteral("clock.html"))
                     .value(QStringLiteral("utilityWindows")),
                 QStringLiteral("clock.html"));
        const unsigned long clock = x.waitForWindow(QStringLiteral("Webová pomůcka"), 20000);
        QVERIFY2(clock, "no clock window");
        // The clock page itself is on the screen: its background colour.
        QVERIFY2(quicklaunchprogramWaitForColour(x, QColor(0xf4, 0xf1, 0xe8), 20000), "the clock page is not shown");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("quicklaunch-clock.png"));
        QVERIFY(x.requestClose(clock));
        QCOMPARE(waitForProbe(QStringLiteral("utilityWindows"), QString()).value(QStringLiteral("utilityWindows")),
                 QString());
        // The next step searches a picture of the screen, so the closed clock window must have
        // disappeared from it first.
        zt::xtest::waitForStillScreen(x);

        // The rectangle dragged onto the delete button of the trash panel.
        zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, quicklaunchprogramOrange, square);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        const QRect trash = quicklaunchprogramRect(zt::xtest::readProbe(probePath).value(QStringLiteral("deleteButton")));
        QVERIFY2(!trash.isEmpty(), "no delete button on the screen");
        // Page coordinates turned into screen coordinates. The square covers x 300 to 419 and y
        // 200 to 289, so the drag starts at page point (359, 244).
        const QPoint from = page.at(square.center().x(), square.center().y());
        QVERIFY(x.drag(from, zt::xtest::handPath(from, trash.center(), 20)));
        // The delete command asks first; "Ano" lies before the default "Ne".
        const QStringList question = waitForDescribedFront(describedPath, QStringLiteral("Opravdu smazat položku?"));
        QVERIFY2(question.contains(QStringLiteral("Opravdu smazat položku?")), qPrintable(question.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("quicklaunch-dropped.png"));
        const unsigned long ask = describedWindow(x, describedPath, question.value(0));
        QVERIFY2(ask, "no delete question");
        // Keys only once the box has the keyboard (its default button "Ne").
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("focus=")).contains(QStringLiteral("focus=")));
        // Shift+Tab steps back from "Ne" to "Ano", and the space bar presses the button that has
        // the focus.
        keys.press(ask, XK_Tab, ShiftMask);
        keys.press(ask, XK_space);
        QVERIFY2(quicklaunchprogramWaitForNoColour(x, quicklaunchprogramOrange, 10000), "the rectangle is still shown");
        // Read before the command is sent, so that the wait has a fixed goal: with 3 commands run
        // so far, it waits for 4. Without it the window could be closed before the save has run.
        const int before = zt::xtest::readProbe(probePath).value(QStringLiteral("commandsRun")).toInt();
        command("invoke on_actionSave_triggered");
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QString::number(before + 1))
                     .value(QStringLiteral("commandsRun")),
                 QString::number(before + 1));
        QVERIFY(x.requestClose(window));
        // The first run has to be over before the second opens the same file.
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        // Opened again: the panel keeps the two tools, the rectangle is gone.
        probePath = TestEnv::freshDir(QStringLiteral("probe2")) + QStringLiteral("/state.txt");
        // Fresh files again: the first run's probe already holds "Kalkulačka|Hodiny" and would
        // satisfy the next wait at once.
        commandsPath = TestEnv::freshDir(QStringLiteral("commands2")) + QStringLiteral("/commands.txt");
        QProcess again;
        QVERIFY(zt::xtest::startStaged(again, {QStringLiteral("-d"), path}, probePath, commandsPath, executable));
        // Nothing is ticked in this run, so the two tools can only come from what the first run
        // stored.
        QCOMPARE(waitForProbe(QStringLiteral("quickLaunch"), QStringLiteral("Kalkulačka|Hodiny"), 60000)
                     .value(QStringLiteral("quickLaunch")),
                 QStringLiteral("Kalkulačka|Hodiny"));
        const unsigned long reopened = x.waitForWindow(title, 20000);
        QVERIFY(reopened);
        QVERIFY(x.requestClose(reopened));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            QVERIFY2(row.value(QStringLiteral("id")).toInt() != rect, "the dragged rectangle is still stored");
    }

    // Started in tablet mode, the panel offers the on-screen keyboard beside
    // the user's clock; a second start does not add it again.
    void tabletModeOffersTheKeyboard()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("tablet")) + QStringLiteral("/tablet.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Tablet");
            zt::ScrivoFile document(path, record);
            document.commit();
        }
        const QString settingsPath = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
        // Removes the three keys when the function is left, also when a failed QVERIFY or QCOMPARE
        // returns early. Other keys in the settings file stay untouched.
        struct DesktopAgain {
            QString path;
            ~DesktopAgain()
            {
                QSettings user(path, QSettings::IniFormat);
                for (const char *key : {"tabletOpt", "suppressTabletOptDialog", "userpref"})
                    user.remove(QLatin1String(key));
            }
        } desktopAgain{settingsPath};
        {
            // The block matters: QSettings writes its changes out at the latest when it is
            // destroyed, so the file is complete before the program starts.
            QSettings user(settingsPath, QSettings::IniFormat);
            user.setValue(QStringLiteral("tabletOpt"), 1);
            user.setValue(QStringLiteral("suppressTabletOptDialog"), 1);
            user.setValue(QStringLiteral("userpref"), QStringLiteral("qpClock"));
        }
        // Only the clock is named in "userpref"; the other two buttons are added by the program.
        // Of these, only the keyboard is expected in the stored value checked at the end of each
        // pass.
        const QString expected = QStringLiteral("Hodiny|Plovoucí klávesnice|Předvolby...");
        // The settings are not reset between the passes. The second start therefore begins with
        // "qpClock#qpFloatKeyb", and a keyboard added once more would show both in the panel and
        // in the stored value.
        for (int start = 1; start <= 2; ++start) {
            // The number in the folder names keeps the passes apart, so "startDone" from the first
            // run cannot pass for that of the second.
            probePath = TestEnv::freshDir(QStringLiteral("tabletprobe%1").arg(start)) + QStringLiteral("/state.txt");
            commandsPath =
                TestEnv::freshDir(QStringLiteral("tabletcommands%1").arg(start)) + QStringLiteral("/commands.txt");
            QProcess program;
            QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
            // The start is over before the window is closed: a close during
            // the opening would race with it.
            QCOMPARE(waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000).value(QStringLiteral("startDone")),
                     QStringLiteral("1"));
            QCOMPARE(waitForProbe(QStringLiteral("quickLaunch"), expected, 60000).value(QStringLiteral("quickLaunch")),
                     expected);
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - tablet.zt"), 20000);
            QVERIFY2(window, "no window with the document's title");
            if (start == 1)
                x.fitToScreenAsAsked(window);
            zt::xtest::waitForStillScreen(x);
            if (start == 1)
                zt::xtest::saveScreenshot(x, QStringLiteral("quicklaunch-tablet.png"));
            QVERIFY2(closeUnchanged(x, program, window), "the program did not end after its window was closed");
            // Read after the program has ended, when its own settings have been written, and
            // through a new object in each pass.
            QSettings user(settingsPath, QSettings::IniFormat);
            QCOMPARE(user.value(QStringLiteral("userpref")).toString(), QStringLiteral("qpClock#qpFloatKeyb"));
        }
    }
};

ZT_TEST_MAIN(TestQuickLaunchProgram)
#include "tst_quicklaunchprogram.moc"
