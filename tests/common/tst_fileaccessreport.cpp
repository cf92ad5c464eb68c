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

    // The permission bits in hexadecimal: 0644 of the file's owner gives the
    // read and write bits of the owner and of the user, the read bits of the
    // group and of the others.
    void readWriteFile()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("report-rw")) + QStringLiteral("/doc.zt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("content");
        f.close();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        QCOMPARE(zt::fileAccessReport(path),
                 QStringLiteral("Soubor \"%1\" má přístupová práva 0x6644 a lze jej otevřít pro čtení i pro zápis.")
                     .arg(path));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("content"));
    }

    // A folder or a FIFO cannot be opened as a file: the sentence for a file
    // that cannot be read, with its bits; the FIFO is not waited on.
    void notARegularFile()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("report-dir"));
        const QString dir = folder + QStringLiteral("/folder.zt");
        QVERIFY(QDir().mkdir(dir));
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
        QCOMPARE(zt::fileAccessReport(dir),
                 QStringLiteral("Soubor \"%1\" má přístupová práva 0x7755 a nelze jej otevřít pro čtení.").arg(dir));
        const QString fifo = folder + QStringLiteral("/x.zt");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(::chmod(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(zt::fileAccessReport(fifo),
                 QStringLiteral("Soubor \"%1\" má přístupová práva 0x6600 a nelze jej otevřít pro čtení.").arg(fifo));
    }

    // The program's own messages about a failed save name the state in
    // words, without the bits.
    void stateInWords()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("words"));
        const QString missing = folder + QStringLiteral("/none.zt");
        QCOMPARE(zt::fileStateInWords(missing), QStringLiteral("Soubor \"%1\" neexistuje.").arg(missing));
        const QString file = folder + QStringLiteral("/doc.zt");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(zt::fileStateInWords(file), QStringLiteral("Soubor \"%1\" lze číst i zapisovat.").arg(file));
        const QString dir = folder + QStringLiteral("/folder.zt");
        QVERIFY(QDir().mkdir(dir));
        QCOMPARE(zt::fileStateInWords(dir), QStringLiteral("Soubor \"%1\" je složka, ne soubor.").arg(dir));
        const QString fifo = folder + QStringLiteral("/x.zt");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(zt::fileStateInWords(fifo),
                 QStringLiteral("Soubor \"%1\" není obyčejný soubor (je to například roura nebo zařízení).").arg(fifo));
    }

    void readOnlyFile()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("report-ro")) + QStringLiteral("/ro.zt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        // Root may write a file whatever its mode; the immutable attribute holds for root too.
        if (geteuid() == 0 && !fileaccessreportSetImmutable(path, true))
            QSKIP("cannot make a file read-only for root here");
        const QString report = zt::fileAccessReport(path);
        if (geteuid() == 0)
            fileaccessreportSetImmutable(path, false);
        QCOMPARE(report, QStringLiteral("Soubor \"%1\" má přístupová práva 0x4444, lze jej otevřít pro čtení ale nelze "
                                        "jej otevřít pro zápis.")
                             .arg(path));
    }
};

ZT_TEST_MAIN(TestFileAccessReport)
#include "tst_fileaccessreport.moc"
