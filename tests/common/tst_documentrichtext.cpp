// The document rich text: a document's markup shown outside a web view reads
// pictures and style sheets only from the document's media folders. Each
// hostile markup names a magenta picture (or a style sheet that paints
// magenta) outside them; the label showing the markup, and the document drawn
// by itself, show no magenta pixel, while a picture of the media folder shows.

#include "support/testenv.h"

#include "common/richtext/documentrichtext.h"
#include "common/webviews/pagereads.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

using zt::DocumentRichText;
using zt::test::TestEnv;

namespace {

// The same value as the #ff00ff in the style sheet that initTestCase writes, so one pixel search
// finds both a picture and a sheet that were read.
const QColor documentrichtextSecret(255, 0, 255);
const QColor documentrichtextInside(0, 200, 0);

// Makes the missing parent folders first, since QImage::save does not create them. The file format
// follows from the suffix, and PNG keeps the colour exact, which the pixel search relies on.
// Returns false when the picture could not be written.
bool documentrichtextPicture(const QString &path, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}

// Counts a pixel only when its colour is exactly equal, so a blended edge of a letter or picture
// is left out. A whole 60 by 60 picture gives 3600.
int documentrichtextCount(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

class TestDocumentRichText : public QObject {
    Q_OBJECT

    QString m_document;
    // The "climbing out" row reaches this folder as ../home, so its name and its place beside
    // m_document must stay in step with that row.
    QString m_outside;

    // Worked out anew on each call, because m_document is empty until initTestCase has run.
    QStringList folders() const { return zt::pageReadableFolders(m_document); }

    // %S the secret picture's path, %U its file address, %C the outside style
    // sheet's path, %D the document folder.
    QString filled(QString markup) const
    {
        // Changes the copy passed by value, so the row's own markup stays as it was. Markup
        // without placeholders comes back unchanged.
        markup.replace(QLatin1String("%S"), m_outside + QStringLiteral("/secret.png"));
        markup.replace(QLatin1String("%U"), QUrl::fromLocalFile(m_outside + QStringLiteral("/secret.png")).toString());
        markup.replace(QLatin1String("%C"), m_outside + QStringLiteral("/paint.css"));
        markup.replace(QLatin1String("%D"), m_document);
        return markup;
    }

private slots:
    void initTestCase()
    {
        // A document with a picture in its media, a picture at the top of its
        // folder, a link out of the media; outside, a secret picture and a
        // style sheet that paints magenta.
        m_document = TestEnv::freshDir(QStringLiteral("document"));
        m_outside = TestEnv::freshDir(QStringLiteral("home"));
        QVERIFY(documentrichtextPicture(m_document + QStringLiteral("/images/inside.png"), documentrichtextInside));
        // Magenta although it lies in the document's own folder: only the media folders may be
        // read, so this picture has to stay unseen too.
        QVERIFY(documentrichtextPicture(m_document + QStringLiteral("/top.png"), documentrichtextSecret));
        QVERIFY(documentrichtextPicture(m_outside + QStringLiteral("/secret.png"), documentrichtextSecret));
        // QFile::link takes the target first and the link's name second. The name lies in the
        // media and the content outside it, so looking at the text of the path is not enough to
        // tell.
        QVERIFY(QFile::link(m_outside + QStringLiteral("/secret.png"), m_document + QStringLiteral("/images/link.png")));
        QFile css(m_outside + QStringLiteral("/paint.css"));
        QVERIFY(css.open(QIODevice::WriteOnly));
        // A paragraph gets both a magenta background and magenta letters, so a single "p" is
        // enough to show that the sheet was read.
        css.write("p { background-color: #ff00ff; color: #ff00ff; } td { background-image: url(secret.png) }");
        // Closing writes out what is still buffered. The copy below opens the file by its name and
        // could otherwise find it empty.
        css.close();
        QVERIFY(QFile::copy(css.fileName(), m_document + QStringLiteral("/images/paint.css")));
    }

    // The first rows vary the form of the path on a plain picture; the later ones vary the element
    // or style rule that asks for the file.
    void noOutsidePicture_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::newRow("absolute path") << "<img src=\"%S\">";
        QTest::newRow("file address") << "<img src=\"%U\">";
        QTest::newRow("climbing out") << "<img src=\"../home/secret.png\">";
        QTest::newRow("link out of the media") << "<img src=\"images/link.png\">";
        QTest::newRow("top of the document") << "<img src=\"top.png\">";
        // The path starts with the document folder and still ends at the secret picture, so
        // comparing the beginning of the path does not settle this case.
        QTest::newRow("absolute path inside") << "<img src=\"%D/images/link.png\">";
        // The address is the machine itself, so the row does not depend on an outside network.
        QTest::newRow("remote") << "<img src=\"http://127.0.0.1:1/secret.png\">";
        // The width and height give the table an area, so a background that was read would cover
        // many pixels.
        QTest::newRow("table background") << "<table background=\"%S\" width=\"200\" height=\"100\"><tr><td>"
                                             "x</td></tr></table>";
        QTest::newRow("cell background") << "<table><tr><td background=\"%U\" width=\"200\" height=\"100\">x</td>"
                                            "</tr></table>";
        QTest::newRow("style background") << "<p style=\"background-image:url(%S)\">xxxxxxxxxxxxxxxx</p>";
        QTest::newRow("outside style sheet") << "<link rel=\"stylesheet\" type=\"text/css\" href=\"%C\"><p>xxxxxxxxxxxx</p>";
        QTest::newRow("style sheet import") << "<style>@import url(%C);</style><p>xxxxxxxxxxxx</p>";
        QTest::newRow("body background") << "<body background=\"%S\">x</body>";
    }

    void noOutsidePicture()
    {
        QFETCH(QString, markup);
        const QString html = filled(markup);
        const QString shown = DocumentRichText::labelMarkupOf(html, m_document, folders());
        // Looks for the folder's full path. A relative one, such as ../home/secret.png, has to be
        // judged by the pixel counts below.
        QVERIFY2(!shown.contains(m_outside), qPrintable(shown));
        QLabel label;
        // Set explicitly, so that QLabel does not guess from the text whether it is markup.
        label.setTextFormat(Qt::RichText);
        label.setText(shown);
        label.resize(300, 200);
        // grab() draws the label into a pixmap, so the label need not be shown on the screen.
        QCOMPARE(documentrichtextCount(label.grab().toImage(), documentrichtextSecret), 0);

        // The document drawn by itself (a caption) reads no more.
        DocumentRichText document(m_document, folders());
        // The folders are already known from the constructor at this point, as reading the markup
        // can itself ask for a style sheet.
        document.setHtml(html);
        document.setTextWidth(300);
        QImage drawn(300, 200, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels; without the fill, leftovers could be counted as
        // magenta.
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        document.drawContents(&painter);
        painter.end();
        QCOMPARE(documentrichtextCount(drawn, documentrichtextSecret), 0);
    }

    // What lies in the media folders shows, in the label and drawn.
    void mediaPictureShows()
    {
        const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"images/paint.css\"></head>"
                                            "<body><p>a<img src=\"images/inside.png\"></p><p>bbbbbbbb</p></body></html>");
        const QString shown = DocumentRichText::labelMarkupOf(html, m_document, folders());
        QLabel label;
        label.setTextFormat(Qt::RichText);
        label.setText(shown);
        label.resize(300, 200);
        const QImage screen = label.grab().toImage();
        // The unscaled picture has 3600 pixels of this colour. The lower limit proves that it was
        // drawn without demanding an exact size.
        QVERIFY(documentrichtextCount(screen, documentrichtextInside) > 1000);
        // The media's own style sheet is read.
        QVERIFY2(documentrichtextCount(screen, documentrichtextSecret) > 0, qPrintable(shown));
        // Without folders nothing is read.
        const QString bare = DocumentRichText::labelMarkupOf(html);
        label.setText(bare);
        QCOMPARE(documentrichtextCount(label.grab().toImage(), documentrichtextInside), 0);
        // An empty text gives empty markup, not the tags of an empty document.
        QVERIFY(DocumentRichText::labelMarkupOf(QString()).isEmpty());
    }

    // An empty expected name means that the value is refused.
    void checkedValues_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("name");
        QTest::newRow("hex") << "#ff0000" << "#ff0000";
        QTest::newRow("named") << "blue" << "#0000ff";
        // With eight digits the alpha comes first: 80 is the alpha and ff0000 the red. The alpha
        // is kept in the name, while an opaque colour comes back with six digits.
        QTest::newRow("with alpha") << "#80ff0000" << "#80ff0000";
        // Refused as a whole, not cut back to the valid "red" at its start.
        QTest::newRow("style sheet text") << "red;background-image:url(/home/x.png)" << "";
        QTest::newRow("empty") << "" << "";
    }

    void checkedValues()
    {
        QFETCH(QString, colour);
        QFETCH(QString, name);
        QCOMPARE(DocumentRichText::checkedColourName(colour), name);
    }

    void fontFamilyComesFromTheFontList()
    {
        const QStringList families = QFontDatabase().families();
        // The asked family need not be installed: the answer only has to be a member of the font
        // list, so a substitute passes as well.
        for (const QString &asked : {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"),
                                     QStringLiteral("x;background-image:url(/home/a.png)"),
                                     QStringLiteral("a\";}QLabel{background:url(/home/a.png)")}) {
            const QString family = DocumentRichText::checkedFontFamily(asked);
            QVERIFY2(families.contains(family), qPrintable(asked + QLatin1String(" -> ") + family));
            // Both hostile names contain a semicolon and "url", so this also fails if part of one
            // comes back.
            QVERIFY(!family.contains(QLatin1Char(';')) && !family.contains(QLatin1String("url")));
        }
        // Asking for no family gives none back, rather than a substitute.
        QVERIFY(DocumentRichText::checkedFontFamily(QString()).isEmpty());
    }

    void budget_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("within");
        // Puts the given number of open elements around one letter and closes them again:
        // nested(2) is <b><b>x</b></b>.
        const auto nested = [](int depth) {
            return QStringLiteral("<b>").repeated(depth) + QStringLiteral("x") + QStringLiteral("</b>").repeated(depth);
        };
        QTest::newRow("a formatted caption") << "<b>Tučně</b> a <i>kurzíva</i>" << true;
        // The limit itself is still within the budget; the next row is the first depth beyond it.
        QTest::newRow("64 deep") << nested(DocumentRichText::maxDepth) << true;
        QTest::newRow("65 deep") << nested(DocumentRichText::maxDepth + 1) << false;
        QTest::newRow("100,000 deep") << nested(100000) << false;
        // 40 repeats open 80 elements and close none, which is over 64: elements left open count
        // towards the depth.
        QTest::newRow("nested list items") << QStringLiteral("<li><p>").repeated(40) << false;
        QTest::newRow("the longest") << QString(DocumentRichText::maxLength, QLatin1Char('x')) << true;
        QTest::newRow("one longer") << QString(DocumentRichText::maxLength + 1, QLatin1Char('x')) << false;
        // Each piece has 9 characters, so 10 * 1024 * 1024 / 9 = 1165084 repeats make 10485756
        // characters. The depth stays at one, so the length alone refuses the text.
        QTest::newRow("10 MB of markup") << QStringLiteral("<b>x</b> ").repeated(10 * 1024 * 1024 / 9) << false;
    }
    void budget()
    {
        QFETCH(QString, text);
        QFETCH(bool, within);
        QCOMPARE(DocumentRichText::isWithinBudget(text), within);
    }

    // Beyond the budget a text is shown as plain text, its characters as
    // written, cut to the budget's length: on a label given the markup for
    // labels, on one shown as a document's text, and in a message.
    void beyondTheBudgetIsPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // 300000 + 7 + 400000 = 700007 characters, both too deep and too long. The expected text
        // is the first maxLength characters and one ellipsis character.
        const QString deep = QStringLiteral("<b>").repeated(100000) + QStringLiteral("Hluboko")
                             + QStringLiteral("</b>").repeated(100000);
        QTest::newRow("100,000 deep") << deep << deep.left(DocumentRichText::maxLength) + QChar(0x2026);
        // 65 * 3 + 1 = 196 characters: too deep but short, so the text is shown whole, with no
        // ellipsis.
        const QString shallowDeep = QStringLiteral("<b>").repeated(65) + QStringLiteral("x");
        QTest::newRow("65 deep") << shallowDeep << shallowDeep;
        const QString big = QStringLiteral("<i>y</i> ").repeated(10 * 1024 * 1024 / 9);
        QTest::newRow("10 MB") << big << big.left(DocumentRichText::maxLength) + QChar(0x2026);
        // 600000 characters without a single tag, so only the length puts this text beyond the
        // budget.
        const QString plain = QStringLiteral("slovo ").repeated(100000);
        QTest::newRow("long plain text") << plain << plain.left(DocumentRichText::maxLength) + QChar(0x2026);
    }
    void beyondTheBudgetIsPlainText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // A text that fits the length must come back unchanged, even one that is too deep, such as
        // the "65 deep" row.
        QCOMPARE(DocumentRichText::plainTextWithinBudget(text), text.size() > DocumentRichText::maxLength ? shown : text);

        QLabel label;
        zt::showDocumentText(&label, text);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), shown);

        // The markup for labels holds the plain text.
        QTextDocument read;
        // Reading the markup back undoes its escaping: the tags of the text must turn up as
        // characters, not as formatting.
        read.setHtml(DocumentRichText::labelMarkupOf(text));
        QCOMPARE(read.toPlainText(), shown);

        // The message may be markup or plain text. Qt's message box decides with the same
        // mightBeRichText guess when its format is automatic, so the test reads the message as it
        // would be shown.
        const QString message = DocumentRichText::messageText(text);
        if (Qt::mightBeRichText(message)) {
            read.setHtml(message);
            QCOMPARE(read.toPlainText(), shown);
        } else {
            QCOMPARE(message, shown);
        }
    }

    // Within the budget rich text stays rich.
    void withinTheBudgetIsRichText()
    {
        QLabel label;
        zt::showDocumentText(&label, QStringLiteral("<b>Tučně</b>"));
        QCOMPARE(label.textFormat(), Qt::RichText);
        QTextDocument read;
        read.setHtml(label.text());
        QCOMPARE(read.toPlainText(), QStringLiteral("Tučně"));
        // Takes the format of the first fragment in the first block. The weight shows that <b> was
        // applied and not merely dropped from the text.
        QVERIFY(read.begin().begin().fragment().charFormat().fontWeight() > QFont::Normal);
    }
};

ZT_TEST_MAIN(TestDocumentRichText)
#include "tst_documentrichtext.moc"
