// "Psaní" while editing: the normalisation after a change (top-level text into
// a DIV, pixel sizes, formats chosen at a bare caret, nothing right after an
// undo), no-break spaces kept while typing and inserted with Shift+Control+
// Space, the tool bar commands with a selection and at a bare caret, links,
// the page background, symbols, the family combo's debug line, and the editing
// view's paste, drop, keys and context menu.

#include "common/webviews/htmleditjavascriptobject.h"
#include "config/debuglog.h"
#include "dialogs/htmledit/htmledit.h"
#include "dialogs/htmledit/htmleditwv.h"
#include "support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWebView>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest/QtTest>
#include <memory>

using namespace zt;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// U+00A0, joined into expected strings by name because in source text it looks the same as an
// ordinary space.
const QChar nb(0xa0);

// An editor on the screen with the focus in its page, its tool bar updated.
std::unique_ptr<HtmlEdit> openEditor(const QString &text, bool plain = false, bool replaceOnPaste = false)
{
    // The unique_ptr owns the editor, so its window goes away at the end of a test, and also when
    // a failed QVERIFY or QCOMPARE returns early.
    auto edit = std::make_unique<HtmlEdit>(text, plain, nullptr, QString(), 0, -1, replaceOnPaste);
    edit->show();
    edit->activateWindow();
    // A window that never gets exposed gives a null pointer; the callers check it with
    // QVERIFY(edit), which ends the test before the pointer is used.
    if (!QTest::qWaitForWindowExposed(edit.get()))
        return nullptr;
    edit->editView()->setFocus();
    // Lets the pending activation and focus events arrive before slot_changed() reads the state of
    // the page.
    QCoreApplication::processEvents();
    edit->slot_changed();
    return edit;
}

QString pageText(HtmlEdit *edit)
{
    return edit->editFrame->toPlainText();
}

// The selection set from character offsets, and the tool bar told of it.
void selectChars(HtmlEdit *edit, int start, int length)
{
    // Only start and length are filled in. Length 0 makes a bare caret: start 1 in "xy" lies
    // between the two letters. Paragraph boundaries do not count as characters, so in two DIVs
    // "ab" and "cd" offset 3 lies between "c" and "d".
    SelectionRecord record;
    record.start = start;
    record.length = length;
    selectCharRange(edit->editFrame, record);
    edit->slot_changed();
}

void typeInto(HtmlEdit *edit, const QString &text)
{
    // The keys go straight to the view widget, so typing reaches the page even after a tool bar
    // control was used. The event loop then runs once, so that queued reactions to the change are
    // done before the caller checks.
    QTest::keyClicks(edit->editView(), text);
    QCoreApplication::processEvents();
}

// The markup inside the body, for checks that plain text cannot make and as the message of a
// failing QVERIFY2. The body's own attributes are not part of it.
QString bodyXml(HtmlEdit *edit)
{
    return edit->editFrame->findFirstElement(QStringLiteral("body")).toInnerXml();
}

} // namespace

// Qt Test runs the private slots as tests; a slot named like another with "_data" added fills the
// table whose rows that other slot runs through. The tests open their own editors with
// openEditor(), place the selection by character offsets, act through widgets, keys or direct slot
// calls, and then read the page back from the web frame. Some also read the editor's own state,
// such as bgColor and currentSelection.
class TestHtmlEditFormat : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. lastFontSize lives outside this class and outlasts
    // an editor, so without the reset a test could start with a size left by an earlier one.
    void init() { lastFontSize = 8; }

    // A top-level text node goes into a DIV; the selection keeps its characters.
    void topLevelTextWrapped()
    {
        auto edit = openEditor(QStringLiteral("<html><body><div>def</div></body></html>"));
        QVERIFY(edit);
        // Put in through the DOM, so that the body really holds a bare text node "abc" in front of
        // the DIV "def".
        edit->editFrame->evaluateJavaScript(
            QStringLiteral("document.body.insertBefore(document.createTextNode('abc'),document.body.firstChild);"));
        // Characters 1 to 3 are "bc" of the loose text and "d" of the DIV, so the selection spans
        // the node that is about to be moved.
        selectChars(edit.get(), 1, 3);
        QVERIFY(edit->normalizeAfterChange());
        QCOMPARE(edit->editFrame->findAllElements(QStringLiteral("body > div")).count(), 2);
        QCOMPARE(edit->editFrame->findFirstElement(QStringLiteral("div")).toPlainText(), QStringLiteral("abc"));
        // The selection is read back from the page. Wrapping moves the text node into a new
        // parent, so the selection has to be put back by characters; start and length index into
        // textAll and must still give "bcd".
        SelectionRecord now;
        edit->theobj.captureSelection(now, edit->editFrame);
        QCOMPARE(now.textAll.mid(now.start, now.length), QStringLiteral("bcd"));
    }

    // Pixel sizes become the size spin's points; named sizes stay.
    void pixelSizes()
    {
        auto edit = openEditor(QStringLiteral("<html><body><div><span style=\"font-size: 16px\">a</span>"
                                              "<span style=\"font-size: xx-large\">b</span></div></body></html>"));
        QVERIFY(edit);
        auto *spin = edit->findChild<QSpinBox *>(QStringLiteral("fontSize"));
        // The expected size is what the spin shows, not a conversion of 16px, and it is read
        // before the normalisation runs.
        const int points = spin->value();
        QVERIFY(edit->normalizeAfterChange());
        const QWebElementCollection spans = edit->editFrame->findAllElements(QStringLiteral("span"));
        // InlineStyle reads the style attribute alone; a computed size would be there even if the
        // span had not been rewritten.
        QCOMPARE(spans.at(0).styleProperty(QStringLiteral("font-size"), QWebElement::InlineStyle),
                 QStringLiteral("%1pt").arg(points));
        QCOMPARE(spans.at(1).styleProperty(QStringLiteral("font-size"), QWebElement::InlineStyle),
                 QStringLiteral("xx-large"));
    }

    // A size or family chosen at a bare caret reaches the characters typed
    // next; the caret ends after them.
    void bareCaretFormats_data()
    {
        QTest::addColumn<bool>("family");
        QTest::newRow("size") << false;
        QTest::newRow("family") << true;
    }

    void bareCaretFormats()
    {
        QFETCH(bool, family);
        auto edit = openEditor(QStringLiteral("xy"), true);
        QVERIFY(edit);
        // Between "x" and "y", with nothing selected: the chosen format has no text to apply to
        // until something is typed.
        selectChars(edit.get(), 1, 0);
        QString wanted;
        if (family) {
            auto *combo = edit->findChild<QComboBox *>(QStringLiteral("fontFamily"));
            // findText() gives -1 for a family that is not in the list; the check stops the test
            // there, since index -1 would merely clear the combo.
            const int index = combo->findText(QStringLiteral("DejaVu Serif"));
            QVERIFY(index >= 0);
            combo->setCurrentIndex(index);
            wanted = QStringLiteral("DejaVu Serif");
        } else {
            // setValue() emits its change signal only when the value differs, so the spin must not
            // already stand at 20 here.
            edit->findChild<QSpinBox *>(QStringLiteral("fontSize"))->setValue(20);
            wanted = QStringLiteral("20pt");
        }
        typeInto(edit.get(), QStringLiteral("abc"));
        QCOMPARE(pageText(edit.get()), QStringLiteral("xabcy"));
        const QWebElement span = edit->editFrame->findFirstElement(QStringLiteral("span"));
        // The first span must hold exactly the typed text; "x" and "y" stay outside the new
        // format.
        QCOMPARE(span.toPlainText(), QStringLiteral("abc"));
        const QString property = family ? QStringLiteral("font-family") : QStringLiteral("font-size");
        // contains() rather than equality, because a font-family value may carry quotation marks
        // around the name.
        QVERIFY2(span.styleProperty(property, QWebElement::InlineStyle).contains(wanted),
                 qPrintable(span.styleProperty(property, QWebElement::InlineStyle)));
        SelectionRecord now;
        edit->theobj.captureSelection(now, edit->editFrame);
        // The caret began at 1 and three characters were typed, so it stands at 1 + 3 = 4, between
        // "c" and "y".
        QCOMPARE(now.start, 4);
        QCOMPARE(now.length, 0);
    }

    // Right after an undo the page is left as the engine restored it.
    void noNormalisingAfterUndo()
    {
        auto edit = openEditor(QStringLiteral("ab"), true);
        QVERIFY(edit);
        selectChars(edit.get(), 2, 0);
        typeInto(edit.get(), QStringLiteral("c"));
        // Takes back the typed "c", so that the next change report comes right after an undo.
        QTest::keyClick(edit->editView(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const QString loose = QStringLiteral(
            "document.body.insertBefore(document.createTextNode('volne'),document.body.firstChild);");
        edit->editFrame->evaluateJavaScript(loose);
        // Called directly, as if the page had reported the change. The same kind of loose text
        // that topLevelTextWrapped() expects in a second DIV must stay loose here, hence the count
        // of 1.
        edit->slot_contentsChanged();
        QCOMPARE(edit->editFrame->findAllElements(QStringLiteral("body > div")).count(), 1);
        // The body's markup begins with the bare word, not with a tag around it.
        QVERIFY(bodyXml(edit.get()).startsWith(QLatin1String("volne")));
    }

    // Typing next to a no-break space keeps it; a plain space typed at the end
    // of a text stays plain.
    void typingKeepsNoBreakSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        // Offset 2 is just behind the no-break space, so "b" goes between it and "c".
        QTest::newRow("after a kept space") << QStringLiteral("a") + nb + QStringLiteral("c") << 2 << QStringLiteral("b")
                                            << QStringLiteral("a") + nb + QStringLiteral("bc");
        // Typed as a space and then "b". At the end of a paragraph WebKit enters a typed space as
        // U+00A0 so that it stays visible; once "b" follows, the text must hold an ordinary space
        // again.
        QTest::newRow("plain space at the end") << QStringLiteral("a") << 1 << QStringLiteral(" b")
                                                << QStringLiteral("a b");
        // The caret is behind "x". Backspace removes it and two no-break spaces become neighbours;
        // both must survive.
        QTest::newRow("deleting between runs") << QStringLiteral("a") + nb + QStringLiteral("x") + nb + QStringLiteral("b")
                                               << 3 << QStringLiteral("\b")
                                               << QStringLiteral("a") + nb + nb + QStringLiteral("b");
    }

    void typingKeepsNoBreakSpaces()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        auto edit = openEditor(text, true);
        QVERIFY(edit);
        selectChars(edit.get(), caret, 0);
        // One character at a time, with the tool bar update after each, so the editor sees every
        // intermediate state as it would with a person typing.
        for (const QChar c : typed) {
            // In the data rows "\b" stands for the Backspace key, which keyClicks() with text is
            // not used for here.
            if (c == QLatin1Char('\b'))
                QTest::keyClick(edit->editView(), Qt::Key_Backspace);
            else
                QTest::keyClicks(edit->editView(), QString(c));
            QCoreApplication::processEvents();
            edit->slot_changed();
        }
        // The comparison is character by character, so a no-break space where a plain one is
        // expected, or the reverse, fails.
        QCOMPARE(pageText(edit.get()), result);
    }

    // Shift+Control+Space puts a no-break space at the caret or in place of
    // the selection.
    void insertingNoBreakSpace_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        QTest::newRow("caret") << 2 << 0 << QStringLiteral("ab") + nb + QStringLiteral("cdef");
        // Characters 1 to 3, "bcd", give way to a single no-break space, which leaves "a" and "ef"
        // around it.
        QTest::newRow("selection") << 1 << 3 << QStringLiteral("a") + nb + QStringLiteral("ef");
    }

    void insertingNoBreakSpace()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, result);
        auto edit = openEditor(QStringLiteral("abcdef"), true);
        QVERIFY(edit);
        selectChars(edit.get(), start, length);
        QTest::keyClick(edit->editView(), Qt::Key_Space, Qt::ShiftModifier | Qt::ControlModifier);
        // Polls until the text matches or the time runs out, so the insertion may also happen
        // after the key event has returned.
        QTRY_COMPARE(pageText(edit.get()), result);
    }

    // Bold and italic on a selection, and at a bare caret for what is typed.
    void toggles_data()
    {
        // "button" is the object name that findChild() looks up, "tag" the element the button has
        // to produce in the page.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tag");
        QTest::newRow("Tučně") << QStringLiteral("fontBold") << QStringLiteral("b");
        QTest::newRow("Kurzíva") << QStringLiteral("fontItalic") << QStringLiteral("i");
        QTest::newRow("Podtržené") << QStringLiteral("fontUnderline") << QStringLiteral("u");
        QTest::newRow("Horní index") << QStringLiteral("superscript") << QStringLiteral("sup");
        QTest::newRow("Dolní index") << QStringLiteral("subscript") << QStringLiteral("sub");
    }

    void toggles()
    {
        QFETCH(QString, button);
        QFETCH(QString, tag);
        auto edit = openEditor(QStringLiteral("jedna dva"), true);
        QVERIFY(edit);
        selectChars(edit.get(), 0, 5);
        edit->findChild<QPushButton *>(button)->click();
        QCOMPARE(edit->editFrame->findFirstElement(tag).toPlainText(), QStringLiteral("jedna"));
        // The click must leave the selection on the same five characters, so that a further button
        // can act on the same word.
        SelectionRecord kept;
        edit->theobj.captureSelection(kept, edit->editFrame);
        QCOMPARE(kept.start, 0);
        QCOMPARE(kept.length, 5);

        // "jedna dva" has nine characters, so offset 9 is the end of the text. The click now has
        // nothing to format and must hold for the typing that follows.
        selectChars(edit.get(), 9, 0);
        edit->findChild<QPushButton *>(button)->click();
        typeInto(edit.get(), QStringLiteral("tri"));
        const QWebElementCollection tagged = edit->editFrame->findAllElements(tag);
        // One element around "jedna" and a new one around "tri"; the unformatted "dva" between
        // them keeps the two apart.
        QCOMPARE(tagged.count(), 2);
        QCOMPARE(tagged.at(1).toPlainText(), QStringLiteral("tri"));
    }

    // Wavy underline on a selection; clicked twice at a bare caret it gives
    // none to the text typed next.
    void wavyUnderline()
    {
        auto edit = openEditor(QStringLiteral("slovo"), true);
        QVERIFY(edit);
        selectChars(edit.get(), 0, 5);
        edit->findChild<QPushButton *>(QStringLiteral("underlineWavy"))->click();
        QVERIFY2(bodyXml(edit.get()).contains(QLatin1String("wavy")), qPrintable(bodyXml(edit.get())));

        // The second click has to cancel the format that the first one left waiting for typed
        // text.
        auto plain = openEditor(QStringLiteral("ab"), true);
        QVERIFY(plain);
        selectChars(plain.get(), 2, 0);
        plain->findChild<QPushButton *>(QStringLiteral("underlineWavy"))->click();
        plain->findChild<QPushButton *>(QStringLiteral("underlineWavy"))->click();
        typeInto(plain.get(), QStringLiteral("cd"));
        QCOMPARE(pageText(plain.get()), QStringLiteral("abcd"));
        QVERIFY2(!bodyXml(plain.get()).contains(QLatin1String("wavy")), qPrintable(bodyXml(plain.get())));
        // An ordinary underline must not be left behind either, so U elements are checked as well
        // as the word "wavy".
        QVERIFY2(plain->editFrame->findAllElements(QStringLiteral("u")).count() == 0, qPrintable(bodyXml(plain.get())));

        // Clicked once at a bare caret, the text typed next is wavy-underlined.
        auto once = openEditor(QStringLiteral("ab"), true);
        QVERIFY(once);
        selectChars(once.get(), 2, 0);
        once->findChild<QPushButton *>(QStringLiteral("underlineWavy"))->click();
        typeInto(once.get(), QStringLiteral("cd"));
        QCOMPARE(pageText(once.get()), QStringLiteral("abcd"));
        bool wavy = false;
        // The page may hold other spans, so the loop looks for one with exactly the typed text and
        // the wavy style in its own style attribute.
        for (const QWebElement &span : once->editFrame->findAllElements(QStringLiteral("span"))) {
            if (span.toPlainText() == QLatin1String("cd")
                && span.styleProperty(QStringLiteral("-webkit-text-decoration-style"), QWebElement::InlineStyle)
                       == QLatin1String("wavy"))
                wavy = true;
        }
        QVERIFY2(wavy, qPrintable(bodyXml(once.get())));
    }

    // The link dialog proposes "https://"; an address is set, an empty answer
    // removes the link.
    void links()
    {
        auto edit = openEditor(QStringLiteral("odkaz zde"), true);
        QVERIFY(edit);
        selectChars(edit.get(), 0, 5);
        // Both lambdas below write here by reference, so it has to be declared before them and
        // outlive the answerers that use them.
        QString proposed;
        // Makes a handler for one address. The address is captured by value because the handler
        // runs later, when the argument passed here may be gone; "proposed" is shared by the
        // handlers.
        const auto answer = [&proposed](const QString &address) {
            return [&proposed, address](QWidget *modal) {
                // A modal that is not the input dialog gives a null cast and is simply accepted,
                // so that another dialog on the way does not hold up the test.
                auto *input = qobject_cast<QInputDialog *>(modal);
                if (!input) {
                    qobject_cast<QDialog *>(modal)->accept();
                    return;
                }
                // Read before the answer overwrites it: this is the text that the dialog offered.
                proposed = input->textValue();
                input->setTextValue(address);
                input->accept();
            };
        };
        {
            // The answerer lives only inside these braces, so its handler serves the dialogs of
            // this one click and the next block can install another answer.
            ModalAnswerer answers(answer(QStringLiteral("https://www.harbek.cz/")));
            edit->findChild<QPushButton *>(QStringLiteral("insLink"))->click();
        }
        QCOMPARE(proposed, QStringLiteral("https://"));
        QCOMPARE(edit->editFrame->findFirstElement(QStringLiteral("a")).attribute(QStringLiteral("href")),
                 QStringLiteral("https://www.harbek.cz/"));
        // Only "dk" inside the linked "odkaz" is selected. The dialog must still offer the address
        // of the link around it, and the empty answer must remove the whole link, as no A element
        // may remain.
        selectChars(edit.get(), 1, 2);
        {
            ModalAnswerer answers(answer(QString()));
            edit->findChild<QPushButton *>(QStringLiteral("insLink"))->click();
        }
        QCOMPARE(proposed, QStringLiteral("https://www.harbek.cz/"));
        QVERIFY(edit->editFrame->findFirstElement(QStringLiteral("a")).isNull());

        // The address reaches the page as written, quotation marks and
        // backslashes included; the scheme is the author's choice.
        const QString written = QStringLiteral("ftp://server/a\"b\\c");
        // The link was removed above while the text stayed, so the same offsets select "odkaz"
        // again.
        selectChars(edit.get(), 0, 5);
        {
            ModalAnswerer answers(answer(written));
            edit->findChild<QPushButton *>(QStringLiteral("insLink"))->click();
        }
        // Compared as QUrl, so that a character written raw on one side and percent-encoded on the
        // other counts as the same address.
        QCOMPARE(QUrl(edit->editFrame->findFirstElement(QStringLiteral("a")).attribute(QStringLiteral("href"))),
                 QUrl(written));
    }

    // A page background with alpha 0 shows "X" and leaves an empty "bgcolor".
    void pageBackground()
    {
        auto edit = openEditor(QStringLiteral("<html><body bgcolor=\"#ffff00\"><div>x</div></body></html>"));
        QVERIFY(edit);
        auto *button = edit->findChild<QPushButton *>(QStringLiteral("bgCol"));
        // The colour comes from the page itself: "#ffff00" is red 255, green 255, blue 0, which is
        // Qt's yellow.
        QCOMPARE(edit->bgColor, QColor(Qt::yellow));
        QCOMPARE(button->text(), QString());
        {
            ModalAnswerer answers([](QWidget *modal) {
                auto *dialog = qobject_cast<QColorDialog *>(modal);
                // Red, green and blue are not zero, so the result below can come only from the
                // alpha of 0.
                dialog->setCurrentColor(QColor(10, 20, 30, 0));
                dialog->accept();
            });
            button->click();
        }
        QCOMPARE(button->text(), QStringLiteral("X"));
        // "No colour" is kept as an invalid QColor; the 10, 20, 30 of the dialog are dropped.
        QVERIFY(!edit->bgColor.isValid());
        // The stored text says "no colour", and an editor opened on it again
        // shows the transparent button.
        const QString stored = edit->getHtml();
        // The attribute must be there and be empty, within the BODY tag, followed by a space or
        // the closing bracket. A body without any bgcolor would not match.
        QVERIFY2(stored.contains(QRegularExpression(QStringLiteral("<body[^>]* bgcolor=\"\"[ >]"))), qPrintable(stored));
        auto again = openEditor(stored);
        QVERIFY(again);
        QVERIFY(!again->bgColor.isValid());
        QCOMPARE(again->findChild<QPushButton *>(QStringLiteral("bgCol"))->text(), QStringLiteral("X"));
    }

    // Symbol codes: "&nbsp" replaces the selection by a no-break space; a code
    // that does not read as hexadecimal types nothing.
    void symbols()
    {
        auto edit = openEditor(QStringLiteral("abc"), true);
        QVERIFY(edit);
        selectChars(edit.get(), 1, 1);
        // An entry has the form "font:code"; with nothing in front of the colon the character
        // keeps the font at the caret. The selected "b" is replaced.
        edit->slot_symbol_selected(QStringLiteral(":&nbsp"));
        QTRY_COMPARE(pageText(edit.get()), QStringLiteral("a") + nb + QStringLiteral("c"));
        selectChars(edit.get(), 3, 0);
        // "zz" is not hexadecimal and must leave the text alone; 3b1 is U+03B1, the Greek alpha.
        // The comparison comes after both calls, so anything typed for "zz" would show up in front
        // of the alpha.
        edit->slot_symbol_selected(QStringLiteral(":zz"));
        edit->slot_symbol_selected(QStringLiteral(":3b1"));
        QTRY_COMPARE(pageText(edit.get()), QStringLiteral("a") + nb + QStringLiteral("c") + QChar(0x3b1));

        // An entry with a font types its character in that font; the family
        // combo returns to the family in use before.
        auto *combo = edit->findChild<QComboBox *>(QStringLiteral("fontFamily"));
        edit->slot_changed();
        const QString before = combo->currentText();
        // If the combo already showed the entry's font, returning to the earlier family could not
        // be told from staying where it is.
        QVERIFY(before != QLatin1String("DejaVu Serif"));
        edit->slot_symbol_selected(QStringLiteral("DejaVu Serif:3b2"));
        QTRY_COMPARE(pageText(edit.get()), QStringLiteral("a") + nb + QStringLiteral("c") + QChar(0x3b1) + QChar(0x3b2));
        // Polled too, so the combo may return to its family some time after the character has
        // reached the page.
        QTRY_COMPARE(combo->currentText(), before);
        const QWebElement span = edit->editFrame->findFirstElement(QStringLiteral("span"));
        // The span holds the beta alone: the alpha typed just before it must not take over the
        // font.
        QCOMPARE(span.toPlainText(), QString(QChar(0x3b2)));
        QVERIFY2(span.styleProperty(QStringLiteral("font-family"), QWebElement::InlineStyle).contains(QLatin1String("DejaVu Serif")),
                 qPrintable(bodyXml(edit.get())));
    }

    // The family combo follows a family list part by part; a list that
    // matches nothing is logged only while logging is on.
    void familyList()
    {
        auto edit = openEditor(QStringLiteral("x"), true);
        QVERIFY(edit);
        auto *combo = edit->findChild<QComboBox *>(QStringLiteral("fontFamily"));
        // "Nic" has no entry and is passed over. "dejavu serif" matches regardless of case and,
        // being earlier in the list, wins over "DejaVu Sans".
        edit->slot_setFontFamilyComboBox(QStringLiteral("Nic,dejavu serif,DejaVu Sans"));
        QCOMPARE(combo->currentText(), QStringLiteral("DejaVu Serif"));
        // The combo stays at the entry set by the call before; a call that selects nothing does
        // not clear it.
        edit->slot_setFontFamilyComboBox(QStringLiteral("Nic, DejaVu Sans"));
        QCOMPARE(combo->currentText(), QStringLiteral("DejaVu Serif"));
        // A Windows family shows as its metric twin, the family that draws it.
        edit->slot_setFontFamilyComboBox(QStringLiteral("Nic,Arial"));
        QCOMPARE(combo->currentText(), QStringLiteral("Liberation Sans"));
        // The name in lower case must find its counterpart as well, so the replacement does not
        // depend on case.
        edit->slot_setFontFamilyComboBox(QStringLiteral("times new roman"));
        QCOMPARE(combo->currentText(), QStringLiteral("Liberation Serif"));

        const QString log = TestEnv::programDir() + QStringLiteral("/debug.log");
        // The old log goes first, so that its absence after the call shows that the call wrote
        // nothing. The reset and the new ini come before the call, which then runs under debug=0.
        QFile::remove(log);
        resetDebugLogForTest();
        TestEnv::writeIni("[ztcfg]\ndebug=0\n");
        edit->slot_setFontFamilyComboBox(QStringLiteral("Nic"));
        QVERIFY(!QFile::exists(log));
        resetDebugLogForTest();
        TestEnv::writeIni("[ztcfg]\ndebug=1\n");
        // The same call as before; only the ini differs, so the line in the log is due to debug=1.
        edit->slot_setFontFamilyComboBox(QStringLiteral("Nic"));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(f.readAll());
        // Count and index are taken from the combo at run time, because the number of entries
        // depends on the fonts installed on the machine.
        QVERIFY2(written.contains(QStringLiteral("HtmlEdit::setFontFamilyComboBox() family=\"Nic\" cnt=%1 currentIndex=%2")
                                      .arg(combo->count())
                                      .arg(combo->currentIndex())),
                 qPrintable(written.left(300)));
        // The log also has to name an entry of the combo in quotation marks, not just the family
        // that was looked for.
        QVERIFY(written.contains(QLatin1String("\"DejaVu Serif\"")));
        // Leaves neither the open log state nor debug=1 to the tests that run after this one.
        resetDebugLogForTest();
        TestEnv::removeIni();
    }

    // The preview "Aa" follows the caret; bold switched off at a bare caret
    // inside bold text leaves the B element out.
    void previewFollowsCaret()
    {
        auto edit = openEditor(QStringLiteral("<html><body><div>ab<b>cd</b></div></body></html>"));
        QVERIFY(edit);
        // The preview is a web page of its own inside the tool bar, so its elements are looked up
        // in its own frame and never mix with the edited text.
        QWebFrame *preview = edit->findChild<QWebView *>(QStringLiteral("fontPrev"))->page()->mainFrame();
        selectChars(edit.get(), 1, 0);
        QVERIFY(preview->toHtml().contains(QLatin1String("Aa")));
        QVERIFY(preview->findFirstElement(QStringLiteral("b")).isNull());
        // The text is "abcd" with "cd" in bold: offset 1 lies in the plain part, offset 3 between
        // "c" and "d".
        selectChars(edit.get(), 3, 0);
        // simplified() strips white space around the sample, which the preview's markup may
        // contain.
        QCOMPARE(preview->findFirstElement(QStringLiteral("b")).toPlainText().simplified(), QStringLiteral("Aa"));
        QVERIFY(edit->findChild<QPushButton *>(QStringLiteral("fontBold")));
        // The caret still stands inside the B element after this click. The preview must show the
        // format that the next typed character will get, not the element around the caret.
        edit->findChild<QPushButton *>(QStringLiteral("fontBold"))->click();
        QVERIFY(preview->toHtml().contains(QLatin1String("Aa")));
        QVERIFY2(preview->findFirstElement(QStringLiteral("b")).isNull(), qPrintable(preview->toHtml()));
    }

    // Only whole points of a vertical alignment are read back; a family in
    // apostrophes is found in the family list.
    void toolBarReadsTheCaret_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("family");
        // The fractional 1.5pt reads as 0, neither cut to 1 nor rounded to 2, and so does the
        // keyword "super". An empty family column means that the combo is not checked in that row.
        QTest::newRow("-3pt") << QStringLiteral("vertical-align: -3pt") << -3 << QString();
        QTest::newRow("super") << QStringLiteral("vertical-align: super") << 0 << QString();
        QTest::newRow("1.5pt") << QStringLiteral("vertical-align: 1.5pt") << 0 << QString();
        QTest::newRow("family") << QStringLiteral("font-family: 'DejaVu Serif'") << 0 << QStringLiteral("DejaVu Serif");
    }

    void toolBarReadsTheCaret()
    {
        QFETCH(QString, style);
        QFETCH(int, shift);
        QFETCH(QString, family);
        auto edit = openEditor(QStringLiteral("<html><body><div>a<span style=\"%1\">bcd</span></div></body></html>").arg(style));
        QVERIFY(edit);
        // Offset 2 lies between "b" and "c", well inside the span, so there is no doubt about
        // which side's style the tool bar reads.
        selectChars(edit.get(), 2, 0);
        QCOMPARE(edit->findChild<QSpinBox *>(QStringLiteral("verticalAlign"))->value(), shift);
        if (!family.isEmpty())
            QCOMPARE(edit->findChild<QComboBox *>(QStringLiteral("fontFamily"))->currentText(), family);
    }

    // Digits typed into the size spin apply at once and leave the focus
    // there; an arrow gives the focus back to the page, with Shift by 10.
    void sizeSpin()
    {
        auto edit = openEditor(QStringLiteral("<html><body><div>abc def</div></body></html>"));
        QVERIFY(edit);
        selectChars(edit.get(), 0, 3);
        auto *spin = edit->findChild<QSpinBox *>(QStringLiteral("fontSize"));
        spin->setFocus();
        // With the whole content selected, the typed digits replace the old value instead of being
        // added to it.
        spin->selectAll();
        // The digits arrive as two separate keys and the value is applied after each. If the first
        // one gave the focus to the page, a person's "4" would land in the text.
        QTest::keyClicks(spin, QStringLiteral("14"));
        QCOMPARE(spin->value(), 14);
        // The focus may be reported on the line edit inside the spin box, so a descendant counts
        // as well.
        QVERIFY2(QApplication::focusWidget() == spin || spin->isAncestorOf(QApplication::focusWidget()),
                 QApplication::focusWidget()->metaObject()->className());
        const QWebElement span = edit->editFrame->findFirstElement(QStringLiteral("span"));
        QCOMPARE(span.toPlainText(), QStringLiteral("abc"));
        QCOMPARE(span.styleProperty(QStringLiteral("font-size"), QWebElement::InlineStyle), QStringLiteral("14pt"));

        // The style needs a filled option to tell where the up arrow is drawn. QSpinBox fills its
        // own only in a protected method, so the parts that matter are set by hand.
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_SpinBoxUp;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        // The rectangle is in the spin box's own coordinates, so its centre can go straight to
        // mouseClick().
        const QPoint up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin).center();
        QTest::mouseClick(spin, Qt::LeftButton, Qt::ShiftModifier, up);
        // 14 + 10 = 24 with Shift; the plain click further down adds 1 and gives 25.
        QCOMPARE(spin->value(), 24);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit->editView()));
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, up);
        QCOMPARE(spin->value(), 25);
        // The first span carries the last size, so the arrow steps acted on the page and not just
        // on the number shown.
        QCOMPARE(edit->editFrame->findFirstElement(QStringLiteral("span")).styleProperty(QStringLiteral("font-size"),
                                                                                         QWebElement::InlineStyle),
                 QStringLiteral("25pt"));
    }

    // The text colour of a selection, and on the colour button.
    void textColour()
    {
        auto edit = openEditor(QStringLiteral("abc def"), true);
        QVERIFY(edit);
        // "abc " takes offsets 0 to 3, so start 4 and length 3 select "def".
        selectChars(edit.get(), 4, 3);
        {
            ModalAnswerer answers([](QWidget *modal) {
                auto *dialog = qobject_cast<QColorDialog *>(modal);
                dialog->setCurrentColor(QColor(200, 10, 20));
                dialog->accept();
            });
            edit->findChild<QPushButton *>(QStringLiteral("fontCol"))->click();
        }
        const QWebElement span = edit->editFrame->findFirstElement(QStringLiteral("span"));
        QCOMPARE(span.toPlainText(), QStringLiteral("def"));
        // WebKit writes the colour back as rgb(), the button uses hexadecimal: 200, 10, 20 are c8,
        // 0a, 14.
        QCOMPARE(span.styleProperty(QStringLiteral("color"), QWebElement::InlineStyle), QStringLiteral("rgb(200, 10, 20)"));
        QCOMPARE(edit->findChild<QPushButton *>(QStringLiteral("fontCol"))->styleSheet(), QStringLiteral("background: #c80a14"));
    }

    // "Bez stylu" takes the paragraph's class, alignment and inline formats;
    // "Reset formátování" all formatting of the page.
    void stylesAndReset()
    {
        auto edit = openEditor(QStringLiteral("<html><body><div class=\"nadpis\" align=\"center\">a<b>b</b>c</div>"
                                              "<div><i>d</i></div></body></html>"));
        QVERIFY(edit);
        selectChars(edit.get(), 1, 0);
        // Called directly with the style's name; the caret at offset 1 makes the first paragraph
        // the one affected.
        edit->on_styles_currentIndexChanged(QStringLiteral("Bez stylu"));
        const QWebElement first = edit->editFrame->findFirstElement(QStringLiteral("div"));
        QCOMPARE(first.toOuterXml(), QStringLiteral("<div class=\"\" align=\"\">abc</div>"));
        QVERIFY(!edit->editFrame->findFirstElement(QStringLiteral("i")).isNull());

        edit->findChild<QPushButton *>(QStringLiteral("butReset"))->click();
        QVERIFY(edit->editFrame->findFirstElement(QStringLiteral("i")).isNull());
        // After the reset the first DIV holds the text of both paragraphs with a line break
        // between them.
        QCOMPARE(edit->editFrame->findFirstElement(QStringLiteral("div")).toPlainText(), QStringLiteral("abc\nd"));
    }

    // Paste and drop insert plain text line by line.
    void plainTextOfTransfers_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("text");
        const QString n(nb);
        // HTML collapses a run of plain spaces into one, so the second space becomes a no-break
        // space to keep the width.
        QTest::newRow("two spaces") << QStringLiteral("text/plain") << QStringLiteral("a  b") << QStringLiteral("a ") + n + QStringLiteral("b");
        // In a longer run the two kinds alternate, beginning with the plain one.
        QTest::newRow("four spaces") << QStringLiteral("text/plain") << QStringLiteral("a    b")
                                     << QStringLiteral("a ") + n + QStringLiteral(" ") + n + QStringLiteral("b");
        // CR LF and a lone CR each become one line feed, and a tab becomes one space.
        QTest::newRow("lines") << QStringLiteral("text/plain") << QStringLiteral("x\r\ny\rz\tw") << QStringLiteral("x\ny\nz w");
        // Here the no-break space behind a single word comes out as a plain space.
        QTest::newRow("one word with a no-break space") << QStringLiteral("text/plain") << QStringLiteral("slovo") + n
                                                        << QStringLiteral("slovo ");
        // The tags go and their text stays, but the content of SCRIPT is dropped together with its
        // tag.
        QTest::newRow("html") << QStringLiteral("text/html") << QStringLiteral("<b>tucne</b> <script>x()</script><i>text</i>")
                              << QStringLiteral("tucne text");
    }

    void plainTextOfTransfers()
    {
        QFETCH(QString, format);
        QFETCH(QString, data);
        QFETCH(QString, text);
        QMimeData mime;
        // Just one kind of data is set per row, so the function cannot fall back on the other.
        if (format == QLatin1String("text/html"))
            mime.setHtml(data);
        else
            mime.setText(data);
        QCOMPARE(plainTextFromMime(&mime), text);
    }

    void pasting()
    {
        auto edit = openEditor(QStringLiteral("zacatek konec"), true);
        QVERIFY(edit);
        QApplication::clipboard()->setText(QStringLiteral("prvni\r\ndruhy"));
        // "zacatek" has seven letters, so the caret stands before the space. The line break in the
        // clipboard splits the paragraph there: the first line joins the text before the caret,
        // the second the text after it.
        selectChars(edit.get(), 7, 0);
        QTest::keyClick(edit->editView(), Qt::Key_V, Qt::ControlModifier);
        const QWebElementCollection divs = edit->editFrame->findAllElements(QStringLiteral("body > div"));
        QCOMPARE(divs.count(), 2);
        QCOMPARE(divs.at(0).toPlainText(), QStringLiteral("zacatekprvni"));
        QCOMPARE(divs.at(1).toPlainText(), QStringLiteral("druhy konec"));

        // Over a selection: the clipboard stays as it was.
        QApplication::clipboard()->setText(QStringLiteral("NOVE"));
        // Selects "zacatek" in the first paragraph, now "zacatekprvni".
        selectChars(edit.get(), 0, 7);
        QTest::keyClick(edit->editView(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->editFrame->findFirstElement(QStringLiteral("div")).toPlainText(), QStringLiteral("NOVEprvni"));
        // Removing the selected text must not go through the clipboard, or it would replace "NOVE"
        // there.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("NOVE"));
    }

    // In replace mode the view asks first; No keeps the content.
    void replacingPaste()
    {
        auto edit = openEditor(QStringLiteral("puvodni"), true, true);
        QVERIFY(edit);
        QApplication::clipboard()->setText(QStringLiteral("nahrada"));
        {
            ModalAnswerer answers(zt::test::clickButton(QMessageBox::No));
            // The titles and texts are recorded in the answerer, so they are compared before its
            // block ends.
            edit->editView()->slot_paste();
            QCOMPARE(answers.titles(), QStringList{QStringLiteral("Náhrada textu")});
            QCOMPARE(answers.texts(), QStringList{QStringLiteral("Stávající obsah editoru bude vymazán.\nProvést náhradu?")});
        }
        QCOMPARE(pageText(edit.get()), QStringLiteral("puvodni"));
        {
            ModalAnswerer answers(zt::test::clickButton(QMessageBox::Yes));
            edit->editView()->slot_paste();
        }
        // The old content is gone entirely; the new text is neither added to it nor placed at the
        // caret.
        QCOMPARE(pageText(edit.get()), QStringLiteral("nahrada"));
    }

    // A drop inserts the dropped text as plain text at the drop point.
    void dropping()
    {
        auto edit = openEditor(QStringLiteral("abc"), true);
        QVERIFY(edit);
        // The events below hold only a pointer to the data, so it has to live until the last of
        // them has been handled.
        QMimeData mime;
        mime.setHtml(QStringLiteral("<b>XY</b>"));
        const QPoint at = edit->editView()->rect().center();
        // Enter, move and drop follow one another as in a real drag; a drop alone would reach a
        // view that knows of no drag in progress.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit->editView(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit->editView(), &move);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit->editView(), &drop);
        const QString text = pageText(edit.get());
        // Where exactly the text lands depends on the layout, so the position is not checked: "XY"
        // must be there, and what is left without it must be the untouched "abc".
        QVERIFY2(text.contains(QLatin1String("XY")) && !text.contains(QLatin1Char('#')), qPrintable(text));
        QCOMPARE(QString(text).remove(QStringLiteral("XY")), QStringLiteral("abc"));
        QVERIFY(edit->editFrame->findFirstElement(QStringLiteral("b")).isNull());
    }

    // Backspace that merges two paragraphs keeps the body's inline style.
    void mergingKeepsBodyStyle()
    {
        auto edit = openEditor(QStringLiteral("<html><body style=\"font-size: 14pt; color: red;\"><div>ab</div>"
                                              "<div>cd</div></body></html>"));
        QVERIFY(edit);
        // Offset 2 is both the end of "ab" and the start of "cd", so a character offset cannot
        // name the second paragraph. The script sets the caret in its text node instead.
        selectChars(edit.get(), 2, 0);
        // The caret at the start of the second paragraph.
        edit->editFrame->evaluateJavaScript(QStringLiteral(
            "var d=document.getElementsByTagName('div')[1];var r=document.createRange();r.setStart(d.firstChild,0);"
            "r.setEnd(d.firstChild,0);var s=window.getSelection();s.removeAllRanges();s.addRange(r);"));
        edit->slot_changed();
        QTest::keyClick(edit->editView(), Qt::Key_Backspace);
        QCOMPARE(edit->editFrame->findAllElements(QStringLiteral("body > div")).count(), 1);
        QCOMPARE(pageText(edit.get()), QStringLiteral("abcd"));
        const QWebElement body = edit->editFrame->findFirstElement(QStringLiteral("body"));
        QCOMPARE(body.styleProperty(QStringLiteral("font-size"), QWebElement::InlineStyle), QStringLiteral("14pt"));
        // When paragraphs merge, WebKit may wrap the moved text in a span carrying the computed
        // style. Either there is no such span, or the markup inside the body does not repeat its
        // 14pt.
        QVERIFY(edit->editFrame->findAllElements(QStringLiteral("div span")).count() == 0
                || !bodyXml(edit.get()).contains(QLatin1String("14pt")));
    }

    // A formula from a stored text is deleted whole, and typing inside it
    // does nothing.
    void formulaKeys()
    {
        const QString text = QStringLiteral("<html><body><div>ab<math><mi>x</mi></math>cd</div></body></html>");
        auto edit = openEditor(text);
        QVERIFY(edit);
        // The caret directly before the formula: Delete takes it whole.
        selectChars(edit.get(), 2, 0);
        // With the caret directly before the formula the 0x20 bit must be set; further down, a
        // caret inside the formula has to set 0x1.
        QVERIFY(edit->currentSelection.startsEndsInMathJax & 0x20);
        QTest::keyClick(edit->editView(), Qt::Key_Delete);
        QVERIFY(edit->editFrame->findFirstElement(QStringLiteral("math")).isNull());
        // Line feeds are removed before comparing: the check is about the letters on both sides of
        // the formula, not about a break between them.
        QCOMPARE(pageText(edit.get()).remove(QLatin1Char('\n')), QStringLiteral("abcd"));

        auto inside = openEditor(text);
        QVERIFY(inside);
        // Places the caret behind "x" in the text node of the MI element, a spot inside the
        // formula that is named by its node rather than by an offset.
        inside->editFrame->evaluateJavaScript(QStringLiteral(
            "var m=document.getElementsByTagName('mi')[0].firstChild;var r=document.createRange();r.setStart(m,1);"
            "r.setEnd(m,1);var s=window.getSelection();s.removeAllRanges();s.addRange(r);"));
        inside->slot_changed();
        QVERIFY(inside->currentSelection.startsEndsInMathJax & 0x1);
        QTest::keyClicks(inside->editView(), QStringLiteral("q"));
        // Checked twice: the formula's markup must be unchanged, and the "q" must not have landed
        // anywhere else in the page either.
        QVERIFY2(bodyXml(inside.get()).contains(QLatin1String("<mi>x</mi>")), qPrintable(bodyXml(inside.get())));
        QVERIFY(!pageText(inside.get()).contains(QLatin1Char('q')));
    }

    // The view's own menu: cut and copy only with a selection.
    void contextMenu()
    {
        auto edit = openEditor(QStringLiteral("abc"), true);
        QVERIFY(edit);
        // Gives the clipboard some text, so that pasting has something to offer when the menu is
        // built.
        QApplication::clipboard()->setText(QStringLiteral("x"));
        selectChars(edit.get(), 1, 0);
        QStringList entries;
        QList<bool> enabled;
        // The menu runs its own event loop while it is open, so sendEvent() below returns only
        // once it has closed. The timer is therefore started first; it fires inside that loop,
        // notes the entries and closes the menu.
        QTimer::singleShot(0, [&] {
            // Without an open menu the lists stay empty and the comparisons at the end fail.
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *a : menu->actions()) {
                entries << a->text();
                enabled << a->isEnabled();
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->editView()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit->editView(), &event);
        QCOMPARE(entries, (QStringList{QStringLiteral("Vyjmout"), QStringLiteral("Kopírovat"), QStringLiteral("Vložit"),
                                       QStringLiteral("Označit vše")}));
        // In the order of the entries: cut and copy off because only a caret is set, paste and
        // select all on.
        QCOMPARE(enabled, (QList<bool>{false, false, true, true}));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included at the end, after the class.
ZT_TEST_MAIN(TestHtmlEditFormat)
#include "tst_htmleditformat.moc"
