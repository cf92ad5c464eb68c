// test-needs: xvfb
// The staged program with a page that plays the numbers game as the
// insertion leaves it (a locked "game" row over the whole 1024 x 768 page with
// game9_config.xml of the range 1 to 5 in tenths, percent cards and a
// heading), shown whole in the view: the game page comes from the local
// server, the round and the cards' places on the screen are read from the
// page through the command file, and the pupil's clicks at those places
// work: a wrong card turns red and scores nothing, the right ones turn green
// and the rounds go on. Nothing of the playing goes into the document.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "gamescreen.h"
#include "programprobe.h"
#include "uncoverscreen.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::NumbersRound;
using zt::xtest::XClient;

namespace {

const QColor gamepageprogramRight(0x3c, 0xb0, 0x43);
const QColor gamepageprogramWrong(0xd9, 0x36, 0x2b);

// A point inside the card clear of its border and its label.
QPoint gamepageprogramInside(const QRect &card)
{
    return card.topLeft() + QPoint(card.width() / 10 + 3, card.height() / 8 + 3);
}

} // namespace

class TestGamePageProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // The round once the page has moved on to the round (or the time is up).
    NumbersRound roundWhen(int round)
    {
        NumbersRound r;
        for (int i = 0; i < 100; ++i) {
            r = zt::xtest::readNumbersRound(commandsPath);
            if (r.valid && r.round == round && r.state == QLatin1String("playing"))
                break;
            QTest::qWait(100);
        }
        return r;
    }

    bool clickCard(XClient &x, const NumbersRound &r, int index)
    {
        const QPoint at = r.cards.value(index).onScreen.center();
        return index >= 0 && x.movePointer(at.x(), at.y()) && x.pressButton(true) && x.pressButton(false);
    }

private slots:
    void playTheNumbersGame()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("gamedoc"));
        const QString path = folder + QStringLiteral("/dopocitadlo.zt");
        const QString src = QStringLiteral("swf/user_swf/exc0001/game9_config.xml");
        QDir().mkpath(folder + QStringLiteral("/swf/user_swf/exc0001"));
        {
            QFile config(folder + QLatin1Char('/') + src);
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game\n"
                         "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                         "    xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game9.xsd\"\n"
                         "   version=\"2\" start=\"1\" end=\"5\" counter-labels=\"floats\" card-labels=\"percent\">\n\n"
                         "<header-widget margin-bottom=\"0\">\n"
                         "  <header sound=\"\" sound-width=\"64\" sound-height=\"64\" font=\"Arial\" font-size=\"64\" "
                         "color=\"#000000\">Dopočítej</header>\n"
                         "  <todo sound=\"\" sound-width=\"48\" sound-height=\"48\" font=\"Arial\" font-size=\"48\" "
                         "color=\"#000000\"></todo>\n"
                         "</header-widget>\n\n</game>");
        }
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Dopočítadlo");
            record.width = 1024;
            record.height = 768;
            zt::ScrivoFile document(path, record);
            zt::FileItem game = zt::FileItem::newRow(QStringLiteral("game"), QRect(0, 0, 1024, 768), src);
            game.layer = 111;
            game.lock();
            QVERIFY(document.insertItem(game, document.actPageId()) > 0);
            document.commit();
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - dopocitadlo.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();

        // The first round as the page tells it: the counter in tenths, four
        // percent cards side by side on the page's place on the screen.
        NumbersRound r = roundWhen(1);
        QVERIFY2(r.valid, "no page plays the numbers game");
        QCOMPARE(r.counter, QStringLiteral("0,%1").arg(r.n));
        QCOMPARE(r.end, 5);
        QCOMPARE(r.cards.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(r.cards.at(i).label, QStringLiteral("%1 %").arg(r.cards.at(i).value * 10));
            QVERIFY(r.cards.at(i).onScreen.width() > 40);
            if (i > 0)
                QVERIFY(r.cards.at(i).onScreen.left() > r.cards.at(i - 1).onScreen.right());
        }
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("gamepage-round1.png"));

        // A wrong card, clicked where the page says it is, turns red.
        const int wrong = r.cardIndex(false);
        QVERIFY(clickCard(x, r, wrong));
        const QPoint wrongAt = gamepageprogramInside(r.cards.at(wrong).onScreen);
        QImage screen = zt::xtest::uncoverWaitForPixel(x, wrongAt, gamepageprogramWrong, 10000);
        QVERIFY2(zt::xtest::uncoverNear(screen.pixel(wrongAt), gamepageprogramWrong), "the wrong card did not turn red");

        // The right ones turn green and the rounds go on; the round with the
        // wrong click scores nothing.
        for (int round = 1; round <= 3; ++round) {
            r = roundWhen(round);
            QCOMPARE(r.round, round);
            const int right = r.cardIndex(true);
            QVERIFY(clickCard(x, r, right));
            const QPoint rightAt = gamepageprogramInside(r.cards.at(right).onScreen);
            screen = zt::xtest::uncoverWaitForPixel(x, rightAt, gamepageprogramRight, 10000);
            QVERIFY2(zt::xtest::uncoverNear(screen.pixel(rightAt), gamepageprogramRight),
                     qPrintable(QStringLiteral("the right card of round %1 did not turn green").arg(round)));
        }
        r = roundWhen(4);
        QCOMPARE(r.round, 4);
        QCOMPARE(r.score, 2);
        zt::xtest::saveScreenshot(x, QStringLiteral("gamepage-round4.png"));

        QVERIFY(x.requestClose(window));
        if (!process.waitForFinished(15000)) {
            const unsigned long question = x.waitForWindow(QStringLiteral("Uložení změn"), 5000);
            QVERIFY2(question, "the program did not end");
            QVERIFY(x.tapKey(XK_Escape));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
        }
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("game")).value(QStringLiteral("src")).toString(), src);
        QCOMPARE(rows.value(QStringLiteral("game")).value(QStringLiteral("width")).toInt(), 1024);
    }

    // A game whose files are nowhere (its exercise folder was never copied)
    // stands on the page as the striped placeholder of its box: the page shows
    // where the game would be, and nothing else of the page moves.
    void aGameWithoutItsFilesShowsItsBox()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("nogame"));
        const QString path = folder + QStringLiteral("/bezhry.zt");
        const QColor mark(32, 192, 64);
        const QRect box(300, 200, 300, 200);
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Bez hry");
            zt::ScrivoFile document(path, record);
            QVERIFY(zt::xtest::addRectRow(document.connection(), document.actPageId(), QRect(40, 40, 60, 60),
                                          mark.name(QColor::HexArgb), QStringLiteral("#ff000000"))
                    > 0);
            QVERIFY(zt::xtest::addItemRow(document.connection(), document.actPageId(), QStringLiteral("game"),
                                          QStringLiteral("swf/user_swf/exc0004/game3_config.xml"), box, 111)
                    > 0);
            QVERIFY(document.commit());
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForShownPage(probePath);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - bezhry.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, mark, QRect(40, 40, 60, 60));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        // Inside the box, dark stripes and light ones; beside it, the white page.
        // The window may still be taking its size and the view its zoom, so
        // the page is found again on each still screen until the box is there.
        QPoint from, to, beside;
        int dark = 0, light = 0, all = 0;
        QImage screen;
        QElapsedTimer waited;
        waited.start();
        do {
            screen = zt::xtest::waitForStillScreen(x);
            const QRect markOnScreen = zt::xtest::findColour(screen, mark);
            if (markOnScreen.width() < 10)
                continue;
            zt::xtest::PageOnScreen now;
            now.scale = markOnScreen.width() / 60.0;
            now.origin = QPointF(markOnScreen.topLeft()) - QPointF(40, 40) * now.scale;
            from = now.at(box.left() + 10, box.top() + 10);
            to = now.at(box.right() - 10, box.bottom() - 10);
            beside = now.at(box.right() + 40, box.center().y());
            dark = light = all = 0;
            for (int y = from.y(); y <= to.y(); y += 2)
                for (int x2 = from.x(); x2 <= to.x(); x2 += 2) {
                    const int grey = qGray(screen.pixel(x2, y));
                    dark += grey < 64 ? 1 : 0;
                    light += grey > 192 ? 1 : 0;
                    ++all;
                }
        } while (dark <= all / 5 && waited.elapsed() < 20000);
        zt::xtest::saveScreenshot(x, QStringLiteral("gamepage-missing.png"));
        QVERIFY2(all > 0 && dark > all / 5 && light > all / 5,
                 qPrintable(QStringLiteral("dark %1, light %2 of %3").arg(dark).arg(light).arg(all)));
        QVERIFY2(qGray(screen.pixel(beside)) > 240, "the page beside the box is not white");

        QVERIFY(x.requestClose(window));
        if (!process.waitForFinished(15000)) {
            const unsigned long question = x.waitForWindow(QStringLiteral("Uložení změn"), 5000);
            QVERIFY2(question, "the program did not end");
            QVERIFY(x.tapKey(XK_Escape));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
        }
        // The row stays as it was.
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        QCOMPARE(rows.value(QStringLiteral("game")).value(QStringLiteral("width")).toInt(), box.width());
    }
};

ZT_TEST_MAIN(TestGamePageProgram)
#include "tst_gamepageprogram.moc"
