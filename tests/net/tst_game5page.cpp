// The listening game of the program's game page in the real web engine,
// served by the real local server process from fixture game folders written
// as the listening game's configurator writes them: the speaker where a file
// without its size puts it, select mode with a wrong and then the right card,
// memory mode with its sound sequence and its order, the hint overlay that a
// click only closes, the continue button, the final picture and the restart
// with the file read anew, the cards in their rows and colours, and the pages
// for a missing file and for a file without levels. The game's clock is
// driven by hand; memory mode plays through a player that only records.

#include "support/gamepageview.h"
#include "support/localserverfixture.h"
#include "support/smallfiles.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>
#include <QWebFrame>
#include <QWebView>
#include <memory>

using namespace zt;

namespace {

const QByteArray game5Select = "type=\"select\" random=\"false\" keep_cards=\"true\" min_answers=\"2\" background=\"\" "
                               "background_color=\"#ffffffff\" font=\"DejaVu Sans\" font_color=\"#000000\"";
const QByteArray game5Graphics =
    "icon_size=\"0\" icon_align=\"top\" style=\"vertical\" align=\"left\" final_image=\"\" show_icons=\"false\"";
const QByteArray game5Response = "  <response correct=\"\" wrong=\"\" halign=\"left\" valign=\"top\" width=\"0\" "
                                 "height=\"0\" />\n";

// A file as the configurator writes it: the root's attributes, the header
// block, the graphics' attributes, the response and continue lines, and the
// levels.
QByteArray game5Config(const QByteArray &root, const QByteArray &choices, const QByteArray &graphics = game5Graphics,
                       const QByteArray &response = game5Response, const QByteArray &more = QByteArray(),
                       const QByteArray &header = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game\n"
           "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game5.xsd\"\n   "
           + root + ">\n\n" + header + "<graphics " + graphics
           + ">\n  <speaker src=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\" />\n" + response + more
           + "  <box color=\"#fffbe3d7\" icon=\"\" background=\"\" />\n"
             "  <box color=\"#ffe1f0f6\" icon=\"\" background=\"\" />\n"
             "  <box color=\"#ffeaf2e9\" icon=\"\" background=\"\" />\n"
             "  <box color=\"#fffefae9\" icon=\"\" background=\"\" />\n"
             "</graphics>\n\n<choices>\n"
           + choices + "</choices>\n</game>";
}

// A level with its cards: "src|hint|correct" each.
QByteArray game5Level(const QByteArray &attributes, const QList<QByteArray> &cards)
{
    QByteArray out = "<choice " + attributes + ">\n";
    for (const QByteArray &c : cards) {
        const QList<QByteArray> f = c.split('|');
        out += "  <item src=\"" + f.value(0) + "\" hint=\"" + f.value(1) + "\" text=\"\" correct=\""
               + (f.value(2) == "1" ? "true" : "false") + "\" />\n";
    }
    return out + "</choice>\n";
}

struct listeningView : test::GamePageView {
    listeningView(int width, int height) : GamePageView(QStringLiteral("5"), width, height) {}
    QJsonObject game() const { return described(QStringLiteral("ZtListening")); }
    QJsonArray cards() const { return game().value(QStringLiteral("cards")).toArray(); }
    QJsonObject card(int i) const { return cards().at(i).toObject(); }
    void advance(int ms) { js(QStringLiteral("ZtListening.advance(%1)").arg(ms)); }
    // A press of the mouse at the point of the game's area.
    void clickArea(int x, int y)
    {
        const QJsonObject origin = game().value(QStringLiteral("origin")).toObject();
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(origin.value(QStringLiteral("x")).toInt() + x,
                                 origin.value(QStringLiteral("y")).toInt() + y));
    }
    void clickAt(const QJsonObject &place)
    {
        clickArea(place.value(QStringLiteral("x")).toInt() + place.value(QStringLiteral("width")).toInt() / 2,
                  place.value(QStringLiteral("y")).toInt() + place.value(QStringLiteral("height")).toInt() / 2);
    }
    void clickSpeaker() { clickAt(game().value(QStringLiteral("speaker")).toObject()); }
    // The card showing the source.
    void clickCard(const QString &src)
    {
        for (const QJsonValue &c : cards())
            if (c.toObject().value(QStringLiteral("src")).toString() == src) {
                clickAt(c.toObject());
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no card ") + src));
    }
    QJsonObject cardOf(const QString &src) const
    {
        for (const QJsonValue &c : cards())
            if (c.toObject().value(QStringLiteral("src")).toString() == src)
                return c.toObject();
        return QJsonObject();
    }
    bool flag(const char *name) const { return game().value(QLatin1String(name)).toBool(); }
    QString feedback() const { return game().value(QStringLiteral("feedback")).toString(); }
};

QString placeOf(const QJsonObject &o)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(o.value(QStringLiteral("x")).toInt())
        .arg(o.value(QStringLiteral("y")).toInt())
        .arg(o.value(QStringLiteral("width")).toInt())
        .arg(o.value(QStringLiteral("height")).toInt());
}

// A player that plays every sound 250 ms long on the game's clock and
// records when it started which.
const char *const recordingPlayer =
    "ZtListening.player = { log: [], until: -1,"
    "  play: function (p) { this.log.push([ZtListening.now, p]); this.until = ZtListening.now + 250; },"
    "  playing: function () { return ZtListening.now < this.until; } };";

} // namespace

class TestGame5Page : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    QString folderOf(int n) const
    {
        return m_folder + QStringLiteral("/swf/user_swf/exc%1").arg(n, 4, 10, QLatin1Char('0'));
    }
    QString lastFolder() const { return folderOf(m_next - 1); }

    // The game folder with the file (none when null), pictures and sounds,
    // the page loaded as the web game item loads it at 800 x 600, its clock
    // taken by hand and its chance at 0.
    std::unique_ptr<listeningView> play(const QByteArray &config, const QList<QPair<QString, QSize>> &pictures = {},
                                        const QStringList &sounds = {})
    {
        const int n = m_next++;
        const QString folder = folderOf(n);
        QDir().mkpath(folder);
        if (!config.isNull()) {
            test::writeSmallFile(folder + QStringLiteral("/game5_config.xml"), config);
            // Dated as a teacher's file is: the page must not take its cached
            // copy for the current one when it reads the file again.
            QFile file(folder + QStringLiteral("/game5_config.xml"));
            if (!file.open(QIODevice::ReadWrite)
                || !file.setFileTime(QDateTime::currentDateTime().addDays(-10), QFileDevice::FileModificationTime)) {
                QTest::qFail("the configuration could not be dated", __FILE__, __LINE__);
                return nullptr;
            }
        }
        for (const auto &p : pictures) {
            QImage image(p.second, QImage::Format_ARGB32);
            image.fill(qRgb(30, 120, 200));
            image.save(folder + QLatin1Char('/') + p.first, "PNG");
        }
        for (const QString &s : sounds)
            test::writeSmallFile(folder + QLatin1Char('/') + s, "RIFF\x24\0\0\0WAVEfmt ");
        auto v = std::make_unique<listeningView>(800, 600);
        v->loadFrom(QStringLiteral("exc%1").arg(n, 4, 10, QLatin1Char('0')));
        if (v->pageState() == QLatin1String("playing")) {
            v->js(QStringLiteral("ZtListening.useManualClock(); ZtGame.random = function () { return 0; };"));
            [&] {
                QTRY_COMPARE_WITH_TIMEOUT(v->game().value(QStringLiteral("state")).toString(), QStringLiteral("ready"),
                                          15000);
            }();
        }
        return v;
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::TestEnv::freshDir(QStringLiteral("docs")) + QStringLiteral("/Poslech");
        test::writeSmallFile(m_folder + QStringLiteral("/poslech.zt"), "SQLite format 3");
        setCurrentDocumentDir(m_folder, 0);
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // The speaker of a file without its size fitted into the tenth of the
    // width from (40, 30) and lifted to the top, the right picture below it;
    // a click beside it makes it pulse. A click on it brings the cards and
    // plays the right card's sound through the page's audio. A wrong card
    // greys and shows the wrong picture for three seconds, and a second
    // click on it does nothing; the right one stays alone and zooms to the
    // middle of the cards' room. Card texts stay text.
    void selectMode()
    {
        auto v = play(game5Config(game5Select, game5Level("type=\"text\" text=\"\" hint_type=\"sounds\"",
                                                          {"&lt;b&gt;Kos&lt;/b&gt;|kos.wav|0", "Pes|pes.wav|1",
                                                           "Myš|mys.wav|0"})),
                      {}, {QStringLiteral("kos.wav"), QStringLiteral("pes.wav"), QStringLiteral("mys.wav")});
        QJsonObject g = v->game();
        QVERIFY(g.value(QStringLiteral("answered")).toBool());
        QVERIFY(!g.value(QStringLiteral("choiceShown")).toBool());
        QCOMPARE(v->cards().size(), 0);
        QCOMPARE(placeOf(g.value(QStringLiteral("speaker")).toObject()), QStringLiteral("40,30 80x80"));
        QCOMPARE(g.value(QStringLiteral("speaker")).toObject().value(QStringLiteral("picture")).toString(),
                 QStringLiteral(":speaker"));
        QCOMPARE(placeOf(g.value(QStringLiteral("response")).toObject()), QStringLiteral("40,110 80x80"));
        QCOMPARE(placeOf(g.value(QStringLiteral("area")).toObject()), QStringLiteral("120,30 640x540"));
        QCOMPARE(v->count(QStringLiteral(".zt-listen-speaker")), 1);

        v->clickArea(500, 300);
        v->advance(160);
        QVERIFY(v->game().value(QStringLiteral("speaker")).toObject().value(QStringLiteral("scale")).toDouble() > 1.05);
        QCOMPARE(v->cards().size(), 0);

        v->clickSpeaker();
        QVERIFY(v->flag("choiceShown"));
        QVERIFY(!v->flag("answered"));
        QVERIFY(!v->flag("overlayShown"));
        QCOMPARE(v->cards().size(), 3);
        QCOMPARE(test::soundPlays(*v, QStringLiteral("pes.wav")), 1);
        QCOMPARE(test::soundPlays(*v, QStringLiteral("kos.wav")), 0);
        QCOMPARE(v->card(0).value(QStringLiteral("text")).toString(), QStringLiteral("<b>Kos</b>"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-listen-line")), QStringLiteral("<b>Kos</b>"));
        QCOMPARE(v->count(QStringLiteral("#zt-view b")), 0);
        QCOMPARE(v->count(QStringLiteral(".zt-listen-card")), 3);

        v->clickCard(QStringLiteral("Myš"));
        QJsonObject wrong = v->cardOf(QStringLiteral("Myš"));
        QVERIFY(wrong.value(QStringLiteral("used")).toBool());
        QCOMPARE(wrong.value(QStringLiteral("color")).toArray(), QJsonArray({225, 225, 225, 255}));
        QCOMPARE(v->feedback(), QStringLiteral(":wrong"));
        QCOMPARE(v->count(QStringLiteral(".zt-listen-own-wrong")), 1);
        QVERIFY(!v->flag("answered"));
        v->advance(2990);
        QCOMPARE(v->feedback(), QStringLiteral(":wrong"));
        v->advance(10);
        QCOMPARE(v->feedback(), QString());
        QCOMPARE(v->count(QStringLiteral(".zt-listen-feedback")), 0);
        v->clickCard(QStringLiteral("Myš"));
        QCOMPARE(v->feedback(), QString());

        v->clickCard(QStringLiteral("Pes"));
        QCOMPARE(v->feedback(), QStringLiteral(":right"));
        QVERIFY(v->flag("answered"));
        QCOMPARE(v->cards().size(), 1);
        QVERIFY(v->card(0).value(QStringLiteral("animating")).toBool());
        const int before = v->card(0).value(QStringLiteral("width")).toInt();
        v->advance(1000);
        const QJsonObject won = v->card(0);
        QVERIFY(!won.value(QStringLiteral("animating")).toBool());
        const int w = won.value(QStringLiteral("width")).toInt(), h = won.value(QStringLiteral("height")).toInt();
        QVERIFY(w > before);
        QVERIFY2(w == 640 || h == 540, qPrintable(placeOf(won)));
        QCOMPARE(won.value(QStringLiteral("x")).toInt(), 120 + (640 - w) / 2);
        QCOMPARE(won.value(QStringLiteral("y")).toInt(), 30 + (540 - h) / 2);
        // The level won: a click anywhere goes on, and with no level left the
        // final overlay stands.
        v->clickArea(700, 580);
        QVERIFY(v->flag("finished"));
        QVERIFY(v->flag("overlayShown"));
        QCOMPARE(v->count(QStringLiteral(".zt-listen-overlay")), 1);
    }

    // Memory mode with the cards A, B, C played as B, C, A: the sounds one
    // after another, each within 100 ms of the end of the one before, and a
    // click on the speaker during the sequence does not start it again. B, C,
    // A win the level. On the next level the card played last clicked first
    // shows the wrong picture, greys, and the first card is still expected.
    void memoryMode()
    {
        const QByteArray root = QByteArray(game5Select).replace("\"select\"", "\"memory\"");
        auto v = play(game5Config(root, game5Level("type=\"text\" text=\"\" hint_type=\"sounds\"",
                                                   {"A|a.wav|0", "B|b.wav|0", "C|c.wav|0"})
                                            + game5Level("type=\"text\" text=\"\" hint_type=\"sounds\"",
                                                         {"D|d.wav|0", "E|e.wav|0", "F|f.wav|0"})));
        QVERIFY(v->game().value(QStringLiteral("memory")).toBool());
        v->js(QString::fromLatin1(recordingPlayer));
        v->clickSpeaker();
        QCOMPARE(v->game().value(QStringLiteral("memoryOrder")).toArray(), QJsonArray({"B", "C", "A"}));
        QVERIFY(v->game().value(QStringLiteral("sequence")).toBool());
        v->advance(300);
        v->clickSpeaker();
        v->advance(2000);
        QVERIFY(!v->game().value(QStringLiteral("sequence")).toBool());
        const QJsonArray log =
            QJsonDocument::fromJson(v->js(QStringLiteral("JSON.stringify(ZtListening.player.log)")).toString().toUtf8())
                .array();
        QCOMPARE(log.size(), 3);
        QStringList played;
        for (int i = 0; i < log.size(); ++i) {
            played << log.at(i).toArray().at(1).toString();
            if (i > 0) {
                const int gap = log.at(i).toArray().at(0).toInt() - (log.at(i - 1).toArray().at(0).toInt() + 250);
                QVERIFY2(gap >= 0 && gap <= 100, qPrintable(QString::number(gap)));
            }
        }
        QCOMPARE(played.join(QLatin1Char(' ')), QStringLiteral("b.wav c.wav a.wav"));

        v->clickCard(QStringLiteral("B"));
        v->clickCard(QStringLiteral("C"));
        QCOMPARE(v->game().value(QStringLiteral("memoryPosition")).toInt(), 2);
        QVERIFY(v->cardOf(QStringLiteral("B")).value(QStringLiteral("used")).toBool());
        QCOMPARE(v->feedback(), QString());
        v->clickCard(QStringLiteral("A"));
        QCOMPARE(v->feedback(), QStringLiteral(":right"));
        QVERIFY(v->flag("answered"));
        QCOMPARE(v->cards().size(), 1);

        v->clickArea(700, 580);
        QCOMPARE(v->game().value(QStringLiteral("memoryOrder")).toArray(), QJsonArray({"E", "F", "D"}));
        QCOMPARE(v->cards().size(), 3);
        v->clickCard(QStringLiteral("F"));
        QCOMPARE(v->feedback(), QStringLiteral(":wrong"));
        QCOMPARE(v->game().value(QStringLiteral("memoryPosition")).toInt(), 0);
        QCOMPARE(v->cardOf(QStringLiteral("F")).value(QStringLiteral("color")).toArray(),
                 QJsonArray({225, 225, 225, 255}));
        v->clickCard(QStringLiteral("E"));
        QCOMPARE(v->game().value(QStringLiteral("memoryPosition")).toInt(), 1);
        QVERIFY(!v->flag("answered"));
    }

    // A picture hint with its text over the darkened game, "#" a line break,
    // the text as text; a click on a card under it only closes it.
    void hintOverlay()
    {
        auto v = play(game5Config(game5Select,
                                  game5Level("type=\"text\" text=\"&lt;b&gt;Kos&lt;/b&gt;#letí\" hint_type=\"images\"",
                                             {"Kos|kos.png|1", "Pes|pes.png|0"})),
                      {{QStringLiteral("kos.png"), QSize(300, 200)}, {QStringLiteral("pes.png"), QSize(30, 20)}});
        v->clickSpeaker();
        QJsonObject g = v->game();
        QVERIFY(g.value(QStringLiteral("overlayShown")).toBool());
        QCOMPARE(g.value(QStringLiteral("overlayText")).toString(), QStringLiteral("<b>Kos</b>\nletí"));
        QCOMPARE(g.value(QStringLiteral("hintImage")).toString(), QStringLiteral("kos.png"));
        QCOMPARE(v->count(QStringLiteral(".zt-listen-overlay")), 1);
        QCOMPARE(v->count(QStringLiteral("img.zt-listen-hint")), 1);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-listen-hint-text")), QStringLiteral("<b>Kos</b>\nletí"));
        QCOMPARE(v->count(QStringLiteral("#zt-view b")), 0);

        v->clickCard(QStringLiteral("Kos"));
        g = v->game();
        QVERIFY(!g.value(QStringLiteral("overlayShown")).toBool());
        QCOMPARE(g.value(QStringLiteral("hintImage")).toString(), QString());
        QVERIFY(!g.value(QStringLiteral("answered")).toBool());
        QCOMPARE(v->feedback(), QString());
        QVERIFY(!v->cardOf(QStringLiteral("Kos")).value(QStringLiteral("used")).toBool());
        QCOMPARE(v->count(QStringLiteral(".zt-listen-overlay")), 0);
        v->clickCard(QStringLiteral("Kos"));
        QCOMPARE(v->feedback(), QStringLiteral(":right"));
    }

    // Under the header block: the continue button in the bottom right
    // corner skips a level; after the last the final picture stands, and
    // the next click starts the game again with the file read anew.
    void continueFinalAndRestart()
    {
        const QByteArray header = "<header-widget margin-bottom=\"0\">\n  <header sound=\"\" font=\"Arial\" "
                                  "font-size=\"30\" color=\"#000000\">Poslouchej &lt;i&gt;a&lt;/i&gt;</header>\n"
                                  "</header-widget>\n\n";
        QByteArray graphics = game5Graphics;
        graphics.replace("final_image=\"\"", "final_image=\"konec.png\"");
        const QByteArray more = "  <continue src=\"dal.png\" width=\"100\" height=\"50\" />\n";
        const QByteArray level1 = game5Level("type=\"text\" text=\"\" hint_type=\"sounds\"", {"A|a.wav|1", "B|b.wav|0"});
        const QByteArray level2 = game5Level("type=\"text\" text=\"\" hint_type=\"sounds\"", {"C|c.wav|1", "D|d.wav|0"});
        auto v = play(game5Config(game5Select, level1 + level2, graphics, game5Response, more, header),
                      {{QStringLiteral("dal.png"), QSize(200, 100)}, {QStringLiteral("konec.png"), QSize(40, 30)}});
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-game-heading .zt-game-text")),
                 QStringLiteral("Poslouchej <i>a</i>"));
        QCOMPARE(v->count(QStringLiteral("#zt-view i")), 0);
        const int top = v->js(QStringLiteral("document.querySelector('.zt-game-area').offsetTop")).toInt();
        QVERIFY(top > 0);
        const int H = 600 - top;
        const QJsonObject next = v->game().value(QStringLiteral("continueRect")).toObject();
        QCOMPARE(placeOf(next), QStringLiteral("660,%1 100x50").arg(int(H - 50 - H * 0.05)));
        QCOMPARE(v->count(QStringLiteral(".zt-listen-continue")), 0);

        v->clickSpeaker();
        QCOMPARE(v->game().value(QStringLiteral("choicesLeft")).toInt(), 1);
        QCOMPARE(v->cardOf(QStringLiteral("A")).isEmpty(), false);
        QCOMPARE(v->count(QStringLiteral(".zt-listen-continue")), 1);
        v->clickAt(next);
        QCOMPARE(v->feedback(), QString());
        QCOMPARE(v->game().value(QStringLiteral("choicesLeft")).toInt(), 0);
        QVERIFY(!v->cardOf(QStringLiteral("C")).isEmpty());
        QVERIFY(!v->flag("answered"));
        v->clickAt(next);
        QVERIFY(v->flag("finished"));
        QVERIFY(v->flag("overlayShown"));
        QCOMPARE(v->game().value(QStringLiteral("finalImage")).toString(), QStringLiteral("konec.png"));
        QCOMPARE(v->count(QStringLiteral("img.zt-listen-final")), 1);
        QCOMPARE(v->count(QStringLiteral(".zt-listen-hint-text")), 0);

        // The file as the configurator writes it after a third level.
        const QByteArray level3 = game5Level("type=\"text\" text=\"\" hint_type=\"sounds\"", {"E|e.wav|1"});
        test::writeSmallFile(lastFolder() + QStringLiteral("/game5_config.xml"),
                             game5Config(game5Select, level1 + level2 + level3, graphics, game5Response, more, header));
        v->clickArea(300, 200);
        QTRY_COMPARE_WITH_TIMEOUT(v->game().value(QStringLiteral("state")).toString(), QStringLiteral("ready"), 15000);
        const QJsonObject g = v->game();
        QCOMPARE(g.value(QStringLiteral("choicesLeft")).toInt(), 3);
        QVERIFY(g.value(QStringLiteral("answered")).toBool());
        QVERIFY(!g.value(QStringLiteral("finished")).toBool());
        QVERIFY(!g.value(QStringLiteral("overlayShown")).toBool());
        QCOMPARE(v->cards().size(), 0);
        QCOMPARE(v->count(QStringLiteral(".zt-listen-overlay")), 0);
        v->clickSpeaker();
        QVERIFY(!v->cardOf(QStringLiteral("A")).isEmpty());
    }

    // Five cards side by side, centred: a row of four and one in the middle
    // of the second row; the boxes' colours in turn with a border of the
    // same hue at full saturation; a text with "#" in two lines; the file's
    // own right picture.
    void rowsAndLooks()
    {
        QByteArray graphics = game5Graphics;
        graphics.replace("style=\"vertical\" align=\"left\"", "style=\"horizontal\" align=\"center\"");
        auto v = play(game5Config(game5Select,
                                  game5Level("type=\"text\" text=\"\" hint_type=\"sounds\"",
                                             {"Kos#ka|a.wav|1", "B|b.wav|0", "C|c.wav|0", "D|d.wav|0", "E|e.wav|0"}),
                                  graphics,
                                  "  <response correct=\"dobre.png\" wrong=\"\" halign=\"right\" valign=\"bottom\" "
                                  "width=\"60\" height=\"40\" />\n"),
                      {{QStringLiteral("dobre.png"), QSize(30, 20)}});
        QCOMPARE(placeOf(v->game().value(QStringLiteral("response")).toObject()), QStringLiteral("701,531 60x40"));
        v->clickSpeaker();
        const QJsonArray cards = v->cards();
        QCOMPARE(cards.size(), 5);
        const int cellW = 640 / 4;
        for (int i = 0; i < 4; ++i) {
            const QJsonObject c = cards.at(i).toObject();
            QCOMPARE(c.value(QStringLiteral("y")).toInt(), cards.at(0).toObject().value(QStringLiteral("y")).toInt());
            const int middle = c.value(QStringLiteral("x")).toInt() + c.value(QStringLiteral("width")).toInt() / 2;
            QVERIFY2(qAbs(middle - (120 + i * cellW + cellW / 2)) <= 1, qPrintable(placeOf(c)));
        }
        const QJsonObject fifth = cards.at(4).toObject();
        QVERIFY(fifth.value(QStringLiteral("y")).toInt() >= 30 + 270);
        const int middle = fifth.value(QStringLiteral("x")).toInt() + fifth.value(QStringLiteral("width")).toInt() / 2;
        QVERIFY2(qAbs(middle - 440) <= 1, qPrintable(placeOf(fifth)));
        QCOMPARE(cards.at(0).toObject().value(QStringLiteral("lines")).toInt(), 2);
        QCOMPARE(cards.at(0).toObject().value(QStringLiteral("color")).toArray(), QJsonArray({251, 227, 215, 255}));
        const QJsonArray border = cards.at(0).toObject().value(QStringLiteral("border")).toArray();
        QCOMPARE(border.at(0).toInt(), 251);
        QCOMPARE(border.at(2).toInt(), 0);
        QVERIFY(qAbs(border.at(1).toInt() - 84) <= 1);
        QCOMPARE(cards.at(1).toObject().value(QStringLiteral("color")).toArray(), QJsonArray({225, 240, 246, 255}));
        QCOMPARE(cards.at(4).toObject().value(QStringLiteral("color")).toArray(), QJsonArray({251, 227, 215, 255}));
        v->clickCard(QStringLiteral("Kos#ka"));
        QCOMPARE(v->feedback(), QStringLiteral("dobre.png"));
        QCOMPARE(v->count(QStringLiteral("img.zt-listen-feedback")), 1);
    }

    // A level of pictures: the cards take the shape of the largest picture,
    // each picture fitted into its card; a wrong one greys card and picture.
    // The game's background colour from the file.
    void pictureCards()
    {
        const QByteArray root = QByteArray(game5Select).replace("#ffffffff", "#ffe0d0c0");
        auto v = play(game5Config(root, game5Level("type=\"images\" text=\"\" hint_type=\"sounds\"",
                                                   {"siroky.png|a.wav|1", "maly.png|b.wav|0"})),
                      {{QStringLiteral("siroky.png"), QSize(80, 40)}, {QStringLiteral("maly.png"), QSize(20, 20)}});
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-game-area')).backgroundColor"))
                     .toString(),
                 QStringLiteral("rgb(224, 208, 192)"));
        v->clickSpeaker();
        const QJsonObject wide = v->cardOf(QStringLiteral("siroky.png")), small = v->cardOf(QStringLiteral("maly.png"));
        QCOMPARE(wide.value(QStringLiteral("image")).toString(), QStringLiteral("siroky.png"));
        QCOMPARE(wide.value(QStringLiteral("text")).toString(), QString());
        for (const QJsonObject &c : {wide, small})
            QVERIFY2(qAbs(c.value(QStringLiteral("width")).toInt() - 2 * c.value(QStringLiteral("height")).toInt()) <= 2,
                     qPrintable(placeOf(c)));
        QCOMPARE(v->count(QStringLiteral("img.zt-listen-picture")), 2);
        v->clickAt(small);
        QVERIFY(v->cardOf(QStringLiteral("maly.png")).value(QStringLiteral("grey")).toBool());
        QVERIFY(!v->cardOf(QStringLiteral("siroky.png")).value(QStringLiteral("grey")).toBool());
        QVERIFY(v->js(QStringLiteral("[].some.call(document.querySelectorAll('img.zt-listen-picture'), function (e) {"
                                     " return /grayscale/.test(e.style.webkitFilter || e.style.filter)"
                                     " && e.getAttribute('data-name') === 'maly.png'; })"))
                    .toBool());
    }

    // Levels filled up to the minimum with distinct cards of the other
    // levels, never correct, and each level's first correct card drawn at
    // loading; with keep cards neither, and the level without a correct card
    // gets one when its round starts. Pictures that do not load, or lie
    // outside the document, give the game's own.
    void levelsAndFallbacks_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("filled up") << false;
        QTest::newRow("keep cards") << true;
    }

    void levelsAndFallbacks()
    {
        QFETCH(bool, keep);
        QByteArray root = QByteArray(game5Select).replace("min_answers=\"2\"", "min_answers=\"4\"");
        if (!keep)
            root.replace("keep_cards=\"true\"", "keep_cards=\"false\"");
        const QByteArray level = "type=\"text\" text=\"\" hint_type=\"sounds\"";
        auto v = play(game5Config(root,
                                  game5Level(level, {"A|a.wav|0", "B|b.wav|0"})
                                      + game5Level(level, {"C|c.wav|1", "D|d.wav|0", "A|a.wav|0"})
                                      + game5Level(level, {"E|e.wav|0", "C|c.wav|0"}),
                                  game5Graphics,
                                  "  <response correct=\"chybi.png\" wrong=\"../../../../../../x.png\" halign=\"left\" "
                                  "valign=\"top\" width=\"0\" height=\"0\" />\n"));
        const QJsonArray choices = v->game().value(QStringLiteral("choices")).toArray();
        QCOMPARE(choices.size(), 3);
        const QList<int> original = {2, 3, 2};
        for (int i = 0; i < 3; ++i) {
            const QJsonArray items = choices.at(i).toArray();
            QSet<QString> seen;
            int correct = 0;
            for (int k = 0; k < items.size(); ++k) {
                const QJsonObject it = items.at(k).toObject();
                seen << it.value(QStringLiteral("src")).toString();
                if (it.value(QStringLiteral("correct")).toBool()) {
                    QVERIFY2(k < original.at(i), qPrintable(QStringLiteral("level %1 card %2").arg(i).arg(k)));
                    ++correct;
                }
            }
            QCOMPARE(seen.size(), items.size());
            QCOMPARE(items.size(), keep ? original.at(i) : 4);
            QCOMPARE(correct, keep && i != 1 ? 0 : 1);
        }
        QCOMPARE(v->game().value(QStringLiteral("speaker")).toObject().value(QStringLiteral("picture")).toString(),
                 QStringLiteral(":speaker"));
        v->clickSpeaker();
        int correct = 0;
        for (const QJsonValue &c : v->cards())
            correct += c.toObject().value(QStringLiteral("correct")).toBool() ? 1 : 0;
        QCOMPARE(correct, 1);
        QCOMPARE(v->cards().size(), keep ? 2 : 4);
        for (const QJsonValue &c : v->cards())
            if (!c.toObject().value(QStringLiteral("correct")).toBool()) {
                v->clickAt(c.toObject());
                break;
            }
        QCOMPARE(v->feedback(), QStringLiteral(":wrong"));
        for (const QJsonValue &c : v->cards())
            if (c.toObject().value(QStringLiteral("correct")).toBool())
                v->clickAt(c.toObject());
        QCOMPARE(v->feedback(), QStringLiteral(":right"));
    }

    // No file: the message and no game; a file without levels ends at the
    // first click on the speaker.
    void failures()
    {
        auto missing = play(QByteArray());
        QCOMPARE(missing->pageState(), QStringLiteral("failed"));
        QCOMPARE(test::elementText(*missing, QStringLiteral(".zt-message")),
                 QStringLiteral("Konfiguraci se nepodařilo načíst."));
        QCOMPARE(missing->count(QStringLiteral(".zt-listen-layer")), 0);
        QCOMPARE(missing->count(QStringLiteral(".zt-listen-speaker")), 0);

        auto empty = play(game5Config(game5Select, QByteArray()));
        QCOMPARE(empty->pageState(), QStringLiteral("playing"));
        QVERIFY(!empty->flag("finished"));
        empty->clickSpeaker();
        QVERIFY(empty->flag("finished"));
        QVERIFY(empty->flag("overlayShown"));
        QCOMPARE(empty->cards().size(), 0);
    }
};

ZT_TEST_MAIN(TestGame5Page)
#include "tst_game5page.moc"
