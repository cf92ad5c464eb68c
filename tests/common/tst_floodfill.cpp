// The colour rule of fills, the scanline flood fill and the enclosed-area search.

#include "support/testenv.h"

#include "common/pictures/floodfill.h"

#include <QQueue>

namespace {

const QRgb red = qRgb(255, 0, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);
const QRgb clear = qRgba(0, 0, 0, 0);

// The image drawn from rows of characters: '.' white, '#' black, 'r' red,
// 'b' blue, ' ' transparent.
QImage picture(const QStringList &rows)
{
    // The width comes from the first row, so there must be at least one and all must be equally
    // long: the image starts uninitialised, and a shorter row would leave stray pixels.
    QImage image(rows.first().size(), rows.size(), QImage::Format_ARGB32);
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows.at(y).size(); ++x) {
            const QChar c = rows.at(y).at(x);
            // Any character not named here gives white, not just the dot.
            image.setPixel(x, y, c == '#' ? black : c == 'r' ? red : c == 'b' ? blue : c == ' ' ? clear : white);
        }
    }
    return image;
}

// A plain breadth-first 4-connected fill: what the scanline fill must give.
QImage referenceFill(QImage image, QRgb fill, int x, int y)
{
    // Taken before the first pixel is painted. Each pixel is compared with this colour and not
    // with its neighbour, so the tolerance cannot creep along a gradient.
    const QRgb start = image.pixel(x, y);
    // Visited pixels are remembered by place, because the fill colour may itself match the start
    // colour and could not tell them apart.
    QVector<bool> seen(image.width() * image.height(), false);
    QQueue<QPoint> queue;
    queue.enqueue(QPoint(x, y));
    seen[y * image.width() + x] = true;
    while (!queue.isEmpty()) {
        const QPoint p = queue.dequeue();
        image.setPixel(p, fill);
        const QPoint next[4] = {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)};
        for (const QPoint &n : next) {
            // Checked before the index is built: x = -1 would otherwise point to the last pixel of
            // the row above.
            if (n.x() < 0 || n.y() < 0 || n.x() >= image.width() || n.y() >= image.height())
                continue;
            const int i = n.y() * image.width() + n.x();
            // The reference uses the program's own colour rule, so a difference between the two
            // fills points to the path taken and not to the tolerance.
            if (seen[i] || !zt::colorMatches(image.pixel(n), start))
                continue;
            // Marked when queued, not when painted, so a pixel with several filled neighbours
            // enters the queue once.
            seen[i] = true;
            queue.enqueue(n);
        }
    }
    return image;
}

// Reads one bit of a mask packed into 32-bit words, lowest bit first: bit 4 is word 0, shift 4,
// and bit 37 would be word 1, shift 5.
bool maskBit(const QVector<quint32> &mask, int bit)
{
    return (mask.at(bit / 32) >> (bit % 32)) & 1u;
}

} // namespace

class TestFloodFill : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void colorMatches_data();
    void colorMatches();
    void fillLists_data();
    void fillLists();
    void fillRefusals_data();
    void fillRefusals();
    void fillDoesNotRunAway();
    void fillSameColourEnds();
    void fillMatchesReference_data();
    void fillMatchesReference();
    void fillWritesEveryFormat_data();
    void fillWritesEveryFormat();
    void fillPixmap();
    void enclosedArea();
    void enclosedAreaRefusals_data();
    void enclosedAreaRefusals();
};

// Both lists are shared by the whole program and reached by reference. This runs after each
// function and data row, also after a failed one, so no list leaks into the next fill.
void TestFloodFill::cleanup()
{
    zt::fillOnlyColors().clear();
    zt::fillIgnoreColors().clear();
}

void TestFloodFill::colorMatches_data()
{
    QTest::addColumn<uint>("pixel");
    QTest::addColumn<uint>("start");
    QTest::addColumn<bool>("matches");
    // Two fully transparent pixels match whatever their colour channels hold.
    QTest::newRow("transparent pair, channels differ") << uint(qRgba(10, 200, 3, 0)) << uint(qRgba(90, 0, 0, 0))
                                                       << true;
    QTest::newRow("transparent pixel, visible start") << uint(clear) << uint(red) << false;
    QTest::newRow("visible pixel, transparent start") << uint(red) << uint(clear) << false;
    // The limit of 25 is inclusive and holds for each channel by itself, upwards and downwards.
    QTest::newRow("red 25 apart") << uint(qRgb(100, 0, 0)) << uint(qRgb(125, 0, 0)) << true;
    QTest::newRow("red 26 apart") << uint(qRgb(100, 0, 0)) << uint(qRgb(126, 0, 0)) << false;
    QTest::newRow("green 26 apart") << uint(qRgb(0, 126, 0)) << uint(qRgb(0, 100, 0)) << false;
    QTest::newRow("blue 25 below") << uint(qRgb(0, 0, 75)) << uint(qRgb(0, 0, 100)) << true;
    QTest::newRow("blue 26 below") << uint(qRgb(0, 0, 74)) << uint(qRgb(0, 0, 100)) << false;
    // Alpha 1 against 255 still matches: alpha only separates fully transparent from visible.
    QTest::newRow("alpha only tells visible") << uint(qRgba(50, 60, 70, 1)) << uint(qRgb(50, 60, 70)) << true;
}

void TestFloodFill::colorMatches()
{
    QFETCH(uint, pixel);
    QFETCH(uint, start);
    QTEST(zt::colorMatches(pixel, start), "matches");
}

void TestFloodFill::fillLists_data()
{
    QTest::addColumn<QVector<QRgb>>("only");
    QTest::addColumn<QVector<QRgb>>("ignore");
    QTest::addColumn<bool>("redFilled");
    QTest::addColumn<bool>("blueFilled");
    QTest::newRow("no lists") << QVector<QRgb>() << QVector<QRgb>() << true << true;
    QTest::newRow("only red") << QVector<QRgb>{red} << QVector<QRgb>() << true << false;
    // The lists use the tolerance too: (230, 20, 10) differs from red by 25, 20 and 10.
    QTest::newRow("only near red") << QVector<QRgb>{qRgb(230, 20, 10)} << QVector<QRgb>() << true << false;
    QTest::newRow("red ignored") << QVector<QRgb>() << QVector<QRgb>{red} << false << true;
    // With both lists set neither has an effect. Blue is not in need of the first list, and red is
    // filled although the second one names it.
    QTest::newRow("both lists set") << QVector<QRgb>{blue} << QVector<QRgb>{red} << true << true;
}

void TestFloodFill::fillLists()
{
    QFETCH(QVector<QRgb>, only);
    QFETCH(QVector<QRgb>, ignore);
    QFETCH(bool, redFilled);
    QFETCH(bool, blueFilled);
    zt::fillOnlyColors() = only;
    zt::fillIgnoreColors() = ignore;
    QImage image = picture({"rrbb", "rrbb"});
    // The return value tells whether the fill was allowed. The second call starts in the other
    // half, which the first fill must not have touched.
    QCOMPARE(zt::floodFill(image, QColor(0, 255, 0), 0, 0), redFilled);
    QCOMPARE(zt::floodFill(image, QColor(0, 255, 0), 3, 1), blueFilled);
    QCOMPARE(image.pixel(1, 1), redFilled ? qRgb(0, 255, 0) : red);
    QCOMPARE(image.pixel(2, 0), blueFilled ? qRgb(0, 255, 0) : blue);
    // The public colour question has to agree with what the fill has just done.
    QCOMPARE(zt::isColorToReplace(QColor(red)), redFilled);
    QCOMPARE(zt::isColorToReplace(QColor(blue)), blueFilled);
}

void TestFloodFill::fillRefusals_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("ignoreWhite");
    QTest::newRow("left of the image") << -1 << 0 << false;
    // The image is 4 wide and 3 high, so y = 3 and x = 4 are the first places outside.
    QTest::newRow("below the image") << 0 << 3 << false;
    QTest::newRow("right of the image") << 4 << 0 << false;
    QTest::newRow("protected colour") << 0 << 0 << true;
}

void TestFloodFill::fillRefusals()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, ignoreWhite);
    if (ignoreWhite)
        zt::fillIgnoreColors() = {white};
    const QImage before = picture({"..#.", ".#..", "...."});
    // The two images share their pixels until one is written; a fill that painted before refusing
    // would detach this one and the comparison would fail.
    QImage image = before;
    QVERIFY(!zt::floodFill(image, QColor(red), x, y));
    QCOMPARE(image, before);
}

void TestFloodFill::fillDoesNotRunAway()
{
    // The fill colour lies within the tolerance of the next area, which lies
    // outside the tolerance of the start colour.
    QImage image(6, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 3; ++x)
        image.setPixel(x, 0, qRgb(100, 0, 0));
    for (int x = 3; x < 6; ++x)
        image.setPixel(x, 0, qRgb(130, 0, 0));
    // The fill colour 115 is 15 away from the 130 next door, but the start colour 100 is 30 away.
    // Comparing with freshly painted pixels would run on into the right half.
    QVERIFY(zt::floodFill(image, QColor(115, 0, 0), 0, 0));
    for (int x = 0; x < 3; ++x)
        QCOMPARE(image.pixel(x, 0), qRgb(115, 0, 0));
    for (int x = 3; x < 6; ++x)
        QCOMPARE(image.pixel(x, 0), qRgb(130, 0, 0));
}

void TestFloodFill::fillSameColourEnds()
{
    QImage image = picture({"....", ".#..", "...."});
    const QImage before = image;
    // White on white changes no pixel. A fill that knew its finished pixels by colour alone would
    // go round for ever here. The answer is still true, as the fill was allowed.
    QVERIFY(zt::floodFill(image, QColor(white), 2, 2));
    QCOMPARE(image, before);
}

void TestFloodFill::fillMatchesReference_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QPoint>("start");
    // Spirals, combs and pockets that need seeds in both neighbour rows, runs
    // broken by walls, and areas reached only diagonally (which stay unfilled).
    QTest::newRow("spiral") << QStringList{"..........", ".########.", ".#......#.", ".#.####.#.",
                                           ".#.#..#.#.", ".#.#.##.#.", ".#.#....#.", ".#.######.",
                                           ".#........", ".#########"}
                            << QPoint(4, 4);
    QTest::newRow("comb") << QStringList{"#.#.#.#.#.", "#.#.#.#.#.", "..........", ".#.#.#.#.#",
                                         ".#.#.#.#.#"}
                          << QPoint(0, 2);
    // The two white squares touch only at a corner, so the lower one must stay white.
    QTest::newRow("diagonal only") << QStringList{"..##", "..##", "##..", "##.."} << QPoint(0, 0);
    QTest::newRow("pockets above and below") << QStringList{".#.#.#.", ".......", "#.#.#.#", "......#"}
                                             << QPoint(6, 1);
    QTest::newRow("wall above the seed") << QStringList{"..#..", "....."} << QPoint(2, 1);
    // A maze of scattered walls.
    QStringList maze;
    // A fixed seed and wrapping 32-bit arithmetic give the same maze on every run, so a failure
    // can be repeated.
    quint32 seed = 2024;
    for (int y = 0; y < 16; ++y) {
        QString row;
        for (int x = 0; x < 24; ++x) {
            seed = seed * 1103515245u + 12345u;
            // About four cells in ten become walls. The upper bits are used because the low bits
            // of such a generator repeat after a short cycle.
            row += (seed >> 16) % 10 < 4 ? '#' : '.';
        }
        maze << row;
    }
    // Row 8, column 12 is the start point (12, 8). It must be open, or the test would fill a piece
    // of wall.
    maze[8][12] = '.';
    QTest::newRow("scattered walls") << maze << QPoint(12, 8);
    // The two red rows are joined only through the left column, so the fill has to go around the
    // wall; the blue column stays.
    QTest::newRow("around a wall") << QStringList{"rrrrb", "r###b", "rrrrb"} << QPoint(0, 0);
}

void TestFloodFill::fillMatchesReference()
{
    QFETCH(QStringList, rows);
    QFETCH(QPoint, start);
    QImage image = picture(rows);
    // The reference works on its own copy, so the image is still unpainted when the real fill gets
    // it.
    const QImage expected = referenceFill(image, qRgb(0, 200, 0), start.x(), start.y());
    QVERIFY(zt::floodFill(image, QColor(0, 200, 0), start.x(), start.y()));
    QCOMPARE(image, expected);
}

void TestFloodFill::fillWritesEveryFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QColor>("fill");
    // The fill replaces pixels and does not blend: a half transparent red must read back with
    // alpha 128, not as pink over white.
    QTest::newRow("ARGB32, half transparent") << int(QImage::Format_ARGB32) << QColor(255, 0, 0, 128);
    QTest::newRow("premultiplied, half transparent") << int(QImage::Format_ARGB32_Premultiplied)
                                                     << QColor(255, 0, 0, 128);
    QTest::newRow("RGB32, opaque") << int(QImage::Format_RGB32) << QColor(0, 0, 255);
    // The picture holds only black and white, so blue is not among its colours before the fill.
    QTest::newRow("colour table") << int(QImage::Format_Indexed8) << QColor(0, 0, 255);
}

void TestFloodFill::fillWritesEveryFormat()
{
    QFETCH(int, format);
    QFETCH(QColor, fill);
    QImage image = picture({"..#", ".#.", "#.."}).convertToFormat(QImage::Format(format));
    QVERIFY(zt::floodFill(image, fill, 0, 0));
    for (const QPoint &p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)}) {
        const QColor got = image.pixelColor(p);
        // One step of difference is allowed for the rounding of premultiplied colours.
        QVERIFY2(qAbs(got.red() - fill.red()) <= 1 && qAbs(got.green() - fill.green()) <= 1
                     && qAbs(got.blue() - fill.blue()) <= 1 && qAbs(got.alpha() - fill.alpha()) <= 1,
                 qPrintable(got.name(QColor::HexArgb)));
    }
    // The diagonal wall cuts this corner off from the start, so it stays white although it
    // matches.
    QCOMPARE(image.pixelColor(2, 2), QColor(white));
    QCOMPARE(image.pixelColor(2, 0), QColor(black));
}

void TestFloodFill::fillPixmap()
{
    QPixmap pixmap = QPixmap::fromImage(picture({"...", ".#.", "..."}));
    // The cache key changes when a pixmap's content does, so an equal key shows that a refused
    // fill left the pixmap alone.
    const qint64 key = pixmap.cacheKey();
    zt::fillIgnoreColors() = {white};
    QVERIFY(!zt::floodFillPixmap(pixmap, QColor(red), 0, 0));
    QCOMPARE(pixmap.cacheKey(), key);
    zt::fillIgnoreColors().clear();
    // The lists are empty again, so this refusal comes from x = 5 lying outside the 3 pixels of
    // width.
    QVERIFY(!zt::floodFillPixmap(pixmap, QColor(red), 5, 0));
    QCOMPARE(pixmap.cacheKey(), key);
    QVERIFY(zt::floodFillPixmap(pixmap, QColor(red), 0, 0));
    QVERIFY(pixmap.cacheKey() != key);
    // The far corner is reached around the black pixel in the middle.
    QCOMPARE(pixmap.toImage().pixel(2, 2), red);
    QCOMPARE(pixmap.toImage().pixel(1, 1), black);
}

void TestFloodFill::enclosedArea()
{
    // A ring with a wall pixel inside: the area is the ring's inside without it.
    const QImage image = picture({"         ", "         ", "  #####  ", "  #   #  ", "  # # #  ",
                                  "  #   #  ", "  #####  ", "         "});
    // A meaningless rectangle, to show that a successful search replaces it.
    QRect area(-7, -7, 1, 1);
    const QVector<quint32> mask = zt::findEnclosedArea(area, image, 3, 3);
    // From (3, 3) to (5, 5) are 3 by 3 pixels, so the nine bits fit into one word.
    QCOMPARE(area, QRect(QPoint(3, 3), QPoint(5, 5)));
    QCOMPARE(mask.size(), 1);
    // Column after column, three rows each: only the middle pixel (column 1,
    // row 1, bit 4) is missing.
    for (int bit = 0; bit < 9; ++bit)
        QCOMPARE(maskBit(mask, bit), bit != 4);
    // The unused bits above the ninth are zero.
    QCOMPARE(mask.first() >> 9, 0u);
}

void TestFloodFill::enclosedAreaRefusals_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QPoint>("start");
    const QStringList ring{"       ", "  ###  ", "  # #  ", "  ###  ", "       "};
    QTest::newRow("outside the ring") << ring << QPoint(1, 1);
    QTest::newRow("on the outer frame") << ring << QPoint(0, 2);
    // The search must start on a transparent pixel; this one is part of the black ring.
    QTest::newRow("on the stroke") << ring << QPoint(2, 1);
    QTest::newRow("beyond the image") << ring << QPoint(9, 2);
    // The side walls run down to the last row with nothing across, so the inside reaches the edge
    // of the image and is not enclosed.
    QTest::newRow("ring with a gap") << QStringList{"       ", "  ###  ", "  # #  ", "  # #  ", "  # #  "}
                                     << QPoint(3, 2);
}

void TestFloodFill::enclosedAreaRefusals()
{
    QFETCH(QStringList, rows);
    QFETCH(QPoint, start);
    // A refusal is an empty mask, and the caller's rectangle keeps its old values.
    QRect area(1, 2, 3, 4);
    QVERIFY(zt::findEnclosedArea(area, picture(rows), start.x(), start.y()).isEmpty());
    QCOMPARE(area, QRect(1, 2, 3, 4));
}

ZT_TEST_MAIN(TestFloodFill)
#include "tst_floodfill.moc"
