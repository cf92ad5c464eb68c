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
// clue panel; row 2 put right and evaluated again reads "Správně: 2" and
// still "Chyba: 1". The document keeps nothing of the playing.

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

class TestCrosswordPlayerProgram : public zt::xtest::PlayerProgramTest {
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

        // The whole page in the view, found from the clue panel.
        const unsigned long window =
            startOnPlayer(x, m_process, path, QStringLiteral("Quorvane - krizovka.zt"), zt::xtest::crosswordHint);
        if (!window)
            return;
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
