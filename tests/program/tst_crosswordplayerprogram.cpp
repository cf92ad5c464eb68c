// test-needs: xvfb
// The staged program with an exercise page of the crossword template: a
// locked "web" row over the whole 1024 x 768 page that plays the exercise
// folder's tmpl12_sample.xml (PES with its secret letter E, CHATA with T and
// the cell of CH, LES with a picture clue) with the program's own player,
// through the local server. Played as a pupil plays it, from the screen: the
// three secret letters stand in one column; a click into row 1 and Left,
// then "pes"; a click into row 2 and Left twice, then "chxta"; the
// evaluation marks row 1 right and row 2 wrong and the counter reads
// "Správně: 1" and "Chyba: 1"; a click into row 3 shows its picture in the
// clue panel. The document keeps nothing of the playing.

#include "support/testenv.h"
#include "crosswordscreen.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using zt::test::TestEnv;
using zt::xtest::XClient;

class TestCrosswordPlayerProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QProcess m_process;

private slots:
    void cleanup()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(15000);
        }
    }

    void playTheCrossword()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("krizovka"));
        const QString path = folder + QStringLiteral("/krizovka.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        QFile sample(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl12_sample.xml"));
        QVERIFY(sample.copy(exercise + QStringLiteral("/tmpl12_sample.xml")));
        QImage picture(120, 70, QImage::Format_RGB32);
        picture.fill(zt::xtest::crosswordPicture);
        QVERIFY(picture.save(exercise + QStringLiteral("/les.png")));
        const QString src = QStringLiteral("swf/user_swf/exc0001/tmpl12.html");
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Křížovka"), QStringLiteral("Cvičení"), src));

        probePath = TestEnv::freshDir(QStringLiteral("krizovkaprobe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("krizovkacommands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        QVERIFY(zt::xtest::startStaged(m_process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - krizovka.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));

        // The whole page in the view, found from the clue panel.
        QVERIFY2(!zt::xtest::waitForColourChange(x, zt::xtest::crosswordHint, QRect(), 30000).isEmpty(),
                 "the clue panel is not on the screen");
        zt::xtest::waitForStillScreen(x);
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();
        zt::xtest::playPesChataLes(x, zt::xtest::crosswordOnScreen(x), false, 70, QStringLiteral("crosswordplayer"));
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(zt::xtest::closeWithoutSaving(x, m_process, window), "the program did not end");
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), src);
        QCOMPARE(rows.size(), 1);
    }
};

ZT_TEST_MAIN(TestCrosswordPlayerProgram)
#include "tst_crosswordplayerprogram.moc"
