// The reading game of the program's game page in the real web engine, served
// by the real local server process from fixture game folders written as the
// reading game's configurator writes them: the configuration as a table, the
// texts' words, breaks and pictures, the speed screen and the panel at their
// places, a pass through the texts at a speed and at 0 with clicks, pause,
// play and stop, the shuffled order, and the page for a missing file. The
// game's clock is driven by hand, tick by tick.

#include "support/gamepageview.h"
#include "support/localserverfixture.h"
#include "support/smallfiles.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "scene/items/media/webitemjavascriptobject.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QWebFrame>
#include <QWebView>
#include <memory>

using namespace zt;

namespace {

// A game file as the configurator writes it, with the root's attributes and
// the text of the source.
QByteArray readingConfig(const QByteArray &attributes, const QByteArray &source)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game\n"
           "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game4.xsd\"\n"
           "   font=\"DejaVu Sans\" header_font=\"DejaVu Sans\" "
           + attributes + ">\n\n<source>" + source + "</source>\n\n</game>";
}

struct readingView : test::GamePageView {
    readingView(int width, int height) : GamePageView(QStringLiteral("4"), width, height) {}
    QJsonObject game() const { return described(QStringLiteral("ZtReading")); }
    QJsonObject cover() const { return game().value(QStringLiteral("cover")).toObject(); }
    QString coverState() const { return cover().value(QStringLiteral("state")).toString(); }
    void advance(int ms) { js(QStringLiteral("ZtReading.advance(%1)").arg(ms)); }
    // Ticks of 50 ms until the cover is in the state; -1 when it never is.
    int ticksUntil(const QString &state, int limit = 400)
    {
        for (int t = 1; t <= limit; ++t) {
            advance(50);
            if (coverState() == state)
                return t;
        }
        return -1;
    }
    void clickAt(const QJsonObject &place)
    {
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(place.value(QStringLiteral("x")).toInt() + place.value(QStringLiteral("width")).toInt() / 2,
                                 place.value(QStringLiteral("y")).toInt()
                                     + place.value(QStringLiteral("height")).toInt() / 2));
    }
    void clickSpeed(int n) { clickAt(game().value(QStringLiteral("speedButtons")).toArray().at(n).toObject()); }
    void clickPanel(const QString &name)
    {
        clickAt(game().value(QStringLiteral("panelButtons")).toObject().value(name).toObject());
    }
    QString shownText() const
    {
        QStringList lines;
        for (const QJsonValue &l : game().value(QStringLiteral("lines")).toArray())
            lines << l.toObject().value(QStringLiteral("text")).toString();
        return lines.join(QLatin1Char('|'));
    }
};

} // namespace

class TestGame4Page : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;
    std::unique_ptr<readingView> m_scriptView;

    QString folderOf(int n) const
    {
        return m_folder + QStringLiteral("/swf/user_swf/exc%1").arg(n, 4, 10, QLatin1Char('0'));
    }

    // The game folder with the file (none when null) and the pictures, the
    // page loaded as the web game item loads it, its clock taken by hand.
    std::unique_ptr<readingView> play(const QByteArray &config, const QList<QPair<QString, QSize>> &pictures = {})
    {
        const int n = m_next++;
        const QString folder = folderOf(n);
        QDir().mkpath(folder);
        if (!config.isNull())
            test::writeSmallFile(folder + QStringLiteral("/game4_config.xml"), config);
        for (const auto &p : pictures) {
            QImage image(p.second, QImage::Format_ARGB32);
            image.fill(qRgb(200, 30, 30));
            image.save(folder + QLatin1Char('/') + p.first, "PNG");
        }
        auto v = std::make_unique<readingView>(650, 400);
        v->loadFrom(QStringLiteral("exc%1").arg(n, 4, 10, QLatin1Char('0')));
        v->js(QStringLiteral("ZtReading.useManualClock()"));
        return v;
    }

    readingView &scripts()
    {
        if (!m_scriptView)
            m_scriptView = play(readingConfig("", "A"));
        return *m_scriptView;
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::TestEnv::freshDir(QStringLiteral("docs")) + QStringLiteral("/Cteni");
        test::writeSmallFile(m_folder + QStringLiteral("/cteni.zt"), "SQLite format 3");
        setCurrentDocumentDir(m_folder, 0);
    }

    void cleanupTestCase()
    {
        m_scriptView.reset();
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // What the game takes from the file: texts from the non-empty trimmed
    // lines, the times (a missing, empty, zero or wrong one keeps its
    // default), the opacity held to 0 to 255, shuffle only for "true".
    void configuration_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QString>("speeds");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<bool>("shuffle");
        const QString defaults = QStringLiteral("6000 4000 2600 1500 500");
        QTest::newRow("as written") << QByteArray("speed1=\"6000\" speed2=\"4000\" speed3=\"2600\" speed4=\"1500\" "
                                                  "speed5=\"500\" alpha=\"255\" shuffle=\"false\"")
                                    << QByteArray("") << "" << defaults << 255 << false;
        QTest::newRow("blank lines between and around")
            << QByteArray("") << QByteArray("   A a  \n\n\nB\n\n") << "A a|B" << defaults << 255 << false;
        QTest::newRow("blanks before") << QByteArray("") << QByteArray("\n \t\nA") << "A" << defaults << 255 << false;
        QTest::newRow("escaped text") << QByteArray("") << QByteArray("Kos &amp; &lt;pes&gt;") << "Kos & <pes>"
                                      << defaults << 255 << false;
        QTest::newRow("own times") << QByteArray("speed1=\"1000\" speed3=\"300\" speed5=\"9000\"") << QByteArray("A")
                                   << "A" << "1000 4000 300 1500 9000" << 255 << false;
        QTest::newRow("empty, zero, wrong and negative times")
            << QByteArray("speed1=\"\" speed2=\"0\" speed3=\"x\" speed4=\"-5\"") << QByteArray("A") << "A" << defaults
            << 255 << false;
        QTest::newRow("half transparent, shuffled") << QByteArray("alpha=\"128\" shuffle=\"true\"") << QByteArray("A")
                                                    << "A" << defaults << 128 << true;
        QTest::newRow("opacity above") << QByteArray("alpha=\"999\"") << QByteArray("A") << "A" << defaults << 255
                                       << false;
        QTest::newRow("opacity below") << QByteArray("alpha=\"-3\"") << QByteArray("A") << "A" << defaults << 0 << false;
        QTest::newRow("shuffle in capitals") << QByteArray("shuffle=\"TRUE\"") << QByteArray("A") << "A" << defaults
                                             << 255 << false;
    }

    void configuration()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(QByteArray, source);
        QFETCH(QString, parts);
        QFETCH(QString, speeds);
        QFETCH(int, alpha);
        QFETCH(bool, shuffle);
        const QString xml = QString::fromUtf8(readingConfig(attributes, source));
        const QJsonObject cfg =
            QJsonDocument::fromJson(
                scripts()
                    .js(QStringLiteral("JSON.stringify(ZtReading.readConfig(new DOMParser().parseFromString(%1, "
                                       "'text/xml').documentElement))")
                            .arg(test::scriptLiteral(xml)))
                    .toString()
                    .toUtf8())
                .object();
        QStringList got;
        for (const QJsonValue &p : cfg.value(QStringLiteral("parts")).toArray())
            got << p.toString();
        QCOMPARE(got.join(QLatin1Char('|')), parts);
        QStringList times;
        const QJsonArray s = cfg.value(QStringLiteral("speeds")).toArray();
        for (int k = 1; k <= 5; ++k)
            times << QString::number(s.at(k).toInt());
        QCOMPARE(times.join(QLatin1Char(' ')), speeds);
        QCOMPARE(cfg.value(QStringLiteral("alpha")).toInt(), alpha);
        QCOMPARE(cfg.value(QStringLiteral("shuffle")).toBool(), shuffle);
    }

    // Words at single blanks, "#" a break of its own, the word after
    // "\image" a picture, "\image" at the end nothing.
    void lines_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("lines"); // lines by "|", tokens by ",", pictures as [name]
        QTest::newRow("words") << "Pes  běží" << "Pes,,běží";
        QTest::newRow("joined break") << "A#B" << "A|B";
        QTest::newRow("break with blanks") << "A # B" << "A,|,B";
        QTest::newRow("picture") << "Kos \\image kos.png letí" << "Kos,[kos.png],letí";
        QTest::newRow("picture without a name") << "Kos \\image" << "Kos";
        QTest::newRow("markup as words") << "<b>A</b> &amp;" << "<b>A</b>,&amp;";
        QTest::newRow("empty") << "" << "";
    }

    void lines()
    {
        QFETCH(QString, part);
        QFETCH(QString, lines);
        const QJsonArray got = QJsonDocument::fromJson(
                                   scripts()
                                       .js(QStringLiteral("JSON.stringify(ZtReading.linesOf(%1))")
                                               .arg(test::scriptLiteral(part)))
                                       .toString()
                                       .toUtf8())
                                   .array();
        QStringList out;
        for (const QJsonValue &line : got) {
            QStringList tokens;
            for (const QJsonValue &t : line.toArray()) {
                const QJsonObject o = t.toObject();
                const QString text = o.value(QStringLiteral("text")).toString();
                tokens << (o.value(QStringLiteral("image")).toBool() ? QLatin1Char('[') + text + QLatin1Char(']') : text);
            }
            out << tokens.join(QLatin1Char(','));
        }
        QCOMPARE(out.join(QLatin1Char('|')), lines);
    }

    // At 650 x 400: six buttons 50 x 50 at x 50 ... 550 and y 175, the
    // legend's top at 250 in at most 55 pixels, the panel hidden; the text
    // reaches the page as text.
    void speedScreen()
    {
        auto v = play(readingConfig("", "Kos &lt;b&gt;x&lt;/b&gt;"));
        QCOMPARE(v->pageState(), QStringLiteral("playing"));
        const QJsonObject g = v->game();
        QVERIFY(g.value(QStringLiteral("speedScreen")).toBool());
        const QJsonArray buttons = g.value(QStringLiteral("speedButtons")).toArray();
        QCOMPARE(buttons.size(), 6);
        for (int k = 0; k < 6; ++k) {
            const QJsonObject b = buttons.at(k).toObject();
            QCOMPARE(b.value(QStringLiteral("x")).toInt(), 50 + 100 * k);
            QCOMPARE(b.value(QStringLiteral("y")).toInt(), 175);
            QCOMPARE(b.value(QStringLiteral("width")).toInt(), 50);
            QCOMPARE(b.value(QStringLiteral("height")).toInt(), 50);
        }
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-reading-speed")), QStringLiteral("0"));
        const QJsonObject legend = g.value(QStringLiteral("legend")).toObject();
        QCOMPARE(legend.value(QStringLiteral("top")).toInt(), 250);
        QVERIFY(legend.value(QStringLiteral("size")).toInt() <= 55);
        QVERIFY(legend.value(QStringLiteral("size")).toInt() > 20);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-reading-legend")),
                 QStringLiteral("0: čeká se na kliknutí1–5: rychlosti automatického přepínání"));
        QVERIFY(!g.value(QStringLiteral("panel")).toObject().value(QStringLiteral("shown")).toBool());
        QCOMPARE(v->count(QStringLiteral(".zt-reading-text b")), 0);
        QCOMPARE(v->shownText(), QStringLiteral("Kos <b>x</b>"));
        // A click on the board does nothing on the speed screen.
        QTest::mouseClick(&v->view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(v->coverState(), QStringLiteral("visible"));
    }

    // Speed 1 of a second: the board covered in 500 ms, the first text fading
    // in, standing a second, covered line by line at W per second in the
    // opacity of the file, then the second text; after the last the first
    // again. The panel at the bottom with the digit lit.
    void playAtASpeed()
    {
        auto v = play(readingConfig("speed1=\"1000\" alpha=\"128\"", "Jedna dvě#tři\nČtyři"));
        v->clickSpeed(1);
        QJsonObject c = v->cover();
        QCOMPARE(c.value(QStringLiteral("state")).toString(), QStringLiteral("hide"));
        QCOMPARE(c.value(QStringLiteral("width")).toInt(), 650);
        QCOMPARE(c.value(QStringLiteral("height")).toInt(), 400);
        QCOMPARE(c.value(QStringLiteral("step")).toDouble(), 650.0 / 500 * 50);
        QCOMPARE(v->ticksUntil(QStringLiteral("show")), 11); // 65 px a tick until 650 + 65
        QJsonObject g = v->game();
        QVERIFY(!g.value(QStringLiteral("speedScreen")).toBool());
        QCOMPARE(v->shownText(), QStringLiteral("Jedna dvě|tři"));
        c = g.value(QStringLiteral("cover")).toObject();
        QCOMPARE(c.value(QStringLiteral("rows")).toInt(), 2);
        QCOMPARE(c.value(QStringLiteral("rowsDone")).toInt(), 2);
        const QJsonObject block = g.value(QStringLiteral("block")).toObject();
        QCOMPARE(c.value(QStringLiteral("x")).toInt(), block.value(QStringLiteral("x")).toInt());
        QCOMPARE(c.value(QStringLiteral("width")).toInt(), block.value(QStringLiteral("width")).toInt());
        QVERIFY(block.value(QStringLiteral("width")).toInt() > 0);
        QVERIFY(block.value(QStringLiteral("width")).toInt() <= 585);
        const QJsonObject panel = g.value(QStringLiteral("panel")).toObject();
        QVERIFY(panel.value(QStringLiteral("shown")).toBool());
        QCOMPARE(panel.value(QStringLiteral("y")).toInt(), 360);
        QCOMPARE(panel.value(QStringLiteral("width")).toInt(), 360);
        QCOMPARE(panel.value(QStringLiteral("height")).toInt(), 40);
        const QJsonObject digits = g.value(QStringLiteral("panelButtons")).toObject();
        for (int k = 0; k <= 5; ++k)
            QCOMPARE(digits.value(QString::number(k)).toObject().value(QStringLiteral("on")).toBool(), k == 1);
        // The covering fades out from 128 by 15 a tick, then the text stands.
        QCOMPARE(v->ticksUntil(QStringLiteral("visible")), 9);
        QVERIFY(v->game().value(QStringLiteral("waiting")).toBool());
        v->advance(950);
        QCOMPARE(v->coverState(), QStringLiteral("visible"));
        v->advance(50);
        c = v->cover();
        QCOMPARE(c.value(QStringLiteral("state")).toString(), QStringLiteral("hide"));
        QCOMPARE(c.value(QStringLiteral("alpha")).toInt(), 128);
        QCOMPARE(c.value(QStringLiteral("step")).toDouble(), 650.0 / 1000 * 50);
        // The covered part of the line in the file's opacity.
        v->advance(200);
        const QString colour =
            v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-reading-cover div:nth-child(2)'))"
                                 ".backgroundColor"))
                .toString()
                .remove(QLatin1Char(' '));
        QVERIFY2(colour.startsWith(QStringLiteral("rgba(0,0,0,0.50")), qPrintable(colour));
        QVERIFY(v->ticksUntil(QStringLiteral("show")) > 0);
        QCOMPARE(v->shownText(), QStringLiteral("Čtyři"));
        QCOMPARE(v->game().value(QStringLiteral("current")).toInt(), 1);
        QVERIFY(v->ticksUntil(QStringLiteral("visible")) > 0);
        v->advance(1000);
        QVERIFY(v->ticksUntil(QStringLiteral("show")) > 0);
        QCOMPARE(v->game().value(QStringLiteral("current")).toInt(), 0);
        QCOMPARE(v->shownText(), QStringLiteral("Jedna dvě|tři"));
    }

    // Speed 0: the text stands until a click, which covers it in a second; a
    // click during the covering hurries it; a click on the panel does neither.
    void clicksAtSpeedZero()
    {
        auto v = play(readingConfig("", "Jedna\nDvě"));
        v->clickSpeed(0);
        QVERIFY(v->ticksUntil(QStringLiteral("show")) > 0);
        QVERIFY(v->ticksUntil(QStringLiteral("visible")) > 0);
        v->advance(3000);
        QCOMPARE(v->coverState(), QStringLiteral("visible"));
        QVERIFY(!v->game().value(QStringLiteral("waiting")).toBool());
        v->clickPanel(QStringLiteral("0"));
        QCOMPARE(v->coverState(), QStringLiteral("visible"));
        QTest::mouseClick(&v->view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QJsonObject c = v->cover();
        QCOMPARE(c.value(QStringLiteral("state")).toString(), QStringLiteral("hide"));
        QCOMPARE(c.value(QStringLiteral("step")).toDouble(), 650.0 / 1000 * 50);
        QTest::mouseClick(&v->view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(v->cover().value(QStringLiteral("step")).toDouble(), 650.0 / 500 * 50);
        QVERIFY(v->ticksUntil(QStringLiteral("show")) > 0);
        QCOMPARE(v->shownText(), QStringLiteral("Dvě"));
    }

    // Pause uncovers at once and holds; play goes on with the second's wait;
    // play during the wait covers at once in 500 ms; stop returns to the
    // speed screen.
    void pausePlayStop()
    {
        auto v = play(readingConfig("", "Jedna\nDvě"));
        v->clickSpeed(2);
        QVERIFY(v->ticksUntil(QStringLiteral("show")) > 0);
        QVERIFY(v->ticksUntil(QStringLiteral("visible")) > 0);
        v->advance(1000);
        QCOMPARE(v->coverState(), QStringLiteral("hide"));
        v->clickPanel(QStringLiteral("pause"));
        QJsonObject g = v->game();
        QVERIFY(g.value(QStringLiteral("paused")).toBool());
        QVERIFY(g.value(QStringLiteral("panelButtons"))
                    .toObject()
                    .value(QStringLiteral("pause"))
                    .toObject()
                    .value(QStringLiteral("on"))
                    .toBool());
        QCOMPARE(g.value(QStringLiteral("cover")).toObject().value(QStringLiteral("state")).toString(),
                 QStringLiteral("visible"));
        v->advance(5000);
        QCOMPARE(v->coverState(), QStringLiteral("visible"));
        QCOMPARE(v->shownText(), QStringLiteral("Jedna"));
        v->clickPanel(QStringLiteral("play"));
        QVERIFY(!v->game().value(QStringLiteral("paused")).toBool());
        QVERIFY(v->game().value(QStringLiteral("waiting")).toBool());
        v->clickPanel(QStringLiteral("play"));
        QJsonObject c = v->cover();
        QCOMPARE(c.value(QStringLiteral("state")).toString(), QStringLiteral("hide"));
        QCOMPARE(c.value(QStringLiteral("step")).toDouble(), 650.0 / 500 * 50);
        v->clickPanel(QStringLiteral("stop"));
        g = v->game();
        QVERIFY(g.value(QStringLiteral("speedScreen")).toBool());
        QVERIFY(!g.value(QStringLiteral("panel")).toObject().value(QStringLiteral("shown")).toBool());
        QVERIFY(!g.value(QStringLiteral("textShown")).toBool());
        QCOMPARE(g.value(QStringLiteral("cover")).toObject().value(QStringLiteral("state")).toString(),
                 QStringLiteral("visible"));
        QVERIFY(v->shown(QStringLiteral(".zt-reading-speed")));
        v->advance(5000);
        QVERIFY(v->game().value(QStringLiteral("speedScreen")).toBool());
    }

    // With shuffle every text comes once a pass, and the text shown last is
    // not the first of the next pass.
    void shuffled()
    {
        auto v = play(readingConfig("speed5=\"100\" shuffle=\"true\"", "A\nB\nC\nD"));
        v->js(QStringLiteral("var zs=7; ZtGame.random=function(){zs=(zs*48271)%2147483647;return zs/2147483647;}"));
        v->clickSpeed(5);
        QVERIFY(v->ticksUntil(QStringLiteral("show")) > 0);
        QString last;
        for (int pass = 0; pass < 6; ++pass) {
            QStringList seen;
            for (int i = 0; i < 4; ++i) {
                const QString now = v->shownText();
                if (i == 0 && pass > 0)
                    QVERIFY2(now != last, qPrintable(now));
                seen << now;
                last = now;
                QVERIFY(v->ticksUntil(QStringLiteral("visible")) > 0);
                v->advance(1000);
                QVERIFY(v->ticksUntil(QStringLiteral("show")) > 0);
            }
            seen.sort();
            QCOMPARE(seen.join(QString()), QStringLiteral("ABCD"));
        }
    }

    // Pictures of the folder in the first text's line: one 400 high drawn in
    // the line's height, one 10 high at its size; a name that leaves the
    // folder gives no picture.
    void pictures()
    {
        auto v = play(readingConfig("", "Kos \\image vysoky.png a \\image maly.png \\image ../../../../x.png"),
                      {{QStringLiteral("vysoky.png"), QSize(40, 400)}, {QStringLiteral("maly.png"), QSize(10, 10)}});
        v->clickSpeed(1);
        QVERIFY(v->ticksUntil(QStringLiteral("show")) > 0);
        QJsonArray pics;
        auto loaded = [&] {
            pics = v->game()
                       .value(QStringLiteral("lines"))
                       .toArray()
                       .at(0)
                       .toObject()
                       .value(QStringLiteral("pictures"))
                       .toArray();
            return pics.size() == 2 && pics.at(0).toObject().value(QStringLiteral("loaded")).toBool()
                   && pics.at(1).toObject().value(QStringLiteral("loaded")).toBool();
        };
        QTRY_VERIFY(loaded());
        const int lineHeight = v->game().value(QStringLiteral("lineHeight")).toInt();
        QVERIFY(lineHeight > 10 && lineHeight < 400);
        const QJsonObject tall = pics.at(0).toObject(), small = pics.at(1).toObject();
        QCOMPARE(tall.value(QStringLiteral("name")).toString(), QStringLiteral("vysoky.png"));
        QCOMPARE(tall.value(QStringLiteral("height")).toInt(), lineHeight);
        QCOMPARE(tall.value(QStringLiteral("width")).toInt(), qRound(40.0 * lineHeight / 400));
        QCOMPARE(small.value(QStringLiteral("height")).toInt(), 10);
        QVERIFY(tall.value(QStringLiteral("src")).toString().endsWith(
            QStringLiteral("/swf/user_swf/exc%1/vysoky.png").arg(m_next - 1, 4, 10, QLatin1Char('0'))));
        QCOMPARE(v->count(QStringLiteral(".zt-reading-picture")), 2);
        QCOMPARE(v->shownText(), QStringLiteral("Kos  a  "));
    }

    // No file: the message over the speed screen; a speed then runs with
    // nothing to read.
    void missingConfiguration()
    {
        auto v = play(QByteArray());
        QCOMPARE(v->pageState(), QStringLiteral("failed"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-game-failed")),
                 QStringLiteral("Konfiguraci se nepodařilo načíst."));
        QCOMPARE(v->count(QStringLiteral(".zt-reading-speed")), 6);
        QVERIFY(v->game().value(QStringLiteral("parts")).toArray().isEmpty());
        v->clickSpeed(3);
        QVERIFY(v->ticksUntil(QStringLiteral("show")) > 0);
        QVERIFY(!v->game().value(QStringLiteral("speedScreen")).toBool());
        QCOMPARE(v->shownText(), QString());
    }
};

ZT_TEST_MAIN(TestGame4Page)
#include "tst_game4page.moc"
