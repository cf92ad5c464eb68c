// Exact fractions of decimal texts, products of fractions and the row arrows.

#include "support/testenv.h"

#include "common/geometry/fractions.h"
#include "common/pictures/rowarrows.h"

#include <QImage>
#include <cmath>

using namespace zt;

// Checks the fraction helpers and the arrow images against fixed expected values. Qt Test runs a
// function that has a _data partner once per row of that table: decimal parsing, division of two
// texts and the common divisor work this way. The others call the tested code directly. No state
// is kept between functions, so their order is free.
class TestFractions : public QObject {
    Q_OBJECT
private slots:
    void parseDecimal_data();
    void parseDecimal();
    void value_data();
    void value();
    void gcd_data();
    void gcd();
    void smallProductsAreExact();
    void largeProductIsBestBoundedFraction();
    void tinyProductIsSmallestFraction();
    void rowArrows();
};

void TestFractions::parseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("numerator");
    QTest::addColumn<double>("denominator");
    QTest::newRow("0.50") << "0.50" << 1.0 << 2.0;
    QTest::newRow("10.0") << "10.0" << 10.0 << 1.0;
    QTest::newRow("comma") << "33,3" << 333.0 << 10.0;
    QTest::newRow("integer") << "150" << 150.0 << 1.0;
    // A denominator of 0 marks a text that gives no fraction. Zero itself belongs to this group,
    // along with negative and malformed texts, and the numerators of these rows are not compared.
    QTest::newRow("zero") << "0" << 0.0 << 0.0;
    QTest::newRow("negative") << "-2" << 0.0 << 0.0;
    QTest::newRow("letters") << "abc" << 0.0 << 0.0;
    QTest::newRow("empty") << "" << 0.0 << 0.0;
    // An exponent is no decimal digit: not 1e5 / 10 nor anything else.
    QTest::newRow("exponent") << "1.5e3" << 0.0 << 0.0;
    QTest::newRow("two points") << "1.2.3" << 0.0 << 0.0;
    QTest::newRow("infinity") << "inf" << 0.0 << 0.0;
}

void TestFractions::parseDecimal()
{
    QFETCH(QString, text);
    QFETCH(double, denominator);
    double n = -1, d = -1;
    parseDecimalFraction(n, d, text);
    QCOMPARE(d, denominator);
    if (denominator != 0)
        QTEST(n, "numerator");
}

void TestFractions::value_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("3:2") << "3" << "2" << 1.5;
    QTest::newRow("decimals") << "0.5" << "0,25" << 2.0;
    QTest::newRow("zero numerator") << "0" << "1" << 0.0;
    QTest::newRow("bad denominator") << "1" << "x" << 0.0;
}

void TestFractions::value()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QTEST(fractionValue(a, b), "expected");
}

void TestFractions::gcd_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("12 18") << 12.0 << 18.0 << 6.0;
    QTest::newRow("powers of two") << 64.0 << 48.0 << 16.0;
    QTest::newRow("coprime") << 35.0 << 64.0 << 1.0;
    // Still below 2^53 (9007199254740992), so the double holds this integer exactly; it is 1000
    // times 9007199254740.
    QTest::newRow("large") << 9007199254740000.0 << 1000.0 << 1000.0;
    // Where no common divisor makes sense, for a broken number or a zero, 1 is expected, so
    // dividing by it changes nothing.
    QTest::newRow("not integral") << 1.5 << 3.0 << 1.0;
    QTest::newRow("zero") << 0.0 << 3.0 << 1.0;
}

void TestFractions::gcd()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QTEST(greatestCommonDivisor(a, b), "expected");
    double n = a, d = b;
    reduceFraction(n, d);
    // Only positive whole numbers must end up coprime, as 12/18 does at 2/3; for 1.5 or 0 a
    // divisor of 1 would tell nothing.
    if (a > 0 && b > 0 && std::floor(a) == a && std::floor(b) == b)
        QCOMPARE(greatestCommonDivisor(n, d), 1.0);
}

void TestFractions::smallProductsAreExact()
{
    int n = 0, d = 0;
    multiplyFractions(n, d, 6, 35, 14, 9); // 6/35 x 14/9 = 4/15
    QCOMPARE(n, 4);
    QCOMPARE(d, 15);
    int a = 12, b = 18;
    reduceIntFraction(a, b);
    QCOMPARE(a, 2);
    QCOMPARE(b, 3);
    // A negative term comes back as it was: 4 and 6 share 2, yet -4 is expected rather than -2.
    a = -4;
    b = 6;
    reduceIntFraction(a, b);
    QCOMPARE(a, -4);
}

void TestFractions::largeProductIsBestBoundedFraction()
{
    // (4000000007 / 3999999979) x (5 / 7): both terms of the product exceed ints.
    const quint32 a = 4000000007u, b = 3999999979u, c = 5, d = 7;
    int n = 0, den = 0;
    multiplyFractions(n, den, a, b, c, d);
    QVERIFY(n > 0 && den > 0);
    // The casts come before the divisions because whole-number division would give 1 x 0 = 0 here.
    const long double exact = (static_cast<long double>(a) / b) * (static_cast<long double>(c) / d);
    const long double got = static_cast<long double>(n) / den;
    // Terms near 2^31 give about ten exact digits.
    QVERIFY(std::fabs(static_cast<double>((got - exact) / exact)) < 1e-10);
    int rn = n, rd = den;
    reduceIntFraction(rn, rd);
    QCOMPARE(rn, n);
    QCOMPARE(rd, den);
    // A product larger than any int: the largest fraction there is.
    multiplyFractions(n, den, 4000000007u, 3, 4000000009u, 7);
    QCOMPARE(n, 2147483647);
    QCOMPARE(den, 1);
}

void TestFractions::tinyProductIsSmallestFraction()
{
    int n = 0, d = 0;
    // The true product is 1 / 1.6e19, far below 1/2147483647, but the result must stay positive
    // instead of collapsing to 0; the reverse product stops at 2147483647/1.
    multiplyFractions(n, d, 1, 4000000000u, 1, 4000000000u);
    QCOMPARE(n, 1);
    QCOMPARE(d, 2147483647);
    multiplyFractions(n, d, 4000000000u, 1, 4000000000u, 1);
    QCOMPARE(n, 2147483647);
    QCOMPARE(d, 1);
}

void TestFractions::rowArrows()
{
    QImage *up = nullptr;
    QImage *down = nullptr;
    // The images come back through the pointers and belong to the caller, which deletes both at
    // the end.
    makeRowArrowImages(&up, &down);
    QCOMPARE(up->size(), QSize(11, 14));
    QCOMPARE(up->format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(down->format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(up->pixel(5, 0), qRgba(0, 0, 0, 255));
    QCOMPARE(up->pixel(1, 8), qRgba(0, 0, 0, 255));
    QCOMPARE(qAlpha(up->pixel(1, 7 - 1)), 0);
    QCOMPARE(up->pixel(0, 10), qRgba(63, 63, 63, 255));
    QCOMPARE(up->pixel(9, 7), qRgba(127, 127, 127, 255));
    QCOMPARE(up->pixel(4, 1), qRgba(127, 127, 127, 255));
    QCOMPARE(qAlpha(up->pixel(5, 11)), 0);
    // The down arrow is the up arrow flipped top to bottom: with 14 rows, row 0 of one must equal
    // row 13 of the other.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 11; ++x)
            QCOMPARE(down->pixel(x, 13 - y), up->pixel(x, y));
    delete up;
    delete down;
}

ZT_TEST_MAIN(TestFractions)
#include "tst_fractions.moc"
