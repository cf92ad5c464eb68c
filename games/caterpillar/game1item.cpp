/*
 * Puts the caterpillar game on the board as an item: it holds the look (header, colours, grid,
 * worm pictures) and paints the whole scene, while the state of play lives in the Game1ItemW it
 * creates. The configuration setters store the look, and paintGame reads it back at every paint
 * along with the widget's current level, pieces and worm. Painting goes from back to front, so the
 * order of the steps decides what covers what. Pictures pass through scaledOnce, which fits them
 * to the zoom of the view.
 */
#include "games/caterpillar/game1item.h"

#include "common/dialogs/modaldialogs.h"
#include "common/pictures/imagehelpers.h"
#include "games/caterpillar/game1dialog.h"
#include "games/items/gameclasses.h"
#include "games/caterpillar/game1itemchoice.h"
#include "games/caterpillar/game1itemhead.h"
#include "games/caterpillar/game1itempiece.h"
#include "games/caterpillar/game1itemsegment.h"
#include "games/caterpillar/game1itemw.h"

#include <QDir>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>
#include <cmath>
#include <memory>

// Stays outside the namespace because Q_INIT_RESOURCE declares a function that must be found in
// the global one.
static void game1itemInitResources()
{
    Q_INIT_RESOURCE(game1images);
}

namespace zt {

namespace {

// The integer nearest to x, halves away from zero.
int game1Nearest(double x)
{
    return int(std::lround(x));
}

// Reads two hex digits starting at the given index; a pair that is no number counts as 0 instead
// of failing the whole colour.
int game1HexPair(const QString &text, int at)
{
    bool ok = false;
    const int value = text.mid(at, 2).toInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace

// The resources are registered before the worm pictures are loaded from ":/", and m_gameFolder is
// filled before the widget is built with it.
Game1Item::Game1Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : GameItem(view, row, inWindow, homeMode)
{
    game1itemInitResources();
    m_headerFont = QFont(QStringLiteral("Arial"));
    m_headerFont.setPointSize(45);
    setBackground(QStringLiteral("#64ffffff"), QString());
    m_gameFolder = absoluteFilePath();
    m_widget = new Game1ItemW(view, m_gameFolder, this);
    m_widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setGameWidget(m_widget);
    const QString folder = QStringLiteral(":/games/game1/resources/images/game1/");
    m_headImage = QPixmap(folder + QStringLiteral("worm_head.png"));
    m_bodyImage = QPixmap(folder + QStringLiteral("worm_body.png"));
    m_tailImage = QPixmap(folder + QStringLiteral("worm_tail.png"));
    m_legsImage1 = QPixmap(folder + QStringLiteral("worm_legs_ph1.png"));
    m_legsImage2 = QPixmap(folder + QStringLiteral("worm_legs_ph2.png"));
}

Game1Item::~Game1Item() = default;

void Game1Item::addTypeMenuEntries()
{
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addTypeMenuEntries();
}

int Game1Item::runConfigurator(const QDir &folder, int gridWidth, int gridHeight, GraphicsFileItem *runFor)
{
    std::unique_ptr<Game1Dialog> dialog(new Game1Dialog(folder, gameConfiguratorParent()));
    // The preset counts when both sides are positive and is handed over before loadConfig runs.
    if (gridWidth > 0 && gridHeight > 0)
        dialog->presetGridSize(gridWidth, gridHeight);
    dialog->loadConfig();
    return runFor ? runFor->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

// 0 while there is no widget, which runConfigurator takes as no preset.
int Game1Item::presetGridColumns() const
{
    return m_widget ? m_widget->gridColumns() : 0;
}

int Game1Item::presetGridRows() const
{
    return m_widget ? m_widget->gridRows() : 0;
}

void Game1Item::slot_configurator()
{
    // The configurator reads the grid preset (columns and rows) from this item.
    if (configureGame(QStringLiteral("game1_config.xml")))
        m_widget->reloadConfig();
}

// Shared by both header setters. It replaces m_headerFont with a fresh font, so any size set
// earlier is lost and the callers set theirs afterwards. An empty template becomes "@w", the bare
// word.
void Game1Item::setHeaderLook(const QString &headerTemplate, const QString &fontFamily, const QString &textColour,
                              const QString &backgroundColour)
{
    m_headerTemplate = headerTemplate.isEmpty() ? QStringLiteral("@w") : headerTemplate;
    // A name that is no colour gives an invalid colour.
    m_headerTextColour = QColor();
    m_headerTextColour.setNamedColor(textColour);
    m_headerBackground = QColor();
    m_headerBackground.setNamedColor(backgroundColour);
    m_headerFont = QFont(fontFamily);
}

// Here size is the height of the header line in pixels, and the letters take 80 % of it: 50 gives
// a 40-pixel font. With 0 or less the old look is kept, but the stored height makes paintGame
// leave the header out.
void Game1Item::setHeader(const QString &headerTemplate, const QString &fontFamily, int size,
                          const QString &textColour, const QString &backgroundColour)
{
    if (size > 0) {
        setHeaderLook(headerTemplate, fontFamily, textColour, backgroundColour);
        // A size of 1 would give int(0.8) = 0, and a font needs a pixel size above 0.
        m_headerFont.setPixelSize(std::max(1, int(size * 0.8)));
    }
    m_headerHeight = size;
}

// Works the other way round from setHeader: the point size is given and the height of the line
// follows from the font, 1.2 times its metric height, so 50 gives 60. A point size of 0 or less
// keeps the font's default size, and the header is shown all the same.
void Game1Item::setHeaderV1(const QString &headerTemplate, const QString &fontFamily, int pointSize,
                            const QString &textColour, const QString &backgroundColour)
{
    setHeaderLook(headerTemplate, fontFamily, textColour, backgroundColour);
    if (pointSize > 0)
        m_headerFont.setPointSize(std::min(pointSize, 999));
    m_headerHeight = int(1.2 * QFontMetrics(m_headerFont).height());
}

// Nine characters starting with "#" are read as a colour with alpha first: "#80ff0000" becomes red
// 255, green 0, blue 0, alpha 128. Other text goes on as the second argument of setBackground,
// over the same half-clear white that the constructor sets.
void Game1Item::setBackgroundV1(const QString &text)
{
    if (text.size() == 9 && text.startsWith(QLatin1Char('#'))) {
        const QColor colour(game1HexPair(text, 3), game1HexPair(text, 5), game1HexPair(text, 7),
                            game1HexPair(text, 1));
        setBackground(colour.name(QColor::HexArgb), QString());
    } else {
        setBackground(QStringLiteral("#64ffffff"), text);
    }
}

void Game1Item::setGrid(int cellWidth, int cellHeight, bool shown)
{
    m_gridCellWidth = cellWidth;
    m_gridCellHeight = cellHeight;
    m_gridShown = shown;
}

// The level's own header wins over its src. The template is copied first because replace() changes
// the string in place; "Slovo: @w" with "pes" gives "Slovo: pes". Without a current level the
// result is empty.
QString Game1Item::headerText() const
{
    const Game1ItemChoice *choice = m_widget ? m_widget->current() : nullptr;
    if (!choice)
        return QString();
    const QString word = choice->header.isEmpty() ? choice->src : choice->header;
    return QString(m_headerTemplate).replace(QStringLiteral("@w"), word);
}

// The horizontal zoom of the view. The paint methods use it to choose how many pixels a picture is
// scaled to, not where it is drawn: at 2.0 a picture 40 units wide is scaled to 80 pixels and
// still drawn into 40 units, so it stays sharp.
double Game1Item::viewScale() const
{
    return m_view ? m_view->transform().m11() : 1.0;
}

// Keeps one scaled picture per key and makes it again when the source picture or the size differs.
// The smooth flag is not compared, so one key has to be used with one flag. The proportions are
// not kept here; the caller works out both sides. A null picture or an empty size gives a null
// pixmap.
QPixmap Game1Item::scaledOnce(const QString &key, const QPixmap &picture, int width, int height, bool smooth)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return QPixmap();
    Scaled &cached = m_scaled[key];
    const QSize size(width, height);
    if (cached.source != picture.cacheKey() || cached.size != size || cached.picture.isNull()) {
        cached.source = picture.cacheKey();
        cached.size = size;
        cached.picture = scaledPixmap(picture, width, height, Qt::IgnoreAspectRatio,
                                      smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    }
    return cached.picture;
}

// Paints from back to front: header, play area, pieces, the dark veil at the end of a level, the
// worm, the final picture or text, and the selection frame. The worm comes after the veil and so
// stays bright.
void Game1Item::paintGame(QPaintEvent *event)
{
    if (!m_widget)
        return;
    QPainter painter(m_widget);
    if (m_widget->isStartScreen()) {
        paintStartScreen(painter);
        paintSelection(painter);
        return;
    }
    const int W = m_widget->width();
    const int H = m_widget->height();
    // The bare names are the item's own size; W and H above are the size of the widget.
    const int IW = width;
    const int IH = height;
    const double s = viewScale();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(event->rect());
    painter.setBrush(m_headerBackground);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(IW - 1, IH - 1)));

    // The header line: the word, or its pictures.
    const Game1ItemChoice *choice = m_widget->current();
    if (m_headerHeight > 0 && choice) {
        // A level without a header of its own shows its content there, so its type decides;
        // otherwise the kind of the header does.
        const bool pictures = choice->header.isEmpty() ? choice->type == QLatin1String("image")
                                                       : choice->headerIsImage;
        if (!pictures) {
            const QString text = headerText();
            painter.setFont(m_headerFont);
            painter.setPen(m_headerTextColour);
            const int textWidth = QFontMetrics(m_headerFont).width(text);
            painter.drawText(int((IW - textWidth) * 0.5), int(m_headerHeight * 0.8), text);
        } else {
            const QList<QPixmap> &list = m_widget->headerPictures();
            const int n = list.size();
            // The pictures share a row of square slots with sides of 90 % of the header height,
            // and the row is centred. With a height of 100, an item 800 wide and three pictures, q
            // is 90 and free is 530, so they start at 265, 355 and 445.
            const double q = m_headerHeight * 0.9;
            int slotWidth = int(q);
            int free = IW - int(n * q);
            // A single picture is not held to a square: at 200 by 100 its slot becomes 180 wide.
            // The height is tested because it is divided by.
            if (n == 1 && list.first().height() > 0) {
                slotWidth = int(q / list.first().height() * list.first().width());
                free = IW - slotWidth;
            }
            for (int i = 0; i < n; ++i) {
                const QPixmap &picture = list.at(i);
                // A picture that is null is left out but its slot stays empty, so the others keep
                // their places.
                if (picture.isNull())
                    continue;
                const QSize fit = GameItem::fitSize(picture.width(), picture.height(), slotWidth, int(q), true);
                const QPixmap scaled = scaledOnce(QStringLiteral("header%1").arg(i), picture, int(fit.width() * s),
                                                  int(fit.height() * s), false);
                painter.drawPixmap(QRect(int(i * q + free * 0.5), int((m_headerHeight - fit.height()) * 0.5),
                                         fit.width(), fit.height()),
                                   scaled);
            }
        }
    }

    // The play area with its border, background and grid.
    const QRect area = m_widget->playArea();
    // The border shows whether the worm's wrap is on: dotted in the background colour if so, solid
    // black if not.
    if (m_widget->worm()->wrap())
        painter.setPen(QPen(QBrush(backgroundColor()), 5, Qt::DotLine));
    else
        painter.setPen(QPen(QBrush(Qt::black), 3, Qt::SolidLine));
    painter.setBrush(backgroundColor());
    painter.drawRect(area);
    // right() and bottom() of a QRect name the last pixel inside it, hence the + 1 for the full
    // size.
    if (!backgroundImage().isNull())
        painter.drawPixmap(QRect(area.left(), area.top(), area.right() - area.left() + 1,
                                 area.bottom() - area.top() + 1),
                           backgroundImage());
    if (m_gridShown) {
        painter.setPen(QPen(QBrush(Qt::black), 1, Qt::DashLine));
        // A cell size of 0 would never move x on and the loop would not end. Lines fall between
        // cells, not on the border: an area from 0 to 299 with cells of 100 gets lines at 100 and
        // 200.
        if (m_gridCellWidth > 0) {
            for (int x = area.left() + m_gridCellWidth; x < area.right(); x += m_gridCellWidth)
                painter.drawLine(x, area.top(), x, area.bottom());
        }
        if (m_gridCellHeight > 0) {
            for (int y = area.top() + m_gridCellHeight; y < area.bottom(); y += m_gridCellHeight)
                painter.drawLine(area.left(), y, area.right(), y);
        }
    }

    // The pieces.
    const QList<Game1ItemPiece *> &pieces = m_widget->pieces();
    for (int i = 0; i < pieces.size(); ++i) {
        const Game1ItemPiece *piece = pieces.at(i);
        const QPixmap picture = piece->picture();
        if (picture.isNull())
            continue;
        // The key is the index of the piece, so after a change of level the new picture simply
        // takes over the entry.
        const QPixmap scaled = scaledOnce(QStringLiteral("piece%1").arg(i), picture,
                                          game1Nearest(picture.width() * s), game1Nearest(picture.height() * s), true);
        painter.drawPixmap(piece->pictureRect(), scaled);
    }

    const bool final = !m_widget->finalPicture().isNull() || !m_widget->finalText().isEmpty();
    if (final) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QStringLiteral("#99000000")));
        painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 2, H - 2)));
    }
    paintWorm(painter, s);
    if (final)
        paintFinal(painter);
    paintSelection(painter);
}

// Title and, where there is a speed menu, the legend below the middle. The title's font is a fifth
// of the item's height; the legend's size is derived from it.
void Game1Item::paintStartScreen(QPainter &painter)
{
    const int W = m_widget->width();
    const int H = m_widget->height();
    const int IW = width;
    const int IH = height;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_headerBackground);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 1, H - 1)));
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(std::max(1, int(IH * 0.2)));
    painter.setFont(font);
    painter.setPen(m_headerTextColour);
    const QFontMetrics metrics(font);
    const QString header = m_widget->menuHeader();
    painter.drawText(int(IW * 0.5 - metrics.width(header) * 0.5), int(IH * 0.2 + font.pointSize()), header);
    if (!m_widget->hasSpeedMenu())
        return;
    const QString legend = tr("0: čeká se na kliknutí\n1-3: rychlosti automatického přepínání");
    // Measured as one run of text, both lines together, so that the legend
    // fits under the buttons.
    const int w = metrics.width(legend);
    const int h = metrics.height();
    QFont small = font;
    // Shrinks or enlarges by the ratio of the item's width to the measured one: 900 against 1800
    // with a line height of 120 gives 60 pixels. An empty measure would be a division by zero.
    if (w > 0)
        small.setPixelSize(std::max(1, int(double(IW) / w * h)));
    painter.setFont(small);
    // A ninth of the width is left free on both sides: a widget 900 wide has margins of 100 and
    // 700 for the text.
    const int e = W / 9;
    const int lineHeight = QFontMetrics(small).height();
    painter.drawText(QRect(e, int((H + e) * 0.5), W - 2 * e, 2 * lineHeight), legend, QTextOption());
}

// Draws all legs first, then the tail, the bodies from the back forwards with their pictures, and
// the head last, so that each part covers the one behind it. The last segment is the tail, which
// is why the loops start at n - 2; with one segment there is just a tail and a head.
void Game1Item::paintWorm(QPainter &painter, double s)
{
    const Game1ItemHead *worm = m_widget->worm();
    const QList<Game1ItemSegment *> &segments = worm->segments();
    // A null body picture has a width of 0, which P below would divide by.
    if (segments.isEmpty() || m_bodyImage.isNull())
        return;
    const int cw = worm->cellWidth();
    const int ch = worm->cellHeight();
    // Cell pixels per pixel of the artwork: a body picture 200 wide in a cell of 50 gives 0.25.
    // Legs, margins and the overhang of the head are multiplied by it and so keep their proportion
    // to the body.
    const double P = double(cw) / m_bodyImage.width();
    const int n = segments.size();
    if (m_legsShown) {
        for (int i = n - 2; i >= 0; --i) {
            const Game1ItemSegment *segment = segments.at(i);
            const QPixmap &legs = segment->legPhase() == 2 ? m_legsImage2 : m_legsImage1;
            if (legs.isNull())
                continue;
            const int lw = legs.width();
            const int lh = legs.height();
            const int a = int(lw * P);
            const int b = int(lh * P);
            // Centres the legs on the side of the cell. With a cell of 50, P of 0.25 and legs 100
            // by 40, a is 25, b is 10 and o is 12.5; a segment at (100, 200) with angle 0 has its
            // legs at (112, 250) and (112, 190).
            const double o = (cw - lw * P) * 0.5;
            const double x = segment->x();
            const double y = segment->y();
            const int sw = game1Nearest(lw * s);
            const int sh = game1Nearest(lh * s);
            const auto turned = [&](int degrees) {
                return scaledOnce(QStringLiteral("legs%1/%2").arg(segment->legPhase()).arg(degrees),
                                  degrees ? legs.transformed(QTransform().rotate(degrees)) : legs, sw, sh, true);
            };
            // At 0 and 180 the legs stand below and above the cell, at other angles to its right
            // and left, where the sides a and b change places.
            if (segment->angle() == 0 || segment->angle() == 180) {
                painter.drawPixmap(QRect(int(x + o), int(y + ch), a, b), turned(0));
                painter.drawPixmap(QRect(int(x + o), int(y - b), a, b), turned(180));
            } else {
                painter.drawPixmap(QRect(int(x + cw), int(y + o), b, a), turned(270));
                painter.drawPixmap(QRect(int(x - b), int(y + o), b, a), turned(90));
            }
        }
    }
    const Game1ItemSegment *tail = segments.last();
    if (!m_tailImage.isNull()) {
        const QPixmap turned = m_tailImage.transformed(QTransform().rotate(tail->angle()));
        painter.drawPixmap(QRect(int(tail->x()), int(tail->y()), cw, ch),
                           scaledOnce(QStringLiteral("tail%1").arg(tail->angle()), turned, game1Nearest(s * cw),
                                      game1Nearest(s * ch), true));
    }
    const QPixmap body = scaledOnce(QStringLiteral("body"), m_bodyImage, game1Nearest(s * cw), game1Nearest(s * ch), true);
    // 60 pixels of the artwork on either axis, 15 when P is 0.25.
    const int margin = int(P * 60);
    for (int i = n - 2; i >= 0; --i) {
        Game1ItemSegment *segment = segments.at(i);
        painter.drawPixmap(QRect(int(segment->x()), int(segment->y()), cw, ch), body);
        // Comes before the picture, its size and its offset are read, so that these belong to the
        // present cell size.
        segment->fitPictureIfAny(margin, margin);
        const QPixmap picture = segment->picture();
        if (!segment->hasPicture() || picture.isNull())
            continue;
        const int pw = int(segment->pictureWidth());
        const int ph = int(segment->pictureHeight());
        const QPixmap scaled = scaledOnce(QStringLiteral("carried%1").arg(i), picture, game1Nearest(pw * s),
                                          game1Nearest(ph * s), true);
        // pictureX and pictureY are offsets from the corner of the segment, not positions in the
        // widget.
        painter.drawPixmap(QRect(int(segment->x() + segment->pictureX()), int(segment->y() + segment->pictureY()), pw, ph),
                           scaled);
    }
    if (!m_headImage.isNull()) {
        // The head is larger than a cell and sticks out on all sides, by d1 on one axis and d2 on
        // the other, swapped when the worm is turned by a quarter. With P of 0.25 and a cell of 50
        // by 50 it is 72.5 by 100 at angle 0.
        const double d1 = 45 * P;
        const double d2 = 100 * P;
        QRectF head;
        if (worm->angle() == 0 || worm->angle() == 180)
            head = QRectF(worm->x() - d1, worm->y() - d2, 2 * d1 + cw, 2 * d2 + ch);
        else
            head = QRectF(worm->x() - d2, worm->y() - d1, 2 * d2 + cw, 2 * d1 + ch);
        const QPixmap turned = m_headImage.transformed(QTransform().rotate(worm->angle()));
        painter.drawPixmap(QRect(int(head.x()), int(head.y()), int(head.width()), int(head.height())),
                           scaledOnce(QStringLiteral("head%1").arg(worm->angle()), turned,
                                      game1Nearest(s * head.width()), game1Nearest(s * head.height()), true));
    }
}

// Centres the final picture and the text under it as one block. With H of 600 and a line height of
// 75, t is 90 and the picture may be 270 high; at that height it starts at 120 and the text at
// 389. Text alone starts at 255.
void Game1Item::paintFinal(QPainter &painter)
{
    const int W = m_widget->width();
    const int H = m_widget->height();
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(64);
    const QFontMetrics metrics(font);
    const int lh = metrics.height();
    const QString text = m_widget->finalText();
    const QPixmap picture = m_widget->finalPicture();
    // Without text no room is kept, and the picture is centred alone.
    const int t = text.isEmpty() ? 0 : int(lh * 1.2);
    int textTop = int((H - t) * 0.5);
    if (!picture.isNull()) {
        const QSize fit = GameItem::fitSize(picture.width(), picture.height(), int(W * 0.6), int(H * 0.6) - t, true);
        const int left = int((W - fit.width()) * 0.5);
        const int top = int((H - t - fit.height()) * 0.5);
        painter.setPen(QPen(QBrush(Qt::black), int(height * 0.01), Qt::SolidLine));
        painter.setBrush(Qt::white);
        painter.drawRect(QRect(QPoint(left, top), QPoint(left + fit.width() - 1, top + fit.height() - 1)));
        painter.drawPixmap(QRect(left, top, fit.width(), fit.height()), picture);
        textTop = top + fit.height() - 1;
    }
    if (!text.isEmpty()) {
        const int x = int((W - metrics.width(text)) * 0.5);
        painter.setFont(font);
        painter.setPen(QPen(QBrush(Qt::white), 1, Qt::SolidLine));
        painter.drawText(QRectF(x, textTop, W - x, int(lh * 1.2)), text, QTextOption());
    }
}

// An item inside a group gets no frame of its own. The transparent brush leaves the painted game
// visible.
void Game1Item::paintSelection(QPainter &painter)
{
    if (!isSelected() || group())
        return;
    painter.setBrush(Qt::transparent);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // A one-pixel outline reaches one pixel beyond the rectangle's last one, so - 2 puts it on the
    // widget's edge: at a width of 400 the line runs at 399.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(m_widget->width() - 2, m_widget->height() - 2)));
}

} // namespace zt
