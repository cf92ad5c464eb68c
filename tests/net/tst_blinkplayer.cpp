// The blinking-text player in the real web engine, served by the real local
// server process from exercise folders whose tmpl23_config.xml is written
// here by hand exactly as the configurator writes it, played as a pupil
// plays it: the flash for the chosen speed (its timeout run at once through
// the player's own seam, its length read from the stage), a wrong pick
// marked and counted, then the right one; the memory mode's order; the
// layouts and the boxes' colours; a level without a right card; combined
// answers with not_first; the levels limited; the file's values in their
// safe forms.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserversegment.h"
#include "templates/frame/configschema.h"

#include <QApplication>
#include <QSet>
#include <memory>

using namespace zt;
using zt::test::PlayerView;

namespace {

struct BlinkItem {
    QString src;
    QString hint;
    bool correct = false;
    bool notFirst = false;
};

struct BlinkLevel {
    QString type = QStringLiteral("text");
    QList<BlinkItem> items;
};

struct BlinkFile {
    QString mode = QStringLiteral("select");
    int choiceMode = 0;
    int choiceNum = 1;
    QString random = QStringLiteral("false");
    QString keepCards = QStringLiteral("false");
    QStringList speeds{QStringLiteral("5000"), QStringLiteral("3500"), QStringLiteral("2000"), QStringLiteral("1000"),
                       QStringLiteral("500")};
    QString minAnswers = QStringLiteral("4");
    QString maxLevels = QStringLiteral("0");
    QString backgroundColor = QStringLiteral("#ff000000");
    QString fontColor = QStringLiteral("#ffffff");
    QString style = QStringLiteral("rectangle");
    QString align = QStringLiteral("center");
    QString finalImage;
    QString continueSrc;
    QStringList boxes{QStringLiteral("#fffbe3d7"), QStringLiteral("#ffe1f0f6"), QStringLiteral("#ffeaf2e9"),
                      QStringLiteral("#fffefae9")};
    QString border = QStringLiteral("5");
    QString headerWidget;
    QList<BlinkLevel> levels;
};

QString esc(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return t;
}

QString a(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + esc(value) + QLatin1Char('"');
}

// The file as the configurator composes it.
QByteArray blinkXml(const BlinkFile &f)
{
    QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    t += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    t += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + esc(configSchemaLocation(QStringLiteral("tmpl23.xsd")))
         + QStringLiteral("\"\n   ");
    t += a("mode", f.mode).mid(1) + a("choice_mode", QString::number(f.choiceMode))
         + a("choice_num", QString::number(f.choiceNum)) + a("random", f.random) + a("keep_cards", f.keepCards);
    const char *speedNames[] = {"speed1", "speed2", "speed3", "speed4", "speed5"};
    for (int i = 0; i < 5; ++i)
        t += a(speedNames[i], f.speeds.value(i));
    t += a("min_answers", f.minAnswers) + a("max_levels", f.maxLevels) + a("background", QString())
         + a("background_color", f.backgroundColor) + a("font", QStringLiteral("Arial")) + a("font_color", f.fontColor)
         + a("font_boxes", QStringLiteral("Arial")) + a("font_boxes_color", QStringLiteral("#000000"));
    t += QStringLiteral(">\n\n");
    t += f.headerWidget;
    t += QStringLiteral("<graphics") + a("style", f.style) + a("align", f.align) + a("final_image", f.finalImage)
         + QStringLiteral(">\n");
    if (!f.continueSrc.isEmpty())
        t += QStringLiteral("  <continue") + a("src", f.continueSrc) + a("width", QStringLiteral("120"))
             + a("height", QStringLiteral("60")) + QStringLiteral(" />\n");
    for (const QString &colour : f.boxes)
        t += QStringLiteral("  <box") + a("color", colour) + a("background", QString()) + a("border", f.border)
             + QStringLiteral(" />\n");
    t += QStringLiteral("</graphics>\n\n<choices>\n");
    for (const BlinkLevel &level : f.levels) {
        t += QStringLiteral("<choice") + a("type", level.type) + QStringLiteral(">\n");
        for (const BlinkItem &item : level.items) {
            t += QStringLiteral("  <item") + a("src", item.src) + a("hint", item.hint);
            if (item.notFirst)
                t += a("not_first", QStringLiteral("true"));
            t += a("correct", item.correct ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(" />\n");
        }
        t += QStringLiteral("</choice>\n");
    }
    t += QStringLiteral("</choices>\n</game>");
    return t.toUtf8();
}

BlinkItem item(const QString &src, bool correct = false, const QString &hint = QString(), bool notFirst = false)
{
    BlinkItem i;
    i.src = src;
    i.correct = correct;
    i.hint = hint;
    i.notFirst = notFirst;
    return i;
}

BlinkLevel level(const QList<BlinkItem> &items, const QString &type = QStringLiteral("text"))
{
    BlinkLevel l;
    l.type = type;
    l.items = items;
    return l;
}

// The one level of three texts, one right ("pes", flashed as "PES").
BlinkFile threeTexts()
{
    BlinkFile f;
    f.levels = {level({item(QStringLiteral("kočka")), item(QStringLiteral("pes"), true, QStringLiteral("PES")),
                       item(QStringLiteral("myš"))})};
    return f;
}

} // namespace

class TestBlinkPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    // The page on the file; with start, the first round started as a pupil
    // does with the continue button (it waits for the pupil).
    std::unique_ptr<PlayerView> play(const BlinkFile &file, bool start = true)
    {
        auto v = test::playExerciseFolder(m_folder, QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0')),
                                          QStringLiteral("tmpl23"), blinkXml(file), QStringLiteral("tmpl23_config.xml"));
        if (v) {
            v->view.setFocus();
            QApplication::setActiveWindow(&v->view);
            if (start && phase(*v) == QLatin1String("ready") && !v->click(QStringLiteral("#zt-t23-continue")))
                return nullptr;
        }
        return v;
    }

    static QString phase(PlayerView &v)
    {
        return v.js(QStringLiteral("document.getElementById('zt-stage').getAttribute('data-phase')")).toString();
    }
    static int timerMs(PlayerView &v)
    {
        return v.js(QStringLiteral("document.getElementById('zt-stage').getAttribute('data-timer-ms')")).toInt();
    }
    static QString texts(PlayerView &v, const QString &selector)
    {
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll(%1),function(e){return e.textContent;})"
                                   ".join('|')")
                        .arg(test::scriptLiteral(selector)))
            .toString();
    }
    static QString attrs(PlayerView &v, const QString &selector, const QString &name)
    {
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll(%1),function(e){return e.getAttribute(%2);})"
                                   ".join(' ')")
                        .arg(test::scriptLiteral(selector), test::scriptLiteral(name)))
            .toString();
    }
    static QString card(const QString &text)
    {
        return QStringLiteral("(function(){var c=[].filter.call(document.querySelectorAll('.zt-t23-card'),"
                              "function(e){return e.textContent===%1;});return c.length?c[0].getAttribute('data-card'):'';})()")
            .arg(test::scriptLiteral(text));
    }
    static bool clickCard(PlayerView &v, const QString &text)
    {
        const QString n = v.js(card(text)).toString();
        return !n.isEmpty() && v.click(QStringLiteral(".zt-t23-card[data-card=\"%1\"]").arg(n));
    }
    static bool elapse(PlayerView &v) { return v.js(QStringLiteral("ZtBlink.elapse()")).toBool(); }
    // Rounds passed over with the continue button: each flashes, then moves on.
    static bool skipRounds(PlayerView &v, int rounds)
    {
        for (int round = 0; round < rounds; ++round) {
            if (phase(v) != QLatin1String("flash") || !v.click(QStringLiteral("#zt-t23-continue"))
                || !v.click(QStringLiteral("#zt-t23-continue")))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::currentPlayerDocument(QStringLiteral("Blikání"));
        QVERIFY(!m_folder.isEmpty());
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // One level of three texts, one right, at the speed of 1000 ms: the
    // blinking text flashes on the black stage for exactly that long, then
    // the three cards stand in a grid of two columns in the boxes' colours;
    // a wrong pick is marked and counted, the right one is marked and ends
    // the exercise with the final picture.
    void selectWrongThenRight()
    {
        BlinkFile f = threeTexts();
        f.finalImage = QStringLiteral("konec.png");
        QVERIFY(test::writeFixturePicture(m_folder + QStringLiteral("/swf/user_swf/exc0001/konec.png"), Qt::darkGreen));
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->js(QStringLiteral("document.getElementById('zt-stage').style.backgroundColor")).toString(),
                 QStringLiteral("rgb(0, 0, 0)"));
        QCOMPARE(phase(*v), QStringLiteral("flash"));
        // Speed 1 of the file until the pupil chooses: 5000 ms.
        QCOMPARE(timerMs(*v), 5000);
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-speed")), QStringLiteral("Klik|5 s|3,5 s|2 s|1 s|0,5 s"));
        QVERIFY(v->click(QStringLiteral("#zt-t23-speed-4")));
        QCOMPARE(timerMs(*v), 1000);
        QCOMPARE(attrs(*v, QStringLiteral(".zt-t23-speed.zt-chosen"), QStringLiteral("data-speed")), QStringLiteral("4"));
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-flash-card")), QStringLiteral("PES"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-t23-flash-card').style.color")).toString(),
                 QStringLiteral("rgb(255, 255, 255)"));
        QCOMPARE(v->count(QStringLiteral(".zt-t23-card")), 0);
        QVERIFY(elapse(*v));

        QCOMPARE(phase(*v), QStringLiteral("answer"));
        QVERIFY(!v->shown(QStringLiteral("#zt-t23-flash")));
        QCOMPARE(v->count(QStringLiteral(".zt-t23-card")), 3);
        QCOMPARE(attrs(*v, QStringLiteral(".zt-t23-card"), QStringLiteral("data-column")), QStringLiteral("0 1 0"));
        QCOMPARE(attrs(*v, QStringLiteral(".zt-t23-card"), QStringLiteral("data-row")), QStringLiteral("0 0 1"));
        QCOMPARE(v->js(QStringLiteral("document.querySelectorAll('.zt-t23-card')[1].style.backgroundColor")).toString(),
                 QStringLiteral("rgb(225, 240, 246)"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-t23-card').style.borderWidth")).toString(),
                 QStringLiteral("5px"));
        QVERIFY(v->shown(QStringLiteral("#zt-t23-continue")));
        // The continue button in the lower right corner, next.png's size without one of the file's.
        QCOMPARE(v->js(QStringLiteral("(function(e){return [e.offsetLeft,e.offsetTop,e.offsetWidth,e.offsetHeight].join(' ');})"
                                      "(document.getElementById('zt-t23-continue'))"))
                     .toString(),
                 QStringLiteral("911 707 97 45"));

        QVERIFY(clickCard(*v, QStringLiteral("myš")));
        QCOMPARE(phase(*v), QStringLiteral("answer"));
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-card.zt-wrong")), QStringLiteral("myš"));
        QCOMPARE(attrs(*v, QStringLiteral("#zt-t23-mistakes"), QStringLiteral("data-wrong")), QStringLiteral("1"));
        QCOMPARE(test::elementText(*v, QStringLiteral("#zt-t23-mistakes")), QStringLiteral("Chyby: 1"));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("bad_sound.mp3")), 1);
        // The same wrong card again is not counted twice.
        QVERIFY(clickCard(*v, QStringLiteral("myš")));
        QCOMPARE(attrs(*v, QStringLiteral("#zt-t23-mistakes"), QStringLiteral("data-wrong")), QStringLiteral("1"));

        QVERIFY(clickCard(*v, QStringLiteral("pes")));
        QCOMPARE(phase(*v), QStringLiteral("right"));
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-card.zt-right")), QStringLiteral("pes"));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("ok_sound.mp3")), 1);
        QVERIFY(elapse(*v));
        QCOMPARE(phase(*v), QStringLiteral("done"));
        QVERIFY(v->shown(QStringLiteral("#zt-t23-final")));
        QVERIFY(attrs(*v, QStringLiteral("#zt-t23-final"), QStringLiteral("data-src")).endsWith(
            QStringLiteral("/exc0001/konec.png")));
        // A click on the final picture starts again.
        QVERIFY(v->click(QStringLiteral("#zt-t23-final")));
        QCOMPARE(phase(*v), QStringLiteral("flash"));
        QCOMPARE(attrs(*v, QStringLiteral("#zt-t23-mistakes"), QStringLiteral("data-wrong")), QStringLiteral("0"));
    }

    // Nothing flashes before the pupil chose a speed or pressed the continue
    // button; the choice starts the first round at that speed.
    void firstRoundWaitsForThePupil()
    {
        auto v = play(threeTexts(), false);
        QVERIFY(v);
        QCOMPARE(phase(*v), QStringLiteral("ready"));
        QCOMPARE(v->count(QStringLiteral(".zt-t23-flash-card")), 0);
        QVERIFY(!elapse(*v));
        QCOMPARE(phase(*v), QStringLiteral("ready"));
        QVERIFY(v->click(QStringLiteral("#zt-t23-speed-4")));
        QCOMPARE(phase(*v), QStringLiteral("flash"));
        QCOMPARE(timerMs(*v), 1000);
    }

    // Speed 0 keeps the flash until a click on it; the continue button also
    // ends a flash, and in select mode moves on to the next level.
    void clickSpeedAndContinue()
    {
        BlinkFile f = threeTexts();
        f.levels << level({item(QStringLiteral("strom"), true), item(QStringLiteral("keř"))});
        auto v = play(f);
        QVERIFY(v);
        QVERIFY(v->click(QStringLiteral("#zt-t23-speed-0")));
        QCOMPARE(timerMs(*v), 0);
        QVERIFY(!elapse(*v));
        QCOMPARE(phase(*v), QStringLiteral("flash"));
        QVERIFY(v->click(QStringLiteral(".zt-t23-flash-card")));
        QCOMPARE(phase(*v), QStringLiteral("answer"));
        // Cards of the other level fill up to min_answers 4.
        QCOMPARE(v->count(QStringLiteral(".zt-t23-card")), 4);
        QVERIFY(v->click(QStringLiteral("#zt-t23-continue")));
        QCOMPARE(phase(*v), QStringLiteral("flash"));
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-flash-card")), QStringLiteral("strom"));
        QVERIFY(v->click(QStringLiteral("#zt-t23-continue")));
        QCOMPARE(phase(*v), QStringLiteral("answer"));
        QCOMPARE(v->count(QStringLiteral(".zt-t23-card")), 4);
    }

    // Memory mode: the cards flash in order; the pupil puts them into the
    // slots; a wrong order is marked per slot and counted, a slot gives its
    // card back, and the flashed order is right.
    void memoryOrder()
    {
        BlinkFile f;
        f.mode = QStringLiteral("memory");
        f.choiceMode = 0;
        f.minAnswers = QStringLiteral("3");
        f.style = QStringLiteral("horizontal");
        f.levels = {level({item(QStringLiteral("jedna")), item(QStringLiteral("dva")), item(QStringLiteral("tři"))})};
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-flash-card")), QStringLiteral("jedna|dva|tři"));
        QCOMPARE(attrs(*v, QStringLiteral(".zt-t23-flash-card"), QStringLiteral("data-column")), QStringLiteral("0 1 2"));
        QVERIFY(elapse(*v));
        QCOMPARE(v->count(QStringLiteral(".zt-t23-slot")), 3);
        QCOMPARE(v->count(QStringLiteral(".zt-t23-card")), 3);
        QVERIFY(clickCard(*v, QStringLiteral("dva")));
        QVERIFY(clickCard(*v, QStringLiteral("jedna")));
        QVERIFY(clickCard(*v, QStringLiteral("tři")));
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-slot")), QStringLiteral("dva|jedna|tři"));
        QCOMPARE(v->count(QStringLiteral(".zt-t23-card.zt-used")), 3);
        QVERIFY(v->click(QStringLiteral("#zt-t23-continue")));
        QCOMPARE(phase(*v), QStringLiteral("answer"));
        QCOMPARE(attrs(*v, QStringLiteral(".zt-t23-slot.zt-wrong"), QStringLiteral("data-slot")), QStringLiteral("0 1"));
        QCOMPARE(attrs(*v, QStringLiteral("#zt-t23-mistakes"), QStringLiteral("data-wrong")), QStringLiteral("1"));
        // Taking back the first slot moves the others up.
        QVERIFY(v->click(QStringLiteral(".zt-t23-slot[data-slot=\"0\"]")));
        QVERIFY(v->click(QStringLiteral(".zt-t23-slot[data-slot=\"0\"]")));
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-slot")), QStringLiteral("tři||"));
        QVERIFY(v->click(QStringLiteral(".zt-t23-slot[data-slot=\"0\"]")));
        QVERIFY(clickCard(*v, QStringLiteral("jedna")));
        QVERIFY(clickCard(*v, QStringLiteral("dva")));
        QVERIFY(clickCard(*v, QStringLiteral("tři")));
        QVERIFY(v->click(QStringLiteral("#zt-t23-continue")));
        QCOMPARE(phase(*v), QStringLiteral("right"));
        QCOMPARE(v->count(QStringLiteral(".zt-t23-slot.zt-right")), 3);
        QCOMPARE(attrs(*v, QStringLiteral("#zt-t23-mistakes"), QStringLiteral("data-wrong")), QStringLiteral("1"));
    }

    // The layouts of n boxes: one column, one row, or ceil(sqrt(n)) columns
    // filled row by row; align moves a column sideways and a row up or down.
    void layouts_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("align");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rows");
        QTest::newRow("grid of 5") << "rectangle" << "center" << 5 << "0 1 2 0 1" << "0 0 0 1 1";
        QTest::newRow("grid of 4") << "rectangle" << "center" << 4 << "0 1 0 1" << "0 0 1 1";
        QTest::newRow("grid of 10") << "rectangle" << "center" << 10 << "0 1 2 3 0 1 2 3 0 1" << "0 0 0 0 1 1 1 1 2 2";
        QTest::newRow("unknown style is a grid") << "zigzag" << "center" << 2 << "0 1" << "0 0";
        QTest::newRow("vertical") << "vertical" << "left" << 3 << "0 0 0" << "0 1 2";
        QTest::newRow("horizontal") << "horizontal" << "bottom" << 3 << "0 1 2" << "0 0 0";
    }
    void layouts()
    {
        QFETCH(QString, style);
        QFETCH(QString, align);
        QFETCH(int, cards);
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        BlinkFile f;
        f.style = style;
        f.align = align;
        f.keepCards = QStringLiteral("true");
        f.minAnswers = QStringLiteral("1");
        QList<BlinkItem> items;
        for (int i = 0; i < cards; ++i)
            items << item(QStringLiteral("k%1").arg(i), i == 0);
        f.levels = {level(items)};
        auto v = play(f);
        QVERIFY(v);
        QVERIFY(elapse(*v));
        QCOMPARE(v->count(QStringLiteral(".zt-t23-card")), cards);
        QCOMPARE(attrs(*v, QStringLiteral(".zt-t23-card"), QStringLiteral("data-column")), columns);
        QCOMPARE(attrs(*v, QStringLiteral(".zt-t23-card"), QStringLiteral("data-row")), rows);
        // keep_cards keeps the level's order.
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-card")).section(QLatin1Char('|'), 0, 0), QStringLiteral("k0"));
        const QRect first(v->js(QStringLiteral("document.querySelector('.zt-t23-card').offsetLeft")).toInt(),
                          v->js(QStringLiteral("document.querySelector('.zt-t23-card').offsetTop")).toInt(), 1, 1);
        if (style == QLatin1String("vertical"))
            QCOMPARE(first.left(), 20);
        if (style == QLatin1String("horizontal")) {
            const int bottom = v->js(QStringLiteral("(function(e){return e.offsetTop+e.offsetHeight;})"
                                                    "(document.querySelector('.zt-t23-card'))"))
                                   .toInt();
            QCOMPARE(bottom, 660);
        }
    }

    // Box colours in turn, starting again after the last; "#aarrggbb" in the
    // browser's form, the alpha last; a missing border counts as 5.
    void boxColours()
    {
        BlinkFile f;
        f.boxes = QStringList{QStringLiteral("#80ff0000"), QStringLiteral("#ff00ff00")};
        f.border = QStringLiteral("x");
        f.keepCards = QStringLiteral("true");
        f.backgroundColor = QStringLiteral("#ff102030");
        f.levels = {level({item(QStringLiteral("a"), true), item(QStringLiteral("b")), item(QStringLiteral("c"))})};
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(v->js(QStringLiteral("document.getElementById('zt-stage').style.backgroundColor")).toString(),
                 QStringLiteral("rgb(16, 32, 48)"));
        QVERIFY(elapse(*v));
        QCOMPARE(v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-t23-card'),function(e){"
                                      "return e.style.backgroundColor;}).join(';')"))
                     .toString(),
                 QStringLiteral("rgba(255, 0, 0, 0.501961);rgb(0, 255, 0);rgba(255, 0, 0, 0.501961)"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-t23-card').style.borderWidth")).toString(),
                 QStringLiteral("5px"));
    }

    // A level without a right card: one of its cards is chosen, flashed and
    // taken as right; over a number of plays more than one is chosen.
    void noCorrectItem()
    {
        BlinkFile f;
        f.levels = {level({item(QStringLiteral("a")), item(QStringLiteral("b")), item(QStringLiteral("c"))})};
        QSet<QString> flashed;
        for (int run = 0; run < 12 && flashed.size() < 2; ++run) {
            auto v = play(f);
            QVERIFY(v);
            const QString shown = texts(*v, QStringLiteral(".zt-t23-flash-card"));
            QVERIFY2(QStringList({"a", "b", "c"}).contains(shown), qPrintable(shown));
            flashed.insert(shown);
            QVERIFY(elapse(*v));
            QVERIFY(clickCard(*v, shown));
            QCOMPARE(phase(*v), QStringLiteral("right"));
        }
        QVERIFY(flashed.size() >= 2);
    }

    // Combined answers: choice_num items from all levels, an item marked
    // not_first never first; min_answers cards of combinations; max_levels
    // rounds, then the end.
    void combined()
    {
        BlinkFile f;
        f.choiceMode = 1;
        f.choiceNum = 2;
        f.minAnswers = QStringLiteral("3");
        f.maxLevels = QStringLiteral("2");
        f.levels = {level({item(QStringLiteral("ma"), false, QString()), item(QStringLiteral("la"), false, QString(), true)}),
                    level({item(QStringLiteral("pa"), false, QString(), true), item(QStringLiteral("ta"), false, QString(), true)})};
        auto v = play(f);
        QVERIFY(v);
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(phase(*v), QStringLiteral("flash"));
            QCOMPARE(v->count(QStringLiteral(".zt-t23-flash-card .zt-t23-text")), 2);
            QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-t23-flash-card .zt-t23-text').textContent"))
                         .toString(),
                     QStringLiteral("ma"));
            const QString flashed = texts(*v, QStringLiteral(".zt-t23-flash-card"));
            QVERIFY(elapse(*v));
            QCOMPARE(v->count(QStringLiteral(".zt-t23-card")), 3);
            // Every card starts with the one item that may come first.
            QCOMPARE(texts(*v, QStringLiteral(".zt-t23-card .zt-t23-text:first-child")), QStringLiteral("ma|ma|ma"));
            QVERIFY(clickCard(*v, flashed));
            QCOMPARE(phase(*v), QStringLiteral("right"));
            QVERIFY(elapse(*v));
        }
        QCOMPARE(phase(*v), QStringLiteral("done"));

        // "Všechny" (0): as many rounds as the file has levels, then the end.
        f.maxLevels = QStringLiteral("0");
        v = play(f);
        QVERIFY(v);
        QVERIFY(skipRounds(*v, 2));
        QCOMPARE(phase(*v), QStringLiteral("done"));
    }

    // Without combined answers but with "random", max_levels plays that
    // many levels, the runs repeating shuffled; without "random" it plays
    // every level once.
    void levelLimit()
    {
        BlinkFile f;
        f.maxLevels = QStringLiteral("3");
        f.random = QStringLiteral("true");
        f.levels = {level({item(QStringLiteral("a"), true)}), level({item(QStringLiteral("b"), true)})};
        auto v = play(f);
        QVERIFY(v);
        QVERIFY(skipRounds(*v, 3));
        QCOMPARE(phase(*v), QStringLiteral("done"));
        // The final message without a final picture.
        QCOMPARE(test::elementText(*v, QStringLiteral("#zt-t23-final")), QStringLiteral("Hotovo!"));
        // Escape closes it; the continue button then starts again.
        v->key(Qt::Key_Escape);
        QVERIFY(!v->shown(QStringLiteral("#zt-t23-final")));
        QCOMPARE(phase(*v), QStringLiteral("done"));
        QVERIFY(v->click(QStringLiteral("#zt-t23-continue")));
        QCOMPARE(phase(*v), QStringLiteral("flash"));

        // Neither shuffled nor combined, the configurator's box of the number
        // of levels is disabled (after a visit to the memory mode it is left
        // at 10): every level is played, not only that many.
        f.maxLevels = QStringLiteral("1");
        f.random = QStringLiteral("false");
        v = play(f);
        QVERIFY(v);
        QVERIFY(skipRounds(*v, 2));
        QCOMPARE(phase(*v), QStringLiteral("done"));
    }

    // The file's values in their safe forms: card texts through the
    // renderer (no markup of the file), picture paths confined to the
    // document, numbers clamped, the header block of the header editor.
    void safeForms()
    {
        BlinkFile f;
        f.speeds = QStringList{QStringLiteral("-5"), QStringLiteral("99999999999"), QStringLiteral("abc"), QStringLiteral("10"),
                    QStringLiteral("700000")};
        f.minAnswers = QStringLiteral("100000");
        f.fontColor = QStringLiteral("red;background:url(x)");
        f.continueSrc = QStringLiteral("../../../../ven.png");
        f.headerWidget = QStringLiteral("<header-widget margin-bottom=\"10\">\n"
                                        "  <header sound=\"\" sound-width=\"24\" sound-height=\"24\" font=\"Arial\" "
                                        "font-size=\"30\" color=\"#112233\">Zapamatuj si &lt;b&gt;slovo</header>\n"
                                        "  <todo sound=\"\" sound-width=\"24\" sound-height=\"24\" font=\"Arial\" "
                                        "font-size=\"20\" color=\"#ffffff\">Vyber kartu</todo>\n"
                                        "</header-widget>\n\n");
        f.levels = {level({item(QStringLiteral("<img src=x onerror=alert(1)>[b]tučně[/b]"), true),
                           item(QStringLiteral("../../../../../etc/passwd"))},
                          QStringLiteral("images")),
                    level({item(QStringLiteral("x&y"))})};
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(texts(*v, QStringLiteral(".zt-hw-header")), QStringLiteral("Zapamatuj si <b>slovo"));
        QCOMPARE(texts(*v, QStringLiteral(".zt-hw-todo")), QStringLiteral("Vyber kartu"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-hw-header').style.color")).toString(),
                 QStringLiteral("rgb(17, 34, 51)"));
        // The area starts below the header block.
        QVERIFY(v->js(QStringLiteral("document.getElementById('zt-t23-flash').offsetTop")).toInt() > 60);
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-speed")), QStringLiteral("Klik|0,1 s|3,5 s|2 s|0,1 s|600 s"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-t23-flash-card').style.color")).toString(),
                 QStringLiteral("rgb(255, 255, 255)"));
        QCOMPARE(v->js(QStringLiteral("document.getElementById('zt-t23-continue').style.backgroundImage")).toString()
                     .contains(QLatin1String("ven.png")),
                 false);
        // The file's size for it, still in the corner.
        QCOMPARE(v->js(QStringLiteral("(function(e){return [e.offsetLeft,e.offsetTop,e.offsetWidth,e.offsetHeight].join(' ');})"
                                      "(document.getElementById('zt-t23-continue'))"))
                     .toString(),
                 QStringLiteral("888 692 120 60"));
        QVERIFY(elapse(*v));
        // Image cards: a picture inside the document, none for a path out of it.
        QCOMPARE(v->count(QStringLiteral(".zt-t23-card")), 3);
        QCOMPARE(v->count(QStringLiteral(".zt-t23-card img")), 0);
        QCOMPARE(v->js(QStringLiteral("[].filter.call(document.querySelectorAll('.zt-t23-picture'),function(e){"
                                      "return e.style.backgroundImage.indexOf('passwd')>=0;}).length"))
                     .toInt(),
                 0);
        QCOMPARE(texts(*v, QStringLiteral(".zt-t23-card .zt-t23-text")), QStringLiteral("x&y"));
        QCOMPARE(v->js(QStringLiteral("window.ZtBlink.minAnswers")).toInt(), 12);
    }
};

QTEST_MAIN(TestBlinkPlayer)
#include "tst_blinkplayer.moc"
