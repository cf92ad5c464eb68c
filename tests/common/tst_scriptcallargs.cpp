// Number arguments of q calls in scripts: which literals are found, by the call
// forms, argument positions, comments and strings that the page renumbering and
// the id rewriting rely on.

#include "support/testenv.h"

#include "common/parsing/scriptcallargs.h"

#include <QtTest/QtTest>

using zt::QCallArgSpec;

namespace {

// The table page numbers are found with.
const QList<QCallArgSpec> scriptcallargsPages = {{QStringLiteral("gotoPage"), 1},
                                                 {QStringLiteral("pubTest"), 2}};
// A part of the item-id table: both arguments of switchLayer, the first of the
// others.
const QList<QCallArgSpec> scriptcallargsItems = {{QStringLiteral("hide"), 1},
                                                 {QStringLiteral("show"), 1},
                                                 {QStringLiteral("move"), 1},
                                                 {QStringLiteral("switchLayer"), 1},
                                                 {QStringLiteral("switchLayer"), 2},
                                                 {QStringLiteral("setLayer"), 1}};

// The script without its « » marks, and the position and length of each marked
// stretch in it.
QString unmark(const QString &marked, QMap<int, int> &expected)
{
    QString text;
    int open = -1;
    for (const QChar c : marked) {
        if (c == QChar(0x00ab)) {
            // The size of the text collected so far is the position in the script without marks,
            // because the marks themselves are never appended.
            open = text.size();
        } else if (c == QChar(0x00bb)) {
            // Key is the position, value the length: "q.hide(«12»)" yields 7 and 2. This is the
            // form in which findQCallNumberArgs() returns its result.
            expected.insert(open, text.size() - open);
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

class TestScriptCallArgs : public QObject {
    Q_OBJECT

private slots:
    void findsNumberArguments_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<bool>("items");
        // The rows are UTF-8 literals because of the marks, which take two bytes each there.
        // Without the last argument a row uses the page table.
        auto row = [](const char *name, const char *script, bool items = false) {
            QTest::newRow(name) << QString::fromUtf8(script) << items;
        };
        row("blanks kept inside the brackets", "q.gotoPage( «7» )");
        row("blanks around the dot and before the bracket", "q . gotoPage  («3», 2)");
        row("line breaks and tabs around the number", "q.gotoPage(\n\t«12»\r\n)");
        row("second argument of pubTest only", "q.pubTest(1, «4»)");
        // A row without marks expects an empty result. Here the table wants the second argument,
        // and there is none.
        row("pubTest with one argument", "q.pubTest(4)");
        row("not positive integer literals", "q.gotoPage(x + 1); q.gotoPage(0); q.gotoPage(-3); q.gotoPage()");
        row("number in brackets", "q.hide((12))", true);
        // Commas inside round or square brackets do not separate arguments of the call, so 3 and 5
        // are each the second one.
        row("bracket groups skipped before the argument", "q.pubTest(f(1, 2), «3»); q.pubTest([1, 2], «5»)");
        row("comma inside a string argument", "q.pubTest(\"a,b\", «4»)");
        row("q after a letter, digit or underscore", "myq.gotoPage(5); _q.gotoPage(5); 2q.gotoPage(5)");
        row("q after a dot", "obj.q.gotoPage(«5»)");
        row("case of q and of the name", "Q.gotoPage(5); q.gotopage(5)");
        // Calls in comments count as well: both numbers are expected.
        row("line comment", "// q.gotoPage(«5»)\nq.gotoPage(«6»)");
        row("block comment", "q.gotoPage(«3»); /* q.gotoPage(«4») */ q.gotoPage(«5»)");
        row("script in a string", "setTimeout('q.gotoPage(«2»)', 100);");
        // The call opens inside a string that closes before the call does, so its number is not
        // taken, even where a digit follows directly.
        row("call leaving its string", "var s = 'q.gotoPage(2' + ')'; t = \"q.gotoPage(\" + 3 + \")\";");
        row("call leaving its comment", "// q.gotoPage(\n5)");
        row("same id three times", "q.hide(«12»); q.show( «12» ); q.move(«12»,3,4)", true);
        // switchLayer has two entries in the table, one for each position. setLayer has one, so
        // its 6 stays unmarked.
        row("both arguments of switchLayer, one of setLayer", "q.switchLayer(«5», «6»); q.setLayer(«5», 6)", true);
        // The same call would be found with the page table; only the functions of the table passed
        // in count.
        row("function of another table", "q.gotoPage(5)", true);
    }

    void findsNumberArguments()
    {
        QFETCH(QString, marked);
        QFETCH(bool, items);
        QMap<int, int> expected;
        const QString text = unmark(marked, expected);
        // Comparing whole maps catches missing, surplus and misplaced numbers alike.
        QCOMPARE(zt::findQCallNumberArgs(text, items ? scriptcallargsItems : scriptcallargsPages), expected);
    }
};

ZT_TEST_MAIN(TestScriptCallArgs)
#include "tst_scriptcallargs.moc"
