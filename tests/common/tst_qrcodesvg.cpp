/*
 * Checks the SVG text made from a QR code in three ways: line by line against expected strings,
 * pixel by pixel against a symbol encoded separately with qrcodegen, and at the size limit where
 * the result is empty. Each test takes its rows from the _data function of the same name.
 */
#include "support/testenv.h"

#include "common/pictures/qrcodesvg.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <qrcodegen.hpp>

#include <string>

namespace {

// Empty parts are kept by split, so a newline after the closing tag would appear as one more line
// and break the count of four.
QStringList svgLines(const std::string &svg)
{
    return QString::fromStdString(svg).split(QLatin1Char('\n'));
}

} // namespace

class TestQrCodeSvg : public QObject {
    Q_OBJECT

private slots:
    void documentLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("border");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("backgroundText");
        QTest::addColumn<QString>("foregroundText");
        QTest::addColumn<QString>("firstSquare");

        // The smallest symbol, version 1, has 21 modules a side, and the document side is that
        // plus twice the border. The top left module belongs to a finder pattern and is dark, so
        // the first square sits at (border, border).
        QTest::newRow("one character, no border")
            << QByteArray("A") << 0 << QColor(Qt::white) << QColor(Qt::black) << 21 << "#ffffff" << "#000000"
            << "M0,0 h1 v1 h-1 Z ";
        QTest::newRow("border 4 shifts and grows by 8")
            << QByteArray("A") << 4 << QColor(Qt::white) << QColor(Qt::black) << 29 << "#ffffff" << "#000000"
            << "M4,4 h1 v1 h-1 Z ";
        QTest::newRow("invalid colours: white on black")
            << QByteArray("A") << 0 << QColor() << QColor() << 21 << "#ffffff" << "#000000" << "M0,0 h1 v1 h-1 Z ";
        // An alpha of 40 goes in, but the expected text has only the six digits of red, green and
        // blue.
        QTest::newRow("own colours in lower case, alpha dropped")
            << QByteArray("A") << 1 << QColor(0xAB, 0xCD, 0xEF, 40) << QColor(0x12, 0x00, 0xFE) << 23 << "#abcdef"
            << "#1200fe" << "M1,1 h1 v1 h-1 Z ";
        QTest::newRow("empty text is still version 1")
            << QByteArray() << 0 << QColor(Qt::white) << QColor(Qt::black) << 21 << "#ffffff" << "#000000"
            << "M0,0 h1 v1 h-1 Z ";
        // A symbol of version v has 17 + 4v modules a side. 100 bytes at level M need version 6,
        // which gives 41, and a border of 2 adds 4.
        QTest::newRow("long text takes a larger version")
            << QByteArray(100, 'x') << 2 << QColor(Qt::white) << QColor(Qt::black) << 41 + 4 << "#ffffff"
            << "#000000" << "M2,2 h1 v1 h-1 Z ";
    }
    void documentLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, border);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);
        QFETCH(int, side);
        QFETCH(QString, backgroundText);
        QFETCH(QString, foregroundText);
        QFETCH(QString, firstSquare);

        // The text is passed as a C string, so a row must not contain a zero byte. A default
        // QByteArray still gives a valid pointer to an empty string.
        const std::string svg = zt::qrCodeToSvg(text.constData(), border, background, foreground);
        const QStringList lines = svgLines(svg);
        // Also protects the indexing below, since a failure here leaves the test.
        QCOMPARE(lines.size(), 4);
        const QString s = QString::number(side);
        QCOMPARE(lines[0], QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %1\" "
                                          "shape-rendering=\"crispEdges\">")
                               .arg(s));
        // One arg call with both values replaces every %2 at once, so width and height come from
        // the same side.
        QCOMPARE(lines[1], QStringLiteral("  <path fill=\"%1\" d=\"M0,0 h%2 v%2 h-%2 Z\"/>").arg(backgroundText, s));
        const QString head = QStringLiteral("  <path fill=\"%1\" d=\"").arg(foregroundText);
        QVERIFY2(lines[2].startsWith(head + firstSquare), qPrintable(lines[2].left(80)));
        // Every square, the last one too, is followed by a blank.
        QVERIFY(lines[2].endsWith(QStringLiteral(" h1 v1 h-1 Z \"/>")));
        QCOMPARE(lines[3], QStringLiteral("</svg>"));
    }

    // The squares, drawn at one pixel per module, are exactly the dark modules
    // of the symbol, shifted by the border, on the background colour.
    void squaresAreTheDarkModules_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("border");
        QTest::newRow("A") << QByteArray("A") << 0;
        QTest::newRow("Czech UTF-8 text, border 3")
            << QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy").toUtf8() << 3;
        QTest::newRow("numbers") << QByteArray("0123456789012345678901234567890") << 1;
    }
    void squaresAreTheDarkModules()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, border);
        const QColor bg(250, 240, 200);
        const QColor fg(20, 60, 120);
        const std::string svg = zt::qrCodeToSvg(text.constData(), border, bg, fg);

        // The reference symbol needs the same text and error correction level as the function
        // uses; another level could change the version or the pattern and nearly every comparison
        // would fail.
        const qrcodegen::QrCode qr = qrcodegen::QrCode::encodeText(text.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
        const int n = qr.getSize();
        const int side = n + 2 * border;

        QSvgRenderer renderer(QByteArray::fromStdString(svg));
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(0, 0, side, side));
        QImage image(side, side, QImage::Format_RGB32);
        // Magenta is neither of the two colours, so a pixel the SVG leaves unpainted fails the
        // comparison instead of passing as background.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, side, side));
        // Painting has to be finished before the pixels are read.
        painter.end();

        int dark = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Takes the border off again: with border 3, pixel (3,3) is module (0,0), and
                // pixels 0 to 2 must show the background.
                const bool inside = x >= border && y >= border && x < border + n && y < border + n;
                const bool isDark = inside && qr.getModule(x - border, y - border);
                dark += isDark ? 1 : 0;
                QCOMPARE(QColor(image.pixel(x, y)), isDark ? fg : bg);
            }
        }
        // One square per dark module, none twice.
        QCOMPARE(QString::fromStdString(svg).count(QStringLiteral(" h1 v1 h-1 Z ")), dark);
    }

    // At level M the largest symbol holds 2331 bytes; beyond that the encoder
    // fails and the function gives the empty text instead of ending the program.
    void textBeyondTheLargestSymbol_data()
    {
        QTest::addColumn<QByteArray>("text");
        // A side of 0 marks a row where encoding must fail. Version 40 gives 17 + 4 * 40 = 177.
        QTest::addColumn<int>("side");
        QTest::newRow("2331 bytes fit version 40") << QByteArray(2331, 'a') << 177;
        // Lower case letters are outside the alphanumeric mode, so each takes a full byte and this
        // row is exactly one byte too long.
        QTest::newRow("2332 bytes") << QByteArray(2332, 'a') << 0;
        // Digits are packed more tightly than bytes, yet 8000 exceed the numeric capacity of
        // version 40 too.
        QTest::newRow("8000 digits") << QByteArray(8000, '7') << 0;
    }
    void textBeyondTheLargestSymbol()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, side);
        const std::string svg = zt::qrCodeToSvg(text.constData(), 0, Qt::white, Qt::black);
        if (side == 0) {
            QVERIFY(svg.empty());
        } else {
            // value(0) gives an empty string if the list has no such line, so that case fails the
            // check instead of reading out of range.
            QVERIFY(svgLines(svg).value(0).contains(QStringLiteral("viewBox=\"0 0 %1 %1\"").arg(side)));
        }
    }
};

ZT_TEST_MAIN(TestQrCodeSvg)
#include "tst_qrcodesvg.moc"
