// test-needs: xvfb
// Documents in the running program, driven like a user: a document opened from
// the command line, the next page turned with the keyboard, the document saved
// under a new name through the file dialog, typed into like a user types; the
// program tells the one media folder the document lacks, then shows the copy at
// its start page, and the copy holds every row of the original and its media.

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// Every row of every table, as text, by table.
QMap<QString, QStringList> documentsprogramRows(const QString &path)
{
    QMap<QString, QStringList> rows;
    const QString name = QStringLiteral("rows");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery tables(db);
            tables.exec(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
            QStringList names;
            while (tables.next())
                names << tables.value(0).toString();
            for (const QString &table : names) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("select * from \"%1\" order by rowid").arg(table));
                while (q.next()) {
                    QStringList values;
                    for (int i = 0; i < q.record().count(); ++i)
                        values << q.value(i).toString();
                    rows[table] << values.join(QLatin1Char('|'));
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace

class TestDocumentsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void saveAsCopiesEveryRowAndOpensTheCopy()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("ucebnice"));
        const QString original = folder + QStringLiteral("/ucebnice.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Učebnice");
            zt::ScrivoFile document(original, record);
            for (int i = 1; i < 3; ++i)
                document.insertPageAfter(i);
            QSqlQuery q(document.connection());
            QVERIFY(q.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, "
                                          "src) values(2, 'rect', 10, 20, 100, 50, 5, 'Obdélník', '')")));
            QVERIFY(q.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, "
                                          "src) values(2, 'image', 0, 0, 64, 64, 6, 'Obrázek', 'a.png')")));
            document.commit();
        }
        // The media folders a document has (a new one gets no "internal").
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)));
        for (const QString &file : {QStringLiteral("/images/a.png"), QStringLiteral("/audio/z.wav")}) {
            QFile f(folder + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file.toUtf8());
        }
        const QMap<QString, QStringList> rows = documentsprogramRows(original);
        QVERIFY(rows.value(QStringLiteral("items")).size() == 2);
        const QString target = TestEnv::freshDir(QStringLiteral("kopie")) + QStringLiteral("/kopie.zt");

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), original}, probePath, commandsPath));

        QMap<QString, QString> probe = waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(probe.value(QStringLiteral("document")), original);
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ucebnice.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");

        Keyboard keys;
        keys.press(window, XK_Next);
        probe = waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("2"));
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("2"));

        command("invoke on_actionSaveAs_triggered");
        const unsigned long dialog = x.waitForWindow(QStringLiteral("Uložení souboru Quorvanu"), 20000);
        QVERIFY2(dialog, "no save dialog");
        // The file name field has the keyboard; a typed path replaces its text.
        QThread::msleep(300);
        keys.type(dialog, target);
        keys.press(dialog, XK_Return);

        // The folder the document lacks is told once, and the copy is made.
        const unsigned long told = zt::xtest::waitForDialog(x, QStringLiteral("Chyba"));
        QVERIFY2(told, "the missing internal folder was not told");
        const QString said = answeredLines("describe-modal", QStringLiteral("missing.txt")).join(QLatin1Char('|'));
        QVERIFY2(said.contains(QStringLiteral("neexistuje")) && said.contains(QStringLiteral("/internal"))
                     && !said.contains(QStringLiteral("/images")),
                 qPrintable(said));
        keys.press(told, XK_Return);

        // The copy is shown from its start page.
        probe = waitForProbe(QStringLiteral("document"), target);
        QCOMPARE(probe.value(QStringLiteral("document")), target);
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        QVERIFY(x.waitForWindow(QStringLiteral("Quorvane - kopie.zt"), 10000));

        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        QCOMPARE(documentsprogramRows(target), rows);
        QCOMPARE(documentsprogramRows(original), rows);
        QVERIFY(QFile::exists(QFileInfo(target).path() + QStringLiteral("/images/a.png")));
        QVERIFY(QFile::exists(QFileInfo(target).path() + QStringLiteral("/audio/z.wav")));
    }

    // A document whose properties turn the panels off shows its page without
    // the navigation panel's buttons and without the preview dock; the same
    // document without that preference shows them.
    void panelsOffDocumentShowsNoPanels_data()
    {
        QTest::addColumn<bool>("panelsOff");
        QTest::newRow("panels off") << true;
        QTest::newRow("panels as the commands say") << false;
    }
    void panelsOffDocumentShowsNoPanels()
    {
        QFETCH(bool, panelsOff);
        const QString path = TestEnv::freshDir(QStringLiteral("panely")) + QStringLiteral("/hodina.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Hodina");
            zt::ScrivoFile document(path, record);
            document.insertPageAfter(1);
            if (panelsOff)
                document.setPreference(QStringLiteral("showPanels"), QStringLiteral("0"));
            QVERIFY(document.commit());
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        QProcess program;
        // The start with its page thumbnails, as a user's start has them.
        zt::xtest::startWithPreviewDock = true;
        const bool started = zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath);
        zt::xtest::startWithPreviewDock = false;
        QVERIFY(started);
        QCOMPARE(waitForProbe(QStringLiteral("document"), path, 60000).value(QStringLiteral("document")), path);
        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - hodina.zt"), 10000);
        QVERIFY(window);
        // The screen the window asks for, as a window manager gives it.
        QVERIFY(x.fitToScreenAsAsked(window));
        // Once what follows the opening has run, the panels are as they stay.
        const auto dockShown = [](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("previewDock")).split(QLatin1Char(' ')).value(1) == QLatin1String("1");
        };
        QMap<QString, QString> state = stateWhen([panelsOff, dockShown](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("openingWork")) == QLatin1String("0")
                   && (panelsOff || (!s.value(QStringLiteral("navigButtons")).isEmpty() && dockShown(s)));
        });
        QCOMPARE(state.value(QStringLiteral("openingWork")), QStringLiteral("0"));
        QCOMPARE(state.value(QStringLiteral("navigButtons")).isEmpty(), panelsOff);
        QCOMPARE(dockShown(state), !panelsOff);
        zt::xtest::saveScreenshot(x, panelsOff ? QStringLiteral("documents-panels-off.png")
                                               : QStringLiteral("documents-panels-on.png"));
        // The page thumbnails made meanwhile would bring a save question; the
        // closing is not what this test looks at.
        program.kill();
        QVERIFY(program.waitForFinished(30000));
    }
};

ZT_TEST_MAIN(TestDocumentsProgram)
#include "tst_documentsprogram.moc"
