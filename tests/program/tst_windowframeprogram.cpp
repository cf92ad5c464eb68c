// test-needs: xvfb
// Tablet mode runs the program's dialogs in its own window frame: the title
// index, opened from the navigation panel, comes in a frame over the whole screen, its title bar in
// the frame's colour with the title index's name; a double-click on the menu
// icon at the frame's top left closes it, the main window staying. Ctrl+Q in
// the About box's frame closes that frame too.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The title bar's colour of the frame's style sheet.
const QColor windowframeprogramTitleBar(127, 127, 255);

// A double-click of the left button at the screen point, as a hand gives it:
// the pointer there, two quick clicks.
bool windowframeprogramDoubleClick(XClient &x, const QPoint &at)
{
    if (!x.movePointer(at.x(), at.y()))
        return false;
    QThread::msleep(50);
    for (int i = 0; i < 2; ++i) {
        if (!x.pressButton(true) || !x.pressButton(false))
            return false;
        QThread::msleep(40);
    }
    return true;
}

} // namespace

class TestWindowFrameProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void frameClosesOnItsMenuIcon()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        QString dataRoot;
        const QString tree = zt::xtest::programTreeWithOwnDataStore(&dataRoot);
        QVERIFY(!tree.isEmpty());
        const QString path = TestEnv::freshDir(QStringLiteral("framedoc")) + QStringLiteral("/ramec.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Rámec");
            zt::ScrivoFile document(path, record);
            document.commit();
        }
        const QString settingsPath = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
        {
            QSettings user(settingsPath, QSettings::IniFormat);
            user.setValue(QStringLiteral("tabletOpt"), 1);
            user.setValue(QStringLiteral("suppressTabletOptDialog"), 1);
        }
        struct PlainModeAgain {
            QString path;
            ~PlainModeAgain()
            {
                QSettings user(path, QSettings::IniFormat);
                user.remove(QStringLiteral("tabletOpt"));
                user.remove(QStringLiteral("suppressTabletOptDialog"));
            }
        } plainModeAgain{settingsPath};

        probePath = TestEnv::freshDir(QStringLiteral("frameprobe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("framecommands")) + QStringLiteral("/commands.txt");
        const QString described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath, tree));
        QMap<QString, QString> state = waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(state.value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ramec.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        // The window gets the screen, as a window manager gives it.
        x.fitToScreenAsAsked(window);

        // The title index from its button of the navigation panel, in its
        // frame: the frame's own window title stays "MainWindow", the title
        // bar names the title index.
        const QRect titles = zt::xtest::navigButtonRect(
            stateWhen([](const QMap<QString, QString> &s) {
                return !zt::xtest::navigButtonRect(s, QStringLiteral("titleList")).isEmpty();
            }),
            QStringLiteral("titleList"));
        QVERIFY2(!titles.isEmpty(), "no title index button on the navigation panel");
        QVERIFY(zt::xtest::clickCentre(x, titles));
        QStringList front = waitForDescribedFront(described, QStringLiteral("Quorvane - Dokumenty"));
        QVERIFY2(front.value(0) == QLatin1String("MainWindow") && front.contains(QStringLiteral("Quorvane - Dokumenty")),
                 qPrintable(front.join(QLatin1Char('\n'))));
        const unsigned long frame = x.waitForWindow(QStringLiteral("MainWindow"), 10000);
        QVERIFY2(frame, "no frame window");
        // Over the whole screen, its title bar along the top in the frame's colour.
        const QImage screen = zt::xtest::waitForStillScreen(x);
        QCOMPARE(x.windowSize(frame), screen.size());
        const QRect bar = zt::xtest::findColour(screen.copy(0, 0, screen.width(), 60), windowframeprogramTitleBar, 8);
        QVERIFY2(bar.width() > screen.width() * 9 / 10 && bar.height() >= 30,
                 qPrintable(QStringLiteral("title bar %1x%2").arg(bar.width()).arg(bar.height())));
        zt::xtest::saveScreenshot(x, QStringLiteral("windowframe-titleindex.png"));

        // A double-click on the menu icon closes the frame.
        const QRect icon = zt::xtest::locateOnScreen(commandsPath, QStringLiteral("tbMenu"));
        QVERIFY2(icon.width() == 16 && icon.height() == 16,
                 qPrintable(QStringLiteral("menu icon %1x%2").arg(icon.width()).arg(icon.height())));
        QVERIFY(windowframeprogramDoubleClick(x, icon.center()));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("MainWindow")), "the frame stayed");
        front = waitForDescribedFront(described, QStringLiteral("-"));
        QVERIFY2(front.contains(QStringLiteral("-")), qPrintable(front.join(QLatin1Char('\n'))));
        QVERIFY(!x.findWindows(QStringLiteral("Quorvane - ramec.zt")).isEmpty());

        // The About box in tablet mode, from the window's command, comes in a
        // frame too; Ctrl+Q closes it.
        command("invoke on_actionAbout_triggered");
        // The frame's title bar names the box: its title label reads "O aplikaci".
        front = waitForDescribedFront(described, QStringLiteral("O aplikaci"));
        QVERIFY2(front.value(0) == QLatin1String("MainWindow") && front.contains(QStringLiteral("OK")),
                 qPrintable(front.join(QLatin1Char('\n'))));
        const unsigned long about = zt::xtest::waitForDialog(x, QStringLiteral("MainWindow"));
        QVERIFY(about);
        Keyboard keys;
        keys.press(about, XK_q, ControlMask);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("MainWindow")), "Ctrl+Q left the About box's frame");

        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
    }
};

ZT_TEST_MAIN(TestWindowFrameProgram)
#include "tst_windowframeprogram.moc"
