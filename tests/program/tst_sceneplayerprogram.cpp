// test-needs: xvfb
// The staged program with an exercise page of the scene template: a locked
// "web" row over the whole 1024 x 768 page that plays the exercise folder's
// tmpl10_sample.xml with the program's own player, through the local server:
// a red ship (100 x 60) on a path of three points (100, 300), (400, 300) and
// (700, 300), clicked on from point to point ("click2"), and a blue movable
// blocker (80 x 100 at (520, 250)) across the second leg. Played as a pupil
// plays it, with the mouse: the first click brings the ship to point 2, the
// second leaves it in front of the blocker; the blocker dragged aside, the
// next click brings it to point 3 and "Skvěle!" shows. In "Ruční přesun", on
// a stage shown smaller, a drag let go on the screen pixel of the line's end
// point ends the scene.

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

const QColor sceneprogramStage(0xf0, 0xe6, 0xd2);
const QColor sceneprogramShip(0xff, 0x00, 0x00);
const QColor sceneprogramBlocker(0x00, 0x00, 0xff);

QByteArray sceneprogramConfig()
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl10_sample.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray xml = f.readAll();
    // A plain stage of its own colour, and only the ship and the blocker.
    xml.replace("background=\"bg.png\" color=\"#ffffff\"", "background=\"\" color=\"#f0e6d2\"")
        .replace("<image src=\"yellow.png\" left=\"800\" top=\"600\" width=\"100\" height=\"80\" />\n", "")
        .replace("<image src=\"green.png\" left=\"100\" top=\"500\" width=\"120\" height=\"60\" rot_dx=\"60\" "
                 "rot_dy=\"30\" />\n",
                 "");
    return xml;
}

bool sceneprogramPicture(const QString &path, const QColor &colour)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}

// The document at path with one exercise page playing the folder's config,
// its ship and blocker pictures written beside it; whether all went in.
bool sceneprogramDocument(const QString &folder, const QString &path, const QByteArray &config)
{
    const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
    QDir().mkpath(exercise);
    QFile out(exercise + QStringLiteral("/tmpl10_sample.xml"));
    if (!out.open(QIODevice::WriteOnly) || out.write(config) != config.size())
        return false;
    out.close();
    return sceneprogramPicture(exercise + QStringLiteral("/red.png"), sceneprogramShip)
        && sceneprogramPicture(exercise + QStringLiteral("/blue.png"), sceneprogramBlocker)
        && zt::xtest::writeExercisePageDocument(path, QStringLiteral("Scéna"), QStringLiteral("Cvičení"),
                                                QStringLiteral("swf/user_swf/exc0001/tmpl10.html"));
}

} // namespace

class TestScenePlayerProgram : public zt::xtest::PlayerProgramTest {
    Q_OBJECT

private slots:
    void shipToHarbour()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("scenedoc"));
        const QString path = folder + QStringLiteral("/scena.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        const QByteArray config = sceneprogramConfig();
        QVERIFY(config.contains("color=\"#f0e6d2\"") && !config.contains("green.png") && config.contains("blocker"));
        QVERIFY(sceneprogramDocument(folder, path, config));
        const QString src = QStringLiteral("swf/user_swf/exc0001/tmpl10.html");

        QProcess process;
        const unsigned long window =
            startOnPlayer(x, process, path, QStringLiteral("Quorvane - scena.zt"), sceneprogramStage);
        if (!window)
            return;
        // Pictures are looked for on the page only (the program's own icons
        // hold reds and blues too).
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QRect page = zt::xtest::findColour(screen, sceneprogramStage, 2);
        const auto find = [&page](const QImage &s, const QColor &colour) {
            return zt::xtest::findColourIn(s, colour, page);
        };
        zt::xtest::saveScreenshot(x, QStringLiteral("sceneplayer-start.png"));
        const QRect ship = find(screen, sceneprogramShip);
        const QRect blocker = find(screen, sceneprogramBlocker);
        QVERIFY2(!ship.isEmpty() && !blocker.isEmpty(), "the ship or the blocker is missing from the screen");
        // The ship centred on its first point, the blocker by its corner.
        const zt::xtest::PlayerPageOnScreen stage(ship, QPointF(50, 270), blocker, QPointF(520, 250));
        QVERIFY2(std::abs(ship.width() - 100 * stage.scale) <= 3 && std::abs(blocker.height() - 100 * stage.scale) <= 3,
                 qPrintable(zt::xtest::screenRectText(ship) + QStringLiteral(" / ")
                            + zt::xtest::screenRectText(blocker)));
        const auto shipAt = [&](const QImage &s) { return find(s, sceneprogramShip); };
        // By its right edge: the final message's shadow falls on its left.
        const auto near = [&](const QRect &found, double left) {
            return !found.isEmpty() && std::abs(found.right() + 1 - stage.at(left + 100, 270).x()) <= 3
                && std::abs(found.top() - stage.at(left, 270).y()) <= 3;
        };

        // A click: to point 2.
        QVERIFY(zt::xtest::clickOnScreen(x, ship.center()));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return near(shipAt(s), 350); });
        QVERIFY2(near(shipAt(screen), 350), qPrintable(zt::xtest::screenRectText(shipAt(screen))));

        // Again: held in front of the blocker, the wrong order.
        QVERIFY(zt::xtest::clickOnScreen(x, shipAt(screen).center()));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return near(shipAt(s), 420); });
        zt::xtest::saveScreenshot(x, QStringLiteral("sceneplayer-blocked.png"));
        QVERIFY2(near(shipAt(screen), 420), qPrintable(zt::xtest::screenRectText(shipAt(screen))));
        QVERIFY2(std::abs(shipAt(screen).right() + 1 - find(screen, sceneprogramBlocker).left()) <= 2,
                 "the ship does not stand just in front of the blocker");
        QVERIFY(!zt::xtest::sceneFinalText(screen, stage).contains(QStringLiteral("Skvěle")));

        // The blocker dragged down, out of the way.
        const QRect wall = find(screen, sceneprogramBlocker);
        const QPoint to = wall.center() + QPoint(0, int(std::lround(220 * stage.scale)));
        QVERIFY(x.drag(wall.center(), zt::xtest::handPath(wall.center(), to)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return find(s, sceneprogramBlocker).top() > stage.at(0, 450).y();
        });
        QVERIFY2(find(screen, sceneprogramBlocker).top() > stage.at(0, 450).y(),
                 "the blocker was not dragged aside");

        // The next click: to point 3, and the final message.
        QVERIFY(zt::xtest::clickOnScreen(x, shipAt(screen).center()));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return near(shipAt(s), 650) && zt::xtest::sceneFinalText(s, stage).contains(QStringLiteral("Skvěle"));
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("sceneplayer-done.png"));
        QVERIFY2(near(shipAt(screen), 650), qPrintable(zt::xtest::screenRectText(shipAt(screen))));
        const QString text = zt::xtest::sceneFinalText(screen, stage);
        QVERIFY2(text.contains(QStringLiteral("Skvěle!")), qPrintable(text));

        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");

        // Nothing of the playing went into the document or the exercise.
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), src);
        QFile played(exercise + QStringLiteral("/tmpl10_sample.xml"));
        QVERIFY(played.open(QIODevice::ReadOnly));
        QCOMPARE(played.readAll(), config);
    }

    // "Ruční přesun" ("move") in an exercise shown 700 x 525 on its page, so
    // that the screen's pixels fall between the stage's units (one pixel is
    // some 1.25 of them): the ship dragged as a hand drags
    // it, the drag let go on the screen pixel of its line's end point
    // (400, 300): "Skvěle!" shows, the ship at that point.
    void dragOntoTheEndPoint()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("scenemove"));
        const QString path = folder + QStringLiteral("/presun.zt");
        QByteArray config = sceneprogramConfig();
        config.replace("mode=\"click2\"", "mode=\"move\"").replace(" blocker=\"1\"", "");
        QVERIFY(config.contains("mode=\"move\"") && !config.contains("blocker"));
        QVERIFY(sceneprogramDocument(folder, path, config));
        QVERIFY(zt::xtest::execStatements(path, {QStringLiteral("update items set width = 700, height = 525 "
                                                                "where type = 'web'")}));

        QProcess process;
        const unsigned long window =
            startOnPlayer(x, process, path, QStringLiteral("Quorvane - presun.zt"), sceneprogramStage);
        if (!window)
            return;
        zt::xtest::waitForStillScreen(x);
        // Where the stage lies: the web page's place on the screen and zoom,
        // the stage's corner in the page and its scale there.
        const QStringList place =
            evaluatedOnPages("(function(){var r=document.getElementById('zt-stage').getBoundingClientRect();"
                             "return [r.left,r.top,ZtPlayer.scale].join(',');})()");
        QCOMPARE(place.size(), 4);
        const QStringList stageAt = place.at(3).split(QLatin1Char(','));
        QCOMPARE(stageAt.size(), 3);
        const double itemScale = place.at(2).toDouble();
        const QPointF origin(place.at(0).toDouble(), place.at(1).toDouble());
        const double stageScale = stageAt.at(2).toDouble();
        // The screen pixel nearest to a point of the stage.
        const auto screenAt = [&](double sx, double sy) {
            return QPoint(int(std::lround(origin.x() + (stageAt.at(0).toDouble() + sx * stageScale) * itemScale)),
                          int(std::lround(origin.y() + (stageAt.at(1).toDouble() + sy * stageScale) * itemScale)));
        };
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QRect page = zt::xtest::findColour(screen, sceneprogramStage, 2);
        const auto shipAt = [&page](const QImage &s) { return zt::xtest::findColourIn(s, sceneprogramShip, page); };
        const QRect ship = shipAt(screen);
        QVERIFY2(!ship.isEmpty(), "the ship is missing from the screen");
        QVERIFY2((ship.center() - screenAt(100, 300)).manhattanLength() <= 4,
                 qPrintable(zt::xtest::screenRectText(ship)));

        const QPoint from = screenAt(100, 300);
        const QPoint to = screenAt(400, 300);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, to)));
        const zt::xtest::PlayerPageOnScreen stage(QRect(screenAt(0, 0), screenAt(1024, 768)), QRectF(0, 0, 1024, 768));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return zt::xtest::sceneFinalText(s, stage).contains(QStringLiteral("Skvěle"));
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("sceneplayer-moved.png"));
        const QString text = zt::xtest::sceneFinalText(screen, stage);
        QVERIFY2(text.contains(QStringLiteral("Skvěle!")), qPrintable(text));
        // The message covers the ship: the player tells where it stands.
        QCOMPARE(evaluatedOnPages("ZtScene.sprites[0].arrived ? Math.round(ZtScene.sprites[0].x) + ',' + "
                                  "Math.round(ZtScene.sprites[0].y) : 'on its way'")
                     .value(3),
                 QStringLiteral("400,300"));
        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");
    }

    // The wizard's background, "bg1.png", which the exercise folder does not
    // hold: the player draws the program's own picture of that name.
    void wizardBackgroundDrawn()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("scenebg"));
        const QString path = folder + QStringLiteral("/pozadi.zt");
        QByteArray config = sceneprogramConfig();
        config.replace("background=\"\" color=\"#f0e6d2\"", "background=\"bg1.png\" color=\"#ffffff\"");
        QVERIFY(config.contains("background=\"bg1.png\""));
        QVERIFY(sceneprogramDocument(folder, path, config));

        QProcess process;
        const unsigned long window =
            startOnPlayer(x, process, path, QStringLiteral("Quorvane - pozadi.zt"), sceneprogramShip);
        if (!window)
            return;
        const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("sceneplayer-background.png"));
        // The ship on the page (the program's own colour swatches hold red too).
        const QRect pageView = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!pageView.isEmpty());
        const QRect ship = zt::xtest::findColourIn(screen, sceneprogramShip, pageView, 2);
        QVERIFY2(ship.width() > 20, qPrintable(zt::xtest::screenRectText(ship)));
        const zt::xtest::PlayerPageOnScreen stage(ship, QRectF(50, 270, 100, 60));
        // Along the bottom of the stage, under the paths and pictures: the
        // picture's light green, not the white of the stage's colour.
        int green = 0, samples = 0;
        for (int px = 40; px <= 980; px += 20) {
            const QRgb seen = screen.pixel(stage.at(px, 730));
            ++samples;
            if (qGreen(seen) > qBlue(seen) + 8 && qRed(seen) < 250)
                ++green;
        }
        QVERIFY2(green * 10 >= samples * 9, qPrintable(QStringLiteral("%1 of %2").arg(green).arg(samples)));
        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");
    }
};

ZT_TEST_MAIN(TestScenePlayerProgram)
#include "tst_sceneplayerprogram.moc"
