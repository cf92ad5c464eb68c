// test-needs: xvfb
// The staged program fetches titles and workbooks from the document server
// (zt.ini's documentHost naming a fault relay in front of nginx, the test CA
// named by ZT_EXTRA_CA_FILE), into a data store of the test's own. A title
// whose workbook is not on disk: the window's workbook button asks "Bude
// stažen pracovní sešit...", Ok shows "Stahování pracovního sešitu" while the
// workbook comes, its database and base files arrive, and the open of the
// workbook is logged. A second title asked for through the command channel
// (openOrDownloadTitle) shows "Stáhnout titul" with the workbook its list names
// beside "Pracovní sešity:"; that workbook unticked there, "Stahování titulu",
// the shortcut offer, and the title opens at its first page without it. A third title's download is
// under way in its database step when the program is told to quit: the
// question names the download, Yes ends the program and no temporary file is
// left.

#include "support/fixturetitles.h"
#include "support/testenv.h"
#include "documentserver.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <X11/keysym.h>

#include <memory>

using zt::test::FixtureTitle;
using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// Temporary files left below the folder.
QStringList titledownloadprogramTemporaries(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral(".tmp")))
            found << path;
    }
    return found;
}

} // namespace

class TestTitleDownloadProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

    QString m_www;
    QString m_store;
    QString m_program;
    QString m_debugLog;
    std::unique_ptr<zt::xtest::RelayedDocumentServer> m_server;
    FixtureTitle m_title;
    FixtureTitle m_workbook;
    FixtureTitle m_second;
    FixtureTitle m_third;
    FixtureTitle m_secondWorkbook;

    QString documents() const { return m_store + QStringLiteral("/documents/"); }
    void setRelayFaults(const FixtureTitle &title, const zt::test::FaultRelay::Faults &faults)
    {
        m_server->setFaults(QStringLiteral("/documents/") + title.relative(), faults);
    }

private slots:
    void initTestCase()
    {
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        const QString build = TestEnv::freshDir(QStringLiteral("build"));
        m_workbook.folder = QStringLiteral("sesit1");
        m_workbook.file = QStringLiteral("sesit1_PS.zt");
        m_workbook.files = {
            {QStringLiteral("swf/w1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>w1</html>")},
            {QStringLiteral("images/w1.png"), QStringLiteral("picture"), zt::test::fixtureBytes(3000, 1)},
        };
        zt::test::makeFixtureDatabase(m_workbook, build + QStringLiteral("/sesit1_PS.zt"));
        zt::test::serveFixtureTitle(m_www, m_workbook);
        m_second.folder = QStringLiteral("druhy");
        m_second.file = QStringLiteral("druhy.zt");
        m_second.name = QStringLiteral("Druhý titul");
        m_second.files = {{QStringLiteral("swf/e2/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e2</html>")}};
        zt::test::makeFixtureDatabase(m_second, build + QStringLiteral("/druhy.zt"));
        m_secondWorkbook.folder = QStringLiteral("sesit2");
        m_secondWorkbook.file = QStringLiteral("sesit2_PS.zt");
        m_secondWorkbook.files = {{QStringLiteral("images/w2.png"), QStringLiteral("picture"), zt::test::fixtureBytes(2500, 2)}};
        zt::test::makeFixtureDatabase(m_secondWorkbook, build + QStringLiteral("/sesit2_PS.zt"));
        zt::test::serveFixtureTitle(m_www, m_secondWorkbook);
        zt::test::serveFixtureTitle(m_www, m_second, {m_secondWorkbook});
        m_third.folder = QStringLiteral("treti");
        m_third.file = QStringLiteral("treti.zt");
        m_third.files = {{QStringLiteral("swf/e3/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e3</html>")}};
        zt::test::makeFixtureDatabase(m_third, build + QStringLiteral("/treti.zt"), QString(), 100000);
        zt::test::serveFixtureTitle(m_www, m_third);

        m_server.reset(new zt::xtest::RelayedDocumentServer(m_www));
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        m_store = TestEnv::freshDir(QStringLiteral("store"));
        m_debugLog = TestEnv::freshDir(QStringLiteral("log")) + QStringLiteral("/debug.log");
        m_program = m_server->programTree(TestEnv::freshDir(QStringLiteral("tree")), m_store,
                                          {"debug=1", "debugFile=" + QFile::encodeName(m_debugLog)});
        QVERIFY(!m_program.isEmpty());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("config"))));

        // The title on disk names its workbook, which is not, and wants base files.
        m_title.folder = QStringLiteral("ucebnice");
        m_title.file = QStringLiteral("ucebnice.zt");
        m_title.name = QStringLiteral("Učebnice");
        QDir().mkpath(documents() + QStringLiteral("ucebnice"));
        zt::test::makeFixtureDatabase(m_title, documents() + m_title.relative());
        QVERIFY(zt::xtest::execStatements(
            documents() + m_title.relative(),
            {QStringLiteral("update documents set assoc_zt_file = 'documents/sesit1/sesit1_PS.zt' where id = 1"),
             QStringLiteral("insert or replace into preferences (key, val) values ('downloadType', 'base')")}));
    }

    void cleanupTestCase() { m_server.reset(); }

    void workbookTitleOnRequestAndQuit()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        QProcess program;
        const unsigned long window = startInWindow(x, program, documents() + m_title.relative(), m_program,
                                                   QStringLiteral("title"));
        QVERIFY(window);

        // The workbook button: the question, then the progress while the
        // relay holds the workbook's database.
        zt::test::FaultRelay::Faults hold;
        hold.holdHeadUntilReleased = true;
        setRelayFaults(m_workbook, hold);
        QVERIFY(clickNamed(x, QStringLiteral("switchZTFileBtn")));
        const unsigned long question = zt::xtest::waitForDialog(x, QStringLiteral("Stáhnout"));
        QVERIFY2(question, "no question about the workbook");
        const QStringList asked = answeredLines("describe-modal", QStringLiteral("question.txt"));
        QVERIFY2(asked.contains(QStringLiteral("Bude stažen pracovní sešit...")), qPrintable(asked.join('|')));
        keys.press(question, XK_Return);
        const unsigned long progress = zt::xtest::waitForDialog(x, QStringLiteral("Stahování pracovního sešitu"));
        QVERIFY2(progress, "no progress of the workbook");
        zt::xtest::saveScreenshot(x, QStringLiteral("titledownload-workbook.png"));
        m_server->releaseHeld();
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Stahování pracovního sešitu")));
        const QString workbookFolder = documents() + QStringLiteral("sesit1/");
        QVERIFY(zt::xtest::waitUntil([&] {
            return QFileInfo::exists(workbookFolder + m_workbook.file)
                   && zt::xtest::fileBytes(workbookFolder + QStringLiteral("swf/w1/swfplay.html"))
                          == QByteArray("<html>w1</html>");
        }));
        // The workbook opens in a window of its own, a second process with its
        // own state file.
        const QMap<QString, QString> workbookWindow =
            zt::xtest::waitForShownPage(childProbe(m_workbook.file));
        QCOMPARE(workbookWindow.value(QStringLiteral("document")), workbookFolder + m_workbook.file);
        QCOMPARE(workbookWindow.value(QStringLiteral("handOver")), QStringLiteral("1"));
        QVERIFY2(!QFileInfo::exists(workbookFolder + QStringLiteral("images/w1.png")), "a full-level file came");

        // A second title on request: the dialog, its download, the shortcut
        // offer, and the title opens at its first page.
        hold.holdHeadUntilReleased = true;
        setRelayFaults(m_second, hold);
        command("invoke-text openOrDownloadTitlePath druhy/druhy.zt");
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Stáhnout titul")), "no title download dialog");
        QVERIFY(zt::xtest::waitUntil([&] {
            return !x.findWindows(QStringLiteral("Stáhnout titul")).isEmpty()
                   && x.findWindows(QStringLiteral("Stáhnout titul (")).isEmpty();
        }));
        // The workbook's row (its folder's name, "Nestaženo" like the title)
        // stands below "Pracovní sešity:", above the line; "Stáhnout" heads
        // the choices, which stand indented below it. "Pracovní sešity:" is
        // unticked, and with it the workbook's row.
        const QStringList offered = answeredLines("describe-modal", QStringLiteral("download.txt"));
        QVERIFY2(offered.contains(QStringLiteral("sesit2")) && offered.count(QStringLiteral("Nestaženo")) == 2,
                 qPrintable(offered.join('|')));
        const QRect master = locateOnScreen(QStringLiteral("cbAssoc"));
        const QRect rule = locateOnScreen(QStringLiteral("line"));
        const QRect heading = locateOnScreen(QStringLiteral("label_2"));
        const QRect base = locateOnScreen(QStringLiteral("downloadBase"));
        QVERIFY(!master.isEmpty() && !rule.isEmpty() && !heading.isEmpty() && !base.isEmpty());
        QVERIFY2(heading.bottom() < base.top() && heading.left() < base.left(),
                 "the choices do not stand indented below \"Stáhnout\"");
        QVERIFY2(rule.top() - master.bottom() >= master.height(), "no workbook row below \"Pracovní sešity:\"");
        zt::xtest::saveScreenshot(x, QStringLiteral("titledownload-dialog.png"));
        const auto fullChoice = [](const QStringList &lines) {
            for (const QString &line : lines)
                if (line.startsWith(QStringLiteral("Plnou verzi titulu")))
                    return line;
            return QString();
        };
        const QString withWorkbook = fullChoice(offered);
        QVERIFY(clickIndicator(x, QStringLiteral("cbAssoc")));
        QStringList unticked;
        QVERIFY(zt::xtest::waitUntil([&] {
            unticked = answeredLines("describe-modal", QStringLiteral("download.txt"));
            return !fullChoice(unticked).isEmpty() && fullChoice(unticked) != withWorkbook;
        }));
        zt::xtest::saveScreenshot(x, QStringLiteral("titledownload-unticked.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butDownload")));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Stahování titulu")), "no progress of the title");
        m_server->releaseHeld();
        const unsigned long shortcut = zt::xtest::waitForDialog(x, QStringLiteral("Zástupce"));
        QVERIFY2(shortcut, "no shortcut offer");
        keys.press(shortcut, XK_n);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Zástupce")));
        const QString secondPath = documents() + m_second.relative();
        QMap<QString, QString> state = waitForProbe(QStringLiteral("document"), secondPath, 30000);
        QCOMPARE(state.value(QStringLiteral("document")), secondPath);
        const QList<QVariantMap> first =
            zt::xtest::readRows(secondPath, QStringLiteral("select min(ord) as o from pages"));
        QCOMPARE(state.value(QStringLiteral("pageOrd")), first.value(0).value(QStringLiteral("o")).toString());
        QVERIFY2(!QFileInfo::exists(documents() + m_secondWorkbook.relative()), "the unticked workbook came");
        ++commandsSent;

        // A third title whose database the relay never answers: quitting
        // during its database step names the download; Yes ends the program.
        zt::test::FaultRelay::Faults never;
        never.neverAnswer = true;
        setRelayFaults(m_third, never);
        command("invoke-text openOrDownloadTitlePath treti/treti.zt");
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Stáhnout titul")), "no title download dialog");
        QVERIFY(zt::xtest::waitUntil([&] {
            return x.findWindows(QStringLiteral("Stáhnout titul (")).isEmpty();
        }));
        QVERIFY(clickNamed(x, QStringLiteral("butDownload")));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Stahování titulu")), "no progress of the third title");
        QVERIFY(zt::xtest::waitUntil(
            [&] { return QFileInfo::exists(documents() + QStringLiteral("treti/treti.zt.tmp")); }));
        command("invoke slot_exit -1");
        const unsigned long quit = zt::xtest::waitForDialog(x, QStringLiteral("Ukončení aplikace"));
        QVERIFY2(quit, "no quit question");
        const QStringList quitText = answeredLines("describe-modal", QStringLiteral("quit.txt"));
        QVERIFY2(quitText.contains(QStringLiteral(
                     "Opravdu ukončit aplikaci Quorvane? Pokud zavřete aplikaci, stahování titulu bude zrušeno.")),
                 qPrintable(quitText.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("titledownload-quit.png"));
        keys.press(quit, XK_Return);
        QVERIFY2(zt::xtest::endsNormally(program, 30000), "the program did not end normally");
        QCOMPARE(titledownloadprogramTemporaries(documents()), QStringList());
        QVERIFY(!QFileInfo::exists(documents() + QStringLiteral("treti/treti.zt")));
    }
};

ZT_TEST_MAIN(TestTitleDownloadProgram)
#include "tst_titledownloadprogram.moc"
