#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "platform/accessgrant.h"
#include "platform/elevation.h"

#include <QDir>
#include <QFile>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using zt::test::TestEnv;

class TestAccessGrant : public QObject {
    Q_OBJECT

    zt::UsersFullAccessAcl acl;

    static struct stat statOf(const QString &path)
    {
        struct stat st {};
        lstat(QFile::encodeName(path).constData(), &st);
        return st;
    }

    static void touch(const QString &path, mode_t mode)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(chmod(QFile::encodeName(path).constData(), mode), 0);
    }

private slots:
    void initTestCase()
    {
        zt::buildUsersFullAccessAcl(acl);
        if (!zt::usersFullAccessAclValid(acl))
            QSKIP("no users group on this system");
        group *g = getgrnam("users");
        QVERIFY(g);
        QCOMPARE(acl.group, g->gr_gid);
        if (geteuid() != 0)
            QSKIP("changing a file's group to users needs root here");
    }

    void cleanup() { zt::setAccessGrantRootForTest(QString()); }

    void grantsBelowTheDataRoot_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("granted");
        QTest::addColumn<bool>("writable");
        QTest::newRow("file") << false << 0600 << 0660 << true;
        QTest::newRow("program file") << false << 0755 << 0775 << true;
        QTest::newRow("setuid file") << false << 04755 << 0775 << true;
        QTest::newRow("folder") << true << 0700 << 0770 << true;
        QTest::newRow("folder open to others stays so") << true << 0755 << 0775 << true;
        QTest::newRow("file to read") << false << 0660 << 0640 << false;
        QTest::newRow("folder to read") << true << 0700 << 0750 << false;
    }

    void grantsBelowTheDataRoot()
    {
        QFETCH(bool, folder);
        QFETCH(int, mode);
        QFETCH(int, granted);
        QFETCH(bool, writable);
        const QString root = TestEnv::freshDir(QStringLiteral("grant-root"));
        zt::setAccessGrantRootForTest(root);
        const QString path = root + QStringLiteral("/documents/entry");
        QVERIFY(QDir().mkpath(root + QStringLiteral("/documents")));
        if (folder) {
            QVERIFY(QDir().mkdir(path));
            QCOMPARE(chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        } else {
            touch(path, mode_t(mode));
        }
        const uid_t owner = statOf(path).st_uid;
        QVERIFY(zt::applyAclToPath(acl, path, writable));
        const struct stat st = statOf(path);
        QCOMPARE(int(st.st_mode & 07777), granted);
        QCOMPARE(st.st_gid, acl.group);
        QCOMPARE(st.st_uid, owner);
        // The data root itself may be granted too.
        QVERIFY(zt::applyAclToPath(acl, root));
    }

    void refusesOutsideAndLinks()
    {
        const QString base = TestEnv::freshDir(QStringLiteral("grant-refuse"));
        const QString root = base + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(root));
        const QString outside = base + QStringLiteral("/program-file");
        touch(outside, 0755);
        const struct stat before = statOf(outside);
        QVERIFY(QFile::link(outside, root + QStringLiteral("/link")));
        QVERIFY(QFile::link(base, root + QStringLiteral("/dirlink")));

        // No data root known yet: nothing is granted anywhere.
        QVERIFY(!zt::applyAclToPath(acl, root));

        zt::setAccessGrantRootForTest(root);
        QVERIFY(!zt::applyAclToPath(acl, outside));
        QVERIFY(!zt::applyAclToPath(acl, root + QStringLiteral("/link")));
        QVERIFY(!zt::applyAclToPath(acl, root + QStringLiteral("/dirlink/program-file")));
        QVERIFY(!zt::applyAclToPath(acl, root + QStringLiteral("/../program-file")));
        QVERIFY(!zt::applyAclToPath(acl, root + QStringLiteral("/missing")));
        const struct stat after = statOf(outside);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_gid, before.st_gid);

        zt::UsersFullAccessAcl invalid;
        QVERIFY(!zt::applyAclToPath(invalid, root));
    }

    void programWideGrantFollowsTheRule()
    {
        // The data store's root as the program sets it.
        const QString root = TestEnv::freshDir(QStringLiteral("grant-wide"));
        zt::setDataRoot(root + QStringLiteral("/"));
        QCOMPARE(zt::accessGrantRoot(), root);
        touch(root + QStringLiteral("/f"), 0644);
        QVERIFY(zt::grantUsersAccess(root + QStringLiteral("/f")));
        QCOMPARE(statOf(root + QStringLiteral("/f")).st_gid, acl.group);

        zt::setElevationOverrideForTest(0);
        touch(root + QStringLiteral("/g"), 0644);
        const gid_t before = statOf(root + QStringLiteral("/g")).st_gid;
        zt::grantUsersAccessIfElevated(root + QStringLiteral("/g"));
        QCOMPARE(statOf(root + QStringLiteral("/g")).st_gid, before);
        zt::setElevationOverrideForTest(-1);
        zt::resetDocumentPathsForTest();
    }
};

ZT_TEST_MAIN(TestAccessGrant)
#include "tst_accessgrant.moc"
