// test-needs: xvfb
// The hangman in the running program, made as a teacher makes it:
// "Šibenice..." of the page's menu, through the wizard with all settings,
// the questions PES (three wrong guesses allowed) and CHATA (five) with
// their hints and the flower, on into "Konfigurátor šibenice", which shows
// both questions; saved and inserted over the page as "Cvičení", and played
// there as a pupil plays it on the player's keyboard: in each round a wrong
// letter first (one dot used, the flower appears), then the right letters,
// CH for CHATA with its own key; the found word read from the screen, and
// after both rounds "Konec hry" with the score. Saved, closed and opened
// again: the configuration file holds both questions, and "Upravit
// cvičení..." shows them in the table. With the file's timer line gone,
// "Upravit cvičení..." says so, and OK writes over the file only after
// "Přepsat konfiguraci?" is answered "Ano", with CHATA's points set to 0.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <X11/keysym.h>
#include <algorithm>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The player's colours: a key of its keyboard, a dot of the allowed wrong
// guesses, the boxes of a found word, the flower's pot.
const QColor hangmanKey(0xf4, 0xf8, 0xe8);
const QColor hangmanDot(0x2a, 0x7f, 0x3a);
const QColor hangmanWon(0xb9, 0xe8, 0xa6);
const QColor hangmanPot(120, 80, 40);

const QString hangmanKeys = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

bool hangmanIs(QRgb p, const QColor &c, int tolerance = 12)
{
    return qAbs(qRed(p) - c.red()) + qAbs(qGreen(p) - c.green()) + qAbs(qBlue(p) - c.blue()) <= tolerance;
}

// The runs of columns of the rectangle that hold the colour: the dots.
int hangmanBlobs(const QImage &screen, const QColor &colour, const QRect &within)
{
    const QRect r = within & screen.rect();
    int blobs = 0;
    bool inside = false;
    for (int x = r.left(); x <= r.right(); ++x) {
        bool any = false;
        for (int y = r.top(); y <= r.bottom() && !any; ++y)
            any = hangmanIs(screen.pixel(x, y), colour);
        if (any && !inside)
            ++blobs;
        inside = any;
    }
    return blobs;
}

int hangmanCount(const QImage &screen, const QColor &colour, const QRect &within)
{
    const QRect r = within & screen.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += hangmanIs(screen.pixel(x, y), colour) ? 1 : 0;
    return n;
}

// The letters of the boxes of the colour in the rectangle, read: each box's
// inside (the runs of columns that hold the colour) with only its dark
// strokes, set side by side on white with gaps between them.
QString hangmanReadBoxes(const QImage &screen, const QColor &fill, const QRect &within)
{
    const QRect r = within & screen.rect();
    QList<QRect> boxes;
    int start = -1;
    for (int x = r.left(); x <= r.right() + 1; ++x) {
        bool any = false;
        for (int y = r.top(); x <= r.right() && y <= r.bottom() && !any; ++y)
            any = hangmanIs(screen.pixel(x, y), fill);
        if (any && start < 0)
            start = x;
        if (!any && start >= 0) {
            int top = r.bottom(), bottom = r.top();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int cx = start; cx < x; ++cx)
                    if (hangmanIs(screen.pixel(cx, y), fill)) {
                        top = qMin(top, y);
                        bottom = qMax(bottom, y);
                    }
            if (x - start > 6)
                boxes << QRect(QPoint(start + 2, top + 2), QPoint(x - 3, bottom - 2));
            start = -1;
        }
    }
    if (boxes.isEmpty())
        return QString();
    const int w = boxes.first().width(), h = boxes.first().height(), gap = w / 3;
    QImage letters(QSize((w + gap) * boxes.size() + 2 * w, h + w), QImage::Format_RGB32);
    letters.fill(Qt::white);
    for (int i = 0; i < boxes.size(); ++i)
        for (int y = 0; y < h && y < boxes.at(i).height(); ++y)
            for (int x = 0; x < w && x < boxes.at(i).width(); ++x)
                if (qGray(screen.pixel(boxes.at(i).left() + x, boxes.at(i).top() + y)) < 128)
                    letters.setPixel(w + i * (w + gap) + x, w / 2 + y, qRgb(0, 0, 0));
    return zt::xtest::readScreenText(letters, letters.rect()).remove(QLatin1Char('\n'));
}

} // namespace

class TestHangmanProgram : public zt::xtest::DialogInput<zt::xtest::PlayerProgramTest> {
    Q_OBJECT

    // A combo box of the dialog moved that many entries up or down, shown as wanted.
    void choose(unsigned long dialog, const QString &name, int moves, const QString &wanted)
    {
        openList(name);
        for (int i = 0; i < qAbs(moves); ++i)
            keys.press(dialog, moves < 0 ? XK_Up : XK_Down);
        keys.press(dialog, XK_Return);
        const QStringList shown = waitForDescribedFront(describedPath, QStringLiteral("combo:") + name + QLatin1Char('=') + wanted);
        QCOMPARE(describedValue(shown, QStringLiteral("combo:") + name + QLatin1Char('=')), wanted);
    }

    // The Questions page: the limit, the answer and the hint, then Next.
    void enterQuestion(unsigned long wizard, int limitMoves, const QString &limit, const QString &answer,
                       const QString &hint)
    {
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("combo:limit=7"));
        QCOMPARE(describedValue(front, QStringLiteral("combo:limit=")), QStringLiteral("7"));
        QVERIFY(describedValue(front, QStringLiteral("edit:answer=")).isEmpty());
        choose(wizard, QStringLiteral("limit"), limitMoves, limit);
        typeInto(wizard, QStringLiteral("answer"), answer);
        typeInto(wizard, QStringLiteral("hint"), hint);
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:hint=") + hint);
        QCOMPARE(describedValue(front, QStringLiteral("edit:answer=")), answer);
        zt::xtest::saveScreenshot(x, QStringLiteral("hangman-wizard-") + answer + QStringLiteral(".png"));
        click(QStringLiteral("nextButton"));
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("Další otázka")).contains(QStringLiteral("Další otázka")));
    }

    void checkTable(const QStringList &front)
    {
        QCOMPARE(describedValue(front, QStringLiteral("edit:answer_0=")), QStringLiteral("PES"));
        QCOMPARE(describedValue(front, QStringLiteral("combo:limit_0=")), QStringLiteral("3"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:hint_0=")), QStringLiteral("Steka"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:answer_1=")), QStringLiteral("CHATA"));
        QCOMPARE(describedValue(front, QStringLiteral("combo:limit_1=")), QStringLiteral("5"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:hint_1=")), QStringLiteral("Maly dum"));
        QVERIFY(describedValue(front, QStringLiteral("edit:answer_2=")).isEmpty());
        QCOMPARE(describedValue(front, QStringLiteral("combo:cbPic=")), QStringLiteral("Kytka"));
    }

    // A press on a key of the player's keyboard: A to Z, then CH.
    bool pressKey(const zt::xtest::PlayerPageOnScreen &page, const QString &key)
    {
        const int i = key == QLatin1String("CH") ? 26 : hangmanKeys.indexOf(key);
        if (i < 0)
            return false;
        return zt::xtest::clickOnScreen(x, page.at(150 + (i % 9) * 56 + 26, 500 + (i / 9) * 56 + 26));
    }

    // One round on the page: a wrong letter, then the right ones; the word found.
    void playRound(const zt::xtest::PlayerPageOnScreen &page, int round, int &score)
    {
        const QRect dotsRow(page.at(0, 464), page.at(800, 490));
        const QRect flower(page.at(825, 458), page.at(1015, 686));
        const QImage start = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            const int n = hangmanBlobs(s, hangmanDot, dotsRow);
            return n == 3 || n == 5;
        });
        const int limit = hangmanBlobs(start, hangmanDot, dotsRow);
        QVERIFY2(limit == 3 || limit == 5, qPrintable(QString::number(limit)));
        const QString answer = limit == 3 ? QStringLiteral("PES") : QStringLiteral("CHATA");
        QCOMPARE(hangmanCount(start, hangmanPot, flower), 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("hangman-round%1-start.png").arg(round));

        // A wrong letter: one dot used, the flower appears.
        QVERIFY(pressKey(page, QStringLiteral("O")));
        const QImage wrong = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return hangmanBlobs(s, hangmanDot, dotsRow) == limit - 1 && hangmanCount(s, hangmanPot, flower) > 50;
        });
        QCOMPARE(hangmanBlobs(wrong, hangmanDot, dotsRow), limit - 1);
        QVERIFY(hangmanCount(wrong, hangmanPot, flower) > 50);

        const QStringList letters = answer == QLatin1String("PES")
                                        ? QStringList{QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("S")}
                                        : QStringList{QStringLiteral("CH"), QStringLiteral("A"), QStringLiteral("T")};
        for (const QString &letter : letters)
            QVERIFY(pressKey(page, letter));
        const QRect wordRow(page.at(0, 400), page.at(800, 462));
        const QImage won = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return hangmanCount(s, hangmanWon, wordRow) > 200;
        });
        QVERIFY2(hangmanCount(won, hangmanWon, wordRow) > 200, "the word is not marked found");
        const QString read = hangmanReadBoxes(won, hangmanWon, wordRow);
        QVERIFY2(read == answer, qPrintable(read));
        score += limit - 1;
        const QString counter = zt::xtest::readScreenText(won, QRect(page.at(826, 104), page.at(1022, 140)));
        QVERIFY2(counter.contains(QStringLiteral("Skóre:%1").arg(score)), qPrintable(counter));
        zt::xtest::saveScreenshot(x, QStringLiteral("hangman-round%1-found.png").arg(round));
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void wizardConfiguratorAndPlay()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("sibenice"));
        const QString path = folder + QStringLiteral("/sibenice.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Šibenice"), QSize(1024, 768));

        const QString title = QStringLiteral("Quorvane - sibenice.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        if (!window)
            return;

        // "Šibenice..." of the page's menu.
        const unsigned long wizard = insertFromPageMenu(x, describedPath, QStringLiteral("Cvičení"),
                                                        QStringLiteral("Šibenice..."), QStringLiteral("Průvodce šibenicí"));
        if (!wizard)
            return;
        clickBox(QStringLiteral("showAll"));
        click(QStringLiteral("nextButton"));
        typeInto(wizard, QStringLiteral("name"), QStringLiteral("Zvirata a dum"));
        click(QStringLiteral("nextButton"));
        enterQuestion(wizard, -4, QStringLiteral("3"), QStringLiteral("PES"), QStringLiteral("Steka"));
        click(QStringLiteral("btnNew"));
        enterQuestion(wizard, -2, QStringLiteral("5"), QStringLiteral("CHATA"), QStringLiteral("Maly dum"));
        click(QStringLiteral("nextButton"));
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("combo:cbPic=Bez obrázku"))
                    .contains(QStringLiteral("combo:cbPic=Bez obrázku")));
        choose(wizard, QStringLiteral("cbPic"), 1, QStringLiteral("Kytka"));
        click(QStringLiteral("nextButton"));
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("Zobrazit v konfigurátoru"))
                    .contains(QStringLiteral("Zobrazit v konfigurátoru")));
        click(QStringLiteral("finishButton"));

        // The configurator on what the wizard wrote.
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Konfigurátor šibenice"));
        QVERIFY2(dialog, "no configurator");
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:answer_1=CHATA"));
        checkTable(front);
        // The button row ends in "Náhled" and OK, with no "Zrušit".
        QVERIFY2(front.contains(QStringLiteral("Náhled")) && !front.contains(QStringLiteral("Zrušit")),
                 qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("hangman-configurator.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor šibenice")));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Průvodce šibenicí")));

        // "Nové cvičení": over the page.
        newExercise(QStringLiteral("Sibenice"));
        if (QTest::currentTestFailed())
            return;

        // Played on its page, the whole page in the view, found from the dots
        // of the first round, centred under the word: n dots 26 apart.
        fitPlayerPage(x, hangmanDot);
        if (QTest::currentTestFailed())
            return;
        const QRect shownView = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!shownView.isEmpty());
        const QImage first = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const int dots = hangmanBlobs(first, hangmanDot, shownView);
        QVERIFY2(dots == 3 || dots == 5, qPrintable(QString::number(dots)));
        const QRect dotsFound = zt::xtest::findColourIn(first, hangmanDot, shownView, 12);
        const zt::xtest::PlayerPageOnScreen page(dotsFound,
                                                 QRectF((800 - dots * 26) / 2 + 4, 468, (dots - 1) * 26 + 18, 18));
        int score = 0;
        playRound(page, 1, score);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(925, 425)));
        playRound(page, 2, score);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(score, 6);
        const QImage end = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QString final = zt::xtest::readScreenText(end, QRect(page.at(204, 204), page.at(646, 300)));
        QVERIFY2(final.contains(QStringLiteral("Konechry")) && final.contains(QStringLiteral("Skóre:6")),
                 qPrintable(final));
        zt::xtest::saveScreenshot(x, QStringLiteral("hangman-end.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl19.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Sibenice"));
        QFile config(exercise + QStringLiteral("/tmpl19_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        config.close();
        QCOMPARE(text.split(QLatin1Char('\n')).filter(QStringLiteral("<question ")),
                 (QStringList{QStringLiteral("<question image=\"\" hint=\"Steka\" answer=\"PES\" wrong_limit=\"3\"/>"),
                              QStringLiteral("<question image=\"\" hint=\"Maly dum\" answer=\"CHATA\" wrong_limit=\"5\"/>")}));
        QVERIFY(text.contains(QStringLiteral(" show=\"on\" pic=\"img1\">")));
        // The heading as the configurator wrote it, the one-letter word bound.
        const QString header = text.split(QLatin1Char('\n')).filter(QStringLiteral("<header ")).value(0);
        QVERIFY2(header.contains(QStringLiteral(" top=\"10\" "))
                     && header.endsWith(QStringLiteral(">Zvirata a\u00a0dum</header>")),
                 qPrintable(header));

        // Opened again: "Upravit cvičení..." of the page's exercise shows both questions.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        if (!window)
            return;
        const unsigned long again = editPageExercise(x, describedPath, QStringLiteral("Konfigurátor šibenice"));
        if (!again)
            return;
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:answer_1=CHATA"));
        checkTable(front);
        zt::xtest::saveScreenshot(x, QStringLiteral("hangman-edit.png"));
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor šibenice")));
        // Left without OK, the configurator changed nothing.
        QCOMPARE(stateNow().value(QStringLiteral("title")), title);

        // The file with its timer line gone: "Chyba" says where the reading
        // stopped, the questions read are shown, and OK asks "Přepsat
        // konfiguraci?" first; "Ne" keeps the configurator and the file.
        QStringList lines = text.split(QLatin1Char('\n'));
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString &line) { return line.startsWith(QLatin1String("<timer ")); }),
                    lines.end());
        const QByteArray broken = lines.join(QLatin1Char('\n')).toUtf8();
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(config.write(broken), qint64(broken.size()));
        config.close();
        const unsigned long error = editPageExercise(x, describedPath, QStringLiteral("Chyba"));
        if (!error)
            return;
        expectDescribed(QStringLiteral("Nenalezen tag timer."));
        keys.press(error, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Chyba")));
        const unsigned long partial = zt::xtest::waitForDialog(x, QStringLiteral("Konfigurátor šibenice"));
        QVERIFY2(partial, "no configurator after the message");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:answer_1=CHATA"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:answer_0=")), QStringLiteral("PES"));
        // The points run down to 0: CHATA's 5 becomes 0.
        choose(partial, QStringLiteral("limit_1"), -5, QStringLiteral("0"));
        click(QStringLiteral("saveButton"));
        expectDescribed(QStringLiteral("Přepsat konfiguraci?"));
        zt::xtest::saveScreenshot(x, QStringLiteral("hangman-overwrite.png"));
        QVERIFY(x.tapKey(XK_Escape));
        expectDescribed(QStringLiteral("combo:limit_1=0"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        QCOMPARE(config.readAll(), broken);
        config.close();
        // "Ano" writes what the configurator shows.
        click(QStringLiteral("saveButton"));
        expectDescribed(QStringLiteral("Přepsat konfiguraci?"));
        QVERIFY(x.tapKey(XK_Return));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor šibenice")));
        QVERIFY2(closeSavingChanges(x, program, window), "the program did not end after saving");
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QStringList written = QString::fromUtf8(config.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(written.filter(QStringLiteral("<question ")),
                 (QStringList{QStringLiteral("<question image=\"\" hint=\"Steka\" answer=\"PES\" wrong_limit=\"3\"/>"),
                              QStringLiteral("<question image=\"\" hint=\"Maly dum\" answer=\"CHATA\" wrong_limit=\"0\"/>")}));
        QCOMPARE(written.filter(QStringLiteral("<timer ")).size(), 1);
    }
};

ZT_TEST_MAIN(TestHangmanProgram)
#include "tst_hangmanprogram.moc"
