// "Editor MathML": the start text (default formula, wrapping, attributes
// dropped), the fragment buttons with and without a parse, "mn na text", the
// two font questions, what OK takes and refuses, the one-line result and the
// preview page, which renders the formula without running script.

#include "common/widgets/codetextedit.h"
#include "dialogs/mathml/mathmledit.h"
#include "support/testenv.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QToolButton>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>
#include <QtTest/QtTest>

using namespace zt;
using zt::test::ModalAnswerer;

namespace {

// QPlainTextEdit and QTextEdit style toPlainText gives line breaks as "\n", so the expected
// strings in the tests can spell out the whole layout, indentation and final newline included.
QString codeOf(const MathMLEdit &edit)
{
    return edit.codeWidget()->toPlainText();
}

// The markup with the attributes of every tag in name order: the XML
// writer gives them in no fixed order.
QString sortedAttributes(const QString &markup)
{
    // Matches only a tag that has at least one quoted attribute, with the name in group 1, the
    // attribute run in group 2 and the slash of an empty element, if present, in group 3. Tags
    // without attributes are left untouched.
    static const QRegularExpression tag(QStringLiteral("<(\\w+)((?:\\s+[\\w-]+=(?:\"[^\"]*\"|'[^']*'))+)\\s*(/?)>"));
    static const QRegularExpression attribute(QStringLiteral("[\\w-]+=(?:\"[^\"]*\"|'[^']*')"));
    QString out = markup;
    // The iterator walks the unchanged input while the edits go to the copy, so replacements
    // cannot shift the matches still to come.
    for (auto it = tag.globalMatch(markup); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QStringList attributes;
        for (auto a = attribute.globalMatch(match.captured(2)); a.hasNext();)
            attributes << a.next().captured(0);
        attributes.sort();
        // Replaces by text, so identical tags are all rewritten at the first match and a later
        // match of the same tag changes nothing. For example, <mfenced open="[" close="]"
        // separators=""> becomes <mfenced close="]" open="[" separators="">. White space between
        // attributes shrinks to one space, and any before the closing bracket goes.
        out.replace(match.captured(0), QLatin1Char('<') + match.captured(1) + QLatin1Char(' ')
                                           + attributes.join(QLatin1Char(' ')) + match.captured(3) + QLatin1Char('>'));
    }
    return out;
}

// The position counts characters from the start of the text. Call it after setPlainText, which
// replaces the document and puts the cursor back at its start.
void placeCursor(MathMLEdit &edit, int position)
{
    QTextCursor cursor = edit.codeWidget()->textCursor();
    // textCursor() hands out a copy, so the move has no effect on the editor until setTextCursor
    // gives it back.
    cursor.setPosition(position);
    edit.codeWidget()->setTextCursor(cursor);
}

// Finds the button by object name at any depth below the dialog. The base class QAbstractButton
// lets the same helper serve both push buttons and tool buttons.
void click(MathMLEdit &edit, const char *name)
{
    auto *button = edit.findChild<QAbstractButton *>(QString::fromLatin1(name));
    // On failure the macro records the name and returns from this helper only, which is why the
    // helper must return void. The calling test carries on with its next statement.
    QVERIFY2(button, name);
    button->click();
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". The class holds no fields: every test builds its own dialog, so the tests do not
// depend on their order.
class TestMathMLEdit : public QObject {
    Q_OBJECT

private slots:
    void startText_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty: the default formula, indented")
            << QString() << QStringLiteral("<math>\n  <mtext>X</mtext>\n</math>\n");
        QTest::newRow("no math tag: wrapped") << QStringLiteral("<mn>2</mn>")
                                               << QStringLiteral("<math>\n  <mn>2</mn>\n</math>\n");
        // Only xmlns and display go; dir stays, which shows that the attributes are dropped
        // selectively rather than all at once.
        QTest::newRow("xmlns and display dropped")
            << QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\" "
                              "dir=\"ltr\"><mi>x</mi></math>")
            << QStringLiteral("<math dir=\"ltr\">\n  <mi>x</mi>\n</math>\n");
        QTest::newRow("document type and declaration dropped")
            << QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
                              "\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">\n<math><mi>x</mi></math>")
            << QStringLiteral("<math>\n  <mi>x</mi>\n</math>\n");
        // The end tag does not match the start tag, so there is no tree to indent: neither a math
        // element nor a trailing newline is added.
        QTest::newRow("unparsable: shown as given, unwrapped") << QStringLiteral("<mn>2</mi>")
                                                               << QStringLiteral("<mn>2</mi>");
    }
    void startText()
    {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        MathMLEdit edit(given);
        QCOMPARE(edit.windowTitle(), QStringLiteral("Editor MathML"));
        QCOMPARE(codeOf(edit), shown);
    }

    // The preview renders the formula with script, remote and file access
    // off, and follows every change of the code.
    void previewRendersWithoutScript()
    {
        // The braces matter: with round brackets around QString() the line would declare a
        // function instead of creating a dialog.
        MathMLEdit edit{QString()};
        QWebSettings *settings = edit.webView()->page()->settings();
        QVERIFY(!settings->testAttribute(QWebSettings::JavascriptEnabled));
        QVERIFY(!settings->testAttribute(QWebSettings::LocalContentCanAccessRemoteUrls));
        QVERIFY(!settings->testAttribute(QWebSettings::LocalContentCanAccessFileUrls));
        QWebFrame *frame = edit.webView()->page()->mainFrame();
        // Polls while the event loop runs, because the page may be filled only after the
        // constructor has returned. Once the element is there, the text can be compared directly.
        QTRY_VERIFY(!frame->findFirstElement(QStringLiteral("math mtext")).isNull());
        QCOMPARE(frame->toPlainText().trimmed(), QStringLiteral("X"));
        // Rendered as a formula: the math element has a box of its own.
        QVERIFY(frame->findFirstElement(QStringLiteral("math")).geometry().height() > 0);
        edit.codeWidget()->setPlainText(QStringLiteral("<math><mn>42</mn></math>"));
        // Polls again, since the old page with X may still be showing right after the text
        // changes. The check after it makes sure that 42 sits in an mn inside math and is not
        // merely printed as text.
        QTRY_COMPARE(frame->toPlainText().trimmed(), QStringLiteral("42"));
        QVERIFY(!frame->findFirstElement(QStringLiteral("math mn")).isNull());
    }

    void fragments_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("result");
        const QString start = QStringLiteral("<math><mi>a</mi></math>");
        // Right after </mi>: inside the math element.
        QTest::newRow("Zlomek inside math: reformatted")
            << "insFractionBut" << start << 16
            << QStringLiteral("<math>\n  <mi>a</mi>\n  <mfrac>\n    <mtext>X</mtext>\n    <mtext>Y</mtext>\n  "
                              "</mfrac>\n</math>\n");
        QTest::newRow("Text inside math") << "insTextBut" << start << 16
                                          << QStringLiteral("<math>\n  <mi>a</mi>\n  <mtext>X</mtext>\n</math>\n");
        // The fragment with several attributes, and so the row that needs both sides put in name
        // order before they are compared.
        QTest::newRow("square bracket")
            << "insSquareBracketBut" << start << 16
            << QStringLiteral("<math>\n  <mi>a</mi>\n  <mfenced open=\"[\" close=\"]\" separators=\"\">\n    "
                              "<mtext>X</mtext>\n  </mfenced>\n</math>\n");
        QTest::newRow("new line") << "insNewLineBut" << start << 16
                                  << QStringLiteral("<math>\n  <mi>a</mi>\n  <mspace linebreak=\"newline\"/>\n</math>\n");
        // Inside the tag "<mi>": the markup breaks, the fragment stays as put.
        QTest::newRow("Zlomek inside a tag: left as inserted")
            << "insFractionBut" << start << 8
            << QStringLiteral("<math><m<mfrac><mtext>X</mtext><mtext>Y</mtext></mfrac>i>a</mi></math>");
    }
    void fragments()
    {
        QFETCH(QString, button);
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(QString, result);
        MathMLEdit edit{QString()};
        edit.codeWidget()->setPlainText(start);
        placeCursor(edit, cursor);
        // The temporary byte array lives until the end of the full statement, so the pointer stays
        // valid throughout the call.
        click(edit, button.toLatin1().constData());
        QCOMPARE(sortedAttributes(codeOf(edit)), sortedAttributes(result));
    }

    // The root button inserts the square root; the menu's second entry the
    // n-th root.
    void roots()
    {
        MathMLEdit edit{QString()};
        edit.codeWidget()->setPlainText(QStringLiteral("<math></math>"));
        // Position 6 is just after the six characters of "<math>", between the start and end tags.
        // It has to be set again after the second setPlainText below.
        placeCursor(edit, 6);
        auto *root = edit.findChild<QToolButton *>(QStringLiteral("insRootBut"));
        QVERIFY(root && root->menu());
        // Fixes the menu at two entries before they are addressed by index. Triggering the actions
        // directly avoids opening the menu.
        QCOMPARE(root->menu()->actions().size(), 2);
        root->menu()->actions().at(1)->trigger();
        // The base Y comes before the index X, the child order mroot requires. The four spaces are
        // two levels of two, which shows that the result was reformatted after the insertion.
        QVERIFY(codeOf(edit).contains(QLatin1String("<mroot>\n    <mtext>Y</mtext>\n    <mtext>X</mtext>")));
        edit.codeWidget()->setPlainText(QStringLiteral("<math></math>"));
        placeCursor(edit, 6);
        root->menu()->actions().at(0)->trigger();
        QCOMPARE(codeOf(edit), QStringLiteral("<math>\n  <msqrt>\n    <mtext>X</mtext>\n  </msqrt>\n</math>\n"));
    }

    void mnToText()
    {
        MathMLEdit edit{QString()};
        edit.codeWidget()->setPlainText(QStringLiteral("<math><mn class=\"c\">1</mn><mi>x</mi></math>"));
        click(edit, "butMnToText");
        // The class attribute moves over to the mtext and the mi is left alone. The layout here
        // has one space per level, not the two seen after a fragment is inserted, and the
        // comparison is exact.
        QCOMPARE(codeOf(edit), QStringLiteral("<math>\n <mtext class=\"c\">1</mtext>\n <mi>x</mi>\n</math>\n"));
        // Broken markup stays as it is.
        edit.codeWidget()->setPlainText(QStringLiteral("<math><mn>1</math>"));
        click(edit, "butMnToText");
        QCOMPARE(codeOf(edit), QStringLiteral("<math><mn>1</math>"));
    }

    // Yes sets the family on every mtext; No goes back to the empty entry,
    // which asks the second question; Yes to that drops the family again.
    void fontQuestions()
    {
        // An mi stands between two mtext elements, so a count of two together with the check on mi
        // proves that the family went to the mtext elements and nowhere else.
        MathMLEdit edit(QStringLiteral("<math><mtext>a</mtext><mi>b</mi><mtext>c</mtext></math>"));
        QComboBox *box = edit.fontFamilyBox();
        QVERIFY(box->count() > 1);
        QCOMPARE(box->itemText(0), QString());
        const QString family = box->itemText(1);
        {
            // The answerer must exist before the index changes, because the question is asked
            // within setCurrentIndex. The block ends its life before the next answer is set up.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            box->setCurrentIndex(1);
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Nastavit font pro mtext elementy?")});
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Font")});
        }
        QCOMPARE(codeOf(edit).count(QStringLiteral("font-family=\"%1\"").arg(family)), 2);
        QVERIFY(!codeOf(edit).contains(QLatin1String("<mi font-family")));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            // One index change leads to two questions here: refusing the first resets the box to
            // entry 0, and that reset asks the second.
            answer.setRepeat(true);
            box->setCurrentIndex(2);
            QCOMPARE(answer.texts(), (QStringList{QStringLiteral("Nastavit font pro mtext elementy?"),
                                                  QStringLiteral("Zrušit font pro mtext elementy?")}));
        }
        QCOMPARE(box->currentIndex(), 0);
        // Both answers were No, so the code still carries the first family on both mtext elements
        // although the box now shows the empty entry.
        QCOMPARE(codeOf(edit).count(QStringLiteral("font-family=\"%1\"").arg(family)), 2);
        // The box already stands at 0, and choosing 0 again would signal no change. It is moved to
        // 1 with signals blocked, so that the first question is not asked on the way.
        box->blockSignals(true);
        box->setCurrentIndex(1);
        box->blockSignals(false);
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            box->setCurrentIndex(0);
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Zrušit font pro mtext elementy?")});
        }
        QVERIFY(!codeOf(edit).contains(QLatin1String("font-family")));
    }

    // The result column counts only for accepted rows; for refused ones the test compares the
    // editor with the code column instead.
    void okChecksOneMathRoot_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");
        QTest::newRow("one math root: one line, attributes gone")
            << QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"inline\">\n  "
                              "<mn>1</mn>\n  <mo>+</mo>\n</math>")
            << true << QStringLiteral("<math><mn>1</mn><mo>+</mo></math>");
        QTest::newRow("document type: the math element alone")
            << QStringLiteral("<!DOCTYPE math>\n<math><mn>2</mn></math>") << true
            << QStringLiteral("<math><mn>2</mn></math>");
        QTest::newRow("empty text") << QString() << false << QString();
        QTest::newRow("no math element") << QStringLiteral("<mrow><mi>x</mi></mrow>") << false << QString();
        QTest::newRow("two maths in another root")
            << QStringLiteral("<div><math><mi>x</mi></math><math><mi>y</mi></math></div>") << false << QString();
        QTest::newRow("math inside another root") << QStringLiteral("<div><math><mi>x</mi></math></div>") << false
                                                  << QString();
        QTest::newRow("unclosed math") << QStringLiteral("<math><mi>x</mi>") << false << QString();
        QTest::newRow("two maths side by side") << QStringLiteral("<math><mi>x</mi></math><math><mi>y</mi></math>")
                                                << false << QString();
    }
    void okChecksOneMathRoot()
    {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        MathMLEdit edit{QString()};
        // The text is set after construction, so it skips the wrapping the start text gets.
        // Otherwise a row such as the bare mrow would reach OK already inside a math element.
        edit.codeWidget()->setPlainText(code);
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        // open() shows the dialog and returns at once, unlike exec(), so the test itself can go on
        // to press the button.
        edit.open();
        click(edit, "butOK");
        if (accepted) {
            QCOMPARE(edit.result(), int(QDialog::Accepted));
            // The answerer is in place for accepted rows too, so an unexpected message would be
            // counted here.
            QCOMPARE(answer.answered(), 0);
            QCOMPARE(edit.mathML(), result);
            // OK also writes the one-line result back to the editor, so the text and mathML()
            // agree afterwards.
            QCOMPARE(codeOf(edit), result);
        } else {
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Výraz musí obsahovat právě jeden tag math.")});
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
            // Visibility is what shows the refusal: result() is 0 both for a rejected dialog and
            // for one still open.
            QVERIFY(edit.isVisible());
            QCOMPARE(codeOf(edit), code);
        }
    }

    // A formula nested past the limit is not read into a tree: OK names the
    // reason and keeps the dialog open with the text as it was.
    void okRefusesADeepFormula()
    {
        // With the outer math element this nests 6001 levels, far beyond the 256 named in the
        // message.
        const QString code = QStringLiteral("<math>") + QStringLiteral("<mrow>").repeated(6000) + QLatin1Char('x')
            + QStringLiteral("</mrow>").repeated(6000) + QStringLiteral("</math>");
        MathMLEdit edit{code};
        // The constructor shows the deep formula as given, with no indentation or final newline,
        // just as it does with unparsable text.
        QCOMPARE(codeOf(edit), code);
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        edit.open();
        click(edit, "butOK");
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Výraz je příliš hluboko vnořený (více než 256 úrovní).")});
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QVERIFY(edit.isVisible());
        QCOMPARE(codeOf(edit), code);
    }

    // A text that does not parse comes back with its white space simplified.
    void mathMLOfBrokenText()
    {
        MathMLEdit edit{QString()};
        edit.codeWidget()->setPlainText(QStringLiteral("  <math>\n   <mi>x</mi>\n"));
        // The math element is never closed. The leading spaces and the last newline vanish, and
        // the newline with three spaces between the tags becomes a single space.
        QCOMPARE(edit.mathML(), QStringLiteral("<math> <mi>x</mi>"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after the class definition.
ZT_TEST_MAIN(TestMathMLEdit)
#include "tst_mathmledit.moc"
