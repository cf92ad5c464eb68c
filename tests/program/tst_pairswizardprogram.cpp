// test-needs: xvfb
// The pairs game in the running program, made as a teacher makes it:
// "Pexeso..." through the wizard with all settings, two pairs (a picture with
// its word, a word with its sound) entered in "Kartička pexesa" from the card
// table's context menu, the grid "2 x 2", finished into "Konfigurátor
// pexesa", the display length set to 2 s, saved and inserted as "Cvičení".
// Played on the page by two pupils: "Hra pro 2" and "Ukázat", the word cards'
// letters at least a tenth of a card high; player 1 turns the picture
// and the wrong word, both turn back after the two seconds and player 2 is on
// turn; player 2 turns the picture and its word, which stay open, and scores.
// Saved and opened again: the configuration file holds the two pairs and the
// grid, and "Upravit cvičení..." shows the card table with its thumbnails.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "pairsscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The picture on the first card: a colour no other part of the dialogs has.
const QColor pairswizardprogramPicture(200, 30, 160);

} // namespace

class TestPairsWizardProgram : public zt::xtest::DialogInput<zt::xtest::PlayerProgramTest> {
    Q_OBJECT

    // The centre of a card of the table on the screen (its cells are 101
    // pixels square, row 0 at the top).
    QPoint cell(int row, int column)
    {
        const QRect table = locateOnScreen(QStringLiteral("cardTable"));
        return table.topLeft() + QPoint(2 + 101 * column + 50, 2 + 101 * row + 50);
    }

    // "Zadat kartu" on the card, its text typed and, when given, a picture or
    // a sound chosen through its file dialog; then OK.
    void enterCard(int row, int column, const QString &text, const QString &picture, const QString &sound)
    {
        QVERIFY2(chooseFromContextMenu(x, describedPath, cell(row, column), QStringLiteral("Zadat kartu")),
                 "no \"Zadat kartu\" on the card");
        const unsigned long card = zt::xtest::waitForDialog(x, QStringLiteral("Kartička pexesa"));
        QVERIFY2(card, "no card editor");
        if (!picture.isEmpty()) {
            click(QStringLiteral("selPicture"));
            QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek pexesa"), picture),
                     "no picture dialog");
        }
        if (!sound.isEmpty()) {
            click(QStringLiteral("selSound"));
            QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol zvuk"), sound), "no sound dialog");
        }
        // The file dialog gone, the card in front again.
        const QString front = QStringLiteral("Kartička pexesa");
        QVERIFY(waitForDescribedFront(describedPath, front).value(0) == front);
        const unsigned long again = zt::xtest::waitForDialog(x, front);
        typeInto(again, QStringLiteral("text"), text);
        keys.press(again, XK_Return);
        if (!zt::xtest::waitUntilGone(x, front)) {
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-card.png"));
            QFAIL(qPrintable(QStringLiteral("the card editor stayed open: ") + text));
        }
        Q_UNUSED(card);
    }

    // The card table as the dialog in front describes it, once it holds the pictures.
    QString tableState(const QString &expected)
    {
        const QStringList front = waitForDescribedFront(describedPath, expected);
        return describedValue(front, QStringLiteral("table:cardTable="));
    }

    // Whether the table shows the first card's picture (its thumbnail).
    bool pictureInTable()
    {
        const QRect table = locateOnScreen(QStringLiteral("cardTable"));
        const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        return !zt::xtest::findColour(screen.copy(table), pairswizardprogramPicture, 12).isEmpty();
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void wizardDialogAndInsertion()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("pexeso"));
        const QString path = folder + QStringLiteral("/pexeso.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Pexeso"), QSize(1024, 768));
        const QString media = TestEnv::freshDir(QStringLiteral("media"));
        const QString picture = media + QStringLiteral("/pes.png");
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(pairswizardprogramPicture);
        QVERIFY(image.save(picture));
        const QString sound = media + QStringLiteral("/kocka.mp3");
        {
            QFile file(sound);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("ID3") + QByteArray(200, '\0'));
        }

        const QString title = QStringLiteral("Quorvane - pexeso.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        // "Pexeso..." of the menu "Vložit", "Cvičení".
        command("trigger actionInsTmpl7Cfg");
        ++commandsSent;
        const unsigned long wizard = zt::xtest::waitForDialog(x, QStringLiteral("Průvodce pexesem"));
        QVERIFY2(wizard, "no wizard");
        clickBox(QStringLiteral("showAll"));
        click(QStringLiteral("nextButton"));
        typeInto(wizard, QStringLiteral("name"), QStringLiteral("Zvirata"));
        click(QStringLiteral("nextButton"));
        // Added first, the picture's pair ends in the second row.
        click(QStringLiteral("btnAdd"));
        click(QStringLiteral("btnAdd"));
        QCOMPARE(tableState(QStringLiteral("table:cardTable=2x2 pictures=4")), QStringLiteral("2x2 pictures=4"));
        enterCard(1, 0, QStringLiteral("pes"), picture, QString());
        enterCard(1, 1, QStringLiteral("pes"), QString(), QString());
        enterCard(0, 0, QStringLiteral("kocka"), QString(), QString());
        enterCard(0, 1, QStringLiteral("mnau"), QString(), sound);
        QVERIFY2(pictureInTable(), "the picture's thumbnail is not in the table");
        zt::xtest::saveScreenshot(x, QStringLiteral("pairs-wizard-cards.png"));
        click(QStringLiteral("nextButton"));
        // The grid: "2 x 2", chosen in its open list.
        click(QStringLiteral("boardSize"));
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("list-open")).contains(QStringLiteral("list-open")));
        keys.press(wizard, XK_Return);
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("combo:boardSize=2 x 2"));
        QVERIFY2(describedValue(front, QStringLiteral("combo:boardSize=")) == QLatin1String("2 x 2"),
                 qPrintable(front.join(QLatin1Char('|'))));
        click(QStringLiteral("nextButton"));
        front = waitForDescribedFront(describedPath, QStringLiteral("Zobrazit v konfigurátoru"));
        QVERIFY(front.contains(QStringLiteral("Zobrazit v konfigurátoru")));
        click(QStringLiteral("finishButton"));

        // The configurator on what the wizard wrote; the display length 2 s.
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Konfigurátor pexesa"));
        QVERIFY2(dialog, "no configurator");
        QCOMPARE(tableState(QStringLiteral("table:cardTable=2x2 pictures=4")), QStringLiteral("2x2 pictures=4"));
        front = waitForDescribedFront(describedPath, QStringLiteral("combo:defaultCount=2 x 2"));
        QCOMPARE(describedValue(front, QStringLiteral("combo:defaultCount=")), QStringLiteral("2 x 2"));
        QVERIFY(front.contains(QStringLiteral("1s")));
        const QRect slider = locateOnScreen(QStringLiteral("slDelay"));
        QVERIFY(!slider.isEmpty());
        // A click at the slider's left end gives it the keys, Home the start.
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(slider.left() + 4, slider.center().y())));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("focus=slDelay")).isEmpty());
        keys.press(dialog, XK_Home);
        keys.press(dialog, XK_Right);
        front = waitForDescribedFront(describedPath, QStringLiteral("2s"));
        QVERIFY(front.contains(QStringLiteral("2s")));
        QVERIFY2(pictureInTable(), "the picture's thumbnail is not in the configurator's table");
        zt::xtest::saveScreenshot(x, QStringLiteral("pairs-configurator.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor pexesa")));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Průvodce pexesem")));

        // "Nové cvičení": over the page.
        newExercise(QStringLiteral("Pexeso zvirat"));
        if (QTest::currentTestFailed())
            return;

        // Played on the page: "Hra pro 2", "Ukázat" to learn where the cards lie.
        fitPlayerPage(x, zt::xtest::pairsscreenPlayer1);
        zt::xtest::PairsOnScreen stage;
        zt::xtest::pairsscreenTwoPlayersShown(x, stage);
        if (QTest::currentTestFailed())
            return;
        QImage screen;
        const auto pictureAt = [&](const QImage &s, int cell, const QColor &c) {
            return zt::xtest::pairsscreenNear(s.pixel(stage.cell(cell)), c);
        };
        int pic = -1, kocka = -1, pes = -1;
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            pic = kocka = pes = -1;
            for (int cell = 0; cell < 4; ++cell) {
                if (pictureAt(s, cell, pairswizardprogramPicture)) {
                    pic = cell;
                    continue;
                }
                const QString text = stage.cardText(s, cell);
                if (text.contains(QStringLiteral("kocka")))
                    kocka = cell;
                else if (text.contains(QStringLiteral("pes")))
                    pes = cell;
            }
            return pic >= 0 && kocka >= 0 && pes >= 0;
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("pairs-wizard-shown.png"));
        QVERIFY2(pic >= 0 && kocka >= 0 && pes >= 0, "not every card shows its face after Ukázat");
        // The word card, its font never touched, readable: its letters at
        // least a tenth of the card high.
        const int glyphs = stage.glyphHeight(screen, kocka);
        QVERIFY2(glyphs * 10 >= stage.cardHeight(),
                 qPrintable(QStringLiteral("%1 of %2").arg(glyphs).arg(stage.cardHeight())));
        QString text = stage.boxText(screen, 2);
        QVERIFY2(text.contains(QStringLiteral("2hráč0")), qPrintable(text));
        // "Skrýt": the cards on their backs again.
        const auto closed = [&](const QImage &s, int cell) {
            return !pictureAt(s, cell, pairswizardprogramPicture) && stage.cardText(s, cell).isEmpty();
        };
        QVERIFY(zt::xtest::pairsscreenClick(x, stage.at(925, 565)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return closed(s, pic) && closed(s, kocka); });
        QVERIFY2(closed(screen, pic) && closed(screen, kocka), "a card still shows its face after Skrýt");

        // Player 1: the picture and the wrong word, shown, then both back.
        QVERIFY(zt::xtest::pairsscreenClick(x, stage.cell(pic)));
        QVERIFY(zt::xtest::pairsscreenClick(x, stage.cell(kocka)));
        QElapsedTimer timer;
        timer.start();
        bool seen = false;
        do {
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            seen = pictureAt(screen, pic, pairswizardprogramPicture)
                && stage.cardText(screen, kocka).contains(QStringLiteral("kocka"));
        } while (!seen && timer.elapsed() < 5000);
        QVERIFY2(seen, "the two turned cards were not seen together");
        zt::xtest::saveScreenshot(x, QStringLiteral("pairs-wizard-miss.png"));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return closed(s, pic) && closed(s, kocka); });
        QVERIFY2(closed(screen, pic) && closed(screen, kocka), "the miss did not turn back");
        QVERIFY2(timer.elapsed() >= 1500, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(!zt::xtest::findColour(screen, zt::xtest::pairsscreenPlayer2, 6).isEmpty(), "player 2 is not on turn");
        QVERIFY2(zt::xtest::findColour(screen, zt::xtest::pairsscreenPlayer1, 6).isEmpty(), "player 1 is still on turn");

        // Player 2: the picture and its word stay open, dimmed, and score.
        QVERIFY(zt::xtest::pairsscreenClick(x, stage.cell(pic)));
        QVERIFY(zt::xtest::pairsscreenClick(x, stage.cell(pes)));
        timer.restart();
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            text = stage.boxText(s, 2);
            return text.contains(QStringLiteral("2hráč1"));
        });
        QVERIFY2(text.contains(QStringLiteral("2hráč1")), qPrintable(text));
        // Half see-through over the stage's light picture: still purple, no
        // longer the full colour.
        const auto dimmedPicture = [&](const QImage &s, int cell) {
            const QRgb p = s.pixel(stage.cell(cell));
            return !pictureAt(s, cell, pairswizardprogramPicture) && qRed(p) - qGreen(p) > 50
                && qBlue(p) - qGreen(p) > 30;
        };
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &) { return timer.elapsed() > 3000; });
        zt::xtest::saveScreenshot(x, QStringLiteral("pairs-wizard-found.png"));
        QVERIFY2(dimmedPicture(screen, pic) && stage.cardText(screen, pes).contains(QStringLiteral("pes")),
                 "the found pair does not stay open");
        QVERIFY(closed(screen, kocka));
        QVERIFY2(!zt::xtest::findColour(screen, zt::xtest::pairsscreenPlayer2, 6).isEmpty(), "player 2 lost the turn");

        // The save has run when the state written after it comes.
        command("invoke on_actionSave_triggered");
        ++commandsSent;
        stateNow();
        QCOMPARE(waitForProbe(QStringLiteral("title"), title).value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-close.png"));
            QFAIL("the program did not end after its window was closed");
        }

        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl7.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Pexeso zvirat"));
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl7_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        text = QString::fromUtf8(config.readAll());
        QCOMPARE(text.count(QStringLiteral("<pair>")), 2);
        QCOMPARE(text.count(QStringLiteral("<option ")), 9);
        QVERIFY(text.contains(QStringLiteral("<option vcount=\"2\" hcount=\"2\" def=\"true\" />")));
        QCOMPARE(text.count(QStringLiteral("def=\"true\"")), 1);
        QVERIFY(text.contains(QStringLiteral("delay=\"2\"")));
        QVERIFY(text.contains(QStringLiteral(">Zvirata</header>")));
        const QStringList items = text.split(QLatin1Char('\n')).filter(QStringLiteral("<item "));
        QCOMPARE(items.size(), 4);
        QVERIFY2(items.at(0).endsWith(QStringLiteral(">kocka</item>")), qPrintable(items.at(0)));
        // No font was chosen for it: the application's default font with its
        // point size.
        const QStringList fontSize = QRegularExpression(QStringLiteral(" font=\"([^\"]+)\" size=\"(\\d+)\" "))
                                         .match(items.at(0))
                                         .capturedTexts();
        QVERIFY2(fontSize.size() == 3 && !fontSize.at(1).isEmpty() && fontSize.at(2).toInt() > 0,
                 qPrintable(items.at(0)));
        QVERIFY2(items.at(1).contains(QStringLiteral("snd=\"")) && items.at(1).contains(QStringLiteral("kocka.mp3\"")),
                 qPrintable(items.at(1)));
        QVERIFY(items.at(1).endsWith(QStringLiteral(">mnau</item>")));
        QVERIFY2(items.at(2).contains(QStringLiteral("pes.png\"")), qPrintable(items.at(2)));
        QVERIFY(items.at(2).endsWith(QStringLiteral(">pes</item>")));
        QVERIFY(items.at(3).contains(QStringLiteral("img=\"\"")));
        // The files chosen are in the document.
        const QString stored = items.at(2).section(QStringLiteral("img=\""), 1).section(QLatin1Char('"'), 0, 0);
        QVERIFY2(QFile::exists(folder + QStringLiteral("/swf/user_swf/exc0001/") + stored), qPrintable(stored));

        // Opened again: "Upravit cvičení..." of the page's exercise.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        const unsigned long edit = editPageExercise(x, describedPath, QStringLiteral("Konfigurátor pexesa"));
        QVERIFY(edit);
        QCOMPARE(tableState(QStringLiteral("table:cardTable=2x2 pictures=4")), QStringLiteral("2x2 pictures=4"));
        front = waitForDescribedFront(describedPath, QStringLiteral("2s"));
        QVERIFY(front.contains(QStringLiteral("2s")));
        QVERIFY2(pictureInTable(), "the picture's thumbnail is not in the table after reopening");
        zt::xtest::saveScreenshot(x, QStringLiteral("pairs-edit.png"));
        keys.press(edit, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor pexesa")));
        // Left without OK, the configurator changed nothing: closing asks
        // nothing, and the program ends by itself.
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }
};

ZT_TEST_MAIN(TestPairsWizardProgram)
#include "tst_pairswizardprogram.moc"
