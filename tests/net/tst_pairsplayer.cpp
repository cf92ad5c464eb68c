// The card pairs player (template 7) in the real web engine, served by the
// real local server process from fixture exercise folders holding a
// tmpl7_sample.xml as the configurator writes it: the grid of the default
// option with its spacing and fixed centre card, the card backs, the faces
// (picture, text, both, an animation only), the sounds of turned cards, one
// and two players with turns and scores, finds and misses, inverse mode,
// "Ukázat" and "Skrýt", the final message and the keyboard.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserversegment.h"
#include "templates/pairs/tmpl7config.h"


#include <QElapsedTimer>
#include <memory>

using namespace zt;

namespace {

QByteArray pairsplayerSample()
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl7_sample.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample with the default grid moved to the option "cols x rows".
QByteArray pairsplayerWithGrid(int cols, int rows)
{
    QByteArray xml = pairsplayerSample().replace(" def=\"true\"", "");
    const QByteArray option = QStringLiteral("<option vcount=\"%1\" hcount=\"%2\"").arg(cols).arg(rows).toUtf8();
    return xml.replace(option + " />", option + " def=\"true\" />");
}

QString pairsplayerCard(int pair, int side)
{
    return QStringLiteral(".zt-card[data-pair=\"%1\"][data-card=\"%2\"]").arg(pair).arg(side);
}

QString pairsplayerCardJs(int pair, int side)
{
    return QStringLiteral("document.querySelector('%1')").arg(pairsplayerCard(pair, side));
}

QString pairsplayerState(test::PlayerView &v, int pair, int side)
{
    return v.js(pairsplayerCardJs(pair, side) + QStringLiteral(".getAttribute('data-state')")).toString();
}

// Whether the card shows its face (else its back).
bool pairsplayerFaceUp(test::PlayerView &v, int pair, int side)
{
    return v.js(pairsplayerCardJs(pair, side) + QStringLiteral(".className")).toString().contains(
        QLatin1String("zt-face"));
}

QString pairsplayerStyle(test::PlayerView &v, const QString &element, const char *property)
{
    return v.js(QStringLiteral("getComputedStyle(%1).%2").arg(element, QLatin1String(property))).toString();
}

// The two player boxes' texts, "" for a hidden one.
QStringList pairsplayerBoxes(test::PlayerView &v)
{
    return v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-player'),function(b){"
                               "return b.offsetWidth>0?b.textContent:'';})"))
        .toStringList();
}

int pairsplayerOnTurn(test::PlayerView &v)
{
    return v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-player'),function(b){"
                               "return b.className.indexOf('zt-on-turn')>=0;}).indexOf(true)"))
        .toInt();
}

QVariantList pairsplayerRect(test::PlayerView &v, const QString &element)
{
    return v.js(QStringLiteral("(function(){var r=%1.getBoundingClientRect();"
                               "return [Math.round(r.left),Math.round(r.top),Math.round(r.width),"
                               "Math.round(r.height)];})()")
                    .arg(element))
        .toList();
}

// Clicks both cards of the pair.
void pairsplayerFind(test::PlayerView &v, int pair)
{
    QVERIFY(v.click(pairsplayerCard(pair, 0)));
    QVERIFY(v.click(pairsplayerCard(pair, 1)));
    QCOMPARE(pairsplayerState(v, pair, 0), QStringLiteral("found"));
}

// Clicks two cards of different pairs and waits until they are closed again.
void pairsplayerMiss(test::PlayerView &v, int a, int b)
{
    QVERIFY(v.click(pairsplayerCard(a, 0)));
    QVERIFY(v.click(pairsplayerCard(b, 1)));
    QCOMPARE(pairsplayerState(v, b, 1), QStringLiteral("open"));
    QTRY_COMPARE(pairsplayerState(v, a, 0), QStringLiteral("closed"));
    QCOMPARE(pairsplayerState(v, b, 1), QStringLiteral("closed"));
}

} // namespace

class TestPairsPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    // A fresh exercise folder with the file and the pictures and sounds it
    // names, played as the browser window plays it.
    std::unique_ptr<test::PlayerView> play(const QByteArray &config)
    {
        const QString name = QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0'));
        const QString folder = m_folder + QStringLiteral("/swf/user_swf/") + name;
        std::unique_ptr<test::PlayerView> v;
        [&] {
            QVERIFY(test::writeFixturePicture(folder + QStringLiteral("/red.png"), Qt::red));
            QVERIFY(test::writeFixturePicture(folder + QStringLiteral("/blue.png"), Qt::blue));
            QVERIFY(test::writeFixturePicture(folder + QStringLiteral("/green.png"), Qt::green));
            QVERIFY(test::writeFixturePicture(folder + QStringLiteral("/centre.png"), Qt::yellow));
            QVERIFY(test::writeFixtureFile(folder + QStringLiteral("/anim.swf"), "FWS"));
            v = test::playExerciseFolder(m_folder, name, QStringLiteral("tmpl7"), config);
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
        m_folder = test::currentPlayerDocument(QStringLiteral("Pexeso"));
        QVERIFY(!m_folder.isEmpty());
        QVERIFY(!pairsplayerSample().isEmpty());
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // The default option's grid fills the play area (10, 100, 700 x 600) with
    // the file's space between the cards; a square grid with a centre picture
    // gives its middle to the fixed card (one cell, or four of an even grid).
    // With more pairs than places, some pairs stay out of the game.
    void gridOfTheDefaultOption_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QVariantList>("first");
        QTest::addColumn<QVariantList>("fixed");
        const QByteArray sample = pairsplayerSample();
        // 3 x 3: cells (700 - 10) / 3 = 230 wide, (600 - 10) / 3 = 196.7 high.
        QTest::newRow("3 x 3 with a centre") << sample << 8 << QVariantList{10, 100, 230, 197}
                                             << QVariantList{245, 302, 230, 197};
        QTest::newRow("3 x 3 without a centre picture")
            << QByteArray(sample).replace(" fixed_image=\"centre.png\"", "") << 8 << QVariantList{10, 100, 230, 197}
            << QVariantList{};
        // 4 x 4: 171.25 x 146.25, the fixed card over the middle four cells.
        QTest::newRow("4 x 4 with a centre") << pairsplayerWithGrid(4, 4) << 8 << QVariantList{10, 100, 171, 146}
                                             << QVariantList{186, 251, 348, 298};
        QTest::newRow("2 x 2, two of four pairs") << pairsplayerWithGrid(2, 2) << 4
                                                  << QVariantList{10, 100, 348, 298} << QVariantList{};
        QTest::newRow("3 x 2 with a centre picture") << pairsplayerWithGrid(3, 2) << 6
                                                     << QVariantList{10, 100, 230, 298} << QVariantList{};
    }

    void gridOfTheDefaultOption()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, cards);
        QFETCH(QVariantList, first);
        QFETCH(QVariantList, fixed);
        auto v = play(config);
        QCOMPARE(v->count(QStringLiteral(".zt-card")), cards);
        QCOMPARE(pairsplayerRect(*v, QStringLiteral("document.querySelector('.zt-card[data-cell=\"0\"]')")), first);
        QCOMPARE(v->count(QStringLiteral(".zt-fixed")), fixed.isEmpty() ? 0 : 1);
        if (!fixed.isEmpty()) {
            QCOMPARE(pairsplayerRect(*v, QStringLiteral("document.querySelector('.zt-fixed')")), fixed);
            QVERIFY(pairsplayerStyle(*v, QStringLiteral("document.querySelector('.zt-fixed')"), "backgroundImage")
                        .contains(QLatin1String("/centre.png")));
        }
        // The space between neighbours.
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-card[data-cell=\"1\"]').getBoundingClientRect()"
                                      ".left")).toInt() - first[0].toInt() - first[2].toInt(),
                 5);
        // Every card of a pair in the game has its partner in it.
        QCOMPARE(v->js(QStringLiteral("[].every.call(document.querySelectorAll('.zt-card'),function(c){return "
                                      "document.querySelectorAll('.zt-card[data-pair=\"'+c.getAttribute('data-pair')"
                                      "+'\"]').length===2;})")).toBool(),
                 true);
    }

    // Every card starts on its back: the back picture over the back colour.
    // The back picture is served with the player; the counter, the player
    // boxes and the buttons stand where the file puts them.
    void backsAndBoxes()
    {
        auto v = play(pairsplayerSample());
        QCOMPARE(v->count(QStringLiteral(".zt-card.zt-back")), 8);
        const QString card = pairsplayerCardJs(0, 0);
        QVERIFY(pairsplayerStyle(*v, card, "backgroundImage").contains(QLatin1String("/pexeso.png")));
        QCOMPARE(pairsplayerStyle(*v, card, "backgroundColor"), QStringLiteral("rgb(51, 102, 153)"));
        QTRY_VERIFY(v->js(QStringLiteral("(function(){var x=new XMLHttpRequest();x.open('GET','pexeso.png',false);"
                                         "x.send(null);return x.status===200&&x.responseText.length>100;})()"))
                        .toBool());
        QCOMPARE(pairsplayerBoxes(*v), (QStringList{QStringLiteral("1. hráč0"), QString()}));
        QCOMPARE(pairsplayerRect(*v, QStringLiteral("document.querySelector('.zt-player')")),
                 (QVariantList{800, 160, 200, 50}));
        QCOMPARE(pairsplayerStyle(*v, QStringLiteral("document.querySelector('.zt-player')"), "backgroundColor"),
                 QStringLiteral("rgb(241, 213, 9)"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-counter').textContent")).toString(),
                 QStringLiteral("Nalezeno: 0 / 4"));
        QVERIFY(v->shown(QStringLiteral(".zt-control[aria-label=\"Hra pro 1\"]")));
        QVERIFY(v->shown(QStringLiteral(".zt-control[aria-label=\"Hra pro 2\"]")));
        QVERIFY(v->shown(QStringLiteral(".zt-control[aria-label=\"Ukázat\"]")));
        // Without a back picture the back colour alone, a colour name read
        // as the configurator reads it.
        v = play(pairsplayerSample()
                     .replace("background=\"pexeso.png\" color=\"#336699\"", "background=\"\" color=\"red\""));
        QCOMPARE(pairsplayerStyle(*v, pairsplayerCardJs(1, 1), "backgroundImage"), QStringLiteral("none"));
        QCOMPARE(pairsplayerStyle(*v, pairsplayerCardJs(1, 1), "backgroundColor"), QStringLiteral("rgb(255, 0, 0)"));
    }

    // Turned cards show their faces: a picture, a text in its font scaled
    // against 320 x 320, both (the text in a band over the picture), and an
    // animation never (such a card shows only the back colour). A card with
    // a sound plays it when turned.
    void facesAndSounds()
    {
        auto v = play(pairsplayerSample());
        // Picture and text of another pair: a miss.
        QVERIFY(v->click(pairsplayerCard(0, 0)));
        QVERIFY(pairsplayerFaceUp(*v, 0, 0));
        QVERIFY(pairsplayerStyle(*v, pairsplayerCardJs(0, 0) + QStringLiteral(".firstChild"), "backgroundImage")
                    .contains(QLatin1String("/red.png")));
        QVERIFY(!v->shown(pairsplayerCard(0, 0) + QStringLiteral(" .zt-card-text")));
        QVERIFY(v->click(pairsplayerCard(1, 1)));
        const QString pes = pairsplayerCardJs(1, 1) + QStringLiteral(".lastChild");
        QCOMPARE(v->js(pes + QStringLiteral(".textContent")).toString(), QStringLiteral("Pes"));
        // 64 points at min(230 / 320, 196.7 / 320).
        QCOMPARE(pairsplayerStyle(*v, pes, "fontSize"), QStringLiteral("39px"));
        QCOMPARE(pairsplayerStyle(*v, pairsplayerCardJs(1, 1), "backgroundColor"), QStringLiteral("rgb(238, 238, 255)"));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("pes.mp3")), 1);
        QTRY_COMPARE(pairsplayerState(*v, 1, 1), QStringLiteral("closed"));
        QVERIFY(!v->shown(pairsplayerCard(1, 1) + QStringLiteral(" .zt-card-text")));

        // Picture and text together, and the animation-only card.
        QVERIFY(v->click(pairsplayerCard(1, 0)));
        const QString modra = pairsplayerCardJs(1, 0);
        QVERIFY(pairsplayerStyle(*v, modra + QStringLiteral(".firstChild"), "backgroundImage")
                    .contains(QLatin1String("/blue.png")));
        QCOMPARE(v->js(modra + QStringLiteral(".lastChild.textContent")).toString(), QStringLiteral("Modrá"));
        QVERIFY(v->js(modra + QStringLiteral(".lastChild.className")).toString().contains(QLatin1String("zt-card-band")));
        QCOMPARE(pairsplayerStyle(*v, modra + QStringLiteral(".lastChild"), "fontSize"), QStringLiteral("20px"));
        QVERIFY(v->click(pairsplayerCard(3, 0)));
        const QString anim = pairsplayerCardJs(3, 0);
        QVERIFY(pairsplayerFaceUp(*v, 3, 0));
        QCOMPARE(pairsplayerStyle(*v, anim, "backgroundImage"), QStringLiteral("none"));
        QCOMPARE(pairsplayerStyle(*v, anim + QStringLiteral(".firstChild"), "backgroundImage"), QStringLiteral("none"));
        QCOMPARE(pairsplayerStyle(*v, anim, "backgroundColor"), QStringLiteral("rgb(51, 102, 153)"));
        QCOMPARE(v->js(QStringLiteral("document.documentElement.outerHTML.indexOf('.swf')")).toInt(), -1);
        QCOMPARE(test::soundPlays(*v, QStringLiteral("pes.mp3")), 1);
        QCOMPARE(test::soundPlays(*v, QStringLiteral("kocka.mp3")), 0);
        QTRY_COMPARE(pairsplayerState(*v, 3, 0), QStringLiteral("closed"));
        // The animation card still pairs with its partner.
        pairsplayerFind(*v, 3);
    }

    // One pupil: a find stays open, dimmed to mark_alpha, and scores; a miss
    // stays shown for the delay, turns back and costs nothing; clicks while
    // the two are shown do nothing. Finding every pair ends the game with
    // the score.
    void onePlayer()
    {
        auto v = play(pairsplayerSample());
        pairsplayerFind(*v, 2);
        QCOMPARE(pairsplayerState(*v, 2, 1), QStringLiteral("found"));
        QVERIFY(pairsplayerFaceUp(*v, 2, 1));
        QCOMPARE(pairsplayerStyle(*v, pairsplayerCardJs(2, 1), "opacity"), QStringLiteral("0.5"));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("kocka.mp3")), 1);
        QCOMPARE(pairsplayerBoxes(*v), (QStringList{QStringLiteral("1. hráč1"), QString()}));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-counter').textContent")).toString(),
                 QStringLiteral("Nalezeno: 1 / 4"));
        // A found card does not turn again.
        QVERIFY(v->click(pairsplayerCard(2, 0)));
        QCOMPARE(pairsplayerState(*v, 2, 0), QStringLiteral("found"));

        QElapsedTimer shown;
        QVERIFY(v->click(pairsplayerCard(0, 0)));
        QVERIFY(v->click(pairsplayerCard(1, 1)));
        shown.start();
        QVERIFY(v->click(pairsplayerCard(0, 1)));
        QCOMPARE(pairsplayerState(*v, 0, 1), QStringLiteral("closed"));
        QCOMPARE(pairsplayerState(*v, 0, 0), QStringLiteral("open"));
        QTRY_COMPARE(pairsplayerState(*v, 0, 0), QStringLiteral("closed"));
        QVERIFY2(shown.elapsed() >= 900, qPrintable(QString::number(shown.elapsed())));
        QCOMPARE(pairsplayerState(*v, 1, 1), QStringLiteral("closed"));
        QCOMPARE(pairsplayerBoxes(*v), (QStringList{QStringLiteral("1. hráč1"), QString()}));
        QCOMPARE(pairsplayerOnTurn(*v), 0);

        QVERIFY(!v->shown(QStringLiteral(".zt-final")));
        pairsplayerFind(*v, 0);
        pairsplayerFind(*v, 1);
        pairsplayerFind(*v, 3);
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').innerText")).toString().simplified(),
                 QStringLiteral("Konec hry 1. hráč: 4"));
    }

    // The file as the configurator writes it, two pairs of words on the
    // grid "2 x 2", plays to its end.
    void configuratorFilePlaysToTheEnd()
    {
        Tmpl7Config c;
        QVERIFY2(c.grids.contains(QStringLiteral("2 x 2")), qPrintable(c.grids.join(QLatin1Char('|'))));
        c.grid = QStringLiteral("2 x 2");
        c.delay = 1;
        c.header = QStringLiteral("Zvířata");
        const QStringList words{QStringLiteral("pes"), QStringLiteral("haf"), QStringLiteral("kočka"),
                                QStringLiteral("mňau")};
        for (int i = 0; i < 2; ++i) {
            Tmpl7PairValues pair;
            pair.left.text = words.at(2 * i);
            pair.right.text = words.at(2 * i + 1);
            c.pairs << pair;
        }
        auto v = play(buildTmpl7Xml(c, Tmpl7Writer::Dialog).toUtf8());
        QCOMPARE(v->js(QStringLiteral("document.querySelectorAll('.zt-card').length")).toInt(), 4);
        pairsplayerMiss(*v, 0, 1);
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));
        pairsplayerFind(*v, 1);
        pairsplayerFind(*v, 0);
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').innerText")).toString().simplified(),
                 QStringLiteral("Konec hry 1. hráč: 2"));
    }

    // Two pupils take turns: a miss passes the turn, a find scores for the
    // player on turn, who plays on; the final message shows both scores.
    // "Hra pro 1" afterwards is a new game for one.
    void twoPlayers()
    {
        auto v = play(pairsplayerSample());
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Hra pro 2\"]")));
        QCOMPARE(pairsplayerBoxes(*v), (QStringList{QStringLiteral("1. hráč0"), QStringLiteral("2. hráč0")}));
        QCOMPARE(pairsplayerOnTurn(*v), 0);
        QCOMPARE(pairsplayerStyle(*v, QStringLiteral("document.querySelectorAll('.zt-player')[1]"), "backgroundColor"),
                 QStringLiteral("rgb(0, 255, 0)"));
        pairsplayerMiss(*v, 0, 1);
        QCOMPARE(pairsplayerOnTurn(*v), 1);
        pairsplayerFind(*v, 1);
        QCOMPARE(pairsplayerBoxes(*v), (QStringList{QStringLiteral("1. hráč0"), QStringLiteral("2. hráč1")}));
        QCOMPARE(pairsplayerOnTurn(*v), 1);
        pairsplayerMiss(*v, 2, 3);
        QCOMPARE(pairsplayerOnTurn(*v), 0);
        pairsplayerFind(*v, 0);
        pairsplayerFind(*v, 2);
        pairsplayerFind(*v, 3);
        QCOMPARE(pairsplayerBoxes(*v), (QStringList{QStringLiteral("1. hráč3"), QStringLiteral("2. hráč1")}));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').innerText")).toString().simplified(),
                 QStringLiteral("Konec hry 1. hráč: 3 2. hráč: 1"));

        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Hra pro 1\"]")));
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(v->count(QStringLiteral(".zt-card.zt-back")), 8);
        QCOMPARE(pairsplayerBoxes(*v), (QStringList{QStringLiteral("1. hráč0"), QString()}));
    }

    // Inverse mode: the cards start face up and a chosen card is covered; a
    // find stays covered and dimmed, a miss is uncovered after the delay.
    void inverseMode()
    {
        auto v = play(pairsplayerSample().replace("mode=\"\"", "mode=\"inverse\""));
        QCOMPARE(v->count(QStringLiteral(".zt-card.zt-face")), 8);
        QVERIFY(v->click(pairsplayerCard(0, 0)));
        QVERIFY(!pairsplayerFaceUp(*v, 0, 0));
        QVERIFY(pairsplayerStyle(*v, pairsplayerCardJs(0, 0), "backgroundImage").contains(QLatin1String("/pexeso.png")));
        QVERIFY(v->click(pairsplayerCard(0, 1)));
        QCOMPARE(pairsplayerState(*v, 0, 1), QStringLiteral("found"));
        QVERIFY(!pairsplayerFaceUp(*v, 0, 1));
        QCOMPARE(pairsplayerStyle(*v, pairsplayerCardJs(0, 1), "opacity"), QStringLiteral("0.5"));
        pairsplayerMiss(*v, 1, 2);
        QVERIFY(pairsplayerFaceUp(*v, 1, 0));
        QVERIFY(pairsplayerFaceUp(*v, 2, 1));
        QCOMPARE(pairsplayerBoxes(*v), (QStringList{QStringLiteral("1. hráč1"), QString()}));
    }

    // "Ukázat" shows every card and becomes "Skrýt", cards do not turn while
    // shown; "Skrýt" covers them again but leaves the finds open.
    void showAndHide()
    {
        auto v = play(pairsplayerSample());
        pairsplayerFind(*v, 1);
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Ukázat\"]")));
        QCOMPARE(v->count(QStringLiteral(".zt-card.zt-face")), 8);
        QVERIFY(pairsplayerStyle(*v, pairsplayerCardJs(2, 1) + QStringLiteral(".firstChild"), "backgroundImage")
                    .contains(QLatin1String("/green.png")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-control[aria-label=\"Skrýt\"]').textContent"))
                     .toString(),
                 QStringLiteral("Skrýt"));
        QVERIFY(v->click(pairsplayerCard(0, 0)));
        QCOMPARE(pairsplayerState(*v, 0, 0), QStringLiteral("closed"));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Skrýt\"]")));
        QCOMPARE(v->count(QStringLiteral(".zt-card.zt-face")), 2);
        QVERIFY(pairsplayerFaceUp(*v, 1, 0));
        QVERIFY(v->shown(QStringLiteral(".zt-control[aria-label=\"Ukázat\"]")));
        QCOMPARE(pairsplayerBoxes(*v), (QStringList{QStringLiteral("1. hráč1"), QString()}));
    }

    // What the player takes from the file where it is out of range or
    // missing: the delay brought to 1 to 5 seconds, mark_alpha to a
    // percentage, the first usable option when none is the default, a pair
    // without its second card left out, "inverse" in any case.
    void readingTheFile_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("delay");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("inverse");
        const QByteArray sample = pairsplayerSample();
        QTest::newRow("the sample") << sample << 1 << 0.5 << 8 << false;
        QTest::newRow("delay 9, mark_alpha 150, Inverse")
            << QByteArray(sample).replace("delay=\"1\"", "delay=\"9\"").replace("mark_alpha=\"50\"",
                                                                                 "mark_alpha=\"150\"")
                   .replace("mode=\"\"", "mode=\"Inverse\"")
            << 5 << 1.0 << 8 << true;
        QTest::newRow("delay abc, mark_alpha 20")
            << QByteArray(sample).replace("delay=\"1\"", "delay=\"abc\"").replace("mark_alpha=\"50\"",
                                                                                   "mark_alpha=\"20\"")
            << 1 << 0.2 << 8 << false;
        // No default: the first option, 2 x 2.
        QTest::newRow("no default option") << QByteArray(sample).replace(" def=\"true\"", "") << 1 << 0.5 << 4
                                           << false;
        const int second = sample.indexOf("<item", sample.indexOf("<item") + 1);
        QTest::newRow("a pair of one card")
            << QByteArray(sample).remove(second, sample.indexOf("</item>", second) + 7 - second) << 1 << 0.5 << 6
            << false;
    }

    void readingTheFile()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, delay);
        QFETCH(double, opacity);
        QFETCH(int, cards);
        QFETCH(bool, inverse);
        auto v = play(config);
        QCOMPARE(v->js(QStringLiteral("ZtPairs.delay")).toInt(), delay);
        QCOMPARE(v->js(QStringLiteral("ZtPairs.inverse")).toBool(), inverse);
        QCOMPARE(v->count(QStringLiteral(".zt-card")), cards);
        const int pair = v->js(QStringLiteral("+document.querySelector('.zt-card').getAttribute('data-pair')")).toInt();
        QVERIFY(v->click(pairsplayerCard(pair, 0)));
        QVERIFY(v->click(pairsplayerCard(pair, 1)));
        const double seen = pairsplayerStyle(*v, pairsplayerCardJs(pair, 1), "opacity").toDouble();
        QVERIFY2(qAbs(seen - opacity) < 0.001, qPrintable(QString::number(seen)));
    }

    // The settings panel offers the file's grid sizes, the current one
    // marked; a choice starts a new game on that grid. "Znovu" starts the
    // same game afresh.
    void gridChoiceAndRestart()
    {
        auto v = play(pairsplayerSample());
        pairsplayerFind(*v, 0);
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Znovu\"]")));
        QCOMPARE(v->count(QStringLiteral(".zt-card.zt-back")), 8);
        QCOMPARE(pairsplayerBoxes(*v), (QStringList{QStringLiteral("1. hráč0"), QString()}));

        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Nastavení\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-grid-size")));
        QCOMPARE(v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-grid-size'),function(e){"
                                      "return e.textContent;}).join(',')")).toString(),
                 QStringLiteral("2 x 2,3 x 3,3 x 2,4 x 3,4 x 4,5 x 4,5 x 5,6 x 4,6 x 5"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-grid-size.zt-current').textContent")).toString(),
                 QStringLiteral("3 x 3"));
        QVERIFY(v->click(QStringLiteral(".zt-grid-size[aria-label=\"4 x 3\"]")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-settings")));
        // 4 columns, 3 rows: 171 x 196, no fixed card; four pairs for twelve places.
        QCOMPARE(v->count(QStringLiteral(".zt-card")), 8);
        QCOMPARE(v->count(QStringLiteral(".zt-fixed")), 0);
        QCOMPARE(pairsplayerRect(*v, QStringLiteral("document.querySelector('.zt-card[data-cell=\"3\"]')")),
                 (QVariantList{539, 100, 171, 197}));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-grid-size.zt-current').textContent")).toString(),
                 QStringLiteral("4 x 3"));
    }

    // The arrow keys move between the cards in the grid, over the fixed
    // centre and not beyond the edges; Enter and Space turn the focused card.
    void keyboard()
    {
        // A long delay, so that a miss stays open while it is looked at.
        auto v = play(pairsplayerSample().replace("delay=\"1\"", "delay=\"5\""));
        QVERIFY(test::tabTo(*v, QStringLiteral("Karta 1")));
        const auto cell = [&v] {
            return v->js(QStringLiteral("document.activeElement.getAttribute('data-cell')")).toString();
        };
        v->key(Qt::Key_Left);
        QCOMPARE(cell(), QStringLiteral("0"));
        v->key(Qt::Key_Down);
        QCOMPARE(cell(), QStringLiteral("3"));
        v->key(Qt::Key_Right);
        QCOMPARE(cell(), QStringLiteral("5"));
        v->key(Qt::Key_Up);
        QCOMPARE(cell(), QStringLiteral("2"));
        QCOMPARE(v->js(QStringLiteral("document.activeElement.getAttribute('tabindex')")).toString(),
                 QStringLiteral("0"));
        v->key(Qt::Key_Return);
        QCOMPARE(v->js(QStringLiteral("document.activeElement.getAttribute('data-state')")).toString(),
                 QStringLiteral("open"));
        v->key(Qt::Key_Down);
        v->key(Qt::Key_Down);
        QCOMPARE(cell(), QStringLiteral("8"));
        v->key(Qt::Key_Space);
        // Both turned: still shown as a miss, or found when they are a pair.
        const QString state = v->js(QStringLiteral("document.activeElement.getAttribute('data-state')")).toString();
        QVERIFY2(state == QLatin1String("open") || state == QLatin1String("found"), qPrintable(state));
        QCOMPARE(v->count(QStringLiteral(".zt-card[data-state=\"") + state + QStringLiteral("\"]")), 2);
    }
};

ZT_TEST_MAIN(TestPairsPlayer)
#include "tst_pairsplayer.moc"
