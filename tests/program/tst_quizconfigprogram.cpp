// test-needs: xvfb
// The quiz in the running program, made as a teacher makes it with the
// configurator preferred: "Kvíz..." opens "Konfigurátor kvízu"; two questions
// are typed into the table and each gets two answers in "Odpovědi", the first
// answer right in one question and the second in the other, the first answer
// of each given a green background in the colour dialog; OK and "Cvičení" in
// "Nové cvičení". Played on the page as a pupil plays it: the green answer of
// question 1 (right) and of question 2 (wrong) with "Hotovo", the counter
// read from the screen. Saved and opened again: the "web" row of tmpl11.html,
// "tmpl11_sample.xml" with the questions and their answers, and "Upravit
// cvičení..." showing the questions and their answers as they were entered.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "colourdialog.h"
#include "dialoginput.h"
#include "quizscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const char quizconfigTitle[] = "Konfigurátor kvízu";
const char quizconfigAnswers[] = "Odpovědi";
const char quizconfigColours[] = "Zvol barvu pozadí odpovědi č. 1";

} // namespace

class TestQuizConfigProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // The answers of question `row`: two, the `right` one marked right.
    void enterAnswers(int row, const QString &first, const QString &second, int right)
    {
        click(QStringLiteral("answers_%1").arg(row));
        const unsigned long answers = zt::xtest::waitForDialog(x, QString::fromUtf8(quizconfigAnswers));
        if (!answers)
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-noanswers.png"));
        QVERIFY2(answers, "no answers editor");
        waitForDescribedFront(describedPath, QStringLiteral("Nová odpověď"));
        click(QStringLiteral("newAnswerButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_0=")).isEmpty());
        click(QStringLiteral("newAnswerButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_1=")).isEmpty());
        typeIntoShown(answers, QStringLiteral("text_0"), first);
        typeIntoShown(answers, QStringLiteral("text_1"), second);
        click(QStringLiteral("right_%1").arg(right));
        // The mark is in the editor's rows before OK takes them.
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("focus=right_%1").arg(right)).isEmpty());
        // The first answer's background.
        click(QStringLiteral("bgColor_0"));
        const unsigned long colours = zt::xtest::waitForDialog(x, QString::fromUtf8(quizconfigColours));
        QVERIFY2(colours, "no colour dialog");
        waitForDescribedFront(describedPath, QString::fromUtf8(quizconfigColours));
        zt::xtest::typeIntoColourDialog(keys, colours, QStringLiteral("33aa33"));
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(quizconfigColours)));
        zt::xtest::saveScreenshot(x, QStringLiteral("quiz-answers-%1.png").arg(row));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(quizconfigAnswers)));
    }

    // The inserted quiz played on the page: the exercise covers the page,
    // which the view shows whole and centred; question 1's green answer
    // counts right, question 2's green answer (a wrong one) counts wrong.
    void playOnPage()
    {
        const QRect view = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!view.isEmpty());
        const double scale = qMin(view.width() / 1024.0, view.height() / 768.0);
        const QSize shown(qRound(1024 * scale), qRound(768 * scale));
        const QRect page(view.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
        const zt::xtest::PlayerPageOnScreen stage(page, QRectF(0, 0, 1024, 768));
        QImage screen = zt::xtest::stillScreenWhen(x, [&](const QImage &now) {
            return zt::xtest::quizCounterText(now, stage).contains(QStringLiteral("Správně:0"));
        }, 30000);
        zt::xtest::saveScreenshot(x, QStringLiteral("quiz-page.png"));
        QString text = zt::xtest::quizCounterText(screen, stage);
        QVERIFY2(text.contains(QStringLiteral("Správně:0")) && text.contains(QStringLiteral("Chyba:0")),
                 qPrintable(text + QLatin1Char(' ') + zt::xtest::screenRectText(page)));
        zt::xtest::quizPlayRightThenWrong(x, stage, QStringLiteral("quiz-page"));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
    }

    void configuratorInsertionAndEditing()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("kviz"));
        const QString path = folder + QStringLiteral("/kviz.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Kvíz"), QSize(1024, 768));

        const QString title = QStringLiteral("Quorvane - kviz.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        // "Kvíz..." of the menu "Vložit", "Cvičení".
        command("trigger actionInsTmpl11Cfg");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, QString::fromUtf8(quizconfigTitle));
        if (!dialog)
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-noquizconfigurator.png"));
        QVERIFY2(dialog, "no configurator");
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/swf/user_swf/exc0001")));
        click(QStringLiteral("newQuestButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_0=")).isEmpty());
        click(QStringLiteral("newQuestButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_1=")).isEmpty());
        // The rows of a new quiz show their delete buttons with the numbers
        // whole ("× 1.", "× 2."), not a sliver of the empty table's column.
        for (int row = 0; row < 2; ++row) {
            const QRect del = locateOnScreen(QStringLiteral("delete_%1").arg(row));
            QVERIFY(!del.isEmpty());
            QVERIFY2(del.width() >= 24, qPrintable(QStringLiteral("delete_%1 is %2 wide").arg(row).arg(del.width())));
            const QString label = zt::xtest::readScreenText(
                zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32), del);
            QVERIFY2(label.contains(QString::number(row + 1)),
                     qPrintable(QStringLiteral("delete_%1 reads \"%2\"").arg(row).arg(label)));
        }
        typeIntoShown(dialog, QStringLiteral("text_0"), QStringLiteral("Kolik nohou ma pes"));
        // A character reference beyond one UTF-16 code unit is kept as typed.
        // (The description leaves out every "&", as of mnemonics.)
        typeInto(dialog, QStringLiteral("text_1"), QStringLiteral("Hlavni mesto &#128512;"));
        expectDescribed(QStringLiteral("edit:text_1=Hlavni mesto #128512;"));
        enterAnswers(0, QStringLiteral("ctyri"), QStringLiteral("tri"), 0);
        if (QTest::currentTestFailed())
            return;
        enterAnswers(1, QStringLiteral("Brno"), QStringLiteral("Praha"), 1);
        if (QTest::currentTestFailed())
            return;
        zt::xtest::saveScreenshot(x, QStringLiteral("quiz-configurator.png"));
        // The question table's captions read whole, the narrow ones too.
        const QRect table = locateOnScreen(QStringLiteral("tableView"));
        QVERIFY(!table.isEmpty());
        const QString captions = zt::xtest::readScreenText(zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32),
                                                           QRect(table.left(), table.top(), table.width(), 24));
        for (const char *caption : {"Body", "Text", "Víceok", "Otázkyvert.", "Odp.vert."})
            QVERIFY2(captions.contains(QString::fromUtf8(caption)), qPrintable(caption + QStringLiteral(" not in ") + captions));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(quizconfigTitle)));

        newExercise(QStringLiteral("Kviz"));
        if (QTest::currentTestFailed())
            return;
        playOnPage();
        if (QTest::currentTestFailed())
            return;

        saveNow();
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-quizclose.png"));
            QFAIL("the program did not end after its window was closed");
        }

        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl11.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Kviz"));
        const QList<QVariantMap> pages = zt::xtest::readRows(path, QStringLiteral("select exc from pages"));
        QCOMPARE(pages.value(0).value(QStringLiteral("exc")).toInt(), 1);

        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl11_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        QDomDocument doc;
        QVERIFY(doc.setContent(config.readAll()));
        const QDomNodeList questions = doc.elementsByTagName(QStringLiteral("question"));
        QCOMPARE(questions.size(), 2);
        const auto answersOf = [&questions](int q) {
            QStringList found;
            const QDomNodeList answers = questions.item(q).toElement().elementsByTagName(QStringLiteral("answer"));
            for (int i = 0; i < answers.size(); ++i)
                found << answers.item(i).toElement().text() + QLatin1Char('/')
                             + answers.item(i).toElement().attribute(QStringLiteral("type"));
            return found;
        };
        QCOMPARE(questions.item(0).firstChild().nodeValue().trimmed(), QStringLiteral("Kolik nohou ma pes"));
        QCOMPARE(questions.item(1).firstChild().nodeValue().trimmed(), QStringLiteral("Hlavni mesto &#128512;"));
        QCOMPARE(answersOf(0), (QStringList{QStringLiteral("ctyri/ok"), QStringLiteral("tri/err")}));
        QCOMPARE(answersOf(1), (QStringList{QStringLiteral("Brno/err"), QStringLiteral("Praha/ok")}));
        const auto backgroundOf = [&questions](int q, int a) {
            return questions.item(q).toElement().elementsByTagName(QStringLiteral("answer")).item(a).toElement().attribute(
                QStringLiteral("background_color"));
        };
        QCOMPARE(backgroundOf(0, 0).toLower(), QStringLiteral("#33aa33"));
        QCOMPARE(backgroundOf(1, 0).toLower(), QStringLiteral("#33aa33"));
        QVERIFY(backgroundOf(0, 1).isEmpty());
        QVERIFY(!QFile::exists(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl24_sample.xml")));

        // Opened again: "Upravit cvičení..." of the page's exercise.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        const unsigned long again = editPageExercise(x, describedPath, QString::fromUtf8(quizconfigTitle));
        QVERIFY(again);
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_1=Hlavni mesto #128512;")).isEmpty());
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_0=Kolik nohou ma pes")).isEmpty());
        zt::xtest::saveScreenshot(x, QStringLiteral("quiz-reopened.png"));
        click(QStringLiteral("answers_1"));
        const unsigned long answers = zt::xtest::waitForDialog(x, QString::fromUtf8(quizconfigAnswers));
        QVERIFY2(answers, "no answers editor after reopening");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_1=Praha")).isEmpty());
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_0=Brno")).isEmpty());
        keys.press(answers, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(quizconfigAnswers)));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(quizconfigTitle)));
        // Left without OK, the configurator changed nothing: closing asks nothing.
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    // The title page's categories in "Konfigurátor titulní strany kvízu":
    // names in rows 1 and 3 with "018" as the first one's font size are
    // refused with the message naming the size; with 18 they are taken, and
    // the dialog opened again shows them in rows 1 and 2.
    void titlePageCategories()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("kvizkat"));
        const QString path = folder + QStringLiteral("/kviz.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Kvíz"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - kviz.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");
        command("trigger actionInsTmpl11Cfg");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, QString::fromUtf8(quizconfigTitle));
        QVERIFY2(dialog, "no configurator");
        // One click turns the title page on, asking nothing: the configurator
        // stays the front window with the box checked.
        clickBox(QStringLiteral("cbTitlePage"));
        expectDescribed(QStringLiteral("checked:cbTitlePage"));
        expectDescribed(QString::fromUtf8(quizconfigTitle));

        const QString pageTitle = QStringLiteral("Konfigurátor titulní strany kvízu");
        click(QStringLiteral("butConfig"));
        unsigned long page = zt::xtest::waitForDialog(x, pageTitle);
        QVERIFY2(page, "no title page dialog");
        typeIntoShown(page, QStringLiteral("cat0"), QStringLiteral("Fyzika"));
        typeIntoShown(page, QStringLiteral("fontSize0"), QStringLiteral("018"));
        typeIntoShown(page, QStringLiteral("cat2"), QStringLiteral("Chemie"));
        zt::xtest::saveScreenshot(x, QStringLiteral("quiz-titlepage.png"));
        click(QStringLiteral("butOK"));
        const unsigned long refusal = zt::xtest::waitForDialog(x, QStringLiteral("Neplatná velikost písma"));
        QVERIFY2(refusal, "the size 018 was not refused");
        expectDescribed(QStringLiteral("Velikost písma \"018\" není platné číslo."));
        keys.press(refusal, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Neplatná velikost písma")));
        retypeInto(page, QStringLiteral("fontSize0"), QStringLiteral("18"));
        expectDescribed(QStringLiteral("edit:fontSize0=18"));
        click(QStringLiteral("butOK"));
        QVERIFY(zt::xtest::waitUntilGone(x, pageTitle));

        click(QStringLiteral("butConfig"));
        page = zt::xtest::waitForDialog(x, pageTitle);
        QVERIFY2(page, "no title page dialog the second time");
        expectDescribed(QStringLiteral("edit:cat0=Fyzika"));
        expectDescribed(QStringLiteral("edit:fontSize0=18"));
        expectDescribed(QStringLiteral("edit:cat1=Chemie"));
        expectDescribed(QStringLiteral("edit:cat2="));
        zt::xtest::saveScreenshot(x, QStringLiteral("quiz-titlepage-again.png"));
        click(QStringLiteral("butCancel"));
        QVERIFY(zt::xtest::waitUntilGone(x, pageTitle));
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QString::fromUtf8(quizconfigTitle)));
        // Nothing was inserted: the new exercise folder went with the cancel.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/swf/user_swf/exc0001")));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    // A picture and a sound chosen for a question in the configurator's
    // table: their cells show the files' names, read from the screen; a
    // longer name shows its end, and its tool tip the whole name.
    void fileCellsShowTheirFiles()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("soubory"));
        const QString path = folder + QStringLiteral("/soubory.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Soubory"), QSize(1024, 768));
        const QString picture = TestEnv::freshDir(QStringLiteral("obrazky")) + QStringLiteral("/kocka.png");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(200, 60, 60));
        QVERIFY(image.save(picture));
        const QString sound = TestEnv::freshDir(QStringLiteral("zvuky")) + QStringLiteral("/mnoukani.wav");
        QVERIFY(QFile::copy(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/media/tone.wav"), sound));

        const QString title = QStringLiteral("Quorvane - soubory.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("soubory"), true);
        QVERIFY2(window, "no window with the document's title");
        command("trigger actionInsTmpl11Cfg");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, QString::fromUtf8(quizconfigTitle));
        QVERIFY2(dialog, "no configurator");
        click(QStringLiteral("newQuestButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_0=")).isEmpty());
        // The "+" of a file cell, the file typed into the dialog, and the
        // file's name in the cell's field once it is taken.
        const auto choose = [&](const QString &cell, const QString &dialogTitle, const QString &file) {
            click(cell + QStringLiteral("/select"));
            QVERIFY2(zt::xtest::answerDialog(x, keys, dialogTitle, file), qPrintable(dialogTitle));
            expectDescribed(QStringLiteral("edit:file=") + QFileInfo(file).fileName());
        };
        choose(QStringLiteral("image_0"), QStringLiteral("Zvol obrázek"), picture);
        if (QTest::currentTestFailed())
            return;
        choose(QStringLiteral("sound_0"), QStringLiteral("Zvol zvukový soubor"), sound);
        if (QTest::currentTestFailed())
            return;
        // A name longer than its cell: the cell shows its end, the tool tip all of it.
        const QString roof = QFileInfo(picture).absolutePath() + QStringLiteral("/kocka_na_strese_domu.png");
        QVERIFY(QFile::copy(picture, roof));
        choose(QStringLiteral("image2_0"), QStringLiteral("Zvol obrázek"), roof);
        if (QTest::currentTestFailed())
            return;
        // The teacher goes on to the question's text.
        click(QStringLiteral("text_0"));
        expectDescribed(QStringLiteral("focus=text_0"));
        // The field of a cell is what its two buttons leave; read as it is
        // and in grey (the reading misses some words on the cell's blue).
        const auto shownIn = [&](const QString &cell) {
            const QRect place = locateOnScreen(cell).adjusted(0, 0, -52, 0);
            const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
            const QString plain = zt::xtest::readScreenText(screen, place).trimmed();
            const QString grey =
                zt::xtest::readScreenText(screen.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32),
                                          place)
                    .trimmed();
            return plain.isEmpty() ? grey : plain + QLatin1Char('|') + grey;
        };
        zt::xtest::saveScreenshot(x, QStringLiteral("quiz-file-cells.png"));
        QString shown = shownIn(QStringLiteral("image_0"));
        QVERIFY2(shown.contains(QStringLiteral("kocka.png")), qPrintable(shown));
        shown = shownIn(QStringLiteral("sound_0"));
        QVERIFY2(shown.contains(QStringLiteral("mnoukani.wav")), qPrintable(shown));
        shown = shownIn(QStringLiteral("image2_0"));
        QVERIFY2(shown.contains(QStringLiteral("domu.png")) && !shown.contains(QStringLiteral("kocka")),
                 qPrintable(shown));
        // The pointer coming onto the cell and resting there brings the
        // tool tip below it.
        const QRect cell = locateOnScreen(QStringLiteral("image2_0"));
        for (int i = 6; i >= 0; --i) {
            QVERIFY(x.movePointer(cell.left() + 20 + 10 * i, cell.center().y() + 4 * i));
            QThread::msleep(30);
        }
        // (The reading may lose the underscores.)
        QString tip;
        const QRect below(cell.left() - 20, cell.bottom() + 2, 400, 30);
        zt::xtest::stillScreenWhen(x, [&](const QImage &now) {
            tip = zt::xtest::readScreenText(now.convertToFormat(QImage::Format_RGB32), below).remove(QLatin1Char('_'));
            return tip.contains(QStringLiteral("kockanastresedomu.png"));
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("quiz-file-tooltip.png"));
        QVERIFY2(tip.contains(QStringLiteral("kockanastresedomu.png")), qPrintable(tip));
    }
};

ZT_TEST_MAIN(TestQuizConfigProgram)
#include "tst_quizconfigprogram.moc"
