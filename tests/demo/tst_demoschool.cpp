// The demo school of scripts/start.sh as the built ztdemo runs it, on a
// program tree of the test's own whose "zt3" is a small script that records
// its start and then waits, so that the school is tried without a window:
// its certificates (a CA limited to the school's names and a school year,
// made whole, made again when broken, and a full cache disk told in Czech in
// one line), its nginx (no worker of root's), the end of the program with a
// killed school and the next start after it, a file or folder of the wrong
// kind in its cache told in one line and left where it is, and the files of
// a run (zt.ini with an administrator's record) its user's alone, while
// root's nginx, as nobody, still serves the titles.

#include "support/smalldisk.h"
#include "support/testenv.h"

#include "demo/support/serverprocess.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QtTest/QtTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using zt::test::TestEnv;

namespace {

QByteArray demoschoolRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool demoschoolWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool demoschoolAlive(qint64 pid)
{
    const QByteArray stat = demoschoolRead(QStringLiteral("/proc/%1/stat").arg(pid));
    return !stat.isEmpty() && stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z";
}

// The children of the process.
QList<qint64> demoschoolChildren(qint64 parent)
{
    QList<qint64> children;
    for (const QString &id : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray stat = demoschoolRead(QStringLiteral("/proc/%1/stat").arg(id));
        if (stat.isEmpty())
            continue;
        if (stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toLongLong() == parent)
            children << id.toLongLong();
    }
    return children;
}

// The effective user id of the process (-1 when it is gone).
int demoschoolUid(qint64 pid)
{
    for (const QByteArray &line : demoschoolRead(QStringLiteral("/proc/%1/status").arg(pid)).split('\n')) {
        if (line.startsWith("Uid:"))
            return line.mid(4).simplified().split(' ').value(1).toInt();
    }
    return -1;
}

bool demoschoolWaitFor(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (done())
            return true;
        QThread::msleep(50);
    }
    return done();
}

// openssl in the folder: its exit code.
int demoschoolOpenssl(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The body of GET https://127.0.0.1:port/path, trusting only the CA file;
// empty when it did not come with 200.
QByteArray demoschoolFetch(quint16 port, const QString &path, const QString &caFile)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path)));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(caFile));
    request.setSslConfiguration(tls);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!reply->isFinished() || reply->error() != QNetworkReply::NoError
        || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return QByteArray();
    return reply->readAll();
}

// Every file and folder below (and with) root, without following links.
QStringList demoschoolTree(const QString &root)
{
    QStringList found{root};
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// Runs the command as nobody (setpriv); its exit code, its output in *output.
int demoschoolAsNobody(const QStringList &command, QByteArray *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                                         QStringLiteral("--clear-groups"), QStringLiteral("--")}
                                                 + command);
    if (!process.waitForFinished(30000))
        return -1;
    *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The program tree's zt3: writes its process id and working folder to the
// log beside the tree, then waits.
const char demoschoolProgram[] = "#!/bin/sh\n"
                                 "echo \"$$ $PWD\" >> \"$(dirname \"$0\")/../../program.log\"\n"
                                 "exec sleep 600\n";

} // namespace

class TestDemoSchool : public QObject {
    Q_OBJECT

    QString m_case;
    QString m_stage;
    QString m_cache;
    QByteArray m_out;
    QByteArray m_err;

    QString build() const { return QDir(qEnvironmentVariable("ZT_STAGE_DIR") + QStringLiteral("/..")).absolutePath(); }

    // The processes the log names, in the order they started.
    QList<qint64> programs() const
    {
        QList<qint64> ids;
        for (const QByteArray &line : demoschoolRead(m_case + QStringLiteral("/program.log")).split('\n'))
            if (!line.isEmpty())
                ids << line.split(' ').value(0).toLongLong();
        return ids;
    }

    QList<qint64> runningPrograms() const
    {
        QList<qint64> ids;
        for (qint64 id : programs())
            if (demoschoolAlive(id))
                ids << id;
        return ids;
    }

    // The school's run folders beside the tree and in the temporary folder.
    QStringList runFolders() const
    {
        QStringList found;
        for (const QString &place : {m_case, QDir::tempPath()}) {
            for (const QFileInfo &folder : QDir(place).entryInfoList(QStringList(QStringLiteral("zt-demo-*")),
                                                                      QDir::Dirs | QDir::NoDotAndDotDot)) {
                // Only this test's: the program's working folder there is the one the log names.
                if (demoschoolRead(m_case + QStringLiteral("/program.log")).contains(folder.filePath().toUtf8() + "/zt3"))
                    found << folder.filePath();
            }
        }
        return found;
    }

    // Starts ztdemo on the test's tree in the test's home; false when it
    // ended before it announced the school (its output is kept).
    bool startSchool(QProcess &demo, quint16 *port = nullptr)
    {
        m_out.clear();
        m_err.clear();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_case + QStringLiteral("/cache"));
        demo.setProcessEnvironment(env);
        demo.start(build() + QStringLiteral("/demo/ztdemo"), {m_stage, build() + QStringLiteral("/demo/school")});
        if (!demo.waitForStarted(10000))
            return false;
        static const QRegularExpression announced(QStringLiteral("https://127\\.0\\.0\\.1:(\\d+)\\n(.*\\n)*.*--no-demo"));
        for (int waited = 0; waited < 120000; waited += 50) {
            m_out += demo.readAllStandardOutput();
            m_err += demo.readAllStandardError();
            const QRegularExpressionMatch match = announced.match(QString::fromUtf8(m_out));
            if (match.hasMatch()) {
                if (port)
                    *port = quint16(match.captured(1).toUInt());
                // The program is started right after the announcement.
                return demoschoolWaitFor([&] { return !runningPrograms().isEmpty(); });
            }
            if (demo.state() != QProcess::Running && !demo.bytesAvailable())
                return false;
            demo.waitForReadyRead(50);
        }
        return false;
    }

    void endSchool(QProcess &demo)
    {
        if (demo.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(demo.processId()), SIGTERM);
        QVERIFY2(demo.waitForFinished(20000), "the school did not end");
        m_err += demo.readAllStandardError();
    }

private slots:
    void init()
    {
        m_case = TestEnv::freshDir(QStringLiteral("school"));
        m_stage = m_case + QStringLiteral("/stage");
        m_cache = m_case + QStringLiteral("/cache/quorvane/demo");
        QVERIFY(demoschoolWrite(m_stage + QStringLiteral("/zt.ini"), "[ztcfg]\r\n"));
        QVERIFY(demoschoolWrite(m_stage + QStringLiteral("/zt3/zt3"), demoschoolProgram));
        QVERIFY(QFile::setPermissions(m_stage + QStringLiteral("/zt3/zt3"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QVERIFY2(QFileInfo::exists(build() + QStringLiteral("/demo/ztdemo")), "ztdemo is not built");
    }

    void cleanup()
    {
        for (qint64 id : programs())
            if (demoschoolAlive(id))
                ::kill(pid_t(id), SIGKILL);
    }

    // The school's CA vouches only for its own names and for a school year;
    // its server answers over TLS with the program's settings, the keys are
    // private, and started by root no worker of nginx runs as root.
    void theSchoolTrustsOnlyItsOwnNames()
    {
        QProcess demo;
        quint16 port = 0;
        QVERIFY2(startSchool(demo, &port), m_err.constData());
        QVERIFY(zt::test::ServerProcess::accepts(port));
        QVERIFY2(m_err.isEmpty(), m_err.constData());
        const QList<qint64> started = programs();
        QCOMPARE(started.size(), 1);

        // A certificate for another name, signed by the school's CA, is
        // refused; the school's own holds for its address only.
        QCOMPARE(demoschoolOpenssl(m_cache, {QStringLiteral("verify"), QStringLiteral("-CAfile"), QStringLiteral("ca.pem"),
                                             QStringLiteral("-verify_ip"), QStringLiteral("127.0.0.1"),
                                             QStringLiteral("server.pem")}),
                 0);
        QVERIFY(demoschoolOpenssl(m_cache, {QStringLiteral("verify"), QStringLiteral("-CAfile"), QStringLiteral("ca.pem"),
                                            QStringLiteral("-verify_hostname"), QStringLiteral("www.example.com"),
                                            QStringLiteral("server.pem")})
                != 0);
        const QString other = TestEnv::freshDir(QStringLiteral("other"));
        struct Name {
            const char *subject;
            const char *alternative;
        };
        for (const Name &name : {Name{"/CN=www.example.com", "DNS:www.example.com"}, Name{"/CN=Jiny server", "IP:10.0.0.1"},
                                 Name{"/CN=Jiny server", "DNS:localhost.example.com"}}) {
            QVERIFY(demoschoolWrite(other + QStringLiteral("/other.ext"),
                                    QByteArray("subjectAltName=") + name.alternative + "\n"));
            QCOMPARE(demoschoolOpenssl(other, {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                                               QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                                               QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("o.key"),
                                               QStringLiteral("-out"), QStringLiteral("o.csr"), QStringLiteral("-subj"),
                                               QString::fromLatin1(name.subject)}),
                     0);
            QCOMPARE(demoschoolOpenssl(other, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                                               QStringLiteral("o.csr"), QStringLiteral("-CA"), m_cache + QStringLiteral("/ca.pem"),
                                               QStringLiteral("-CAkey"), m_cache + QStringLiteral("/ca.key"),
                                               QStringLiteral("-set_serial"), QStringLiteral("7"), QStringLiteral("-days"),
                                               QStringLiteral("30"), QStringLiteral("-extfile"), QStringLiteral("other.ext"),
                                               QStringLiteral("-out"), QStringLiteral("o.pem")}),
                     0);
            QVERIFY2(demoschoolOpenssl(other, {QStringLiteral("verify"), QStringLiteral("-CAfile"),
                                               m_cache + QStringLiteral("/ca.pem"), QStringLiteral("o.pem")})
                         != 0,
                     name.alternative);
        }
        const QList<QSslCertificate> ca = QSslCertificate::fromPath(m_cache + QStringLiteral("/ca.pem"));
        QCOMPARE(ca.size(), 1);
        const qint64 days = ca.first().effectiveDate().daysTo(ca.first().expiryDate());
        QVERIFY2(days >= 300 && days <= 400, qPrintable(QString::number(days)));

        for (const QString &key : {QStringLiteral("ca.key"), QStringLiteral("server.key"), QStringLiteral("accounts.txt")})
            QCOMPARE(QFileInfo(m_cache + QLatin1Char('/') + key).permissions() & 0x0077, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(m_cache).permissions() & 0x0077, QFileDevice::Permissions());

        // nginx's processes: a worker of root's would serve as root.
        QList<qint64> nginx;
        for (qint64 child : demoschoolChildren(demo.processId())) {
            if (!demoschoolRead(QStringLiteral("/proc/%1/cmdline").arg(child)).contains("nginx"))
                continue;
            nginx << child;
            const QList<qint64> workers = demoschoolChildren(child);
            if (::geteuid() == 0)
                QVERIFY2(!workers.isEmpty(), "root's nginx has no worker");
            for (qint64 worker : workers)
                QVERIFY2(demoschoolUid(worker) != 0, "an nginx worker runs as root");
        }
        QCOMPARE(nginx.size(), 1);

        endSchool(demo);
        QVERIFY(demoschoolWaitFor([&] { return runningPrograms().isEmpty(); }));
        QVERIFY(!zt::test::ServerProcess::accepts(port));
        QVERIFY2(runFolders().isEmpty(), qPrintable(runFolders().join(QLatin1Char(' '))));
    }

    // What a start killed on a full disk left (an empty serial file and
    // server certificate, a key of another set) is made again.
    void aBrokenCertificateSetIsMadeAgain()
    {
        QVERIFY(demoschoolWrite(m_cache + QStringLiteral("/ca.srl"), QByteArray()));
        QVERIFY(demoschoolWrite(m_cache + QStringLiteral("/server.pem"), QByteArray()));
        QVERIFY(demoschoolWrite(m_cache + QStringLiteral("/ca.pem"), "-----BEGIN CERTIFICATE-----\nAAAA\n"));
        QVERIFY(demoschoolWrite(m_cache + QStringLiteral("/server.key"), "not a key"));
        QProcess demo;
        quint16 port = 0;
        QVERIFY2(startSchool(demo, &port), m_err.constData());
        QCOMPARE(demoschoolOpenssl(m_cache, {QStringLiteral("verify"), QStringLiteral("-CAfile"), QStringLiteral("ca.pem"),
                                             QStringLiteral("server.pem")}),
                 0);
        QVERIFY(!QFileInfo::exists(m_cache + QStringLiteral("/ca.srl")));
        const QByteArray ca = demoschoolRead(m_cache + QStringLiteral("/ca.pem"));
        endSchool(demo);

        // A sound set is kept at the next start.
        QProcess again;
        QVERIFY2(startSchool(again), m_err.constData());
        QCOMPARE(demoschoolRead(m_cache + QStringLiteral("/ca.pem")), ca);
        endSchool(again);
    }

    // The first start on a full cache disk fails with one Czech line and
    // leaves no file of a set half written; with room again the school
    // comes up.
    void aFullCacheDiskIsToldAndTheNextStartComesUp_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::newRow("no room") << qint64(0);
        QTest::newRow("room for two small files") << qint64(8192);
    }

    void aFullCacheDiskIsToldAndTheNextStartComesUp()
    {
        QFETCH(qint64, room);
        const QString cache = m_case + QStringLiteral("/cache");
        QDir().mkpath(cache);
        zt::test::SmallDisk disk;
        const QString mounted = zt::test::mountSmallDisk(cache, "size=1m", disk);
        QVERIFY2(mounted.isEmpty(), qPrintable(mounted));
        const QString filler = cache + QStringLiteral("/filler");
        zt::test::fillDisk(filler);
        if (room > 0)
            QVERIFY(QFile::resize(filler, QFileInfo(filler).size() - room));

        QProcess demo;
        QVERIFY(!startSchool(demo));
        QVERIFY(demo.state() == QProcess::NotRunning || demo.waitForFinished(20000));
        m_err += demo.readAllStandardError();
        QCOMPARE(demo.exitCode(), 1);
        const QString said = QString::fromUtf8(m_err);
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QVERIFY2(said.startsWith(QStringLiteral("Ukázková škola se nespustila: na disku se složkou ")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("není místo")), qPrintable(said));
        QVERIFY(m_out.isEmpty());
        QVERIFY(runningPrograms().isEmpty());
        QDirIterator files(cache + QStringLiteral("/quorvane"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file + QStringLiteral(" is empty")));
        }

        QVERIFY(QFile::remove(filler));
        QProcess again;
        quint16 port = 0;
        QVERIFY2(startSchool(again, &port), m_err.constData());
        QVERIFY(zt::test::ServerProcess::accepts(port));
        endSchool(again);
    }

    // ztdemo killed while the program runs: the program ends with it, and
    // the next start removes what the killed school left and runs one
    // program. A program still running from a killed school (an older
    // school's, which did not end it) is not joined by a second one.
    void aKilledSchoolEndsItsProgramAndTheNextStartIsClean()
    {
        QProcess demo;
        quint16 port = 0;
        QVERIFY2(startSchool(demo, &port), m_err.constData());
        const qint64 program = programs().value(0);
        QVERIFY(demoschoolAlive(program));
        const QStringList left = runFolders();
        QCOMPARE(left.size(), 1);
        ::kill(pid_t(demo.processId()), SIGKILL);
        QVERIFY(demo.waitForFinished(10000));
        QVERIFY2(demoschoolWaitFor([&] { return !demoschoolAlive(program); }, 5000), "the program outlived its school");
        QVERIFY(demoschoolWaitFor([&] { return !zt::test::ServerProcess::accepts(port); }, 5000));
        QVERIFY(QFileInfo::exists(left.first()));
        // Root's school left its served copy beside its folder too.
        QCOMPARE(QFileInfo::exists(left.first() + QStringLiteral(".www")), ::geteuid() == 0);

        QProcess next;
        QVERIFY2(startSchool(next), m_err.constData());
        QVERIFY2(!QFileInfo::exists(left.first()), qPrintable(left.first()));
        QVERIFY(!QFileInfo::exists(left.first() + QStringLiteral(".www")));
        QCOMPARE(runningPrograms().size(), 1);
        QCOMPARE(runFolders().size(), 1);
        endSchool(next);

        // A program from a killed school of old, still in its folder.
        const QString old = QFileInfo(m_stage).absolutePath() + QStringLiteral("/zt-demo-older");
        QVERIFY(QDir().mkpath(old + QStringLiteral("/zt3")));
        QVERIFY(demoschoolWrite(old + QStringLiteral("/school.lock"), "4242\n"));
        QVERIFY(demoschoolWrite(old + QStringLiteral("/stage.txt"), m_stage.toUtf8() + '\n'));
        QProcess orphan;
        orphan.setWorkingDirectory(old + QStringLiteral("/zt3"));
        orphan.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        QVERIFY(orphan.waitForStarted());
        const int before = programs().size();
        QProcess refused;
        QVERIFY(!startSchool(refused));
        QVERIFY(refused.state() == QProcess::NotRunning || refused.waitForFinished(20000));
        m_err += refused.readAllStandardError();
        const QString said = QString::fromUtf8(m_err);
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QVERIFY2(said.startsWith(QStringLiteral("Ukázková škola se nespustila: program z předchozí ukázkové školy")),
                 qPrintable(said));
        QVERIFY(said.contains(QString::number(orphan.processId())));
        QCOMPARE(programs().size(), before);
        orphan.kill();
        QVERIFY(orphan.waitForFinished());
        QProcess after;
        QVERIFY2(startSchool(after), m_err.constData());
        QVERIFY(!QFileInfo::exists(old));
        endSchool(after);
    }

    // A folder where the server's certificate is kept, a file where the
    // school's cache folder is: the start says in one line which one stands
    // in the way and what to do, and leaves it as it was; moved away, the
    // school comes up.
    void aCachePathOfTheWrongKindIsNamed_data()
    {
        QTest::addColumn<QString>("inWay");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<QString>("said");
        QTest::newRow("a folder named server.pem") << "quorvane/demo/server.pem" << true
                                                   << "místo souboru %1 je složka; přesuňte ji jinam";
        QTest::newRow("quorvane a plain file") << "quorvane" << false << "místo složky %1 je soubor; přesuňte ho jinam";
    }
    void aCachePathOfTheWrongKindIsNamed()
    {
        QFETCH(QString, inWay);
        QFETCH(bool, isFolder);
        QFETCH(QString, said);
        // A school that ran before: its CA and accounts in the cache.
        {
            QProcess first;
            QVERIFY2(startSchool(first), m_err.constData());
            endSchool(first);
        }
        const QString path = m_case + QStringLiteral("/cache/") + inWay;
        QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        if (isFolder)
            QVERIFY(demoschoolWrite(path + QStringLiteral("/poznamka.txt"), "teacher's own\n"));
        else
            QVERIFY(demoschoolWrite(path, "teacher's own\n"));
        const QStringList before = demoschoolTree(m_case + QStringLiteral("/cache"));

        QProcess demo;
        QVERIFY(!startSchool(demo));
        QVERIFY(demo.state() == QProcess::NotRunning || demo.waitForFinished(20000));
        m_err += demo.readAllStandardError();
        QCOMPARE(demo.exitCode(), 1);
        const QString told = QString::fromUtf8(m_err);
        QCOMPARE(told.count(QLatin1Char('\n')), 1);
        QVERIFY2(told.startsWith(QStringLiteral("Ukázková škola se nespustila: ") + said.arg(path)), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("spusťte školu znovu")), qPrintable(told));
        QVERIFY(m_out.isEmpty());
        QVERIFY(runningPrograms().isEmpty());
        // Nothing was removed or added.
        QCOMPARE(demoschoolTree(m_case + QStringLiteral("/cache")), before);
        QCOMPARE(demoschoolRead(isFolder ? path + QStringLiteral("/poznamka.txt") : path), QByteArray("teacher's own\n"));

        const QString moved = m_case + QStringLiteral("/odlozene");
        QVERIFY(QFile::rename(path, moved));
        QProcess again;
        quint16 port = 0;
        QVERIFY2(startSchool(again, &port), m_err.constData());
        QVERIFY(zt::test::ServerProcess::accepts(port));
        endSchool(again);
        QCOMPARE(demoschoolRead(isFolder ? moved + QStringLiteral("/poznamka.txt") : moved), QByteArray("teacher's own\n"));
    }

    // The stage's zt.ini holds an administrator's record (0640, as an
    // installed tree has it): the run's folder is its user's alone (0700, its
    // files 0600 and its folders 0700, nginx's logs too), nobody reads any of
    // it nor the record anywhere, and root's nginx, whose workers run as
    // nobody, still serves the titles from a copy that holds nothing else.
    void theRunsFilesAreItsUsersAlone()
    {
        const QByteArray record = "admin=spravce#3f2b9c1d7e6a5f4b8c0d1e2f3a4b5c6d";
        QVERIFY(demoschoolWrite(m_stage + QStringLiteral("/zt.ini"), "[ztcfg]\r\n" + record + "\r\n"));
        QVERIFY(QFile::setPermissions(m_stage + QStringLiteral("/zt.ini"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QProcess demo;
        quint16 port = 0;
        QVERIFY2(startSchool(demo, &port), m_err.constData());
        const QStringList runs = runFolders();
        QCOMPARE(runs.size(), 1);
        const QString run = runs.first();
        QVERIFY(demoschoolRead(run + QStringLiteral("/zt.ini")).contains(record));
        // nginx has written its logs by now: it answered.
        const QString title = QStringLiteral("/documents/ukazka/ukazka.files");
        const QByteArray served = demoschoolFetch(port, title, m_cache + QStringLiteral("/ca.pem"));
        QCOMPARE(served, demoschoolRead(build() + QStringLiteral("/demo/school/www") + title));
        QVERIFY(!served.isEmpty());

        QStringList loose;
        for (const QString &entry : demoschoolTree(run)) {
            struct stat info {};
            QVERIFY(::lstat(QFile::encodeName(entry).constData(), &info) == 0);
            const mode_t mode = info.st_mode & 07777;
            if ((S_ISDIR(info.st_mode) && mode != 0700) || (!S_ISDIR(info.st_mode) && mode != 0600))
                loose << QStringLiteral("%1 %2").arg(entry).arg(mode, 4, 8, QLatin1Char('0'));
        }
        QVERIFY2(loose.isEmpty(), qPrintable(loose.join(QLatin1Char('\n'))));

        if (::geteuid() == 0) {
            // Another user reads nothing of the run's folder, not even what
            // it holds by name.
            QByteArray output;
            QVERIFY(demoschoolAsNobody({QStringLiteral("ls"), run}, &output) != 0);
            for (const QString &entry : demoschoolTree(run))
                QVERIFY2(demoschoolAsNobody({QStringLiteral("cat"), entry}, &output) != 0, qPrintable(entry));
            // What nobody can read of the served copy is the titles, and only them.
            const QString copy = run + QStringLiteral(".www");
            QVERIFY(QFileInfo(copy).isDir());
            QVERIFY(demoschoolAsNobody({QStringLiteral("grep"), QStringLiteral("-r"), QStringLiteral("-l"),
                                        QStringLiteral("spravce#"), copy},
                                       &output)
                    != 0);
            QVERIFY2(output.isEmpty(), output.constData());
            for (const QString &entry : demoschoolTree(copy)) {
                if (!QFileInfo(entry).isFile())
                    continue;
                const QString relative = entry.mid(copy.size());
                QCOMPARE(demoschoolRead(build() + QStringLiteral("/demo/school/www") + relative), demoschoolRead(entry));
            }
            QVERIFY(demoschoolAsNobody({QStringLiteral("cat"), copy + title}, &output) == 0);
            QCOMPARE(output, served);
        }
        endSchool(demo);
        QVERIFY(!QFileInfo::exists(run));
        QVERIFY(!QFileInfo::exists(run + QStringLiteral(".www")));
    }
};

ZT_TEST_MAIN(TestDemoSchool)
#include "tst_demoschool.moc"
