// Formulas in "Psaní": a new one at the caret, the one the caret is in or
// directly before edited, an emptied one removed, the line break behind a
// formula that ends the page, the body style kept over a two-paragraph
// selection, formula markup taken literally, the stored HTML without the
// placeholder, and the tool bar showing a formula's size and colour.

#include "common/webviews/htmleditjavascriptobject.h"
#include "common/widgets/codetextedit.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "dialogs/stylepreview/showstyles.h"
#include "dialogs/htmledit/htmledit.h"
#include "dialogs/htmledit/htmleditspinbox.h"
#include "dialogs/htmledit/htmleditwv.h"
#include "dialogs/mathml/mathmledit.h"
#include "support/testenv.h"

#include <QComboBox>
#include <QPushButton>
#include <QWebView>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest/QtTest>
#include <memory>

using namespace zt;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

std::unique_ptr<HtmlEdit> formulaEditor(const QString &text)
{
    auto edit = std::make_unique<HtmlEdit>(text, false);
    edit->show();
    if (!QTest::qWaitForWindowExposed(edit.get()))
        return nullptr;
    edit->editView()->setFocus();
    QCoreApplication::processEvents();
    return edit;
}

void caretAt(HtmlEdit *edit, int start, int length = 0)
{
    SelectionRecord record;
    record.start = start;
    record.length = length;
    selectCharRange(edit->editFrame, record);
    edit->slot_changed();
}

// Answers the formula editor: notes the text it started with, then types
// the formula and confirms (or cancels for a null text).
ModalAnswerer::Answer formulaAnswer(QString *startText, const QString &typed)
{
    return [startText, typed](QWidget *modal) {
        auto *editor = qobject_cast<MathMLEdit *>(modal);
        QVERIFY(editor);
        *startText = editor->codeWidget()->toPlainText();
        if (typed.isNull()) {
            editor->reject();
            return;
        }
        editor->codeWidget()->setPlainText(typed);
        editor->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
    };
}

QString runFormulaCommand(HtmlEdit *edit, const QString &typed)
{
    QString startText;
    ModalAnswerer answer(formulaAnswer(&startText, typed));
    edit->findChild<QPushButton *>(QStringLiteral("insMathML"))->click();
    return startText;
}

int mathCount(HtmlEdit *edit)
{
    return edit->editFrame->findAllElements(QStringLiteral("math")).count();
}

QString bodyXml(HtmlEdit *edit)
{
    return edit->editFrame->findFirstElement(QStringLiteral("body")).toInnerXml();
}

const char *const formulaPage = "<html><body><div>ab<math><mi>x</mi></math>cd efg</div></body></html>";

} // namespace

class TestHtmlEditFormula : public QObject {
    Q_OBJECT

private slots:
    void init() { prefs().textEditGeom = QRect(); }

    void buttonsEnabled()
    {
        HtmlEdit edit(QString(), false);
        QVERIFY(edit.findChild<QPushButton *>(QStringLiteral("insMathML"))->isEnabled());
        QVERIFY(edit.findChild<QPushButton *>(QStringLiteral("showStyles"))->isEnabled());
    }

    // Over two formulas the formula button and the text formats are off (a
    // new formula would replace both); over one the formula button edits it;
    // colours, alignment, lists and reset stay usable throughout.
    void buttonsFollowTheFormulasSelected_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("formulaButton");
        QTest::addColumn<bool>("textFormats");
        QTest::newRow("text only") << 4 << 1 << true << true;
        QTest::newRow("one formula") << 1 << 2 << true << false;
        QTest::newRow("two formulas") << 1 << 4 << false << false;
    }

    void buttonsFollowTheFormulasSelected()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(bool, formulaButton);
        QFETCH(bool, textFormats);
        auto edit = formulaEditor(QStringLiteral(
            "<html><body><div>ab<math><mi>x</mi></math>cd<math><mi>y</mi></math>ef</div></body></html>"));
        QVERIFY(edit);
        caretAt(edit.get(), start, length);
        const auto enabled = [&edit](const char *name) {
            return edit->findChild<QPushButton *>(QLatin1String(name))->isEnabled();
        };
        QCOMPARE(enabled("insMathML"), formulaButton);
        for (const char *name : {"fontBold", "fontItalic", "fontUnderline", "insLink", "selSymBut"})
            QVERIFY2(enabled(name) == textFormats, name);
        for (const char *name : {"fontCol", "bgCol", "alignLeft", "numList", "butReset"})
            QVERIFY2(enabled(name), name);
        // Back at a plain caret everything is usable again.
        caretAt(edit.get(), 5);
        QVERIFY(enabled("insMathML"));
        QVERIFY(enabled("fontBold"));
    }

    // A new formula goes in at the caret; the stored HTML holds it without
    // the placeholder.
    void insertAtCaret()
    {
        auto edit = formulaEditor(QStringLiteral("<html><body><div>abcd</div></body></html>"));
        QVERIFY(edit);
        caretAt(edit.get(), 2);
        const QString start = runFormulaCommand(edit.get(), QStringLiteral("<math><mi>y</mi></math>"));
        QCOMPARE(start, QStringLiteral("<math>\n  <mtext>X</mtext>\n</math>\n"));
        QCOMPARE(mathCount(edit.get()), 1);
        QVERIFY2(bodyXml(edit.get()).contains(QRegularExpression(QStringLiteral("ab<math[^>]*><mi>y</mi><mtext id=\"Quorvane_ThereMustBeSomeMTEXT\"></mtext></math>cd"))),
                 qPrintable(bodyXml(edit.get())));
        const QString stored = edit->getHtml();
        QVERIFY2(stored.contains(QRegularExpression(QStringLiteral("<math[^>]*><mi>y</mi></math>"))), qPrintable(stored));
        QVERIFY(!stored.contains(QLatin1String("Quorvane_ThereMustBeSomeMTEXT")));
    }

    // "$&", "$'" and "$$" of a formula reach the page as written.
    void formulaMarkupLiteral()
    {
        auto edit = formulaEditor(QStringLiteral("<html><body><div>abcd</div></body></html>"));
        QVERIFY(edit);
        caretAt(edit.get(), 2);
        runFormulaCommand(edit.get(), QStringLiteral("<math><mtext>$&amp; $' $$</mtext></math>"));
        QVERIFY2(bodyXml(edit.get()).contains(QLatin1String("<mtext>$&amp; $' $$</mtext>")),
                 qPrintable(bodyXml(edit.get())));
        QCOMPARE(edit->editFrame->toPlainText().remove(QLatin1Char('\n')).remove(QStringLiteral("$& $' $$")),
                 QStringLiteral("abcd"));
    }

    void editExisting_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("insideFormula");
        QTest::newRow("caret directly before") << 2 << false;
        QTest::newRow("caret inside") << -1 << true;
    }
    // The editor opens on the formula without its placeholder; the new
    // markup takes its place.
    void editExisting()
    {
        QFETCH(int, caret);
        QFETCH(bool, insideFormula);
        auto edit = formulaEditor(QString::fromLatin1(formulaPage));
        QVERIFY(edit);
        if (insideFormula) {
            edit->editFrame->evaluateJavaScript(QStringLiteral(
                "var m=document.getElementsByTagName('mi')[0].firstChild;var r=document.createRange();"
                "r.setStart(m,1);r.setEnd(m,1);var s=window.getSelection();s.removeAllRanges();s.addRange(r);"));
            edit->slot_changed();
        } else {
            caretAt(edit.get(), caret);
        }
        QString start = runFormulaCommand(edit.get(), QStringLiteral("<math><mi>z</mi></math>"));
        QCOMPARE(start.remove(QStringLiteral(" style=\"font-family: inherit;\"")),
                 QStringLiteral("<math>\n  <mi>x</mi>\n</math>\n"));
        QCOMPARE(mathCount(edit.get()), 1);
        QVERIFY2(bodyXml(edit.get()).contains(QRegularExpression(QStringLiteral("ab<math[^>]*><mi>z</mi><mtext id=\"Quorvane_ThereMustBeSomeMTEXT\"></mtext></math>cd"))),
                 qPrintable(bodyXml(edit.get())));
    }

    // Text between the caret and the next formula: a new one; an emptied
    // formula goes; a cancelled editor changes nothing.
    void newEmptiedCancelled()
    {
        auto edit = formulaEditor(QString::fromLatin1(formulaPage));
        QVERIFY(edit);
        caretAt(edit.get(), 1);
        QCOMPARE(runFormulaCommand(edit.get(), QString()), QStringLiteral("<math>\n  <mtext>X</mtext>\n</math>\n"));
        QCOMPARE(mathCount(edit.get()), 1);
        caretAt(edit.get(), 2);
        const QString before = bodyXml(edit.get());
        QVERIFY(runFormulaCommand(edit.get(), QString()).contains(QLatin1String("\n  <mi>x</mi>\n</math>\n")));
        QCOMPARE(bodyXml(edit.get()), before);
        caretAt(edit.get(), 2);
        runFormulaCommand(edit.get(), QStringLiteral("<math>\n</math>"));
        QCOMPARE(mathCount(edit.get()), 0);
        QCOMPARE(edit->editFrame->toPlainText().trimmed(), QStringLiteral("abcd efg"));
    }

    // A formula at the very end gets a break, so the caret can go on behind
    // it; the caret itself returns to the same text, before the formula.
    void breakAfterFormulaAtEnd()
    {
        auto edit = formulaEditor(QStringLiteral("<html><body><div>ab</div></body></html>"));
        QVERIFY(edit);
        caretAt(edit.get(), 2);
        runFormulaCommand(edit.get(), QStringLiteral("<math><mi>y</mi></math>"));
        QVERIFY2(bodyXml(edit.get()).contains(QRegularExpression(QStringLiteral("</math><br ?/?>"))),
                 qPrintable(bodyXml(edit.get())));
        QTest::keyClicks(edit->editView(), QStringLiteral("q"));
        QCoreApplication::processEvents();
        QVERIFY2(bodyXml(edit.get()).contains(QRegularExpression(QStringLiteral("abq<math"))),
                 qPrintable(bodyXml(edit.get())));
        QTest::keyClick(edit->editView(), Qt::Key_End);
        QCoreApplication::processEvents();
        QTest::keyClicks(edit->editView(), QStringLiteral("r"));
        QCoreApplication::processEvents();
        QVERIFY2(bodyXml(edit.get()).contains(QRegularExpression(QStringLiteral("</math>r"))),
                 qPrintable(bodyXml(edit.get())));
        // Text after the last formula needs no break.
        QVERIFY(!edit->ensureBreakAfterFormula());
    }

    // Inserting over a selection across two paragraphs keeps the body's
    // inline style.
    void bodyStyleKept()
    {
        auto edit = formulaEditor(QStringLiteral(
            "<html><body style=\"font-size: 14pt; font-family: Liberation Serif; line-height: 1.5;\">"
            "<div>abc</div><div>def</div></body></html>"));
        QVERIFY(edit);
        caretAt(edit.get(), 1, 3);
        runFormulaCommand(edit.get(), QStringLiteral("<math><mi>y</mi></math>"));
        QCOMPARE(mathCount(edit.get()), 1);
        const QWebElement body = edit->editFrame->findFirstElement(QStringLiteral("body"));
        QCOMPARE(body.styleProperty(QStringLiteral("font-size"), QWebElement::InlineStyle), QStringLiteral("14pt"));
        QCOMPARE(body.styleProperty(QStringLiteral("line-height"), QWebElement::InlineStyle), QStringLiteral("1.5"));
        QVERIFY(body.styleProperty(QStringLiteral("font-family"), QWebElement::InlineStyle)
                    .contains(QLatin1String("Liberation Serif")));
    }

    // "Náhled css stylů" lists the title's classes; a click on one makes it
    // the paragraph's style.
    void stylePreviewSetsParagraphStyle()
    {
        setCurrentUser(CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        auto document = std::make_unique<ScrivoFile>(
            TestEnv::freshDir(QStringLiteral("styles")) + QStringLiteral("/s.zt"), DocumentRecord());
        setCurrentDocument(document.get());
        QVERIFY(document->updateDocumentStyles(QStringLiteral("body {}\n.nadpis {color: red;}\n.pozn {color: blue;}\n")));
        {
            auto edit = formulaEditor(QStringLiteral("<html><body><div>abc</div><div>def</div></body></html>"));
            QVERIFY(edit);
            caretAt(edit.get(), 5);
            edit->findChild<QPushButton *>(QStringLiteral("showStyles"))->click();
            auto *preview = edit->findChild<ShowStyles *>();
            QVERIFY(preview && preview->isVisible());
            const QWebElementCollection cells =
                preview->webView()->page()->mainFrame()->findAllElements(QStringLiteral("td"));
            QCOMPARE(cells.count(), 4);
            cells.at(3).evaluateJavaScript(QStringLiteral("this.click();"));
            QTRY_COMPARE(edit->findChild<QComboBox *>(QStringLiteral("styles"))->currentText(), QStringLiteral("pozn"));
            QTRY_COMPARE(edit->editFrame->findAllElements(QStringLiteral("div")).at(1).attribute(QStringLiteral("class")),
                         QStringLiteral("pozn"));
            QCOMPARE(edit->editFrame->findAllElements(QStringLiteral("div")).at(0).attribute(QStringLiteral("class")),
                     QString());
        }
        setCurrentDocument(nullptr);
        document.reset();
        setCurrentUser(CurrentLogin());
    }

    // wrapMathML: only a text that begins with a MATH element gives markup.
    void wrapMathML()
    {
        HtmlEdit edit(QString(), false);
        QCOMPARE(edit.wrapMathML(QStringLiteral("<mi>x</mi>")), QString());
        QCOMPARE(edit.wrapMathML(QStringLiteral("  <math><mi>x</mi></math> ")),
                 QStringLiteral("<math><mi>x</mi><mtext id=\"Quorvane_ThereMustBeSomeMTEXT\"></mtext></math>"));
        QCOMPARE(edit.wrapMathML(QStringLiteral("<math><mtext>a</mtext></math>")),
                 QStringLiteral("<math><mtext>a</mtext></math>"));
    }

    // The caret in a formula: the size spin and the colour follow it.
    void toolBarShowsFormulaFormat()
    {
        auto edit = formulaEditor(QStringLiteral(
            "<html><body><div>ab<span style=\"font-size: 20pt; color: rgb(200, 0, 0);\"><math><mi>x</mi></math>"
            "</span>cd</div></body></html>"));
        QVERIFY(edit);
        edit->editFrame->evaluateJavaScript(QStringLiteral(
            "var m=document.getElementsByTagName('mi')[0].firstChild;var r=document.createRange();"
            "r.setStart(m,1);r.setEnd(m,1);var s=window.getSelection();s.removeAllRanges();s.addRange(r);"));
        edit->slot_changed();
        QCOMPARE(edit->findChild<HtmlEditSpinBox *>(QStringLiteral("fontSize"))->value(), 20);
        QVERIFY(edit->findChild<QPushButton *>(QStringLiteral("fontCol"))->styleSheet().contains(
            QLatin1String("#c80000"), Qt::CaseInsensitive));
    }
};

ZT_TEST_MAIN(TestHtmlEditFormula)
#include "tst_htmleditformula.moc"
