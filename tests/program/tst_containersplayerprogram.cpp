// test-needs: xvfb
// The staged program with an exercise page of the containers template: a
// locked "web" row over the whole page that plays the exercise folder's
// sample.xml (containers "Voda" and "Souš", items "Ryba", "Kráva" and the
// "bad" "Kámen") with the program's own player, through the local server.
// The containers stand at y = 50 as the configurator places them, under the
// title and the task: their names still show. Played as a pupil plays it,
// with the mouse: Ryba dragged onto Voda counts under "Správně:" and is taken
// in; Kráva dragged onto Voda counts under "Chyba:" and is back in its place.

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
        QFile fixture(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl8_sample.xml"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        // The containers where the configurator's placement puts them.
        QByteArray sampleText = fixture.readAll();
        sampleText.replace("top=\"150\" width=\"400\"", "top=\"50\" width=\"400\"");
        QCOMPARE(sampleText.count("top=\"50\" width=\"400\""), 2);
        QFile sample(exercise + QStringLiteral("/sample.xml"));
        QVERIFY(sample.open(QIODevice::WriteOnly) && sample.write(sampleText) == sampleText.size());
        sample.close();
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
        // The stage as shown, from the two containers: Voda at (20, 50) and
        // Souš at (440, 50) on the 1124 x 768 stage.
        const zt::xtest::PlayerPageOnScreen stage(water, QPointF(20, 50), land, QPointF(440, 50));
        const auto onScreen = [&stage](double px, double py) { return stage.at(px, py); };
        // The boxes at their rectangles: Voda 400 x 400, the items 150 x 80 at
        // (20, 600) and (200, 600).
        QVERIFY2(std::abs(water.width() - 400 * stage.scale) <= 6,
                 qPrintable(zt::xtest::screenRectText(water) + QStringLiteral(" / ") + zt::xtest::screenRectText(land)));
        QVERIFY2(std::abs(fish.width() - 150 * stage.scale) <= 4,
                 qPrintable(zt::xtest::screenRectText(fish) + QStringLiteral(" at %1").arg(stage.scale)));
        QVERIFY2((fish.topLeft() - onScreen(20, 600)).manhattanLength() <= 4, qPrintable(zt::xtest::screenRectText(fish)));
        QVERIFY2((cow.topLeft() - onScreen(200, 600)).manhattanLength() <= 4, qPrintable(zt::xtest::screenRectText(cow)));

        // The names inside their containers, below the title and the task.
        const QString waterName = zt::xtest::readScreenText(screen, QRect(onScreen(120, 88), onScreen(310, 150)));
        const QString landName = zt::xtest::readScreenText(screen, QRect(onScreen(540, 88), onScreen(730, 150)));
        QVERIFY2(waterName.contains(QStringLiteral("Voda")) && landName.contains(QStringLiteral("Souš")),
                 qPrintable(waterName + QStringLiteral(" / ") + landName));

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
        QCOMPARE(played.readAll(), sampleText);
    }
};

ZT_TEST_MAIN(TestContainersPlayerProgram)
#include "tst_containersplayerprogram.moc"
