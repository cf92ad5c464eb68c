// test-needs: xvfb
// Path planning in the running program, made as a teacher makes it:
// "Plánování cesty..." of the page's menu opens "Konfigurátor plánování
// cesty"; two item pictures are added, the figure gets a picture of its own
// through "Změnit", the path bar set to two slots (its editor bar keeps a
// free cell after its cards), and
// with the mouse the items are dragged onto the 5 x 4 grid (columns 1 and 3
// of the top row) and into the path bar in that order,
// and the figure turned right onto the corner (0, 0). Saved and inserted as
// "Cvičení", then played on the page as a pupil plays it: the program
// "forward, forward" dragged together from the command palette meets the
// first item only, so the walk is wrong and the path bar's second slot is
// marked; "back to start" puts the figure back, a third "forward" reaches
// the second item and the walk is right. Saved, closed and opened again: the
// configuration file holds the grid, the items, the figure and the path bar,
// and "Upravit cvičení..." shows them in the configurator. Then the default
// figure, the caterpillar's head, turned right on the grid looks right on the
// player's page, the way it walks.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QString pathplanTitle = QStringLiteral("Konfigurátor plánování cesty");

// The fixture pictures: two items and the figure, of colours that nothing
// else on the screen has; the player's background, its mark of a wrong walk
// and its colour of "Správně!".
const QColor pathplanRed(0xe0, 0x20, 0x20);
const QColor pathplanBlue(0x20, 0x40, 0xe0);
const QColor pathplanFigure(0x20, 0xa0, 0x50);
const QColor pathplanBackground(0xff, 0xf6, 0xc6);
const QColor pathplanWrong(0xc0, 0x22, 0x0c);
const QColor pathplanRight(0x2a, 0x7f, 0x3a);
const QColor pathplanSlotBorder(0xa8, 0x9a, 0x6a);

// The player's 1024 x 768 page for a 5 x 4 grid without header: the grid's
// cells of 110 inside its border at (95, 108), the slots of the path bar
// (64 wide, 6 apart) and of the command bar (42 x 90), the command palette's
// first card ("forward") and the two buttons.
QRectF pathplanCell(int column, int row)
{
    return QRectF(97 + column * 110, 110 + row * 110, 110, 110);
}
QRectF pathplanPathSlot(int index)
{
    return QRectF(26 + index * 70, 14, 64, 64);
}
QPointF pathplanCommandSlot(int index)
{
    return QPointF(26 + index * 48 + 21, 568 + 45);
}
const QPointF pathplanForwardCard(47, 721);
const QPointF pathplanPlay(815, 612);
const QPointF pathplanBack(945, 612);
const QRectF pathplanStatus(740, 8, 264, 80);

QString pathplanPicture(const QString &folder, const QString &name, const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder + QLatin1Char('/') + name;
    return image.save(path) ? path : QString();
}

bool pathplanHas(const QImage &screen, const QColor &colour, const QRect &area)
{
    return !zt::xtest::findColourIn(screen, colour, area, 12).isEmpty();
}

// The rectangle of the page as a screen rectangle, shrunk by inset pixels on
// each side (so that neighbouring cells and borders stay out).
QRect pathplanOnScreen(const zt::xtest::PlayerPageOnScreen &page, const QRectF &r, int inset = 4)
{
    return QRect(page.at(r.left(), r.top()), page.at(r.right(), r.bottom())).adjusted(inset, inset, -inset, -inset);
}

// The attribute's value in the one line of the file's text that starts with start.
QString pathplanAttr(const QString &line, const QString &name)
{
    const QRegularExpression re(QLatin1Char(' ') + name + QStringLiteral("=\"([^\"]*)\""));
    return re.match(line).captured(1);
}

} // namespace

class TestPathPlanProgram : public zt::xtest::DialogInput<zt::xtest::PlayerProgramTest> {
    Q_OBJECT

    // A cell of a grid of the configurator on the screen ("gameArea", 1, 0).
    QRect cellOnScreen(const QString &grid, int column, int row)
    {
        return locateOnScreen(grid + QStringLiteral("/cell_%1_%2").arg(column).arg(row));
    }

    // The centre of the cell shows the colour (the picture scaled into it).
    bool cellShows(const QImage &screen, const QRect &cell, const QColor &colour)
    {
        const QRect middle(cell.center() - QPoint(3, 3), QSize(7, 7));
        return pathplanHas(screen, colour, middle);
    }

    // A picture chosen in the file dialog the button opens.
    void choosePicture(const QString &button, const QString &file)
    {
        click(button);
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), file), "no picture chooser");
        QVERIFY(!waitForDescribedFront(describedPath, pathplanTitle).isEmpty());
    }

    // A card dragged with the mouse from a cell of one grid onto a cell of
    // another; done once the target shows the colour.
    void dragCell(const QString &fromGrid, int fromColumn, int fromRow, const QString &toGrid, int toColumn,
                  int toRow, const QColor &colour)
    {
        const QRect from = cellOnScreen(fromGrid, fromColumn, fromRow);
        const QRect to = cellOnScreen(toGrid, toColumn, toRow);
        QVERIFY2(!from.isEmpty() && !to.isEmpty(), qPrintable(fromGrid + QLatin1String(" -> ") + toGrid));
        QVERIFY(x.drag(from.center(), zt::xtest::handPath(from.center(), to.center(), 20)));
        const QImage shown = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return cellShows(s, to, colour); });
        QVERIFY2(cellShows(shown, to, colour), qPrintable(QStringLiteral("nothing dropped on %1 %2 %3")
                                                              .arg(toGrid).arg(toColumn).arg(toRow)));
    }

    // What the configurator shows: the items at (1, 0) and (3, 0), the
    // figure at (0, 0), the rest of the grid empty, and the path bar naming
    // the two items in order.
    void checkConfigurator(const QString &shot)
    {
        QMap<QString, QRect> cells;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
                cells.insert(QStringLiteral("%1,%2").arg(c).arg(r), cellOnScreen(QStringLiteral("gameArea"), c, r));
        const QRect path0 = cellOnScreen(QStringLiteral("pathBar"), 0, 0);
        const QRect path1 = cellOnScreen(QStringLiteral("pathBar"), 1, 0);
        QVERIFY(!path0.isEmpty() && !path1.isEmpty());
        const QImage screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return cellShows(s, cells.value(QStringLiteral("3,0")), pathplanBlue) && cellShows(s, path1, pathplanBlue);
        });
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
            const QColor wanted = it.key() == QLatin1String("1,0")   ? pathplanRed
                                  : it.key() == QLatin1String("3,0") ? pathplanBlue
                                  : it.key() == QLatin1String("0,0") ? pathplanFigure
                                                                     : QColor();
            for (const QColor &colour : {pathplanRed, pathplanBlue, pathplanFigure})
                QVERIFY2(cellShows(screen, it.value(), colour) == (colour == wanted),
                         qPrintable(it.key() + QLatin1Char(' ') + colour.name()));
        }
        // The background's swatch beside "Pozadí:" shows the colour.
        const QRect swatch = locateOnScreen(QStringLiteral("btnBgColor"));
        QVERIFY2(cellShows(screen, swatch, pathplanBackground), qPrintable(zt::xtest::screenRectText(swatch)));
        QVERIFY2(cellShows(screen, path0, pathplanRed), "the path bar does not start with the red item");
        QVERIFY2(cellShows(screen, path1, pathplanBlue), "the path bar does not go on with the blue item");
        zt::xtest::saveScreenshot(x, shot);
    }

    // The player's page on the screen, found from its background.
    zt::xtest::PlayerPageOnScreen findPage(const QRect &view)
    {
        const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QRect stage = zt::xtest::findColourIn(screen, pathplanBackground, view, 4);
        return zt::xtest::PlayerPageOnScreen(stage, QRectF(0, 0, 1024, 768));
    }

    QString statusText(const QImage &screen, const zt::xtest::PlayerPageOnScreen &page)
    {
        return zt::xtest::readScreenText(screen, pathplanOnScreen(page, pathplanStatus, 0));
    }

    // The forward card dragged from the command palette into the slot.
    void dragForward(const zt::xtest::PlayerPageOnScreen &page, int slot)
    {
        const QPoint from = page.at(pathplanForwardCard.x(), pathplanForwardCard.y());
        const QPoint to = page.at(pathplanCommandSlot(slot).x(), pathplanCommandSlot(slot).y());
        QVERIFY(x.drag(from, zt::xtest::handPath(from, to, 20)));
        // The bar grows by the card: one free slot stands after it.
        const QPoint next = page.at(pathplanCommandSlot(slot + 1).x(), 568 + 2);
        const QRect freeSlotTop(next - QPoint(16, 4), QSize(32, 8));
        const QImage shown = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return pathplanHas(s, pathplanSlotBorder, freeSlotTop);
        });
        QVERIFY2(pathplanHas(shown, pathplanSlotBorder, freeSlotTop),
                 qPrintable(QStringLiteral("no card dropped into slot %1").arg(slot)));
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void configureAndPlay()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("cesta"));
        const QString path = folder + QStringLiteral("/cesta.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Cesta"), QSize(1024, 768));
        const QString pictures = TestEnv::freshDir(QStringLiteral("obrazky"));
        const QString red = pathplanPicture(pictures, QStringLiteral("pp_red.png"), pathplanRed, QSize(80, 80));
        const QString blue = pathplanPicture(pictures, QStringLiteral("pp_blue.png"), pathplanBlue, QSize(80, 80));
        const QString figure =
            pathplanPicture(pictures, QStringLiteral("pp_figure.png"), pathplanFigure, QSize(60, 80));
        QVERIFY(!red.isEmpty() && !blue.isEmpty() && !figure.isEmpty());

        const QString title = QStringLiteral("Quorvane - cesta.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        if (!window)
            return;

        // "Plánování cesty..." of the page's menu: the configurator, no wizard.
        if (!insertFromPageMenu(x, describedPath, QStringLiteral("Hru"), QStringLiteral("Plánování cesty..."),
                                pathplanTitle))
            return;
        QVERIFY(waitForDescribedFront(describedPath, pathplanTitle).contains(pathplanTitle));

        // The pictures: two items into the palette, one for the figure.
        choosePicture(QStringLiteral("btnAddItems"), red);
        choosePicture(QStringLiteral("btnAddItems"), blue);
        choosePicture(QStringLiteral("btnChgPlayer"), figure);
        const QImage offered = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return cellShows(s, cellOnScreen(QStringLiteral("itemList"), 1, 0), pathplanBlue);
        });
        QVERIFY2(cellShows(offered, cellOnScreen(QStringLiteral("itemList"), 0, 0), pathplanRed), "no red item offered");
        QVERIFY2(cellShows(offered, cellOnScreen(QStringLiteral("itemList"), 1, 0), pathplanBlue), "no blue item offered");
        QVERIFY2(cellShows(offered, cellOnScreen(QStringLiteral("playerList"), 0, 3), pathplanFigure), "no figure");

        // Two slots for the player; the editor's path bar still has its one
        // free cell, and grows by a cell with each card put into its last one.
        const unsigned long dialog = zt::xtest::waitForDialog(x, pathplanTitle);
        QVERIFY(retypeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("sbPathSlots"), QStringLiteral("2")));
        QVERIFY(cellOnScreen(QStringLiteral("pathBar"), 1, 0).isEmpty());
        // Dragged with the mouse: the items onto the grid and into the path
        // bar, the figure turned right (the last of the four) onto the corner.
        dragCell(QStringLiteral("itemList"), 0, 0, QStringLiteral("gameArea"), 1, 0, pathplanRed);
        dragCell(QStringLiteral("itemList"), 1, 0, QStringLiteral("gameArea"), 3, 0, pathplanBlue);
        dragCell(QStringLiteral("itemList"), 0, 0, QStringLiteral("pathBar"), 0, 0, pathplanRed);
        dragCell(QStringLiteral("itemList"), 1, 0, QStringLiteral("pathBar"), 1, 0, pathplanBlue);
        dragCell(QStringLiteral("playerList"), 0, 3, QStringLiteral("gameArea"), 0, 0, pathplanFigure);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!cellOnScreen(QStringLiteral("pathBar"), 2, 0).isEmpty(), "no free cell after the path bar's two cards");
        checkConfigurator(QStringLiteral("pathplan-configurator.png"));
        if (QTest::currentTestFailed())
            return;
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, pathplanTitle));

        // "Nové cvičení": over the page.
        newExercise(QStringLiteral("Cesta"));
        if (QTest::currentTestFailed())
            return;

        // Played on its page, the whole page in the view.
        fitPlayerPage(x, pathplanBackground);
        if (QTest::currentTestFailed())
            return;
        const QRect shownView = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!shownView.isEmpty());
        const zt::xtest::PlayerPageOnScreen page = findPage(shownView);
        QVERIFY2(page.scale > 0.3, qPrintable(QString::number(page.scale)));
        QImage screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return cellShows(s, pathplanOnScreen(page, pathplanCell(0, 0)), pathplanFigure);
        });
        QVERIFY2(cellShows(screen, pathplanOnScreen(page, pathplanCell(0, 0)), pathplanFigure), "no figure at (0, 0)");
        QVERIFY(cellShows(screen, pathplanOnScreen(page, pathplanCell(1, 0)), pathplanRed));
        QVERIFY(cellShows(screen, pathplanOnScreen(page, pathplanCell(3, 0)), pathplanBlue));
        QVERIFY(cellShows(screen, pathplanOnScreen(page, pathplanPathSlot(0)), pathplanRed));
        QVERIFY(cellShows(screen, pathplanOnScreen(page, pathplanPathSlot(1)), pathplanBlue));
        zt::xtest::saveScreenshot(x, QStringLiteral("pathplan-player-start.png"));

        // "forward, forward": the first item met, the walk ends before the
        // second one; wrong, with the path bar's second slot marked.
        dragForward(page, 0);
        dragForward(page, 1);
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(pathplanPlay.x(), pathplanPlay.y())));
        const QRect secondSlot = pathplanOnScreen(page, pathplanPathSlot(1), -2);
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return pathplanHas(s, pathplanWrong, secondSlot); });
        QVERIFY2(pathplanHas(screen, pathplanWrong, secondSlot), "the missed item is not marked");
        QVERIFY2(!pathplanHas(screen, pathplanWrong, pathplanOnScreen(page, pathplanPathSlot(0), 2)),
                 "the met item is marked");
        QVERIFY2(cellShows(screen, pathplanOnScreen(page, pathplanCell(2, 0)), pathplanFigure),
                 "the figure did not stop two cells on");
        QString status = statusText(screen, page);
        QVERIFY2(status.contains(QStringLiteral("Špatně")), qPrintable(status));
        zt::xtest::saveScreenshot(x, QStringLiteral("pathplan-player-wrong.png"));

        // Back to start, a third "forward": right.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(pathplanBack.x(), pathplanBack.y())));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            return cellShows(s, pathplanOnScreen(page, pathplanCell(0, 0)), pathplanFigure)
                && !pathplanHas(s, pathplanWrong, secondSlot);
        });
        QVERIFY2(cellShows(screen, pathplanOnScreen(page, pathplanCell(0, 0)), pathplanFigure), "not back at start");
        QVERIFY2(!pathplanHas(screen, pathplanWrong, secondSlot), "the mark stayed");
        dragForward(page, 2);
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(pathplanPlay.x(), pathplanPlay.y())));
        const QRect statusArea = pathplanOnScreen(page, pathplanStatus, 0);
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return pathplanHas(s, pathplanRight, statusArea); });
        status = statusText(screen, page);
        QVERIFY2(status.contains(QStringLiteral("Správně")), qPrintable(status));
        QVERIFY2(cellShows(screen, pathplanOnScreen(page, pathplanCell(3, 0)), pathplanFigure),
                 "the figure is not on the second item");
        QVERIFY(!pathplanHas(screen, pathplanWrong, secondSlot));
        zt::xtest::saveScreenshot(x, QStringLiteral("pathplan-player-right.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The file: the grid with the two items, the figure turned right at
        // the corner with its picture, the path bar naming the items in order.
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl22.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Cesta"));
        QFile config(exercise + QStringLiteral("/tmpl22_config.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(config.readAll()).split(QLatin1Char('\n'));
        const QString player = lines.filter(QStringLiteral("<player ")).value(0);
        QCOMPARE(pathplanAttr(player, QStringLiteral("x")), QStringLiteral("0"));
        QCOMPARE(pathplanAttr(player, QStringLiteral("y")), QStringLiteral("0"));
        QCOMPARE(pathplanAttr(player, QStringLiteral("angle")), QStringLiteral("270"));
        QVERIFY2(pathplanAttr(player, QStringLiteral("src")).endsWith(QStringLiteral("pp_figure.png")), qPrintable(player));
        QVERIFY2(QFile::exists(exercise + QLatin1Char('/') + pathplanAttr(player, QStringLiteral("src"))), qPrintable(player));
        const QString grid = lines.filter(QStringLiteral("<grid ")).value(0);
        QCOMPARE(pathplanAttr(grid, QStringLiteral("cols")), QStringLiteral("5"));
        QCOMPARE(pathplanAttr(grid, QStringLiteral("rows")), QStringLiteral("4"));
        const int gridAt = lines.indexOf(grid), gridEnd = lines.indexOf(QStringLiteral("</grid>"));
        QCOMPARE(pathplanAttr(lines.filter(QStringLiteral("<pathBar ")).value(0), QStringLiteral("slots")),
                 QStringLiteral("2"));
        const int barAt = lines.indexOf(lines.filter(QStringLiteral("<pathBar ")).value(0));
        const int barEnd = lines.indexOf(QStringLiteral("</pathBar>"));
        QVERIFY(gridAt >= 0 && gridEnd > gridAt && barAt >= 0 && barEnd > barAt);
        const QStringList gridItems = lines.mid(gridAt + 1, gridEnd - gridAt - 1);
        const QStringList barItems = lines.mid(barAt + 1, barEnd - barAt - 1);
        QCOMPARE(gridItems.size(), 2);
        QVERIFY2(pathplanAttr(gridItems.at(0), QStringLiteral("src")).endsWith(QStringLiteral("pp_red.png")),
                 qPrintable(gridItems.at(0)));
        QCOMPARE(pathplanAttr(gridItems.at(0), QStringLiteral("x")) + QLatin1Char(',')
                     + pathplanAttr(gridItems.at(0), QStringLiteral("y")),
                 QStringLiteral("1,0"));
        QVERIFY2(pathplanAttr(gridItems.at(1), QStringLiteral("src")).endsWith(QStringLiteral("pp_blue.png")),
                 qPrintable(gridItems.at(1)));
        QCOMPARE(pathplanAttr(gridItems.at(1), QStringLiteral("x")) + QLatin1Char(',')
                     + pathplanAttr(gridItems.at(1), QStringLiteral("y")),
                 QStringLiteral("3,0"));
        QCOMPARE(barItems.size(), 2);
        QCOMPARE(pathplanAttr(barItems.at(0), QStringLiteral("src")), pathplanAttr(gridItems.at(0), QStringLiteral("src")));
        QCOMPARE(pathplanAttr(barItems.at(1), QStringLiteral("src")), pathplanAttr(gridItems.at(1), QStringLiteral("src")));
        QVERIFY(QFile::exists(exercise + QLatin1Char('/') + pathplanAttr(barItems.at(1), QStringLiteral("src"))));

        // Opened again: "Upravit cvičení..." shows the same grid and path bar.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        if (!window)
            return;
        const unsigned long again = editPageExercise(x, describedPath, pathplanTitle);
        if (!again)
            return;
        QVERIFY(waitForDescribedFront(describedPath, pathplanTitle).contains(pathplanTitle));
        checkConfigurator(QStringLiteral("pathplan-edit.png"));
        if (QTest::currentTestFailed())
            return;
        keys.press(again, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, pathplanTitle));
        // Left without OK, the configurator changed nothing: closing asks nothing.
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }

    // The default figure, the caterpillar's head, put onto the grid turned
    // right: on the player's page its eyes (the only black of its picture)
    // lie right of its middle, ahead in the direction it walks, not below.
    void defaultFigureLooksAlongItsWay()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("housenka"));
        const QString path = folder + QStringLiteral("/housenka.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Housenka"), QSize(1024, 768));
        const QImage head(qEnvironmentVariable("ZT_SOURCE_DIR") + QStringLiteral("/games/resources/images/game1/worm_head.png"));
        QVERIFY(!head.isNull());
        const QColor body = head.pixelColor(head.width() / 3, head.height() / 2);
        const QString title = QStringLiteral("Quorvane - housenka.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("worm"), true);
        if (!window)
            return;
        if (!insertFromPageMenu(x, describedPath, QStringLiteral("Hru"), QStringLiteral("Plánování cesty..."),
                                pathplanTitle))
            return;
        // The last of the four figures, turned right, onto the grid's corner.
        dragCell(QStringLiteral("playerList"), 0, 3, QStringLiteral("gameArea"), 0, 0, body);
        if (QTest::currentTestFailed())
            return;
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, pathplanTitle));
        newExercise(QString());
        if (QTest::currentTestFailed())
            return;

        fitPlayerPage(x, pathplanBackground);
        if (QTest::currentTestFailed())
            return;
        const QRect shownView = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!shownView.isEmpty());
        const zt::xtest::PlayerPageOnScreen page = findPage(shownView);
        QVERIFY2(page.scale > 0.3, qPrintable(QString::number(page.scale)));
        const QRect cell = pathplanOnScreen(page, pathplanCell(0, 0));
        const QImage screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return cellShows(s, cell, body); })
                                  .convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("pathplan-worm.png"));
        QVERIFY2(cellShows(screen, cell, body), "no caterpillar head at (0, 0)");
        qint64 sumX = 0, sumY = 0, count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x0 = cell.left(); x0 <= cell.right(); ++x0)
                if (qGray(screen.pixel(x0, y)) < 40) {
                    sumX += x0 - cell.center().x();
                    sumY += y - cell.center().y();
                    ++count;
                }
        QVERIFY2(count > 10, qPrintable(QString::number(count)));
        const double dx = double(sumX) / count, dy = double(sumY) / count;
        QVERIFY2(dx > cell.width() / 25.0 && std::abs(dy) < dx / 2,
                 qPrintable(QStringLiteral("eyes at %1, %2 from the middle of %3").arg(dx).arg(dy).arg(cell.width())));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
    }
};

ZT_TEST_MAIN(TestPathPlanProgram)
#include "tst_pathplanprogram.moc"
