/*
 * Pins down the exact text forms of three encodings: seven-bit bytes packed into six-bit symbols,
 * ints written with the same symbols, and lists of quoted fields. Tables fix the worked forms, and
 * round trips feed encoded values back through the matching decoder. The symbol order tested first
 * underlies both the packed text and the ints. Malformed input is covered as well: unpacking gives
 * an empty result, reading an int returns false, and splitting a list gives either nothing or the
 * fields before the fault.
 */
#include "support/testenv.h"

#include "common/parsing/packedtext.h"

#include <limits>

using namespace zt;

class TestPackedText : public QObject {
    Q_OBJECT

private slots:
    void symbolsAreTheAlphabetInValueOrder()
    {
        const QByteArray alphabet("0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
        QCOMPARE(alphabet.size(), 64);
        for (int v = 0; v < 64; ++v)
            QCOMPARE(symbol6(v), alphabet.at(v));
        // Only the low six bits count.
        QCOMPARE(symbol6(64), '0');
        // The digits take 0 to 9, @ is 10 and A to Z are 11 to 36, so 37 is the underscore. For -1
        // the low six bits are all ones, giving 63, the last symbol.
        QCOMPARE(symbol6(64 + 37), '_');
        QCOMPARE(symbol6(-1), 'z');
    }

    void packText6_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("packed");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("0x7F") << QByteArray("\x7F") << QByteArray("z1");
        // The length is given explicitly because a plain string literal would end at the zero
        // byte. A zero byte still takes two symbols, so it differs from empty text.
        QTest::newRow("zero byte") << QByteArray(1, '\0') << QByteArray("00");
        // 'A' is 1000001: the low six bits give 1, the seventh bit one more 1.
        QTest::newRow("A") << QByteArray("A") << QByteArray("11");
        // Six bytes of seven one-bits are 42 one-bits: seven full symbols.
        QTest::newRow("six 0x7F") << QByteArray(6, '\x7F') << QByteArray(7, 'z');
        // Seven bytes: 49 bits, eight full symbols and one carrying a single bit.
        QTest::newRow("seven 0x7F") << QByteArray(7, '\x7F') << QByteArray("zzzzzzzz1");
        // The eighth bit is not carried.
        QTest::newRow("high bit dropped") << QByteArray("\xC1") << QByteArray("11");
    }
    void packText6()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, packed);
        QCOMPARE(zt::packText6(text), packed);
    }

    void packedTextRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 128; ++b)
            all.append(char(b));
        const QList<QByteArray> texts{
            "a", "ab", "abcdef", "abcdefg", "-d C:\\Učebnice\\x.zt", "https://x.cz/?a=1&b=\"2\"", all};
        // Lengths 0 to 14 run through all remainders of the bit count when divided into sixes,
        // including the full fits at 0, 6 and 12 bytes.
        for (int n = 0; n <= 14; ++n) {
            QByteArray t = all.mid(30, n);
            const QByteArray packed = zt::packText6(t);
            // Seven bits a byte, rounded up to whole symbols: 6 bytes give 47 / 6 = 7 and 7 bytes
            // give 54 / 6 = 9.
            QCOMPARE(packed.size(), (7 * n + 5) / 6);
            QCOMPARE(unpackText6(packed), t);
        }
        for (QByteArray t : texts) {
            // Packing drops the eighth bit, and the Czech letters have it set in UTF-8, so it is
            // cleared first; otherwise the unpacked text could not equal the input.
            for (char &c : t)
                c = char(c & 0x7F);
            const QByteArray packed = zt::packText6(t);
            for (char c : packed)
                QVERIFY(QByteArray("0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz").contains(c));
            QCOMPARE(unpackText6(packed), t);
        }
    }

    void unpackText6Edges_data()
    {
        QTest::addColumn<QByteArray>("packed");
        QTest::addColumn<QByteArray>("text");
        // One symbol holds six bits, too few for a seven-bit byte, so no byte comes out.
        QTest::newRow("single symbol") << QByteArray("z") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // One foreign character voids the whole text: z1 alone would unpack to 0x7F, but z1- gives
        // nothing.
        QTest::newRow("dash") << QByteArray("z1-") << QByteArray();
        QTest::newRow("blank") << QByteArray("z 1") << QByteArray();
        QTest::newRow("non-ascii") << QByteArray("z\xC3\xA1") << QByteArray();
        QTest::newRow("plus") << QByteArray("11+1") << QByteArray();
    }
    void unpackText6Edges()
    {
        QFETCH(QByteArray, packed);
        QFETCH(QByteArray, text);
        QCOMPARE(unpackText6(packed), text);
    }

    // The last symbol holds the low five bits of the magnitude, plus 32 for a negative number; the
    // symbols before it hold six bits each. So 31 is U, 32 is 1 * 32 + 0, written 10, and -1 is 32
    // + 1 = 33, written W. For -32 the last symbol is the sign alone, V.
    void intToText6WorkedForms_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("0") << 0 << QByteArray("0");
        QTest::newRow("31") << 31 << QByteArray("U");
        QTest::newRow("32") << 32 << QByteArray("10");
        QTest::newRow("-1") << -1 << QByteArray("W");
        QTest::newRow("-32") << -32 << QByteArray("1V");
        // 2^31 = 4 * 64^4 * 32: groups 4,0,0,0,0 and a last symbol of sign only.
        QTest::newRow("min") << std::numeric_limits<int>::min() << QByteArray("40000V");
    }
    void intToText6WorkedForms()
    {
        QFETCH(int, n);
        QFETCH(QByteArray, text);
        QCOMPARE(intToText6(n), text);
        // Starts at a value that no row expects, so a call that returned true without setting it
        // would be noticed.
        int back = 12345;
        QVERIFY(textToInt6(text, back));
        QCOMPARE(back, n);
    }

    void packedIntRoundTrips()
    {
        // Several values sit where the length changes: a second symbol is needed from 32 on, a
        // third from 32 * 64 = 2048.
        const QList<int> values{0, 1, -1, 31, -31, 32, 33, -33, 2047, 2048, 65535, -65536, 1000000,
                                -123456789, std::numeric_limits<int>::max(),
                                std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::min() + 1};
        for (int v : values) {
            const QByteArray t = intToText6(v);
            // Five symbols carry 29 bits of magnitude and six carry 35, so six are enough for any
            // int.
            QVERIFY(t.size() >= 1 && t.size() <= 6);
            int back = 0;
            QVERIFY2(textToInt6(t, back), t.constData());
            QCOMPARE(back, v);
        }
    }

    // Two kinds of refusal are told apart. Badly formed text, including more than six symbols,
    // leaves the caller's variable alone; a well-formed number that is too large also returns
    // false but stores its low 32 bits.
    void textToInt6Rejects_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("setsValue");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << QByteArray() << false << 0;
        QTest::newRow("seven symbols") << QByteArray("1000000") << false << 0;
        QTest::newRow("blank") << QByteArray("1 ") << false << 0;
        QTest::newRow("dash") << QByteArray("-1") << false << 0;
        // 2^31 does not fit; its low 32 bits are the smallest int.
        QTest::newRow("2^31") << QByteArray("400000") << true << std::numeric_limits<int>::min();
        // 2^35 - 1: low 32 bits all one.
        QTest::newRow("2^35-1") << QByteArray("zzzzzU") << true << -1;
        // The last z is 63 = 32 + 31, so the number is negative; the low 32 bits of -(2^35 - 1)
        // are 1.
        QTest::newRow("-(2^35-1)") << QByteArray("zzzzzz") << true << 1;
    }
    void textToInt6Rejects()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, setsValue);
        QFETCH(int, value);
        int n = 777;
        QVERIFY(!textToInt6(text, n));
        QCOMPARE(n, setsValue ? value : 777);
    }

    void joinQuotedList_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("line");
        QTest::newRow("quote doubled") << QStringList{"a", "b\"c"} << QStringLiteral("\"a\",\"b\"\"c\"");
        QTest::newRow("empty list") << QStringList() << QString();
        // A list with one empty string becomes a pair of quotes, which keeps it apart from the
        // empty list and its empty line.
        QTest::newRow("one empty string") << QStringList{""} << QStringLiteral("\"\"");
        QTest::newRow("two empty strings") << QStringList{"", ""} << QStringLiteral("\"\",\"\"");
        QTest::newRow("comma inside") << QStringList{"a,b", "c"} << QStringLiteral("\"a,b\",\"c\"");
    }
    void joinQuotedList()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, line);
        QCOMPARE(zt::joinQuotedList(list), line);
        QCOMPARE(zt::splitQuotedList(line), list);
    }

    void splitQuotedList_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("no leading quote") << QStringLiteral("a,\"b\"") << QStringList();
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("trailing comma") << QStringLiteral("\"a\",") << QStringList{"a"};
        // A field counts only if a comma or the end follows its closing quote. Here the first
        // field fails and nothing is left; in the next row the second fails and "a" is kept.
        QTest::newRow("text after first field") << QStringLiteral("\"a\"x,\"b\"") << QStringList();
        QTest::newRow("text after second field") << QStringLiteral("\"a\",\"b\"x") << QStringList{"a"};
        QTest::newRow("comma then no quote") << QStringLiteral("\"a\",b") << QStringList{"a"};
        // Without a closing quote the field runs to the end of the line, so its comma is content
        // and not a separator.
        QTest::newRow("unterminated last") << QStringLiteral("\"a\",\"b,c") << QStringList{"a", "b,c"};
        // The outer two of the six quotes enclose the field; the four inside are two doubled
        // quotes and give two.
        QTest::newRow("doubled quotes") << QStringLiteral("\"\"\"\"\"\"") << QStringList{"\"\""};
        QTest::newRow("czech") << QStringLiteral("\"Učebnice\",\"č\"") << QStringList{"Učebnice", "č"};
    }
    void splitQuotedList()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, list);
        QCOMPARE(zt::splitQuotedList(line), list);
    }

    void quotedBytesUseTheGivenQuote()
    {
        // The lengths are written out here and below because the last field contains a zero byte,
        // which would cut a plain literal short.
        const QList<QByteArray> list{"a", "b\"c", "d'e", QByteArray(), QByteArray("x\0y", 3)};
        const QByteArray dq = joinQuotedBytes(list, '"');
        QCOMPARE(dq, QByteArray("\"a\",\"b\"\"c\",\"d'e\",\"\",\"x\0y\"", 25));
        QCOMPARE(splitQuotedBytes(dq, '"'), list);
        const QByteArray sq = joinQuotedBytes(list, '\'');
        // Only the quote in use is doubled: the double quote in b"c now stays single, while d'e
        // becomes d''e.
        QCOMPARE(sq, QByteArray("'a','b\"c','d''e','','x\0y'", 25));
        QCOMPARE(splitQuotedBytes(sq, '\''), list);
        QCOMPARE(splitQuotedBytes("'a'x", '\''), QList<QByteArray>());
        QCOMPARE(splitQuotedBytes(QByteArray(), '"'), QList<QByteArray>());
    }
};

ZT_TEST_MAIN(TestPackedText)
#include "tst_packedtext.moc"
