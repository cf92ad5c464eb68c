// test-needs: xvfb
// Backups and refused documents in the running program, driven like a user: a
// damaged copy chosen in "Automatické zálohy" is refused and the document stays
// as it was; a damaged start document offers its newest sound backup, which
// then opens read-only; a start file that is no document is reported and the
// program ends.

#include "document/records/documentrecords.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"
#include "support/spoiltable.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// A document of the given number of pages; its path.
QString backupsprogramDocument(const QString &folder, int pages)
{
    const QString path = TestEnv::freshDir(folder) + QStringLiteral("/titul.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Titul");
    zt::ScrivoFile document(path, record);
    for (int i = 1; i < pages; ++i)
        document.insertPageAfter(i);
    document.commit();
    return path;
}

QByteArray backupsprogramDigest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

int backupsprogramPages(const QString &path)
{
    zt::ScrivoFileCache cache;
    return cache.initFromFile(path) ? cache.pageCount() : -1;
}

// The screen point of the first row of the list in the dialog: the white base
// of its date column starts below the grey header (the entry's cell is tinted
// as the current one).
QPoint backupsprogramFirstRow(XClient &x, unsigned long dialog)
{
    const QPoint origin = x.windowPosition(dialog);
    const QSize size = x.windowSize(dialog);
    const QImage screen = x.grabScreen();
    const int column = origin.x() + size.width() - 60;
    for (int y = origin.y() + 10; y < origin.y() + size.height() - 10; ++y) {
        bool white = true;
        for (int dy = 0; dy < 4 && white; ++dy)
            white = screen.pixelColor(column, y + dy) == QColor(Qt::white);
        if (white)
            return QPoint(column, y + 8);
    }
    return QPoint();
}

} // namespace

class TestBackupsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QProcess program;

    void start(const QString &document, const QString &tree = QStringLiteral("zt3/zt3"))
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), document}, probePath, commandsPath, tree));
    }

    // Waits for the message, keeps a picture of it and answers it with the key;
    // whether it came and went.
    bool answer(XClient &x, Keyboard &keys, const QString &title, unsigned long keysym, const QString &shot)
    {
        const unsigned long box = zt::xtest::waitForDialog(x, title);
        if (!box)
            return false;
        zt::xtest::saveScreenshot(x, shot);
        keys.press(box, keysym);
        return zt::xtest::waitUntilGone(x, title);
    }

    void closeProgram(XClient &x, const QString &title)
    {
        const unsigned long window = x.waitForWindow(title, 10000);
        QVERIFY2(window, qPrintable(title));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);
    }

    // Starts on the damaged document and takes the offer of its backup, the
    // message's default button; the backup of three pages is then open.
    void opensTheOfferedBackup(const QString &path, const QString &backup, const QString &shots)
    {
        start(path);
        XClient x;
        Keyboard keys;
        QVERIFY2(answer(x, keys, QStringLiteral("Poškozený dokument"), XK_Return, shots + QStringLiteral(".png")),
                 "no message about the damaged document");
        QVERIFY2(answer(x, keys, QStringLiteral("Otevřena záloha"), XK_Return, shots + QStringLiteral("-opened.png")),
                 "not told that a backup was opened");
        const QMap<QString, QString> probe = waitForProbe(QStringLiteral("document"), backup, 30000);
        QCOMPARE(probe.value(QStringLiteral("document")), backup);
        QCOMPARE(probe.value(QStringLiteral("pageCount")), QStringLiteral("3"));
        closeProgram(x, QStringLiteral("Quorvane - titul.zt"));
    }

private slots:
    void initTestCase()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void cleanup()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // A damaged copy is refused before the document is let go: the document
    // stays open and its file keeps every byte.
    void damagedBackupIsRefused()
    {
        const QString path = backupsprogramDocument(QStringLiteral("refused"), 3);
        const QString day = QFileInfo(path).absolutePath() + QStringLiteral("/bak/20261202");
        QVERIFY(QDir().mkpath(day));
        QVERIFY(QFile::copy(path, day + QStringLiteral("/titul.zt")));
        QVERIFY(zt::test::spoilTablePage(day + QStringLiteral("/titul.zt"), QStringLiteral("items")));
        const QByteArray before = backupsprogramDigest(path);

        start(path);
        QMap<QString, QString> probe = waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(probe.value(QStringLiteral("document")), path);
        XClient x;
        Keyboard keys;
        command("invoke on_actionAutoBackups_triggered");
        const unsigned long list = zt::xtest::waitForDialog(x, QStringLiteral("Automatické zálohy"));
        QVERIFY2(list, "no backup list");
        zt::xtest::saveScreenshot(x, QStringLiteral("backups-list.png"));
        const QPoint row = backupsprogramFirstRow(x, list);
        QVERIFY2(!row.isNull(), "no row in the backup list");
        for (int click = 0; click < 2; ++click) {
            QVERIFY(x.movePointer(row.x(), row.y()));
            QVERIFY(x.pressButton(true));
            QVERIFY(x.pressButton(false));
        }
        // The question has no default button: Yes is the first one, with the focus.
        QVERIFY2(answer(x, keys, QStringLiteral("Návrat ke starší verzi dokumentu"), XK_space,
                        QStringLiteral("backups-question.png")),
                 "no question before the document is replaced");
        QVERIFY2(answer(x, keys, QStringLiteral("Chyba při obnovování zálohy"), XK_Return,
                        QStringLiteral("backups-refused.png")),
                 "the damaged backup was not refused");
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Automatické zálohy")));

        probe = waitForProbe(QStringLiteral("document"), path);
        QCOMPARE(probe.value(QStringLiteral("pageCount")), QStringLiteral("3"));
        closeProgram(x, QStringLiteral("Quorvane - titul.zt"));
        QCOMPARE(backupsprogramDigest(path), before);
        QCOMPARE(backupsprogramPages(path), 3);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*obnov*")}, QDir::Files), QStringList());
    }

    // "Otevřít nejnovější zálohu" opens the newest sound copy read-only and says
    // so; neither the damaged file nor the copy changes.
    void damagedDocumentOpensTheNewestBackup()
    {
        const QString path = backupsprogramDocument(QStringLiteral("damaged"), 2);
        const QString bak = QFileInfo(path).absolutePath() + QStringLiteral("/bak");
        for (const char *day : {"20261201", "20261202", "20261203"})
            QVERIFY(QDir().mkpath(bak + QLatin1Char('/') + QLatin1String(day)));
        // The newest day's copy is spoilt too: the one before it is offered.
        const QString sound = bak + QStringLiteral("/20261202/titul.zt");
        {
            QVERIFY(QFile::copy(path, bak + QStringLiteral("/20261201/titul.zt")));
            zt::ScrivoFile document(path, false);
            document.insertPageAfter(2);
            document.commit();
        }
        QVERIFY(QFile::copy(path, sound));
        QVERIFY(QFile::copy(path, bak + QStringLiteral("/20261203/titul.zt")));
        QVERIFY(zt::test::spoilTablePage(bak + QStringLiteral("/20261203/titul.zt"), QStringLiteral("items")));
        QVERIFY(zt::test::spoilTablePage(path, QStringLiteral("items")));
        const QByteArray damaged = backupsprogramDigest(path);
        const QByteArray copy = backupsprogramDigest(sound);

        opensTheOfferedBackup(path, sound, QStringLiteral("backups-damaged"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(backupsprogramDigest(path), damaged);
        QCOMPARE(backupsprogramDigest(sound), copy);
        QCOMPARE(backupsprogramPages(sound), 3);
    }

    // A document cut short, or overwritten from its first byte, no longer reads
    // as a database; its dated backups show that it was a document: it is named
    // damaged and its newest backup is offered, which then opens read-only.
    void documentThatNoLongerReadsOffersTheNewestBackup_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("cut to half") << true;
        QTest::newRow("first bytes overwritten") << false;
    }

    void documentThatNoLongerReadsOffersTheNewestBackup()
    {
        QFETCH(bool, cut);
        const QString path = backupsprogramDocument(QStringLiteral("lost"), 3);
        const QString sound = QFileInfo(path).absolutePath() + QStringLiteral("/bak/20261202/titul.zt");
        QVERIFY(QDir().mkpath(QFileInfo(sound).absolutePath()));
        QVERIFY(QFile::copy(path, sound));
        {
            QFile f(path);
            if (cut) {
                QVERIFY(f.resize(f.size() / 2));
            } else {
                QVERIFY(f.open(QIODevice::ReadWrite));
                QCOMPARE(f.write(QByteArray(100, '\x5a')), qint64(100));
            }
        }
        const QByteArray damaged = backupsprogramDigest(path);

        opensTheOfferedBackup(path, sound, QStringLiteral("backups-lost"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(backupsprogramDigest(path), damaged);
        QCOMPARE(backupsprogramPages(sound), 3);
    }

    // A start file that is no document: the message, then the program ends
    // without asking (exit code 0), and the file is as it was.
    void startFileThatIsNoDocument()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("text")) + QStringLiteral("/poznamky.zt");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Toto je jen text, ne dokument.\n");
        }
        const QString store = TestEnv::freshDir(QStringLiteral("emptystore"));
        QVERIFY(QDir().mkpath(store + QStringLiteral("/documents")));
        start(path, zt::xtest::programTreeWithDataRoot(TestEnv::freshDir(QStringLiteral("emptytree")), store));
        XClient x;
        Keyboard keys;
        QVERIFY2(answer(x, keys, QStringLiteral("Chyba"), XK_Return, QStringLiteral("backups-nodocument.png")),
                 "no message about the file");
        QVERIFY2(program.waitForFinished(30000), "the program did not end after the message");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!x.waitForWindow(QStringLiteral("Quorvane - Dokumenty"), 500));
        QCOMPARE(QFile(path).size(), qint64(31));
    }
};

ZT_TEST_MAIN(TestBackupsProgram)
#include "tst_backupsprogram.moc"
