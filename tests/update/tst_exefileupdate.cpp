// The update of the program without questions, in this process (elevated, as
// CI runs; the program folder of the test tree is named "zt3"), against nginx,
// the fault relay and the web-service stand-in: the package route downloaded
// into "zt3.new" and handed over as "update_zt", the retry after a wrong
// length, no length or a wrong MD5 (applied from the data received, or
// reported), a package already handed over, the ends in state 2, the
// removal of old program files and helper folders, and the wait for the
// resource-file update.

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"

#include "common/update/installeridentity.h"
#include "config/programpaths.h"
#include "net/service/fieldencoding.h"
#include "net/transport/netobj.h"
#include "update/exefileupdate.h"
#include "update/updatehost.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <limits>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

const QString kExeJobKey = QStringLiteral("FFEEDDCCBBAA99887766554433221100");
const QByteArray kExeWrongMd5 = "0123456789abcdef0123456789abcdef";

class ExeRecordingHost : public UpdateHost {
public:
    qint64 due = std::numeric_limits<qint64>::max();
    void refreshDownloadIndicator() override {}
    void openLink(const QUrl &) override {}
    void exitProgram() override {}
    QWidget *hostWindow() override { return nullptr; }
    qint64 resourceUpdateDueTime() override { return due; }
};

void exeWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestExeFileUpdate : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;
    QByteArray m_package;
    QByteArray m_md5;

    void pointAt(quint16 updatePort)
    {
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                          + "\nupdateHost=127.0.0.1:" + QByteArray::number(updatePort) + "\n");
    }

    QString inFolder(const QString &name) const { return programFolder() + QLatin1Char('/') + name; }

    int packageGets() const { return m_nginx->requestsFor(QStringLiteral("/updates/latest/update_qt5")).size(); }

    // Runs one update to its end.
    void runUpdate(const UpdateOffer &offer, bool interactive = true)
    {
        ZTExeFileUpdate *running = nullptr;
        running = new ZTExeFileUpdate(&running, true, interactive, offer);
        QPointer<ZTExeFileUpdate> object(running);
        running->start();
        QTRY_VERIFY_WITH_TIMEOUT(!running, 30000);
        QTRY_VERIFY(!object);
    }

    UpdateOffer packageOffer(const QByteArray &md5) const
    {
        UpdateOffer offer;
        offer.viaInstaller = true;
        offer.size = m_package.size();
        offer.md5 = md5;
        return offer;
    }

    QByteArray standInOffer(const QByteArray &md5) const
    {
        return "6000#6100#" + md5 + "#" + kExeWrongMd5 + "#" + QByteArray::number(m_package.size()) + "#1";
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        QCOMPARE(QDir(programFolder()).dirName(), QStringLiteral("zt3"));
        QString error;
        m_standIn.reset(new WebServiceStandIn);
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        m_standIn->addAccount(QStringLiteral("dbjob"), kExeJobKey);
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QDir().mkpath(www + QStringLiteral("/updates/latest"));
        m_package.resize(200000);
        for (int i = 0; i < m_package.size(); ++i)
            m_package[i] = char(QRandomGenerator::global()->bounded(256));
        m_md5 = QCryptographicHash::hash(m_package, QCryptographicHash::Md5).toHex();
        exeWrite(www + QStringLiteral("/updates/latest/update_qt5"), m_package);
        m_nginx.reset(new NginxServer(www));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        exeWrite(TestEnv::root() + QStringLiteral("/dbjob.key"), kExeJobKey.toLatin1());
        ZTExeFileUpdate::setRetryDelayForTest(200);
        NetObj::setTransferTimeoutForTest(5000);
    }

    void init()
    {
        pointAt(m_nginx->port());
        m_relay->clearFaults();
        m_standIn->clearLog();
        for (const QString &name : QDir(programFolder()).entryList({QStringLiteral("zt3.*"), QStringLiteral("update_zt"),
                                                                    QStringLiteral("tmp_update_*")},
                                                                   QDir::AllEntries | QDir::Hidden | QDir::System)) {
            QDir(inFolder(name)).removeRecursively();
            QFile::remove(inFolder(name));
        }
    }

    void cleanup()
    {
        ZTExeFileUpdate::setRunningFileNameForTest(QString());
        setUpdateHost(nullptr);
    }

    void packageHandedOver()
    {
        runUpdate(packageOffer(m_md5));
        QFile package(inFolder(QStringLiteral("update_zt")));
        QVERIFY(package.open(QIODevice::ReadOnly));
        QCOMPARE(package.readAll(), m_package);
        QVERIFY(!QFile::exists(inFolder(QStringLiteral("zt3.new"))));
        // The hand-over made its helper folder for this package.
        qint64 time = 0;
        qint64 size = 0;
        QVERIFY(readInstallerIdentity(package.fileName(), time, size));
        QVERIFY(QFileInfo(inFolder(helperFolderName(time, size))).isDir());
        QVERIFY(m_standIn->callsOf(QStringLiteral("getLastUpdates")).isEmpty());
    }

    void retries_data()
    {
        QTest::addColumn<QByteArray>("offerMd5");
        QTest::addColumn<QByteArray>("serviceMd5");
        QTest::addColumn<qint64>("lengthExtra"); // -1: the reply announces no length
        QTest::addColumn<int>("gets");
        QTest::addColumn<QString>("report"); // empty: applied
        QTest::newRow("wrong length twice")
            << m_md5 << m_md5 << qint64(5) << 2
            << QStringLiteral("Velikost souboru na serveru je %1, má být %2.").arg(200005).arg(200000);
        // Without a length the reply is not the file the service named, even
        // when its bytes would be.
        QTest::newRow("no length twice") << m_md5 << m_md5 << qint64(-1) << 2
                                         << QStringLiteral("Velikost souboru na serveru je -1, má být 200000.");
        QTest::newRow("wrong MD5 twice") << kExeWrongMd5 << kExeWrongMd5 << qint64(0) << 2
                                         << QStringLiteral("MD5 součet staženého souboru je %1, má být %2.")
                                                .arg(QString::fromLatin1(m_md5), QString::fromLatin1(kExeWrongMd5));
        QTest::newRow("the retry names the data received") << kExeWrongMd5 << m_md5 << qint64(0) << 1 << QString();
    }
    void retries()
    {
        QFETCH(QByteArray, offerMd5);
        QFETCH(QByteArray, serviceMd5);
        QFETCH(qint64, lengthExtra);
        QFETCH(int, gets);
        QFETCH(QString, report);
        if (lengthExtra) {
            FaultRelay::Faults faults;
            if (lengthExtra < 0)
                faults.dropContentLength = true;
            else
                faults.contentLengthExtra = lengthExtra;
            m_relay->setFaults(faults);
            pointAt(m_relay->port());
        }
        m_standIn->setLatestBuilds(standInOffer(serviceMd5));
        const int before = lengthExtra ? int(m_relay->connections().size()) : packageGets();
        runUpdate(packageOffer(offerMd5));
        const int after = lengthExtra ? int(m_relay->connections().size()) : packageGets();
        QCOMPARE(after - before, gets);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getLastUpdates")).size(), 1);
        QVERIFY(!QFile::exists(inFolder(QStringLiteral("zt3.new"))));
        if (report.isEmpty()) {
            QVERIFY(QFile::exists(inFolder(QStringLiteral("update_zt"))));
            QVERIFY(m_standIn->callsOf(QStringLiteral("sendNotif")).isEmpty());
            return;
        }
        QVERIFY(!QFile::exists(inFolder(QStringLiteral("update_zt"))));
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn->callsOf(QStringLiteral("sendNotif")).size(), 1, 10000);
        const WebServiceStandIn::Call call = m_standIn->callsOf(QStringLiteral("sendNotif")).first();
        QCOMPARE(call.login, QStringLiteral("dbjob"));
        QCOMPARE(fieldText(call.arguments.value(1)), QStringLiteral("ZTExeFileUpdate"));
        QCOMPARE(fieldText(call.arguments.value(2)), report);
    }

    void packageAlreadyHandedOver()
    {
        exeWrite(inFolder(QStringLiteral("update_zt")), m_package);
        qint64 time = 0;
        qint64 size = 0;
        QVERIFY(readInstallerIdentity(inFolder(QStringLiteral("update_zt")), time, size));
        const QString helper = inFolder(helperFolderName(time, size));
        QVERIFY(QDir().mkpath(helper));
        exeWrite(helper + QStringLiteral("/x"), "#!/bin/true\n");
        const int before = packageGets();
        runUpdate(packageOffer(m_md5));
        QCOMPARE(packageGets(), before);
        QVERIFY(QFile::exists(helper + QStringLiteral("/x")));
        QVERIFY(!QFile::exists(helper + QStringLiteral("/run_update")));
        QVERIFY(!QFile::exists(inFolder(QStringLiteral("zt3.new"))));
    }

    void endsInStateTwo_data()
    {
        QTest::addColumn<bool>("programRoute");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("offer of size 0") << false << QByteArray("6000#6100#" + kExeWrongMd5 + "#" + kExeWrongMd5 + "#0#0");
        QTest::newRow("program file of another name") << true << QByteArray();
    }
    void endsInStateTwo()
    {
        QFETCH(bool, programRoute);
        QFETCH(QByteArray, reply);
        UpdateOffer offer;
        if (programRoute) {
            offer.size = 1000;
            offer.md5 = m_md5;
        } else {
            m_standIn->setLatestBuilds(reply);
        }
        const int before = packageGets();
        ZTExeFileUpdate *running = nullptr;
        running = new ZTExeFileUpdate(&running, true, true, offer);
        QPointer<ZTExeFileUpdate> object(running);
        int last = 1;
        while (last > 0)
            last = running->runStep(true);
        if (programRoute) {
            // The route check refuses a program file not named zt3.
            QCOMPARE(running->state(), 2);
            QVERIFY(last < 0);
            running->finish();
        } else {
            // The query runs; its end is the step of state 2.
            QCOMPARE(last, 0);
            QCOMPARE(running->state(), 2);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!object, 10000);
        QVERIFY(!running);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getLastUpdates")).size(), programRoute ? 0 : 1);
        QCOMPARE(packageGets(), before);
        QVERIFY(QDir(programFolder()).entryList({QStringLiteral("zt3.*"), QStringLiteral("update_zt")}).isEmpty());
    }

    void oldFiles()
    {
        ZTExeFileUpdate::setRunningFileNameForTest(QStringLiteral("zt3"));
        for (const char *name : {"zt3.old.42", "zt3.old.0", "zt3.old.-5", "zt3.old.x1"})
            exeWrite(inFolder(QString::fromLatin1(name)), "old");
        exeWrite(inFolder(QStringLiteral("update_zt")), m_package);
        qint64 time = 0;
        qint64 size = 0;
        QVERIFY(readInstallerIdentity(inFolder(QStringLiteral("update_zt")), time, size));
        const QString kept = inFolder(helperFolderName(time, size));
        const QString stale = inFolder(helperFolderName(time + 1, size));
        QVERIFY(QDir().mkpath(kept));
        QVERIFY(QDir().mkpath(stale));
        exeWrite(stale + QStringLiteral("/x"), "done");
        // A null owner: only the leftovers go.
        auto *cleaner = new ZTExeFileUpdate(nullptr, true, true, UpdateOffer());
        QPointer<ZTExeFileUpdate> object(cleaner);
        cleaner->start();
        QTRY_VERIFY(!object);
        QVERIFY(!QFile::exists(inFolder(QStringLiteral("zt3.old.42"))));
        for (const char *name : {"zt3.old.0", "zt3.old.-5", "zt3.old.x1"})
            QVERIFY2(QFile::exists(inFolder(QString::fromLatin1(name))), name);
        QVERIFY(QFileInfo(kept).isDir());
        QVERIFY(!QFileInfo(stale).exists());
        // Once the package changes, its folder goes too.
        exeWrite(inFolder(QStringLiteral("update_zt")), "other");
        cleaner = new ZTExeFileUpdate(nullptr, true, true, UpdateOffer());
        object = cleaner;
        cleaner->start();
        QTRY_VERIFY(!object);
        QVERIFY(!QFileInfo(kept).exists());
    }

    void waitsForResourceUpdate_data()
    {
        QTest::addColumn<qint64>("dueIn"); // ms from now; -1: time 0 (it works now)
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("next step in 30 s") << qint64(30000) << 29000 << 30600;
        QTest::newRow("working now") << qint64(-1) << 500 << 500;
    }
    void waitsForResourceUpdate()
    {
        QFETCH(qint64, dueIn);
        QFETCH(int, low);
        QFETCH(int, high);
        ExeRecordingHost host;
        host.due = dueIn < 0 ? 0 : QDateTime::currentMSecsSinceEpoch() + dueIn;
        setUpdateHost(&host);
        ZTExeFileUpdate update(nullptr, true, false, UpdateOffer());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(update.runStep(false), 1);
        const int wait = update.runStep(false);
        QVERIFY2(wait >= low && wait <= high, qPrintable(QString::number(wait)));
        QCOMPARE(update.state(), 0);
        // Synchronous or started by the user: no wait.
        QCOMPARE(update.runStep(true), 1);
        QCOMPARE(update.state(), 1);
        setUpdateHost(nullptr);
    }
};

ZT_TEST_MAIN(TestExeFileUpdate)
#include "tst_exefileupdate.moc"
