// The scene player (template 10) in the real web engine, served by the real
// local server process from fixture exercise folders holding a
// tmpl10_sample.xml as the configurator writes it: the pictures where the
// scene editor put them (sprites centred on their first point, static
// pictures by their top-left corner, in the file's stacking order), the three
// modes played to the end of a path, the time of a leg by its speed, a sprite
// held in front of a blocker until the blocker is dragged or turned away, a
// picture turned about its centre, the final message, "Znovu", the keyboard,
// texts and paths of a hostile file, a file the configurator's writer wrote
// and one a run of "Průvodce scénou" made.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserversegment.h"
#include "templates/scene/tmpl10config.h"
#include "templates/scene/tmpl10editor.h"
#include "templates/scene/tmpl10items.h"
#include "templates/scene/tmpl10wizard.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QMouseEvent>
#include <cmath>
#include <memory>

using namespace zt;

namespace {

QByteArray sceneplayerSample()
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl10_sample.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample in another mode.
QByteArray sceneplayerInMode(const char *mode)
{
    return sceneplayerSample().replace("mode=\"click2\"", QByteArray("mode=\"") + mode + '"');
}

// The element's rectangle on the stage: left, top, width, height.
QVariantList sceneplayerRect(test::PlayerView &v, const QString &selector)
{
    return v.js(QStringLiteral("(function(){var e=document.querySelector(%1);if(!e)return [];"
                               "var r=e.getBoundingClientRect();return [Math.round(r.left),Math.round(r.top),"
                               "Math.round(r.width),Math.round(r.height)];})()")
                    .arg(test::scriptLiteral(selector)))
        .toList();
}

// Where the first sprite's centre stands, rounded.
QPoint sceneplayerSpriteAt(test::PlayerView &v, int index = 0)
{
    const QVariantList at =
        v.js(QStringLiteral("[Math.round(ZtScene.sprites[%1].x),Math.round(ZtScene.sprites[%1].y)]").arg(index))
            .toList();
    return at.size() == 2 ? QPoint(at[0].toInt(), at[1].toInt()) : QPoint(-1, -1);
}

bool sceneplayerMoving(test::PlayerView &v)
{
    return v.js(QStringLiteral("ZtScene.sprites.some(function(s){return s.moving;})")).toBool();
}

QString sceneplayerFinal(test::PlayerView &v)
{
    return v.shown(QStringLiteral(".zt-final")) ? test::elementText(v, QStringLiteral(".zt-final")) : QString();
}

// A press at from, moves on the way and a release at to, as a mouse gives them.
void sceneplayerDrag(test::PlayerView &v, const QPoint &from, const QList<QPoint> &way)
{
    const auto send = [&v](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, v.view.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&v.view, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    QPoint last = from;
    for (const QPoint &to : way) {
        for (int i = 1; i <= 8; ++i)
            send(QEvent::MouseMove, last + (to - last) * i / 8, Qt::NoButton, Qt::LeftButton);
        last = to;
    }
    send(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
}

const QString sceneplayerSprite = QStringLiteral(".zt-sprite[aria-label=\"Cesta 1\"]");
const QString sceneplayerBlocker = QStringLiteral(".zt-blocker");

} // namespace

class TestScenePlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    // A fresh exercise folder with the file and the pictures it names,
    // played as the browser window plays it.
    std::unique_ptr<test::PlayerView> play(const QByteArray &config)
    {
        const QString name = QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0'));
        const QString folder = m_folder + QStringLiteral("/swf/user_swf/") + name;
        std::unique_ptr<test::PlayerView> v;
        [&] {
            for (const auto &[file, colour] : {std::pair{"red.png", Qt::red}, std::pair{"blue.png", Qt::blue},
                                               std::pair{"green.png", Qt::green}, std::pair{"yellow.png", Qt::yellow},
                                               std::pair{"bg.png", Qt::darkCyan}})
                QVERIFY(test::writeFixturePicture(folder + QLatin1Char('/') + QLatin1String(file), colour));
            QVERIFY(test::writeFixtureFile(folder + QStringLiteral("/anim.swf"), "FWS"));
            v = test::playExerciseFolder(m_folder, name, QStringLiteral("tmpl10"), config);
            QVERIFY(v);
            QCOMPARE(v->state(), QStringLiteral("ready"));
        }();
        return v;
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::currentPlayerDocument(QStringLiteral("Scéna"));
        QVERIFY(!m_folder.isEmpty());
        QVERIFY(!sceneplayerSample().isEmpty());
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // The sprite centred on its first point, the static pictures by their
    // top-left corners with their pictures, in the file's order; the title
    // and task; the background fitted into the stage; no animation loaded.
    void sceneFromTheFile()
    {
        auto v = play(sceneplayerSample());
        QCOMPARE(sceneplayerRect(*v, sceneplayerSprite), (QVariantList{50, 270, 100, 60}));
        QCOMPARE(sceneplayerRect(*v, sceneplayerBlocker), (QVariantList{520, 250, 80, 100}));
        QCOMPARE(sceneplayerRect(*v, QStringLiteral(".zt-rotatable")), (QVariantList{100, 500, 120, 60}));
        QCOMPARE(v->count(QStringLiteral(".zt-picture")), 4);
        // Stacking in the file's order: the yellow picture bottom-most.
        const QStringList order = v->js(QStringLiteral(
            "[].map.call(document.querySelectorAll('.zt-scene .zt-picture'),function(e){"
            "return e.style.zIndex+':'+e.style.backgroundImage.split('/').pop().replace(/[\")]/g,'');})")).toStringList();
        QCOMPARE(order, (QStringList{"1:yellow.png", "2:red.png", "3:blue.png", "4:green.png"}));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-header")), QStringLiteral("Loď do přístavu & zpět"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-todo")), QStringLiteral("Klikni na loď."));
        QVERIFY(test::elementText(*v, QStringLiteral(".zt-help-text"))
                    .contains(QStringLiteral("Ve scéně můžete přesouvat a rotovat objekty.")));
        // The 400 x 300 background keeps its size, centred.
        QTRY_COMPARE(v->js(QStringLiteral("document.getElementById('zt-stage').style.backgroundPosition")).toString(),
                     QStringLiteral("312px 234px"));
        QVERIFY(v->shown(QStringLiteral(".zt-control[aria-label=\"Znovu\"]")));
        // The button pictures with the file's words on them.
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-control[aria-label=\"Nápověda\"]")), QStringLiteral("Nápověda"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-control[aria-label=\"Nastavení\"]")), QStringLiteral("Nastavit"));
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));
        QVERIFY(!v->js(QStringLiteral("document.documentElement.innerHTML")).toString().contains(QLatin1String(".swf")));
    }

    // "click2": each click one point further, the picture stays at the end;
    // "click": one click through every point, the picture gone at the end.
    // Either way the final message then shows the file's text.
    void clickModes_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("gone");
        QTest::newRow("click2") << QByteArray("click2") << 2 << false;
        QTest::newRow("click") << QByteArray("click") << 1 << true;
        // Compared exactly, as the configurator reads it.
        QTest::newRow("CLICK is click2") << QByteArray("CLICK") << 2 << false;
    }

    void clickModes()
    {
        QFETCH(QByteArray, mode);
        QFETCH(int, clicks);
        QFETCH(bool, gone);
        // Without the blocker across the second leg.
        auto v = play(sceneplayerInMode(mode.constData()).replace(" blocker=\"1\"", ""));
        for (int i = 1; i <= clicks; ++i) {
            QVERIFY(v->click(sceneplayerSprite));
            QVERIFY(sceneplayerMoving(*v));
            QTRY_VERIFY_WITH_TIMEOUT(!sceneplayerMoving(*v), 10000);
            if (i < clicks) {
                QCOMPARE(sceneplayerSpriteAt(*v), QPoint(400, 300));
                QVERIFY(!v->shown(QStringLiteral(".zt-final")));
            }
        }
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(700, 300));
        QCOMPARE(v->js(QStringLiteral("ZtScene.sprites[0].arrived")).toBool(), true);
        QCOMPARE(v->shown(sceneplayerSprite), !gone);
        if (!gone)
            QCOMPARE(sceneplayerRect(*v, sceneplayerSprite), (QVariantList{650, 270, 100, 60}));
        QCOMPARE(sceneplayerFinal(*v), QStringLiteral("Skvěle!"));
        // A click on the finished scene does nothing more.
        if (!gone) {
            QVERIFY(v->click(sceneplayerSprite));
            QVERIFY(!sceneplayerMoving(*v));
        }
    }

    // "move": the sprite follows the pointer only along the line between the
    // first two points, whatever way the pointer takes; the third point is
    // not used. At the second point it has arrived.
    void moveMode()
    {
        auto v = play(sceneplayerInMode("move").replace(" blocker=\"1\"", ""));
        QVERIFY(v->click(sceneplayerSprite));
        QVERIFY(!sceneplayerMoving(*v));
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(100, 300));
        // Halfway, the pointer far below the line: the sprite stays on it.
        const auto send = [&v](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, v->view.mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(&v->view, &event);
        };
        send(QEvent::MouseButtonPress, QPoint(100, 300), Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(180, 420), Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(250, 500), Qt::LeftButton);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(250, 300));
        // Back before the start: it stops at the first point.
        send(QEvent::MouseMove, QPoint(20, 280), Qt::LeftButton);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(100, 300));
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));
        // Past the second point: there, and done.
        send(QEvent::MouseMove, QPoint(300, 310), Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(600, 330), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(600, 330), Qt::NoButton);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(400, 300));
        QVERIFY(v->shown(sceneplayerSprite));
        QCOMPARE(sceneplayerFinal(*v), QStringLiteral("Skvěle!"));
    }

    // "move" on a stage shown smaller than its 1024 x 768, where the pointer
    // stands on whole screen pixels between the stage's units. A quick drag
    // (a single move, the release far on) leaves the sprite at the point of
    // its line nearest to where the pointer was let go; a drag released on
    // the screen pixel of the line's end point arrives and ends the scene.
    void moveModeOnScreenPixels_data()
    {
        QTest::addColumn<QSize>("viewSize");
        QTest::newRow("700 x 525") << QSize(700, 525);
        QTest::newRow("900 x 675") << QSize(900, 675);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }

    void moveModeOnScreenPixels()
    {
        QFETCH(QSize, viewSize);
        auto v = play(sceneplayerInMode("move").replace(" blocker=\"1\"", ""));
        v->view.resize(viewSize);
        const double wanted = std::min(viewSize.width() / 1024.0, viewSize.height() / 768.0);
        QTRY_VERIFY(std::abs(v->js(QStringLiteral("ZtPlayer.scale")).toDouble() - wanted) < 1e-6);
        const QVariantList stage =
            v->js(QStringLiteral("(function(){var r=document.getElementById('zt-stage').getBoundingClientRect();"
                                 "return [r.left,r.top];})()"))
                .toList();
        QCOMPARE(stage.size(), 2);
        // The screen pixel nearest to a point of the stage.
        const auto pixel = [&](double x, double y) {
            return QPoint(int(std::lround(stage[0].toDouble() + x * wanted)),
                          int(std::lround(stage[1].toDouble() + y * wanted)));
        };
        // Pressed on the sprite, moved once a little, let go below the line
        // at 330: the sprite at 330 on its line.
        const auto quick = [&v](const QPoint &from, const QPoint &step, const QPoint &to) {
            const auto send = [&v](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
                QMouseEvent event(type, at, v->view.mapToGlobal(at),
                                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
                QApplication::sendEvent(&v->view, &event);
            };
            send(QEvent::MouseButtonPress, from, Qt::LeftButton);
            send(QEvent::MouseMove, step, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        };
        quick(pixel(100, 300), pixel(110, 300), pixel(330, 420));
        QVERIFY2(std::abs(v->js(QStringLiteral("ZtScene.sprites[0].x")).toDouble() - 330) <= 1 / wanted,
                 qPrintable(v->js(QStringLiteral("String(ZtScene.sprites[0].x)")).toString()));
        QCOMPARE(v->js(QStringLiteral("ZtScene.sprites[0].y")).toDouble(), 300.0);
        QVERIFY(!v->js(QStringLiteral("ZtScene.sprites[0].arrived")).toBool());
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));
        // Then from there to the end point's own pixel, quickly again.
        quick(pixel(330, 300), pixel(340, 300), pixel(400, 300));
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(400, 300));
        QVERIFY(v->js(QStringLiteral("ZtScene.sprites[0].arrived")).toBool());
        QCOMPARE(sceneplayerFinal(*v), QStringLiteral("Skvěle!"));
    }

    // A leg lasts factor x (floor(0.3 x length) + 500) ms: 300 pixels take
    // 590 ms fast, 1180 normal and 1770 slow.
    void legTime_data()
    {
        QTest::addColumn<QByteArray>("speed");
        QTest::addColumn<int>("ms");
        QTest::newRow("fast") << QByteArray("fast") << 590;
        QTest::newRow("normal") << QByteArray("normal") << 1180;
        QTest::newRow("slow") << QByteArray("slow") << 1770;
        QTest::newRow("unknown is normal") << QByteArray("FAST") << 1180;
    }

    void legTime()
    {
        QFETCH(QByteArray, speed);
        QFETCH(int, ms);
        auto v = play(sceneplayerSample().replace("speed=\"fast\"", "speed=\"" + speed + '"'));
        QVERIFY(v->click(sceneplayerSprite));
        QCOMPARE(v->js(QStringLiteral("ZtScene.sprites[0].legMs")).toInt(), ms);
        QTRY_VERIFY_WITH_TIMEOUT(!sceneplayerMoving(*v), 10000);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(400, 300));
    }

    // The blocker across the second leg holds the sprite just in front of
    // it, click after click; dragged aside, it lets the sprite on. A
    // dragged picture cannot be pushed into another blocker either. The
    // timer runs until the end.
    void blockerDraggedAside()
    {
        QByteArray config = sceneplayerSample();
        // A second, fixed blocker below the movable one.
        config.replace("<image src=\"green.png\"",
                       "<image src=\"yellow.png\" left=\"520\" top=\"600\" width=\"80\" height=\"50\" blocker=\"1\" />\n"
                       "<image src=\"green.png\"");
        config.replace("font=\"arial\" show=\"off\" />", "font=\"arial\" show=\"on\" />");
        auto v = play(config);
        QVERIFY(v->shown(QStringLiteral(".zt-timer")));
        QCOMPARE(v->js(QStringLiteral("ZtPlayer.timerEnd")).toInt(), 0);
        QVERIFY(v->click(sceneplayerSprite));
        QTRY_VERIFY_WITH_TIMEOUT(!sceneplayerMoving(*v), 10000);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(400, 300));
        for (int i = 0; i < 2; ++i) {
            QVERIFY(v->click(sceneplayerSprite));
            QTRY_VERIFY_WITH_TIMEOUT(!sceneplayerMoving(*v), 10000);
            // Its right edge against the blocker's left one.
            QCOMPARE(sceneplayerSpriteAt(*v), QPoint(470, 300));
            QVERIFY(v->js(QStringLiteral("document.querySelector('%1').className").arg(sceneplayerSprite))
                        .toString()
                        .contains(QLatin1String("zt-blocked")));
            QVERIFY(!v->shown(QStringLiteral(".zt-final")));
        }
        // Dragged down, it stops on the fixed blocker.
        const QString movable = QStringLiteral(".zt-blocker.zt-movable");
        sceneplayerDrag(*v, v->centre(movable), {QPoint(560, 700)});
        QCOMPARE(sceneplayerRect(*v, movable), (QVariantList{520, 500, 80, 100}));
        QVERIFY(v->click(sceneplayerSprite));
        QTRY_VERIFY_WITH_TIMEOUT(!sceneplayerMoving(*v), 10000);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(700, 300));
        QCOMPARE(sceneplayerFinal(*v), QStringLiteral("Skvěle!"));
        // The timer stands still at the end.
        QVERIFY(v->js(QStringLiteral("ZtPlayer.timerEnd > 0")).toBool());

        // "Znovu" puts everything back and starts the timer again.
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Znovu\"]")));
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(100, 300));
        QCOMPARE(sceneplayerRect(*v, movable), (QVariantList{520, 250, 80, 100}));
        QCOMPARE(v->js(QStringLiteral("ZtPlayer.timerEnd")).toInt(), 0);
        QVERIFY(v->click(sceneplayerSprite));
        QTRY_VERIFY_WITH_TIMEOUT(!sceneplayerMoving(*v), 10000);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(400, 300));
    }

    // A picture with a rotation centre turns about it when dragged by its
    // edge; a turned blocker out of the way lets the sprite on.
    void rotation()
    {
        auto v = play(sceneplayerSample());
        // The green picture (120 x 60 at (100, 500), centre (60, 30) in it):
        // from its right edge round to below the centre, a quarter turn.
        const QString green = QStringLiteral(".zt-rotatable");
        sceneplayerDrag(*v, QPoint(215, 530), {QPoint(200, 570), QPoint(160, 590)});
        const double angle = v->js(QStringLiteral("ZtScene.pictures[2].angle")).toDouble();
        QVERIFY2(std::abs(angle - 90) < 0.5, qPrintable(QString::number(angle)));
        // Turned about (160, 530): 60 wide and 120 high around it.
        QCOMPARE(sceneplayerRect(*v, green), (QVariantList{130, 470, 60, 120}));
        // The sprite is not movable by a drag in "click2", and a static
        // picture without flags stays where it is.
        sceneplayerDrag(*v, QPoint(850, 640), {QPoint(700, 640)});
        QCOMPARE(sceneplayerRect(*v, QStringLiteral(".zt-picture:not(.zt-sprite):not(.zt-blocker):not(.zt-rotatable)")),
                 (QVariantList{800, 600, 100, 80}));

        // A bar across the way, turned about its top end up and away.
        QByteArray config = sceneplayerSample();
        config.replace("<image src=\"blue.png\" left=\"520\" top=\"250\" width=\"80\" height=\"100\" move=\"1\" blocker=\"1\" />",
                       "<image src=\"blue.png\" left=\"520\" top=\"200\" width=\"20\" height=\"200\" rot_dx=\"10\" "
                       "rot_dy=\"0\" blocker=\"1\" />");
        v = play(config);
        QVERIFY(v->click(sceneplayerSprite));
        QTRY_VERIFY_WITH_TIMEOUT(!sceneplayerMoving(*v), 10000);
        QVERIFY(v->click(sceneplayerSprite));
        QTRY_VERIFY_WITH_TIMEOUT(!sceneplayerMoving(*v), 10000);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(470, 300));
        // From the bar's lower end round to the right of its top: it lies
        // above the way.
        sceneplayerDrag(*v, QPoint(530, 390), {QPoint(600, 330), QPoint(640, 200)});
        QCOMPARE(sceneplayerRect(*v, QStringLiteral(".zt-blocker")), (QVariantList{530, 190, 200, 20}));
        QVERIFY(v->click(sceneplayerSprite));
        QTRY_VERIFY_WITH_TIMEOUT(!sceneplayerMoving(*v), 10000);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(700, 300));
        QCOMPARE(sceneplayerFinal(*v), QStringLiteral("Skvěle!"));
    }

    // Tab reaches the sprite and the pictures the pupil can use: Enter sends
    // the sprite on, the arrows move a movable picture and turn a rotatable
    // one.
    void keyboard()
    {
        auto v = play(sceneplayerSample().replace(" blocker=\"1\"", ""));
        QVERIFY(test::tabTo(*v, QStringLiteral("Cesta 1")));
        v->key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!sceneplayerMoving(*v), 10000);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(400, 300));
        QVERIFY(test::tabTo(*v, QStringLiteral("Obrázek 2")));
        v->key(Qt::Key_Right);
        v->key(Qt::Key_Down);
        QCOMPARE(sceneplayerRect(*v, QStringLiteral(".zt-movable")), (QVariantList{530, 260, 80, 100}));
        QVERIFY(test::tabTo(*v, QStringLiteral("Obrázek 3")));
        v->key(Qt::Key_Space);
        QCOMPARE(v->js(QStringLiteral("ZtScene.pictures[2].angle")).toInt(), 15);
        v->key(Qt::Key_Left);
        v->key(Qt::Key_Left);
        QCOMPARE(v->js(QStringLiteral("ZtScene.pictures[2].angle")).toInt(), -15);
        QVERIFY(test::tabTo(*v, QStringLiteral("Cesta 1")));
        v->key(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(sceneplayerFinal(*v), QStringLiteral("Skvěle!"), 10000);
    }

    // Texts stay text, paths outside the document and animations are not
    // loaded, numbers out of range are clamped and broken ones fall back.
    void hostileFile()
    {
        QByteArray config = sceneplayerSample();
        config.replace("Loď do přístavu &amp; zpět", "&lt;img src=x onerror=&quot;window.hit=1&quot;&gt;[b]x[/b]");
        config.replace("<image src=\"yellow.png\" left=\"800\" top=\"600\" width=\"100\" height=\"80\" />",
                       "<image src=\"../../../../../../etc/passwd\" left=\"1e9\" top=\"abc\" width=\"100000\" "
                       "height=\"-5\" />\n<image src=\"javascript:alert(1)\" left=\"0\" top=\"0\" />\n"
                       "<image src=\"anim.swf\" left=\"0\" top=\"0\" />\n<image src=\"\" left=\"0\" top=\"0\" />\n"
                       "<img src=\"yellow.png\" left=\"10\" top=\"700\" width=\"50\" height=\"40\" />");
        config.replace("<point x=\"700\" y=\"300\" />", "<point x=\"700\" y=\"NaN\" />");
        config.replace("Skvěle!</final_message>", "&lt;b onclick=x&gt;Hotovo&lt;/b&gt;</final_message>");
        auto v = play(config.replace(" blocker=\"1\"", ""));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-header")),
                 QStringLiteral("<img src=x onerror=\"window.hit=1\">x"));
        QCOMPARE(v->count(QStringLiteral(".zt-header img")), 0);
        QVERIFY(!v->js(QStringLiteral("window.hit")).toBool());
        // The picture with an empty path is left out; the refused ones stand
        // without a picture.
        QCOMPARE(v->count(QStringLiteral(".zt-picture")), 7);
        // A picture element as an HTML reading names it stands as well.
        QCOMPARE(sceneplayerRect(*v, QStringLiteral(".zt-scene .zt-picture:nth-child(4)")), (QVariantList{10, 700, 50, 40}));
        const QStringList pictures = v->js(QStringLiteral(
            "[].map.call(document.querySelectorAll('.zt-scene .zt-picture'),function(e){"
            "return e.style.backgroundImage;})")).toStringList();
        QCOMPARE(pictures.mid(0, 3), (QStringList{"none", "none", "none"}));
        QCOMPARE(sceneplayerRect(*v, QStringLiteral(".zt-scene .zt-picture")), (QVariantList{4096, 0, 4096, 1}));
        QVERIFY(!v->js(QStringLiteral("document.documentElement.innerHTML")).toString().contains(QLatin1String(".swf")));
        // The point that does not parse is skipped: two points are left.
        QCOMPARE(v->js(QStringLiteral("ZtScene.sprites[0].points.length")).toInt(), 2);
        QVERIFY(v->click(sceneplayerSprite));
        QTRY_COMPARE_WITH_TIMEOUT(sceneplayerFinal(*v), QStringLiteral("<b onclick=x>Hotovo</b>"), 10000);
        QCOMPARE(v->count(QStringLiteral(".zt-final b")), 0);
    }

    // A file the configurator's own writer wrote, in "Odlet": the sprite on
    // its first point, the static pictures with their flags and rotation
    // centre, the header; one click sends the sprite through every point,
    // and it disappears at the end.
    void writtenByTheConfigurator()
    {
        Tmpl10Config c;
        c.header = QStringLiteral("Dopis & <schránka>");
        c.task = QStringLiteral("Pošli dopis.");
        c.mode = Tmpl10ClickMode;
        Tmpl10PathValues path;
        path.points = {QPointF(100, 300), QPointF(400, 300), QPointF(400, 600)};
        path.speed = 2;
        path.startAll = true;
        c.paths = {path};
        Tmpl10PictureValues sprite;
        sprite.src = QStringLiteral("red.png");
        sprite.position = QPointF(100, 300);
        sprite.width = 100;
        sprite.height = 60;
        sprite.path = 0;
        Tmpl10PictureValues wall;
        wall.src = QStringLiteral("blue.png");
        wall.position = QPointF(600, 100);
        wall.width = 80;
        wall.height = 100;
        wall.movable = true;
        wall.blocker = true;
        Tmpl10PictureValues turning;
        turning.src = QStringLiteral("green.png");
        turning.position = QPointF(100, 500);
        turning.width = 120;
        turning.height = 60;
        turning.rotatable = true;
        turning.rotationCentre = tmpl10ScaledCentre(QPointF(30, 15), QSize(60, 30), QSize(120, 60));
        c.pictures = {wall, sprite, turning};
        const QByteArray text = buildTmpl10Xml(c, Tmpl10Writer::Dialog).toUtf8();
        QVERIFY(text.contains("mode=\"click\"") && text.contains("rot_dx=\"60\""));

        auto v = play(text);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-header")), c.header);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-todo")), c.task);
        QCOMPARE(sceneplayerRect(*v, sceneplayerSprite), (QVariantList{50, 270, 100, 60}));
        QCOMPARE(sceneplayerRect(*v, QStringLiteral(".zt-movable.zt-blocker")), (QVariantList{600, 100, 80, 100}));
        QCOMPARE(sceneplayerRect(*v, QStringLiteral(".zt-rotatable")), (QVariantList{100, 500, 120, 60}));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-rotatable').style.webkitTransformOrigin")).toString(),
                 QStringLiteral("60px 30px"));
        QVERIFY(v->click(sceneplayerSprite));
        QCOMPARE(v->js(QStringLiteral("ZtScene.sprites[0].legMs")).toInt(), 590);
        QTRY_COMPARE_WITH_TIMEOUT(sceneplayerFinal(*v), QStringLiteral("Skvěle!"), 10000);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(400, 600));
        QVERIFY(!v->shown(sceneplayerSprite));
    }

    // "Průvodce scénou" page by page, every page shown: the title on the
    // name page, "Přesun kliknutím" on the Optional page, a path of two
    // points with a picture from outside the document attached on the scene
    // page. What it writes plays: the title at the top, the sprite centred on
    // its first point, one click takes it to the end, where it disappears,
    // and "Skvěle!" shows.
    void writtenByTheWizard()
    {
        const QString outside = test::TestEnv::freshDir(QStringLiteral("wizardpictures")) + QStringLiteral("/lod.png");
        {
            QImage picture(80, 50, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(outside));
        }
        Tmpl10Wizard wizard(false, QStringLiteral("swf/user_swf/exc0900"), QStringLiteral("tmpl10.html"));
        wizard.show();
        auto *all = wizard.findChild<QRadioButton *>(QStringLiteral("showAll"));
        QVERIFY(all);
        all->setChecked(true);
        wizard.next();
        QCOMPARE(wizard.currentId(), 1);
        auto *title = wizard.findChild<QLineEdit *>(QStringLiteral("name"));
        QVERIFY(title);
        title->setText(QStringLiteral("Loď do přístavu"));
        wizard.next();
        QCOMPARE(wizard.currentId(), 2);
        auto *mode = wizard.findChild<QComboBox *>(QStringLiteral("mode"));
        QVERIFY(mode);
        mode->setCurrentIndex(Tmpl10ClickMode);
        wizard.next();
        QCOMPARE(wizard.currentId(), 3);
        Tmpl10SceneEditor *editor = wizard.scenePage()->editor();
        Tmpl10Path *path = editor->createPath(200, 400);
        editor->appendPathPoint(path, 700, 400);
        auto *ship = new Tmpl10Img(editor, outside, false, 80, 50, false, 0, 0, false, false, QString());
        editor->addPicture(ship);
        path->oldest()->attachPicture(ship);
        QString text;
        QVERIFY(wizard.buildConfigXml(text));
        QVERIFY2(text.contains(QStringLiteral("mode=\"click\"")) && text.contains(QStringLiteral("<header left=\"60\" top=\"0\" ")),
                 qPrintable(text));
        // The picture copied into the document, where the sprite's src points.
        const QRegularExpressionMatch copied =
            QRegularExpression(QStringLiteral("<sprite src=\"\\.\\./\\.\\./images/user_images/([^\"/]+)\"")).match(text);
        QVERIFY2(copied.hasMatch(), qPrintable(text));
        const QString copy = QDir::cleanPath(m_folder + QStringLiteral("/swf/user_swf/exc0900/../../images/user_images/")
                                             + copied.captured(1));
        QCOMPARE(QImage(copy).size(), QSize(80, 50));

        auto v = play(text.toUtf8());
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-header")), QStringLiteral("Loď do přístavu"));
        QCOMPARE(sceneplayerRect(*v, sceneplayerSprite), (QVariantList{160, 375, 80, 50}));
        QVERIFY(v->js(QStringLiteral("document.querySelector(%1).style.backgroundImage").arg(test::scriptLiteral(sceneplayerSprite)))
                    .toString()
                    .contains(copied.captured(1)));
        QVERIFY(v->click(sceneplayerSprite));
        QTRY_COMPARE_WITH_TIMEOUT(sceneplayerFinal(*v), QStringLiteral("Skvěle!"), 10000);
        QCOMPARE(sceneplayerSpriteAt(*v), QPoint(700, 400));
        QVERIFY(!v->shown(sceneplayerSprite));
    }
};

ZT_TEST_MAIN(TestScenePlayer)
#include "tst_sceneplayer.moc"
