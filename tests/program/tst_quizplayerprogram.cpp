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
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The stage's background and the answers' colours in the fixture.
const QColor quizprogramStage(0xe0, 0xd0, 0xf0);
const QColor quizprogramRight(0x33, 0xaa, 0x33);

} // namespace

class TestQuizPlayerProgram : public zt::xtest::PlayerProgramTest {
    Q_OBJECT

    // The counter's two lines at (832, 108) on the stage, spaces left out.
    static QString counterText(const QImage &screen, const zt::xtest::PlayerPageOnScreen &stage)
    {
        return zt::xtest::readScreenText(screen, QRect(stage.at(828, 104), stage.at(1020, 175)));
    }

    // Clicks the green (right) answer of the question on the screen, then
    // "Hotovo" at (825, 400); the still screen once the counter reads want.
    static QImage chooseGreenAndJudge(XClient &x, const zt::xtest::PlayerPageOnScreen &stage, const QRect &area,
                                      const QString &want)
    {
        const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QRect green = zt::xtest::findColourIn(screen, quizprogramRight, area);
        if (green.isEmpty() || !zt::xtest::clickOnScreen(x, green.center())
            || !zt::xtest::clickOnScreen(x, stage.at(925, 425)))
            return QImage();
        return zt::xtest::stillScreenWhen(
            x, [&](const QImage &shown) { return counterText(shown, stage).contains(want); });
    }

private slots:
    void answerRightAndWrong()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("quizdoc"));
        const QString path = folder + QStringLiteral("/kviz.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        const QString fixture = qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl11_sample.xml");
        QVERIFY(QFile::copy(fixture, exercise + QStringLiteral("/tmpl11_sample.xml")));
        QImage red(400, 300, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(exercise + QStringLiteral("/red.png")));
        const QString src = QStringLiteral("swf/user_swf/exc0001/tmpl11.html");
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Kvíz"), QStringLiteral("Cvičení"), src));

        QProcess process;
        const unsigned long window =
            startOnPlayer(x, process, path, QStringLiteral("Quorvane - kviz.zt"), quizprogramStage);
        if (!window)
            return;
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("quizplayer-start.png"));
        // The whole stage from its background: 1024 x 768 on the page.
        const QRect found = zt::xtest::findColour(screen, quizprogramStage, 4);
        QVERIFY2(!found.isEmpty() && std::abs(found.width() * 3 - found.height() * 4) <= 3 * 8,
                 qPrintable(zt::xtest::screenRectText(found)));
        const zt::xtest::PlayerPageOnScreen stage(found, QRectF(0, 0, 1024, 768));
        const QRect area(stage.at(0, 100), stage.at(800, 700));
        QString text = counterText(screen, stage);
        QVERIFY2(text.contains(QStringLiteral("Správně:0")) && text.contains(QStringLiteral("Chyba:0")), qPrintable(text));

        // Question 1: its right answer.
        screen = chooseGreenAndJudge(x, stage, area, QStringLiteral("Správně:1"));
        text = counterText(screen, stage);
        QVERIFY2(text.contains(QStringLiteral("Správně:1")) && text.contains(QStringLiteral("Chyba:0")), qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("quizplayer-right.png"));
        QVERIFY(zt::xtest::clickOnScreen(x, stage.at(925, 425)));

        // Question 2: one of its two right answers only.
        screen = chooseGreenAndJudge(x, stage, area, QStringLiteral("Chyba:1"));
        text = counterText(screen, stage);
        QVERIFY2(text.contains(QStringLiteral("Správně:1")) && text.contains(QStringLiteral("Chyba:1")), qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("quizplayer-wrong.png"));
        QVERIFY(zt::xtest::clickOnScreen(x, stage.at(925, 425)));

        // Question 3 right; the evaluation at (220, 200), 420 x 200.
        screen = chooseGreenAndJudge(x, stage, area, QStringLiteral("Správně:2"));
        QVERIFY2(counterText(screen, stage).contains(QStringLiteral("Správně:2")), qPrintable(counterText(screen, stage)));
        QVERIFY(zt::xtest::clickOnScreen(x, stage.at(925, 425)));
        const QRect evaluation(stage.at(220, 200), stage.at(640, 400));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &shown) {
            return zt::xtest::readScreenText(shown, evaluation).contains(QStringLiteral("Doceladobré"));
        });
        text = zt::xtest::readScreenText(screen, evaluation);
        QVERIFY2(text.contains(QStringLiteral("2z3")) && text.contains(QStringLiteral("Doceladobré")), qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("quizplayer-evaluation.png"));

        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");

        // Nothing of the playing went into the document or the exercise.
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), src);
        QFile played(exercise + QStringLiteral("/tmpl11_sample.xml"));
        QVERIFY(played.open(QIODevice::ReadOnly));
        QFile original(fixture);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(played.readAll(), original.readAll());
    }
};

ZT_TEST_MAIN(TestQuizPlayerProgram)
#include "tst_quizplayerprogram.moc"
