// The protocol between the program and its update helper: the update-run key
// and the helper folder's name, the one-byte status segment, the run locks and
// the rules of what an update package may hold.

#include "common/update/installeridentity.h"
#include "common/update/packagerules.h"
#include "common/update/runlock.h"
#include "common/update/runstatus.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestUpdateRun : public QObject {
    Q_OBJECT

private slots:
    void keyAndFolderName()
    {
        QCOMPARE(zt::updateRunSharedMemoryKey(1700000000000, 5242880),
                 QByteArray("ztrunupdateIBGGBBCICFBHAAAAAAAAAAAiFCECIIA"));
        QCOMPARE(zt::helperFolderName(1700000000000, 5242880), QStringLiteral("tmp_update_1700000000000_5242880"));
    }

    void parseFolderName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<qint64>("size");
        QTest::newRow("made by helperFolderName") << "tmp_update_1700000000000_5242880" << true
                                                  << qint64(1700000000000) << qint64(5242880);
        QTest::newRow("smallest numbers") << "tmp_update_1_1" << true << qint64(1) << qint64(1);
        QTest::newRow("zero time") << "tmp_update_0_5" << false << qint64(0) << qint64(0);
        QTest::newRow("zero size") << "tmp_update_5_0" << false << qint64(0) << qint64(0);
        QTest::newRow("missing time") << "tmp_update__5" << false << qint64(0) << qint64(0);
        QTest::newRow("missing size") << "tmp_update_5_" << false << qint64(0) << qint64(0);
        QTest::newRow("no separator") << "tmp_update_5" << false << qint64(0) << qint64(0);
        QTest::newRow("extra _ in the size") << "tmp_update_5_6_7" << false << qint64(0) << qint64(0);
        QTest::newRow("negative") << "tmp_update_-5_6" << false << qint64(0) << qint64(0);
        QTest::newRow("prefix in capitals") << "TMP_UPDATE_5_6" << false << qint64(0) << qint64(0);
        QTest::newRow("prefix with one capital") << "tmp_Update_5_6" << false << qint64(0) << qint64(0);
        QTest::newRow("beyond 64 bits") << "tmp_update_5_99999999999999999999" << false << qint64(0)
                                        << qint64(0);
    }
    void parseFolderName()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(qint64, time);
        QFETCH(qint64, size);
        qint64 t = 0;
        qint64 s = 0;
        QCOMPARE(zt::parseHelperFolderName(name, t, s), accepted);
        QCOMPARE(t, time);
        QCOMPARE(s, size);
    }

    // The helper writes, another process object reads; the segment goes with
    // its creator.
    void statusSegment()
    {
        const qint64 time = 1700000000123;
        const qint64 size = 4242;
        auto reader = zt::openUpdateRunMemory(time, size);
        QCOMPARE(zt::readUpdateRunStatus(*reader), char(0));
        {
            auto helper = zt::openUpdateRunMemory(time, size);
            QCOMPARE(zt::createUpdateRunStatus(*helper), 1);
            QCOMPARE(helper->size(), 1);
            QCOMPARE(zt::readUpdateRunStatus(*reader), 'A');
            auto second = zt::openUpdateRunMemory(time, size);
            QCOMPARE(zt::createUpdateRunStatus(*second), 0);
            zt::markUpdateRunTakenOver(*helper);
            QCOMPARE(zt::readUpdateRunStatus(*reader), 'B');
            QVERIFY(!reader->isAttached());
        }
        QCOMPARE(zt::readUpdateRunStatus(*reader), char(0));
    }

    // A helper that was killed leaves its segment behind; the next helper
    // under the same identity still starts.
    void killedHelperLeftover()
    {
        const qint64 time = 1700000000456 + QCoreApplication::applicationPid();
        const qint64 size = 777;
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            auto helper = zt::openUpdateRunMemory(time, size);
            _exit(zt::createUpdateRunStatus(*helper.release()) == 1 ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        auto helper = zt::openUpdateRunMemory(time, size);
        QCOMPARE(zt::createUpdateRunStatus(*helper), 1);
        auto reader = zt::openUpdateRunMemory(time, size);
        QCOMPARE(zt::readUpdateRunStatus(*reader), 'A');
    }

    void runLock()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/run");
        zt::setUpdateRunTimeFolderForTest(folder);
        QCOMPARE(zt::updateRunTimeFolder(), folder);
        const QByteArray key = zt::updateRunSharedMemoryKey(17, 42);
        QCOMPARE(zt::probeUpdateRunLock(key), -1);

        // Root makes the missing folder, 0755, and a lock file everyone may read.
        const int fd = zt::acquireUpdateRunLock(key, 0);
        QVERIFY(fd >= 0);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0755);
        QCOMPARE(::stat(QFile::encodeName(zt::updateRunLockPath(key)).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0644);
        QCOMPARE(zt::updateRunLockPath(key), folder + QLatin1Char('/') + QString::fromLatin1(key) + ".lock");

        QCOMPARE(zt::probeUpdateRunLock(key), 1);
        QCOMPARE(zt::acquireUpdateRunLock(key, 100), -1);
        QCOMPARE(zt::probeUpdateRunLock(zt::updateRunSharedMemoryKey(17, 43)), -1);
        zt::releaseUpdateRunLock(fd);
        QCOMPARE(zt::probeUpdateRunLock(key), 0);

        // A link in the lock file's place is not followed.
        const QByteArray other = zt::updateRunSharedMemoryKey(18, 42);
        QVERIFY(QFile::link(dir.path() + "/elsewhere", zt::updateRunLockPath(other)));
        QCOMPARE(zt::acquireUpdateRunLock(other, 0), -1);
        QVERIFY(!QFile::exists(dir.path() + "/elsewhere"));
        zt::setUpdateRunTimeFolderForTest(QString());
        QCOMPARE(zt::updateRunTimeFolder(), QStringLiteral("/run/quorvane"));
    }

    void packageRules_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("accepted");
        const QStringList good{"zt3/", "zt3/zt3", "launcher", "zt", "help/index.html"};
        QTest::newRow("program files") << good << true;
        QTest::newRow("no zt3/zt3") << QStringList{"zt3/", "launcher"} << false;
        QTest::newRow("zt3/zt3 as a folder") << QStringList{"zt3/zt3/", "launcher"} << false;
        QTest::newRow("zt.ini") << (good + QStringList{"zt.ini"}) << false;
        QTest::newRow("zt_data.txt") << (good + QStringList{"zt3/zt_data.txt"}) << false;
        QTest::newRow("documents folder") << (good + QStringList{"documents/"}) << false;
        QTest::newRow("a title") << (good + QStringList{"documents/a.zt"}) << false;
        QTest::newRow("a title, backslash") << (good + QStringList{"documents\\a.zt"}) << false;
        QTest::newRow("a title, dot step") << (good + QStringList{"./documents/a.zt"}) << false;
        QTest::newRow("zt.ini, doubled slash") << (good + QStringList{"zt3//../zt.ini"}) << false;
        QTest::newRow("similar names") << (good + QStringList{"documentsx", "zt.ini.bak", "zt3/zt_data.txt2"})
                                       << true;
    }
    void packageRules()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, accepted);
        QCOMPARE(zt::packageRefusal(entries).isEmpty(), accepted);
    }

    void programModes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("program");
        for (const char *p : {"launcher", "zt", "zt3/zt3_updater", "run_update", "zt3/zt3"})
            QTest::newRow(p) << p << true;
        for (const char *p : {"zt3/zt3.new", "zt3", "help/zt", "symbols.ini", "zt3/launcher", "zt3_updater"})
            QTest::newRow(p) << p << false;
    }
    void programModes()
    {
        QFETCH(QString, path);
        QFETCH(bool, program);
        QCOMPARE(zt::isProgramExecutable(path), program);
    }
};

QTEST_APPLESS_MAIN(TestUpdateRun)
#include "tst_updaterun.moc"
