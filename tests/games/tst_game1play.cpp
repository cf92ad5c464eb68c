// The rules of the caterpillar game in its page item: the start screen and
// its buttons, the speeds, right and wrong bites with their sounds, the win
// and its walk, the loss, the keys, phrases with gaps, the hints and the
// configurator's return.

#include "game1fixture.h"
#include "gamefixture.h"
#include "games/caterpillar/game1item.h"
#include "games/caterpillar/game1itemsegment.h"
#include "games/widgets/gamecontrollerarrows.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTest>

using game1fixture::Config;
using game1fixture::RecordingPlayer;
using game1fixture::pieceOf;
using game1fixture::steerOnto;
using zt::Game1Item;
using zt::Game1ItemW;

namespace {

const QString folder = QStringLiteral("swf/user_swf/exc0001/");

} // namespace

class TestGame1Play : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    RecordingPlayer *player = nullptr;

    // The game on the page at 400 x 300, its sounds going to the recorder.
    Game1Item *insert(const Config &config)
    {
        static int serial = 0;
        const QString config1 = QStringLiteral("swf/user_swf/exc%1/game1_config.xml").arg(++serial, 4, 10, QLatin1Char('0'));
        auto *item = dynamic_cast<Game1Item *>(gamefixture::insertGame(window.get(), config1, config.xml()));
        if (!item)
            return nullptr;
        item->resizeTo(400, 300);
        player = new RecordingPlayer;
        item->setAudioPlayer(player);
        return item;
    }
    QStringList sounds() const
    {
        QStringList names;
        for (const QString &path : player->opened)
            names << path.section(QLatin1Char('/'), -1);
        return names;
    }

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
    }
    void cleanup() { window.reset(); }

    // Start or the four speeds; keys and clicks before a button do nothing;
    // speed 0 moves one cell per press and never by itself.
    void startScreen()
    {
        Config config;
        config.items = game1fixture::textItem({"a", "b"});
        Game1Item *item = insert(config);
        QVERIFY(item);
        Game1ItemW *game = item->gameWidget();
        QCOMPARE(game->size(), QSize(400, 300));
        QVERIFY(game->isStartScreen());
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(game->button(i)->text(), QString::number(i));
            QCOMPARE(game->button(i)->objectName(), QStringLiteral("btnSpd%1").arg(i));
        }
        // e = 400 / 9 = 44: the buttons at 44, 132, 220 and 308.
        QCOMPARE(game->button(2)->geometry(), QRect(220, 128, 44, 44));
        const QPointF head(game->worm()->x(), game->worm()->y());
        QTest::keyClick(game, Qt::Key_Right);
        QTest::mouseClick(game, Qt::LeftButton, Qt::NoModifier, QPoint(10, 150));
        QCOMPARE(QPointF(game->worm()->x(), game->worm()->y()), head);
        QCOMPARE(game->gameState(), QStringLiteral("start"));

        QTest::mouseClick(game->button(0), Qt::LeftButton);
        QVERIFY(!game->isStartScreen());
        QVERIFY(!game->button(0)->isVisible());
        QCOMPARE(game->worm()->interval(), 0);
        QVERIFY(game->wordByWord());
        QTest::keyClick(game, Qt::Key_Down);
        QCOMPARE(game->worm()->y(), head.y() + game->cellHeight());
        QVERIFY(!game->worm()->isStepping());
        // A press on the pad's right band turns the worm right and lights the band.
        QTest::mouseClick(game, Qt::LeftButton, Qt::NoModifier, QPoint(390, 150));
        QCOMPARE(game->worm()->angle(), 0);
        QCOMPARE(game->arrows()->rightGlowValue(), 255);
        // Space during play does nothing.
        const QString before = game->describe();
        QTest::keyClick(game, Qt::Key_Space);
        QCOMPARE(game->describe(), before);

        Config plain = config;
        plain.menu = QStringLiteral("false");
        plain.custom = 250;
        Game1ItemW *single = insert(plain)->gameWidget();
        QCOMPARE(single->button(0)->text(), QStringLiteral("Start"));
        QVERIFY(!single->button(1));
        QCOMPARE(single->button(0)->geometry(), QRect(156, 150, 88, 44));
        single->on_btnSpd0_clicked();
        QCOMPARE(single->worm()->interval(), 250);
    }

    // A 4 x 3 grid has no room for a six-letter word: 12 is not above 12.
    void noRoom()
    {
        Config config;
        config.gridWidth = 4;
        config.gridHeight = 3;
        config.items = game1fixture::textItem({"k", "o", "č", "i", "c", "e"});
        Game1ItemW *game = insert(config)->gameWidget();
        QVERIFY(game->current());
        QVERIFY(game->pieces().isEmpty());
        config.items = game1fixture::textItem({"k", "o", "č", "k", "a"});
        QCOMPARE(insert(config)->gameWidget()->pieces().size(), 5);
    }

    // "ab": biting a plays b's sound (or the right sound) and puts a on a
    // segment; biting b wins, the worm walks off and the game starts again
    // after ((W / cell) + 2 + 2) x 500 ms.
    void rightBitesWin_data()
    {
        QTest::addColumn<QString>("soundOfB");
        QTest::addColumn<QString>("heard");
        QTest::newRow("part sound") << "b.mp3"
                                    << "b.mp3";
        QTest::newRow("right sound") << ""
                                     << "spravne.mp3";
    }
    void rightBitesWin()
    {
        QFETCH(QString, soundOfB);
        QFETCH(QString, heard);
        Config config;
        config.gridWidth = 4;
        config.gridHeight = 3;
        config.correct = QStringLiteral("spravne.mp3");
        config.winText = QStringLiteral("Výborně");
        config.items = game1fixture::textItem({"a", "b"}, {"a.mp3", soundOfB});
        Game1ItemW *game = insert(config)->gameWidget();
        game->on_btnSpd0_clicked();
        QCOMPARE(game->pieces().size(), 2);
        // What a player sees: the cells of the pieces, then the head on a's cell.
        const int a = game->pieces().indexOf(pieceOf(game, "a"));
        const QPoint cellOfA = game->pieceCells().at(a);
        QVERIFY(QRect(0, 0, 4, 3).contains(cellOfA));
        QVERIFY(game->describe().contains(QStringLiteral("a@%1,%2").arg(cellOfA.x()).arg(cellOfA.y())));
        steerOnto(game, pieceOf(game, "a"));
        QCOMPARE(game->headCell(), cellOfA);
        QCOMPARE(sounds(), QStringList{heard});
        QCOMPARE(game->pieces().size(), 1);
        QCOMPARE(game->partIndex(), 1);
        QVERIFY(game->worm()->segments().first()->hasPicture());
        QCOMPARE(game->gameState(), QStringLiteral("playing"));

        steerOnto(game, pieceOf(game, "b"));
        QCOMPARE(game->gameState(), QStringLiteral("won"));
        QCOMPARE(game->wins(), 1);
        QVERIFY(game->pieces().isEmpty());
        QCOMPARE(game->finalText(), QStringLiteral("Výborně"));
        QVERIFY(game->restartTimer().isActive());
        QCOMPARE(game->restartTimer().interval(), (400 / game->cellWidth() + 2 + 2) * 500);
        // The worm enters from the right, one cell below the top, carrying a and b.
        QCOMPARE(game->worm()->x(), double(400 - game->cellWidth()));
        QCOMPARE(game->worm()->segments().size(), 3);
        QVERIFY(game->worm()->isStepping());
        QCOMPARE(game->worm()->interval(), 500);
        // It walks on across the whole game, one cell a step, until the
        // restart: the head reaches the left edge and leaves it.
        const int cell = game->worm()->cellWidth();
        const int steps = 400 / cell + 2 + 2;
        for (int step = 2; step <= steps; ++step) {
            game->worm()->move();
            QCOMPARE(game->worm()->x(), double(400 - step * cell));
            QVERIFY2(game->worm()->isStepping(), qPrintable(QStringLiteral("stopped after %1 steps").arg(step)));
        }
        QVERIFY(game->worm()->x() < 0);
        QCOMPARE(game->gameState(), QStringLiteral("won"));

        game->slot_restart();
        QCOMPARE(game->gameState(), QStringLiteral("playing"));
        QCOMPARE(game->pieces().size(), 2);
        QVERIFY(game->finalText().isEmpty());
    }

    // A wrong bite plays the wrong sound and loses; in order the same word
    // comes again. With a loss text the screen waits for Space or a click;
    // without one the game starts again at once.
    void wrongBite()
    {
        Config config;
        config.inOrder = QStringLiteral("true");
        config.wrong = QStringLiteral("spatne.mp3");
        config.lossText = QStringLiteral("Chyba");
        config.items = game1fixture::textItem({"a", "b"}) + game1fixture::textItem({"c", "d"});
        Game1ItemW *game = insert(config)->gameWidget();
        game->on_btnSpd0_clicked();
        const zt::Game1ItemChoice *word = game->current();
        QCOMPARE(word->src, QStringLiteral("ab"));
        steerOnto(game, pieceOf(game, "b"));
        QCOMPARE(sounds(), QStringList{"spatne.mp3"});
        QCOMPARE(game->gameState(), QStringLiteral("lost"));
        QCOMPARE(game->finalText(), QStringLiteral("Chyba"));
        QVERIFY(game->pieces().isEmpty());
        QTest::keyClick(game, Qt::Key_Right);
        QCOMPARE(game->gameState(), QStringLiteral("lost"));
        QTest::keyClick(game, Qt::Key_Space);
        QCOMPARE(game->gameState(), QStringLiteral("playing"));
        QCOMPARE(game->current(), word);

        steerOnto(game, pieceOf(game, "b"));
        QTest::mouseClick(game, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        QCOMPARE(game->gameState(), QStringLiteral("playing"));
        QCOMPARE(game->current(), word);

        config.lossText.clear();
        config.collision = QStringLiteral("naraz.mp3");
        Game1ItemW *quick = insert(config)->gameWidget();
        quick->on_btnSpd0_clicked();
        steerOnto(quick, pieceOf(quick, "b"));
        QCOMPARE(quick->losses(), 1);
        QCOMPARE(quick->gameState(), QStringLiteral("playing"));
        QCOMPARE(quick->pieces().size(), 2);
        // The border: the collision sound.
        quick->worm()->setPosition(quick->playArea().left(), quick->playArea().top());
        quick->slot_upArrow();
        QCOMPARE(sounds(), QStringList({"spatne.mp3", "naraz.mp3"}));
        QCOMPARE(quick->losses(), 2);
    }

    // "ab cd": only the first word lies on the board; when it is eaten the gap
    // is passed and the second word comes; eating it wins.
    void phrase()
    {
        Config config;
        config.items = game1fixture::textItem({"a", "b", " ", "c", "d"});
        Game1ItemW *game = insert(config)->gameWidget();
        game->on_btnSpd0_clicked();
        QCOMPARE(game->pieces().size(), 2);
        QVERIFY(pieceOf(game, "a") && pieceOf(game, "b"));
        steerOnto(game, pieceOf(game, "a"));
        steerOnto(game, pieceOf(game, "b"));
        QCOMPARE(game->partIndex(), 3);
        QCOMPARE(game->pieces().size(), 2);
        QVERIFY(pieceOf(game, "c") && pieceOf(game, "d"));
        QCOMPARE(game->carried().size(), 3);
        QVERIFY(game->carried().at(2).isNull());
        steerOnto(game, pieceOf(game, "c"));
        QCOMPARE(game->gameState(), QStringLiteral("playing"));
        steerOnto(game, pieceOf(game, "d"));
        QCOMPARE(game->gameState(), QStringLiteral("won"));
    }

    // The spoken hint: the part to find, repeated every delay; off is silent.
    void hints()
    {
        Config config;
        config.items = game1fixture::textItem({"a", "b"}, {"a.mp3", "b.mp3"}, "ab.mp3");
        Game1Item *item = insert(config);
        Game1ItemW *game = item->gameWidget();
        QVERIFY(!game->hintTimer().isActive());
        // The hints come with the file read again, into the recorder.
        config.hintType = QStringLiteral("part");
        config.delay = 3;
        QFile file(game->configPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config.xml());
        file.close();
        game->reloadConfig();
        QVERIFY(!sounds().isEmpty());
        QCOMPARE(sounds().last(), QStringLiteral("a.mp3"));
        player->opened.clear();
        QVERIFY(game->hintTimer().isActive());
        QCOMPARE(game->hintTimer().interval(), 3000);
        game->slot_playHint();
        QCOMPARE(sounds(), QStringList{"a.mp3"});
        config.hintType = QStringLiteral("item");
        file.open(QIODevice::WriteOnly);
        file.write(config.xml());
        file.close();
        game->reloadConfig();
        QCOMPARE(sounds().last(), QStringLiteral("ab.mp3"));
        config.hintType = QStringLiteral("off");
        file.open(QIODevice::WriteOnly);
        file.write(config.xml());
        file.close();
        player->opened.clear();
        game->reloadConfig();
        QVERIFY(!game->hintTimer().isActive());
        QVERIFY(player->opened.isEmpty());
    }

    // "Upravit hru...": the configurator gets the item with the grid's columns
    // and rows; accepting it reads the file again and shows the start screen.
    void configurator()
    {
        Config config;
        config.gridWidth = 4;
        config.gridHeight = 3;
        config.items = game1fixture::textItem({"a", "b"});
        Game1Item *item = insert(config);
        Game1ItemW *game = item->gameWidget();
        game->on_btnSpd0_clicked();
        QVERIFY(!game->isStartScreen());
        const QList<QAction *> actions = item->prepareContextMenu()->actions();
        int edit = 0;
        while (edit < actions.size() && actions.at(edit)->text() != QStringLiteral("Upravit hru..."))
            ++edit;
        QVERIFY(edit < actions.size());
        QCOMPARE(actions.value(edit + 1)->text(), QStringLiteral("Změnit na symbol"));

        QList<QSize> presets;
        int answer = 0;
        zt::GameClass withDialog = zt::setGameClass(1, zt::GameClass());
        const zt::GameClass previous = withDialog;
        withDialog.configurator = [&](const QString &path, zt::GraphicsFileItem *from) {
            auto *game1 = dynamic_cast<Game1Item *>(from);
            presets << (game1 ? QSize(game1->presetGridColumns(), game1->presetGridRows()) : QSize());
            if (answer) {
                Config edited;
                edited.gridWidth = 5;
                edited.items = game1fixture::textItem({"x", "y", "z"});
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.write(edited.xml());
            }
            return answer;
        };
        zt::setGameClass(1, withDialog);
        item->slot_configurator();
        QCOMPARE(presets, QList<QSize>{QSize(4, 3)});
        QVERIFY(!game->isStartScreen());
        answer = 1;
        item->slot_configurator();
        zt::setGameClass(1, previous);
        QVERIFY(game->isStartScreen());
        QCOMPARE(game->gridColumns(), 5);
        QCOMPARE(game->choices().size(), 1);
        QCOMPARE(game->current()->src, QStringLiteral("xyz"));
        QVERIFY(game->button(3)->isVisible());
        QVERIFY(game->button(3)->isEnabled());
    }
};

ZT_TEST_MAIN(TestGame1Play)
#include "tst_game1play.moc"
