// test-needs: xvfb
// The staged program with an exercise page of the number line with
// examples: a locked "web" row over the whole 1024 x 768 page that plays the
// exercise folder's tmpl20_sample.xml (axis 0 to 10, the examples 3 + 5 – 2
// and 4 + 2, pictures for a right and a wrong step and at the end) with the
// program's own player, through the local server. Played as a pupil plays
// it, with the mouse: 3 shows the right picture, 7 the wrong one, 8 and 6
// finish the example; 4 and 6 the next one, and the final picture shows.

#include "support/testenv.h"
#include "numberlinescreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

using zt::test::TestEnv;
using zt::xtest::examplesArc;
using zt::xtest::examplesAxis;
using zt::xtest::examplesFindAxis;
using zt::xtest::ExamplesLayout;
using zt::xtest::examplesShows;
using zt::xtest::XClient;

namespace {

// The fixture's pictures.
const QColor examplesRight(0x22, 0xaa, 0x22);
const QColor examplesWrong(0xcc, 0x22, 0x22);
const QColor examplesFinal(0x88, 0x44, 0xcc);

} // namespace

class TestNumberLineExamplesProgram : public zt::xtest::PlayerProgramTest {
    Q_OBJECT

private slots:
    void workTheExamples()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("examplesdoc"));
        const QString path = folder + QStringLiteral("/priklady.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        QVERIFY(QFile::copy(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl20_sample.xml"),
                            exercise + QStringLiteral("/tmpl20_sample.xml")));
        const QList<std::pair<QString, QColor>> pictures{{QStringLiteral("right.png"), examplesRight},
                                                         {QStringLiteral("wrong.png"), examplesWrong},
                                                         {QStringLiteral("final.png"), examplesFinal}};
        for (const auto &picture : pictures) {
            QImage image(400, 300, QImage::Format_RGB32);
            image.fill(picture.second);
            QVERIFY(image.save(exercise + QLatin1Char('/') + picture.first));
        }
        const QString src = QStringLiteral("swf/user_swf/exc0001/tmpl20.html");
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Příklady"), QStringLiteral("Cvičení"), src));

        QProcess process;
        const unsigned long window =
            startOnPlayer(x, process, path, QStringLiteral("Quorvane - priklady.zt"), examplesAxis);
        if (!window)
            return;
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("numberlineexamples-start.png"));
        const QRect axis = examplesFindAxis(screen);
        QVERIFY2(axis.width() > 600, qPrintable(QStringLiteral("%1x%2").arg(axis.width()).arg(axis.height())));
        const ExamplesLayout page(axis);
        QVERIFY(!examplesShows(screen, page.picture(), examplesRight));

        // 3: right.
        QVERIFY(zt::xtest::numberlineClick(x, page.mark(3)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return examplesShows(s, page.picture(), examplesRight);
        });
        QVERIFY2(examplesShows(screen, page.picture(), examplesRight), "no right picture after 3");
        // 7: wrong, the right picture gone.
        QVERIFY(zt::xtest::numberlineClick(x, page.mark(7)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return examplesShows(s, page.picture(), examplesWrong);
        });
        QVERIFY2(examplesShows(screen, page.picture(), examplesWrong), "no wrong picture after 7");
        QVERIFY(!examplesShows(screen, page.picture(), examplesRight));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberlineexamples-wrong.png"));
        // 8 and 6: the two jumps with their arcs.
        QVERIFY(zt::xtest::numberlineClick(x, page.mark(8)));
        QVERIFY(zt::xtest::numberlineClick(x, page.mark(6)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return examplesShows(s, page.aboveAxis(), examplesArc);
        });
        QVERIFY2(examplesShows(screen, page.aboveAxis(), examplesArc), "no arcs over the axis");
        zt::xtest::saveScreenshot(x, QStringLiteral("numberlineexamples-jumps.png"));
        // The next example comes with an empty axis: 4 and 6, then the end.
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return !examplesShows(s, page.aboveAxis(), examplesArc);
        });
        QVERIFY2(!examplesShows(screen, page.aboveAxis(), examplesArc), "the first example stayed");
        QVERIFY(zt::xtest::numberlineClick(x, page.mark(4)));
        QVERIFY(zt::xtest::numberlineClick(x, page.mark(6)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return examplesShows(s, page.finalPicture(), examplesFinal);
        });
        QVERIFY2(examplesShows(screen, page.finalPicture(), examplesFinal), "no final picture");
        zt::xtest::saveScreenshot(x, QStringLiteral("numberlineexamples-final.png"));

        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), src);
        QCOMPARE(rows.size(), 1);
    }
};

ZT_TEST_MAIN(TestNumberLineExamplesProgram)
#include "tst_numberlineexamplesprogram.moc"
