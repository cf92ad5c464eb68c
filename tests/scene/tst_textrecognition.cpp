// Text recognition with the installed Tesseract data, laid out as the program
// finds it: the data folder "../tessdata" beside the working directory.
// The functions run in declaration order: the first ones need the folder
// missing, and every language's engine lives for the whole process.

#include "scene/items/ocr/textrecognition.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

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

// Black text on white, large and clean as a page's handwriting region would
// hardly be, so that the engine's reading can be checked letter for letter.
QImage renderedText(const QString &text, QImage::Format format = QImage::Format_ARGB32)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(48);
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 80, metrics.height() + 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    return image.convertToFormat(format);
}

} // namespace

class TestTextRecognition : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_savedCurrent;
    QString m_system;

    QString tessdata() const { return m_root.filePath(QStringLiteral("tessdata")); }
    void linkLanguage(const QString &from, const QString &as)
    {
        QVERIFY(QFile::link(m_system + QStringLiteral("/%1.traineddata").arg(from),
                            tessdata() + QStringLiteral("/%1.traineddata").arg(as)));
    }

private slots:
    void initTestCase()
    {
        m_system = systemTessdata();
        QVERIFY2(!m_system.isEmpty(), "tesseract-ocr-ces is not installed");
        QVERIFY(QFile::exists(m_system + QStringLiteral("/eng.traineddata")));
        QVERIFY(QDir(m_root.path()).mkdir(QStringLiteral("program")));
        m_savedCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_root.filePath(QStringLiteral("program"))));
    }
    void cleanupTestCase()
    {
        setTessdataMissingHandler({});
        QDir::setCurrent(m_savedCurrent);
    }

    // Without the data folder the download offer decides: a failed offer
    // makes the language fail for good, any other answer lets the next call
    // try again, and once the folder is there the language starts.
    void missingDataFolderAsksTheOffer()
    {
        int offers = 0;
        bool offerWorks = false;
        setTessdataMissingHandler([&] {
            ++offers;
            return offerWorks;
        });
        QString text = QStringLiteral("kept");
        const QImage digits = renderedText(QStringLiteral("1234"));

        QVERIFY(!recognizeText(text, digits, "deu"));
        QVERIFY(!recognizeText(text, digits, "deu"));
        QCOMPARE(offers, 1);

        offerWorks = true;
        QVERIFY(!recognizeText(text, digits, "eng"));
        QVERIFY(!recognizeText(text, digits, "eng"));
        QCOMPARE(offers, 3);
        QCOMPARE(text, QStringLiteral("kept"));

        QVERIFY(QDir(m_root.path()).mkdir(QStringLiteral("tessdata")));
        linkLanguage(QStringLiteral("eng"), QStringLiteral("eng"));
        linkLanguage(QStringLiteral("ces"), QStringLiteral("ces"));
        linkLanguage(QStringLiteral("ces"), QStringLiteral("deu"));
        // The engine starts under the "C" numeric locale; the program's own
        // comes back afterwards.
        QVERIFY(std::setlocale(LC_NUMERIC, "C.UTF-8"));
        QVERIFY(recognizeText(text, digits, "eng", "0123456789"));
        QCOMPARE(QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr)), QStringLiteral("C.UTF-8"));
        std::setlocale(LC_NUMERIC, "C");
        QCOMPARE(text.trimmed(), QStringLiteral("1234"));
        // "deu" failed while the offer failed: its file now in place is not read.
        QVERIFY(!recognizeText(text, digits, "deu"));
        QCOMPARE(offers, 3);
        setTessdataMissingHandler({});
    }

    // A language the folder lacks fails, and is not started again when its
    // file turns up later in the same run.
    void missingLanguageFailsForGood()
    {
        QString text = QStringLiteral("kept");
        const QImage word = renderedText(QStringLiteral("Kůň"));
        QVERIFY(!recognizeText(text, word, "slk"));
        linkLanguage(QStringLiteral("ces"), QStringLiteral("slk"));
        QVERIFY(!recognizeText(text, word, "slk"));
        QCOMPARE(text, QStringLiteral("kept"));
    }

    void readsCzechAndDigits_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("whitelist");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        const QByteArray digits("0123456789");
        QTest::newRow("czech word") << QStringLiteral("Žluťoučký kůň") << QByteArray("ces") << QByteArray()
                                    << int(QImage::Format_ARGB32) << QStringLiteral("Žluťoučký kůň");
        QTest::newRow("digits") << QStringLiteral("4096") << QByteArray("eng") << digits << int(QImage::Format_RGB32)
                                << QStringLiteral("4096");
        // Letters that look like digits are read as digits under the whitelist.
        QTest::newRow("digits only") << QStringLiteral("3O7") << QByteArray("ces") << digits
                                     << int(QImage::Format_ARGB32) << QStringLiteral("307");
        // The whitelist of the row before must not stay on the engine.
        QTest::newRow("whitelist not kept") << QStringLiteral("Příliš 25") << QByteArray("ces") << QByteArray()
                                            << int(QImage::Format_ARGB32) << QStringLiteral("Příliš 25");
        // Other formats are converted first, rows padded to 32 bits included.
        QTest::newRow("grey picture") << QStringLiteral("Čáp") << QByteArray("ces") << QByteArray()
                                      << int(QImage::Format_Grayscale8) << QStringLiteral("Čáp");
        QTest::newRow("rgb888 picture") << QStringLiteral("8159") << QByteArray("eng") << digits
                                        << int(QImage::Format_RGB888) << QStringLiteral("8159");
    }
    void readsCzechAndDigits()
    {
        QFETCH(QString, written);
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, whitelist);
        QFETCH(int, format);
        QFETCH(QString, expected);
        QString text;
        QVERIFY(recognizeText(text, renderedText(written, QImage::Format(format)), language, whitelist));
        QCOMPARE(text.trimmed(), expected);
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
};

ZT_TEST_MAIN(TestTextRecognition)
#include "tst_textrecognition.moc"
