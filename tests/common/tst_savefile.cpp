#include "support/smalldisk.h"
#include "support/testenv.h"

#include "common/files/savefile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using zt::test::FileSizeLimit;
using zt::test::TestEnv;

class TestSaveFile : public QObject {
    Q_OBJECT

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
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
            FileSizeLimit limit(4096);
            QString err;
            QVERIFY(!zt::saveFileWhole(path, big, &err));
            QVERIFY(!err.isEmpty());

            QSaveFile streamed(path);
            QVERIFY(streamed.open(QIODevice::WriteOnly));
            streamed.write("small"); // stays in the buffer until the flush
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
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(dir, "size=256k", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        const QString path = dir + QStringLiteral("/a.txt");
        QVERIFY(zt::saveFileWhole(path, "old content"));
        zt::test::fillDisk(dir + QStringLiteral("/filler"));
        const QString named = QStringLiteral("Disk se složkou \"%1\" je plný.").arg(dir);
        QString err;
        QVERIFY(!zt::saveFileWhole(path, QByteArray(64 * 1024, 'x'), &err));
        QVERIFY2(err.startsWith(named), qPrintable(err));
        QSaveFile streamed(path);
        QVERIFY(streamed.open(QIODevice::WriteOnly));
        streamed.write(QByteArray(100, 'y'));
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
};

ZT_TEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
