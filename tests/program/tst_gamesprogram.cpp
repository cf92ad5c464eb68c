// test-needs: xvfb
// The numbers game "Dopočítadlo" in the running program: a teacher inserts it
// ("Vložit › Hru › Dopočítadlo...": the range 1 to 5, tenths with percent, a
// heading in "Záhlaví", opened first with Return on its button), a pupil plays
// it on the page to its end (one wrong card, then the right one in every round)
// and "Znovu" on its end screen starts it again at score 0, "Upravit hru..."
// shows the saved values again (left with Escape the document stays as saved,
// left with OK it counts as changed); a game-9 icon beside it opens the game
// full screen, its close button closes the window, and the icon's "Upravit
// hru..." shows the icon's own game. Saved and opened again: the "game" row
// and the configuration file.
#include "dialoginput.h"
#include "document/scrivofile.h"
#include "gamescreen.h"
#include "programprobe.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::NumbersRound;
using zt::xtest::XClient;

namespace {

const QString gamesprogramIconFolder = QStringLiteral("swf/user_swf/exc0001");

// The value a described line "<prefix><value>" gives; empty without one.
QString gamesprogramValue(const QStringList &lines, const QString &prefix)
{
    const QStringList found = lines.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
    return found.isEmpty() ? QString() : found.first().mid(prefix.size());
}

} // namespace

class TestGamesProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // Where the shown game pages lie on the screen: their top left corner and
    // the scale of page units to pixels, one per page.
    QList<QPair<QPointF, double>> gamePagePlaces()
    {
        QList<QPair<QPointF, double>> places;
        const QString path = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/places.txt");
        for (int i = 0; i < 100 && places.isEmpty(); ++i) {
            QFile::remove(path);
            command("eval-pages " + path.toUtf8() + " window.ZtNumbers && ZtNumbers.cfg ? 'game' : ''");
            for (int k = 0; k < 100 && !QFile::exists(path); ++k)
                QThread::msleep(20);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : file.readAll().split('\n')) {
                const QList<QByteArray> words = line.split('\t').value(0).split(' ');
                if (words.size() == 3)
                    places << qMakePair(QPointF(words[0].toDouble(), words[1].toDouble()), words[2].toDouble());
            }
            if (places.isEmpty())
                QThread::msleep(100);
        }
        return places;
    }

    // Where the end screen's "Znovu" lies on the screen; empty while not shown.
    QRect againButtonOnScreen()
    {
        const QString path = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/again.txt");
        for (int i = 0; i < 100; ++i) {
            QFile::remove(path);
            command("eval-pages " + path.toUtf8()
                    + " (function(){var b=document.querySelector('.zt-game-again');"
                      "if(!b||!b.offsetWidth)return '';var r=b.getBoundingClientRect();"
                      "return [r.left,r.top,r.width,r.height].join(' ');})()");
            for (int k = 0; k < 100 && !QFile::exists(path); ++k)
                QThread::msleep(20);
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                const QList<QByteArray> parts = file.readLine().trimmed().split('\t');
                const QList<QByteArray> place = parts.value(0).split(' ');
                const QList<QByteArray> box = parts.value(1).split(' ');
                if (place.size() == 3 && box.size() == 4) {
                    const double x = place[0].toDouble(), y = place[1].toDouble(), scale = place[2].toDouble();
                    return QRect(int(std::lround(x + box[0].toDouble() * scale)),
                                 int(std::lround(y + box[1].toDouble() * scale)),
                                 int(std::lround(box[2].toDouble() * scale)),
                                 int(std::lround(box[3].toDouble() * scale)));
                }
            }
            QThread::msleep(100);
        }
        return QRect();
    }

    // The round once the page shows a round after `after` (or, when
    // `endCounts`, its end: the end screen of a game just restarted is still
    // read until the page has taken the click).
    NumbersRound nextRound(int after, bool endCounts = true)
    {
        NumbersRound round;
        for (int i = 0; i < 100; ++i) {
            round = zt::xtest::readNumbersRound(commandsPath);
            if (round.valid && ((round.state == QLatin1String("playing") && round.round > after)
                                || (endCounts && round.state == QLatin1String("done"))))
                return round;
            QThread::msleep(100);
        }
        return round;
    }

    // A pupil plays the ten rounds: in the first a wrong card, then the right
    // one; in every other round the right card.
    void playToTheEnd()
    {
        NumbersRound round = nextRound(0);
        QVERIFY2(round.valid && round.round == 1, "the game page shows no first round");
        QCOMPARE(round.style, 2);
        QCOMPARE(round.end, 5);
        QCOMPARE(round.cards.size(), 4);
        const int wrong = round.cardIndex(false);
        QVERIFY(wrong >= 0);
        QVERIFY(zt::xtest::clickAsAHand(x, round.cards.at(wrong).onScreen.center()));
        NumbersRound after = zt::xtest::readNumbersRound(commandsPath);
        QCOMPARE(after.round, 1);
        QCOMPARE(after.state, QStringLiteral("playing"));
        for (int played = 1; played <= 10; ++played) {
            const int right = round.cardIndex(true);
            QVERIFY2(right >= 0, qPrintable(QString::number(played)));
            QVERIFY(!round.cards.at(right).label.isEmpty());
            QVERIFY(zt::xtest::clickAsAHand(x, round.cards.at(right).onScreen.center()));
            if (played == 5)
                zt::xtest::saveScreenshot(x, QStringLiteral("games-numbers-played.png"));
            round = nextRound(played);
            QVERIFY2(round.valid, qPrintable(QString::number(played)));
            if (played < 10)
                QCOMPARE(round.round, played + 1);
        }
        QCOMPARE(round.state, QStringLiteral("done"));
        QCOMPARE(round.score, 9);
        QVERIFY2(round.finalText.contains(QStringLiteral("Hotovo!")), qPrintable(round.finalText));
        QVERIFY2(round.finalText.contains(QStringLiteral("Správně: 9 z 10")), qPrintable(round.finalText));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("games-numbers-done.png"));

        // "Znovu" on the end screen starts a new game of ten rounds at score 0.
        const QRect again = againButtonOnScreen();
        QVERIFY2(again.width() > 10, "no \"Znovu\" on the end screen");
        QVERIFY(zt::xtest::clickAsAHand(x, again.center()));
        round = nextRound(0, false);
        QVERIFY(round.valid);
        QCOMPARE(round.state, QStringLiteral("playing"));
        QCOMPARE(round.round, 1);
        QCOMPARE(round.score, 0);
        QVERIFY(round.finalText.isEmpty());
        const int right = round.cardIndex(true);
        QVERIFY(right >= 0);
        QVERIFY(zt::xtest::clickAsAHand(x, round.cards.at(right).onScreen.center()));
        round = nextRound(1);
        QCOMPARE(round.round, 2);
        QCOMPARE(round.score, 1);
        zt::xtest::saveScreenshot(x, QStringLiteral("games-numbers-again.png"));
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertPlayEditAndIcon()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("hry"));
        const QString path = folder + QStringLiteral("/hry.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Hry"), QSize(1024, 768));
        // The icon of a game 9 of its own, in the page's bottom right corner,
        // above where the inserted game will lie.
        QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + gamesprogramIconFolder));
        QFile iconConfig(folder + QLatin1Char('/') + gamesprogramIconFolder + QStringLiteral("/game9_config.xml"));
        QVERIFY(iconConfig.open(QIODevice::WriteOnly));
        iconConfig.write("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game version=\"2\" start=\"0\" end=\"10\" "
                         "counter-labels=\"numbers\">\n\n</game>");
        iconConfig.close();
        const QString iconSrc = gamesprogramIconFolder + QStringLiteral("/game9_config.xml");
        QVERIFY(zt::xtest::execStatements(
            path, {QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, prev_img, "
                                  "name) values((select min(id) from pages), 'game', '%1', 980, 724, 32, 32, "
                                  "120, 'Y', 'Symbol')")
                       .arg(iconSrc)}));
        const QVariantMap iconBefore = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));

        const QString title = QStringLiteral("Quorvane - hry.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        QVERIFY2(window, "no window with the document's title");

        // "Vložit › Hru › Dopočítadlo...", filled in as a teacher does.
        command("trigger actionInsGame9Cfg");
        ++commandsSent;
        unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Dialog"));
        QVERIFY2(dialog, "no numbers game configurator");
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("Od:"));
        QVERIFY(front.contains(QStringLiteral("Do:")));
        // Its one command button is "Ok"; the header button, in front as it
        // opens, takes Return.
        QVERIFY(front.contains(QStringLiteral("Ok")));
        QVERIFY(!front.contains(QStringLiteral("Zrušit")));
        keys.press(dialog, XK_Return);
        unsigned long header = zt::xtest::waitForDialog(x, QStringLiteral("Nastavení záhlaví"));
        QVERIFY2(header, "Return on \"Záhlaví\" opened no header editor");
        QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnOk")));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Nastavení záhlaví")));
        front = waitForDescribedFront(describedPath, QStringLiteral("checked:cbShowHeader"));
        QVERIFY(front.contains(QStringLiteral("checked:cbShowHeader")));
        retypeInto(dialog, QStringLiteral("sbMin"), QStringLiteral("1"));
        retypeInto(dialog, QStringLiteral("sbMax"), QStringLiteral("5"));
        QVERIFY(clickNamedAsAHand(x, QStringLiteral("cbStyle")));
        keys.press(dialog, XK_Down);
        keys.press(dialog, XK_Down);
        keys.press(dialog, XK_Return);
        front = waitForDescribedFront(describedPath, QStringLiteral("combo:cbStyle=Desetiny / procenta"));
        QCOMPARE(gamesprogramValue(front, QStringLiteral("combo:cbStyle=")), QStringLiteral("Desetiny / procenta"));
        QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnHeader")));
        header = zt::xtest::waitForDialog(x, QStringLiteral("Nastavení záhlaví"));
        QVERIFY2(header, "no header editor");
        retypeInto(header, QStringLiteral("header"), QStringLiteral("Pocitej"));
        zt::xtest::saveScreenshot(x, QStringLiteral("games-header-editor.png"));
        QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnOk")));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Nastavení záhlaví")));
        front = waitForDescribedFront(describedPath, QStringLiteral("Zobrazit záhlaví"));
        zt::xtest::saveScreenshot(x, QStringLiteral("games-numbers-configurator.png"));
        QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnOk")));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Dialog")));

        // The pupil plays it on the page; the game page keeps the keyboard, so
        // the document is saved through the window's command.
        playToTheEnd();
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);

        // "Upravit hru..." shows what was saved; cancelled, it leaves the
        // saved document unchanged, and OK marks it changed.
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        const QList<QPair<QPointF, double>> places = gamePagePlaces();
        QCOMPARE(places.size(), 1);
        const QPointF pageOrigin = places.first().first;
        const double scale = places.first().second;
        QVERIFY(scale > 0.2);
        QVERIFY2(chooseFromContextMenu(x, describedPath, (pageOrigin + QPointF(40, 40) * scale).toPoint(),
                                       QStringLiteral("Upravit hru...")),
                 "no \"Upravit hru...\" on the game");
        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Dialog"));
        QVERIFY2(dialog, "no configurator from \"Upravit hru...\"");
        front = waitForDescribedFront(describedPath, QStringLiteral("combo:cbStyle=Desetiny / procenta"));
        QCOMPARE(gamesprogramValue(front, QStringLiteral("spin:sbMin=")).left(1), QStringLiteral("1"));
        QCOMPARE(gamesprogramValue(front, QStringLiteral("spin:sbMax=")).left(1), QStringLiteral("5"));
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Dialog")));
        QCOMPARE(stateNow().value(QStringLiteral("title")), title);
        QVERIFY2(chooseFromContextMenu(x, describedPath, (pageOrigin + QPointF(40, 40) * scale).toPoint(),
                                       QStringLiteral("Upravit hru...")),
                 "no \"Upravit hru...\" on the game");
        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Dialog"));
        QVERIFY2(dialog, "no configurator from \"Upravit hru...\"");
        waitForDescribedFront(describedPath, QStringLiteral("combo:cbStyle=Desetiny / procenta"));
        QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnOk")));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Dialog")));
        QCOMPARE(stateWhen([&](const QMap<QString, QString> &state) {
                     return state.value(QStringLiteral("title")) == title + QLatin1Char('*');
                 }).value(QStringLiteral("title")),
                 title + QLatin1Char('*'));
        QTRY_COMPARE(gamePagePlaces().size(), 1);

        // The icon opens the game full screen; the close button closes it.
        const QPoint onIcon = (pageOrigin + QPointF(996, 740) * scale).toPoint();
        QVERIFY(zt::xtest::clickAsAHand(x, onIcon));
        const unsigned long gameWindow = x.waitForWindow(QStringLiteral("Hra"), 20000);
        if (!gameWindow)
            zt::xtest::saveScreenshot(x, QStringLiteral("dbg-games-icon.png"));
        QVERIFY2(gameWindow, "no game window after a click on the icon");
        const QSize screen = x.grabScreen().size();
        QTRY_COMPARE(x.windowSize(gameWindow), screen);
        QCOMPARE(x.windowPosition(gameWindow), QPoint(0, 0));
        // The window shows the game page too, below its strip with the button.
        QTRY_COMPARE(gamePagePlaces().size(), 2);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("games-window.png"));
        QVERIFY(zt::xtest::clickAsAHand(x, QPoint(screen.width() - 16, 16)));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Hra")));

        // "Upravit hru..." of the icon shows the icon's own game.
        QVERIFY2(chooseFromContextMenu(x, describedPath, onIcon, QStringLiteral("Upravit hru...")),
                 "no \"Upravit hru...\" on the icon");
        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Dialog"));
        QVERIFY2(dialog, "no configurator from the icon");
        front = waitForDescribedFront(describedPath, QStringLiteral("spin:sbMax=10"));
        QCOMPARE(gamesprogramValue(front, QStringLiteral("spin:sbMin=")), QStringLiteral("0"));
        QCOMPARE(gamesprogramValue(front, QStringLiteral("combo:cbStyle=")), QStringLiteral("Celá čísla"));
        QVERIFY(!front.contains(QStringLiteral("checked:cbShowHeader")));
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Dialog")));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The rows and the file as saved.
        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        QCOMPARE(rows.size(), 2);
        const QVariantMap icon = rows.at(0);
        for (const char *column : {"src", "left", "top", "width", "height", "prev_img", "layer", "home"})
            QCOMPARE(icon.value(QLatin1String(column)), iconBefore.value(QLatin1String(column)));
        const QVariantMap game = rows.at(1);
        const QString src = game.value(QStringLiteral("src")).toString();
        QCOMPARE(src, QStringLiteral("swf/user_swf/exc0002/game9_config.xml"));
        QCOMPARE(game.value(QStringLiteral("type")).toString(), QStringLiteral("game"));
        QCOMPARE(game.value(QStringLiteral("left")).toInt(), 0);
        QCOMPARE(game.value(QStringLiteral("top")).toInt(), 0);
        QCOMPARE(game.value(QStringLiteral("width")).toInt(), 1024);
        QCOMPARE(game.value(QStringLiteral("height")).toInt(), 768);
        QCOMPARE(game.value(QStringLiteral("layer")).toInt(), 111);
        QVERIFY(!game.value(QStringLiteral("locked_by")).toString().isEmpty());
        QCOMPARE(game.value(QStringLiteral("snap_accept")).toString(), QStringLiteral("2"));
        QCOMPARE(game.value(QStringLiteral("snap_revoke")).toString(), QStringLiteral("1"));
        QFile config(folder + QLatin1Char('/') + src);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        QVERIFY2(text.contains(QStringLiteral(
                     "start=\"1\" end=\"5\" counter-labels=\"floats\" card-labels=\"percent\">")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<header-widget margin-bottom=\"0\">")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(">Pocitej</header>")), qPrintable(text));
    }
};

ZT_TEST_MAIN(TestGamesProgram)
#include "tst_gamesprogram.moc"
