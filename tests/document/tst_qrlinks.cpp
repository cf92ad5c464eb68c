// Link codes of the QR link service's addresses, the table the web service's
// answers fill, and the pictures embedded in a text column.

#include "support/testenv.h"

#include "document/content/qrlinks.h"
#include "document/records/byteforms.h"
#include "document/records/embeddedsource.h"

#include <QBuffer>
#include <QImage>

using namespace zt;

// The link table is reached through instance() and outlives a single slot, so init() empties it
// before every test function and data row. Without that, a code stored by one slot could answer a
// find() in the next.
class TestQrLinks : public QObject {
    Q_OBJECT

private slots:
    void init() { QrLinkTable::instance().clearForTests(); }

    void linkCode_data()
    {
        // An empty expected code means the text is refused. A bare prefix gives the same result,
        // so a caller can't tell the two apart.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("code");
        const QByteArray prefix = qrLinkPrefix();
        QTest::newRow("prefix alone") << prefix << QByteArray();
        QTest::newRow("letters and digits") << prefix + "AB12" << QByteArrayLiteral("AB12");
        QTest::newRow("lower case") << prefix + "xYz9" << QByteArrayLiteral("xYz9");
        // One character that is neither letter nor digit refuses the whole text. The code is not
        // cut short there: this row gives nothing, not "AB".
        QTest::newRow("dash") << prefix + "AB-12" << QByteArray();
        QTest::newRow("slash after") << prefix + "AB12/" << QByteArray();
        // This address also has 18 bytes before the code, as many as the real prefix, so a check
        // by length alone would let it through.
        QTest::newRow("other host") << QByteArrayLiteral("https://qr.zt3.cx/AB12") << QByteArray();
        QTest::newRow("other scheme") << QByteArrayLiteral("http://qr.zt3.cz/AB12") << QByteArray();
        // The two bytes are the UTF-8 form of one accented letter. A test for Unicode letters
        // would accept it, but only ASCII ones count.
        QTest::newRow("non-ASCII") << prefix + "AB\xc3\xa1" << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void linkCode()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, code);
        // The rows above are mostly built from qrLinkPrefix() and would follow a changed prefix;
        // this fixed number notices a change of its length.
        QCOMPARE(qrLinkPrefix().size(), 18);
        QCOMPARE(qrLinkCode(text), code);
    }

    void answersFillTheTable()
    {
        // Codes and answer lines are paired by position, so the first line belongs to A1, the
        // second to B2 and the third to C3.
        const QList<QByteArray> codes{"A1", "B2", "C3"};
        // Lists of different lengths store nothing.
        QVERIFY(!updateQrLinks(codes, {QStringLiteral("\"u\",\"t\",\"d\"")}, QStringLiteral("doc")));
        QVERIFY(QrLinkTable::instance().find("A1", QStringLiteral("doc")).url.isEmpty());

        // A line of two fields or with an empty address is skipped, the others stored.
        const QStringList lines{QStringLiteral("\"https://a.cz/\",\"Nadpis\",\"Popis \"\"1\"\"\""),
                                QStringLiteral("\"https://b.cz/\",\"jen dvě\""),
                                QStringLiteral("\"\",\"x\",\"y\"")};
        // One stored line is enough for true, even though the other two are skipped.
        QVERIFY(updateQrLinks(codes, lines, QStringLiteral("doc")));
        QrLink a = QrLinkTable::instance().find("A1", QStringLiteral("doc"));
        QCOMPARE(a.url, QStringLiteral("https://a.cz/"));
        QCOMPARE(a.text1, QStringLiteral("Nadpis"));
        // Inside a quoted field two quotes stand for one. The three at the end of the line are
        // thus one quote of the text and the closing one.
        QCOMPARE(a.text2, QStringLiteral("Popis \"1\""));
        QVERIFY(QrLinkTable::instance().find("B2", QStringLiteral("doc")).url.isEmpty());
        QVERIFY(QrLinkTable::instance().find("C3", QStringLiteral("doc")).url.isEmpty());

        // The same answer again changes nothing.
        QVERIFY(!updateQrLinks(codes, lines, QStringLiteral("doc")));

        // Another document keeps its own texts beside the first one's.
        QVERIFY(updateQrLinks({"A1"}, {QStringLiteral("\"https://a.cz/\",\"Jiný\",\"\"")}, QStringLiteral("doc2")));
        QCOMPARE(QrLinkTable::instance().find("A1", QStringLiteral("doc")).text1, QStringLiteral("Nadpis"));
        QCOMPARE(QrLinkTable::instance().find("A1", QStringLiteral("doc2")).text1, QStringLiteral("Jiný"));

        // A new address drops what the other documents said of the old one.
        QVERIFY(updateQrLinks({"A1"}, {QStringLiteral("\"https://c.cz/\",\"Nový\",\"\"")}, QStringLiteral("doc2")));
        a = QrLinkTable::instance().find("A1", QStringLiteral("doc"));
        // The address belongs to the code and is shared, while the texts belong to code and
        // document. "doc" never sent this address, yet finds it.
        QCOMPARE(a.url, QStringLiteral("https://c.cz/"));
        QVERIFY(a.text1.isEmpty() && a.text2.isEmpty());

        // An unknown code gives three empty texts.
        const QrLink unknown = QrLinkTable::instance().find("ZZ", QStringLiteral("doc"));
        QVERIFY(unknown.url.isEmpty() && unknown.text1.isEmpty() && unknown.text2.isEmpty());
    }

    void embeddedSources()
    {
        // Unequal sides would show up a swapped width and height.
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        const QString source = pngEmbeddedSource(png);
        QVERIFY(source.startsWith(QLatin1String(":/PNG:")));
        const QImage back = imageFromEmbeddedSource(source);
        QCOMPARE(back.size(), QSize(3, 2));
        QCOMPARE(QColor(back.pixel(1, 1)), QColor(Qt::red));
        // The source holds the picture in its own packing, so the data URL needs the original
        // bytes back before they are encoded as base64.
        QCOMPARE(embeddedSourceToDataUrl(source), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));

        QByteArray jpg;
        QBuffer jpgBuffer(&jpg);
        jpgBuffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&jpgBuffer, "JPG"));
        const QString jpgSource = QStringLiteral(":/JPG:") + QString::fromLatin1(packBytes7(jpg));
        // JPEG is lossy, so only the size is compared here and not the colour, as was done for
        // PNG.
        QCOMPARE(imageFromEmbeddedSource(jpgSource).size(), QSize(3, 2));
        QVERIFY(embeddedSourceToDataUrl(jpgSource).startsWith(QLatin1String("data:image/jpg;base64,")));

        // Only the two embedded forms are read.
        const QString gif = QStringLiteral(":/GIF:") + source.mid(6);
        // mid(6) cuts off the six characters of ":/PNG:", so valid PNG data follows the foreign
        // marker. The marker alone causes the refusal.
        QVERIFY(imageFromEmbeddedSource(gif).isNull());
        QVERIFY(embeddedSourceToDataUrl(gif).isEmpty());
        QVERIFY(imageFromEmbeddedSource(QStringLiteral("images/a.png")).isNull());
        // Here the marker is right and the data is not a picture; the answer is a null image.
        QVERIFY(imageFromEmbeddedSource(QStringLiteral(":/PNG:garbage")).isNull());
    }
};

ZT_TEST_MAIN(TestQrLinks)
#include "tst_qrlinks.moc"
