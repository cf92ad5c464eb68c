// test-needs: xvfb
// The staged program with an exercise page of the uncover-picture template
// (named after the exercise, marked and hidden as the insertion leaves it):
// a locked "web" row over the whole 1024 x 768 page that plays the exercise
// folder's tmpl13_sample.xml with the program's own player, through the local
// server. Played as a pupil plays it: card 2 clicked first stays covered and
// flashes red, cards 1 to 4 uncover the first picture, its description shows,
// the counter reads 4 uncovered and the end message goes by itself. An exercise link on the page opens the player in
// the browser window. Turned from one exercise page to another and back by
// the page keys, each exercise starts afresh with its own pictures, whatever
// was played on the page before.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "uncoverscreen.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::uncoverCardColour;
using zt::xtest::uncoverNear;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor uncoverprogramFirst(220, 30, 30);      // the first picture
const QColor uncoverprogramRefused(0xc8, 0x28, 0x1e); // the edge of a card out of order
const QColor uncoverprogramLinkIcon(0, 200, 220);
const QColor uncoverprogramSecond(30, 170, 40);      // the first picture of the second exercise

// The exercise folder swf/user_swf/<name> of the document folder with the
// sample configuration, its first picture in the colour and a blue second one.
bool uncoverprogramExercise(const QString &folder, const QString &name, const QColor &first)
{
    const QString exercise = folder + QStringLiteral("/swf/user_swf/") + name;
    QDir().mkpath(exercise);
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(first);
    if (!QFile::copy(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl13_sample.xml"),
                     exercise + QStringLiteral("/tmpl13_sample.xml"))
        || !picture.save(exercise + QStringLiteral("/red.png")))
        return false;
    picture.fill(Qt::blue);
    return picture.save(exercise + QStringLiteral("/blue.png"));
}

// Whether each of the four cards still covers its corner of the picture.
bool uncoverprogramAllCovered(const QImage &screen, const zt::xtest::UncoverLayout &page)
{
    const QImage rgb = screen.convertToFormat(QImage::Format_RGB32);
    for (int k = 1; k <= 4; ++k)
        if (!uncoverNear(rgb.pixel(page.corner(k)), uncoverCardColour))
            return false;
    return true;
}

int uncoverprogramDark(const QImage &screen, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80)
                ++count;
        }
    return count;
}

} // namespace

class TestUncoverPlayerProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void playTheExercisePage()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("uncoverdoc"));
        const QString path = folder + QStringLiteral("/odkryvacka.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        QFile sample(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl13_sample.xml"));
        QVERIFY(sample.copy(exercise + QStringLiteral("/tmpl13_sample.xml")));
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(uncoverprogramFirst);
        QVERIFY(picture.save(exercise + QStringLiteral("/red.png")));
        picture.fill(Qt::blue);
        QVERIFY(picture.save(exercise + QStringLiteral("/blue.png")));
        QImage icon(32, 32, QImage::Format_RGB32);
        icon.fill(uncoverprogramLinkIcon);
        QDir().mkpath(folder + QStringLiteral("/images"));
        QVERIFY(icon.save(folder + QStringLiteral("/images/cvic.png")));
        const QString src = QStringLiteral("swf/user_swf/exc0001/tmpl13.html");
        QVERIFY(zt::xtest::writeExercisePageDocument(
            path, QStringLiteral("Odkrývačka"), QStringLiteral("Co je na obrázku"), src,
            [&src](zt::ScrivoFile &document, int page) {
                zt::FileItem link = zt::FileItem::newRow(QStringLiteral("link"), QRect(960, 700, 32, 32), src);
                link.name = QStringLiteral("Co je na obrázku");
                link.prevImg = QStringLiteral("images/cvic.png");
                return document.insertItem(link, page) > 0;
            }));

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - odkryvacka.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        // The window maximised as it asks, the whole page in the view.
        QVERIFY(x.fitToScreenAsAsked(window));

        // The player laid out on the page: the four plain cards cover the
        // picture's rectangle (10, 100, 800 x 600 on the page).
        QVERIFY2(!zt::xtest::waitForColourChange(x, uncoverCardColour, QRect(), 30000).isEmpty(),
                 "the player's cards are not on the screen");
        zt::xtest::waitForStillScreen(x);
        // The whole page in the view, whatever zoom the page opened with.
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();
        zt::xtest::saveScreenshot(x, QStringLiteral("uncoverplayer-start.png"));
        const QRect cards = zt::xtest::findColour(zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32),
                                                  uncoverCardColour, 6);
        const zt::xtest::UncoverLayout page(cards);
        QVERIFY2(std::abs(cards.height() - 600 * page.scale) <= 3 && cards.width() > 300,
                 qPrintable(QStringLiteral("%1x%2").arg(cards.width()).arg(cards.height())));
        QImage screen = zt::xtest::waitForStillScreen(x);
        const QRect descriptionStrip(page.onScreen(10, 706), page.onScreen(810, 740));
        QCOMPARE(uncoverprogramDark(screen, descriptionStrip), 0);

        // Card 2 first: out of order, it stays covered, and its edge flashes
        // red for a moment.
        QVERIFY(x.movePointer(page.centre(2).x(), page.centre(2).y()) && x.pressButton(true) && x.pressButton(false));
        const QRect card2(page.onScreen(410, 100), page.onScreen(810, 400));
        bool flashed = false;
        QElapsedTimer flashing;
        flashing.start();
        while (!flashed && flashing.elapsed() < 3000)
            flashed = !zt::xtest::findColourIn(x.grabScreen().convertToFormat(QImage::Format_RGB32),
                                               uncoverprogramRefused, card2, 8).isEmpty();
        QVERIFY2(flashed, "no sign on the card clicked out of order");
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return zt::xtest::findColourIn(s, uncoverprogramRefused, card2, 8).isEmpty();
        });
        QVERIFY(uncoverNear(screen.convertToFormat(QImage::Format_RGB32).pixel(page.corner(2)), uncoverCardColour));

        // Cards 1 to 4 in order: each shows the picture under it.
        for (int k = 1; k <= 4; ++k) {
            QVERIFY(x.movePointer(page.centre(k).x(), page.centre(k).y()) && x.pressButton(true) && x.pressButton(false));
            screen = zt::xtest::uncoverWaitForPixel(x, page.corner(k), uncoverprogramFirst);
            QVERIFY2(uncoverNear(screen.pixel(page.corner(k)), uncoverprogramFirst), qPrintable(QString::number(k)));
        }
        screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("uncoverplayer-uncovered.png"));
        for (int k = 1; k <= 4; ++k)
            QVERIFY(uncoverNear(screen.pixel(page.corner(k)), uncoverprogramFirst));
        // The description under the picture.
        QVERIFY2(uncoverprogramDark(screen, descriptionStrip) > 50, "no description under the picture");
        // The counter, read from the screen.
        const QString text = page.counterText(screen);
        QVERIFY2(text.contains(QStringLiteral("Odkryto:4")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Zakryto:0")), qPrintable(text));
        // The end message over the middle of the picture goes by itself: the
        // whole picture shows.
        const QPoint middle = page.onScreen(425, 300);
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return uncoverNear(s.pixel(middle), uncoverprogramFirst);
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("uncoverplayer-whole.png"));
        QVERIFY2(uncoverNear(screen.pixel(middle), uncoverprogramFirst), "the end message still covers the picture");

        // The exercise link opens the player in the browser window.
        const QRect linkIcon = zt::xtest::findColour(screen, uncoverprogramLinkIcon, 10);
        QVERIFY2(!linkIcon.isEmpty(), "the exercise link is not on the screen");
        QVERIFY(x.movePointer(linkIcon.center().x(), linkIcon.center().y()) && x.pressButton(true)
                && x.pressButton(false));
        const unsigned long browser = x.waitForWindow(QStringLiteral("Odkrývačka"), 30000);
        QVERIFY2(browser, "the exercise did not open in the browser window");
        const QRect browserCards = zt::xtest::waitForColourChange(x, uncoverCardColour, QRect(), 30000);
        QVERIFY2(!browserCards.isEmpty(), "the browser window shows no cards");
        zt::xtest::saveScreenshot(x, QStringLiteral("uncoverplayer-browser.png"));
        QVERIFY(x.requestClose(browser));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Odkrývačka")));

        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");

        // Nothing of the playing went into the document.
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("src")).toString(), src);
        QCOMPARE(rows.value(QStringLiteral("web")).value(QStringLiteral("script")).toString(),
                 QStringLiteral("jquery.js"));
    }

    // Two exercise pages of the template, one after the other: card 1
    // uncovered on the first, Page Down shows the second with every card
    // covered and its own picture under them, Page Up the first again as a
    // new exercise (the players keep nothing of a game across page turns),
    // with the first exercise's picture.
    void turnsBetweenExercisesStartAfresh()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("uncovertwo"));
        const QString path = folder + QStringLiteral("/dve.zt");
        QVERIFY(uncoverprogramExercise(folder, QStringLiteral("exc0001"), uncoverprogramFirst));
        QVERIFY(uncoverprogramExercise(folder, QStringLiteral("exc0002"), uncoverprogramSecond));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Dvě odkrývačky");
            record.width = 1024;
            record.height = 768;
            zt::ScrivoFile document(path, record);
            const int first = document.actPageId();
            const int second = document.insertPageAfter(1);
            QVERIFY(second > 0);
            int number = 0;
            for (const int page : {first, second}) {
                ++number;
                zt::FileItem web = zt::FileItem::newRow(
                    QStringLiteral("web"), QRect(0, 0, 1024, 768),
                    QStringLiteral("swf/user_swf/exc000%1/tmpl13.html").arg(number));
                web.name = QStringLiteral("Odkrývačka %1").arg(number);
                web.script = QStringLiteral("jquery.js");
                web.lock();
                QVERIFY(document.insertItem(web, page) > 0);
                document.setPageExc(page, true);
                document.setPageName(page, web.name);
            }
            QVERIFY(document.commit());
        }

        probePath = TestEnv::freshDir(QStringLiteral("probetwo")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commandstwo")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - dve.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));
        QVERIFY2(!zt::xtest::waitForColourChange(x, uncoverCardColour, QRect(), 30000).isEmpty(),
                 "the first exercise's cards are not on the screen");
        zt::xtest::waitForStillScreen(x);
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();
        const QRect cards = zt::xtest::findColour(zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32),
                                                  uncoverCardColour, 6);
        const zt::xtest::UncoverLayout page(cards);
        QVERIFY(cards.width() > 300);

        // Card 1 of the first exercise uncovered.
        QVERIFY(x.movePointer(page.centre(1).x(), page.centre(1).y()) && x.pressButton(true) && x.pressButton(false));
        QImage screen = zt::xtest::uncoverWaitForPixel(x, page.corner(1), uncoverprogramFirst);
        QVERIFY(uncoverNear(screen.pixel(page.corner(1)), uncoverprogramFirst));

        Keyboard keys;
        const auto turnTo = [&](unsigned long key, int ord) {
            keys.press(window, key, 0);
            const QMap<QString, QString> shown = stateWhen([ord](const QMap<QString, QString> &s) {
                return s.value(QStringLiteral("pageOrd")) == QString::number(ord);
            });
            return shown.value(QStringLiteral("pageOrd")) == QString::number(ord);
        };
        // The second exercise: every card covered, its own picture under card 1.
        QVERIFY2(turnTo(XK_Next, 2), "Page Down did not show the second page");
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return uncoverprogramAllCovered(s, page); });
        zt::xtest::saveScreenshot(x, QStringLiteral("uncoverplayer-second.png"));
        QVERIFY2(uncoverprogramAllCovered(screen, page), "the second exercise did not start with every card covered");
        QVERIFY(x.movePointer(page.centre(1).x(), page.centre(1).y()) && x.pressButton(true) && x.pressButton(false));
        screen = zt::xtest::uncoverWaitForPixel(x, page.corner(1), uncoverprogramSecond);
        QVERIFY2(uncoverNear(screen.pixel(page.corner(1)), uncoverprogramSecond), "not the second exercise's picture");
        QVERIFY(uncoverNear(screen.pixel(page.corner(2)), uncoverCardColour));

        // Back on the first: a new game of the first exercise.
        QVERIFY2(turnTo(XK_Prior, 1), "Page Up did not show the first page");
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return uncoverprogramAllCovered(s, page); });
        QVERIFY2(uncoverprogramAllCovered(screen, page), "the first exercise did not start again with every card covered");
        QVERIFY(x.movePointer(page.centre(1).x(), page.centre(1).y()) && x.pressButton(true) && x.pressButton(false));
        screen = zt::xtest::uncoverWaitForPixel(x, page.corner(1), uncoverprogramFirst);
        QVERIFY2(uncoverNear(screen.pixel(page.corner(1)), uncoverprogramFirst), "not the first exercise's picture");

        QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");
    }
};

ZT_TEST_MAIN(TestUncoverPlayerProgram)
#include "tst_uncoverplayerprogram.moc"
