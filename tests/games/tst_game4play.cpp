// The reading game played through its widget, the timers stood in for by
// their ticks: the speed screen's layout, a text that stays a second and is
// then covered, speed 0 with its clicks, pause, stop, and the order of the
// texts (again from the first, reshuffled without the last one first).

#include "game4fixture.h"
#include "games/reading/game4itemfade.h"
#include "games/reading/game4itempanel.h"
#include "games/reading/game4itemtextwimages.h"
#include "games/reading/game4itemw.h"
#include "support/testenv.h"

#include <QPushButton>
#include <QtTest>

using zt::Game4ItemW;

namespace {

// The game at 650 x 400 on its speed screen.
std::unique_ptr<Game4ItemW> playing(const QByteArray &source, const QByteArray &attributes = QByteArray())
{
    auto game = std::make_unique<Game4ItemW>(
        game4fixture::gameFolder(QStringLiteral("play"), game4fixture::sourceConfig(source, attributes)), nullptr);
    game->resize(650, 400);
    game->show();
    return game;
}

// A speed from the speed screen up to the first text standing uncovered.
void chooseAndShow(Game4ItemW *game, int speed)
{
    game->speedButton(speed)->click();
    QVERIFY(game4fixture::ticksUntil(game->screen(), "hidden") > 0);
    QVERIFY(game4fixture::ticksUntil(game->screen(), "shown") > 0);
}

QString shownText(Game4ItemW *game)
{
    QStringList words;
    for (const QList<zt::TextToken> &line : game->textWidget()->lines())
        for (const zt::TextToken &token : line)
            words << token.text;
    return words.join(QLatin1Char(' '));
}

} // namespace

class TestGame4Play : public QObject {
    Q_OBJECT

private slots:
    void layout()
    {
        auto game = playing("Kos\nPes#Kočka");
        for (int n = 0; n < 6; ++n)
            QCOMPARE(game->speedButton(n)->geometry(), QRect(50 + 100 * n, 175, 50, 50));
        QCOMPARE(game->speedButton(3)->font().pixelSize(), 40);
        QCOMPARE(game->panel()->geometry(), QRect(0, 360, 360, 40));
        QCOMPARE(game->textArea(), QRect(32, 80, 585, 240));
        // Two lines at most: the text at most 0.3 of the height.
        QVERIFY(game->textFont().pixelSize() <= 120);
        QVERIFY(game->textFont().pixelSize() > 0);
        QVERIFY(game->panel()->isHidden());
        QVERIFY(game->isSpeedScreen());
    }

    // Speed 1: the board covered in 500 ms, the first text fades in, stays a
    // second and is covered in the speed's time; then the next one.
    void timedTexts()
    {
        auto game = playing("A\nB", "speed1=\"1000\"");
        game->speedButton(1)->click();
        QVERIFY(!game->speedButton(2)->isEnabled());
        QVERIFY(!game->panel()->isHidden());
        QCOMPARE(game->screen()->step(), 650.0 / 500 * 50);
        QVERIFY(game4fixture::ticksUntil(game->screen(), "hidden") > 0);
        QVERIFY(!game->isSpeedScreen());
        QVERIFY(game->speedButton(0)->isHidden());
        QCOMPARE(game->currentIndex(), 0);
        QCOMPARE(shownText(game.get()), QStringLiteral("A"));
        QCOMPARE(game->screen()->geometry(), game->textWidget()->blockRect());
        QVERIFY(game4fixture::ticksUntil(game->screen(), "shown") > 0);
        QVERIFY(game->waitTimer()->isActive());
        QCOMPARE(game->waitTimer()->interval(), 1000);
        QVERIFY(!game->screen()->isMoving());
        game->on_waitTimer_timeout();
        QCOMPARE(game->screen()->state(), QStringLiteral("hide"));
        QCOMPARE(game->screen()->step(), 650.0 / 1000 * 50);
        QVERIFY(game4fixture::ticksUntil(game->screen(), "hidden") > 0);
        QCOMPARE(game->currentIndex(), 1);
        QCOMPARE(shownText(game.get()), QStringLiteral("B"));
        // What a driver of the running program reads.
        QCOMPARE(game->property("currentIndex").toInt(), 1);
        QCOMPARE(game->property("speedScreen").toBool(), false);
        QCOMPARE(game->property("speed").toInt(), 1);
        QCOMPARE(game->property("coverState").toString(), QStringLiteral("show"));
        QCOMPARE(game->property("coverPosition").toDouble(), game->screen()->position());
        // After the last text the first comes again.
        QVERIFY(game4fixture::ticksUntil(game->screen(), "shown") > 0);
        game->on_waitTimer_timeout();
        QVERIFY(game4fixture::ticksUntil(game->screen(), "hidden") > 0);
        QCOMPARE(game->currentIndex(), 0);
        QCOMPARE(shownText(game.get()), QStringLiteral("A"));
    }

    // Speed 0: no wait; a click covers in 1000 ms, a click during it speeds it
    // up, a click on the panel does neither. Play during the wait covers at
    // once in 500 ms.
    void clicks()
    {
        auto game = playing("A#B\nC");
        chooseAndShow(game.get(), 0);
        QVERIFY(!game->waitTimer()->isActive());
        QTest::mouseClick(game.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 380));
        QVERIFY(!game->screen()->isMoving());
        QTest::mouseClick(game.get(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 30));
        QCOMPARE(game->screen()->state(), QStringLiteral("hide"));
        QCOMPARE(game->screen()->step(), 650.0 / 1000 * 50);
        QCOMPARE(game->screen()->rows(), 2);
        QTest::mouseClick(game.get(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 30));
        QCOMPARE(game->screen()->step(), 650.0 / 500 * 50 * 2);

        auto timed = playing("A\nB");
        chooseAndShow(timed.get(), 2);
        QVERIFY(timed->waitTimer()->isActive());
        timed->panel()->playButton()->click();
        QVERIFY(!timed->waitTimer()->isActive());
        QCOMPARE(timed->screen()->step(), 650.0 / 500 * 50);
    }

    // Pause uncovers at once and holds; play waits the second again; stop
    // returns to the speed screen with pause still set.
    void pauseAndStop()
    {
        auto game = playing("A\nB");
        chooseAndShow(game.get(), 3);
        game->on_waitTimer_timeout();
        QVERIFY(game->screen()->isMoving());
        game->panel()->pauseButton()->click();
        QVERIFY(game->isPaused());
        QCOMPARE(game->screen()->state(), QStringLiteral("visible"));
        QVERIFY(!game->waitTimer()->isActive());
        game->panel()->playButton()->click();
        QVERIFY(!game->isPaused());
        QVERIFY(game->waitTimer()->isActive());

        game->panel()->pauseButton()->click();
        game->panel()->stopButton()->click();
        QVERIFY(game->isSpeedScreen());
        QVERIFY(game->panel()->isHidden());
        QVERIFY(game->textWidget()->isHidden());
        QVERIFY(!game->speedButton(4)->isHidden());
        QVERIFY(game->speedButton(4)->isEnabled());
        QVERIFY(game->isPaused());
        QCOMPARE(game->currentIndex(), 0);
        chooseAndShow(game.get(), 1);
        QVERIFY(!game->waitTimer()->isActive());
    }

    // A speed chosen on the panel during a covering keeps the pace; the next
    // text is covered at the new one. A pause marker holds the board.
    void panelSpeedAndPauses()
    {
        auto game = playing("A\n\n\nB");
        QCOMPARE(game->parts(), (QStringList{"A", "\\d2", "B"}));
        chooseAndShow(game.get(), 1);
        game->on_waitTimer_timeout();
        game->panel()->speedButton(5)->click();
        QCOMPARE(game->speed(), 5);
        QCOMPARE(game->screen()->step(), 650.0 / 6000 * 50);
        QVERIFY(game4fixture::ticksUntil(game->screen(), "hidden") > 0);
        QCOMPARE(game->currentIndex(), 1);
        QCOMPARE(game->screen()->state(), QStringLiteral("wait"));
        QCOMPARE(game->screen()->moveTimer()->interval(), 2000);
        QVERIFY(game4fixture::ticksUntil(game->screen(), "hidden") == 1);
        QCOMPARE(game->currentIndex(), 2);
        QCOMPARE(shownText(game.get()), QStringLiteral("B"));
        QVERIFY(game4fixture::ticksUntil(game->screen(), "shown") > 0);
        game->on_waitTimer_timeout();
        QCOMPARE(game->screen()->step(), 650.0 / 500 * 50);
    }

    // With shuffle the text shown last never comes first after the reshuffle.
    void reshuffle()
    {
        auto game = playing("A\nB\nC\nD", "shuffle=\"true\"");
        chooseAndShow(game.get(), 0);
        for (int round = 0; round < 40; ++round) {
            qsrand(uint(round + 1));
            const QString last = game->parts().last();
            game->showPart(game->parts().size());
            QCOMPARE(game->currentIndex(), 0);
            const QStringList parts = game->parts();
            QVERIFY(parts.first() != last);
            QCOMPARE(QSet<QString>(parts.begin(), parts.end()).size(), 4);
        }
    }
};

ZT_TEST_MAIN(TestGame4Play)
#include "tst_game4play.moc"
