// The covering of the reading game, driven tick by tick: the pace of the sweep
// from the game's width, the quick finish, the fade-in, the pause and what a
// start does in each state.

#include "game4fixture.h"
#include "games/reading/game4itemfade.h"
#include "support/testenv.h"

#include <QImage>
#include <QSignalSpy>

using zt::Game4ItemFade;

namespace {

// A game 1000 wide with the screen over a text block of its own size.
struct Board {
    explicit Board(int blockWidth = 1000, int blockHeight = 90) : screen(&owner, &owner)
    {
        owner.resize(1000, 500);
        screen.setFixedSize(blockWidth, blockHeight);
    }
    QWidget owner;
    Game4ItemFade screen;
};

} // namespace

class TestGame4Cover : public QObject {
    Q_OBJECT

private slots:
    // 50 pixels a tick for 1000 ms; the line is covered once the edge passes
    // the width and the band (1100 pixels: tick 22); then hidden.
    void sweepPace()
    {
        Board board;
        QSignalSpy hidden(&board.screen, &Game4ItemFade::hidden);
        board.screen.start(1000, 0);
        QCOMPARE(board.screen.state(), QStringLiteral("hide"));
        QCOMPARE(board.screen.step(), 50.0);
        QCOMPARE(board.screen.moveTimer()->interval(), 50);
        board.screen.on_moveTimer_timeout();
        QCOMPARE(board.screen.position(), 50.0);
        QCOMPARE(game4fixture::ticksUntil(&board.screen, "hidden"), 21);
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(board.screen.state(), QStringLiteral("show"));
        // A start while moving changes nothing.
        board.screen.start(2000, 0);
        QCOMPARE(board.screen.state(), QStringLiteral("show"));
        QCOMPARE(board.screen.step(), 50.0);
    }

    // Three lines one after another; finish during them: 300 pixels a tick.
    void linesAndFinish()
    {
        Board board;
        board.screen.setRows(3);
        board.screen.start(1000, 0);
        for (int i = 0; i < 22; ++i)
            board.screen.on_moveTimer_timeout();
        QCOMPARE(board.screen.rowsDone(), 1);
        QCOMPARE(board.screen.position(), 0.0);
        board.screen.finish();
        QCOMPARE(board.screen.step(), 300.0);
        QCOMPARE(board.screen.state(), QStringLiteral("hide"));
        // Four ticks a line from now on.
        QCOMPARE(game4fixture::ticksUntil(&board.screen, "hidden"), 8);
    }

    // From alpha 255 the fade-in takes 17 ticks; the new alpha applies only
    // after it. A finish while fading reveals and covers again at 500 ms.
    void fadeIn()
    {
        Board board;
        board.screen.start(1000, 0);
        QVERIFY(game4fixture::ticksUntil(&board.screen, "hidden") > 0);
        board.screen.setAlpha(100);
        board.screen.setRows(2);
        QCOMPARE(board.screen.rowsDone(), 2);
        QCOMPARE(board.screen.alpha(), 255);
        QCOMPARE(game4fixture::ticksUntil(&board.screen, "shown"), 17);
        QCOMPARE(board.screen.state(), QStringLiteral("visible"));
        QCOMPARE(board.screen.alpha(), 100);
        QVERIFY(!board.screen.isMoving());

        board.screen.start(1000, 0);
        QVERIFY(game4fixture::ticksUntil(&board.screen, "hidden") > 0);
        board.screen.finish();
        QCOMPARE(board.screen.state(), QStringLiteral("hide"));
        QCOMPARE(board.screen.step(), 100.0);
    }

    // A pause holds the board covered for its time, from any state, then
    // says hidden and fades out.
    void pause()
    {
        Board board;
        QSignalSpy hidden(&board.screen, &Game4ItemFade::hidden);
        board.screen.start(1000, 0);
        board.screen.start(2000, -1);
        QCOMPARE(board.screen.state(), QStringLiteral("wait"));
        QCOMPARE(board.screen.moveTimer()->interval(), 2000);
        QVERIFY(board.screen.moveTimer()->isActive());
        QCOMPARE(board.screen.rowsDone(), board.screen.rows());
        QImage covered(board.screen.size(), QImage::Format_ARGB32);
        covered.fill(Qt::white);
        board.screen.render(&covered, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(covered.pixelColor(10, 10), QColor(Qt::black));
        QCOMPARE(hidden.count(), 0);
        board.screen.on_moveTimer_timeout();
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(board.screen.state(), QStringLiteral("show"));
        QCOMPARE(board.screen.moveTimer()->interval(), 50);
        board.screen.reset();
        QCOMPARE(board.screen.state(), QStringLiteral("visible"));
        QVERIFY(!board.screen.moveTimer()->isActive());
    }

    // No pace from a duration of nothing, and alpha stays 0 to 255.
    void safeValues()
    {
        Board board;
        board.screen.start(0, 0);
        QCOMPARE(board.screen.step(), 100.0);
        board.screen.reset();
        board.screen.start(-300, 0);
        QCOMPARE(board.screen.step(), 100.0);
        board.screen.setAlpha(400);
        QCOMPARE(board.screen.alphaSetting(), 255);
        board.screen.setAlpha(-3);
        QCOMPARE(board.screen.alphaSetting(), 0);
    }

    // Halfway along the one line: covered behind the band, clear ahead of it;
    // the last pixel row stays free. Clicks pass through.
    void painting()
    {
        Board board(1000, 50);
        board.screen.start(1000, 0);
        for (int i = 0; i < 12; ++i)
            board.screen.on_moveTimer_timeout();
        QImage image(board.screen.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        board.screen.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(image.pixelColor(100, 10), QColor(Qt::black));
        QCOMPARE(image.pixelColor(800, 10), QColor(Qt::white));
        QCOMPARE(image.pixelColor(100, 49), QColor(Qt::white));
        QVERIFY(board.screen.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
};

ZT_TEST_MAIN(TestGame4Cover)
#include "tst_game4cover.moc"
