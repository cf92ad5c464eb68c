// test-needs: xvfb
// The staged program with an exercise page of the number line: a locked
// "web" row over the whole 1024 x 768 page that plays the exercise folder's
// tmpl15_sample.xml (axis 0 to 20 by 2, the points 4 and 10) with the
// program's own player, through the local server. Played as a pupil plays
// it, with the mouse: 4 and 12 marked and "Hotovo" gives the wrong verdict;
// 12 unmarked, 10 marked and "Hotovo" gives "Správně!". The document and
// the exercise keep nothing of the playing.

#include "support/testenv.h"
#include "numberlinescreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using zt::test::TestEnv;
using zt::xtest::NumberLineLayout;
using zt::xtest::numberlineClick;
using zt::xtest::numberlinePoint;
using zt::xtest::XClient;

namespace {

// The fixture's workspace colour.
const QColor numberlineStage(0xd8, 0xec, 0xd0);

} // namespace

// Works from screenshots alone: the stage's rectangle is found by its colour once,
// NumberLineLayout turns it into click and look-up places, and each step clicks, waits for a still
// screen that meets a condition, then checks. The places stay good only while the window and page
// do not move or change scale.
class TestNumberLinePlayerProgram : public zt::xtest::PlayerProgramTest {
    Q_OBJECT

private slots:
    void markPoints()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("numberlinedoc"));
        const QString path = folder + QStringLiteral("/ciselnaosa.zt");
        // This folder and the path in src below must agree: src is relative to the document's
        // folder and names the same exc0001.
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        const QString fixturePath = qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl15_sample.xml");
        QVERIFY(QFile::copy(fixturePath, exercise + QStringLiteral("/tmpl15_sample.xml")));
        const QString src = QStringLiteral("swf/user_swf/exc0001/tmpl15.html");
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Číselná osa"), QStringLiteral("Cvičení"), src));

        QProcess process;
        const unsigned long window =
            startOnPlayer(x, process, path, QStringLiteral("Quorvane - ciselnaosa.zt"), numberlineStage);
        // No window means nothing to click, so the test ends here without adding a failure of its
        // own.
        if (!window)
            return;
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("numberlineplayer-start.png"));
        const QRect stage = zt::xtest::numberlineFindStage(screen, numberlineStage);
        QVERIFY2(zt::xtest::numberlineStageShape(stage),
                 qPrintable(QStringLiteral("%1x%2").arg(stage.width()).arg(stage.height())));
        const NumberLineLayout page(stage);
        // No point colour near 4 before the first click, so finding it there later shows that the
        // click drew it.
        QVERIFY(zt::xtest::findColour(screen.copy(page.around(4)), numberlinePoint, 10).isEmpty());

        // 4 and 12: wrong.
        QVERIFY(numberlineClick(x, page.mark(4)));
        QVERIFY(numberlineClick(x, page.mark(12)));
        // Waits for 12 because it is clicked last; 4 is then checked in the same image.
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return !zt::xtest::findColour(s.copy(page.around(12)), numberlinePoint, 10).isEmpty();
        });
        QVERIFY2(!zt::xtest::findColour(screen.copy(page.around(4)), numberlinePoint, 10).isEmpty(), "4 is not marked");
        QVERIFY2(!zt::xtest::findColour(screen.copy(page.around(12)), numberlinePoint, 10).isEmpty(),
                 "12 is not marked");
        QVERIFY(numberlineClick(x, page.done()));
        QString text;
        // The condition writes into text by reference, so after the wait text holds the last
        // reading; the returned image is not needed.
        zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            text = page.verdict(s);
            return text.contains(QStringLiteral("znovu"));
        });
        // The words are compared run together, "zkustoznovu", with no spaces between them.
        QVERIFY2(text.contains(QStringLiteral("Špatně")) && text.contains(QStringLiteral("zkustoznovu")),
                 qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberlineplayer-wrong.png"));

        // 12 off, 10 on: right.
        QVERIFY(numberlineClick(x, page.mark(12)));
        QVERIFY(numberlineClick(x, page.mark(10)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return !zt::xtest::findColour(s.copy(page.around(10)), numberlinePoint, 10).isEmpty();
        });
        QVERIFY2(zt::xtest::findColour(screen.copy(page.around(12)), numberlinePoint, 10).isEmpty(), "12 is marked");
        QVERIFY(numberlineClick(x, page.done()));
        // text still holds the wrong verdict here, but each call reads it anew, and that verdict
        // lacks "Správně", so it cannot end the wait.
        zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            text = page.verdict(s);
            return text.contains(QStringLiteral("Správně"));
        });
        QVERIFY2(text.contains(QStringLiteral("Správně!")), qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberlineplayer-right.png"));

        // The program has to end before the files are read, so that a write made while closing is
        // seen too.
        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        // A missing "web" row gives an empty string from value(), which fails the comparison.
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), src);
        QFile played(exercise + QStringLiteral("/tmpl15_sample.xml"));
        QVERIFY(played.open(QIODevice::ReadOnly));
        QFile fixture(fixturePath);
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        // Compared byte for byte with the fixture the copy was made from, so even a rewrite that
        // changes only spacing fails.
        QCOMPARE(played.readAll(), fixture.readAll());
    }
};

ZT_TEST_MAIN(TestNumberLinePlayerProgram)
#include "tst_numberlineplayerprogram.moc"
