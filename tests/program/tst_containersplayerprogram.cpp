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
#include <QElapsedTimer>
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

// The stage as shown, found from the two containers on the screen: Voda at
// (20, 150) and Souš at (440, 150) on the 1124 x 768 stage.
struct containersprogramStage {
    QPointF origin;
    double scale = 0;
    containersprogramStage(const QRect &water, const QRect &land)
        : scale((land.left() - water.left()) / 420.0)
    {
        origin = QPointF(water.topLeft()) - QPointF(20, 150) * scale;
    }
    QPoint onScreen(double x, double y) const
    {
        return QPoint(int(std::lround(origin.x() + x * scale)), int(std::lround(origin.y() + y * scale)));
    }
    // The counter's two lines at (900, 75).
    QString counterText(const QImage &screen) const
    {
        return zt::xtest::readScreenText(screen, QRect(onScreen(895, 72), onScreen(1110, 140)));
    }
};

bool containersprogramSameRect(const QRect &a, const QRect &b)
{
    return std::abs(a.left() - b.left()) <= 2 && std::abs(a.top() - b.top()) <= 2
        && std::abs(a.width() - b.width()) <= 2 && std::abs(a.height() - b.height()) <= 2;
}

QString containersprogramRectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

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
        const containersprogramStage stage(water, land);
        // The boxes at their rectangles: Voda 400 x 400, the items 150 x 80 at
        // (20, 600) and (200, 600).
        QVERIFY2(std::abs(water.width() - 400 * stage.scale) <= 6,
                 qPrintable(containersprogramRectText(water) + QStringLiteral(" / ") + containersprogramRectText(land)));
        QVERIFY2(std::abs(fish.width() - 150 * stage.scale) <= 4,
                 qPrintable(containersprogramRectText(fish) + QStringLiteral(" at %1").arg(stage.scale)));
        QVERIFY2((fish.topLeft() - stage.onScreen(20, 600)).manhattanLength() <= 4,
                 qPrintable(containersprogramRectText(fish)));
        QVERIFY2((cow.topLeft() - stage.onScreen(200, 600)).manhattanLength() <= 4,
                 qPrintable(containersprogramRectText(cow)));
        QString text = stage.counterText(screen);
        QVERIFY2(text.contains(QStringLiteral("Správně:0")) && text.contains(QStringLiteral("Chyba:0")),
                 qPrintable(text));

        // Ryba onto Voda: right, taken in.
        QVERIFY(x.drag(fish.center(), zt::xtest::handPath(fish.center(), water.center())));
        QElapsedTimer timer;
        timer.start();
        do {
            screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        } while (!zt::xtest::findColour(screen.copy(fish), containersprogramFish, 6).isEmpty() && timer.elapsed() < 15000);
        QVERIFY2(zt::xtest::findColour(screen.copy(fish), containersprogramFish, 6).isEmpty(), "Ryba is still there");
        QVERIFY2(zt::xtest::findColour(screen.copy(above), containersprogramFish, 6).isEmpty(),
                 "Ryba was not taken in");
        text = stage.counterText(screen);
        QVERIFY2(text.contains(QStringLiteral("Správně:1")) && text.contains(QStringLiteral("Chyba:0")),
                 qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("containersplayer-right.png"));

        // Kráva onto Voda: wrong, counted and back in its place.
        QVERIFY(x.drag(cow.center(), zt::xtest::handPath(cow.center(), water.center())));
        timer.restart();
        do {
            screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
            text = stage.counterText(screen);
        } while (!text.contains(QStringLiteral("Chyba:1")) && timer.elapsed() < 15000);
        QVERIFY2(text.contains(QStringLiteral("Správně:1")) && text.contains(QStringLiteral("Chyba:1")),
                 qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("containersplayer-wrong.png"));
        const QRect stageArea(above.left(), 0, screen.width(), screen.height());
        const QRect cowAfter =
            zt::xtest::findColour(screen.copy(stageArea), containersprogramCow, 6).translated(stageArea.topLeft());
        QVERIFY2(containersprogramSameRect(cowAfter, cow),
                 qPrintable(containersprogramRectText(cowAfter) + QStringLiteral(" / ") + containersprogramRectText(cow)));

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
