// The program's side of the hand-over to the update helper, with the helper
// played by the fixture program tests/update/fixtures/updatehelperfixture.cpp
// (copied into the tree as its run_update) and the caller by handovercaller.

#include "common/update/helpercall.h"
#include "common/update/installeridentity.h"
#include "common/update/runlock.h"
#include "update/helperhandover.h"
#include "update/installerrunning.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

const qint64 kTime = 1700000000000;
const qint64 kSize = 5242880;
const QByteArray kMd5 = "0123456789abcdef0123456789abcdef";

QString fixtureProgram(const char *name)
{
    return QFile::decodeName(qgetenv("ZT_UPDATE_FIXTURE_DIR")) + QLatin1Char('/') + QLatin1String(name);
}

// Whether the process runs (a zombie has ended).
bool processRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

// Runs the function in a child process under the user nobody; its result is
// the child's exit status (-1 when it could not drop its rights).
int runAsNobody(const std::function<int()> &function)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(255);
        ::_exit(function());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

} // namespace

class TestHelperHandOver : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    QString m_tree;
    QString m_programFolder;
    QString m_record;
    QString m_release;
    QList<qint64> m_started;

    QString helperFolder() const { return m_programFolder + QLatin1Char('/') + zt::helperFolderName(kTime, kSize); }

    void useMode(const char *mode) { qputenv("ZT_FIXTURE_HELPER_MODE", mode); }

    // The pid and the rest of the fixture's record, once it was written.
    QStringList record() const
    {
        QFile f(m_record);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        lines.removeLast();
        return lines;
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        // Traversable by the unprivileged user of the tests below.
        QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
        m_tree = m_dir->path() + QStringLiteral("/tree");
        m_programFolder = m_tree + QStringLiteral("/zt3");
        QVERIFY(QDir().mkpath(m_programFolder));
        QVERIFY(QFile::copy(fixtureProgram("updatehelperfixture"), m_tree + QStringLiteral("/run_update")));
        m_record = m_dir->path() + QStringLiteral("/record");
        m_release = m_dir->path() + QStringLiteral("/release");
        qputenv("ZT_FIXTURE_HELPER_RECORD", QFile::encodeName(m_record));
        qputenv("ZT_FIXTURE_HELPER_RELEASE", QFile::encodeName(m_release));
        zt::setUpdateRunTimeFolderForTest(m_dir->path() + QStringLiteral("/run"));
    }

    void cleanup()
    {
        // Let every waiting fixture end, and end the ones that would not.
        QFile release(m_release);
        release.open(QIODevice::WriteOnly);
        release.close();
        const QStringList r = record();
        if (!r.isEmpty())
            m_started << r.first().toLongLong();
        for (const qint64 pid : qAsConst(m_started)) {
            if (processRuns(pid)) {
                QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pid), 5000);
            }
        }
        m_started.clear();
        delete m_dir;
        m_dir = nullptr;
        qunsetenv("ZT_FIXTURE_HELPER_MODE");
        zt::setUpdateRunTimeFolderForTest(QString());
    }

    // A helper that takes over at once ends the watch at the next poll, keeps
    // its name, got the four arguments in its folder, and runs on after the
    // process that started it has ended.
    void takeOverOutlivesCaller()
    {
        useMode("B");
        QProcess caller;
        caller.start(fixtureProgram("handovercaller"),
                     {m_programFolder, QString::number(kTime), QString::number(kSize), QString::fromLatin1(kMd5)});
        QVERIFY(caller.waitForFinished(10000));
        QCOMPARE(caller.exitCode(), 0);

        const QStringList r = record();
        QCOMPARE(r.size(), 6);
        QVERIFY(processRuns(r.at(0).toLongLong()));
        QCOMPARE(r.at(1), helperFolder());
        QCOMPARE(r.mid(2), (QStringList{zt::updateHelperToken(), QString::number(kTime), QString::number(kSize),
                                        QString::fromLatin1(kMd5)}));
        QVERIFY(QFile::exists(helperFolder() + QStringLiteral("/run_update")));
        QVERIFY(!QFile::exists(helperFolder() + QStringLiteral("/x")));
        QCOMPARE(QFileInfo(helperFolder() + QStringLiteral("/run_update")).permissions() & QFile::ExeOther,
                 QFile::ExeOther);
    }

    // Helpers that do not take over are killed, 3000 ms after their start or
    // after their first 'A', and renamed "x"; one that ends by itself is renamed
    // at its end. The earliest times are exact; the latest leave room for a slow
    // start of the helper on a busy machine.
    void watchEnds_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("earliestMs");
        QTest::addColumn<int>("latestMs");
        QTest::newRow("only A") << QByteArray("A") << 3000 << 6500;
        QTest::newRow("A after 2500 ms") << QByteArray("lateA") << 5500 << 8500;
        QTest::newRow("no segment") << QByteArray("none") << 3000 << 5000;
        QTest::newRow("ends at once") << QByteArray("exit") << 0 << 2900;
    }
    void watchEnds()
    {
        QFETCH(QByteArray, mode);
        QFETCH(int, earliestMs);
        QFETCH(int, latestMs);
        useMode(mode.constData());
        QElapsedTimer clock;
        clock.start();
        zt::handOverToUpdateHelper(QDir(m_programFolder), kTime, kSize, kMd5);
        const qint64 took = clock.elapsed();
        QVERIFY2(took >= earliestMs && took <= latestMs, qPrintable(QString::number(took)));
        const QStringList r = record();
        QVERIFY(!r.isEmpty());
        QVERIFY(!processRuns(r.first().toLongLong()));
        QVERIFY(QFile::exists(helperFolder() + QStringLiteral("/x")));
        QVERIFY(!QFile::exists(helperFolder() + QStringLiteral("/run_update")));
    }

    void existingFolderStartsNothing()
    {
        useMode("B");
        QVERIFY(QDir().mkdir(helperFolder()));
        zt::handOverToUpdateHelper(QDir(m_programFolder), kTime, kSize, kMd5);
        QVERIFY(QDir(helperFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        QTest::qWait(300);
        QVERIFY(!QFile::exists(m_record));
    }

    void removeFolder()
    {
        const QString folder = helperFolder();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/plugins")));
        for (const char *name : {"/run_update", "/x", "/plugins/lib.so", "/.hidden"}) {
            QFile f(folder + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::setPermissions(folder + QStringLiteral("/x"), QFile::ReadOwner));
        // Unprivileged, the program files of root's folder cannot go: it stays.
        QCOMPARE(runAsNobody([&] { return zt::removeHelperFolder(folder) ? 1 : 0; }), 0);
        QVERIFY(QFile::exists(folder + QStringLiteral("/run_update")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/plugins/lib.so")));
        QVERIFY(zt::removeHelperFolder(folder));
        QVERIFY(!QFileInfo::exists(folder));
        // A folder without program files goes as well.
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(zt::removeHelperFolder(folder));
        QVERIFY(!QFileInfo::exists(folder));
    }

    void installerRunning()
    {
        const QString package = m_programFolder + QStringLiteral("/update_zt");
        {
            QFile f(package);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("package");
        }
        qint64 time = 0;
        qint64 size = 0;
        QVERIFY(zt::readInstallerIdentity(package, time, size));
        QVERIFY(!zt::isInstallerRunning(m_programFolder));

        // Another process holds the package's lock.
        useMode("hold");
        QProcess holder;
        holder.start(fixtureProgram("updatehelperfixture"),
                     {zt::updateHelperToken(), QString::number(time), QString::number(size), QString::fromLatin1(kMd5)});
        QTRY_VERIFY(QFile::exists(m_record));
        QVERIFY(zt::isInstallerRunning(m_programFolder));
        // Without the package it is false whatever locks exist.
        QVERIFY(QFile::rename(package, package + QStringLiteral(".moved")));
        QVERIFY(!zt::isInstallerRunning(m_programFolder));
        QVERIFY(QFile::rename(package + QStringLiteral(".moved"), package));
        QVERIFY(zt::isInstallerRunning(m_programFolder));

        QFile release(m_release);
        QVERIFY(release.open(QIODevice::WriteOnly));
        release.close();
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(holder.exitCode(), 0);
        QVERIFY(!zt::isInstallerRunning(m_programFolder));

        // A lock file this user may not open counts as a running installation.
        const QString lock = zt::updateRunLockPath(zt::updateRunSharedMemoryKey(time, size));
        QVERIFY(QFile::exists(lock));
        QCOMPARE(runAsNobody([&] { return zt::isInstallerRunning(m_programFolder) ? 1 : 0; }), 0);
        QVERIFY(QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(runAsNobody([&] { return zt::isInstallerRunning(m_programFolder) ? 1 : 0; }), 1);
    }
};

QTEST_GUILESS_MAIN(TestHelperHandOver)
#include "tst_helperhandover.moc"
