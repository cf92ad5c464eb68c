// The question for the newest builds: the reading of the reply as a table,
// the question itself against the web-service stand-in behind nginx (the texts
// sent, the error replies, the user's cancel, a server that is gone), the
// failure reports under the job login, and the restart request.

#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"

#include "config/prefs.h"
#include "net/service/dialogs/service2waitdialog.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "platform/elevation.h"
#include "update/latestbuild.h"
#include "update/restartrequest.h"
#include "update/updatereport.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

const QByteArray kLatestMd5A = "0123456789abcdef0123456789abcdef";
const QByteArray kLatestMd5B = "fedcba9876543210fedcba9876543210";
const QString kLatestJobKey = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

QString latestReply(const QByteArray &a, const QByteArray &b, const QByteArray &md5A, const QByteArray &sizeA,
                    const QByteArray &sizeB = "200")
{
    return QString::fromUtf8(a + '#' + b + '#' + md5A + '#' + kLatestMd5B + '#' + sizeA + '#' + sizeB);
}

} // namespace

class TestLatestBuild : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;

    void pointAtNginx()
    {
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
    }

    QString jobKeyFile() const { return TestEnv::root() + QStringLiteral("/dbjob.key"); }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_standIn.reset(new WebServiceStandIn);
        QString error;
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        m_standIn->addAccount(QStringLiteral("dbjob"), kLatestJobKey);
        m_nginx.reset(new NginxServer(TestEnv::freshDir(QStringLiteral("www"))));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        NetObj::setTransferTimeoutForTest(1500);
    }

    void init()
    {
        pointAtNginx();
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        m_standIn->clearLog();
        Service2::clearServerDown();
        QFile::remove(jobKeyFile());
    }

    void cleanup() { setElevationOverrideForTest(-1); }

    // --- the reply --------------------------------------------------------

    void parseReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("result");
        // The offer afterwards; it starts as (program route, 777, "before").
        QTest::addColumn<bool>("viaInstaller");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("md5");
        const QString good = latestReply("6000", "6100", kLatestMd5A, "100");
        QTest::newRow("older than the package") << good << "5999 Quorvane" << true << true << qint64(100) << kLatestMd5A;
        QTest::newRow("older than the program") << good << "6050 Quorvane" << true << false << qint64(200) << kLatestMd5B;
        QTest::newRow("current") << good << "6100 Quorvane" << true << false << qint64(0) << QByteArray("before");
        QTest::newRow("newer than both") << good << "7000 Quorvane" << true << false << qint64(0) << QByteArray("before");
        QTest::newRow("own build unreadable") << good << "x Quorvane" << true << false << qint64(0) << QByteArray("before");
        QTest::newRow("further parts ignored") << good + QStringLiteral("#x#y") << "5999 Quorvane" << true << true
                                               << qint64(100) << kLatestMd5A;
        QTest::newRow("package build 5999, old own") << latestReply("5999", "6100", kLatestMd5A, "100") << "5000"
                                                     << false << false << qint64(777) << QByteArray("before");
        QTest::newRow("package build 5999, new own") << latestReply("5999", "6100", kLatestMd5A, "100") << "9999"
                                                     << false << false << qint64(777) << QByteArray("before");
        QTest::newRow("size 0 stored") << latestReply("6000", "6100", kLatestMd5A, "0") << "5999" << false << true
                                       << qint64(0) << kLatestMd5A;
        QTest::newRow("size -3 stored") << latestReply("6000", "6100", kLatestMd5A, "-3") << "5999" << false << true
                                        << qint64(-3) << kLatestMd5A;
        QTest::newRow("size with letters") << latestReply("6000", "6100", kLatestMd5A, "12a") << "5999" << false
                                           << false << qint64(777) << QByteArray("before");
        QTest::newRow("upper-case MD5") << latestReply("6000", "6100", kLatestMd5A.toUpper(), "100") << "5999"
                                        << false << true << qint64(100) << kLatestMd5A.toUpper();
        QTest::newRow("short MD5") << latestReply("6000", "6100", "abc", "100") << "5999" << false << true
                                   << qint64(100) << QByteArray("abc");
        QTest::newRow("program build unreadable") << latestReply("6000", "x", kLatestMd5A, "100") << "6050" << false
                                                  << false << qint64(777) << QByteArray("before");
        QTest::newRow("five parts") << QString::fromUtf8("6000#6100#" + kLatestMd5A + '#' + kLatestMd5B + "#100")
                                    << "5999" << false << false << qint64(777) << QByteArray("before");
        QTest::newRow("error") << "Error:x" << "5999" << false << false << qint64(777) << QByteArray("before");
        QTest::newRow("empty") << "" << "5999" << false << false << qint64(777) << QByteArray("before");
    }
    void parseReply()
    {
        QFETCH(QString, reply);
        QFETCH(QString, own);
        QFETCH(bool, result);
        QFETCH(bool, viaInstaller);
        QFETCH(qint64, size);
        QFETCH(QByteArray, md5);
        UpdateOffer offer;
        offer.size = 777;
        offer.md5 = "before";
        QCOMPARE(parseLatestBuildReplyFor(offer, reply, own), result);
        QCOMPARE(offer.viaInstaller, viaInstaller);
        QCOMPARE(offer.size, size);
        QCOMPARE(offer.md5, md5);
        QCOMPARE(offer.usable(), result && size > 0);
    }

    // The builds the start's report takes from a reply: parts 0 and 1, as
    // they stand; nothing from an error or a short reply.
    void reportedBuilds_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("installer");
        QTest::addColumn<QString>("program");
        QTest::newRow("six parts") << QStringLiteral("6000#6100 b#a#b#1#2") << true << QStringLiteral("6000")
                                   << QStringLiteral("6100 b");
        QTest::newRow("more parts") << QStringLiteral("6000#6100#a#b#1#2#x") << true << QStringLiteral("6000")
                                    << QStringLiteral("6100");
        QTest::newRow("five parts") << QStringLiteral("6000#6100#a#b#1") << false << QStringLiteral("old")
                                    << QStringLiteral("old");
        QTest::newRow("error") << QStringLiteral("Error:6000#6100#a#b#1#2") << false << QStringLiteral("old")
                               << QStringLiteral("old");
    }
    void reportedBuilds()
    {
        QFETCH(QString, reply);
        QFETCH(bool, read);
        QString installer = QStringLiteral("old");
        QString program = QStringLiteral("old");
        QCOMPARE(readReportedBuilds(reply, installer, program), read);
        QTEST(installer, "installer");
        QTEST(program, "program");
    }

    void whoUpdates()
    {
        setElevationOverrideForTest(0);
        QCOMPARE(whoUpdatesInProgram(), QStringLiteral("inZT"));
        setElevationOverrideForTest(1);
        QCOMPARE(whoUpdatesInProgram(), QStringLiteral("inZTa"));
        QCOMPARE(whoUpdatesInUpdater(true), QStringLiteral("fromZT"));
        QCOMPARE(whoUpdatesInUpdater(false), QStringLiteral("updater"));
    }

    // --- the question -------------------------------------------------------

    void queryReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("error");
        QTest::addColumn<qint64>("size");
        QTest::newRow("package offered")
            << latestReply("6000", "6100", kLatestMd5A, "100").toUtf8() << 0 << QString() << qint64(100);
        QTest::newRow("server error") << QByteArray("Error:xyz") << 1 << QStringLiteral("Server vrátil chybu:xyz")
                                      << qint64(-1);
        QTest::newRow("five parts") << QByteArray("6000#6100#" + kLatestMd5A + '#' + kLatestMd5B + "#100") << 1
                                    << QStringLiteral("Server vrátil neplatná data.") << qint64(-1);
    }
    void queryReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(QString, error);
        QFETCH(qint64, size);
        m_standIn->setLatestBuilds(reply);
        QString errorText;
        UpdateOffer offer;
        offer.size = -1;
        QCOMPARE(queryLatestBuild(errorText, offer, nullptr), result);
        QCOMPARE(errorText, error);
        QCOMPARE(offer.size, size);
        if (result == 0) {
            QVERIFY(offer.viaInstaller); // this build is older than any package the service names
            QCOMPARE(offer.md5, kLatestMd5A);
        }
    }

    void queryTexts_data()
    {
        QTest::addColumn<int>("elevated");
        QTest::addColumn<bool>("updates");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("flagText");
        QTest::newRow("teacher, updates on") << 0 << true << "inZT" << "Y";
        QTest::newRow("elevated, updates off") << 1 << false << "inZTa" << "N";
    }
    void queryTexts()
    {
        QFETCH(int, elevated);
        QFETCH(bool, updates);
        QFETCH(QString, who);
        QFETCH(QString, flagText);
        setElevationOverrideForTest(elevated);
        const bool before = prefs().flag(PrefUpdate);
        prefs().setFlag(PrefUpdate, updates);
        m_standIn->setLatestBuilds("Error:x");
        QString errorText;
        UpdateOffer offer;
        queryLatestBuild(errorText, offer, nullptr);
        prefs().setFlag(PrefUpdate, before);
        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("getLastUpdates"));
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls.first().login.isEmpty());
        QCOMPARE(fieldText(calls.first().arguments.value(0)), QStringLiteral("linux"));
        QCOMPARE(fieldText(calls.first().arguments.value(1)), QStringLiteral("teacher"));
        QCOMPARE(fieldText(calls.first().arguments.value(3)), who);
        QCOMPARE(fieldText(calls.first().arguments.value(4)), flagText);
    }

    void queryCancelled()
    {
        // While the service counts as down the wait dialog offers "Zrušit".
        Service2::markServerDown();
        m_standIn->setLatestBuilds(latestReply("6000", "6100", kLatestMd5A, "100").toUtf8());
        m_standIn->setFault(WebServiceStandIn::Fault::Delay, 8000);
        NetObj::setTransferTimeoutForTest(30000);
        QWidget parent;
        QString buttonText;
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                auto *dialog = qobject_cast<Service2WaitDialog *>(modal);
                QVERIFY(dialog);
                buttonText = dialog->butCancel->text();
                dialog->butCancel->click();
            },
            10000);
        QString errorText;
        UpdateOffer offer;
        const int result = queryLatestBuild(errorText, offer, &parent);
        NetObj::setTransferTimeoutForTest(1500);
        QCOMPARE(result, 1);
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(buttonText, QStringLiteral("Zrušit"));
        QCOMPARE(errorText, QStringLiteral("Volání serveru ukončeno uživatelem."));
        QCOMPARE(offer.size, qint64(0));
        Service2::clearServerDown();
    }

    // --- the reports ----------------------------------------------------------

    void reportWithKey_data()
    {
        QTest::addColumn<bool>("fromInstaller");
        QTest::addColumn<bool>("wait");
        QTest::addColumn<QString>("kind");
        QTest::newRow("package, in the program") << true << false << "updateZT";
        QTest::newRow("program file, updater mode") << false << true << "ZTExeFileUpdate";
    }
    void reportWithKey()
    {
        QFETCH(bool, fromInstaller);
        QFETCH(bool, wait);
        QFETCH(QString, kind);
        QFile key(jobKeyFile());
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write(kLatestJobKey.toLatin1() + '\n');
        key.close();
        QVERIFY(key.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        reportUpdateResult(fromInstaller, QStringLiteral("x"), wait);
        if (wait)
            QCOMPARE(m_standIn->callsOf(QStringLiteral("sendNotif")).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn->callsOf(QStringLiteral("sendNotif")).size(), 1, 10000);
        const WebServiceStandIn::Call call = m_standIn->callsOf(QStringLiteral("sendNotif")).first();
        QCOMPARE(call.login, QStringLiteral("dbjob"));
        QCOMPARE(fieldText(call.arguments.value(0)), QStringLiteral("email"));
        QCOMPARE(fieldText(call.arguments.value(1)), kind);
        QCOMPARE(fieldText(call.arguments.value(2)), QStringLiteral("x"));
    }

    void reportWithoutKey_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::newRow("no key file") << QByteArray();
        QTest::newRow("lower-case key") << kLatestJobKey.toLower().toLatin1();
        QTest::newRow("short key") << QByteArray("0123");
    }
    void reportWithoutKey()
    {
        QFETCH(QByteArray, content);
        if (!content.isNull()) {
            QFile key(jobKeyFile());
            QVERIFY(key.open(QIODevice::WriteOnly));
            key.write(content);
        }
        QVERIFY(readJobKey().isEmpty());
        reportUpdateResult(true, QStringLiteral("x"), true);
        reportUpdateResult(false, QStringLiteral("y"), false);
        // An echo after both: once it arrived, nothing else will.
        Service2 echo;
        echo.calls << Service2::op_echo();
        QVERIFY(echo.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr));
        QCOMPARE(m_standIn->requestCount(), 1);
    }

    void restartRequest()
    {
        ModalAnswerer answerer(clickButton(QMessageBox::Ok));
        askRestartComputer();
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Restartovat počítač")});
        QVERIFY(answerer.texts().value(0).startsWith(QStringLiteral("Aby byla aplikace Quorvane aktuální,\n")));
    }

    // Last: nginx is stopped.
    void queryServerGone()
    {
        m_nginx->stop();
        QString errorText;
        UpdateOffer offer;
        QCOMPARE(queryLatestBuild(errorText, offer, nullptr), -1);
        QVERIFY(!errorText.isEmpty());
        QCOMPARE(offer.size, qint64(0));
    }
};

ZT_TEST_MAIN(TestLatestBuild)
#include "tst_latestbuild.moc"
