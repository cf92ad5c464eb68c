// test-needs: xvfb
// The staged program with an exercise page of the fill-in template: a locked
// "web" row over the whole 1024 x 768 page that plays the exercise folder's
// tmpl2_sample.xml with the program's own player, through the local server.
// Played as a pupil plays it, from the screen: in mode "Volby" a click on the
// first gap offers its choices under it and the right one fills it, the
// second gets a wrong one; in a typing exercise one gap gets the right
// number and the other a wrong one, each with Enter. The gaps are marked
// right and wrong, the counter reads "Správně: 1" and "Chyba: 1", and the
// document keeps nothing of the playing.

#include "support/testenv.h"
#include "fillinscreen.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::FillInLayout;
using zt::xtest::XClient;
using zt::xtest::fillinArea;
using zt::xtest::fillinAreaOnPage;
using zt::xtest::fillinBands;
using zt::xtest::fillinChoice;
using zt::xtest::fillinClick;
using zt::xtest::fillinGap;
using zt::xtest::fillinRight;
using zt::xtest::fillinTypeAnswer;
using zt::xtest::fillinWaitForBands;
using zt::xtest::fillinWrong;

class TestFillInPlayerProgram : public zt::xtest::FillInProgramTest {
    Q_OBJECT

    QString m_path;
    QString m_src;
    QProcess m_process;
    unsigned long m_window = 0;

    // The document with the exercise page over the fixture, the questions
    // replaced when given; the program started on it.
    void start(XClient &x, const QString &name, const QByteArray &questions, bool keyboard)
    {
        const QString folder = TestEnv::freshDir(name);
        m_path = folder + QStringLiteral("/") + name + QStringLiteral(".zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        QFile sample(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl2_sample.xml"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QByteArray config = sample.readAll();
        if (!questions.isEmpty()) {
            const int from = config.indexOf("<question>");
            const int to = config.lastIndexOf("</question>") + int(qstrlen("</question>"));
            config.replace(from, to - from, questions);
        }
        if (keyboard)
            config.replace("<keyb state=\"off\" />", "<keyb state=\"on\" />");
        QFile out(exercise + QStringLiteral("/tmpl2_sample.xml"));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(config) == config.size());
        out.close();
        m_src = QStringLiteral("swf/user_swf/exc0001/tmpl2.html");
        QVERIFY(zt::xtest::writeExercisePageDocument(m_path, QStringLiteral("Doplňovačka"),
                                                     QStringLiteral("Města a řeky"), m_src));
        probePath = TestEnv::freshDir(name + QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(name + QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        QVERIFY(zt::xtest::startStaged(m_process, {QStringLiteral("-d"), m_path}, probePath, commandsPath));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        m_window = x.waitForWindow(QStringLiteral("Quorvane - ") + name + QStringLiteral(".zt"), 20000);
        QVERIFY2(m_window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(m_window));
    }

    void finish(XClient &x)
    {
        QVERIFY2(zt::xtest::closeWithoutSaving(x, m_process, m_window), "the program did not end");
        // Nothing of the playing went into the document.
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(m_path);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), m_src);
        QCOMPARE(rows.size(), 1);
    }

private slots:
    // A test that failed half-way leaves no program behind for the next.
    void cleanup()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(15000);
        }
    }

    // Mode "Volby": each gap offers Brno, Praha, Ostrava and Labe, Vltava,
    // Morava under it; Praha is right, Labe wrong.
    void chooseRightAndWrong()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        start(x, QStringLiteral("volby"), QByteArray(), false);
        if (QTest::currentTestFailed())
            return;
        const FillInLayout page = showFillInArea(x, fillinArea, fillinAreaOnPage);
        zt::xtest::saveScreenshot(x, QStringLiteral("fillinplayer-start.png"));
        QVERIFY2(std::abs(page.area.height() - 640 * page.scale) <= 3 && page.area.width() > 300,
                 qPrintable(QStringLiteral("%1x%2").arg(page.area.width()).arg(page.area.height())));

        QList<QRect> gaps = fillinWaitForBands(x, fillinGap, page.area, 2);
        QCOMPARE(gaps.size(), 2);
        QVERIFY(gaps[0].bottom() < gaps[1].top());
        const QPoint second = gaps[1].center();

        // The first gap: its three choices under it, the second is right.
        QVERIFY(fillinClick(x, gaps[0].center()));
        QList<QRect> choices = fillinWaitForBands(x, fillinChoice, page.area, 3);
        QCOMPARE(choices.size(), 3);
        QVERIFY(choices[0].top() > gaps[0].bottom());
        zt::xtest::saveScreenshot(x, QStringLiteral("fillinplayer-choices.png"));
        QVERIFY(fillinClick(x, choices[1].center()));
        expectJudged(x, page, fillinRight, gaps[0].center(), 1, 0);

        // The second gap gets the first of its choices, a wrong one.
        QVERIFY(fillinClick(x, second));
        choices = fillinWaitForBands(x, fillinChoice, page.area, 3);
        QCOMPARE(choices.size(), 3);
        QVERIFY(fillinClick(x, choices[0].center()));
        const QImage screen = expectJudged(x, page, fillinWrong, second, 1, 1);
        zt::xtest::saveScreenshot(x, QStringLiteral("fillinplayer-judged.png"));
        QCOMPARE(fillinBands(screen, fillinGap, page.area).size(), 0);
        finish(x);
    }

    // Mode "Doplňování" with the keyboard of Czech letters: 3 + 4 typed 7 is
    // right, 2 + 2 typed 5 wrong.
    void typeRightAndWrong()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        start(x, QStringLiteral("doplnovani"),
              "<question>3 + 4 = <option code=\"T;7;7\" /></question>"
              "<question>2 + 2 = <option code=\"T;4;4\" /></question>",
              true);
        if (QTest::currentTestFailed())
            return;
        const FillInLayout page = showFillInArea(x, fillinArea, fillinAreaOnPage);
        QList<QRect> gaps = fillinWaitForBands(x, fillinGap, page.area, 2);
        QCOMPARE(gaps.size(), 2);
        const QPoint second = gaps[1].center();

        QVERIFY(fillinClick(x, gaps[0].center()));
        QVERIFY(fillinTypeAnswer(x, QStringLiteral("7")));
        expectJudged(x, page, fillinRight, gaps[0].center(), 1, 0);
        QVERIFY(fillinClick(x, second));
        QVERIFY(fillinTypeAnswer(x, QStringLiteral("5")));
        expectJudged(x, page, fillinWrong, second, 1, 1);
        zt::xtest::saveScreenshot(x, QStringLiteral("fillinplayer-typed.png"));
        finish(x);
    }
};

ZT_TEST_MAIN(TestFillInPlayerProgram)
#include "tst_fillinplayerprogram.moc"
