// test-needs: xvfb
// What the staged program says when what it is asked to open cannot be used:
// a title of the data store on a small file system that is full opens
// read-only with the full-disk sentence, no offer to delete it, and its file
// keeps every byte; a FIFO named x.zt, a folder named y.zt, a file that is no
// document (its access report with its permission bits) and a document
// without pages are refused with their messages: from "-d" the program then
// ends (exit code 0), from "Otevřít" the window goes on answering. A title of
// an older layout that cannot be written opens read-only after the warnings.

#include "support/smalldisk.h"
#include "support/testenv.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "document/documentlayoutexpect.h"
#include "documentserver.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <X11/keysym.h>

#include <sys/stat.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

bool openrefusalsDocument(const QString &path, bool withPages = true)
{
    zt::DocumentRecord record;
    record.name = QStringLiteral("Titul");
    zt::ScrivoFile document(path, record);
    if (!document.isOpen())
        return false;
    QSqlQuery q(document.connection());
    if (!q.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name) "
                               "select id, 'rect', 10, 10, 50, 50, 112, 'obdélník' from pages")))
        return false;
    if (!withPages && !q.exec(QStringLiteral("delete from pages")))
        return false;
    return document.commit();
}

} // namespace

class TestOpenRefusalsProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

    // The message box in front, as the window describes it, joined by "|".
    QString frontMessage(const QString &tag)
    {
        return answeredLines("describe-modal", tag + QStringLiteral(".txt")).join(QLatin1Char('|'));
    }

    // The box titled title comes and says text; Return answers it and it goes.
    bool told(XClient &x, Keyboard &keys, const QString &title, const QString &text, const QString &shot)
    {
        const unsigned long box = zt::xtest::waitForDialog(x, title);
        if (!box) {
            qWarning("no \"%s\"", qPrintable(title));
            return false;
        }
        const QString said = frontMessage(shot);
        if (!said.contains(text)) {
            qWarning("\"%s\" says %s", qPrintable(title), qPrintable(said));
            return false;
        }
        zt::xtest::saveScreenshot(x, shot + QStringLiteral(".png"));
        keys.press(box, XK_Return);
        return zt::xtest::waitUntilGone(x, title);
    }

private slots:
    void initTestCase() { QVERIFY(useOwnProgramTree()); }

    void fullDiskTitleOpensReadOnlyWithoutDeletionOffer()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        const QString folder = ownDocuments() + QStringLiteral("plny");
        QVERIFY(QDir().mkpath(folder));
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(folder, "size=4m", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        const QString title = folder + QStringLiteral("/plny.zt");
        QVERIFY(openrefusalsDocument(title));
        zt::test::fillDisk(folder + QStringLiteral("/vypln"));
        const QByteArray before = zt::xtest::fileBytes(title);
        QVERIFY(!before.isEmpty());

        QProcess program;
        freshChannels(QStringLiteral("full"));
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), title}, probePath, commandsPath,
                                       ownProgramTree));
        const unsigned long box = zt::xtest::waitForDialog(x, QStringLiteral("Varování"));
        QVERIFY2(box, "no warning");
        const QString said = frontMessage(QStringLiteral("full-disk"));
        QVERIFY2(said.contains(QStringLiteral("Disk se složkou \"%1\" je plný.").arg(folder)), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("jen pro čtení")), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("poškozen")) && !said.contains(QStringLiteral("smazán")),
                 qPrintable(said));
        zt::xtest::saveScreenshot(x, QStringLiteral("openrefusals-full-disk.png"));
        keys.press(box, XK_Return);

        // The title is on screen, its rectangle among the page's items.
        const QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("document")), title);
        QCOMPARE(state.value(QStringLiteral("pageItems")), QStringLiteral("rect:1"));
        QVERIFY(x.waitForWindow(QStringLiteral("Quorvane - plny.zt"), 20000));
        QVERIFY2(quitAnsweringYes(x, keys, program), "the program did not quit");
        QCOMPARE(zt::xtest::fileBytes(title), before);
    }

    // A title of an older layout on a disk mounted read-only: the user is told
    // that its data model could not be updated and that nothing can be saved,
    // and the title is on screen with its text; its file keeps every byte.
    void olderReadOnlyTitleOpensAfterTheWarning()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        const QString folder = ownDocuments() + QStringLiteral("stary");
        QVERIFY(QDir().mkpath(folder));
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(folder, "size=4m", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        const QString title = folder + QStringLiteral("/stary.zt");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            db.setDatabaseName(title);
            QVERIFY(db.open());
            QVERIFY(layoutexpect::runScript(db, TestEnv::dataDir() + QStringLiteral("/zt-layouts/oldest.sql")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        zt::test::SmallDisk readOnly;
        const QString notMounted = zt::test::mountReadOnlyOver(folder, readOnly);
        QVERIFY2(notMounted.isEmpty(), qPrintable(notMounted));
        const QByteArray before = zt::xtest::fileBytes(title);
        QVERIFY(!before.isEmpty());

        QProcess program;
        freshChannels(QStringLiteral("older"));
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), title}, probePath, commandsPath,
                                       ownProgramTree));
        QVERIFY(told(x, keys, QStringLiteral("Chyba"), QStringLiteral("Nepodařilo se upravit datový model titulu."),
                     QStringLiteral("openrefusals-older-model")));
        QVERIFY(told(x, keys, QStringLiteral("Varování"),
                     QStringLiteral("Soubor se nepodařilo otevřít pro zápis. Provedené změny nebude možné uložit."),
                     QStringLiteral("openrefusals-older-readonly")));
        // Its first page with its one item, the text, is on screen (the state
        // file counts items other than shapes as "other").
        const QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("document")), title);
        QCOMPARE(state.value(QStringLiteral("pageItems")), QStringLiteral("other:1"));
        QVERIFY(x.waitForWindow(QStringLiteral("Quorvane - stary.zt"), 20000));
        zt::xtest::saveScreenshot(x, QStringLiteral("openrefusals-older-shown.png"));
        QVERIFY2(quitAnsweringYes(x, keys, program), "the program did not quit");
        QCOMPARE(zt::xtest::fileBytes(title), before);
    }

    // From the command line: each is refused with its message, and the start
    // goes on to the title index.
    void refusedFromTheCommandLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("FIFO") << "fifo" << QStringLiteral("není soubor dokumentu, ale složka nebo zvláštní soubor");
        QTest::newRow("folder") << "folder" << QStringLiteral("není soubor dokumentu, ale složka nebo zvláštní soubor");
        QTest::newRow("no pages") << "nopages" << QStringLiteral("neobsahuje žádnou stránku");
        // %1: the file's path.
        QTest::newRow("no document")
            << "garbage"
            << QStringLiteral("Soubor \"%1\" má přístupová práva 0x6644 a lze jej otevřít pro čtení i pro zápis.");
    }
    void refusedFromTheCommandLine()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        const QString path = refusedFile(kind);
        QVERIFY(!path.isEmpty());
        message.replace(QLatin1String("%1"), QDir::toNativeSeparators(path));
        QProcess program;
        freshChannels(QStringLiteral("cli-") + kind);
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath,
                                       ownProgramTree));
        QVERIFY(told(x, keys, QStringLiteral("Chyba"), message, QStringLiteral("openrefusals-cli-") + kind));
        // A start for a document that cannot be opened ends after the message.
        QVERIFY2(program.waitForFinished(30000), "the program did not end after the message");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        if (kind == QLatin1String("fifo"))
            QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    }

    // From "Otevřít" over an open document: each is refused with its message,
    // the document stays and the window answers.
    void refusedFromOpen()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        const QString shown = TestEnv::freshDir(QStringLiteral("shown")) + QStringLiteral("/ukazany.zt");
        QVERIFY(openrefusalsDocument(shown));
        QProcess program;
        QVERIFY(startInWindow(x, program, shown, ownProgramTree, QStringLiteral("open")));
        const QList<QPair<QString, QString>> cases = {
            {QStringLiteral("fifo"), QStringLiteral("není soubor dokumentu, ale složka nebo zvláštní soubor")},
            {QStringLiteral("nopages"), QStringLiteral("neobsahuje žádnou stránku")},
        };
        for (const auto &entry : cases) {
            const QString path = refusedFile(entry.first + QStringLiteral("-open"));
            QVERIFY(!path.isEmpty());
            QVERIFY(zt::xtest::appendCommand(commandsPath, "invoke on_actionOpenFile_triggered"));
            QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Otevření souboru Quorvanu"), path),
                     "no file dialog");
            QVERIFY(told(x, keys, QStringLiteral("Chyba"), entry.second,
                         QStringLiteral("openrefusals-open-") + entry.first));
            const QMap<QString, QString> state = stateNow();
            QCOMPARE(state.value(QStringLiteral("document")), shown);
            QCOMPARE(state.value(QStringLiteral("pageItems")), QStringLiteral("rect:1"));
        }
        QVERIFY2(quitAnsweringYes(x, keys, program), "the program did not quit");
    }

private:
    // A FIFO, a folder, a file of other bytes or a document without pages
    // named *.zt in a fresh folder.
    QString refusedFile(const QString &kind)
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("refused-") + kind);
        if (kind.startsWith(QLatin1String("fifo"))) {
            const QString path = folder + QStringLiteral("/x.zt");
            return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 ? path : QString();
        }
        if (kind.startsWith(QLatin1String("folder"))) {
            const QString path = folder + QStringLiteral("/y.zt");
            return QDir().mkdir(path) ? path : QString();
        }
        if (kind.startsWith(QLatin1String("garbage"))) {
            const QString path = folder + QStringLiteral("/z.zt");
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, 'x')) != 4096)
                return QString();
            file.close();
            return ::chmod(QFile::encodeName(path).constData(), 0644) == 0 ? path : QString();
        }
        const QString path = folder + QStringLiteral("/prazdny.zt");
        return openrefusalsDocument(path, false) ? path : QString();
    }
};

ZT_TEST_MAIN(TestOpenRefusalsProgram)
#include "tst_openrefusalsprogram.moc"
