// test-needs: xvfb
// The staged program with an exercise page of the card pairs template: a
// locked "web" row over the whole 1024 x 768 page that plays the exercise
// folder's tmpl7_sample.xml (a 2 x 2 grid, two pairs: a red picture with the
// word "Červená", the word "Pes" with the word "Haf" and its sound, shown for
// two seconds) with the program's own player, through the local server.
// Played by two pupils from the screen: "Hra pro 2"; "Ukázat" once to learn
// where the cards lie and "Skrýt"; player 1 turns the picture and the wrong
// word, both turn back after the delay and player 2 is on turn; player 2
// turns the picture and its word, which stay open, and scores.

#include "support/testenv.h"
#include "pairsscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The stage colour of the fixture and the faces.
const QColor pairsprogramStage(0xf0, 0xe6, 0xd2);
const QColor pairsprogramPicture(0xff, 0x00, 0x00);
const QColor pairsprogramRed(0xff, 0xe0, 0xa0);
const QColor pairsprogramPes(0xc0, 0xe0, 0xff);
const QColor pairsprogramHaf(0xd0, 0xff, 0xd0);

// The colour seen through an element of opacity alpha over the stage.
QColor pairsprogramDimmed(const QColor &c, double alpha)
{
    const auto mix = [alpha](int a, int b) { return int(std::lround(a * alpha + b * (1 - alpha))); };
    return QColor(mix(c.red(), pairsprogramStage.red()), mix(c.green(), pairsprogramStage.green()),
                  mix(c.blue(), pairsprogramStage.blue()));
}

QByteArray pairsprogramConfig()
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl7_sample.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray xml = f.readAll();
    xml.replace(" def=\"true\"", "")
        .replace("<option vcount=\"2\" hcount=\"2\" />", "<option vcount=\"2\" hcount=\"2\" def=\"true\" />")
        .replace("delay=\"1\"", "delay=\"2\"")
        .replace(" fixed_image=\"centre.png\"", " ")
        .replace("background=\"\" color=\"#ffffff\" mode=\"\"", "background=\"\" color=\"#f0e6d2\" mode=\"\"");
    const int from = xml.indexOf("<pair>");
    const int to = xml.lastIndexOf("</pair>") + int(qstrlen("</pair>"));
    xml.replace(from, to - from,
                "<pair>\n"
                "<item img=\"red.png\" swf=\"\" snd=\"\" font=\"Liberation Sans\" size=\"32\" color=\"#000000\" "
                "background=\"#ffffff\"></item>\n"
                "<item img=\"\" swf=\"\" snd=\"\" font=\"Liberation Sans\" size=\"32\" color=\"#000000\" "
                "background=\"#ffe0a0\">Červená</item>\n"
                "</pair>\n\n"
                "<pair>\n"
                "<item img=\"\" swf=\"\" snd=\"\" font=\"Liberation Sans\" size=\"32\" color=\"#000000\" "
                "background=\"#c0e0ff\">Pes</item>\n"
                "<item img=\"\" swf=\"\" snd=\"pes.mp3\" font=\"Liberation Sans\" size=\"32\" color=\"#000000\" "
                "background=\"#d0ffd0\">Haf</item>\n"
                "</pair>");
    return xml;
}

} // namespace

class TestPairsPlayerProgram : public zt::xtest::PlayerProgramTest {
    Q_OBJECT

private slots:
    void twoPupilsTakeTurns()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("pairsdoc"));
        const QString path = folder + QStringLiteral("/pexeso.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        const QByteArray config = pairsprogramConfig();
        QVERIFY(config.contains("Haf") && config.contains("delay=\"2\""));
        QFile out(exercise + QStringLiteral("/tmpl7_sample.xml"));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(config) == config.size());
        out.close();
        QImage red(400, 300, QImage::Format_RGB32);
        red.fill(pairsprogramPicture);
        QVERIFY(red.save(exercise + QStringLiteral("/red.png")));
        QVERIFY(QFile::copy(qEnvironmentVariable("ZT_SOURCE_DIR")
                                + QStringLiteral("/resources/web/html5/exc/tmpl_common/ok.mp3"),
                            exercise + QStringLiteral("/pes.mp3")));
        const QString src = QStringLiteral("swf/user_swf/exc0001/tmpl7.html");
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Pexeso"), QStringLiteral("Dvojice"), src));

        QProcess process;
        const unsigned long window =
            startOnPlayer(x, process, path, QStringLiteral("Quorvane - pexeso.zt"), pairsprogramStage);
        if (!window)
            return;
        // "Hra pro 2", then "Ukázat" to see where the cards lie.
        zt::xtest::PairsOnScreen stage;
        zt::xtest::pairsscreenTwoPlayersShown(x, stage);
        if (QTest::currentTestFailed())
            return;
        QImage screen;
        const QList<QColor> faces{pairsprogramPicture, pairsprogramRed, pairsprogramPes, pairsprogramHaf};
        QList<int> at{-1, -1, -1, -1};
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            for (int cell = 0; cell < 4; ++cell)
                for (int face = 0; face < 4; ++face)
                    if (zt::xtest::pairsscreenNear(s.pixel(stage.cell(cell)), faces[face]))
                        at[face] = cell;
            return !at.contains(-1);
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("pairsplayer-shown.png"));
        QVERIFY2(!at.contains(-1), "not every card shows its face after Ukázat");
        QString text = stage.boxText(screen, 2);
        QVERIFY2(text.contains(QStringLiteral("2hráč0")), qPrintable(text));

        // "Skrýt": every card on its back again.
        QVERIFY(zt::xtest::pairsscreenClick(x, stage.at(925, 565)));
        const auto anyFace = [&](const QImage &s, int cell) {
            for (const QColor &c : faces)
                if (zt::xtest::pairsscreenNear(s.pixel(stage.cell(cell)), c))
                    return true;
            return false;
        };
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return !anyFace(s, 0) && !anyFace(s, 1) && !anyFace(s, 2) && !anyFace(s, 3);
        });
        QVERIFY2(!anyFace(screen, 0) && !anyFace(screen, 1) && !anyFace(screen, 2) && !anyFace(screen, 3),
                 "a card still shows its face after Skrýt");

        // Player 1: the picture and the wrong word, shown, then both back.
        QVERIFY(zt::xtest::pairsscreenClick(x, stage.cell(at[0])));
        QVERIFY(zt::xtest::pairsscreenClick(x, stage.cell(at[2])));
        QElapsedTimer timer;
        timer.start();
        bool seen = false;
        do {
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            seen = zt::xtest::pairsscreenNear(screen.pixel(stage.cell(at[0])), pairsprogramPicture)
                && zt::xtest::pairsscreenNear(screen.pixel(stage.cell(at[2])), pairsprogramPes);
        } while (!seen && timer.elapsed() < 5000);
        QVERIFY2(seen, "the two turned cards were not seen together");
        zt::xtest::saveScreenshot(x, QStringLiteral("pairsplayer-miss.png"));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return !anyFace(s, at[0]) && !anyFace(s, at[2]); });
        QVERIFY2(!anyFace(screen, at[0]) && !anyFace(screen, at[2]), "the miss did not turn back");
        QVERIFY2(timer.elapsed() >= 1500, qPrintable(QString::number(timer.elapsed())));
        // Player 2 on turn: the box in full colour, the first one dimmed.
        QVERIFY2(!zt::xtest::findColour(screen, zt::xtest::pairsscreenPlayer2, 6).isEmpty(), "player 2 is not on turn");
        QVERIFY2(zt::xtest::findColour(screen, zt::xtest::pairsscreenPlayer1, 6).isEmpty(), "player 1 is still on turn");

        // Player 2: the picture and its word stay open, dimmed, and score.
        QVERIFY(zt::xtest::pairsscreenClick(x, stage.cell(at[0])));
        QVERIFY(zt::xtest::pairsscreenClick(x, stage.cell(at[1])));
        timer.restart();
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            text = stage.boxText(s, 2);
            return text.contains(QStringLiteral("2hráč1"));
        });
        QVERIFY2(text.contains(QStringLiteral("2hráč1")), qPrintable(text));
        // Open through the whole delay and after it.
        do {
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(zt::xtest::pairsscreenNear(screen.pixel(stage.cell(at[0])), pairsprogramDimmed(pairsprogramPicture, 0.5))
                         && zt::xtest::pairsscreenNear(screen.pixel(stage.cell(at[1])), pairsprogramDimmed(pairsprogramRed, 0.5)),
                     "the found pair does not stay open");
        } while (timer.elapsed() < 3000);
        QVERIFY(!anyFace(screen, at[2]) && !anyFace(screen, at[3]));
        QVERIFY2(!zt::xtest::findColour(screen, zt::xtest::pairsscreenPlayer2, 6).isEmpty(), "player 2 lost the turn");
        zt::xtest::saveScreenshot(x, QStringLiteral("pairsplayer-found.png"));

        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");

        // Nothing of the playing went into the document or the exercise.
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), src);
        QFile played(exercise + QStringLiteral("/tmpl7_sample.xml"));
        QVERIFY(played.open(QIODevice::ReadOnly));
        QCOMPARE(played.readAll(), config);
    }
};

ZT_TEST_MAIN(TestPairsPlayerProgram)
#include "tst_pairsplayerprogram.moc"
