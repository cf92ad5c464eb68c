// Page values: point lists, the scale check and readings, grid types and the
// distance between letters.

#include "support/testenv.h"

#include "document/records/pagecacherecord.h"
#include "document/records/pagevalues.h"

#include <climits>

using PointList = QList<QPoint>;

// Checks how a page's stored text and numbers are turned into usable values, without opening a
// document. Apart from gridOfPagingStateCache, the tests come in pairs: the function ending in
// _data fills a table, and Qt Test runs the function of the same name once per row. QFETCH hands
// the columns over by name, and its type has to match the column's type exactly. A row goes either
// straight to a free function in zt or into a new PageCacheRecord whose fields are set and then
// read through its methods, so no row depends on another.
class TestPageValues : public QObject {
    Q_OBJECT

private slots:
    void isValidScale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // An empty text counts as valid, while a text holding just a blank does not, so the check
        // must not trim its input first.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("1:100") << "1:100" << true;
        QTest::newRow("25:3") << "25:3" << true;
        QTest::newRow("0:5") << "0:5" << false;
        QTest::newRow("1:0") << "1:0" << false;
        QTest::newRow("leading zero") << "1:05" << false;
        // The check covers the ratio alone. The form with a decimals part is refused here,
        // although scaleText() and scaleDecimals() split exactly that form.
        QTest::newRow("decimals part") << "1:100#2" << false;
        QTest::newRow("leading blank") << " 1:100" << false;
        QTest::newRow("trailing blank") << "1:100 " << false;
        QTest::newRow("one number") << "100" << false;
        QTest::newRow("decimal point") << "1.5:2" << false;
        QTest::newRow("blank only") << " " << false;
    }

    void isValidScale()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(zt::isValidScale(text), valid);
    }
    void parsePointList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<PointList>("points");
        QTest::addColumn<QString>("error");
        // One semicolon at the very end closes the list and starts no new part, so it gives
        // neither a point nor an error.
        QTest::newRow("final semicolon") << "1,2;3,4;" << PointList{{1, 2}, {3, 4}} << "";
        QTest::newRow("blanks around") << "  5,6 \n" << PointList{{5, 6}} << "";
        QTest::newRow("negative") << "-1,-2" << PointList{{-1, -2}} << "";
        QTest::newRow("empty") << "" << PointList{} << "";
        QTest::newRow("only a semicolon") << ";" << PointList{} << "";
        // Reading stops at the first bad part and keeps the points before it: 1,2 stays, the empty
        // second part is quoted in the message, and 3,4 is never reached.
        QTest::newRow("empty part") << "1,2;;3,4" << PointList{{1, 2}}
                                    << "\"\" neobsahuje čárku.";
        QTest::newRow("comma first") << "1,2;,5" << PointList{{1, 2}}
                                     << "\",5\" neobsahuje čárku.";
        QTest::newRow("no comma") << "12" << PointList{} << "\"12\" neobsahuje čárku.";
        QTest::newRow("not a number") << "1,x;3,4" << PointList{}
                                      << "\"1,x\" nepodařilo převést na čísla.";
        QTest::newRow("decimal") << "7,8;1.5,2" << PointList{{7, 8}}
                                 << "\"1.5,2\" nepodařilo převést na čísla.";
        QTest::newRow("second comma") << "1,2,3" << PointList{}
                                      << "\"1,2,3\" nepodařilo převést na čísla.";
        // Coordinates that fit an int but lie beyond a million either way are pulled back to the
        // limit without an error: 2000000000 becomes 1000000 and -2147483648 becomes -1000000.
        QTest::newRow("beyond any page") << "2000000000,-2147483648;5,1000001" << PointList{{1000000, -1000000}, {5, 1000000}}
                                         << "";
    }

    void parsePointList()
    {
        QFETCH(QString, text);
        QFETCH(PointList, points);
        QFETCH(QString, error);
        // The list starts with a point no row expects, which shows that parsePointList() clears
        // its output even when the text is empty or its first part fails.
        PointList got{{99, 99}};
        QCOMPARE(zt::parsePointList(text, got), error);
        QCOMPARE(got, points);
    }

    void scaleReadings_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("decimals");
        QTest::newRow("1:100#2") << "1:100#2" << "1:100" << 0.01 << 2;
        // The factor is the first number divided by the second, here 2 / 1. Decimals above 3 are
        // cut to 3, so 7 reads as 3.
        QTest::newRow("2:1#7") << "2:1#7" << "2:1" << 2.0 << 3;
        QTest::newRow("#5 alone") << "#5" << "" << 1.0 << 3;
        QTest::newRow("1:100#x") << "1:100#x" << "1:100" << 0.01 << 1;
        // A decimals part that is negative or no number falls back to 1, the same value as when
        // the part is absent.
        QTest::newRow("negative decimals") << "1:4#-1" << "1:4" << 0.25 << 1;
        QTest::newRow("no decimals part") << "1:50" << "1:50" << 0.02 << 1;
        QTest::newRow("decimal numbers") << "2.5:0.5#0" << "2.5:0.5" << 5.0 << 0;
        QTest::newRow("empty") << "" << "" << 1.0 << 1;
        QTest::newRow("colon first") << ":5" << ":5" << 1.0 << 1;
        // A zero on either side gives the neutral factor 1.0, which keeps measurementText() from
        // dividing by zero.
        QTest::newRow("zero") << "0:5" << "0:5" << 1.0 << 1;
        QTest::newRow("second zero") << "5:0" << "5:0" << 1.0 << 1;
        QTest::newRow("unreadable") << "a:b#2" << "a:b" << 1.0 << 2;
    }

    void scaleReadings()
    {
        QFETCH(QString, scale);
        QFETCH(QString, text);
        QFETCH(double, factor);
        QFETCH(int, decimals);
        zt::PageCacheRecord page;
        page.scale = scale;
        QCOMPARE(page.scaleText(), text);
        QCOMPARE(page.scaleFactor(), factor);
        QCOMPARE(page.scaleDecimals(), decimals);
    }

    void measurementText_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("text");
        // The shown value is the length divided by 10 and then by the scale factor: 125 / 10 / 1
        // gives 12.5. With no unit, no blank follows the number.
        QTest::newRow("no scale, no unit") << "" << "" << 125.0 << "12.5";
        QTest::newRow("1:100 in m, 2 decimals") << "1:100#2" << "m" << 125.0 << "1250.00 m";
        // 125 / 10 / 2 is 6.25, which zero decimals turn into 6. The unit is only appended and
        // does not change the number.
        QTest::newRow("2:1, no decimals") << "2:1#0" << "cm" << 125.0 << "6 cm";
        QTest::newRow("three decimals at most") << "1:1#9" << "" << 1.0 << "0.100";
    }

    void measurementText()
    {
        QFETCH(QString, scale);
        QFETCH(QString, unit);
        QFETCH(double, length);
        QFETCH(QString, text);
        zt::PageCacheRecord page;
        page.scale = scale;
        page.unit = unit;
        QCOMPARE(page.measurementText(length), text);
    }

    void gridTypes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("gridType");
        // Kind and step are packed as kind + 256 * step, here 1 + 256 * 40 = 10241. The step
        // therefore has to stay within 0 to 255, and anything outside gives -1.
        QTest::newRow("kind 1 step 40") << 1 << 40 << 10241;
        QTest::newRow("kind 2 step 0") << 2 << 0 << 2;
        QTest::newRow("kind 2 step 255") << 2 << 255 << 65282;
        QTest::newRow("kind 2 step 256") << 2 << 256 << -1;
        QTest::newRow("kind 1 step -1") << 1 << -1 << -1;
        QTest::newRow("kind 3") << 3 << 10 << -1;
        QTest::newRow("kind 0") << 0 << 0 << -1;
    }

    void gridTypes()
    {
        QFETCH(int, kind);
        QFETCH(int, step);
        QFETCH(int, gridType);
        QCOMPARE(zt::makeGridType(kind, step), gridType);
        // A refused pair has nothing to read back: the -1 would not return the kind and step the
        // row started with.
        if (gridType == -1)
            return;
        zt::PageCacheRecord page;
        page.gridType = gridType;
        QCOMPARE(page.gridKind(), kind);
        QCOMPARE(page.gridStep(), step);
    }

    void gridOfPagingStateCache()
    {
        zt::PageCacheRecord page;
        // The value -1 must not be unpacked as kind and step; both readings hand it on as -1.
        page.gridType = -1;
        QCOMPARE(page.gridKind(), -1);
        QCOMPARE(page.gridStep(), -1);
        page.gridType = 3; // other kinds are stored as the plain kind
        QCOMPARE(page.gridKind(), 3);
        QCOMPARE(page.gridStep(), 0);
    }

    void letterAdvance_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("coords");
        QTest::addColumn<double>("advance");
        // The three letters that are not blanks take one point each. Only steps inside a word
        // count, so 10 to 14 gives 4 and the jump from 14 to 30 between the words is left out.
        QTest::newRow("two words") << "ab c" << "10,0;14,0;30,0" << 4.0;
        QTest::newRow("too few points") << "ab c" << "10,0;14,0" << 0.0;
        QTest::newRow("too many points") << "ab" << "10,0;14,0;20,0" << 0.0;
        // Runs of blanks use up no points: abc has the steps 2 and 4, de has the step 4. The sum
        // is written with 2.0 so that the value is a double, as the column demands.
        QTest::newRow("blanks dropped") << "  abc   de " << "0,0;2,0;6,0;40,0;44,0" << (2.0 + 4 + 4) / 3;
        // A step to the left is left out of both the sum and the count. Of -5 and 3 only 3
        // remains, divided by 1.
        QTest::newRow("falling steps ignored") << "abc" << "10,0;5,0;8,0" << 3.0;
        QTest::newRow("single letters only") << "a b" << "1,0;9,0" << 0.0;
        QTest::newRow("bad coords") << "ab" << "1,0;x,0" << 0.0;
        QTest::newRow("nothing") << "" << "" << 0.0;
    }

    void letterAdvance()
    {
        QFETCH(QString, letters);
        QFETCH(QString, coords);
        QFETCH(double, advance);
        zt::PageCacheRecord page;
        page.letters = letters;
        page.coords = coords;
        QCOMPARE(page.averageLetterAdvance(), advance);
    }

    void averageLetterAdvanceOfARun_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("advance");
        // Points at x 0, 3, 1, 7, 9.
        QTest::newRow("all") << 5 << 0 << (3.0 + 6 + 2) / 3;
        // The run covers x 1, 7 and 9, so the steps 6 and 2 average to 4.
        QTest::newRow("from 2") << 3 << 2 << 4.0;
        QTest::newRow("one point") << 1 << 0 << 0.0;
        QTest::newRow("past the end") << 3 << 3 << 0.0;
        QTest::newRow("falling only") << 2 << 1 << 0.0;
        // start + count beyond the int range must not wrap into a valid range.
        QTest::newRow("start at the int limit") << 2 << INT_MAX << 0.0;
        QTest::newRow("count at the int limit") << INT_MAX << 1 << 0.0;
        // In wrapping 32-bit arithmetic this sum would come out as -4 and pass a plain comparison
        // with the five points.
        QTest::newRow("both large") << INT_MAX - 1 << INT_MAX - 1 << 0.0;
    }

    void averageLetterAdvanceOfARun()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(double, advance);
        const PointList points{{0, 0}, {3, 0}, {1, 0}, {7, 0}, {9, 0}};
        // QCOMPARE compares doubles with a relative tolerance, which absorbs rounding in 11 / 3,
        // but an expected 0.0 is met only by an exact zero.
        QCOMPARE(zt::averageLetterAdvance(count, points, start), advance);
        // A negative word length gives 0.0 for the whole call, even though the first word alone
        // would have the valid step 0 to 3.
        QCOMPARE(zt::averageWordLetterAdvance({2, -1}, points), 0.0);
    }
};

// The Q_OBJECT class is defined in this .cpp file, so the .moc include below has to stay: it
// brings in the meta-object code through which Qt Test finds the slots.
ZT_TEST_MAIN(TestPageValues)
#include "tst_pagevalues.moc"
