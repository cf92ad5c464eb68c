/*
 * Runs the install script into a temporary root and checks what it leaves by owner, mode and
 * content. Before a test, init makes a new root and derives the target and the unit folder from
 * it, so tests share no files; repeated installs and files planted beforehand stay within one
 * test. The list of files to expect comes from the staged tree that ZT_STAGE_DIR names. The last
 * test goes on from files to behaviour: it starts the installed updater through ServiceActivation
 * and follows it to its exit.
 */
#include "support/filetree.h"
#include "support/installscript.h"
#include "support/serviceactivation.h"
#include "support/testenv.h"

#include "update/serviceunits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>

using zt::test::OpenTemporaryDir;
using zt::test::ServiceActivation;

// scripts/install.sh into a folder of the test's own, as root (as CI runs),
// and the installed tree's own service under socket activation.
class TestInstallStep : public QObject {
    Q_OBJECT

    OpenTemporaryDir *m_root = nullptr;
    // The path has a space in it, so a script line or a unit file that fails to quote it shows up
    // in these tests.
    QString m_target;
    // Lies beside the target under the root handed to the script; the tests look here for the
    // registered units.
    QString m_units;

    // Runs the install step with the job key variable (none when null);
    // its exit code.
    int install(const QByteArray &key = QByteArray())
    {
        // Tests that need script options or another target call runInstallScript themselves.
        return zt::test::runInstallScript(m_target, m_root->path(), key);
    }

private slots:
    void init()
    {
        // QtTest calls init before each test function and again for each data row, so the root of
        // the previous run goes here and only the last one is left to cleanupTestCase. On the
        // first call the pointer is null and delete does nothing.
        delete m_root;
        m_root = new OpenTemporaryDir;
        QVERIFY(m_root->isValid());
        m_target = m_root->path() + QStringLiteral("/Quorvane 3");
        m_units = m_root->path() + QStringLiteral("/units");
    }
    void cleanupTestCase() { delete m_root; }

    void installsRootOwnedTree()
    {
        QCOMPARE(install(), 0);
        const QString stage = qEnvironmentVariable("ZT_STAGE_DIR");
        // Written relative to the stage, as relativeFilePath returns them, because contains
        // compares the whole string: "zt3/zt3" must be 0755, while a file not listed must be 0644.
        const QStringList programs{QStringLiteral("launcher"), QStringLiteral("zt"), QStringLiteral("run_update"),
                                   QStringLiteral("zt3/zt3"), QStringLiteral("zt3/zt3_updater")};
        int files = 0;
        // Walks the stage and not the target, so files that only the install creates, such as
        // dbjob.key with its 0600, are not held to the modes below. Hidden entries are included,
        // otherwise a dot file could be left out unnoticed.
        QDirIterator staged(stage, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (staged.hasNext()) {
            const QString relative = QDir(stage).relativeFilePath(staged.next());
            const QString installed = m_target + QLatin1Char('/') + relative;
            struct stat st;
            // lstat does not follow links: a symbolic link in the installed tree fails the
            // regular-file check below instead of passing with the attributes of the file it
            // points to.
            QVERIFY2(lstat(QFile::encodeName(installed).constData(), &st) == 0, qPrintable(relative));
            QVERIFY2(st.st_uid == 0 && st.st_gid == 0, qPrintable(relative));
            // The mask keeps the set-user-ID, set-group-ID and sticky bits too, so a file with
            // 04755 does not pass for 0755.
            const int mode = int(st.st_mode & 07777);
            if (S_ISDIR(st.st_mode)) {
                QCOMPARE(mode, 0755);
            } else {
                QVERIFY2(S_ISREG(st.st_mode), qPrintable(relative));
                QCOMPARE(mode, programs.contains(relative) ? 0755 : 0644);
                ++files;
            }
        }
        // With an empty or wrong stage folder the loop would run zero times and prove nothing;
        // this makes such a run fail.
        QVERIFY(files > 5);
        QVERIFY(QFileInfo(m_target + QStringLiteral("/zt3/zt3_updater")).isExecutable());

        const QString keyFile = m_target + QStringLiteral("/dbjob.key");
        struct stat st;
        QCOMPARE(lstat(QFile::encodeName(keyFile).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0600);
        QCOMPARE(int(st.st_uid), 0);
        // No key was passed to this install, so the script has to make one itself: 32 upper-case
        // hexadecimal digits and a line end.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}\n$"))
                    .match(QString::fromLatin1(zt::test::readTreeFile(keyFile)))
                    .hasMatch());

        for (const QString &unit : {QStringLiteral("zt3-updater.service"), QStringLiteral("zt3-updater.socket"),
                                    QStringLiteral("zt3-updater.timer")})
            QVERIFY2(QFileInfo::exists(m_units + QLatin1Char('/') + unit), qPrintable(unit));
        // The unit must name the program inside this target, complete with the space in the folder
        // name.
        QCOMPARE(zt::serviceUnitProgram(zt::test::readTreeFile(m_units + QStringLiteral("/zt3-updater.service"))),
                 m_target + QStringLiteral("/zt3/zt3_updater"));
    }

    void jobKeys_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<int>("exitCode");
        // Each refused row differs from this one in a single respect: the second has the same 32
        // digits in lower case, the third has valid digits but only 6 of them.
        QTest::newRow("given") << QByteArray("0123456789ABCDEF0123456789ABCDEF") << 0;
        QTest::newRow("lower-case digits") << QByteArray("0123456789abcdef0123456789abcdef") << 1;
        QTest::newRow("too short") << QByteArray("ABCDEF") << 1;
    }
    void jobKeys()
    {
        QFETCH(QByteArray, given);
        QFETCH(int, exitCode);
        QCOMPARE(install(given), exitCode);
        const QString keyFile = m_target + QStringLiteral("/dbjob.key");
        // An accepted key is stored unchanged with a line end, 33 bytes for the 32 digits given.
        // After a refusal the main program must be absent, which shows that the script stopped
        // before installing it.
        if (exitCode == 0)
            QCOMPARE(zt::test::readTreeFile(keyFile), given + '\n');
        else
            QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/zt3/zt3")));
    }

    // A second install over a used installation keeps its configuration, its
    // data-store file, its titles and its job key, and renews the programs.
    void secondInstallKeepsConfigurationAndTitles()
    {
        QCOMPARE(install(), 0);
        const QString ini = m_target + QStringLiteral("/zt.ini");
        const QString dataFile = m_target + QStringLiteral("/zt3/zt_data.txt");
        const QString title = m_target + QStringLiteral("/documents/Dějepis 6/dejepis.zt");
        // The line is appended to the installed text, so the comparison after the second install
        // notices both a lost edit and a file put back to its first state.
        const QByteArray editedIni = zt::test::readTreeFile(ini) + "debug=1\n";
        QVERIFY(zt::test::writeTreeFile(ini, editedIni));
        QVERIFY(zt::test::writeTreeFile(dataFile, "/srv/quorvane-data\r\n"));
        QVERIFY(zt::test::writeTreeFile(title, "a title"));
        // The second install gets no key either; if it made a new one instead of keeping this, the
        // comparison at the end would fail.
        const QByteArray key = zt::test::readTreeFile(m_target + QStringLiteral("/dbjob.key"));
        // Without this removal the program from the first install would satisfy the last check,
        // even if the second had copied nothing.
        QVERIFY(QFile::remove(m_target + QStringLiteral("/zt3/zt3")));

        QCOMPARE(install(), 0);
        QCOMPARE(zt::test::readTreeFile(ini), editedIni);
        // Compared byte by byte, so the CR LF line end has to survive as well.
        QCOMPARE(zt::test::readTreeFile(dataFile), QByteArray("/srv/quorvane-data\r\n"));
        QCOMPARE(zt::test::readTreeFile(title), QByteArray("a title"));
        QCOMPARE(zt::test::readTreeFile(m_target + QStringLiteral("/dbjob.key")), key);
        QVERIFY(QFileInfo(m_target + QStringLiteral("/zt3/zt3")).isExecutable());
    }

    // A configuration with the administrator's record is for root and the
    // program's users only; one without it stays readable by all.
    void administratorRecordIsReadByTheProgramsUsersOnly_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("mode");
        const QByteArray admin = "[ztcfg]\nadmin=reditel:0123456789ABCDEF0123456789ABCDEF\n";
        // The groups named in these rows must exist on the machine, since the script refuses an
        // unknown one.
        QTest::newRow("admin record, default group") << admin << QStringList() << QStringLiteral("users") << 0640;
        QTest::newRow("admin record, own group")
            << admin << QStringList{QStringLiteral("--group"), QStringLiteral("staff")} << QStringLiteral("staff") << 0640;
        QTest::newRow("anonymous use") << QByteArray("[ztcfg]\nanonymouslogin=1\n") << QStringList()
                                       << QStringLiteral("root") << 0644;
    }
    void administratorRecordIsReadByTheProgramsUsersOnly()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, options);
        QFETCH(QString, group);
        QFETCH(int, mode);
        // Kept from an earlier install, world-readable as it used to be.
        const QString iniPath = m_target + QStringLiteral("/zt.ini");
        QVERIFY(zt::test::writeTreeFile(iniPath, ini));
        // Sets the starting mode whatever the umask is. The 0640 of the first two rows can then
        // only come from the script narrowing a file that was already there.
        QCOMPARE(chmod(QFile::encodeName(iniPath).constData(), 0644), 0);
        QCOMPARE(zt::test::runInstallScript(m_target, m_root->path(), QByteArray(), options), 0);
        QFileInfo info(iniPath);
        QCOMPARE(zt::test::readTreeFile(iniPath), ini);
        QCOMPARE(info.owner(), QStringLiteral("root"));
        QCOMPARE(info.group(), group);
        struct stat st;
        QCOMPARE(lstat(QFile::encodeName(iniPath).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
        // The installed tree registers its service.
        QCOMPARE(zt::serviceUnitProgram(zt::test::readTreeFile(m_units + QStringLiteral("/zt3-updater.service"))),
                 m_target + QStringLiteral("/zt3/zt3_updater"));
    }

    // Below a folder that others may write to the tree is installed, but its
    // service is not registered.
    void treeBelowAnOpenFolderIsNotRegistered()
    {
        const QString open = m_root->path() + QStringLiteral("/open");
        QVERIFY(QDir().mkpath(open));
        // mkpath creates the folder with a mode cut by the umask, so the write permission for
        // others has to be set explicitly.
        QCOMPARE(chmod(QFile::encodeName(open).constData(), 0777), 0);
        // Leaving the service unregistered is not an error: the exit code stays 0 and the program
        // is in place.
        QCOMPARE(zt::test::runInstallScript(open + QStringLiteral("/Quorvane 3"), m_root->path()), 0);
        QVERIFY(QFileInfo(open + QStringLiteral("/Quorvane 3/zt3/zt3")).isExecutable());
        QVERIFY(!QFileInfo::exists(m_units + QStringLiteral("/zt3-updater.service")));
    }

    void unknownGroupIsRefused()
    {
        QCOMPARE(zt::test::runInstallScript(m_target, m_root->path(), QByteArray(),
                                            {QStringLiteral("--group"), QStringLiteral("no-such-group-zt")}),
                 1);
        // The wrong option must be noticed before the program is copied, as with a refused job
        // key.
        QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/zt3/zt3")));
    }

    // The installed tree's own service, asked by an ordinary user, starts the
    // installed zt3 in updater mode; that ends by itself, and the old program
    // file goes with the service's clean-up.
    void installedServiceRunsInstalledProgram()
    {
        QCOMPARE(install(), 0);
        const QString program = m_target + QStringLiteral("/zt3");
        // Planted before the service starts; its absence at the end is the sign that the clean-up
        // ran.
        QVERIFY(zt::test::writeTreeFile(program + QStringLiteral("/zt3.old.42"), "old"));
        ServiceActivation service(m_root->path());
        QVERIFY(service.start(program + QStringLiteral("/zt3_updater")));
        // Neither the user nor the group is 0, so the request does not come from root.
        QCOMPARE(service.askAs(65534, 65534, "fromZT -zt3par ignorePref"), QByteArray("started\n"));
        // The exit code, the notifications and the removed file are checked only after the end,
        // because the service may still be working until then.
        QVERIFY(service.waitForEnd(60000));
        QCOMPARE(service.exitCode(), 0);
        const QList<QByteArray> states = service.notifications();
        // indexOf gives -1 for a missing entry. Without this check a lone STOPPING=1 at index 0
        // would pass the next line, as 0 > -1.
        QVERIFY(states.indexOf("READY=1") >= 0);
        QVERIFY(states.indexOf("STOPPING=1") > states.indexOf("READY=1"));
        QVERIFY(!QFileInfo::exists(program + QStringLiteral("/zt3.old.42")));
    }
};

ZT_TEST_MAIN(TestInstallStep)
#include "tst_installstep.moc"
