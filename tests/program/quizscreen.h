#pragma once
// The quiz players (templates 11 and 24) as the program tests meet them: a
// document whose one exercise page plays the fixture file of the template
// from its exercise folder, the stage found from its background, the
// counter read from the screen, a question answered with the mouse, and the
// program closed with the document and the file unchanged.

#include "playerscreen.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <cstdlib>

namespace zt::xtest {

// The fixtures' stage background and their right answers' colour.
const QColor quizscreenStage(0xe0, 0xd0, 0xf0);
const QColor quizscreenRight(0x33, 0xaa, 0x33);

inline QString quizscreenFixture(const QString &templateName)
{
    return qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/") + templateName
        + QStringLiteral("_sample.xml");
}

inline QString quizscreenSource(const QString &templateName)
{
    return QStringLiteral("swf/user_swf/exc0001/") + templateName + QStringLiteral(".html");
}

// The document at path with one exercise page playing the template's fixture
// file (and a red picture) from the exercise folder.
inline void writeQuizDocument(const QString &path, const QString &exercise, const QString &templateName)
{
    QDir().mkpath(exercise);
    QVERIFY(QFile::copy(quizscreenFixture(templateName),
                        exercise + QLatin1Char('/') + templateName + QStringLiteral("_sample.xml")));
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(exercise + QStringLiteral("/red.png")));
    QVERIFY(writeExercisePageDocument(path, QStringLiteral("Kvíz"), QStringLiteral("Cvičení"),
                                      quizscreenSource(templateName)));
}

// The whole stage found from its background, 1024 x 768 on the page; the
// test fails when it is not on the screen in those proportions.
inline PlayerPageOnScreen quizStageOnScreen(const QImage &screen)
{
    const QRect found = findColour(screen, quizscreenStage, 4);
    [&] {
        QVERIFY2(!found.isEmpty() && std::abs(found.width() * 3 - found.height() * 4) <= 3 * 8,
                 qPrintable(screenRectText(found)));
    }();
    return PlayerPageOnScreen(found, QRectF(0, 0, 1024, 768));
}

// The counter's lines at (832, 108) on the stage, spaces left out.
inline QString quizCounterText(const QImage &screen, const PlayerPageOnScreen &stage)
{
    return readScreenText(screen, QRect(stage.at(828, 104), stage.at(1020, 175)));
}

// Where "Hotovo" (and then "Další") stands: (825, 400), 200 x 50.
inline QPoint quizResultButton(const PlayerPageOnScreen &stage)
{
    return stage.at(925, 425);
}

// Clicks the green (right) answer of the question in the area of the
// screen, then "Hotovo"; the still screen once the counter reads want (a
// null picture when the answer was not found).
inline QImage quizChooseGreenAndJudge(XClient &x, const PlayerPageOnScreen &stage, const QRect &area,
                                      const QString &want)
{
    const QImage screen = waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
    const QRect green = findColourIn(screen, quizscreenRight, area);
    if (green.isEmpty() || !clickOnScreen(x, green.center()) || !clickOnScreen(x, quizResultButton(stage)))
        return QImage();
    return stillScreenWhen(x, [&](const QImage &shown) { return quizCounterText(shown, stage).contains(want); });
}

// A right and a wrong judgement as a pupil plays them with the mouse: the
// green answer of the first question and "Hotovo" count under "Správně:", the
// green answer of the second (one of its right answers only, or a wrong one)
// under "Chyba:"; each followed by "Další". Screenshots shotPrefix-right.png
// and shotPrefix-wrong.png; fails the test when either does not come.
inline void quizPlayRightThenWrong(XClient &x, const PlayerPageOnScreen &stage, const QString &shotPrefix)
{
    const QRect area(stage.at(0, 100), stage.at(800, 700));
    QImage screen = quizChooseGreenAndJudge(x, stage, area, QStringLiteral("Správně:1"));
    QString text = quizCounterText(screen, stage);
    QVERIFY2(text.contains(QStringLiteral("Správně:1")) && text.contains(QStringLiteral("Chyba:0")), qPrintable(text));
    saveScreenshot(x, shotPrefix + QStringLiteral("-right.png"));
    // "Další" keeps the keyboard: its focus ring shows whole, its right
    // side too, inside the page's right edge.
    const QColor ring(0x2a, 0x7f, 0xff);
    const QRect ringShown = findColourIn(screen, ring, QRect(stage.at(700, 350), stage.at(1024, 480)), 40);
    QVERIFY2(!ringShown.isEmpty(), "no focus ring on \"Další\"");
    QVERIFY2(!findColourIn(screen, ring, QRect(stage.at(1018, 415), stage.at(1024, 435)), 40).isEmpty(),
             qPrintable(QStringLiteral("the ring is cut at the page's edge: ") + screenRectText(ringShown)));
    QVERIFY(clickOnScreen(x, quizResultButton(stage)));

    screen = quizChooseGreenAndJudge(x, stage, area, QStringLiteral("Chyba:1"));
    text = quizCounterText(screen, stage);
    QVERIFY2(text.contains(QStringLiteral("Správně:1")) && text.contains(QStringLiteral("Chyba:1")), qPrintable(text));
    saveScreenshot(x, shotPrefix + QStringLiteral("-wrong.png"));
    QVERIFY(clickOnScreen(x, quizResultButton(stage)));
}

// Ends the program without saving; neither the document nor the exercise's
// file changed by the playing.
inline void closeQuizUnchanged(XClient &x, QProcess &process, unsigned long window, const QString &path,
                               const QString &exercise, const QString &templateName)
{
    QVERIFY2(closeWithoutSaving(x, process, window), "the program did not end");
    const QMap<QString, QVariantMap> rows = readItemsByType(path);
    QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), quizscreenSource(templateName));
    QFile played(exercise + QLatin1Char('/') + templateName + QStringLiteral("_sample.xml"));
    QVERIFY(played.open(QIODevice::ReadOnly));
    QFile original(quizscreenFixture(templateName));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(played.readAll(), original.readAll());
}

// A program test that plays a quiz fixture in the staged program.
class QuizProgramTest : public PlayerProgramTest {
protected:
    // One playing: the document, its exercise folder, the program and its
    // window, the stage on the screen and the screen it was found on.
    struct Playing {
        QString path;
        QString exercise;
        QString templateName;
        QProcess process;
        unsigned long window = 0;
        PlayerPageOnScreen stage{QRect(), QRectF(0, 0, 1024, 768)};
        QImage screen;
    };

    // Writes the document (named name.zt in a fresh folder) playing the
    // template's fixture, starts the program on it and finds the stage; a
    // screenshot shot. False with the test failed when something did not
    // come.
    bool startQuiz(XClient &x, Playing &p, const QString &templateName, const QString &name, const QString &shot)
    {
        const QString folder = zt::test::TestEnv::freshDir(name + QStringLiteral("doc"));
        p.path = folder + QLatin1Char('/') + name + QStringLiteral(".zt");
        p.exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        p.templateName = templateName;
        writeQuizDocument(p.path, p.exercise, templateName);
        if (QTest::currentTestFailed())
            return false;
        p.window = startOnPlayer(x, p.process, p.path, QStringLiteral("Quorvane - ") + name + QStringLiteral(".zt"),
                                 quizscreenStage);
        if (!p.window)
            return false;
        p.screen = waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        saveScreenshot(x, shot);
        p.stage = quizStageOnScreen(p.screen);
        return !QTest::currentTestFailed();
    }
};

} // namespace zt::xtest
