// test-needs: xvfb
// The animated fill-in exercise in the running program, made as a teacher
// makes it: "Animované doplňování..." opens the configurator, two words of a
// typed sentence are marked as choices with addChoiceBut, each gets a wrong
// choice and the animation "Kmitání horiz. 1", the choices area a colour,
// and OK inserts it as "Cvičení". On the page the pupil clicks the wrong
// choice of the first gap (counted under "Chyby:", the gap still open), then
// the right one (the gap filled, counted under "Skóre:"), then the right one
// of the second gap, and "Konec hry" shows. Saved and opened again: the
// choices in tmpl17_sample.xml, and "Upravit cvičení..." showing the marked
// words. A file that stops inside its question is written over by "OK" only
// after "Přepsat konfiguraci?". A third and a fourth choice added to a word
// come into the table's view, in the configurator and in the wizard.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QString animfillprogramTitle = QStringLiteral("Animované doplňování");
// The colour typed for the choices area, and the choices' and gaps' colours.
const QColor animfillprogramArea(0xdd, 0xee, 0xff);
const QColor animfillprogramChoice(0xff, 0xff, 0x40);
const QColor animfillprogramFilled(0xb9, 0xe8, 0xa6);
const QColor animfillprogramCurrent(0xff, 0xf1, 0xb8);

bool animfillprogramNear(QRgb p, const QColor &c)
{
    return std::abs(qRed(p) - c.red()) <= 8 && std::abs(qGreen(p) - c.green()) <= 8
        && std::abs(qBlue(p) - c.blue()) <= 8;
}

// The choices on the screen, left to right: runs of columns holding the
// choice colour inside the area, at least 8 pixels wide.
QList<QRect> animfillprogramChoices(const QImage &screen, const QRect &area)
{
    QList<QRect> boxes;
    const QRect inside = area & screen.rect();
    int start = -1, top = 0, bottom = 0;
    for (int x = inside.left(); x <= inside.right() + 1; ++x) {
        int first = -1, last = -1;
        if (x <= inside.right())
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                if (animfillprogramNear(screen.pixel(x, y), animfillprogramChoice)) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
        if (first >= 0) {
            if (start < 0) {
                start = x;
                top = first;
                bottom = last;
            }
            top = std::min(top, first);
            bottom = std::max(bottom, last);
        } else if (start >= 0) {
            if (x - start >= 8)
                boxes << QRect(start, top, x - start, bottom - top + 1);
            start = -1;
        }
    }
    return boxes;
}

} // namespace

class TestAnimFillProgram : public zt::xtest::DialogInput<zt::xtest::PlayerProgramTest> {
    Q_OBJECT

    // Selects the word that starts after `words` words of the sentence and
    // marks it; then adds the wrong choice and the animation.
    void markWord(unsigned long dialog, int words, int letters, const QString &wrong, int groupNumber)
    {
        const QRect box = locateOnScreen(QStringLiteral("questionEdit"));
        QVERIFY(zt::xtest::clickOnScreen(x, box.center()));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("focus=questionEdit")).isEmpty());
        keys.press(dialog, XK_Home, ControlMask);
        for (int k = 0; k < words; ++k)
            keys.press(dialog, XK_Right, ControlMask);
        for (int k = 0; k < letters; ++k)
            keys.press(dialog, XK_Right, ShiftMask);
        click(QStringLiteral("addChoiceBut"));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("table:choicesTableView=1x4 pictures=0"));
        QVERIFY2(front.contains(QStringLiteral("table:choicesTableView=1x4 pictures=0")),
                 qPrintable(front.join(QLatin1Char(','))));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("links:questionEdit=")).count(QLatin1Char('|')) + 1,
                 groupNumber);
        click(QStringLiteral("addChoiceBut"));
        front = waitForDescribedFront(describedPath, QStringLiteral("table:choicesTableView=2x4 pictures=0"));
        QVERIFY(front.contains(QStringLiteral("table:choicesTableView=2x4 pictures=0")));
        typeInto(dialog, QStringLiteral("choiceValue1"), wrong);
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:choiceValue1=") + wrong);
        QVERIFY(front.contains(QStringLiteral("edit:choiceValue1=") + wrong));
        click(QStringLiteral("animationComboBox"));
        keys.press(dialog, XK_Down);
        keys.press(dialog, XK_Return);
        front = waitForDescribedFront(describedPath, QStringLiteral("combo:animationComboBox=Kmitání horiz. 1"));
        QVERIFY(front.contains(QStringLiteral("combo:animationComboBox=Kmitání horiz. 1")));
    }

    // The screen once it holds the number of choices and the gap colours.
    QImage screenWith(const QRect &area, int choices, const QColor &gapColour, int gapPixels)
    {
        QImage screen;
        const bool came = QTest::qWaitFor(
            [&] {
                screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
                if (animfillprogramChoices(screen, area).size() != choices)
                    return false;
                if (!gapColour.isValid())
                    return true;
                return zt::xtest::findColourIn(screen, gapColour, m_question, 8).width() >= gapPixels;
            },
            20000);
        if (!came)
            zt::xtest::saveScreenshot(x, QStringLiteral("animfill-waited.png"));
        return came ? screen : QImage();
    }

    QRect m_question;

    void playOnThePage()
    {
        fitPlayerPage(x, animfillprogramArea);
        if (QTest::currentTestFailed())
            return;
        // The area is 800 x 368 of the 1024 x 768 stage (it ends at the stage's bottom).
        // The choices keep moving inside it, so the screen never stands still:
        // the area is taken once its edges stay in place on the fitted page.
        QRect found;
        QRect seen;
        QElapsedTimer steady;
        QTest::qWaitFor(
            [&] {
                const QImage screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
                const QRect now = zt::xtest::findColourIn(screen, animfillprogramArea, screen.rect(), 4);
                if (now != seen || !steady.isValid()) {
                    seen = now;
                    steady.start();
                }
                found = seen;
                return found.width() > 100 && steady.elapsed() >= 300;
            },
            20000);
        QVERIFY2(found.width() > 100, qPrintable(zt::xtest::screenRectText(found)));
        const zt::xtest::PlayerPageOnScreen stage(found, QRectF(0, 400, 800, 368));
        m_question = QRect(stage.at(60, 90), stage.at(760, 390));
        const QRect area(stage.at(0, 400), stage.at(800, 767));
        // The counter's two lines, read from the screen.
        const auto counted = [&](const QString &score, const QString &wrong) {
            const QString text = zt::xtest::readScreenText(x.grabScreen().convertToFormat(QImage::Format_RGB32),
                                                           QRect(stage.at(830, 105), stage.at(1022, 175)));
            return text.contains(score) && text.contains(wrong);
        };

        // Gap 1: the right word on the left, the wrong on the right.
        QImage screen = screenWith(area, 2, animfillprogramCurrent, 10);
        QVERIFY2(!screen.isNull(), "no two choices for the first gap");
        zt::xtest::saveScreenshot(x, QStringLiteral("animfill-page.png"));
        QList<QRect> boxes = animfillprogramChoices(screen, area);
        QVERIFY(zt::xtest::clickOnScreen(x, boxes[1].center()));
        zt::xtest::saveScreenshot(x, QStringLiteral("animfill-wrong.png"));
        screen = screenWith(area, 1, animfillprogramCurrent, 10);
        QVERIFY2(!screen.isNull(), "the wrong choice did not go");
        QCOMPARE(zt::xtest::findColourIn(screen, animfillprogramFilled, m_question, 8), QRect());
        QTRY_VERIFY_WITH_TIMEOUT(counted(QStringLiteral("Skóre:0"), QStringLiteral("Chyby:1")), 20000);
        boxes = animfillprogramChoices(screen, area);
        QVERIFY(zt::xtest::clickOnScreen(x, boxes[0].center()));

        // Gap 1 filled, gap 2 current with its two choices.
        screen = screenWith(area, 2, animfillprogramFilled, 10);
        QVERIFY2(!screen.isNull(), "the first gap was not filled");
        QTRY_VERIFY_WITH_TIMEOUT(counted(QStringLiteral("Skóre:1"), QStringLiteral("Chyby:1")), 20000);
        boxes = animfillprogramChoices(screen, area);
        QVERIFY(zt::xtest::clickOnScreen(x, boxes[0].center()));
        screen = screenWith(area, 0, QColor(), 0);
        QVERIFY2(!screen.isNull(), "the second gap's choices did not go");
        const QRect finalBox(stage.at(200, 200), stage.at(650, 400));
        QTRY_VERIFY_WITH_TIMEOUT(zt::xtest::readScreenText(x.grabScreen().convertToFormat(QImage::Format_RGB32), finalBox)
                                     .startsWith(QStringLiteral("Konechry")),
                                 20000);
        zt::xtest::saveScreenshot(x, QStringLiteral("animfill-played.png"));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::requireStageAndPointer(x);
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
    }

    void configuratorPlayAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("animovane"));
        const QString path = folder + QStringLiteral("/animovane.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Animované"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - animovane.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        command("invoke on_actionInsTmpl17Cfg_triggered");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, animfillprogramTitle);
        QVERIFY2(dialog, "no configurator");
        // The button row ends in "Náhled" and OK, with no "Zrušit".
        const QStringList opened = waitForDescribedFront(describedPath, QStringLiteral("Náhled"));
        QVERIFY2(opened.contains(QStringLiteral("Náhled")) && !opened.contains(QStringLiteral("Zrušit")),
                 qPrintable(opened.join(QLatin1Char('|'))));
        typeInto(dialog, QStringLiteral("questionEdit"), QStringLiteral("Pes steka a kocka mnouka."));
        markWord(dialog, 1, 5, QStringLiteral("bzuci"), 1);
        markWord(dialog, 4, 6, QStringLiteral("kvaka"), 2);
        typeInto(dialog, QStringLiteral("bgChAreaEdit"), QStringLiteral("#ddeeff"));
        const QStringList front = waitForDescribedFront(describedPath, QStringLiteral("links:questionEdit=1|2"));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("rich:questionEdit=")),
                 QStringLiteral("Pes steka a kocka mnouka."));
        zt::xtest::saveScreenshot(x, QStringLiteral("animfill-configurator.png"));
        click(QStringLiteral("okBut"));
        QVERIFY(zt::xtest::waitUntilGone(x, animfillprogramTitle));
        newExercise(QStringLiteral("Zvirata"));

        playOnThePage();
        if (QTest::currentTestFailed())
            return;
        command("invoke on_actionSave_triggered");
        ++commandsSent;
        stateNow();
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        const QMap<QString, QVariantMap> items = zt::xtest::readItemsByType(path);
        QCOMPARE(items.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(),
                 QStringLiteral("swf/user_swf/exc0001/tmpl17.html"));
        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl17_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral(
                     "shuffle=\"off\">Pes <choices for=\"steka\" animation=\"1\" image=\"\" color=\"#000000\" "
                     "background=\"#ffff40\" font=\"Arial\" size=\"40\">\n<choice type=\"text\" value=\"steka\"/>\n"
                     "<choice type=\"text\" value=\"bzuci\"/>\n</choices> a kocka <choices for=\"mnouka\" "
                     "animation=\"1\" ")),
                 qPrintable(text.mid(text.indexOf(QStringLiteral("<question")), 500)));
        QVERIFY(text.contains(QStringLiteral("<choice type=\"text\" value=\"kvaka\"/>\n</choices>.<!--")));
        QVERIFY(text.contains(QStringLiteral("<choices_area top=\"400\" left=\"0\" width=\"800\" height=\"400\" "
                                             "background=\"#ddeeff\" />")));

        // Opened again: "Upravit cvičení..." shows the marked words.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        QVERIFY2(window, "no window after reopening");
        const unsigned long again = editPageExercise(x, describedPath, animfillprogramTitle);
        QVERIFY(again);
        const QStringList shown = waitForDescribedFront(describedPath, QStringLiteral("links:questionEdit=1|2"));
        QCOMPARE(zt::xtest::describedValue(shown, QStringLiteral("links:questionEdit=")), QStringLiteral("1|2"));
        QCOMPARE(zt::xtest::describedValue(shown, QStringLiteral("rich:questionEdit=")),
                 QStringLiteral("Pes steka a kocka mnouka."));
        QCOMPARE(zt::xtest::describedValue(shown, QStringLiteral("edit:bgChAreaEdit=")), QStringLiteral("#ddeeff"));
        zt::xtest::saveScreenshot(x, QStringLiteral("animfill-reopened.png"));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, animfillprogramTitle));
        // Left without OK, the configurator changed nothing: closing asks nothing.
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    // An exercise whose file stops inside the question ("Nečekaný tag br.")
    // opens with the question box empty: "OK" asks "Přepsat konfiguraci?"
    // first, and "Ne" keeps the file with its gaps and the configurator open.
    void partlyReadFileAsksBeforeOk()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("rozbite"));
        const QString path = folder + QStringLiteral("/rozbite.zt");
        const QString config = folder + QStringLiteral("/swf/user_swf/exc0001/tmpl17_sample.xml");
        QVERIFY(QDir().mkpath(QFileInfo(config).absolutePath()));
        const QByteArray earlier = "<template><workspace background=\"\"><header>Zvirata</header><todo/><question>"
                                   "Pes <choices for=\"steka\"><choice value=\"steka\"/></choices><br/>"
                                   "</question><choices_area background=\"\"/></workspace></template>\n";
        {
            QFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        }
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Rozbité"), QStringLiteral("Zvirata"),
                                                     QStringLiteral("swf/user_swf/exc0001/tmpl17.html")));
        QProcess program;
        const unsigned long window =
            startOnDocument(x, program, path, QStringLiteral("Quorvane - rozbite.zt"), describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY2(choosePageExerciseEdit(x, describedPath), "no \"Upravit cvičení...\" on the exercise");
        expectDescribed(QStringLiteral("Nečekaný tag br."));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Chyba"), QString()), "the message did not close");
        const unsigned long dialog = zt::xtest::waitForDialog(x, animfillprogramTitle);
        QVERIFY2(dialog, "no configurator");
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:hdrText=Zvirata"));
        QVERIFY2(front.contains(QStringLiteral("edit:hdrText=Zvirata")), qPrintable(front.join(QLatin1Char('|'))));
        QCOMPARE(zt::xtest::describedValue(front, QStringLiteral("rich:questionEdit=")), QString());

        click(QStringLiteral("okBut"));
        expectDescribed(QStringLiteral("Přepsat konfiguraci?"));
        zt::xtest::saveScreenshot(x, QStringLiteral("animfill-overwrite.png"));
        const unsigned long asked = zt::xtest::waitForDialog(x, animfillprogramTitle);
        QVERIFY(asked);
        keys.press(asked, XK_Escape);
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:hdrText=Zvirata"));
        QVERIFY2(front.contains(QStringLiteral("Náhled")) && !front.contains(QStringLiteral("Přepsat konfiguraci?")),
                 qPrintable(front.join(QLatin1Char('|'))));
        {
            QFile file(config);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), earlier);
        }
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, animfillprogramTitle));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    // A word with three choices, made in the configurator at its size and in
    // the wizard: the third row comes into the table's view when it is
    // added, and the choice typed there shows in it.
    void thirdChoiceInView_data()
    {
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("table");
        QTest::newRow("configurator") << "configurator" << animfillprogramTitle << "questionEdit" << "addChoiceBut"
                                      << "choicesTableView";
        QTest::newRow("wizard") << "wizard" << "Průvodce animovaným doplňovacím cvičením" << "question"
                                << "btnChoiceAdd" << "choices";
    }
    void thirdChoiceInView()
    {
        QFETCH(QString, preferred);
        QFETCH(QString, title);
        QFETCH(QString, question);
        QFETCH(QString, add);
        QFETCH(QString, table);
        zt::xtest::preferForNewExercises(preferred);
        struct Back {
            ~Back() { zt::xtest::preferForNewExercises(QStringLiteral("configurator")); }
        } back;
        const QString folder = TestEnv::freshDir(QStringLiteral("volby-") + preferred);
        const QString path = folder + QStringLiteral("/volby.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Volby"), QSize(1024, 768));
        QProcess program;
        const unsigned long window =
            startOnDocument(x, program, path, QStringLiteral("Quorvane - volby.zt"), describedPath, preferred, true);
        QVERIFY2(window, "no window with the document's title");
        command("invoke on_actionInsTmpl17Cfg_triggered");
        ++commandsSent;
        const unsigned long dialog = zt::xtest::waitForDialog(x, title);
        QVERIFY2(dialog, "no configurator");
        if (preferred == QLatin1String("configurator")) {
            QCOMPARE(x.windowSize(dialog), QSize(700, 500));
        } else {
            click(QStringLiteral("nextButton"));
            expectDescribed(QStringLiteral("edit:name="));
            click(QStringLiteral("nextButton"));
        }
        typeInto(dialog, question, QStringLiteral("Pes steka a kocka mnouka."));
        // "steka" marked, then two more rows for its choices.
        keys.press(dialog, XK_Home, ControlMask);
        keys.press(dialog, XK_Right, ControlMask);
        for (int k = 0; k < 5; ++k)
            keys.press(dialog, XK_Right, ShiftMask);
        for (int rows = 1; rows <= 3; ++rows) {
            click(add);
            expectDescribed(QStringLiteral("table:%1=%2x4 pictures=0").arg(table).arg(rows));
        }
        if (QTest::currentTestFailed())
            return;
        const QRect shown = locateOnScreen(table);
        const QRect third = locateOnScreen(QStringLiteral("choiceValue2"));
        zt::xtest::saveScreenshot(x, QStringLiteral("animfill-third-added-") + preferred + QStringLiteral(".png"));
        QVERIFY2(shown.contains(third), qPrintable(zt::xtest::screenRectText(shown) + QLatin1Char(' ')
                                                   + zt::xtest::screenRectText(third)));
        typeInto(dialog, QStringLiteral("choiceValue2"), QStringLiteral("kvaka"));
        expectDescribed(QStringLiteral("edit:choiceValue2=kvaka"));
        zt::xtest::saveScreenshot(x, QStringLiteral("animfill-third-choice-") + preferred + QStringLiteral(".png"));
        // The cursor out of the word and back: its group shown from the top,
        // and a fourth row added there comes into view too.
        typeInto(dialog, question, QString());
        keys.press(dialog, XK_End, ControlMask);
        expectDescribed(QStringLiteral("table:%1=0x4 pictures=0").arg(table));
        keys.press(dialog, XK_Home, ControlMask);
        keys.press(dialog, XK_Right, ControlMask);
        keys.press(dialog, XK_Right);
        expectDescribed(QStringLiteral("table:%1=3x4 pictures=0").arg(table));
        click(add);
        expectDescribed(QStringLiteral("table:%1=4x4 pictures=0").arg(table));
        const QRect fourth = locateOnScreen(QStringLiteral("choiceValue3"));
        zt::xtest::saveScreenshot(x, QStringLiteral("animfill-fourth-added-") + preferred + QStringLiteral(".png"));
        QVERIFY2(locateOnScreen(table).contains(fourth), qPrintable(zt::xtest::screenRectText(fourth)));
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, title));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }
};

ZT_TEST_MAIN(TestAnimFillProgram)
#include "tst_animfillprogram.moc"
