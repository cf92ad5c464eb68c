#include "support/testenv.h"

#include "common/widgets/qlabeldotdotdot.h"

#include <QFontDatabase>
#include <QSet>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

using zt::QLabelDotDotDot;

namespace {

const QString plainText = QStringLiteral("Kapitola 3: Zlomky a desetinná čísla v praxi");
const QString richText = QStringLiteral("<b>Tučný nadpis</b> a normální text za ním");

QFont labelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    return font;
}

void prepare(QLabel &label, Qt::TextFormat format)
{
    label.setFont(labelFont());
    label.setTextFormat(format);
}

// The width a label of the same kind wants for the text.
int wantedWidth(const QString &text, Qt::TextFormat format)
{
    QLabel twin;
    prepare(twin, format);
    twin.setText(text);
    return twin.sizeHint().width();
}

QString visibleText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().trimmed();
}

// What a reader sees of one character: its weight, slant, underline, colour
// and link.
QString lookOf(const QTextCharFormat &format)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(format.fontWeight())
        .arg(format.fontItalic())
        .arg(format.fontUnderline())
        .arg(format.foreground().color().name())
        .arg(format.anchorHref());
}

// The characters of the text as the label reads it (entities resolved, no
// break spaces kept), each with its look.
struct ShownText {
    QString characters;
    QStringList looks;
};

ShownText shownText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    ShownText shown;
    shown.characters = document.toRawText();
    QTextCursor cursor(&document);
    for (int i = 0; i < shown.characters.size(); ++i) {
        cursor.setPosition(i + 1);
        shown.looks.append(lookOf(cursor.charFormat()));
    }
    return shown;
}

// The characters from `first` up to `end` (-1: to the last) have one look.
bool sameLook(const ShownText &shown, int first, int end, const QString &look)
{
    for (int i = first; i < (end < 0 ? shown.looks.size() : end); ++i) {
        if (shown.looks.at(i) != look)
            return false;
    }
    return true;
}

} // namespace

class TestQLabelDotDotDot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QFontDatabase().families().contains(QStringLiteral("DejaVu Sans")));
    }

    void notCutBeforeTheFirstShow()
    {
        QLabelDotDotDot label;
        prepare(label, Qt::PlainText);
        label.resize(80, 20);
        label.setText(plainText);
        QCOMPARE(label.text(), QString());
        QCOMPARE(label.fullText(), plainText);
        label.show();
        QVERIFY(label.text().endsWith(QStringLiteral("...")));
        QVERIFY(plainText.startsWith(label.text().chopped(3)));
        QCOMPARE(label.fullText(), plainText);
    }

    // The longest start of the text that fits with "..." after it; "..." alone
    // when not even one character fits; the whole text when it fits.
    void plainTextCutToTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 70;
        QTest::newRow("half") << wantedWidth(plainText, Qt::PlainText) / 2;
        QTest::newRow("one pixel short") << wantedWidth(plainText, Qt::PlainText) - 1;
        QTest::newRow("no character fits") << 3;
        QTest::newRow("wide enough") << wantedWidth(plainText, Qt::PlainText);
    }
    void plainTextCutToTheWidth()
    {
        QFETCH(int, width);
        QLabelDotDotDot label;
        prepare(label, Qt::PlainText);
        label.resize(width, 20);
        label.show();
        label.setText(plainText);
        QCOMPARE(label.width(), width);

        const QString shown = label.text();
        if (width >= wantedWidth(plainText, Qt::PlainText)) {
            QCOMPARE(shown, plainText);
            return;
        }
        QVERIFY(shown.endsWith(QStringLiteral("...")));
        const QString kept = shown.chopped(3);
        QVERIFY(plainText.startsWith(kept));
        QVERIFY(kept.size() < plainText.size());
        if (!kept.isEmpty())
            QVERIFY(wantedWidth(shown, Qt::PlainText) <= width);
        // One character more would not fit.
        if (kept.size() + 1 < plainText.size())
            QVERIFY(wantedWidth(plainText.left(kept.size() + 1) + QStringLiteral("..."), Qt::PlainText) > width);
        if (width == 3)
            QCOMPARE(shown, QStringLiteral("..."));
        QCOMPARE(label.fullText(), plainText);
    }

    void growingShowsMoreAgain()
    {
        QLabelDotDotDot label;
        prepare(label, Qt::PlainText);
        label.resize(90, 20);
        label.show();
        label.setText(plainText);
        const QString narrow = label.text();
        QVERIFY(narrow.endsWith(QStringLiteral("...")));

        label.resize(200, 20);
        const QString wider = label.text();
        QVERIFY(wider.endsWith(QStringLiteral("...")));
        QVERIFY(wider.size() > narrow.size());

        label.resize(wantedWidth(plainText, Qt::PlainText) + 10, 20);
        QCOMPARE(label.text(), plainText);

        label.resize(90, 20);
        QCOMPARE(label.text(), narrow);
    }

    void emptyTextIsNotCut()
    {
        QLabelDotDotDot label;
        prepare(label, Qt::PlainText);
        label.resize(2, 20);
        label.show();
        label.setText(plainText);
        label.setText(QString());
        QCOMPARE(label.text(), QString());
        label.resize(1, 20);
        QCOMPARE(label.text(), QString());
        QCOMPARE(label.fullText(), QString());
    }

    // Rich text is cut in its last text node; the markup stays, and a node left
    // with "..." alone goes, so the ellipsis moves into the earlier node.
    void richTextKeepsItsMarkup_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("insideBold");
        const int boldWidth = wantedWidth(QStringLiteral("<b>Tučný nadpis</b>"), Qt::RichText);
        QTest::newRow("cut in the normal text") << boldWidth + 60 << false;
        QTest::newRow("cut in the bold text") << boldWidth - 25 << true;
    }
    void richTextKeepsItsMarkup()
    {
        QFETCH(int, width);
        QFETCH(bool, insideBold);
        QLabelDotDotDot label;
        prepare(label, Qt::RichText);
        label.resize(width, 20);
        label.show();
        label.setText(richText);

        const QString html = label.text();
        const QString visible = visibleText(html);
        QVERIFY2(visible.endsWith(QStringLiteral("...")), qPrintable(html));
        QCOMPARE(html.count(QStringLiteral("...")), 1);
        QVERIFY(visibleText(richText).startsWith(visible.chopped(3)));
        QVERIFY(wantedWidth(html, Qt::RichText) <= width);

        const ShownText whole = shownText(richText);
        const ShownText cut = shownText(html);
        const QString bold = whole.looks.first();
        const QString normal = whole.looks.last();
        QVERIFY(bold != normal);
        QVERIFY(cut.characters.startsWith(QStringLiteral("Tučný")));
        QVERIFY(sameLook(cut, 0, 5, bold));
        if (insideBold) {
            // The bold node ends with "...", in bold, and the normal one is gone.
            QVERIFY2(sameLook(cut, 0, -1, bold), qPrintable(html));
            QVERIFY(!visible.contains(QStringLiteral("normální")));
        } else {
            QVERIFY(cut.characters.startsWith(QStringLiteral("Tučný nadpis a ")));
            QVERIFY(sameLook(cut, 0, 12, bold));
            QVERIFY2(sameLook(cut, 12, -1, normal), qPrintable(html));
            QVERIFY(visible.contains(QStringLiteral(" a ")));
        }
        QCOMPARE(label.fullText(), richText);

        label.resize(wantedWidth(richText, Qt::RichText) + 10, 20);
        QCOMPARE(visibleText(label.text()), visibleText(richText));
    }

    // Across the widths the cut text always fits, grows with the width, and is
    // the same whether the label was cut before at other widths or not.
    void richTextAcrossWidths()
    {
        const QString text = richText + QStringLiteral(" <i>a ještě delší konec</i>");
        const int full = wantedWidth(text, Qt::RichText);
        QLabelDotDotDot reused;
        prepare(reused, Qt::RichText);
        reused.resize(full, 20);
        reused.show();
        reused.setText(text);
        int previousLength = -1;
        for (int width = 4; width < full + 10; width += 7) {
            reused.resize(width, 20);
            const QString html = reused.text();
            QVERIFY2(wantedWidth(html, Qt::RichText) <= width || visibleText(html) == QStringLiteral("..."),
                     qPrintable(QStringLiteral("%1: %2").arg(width).arg(html)));
            const int length = visibleText(html).length();
            QVERIFY2(length >= previousLength, qPrintable(QStringLiteral("%1: %2").arg(width).arg(html)));
            previousLength = length;

            QLabelDotDotDot fresh;
            prepare(fresh, Qt::RichText);
            fresh.resize(width, 20);
            fresh.show();
            fresh.setText(text);
            QCOMPARE(visibleText(fresh.text()), visibleText(html));
        }
        QCOMPARE(visibleText(reused.text()), visibleText(text));
    }

    // Several nodes of different looks, entities among them: at every width
    // the label shows the start of the text, every kept character as it looked
    // in the whole text, and "..." in the look of the first character it
    // replaces, so a node cut to nothing is gone and "..." ends the one before.
    // An entity is one character, never cut into.
    void richTextNodesKeepTheirLooks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("chapter name") << QStringLiteral("&nbsp;Zlomky &amp; desetinná čísla &lt;opakování&gt;");
        QTest::newRow("bold, link, colour, slant")
            << QStringLiteral("&nbsp;<b>Tučný</b> a <a href=\"https://example.cz/\">odkaz&nbsp;&amp; dál</a> "
                              "<span style=\"color:#c00000\">červená</span><i>kurzíva</i><u>konec</u>");
        QTest::newRow("nested") << QStringLiteral("<b>Tučný <i>a kurzíva <span style=\"color:#0000c0\">modrá</span></i>"
                                                  "</b><span style=\"color:#00a000\">zelená</span>");
    }
    void richTextNodesKeepTheirLooks()
    {
        QFETCH(QString, text);
        const ShownText whole = shownText(text);
        const int full = wantedWidth(text, Qt::RichText);
        QLabelDotDotDot label;
        prepare(label, Qt::RichText);
        label.resize(full, 20);
        label.show();
        label.setText(text);
        QCOMPARE(shownText(label.text()).characters, whole.characters);

        QSet<int> keptLengths;
        for (int width = 2; width < full; width += 3) {
            label.resize(width, 20);
            const QString html = label.text();
            const QString where = QStringLiteral("%1: %2").arg(width).arg(html);
            const ShownText cut = shownText(html);
            QVERIFY2(cut.characters.endsWith(QStringLiteral("...")), qPrintable(where));
            const int kept = cut.characters.size() - 3;
            QVERIFY2(kept < whole.characters.size(), qPrintable(where));
            QCOMPARE(cut.characters.left(kept), whole.characters.left(kept));
            QCOMPARE(cut.looks.mid(0, kept), whole.looks.mid(0, kept));
            QVERIFY2(sameLook(cut, kept, -1, whole.looks.at(kept)), qPrintable(where));
            QVERIFY2(kept == 0 || wantedWidth(html, Qt::RichText) <= width, qPrintable(where));
            keptLengths.insert(kept);
        }
        // The widths reach into every node.
        QVERIFY(keptLengths.size() > whole.characters.size() / 2);
    }

    // A line break is markup, not a character: it stays where it is, whether
    // the cut ends in the line after it or goes on into the line before.
    void richTextKeepsALineBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fitting");
        QTest::addColumn<QString>("shownStart");
        QTest::addColumn<QString>("shownEnd");
        const QString lineBreak(QChar::LineSeparator);
        QTest::newRow("cut in the second line")
            << QStringLiteral("Nadpis<br><i>druhý řádek s dlouhým koncem</i>") << QStringLiteral("<i>druhý řádek...</i>")
            << QStringLiteral("Nadpis") + lineBreak + QStringLiteral("druhý ř") << QStringLiteral("...");
        QTest::newRow("cut into the first line")
            << QStringLiteral("Dlouhý nadpis<br><i>dva</i>") << QStringLiteral("Dlouhý na...")
            << QStringLiteral("Dlouhý n") << QStringLiteral("...") + lineBreak;
    }
    void richTextKeepsALineBreak()
    {
        QFETCH(QString, text);
        QFETCH(QString, fitting);
        QFETCH(QString, shownStart);
        QFETCH(QString, shownEnd);
        QLabelDotDotDot label;
        prepare(label, Qt::RichText);
        label.resize(wantedWidth(fitting, Qt::RichText), 40);
        label.show();
        label.setText(text);
        const ShownText cut = shownText(label.text());
        QVERIFY2(cut.characters.startsWith(shownStart), qPrintable(label.text()));
        QVERIFY2(cut.characters.endsWith(shownEnd), qPrintable(label.text()));
        QCOMPARE(cut.characters.count(QChar::LineSeparator), 1);
    }

    // A width where not even "..." fits still ends, with "..." alone.
    void richTextWithNothingLeft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one text node") << QStringLiteral("<i>Dlouhý název</i>");
        QTest::newRow("two text nodes") << QStringLiteral("<b>A</b>bc");
    }
    void richTextWithNothingLeft()
    {
        QFETCH(QString, text);
        QLabelDotDotDot label;
        prepare(label, Qt::AutoText);
        label.resize(2, 20);
        label.show();
        label.setText(text);
        QCOMPARE(visibleText(label.text()), QStringLiteral("..."));
    }

    void fitMaximumWidthToFullText()
    {
        QLabelDotDotDot label;
        prepare(label, Qt::PlainText);
        label.resize(90, 20);
        label.show();
        label.setText(plainText);
        const QString shown = label.text();
        label.fitMaximumWidthToFullText();
        QCOMPARE(label.maximumWidth(), wantedWidth(plainText, Qt::PlainText));
        QCOMPARE(label.text(), shown);
    }

    void minimumWidthIsOnePixel()
    {
        QLabelDotDotDot label;
        prepare(label, Qt::PlainText);
        label.show();
        label.setText(plainText);
        QLabel twin;
        prepare(twin, Qt::PlainText);
        twin.setText(label.text());
        QCOMPARE(label.minimumSizeHint(), QSize(1, twin.minimumSizeHint().height()));
    }
};

ZT_TEST_MAIN(TestQLabelDotDotDot)
#include "tst_qlabeldotdotdot.moc"
