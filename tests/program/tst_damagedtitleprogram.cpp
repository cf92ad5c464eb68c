// test-needs: xvfb
// The staged program started with "-d" on a title of the data store whose
// database the test has overwritten with garbage: the window asks whether to
// download it again, Yes shows "Stahování titulu" while the relay holds the
// database, and the title then opens at its first page with its base files.

#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <X11/keysym.h>

#include <memory>

using zt::test::FixtureTitle;
using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

bool damagedprogramWaitFor(const std::function<bool()> &done, int ms = 30000)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (done())
            return true;
        QThread::msleep(50);
    }
    return done();
}

QByteArray damagedprogramRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDamagedTitleProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_www;
    QString m_store;
    QString m_program;
    std::unique_ptr<zt::test::NginxServer> m_nginx;
    zt::test::FaultRelay *m_relay = nullptr;
    QThread m_relayThread;
    FixtureTitle m_title;

    QString documents() const { return m_store + QStringLiteral("/documents/"); }

private slots:
    void initTestCase()
    {
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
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

        m_nginx.reset(new zt::test::NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relayThread.start();
        m_relay = new zt::test::FaultRelay(m_nginx->plainPort());
        m_relay->moveToThread(&m_relayThread);
        bool started = false;
        QMetaObject::invokeMethod(
            m_relay, [&] { started = m_relay->start(&error); }, Qt::BlockingQueuedConnection);
        QVERIFY2(started, qPrintable(error));

        m_store = TestEnv::freshDir(QStringLiteral("store"));
        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        m_program = zt::xtest::programTreeWithDataRoot(tree, m_store);
        QVERIFY(!m_program.isEmpty());
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port()) + "\r\n");
        ini.close();
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("config"))));

        QDir().mkpath(documents() + m_title.folder);
        QFile garbage(documents() + m_title.relative());
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(8192, 'g'));
    }

    void cleanupTestCase()
    {
        if (m_relay)
            QMetaObject::invokeMethod(m_relay, [this] { delete m_relay; }, Qt::BlockingQueuedConnection);
        m_relayThread.quit();
        m_relayThread.wait();
    }

    void damagedTitleDownloadedAgain()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::xtest::Keyboard keys;
        QProcess program;
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        const QString titlePath = documents() + m_title.relative();
        zt::test::FaultRelay::Faults hold;
        hold.holdHeadUntilReleased = true;
        const QString dbUrl = QStringLiteral("/documents/") + m_title.relative();
        QMetaObject::invokeMethod(
            m_relay, [this, dbUrl, hold] { m_relay->setFaults(dbUrl, hold); }, Qt::BlockingQueuedConnection);
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), titlePath}, probePath, commandsPath,
                                       m_program));

        const unsigned long warning = zt::xtest::waitForDialog(x, QStringLiteral("Varování"));
        QVERIFY2(warning, "no question about the damaged title");
        const QStringList asked = answeredLines("describe-modal", QStringLiteral("warning.txt"));
        QVERIFY2(asked.contains(QStringLiteral("Titul poskozeny je poškozen! Bude nyní smazán a znovu stažen. "
                                               "Chcete-li zachránit nějaká svoje data, stiskněte \"Ne\".")),
                 qPrintable(asked.join('|')));
        keys.press(warning, XK_Return);

        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Stahování titulu")), "no progress of the title");
        zt::xtest::saveScreenshot(x, QStringLiteral("damagedtitle-download.png"));
        QMetaObject::invokeMethod(m_relay, [this] { m_relay->releaseHeld(); }, Qt::BlockingQueuedConnection);

        QMap<QString, QString> state = waitForProbe(QStringLiteral("document"), titlePath, 30000);
        QCOMPARE(state.value(QStringLiteral("document")), titlePath);
        const QList<QVariantMap> first =
            zt::xtest::readRows(titlePath, QStringLiteral("select min(ord) as o from pages"));
        QCOMPARE(state.value(QStringLiteral("pageOrd")), first.value(0).value(QStringLiteral("o")).toString());
        QCOMPARE(damagedprogramRead(titlePath), m_title.database);
        QVERIFY(damagedprogramWaitFor([&] {
            return damagedprogramRead(documents() + QStringLiteral("poskozeny/swf/e1/swfplay.html"))
                   == QByteArray("<html>e1</html>");
        }));
        QVERIFY(!QFileInfo::exists(documents() + QStringLiteral("poskozeny/poskozeny.zt.tmp")));

        command("invoke slot_exit -1");
        const unsigned long quit = zt::xtest::waitForDialog(x, QStringLiteral("Ukončení aplikace"));
        QVERIFY2(quit, "no quit question");
        keys.press(quit, XK_Return);
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        QCOMPARE(program.exitCode(), 0);
    }
};

ZT_TEST_MAIN(TestDamagedTitleProgram)
#include "tst_damagedtitleprogram.moc"
