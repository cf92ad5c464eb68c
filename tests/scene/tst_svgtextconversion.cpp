// Converting glyph-drawn pages into SVG text data: the exact layout of the data,
// the page offsets, duplicate and clipped glyphs, the rewritten page, the file
// beside the page, and the pages refused with their codes.

#include "scene/items/text/svgtextconversion.h"
#include "scene/items/text/svgtextmodel.h"
#include "support/testenv.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zt;

namespace {

// Boxes of 10 x 10 and 8 x 10 tell the two glyph records apart. Several tests replace the quoted
// codes "0041" and "0042" in a copy, so their spelling here must stay as it is; otherwise the
// replacement silently does nothing.
const QByteArray convSymbols =
    "<symbol id=\"a\" data-unicode=\"0041\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 Z\"></path></symbol>\n"
    "<symbol id=\"b\" data-unicode=\"0042\"><path style=\"stroke:none\" d=\"M0 0 L8 0 L8 10 L0 10 Z\"></path></symbol>\n";

// The element is closed by a tag of its own because the self-closed form is refused, as the row
// "use not closed" shows.
QByteArray use(const char *id, int x, int y)
{
    return QByteArray("<use xlink:href=\"#") + id + "\" x=\"" + QByteArray::number(x) + "\" y=\""
           + QByteArray::number(y) + "\"></use>";
}

// Two glyphs of one group with a space comment between them. In the data the comment becomes an
// empty line between the two placements, which the model reads as a space. It is built when the
// program starts, so it must stay below use().
const QByteArray convGroup = "<g style=\"fill:rgb(0,0,255)\">" + use("a", 5, 7) + "<!--space-->" + use("b", 20, 7) + "</g>";

// The groups are put right behind the defs and the svg is closed straight after them. Tests pass
// other symbols or another view box to spoil or shift just that part.
QByteArray drawing(const QByteArray &groups, const QByteArray &symbols = convSymbols,
                   const QByteArray &viewBox = "0 0 200 100")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200px\" height=\"100px\" viewBox=\"" + viewBox
           + "\"><defs>" + symbols + "</defs>" + groups + "</svg>";
}

// The line breaks around the content matter: rewrittenForPage looks for the commented closing tag
// followed by a break and the body's end.
QByteArray page(const QByteArray &inner)
{
    return "<html><head></head><body>\n" + inner + "\n</body></html>";
}

// The placement lines of the data.
QByteArray placements(const QByteArray &data)
{
    // The first empty line ends the glyph records, so searching from the front is right even when
    // further empty lines mark spaces among the placements. What follows, up to the first "<" of
    // the drawing, is the placements. This holds for data of a successful conversion.
    const int start = data.indexOf("\n\n") + 2;
    return data.mid(start, data.indexOf('<') - start);
}

// What one conversion returned: 0 or the code of the refusal, the error text, and the data.
struct Result {
    int code;
    QString error;
    QByteArray data;
};

// Gathers the output arguments of buildSvgText into one value. By default no rewritten page and no
// picture list are asked for, and that decides some outcomes: a page with an image layer is then
// refused with 7. Tests that want the data in a file call buildSvgText themselves.
Result convert(const QByteArray &source, bool rewrite = false, QByteArray *updated = nullptr,
               QList<SvgTextImage> *images = nullptr, const QRect *clip = nullptr, const QPolygonF *polygon = nullptr)
{
    Result r;
    r.code = buildSvgText(r.error, r.data, updated, source, rewrite, images, QString(), clip, polygon);
    return r;
}

} // namespace

// The tests build their pages from the helpers above, use() inside drawing() inside page(), and
// compare the code, the data and, where asked for, the rewritten page. Most checks depend on the
// two glyphs of convGroup at (5, 7) and (20, 7), so moving them changes the expected numbers
// throughout.
class TestSvgTextConversion : public QObject {
    Q_OBJECT
private slots:
    void layout()
    {
        const Result r = convert(page(drawing(convGroup)));
        QCOMPARE(r.code, 0);
        // A glyph record is the box of the outline and the character code; a placement is x, y and
        // the index of its record, so "20 7 1" puts the second glyph at (20, 7). The drawing of 11
        // x 11 is one larger than the bigger glyph's 10 x 10. The path style common to both glyphs
        // moves to a group around them.
        const QByteArray expected =
            "SVG TEXT\n0 0 10 10 0041\n0 0 8 10 0042\n\n5 7 0\n\n20 7 1\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xlink=\"http://www.w3.org/1999/xlink\" width=\"11px\" "
            "height=\"11px\" viewBox=\"0 0 11 11\" version=\"1.2\">\n"
            "<g style=\"fill:rgb(0,0,255)\"><g style=\"stroke:none\">\n"
            "<path id=\"i0\" d=\"M0 0 L10 0 L10 10 L0 10 Z\"/>\n"
            "<path id=\"i1\" d=\"M0 0 L8 0 L8 10 L0 10 Z\"/>\n"
            "</g></g>\n</svg>";
        QCOMPARE(r.data, expected);
        SvgTextModel model;
        // Reads the data back with the class that consumes it, so that writer and reader agree on
        // the format; the empty line comes out as the space in "A B".
        QVERIFY(model.parse(r.data) > 0);
        QCOMPARE(model.placementText(0, 1), QStringLiteral("A B"));
    }

    void singleGlyphAndOtherBodies()
    {
        // One glyph keeps its path style; a body that is no single path is
        // wrapped whole; a symbol without a character writes none.
        const QByteArray symbols =
            convSymbols + "<symbol id=\"c\"><rect x=\"0\" y=\"0\" width=\"4\" height=\"6\"/></symbol>";
        // Two styles with one glyph each, which gives two groups in the data.
        const QByteArray groups = "<g style=\"fill:black\">" + use("a", 0, 0) + "</g><g style=\"fill:red\">"
                                  + use("c", 30, 0) + "</g>";
        const Result r = convert(page(drawing(groups, symbols)));
        QCOMPARE(r.code, 0);
        // The record ends right after the box because symbol c has no data-unicode.
        QVERIFY(r.data.contains("0 0 4 6\n"));
        QVERIFY(r.data.contains("<g style=\"fill:black\">\n<path id=\"i0\" style=\"stroke:none\" d="));
        // The rect is kept as it stands, in a group carrying the glyph's id; a path would take the
        // id itself.
        QVERIFY(r.data.contains("<g style=\"fill:red\">\n<g id=\"i1\"><rect x=\"0\" y=\"0\" width=\"4\" height=\"6\"/></g>\n</g>\n"));
    }

    void pageOffsets_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("placed");
        // The origin of the view box is subtracted: 5 - 3 = 2, 7 - 4 = 3 and 20 - 3 = 17.
        QTest::newRow("view box origin") << page(drawing(convGroup, convSymbols, "3 4 200 100"))
                                         << QByteArray("2 3 0\n\n17 3 1\n");
        // A relative wrapper shifts the glyphs by 8 in both directions, 5 + 8 = 13 and 7 + 8 = 15.
        // The comment in front of the drawing is skipped and not refused.
        QTest::newRow("relative wrapper")
            << page("<div style=\"position: relative\"><!-- c -->" + drawing(convGroup) + "</div>")
            << QByteArray("13 15 0\n\n28 15 1\n");
        // The div's own left and top are added, 5 + 10 = 15 and 7 + 0 = 7, without the 8 of the
        // relative wrapper. The property name is matched whatever its case, and a zero needs no
        // unit.
        QTest::newRow("absolute div")
            << page("<div style=\"POSITION:absolute;left:10px;top:0\">" + drawing(convGroup) + "</div>")
            << QByteArray("15 7 0\n\n30 7 1\n");
    }
    void pageOffsets()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, placed);
        const Result r = convert(source);
        QCOMPARE(r.code, 0);
        QCOMPARE(placements(r.data), placed);
    }

    void pictureRecords()
    {
        // Position, size and stacking order come from each picture's style, in
        // page order; a style without z-index stacks at 0.
        QByteArray source = page("<div style=\"position:absolute\">"
                                 "<img src=\"./a_page_1_1.png\" style=\"LEFT: 10.5px; top:-0.5px;width:20px;height:30.25px;z-index:5\">"
                                 "<img style=\"z-index: 1;left:0px;top:2px;width:4px;height:6px\" src=\"b.png\">"
                                 "<img src=\"c.png\" style=\"left:1px;top:1px;width:2px;height:3px\"></div>"
                                 + drawing(convGroup));
        QList<SvgTextImage> images;
        QString error;
        QByteArray data;
        // Rewriting and a picture list are both requested here; the plain convert() call asks for
        // neither and gets code 7 for a page with an image layer.
        QCOMPARE(buildSvgText(error, data, &source, source, true, &images, QString()), 0);
        QCOMPARE(images.size(), 3);
        // The leading "./" is dropped from the name.
        QCOMPARE(images.at(0).name, QStringLiteral("a_page_1_1.png"));
        // Written as "LEFT: 10.5px" in the page: upper case, the space after the colon and the
        // fraction are all accepted, as is the negative top below.
        QCOMPARE(images.at(0).left, 10.5);
        QCOMPARE(images.at(0).top, -0.5);
        QCOMPARE(images.at(0).width, 20.0);
        QCOMPARE(images.at(0).height, 30.25);
        QCOMPARE(images.at(0).zIndex, 5.0);
        // In this picture the style stands before src, so the order of the attributes must not
        // matter.
        QCOMPARE(images.at(1).name, QStringLiteral("b.png"));
        QCOMPARE(images.at(1).top, 2.0);
        QCOMPARE(images.at(1).zIndex, 1.0);
        QCOMPARE(images.at(2).name, QStringLiteral("c.png"));
        QCOMPARE(images.at(2).height, 3.0);
        QCOMPARE(images.at(2).zIndex, 0.0);
    }

    void rewrittenForPage()
    {
        // The page passed as its own updated source, as the source check does.
        QByteArray source = page("<div style=\"position:relative\">"
                                 "<div style=\"position:absolute\"><img src=\"./pic.png\" style=\"left:0px;top:0px;width:5px;height:5px;z-index:2\"></div>"
                                 + drawing("<g style=\"fill:black\">" + use("a", 5, 7) + use("x", 9, 9) + "</g>")
                                 + "</div>");
        QList<SvgTextImage> images;
        QString error;
        QByteArray data;
        QCOMPARE(buildSvgText(error, data, &source, source, true, &images, QString()), 0);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.at(0).name, QStringLiteral("pic.png"));
        // The use of the unknown symbol x adds no placement and is no error. The position stays
        // (5, 7) despite the relative wrapper, because rewriting comments the wrapper out; without
        // rewriting, the row "relative wrapper" gets 8 added.
        QCOMPARE(placements(data), QByteArray("5 7 0\n"));
        // Wrapper tags are turned into comments and not deleted, so they can still be found in the
        // page.
        QVERIFY(source.contains("<!--<div style=\"position:relative\">-->"));
        QVERIFY(source.contains("<!--</div>-->\n</body>"));
        // The image layer goes into a comment as well; its pictures live on in the list checked
        // above.
        QVERIFY(source.contains("<!--<div style=\"position:absolute\"><img "));
        // The unused symbol and the use of a missing one are gone.
        QVERIFY(!source.contains("id=\"b\""));
        QVERIFY(!source.contains("#x"));
        QVERIFY(source.contains("#a"));
    }

    void duplicatesAndStyles()
    {
        // Three cases in one page: a repeat inside a group, the same glyph and place in another
        // group of equal style, and the same symbol in another style.
        const QByteArray groups = "<g style=\"fill:black\">" + use("a", 5, 7) + use("a", 5, 7) + "</g>"
                                  + "<g style=\"fill:black\">" + use("a", 5, 7) + "</g>"
                                  + "<g style=\"fill:red\">" + use("a", 40, 7) + "</g>";
        const Result r = convert(page(drawing(groups)));
        QCOMPARE(r.code, 0);
        // Once per group; one glyph per style and symbol.
        QCOMPARE(placements(r.data), QByteArray("5 7 0\n5 7 0\n40 7 1\n"));
        // The same box and code appear twice because a record belongs to a pair of style and
        // symbol.
        QVERIFY(r.data.startsWith("SVG TEXT\n0 0 10 10 0041\n0 0 10 10 0041\n\n"));
    }

    void clipping()
    {
        const QByteArray source = page(drawing(convGroup));
        // Glyph a covers x 5 to 15 and stays although it sticks out past the edge at 12; glyph b
        // starts at 20 and goes.
        const QRect rect(0, 0, 12, 20);
        Result r = convert(source, false, nullptr, nullptr, &rect);
        QCOMPARE(r.code, 0);
        QCOMPARE(placements(r.data), QByteArray("5 7 0\n"));

        // Only glyphs whose centre (10, 12) lies inside the polygon stay.
        const QPolygonF outside({QPointF(0, 0), QPointF(9, 0), QPointF(0, 30)});
        // At the height of the centre, y = 12, the triangle reaches just to x = 9 * (1 - 12 / 30)
        // = 5.4, short of 10.
        r = convert(source, false, nullptr, nullptr, &rect, &outside);
        QCOMPARE(r.code, 0);
        // Nothing left after clipping is no error: the code is 0 and the data are empty, without
        // even the header.
        QVERIFY(r.data.isEmpty());
        const QPolygonF around({QPointF(0, 0), QPointF(12, 0), QPointF(12, 20), QPointF(0, 20)});
        r = convert(source, false, nullptr, nullptr, &rect, &around);
        QCOMPARE(placements(r.data), QByteArray("5 7 0\n"));

        // A rectangle further right: the kept glyph's position is rewritten,
        // and the break before it is not written.
        QByteArray updated;
        // Glyph b moves to 20 - 16 = 4 and takes index 0, since the record of the clipped glyph a
        // is not written.
        const QRect right(16, 0, 30, 20);
        r = convert(source, false, &updated, nullptr, &right);
        QCOMPARE(placements(r.data), QByteArray("4 7 0\n"));
        // The page gets the new position with two decimals, while the data above have the plain
        // "4". The page is updated here although rewrite is false.
        QVERIFY(updated.contains("x=\"4.00\""));
        // The drawing in the page takes on the size of the rectangle, and its view box starts at
        // zero again.
        QVERIFY(updated.contains("width=\"30px\" height=\"20px\" viewBox=\"0 0 30 20\""));
        QVERIFY(!updated.contains("#a"));

        // Only plain pages are clipped.
        r = convert(page("<div style=\"position:relative\">" + drawing(convGroup) + "</div>"), false, nullptr,
                    nullptr, &rect);
        QCOMPARE(r.code, 1001);
        r = convert(page(drawing(convGroup, convSymbols, "1 0 10 10")), false, nullptr, nullptr, &rect);
        // The view box has an origin other than zero, which is accepted as long as no clipping is
        // asked for.
        QCOMPARE(r.code, 1004);
    }

    // Each row departs from an accepted page in the one thing its name states. The error text
    // repeats the code as digits, except for 1005 and 1007, which carry a message with the
    // quotation marks as part of the text.
    void refusedPages_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        const QByteArray good = drawing(convGroup);
        QTest::newRow("no drawing") << page("<p>x</p>") << 1 << "1";
        QTest::newRow("drawing not closed") << page("<svg a>") << 2 << "2";
        QTest::newRow("no body") << QByteArray(good) << 3 << "3";
        QTest::newRow("text before the drawing") << page("<p>x</p>" + good) << 5 << "5";
        // Refused because convert() asks neither for rewriting nor for pictures; pictureRecords
        // passes both and such a layer is accepted.
        QTest::newRow("image layer not asked for")
            << page("<div style=\"position:absolute\"><img src=\"p.png\" style=\"left:0px\"></div>" + good) << 7 << "7";
        QTest::newRow("after the drawing") << page(good + "<p>") << 90 << "90";
        QTest::newRow("no defs") << page("<svg a><g style=\"x\">" + use("a", 0, 0) + "</g></svg>") << 105 << "105";
        // A second attribute beside the style is enough to refuse the group.
        QTest::newRow("group attributes") << page(drawing("<g style=\"x\" id=\"y\">" + use("a", 0, 0) + "</g>"))
                                          << 114 << "114";
        QTest::newRow("use without reference")
            << page(drawing("<g style=\"x\"><use x=\"0\" y=\"0\"></use></g>")) << 117 << "117";
        QTest::newRow("use not closed") << page(drawing("<g style=\"x\"><use xlink:href=\"#a\" x=\"0\" y=\"0\"/></g>"))
                                        << 125 << "125";
        QTest::newRow("x not a number")
            << page(drawing("<g style=\"x\"><use xlink:href=\"#a\" x=\"q\" y=\"0\"></use></g>")) << 123 << "123";
        // The added symbol repeats the id a with a different outline. An exact copy is accepted,
        // see sameSymbolTwiceAccepted.
        QTest::newRow("same id, other symbol")
            << page(drawing(convGroup, convSymbols + "<symbol id=\"a\"><path d=\"M0 0\"></path></symbol>")) << 1005
            << QString::fromUtf8("\"Různé symboly mají stejné id a\"");
        // The replacement works on a copy, as replace() changes the array it is called on. Two
        // digits are refused, while the four of "0041" and the five of "1F600" pass.
        QTest::newRow("short character notation")
            << page(drawing(convGroup, QByteArray(convSymbols).replace("\"0041\"", "\"41\""))) << 1007
            << QString::fromUtf8("\"Neplatný zápis unicode 41\"");
    }
    void refusedPages()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, code);
        QFETCH(QString, error);
        const Result r = convert(source);
        QCOMPARE(r.code, code);
        QCOMPARE(r.error, error);
    }

    // The counterpart of the row with code 1005: symbols that repeat an id with the same content
    // are no conflict.
    void sameSymbolTwiceAccepted()
    {
        const Result r = convert(page(drawing(convGroup, convSymbols + convSymbols)));
        QCOMPARE(r.code, 0);
    }

    void characterCheckedBeforeRewriting()
    {
        // A page refused for its notation is left as it was.
        const QByteArray original = page("<div style=\"position:relative\">"
                                         + drawing(convGroup, QByteArray(convSymbols).replace("\"0042\"", "\"42\""))
                                         + "</div>");
        // Serves as input and output at once, so a change made before the refusal would show. The
        // wrapper gives the rewriting something to alter, and the wrong code sits in the second
        // symbol, so the first has already passed when the refusal comes.
        QByteArray source = original;
        QString error;
        QByteArray data;
        QList<SvgTextImage> images;
        QCOMPARE(buildSvgText(error, data, &source, source, true, &images, QString()), 1007);
        QCOMPARE(source, original);
    }

    void charactersBeyondSixteenBits()
    {
        const Result r = convert(page(drawing(convGroup, QByteArray(convSymbols).replace("\"0041\"", "\"1F600\""))));
        QCOMPARE(r.code, 0);
        // The code is written as it stands in the symbol, not split into two 16-bit halves.
        QVERIFY(r.data.contains("0 0 10 10 1F600\n"));
        SvgTextModel model;
        QVERIFY(model.parse(r.data) > 0);
        // In QString the character takes two units, yet the model must give it back as one
        // character followed by the space and "B".
        QCOMPARE(model.placementText(0, 1), QString::fromUtf8("😀 B"));
    }

    void unmeasurableGlyph()
    {
        // An empty group has no outline and therefore no box for its record.
        const QByteArray symbols = convSymbols + "<symbol id=\"e\"><g></g></symbol>";
        const Result r = convert(page(drawing("<g style=\"fill:black\">" + use("a", 0, 0) + use("e", 9, 0) + "</g>",
                                              symbols)));
        QCOMPARE(r.code, -1);
        // With -1 the error text is the id of the symbol that can't be measured, not a code or a
        // message.
        QCOMPARE(r.error, QStringLiteral("e"));
    }

    void fileWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SVGTEXT"));
        QString error;
        QByteArray data;
        // The path is the last argument used here; the file must hold the very bytes returned in
        // data.
        QCOMPARE(buildSvgText(error, data, nullptr, page(drawing(convGroup)), false, nullptr, path), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), data);

        // A file that cannot be written: -2, the data is still complete.
        QByteArray again;
        // The folder "missing" does not exist and is not created, so opening the file fails.
        QCOMPARE(buildSvgText(error, again, nullptr, page(drawing(convGroup)), false, nullptr,
                              dir.filePath(QStringLiteral("missing/SVGTEXT"))),
                 -2);
        QCOMPARE(again, data);
    }
};

ZT_TEST_MAIN(TestSvgTextConversion)
#include "tst_svgtextconversion.moc"
