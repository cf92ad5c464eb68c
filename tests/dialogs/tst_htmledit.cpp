// "Psaní", loading and storing: what a text becomes in the editing page (an
// empty text, plain text in one DIV with the tool bar hidden, HTML with the
// include and arrow blocks and articles), the stored form getHtml gives (one
// article per page, one include block, the arrow block, no editing markers),
// the no-break space after one-letter words, the bridge's selection slots
// outside a capture, the shared editor rectangle and the ways to cancel.

#include "common/parsing/richtextmarkup.h"
#include "common/webviews/htmleditjavascriptobject.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "config/userpreffunctions.h"
#include "dialogs/htmledit/htmledit.h"
#include "dialogs/htmledit/htmleditwv.h"
#include "support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopWidget>
#include <QFontInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest/QtTest>

using namespace zt;

namespace {

const QChar nb(0xa0);

QString bodyOf(const QString &html)
{
    const int open = html.indexOf(QLatin1String("<body"));
    const int start = html.indexOf(QLatin1Char('>'), open) + 1;
    return html.mid(start, html.lastIndexOf(QLatin1String("</body>")) - start);
}

// A family as the page writes it, without its apostrophes.
QString unquoted(QString family)
{
    if (family.startsWith(QLatin1Char('\'')) && family.endsWith(QLatin1Char('\'')))
        family = family.mid(1, family.size() - 2);
    return family;
}

int count(const QString &text, const QString &part)
{
    return text.count(part);
}

// A stored pageable text of two pages, as the editor writes it.
QString pageableText()
{
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">")
           + pageableIncludeBlock() + QStringLiteral("</head><body style=\"font-size: 12pt;\">") + pageableArrowBlock()
           + QStringLiteral("<article id=\"idPar1\" style=\"display: block;\"><div>Prvni</div></article>"
                            "<article id=\"idPar2\" style=\"display: none;\"><div>Druha</div></article></body></html>");
}

} // namespace

class TestHtmlEdit : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        prefs().textEditGeom = QRect();
        lastFontSize = 8;
    }

    void markupHelpers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("less than") << QStringLiteral("a < b") << true;
        QTest::newRow("greater then less") << QStringLiteral("a > b < c") << false;
        QTest::newRow("tag") << QStringLiteral("<b>x</b>") << false;
        QTest::newRow("only greater") << QStringLiteral("3 > 2") << true;
    }

    void markupHelpers()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QCOMPARE(isPlainText(text), plain);
    }

    void uniqueMarkers()
    {
        QCOMPARE(uniqueMarker(QStringLiteral("abc")), QStringLiteral("#0_"));
        QCOMPARE(uniqueMarker(QStringLiteral("x#0_y#1_z")), QStringLiteral("#2_"));
        QCOMPARE(uniqueMarker(QStringLiteral("#1_")), QStringLiteral("#0_"));
    }

    void pageBreaks_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<QString>("articles");
        const QString a1 = QStringLiteral("<article id=\"idPar1\" style=\"display: block;\">");
        const QString a2 = QStringLiteral("<article id=\"idPar2\" style=\"display: none;\">");
        const QString end = QStringLiteral("</article>");
        QTest::newRow("none") << QStringLiteral("<div>A</div>") << false << QStringLiteral("<div>A</div>");
        QTest::newRow("only a break") << QStringLiteral("[PAGEBREAK]") << true << QString();
        QTest::newRow("two breaks") << QStringLiteral("A[PAGEBREAK][pagebreak]B") << true
                                    << a1 + QStringLiteral("A") + end + a2 + QStringLiteral("B") + end;
        QTest::newRow("paragraph of its own") << QStringLiteral("<div>A</div><div class=\"x\">[PAGEBREAK]</div><div>B</div>")
                                              << true
                                              << a1 + QStringLiteral("<div>A</div>") + end + a2
                                                     + QStringLiteral("<div>B</div>") + end;
    }

    void pageBreaks()
    {
        QFETCH(QString, body);
        QFETCH(bool, paged);
        QFETCH(QString, articles);
        bool found = !paged;
        QCOMPARE(pageBreaksToArticles(body, found), articles);
        QCOMPARE(found, paged);
        if (paged && !articles.isEmpty())
            QCOMPARE(articlesToPageBreaks(articles).count(QStringLiteral("[PAGEBREAK]")), 1);
    }

    void loading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("divText");
        QTest::addColumn<int>("divs");
        QTest::newRow("empty html") << QString() << false << QString() << 1;
        QTest::newRow("empty plain") << QString() << true << QString() << 1;
        QTest::newRow("plain") << QStringLiteral("Text <b>\nradek") << true << QStringLiteral("Text <b>\nradek") << 1;
        QTest::newRow("top-level text") << QStringLiteral("<html><body>volny text<div>odstavec</div></body></html>")
                                        << false << QStringLiteral("volny text") << 2;
    }

    void loading()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QFETCH(QString, divText);
        QFETCH(int, divs);
        HtmlEdit edit(text, plain);
        QWebElement body = edit.editFrame->findFirstElement(QStringLiteral("body"));
        const QWebElementCollection children = body.findAll(QStringLiteral(":scope > *"));
        QCOMPARE(children.count(), divs);
        for (const QWebElement &child : children)
            QCOMPARE(child.tagName(), QStringLiteral("DIV"));
        if (text.isEmpty())
            QVERIFY(!body.findFirst(QStringLiteral("div > br")).isNull());
        else
            QCOMPARE(body.firstChild().toPlainText(), divText);
        // The body takes the default size and a family of the family list.
        QCOMPARE(body.styleProperty(QStringLiteral("font-size"), QWebElement::InlineStyle), QStringLiteral("8pt"));
        const QString family = unquoted(body.styleProperty(QStringLiteral("font-family"), QWebElement::InlineStyle));
        QVERIFY2(!family.isEmpty(), qPrintable(family));
        QVERIFY(edit.findChild<QComboBox *>(QStringLiteral("fontFamily"))->findText(family) >= 0
                || family == QLatin1String("Arial"));
        // Never an alias of the fonts' matching ("Sans Serif"), which the page
        // engine does not know and draws with its serif face.
        QVERIFY2(family == QLatin1String("Arial") || QFontInfo(QFont(family)).family() == family, qPrintable(family));
        // Plain mode hides the format tool bar, not the view or the buttons.
        edit.show();
        QCOMPARE(edit.findChild<QWidget *>(QStringLiteral("fontBold"))->isVisible(), !plain);
        QCOMPARE(edit.findChild<QWidget *>(QStringLiteral("fontPrev"))->isVisible(), !plain);
        QVERIFY(edit.editView()->isVisible());
        QVERIFY(edit.findChild<QWidget *>(QStringLiteral("butOK"))->isVisible());
        QVERIFY(!edit.findChild<QWidget *>(QStringLiteral("butSave"))->isVisible());
        // getHtml of an empty text keeps the DIV with its BR.
        if (text.isEmpty())
            QVERIFY(bodyOf(edit.getHtml()).contains(QLatin1String("<div><br></div>")));
    }

    // A body that sets its own size, family and line height keeps them; the
    // family argument is looked up by its beginning in any case.
    void bodyDefaults()
    {
        {
            HtmlEdit edit(QStringLiteral("<html><body style=\"font-size: 20pt; font-family: Serif; line-height: 3;\">"
                                         "<div>x</div></body></html>"),
                          false, nullptr, QString(), 14, 1.5);
            QWebElement body = edit.editFrame->findFirstElement(QStringLiteral("body"));
            QCOMPARE(body.styleProperty(QStringLiteral("font-size"), QWebElement::InlineStyle), QStringLiteral("20pt"));
            QCOMPARE(body.styleProperty(QStringLiteral("font-family"), QWebElement::InlineStyle).toLower(), QStringLiteral("serif"));
            QCOMPARE(body.styleProperty(QStringLiteral("line-height"), QWebElement::InlineStyle), QStringLiteral("3"));
        }
        {
            HtmlEdit edit(QStringLiteral("x"), true, nullptr, QStringLiteral("dejavu s"), 14, 1.5);
            QWebElement body = edit.editFrame->findFirstElement(QStringLiteral("body"));
            QCOMPARE(body.styleProperty(QStringLiteral("font-size"), QWebElement::InlineStyle), QStringLiteral("14pt"));
            QVERIFY2(unquoted(body.styleProperty(QStringLiteral("font-family"), QWebElement::InlineStyle))
                         .startsWith(QLatin1String("DejaVu Sans")),
                     qPrintable(body.styleProperty(QStringLiteral("font-family"), QWebElement::InlineStyle)));
            QCOMPARE(body.styleProperty(QStringLiteral("line-height"), QWebElement::InlineStyle), QStringLiteral("1.5"));
        }
    }

    // A stored pageable text loads as page breaks without its blocks, and
    // comes back with the same articles and one block of each kind.
    void pageableRoundTrip()
    {
        HtmlEdit edit(pageableText(), false);
        const QString loaded = edit.editFrame->toHtml();
        QVERIFY(!loaded.contains(QLatin1String("include-begin")));
        QVERIFY(!loaded.contains(QLatin1String("arrows-begin")));
        QVERIFY(!loaded.contains(QLatin1String("<article")));
        QCOMPARE(count(edit.editFrame->toPlainText(), QStringLiteral("[PAGEBREAK]")), 1);

        const QString stored = edit.getHtml();
        QCOMPARE(count(stored, QStringLiteral("<!--include-begin-->")), 1);
        QCOMPARE(count(stored, QStringLiteral("<!--include-end-->")), 1);
        QCOMPARE(count(stored, QStringLiteral("<!--arrows-begin-->")), 1);
        const QString head = stored.left(stored.indexOf(QLatin1String("</head>")));
        QVERIFY(head.trimmed().endsWith(QLatin1String("<!--include-end-->")));
        QVERIFY(bodyOf(stored).startsWith(QLatin1String("<!--arrows-begin-->")));
        QVERIFY(bodyOf(stored).contains(QLatin1String("<article id=\"idPar1\" style=\"display: block;\"><div>Prvni</div></article>"
                                                      "<article id=\"idPar2\" style=\"display: none;\"><div>Druha</div></article>")));
        QVERIFY(!stored.contains(QLatin1String("[PAGEBREAK]")));

        // Saved again without a change: the same articles and blocks.
        HtmlEdit again(stored, false);
        const QString second = again.getHtml();
        QCOMPARE(bodyOf(second), bodyOf(stored));
        QCOMPARE(count(second, QStringLiteral("<!--include-begin-->")), 1);
        QCOMPARE(count(second, QStringLiteral("<!--arrows-begin-->")), 1);
    }

    // Page breaks typed into the editor become articles, the first shown.
    void typedPageBreaks()
    {
        HtmlEdit edit(QStringLiteral("<html><body><div>A</div><div>[PAGEBREAK]</div><div>B</div>"
                                     "<div>[PAGEBREAK]</div><div>C</div></body></html>"),
                      false);
        const QString stored = edit.getHtml();
        QCOMPARE(count(stored, QStringLiteral("<article")), 3);
        QVERIFY(stored.contains(QLatin1String("<article id=\"idPar1\" style=\"display: block;\"><div>A</div></article>")));
        QVERIFY(stored.contains(QLatin1String("<article id=\"idPar3\" style=\"display: none;\"><div>C</div></article>")));
        QCOMPARE(count(stored, QStringLiteral("<!--include-begin-->")), 1);
    }

    // The user-select marker and the formula placeholder exist only while
    // editing; a formula's own MTEXT stays.
    void editingMarkersNeverStored()
    {
        const QString text = QStringLiteral(
            "<html><head><style>.a { -webkit-user-select: none; }</style></head><body>"
            "<div class=\"a\" style=\"-webkit-user-select: none;\">x<math><mi>y</mi></math>"
            "<math><mi>z</mi><mtext>w</mtext></math></div></body></html>");
        HtmlEdit edit(text, false);
        const QString editing = edit.editFrame->toHtml();
        QVERIFY(editing.contains(QLatin1String("-webkit-user-selectXED0"), Qt::CaseInsensitive));
        QVERIFY(editing.contains(QLatin1String("Quorvane_ThereMustBeSomeMTEXT")));
        QCOMPARE(edit.editFrame->findAllElements(QStringLiteral("mtext")).count(), 2);

        const QString stored = edit.getHtml();
        QVERIFY(!stored.contains(QLatin1String("XED0")));
        QVERIFY(!stored.contains(QLatin1String("Quorvane_ThereMustBeSomeMTEXT")));
        QVERIFY(stored.contains(QLatin1String("-webkit-user-select: none")));
        QVERIFY(stored.contains(QLatin1String("<mtext>w</mtext>")));
    }

    void oneLetterWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        const QString n(nb);
        QTest::newRow("sentence") << QStringLiteral("Jdu k lesu a domů") << QStringLiteral("Jdu k") + n + QStringLiteral("lesu a") + n + QStringLiteral("domů");
        QTest::newRow("run of blanks") << QStringLiteral("v   lese") << QStringLiteral("v") + n + QStringLiteral("lese");
        QTest::newRow("chain") << QStringLiteral("a b c d konec") << QStringLiteral("a") + n + QStringLiteral("b") + n + QStringLiteral("c") + n + QStringLiteral("d") + n + QStringLiteral("konec");
        // "@" stays; a one-letter word before it is bound to it like to a word.
        QTest::newRow("at sign") << QStringLiteral("k @ b x @y") << QStringLiteral("k") + n + QStringLiteral("@ b") + n + QStringLiteral("x") + n + QStringLiteral("@y");
        QTest::newRow("kept no-break") << QStringLiteral("ab") + n + QStringLiteral("cd o") + n + QStringLiteral("x")
                                       << QStringLiteral("ab") + n + QStringLiteral("cd o") + n + QStringLiteral("x");
        QTest::newRow("letters outside \\w") << QStringLiteral("č les a") << QStringLiteral("č les a");
        QTest::newRow("longer words") << QStringLiteral("do lesa") << QStringLiteral("do lesa");
    }

    void oneLetterWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        HtmlEdit edit(text, true);
        HtmlEdit check(edit.getHtml(), false);
        QCOMPARE(check.editFrame->findFirstElement(QStringLiteral("div")).toPlainText(), stored);
    }

    // Only a capture fills a record; a page script calling the selection
    // slots at another time changes nothing and does not crash.
    void selectionSlotsOutsideCapture()
    {
        HtmlEdit edit(QStringLiteral("abc"), true);
        edit.editFrame->evaluateJavaScript(
            QStringLiteral("theobj.setSelection1(5,1,'x',1,1,1,1,1);theobj.setSelection2(1,1,1,1);"));
        SelectionRecord record;
        setCaretAtChar(edit.editFrame, 2);
        edit.theobj.captureSelection(record, edit.editFrame);
        QCOMPARE(record.start, 2);
        QCOMPARE(record.length, 0);
        QCOMPARE(record.textAll, QStringLiteral("abc"));
        edit.editFrame->evaluateJavaScript(QStringLiteral("theobj.setSelection1(7,1,'y',1,1,1,1,1);"));
        QCOMPARE(record.start, 2);
    }

    // Closing a moved and resized editor stores the rectangle; the next one
    // opens there; a rectangle off the available screen is ignored.
    void sharedRectangle()
    {
        const QRect available = QApplication::desktop()->availableGeometry();
        const QRect wanted(available.left() + 10, available.top() + 20, 500, 400);
        {
            HtmlEdit edit(QString(), true);
            edit.show();
            edit.setGeometry(wanted);
            edit.close();
        }
        QCOMPARE(prefs().textEditGeom, wanted);
        QCOMPARE(settings()->value(QStringLiteral("textEditGeom")).toString(),
                 QStringLiteral("%1,%2:500x400").arg(wanted.left()).arg(wanted.top()));
        {
            HtmlEdit edit(QString(), true);
            edit.show();
            QCOMPARE(edit.geometry(), wanted);
            edit.hide();
        }
        const QRect outside(available.right() - 100, available.top(), 500, 400);
        prefs().textEditGeom = outside;
        HtmlEdit edit(QString(), true);
        edit.show();
        QCOMPARE(edit.size(), QSize(800, 600));
    }

    // Cancel, Escape and the title-bar close end the dialog without accepting.
    void cancelling_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Zrušit") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close") << 2;
    }

    void cancelling()
    {
        QFETCH(int, how);
        HtmlEdit edit(QStringLiteral("Text"), true);
        QTimer::singleShot(0, &edit, [&edit, how] {
            if (how == 0)
                edit.findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
            else if (how == 1)
                QTest::keyClick(&edit, Qt::Key_Escape);
            else
                edit.close();
        });
        QCOMPARE(edit.exec(), int(QDialog::Rejected));
    }

    // Return where another control has the focus accepts the dialog.
    // Every icon button of the format bar shows its picture: a flat button
    // whose resource is missing is an empty spot no user finds.
    void toolButtonsShowTheirPictures()
    {
        HtmlEdit edit(QStringLiteral("Text"), false);
        QStringList missing;
        for (const char *name : {"selFont", "fontBold", "fontItalic", "fontUnderline", "underlineWavy",
                                 "superscript", "subscript", "insMathML", "showStyles", "alignLeft", "alignCenter",
                                 "alignRight", "alignJustify", "dotList", "numList", "insLink", "butReset",
                                 "selSymBut"}) {
            const QPushButton *button = edit.findChild<QPushButton *>(QLatin1String(name));
            if (!button || button->icon().pixmap(24, 24).isNull())
                missing << QLatin1String(name);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
    }

    void returnAccepts()
    {
        HtmlEdit edit(QStringLiteral("Text"), false);
        QTimer::singleShot(0, &edit, [&edit] {
            QWidget *spin = edit.findChild<QWidget *>(QStringLiteral("fontSize"));
            spin->setFocus();
            QTest::keyClick(spin, Qt::Key_Return);
        });
        QCOMPARE(edit.exec(), int(QDialog::Accepted));
    }
};

ZT_TEST_MAIN(TestHtmlEdit)
#include "tst_htmledit.moc"
