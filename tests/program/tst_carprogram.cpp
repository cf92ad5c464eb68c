// test-needs: xvfb
// The car game "Auto" in the running program: a teacher inserts it ("Vložit ›
// Hru › Auto...": additions from 0 to 5, a tank of 10 that a right answer
// fills again, a road speed of 10), a pupil presses "Hrát", steers the car
// with the arrow keys through the right answer of two waves and through the
// wrong one of the third, and the tank runs dry: the car coasts to a halt,
// the score travels to the middle, waits there and goes back to its corner,
// and no "Hrát" comes back. Saved and opened again: the configuration file
// and the menu screen. A second game divides with decimals on three
// lanes: the wrong answers on the road have whole numbers of their own and
// never show the right one. A third, with arithmetic but no operation, is
// edited through "Upravit hru..." over a file whose road speed lies below its
// range, and shows and writes back what the file holds. A fourth takes
// questions through the question table and their answers through "Odpovědi".
#include "dialoginput.h"
#include "programprobe.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <X11/keysym.h>
#include <cmath>
#include <cstdlib>
#include <functional>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The car game's widget as the window describes it ("describe-games").
struct CarView {
    bool valid = false;
    QRect onScreen;
    QHash<QString, QString> fields; // "state", "rightLane", ... as described
    QString scoreText;              // the score label's text, last on the line
    QHash<QString, QRect> buttons;  // text to screen rectangle

    QString text(const char *name) const { return fields.value(QLatin1String(name)); }
    int number(const char *name) const { return fields.value(QLatin1String(name), QStringLiteral("-99")).toInt(); }
    // A pair "a,b" of the description.
    QPoint pair(const char *name) const
    {
        const QStringList n = text(name).split(QLatin1Char(','));
        return n.size() == 2 ? QPoint(n[0].toInt(), n[1].toInt()) : QPoint(-99, -99);
    }
    QRect rect(const char *name) const
    {
        const QStringList n = text(name).split(QLatin1Char(','));
        return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
    }
    bool driving() const { return text("state") == QLatin1String("driving"); }
};

QRect carRect(const QString &text)
{
    const QStringList n = text.split(QRegularExpression(QStringLiteral("[ ,]")));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

CarView carParse(const QString &line)
{
    CarView view;
    const QStringList parts = line.split(QLatin1Char('\t'));
    if (parts.size() < 2)
        return view;
    view.onScreen = carRect(parts[0]);
    QString description = parts[1];
    const int textAt = description.indexOf(QLatin1String(" scoreText="));
    if (textAt >= 0) {
        view.scoreText = description.mid(textAt + 11);
        description.truncate(textAt);
    }
    for (const QString &word : description.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = word.indexOf(QLatin1Char('='));
        if (eq > 0)
            view.fields.insert(word.left(eq), word.mid(eq + 1));
    }
    for (int i = 2; i < parts.size(); ++i) {
        const int eq = parts[i].lastIndexOf(QLatin1Char('='));
        if (eq > 0)
            view.buttons.insert(parts[i].left(eq), carRect(parts[i].mid(eq + 1)));
    }
    view.valid = view.fields.contains(QStringLiteral("state")) && view.fields.contains(QStringLiteral("lanes"));
    return view;
}

QString carOneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char('|'));
}

} // namespace

class TestCarProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // The game widget of the shown page as the window describes it, once it
    // holds.
    CarView gameWhen(const std::function<bool(const CarView &)> &holds, int timeoutMs = 30000)
    {
        return describedGameWhen(carParse, holds, timeoutMs);
    }

    // The next wave of answers, while it still waits above the road; the game
    // as it is once the drive stopped instead.
    CarView nextWave()
    {
        return gameWhen([](const CarView &v) {
            return !v.driving() || (v.text("wave") == QLatin1String("waiting") && v.number("rightLane") >= 0);
        });
    }

    // The arrow key held until the car stands at the road's edge on that
    // side: with two lanes each lane lies at an edge, and the car stays in it
    // without a correction. The game once it stands there (or stopped).
    CarView steerTo(unsigned long window, const CarView &from, int lane)
    {
        const int lanes = from.number("lanes");
        if (lane != 0 && lane != lanes - 1) {
            qWarning("lane %d of %d is not at an edge", lane, lanes);
            return from;
        }
        const bool left = lane == 0;
        const unsigned long key = left ? XK_Left : XK_Right;
        keys.hold(window, key, true);
        const CarView view = gameWhen([left](const CarView &v) {
            const QPoint car = v.pair("car");   // x, width
            const QPoint road = v.pair("road"); // left edge, width
            return !v.driving() || (left ? car.x() <= road.x() : car.x() + car.y() >= road.x() + road.y());
        }, 10000);
        keys.hold(window, key, false);
        return view;
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertDriveAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("auto"));
        const QString path = folder + QStringLiteral("/auto.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Auto"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - auto.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true);
        QVERIFY(window);

        // "Vložit › Hru › Auto..." of the page's menu.
        const QString dialogTitle = QStringLiteral("Konfigurátor auta");
        const unsigned long dialog = insertFromPageMenu(x, describedPath, QStringLiteral("Hru"),
                                                        QStringLiteral("Auto..."), dialogTitle);
        QVERIFY(dialog);
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());

        // It opens on "Hra": a tank of 10 that a right answer fills again, and
        // a road of speed 10. (A wave takes a second, five seconds of reading
        // and its way down the road; with the bonus of 5 and the speed of 5 a
        // tank of 10 runs dry before the second wave comes.)
        retypeSpin(dialog, QStringLiteral("sbFuelMax"), QStringLiteral("10"));
        retypeSpin(dialog, QStringLiteral("sbFuelBonus"), QStringLiteral("10"));
        // The maximum first, so that the speed may reach it; the minimum stays 5.
        retypeSpin(dialog, QStringLiteral("sbRoadSpeedMax"), QStringLiteral("10"));
        retypeSpin(dialog, QStringLiteral("sbRoadSpeed"), QStringLiteral("10"));

        // "Matematické příklady", "+" and its page "Sčítání": 0 to 5.
        QVERIFY(clickIndicator(x, QStringLiteral("cbMath")));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Matematické příklady"));
        QVERIFY(clickIndicator(x, QStringLiteral("cbAdd")));
        const QRect tabs = locateOnScreen(QStringLiteral("tabWidget/qt_tabwidget_tabbar"));
        QVERIFY2(!tabs.isEmpty(), "no arithmetic tabs");
        // "Sčítání" is the first tab, at the bar's left end.
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(tabs.left() + 20, tabs.center().y())));
        front = waitForDescribedFront(describedPath, QStringLiteral("spin:sbAddMin=0"));
        QVERIFY2(front.contains(QStringLiteral("spin:sbAddMin=0")), qPrintable(front.join('|')));
        retypeSpin(dialog, QStringLiteral("sbAddMin"), QStringLiteral("0"));
        retypeSpin(dialog, QStringLiteral("sbAddMax"), QStringLiteral("5"));
        zt::xtest::saveScreenshot(x, QStringLiteral("car-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The menu screen; "Hrát" once the first wave waits above the road
        // (it comes a second after the game and waits five).
        CarView game = gameWhen([](const CarView &v) {
            return v.text("state") == QLatin1String("menu") && v.buttons.contains(QStringLiteral("Hrát"))
                   && v.text("wave") == QLatin1String("waiting");
        });
        QVERIFY2(game.valid, "no car game on the page");
        QCOMPARE(game.text("state"), QStringLiteral("menu"));
        QCOMPARE(game.number("lanes"), 2);
        QCOMPARE(game.text("fuel"), QStringLiteral("10/10"));
        QCOMPARE(game.scoreText, QStringLiteral("Skóre: 0"));
        // "Hrát" stands in the middle of the game.
        const QRect play = game.buttons.value(QStringLiteral("Hrát"));
        QVERIFY2(std::abs(play.center().x() - game.onScreen.center().x()) <= 2
                     && std::abs(play.center().y() - game.onScreen.center().y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 in %3,%4").arg(play.center().x()).arg(play.center().y())
                                .arg(game.onScreen.center().x()).arg(game.onScreen.center().y())));
        QVERIFY(zt::xtest::clickAsAHand(x, play.center()));
        game = gameWhen([](const CarView &v) { return v.text("state") != QLatin1String("menu"); });
        QCOMPARE(game.text("state"), QStringLiteral("driving"));
        QVERIFY(!game.buttons.contains(QStringLiteral("Hrát")));
        const QRect scoreHome = game.rect("scoreAt");

        // Two waves through the right answer.
        for (int wave = 1; wave <= 2; ++wave) {
            game = nextWave();
            QVERIFY2(game.driving(), qPrintable(QStringLiteral("wave %1: %2").arg(wave).arg(game.text("state"))));
            const int right = game.number("rightLane");
            game = steerTo(window, game, right);
            QCOMPARE(game.number("carLane"), right);
            game = gameWhen([wave](const CarView &v) {
                return v.number("score") >= wave || v.number("wrong") > 0 || v.text("state") == QLatin1String("stopped");
            });
            QCOMPARE(game.number("score"), wave);
            QCOMPARE(game.number("wrong"), 0);
            QCOMPARE(game.scoreText, QStringLiteral("Skóre: %1").arg(wave));
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("car-driving.png"));

        // The third through the wrong one; any wave after it as well, until
        // the tank has run dry and the car has come to a halt.
        game = nextWave();
        QVERIFY(game.driving());
        game = steerTo(window, game, 1 - game.number("rightLane"));
        game = gameWhen([](const CarView &v) { return v.number("wrong") > 0 || v.number("score") > 2; });
        QCOMPARE(game.number("wrong"), 1);
        QCOMPARE(game.number("score"), 2);
        for (int more = 0; more < 5 && game.text("state") != QLatin1String("stopped"); ++more) {
            game = gameWhen([](const CarView &v) {
                return v.text("state") == QLatin1String("stopped")
                       || (v.driving() && v.text("wave") == QLatin1String("waiting") && v.number("rightLane") >= 0);
            });
            if (game.driving())
                game = steerTo(window, game, 1 - game.number("rightLane"));
        }
        game = gameWhen([](const CarView &v) { return v.text("state") == QLatin1String("stopped"); });
        QCOMPARE(game.text("state"), QStringLiteral("stopped"));
        QCOMPARE(game.text("fuel"), QStringLiteral("0/10"));

        // At the halt the score travels to the middle and waits there.
        game = gameWhen([](const CarView &v) { return v.text("scoreState") == QLatin1String("wait"); });
        QCOMPARE(game.text("scoreState"), QStringLiteral("wait"));
        QCOMPARE(game.scoreText, QStringLiteral("Skóre: 2"));
        const QRect label = game.rect("scoreAt");
        const QPoint size = game.pair("size");
        QVERIFY2(std::abs(label.center().x() - size.x() / 2) <= 1 && std::abs(label.center().y() - size.y() / 2) <= 1,
                 qPrintable(game.text("scoreAt") + QLatin1Char(' ') + game.text("size")));
        // On the screen: the label's white box where the page shows it.
        const double scale = double(game.onScreen.width()) / size.x();
        const QPoint inBox = game.onScreen.topLeft()
                             + QPoint(int((label.center().x()) * scale), int((label.bottom() - 4) * scale));
        QCOMPARE(zt::xtest::waitForStillScreen(x).pixelColor(inBox), QColor(Qt::white));
        zt::xtest::saveScreenshot(x, QStringLiteral("car-final-score.png"));
        // Then it goes back to its corner; the game stays stopped, with no "Hrát".
        game = gameWhen([&scoreHome](const CarView &v) {
            return v.text("scoreState") == QLatin1String("visible") && v.rect("scoreAt") == scoreHome;
        });
        QCOMPARE(game.rect("scoreAt"), scoreHome);
        QCOMPARE(game.text("state"), QStringLiteral("stopped"));
        QVERIFY(!game.buttons.contains(QStringLiteral("Hrát")));
        QCOMPARE(game.scoreText, QStringLiteral("Skóre: 2"));
        zt::xtest::saveScreenshot(x, QStringLiteral("car-score-back.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The row and the file as saved.
        const QVariantMap row = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game3_config.xml")), qPrintable(src));
        QFile config(folder + QLatin1Char('/') + src);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral("<math operations=\"+\">")), qPrintable(carOneLine(text)));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("<math [^>]*>\\s*<add min=\"0\" max=\"5\""))),
                 qPrintable(carOneLine(text)));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("<car fuel_max=\"10\" fuel_bonus=\"10\" fuel_penalty=\"2\""))),
                 qPrintable(carOneLine(text)));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("<game [^>]*lanes=\"2\" speed=\"10\" speed_min=\"5\" speed_max=\"10\""))),
                 qPrintable(carOneLine(text)));

        // Opened again: the menu screen with "Hrát".
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("second"), true);
        QVERIFY(window);
        game = gameWhen([](const CarView &v) {
            return v.text("state") == QLatin1String("menu") && v.buttons.contains(QStringLiteral("Hrát"));
        });
        QCOMPARE(game.text("state"), QStringLiteral("menu"));
        QVERIFY(game.buttons.contains(QStringLiteral("Hrát")));
        QCOMPARE(game.text("fuel"), QStringLiteral("10/10"));
        zt::xtest::saveScreenshot(x, QStringLiteral("car-reopened.png"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
    }

    // "Upravit hru..." reads the file as it stands: a road speed of 2 below a
    // minimum of 5 that the new game already had stays 2 (only the maximum 8
    // binds it), and arithmetic without an operation, which OK takes without
    // a word, stays ticked with no operation. OK writes both back; the
    // document opened again shows them once more.
    void editReadsTheFileAsWritten()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("upravit"));
        const QString path = folder + QStringLiteral("/upravit.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Upravit"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - upravit.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("edit"), true);
        QVERIFY(window);
        const QString dialogTitle = QStringLiteral("Konfigurátor auta");
        QVERIFY(insertFromPageMenu(x, describedPath, QStringLiteral("Hru"), QStringLiteral("Auto..."), dialogTitle));
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
        QVERIFY(clickIndicator(x, QStringLiteral("cbMath")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("checked:cbMath")).isEmpty());
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        CarView game = gameWhen([](const CarView &v) { return v.buttons.contains(QStringLiteral("Hrát")); });
        QVERIFY2(game.valid, "no car game on the page");
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);

        const QString src = zt::xtest::readItemsByType(path).value(QStringLiteral("game")).value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game3_config.xml")), qPrintable(src));
        const QString configPath = folder + QLatin1Char('/') + src;
        auto fileText = [&configPath]() {
            QFile file(configPath);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        QString text = fileText();
        QVERIFY2(text.contains(QStringLiteral("<math operations=\"\">\n</math>")), qPrintable(carOneLine(text)));
        const QString speeds = QStringLiteral("speed=\"5\" speed_min=\"5\" speed_max=\"5\"");
        QVERIFY2(text.contains(speeds), qPrintable(carOneLine(text)));
        text.replace(speeds, QStringLiteral("speed=\"2\" speed_min=\"5\" speed_max=\"8\""));
        {
            QFile file(configPath);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.write(text.toUtf8()) > 0);
        }

        // The configurator of the game on the page, as the file holds it.
        auto openAndCheck = [&](const QString &shot) {
            const CarView shown = gameWhen([](const CarView &v) { return v.buttons.contains(QStringLiteral("Hrát")); });
            QVERIFY2(shown.valid, "no car game on the page");
            QVERIFY2(chooseFromContextMenu(x, describedPath,
                                           QPoint(shown.onScreen.left() + shown.onScreen.width() / 8,
                                                  shown.onScreen.top() + shown.onScreen.height() / 8),
                                           QStringLiteral("Upravit hru...")),
                     "no \"Upravit hru...\" on the game");
            QVERIFY2(zt::xtest::waitForDialog(x, dialogTitle), "no configurator from \"Upravit hru...\"");
            const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("checked:cbMath"));
            QVERIFY2(front.contains(QStringLiteral("checked:cbMath")), qPrintable(front.join('|')));
            QCOMPARE(describedValue(front, QStringLiteral("spin:sbRoadSpeed=")), QStringLiteral("2"));
            QCOMPARE(describedValue(front, QStringLiteral("spin:sbRoadSpeedMin=")), QStringLiteral("5"));
            QCOMPARE(describedValue(front, QStringLiteral("spin:sbRoadSpeedMax=")), QStringLiteral("8"));
            for (const char *operation : {"cbAdd", "cbSubtract", "cbMultiply", "cbDivide"})
                QVERIFY2(!front.contains(QStringLiteral("checked:") + QLatin1String(operation)),
                         qPrintable(front.join('|')));
            zt::xtest::saveScreenshot(x, shot);
        };
        openAndCheck(QStringLiteral("car-edit-read.png"));
        if (QTest::currentTestFailed())
            return;
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        text = fileText();
        QVERIFY2(text.contains(QStringLiteral("speed=\"2\" speed_min=\"5\" speed_max=\"8\"")),
                 qPrintable(carOneLine(text)));
        QVERIFY2(text.contains(QStringLiteral("<math operations=\"\">\n</math>")), qPrintable(carOneLine(text)));

        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("edit-again"), true);
        QVERIFY(window);
        openAndCheck(QStringLiteral("car-edit-reopened.png"));
        if (QTest::currentTestFailed())
            return;
        keys.press(zt::xtest::waitForDialog(x, dialogTitle), XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
    }

    // The question table and the answer editor: three questions typed, the
    // second deleted (its row then shows the third), the first given its
    // answers in "Odpovědi", one field per lane, the second of them right.
    // Saved and opened again: the file and the table hold the same.
    void questionsAndAnswers()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("otazky"));
        const QString path = folder + QStringLiteral("/otazky.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Otazky"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - otazky.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("questions"), true);
        QVERIFY(window);
        const QString dialogTitle = QStringLiteral("Konfigurátor auta");
        const unsigned long dialog = insertFromPageMenu(x, describedPath, QStringLiteral("Hru"),
                                                        QStringLiteral("Auto..."), dialogTitle);
        QVERIFY(dialog);
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
        QVERIFY(clickIndicator(x, QStringLiteral("cbQuestions")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("checked:cbQuestions")).isEmpty());
        const QStringList texts{QStringLiteral("Prvni"), QStringLiteral("Druha"), QStringLiteral("Treti")};
        for (int row = 0; row < texts.size(); ++row) {
            click(QStringLiteral("btnAddQuestion"));
            const QString edit = QStringLiteral("game3row_%1_text").arg(row);
            QVERIFY2(!waitForDescribedFront(describedPath, QStringLiteral("edit:%1=").arg(edit)).isEmpty(),
                     qPrintable(edit));
            typeIntoShown(dialog, edit, texts.at(row));
        }
        click(QStringLiteral("game3row_1_delete"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Smazání"), QString()), "no delete question");
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:game3row_1_text=Treti"));
        QVERIFY2(front.contains(QStringLiteral("edit:game3row_1_text=Treti"))
                     && front.contains(QStringLiteral("edit:game3row_0_text=Prvni")),
                 qPrintable(front.join('|')));

        click(QStringLiteral("game3row_0_answers"));
        const unsigned long answers = zt::xtest::waitForDialog(x, QStringLiteral("Odpovědi"));
        QVERIFY2(answers, "no answer editor");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:leAnswer1="));
        QVERIFY2(front.contains(QStringLiteral("edit:leAnswer0=")) && !front.join('|').contains(QStringLiteral("leAnswer2")),
                 qPrintable(front.join('|')));
        typeIntoShown(answers, QStringLiteral("leAnswer0"), QStringLiteral("A"));
        typeIntoShown(answers, QStringLiteral("leAnswer1"), QStringLiteral("B"));
        QVERIFY(clickIndicator(x, QStringLiteral("cbCorrect1")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("checked:cbCorrect1")).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("car-answers.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Odpovědi")));
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("car-questions.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        CarView game = gameWhen([](const CarView &v) { return v.buttons.contains(QStringLiteral("Hrát")); });
        QVERIFY2(game.valid, "no car game on the page");
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        const QString src = zt::xtest::readItemsByType(path).value(QStringLiteral("game")).value(QStringLiteral("src")).toString();
        QFile config(folder + QLatin1Char('/') + src);
        QVERIFY2(config.open(QIODevice::ReadOnly), qPrintable(src));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral("<questions>\n<question src=\"Prvni\">\n"
                                              "<answer src=\"A\" correct=\"false\" />\n"
                                              "<answer src=\"B\" correct=\"true\" />\n</question>\n"
                                              "<question src=\"Treti\">\n</question>\n</questions>\n")),
                 qPrintable(carOneLine(text)));

        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("questions-again"), true);
        QVERIFY(window);
        game = gameWhen([](const CarView &v) { return v.buttons.contains(QStringLiteral("Hrát")); });
        QVERIFY2(game.valid, "no car game on the page");
        QVERIFY2(chooseFromContextMenu(x, describedPath,
                                       QPoint(game.onScreen.left() + game.onScreen.width() / 8,
                                              game.onScreen.top() + game.onScreen.height() / 8),
                                       QStringLiteral("Upravit hru...")),
                 "no \"Upravit hru...\" on the game");
        const unsigned long edited = zt::xtest::waitForDialog(x, dialogTitle);
        QVERIFY2(edited, "no configurator from \"Upravit hru...\"");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:game3row_1_text=Treti"));
        QVERIFY2(front.contains(QStringLiteral("edit:game3row_1_text=Treti"))
                     && front.contains(QStringLiteral("edit:game3row_0_text=Prvni"))
                     && front.contains(QStringLiteral("checked:cbQuestions")),
                 qPrintable(front.join('|')));
        click(QStringLiteral("game3row_0_answers"));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Odpovědi")), "no answer editor");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:leAnswer1=B"));
        QVERIFY2(front.contains(QStringLiteral("edit:leAnswer0=A")) && front.contains(QStringLiteral("checked:cbCorrect1"))
                     && !front.contains(QStringLiteral("checked:cbCorrect0")),
                 qPrintable(front.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("car-answers-reopened.png"));
        keys.press(zt::xtest::waitForDialog(x, QStringLiteral("Odpovědi")), XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Odpovědi")));
        keys.press(edited, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
    }

    // Decimal division on three lanes: 10, 11 or 12 divided by 3. The wrong
    // answers drawn on the road lie on whole numbers of their own, 2 and 3
    // (the whole numbers from 10 / 4 to 13 / 3), each with hundredths, and
    // none shows the right answer.
    void decimalDivisionLanes()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("deleni"));
        const QString path = folder + QStringLiteral("/deleni.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Deleni"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - deleni.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("division"), true);
        QVERIFY(window);
        const QString dialogTitle = QStringLiteral("Konfigurátor auta");
        const unsigned long dialog = insertFromPageMenu(x, describedPath, QStringLiteral("Hru"),
                                                        QStringLiteral("Auto..."), dialogTitle);
        QVERIFY(dialog);
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
        // A tank that lasts, a fast road, three lanes.
        retypeSpin(dialog, QStringLiteral("sbFuelMax"), QStringLiteral("999"));
        retypeSpin(dialog, QStringLiteral("sbRoadSpeedMax"), QStringLiteral("10"));
        retypeSpin(dialog, QStringLiteral("sbRoadSpeed"), QStringLiteral("10"));
        retypeSpin(dialog, QStringLiteral("sbLanes"), QStringLiteral("3"));
        QVERIFY(clickIndicator(x, QStringLiteral("cbMath")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Matematické příklady")).isEmpty());
        QVERIFY(clickIndicator(x, QStringLiteral("cbDivide")));
        click(QStringLiteral("tab:Dělení"));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Desetinná čísla"));
        QVERIFY2(front.contains(QStringLiteral("Desetinná čísla")), qPrintable(front.join('|')));
        retypeSpin(dialog, QStringLiteral("sbDivideFirstMax"), QStringLiteral("13"));
        retypeSpin(dialog, QStringLiteral("sbDivideFirstMin"), QStringLiteral("10"));
        retypeSpin(dialog, QStringLiteral("sbDivideSecondMax"), QStringLiteral("4"));
        retypeSpin(dialog, QStringLiteral("sbDivideSecondMin"), QStringLiteral("3"));
        QVERIFY(clickIndicator(x, QStringLiteral("cbDivideFloat")));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("checked:cbDivideFloat")).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("car-division-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        CarView game = gameWhen([](const CarView &v) { return v.buttons.contains(QStringLiteral("Hrát")); });
        QVERIFY2(game.valid, "no car game on the page");
        QCOMPARE(game.number("lanes"), 3);
        QVERIFY(zt::xtest::clickAsAHand(x, game.buttons.value(QStringLiteral("Hrát")).center()));
        const QStringList quotients{QStringLiteral("3.33"), QStringLiteral("3.67"), QStringLiteral("4")};
        for (int wave = 1; wave <= 3; ++wave) {
            // The wave waiting above the road, an answer on each lane.
            game = gameWhen([](const CarView &v) {
                return !v.driving()
                       || (v.text("wave") == QLatin1String("waiting") && v.number("rightLane") >= 0
                           && v.text("answers").count(QLatin1Char(':')) == 3);
            });
            QVERIFY2(game.driving(), qPrintable(QStringLiteral("wave %1: %2").arg(wave).arg(describedGame())));
            if (wave == 1)
                zt::xtest::saveScreenshot(x, QStringLiteral("car-division-lanes.png"));
            const QStringList lanes = game.text("answers").split(QLatin1Char(','));
            QCOMPARE(lanes.size(), 3);
            const int right = game.number("rightLane");
            QString rightText;
            QStringList wrongTexts;
            QSet<int> wholes;
            for (int lane = 0; lane < 3; ++lane) {
                QVERIFY2(lanes.at(lane).startsWith(QStringLiteral("%1:").arg(lane)), qPrintable(lanes.join('|')));
                const QString shown = lanes.at(lane).section(QLatin1Char(':'), 1);
                if (lane == right) {
                    rightText = shown;
                } else {
                    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+(\\.\\d{1,2})?$")).match(shown).hasMatch(),
                             qPrintable(shown));
                    wrongTexts << shown;
                    wholes.insert(int(std::floor(shown.toDouble())));
                }
            }
            QVERIFY2(quotients.contains(rightText), qPrintable(game.text("answers")));
            QCOMPARE(wholes, (QSet<int>{2, 3}));
            QVERIFY2(!wrongTexts.contains(rightText), qPrintable(game.text("answers")));
            // The wave sets off down the road; the next one comes after it.
            game = gameWhen([](const CarView &v) { return !v.driving() || v.text("wave") != QLatin1String("waiting"); });
        }
        program.kill();
        program.waitForFinished(10000);
    }
};

ZT_TEST_MAIN(TestCarProgram)
#include "tst_carprogram.moc"
