// test-needs: xvfb
// The staged program's "Odeslání testu", opened through the command channel on
// a page with one answer field: the field is listed and used, its right value
// is typed into the list, and "Generuj" puts the page script into a script
// item. Saved, closed and opened again, the file holds that script item: its
// source begins with markSendRes, checks the field against the typed value and
// publishes it as the field's right result.

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTest>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

// Drives the dialog with real pointer and key input, then judges the result from the stored file
// alone. The id that the database gives the inserted field is kept in fieldId and ties the two
// halves together, since the expected script lines are built from it. The program has to end
// before the document is opened again, and the window title tells in between whether the generated
// script counts as an unsaved change.
class TestSubmitTestProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;
    Keyboard keys;

private slots:
    // When the pointer check fails here, Qt Test skips the test function, which needs a working x.
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void theScriptOfTheFieldIsStored()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("odeslani")) + QStringLiteral("/odeslani.zt");
        int fieldId = 0;
        {
            // This object is gone at the end of the block, before the program opens the same path;
            // only fieldId outlives it.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Odeslání");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                             "values(?, 'textfield', '', 128, 150, 300, 22, 112)")));
            // The field goes on the page at order 1, the same page the script item is expected on
            // at the end.
            q.addBindValue(document.pageIdAtOrd(1));
            QVERIFY(q.exec());
            fieldId = q.lastInsertId().toInt();
            QVERIFY(document.commit());
        }
        QVERIFY(fieldId > 0);
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        // The awaited value is compared again, because the wait hands back a state that need not
        // hold it.
        QCOMPARE(waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000).value(QStringLiteral("startDone")),
                 QStringLiteral("1"));
        const QString title = QStringLiteral("Quorvane - odeslani.zt");
        const unsigned long window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no main window");

        // Sent and counted here without a wait for its end, as the next step looks for the dialog
        // this command opens.
        command("invoke on_actionGenSubmitTest_triggered");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Odeslání testu"));
        QVERIFY2(dialog, "no \"Odeslání testu\"");
        const QRect value = locateOnScreen(QStringLiteral("value0"));
        QVERIFY2(!value.isEmpty(), "the field is not listed");
        // The click goes to the value's entry before any key is sent; the chain stops at the first
        // step that fails, so no button is pressed at a wrong place.
        QVERIFY(x.movePointer(value.center().x(), value.center().y()) && x.pressButton(true) && x.pressButton(false));
        // Ctrl+A selects whatever the entry already holds, so that the typed 4 replaces it instead
        // of being added to it.
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, QStringLiteral("4"));
        zt::xtest::saveScreenshot(x, QStringLiteral("submittest.png"));
        const QRect generate = locateOnScreen(QStringLiteral("butGen"));
        QVERIFY(x.movePointer(generate.center().x(), generate.center().y()) && x.pressButton(true)
                && x.pressButton(false));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Odeslání testu")), "the dialog stayed");

        // The star at the end of the title marks unsaved changes: it has to appear once the script
        // was generated, and the comparison after saveNow() expects the bare title again.
        QVERIFY(waitForProbe(QStringLiteral("title"), title + QLatin1Char('*')).value(QStringLiteral("title"))
                == title + QLatin1Char('*'));
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        zt::ScrivoFile reopened(path, true);
        QSqlQuery q(reopened.connection());
        QVERIFY(q.exec(QStringLiteral("select src, pg_id from items where type = 'script'")));
        QVERIFY2(q.next(), "no script item");
        // Both columns are read before the second next(), which moves off the row; that call has
        // to fail, proving that exactly one script item was stored.
        const QString script = q.value(0).toString();
        QCOMPARE(q.value(1).toInt(), reopened.pageIdAtOrd(1));
        QVERIFY(!q.next());
        QVERIFY(script.startsWith(QLatin1String("function markSendRes()\n{\n")));
        // Each %1 becomes the field's id. With id 7, the script must contain q.getTextField(7) ==
        // "4" here, "7:4" as the right result after q.getActPgOrd(), and results = "7:" followed
        // by the hash call on the field's text.
        QVERIFY2(script.contains(QStringLiteral(" q.setTextFieldBgCol(%1, q.getTextField(%1) == \"4\"").arg(fieldId)),
                 qPrintable(script.left(300)));
        QVERIFY(script.contains(QStringLiteral("q.getActPgOrd(),\n    \"%1:4\",\n").arg(fieldId)));
        QVERIFY(script.contains(QStringLiteral("  results = \"%1:\" + encodeHash(q.getTextField(%1));\n").arg(fieldId)));
    }
};

QTEST_MAIN(TestSubmitTestProgram)
#include "tst_submittestprogram.moc"
