// The program's game page in the real web engine, served by the real local
// server process from fixture game folders, with the bridge object the web
// game item gives it: the numbers game's labels in the five notations and its
// rounds as tables, its configuration read as the configurator writes it, a
// game played to its end with the mouse at the places the page reports, the
// header block, the colours of the files, and the pages for a file it cannot
// read and for a game it does not play.

#include "support/gamepageview.h"
#include "support/localserverfixture.h"
#include "support/smallfiles.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "games/numbers/game9dialog.h"
#include "templates/header/gameheaderdialog.h"
#include "templates/header/gameheaderform.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "scene/items/media/webitemjavascriptobject.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QSet>
#include <QSpinBox>
#include <QUrl>
#include <QWebFrame>
#include <QWebView>
#include <memory>

using namespace zt;

namespace {

// The text stops inside the root's start tag, after the namespace attributes, so whatever follows
// it is still read as attributes until gamepageConfig closes the tag.
const char *const gamepageOpening = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                    "<game\n"
                                    "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                    "    xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game9.xsd\"\n"
                                    "   ";

// A file of the numbers game with the root's attributes and the children.
QByteArray gamepageConfig(const QByteArray &attributes, const QByteArray &children = QByteArray())
{
    // The attributes go in before the ">" and the children after it, so a caller passes attributes
    // without brackets and children as finished elements. With empty attributes the root keeps
    // just its namespace ones. The result is not null, which makes play() write a file for it.
    return gamepageOpening + attributes + ">\n\n" + children + "</game>";
}

// The game page with the bridge of a web game item.
struct gamepageView : test::GamePageView {
    // The text of the first element of the selector; null when there is none.
    QString text(const QString &selector) const { return test::elementText(*this, selector); }
    // Nothing is loaded here. play() builds the view and then calls loadFrom with the folder name.
    // Without the bridge the page has nothing to tell it which game it stands for, which the last
    // row of otherGames_data uses.
    gamepageView(const QString &number, int width, int height, bool withBridge = true)
        : GamePageView(number, width, height, withBridge)
    {
    }
    // The tests expect "playing" for a running game, "done" after the last round, "failed" for a
    // configuration that cannot be read and "unavailable" for a game the page does not play.
    QString state() const { return pageState(); }
    QString style(const QString &selector, const QString &property) const
    {
        // The computed style gives colours in rgb() or rgba() form and lengths in px, whatever
        // notation the style sheet used, so the expected strings have to be in that form too. The
        // selector must match an element, because getComputedStyle throws when it is handed null.
        return js(QStringLiteral("getComputedStyle(document.querySelector(%1))[%2]")
                      .arg(test::scriptLiteral(selector), test::scriptLiteral(property)))
            .toString();
    }
    // The round as a program test reads it.
    QJsonObject round() const { return described(QStringLiteral("ZtNumbers")); }
    void clickAt(const QJsonObject &card)
    {
        // Clicks the middle of the card, so rounded corners or borders do not matter: a card at x
        // 100 with width 120 is hit at x 160. The numbers the page reports are used unchanged as
        // positions in the view widget.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(card.value(QStringLiteral("x")).toInt() + card.value(QStringLiteral("width")).toInt() / 2,
                                 card.value(QStringLiteral("y")).toInt() + card.value(QStringLiteral("height")).toInt() / 2));
    }
    // The card that is right for the round read from the page (end - n), or
    // the first wrong one.
    int cardIndex(const QJsonObject &round, bool right) const
    {
        // Works the answer out from the numbers on show instead of trusting a mark from the page:
        // with end 5 and n 2 the right card is the one with value 3.
        const int answer = round.value(QStringLiteral("end")).toInt() - round.value(QStringLiteral("n")).toInt();
        const QJsonArray cards = round.value(QStringLiteral("cards")).toArray();
        // Comparing the match with the flag serves both uses. With right true the first card equal
        // to the answer is taken, with right false the first card that differs from it.
        for (int i = 0; i < cards.size(); ++i)
            if ((cards.at(i).toObject().value(QStringLiteral("value")).toInt() == answer) == right)
                return i;
        // No card fits. A caller that goes on to click has to check for this first, as the index
        // is used directly in the cards array.
        return -1;
    }
};

} // namespace

// initTestCase prepares one document folder and makes it current. After that play() gives each
// page an exercise folder of its own under it, so no test reads the configuration of another. The
// tests that just call the page's functions with arguments share one page from scripts(); those
// that click, type or inspect the drawn page load their own.
class TestGamePage : public QObject {
    Q_OBJECT

    QString m_folder;
    // Number of the exercise folder the next play() will use, starting with exc0001. Each play()
    // raises it, so a test that needs the folder beforehand reads it first.
    int m_next = 1;
    // Created by the first test that asks scripts() for it and kept until cleanupTestCase, across
    // test functions and data rows.
    std::unique_ptr<gamepageView> m_scriptView; // the tables run in one page

    // Writes the game folder swf/user_swf/excNNNN (with the file when it is
    // not null) and loads the game page as the web game item does.
    std::unique_ptr<gamepageView> play(const QByteArray &config, const QString &number = QStringLiteral("9"),
                                       int width = 1024, int height = 768, bool withBridge = true)
    {
        // Pads the number to four digits, so 7 gives exc0007. folderOf() builds the same name and
        // has to change together with this line.
        const QString name = QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0'));
        const QString folder = m_folder + QStringLiteral("/swf/user_swf/") + name;
        QDir().mkpath(folder);
        // Null and empty differ here: a null array leaves the folder without a configuration file,
        // while an empty but not null one would write an empty file. The "missing" row of
        // unreadableConfiguration_data depends on this.
        if (!config.isNull())
            test::writeSmallFile(folder + QStringLiteral("/game9_config.xml"), config);
        auto v = std::make_unique<gamepageView>(number, width, height, withBridge);
        // The file has to be in place before this call, since the page reads its configuration
        // while it loads. Callers look at the state as soon as they get the view back.
        v->loadFrom(name);
        return v;
    }

    // The page is shared, so a test may call functions on it but must not click in it or otherwise
    // move its game on; labels() expects to find it still "playing" in every row.
    gamepageView &scripts()
    {
        // Loads the page at the first call, not in initTestCase, so a run of a single test that
        // does not need it starts without it.
        if (!m_scriptView)
            m_scriptView = play(gamepageConfig("version=\"2\" start=\"0\" end=\"10\" counter-labels=\"numbers\""));
        return *m_scriptView;
    }

    // Gives the path that play() will write to when n is the current value of m_next.
    QString folderOf(int n) const
    {
        return m_folder + QStringLiteral("/swf/user_swf/exc%1").arg(n, 4, 10, QLatin1Char('0'));
    }

private slots:
    void initTestCase()
    {
        // A skip raised in initTestCase leaves out the test functions of the whole class, so
        // without the staged program nothing below is tried.
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::TestEnv::freshDir(QStringLiteral("docs")) + QStringLiteral("/Hry");
        // Just the words a SQLite 3 file begins with, not a usable database. The file is there
        // before the folder is made the current document.
        test::writeSmallFile(m_folder + QStringLiteral("/hry.zt"), "SQLite format 3");
        setCurrentDocumentDir(m_folder, 0);
    }

    void cleanupTestCase()
    {
        // The shared page goes first, while the server it was loaded from can still be reached;
        // then the segment is dropped and the URL provider cleared.
        m_scriptView.reset();
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    void labels_data()
    {
        // The word becomes part of the name of the function called, so "card" leads to
        // ZtNumbers.cardLabel and "counter" to ZtNumbers.counterLabel.
        QTest::addColumn<QString>("kind"); // "counter" or "card"
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("counter, whole") << "counter" << 0 << 7 << "7";
        QTest::newRow("counter, whole, negative") << "counter" << 0 << -12 << "-12";
        // Style 0 shows the value as a whole number. In styles 1 to 4 the value counts tenths, so
        // 7 is written 0,7 with a decimal comma. The counter looks the same in all four, and the
        // rows spread over them to show it.
        QTest::newRow("counter, tenths") << "counter" << 1 << 7 << "0,7";
        QTest::newRow("counter, tenths above one") << "counter" << 4 << 25 << "2,5";
        QTest::newRow("counter, tenths, negative") << "counter" << 2 << -3 << "-0,3";
        QTest::newRow("counter, tenths, whole") << "counter" << 3 << 10 << "1,0";
        // The cards are where the styles part: 0 whole numbers, 1 decimals, 2 percent, 3 fractions
        // over ten and 4 reduced fractions.
        QTest::newRow("card, as the counter") << "card" << 0 << 3 << "3";
        QTest::newRow("card, tenths") << "card" << 1 << 3 << "0,3";
        QTest::newRow("card, tenths, zero") << "card" << 1 << 0 << "0,0";
        QTest::newRow("card, tenths, negative") << "card" << 1 << -14 << "-1,4";
        // The value is in tenths, and a tenth is 10 %, so the number shown is the value times ten.
        QTest::newRow("card, percent") << "card" << 2 << 3 << "30 %";
        QTest::newRow("card, percent, over a whole") << "card" << 2 << 12 << "120 %";
        QTest::newRow("card, percent, negative") << "card" << 2 << -4 << "-40 %";
        QTest::newRow("card, tenth fraction") << "card" << 3 << 3 << "3/10";
        QTest::newRow("card, tenth fraction, not reduced") << "card" << 3 << 5 << "5/10";
        QTest::newRow("card, tenth fraction, zero") << "card" << 3 << 0 << "0/10";
        // Style 4 divides both parts by their common divisor: 5/10 becomes 1/2 and 4/10 becomes
        // 2/5. When the divisor leaves 1 below the line, only the whole number is written, as for
        // 10 and 0.
        QTest::newRow("card, fraction, a half") << "card" << 4 << 5 << "1/2";
        QTest::newRow("card, fraction, fifths") << "card" << 4 << 4 << "2/5";
        QTest::newRow("card, fraction, irreducible") << "card" << 4 << 3 << "3/10";
        QTest::newRow("card, fraction, a whole") << "card" << 4 << 10 << "1";
        QTest::newRow("card, fraction, improper") << "card" << 4 << 15 << "3/2";
        QTest::newRow("card, fraction, zero") << "card" << 4 << 0 << "0";
        QTest::newRow("card, fraction, negative") << "card" << 4 << -5 << "-1/2";
    }

    void labels()
    {
        QFETCH(QString, kind);
        QFETCH(int, style);
        QFETCH(int, value);
        QFETCH(QString, label);
        gamepageView &v = scripts();
        // Checked first, so a page that did not load shows up as that and not as a wrong label.
        QCOMPARE(v.state(), QStringLiteral("playing"));
        // The arguments fill the places in the order kind, value, style: the row with "card", 2
        // and 12 runs ZtNumbers.cardLabel(12, 2) and expects 120 %.
        QCOMPARE(v.js(QStringLiteral("ZtNumbers.%1Label(%2, %3)").arg(kind).arg(value).arg(style)).toString(), label);
    }

    // Many rounds drawn as the page draws them, each after the one before.
    void rounds_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("0 to 10") << 0 << 10;
        QTest::newRow("tenths 1 to 5") << 1 << 5;
        QTest::newRow("reversed, 7 to 3") << 7 << 3;
        QTest::newRow("negative to positive") << -5 << 5;
        QTest::newRow("one number") << 4 << 4;
        QTest::newRow("two numbers") << 8 << 9;
        QTest::newRow("two numbers, reversed") << 9 << 8;
        QTest::newRow("the whole range") << -9999 << 9999;
    }

    void rounds()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        gamepageView &v = scripts();
        // All 400 rounds are drawn in one script call, each given the number of the round before
        // it and the first given null. They come back as one JSON string, which QJsonDocument
        // turns into plain values.
        const QJsonArray rounds =
            QJsonDocument::fromJson(
                v.js(QStringLiteral("(function(){var c={start:%1,end:%2,style:1},out=[],p=null;"
                                    "for(var i=0;i<400;++i){var r=ZtNumbers.drawRound(c,p,Math.random);"
                                    "p=r.n;out.push(r);}return JSON.stringify(out);})()")
                         .arg(start)
                         .arg(end))
                    .toString()
                    .toUtf8())
                .array();
        QCOMPARE(rounds.size(), 400);
        const int lo = qMin(start, end), hi = qMax(start, end);
        // The answer is end - n, so the largest n gives the smallest answer. For 0 to 10 the
        // answers run from 0 to 10; for 7 to 3 they run from 3 - 7 = -4 to 3 - 3 = 0.
        const int first = end - hi, last = end - lo; // the answers the range gives
        // Four different cards need four possible answers. The range 8 to 9 has just the answers 0
        // and 1, so the other cards must come from outside it.
        const bool fewAnswers = last - first + 1 < 4;
        QSet<int> drawn;
        // Lies outside every range in the table, so the first round cannot look like a repeat.
        int previous = INT_MIN;
        for (const QJsonValue &value : rounds) {
            const QJsonObject r = value.toObject();
            const int n = r.value(QStringLiteral("n")).toInt();
            QVERIFY2(n >= lo && n <= hi, qPrintable(QString::number(n)));
            // A number must not come twice running, except in a range of one number, where nothing
            // else can be drawn.
            if (hi > lo)
                QVERIFY(n != previous);
            previous = n;
            drawn.insert(n);
            const int answer = r.value(QStringLiteral("answer")).toInt();
            QCOMPARE(answer, end - n);
            const QJsonArray cards = r.value(QStringLiteral("cards")).toArray();
            QCOMPARE(cards.size(), 4);
            QSet<int> values;
            for (const QJsonValue &c : cards) {
                const int card = c.toInt();
                values.insert(card);
                if (!fewAnswers) {
                    QVERIFY2(card >= first && card <= last, qPrintable(QString::number(card)));
                } else {
                    // Beside the range, on the side away from the end value.
                    QVERIFY(start <= end ? card >= first : card <= last);
                    // Together with the side check and the four different values this fixes the
                    // cards exactly: 0, 1, 2 and 3 for the range 8 to 9, and -3, -2, -1 and 0 for
                    // 9 to 8.
                    QVERIFY(qAbs(card) <= 3);
                }
            }
            // A set drops equal values, so a size of four means no two cards are the same and just
            // one of them can be right.
            QCOMPARE(values.size(), 4);
            // "right" is a position in the cards, not a value.
            QCOMPARE(cards.at(r.value(QStringLiteral("right")).toInt()).toInt(), answer);
        }
        // Every number of a small range comes up.
        if (hi - lo < 20)
            QCOMPARE(drawn.size(), hi - lo + 1);
        else
            QVERIFY(drawn.size() > 300);
    }

    // The root's attributes as the configurator reads them.
    void configuration_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("style");
        QTest::newRow("a new game") << QByteArray("version=\"2\" start=\"0\" end=\"10\" counter-labels=\"numbers\"") << 0
                                    << 10 << 0;
        // Missing attributes fall back to 0 for the start, 10 for the end and style 0.
        QTest::newRow("no attributes") << QByteArray("") << 0 << 10 << 0;
        // Without an end, "number" is a distance added to the start: 5 + 20 = 25. In the next row
        // 9000 + 5000 = 14000 is cut to 9999.
        QTest::newRow("number instead of the end") << QByteArray("start=\"5\" number=\"20\"") << 5 << 25 << 0;
        QTest::newRow("number beyond the limit") << QByteArray("start=\"9000\" number=\"5000\"") << 9000 << 9999 << 0;
        QTest::newRow("end wins over number") << QByteArray("start=\"1\" end=\"3\" number=\"50\"") << 1 << 3 << 0;
        QTest::newRow("reversed stays") << QByteArray("start=\"7\" end=\"3\"") << 7 << 3 << 0;
        QTest::newRow("beyond the limits") << QByteArray("start=\"-20000\" end=\"123456\"") << -9999 << 9999 << 0;
        // An attribute that is present but is no whole number counts as 0, not as if it were
        // missing: the end becomes 0 here, not 10. The form "1e3" is not taken as a thousand.
        QTest::newRow("not a number") << QByteArray("start=\"x\" end=\"1e3\"") << 0 << 0 << 0;
        // Whole numbers on the counter decide the style alone; the card labels matter only once
        // the counter shows tenths.
        QTest::newRow("whole counter, percent cards")
            << QByteArray("counter-labels=\"numbers\" card-labels=\"percent\"") << 0 << 10 << 0;
        QTest::newRow("tenths without card labels") << QByteArray("counter-labels=\"floats\"") << 0 << 10 << 1;
        // The names are compared with their case. "Floats" is not "floats", so the style is 0, and
        // "Percent" in the next row is unknown, so the cards follow the counter with style 1.
        QTest::newRow("capital initial") << QByteArray("counter-labels=\"Floats\" card-labels=\"percent\"") << 0 << 10
                                         << 0;
        QTest::newRow("unknown card labels") << QByteArray("counter-labels=\"floats\" card-labels=\"Percent\"") << 0
                                             << 10 << 1;
    }

    void configuration()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, style);
        gamepageView &v = scripts();
        // The XML holds quotes and line feeds, so scriptLiteral has to make a script string of it
        // before it goes into the call. readConfig gets the root element, not the document.
        const QVariantList got =
            v.js(QStringLiteral("(function(){var c=ZtNumbers.readConfig(ZtPlayer.parseXml(%1).documentElement);"
                                "return [c.start,c.end,c.style];})()")
                     .arg(test::scriptLiteral(QString::fromUtf8(gamepageConfig(attributes)))))
                .toList();
        QCOMPARE(got, (QVariantList{start, end, style}));
    }

    // Each style as the configurator writes it is read as that style.
    void configuratorStyles()
    {
        gamepageView &v = scripts();
        // The position in the configurator's style box is the same number the page uses as its
        // style, 0 to 4. The limits -3 and 12 differ from the defaults 0 and 10, so a reader that
        // missed the attributes would be noticed.
        for (int style = 0; style < 5; ++style) {
            Game9Dialog dialog(QDir(test::TestEnv::freshDir(QStringLiteral("styles"))), nullptr);
            dialog.form()->sbMin->setValue(-3);
            dialog.form()->sbMax->setValue(12);
            dialog.form()->cbStyle->setCurrentIndex(style);
            const QVariantList got =
                v.js(QStringLiteral("(function(){var c=ZtNumbers.readConfig(ZtPlayer.parseXml(%1).documentElement);"
                                    "return [c.start,c.end,c.style];})()")
                         .arg(test::scriptLiteral(dialog.configXml())))
                    .toList();
            QCOMPARE(got, (QVariantList{-3, 12, style}));
        }
    }

    // A game the configurator saved, played with the mouse at the places the
    // page reports: round 1 first wrong, then right; the others right. The
    // score counts the rounds answered right at once.
    void playToTheEnd()
    {
        // This is the folder play() will take next, so no other play() may come between this line
        // and the call below.
        const QString folder = folderOf(m_next);
        QDir().mkpath(folder);
        {
            // The dialog lives in its own block, so it is saved and gone before the file is read
            // back.
            Game9Dialog dialog{QDir(folder), nullptr};
            dialog.form()->sbMin->setValue(1);
            dialog.form()->sbMax->setValue(5);
            dialog.form()->cbStyle->setCurrentIndex(2);
            dialog.form()->cbShowHeader->setChecked(true);
            dialog.headerDialog()->form()->header->setPlainText(QStringLiteral("Dopočítej"));
            QVERIFY(dialog.saveConfig());
        }
        QFile saved(folder + QStringLiteral("/game9_config.xml"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // play() writes the same bytes over the file they were read from, so the page gets what
        // the configurator saved.
        auto v = play(saved.readAll(), QStringLiteral("9"), 800, 600);
        QCOMPARE(v->state(), QStringLiteral("playing"));
        // A stage of the item's size, the heading above the game.
        QCOMPARE(v->js(QStringLiteral("document.getElementById('zt-stage').style.width")).toString(),
                 QStringLiteral("800px"));
        QCOMPARE(v->js(QStringLiteral("document.getElementById('zt-stage').style.height")).toString(),
                 QStringLiteral("600px"));
        QCOMPARE(v->text(QStringLiteral(".zt-game-heading .zt-game-text")), QStringLiteral("Dopočítej"));
        // The end value 5 is shown in tenths on the counter, as style 2 asks, so the question says
        // 0,5.
        QCOMPARE(v->text(QStringLiteral(".zt-game-question")), QStringLiteral("Kolik chybí do 0,5?"));

        QJsonObject r = v->round();
        QCOMPARE(r.value(QStringLiteral("round")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("score")).toInt(), 0);
        QCOMPARE(r.value(QStringLiteral("end")).toInt(), 5);
        const int n = r.value(QStringLiteral("n")).toInt();
        QVERIFY(n >= 1 && n <= 5);
        QCOMPARE(r.value(QStringLiteral("counter")).toString(), QStringLiteral("0,%1").arg(n));
        const QJsonArray cards = r.value(QStringLiteral("cards")).toArray();
        QCOMPARE(cards.size(), 4);
        for (const QJsonValue &c : cards) {
            const QJsonObject card = c.toObject();
            // Style 2 gives percent cards: a value of 3 is labelled 30 %. The second percent sign
            // has no digit after it, so arg() leaves it alone.
            QCOMPARE(card.value(QStringLiteral("label")).toString(),
                     QStringLiteral("%1 %").arg(card.value(QStringLiteral("value")).toInt() * 10));
            // Side by side below the heading, inside the view.
            QVERIFY(card.value(QStringLiteral("width")).toInt() > 60);
            QVERIFY(card.value(QStringLiteral("y")).toInt() > 80);
            QVERIFY(card.value(QStringLiteral("x")).toInt() + card.value(QStringLiteral("width")).toInt() <= 800);
        }
        QCOMPARE(v->text(QStringLiteral(".zt-game-round")), QStringLiteral("Kolo 1 z 10"));

        // A wrong card turns red for a moment; the round goes on.
        const int wrong = v->cardIndex(r, false);
        v->clickAt(cards.at(wrong).toObject());
        // Read straight after the click, because the class is taken away again after a moment.
        QCOMPARE(v->js(QStringLiteral("document.querySelectorAll('.zt-game-card')[%1].className").arg(wrong)).toString(),
                 QStringLiteral("zt-game-card zt-game-wrong"));
        QCOMPARE(v->style(QStringLiteral(".zt-game-wrong"), QStringLiteral("backgroundColor")),
                 QStringLiteral("rgb(217, 54, 43)"));
        // Waits until the red is gone before going on; the round number must still be 1 after it.
        QTRY_COMPARE(v->count(QStringLiteral(".zt-game-wrong")), 0);
        QCOMPARE(v->round().value(QStringLiteral("round")).toInt(), 1);

        // Round 1 is played again here with its wrong click already counted against it.
        for (int round = 1; round <= 10; ++round) {
            r = v->round();
            QCOMPARE(r.value(QStringLiteral("round")).toInt(), round);
            const int right = v->cardIndex(r, true);
            QVERIFY(right >= 0);
            v->clickAt(r.value(QStringLiteral("cards")).toArray().at(right).toObject());
            QCOMPARE(v->count(QStringLiteral(".zt-game-right")), 1);
            QCOMPARE(v->style(QStringLiteral(".zt-game-right"), QStringLiteral("backgroundColor")),
                     QStringLiteral("rgb(60, 176, 67)"));
            // The spoiled first round earns nothing, so the score trails the round by one: 0 after
            // round 1 and 9 after round 10.
            QCOMPARE(v->text(QStringLiteral(".zt-game-score")), QStringLiteral("Správně: %1").arg(round - 1));
            // The page moves on by itself after showing the green card. Without the wait the next
            // pass would read the old round and click its cards. Round 10 has no successor and
            // leads to "done" instead.
            if (round < 10)
                QTRY_COMPARE(v->round().value(QStringLiteral("round")).toInt(), round + 1);
        }
        QTRY_COMPARE(v->state(), QStringLiteral("done"));
        // The final panel is part of the page during play as well and is just hidden, so its
        // display value is tested and not its presence.
        QVERIFY(v->style(QStringLiteral(".zt-game-final"), QStringLiteral("display")) != QLatin1String("none"));
        QCOMPARE(v->text(QStringLiteral(".zt-game-done")), QStringLiteral("Hotovo!"));
        QCOMPARE(v->text(QStringLiteral(".zt-game-total")), QStringLiteral("Správně: 9 z 10"));

        // "Znovu" starts over.
        const QVariantList again =
            v->js(QStringLiteral("(function(){var r=document.querySelector('.zt-game-again').getBoundingClientRect();"
                                 "return [r.left+r.width/2,r.top+r.height/2];})()"))
                .toList();
        // The button is not among the places round() reports, so its middle is taken from its
        // rectangle in the page.
        QTest::mouseClick(&v->view, Qt::LeftButton, Qt::NoModifier, QPoint(again[0].toInt(), again[1].toInt()));
        QTRY_COMPARE(v->state(), QStringLiteral("playing"));
        r = v->round();
        QCOMPARE(r.value(QStringLiteral("round")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("score")).toInt(), 0);
        QCOMPARE(v->style(QStringLiteral(".zt-game-final"), QStringLiteral("display")), QStringLiteral("none"));
    }

    // The cards act on Enter and Space and keep the keyboard's place.
    void keyboard()
    {
        auto v = play(gamepageConfig("version=\"2\" start=\"0\" end=\"10\" counter-labels=\"numbers\""));
        v->view.setFocus();
        // Key events reach the focused element only in an active window, so the view gets the
        // focus and its window is made active before the first key.
        QApplication::setActiveWindow(&v->view);
        const QJsonObject r = v->round();
        // Both positions are read from round 1 and stay valid for the two keys, since a wrong card
        // does not change the round.
        const int wrong = v->cardIndex(r, false), right = v->cardIndex(r, true);
        v->js(QStringLiteral("document.querySelectorAll('.zt-game-card')[%1].focus()").arg(wrong));
        QTest::keyClick(&v->view, Qt::Key_Space);
        QCOMPARE(v->count(QStringLiteral(".zt-game-wrong")), 1);
        v->js(QStringLiteral("document.querySelectorAll('.zt-game-card')[%1].focus()").arg(right));
        QTest::keyClick(&v->view, Qt::Key_Return);
        QCOMPARE(v->count(QStringLiteral(".zt-game-right")), 1);
        QTRY_COMPARE(v->round().value(QStringLiteral("round")).toInt(), 2);
        // The wrong card came first, so the round is passed without a point.
        QCOMPARE(v->round().value(QStringLiteral("score")).toInt(), 0);
        // The new round has new cards, but the focus must stand at the same position as the card
        // just pressed, so a player using the keyboard does not start again from the top.
        QVERIFY(v->js(QStringLiteral("document.activeElement === document.querySelectorAll('.zt-game-card')[%1]")
                          .arg(right))
                    .toBool());
    }

    // A range of one number: the answer is 0, with three other cards.
    void oneNumber()
    {
        auto v = play(gamepageConfig("version=\"2\" start=\"4\" end=\"4\" counter-labels=\"numbers\""));
        const QJsonObject r = v->round();
        QCOMPARE(r.value(QStringLiteral("counter")).toString(), QStringLiteral("4"));
        QStringList labels;
        for (const QJsonValue &c : r.value(QStringLiteral("cards")).toArray())
            labels << c.toObject().value(QStringLiteral("label")).toString();
        // The order of the cards is random, so the labels are sorted before they are compared.
        labels.sort();
        QCOMPARE(labels, (QStringList{"0", "1", "2", "3"}));
    }

    // The header block as the header editor writes it, and what the page
    // does with it: each line in its font, size and colour, texts as text,
    // line feeds kept, a sound button of the given size playing the file of
    // the exercise folder, a refused sound path playing nothing.
    void header()
    {
        // The heading carries escaped markup, quotes and line feeds; the task carries a font size
        // of 0, a colour with alpha and no icon of its own. Each of these is checked below.
        const QByteArray block =
            "<header-widget margin-bottom=\"20\">\n"
            "  <header sound=\"nadpis.mp3\" sound-icon=\"ikona.png\" sound-width=\"40\" sound-height=\"30\" "
            "font=\"Arial\" font-size=\"24\" color=\"#ff0000\">Tři &lt;b&gt;řádky&lt;/b&gt; &amp; \"on\"\n"
            "druhý\ntřetí</header>\n"
            "  <todo sound=\"../../../../../etc/x.mp3\" sound-width=\"48\" sound-height=\"48\" font=\"Verdana\" "
            "font-size=\"0\" color=\"#800000ff\">Úkol</todo>\n"
            "</header-widget>\n\n";
        auto v = play(gamepageConfig("version=\"2\" start=\"0\" end=\"10\" counter-labels=\"numbers\"", block));
        QCOMPARE(v->state(), QStringLiteral("playing"));
        const QString heading = QStringLiteral(".zt-game-heading .zt-game-text");
        QCOMPARE(v->text(heading), QStringLiteral("Tři <b>řádky</b> & \"on\"\ndruhý\ntřetí"));
        // The escaped tags are shown as characters: no b element may come out of them.
        QCOMPARE(v->count(QStringLiteral(".zt-game-header b")), 0);
        QCOMPARE(v->style(heading, QStringLiteral("fontSize")), QStringLiteral("24px"));
        QCOMPARE(v->style(heading, QStringLiteral("color")), QStringLiteral("rgb(255, 0, 0)"));
        QVERIFY(v->style(heading, QStringLiteral("fontFamily")).startsWith(QStringLiteral("Arial")));
        // Three lines high: the line feeds are kept.
        QVERIFY(v->js(QStringLiteral("document.querySelector('%1').offsetHeight").arg(heading)).toInt() >= 3 * 24);
        const QString task = QStringLiteral(".zt-game-task .zt-game-text");
        QCOMPARE(v->text(task), QStringLiteral("Úkol"));
        // A font size of 0 is not used as it stands; the task gets 48 px.
        QCOMPARE(v->style(task, QStringLiteral("fontSize")), QStringLiteral("48px"));
        // The first two digits of #800000ff are the alpha: 80 is 128, and 128 / 255 is about
        // 0.502. Just the beginning is compared, so the last decimals may differ.
        QVERIFY(v->style(task, QStringLiteral("color")).startsWith(QStringLiteral("rgba(0, 0, 255, 0.50")));
        // The game below the block and its space.
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-game-area').offsetTop")).toInt(),
                 v->js(QStringLiteral("document.querySelector('.zt-game-header').offsetHeight")).toInt() + 20);

        // The heading's button: 40 x 30 with a 36 x 27 icon from the folder.
        const QString button = QStringLiteral(".zt-game-heading .zt-game-sound");
        QCOMPARE(v->style(button, QStringLiteral("width")), QStringLiteral("40px"));
        QCOMPARE(v->style(button, QStringLiteral("height")), QStringLiteral("30px"));
        // The icon takes nine tenths of the button: 40 x 0.9 = 36 and 30 x 0.9 = 27.
        QCOMPARE(v->style(button, QStringLiteral("backgroundSize")), QStringLiteral("36px 27px"));
        // The folder's name is taken from the page's own address, so the test does not depend on
        // the number play() gave it.
        QVERIFY(v->style(button, QStringLiteral("backgroundImage")).contains(QStringLiteral("/swf/user_swf/")
                                                                             + QFileInfo(v->view.url().path()).dir().dirName()
                                                                             + QStringLiteral("/ikona.png")));
        // The audio element does not exist before the first click, so counting the elements shows
        // whether a button played something.
        QCOMPARE(v->count(QStringLiteral("audio")), 0);
        QVERIFY(v->js(QStringLiteral("(function(){var e=document.querySelector('%1');"
                                     "e.dispatchEvent(new MouseEvent('click',{bubbles:true}));return true;})()")
                          .arg(button))
                    .toBool());
        QCOMPARE(v->count(QStringLiteral("audio")), 1);
        QVERIFY(v->js(QStringLiteral("document.querySelector('audio').src")).toString().endsWith(
            QStringLiteral("/nadpis.mp3")));
        // The element keeps its number of plays in this attribute, which must be 1 after one
        // click.
        QCOMPARE(v->js(QStringLiteral("document.querySelector('audio').getAttribute('data-plays')")).toString(),
                 QStringLiteral("1"));
        // The task's sound lies outside the document: its button plays nothing.
        const QString taskButton = QStringLiteral(".zt-game-task .zt-game-sound");
        QCOMPARE(v->style(taskButton, QStringLiteral("width")), QStringLiteral("48px"));
        // Without a sound-icon the button falls back to the stock picture.
        QVERIFY(v->style(taskButton, QStringLiteral("backgroundImage")).contains(QStringLiteral("snd_btn.png")));
        v->js(QStringLiteral("document.querySelector('%1').dispatchEvent(new MouseEvent('click',{bubbles:true}))")
                  .arg(taskButton));
        // Still the one element of the heading, so the click on the task's button added none.
        QCOMPARE(v->count(QStringLiteral("audio")), 1);

        // Lines without a sound have no button; a block without lines shows none.
        auto w = play(gamepageConfig("start=\"0\" end=\"10\"",
                                     "<header-widget margin-bottom=\"0\">\n  <header sound=\"\" sound-width=\"64\" "
                                     "sound-height=\"64\" font=\"Arial\" font-size=\"64\" color=\"#000000\">Nadpis"
                                     "</header>\n  <todo sound=\"\" sound-width=\"48\" sound-height=\"48\" "
                                     "font=\"Arial\" font-size=\"48\" color=\"#000000\"></todo>\n</header-widget>\n\n"));
        QCOMPARE(w->count(QStringLiteral(".zt-game-sound")), 0);
        QCOMPARE(w->count(QStringLiteral(".zt-game-line")), 1);
        QCOMPARE(w->style(QStringLiteral(".zt-game-heading .zt-game-text"), QStringLiteral("fontSize")),
                 QStringLiteral("64px"));
        auto empty = play(gamepageConfig("start=\"0\" end=\"10\"",
                                         "<header-widget margin-bottom=\"15\">\n  <header sound=\"\"></header>\n"
                                         "</header-widget>\n\n"));
        QCOMPARE(empty->count(QStringLiteral(".zt-game-line")), 0);
        // The space below the block is kept even when the block itself is empty: 0 + 15.
        QCOMPARE(empty->js(QStringLiteral("document.querySelector('.zt-game-area').offsetTop")).toInt(), 15);
    }

    // Colours of the files, taken only when they parse.
    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("css"); // empty: refused
        // Accepted hexadecimal colours come back in lower case, and the short form has each digit
        // doubled, so #abc becomes #aabbcc.
        QTest::newRow("six digits") << "#A0B0C0" << "#a0b0c0";
        QTest::newRow("three digits") << "#abc" << "#aabbcc";
        // Eight digits start with the alpha, unlike in CSS, where it comes last. That is why the
        // page rewrites them as rgba(): 80 gives 128 / 255 = 0.502.
        QTest::newRow("alpha first") << "#80ff0000" << "rgba(255, 0, 0, 0.502)";
        QTest::newRow("alpha first, opaque") << "#ff00ff00" << "rgba(0, 255, 0, 1)";
        // Nine digits are three for each channel and twelve are four. The first two digits of each
        // count, so fff, 000 and 888 give 255, 0 and 136.
        QTest::newRow("nine digits") << "#fff000888" << "rgb(255, 0, 136)";
        QTest::newRow("twelve digits") << "#ffff00008888" << "rgb(255, 0, 136)";
        QTest::newRow("name") << "Red" << "red";
        QTest::newRow("spaces around") << " #000000 " << "#000000";
        QTest::newRow("unknown name") << "nocolour" << "";
        QTest::newRow("keyword") << "inherit" << "";
        QTest::newRow("five digits") << "#12345" << "";
        QTest::newRow("not hexadecimal") << "#gg0000" << "";
        // The whole text must be one colour. A good beginning does not help, or the rest would end
        // up in the page's style.
        QTest::newRow("more than a colour") << "#ff0000;background:url(x.png)" << "";
        QTest::newRow("function") << "rgb(1,2,3)" << "";
        QTest::newRow("empty") << "" << "";
    }

    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QString, css);
        gamepageView &v = scripts();
        const QVariant got = v.js(QStringLiteral("ZtPlayer.cssColour(%1)").arg(test::scriptLiteral(text)));
        // A refusal may come back as null, as undefined or as an empty string; each is accepted,
        // and the message shows what came instead.
        if (css.isEmpty())
            QVERIFY2(got.isNull() || got.toString().isEmpty(), qPrintable(got.toString()));
        else
            QCOMPARE(got.toString(), css);
    }

    void unreadableConfiguration_data()
    {
        QTest::addColumn<QByteArray>("config");
        // A null array, so play() writes no file and the page asks for one that is not there.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not well-formed") << QByteArray("<game start=\"1\"><header-widget></game>");
        // The last two rows are well-formed XML. They are refused for a root that is not "game"
        // and for carrying a document type, although the game element in the latter is good.
        QTest::newRow("another root") << QByteArray("<template start=\"1\" end=\"5\"/>");
        QTest::newRow("document type") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE game [<!ENTITY a \"b\">]>"
                                                     "<game start=\"1\" end=\"5\"/>");
    }

    void unreadableConfiguration()
    {
        QFETCH(QByteArray, config);
        auto v = play(config);
        QCOMPARE(v->state(), QStringLiteral("failed"));
        QCOMPARE(v->text(QStringLiteral(".zt-stage")), QStringLiteral("Konfiguraci se nepodařilo načíst."));
        // The message stands alone: nothing of the game may be drawn beside it.
        QCOMPARE(v->count(QStringLiteral(".zt-game-card")), 0);
        QCOMPARE(v->count(QStringLiteral(".zt-game-counter")), 0);
    }

    void otherGames_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("bridge");
        QTest::newRow("game 7") << "7" << true;
        QTest::newRow("no such game") << "12" << true;
        QTest::newRow("not a number") << "x9" << true;
        QTest::newRow("empty") << "" << true;
        // The number is one the page plays, so here the missing bridge alone makes the game
        // unavailable.
        QTest::newRow("no bridge") << "9" << false;
    }

    void otherGames()
    {
        QFETCH(QString, number);
        QFETCH(bool, bridge);
        // The configuration is good in every row, so the outcome depends on the number and the
        // bridge alone.
        auto v = play(gamepageConfig("start=\"0\" end=\"10\""), number, 640, 480, bridge);
        QCOMPARE(v->state(), QStringLiteral("unavailable"));
        QCOMPARE(v->text(QStringLiteral(".zt-stage")), QStringLiteral("Hra zatím není k dispozici."));
        QCOMPARE(v->count(QStringLiteral(".zt-game-card")), 0);
        // The stage's width is compared only when the page has a bridge.
        if (bridge)
            QCOMPARE(v->js(QStringLiteral("document.getElementById('zt-stage').style.width")).toString(),
                     QStringLiteral("640px"));
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, which is why the moc
// output is included at the end.
ZT_TEST_MAIN(TestGamePage)
#include "tst_gamepage.moc"
