#include "support/testenv.h"

#include "document/records/byteforms.h"

#include <QRandomGenerator>

// The 7-bit packing of binary column values and the column text form.
class TestByteForms : public QObject {
    Q_OBJECT

    static QByteArray bytes(std::initializer_list<int> values)
    {
        QByteArray b;
        for (int v : values)
            b.append(char(v));
        return b;
    }

    // Inputs that reach every branch: random bytes of many lengths, and runs of
    // all-ones and all-zeros bits, which take the escape symbols and the lowest ones.
    static QVector<QByteArray> samples()
    {
        QVector<QByteArray> out;
        QRandomGenerator gen(20240611);
        for (int len = 0; len <= 64; ++len) {
            QByteArray b(len, Qt::Uninitialized);
            for (char &c : b)
                c = char(gen.bounded(256));
            out << b;
        }
        for (int i = 0; i < 40; ++i) {
            QByteArray b(gen.bounded(1, 2000), Qt::Uninitialized);
            for (char &c : b)
                c = char(gen.bounded(256));
            out << b;
        }
        for (int len : {1, 2, 3, 6, 7, 8, 9, 21, 100}) {
            out << QByteArray(len, char(0xFF)) << QByteArray(len, char(0x00)) << QByteArray(len, char(0xFE))
                << QByteArray(len, char(0x7F)) << QByteArray(len, char(0x80));
        }
        return out;
    }

    // Every symbol lies in 1..127 and differs from the excluded value.
    static bool symbolsWithin(const QByteArray &packed, int excluded)
    {
        for (char c : packed) {
            int s = quint8(c);
            if (s < 1 || s > 127 || s == excluded)
                return false;
        }
        return true;
    }

private slots:
    void knownPackings_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("packed");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // 1111111|1 -> six ones give 127, the two ones left give 1100000 with the low bit set.
        QTest::newRow("0xFF") << bytes({0xFF}) << bytes({127, 0x61});
        // 0000000|0 -> 0 + 1, then the last 0 left-aligned with the low bit set.
        QTest::newRow("0x00") << bytes({0x00}) << bytes({1, 1});
        // 1000000|0 -> 64 + 1, then 1.
        QTest::newRow("0x80") << bytes({0x80}) << bytes({65, 1});
        // 0101111|0101111|11 -> "0", "0", 1100000 + 1 = "a".
        QTest::newRow("0x5E 0xBF") << bytes({0x5E, 0xBF}) << QByteArray("00a");
    }

    void knownPackings()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, packed);
        QCOMPARE(zt::packBytes7(input), packed);
        QCOMPARE(zt::unpackBytes7(packed), input);
    }

    void packingRoundTrips()
    {
        for (const QByteArray &s : samples()) {
            QByteArray packed = zt::packBytes7(s);
            QVERIFY2(symbolsWithin(packed, -1), s.toHex().constData());
            QCOMPARE(zt::unpackBytes7(packed), s);
        }
    }

    void avoidingRoundTrips_data()
    {
        QTest::addColumn<int>("excluded");
        QTest::newRow("double quote") << 0x22;
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("123") << 123;
        QTest::newRow("124") << 124;
        QTest::newRow("125") << 125;
        QTest::newRow("126") << 126;
        QTest::newRow("127") << 127;
    }

    void avoidingRoundTrips()
    {
        QFETCH(int, excluded);
        for (const QByteArray &s : samples()) {
            QByteArray packed = zt::packBytes7Avoiding(s, excluded);
            QVERIFY2(symbolsWithin(packed, excluded), s.toHex().constData());
            QCOMPARE(zt::unpackBytes7Avoiding(packed, excluded), s);
        }
    }

    void columnText_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("packed") << bytes({0xFF}) << QString::fromLatin1(bytes({127, 'a'}));
        // Its packing "00a" would read as hexadecimal, so hexadecimal is stored.
        QTest::newRow("hex fallback") << bytes({0x5E, 0xBF}) << QStringLiteral("5ebf");
    }

    void columnText()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, text);
        QCOMPARE(zt::blobToText(input), text);
        QCOMPARE(zt::blobFromText(text), input);
    }

    void columnTextRoundTrips()
    {
        for (const QByteArray &s : samples())
            QCOMPARE(zt::blobFromText(zt::blobToText(s)), s);
    }

    void oldHexadecimalColumnsRead()
    {
        // Older files hold plain hexadecimal page previews.
        QCOMPARE(zt::blobFromText(QStringLiteral("89504e470d0a1a0a")), QByteArray("\x89PNG\r\n\x1a\n"));
    }
};

ZT_TEST_MAIN(TestByteForms)
#include "tst_byteforms.moc"
