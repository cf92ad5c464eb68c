// Guarded scaling, faded and capped copies, blending, the hatch pattern and the
// item-type icons.

#include "support/testenv.h"

#include "common/pictures/imagehelpers.h"

#include <QPainter>

namespace {

// A picture whose smooth and fast scalings differ everywhere.
QImage noisy(int w, int h)
{
    // The fixed seed gives the same picture on each run. The multiplication wraps at 32 bits,
    // which is well defined for an unsigned type. Only the three upper bytes become colours,
    // because the lowest byte of such a generator repeats after at most 256 steps and would draw
    // visible patterns.
    QImage img(w, h, QImage::Format_ARGB32);
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            img.setPixel(x, y, qRgb(seed >> 24, (seed >> 16) & 0xFF, (seed >> 8) & 0xFF));
        }
    }
    return img;
}

} // namespace

// The tests compare the helpers with Qt's own results or with values worked out by hand.
// pixelCount checks the size estimate, and guardSwitchesToFastScaling checks the choice of scaling
// for results of similar sizes, so a change to the estimate can show in both.
class TestImageHelpers : public QObject {
    Q_OBJECT
private slots:
    void pixelCount_data();
    void pixelCount();
    void guardSwitchesToFastScaling_data();
    void guardSwitchesToFastScaling();
    void fadedGray();
    void capAlphaKeepsColours();
    void blendOverWhite_data();
    void blendOverWhite();
    void hatchImage();
    void hatchDrawnIntoRectangle();
    void iconsAreSharedAndLoaded();
};

// The expected value is the area of the scaled picture and not of the box it is fitted into. In
// the first row 5000 x 2500 fills the width of 4000 and gets a height of 2500 * 4000 / 5000 =
// 2000, which makes 8000000 and not 16000000.
void TestImageHelpers::pixelCount_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("expected");
    QTest::newRow("width-bound keep") << QSize(5000, 2500) << 4000 << 4000 << int(Qt::KeepAspectRatio) << 8000000.0;
    QTest::newRow("width-bound keep large") << QSize(5000, 2500) << 8000 << 8000 << int(Qt::KeepAspectRatio)
                                            << 32000000.0;
    // 100 x 300 into 50 x 50 is height-bound: 50 * ceil(100 * 50 / 300) = 50 * 17.
    QTest::newRow("height-bound keep rounds up") << QSize(100, 300) << 50 << 50 << int(Qt::KeepAspectRatio)
                                                 << 850.0;
    // By expanding the roles swap: 50 * ceil(300 * 50 / 100).
    QTest::newRow("height-bound expanding") << QSize(100, 300) << 50 << 50
                                            << int(Qt::KeepAspectRatioByExpanding) << 7500.0;
    // Expanding covers the box, so the height becomes 4000 and the width 5000 * 4000 / 2500 =
    // 8000. That is four times the area the same arguments give with KeepAspectRatio.
    QTest::newRow("width-bound expanding") << QSize(5000, 2500) << 4000 << 4000
                                           << int(Qt::KeepAspectRatioByExpanding) << 32000000.0;
    // A source without width has no aspect ratio to divide by; the count has to come out as 0.
    QTest::newRow("empty source") << QSize(0, 10) << 50 << 50 << int(Qt::KeepAspectRatio) << 0.0;
}

void TestImageHelpers::pixelCount()
{
    QFETCH(QSize, source);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, mode);
    QFETCH(double, expected);
    QCOMPARE(zt::scaledPixelCount(source, width, height, Qt::AspectRatioMode(mode)), expected);
}

// The rows enclose the limit: 4000 x 2400 = 9600000 pixels still scale smoothly and 4000 x 2600 =
// 10400000 no longer do. With KeepAspectRatio the real result counts: 500 x 250 into 4000 x 4000
// gives 4000 x 2000, or 8 million.
void TestImageHelpers::guardSwitchesToFastScaling_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("fast");
    QTest::newRow("8 million kept smooth") << QSize(500, 250) << QSize(4000, 4000) << int(Qt::KeepAspectRatio) << false;
    QTest::newRow("32 million fast") << QSize(500, 250) << QSize(8000, 8000) << int(Qt::KeepAspectRatio) << true;
    // The aspect-keeping size would be 2600 x 2600 = 6760000, below the smooth row that follows.
    // Fast scaling is right here only if the guard multiplies the target's own sides.
    QTest::newRow("ignore aspect uses target") << QSize(40, 40) << QSize(4000, 2600) << int(Qt::IgnoreAspectRatio)
                                               << true;
    QTest::newRow("ignore aspect below guard") << QSize(40, 40) << QSize(4000, 2400) << int(Qt::IgnoreAspectRatio)
                                               << false;
}

// The helper is asked for smooth scaling in all rows, and the result must equal what Qt gives for
// the mode the row expects. This tells the modes apart only because the source is noise; on a
// plain picture both would look alike.
void TestImageHelpers::guardSwitchesToFastScaling()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(int, mode);
    QFETCH(bool, fast);
    const QImage src = noisy(source.width(), source.height());
    auto aspect = Qt::AspectRatioMode(mode);
    QImage got = zt::scaledImageToSize(src, target, aspect, Qt::SmoothTransformation);
    QImage expected = src.scaled(target, aspect, fast ? Qt::FastTransformation : Qt::SmoothTransformation);
    QCOMPARE(got.size(), expected.size());
    QVERIFY(got == expected);

    // The pixmap version is measured against a scaled pixmap and not against the image above,
    // since a pixmap may hold its pixels in another format.
    QPixmap pm = QPixmap::fromImage(src);
    QPixmap gotPm = zt::scaledPixmap(pm, target.width(), target.height(), aspect, Qt::SmoothTransformation);
    QPixmap expectedPm = pm.scaled(target, aspect, fast ? Qt::FastTransformation : Qt::SmoothTransformation);
    QVERIFY(gotPm.toImage() == expectedPm.toImage());
}

// Each visible pixel turns into its average grey, moved half way to white, with its alpha kept.
// Black gives 255 - (255 >> 1) = 128 and white stays 255. The fully transparent pixel must pass
// through untouched: the formula would have made it 138.
void TestImageHelpers::fadedGray()
{
    QImage img(4, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(0, 0, 0, 255));
    img.setPixel(1, 0, qRgba(255, 255, 255, 255));
    img.setPixel(2, 0, qRgba(30, 60, 90, 100)); // avg 60: 255 - (195 >> 1) = 158
    img.setPixel(3, 0, qRgba(10, 20, 30, 0));
    QImage out = zt::fadedGrayImage(img);
    QCOMPARE(out.format(), QImage::Format_ARGB32);
    QCOMPARE(out.pixel(0, 0), qRgba(128, 128, 128, 255));
    QCOMPARE(out.pixel(1, 0), qRgba(255, 255, 255, 255));
    QCOMPARE(out.pixel(2, 0), qRgba(158, 158, 158, 100));
    QCOMPARE(out.pixel(3, 0), qRgba(10, 20, 30, 0));
}

// The cap works in place and only lowers: alpha 200 becomes 128, 100 stays, and 128 is already at
// the cap. Format_ARGB32 stores colours not multiplied by alpha, so they must come out exactly as
// they went in.
void TestImageHelpers::capAlphaKeepsColours()
{
    QImage img(3, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(200, 100, 50, 200));
    img.setPixel(1, 0, qRgba(1, 2, 3, 100));
    img.setPixel(2, 0, qRgba(9, 8, 7, 128));
    zt::capAlpha(img, 128);
    QCOMPARE(img.pixel(0, 0), qRgba(200, 100, 50, 128));
    QCOMPARE(img.pixel(1, 0), qRgba(1, 2, 3, 100));
    QCOMPARE(img.pixel(2, 0), qRgba(9, 8, 7, 128));

    // An opaque picture without alpha channel gets one.
    QImage rgb(2, 1, QImage::Format_RGB32);
    rgb.fill(qRgb(10, 20, 30));
    // RGB32 has nowhere to keep an alpha, so the picture behind the reference must change its
    // format. Its pixels count as opaque, hence 255 is capped to 64.
    zt::capAlpha(rgb, 64);
    QVERIFY(rgb.hasAlphaChannel());
    QCOMPARE(qAlpha(rgb.pixel(1, 0)), 64);
    // The mask drops the alpha byte, which was checked just before, and leaves the three colours.
    QCOMPARE(rgb.pixel(1, 0) & 0xFFFFFFu, qRgb(10, 20, 30) & 0xFFFFFFu);
}

// The result is opaque whatever the input's alpha. For the last row green is 255 - 51 * 255 / 255
// = 204 and blue is 255 - 51 * 155 / 255 = 224, while red is already 255 and stays.
void TestImageHelpers::blendOverWhite_data()
{
    QTest::addColumn<uint>("color");
    QTest::addColumn<uint>("expected");
    QTest::newRow("half black") << uint(qRgba(0, 0, 0, 128)) << uint(qRgba(127, 127, 127, 255));
    QTest::newRow("transparent") << uint(qRgba(12, 200, 90, 0)) << uint(qRgba(255, 255, 255, 255));
    QTest::newRow("opaque") << uint(qRgba(12, 200, 90, 255)) << uint(qRgba(12, 200, 90, 255));
    // 255 - 51 * (255 - c) / 255 per channel.
    QTest::newRow("faint red") << uint(qRgba(255, 0, 100, 51)) << uint(qRgba(255, 204, 224, 255));
}

void TestImageHelpers::blendOverWhite()
{
    QFETCH(uint, color);
    QFETCH(uint, expected);
    QCOMPARE(uint(zt::blendOverWhite(color)), expected);
}

void TestImageHelpers::hatchImage()
{
    // One side of zero is enough for a null result, checked with the width on the image and the
    // height on the pixmap.
    QVERIFY(zt::checkerboardImage(0, 10).isNull());
    QVERIFY(zt::checkerboardPixmap(10, 0).isNull());

    QImage tile = zt::checkerboardImage(8, 8);
    QCOMPARE(tile.format(), QImage::Format_ARGB32_Premultiplied);
    int black = 0, clear = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            QRgb p = tile.pixel(x, y);
            if (p == qRgba(0, 0, 0, 255))
                ++black;
            else if (qAlpha(p) == 0)
                ++clear;
        }
    }
    // Only black and transparent pixels, both present.
    QCOMPARE(black + clear, 64);
    // The sum alone would also be 64 for a tile that is all black or all clear.
    QVERIFY(black > 0 && clear > 0);
    // The first stripe runs from (4, 0) down to (0, 4).
    QCOMPARE(tile.pixel(4, 0), qRgba(0, 0, 0, 255));
    QCOMPARE(tile.pixel(0, 4), qRgba(0, 0, 0, 255));

    // A larger hatch repeats the tile every 8 pixels, clipped at the edges.
    QImage big = zt::checkerboardImage(21, 13);
    QCOMPARE(big.size(), QSize(21, 13));
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x)
            QCOMPARE(big.pixel(x, y), tile.pixel(x % 8, y % 8));
    // The pixmap may come back in another format, so it is converted first and the comparison is
    // about pixels.
    QCOMPARE(zt::checkerboardPixmap(21, 13).toImage().convertToFormat(big.format()), big);
}

void TestImageHelpers::hatchDrawnIntoRectangle()
{
    // Drawn at (3, 5) with 20 x 10: the pattern starts at the rectangle's corner
    // (whole tiles, a 4-wide column, a 2-high row, a 4 x 2 corner) and nothing
    // lands outside.
    const QRgb ground = qRgba(0, 0, 255, 255);
    QImage canvas(30, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(ground);
    QPainter p(&canvas);
    zt::drawCheckerboard(&p, 3, 5, 20, 10);
    // The painter must let go of the canvas before its pixels are read below.
    p.end();

    QImage tile = zt::checkerboardImage(8, 8);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            bool inside = x >= 3 && x < 23 && y >= 5 && y < 15;
            QRgb expected = ground;
            // Clear tile pixels leave the ground showing. Subtracting the corner ties the pattern
            // to the rectangle: canvas pixel (7, 5) is tile pixel (4, 0), which is black, whatever
            // the canvas position modulo 8.
            if (inside && qAlpha(tile.pixel((x - 3) % 8, (y - 5) % 8)) != 0)
                expected = tile.pixel((x - 3) % 8, (y - 5) % 8);
            QCOMPARE(canvas.pixel(x, y), expected);
        }
    }
}

void TestImageHelpers::iconsAreSharedAndLoaded()
{
    using IconFn = const QPixmap *(*)();
    // The table holds functions and not their results, so the pixmaps are asked for only while the
    // test runs: QPixmap needs a GUI application. A new icon function has to be added here to be
    // covered.
    const IconFn icons[] = {zt::imageIconPixmap, zt::audioIconPixmap,  zt::videoIconPixmap,
                            zt::exerciseIconPixmap, zt::animationIconPixmap, zt::textIconPixmap,
                            zt::noteIconPixmap, zt::scriptIconPixmap, zt::jumpIconPixmap,
                            zt::mathIconPixmap, zt::extAppIconPixmap};
    QList<const QPixmap *> seen;
    for (IconFn fn : icons) {
        const QPixmap *first = fn();
        QVERIFY(first);
        QVERIFY(!first->isNull());
        // Equal pointers mean that a second call hands out the same object. The test therefore
        // never deletes what it gets.
        QCOMPARE(fn(), first);
        // Two functions returning one pixmap would point to a mixed-up icon.
        QVERIFY(!seen.contains(first));
        seen << first;
    }
}

ZT_TEST_MAIN(TestImageHelpers)
#include "tst_imagehelpers.moc"
