// Reading image sizes from file headers, and the size limit with its warning.

#include "support/testenv.h"

#include "common/pictures/imagesize.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QtEndian>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// These four helpers spell out byte order whatever the machine: PNG and JPEG store the high byte
// first, GIF and BMP the low one. 640 becomes 02 80 with be16, and 600 becomes 58 02 with le16.
// The 16-bit ones keep only the low 16 bits of the value.
QByteArray be16(int v)
{
    QByteArray b(2, 0);
    qToBigEndian<quint16>(quint16(v), b.data());
    return b;
}
QByteArray be32(quint32 v)
{
    QByteArray b(4, 0);
    qToBigEndian<quint32>(v, b.data());
    return b;
}
QByteArray le16(int v)
{
    QByteArray b(2, 0);
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}
// Signed, because a BMP height may be negative: -5 becomes FB FF FF FF.
QByteArray le32(qint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// Bytes that no decoder accepts: whatever size comes out was read from the header.
QByteArray garbage(int n)
{
    // The mask keeps all bytes below 0x80, so the filler can never hold an FF and be mistaken for
    // the start of a JPEG marker. The sequence depends only on the index and is the same on each
    // run.
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char((i * 37 + 11) & 0x7F));
    return b;
}

// Stops after the height, at 24 bytes: the rest of the IHDR chunk and its checksum are left to the
// filler, so a decoder has nothing valid to work with.
QByteArray pngHead(quint32 w, quint32 h)
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h);
}

// The header size lands at byte 14 and the sizes at byte 18, behind the signature and three 32-bit
// fields. The caller packs the sizes because their width depends on the header: 32 bits each in
// the 40-byte form, 16 in the 12-byte one.
QByteArray bmpHead(const char *sig, int headerSize, const QByteArray &sizes)
{
    return QByteArray(sig, 2) + le32(1000) + le32(0) + le32(26) + le32(headerSize) + sizes;
}

// A JPEG segment: marker, 16-bit length (counting itself) and payload.
QByteArray seg(int marker, const QByteArray &payload)
{
    // With be16(222) as payload and marker 0xDC this gives FF DC 00 04 00 DE: the 4 covers the two
    // length bytes and the two of payload.
    return QByteArray(1, char(0xFF)) + char(marker) + be16(payload.size() + 2) + payload;
}

// Frame header payload: precision, height, width, one component.
QByteArray sof(int w, int h)
{
    // JPEG puts the height before the width, the reverse of the parameters here. The result is 9
    // bytes long; the rows mostly add filler behind it.
    return QByteArray(1, 8) + be16(h) + be16(w) + QByteArray("\x01\x01\x11\x00", 4);
}

const QByteArray soi("\xFF\xD8", 2);

// Stops the whole program on failure: a file missing or cut short would otherwise turn up as a
// wrong size and look like an error of the reader. The file is closed, and so flushed, when the
// function returns.
QString writeFile(const QString &name, const QByteArray &bytes)
{
    QString path = TestEnv::freshDir(QStringLiteral("imagesize")) + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray encoded(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

QImage sample(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 7, y * 11, (x + y) * 3));
    return img;
}

} // namespace

// readImageSize answers in three ways that the tests keep apart: a real size, (0, 0) for a file
// that opens but yields none, and (-1, -1) for one that cannot be opened. The limit tests build on
// this, as neither of the last two may raise the warning.
class TestImageSize : public QObject {
    Q_OBJECT
private slots:
    void readsSizeFromHeaderOnly_data();
    void readsSizeFromHeaderOnly();
    void decodesWhenHeaderGivesNoAnswer_data();
    void decodesWhenHeaderGivesNoAnswer();
    void missingFile();
    void limitWarning_data();
    void limitWarning();
    void tooLargeFileIsRefusedWithoutDecoding();
};

// In the handmade rows filler or nothing at all follows the header, so the right size can only
// have come from the header. The last two rows check the same path on complete files.
void TestImageSize::readsSizeFromHeaderOnly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("png 10000x10") << pngHead(10000, 10) + garbage(300) << QSize(10000, 10);
    QTest::newRow("gif87a") << QByteArray("GIF87a") + le16(320) + le16(200) + garbage(40) << QSize(320, 200);
    QTest::newRow("gif89a") << QByteArray("GIF89a") + le16(7) + le16(65535) + garbage(40) << QSize(7, 65535);
    QTest::newRow("bmp info header")
        << bmpHead("BM", 40, le32(123) + le32(45)) + garbage(60) << QSize(123, 45);
    // 70000 does not fit 16 bits: reading only the low half would give 4464.
    QTest::newRow("bmp array signature")
        << bmpHead("BA", 108, le32(70000) + le32(3)) + garbage(60) << QSize(70000, 3);
    // 12-byte OS/2 header: 16-bit sizes; the bytes after them would change a 32-bit read.
    QTest::newRow("os2 bitmap 16-bit sizes")
        << bmpHead("IC", 12, le16(600) + le16(500) + QByteArray(4, char(0xFF))) + garbage(60) << QSize(600, 500);
    // C4 lies among the frame markers C0 to CF but holds Huffman tables. Taken for a frame, its
    // filler would be read as a size.
    QTest::newRow("jpeg huffman table before frame")
        << soi + seg(0xC4, garbage(30)) + seg(0xC0, sof(640, 480) + garbage(4)) + garbage(100)
        << QSize(640, 480);
    QTest::newRow("jpeg progressive frame")
        << soi + seg(0xE0, garbage(14)) + seg(0xC2, sof(99, 77) + garbage(4)) + garbage(10) << QSize(99, 77);
    // A frame height of 0 means that the line count comes later, in a DC segment, so the walk must
    // go on after the frame instead of giving up.
    QTest::newRow("jpeg height from following line count")
        << soi + seg(0xC0, sof(300, 0) + garbage(4)) + seg(0xDC, be16(222)) + garbage(50) << QSize(300, 222);
    // The reverse order: a count met first has to be remembered until the frame supplies the
    // width.
    QTest::newRow("jpeg line count before frame")
        << soi + seg(0xDC, be16(50)) + seg(0xC1, sof(80, 0) + garbage(4)) + garbage(50) << QSize(80, 50);
    // Extra FF bytes may precede a marker, and D0 and 01 carry no length. Reading a length after
    // them would swallow the start of the frame segment.
    QTest::newRow("jpeg fill bytes and standalone markers")
        << soi + QByteArray("\xFF\xFF\xFF\xD0\xFF\x01", 6) + seg(0xC0, sof(12, 34) + garbage(4)) << QSize(12, 34);
    // A segment far longer than one read: the walk seeks past it.
    QTest::newRow("jpeg frame after a long segment")
        << soi + seg(0xE1, garbage(5000)) + seg(0xDB, garbage(64)) + seg(0xC0, sof(1024, 768) + garbage(4))
        << QSize(1024, 768);
    QTest::newRow("png written by qt") << encoded(sample(17, 9), "PNG") << QSize(17, 9);
    QTest::newRow("jpeg written by qt") << encoded(sample(33, 21), "JPEG") << QSize(33, 21);
}

void TestImageSize::readsSizeFromHeaderOnly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expected);
    QCOMPARE(zt::readImageSize(writeFile(QStringLiteral("head.bin"), bytes)), expected);
}

// The opposite cases: the header is refused and the decoder is asked. (0, 0) therefore means that
// both failed, and a size here, as in the first row, came from a complete picture.
void TestImageSize::decodesWhenHeaderGivesNoAnswer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expected");

    // Top-down bitmap: the negative height sends it to the decoder, which knows it.
    QByteArray topDown = encoded(sample(7, 5), "BMP");
    QByteArray negative = le32(-5);
    // Byte 22 is the height field, behind the width at byte 18. Only these four bytes change, so
    // the picture stays decodable, and the size must still come out with a positive height.
    topDown.replace(22, 4, negative);
    QTest::newRow("bmp top-down") << topDown << QSize(7, 5);

    // Qt writes BMPs bottom-up with a 40-byte header: read from the header.
    QTest::newRow("bmp written by qt") << encoded(sample(7, 5), "BMP") << QSize(7, 5);

    // The header conditions fail, so the file is decoded; garbage decodes to nothing.
    QTest::newRow("bmp header size below 12") << bmpHead("BM", 11, le32(10) + le32(10)) + garbage(60) << QSize(0, 0);
    // 0x10028 is 40 in its low half with a 1 at byte 16. A reader looking at just two bytes would
    // take it for an ordinary 40-byte header and report 10 x 10.
    QTest::newRow("bmp bytes 16 and 17 not zero")
        << bmpHead("BM", 0x10028, le32(10) + le32(10)) + garbage(60) << QSize(0, 0);
    QTest::newRow("png first chunk not ihdr")
        << QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IDAT" + be32(50) + be32(50) + garbage(40) << QSize(0, 0);
    QTest::newRow("jpeg marker not after ff") << soi + QByteArray("\x00\x11", 2) + seg(0xC0, sof(10, 10)) << QSize(0, 0);
    // The payload of 8 bytes is one less than the smallest frame header with one component, so the
    // sizes in it must not be used.
    QTest::newRow("jpeg short frame header") << soi + seg(0xC0, garbage(8)) + garbage(40) << QSize(0, 0);
    QTest::newRow("jpeg frame width zero") << soi + seg(0xC0, sof(0, 10) + garbage(4)) + garbage(40) << QSize(0, 0);
    QTest::newRow("jpeg line count zero")
        << soi + seg(0xC0, sof(10, 0) + garbage(4)) + seg(0xDC, be16(0)) + garbage(40) << QSize(0, 0);
    // Both heights are 0, so the walk continues past the first frame and meets a second width, 11
    // after 10. Neither is to be preferred.
    QTest::newRow("jpeg two frames disagree on width")
        << soi + seg(0xC0, sof(10, 0) + garbage(4)) + seg(0xC0, sof(11, 0) + garbage(4)) + garbage(40)
        << QSize(0, 0);
    QTest::newRow("jpeg ends before frame") << soi + seg(0xE0, garbage(20)) << QSize(0, 0);
    // The segment claims 9000 bytes with only about 50 left, so seeking past it leaves nothing to
    // read.
    QTest::newRow("jpeg segment reaches past the end") << soi + be16(0xFFE0) + be16(9000) + garbage(50)
                                                        << QSize(0, 0);
    QTest::newRow("gif signature unknown") << QByteArray("GIF90a") + le16(5) + le16(5) + garbage(20) << QSize(0, 0);
    QTest::newRow("five bytes") << QByteArray("\x89PNG\r", 5) << QSize(0, 0);
    QTest::newRow("empty") << QByteArray() << QSize(0, 0);
}

void TestImageSize::decodesWhenHeaderGivesNoAnswer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expected);
    QCOMPARE(zt::readImageSize(writeFile(QStringLiteral("decode.bin"), bytes)), expected);
}

// A file that cannot be opened gives (-1, -1), different from the (0, 0) of an unreadable picture.
// The limit is pinned here too, since the rows of limitWarning_data are written around 6400 x
// 4800.
void TestImageSize::missingFile()
{
    QString dir = TestEnv::freshDir(QStringLiteral("missing"));
    QCOMPARE(zt::readImageSize(dir + QStringLiteral("/nothing.png")), QSize(-1, -1));
    QCOMPARE(zt::maxImageSize(), QSize(6400, 4800));
}

// The limit itself is allowed, and one pixel over on either side is enough to refuse, however
// small the other side. A size without height is no picture, so even 7000 wide raises no warning.
void TestImageSize::limitWarning_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("refused");
    QTest::newRow("at the limit") << QSize(6400, 4800) << false;
    QTest::newRow("one too wide") << QSize(6401, 1) << true;
    QTest::newRow("one too high") << QSize(1, 4801) << true;
    QTest::newRow("cannot open") << QSize(-1, -1) << false;
    QTest::newRow("no image") << QSize(0, 0) << false;
    QTest::newRow("wide but no height") << QSize(7000, 0) << false;
}

void TestImageSize::limitWarning()
{
    QFETCH(QSize, size);
    QFETCH(bool, refused);
    // Has to exist before the call: the warning is a modal box, and without something to press Ok
    // the test would wait in it. The count then proves that a refusal shows exactly one box and an
    // accepted size none.
    ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
    QCOMPARE(zt::warnIfImageTooLarge(size), refused);
    QCOMPARE(answerer.answered(), refused ? 1 : 0);
    QCOMPARE(answerer.unexpected(), 0);
    if (refused) {
        QCOMPARE(answerer.titles().value(0), QStringLiteral("Příliš velký obrázek"));
        QCOMPARE(answerer.texts().value(0),
                 QStringLiteral("Obrázek je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete."));
    }
}

void TestImageSize::tooLargeFileIsRefusedWithoutDecoding()
{
    // The header says 10000 x 10; the body is garbage, so only the header can tell.
    QString path = writeFile(QStringLiteral("wide.png"), pngHead(10000, 10) + garbage(2000));
    ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
    // One answerer serves both refusals below, which is why its count goes from 1 to 2.
    answerer.setRepeat(true);
    QVERIFY(zt::isImageFileTooLarge(path));
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.titles().value(0), QStringLiteral("Příliš velký obrázek"));

    // A format without a header rule of its own: the size its reader declares
    // refuses it; decoding the truncated body would have given no size at all.
    QString pgm = writeFile(QStringLiteral("wide.pgm"), QByteArray("P5\n20000 30000\n255\n") + garbage(64));
    QCOMPARE(zt::readImageSize(pgm), QSize(20000, 30000));
    QVERIFY(zt::isImageFileTooLarge(pgm));
    QCOMPARE(answerer.answered(), 2);
    // Within the limit the file is still decoded: the truncated body gives nothing.
    QString smallPgm = writeFile(QStringLiteral("small.pgm"), QByteArray("P5\n200 300\n255\n") + garbage(64));
    // 200 x 300 would need 60000 bytes of pixels and only 64 follow. The declared size is thus
    // reported on its own only beyond the limit, and a smaller picture must really decode.
    QCOMPARE(zt::readImageSize(smallPgm), QSize(0, 0));

    QString fits = writeFile(QStringLiteral("fits.png"), pngHead(6400, 4800) + garbage(2000));
    // A fresh answerer starts its count at zero, so the check does not depend on the two boxes
    // before. The picture is exactly at the limit and has to pass.
    ModalAnswerer silent(zt::test::clickButton(QMessageBox::Ok));
    QVERIFY(!zt::isImageFileTooLarge(fits));
    QCOMPARE(silent.answered(), 0);
}

ZT_TEST_MAIN(TestImageSize)
#include "tst_imagesize.moc"
