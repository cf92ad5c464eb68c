#include "support/filetree.h"
#include "support/serviceactivation.h"
#include "support/testenv.h"

#include "buildlabel.h"
#include "updater/candidate.h"
#include "updater/childenvironment.h"
#include "updater/request.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using zt::test::OpenTemporaryDir;
using zt::test::ServiceActivation;

namespace {

const QByteArray serviceToken = QByteArrayLiteral(ZT_UPDATER_MODE_TOKEN);
const QByteArray serviceMarker = QByteArrayLiteral(ZT_UPDATER_MARKER);

// What the stand-in recorded of its start: "arg" and "env" lines and its pid.
struct StandInRecord {
    QList<QByteArray> arguments;
    QList<QByteArray> environment;
    pid_t pid = -1;
    bool exists = false;
};

StandInRecord readStandInRecord(const QString &programFolder)
{
    StandInRecord record;
    QFile file(programFolder + QStringLiteral("/standin-record.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return record;
    record.exists = true;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.startsWith("arg="))
            record.arguments << line.mid(4);
        else if (line.startsWith("env="))
            record.environment << line.mid(4);
        else if (line.startsWith("pid="))
            record.pid = pid_t(line.mid(4).toInt());
    }
    return record;
}

bool processGone(pid_t pid)
{
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

int lineCount(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
}

// A reader over bytes in memory that counts its calls, as the scan sees a file.
struct CountingReader {
    QByteArray bytes;
    qint64 position = 0;
    qint64 operator()(char *buffer, qint64 count)
    {
        const qint64 n = qMin(count, qint64(bytes.size()) - position);
        memcpy(buffer, bytes.constData() + position, size_t(n));
        position += n;
        return n;
    }
};

QByteArray filler(qint64 size)
{
    return QByteArray(int(size), 'x');
}

} // namespace

// The updater service runs here as systemd runs it: socket activation hands it
// the request socket, and its state reports arrive on the test's notify socket.
// The zt3 it starts is the stand-in, which records how it was started.
class TestUpdaterService : public QObject {
    Q_OBJECT

    OpenTemporaryDir *m_root = nullptr;
    QString m_program;

    void freshTree()
    {
        delete m_root;
        m_root = new OpenTemporaryDir;
        QVERIFY(m_root->isValid());
        m_program = zt::test::makeServiceTree(m_root->path());
        QVERIFY(!m_program.isEmpty());
    }

    void startService(ServiceActivation &service)
    {
        QVERIFY(service.start(m_program + QStringLiteral("/zt3_updater")));
    }

private slots:
    void init() { freshTree(); }
    void cleanupTestCase() { delete m_root; }

    void startedByHandEndsWithOne_data()
    {
        QTest::addColumn<bool>("notifySocket");
        QTest::newRow("nothing passed") << false;
        QTest::newRow("a notify socket, no passed socket") << true;
    }
    void startedByHandEndsWithOne()
    {
        QFETCH(bool, notifySocket);
        QProcess service;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (notifySocket)
            environment.insert(QStringLiteral("NOTIFY_SOCKET"), m_root->path() + QStringLiteral("/notify"));
        service.setProcessEnvironment(environment);
        service.start(m_program + QStringLiteral("/zt3_updater"), {QStringLiteral("fromZT")});
        QVERIFY(service.waitForFinished(10000));
        QCOMPARE(service.exitCode(), 1);
        QVERIFY(!readStandInRecord(m_program).exists);
    }

    // The one variable of the service's start that may reach zt3: the CA file,
    // only as a regular file that nobody but its owner (root or the service's
    // user) can change.
    void caFileVariable_data()
    {
        QTest::addColumn<QString>("file");  // made below the test's root; "" unset
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("fileOwner");
        QTest::addColumn<int>("serviceUser");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<bool>("refused"); // a reason is given
        QTest::newRow("not set") << QString() << 0 << 0 << 0 << false << false;
        QTest::newRow("root's, 0644") << QStringLiteral("ca.pem") << 0644 << 0 << 0 << true << false;
        QTest::newRow("root's, 0600, for another service user") << QStringLiteral("ca.pem") << 0600 << 0 << 65534
                                                                 << true << false;
        QTest::newRow("the service user's, 0644") << QStringLiteral("ca.pem") << 0644 << 65534 << 65534 << true
                                                  << false;
        QTest::newRow("another user's, 0644") << QStringLiteral("ca.pem") << 0644 << 65534 << 0 << false << true;
        QTest::newRow("group-writable") << QStringLiteral("ca.pem") << 0664 << 0 << 0 << false << true;
        QTest::newRow("writable by others") << QStringLiteral("ca.pem") << 0646 << 0 << 0 << false << true;
        QTest::newRow("a link to a 0644 file") << QStringLiteral("link") << 0644 << 0 << 0 << false << true;
        QTest::newRow("missing") << QStringLiteral("missing") << 0644 << 0 << 0 << false << true;
        QTest::newRow("a folder") << QStringLiteral("folder") << 0755 << 0 << 0 << false << true;
        QTest::newRow("a relative path to a 0644 file") << QStringLiteral("relative") << 0644 << 0 << 0 << false
                                                        << true;
    }
    void caFileVariable()
    {
        QFETCH(QString, file);
        QFETCH(int, mode);
        QFETCH(int, fileOwner);
        QFETCH(int, serviceUser);
        QFETCH(bool, passed);
        QFETCH(bool, refused);
        const QString ca = m_root->path() + QStringLiteral("/ca.pem");
        QVERIFY(zt::test::writeTreeFile(ca, "-----BEGIN CERTIFICATE-----\n"));
        QCOMPARE(chmod(QFile::encodeName(ca).constData(), mode_t(mode)), 0);
        QCOMPARE(chown(QFile::encodeName(ca).constData(), uid_t(fileOwner), gid_t(fileOwner)), 0);
        const QString named = m_root->path() + QLatin1Char('/') + file;
        if (file == QLatin1String("link"))
            QCOMPARE(symlink(QFile::encodeName(ca).constData(), QFile::encodeName(named).constData()), 0);
        if (file == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(named));
            QCOMPARE(chmod(QFile::encodeName(named).constData(), mode_t(mode)), 0);
        }
        QByteArray value = file.isEmpty() ? QByteArray() : QFile::encodeName(named);
        if (file == QLatin1String("relative")) {
            // From the folder the test runs in, as the service's own start would give it.
            value = QFile::encodeName(QDir::current().relativeFilePath(ca));
            QVERIFY(QFileInfo(QFile::decodeName(value)).isFile());
        }
        QString refusal = QStringLiteral("left over");
        const QByteArray variable = zt::passedCaFileVariable(value, uid_t(serviceUser), &refusal);
        QCOMPARE(variable, passed ? QByteArray("ZT_EXTRA_CA_FILE=") + value : QByteArray());
        QCOMPARE(!refusal.isEmpty(), refused);
        QVERIFY(!refusal.contains(QStringLiteral("CERTIFICATE")));
    }

    // A request that passes: zt3 gets the token and "ignorePref" and nothing of
    // the service's own environment but a CA file that only root can change;
    // after its normal end the numbered old program files are gone and every
    // other name stays.
    void requestStartsZt3InUpdaterMode()
    {
        const QStringList stay{QStringLiteral("zt3.old.0"), QStringLiteral("zt3.old.-5"),
                               QStringLiteral("zt3.old.x1"), QStringLiteral("zt3.old.12.bak"),
                               QStringLiteral("ZT3.OLD.5")};
        for (const QString &name : stay + QStringList{QStringLiteral("zt3.old.42")})
            QVERIFY(zt::test::writeTreeFile(m_program + QLatin1Char('/') + name, "old"));
        const QString ca = m_root->path() + QStringLiteral("/ca.pem");
        QVERIFY(zt::test::writeTreeFile(ca, "-----BEGIN CERTIFICATE-----\n"));
        QCOMPARE(chmod(QFile::encodeName(ca).constData(), 0644), 0);
        ServiceActivation service(m_root->path());
        service.setEnvironment(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral("/nonexistent-zt-test"));
        service.setEnvironment(QStringLiteral("ZT_REQUESTER_VARIABLE"), QStringLiteral("1"));
        service.setEnvironment(QStringLiteral("ZT_EXTRA_CA_FILE"), ca);
        startService(service);

        QCOMPARE(service.ask("fromZT -zt3par ignorePref"), QByteArray("started\n"));
        QVERIFY(service.waitForEnd());
        QCOMPARE(service.exitCode(), 0);

        const QList<QByteArray> states = service.notifications();
        QCOMPARE(states.size(), 3);
        QVERIFY(states.at(0).startsWith("STATUS="));
        QCOMPARE(states.at(1), QByteArray("READY=1"));
        QCOMPARE(states.at(2), QByteArray("STOPPING=1"));

        const StandInRecord record = readStandInRecord(m_program);
        QVERIFY(record.exists);
        QCOMPARE(record.arguments.mid(1), (QList<QByteArray>{serviceToken, "ignorePref"}));
        QVERIFY(record.environment.contains("PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"));
        QVERIFY(record.environment.contains("QT_QPA_PLATFORM=offscreen"));
        QVERIFY(record.environment.contains("ZT_EXTRA_CA_FILE=" + QFile::encodeName(ca)));
        for (const QByteArray &variable : record.environment) {
            QVERIFY2(!variable.startsWith("LD_"), variable.constData());
            QVERIFY2(!variable.startsWith("ZT_") || variable.startsWith("ZT_EXTRA_CA_FILE="), variable.constData());
            QVERIFY2(!variable.startsWith("NOTIFY_SOCKET") && !variable.startsWith("LISTEN_"), variable.constData());
        }

        QVERIFY(!QFile::exists(m_program + QStringLiteral("/zt3.old.42")));
        for (const QString &name : stay)
            QVERIFY2(QFile::exists(m_program + QLatin1Char('/') + name), qPrintable(name));
    }

    // A client that sends nothing within the wait: no start arguments, as at the
    // timer's start.
    void noLineStartsWithTheTokenAlone()
    {
        ServiceActivation service(m_root->path());
        startService(service);
        QCOMPARE(service.ask(QByteArray()), QByteArray("started\n"));
        QVERIFY(service.waitForEnd());
        QCOMPARE(service.exitCode(), 0);
        QCOMPARE(readStandInRecord(m_program).arguments.mid(1), QList<QByteArray>{serviceToken});
    }

    void refusedRequestsStartNothing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("unprivileged");
        QTest::newRow("another mode after -zt3par") << QByteArray("fromZT -zt3par createService") << false;
        QTest::newRow("a path after -zt3par") << QByteArray("fromZT -zt3par /tmp/other/zt3") << false;
        QTest::newRow("a line of 300 bytes") << (QByteArray("fromZT -zt3par ignorePref ") + QByteArray(274, 'a'))
                                            << false;
        QTest::newRow("an unprivileged service") << QByteArray("fromZT -zt3par ignorePref") << true;
    }
    void refusedRequestsStartNothing()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, unprivileged);
        ServiceActivation service(m_root->path());
        if (unprivileged)
            service.setWrapper({QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"), QStringLiteral("--")});
        startService(service);
        QCOMPARE(service.ask(line), QByteArray("refused\n"));
        QVERIFY(service.waitForEnd());
        QCOMPARE(service.exitCode(), 0);
        const QList<QByteArray> states = service.notifications();
        QVERIFY(states.indexOf("READY=1") >= 0);
        QVERIFY(states.indexOf("STOPPING=1") > states.indexOf("READY=1"));
        QVERIFY(!readStandInRecord(m_program).exists);
    }

    void candidateChecks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("token not followed by a zero byte") << QStringLiteral("token without zero");
        QTest::newRow("no larger than the minimum size") << QStringLiteral("minimum size");
        QTest::newRow("older than the earliest time") << QStringLiteral("old");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("a symbolic link") << QStringLiteral("link");
        QTest::newRow("writable by its group") << QStringLiteral("group writable");
        QTest::newRow("owned by another user") << QStringLiteral("other owner");
        QTest::newRow("program folder writable by others") << QStringLiteral("folder writable");
        QTest::newRow("top of the tree writable by others") << QStringLiteral("top writable");
    }
    void candidateChecks()
    {
        QFETCH(QString, change);
        const QString zt3 = m_program + QStringLiteral("/zt3");
        const QByteArray path = QFile::encodeName(zt3);
        if (change == QLatin1String("token without zero")) {
            QVERIFY(zt::test::writeTreeFile(zt3, filler(100) + serviceToken + "X" + serviceMarker));
            QVERIFY(zt::test::padFile(zt3, ZT_UPDATER_MIN_SIZE + 1));
        } else if (change == QLatin1String("minimum size")) {
            QVERIFY(QFile::resize(zt3, ZT_UPDATER_MIN_SIZE));
        } else if (change == QLatin1String("old")) {
            struct utimbuf times = {1700000000, 1700000000}; // 2023
            QCOMPARE(utime(path.constData(), &times), 0);
        } else if (change == QLatin1String("missing")) {
            QVERIFY(QFile::remove(zt3));
        } else if (change == QLatin1String("link")) {
            QVERIFY(QFile::rename(zt3, m_root->path() + QStringLiteral("/elsewhere")));
            QCOMPARE(symlink(QFile::encodeName(m_root->path() + QStringLiteral("/elsewhere")).constData(),
                             path.constData()),
                     0);
        } else if (change == QLatin1String("group writable")) {
            QCOMPARE(chmod(path.constData(), 0775), 0);
        } else if (change == QLatin1String("other owner")) {
            QCOMPARE(chown(path.constData(), 65534, 65534), 0);
        } else if (change == QLatin1String("folder writable")) {
            QCOMPARE(chmod(QFile::encodeName(m_program).constData(), 0757), 0);
        } else if (change == QLatin1String("top writable")) {
            QCOMPARE(chmod(QFile::encodeName(m_root->path() + QStringLiteral("/tree")).constData(), 01777), 0);
        }
        ServiceActivation service(m_root->path());
        startService(service);
        QCOMPARE(service.ask("fromZT -zt3par ignorePref"), QByteArray("refused\n"));
        QVERIFY(service.waitForEnd());
        QCOMPARE(service.exitCode(), 0);
        QVERIFY(!readStandInRecord(m_program).exists);
        QVERIFY(!readStandInRecord(m_root->path()).exists);
    }

    void requestWords_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QList<QByteArray>>("passOn");
        const QList<QByteArray> ignorePref{"ignorePref"};
        QTest::newRow("the program's request") << QByteArray("fromZT -zt3par ignorePref") << false << ignorePref;
        QTest::newRow("other words only") << QByteArray("fromZT") << false << QList<QByteArray>();
        QTest::newRow("-zt3par as the last word") << QByteArray("fromZT -zt3par") << false << QList<QByteArray>();
        QTest::newRow("tabs and repeated blanks") << QByteArray("\tfromZT  -zt3par\t ignorePref ") << false
                                                  << ignorePref;
        QTest::newRow("two pairs") << QByteArray("-zt3par ignorePref -zt3par ignorePref") << false
                                   << (ignorePref + ignorePref);
        QTest::newRow("-zt3par after -zt3par") << QByteArray("-zt3par -zt3par ignorePref") << true
                                               << QList<QByteArray>();
        QTest::newRow("256 bytes") << QByteArray("fromZT -zt3par ignorePref ") + QByteArray(230, 'a') << false
                                   << ignorePref;
        QTest::newRow("257 bytes") << QByteArray("fromZT -zt3par ignorePref ") + QByteArray(231, 'a') << true
                                   << QList<QByteArray>();
    }
    void requestWords()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, refused);
        QFETCH(QList<QByteArray>, passOn);
        const zt::UpdaterRequest request = zt::parseUpdaterRequest(line);
        QCOMPARE(request.refused, refused);
        QCOMPARE(request.passOn, passOn);
    }

    // The scan on files in memory: found flags, result and reads.
    void scanFindsTokenAndMarker_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("reads");
        const QByteArray token = serviceToken + QByteArray(1, '\0');
        const qint64 block = 65536;
        QTest::newRow("both in one block") << filler(100) + token + filler(50) + serviceMarker + filler(900) << true
                                           << 1;
        QByteArray split = filler(block - 7) + serviceMarker + filler(block);
        split.replace(10, token.size(), token);
        QTest::newRow("marker across the block boundary") << split << true << 2;
        QByteArray tokenSplit = filler(block - 20) + token + filler(block);
        tokenSplit.replace(5, serviceMarker.size(), serviceMarker);
        QTest::newRow("token across the block boundary") << tokenSplit << true << 2;
        QByteArray markerFirst = filler(3 * block + 10);
        markerFirst.replace(100, serviceMarker.size(), serviceMarker);
        markerFirst.replace(int(2 * block + 100), token.size(), token);
        QTest::newRow("marker in block 1, token in block 3") << markerFirst << true << 3;
        QByteArray tokenFirst = filler(3 * block + 10);
        tokenFirst.replace(100, token.size(), token);
        tokenFirst.replace(int(block + 100), serviceMarker.size(), serviceMarker);
        QTest::newRow("token in block 1, marker in block 2, block 3 not read") << tokenFirst << true << 2;
        QTest::newRow("two full blocks without marks") << filler(2 * block) << false << 2;
        QTest::newRow("token without a zero byte")
            << filler(100) + serviceToken + "X" + serviceMarker + filler(100) << false << 1;
        QTest::newRow("marker only") << filler(100) + serviceMarker << false << 1;
    }
    void scanFindsTokenAndMarker()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, found);
        QFETCH(int, reads);
        CountingReader reader{file};
        int calls = 0;
        const auto read = [&](char *buffer, qint64 count) {
            ++calls;
            return reader(buffer, count);
        };
        int counted = 0;
        QCOMPARE(zt::scanForUpdaterMarks(read, file.size(), serviceToken, serviceMarker, nullptr, &counted), found);
        QCOMPARE(calls, reads);
        QCOMPARE(counted, reads);
    }

    // A file that grew after its size was read, or a read that falls short.
    void scanRefusesFilesThatChangeSize()
    {
        const QByteArray file = filler(3 * 65536) + serviceToken + QByteArray(1, '\0') + serviceMarker;
        CountingReader longer{file};
        QVERIFY(!zt::scanForUpdaterMarks(std::ref(longer), 65536, serviceToken, serviceMarker));
        CountingReader shorter{file.left(1000)};
        QVERIFY(!zt::scanForUpdaterMarks(std::ref(shorter), file.size(), serviceToken, serviceMarker));
    }

    // A child that leaves zt3.new alone is ended at the first check, and then
    // nothing is removed.
    void stalledChildIsEndedAtTheFirstCheck()
    {
        QVERIFY(zt::test::writeTreeFile(m_program + QStringLiteral("/standin.txt"), "hang\n"));
        QVERIFY(zt::test::writeTreeFile(m_program + QStringLiteral("/zt3.old.42"), "old"));
        ServiceActivation service(m_root->path());
        service.setEnvironment(QStringLiteral("ZT_TEST_UPDATER_PERIOD_MS"), QStringLiteral("800"));
        startService(service);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(service.ask("fromZT -zt3par ignorePref"), QByteArray("started\n"));
        QVERIFY(service.waitForEnd());
        QCOMPARE(service.exitCode(), 0);
        QVERIFY(clock.elapsed() >= 800);
        QVERIFY(processGone(readStandInRecord(m_program).pid));
        QVERIFY(QFile::exists(m_program + QStringLiteral("/zt3.old.42")));
    }

    // A child whose download grows runs on period after period; a second
    // request meanwhile reads "running"; SIGTERM ends child and service.
    void growingDownloadRunsOnUntilStopped()
    {
        QVERIFY(zt::test::writeTreeFile(m_program + QStringLiteral("/standin.txt"), "download 20\n"));
        QVERIFY(zt::test::writeTreeFile(m_program + QStringLiteral("/zt3.old.42"), "old"));
        ServiceActivation service(m_root->path());
        service.setEnvironment(QStringLiteral("ZT_TEST_UPDATER_PERIOD_MS"), QStringLiteral("1000"));
        startService(service);
        QCOMPARE(service.ask("fromZT -zt3par ignorePref"), QByteArray("started\n"));
        const QString download = m_program + QStringLiteral("/zt3.new");
        // At least three periods of downloading (each write waits 20 ms).
        QTRY_VERIFY_WITH_TIMEOUT(lineCount(download) >= 150, 30000);
        QCOMPARE(service.process().state(), QProcess::Running);
        const pid_t child = readStandInRecord(m_program).pid;
        QVERIFY(!processGone(child));
        QCOMPARE(service.ask("fromZT -zt3par ignorePref"), QByteArray("running\n"));

        service.process().terminate();
        QVERIFY(service.waitForEnd());
        QCOMPARE(service.exitCode(), 0);
        QVERIFY(processGone(child));
        QVERIFY(service.notifications().contains("STOPPING=1"));
        QVERIFY(QFile::exists(m_program + QStringLiteral("/zt3.old.42")));
    }

    // A client whose line comes a moment after it connected, while a job
    // runs: the answer waits for the line (answered and closed before it, the
    // client's write would fail and take the answer with it).
    void runningAnswerWaitsForTheLine()
    {
        QVERIFY(zt::test::writeTreeFile(m_program + QStringLiteral("/standin.txt"), "download 20\n"));
        ServiceActivation service(m_root->path());
        startService(service);
        QCOMPARE(service.ask("fromZT -zt3par ignorePref"), QByteArray("started\n"));

        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(service.socketPath());
        QVERIFY(size_t(path.size()) < sizeof address.sun_path);
        memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        QCOMPARE(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QThread::msleep(300);
        pollfd early = {fd, POLLIN, 0};
        const int answeredEarly = poll(&early, 1, 0);
        const QByteArray line("fromZT -zt3par ignorePref\n");
        const bool sent = send(fd, line.constData(), size_t(line.size()), MSG_NOSIGNAL) == line.size();
        QByteArray answer;
        for (;;) {
            pollfd wait = {fd, POLLIN, 0};
            char buffer[64];
            const ssize_t n = poll(&wait, 1, 10000) > 0 ? recv(fd, buffer, sizeof buffer, 0) : -1;
            if (n <= 0)
                break;
            answer.append(buffer, int(n));
        }
        close(fd);
        // Ended first, so that a failed check leaves no child running.
        service.process().terminate();
        QVERIFY(service.waitForEnd());
        QCOMPARE(service.exitCode(), 0);
        QCOMPARE(answeredEarly, 0);
        QVERIFY(sent);
        QCOMPARE(answer, QByteArray("running\n"));
    }

    // A child whose zt3 was replaced is ended at the next check, although its
    // download still grows.
    void replacedProgramFileEndsTheChild()
    {
        QVERIFY(zt::test::writeTreeFile(m_program + QStringLiteral("/standin.txt"), "replace 100 40\n"));
        ServiceActivation service(m_root->path());
        service.setEnvironment(QStringLiteral("ZT_TEST_UPDATER_PERIOD_MS"), QStringLiteral("700"));
        startService(service);
        QCOMPARE(service.ask("fromZT -zt3par ignorePref"), QByteArray("started\n"));
        QVERIFY(service.waitForEnd());
        QCOMPARE(service.exitCode(), 0);
        QVERIFY(processGone(readStandInRecord(m_program).pid));
        QVERIFY(lineCount(m_program + QStringLiteral("/zt3.new")) >= 10);
        QFile replaced(m_program + QStringLiteral("/zt3"));
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QCOMPARE(replaced.readAll(), QByteArray("another program file\n"));
    }
};

ZT_TEST_MAIN(TestUpdaterService)
#include "tst_updaterservice.moc"
