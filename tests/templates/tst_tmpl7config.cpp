// The pairs-game configuration file: the text written for the defaults and for
// the wizard, the grid options and the centre picture, the round trip of
// escaped texts and colours, and the reader's values and messages.

#include "support/testenv.h"

#include "templates/pairs/tmpl7config.h"

#include <QDomDocument>
#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// Writes the bytes unchanged, so a test can hand the reader cut-off or badly formed text as well
// as written files. The local QFile closes when the function returns, which flushes the text
// before the caller passes the path to the reader.
QString tmpl7configWrite(const QByteArray &text)
{
    const QString path = TestEnv::freshDir(QStringLiteral("t7")) + QStringLiteral("/tmpl7_sample.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// A file up to the pairs, with the given play area and pairs content.
QByteArray tmpl7configFile(const QByteArray &todo, const QByteArray &area, const QByteArray &pairs)
{
    // The fixed values differ from the writer's own spelling on purpose of comparison: the colour
    // is a name and the mode has a capital letter. readsValuesOfAForeignFile expects "red" to come
    // out as #ff0000 and "Inverse" to count as inverse.
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template>\n"
           "<workspace background=\"b.png\" color=\"red\" mode=\"Inverse\">\n"
           "<header font=\"Serif\" size=\"30\" color=\"#102030\">Nadpis</header>\n"
           + todo
           + "<help><help_text>Hledej</help_text></help>\n"
           + area + "<pairs background=\"rub.png\" color=\"#00ff00\">\n" + pairs + "</pairs></workspace></template>\n";
}

// Takes the first match in document order. When the name is absent, item(0) is a null node and its
// element returns an empty string for attributes, so a comparison with a non-empty value fails
// without a crash.
QDomElement tmpl7configFirst(const QDomDocument &doc, const QString &name)
{
    return doc.elementsByTagName(name).item(0).toElement();
}

// Sets family and point size explicitly, so the written item doesn't depend on the application's
// default font. unchosenCardFont relies on the 20 to tell this card from one with no chosen font.
zt::Tmpl7CardValues tmpl7configCard(const QString &text, const QString &picture)
{
    zt::Tmpl7CardValues card;
    card.text = text;
    card.picture = picture;
    card.font.setFamily(QStringLiteral("DejaVu Sans"));
    card.font.setPointSize(20);
    return card;
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name without it. Each test builds its own configuration, so none depends on the
// order of the slots. QCOMPARE and QVERIFY leave the slot on failure, so a size check also guards
// the indexing after it.
class TestTmpl7Config : public QObject {
    Q_OBJECT

private slots:
    void defaultFileHasItsFixedShape()
    {
        const zt::Tmpl7Config c;
        QCOMPARE(c.back, QStringLiteral("pexeso.png"));
        QCOMPARE(c.grid, QStringLiteral("2 x 2"));
        const QString text = zt::buildTmpl7Xml(c, zt::Tmpl7Writer::Dialog);
        // Blank lines and the leading comment are compared in the raw text, because attribute
        // checks on the parsed document would not notice a change in them.
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                               "<!-- konf. xml pro flash sablonu c. 7 - pexeso -->\n<template\n")));
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QVERIFY(text.endsWith(QStringLiteral("</pairs>\n\n\n\n</workspace>\n\n</template>\n")));
        // With no pairs in the configuration, the opening and closing tags still appear, with one
        // blank line between them.
        QVERIFY(text.contains(QStringLiteral("item_width=\"320\" item_height=\"320\">\n\n</pairs>")));

        QDomDocument doc;
        // Parsing also proves that the text is well-formed XML; the checks below read attributes
        // by name and so don't depend on their order.
        QVERIFY(doc.setContent(text));
        const QDomElement area = tmpl7configFirst(doc, QStringLiteral("play_area"));
        // Names and expected values alternate in one flat list, which is why the loop steps by
        // two.
        const QStringList expectedArea{"left", "10", "top", "100", "width", "700", "height", "600", "space", "5",
                                       "mark_alpha", "50", "delay", "1"};
        for (int i = 0; i < expectedArea.size(); i += 2)
            QCOMPARE(area.attribute(expectedArea[i]), expectedArea[i + 1]);
        // An empty centre picture leaves the attribute out altogether; it isn't written with an
        // empty value.
        QVERIFY(!area.hasAttribute(QStringLiteral("fixed_image")));
        const QDomNodeList options = doc.elementsByTagName(QStringLiteral("option"));
        QCOMPARE(options.size(), 9);
        // Joins rows, columns and flag of each option that carries def, so 2, 2 and true become
        // "22true". Comparing the whole list also proves that the other eight options have no def
        // attribute at all, not even one set to false.
        QStringList defaults;
        for (int i = 0; i < options.size(); ++i) {
            const QDomElement option = options.item(i).toElement();
            if (option.hasAttribute(QStringLiteral("def")))
                defaults << option.attribute(QStringLiteral("vcount")) + option.attribute(QStringLiteral("hcount"))
                                + option.attribute(QStringLiteral("def"));
        }
        QCOMPARE(defaults, QStringList{QStringLiteral("22true")});
        // Index 8 is the last of the nine options, and "65" stands for 6 rows by 5 columns joined
        // as above.
        const QDomElement last = options.item(8).toElement();
        QCOMPARE(last.attribute(QStringLiteral("vcount")) + last.attribute(QStringLiteral("hcount")), QStringLiteral("65"));

        const QDomElement box1 = tmpl7configFirst(doc, QStringLiteral("player1_box"));
        QCOMPARE(box1.attribute(QStringLiteral("background")), QStringLiteral("#f1d509"));
        // One line break, then the name: the name is the box's second node.
        QVERIFY(text.contains(QStringLiteral("background=\"#f1d509\" img=\"\">\n<player_name>1. hráč</player_name>")));
        const QDomElement box2 = tmpl7configFirst(doc, QStringLiteral("player2_box"));
        QCOMPARE(box2.attribute(QStringLiteral("background")), QStringLiteral("#00ff00"));
        QVERIFY(text.contains(QStringLiteral("background=\"#00ff00\" img=\"\">\n<player_name>2. hráč</player_name>")));
        const QStringList firstTexts{"help_text", "Otáčejte dvojice karet (pexes), které k sobě patří.",
                                     "game1_but", "Hra pro 1", "game2_but", "Hra pro 2", "show_but", "Ukázat",
                                     "final_message", "Konec hry"};
        for (int i = 0; i < firstTexts.size(); i += 2) {
            const QDomElement element = tmpl7configFirst(doc, firstTexts[i]);
            // The text has to be the element's very first child node, with no element or comment
            // before it. The message names the element that failed, since one loop covers them
            // all.
            QVERIFY2(element.firstChild().isText(), qPrintable(firstTexts[i]));
            QCOMPARE(element.firstChild().nodeValue(), firstTexts[i + 1]);
        }
        QCOMPARE(tmpl7configFirst(doc, QStringLiteral("show_but")).attribute(QStringLiteral("hide_label")),
                 QStringLiteral("Skrýt"));
        QCOMPARE(tmpl7configFirst(doc, QStringLiteral("help")).attribute(QStringLiteral("left")), QStringLiteral("820"));
        QCOMPARE(doc.elementsByTagName(QStringLiteral("animation")).size(), 3);
    }

    void centrePictureOnlyOnSquareGrids_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<bool>("written");
        QTest::newRow("4 x 4") << "4 x 4" << "mid.png" << true;
        QTest::newRow("3 x 3") << "3 x 3" << "mid.png" << true;
        // Unequal sides give no centre picture even though one is set.
        QTest::newRow("4 x 3") << "4 x 3" << "mid.png" << false;
        // Equal sides alone are not enough: 2 x 2 is expected without the picture, while 3 x 3 and
        // 4 x 4 get it.
        QTest::newRow("2 x 2") << "2 x 2" << "mid.png" << false;
        QTest::newRow("empty") << "5 x 5" << "" << false;
    }

    void centrePictureOnlyOnSquareGrids()
    {
        QFETCH(QString, grid);
        QFETCH(QString, centre);
        QFETCH(bool, written);
        zt::Tmpl7Config c;
        c.grid = grid;
        c.centre = centre;
        const QString text = zt::buildTmpl7Xml(c, zt::Tmpl7Writer::Dialog);
        // The expected string fixes the place as well as the value: the attribute follows
        // mark_alpha, is the last one in the tag, and a line break comes after it.
        QCOMPARE(text.contains(QStringLiteral("mark_alpha=\"50\" fixed_image=\"mid.png\">\n")), written);
        // Whichever grid the row selects, exactly one option is marked as the default.
        QCOMPARE(text.count(QStringLiteral("def=\"true\"")), 1);
        // The wizard never writes the centre picture.
        QVERIFY(!zt::buildTmpl7Xml(c, zt::Tmpl7Writer::Wizard).contains(QStringLiteral("fixed_image")));
    }

    void roundTripKeepsTextsPathsAndColours()
    {
        zt::Tmpl7Config c;
        // Holds the characters that need escaping in XML, plus an apostrophe, which the writer is
        // expected to leave as it is.
        c.header = QStringLiteral("A & <b> \"c\" 'd'");
        c.help = QStringLiteral("x < y");
        // A "%1" in a file name would be taken for a place marker if the text were put together
        // with chained QString::arg calls, so it must come through untouched.
        c.background = QStringLiteral("a%1.png");
        // The alpha of 100 is not written: 10, 20, 30 becomes #0a141e, two hex digits for each of
        // red, green and blue.
        c.backgroundColor = QColor(10, 20, 30, 100);
        c.grid = QStringLiteral("5 x 4");
        c.delay = 3;
        c.inverse = true;
        c.pairs.append({tmpl7configCard(QStringLiteral("pes & kočka"), QStringLiteral("../../images/p.png")),
                        tmpl7configCard(QStringLiteral("pes"), QString())});
        // Only the right card of the first pair gets a sound, so a reader that mixed up the two
        // sides would be caught.
        c.pairs.last().right.sound = QStringLiteral("../../audio/pes.mp3");
        c.pairs.append({tmpl7configCard(QStringLiteral("B"), QString()), tmpl7configCard(QStringLiteral("b"), QString())});
        const QString text = zt::buildTmpl7Xml(c, zt::Tmpl7Writer::Dialog);
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"10\"")));
        QVERIFY(text.contains(QStringLiteral(">A &amp; &lt;b&gt; &quot;c&quot; 'd'</header>")));
        QVERIFY(text.contains(QStringLiteral("background=\"a%1.png\" color=\"#0a141e\" mode=\"inverse\"")));
        const QString path = tmpl7configWrite(text.toUtf8());

        // Starts from the defaults, so the changed values compared below can only have come from
        // the file.
        zt::Tmpl7Config read;
        QStringList messages;
        QVERIFY(zt::readTmpl7Xml(path, read, &messages));
        QCOMPARE(messages, QStringList());
        QCOMPARE(read.header, c.header);
        QCOMPARE(read.help, c.help);
        QCOMPARE(read.background, c.background);
        QCOMPARE(read.grid, c.grid);
        QCOMPARE(read.delay, 3);
        QVERIFY(read.inverse);
        QCOMPARE(read.pairs.size(), 2);
        QCOMPARE(read.pairs[0].left.text, QStringLiteral("pes & kočka"));
        QCOMPARE(read.pairs[0].left.picture, QStringLiteral("../../images/p.png"));
        QCOMPARE(read.pairs[0].right.sound, QStringLiteral("../../audio/pes.mp3"));
        QCOMPARE(read.pairs[0].left.font.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(read.pairs[0].left.font.pointSize(), 20);
        QCOMPARE(read.pairs[1].right.text, QStringLiteral("b"));
        // Writing the configuration again must give the same text to the last character. This
        // covers the written values that have no comparison of their own above, such as the
        // background colour.
        QCOMPARE(zt::buildTmpl7Xml(read, zt::Tmpl7Writer::Dialog), text);
    }

    // A card whose font no one chose has the application's default font and
    // is written with its family and point size; a file's size 0 (no size)
    // leaves that size.
    void unchosenCardFont()
    {
        zt::Tmpl7Config c;
        // The left card keeps its default-constructed font and the right one has a chosen font, so
        // one file shows both cases.
        c.pairs.append({zt::Tmpl7CardValues(), tmpl7configCard(QStringLiteral("pes"), QString())});
        c.pairs[0].left.text = QStringLiteral("kočka");
        const QFont standard;
        // pointSize() returns -1 for a font sized in pixels, and the expected text below needs a
        // real point size.
        QVERIFY(standard.pointSize() > 0);
        QString text = zt::buildTmpl7Xml(c, zt::Tmpl7Writer::Dialog);
        QVERIFY2(text.contains(QStringLiteral(" font=\"%1\" size=\"%2\" color=\"#000000\" background=\"#ffffff\">"
                                              "kočka</item>")
                                   .arg(standard.family())
                                   .arg(standard.pointSize())),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral(" size=\"20\" color=\"#000000\" background=\"#ffffff\">pes</item>")));
        zt::Tmpl7Config read;
        QVERIFY(zt::readTmpl7Xml(tmpl7configWrite(text.toUtf8()), read, nullptr));
        QCOMPARE(zt::buildTmpl7Xml(read, zt::Tmpl7Writer::Dialog), text);

        // The pattern runs on to the left card's text, so only that card's size becomes 0 and the
        // right card keeps its 20.
        text.replace(QStringLiteral(" size=\"%1\" color=\"#000000\" background=\"#ffffff\">kočka")
                         .arg(standard.pointSize()),
                     QStringLiteral(" size=\"0\" color=\"#000000\" background=\"#ffffff\">kočka"));
        QVERIFY(zt::readTmpl7Xml(tmpl7configWrite(text.toUtf8()), read, nullptr));
        QCOMPARE(read.pairs[0].left.font.pointSize(), standard.pointSize());
    }

    void readsValuesOfAForeignFile_data()
    {
        QTest::addColumn<QByteArray>("area");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("grid");
        // A delay of 9 is brought down to 5, and the blanks in " 4" and "3 " are dropped, giving
        // the grid "4 x 3".
        QTest::newRow("delay 9") << QByteArray("<play_area delay=\"9\"><option vcount=\" 4\" hcount=\"3 \" def=\"true\"/>"
                                               "</play_area>")
                                 << 5 << "4 x 3";
        // Text that isn't a number ends up as 1, the same as the delay of 0 in the next row.
        QTest::newRow("delay abc") << QByteArray("<play_area delay=\"abc\"></play_area>") << 1 << "2 x 2";
        QTest::newRow("delay 0") << QByteArray("<play_area delay=\"0\"></play_area>") << 1 << "2 x 2";
        // Without the attribute the reader leaves the delay alone, so the 4 set by the test stays.
        QTest::newRow("no delay") << QByteArray("<play_area></play_area>") << 4 << "2 x 2";
        // A 7 x 7 default isn't taken over, and the configuration keeps its own 2 x 2.
        QTest::newRow("unknown grid") << QByteArray("<play_area><option vcount=\"7\" hcount=\"7\" def=\"true\"/>"
                                                    "</play_area>")
                                      << 4 << "2 x 2";
        // The def value is matched with its case: "True" does not select 6 x 5, although the mode
        // "Inverse" in the same file is accepted with its capital.
        QTest::newRow("def True") << QByteArray("<play_area><option vcount=\"6\" hcount=\"5\" def=\"True\"/>"
                                                "</play_area>")
                                  << 4 << "2 x 2";
    }

    void readsValuesOfAForeignFile()
    {
        QFETCH(QByteArray, area);
        QFETCH(int, delay);
        QFETCH(QString, grid);
        const QString path = tmpl7configWrite(tmpl7configFile("<todo>T</todo>", area, ""));
        zt::Tmpl7Config c;
        // Differs from both limits seen in the rows, 1 and 5, so a kept value can't be mistaken
        // for a corrected one.
        c.delay = 4;
        QStringList messages;
        QVERIFY(zt::readTmpl7Xml(path, c, &messages));
        QCOMPARE(c.delay, delay);
        QCOMPARE(c.grid, grid);
        QVERIFY(c.inverse);
        QCOMPARE(zt::buildTmpl7Xml(c, zt::Tmpl7Writer::Dialog).count(QStringLiteral("color=\"#ff0000\"")), 1);
        QCOMPARE(c.header, QStringLiteral("Nadpis"));
        QCOMPARE(c.headerFont.pointSize(), 30);
        QCOMPARE(c.help, QStringLiteral("Hledej"));
        QCOMPARE(c.back, QStringLiteral("rub.png"));
        // An empty pairs element is a valid file: the reader returns true and the list has no
        // entries.
        QCOMPARE(c.pairs.size(), 0);
    }

    void missingTodoStillLoadsThePairs()
    {
        const QString path = tmpl7configWrite(tmpl7configFile(
            "", "<play_area delay=\"2\"></play_area>",
            "<pair><item img=\"a.png\">A</item><item>a</item></pair><pair><item>B</item><item>b</item></pair>"));
        zt::Tmpl7Config c;
        c.task = QStringLiteral("kept");
        QStringList messages;
        QVERIFY(zt::readTmpl7Xml(path, c, &messages));
        QCOMPARE(messages, QStringList{QStringLiteral("Nenalezen tag todo.")});
        QCOMPARE(c.task, QStringLiteral("kept"));
        QCOMPARE(c.help, QStringLiteral("Hledej"));
        QCOMPARE(c.delay, 2);
        QCOMPARE(c.pairs.size(), 2);
        QCOMPARE(c.pairs[0].left.picture, QStringLiteral("a.png"));
        QCOMPARE(c.pairs[1].right.text, QStringLiteral("b"));
    }

    void brokenFilesStopWithTheirMessage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("pairs");
        const QByteArray todo("<todo>T</todo>");
        const QByteArray area("<play_area></play_area>");
        // The second pair closes where its second item should be. Reading stops there, so the
        // count is 2: the complete pair and the half-read one, while the third is never reached.
        QTest::newRow("item expected")
            << tmpl7configFile(todo, area,
                               "<pair><item>A</item><item>a</item></pair><pair><item>B</item></pair>"
                               "<pair><item>C</item><item>c</item></pair>")
            << "Byl očekáván tag item." << 2;
        QTest::newRow("no workspace") << QByteArray("<template><header/></template>") << "Nenalezen tag workspace." << 0;
        QTest::newRow("no help") << QByteArray("<template><workspace><header>H</header><todo/></workspace></template>")
                                 << "Nenalezen tag help." << 0;
        // Only the opening tag is renamed, because "</pairs" doesn't contain "<pairs". The file is
        // then no longer well-formed, yet the message is still about the tag that was looked for.
        QTest::newRow("no pairs") << tmpl7configFile(todo, area, "").replace("<pairs", "<other")
                                  << "Nenalezen tag pairs." << 0;
        QTest::newRow("open play area") << QByteArray("<template><workspace><header>H</header><todo/>"
                                                      "<help_text>x</help_text><play_area><option/>")
                                        << "Nenalezen tag /play_area." << 0;
        // Cutting off the end leaves the pairs element open. The pair read before the end of the
        // text stays in the list.
        QTest::newRow("open pairs") << tmpl7configFile(todo, area, "<pair><item>A</item><item>a</item></pair>")
                                               .replace("</pairs></workspace></template>\n", "")
                                    << "Nenalezen tag /pairs." << 1;
        // Here the text ends where an item is due, which gives a different message from finding
        // another tag in its place. The pair with one card still counts.
        QTest::newRow("last item missing")
            << tmpl7configFile(todo, area, "<pair><item>A</item>").replace("</pairs></workspace></template>\n", "")
            << "Nenalezen tag item." << 1;
    }

    void brokenFilesStopWithTheirMessage()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        QFETCH(int, pairs);
        zt::Tmpl7Config c;
        QStringList messages;
        QVERIFY(!zt::readTmpl7Xml(tmpl7configWrite(text), c, &messages));
        // Just the last message is compared, so earlier ones may precede it. With an empty list,
        // value(-1) gives an empty string and the comparison fails cleanly.
        QCOMPARE(messages.value(messages.size() - 1), message);
        QCOMPARE(c.pairs.size(), pairs);
        // Cards read before the stop keep their texts, including the left one of the unfinished
        // pair.
        if (message == QLatin1String("Byl očekáván tag item.")) {
            QCOMPARE(c.pairs[0].right.text, QStringLiteral("a"));
            QCOMPARE(c.pairs[1].left.text, QStringLiteral("B"));
        }
    }

    void missingFileIsReported()
    {
        zt::Tmpl7Config c;
        QStringList messages;
        QVERIFY(!zt::readTmpl7Xml(TestEnv::freshDir(QStringLiteral("none")) + QStringLiteral("/x.xml"), c, &messages));
        QCOMPARE(messages, QStringList{QStringLiteral("Konfiguraci se nepodařilo načíst.")});
    }

    void wizardMovesTheButtonsAndKeepsTheHeaderTop()
    {
        zt::Tmpl7Config c;
        // The wizard has its own list of grids, seven against the dialog's nine, and the option
        // count below follows from it.
        c.grids = zt::tmpl7WizardGrids();
        c.grid = c.grids.value(0);
        // Help and delay are set to values the wizard's file must not contain: it is expected to
        // have the standard help text and a delay of 1. The background set below does get written.
        c.help = QStringLiteral("ignored");
        c.delay = 4;
        c.background = QStringLiteral("bg1.png");
        const QString text = zt::buildTmpl7Xml(c, zt::Tmpl7Writer::Wizard);
        QDomDocument doc;
        QVERIFY(doc.setContent(text));
        // Element, attribute and expected value come in threes, hence the step of three. The empty
        // mode also matches a missing attribute, since attribute() returns an empty string for
        // both.
        const QStringList expected{"help", "left", "823", "help", "width", "200", "help_but", "left", "980",
                                   "help_text", "left", "823", "help_text", "width", "200", "new_but", "left",
                                   "824", "snd_btn", "left", "876", "conf_button", "left", "928", "play_area",
                                   "delay", "1", "header", "top", "10", "workspace", "mode", "", "workspace",
                                   "background", "bg1.png", "workspace", "color", "#ffffff", "game2_but", "color",
                                   "#000000"};
        for (int i = 0; i < expected.size(); i += 3)
            QCOMPARE(tmpl7configFirst(doc, expected[i]).attribute(expected[i + 1]), expected[i + 2]);
        QCOMPARE(tmpl7configFirst(doc, QStringLiteral("help_text")).text(),
                 QStringLiteral("Otáčejte dvojice karet (pexes), které k sobě patří."));
        QCOMPARE(doc.elementsByTagName(QStringLiteral("option")).size(), 7);
        // Read and written again by the dialog, the constant block is the dialog's.
        const QString path = tmpl7configWrite(text.toUtf8());
        zt::Tmpl7Config read;
        QVERIFY(zt::readTmpl7Xml(path, read, nullptr));
        // The wizard put this button at 824 and the dialog puts it at 819, so positions are not
        // carried over from the file that was read.
        QVERIFY(zt::buildTmpl7Xml(read, zt::Tmpl7Writer::Dialog).contains(QStringLiteral("<new_but left=\"819\"")));
    }
};

// Creates the application object before the slots run, and unchosenCardFont takes its default font
// from it. The moc include below is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_MAIN(TestTmpl7Config)
#include "tst_tmpl7config.moc"
