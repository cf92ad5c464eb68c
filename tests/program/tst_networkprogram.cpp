// test-needs: xvfb
// The staged program on the network, against nginx over TLS with the test CA
// (named by ZT_EXTRA_CA_FILE, zt.ini's webSite pointing at nginx): a network
// video gets its chapters from the ".vtt" beside it, fetched once; the About
// box shows the change list from the product web site inside its tab
// "Aktualizace" instead of the link, and with nginx stopped it keeps the link
// and says nothing.

#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// A change list as the web site keeps it: a small RTF document.
const char networkprogramChanges[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Novinky sestaveni 3120\\par "
    "Opraveno ukladani nahledu\\par}";

const char networkprogramChapters[] = "WEBVTT\n\n00:00.000 --> 00:02.000\nÚvod\n\n00:02.500 --> 00:04.000\n"
                                      "Střed\n\n00:04.000 --> 00:06.000\nZávěr\n";

bool networkprogramWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestNetworkProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    std::unique_ptr<zt::test::NginxServer> m_nginx;
    QString m_program;
    QString m_described;

private slots:
    void initTestCase()
    {
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QVERIFY(networkprogramWrite(www + QStringLiteral("/setups/changes.rtf"), networkprogramChanges));
        QVERIFY(networkprogramWrite(www + QStringLiteral("/video/klip.vtt"), networkprogramChapters));
        m_nginx.reset(new zt::test::NginxServer(www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));

        // A program tree of the test's own whose web site is nginx.
        const QString store = TestEnv::freshDir(QStringLiteral("store"));
        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        m_program = zt::xtest::programTreeWithDataRoot(tree, store);
        QVERIFY(!m_program.isEmpty());
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nwebSite=" + m_nginx->url(QStringLiteral("/quorvane")).toUtf8() + "\r\n");
        ini.close();
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        qputenv("ZT_TEST_TRANSFER_TIMEOUT_MS", "5000");
    }

    void chaptersAndChangeList()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));

        // A document whose video lies on the server.
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/sit.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Síť"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QVERIFY(q.next());
            const int page = q.value(0).toInt();
            QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, height, "
                                             "layer) values(?, 'video2', ?, '', 100, 100, 640, 360, 65)")));
            q.addBindValue(page);
            q.addBindValue(m_nginx->url(QStringLiteral("/video/klip.webm")));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        m_described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath, m_program));
        QVERIFY(!zt::xtest::waitForShownPage(probePath).isEmpty());
        QVERIFY2(x.waitForWindow(QStringLiteral("Quorvane - sit.zt"), 20000), "no window with the document");

        // The item's chapters are the cues of the ".vtt" on the server, asked once.
        const QString expected = QStringLiteral("0:%C3%9Avod|2500:St%C5%99ed|4000:Z%C3%A1v%C4%9Br");
        const QMap<QString, QString> state = stateWhen(
            [&](const QMap<QString, QString> &s) { return s.value(QStringLiteral("videoChapters")) == expected; });
        QCOMPARE(state.value(QStringLiteral("videoChapters")), expected);
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/video/klip.vtt")).size(), 1);

        // "O programu" on its tab "Aktualizace": the change list inside the box,
        // the link row gone.
        command("invoke slot_aboutActualisation");
        const QString shown = QStringLiteral("web:changeListView=Novinky sestaveni 3120 Opraveno ukladani nahledu");
        QStringList front = waitForDescribedFront(m_described, shown);
        QVERIFY2(front.contains(shown), qPrintable(front.join(QLatin1Char('\n'))));
        QVERIFY(!front.join(QLatin1Char('\n')).contains(QStringLiteral("Seznam změn")));
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/setups/changes.rtf")).size(), 1);
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("network-about-changes.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("-")).contains(QStringLiteral("-")));

        // The web site away: the box keeps its link and shows no error.
        m_nginx->stop();
        command("invoke slot_aboutActualisation");
        front = waitForDescribedFront(m_described, QStringLiteral("O aplikaci"));
        QVERIFY(front.contains(QStringLiteral("O aplikaci")));
        // Long enough for the refused connection to have come back.
        QTest::qWait(1500);
        front = waitForDescribedFront(m_described, QStringLiteral("O aplikaci"));
        QVERIFY2(front.join(QLatin1Char('\n')).contains(QStringLiteral("Seznam změn")),
                 qPrintable(front.join(QLatin1Char('\n'))));
        for (const QString &line : front)
            QVERIFY(!line.startsWith(QStringLiteral("web:changeListView")));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("-")).contains(QStringLiteral("-")));

        program.terminate();
        QVERIFY(program.waitForFinished(20000));
    }
};

ZT_TEST_MAIN(TestNetworkProgram)
#include "tst_networkprogram.moc"
