/*
 * Checks the scanner that finds comments and string literals in a script, blanks them out and then
 * looks for the comma or closing bracket that ends an argument. The found places travel as a map
 * from the start of a content to its length, which the blanking takes together with the same text.
 * Blanking keeps the length of the text, so positions found afterwards also fit the original
 * script. The order matters: separators are searched after blanking, as a comma in a string would
 * otherwise count.
 */
#include "support/testenv.h"

#include "common/parsing/scriptscan.h"

using LiteralMap = QMap<int, int>;
// The alias keeps the comma of the map type out of the macro's argument.
Q_DECLARE_METATYPE(LiteralMap)

namespace {

// The map entries as "content" texts, in key order, for readable comparisons.
QStringList contents(const QString &script, const LiteralMap &map)
{
    QStringList out;
    // QMap iterates in ascending key order, and the keys are positions, so the texts come out in
    // the order of the script.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        out << script.mid(it.key(), it.value());
    return out;
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

class TestScriptScan : public QObject {
    Q_OBJECT

private slots:
    // Blanked texts are as long as their scripts. For a comment the markers turn into blanks too,
    // while a string keeps its quotes and loses just what is between them.
    void comments_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("contents");
        QTest::addColumn<QString>("blanked");

        // Five blanks: the one already in front of the comment, the two slashes and the two
        // characters of the content. The line break ends the comment and stays.
        QTest::newRow("line comment") << QStringLiteral("a(1) // x\nb") << QStringList{QStringLiteral(" x")}
                                      << QStringLiteral("a(1)") + blanks(5) + QStringLiteral("\nb");
        QTest::newRow("line comment at the end") << QStringLiteral("f(); // done")
                                                 << QStringList{QStringLiteral(" done")}
                                                 << QStringLiteral("f();") + blanks(8);
        // The two slashes belong to the string and start no comment. The comma in it is blanked,
        // so it can't split an argument later.
        QTest::newRow("slashes inside a string") << QStringLiteral("u = \"http://x, y\"; v")
                                                 << QStringList{QStringLiteral("http://x, y")}
                                                 << QStringLiteral("u = \"") + blanks(11) + QStringLiteral("\"; v");
        // The apostrophe in the comment must not open a string, or the literal after it would be
        // paired wrongly.
        QTest::newRow("quote inside a comment") << QStringLiteral("/* it's */ g('a,b')")
                                                << QStringList{QStringLiteral(" it's "), QStringLiteral("a,b")}
                                                << blanks(11) + QStringLiteral("g('   ')");
        // The content is four characters long, a, backslash, quote and b, as the escape is kept in
        // its written form. The escaped quote does not end the string.
        QTest::newRow("escaped quote") << QStringLiteral("s = \"a\\\"b\" + c")
                                       << QStringList{QStringLiteral("a\\\"b")}
                                       << QStringLiteral("s = \"    \" + c");
        QTest::newRow("unclosed literal") << QStringLiteral("x = 'abc") << QStringList{QStringLiteral("abc")}
                                          << QStringLiteral("x = '   ");
        // A comment without an end runs to the end of the text. Seven blanks cover the space, the
        // marker and " abc"; the line break is kept.
        QTest::newRow("unclosed block") << QStringLiteral("x /* abc\ndef") << QStringList{QStringLiteral(" abc\ndef")}
                                        << QStringLiteral("x") + blanks(7) + QStringLiteral("\n") + blanks(3);
        // The slash that ends the first comment and the one that starts the second stand side by
        // side, but must not be read as a line comment, which would swallow the c.
        QTest::newRow("blocks back to back") << QStringLiteral("/*a*//*b*/c")
                                             << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                             << blanks(10) + QStringLiteral("c");
        QTest::newRow("block keeps line breaks") << QStringLiteral("a/*1\r\n2*/b")
                                                 << QStringList{QStringLiteral("1\r\n2")}
                                                 << QStringLiteral("a   \r\n   b");
        // Empty contents still get an entry of length zero. The one for the comment is needed
        // because its two slashes have to be blanked all the same.
        QTest::newRow("empty literal and comment") << QStringLiteral("f(\"\", '')//\n")
                                                   << QStringList{QString(), QString(), QString()}
                                                   << QStringLiteral("f(\"\", '')  \n");
        QTest::newRow("no comments") << QStringLiteral("q.hide(12);") << QStringList{}
                                     << QStringLiteral("q.hide(12);");
    }

    void comments()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, contents);
        QFETCH(QString, blanked);

        const LiteralMap map = zt::findScriptComments(script);
        // The fetched variable hides the helper of the same name, hence the leading colons.
        QCOMPARE(::contents(script, map), contents);

        QString text = script;
        zt::blankOutComments(text, map);
        QCOMPARE(text, blanked);
    }

    void commentKeysPointAtTheContent()
    {
        const QString script = QStringLiteral("a(1) // x\nb");
        const LiteralMap map = zt::findScriptComments(script);
        // The key 7 is the position after both slashes, which stand at 5 and 6; the length 2
        // covers the blank and the x. The extra brackets keep the comma in the braces from
        // splitting the macro's arguments.
        QCOMPARE(map, (LiteralMap{{7, 2}}));
    }

    void blankingCutAtTheEnd()
    {
        // A map made for a longer text must not write past the end.
        QString text = QStringLiteral("a /*xy");
        // The entry would reach from position 4 to 13, but the text has six characters. The result
        // keeps that length: the blanking stops at the end, yet still clears the marker before
        // position 4.
        zt::blankOutComments(text, LiteralMap{{4, 10}});
        QCOMPARE(text, QStringLiteral("a     "));
    }

    void separator_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("expected");
        const QString call = QStringLiteral("f(a, g(b, c), d)");
        QTest::newRow("first comma") << call << 2 << 3;
        // From position 4 the comma at 8 is inside the brackets of g and is passed over; the
        // result is the one at 12, behind the group.
        QTest::newRow("skips the group") << call << 4 << 12;
        // With no comma left, the bracket that closes the surrounding call is the result, so the
        // last argument ends like the others.
        QTest::newRow("closing bracket") << call << 13 << 15;
        QTest::newRow("other kinds inside a group") << QStringLiteral("x([1, {a: 2}], y)") << 2 << 13;
        QTest::newRow("array element") << QStringLiteral("[1, 2]") << 1 << 2;
        QTest::newRow("object closes") << QStringLiteral("{a: 1}") << 1 << 5;
        // A missing closing bracket gives -1, not the comma inside the open group.
        QTest::newRow("unclosed group") << QStringLiteral("f(a, g(b, c") << 4 << -1;
        QTest::newRow("nothing after") << QStringLiteral("abc") << 0 << -1;
        QTest::newRow("from past the end") << QStringLiteral("a,b") << 9 << -1;
    }

    void separator()
    {
        QFETCH(QString, script);
        QFETCH(int, from);
        QFETCH(int, expected);
        QCOMPARE(zt::findTopLevelSeparator(script, from), expected);
    }

    void separatorAfterBlanking()
    {
        // The callers' order of work: commas and brackets inside strings and
        // comments are not separators once blanked out.
        QString script = QStringLiteral("q.setText(5, \"a, b)\" /* , */, 7)");
        zt::blankOutComments(script, zt::findScriptComments(script));
        // The search starts right behind the opening bracket at 9. Starting at the bracket itself
        // would make the whole argument list one group to skip.
        const int first = zt::findTopLevelSeparator(script, 10);
        QCOMPARE(first, 11);
        // Unblanked, the search would stop at position 15, the comma in the string. Blanked, it
        // passes the string and the comment and finds 28.
        const int second = zt::findTopLevelSeparator(script, first + 1);
        QCOMPARE(second, 28);
        QCOMPARE(zt::findTopLevelSeparator(script, second + 1), 31);
    }
};

ZT_TEST_MAIN(TestScriptScan)
#include "tst_scriptscan.moc"
