// The links of a player page to the player's own files pointed at the one
// folder every exercise of the template shares: only src and href values that
// are bare names of the player's files change; other links, texts and names
// that are not the player's stay as they are.

#include "scene/items/media/playerfilelinks.h"
#include "support/testenv.h"

using namespace zt;

class TestPlayerFileLinks : public QObject {
    Q_OBJECT

private slots:
    void links_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        const QString shared = QStringLiteral("http://127.0.0.1:9/id/0tmpl13/T/swf/exc/");
        QTest::newRow("script and style sheet")
            << "<link rel=\"stylesheet\" href=\"runtime.css\"><script src=\"runtime.js\"></script>"
            << "<link rel=\"stylesheet\" href=\"" + shared + "runtime.css\"><script src=\"" + shared
                   + "runtime.js\"></script>";
        QTest::newRow("attribute names in capitals") << "<SCRIPT SRC=\"tmpl13.js\"></SCRIPT>"
                                                     << "<SCRIPT SRC=\"" + shared + "tmpl13.js\"></SCRIPT>";
        QTest::newRow("a name that is not the player's") << "<script src=\"other.js\"></script>"
                                                         << "<script src=\"other.js\"></script>";
        QTest::newRow("a path, an address, a query")
            << "<img src=\"sub/runtime.js\"><a href=\"http://x/runtime.js\"></a><img src=\"runtime.js?x\">"
            << "<img src=\"sub/runtime.js\"><a href=\"http://x/runtime.js\"></a><img src=\"runtime.js?x\">";
        QTest::newRow("the name in text and in other attributes")
            << "<p title=\"runtime.js\">runtime.js</p><div data-src=\"runtime.js\"></div>"
            << "<p title=\"runtime.js\">runtime.js</p><div data-src=\"runtime.js\"></div>";
        QTest::newRow("no links") << "<p>text</p>" << "<p>text</p>";
    }

    void links()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        const QStringList files{QStringLiteral("runtime.js"), QStringLiteral("runtime.css"),
                                QStringLiteral("tmpl13.js")};
        QCOMPARE(linkPlayerFilesToSharedFolder(html, files, QStringLiteral("http://127.0.0.1:9/id/0tmpl13/T/swf/exc/")),
                 expected);
    }

    // An address written into an attribute keeps the markup whole.
    void addressEscaped()
    {
        QCOMPARE(linkPlayerFilesToSharedFolder(QStringLiteral("<script src=\"runtime.js\"></script>"),
                                               {QStringLiteral("runtime.js")}, QStringLiteral("http://h/a&b\"c/")),
                 QStringLiteral("<script src=\"http://h/a&amp;b&quot;c/runtime.js\"></script>"));
        // Without an address or a list the page stays as it is.
        const QString page = QStringLiteral("<script src=\"runtime.js\"></script>");
        QCOMPARE(linkPlayerFilesToSharedFolder(page, {QStringLiteral("runtime.js")}, QString()), page);
        QCOMPARE(linkPlayerFilesToSharedFolder(page, {}, QStringLiteral("http://h/")), page);
    }
};

ZT_TEST_MAIN(TestPlayerFileLinks)
#include "tst_playerfilelinks.moc"
