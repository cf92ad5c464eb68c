// The listening game's reading of game5_config.xml: the values it takes, the
// speaker and feedback pictures with their fallbacks (names that leave the
// media folder count as missing), the completion of the levels with cards of
// other levels, and the files it cannot read.

#include "game5fixture.h"
#include "support/testenv.h"

#include <QMainWindow>
#include <QSet>
#include <QtTest>

using game5fixture::choice;
using game5fixture::Config;
using game5fixture::item;
using game5fixture::openGame;
using zt::Game5Choice;
using zt::Game5ChoiceItem;
using zt::test::ModalAnswerer;

namespace {

QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

bool sameCard(const Game5ChoiceItem &a, const Game5ChoiceItem &b)
{
    return a.src == b.src && a.hint == b.hint;
}

} // namespace

class TestGame5Model : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
        qsrand(7);
    }
    void cleanup() { window.reset(); }

    // What the configurator writes, as the game reads it.
    void readsValues()
    {
        Config config;
        config.type = QStringLiteral("memory");
        config.game = QStringLiteral("random=\"true\" keep_cards=\"true\" min_answers=\"3\" background=\"\" "
                                     "background_color=\"#ff112233\" font=\"DejaVu Serif\" font_color=\"#0000ff\"");
        config.graphics = QStringLiteral("icon_size=\"40\" icon_align=\"left\" style=\"horizontal\" "
                                         "align=\"center\" final_image=\"\" show_icons=\"true\"");
        config.boxes = QStringLiteral("  <box color=\"#fffbe3d7\" icon=\"i.png\" background=\"b.png\" />\n"
                                      "  <box color=\"\" icon=\"\" background=\"\" />\n");
        config.choices = choice(item(QStringLiteral("pes"), QStringLiteral("pes.wav"), true, QStringLiteral("Haf")),
                                QString(), QStringLiteral("images"), QStringLiteral("Kdo štěká?"));
        auto game = openGame(config.xml());
        auto *w = game.widget();
        QVERIFY(w->isMemoryMode());
        QVERIFY(w->isRandom());
        QVERIFY(w->keepsCards());
        QCOMPARE(w->minAnswers(), 3);
        QCOMPARE(game.item->backgroundColor(), QColor(0x11, 0x22, 0x33));
        QCOMPARE(w->gameFont().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(game.item->gameFont().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(w->fontColor(), QColor(Qt::blue));
        QCOMPARE(w->iconSize(), 40);
        QCOMPARE(w->iconAlign(), QStringLiteral("left"));
        QVERIFY(w->showsIcons());
        QCOMPARE(w->boxStyle(), QStringLiteral("horizontal"));
        QCOMPARE(w->boxAlign(), QStringLiteral("center"));
        QCOMPARE(w->boxStyles().size(), 2);
        QCOMPARE(w->boxStyles().at(0).color, QColor(0xfb, 0xe3, 0xd7));
        QCOMPARE(w->boxStyles().at(0).icon, QStringLiteral("i.png"));
        QCOMPARE(w->boxStyles().at(0).background, QStringLiteral("b.png"));
        QVERIFY(!w->boxStyles().at(1).color.isValid());
        QCOMPARE(w->choices().size(), 1);
        const Game5Choice level = w->choices().at(0);
        QCOMPARE(level.type, QString());
        QCOMPARE(level.hintType, QStringLiteral("images"));
        QCOMPARE(level.text, QStringLiteral("Kdo štěká?"));
        QVERIFY(!level.noCorrect);
        QCOMPARE(level.items.size(), 1);
        QCOMPARE(level.items.at(0).src, QStringLiteral("pes"));
        QCOMPARE(level.items.at(0).hint, QStringLiteral("pes.wav"));
        QCOMPARE(level.items.at(0).text, QStringLiteral("Haf"));
        QVERIFY(level.items.at(0).correct);
        QVERIFY(w->isAnswered());
        QVERIFY(!w->isFinished());
        QCOMPARE(w->currentChoice().type, QStringLiteral("text"));
    }

    void gameType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("memory");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("select") << QStringLiteral("select") << false;
        QTest::newRow("memory") << QStringLiteral("memory") << true;
        QTest::newRow("Memory") << QStringLiteral("Memory") << false;
    }
    void gameType()
    {
        QFETCH(QString, type);
        QFETCH(bool, memory);
        Config config;
        config.type = type;
        auto game = openGame(config.xml());
        QCOMPARE(game.widget()->isMemoryMode(), memory);
    }

    // Card texts and hint texts with the characters XML escapes read back as
    // they were typed.
    void escapedTexts()
    {
        Config config;
        config.choices = choice(item(QStringLiteral("A &amp; &lt;b&gt; &quot;c&quot; 'd'"),
                                     QStringLiteral("zvuky/a&amp;b.wav"), true, QStringLiteral("&lt;&gt;&amp;&quot;")),
                                QStringLiteral("text"), QStringLiteral("sounds"), QStringLiteral("x &amp; y"));
        auto game = openGame(config.xml());
        const Game5Choice level = game.widget()->choices().value(0);
        QCOMPARE(level.items.value(0).src, QStringLiteral("A & <b> \"c\" 'd'"));
        QCOMPARE(level.items.value(0).hint, QStringLiteral("zvuky/a&b.wav"));
        QCOMPARE(level.items.value(0).text, QStringLiteral("<>&\""));
        QCOMPARE(level.text, QStringLiteral("x & y"));
    }

    // A speaker without a size takes a tenth of the width and nine tenths of
    // the height from (5 %, 5 %): in 800 x 600 the rectangle (40, 30, 80 x 540).
    // A size of 0, as a new configuration writes it, reads the same.
    void speakerWithoutSize_data()
    {
        QTest::addColumn<QString>("size");
        QTest::newRow("missing") << QString();
        QTest::newRow("zero") << QStringLiteral(" width=\"0\" height=\"0\"");
    }
    void speakerWithoutSize()
    {
        QFETCH(QString, size);
        game5fixture::writePicture(QStringLiteral("obrazky/repro.png"), 160, 1080);
        Config config;
        config.speaker = QStringLiteral("src=\"obrazky/repro.png\" halign=\"left\" valign=\"top\"") + size;
        auto game = openGame(config.xml());
        QCOMPARE(game.widget()->speaker().rect, QRect(40, 30, 80, 540));
        // A square picture keeps its aspect, at the top left of that strip.
        game5fixture::writePicture(QStringLiteral("obrazky/repro.png"), 200, 200);
        game.widget()->reloadConfig();
        QCOMPARE(game.widget()->speaker().rect, QRect(40, 30, 80, 80));
    }

    // The program reads the file when it creates the game, before its item
    // gives the widget its size: the sizes are taken at reading (a size of 0
    // as a share of the widget then) and the layout of a larger game only
    // moves them; the feedback pictures without a size take the right
    // picture's size fitted into the speaker's strip.
    void picturesSizedWhenRead_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QRect>("speaker");
        QTest::addColumn<QRect>("response");
        QTest::newRow("new configuration") << QStringLiteral(" width=\"0\" height=\"0\"")
                                           << QRect(80, 60, 80, 80) << QRect(80, 140, 80, 80);
        QTest::newRow("given") << QStringLiteral(" width=\"70\" height=\"70\"") << QRect(80, 60, 70, 70)
                               << QRect(80, 130, 70, 70);
    }
    void picturesSizedWhenRead()
    {
        QFETCH(QString, size);
        QFETCH(QRect, speaker);
        QFETCH(QRect, response);
        game5fixture::writePicture(QStringLiteral("obrazky/repro.png"), 300, 300);
        Config config;
        config.speaker = QStringLiteral("src=\"obrazky/repro.png\" halign=\"left\" valign=\"top\"") + size;
        config.response = QStringLiteral("correct=\"\" wrong=\"\" halign=\"left\" valign=\"top\"") + size;
        auto game = openGame(config.xml());
        // Read at 800 x 600, then made twice as large, as a game window does.
        game.item->resizeTo(1600, 1200);
        game.widget()->resize(1600, 1200);
        QCOMPARE(game.widget()->speaker().rect, speaker);
        QCOMPARE(game.widget()->responseRect(), response);
    }

    // Pictures that do not load, and names that leave the media folder, fall
    // back to the program's speaker and feedback pictures; the others stay
    // null.
    void fallbackPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("chybi.png");
        QTest::newRow("outside") << QStringLiteral("../../../../venku.png");
    }
    void fallbackPictures()
    {
        QFETCH(QString, name);
        // The outside file exists: only its place keeps it from being read.
        QDir().mkpath(game5fixture::gameFolder());
        const QString outsidePath = QDir::cleanPath(game5fixture::gameFolder() + QStringLiteral("/../../../../venku.png"));
        QVERIFY(!outsidePath.startsWith(QDir::cleanPath(zt::mediaBaseDir(false))));
        QImage outside(30, 30, QImage::Format_ARGB32);
        outside.fill(Qt::green);
        QVERIFY(outside.save(outsidePath, "PNG"));
        Config config;
        config.speaker = QStringLiteral("src=\"%1\" halign=\"left\" valign=\"top\" width=\"500\" height=\"500\"").arg(name);
        config.response = QStringLiteral("correct=\"%1\" wrong=\"%1\" halign=\"left\" valign=\"top\" width=\"100\" "
                                         "height=\"100\"")
                              .arg(name);
        config.graphics.replace(QStringLiteral("final_image=\"\""), QStringLiteral("final_image=\"%1\"").arg(name));
        config.continueButton = QStringLiteral("src=\"%1\" width=\"50\" height=\"50\"").arg(name);
        auto game = openGame(config.xml());
        auto *w = game.widget();
        QCOMPARE(imageOf(w->speaker().pixmap), imageOf(QPixmap(QStringLiteral(":/general/resources/images/audio.png"))));
        QCOMPARE(imageOf(w->correctImage()), imageOf(QPixmap(QStringLiteral(":/test/resources/images/right2.png"))));
        QCOMPARE(imageOf(w->wrongImage()), imageOf(QPixmap(QStringLiteral(":/test/resources/images/wrong.png"))));
        QVERIFY(!w->correctImage().isNull());
        QVERIFY(!w->wrongImage().isNull());
        QVERIFY(w->finalImage().isNull());
        QVERIFY(w->continueImage().isNull());
    }

    // A response without a size gets the right picture's size, fitted into
    // the speaker's strip; with a size it keeps it.
    void responseSize()
    {
        Config config;
        auto game = openGame(config.xml());
        QCOMPARE(game.widget()->responseRect().size(), QSize(80, 80));
        config.response = QStringLiteral("correct=\"\" wrong=\"\" halign=\"right\" valign=\"bottom\" width=\"120\" "
                                         "height=\"90\"");
        game5fixture::writeConfig(config.xml());
        game.widget()->reloadConfig();
        // Its right and bottom edges stand on the margins' lines x = 40 + 720
        // and y = 30 + 540.
        QCOMPARE(game.widget()->responseRect(), QRect(QPoint(641, 481), QPoint(760, 570)));
    }

    // min_answers 4: a level of two cards gets two distinct cards of the
    // other levels, never correct and never one it holds; a pool too small
    // leaves a level smaller; keep_cards adds none.
    void distractors_data()
    {
        QTest::addColumn<QString>("keep");
        QTest::addColumn<int>("minAnswers");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("fill to 4") << QStringLiteral("false") << 4 << QList<int>{4, 4, 4};
        QTest::newRow("fill to 3") << QStringLiteral("false") << 3 << QList<int>{3, 3, 3};
        QTest::newRow("kept") << QStringLiteral("true") << 4 << QList<int>{2, 3, 1};
    }
    void distractors()
    {
        QFETCH(QString, keep);
        QFETCH(int, minAnswers);
        QFETCH(QList<int>, sizes);
        for (int seed = 1; seed <= 5; ++seed) {
            qsrand(seed);
            Config config;
            config.game = QStringLiteral("random=\"false\" keep_cards=\"%1\" min_answers=\"%2\" font=\"Arial\"")
                              .arg(keep)
                              .arg(minAnswers);
            // B is twice in the file: the pool holds it once.
            config.choices = choice(item(QStringLiteral("A"), QStringLiteral("a.wav"), true)
                                    + item(QStringLiteral("B"), QStringLiteral("b.wav"), false))
                             + choice(item(QStringLiteral("B"), QStringLiteral("b.wav"), true)
                                      + item(QStringLiteral("C"), QStringLiteral("c.wav"), false)
                                      + item(QStringLiteral("D"), QStringLiteral("d.wav"), false))
                             + choice(item(QStringLiteral("E"), QStringLiteral("e.wav"), true));
            auto game = openGame(config.xml());
            const QList<Game5Choice> levels = game.widget()->choices();
            QCOMPARE(levels.size(), 3);
            for (int l = 0; l < 3; ++l) {
                const QList<Game5ChoiceItem> cards = levels.at(l).items;
                QCOMPARE(cards.size(), sizes.at(l));
                int correct = 0;
                for (int i = 0; i < cards.size(); ++i) {
                    correct += cards.at(i).correct ? 1 : 0;
                    for (int j = 0; j < i; ++j)
                        QVERIFY2(!sameCard(cards.at(i), cards.at(j)), qPrintable(cards.at(i).src));
                }
                QCOMPARE(correct, 1);
            }
            // The cards of the file come first, in their order.
            QCOMPARE(levels.at(0).items.at(0).src, QStringLiteral("A"));
            QCOMPARE(levels.at(0).items.at(1).src, QStringLiteral("B"));
        }
    }

    // A level without a correct card gets one at random when levels are
    // completed, each card in its turn for some seed.
    void randomCorrect()
    {
        QSet<QString> chosen;
        for (int seed = 1; seed <= 30; ++seed) {
            qsrand(seed);
            Config config;
            config.choices = choice(item(QStringLiteral("A"), QStringLiteral("a.wav"), false)
                                    + item(QStringLiteral("B"), QStringLiteral("b.wav"), false)
                                    + item(QStringLiteral("C"), QStringLiteral("c.wav"), false));
            auto game = openGame(config.xml());
            const Game5Choice level = game.widget()->choices().value(0);
            QVERIFY(!level.noCorrect);
            int correct = 0;
            for (const Game5ChoiceItem &card : level.items) {
                if (card.correct) {
                    ++correct;
                    chosen << card.src;
                }
            }
            QCOMPARE(correct, 1);
        }
        QCOMPARE(chosen.size(), 3);
    }

    // Elements in other places are passed over with their contents; a known
    // element nested without limit is passed over beyond the depth a reader
    // takes, and what lies before it stays.
    void elementsInOtherPlaces()
    {
        Config config;
        config.choices = item(QStringLiteral("X"), QStringLiteral("x.wav"), true)
                         + QStringLiteral("<speaker src=\"\" width=\"5\" height=\"5\" />\n")
                         + choice(item(QStringLiteral("A"), QStringLiteral("a.wav"), true))
                         + QStringLiteral("<extra><choice type=\"text\">") + item(QStringLiteral("Z"), QString(), true)
                         + QStringLiteral("</choice></extra>\n");
        QByteArray xml = config.xml();
        xml.replace("<graphics", "<box color=\"#ff000000\" />\n<graphics");
        auto game = openGame(xml);
        QCOMPARE(game.widget()->choices().size(), 1);
        // X and Z lie in other places: no card of them joins A.
        QCOMPARE(game.widget()->choices().at(0).items.size(), 1);
        QCOMPARE(game.widget()->choices().at(0).items.at(0).src, QStringLiteral("A"));
        QCOMPARE(game.widget()->boxStyles().size(), 4);

        QByteArray deep = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game type=\"select\">"
                          "<choices><choice type=\"text\"><item src=\"A\" hint=\"\" correct=\"true\" /></choice>";
        for (int i = 0; i < 20000; ++i)
            deep += "<choices>";
        deep += "<choice type=\"text\"><item src=\"Z\" hint=\"\" correct=\"true\" /></choice>";
        for (int i = 0; i < 20000; ++i)
            deep += "</choices>";
        deep += "</choices></game>";
        auto deepGame = openGame(deep);
        QCOMPARE(deepGame.widget()->choices().size(), 1);
        QCOMPARE(deepGame.widget()->choices().at(0).items.at(0).src, QStringLiteral("A"));
    }

    // A missing keep_cards keeps the value read before; a file without the
    // end tag of an element it passes over says so, and what it read stays.
    void reloadAndBrokenFile()
    {
        Config config;
        config.game.replace(QStringLiteral("keep_cards=\"false\""), QStringLiteral("keep_cards=\"true\""));
        config.choices = choice(item(QStringLiteral("A"), QStringLiteral("a.wav"), true));
        auto game = openGame(config.xml());
        QVERIFY(game.widget()->keepsCards());
        config.game.replace(QStringLiteral("keep_cards=\"true\" "), QString());
        game5fixture::writeConfig(config.xml());
        game.widget()->reloadConfig();
        QVERIFY(game.widget()->keepsCards());

        QByteArray broken = config.xml();
        broken.replace("</choices>\n</game>", "<notes>");
        game5fixture::writeConfig(broken);
        ModalAnswerer answer([](QWidget *modal) { modal->close(); });
        game.widget()->reloadConfig();
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Nenalezen ukončovací tag /notes.")});
        QCOMPARE(game.widget()->choices().size(), 1);
    }

    // No file: the message, no levels and no speaker, so no round starts.
    void missingFile()
    {
        QDir().mkpath(game5fixture::gameFolder());
        QFile::remove(game5fixture::gameFolder() + QStringLiteral("/game5_config.xml"));
        zt::FileItem row;
        row.type = QStringLiteral("game");
        row.src = game5fixture::configName;
        row.width = 800;
        row.height = 600;
        ModalAnswerer answer([](QWidget *modal) { modal->close(); });
        zt::Game5Item item(nullptr, row, true, 0);
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        auto *w = item.gameWidget();
        QVERIFY(w->choices().isEmpty());
        QVERIFY(w->speaker().pixmap.isNull());
        for (const QPoint &p : {QPoint(60, 60), QPoint(400, 300), QPoint(5, 5)})
            game5fixture::click(w, p);
        QVERIFY(w->boxes().isEmpty());
        QVERIFY(!w->isChoiceShown());
        QVERIFY(!w->isOverlayShown());
        QCOMPARE(answer.answered(), 1);
    }
};

ZT_TEST_MAIN(TestGame5Model)
#include "tst_game5model.moc"
