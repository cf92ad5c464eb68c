/*
 * Checks the helpers that read lines and whole texts from a device and write a block to one.
 * Reading runs over in-memory buffers and small files in fresh folders, writing over a device that
 * accepts a set number of bytes at a time. The expected values fix how line ends, NUL bytes, empty
 * input and failures are treated.
 */
#include "support/testenv.h"

#include "common/files/deviceio.h"

#include <QBuffer>
#include <QFile>

using zt::test::TestEnv;

// A device that takes at most a few bytes per write, or none at all.
class TrickleDevice : public QIODevice {
public:
    // The device opens itself, so a test can write to it at once.
    explicit TrickleDevice(qint64 perWrite) : perWrite(perWrite) { open(QIODevice::WriteOnly); }
    QByteArray written;
    qint64 perWrite;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        // Returning less than len is a legal short write, and with perWrite 0 the device makes no
        // progress yet reports no error.
        const qint64 n = qMin(len, perWrite);
        written.append(data, int(n));
        return n;
    }
};

class TestDeviceIo : public QObject {
    Q_OBJECT

    static QString write(const QByteArray &bytes)
    {
        const QString path = TestEnv::freshDir(QStringLiteral("text")) + QStringLiteral("/t.txt");
        QFile f(path);
        // The file is closed when f goes out of scope, so the bytes are on disk before the caller
        // opens the path.
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

private slots:
    void lineWithoutEol_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("crlf") << QByteArray("abc\r\nnext") << QByteArray("abc");
        QTest::newRow("lf") << QByteArray("abc\nnext") << QByteArray("abc");
        QTest::newRow("cr alone stays") << QByteArray("abc\r") << QByteArray("abc\r");
        QTest::newRow("last line") << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("empty line") << QByteArray("\r\nx") << QByteArray();
        // One CR goes with the LF; the CR before it belongs to the line.
        QTest::newRow("two crs") << QByteArray("a\r\r\n") << QByteArray("a\r");
    }

    void lineWithoutEol()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, line);
        QBuffer b(&input);
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(zt::readLineWithoutEol(b), line);
    }

    void longLineIsNotCut()
    {
        QByteArray input(100000, 'x');
        input += "\nrest";
        QBuffer b(&input);
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(zt::readLineWithoutEol(b).size(), 100000);
    }

    void writeAllRepeatsShortWrites()
    {
        // Ten bytes by three take four writes: 3, 3, 3 and 1.
        TrickleDevice d(3);
        QVERIFY(zt::writeAll(d, "0123456789", 10));
        QCOMPARE(d.written, QByteArray("0123456789"));
        QVERIFY(zt::writeAll(d, nullptr, 0));
        TrickleDevice stuck(0);
        // A write of 0 bytes has to end in failure, otherwise the repeat loop would never finish.
        QVERIFY(!zt::writeAll(stuck, "ab", 2));
    }

    void textFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("crlf to lf") << QByteArray("a\r\nb") << QStringLiteral("a\nb");
        // The length is given because the literal holds a NUL: 6 + 1 + 5 = 12 bytes.
        QTest::newRow("stops at nul") << QByteArray("before\0after", 12) << QStringLiteral("before");
        QTest::newRow("utf-8") << QByteArray("Žluťoučký") << QStringLiteral("Žluťoučký");
    }

    void textFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(zt::readTextFile(write(bytes)), text);
    }

    void textFileMissingOrEmpty()
    {
        // A null string means the file could not be read; an empty file gives an empty string that
        // is not null.
        QVERIFY(zt::readTextFile(TestEnv::freshDir(QStringLiteral("text-none")) + QStringLiteral("/x")).isNull());
        const QString empty = zt::readTextFile(write(QByteArray()));
        QVERIFY(!empty.isNull());
        QVERIFY(empty.isEmpty());
    }

    void appendsToText()
    {
        QByteArray data("tail");
        // The buffer is handed over unopened, so appendDeviceText opens it itself.
        QBuffer b(&data);
        QString text = QStringLiteral("head-");
        QVERIFY(zt::appendDeviceText(b, text));
        QCOMPARE(text, QStringLiteral("head-tail"));
        QFile missing(TestEnv::freshDir(QStringLiteral("text-append")) + QStringLiteral("/no"));
        QVERIFY(!zt::appendDeviceText(missing, text));
        // A failed open leaves the text as it was.
        QCOMPARE(text, QStringLiteral("head-tail"));
    }
};

ZT_TEST_MAIN(TestDeviceIo)
#include "tst_deviceio.moc"
