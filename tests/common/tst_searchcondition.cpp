/*
 * Checks the search line that mixes free text with conditions such as "2>5", in two steps that
 * follow each other in use: splitting the line into free text and conditions, then testing a
 * condition against the text of a cell. Columns are typed counting from 1 but stored counting from
 * 0. Something that merely looks like a condition is no error; it stays part of the text around
 * it.
 */
#include "support/testenv.h"

#include "common/parsing/searchcondition.h"

using zt::SearchCondition;

namespace {

// "cell op value" for each condition, joined by "|".
QString searchconditionText(const QList<SearchCondition> &conditions)
{
    // No conditions give an empty string, which is what rows with an empty last column expect.
    QStringList parts;
    for (const SearchCondition &c : conditions)
        parts << QString::number(c.cell) + c.op + c.value;
    return parts.join(QLatin1Char('|'));
}

} // namespace

class TestSearchCondition : public QObject {
    Q_OBJECT
private slots:
    void parsesFindText_data();
    void parsesFindText();
    void conditionHolds_data();
    void conditionHolds();
};

void TestSearchCondition::parsesFindText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("dataColumns");
    QTest::addColumn<QString>("freeText");
    QTest::addColumn<QString>("conditions");

    // The typed column 2 is stored as cell 1. The blank in front of the condition belongs to
    // neither part.
    QTest::newRow("free text and a greater-than") << "abc 2>5" << 3 << "abc" << "1>5";
    QTest::newRow("column beyond the data columns is text") << "4=x" << 3 << "4=x" << "";
    QTest::newRow("empty value dropped") << "1=" << 3 << "" << "";
    // The blank between the conditions is a separator and no value, so the first condition is
    // dropped, and the second still counts.
    QTest::newRow("empty value before the next condition dropped") << "1= 2<3" << 3 << "" << "1<3";
    QTest::newRow("trailing blank kept in the value") << "1=abc " << 3 << "" << "0=abc ";
    QTest::newRow("two-digit column, two-character operator") << "10<=5" << 12 << "" << "9<=5";
    // Column 10 needs at least ten data columns. With nine, the whole piece becomes free text and
    // is not cut down to column 1 or 0.
    QTest::newRow("two-digit column too large") << "10<=5" << 9 << "10<=5" << "";
    QTest::newRow(">= not split into > and =") << "2>=x" << 3 << "" << "1>=x";
    // A rejected column does not end the free text, which runs on to the next valid condition.
    QTest::newRow("rejected column stays in the free text") << "abc 13=4 2>5" << 3 << "abc 13=4" << "1>5";
    QTest::newRow("rejected column stays in a value") << "1=a 7=b" << 3 << "" << "0=a 7=b";
    // Both blanks before the second condition are left out of the first value, unlike the trailing
    // blank at the end of the line above, which is kept.
    QTest::newRow("two conditions") << "1=a  2=b" << 3 << "" << "0=a|1=b";
    QTest::newRow("leading zero is no column") << "01=5" << 3 << "01=5" << "";
    QTest::newRow("column needs white space before it") << "a1=5" << 3 << "a1=5" << "";
    QTest::newRow("column too large for an integer") << "99999999999=5" << 3 << "99999999999=5" << "";
    // The 2 follows an equals sign and not white space, so it starts no new condition: the value
    // is "2=3".
    QTest::newRow("operator inside a value") << "1=2=3" << 3 << "" << "0=2=3";
    QTest::newRow("free text around nothing") << "plain words" << 3 << "plain words" << "";
}

void TestSearchCondition::parsesFindText()
{
    QFETCH(QString, text);
    QFETCH(int, dataColumns);
    QFETCH(QString, freeText);
    QFETCH(QString, conditions);

    // The preset text shows whether the parser sets the free text in every row, also where it has
    // to be empty.
    QString free = QStringLiteral("unset");
    const QList<SearchCondition> found = zt::parseSearchText(text, dataColumns, &free);
    QCOMPARE(free, freeText);
    QCOMPARE(searchconditionText(found), conditions);
}

void TestSearchCondition::conditionHolds_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("holds");

    QTest::newRow("= contains, any case") << "=" << "AB" << "xaby" << true;
    QTest::newRow("= missing") << "=" << "ab" << "xy" << false;
    // The cell stands on the left: 12 > 5 holds as numbers, while as texts "12" would sort before
    // "5".
    QTest::newRow("> numbers, not texts") << ">" << "5" << "12" << true;
    QTest::newRow("< numbers, not texts") << "<" << "10" << "9" << true;
    // The cell is no number, so both sides are compared as texts, and "x" comes after "5".
    QTest::newRow("> text against a number") << ">" << "5" << "x" << true;
    QTest::newRow("<= equal") << "<=" << "7" << "7" << true;
    QTest::newRow(">= equal") << ">=" << "7" << "7" << true;
    QTest::newRow("< equal") << "<" << "7" << "7" << false;
    QTest::newRow("> equal") << ">" << "7" << "7" << false;
    QTest::newRow("blanks around a number") << ">" << " 5 " << "6" << true;
    QTest::newRow("negative numbers") << "<" << "-2" << "-10" << true;
    QTest::newRow("texts compared without case") << "<" << "b" << "A" << true;
    // This row shows that case is ignored: by character code "a" (97) is greater than "B" (66),
    // but without case it comes first.
    QTest::newRow("texts compared without case, reversed") << ">" << "B" << "a" << false;
}

void TestSearchCondition::conditionHolds()
{
    QFETCH(QString, op);
    QFETCH(QString, value);
    QFETCH(QString, cell);
    QFETCH(bool, holds);
    // The cell index plays no part here, as holds gets the text of the cell directly.
    const SearchCondition condition{0, op, value};
    QCOMPARE(condition.holds(cell), holds);
}

ZT_TEST_MAIN(TestSearchCondition)
#include "tst_searchcondition.moc"
