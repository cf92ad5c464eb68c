// test-needs: xvfb
// The uncover-picture exercise in the running program, made as a teacher makes
// it: "Odkrývačka..." first cancelled (the new folders go again), then the
// wizard with all settings, a heading and two pictures with descriptions on a
// 2 x 2 grid, numbered and ordered, finished into "Konfigurátor odkrývačky",
// which shows what the wizard wrote, and inserted as "Cvičení" over the page,
// where the player shows it and cards 1 to 4 uncover the first picture.
// Saved and opened again: the "web" row and the page's marks, the configuration
// file's text, "Upravit cvičení..." showing the two pictures; then the same
// exercise a second time as "Ikonu" gives a "link" row. An exercise whose file
// reads only up to a broken picture: "Upravit cvičení..." says where the
// reading stopped, and "OK" asks "Přepsat konfiguraci?" first; "Ne" leaves the
// file with all its pictures.
#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "uncoverscreen.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

// Drives the uncover-picture wizard, its configurator and the insertion dialog by mouse and
// keyboard, and checks the outcome in the saved database and the configuration file. Dialogs are
// recognised by their titles, and their contents are read from the description the program writes
// to describedPath, so a step waits for the expected text before the next one acts. One test goes
// from the wizard through playing and saving to reopening; the other starts from a configuration
// file written by hand and expects it back byte for byte. The screen client, the keyboard and the
// count of commands sent come from the base classes and are shared by the helpers.
class TestUncoverWizardProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // "Přidat": the picture typed into the file dialog, then its description.
    void addPicture(const QString &path, const QString &description)
    {
        click(QStringLiteral("btnAdd"));
        // The two dialogs come one after the other, the picture's path first and its description
        // second, so the answers have to keep this order.
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek k odkrývání"), path),
                 "no picture dialog");
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Popis obrázku"), description),
                 "no description dialog");
    }

    // The grid box one entry up, from "3" to "2", through its open list.
    void gridBoxToTwo(unsigned long wizard, const QString &name)
    {
        openList(name);
        // One step up gives 2 only because the box stands at 3 when the list opens; another preset
        // would need another number of steps. Return takes the entry.
        keys.press(wizard, XK_Up);
        keys.press(wizard, XK_Return);
        const QStringList front =
            waitForDescribedFront(describedPath, QStringLiteral("combo:") + name + QStringLiteral("=2"));
        // Compared on the description that the wait returned, so a failure prints the value the
        // box really shows.
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("combo:") + name + QLatin1Char('=')),
                 QStringLiteral("2"));
    }

    // "Nové cvičení": the name typed, then "Cvičení" or the preset "Ikonu".
    void newExercise(const QString &name, bool overPage)
    {
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Nové cvičení"));
        QVERIFY2(dialog, "no \"Nové cvičení\"");
        // The labels are checked on a description that already names this dialog, not on one left
        // from the window before it.
        const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Nové cvičení"));
        QVERIFY(front.contains(QStringLiteral("Název cvičení:")));
        QVERIFY(front.contains(QStringLiteral("Zobrazit jako:")));
        typeInto(dialog, QStringLiteral("name"), name);
        // The icon is the preset choice, so a click is needed only for the exercise over the page.
        if (overPage)
            clickBox(QStringLiteral("showAsExc"));
        keys.press(dialog, XK_Return);
        // The dialog has to be gone before the caller plays on the page or gives the next command,
        // as it would otherwise still be in front.
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Nové cvičení")));
    }

    // The exercise over the page as the player shows it, played: cards 1 to
    // 4 in order uncover the first picture (black) and the counter reads 4.
    void playFirstPicture()
    {
        // The player loads after the insertion, so its cards get up to 30 seconds to appear
        // anywhere on the screen.
        QVERIFY2(!zt::xtest::waitForColourChange(x, zt::xtest::uncoverCardColour, QRect(), 30000).isEmpty(),
                 "the player's cards are not on the screen");
        zt::xtest::waitForStillScreen(x);
        // The fit changes the zoom, so the cards are measured after it; places taken before would
        // no longer hold.
        command("invoke on_actionFitToView_triggered");
        // Each command() in this class is followed by its own increment, which has to be kept when
        // a command is added.
        ++commandsSent;
        stateNow();
        const QRect cards = zt::xtest::findColour(
            zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32), zt::xtest::uncoverCardColour, 6);
        // A patch this narrow would not be the full set of cards, and every click below is derived
        // from this rectangle.
        QVERIFY2(cards.width() > 300, qPrintable(QStringLiteral("%1x%2").arg(cards.width()).arg(cards.height())));
        // The layout is built from the rectangle of all four cards, so it has to be taken before
        // the first click uncovers one.
        const zt::xtest::UncoverLayout page(cards);
        for (int k = 1; k <= 4; ++k) {
            // The exercise was made with "ordered" ticked, so the cards have to be clicked as 1,
            // 2, 3, 4; one out of order would stay covered.
            QVERIFY(zt::xtest::clickOnScreen(x, page.centre(k)));
            // The click goes to the card's centre but the colour is read at its corner. Black is
            // the fill of kos.png, the first picture given to the wizard.
            const QImage screen = zt::xtest::uncoverWaitForPixel(x, page.corner(k), Qt::black);
            QVERIFY2(zt::xtest::uncoverNear(screen.pixel(page.corner(k)), Qt::black), qPrintable(QString::number(k)));
        }
        const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("uncover-played.png"));
        const QString text = page.counterText(screen);
        QVERIFY2(text.contains(QStringLiteral("Odkryto:4")), qPrintable(text));
    }

private slots:
    // Qt Test runs this once before the tests; a skip or failure here keeps all of them from
    // running.
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void wizardDialogAndInsertion()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("odkryvacka"));
        const QString path = folder + QStringLiteral("/odkryvacka.zt");
        // The page size is the one the "web" row has to cover at the end, 1024 x 768.
        zt::test::writeEmptyDocument(path, QStringLiteral("Odkrývačka"), QSize(1024, 768));
        const QString pictures = TestEnv::freshDir(QStringLiteral("obrazky"));
        QStringList picturePaths;
        for (const QString &name : {QStringLiteral("kos.png"), QStringLiteral("sova.png")}) {
            QImage image(80, 60, QImage::Format_RGB32);
            // The fills differ, so black under the cards proves that the first picture is shown
            // and not the second.
            image.fill(name == QLatin1String("kos.png") ? Qt::black : Qt::darkYellow);
            picturePaths << pictures + QLatin1Char('/') + name;
            QVERIFY(image.save(picturePaths.last()));
        }

        const QString title = QStringLiteral("Quorvane - odkryvacka.zt");
        // The same process object serves both starts, so the first run has to end before the
        // second begins.
        QProcess program;
        // The window maximised as it asks, the whole page in the view.
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        // Cancelled: the folders the command made are gone again.
        command("invoke on_actionInsTmpl13Cfg_triggered");
        ++commandsSent;
        unsigned long wizard = zt::xtest::waitForDialog(x, QStringLiteral("Průvodce odkrývačkou"));
        QVERIFY2(wizard, "no wizard");
        // Seen while the wizard is open, the folder proves that its absence after the cancelling
        // is a removal and not a folder never made.
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/swf/user_swf/exc0001")));
        click(QStringLiteral("cancelButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Průvodce odkrývačkou")));
        // Retried, as the removal may come after the window has gone. The whole swf folder is
        // looked for, so the parent folders have to go as well; the next exercise then gets
        // exc0001 once more.
        QTRY_VERIFY(!QFileInfo::exists(folder + QStringLiteral("/swf")));

        // The wizard with all settings.
        command("invoke on_actionInsTmpl13Cfg_triggered");
        ++commandsSent;
        wizard = zt::xtest::waitForDialog(x, QStringLiteral("Průvodce odkrývačkou"));
        QVERIFY2(wizard, "no wizard");
        // With all settings the wizard takes four "next" steps and has a page with "ordered"; the
        // basic run further down takes three and does not meet it.
        clickBox(QStringLiteral("showAll"));
        click(QStringLiteral("nextButton"));
        typeInto(wizard, QStringLiteral("name"), QStringLiteral("Kdo to je"));
        zt::xtest::saveScreenshot(x, QStringLiteral("uncover-wizard-name.png"));
        click(QStringLiteral("nextButton"));
        addPicture(picturePaths.at(0), QStringLiteral("Kos"));
        addPicture(picturePaths.at(1), QStringLiteral("Sova"));
        gridBoxToTwo(wizard, QStringLiteral("columns"));
        gridBoxToTwo(wizard, QStringLiteral("rows"));
        // The described list joins its entries with a bar, so the one string checks number, order
        // and text of both descriptions.
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("list:texts=Kos|Sova"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("list:texts=")), QStringLiteral("Kos|Sova"));
        click(QStringLiteral("nextButton"));
        clickBox(QStringLiteral("ordered"));
        click(QStringLiteral("nextButton"));
        // The last page is awaited before the finish. Its box for the configurator is left as it
        // stands, and the configurator opens.
        front = waitForDescribedFront(describedPath, QStringLiteral("Zobrazit v konfigurátoru"));
        QVERIFY(front.contains(QStringLiteral("Zobrazit v konfigurátoru")));
        click(QStringLiteral("finishButton"));

        // The configurator on what the wizard wrote.
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Konfigurátor odkrývačky")), "no configurator");
        front = waitForDescribedFront(describedPath, QStringLiteral("list:listWidgetTexts=Kos|Sova"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("list:listWidgetTexts=")), QStringLiteral("Kos|Sova"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("combo:xDivideCBox=")), QStringLiteral("2"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("combo:yDivideCBox=")), QStringLiteral("2"));
        // The numbering was not touched in the wizard, so "Ano" is its preset; in the file it
        // reads numbers="yes".
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("combo:numberingCBox=")), QStringLiteral("Ano"));
        zt::xtest::saveScreenshot(x, QStringLiteral("uncover-configurator.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor odkrývačky")));
        // Saving in the configurator ends the wizard too. Both have to be gone before the
        // insertion dialog is answered.
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Průvodce odkrývačkou")));
        // The space at the end of the name is deliberate input: the page and the "web" row are
        // later expected to hold it untrimmed.
        newExercise(QStringLiteral("Ptaci "), true);
        playFirstPicture();

        // The same exercise once more, as an icon, with the basic settings.
        command("invoke on_actionInsTmpl13Cfg_triggered");
        ++commandsSent;
        wizard = zt::xtest::waitForDialog(x, QStringLiteral("Průvodce odkrývačkou"));
        QVERIFY2(wizard, "no wizard");
        // Two steps pass the first page and the name page, with the name left as it is, and reach
        // the pictures.
        click(QStringLiteral("nextButton"));
        click(QStringLiteral("nextButton"));
        addPicture(picturePaths.at(0), QStringLiteral("Kos"));
        click(QStringLiteral("nextButton"));
        // This click turns the preset box off, so the finish leads straight to the insertion
        // dialog without the configurator.
        clickBox(QStringLiteral("showConf"));
        click(QStringLiteral("finishButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Průvodce odkrývačkou")));
        newExercise(QStringLiteral("Ikona"), false);

        zt::xtest::saveScreenshot(x, QStringLiteral("uncover-page.png"));
        // The title in the state after the save has to be the bare one, with nothing added to the
        // document's name.
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            // The picture shows what was on the screen when the program failed to end, such as a
            // question still waiting for an answer.
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-close.png"));
            QFAIL("the program did not end after its window was closed");
        }
        // This tells a crash from an ordinary end; the exit code itself is not compared.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);

        const QString source = QStringLiteral("swf/user_swf/exc0001/tmpl13.html");
        // The map holds one row for a type. That is enough here, as the document has one "web" and
        // one "link" item.
        QMap<QString, QVariantMap> items = zt::xtest::readItemsByType(path);
        const QVariantMap link = items.value(QStringLiteral("link"));
        // The first exercise occupies exc0001, so the second one gets the next number and a
        // configuration file of its own.
        QCOMPARE(link.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0002/tmpl13.html"));
        QCOMPARE(link.value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(link.value(QStringLiteral("layer")).toInt(), 112);
        QCOMPARE(link.value(QStringLiteral("name")).toString(), QStringLiteral("Ikona"));
        QVERIFY(QFile::exists(folder + QStringLiteral("/swf/user_swf/exc0002/tmpl13_sample.xml")));
        const QList<QVariantMap> after = zt::xtest::readRows(path, QStringLiteral("select name, exc, hidden from pages"));
        // The page still bears the name of the exercise laid over it: inserting "Ikona" as an icon
        // afterwards did not rename it.
        QCOMPARE(after.at(0).value(QStringLiteral("name")).toString(), QStringLiteral("Ptaci "));
        const QVariantMap web = items.value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), source);
        QCOMPARE(web.value(QStringLiteral("left")).toInt(), 0);
        QCOMPARE(web.value(QStringLiteral("top")).toInt(), 0);
        QCOMPARE(web.value(QStringLiteral("width")).toInt(), 1024);
        QCOMPARE(web.value(QStringLiteral("height")).toInt(), 768);
        QCOMPARE(web.value(QStringLiteral("script")).toString(), QStringLiteral("jquery.js"));
        // Only the presence of a lock is checked, not whose it is.
        QVERIFY(!web.value(QStringLiteral("locked_by")).toString().isEmpty());
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Ptaci "));
        const QList<QVariantMap> pages = zt::xtest::readRows(path, QStringLiteral("select name, exc, hidden from pages"));
        // Neither insertion added a page: the exercise over the page went onto the one that was
        // there.
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.at(0).value(QStringLiteral("name")).toString(), QStringLiteral("Ptaci "));
        QCOMPARE(pages.at(0).value(QStringLiteral("exc")).toInt(), 1);
        // The exercise over the page marks its page both as an exercise and as hidden.
        QCOMPARE(pages.at(0).value(QStringLiteral("hidden")).toInt(), 1);

        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl13_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        // The count of line ends pins the length of the whole file, so a line added to or dropped
        // from the written text fails here even if the checks below still find their parts.
        QCOMPARE(text.count(QLatin1Char('\n')), 73);
        QVERIFY(text.contains(QStringLiteral("size=\"24\" color=\"#000000\">Kdo to je</header>")));
        // The space after "<image" matters: without it the line of the <imagelist> tag would pass
        // the filter too, and the count would not be 2.
        const QStringList imageLines = text.split(QLatin1Char('\n')).filter(QStringLiteral("<image "));
        QCOMPARE(imageLines.size(), 2);
        // The two parts values come from the grid boxes set to 2, and ordered="1" from the box
        // ticked in the wizard.
        QVERIFY2(imageLines.at(0).contains(QStringLiteral("parts_v=\"2\" parts_h=\"2\" numbers=\"yes\" ordered=\"1\"")),
                 qPrintable(imageLines.at(0)));
        QVERIFY(imageLines.at(0).endsWith(QStringLiteral(">Kos</image>")));
        QVERIFY(imageLines.at(1).endsWith(QStringLiteral(">Sova</image>")));
        // The wizard's text, the configurator's OK: the cards' help text.
        QVERIFY(text.contains(QStringLiteral("Zjisti, co se skrývá pod kartičkami,\n")));

        // Opened again, with state and commands of its own: "Upravit cvičení..."
        // of the page's exercise.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        QVERIFY(editPageExercise(x, describedPath, QStringLiteral("Konfigurátor odkrývačky")));
        front = waitForDescribedFront(describedPath, QStringLiteral("list:listWidgetTexts=Kos|Sova"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("list:listWidgetTexts=")), QStringLiteral("Kos|Sova"));
        // One bar between the entries means two pictures. Their names are left open, as the check
        // is about the number.
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("list:listWidgetImages=")).count(QLatin1Char('|')), 1);
        // Escape leaves the configurator without saving, which the check for an unchanged document
        // below relies on.
        keys.press(zt::xtest::waitForDialog(x, QStringLiteral("Konfigurátor odkrývačky")), XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor odkrývačky")));
        // Left without OK, the configurator changed nothing: closing asks
        // nothing, and the program ends by itself.
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    void partlyReadFileIsKept()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("castecne"));
        const QString path = folder + QStringLiteral("/castecne.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(exercise));
        // A pattern for one picture; %1 takes the file name without its ending.
        const QByteArray image = "<image src=\"%1.png\" parts_v=\"2\" parts_h=\"2\" numbers=\"yes\" ordered=\"1\">";
        QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template>\n<workspace background=\"bg1.png\">\n"
                          "<header>Ptáci</header>\n<todo>Kdo to je?</todo>\n<imagelist background=\"\">\n";
        // The second description holds markup, where the reading stops; the
        // player shows all three.
        for (const char *name : {"kos", "sova", "liska"}) {
            QImage picture(80, 60, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            QVERIFY(picture.save(exercise + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
            // Only the middle picture gets markup in its description, so one good entry stands
            // before the break and one after it.
            const QByteArray description = qstrcmp(name, "sova") == 0 ? QByteArray("Sova <b>pálená</b>") : QByteArray(name);
            // The replacement works on a copy, since replace() changes the array it is called on
            // and the pattern is needed for each name. For "kos" the line has src="kos.png" and
            // ends in >kos</image>.
            text += QByteArray(image).replace("%1", name) + description + "</image>\n";
        }
        text += "</imagelist>\n<counter><event type=\"ok\"><sound src=\"ok.mp3\" /></event></counter>\n"
                "</workspace>\n</template>\n";
        const QString config = exercise + QStringLiteral("/tmpl13_sample.xml");
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closed before the program starts, so that all bytes are on the disk; the same object is
        // opened again for the comparison at the end.
        file.close();
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Ptáci"), QStringLiteral("Ptáci"),
                                                    QStringLiteral("swf/user_swf/exc0001/tmpl13.html")));

        const QString title = QStringLiteral("Quorvane - castecne.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");
        // Here the command is only chosen, without expecting the configurator at once as the other
        // test does, because the error message comes first.
        QVERIFY2(choosePageExerciseEdit(x, describedPath), "no \"Upravit cvičení...\" on the exercise");
        const unsigned long error = zt::xtest::waitForDialog(x, QStringLiteral("Chyba"));
        QVERIFY2(error, "no message about the reading");
        // The file does hold the closing tag, but the reading stops at the <b> in the second
        // description and never gets to it.
        expectDescribed(QStringLiteral("Nenalezen ukončovací tag /imagelist."));
        // The message has to be closed first; the configurator is looked for after it has gone.
        keys.press(error, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Chyba")));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Konfigurátor odkrývačky")), "no configurator");
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("list:listWidgetTexts=kos"));
        // The list ends before the break: "sova" is dropped along with "liska", which the reading
        // did not reach.
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("list:listWidgetTexts=")), QStringLiteral("kos"));

        // "OK" asks first; "Ne" (Escape) keeps the file and the configurator.
        click(QStringLiteral("saveButton"));
        // Writing now would store one picture in place of three, which is why the question has to
        // come before anything is saved.
        expectDescribed(QStringLiteral("Přepsat konfiguraci?"));
        zt::xtest::saveScreenshot(x, QStringLiteral("uncover-overwrite.png"));
        QVERIFY(x.tapKey(XK_Escape));
        front = waitForDescribedFront(describedPath, QStringLiteral("list:listWidgetTexts=kos"));
        // The configurator has to be in front again, with the question gone and its list as it
        // was.
        QVERIFY2(!front.contains(QStringLiteral("Přepsat konfiguraci?")), qPrintable(front.join(QLatin1Char('|'))));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("list:listWidgetTexts=")), QStringLiteral("kos"));
        // The first Escape answered the question; this one leaves the configurator.
        keys.press(zt::xtest::waitForDialog(x, QStringLiteral("Konfigurátor odkrývačky")), XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor odkrývačky")));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");

        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are compared whole, so even a rewrite that kept all three pictures but changed
        // the spacing would fail.
        QCOMPARE(file.readAll(), text);
    }
};

ZT_TEST_MAIN(TestUncoverWizardProgram)
#include "tst_uncoverwizardprogram.moc"
