/*
 * Checks how a fallback font family is chosen, how a font becomes CSS, how the font dialog's
 * answer reaches the caller's font, and how widgets and captions are painted into a rectangle.
 * Painting is judged by pixels: the caption tests build a reference picture from a plain QLabel
 * and compare it with the drawn one. That works because the application font is set once before
 * the tests, and both pictures depend on it. The dialog tests change program-wide state (the
 * dialog runner and the tablet flag), which is put back after each test function or data row.
 */
#include "support/testenv.h"

#include "config/prefs.h"
#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>

using zt::test::ModalAnswerer;

namespace {

const QString labelFamily = QStringLiteral("DejaVu Sans");

// The label drawFittedLabelText lays out: the text word-wrapped in the given
// alignment, in the application font at the point size.
void setUpLabel(QLabel &label, const QString &text, Qt::Alignment alignment, int pointSize)
{
    // The font is copied from the label, so its family is the application font and only the size
    // differs between trials. Both the measuring and the reference drawing go through here, so a
    // property changed in one place changes both.
    label.setText(text);
    label.setWordWrap(true);
    label.setAlignment(alignment);
    label.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont font = label.font();
    font.setPointSize(pointSize);
    label.setFont(font);
}

// Measures without giving the label a width: with word wrap on, QLabel picks its own line width
// for the size hint. A text therefore counts as fitting only if that chosen shape is within the
// target in both directions, even where a narrower wrapping might have fitted.
bool labelFits(const QString &text, Qt::Alignment alignment, int pointSize, const QSize &target)
{
    QLabel label;
    setUpLabel(label, text, alignment, pointSize);
    const QSize hint = label.sizeHint();
    return hint.width() <= target.width() && hint.height() <= target.height();
}

// The canvas is larger than the rectangles used with it (the widest ends at x = 389, the tallest
// at y = 289), so there is always a white margin in which stray drawing would show.
QImage blankCanvas()
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The text drawn as a transparent label of the rectangle's size at that size.
QImage referenceDrawing(const QRect &rect, const QString &text, Qt::Alignment alignment, int pointSize)
{
    QImage image = blankCanvas();
    QLabel label;
    setUpLabel(label, text, alignment, pointSize);
    label.setFixedSize(rect.size());
    QPalette palette = label.palette();
    // With the window colour transparent, the pixmap holds only the glyphs, and the white canvas
    // shows through around them. An opaque background would paint the default window colour over
    // the rectangle and spoil the exact comparison.
    palette.setColor(QPalette::All, QPalette::Window, Qt::transparent);
    label.setPalette(palette);
    QPixmap pixmap(rect.size());
    pixmap.fill(Qt::transparent);
    label.render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QPainter painter(&image);
    painter.drawPixmap(rect, pixmap);
    return image;
}

// A copy of DejaVu Sans whose family is renamed "Arial Quorv" (names of equal
// length, so the font tables stay in place).
QByteArray renamedDejaVuFont()
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // An unreadable font file gives empty data; the caller then gets a negative id from the font
    // database and its check fails there.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data = file.readAll();
    // Font name tables may store names as big-endian UTF-16, so each ASCII letter gets a zero byte
    // in front: "De" becomes 00 44 00 65.
    const auto utf16 = [](const QByteArray &ascii) {
        QByteArray out;
        for (char c : ascii)
            out.append('\0').append(c);
        return out;
    };
    // The name occurs with and without the blank. Each pair has equal length (11 and 10 letters),
    // and both the single-byte and the UTF-16 form are replaced, so no offset in the file moves.
    for (const auto &pair : {qMakePair(QByteArray("DejaVu Sans"), QByteArray("Arial Quorv")),
                             qMakePair(QByteArray("DejaVuSans"), QByteArray("ArialQuorv"))}) {
        data.replace(pair.first, pair.second);
        data.replace(utf16(pair.first), utf16(pair.second));
    }
    return data;
}

} // namespace

class TestFontHelpers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without this family the database would substitute another font and the caption sizes
        // would be measured with something else, so the run stops here instead.
        QVERIFY(QFontDatabase().families().contains(labelFamily));
        QApplication::setFont(QFont(labelFamily, 10));
    }

    // Runs after each test function and data row, also after a failed one. The registered runner
    // captures local variables of its test by reference, so it must not outlive that test; without
    // a runner chooseFont opens a QFontDialog again.
    void cleanup()
    {
        zt::setFontDialogRunner(nullptr);
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
    }

    void fontToCss_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("css");
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(12);
        QFont half(QStringLiteral("Liberation Serif"));
        half.setPointSizeF(10.5);
        QFont pixels(QStringLiteral("DejaVu Sans"));
        // A font set in pixels reports -1 as its point size, so the CSS has to switch to px for
        // it. The 10.5 row above makes sure that a fractional point size is not cut to a whole
        // one.
        pixels.setPixelSize(20);
        QTest::newRow("12 points") << arial << "font-family: Arial; font-size: 12pt";
        QTest::newRow("10.5 points") << half << "font-family: Liberation Serif; font-size: 10.5pt";
        QTest::newRow("20 pixels") << pixels << "font-family: DejaVu Sans; font-size: 20px";
    }
    void fontToCss()
    {
        QFETCH(QFont, font);
        QFETCH(QString, css);
        QCOMPARE(zt::fontToCss(font), css);
    }

    void fallbackFamilyChoice_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QString>("family");
        QTest::newRow("shortest Arial") << QStringList{"Arial Black", "Arial", "Arial Narrow"} << "Arial";
        QTest::newRow("Microsoft Sans Serif without Arial")
            << QStringList{"Tahoma", "Microsoft Sans Serif", "Verdana"} << "Microsoft Sans Serif";
        // The Arial name is the longest of the three (21 letters against 13 and 20) and still
        // wins: length decides only among names matching the same pattern.
        QTest::newRow("earlier pattern beats a shorter name")
            << QStringList{"MS Sans Serif", "Microsoft Sans Serif", "Arial Rounded MT Bold"}
            << "Arial Rounded MT Bold";
        // Both spellings match, so the shorter name wins: "Sans Serif Pro" has 14 letters, "Open
        // Sans-Serif" 15. "FreeSans" lacks the second word.
        QTest::newRow("sans serif with blank or hyphen")
            << QStringList{"Open Sans-Serif", "Sans Serif Pro", "FreeSans"} << "Sans Serif Pro";
        QTest::newRow("whole words only") << QStringList{"Arialic", "Sansserif", "Sans-Serif X"} << "Sans-Serif X";
        QTest::newRow("case does not matter") << QStringList{"DejaVu Sans", "ARIAL UNICODE"} << "ARIAL UNICODE";
        QTest::newRow("first of equal length") << QStringList{"Arial B", "Arial A"} << "Arial B";
        QTest::newRow("nothing matches") << QStringList{"DejaVu Sans", "Liberation Sans"} << "";
    }
    void fallbackFamilyChoice()
    {
        QFETCH(QStringList, families);
        QFETCH(QString, family);
        QCOMPARE(zt::sansSerifFallbackFamily(families), family);
    }

    // The installed families are searched on the first call only: a family that
    // would match, installed afterwards, changes nothing (also when the first
    // search found nothing).
    void fallbackIsSearchedOnce()
    {
        // The expected family comes from the choosing function itself, since the installed fonts
        // differ between machines. It has to be taken before the extra font is added below.
        const QString found = zt::sansSerifFallbackFamily(QFontDatabase().families());
        QFont first(QStringLiteral("DejaVu Serif"));
        zt::applySansSerifFallback(first);
        QCOMPARE(first.family(), found.isEmpty() ? QStringLiteral("DejaVu Serif") : found);

        const int id = QFontDatabase::addApplicationFontFromData(renamedDejaVuFont());
        QVERIFY(id >= 0);
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Arial Quorv")));
        // Proves that a fresh search would now find the added font, so an unchanged result below
        // can only come from the remembered first search. If a family was found before, it may
        // still win over the new one, so nothing is claimed then.
        if (found.isEmpty())
            QCOMPARE(zt::sansSerifFallbackFamily(QFontDatabase().families()), QStringLiteral("Arial Quorv"));

        QFont second(QStringLiteral("DejaVu Serif"));
        second.setPointSize(17);
        zt::applySansSerifFallback(second);
        QCOMPARE(second.family(), first.family());
        QCOMPARE(second.pointSize(), 17);
        QFontDatabase::removeApplicationFont(id);
    }

    void chooseFontCancelledLeavesTheFont()
    {
        QFont font(QStringLiteral("Liberation Serif"), 14);
        font.setBold(true);
        font.setUnderline(true);
        const QFont before = font;
        QString title;
        bool onStack = false;
        // chooseFont does not return until its dialog is closed, so the answerer has to be in
        // place before the call. Title and window stack are read inside the callback, while the
        // dialog is still open.
        ModalAnswerer answer([&](QWidget *modal) {
            title = modal->windowTitle();
            onStack = zt::OpenWindowStack.contains(modal);
            if (auto *dialog = qobject_cast<QFontDialog *>(modal)) {
                // Selects a different font before cancelling, so that a selection leaking into the
                // caller's font would be noticed.
                dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Sans Mono"), 30));
                dialog->reject();
            }
        });
        QVERIFY(!zt::chooseFont(font, nullptr, true, true, true, true));
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(title, QStringLiteral("Zvol font"));
        QVERIFY(onStack);
        QCOMPARE(font, before);
        QCOMPARE(font.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(font.pointSize(), 14);
        QVERIFY(font.bold() && font.underline() && !font.italic());
    }

    // Accepted: family and size are the chosen ones; of the styles only those the
    // caller offered can change, the others keep the start font's state.
    void chooseFontAcceptedTakesTheOfferedStyles_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("strikeout");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("tablet");
        QTest::newRow("all offered") << true << true << true << true << false;
        QTest::newRow("none offered") << false << false << false << false << false;
        QTest::newRow("bold and italic") << true << true << false << false << false;
        QTest::newRow("strikeout and underline, tablet mode") << false << false << true << true << true;
    }
    void chooseFontAcceptedTakesTheOfferedStyles()
    {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, strikeout);
        QFETCH(bool, underline);
        QFETCH(bool, tablet);
        zt::prefs().flagValues.set(zt::PrefTabletOpt, tablet);

        // The start font has no style and the wanted one has all four, so each style of the result
        // equals its offered flag. In the row "bold and italic" the font ends up bold and italic,
        // while strikeout and underline stay off.
        QFont font(QStringLiteral("DejaVu Sans"), 11); // plain: no style set
        QFont wanted(QStringLiteral("Liberation Serif"), 20);
        wanted.setBold(true);
        wanted.setItalic(true);
        wanted.setStrikeOut(true);
        wanted.setUnderline(true);
        bool onStack = false;
        ModalAnswerer answer([&](QWidget *modal) {
            // The font dialog may sit inside the modal window or be that window itself; the stack
            // is checked for the modal window in both cases.
            auto *dialog = modal->findChild<QFontDialog *>();
            if (!dialog)
                dialog = qobject_cast<QFontDialog *>(modal);
            onStack = dialog && zt::OpenWindowStack.contains(modal);
            if (dialog) {
                dialog->setCurrentFont(wanted);
                dialog->accept();
            }
        });
        QVERIFY(zt::chooseFont(font, nullptr, bold, italic, strikeout, underline));
        QCOMPARE(answer.answered(), 1);
        QVERIFY(onStack);
        QCOMPARE(font.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(font.pointSize(), 20);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
        QCOMPARE(font.strikeOut(), strikeout);
        QCOMPARE(font.underline(), underline);
    }

    // A registered dialog gets the title, the start font, the parent and the
    // four style choices in their order; its answer decides.
    void chooseFontRunsTheRegisteredDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    void chooseFontRunsTheRegisteredDialog()
    {
        QFETCH(bool, accept);
        QWidget parent;
        QStringList calls;
        const QFont chosen(QStringLiteral("Liberation Mono"), 9);
        zt::setFontDialogRunner([&](bool *ok, const QFont &initial, QWidget *p, const QString &title, bool b,
                                    bool i, bool s, bool u) {
            // Each call is noted as one line, with booleans as 1 or 0. The expected "1|1001"
            // reads: right parent, then bold and underline offered, italic and strikeout not.
            // Comparing the whole list also shows that the runner was called exactly once.
            calls << QStringLiteral("%1|%2|%3|%4%5%6%7")
                         .arg(title, initial.family())
                         .arg(p == &parent)
                         .arg(b)
                         .arg(i)
                         .arg(s)
                         .arg(u);
            *ok = accept;
            return accept ? chosen : initial;
        });
        QFont font(QStringLiteral("DejaVu Serif"), 13);
        QCOMPARE(zt::chooseFont(font, &parent, true, false, false, true), accept);
        QCOMPARE(calls, QStringList{QStringLiteral("Zvol font|DejaVu Serif|1|1001")});
        // Start and chosen font are both plain, so the styles that were not offered agree too and
        // the accepted font can be compared as a whole.
        QCOMPARE(font, accept ? chosen : QFont(QStringLiteral("DejaVu Serif"), 13));
    }

    void renderWidgetIntoDrawsAtTheRectangle()
    {
        QWidget widget;
        widget.setAutoFillBackground(true);
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, Qt::red);
        widget.setPalette(palette);
        auto *child = new QWidget(&widget);
        // A child widget fills its background with its own palette only when this is set;
        // otherwise the parent's red would show and the position of the child could not be
        // checked.
        child->setAutoFillBackground(true);
        QPalette childPalette = child->palette();
        childPalette.setColor(QPalette::Window, Qt::blue);
        child->setPalette(childPalette);
        child->setGeometry(10, 10, 20, 20);

        QImage image(100, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        zt::renderWidgetInto(&painter, QRect(5, 8, 60, 40), &widget);
        painter.end();

        QVERIFY(!widget.isVisible());
        QCOMPARE(widget.minimumSize(), QSize(60, 40));
        QCOMPARE(widget.maximumSize(), QSize(60, 40));
        // The rectangle covers x 5 to 64 and y 8 to 47, so its first and last pixels are red. The
        // child lies 10 further in and is 20 wide, giving x 15 to 34 and y 18 to 37, which shows
        // that nothing was scaled. The white pixels lie just outside the left, right and bottom
        // edges.
        QCOMPARE(QColor(image.pixel(5, 8)), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(64, 47)), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(5 + 10, 8 + 10)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(5 + 29, 8 + 29)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(4, 8)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(65, 30)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(30, 48)), QColor(Qt::white));
    }

    // The caption takes the largest point size whose label still fits the
    // rectangle scaled by the factor; 5 when nothing larger fits, and a largest
    // size of 5 or less as it is.
    void fittedLabelTextSize_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("fill");
        QTest::addColumn<int>("maxSize");
        QTest::addColumn<bool>("fallsBackTo5");
        QTest::newRow("button caption") << QRect(20, 30, 200, 80) << "Spustit" << 0.8 << 50 << false;
        QTest::newRow("wrapped sentence")
            << QRect(10, 10, 300, 200) << "Přehrávání videa se nezdařilo: soubor nelze otevřít" << 0.95 << 24
            << false;
        QTest::newRow("page preview, largest size reached")
            << QRect(0, 0, 390, 290) << "Úvod" << 0.95 << 24 << false;
        QTest::newRow("one word in a small rectangle")
            << QRect(50, 50, 20, 10) << "Nadpisový" << 0.95 << 50 << true;
        QTest::newRow("largest size 3 without trial") << QRect(0, 0, 300, 200) << "Text" << 0.95 << 3 << false;
        QTest::newRow("largest size 5") << QRect(0, 0, 300, 200) << "Text" << 0.95 << 5 << false;
    }
    void fittedLabelTextSize()
    {
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(double, fill);
        QFETCH(int, maxSize);
        QFETCH(bool, fallsBackTo5);
        const Qt::Alignment alignment = Qt::AlignCenter;
        // The size to fit is the scaled rectangle, while the drawing below still uses the full
        // one: 200 x 80 at 0.8 must fit into 160 x 64.
        const QSize target(qRound(rect.width() * fill), qRound(rect.height() * fill));

        // The expected size, found by trying every size from the largest down.
        int expected = maxSize <= 5 ? maxSize : 5;
        // Going down one size at a time, the first hit is the largest fitting size, even if some
        // smaller size should not fit. With a largest size of 24 the sizes 24 to 6 are tried; with
        // 3 the loop does not run and 3 stays expected.
        for (int size = maxSize; size > 5; --size) {
            if (labelFits(text, alignment, size, target)) {
                expected = size;
                break;
            }
        }
        // The row must be one where even 5 does not fit; otherwise it would show an ordinary fit
        // at 5 and not the fallback.
        if (fallsBackTo5)
            QVERIFY(expected == 5 && !labelFits(text, alignment, 5, target));

        QImage drawn = blankCanvas();
        QPainter painter(&drawn);
        zt::drawFittedLabelText(&painter, rect, text, alignment, fill, maxSize);
        painter.end();

        QCOMPARE(drawn, referenceDrawing(rect, text, alignment, expected));
        // Equal pictures prove the size only if the neighbouring sizes look different, so one size
        // up and one size down must not match. The guards keep the trial within the largest size
        // and above zero, as a font needs a positive point size.
        if (expected < maxSize)
            QVERIFY(drawn != referenceDrawing(rect, text, alignment, expected + 1));
        if (expected > 1)
            QVERIFY(drawn != referenceDrawing(rect, text, alignment, expected - 1));
        // Nothing is drawn outside the rectangle.
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (!rect.contains(x, y))
                    QCOMPARE(drawn.pixel(x, y), qRgb(255, 255, 255));
    }

    // A caption is a document's text: a picture it names by any path is not
    // read and drawn; its plain words still are.
    void fittedLabelTextReadsNoFileOfItsOwn()
    {
        const QString picture = zt::test::TestEnv::freshDir(QStringLiteral("caption")) + QStringLiteral("/red.png");
        // The picture really exists and is saved in pure red, a colour that black text on white
        // does not produce in full, so a single such pixel would give away that the file was
        // loaded.
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        QVERIFY(red.save(picture));
        QImage drawn = blankCanvas();
        QPainter painter(&drawn);
        zt::drawFittedLabelText(&painter, QRect(0, 0, 300, 200),
                                QStringLiteral("<img src=\"%1\"> Start").arg(picture), Qt::AlignCenter, 0.8, 50);
        painter.end();
        int redPixels = 0;
        int dark = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb p = drawn.pixel(x, y);
                redPixels += p == qRgb(255, 0, 0);
                // Pure red has a qGray of 87 and would count as dark too, so dark pixels prove
                // drawn words only together with the zero count of red ones.
                dark += qGray(p) < 128;
            }
        }
        QCOMPARE(redPixels, 0);
        QVERIFY(dark > 0);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its .moc file has to be included after the
// class; without it the meta-object code would be missing when linking.
ZT_TEST_MAIN(TestFontHelpers)
#include "tst_fonthelpers.moc"
