// test-needs: xvfb
// The containers exercise in the running program, made as a teacher makes it
// with the configurator preferred: "Cvičení s kontejnery..." opens
// "Konfigurátor cvičení s kontejnery"; two containers ("Voda", "Souš") and
// three items (one for each, one for none) are typed into the tables, each
// item's container chosen by its number ("Kontejner 1"), a task typed, the first
// item gets a sound in "Výběr zvuků", the first container is moved in
// "Napozicování" (the containers lie below the task line), OK and "Cvičení"
// in "Nové cvičení"; on the page the containers stand where they were put,
// the task line over none of them. Saved and opened again: the "web" row,
// "sample.xml" with the rows at their places, no "*" in the title once the
// page shows, and "Upravit cvičení..." showing both tables as they were
// entered, the items' containers by number. Then, with wizards preferred, a
// short run of "Průvodce kontejnery" whose configurator offers the
// container by its number, inserted as an icon while the exercise list
// "Cvičení" is open, which then names it.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const char containersconfigTitle[] = "Konfigurátor cvičení s kontejnery";

QString containersconfigValue(const QStringList &lines, const QString &prefix)
{
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QStringLiteral("(none)");
}

} // namespace

class TestContainersConfigProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // The item's container through its open list, `up` entries above "Není".
    void chooseContainer(unsigned long dialog, const QString &name, int up, const QString &expected)
    {
        openList(name);
        for (int i = 0; i < up; ++i)
            keys.press(dialog, XK_Up);
        keys.press(dialog, XK_Return);
        const QString line = QStringLiteral("combo:") + name + QLatin1Char('=') + expected;
        const QStringList front = waitForDescribedFront(describedPath, line);
        QVERIFY2(front.contains(line), qPrintable(front.join(QLatin1Char('|'))));
    }

    // The inserted exercise in its player on the page: Voda (yellow, moved
    // to (60, 140)) and Souš (cyan, at (440, 140)) above the items Ryba (red,
    // for Voda) and Kos (green, for Souš) at (20, 500) and (297, 500). Ryba
    // dragged onto Voda is right; Kos dragged onto Voda is wrong and goes back.
    void playOnPage()
    {
        const QColor water(0xff, 0xff, 0x00), land(0x00, 0xff, 0xff), fish(0xff, 0x00, 0x00), bird(0x00, 0xff, 0x00);
        const QRect view = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!view.isEmpty());
        const auto started = [&](const QImage &screen) {
            return !zt::xtest::findColourIn(screen, water, view).isEmpty();
        };
        QVERIFY2(started(zt::xtest::stillScreenWhen(x, started, 30000)), "the player is not on the page");
        const auto shown = [&](const QImage &screen) {
            return started(screen) && !zt::xtest::findColourIn(screen, bird, view).isEmpty();
        };
        // The whole page in the view, whatever zoom it opened with.
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();
        const QImage screen = zt::xtest::stillScreenWhen(x, shown, 30000);
        zt::xtest::saveScreenshot(x, QStringLiteral("containers-played-start.png"));
        const QRect itemsFound = zt::xtest::findColourIn(screen, fish, view);
        QVERIFY2(!itemsFound.isEmpty(), "no Ryba");
        // The containers above the items.
        const QRect above(view.left(), view.top(), view.width(), itemsFound.top() - view.top());
        const zt::xtest::ContainersBox voda{water, zt::xtest::findColourIn(screen, water, above)};
        const zt::xtest::ContainersBox sous{land, zt::xtest::findColourIn(screen, land, above)};
        const zt::xtest::ContainersBox ryba{fish, itemsFound};
        const zt::xtest::ContainersBox kos{bird, zt::xtest::findColourIn(screen, bird, view)};
        QVERIFY2(!voda.found.isEmpty() && !sous.found.isEmpty() && !kos.found.isEmpty(),
                 "a container or an item is missing from the page");
        const zt::xtest::PlayerPageOnScreen stage(voda.found, QPointF(60, 140), sous.found, QPointF(440, 140));
        // The placed rectangles as the player shows them: Voda up to Souš,
        // the items 264 x 200.
        QVERIFY2(std::abs(voda.found.width() - 380 * stage.scale) <= 6,
                 qPrintable(zt::xtest::screenRectText(voda.found) + QStringLiteral(" / ")
                            + zt::xtest::screenRectText(sous.found)));
        QVERIFY2((ryba.found.topLeft() - stage.at(20, 500)).manhattanLength() <= 4,
                 qPrintable(zt::xtest::screenRectText(ryba.found)));
        QVERIFY2((kos.found.topLeft() - stage.at(297, 500)).manhattanLength() <= 4,
                 qPrintable(zt::xtest::screenRectText(kos.found)));
        QVERIFY2(std::abs(kos.found.width() - 264 * stage.scale) <= 4, qPrintable(zt::xtest::screenRectText(kos.found)));
        zt::xtest::playRightThenWrong(x, stage, view, ryba, kos, voda, QStringLiteral("containers-played"));
    }

    // Both tables as the teacher entered them.
    void checkTables()
    {
        const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:item3Text=Kamen"));
        QCOMPARE(containersconfigValue(front, QStringLiteral("edit:cont1Text=")), QStringLiteral("Voda"));
        QCOMPARE(containersconfigValue(front, QStringLiteral("edit:cont2Text=")), QStringLiteral("Souš"));
        QCOMPARE(containersconfigValue(front, QStringLiteral("edit:item1Text=")), QStringLiteral("Ryba"));
        QCOMPARE(containersconfigValue(front, QStringLiteral("edit:item2Text=")), QStringLiteral("Kos"));
        QCOMPARE(containersconfigValue(front, QStringLiteral("edit:item3Text=")), QStringLiteral("Kamen"));
        QCOMPARE(containersconfigValue(front, QStringLiteral("combo:item1Container=")), QStringLiteral("Kontejner 1"));
        QCOMPARE(containersconfigValue(front, QStringLiteral("combo:item2Container=")), QStringLiteral("Kontejner 2"));
        QCOMPARE(containersconfigValue(front, QStringLiteral("combo:item3Container=")), QStringLiteral("Není"));
        QCOMPARE(containersconfigValue(front, QStringLiteral("edit:cont3Text=")), QStringLiteral("(none)"));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
    }

    void configuratorAndInsertion()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("kontejnery"));
        const QString path = folder + QStringLiteral("/kontejnery.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Kontejnery"), QSize(1024, 768));
        const QString sound = TestEnv::freshDir(QStringLiteral("zvuky")) + QStringLiteral("/sple.mp3");
        {
            QFile file(sound);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("ID3\x03\0\0\0\0\0\0", 10);
        }
        QVERIFY(keys.bindLetters(QStringLiteral("Souš")));

        const QString title = QStringLiteral("Quorvane - kontejnery.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        command("invoke on_actionInsTmpl8Cfg_triggered");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, QString::fromUtf8(containersconfigTitle));
        if (!dialog)
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-noconfigurator.png"));
        QVERIFY2(dialog, "no configurator");
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/swf/user_swf/exc0001")));
        click(QStringLiteral("addCont"));
        click(QStringLiteral("addCont"));
        typeIntoShown(dialog, QStringLiteral("cont1Text"), QStringLiteral("Voda"));
        typeIntoShown(dialog, QStringLiteral("cont2Text"), QStringLiteral("Souš"));
        // A container's visibility button shows the crossed-out eye (its red stroke).
        const QRect hide = locateOnScreen(QStringLiteral("cont1Invisible"));
        QVERIFY(!hide.isEmpty());
        const auto struck = [&](const QImage &screen) {
            return !zt::xtest::findColourIn(screen, QColor(217, 26, 26), hide, 24).isEmpty();
        };
        QVERIFY2(struck(zt::xtest::stillScreenWhen(x, struck, 10000)), "no icon on the container's visibility button");
        for (int i = 0; i < 3; ++i)
            click(QStringLiteral("addItem"));
        typeIntoShown(dialog, QStringLiteral("item1Text"), QStringLiteral("Ryba"));
        typeIntoShown(dialog, QStringLiteral("item2Text"), QStringLiteral("Kos"));
        typeIntoShown(dialog, QStringLiteral("item3Text"), QStringLiteral("Kamen"));
        chooseContainer(dialog, QStringLiteral("item1Container"), 2, QStringLiteral("Kontejner 1"));
        chooseContainer(dialog, QStringLiteral("item2Container"), 1, QStringLiteral("Kontejner 2"));
        // The task line, which the player shows at the top of the stage.
        typeIntoShown(dialog, QStringLiteral("todoText"), QStringLiteral("Roztrid"));

        // The water item's sound for a right move, chosen from outside the document.
        click(QStringLiteral("item1Sound"));
        const unsigned long sounds = zt::xtest::waitForDialog(x, QStringLiteral("Výběr zvuků"));
        QVERIFY2(sounds, "no \"Výběr zvuků\"");
        click(QStringLiteral("selOkSnd"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol zvukový soubor"), sound), "no sound dialog");
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Výběr zvuků"));
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:okSnd=sple.mp3"));
        QCOMPARE(containersconfigValue(front, QStringLiteral("edit:okSnd=")),
                 QStringLiteral("sple.mp3"));
        keys.press(sounds, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Výběr zvuků")));

        // "Napozicování": a container dragged with the mouse lands on whole
        // units; Escape leaves it where it was.
        click(QStringLiteral("placeBoxes"));
        unsigned long boxes = zt::xtest::waitForDialog(x, QStringLiteral("Napozicování"));
        QVERIFY2(boxes, "no \"Napozicování\"");
        const QRect view = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!view.isEmpty());
        const double scale = std::min((view.width() - 6) / 1124.0, (view.height() - 6) / 768.0);
        const QPoint origin(view.center().x() - int(562 * scale), view.center().y() - int(384 * scale));
        // The middle of the first container's cell (20, 140)-(419, 459),
        // below the task line (50 to 129).
        const QPoint firstContainer = origin + QPoint(int(220 * scale), int(299 * scale));
        QVERIFY(zt::xtest::clickOnScreen(x, firstContainer));
        QVERIFY2(!waitForDescribedFront(describedPath, QStringLiteral("20, 140")).isEmpty(), "the first container not selected");
        QVERIFY(x.drag(firstContainer, zt::xtest::handPath(firstContainer, firstContainer + QPoint(0, 37))));
        const QRegularExpression whole(QStringLiteral("^20, (\\d+)$"));
        QStringList shown;
        for (int i = 0; i < 100; ++i) {
            const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Napozicování"));
            shown = front.filter(whole);
            if (!shown.isEmpty() && shown.first() != QLatin1String("20, 140"))
                break;
            QThread::msleep(100);
        }
        QVERIFY2(!shown.isEmpty() && whole.match(shown.first()).captured(1).toInt() > 140,
                 qPrintable(shown.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("containers-dragged.png"));
        keys.press(boxes, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Napozicování")));

        // Again: the first container two steps of 20 to the right.
        click(QStringLiteral("placeBoxes"));
        boxes = zt::xtest::waitForDialog(x, QStringLiteral("Napozicování"));
        QVERIFY2(boxes, "no \"Napozicování\" the second time");
        QVERIFY(zt::xtest::clickOnScreen(x, firstContainer));
        QVERIFY2(!waitForDescribedFront(describedPath, QStringLiteral("20, 140")).isEmpty(),
                 "the first container not selected, or moved by the cancelled placement");
        keys.press(boxes, XK_Right, ControlMask | ShiftMask);
        keys.press(boxes, XK_Right, ControlMask | ShiftMask);
        QVERIFY2(!waitForDescribedFront(describedPath, QStringLiteral("60, 140")).isEmpty(), "the container did not move");
        zt::xtest::saveScreenshot(x, QStringLiteral("containers-placement.png"));
        keys.press(boxes, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Napozicování")));

        zt::xtest::saveScreenshot(x, QStringLiteral("containers-configurator.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(containersconfigTitle)));

        newExercise(QStringLiteral("Zvirata"));
        if (QTest::currentTestFailed())
            return;

        // Played on the page as a pupil plays it.
        playOnPage();
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        zt::xtest::saveScreenshot(x, QStringLiteral("containers-page.png"));
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-close.png"));
            QFAIL("the program did not end after its window was closed");
        }

        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl8.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Zvirata"));
        QCOMPARE(web.value(QStringLiteral("width")).toInt(), 1024);
        // The page under the exercise is an exercise page, and so a hidden
        // one: the page strip and "Stránky" do not show it, jumps lead to it.
        const QList<QVariantMap> pages = zt::xtest::readRows(path, QStringLiteral("select exc, hidden from pages"));
        QCOMPARE(pages.value(0).value(QStringLiteral("exc")).toInt(), 1);
        QCOMPARE(pages.value(0).value(QStringLiteral("hidden")).toInt(), 1);

        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        const QStringList lines = text.split(QLatin1Char('\n'));
        const auto lineAfter = [&lines](const QString &start, int offset) {
            const int at = lines.indexOf(QRegularExpression(QRegularExpression::escape(start) + QStringLiteral(".*")));
            return at < 0 ? QString() : lines.value(at + offset);
        };
        QCOMPARE(lineAfter(QStringLiteral("    <container type=\"1\""), 0),
                 QStringLiteral("    <container type=\"1\" left=\"60\" top=\"140\" width=\"400\" height=\"320\""));
        QVERIFY(lineAfter(QStringLiteral("    <container type=\"1\""), 3).endsWith(QStringLiteral(">Voda</container>")));
        QCOMPARE(lineAfter(QStringLiteral("    <container type=\"2\""), 0),
                 QStringLiteral("    <container type=\"2\" left=\"440\" top=\"140\" width=\"400\" height=\"320\""));
        QVERIFY(lineAfter(QStringLiteral("    <container type=\"2\""), 3).endsWith(QStringLiteral(">Souš</container>")));
        QCOMPARE(lineAfter(QStringLiteral("    <item type=\"1\""), 0),
                 QStringLiteral("    <item type=\"1\" left=\"20\" top=\"500\" width=\"264\" height=\"200\" img=\"\""));
        QCOMPARE(lineAfter(QStringLiteral("    <item type=\"1\""), 1),
                 QStringLiteral("        snd_ok=\"sple.mp3\" snd_err=\"\""));
        QVERIFY(lineAfter(QStringLiteral("    <item type=\"1\""), 2).endsWith(QStringLiteral(">Ryba</item>")));
        QCOMPARE(lineAfter(QStringLiteral("    <item type=\"2\""), 0),
                 QStringLiteral("    <item type=\"2\" left=\"297\" top=\"500\" width=\"264\" height=\"200\" img=\"\""));
        QCOMPARE(lineAfter(QStringLiteral("    <item type=\"bad\""), 0),
                 QStringLiteral("    <item type=\"bad\" left=\"574\" top=\"500\" width=\"264\" height=\"200\" img=\"\""));
        QVERIFY(lineAfter(QStringLiteral("    <item type=\"bad\""), 2).endsWith(QStringLiteral(">Kamen</item>")));
        QVERIFY(QFileInfo(QDir(folder + QStringLiteral("/swf/user_swf/exc0001")).filePath(
                              QStringLiteral("sple.mp3")))
                    .isFile());

        // Opened again: "Upravit cvičení..." of the page's exercise.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        // Opened and untouched, with its player shown: no mark of unsaved work.
        zt::xtest::waitForShownPage(probePath);
        zt::xtest::waitForStillScreen(x);
        QCOMPARE(stateNow().value(QStringLiteral("title")), title);
        const unsigned long again = editPageExercise(x, describedPath, QString::fromUtf8(containersconfigTitle));
        QVERIFY(again);
        checkTables();
        zt::xtest::saveScreenshot(x, QStringLiteral("containers-reopened.png"));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(containersconfigTitle)));
        // The configurator ran on the row, which is touched: the closing asks
        // about saving.
        // Left without OK, the configurator changed nothing: closing asks nothing.
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    void shortWizardRun()
    {
        zt::xtest::preferForNewExercises(QStringLiteral("wizard"));
        const QString folder = TestEnv::freshDir(QStringLiteral("pruvodce"));
        const QString path = folder + QStringLiteral("/pruvodce.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Průvodce"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - pruvodce.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("3"), true);
        QVERIFY2(window, "no window with the document's title");

        // The exercise list, opened before and left open: no exercise yet.
        const QRect listButton = zt::xtest::navigButtonRect(
            stateWhen([](const QMap<QString, QString> &state) {
                return !zt::xtest::navigButtonRect(state, QStringLiteral("excListBtn")).isEmpty();
            }),
            QStringLiteral("excListBtn"));
        QVERIFY2(!listButton.isEmpty(), "no \"Cvičení\" on the navigation panel");
        QVERIFY(zt::xtest::clickOnScreen(x, listButton.center()));
        QCOMPARE(stateWhen([](const QMap<QString, QString> &state) {
                     return state.value(QStringLiteral("excList")) == QLatin1String("1");
                 }).value(QStringLiteral("excListRows")),
                 QString());

        command("invoke on_actionInsTmpl8Cfg_triggered");
        ++commandsSent;
        const unsigned long wizard = zt::xtest::waitForDialog(x, QStringLiteral("Průvodce kontejnery"));
        QVERIFY2(wizard, "no wizard");
        click(QStringLiteral("nextButton"));
        typeIntoShown(wizard, QStringLiteral("name"), QStringLiteral("Kde to zije"));
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Viditelný")).isEmpty());
        typeIntoShown(wizard, QStringLiteral("label"), QStringLiteral("Voda"));
        zt::xtest::saveScreenshot(x, QStringLiteral("containers-wizard-container.png"));
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Nový kontejner")).isEmpty());
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("combo:container=Není")).isEmpty());
        typeIntoShown(wizard, QStringLiteral("label"), QStringLiteral("Ryba"));
        // The wizard lists the containers by their numbers.
        chooseContainer(wizard, QStringLiteral("container"), 1, QStringLiteral("Kontejner 1"));
        zt::xtest::saveScreenshot(x, QStringLiteral("containers-wizard-item.png"));
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Nová položka")).isEmpty());
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Všechny kontejnery:")).isEmpty());
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Zobrazit v konfigurátoru")).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("containers-wizard-last.png"));
        // "Zobrazit v konfigurátoru" left ticked: the configurator on the
        // wizard's file offers the item's container by its number; left with
        // Escape, the wizard's file stays.
        click(QStringLiteral("finishButton"));
        const unsigned long shownConfigurator = zt::xtest::waitForDialog(x, QString::fromUtf8(containersconfigTitle));
        QVERIFY2(shownConfigurator, "no configurator after the wizard");
        expectDescribed(QStringLiteral("combo:item1Container=Kontejner 1"));
        zt::xtest::saveScreenshot(x, QStringLiteral("containers-wizard-configurator.png"));
        keys.press(shownConfigurator, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(containersconfigTitle)));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Průvodce kontejnery")));
        // "Nové cvičení" offers "Ikonu".
        newExercise(QStringLiteral("Ikona"), false);
        if (QTest::currentTestFailed())
            return;
        // The icon is on the page before the save.
        const QMap<QString, QString> shown = stateWhen(
            [](const QMap<QString, QString> &state) { return !state.value(QStringLiteral("pageItems")).isEmpty(); },
            30000);
        QVERIFY2(!shown.value(QStringLiteral("pageItems")).isEmpty(), "no icon on the page");
        // The open exercise list names the new exercise.
        const QString listed = QStringLiteral("Ikona/Kontejnery/1/1");
        const QMap<QString, QString> list = stateWhen([&listed](const QMap<QString, QString> &state) {
            return state.value(QStringLiteral("excListRows")) == listed;
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("containers-exerciselist.png"));
        QCOMPARE(list.value(QStringLiteral("excListRows")), listed);
        if (const unsigned long listWindow = x.waitForWindow(QStringLiteral("Cvičení"), 2000))
            x.requestClose(listWindow);

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-close3.png"));
            QFAIL("the program did not end after its window was closed");
        }

        const QVariantMap link = zt::xtest::readItemsByType(path).value(QStringLiteral("link"));
        QCOMPARE(link.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl8.html"));
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY(text.contains(QStringLiteral(">Kde to zije</header>")));
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\"\n   color=\"#ffffff\" type=\"A\" mode=\"drag\">")));
        QVERIFY(text.contains(QStringLiteral("<container type=\"1\" left=\"20\" top=\"140\" width=\"800\" height=\"320\"")));
        QVERIFY(text.contains(QStringLiteral("color=\"#ffff00\">Voda</container>")));
        QVERIFY(text.contains(QStringLiteral("<item type=\"1\" left=\"20\" top=\"500\"")));
        QVERIFY(text.contains(QStringLiteral("color=\"#ff0000\">Ryba</item>")));
    }
};

ZT_TEST_MAIN(TestContainersConfigProgram)
#include "tst_containersconfigprogram.moc"
