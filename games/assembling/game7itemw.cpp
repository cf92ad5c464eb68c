/*
 * Plays a game in which words or pictures are dragged from a pool into an answer row in the right
 * order. The configuration is read into levels, startLevel turns one of them into tiles and
 * targets, and layoutPieces gives them their size and place. A press makes a moving copy of a
 * tile, the release decides whether it fits, and a timer flies it to its slot or back. The
 * handlers share filled, the number of answer entries already settled, counted from the side where
 * the answer begins. The three lists of pieces own their objects, and a change of level deletes
 * them all.
 */
#include "games/assembling/game7itemw.h"

#include "common/dialogs/modaldialogs.h"
#include "games/config/gameconfigdialog.h"
#include "games/items/gameitem.h"
#include "templates/frame/gameconfigxml.h"

#include <QFile>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QXmlStreamReader>
#include <cmath>

// Stands outside the namespace because Q_INIT_RESOURCE declares a global function and can't be
// used inside one.
void game7InitResources()
{
    Q_INIT_RESOURCE(game7images);
}

namespace zt {

namespace {

// Games nested in games are read no deeper than this; deeper ones are
// passed over, so that an odd file cannot exhaust the stack.
constexpr int kGame7MaxDepth = 16;

// Picture entries are kept as text in angle brackets, such as "<dog.png>". Even "<>" counts as one
// and leaves an empty path.
bool game7IsPictureText(const QString &text)
{
    return text.size() >= 2 && text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>'));
}

// Skips the element with its content. A file that stops being well-formed
// inside it is told as one that ends there: the element names its missing
// end tag.
void game7Skip(QXmlStreamReader &reader, const QString &name)
{
    if (!skipToEndElement(reader, name) && reader.hasError()
        && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        reportMissingEndTag(name);
}

} // namespace

// Entries the player doesn't fill: a gap, a dash and anything fixed, marked by a leading "#". They
// get no tile and are stepped over when the answer advances, so both places must use this same
// test.
bool game7PassedEntry(const QString &text)
{
    return text == QLatin1String("_") || text == QLatin1String("-") || text.startsWith(QLatin1Char('#'));
}

// Loading comes after the timers and the slot colour are set up, and lays the board out for the
// size the widget has at that moment. Each later resize repeats the layout.
Game7ItemW::Game7ItemW(QGraphicsView *, const QString &gameFolder, GameItem *host)
    : folder(gameFolder), item(host), configPath(gameFolder + QStringLiteral("/game7_config.xml"))
{
    game7InitResources();
    font.setPixelSize(32);
    // About sixty steps a second. The timer runs as long as the widget lives, and a step with
    // nothing in flight asks for no repaint.
    stepTimer.setInterval(16);
    connect(&stepTimer, &QTimer::timeout, this, &Game7ItemW::slot_step);
    stepTimer.start();
    colourTimer.setSingleShot(true);
    connect(&colourTimer, &QTimer::timeout, this, &Game7ItemW::slot_resetSolutionColor);
    slot_resetSolutionColor();
    loadConfig();
    // The widget leaves its background to the painting code, which fills the whole rectangle
    // first.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

// The pieces are plain objects without a parent, so no QObject tree would delete them.
Game7ItemW::~Game7ItemW()
{
    clearPieces();
}

// The drag index points into movingPieces and has to go with it. A move or release that arrives
// after a change of level then finds no piece to act on.
void Game7ItemW::clearPieces()
{
    qDeleteAll(tiles);
    qDeleteAll(movingPieces);
    qDeleteAll(targets);
    tiles.clear();
    movingPieces.clear();
    targets.clear();
    dragIndex = -1;
}

void Game7ItemW::reload()
{
    loadConfig();
}

// Without a host there is no game folder to resolve against, and the empty result makes callers go
// on without a picture.
QString Game7ItemW::gamePath(const QString &relative) const
{
    return item ? item->gameFilePath(relative) : QString();
}

// A null pixmap is the sign for a text entry. A picture file that can't be read gives the same,
// and its tile then shows the bracketed name as text.
QPixmap Game7ItemW::pictureOf(const QString &text) const
{
    if (!game7IsPictureText(text))
        return QPixmap();
    const QString path = gamePath(text.mid(1, text.size() - 2));
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

// --- Reading --------------------------------------------------------------

void Game7ItemW::loadConfig()
{
    // The old game is dropped before the file is opened. If that fails, the board stays empty, and
    // a current level of -1 makes presses on it do nothing.
    levels.clear();
    clearPieces();
    currentLevel = -1;
    QFile file(configPath);
    // The size is looked at only once the file is open; a file above the limit is turned away with
    // the same message as one that can't be opened.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > GameConfigDialog::maxConfigSize) {
        modalInformation(nullptr, tr("Chyba"), gameConfigLoadMessage());
        update();
        return;
    }
    QXmlStreamReader reader(&file);
    readConfig(reader, QString(), 0);
    // The areas come first, since startLevel fits the level picture and the pieces into them.
    layoutAreas();
    startLevel(0);
}

// Reads the children of the element endName, which is empty at the top of the file. Each branch
// must use up its element to the end tag, or the loop would take inner elements for its own.
// Checking the parent's name makes an item count only inside a level and a level only inside a
// game; others are skipped.
void Game7ItemW::readConfig(QXmlStreamReader &reader, const QString &endName, int depth)
{
    while (nextChildElement(reader, endName)) {
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        // A game inside another adds its levels to the same list, and its attributes are written
        // over those of the outer one.
        if (name == QLatin1String("game") && depth < kGame7MaxDepth) {
            readGameAttributes(reader);
            readConfig(reader, name, depth + 1);
        } else if (name == QLatin1String("header-widget") && endName == QLatin1String("game") && item) {
            item->readHeaderWidget(reader);
        } else if (name == QLatin1String("level") && endName == QLatin1String("game")) {
            Game7PlayLevel level;
            level.image = attributes.value(QLatin1String("image")).toString();
            level.sound = attributes.value(QLatin1String("sound")).toString();
            level.fillBackground = attributes.value(QLatin1String("fill_bg")) == QLatin1String("true");
            // The level is appended before its children are read, because readItem adds to the
            // last level of the list.
            levels << level;
            readConfig(reader, name, depth + 1);
        } else if (name == QLatin1String("item") && endName == QLatin1String("level") && !levels.isEmpty()) {
            // readItem looks only at the attributes, so the element still has to be skipped to its
            // end.
            readItem(reader);
            game7Skip(reader, name);
        } else if (name == QLatin1String("graphics") && endName == QLatin1String("game")) {
            readConfig(reader, name, depth + 1);
        } else if (name == QLatin1String("continue") && endName == QLatin1String("graphics")) {
            const QString path = gamePath(attributes.value(QLatin1String("src")).toString());
            continuePixmap = path.isEmpty() ? QPixmap() : QPixmap(path);
            // A width or height of 0 leaves the choice to layoutAreas, which then takes a share of
            // the widget.
            continueWidth = gameXmlInt(attributes.value(QLatin1String("width")).toString());
            continueHeight = gameXmlInt(attributes.value(QLatin1String("height")).toString());
            game7Skip(reader, name);
        } else {
            game7Skip(reader, name);
        }
    }
}

// Attributes tested with has() leave the member as it is when they are missing, while
// shuffle_levels and the final picture are set each time.
void Game7ItemW::readGameAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const auto has = [&attributes](const char *name) { return attributes.hasAttribute(QLatin1String(name)); };
    const auto value = [&attributes](const char *name) { return attributes.value(QLatin1String(name)).toString(); };
    const int version = gameXmlInt(value("version"));
    // Below version 2 the tiles are shuffled whatever the attribute says; from 2 on only "true"
    // does it.
    shuffle = version >= 2 ? value("shuffle") == QLatin1String("true") : true;
    shuffleLevels = value("shuffle_levels") == QLatin1String("true");
    if (has("shuffle_keep_first"))
        keepFirst = value("shuffle_keep_first") == QLatin1String("true");
    if (version >= 4)
        direction = value("direction");
    // A game that names no final picture, or one that cannot be read, ends
    // on the board of its last level.
    const QString final = value("final_image");
    const QString finalPath = final.isEmpty() ? QString() : gamePath(final);
    finalImage = finalPath.isEmpty() ? QPixmap() : QPixmap(finalPath);
    // "0.8" gives 0.8. A number with a comma is passed over and the former scale stays, while
    // other unreadable text gives 0, which layoutPieces turns into a font of one pixel.
    if (has("font_scale") && !value("font_scale").contains(QLatin1Char(','))) {
        bool ok = false;
        fontScale = value("font_scale").toDouble(&ok);
        if (!ok)
            fontScale = 0;
    }
    if (has("font"))
        font.setFamily(value("font"));
    if (has("layout"))
        layoutKind = value("layout");
    const QString height = value("image_height");
    // "25%" becomes 0.25, and a value without the percent sign is ignored. A negative member tells
    // layoutAreas to use its own default.
    if (has("image_height") && height.endsWith(QLatin1Char('%')))
        imageHeight = gameXmlInt(height.left(height.size() - 1)) / 100.0;
}

// Packs the kind of an item into its text. The brackets go on first and the "#" after them, so a
// fixed picture becomes "#<dog.png>". Only correct items can be fixed, and their order in the file
// is the order of the answer. An item without a source is dropped.
void Game7ItemW::readItem(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString source = attributes.value(QLatin1String("src")).toString();
    if (source.isEmpty())
        return;
    QString text = source;
    if (attributes.hasAttribute(QLatin1String("image")))
        text = QLatin1Char('<') + source + QLatin1Char('>');
    Game7PlayLevel &level = levels.last();
    if (attributes.value(QLatin1String("correct")) == QLatin1String("true")) {
        if (attributes.value(QLatin1String("static")) == QLatin1String("true"))
            text.prepend(QLatin1Char('#'));
        level.correctItems << text;
    } else {
        level.wrongItems << text;
    }
}

// --- Levels ---------------------------------------------------------------

void Game7ItemW::startLevel(int index)
{
    if (levels.isEmpty())
        return;
    if (index < 0)
        index = 0;
    // Going past the last level ends the game but leaves currentLevel and the pieces alone, so the
    // last board stays visible below the final picture.
    if (index >= levels.size()) {
        gameDone = true;
        update();
        return;
    }
    // Happens at each new round, also when the game is played again. It must come before the
    // reference to the level is taken, as the swaps would put another level in that place.
    if (index == 0 && shuffleLevels)
        shuffleLevelOrder();
    currentLevel = index;
    levelDone = false;
    filled = 0;
    clearPieces();
    const Game7PlayLevel &level = levels.at(index);
    const QString imagePath = gamePath(level.image);
    levelImage = GameItemPixmap(imagePath.isEmpty() ? QPixmap() : QPixmap(imagePath));
    levelImage.setBox(imageRect);
    // Wrong items come first, so without shuffling they lead the pool. With "c" wrong and "a",
    // "b", "a" correct, the tiles are c, a, b and the targets a, b, a.
    for (const QString &text : level.wrongItems)
        addTile(text);
    for (const QString &text : level.correctItems) {
        addTile(text);
        auto *target = new Game7PlayPiece;
        target->text = text;
        // Without its "#" a fixed picture has the bracketed form that pictureOf recognises.
        const QString shown = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
        target->picture = GameItemPixmap(pictureOf(shown));
        targets << target;
    }
    if (shuffle)
        shuffleTileOrder();
    layoutPieces();
    // Fixed entries at the start of the answer are settled at once, without counting a move. A
    // level that has nothing else is complete from the beginning.
    advanceFilled(false);
    update();
}

// Equal texts share one tile. That is enough for a word needed twice, since dragging takes a copy
// and leaves the tile in the pool.
void Game7ItemW::addTile(const QString &text)
{
    if (game7PassedEntry(text))
        return;
    for (const Game7PlayPiece *tile : qAsConst(tiles)) {
        if (tile->text == text)
            return;
    }
    auto *tile = new Game7PlayPiece;
    tile->text = text;
    tile->picture = GameItemPixmap(pictureOf(text));
    tiles << tile;
}

// Each place from the end trades with a random one at or before it. The bound of i + 1 lets a tile
// also stay where it is, which keeps all orders equally likely.
void Game7ItemW::shuffleTileOrder()
{
    // A fresh order at every start of the program too (an unseeded qrand
    // gave every start the same one).
    for (int i = tiles.size() - 1; i >= 1; --i)
        tiles.swapItemsAt(i, int(QRandomGenerator::global()->bounded(quint32(i + 1))));
}

// The same method above a fixed start k. With four levels and the first one kept, i = 3 picks from
// 1 to 3 and i = 2 from 1 to 2, so level 0 never moves, however often the game is replayed.
void Game7ItemW::shuffleLevelOrder()
{
    if (levels.size() < 2)
        return;
    const int k = keepFirst ? 1 : 0;
    for (int i = levels.size() - 1; i >= k + 1; --i)
        levels.swapItemsAt(i, k + int(QRandomGenerator::global()->bounded(quint32(i - k + 1))));
}

// --- Layout ---------------------------------------------------------------

void Game7ItemW::setPieceRect(Game7PlayPiece *piece, const QRect &rect) const
{
    // Rectangle, corner radius and picture box have to change together, so moves of a piece go
    // through here. A tile of 100 by 80 gets a radius of 8, and its picture 92 by 72, set in by 4.
    // The home position isn't touched.
    piece->rect = rect;
    piece->radius = 0.1 * qMin(rect.width(), rect.height());
    if (!piece->picture.isNull()) {
        const double r = piece->radius;
        piece->picture.setBox(QRect(int(rect.x() + r / 2), int(rect.y() + r / 2), int(rect.width() - r),
                                    int(rect.height() - r)));
    }
}

void Game7ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutAreas();
}

// Splits the widget into picture, answer row, pool and continue button, then fits the pieces
// again. Without any width or height it leaves the former areas.
void Game7ItemW::layoutAreas()
{
    const int W = width();
    const int H = height();
    if (W < 1 || H < 1)
        return;
    // The margin is taken from the height but used in both directions.
    const int m = int(0.05 * H);
    int reserved = 0;
    if (!continuePixmap.isNull()) {
        const int cw = continueWidth != 0 ? continueWidth : int(0.15 * W);
        const int ch = continueHeight != 0 ? continueHeight : int(0.1 * H);
        // Placed in the lower right corner. In 1000 by 600 with default sizes the margin is 30 and
        // the button 150 by 60 at 820, 510.
        continueRect = QRect(W - cw - m, H - ch - m, cw, ch);
        const QSize fitted = GameItem::fitSize(continuePixmap.width(), continuePixmap.height(), cw, ch, true);
        continueDrawRect = QRect(continueRect.x() + int((cw - fitted.width()) * 0.5),
                                 continueRect.y() + int((ch - fitted.height()) * 0.5), fitted.width(),
                                 fitted.height());
        // The strip of the button with its margin is taken off the height for the other areas: 600
        // - 90 leaves 510.
        reserved = m + ch;
    } else {
        continueRect = QRect();
        continueDrawRect = QRect();
    }
    const int B = H - reserved;
    if (layoutKind != QLatin1String("vertical")) {
        // Picture at the left, answer beside it, pool below. With 1000 by 510 and a margin of 30,
        // A is 910, the picture is 364 by 306, and the answer runs from 424 with a width of 546,
        // which ends one margin before the edge.
        const double f = imageHeight < 0 ? 0.6 : imageHeight;
        const int A = W - 3 * m;
        imageRect = QRect(m, m, int(0.4 * A), int(f * B));
        answerRect = QRect(int(0.4 * A + 2 * m), m, int(0.6 * A), imageRect.height());
        // A QRect made from two points includes the second one, hence the 1 taken off.
        poolRect = QRect(QPoint(m, int(2 * m + f * B)), QPoint(W - m - 1, B - m - 1));
    } else {
        // All three stand below each other, and the answer gets 40 percent of what the picture
        // leaves. With the same 510 the picture is 127 high, y0 is 187, the answer is 129 high and
        // the pool starts at 346.
        const double f = imageHeight < 0 ? 0.25 : imageHeight;
        const int y0 = int(2 * m + f * B);
        const double a = (B - y0) * 0.4;
        imageRect = QRect(m, m, W - 2 * m, int(f * B));
        answerRect = QRect(m, y0, W - 2 * m, int(a));
        poolRect = QRect(QPoint(m, int(y0 + m + a)), QPoint(W - m - 1, B - m - 1));
    }
    levelImage.setBox(imageRect);
    layoutPieces();
}

// Finds one size for all tiles, with the proportions of the largest entries, that suits both the
// answer row and the pool. Proportions are measured first, then scaled to the row, then cut down
// to the pool if needed. An early return leaves the rectangles as they were.
void Game7ItemW::layoutPieces()
{
    if (width() < 1 || height() < 1 || targets.isEmpty() || tiles.isEmpty())
        return;
    // Measuring starts from a fixed size, so the result doesn't depend on the font left by the
    // layout before.
    font.setPixelSize(48);
    {
        const QFontMetrics metrics(font);
        const int sp = metrics.horizontalAdvance(QLatin1Char(' '));
        int maxW = 0;
        int maxH = 0;
        for (const Game7PlayPiece *tile : qAsConst(tiles)) {
            // A word gets one blank at each side and one in height; a picture counts with its own
            // size.
            const QSize size = tile->picture.isNull()
                                   ? QSize(metrics.horizontalAdvance(tile->text) + 2 * sp, metrics.height() + sp)
                                   : tile->picture.size();
            maxW = qMax(maxW, size.width());
            maxH = qMax(maxH, size.height());
        }
        if (maxW <= 0 || maxH <= 0)
            return;
        font.setPixelSize(qMax(1, int(maxH * fontScale)));
        const QFontMetrics fitted(font);
        const int space = fitted.horizontalAdvance(QLatin1Char(' '));
        const int n = targets.size();
        int rw = 0;
        // Adds up the length of the whole answer, with a full tile for each free slot and one
        // blank for a gap or a dash.
        for (int k = 0; k < n; ++k) {
            const QString &text = targets.at(k)->text;
            if (text == QLatin1String("_") || text == QLatin1String("-")) {
                rw += space;
            } else if (text.startsWith(QLatin1Char('#'))) {
                const QString shown = text.mid(1);
                rw += shown.startsWith(QLatin1Char('<')) ? maxW : fitted.horizontalAdvance(shown);
                if (k > 0)
                    rw += space;
                if (k < n - 1)
                    rw += space;
            } else {
                rw += maxW;
            }
        }
        const QSize rowFit = GameItem::fitSize(rw, maxH, answerRect.width(), answerRect.height(), true);
        const int fw = rowFit.width();
        const int fh = rowFit.height();
        // The width of a tile once the row is fitted: with tiles of 200 by 100 and a fitted height
        // of 50, G is 100.
        const double G = double(maxW) * fh / maxH;
        // Written as a negation so that it catches a NaN as well.
        if (!(G > 0))
            return;

        // The pool's grid: one row while the tiles fit its width, else more
        // rows until the columns match the pool's aspect.
        const int N = tiles.size();
        int cols = N;
        int rows = 1;
        const int poolW = poolRect.width();
        const int poolH = poolRect.height();
        if (G * N > poolW) {
            if (poolH <= 0 || poolW <= 0)
                return;
            // The number of columns per row of tiles that gives the grid the pool's shape. For a
            // pool of 800 by 400 and tiles of 200 by 100 q is 1; six tiles too wide for one row
            // then fail with two rows of 3, since 3 > 2, and settle at three rows of 2.
            const double q = (double(poolW) / poolH) / (double(maxW) / maxH);
            if (N > std::ceil(q)) {
                for (rows = 2; rows <= N; ++rows) {
                    cols = int(std::ceil(double(N) / rows));
                    if (cols <= q * rows || rows >= N)
                        break;
                }
                rows = qMin(rows, N);
            }
        }
        const QSize grid = GameItem::fitSize(maxW * cols, maxH * rows, poolW, poolH, true);
        int cellW = grid.width() / cols;
        int cellH = 0;
        QSize gridSize;
        // A pool with room to spare doesn't make tiles larger than the answer row can hold.
        if (cellW > G) {
            cellW = int(G);
            cellH = fh;
            gridSize = QSize(cellW * cols, fh * rows);
        } else {
            cellH = grid.height() / rows;
            gridSize = grid;
        }
        // Four percent of the cell height is taken off twice in each direction, which leaves the
        // gaps between the tiles: a cell 100 high holds a tile of 92.
        const int pad = int(0.04 * cellH);
        const int tw = cellW - 2 * pad;
        const int th = cellH - 2 * pad;
        if (tw <= 0 || th <= 0)
            return;
        font.setPixelSize(qMax(1, int(th * fontScale)));
        // The row shrinks along with the tiles: fitted to 500 with G at 100, tiles of 92 make it
        // 460. Painting and dropping both centre the row by this width.
        rowWidth = int(fw * tw / G);
        const int x0 = poolRect.x() + int((poolW - gridSize.width()) * 0.5);
        const int y0 = poolRect.y() + int((poolH - gridSize.height()) * 0.5);
        for (int i = 0; i < N; ++i) {
            Game7PlayPiece *tile = tiles.at(i);
            const int c = i % cols;
            const int r = i / cols;
            setPieceRect(tile, QRect(x0 + c * cellW, y0 + r * cellH, tw, th));
            // The spot in the pool is copied with the tile when a drag starts and is where a
            // refused copy flies back to.
            tile->homeX = tile->rect.x();
            tile->homeY = tile->rect.y();
        }
        int widest = 0;
        const QFontMetrics tileMetrics(font);
        for (const Game7PlayPiece *tile : qAsConst(tiles)) {
            if (tile->picture.isNull())
                widest = qMax(widest, tileMetrics.horizontalAdvance(tile->text));
        }
        // One font serves all tiles, so the longest word sets the limit. At size 40, with a word
        // 160 wide, tiles of 100 and a scale of 0.8, the size becomes 20.
        if (widest > tw * fontScale)
            font.setPixelSize(qMax(1, int(font.pixelSize() * tw * fontScale / widest)));
    }
    update();
}

// --- Play -----------------------------------------------------------------

void Game7ItemW::showSolutionColour(const QColor &colour)
{
    slotColour = colour;
    // Starting a running timer begins its time anew, so the colour lasts three seconds from the
    // latest call.
    colourTimer.start(3000);
    update();
}

void Game7ItemW::slot_resetSolutionColor()
{
    slotColour = QColor(QStringLiteral("#fefae9"));
    update();
}

// Counts a placed tile if asked to, then steps over the fixed entries that follow it. For "a",
// "-", "b" the first tile takes filled from 0 to 2 in either direction, as the dash is settled
// along with it. When nothing is left, the level is complete.
void Game7ItemW::advanceFilled(bool count)
{
    if (count)
        ++filled;
    const int n = targets.size();
    if (direction != QLatin1String("right")) {
        for (int i = filled; i < n && game7PassedEntry(targets.at(i)->text); ++i)
            ++filled;
    } else {
        // From the right the next entry lies at n - filled - 1, so the index falls while the count
        // rises.
        for (int i = n - filled - 1; i >= 0 && game7PassedEntry(targets.at(i)->text); --i)
            ++filled;
    }
    if (filled >= n)
        levelDone = true;
}

// The checks go from the topmost state down: an enlarged picture, a finished game, a completed
// level, then play. A press that closes an overlay does nothing else, so it can't pick up a tile
// hidden below.
void Game7ItemW::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    pressPoint = p;
    if (showLevelImage) {
        showLevelImage = false;
        update();
        return;
    }
    if (gameDone) {
        startLevel(0);
        gameDone = false;
        update();
        return;
    }
    if (currentLevel < 0 || currentLevel >= levels.size())
        return;
    const Game7PlayLevel &level = levels.at(currentLevel);
    if (levelDone) {
        // The next level starts only from the picture or the continue button; a press elsewhere
        // replays the sound of the level, if it has one.
        if (imageRect.contains(p) || continueRect.contains(p))
            startLevel(currentLevel + 1);
        else if (item && !level.sound.isEmpty())
            item->playSound(level.sound, false);
        return;
    }
    if (imageRect.contains(p)) {
        // Without a sound the press enlarges the level picture instead.
        if (level.sound.isEmpty()) {
            showLevelImage = true;
            update();
            return;
        }
        if (item)
            item->playSound(level.sound, false);
    } else if (continueRect.contains(p)) {
        // The continue button was pressed before the answer is complete, so the open slots turn
        // red for a while.
        showSolutionColour(QColor(QStringLiteral("#DD5555")));
    }
    // A second mouse button pressed during a drag must not start another copy, as only one index
    // is kept.
    if (dragIndex >= 0)
        return;
    for (const Game7PlayPiece *tile : qAsConst(tiles)) {
        if (!tile->rect.contains(p))
            continue;
        // The copy takes the tile's pool position as its home, while the tile itself stays
        // available for further use.
        auto *piece = new Game7PlayPiece(*tile);
        piece->placed = piece->flying = piece->discard = false;
        movingPieces << piece;
        dragIndex = movingPieces.size() - 1;
        break;
    }
}

void Game7ItemW::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    const int dx = pressPoint.x() - p.x();
    const int dy = pressPoint.y() - p.y();
    // Up to 5 pixels of movement still count as a click. The event that passes this limit only
    // sets the flag and leaves pressPoint alone, so the next one makes up the whole distance.
    if (!moved) {
        if (std::abs(dx) > 5 || std::abs(dy) > 5)
            moved = true;
        return;
    }
    if (dragIndex < 0 || dragIndex >= movingPieces.size())
        return;
    Game7PlayPiece *piece = movingPieces.at(dragIndex);
    // The difference is the old point minus the new, hence the minus signs: from 100 to 108 dx is
    // -8 and the piece moves 8 to the right.
    setPieceRect(piece, piece->rect.translated(-dx, -dy));
    update();
    pressPoint = p;
}

void Game7ItemW::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    if (dragIndex >= 0 && dragIndex < movingPieces.size()) {
        Game7PlayPiece *piece = movingPieces.at(dragIndex);
        const int n = targets.size();
        // The only slot that can be filled now. With five entries and one settled it is 1 from the
        // left and 3 from the right.
        const int s = direction == QLatin1String("right") ? n - filled - 1 : filled;
        if (!piece->flying) {
            // The piece must be released over the answer area, or merely clicked, and its text
            // must be the one expected next. A word that belongs to a later slot is refused.
            const bool accepted = filled >= 0 && filled < n && s >= 0 && s < n
                                  && (answerRect.contains(p) || !moved) && targets.at(s)->text == piece->text;
            if (!accepted) {
                // Its home is still the place in the pool, where slot_step will delete it.
                piece->discard = true;
            } else {
                double x = int((answerRect.width() - rowWidth) * 0.5 + answerRect.x());
                const int y = int((answerRect.height() - piece->rect.height()) * 0.5 + answerRect.y());
                const QFontMetrics metrics(font);
                const int sp = metrics.horizontalAdvance(QLatin1Char(' '));
                // Walks over the entries before the slot with the widths paintGame uses, to find
                // the slot's left edge.
                for (int k = 0; k < s; ++k) {
                    const QString &text = targets.at(k)->text;
                    if (text == QLatin1String("_") || text == QLatin1String("-")) {
                        x += sp;
                    } else if (text.startsWith(QLatin1Char('#')) && !game7IsPictureText(text.mid(1))) {
                        x += metrics.horizontalAdvance(text.mid(1));
                        if (k > 0)
                            x += sp;
                        if (k < n - 1)
                            x += sp;
                    } else {
                        // Free slots and fixed pictures take one tile's width.
                        x += piece->rect.width();
                    }
                }
                piece->homeX = int(x);
                piece->homeY = y;
                piece->placed = true;
                // Runs after the target position is worked out, because it changes filled. The
                // level can thus be complete while the last tile is still in the air.
                advanceFilled(true);
            }
        }
        // Accepted or refused, from here on the timer moves the piece.
        piece->flying = true;
        update();
    }
    dragIndex = -1;
    moved = false;
}

// Each step covers 40 percent of the way that remains, so a piece starts fast and slows down. From
// 100 pixels away it goes to about 60, 36, 22 and 13, and the step after that ends the flight.
void Game7ItemW::slot_step()
{
    bool anyFlying = false;
    QList<int> removed;
    for (int i = 0; i < movingPieces.size(); ++i) {
        Game7PlayPiece *piece = movingPieces.at(i);
        if (!piece->flying)
            continue;
        anyFlying = true;
        const double d = QLineF(piece->rect.topLeft(), QPoint(piece->homeX, piece->homeY)).length();
        // Within 20 pixels a refused copy is taken away, while an accepted one jumps to its exact
        // place and stays in the list, at rest.
        if (d < 20) {
            if (piece->discard) {
                removed << i;
                continue;
            }
            piece->flying = false;
            setPieceRect(piece, QRect(QPoint(piece->homeX, piece->homeY), piece->rect.size()));
        } else {
            const double x = piece->rect.x() + (piece->homeX - piece->rect.x()) * 0.4;
            const double y = piece->rect.y() + (piece->homeY - piece->rect.y()) * 0.4;
            setPieceRect(piece, QRect(QPoint(int(std::lround(x)), int(std::lround(y))), piece->rect.size()));
        }
    }
    // Deleting from the back keeps the remaining collected indexes valid.
    for (int k = removed.size() - 1; k >= 0; --k) {
        const int index = removed.at(k);
        delete movingPieces.takeAt(index);
        // The user may already be dragging another piece, whose index moves down with each removal
        // before it: after piece 1 goes, 3 becomes 2.
        if (dragIndex == index)
            dragIndex = -1;
        else if (dragIndex > index)
            --dragIndex;
    }
    if (anyFlying)
        update();
}

// --- What the item draws --------------------------------------------------

QPixmap Game7ItemW::overlayPixmap() const
{
    // The end of the game takes precedence over an enlarged level picture. Without a final picture
    // this is null and nothing covers the board.
    if (gameDone)
        return finalImage;
    if (showLevelImage)
        return levelImage;
    return QPixmap();
}

// Tiles are laid out in one common size, so the first speaks for all.
QSize Game7ItemW::tileSize() const
{
    return tiles.isEmpty() ? QSize(-1, -1) : tiles.first()->rect.size();
}

// The white ground is a setting of the level and serves its enlarged picture; the final picture
// goes without.
bool Game7ItemW::overlayNeedsBackground() const
{
    if (gameDone)
        return false;
    return currentLevel >= 0 && currentLevel < levels.size() && levels.at(currentLevel).fillBackground;
}

void Game7ItemW::paintEvent(QPaintEvent *event)
{
    if (item)
        item->paintGame(event);
}

// Gives a rectangle as "x,y,width,height" in screen coordinates, or in the widget's own when it
// isn't shown in a scene.
QString Game7ItemW::onScreen(const QRect &rect) const
{
    QRect r = rect;
    if (item && item->scene() && !item->scene()->views().isEmpty() && item->widget()) {
        const QGraphicsView *view = item->scene()->views().first();
        // The way leads from this widget to the one in the proxy, then through item, scene and
        // viewport to the screen. Mapping two opposite corners brings the zoom in: at 2, an area
        // of 100 by 50 becomes 200 by 100. Only the scene's first view is used.
        const QPoint inProxy = mapTo(item->widget(), rect.topLeft());
        const QPoint a = view->viewport()->mapToGlobal(view->mapFromScene(item->mapToScene(QPointF(inProxy))));
        const QPoint b = view->viewport()->mapToGlobal(
            view->mapFromScene(item->mapToScene(QPointF(inProxy + QPoint(rect.width(), rect.height())))));
        r = QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
    }
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Sums up the game in one line of key=value pairs. The states are tested in order, so a finished
// game isn't told as merely complete. The level is counted from 0 and is -1 when none has started.
QString Game7ItemW::describe() const
{
    QString state;
    if (levels.isEmpty())
        state = QStringLiteral("empty");
    else if (gameDone)
        state = QStringLiteral("finished");
    else if (levelDone)
        state = QStringLiteral("complete");
    else
        state = QStringLiteral("playing");
    QString overlay = QStringLiteral("none");
    if (gameDone && !finalImage.isNull())
        overlay = QStringLiteral("final");
    else if (showLevelImage)
        overlay = QStringLiteral("level");
    QStringList pool;
    // Pool entries read like "cat@10,20,92,40" and are separated by semicolons, since the
    // rectangles use commas.
    for (const Game7PlayPiece *tile : tiles)
        pool << tile->text + QLatin1Char('@') + onScreen(tile->rect);
    QStringList placed;
    // Copies being dragged or flying back are left out here, though the moving count includes
    // them.
    for (const Game7PlayPiece *piece : movingPieces) {
        if (piece->placed)
            placed << piece->text + (piece->flying ? QStringLiteral(":flying") : QString());
    }
    QStringList answer;
    for (const Game7PlayPiece *target : targets)
        answer << target->text;
    // The last arg call fills five or more places in one pass. A word that itself contains
    // something like "%9" therefore isn't taken for a place to fill.
    return QStringLiteral("state=%1 level=%2/%3 filled=%4 overlay=%5 framed=%6 moving=%7 answer=%8 image=%9 "
                          "row=%10 continue=%11 placed=%12 pool=%13")
        .arg(state)
        .arg(currentLevel)
        .arg(levels.size())
        .arg(filled)
        .arg(overlay)
        .arg(levelDone && !gameDone && !levelImage.isNull() ? QStringLiteral("yes") : QStringLiteral("no"))
        .arg(movingPieces.size())
        .arg(answer.join(QLatin1Char('|')), onScreen(imageRect), onScreen(answerRect),
             onScreen(continueRect), placed.join(QLatin1Char('|')), pool.join(QLatin1Char(';')));
}

} // namespace zt
