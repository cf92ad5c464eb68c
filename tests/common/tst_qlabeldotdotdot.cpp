#include "support/testenv.h"

#include "common/widgets/qlabeldotdotdot.h"

#include <QFontDatabase>
#include <QRegularExpression>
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
        QVERIFY(html.contains(QStringLiteral("<b>Tučný")));
        if (insideBold) {
            QVERIFY2(html.contains(QRegularExpression(QStringLiteral("<b>Tučný[^<]*\\.\\.\\.</b>"))), qPrintable(html));
            QVERIFY(!visible.contains(QStringLiteral("normální")));
        } else {
            QVERIFY2(html.contains(QStringLiteral("Tučný nadpis</b>")), qPrintable(html));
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
