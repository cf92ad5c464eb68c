// test-needs: xvfb
// A title with two workbooks: its workbook button opens the chooser, and the
// first one chosen shows in a second zt3. There the second button opens the
// same chooser; choosing the other workbook asks the title's window, which
// shows it in a window of its own as its workbook and sends the first
// workbook's window back. Closing the title's window ends both, which have no
// changes, and leaves no segment.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include "mainwindow/handover/handoversegment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The "-r" key of the running process that shows the document; empty when none.
QString workbookchooserprogramKeyOf(const QString &documentPath)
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

bool workbookchooserprogramClick(XClient &x, const QPoint &at)
{
    return x.movePointer(at.x(), at.y()) && x.pressButton(true) && x.pressButton(false);
}

// The chooser's rows are 64 pixels high with 5 between them: the middle of
// the row for that workbook in the table that lies at rect.
QPoint workbookchooserprogramRow(const QRect &rect, int row)
{
    return QPoint(rect.center().x(), rect.top() + 2 + row * (64 + 5) + 32);
}

} // namespace

class TestWorkbookChooserProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_store;
    QString m_program;

    QString documents() const { return m_store + QStringLiteral("/documents/"); }

private slots:
    void initTestCase()
    {
        m_program = zt::xtest::programTreeWithOwnDataStore(&m_store);
        QVERIFY(!m_program.isEmpty());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("config"))));
        zt::xtest::suppressAdminWarning();
    }

    void secondWorkbookThroughTheChooser()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString first = documents() + QStringLiteral("ps1/ps1.zt");
        const QString second = documents() + QStringLiteral("ps2/ps2.zt");
        const QString title = documents() + QStringLiteral("kniha/kniha.zt");
        for (const QString &path : {first, second, title}) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            zt::test::writeEmptyDocument(path, QFileInfo(path).completeBaseName());
        }
        QVERIFY(zt::xtest::execStatements(
            title, {QStringLiteral("update documents set assoc_zt_file = 'documents/ps1/ps1.zt:documents/ps2/ps2.zt'")}));

        QProcess program;
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), title}, probePath, commandsPath, m_program));
        QVERIFY(!zt::xtest::waitForShownPage(probePath).isEmpty());
        const unsigned long titleWindow = x.waitForWindow(QStringLiteral("Quorvane - kniha.zt"), 20000);
        QVERIFY(titleWindow);
        QVERIFY(x.fitToScreenAsAsked(titleWindow));

        // "PS": the chooser; its first row shows the first workbook.
        QVERIFY(workbookchooserprogramClick(
            x, zt::xtest::locateOnScreen(commandsPath, QStringLiteral("switchZTFileBtn")).center()));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Pracovní sešity")), "no workbook chooser");
        const QRect titleTable = zt::xtest::locateOnScreen(commandsPath, QStringLiteral("tableView"));
        QVERIFY(!titleTable.isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("workbookchooser-title.png"));
        QVERIFY(workbookchooserprogramClick(x, workbookchooserprogramRow(titleTable, 0)));
        const QString firstProbe = probePath + QStringLiteral(".ps1");
        const QString firstCommands = commandsPath + QStringLiteral(".ps1");
        QCOMPARE(zt::xtest::waitForShownPage(firstProbe).value(QStringLiteral("document")), first);
        const unsigned long firstWindow = x.waitForWindow(QStringLiteral("Quorvane - ps1.zt"), 20000);
        QVERIFY(firstWindow);
        QVERIFY(x.fitToScreenAsAsked(firstWindow));
        zt::xtest::saveScreenshot(x, QStringLiteral("workbookchooser-first.png"));
        const QString firstKey = workbookchooserprogramKeyOf(first);
        QVERIFY(!firstKey.isEmpty());

        // The second button in the workbook's window: the other workbook.
        QVERIFY(workbookchooserprogramClick(
            x, zt::xtest::locateOnScreen(firstCommands, QStringLiteral("switchZTFileBtn2")).center()));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Pracovní sešity")), "no chooser in the workbook's window");
        const QRect childTable = zt::xtest::locateOnScreen(firstCommands, QStringLiteral("tableView"));
        QVERIFY(!childTable.isEmpty());
        QVERIFY(workbookchooserprogramClick(x, workbookchooserprogramRow(childTable, 1)));
        const QString secondProbe = probePath + QStringLiteral(".ps2");
        const QMap<QString, QString> shown = zt::xtest::waitForShownPage(secondProbe);
        QCOMPARE(shown.value(QStringLiteral("document")), second);
        QCOMPARE(shown.value(QStringLiteral("handOver")), QStringLiteral("1"));
        QCOMPARE(waitForProbe(QStringLiteral("childProcesses"), QStringLiteral("2")).value(
                     QStringLiteral("childProcesses")),
                 QStringLiteral("2"));
        // The title's window answered the request: the first workbook's steps back.
        QCOMPARE(zt::xtest::waitForProbe(firstProbe, QStringLiteral("windowState"), QStringLiteral("minimized"))
                     .value(QStringLiteral("windowState")),
                 QStringLiteral("minimized"));
        const QString secondKey = workbookchooserprogramKeyOf(second);
        QVERIFY(!secondKey.isEmpty());
        QVERIFY(x.waitForWindow(QStringLiteral("Quorvane - ps2.zt"), 20000));

        QVERIFY(closeUnchanged(x, program, titleWindow));
        for (const QString &path : {first, second})
            QVERIFY2(workbookchooserprogramKeyOf(path).isEmpty(), qPrintable(path + QStringLiteral(" still shown")));
        for (const QString &key : {firstKey, secondKey}) {
            zt::HandOverSegment left(key);
            QVERIFY2(!left.attach(), "a hand-over segment is left");
        }
    }
};

QTEST_MAIN(TestWorkbookChooserProgram)
#include "tst_workbookchooserprogram.moc"
