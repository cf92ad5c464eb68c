#include "support/testenv.h"

#include "common/accounts/byteseal.h"

#include <QRandomGenerator>

using namespace zt;
using zt::test::TestEnv;

namespace {

QByteArray bytesealTestData(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray d(size, '\0');
    for (char &c : d)
        c = char(gen.bounded(256));
    return d;
}

// Filler bits in each spread byte, from the layout rule: the filler still to
// place spread evenly over the bytes still to write.
QVector<int> bytesealTestFillerBits(int spreadBytes, int payloadBytes)
{
    QVector<int> u;
    int filler = 8 * (spreadBytes - payloadBytes);
    for (int k = 0; k < spreadBytes; ++k) {
        const int m = spreadBytes - k;
        u << (filler + m / 2) / m;
        filler -= u.last();
    }
    return u;
}

} // namespace

class TestByteSeal : public QObject {
    Q_OBJECT

private slots:
    void init() { TestEnv::removeIni(); }

    void fold32SumsLittleEndianWords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("sum");
        QTest::newRow("empty") << QByteArray() << quint32(0);
        QTest::newRow("one") << QByteArray("\x01") << quint32(1);
        QTest::newRow("one word") << QByteArray("\x01\x02\x03\x04") << quint32(0x04030201);
        QTest::newRow("partial second word") << QByteArray("\x01\x02\x03\x04\x05\x06") << quint32(0x04030201 + 0x0605);
        QTest::newRow("wraps") << QByteArray(8, '\xFF') << quint32(0xFFFFFFFEu);
    }
    void fold32SumsLittleEndianWords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, sum);
        QCOMPARE(fold32(bytes), sum);
    }

    void sealRoundTrips_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("sealedSize");
        QTest::newRow("0") << 0 << 31;
        QTest::newRow("1") << 1 << 31;
        QTest::newRow("15") << 15 << 31;
        QTest::newRow("16") << 16 << 32;
        QTest::newRow("76") << 76 << 92;
        QTest::newRow("77") << 77 << 93;
        QTest::newRow("1196") << 1196 << 1212;
        QTest::newRow("1197") << 1197 << 1214;
        QTest::newRow("5000") << 5000 << 5055;
    }
    void sealRoundTrips()
    {
        QFETCH(int, size);
        QFETCH(int, sealedSize);
        const QByteArray original = bytesealTestData(size, quint32(size) + 7);
        QByteArray d = original;
        sealBytes(d);
        QCOMPARE(d.size(), sealedSize);
        QByteArray plain = d;
        QVERIFY(unsealBytes(plain));
        QCOMPARE(plain, original);

        // The way every caller stores it: sealed, then scrambled.
        QVERIFY(scrambleBytes(d, true));
        QCOMPARE(d.size(), sealedSize + 1);
        QCOMPARE(d.at(d.size() - 1), char(1));
        QVERIFY(scrambleBytes(d, false));
        QCOMPARE(d.size(), sealedSize);
        QVERIFY(unsealBytes(d));
        QCOMPARE(d, original);
    }

    // A changed data or check bit is caught; a changed filler bit is not.
    void sealDetectsChangedDataBits_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("1") << 1;
        QTest::newRow("9") << 9;
        QTest::newRow("15") << 15;
        QTest::newRow("16") << 16;
        QTest::newRow("40") << 40;
        QTest::newRow("77") << 77;
        QTest::newRow("1197") << 1197;
    }
    void sealDetectsChangedDataBits()
    {
        QFETCH(int, size);
        const QByteArray original = bytesealTestData(size, quint32(size) * 31 + 1);
        QByteArray sealed = original;
        sealBytes(sealed);
        const bool shortForm = size <= 15;
        const int first = shortForm ? 1 : 0;
        const int spread = sealed.size() - first;
        const int checkBytes = size <= 15 ? 1 : (size <= 76 ? 2 : 4);
        const QVector<int> u = bytesealTestFillerBits(spread, size + checkBytes);
        int dataBytesSeen = 0;
        for (int k = 0; k < spread; ++k) {
            const int at = first + k;
            if (u[k] < 8) {
                // Bit 0 is the lowest data bit of this spread byte.
                QByteArray broken = sealed;
                broken[at] = char(broken.at(at) ^ 0x01);
                const QByteArray keep = broken;
                QVERIFY2(!unsealBytes(broken), qPrintable(QStringLiteral("data bit of byte %1").arg(at)));
                QCOMPARE(broken, keep);
                ++dataBytesSeen;
            }
            if (u[k] > 0) {
                // Bit 7 is filler whenever the byte carries any.
                QByteArray changed = sealed;
                changed[at] = char(changed.at(at) ^ 0x80);
                QVERIFY2(unsealBytes(changed), qPrintable(QStringLiteral("filler bit of byte %1").arg(at)));
                QCOMPARE(changed, original);
            }
        }
        QVERIFY(dataBytesSeen > 0);
        if (shortForm) {
            // Header bits 2-3 and 6-7 are filler.
            for (int bit : {2, 3, 6, 7}) {
                QByteArray changed = sealed;
                changed[0] = char(changed.at(0) ^ (1 << bit));
                QVERIFY(unsealBytes(changed));
                QCOMPARE(changed, original);
            }
        }
    }

    void sealVariesWithTime()
    {
        const QByteArray original("remembered account");
        QByteArray a = original;
        sealBytes(a);
        zt::test::waitForNextMillisecond();
        QByteArray b = original;
        sealBytes(b);
        QVERIFY(a != b);
        QVERIFY(unsealBytes(a));
        QVERIFY(unsealBytes(b));
        QCOMPARE(a, original);
        QCOMPARE(b, original);
    }

    void unsealRejectsShortStrings()
    {
        for (int n : {0, 1, 30}) {
            QByteArray d(n, 'x');
            QVERIFY(!unsealBytes(d));
            QCOMPARE(d, QByteArray(n, 'x'));
        }
    }

    void scrambleLengthAndMarker()
    {
        QByteArray d30 = bytesealTestData(30, 1);
        const QByteArray keep30 = d30;
        QVERIFY(!scrambleBytes(d30, true));
        QCOMPARE(d30, keep30);

        const QByteArray d31 = bytesealTestData(31, 2);
        QByteArray s = d31;
        QVERIFY(scrambleBytes(s, true));
        QCOMPARE(s.size(), 32);
        QCOMPARE(s.at(31), char(1));
        QVERIFY(s.left(31) != d31);
        QByteArray back = s;
        QVERIFY(scrambleBytes(back, false));
        QCOMPARE(back, d31);

        // Without the marker, or too short to carry one, nothing is undone.
        QByteArray noMarker = s;
        noMarker[31] = char(2);
        const QByteArray keepNoMarker = noMarker;
        QVERIFY(!scrambleBytes(noMarker, false));
        QCOMPARE(noMarker, keepNoMarker);
        QByteArray tooShort = d31;
        tooShort[30] = char(1);
        const QByteArray keepShort = tooShort;
        QVERIFY(!scrambleBytes(tooShort, false));
        QCOMPARE(tooShort, keepShort);
    }

    void scrambleMixesEveryByte()
    {
        // A single changed input byte changes most of the scrambled string.
        const QByteArray a(200, '\0');
        QByteArray b = a;
        b[100] = char(1);
        QByteArray sa = a;
        QByteArray sb = b;
        QVERIFY(scrambleBytes(sa, true));
        QVERIFY(scrambleBytes(sb, true));
        int differing = 0;
        for (int i = 0; i < 200; ++i)
            differing += sa.at(i) != sb.at(i);
        QVERIFY2(differing > 150, qPrintable(QString::number(differing)));
    }

    void scrambleKeyComesFromConfiguration()
    {
        // Long enough for the four-byte check value, so garbage never passes it.
        const QByteArray original = bytesealTestData(120, 99);
        QByteArray sealed = original;
        sealBytes(sealed);

        QByteArray builtIn = sealed;
        QVERIFY(scrambleBytes(builtIn, true));

        // A configuration without the key, or with a malformed one, keeps the built-in key.
        for (const QByteArray &ini : {QByteArray("[ztcfg]\ndebug=0\n"),
                                      QByteArray("[ztcfg]\nscrambleKey=0123456789abcdef0123456789abcde\n"),
                                      QByteArray("[ztcfg]\nscrambleKey=0123456789abcdef0123456789abcdeg\n")}) {
            TestEnv::writeIni(ini);
            QByteArray again = sealed;
            QVERIFY(scrambleBytes(again, true));
            QCOMPARE(again, builtIn);
        }

        TestEnv::writeIni("[ztcfg]\nscrambleKey=0123456789ABCDEF00000000000000A5\n");
        QByteArray own = sealed;
        QVERIFY(scrambleBytes(own, true));
        QVERIFY(own != builtIn);
        QByteArray ownBack = own;
        QVERIFY(scrambleBytes(ownBack, false));
        QVERIFY(unsealBytes(ownBack));
        QCOMPARE(ownBack, original);

        // Data scrambled with the built-in key does not read under another key.
        QByteArray foreign = builtIn;
        QVERIFY(scrambleBytes(foreign, false));
        QVERIFY(!unsealBytes(foreign));
    }
};

ZT_TEST_MAIN(TestByteSeal)
#include "tst_byteseal.moc"
