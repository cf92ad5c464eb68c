// test-needs: xvfb
// A title's workbook in a window of its own: the staged program opens a title
// whose workbook lies beside it in the data store; its workbook button starts
// a second zt3 that shows the workbook (with a state file and a command file
// of its own) and hands the front back to the title's window through its
// button, the title's window answering so that the workbook's steps back. A text typed into the workbook is not saved when the title's window
// closes: the workbook's window asks about its changes, "Ano" saves them, both
// processes end, and the hand-over segment is gone with them.

#include "support/fixturetitles.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include "mainwindow/handover/handoversegment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::FixtureTitle;
using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The "-r" key of the running process that shows the document; empty when none.
QString workbookwindowprogramKeyOf(const QString &documentPath)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        QFile file(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> args = file.readAll().split('\0');
        const int d = args.indexOf("-d");
        const int r = args.indexOf("-r");
        if (d >= 0 && r >= 0 && d + 1 < args.size() && r + 1 < args.size()
            && QString::fromLocal8Bit(args.at(d + 1)) == documentPath)
            return QString::fromLocal8Bit(args.at(r + 1));
    }
    return QString();
}

bool workbookwindowprogramClick(XClient &x, const QRect &rect)
{
    return !rect.isEmpty() && x.movePointer(rect.center().x(), rect.center().y()) && x.pressButton(true)
           && x.pressButton(false);
}

} // namespace

class TestWorkbookWindowProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_store;
    QString m_program;
    FixtureTitle m_title;
    FixtureTitle m_workbook;

    QString documents() const { return m_store + QStringLiteral("/documents/"); }

private slots:
    void initTestCase()
    {
        m_program = zt::xtest::programTreeWithOwnDataStore(&m_store);
        QVERIFY(!m_program.isEmpty());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("config"))));
        zt::xtest::suppressAdminWarning();

        m_workbook.folder = QStringLiteral("sesit1");
        m_workbook.file = QStringLiteral("sesit1_PS.zt");
        QVERIFY(QDir().mkpath(documents() + m_workbook.folder));
        zt::test::makeFixtureDatabase(m_workbook, documents() + m_workbook.relative());

        m_title.folder = QStringLiteral("ucebnice");
        m_title.file = QStringLiteral("ucebnice.zt");
        m_title.name = QStringLiteral("Učebnice");
        QVERIFY(QDir().mkpath(documents() + m_title.folder));
        zt::test::makeFixtureDatabase(m_title, documents() + m_title.relative());
        QVERIFY(zt::xtest::execStatements(
            documents() + m_title.relative(),
            {QStringLiteral("update documents set assoc_zt_file = 'documents/sesit1/sesit1_PS.zt' where id = 1")}));
    }

    void workbookWindowSavesAtTheTitlesQuit()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        QProcess program;
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        const QString titlePath = documents() + m_title.relative();
        const QString workbookPath = documents() + m_workbook.relative();
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), titlePath}, probePath, commandsPath,
                                       m_program));
        QVERIFY(!zt::xtest::waitForShownPage(probePath).isEmpty());
        const unsigned long titleWindow = x.waitForWindow(QStringLiteral("Quorvane - ucebnice.zt"), 20000);
        QVERIFY(titleWindow);
        QVERIFY(x.fitToScreenAsAsked(titleWindow));

        // The workbook button: the one workbook opens in a second process,
        // which writes its own state beside the test's.
        QVERIFY(workbookwindowprogramClick(x, zt::xtest::locateOnScreen(commandsPath,
                                                                         QStringLiteral("switchZTFileBtn"))));
        const QString childProbe = probePath + QStringLiteral(".sesit1_PS");
        const QString childCommands = commandsPath + QStringLiteral(".sesit1_PS");
        QMap<QString, QString> child = zt::xtest::waitForShownPage(childProbe);
        QCOMPARE(child.value(QStringLiteral("handOver")), QStringLiteral("1"));
        QCOMPARE(child.value(QStringLiteral("document")), workbookPath);
        QCOMPARE(waitForProbe(QStringLiteral("childProcesses"), QStringLiteral("1")).value(
                     QStringLiteral("childProcesses")),
                 QStringLiteral("1"));
        QCOMPARE(zt::xtest::readProbe(probePath).value(QStringLiteral("handOver")), QStringLiteral("0"));
        const unsigned long workbookWindow = x.waitForWindow(QStringLiteral("Quorvane - sesit1_PS.zt"), 20000);
        QVERIFY2(workbookWindow, "no window of the workbook");
        QVERIFY(x.fitToScreenAsAsked(workbookWindow));
        zt::xtest::saveScreenshot(x, QStringLiteral("workbookwindow-second.png"));
        const QString key = workbookwindowprogramKeyOf(workbookPath);
        QVERIFY2(!key.isEmpty(), "no child process with a hand-over key");

        // A text typed into the workbook, left unsaved.
        QVERIFY(zt::xtest::appendCommand(childCommands, "invoke on_actionInsText_triggered"));
        const unsigned long editor = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(editor, "no text editor in the workbook's window");
        QVERIFY(!zt::xtest::locateOnScreen(childCommands, QStringLiteral("butOK")).isEmpty());
        keys.press(editor, XK_a, ControlMask);
        keys.type(editor, QStringLiteral("Sesitovytext"));
        QVERIFY(workbookwindowprogramClick(x, zt::xtest::locateOnScreen(childCommands, QStringLiteral("butOK"))));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");
        QVERIFY(!zt::xtest::waitForProbe(childProbe, QStringLiteral("title"), QStringLiteral("Quorvane - sesit1_PS.zt*"))
                     .isEmpty());

        // "UČ" in the workbook's window hands the front back to the title,
        // whose answer sends the workbook's window to the background.
        QVERIFY(workbookwindowprogramClick(x, zt::xtest::locateOnScreen(childCommands,
                                                                         QStringLiteral("switchZTFileBtn"))));
        QCOMPARE(zt::xtest::waitForProbe(childProbe, QStringLiteral("windowState"), QStringLiteral("minimized"))
                     .value(QStringLiteral("windowState")),
                 QStringLiteral("minimized"));
        zt::xtest::saveScreenshot(x, QStringLiteral("workbookwindow-back.png"));

        // The title's window closes: the workbook's window asks about its
        // changes, "Ano" saves them, and both end.
        QVERIFY(x.requestClose(titleWindow));
        const unsigned long question = x.waitForWindow(QStringLiteral("Uložení změn"), 30000);
        QVERIFY2(question, "the workbook's window did not ask about its changes");
        zt::xtest::saveScreenshot(x, QStringLiteral("workbookwindow-question.png"));
        QThread::msleep(300);
        QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(program.waitForFinished(60000), "the title's window did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(workbookwindowprogramKeyOf(workbookPath).isEmpty(), "the workbook's process is still running");
        zt::HandOverSegment left(key);
        QVERIFY2(!left.attach(), "the hand-over segment is left");

        QFile saved(workbookPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY2(saved.readAll().contains("Sesitovytext"), "the workbook's text is not in its file");
    }
};

QTEST_MAIN(TestWorkbookWindowProgram)
#include "tst_workbookwindowprogram.moc"
