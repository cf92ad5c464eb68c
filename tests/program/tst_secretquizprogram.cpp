// test-needs: xvfb
// The quiz with a secret word in the running program, made as a teacher
// makes it: "Kvíz s tajenkou..." of the page's menu opens "Konfigurátor kvízu
// s tajenkou", where two questions get their answers in "Odpovědi" (the right
// ones with the letters P and A, so the secret word reads PA) and the letters
// show at once; inserted over the page as "Cvičení" and played there as a
// pupil plays it: the right answer to question 1 puts P into the first box at
// once and counts right, a wrong answer to question 2 leaves the second box
// empty and counts wrong, and the final message gives the word PA. Saved and
// opened again: tmpl14_sample.xml holds the two questions and the word, and
// "Upravit cvičení..." shows them in the configurator. A question of blanks
// puts its letter into the word and the file, and is a gap once reopened. The
// same quiz made
// through "Průvodce kvízem s tajenkou" writes its file with the wizard's
// heading at top 0.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "crosswordscreen.h"
#include "dialoginput.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QString secretquizTitle = QStringLiteral("Konfigurátor kvízu s tajenkou");
// The player's colours: the question panel, an answer, a right and a wrong
// answer or box.
const QColor secretquizPanel(0xe6, 0xee, 0xfa);
const QColor secretquizAnswer(0xfd, 0xf3, 0xdc);
const QColor secretquizRight(0xb9, 0xe8, 0xa6);
const QColor secretquizWrong(0xf6, 0xb3, 0xa8);

// The question panel on the screen: the rows with a long run of its colour.
QRect secretquizFindPanel(const QImage &screen)
{
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        int run = 0;
        for (int x = 0; x < screen.width(); ++x) {
            run = zt::xtest::crosswordIs(screen.pixel(x, y), secretquizPanel) ? run + 1 : 0;
            if (run == 300) {
                int end = x;
                while (end + 1 < screen.width() && zt::xtest::crosswordIs(screen.pixel(end + 1, y), secretquizPanel))
                    ++end;
                found = found.united(QRect(x - 299, y, end - x + 300, 1));
                x = end;
            }
        }
    }
    return found;
}

// Whether the rectangle shows dark strokes (a letter).
bool secretquizHasLetter(const QImage &screen, const QRect &box)
{
    int dark = 0;
    const QRect inside = box.adjusted(3, 3, -3, -3).intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(screen.pixel(x, y)) < 100)
                ++dark;
    return dark >= 8;
}

} // namespace

class TestSecretQuizProgram : public zt::xtest::DialogInput<zt::xtest::PlayerProgramTest> {
    Q_OBJECT

    // Question row `row` typed, then its answers in "Odpovědi": each
    // letter and text, the one at `right` marked right.
    void enterQuestion(unsigned long dialog, int row, const QString &text,
                       const QList<std::pair<QString, QString>> &answers, int right,
                       const QString &newButton = QStringLiteral("newQuestButton"))
    {
        const QString n = QString::number(row);
        click(newButton);
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:question_") + n + QLatin1Char('='))
                     .isEmpty());
        typeIntoShown(dialog, QStringLiteral("question_") + n, text);
        click(QStringLiteral("answers_") + n);
        const unsigned long editor = zt::xtest::waitForDialog(x, QStringLiteral("Odpovědi"));
        QVERIFY2(editor, "no answers editor");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Odpovědi")).isEmpty());
        for (int a = 0; a < answers.size(); ++a) {
            const QString m = QString::number(a);
            click(QStringLiteral("newAnswerButton"));
            QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:letter_") + m + QLatin1Char('='))
                         .isEmpty());
            typeIntoShown(editor, QStringLiteral("letter_") + m, answers.at(a).first);
            typeIntoShown(editor, QStringLiteral("text_") + m, answers.at(a).second);
        }
        clickBox(QStringLiteral("right_") + QString::number(right));
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-answers-") + n + QStringLiteral(".png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Odpovědi")));
    }

    // The answers of the question shown, top to bottom, once count show.
    QList<QRect> answersOnScreen(const QRect &panel, int count)
    {
        return zt::xtest::crosswordWaitForCells(x, secretquizAnswer, panel, count);
    }

    // A fresh document of one empty page, the program started on it.
    unsigned long startOn(QProcess &program, const QString &path, const QString &title)
    {
        zt::test::writeEmptyDocument(path, QStringLiteral("Tajenka"), QSize(1024, 768));
        return startOnDocument(x, program, path, title, describedPath, QString(), true);
    }

    // "Kvíz s tajenkou..." of the page's menu.
    void chooseSecretQuiz()
    {
        const QRect view = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!view.isEmpty());
        QVERIFY2(chooseFromContextMenu(x, describedPath, view.center(),
                                       QStringList{QStringLiteral("Vložit"), QStringLiteral("Cvičení"),
                                                   QStringLiteral("Kvíz s tajenkou...")}),
                 "no \"Kvíz s tajenkou...\" in the page's menu");
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::requireStageAndPointer(x);
    }

    void configuratorInsertionAndPlay()
    {
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
        const QString folder = TestEnv::freshDir(QStringLiteral("tajenka"));
        const QString path = folder + QStringLiteral("/tajenka.zt");
        const QString title = QStringLiteral("Quorvane - tajenka.zt");
        QProcess program;
        unsigned long window = startOn(program, path, title);
        if (!window)
            return;
        chooseSecretQuiz();
        const unsigned long dialog = zt::xtest::waitForDialog(x, secretquizTitle);
        QVERIFY2(dialog, "no configurator");
        const QStringList opened = waitForDescribedFront(describedPath, secretquizTitle);
        // The button row ends in "Náhled" and OK, with no "Zrušit".
        QVERIFY2(opened.contains(QStringLiteral("Náhled")) && !opened.contains(QStringLiteral("Zrušit")),
                 qPrintable(opened.join(QLatin1Char('|'))));
        enterQuestion(dialog, 0, QStringLiteral("Kdo steka"), {{QStringLiteral("p"), QStringLiteral("pes")},
                                                               {QStringLiteral("k"), QStringLiteral("kocka")}}, 0);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(describedValue(waitForDescribedFront(describedPath, QStringLiteral("edit:solution=p")),
                                QStringLiteral("edit:solution=")),
                 QStringLiteral("p"));
        enterQuestion(dialog, 1, QStringLiteral("Cim se jezdi"), {{QStringLiteral("L"), QStringLiteral("lod")},
                                                                  {QStringLiteral("A"), QStringLiteral("auto")}}, 1);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(describedValue(waitForDescribedFront(describedPath, QStringLiteral("edit:solution=pA")),
                                QStringLiteral("edit:solution=")),
                 QStringLiteral("pA"));
        clickBox(QStringLiteral("cbOnTheFly"));
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-configurator.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, secretquizTitle));

        newExercise(QStringLiteral("Tajenka"));

        // The inserted quiz played on its page, the whole page in the view.
        fitPlayerPage(x, secretquizPanel);
        if (QTest::currentTestFailed())
            return;
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QRect panel = secretquizFindPanel(screen);
        QVERIFY2(panel.width() > 300, qPrintable(zt::xtest::screenRectText(panel)));
        const zt::xtest::PlayerPageOnScreen page(panel, QRectF(0, 200, 800, 600));
        const QRect secretLine(page.at(60, 90), page.at(660, 170));
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-page-start.png"));

        // Question 1: its right answer "pes" first.
        QList<QRect> answers = answersOnScreen(panel, 2);
        QCOMPARE(answers.size(), 2);
        QVERIFY(zt::xtest::crosswordClick(x, answers.at(0).center()));
        QList<QRect> rightBox;
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            rightBox = zt::xtest::crosswordCells(s, secretquizRight, secretLine);
            return rightBox.size() == 1;
        }).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(rightBox.size(), 1);
        QVERIFY2(secretquizHasLetter(screen, rightBox.at(0)), "no letter in the first box");
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-page-right.png"));

        // Question 2: the wrong answer "lod".
        QVERIFY(zt::xtest::crosswordClick(x, page.at(920, 495)));
        answers = answersOnScreen(panel, 2);
        QCOMPARE(answers.size(), 2);
        QVERIFY(zt::xtest::crosswordClick(x, answers.at(0).center()));
        QList<QRect> wrongBox;
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            wrongBox = zt::xtest::crosswordCells(s, secretquizWrong, secretLine);
            return wrongBox.size() == 1;
        }).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(wrongBox.size(), 1);
        QVERIFY(wrongBox.at(0).left() > rightBox.at(0).right());
        QVERIFY2(!secretquizHasLetter(screen, wrongBox.at(0)), "a letter in the second box");
        QVERIFY2(secretquizHasLetter(screen, zt::xtest::crosswordCells(screen, secretquizRight, secretLine).value(0)),
                 "the first box lost its letter");
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-page-end.png"));
        // The final message: the score and the word.
        const QString final = zt::xtest::readScreenText(screen, QRect(page.at(200, 200), page.at(650, 400)));
        QVERIFY2(final.contains(QStringLiteral("Tajenka:PA")), qPrintable(final));
        QVERIFY2(final.contains(QStringLiteral("1z2")), qPrintable(final));
        const QString counter = zt::xtest::readScreenText(screen, QRect(page.at(818, 104), page.at(1022, 200)));
        QVERIFY2(counter.contains(QStringLiteral("Správně:1")) && counter.contains(QStringLiteral("Chyba:1")),
                 qPrintable(counter));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-secretquiz-close.png"));
            QFAIL("the program did not end after its window was closed");
        }

        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl14.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Tajenka"));
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl14_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY(text.contains(QStringLiteral(" on_the_fly=\"true\" use_ch=\"false\">\npA\n<sol_label></sol_label>")));
        QCOMPARE(text.count(QStringLiteral("<question>")), 2);
        QVERIFY(text.contains(QStringLiteral("<question>Kdo steka\n<answer char=\"p\">pes</answer>\n"
                                             "<answer char=\"k\">kocka</answer>\n</question>")));
        QVERIFY(text.contains(QStringLiteral("<question>Cim se jezdi\n<answer char=\"L\">lod</answer>\n"
                                             "<answer char=\"A\">auto</answer>\n</question>")));

        // Opened again: "Upravit cvičení..." shows the questions and the word.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        const unsigned long again = editPageExercise(x, describedPath, secretquizTitle);
        QVERIFY(again);
        const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:solution=pA"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:solution=")), QStringLiteral("pA"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:question_0=")), QStringLiteral("Kdo steka"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:question_1=")), QStringLiteral("Cim se jezdi"));
        // The answers of question 2 as entered.
        click(QStringLiteral("answers_1"));
        const unsigned long editor = zt::xtest::waitForDialog(x, QStringLiteral("Odpovědi"));
        QVERIFY2(editor, "no answers editor");
        const QStringList shown = waitForDescribedFront(describedPath, QStringLiteral("edit:text_1=auto"));
        QCOMPARE(describedValue(shown, QStringLiteral("edit:letter_0=")), QStringLiteral("L"));
        QCOMPARE(describedValue(shown, QStringLiteral("edit:letter_1=")), QStringLiteral("A"));
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-edit.png"));
        keys.press(editor, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Odpovědi")));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, secretquizTitle));
        // Left without OK, the configurator changed nothing: closing asks nothing.
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    // A question whose text is only blanks is a question of its own: its
    // letter stands in the word shown and in the file, which writes the
    // question. Its text reads back empty, so the configurator opened again
    // shows a gap there.
    void blankQuestionBecomesGap()
    {
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
        const QString folder = TestEnv::freshDir(QStringLiteral("mezery"));
        const QString path = folder + QStringLiteral("/mezery.zt");
        const QString title = QStringLiteral("Quorvane - mezery.zt");
        QProcess program;
        unsigned long window = startOn(program, path, title);
        if (!window)
            return;
        chooseSecretQuiz();
        const unsigned long dialog = zt::xtest::waitForDialog(x, secretquizTitle);
        QVERIFY2(dialog, "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, secretquizTitle).isEmpty());
        enterQuestion(dialog, 0, QStringLiteral("Kdo steka"), {{QStringLiteral("p"), QStringLiteral("pes")}}, 0);
        if (QTest::currentTestFailed())
            return;
        enterQuestion(dialog, 1, QStringLiteral("   "), {{QStringLiteral("x"), QStringLiteral("xylofon")},
                                                         {QStringLiteral("y"), QStringLiteral("yeti")}}, 0);
        if (QTest::currentTestFailed())
            return;
        enterQuestion(dialog, 2, QStringLiteral("Cim se jezdi"), {{QStringLiteral("A"), QStringLiteral("auto")}}, 0);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(describedValue(waitForDescribedFront(describedPath, QStringLiteral("edit:solution=pxA")),
                                QStringLiteral("edit:solution=")),
                 QStringLiteral("pxA"));
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-blank-question.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, secretquizTitle));
        newExercise(QStringLiteral("Mezery"));
        // The whole page in the view, so that the exercise is found again.
        fitPlayerPage(x, secretquizPanel);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl14_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral(" use_ch=\"false\">\npxA\n")), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("<question>")), 3);
        QVERIFY(text.contains(QStringLiteral("<question>   \n<answer char=\"x\">xylofon</answer>\n"
                                             "<answer char=\"y\">yeti</answer>\n</question>")));

        // Opened again: the blank text is gone, and with it the letter.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        const unsigned long again = editPageExercise(x, describedPath, secretquizTitle);
        QVERIFY(again);
        const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:solution=p A"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:solution=")), QStringLiteral("p A"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:question_1=")), QString());
        QCOMPARE(describedValue(front, QStringLiteral("edit:question_2=")), QStringLiteral("Cim se jezdi"));
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-blank-reopened.png"));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, secretquizTitle));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    // An exercise whose file reads only in part ("Nenalezen tag timer."):
    // "Upravit cvičení..." shows the error, then the configurator with what
    // was read; "OK" asks "Přepsat konfiguraci?", "Ne" keeps the file as it
    // was and the configurator open, "Ano" writes it whole and closes.
    void aFileReadInPartIsWrittenOverOnlyWhenAsked()
    {
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
        const QString folder = TestEnv::freshDir(QStringLiteral("cast"));
        const QString path = folder + QStringLiteral("/cast.zt");
        QProcess program;
        const unsigned long window = startOn(program, path, QStringLiteral("Quorvane - cast.zt"));
        if (!window)
            return;
        chooseSecretQuiz();
        const unsigned long dialog = zt::xtest::waitForDialog(x, secretquizTitle);
        QVERIFY2(dialog, "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, secretquizTitle).isEmpty());
        enterQuestion(dialog, 0, QStringLiteral("Kdo steka"), {{QStringLiteral("p"), QStringLiteral("pes")}}, 0);
        if (QTest::currentTestFailed())
            return;
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, secretquizTitle));
        newExercise(QStringLiteral("Cast"));
        fitPlayerPage(x, secretquizPanel);
        if (QTest::currentTestFailed())
            return;

        // The file cut before its timer.
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl14_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QByteArray whole = config.readAll();
        config.close();
        const QByteArray cut = whole.left(whole.indexOf("<timer"));
        QVERIFY(cut.contains("<question>Kdo steka"));
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(cut);
        config.close();
        const auto fileNow = [&config] {
            config.open(QIODevice::ReadOnly);
            const QByteArray bytes = config.readAll();
            config.close();
            return bytes;
        };

        const unsigned long error = editPageExercise(x, describedPath, QStringLiteral("Chyba"));
        QVERIFY(error);
        const QString missing = QStringLiteral("Nenalezen tag timer.");
        QVERIFY2(waitForDescribedFront(describedPath, missing).contains(missing), "no reading error");
        keys.press(error, XK_Return);
        const unsigned long again = zt::xtest::waitForDialog(x, secretquizTitle);
        QVERIFY2(again, "no configurator after the error");
        const QStringList shown = waitForDescribedFront(describedPath, QStringLiteral("edit:question_0=Kdo steka"));
        QCOMPARE(describedValue(shown, QStringLiteral("edit:question_0=")), QStringLiteral("Kdo steka"));
        const QString asked = QStringLiteral("Přepsat konfiguraci?");
        for (const unsigned long answer : {XK_Escape, XK_Return}) {
            const QList<unsigned long> before = x.findWindows(secretquizTitle);
            click(QStringLiteral("saveButton"));
            QVERIFY2(waitForDescribedFront(describedPath, asked).contains(asked), "OK did not ask");
            unsigned long question = 0;
            for (const unsigned long w : x.findWindows(secretquizTitle))
                question = before.contains(w) ? question : w;
            QVERIFY2(question, "no question box");
            zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-overwrite-question.png"));
            keys.press(question, answer);
            if (answer == XK_Escape) {
                // "Ne": the configurator stays in front and the file as it was.
                QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:question_0=Kdo steka")).isEmpty());
                QCOMPARE(fileNow(), cut);
            }
        }
        // "Ano": written whole, with its timer and counter again.
        QVERIFY(zt::xtest::waitUntilGone(x, secretquizTitle));
        const QByteArray written = fileNow();
        QVERIFY2(written.contains("<question>Kdo steka") && written.contains("<timer ") && written.contains("<counter "),
                 written.constData());
        program.kill();
        program.waitForFinished(30000);
    }

    // The wizard: the two questions on its questions page, the word not shown
    // on the fly, Finish without the configurator; played, "Hotovo" judges
    // one question at a time. The file has the wizard's heading at top 0.
    void wizardInsertion()
    {
        zt::xtest::preferForNewExercises(QStringLiteral("wizard"));
        const QString folder = TestEnv::freshDir(QStringLiteral("pruvodce"));
        const QString path = folder + QStringLiteral("/pruvodce.zt");
        const QString title = QStringLiteral("Quorvane - pruvodce.zt");
        QProcess program;
        const unsigned long window = startOn(program, path, title);
        if (!window)
            return;
        chooseSecretQuiz();
        const unsigned long wizard = zt::xtest::waitForDialog(x, QStringLiteral("Průvodce kvízem s tajenkou"));
        QVERIFY2(wizard, "no wizard");
        clickBox(QStringLiteral("showAll"));
        click(QStringLiteral("nextButton"));
        QVERIFY2(typeIntoNamed(x, keys, describedPath, wizard, QStringLiteral("name"), QStringLiteral("Zvirata")),
                 "name");
        click(QStringLiteral("nextButton"));
        enterQuestion(wizard, 0, QStringLiteral("Kdo steka"), {{QStringLiteral("P"), QStringLiteral("pes")},
                                                               {QStringLiteral("K"), QStringLiteral("kocka")}}, 0,
                      QStringLiteral("btnNewQuestion"));
        if (QTest::currentTestFailed())
            return;
        enterQuestion(wizard, 1, QStringLiteral("Cim se jezdi"), {{QStringLiteral("A"), QStringLiteral("auto")}}, 0,
                      QStringLiteral("btnNewQuestion"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(describedValue(waitForDescribedFront(describedPath, QStringLiteral("edit:solution=PA")),
                                QStringLiteral("edit:solution=")),
                 QStringLiteral("PA"));
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-wizard-questions.png"));
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:solLabel=")).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-wizard-optional.png"));
        click(QStringLiteral("nextButton"));
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("Zobrazit v konfigurátoru"))
                    .contains(QStringLiteral("Zobrazit v konfigurátoru")));
        clickBox(QStringLiteral("showConf"));
        click(QStringLiteral("finishButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Průvodce kvízem s tajenkou")));
        newExercise(QStringLiteral("Tajenka"));
        fitPlayerPage(x, secretquizPanel);
        if (QTest::currentTestFailed())
            return;
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-wizard-page.png"));

        // The word not shown on the fly: "Hotovo" judges the question shown,
        // and only that one, and goes on to the next; the word comes out when
        // the last one is judged.
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QRect panel = secretquizFindPanel(screen);
        QVERIFY2(panel.width() > 300, qPrintable(zt::xtest::screenRectText(panel)));
        const zt::xtest::PlayerPageOnScreen page(panel, QRectF(0, 200, 800, 600));
        const QRect secretLine(page.at(60, 90), page.at(660, 170));
        const QRect counterArea(page.at(818, 104), page.at(1022, 200));
        const QRect finalArea(page.at(200, 200), page.at(650, 400));
        QList<QRect> answers = answersOnScreen(panel, 2);
        QCOMPARE(answers.size(), 2);
        QVERIFY(zt::xtest::crosswordClick(x, answers.at(0).center()));
        QVERIFY(zt::xtest::crosswordClick(x, page.at(925, 425)));
        QString counter;
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &shown) {
            counter = zt::xtest::readScreenText(shown, counterArea);
            return counter.contains(QStringLiteral("2/2"));
        }).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-wizard-judged.png"));
        QVERIFY2(counter.contains(QStringLiteral("Správně:1")) && counter.contains(QStringLiteral("Chyba:0"))
                     && counter.contains(QStringLiteral("2/2")),
                 qPrintable(counter));
        QVERIFY2(!zt::xtest::readScreenText(screen, finalArea).contains(QStringLiteral("Tajenka")),
                 "the game ended on the first question");
        QVERIFY2(zt::xtest::crosswordCells(screen, secretquizRight, secretLine).isEmpty(), "the word came out early");
        // Question 2 is shown, its one answer not judged; judged, the game ends.
        answers = answersOnScreen(panel, 1);
        QCOMPARE(answers.size(), 1);
        QVERIFY(zt::xtest::crosswordClick(x, answers.at(0).center()));
        QVERIFY(zt::xtest::crosswordClick(x, page.at(925, 425)));
        QString final;
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &shown) {
            final = zt::xtest::readScreenText(shown, finalArea);
            return final.contains(QStringLiteral("Tajenka:PA"));
        }).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("secretquiz-wizard-end.png"));
        QVERIFY2(final.contains(QStringLiteral("Tajenka:PA")) && final.contains(QStringLiteral("2z2")), qPrintable(final));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl14_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"0\" ")));
        QVERIFY(text.contains(QStringLiteral(">Zvirata</header>")));
        QVERIFY(text.contains(QStringLiteral(" on_the_fly=\"false\" use_ch=\"false\">\nPA\n")));
        QCOMPARE(text.count(QStringLiteral("<question>")), 2);
    }
};

ZT_TEST_MAIN(TestSecretQuizProgram)
#include "tst_secretquizprogram.moc"
