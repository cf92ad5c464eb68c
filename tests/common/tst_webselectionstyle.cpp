#include "support/testenv.h"

#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/webselectionstyle.h"

#include <QRegularExpression>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace {

// Selects from the "[" to the "]" written into the text nodes of the body (the
// brackets are taken out first).
const char *const selectBetweenBrackets = R"JS(
(function () {
  var nodes = [], n, start = null, end = null;
  var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null, false);
  while ((n = walker.nextNode())) nodes.push(n);
  for (var i = 0; i < nodes.length; ++i) {
    n = nodes[i];
    var k = n.data.indexOf('[');
    if (k >= 0) { n.deleteData(k, 1); start = [n, k]; }
    k = n.data.indexOf(']');
    if (k >= 0) { n.deleteData(k, 1); end = [n, k]; }
  }
  var r = document.createRange();
  r.setStart(start[0], start[1]);
  r.setEnd(end[0], end[1]);
  var s = window.getSelection();
  s.removeAllRanges();
  s.addRange(r);
  return s.rangeCount;
})()
)JS";

const QString formulaFrame = QStringLiteral("<span class=\"MathJax_Preview\"></span>"
                                            "<span class=\"MathJax\" id=\"MathJax-Element-1-Frame\">"
                                            "<span class=\"math\">%1</span></span>"
                                            "<script type=\"math/mml\" id=\"MathJax-Element-1\"></script>");

} // namespace

// The rich-text editor's page: editable, scripts on, no network.
class TestWebSelectionStyle : public QObject {
    Q_OBJECT

    zt::NoNetworkAccessManager network;
    QWebPage page;

    QWebFrame *frame() { return page.mainFrame(); }

    void load(const QString &body)
    {
        frame()->setHtml(QStringLiteral("<html><head></head><body>%1</body></html>").arg(body));
        QCOMPARE(frame()->evaluateJavaScript(QString::fromUtf8(selectBetweenBrackets)).toInt(), 1);
    }

    // The body's markup with style attributes written without blanks and the
    // final semicolon, so that expectations read like the markup a user wrote.
    QString bodyMarkup()
    {
        QString html = frame()->evaluateJavaScript(QStringLiteral("document.body.innerHTML")).toString();
        static const QRegularExpression styleAttr(QStringLiteral("style=\"([^\"]*)\""));
        QString out;
        int last = 0;
        auto it = styleAttr.globalMatch(html);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            QString css = m.captured(1);
            css.remove(QLatin1Char(' '));
            if (css.endsWith(QLatin1Char(';')))
                css.chop(1);
            out += html.midRef(last, m.capturedStart() - last);
            out += QStringLiteral("style=\"%1\"").arg(css);
            last = m.capturedEnd();
        }
        out += html.midRef(last);
        return out;
    }

private slots:
    void initTestCase()
    {
        page.setNetworkAccessManager(&network);
        page.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
        page.settings()->setAttribute(QWebSettings::PluginsEnabled, false);
        page.setContentEditable(true);
    }

    void fontSize_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        const QString pt12 = QStringLiteral("<span style=\"font-size:12pt\">%1</span>");

        QTest::newRow("inside one word") << "<p>abc[de]fg</p>" << "<p>abc" + pt12.arg("de") + "fg</p>";
        QTest::newRow("ends at the start of a text node")
            << "<p>x[ab<b>]cd</b></p>" << "<p>x" + pt12.arg("ab") + "<b>cd</b></p>";
        QTest::newRow("starts at the end of a text node")
            << "<p>ab[<b>cd]</b>ef</p>" << "<p>ab<b>" + pt12.arg("cd") + "</b>ef</p>";
        // Across block boundaries the engine keeps such ends as they are.
        QTest::newRow("starts at the end of a paragraph")
            << "<p>ab[</p><p>c]d</p>" << "<p>ab</p><p>" + pt12.arg("c") + "d</p>";
        QTest::newRow("ends at the start of a paragraph")
            << "<p>a[b</p><p>]cd</p>" << "<p>a" + pt12.arg("b") + "</p><p>cd</p>";
        QTest::newRow("ends at the start of a nested block")
            << "<div>a[b<div>]cd</div></div>" << "<div>a" + pt12.arg("b") + "<div>cd</div></div>";
        QTest::newRow("starts at the end of a nested block")
            << "<div><div>ab[</div>c]d</div>" << "<div><div>ab</div>" + pt12.arg("c") + "d</div>";
        QTest::newRow("ends inside a formula")
            << "<p>a[b" + formulaFrame.arg("x]y") + "z</p>"
            << "<p>a" + pt12.arg("b" + formulaFrame.arg("xy")) + "z</p>";
        QTest::newRow("starts inside a formula")
            << "<p>x" + formulaFrame.arg("a[b") + "c]d</p>"
            << "<p>x" + pt12.arg(formulaFrame.arg("ab") + "c") + "d</p>";
        QTest::newRow("MathML is wrapped whole")
            << "<p>a[b <math><mi>x</mi></math> c]d</p>"
            << "<p>a" + pt12.arg("b <math><mi>x</mi></math> c") + "d</p>";
        QTest::newRow("an old size span is dissolved")
            << "<p>[ab<span style=\"font-size: 20pt;\">cd</span>ef]</p>" << "<p>" + pt12.arg("abcdef") + "</p>";
        QTest::newRow("two paragraphs")
            << "<p>a[b</p><p>c]d</p>" << "<p>a" + pt12.arg("b") + "</p><p>" + pt12.arg("c") + "d</p>";
        QTest::newRow("three paragraphs")
            << "<p>a[b</p><p>mid</p><p>c]d</p>"
            << "<p>a" + pt12.arg("b") + "</p><p>" + pt12.arg("mid") + "</p><p>" + pt12.arg("c") + "d</p>";
    }

    void fontSize()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        load(body);
        zt::setSelectionFontSize(frame(), 12);
        QCOMPARE(bodyMarkup(), expected);
    }

    void sameWordsTwice()
    {
        load(QStringLiteral("<p>ab[cd]ef</p>"));
        zt::setSelectionFontSize(frame(), 12);
        // Select the same letters again and give them another size.
        frame()->evaluateJavaScript(QStringLiteral("document.querySelector('span').firstChild.data = '[cd]';"));
        QCOMPARE(frame()->evaluateJavaScript(QString::fromUtf8(selectBetweenBrackets)).toInt(), 1);
        zt::setSelectionFontSize(frame(), 14);
        QCOMPARE(bodyMarkup(), QStringLiteral("<p>ab<span style=\"font-size:14pt\">cd</span>ef</p>"));
    }

    void colour()
    {
        load(QStringLiteral("<p>ab[cd]ef</p>"));
        zt::setSelectionColor(frame(), QStringLiteral("#ff0000"));
        QCOMPARE(bodyMarkup(), QStringLiteral("<p>ab<span style=\"color:rgb(255,0,0)\">cd</span>ef</p>"));
    }

    void colourTextIsNoCode()
    {
        load(QStringLiteral("<p>ab[cd]ef</p>"));
        zt::setSelectionColor(frame(), QStringLiteral("red'); document.body.innerHTML = ('x\"); "
                                                      "document.body.innerHTML = (\"x"));
        QCOMPARE(frame()->evaluateJavaScript(QStringLiteral("document.body.textContent")).toString(),
                 QStringLiteral("abcdef"));
        QVERIFY(!bodyMarkup().contains(QLatin1String("color")));
    }

    void underline()
    {
        load(QStringLiteral("<p>a[bc]d</p>"));
        zt::applyStyleToSelection(frame(), QStringLiteral("text-decoration"), QStringLiteral("'underline'"), false);
        QCOMPARE(bodyMarkup(), QStringLiteral("<p>a<span style=\"text-decoration:underline\">bc</span>d</p>"));
    }

    void verticalAlign_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const QString va = QStringLiteral("<span style=\"vertical-align:%1\">%2</span>");

        QTest::newRow("plain text") << "<p>ab[cd]ef</p>" << "'5pt'" << "<p>ab" + va.arg("5pt", "cd") + "ef</p>";
        QTest::newRow("inside a raised span")
            << "<p><span style=\"vertical-align: 5pt;\">aa [bb] cc</span></p>" << "'3pt'"
            << "<p>" + va.arg("5pt", "aa ") + va.arg("3pt", "bb") + va.arg("5pt", " cc") + "</p>";
        QTest::newRow("inside a raised span with more style")
            << "<p><span style=\"vertical-align: 5pt; color: red;\">a[b]c</span></p>" << "'3pt'"
            << "<p><span style=\"color:red\">" + va.arg("5pt", "a") + va.arg("3pt", "b") + va.arg("5pt", "c")
                   + "</span></p>";
        QTest::newRow("neighbours of the same offset merge")
            << "<p><span style=\"vertical-align: 5pt;\">aa</span>[bb]<span style=\"vertical-align: 5pt;\">cc</span></p>"
            << "'5pt'" << "<p>" + va.arg("5pt", "aabbcc") + "</p>";
        QTest::newRow("neighbours of another offset stay")
            << "<p><span style=\"vertical-align: 5pt;\">aa</span>[bb]</p>" << "'3pt'"
            << "<p>" + va.arg("5pt", "aa") + va.arg("3pt", "bb") + "</p>";
        QTest::newRow("formula inside the run")
            << "<p>a[b" + formulaFrame.arg("x") + "c]d</p>" << "'2pt'"
            << "<p>a" + va.arg("2pt", "b" + formulaFrame.arg("x") + "c") + "d</p>";
    }

    void verticalAlign()
    {
        QFETCH(QString, body);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        load(body);
        zt::applyStyleToSelection(frame(), QStringLiteral("verticalAlign"), value, true);
        QCOMPARE(bodyMarkup(), expected);
    }
};

ZT_TEST_MAIN(TestWebSelectionStyle)
#include "tst_webselectionstyle.moc"
