// Word positions of text items: positioned copies per word in reading order,
// lists, frames and the document's style sheet, MathML, and a page that neither
// runs the content's scripts nor reaches the network.

#include "support/testenv.h"

#include "common/webviews/nonetworkaccessmanager.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "document/content/wordpositions.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

using zt::WordPositions;
using zt::test::TestEnv;

namespace {

struct PlacedWord {
    QString id;
    QString text;
    double left = -1;
    double top = -1;
    QString style;
};

double styleValue(const QString &style, const QString &property)
{
    const QRegularExpression re(QStringLiteral("(?:^|[ ;])") + property
                                + QStringLiteral(":\\s*(-?[0-9.]+)px"));
    const QRegularExpressionMatch m = re.match(style);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// Reads a result back in a page of its own (scripts off): the elements with
// the given selector, in document order.
QList<QWebElement> elementsOf(QWebPage &page, const QString &html, const QString &selector)
{
    page.settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    page.mainFrame()->setHtml(html, QUrl());
    return page.mainFrame()->findAllElements(selector).toList();
}

QList<PlacedWord> placedWords(const QString &html)
{
    QWebPage page;
    QList<PlacedWord> words;
    for (const QWebElement &e : elementsOf(page, html, QStringLiteral("span[id$=\"_copy\"]"))) {
        PlacedWord w;
        w.id = e.attribute(QStringLiteral("id"));
        w.text = e.toPlainText();
        w.style = e.attribute(QStringLiteral("style"));
        w.left = styleValue(w.style, QStringLiteral("left"));
        w.top = styleValue(w.style, QStringLiteral("top"));
        words << w;
    }
    return words;
}

// The words' texts in reading order (the copies come last word first).
QStringList readingOrder(const QList<PlacedWord> &words)
{
    QStringList texts;
    for (int i = words.size() - 1; i >= 0; --i)
        texts << words.at(i).text;
    return texts;
}

bool isHalfPixel(double v)
{
    return v >= 0 && qFuzzyCompare(v * 2 + 1, double(qRound(v * 2)) + 1);
}

} // namespace

class TestWordPositions : public QObject {
    Q_OBJECT

private slots:
    void twoWordsArePlacedLastFirst()
    {
        const QString result = WordPositions::layOut(300, QStringLiteral("<p>One two</p>"), QString());
        const QList<PlacedWord> words = placedWords(result);
        QCOMPARE(words.size(), 2);
        QCOMPARE(words.at(0).id, QStringLiteral("id2_copy"));
        QCOMPARE(words.at(0).text, QStringLiteral("two"));
        QCOMPARE(words.at(1).id, QStringLiteral("id1_copy"));
        QCOMPARE(words.at(1).text, QStringLiteral("One"));
        for (const PlacedWord &w : words) {
            QVERIFY2(w.style.startsWith(QStringLiteral("position: absolute; left: ")), qPrintable(w.style));
            QVERIFY2(isHalfPixel(w.left) && isHalfPixel(w.top), qPrintable(w.style));
            for (const char *property : {"font-size: ", "font-family: ", "font-weight: ", "font-style: ", "color: "})
                QVERIFY2(w.style.contains(QLatin1String(property)), qPrintable(w.style));
        }
        // One line: the same top, "two" to the right of "One".
        QCOMPARE(words.at(0).top, words.at(1).top);
        QVERIFY(words.at(0).left > words.at(1).left);
        // The words themselves are gone, only their copies remain.
        QVERIFY(!result.contains(QStringLiteral("id=\"id1\"")));
        QVERIFY(!result.contains(QStringLiteral("id=\"id2\"")));
    }

    void widthDecidesTheLines()
    {
        const QString html = QStringLiteral("<p>alpha beta gamma delta epsilon zeta eta theta</p>");
        const QList<PlacedWord> wide = placedWords(WordPositions::layOut(2000, html, QString()));
        const QList<PlacedWord> narrow = placedWords(WordPositions::layOut(80, html, QString()));
        QCOMPARE(wide.size(), 8);
        QCOMPARE(narrow.size(), 8);
        QSet<double> wideTops;
        QSet<double> narrowTops;
        for (int i = 0; i < 8; ++i) {
            wideTops << wide.at(i).top;
            narrowTops << narrow.at(i).top;
        }
        QCOMPARE(wideTops.size(), 1);
        QVERIFY(narrowTops.size() >= 4);
    }

    void words_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("blank text between elements is no word")
            << QStringLiteral("<p><b>a</b> <i>b</i>\n  <u>c</u></p>")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("bullet of an unordered list")
            << QStringLiteral("<ul><li>apple</li></ul>")
            << QStringList{QStringLiteral("\u2022"), QStringLiteral("apple")};
        QTest::newRow("numbers of an ordered list")
            << QStringLiteral("<ol><li>x</li><li>y</li><li>third one</li></ol>")
            << QStringList{QStringLiteral("1."), QStringLiteral("x"), QStringLiteral("2."),
                           QStringLiteral("y"), QStringLiteral("3."), QStringLiteral("third"),
                           QStringLiteral("one")};
        QTest::newRow("numbers of nested ordered lists, text between items")
            << QStringLiteral("<ol><li>a</li> <!-- c --> <li>b<ol><li>c</li>\n<li>d</li></ol></li><li>e</li></ol>")
            << QStringList{QStringLiteral("1."), QStringLiteral("a"), QStringLiteral("2."), QStringLiteral("b"),
                           QStringLiteral("1."), QStringLiteral("c"), QStringLiteral("2."), QStringLiteral("d"),
                           QStringLiteral("3."), QStringLiteral("e")};
        QTest::newRow("ESC characters are dropped")
            << QStringLiteral("<p>ab\x1b" "c \x1b</p>") << QStringList{QStringLiteral("abc")};
        QTest::newRow("markup characters stay text")
            << QStringLiteral("<p>a&lt;b&gt;c &amp;</p>")
            << QStringList{QStringLiteral("a<b>c"), QStringLiteral("&")};
        QTest::newRow("no text") << QStringLiteral("<p> </p><img>") << QStringList();
    }

    void words()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, words);
        const QString result = WordPositions::layOut(400, html, QString());
        QVERIFY(!result.isEmpty());
        const QList<PlacedWord> placed = placedWords(result);
        QCOMPARE(readingOrder(placed), words);
        for (int i = 0; i < placed.size(); ++i)
            QCOMPARE(placed.at(i).id, QStringLiteral("id%1_copy").arg(placed.size() - i));
    }

    // A text of 100,000 nested elements is not laid out at all (the engine
    // would take minutes): no positions, at once.
    void tooDeepTextGetsNoPositions()
    {
        const QString deep = QStringLiteral("<b>").repeated(100000) + QStringLiteral("Ahoj");
        QCOMPARE(WordPositions::layOut(400, deep, QString()), QString());
        WordPositions kept;
        QCOMPARE(kept.positions(400, deep, QString()), QString());
        QVERIFY(kept.positions(400, QStringLiteral("<p>Ahoj</p>"), QString()).contains(QLatin1String("id1_copy")));
    }

    void mathGivesNothing_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("upper case") << QStringLiteral("<p>x <MATH><mi>a</mi></MATH></p>");
        QTest::newRow("lower case") << QStringLiteral("<math><mn>1</mn></math>");
        QTest::newRow("mixed case, nested")
            << QStringLiteral("<div><span><Math><mi>b</mi></Math></span></div>");
    }

    void mathGivesNothing()
    {
        QFETCH(QString, html);
        QCOMPARE(WordPositions::layOut(300, html, QStringLiteral("p { color: red; }")), QString());
    }

    void styleSheetShapesTheLayoutAndLeaves()
    {
        const QString styles = QStringLiteral("p { font-size: 40px; }\n");
        const QList<PlacedWord> words =
            placedWords(WordPositions::layOut(300, QStringLiteral("<p>Big</p>"), styles));
        QCOMPARE(words.size(), 1);
        QVERIFY2(words.at(0).style.contains(QStringLiteral("font-size: 40px;")), qPrintable(words.at(0).style));

        // The open document lends its own style sheet.
        zt::DocumentRecord record;
        record.styles = styles;
        zt::ScrivoFile doc(TestEnv::freshDir(QStringLiteral("styles")) + QStringLiteral("/s.zt"), record);
        const QString result = doc.htmlWithWordPositions(300, QStringLiteral("<p>Big</p>"));
        QVERIFY2(result.contains(QStringLiteral("font-size: 40px;")), qPrintable(result));
        QVERIFY(!result.contains(QStringLiteral("title_styles")));
        QVERIFY(!result.contains(QStringLiteral("<style")));
    }

    void roundedFramesBecomeCopies()
    {
        const QString styles = QStringLiteral(".box {\n"
                                              "  border-radius: 6px;\n"
                                              "  border: 2px solid rgb(255, 0, 0);\n"
                                              "  padding: 4px;\n"
                                              "}\n"
                                              ".plain {\n"
                                              "  border: 1px solid blue;\n"
                                              "}\n");
        const QString html = QStringLiteral("<div class=\"box\">in frame</div><div class=\"plain\">out</div>");
        const QString result = WordPositions::layOut(300, html, styles);
        QWebPage page;
        const QList<QWebElement> spans = elementsOf(page, result, QStringLiteral("body > span"));
        QStringList frames;
        for (const QWebElement &span : spans)
            if (span.attribute(QStringLiteral("style")).contains(QStringLiteral("border-radius")))
                frames << span.attribute(QStringLiteral("style"));
        QCOMPARE(frames.size(), 1);
        QVERIFY2(frames.at(0).contains(QStringLiteral("border-radius: 6px;")), qPrintable(frames.at(0)));
        QVERIFY2(frames.at(0).contains(QStringLiteral("border: 2px solid rgb(255, 0, 0);")), qPrintable(frames.at(0)));
        QVERIFY2(frames.at(0).contains(QStringLiteral("padding-left: 4px;")), qPrintable(frames.at(0)));
        // The framed element is gone, the other container stays with a fixed size.
        QVERIFY(!result.contains(QStringLiteral("id_border")));
        QVERIFY(!result.contains(QStringLiteral("class=\"box\"")));
        QVERIFY(result.contains(QStringLiteral("class=\"plain\"")));
        // The frame copy comes before the word copies.
        QVERIFY(result.indexOf(QStringLiteral("border-radius")) < result.indexOf(QStringLiteral("id3_copy")));
        QCOMPARE(readingOrder(placedWords(result)),
                 (QStringList{QStringLiteral("in"), QStringLiteral("frame"), QStringLiteral("out")}));
    }

    // One object lays out text after text in the document it keeps: every
    // result is the one the text gets loaded as a document of its own in a page
    // of its own, whatever came before it (a larger style sheet, another width,
    // a formula, scripts and frames, another doctype, attributes on the root),
    // and a text laid out before and given again, kept or not.
    void reusedPageGivesEachTextItsOwnResult()
    {
        struct Text {
            int width;
            QString html;
            QString styles;
        };
        const QList<Text> texts{
            {300, QStringLiteral("<p>Big words here</p>"), QStringLiteral("p { font-size: 40px; }\n")},
            {120, QStringLiteral("<p>alpha beta gamma delta epsilon</p>"), QString()},
            {300, QStringLiteral("<p>x <math><mi>a</mi></math></p>"), QString()},
            {200, QStringLiteral("<style>p { margin-left: 50px; }</style><p>styled inline</p>"), QString()},
            {400, QStringLiteral("<ul><li>one</li><li>two</li></ul><iframe src=\"frame.html\"></iframe>"
                                 "<script>document.write('<p>written</p>');</script>"),
             QStringLiteral(".box {\n  border-radius: 6px;\n  border: 2px solid red;\n}\n")},
            {300, QStringLiteral("<div class=\"box\">in frame</div><p>plain</p>"),
             QStringLiteral(".box {\n  border-radius: 6px;\n  border: 2px solid red;\n}\n")},
            // What the rich-text editor writes: a doctype (standards mode), a
            // style sheet in the head, a styled body.
            {260, QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                                 "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                                 "<html><head><meta name=\"qrichtext\" content=\"1\" />"
                                 "<style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style></head>"
                                 "<body style=\" font-family:'Sans'; font-size:11pt; font-weight:400;\">"
                                 "<p style=\" margin-top:0px; margin-bottom:0px;\">Řeka <span style=\" "
                                 "font-weight:600; color:#aa0000;\">Vltava</span> pramení na&nbsp;Šumavě.</p>"
                                 "<p style=\"-qt-paragraph-type:empty;\"><br /></p></body></html>"),
             QStringLiteral("p {\n  font-size: 18px;\n}\n")},
            // Limited quirks, attributes on the root element, a comment before
            // the document and one after it.
            {220, QStringLiteral("<!-- poznámka --><!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                 "\"http://www.w3.org/TR/html4/loose.dtd\"><html lang=\"cs\" "
                                 "style=\"font-size: 30px\"><body class=\"plain\"><table><tr><td>jedna</td>"
                                 "<td><img width=\"40\" height=\"30\"> dvě</td></tr></table></body></html><!-- konec -->"),
             QString()},
            {90, QStringLiteral("<!DOCTYPE html><p>Sčítání <b>zlomků</b>: nejprve <i>najdi</i> společného "
                                "<span style=\"font-size:30px\">jmenovatele</span>, potom sečti čitatele.</p>"
                                "<p>a</p><!-- </head> -->"),
             QStringLiteral(".box {\n  border-radius: 6px;\n}\n")},
            {300, QStringLiteral("\n  <p style=\"font-size:18px\">Voda se při teplotě 100 °C mění v páru.</p>\n"),
             QString()},
            {150, QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
                                 "<p>one more doctype</p>"),
             QString()},
            // Names the measuring script answers to.
            {300, QStringLiteral("<p id=\"pos_words\">named</p><iframe name=\"pos_words\"></iframe>"), QString()},
            // A comment outside the document that the style sheet would go into.
            {300, QStringLiteral("<!-- </head> --><p>odd comment</p>"), QStringLiteral("p { font-size: 40px; }\n")},
            {300, QStringLiteral("<p>Small words here</p>"), QString()},
            // A text given before, again at another width and with another
            // style sheet: not the result it got then.
            {400, QStringLiteral("<p>alpha beta gamma delta epsilon</p>"), QString()},
            {120, QStringLiteral("<p>alpha beta gamma delta epsilon</p>"), QStringLiteral("p { font-size: 40px; }\n")},
        };
        QStringList alone;
        for (const Text &t : texts)
            alone << WordPositions::layOut(t.width, t.html, t.styles);
        QVERIFY(alone.at(2).isEmpty());
        for (int i = 0; i < alone.size(); ++i)
            QVERIFY2(i == 2 || alone.at(i).contains(QStringLiteral("id1_copy")), qPrintable(texts.at(i).html));
        QCOMPARE(placedWords(alone.at(0)).size(), 3);

        // In turn, forwards and backwards.
        WordPositions reused;
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(reused.positions(texts.at(i).width, texts.at(i).html, texts.at(i).styles), alone.at(i));
        for (int i = texts.size() - 1; i >= 0; --i)
            QCOMPARE(reused.positions(texts.at(i).width, texts.at(i).html, texts.at(i).styles), alone.at(i));
        // The first text and "Small words here" differ only by the style sheet.
        QVERIFY(placedWords(alone.first()).at(0).style.contains(QStringLiteral("font-size: 40px;")));
        QVERIFY(!placedWords(alone.at(alone.size() - 3)).at(0).style.contains(QStringLiteral("font-size: 40px;")));
        QVERIFY(alone.at(1) != alone.at(alone.size() - 2));
        QVERIFY(alone.at(1) != alone.last());
    }

    // Neither the content's scripts nor its remote resources have any effect: a
    // server on the loopback sees no request, and nothing the scripts would add
    // to the page appears.
    void contentRunsNoScriptAndFetchesNothing()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
        const QString stylesheet =
            QStringLiteral("<link rel=\"stylesheet\" href=\"%1style.css\">").arg(base);
        const QString html =
            QStringLiteral("<html><head><script>document.title = 'head' + 'ran';</script>%2</head>"
                           "<body onload=\"document.body.appendChild(document.createElement('hr'));\">"
                           "<p>Text <img src=\"%1picture.png\" width=\"20\" height=\"20\" "
                           "onerror=\"document.body.setAttribute('data-by', 'on' + 'error');\"></p>"
                           "<script>var b = document.createElement('b'); b.id = 'by' + 'script';"
                           "document.body.appendChild(b); document.title = 'body' + 'ran';</script>"
                           "<iframe src=\"%1frame.html\"></iframe>"
                           "<iframe src=\"javascript:parent.document.body.setAttribute('data-by', 'frame')\"></iframe>"
                           "</body></html>")
                .arg(base, stylesheet);
        // In a page of its own, and in a kept page after another text.
        WordPositions reused;
        QVERIFY(!reused.positions(300, QStringLiteral("<p>before</p>"), QString()).isEmpty());
        const QStringList results{WordPositions::layOut(300, html, QString()), reused.positions(300, html, QString())};
        QTest::qWait(300);
        QVERIFY(!server.hasPendingConnections());
        for (const QString &result : results) {
            QVERIFY(!result.isEmpty());
            QVERIFY(!result.contains(QStringLiteral("headran")));
            QVERIFY(!result.contains(QStringLiteral("bodyran")));
            QVERIFY(!result.contains(QStringLiteral("byscript")));
            QVERIFY(!result.contains(QStringLiteral("<hr")));
            QWebPage page;
            QVERIFY(elementsOf(page, result, QStringLiteral("body[data-by]")).isEmpty());
            // The measuring script still did its work.
            QVERIFY(result.contains(QStringLiteral("id1_copy")));
        }

        // The same content in a page that runs scripts and reaches no network
        // does show their effects (the style sheet, which would hold the scripts
        // back until it fails, left out).
        zt::NoNetworkAccessManager network;
        QWebPage control;
        control.setNetworkAccessManager(&network);
        control.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
        control.mainFrame()->setHtml(QString(html).remove(stylesheet), QUrl());
        QTRY_VERIFY(control.mainFrame()->toHtml().contains(QStringLiteral("byscript")));
        QTRY_VERIFY(control.mainFrame()->toHtml().contains(QStringLiteral("data-by")));
    }
};

ZT_TEST_MAIN(TestWordPositions)
#include "tst_wordpositions.moc"
