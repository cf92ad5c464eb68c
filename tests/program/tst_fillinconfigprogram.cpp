// test-needs: xvfb
// The fill-in exercise in the running program, made as a teacher makes it
// with the configurator preferred: "Doplňovací cvičení..." opens "Konfigurátor
// doplňovacího cvičení", a typed sentence gets one word as a gap with
// "Zadat volby" (the word right, two wrong choices), the typing mode's
// "Generuj" > "Matematika" adds two examples, and OK inserts it as "Cvičení".
// On the page a pupil types the sentence's gap right ("Správně: 1") and an
// example's wrong ("Chyba: 1", the gap marked wrong).
// Saved and opened again: the "web" row and the page's marks, the gap codes of
// tmpl2_sample.xml, and "Upravit cvičení..." showing the text with its gaps;
// a line typed there after the last gap is saved as text of its own.
// A second exercise: a second gap starts with a copy of the first gap's
// choices, of which only the right one is typed anew. A third: the sign ">"
// made a gap is offered and written as the sign.
#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "fillinscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::FillInLayout;
using zt::xtest::Keyboard;
using zt::xtest::fillinClick;
using zt::xtest::fillinGap;
using zt::xtest::fillinRight;
using zt::xtest::fillinSheet;
using zt::xtest::fillinSheetOnPage;
using zt::xtest::fillinTypeAnswer;
using zt::xtest::fillinWaitForBands;
using zt::xtest::fillinWrong;
using zt::xtest::XClient;

namespace {

// This one text finds the dialog's window, recognises it in the front description and tells when
// it is gone, so a changed dialog title stops all the test methods.
const QString fillinconfigprogramTitle = QStringLiteral("Konfigurátor doplňovacího cvičení");

} // namespace

// Each test method writes a document into a folder of its own and runs its own process, so none
// needs the result of another. They follow one path: make gaps in the configurator, insert the
// exercise, save, end the program, then read the exercise's XML from the disk. Where a method
// sends a command itself, it raises commandsSent before it asks for the state.
class TestFillInConfigProgram : public zt::xtest::DialogInput<zt::xtest::FillInProgramTest> {
    Q_OBJECT

    void focus(const QString &name, const QPoint &at = QPoint())
    {
        // An empty rectangle means the named widget was not found on the screen; clicking its
        // centre would then hit an unrelated place.
        const QRect rect = locateOnScreen(name);
        QVERIFY2(!rect.isEmpty(), qPrintable(name));
        // The second argument is an offset from the widget's top left corner, not a screen point.
        // A null point, which QPoint(0, 0) is too, stands for the centre.
        QVERIFY(zt::xtest::clickOnScreen(x, at.isNull() ? rect.center() : rect.topLeft() + at));
        // Keys sent after the click must reach this widget, so the method returns only when the
        // description names it as the focus.
        QVERIFY2(!waitForDescribedFront(describedPath, QStringLiteral("focus=") + name).isEmpty(), qPrintable(name));
    }

    // A point in the editor below its text: the cursor goes to the text's end.
    QPoint belowTheText()
    {
        // The result is a screen point, while focus() wants an offset, hence the callers subtract
        // the editor's top left corner. For an editor at (100, 100) of 400 by 300 pixels, the
        // bottom is 399, the point is (299, 387) and the offset (199, 287).
        const QRect rect = locateOnScreen(QStringLiteral("textEdit"));
        return QPoint(rect.center().x(), rect.bottom() - 12);
    }

    // The inserted exercise played on the page as a pupil plays it: the
    // sentence's gap typed right, the first example's typed 0, which no sum
    // of 1..9 gives.
    void playOnThePage()
    {
        // A check that fails inside a helper returns from that helper only. The test's state is
        // therefore asked before the returned layout is used.
        const FillInLayout page = showFillInArea(x, fillinSheet, fillinSheetOnPage);
        if (QTest::currentTestFailed())
            return;
        // One gap comes from the sentence and two from the generated examples. The indexes below
        // rely on the sentence's gap being first in the list.
        const QList<QRect> gaps = fillinWaitForBands(x, fillinGap, page.area, 3);
        QCOMPARE(gaps.size(), 3);
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-page.png"));
        // The gaps are located once, before anything is answered. A gap that has been judged no
        // longer counts among the open ones, so a later search would give other indexes.
        const QPoint example = gaps[1].center();

        QVERIFY(fillinClick(x, gaps[0].center()));
        QVERIFY(fillinTypeAnswer(x, QStringLiteral("mesto")));
        // The last two numbers are the right and wrong answers so far: 1 and 0 after "mesto", then
        // 1 and 1 after the wrong example.
        expectJudged(x, page, fillinRight, gaps[0].center(), 1, 0);
        QVERIFY(fillinClick(x, example));
        QVERIFY(fillinTypeAnswer(x, QStringLiteral("0")));
        const QImage screen = expectJudged(x, page, fillinWrong, example, 1, 1);
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-played.png"));
        // The third gap is still open.
        QCOMPARE(zt::xtest::fillinBands(screen, fillinGap, page.area).size(), 1);
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::requireStageAndPointer(x);
        // Set before the first program start, as the test methods wait for the configurator right
        // after the insert command.
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
    }

    // A second gap starts with a copy of the first gap's choices: the wrong
    // ones need not be typed again, the right one is typed over its row.
    void secondGapStartsFromTheFirstGapsChoices()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("dvemezery"));
        const QString path = folder + QStringLiteral("/dvemezery.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Doplňování"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - dvemezery.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");
        command("invoke on_actionInsTmpl2Cfg_triggered");
        ++commandsSent;
        // Two waits follow each other: the first gives the window the keys are sent to, the second
        // makes sure the dialog is the one in front.
        const unsigned long dialog = zt::xtest::waitForDialog(x, fillinconfigprogramTitle);
        QVERIFY2(dialog, "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, fillinconfigprogramTitle).isEmpty());

        // The first word a gap with two wrong choices.
        typeInto(dialog, QStringLiteral("textEdit"), QStringLiteral("byl bil"));
        // Typing leaves the cursor at the end, so it goes back to the start first.
        // Ctrl+Shift+Right in a Qt text edit selects up to the start of the next word, here "byl"
        // and the blank behind it; the offered choice and the saved code are expected without that
        // blank.
        keys.press(dialog, XK_Home);
        keys.press(dialog, XK_Right, ControlMask | ShiftMask);
        click(QStringLiteral("zadatButton"));
        const unsigned long first = zt::xtest::waitForDialog(x, QStringLiteral("Volby"));
        QVERIFY2(first, "no choices dialog");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Volby")).isEmpty());
        // The box marks the first row as the right choice. That row already holds the selected
        // word, so only the wrong ones are typed.
        clickBox(QStringLiteral("cb1"));
        typeInto(first, QStringLiteral("e2"), QStringLiteral("bilo"));
        typeInto(first, QStringLiteral("e3"), QStringLiteral("bylo"));
        click(QStringLiteral("okButton"));
        // The description lists the gaps by number, counted from 0 and joined by bars. One gap
        // reads "0", two read "0|1".
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("links:textEdit=")), QStringLiteral("0"));

        // The second word: the first gap's choices offered, the right one retyped.
        focus(QStringLiteral("textEdit"), belowTheText() - locateOnScreen(QStringLiteral("textEdit")).topLeft());
        // From the end of the text the last word is selected backwards, which takes "bil" without
        // a blank.
        keys.press(dialog, XK_End, ControlMask);
        keys.press(dialog, XK_Left, ControlMask | ShiftMask);
        click(QStringLiteral("zadatButton"));
        const unsigned long second = zt::xtest::waitForDialog(x, QStringLiteral("Volby"));
        QVERIFY2(second, "no choices dialog");
        // The wait is for the last copied row, so that the two rows above it are filled as well
        // when they are compared.
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:e3=bylo"));
        // The row shows "byl", although "bil" is the word selected: the copy includes the first
        // gap's right choice, and this is why that row is retyped below.
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("edit:e1=")), QStringLiteral("byl"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("edit:e2=")), QStringLiteral("bilo"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("edit:e3=")), QStringLiteral("bylo"));
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-second-gap.png"));
        retypeInto(second, QStringLiteral("e1"), QStringLiteral("bil"));
        // The dialog has to show the new word before OK is clicked, or the old one could be taken
        // over.
        expectDescribed(QStringLiteral("edit:e1=bil"));
        click(QStringLiteral("okButton"));
        front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0|1"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("links:textEdit=")), QStringLiteral("0|1"));
        // A gap shows its right choice as its text, so the sentence reads as it was typed. Had the
        // retyping failed, it would read "byl byl".
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("rich:textEdit=")), QStringLiteral("byl bil"));
        click(QStringLiteral("saveButton"));
        // The configurator has to be closed before newExercise() goes on with the insertion.
        QVERIFY(zt::xtest::waitUntilGone(x, fillinconfigprogramTitle));
        newExercise(QStringLiteral("Mezery"));
        command("invoke on_actionSave_triggered");
        ++commandsSent;
        // The returned state is not looked at. The call stands between the save command and the
        // request to close, as the file read below has to be written by then.
        stateNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The exercise's files lie in a folder beside the document, and exc0001 is the first
        // exercise of this new one. The file is read only after the program has ended.
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl2_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        // The choices, then the right one: the copied wrong ones kept in both.
        QVERIFY2(text.contains(QStringLiteral("code=\"S;byl;bilo;bylo;byl;\""))
                     && text.contains(QStringLiteral("code=\"S;bil;bilo;bylo;bil;\"")),
                 qPrintable(text.split(QLatin1Char('\n')).filter(QStringLiteral("<option ")).join(QLatin1Char(' '))));
    }

    // A sign selected as a gap is offered as the sign itself, not in the
    // editor's HTML form, and the file keeps it as the pupil is to see it.
    void aSignAsItReads()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("znamenka"));
        const QString path = folder + QStringLiteral("/znamenka.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Znaménka"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - znamenka.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");
        command("invoke on_actionInsTmpl2Cfg_triggered");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, fillinconfigprogramTitle);
        QVERIFY2(dialog, "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, fillinconfigprogramTitle).isEmpty());
        typeInto(dialog, QStringLiteral("textEdit"), QStringLiteral("5 > 3"));
        // In "5 > 3" the cursor goes to position 0, then over the 5 and the blank to position 2.
        // Shift+Right selects the one character from 2 to 3, the sign without the blanks around
        // it.
        keys.press(dialog, XK_Home);
        keys.press(dialog, XK_Right);
        keys.press(dialog, XK_Right);
        keys.press(dialog, XK_Right, ShiftMask);
        click(QStringLiteral("zadatButton"));
        const unsigned long options = zt::xtest::waitForDialog(x, QStringLiteral("Volby"));
        QVERIFY2(options, "no choices dialog");
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:e1=>"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("edit:e1=")), QStringLiteral(">"));
        clickBox(QStringLiteral("cb1"));
        // The wrong choice is a sign too, and one that XML text cannot hold unescaped, so both
        // directions of the conversion are covered.
        typeInto(options, QStringLiteral("e2"), QStringLiteral("<"));
        click(QStringLiteral("okButton"));
        front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("rich:textEdit=")), QStringLiteral("5 > 3"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, fillinconfigprogramTitle));
        newExercise(QStringLiteral("Znamenka"));
        command("invoke on_actionSave_triggered");
        ++commandsSent;
        stateNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl2_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        // In the raw file "&gt;;" is the escaped sign followed by the separator. Once the XML is
        // parsed the code reads "S;>;<;>;", which is why the semicolons of the entities do not
        // split a choice. The blanks around the gap stay in the question's text.
        QVERIFY2(text.contains(QStringLiteral("<question>5 <option code=\"S;&gt;;&lt;;&gt;;\" /> 3</question>")),
                 qPrintable(text.mid(text.indexOf(QStringLiteral("<question>")), 200)));
    }

    // A gap whose file gives it twelve choices: "Volby" shows the first ten,
    // and OK keeps the two it could not show behind them.
    void choicesBeyondTheRowsKept()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("dvanact"));
        const QString path = folder + QStringLiteral("/dvanact.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Doplňování"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - dvanact.zt");
        QProcess program;
        // Both the variable and the QProcess serve two runs. The second start is possible because
        // the first run is waited for until it has finished.
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");
        command("invoke on_actionInsTmpl2Cfg_triggered");
        ++commandsSent;
        unsigned long dialog = zt::xtest::waitForDialog(x, fillinconfigprogramTitle);
        QVERIFY2(dialog, "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, fillinconfigprogramTitle).isEmpty());
        typeInto(dialog, QStringLiteral("textEdit"), QStringLiteral("mesto je velke"));
        keys.press(dialog, XK_Home);
        keys.press(dialog, XK_Right, ControlMask | ShiftMask);
        click(QStringLiteral("zadatButton"));
        const unsigned long first = zt::xtest::waitForDialog(x, QStringLiteral("Volby"));
        QVERIFY2(first, "no choices dialog");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Volby")).isEmpty());
        clickBox(QStringLiteral("cb1"));
        // One wrong choice is enough here: the gap is needed only so that the file has a code to
        // be replaced.
        typeInto(first, QStringLiteral("e2"), QStringLiteral("vesnice"));
        click(QStringLiteral("okButton"));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("links:textEdit=")), QStringLiteral("0"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, fillinconfigprogramTitle));
        newExercise(QStringLiteral("Dvanact"));
        command("invoke on_actionSave_triggered");
        ++commandsSent;
        stateNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The gap's twelve choices, as a file from elsewhere may give them.
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl2_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(config.readAll());
        // The same QFile is opened again for writing, which needs it closed first.
        config.close();
        QStringList twelve;
        for (int k = 1; k <= 12; ++k)
            twelve << QStringLiteral("c%1").arg(k);
        // The pattern takes the whole attribute up to its closing quote. The exercise has a single
        // gap, so the replacement below touches one code.
        const QRegularExpression code(QStringLiteral("code=\"S;[^\"]*\""));
        // Without a match the replacement would change nothing, and the test would go on with the
        // two choices typed above.
        QVERIFY2(code.match(text).hasMatch(), qPrintable(text));
        // The new code reads "S;c1;c2;" and so on to "c12;c1;", the last entry naming c1 as the
        // right choice.
        text.replace(code, QStringLiteral("code=\"S;") + twelve.join(QLatin1Char(';')) + QStringLiteral(";c1;\""));
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(text.toUtf8());
        config.close();

        // Opened again, the gap's choices edited: the second row changed.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        dialog = editPageExercise(x, describedPath, fillinconfigprogramTitle);
        QVERIFY(dialog);
        front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0"));
        // The sentence now starts with c1 in place of "mesto", which shows that the choices were
        // read from the changed file.
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("rich:textEdit=")), QStringLiteral("c1 je velke"));
        focus(QStringLiteral("textEdit"));
        // The cursor ends up between the c and the 1, inside the existing gap and with nothing
        // selected. The button then has to open that gap's choices.
        keys.press(dialog, XK_Home, ControlMask);
        keys.press(dialog, XK_Right);
        click(QStringLiteral("zadatButton"));
        const unsigned long options = zt::xtest::waitForDialog(x, QStringLiteral("Volby"));
        QVERIFY2(options, "no choices dialog");
        // The tenth row is the last one shown, so the others are filled when it is. c11 and c12
        // appear nowhere in the dialog.
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:e10=c10"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("edit:e1=")), QStringLiteral("c1"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("edit:e10=")), QStringLiteral("c10"));
        // A visible row is changed so that OK has something new to write. An untouched code in the
        // file would not show that the hidden choices survive an edit.
        retypeInto(options, QStringLiteral("e2"), QStringLiteral("X"));
        expectDescribed(QStringLiteral("edit:e2=X"));
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-twelve-choices.png"));
        click(QStringLiteral("okButton"));
        // The choices dialog has to give way to the configurator before saveButton is clicked
        // there.
        QVERIFY(!waitForDescribedFront(describedPath, fillinconfigprogramTitle).isEmpty());
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, fillinconfigprogramTitle));
        command("invoke on_actionSave_triggered");
        ++commandsSent;
        stateNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        QVERIFY(config.open(QIODevice::ReadOnly));
        text = QString::fromUtf8(config.readAll());
        // Index 1 is row e2. The expected code is "S;c1;X;c3;" and so on to "c12;c1;", with c11
        // and c12 in their old places and c1 still the right choice.
        twelve[1] = QStringLiteral("X");
        const QString kept = QStringLiteral("code=\"S;") + twelve.join(QLatin1Char(';')) + QStringLiteral(";c1;\"");
        QVERIFY2(text.contains(kept),
                 qPrintable(text.split(QLatin1Char('\n')).filter(QStringLiteral("<option ")).join(QLatin1Char(' '))));
    }

    // Two runs on one document. In the first the exercise is built, played on the page and saved
    // with a command; in the second it is edited and saved by way of the question asked on
    // closing. The file is checked after each run.
    void configuratorAndInsertion()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("doplnovani"));
        const QString path = folder + QStringLiteral("/doplnovani.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Doplňování"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - doplnovani.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        command("invoke on_actionInsTmpl2Cfg_triggered");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, fillinconfigprogramTitle);
        QVERIFY2(dialog, "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, fillinconfigprogramTitle).isEmpty());

        // The sentence, its fourth word selected and made a gap.
        typeInto(dialog, QStringLiteral("textEdit"), QStringLiteral("Praha je hlavni mesto Ceska."));
        keys.press(dialog, XK_Home);
        // Three steps of Ctrl+Right pass "Praha", "je" and "hlavni" and leave the cursor before
        // "mesto", which the next press selects.
        for (int k = 0; k < 3; ++k)
            keys.press(dialog, XK_Right, ControlMask);
        keys.press(dialog, XK_Right, ControlMask | ShiftMask);
        click(QStringLiteral("zadatButton"));
        const unsigned long options = zt::xtest::waitForDialog(x, QStringLiteral("Volby"));
        QVERIFY2(options, "no choices dialog");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Volby")).isEmpty());
        clickBox(QStringLiteral("cb1"));
        typeInto(options, QStringLiteral("e2"), QStringLiteral("Brno"));
        typeInto(options, QStringLiteral("e3"), QStringLiteral("Ostrava"));
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-choices.png"));
        click(QStringLiteral("okButton"));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("links:textEdit=")), QStringLiteral("0"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("rich:textEdit=")),
                 QStringLiteral("Praha je hlavni mesto Ceska."));

        // The typing mode, whose context menu offers the generator.
        click(QStringLiteral("mode"));
        // Down takes the entry below the current one, so this relies on "Doplňování" following the
        // mode a new exercise starts with.
        keys.press(dialog, XK_Down);
        keys.press(dialog, XK_Return);
        front = waitForDescribedFront(describedPath, QStringLiteral("combo:mode=Doplňování"));
        QVERIFY(front.contains(QStringLiteral("combo:mode=Doplňování")));
        // A new line at the end for the examples.
        focus(QStringLiteral("textEdit"), belowTheText() - locateOnScreen(QStringLiteral("textEdit")).topLeft());
        // The cursor goes behind "Ceska." and Return opens a second line. Without it the first
        // example would run on in the sentence's line, and the reopened text would not have the
        // three lines expected below.
        keys.press(dialog, XK_End, ControlMask);
        keys.press(dialog, XK_Return);
        // The menu over the dialog, its entries found where they show.
        QVERIFY(zt::xtest::clickOnScreen(x, belowTheText(), 3));
        click(QStringLiteral("Generuj"));
        click(QStringLiteral("Matematika"));
        const unsigned long generator = zt::xtest::waitForDialog(x, QStringLiteral("Generátor cvičení - Nastavení"));
        QVERIFY2(generator, "no generator");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Generátor cvičení - Nastavení")).isEmpty());
        // Two examples with plus as their operation and a sum of at most 9; the patterns and
        // ranges checked in the saved file rest on these settings.
        typeInto(generator, QStringLiteral("cntOfPieces"), QStringLiteral("2"));
        click(QStringLiteral("butPlus"));
        typeInto(generator, QStringLiteral("maxSum"), QStringLiteral("9"));
        click(QStringLiteral("okButton"));
        // The generator's two gaps continue the numbering after the sentence's gap 0.
        front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0|1|2"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("links:textEdit=")), QStringLiteral("0|1|2"));
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-configurator.png"));

        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, fillinconfigprogramTitle));
        newExercise(QStringLiteral("Mesta"));
        playOnThePage();
        // The checks in playOnThePage() return only from that method, so a failure there has to be
        // asked for here to stop the test.
        if (QTest::currentTestFailed())
            return;
        command("invoke on_actionSave_triggered");
        ++commandsSent;
        stateNow();
        // After the save the program has to report the plain title, the same text the window was
        // found by at the start.
        QCOMPARE(waitForProbe(QStringLiteral("title"), title).value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            // The picture is taken while the program is still open, so it shows what is on the
            // screen when the closing hangs.
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-close.png"));
            QTest::qWait(1000);
            QFAIL("the program did not end after its window was closed");
        }

        // The saved rows and the configuration file.
        QMap<QString, QVariantMap> items = zt::xtest::readItemsByType(path);
        // A missing "web" row gives an empty map here, and the first comparison below then fails
        // on an empty src.
        const QVariantMap web = items.value(QStringLiteral("web"));
        // The path is relative to the document's folder and names the same exc0001 folder from
        // which the configuration is read below.
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl2.html"));
        // Width and height are those the empty document was written with, so the exercise covers
        // the whole page.
        QCOMPARE(web.value(QStringLiteral("width")).toInt(), 1024);
        QCOMPARE(web.value(QStringLiteral("height")).toInt(), 768);
        QCOMPARE(web.value(QStringLiteral("script")).toString(), QStringLiteral("jquery.js"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Mesta"));
        const QList<QVariantMap> pages = zt::xtest::readRows(path, QStringLiteral("select name, exc, hidden from pages"));
        // The exercise went onto the page the document already had; no second page was added.
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.at(0).value(QStringLiteral("exc")).toInt(), 1);

        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl2_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n")));
        QVERIFY(text.contains(QStringLiteral("<keyb state=\"on\" />")));
        QCOMPARE(text.count(QStringLiteral("<option ")), 3);
        // The gap was made before the mode was changed, yet it has to be saved in the typing form.
        // That form starts with T, names the right word, then lists all the choices joined by
        // bars, and has no closing semicolon, unlike the S form.
        QVERIFY2(text.contains(QStringLiteral("<question>Praha je hlavni <option code=\"T;mesto;mesto|Brno|Ostrava\" /> "
                                              "Ceska.</question>")),
                 qPrintable(text.mid(text.indexOf(QStringLiteral("<question>")), 300)));
        // Each example's gap names its result as its right answer.
        static const QRegularExpression example(
            QStringLiteral("<question>(\\d+) \\+ (\\d+) = <option code=\"T;(\\d+);(\\d+)\" /></question>"));
        int examples = 0;
        for (auto it = example.globalMatch(text); it.hasNext(); ++examples) {
            const QRegularExpressionMatch m = it.next();
            // For "4 + 3 = " the sum is 7, and the code has to read "T;7;7": the result stands
            // there twice, and both places are compared.
            const int sum = m.captured(1).toInt() + m.captured(2).toInt();
            QCOMPARE(m.captured(3).toInt(), sum);
            QCOMPARE(m.captured(4).toInt(), sum);
            // The range also backs playOnThePage(), where 0 is typed as an answer that has to be
            // wrong.
            QVERIFY(sum >= 1 && sum <= 9);
        }
        // The loop passes when the pattern matches nothing, so the number of examples is checked
        // as well.
        QCOMPARE(examples, 2);

        // Opened again: "Upravit cvičení..." shows the text with its three gaps.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        const unsigned long again = editPageExercise(x, describedPath, fillinconfigprogramTitle);
        QVERIFY(again);
        front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0|1|2"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("links:textEdit=")), QStringLiteral("0|1|2"));
        // The description writes a line break as a backslash and an n, two characters. Splitting
        // at a real line break would leave the whole text as one line.
        const QStringList lines = zt::xtest::describedValue(front, QStringLiteral("rich:textEdit=")).split(QStringLiteral("\\n"));
        QCOMPARE(lines.value(0), QStringLiteral("Praha je hlavni mesto Ceska."));
        QCOMPARE(lines.size(), 3);
        // The gap shows its result as text, so an example reads like "4 + 3 = 7". The numbers
        // differ between runs, hence a pattern.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ \\+ \\d+ = \\d+$")).match(lines.value(1)).hasMatch(),
                 qPrintable(lines.value(1)));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("combo:mode=")), QStringLiteral("Doplňování"));
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-reopened.png"));
        // A line typed after the last example's gap is text of its own, not
        // more of that gap's link.
        focus(QStringLiteral("textEdit"), belowTheText() - locateOnScreen(QStringLiteral("textEdit")).topLeft());
        // The cursor lands right behind the last gap. Text typed in a Qt text edit takes the
        // format found at the cursor, which here could be that gap's link, so a plain line after
        // it is the case to test.
        keys.press(again, XK_End, ControlMask);
        keys.press(again, XK_Return);
        keys.type(again, QStringLiteral("7"));
        QString typed;
        // The examples' numbers are not known beforehand, so the description is read as it stands
        // in each round and only its ending is compared. The limit of 200 rounds ends the loop
        // when the 7 never shows.
        for (int k = 0; k < 200 && !typed.endsWith(QStringLiteral("\\n7")); ++k) {
            front = waitForDescribedFront(describedPath, QString(), 0);
            typed = zt::xtest::describedValue(front, QStringLiteral("rich:textEdit="));
        }
        QVERIFY2(typed.endsWith(QStringLiteral("\\n7")), qPrintable(typed));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("links:textEdit=")), QStringLiteral("0|1|2"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, fillinconfigprogramTitle));
        // No save command is sent in this run: the typed line reaches the file through the
        // question the program asks on closing.
        QVERIFY2(closeSavingChanges(x, program, window), "the closing asked nothing, or the program did not end");
        // The file is still open from the first check. Closing and opening it again makes the read
        // start at the beginning of the newly written text.
        config.close();
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString edited = QString::fromUtf8(config.readAll());
        // The 7 has to be a question of its own with no option in it, directly behind the last
        // example's closing tag.
        QVERIFY2(edited.contains(QStringLiteral("</question><question>7</question>")),
                 qPrintable(edited.mid(edited.indexOf(QStringLiteral("<question>")), 400)));
        // The count is still three, so the new line neither added a gap nor cost one.
        QCOMPARE(edited.count(QStringLiteral("<option ")), 3);
    }
};

ZT_TEST_MAIN(TestFillInConfigProgram)
#include "tst_fillinconfigprogram.moc"
