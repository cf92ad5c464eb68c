// test-needs: xvfb
// The staged program started with "-d" on a title of the data store whose
// database the test has overwritten with garbage: the window asks whether to
// download it again ("Ne" its default), Yes shows "Stahování titulu" while the relay holds the
// database, and the title then opens at its first page with its base files.

#include "support/fixturetitles.h"
#include "support/testenv.h"
#include "documentserver.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <X11/X.h>
#include <X11/keysym.h>

#include <memory>

using zt::test::FixtureTitle;
using zt::test::TestEnv;
using zt::xtest::XClient;

// The setup slot prepares what the test uses: a served title, a store holding a broken file under
// the same relative path, and a program tree made for that store. The test replaces the broken
// file, so a second test on the same title would have to write the garbage again.
class TestDamagedTitleProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

    QString m_www;
    QString m_store;
    QString m_program;
    // Held by pointer because the server takes the web folder, which is known only once the setup
    // slot has run.
    std::unique_ptr<zt::xtest::RelayedDocumentServer> m_server;
    // Both the source of what is served and the measure of what must arrive: its database bytes
    // are compared with the downloaded file.
    FixtureTitle m_title;

    // Ends in a slash, so relative paths are appended to it directly.
    QString documents() const { return m_store + QStringLiteral("/documents/"); }

private slots:
    void initTestCase()
    {
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        const QString build = TestEnv::freshDir(QStringLiteral("build"));
        m_title.folder = QStringLiteral("poskozeny");
        m_title.file = QStringLiteral("poskozeny.zt");
        m_title.files = {
            {QStringLiteral("swf/e1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e1</html>")},
            {QStringLiteral("images/a.png"), QStringLiteral("picture"), zt::test::fixtureBytes(3000, 2)},
        };
        zt::test::makeFixtureDatabase(m_title, build + QStringLiteral("/poskozeny.zt"));
        zt::test::serveFixtureTitle(m_www, m_title);

        m_server.reset(new zt::xtest::RelayedDocumentServer(m_www));
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        m_store = TestEnv::freshDir(QStringLiteral("store"));
        m_program = m_server->programTree(TestEnv::freshDir(QStringLiteral("tree")), m_store);
        QVERIFY(!m_program.isEmpty());
        // Set before the program starts, since a child process inherits this environment unless it
        // is given its own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("config"))));

        // Opening a QFile for writing creates the file but not its folders.
        QDir().mkpath(documents() + m_title.folder);
        QFile garbage(documents() + m_title.relative());
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // The file exists and is not empty, so the program meets a broken title and not an absent
        // one. The bytes are flushed when the QFile goes out of scope at the end of this slot.
        garbage.write(QByteArray(8192, 'g'));
    }

    // Runs even when the setup failed early; resetting an empty pointer does nothing.
    void cleanupTestCase() { m_server.reset(); }

    void damagedTitleDownloadedAgain()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        QProcess program;
        freshChannels(QStringLiteral("damaged"));
        const QString titlePath = documents() + m_title.relative();
        zt::test::FaultRelay::Faults hold;
        hold.holdHeadUntilReleased = true;
        const QString dbUrl = QStringLiteral("/documents/") + m_title.relative();
        // Set before the start: without the hold a small local download could be over before its
        // progress window is found.
        m_server->setFaults(dbUrl, hold);
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), titlePath}, probePath, commandsPath,
                                       m_program));

        const unsigned long warning = zt::xtest::waitForDialog(x, QStringLiteral("Varování"));
        QVERIFY2(warning, "no question about the damaged title");
        const QStringList asked = answeredLines("describe-modal", QStringLiteral("warning.txt"));
        QVERIFY2(asked.contains(QStringLiteral("Titul poskozeny je poškozen! Bude nyní smazán a znovu stažen. "
                                               "Chcete-li zachránit nějaká svoje data, stiskněte \"Ne\".")),
                 qPrintable(asked.join('|')));
        // "Ne", which keeps the title's data, is the default: "Ano" is chosen by its key.
        keys.press(warning, XK_a, Mod1Mask);

        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Stahování titulu")), "no progress of the title");
        zt::xtest::saveScreenshot(x, QStringLiteral("damagedtitle-download.png"));
        // Released only after the progress window was found and its picture saved; the title
        // cannot open before this.
        m_server->releaseHeld();

        QMap<QString, QString> state = waitForProbe(QStringLiteral("document"), titlePath, 30000);
        QCOMPARE(state.value(QStringLiteral("document")), titlePath);
        // The expected page is read from the downloaded database, so this has to follow the wait
        // for the open document.
        const QList<QVariantMap> first =
            zt::xtest::readRows(titlePath, QStringLiteral("select min(ord) as o from pages"));
        QCOMPARE(state.value(QStringLiteral("pageOrd")), first.value(0).value(QStringLiteral("o")).toString());
        // The whole file is compared, so a remainder of the 8192 garbage bytes would fail here,
        // and so would a change made while opening.
        QCOMPARE(zt::xtest::fileBytes(titlePath), m_title.database);
        // Polled, because the open document does not by itself show that the base files have
        // arrived.
        QVERIFY(zt::xtest::waitUntil([&] {
            return zt::xtest::fileBytes(documents() + QStringLiteral("poskozeny/swf/e1/swfplay.html"))
                   == QByteArray("<html>e1</html>");
        }));
        QVERIFY(!QFileInfo::exists(documents() + QStringLiteral("poskozeny/poskozeny.zt.tmp")));

        QVERIFY2(quitAnsweringYes(x, keys, program), "the program did not quit");
    }
};

ZT_TEST_MAIN(TestDamagedTitleProgram)
#include "tst_damagedtitleprogram.moc"
