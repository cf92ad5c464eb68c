// test-needs: xvfb
// The blinking text in the running program, made as a teacher makes it:
// "Blikající text..." of the page's menu opens "Konfigurátor blikajícího
// textu"; one level of the three texts PES, KOCKA and MYS, KOCKA the right
// one with the blinking text MNAU, the speeds as offered (speed 4 is 1 s);
// OK, inserted over the page as the exercise "Blikani". Played there as a
// pupil plays it with the mouse: nothing flashes until the 1 s speed is
// chosen, the exercise run
// through to its end and started again so that the flash runs at that
// speed, the flash ending by itself, then a wrong text picked (marked and
// counted, read from the screen) and the right one (marked green, then the
// final picture). A second exercise of combined answers and "Všechny" rounds
// ends after as many rounds as its file has levels.
// Saved, closed and opened again: tmpl23_config.xml holds the level with its
// three texts and the right one, and "Upravit cvičení..." shows the level in
// the configurator and its level editor. Left with Escape or "Zrušit" the
// document stays unchanged; left with OK it counts as changed, and the file
// keeps the level.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The player's colours: the chosen speed button (and every button's frame),
// an unchosen button, the first answer box, the frame of a wrong card (at
// the card's opacity over the black stage).
const QColor blinkChosen(0x5f, 0x6f, 0x3a);
const QColor blinkButton(0xf4, 0xf4, 0xee);
const QColor blinkFirstBox(0xfb, 0xe3, 0xd7);
const QColor blinkWrongFrame(qRound(0xd0 * 0.55), qRound(0x24 * 0.55), qRound(0x1b * 0.55));
const QColor blinkRightMark(0x2f, 0x9e, 0x2f);

const QStringList blinkTexts{QStringLiteral("PES"), QStringLiteral("KOCKA"), QStringLiteral("MYS")};

// The speed chooser on the stage: buttons 0 to 5, 56 x 40, 60 apart from
// x 16, at y 704; the continue button of its default size at the lower right.
QPointF blinkSpeedButton(int n)
{
    return QPointF(16 + 60 * n + 28, 704 + 20);
}
const QPointF blinkContinue(1024 - 16 - 97 / 2.0, 768 - 16 - 45 / 2.0);

int blinkCount(const QImage &screen, const QColor &colour, const QRect &within, int tolerance = 24)
{
    const QRect r = within & screen.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            n += qAbs(qRed(p) - colour.red()) + qAbs(qGreen(p) - colour.green()) + qAbs(qBlue(p) - colour.blue())
                         <= tolerance
                     ? 1
                     : 0;
        }
    return n;
}

// One answer card as the page lays it out (stage coordinates).
struct BlinkCard {
    int index = -1;
    QString text;
    QRectF onStage;
    bool wrong = false;
};

// The player's state as the page holds it.
struct BlinkState {
    bool valid = false;
    QString phase;
    int speed = -1;
    int speedMs = 0;
    int wrong = -1;
    int right = -1;
    QList<BlinkCard> cards;
};

// The page's state read through the window's "eval-pages": the stage's
// phase, the chosen speed and its length, the mistakes, and each answer card
// with its text and place on the 1024 x 768 stage.
BlinkState readBlinkState(const QString &commandsPath)
{
    static const QByteArray script =
        "(function(){var s=document.getElementById('zt-stage');if(!s||!window.ZtBlink)return '';"
        "var b=s.getBoundingClientRect(),k=b.width/1024,out=[],els=document.querySelectorAll('.zt-t23-card');"
        "for(var i=0;i<els.length;++i){var r=els[i].getBoundingClientRect();"
        "out.push({card:Number(els[i].getAttribute('data-card')),text:els[i].textContent,"
        "x:(r.left-b.left)/k,y:(r.top-b.top)/k,w:r.width/k,h:r.height/k,"
        "wrong:/zt-wrong/.test(els[i].className)});}"
        "var m=document.getElementById('zt-t23-mistakes');"
        "return JSON.stringify({phase:s.getAttribute('data-phase'),speed:ZtBlink.speed,"
        "ms:ZtBlink.speeds[ZtBlink.speed],wrong:Number(m.getAttribute('data-wrong')),right:ZtBlink.right,"
        "cards:out});})()";
    BlinkState out;
    const QString path = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/blinkstate.txt");
    QFile::remove(path);
    if (!zt::xtest::appendCommand(commandsPath, "eval-pages " + path.toUtf8() + ' ' + script))
        return out;
    for (int i = 0; i < 250 && !QFile::exists(path); ++i)
        QThread::msleep(20);
    QFile f(path);
    const QString line = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
    const int tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return out;
    const QJsonObject o = QJsonDocument::fromJson(line.mid(tab + 1).toUtf8()).object();
    if (o.isEmpty())
        return out;
    out.valid = true;
    out.phase = o.value(QStringLiteral("phase")).toString();
    out.speed = o.value(QStringLiteral("speed")).toInt(-1);
    out.speedMs = o.value(QStringLiteral("ms")).toInt();
    out.wrong = o.value(QStringLiteral("wrong")).toInt(-1);
    out.right = o.value(QStringLiteral("right")).toInt(-1);
    for (const QJsonValue &v : o.value(QStringLiteral("cards")).toArray()) {
        const QJsonObject c = v.toObject();
        BlinkCard card;
        card.index = c.value(QStringLiteral("card")).toInt(-1);
        card.text = c.value(QStringLiteral("text")).toString();
        card.onStage = QRectF(c.value(QStringLiteral("x")).toDouble(), c.value(QStringLiteral("y")).toDouble(),
                              c.value(QStringLiteral("w")).toDouble(), c.value(QStringLiteral("h")).toDouble());
        card.wrong = c.value(QStringLiteral("wrong")).toBool();
        out.cards << card;
    }
    return out;
}

// The state read until it holds, at most timeoutMs; the state read last.
BlinkState blinkStateWhen(const QString &commandsPath, const std::function<bool(const BlinkState &)> &holds,
                          int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    BlinkState state;
    do {
        state = readBlinkState(commandsPath);
        if (state.valid && holds(state))
            break;
        QThread::msleep(50);
    } while (timer.elapsed() < timeoutMs);
    return state;
}

QString blinkPhases(const BlinkState &state)
{
    return state.valid ? state.phase + QStringLiteral(" speed ") + QString::number(state.speed)
                       : QStringLiteral("no player state");
}

} // namespace

class TestBlinkProgram : public zt::xtest::DialogInput<zt::xtest::PlayerProgramTest> {
    Q_OBJECT

    // The view (into shownView) and the stage on the screen, found from the
    // speed chooser: six buttons framed in its colour in the lower left part
    // of the view (the continue button's picture at the right holds greens of
    // its own).
    zt::xtest::PlayerPageOnScreen findStage(QRect &shownView)
    {
        shownView = locateOnScreen(QStringLiteral("view"));
        const QImage first = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QRect lowerLeft(shownView.left(), shownView.top() + shownView.height() * 3 / 4, shownView.width() * 2 / 5,
                              shownView.height() / 4);
        const QRect chooser = zt::xtest::findColourIn(first, blinkChosen, lowerLeft, 12);
        const zt::xtest::PlayerPageOnScreen stage(chooser, QRectF(16, 704, 5 * 60 + 56, 40));
        [&] {
            QVERIFY(!shownView.isEmpty());
            QVERIFY2(!chooser.isEmpty(), "no speed chooser on the screen");
            QVERIFY2(stage.scale > 0.3 && stage.scale < 2,
                     qPrintable(zt::xtest::screenRectText(chooser) + QStringLiteral(" in ")
                                + zt::xtest::screenRectText(shownView)));
        }();
        return stage;
    }

    // The screen rectangle of a card on the stage, inside its frame.
    static QRect cardInside(const zt::xtest::PlayerPageOnScreen &stage, const QRectF &r, double inset)
    {
        return QRect(stage.at(r.left() + inset, r.top() + inset), stage.at(r.right() - inset, r.bottom() - inset));
    }

    // The texts of the level editor's first rows, as the level was entered.
    void checkLevelEditor(const QStringList &front)
    {
        for (int i = 0; i < 3; ++i)
            QCOMPARE(describedValue(front, QStringLiteral("edit:card_%1=").arg(i)), blinkTexts.at(i));
        QCOMPARE(describedValue(front, QStringLiteral("edit:blink_1=")), QStringLiteral("MNAU"));
        QVERIFY(describedValue(front, QStringLiteral("edit:blink_0=")).isEmpty());
        QVERIFY(describedValue(front, QStringLiteral("edit:card_3=")).isEmpty());
    }

    // Which of the level editor's first three right-answer buttons shows as
    // chosen, read from the screen: the one whose indicator has the dark dot
    // in its middle; -1 unless exactly one has.
    int chosenRightButton()
    {
        const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        int chosen = -1;
        for (int i = 0; i < 3; ++i) {
            const QRect r = locateOnScreen(QStringLiteral("correct_%1").arg(i));
            if (r.isEmpty())
                return -1;
            int dark = 0;
            for (int y = r.center().y() - 2; y <= r.center().y() + 2; ++y)
                for (int px = r.left() + 5; px <= r.left() + 10; ++px)
                    dark += qGray(screen.pixel(px, y)) < 110 ? 1 : 0;
            if (dark >= 6) {
                if (chosen >= 0)
                    return -1;
                chosen = i;
            }
        }
        return chosen;
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    // Combined answers with "Všechny" rounds, from a file: as many rounds as
    // the file has levels, each here passed over with the continue button,
    // and then the end.
    void combinedAnswersEnd()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("kombinace"));
        const QString path = folder + QStringLiteral("/kombinace.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        {
            QFile config(exercise + QStringLiteral("/tmpl23_config.xml"));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                         "<game mode=\"select\" choice_mode=\"1\" choice_num=\"2\" min_answers=\"2\" "
                         "max_levels=\"0\" font=\"DejaVu Sans\" font_boxes=\"DejaVu Sans\">\n"
                         "<choices><choice type=\"text\"><item src=\"PES\" correct=\"true\"/><item src=\"KOCKA\"/>"
                         "</choice><choice type=\"text\"><item src=\"MYS\" correct=\"true\"/><item src=\"LES\"/>"
                         "</choice></choices>\n</game>");
        }
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Kombinace"), QStringLiteral("Kombinace"),
                                                     QStringLiteral("swf/user_swf/exc0001/tmpl23.html")));
        QProcess program;
        const unsigned long window =
            startOnPlayer(x, program, path, QStringLiteral("Quorvane - kombinace.zt"), blinkChosen);
        if (!window)
            return;
        QRect shownView;
        const zt::xtest::PlayerPageOnScreen stage = findStage(shownView);
        if (QTest::currentTestFailed())
            return;
        BlinkState state = blinkStateWhen(commandsPath, [](const BlinkState &s) { return s.phase == QLatin1String("ready"); });
        QVERIFY2(state.phase == QLatin1String("ready"), qPrintable(blinkPhases(state)));
        // The fastest speed starts the first round.
        QVERIFY(zt::xtest::clickOnScreen(x, stage.at(blinkSpeedButton(5).x(), blinkSpeedButton(5).y())));
        int rounds = 0;
        for (; rounds < 6; ++rounds) {
            state = blinkStateWhen(commandsPath, [](const BlinkState &s) {
                return s.phase == QLatin1String("answer") || s.phase == QLatin1String("done");
            });
            if (state.phase != QLatin1String("answer"))
                break;
            QVERIFY(zt::xtest::clickOnScreen(x, stage.at(blinkContinue.x(), blinkContinue.y())));
            blinkStateWhen(commandsPath, [](const BlinkState &s) { return s.phase != QLatin1String("answer"); });
        }
        QVERIFY2(state.phase == QLatin1String("done"), qPrintable(blinkPhases(state)));
        QCOMPARE(rounds, 2);
        const QImage screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return zt::xtest::readScreenText(s, QRect(stage.at(312, 300), stage.at(712, 420)))
                .contains(QStringLiteral("Hotovo"));
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("blink-combined-end.png"));
        QVERIFY2(zt::xtest::readScreenText(screen, QRect(stage.at(312, 300), stage.at(712, 420)))
                     .contains(QStringLiteral("Hotovo")),
                 "no final picture");
        QVERIFY2(zt::xtest::closeWithoutSaving(x, program, window), "the program did not end");
    }

    void configureAndPlay()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("blikani"));
        const QString path = folder + QStringLiteral("/blikani.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Blikání"), QSize(1024, 768));

        const QString title = QStringLiteral("Quorvane - blikani.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        if (!window)
            return;

        // "Blikající text..." of the page's menu: the configurator, no wizard.
        const QRect view = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!view.isEmpty());
        QVERIFY2(chooseFromContextMenu(x, describedPath, view.center(),
                                       QStringList{QStringLiteral("Vložit"), QStringLiteral("Hru"),
                                                   QStringLiteral("Blikající text...")}),
                 "no \"Blikající text...\" in the page's menu");
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Konfigurátor blikajícího textu"));
        QVERIFY2(dialog, "no configurator");
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("table:tableView=0x4 pictures=0"));
        QVERIFY2(front.contains(QStringLiteral("table:tableView=0x4 pictures=0")), qPrintable(front.join(QLatin1Char('|'))));

        // A new level: four empty rows; three texts, the second one right
        // with its blinking text.
        click(QStringLiteral("btnAdd"));
        const unsigned long editor = zt::xtest::waitForDialog(x, QStringLiteral("Editace úrovně"));
        QVERIFY2(editor, "no level editor");
        front = waitForDescribedFront(describedPath, QStringLiteral("Editace úrovně"));
        for (int i = 0; i < 4; ++i)
            QVERIFY2(front.contains(QStringLiteral("edit:card_%1=").arg(i)), qPrintable(QString::number(i)));
        QVERIFY(!front.contains(QStringLiteral("edit:card_4=")));
        // Answers are not combined: the rows have no "První" box, the form's
        // column titles all stay.
        for (const QString &heading : {QStringLiteral("Text / obrázek karty"), QStringLiteral("Blikající text"),
                                       QStringLiteral("První")})
            QVERIFY2(front.contains(heading), qPrintable(heading));
        QVERIFY(!front.contains(QStringLiteral("checked:first_0")));
        for (int i = 0; i < 3; ++i)
            typeInto(editor, QStringLiteral("card_%1").arg(i), blinkTexts.at(i));
        clickBox(QStringLiteral("correct_1"));
        typeInto(editor, QStringLiteral("blink_1"), QStringLiteral("MNAU"));
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:blink_1=MNAU"));
        checkLevelEditor(front);
        QCOMPARE(chosenRightButton(), 1);
        zt::xtest::saveScreenshot(x, QStringLiteral("blink-level.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Editace úrovně")));

        // The level in the table; OK writes the file.
        front = waitForDescribedFront(describedPath, QStringLiteral("table:tableView=1x4 pictures=0"));
        QVERIFY2(front.contains(QStringLiteral("table:tableView=1x4 pictures=0")), qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY(front.contains(QStringLiteral("Odpovědi")));
        zt::xtest::saveScreenshot(x, QStringLiteral("blink-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor blikajícího textu")));

        // "Nové cvičení": over the page.
        newExercise(QStringLiteral("Blikani"));
        if (QTest::currentTestFailed())
            return;

        // Played on its page, the whole page in the view.
        fitPlayerPage(x, blinkChosen);
        if (QTest::currentTestFailed())
            return;
        QRect shownView;
        const zt::xtest::PlayerPageOnScreen stage = findStage(shownView);
        if (QTest::currentTestFailed())
            return;
        zt::xtest::saveScreenshot(x, QStringLiteral("blink-start.png"));
        // Nothing flashes before the pupil chose a speed.
        BlinkState state = blinkStateWhen(commandsPath, [](const BlinkState &) { return true; });
        QVERIFY2(state.valid, "the page gives no player state");
        QCOMPARE(state.speed, 1);
        QCOMPARE(state.phase, QStringLiteral("ready"));

        // The 1 s speed: the fifth button, dark once chosen.
        const QPoint speed4 = stage.at(blinkSpeedButton(4).x(), blinkSpeedButton(4).y());
        QVERIFY(zt::xtest::clickOnScreen(x, speed4));
        const QRect speed4Top(stage.at(16 + 240 + 6, 704 + 4), stage.at(16 + 240 + 50, 704 + 10));
        const QRect speed1Top(stage.at(16 + 60 + 6, 704 + 4), stage.at(16 + 60 + 50, 704 + 10));
        QImage screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return blinkCount(s, blinkChosen, speed4Top, 12) > speed4Top.width() * speed4Top.height() / 2;
        });
        QVERIFY2(blinkCount(screen, blinkChosen, speed4Top, 12) > speed4Top.width() * speed4Top.height() / 2,
                 "the 1 s button is not shown chosen");
        QVERIFY2(blinkCount(screen, blinkButton, speed1Top, 12) > speed1Top.width() * speed1Top.height() / 2,
                 "the first speed is still shown chosen");
        state = blinkStateWhen(commandsPath, [](const BlinkState &s) { return s.speed == 4; });
        QCOMPARE(state.speed, 4);
        QCOMPARE(state.speedMs, 1000);

        // The first flash began with the choice, at 1 s: once it has ended
        // (no timer runs while the cards wait), the pupil goes on to the end
        // of the exercise ("Pokračovat") and starts it again from the final
        // picture, at 1 s again.
        state = blinkStateWhen(commandsPath, [](const BlinkState &s) { return s.phase == QLatin1String("answer"); });
        QVERIFY2(state.phase == QLatin1String("answer"), qPrintable(blinkPhases(state)));
        QVERIFY(zt::xtest::clickOnScreen(x, stage.at(blinkContinue.x(), blinkContinue.y())));
        state = blinkStateWhen(commandsPath, [](const BlinkState &s) { return s.phase == QLatin1String("done"); });
        QVERIFY2(state.phase == QLatin1String("done"), qPrintable(blinkPhases(state)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return zt::xtest::readScreenText(s, QRect(stage.at(312, 300), stage.at(712, 420)))
                .contains(QStringLiteral("Hotovo"));
        });
        QVERIFY2(zt::xtest::readScreenText(screen, QRect(stage.at(312, 300), stage.at(712, 420)))
                     .contains(QStringLiteral("Hotovo")),
                 "no final picture");
        QVERIFY(zt::xtest::clickOnScreen(x, stage.at(512, 500)));

        // The flash at 1 s ends by itself: the three cards.
        state = blinkStateWhen(commandsPath, [](const BlinkState &s) { return s.phase == QLatin1String("answer"); });
        QVERIFY2(state.phase == QLatin1String("answer"), qPrintable(blinkPhases(state)));
        QCOMPARE(state.speed, 4);
        QCOMPARE(state.wrong, 0);
        QCOMPARE(state.cards.size(), 3);
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return !zt::xtest::findColourIn(s, blinkFirstBox, shownView, 6).isEmpty();
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("blink-cards.png"));

        // Each card's text read from the screen; a wrong one picked.
        QStringList read;
        for (const BlinkCard &card : qAsConst(state.cards))
            read << zt::xtest::readScreenText(screen, cardInside(stage, card.onStage, 12)).remove(QLatin1Char('\n'));
        QStringList sorted = read;
        sorted.sort();
        QStringList expected = blinkTexts;
        expected.sort();
        QVERIFY2(sorted == expected, qPrintable(read.join(QLatin1Char(','))));
        const int wrongAt = read.indexOf(QStringLiteral("PES")) >= 0 ? read.indexOf(QStringLiteral("PES"))
                                                                      : read.indexOf(QStringLiteral("MYS"));
        const int rightAt = read.indexOf(QStringLiteral("KOCKA"));
        QCOMPARE(state.cards.at(wrongAt).text, read.at(wrongAt));
        const BlinkCard wrong = state.cards.at(wrongAt);
        const BlinkCard right = state.cards.at(rightAt);
        const QRect wrongOnScreen = cardInside(stage, wrong.onStage, 0);
        QCOMPARE(blinkCount(screen, blinkWrongFrame, wrongOnScreen, 18), 0);
        QVERIFY(zt::xtest::clickOnScreen(x, stage.at(wrong.onStage.center().x(), wrong.onStage.center().y())));

        // Marked: its frame red and faded, and counted under "Chyby".
        const QRect counter(stage.at(412, 708), stage.at(612, 740));
        const auto counterText = [&](const QImage &s) {
            QImage shown = s.copy();
            shown.invertPixels();
            return zt::xtest::readScreenText(shown, counter).remove(QLatin1Char('\n'));
        };
        const int frame = int(2 * (wrong.onStage.width() + wrong.onStage.height()) * 3 * stage.scale * stage.scale);
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return blinkCount(s, blinkWrongFrame, wrongOnScreen, 18) > frame
                && counterText(s).contains(QStringLiteral("Chyby:1"));
        });
        QVERIFY2(blinkCount(screen, blinkWrongFrame, wrongOnScreen, 18) > frame,
                 qPrintable(QString::number(blinkCount(screen, blinkWrongFrame, wrongOnScreen, 18))));
        QVERIFY2(counterText(screen).contains(QStringLiteral("Chyby:1")), qPrintable(counterText(screen)));
        QCOMPARE(blinkCount(screen, blinkWrongFrame, cardInside(stage, right.onStage, 0), 18), 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("blink-wrong.png"));
        state = readBlinkState(commandsPath);
        QCOMPARE(state.phase, QStringLiteral("answer"));
        QCOMPARE(state.wrong, 1);

        // The right one: marked green at once, then the level is done and
        // the final picture follows.
        QVERIFY(zt::xtest::clickOnScreen(x, stage.at(right.onStage.center().x(), right.onStage.center().y())));
        const QRect rightOnScreen = cardInside(stage, right.onStage, 0).adjusted(-12, -12, 12, 12);
        const int ring = int(2 * (right.onStage.width() + right.onStage.height()) * 4 * stage.scale * stage.scale);
        bool marked = false;
        QElapsedTimer marking;
        marking.start();
        while (!marked && marking.elapsed() < 3000)
            marked = blinkCount(x.grabScreen().convertToFormat(QImage::Format_RGB32), blinkRightMark, rightOnScreen, 24)
                   > ring;
        QVERIFY2(marked, "no sign of the right pick");
        state = blinkStateWhen(commandsPath, [](const BlinkState &s) { return s.phase == QLatin1String("done"); });
        QVERIFY2(state.phase == QLatin1String("done"), qPrintable(blinkPhases(state)));
        QCOMPARE(state.right, 1);
        QCOMPARE(state.wrong, 1);
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return zt::xtest::readScreenText(s, QRect(stage.at(312, 300), stage.at(712, 420)))
                .contains(QStringLiteral("Hotovo"));
        });
        QVERIFY2(zt::xtest::readScreenText(screen, QRect(stage.at(312, 300), stage.at(712, 420)))
                     .contains(QStringLiteral("Hotovo")),
                 "no final picture after the right card");
        QVERIFY2(counterText(screen).contains(QStringLiteral("Chyby:1")), qPrintable(counterText(screen)));
        zt::xtest::saveScreenshot(x, QStringLiteral("blink-end.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The file holds the level as it was entered.
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl23.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Blikani"));
        QFile config(exercise + QStringLiteral("/tmpl23_config.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.filter(QStringLiteral("<choice")),
                 (QStringList{QStringLiteral("<choices>"), QStringLiteral("<choice type=\"text\">")}));
        QCOMPARE(lines.filter(QStringLiteral("<item ")),
                 (QStringList{QStringLiteral("  <item src=\"PES\" hint=\"\" correct=\"false\" />"),
                              QStringLiteral("  <item src=\"KOCKA\" hint=\"MNAU\" correct=\"true\" />"),
                              QStringLiteral("  <item src=\"MYS\" hint=\"\" correct=\"false\" />")}));
        QVERIFY2(text.contains(QStringLiteral(" mode=\"select\" ")), qPrintable(text.left(400)));
        QVERIFY2(text.contains(QStringLiteral(" speed4=\"1000\" ")), qPrintable(text.left(400)));

        // Opened again: "Upravit cvičení..." shows the level, and its editor
        // the three texts with the right one.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        if (!window)
            return;
        const unsigned long again = editPageExercise(x, describedPath, QStringLiteral("Konfigurátor blikajícího textu"));
        if (!again)
            return;
        front = waitForDescribedFront(describedPath, QStringLiteral("table:tableView=1x4 pictures=0"));
        QVERIFY2(front.contains(QStringLiteral("table:tableView=1x4 pictures=0")), qPrintable(front.join(QLatin1Char('|'))));
        click(QStringLiteral("answers_0"));
        const unsigned long editorAgain = zt::xtest::waitForDialog(x, QStringLiteral("Editace úrovně"));
        QVERIFY2(editorAgain, "no level editor");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:blink_1=MNAU"));
        checkLevelEditor(front);
        QCOMPARE(chosenRightButton(), 1);
        zt::xtest::saveScreenshot(x, QStringLiteral("blink-edit.png"));
        keys.press(editorAgain, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Editace úrovně")));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor blikajícího textu")));
        // Left with Escape, then with "Zrušit": the document is as saved.
        QCOMPARE(stateNow().value(QStringLiteral("title")), title);
        const unsigned long cancelled = editPageExercise(x, describedPath, QStringLiteral("Konfigurátor blikajícího textu"));
        if (!cancelled)
            return;
        click(QStringLiteral("btnCancel"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor blikajícího textu")));
        QCOMPARE(stateNow().value(QStringLiteral("title")), title);
        // Left with OK: the exercise counts as changed.
        const unsigned long confirmed = editPageExercise(x, describedPath, QStringLiteral("Konfigurátor blikajícího textu"));
        if (!confirmed)
            return;
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor blikajícího textu")));
        QCOMPARE(stateWhen([&](const QMap<QString, QString> &state) {
                     return state.value(QStringLiteral("title")) == title + QLatin1Char('*');
                 }).value(QStringLiteral("title")),
                 title + QLatin1Char('*'));
        QVERIFY2(closeSavingChanges(x, program, window), "the program did not end after its window was closed");

        // The edits keep the file as it was; the exercise keeps its
        // proportions on the page from the accepted edit on.
        QFile after(exercise + QStringLiteral("/tmpl23_config.xml"));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(after.readAll()), text);
        QCOMPARE(zt::xtest::readItemsByType(path).value(QStringLiteral("web")).value(QStringLiteral("keep_aspect_ratio")).toInt(),
                 1);
    }
};

ZT_TEST_MAIN(TestBlinkProgram)
#include "tst_blinkprogram.moc"
