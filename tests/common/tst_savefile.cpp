/*
 * Checks that saving replaces a file completely or leaves the old one as it was. The tests write
 * through saveFileWhole(), through a QSaveFile finished by commitSaveFile(), and through
 * saveFileInsideFolder(), then read the folder back from disk. Failures are provoked with a file
 * size limit, a full small disk, a regular file in place of a folder, and links or a pipe at the
 * target. After a failure the tests look at the surviving content, at the error text or at what
 * else lies in the folder.
 */
#include "support/smalldisk.h"
#include "support/testenv.h"

#include "common/files/savefile.h"
#include "support/filetree.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

using zt::test::FileSizeLimit;
using zt::test::TestEnv;

class TestSaveFile : public QObject {
    Q_OBJECT

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from one that is empty; both would
        // otherwise compare as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void writesWholeContent()
    {
        QString dir = TestEnv::freshDir(QStringLiteral("whole"));
        QString path = dir + QStringLiteral("/a.txt");
        QString err;
        QVERIFY(zt::saveFileWhole(path, "first", &err));
        QVERIFY(zt::saveFileWhole(path, "second, longer", &err));
        QCOMPARE(readAll(path), QByteArray("second, longer"));
        // Hidden files are listed too, so a temporary file left behind under a dot name would fail
        // the comparison.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});
    }

    // The last buffered bytes fail to reach the disk: the old file must survive
    // and the failure be reported, both through saveFileWhole and for callers
    // that stream into their own QSaveFile.
    void failedLastWriteKeepsOldFile()
    {
        QString dir = TestEnv::freshDir(QStringLiteral("fail"));
        QString path = dir + QStringLiteral("/a.txt");
        QVERIFY(zt::saveFileWhole(path, "old content"));
        QByteArray big(64 * 1024 + 100, 'x');
        {
            // The block ends the lifetime of both the limit and the uncommitted QSaveFile, whose
            // destructor discards its temporary file. The folder listing after the block depends
            // on that.
            FileSizeLimit limit(4096);
            QString err;
            QVERIFY(!zt::saveFileWhole(path, big, &err));
            QVERIFY(!err.isEmpty());

            QSaveFile streamed(path);
            QVERIFY(streamed.open(QIODevice::WriteOnly));
            streamed.write("small"); // stays in the buffer until the flush
            // With the five bytes before it this makes 5005, more than the limit of 4096, while
            // write() may still only buffer them. The result of the commit is therefore what has
            // to tell of the failure.
            streamed.write(QByteArray(5000, 'y'));
            QVERIFY(!zt::commitSaveFile(streamed, &err));
        }
        QCOMPARE(readAll(path), QByteArray("old content"));
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});
    }

    // On a full disk both ways say so, with the folder, and the old file stays.
    void fullDiskIsNamed()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("full"));
        // Declared before the QSaveFile below, so it is destroyed after it and the disk outlives
        // the open file.
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(dir, "size=256k", disk);
        // A returned text is the reason why the disk could not be mounted. The test is then
        // skipped, not failed, as mounting depends on the machine.
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        const QString path = dir + QStringLiteral("/a.txt");
        // The old file has to be written before the filler takes up the space.
        QVERIFY(zt::saveFileWhole(path, "old content"));
        zt::test::fillDisk(dir + QStringLiteral("/filler"));
        const QString named = QStringLiteral("Disk se složkou \"%1\" je plný.").arg(dir);
        QString err;
        QVERIFY(!zt::saveFileWhole(path, QByteArray(64 * 1024, 'x'), &err));
        // Only the start is compared, so the message may go on with further detail after naming
        // the folder.
        QVERIFY2(err.startsWith(named), qPrintable(err));
        QSaveFile streamed(path);
        QVERIFY(streamed.open(QIODevice::WriteOnly));
        streamed.write(QByteArray(100, 'y'));
        // Without this the message of the first failure could satisfy the check on the second.
        err.clear();
        QVERIFY(!zt::commitSaveFile(streamed, &err));
        QVERIFY2(err.startsWith(named), qPrintable(err));
        QCOMPARE(readAll(path), QByteArray("old content"));
    }

    void unwritableFolderFails()
    {
        QString dir = TestEnv::freshDir(QStringLiteral("nofolder"));
        QFile blocker(dir + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A path below a regular file cannot be created, even by root.
        QVERIFY(!zt::saveFileWhole(dir + QStringLiteral("/file/a.txt"), "x"));
    }

    // A file written into a folder that a document or title names: never
    // through a link at its name or on its way, never outside the base, and
    // nothing outside created, changed or truncated.
    void insideFolderNeverFollowsALink_data()
    {
        QTest::addColumn<QString>("name");
        // The expected return value, which also selects the checks made after the call.
        QTest::addColumn<bool>("written");
        QTest::newRow("new file") << "a.txt" << true;
        QTest::newRow("replaces a file") << "old.txt" << true;
        QTest::newRow("in a subfolder") << "sub/b.txt" << true;
        QTest::newRow("link at the name, out") << "out.txt" << false;
        // This link leads to old.txt in the same base. Staying inside is no excuse: a link at the
        // name is refused wherever it points.
        QTest::newRow("link at the name, inside") << "in.txt" << false;
        // Following this one would create outside/none.txt, which the snapshot of the outside
        // folder would show.
        QTest::newRow("dangling link") << "dangling.txt" << false;
        QTest::newRow("folder link out") << "up/secret.txt" << false;
        QTest::newRow("folder link out, new name") << "up/new.txt" << false;
        QTest::newRow("climbs out") << "../outside/secret.txt" << false;
        // The save must not create the folder on its way; the base has to stay as it was.
        QTest::newRow("missing folder") << "none/c.txt" << false;
        // Opening a pipe for writing normally blocks until someone reads from it, so a careless
        // open here would hang instead of failing.
        QTest::newRow("pipe") << "fifo" << false;
        QTest::newRow("folder at the name") << "sub" << false;
    }
    void insideFolderNeverFollowsALink()
    {
        QFETCH(QString, name);
        QFETCH(bool, written);
        // The row's tag is part of the directory name, which gives every row its own tree of files
        // and links.
        const QString root = TestEnv::freshDir(QStringLiteral("inside-") + QString::fromLatin1(QTest::currentDataTag()));
        const QString outside = root + QStringLiteral("/outside");
        const QString base = root + QStringLiteral("/base");
        QVERIFY(zt::test::writeTreeFile(outside + QStringLiteral("/secret.txt"), "secret"));
        QVERIFY(zt::test::writeTreeFile(base + QStringLiteral("/old.txt"), "old"));
        // Mode 0640, which differs from the 0644 that a new file gets under the common umask 022,
        // so a replacement that forgot the old permissions would be noticed.
        QVERIFY(QFile::setPermissions(base + QStringLiteral("/old.txt"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QDir().mkpath(base + QStringLiteral("/sub")));
        QVERIFY(QFile::link(outside + QStringLiteral("/secret.txt"), base + QStringLiteral("/out.txt")));
        QVERIFY(QFile::link(base + QStringLiteral("/old.txt"), base + QStringLiteral("/in.txt")));
        QVERIFY(QFile::link(outside + QStringLiteral("/none.txt"), base + QStringLiteral("/dangling.txt")));
        QVERIFY(QFile::link(outside, base + QStringLiteral("/up")));
        QCOMPARE(::mkfifo(QFile::encodeName(base + QStringLiteral("/fifo")).constData(), 0600), 0);
        // Both snapshots come after the tree is complete and before the call, so any difference is
        // the work of the save.
        const QStringList outsideBefore = zt::test::treeSnapshot(outside);
        const QStringList baseBefore = zt::test::treeSnapshot(base);
        // Read back instead of reusing the flags set above, because on Unix permissions() also
        // reports what the current user may do.
        const QFile::Permissions oldPermissions = QFile::permissions(base + QStringLiteral("/old.txt"));

        QString error;
        QCOMPARE(zt::saveFileInsideFolder(base, base + QLatin1Char('/') + name, "new content", &error), written);
        // Checked before the branch below, since a successful save must leave the outside folder
        // alone as well.
        QCOMPARE(zt::test::treeSnapshot(outside), outsideBefore);
        QCOMPARE(readAll(outside + QStringLiteral("/secret.txt")), QByteArray("secret"));
        if (!written) {
            QVERIFY(!error.isEmpty());
            QCOMPARE(zt::test::treeSnapshot(base), baseBefore);
            return;
        }
        QCOMPARE(readAll(base + QLatin1Char('/') + name), QByteArray("new content"));
        // No temporary file is left beside it.
        QCOMPARE(zt::test::filesBelow(base).filter(QStringLiteral(".tmp")), QStringList());
        // A replaced file keeps its permissions.
        QCOMPARE(QFile::permissions(base + QStringLiteral("/old.txt")), oldPermissions);
    }
};

ZT_TEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
