// The updater mode of the installed program (scripts/install.sh into a folder
// of the test's own, as root as CI runs) against nginx and the web-service
// stand-in: the newer program file (a copy of the staged zt3 with a higher
// build number in its label) is swapped in, the former one kept as
// "zt3.old.<ms>", and the new one started with "-updated" reports so; a served
// file of another MD5, or a swap whose first rename fails, is never applied.

#include "support/filetree.h"
#include "support/installscript.h"
#include "support/nginxserver.h"
#include "support/serviceactivation.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"

#include "app/startmodes.h"
#include "config/buildinfo.h"
#include "net/service/fieldencoding.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// The program file with its build label's number replaced.
QByteArray updaterModeRelabelled(QByteArray program, const QByteArray &number)
{
    // The label is in the file as UTF-16 (the program's text) and may be as
    // bytes too.
    QString relabelled = buildLabel();
    relabelled.replace(0, relabelled.indexOf(QLatin1Char(' ')), QString::fromLatin1(number));
    relabelled = relabelled.leftJustified(buildLabel().size(), QLatin1Char(' '), true);
    const auto utf16 = [](const QString &text) {
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    program.replace(utf16(buildLabel()), utf16(relabelled));
    program.replace(buildLabel().toLatin1(), relabelled.toLatin1());
    return program;
}

} // namespace

class TestUpdaterMode : public QObject {
    Q_OBJECT
    std::unique_ptr<OpenTemporaryDir> m_root;
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    QString m_target;
    QString m_www;
    QByteArray m_newer;

    QString program() const { return m_target + QStringLiteral("/zt3/zt3"); }

    // One run of the installed zt3 in updater mode; its exit code.
    int runUpdaterMode()
    {
        QProcess zt3;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZT_EXTRA_CA_FILE"), TestCa::instance().caFile());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        zt3.setProcessEnvironment(environment);
        zt3.setWorkingDirectory(m_target + QStringLiteral("/zt3"));
        zt3.setProcessChannelMode(QProcess::ForwardedChannels);
        zt3.start(program(), {QString::fromLatin1(updaterModeToken()), QStringLiteral("ignorePref")});
        if (!zt3.waitForStarted(10000))
            return -1;
        // The stand-in answers from this thread's event loop.
        QElapsedTimer clock;
        clock.start();
        while (zt3.state() != QProcess::NotRunning && clock.elapsed() < 60000)
            QTest::qWait(50);
        if (zt3.state() != QProcess::NotRunning) {
            zt3.kill();
            zt3.waitForFinished();
            return -1;
        }
        return zt3.exitStatus() == QProcess::NormalExit ? zt3.exitCode() : -1;
    }

    void offer(const QByteArray &md5)
    {
        m_standIn->setLatestBuilds("6000#6100#" + QByteArray(32, 'a') + "#" + md5 + "#1#"
                                   + QByteArray::number(m_newer.size()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        m_root.reset(new OpenTemporaryDir);
        QVERIFY(m_root->isValid());
        m_target = m_root->path() + QStringLiteral("/Quorvane 3");
        QCOMPARE(runInstallScript(m_target, m_root->path()), 0);
        const QByteArray staged = readTreeFile(program());
        QVERIFY(updaterModeRelabelled(staged, "6050") != staged);
        // The installed build is 6050, newer than every package; 6100 is served.
        QVERIFY(writeTreeFile(program(), updaterModeRelabelled(staged, "6050")));
        QVERIFY(QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                     | QFile::ExeOther));
        m_newer = updaterModeRelabelled(staged, "6100");

        QString error;
        m_standIn.reset(new WebServiceStandIn);
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        QDir().mkpath(m_www + QStringLiteral("/updates/latest"));
        QVERIFY(writeTreeFile(m_www + QStringLiteral("/updates/latest/zt3_teacher"), m_newer));
        m_nginx.reset(new NginxServer(m_www));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        const QByteArray host = "127.0.0.1:" + QByteArray::number(m_nginx->port());
        QVERIFY(writeTreeFile(m_target + QStringLiteral("/zt.ini"),
                              "[ztcfg]\nserviceHost=" + host + "\nupdateHost=" + host + "\n"));
    }

    // First: the served file is not the one offered.
    void otherMd5NotApplied()
    {
        m_standIn->clearLog();
        const QByteArray before = readTreeFile(program());
        offer(QByteArray(32, 'b'));
        QCOMPARE(runUpdaterMode(), 0);
        QCOMPARE(readTreeFile(program()), before);
        QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/zt3/zt3.new")));
        QVERIFY(QDir(m_target + QStringLiteral("/zt3")).entryList({QStringLiteral("zt3.old.*")}).isEmpty());
        // The retry asked again, and the whole file came twice.
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getLastUpdates")).size(), 2);
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/updates/latest/zt3_teacher")).size(), 2);
        QCOMPARE(fieldText(m_standIn->callsOf(QStringLiteral("getLastUpdates")).first().arguments.value(3)),
                 QStringLiteral("fromZT"));
    }

    // A non-empty folder under the name the former program would take: the
    // first rename fails, nothing is applied and the download goes.
    void firstRenameFails()
    {
        m_standIn->clearLog();
        const QByteArray before = readTreeFile(program());
        const qint64 time = QFileInfo(program()).lastModified().toMSecsSinceEpoch();
        const QString blocker = m_target + QStringLiteral("/zt3/zt3.old.") + QString::number(time);
        QVERIFY(QDir().mkpath(blocker));
        QVERIFY(writeTreeFile(blocker + QStringLiteral("/inside"), "x"));
        offer(QCryptographicHash::hash(m_newer, QCryptographicHash::Md5).toHex());
        const int gets = m_nginx->requestsFor(QStringLiteral("/updates/latest/zt3_teacher")).size();
        QCOMPARE(runUpdaterMode(), 0);
        // Downloaded once and checked good, then not applied.
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/updates/latest/zt3_teacher")).size(), gets + 1);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getLastUpdates")).size(), 1);
        QCOMPARE(readTreeFile(program()), before);
        QCOMPARE(readTreeFile(blocker + QStringLiteral("/inside")), QByteArray("x"));
        QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/zt3/zt3.new")));
        QVERIFY(QDir(blocker).removeRecursively());
    }

    void newerProgramSwappedIn()
    {
        m_standIn->clearLog();
        const QByteArray before = readTreeFile(program());
        const qint64 time = QFileInfo(program()).lastModified().toMSecsSinceEpoch();
        offer(QCryptographicHash::hash(m_newer, QCryptographicHash::Md5).toHex());
        QCOMPARE(runUpdaterMode(), 0);
        QCOMPARE(readTreeFile(program()), m_newer);
        QVERIFY(QFileInfo(program()).isExecutable());
        const QString old = m_target + QStringLiteral("/zt3/zt3.old.") + QString::number(time);
        QCOMPARE(readTreeFile(old), before);
        QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/zt3/zt3.new")));
        // The new program, started with "-updated", reports so.
        QTRY_VERIFY_WITH_TIMEOUT(m_standIn->callsOf(QStringLiteral("getLastUpdates")).size() == 2, 60000);
        QCOMPARE(fieldText(m_standIn->callsOf(QStringLiteral("getLastUpdates")).last().arguments.value(3)),
                 QStringLiteral("updated"));
    }
};

ZT_TEST_MAIN(TestUpdaterMode)
#include "tst_updatermode.moc"
