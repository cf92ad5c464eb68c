// test-needs: xvfb
// The fill-in exercise in the running program, made through its wizard as a
// teacher with wizards preferred makes it: "Doplňovací cvičení..." opens
// "Průvodce doplňovacím cvičením"; the title typed on "Nadpis"; on "Otázka"
// a typed line gets its first word as a gap with "Zadat volby" (the word
// right, one wrong choice), the second word a gap whose "Volby" start from a
// copy of the first gap's choices, the typing mode, and "Generuj" >
// "Matematika" two examples; "Potvrzovat" shows on "Další" only in the typing
// mode and is checked; "Dokončit" with "Zobrazit v konfigurátoru" opens the
// configurator on the file just written, and its OK inserts the exercise.
// Saved and opened again: tmpl2_sample.xml holds the title, the confirmation,
// the typing codes of both gaps and the examples' results, and "Upravit
// cvičení..." shows the text with its four gaps.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;

namespace {

const QString fillinwizardprogramWizard = QStringLiteral("Průvodce doplňovacím cvičením");
const QString fillinwizardprogramDialog = QStringLiteral("Konfigurátor doplňovacího cvičení");

} // namespace

class TestFillInWizardProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // A point in the question's editor below its text.
    QPoint belowTheText()
    {
        const QRect rect = locateOnScreen(QStringLiteral("question"));
        return QPoint(rect.center().x(), rect.bottom() - 12);
    }

    // The choices dialog in front; what its first two rows show.
    QStringList shownChoices()
    {
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:e1="));
        return {zt::xtest::describedValue(front, QStringLiteral("edit:e1=")),
                zt::xtest::describedValue(front, QStringLiteral("edit:e2="))};
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::requireStageAndPointer(x);
        zt::xtest::preferForNewExercises(QStringLiteral("wizard"));
    }

    void wizardToConfiguratorAndInsertion()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("pruvodce"));
        const QString path = folder + QStringLiteral("/pruvodce.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Doplňování"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - pruvodce.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        command("invoke on_actionInsTmpl2Cfg_triggered");
        ++commandsSent;
        const unsigned long wizard = zt::xtest::waitForDialog(x, fillinwizardprogramWizard);
        QVERIFY2(wizard, "no wizard");
        expectDescribed(QStringLiteral("Jen základní volby"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Zadejte nadpis a úkol."));
        typeIntoShown(wizard, QStringLiteral("name"), QStringLiteral("Slovesa"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Zadejte text otázky a možnosti doplňování."));

        // The first word a gap: its dialog starts with the word alone.
        typeInto(wizard, QStringLiteral("question"), QStringLiteral("byl a bil"));
        keys.press(wizard, XK_Home);
        keys.press(wizard, XK_Right, ControlMask | ShiftMask);
        click(QStringLiteral("btnSet"));
        const unsigned long first = zt::xtest::waitForDialog(x, QStringLiteral("Volby"));
        QVERIFY2(first, "no choices dialog");
        QCOMPARE(shownChoices(), (QStringList{"byl", ""}));
        clickBox(QStringLiteral("cb1"));
        typeInto(first, QStringLiteral("e2"), QStringLiteral("bilo"));
        click(QStringLiteral("okButton"));
        expectDescribed(QStringLiteral("links:question=0"));

        // The second word: its dialog starts from the first gap's choices.
        QVERIFY(zt::xtest::clickOnScreen(x, belowTheText()));
        keys.press(wizard, XK_End, ControlMask);
        keys.press(wizard, XK_Left, ControlMask | ShiftMask);
        click(QStringLiteral("btnSet"));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Volby")), "no choices dialog");
        QCOMPARE(shownChoices(), (QStringList{"byl", "bilo"}));
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-wizard-second-gap.png"));
        click(QStringLiteral("okButton"));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("links:question=0|1"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("rich:question=")), QStringLiteral("byl a byl"));

        // The typing mode, whose context menu offers the generator.
        click(QStringLiteral("mode"));
        keys.press(wizard, XK_Down);
        keys.press(wizard, XK_Return);
        expectDescribed(QStringLiteral("combo:mode=Doplňování"));
        expectDescribed(QStringLiteral("Zadat"));
        QVERIFY(zt::xtest::clickOnScreen(x, belowTheText()));
        keys.press(wizard, XK_End, ControlMask);
        keys.press(wizard, XK_Return);
        QVERIFY(zt::xtest::clickOnScreen(x, belowTheText(), 3));
        click(QStringLiteral("Generuj"));
        click(QStringLiteral("Matematika"));
        const unsigned long generator = zt::xtest::waitForDialog(x, QStringLiteral("Generátor cvičení - Nastavení"));
        QVERIFY2(generator, "no generator");
        typeInto(generator, QStringLiteral("cntOfPieces"), QStringLiteral("2"));
        click(QStringLiteral("butPlus"));
        typeInto(generator, QStringLiteral("maxSum"), QStringLiteral("9"));
        click(QStringLiteral("okButton"));
        front = waitForDescribedFront(describedPath, QStringLiteral("links:question=0|1|2|3"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("links:question=")), QStringLiteral("0|1|2|3"));
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-wizard-question.png"));

        // "Potvrzovat" shows in the typing mode only; checked, it is written
        // however the mode stood before.
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Nastavte barvu pozadí cvičení."));
        expectDescribed(QStringLiteral("Potvrzovat"));
        expectDescribed(QStringLiteral("edit:background=bg1.png"));
        expectDescribed(QStringLiteral("combo:fontSize=20"));
        clickBox(QStringLiteral("confirm"));
        expectDescribed(QStringLiteral("checked:confirm"));
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-wizard-optional.png"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("checked:showConf"));

        // Finished into the configurator, which shows the file just written.
        click(QStringLiteral("finishButton"));
        const unsigned long dialog = zt::xtest::waitForDialog(x, fillinwizardprogramDialog);
        QVERIFY2(dialog, "no configurator after the wizard");
        front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0|1|2|3"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("combo:mode=")), QStringLiteral("Doplňování"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("edit:hdrText=")), QStringLiteral("Slovesa"));
        QVERIFY(front.contains(QStringLiteral("checked:cbConfirm")));
        zt::xtest::saveScreenshot(x, QStringLiteral("fillin-wizard-configurator.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, fillinwizardprogramDialog));
        QVERIFY(zt::xtest::waitUntilGone(x, fillinwizardprogramWizard));
        newExercise(QStringLiteral("Slovesa"));
        command("invoke on_actionSave_triggered");
        ++commandsSent;
        stateNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        QCOMPARE(zt::xtest::readItemsByType(path).value(QStringLiteral("web")).value(QStringLiteral("src")).toString(),
                 QStringLiteral("swf/user_swf/exc0001/tmpl2.html"));
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl2_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY(text.contains(QStringLiteral(" confirm=\"1\">")));
        QVERIFY(text.contains(QStringLiteral("<keyb state=\"on\" />")));
        QVERIFY(text.contains(QStringLiteral("font=\"arial\" >Slovesa</header>")));
        QVERIFY2(text.contains(QStringLiteral("<question><option code=\"T;byl;byl|bilo\" /> a "
                                              "<option code=\"T;byl;byl|bilo\" /></question>")),
                 qPrintable(text.mid(text.indexOf(QStringLiteral("<question>")), 200)));
        static const QRegularExpression example(
            QStringLiteral("<question>(\\d+) \\+ (\\d+) = <option code=\"T;(\\d+);(\\d+)\" /></question>"));
        int examples = 0;
        for (auto it = example.globalMatch(text); it.hasNext(); ++examples) {
            const QRegularExpressionMatch m = it.next();
            QCOMPARE(m.captured(3).toInt(), m.captured(1).toInt() + m.captured(2).toInt());
        }
        QCOMPARE(examples, 2);

        // Opened again: "Upravit cvičení..." shows the text with its four gaps.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        const unsigned long again = editPageExercise(x, describedPath, fillinwizardprogramDialog);
        QVERIFY(again);
        front = waitForDescribedFront(describedPath, QStringLiteral("links:textEdit=0|1|2|3"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("rich:textEdit=")).section(QStringLiteral("\\n"), 0, 0),
                 QStringLiteral("byl a byl"));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, fillinwizardprogramDialog));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }
};

ZT_TEST_MAIN(TestFillInWizardProgram)
#include "tst_fillinwizardprogram.moc"
