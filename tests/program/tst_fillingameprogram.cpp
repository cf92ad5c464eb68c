// test-needs: xvfb
// The fill-in game "Doplňování a opravy" in the running program: a teacher
// inserts it ("Vložit › Hru › Doplňování a opravy...": the text "Pes štěká."
// with the gap "štěká", its answers "štěká", the right one, and "mňouká"), a
// pupil fills the gap with the wrong answer and presses the mascot, which
// blinks; after the pause the right answer makes it correct, and the next
// press starts the only text again with the gap empty. The row
// unlocked, the mascot is dragged aside. Saved and opened again: the gap's
// code and the mascot's new place in the configuration file; "Upravit hru..."
// then removes the gap with "Odstranit", Return on the focused "Ok" confirms,
// and the page and the file lose the gap.
#include "dialoginput.h"
#include "programprobe.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <X11/keysym.h>
#include <cmath>
#include <functional>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The game widget as the window describes it ("describe-games").
struct FillInGameView {
    bool valid = false;
    QRect onScreen;
    QString state;
    QRect mascot;
    QString mascotState;
    bool blinking = false;
    QRect picker;
    int rowHeight = 0;
    QStringList rows;
    QList<QRect> gapRects;
    QStringList gapTexts;
    QStringList gapFlags;
};

QRect fillingameRect(const QString &text)
{
    const QStringList n = text.split(QRegularExpression(QStringLiteral("[ ,]")));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

FillInGameView fillingameParse(const QString &line)
{
    FillInGameView view;
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() < 2)
        return view;
    view.onScreen = fillingameRect(fields[0]);
    const QString description = fields[1];
    const int gapsAt = description.indexOf(QLatin1String(" gaps="));
    if (gapsAt < 0)
        return view;
    for (const QString &word : description.left(gapsAt).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.startsWith(QLatin1String("state="))) {
            view.state = word.mid(6);
        } else if (word.startsWith(QLatin1String("mascot="))) {
            const QStringList parts = word.mid(7).split(QLatin1Char(':'));
            view.mascot = fillingameRect(parts.value(0));
            view.mascotState = parts.value(1);
            view.blinking = parts.contains(QStringLiteral("blinking"));
        } else if (word.startsWith(QLatin1String("picker="))) {
            const QStringList parts = word.mid(7).split(QLatin1Char(':'));
            view.picker = fillingameRect(parts.value(0));
            view.rowHeight = parts.value(1).toInt();
            view.rows = parts.value(2).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        }
    }
    for (const QString &gap : description.mid(gapsAt + 6).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = gap.split(QLatin1Char(':'));
        view.gapRects << fillingameRect(parts.value(0));
        view.gapTexts << parts.value(1);
        view.gapFlags << parts.mid(2).join(QLatin1Char(':'));
    }
    view.valid = !view.state.isEmpty();
    return view;
}

// Screen pixels per page unit: the mascot of a new game is 153 units wide.
double fillingameScale(const FillInGameView &view)
{
    return view.mascot.width() / 153.0;
}

QString fillingameOneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char('|'));
}

} // namespace

class TestFillInGameProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    FillInGameView gameWhen(const std::function<bool(const FillInGameView &)> &holds, int timeoutMs = 20000)
    {
        return describedGameWhen(fillingameParse, holds, timeoutMs);
    }

    // The gap pressed and the answer picked from the picker that opens; the
    // game once the gap shows it.
    FillInGameView fillGap(const FillInGameView &from, const QString &answer)
    {
        if (from.gapRects.size() != 1) {
            qWarning("gaps: %s", qPrintable(from.gapTexts.join('|')));
            return from;
        }
        if (!zt::xtest::clickAsAHand(x, from.gapRects.first().center()))
            return from;
        const FillInGameView open = gameWhen([](const FillInGameView &v) { return !v.picker.isEmpty(); });
        const int row = open.rows.indexOf(answer);
        if (row < 0 || open.rowHeight <= 0) {
            qWarning("no row %s in %s", qPrintable(answer), qPrintable(open.rows.join('|')));
            return open;
        }
        // Rows in the widget's units, the page scaled to the screen.
        const double scale = fillingameScale(open);
        const QPoint at(open.picker.center().x(),
                        open.picker.top() + int(std::lround((row + 0.5) * open.rowHeight * scale)));
        if (!zt::xtest::clickAsAHand(x, at))
            return open;
        return gameWhen([answer](const FillInGameView &v) {
            return v.picker.isEmpty() && v.gapTexts.value(0) == answer;
        });
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertPlayMoveAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("doplnovani"));
        const QString path = folder + QStringLiteral("/doplnovani.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Doplňování"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - doplnovani.zt");
        // The letters typed outside ASCII, on keys of their own.
        QVERIFY(keys.bindLetters(QStringLiteral("štěkámňouk")));
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true);
        QVERIFY(window);

        // "Vložit › Hru › Doplňování a opravy..." of the page's menu (whose
        // entry carries six dots there).
        const QString dialogTitle = QStringLiteral("Konfigurátor doplňování a oprav");
        const unsigned long dialog = insertFromPageMenu(x, describedPath, QStringLiteral("Hru"),
                                                        QStringLiteral("Doplňování a opravy......"), dialogTitle);
        QVERIFY(dialog);
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());

        // The text of the first tab, "štěká" selected with the keyboard.
        QVERIFY(retypeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("textEdit"), QStringLiteral("Pes štěká.")));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("rich:textEdit=Pes štěká."));
        QVERIFY2(front.contains(QStringLiteral("rich:textEdit=Pes štěká.")), qPrintable(front.join('|')));
        keys.press(dialog, XK_End);
        keys.press(dialog, XK_Left);
        for (int i = 0; i < 5; ++i)
            keys.press(dialog, XK_Left, 1 /* ShiftMask */);
        stateNow();
        click(QStringLiteral("btnSet"));

        // "Odpovědi": "štěká" and "mňouká", the first one ticked.
        const unsigned long answers = zt::xtest::waitForDialog(x, QStringLiteral("Odpovědi"));
        QVERIFY2(answers, "no answers dialog");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Odpovědi")).isEmpty());
        for (const QString &answer : {QStringLiteral("štěká"), QStringLiteral("mňouká")}) {
            QVERIFY(retypeIntoNamed(x, keys, describedPath, answers, QStringLiteral("lineEdit"), answer));
            QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:lineEdit=") + answer).isEmpty());
            click(QStringLiteral("btnAdd"));
            QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:lineEdit=")).isEmpty());
        }
        front = waitForDescribedFront(describedPath, QStringLiteral("list:listWidget=štěká|mňouká"));
        QVERIFY2(front.contains(QStringLiteral("list:listWidget=štěká|mňouká")), qPrintable(front.join('|')));
        QVERIFY(tabToField(keys, answers, describedPath, QStringLiteral("Odpovědi"), QStringLiteral("listWidget")));
        keys.press(answers, XK_Home);
        keys.press(answers, XK_space);
        stateNow();
        zt::xtest::saveScreenshot(x, QStringLiteral("fillingame-answers.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Odpovědi")));
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("fillingame-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The game on the page: one gap "..." and the neutral mascot.
        FillInGameView game = gameWhen([](const FillInGameView &v) {
            return v.state == QLatin1String("playing") && v.gapTexts == QStringList{QStringLiteral("...")}
                   && !v.mascot.isEmpty();
        });
        QVERIFY2(game.valid, "no fill-in game on the page");
        QCOMPARE(game.gapTexts, QStringList{QStringLiteral("...")});
        QCOMPARE(game.mascotState, QStringLiteral("neutral"));

        // The wrong answer: the mascot blinks.
        game = fillGap(game, QStringLiteral("mňouká"));
        QCOMPARE(game.gapTexts, QStringList{QStringLiteral("mňouká")});
        QVERIFY(zt::xtest::clickAsAHand(x, game.mascot.center()));
        game = gameWhen([](const FillInGameView &v) { return v.state != QLatin1String("playing"); });
        QCOMPARE(game.state, QStringLiteral("wrong"));
        QVERIFY2(game.blinking, qPrintable(describedGame()));

        // After the pause the game plays again; the right answer is correct.
        game = gameWhen([](const FillInGameView &v) { return v.state == QLatin1String("playing"); });
        QCOMPARE(game.state, QStringLiteral("playing"));
        QCOMPARE(game.mascotState, QStringLiteral("neutral"));
        QVERIFY(!game.blinking);
        game = fillGap(game, QStringLiteral("štěká"));
        QCOMPARE(game.gapTexts, QStringList{QStringLiteral("štěká")});
        QVERIFY(zt::xtest::clickAsAHand(x, game.mascot.center()));
        game = gameWhen([](const FillInGameView &v) { return v.state != QLatin1String("playing"); });
        QCOMPARE(game.state, QStringLiteral("correct"));
        QCOMPARE(game.mascotState, QStringLiteral("correct"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("fillingame-correct.png"));

        // The game has no end: its only text done, the mascot starts it again
        // with the gap empty. On a loaded machine the press can come before
        // the game takes presses again after the right answer; a pupil then
        // presses once more.
        const auto startedAgain = [](const FillInGameView &v) {
            return v.state == QLatin1String("playing") && v.gapTexts == QStringList{QStringLiteral("...")};
        };
        for (int presses = 0; presses < 4 && !startedAgain(game); ++presses) {
            QVERIFY(zt::xtest::clickAsAHand(x, game.mascot.center()));
            game = gameWhen(startedAgain, 8000);
        }
        QVERIFY2(startedAgain(game), qPrintable(describedGame()));
        QCOMPARE(game.mascotState, QStringLiteral("neutral"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("fillingame-again.png"));

        // The row unlocked through its menu (a point of the frame, away from
        // the text and the mascot), the mascot dragged 50 pixels to the right.
        const QPoint frame(game.onScreen.left() + 20, game.onScreen.bottom() - 20);
        QVERIFY(chooseFromContextMenu(x, describedPath, frame, QStringLiteral("Odemknout")));
        stateNow();
        const QRect before = game.mascot;
        const QPoint from = before.center();
        const QPoint to = from + QPoint(50, 0);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, to)));
        game = gameWhen([before](const FillInGameView &v) { return v.mascot.left() != before.left(); });
        QVERIFY2(std::abs(game.mascot.left() - before.left() - 50) <= 2,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before.left()).arg(game.mascot.left())));
        const QRect dragged = game.mascot;
        const int expectedLeft = 768 + int(std::lround((game.mascot.left() - before.left()) / fillingameScale(game)));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The row and the file as saved.
        const QVariantMap row = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game6_config.xml")), qPrintable(src));
        QFile config(folder + QLatin1Char('/') + src);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral("<text>Pes <option code=\"štěká;štěká|mňouká\">štěká</option>.\n</text>")),
                 qPrintable(fillingameOneLine(text)));
        // The element rewritten after the drag keeps its attributes, in any order.
        const QRegularExpressionMatch animation =
            QRegularExpression(QStringLiteral("<animation [^>]*/>")).match(text);
        QVERIFY2(animation.hasMatch(), qPrintable(fillingameOneLine(text)));
        const QString element = animation.captured(0);
        QVERIFY2(element.contains(QStringLiteral(" top=\"576\"")), qPrintable(element));
        const QRegularExpressionMatch left = QRegularExpression(QStringLiteral(" left=\"(\\d+)\"")).match(element);
        QVERIFY2(left.hasMatch(), qPrintable(element));
        const int savedLeft = left.captured(1).toInt();
        QVERIFY2(savedLeft > 768 && std::abs(savedLeft - expectedLeft) <= 1,
                 qPrintable(QStringLiteral("%1, expected %2").arg(savedLeft).arg(expectedLeft)));

        // Opened again: the same game, the mascot where it was left.
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("second"), true);
        QVERIFY(window);
        game = gameWhen([](const FillInGameView &v) { return v.state == QLatin1String("playing"); });
        QCOMPARE(game.gapTexts, QStringList{QStringLiteral("...")});
        QVERIFY2(std::abs(game.mascot.left() - dragged.left()) <= 2 && game.mascot.top() == dragged.top(),
                 qPrintable(QStringLiteral("%1,%2 after %3,%4").arg(game.mascot.left()).arg(game.mascot.top())
                                .arg(dragged.left()).arg(dragged.top())));

        // "Upravit hru..." shows the text with its gap; the caret put inside
        // the gap, "Odstranit" turns it back into plain text, and after OK the
        // game on the page has no gap left, also in the saved file.
        QVERIFY(chooseFromContextMenu(x, describedPath, QPoint(game.onScreen.left() + 20, game.onScreen.bottom() - 20),
                                      QStringLiteral("Upravit hru...")));
        const unsigned long edit = zt::xtest::waitForDialog(x, dialogTitle);
        QVERIFY2(edit, "no configurator from \"Upravit hru...\"");
        front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0"));
        QVERIFY2(front.contains(QStringLiteral("links:textEdit=0")) && front.contains(QStringLiteral("rich:textEdit=Pes štěká.")),
                 qPrintable(front.join('|')));
        click(QStringLiteral("textEdit"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("focus=textEdit")).isEmpty());
        keys.press(edit, XK_Home);
        for (int i = 0; i < 6; ++i)
            keys.press(edit, XK_Right);
        stateNow();
        zt::xtest::saveScreenshot(x, QStringLiteral("fillingame-caret-in-gap.png"));
        click(QStringLiteral("btnDel"));
        front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit="));
        QVERIFY2(front.contains(QStringLiteral("links:textEdit=")) && front.contains(QStringLiteral("rich:textEdit=Pes štěká.")),
                 qPrintable(front.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("fillingame-gap-removed.png"));
        // From "Odstranit" Tab goes on over "Zrušit" to "Ok", which takes
        // Return as a focused button does.
        QVERIFY(tabToField(keys, edit, describedPath, dialogTitle, QStringLiteral("btnOk")));
        keys.press(edit, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        game = gameWhen([](const FillInGameView &v) { return v.state == QLatin1String("playing") && v.gapTexts.isEmpty(); });
        QVERIFY2(game.valid && game.gapTexts.isEmpty(), qPrintable(describedGame()));
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
        QFile edited(folder + QLatin1Char('/') + src);
        QVERIFY(edited.open(QIODevice::ReadOnly));
        const QString editedText = QString::fromUtf8(edited.readAll());
        QVERIFY2(editedText.contains(QStringLiteral("<text>Pes štěká.")) && !editedText.contains(QStringLiteral("<option")),
                 qPrintable(fillingameOneLine(editedText)));
    }
};

ZT_TEST_MAIN(TestFillInGameProgram)
#include "tst_fillingameprogram.moc"
