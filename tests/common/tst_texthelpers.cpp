/*
 * Checks the small text helpers shared by the program: escaping for SQL and XML, folding of
 * accented letters, colours and dates as text, e-mail checks, Czech grammar and ordering, and
 * summaries. Nearly every test is a table of inputs and expected results, where a _data slot fills
 * the rows and the slot of the same name runs once for each. The folding test instead walks a
 * whole range of code units against a table written out separately here. No test depends on
 * another having run.
 */
#include "support/testenv.h"

#include "common/parsing/texthelpers.h"

#include <QLineEdit>
#include <QSet>
#include <QVector>

using namespace zt;

namespace {

// The letter folding table as it is written down for the helper: each ASCII
// letter with the code units that fold to it.
struct FoldRow {
    // The case counts: capitals fold to capitals and small letters to small ones, with sharp s
    // (0xDF) as the exception, listed under 'S'.
    char letter;
    QVector<ushort> units;
};

// Both ends are included: unitRange(0xC8, 0xCB) gives four units. last must stay below 0xFFFF,
// because a ushort counter would wrap to 0 there and the loop would not end.
QVector<ushort> unitRange(ushort first, ushort last)
{
    QVector<ushort> v;
    for (ushort u = first; u <= last; ++u)
        v << u;
    return v;
}

// Ligatures sit under their first letter, so that one unit still folds to one: 0xC6 under 'A',
// 0x152 under 'O', 0x132 under 'I'. A unit may appear in one row only, which the test checks while
// loading the table.
QVector<FoldRow> foldRows()
{
    return {
        {'A', unitRange(0xC0, 0xC6) << 0x100 << 0x102 << 0x104},
        {'C', {0xC7, 0x106, 0x108, 0x10A, 0x10C}},
        {'D', {0xD0, 0x10E, 0x110}},
        {'E', unitRange(0xC8, 0xCB) << 0x112 << 0x114 << 0x116 << 0x118 << 0x11A},
        {'G', {0x11C, 0x11E, 0x120, 0x122}},
        {'H', {0x124, 0x126}},
        {'I', unitRange(0xCC, 0xCF) << 0x128 << 0x12A << 0x12C << 0x12E << 0x130 << 0x132},
        {'J', {0x134}},
        {'K', {0x136}},
        {'L', {0x139, 0x13B, 0x13D, 0x13F, 0x141}},
        {'N', {0xD1, 0x143, 0x145, 0x147, 0x14A}},
        {'O', unitRange(0xD2, 0xD6) << 0xD8 << 0x14C << 0x14E << 0x150 << 0x152},
        {'R', {0x154, 0x156, 0x158}},
        {'S', {0xDF, 0x15A, 0x15C, 0x15E, 0x160}},
        {'T', {0x162, 0x164, 0x166}},
        {'U', unitRange(0xD9, 0xDC) << 0x168 << 0x16A << 0x16C << 0x16E << 0x170 << 0x172},
        {'W', {0x174}},
        {'Y', {0xDD, 0x176, 0x178}},
        {'Z', {0x179, 0x17B, 0x17D}},
        {'a', unitRange(0xE0, 0xE6) << 0x101 << 0x103 << 0x105},
        {'c', {0xE7, 0x107, 0x109, 0x10B, 0x10D}},
        {'d', {0x10F, 0x111}},
        {'e', unitRange(0xE8, 0xEB) << 0x113 << 0x115 << 0x117 << 0x119 << 0x11B},
        {'g', {0x11D, 0x11F, 0x121, 0x123}},
        {'h', {0x125, 0x127}},
        {'i', unitRange(0xEC, 0xEF) << 0x129 << 0x12B << 0x12D << 0x12F << 0x131 << 0x133},
        {'j', {0x135}},
        {'k', {0x137, 0x138}},
        {'l', {0x13A, 0x13C, 0x13E, 0x140, 0x142}},
        {'n', {0xF1, 0x144, 0x146, 0x148, 0x149, 0x14B}},
        {'o', unitRange(0xF2, 0xF6) << 0xF8 << 0x14D << 0x14F << 0x151 << 0x153},
        {'r', {0x155, 0x157, 0x159}},
        {'s', {0x15B, 0x15D, 0x15F, 0x161}},
        {'t', {0x163, 0x165, 0x167}},
        {'u', unitRange(0xF9, 0xFC) << 0x169 << 0x16B << 0x16D << 0x16F << 0x171 << 0x173},
        {'w', {0x175}},
        {'y', {0xFD, 0xFF, 0x177}},
        {'z', {0x17A, 0x17C, 0x17E}},
    };
}

} // namespace

class TestTextHelpers : public QObject {
    Q_OBJECT

private slots:
    // Only the apostrophe is changed. Each one becomes two, so three give six, while double
    // quotes, backslashes, semicolons and comment dashes come through as they are.
    void sqlEscapeDoublesApostrophes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << "O'Brien" << "O''Brien";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("three apostrophes") << "'''" << "''''''";
        QTest::newRow("quotes and backslashes pass")
            << QStringLiteral("say \"hi\" \\ end") << QStringLiteral("say \"hi\" \\ end");
        QTest::newRow("statement text") << "x'); DROP TABLE items; --" << "x''); DROP TABLE items; --";
    }
    void sqlEscapeDoublesApostrophes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(sqlEscape(text), expected);
    }

    // Proves the table and the helper against each other over 0xC0 to 0x17E: each of the 191 units
    // is either listed as unchanged or has a row, so neither a gap in the table nor a wrong letter
    // goes unnoticed.
    void latinBaseLetterFollowsTheFoldingTable()
    {
        QHash<ushort, char> expected;
        for (const FoldRow &row : foldRows())
            for (ushort u : row.units) {
                // Inserting into a QHash replaces an existing value silently, so a unit listed
                // under two letters has to be caught before the insert.
                QVERIFY2(!expected.contains(u), qPrintable(QString::number(u, 16)));
                expected.insert(u, row.letter);
            }
        // Two arithmetic signs (0xD7, 0xF7) and the letters thorn and small eth, which have no
        // base letter here. Capital eth, 0xD0, is not among them: it folds to 'D'.
        const QSet<ushort> unchanged{0xD7, 0xDE, 0xF0, 0xF7, 0xFE};
        for (ushort u = 0xC0; u <= 0x17E; ++u) {
            // Names the unit in failure messages, padded to four digits: 0xC0 becomes "U+00c0".
            const QString where = QStringLiteral("U+%1").arg(u, 4, 16, QLatin1Char('0'));
            if (unchanged.contains(u)) {
                QCOMPARE(latinBaseLetter(u), u);
            } else {
                // Asked first because value() gives 0 for a missing key, which would read as a
                // wrong fold and not as a hole in the table.
                QVERIFY2(expected.contains(u), qPrintable(where + QStringLiteral(" missing from table")));
                QVERIFY2(latinBaseLetter(u) == ushort(expected.value(u)), qPrintable(where));
            }
        }
        // Just outside the range, and far beyond it.
        for (ushort u : {ushort(0xBF), ushort(0x17F), ushort('a'), ushort(0x3B1), ushort(0x416)})
            QCOMPARE(latinBaseLetter(u), u);
    }

    // Folding replaces character by character, so even ligatures give one letter each: six in, six
    // out. Text outside the folded range, such as Greek and Cyrillic, is kept.
    void removeDiacriticsKeepsLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("czech") << QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy")
                               << QStringLiteral("Prilis zlutoucky kun upel dabelske ody");
        QTest::newRow("sharp s") << QStringLiteral("Straße") << QStringLiteral("StraSe");
        QTest::newRow("ligatures") << QStringLiteral("ÆŒĲæœĳ") << QStringLiteral("AOIaoi");
        QTest::newRow("kept in range") << QStringLiteral("×Þð÷þ") << QStringLiteral("×Þð÷þ");
        QTest::newRow("greek and cyrillic") << QStringLiteral("αβγ Жж") << QStringLiteral("αβγ Жж");
        QTest::newRow("empty") << QString() << QString();
    }
    void removeDiacriticsKeepsLength()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString got = removeDiacritics(text);
        QCOMPARE(got, expected);
        // Equal length means that a position found in the folded text is also valid in the
        // original one.
        QCOMPARE(got.size(), text.size());
    }

    // The text is "#" and then alpha, red, green and blue, two small hexadecimal digits each; an
    // invalid colour gives an empty text.
    void colorToText_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("expected");
        QTest::newRow("invalid") << QColor() << "";
        QTest::newRow("opaque red") << QColor(255, 0, 0) << "#ffff0000";
        QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << "#00000000";
        // Alpha 0x0A must be written "0a". Without the leading zero the text would be eight
        // characters long and the digits would shift.
        QTest::newRow("small alpha padded") << QColor(0x12, 0xAB, 0x56, 0x0A) << "#0a12ab56";
        // Hue 120 at full saturation and value is pure green, and alpha 128 is 0x80, hence
        // "#8000ff00".
        QTest::newRow("hsv converted") << QColor::fromHsv(120, 255, 255, 128) << "#8000ff00";
    }
    void colorToText()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, expected);
        // The zt:: is needed: inside the class the plain name finds this slot, which hides the
        // helper of the same name. The same goes for the other slots named after their helper.
        QCOMPARE(zt::colorToText(colour), expected);
    }

    // Reading is lenient in two places: the first character may be anything, and an alpha that is
    // not hexadecimal counts as 0. The length of nine and the six colour digits are what decide
    // validity.
    void textToColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("lower") << "#0a12ab56" << true << QColor(0x12, 0xAB, 0x56, 0x0A);
        QTest::newRow("upper") << "#80FF8000" << true << QColor(255, 128, 0, 128);
        QTest::newRow("first char not examined") << "x0a12ab56" << true << QColor(0x12, 0xAB, 0x56, 0x0A);
        QTest::newRow("bad alpha reads 0") << "#zz123456" << true << QColor(0x12, 0x34, 0x56, 0);
        QTest::newRow("seven chars") << "#ff0000" << false << QColor();
        QTest::newRow("colour name") << "red" << false << QColor();
        // Has exactly the nine characters of a full colour text, so length alone would let it
        // through; its last six, "ngered", are not hexadecimal.
        QTest::newRow("nine-letter colour name") << "orangered" << false << QColor();
        QTest::newRow("empty") << "" << false << QColor();
        QTest::newRow("bad rgb") << "#ffgggggg" << false << QColor();
    }
    void textToColor()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QColor, expected);
        const QColor got = zt::textToColor(text);
        QCOMPARE(got.isValid(), valid);
        // For invalid texts only the validity is compared. rgba() compares the 8-bit channels,
        // which is all the text carries.
        if (valid)
            QCOMPARE(got.rgba(), expected.rgba());
    }

    // Covers both ends of the alpha range and a value in between; a fully transparent colour must
    // come back valid, not be taken for "no colour".
    void colourTextRoundTrips()
    {
        for (const QColor &c : {QColor(1, 2, 3, 4), QColor(255, 255, 255, 255), QColor(0, 0, 0, 0),
                                QColor(200, 100, 50, 127)}) {
            const QColor back = zt::textToColor(zt::colorToText(c));
            QVERIFY(back.isValid());
            QCOMPARE(back.rgba(), c.rgba());
        }
    }

    // A blank and a "T" between date and time mean the same moment, in local time. Anything
    // unreadable gives an invalid QDateTime.
    void parseDbDateTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime t(QDate(2020, 1, 31), QTime(8, 15, 0));
        QTest::newRow("blank") << "2020-01-31 08:15:00" << t;
        QTest::newRow("T") << "2020-01-31T08:15:00" << t;
        QTest::newRow("garbage") << "yesterday" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void parseDbDateTime()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const QDateTime got = zt::parseDbDateTime(text);
        QCOMPARE(got.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(got, expected);
    }

    // The host needs at least two labels and may not end in a dot, but a label of one letter is
    // enough, as in "a.b". The local part takes an apostrophe and a plus, but no blank and no two
    // dots in a row.
    void isValidEmail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("simple") << "jan.novak2@skola.cz" << true;
        QTest::newRow("capitals") << "JAN.NOVAK@SKOLA.CZ" << true;
        QTest::newRow("three labels, hyphen") << "a@mail.zs-brno.cz" << true;
        QTest::newRow("special chars") << "o'brien+x@a.b" << true;
        QTest::newRow("no at sign") << "jan.novak.skola.cz" << false;
        QTest::newRow("host ends in dot") << "jan@skola.cz." << false;
        QTest::newRow("single label host") << "jan@localhost" << false;
        QTest::newRow("blank") << "jan novak@skola.cz" << false;
        QTest::newRow("double dot local") << "jan..novak@skola.cz" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isValidEmail()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(zt::isValidEmail(text), valid);
    }

    void xmlEscape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The ampersands that the replacements bring in must not be escaped themselves: "<" gives
        // "&lt;" and not "&amp;lt;".
        QTest::newRow("all five") << "<&\"'>" << "&lt;&amp;&quot;&apos;&gt;";
        // Escaping is not idempotent: text already escaped is escaped again, so it has to be done
        // exactly once.
        QTest::newRow("entity escaped again") << "&amp;" << "&amp;amp;";
        QTest::newRow("plain") << "abc" << "abc";
    }
    void xmlEscape()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(zt::xmlEscape(text), expected);
    }

    void setWidgetTextColorSetsAllGroups()
    {
        QLineEdit edit;
        // Taken before the call, to show afterwards that only the text colour changed and the
        // background did not.
        const QColor base = edit.palette().color(QPalette::Active, QPalette::Base);
        setWidgetTextColor(&edit, Qt::red);
        // A colour set for the active group alone would vanish when the window loses focus or the
        // field is disabled.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(edit.palette().color(g, QPalette::Text), QColor(Qt::red));
        QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Base), base);
    }

    // From a thousand up the rows follow the count of thousands, which is spoken first: 2000 and
    // 2999 answer like 2, 20000 like 20, 200000 like 200. Hence 1000 is false though 100 is true.
    // Zero and negative numbers are false.
    void needsSeBeforeNumber_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("se");
        const QList<QPair<int, bool>> rows{
            {-5, false}, {0, false},     {1, false},      {2, true},       {3, true},
            {4, true},   {5, false},     {17, true},      {20, false},     {27, false},
            {30, true},  {40, true},     {70, true},      {100, true},     {150, true},
            {199, true}, {200, true},    {299, true},     {1000, false},   {2000, true},
            {2999, true}, {7000, true},  {20000, false},  {29999, false},  {200000, true},
            {300000, true}, {11, false}, {12, false}};
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QString::number(r.first))) << r.first << r.second;
    }
    void needsSeBeforeNumber()
    {
        QFETCH(int, n);
        QFETCH(bool, se);
        QCOMPARE(zt::needsSeBeforeNumber(n), se);
    }

    // Czech order whatever the system locale: "Č" between "C" and "D", "ch"
    // after "h".
    void czechCompare_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("Bod Čára") << QStringLiteral("Bod") << QStringLiteral("Čára");
        QTest::newRow("Čára Elipsa") << QStringLiteral("Čára") << QStringLiteral("Elipsa");
        QTest::newRow("Cesta Čára") << QStringLiteral("Cesta") << QStringLiteral("Čára");
        QTest::newRow("hrad chata") << QStringLiteral("hrad") << QStringLiteral("chata");
        QTest::newRow("Rostliny Řeka") << QStringLiteral("Rostliny") << QStringLiteral("Řeka");
    }

    void czechCompare()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // Sorting needs a consistent order, so each pair is compared both ways round and a text
        // must equal itself.
        QVERIFY(zt::czechCompare(before, after) < 0);
        QVERIFY(zt::czechCompare(after, before) > 0);
        QCOMPARE(zt::czechCompare(before, before), 0);
    }

    void caseInsensitiveCompare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("both empty") << "" << "" << 0;
        QTest::newRow("empty first") << "" << "a" << -1;
        QTest::newRow("empty second") << "a" << "" << 1;
        QTest::newRow("abc ABD") << "abc" << "ABD" << -1;
        QTest::newRow("case only") << "ABC" << "abc" << 0;
        // Folding the case must reach beyond ASCII: "ř", "í" and "š" equal their capitals.
        QTest::newRow("czech case") << QStringLiteral("Příliš") << QStringLiteral("PŘÍLIŠ") << 0;
        QTest::newRow("prefix") << "ab" << "abc" << -1;
        QTest::newRow("greater") << "b" << "A" << 1;
    }
    void caseInsensitiveCompare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        // The helper takes bare UTF-16 pointers. utf16() gives zero-terminated data owned by the
        // strings, which stay alive and unchanged during the call.
        const int r = zt::caseInsensitiveCompare(a.utf16(), b.utf16());
        // Reduces the result to -1, 0 or 1, since for two texts that are not empty only the sign
        // is laid down.
        QCOMPARE((r > 0) - (r < 0), sign);
        // With one side empty the exact value is fixed as well: -1 when the first is empty, 1 when
        // the second is.
        if (sign == -1 && a.isEmpty())
            QCOMPARE(r, -1);
        if (sign == 1 && b.isEmpty())
            QCOMPARE(r, 1);
    }

    // The summary is the full length, a blank and at most the first 80 characters, so 200 letters
    // give "200 " and 80 of them. The blank stays even for an empty text: "0 ".
    void textSummary_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QString long200;
        for (int i = 0; i < 200; ++i)
            long200 += QChar('a' + i % 26);
        QTest::newRow("200 chars") << long200 << QStringLiteral("200 ") + long200.left(80);
        QTest::newRow("empty") << "" << "0 ";
        QTest::newRow("short") << "abc" << "3 abc";
    }
    void textSummary()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(zt::textSummary(text), expected);
    }

    // Markup is dropped and a paragraph end becomes a line feed between paragraphs, with none
    // after the last. A text that merely contains "<" is not taken for HTML and is returned
    // unchanged.
    void plainTextOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bold html") << "<b>x</b>" << "x";
        QTest::newRow("paragraphs") << "<p>a</p><p>b</p>" << "a\nb";
        QTest::newRow("plain") << "a < b and c" << "a < b and c";
        // The parser would take minutes: the text is read without it.
        QTest::newRow("100,000 nested elements")
            << QString(QStringLiteral("<b>").repeated(100000) + QStringLiteral("Ahoj <i>světe</i>")) << "Ahoj světe";
    }
    void plainTextOf()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(zt::plainTextOf(text), expected);
    }
};

ZT_TEST_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
