// test-needs: xvfb
// The word positions of the current page's texts and notes, computed again in
// the running program through the window's slot (no command is bound to it):
// after saving and reopening, the texts and the note of the page carry their
// positions, the other page's text and the picture are as they were.

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>

using zt::test::TestEnv;
using zt::xtest::XClient;

// Each test writes a small document to disk, starts the staged program on it as a separate
// process, and invokes the window's slot through the command file. The state file then tells by
// the window title when something was written and when it was saved. The results are read from the
// document's rows only after the process has ended, so they show what reached the file and not
// what the window held. probePath and commandsPath must be set before the start, since the program
// gets them there and the later waits and commands rely on them.
class TestWordPositionsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void positionsOfTheCurrentPage()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("slova"));
        const QString path = folder + QStringLiteral("/slova.zt");
        {
            // The block ends the query and then the document object before the program opens the
            // same file.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Slova");
            zt::ScrivoFile document(path, record);
            // The second page is needed for the last row below, which pageIdByOrd(2) places there.
            document.insertPageAfter(1);
            QSqlQuery q(document.connection());
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, src2) "
                                     "values(?, ?, 10, 10, 300, 80, 65, ?, ?)"));
            // The note starts with "stará" in src2, so a replaced value can be told from one that
            // was left alone; the other rows start with null.
            const QList<QVariantList> rows = {
                {document.pageIdByOrd(1), "text", "<p>Řeka Vltava pramení na Šumavě.</p>", QVariant()},
                {document.pageIdByOrd(1), "note", "<p>Poznámka k textu</p>", "stará"},
                {document.pageIdByOrd(1), "image", "images/a.png", QVariant()},
                {document.pageIdByOrd(2), "text", "<p>Jiná strana</p>", QVariant()},
            };
            for (const QVariantList &row : rows) {
                // Values are bound by position, so each row keeps the order of the placeholders:
                // page, type, src, src2. After exec() the next addBindValue() begins at the first
                // placeholder again.
                for (const QVariant &value : row)
                    q.addBindValue(value);
                QVERIFY(q.exec());
            }
            document.commit();
        }

        probePath = TestEnv::freshDir(QStringLiteral("slova-probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("slova-commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QMap<QString, QString> probe = waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        // The slot works on the current page. With page 2 in front, the expectations below would
        // be the wrong way round.
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - slova.zt"), 10000);
        QVERIFY(window);

        // The slot returns once its dialog has treated every item.
        const QString described = TestEnv::freshDir(QStringLiteral("slova-front")) + QStringLiteral("/front.txt");
        command("invoke slot_posWordsActPg");
        ++commandsSent;
        // The dialog writes the positions item by item, then closes.
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("title")).endsWith(QLatin1Char('*'));
        });
        // The wait by itself does not fail the test, so the returned state is checked for the star
        // once more.
        QVERIFY2(probe.value(QStringLiteral("title")).endsWith(QLatin1Char('*')), "nothing was written");
        // The answer "-" means that no dialog or popup is in front; saving begins only then.
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")), QStringList{QStringLiteral("-")});
        probe = saveNow();
        // The whole title is compared, so a star left after saving fails here.
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - slova.zt"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        // The rows are keyed by src, which differs in all four. If the text or the note came back
        // with another src, its lookup would give an empty string and the checks on it would fail.
        const QMap<QString, QVariantMap> rows = [&] {
            QMap<QString, QVariantMap> bySource;
            for (const QVariantMap &row : zt::xtest::readItemRows(path))
                bySource.insert(row.value(QStringLiteral("src")).toString(), row);
            return bySource;
        }();
        const QString text = rows.value(QStringLiteral("<p>Řeka Vltava pramení na Šumavě.</p>"))
                                 .value(QStringLiteral("src2")).toString();
        const QString note = rows.value(QStringLiteral("<p>Poznámka k textu</p>")).value(QStringLiteral("src2")).toString();
        QVERIFY2(text.contains(QLatin1String("Vltava")) && text.contains(QLatin1String("<span")), qPrintable(text));
        // The Czech words go through fromUtf8() because QLatin1String would read each accented
        // letter's two bytes as two characters.
        QVERIFY2(note.contains(QString::fromUtf8("Poznámka")) && note != QString::fromUtf8("stará"), qPrintable(note));
        // QString() equals an empty string as well as a null one, so either counts as no
        // positions.
        QCOMPARE(rows.value(QStringLiteral("<p>Jiná strana</p>")).value(QStringLiteral("src2")).toString(), QString());
        QCOMPARE(rows.value(QStringLiteral("images/a.png")).value(QStringLiteral("src2")).toString(), QString());
    }

    // A text from a stranger of 100,000 nested elements opens at once as plain
    // text under the program's message, and the window goes on answering: the
    // positions of the page are made for the ordinary text beside it and not
    // for it. After saving and reopening its row holds the text as it came.
    void deepTextOpensAsPlainText()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("hluboko"));
        const QString path = folder + QStringLiteral("/hluboko.zt");
        // No element is closed, so each lies inside the one before and "Ahoj" in the innermost:
        // 100,000 times 3 characters plus 4 make 300,004.
        const QString deep = QStringLiteral("<b>").repeated(100000) + QStringLiteral("Ahoj");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Hluboko");
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                     "values(?, 'text', 10, ?, 600, 80, 65, ?)"));
            // Each pair is top and src, bound after the page id. With a height of 80 the items
            // cover 10 to 90 and 300 to 380, so they do not overlap.
            for (const QVariantList &row : QList<QVariantList>{{10, deep}, {300, QStringLiteral("<p>Obyčejný text</p>")}}) {
                q.addBindValue(document.pageIdByOrd(1));
                for (const QVariant &value : row)
                    q.addBindValue(value);
                QVERIFY(q.exec());
            }
            document.commit();
        }

        probePath = TestEnv::freshDir(QStringLiteral("hluboko-probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("hluboko-commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - hluboko.zt"), 10000);
        QVERIFY(window);
        // The message stands in the program's red over the plain text.
        QVERIFY2(zt::xtest::waitForColourPresence(x, QColor(0xa0, 0, 0), true), "the message is not shown");
        // The picture is taken only when the variable names a folder; the result of the test does
        // not depend on it.
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/deeptext.png"));

        const QString described = TestEnv::freshDir(QStringLiteral("hluboko-front")) + QStringLiteral("/front.txt");
        command("invoke slot_posWordsActPg");
        ++commandsSent;
        QMap<QString, QString> probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("title")).endsWith(QLatin1Char('*'));
        });
        QVERIFY2(probe.value(QStringLiteral("title")).endsWith(QLatin1Char('*')), "nothing was written");
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")), QStringList{QStringLiteral("-")});
        probe = saveNow();
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - hluboko.zt"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        // Here top is the key, because src is itself under test: the row at 10 is found even if
        // its text was changed, and the comparison then shows it.
        QMap<QString, QVariantMap> rows;
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            rows.insert(row.value(QStringLiteral("top")).toString(), row);
        QCOMPARE(rows.value(QStringLiteral("10")).value(QStringLiteral("src")).toString(), deep);
        QCOMPARE(rows.value(QStringLiteral("10")).value(QStringLiteral("src2")).toString(), QString());
        const QString ordinary = rows.value(QStringLiteral("300")).value(QStringLiteral("src2")).toString();
        QVERIFY2(ordinary.contains(QString::fromUtf8("Obyčejný")) && ordinary.contains(QLatin1String("<span")),
                 qPrintable(ordinary));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output is included after it;
// without that its meta-object would be missing at link time.
ZT_TEST_MAIN(TestWordPositionsProgram)
#include "tst_wordpositionsprogram.moc"
