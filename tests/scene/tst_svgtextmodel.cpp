// The text of glyph-drawn pages: which data is read, how bare glyph positions
// become lines (left to right, right to left, columns, cut at bands and wide
// gaps), the reading order of two columns, and the texts of ranges.

#include "scene/items/text/svgtextmodel.h"
#include "support/testenv.h"

#include <QtTest>

using namespace zt;

namespace {

// One glyph per letter, a 10-unit square below and right of its placement point.
QByteArray modelData(const QByteArray &placements, const QByteArray &glyphs = "0 0 10 10 0041\n"
                                                                                "0 0 10 10 0042\n"
                                                                                "0 0 10 10 0043\n")
{
    // The layout is a header, one line per glyph ending in its character code, an empty line, one
    // line per placement (x, y, glyph index), then the drawing. The glyph list ends in its own
    // line feed, so the one added here makes the separating empty line; a caller's list must end
    // the same way.
    return "SVG TEXT\n" + glyphs + "\n" + placements + "<svg version=\"1.2\"></svg>";
}

// Needs a model that has parsed its data. The first and last of a line are placement indexes, both
// included.
QString lineTexts(SvgTextModel &model)
{
    model.buildLines();
    QStringList texts;
    for (const SvgTextModel::Line &line : model.lines())
        texts << model.placementText(line.first, line.last);
    return texts.join(QLatin1Char('|'));
}

} // namespace

class TestSvgTextModel : public QObject {
    Q_OBJECT
private slots:
    void parseAcceptance_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("good") << modelData("0 20 0\n") << true;
        QTest::newRow("no header") << QByteArray("SVG TEX\n0 0 1 1\n\n0 0 0\n<svg a></svg>") << false;
        // The data only has to begin with the header.
        QTest::newRow("longer header") << QByteArray("SVG TEXTS\n0 0 1 1\n\n0 0 0\n<svg a></svg>") << true;
        QTest::newRow("header with more on its line")
            << QByteArray("SVG TEXT 2\n0 0 1 1\n\n0 0 0\n<svg a></svg>") << true;
        // Only the form of a four-character code is checked, so half a surrogate pair passes.
        // Longer codes that are no character, as in the next two rows, do not reject the data
        // either, whereas the four-character 00g1 further down does.
        QTest::newRow("half of a pair in four digits") << modelData("0 20 0\n", "0 -10 10 10 d83d\n") << true;
        QTest::newRow("five digits beyond Unicode") << modelData("0 20 0\n", "0 -10 10 10 FFFFFF\n") << true;
        QTest::newRow("five digits not hexadecimal") << modelData("0 20 0\n", "0 -10 10 10 1F60G\n") << true;
        QTest::newRow("header ending in CR LF") << QByteArray("SVG TEXT\r\n0 0 1 1\r\n\r\n0 0 0\r\n<svg a></svg>")
                                                << true;
        QTest::newRow("drawing not after a line feed")
            << QByteArray("SVG TEXT\n0 -10 10 10\n\n0 20 0 <svg a></svg>") << false;
        QTest::newRow("no placement") << modelData(QByteArray()) << false;
        QTest::newRow("no glyph") << QByteArray("SVG TEXT\n\n0 0 0\n<svg a></svg>") << false;
        // The default list has three glyphs, so 2 is the last valid index.
        QTest::newRow("index out of range") << modelData("0 20 3\n") << false;
        QTest::newRow("bad number") << modelData("0 2x 0\n") << false;
        QTest::newRow("bad character") << modelData("0 20 0\n", "0 -10 10 10 00g1\n") << false;
        QTest::newRow("missing height") << modelData("0 20 0\n", "0 -10 10\n") << false;
        QTest::newRow("no space in drawing") << QByteArray("SVG TEXT\n0 0 1 1\n\n0 0 0\n<svg>") << false;
    }
    void parseAcceptance()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);
        SvgTextModel model;
        // parse returns the byte offset where the drawing starts, or -1 on failure. The text
        // before the drawing contains no '<', so the first one found marks the expected offset.
        const int offset = model.parse(data);
        if (accepted)
            QCOMPARE(offset, data.indexOf('<'));
        else
            QCOMPARE(offset, -1);
    }

    void glyphCharacters()
    {
        SvgTextModel model;
        // A two-digit code leaves the character at 0, yet the glyph stays in the list with its
        // box. Dropping it would shift the indexes that the placements refer to.
        QVERIFY(model.parse(modelData("0 20 0\n", "1 2 3 4 00e1\n1 2 3 4 e1\n1 2 3 4 1F600\n")) > 0);
        QCOMPARE(model.glyph(0).character, 0xE1u);
        QCOMPARE(model.glyph(1).character, 0u);
        QCOMPARE(model.glyph(1).height, 4.0);
        // Characters beyond the 16-bit range are read and spelled as pairs.
        QCOMPARE(model.glyph(2).character, 0x1F600u);
        // Parsing again on the same model replaces what it held before.
        QVERIFY(model.parse(modelData("0 20 0\n0 20 2\n", "1 2 3 4 00e1\n1 2 3 4 e1\n1 2 3 4 1F600\n")) > 0);
        QCOMPARE(model.placementText(0, 1), QString::fromUtf8("á😀"));
        // Two glyphs holding the halves of one pair spell its character.
        QVERIFY(model.parse(modelData("0 20 0\n10 20 1\n", "1 2 3 4 d83d\n1 2 3 4 de00\n")) > 0);
        QCOMPARE(model.placementText(0, 1), QString::fromUtf8("😀"));
    }

    void wordBreaks()
    {
        SvgTextModel model;
        // The empty line between placements marks the break. The gap is a single unit (10 to 11),
        // the same as between letters of one word, so distance plays no part here.
        QVERIFY(model.parse(modelData("0 20 0\n\n11 20 1\n")) > 0);
        QVERIFY(model.placement(0).breakAfter);
        QCOMPARE(model.placementText(0, 1), QStringLiteral("A B"));
        // A glyph without a character is a break too, and none comes first.
        QVERIFY(model.parse(modelData("0 20 0\n11 20 2\n22 20 1\n", "0 0 10 10 0041\n0 0 10 10 0042\n0 0 10 10\n"))
                > 0);
        QCOMPARE(model.placementText(0, 2), QStringLiteral("A B"));
    }

    void lines_data()
    {
        QTest::addColumn<QByteArray>("placements");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<int>("firstFlags");
        // The glyphs are 10 wide and 11 apart, so neighbours leave a gap of 1. In the wide gap row
        // "B" ends at 21 and "C" starts at 60, which cuts the line.
        QTest::newRow("left to right") << QByteArray("0 20 0\n11 20 1\n22 20 2\n") << "ABC" << 1;
        // Here x falls from 30 to 8, and the text still follows the order of placement.
        QTest::newRow("right to left") << QByteArray("30 20 0\n19 20 1\n8 20 2\n") << "ABC" << 2;
        QTest::newRow("wide gap") << QByteArray("0 20 0\n11 20 1\n60 20 2\n") << "AB|C" << 1;
        QTest::newRow("two bands") << QByteArray("0 20 0\n11 20 1\n22 60 2\n") << "AB|C" << 1;
        // The glyphs share x and step 12 down, so the direction is vertical; the added hint tells
        // which way the columns follow each other.
        QTest::newRow("column") << QByteArray("0 0 0\n0 12 1\n0 24 2\n") << "ABC"
                                << int(SvgTextModel::TopToBottom | SvgTextModel::HintLeftToRight);
        QTest::newRow("column upwards") << QByteArray("0 24 0\n0 12 1\n0 0 2\n") << "ABC"
                                        << int(SvgTextModel::BottomToTop | SvgTextModel::HintLeftToRight);
    }
    void lines()
    {
        QFETCH(QByteArray, placements);
        QFETCH(QString, texts);
        QFETCH(int, firstFlags);
        SvgTextModel model;
        QVERIFY(model.parse(modelData(placements)) > 0);
        QCOMPARE(lineTexts(model), texts);
        QCOMPARE(model.lines().first().flags, firstFlags);
    }

    void columnsReadDown()
    {
        // Two columns whose lines stand side by side: each is read down first.
        QByteArray placements;
        // These are glyph indexes as text. The second column uses them in reverse, so reading
        // across would give AAA|CCC|BBB and so on, which the expected text tells apart from
        // reading down.
        const char *letters[] = {"0", "1", "2"};
        for (int column = 0; column < 2; ++column) {
            for (int row = 0; row < 3; ++row) {
                for (int k = 0; k < 3; ++k)
                    placements += QByteArray::number(column * 100 + k * 11) + ' '
                                  + QByteArray::number(20 + row * 20) + ' ' + letters[column == 0 ? row : 2 - row]
                                  + '\n';
            }
        }
        SvgTextModel model;
        QVERIFY(model.parse(modelData(placements)) > 0);
        QCOMPARE(lineTexts(model), QStringLiteral("AAA|BBB|CCC|CCC|BBB|AAA"));
    }

    void sortToleratesOverlaps()
    {
        // Boxes overlapping every way give an order that is no consistent
        // ranking; every line still comes exactly once.
        QByteArray placements;
        // The multipliers scatter 60 boxes of 10 units over a 50 by 45 area in the same way on
        // every run: (0, 0), (37, 8), (24, 16) and so on.
        for (int i = 0; i < 60; ++i)
            placements += QByteArray::number((i * 37) % 50) + ' ' + QByteArray::number((i * 53) % 45) + ' '
                          + QByteArray::number(i % 3) + '\n';
        SvgTextModel model;
        QVERIFY(model.parse(modelData(placements)) > 0);
        model.buildLines();
        // Counts how often each placement occurs in the lines: 0 would mean lost, 2 repeated.
        // std::sort has undefined behaviour when its comparison is inconsistent, so such input
        // must not reach it unguarded.
        QVector<int> seen(model.placementCount(), 0);
        for (const SvgTextModel::Line &line : model.lines())
            for (int p = line.first; p <= line.last; ++p)
                ++seen[p];
        QCOMPARE(seen, QVector<int>(model.placementCount(), 1));
    }

    void rangesAndBoxes()
    {
        SvgTextModel model;
        QVERIFY(model.parse(modelData("0 20 0\n11 20 1\n\n22 20 2\n0 60 0\n11 60 1\n")) > 0);
        QVERIFY(model.isValidRange({0, 1, 1, 3}));
        QVERIFY(!model.isValidRange({1, 0, 3, 1}));
        QVERIFY(!model.isValidRange({0, 2, 0, 4}));
        QVERIFY(!model.isValidRange({0, 1, 3, 4}));
        // Placement 1 starts at x = 11 and placement 2 ends at 22 + 10 = 32, hence the width of
        // 21.
        QCOMPARE(model.linePartBox(0, 1, 2), QRectF(11, 20, 21, 10));
        QCOMPARE(model.rangeText({0, 1, 1, 3}), QStringLiteral("B C\nA"));
        // Even with a limit of 1 the text runs on to the word break and ends in dots. With room to
        // spare, as in the last check, it stops at the end of the text without them.
        const QString from = model.textFrom(0, 0, 1);
        QCOMPARE(from, QStringLiteral("AB ..."));
        QCOMPARE(model.textFrom(1, 3, 100), QStringLiteral("AB"));
    }
};

ZT_TEST_MAIN(TestSvgTextModel)
#include "tst_svgtextmodel.moc"
