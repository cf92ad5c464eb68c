// test-needs: xvfb
// The number line in the running program, made as a teacher makes it with the
// configurator preferred: "Číselná osa..." opens "Konfigurátor číselné osy",
// the axis 0 to 20 by 2, the points 4 and 10 (the second typed 9 and moved
// on to the next mark by its arrow key), OK inserts it as "Cvičení".
// Saved and opened again: the "web" row, the axis and the points in
// tmpl15_sample.xml, and "Upravit cvičení..." showing them. The number line
// with examples the same way with the example 3 + 5 - 2, an empty row added
// by Return on the focused "Přidat" (not read back) and the axis font at 24
// points, whose family shows at that size when the exercise is edited again
// (its header editor then opens as made, the file having no header block);
// after its edit the row keeps its proportions. Each inserted exercise is played on its page
// as a pupil plays it: on the axis 4 and 12 give the wrong verdict, 4 and 10
// "Správně!"; in the example 3 then 8 draw the first jump. The wizard's
// basic settings pass the table and leave the solution to the configurator,
// which asks before writing over a file it read only in part; the wizard's
// solution table shows its rows whole, nothing to scroll sideways.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "numberlinescreen.h"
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

namespace {

const QString numberlineprogramTitle = QStringLiteral("Konfigurátor číselné osy");

} // namespace

class TestNumberLineProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // The inserted number line played on its page as a pupil plays it: the
    // stage waited for in the configurator's workspace colour, the page
    // fitted into the view; 4 and 12 marked give the wrong verdict, 12
    // unmarked and 10 marked give "Správně!".
    void playPoints()
    {
        const QColor workspace(0xee, 0xee, 0xee);
        const QRect view = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!view.isEmpty());
        const auto stageShown = [&](const QImage &s) {
            return zt::xtest::numberlineStageShape(zt::xtest::numberlineFindStage(s, workspace, view));
        };
        QVERIFY2(stageShown(zt::xtest::stillScreenWhen(x, stageShown, 30000)), "the player is not on the page");
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();
        QImage screen = zt::xtest::stillScreenWhen(x, stageShown);
        const QRect stage = zt::xtest::numberlineFindStage(screen, workspace, view);
        QVERIFY2(zt::xtest::numberlineStageShape(stage), qPrintable(zt::xtest::screenRectText(stage)));
        const zt::xtest::NumberLineLayout page(stage);
        QVERIFY(!page.marked(screen, 4));

        QVERIFY(zt::xtest::numberlineClick(x, page.mark(4)));
        QVERIFY(zt::xtest::numberlineClick(x, page.mark(12)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return page.marked(s, 12); });
        QVERIFY2(page.marked(screen, 4) && page.marked(screen, 12), "4 and 12 are not marked");
        QVERIFY(zt::xtest::numberlineClick(x, page.done()));
        QString text;
        zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            text = page.verdict(s);
            return text.contains(QStringLiteral("znovu"));
        });
        QVERIFY2(text.contains(QStringLiteral("Špatně")), qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-inserted-wrong.png"));

        QVERIFY(zt::xtest::numberlineClick(x, page.mark(12)));
        QVERIFY(zt::xtest::numberlineClick(x, page.mark(10)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return page.marked(s, 10); });
        QVERIFY2(!page.marked(screen, 12), "12 is still marked");
        QVERIFY(zt::xtest::numberlineClick(x, page.done()));
        zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            text = page.verdict(s);
            return text.contains(QStringLiteral("Správně"));
        });
        QVERIFY2(text.contains(QStringLiteral("Správně!")), qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-inserted-right.png"));
    }

    // The inserted example's first jump worked on its page: the axis line
    // waited for, the page fitted into the view; 3 marked, then 8, and the
    // arc of the jump shows over the axis.
    void playFirstJump()
    {
        const auto axisShown = [](const QImage &s) { return zt::xtest::examplesFindAxis(s).width() > 600; };
        QVERIFY2(axisShown(zt::xtest::stillScreenWhen(x, axisShown, 30000)), "the player is not on the page");
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();
        QImage screen = zt::xtest::stillScreenWhen(x, axisShown);
        const QRect axis = zt::xtest::examplesFindAxis(screen);
        QVERIFY2(axis.width() > 600, qPrintable(zt::xtest::screenRectText(axis)));
        const zt::xtest::ExamplesLayout page(axis);
        QVERIFY(!zt::xtest::examplesShows(screen, page.aboveAxis(), zt::xtest::examplesArc));
        QVERIFY(zt::xtest::numberlineClick(x, page.mark(3)));
        QVERIFY(zt::xtest::numberlineClick(x, page.mark(8)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return zt::xtest::examplesShows(s, page.aboveAxis(), zt::xtest::examplesArc);
        });
        QVERIFY2(zt::xtest::examplesShows(screen, page.aboveAxis(), zt::xtest::examplesArc), "no arc over the axis");
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-examples-jump.png"));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
    }

    // The program on the document, its window fitted to the screen.
    unsigned long start(QProcess &program, const QString &path, const QString &title, const QString &tag)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe") + tag) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands") + tag) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        commandsSent = 0;
        if (!zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath))
            return 0;
        return 1;
    }

    void examplesInsertedSavedAndEdited()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("priklady"));
        const QString path = folder + QStringLiteral("/priklady.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Příklady"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - priklady.zt");
        QProcess program;
        QVERIFY(start(program, path, title, QStringLiteral("e1")));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        unsigned long window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));

        command("invoke on_actionInsTmpl20Cfg_triggered");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, numberlineprogramTitle);
        QVERIFY2(dialog, "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Zobrazit čísla:")).isEmpty());
        // The picture fields take typing; each clearing button empties its own row only.
        typeIntoShown(dialog, QStringLiteral("finalImage"), QStringLiteral("konec.png"));
        typeIntoShown(dialog, QStringLiteral("imgWrong"), QStringLiteral("chyba.png"));
        click(QStringLiteral("btnImgWrongDel"));
        QStringList cleared = waitForDescribedFront(describedPath, QStringLiteral("edit:imgWrong="));
        QVERIFY2(cleared.contains(QStringLiteral("edit:imgWrong=")) && cleared.contains(QStringLiteral("edit:finalImage=konec.png")),
                 qPrintable(cleared.join('|')));
        click(QStringLiteral("btnFinalImageDel"));
        cleared = waitForDescribedFront(describedPath, QStringLiteral("edit:finalImage="));
        QVERIFY2(cleared.contains(QStringLiteral("edit:finalImage=")), qPrintable(cleared.join('|')));
        const QRect field = locateOnScreen(QStringLiteral("question"));
        QVERIFY(zt::xtest::clickOnScreen(x, field.center()));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("focus=question")).isEmpty());
        keys.type(dialog, QStringLiteral("3 + 5 - 2"));
        click(QStringLiteral("btnQuestionAdd"));
        const QString listed = QStringLiteral("list:questions=3 + 5 - 2");
        QVERIFY2(waitForDescribedFront(describedPath, listed).contains(listed), "the example is not listed");
        // The Add button with the keyboard, Tab and Return from the field:
        // an empty text is a row of its own.
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("focus=question")).isEmpty());
        keys.press(dialog, XK_Tab);
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("focus=btnQuestionAdd")).isEmpty());
        keys.press(dialog, XK_Return);
        const QString withEmpty = listed + QLatin1Char('|');
        QVERIFY2(waitForDescribedFront(describedPath, withEmpty).contains(withEmpty), "Return added no row");
        // The axis font at 24 points; the label beside the button shows the
        // family at 12.
        click(QStringLiteral("btnFont"));
        const unsigned long fontDialog = zt::xtest::waitForDialog(x, QStringLiteral("Zvol font"));
        QVERIFY2(fontDialog, "no font dialog");
        retypeInto(fontDialog, QStringLiteral("size"), QStringLiteral("24"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Zvol font")), "the font dialog stayed");
        const int labelAt12 = locateOnScreen(QStringLiteral("lbFont")).width();
        QVERIFY(labelAt12 > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-examples.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, numberlineprogramTitle));
        newExercise(QStringLiteral("Priklady"));
        playFirstJump();
        saveNow();
        QCOMPARE(waitForProbe(QStringLiteral("title"), title).value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl20.html"));
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl20_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral("<question>\n<item>3</item>\n<item>5</item>\n<item>-2</item>\n</question>\n"
                                              "<question>\n</question>\n</questions>")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" axis_font_size=\"24\">")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("</game>")));

        QVERIFY(start(program, path, title, QStringLiteral("e2")));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no window after reopening");
        QVERIFY2(choosePageExerciseEdit(x, describedPath), "no \"Upravit cvičení...\" on the exercise");
        QVERIFY(zt::xtest::waitForDialog(x, numberlineprogramTitle));
        // The empty row is not read back; the font's family shows at the
        // size read, twice as wide as at 12 points.
        QVERIFY2(waitForDescribedFront(describedPath, listed).contains(listed), "the example is not shown again");
        const int labelRead = locateOnScreen(QStringLiteral("lbFont")).width();
        QVERIFY2(labelRead > labelAt12 * 3 / 2, qPrintable(QStringLiteral("%1 at 12, %2 read").arg(labelAt12).arg(labelRead)));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-examples-reopened.png"));
        // The file has no header block: the header editor opens as made,
        // its icon sizes at 0.
        click(QStringLiteral("btnHeader"));
        const unsigned long headerEditor = zt::xtest::waitForDialog(x, QStringLiteral("Nastavení záhlaví"));
        QVERIFY2(headerEditor, "no header editor");
        const QStringList sizes = waitForDescribedFront(describedPath, QStringLiteral("Odsazení dole:"));
        QCOMPARE(zt::xtest::describedValue(sizes, QStringLiteral("spin:sndHeaderWidth=")), QStringLiteral("0"));
        QCOMPARE(zt::xtest::describedValue(sizes, QStringLiteral("spin:sndTodoHeight=")), QStringLiteral("0"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Nastavení záhlaví")));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, numberlineprogramTitle));
        saveNow();
        const QString saved = waitForProbe(QStringLiteral("title"), title).value(QStringLiteral("title"));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-examples-saved.png"));
        QCOMPARE(saved, title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("keep_aspect_ratio")).toInt(), 1);
    }

    void pointsInsertedSavedAndEdited()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("osa"));
        const QString path = folder + QStringLiteral("/osa.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Osa"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - osa.zt");
        QProcess program;
        QVERIFY(start(program, path, title, QStringLiteral("p1")));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        unsigned long window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));

        command("invoke on_actionInsTmpl15Cfg_triggered");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, numberlineprogramTitle);
        QVERIFY2(dialog, "no configurator");
        QVERIFY(!waitForDescribedFront(describedPath, numberlineprogramTitle).isEmpty());

        retypeSpin(dialog, QStringLiteral("spinBoxTo"), QStringLiteral("20"));
        retypeSpin(dialog, QStringLiteral("spinBoxStep"), QStringLiteral("2"));
        clickIndicator(x, QStringLiteral("cbPoints"));
        click(QStringLiteral("newButton"));
        click(QStringLiteral("newButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("spin:start1=0")).isEmpty());
        retypeSpin(dialog, QStringLiteral("start0"), QStringLiteral("4"));
        // Typed 9, off the marks; the arrow goes on to the next mark, 10.
        retypeSpin(dialog, QStringLiteral("start1"), QStringLiteral("9"));
        keys.press(dialog, XK_Up);
        expectDescribed(QStringLiteral("spin:start1=10"));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-configurator.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, numberlineprogramTitle));
        newExercise(QStringLiteral("Osa"));
        playPoints();
        saveNow();
        QCOMPARE(waitForProbe(QStringLiteral("title"), title).value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl15.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Osa"));
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl15_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral("from=\"0\" to=\"20\" step=\"2\" />")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<solution>\n<point value=\"4\" />\n<point value=\"10\" />\n</solution>")),
                 qPrintable(text));

        // Opened again: "Upravit cvičení..." shows the axis and the points.
        QVERIFY(start(program, path, title, QStringLiteral("p2")));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no window after reopening");
        const unsigned long again = editPageExercise(x, describedPath, numberlineprogramTitle);
        QVERIFY(again);
        const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("spin:start1=10"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("spin:start0=")), QStringLiteral("4"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("spin:start1=")), QStringLiteral("10"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("spin:spinBoxTo=")), QStringLiteral("20"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("spin:spinBoxStep=")), QStringLiteral("2"));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-reopened.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, numberlineprogramTitle));
        saveNow();
        QCOMPARE(waitForProbe(QStringLiteral("title"), title).value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
    }

    // "Průvodce číselnou osou" with the basic settings, from the page's menu:
    // after the axis (step 5) comes the background page, not the table, and
    // Finish opens the configurator with intervals and no rows, whose "Nový"
    // and OK give the exercise its solution. Then the file is spoilt after its
    // second row; "Upravit cvičení..." tells where it stopped, and OK writes
    // over the rest only after "Přepsat konfiguraci?" is answered "Ano".
    void wizardBasicsThenOverwriteAskedFor()
    {
        zt::xtest::preferForNewExercises(QStringLiteral("wizard"));
        struct Back {
            ~Back() { zt::xtest::preferForNewExercises(QStringLiteral("configurator")); }
        } back;
        const QString folder = TestEnv::freshDir(QStringLiteral("zaklad"));
        const QString path = folder + QStringLiteral("/zaklad.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Základ"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - zaklad.zt");
        QProcess program;
        unsigned long window =
            startOnDocument(x, program, path, title, describedPath, QStringLiteral("zaklad1"), true);
        QVERIFY2(window, "no window with the document's title");
        const QString wizardTitle = QStringLiteral("Průvodce číselnou osou");
        const unsigned long wizard = insertFromPageMenu(x, describedPath, QStringLiteral("Cvičení"),
                                                        QStringLiteral("Číselná osa..."), wizardTitle);
        QVERIFY(wizard);
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("edit:taskEdit="));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("spin:spinBoxTo=100"));
        retypeSpin(wizard, QStringLiteral("spinBoxStep"), QStringLiteral("5"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Zde můžete nastavit pozadí osy."));
        expectDescribed(QStringLiteral("edit:background=bg1.png"));
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-wizard-basic.png"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("checked:showConf"));
        if (QTest::currentTestFailed())
            return;
        click(QStringLiteral("finishButton"));
        QVERIFY(zt::xtest::waitForDialog(x, numberlineprogramTitle));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("spin:spinBoxStep=5"));
        QVERIFY2(front.contains(QStringLiteral("checked:cbIntervals")) && !front.contains(QStringLiteral("spin:start0=0")),
                 qPrintable(front.join(QLatin1Char('|'))));
        click(QStringLiteral("newButton"));
        expectDescribed(QStringLiteral("spin:start0=0"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, numberlineprogramTitle));
        QVERIFY(zt::xtest::waitUntilGone(x, wizardTitle));
        newExercise(QStringLiteral("Osa"));
        saveNow();
        QCOMPARE(waitForProbe(QStringLiteral("title"), title).value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        const QString configPath = folder + QStringLiteral("/swf/user_swf/exc0001/tmpl15_sample.xml");
        const auto configText = [&configPath] {
            QFile file(configPath);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        QString text = configText();
        QVERIFY2(text.contains(QStringLiteral("from=\"0\" to=\"100\" step=\"5\" />"))
                     && text.contains(QStringLiteral("<solution>\n<interval from=\"0\" to=\"100\" />\n</solution>")),
                 qPrintable(text));

        // Spoilt after two rows: the third would be lost by an OK unasked.
        text.replace(QStringLiteral("<interval from=\"0\" to=\"100\" />"),
                     QStringLiteral("<interval from=\"0\" to=\"100\" />\n<interval from=\"20\" to=\"40\" />\n"
                                    "<interval from=\"x\" to=\"60\" />\n<interval from=\"60\" to=\"80\" />"));
        {
            QFile file(configPath);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
        }
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("zaklad2"), true);
        QVERIFY2(window, "no window after reopening");
        // The configurator reads its file as it first shows, so the message
        // comes before its window.
        QVERIFY2(choosePageExerciseEdit(x, describedPath), "no \"Upravit cvičení...\" on the exercise");
        const unsigned long error = zt::xtest::waitForDialog(x, QStringLiteral("Chyba"));
        QVERIFY2(error, "no message about the spoilt row");
        expectDescribed(QStringLiteral("Začátek intervalu \"x\" je neplatný."));
        keys.press(error, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Chyba")));
        const unsigned long dialog = zt::xtest::waitForDialog(x, numberlineprogramTitle);
        QVERIFY2(dialog, "no configurator");
        front = waitForDescribedFront(describedPath, QStringLiteral("spin:start1=20"));
        QVERIFY2(front.contains(QStringLiteral("spin:start1=20")) && !front.contains(QStringLiteral("spin:start2=60")),
                 qPrintable(front.join(QLatin1Char('|'))));
        // The question has the configurator's title: the window of that title
        // besides the configurator.
        const auto question = [&]() -> unsigned long {
            for (int tries = 0; tries < 100; ++tries) {
                for (unsigned long w : x.findWindows(numberlineprogramTitle)) {
                    if (w != dialog)
                        return w;
                }
                QTest::qWait(100);
            }
            return 0;
        };
        click(QStringLiteral("saveButton"));
        expectDescribed(QStringLiteral("Přepsat konfiguraci?"));
        unsigned long asked = question();
        QVERIFY2(asked, "no question before writing over the file");
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-overwrite-question.png"));
        keys.press(asked, XK_Escape);
        expectDescribed(QStringLiteral("spin:start1=20"));
        QCOMPARE(x.findWindows(numberlineprogramTitle), QList<unsigned long>{dialog});
        QVERIFY(configText().contains(QStringLiteral("from=\"x\"")));
        click(QStringLiteral("saveButton"));
        expectDescribed(QStringLiteral("Přepsat konfiguraci?"));
        asked = question();
        QVERIFY2(asked, "no question at the second OK");
        keys.press(asked, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, numberlineprogramTitle));
        saveNow();
        QCOMPARE(waitForProbe(QStringLiteral("title"), title).value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        text = configText();
        QVERIFY2(text.contains(QStringLiteral(
                     "<solution>\n<interval from=\"0\" to=\"100\" />\n<interval from=\"20\" to=\"40\" />\n</solution>")),
                 qPrintable(text));
    }

    // "Průvodce číselnou osou" with all settings: the axis 25 to 100, two
    // rows added on "Osy"; each row's start value shows in its cell, read
    // from the screen, the table at its left edge.
    void wizardTableShowsTheStarts()
    {
        zt::xtest::preferForNewExercises(QStringLiteral("wizard"));
        struct Back {
            ~Back() { zt::xtest::preferForNewExercises(QStringLiteral("configurator")); }
        } back;
        const QString folder = TestEnv::freshDir(QStringLiteral("pruvodce"));
        const QString path = folder + QStringLiteral("/pruvodce.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Průvodce"), QSize(1024, 768));
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - pruvodce.zt"),
                                                     describedPath, QStringLiteral("pruvodce"), true);
        QVERIFY2(window, "no window with the document's title");
        command("invoke on_actionInsTmpl15Cfg_triggered");
        ++commandsSent;
        const QString title = QStringLiteral("Průvodce číselnou osou");
        const unsigned long wizard = zt::xtest::waitForDialog(x, title);
        QVERIFY2(wizard, "no wizard");
        clickBox(QStringLiteral("showAll"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("edit:taskEdit="));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("spin:spinBoxTo=100"));
        retypeSpin(wizard, QStringLiteral("spinBoxFrom"), QStringLiteral("25"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Přidat"));
        if (QTest::currentTestFailed())
            return;
        for (int row = 0; row < 2; ++row) {
            click(QStringLiteral("newButton"));
            expectDescribed(QStringLiteral("spin:start%1=25").arg(row));
        }
        if (QTest::currentTestFailed())
            return;
        const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("numberline-wizard-table.png"));
        const QRect table = locateOnScreen(QStringLiteral("tableView"));
        for (int row = 0; row < 2; ++row) {
            for (const QString &name : {QStringLiteral("start%1").arg(row), QStringLiteral("end%1").arg(row)}) {
                const QRect box = locateOnScreen(name);
                QVERIFY2(table.contains(box), qPrintable(name + QLatin1Char(' ') + zt::xtest::screenRectText(table)
                                                         + QLatin1Char(' ') + zt::xtest::screenRectText(box)));
            }
        }
        // The first row's start read from the screen, without the box's
        // arrows (the second row's box has the keyboard and its cursor).
        const QString shown =
            zt::xtest::readScreenText(screen, locateOnScreen(QStringLiteral("start0")).adjusted(0, 0, -20, 0)).trimmed();
        QVERIFY2(shown == QLatin1String("25"), qPrintable(QStringLiteral("start0 reads \"%1\"").arg(shown)));
        // The whole table in the view: nothing to scroll sideways.
        QVERIFY(locateOnScreen(QStringLiteral("tableView/qt_scrollarea_hcontainer"), 2000).isEmpty());
        keys.press(wizard, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, title));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }
};

ZT_TEST_MAIN(TestNumberLineProgram)
#include "tst_numberlineprogram.moc"
