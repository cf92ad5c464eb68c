#include "support/testenv.h"

#include "common/files/filecompare.h"

#include <QFile>

using zt::test::TestEnv;

class TestFileCompare : public QObject {
    Q_OBJECT

    static QByteArray pattern(int size)
    {
        QByteArray b(size, '\0');
        for (int i = 0; i < size; ++i)
            b[i] = char((i * 13 + i / 509) & 0xFF);
        return b;
    }

    static QByteArray flipped(QByteArray b, int at)
    {
        b[at] = char(b.at(at) ^ 0x01);
        return b;
    }

    static QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = TestEnv::freshDir(QStringLiteral("cmp-") + name) + QStringLiteral("/f");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

private slots:
    void contents_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("result");
        const QByteArray k20 = pattern(20 * 1024);
        const QByteArray m3 = pattern(3 * 1024 * 1024 + 123);
        QTest::newRow("both empty") << QByteArray() << QByteArray() << 0;
        QTest::newRow("empty and one byte") << QByteArray() << QByteArray("x") << 1;
        QTest::newRow("small equal") << QByteArray("abcdefg") << QByteArray("abcdefg") << 0;
        QTest::newRow("small differ in the middle") << QByteArray("abcdefg") << QByteArray("abcXefg") << 1;
        QTest::newRow("20 KiB differ in the last byte") << k20 << flipped(k20, k20.size() - 1) << 1;
        QTest::newRow("20 KiB differ in the first block") << k20 << flipped(k20, 5) << 1;
        QTest::newRow("20 KiB equal") << k20 << k20 << 0;
        QTest::newRow("3 MiB equal") << m3 << m3 << 0;
        QTest::newRow("3 MiB differ in the second MiB") << m3 << flipped(m3, 1500000) << 1;
        QTest::newRow("3 MiB differ in the short last block") << m3 << flipped(m3, m3.size() - 2) << 1;
        QTest::newRow("exactly 16 KiB differ at the end") << pattern(0x4000) << flipped(pattern(0x4000), 0x3FFF)
                                                          << 1;
    }

    void contents()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(int, result);
        QFile a(write(QStringLiteral("a"), first));
        QFile b(write(QStringLiteral("b"), second));
        QString error;
        QCOMPARE(zt::compareDeviceContents(&error, a, b), result);
        QVERIFY(error.isEmpty());
        QVERIFY(!a.isOpen() && !b.isOpen());

        QFile c(b.fileName());
        QCOMPARE(zt::compareBytesWithDevice(first, c), result);
        QVERIFY(!c.isOpen());
    }

    void unreadableFileIsAnError()
    {
        QFile present(write(QStringLiteral("present"), "x"));
        const QString missingPath = TestEnv::freshDir(QStringLiteral("cmp-missing")) + QStringLiteral("/gone");
        QFile missing(missingPath);
        QString error;
        QCOMPARE(zt::compareDeviceContents(&error, present, missing), -1);
        QCOMPARE(error, QStringLiteral("Nepodařilo se otevřít pro čtení soubor %1.").arg(missingPath));
        QVERIFY(!present.isOpen());
        error.clear();
        QCOMPARE(zt::compareDeviceContents(&error, missing, present), -1);
        QCOMPARE(error, QStringLiteral("Nepodařilo se otevřít pro čtení soubor %1.").arg(missingPath));
        QCOMPARE(zt::compareBytesWithDevice(QByteArray(), missing), 1);
    }
};

ZT_TEST_MAIN(TestFileCompare)
#include "tst_filecompare.moc"
