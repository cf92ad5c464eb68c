// The car game's widget: the reading of its file, a right answer driven
// through, the refill, the penalty that ends the drive with the car coasting
// to a halt and the score travelling to the middle and back, a right answer
// that takes up the drive again, and the fuel gauge.

#include "configfiles.h"
#include "game3fixture.h"

#include <QImage>
#include <QPushButton>
#include <QTimer>

using game3fixture::Config;
using game3fixture::openGame;
using zt::Game3ItemRoad;

namespace {

// The car put into the middle of a lane.
void putCarInLane(zt::Game3ItemW *game, int lane)
{
    Game3ItemRoad *road = game->road();
    zt::Game3ItemCar *car = game->car();
    car->move(int(road->roadLeft() + (lane + 0.5) * road->laneWidth() - car->width() * 0.5), car->y());
}

std::unique_ptr<zt::Game3ItemW> startedGame(Config config)
{
    auto game = openGame(config.xml());
    game->on_btnStart_clicked();
    game->refreshTimer()->stop();
    game->fuelTimer()->stop();
    game->road()->pickupTimer()->stop();
    return game;
}

} // namespace

class TestGame3Widget : public QObject {
    Q_OBJECT

private slots:
    void readLanesAndView_data()
    {
        QTest::addColumn<QString>("lanes");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("readLanes");
        QTest::addColumn<QString>("readView");
        QTest::newRow("plain") << "4" << "top" << 4 << "top";
        QTest::newRow("twelve") << "12" << "top" << 12 << "top";
        QTest::newRow("one") << "1" << "top" << 1 << "top";
        QTest::newRow("not a number") << "abc" << "behind" << 1 << "behind";
        QTest::newRow("zero") << "0" << "behind" << 1 << "behind";
        QTest::newRow("below zero") << "-4" << "top" << 1 << "top";
        QTest::newRow("past any screen") << "100000" << "top" << 99 << "top";
        QTest::newRow("other view") << "3" << "sideways" << 3 << "behind";
        QTest::newRow("empty view") << "3" << "" << 3 << "behind";
    }
    void readLanesAndView()
    {
        QFETCH(QString, lanes);
        QFETCH(QString, view);
        QFETCH(int, readLanes);
        QFETCH(QString, readView);
        Config config;
        config.lanes = lanes;
        config.view = view;
        auto game = openGame(config.xml());
        QCOMPARE(game->lanes(), readLanes);
        QCOMPARE(game->road()->lanes(), readLanes);
        QCOMPARE(game->config()->view, readView);
        QVERIFY(game->road()->laneWidth() > 0);
    }

    // The car starts in the middle of the road: in the middle lane, or on the
    // line between the two middle ones; in "top" one and a half car heights
    // above the bottom.
    void startingPlace_data()
    {
        QTest::addColumn<QString>("lanes");
        QTest::addColumn<QString>("view");
        QTest::newRow("2, top") << "2" << "top";
        QTest::newRow("3, top") << "3" << "top";
        QTest::newRow("2, behind") << "2" << "behind";
        QTest::newRow("5, behind") << "5" << "behind";
    }
    void startingPlace()
    {
        QFETCH(QString, lanes);
        QFETCH(QString, view);
        Config config;
        config.lanes = lanes;
        config.view = view;
        auto game = openGame(config.xml());
        const zt::Game3ItemRoad *road = game->road();
        const zt::Game3ItemCar *car = game->car();
        const double middle = car->x() + car->width() * 0.5 - road->roadLeft();
        QVERIFY2(qAbs(middle - road->roadWidth() * 0.5) <= 1.0, qPrintable(QString::number(middle)));
        if (view == QLatin1String("top"))
            QCOMPARE(car->y(), int(road->height() - car->height() * 1.5));
        else
            QCOMPARE(car->y(), int(road->nearZ() + 50));
    }

    // The car, the pickups, the arithmetic and the questions as the file holds
    // them; names in the wrong place and flags not written "true" are passed over.
    void readSettings()
    {
        Config config;
        config.fuelMax = 40;
        config.fuelBonus = 7;
        config.fuelPenalty = 3;
        config.carSpeed = 9;
        config.item = QStringLiteral("type=\"square\" color=\"#ff0000\"");
        config.math = QStringLiteral("<math operations=\"+-\">\n<add min=\"1\" max=\"6\" over_ten=\"True\" />\n"
                                     "<subtract first_min=\"5\" first_max=\"9\" second_min=\"1\" second_max=\"4\" "
                                     "negative=\"true\" />\n</math>\n<add min=\"50\" max=\"60\" over_ten=\"true\" />\n");
        config.questions = QStringLiteral("<questions>\n<answer src=\"loose\" correct=\"true\" />\n"
                                          "<question src=\"Q1\">\n<answer src=\"a\" correct=\"true\" />\n"
                                          "<answer src=\"b\" correct=\"true \" />\n</question>\n"
                                          "<question src=\"Q2\">\n</question>\n</questions>\n");
        auto game = openGame(config.xml());
        QCOMPARE(game->fuel()->fuelMax(), 40);
        QCOMPARE(game->fuel()->fuel(), 40);
        QCOMPARE(game->fuelBonus(), 7);
        QCOMPARE(game->fuelPenalty(), 3);
        QCOMPARE(game->car()->maxSpeed(), 9);
        const zt::Game3Config *c = game->config();
        QCOMPARE(c->itemType, QStringLiteral("square"));
        QCOMPARE(c->itemColor, QColor(Qt::red));
        QVERIFY(c->hasMath);
        QCOMPARE(c->operations, QStringLiteral("+-"));
        QCOMPARE(c->addMin, 1);
        QCOMPARE(c->addMax, 6);
        QVERIFY(!c->addOverTen);
        QCOMPARE(c->subSecondMax, 4);
        QVERIFY(c->subNegative);
        QVERIFY(c->hasQuestions);
        QCOMPARE(game->questions().size(), 2);
        QCOMPARE(game->questions().at(0).text, QStringLiteral("Q1"));
        QCOMPARE(game->questions().at(0).answers.size(), 2);
        QVERIFY(game->questions().at(0).answers.at(0).correct);
        QVERIFY(!game->questions().at(0).answers.at(1).correct);
        QVERIFY(game->questions().at(1).answers.isEmpty());
        QCOMPARE(game->playText(), QStringLiteral("Hrát"));
        QCOMPARE(game->startButton()->text(), QStringLiteral("Hrát"));
        QCOMPARE(game->playFont().family(), QStringLiteral("DejaVu Sans"));
    }

    // The start button takes the play font and is a fifth larger than its
    // text in it, whatever the game's size, and stays centred when the game
    // is resized.
    void startButtonSizedByItsFont_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("page") << QSize(1024, 768);
        QTest::newRow("small") << QSize(240, 180);
    }
    void startButtonSizedByItsFont()
    {
        QFETCH(QSize, size);
        auto game = openGame(Config().xml(), size);
        QPushButton *start = game->startButton();
        QCOMPARE(game->playFont().pointSize(), 12);
        QCOMPARE(start->font().family(), game->playFont().family());
        QCOMPARE(start->font().pointSize(), game->playFont().pointSize());
        const QFontMetrics metrics(game->playFont());
        const QSize expected(int(metrics.horizontalAdvance(QStringLiteral("Hrát")) * 1.2), int(metrics.height() * 1.2));
        QCOMPARE(start->size(), expected);
        QVERIFY(qAbs(start->geometry().center().x() - size.width() / 2) <= 1);
        QVERIFY(qAbs(start->geometry().center().y() - size.height() / 2) <= 1);
        game->resizeGame(size.width() / 2, size.height() / 2);
        QCOMPARE(start->size(), expected);
        QCOMPARE(start->pos(), QPoint(int((size.width() / 2 - expected.width()) * 0.5),
                                      int((size.height() / 2 - expected.height()) * 0.5)));
    }

    void brokenFiles_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.");
        QTest::newRow("car not ended") << QByteArray("<game lanes=\"3\"><car fuel_max=\"9\">")
                                       << QStringLiteral("Nenalezen ukončovací tag /car.");
        // Malformed inside an element being skipped: the same message.
        QTest::newRow("car broken off") << QByteArray("<game lanes=\"3\"><car fuel_max=\"9\"><x></y></car></game>")
                                        << QStringLiteral("Nenalezen ukončovací tag /car.");
        // Malformed while the children of game are read: no word.
        QTest::newRow("game broken off") << QByteArray("<game lanes=\"3\"><item></game>") << QString();
    }
    void brokenFiles()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        const QString folder = zt::test::TestEnv::freshDir(QStringLiteral("broken"));
        if (!xml.isEmpty())
            game3fixture::writeConfig(folder, xml);
        auto boxes = configfiles::boxRecorder();
        zt::Game3ItemW game(nullptr, folder, nullptr);
        if (message.isEmpty()) {
            QCOMPARE(boxes->answered(), 0);
            QCOMPARE(game.lanes(), 3);
            return;
        }
        QCOMPARE(boxes->texts(), QStringList({message}));
        QCOMPARE(boxes->titles(), QStringList({QStringLiteral("Chyba")}));
    }

    // Driving through the right answer refills the tank and counts the score.
    void rightAnswerDrivenThrough()
    {
        Config config;
        config.lanes = QStringLiteral("3");
        config.view = QStringLiteral("behind");
        config.fuelMax = 10;
        config.fuelBonus = 5;
        config.math = game3fixture::addition(0, 10, false);
        auto game = startedGame(config);
        QCOMPARE(game->scoreLabel()->text(), QStringLiteral("Skóre: 0"));
        game->fuel()->consume(6);
        qsrand(11);
        game->road()->on_pickupTimer_timeout();
        const int lane = game->rightLane();
        QVERIFY(lane >= 0);
        putCarInLane(game.get(), lane);
        QCOMPARE(game->carLane(), lane);
        for (int i = 0; i < 3000 && game->score() == 0; ++i)
            game->on_refreshTimer_timeout();
        QCOMPARE(game->score(), 1);
        QCOMPARE(game->scoreLabel()->text(), QStringLiteral("Skóre: 1"));
        QCOMPARE(game->property("score").toInt(), 1);
        QCOMPARE(game->property("state").toString(), QStringLiteral("driving"));
        QCOMPARE(game->fuel()->fuel(), 9);
        // Only the first pickup of a wave counts.
        QVERIFY(!game->road()->collisionsOn());
    }

    // The line a driver of the running program reads: a wave waits above the
    // road in "top" until its reading time is up, and the wrong answers count.
    void describesTheDrive()
    {
        Config config;
        config.lanes = QStringLiteral("2");
        config.view = QStringLiteral("top");
        config.fuelMax = 10;
        config.math = game3fixture::addition(0, 5, false);
        auto game = startedGame(config);
        QVERIFY(game->describe().contains(QStringLiteral(" wave=none ")));
        qsrand(5);
        game->road()->on_pickupTimer_timeout();
        const QString waiting = game->describe();
        QVERIFY2(waiting.contains(QStringLiteral("state=driving lanes=2 rightLane=%1 ").arg(game->rightLane())),
                 qPrintable(waiting));
        QVERIFY2(waiting.contains(QStringLiteral(" wave=waiting score=0 wrong=0 fuel=10/10 ")), qPrintable(waiting));
        QVERIFY2(waiting.contains(QStringLiteral(" scoreState=visible answers=")), qPrintable(waiting));
        QVERIFY2(waiting.endsWith(QStringLiteral(" scoreText=Skóre: 0")), qPrintable(waiting));
        // Both lanes hold an answer, the right one in the right lane.
        const QStringList lanes = waiting.section(QStringLiteral(" answers="), 1).section(QLatin1Char(' '), 0, 0).split(
            QLatin1Char(','));
        QCOMPARE(lanes.size(), 2);
        QVERIFY2(lanes.at(game->rightLane()).startsWith(QStringLiteral("%1:").arg(game->rightLane())),
                 qPrintable(waiting));
        game->road()->answerTimer()->stop();
        game->road()->on_answerTimer_timeout();
        game->wrongAnswer();
        const QString moving = game->describe();
        QVERIFY2(moving.contains(QStringLiteral(" wave=moving score=0 wrong=1 fuel=8/10 ")), qPrintable(moving));
        QCOMPARE(game->property("wrongAnswers").toInt(), 1);
    }

    // The bonus never fills beyond the maximum.
    void refillUpToMaximum_data()
    {
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("left");
        QTest::newRow("room for all") << 6 << 9;
        QTest::newRow("room for some") << 2 << 10;
        QTest::newRow("full") << 0 << 10;
    }
    void refillUpToMaximum()
    {
        QFETCH(int, used);
        QFETCH(int, left);
        Config config;
        config.fuelMax = 10;
        config.fuelBonus = 5;
        auto game = startedGame(config);
        game->fuel()->consume(used);
        game->rightAnswer();
        QCOMPARE(game->fuel()->fuel(), left);
    }

    // A penalty at or above what is left ends the drive: the keys go off, the
    // car coasts, and at a halt the score goes to the middle once.
    void penaltyStops_data()
    {
        QTest::addColumn<int>("penalty");
        QTest::addColumn<bool>("stops");
        QTest::newRow("below") << 9 << false;
        QTest::newRow("equal") << 10 << true;
        QTest::newRow("above") << 12 << true;
    }
    void penaltyStops()
    {
        QFETCH(int, penalty);
        QFETCH(bool, stops);
        Config config;
        config.lanes = QStringLiteral("3");
        config.fuelMax = 10;
        config.fuelPenalty = penalty;
        config.speedMax = QStringLiteral("8");
        auto game = startedGame(config);
        game->wrongAnswer();
        QCOMPARE(game->keysEnabled(), !stops);
        if (!stops) {
            QCOMPARE(game->state(), QStringLiteral("driving"));
            return;
        }
        QCOMPARE(game->fuel()->fuel(), 0);
        QCOMPARE(game->state(), QStringLiteral("stopping"));
        QTest::keyPress(game.get(), Qt::Key_Up);
        game->on_refreshTimer_timeout();
        QVERIFY(qAbs(game->road()->speed() - 4.95) < 1e-9);
        const QPoint home = game->scoreLabel()->pos();
        int ticks = 1;
        while (game->road()->speed() > 0 && ticks < 1000) {
            game->on_refreshTimer_timeout();
            ++ticks;
        }
        QCOMPARE(game->state(), QStringLiteral("stopped"));
        // 0.05 a tick from 5: a hundred ticks, give or take the rounding.
        QVERIFY(ticks >= 99 && ticks <= 101);
        QCOMPARE(game->scoreLabel()->state(), QStringLiteral("moving"));
        for (int i = 0; i < 200 && game->scoreLabel()->state() == QLatin1String("moving"); ++i)
            game->on_refreshTimer_timeout();
        // The score waits three seconds in the middle, then goes home.
        QCOMPARE(game->scoreLabel()->state(), QStringLiteral("wait"));
        const QRect label = game->scoreLabel()->geometry();
        QVERIFY(qAbs(label.center().x() - game->width() / 2) <= 1);
        QVERIFY(qAbs(label.center().y() - game->height() / 2) <= 1);
        QCOMPARE(game->scoreLabel()->waitTimer()->interval(), 3000);
        QVERIFY(game->scoreLabel()->waitTimer()->isActive());
        game->scoreLabel()->waitTimer()->stop();
        game->scoreLabel()->on_waitTimer_timeout();
        for (int i = 0; i < 200 && game->scoreLabel()->state() == QLatin1String("returning"); ++i)
            game->on_refreshTimer_timeout();
        QCOMPARE(game->scoreLabel()->state(), QStringLiteral("visible"));
        QCOMPARE(game->scoreLabel()->pos(), home);
        // No start button again; the road stands still and starts no wave.
        QVERIFY(game->startButton()->isHidden());
        game->road()->on_pickupTimer_timeout();
        QVERIFY(game->road()->objects().isEmpty());
        QCOMPARE(game->state(), QStringLiteral("stopped"));
    }

    // A right answer met while the car coasts out of fuel fills the tank
    // and the drive goes on, with the keys.
    void rightAnswerWhileCoasting()
    {
        Config config;
        config.lanes = QStringLiteral("3");
        config.fuelMax = 10;
        config.fuelBonus = 4;
        config.fuelPenalty = 10;
        auto game = startedGame(config);
        game->wrongAnswer();
        game->on_refreshTimer_timeout();
        QCOMPARE(game->state(), QStringLiteral("stopping"));
        game->rightAnswer();
        QCOMPARE(game->state(), QStringLiteral("driving"));
        QVERIFY(game->keysEnabled());
        QCOMPARE(game->fuel()->fuel(), 4);
        QCOMPARE(game->score(), 1);
        // The fuel tick goes on counting down the refilled tank.
        game->on_fuelTimer_timeout();
        QCOMPARE(game->fuel()->fuel(), 3);
        QCOMPARE(game->state(), QStringLiteral("driving"));
    }

    // A reload during a drive empties the road and gives the keys back; the
    // score stays.
    void reloadDuringDrive()
    {
        Config config;
        config.lanes = QStringLiteral("3");
        config.fuelMax = 4;
        config.fuelPenalty = 5;
        config.math = game3fixture::addition(0, 10, false);
        auto game = startedGame(config);
        qsrand(2);
        game->road()->on_pickupTimer_timeout();
        QVERIFY(!game->road()->objects().isEmpty());
        game->rightAnswer();
        game->wrongAnswer();
        QVERIFY(!game->keysEnabled());
        game->reload();
        QVERIFY(game->road()->objects().isEmpty());
        QVERIFY(game->keysEnabled());
        QCOMPARE(game->state(), QStringLiteral("driving"));
        QCOMPARE(game->score(), 1);
        QVERIFY(game->road()->pickupTimer()->isActive());
        QCOMPARE(game->fuel()->fuel(), 4);
    }

    // A key let go while the keys are off still comes up.
    void keyReleasedWhileOff()
    {
        Config config;
        config.lanes = QStringLiteral("9");
        config.fuelMax = 1;
        config.fuelPenalty = 5;
        auto game = startedGame(config);
        QTest::keyPress(game.get(), Qt::Key_Right);
        game->wrongAnswer();
        QTest::keyRelease(game.get(), Qt::Key_Right);
        game->rightAnswer();
        const int x = game->car()->x();
        for (int i = 0; i < 5; ++i)
            game->on_refreshTimer_timeout();
        QCOMPARE(game->car()->x(), x);
    }

    // Grey box, the bar green above a half, yellow above a quarter, else red.
    void gauge_data()
    {
        QTest::addColumn<int>("fuel");
        QTest::addColumn<QString>("bar");
        QTest::newRow("full") << 100 << "green";
        QTest::newRow("above half") << 51 << "green";
        QTest::newRow("half") << 50 << "yellow";
        QTest::newRow("above quarter") << 26 << "yellow";
        QTest::newRow("quarter") << 25 << "red";
        QTest::newRow("little") << 5 << "red";
    }
    void gauge()
    {
        QFETCH(int, fuel);
        QFETCH(QString, bar);
        zt::Game3ItemFuel gauge;
        gauge.resize(200, 30);
        gauge.setMax(100);
        gauge.consume(100 - fuel);
        const QImage image = gauge.grab().toImage();
        QCOMPARE(QColor(image.pixel(3, 15)), QColor(bar));
        if (fuel < 100)
            QCOMPARE(QColor(image.pixel(197, 15)), QColor(QStringLiteral("#999999")));
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::black));
    }

    void emptyGauge()
    {
        zt::Game3ItemFuel gauge;
        gauge.resize(200, 30);
        gauge.setMax(0);
        const QImage image = gauge.grab().toImage();
        QCOMPARE(QColor(image.pixel(3, 15)), QColor(QStringLiteral("#999999")));
        // With no fuel at all the first second ends the drive.
        Config config;
        config.fuelMax = 0;
        auto game = startedGame(config);
        game->on_fuelTimer_timeout();
        QCOMPARE(game->state(), QStringLiteral("stopping"));
    }
};

ZT_TEST_MAIN(TestGame3Widget)
#include "tst_game3widget.moc"
