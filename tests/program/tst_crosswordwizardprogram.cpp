// test-needs: xvfb
// The crossword exercise in the running program, made as a teacher makes it:
// "Křížovka..." of the page's menu, through the wizard with all settings, the
// words PES (secret letter E), CHATA (secret letter T, CH one letter) and LES
// with their clue texts, on into "Konfigurátor křížovky", which shows the
// three words, where LES gets a clue picture; saved and inserted over the page
// as "Cvičení", and played there as a pupil plays it: "PES" into row 1 and
// "CHXTA" into row 2 give "Správně: 1" and "Chyba: 1", a click into row 3
// shows its picture. A fourth row gets only its clue. Saved and opened again:
// the configuration file holds the three words with their secret letters and
// CH and the fourth row, and "Upravit cvičení..." shows the table as entered.
// With "Jen základní volby" instead: Next on the Words page left empty takes
// the empty word (no secret letter offered), the background page is passed
// over, a Finish whose exercise folder has gone shows "Zápis konf. souboru"
// and keeps the wizard on its last page, and the next Finish, without
// "Zobrazit v konfigurátoru", goes on to "Nové cvičení"; the file holds the
// background page's first values and both words, and so does the
// configurator after reopening.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "crosswordscreen.h"
#include "dialoginput.h"
#include "programprobe.h"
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


class TestCrosswordWizardProgram : public zt::xtest::DialogInput<zt::xtest::PlayerProgramTest> {
    Q_OBJECT

    // The Words page: the word typed, its secret letter chosen that many
    // entries down the list, the clue typed; shown as entered.
    void enterWord(unsigned long wizard, const QString &typed, int down, const QString &secret, const QString &clue)
    {
        typeInto(wizard, QStringLiteral("word"), typed);
        QStringList shown = waitForDescribedFront(describedPath, QStringLiteral("edit:word=") + typed.toUpper());
        QCOMPARE(describedValue(shown, QStringLiteral("edit:word=")), typed.toUpper());
        click(QStringLiteral("order"));
        // The keys go to the list the click opens, once the click has come.
        expectDescribed(QStringLiteral("focus=order"));
        for (int i = 0; i < down; ++i)
            keys.press(wizard, XK_Down);
        keys.press(wizard, XK_Return);
        shown = waitForDescribedFront(describedPath, QStringLiteral("combo:order=") + secret);
        QCOMPARE(describedValue(shown, QStringLiteral("combo:order=")), secret);
        typeInto(wizard, QStringLiteral("text"), clue);
        const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:text=") + clue);
        QCOMPARE(describedValue(front, QStringLiteral("edit:text=")), clue);
        zt::xtest::saveScreenshot(x, QStringLiteral("crossword-wizard-word-") + typed + QStringLiteral(".png"));
        click(QStringLiteral("nextButton"));
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("Další slovo")).contains(QStringLiteral("Další slovo")));
    }

    // The table of the configurator as entered: words, secret letters, clues.
    void checkTable(const QStringList &front)
    {
        const QStringList words{QStringLiteral("PES"), QStringLiteral("CHATA"), QStringLiteral("LES")};
        const QStringList secrets{QStringLiteral("E"), QStringLiteral("T"), QStringLiteral("E")};
        const QStringList clues{QStringLiteral("Kdo steka"), QStringLiteral("Maly dum"), QStringLiteral("Hodne stromu")};
        for (int row = 0; row < 3; ++row) {
            const QString n = QString::number(row);
            QCOMPARE(describedValue(front, QStringLiteral("edit:word_") + n + QLatin1Char('=')),
                     words.at(row));
            QCOMPARE(describedValue(front, QStringLiteral("combo:order_") + n + QLatin1Char('=')),
                     secrets.at(row));
            QCOMPARE(describedValue(front, QStringLiteral("edit:text_") + n + QLatin1Char('=')),
                     clues.at(row));
        }
        QVERIFY(describedValue(front, QStringLiteral("edit:word_3=")).isEmpty());
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void wizardConfiguratorAndInsertion()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("krizovka"));
        const QString path = folder + QStringLiteral("/krizovka.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Křížovka"), QSize(1024, 768));
        const QString picture = TestEnv::freshDir(QStringLiteral("obrazky")) + QStringLiteral("/les.png");
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(zt::xtest::crosswordPicture);
        QVERIFY(image.save(picture));

        const QString title = QStringLiteral("Quorvane - krizovka.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        if (!window)
            return;

        // "Křížovka..." of the page's menu.
        const unsigned long wizard = insertFromPageMenu(x, describedPath, QStringLiteral("Cvičení"),
                                                        QStringLiteral("Křížovka..."), QStringLiteral("Průvodce křížovkou"));
        if (!wizard)
            return;
        clickBox(QStringLiteral("showAll"));
        click(QStringLiteral("nextButton"));
        typeInto(wizard, QStringLiteral("name"), QStringLiteral("Les a dum"));
        click(QStringLiteral("nextButton"));
        enterWord(wizard, QStringLiteral("pes"), 1, QStringLiteral("E"), QStringLiteral("Kdo steka"));
        click(QStringLiteral("btnNew"));
        enterWord(wizard, QStringLiteral("chata"), 2, QStringLiteral("T"), QStringLiteral("Maly dum"));
        click(QStringLiteral("btnNew"));
        enterWord(wizard, QStringLiteral("les"), 1, QStringLiteral("E"), QStringLiteral("Hodne stromu"));
        zt::xtest::saveScreenshot(x, QStringLiteral("crossword-wizard-added.png"));
        click(QStringLiteral("nextButton"));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("combo:helpDelay=3"));
        QCOMPARE(describedValue(front, QStringLiteral("combo:helpDelay=")), QStringLiteral("3"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:soundOk=")), QStringLiteral("ok.mp3"));
        click(QStringLiteral("nextButton"));
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("Zobrazit v konfigurátoru"))
                    .contains(QStringLiteral("Zobrazit v konfigurátoru")));
        click(QStringLiteral("finishButton"));

        // The configurator on what the wizard wrote; LES gets its picture.
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Konfigurátor křížovky"));
        QVERIFY2(dialog, "no configurator");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:word_2=LES"));
        checkTable(front);
        // The button row ends in "Náhled" and OK, with no "Zrušit".
        QVERIFY2(front.contains(QStringLiteral("Náhled")) && !front.contains(QStringLiteral("Zrušit")),
                 qPrintable(front.join(QLatin1Char('|'))));
        click(QStringLiteral("imageSelect_2"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), picture), "no picture dialog");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:imagePath_2=les.png"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:imagePath_2=")), QStringLiteral("les.png"));
        QVERIFY(describedValue(front, QStringLiteral("edit:imagePath_0=")).isEmpty());
        // A fourth row with its clue but no word yet: kept for later.
        click(QStringLiteral("addWordButton"));
        typeInto(dialog, QStringLiteral("text_3"), QStringLiteral("Slovo pozdeji"));
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:text_3=Slovo pozdeji"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:text_3=")), QStringLiteral("Slovo pozdeji"));
        zt::xtest::saveScreenshot(x, QStringLiteral("crossword-configurator.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor křížovky")));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Průvodce křížovkou")));

        // "Nové cvičení": over the page.
        newExercise(QStringLiteral("Krizovka"));
        if (QTest::currentTestFailed())
            return;

        // The inserted crossword played on its page, the whole page in the view.
        fitPlayerPage(x, zt::xtest::crosswordHint);
        if (QTest::currentTestFailed())
            return;
        zt::xtest::playPesChataLes(x, zt::xtest::crosswordOnScreen(x), true, 60, QStringLiteral("crossword-page"));
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-crossword-close.png"));
            QFAIL(qPrintable(QStringLiteral("the program did not end after its window was closed: ")
                             + waitForDescribedFront(describedPath, QStringLiteral("-"), 3000).join(QLatin1Char('|'))));
        }

        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl12.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Krizovka"));
        QFile config(exercise + QStringLiteral("/tmpl12_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        // The configurator's heading: the one-letter word bound to the next by
        // the wizard's no-break space, which the configurator read and kept.
        const QString header = text.split(QLatin1Char('\n')).filter(QStringLiteral("<header ")).value(0);
        QVERIFY2(header.endsWith(QStringLiteral(">Les a\u00a0dum</header>")), qPrintable(header));
        QVERIFY(header.contains(QStringLiteral(" top=\"10\" ")));
        const QStringList lines = text.split(QLatin1Char('\n')).filter(QStringLiteral("<word "));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(3), QStringLiteral("    <word char=\"1\" txt=\"Slovo pozdeji\" img=\"\"></word>"));
        QCOMPARE(lines.at(0), QStringLiteral("    <word char=\"2\" txt=\"Kdo steka\" img=\"\">PES</word>"));
        QCOMPARE(lines.at(1),
                 QStringLiteral("    <word char=\"3\" txt=\"Maly dum\" img=\"\" use_ch=\"true\">+CHATA</word>"));
        const QString lesPrefix = QStringLiteral("    <word char=\"2\" txt=\"Hodne stromu\" img=\"");
        QVERIFY2(lines.at(2).startsWith(lesPrefix) && lines.at(2).endsWith(QStringLiteral("\">LES</word>")),
                 qPrintable(lines.at(2)));
        const QString clueImage = lines.at(2).mid(lesPrefix.size()).section(QLatin1Char('"'), 0, 0);
        QVERIFY2(!clueImage.isEmpty() && QFile::exists(exercise + QLatin1Char('/') + clueImage), qPrintable(clueImage));

        // Opened again: "Upravit cvičení..." of the page's exercise shows the table.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        if (!window)
            return;
        const unsigned long again = editPageExercise(x, describedPath, QStringLiteral("Konfigurátor křížovky"));
        if (!again)
            return;
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:word_2=LES"));
        checkTable(front);
        QCOMPARE(describedValue(front, QStringLiteral("edit:imagePath_2=")), clueImage);
        QCOMPARE(describedValue(front, QStringLiteral("edit:text_3=")), QStringLiteral("Slovo pozdeji"));
        zt::xtest::saveScreenshot(x, QStringLiteral("crossword-edit.png"));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor křížovky")));
        // The configurator ran on the row, which is touched: the closing asks
        // about saving.
        // Left without OK, the configurator changed nothing: closing asks nothing.
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    void basicSettingsEmptyWordAndFailedWrite()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("krizovka-zakladni"));
        const QString path = folder + QStringLiteral("/krizovka.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Křížovka"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - krizovka.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("zakladni"), true);
        if (!window)
            return;
        const unsigned long wizard = insertFromPageMenu(x, describedPath, QStringLiteral("Cvičení"),
                                                        QStringLiteral("Křížovka..."), QStringLiteral("Průvodce křížovkou"));
        if (!wizard)
            return;
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Krok 1: Nadpis"));
        click(QStringLiteral("nextButton"));
        // The Words page offers no secret letter before a word is typed.
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Krok 2: Slovo"));
        QVERIFY2(front.contains(QStringLiteral("combo:order=")), qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("crossword-wizard-empty-word.png"));
        // Next takes the empty word as it is: no message, the word is added.
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Slovo bylo vloženo."));
        click(QStringLiteral("btnNew"));
        front = waitForDescribedFront(describedPath, QStringLiteral("combo:order="));
        QVERIFY2(front.contains(QStringLiteral("combo:order=")) && front.contains(QStringLiteral("edit:word=")),
                 qPrintable(front.join(QLatin1Char('|'))));
        typeInto(wizard, QStringLiteral("word"), QStringLiteral("les"));
        expectDescribed(QStringLiteral("combo:order=L"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Slovo bylo vloženo."));
        // With the basic settings the background page is passed over.
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Konfigurace křížovky byla dokončena."));
        clickBox(QStringLiteral("showConf"));
        if (QTest::currentTestFailed())
            return;

        // The exercise folder gone: the write fails, and says where and why.
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir(exercise).removeRecursively());
        click(QStringLiteral("finishButton"));
        const unsigned long failure = zt::xtest::waitForDialog(x, QStringLiteral("Zápis konf. souboru"));
        QVERIFY2(failure, "no write failure shown");
        const QString reason = QStringLiteral("Nelze zapsat soubor ") + exercise
                               + QStringLiteral("/tmpl12_sample.xml: No such file or directory.");
        expectDescribed(reason);
        zt::xtest::saveScreenshot(x, QStringLiteral("crossword-wizard-write-failure.png"));
        keys.press(failure, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Zápis konf. souboru")));
        expectDescribed(QStringLiteral("Konfigurace křížovky byla dokončena."));
        // Once the folder is back, Finish writes and, without the
        // configurator, the insertion goes on.
        QVERIFY(QDir().mkpath(exercise));
        click(QStringLiteral("finishButton"));
        newExercise(QStringLiteral("Krizovka"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Průvodce křížovkou")));
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY(program.waitForFinished(30000));

        QFile config(exercise + QStringLiteral("/tmpl12_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        for (const QString &fragment : {QStringLiteral("<header left=\"60\" top=\"0\" "),
                                     QStringLiteral(" background=\"bg1.png\" color=\"#ffffff\">"),
                                     QStringLiteral(" hlp_time=\"3\" "), QStringLiteral("<sound src=\"ok.mp3\" />"),
                                     QStringLiteral("<sound src=\"err.mp3\" />")})
            QVERIFY2(text.contains(fragment), qPrintable(fragment));
        const QStringList words = text.split(QLatin1Char('\n')).filter(QStringLiteral("<word "));
        QCOMPARE(words.size(), 2);
        QVERIFY2(words.at(0).endsWith(QStringLiteral(" txt=\"\" img=\"\"></word>")), qPrintable(words.at(0)));
        QCOMPARE(words.at(1), QStringLiteral("    <word char=\"1\" txt=\"\" img=\"\">LES</word>"));

        // Opened again, the configurator shows both rows.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("zakladni2"), false);
        if (!window)
            return;
        const unsigned long again = editPageExercise(x, describedPath, QStringLiteral("Konfigurátor křížovky"));
        if (!again)
            return;
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:word_1=LES"));
        QVERIFY2(front.contains(QStringLiteral("edit:word_0=")) && front.contains(QStringLiteral("edit:word_1=LES"))
                     && !front.contains(QStringLiteral("edit:word_2=")),
                 qPrintable(front.join(QLatin1Char('|'))));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor křížovky")));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }
};

ZT_TEST_MAIN(TestCrosswordWizardProgram)
#include "tst_crosswordwizardprogram.moc"
