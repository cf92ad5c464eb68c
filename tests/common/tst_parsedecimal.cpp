// Numbers typed with a decimal comma or a decimal point.

#include "support/testenv.h"

#include "common/parsing/parsedecimal.h"

// Runs zt::parseDecimal over a table of texts, checking both the value and the success flag, with
// refused texts expected to give 0.
class TestParseDecimal : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("comma") << QStringLiteral("1,5") << 1.5 << true;
        QTest::newRow("point") << QStringLiteral("1.5") << 1.5 << true;
        // The comma is read as the decimal point, so the result is 1 and not 1000.
        QTest::newRow("comma is never a group separator") << QStringLiteral("1,000") << 1.0 << true;
        QTest::newRow("negative") << QStringLiteral("-0,25") << -0.25 << true;
        QTest::newRow("letters") << QStringLiteral("abc") << 0.0 << false;
        QTest::newRow("two commas") << QStringLiteral("1,2,3") << 0.0 << false;
        QTest::newRow("empty") << QString() << 0.0 << false;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, ok);
        // Starts as the opposite of the expected flag, so a parser that never sets it fails the
        // row.
        bool converted = !ok;
        QCOMPARE(zt::parseDecimal(text, &converted), value);
        QCOMPARE(converted, ok);
        // The flag is optional: a null pointer must be accepted and change nothing in the value.
        QCOMPARE(zt::parseDecimal(text, nullptr), value);
    }
};

ZT_TEST_MAIN(TestParseDecimal)
#include "tst_parsedecimal.moc"
