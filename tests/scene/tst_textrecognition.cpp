// Text recognition with the installed Tesseract data, and the picture helpers
// around it. The data folders are replaced by two folders of the test (the one
// beside the program folder first, then the system's), so that each case can
// lay out what the program would find. The functions run in declaration
// order: the first ones need both folders missing, and every language's
// engine lives for the whole process.

#include "scene/items/ocr/textrecognition.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <leptonica/allheaders.h>

#include <clocale>
#include <cstring>

using namespace zt;

namespace {

QString systemTessdata()
{
    const QStringList found =
        QDir(QStringLiteral("/usr/share/tesseract-ocr")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &version : found) {
        const QString dir = QStringLiteral("/usr/share/tesseract-ocr/%1/tessdata").arg(version);
        if (QFile::exists(dir + QStringLiteral("/ces.traineddata")))
            return dir;
    }
    return QString();
}

// Black text on white (or the given background), large and clean, so that
// the engine's reading can be checked letter for letter.
QImage renderedText(const QString &text, QImage::Format format = QImage::Format_ARGB32,
                    QColor background = Qt::white)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(48);
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 80, metrics.height() + 60, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    return image.convertToFormat(format);
}

QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestTextRecognition : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_system;
    int m_offers = 0;
    bool m_offerWorks = false;

    QString besideProgram() const { return m_root.filePath(QStringLiteral("tessdata")); }
    QString packaged() const { return m_root.filePath(QStringLiteral("system")); }
    void linkLanguage(const QString &folder, const QString &from, const QString &as)
    {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(m_system + QStringLiteral("/%1.traineddata").arg(from),
                            folder + QStringLiteral("/%1.traineddata").arg(as)));
    }

private slots:
    void initTestCase()
    {
        m_system = systemTessdata();
        QVERIFY2(!m_system.isEmpty(), "tesseract-ocr-ces is not installed");
        QVERIFY(QFile::exists(m_system + QStringLiteral("/eng.traineddata")));
        setTessdataFoldersForTest({besideProgram(), packaged()});
        setTessdataMissingHandler([this] {
            ++m_offers;
            return m_offerWorks;
        });
    }
    void cleanupTestCase()
    {
        setTessdataMissingHandler({});
        setTessdataFoldersForTest({});
    }

    // Without any data folder the download offer decides: a failed offer
    // makes the language fail for good, any other answer lets the next call
    // try again, and once a folder is there the language starts.
    void missingDataFoldersAskTheOffer()
    {
        QString text = QStringLiteral("kept");
        const QImage digits = renderedText(QStringLiteral("1234"));

        m_offerWorks = false;
        QVERIFY(!recognizeText(text, digits, "deu"));
        QVERIFY(!recognizeText(text, digits, "deu"));
        QCOMPARE(m_offers, 1);

        m_offerWorks = true;
        QVERIFY(!recognizeText(text, digits, "eng"));
        QVERIFY(!recognizeText(text, digits, "eng"));
        QCOMPARE(m_offers, 3);
        QCOMPARE(text, QStringLiteral("kept"));

        // Only the packaged folder: it is taken.
        linkLanguage(packaged(), QStringLiteral("eng"), QStringLiteral("eng"));
        linkLanguage(packaged(), QStringLiteral("ces"), QStringLiteral("ces"));
        linkLanguage(packaged(), QStringLiteral("ces"), QStringLiteral("deu"));
        QCOMPARE(tessdataFolderFor("eng"), packaged());
        // The engine starts under the "C" numeric locale; the program's own
        // comes back afterwards.
        QVERIFY(std::setlocale(LC_NUMERIC, "C.UTF-8"));
        QVERIFY(recognizeDigits(text, digits));
        QCOMPARE(QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr)), QStringLiteral("C.UTF-8"));
        std::setlocale(LC_NUMERIC, "C");
        QCOMPARE(text.trimmed(), QStringLiteral("1234"));
        // "deu" failed while the offer failed: its file now in place is not read.
        QVERIFY(!recognizeText(text, digits, "deu"));
        QCOMPARE(m_offers, 3);

        // The system's data are there but lack the language, and the folder
        // beside the program is missing: the offer is made all the same.
        m_offerWorks = false;
        QVERIFY(!recognizeText(text, digits, "fra"));
        QVERIFY(!recognizeText(text, digits, "fra"));
        QCOMPARE(m_offers, 4);
        QCOMPARE(programTessdataFolder(), besideProgram());
    }

    // The folder beside the program folder comes first when it holds the
    // language (every part of a joined one); once it exists, a language
    // neither folder holds fails for good without an offer.
    void folderBesideProgramFirst()
    {
        linkLanguage(besideProgram(), QStringLiteral("ces"), QStringLiteral("tst"));
        QCOMPARE(tessdataFolderFor("tst"), besideProgram());
        QCOMPARE(tessdataFolderFor("ces"), packaged());
        QCOMPARE(tessdataFolderFor("tst+ces"), QString());
        QCOMPARE(tessdataFolderFor("ces+eng"), packaged());
        QString text = QStringLiteral("kept");
        QVERIFY(recognizeText(text, renderedText(QStringLiteral("Kůň")), "tst"));
        QCOMPARE(text.trimmed(), QStringLiteral("Kůň"));

        text = QStringLiteral("kept");
        const QImage word = renderedText(QStringLiteral("Kůň"));
        QVERIFY(!recognizeText(text, word, "slk"));
        linkLanguage(packaged(), QStringLiteral("ces"), QStringLiteral("slk"));
        QVERIFY(!recognizeText(text, word, "slk"));
        QCOMPARE(text, QStringLiteral("kept"));
        QCOMPARE(m_offers, 4);
    }

    // A language text that is no plain data file name never reaches the
    // engine nor the table: the same text made safe later still starts.
    void unsafeLanguageIsRefused_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("climbing") << QByteArray("../system/ces");
        QTest::newRow("folder") << QByteArray("system/ces");
        QTest::newRow("dot") << QByteArray("ces.traineddata");
        QTest::newRow("dollar") << QByteArray("ces$");
        QTest::newRow("space") << QByteArray("ces eng");
    }
    void unsafeLanguageIsRefused()
    {
        QFETCH(QByteArray, language);
        QVERIFY(!isSafeOcrLanguage(language));
        QString text = QStringLiteral("kept");
        const int offers = m_offers;
        QVERIFY(!recognizeText(text, renderedText(QStringLiteral("12")), language));
        QCOMPARE(text, QStringLiteral("kept"));
        QCOMPARE(m_offers, offers);
        QVERIFY(isSafeOcrLanguage("ces+eng_best2"));
    }

    void readsCzechAndDigits_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("whitelist");
        QTest::addColumn<int>("format");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QString>("expected");
        const QByteArray digits("0123456789");
        const QColor white(Qt::white);
        QTest::newRow("czech word") << QStringLiteral("Žluťoučký kůň") << QByteArray("ces") << QByteArray()
                                    << int(QImage::Format_ARGB32) << white << QStringLiteral("Žluťoučký kůň");
        QTest::newRow("digits") << QStringLiteral("4096") << QByteArray("eng") << digits << int(QImage::Format_RGB32)
                                << white << QStringLiteral("4096");
        // Letters that look like digits are read as digits under the whitelist.
        QTest::newRow("digits only") << QStringLiteral("3O7") << QByteArray("ces") << digits
                                     << int(QImage::Format_ARGB32) << white << QStringLiteral("307");
        // The whitelist of the row before must not stay on the engine.
        QTest::newRow("whitelist not kept") << QStringLiteral("Dobrý den 25") << QByteArray("ces") << QByteArray()
                                            << int(QImage::Format_ARGB32) << white << QStringLiteral("Dobrý den 25");
        // Other formats are converted first, rows padded to 32 bits included.
        QTest::newRow("grey picture") << QStringLiteral("Čáp") << QByteArray("ces") << QByteArray()
                                      << int(QImage::Format_Grayscale8) << white << QStringLiteral("Čáp");
        QTest::newRow("rgb888 picture") << QStringLiteral("8159") << QByteArray("eng") << digits
                                        << int(QImage::Format_RGB888) << white << QStringLiteral("8159");
        // Black on pure blue: both would reach the engine as the same red if
        // the channels were not put where the engine reads them.
        QTest::newRow("black on blue") << QStringLiteral("Dům 47") << QByteArray("ces") << QByteArray()
                                       << int(QImage::Format_RGB32) << QColor(0, 0, 255) << QStringLiteral("Dům 47");
    }
    void readsCzechAndDigits()
    {
        QFETCH(QString, written);
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, whitelist);
        QFETCH(int, format);
        QFETCH(QColor, background);
        QFETCH(QString, expected);
        QString text;
        QVERIFY(recognizeText(text, renderedText(written, QImage::Format(format), background), language, whitelist));
        QCOMPARE(text.trimmed(), expected);
    }

    void digitsOnly()
    {
        QString text;
        QVERIFY(recognizeDigits(text, renderedText(QStringLiteral("2O5"))));
        QCOMPARE(text.trimmed(), QStringLiteral("205"));
    }

    void singleCharacter()
    {
        QString text;
        QVERIFY(recognizeText(text, renderedText(QStringLiteral("Ř")), "ces", QByteArray(), true));
        QCOMPARE(text.trimmed(), QStringLiteral("Ř"));
    }

    void emptyPictureIsRefused()
    {
        QString text = QStringLiteral("kept");
        QVERIFY(!recognizeText(text, QImage(), "ces"));
        QVERIFY(!recognizeText(text, QImage(0, 5, QImage::Format_ARGB32), "ces"));
        QCOMPARE(text, QStringLiteral("kept"));
    }

    // The words reach Leptonica as red, green, blue from the top byte, and
    // come back as the same colours; transparency is read on white.
    void picturesToAndFromLeptonica()
    {
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(1, 0, qRgb(0, 255, 0));
        picture.setPixel(2, 0, qRgb(0, 0, 255));
        picture.setPixel(0, 1, qRgba(0, 0, 0, 0));
        picture.setPixel(1, 1, qRgb(12, 34, 56));
        picture.setPixel(2, 1, qRgb(0, 0, 0));
        Pix *pix = qImageToPix(picture);
        QVERIFY(pix);
        QCOMPARE(pixGetDepth(pix), 32);
        l_int32 r = 0, g = 0, b = 0;
        QCOMPARE(pixGetRGBPixel(pix, 2, 0, &r, &g, &b), 0);
        QCOMPARE(QList<int>({r, g, b}), QList<int>({0, 0, 255}));
        QCOMPARE(pixGetRGBPixel(pix, 0, 1, &r, &g, &b), 0);
        QCOMPARE(QList<int>({r, g, b}), QList<int>({255, 255, 255}));
        const QImage back = pixToQImage(pix);
        pixDestroy(&pix);
        QCOMPARE(back.format(), QImage::Format_ARGB32);
        QCOMPARE(back.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(back.pixel(1, 0), qRgb(0, 255, 0));
        QCOMPARE(back.pixel(2, 0), qRgb(0, 0, 255));
        QCOMPARE(back.pixel(0, 1), qRgb(255, 255, 255));
        QCOMPARE(back.pixel(1, 1), qRgb(12, 34, 56));
        QVERIFY(!qImageToPix(QImage()));
    }

    // 8-bit pictures with a colour map read through the map; the forms the
    // conversion does not take give the null picture.
    void pixToQImageForms()
    {
        Pix *mapped = pixCreate(5, 2, 8);
        PIXCMAP *map = pixcmapCreate(8);
        pixcmapAddColor(map, 10, 20, 30);
        pixcmapAddColor(map, 200, 100, 0);
        pixSetColormap(mapped, map);
        pixSetPixel(mapped, 4, 1, 1);
        QImage image = pixToQImage(mapped);
        QCOMPARE(image.size(), QSize(5, 2));
        QCOMPARE(image.pixel(0, 0), qRgb(10, 20, 30));
        QCOMPARE(image.pixel(4, 1), qRgb(200, 100, 0));
        // An index beyond the map.
        pixSetPixel(mapped, 2, 0, 7);
        QVERIFY(pixToQImage(mapped).isNull());
        pixDestroy(&mapped);

        Pix *grey = pixCreate(4, 4, 8); // no colour map
        QVERIFY(pixToQImage(grey).isNull());
        pixDestroy(&grey);
        Pix *binary = pixCreate(4, 4, 1);
        QVERIFY(pixToQImage(binary).isNull());
        pixDestroy(&binary);
        Pix *padded = pixCreate(4, 4, 32);
        pixSetWpl(padded, 5); // rows longer than the width
        QVERIFY(pixToQImage(padded).isNull());
        pixSetWpl(padded, 4);
        QCOMPARE(pixToQImage(padded).size(), QSize(4, 4));
        pixDestroy(&padded);
        Pix *empty = pixCreateHeader(0, 3, 32);
        QVERIFY(pixToQImage(empty).isNull());
        pixDestroy(&empty);
        QVERIFY(pixToQImage(nullptr).isNull());
    }

    void colorSegmentation()
    {
        // Eight distinct colours in bands, with noise.
        QImage picture(64, 64, QImage::Format_RGB32);
        const QRgb bands[] = {qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),   qRgb(255, 255, 0),
                              qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(128, 64, 0), qRgb(20, 20, 20)};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                picture.setPixel(x, y, bands[(x / 8 + y / 16) % 8]);
        const QImage segmented = colorSegmentedImage(picture);
        QCOMPARE(segmented.size(), picture.size());
        QSet<QRgb> colours;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                colours.insert(segmented.pixel(x, y));
        QVERIFY2(colours.size() >= 2 && colours.size() <= 5, qPrintable(QString::number(colours.size())));
        QVERIFY(colorSegmentedImage(picture.convertToFormat(QImage::Format_Grayscale8)).isNull());
        QVERIFY(colorSegmentedImage(picture.convertToFormat(QImage::Format_RGB888)).isNull());
    }

    void uniformRegions_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QList<QRect>>("regions");
        const QRgb white = qRgb(255, 255, 255);
        const QRgb black = qRgb(0, 0, 0);
        QTest::newRow("one colour") << filled(7, 4, white) << QList<QRect>{QRect(0, 0, 7, 4)};
        {
            QImage p = filled(10, 8, white);
            QPainter(&p).fillRect(3, 2, 4, 3, QColor(black));
            // The white around it falls into two runs in the black's columns.
            QTest::newRow("black inside white") << p << QList<QRect>{QRect(3, 2, 4, 3)};
        }
        {
            QImage p = filled(6, 6, white);
            QPainter painter(&p);
            painter.fillRect(1, 1, 2, 2, QColor(black));
            painter.fillRect(3, 3, 2, 2, QColor(black));
            painter.end();
            // The two black squares touch at a corner: one region in one run
            // of every column; the white around them is left out.
            QTest::newRow("corner touch") << p << QList<QRect>{QRect(1, 1, 4, 4)};
        }
        {
            // Two stripes closed in different columns, lower first.
            QImage p = filled(8, 4, white);
            QPainter painter(&p);
            painter.fillRect(4, 3, 4, 1, QColor(black)); // bottom right
            painter.fillRect(6, 0, 2, 1, QColor(black)); // top right
            painter.end();
            // The white lies in one run of every column and reaches the
            // left edge: it comes last.
            QTest::newRow("closing order")
                << p << QList<QRect>{QRect(6, 0, 2, 1), QRect(4, 3, 4, 1), QRect(0, 0, 8, 4)};
        }
        QTest::newRow("too narrow") << filled(1, 5, white) << QList<QRect>{};
        QTest::newRow("empty") << QImage() << QList<QRect>{};
    }
    void uniformRegions()
    {
        QFETCH(QImage, picture);
        QFETCH(QList<QRect>, regions);
        QCOMPARE(findUniformRegions(picture), regions);
    }

    void barRegions_data()
    {
        QTest::addColumn<QSize>("bar");
        QTest::addColumn<bool>("kept");
        QTest::newRow("10 x 3, area 30") << QSize(10, 3) << true;
        QTest::newRow("9 x 3, area 27") << QSize(9, 3) << false;
        QTest::newRow("40 x 13, too high") << QSize(40, 13) << false;
        QTest::newRow("36 x 12") << QSize(36, 12) << true;
        QTest::newRow("14 x 5, not flat") << QSize(14, 5) << false;
    }
    void barRegions()
    {
        QFETCH(QSize, bar);
        QFETCH(bool, kept);
        QImage p = filled(60, 30, qRgb(255, 255, 255));
        QPainter(&p).fillRect(QRect(QPoint(5, 5), bar), QColor(0, 0, 255));
        const QList<QRect> expected = kept ? QList<QRect>{QRect(QPoint(5, 5), bar)} : QList<QRect>{};
        QCOMPARE(findBarRegions(p), expected);
    }
};

ZT_TEST_MAIN(TestTextRecognition)
#include "tst_textrecognition.moc"
