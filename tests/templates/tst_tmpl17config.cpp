// The animated fill-in configuration file: the question content made of the
// marked words and their choice groups (the marker that cannot clash with the
// text, ids that share digits, links without a group, typed tags), the fixed
// lines, the choices element of a group, the reader's messages and values,
// and the round trip of the question and its groups.

#include "support/testenv.h"

#include "templates/animfill/tmpl17config.h"
#include "templates/animfill/tmpl17model.h"

#include <QFile>
#include <QTextDocument>
#include <QtTest/QtTest>
#include <memory>

using zt::test::TestEnv;

namespace {

// Checks the text of the animated fill-in configuration in both directions. Going out, question
// HTML with numbered links and a hash of groups become the question content, which the builder
// sets among the fixed lines of the file. Coming back, the reader returns the settings, the
// question HTML and a list of groups, along with an error or warnings. The link number ties the
// two halves together: href="5" in the HTML belongs to the group stored under 5. The helpers here
// supply files, box HTML and groups in the shape those functions expect.
QString tmpl17configWrite(const QString &name, const QByteArray &text)
{
    // The QFile is destroyed on return, which flushes and closes it, so the caller can hand the
    // path straight to the reader.
    const QString path = TestEnv::freshDir(name) + QStringLiteral("/tmpl17_sample.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// The rich text a question box holds for that HTML.
QString tmpl17configBox(const QString &html)
{
    // Going through a QTextDocument turns a short fragment into the full HTML that Qt writes, with
    // its head, styles and paragraphs, so the tests feed in what the program would really get from
    // a text box.
    QTextDocument box;
    box.setHtml(html);
    return box.toHtml();
}

// The owner object deletes the groups; the hash only points to them. Taking an entry out of the
// hash therefore leaves its model alive until the whole struct goes.
struct Tmpl17configGroups {
    QObject owner;
    QHash<int, zt::Tmpl17Model *> hash;
    // The id is the number used in the link's href. The returned pointer stays valid as long as
    // this struct, so a caller can go on to set animation, font or correct row.
    zt::Tmpl17Model *add(int id, const QStringList &values)
    {
        auto *group = new zt::Tmpl17Model(&owner);
        for (const QString &value : values)
            group->appendRow(value, QString());
        hash.insert(id, group);
        return group;
    }
};

// Wraps the content in an otherwise complete file. The header, task and shuffle values differ from
// the writer's defaults, so reads() can tell that they came from the file; "ON" in capitals also
// checks that case is ignored.
QByteArray tmpl17configQuestion(const QByteArray &content)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template>\n<workspace background=\"bg1.png\">\n"
           "<header font=\"Serif\" size=\"30\" color=\"#ff0000\">Nadpis</header>\n"
           "<todo font=\"Sans\" size=\"12\" color=\"blue\">Úkol</todo>\n"
           "<question font=\"Arial\" size=\"40\" shuffle=\"ON\">"
           + content + "</question>\n<choices_area background=\"area.png\" />\n</workspace>\n</template>\n";
}

} // namespace

// Data-driven tests come in pairs: QtTest calls the _data slot first, then runs the slot of the
// same name once for each row.
class TestTmpl17Config : public QObject {
    Q_OBJECT

private slots:
    // "ids" names the groups that exist for the row, "contains" lists fragments the content must
    // hold, and "absent" lists leftovers that must not appear.
    void questionContent_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("contains");
        QTest::addColumn<QStringList>("absent");
        // The typed "qT05;" must stay text: the marker becomes qT1.
        QTest::newRow("marker clash") << QStringLiteral("qT05; je <a href=\"5\">pes</a>") << QList<int>{5}
                                      << QStringList{QStringLiteral("qT05; je <choices for=\"pes\"")}
                                      << QStringList{QStringLiteral("qT15;")};
        // "1" is the beginning of "12", so replacing the mark for group 1 must not eat into the
        // one for group 12. Both elements have to come out whole, with " a " between them.
        QTest::newRow("ids 1 and 12") << QStringLiteral("<a href=\"1\">pes</a> a <a href=\"12\">kočka</a>")
                                      << QList<int>{1, 12}
                                      << QStringList{QStringLiteral("<choices for=\"pes\""),
                                                     QStringLiteral("</choices> a <choices for=\"kočka\"")}
                                      << QStringList{QStringLiteral("qT0")};
        // Group 7 does not exist, so the link is dropped while its word stays in the sentence as
        // plain text.
        QTest::newRow("link without group") << QStringLiteral("Velký <a href=\"7\">pes</a> štěká") << QList<int>{}
                                            << QStringList{QStringLiteral("Velký pes štěká")}
                                            << QStringList{QStringLiteral("qT0"), QStringLiteral("<choices")};
        // Tags typed as text turn into square brackets with their letter case kept, whereas a
        // typed ampersand or quotation mark stays an entity.
        QTest::newRow("typed tags") << QStringLiteral("&lt;b&gt;tučně&lt;/B&gt; x&lt;SUP&gt;2&lt;/sup&gt; &amp; &quot;")
                                    << QList<int>{}
                                    << QStringList{QStringLiteral("[b]tučně[/B] x[SUP]2[/sup] &amp; &quot;")}
                                    << QStringList{QStringLiteral("&lt;")};
        // The paragraph break comes out as a single line feed.
        QTest::newRow("no choice") << QStringLiteral("<p>Řádek&nbsp;jedna</p><p>dva</p>") << QList<int>{}
                                   << QStringList{QStringLiteral("Řádek jedna\ndva")} << QStringList{};
    }
    void questionContent()
    {
        QFETCH(QString, html);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, contains);
        QFETCH(QStringList, absent);
        Tmpl17configGroups groups;
        groups.add(5, {QStringLiteral("pes"), QStringLiteral("kos")});
        groups.add(1, {QStringLiteral("pes")});
        groups.add(12, {QStringLiteral("kočka")});
        // erase() already returns the next position, so the iterator is advanced only when the
        // entry stays; advancing in both branches would skip entries or run past the end.
        for (auto it = groups.hash.begin(); it != groups.hash.end();) {
            if (!ids.contains(it.key()))
                it = groups.hash.erase(it);
            else
                ++it;
        }
        const QString content = zt::tmpl17QuestionContent(tmpl17configBox(html), groups.hash);
        for (const QString &part : contains)
            QVERIFY2(content.contains(part), qPrintable(content));
        for (const QString &part : absent)
            QVERIFY2(!content.contains(part), qPrintable(content));
        // The trailing space makes this count opening tags alone, one for each group that is left.
        QCOMPARE(content.count(QStringLiteral("<choices ")), ids.size());
    }

    void choicesElement()
    {
        QObject owner;
        zt::Tmpl17Model group(&owner);
        QCOMPARE(group.columnCount(), 4);
        QCOMPARE(group.columnCount(group.index(0, 0)), 4);
        group.appendRow(QStringLiteral("a pes"), QString());
        group.appendRow(QString(), QStringLiteral("../../images/user_images/k&1.png"));
        // With the correct row at its default of 0, "for" repeats the first row's text. The space
        // after the single letter "a" becomes &#160;, the ampersand in the picture path is
        // escaped, and no animation is written as an empty attribute, not as 0.
        const QString empty = group.choicesXml();
        QCOMPARE(empty, QStringLiteral("<choices for=\"a&#160;pes\" animation=\"\" image=\"\" color=\"#000000\" "
                                       "background=\"#ffff40\" font=\"Arial\" size=\"40\">\n"
                                       "<choice type=\"text\" value=\"a&#160;pes\"/>\n"
                                       "<choice type=\"image\" src=\"../../images/user_images/k&amp;1.png\" value=\"\"/>\n"
                                       "</choices>"));
        group.animation = 8;
        // Row 1 has a picture but no text, so "for" becomes empty although the group does have a
        // correct answer.
        group.correctRow = 1;
        group.background = QColor(0x12, 0xab, 0xef);
        QVERIFY(group.choicesXml().startsWith(
            QStringLiteral("<choices for=\"\" animation=\"8\" image=\"\" color=\"#000000\" background=\"#12abef\"")));
        // With two rows the number is preceded by a multiplication sign; a group of one row shows
        // a plain "1", as the dialog's test checks.
        QCOMPARE(group.data(group.index(0, 0)).toString(), QString(QChar(0x00d7)) + QStringLiteral(" 1"));
        // Column 1 tells whether the row is the correct one.
        QCOMPARE(group.data(group.index(1, 1)).toBool(), true);
        QCOMPARE(group.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Hodnota"));
    }

    void fixedLines()
    {
        zt::Tmpl17Config c;
        // Title and task treat markup differently: in the title <b> becomes [b], in the task it is
        // escaped to &lt;b&gt;. The title also gets a non-breaking space after the lone "a", but
        // an ordinary one after "pes".
        c.title = QStringLiteral("a pes <b>x</b>");
        c.task = QStringLiteral("<b>Úkol</b> & \"to\"");
        const QString text = zt::buildTmpl17Xml(c);
        QVERIFY(text.contains(QStringLiteral(
            "\n<header left=\"60\" top=\"10\" width=\"700\" height=\"100\" font=\"Arial\" size=\"24\" "
            "color=\"#000000\">a&#160;pes [b]x[/b]</header>\n\n")));
        QVERIFY(text.contains(QStringLiteral(
            "\n<todo left=\"60\" top=\"35\" width=\"700\" height=\"70\" color=\"#000000\" font=\"Arial\" size=\"20\" "
            "background=\"#ffffff\">&lt;b&gt;Úkol&lt;/b&gt; &amp; &quot;to&quot;</todo>\n")));
        // An empty question still gets its element, with the fixed XML comment as its only
        // content.
        QVERIFY(text.contains(QStringLiteral(
            "\n<question left=\"60\" top=\"90\" width=\"700\" height=\"300\" font=\"Arial\" size=\"40\" "
            "color=\"#000000\" background=\"\" shuffle=\"off\"><!-- znak # v textu question znaci odradkovani -->\n"
            "</question>\n")));
        QVERIFY(text.contains(
            QStringLiteral("\n<timer left=\"840\" top=\"290\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\" />\n")));
        QVERIFY(text.contains(QStringLiteral("\n<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" "
                                             "font=\"arial\" show=\"on\">\n<label>Skóre:</label>\n"
                                             "<event type=\"ok\" src=\"ok_sound.mp3\" />\n")));
        QVERIFY(text.contains(QStringLiteral(">Vyberte správné volby...</help_text>\n")));
        QVERIFY(text.contains(QStringLiteral(" font=\"arial\">Konec hry</final_message>\n")));
        QVERIFY(text.endsWith(QStringLiteral("</workspace>\n</template>\n\n")));
        QVERIFY(!text.contains(QLatin1Char('\r')));
        // Zero is a real position and must be written as such, not replaced by the default of 10.
        c.headerTop = 0;
        QVERIFY(zt::buildTmpl17Xml(c).contains(QStringLiteral("<header left=\"60\" top=\"0\" ")));
    }

    // An error means that reading stopped, a warning that it went on with a repaired value. "rows"
    // lists the expected choices as text, or as text|picture where there is a picture.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("animation");
        // The answer X has no choice element, so the reader adds a row for it, makes it the
        // correct one and warns. The animation number is kept.
        QTest::newRow("no choice") << QByteArray("Pes <choices for=\"X\" animation=\"3\"></choices>") << QString()
                                   << QStringList{QStringLiteral("Nenalezena volba pro správnou odpověď \"X\".")}
                                   << QStringList{QStringLiteral("X")} << 0 << 3;
        QTest::newRow("unknown element") << QByteArray("Pes <foo/>") << QStringLiteral("Nečekaný tag foo.")
                                         << QStringList{} << QStringList{} << 0 << 0;
        // "x1" is not a number and falls back to 0 without a warning. The second choice matches
        // "b", hence correct row 1.
        QTest::newRow("not a number") << QByteArray("<choices for=\"b\" animation=\"x1\"><choice value=\"a\"/>"
                                                    "<choice value=\"b\" src=\"b.png\"/></choices>")
                                      << QString() << QStringList{} << QStringList{"a", "b|b.png"} << 1 << 0;
        // Rows 0 and 1 both match "a". The later match wins, so the correct row is 1.
        QTest::newRow("later equal row wins") << QByteArray("<choices for=\"a\" animation=\"\"><choice value=\"a\"/>"
                                                            "<choice value=\"a\"/><choice value=\"c\"/></choices>")
                                              << QString() << QStringList{} << QStringList{"a", "a", "c"} << 1 << 0;
        // The wrong closing tag is reported as the missing /choices, the element that was open,
        // and the unfinished group is not kept.
        QTest::newRow("unexpected end") << QByteArray("<choices for=\"a\"><choice value=\"a\"></bad></choices>")
                                        << QStringLiteral("Nenalezen tag /choices.") << QStringList{}
                                        << QStringList{} << 0 << 0;
    }
    void reads()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, rows);
        QFETCH(int, correct);
        QFETCH(int, animation);
        const QString path = tmpl17configWrite(QStringLiteral("read"), tmpl17configQuestion(content));
        zt::Tmpl17Config c;
        zt::Tmpl17ReadResult read;
        // The reader counts on from this id, so starting at 3 the first group must become 4, and
        // lastId must end at 4 as well.
        int lastId = 3;
        const bool whole = zt::readTmpl17Xml(path, c, read, lastId);
        QCOMPARE(read.error, error);
        // The return value follows the error alone; a file read with warnings still counts as
        // read.
        QCOMPARE(whole, error.isEmpty());
        QCOMPARE(read.warnings, warnings);
        // These values stand before the question in the file, so they must be filled in even in
        // the rows where reading stops inside it.
        QCOMPARE(c.title, QStringLiteral("Nadpis"));
        QCOMPARE(c.titleColor, QColor(Qt::red));
        QCOMPARE(c.taskFont.pointSize(), 12);
        QVERIFY(c.shuffle);
        // Rows that expect an error end here: they have no group to look at, and reading did not
        // get as far as choices_area.
        if (rows.isEmpty())
            return;
        QCOMPARE(read.groups.size(), 1);
        const zt::Tmpl17ReadGroup &g = read.groups.first();
        QCOMPARE(g.id, 4);
        QCOMPARE(lastId, 4);
        QStringList got;
        for (const auto &row : g.rows)
            got << (row.second.isEmpty() ? row.first : row.first + QLatin1Char('|') + row.second);
        QCOMPARE(got, rows);
        QCOMPARE(g.correctRow, correct);
        QCOMPARE(g.animation, animation);
        QCOMPARE(c.choiceArea, QStringLiteral("area.png"));
        // The link in the returned HTML must carry the new group id, or the word would lose its
        // choices when the content is built again.
        QVERIFY(read.questionHtml.contains(QStringLiteral("<a href=\"4\">")));
    }

    // The reader expects the elements in a fixed order and names the first one it misses. Each row
    // gets one stage further than the row before it.
    void missingElements_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("workspace") << QByteArray("<template/>") << QStringLiteral("Nenalezen tag workspace.");
        QTest::newRow("todo") << QByteArray("<template><workspace><header>a</header></workspace></template>")
                              << QStringLiteral("Nenalezen tag todo.");
        // The file breaks off inside the question, which is reported as its missing end tag.
        QTest::newRow("question end") << QByteArray("<template><workspace><header/><todo/><question>a")
                                      << QStringLiteral("Nenalezen tag /question.");
        QTest::newRow("choices_area") << QByteArray("<template><workspace><header/><todo/><question>a</question>"
                                                    "</workspace></template>")
                                      << QStringLiteral("Nenalezen tag choices_area.");
    }
    void missingElements()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        zt::Tmpl17Config c;
        zt::Tmpl17ReadResult read;
        int lastId = 0;
        QVERIFY(!zt::readTmpl17Xml(tmpl17configWrite(QStringLiteral("missing"), text), c, read, lastId));
        QCOMPARE(read.error, error);
    }

    // Written, read back into groups and written again: the same question.
    void roundTrip()
    {
        Tmpl17configGroups groups;
        // The first group departs from the defaults in animation, colour, font and picture, and
        // its second text needs escaping, so a value lost on the way shows up in the comparison.
        zt::Tmpl17Model *dog = groups.add(1, {QStringLiteral("pes"), QStringLiteral("kos & <kočka>")});
        dog->animation = 7;
        dog->background = QColor(0x10, 0x20, 0x30);
        dog->font.setFamily(QStringLiteral("DejaVu Sans"));
        dog->font.setPointSize(22);
        dog->rows[1]->picture.path = QStringLiteral("k.png");
        // Here the correct answer is the second row, which matches the word marked in the sentence
        // below.
        groups.add(2, {QStringLiteral("mňouká"), QStringLiteral("štěká")})->correctRow = 1;
        zt::Tmpl17Config c;
        c.shuffle = true;
        // The content has to be composed before the file is built, because the builder takes it
        // ready-made from the config.
        c.questionContent = zt::tmpl17QuestionContent(
            tmpl17configBox(QStringLiteral("Velký <a href=\"1\">pes</a> \"hlasitě\" <a href=\"2\">štěká</a>.")),
            groups.hash);
        const QString text = zt::buildTmpl17Xml(c);
        const QString path = tmpl17configWrite(QStringLiteral("round"), text.toUtf8());

        zt::Tmpl17Config back;
        zt::Tmpl17ReadResult read;
        int lastId = 0;
        QVERIFY2(zt::readTmpl17Xml(path, back, read, lastId), qPrintable(read.error));
        QVERIFY(read.warnings.isEmpty());
        Tmpl17configGroups again;
        // The groups are rebuilt under the ids the reader assigned, since those are the numbers in
        // the links of questionHtml.
        for (const zt::Tmpl17ReadGroup &g : read.groups)
            again.hash.insert(g.id, zt::Tmpl17Model::fromRead(g, &again.owner));
        QCOMPARE(again.hash.size(), 2);
        // The reader returns HTML and groups, so the content is put together again here, passing
        // through a text box as it did the first time.
        back.questionContent = zt::tmpl17QuestionContent(tmpl17configBox(read.questionHtml), again.hash);
        QCOMPARE(back.questionContent, c.questionContent);
        // Comparing the entire file covers the header, task and other fixed lines too, not just
        // the question.
        QCOMPARE(zt::buildTmpl17Xml(back), text);
    }
};

ZT_TEST_MAIN(TestTmpl17Config)
#include "tst_tmpl17config.moc"
