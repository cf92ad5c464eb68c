// The caterpillar game's reader: the settings of game1_config.xml, the levels
// and their parts, the older files, broken and hostile files.

#include "game1fixture.h"

#include <QMessageBox>
#include <QPushButton>

using game1fixture::Config;
using game1fixture::openGame;
using zt::Game1ItemChoice;
using zt::test::ModalAnswerer;

namespace {

// Goes in front of the documents that the tests below write by hand; those built with Config are
// opened as the fixture returns them.
const QByteArray prolog = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n";

} // namespace

// Each test puts a game1_config.xml together, opens a game from it and compares what the game's
// getters return with the text that went in; missingFile alone builds the widget directly, on an
// empty folder. Where a message box is expected, the ModalAnswerer is created before the game,
// because the box comes up while the game is being opened and a modal box would hold the test
// until it is answered.
class TestGame1Model : public QObject {
    Q_OBJECT

private slots:
    // The file of a new configurator with one word.
    void currentVersion()
    {
        Config config;
        config.items = game1fixture::textItem({"k", "o", "s"}, {"k.mp3", "", "s.mp3"}, "kos.mp3")
                       + game1fixture::imageItem({"a.png", "b.png"});
        // The quotes and the ampersand are raw here, and the replacement on the finished XML below
        // escapes them. That search text has to match the attribute exactly as the fixture writes
        // it; otherwise the document stays malformed.
        config.winText = QStringLiteral("a & b < \"c\"");
        config.items.replace(QStringLiteral("header=\"\""), QStringLiteral("header=\"&amp; &lt; &quot;\""));
        QString xml = QString::fromUtf8(config.xml());
        xml.replace(QStringLiteral("winText=\"a & b < \"c\"\""), QStringLiteral("winText=\"a &amp; b &lt; &quot;c&quot;\""));
        auto game = openGame(xml.toUtf8());
        QCOMPARE(game->version(), 2);
        QVERIFY(game->hasSpeedMenu());
        QCOMPARE(game->customInterval(), 0);
        // The same three intervals come back in oldFormat as the custom interval of difficulties 2
        // to 4.
        QCOMPARE(QList<int>({game->speed(1), game->speed(2), game->speed(3)}), QList<int>({500, 350, 250}));
        QCOMPARE(game->gridColumns(), 8);
        QCOMPARE(game->gridRows(), 6);
        QCOMPARE(game->hintDelay(), 3);
        QCOMPARE(game->hintType(), QStringLiteral("off"));
        QCOMPARE(game->pieceColour(), QColor(Qt::white));
        QCOMPARE(game->pieceFont().family(), QStringLiteral("Sans"));
        QCOMPARE(game->wormSize(), 1);
        QCOMPARE(game->winText(), QStringLiteral("a & b < \"c\""));

        QCOMPARE(game->choices().size(), 2);
        const Game1ItemChoice *word = game->choices().at(0);
        QCOMPARE(word->src, QStringLiteral("kos"));
        QCOMPARE(word->partValues, QStringList({"k", "o", "s"}));
        // The part without a sound keeps its empty entry, so sounds and values share one index:
        // "s.mp3" stays at 2, beside "s".
        QCOMPARE(word->partSounds, QStringList({"k.mp3", "", "s.mp3"}));
        QCOMPARE(word->sound, QStringLiteral("kos.mp3"));
        QCOMPARE(word->header, QStringLiteral("& < \""));
        // An index past the last part gives an empty string; the word has three parts, 0 to 2.
        QCOMPARE(word->partValue(7), QString());
        const Game1ItemChoice *pictures = game->choices().at(1);
        // Picture names are joined with "//", whereas the letters of the word above run together
        // as "kos".
        QCOMPARE(pictures->src, QStringLiteral("a.png//b.png"));
        QCOMPARE(pictures->partCount(), 2);
    }

    // Words with gaps; levels and parts where they do not belong; missing
    // numbers; colours that are not colours.
    void oddLevels()
    {
        // The item and the part ahead of choice_list must not count. Of the two items inside it,
        // the one of type "video" is still a level, but its part is dropped, hence two choices and
        // a part count of 0 for the second.
        const QByteArray xml = prolog + "<game version=\"2\" font_color=\"notacolour\">\n"
                               "<item type=\"text\" src=\"lost\"><part value=\"x\"/></item>\n"
                               "<part value=\"y\"/>\n"
                               "<choice_list>\n"
                               "<item type=\"text\" src=\"\"><part value=\"p\"/><part value=\" \"/>"
                               "<part value=\"s\"/></item>\n"
                               "<item type=\"video\"><part value=\"v\"/></item>\n"
                               "</choice_list></game>";
        auto game = openGame(xml);
        QCOMPARE(game->choices().size(), 2);
        const Game1ItemChoice *phrase = game->choices().at(0);
        // The value of a single space must survive the reading untrimmed, since isGap is asked
        // about that very value.
        QCOMPARE(phrase->partValues, QStringList({"p", " ", "s"}));
        QVERIFY(Game1ItemChoice::isGap(phrase->partValue(1)));
        QCOMPARE(phrase->badCount, 0);
        QCOMPARE(game->choices().at(1)->partCount(), 0);
        QCOMPARE(game->pieceColour(), QColor(Qt::white));
        QCOMPARE(game->pieceFont().family(), QStringLiteral("Sans"));
    }

    // Files without a version: the speed level of the root, the cell size of
    // the segment, the grid element passed over.
    void oldFormat_data()
    {
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<int>("interval");
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("2") << 2 << 500;
        QTest::newRow("3") << 3 << 350;
        QTest::newRow("4") << 4 << 250;
        QTest::newRow("5") << 5 << 100;
        // An unknown difficulty gives interval 0, as 1 does, yet speedIndex still reports the 7
        // from the file.
        QTest::newRow("other") << 7 << 0;
    }
    void oldFormat()
    {
        QFETCH(int, difficulty);
        QFETCH(int, interval);
        // The root has no version attribute, which reads as version 0. The grid element says 3 by
        // 3 and show="false", so a reader that took it into account would fail the checks on
        // gridShown and on the counts.
        const QByteArray xml = prolog + "<game difficulty=\"" + QByteArray::number(difficulty)
                               + "\" grid=\"true\">\n<worm size=\"2\"><segment width=\"40\" height=\"40\"/></worm>\n"
                                 "<grid width=\"3\" height=\"3\" show=\"false\"/>\n</game>";
        auto game = openGame(xml, QSize(400, 300));
        QCOMPARE(game->version(), 0);
        QCOMPARE(game->customInterval(), interval);
        QCOMPARE(game->speedIndex(), difficulty);
        QVERIFY(!game->hasSpeedMenu());
        QVERIFY(game->gridShown());
        QCOMPARE(game->segmentSize(), QSize(40, 40));
        // On a page: 380 / 40 columns and 280 / 40 rows, not the grid element's.
        QCOMPARE(game->gridColumns(), 9);
        // 280 / 40 is exactly 7, while 380 / 40 is 9.5 and loses its fraction to give 9; the half
        // cell left over is not used.
        QCOMPARE(game->gridRows(), 7);
    }

    // An old file without a segment has no grid and lays out nothing (it
    // divided by the missing cell size).
    void oldFormatWithoutSegment()
    {
        Config config;
        QByteArray xml = prolog + "<game difficulty=\"2\"><choice_list>"
                         + game1fixture::textItem({"a", "b"}).toUtf8() + "</choice_list></game>";
        auto game = openGame(xml);
        QCOMPARE(game->gridColumns(), 0);
        QCOMPARE(game->gridRows(), 0);
        // The level does have two parts, but with 0 columns and 0 rows there is no cell to put
        // them on.
        QVERIFY(game->pieces().isEmpty());
        QCOMPARE(game->playArea().width(), 0);
    }

    // The old choice element is reported once per level; the reading goes on.
    void oldChoices()
    {
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        answer.setRepeat(true);
        const QByteArray xml = prolog + "<game><choices><item type=\"text\"/></choices><choices/>"
                               "<final_item winText=\"Hurá\"/></game>";
        auto game = openGame(xml);
        // Two choices elements but a single box: the first holds one item and the empty second one
        // adds no report.
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Zjištěna stará verze konfiguračního souboru.")});
        // final_item stands after the old elements, so its text shows that the reader went on past
        // them.
        QCOMPARE(game->winText(), QStringLiteral("Hurá"));
        QVERIFY(game->choices().isEmpty());
    }

    // Counts from the file are held to 1 to 999 before anything is made.
    void caps()
    {
        Config config;
        config.gridWidth = 5000;
        config.gridHeight = 0;
        // These 1002 short levels and the long one after them make 1003. Only 999 are kept, so the
        // long level is cut off and its parts cannot be checked in this game.
        for (int i = 0; i < 1002; ++i)
            config.items += QStringLiteral("<item type=\"text\"><part value=\"a\"/></item>\n");
        QString many;
        for (int i = 0; i < 1005; ++i)
            many += QStringLiteral("<part value=\"b\"/>");
        config.items += QStringLiteral("<item type=\"text\">") + many + QStringLiteral("</item>\n");
        auto game = openGame(config.xml());
        QCOMPARE(game->gridColumns(), 999);
        QCOMPARE(game->gridRows(), 1);
        QCOMPARE(game->choices().size(), 999);
        // With 999 columns, a play area narrower than 999 pixels would give a cell width of 0 by
        // whole-number division; the width has to stay at least 1.
        QVERIFY(game->cellWidth() >= 1);

        // The long level alone in a file, where the limit on levels does not reach it: 1005 parts
        // come down to 999.
        Config longWord;
        longWord.items = QStringLiteral("<item type=\"text\">") + many + QStringLiteral("</item>\n");
        auto single = openGame(longWord.xml());
        QCOMPARE(single->choices().first()->partCount(), 999);
    }

    // The file ends, or breaks, inside an element being passed over: the box
    // names it; broken elsewhere the reading ends without a word. What was
    // read before stays.
    void endInsideElement_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QStringList>("texts");
        const QStringList finalItem{QStringLiteral("Nenalezen ukončovací tag /final_item.")};
        QTest::newRow("cut short") << QByteArray("<final_item win=\"v.png\" winText=\"Hurá\"><x>") << finalItem;
        // The end tag y does not match the open x, so the error falls inside final_item, as does
        // the end of the file in the row above.
        QTest::newRow("broken while passed over")
            << QByteArray("<final_item win=\"v.png\" winText=\"Hurá\"><x></y></final_item></game>") << finalItem;
        // Here final_item is already closed and the stray end tag of worm comes directly under
        // game, so no box is expected.
        QTest::newRow("broken between elements")
            << QByteArray("<final_item win=\"v.png\" winText=\"Hurá\"/></worm></game>") << QStringList();
    }

    void endInsideElement()
    {
        QFETCH(QByteArray, tail);
        QFETCH(QStringList, texts);
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        const QByteArray xml = prolog + "<game version=\"2\"><sounds wrong=\"w.mp3\"/>" + tail;
        auto game = openGame(xml);
        QCOMPARE(answer.texts(), texts);
        QCOMPARE(game->wrongSound(), QStringLiteral("w.mp3"));
        // winText is an attribute of the start tag, so it is known before the reader passes over
        // the broken content.
        QCOMPARE(game->winText(), QStringLiteral("Hurá"));
    }

    // No file: the box, and a start screen without a game.
    void missingFile()
    {
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("empty"));
        zt::Game1ItemW game(nullptr, folder, nullptr);
        // Sizing the game must work without a configuration too; the checks on current and pieces
        // come after it.
        game1fixture::resizeGame(&game, QSize(400, 300));
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        QVERIFY(game.isStartScreen());
        QVERIFY(!game.current());
        QVERIFY(game.pieces().isEmpty());
        // With no file read, the first button is the plain start button.
        QCOMPARE(game.button(0)->text(), QStringLiteral("Start"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included below,
// after the full definition.
ZT_TEST_MAIN(TestGame1Model)
#include "tst_game1model.moc"
