// test-needs: xvfb
// The caterpillar game "Housenka" in the running program: a teacher inserts it
// ("Vložit › Hru › Housenka...", which opens on "Grafika": a grid of 4 x 3
// and a text for the loss, then the word "ab" through the word editor, no
// speed menu and a sound; "Upravit hru..." opens on "Grafika" again), a pupil presses
// "Start" and steers the worm with the arrow keys to "a" and then "b" and
// wins, and the worm walks across the game with both letters; the next round,
// steered by clicks into the game's border bands (the
// on-screen arrows), bites "b" first and loses, its sound asked of the item's
// player, and Space starts the round after; "Vlastnosti..." moves and narrows
// the game. Saved and opened again:
// the "game" row, the configuration file and the start screen.
#include "dialoginput.h"
#include "programprobe.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QQueue>
#include <QSet>
#include <QRegularExpression>
#include <QThread>
#include <X11/keysym.h>
#include <functional>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The game widget as the window describes it ("describe-games").
struct CaterpillarView {
    bool valid = false;
    QRect onScreen;
    QString state;
    QPoint head{-1, -1};
    QString grid;
    int wins = -1;
    int losses = -1;
    QHash<QString, QPoint> pieces; // part value to cell
    QHash<QString, QRect> buttons; // text to screen rectangle
    QSize size;                    // of the game widget, in its pixels
    QRect headBox;                 // the head's cell, in widget pixels
    int angle = -1;                // the head's heading
    QList<QRect> carried;          // cells of the segments carrying pieces
    // A rectangle of the widget on the screen.
    QRect toScreen(const QRect &box) const
    {
        if (size.width() <= 0 || size.height() <= 0)
            return QRect();
        const double sx = double(onScreen.width()) / size.width();
        const double sy = double(onScreen.height()) / size.height();
        return QRect(onScreen.left() + int(box.x() * sx), onScreen.top() + int(box.y() * sy), int(box.width() * sx),
                     int(box.height() * sy));
    }
};

QRect caterpillarRect(const QString &text)
{
    const QStringList n = text.split(QRegularExpression(QStringLiteral("[ ,]")));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

QPoint caterpillarCell(const QString &text)
{
    const QStringList n = text.split(QLatin1Char(','));
    return n.size() == 2 ? QPoint(n[0].toInt(), n[1].toInt()) : QPoint(-1, -1);
}

CaterpillarView caterpillarParse(const QString &line)
{
    CaterpillarView view;
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() < 2)
        return view;
    view.onScreen = caterpillarRect(fields[0]);
    const QStringList words = fields[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool inPieces = false;
    for (const QString &word : words) {
        if (inPieces || word.startsWith(QLatin1String("pieces="))) {
            const QString piece = inPieces ? word : word.mid(7);
            inPieces = true;
            const int at = piece.lastIndexOf(QLatin1Char('@'));
            if (at > 0)
                view.pieces.insert(piece.left(at), caterpillarCell(piece.mid(at + 1)));
        } else if (word.startsWith(QLatin1String("size="))) {
            const QPoint size = caterpillarCell(word.mid(5));
            view.size = QSize(size.x(), size.y());
        } else if (word.startsWith(QLatin1String("headbox="))) {
            view.headBox = caterpillarRect(word.mid(8));
        } else if (word.startsWith(QLatin1String("angle="))) {
            view.angle = word.mid(6).toInt();
        } else if (word.startsWith(QLatin1String("carried="))) {
            for (const QString &box : word.mid(8).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                view.carried << caterpillarRect(box);
        } else if (word.startsWith(QLatin1String("state="))) {
            view.state = word.mid(6);
        } else if (word.startsWith(QLatin1String("head="))) {
            view.head = caterpillarCell(word.mid(5));
        } else if (word.startsWith(QLatin1String("grid="))) {
            view.grid = word.mid(5);
        } else if (word.startsWith(QLatin1String("wins="))) {
            view.wins = word.mid(5).toInt();
        } else if (word.startsWith(QLatin1String("losses="))) {
            view.losses = word.mid(7).toInt();
        }
    }
    for (int i = 2; i < fields.size(); ++i) {
        const int eq = fields[i].lastIndexOf(QLatin1Char('='));
        if (eq > 0)
            view.buttons.insert(fields[i].left(eq), caterpillarRect(fields[i].mid(eq + 1)));
    }
    view.valid = !view.state.isEmpty();
    return view;
}

// The cells of a shortest way from the head to the target inside the grid,
// around the blocked cells; empty when there is none.
QList<QPoint> caterpillarWay(const QPoint &from, const QPoint &to, const QSize &grid, const QList<QPoint> &blocked)
{
    QHash<quint32, QPoint> cameFrom;
    const auto key = [](const QPoint &p) { return quint32(p.x() * 1000 + p.y()); };
    QQueue<QPoint> open;
    open.enqueue(from);
    cameFrom.insert(key(from), from);
    while (!open.isEmpty()) {
        const QPoint cell = open.dequeue();
        if (cell == to) {
            QList<QPoint> way;
            for (QPoint at = to; at != from; at = cameFrom.value(key(at)))
                way.prepend(at);
            return way;
        }
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = cell + step;
            if (next.x() < 0 || next.y() < 0 || next.x() >= grid.width() || next.y() >= grid.height()
                || blocked.contains(next) || cameFrom.contains(key(next)))
                continue;
            cameFrom.insert(key(next), cell);
            open.enqueue(next);
        }
    }
    return {};
}

// The shortest way of steps from the start over cells not visited before,
// inside the grid and never onto the blocked cell, that heads right, down,
// left and up each at least once; empty when there is none.
QList<QPoint> caterpillarTurningWay(const QPoint &start, const QSize &grid, const QPoint &blocked)
{
    QList<QPoint> best;
    QList<QPoint> way;
    const std::function<void(const QPoint &, int)> search = [&](const QPoint &at, int headings) {
        if (headings == 15) {
            if (best.isEmpty() || way.size() < best.size())
                best = way;
            return;
        }
        if (way.size() >= 9 || (!best.isEmpty() && way.size() + 1 >= best.size()))
            return;
        const QPoint steps[] = {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)};
        for (int d = 0; d < 4; ++d) {
            const QPoint next = at + steps[d];
            if (next.x() < 0 || next.y() < 0 || next.x() >= grid.width() || next.y() >= grid.height()
                || next == blocked || next == start || way.contains(next))
                continue;
            way << next;
            search(next, headings | (1 << d));
            way.removeLast();
        }
    };
    search(start, 0);
    return best;
}

// Where the head's picture looks on the screen: the middle of its black
// pupils inside the head's cell, relative to the cell's middle, in cells
// (x right, y down); a null point when there are hardly any.
QPointF caterpillarLook(const QImage &screen, const QRect &cell)
{
    const QRect inner = cell.adjusted(cell.width() / 12, cell.height() / 12, -cell.width() / 12, -cell.height() / 12);
    double sx = 0;
    double sy = 0;
    int count = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            if (!screen.rect().contains(x, y))
                continue;
            const QRgb p = screen.pixel(x, y);
            if (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40) {
                sx += x;
                sy += y;
                ++count;
            }
        }
    if (count < 20 || cell.width() <= 0 || cell.height() <= 0)
        return QPointF();
    const QPointF middle = QRectF(cell).center();
    return QPointF((sx / count - middle.x()) / cell.width(), (sy / count - middle.y()) / cell.height());
}

} // namespace

class TestCaterpillarProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // The next tab of the dialog's tab widget, as Ctrl+Tab shows it.
    void nextTab(unsigned long dialog, const QString &shownText)
    {
        keys.press(dialog, XK_Tab, 4 /* ControlMask */);
        QVERIFY2(waitForDescribedFront(describedPath, shownText).contains(shownText), qPrintable(shownText));
    }

    // The row buttons of the level table's first row, the last ("dolů")
    // among them, lie inside the table on the screen: no sideways scrolling
    // is needed to reach "Upravit".
    void rowButtonsInView()
    {
        const QRect table = locateOnScreen(QStringLiteral("tableView"));
        for (const char *name : {"game1row_0_6", "game1row_0_8"}) {
            const QRect button = locateOnScreen(QString::fromLatin1(name));
            QVERIFY2(!table.isEmpty() && !button.isEmpty() && table.contains(button),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, the table at %6,%7 %8x%9")
                                    .arg(QLatin1String(name))
                                    .arg(button.x()).arg(button.y()).arg(button.width()).arg(button.height())
                                    .arg(table.x()).arg(table.y()).arg(table.width()).arg(table.height())));
        }
    }

    // The game widget of the shown page as the window describes it.
    CaterpillarView readGame() { return caterpillarParse(describedGame()); }

    CaterpillarView gameWhen(const std::function<bool(const CaterpillarView &)> &holds, int timeoutMs = 20000)
    {
        return describedGameWhen(caterpillarParse, holds, timeoutMs);
    }

    // The worm steered with the arrow keys to the piece, around the others
    // and the cells its body has just left; each key press waits for the head
    // to move on. The game once the piece is bitten. With byClicks, each turn
    // is a click into the game's border band of its direction, as on a touch
    // screen.
    CaterpillarView steerTo(unsigned long window, const QString &part, QList<QPoint> &trail, bool byClicks = false)
    {
        CaterpillarView view = readGame();
        const QSize grid(4, 3);
        for (int step = 0; step < 20; ++step) {
            if (!view.valid || view.state != QLatin1String("playing") || !view.pieces.contains(part))
                return view;
            QList<QPoint> others;
            for (auto it = view.pieces.cbegin(); it != view.pieces.cend(); ++it)
                if (it.key() != part)
                    others << it.value();
            QList<QPoint> way = caterpillarWay(view.head, view.pieces.value(part), grid, others + trail);
            if (way.isEmpty())
                way = caterpillarWay(view.head, view.pieces.value(part), grid, others);
            if (way.isEmpty()) {
                qWarning("no way to %s from %d,%d", qPrintable(part), view.head.x(), view.head.y());
                return view;
            }
            const QPoint move = way.first() - view.head;
            const unsigned long key = move.x() > 0 ? XK_Right : move.x() < 0 ? XK_Left : move.y() > 0 ? XK_Down : XK_Up;
            const QPoint before = view.head;
            const int piecesBefore = view.pieces.size();
            if (byClicks) {
                // The middle of the band: 0.15 of the width deep on each side.
                const int w = view.size.width();
                const int h = view.size.height();
                const QPoint band = move.x() > 0 ? QPoint(w - w / 14, h / 2)
                                    : move.x() < 0 ? QPoint(w / 14, h / 2)
                                    : move.y() > 0 ? QPoint(w / 2, h - w / 14)
                                                   : QPoint(w / 2, w / 14);
                const QRect onScreen = view.toScreen(QRect(band, QSize(1, 1)));
                if (onScreen.isEmpty() || !zt::xtest::clickOnScreen(x, onScreen.topLeft())) {
                    qWarning("no click into the band at %d,%d", band.x(), band.y());
                    return view;
                }
                if (step == 0)
                    zt::xtest::saveScreenshot(x, QStringLiteral("caterpillar-band.png"));
            } else {
                keys.press(window, key);
            }
            view = gameWhen([&](const CaterpillarView &v) {
                return v.head != before || v.state != QLatin1String("playing") || v.pieces.size() != piecesBefore;
            });
            trail.prepend(before);
            while (trail.size() > 3)
                trail.removeLast();
        }
        return view;
    }

    QString recordedSounds() const
    {
        QFile file(QFileInfo(commandsPath).absolutePath() + QStringLiteral("/sounds.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void insertPlayWinLoseAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("housenka"));
        const QString path = folder + QStringLiteral("/housenka.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Housenka"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - housenka.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("first"), true);
        QVERIFY(window);

        // "Vložit › Hru › Housenka...".
        command("trigger actionInsGame1Cfg");
        ++commandsSent;
        const QString dialogTitle = QStringLiteral("Konfigurátor hry housenka");
        const unsigned long dialog = zt::xtest::waitForDialog(x, dialogTitle);
        QVERIFY2(dialog, "no caterpillar configurator");
        QVERIFY(!waitForDescribedFront(describedPath, dialogTitle).isEmpty());

        // It opens on "Grafika": the grid and the loss text; below the tabs
        // "OK" alone.
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("tab:tabWidget=Grafika"));
        QVERIFY2(front.contains(QStringLiteral("tab:tabWidget=Grafika")) && front.contains(QStringLiteral("Zobrazit záhlaví"))
                     && !front.contains(QStringLiteral("Přidat text")) && !front.contains(QStringLiteral("Zrušit")),
                 qPrintable(front.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("caterpillar-opened.png"));
        retypeInto(dialog, QStringLiteral("sbGridWidth"), QStringLiteral("4"));
        retypeInto(dialog, QStringLiteral("sbGridHeight"), QStringLiteral("3"));
        retypeInto(dialog, QStringLiteral("failText"), QStringLiteral("Chyba"));
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:failText=Chyba"));
        QCOMPARE(describedValue(front, QStringLiteral("spin:sbGridWidth=")), QStringLiteral("4"));
        QCOMPARE(describedValue(front, QStringLiteral("spin:sbGridHeight=")), QStringLiteral("3"));

        // "Hra": the word through the word editor.
        click(QStringLiteral("tab:Hra"));
        front = waitForDescribedFront(describedPath, QStringLiteral("tab:tabWidget=Hra"));
        QVERIFY2(front.contains(QStringLiteral("Přidat text")), qPrintable(front.join('|')));
        click(QStringLiteral("newText"));
        const unsigned long editor = zt::xtest::waitForDialog(x, QStringLiteral("Úprava položky"));
        QVERIFY2(editor, "no word editor");
        retypeInto(editor, QStringLiteral("text"), QStringLiteral("ab"));
        click(QStringLiteral("btnOK"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Úprava položky")));
        front = waitForDescribedFront(describedPath, QStringLiteral("focus=newText"));
        QVERIFY2(describedValue(front, QStringLiteral("table:tableView=")).startsWith(QLatin1String("1x")),
                 qPrintable(front.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("caterpillar-configurator.png"));
        rowButtonsInView();

        // "Housenka": the speed menu off (the fixed speed's box shows).
        nextTab(dialog, QStringLiteral("Zobrazit menu s volbou rychlosti"));
        QVERIFY(clickIndicator(x, QStringLiteral("cbShowMenu")));
        front = waitForDescribedFront(describedPath, QStringLiteral("Automatický pohyb"));
        QVERIFY2(front.contains(QStringLiteral("Automatický pohyb")), "the speed menu is still on");

        // "Zvuky": the sound of a wrong bite.
        nextTab(dialog, QStringLiteral("Správně:"));
        retypeInto(dialog, QStringLiteral("sndWrong"), QStringLiteral("chyba.wav"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:sndWrong=chyba.wav")).isEmpty());

        // Back on "Hra", the row's "Upravit": the word's letters, one row and
        // one picture each; a longer word adds rows, and deleting a row takes
        // its letter out of the word again.
        for (int i = 0; i < 2; ++i)
            keys.press(dialog, XK_Tab, 4 /* ControlMask */ | 1 /* ShiftMask */);
        front = waitForDescribedFront(describedPath, QStringLiteral("tab:tabWidget=Hra"));
        QVERIFY2(front.contains(QStringLiteral("tab:tabWidget=Hra")), qPrintable(front.join('|')));
        click(QStringLiteral("game1row_0_6"));
        const unsigned long parts = zt::xtest::waitForDialog(x, QStringLiteral("Dialog"));
        QVERIFY2(parts, "no editor of the word's parts");
        front = waitForDescribedFront(describedPath, QStringLiteral("table:tableView=2x6 pictures=2"));
        QVERIFY2(front.contains(QStringLiteral("table:tableView=2x6 pictures=2"))
                     && front.contains(QStringLiteral("edit:text=ab")),
                 qPrintable(front.join('|')));
        retypeInto(parts, QStringLiteral("text"), QStringLiteral("abc"));
        front = waitForDescribedFront(describedPath, QStringLiteral("table:tableView=3x6 pictures=3"));
        QVERIFY2(front.contains(QStringLiteral("table:tableView=3x6 pictures=3")), qPrintable(front.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("caterpillar-parts.png"));
        click(QStringLiteral("game1part_2_0"));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Smazání"), QString()), "no delete question");
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:text=ab"));
        QVERIFY2(front.contains(QStringLiteral("edit:text=ab")), qPrintable(front.join('|')));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Dialog")));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));

        // The start screen with its one button; the item's player records.
        CaterpillarView game = gameWhen([](const CaterpillarView &v) {
            return v.state == QLatin1String("start") && v.buttons.contains(QStringLiteral("Start"));
        });
        QVERIFY2(game.valid, "no caterpillar game on the page");
        QCOMPARE(game.state, QStringLiteral("start"));
        QCOMPARE(game.grid, QStringLiteral("4x3"));
        QCOMPARE(game.buttons.size(), 1);
        command("record-game-sounds " + QFileInfo(commandsPath).absolutePath().toUtf8() + "/sounds.txt");
        ++commandsSent;
        stateNow();

        QVERIFY(zt::xtest::clickAsAHand(x, game.buttons.value(QStringLiteral("Start")).center()));
        game = gameWhen([](const CaterpillarView &v) { return v.state == QLatin1String("playing") && v.pieces.size() == 2; });
        QCOMPARE(game.state, QStringLiteral("playing"));
        QVERIFY(game.pieces.contains(QStringLiteral("a")) && game.pieces.contains(QStringLiteral("b")));

        // "a", then "b": the win.
        QList<QPoint> trail;
        const QPoint cellOfB = game.pieces.value(QStringLiteral("b"));
        game = steerTo(window, QStringLiteral("a"), trail);
        QCOMPARE(game.state, QStringLiteral("playing"));
        QCOMPARE(game.pieces.keys(), QStringList{QStringLiteral("b")});
        QCOMPARE(game.pieces.value(QStringLiteral("b")), cellOfB);
        game = steerTo(window, QStringLiteral("b"), trail);
        QCOMPARE(game.state, QStringLiteral("won"));
        QCOMPARE(game.wins, 1);
        QCOMPARE(game.losses, 0);
        QVERIFY(game.pieces.isEmpty());
        // The win screen: the worm walks in from the right, one cell below
        // the top, carrying both letters, and on across the whole game one
        // cell a step, its head past the left edge before the next round.
        QList<int> heads;
        bool shot = false;
        const int cell = game.headBox.width();
        QVERIFY2(cell > 0, qPrintable(describedGame()));
        for (int read = 0; read < 400; ++read) {
            const CaterpillarView now = readGame();
            if (!now.valid)
                continue;
            if (now.state != QLatin1String("won"))
                break;
            QCOMPARE(now.headBox.y(), cell);
            QCOMPARE(now.carried.size(), 2);
            if (heads.isEmpty() || heads.last() != now.headBox.x())
                heads << now.headBox.x();
            if (!shot && now.headBox.x() < game.size.width() / 2) {
                zt::xtest::saveScreenshot(x, QStringLiteral("caterpillar-won.png"));
                shot = true;
            }
            QThread::msleep(50);
        }
        QStringList walk;
        for (int head : qAsConst(heads))
            walk << QString::number(head);
        QVERIFY2(heads.size() >= 4, qPrintable(walk.join(QLatin1Char(' '))));
        QCOMPARE(heads.first() % cell, game.size.width() % cell);
        // Whole cells leftwards (a slow read may miss a step, never half a one).
        for (int i = 1; i < heads.size(); ++i) {
            const int step = heads.at(i - 1) - heads.at(i);
            QVERIFY2(step > 0 && step % cell == 0, qPrintable(walk.join(QLatin1Char(' '))));
        }
        QVERIFY2(heads.last() < 0, qPrintable(walk.join(QLatin1Char(' '))));

        // The next round comes by itself, steered by clicks into the border
        // bands; "b" first loses with the wrong sound.
        game = gameWhen([](const CaterpillarView &v) { return v.state == QLatin1String("playing") && v.pieces.size() == 2; },
                        30000);
        QCOMPARE(game.state, QStringLiteral("playing"));
        trail.clear();
        game = steerTo(window, QStringLiteral("b"), trail, true);
        QCOMPARE(game.state, QStringLiteral("lost"));
        QCOMPARE(game.wins, 1);
        QCOMPARE(game.losses, 1);
        const QStringList sounds = recordedSounds().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(!sounds.isEmpty() && sounds.last().endsWith(QStringLiteral("/chyba.wav")), qPrintable(sounds.join('|')));
        QCOMPARE(sounds.filter(QStringLiteral("chyba.wav")).size(), 1);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("caterpillar-lost.png"));

        // Space starts the next round, the same word again; the window's hand
        // tool, whose key is Space as well, stays off.
        const QString toolBefore = stateNow().value(QStringLiteral("tool"));
        keys.press(window, XK_space);
        game = gameWhen([](const CaterpillarView &v) { return v.state == QLatin1String("playing") && v.pieces.size() == 2; });
        QCOMPARE(game.state, QStringLiteral("playing"));
        QCOMPARE(game.losses, 1);
        QCOMPARE(stateNow().value(QStringLiteral("tool")), toolBefore);

        // "Vlastnosti..." of the game: a new left edge and width; the game
        // moves and narrows on the page.
        const CaterpillarView wide = game;
        QVERIFY2(chooseFromContextMenu(x, describedPath, game.onScreen.center(), QStringLiteral("Vlastnosti...")),
                 "no \"Vlastnosti...\" on the game");
        const QString propertiesTitle = QStringLiteral("Vlastnosti položky");
        const unsigned long properties = zt::xtest::waitForDialog(x, propertiesTitle);
        QVERIFY2(properties, "no property dialog for the game");
        QVERIFY(retypeIntoTabbed(keys, properties, describedPath, propertiesTitle, QStringLiteral("left"),
                                 QStringLiteral("100")));
        QVERIFY(retypeIntoTabbed(keys, properties, describedPath, propertiesTitle, QStringLiteral("width"),
                                 QStringLiteral("800")));
        keys.press(properties, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, propertiesTitle));
        game = gameWhen([](const CaterpillarView &v) { return v.size.width() == 800; });
        QCOMPARE(game.size, QSize(800, 768));
        QVERIFY2(game.onScreen.left() > wide.onScreen.left() && game.onScreen.width() < wide.onScreen.width(),
                 qPrintable(describedGame()));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("caterpillar-properties.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The row and the file as saved.
        const QVariantMap row = zt::xtest::readItemsByType(path).value(QStringLiteral("game"));
        const QString src = row.value(QStringLiteral("src")).toString();
        QVERIFY2(src.endsWith(QStringLiteral("/game1_config.xml")), qPrintable(src));
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), 100);
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 800);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), 768);
        QFile config(folder + QLatin1Char('/') + src);
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(config.readAll());
        // The word lies in its parts, in order.
        QVERIFY2(text.contains(QStringLiteral("<item type=\"text\" header=\"\" header_type=\"text\" sound=\"\" "
                                              "bad_count=\"3\">\n<part value=\"a\" sound=\"\" />\n"
                                              "<part value=\"b\" sound=\"\" />\n</item>")),
                 qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char('|'))));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("<grid [^>]*width=\"4\" height=\"3\""))), qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char('|'))));
        QVERIFY2(text.contains(QStringLiteral("menu=\"false\"")), qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char('|'))));
        QVERIFY2(text.contains(QStringLiteral("wrong=\"chyba.wav\"")), qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char('|'))));

        // Opened again: the start screen of the same game.
        QProcess again;
        window = startOnDocument(x, again, path, title, describedPath, QStringLiteral("second"), true);
        QVERIFY(window);
        game = gameWhen([](const CaterpillarView &v) { return v.state == QLatin1String("start"); });
        QCOMPARE(game.state, QStringLiteral("start"));
        QCOMPARE(game.grid, QStringLiteral("4x3"));
        QVERIFY(game.buttons.contains(QStringLiteral("Start")));

        // "Upravit hru..." opens on "Grafika" too, with the saved grid; "Hra"
        // holds the saved word; left with Escape.
        QVERIFY2(chooseFromContextMenu(x, describedPath,
                                       QPoint(game.onScreen.left() + game.onScreen.width() / 8,
                                              game.onScreen.center().y()),
                                       QStringLiteral("Upravit hru...")),
                 "no \"Upravit hru...\" on the game");
        QVERIFY2(zt::xtest::waitForDialog(x, dialogTitle), "no configurator from \"Upravit hru...\"");
        front = waitForDescribedFront(describedPath, QStringLiteral("tab:tabWidget=Grafika"));
        QVERIFY2(front.contains(QStringLiteral("tab:tabWidget=Grafika"))
                     && describedValue(front, QStringLiteral("spin:sbGridWidth=")) == QLatin1String("4"),
                 qPrintable(front.join('|')));
        click(QStringLiteral("tab:Hra"));
        front = waitForDescribedFront(describedPath, QStringLiteral("tab:tabWidget=Hra"));
        QVERIFY2(describedValue(front, QStringLiteral("table:tableView=")).startsWith(QLatin1String("1x")),
                 qPrintable(front.join('|')));
        zt::xtest::saveScreenshot(x, QStringLiteral("caterpillar-edit.png"));
        rowButtonsInView();
        keys.press(zt::xtest::waitForDialog(x, dialogTitle), XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, dialogTitle));
        game = gameWhen([](const CaterpillarView &v) { return v.state == QLatin1String("start"); });
        QVERIFY(game.buttons.contains(QStringLiteral("Start")));

        // The head's picture looks where the worm heads: a way over cells it
        // has not been on (so its body is never in the way) that turns in all
        // four directions, never onto "b" (eaten before "a" it would end the
        // round; "a" may be eaten on the way).
        QVERIFY(zt::xtest::clickAsAHand(x, game.buttons.value(QStringLiteral("Start")).center()));
        game = gameWhen([](const CaterpillarView &v) { return v.state == QLatin1String("playing") && v.pieces.size() == 2; });
        // What was in front, and where the game lay, when the click did not start it.
        QVERIFY2(game.state == QLatin1String("playing"),
                 qPrintable(describedGame() + QStringLiteral(" | in front: ")
                            + waitForDescribedFront(describedPath, QStringLiteral("-"), 2000).join(QLatin1Char('|'))));
        const QList<QPoint> turningWay = caterpillarTurningWay(game.head, QSize(4, 3), game.pieces.value(QStringLiteral("b")));
        QVERIFY2(!turningWay.isEmpty(), qPrintable(describedGame()));
        QSet<int> headings;
        for (const QPoint &cell : qAsConst(turningWay)) {
            const QPoint move = cell - game.head;
            const unsigned long key = move.x() > 0 ? XK_Right : move.x() < 0 ? XK_Left : move.y() > 0 ? XK_Down : XK_Up;
            const int heading = move.x() > 0 ? 0 : move.x() < 0 ? 180 : move.y() > 0 ? 90 : 270;
            keys.press(window, key);
            game = gameWhen([cell](const CaterpillarView &v) { return v.head == cell; });
            QCOMPARE(game.head, cell);
            QCOMPARE(game.angle, heading);
            const QImage screen = zt::xtest::waitForStillScreen(x);
            const QPointF look = caterpillarLook(screen, game.toScreen(game.headBox));
            const QPointF ahead(heading == 0 ? 1 : heading == 180 ? -1 : 0, heading == 90 ? 1 : heading == 270 ? -1 : 0);
            QVERIFY2(look.x() * ahead.x() + look.y() * ahead.y() > 0.05,
                     qPrintable(QStringLiteral("heading %1: the pupils lie at %2, %3 of the cell")
                                    .arg(heading)
                                    .arg(look.x())
                                    .arg(look.y())));
            zt::xtest::saveScreenshot(x, QStringLiteral("caterpillar-heading%1.png").arg(heading));
            headings << heading;
        }
        QCOMPARE(headings.size(), 4);
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
    }
};

ZT_TEST_MAIN(TestCaterpillarProgram)
#include "tst_caterpillarprogram.moc"
