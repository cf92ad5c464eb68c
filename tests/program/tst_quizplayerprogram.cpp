// test-needs: xvfb
// The staged program with an exercise page of the quiz template: a locked
// "web" row over the whole page that plays the exercise folder's
// tmpl11_sample.xml (three questions; the answers in colours, the right one
// in green; the second question with two right answers) with the program's
// own player, through the local server. Played as a pupil plays it, with the
// mouse: the right answer of question 1 and "Hotovo" count under
// "Správně:"; only one of the two right answers of question 2 counts under
// "Chyba:"; question 3 answered right, the evaluation shows "2 z 3" and the
// text of its band.

#include "support/testenv.h"
#include "quizscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>

using zt::xtest::XClient;

class TestQuizPlayerProgram : public zt::xtest::QuizProgramTest {
    Q_OBJECT

private slots:
    void answerRightAndWrong()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Playing p;
        if (!startQuiz(x, p, QStringLiteral("tmpl11"), QStringLiteral("kviz"), QStringLiteral("quizplayer-start.png")))
            return;
        const zt::xtest::PlayerPageOnScreen &stage = p.stage;
        QImage screen = p.screen;
        const QRect area(stage.at(0, 100), stage.at(800, 700));
        QString text = zt::xtest::quizCounterText(screen, stage);
        QVERIFY2(text.contains(QStringLiteral("Správně:0")) && text.contains(QStringLiteral("Chyba:0")), qPrintable(text));

        // Question 1 right; question 2 with one of its two right answers only.
        zt::xtest::quizPlayRightThenWrong(x, stage, QStringLiteral("quizplayer"));
        if (QTest::currentTestFailed())
            return;

        // Question 3 right; the evaluation at (220, 200), 420 x 200.
        screen = zt::xtest::quizChooseGreenAndJudge(x, stage, area, QStringLiteral("Správně:2"));
        text = zt::xtest::quizCounterText(screen, stage);
        QVERIFY2(text.contains(QStringLiteral("Správně:2")), qPrintable(text));
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::quizResultButton(stage)));
        const QRect evaluation(stage.at(220, 200), stage.at(640, 400));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &shown) {
            return zt::xtest::readScreenText(shown, evaluation).contains(QStringLiteral("Doceladobré"));
        });
        text = zt::xtest::readScreenText(screen, evaluation);
        QVERIFY2(text.contains(QStringLiteral("2z3")) && text.contains(QStringLiteral("Doceladobré")), qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("quizplayer-evaluation.png"));

        zt::xtest::closeQuizUnchanged(x, p.process, p.window, p.path, p.exercise, p.templateName);
    }
};

ZT_TEST_MAIN(TestQuizPlayerProgram)
#include "tst_quizplayerprogram.moc"
