// The recognition-cards game at play, its timers stepped by hand: the speed
// menu the file gives, the layout of a level with and without the deck, the
// turn and flight of a card with and without caption, the end of a level at
// the deck and the closing pictures, the automatic play, and the files the
// game refuses.

#include "configfiles.h"
#include "game11fixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using game11fixture::item;
using game11fixture::level;
using game11fixture::openGame;
using game11fixture::stepUntil;
using game11fixture::writeFolder;
using zt::Game11Card;
using zt::Game11ItemW;

namespace {

QStringList game11ButtonTexts(Game11ItemW *game)
{
    QStringList out;
    for (QPushButton *button : game->speedMenu()->buttons())
        out << button->text() + QLatin1Char('=') + button->property("gameSpeed").toString();
    return out;
}

// Opens the card at the index and steps until it rests in the middle.
bool game11Open(Game11ItemW *game, Game11Card *card)
{
    QTest::mouseClick(game, Qt::LeftButton, {}, card->rect.center());
    return stepUntil(game, [&] { return !card->moving && card->flipPhase == 0 && card->rect == game->middleSquare(); })
           > 0;
}

// Clicks the card in the middle until it is home again.
bool game11SendHome(Game11ItemW *game, Game11Card *card)
{
    for (int i = 0; i < 2 && !card->returning; ++i)
        QTest::mouseClick(game, Qt::LeftButton, {}, card->rect.center());
    return stepUntil(game, [&] { return game->table().openCard == nullptr; }) > 0;
}

const QString kDeck = QStringLiteral("<back width=\"100\" height=\"100\" src=\"deck.png\"/>");

// The automatic clicks run by hand until the level is finished: the delay
// the game waits after each ("-" when it waits for none).
QStringList game11AutoWaits(Game11ItemW *game)
{
    game->stepTimer()->stop();
    game->autoTimer()->stop();
    QStringList waits;
    for (int round = 0; round < 8 && !game->isFinished(); ++round) {
        game->slot_autoClick();
        stepUntil(game, [&] {
            const Game11Card *open = game->table().openCard;
            return !open || (!open->moving && open->flipPhase == 0);
        });
        waits << (game->autoTimer()->isActive() ? QString::number(game->autoTimer()->interval()) : QStringLiteral("-"));
        game->autoTimer()->stop();
    }
    return waits;
}

} // namespace

class TestGame11Play : public QObject {
    Q_OBJECT

private slots:
    // Two speeds, one in the short form, give the buttons "0", "1" and "2";
    // a speed of zero adds none; the menu takes the first clicks.
    void speedMenu()
    {
        auto game = openGame(writeFolder(
            QString(), QStringLiteral("<speed show=\"2000\" description=\"3000\" returned=\"1000\"/>"
                                      "<speed value=\"0\"/><speed value=\"1500\"/>")
                           + level(1, 1, item(QStringLiteral("red.png")))));
        QCOMPARE(game11ButtonTexts(game.get()), (QStringList{"0=-1", "1=0", "2=1"}));
        QCOMPARE(game->speeds().size(), 2);
        QCOMPARE(game->speeds().at(0), (zt::Game11Speed{2000, 3000, 1000}));
        QCOMPARE(game->speeds().at(1), (zt::Game11Speed{1500, 1500, 500}));
        QVERIFY(game->isSpeedMenuShown());
        QVERIFY(!game->stepTimer()->isActive());
        Game11Card *card = game->table().cards.first();
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, card->rect.center());
        QCOMPARE(card->flipPhase, 0);
        // "0": the pupil turns the cards.
        game->speedMenu()->buttons().first()->click();
        QVERIFY(!game->isSpeedMenuShown());
        QVERIFY(!game->isAutoMode());
        QVERIFY(game->stepTimer()->isActive());
        game->stepTimer()->stop();
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, card->rect.center());
        QCOMPARE(card->flipPhase, 1);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("fifthCard");
        QTest::addColumn<QRect>("deck");
        const QString twelve = item(QStringLiteral("red.png")).repeated(12);
        QTest::newRow("4 x 3 without deck") << level(4, 3, twelve) << QRect(50, 30, 900, 540)
                                            << QRect(140, 210, 180, 180) << QRect();
        // 0.95 x 1000 and 0.95 x 600 lie just below 950 and 570.
        QTest::newRow("4 x 3 with deck") << kDeck + level(4, 3, twelve) << QRect(50, 30, 900, 440)
                                         << QRect(208, 177, 146, 146) << QRect(849, 469, 100, 100);
        QTest::newRow("six cards in 2 x 2") << level(2, 2, item(QStringLiteral("red.png")).repeated(6))
                                            << QRect(50, 30, 900, 540) << QRect(230, 570, 270, 270) << QRect();
    }

    // The grid centred in the area, the deck below it when the level is
    // wider than high, cards beyond the grid in rows below.
    void layout()
    {
        QFETCH(QString, body);
        QFETCH(QRect, area);
        QFETCH(QRect, fifthCard);
        QFETCH(QRect, deck);
        auto game = openGame(writeFolder(QString(), body));
        QCOMPARE(game->table().area, area);
        QCOMPARE(game->table().cards.at(4)->rect, fifthCard);
        QCOMPARE(game->deckPixmap().box, deck);
        QCOMPARE(zt::game11CornerBox(1000, 600, 100, 100), QPoint(849, 469));
    }

    // A level of no columns or rows lays out nothing and divides by nothing;
    // clicks on it do nothing.
    void emptyGrid()
    {
        auto game = openGame(writeFolder(QString(), level(0, 2, item(QStringLiteral("red.png")))
                                                        + level(3, 0, item(QStringLiteral("red.png")))));
        QVERIFY(game->table().cards.first()->rect.isNull());
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, QPoint(500, 300));
        QCOMPARE(game->table().openCard, nullptr);
    }

    // A face-down card narrows in 11 steps and widens in 11, and its flight
    // to the middle begins in the last; a second card does nothing while one
    // is open; the caption shows first, then the card goes home.
    void turnAndFly()
    {
        auto game = openGame(writeFolder(
            QString(), level(2, 1, item(QStringLiteral("red.png"), QStringLiteral("Pes")) + item(QStringLiteral("green.png")))));
        Game11Card *first = game->table().cards.at(0);
        Game11Card *second = game->table().cards.at(1);
        const QRect home = first->rect;
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, home.center());
        QCOMPARE(first->flipPhase, 1);
        QCOMPARE(game->table().openCard, first);
        QCOMPARE(stepUntil(game.get(), [&] { return first->flipPhase == 2; }), 11);
        QVERIFY(first->faceUp);
        QCOMPARE(stepUntil(game.get(), [&] { return first->flipPhase == 0; }), 11);
        QVERIFY(first->moving);
        QCOMPARE(first->target, game->middleSquare());
        // Clicks while it flies, and on the other card, do nothing.
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, first->rect.center());
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, second->rect.center());
        QCOMPARE(second->flipPhase, 0);
        QVERIFY(!first->descriptionShown);
        QVERIFY(stepUntil(game.get(), [&] { return !first->moving; }) > 0);
        QCOMPARE(first->rect, game->middleSquare());
        QVERIFY(first->shown);
        QVERIFY(game->dimFactor() < 0.45);
        // The caption first, then home.
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, first->rect.center());
        QVERIFY(first->descriptionShown);
        QVERIFY(!first->moving);
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, first->rect.center());
        QVERIFY(first->returning);
        QVERIFY(stepUntil(game.get(), [&] { return game->table().openCard == nullptr; }) > 0);
        QCOMPARE(first->rect, home);
        QVERIFY(first->descriptionShown);
        // Drawn last now, on top.
        QCOMPARE(game->table().cards.last(), first);
        // A card without caption goes home on the next click.
        QVERIFY(game11Open(game.get(), second));
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, second->rect.center());
        QVERIFY(second->returning);
        QVERIFY(!second->descriptionShown);
    }

    // The step timer running over an idle table paints nothing for a second;
    // a click that turns a card paints again.
    void idleTableDoesNotRepaint()
    {
        auto game = openGame(writeFolder(QString(), level(2, 1, item(QStringLiteral("red.png")) + item(QStringLiteral("green.png")))));
        QVERIFY(QTest::qWaitForWindowExposed(game.get()));
        int paints = 0;
        game11fixture::PaintCounter counter(game.get(), paints);
        game->stepTimer()->start();
        QTest::qWait(1000);
        QCOMPARE(paints, 0);
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, game->table().cards.at(0)->rect.center());
        QTRY_VERIFY(paints > 5);
    }

    // With every card face up the deck ends the level with its picture; the
    // next click opens the next level, and after the last the game's own
    // picture (a GIF, played) shows; the click after that starts again.
    void levelsAndFinalPictures()
    {
        auto game = openGame(writeFolder(
            QStringLiteral("final_image=\"end.gif\""),
            kDeck + level(2, 1, item(QStringLiteral("red.png")) + item(QStringLiteral("green.png")),
                          QStringLiteral("final_image=\"end.png\""))
                + level(1, 1, QString())));
        const QRect deck = game->deckPixmap().drawRect;
        QVERIFY(!deck.isEmpty());
        // Not yet all face up: the deck does nothing.
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, deck.center());
        QVERIFY(!game->isFinalShown());
        const QList<Game11Card *> cards = game->table().cards;
        for (Game11Card *card : cards) {
            QVERIFY(game11Open(game.get(), card));
            QVERIFY(game11SendHome(game.get(), card));
        }
        QVERIFY(game->table().allFaceUp());
        QVERIFY(game->isFinished());
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, deck.center());
        QVERIFY(game->isFinalShown());
        // 80 x 40 grown into 900 x 540 and centred.
        QCOMPARE(game->finalImageRect(), QRect(50, 75, 900, 450));
        QCOMPARE(game->currentFinalImage().toImage().pixelColor(1, 1), QColor(Qt::yellow));
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(game->currentLevel(), 1);
        QVERIFY(!game->isFinalShown());
        // A level without cards ends at the first click on the deck.
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, deck.center());
        QVERIFY(game->isFinalShown());
        QVERIFY(game->currentFinalImage().isNull());
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(game->currentLevel(), -1);
        QVERIFY(game->isFinalShown());
        QCOMPARE(game->currentFinalImage().size(), QSize(20, 10));
        QCOMPARE(game->finalImageRect(), QRect(50, 75, 900, 450));
        {
            // The GIF plays on the screen, with no card moving.
            int paints = 0;
            game11fixture::PaintCounter counter(game.get(), paints);
            QTRY_VERIFY(paints > 2);
        }
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(game->currentLevel(), 0);
        QVERIFY(!game->table().cards.first()->faceUp);
    }

    // In automatic play the cards turn by themselves, one after another from
    // the least recently opened; clicks on cards are ignored until all are
    // face up, then the deck ends the level.
    void automaticPlay()
    {
        auto game = openGame(writeFolder(
            QString(), QStringLiteral("<speed show=\"2000\" description=\"3000\" returned=\"1000\"/>")
                           + level(2, 1, item(QStringLiteral("red.png"), QStringLiteral("Pes")) + item(QStringLiteral("green.png")))));
        game->slot_speed(0);
        QVERIFY(game->isAutoMode());
        QVERIFY(game->autoTimer()->isActive());
        QCOMPARE(game->autoTimer()->interval(), 2000);
        game->stepTimer()->stop();
        game->autoTimer()->stop();
        Game11Card *first = game->table().cards.at(0);
        Game11Card *second = game->table().cards.at(1);
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, second->rect.center());
        QCOMPARE(game->table().openCard, nullptr);
        // Shown, caption, home; shown, home (then finished).
        QCOMPARE(game11AutoWaits(game.get()), (QStringList{"2000", "3000", "1000", "2000", "-"}));
        QVERIFY(first->faceUp && second->faceUp);
        QVERIFY(game->isFinished());
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, QPoint(500, 300));
        QVERIFY(game->isFinalShown());
    }

    // Once every card shows its picture, the player's click counts in the
    // automatic play too: the card in the middle shows its caption.
    void automaticPlayTakesClicksOnceAllFaceUp()
    {
        auto game = openGame(writeFolder(
            QString(), QStringLiteral("<speed show=\"2000\" description=\"3000\" returned=\"1000\"/>")
                           + level(1, 1, item(QStringLiteral("red.png"), QStringLiteral("Pes")))));
        game->slot_speed(0);
        game->stepTimer()->stop();
        game->autoTimer()->stop();
        Game11Card *card = game->table().cards.at(0);
        game->slot_autoClick();
        QVERIFY(stepUntil(game.get(), [&] { return !card->moving && card->flipPhase == 0 && card->faceUp; }) > 0);
        QCOMPARE(game->table().openCard, card);
        QVERIFY(!card->descriptionShown);
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, card->rect.center());
        QVERIFY(card->descriptionShown);
    }

    // A speed whose delays in the file are negative still plays by itself:
    // the delays below 0 wait for none.
    void negativeDelays()
    {
        auto game = openGame(writeFolder(
            QString(), QStringLiteral("<speed show=\"-5\" description=\"3000\" returned=\"-7\"/>")
                           + level(2, 1, item(QStringLiteral("red.png"), QStringLiteral("Pes")) + item(QStringLiteral("green.png")))));
        game->slot_speed(0);
        QVERIFY(game->isAutoMode());
        QVERIFY(game->autoTimer()->isActive());
        QCOMPARE(game->autoTimer()->interval(), 0);
        QCOMPARE(game11AutoWaits(game.get()), (QStringList{"0", "3000", "0", "0", "-"}));
        QVERIFY(game->isFinished());
    }

    // Read again after the configurator: the levels of the file as it is now,
    // and a deck and a card back the file no longer names are gone.
    void reloadAfterEditing()
    {
        const QString folder = writeFolder(QStringLiteral("card_back=\"green.png\""),
                                           kDeck + level(2, 1, item(QStringLiteral("red.png")) + item(QStringLiteral("red.png"))));
        auto game = openGame(folder);
        const QImage builtIn = QImage(QStringLiteral(":/games/game11/resources/images/game11/card_back.png"));
        QVERIFY(!builtIn.isNull());
        QVERIFY(!game->deckPixmap().isNull());
        QCOMPARE(game->cardBackPixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
        configfiles::writeFile(folder + QStringLiteral("/game11_config.xml"),
                               "<game version=\"1\"><level width=\"1\" height=\"1\"><item src=\"red.png\"/></level>"
                               "<level width=\"1\" height=\"1\"/></game>");
        game->reload();
        QCOMPARE(game->levels().size(), 2);
        QCOMPARE(game->table().cards.size(), 1);
        QVERIFY(game->deckPixmap().isNull());
        const QImage back = game->cardBackPixmap().toImage();
        QCOMPARE(back.size(), builtIn.size());
        QCOMPARE(back.pixelColor(back.width() / 2, back.height() / 2), builtIn.pixelColor(back.width() / 2, back.height() / 2));
    }

    // Cards that start face up light the deck at once; without a deck image a
    // click anywhere ends the level.
    void noFlip()
    {
        auto game = openGame(writeFolder(QStringLiteral("no_flip=\"true\""),
                                         level(1, 1, item(QStringLiteral("red.png")))));
        QVERIFY(game->table().cards.first()->faceUp);
        QVERIFY(game->isFinished());
        QTest::mouseClick(game.get(), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(game->isFinalShown());
    }

    // A newer version is not read at all; a missing file says so and starts
    // nothing; a picture named outside the game folder is missing.
    void refusedFiles()
    {
        const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("v2"));
        configfiles::writeFile(folder + QStringLiteral("/game11_config.xml"),
                               "<game version=\"2\"><speed value=\"100\"/><level width=\"1\" height=\"1\">"
                               "<item src=\"a.png\"/></level></game>");
        auto game = openGame(folder);
        QVERIFY(game->levels().isEmpty());
        QVERIFY(game->speeds().isEmpty());
        QVERIFY(!game->isSpeedMenuShown());
        {
            auto boxes = configfiles::boxRecorder();
            auto missing = openGame(zt::test::TestEnv::freshDir(QStringLiteral("none")));
            QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
            QVERIFY(missing->levels().isEmpty());
            missing->resize(1000, 600);
            QVERIFY(!missing->stepTimer()->isActive());
        }
        const QString outside = writeFolder(QString(), level(2, 1, item(QStringLiteral("../red.png")) + item(QStringLiteral("red.png"))));
        game11fixture::writePicture(QDir(outside).absoluteFilePath(QStringLiteral("../red.png")), Qt::red);
        auto cards = openGame(outside);
        QVERIFY(cards->table().cards.at(0)->picture.isNull());
        QVERIFY(!cards->table().cards.at(1)->picture.isNull());
    }
};

ZT_TEST_MAIN(TestGame11Play)
#include "tst_game11play.moc"
