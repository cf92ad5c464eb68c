// test-needs: xvfb
// A title's workbook in a window of its own: the staged program opens a title
// whose workbook lies beside it in the data store; its workbook button starts
// a second zt3 that shows the workbook (with a state file and a command file
// of its own) and hands the front back to the title's window through its
// button, the title's window answering so that the workbook's steps back. A
// text typed into the workbook is not saved when the title's window closes:
// the workbook's window asks about its changes. "Ano" saves them and both
// processes end, the hand-over segment gone with them. "Storno" keeps the
// workbook's window open with its change while the title's window ends; the
// workbook saves it when it is closed later. Opening another document or a
// new one in the title's window, or quitting it right after asking for the
// workbook, ends the workbook's window; a second request while it starts
// reaches the one window.

#include "support/fixturetitles.h"
#include "support/testenv.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <X11/X.h>
#include <csignal>
#include <X11/keysym.h>

using zt::test::FixtureTitle;
using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// Whether an item row of the document, read anew from its file, holds the text.
bool workbookwindowprogramHoldsText(const QString &documentPath, const QString &text)
{
    for (const QVariantMap &row : zt::xtest::readItemRows(documentPath))
        for (const QVariant &value : row)
            if (value.toString().contains(text))
                return true;
    return false;
}

} // namespace

class TestWorkbookWindowProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

    FixtureTitle m_title;
    FixtureTitle m_workbook;
    FixtureTitle m_other;

    QString titlePath() const { return ownDocuments() + m_title.relative(); }
    QString workbookPath() const { return ownDocuments() + m_workbook.relative(); }

    // The title and its one workbook, made anew for each test.
    void makeFixtures()
    {
        for (const char *folder : {"sesit1", "ucebnice", "jiny"})
            QDir(ownDocuments() + QLatin1String(folder)).removeRecursively();
        m_workbook.folder = QStringLiteral("sesit1");
        m_workbook.file = QStringLiteral("sesit1_PS.zt");
        QVERIFY(QDir().mkpath(ownDocuments() + m_workbook.folder));
        zt::test::makeFixtureDatabase(m_workbook, ownDocuments() + m_workbook.relative());

        m_title.folder = QStringLiteral("ucebnice");
        m_title.file = QStringLiteral("ucebnice.zt");
        m_title.name = QStringLiteral("Učebnice");
        QVERIFY(QDir().mkpath(ownDocuments() + m_title.folder));
        zt::test::makeFixtureDatabase(m_title, titlePath());
        m_other.folder = QStringLiteral("jiny");
        m_other.file = QStringLiteral("jiny.zt");
        QVERIFY(QDir().mkpath(ownDocuments() + m_other.folder));
        zt::test::makeFixtureDatabase(m_other, ownDocuments() + m_other.relative());
        QVERIFY(zt::xtest::execStatements(
            titlePath(),
            {QStringLiteral("update documents set assoc_zt_file = 'documents/sesit1/sesit1_PS.zt' where id = 1")}));
    }

    // The title's window, and the workbook's window that its workbook button
    // opened; with keys, a text typed into the workbook and not saved, then
    // "UČ" in the workbook's window. The test has failed when a window is 0.
    struct Windows {
        unsigned long title = 0;
        unsigned long workbook = 0;
        QString key;
        QString childProbe;
        QString childCommands;
    };
    Windows openWorkbookWithText(XClient &x, zt::xtest::Keyboard *keys, QProcess &program, const QString &tag)
    {
        Windows windows;
        [&] {
            const unsigned long titleWindow = startInWindow(x, program, titlePath(), ownProgramTree, tag);
            QVERIFY2(titleWindow, "no window of the title");

            // The workbook button: the one workbook opens in a second process,
            // which writes its own state beside the test's.
            QVERIFY(clickNamed(x, QStringLiteral("switchZTFileBtn")));
            windows.childProbe = childProbe(workbookPath());
            windows.childCommands = childCommands(workbookPath());
            QMap<QString, QString> child = zt::xtest::waitForShownPage(windows.childProbe);
            QCOMPARE(child.value(QStringLiteral("handOver")), QStringLiteral("1"));
            QCOMPARE(child.value(QStringLiteral("document")), workbookPath());
            QCOMPARE(waitForProbe(QStringLiteral("childProcesses"), QStringLiteral("1")).value(
                         QStringLiteral("childProcesses")),
                     QStringLiteral("1"));
            QCOMPARE(zt::xtest::readProbe(probePath).value(QStringLiteral("handOver")), QStringLiteral("0"));
            const unsigned long workbookWindow = x.waitForWindow(QStringLiteral("Quorvane - sesit1_PS.zt"), 20000);
            QVERIFY2(workbookWindow, "no window of the workbook");
            QVERIFY(x.fitToScreenAsAsked(workbookWindow));
            zt::xtest::saveScreenshot(x, tag + QStringLiteral("-second.png"));
            windows.key = zt::xtest::handOverKeyOf(workbookPath());
            QVERIFY2(!windows.key.isEmpty(), "no child process with a hand-over key");
            if (!keys) {
                windows.title = titleWindow;
                windows.workbook = workbookWindow;
                return;
            }

            // A text typed into the workbook, left unsaved.
            QVERIFY(zt::xtest::appendCommand(windows.childCommands, "invoke on_actionInsText_triggered"));
            const unsigned long editor = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
            QVERIFY2(editor, "no text editor in the workbook's window");
            QVERIFY(!zt::xtest::locateOnScreen(windows.childCommands, QStringLiteral("butOK")).isEmpty());
            keys->press(editor, XK_a, ControlMask);
            keys->type(editor, QStringLiteral("Sesitovytext"));
            QVERIFY(zt::xtest::clickNamedIn(x, windows.childCommands, QStringLiteral("butOK")));
            QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");
            QVERIFY(!zt::xtest::waitForProbe(windows.childProbe, QStringLiteral("title"),
                                             QStringLiteral("Quorvane - sesit1_PS.zt*"))
                         .isEmpty());

            // "UČ" in the workbook's window hands the front back to the title,
            // whose answer sends the workbook's window to the background.
            QVERIFY(zt::xtest::clickNamedIn(x, windows.childCommands, QStringLiteral("switchZTFileBtn")));
            QCOMPARE(zt::xtest::waitForProbe(windows.childProbe, QStringLiteral("windowState"),
                                             QStringLiteral("minimized"))
                         .value(QStringLiteral("windowState")),
                     QStringLiteral("minimized"));
            zt::xtest::saveScreenshot(x, tag + QStringLiteral("-back.png"));
            windows.title = titleWindow;
            windows.workbook = workbookWindow;
        }();
        return windows;
    }

    // The workbook's window asks about its changes, described by the window
    // itself as the dialog in front; false when it did not within 30 s.
    static bool workbookAsks(const QString &childCommands)
    {
        const QString described = childCommands + QStringLiteral(".front");
        QList<QByteArray> lines;
        for (int waited = 0; waited < 30000; waited += 100) {
            QFile::remove(described);
            if (!zt::xtest::appendCommand(childCommands, "describe-modal " + described.toUtf8()))
                return false;
            for (int i = 0; i < 100 && !QFile::exists(described); ++i)
                QThread::msleep(20);
            QFile file(described);
            if (file.open(QIODevice::ReadOnly)) {
                lines = file.readAll().split('\n');
                if (lines.value(0) == "Uložení změn")
                    return true;
            }
            QThread::msleep(100);
        }
        qWarning("in front of the workbook's window: %s", lines.join('|').constData());
        return false;
    }

    // The window asked to close, and the workbook's window asks about its
    // changes with "Uložení změn" in front; false when it did not.
    static bool closeAsksToSave(XClient &x, unsigned long window, const QString &childCommands)
    {
        return x.requestClose(window) && workbookAsks(childCommands)
               && x.waitForWindow(QStringLiteral("Uložení změn"), 30000);
    }

private slots:
    void initTestCase() { QVERIFY(useOwnProgramTree()); }

    void init() { makeFixtures(); }
    // A workbook process that a failed test left behind goes, by its id.
    void cleanup()
    {
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &pid : pids) {
            QFile file(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
            if (file.open(QIODevice::ReadOnly)
                && file.readAll().split('\0').contains(QFile::encodeName(workbookPath())))
                ::kill(pid_t(pid.toInt()), SIGKILL);
        }
    }

    void workbookWindowSavesAtTheTitlesQuit()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        QProcess program;
        const Windows windows = openWorkbookWithText(x, &keys, program, QStringLiteral("workbookwindow"));
        if (QTest::currentTestFailed())
            return;

        // The title's window closes: the workbook's window asks about its
        // changes, "Ano" saves them, and both end.
        QVERIFY2(closeAsksToSave(x, windows.title, windows.childCommands),
                 "the workbook's window did not ask about its changes");
        zt::xtest::saveScreenshot(x, QStringLiteral("workbookwindow-question.png"));
        QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(zt::xtest::endsNormally(program, 60000), "the title's window did not end normally");
        // The title's window stops waiting once the workbook's asks, so the
        // workbook's process may end after it.
        QVERIFY2(zt::xtest::handOverWindowEnded(workbookPath()), "the workbook's process is still running");
        QVERIFY2(!zt::xtest::handOverSegmentLeft(windows.key), "the hand-over segment is left");
        QVERIFY2(workbookwindowprogramHoldsText(workbookPath(), QStringLiteral("Sesitovytext")),
                 "the workbook's text is not in its file");
    }

    // "Storno" to the workbook's question at the title's quit: the title's
    // window ends and lets the workbook's go on by itself with its change,
    // not killed; closing it later with "Ano" saves the change.
    void workbookWindowKeptOpenByItsUser()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        QProcess program;
        const Windows windows = openWorkbookWithText(x, &keys, program, QStringLiteral("workbookkept"));
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(closeAsksToSave(x, windows.title, windows.childCommands),
                 "the workbook's window did not ask about its changes");
        QVERIFY(x.tapKey(XK_Escape));
        QVERIFY2(zt::xtest::endsNormally(program, 60000), "the title's window did not end normally");

        // The workbook's window runs on as a window of its own, its change
        // unsaved, and holds the segment alone.
        const QMap<QString, QString> kept =
            zt::xtest::waitForProbe(windows.childProbe, QStringLiteral("handOver"), QStringLiteral("0"));
        QCOMPARE(kept.value(QStringLiteral("handOver")), QStringLiteral("0"));
        QCOMPARE(kept.value(QStringLiteral("title")), QStringLiteral("Quorvane - sesit1_PS.zt*"));
        QCOMPARE(zt::xtest::handOverKeyOf(workbookPath()), windows.key);
        QVERIFY2(!workbookwindowprogramHoldsText(workbookPath(), QStringLiteral("Sesitovytext")),
                 "the text was saved although the user cancelled");
        QVERIFY2(!zt::xtest::handOverSegmentLeft(windows.key), "the hand-over segment stays after both let go");
        zt::xtest::saveScreenshot(x, QStringLiteral("workbookkept-alone.png"));

        // Closed later, it asks again; "Ano" saves and it ends.
        QVERIFY2(closeAsksToSave(x, windows.workbook, windows.childCommands),
                 "the workbook's window did not ask at its own close");
        QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(zt::xtest::handOverWindowEnded(workbookPath()), "the workbook's process is still running");
        QVERIFY2(workbookwindowprogramHoldsText(workbookPath(), QStringLiteral("Sesitovytext")),
                 "the workbook's text is not in its file");
    }

    // Another document opened in the title's window ends the workbook's
    // window, which has no changes: it closes by itself before the other
    // document shows, and neither its process nor the segment is left.
    void openingAnotherDocumentEndsTheWorkbook()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        QProcess program;
        const Windows windows = openWorkbookWithText(x, nullptr, program, QStringLiteral("workbookends"));
        if (QTest::currentTestFailed())
            return;
        const QString otherPath = ownDocuments() + m_other.relative();

        command("invoke-text openOrDownloadTitlePath jiny/jiny.zt");
        const QMap<QString, QString> state = waitForProbe(QStringLiteral("document"), otherPath, 60000);
        QCOMPARE(state.value(QStringLiteral("document")), otherPath);
        QCOMPARE(state.value(QStringLiteral("childProcesses")), QStringLiteral("0"));
        // The title's window waited for it: it is gone already.
        QVERIFY2(zt::xtest::handOverKeyOf(workbookPath()).isEmpty(), "the workbook's process is still running");
        QVERIFY2(!zt::xtest::handOverSegmentLeft(windows.key), "the hand-over segment is left");
        QVERIFY(closeUnchanged(x, program, windows.title));
    }

    // A new document in the title's window ends the workbook's window, which
    // has no changes, before the new document shows; the new document shows
    // no "*" and closes without a question.
    void newDocumentEndsTheWorkbook()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        QProcess program;
        const Windows windows = openWorkbookWithText(x, nullptr, program, QStringLiteral("workbooknew"));
        if (QTest::currentTestFailed())
            return;
        const QString newPath = ownDocuments() + QStringLiteral("novy/novy.zt");
        QVERIFY(QDir().mkpath(QFileInfo(newPath).absolutePath()));
        const QString described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");

        QVERIFY(newDocumentThroughDialogs(x, keys, described, newPath));

        const QMap<QString, QString> state = waitForProbe(QStringLiteral("document"), newPath, 60000);
        QCOMPARE(state.value(QStringLiteral("document")), newPath);
        QCOMPARE(state.value(QStringLiteral("childProcesses")), QStringLiteral("0"));
        QVERIFY2(zt::xtest::handOverKeyOf(workbookPath()).isEmpty(), "the workbook's process is still running");
        QVERIFY2(!zt::xtest::handOverSegmentLeft(windows.key), "the hand-over segment is left");
        // Fresh from the new-document command and untouched, once its page
        // shows: no mark of unsaved work, and closing asks nothing.
        zt::xtest::waitForShownPage(probePath);
        zt::xtest::waitForStillScreen(x);
        QCOMPARE(stateNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - novy.zt"));
        QVERIFY(closeUnchanged(x, program, windows.title));
    }

    // The workbook asked for twice in a row, the second time while its window
    // may still be starting: one window shows it, and the second request
    // reaches it there, so that it comes to the front and the title's window
    // steps back.
    void secondRequestReachesTheStartingWorkbook()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        QProcess program;
        const unsigned long titleWindow =
            startInWindow(x, program, titlePath(), ownProgramTree, QStringLiteral("twice"), false);
        QVERIFY(titleWindow);

        QVERIFY(zt::xtest::appendCommand(commandsPath, "invoke slot_switchZTFileBtn_clicked\n"
                                                       "invoke slot_switchZTFileBtn_clicked"));
        QCOMPARE(zt::xtest::waitForShownPage(childProbe(workbookPath())).value(QStringLiteral("document")),
                 workbookPath());
        QCOMPARE(waitForProbe(QStringLiteral("windowState"), QStringLiteral("minimized"))
                     .value(QStringLiteral("windowState")),
                 QStringLiteral("minimized"));
        QCOMPARE(zt::xtest::readProbe(probePath).value(QStringLiteral("childProcesses")), QStringLiteral("1"));
        QCOMPARE(zt::xtest::handOverWindowCount(workbookPath()), 1);
        const QString key = zt::xtest::handOverKeyOf(workbookPath());

        QVERIFY(closeUnchanged(x, program, titleWindow));
        QVERIFY2(zt::xtest::handOverKeyOf(workbookPath()).isEmpty(), "the workbook's process is still running");
        QVERIFY2(!zt::xtest::handOverSegmentLeft(key), "the hand-over segment is left");
    }

    // The title's window quits right after asking for its workbook, while the
    // workbook's process may still be starting: the quit ends that process
    // too, and the program ends normally.
    void quitEndsTheStartingWorkbook()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        QProcess program;
        QVERIFY(startShowing(program, titlePath(), ownProgramTree, QStringLiteral("starting")));

        QVERIFY(zt::xtest::appendCommand(commandsPath, "invoke slot_switchZTFileBtn_clicked\n"
                                                       "invoke slot_exit 0"));
        QVERIFY2(zt::xtest::endsNormally(program, 60000), "the title's window did not end normally");
        // The title's window waited for it, or ended it: it is gone already.
        QCOMPARE(zt::xtest::handOverWindowCount(workbookPath()), 0);
    }
};

QTEST_MAIN(TestWorkbookWindowProgram)
#include "tst_workbookwindowprogram.moc"
