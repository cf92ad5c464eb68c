// The car game's road: the speed for the lanes, the up key, the waves and
// their timing, the objects' motion and removal, and the drawing of both views.

#include "game3fixture.h"

#include <QImage>
#include <QSet>
#include <QTimer>

using game3fixture::Config;
using game3fixture::openGame;
using zt::Game3ItemPickup;
using zt::Game3ItemRoad;

namespace {

int pickupCount(const Game3ItemRoad *road)
{
    int count = 0;
    for (const zt::Game3ItemRoadObject *object : road->objects())
        count += dynamic_cast<const Game3ItemPickup *>(object) ? 1 : 0;
    return count;
}

QSet<QRgb> colours(const QImage &image)
{
    QSet<QRgb> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found.insert(image.pixel(x, y));
    return found;
}

} // namespace

class TestGame3Road : public QObject {
    Q_OBJECT

private slots:
    void speedForLanes_data()
    {
        QTest::addColumn<int>("lanes");
        QTest::addColumn<double>("speed");
        QTest::newRow("five") << 5 << 5.0;
        QTest::newRow("six") << 6 << 5.0 * 5 / 6;
        QTest::newRow("nine") << 9 << 5.0 * 5 / 9;
    }
    void speedForLanes()
    {
        QFETCH(int, lanes);
        QFETCH(double, speed);
        auto game = openGame(Config().xml());
        game->road()->setLanes(lanes);
        QCOMPARE(game->road()->speed(), speed);
    }

    // From above, in 800 x 600: up to nine lanes a road of 0.15 of the height
    // per lane less one kerb (1/80 of the width), centred; ten and more take
    // the whole width less one kerb.
    void topRoadWidth_data()
    {
        QTest::addColumn<QString>("lanes");
        QTest::addColumn<double>("width");
        QTest::newRow("four") << "4" << 4 * 90.0 - 10;
        QTest::newRow("nine") << "9" << 9 * 90.0 - 10;
        QTest::newRow("twelve") << "12" << 800.0 - 10;
    }
    void topRoadWidth()
    {
        QFETCH(QString, lanes);
        QFETCH(double, width);
        Config config;
        config.lanes = lanes;
        config.view = QStringLiteral("top");
        auto game = openGame(config.xml());
        const Game3ItemRoad *road = game->road();
        QCOMPARE(road->roadWidth(), width);
        QCOMPARE(road->roadLeft(), int(400 - width * 0.5));
        QCOMPARE(road->laneWidth(), width / lanes.toInt());
    }

    // The road's speeds are the file's as they stand, also a speed outside its
    // range, and a missing or unreadable one reads 0.
    void speedsAsRead_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<double>("normal");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::newRow("below the bounds") << "2" << "5" << "8" << 2.0 << 5.0 << 8.0;
        QTest::newRow("inside") << "6" << "5" << "8" << 6.0 << 5.0 << 8.0;
        QTest::newRow("zero speed") << "0" << "3" << "8" << 0.0 << 3.0 << 8.0;
        QTest::newRow("unreadable") << "fast" << "" << "8" << 0.0 << 0.0 << 8.0;
    }
    void speedsAsRead()
    {
        QFETCH(QString, speed);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(double, normal);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        Config config;
        config.speed = speed;
        config.speedMin = min;
        config.speedMax = max;
        auto game = openGame(config.xml());
        QCOMPARE(game->road()->speedNormal(), normal);
        QCOMPARE(game->road()->speedMin(), lowest);
        QCOMPARE(game->road()->speedMax(), highest);
    }

    // Holding up adds 0.1 a tick up to the maximum; let go, the speed
    // returns to normal. The keys go to the focused road, which hands them on.
    void upKey()
    {
        Config config;
        config.speed = QStringLiteral("5");
        config.speedMin = QStringLiteral("2");
        config.speedMax = QStringLiteral("6");
        config.lanes = QStringLiteral("3");
        auto game = openGame(config.xml());
        game->on_btnStart_clicked();
        game->refreshTimer()->stop();
        QTest::keyPress(game->road(), Qt::Key_Up);
        game->on_refreshTimer_timeout();
        QVERIFY(qAbs(game->road()->speed() - 5.1) < 1e-9);
        for (int i = 0; i < 30; ++i)
            game->on_refreshTimer_timeout();
        QCOMPARE(game->road()->speed(), 6.0);
        QTest::keyRelease(game->road(), Qt::Key_Up);
        for (int i = 0; i < 30; ++i)
            game->on_refreshTimer_timeout();
        QCOMPARE(game->road()->speed(), 5.0);
        QTest::keyPress(game->road(), Qt::Key_Down);
        for (int i = 0; i < 60; ++i)
            game->on_refreshTimer_timeout();
        QCOMPARE(game->road()->speed(), 2.0);
    }

    // The first wave is due a second after the road was made; its three
    // answers take three lanes, and it waits five seconds to be read.
    void waveTiming()
    {
        auto game = game3fixture::openMathGame(QStringLiteral("3"), game3fixture::addition(0, 10, false), QStringLiteral("top"));
        Game3ItemRoad *road = game->road();
        QVERIFY(road->pickupTimer()->isActive());
        QVERIFY(road->pickupTimer()->isSingleShot());
        QCOMPARE(road->pickupTimer()->interval(), 1000);
        game->on_btnStart_clicked();
        game->refreshTimer()->stop();
        road->pickupTimer()->stop();
        qsrand(5);
        road->on_pickupTimer_timeout();
        QCOMPARE(pickupCount(road), 3);
        QSet<int> lanes;
        for (const zt::Game3ItemRoadObject *object : road->objects())
            lanes.insert(int((object->x() - road->roadLeft()) / road->laneWidth()));
        QCOMPARE(lanes, QSet<int>({0, 1, 2}));
        // The lane the widget tells is that of the right answer.
        for (const zt::Game3ItemRoadObject *object : road->objects()) {
            const auto *pickup = dynamic_cast<const Game3ItemPickup *>(object);
            if (pickup && pickup->isCorrect())
                QCOMPARE(int((object->x() - road->roadLeft()) / road->laneWidth()), game->rightLane());
        }
        QCOMPARE(game->property("rightLane").toInt(), game->rightLane());
        QVERIFY(road->answerTimer()->isActive());
        QCOMPARE(road->answerTimer()->interval(), 5000);

        // From above, the answers wait above the road until they have been read.
        const double waiting = road->objects().first()->z();
        for (int i = 0; i < 10; ++i)
            road->tick();
        QCOMPARE(road->objects().first()->z(), waiting);
        road->answerTimer()->stop();
        road->on_answerTimer_timeout();
        road->tick();
        QVERIFY(road->objects().first()->z() > waiting);

        // Past the bottom they go, and a second later the next wave comes.
        for (int i = 0; i < 2000 && !road->objects().isEmpty(); ++i)
            road->tick();
        QVERIFY(road->objects().isEmpty());
        road->tick();
        QVERIFY(road->pickupTimer()->isActive());
        QCOMPARE(road->pickupTimer()->interval(), 1000);
    }

    // From behind, the wave comes with its sign at the far end and moves at once.
    void waveBehind()
    {
        auto game = game3fixture::openMathGame(QStringLiteral("3"), game3fixture::addition(0, 10, false), QStringLiteral("behind"));
        Game3ItemRoad *road = game->road();
        road->pickupTimer()->stop();
        qsrand(9);
        road->on_pickupTimer_timeout();
        QCOMPARE(road->objects().size(), 4);
        const double far = road->objects().first()->z();
        QVERIFY(far > road->drawDistance());
        road->tick();
        QCOMPARE(road->objects().first()->z(), far - road->speed());
    }

    // Without a task the road stays empty and tries again.
    void noTask()
    {
        Config config;
        config.view = QStringLiteral("behind");
        auto game = openGame(config.xml());
        Game3ItemRoad *road = game->road();
        road->pickupTimer()->stop();
        road->on_pickupTimer_timeout();
        QVERIFY(road->objects().isEmpty());
        QVERIFY(!road->answerTimer()->isActive());
        road->tick();
        QVERIFY(road->pickupTimer()->isActive());
    }

    // Both views draw the two kinds of stripes: white and red kerbs, the two
    // greys of the asphalt.
    void drawing_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("top") << "top";
        QTest::newRow("behind") << "behind";
    }
    void drawing()
    {
        QFETCH(QString, view);
        Config config;
        config.view = view;
        config.lanes = QStringLiteral("3");
        auto game = openGame(config.xml());
        game->on_btnStart_clicked();
        game->refreshTimer()->stop();
        const QSet<QRgb> found = colours(game->road()->grab().toImage());
        for (const char *name : {"#FFFFFFFF", "#FFFF0000", "#FF444444", "#FF555555"})
            QVERIFY2(found.contains(QColor(QLatin1String(name)).rgba()), name);
        if (view == QLatin1String("behind")) {
            QVERIFY(found.contains(QColor(QStringLiteral("#FF009900")).rgba()));
            QVERIFY(found.contains(QColor(QStringLiteral("#FF008800")).rgba()));
        }
    }

    // Answers too wide to stand side by side over their narrow lanes: the
    // drawing stacks their labels, so that every answer can be read, in both
    // views.
    void wideAnswersStack_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("top") << "top";
        QTest::newRow("behind") << "behind";
    }
    void wideAnswersStack()
    {
        QFETCH(QString, view);
        Config config;
        config.view = view;
        config.lanes = QStringLiteral("4");
        config.questions = QStringLiteral(
            "<questions>\n<question src=\"Kdo štěká?\">\n"
            "<answer src=\"pes baskervillský z blat\" correct=\"true\" />\n"
            "<answer src=\"kocour v botách a s kloboukem\" correct=\"false\" />\n"
            "<answer src=\"koza rohatá a vousatá\" correct=\"false\" />\n"
            "<answer src=\"kobyla, co má malý bok\" correct=\"false\" />\n"
            "</question>\n</questions>\n");
        auto game = openGame(config.xml());
        game->on_btnStart_clicked();
        game->refreshTimer()->stop();
        Game3ItemRoad *road = game->road();
        road->pickupTimer()->stop();
        road->on_pickupTimer_timeout();
        QCOMPARE(pickupCount(road), 4);
        // Each label settles once the labels before it have been placed.
        for (int frame = 0; frame < 6; ++frame)
            road->grab();
        QList<QRect> labels;
        int sideBySide = 0;
        for (const zt::Game3ItemRoadObject *object : road->objects()) {
            if (!object->label)
                continue;
            const QRect label = object->label->geometry();
            for (const QRect &other : qAsConst(labels)) {
                sideBySide += label.left() <= other.right() && other.left() <= label.right() ? 1 : 0;
                QVERIFY2(!label.intersects(other), qPrintable(QStringLiteral("%1,%2 %3x%4 meets %5,%6 %7x%8")
                                                                  .arg(label.x()).arg(label.y())
                                                                  .arg(label.width()).arg(label.height())
                                                                  .arg(other.x()).arg(other.y())
                                                                  .arg(other.width()).arg(other.height())));
            }
            labels << label;
        }
        QCOMPARE(labels.size(), 4);
        // They do share columns: side by side they would have met.
        QVERIFY(sideBySide > 0);
    }

    // The stripes move with the travel: the kinds swap after one stripe.
    void stripesMove()
    {
        Config config;
        config.view = QStringLiteral("top");
        config.lanes = QStringLiteral("3");
        auto game = openGame(config.xml());
        game->on_btnStart_clicked();
        game->refreshTimer()->stop();
        Game3ItemRoad *road = game->road();
        const QPoint onKerb(int(road->roadLeft() - road->kerbWidth() * 0.5), road->segLen() / 2);
        road->setScroll(0);
        const QRgb first = road->grab().toImage().pixel(onKerb);
        road->setScroll(road->segLen());
        const QRgb second = road->grab().toImage().pixel(onKerb);
        QCOMPARE(QSet<QRgb>({first, second}),
                 QSet<QRgb>({QColor(QStringLiteral("#FFFFFFFF")).rgba(), QColor(QStringLiteral("#FFFF0000")).rgba()}));
    }

    // From above the car turns by at most a degree.
    void carTurnsOneDegree()
    {
        Config config;
        config.view = QStringLiteral("top");
        config.lanes = QStringLiteral("9");
        auto game = openGame(config.xml());
        game->on_btnStart_clicked();
        game->refreshTimer()->stop();
        QTest::keyPress(game.get(), Qt::Key_Right);
        double widest = 0;
        for (int i = 0; i < 40; ++i) {
            game->on_refreshTimer_timeout();
            widest = std::max(widest, std::abs(game->car()->steerRatio()));
        }
        QVERIFY(widest > 0.5);
        QVERIFY(widest <= 1.0);
        QVERIFY(game->car()->x() + game->car()->width() <= int(game->road()->roadLeft() + game->road()->roadWidth()));
    }
};

ZT_TEST_MAIN(TestGame3Road)
#include "tst_game3road.moc"
