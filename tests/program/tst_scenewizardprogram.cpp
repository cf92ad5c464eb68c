// test-needs: xvfb
// The scene made through its wizard in the running program, as a teacher
// makes it with wizards preferred: "Scéna..." opens "Průvodce scénou"; with
// the basic options the heading page leads straight to the scene page, whose
// "Smazat" with nothing selected does nothing; the last
// page "Hotovo" with "Zobrazit v konfigurátoru" cleared finishes into "Nové
// cvičení". Saved and closed: the exercise's tmpl10_sample.xml holds the
// optional page's first values (background "bg1.png", white, "click2") and
// the heading at the top 0 that the wizard writes.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestSceneWizardProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void basicRunIntoTheFile()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("scena"));
        const QString path = folder + QStringLiteral("/scena.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Scéna"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - scena.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        // "Scéna..." of the menu "Vložit", "Cvičení".
        command("trigger actionInsTmpl10Cfg");
        ++commandsSent;
        const unsigned long wizard = zt::xtest::waitForDialog(x, QStringLiteral("Průvodce scénou"));
        QVERIFY2(wizard, "no wizard");
        click(QStringLiteral("nextButton"));
        typeIntoShown(wizard, QStringLiteral("name"), QStringLiteral("Vylet"));
        click(QStringLiteral("nextButton"));
        // The basic options skip the background page: the scene page follows.
        expectDescribed(QStringLiteral("Vložte obrázky a vytvořte cesty, po kterých se budou pohybovat."));
        zt::xtest::saveScreenshot(x, QStringLiteral("scene-wizard-page.png"));
        // "Smazat" with nothing selected: the page stays as it was.
        click(QStringLiteral("btnDelete"));
        expectDescribed(QStringLiteral("Vložte obrázky a vytvořte cesty, po kterých se budou pohybovat."));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Zobrazit v konfigurátoru"));
        clickBox(QStringLiteral("showConf"));
        click(QStringLiteral("finishButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Průvodce scénou")));
        newExercise(QStringLiteral("Vylet"));
        if (QTest::currentTestFailed())
            return;
        saveNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl10.html"));
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl10_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\" mode=\"click2\"")),
                 qPrintable(text.left(600)));
        QVERIFY2(text.contains(QStringLiteral("<header left=\"60\" top=\"0\" ")), qPrintable(text.left(600)));
        QVERIFY2(text.contains(QStringLiteral(">Vylet<")), qPrintable(text.left(600)));
    }
};

ZT_TEST_MAIN(TestSceneWizardProgram)
#include "tst_scenewizardprogram.moc"
