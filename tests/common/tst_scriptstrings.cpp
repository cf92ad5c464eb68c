/*
 * Checks the quoting of a text as a JavaScript literal by running the result in a web page and
 * comparing the value that comes back. One page serves all the tests: it is set up once with
 * scripts enabled, and the last test replaces its content to try a literal inside a script
 * element. What counts is mostly the evaluated value, not the way a character is escaped; just the
 * surrounding quotes are compared as text.
 */
#include "support/testenv.h"

#include "common/webviews/nonetworkaccessmanager.h"
#include "common/parsing/scriptstrings.h"

#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

// Every literal is run by QtWebKit, the engine that runs the program's scripts,
// and must give back exactly the text it was made from.
class TestScriptStrings : public QObject {
    Q_OBJECT

    zt::NoNetworkAccessManager network;
    // Declared after the network manager, so it is destroyed before it; the page holds a pointer
    // to the manager.
    QWebPage page;

    QWebFrame *frame() { return page.mainFrame(); }

private slots:
    void initTestCase()
    {
        // The manager is set before the page loads its first content, so the page does not start
        // with one of its own.
        page.setNetworkAccessManager(&network);
        page.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
        frame()->setHtml(QStringLiteral("<html><body></body></html>"));
    }

    void wrapsInDoubleQuotes()
    {
        QCOMPARE(zt::quoteJsString(QStringLiteral("abc")), QStringLiteral("\"abc\""));
        // A null string gives an empty literal, not an empty text, which would leave a gap in a
        // generated statement.
        QCOMPARE(zt::quoteJsString(QString()), QStringLiteral("\"\""));
    }

    void evaluatesToTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("#ff0000");
        QTest::newRow("czech") << QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy");
        QTest::newRow("double quotes") << QStringLiteral("say \"hi\"");
        QTest::newRow("apostrophes") << QStringLiteral("it's 'quoted'");
        // Left unescaped, the \n and \t in this path would turn into a line break and a tab.
        QTest::newRow("backslashes") << QStringLiteral("C:\\dir\\new\\table");
        // An unescaped backslash here would escape the closing quote and leave the literal open.
        QTest::newRow("trailing backslash") << QStringLiteral("end\\");
        QTest::newRow("backslash before quote") << QStringLiteral("a\\\"b");
        QTest::newRow("line breaks") << QStringLiteral("one\ntwo\r\nthree\rfour");
        // Older JavaScript engines treat these two characters as line ends, which may not stand
        // unescaped in a literal.
        QTest::newRow("unicode line separators") << QString::fromUtf16(u"a\u2028b\u2029c");
        // The length is given because the conversion would otherwise stop at the NUL and lose the
        // c.
        QTest::newRow("tab and nul") << QString::fromUtf16(u"a\tb\u0000c", 5);
        QTest::newRow("script end tag") << QStringLiteral("</script><b>x</b>");
        QTest::newRow("code-like") << QStringLiteral("\"); alert(1); (\"");
        QTest::newRow("empty") << QString();
    }

    void evaluatesToTheText()
    {
        QFETCH(QString, text);
        const QString literal = zt::quoteJsString(text);
        const QVariant alone = frame()->evaluateJavaScript(literal);
        // A script that fails gives an invalid value, whose text is empty. Without the type check
        // the row "empty" would pass even then.
        QCOMPARE(alone.type(), QVariant::String);
        QCOMPARE(alone.toString(), text);

        // As one operand of a generated statement, the way callers use it.
        const QVariant inStatement =
            frame()->evaluateJavaScript(QStringLiteral("var zsT = %1; zsT + '|' + zsT.length").arg(literal));
        // Both sides count UTF-16 units, so the lengths are comparable. The length also reveals a
        // text cut off at a NUL.
        QCOMPARE(inStatement.toString(), text + QLatin1Char('|') + QString::number(text.size()));
    }

    void staysInsideAScriptElement()
    {
        // A literal written into a page's <script> element must not end it early.
        const QString text = QStringLiteral("</script><script>window.zsBroken = 1;</script>");
        frame()->setHtml(QStringLiteral("<html><body><script>window.zsValue = %1;</script></body></html>")
                             .arg(zt::quoteJsString(text)));
        QCOMPARE(frame()->evaluateJavaScript(QStringLiteral("window.zsValue")).toString(), text);
        // If the first end tag in the text closed the element, the second script would run and set
        // this variable. Comparing with 1 gives false while it is undefined.
        QVERIFY(!frame()->evaluateJavaScript(QStringLiteral("window.zsBroken === 1")).toBool());
    }
};

ZT_TEST_MAIN(TestScriptStrings)
#include "tst_scriptstrings.moc"
