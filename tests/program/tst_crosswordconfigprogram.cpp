// test-needs: xvfb
// The crossword made in its configurator, as a teacher makes it with the
// configurator preferred: "Křížovka..." opens "Konfigurátor křížovky" with the
// background "bg1.png", the sounds "ok.mp3" and "err.mp3" and the help delay 3;
// "chata" typed into a new row shows CHATA with CH as its secret letter until
// T is chosen by its letter; its "Nastav" shows CH checked and fixed,
// and T is checked there; a second row PES is moved up, a third deleted after
// "Smazání". The clue column widened by its header stays wide in the next
// configurator of the run. Saved, inserted and opened again: the file holds
// both words with their letters; a file whose reading stops at a word is
// written over by OK only after "Přepsat konfiguraci?".
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QFile>
#include <QProcess>
#include <X11/keysym.h>

using zt::test::TestEnv;

namespace {

const char crosswordconfigTitle[] = "Konfigurátor křížovky";

QByteArray crosswordconfigRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList crosswordconfigWords(const QByteArray &text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n')).filter(QStringLiteral("<word "));
}

} // namespace

class TestCrosswordConfigProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // The named check box of the front dialog is checked, or not.
    void expectChecked(const QString &name, bool checked)
    {
        const QString line = QStringLiteral("checked:") + name;
        const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Předvyplněná písmena"));
        QVERIFY2(front.contains(line) == checked, qPrintable(line + QStringLiteral(" / ") + front.join(QLatin1Char('|'))));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
    }

    void configuratorLettersAndPartlyReadFile()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("krizovka"));
        const QString path = folder + QStringLiteral("/krizovka.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Křížovka"), QSize(1024, 768));
        const QString config = folder + QStringLiteral("/swf/user_swf/exc0001/tmpl12_sample.xml");
        const QString title = QStringLiteral("Quorvane - krizovka.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        command("invoke on_actionInsTmpl12Cfg_triggered");
        ++commandsSent;
        unsigned long dialog = zt::xtest::waitForDialog(x, QString::fromUtf8(crosswordconfigTitle));
        QVERIFY2(dialog, "no configurator");
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:soundSrcErr=err.mp3"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:bgImg=")), QStringLiteral("bg1.png"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:soundSrcOk=")), QStringLiteral("ok.mp3"));
        QCOMPARE(describedValue(front, QStringLiteral("combo:helpDelayCBox=")), QStringLiteral("3"));
        QVERIFY2(front.contains(QStringLiteral("Náhled")) && !front.contains(QStringLiteral("Zrušit")),
                 qPrintable(front.join(QLatin1Char('|'))));

        // CHATA: leaving the word's cell makes CH one letter.
        click(QStringLiteral("addWordButton"));
        typeInto(dialog, QStringLiteral("word_0"), QStringLiteral("chata"));
        expectDescribed(QStringLiteral("edit:word_0=CHATA"));
        keys.press(dialog, XK_Tab);
        expectDescribed(QStringLiteral("focus=order_0"));
        expectDescribed(QStringLiteral("combo:order_0=CH"));
        // The secret letter T, found by its letter in the closed box.
        keys.press(dialog, XK_t);
        expectDescribed(QStringLiteral("combo:order_0=T"));
        typeIntoShown(dialog, QStringLiteral("text_0"), QStringLiteral("Maly dum"));

        // "Nastav": CH checked and fixed, T checked by the teacher.
        click(QStringLiteral("letters_0"));
        const unsigned long letters = zt::xtest::waitForDialog(x, QStringLiteral("Předvyplněná písmena"));
        QVERIFY2(letters, "no letters dialog");
        expectChecked(QStringLiteral("letter_0"), true);
        expectChecked(QStringLiteral("letter_2"), false);
        clickBox(QStringLiteral("letter_0"));
        clickBox(QStringLiteral("letter_2"));
        expectDescribed(QStringLiteral("checked:letter_2"));
        expectChecked(QStringLiteral("letter_0"), true);
        zt::xtest::saveScreenshot(x, QStringLiteral("crossword-letters.png"));
        keys.press(letters, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Předvyplněná písmena")));

        // PES moved up over CHATA; a third row deleted after the question.
        click(QStringLiteral("addWordButton"));
        typeIntoShown(dialog, QStringLiteral("word_1"), QStringLiteral("PES"));
        typeIntoShown(dialog, QStringLiteral("text_1"), QStringLiteral("Kdo steka"));
        click(QStringLiteral("up_1"));
        expectDescribed(QStringLiteral("edit:word_0=PES"));
        expectDescribed(QStringLiteral("combo:order_1=T"));
        click(QStringLiteral("addWordButton"));
        expectDescribed(QStringLiteral("edit:word_2="));
        click(QStringLiteral("delete_2"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Smazání"), QString()), "no delete question");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:word_1=CHATA"));
        QVERIFY2(!front.join(QLatin1Char('|')).contains(QStringLiteral("edit:word_2=")), qPrintable(front.join('|')));

        // The clue column widened by dragging its header's edge.
        const QRect clue = locateOnScreen(QStringLiteral("text_0"));
        QVERIFY(!clue.isEmpty());
        const QPoint edge(clue.right() + 1, clue.top() - 10);
        QVERIFY(x.drag(edge, {edge + QPoint(20, 0), edge + QPoint(40, 0), edge + QPoint(60, 0)}));
        const QRect widened = locateOnScreen(QStringLiteral("text_0"));
        QVERIFY2(std::abs(widened.width() - clue.width() - 60) <= 3,
                 qPrintable(QStringLiteral("%1 -> %2").arg(clue.width()).arg(widened.width())));
        zt::xtest::saveScreenshot(x, QStringLiteral("crossword-configurator-table.png"));

        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(crosswordconfigTitle)));
        newExercise(QStringLiteral("Krizovka"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        const QStringList words{QStringLiteral("    <word char=\"1\" txt=\"Kdo steka\" img=\"\">PES</word>"),
                                QStringLiteral("    <word char=\"3\" txt=\"Maly dum\" img=\"\" use_ch=\"true\">+CHA+TA</word>")};
        QCOMPARE(crosswordconfigWords(crosswordconfigRead(config)), words);

        // The next configurator of this run shows the clue column as widened;
        // left with Escape, it inserts nothing.
        command("invoke on_actionInsTmpl12Cfg_triggered");
        ++commandsSent;
        dialog = zt::xtest::waitForDialog(x, QString::fromUtf8(crosswordconfigTitle));
        QVERIFY2(dialog, "no second configurator");
        click(QStringLiteral("addWordButton"));
        expectDescribed(QStringLiteral("edit:word_0="));
        const QRect again = locateOnScreen(QStringLiteral("text_0"));
        QVERIFY2(std::abs(again.width() - widened.width()) <= 1,
                 qPrintable(QStringLiteral("%1 -> %2").arg(widened.width()).arg(again.width())));
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(crosswordconfigTitle)));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");

        // The second word's letter position spoilt: the reading stops there.
        QByteArray spoilt = crosswordconfigRead(config);
        spoilt.replace("<word char=\"3\"", "<word char=\"x\"");
        {
            QFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(spoilt);
        }
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window on the second start");
        // The exercise is on the page before its menu is asked for.
        const QMap<QString, QString> shown = stateWhen([](const QMap<QString, QString> &state) {
            return state.value(QStringLiteral("pageItems")).contains(QStringLiteral("other:1"));
        });
        QVERIFY2(shown.value(QStringLiteral("pageItems")).contains(QStringLiteral("other:1")),
                 qPrintable(shown.value(QStringLiteral("pageItems"))));
        zt::xtest::saveScreenshot(x, QStringLiteral("crossword-second-start.png"));
        QVERIFY2(choosePageExerciseEdit(x, describedPath), "no \"Upravit cvičení...\" on the exercise");
        expectDescribed(QStringLiteral("Chyba při konverzi pořadí znaku na číslo"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Chyba"), QString()), "no reading message");
        dialog = zt::xtest::waitForDialog(x, QString::fromUtf8(crosswordconfigTitle));
        QVERIFY2(dialog, "no configurator after the message");
        expectDescribed(QStringLiteral("edit:word_0=PES"));

        // "Ne" keeps the file as it was and the configurator open.
        click(QStringLiteral("saveButton"));
        expectDescribed(QStringLiteral("Přepsat konfiguraci?"));
        zt::xtest::saveScreenshot(x, QStringLiteral("crossword-overwrite-question.png"));
        keys.press(zt::xtest::waitForDialog(x, QString::fromUtf8(crosswordconfigTitle)), XK_Escape);
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:word_0=PES"));
        QVERIFY2(!front.contains(QStringLiteral("Přepsat konfiguraci?")), qPrintable(front.join(QLatin1Char('|'))));
        QCOMPARE(crosswordconfigRead(config), spoilt);
        // "Ano" writes what the configurator holds and closes it.
        click(QStringLiteral("saveButton"));
        expectDescribed(QStringLiteral("Přepsat konfiguraci?"));
        keys.press(zt::xtest::waitForDialog(x, QString::fromUtf8(crosswordconfigTitle)), XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(crosswordconfigTitle)));
        const QStringList rewritten = crosswordconfigWords(crosswordconfigRead(config));
        QCOMPARE(rewritten.value(0), words.at(0));
        QCOMPARE(rewritten.size(), 2);
        QVERIFY2(closeSavingChanges(x, program, window), "the program did not end");
    }
};

ZT_TEST_MAIN(TestCrosswordConfigProgram)
#include "tst_crosswordconfigprogram.moc"
