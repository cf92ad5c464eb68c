// The rewrite of exported HTML5 animations on their bytes: where the view
// script goes, which script sources are cut to the program's runtimes (and
// what the cut reports), and what is offered for copying beside the page.

#include "common/parsing/html5animimport.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>

using zt::test::TestEnv;

namespace {

// Fetched once and shared by the expected values of viewScriptPlace and wholePage, so those tests
// pin where the script lands and not its wording: a change to the script's text needs no edit
// here.
const QByteArray kView = zt::html5AnimViewScript();

// The runtimes a test program holds.
bool html5testKnown(const QString &name)
{
    // The match is exact and case-sensitive on the whole name. Rows of scriptSources_data count on
    // what is absent: easeljs-0.7.1.min.js and tweenjs-0.5.1.min.js have to produce warnings, and
    // edge.2.0.1.min.js has to stay the page's own file. Adding one of them here would turn its
    // row red.
    return name == QLatin1String("edge.5.0.1.min.js") || name == QLatin1String("edge.6.0.0.min.js")
           || name == QLatin1String("createjs.min.js");
}

// Creates a one-byte file in a folder that must already exist. QVERIFY returns from the function
// it stands in, so the helper has to be void, and after a failure here the calling test still runs
// on with the failure recorded.
void html5testTouch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs a test with its table by
// name: viewScriptPlace runs once for each row of viewScriptPlace_data, so the two must be renamed
// together. Most of the tests work on bytes in memory; runtimeFolder reads the program's resources
// and companions builds a folder on disk.
class TestHtml5AnimImport : public QObject {
    Q_OBJECT

private slots:
    // The rows fix one rule: the script goes straight behind the closing > of the first tag named
    // exactly body, in any letter case, and a page without such a tag comes back byte for byte.
    void viewScriptPlace_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("capitals with a class") << QByteArray("<html><BODY class=\"a\">x</BODY>")
                                               << QByteArray("<html><BODY class=\"a\">") + kView + "x</BODY>";
        QTest::newRow("plain tag") << QByteArray("<body>x") << QByteArray("<body>") + kView + "x";
        QTest::newRow("line feed before the attributes")
            << QByteArray("<body\nonload=\"init();\">") << QByteArray("<body\nonload=\"init();\">") + kView;
        QTest::newRow("empty-element form") << QByteArray("<body />y") << QByteArray("<body />") + kView + "y";
        // The name has to end after "body". In these rows a space, a line feed or > ends it, while
        // the x of <bodyx> makes it another tag, and the search goes on to the real one.
        QTest::newRow("a longer name is no body tag")
            << QByteArray("<bodyx>a<body>b") << QByteArray("<bodyx>a<body>") + kView + "b";
        QTest::newRow("two body tags: the first") << QByteArray("<body>a<body>b")
                                                  << QByteArray("<body>") + kView + "a<body>b";
        // The lone quote keeps the first <body from counting as a tag although a > follows later,
        // so the script lands behind the second one.
        QTest::newRow("a broken tag is passed over")
            << QByteArray("<body \"x>a<body>b") << QByteArray("<body \"x>a<body>") + kView + "b";
        QTest::newRow("no body") << QByteArray("<html><head></head></html>")
                                 << QByteArray("<html><head></head></html>");
        // With no closing > there is no place behind the tag, so the input comes back unchanged
        // and nothing is appended at the end.
        QTest::newRow("tag cut off at the end") << QByteArray("xx<body") << QByteArray("xx<body");
    }
    void viewScriptPlace()
    {
        QFETCH(QByteArray, html);
        QFETCH(QByteArray, expected);
        QCOMPARE(zt::injectHtml5AnimViewScript(html), expected);
    }

    // The rows separate two kinds of source. An internet address is cut to what follows its last
    // slash, and a non-empty name the program lacks gives a warning. A local source keeps its
    // bytes, and a missing one gives no warning. In both kinds the libraries column names only
    // runtimes the program holds.
    void scriptSources_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("libraries");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("warnings");
        // The rows fill %1 with the cut name, so the message has to say easeljs-0.7.1.min.js and
        // not the whole address. The texts are compared in full, so a reworded message in the
        // program needs the same change here.
        const QString missing = QStringLiteral("JS knihovna %1 nebyla v resources nalezena.");
        // The flag stays 0 although the name is the one that sets Html5AnimEdge600 when the page
        // refers to a local file. The flags later tell html5AnimCompanions which local runtime to
        // leave out of the copy, so an internet source must not set one.
        QTest::newRow("internet edge runtime: bare name, listed, no flag")
            << QByteArray("<script type=\"text/javascript\" src=\"http://animate.adobe.com/runtime/6.0.0/edge.6.0.0.min.js\"></script>")
            << QByteArray("<script type=\"text/javascript\" src=\"edge.6.0.0.min.js\"></script>")
            << QStringLiteral("edge.6.0.0.min.js") << 0 << QStringList();
        QTest::newRow("library the program lacks: cut all the same, warned")
            << QByteArray("<script src=\"https://code.createjs.com/easeljs-0.7.1.min.js\"></script>")
            << QByteArray("<script src=\"easeljs-0.7.1.min.js\"></script>") << QString() << 0
            << QStringList{missing.arg(QStringLiteral("easeljs-0.7.1.min.js"))};
        QTest::newRow("local edge 5.0.1 sets the first flag")
            << QByteArray("<script src=\"edge.5.0.1.min.js\"></script>")
            << QByteArray("<script src=\"edge.5.0.1.min.js\"></script>") << QStringLiteral("edge.5.0.1.min.js")
            << int(zt::Html5AnimEdge501) << QStringList();
        // A tab before the attribute, capitals in its name and single quotes still have to be
        // recognised, and all three must survive in the output.
        QTest::newRow("local edge 6.0.0 sets the second flag")
            << QByteArray("<script\tSRC='edge.6.0.0.min.js'></script>")
            << QByteArray("<script\tSRC='edge.6.0.0.min.js'></script>") << QStringLiteral("edge.6.0.0.min.js")
            << int(zt::Html5AnimEdge600) << QStringList();
        // The folder stays in the page and in the library list alike. Only the bare local name
        // sets a flag, as the two rows before show.
        QTest::newRow("edge runtime in its includes folder: listed, no flag")
            << QByteArray("<script src=\"edge_includes/edge.6.0.0.min.js\"></script>")
            << QByteArray("<script src=\"edge_includes/edge.6.0.0.min.js\"></script>")
            << QStringLiteral("edge_includes/edge.6.0.0.min.js") << 0 << QStringList();
        QTest::newRow("local edge runtime the program lacks: the page's own")
            << QByteArray("<script src=\"edge.2.0.1.min.js\"></script>")
            << QByteArray("<script src=\"edge.2.0.1.min.js\"></script>") << QString() << 0 << QStringList();
        // Neither source counts as an Edge runtime: the first only contains "edge" inside its
        // name, the second differs from a known name by its capital E.
        QTest::newRow("other local script untouched")
            << QByteArray("<script src=\"anim_edge.js\"></script><script src=\"Edge.6.0.0.min.js\"></script>")
            << QByteArray("<script src=\"anim_edge.js\"></script><script src=\"Edge.6.0.0.min.js\"></script>")
            << QString() << 0 << QStringList();
        QTest::newRow("script tag without attributes skipped")
            << QByteArray("<script>var a = \"http://x/y.js\";</script>")
            << QByteArray("<script>var a = \"http://x/y.js\";</script>") << QString() << 0 << QStringList();
        QTest::newRow("address ending in a slash: empty, no warning")
            << QByteArray("<script src=\"http://example.org/lib/\"></script>")
            << QByteArray("<script src=\"\"></script>") << QString() << 0 << QStringList();
        // The first cut shortens the page: the second tag is still found and
        // cut in the right place.
        QTest::newRow("several tags, several attributes")
            << QByteArray("<SCRIPT src=\"https://code.createjs.com/1.0.0/createjs.min.js\" data-x=\"http://a/b.js\">"
                          "</SCRIPT>\n<script src=\"http://cdn.example.org/libs/tweenjs-0.5.1.min.js\" defer></script>")
            << QByteArray("<SCRIPT src=\"createjs.min.js\" data-x=\"http://a/b.js\"></SCRIPT>\n"
                          "<script src=\"tweenjs-0.5.1.min.js\" defer></script>")
            << QStringLiteral("createjs.min.js") << 0
            << QStringList{missing.arg(QStringLiteral("tweenjs-0.5.1.min.js"))};
    }
    // None of the rows holds a body tag, so the view script pass of rewriteHtml5Animation adds
    // nothing and the expected bytes need no kView. A new row with a body tag would have to
    // include it.
    void scriptSources()
    {
        QFETCH(QByteArray, html);
        QFETCH(QByteArray, expected);
        QFETCH(QString, libraries);
        QFETCH(int, flags);
        QFETCH(QStringList, warnings);
        // Padding keeps the tags clear of the scan's end bound.
        const QByteArray tail("\n<!-- end of the page -->\n");
        const zt::Html5AnimRewrite result = zt::rewriteHtml5Animation(html + tail, html5testKnown);
        QCOMPARE(result.html, expected + tail);
        QCOMPARE(result.libraries, libraries);
        QCOMPARE(result.edgeFlags, flags);
        QCOMPARE(result.warnings, warnings);
    }

    // Both passes on one page: the view script once, behind the body tag, and
    // the library list joined by "#".
    void wholePage()
    {
        const QByteArray html("<html><head>\n"
                              "<script src=\"https://code.createjs.com/1.0.0/createjs.min.js\"></script>\n"
                              "<script src=\"edge.5.0.1.min.js\"></script>\n"
                              "</head><body onload=\"init();\"><canvas></canvas></body></html>\n");
        const zt::Html5AnimRewrite result = zt::rewriteHtml5Animation(html, html5testKnown);
        QCOMPARE(result.html, QByteArray("<html><head>\n<script src=\"createjs.min.js\"></script>\n"
                                         "<script src=\"edge.5.0.1.min.js\"></script>\n"
                                         "</head><body onload=\"init();\">")
                                  + kView + "<canvas></canvas></body></html>\n");
        QCOMPARE(result.libraries, QStringLiteral("createjs.min.js#edge.5.0.1.min.js"));
        QCOMPARE(result.edgeFlags, int(zt::Html5AnimEdge501));
    }

    // The program's own runtime folder: the CreateJS builds are there, nothing
    // outside the folder is found through it.
    void runtimeFolder()
    {
        // The leading ":/" makes this a Qt resource path, compiled into the program. The closing
        // slash matters: the name of the runtime is appended below without one.
        const QString folder = zt::html5AnimRuntimeFolder();
        QCOMPARE(folder, QStringLiteral(":/html5/anim/resources/web/html5/anim/"));
        QVERIFY(zt::html5AnimRuntimeExists(folder, QStringLiteral("createjs.min.js")));
        QVERIFY(zt::html5AnimRuntimeExists(folder, QStringLiteral("createjs-2015.11.26.min.js")));
        QVERIFY(!zt::html5AnimRuntimeExists(folder, QStringLiteral("easeljs-0.7.1.min.js")));
        // An empty name, a path that climbs out with ".." and ".." alone must all be refused: a
        // name counts only as a file directly in the folder.
        QVERIFY(!zt::html5AnimRuntimeExists(folder, QString()));
        QVERIFY(!zt::html5AnimRuntimeExists(folder, QStringLiteral("../../webpage/index.html")));
        QVERIFY(!zt::html5AnimRuntimeExists(folder, QStringLiteral("..")));
        // "anim" does exist below this parent, as the path above shows, but as a folder. Existing
        // is not enough, it has to be a file.
        QVERIFY(!zt::html5AnimRuntimeExists(QStringLiteral(":/html5/anim/resources/web/html5/"), QStringLiteral("anim")));
        QFile runtime(folder + QStringLiteral("createjs.min.js"));
        QVERIFY(runtime.open(QIODevice::ReadOnly));
        QVERIFY(runtime.readAll().contains("this.createjs=this.createjs||{}"));
    }

    // The expected files are sorted by name and never include anim.html, the page itself. A set
    // flag removes the Edge runtime of that version, since the program supplies it.
    void companions_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("no runtime from the program")
            << 0 << QStringList{QStringLiteral("anim.js"), QStringLiteral("edge.5.0.1.min.js"),
                                QStringLiteral("edge.6.0.0.min.js")};
        QTest::newRow("edge 5.0.1 comes from the program")
            << int(zt::Html5AnimEdge501)
            << QStringList{QStringLiteral("anim.js"), QStringLiteral("edge.6.0.0.min.js")};
        // The flags are single bits joined with |, and both must act at once. The cast is there
        // because the column holds plain int.
        QTest::newRow("both edge runtimes") << int(zt::Html5AnimEdge501 | zt::Html5AnimEdge600)
                                            << QStringList{QStringLiteral("anim.js")};
    }
    void companions()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, files);
        const QString folder = TestEnv::freshDir(QStringLiteral("anim"));
        // The files are created out of order on purpose of the check: anim.js comes after
        // edge.6.0.0.min.js here but first in the result. The same goes for the folders, obrazky
        // being made before edge_includes.
        for (const char *name : {"anim.html", "edge.6.0.0.min.js", "anim.js", "edge.5.0.1.min.js"})
            html5testTouch(folder + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/obrazky")));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/edge_includes")));
        const zt::Html5AnimCompanions found = zt::html5AnimCompanions(QDir(folder), QStringLiteral("anim.html"), flags);
        QCOMPARE(found.files, files);
        // The parentheses are needed: the preprocessor would take the comma inside the braces for
        // one between macro arguments.
        QCOMPARE(found.folders, (QStringList{QStringLiteral("edge_includes"), QStringLiteral("obrazky")}));
    }

    // The rows cover the grammar of the question: singular or plural by count, one name per line,
    // and folders joined by "a" when files come first but opening the sentence when there are
    // none. The space before the question mark is part of the expected text.
    void copyQuestion_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("text");
        QTest::newRow("one file") << QStringList{QStringLiteral("a.js")} << QStringList()
                                  << QStringLiteral("Zkopírovat také soubor\na.js ?");
        QTest::newRow("files and one folder")
            << QStringList{QStringLiteral("a.js"), QStringLiteral("b.png")} << QStringList{QStringLiteral("images")}
            << QStringLiteral("Zkopírovat také soubory\na.js\nb.png\na podadresář\nimages ?");
        QTest::newRow("folders only") << QStringList()
                                      << QStringList{QStringLiteral("images"), QStringLiteral("sounds")}
                                      << QStringLiteral("Zkopírovat také podadresáře\nimages\nsounds ?");
    }
    // The companions are filled in by hand, so the wording is tested without any folder on disk.
    void copyQuestion()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QString, text);
        zt::Html5AnimCompanions companions;
        companions.files = files;
        companions.folders = folders;
        QCOMPARE(zt::html5AnimCopyQuestion(companions), text);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included behind it; without it
// the Q_OBJECT members would have no definitions.
ZT_TEST_MAIN(TestHtml5AnimImport)
#include "tst_html5animimport.moc"
