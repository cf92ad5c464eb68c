// test-needs: xvfb
// The staged program with an exercise page of the containers template: a
// locked "web" row over the whole page that plays the exercise folder's
// sample.xml (containers "Voda" and "Souš", items "Ryba", "Kráva" and the
// "bad" "Kámen") with the program's own player, through the local server.
// Played as a pupil plays it, with the mouse: Ryba dragged onto Voda counts
// under "Správně:" and is taken in; Kráva dragged onto Voda counts under
// "Chyba:" and is back in its place.

#include "support/testenv.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>


using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The colours of the fixture's boxes.
const QColor containersprogramWater(0x33, 0x66, 0xcc);
const QColor containersprogramLand(0x99, 0x66, 0x33);
const QColor containersprogramFish(0xff, 0x88, 0x00);
const QColor containersprogramCow(0x22, 0xaa, 0x22);

} // namespace

class TestContainersPlayerProgram : public zt::xtest::PlayerProgramTest {
    Q_OBJECT

private slots:
    void sortIntoContainers()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("containersdoc"));
        const QString path = folder + QStringLiteral("/kontejnery.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        QFile sample(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl8_sample.xml"));
        QVERIFY(sample.copy(exercise + QStringLiteral("/sample.xml")));
        const QString src = QStringLiteral("swf/user_swf/exc0001/tmpl8.html");
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Kontejnery"), QStringLiteral("Kde žijí"), src));

        QProcess process;
        const unsigned long window =
            startOnPlayer(x, process, path, QStringLiteral("Quorvane - kontejnery.zt"), containersprogramWater);
        if (!window)
            return;
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("containersplayer-start.png"));
        const QRect fish = zt::xtest::findColour(screen, containersprogramFish, 6);
        const QRect cow = zt::xtest::findColour(screen, containersprogramCow, 6);
        // The containers above the items (the program's own icons hold blues
        // and browns too).
        const QRect above(fish.left() - 10, 0, screen.width(), std::max(0, fish.top()));
        const QRect water =
            zt::xtest::findColour(screen.copy(above), containersprogramWater, 6).translated(above.topLeft());
        const QRect land =
            zt::xtest::findColour(screen.copy(above), containersprogramLand, 6).translated(above.topLeft());
        QVERIFY2(!water.isEmpty() && !land.isEmpty() && !fish.isEmpty() && !cow.isEmpty(),
                 "a container or an item is missing from the screen");
        // The stage as shown, from the two containers: Voda at (20, 150) and
        // Souš at (440, 150) on the 1124 x 768 stage.
        const zt::xtest::PlayerPageOnScreen stage(water, QPointF(20, 150), land, QPointF(440, 150));
        const auto onScreen = [&stage](double px, double py) { return stage.at(px, py); };
        // The boxes at their rectangles: Voda 400 x 400, the items 150 x 80 at
        // (20, 600) and (200, 600).
        QVERIFY2(std::abs(water.width() - 400 * stage.scale) <= 6,
                 qPrintable(zt::xtest::screenRectText(water) + QStringLiteral(" / ") + zt::xtest::screenRectText(land)));
        QVERIFY2(std::abs(fish.width() - 150 * stage.scale) <= 4,
                 qPrintable(zt::xtest::screenRectText(fish) + QStringLiteral(" at %1").arg(stage.scale)));
        QVERIFY2((fish.topLeft() - onScreen(20, 600)).manhattanLength() <= 4, qPrintable(zt::xtest::screenRectText(fish)));
        QVERIFY2((cow.topLeft() - onScreen(200, 600)).manhattanLength() <= 4, qPrintable(zt::xtest::screenRectText(cow)));

        // Ryba onto Voda is right, Kráva onto Voda wrong.
        const QRect stageArea(above.left(), 0, screen.width(), screen.height());
        zt::xtest::playRightThenWrong(x, stage, stageArea, {containersprogramFish, fish}, {containersprogramCow, cow},
                                      {containersprogramWater, water}, QStringLiteral("containersplayer"));
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");

        // Nothing of the playing went into the document or the exercise.
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), src);
        QFile played(exercise + QStringLiteral("/sample.xml"));
        QVERIFY(played.open(QIODevice::ReadOnly));
        QFile fixture(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl8_sample.xml"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QCOMPARE(played.readAll(), fixture.readAll());
    }
};

ZT_TEST_MAIN(TestContainersPlayerProgram)
#include "tst_containersplayerprogram.moc"
