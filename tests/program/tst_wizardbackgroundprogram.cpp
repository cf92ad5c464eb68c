// test-needs: xvfb
// A wizard's background picture in the running program, chosen as a teacher
// chooses it: with wizards preferred, "Cvičení s kontejnery..." of the page's
// menu opens "Průvodce kontejnery"; with all settings shown, one container and
// one item are typed in, and on the page "Další" the button "Vyber" of the row
// "Pozadí:" opens the picture dialog, whose picture is taken into the exercise
// folder and named whole in the field (its text neither cut nor scrolled).
// Finished without the configurator and inserted over the page as "Cvičení",
// the player shows the picture behind the containers. Saved and opened again:
// "sample.xml" names the picture that lies in the exercise folder, the page
// shows it again, and "Upravit cvičení..." names it in its own field.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const char wizardbackgroundWizard[] = "Průvodce kontejnery";
const char wizardbackgroundConfigurator[] = "Konfigurátor cvičení s kontejnery";
// The picture's colour, which nothing else of the program or its players uses.
const QColor wizardbackgroundMeadow(0xb4, 0x64, 0x1e);

// The columns of the rectangle of the screen that hold dark (text) pixels:
// first and last, or (-1, -1) when none does.
QPair<int, int> wizardbackgroundTextColumns(const QImage &screen, const QRect &rect)
{
    int first = -1, last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (qGray(screen.pixel(x, y)) < 110) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class TestWizardBackgroundProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // The exercise's player on the screen shows the picture over a large part
    // of the page (the stage behind the containers).
    void expectMeadowOnScreen(const QString &shot)
    {
        QRect meadow;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
            meadow = zt::xtest::findColour(screen, wizardbackgroundMeadow, 10);
            if (meadow.width() > 300 && meadow.height() > 200)
                break;
            QThread::msleep(100);
        }
        zt::xtest::saveScreenshot(x, shot);
        QVERIFY2(meadow.width() > 300 && meadow.height() > 200,
                 qPrintable(QStringLiteral("%1x%2").arg(meadow.width()).arg(meadow.height())));
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void chosenBackgroundReachesTheExercise()
    {
        zt::xtest::preferForNewExercises(QStringLiteral("wizard"));
        const QString folder = TestEnv::freshDir(QStringLiteral("louka"));
        const QString path = folder + QStringLiteral("/louka.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Louka"), QSize(1024, 768));
        const QString picture = TestEnv::freshDir(QStringLiteral("obrazky")) + QStringLiteral("/louka_za_vsi.png");
        QImage image(1024, 768, QImage::Format_RGB32);
        image.fill(wizardbackgroundMeadow);
        QVERIFY(image.save(picture));

        const QString title = QStringLiteral("Quorvane - louka.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        if (!window)
            return;
        const unsigned long wizard =
            insertFromPageMenu(x, describedPath, QStringLiteral("Cvičení"), QStringLiteral("Cvičení s kontejnery..."),
                               QString::fromUtf8(wizardbackgroundWizard));
        if (!wizard)
            return;
        clickBox(QStringLiteral("showAll"));
        click(QStringLiteral("nextButton"));
        typeIntoShown(wizard, QStringLiteral("name"), QStringLiteral("Kde to roste"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Viditelný"));
        typeIntoShown(wizard, QStringLiteral("label"), QStringLiteral("Louka"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Nový kontejner"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("combo:container=Není"));
        typeIntoShown(wizard, QStringLiteral("label"), QStringLiteral("Trava"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Nová položka"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Všechny kontejnery:"));
        click(QStringLiteral("nextButton"));
        if (QTest::currentTestFailed())
            return;

        // "Další": the background row with the template's own picture, then
        // "Vyber" and the picture typed into the file dialog.
        expectDescribed(QStringLiteral("edit:background=bg1.png"));
        click(QStringLiteral("btnBgLoad"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek pozadí"), picture),
                 "no picture dialog");
        expectDescribed(QStringLiteral("edit:background=louka_za_vsi.png"));
        if (QTest::currentTestFailed())
            return;
        // The name whole in the field: the dark pixels of its text end well
        // before the field's right edge (a narrow field scrolls the text to
        // its end, cutting its start off; a button laid over the field shows
        // its own text inside the field's rectangle).
        const QRect field = locateOnScreen(QStringLiteral("background"));
        QVERIFY(!field.isEmpty());
        const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("wizardbackground-optional.png"));
        const QRect inside = field.adjusted(3, 3, -3, -3);
        const QPair<int, int> text = wizardbackgroundTextColumns(screen, inside);
        QVERIFY2(text.first >= inside.left() && text.second < inside.right() - 8,
                 qPrintable(QStringLiteral("text %1..%2 in the field %3..%4")
                                .arg(text.first).arg(text.second).arg(inside.left()).arg(inside.right())));
        QVERIFY2(text.second - text.first > 60, qPrintable(QString::number(text.second - text.first)));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/swf/user_swf/exc0001/louka_za_vsi.png")));

        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Zobrazit v konfigurátoru"));
        clickBox(QStringLiteral("showConf"));
        click(QStringLiteral("finishButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(wizardbackgroundWizard)));
        newExercise(QStringLiteral("Louka"));
        if (QTest::currentTestFailed())
            return;
        expectMeadowOnScreen(QStringLiteral("wizardbackground-page.png"));
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-wizardbackground-close.png"));
            QFAIL("the program did not end after its window was closed");
        }
        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl8.html"));
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(config.readAll());
        QVERIFY2(written.contains(QStringLiteral("background=\"louka_za_vsi.png\"")), qPrintable(written));
        QCOMPARE(QImage(folder + QStringLiteral("/swf/user_swf/exc0001/louka_za_vsi.png")).pixelColor(10, 10),
                 wizardbackgroundMeadow);

        // Opened again: the page shows the picture, and the exercise's
        // configurator names it.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), true);
        if (!window)
            return;
        expectMeadowOnScreen(QStringLiteral("wizardbackground-reopened.png"));
        const unsigned long again = editPageExercise(x, describedPath, QString::fromUtf8(wizardbackgroundConfigurator));
        if (!again)
            return;
        expectDescribed(QStringLiteral("edit:bgImg=louka_za_vsi.png"));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(wizardbackgroundConfigurator)));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }
};

ZT_TEST_MAIN(TestWizardBackgroundProgram)
#include "tst_wizardbackgroundprogram.moc"
