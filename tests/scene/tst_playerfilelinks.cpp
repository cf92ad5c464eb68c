// The links of a player page to the player's own files pointed at the one
// folder every exercise of the template shares: only src and href values that
// are bare names of the player's files change; other links, texts and names
// that are not the player's stay as they are. The player's scripts and style
// sheets put into the page: only the linking elements of the player's files
// whose text may stand inside the element; the rest stays linked.

#include "scene/items/media/playerfilelinks.h"
#include "support/testenv.h"

#include <QHash>

using namespace zt;

// Qt Test runs every private slot here as a test of its own. Page text, file names, addresses and
// file contents are handed over as plain arguments, so the tests set up no scene, document or
// server.
class TestPlayerFileLinks : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before links() and then runs links() once for each row. The column names
    // and types must match the QFETCH lines there.
    void links_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        // Has to be the same text as the address passed in links(), since the expected pages are
        // built from it. Both end in a slash, and the file name follows it directly.
        const QString shared = QStringLiteral("http://127.0.0.1:9/id/0tmpl13/T/swf/exc/");
        QTest::newRow("script and style sheet")
            << "<link rel=\"stylesheet\" href=\"runtime.css\"><script src=\"runtime.js\"></script>"
            << "<link rel=\"stylesheet\" href=\"" + shared + "runtime.css\"><script src=\"" + shared
                   + "runtime.js\"></script>";
        // The names of tags and attributes match in either case and keep their spelling: SRC stays
        // SRC, only its value grows by the address.
        QTest::newRow("attribute names in capitals") << "<SCRIPT SRC=\"tmpl13.js\"></SCRIPT>"
                                                     << "<SCRIPT SRC=\"" + shared + "tmpl13.js\"></SCRIPT>";
        QTest::newRow("a name that is not the player's") << "<script src=\"other.js\"></script>"
                                                         << "<script src=\"other.js\"></script>";
        // Each value contains runtime.js without being equal to it. A search for the name inside
        // the value, or for the last part of a path, would wrongly change all three.
        QTest::newRow("a path, an address, a query")
            << "<img src=\"sub/runtime.js\"><a href=\"http://x/runtime.js\"></a><img src=\"runtime.js?x\">"
            << "<img src=\"sub/runtime.js\"><a href=\"http://x/runtime.js\"></a><img src=\"runtime.js?x\">";
        // The title holds exactly a listed name, and data-src ends in the letters src. Only a
        // whole attribute called src or href may count.
        QTest::newRow("the name in text and in other attributes")
            << "<p title=\"runtime.js\">runtime.js</p><div data-src=\"runtime.js\"></div>"
            << "<p title=\"runtime.js\">runtime.js</p><div data-src=\"runtime.js\"></div>";
        QTest::newRow("no links") << "<p>text</p>" << "<p>text</p>";
    }

    void links()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        // other.js is left out on purpose: the row about a name that is not the player's relies on
        // it.
        const QStringList files{QStringLiteral("runtime.js"), QStringLiteral("runtime.css"),
                                QStringLiteral("tmpl13.js")};
        QCOMPARE(linkPlayerFilesToSharedFolder(html, files, QStringLiteral("http://127.0.0.1:9/id/0tmpl13/T/swf/exc/")),
                 expected);
    }

    // An address written into an attribute keeps the markup whole.
    void addressEscaped()
    {
        // The & must become &amp; and the quote &quot;. Written raw, the quote would end the src
        // value right after b and the rest of the address would spill into the tag.
        QCOMPARE(linkPlayerFilesToSharedFolder(QStringLiteral("<script src=\"runtime.js\"></script>"),
                                               {QStringLiteral("runtime.js")}, QStringLiteral("http://h/a&b\"c/")),
                 QStringLiteral("<script src=\"http://h/a&amp;b&quot;c/runtime.js\"></script>"));
        // Without an address or a list the page stays as it is.
        const QString page = QStringLiteral("<script src=\"runtime.js\"></script>");
        QCOMPARE(linkPlayerFilesToSharedFolder(page, {QStringLiteral("runtime.js")}, QString()), page);
        QCOMPARE(linkPlayerFilesToSharedFolder(page, {}, QStringLiteral("http://h/")), page);
    }

    void putInPage_data()
    {
        // The expected pages depend on the file contents set up in putInPage(), so a changed text
        // there needs a change in these rows as well.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        // Each element is replaced where it stands, so the file's style sheet still comes before
        // p{} and the scripts keep their running order. The a<b of tmpl13.js goes in unescaped,
        // because HTML does not decode entities inside a script element.
        QTest::newRow("the runtime's style sheet and scripts, in order")
            << "<head><link rel=\"stylesheet\" href=\"runtime.css\"><style>p{}</style>"
               "<script src=\"runtime.js\"></script></head><body><script src=\"tmpl13.js\"></script></body>"
            << "<head><style>.a{color:red}</style><style>p{}</style><script>var rt = 1;</script></head>"
               "<body><script>rt.play(\"a<b\");</script></body>";
        // Blanks around the equals sign and inside the end tag, a line break as the only content
        // and a closing slash are all accepted. The new elements are written in lower case and the
        // line break is dropped.
        QTest::newRow("capitals, blanks, a closed link")
            << "<SCRIPT SRC = \"runtime.js\" >\n</SCRIPT ><LINK REL=\"stylesheet\" HREF=\"runtime.css\" />"
            << "<script>var rt = 1;</script><style>.a{color:red}</style>";
        QTest::newRow("a name that is not the player's, a path, an address, a query")
            << "<script src=\"other.js\"></script><script src=\"sub/runtime.js\"></script>"
               "<script src=\"http://x/runtime.js\"></script><script src=\"runtime.js?x\"></script>"
            << "<script src=\"other.js\"></script><script src=\"sub/runtime.js\"></script>"
               "<script src=\"http://x/runtime.js\"></script><script src=\"runtime.js?x\"></script>";
        // A script without src ignores defer, so putting the text in would change when it runs.
        // The element therefore stays linked.
        QTest::newRow("a script with more attributes, a picture, the name as text")
            << "<script src=\"runtime.js\" defer></script><img src=\"bg1.png\"><p>runtime.js</p>"
            << "<script src=\"runtime.js\" defer></script><img src=\"bg1.png\"><p>runtime.js</p>";
        // An end tag closes the element in any case of letters, even within a string or a CSS
        // comment, and <!-- changes how a script's text is parsed. Relative addresses in url() and
        // @import would resolve against the page instead of the style sheet. A file with empty
        // text stays linked too.
        QTest::newRow("texts that could end the element early or name other files stay linked")
            << "<script src=\"ends.js\"></script><script src=\"comment.js\"></script>"
               "<link rel=\"stylesheet\" href=\"ends.css\"><link rel=\"stylesheet\" href=\"pictures.css\">"
               "<link rel=\"stylesheet\" href=\"imports.css\"><script src=\"empty.js\"></script>"
            << "<script src=\"ends.js\"></script><script src=\"comment.js\"></script>"
               "<link rel=\"stylesheet\" href=\"ends.css\"><link rel=\"stylesheet\" href=\"pictures.css\">"
               "<link rel=\"stylesheet\" href=\"imports.css\"><script src=\"empty.js\"></script>";
    }

    void putInPage()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        // The contents by file name, standing in for a read from disk. other.js has a text here,
        // so only its absence from the list can keep it out of the page.
        const QHash<QString, QString> texts{{QStringLiteral("runtime.js"), QStringLiteral("var rt = 1;")},
                                            {QStringLiteral("runtime.css"), QStringLiteral(".a{color:red}")},
                                            {QStringLiteral("tmpl13.js"), QStringLiteral("rt.play(\"a<b\");")},
                                            {QStringLiteral("other.js"), QStringLiteral("other();")},
                                            {QStringLiteral("ends.js"), QStringLiteral("s = '</SCRIPT>';")},
                                            {QStringLiteral("comment.js"), QStringLiteral("s = '<!--';")},
                                            {QStringLiteral("ends.css"), QStringLiteral("/* </style> */")},
                                            {QStringLiteral("pictures.css"), QStringLiteral("a{background:URL(x.png)}")},
                                            {QStringLiteral("imports.css"), QStringLiteral("@import \"x.css\";")},
                                            {QStringLiteral("empty.js"), QString()}};
        // The keys of a QHash come in no fixed order, so the result may not depend on the order of
        // the list.
        QStringList files = texts.keys();
        files.removeOne(QStringLiteral("other.js"));
        // Collects every name the reader is called with. A needless read of other.js would not
        // show in the page itself.
        QStringList asked;
        QCOMPARE(putPlayerFilesInPage(html, files,
                                      [&](const QString &name) {
                                          asked << name;
                                          return texts.value(name);
                                      }),
                 expected);
        // Only the player's files are read.
        QVERIFY(!asked.contains(QStringLiteral("other.js")));
    }

    // The game page names its files by their path in the resources.
    void putInGamePage()
    {
        // Here a listed name is the whole attribute value, query included. A question mark rules a
        // link out only when the full value is not in the list.
        const QString page = QStringLiteral(
            "<link rel=\"stylesheet\" href=\"resources.cgi?file=web/html5/exc/tmpl_common/runtime.css\">"
            "<script src=\"resources.cgi?file=web/html5/exc/game.js\"></script>"
            "<script src=\"resources.cgi?file=web/html5/exc/other.js\"></script>");
        const QString out = putPlayerFilesInPage(
            page,
            {QStringLiteral("resources.cgi?file=web/html5/exc/tmpl_common/runtime.css"),
             QStringLiteral("resources.cgi?file=web/html5/exc/game.js")},
            [](const QString &name) { return name.endsWith(QLatin1String(".css")) ? QStringLiteral("p{}") : QStringLiteral("go();"); });
        QCOMPARE(out, QStringLiteral("<style>p{}</style><script>go();</script>"
                                     "<script src=\"resources.cgi?file=web/html5/exc/other.js\"></script>"));
    }

    // Without a list or a reader the page stays as it is.
    void putInPageWithoutFiles()
    {
        const QString page = QStringLiteral("<script src=\"runtime.js\"></script>");
        QCOMPARE(putPlayerFilesInPage(page, {}, [](const QString &) { return QStringLiteral("x"); }), page);
        // The name is listed and the link matches, yet with a null reader there is no text to put
        // in, so the link stays.
        QCOMPARE(putPlayerFilesInPage(page, {QStringLiteral("runtime.js")}, nullptr), page);
    }
};

// The moc file is included after the class because a class with Q_OBJECT is declared in this
// source file and not in a header.
ZT_TEST_MAIN(TestPlayerFileLinks)
#include "tst_playerfilelinks.moc"
