#include "support/testenv.h"

#include "common/files/fileaccessreport.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using zt::test::TestEnv;

// Sets or clears the immutable attribute, which holds even for root.
static bool fileaccessreportSetImmutable(const QString &path, bool on)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

class TestFileAccessReport : public QObject {
    Q_OBJECT

private slots:
    void missingFile()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("report-missing")) + QStringLiteral("/a b.zt");
        QCOMPARE(zt::fileAccessReport(path), QStringLiteral("Soubor \"%1\" neexistuje.").arg(path));
    }

    void readWriteFile()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("report-rw")) + QStringLiteral("/doc.zt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("content");
        f.close();
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                | QFileDevice::WriteUser | QFileDevice::ReadGroup));
        QCOMPARE(zt::fileAccessReport(path), QStringLiteral("Soubor \"%1\" lze číst i zapisovat.").arg(path));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("content"));
    }

    // A folder or a FIFO is named for what it is; the FIFO is not opened (that
    // would wait for a writer for ever).
    void notARegularFile()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("report-dir"));
        const QString dir = folder + QStringLiteral("/folder.zt");
        QVERIFY(QDir().mkdir(dir));
        QCOMPARE(zt::fileAccessReport(dir), QStringLiteral("Soubor \"%1\" je složka, ne soubor.").arg(dir));
        const QString fifo = folder + QStringLiteral("/x.zt");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        QCOMPARE(zt::fileAccessReport(fifo),
                 QStringLiteral("Soubor \"%1\" není obyčejný soubor (je to například roura nebo zařízení).").arg(fifo));
    }

    void readOnlyFile()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("report-ro")) + QStringLiteral("/ro.zt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        // Root may write a file whatever its mode; the immutable attribute holds for root too.
        if (geteuid() == 0 && !fileaccessreportSetImmutable(path, true))
            QSKIP("cannot make a file read-only for root here");
        const QString report = zt::fileAccessReport(path);
        if (geteuid() == 0)
            fileaccessreportSetImmutable(path, false);
        QCOMPARE(report, QStringLiteral("Soubor \"%1\" lze číst, ale nelze do něj zapisovat.").arg(path));
    }
};

ZT_TEST_MAIN(TestFileAccessReport)
#include "tst_fileaccessreport.moc"
