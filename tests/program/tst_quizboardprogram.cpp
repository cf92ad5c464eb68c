// test-needs: xvfb
// The staged program with an exercise page of the new quiz template (24)
// whose tmpl24_sample.xml has a title page for two players: categories A
// and B against 100 and 200 points, the right answers in green. Played as
// pupils play it, with the mouse: the board shows four cards; card A 100
// opened and answered right scores 100 for player 1, and player 2 is on
// turn.

#include "support/testenv.h"
#include "quizscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>

using zt::xtest::XClient;

namespace {

// The board's cards without a picture of their own, and the mark of the
// player on turn.
const QColor quizboardCard(0xff, 0xd2, 0x4a);
const QColor quizboardTurn(0xbf, 0xe3, 0xff);

} // namespace

class TestQuizBoardProgram : public zt::xtest::QuizProgramTest {
    Q_OBJECT

private slots:
    void boardForTwo()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Playing p;
        if (!startQuiz(x, p, QStringLiteral("tmpl24"), QStringLiteral("tabule"), QStringLiteral("quizboard-start.png")))
            return;
        const zt::xtest::PlayerPageOnScreen &stage = p.stage;
        QImage screen = p.screen;
        // Four cards of 150 x 80 from (245, 250), 10 apart: A's column left
        // of B's, 100 over 200; no card below them.
        const auto card = [&stage](int column, int row) {
            return QRect(stage.at(245 + column * 160, 250 + row * 90), stage.at(395 + column * 160, 330 + row * 90));
        };
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 2; ++row) {
                const QRect shown = zt::xtest::findColourIn(screen, quizboardCard, card(column, row));
                QVERIFY2(shown.width() > card(column, row).width() / 2, qPrintable(zt::xtest::screenRectText(shown)));
            }
        QVERIFY(zt::xtest::findColourIn(screen, quizboardCard, QRect(stage.at(0, 440), stage.at(800, 700))).isEmpty());
        const QRect scores(stage.at(200, 100), stage.at(600, 150));
        QString text = zt::xtest::readScreenText(screen, scores);
        QVERIFY2(text.contains(QStringLiteral("Hráč1:0")) && text.contains(QStringLiteral("Hráč2:0")), qPrintable(text));

        // A 100 opened and answered right: 100 points for player 1.
        QVERIFY(zt::xtest::clickOnScreen(x, card(0, 0).center()));
        const QRect area(stage.at(0, 100), stage.at(800, 700));
        screen = zt::xtest::quizChooseGreenAndJudge(x, stage, area, QStringLiteral("Správně:1"));
        text = zt::xtest::quizCounterText(screen, stage);
        QVERIFY2(text.contains(QStringLiteral("Správně:1")) && text.contains(QStringLiteral("Chyba:0")), qPrintable(text));
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::quizResultButton(stage)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &shown) {
            return zt::xtest::readScreenText(shown, scores).contains(QStringLiteral("Hráč1:100"));
        });
        text = zt::xtest::readScreenText(screen, scores);
        QVERIFY2(text.contains(QStringLiteral("Hráč1:100")) && text.contains(QStringLiteral("Hráč2:0")), qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("quizboard-played.png"));
        // Player 2 on turn: the mark behind the second score.
        QVERIFY(!zt::xtest::findColourIn(screen, quizboardTurn, QRect(stage.at(400, 100), stage.at(600, 150))).isEmpty());

        zt::xtest::closeQuizUnchanged(x, p.process, p.window, p.path, p.exercise, p.templateName);
    }
};

ZT_TEST_MAIN(TestQuizBoardProgram)
#include "tst_quizboardprogram.moc"
