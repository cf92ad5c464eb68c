// The nesting check before the readers that build a tree: its answer against the
// tree QDomDocument really builds, the limit in zt.ini, and every reader of
// outside XML, SVG or HTML run on a thread with a small stack, where a reader that
// recurses per element without the check ends the test with a stack overflow.

#include "common/parsing/configfilerefs.h"
#include "common/parsing/xmldepth.h"
#include "common/pictures/mathmlformula.h"
#include "dialogs/mathml/mathmltext.h"
#include "support/testenv.h"

#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QThread>
#include <QtTest/QtTest>

#include <functional>

using namespace zt;
using zt::test::TestEnv;

namespace {

// Far less than the 8 MB of the GUI thread; QDomDocument itself overflows it
// at about 1,400 nested elements.
constexpr int kXmldepthStack = 512 * 1024;

// Depth 2 of "q" gives "<q><q>x</q></q>", and depth 0 gives the inner text alone. The text is put
// together by repetition, so building 20,000 levels costs no stack here.
QString xmldepthNested(const QString &name, int depth, const QString &inner = QStringLiteral("x"))
{
    return (QLatin1Char('<') + name + QLatin1Char('>')).repeated(depth) + inner
        + (QStringLiteral("</") + name + QLatin1Char('>')).repeated(depth);
}

// A formula depth elements deep: the math root and depth - 1 nested mrow.
QString xmldepthFormula(int depth, const QString &before = QString())
{
    // The text in "before" lands inside the root and ahead of the first mrow, so an entity or an
    // error placed there comes before the nesting. The root counts as a level: depth 8 is math and
    // seven mrow.
    return QStringLiteral("<math>") + before + xmldepthNested(QStringLiteral("mrow"), depth - 1)
        + QStringLiteral("</math>");
}

// Deepest element of the tree, walked without recursion.
int xmldepthTreeDepth(const QDomDocument &document)
{
    int deepest = 0;
    // The document node starts at depth 0, so the root element gets 1. A document without elements
    // gives 0.
    QList<QPair<QDomNode, int>> open{{document, 0}};
    while (!open.isEmpty()) {
        // Nodes wait in a list on the heap, so a deep tree lengthens the list and not the call
        // stack. The order in which they are taken does not matter for a maximum.
        const auto [node, depth] = open.takeLast();
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
            // Text, comments and other nodes that are no element pass on their parent's depth
            // unchanged, so elements found below them are still counted from the enclosing
            // element.
            const int d = child.isElement() ? depth + 1 : depth;
            deepest = qMax(deepest, d);
            open.append({child, d});
        }
    }
    return deepest;
}

// Runs the work on a thread with a small stack and waits for it.
void xmldepthOnSmallStack(const std::function<void()> &work)
{
    QThread *thread = QThread::create(work);
    // The stack size has to be set before start(); on a running thread it would have no effect.
    thread->setStackSize(kXmldepthStack);
    thread->start();
    // The work refers to local variables of the caller, so the caller may not go on before it
    // ends. A QThread must also not be deleted while it runs.
    thread->wait();
    delete thread;
}

} // namespace

class TestXmlDepth : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, so an xmlMaxDepth written by one row of the ini test does not
    // reach the next. The rows for the small stack count on the default limit for the same reason.
    void init()
    {
        TestEnv::removeIni();
    }

    // The answer is the one the tree reader's own tree gives: elements a
    // stream reader would not reach (after an undeclared entity, from an entity's
    // replacement text) count, markup inside comments, CDATA and values does not.
    void answerMatchesTheTree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("within");
        // The root is level 1, and mi and mo are both level 2: siblings add nothing.
        QTest::newRow("flat formula") << QStringLiteral("<math><mi>x</mi><mo>+</mo></math>") << 2 << true;
        QTest::newRow("at the limit") << xmldepthFormula(8) << 8 << true;
        QTest::newRow("one past the limit") << xmldepthFormula(9) << 8 << false;
        QTest::newRow("no element at limit 0") << QStringLiteral("<math/>") << 0 << false;
        // The test also measures the real tree, so "false" here requires that QDomDocument goes on
        // past the entity and builds more than 8 levels.
        QTest::newRow("undeclared entity before the nesting")
            << xmldepthFormula(20, QStringLiteral("&nbsp;")) << 8 << false;
        // U+0001 is not allowed in XML 1.0. As with the entity above, the tree has to come out
        // deeper than 8 for this row to pass.
        QTest::newRow("a bad character before the nesting")
            << xmldepthFormula(20, QStringLiteral("\x01")) << 8 << false;
        // math and three b make 4 levels, and the four a from the entity make 8, one past the
        // limit of 7. Without the replacement text the count would stop at 4.
        QTest::newRow("entity that expands into elements")
            << QStringLiteral("<!DOCTYPE math [<!ENTITY e \"<a><a><a><a>y</a></a></a></a>\">]>"
                              "<math><b><b><b>&e;</b></b></b></math>")
            << 7 << false;
        QTest::newRow("entity within the limit")
            << QStringLiteral("<!DOCTYPE math [<!ENTITY e \"<a>y</a>\">]><math>&e;</math>") << 2 << true;
        // math is level 1 and mi level 2. Any of the a tags counted as markup would go past the
        // limit.
        QTest::newRow("markup in a comment, CDATA and a value")
            << QStringLiteral("<math t='&lt;a&gt;&lt;a&gt;'><!-- <a><a><a> --><![CDATA[<a><a><a>]]><mi/></math>")
            << 2 << true;
        // The prefixes are never declared, and the three elements count all the same, as the tree
        // is read without namespace processing.
        QTest::newRow("prefixed names without their namespace")
            << QStringLiteral("<m:math><m:mrow><m:mi>x</m:mi></m:mrow></m:math>") << 3 << true;
        // The tree reader stops at the same error: nothing deeper is built.
        QTest::newRow("an error before the nesting") << xmldepthFormula(20, QStringLiteral("a & b")) << 8 << true;
    }
    void answerMatchesTheTree()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(bool, within);
        QCOMPARE(xmlDepthWithin(text, limit), within);
        QDomDocument document;
        // The result is not looked at, because some rows hold text with errors: what counts is the
        // tree left in the document after the call. The second argument switches namespace
        // processing off.
        document.setContent(text, false);
        QCOMPARE(xmldepthTreeDepth(document) <= limit, within);
    }

    void limitFromTheIni_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("limit");
        QTest::newRow("no zt.ini") << QByteArray() << 256;
        QTest::newRow("no key") << QByteArray("[ztcfg]\r\ndebug=0\r\n") << 256;
        QTest::newRow("set") << QByteArray("[ztcfg]\r\nxmlMaxDepth=40\r\n") << 40;
        // Zero means neither "nothing allowed" nor "no limit": like a negative or unreadable value
        // it gives the default of 256.
        QTest::newRow("zero") << QByteArray("[ztcfg]\r\nxmlMaxDepth=0\r\n") << 256;
        QTest::newRow("negative") << QByteArray("[ztcfg]\r\nxmlMaxDepth=-5\r\n") << 256;
        QTest::newRow("not a number") << QByteArray("[ztcfg]\r\nxmlMaxDepth=deep\r\n") << 256;
    }
    void limitFromTheIni()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, limit);
        // Empty bytes stand for a missing file, which init() has already seen to.
        if (!ini.isEmpty())
            TestEnv::writeIni(ini);
        // The rows run in one process, 40 followed by 256, so the answer has to follow the file as
        // it is now and not the first value read.
        QCOMPARE(xmlMaxDepth(), limit);
        // The formula reader follows the setting.
        MathMLFormula formula;
        // One object takes both texts: with a limit of 40 it reads 40 levels and then refuses 41.
        // isTooDeep() is asked last, since it tells of the latest setContent().
        QVERIFY(formula.setContent(xmldepthFormula(limit)));
        QVERIFY(!formula.setContent(xmldepthFormula(limit + 1)));
        QVERIFY(formula.isTooDeep());
    }

    // Each reader of outside input on a small stack, with inputs far deeper
    // than any stack holds, just inside and just past the limit.
    void readersOnASmallStack_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        // The default limit, written out. It has to change together with the 256 expected in
        // limitFromTheIni_data().
        const int limit = 256;
        QTest::newRow("formula item, 6,000 deep") << "formula" << xmldepthFormula(6000) << false;
        QTest::newRow("formula item, at the limit") << "formula" << xmldepthFormula(limit) << true;
        QTest::newRow("formula item, past the limit") << "formula" << xmldepthFormula(limit + 1) << false;
        QTest::newRow("formula item, deep after an undeclared entity")
            << "formula" << xmldepthFormula(6000, QStringLiteral("&InvisibleTimes;")) << false;
        QTest::newRow("formula editor, 6,000 deep") << "editor" << xmldepthFormula(6000) << false;
        QTest::newRow("formula editor, at the limit") << "editor" << xmldepthFormula(limit) << true;
        QTest::newRow("formula editor, past the limit") << "editor" << xmldepthFormula(limit + 1) << false;
        // Read by a stream reader, which keeps no stack per element.
        QTest::newRow("exercise configuration, 6,000 deep")
            << "config" << QStringLiteral("<cfg>") + xmldepthNested(QStringLiteral("q"), 6000) + "<img file='a.png'/></cfg>"
            << true;
        // Qt's SVG reader reads iteratively and refuses such nesting itself.
        QTest::newRow("SVG, 6,000 deep")
            << "svg"
            << QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>")
                   + xmldepthNested(QStringLiteral("g"), 6000, QStringLiteral("<rect width='5' height='5'/>"))
                   + QStringLiteral("</svg>")
            << false;
        // The counterpart of the row above: nesting far past the 256 of the formulas is still
        // read, so the refusal at 6,000 is not due to that limit.
        QTest::newRow("SVG, 1,000 deep")
            << "svg"
            << QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>")
                   + xmldepthNested(QStringLiteral("g"), 1000, QStringLiteral("<rect width='5' height='5'/>"))
                   + QStringLiteral("</svg>")
            << true;
        // Qt's HTML reader of text documents keeps no stack per element either.
        QTest::newRow("HTML into a text document, 20,000 deep")
            << "html" << xmldepthNested(QStringLiteral("div"), 20000) << true;
    }
    void readersOnASmallStack()
    {
        QFETCH(QString, reader);
        QFETCH(QString, text);
        QFETCH(bool, read);
        const QString folder = TestEnv::freshDir(QStringLiteral("config"));
        // Both values are set inside the thread and compared after it has ended. A reader name
        // that matches no branch leaves false.
        bool result = false;
        bool tooDeep = false;
        xmldepthOnSmallStack([&] {
            if (reader == QLatin1String("formula")) {
                MathMLFormula formula;
                result = formula.setContent(text);
                tooDeep = formula.isTooDeep();
            } else if (reader == QLatin1String("editor")) {
                QDomDocument document;
                result = parseMathText(text, document, &tooDeep);
            } else if (reader == QLatin1String("config")) {
                QFile file(folder + QStringLiteral("/cfg.xml"));
                if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0) {
                    // Closing writes out what is still buffered; the collector opens the file by
                    // its name and could otherwise see a shortened text.
                    file.close();
                    QStringList files;
                    // The img stands behind the 6,000 nested q, so finding exactly "a.png" shows
                    // that the reader got through the whole nesting.
                    result = collectConfigFileRefs(files, folder, file.fileName(), false, 0)
                             && files == QStringList{QStringLiteral("a.png")};
                }
            } else if (reader == QLatin1String("svg")) {
                QSvgRenderer renderer(text.toUtf8());
                QImage image(10, 10, QImage::Format_ARGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                // Drawing is a second pass over the nested groups, so it is run on the small stack
                // too and not just the parsing.
                renderer.render(&painter);
                result = renderer.isValid();
            } else if (reader == QLatin1String("html")) {
                QTextDocument document;
                document.setHtml(text);
                // The lone "x" sits in the innermost div, so the text is right only if the reader
                // got to the bottom.
                result = document.toPlainText() == QLatin1String("x");
            }
        });
        QCOMPARE(result, read);
        // The other readers do not set tooDeep, not even for the SVG that is refused, so there is
        // nothing to compare for them.
        if (reader == QLatin1String("formula") || reader == QLatin1String("editor"))
            QCOMPARE(tooDeep, !read);
    }

    // Rich text read as the HTML parser builds its tree, at a limit of 8.
    void htmlDepth_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("within");
        // With close false the end tags are left out and the n elements stay open to the end of
        // the text.
        const auto nested = [](const char *tag, int n, bool close) {
            const QString name = QString::fromLatin1(tag);
            return QStringLiteral("<%1>").arg(name).repeated(n) + QStringLiteral("x")
                + (close ? QStringLiteral("</%1>").arg(name).repeated(n) : QString());
        };
        QTest::newRow("at the limit") << nested("b", 8, true) << true;
        QTest::newRow("one past the limit") << nested("span", 9, true) << false;
        QTest::newRow("unclosed, one past") << nested("b", 9, false) << false;
        QTest::newRow("siblings") << QString(QStringLiteral("<b>x</b>").repeated(1000)) << true;
        // HTML ignores the slash on an element such as b, so nine of them are nine open levels.
        QTest::newRow("self-closed in HTML still open") << QString(QStringLiteral("<b/>").repeated(9)) << false;
        // Inside svg the slash does close: svg is level 1 and each g level 2, however many follow.
        QTest::newRow("self-closed in SVG") << QString(QStringLiteral("<svg>") + QStringLiteral("<g/>").repeated(50)
                                                       + QStringLiteral("</svg>"))
                                            << true;
        QTest::newRow("stray end tags close nothing") << QString(QStringLiteral("<b></i>").repeated(9)) << false;
        // One round reaches 4 levels, and its </div> also closes b, i and u, so the next round
        // starts from 0 again.
        QTest::newRow("an end tag closes what opened inside")
            << QString(QStringLiteral("<div><b><i><u></div>").repeated(30)) << true;
        QTest::newRow("void and optional-end elements") << QString(QStringLiteral("<p><li><br><img src=x><td>").repeated(50))
                                                        << true;
        // With html and body both counted, the seven div would reach 9, so "true" requires that
        // they are not. The two b in the title are text.
        QTest::newRow("document around") << QString(QStringLiteral("<!DOCTYPE html><html><head><title><b><b></title>"
                                                                   "</head><body>")
                                                    + nested("div", 7, true) + QStringLiteral("</body></html>"))
                                         << true;
        QTest::newRow("tags in a comment, script and style")
            << QString(QStringLiteral("<!--") + nested("b", 20, false) + QStringLiteral("--><script>")
                       + nested("b", 20, false) + QStringLiteral("</script><style>") + nested("b", 20, false)
                       + QStringLiteral("</style>"))
            << true;
        QTest::newRow("\">\" in a quoted value") << QString(QStringLiteral("<b title=\"a>b\">").repeated(9)) << false;
        // If the quote in the name opened a value, it would run to the quote in the next tag and
        // swallow that tag. At most five of the nine b would then count, and the text would
        // wrongly pass.
        QTest::newRow("a quote in a name hides nothing")
            << QString(QStringLiteral("<b a'b>").repeated(9) + QStringLiteral("'")) << false;
        // A "<" followed by a blank or a digit opens no tag here; the Qt check below expects the
        // opposite.
        QTest::newRow("a lone \"<\" is text") << QString(QStringLiteral("1 < 2 <3 ").repeated(100)) << true;
        QTest::newRow("cut off in a tag") << QString(nested("b", 5, false) + QStringLiteral("<b class=\"")) << true;
    }
    void htmlDepth()
    {
        QFETCH(QString, html);
        QFETCH(bool, within);
        QCOMPARE(zt::htmlDepthWithin(html, 8), within);
    }

    // Rich text read as Qt's own reader nests it, at a limit of 8: only "br",
    // "hr", "img", "meta" and "/>" open no level; elements a web page would
    // close by themselves (which nest without end in Qt's reader, and take it
    // seconds) count.
    void qtRichTextDepth_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("within");
        const auto nested = [](const QString &tags, int n, bool close) {
            // The end tags are made by turning "<" into "</", which keeps their order. That nests
            // properly for a single tag, as the rows use it, but not for several tags in one
            // string.
            return tags.repeated(n) + QStringLiteral("x") + (close ? QString(tags).replace(QLatin1Char('<'), QStringLiteral("</")).repeated(n) : QString());
        };
        QTest::newRow("at the limit") << nested(QStringLiteral("<b>"), 8, true) << true;
        QTest::newRow("one past the limit") << nested(QStringLiteral("<span>"), 9, true) << false;
        QTest::newRow("unclosed, one past") << nested(QStringLiteral("<b>"), 9, false) << false;
        QTest::newRow("siblings") << QString(QStringLiteral("<b>x</b>").repeated(1000)) << true;
        // Names are compared without regard to case; otherwise 200 elements would stay open.
        QTest::newRow("upper-case end tags close") << QString(QStringLiteral("<B>x</b><b>y</B>").repeated(100)) << true;
        QTest::newRow("empty elements") << QString(QStringLiteral("<br><hr><img src=x><meta name=a>").repeated(50))
                                        << true;
        QTest::newRow("self-closed") << QString(QStringLiteral("<b/><span x=\"/\" />").repeated(50)) << true;
        // The slash counts as closing only directly before ">". Here a blank lies between, so nine
        // b stay open.
        QTest::newRow("\"/\" before a blank does not close") << QString(QStringLiteral("<b x=y/ >").repeated(9)) << false;
        QTest::newRow("\"/>\" in a quoted value does not close")
            << QString(QStringLiteral("<b x='/>'>").repeated(9)) << false;
        // Five rounds of two tags make 10 levels, as p and li do not close one another here. The
        // same holds for the caption and td below.
        QTest::newRow("list items and paragraphs") << QString(QStringLiteral("<li><p>").repeated(5)) << false;
        QTest::newRow("caption and cells") << QString(QStringLiteral("<caption><td>").repeated(5)) << false;
        QTest::newRow("ruby") << QString(QStringLiteral("<rb>").repeated(9)) << false;
        QTest::newRow("html and body") << QString(QStringLiteral("<html><body>").repeated(5)) << false;
        // These three are void in a web page but open a level here: 3 times 3 is 9.
        QTest::newRow("void in a web page") << QString(QStringLiteral("<input><link><col>").repeated(3)) << false;
        QTest::newRow("a \"<\" before a blank or a digit") << QString(QStringLiteral("< b><1>").repeated(5)) << false;
        QTest::newRow("a processing instruction") << QString(QStringLiteral("<?x?>").repeated(9)) << false;
        QTest::newRow("comments and declarations")
            << QString(QStringLiteral("<!DOCTYPE html><!--") + nested(QStringLiteral("<b>"), 20, false)
                       + QStringLiteral("-->")) << true;
        // script is level 1 and the b inside it go on to level 10, whereas htmlDepthWithin() skips
        // what a script holds.
        QTest::newRow("tags in a script and style count")
            << QString(QStringLiteral("<script>") + nested(QStringLiteral("<b>"), 9, false) + QStringLiteral("</script>"))
            << false;
        QTest::newRow("stray end tags close nothing") << QString(QStringLiteral("<b></i></>").repeated(9)) << false;
        QTest::newRow("an end tag closes what opened inside")
            << QString(QStringLiteral("<div><b><i><u></div>").repeated(30)) << true;
        QTest::newRow("other names close nothing") << QString(QStringLiteral("<b.x>a</b.x>").repeated(9)) << false;
        // The deepest path is html, body, p, span, 4 levels, so ordinary text from the editor
        // stays well below the limit of 8.
        QTest::newRow("a caption of the editor")
            << QStringLiteral("<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body style=\"font-size:9pt;\">"
                              "<p style=\" margin-top:0px;\"><span style=\" font-weight:600;\">Tučně</span> a "
                              "<span style=\" font-style:italic;\">kurzíva</span></p></body></html>")
            << true;
        QTest::newRow("cut off in a tag") << QString(nested(QStringLiteral("<b>"), 7, false) + QStringLiteral("<b class=\""))
                                          << true;
        // Eight b are still within the limit, so it is the unfinished tag that makes the ninth
        // level. In the row before, seven and the unfinished one make exactly 8.
        QTest::newRow("cut off in a tag, one past")
            << QString(nested(QStringLiteral("<b>"), 8, false) + QStringLiteral("<b class=\"")) << false;
    }
    void qtRichTextDepth()
    {
        QFETCH(QString, html);
        QFETCH(bool, within);
        QCOMPARE(zt::qtRichTextDepthWithin(html, 8), within);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it, as done below.
ZT_TEST_MAIN(TestXmlDepth)
#include "tst_xmldepth.moc"
