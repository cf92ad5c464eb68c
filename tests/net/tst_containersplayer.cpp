// The containers player (template 8) in the real web engine, served by the
// real local server process from fixture exercise folders holding a sample.xml
// as the configurator writes it: the stage laid out from the file, items
// dragged or clicked into containers and judged at once (by container number,
// "bad" right nowhere), what the workspace's type does with a right item, the
// counter, the final message, "Ukázat" and "Zpět", a new game and the
// keyboard.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "templates/containers/tmpl8config.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QUrl>
#include <memory>

using namespace zt;

namespace {

QByteArray containersplayerSample()
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl8_sample.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString containersplayerItem(const char *name)
{
    return QStringLiteral(".zt-item[aria-label=\"%1\"]").arg(QString::fromUtf8(name));
}

QString containersplayerBox(const char *name)
{
    return QStringLiteral(".zt-container[aria-label=\"%1\"]").arg(QString::fromUtf8(name));
}

// The element's rectangle in the view: left, top, width, height.
QVariantList containersplayerRect(test::PlayerView &v, const QString &selector)
{
    return v.js(QStringLiteral("(function(){var r=document.querySelector('%1').getBoundingClientRect();"
                               "return [Math.round(r.left),Math.round(r.top),Math.round(r.width),"
                               "Math.round(r.height)];})()")
                    .arg(selector))
        .toList();
}

QString containersplayerCounter(test::PlayerView &v)
{
    return v.js(QStringLiteral("document.querySelector('.zt-counter').textContent")).toString();
}

// A property of the element's computed style.
QString containersplayerStyle(test::PlayerView &v, const QString &selector, const char *property)
{
    return v.js(QStringLiteral("getComputedStyle(document.querySelector('%1')).%2")
                    .arg(selector, QLatin1String(property)))
        .toString();
}

// How often the sound whose address ends in the name was played.
int containersplayerPlays(test::PlayerView &v, const QString &name)
{
    return v.js(QStringLiteral("(function(){var n=0;[].forEach.call(document.querySelectorAll('audio'),"
                               "function(a){if(a.src.slice(-%1.length)===%1)n+=+a.getAttribute('data-plays');});"
                               "return n;})()")
                    .arg(test::scriptLiteral(QLatin1Char('/') + name)))
        .toInt();
}

// A press at from, moves on the way and a release at to, as a mouse gives them.
void containersplayerDrag(test::PlayerView &v, const QPoint &from, const QPoint &to)
{
    const auto send = [&v](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, v.view.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&v.view, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 6; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 6, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void containersplayerDragOnto(test::PlayerView &v, const char *item, const QPoint &to)
{
    containersplayerDrag(v, v.centre(containersplayerItem(item)), to);
}

} // namespace

class TestContainersPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    // Writes a fresh exercise folder with the file and loads its player page
    // as the browser window does, at the stage's size (one view pixel is one
    // stage pixel).
    std::unique_ptr<test::PlayerView> play(const QByteArray &config, const QSize &backgroundSize = QSize())
    {
        const QString name = QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0'));
        const QString folder = m_folder + QStringLiteral("/swf/user_swf/") + name;
        [&] {
            QVERIFY(test::writeFixtureFile(folder + QStringLiteral("/sample.xml"), config));
            QVERIFY(test::writeFixturePicture(folder + QStringLiteral("/red.png"), Qt::red));
            if (backgroundSize.isValid()) {
                QImage picture(backgroundSize, QImage::Format_RGB32);
                picture.fill(Qt::darkGreen);
                QVERIFY(picture.save(folder + QStringLiteral("/bg.png")));
            }
        }();
        auto v = std::make_unique<test::PlayerView>();
        v->view.resize(1124, 768);
        v->view.load(QUrl(localServerUrl(0, QStringLiteral("tmpl8"),
                                         QStringLiteral("swf/user_swf/") + name + QStringLiteral("/tmpl8.html"))));
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(v->state() != QLatin1String("loading") && v->state() != QLatin1String("none"),
                                     15000);
            QCOMPARE(v->state(), QStringLiteral("ready"));
        }();
        return v;
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::TestEnv::freshDir(QStringLiteral("docs")) + QStringLiteral("/Třídění");
        QVERIFY(test::writeFixtureFile(m_folder + QStringLiteral("/titul.zt"), "SQLite format 3"));
        setCurrentDocumentDir(m_folder, 0);
        QVERIFY(!containersplayerSample().isEmpty());
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // The stage, the containers at their rectangles with label, colour and
    // drop frame, the items with text and colour, the counter and buttons.
    void layoutFromTheFile()
    {
        auto v = play(containersplayerSample());
        QCOMPARE(containersplayerRect(*v, QStringLiteral("#zt-stage")), (QVariantList{0, 0, 1124, 768}));
        QCOMPARE(v->count(QStringLiteral(".zt-container")), 2);
        QCOMPARE(v->count(QStringLiteral(".zt-item")), 3);
        QCOMPARE(containersplayerRect(*v, containersplayerBox("Voda")), (QVariantList{20, 150, 400, 400}));
        QCOMPARE(containersplayerRect(*v, containersplayerBox("Souš")), (QVariantList{440, 150, 400, 400}));
        QCOMPARE(containersplayerRect(*v, containersplayerItem("Kráva")), (QVariantList{200, 600, 150, 80}));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('%1')).backgroundColor")
                           .arg(containersplayerBox("Voda")))
                     .toString(),
                 QStringLiteral("rgb(51, 102, 204)"));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('%1')).backgroundColor")
                           .arg(containersplayerItem("Ryba")))
                     .toString(),
                 QStringLiteral("rgb(255, 136, 0)"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('%1').textContent").arg(containersplayerBox("Souš")))
                     .toString(),
                 QStringLiteral("Souš"));
        QVERIFY(v->shown(containersplayerBox("Voda") + QStringLiteral(" .zt-drop")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-header').innerHTML")).toString(),
                 QStringLiteral("Kde <b>žijí</b>?"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-todo').textContent")).toString(),
                 QStringLiteral("Roztřiď zvířata & věci."));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 0Chyba: 0"));
        for (const char *name : {"Hotovo", "Ukázat", "Zpět", "Znovu", "Zvuk", "Nastavení", "Nápověda"})
            QVERIFY2(v->shown(QStringLiteral(".zt-control[aria-label=\"%1\"]").arg(QString::fromUtf8(name))), name);
        QCOMPARE(containersplayerRect(*v, QStringLiteral(".zt-control[aria-label=\"Hotovo\"]")),
                 (QVariantList{900, 300, 200, 50}));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-help-text').textContent")).toString().contains(
            QStringLiteral("Přesouvej věci tam, kam patří.")));
        // The Flash animations are not loaded.
        QVERIFY(!v->js(QStringLiteral("document.documentElement.innerHTML")).toString().contains(QLatin1String(".swf")));
    }

    // Values of the file that change the look: "off" drops the frame,
    // "invisible" hides the container but it still takes its items; colours
    // with transparency, pictures.
    void showAndColours()
    {
        QByteArray config = containersplayerSample();
        config.replace("drop_height=\"400\" show=\"on\"\n        font=\"Liberation Sans\" size=\"24\" font_color=\"#000000\" "
                       "color=\"#3366cc\"",
                       "drop_height=\"400\" show=\"off\"\n        font=\"Liberation Sans\" size=\"24\" font_color=\"#000000\" "
                       "color=\"#50ffff00\"");
        config.replace("show=\"on\"\n        font=\"Liberation Sans\" size=\"24\" font_color=\"#000000\" color=\"#996633\"",
                       "show=\"invisible\"\n        font=\"Liberation Sans\" size=\"24\" font_color=\"#000000\" "
                       "color=\"#996633\"");
        config.replace("color=\"#22aa22\">Kráva", "color=\"#0022aa22\">Kráva");
        config.replace("<item type=\"1\" left=\"20\" top=\"600\" width=\"150\" height=\"80\" img=\"\"",
                       "<item type=\"1\" left=\"20\" top=\"600\" width=\"150\" height=\"80\" img=\"red.png\"");
        config.replace("background=\"\"\n   color=\"#ffffff\"", "background=\"red.png\"\n   color=\"#70ffffff\"");
        auto v = play(config);
        QCOMPARE(v->count(QStringLiteral(".zt-drop")), 0);
        QCOMPARE(containersplayerStyle(*v, containersplayerBox("Voda"), "backgroundColor"),
                 QStringLiteral("rgba(255, 255, 0, 0.501961)"));
        // Digits "00": no colour.
        QCOMPARE(containersplayerStyle(*v, containersplayerItem("Kráva"), "backgroundColor"),
                 QStringLiteral("rgba(0, 0, 0, 0)"));
        QVERIFY(containersplayerStyle(*v, containersplayerItem("Ryba"), "backgroundImage")
                    .contains(QStringLiteral("/red.png")));
        QVERIFY(containersplayerStyle(*v, QStringLiteral("#zt-stage"), "backgroundImage")
                    .contains(QStringLiteral("/red.png")));
        QCOMPARE(containersplayerStyle(*v, QStringLiteral("#zt-stage"), "backgroundColor"),
                 QStringLiteral("rgba(255, 255, 255, 0.701961)"));
        // The invisible container shows nothing of itself.
        QCOMPARE(containersplayerStyle(*v, containersplayerBox("Souš"), "backgroundColor"),
                 QStringLiteral("rgba(0, 0, 0, 0)"));
        QVERIFY(!v->shown(containersplayerBox("Souš") + QStringLiteral(" .zt-container-label")));
        // ... and takes its item.
        containersplayerDragOnto(*v, "Kráva", QPoint(640, 350));
        QTRY_COMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 0"));
    }

    // Dragged: a right item counts, sounds and goes into the container as the
    // workspace's type says; a wrong one counts, sounds, is marked and goes
    // back. The last item that belongs somewhere ends the game.
    void dragAndJudge_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("A absorbs") << "A";
        QTest::newRow("B keeps it where it was put") << "B";
        QTest::newRow("C lines it up") << "C";
    }

    void dragAndJudge()
    {
        QFETCH(QString, type);
        QByteArray config = containersplayerSample();
        config.replace("type=\"A\" mode=\"drag\"", "type=\"" + type.toLatin1() + "\" mode=\"drag\"");
        config.replace("snd_ok=\"\" snd_err=\"\"\n        font=\"Liberation Sans\" size=\"24\" font_color=\"#000000\" "
                       "color=\"#22aa22\"",
                       "snd_ok=\"zvuky/bu.mp3\" snd_err=\"\"\n        font=\"Liberation Sans\" size=\"24\" "
                       "font_color=\"#000000\" color=\"#22aa22\"");
        auto v = play(config);
        const QString ryba = containersplayerItem("Ryba"), krava = containersplayerItem("Kráva");

        // Dropped outside every container: back, not judged.
        containersplayerDragOnto(*v, "Ryba", QPoint(600, 700));
        QCOMPARE(containersplayerRect(*v, ryba), (QVariantList{20, 600, 150, 80}));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 0Chyba: 0"));

        // Ryba onto Voda, 125 right and 290 up of where it was taken.
        containersplayerDrag(*v, QPoint(95, 640), QPoint(220, 350));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 0"));
        QCOMPARE(containersplayerPlays(*v, QStringLiteral("ok.mp3")), 1);
        const QVariantList at = containersplayerRect(*v, ryba);
        if (type == QLatin1String("A")) {
            QVERIFY(!v->shown(ryba));
        } else if (type == QLatin1String("B")) {
            QCOMPARE(at, (QVariantList{145, 310, 150, 80}));
        } else {
            QCOMPARE(at.value(0).toInt(), 26);
            QVERIFY2(at.value(1).toInt() > 156 && at.value(1).toInt() < 220, qPrintable(at.value(1).toString()));
        }
        // A placed item stays.
        if (type != QLatin1String("A")) {
            containersplayerDragOnto(*v, "Ryba", QPoint(640, 350));
            QCOMPARE(containersplayerRect(*v, ryba), at);
        }

        // Kráva onto Voda: wrong, back at once, marked for a moment.
        containersplayerDragOnto(*v, "Kráva", QPoint(220, 350));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        QCOMPARE(containersplayerRect(*v, krava), (QVariantList{200, 600, 150, 80}));
        QCOMPARE(containersplayerPlays(*v, QStringLiteral("err.mp3")), 1);
        QVERIFY(v->shown(krava + QStringLiteral(" .zt-mark[data-mark=\"bad\"]")));
        QVERIFY(v->js(QStringLiteral("getComputedStyle(document.querySelector('%1 .zt-mark')).backgroundImage").arg(krava))
                    .toString()
                    .contains(QStringLiteral("/bad.png")));
        QTRY_VERIFY(!v->shown(krava + QStringLiteral(" .zt-mark")));
        // The mark came through the server and loads.
        QVERIFY(v->js(QStringLiteral("(function(){var i=new Image();i.src=getComputedStyle(document.querySelector("
                                     "'%1 .zt-mark')).backgroundImage.replace(/^url\\(\"?|\"?\\)$/g,'');"
                                     "window.markImage=i;return true;})()")
                          .arg(krava))
                    .toBool());
        QTRY_COMPARE(v->js(QStringLiteral("window.markImage.naturalWidth")).toInt(), 64);

        // "bad" is right nowhere.
        containersplayerDragOnto(*v, "Kámen", QPoint(640, 350));
        containersplayerDragOnto(*v, "Kámen", QPoint(220, 350));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 3"));
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));

        // Kráva onto Souš: its own sound, and every item that belongs
        // somewhere is placed: the end.
        containersplayerDragOnto(*v, "Kráva", QPoint(640, 350));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 2Chyba: 3"));
        QCOMPARE(containersplayerPlays(*v, QStringLiteral("zvuky/bu.mp3")), 1);
        QCOMPARE(containersplayerPlays(*v, QStringLiteral("ok.mp3")), 1);
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').innerHTML")).toString(),
                 QStringLiteral("Konec hry<br>Správně: 2<br>Chyba: 3"));
        // Over: nothing moves any more.
        containersplayerDragOnto(*v, "Kámen", QPoint(640, 350));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 2Chyba: 3"));
    }

    // An item is right in the container whose number (hexadecimal, either
    // case) its type names; "bad" and anything that is no number are right
    // nowhere.
    void containerNumbers_data()
    {
        QTest::addColumn<QByteArray>("container");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<bool>("right");
        QTest::newRow("same number") << QByteArray("1") << QByteArray("1") << true;
        QTest::newRow("10th container") << QByteArray("A") << QByteArray("A") << true;
        QTest::newRow("10th, small letter") << QByteArray("A") << QByteArray("a") << true;
        QTest::newRow("17th container") << QByteArray("11") << QByteArray("11") << true;
        QTest::newRow("hexadecimal, not decimal") << QByteArray("10") << QByteArray("A") << false;
        QTest::newRow("another container") << QByteArray("1") << QByteArray("2") << false;
        QTest::newRow("bad") << QByteArray("1") << QByteArray("bad") << false;
        QTest::newRow("empty") << QByteArray("1") << QByteArray("") << false;
        QTest::newRow("no number") << QByteArray("1") << QByteArray("1x") << false;
    }

    void containerNumbers()
    {
        QFETCH(QByteArray, container);
        QFETCH(QByteArray, item);
        QFETCH(bool, right);
        QByteArray config = containersplayerSample();
        config.replace("<container type=\"1\"", "<container type=\"" + container + "\"");
        config.replace("<item type=\"1\"", "<item type=\"" + item + "\"");
        auto v = play(config);
        containersplayerDragOnto(*v, "Ryba", QPoint(220, 350));
        QCOMPARE(containersplayerCounter(*v),
                 right ? QStringLiteral("Správně: 1Chyba: 0") : QStringLiteral("Správně: 0Chyba: 1"));
    }

    // Clicked: the item, then the container; a second click lets the item go;
    // dragging does nothing. Type B puts the item where the container was
    // clicked.
    void clickMode()
    {
        QByteArray config = containersplayerSample();
        config.replace("type=\"A\" mode=\"drag\"", "type=\"B\" mode=\"click\"");
        auto v = play(config);
        const QString ryba = containersplayerItem("Ryba");
        containersplayerDragOnto(*v, "Kráva", QPoint(640, 350));
        QCOMPARE(containersplayerRect(*v, containersplayerItem("Kráva")), (QVariantList{200, 600, 150, 80}));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 0Chyba: 0"));

        QVERIFY(v->click(ryba));
        QCOMPARE(v->count(QStringLiteral(".zt-item.zt-picked")), 1);
        QVERIFY(v->click(ryba));
        QCOMPARE(v->count(QStringLiteral(".zt-item.zt-picked")), 0);
        // Not picked: a click on a container does nothing.
        QTest::mouseClick(&v->view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 0Chyba: 0"));

        QVERIFY(v->click(ryba));
        QTest::mouseClick(&v->view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 0"));
        QCOMPARE(containersplayerRect(*v, ryba), (QVariantList{225, 260, 150, 80}));
        // A wrong click pair.
        QVERIFY(v->click(containersplayerItem("Kámen")));
        QTest::mouseClick(&v->view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        QCOMPARE(containersplayerRect(*v, containersplayerItem("Kámen")), (QVariantList{380, 600, 150, 80}));
        QCOMPARE(v->count(QStringLiteral(".zt-item.zt-picked")), 0);

        // Near the edge it stays inside the container.
        QVERIFY(v->click(containersplayerItem("Kráva")));
        QTest::mouseClick(&v->view, Qt::LeftButton, Qt::NoModifier, QPoint(835, 545));
        QCOMPARE(containersplayerRect(*v, containersplayerItem("Kráva")), (QVariantList{690, 470, 150, 80}));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 2Chyba: 1"));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
    }

    // "Ukázat" puts every item that belongs somewhere into its container with
    // the right mark and stops the moves; "Zpět" brings the pupil's state
    // back. "Hotovo" ends with the counts; the restart button and "Nová hra"
    // of the settings panel start again.
    void solutionFinishAndNewGame()
    {
        auto v = play(containersplayerSample());
        const QString ryba = containersplayerItem("Ryba"), krava = containersplayerItem("Kráva"),
                      kamen = containersplayerItem("Kámen");
        containersplayerDragOnto(*v, "Ryba", QPoint(220, 350));
        containersplayerDragOnto(*v, "Kámen", QPoint(220, 350));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        QVERIFY(!v->shown(ryba));

        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Ukázat\"]")));
        QVERIFY(v->shown(ryba));
        QVERIFY(v->shown(ryba + QStringLiteral(" .zt-mark[data-mark=\"right\"]")));
        QVERIFY(v->shown(krava + QStringLiteral(" .zt-mark[data-mark=\"right\"]")));
        const QVariantList inVoda = containersplayerRect(*v, ryba), inSous = containersplayerRect(*v, krava);
        QVERIFY(inVoda.value(0).toInt() >= 20 && inVoda.value(0).toInt() + 150 <= 420);
        QVERIFY(inVoda.value(1).toInt() >= 150 && inVoda.value(1).toInt() + 80 <= 550);
        QVERIFY(inSous.value(0).toInt() >= 440 && inSous.value(0).toInt() + 150 <= 840);
        QCOMPARE(containersplayerRect(*v, kamen), (QVariantList{380, 600, 150, 80}));
        QVERIFY(!v->shown(kamen + QStringLiteral(" .zt-mark")));
        // No moves while the solution shows.
        containersplayerDragOnto(*v, "Kámen", QPoint(640, 350));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 1"));

        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Zpět\"]")));
        QVERIFY(!v->shown(ryba));
        QCOMPARE(containersplayerRect(*v, krava), (QVariantList{200, 600, 150, 80}));
        QVERIFY(!v->shown(krava + QStringLiteral(" .zt-mark")));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        containersplayerDragOnto(*v, "Kráva", QPoint(220, 350));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 2"));

        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Hotovo\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').textContent")).toString(),
                 QStringLiteral("Konec hrySprávně: 1Chyba: 2"));
        containersplayerDragOnto(*v, "Kráva", QPoint(640, 350));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 2"));

        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Znovu\"]")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 0Chyba: 0"));
        QVERIFY(v->shown(ryba));
        QCOMPARE(containersplayerRect(*v, ryba), (QVariantList{20, 600, 150, 80}));
        containersplayerDragOnto(*v, "Kráva", QPoint(640, 350));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 0"));

        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Nastavení\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-new-game")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-new-game').textContent")).toString(),
                 QStringLiteral("Nová hra"));
        QVERIFY(v->click(QStringLiteral(".zt-new-game")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-settings")));
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 0Chyba: 0"));
        QCOMPARE(containersplayerRect(*v, krava), (QVariantList{200, 600, 150, 80}));
    }

    // The file as the configurator writes it, played to its end: pictures,
    // colours with transparency (a dialog colour's alpha and the wizard's
    // transparency), a colour whose digits are "00", an invisible container,
    // "click" mode with the items kept in line ("C"), and the seventeenth
    // container numbered "11".
    void writtenByTheConfigurator()
    {
        Tmpl8Config c;
        c.background = QStringLiteral("red.png");
        c.backgroundColour = QColor(255, 255, 255, 128);
        c.containerMode = 2;
        c.clickMode = true;
        c.header = QStringLiteral("Kde žijí & proč");
        for (int i = 0; i < 17; ++i) {
            Tmpl8Box box;
            box.rect = QRect(20 + (i % 6) * 140, 150 + (i / 6) * 140, 130, 130);
            box.label = QStringLiteral("K%1").arg(i + 1);
            box.colour = QColor(0x33, 0x66, 0xcc);
            c.containers << box;
        }
        c.containers[0].image = QStringLiteral("red.png");
        c.containers[0].transparency = 30;
        c.containers[1].invisible = true;
        const struct {
            const char *label;
            const char *type;
            QColor colour;
        } items[] = {{"Ryba", "1", QColor(255, 136, 0, 1)},
                     {"Kráva", "2", QColor(0x22, 0xaa, 0x22, 128)},
                     {"Hvězda", "11", QColor(0x22, 0xaa, 0x22)},
                     {"Kámen", "bad", QColor(0x22, 0xaa, 0x22)}};
        for (int i = 0; i < 4; ++i) {
            Tmpl8Box box;
            box.rect = QRect(20 + i * 140, 600, 60, 40);
            box.label = QString::fromUtf8(items[i].label);
            box.type = QLatin1String(items[i].type);
            box.colour = items[i].colour;
            c.items << box;
        }
        c.items[0].image = QStringLiteral("red.png");
        auto v = play(buildTmpl8Xml(c).toUtf8());

        const QString k1 = containersplayerBox("K1");
        QCOMPARE(v->count(QStringLiteral(".zt-container")), 17);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-header').textContent")).toString(), c.header);
        QCOMPARE(containersplayerStyle(*v, QStringLiteral("#zt-stage"), "backgroundColor"),
                 QStringLiteral("rgba(255, 255, 255, 0.501961)"));
        QVERIFY(containersplayerStyle(*v, QStringLiteral("#zt-stage"), "backgroundImage")
                    .contains(QStringLiteral("/red.png")));
        QCOMPARE(containersplayerRect(*v, k1), (QVariantList{20, 150, 130, 130}));
        QCOMPARE(containersplayerStyle(*v, k1, "backgroundColor"),
                 QStringLiteral("rgba(51, 102, 204, 0.701961)"));
        QVERIFY(containersplayerStyle(*v, k1, "backgroundImage").contains(QStringLiteral("/red.png")));
        QVERIFY(v->shown(k1 + QStringLiteral(" .zt-drop")));
        QCOMPARE(containersplayerStyle(*v, containersplayerBox("K2"), "backgroundColor"),
                 QStringLiteral("rgba(0, 0, 0, 0)"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('%1').getAttribute('data-number')")
                           .arg(containersplayerBox("K17")))
                     .toString(),
                 QStringLiteral("17"));
        QCOMPARE(containersplayerStyle(*v, containersplayerItem("Ryba"), "backgroundColor"),
                 QStringLiteral("rgba(0, 0, 0, 0)"));
        QVERIFY(containersplayerStyle(*v, containersplayerItem("Ryba"), "backgroundImage")
                    .contains(QStringLiteral("/red.png")));
        QCOMPARE(containersplayerStyle(*v, containersplayerItem("Kráva"), "backgroundColor"),
                 QStringLiteral("rgba(34, 170, 34, 0.501961)"));

        // Click, then the container: right ones kept in line inside it.
        const auto put = [&v](const char *item, const char *container) {
            QVERIFY(v->click(containersplayerItem(item)));
            QVERIFY(v->click(containersplayerBox(container)));
        };
        put("Ryba", "K1");
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 0"));
        const QVariantList inK1 = containersplayerRect(*v, containersplayerItem("Ryba"));
        QVERIFY2(inK1.value(0).toInt() >= 20 && inK1.value(0).toInt() + 60 <= 150 && inK1.value(1).toInt() >= 150
                     && inK1.value(1).toInt() + 40 <= 280,
                 qPrintable(QVariant(inK1).toStringList().join(QLatin1Char(','))));
        put("Kámen", "K1");
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        QCOMPARE(containersplayerRect(*v, containersplayerItem("Kámen")), (QVariantList{440, 600, 60, 40}));
        put("Hvězda", "K16");
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 2"));
        QVERIFY(v->shown(containersplayerItem("Hvězda") + QStringLiteral(" .zt-mark[data-mark=\"bad\"]")));
        // Right at once after: no wrong mark on it in the container.
        put("Hvězda", "K17");
        QVERIFY(!v->shown(containersplayerItem("Hvězda") + QStringLiteral(" .zt-mark")));
        put("Kráva", "K2");
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 3Chyba: 2"));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').textContent")).toString(),
                 QStringLiteral("Konec hrySprávně: 3Chyba: 2"));
    }

    // The background picture lies where the placement editor showed it: a
    // larger one scaled down to fit the stage, keeping its proportions, a
    // smaller one at its size, both centred; box pictures scaled uniformly
    // from the box's top left corner.
    void backgroundAsPlaced_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("position");
        QTest::newRow("smaller") << QSize(400, 300) << QStringLiteral("400px 300px") << QStringLiteral("362px 234px");
        QTest::newRow("larger") << QSize(2248, 1024) << QStringLiteral("1124px 512px") << QStringLiteral("0px 128px");
        QTest::newRow("the stage's size") << QSize(1124, 768) << QStringLiteral("1124px 768px")
                                          << QStringLiteral("0px 0px");
    }

    void backgroundAsPlaced()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, size);
        QFETCH(QString, position);
        QByteArray config = containersplayerSample();
        config.replace("background=\"\"\n   color=", "background=\"bg.png\"\n   color=");
        config.replace("<item type=\"1\" left=\"20\" top=\"600\" width=\"150\" height=\"80\" img=\"\"",
                       "<item type=\"1\" left=\"20\" top=\"600\" width=\"150\" height=\"80\" img=\"red.png\"");
        auto v = play(config, picture);
        QTRY_COMPARE(containersplayerStyle(*v, QStringLiteral("#zt-stage"), "backgroundSize"), size);
        QCOMPARE(containersplayerStyle(*v, QStringLiteral("#zt-stage"), "backgroundPosition"),
                 position);
        QCOMPARE(containersplayerStyle(*v, containersplayerItem("Ryba"), "backgroundSize"),
                 QStringLiteral("contain"));
        QCOMPARE(containersplayerStyle(*v, containersplayerItem("Ryba"), "backgroundPosition"),
                 QStringLiteral("0px 0px"));
    }

    // Tab reaches the items and the containers; Enter or Space picks an item
    // up and puts it into the focused container.
    void keyboard()
    {
        auto v = play(containersplayerSample());
        v->view.setFocus();
        QApplication::setActiveWindow(&v->view);
        QStringList reached;
        for (int i = 0; i < 20; ++i) {
            v->key(Qt::Key_Tab);
            reached << v->focused();
        }
        for (const char *name : {"Ryba", "Kráva", "Kámen", "Voda", "Souš", "Hotovo", "Ukázat"})
            QVERIFY2(reached.contains(QString::fromUtf8(name)), qPrintable(reached.join(QLatin1Char('|'))));

        QVERIFY(test::tabTo(*v, QStringLiteral("Ryba")));
        v->key(Qt::Key_Return);
        QCOMPARE(v->count(QStringLiteral(".zt-item.zt-picked")), 1);
        QVERIFY(test::tabTo(*v, QStringLiteral("Voda")));
        v->key(Qt::Key_Space);
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 0"));
        QVERIFY(!v->shown(containersplayerItem("Ryba")));
        // The focus went on to an item still to be moved.
        QCOMPARE(v->focused(), QStringLiteral("Kráva"));
        v->key(Qt::Key_Space);
        QVERIFY(test::tabTo(*v, QStringLiteral("Voda")));
        v->key(Qt::Key_Return);
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        QCOMPARE(v->focused(), QStringLiteral("Kráva"));
        // Picked and let go again: a container then takes nothing.
        v->key(Qt::Key_Return);
        v->key(Qt::Key_Return);
        QVERIFY(test::tabTo(*v, QStringLiteral("Souš")));
        v->key(Qt::Key_Return);
        QCOMPARE(containersplayerCounter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        // Placed items are out of the round.
        reached.clear();
        for (int i = 0; i < 20; ++i) {
            v->key(Qt::Key_Tab);
            reached << v->focused();
        }
        QVERIFY(!reached.contains(QStringLiteral("Ryba")));
    }
};

ZT_TEST_MAIN(TestContainersPlayer)
#include "tst_containersplayer.moc"
