#include "support/filetree.h"
#include "support/serviceactivation.h"
#include "support/testenv.h"

#include "buildlabel.h"
#include "config/programpaths.h"
#include "platform/elevation.h"
#include "update/serviceunits.h"
#include "update/updaterservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QScopedPointer>

#include <sys/stat.h>
#include <unistd.h>

using zt::test::OpenTemporaryDir;
using zt::test::ServiceActivation;
using zt::test::TestEnv;

namespace {

void writeExecutable(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0755), 0);
}

// A program that appends its arguments, each ended by a NUL byte, to the file.
void writeRecorder(const QString &path, const QString &record)
{
    writeExecutable(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >> '"
                              + QFile::encodeName(record) + "'\nprintf '\\n' >> '" + QFile::encodeName(record)
                              + "'\n");
}

} // namespace

// The program's side of the updater service: the units it writes for systemd
// (checked by systemd-analyze), its reading of them, and its requests to the
// real service under socket activation.
class TestUpdaterControl : public QObject {
    Q_OBJECT

    OpenTemporaryDir *m_root = nullptr;
    QString m_units;
    QString m_runtime;

    // A tree below the test's folder with this program folder.
    QString useTree(const QString &name)
    {
        const QString tree = m_root->path() + QLatin1Char('/') + name;
        QString program = zt::test::makeServiceTree(tree);
        zt::setProgramFolder(program);
        return program;
    }

    void writeServiceUnit(const QByteArray &execStart)
    {
        QDir().mkpath(m_units);
        QFile unit(m_units + QStringLiteral("/zt3-updater.service"));
        QVERIFY(unit.open(QIODevice::WriteOnly | QIODevice::Truncate));
        unit.write("[Service]\nType=notify\nExecStart=" + execStart + "\n");
    }

private slots:
    void init()
    {
        delete m_root;
        m_root = new OpenTemporaryDir;
        QVERIFY(m_root->isValid());
        m_units = m_root->path() + QStringLiteral("/units");
        m_runtime = m_root->path() + QStringLiteral("/run");
        qputenv("ZT_TEST_UNIT_DIR", QFile::encodeName(m_units));
        qputenv("ZT_TEST_RUNTIME_DIR", QFile::encodeName(m_runtime));
        zt::setElevationOverrideForTest(-1);
        zt::setSystemdRunningOverrideForTest(-1);
        QVERIFY2(geteuid() == 0, "the service's control is tested as root, as CI runs");
    }
    void cleanupTestCase()
    {
        delete m_root;
        zt::setProgramFolder(TestEnv::programDir());
    }

    void createWritesUnitsSystemdAccepts_data()
    {
        QTest::addColumn<QString>("treeName");
        QTest::newRow("plain path") << QStringLiteral("school");
        QTest::newRow("path with blanks") << QStringLiteral("Program Files/Quorvane 3");
    }
    void createWritesUnitsSystemdAccepts()
    {
        QFETCH(QString, treeName);
        const QString program = useTree(treeName);
        QVERIFY(!program.isEmpty());
        zt::createUpdaterService();

        const QStringList names{QStringLiteral("zt3-updater.service"), QStringLiteral("zt3-updater.socket"),
                                QStringLiteral("zt3-updater.timer")};
        QStringList paths;
        for (const QString &name : names) {
            paths << m_units + QLatin1Char('/') + name;
            QFileInfo info(paths.last());
            QVERIFY2(info.isFile(), qPrintable(name));
            QCOMPARE(info.ownerId(), 0u);
            QCOMPARE(int(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)), 0);
        }
        const QByteArray service = zt::test::readTreeFile(paths.at(0));
        QVERIFY(service.contains("\nType=notify\n"));
        // The helper that zt3 starts must survive the end of the service.
        QVERIFY(service.contains("\nKillMode=process\n"));
        QVERIFY(service.contains("\nExecStart=\"" + QFile::encodeName(program) + "/zt3_updater\"\n"));
        const QByteArray socket = zt::test::readTreeFile(paths.at(1));
        QVERIFY(socket.contains("\nListenStream=" + QFile::encodeName(m_runtime) + "/zt3-updater.sock\n"));
        QVERIFY(socket.contains("\nSocketMode=0666\n"));
        QVERIFY(socket.contains("\nAccept=no\n"));
        QVERIFY(zt::test::readTreeFile(paths.at(2)).contains("\nOnBootSec="));
        QCOMPARE(zt::isUpdaterServiceConfigured(), 1);

        QProcess verify;
        verify.setProcessChannelMode(QProcess::MergedChannels);
        verify.start(QStringLiteral("systemd-analyze"), QStringList{QStringLiteral("verify")} + paths);
        QVERIFY(verify.waitForFinished(30000));
        const QByteArray said = verify.readAll();
        QVERIFY2(said.isEmpty(), said.constData());
        QCOMPARE(verify.exitCode(), 0);
    }

    void withoutElevationNothingIsWritten()
    {
        QVERIFY(!useTree(QStringLiteral("school")).isEmpty());
        zt::setElevationOverrideForTest(0);
        zt::createUpdaterService();
        zt::setElevationOverrideForTest(-1);
        QVERIFY(!QFileInfo::exists(m_units));
    }

    // Only a tree that root alone can change registers; every other root
    // start leaves the units as they are.
    void onlyATreeOnlyRootCanChangeRegisters_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("written");
        QTest::newRow("installed tree") << QString() << 0 << 0 << true;
        QTest::newRow("folder above writable by others") << QStringLiteral("above") << 0777 << 0 << false;
        QTest::newRow("folder above writable by its group") << QStringLiteral("above") << 0775 << 0 << false;
        QTest::newRow("sticky folder above, as /tmp") << QStringLiteral("above") << 01777 << 0 << true;
        QTest::newRow("tree top of another user") << QStringLiteral("top") << 0755 << 65534 << false;
        QTest::newRow("program folder writable by others") << QStringLiteral("program") << 0777 << 0 << false;
        QTest::newRow("sticky program folder") << QStringLiteral("program") << 01777 << 0 << false;
        QTest::newRow("zt3_updater writable by its group") << QStringLiteral("zt3_updater") << 0775 << 0 << false;
        QTest::newRow("zt3_updater of another user") << QStringLiteral("zt3_updater") << 0755 << 65534 << false;
        QTest::newRow("zt3 writable by others") << QStringLiteral("zt3") << 0757 << 0 << false;
    }
    void onlyATreeOnlyRootCanChangeRegisters()
    {
        QFETCH(QString, changed);
        QFETCH(int, mode);
        QFETCH(int, owner);
        QFETCH(bool, written);
        const QString program = useTree(QStringLiteral("above/Quorvane 3"));
        QVERIFY(!program.isEmpty());
        const QMap<QString, QString> parts{{QStringLiteral("above"), m_root->path() + QStringLiteral("/above")},
                                           {QStringLiteral("top"), m_root->path() + QStringLiteral("/above/Quorvane 3/tree")},
                                           {QStringLiteral("program"), program},
                                           {QStringLiteral("zt3_updater"), program + QStringLiteral("/zt3_updater")},
                                           {QStringLiteral("zt3"), program + QStringLiteral("/zt3")}};
        if (!changed.isEmpty()) {
            const QByteArray path = QFile::encodeName(parts.value(changed));
            // A hard link of the built service is replaced by a copy of its own.
            if (changed == QLatin1String("zt3_updater")) {
                const QByteArray bytes = zt::test::readTreeFile(parts.value(changed));
                QVERIFY(QFile::remove(parts.value(changed)));
                QVERIFY(zt::test::writeTreeFile(parts.value(changed), bytes));
            }
            QCOMPARE(chown(path.constData(), uid_t(owner), gid_t(owner)), 0);
            QCOMPARE(chmod(path.constData(), mode_t(mode)), 0);
        }
        writeServiceUnit("\"/opt/quorvane/zt3/zt3_updater\"");
        zt::createUpdaterService();
        QCOMPARE(zt::isUpdaterServiceConfigured(), written ? 1 : 0);
        for (const QString &unit : {QStringLiteral("zt3-updater.socket"), QStringLiteral("zt3-updater.timer")})
            QCOMPARE(QFileInfo::exists(m_units + QLatin1Char('/') + unit), written);
        // The test folder goes again with the next case.
        for (const QString &part : parts)
            chown(QFile::encodeName(part).constData(), 0, 0);
    }

    void unitsOfAnotherTreeAreReplaced()
    {
        const QString program = useTree(QStringLiteral("school"));
        writeServiceUnit("\"/opt/other tree/zt3/zt3_updater\"");
        QCOMPARE(zt::isUpdaterServiceConfigured(), 0);
        zt::createUpdaterService();
        QCOMPARE(zt::isUpdaterServiceConfigured(), 1);
        QCOMPARE(zt::serviceUnitProgram(zt::test::readTreeFile(m_units + QStringLiteral("/zt3-updater.service"))),
                 program + QStringLiteral("/zt3_updater"));
    }

    // systemctl only where systemd runs: reload, then socket and timer enabled.
    void systemctlOnlyWhereSystemdRuns_data()
    {
        QTest::addColumn<int>("systemdRuns");
        QTest::addColumn<QByteArray>("calls");
        QTest::newRow("systemd does not run") << 0 << QByteArray("<missing>");
        QTest::newRow("systemd runs") << 1
                                      << QByteArray("daemon-reload") + '\0' + '\n' + "enable" + '\0' + "--now" + '\0'
                                             + "zt3-updater.socket" + '\0' + "zt3-updater.timer" + '\0' + '\n';
    }
    void systemctlOnlyWhereSystemdRuns()
    {
        QFETCH(int, systemdRuns);
        QFETCH(QByteArray, calls);
        QVERIFY(!useTree(QStringLiteral("school")).isEmpty());
        const QString bin = m_root->path() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        const QString record = m_root->path() + QStringLiteral("/systemctl.calls");
        writeRecorder(bin + QStringLiteral("/systemctl"), record);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + path);
        zt::setSystemdRunningOverrideForTest(systemdRuns);
        zt::createUpdaterService();
        qputenv("PATH", path);
        QVERIFY(QFileInfo::exists(m_units + QStringLiteral("/zt3-updater.service")));
        QCOMPARE(zt::test::readTreeFile(record), calls);
    }

    void configuredReadsExecStart_data()
    {
        QTest::addColumn<QByteArray>("execStart");
        QTest::addColumn<int>("configured");
        QTest::newRow("this tree, quoted") << QByteArray("\"@TREE@/zt3_updater\"") << 1;
        QTest::newRow("this tree, unquoted") << QByteArray("@TREE@/zt3_updater") << 1;
        QTest::newRow("this tree through another spelling") << QByteArray("\"@TREE@/./zt3_updater\"") << 1;
        QTest::newRow("another tree") << QByteArray("\"/opt/quorvane/zt3/zt3_updater\"") << 0;
        QTest::newRow("no ExecStart") << QByteArray() << -1;
        QTest::newRow("no unit") << QByteArray("-") << -1;
    }
    void configuredReadsExecStart()
    {
        QFETCH(QByteArray, execStart);
        QFETCH(int, configured);
        const QString program = useTree(QStringLiteral("with blanks/Quorvane 3"));
        if (execStart == "-") {
            QCOMPARE(zt::isUpdaterServiceConfigured(), -1);
            return;
        }
        if (execStart.isEmpty()) {
            QDir().mkpath(m_units);
            QFile unit(m_units + QStringLiteral("/zt3-updater.service"));
            QVERIFY(unit.open(QIODevice::WriteOnly));
            unit.write("[Service]\nType=notify\n");
        } else {
            writeServiceUnit(execStart.replace("@TREE@", QFile::encodeName(program)));
        }
        QCOMPARE(zt::isUpdaterServiceConfigured(), configured);
    }

    // Against the real service: it starts the stand-in and counts as running
    // while it supervises it; a second start reads "running".
    void startAndRunningAgainstTheService()
    {
        const QString program = useTree(QStringLiteral("school"));
        QFile command(program + QStringLiteral("/standin.txt"));
        QVERIFY(command.open(QIODevice::WriteOnly));
        command.write("download 50\n");
        command.close();
        zt::createUpdaterService();
        QVERIFY(!zt::isUpdaterServiceRunning());

        ServiceActivation service(m_root->path());
        // A failed check must not leave the service's child downloading for
        // good: the service is stopped as systemd stops it, which ends it.
        struct StopService {
            ServiceActivation &service;
            ~StopService()
            {
                if (service.process().state() != QProcess::NotRunning) {
                    service.process().terminate();
                    service.waitForEnd(10000);
                }
            }
        } stopAtEnd{service};
        QCOMPARE(service.runtimeDir(), m_runtime);
        QVERIFY(service.start(program + QStringLiteral("/zt3_updater")));
        QVERIFY(zt::startUpdaterService());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(program + QStringLiteral("/standin-record.txt")), 10000);
        QVERIFY(zt::test::readTreeFile(program + QStringLiteral("/standin-record.txt")).contains("arg=ignorePref\n"));
        QVERIFY(zt::isUpdaterServiceRunning());
        QVERIFY(zt::startUpdaterService());

        // Another tree's unit: neither running nor started.
        const QByteArray ours = zt::test::readTreeFile(m_units + QStringLiteral("/zt3-updater.service"));
        writeServiceUnit("\"/opt/quorvane/zt3/zt3_updater\"");
        QVERIFY(!zt::isUpdaterServiceRunning());
        QFile unit(m_units + QStringLiteral("/zt3-updater.service"));
        QVERIFY(unit.open(QIODevice::WriteOnly | QIODevice::Truncate));
        unit.write(ours);
        unit.close();

        service.process().terminate();
        QVERIFY(service.waitForEnd());
        QCOMPARE(service.exitCode(), 0);
        QVERIFY(!zt::isUpdaterServiceRunning());
    }

    void startWithoutSocketIsFalse()
    {
        QVERIFY(!useTree(QStringLiteral("school")).isEmpty());
        zt::createUpdaterService();
        QVERIFY(!zt::startUpdaterService());
    }

    // Another tree's unit: nothing is sent, so the service's first request is
    // the test's own.
    void startForAnotherTreeSendsNothing()
    {
        const QString program = useTree(QStringLiteral("school"));
        writeServiceUnit("\"/opt/quorvane/zt3/zt3_updater\"");
        ServiceActivation service(m_root->path());
        QVERIFY(service.start(program + QStringLiteral("/zt3_updater")));
        QVERIFY(!zt::startUpdaterService());
        QCOMPARE(service.ask("fromZT -zt3par createService"), QByteArray("refused\n"));
        QVERIFY(service.waitForEnd());
        QCOMPARE(service.notifications().count("READY=1"), 1);
        QVERIFY(!QFileInfo::exists(program + QStringLiteral("/standin-record.txt")));
    }

    void relaunchHandsTheFrontEndFourArguments_data()
    {
        QTest::addColumn<QString>("programName");
        QTest::addColumn<QString>("frontEnd");
        QTest::addColumn<bool>("started");
        QTest::newRow("configured front-end") << QStringLiteral("zt3") << QStringLiteral("configured") << true;
        QTest::newRow("pkexec by default") << QStringLiteral("zt3") << QString() << true;
        QTest::newRow("a copy of zt3 under another name") << QStringLiteral("zt3.bak") << QStringLiteral("configured")
                                                           << false;
        QTest::newRow("a missing front-end") << QStringLiteral("zt3") << QStringLiteral("missing") << false;
    }
    void relaunchHandsTheFrontEndFourArguments()
    {
        QFETCH(QString, programName);
        QFETCH(QString, frontEnd);
        QFETCH(bool, started);
        const QString program = useTree(QStringLiteral("school"));
        const QString file = program + QLatin1Char('/') + programName;
        if (programName != QLatin1String("zt3"))
            QVERIFY(QFile::rename(program + QStringLiteral("/zt3"), file));
        const QString bin = m_root->path() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        const QString record = m_root->path() + QStringLiteral("/front-end.calls");
        writeRecorder(bin + QStringLiteral("/pkexec"), record);
        writeRecorder(bin + QStringLiteral("/front-end"), record);
        if (frontEnd == QLatin1String("configured"))
            TestEnv::writeIni("[ztcfg]\nelevationProgram=" + QFile::encodeName(bin) + "/front-end\n");
        else if (frontEnd == QLatin1String("missing"))
            TestEnv::writeIni("[ztcfg]\nelevationProgram=" + QFile::encodeName(bin) + "/no-such-front-end\n");
        else
            TestEnv::writeIni("[ztcfg]\n");
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + path);
        QScopedPointer<QProcess> process(zt::relaunchElevatedToCreateService(file));
        qputenv("PATH", path);
        QCOMPARE(!process.isNull(), started);
        if (process)
            QVERIFY(process->waitForFinished(10000));
        const QByteArray expected =
            started ? QFile::encodeName(file) + '\0' + ZT_UPDATER_MODE_TOKEN + '\0' + "ignorePref" + '\0'
                          + "createService" + '\0' + '\n'
                    : QByteArray("<missing>");
        QCOMPARE(zt::test::readTreeFile(record), expected);
        // The test program itself is no zt3.
        QVERIFY(!zt::relaunchElevatedToCreateService());
    }
};

ZT_TEST_MAIN(TestUpdaterControl)
#include "tst_updatercontrol.moc"
