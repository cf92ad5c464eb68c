// The answer values of answer boxes: escaping of the plain text and of formula
// fields, writing the pictures back, the older two-string formula form, the
// rescale with the box, the placement helpers of the answer images dialog, and
// the picture decoder that accepts only the four formats within the size limit.

#include "support/testenv.h"

#include "document/regions/answerimages.h"
#include "document/regions/imagemaptext.h"

#include <QBuffer>
#include <QColor>

using zt::AnswerImage;
using zt::Cycle;
using zt::ImageMapTextRegion;
using zt::PlacedAnswerImage;

namespace {

// The opaque fill keeps the picture free of an alpha channel, so formats without transparency such
// as JPEG and BMP can be written from the same source image.
QByteArray encodedPicture(int w, int h, const char *format)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString base64Picture(int w, int h, const char *format = "PNG")
{
    return QString::fromLatin1(encodedPicture(w, h, format).toBase64());
}

// The kind is a plain int, so a test can also pass a value that is no kind at all, such as 7. The
// zoom is the fraction n:d and is stored as given, even when it is unusable, such as 0:1 or 0:5.
AnswerImage picture(int kind, int w, int h, int n = 1, int d = 1, int x = 0, int y = 0)
{
    AnswerImage a;
    a.kind = kind;
    a.image = QImage(w, h, QImage::Format_ARGB32);
    a.image.fill(Qt::black);
    a.zoomNumerator = n;
    a.zoomDenominator = d;
    a.x = x;
    a.y = y;
    return a;
}

// The four corners run clockwise from the top left. The extent is the plain difference of the
// edges, so box(0, 0, 100, 50) measures 100 x 50, not 101 x 51.
Cycle box(int l, int t, int r, int b)
{
    return Cycle(-1, 0, {QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b)});
}

// A GIF of one pixel (Qt writes no GIF).
QByteArray onePixelGif()
{
    // The element type is unsigned char because 0xff does not fit a signed char and would be a
    // narrowing error inside the braces.
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0, 0, '!', 0xf9, 4, 1, 0,
        0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
    // The length is passed explicitly because the data holds zero bytes; without it QByteArray
    // would stop at the first one.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending. Since the class is declared in a .cpp file,
// Q_OBJECT needs the .moc include at the end.
class TestAnswerValues : public QObject {
    Q_OBJECT
private slots:
    void plainTextEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // In the stored form a bar becomes \v and a backslash is doubled. C++ doubles each
        // backslash once more in these literals, so the stored text here is really a\vb\\c.
        QTest::newRow("bar and backslash") << "a|b\\c" << "a\\vb\\\\c";
        QTest::newRow("comma stays") << "1,5 | 2" << "1,5 \\v 2";
        // Text that already looks like an escape must come back as typed. Doubling its backslash
        // does that: \v is stored as \\v, which reads as a backslash and a v, not as a bar.
        QTest::newRow("escape look-alike") << "\\v\\c" << "\\\\v\\\\c";
        // Empty text still gives a list of one empty string, not an empty list, so the plain text
        // keeps its place at index 0.
        QTest::newRow("empty") << "" << "";
    }
    void plainTextEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QStringList values;
        zt::setAnswerText(values, text);
        QCOMPARE(values, QStringList{stored});
        QString back;
        // One call returns the pictures and writes the unescaped plain text through the second
        // argument; a value without pictures must give an empty list.
        QVERIFY(zt::parseAnswerImages(values, &back).isEmpty());
        QCOMPARE(back, text);
    }

    void formulaFieldsKeepCommasAndBars()
    {
        AnswerImage f = picture(AnswerImage::MathML, 6, 4, 1, 2, 3, 5);
        f.mathml = "<math><mn>1,5</mn><mo>|</mo><mi>\\c</mi></math>";
        f.fontFamily = "Latin Modern, Math";
        f.fontPixelSize = 20;
        QStringList values{"Praha"};
        zt::writeAnswerImages(values, {f});
        QCOMPARE(values.size(), 2);
        // Inside a formula string the comma separates the fields, so a comma in the markup or the
        // font name is stored as \c, which plain text does not need. The order is markup, zoom, x,
        // y, font size, font family, picture. Only the start is compared, because the rest is
        // encoded picture data.
        QVERIFY(values.at(1).startsWith("MathML:<math><mn>1\\c5</mn><mo>\\v</mo><mi>\\\\c</mi></math>,1:2,3,5,20,"
                                        "Latin Modern\\c Math,"));
        QString text;
        const QList<AnswerImage> back = zt::parseAnswerImages(values, &text);
        QCOMPARE(text, QString("Praha"));
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().mathml, f.mathml);
        QCOMPARE(back.first().fontFamily, f.fontFamily);
        QCOMPARE(back.first().fontPixelSize, 20);
        // The picture comes back at its full 6 x 4 although the zoom is 1:2: the zoom is stored
        // beside the pixels and not applied to them.
        QCOMPARE(back.first().image.size(), QSize(6, 4));
        QCOMPARE(QPoint(back.first().x, back.first().y), QPoint(3, 5));
    }

    void writingReplacesOnlyAnswerPictures()
    {
        // A value that does not read (zoom 0:1) is dropped, a string without
        // one of the three prefixes survives, the stored bytes are kept.
        const QByteArray gif = onePixelGif();
        QStringList values{"x", "Image:0:1,0,0," + base64Picture(2, 2), "note",
                           "ImageMonochrom:1:1,0,0," + QString::fromLatin1(gif.toBase64())};
        const QList<AnswerImage> read = zt::parseAnswerImages(values);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().kind, int(AnswerImage::ImageMonochrom));
        zt::writeAnswerImages(values, read);
        // Equality with the original base64 shows that the bytes were carried through reading and
        // writing, since Qt could not have encoded this GIF again.
        QCOMPARE(values, (QStringList{"x", "note", "ImageMonochrom:1:1,0,0," + QString::fromLatin1(gif.toBase64())}));

        // Pictures that cannot be written are left out; a list without strings
        // gets the empty plain text.
        QStringList empty;
        AnswerImage noPicture = picture(AnswerImage::Image, 2, 2);
        noPicture.image = QImage();
        AnswerImage badKind = picture(7, 2, 2);
        // Of the four pictures only the last is written: the first has a null image, the second a
        // zoom of 0:1 and the third an unknown kind.
        zt::writeAnswerImages(empty, {noPicture, picture(AnswerImage::Image, 2, 2, 0, 1), badKind,
                                      picture(AnswerImage::Image, 2, 2, 2, 3, 4, 6)});
        QCOMPARE(empty.size(), 2);
        QCOMPARE(empty.at(0), QString());
        QVERIFY(empty.at(1).startsWith("Image:2:3,4,6,"));
    }

    void oldFormulaForm()
    {
        // The older form has the markup alone in the first string and x, y, font size, font family
        // and picture in the second. It has neither a prefix nor a zoom, so the zoom reads as 1:1.
        const QString tail = "4,6,18,Ar\\cial," + base64Picture(5, 3);
        const QStringList old{"<math>\\v</math>", tail};
        QString text = "unset";
        QList<AnswerImage> read = zt::parseAnswerImages(old, &text);
        // The text was preset to another value to show that the parser overwrites it: in the older
        // form the first string is the formula, so the plain text is empty.
        QCOMPARE(text, QString());
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().mathml, QString("<math>|</math>"));
        QCOMPARE(read.first().fontFamily, QString("Ar,ial"));
        QCOMPARE(QPoint(read.first().zoomNumerator, read.first().zoomDenominator), QPoint(1, 1));

        QStringList typed = old;
        // Plain text needs index 0, which the markup occupies in the older form. The formula is
        // therefore first moved into a MathML string with zoom 1:1; its escapes and the tail are
        // taken over unchanged.
        zt::setAnswerText(typed, "Brno");
        QCOMPARE(typed, (QStringList{"Brno", "MathML:<math>\\v</math>,1:1," + tail}));
        read = zt::parseAnswerImages(typed, &text);
        QCOMPARE(text, QString("Brno"));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().mathml, QString("<math>|</math>"));

        QStringList rewritten = old;
        // Writing pictures to a list in the older form also converts it: the markup leaves index
        // 0, which becomes empty, so it cannot later be shown as plain text.
        zt::writeAnswerImages(rewritten, read);
        QCOMPARE(rewritten.size(), 2);
        QCOMPARE(rewritten.at(0), QString());
        QVERIFY(rewritten.at(1).startsWith("MathML:<math>\\v</math>,1:1,4,6,18,Ar\\cial,"));

        // A stray tail among other values is not read; left alone beside the
        // plain text it would turn the text into a formula, so writing drops it.
        QStringList stray{"Praha", "Image:1:1,0,0," + base64Picture(2, 2), tail};
        QCOMPARE(zt::parseAnswerImages(stray, &text).size(), 1);
        QCOMPARE(text, QString("Praha"));
        zt::writeAnswerImages(stray, {});
        QCOMPARE(stray, QStringList{"Praha"});
        QVERIFY(zt::parseAnswerImages(stray, &text).isEmpty());
        QCOMPARE(text, QString("Praha"));
        // The counterpart to the stray tail: "note" does not have the form of a tail, so it stays
        // when the pictures are removed.
        QStringList kept{"Praha", "Image:1:1,0,0," + base64Picture(2, 2), "note"};
        zt::writeAnswerImages(kept, {});
        QCOMPARE(kept, (QStringList{"Praha", "note"}));
    }

    void zoomPercent_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("d");
        QTest::addColumn<QString>("text");
        QTest::newRow("1:2") << 1 << 2 << "50%";
        QTest::newRow("1:3") << 1 << 3 << "33%";
        // The percentage is rounded to the nearest whole number: 2:3 is 66.67 and gives 67, while
        // 1:3 is 33.33 and gives 33.
        QTest::newRow("2:3") << 2 << 3 << "67%";
        QTest::newRow("1:1") << 1 << 1 << "100%";
        // 2000000000 times 100 does not fit a 32-bit int, so this row fails if the percentage is
        // worked out in int.
        QTest::newRow("big") << 2000000000 << 1 << "200000000000%";
    }
    void zoomPercent()
    {
        QFETCH(int, n);
        QFETCH(int, d);
        QFETCH(QString, text);
        QCOMPARE(zt::zoomPercentText(picture(AnswerImage::Image, 1, 1, n, d)), text);
    }

    void fitting_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("zoom");
        QTest::addColumn<QPoint>("placed");
        // A width of 300 in 200 gives zoom 2:3. The picture then shows as 200 x 67, the height
        // being rounded up from 66.67, so x must be 0 and y can be at most 200 - 67 = 133.
        QTest::newRow("too wide") << QSize(300, 100) << QPoint(50, 190) << QPoint(2, 3) << QPoint(0, 133);
        QTest::newRow("too high") << QSize(100, 300) << QPoint(150, 40) << QPoint(2, 3) << QPoint(133, 0);
        // A picture that already fits keeps its zoom and is only moved: x goes from -5 to 0, and y
        // from 180 to 200 - 50 = 150.
        QTest::newRow("fits, pushed in") << QSize(50, 50) << QPoint(-5, 180) << QPoint(1, 1) << QPoint(0, 150);
    }
    void fitting()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        QFETCH(QPoint, zoom);
        QFETCH(QPoint, placed);
        AnswerImage a = picture(AnswerImage::Image, size.width(), size.height(), 1, 1, at.x(), at.y());
        zt::fitInto(a, 200, 200);
        QCOMPARE(QPoint(a.zoomNumerator, a.zoomDenominator), zoom);
        QCOMPARE(QPoint(a.x, a.y), placed);
    }

    void containsUsesDisplayedSize()
    {
        // 3 x 3 at 1:2 shows as 2 x 2 (rounded up).
        const AnswerImage a = picture(AnswerImage::Image, 3, 3, 1, 2, 10, 20);
        // The right and bottom edges are exclusive: with a shown size of 2 x 2 at (10, 20),
        // columns 10 and 11 and rows 20 and 21 are inside, while 12 and 22 are outside.
        QVERIFY(zt::contains(a, 10, 20));
        QVERIFY(zt::contains(a, 11, 21));
        QVERIFY(!zt::contains(a, 12, 21));
        QVERIFY(!zt::contains(a, 11, 22));
        QVERIFY(!zt::contains(a, 9, 20));
    }

    // The centre moves with the box, and the zoom follows one factor for both sides. In the wider
    // row the sides grow by 2 and 1 and the factor is 1. The centre (20, 25) goes to (40, 25), and
    // taking off half of 20 x 10 gives (30, 20).
    void rescale_data()
    {
        QTest::addColumn<QSize>("to");
        QTest::addColumn<QPoint>("zoom");
        QTest::addColumn<QPoint>("placed");
        // 20 x 10 at (10, 20), zoom 1:1, in a box of 100 x 50.
        QTest::newRow("wider: scale 1, centre moves") << QSize(200, 50) << QPoint(1, 1) << QPoint(30, 20);
        // The centre (20, 25) goes to (10, 12.5) and the picture shows as 10 x 5, so its corner
        // lands at (5, 10).
        QTest::newRow("half") << QSize(50, 25) << QPoint(1, 2) << QPoint(5, 10);
        QTest::newRow("unchanged") << QSize(100, 50) << QPoint(1, 1) << QPoint(10, 20);
        // A new size with a zero side gives no usable factor, so zoom and place must stay as they
        // were.
        QTest::newRow("zero size") << QSize(0, 50) << QPoint(1, 1) << QPoint(10, 20);
    }
    void rescale()
    {
        QFETCH(QSize, to);
        QFETCH(QPoint, zoom);
        QFETCH(QPoint, placed);
        QStringList values{"t", "Image:1:1,10,20," + base64Picture(20, 10)};
        // The old width and height come first, then the new ones.
        zt::rescaleAnswerImages(values, 100, 50, to.width(), to.height());
        QString text;
        const QList<AnswerImage> read = zt::parseAnswerImages(values, &text);
        QCOMPARE(text, QString("t"));
        QCOMPARE(read.size(), 1);
        QCOMPARE(QPoint(read.first().zoomNumerator, read.first().zoomDenominator), zoom);
        QCOMPARE(QPoint(read.first().x, read.first().y), placed);
    }

    // A damaged document's far place, scaled beyond the int range, is clamped
    // and fitted into the box, as the other readers keep a picture inside.
    void farPlaceRescaledIntoTheBox()
    {
        QStringList values{"t", "Image:1:1,1500000000,-1500000000," + base64Picture(20, 10)};
        // Both sides double, so the zoom becomes 2:1, and 1500000000 would become 3000000000,
        // above the int maximum of 2147483647.
        zt::rescaleAnswerImages(values, 100, 50, 200, 100);
        const QList<AnswerImage> read = zt::parseAnswerImages(values);
        QCOMPARE(read.size(), 1);
        QCOMPARE(QPoint(read.first().zoomNumerator, read.first().zoomDenominator), QPoint(2, 1));
        QCOMPARE(QPoint(read.first().x, read.first().y), QPoint(360, 0));
    }

    void scalingRegionsRescalesOnlyAnswers()
    {
        const QStringList fields{"t", "Image:1:1,10,20," + base64Picture(20, 10)};
        ImageMapTextRegion answer;
        answer.kind = 3;
        answer.cycles = {box(0, 0, 100, 50)};
        answer.fields = fields;
        // For kind 3, scaling the outline also rescales the pictures in the fields, so the two
        // stay in proportion.
        answer.scale(0.5, 0.5);
        QCOMPARE(answer.cycles.first().extent(), QSize(50, 25));
        const QList<AnswerImage> read = zt::parseAnswerImages(answer.fields);
        QCOMPARE(read.size(), 1);
        QCOMPARE(QPoint(read.first().zoomNumerator, read.first().zoomDenominator), QPoint(1, 2));

        ImageMapTextRegion page;
        page.kind = 1;
        page.cycles = {box(0, 0, 100, 50)};
        page.fields = fields;
        page.scale(0.5, 0.5);
        QCOMPARE(page.cycles.first().extent(), QSize(50, 25));
        // With kind 1 the same strings must stay exactly as they are, even though one of them
        // would read as a picture; only the outline shrinks.
        QCOMPARE(page.fields, fields);
    }

    void placedCentre()
    {
        // 40 x 20 at 1:1 on a 200 x 100 canvas, centred at (60, 30).
        PlacedAnswerImage p(picture(AnswerImage::Image, 40, 20, 0, 5, 40, 20), 200, 100);
        // The zoom 0:5 passed in is unusable and is replaced by 1:1, on which the centre
        // calculation below depends.
        QCOMPARE(QPoint(p.zoomNumerator, p.zoomDenominator), QPoint(1, 1));
        QVERIFY(!p.renderJob);
        // The centre is kept as a share of the canvas: (40 + 20) / 200 and (20 + 10) / 100 are
        // both 0.3.
        QCOMPARE(p.relX, 0.3);
        QCOMPARE(p.relY, 0.3);
        p.restoreCentre(400, 50);
        // 0.3 of 400 x 50 is the centre (120, 15); less half of 40 x 20 this gives (100, 5).
        QCOMPARE(QPoint(p.x, p.y), QPoint(100, 5));
        // Held inside a canvas that became small.
        p.restoreCentre(50, 20);
        // The centre would be (15, 6) and the corner (-5, -4), so both coordinates are raised to
        // 0.
        QCOMPARE(QPoint(p.x, p.y), QPoint(0, 0));
    }

    void pictureDecoderLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("reads");
        QTest::newRow("png") << encodedPicture(4, 3, "PNG") << true;
        // The jpeg and gif rows need Qt's support for these formats at run time; without it they
        // fail although the decoder is unchanged.
        QTest::newRow("jpeg") << encodedPicture(4, 3, "JPEG") << true;
        QTest::newRow("gif") << onePixelGif() << true;
        QTest::newRow("bmp") << encodedPicture(4, 3, "BMP") << true;
        // Qt can read PPM and XPM itself, so these rows show that the decoder goes by its own list
        // of formats and not by what Qt supports.
        QTest::newRow("ppm") << encodedPicture(4, 3, "PPM") << false;
        QTest::newRow("xpm") << encodedPicture(4, 3, "XPM") << false;
        QTest::newRow("svg") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='3'/>") << false;
        // 6401 x 1 and 1 x 4801 hold few pixels, so the limit applies to each side and not to the
        // area. A width of exactly 6400 is still accepted.
        QTest::newRow("png too wide") << encodedPicture(6401, 1, "PNG") << false;
        QTest::newRow("png at the limit") << encodedPicture(6400, 1, "PNG") << true;
        QTest::newRow("bmp too high") << encodedPicture(1, 4801, "BMP") << false;
        QTest::newRow("garbage") << QByteArray("not a picture") << false;
    }
    void pictureDecoderLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reads);
        QCOMPARE(!zt::decodeAnswerPicture(bytes).isNull(), reads);
        // In a box, a refused picture is dropped and the rest still reads.
        const QStringList values{"a", "Image:1:1,0,0," + QString::fromLatin1(bytes.toBase64()),
                                 "Image:1:2,2,2," + base64Picture(2, 2)};
        QString text;
        // The second picture is valid in every row, so the count is 2 when the tested bytes are
        // accepted and 1 when they are refused.
        QCOMPARE(zt::parseAnswerImages(values, &text).size(), reads ? 2 : 1);
        QCOMPARE(text, QString("a"));
    }

    void emptyAnswerHasNoContent()
    {
        zt::ImageMapTextList list;
        ImageMapTextRegion answer;
        answer.kind = 3;
        answer.cycles = {box(10, 10, 30, 20)};
        // The fields hold one empty string, the form that clearing the text leaves behind; it must
        // count as no content although the list is not empty.
        answer.fields = QStringList{QString()};
        list.regions << answer;
        QVERIFY(!zt::hasAnswerContent(list));
        QList<zt::AnswerImageDrawing> images;
        QList<zt::AnswerTextDrawing> texts;
        zt::answerDrawings(list, images, texts);
        QVERIFY(images.isEmpty() && texts.isEmpty());
        // The change is made through the list because it holds its own copy of the region; editing
        // the local variable would not reach it.
        zt::setAnswerText(list.regions[0].fields, "x");
        QVERIFY(zt::hasAnswerContent(list));
    }
};

ZT_TEST_MAIN(TestAnswerValues)
#include "tst_answervalues.moc"
