// The caterpillar: turning and stepping, the border with and without wrap,
// stepping by the timer or only by presses, its length and its body, bites.

#include "game1fixture.h"
#include "games/caterpillar/game1itemsegment.h"

using game1fixture::Config;
using game1fixture::openGame;
using zt::Game1ItemHead;

namespace {

// A 400 x 300 game of 5 x 4 cells of 70 pixels (280 / 4), speed menu off, no words.
std::unique_ptr<zt::Game1ItemW> gridGame(bool wrap, int custom = 0)
{
    Config config;
    config.menu = QStringLiteral("false");
    config.wrap = wrap ? QStringLiteral("true") : QStringLiteral("false");
    config.custom = custom;
    config.gridWidth = 5;
    config.gridHeight = 4;
    config.wormSize = 0;
    auto game = openGame(config.xml());
    game->on_btnSpd0_clicked();
    return game;
}

} // namespace

class TestGame1Worm : public QObject {
    Q_OBJECT

private slots:
    // Heading right, left is refused without a step; up steps at once.
    void turning()
    {
        auto game = gridGame(false);
        Game1ItemHead *worm = game->worm();
        QCOMPARE(game->cellWidth(), 70);
        const QRect area = game->playArea();
        worm->setPosition(area.left() + 70, area.top() + 70);
        game->slot_rightArrow();
        QCOMPARE(worm->x(), double(area.left() + 140));
        QCOMPARE(worm->angle(), 0);
        game->slot_leftArrow();
        QCOMPARE(worm->x(), double(area.left() + 140));
        QCOMPARE(worm->dx(), 1);
        game->slot_upArrow();
        QCOMPARE(worm->y(), double(area.top()));
        QCOMPARE(worm->x(), double(area.left() + 140));
        QCOMPARE(worm->angle(), 270);
        // The same direction again steps once more; the reverse of up is refused.
        QVERIFY(!worm->setDirection(0, 1));
        QVERIFY(worm->setDirection(0, -1));
    }

    // The left column moving left: a collision without wrap, the right column with it.
    void border_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("no wrap") << false;
        QTest::newRow("wrap") << true;
    }
    void border()
    {
        QFETCH(bool, wrap);
        auto game = gridGame(wrap);
        Game1ItemHead *worm = game->worm();
        const QRect area = game->playArea();
        worm->setPosition(area.left(), area.top() + 70);
        game->slot_upArrow();
        game->slot_leftArrow();
        if (wrap) {
            QCOMPARE(game->losses(), 0);
            QCOMPARE(worm->x(), double(area.left() + 4 * 70));
            QCOMPARE(worm->y(), double(area.top()));
        } else {
            // A loss without picture or text starts again at the start cell.
            QCOMPARE(game->losses(), 1);
            QCOMPARE(worm->x(), double(area.left()));
            QCOMPARE(worm->y(), double(area.top()));
            QCOMPARE(worm->dx(), 0);
        }
    }

    // Interval 0: a step only per press; otherwise the step timer runs.
    void stepping()
    {
        auto still = gridGame(false, 0);
        still->slot_downArrow();
        QVERIFY(!still->worm()->isStepping());
        auto moving = gridGame(false, 300);
        moving->slot_downArrow();
        QVERIFY(moving->worm()->isStepping());
        const double y = moving->worm()->y();
        moving->worm()->move();
        QCOMPARE(moving->worm()->y(), y + 70);
    }

    // Stacked segments unfold one per step; the length grows and shrinks in
    // front of the tail; 0 leaves the tail alone.
    void body()
    {
        auto game = gridGame(false);
        Game1ItemHead *worm = game->worm();
        const QRect area = game->playArea();
        worm->setLength(2);
        QCOMPARE(worm->segments().size(), 3);
        worm->setPosition(area.left(), area.top());
        for (const zt::Game1ItemSegment *segment : worm->segments())
            QCOMPARE(segment->rect().topLeft(), QPointF(area.left(), area.top()));
        game->slot_rightArrow();
        QCOMPARE(worm->segments().at(0)->x(), double(area.left()));
        game->slot_rightArrow();
        QCOMPARE(worm->segments().at(0)->x(), double(area.left() + 70));
        QCOMPARE(worm->segments().at(1)->x(), double(area.left()));
        QCOMPARE(worm->segments().at(2)->x(), double(area.left()));
        QVERIFY(worm->occupies(area.left() + 70, area.top()));
        QVERIFY(!worm->occupies(area.left() + 4 * 70, area.top() + 3 * 70));

        // Shrinking: the tail takes the removed segment's place.
        worm->setLength(0);
        QCOMPARE(worm->segments().size(), 1);
        QCOMPARE(worm->segments().first()->x(), double(area.left() + 70));
        QCOMPARE(worm->firstEmptySegment(), -1);
    }

    // The win walk crosses the border without wrapping; the next round wraps
    // again as the file says.
    void wrapAfterWin()
    {
        Config config;
        config.menu = QStringLiteral("false");
        config.wrap = QStringLiteral("true");
        config.items = game1fixture::textItem({"a"});
        auto game = openGame(config.xml());
        game->on_btnSpd0_clicked();
        game1fixture::steerOnto(game.get(), game->pieces().first());
        QCOMPARE(game->gameState(), QStringLiteral("won"));
        QVERIFY(!game->worm()->wrap());
        game->slot_restart();
        QVERIFY(game->worm()->wrap());
    }

    // Its own body ends the round.
    void selfCollision()
    {
        auto game = gridGame(false);
        Game1ItemHead *worm = game->worm();
        const QRect area = game->playArea();
        worm->setLength(4);
        worm->setPosition(area.left(), area.top());
        for (int i = 0; i < 4; ++i)
            game->slot_rightArrow();
        game->slot_downArrow();
        game->slot_leftArrow();
        QCOMPARE(game->losses(), 0);
        game->slot_upArrow();
        QCOMPARE(game->losses(), 1);
    }
};

ZT_TEST_MAIN(TestGame1Worm)
#include "tst_game1worm.moc"
