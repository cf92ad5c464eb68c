// test-needs: xvfb
// The staged program reports a finished self-update to the web-service
// stand-in behind nginx (TLS with the test CA of ZT_EXTRA_CA_FILE, zt.ini's
// serviceHost pointing at nginx): "-updated" and "-updatedBySetup" send one
// getLastUpdates and end with 0, also when the service is silent or refuses
// the connection; as root the updates text and the users speak for every
// home folder; with "-updatedBySetup_Run" the report travels while the
// program starts normally.

#include "support/emptydocument.h"
#include "support/nginxserver.h"
#include "support/serverprocess.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"
#include "accounts/rememberedaccounts.h"
#include "net/service/fieldencoding.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <memory>

using zt::test::TestEnv;
using zt::test::WebServiceStandIn;

namespace {

// A program tree of the test's own whose zt.ini names the service host.
QString updatereportTree(const QString &name, const QString &serviceHost)
{
    const QString tree = TestEnv::freshDir(name);
    const QString program = zt::xtest::programTreeWithDataRoot(tree, TestEnv::freshDir(name + QStringLiteral("Store")));
    if (program.isEmpty())
        return QString();
    QFile ini(tree + QStringLiteral("/zt.ini"));
    if (!ini.open(QIODevice::Append))
        return QString();
    ini.write("\r\nserviceHost=" + serviceHost.toUtf8() + "\r\n");
    return program;
}

// A home folder whose program settings hold the update flag (none when below
// 0) and a remembered teacher's account for each login with its last sign-in.
void updatereportHome(const QString &profiles, const QString &name, int update,
                      const QList<QPair<QByteArray, quint32>> &accounts = {})
{
    const QString folder = profiles + QLatin1Char('/') + name + QStringLiteral("/.config/Harbek");
    QDir().mkpath(folder);
    QSettings store(folder + QStringLiteral("/Quorvane.conf"), QSettings::IniFormat);
    if (update >= 0)
        store.setValue(QStringLiteral("update"), update);
    store.setValue(QStringLiteral("lang"), QStringLiteral("cs_CZ"));
    qint32 id = 100;
    for (const auto &login : accounts) {
        zt::RememberedAccount account;
        account.id = ++id;
        account.role = 'T';
        account.login = login.first;
        account.passwordDigest = QByteArray(32, 'c');
        account.lastLogin = login.second;
        store.setValue(zt::RememberedAccount::settingsKey(account.id), zt::RememberedAccount::serialize(account));
    }
}

} // namespace

class TestUpdateReportProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<zt::test::NginxServer> m_nginx;
    QString m_program;

    // Runs the program with the arguments until it ends by itself; its exit
    // code, -1 when it did not end within the limit. The test's event loop runs
    // meanwhile, so the stand-in answers.
    int runToEnd(const QString &program, const QStringList &arguments, int limitMs = 60000)
    {
        QProcess process;
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        if (!zt::xtest::startStaged(process, arguments, probePath, QString(), program))
            return -1;
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, limitMs)) {
            process.kill();
            process.waitForFinished(5000);
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The texts of the one getLastUpdates the stand-in received.
    QStringList reportTexts()
    {
        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("getLastUpdates"));
        if (calls.size() != 1)
            return {};
        QStringList texts;
        for (const QByteArray &argument : calls.first().arguments)
            texts << zt::fieldText(argument);
        return texts;
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        m_standIn.reset(new WebServiceStandIn);
        QString error;
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        m_nginx.reset(new zt::test::NginxServer(TestEnv::freshDir(QStringLiteral("www"))));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_program = updatereportTree(QStringLiteral("tree"), QStringLiteral("127.0.0.1:%1").arg(m_nginx->port()));
        QVERIFY(!m_program.isEmpty());
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        qputenv("ZT_TEST_TRANSFER_TIMEOUT_MS", "3000");
    }

    void init()
    {
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        m_standIn->clearLog();
    }

    void reportEndsTheProgram_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("who");
        QTest::newRow("-updated") << "-updated" << "updated";
        QTest::newRow("-updatedBySetup") << "-updatedBySetup" << "updatedBySetup";
    }
    void reportEndsTheProgram()
    {
        QFETCH(QString, mode);
        QFETCH(QString, who);
        // Words after the mode are not read.
        QCOMPARE(runToEnd(m_program, {mode, QStringLiteral("-d"), QStringLiteral("nic.zt")}), 0);
        QCOMPARE(m_standIn->requestCount(), 1);
        const QStringList texts = reportTexts();
        QCOMPARE(texts.size(), 7);
        QCOMPARE(texts.at(0), QStringLiteral("linux"));
        QCOMPARE(texts.at(1), QStringLiteral("teacher"));
        QVERIFY2(texts.at(2).contains(QStringLiteral("#linux:")), qPrintable(texts.at(2)));
        QCOMPARE(texts.at(3), who);
        QCOMPARE(texts.at(5).size(), 32);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getLastUpdates")).first().login, QString());
    }

    void reportWithoutAnAnswer()
    {
        // Silent: the exchange times out and the program still ends with 0.
        m_standIn->setFault(WebServiceStandIn::Fault::NoAnswer);
        QCOMPARE(runToEnd(m_program, {QStringLiteral("-updated")}), 0);
        QVERIFY(!m_standIn->callsOf(QStringLiteral("getLastUpdates")).isEmpty());

        // A refused port ends it at once: long before a time-out of two
        // minutes, which the limit of the wait would not outlast.
        const QString refused =
            updatereportTree(QStringLiteral("refused"), QStringLiteral("127.0.0.1:%1").arg(zt::test::ServerProcess::freePort()));
        QVERIFY(!refused.isEmpty());
        qputenv("ZT_TEST_TRANSFER_TIMEOUT_MS", "120000");
        const int code = runToEnd(refused, {QStringLiteral("-updatedBySetup")}, 60000);
        qputenv("ZT_TEST_TRANSFER_TIMEOUT_MS", "3000");
        QCOMPARE(code, 0);
    }

    void updatesOfEveryHomeFolder_data()
    {
        QTest::addColumn<int>("secondHome");
        QTest::addColumn<QString>("updates");
        QTest::addColumn<QString>("users"); // the end of the users text
        QTest::newRow("one home on") << -1 << "Y" << "#dvorak#kral";
        QTest::newRow("both off") << 0 << "N" << "";
    }
    void updatesOfEveryHomeFolder()
    {
        QFETCH(int, secondHome);
        QFETCH(QString, updates);
        QFETCH(QString, users);
        // The tests run as root: the report speaks for every home folder, and
        // names the teachers remembered in the homes that keep updates on,
        // newest sign-in first.
        const QString profiles = TestEnv::freshDir(QStringLiteral("profiles"));
        updatereportHome(profiles, QStringLiteral("ucitel"), 0, {{"novak", 900}});
        updatereportHome(profiles, QStringLiteral("zak"), secondHome, {{"kral", 50}, {"dvorak", 300}});
        qputenv("ZT_PROFILES_DIR", QFile::encodeName(profiles));
        const int code = runToEnd(m_program, {QStringLiteral("-updated")});
        qunsetenv("ZT_PROFILES_DIR");
        QCOMPARE(code, 0);
        const QStringList texts = reportTexts();
        QCOMPARE(texts.size(), 7);
        QCOMPARE(texts.at(4), updates);
        // The administrator's login of zt.ini, then the users.
        const QString sent = texts.at(6);
        QVERIFY2(users.isEmpty() ? !sent.contains(QLatin1Char('#')) : sent.endsWith(users), qPrintable(sent));
        QCOMPARE(sent.count(QLatin1Char('#')), users.count(QLatin1Char('#')));

        // Without root the user's own preference counts (on by default).
        if (secondHome == 0) {
            m_standIn->clearLog();
            qputenv("ZT_PROFILES_DIR", QFile::encodeName(profiles));
            qputenv("ZT_TEST_ELEVATED", "0");
            const int own = runToEnd(m_program, {QStringLiteral("-updated")});
            qunsetenv("ZT_TEST_ELEVATED");
            qunsetenv("ZT_PROFILES_DIR");
            QCOMPARE(own, 0);
            QCOMPARE(reportTexts().value(4), QStringLiteral("Y"));
        }
    }

    void reportWhileTheProgramStarts()
    {
        zt::xtest::suppressAdminWarning();
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/zprava.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Zpráva"));
        QProcess program;
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-updatedBySetup_Run"), QStringLiteral("-d"), path},
                                       probePath, QString(), m_program));
        // The report and the start's own quiet question for the newest builds
        // both go out while the program starts, in either order.
        const auto reports = [&] {
            int count = 0;
            for (const auto &call : m_standIn->callsOf(QStringLiteral("getLastUpdates")))
                count += zt::fieldText(call.arguments.value(3)) == QLatin1String("updatedBySetup");
            return count;
        };
        QVERIFY(QTest::qWaitFor([&] { return reports() > 0; }, 60000));
        QCOMPARE(reports(), 1);
        // The document opens as in a normal start.
        QVERIFY(!zt::xtest::waitForShownPage(probePath).isEmpty());
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        QVERIFY(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 20000));
    }
};

ZT_TEST_MAIN(TestUpdateReportProgram)
#include "tst_updatereportprogram.moc"
