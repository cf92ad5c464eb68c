// test-needs: xvfb
// A title with two workbooks: its workbook button opens the chooser, and the
// first one chosen shows in a second zt3. There the second button opens the
// same chooser; choosing the other workbook asks the title's window, which
// shows it in a window of its own as its workbook and sends the first
// workbook's window back. Closing the title's window ends both, which have no
// changes, and leaves no segment.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The chooser's rows are 64 pixels high with 5 between them: the middle of
// the row for that workbook in the table that lies at rect.
QPoint workbookchooserprogramRow(const QRect &rect, int row)
{
    return QPoint(rect.center().x(), rect.top() + 2 + row * (64 + 5) + 32);
}

} // namespace

class TestWorkbookChooserProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(useOwnProgramTree()); }

    void secondWorkbookThroughTheChooser()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString first = ownDocuments() + QStringLiteral("ps1/ps1.zt");
        const QString second = ownDocuments() + QStringLiteral("ps2/ps2.zt");
        const QString title = ownDocuments() + QStringLiteral("kniha/kniha.zt");
        for (const QString &path : {first, second, title}) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            zt::test::writeEmptyDocument(path, QFileInfo(path).completeBaseName());
        }
        QVERIFY(zt::xtest::execStatements(
            title, {QStringLiteral("update documents set assoc_zt_file = 'documents/ps1/ps1.zt:documents/ps2/ps2.zt'")}));

        QProcess program;
        const unsigned long titleWindow = startInWindow(x, program, title, ownProgramTree, QStringLiteral("title"));
        QVERIFY(titleWindow);

        // "PS": the chooser; its first row shows the first workbook.
        QVERIFY(clickNamed(x, QStringLiteral("switchZTFileBtn")));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Pracovní sešity")), "no workbook chooser");
        const QRect titleTable = zt::xtest::locateOnScreen(commandsPath, QStringLiteral("tableView"));
        QVERIFY(!titleTable.isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("workbookchooser-title.png"));
        QVERIFY(zt::xtest::clickOnScreen(x, workbookchooserprogramRow(titleTable, 0)));
        const QString firstProbe = childProbe(first);
        const QString firstCommands = childCommands(first);
        QCOMPARE(zt::xtest::waitForShownPage(firstProbe).value(QStringLiteral("document")), first);
        const unsigned long firstWindow = x.waitForWindow(QStringLiteral("Quorvane - ps1.zt"), 20000);
        QVERIFY(firstWindow);
        QVERIFY(x.fitToScreenAsAsked(firstWindow));
        zt::xtest::saveScreenshot(x, QStringLiteral("workbookchooser-first.png"));
        const QString firstKey = zt::xtest::handOverKeyOf(first);
        QVERIFY(!firstKey.isEmpty());

        // The second button in the workbook's window: the other workbook.
        QVERIFY(zt::xtest::clickNamedIn(x, firstCommands, QStringLiteral("switchZTFileBtn2")));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Pracovní sešity")), "no chooser in the workbook's window");
        const QRect childTable = zt::xtest::locateOnScreen(firstCommands, QStringLiteral("tableView"));
        QVERIFY(!childTable.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, workbookchooserprogramRow(childTable, 1)));
        const QMap<QString, QString> shown = zt::xtest::waitForShownPage(childProbe(second));
        QCOMPARE(shown.value(QStringLiteral("document")), second);
        QCOMPARE(shown.value(QStringLiteral("handOver")), QStringLiteral("1"));
        QCOMPARE(waitForProbe(QStringLiteral("childProcesses"), QStringLiteral("2")).value(
                     QStringLiteral("childProcesses")),
                 QStringLiteral("2"));
        // The title's window answered the request: the first workbook's steps back.
        QCOMPARE(zt::xtest::waitForProbe(firstProbe, QStringLiteral("windowState"), QStringLiteral("minimized"))
                     .value(QStringLiteral("windowState")),
                 QStringLiteral("minimized"));
        const QString secondKey = zt::xtest::handOverKeyOf(second);
        QVERIFY(!secondKey.isEmpty());
        QVERIFY(x.waitForWindow(QStringLiteral("Quorvane - ps2.zt"), 20000));

        QVERIFY(closeUnchanged(x, program, titleWindow));
        for (const QString &path : {first, second})
            QVERIFY2(zt::xtest::handOverKeyOf(path).isEmpty(), qPrintable(path + QStringLiteral(" still shown")));
        for (const QString &key : {firstKey, secondKey})
            QVERIFY2(!zt::xtest::handOverSegmentLeft(key), "a hand-over segment is left");
    }
};

QTEST_MAIN(TestWorkbookChooserProgram)
#include "tst_workbookchooserprogram.moc"
