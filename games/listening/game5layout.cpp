// The listening game's widget: where the speaker, the feedback picture and the
// continue button sit, the play area left for the cards, and the card grid.

#include "games/listening/game5item.h"
#include "games/listening/game5itemw.h"
#include "games/items/gameitem.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

namespace zt {

namespace {

// The working play area while the speaker and the response take their places.
struct Game5Area {
    double left;
    double top;
    double width;
    double height;
};

// Moves the rectangle by its alignments (its size kept) and takes its strip
// from the area where it would overlap the cards.
void game5PlaceBeside(QRect &rect, const QString &halign, const QString &valign, double mx, double my, double aw0,
                      double ah0, Game5Area &area)
{
    // mx and my are the margins, aw0 and ah0 the area inside them before a strip was taken. An
    // alignment not named below leaves the rectangle and the area as they are in that direction. A
    // rectangle centred both ways takes no strip.
    const int w = rect.width();
    const int h = rect.height();
    if (halign == QLatin1String("left")) {
        rect.moveLeft(int(mx));
        // area.left - mx is the strip already taken on the left, so a second rectangle there adds
        // only what it is wider. With mx 50, widths of 100 and then 150 move area.left to 150 and
        // then to 200.
        if (w > area.left - mx) {
            const double moved = mx + w - area.left;
            area.left = mx + w;
            area.width -= moved;
        }
    } else if (halign == QLatin1String("right")) {
        rect.moveRight(int(mx + aw0));
        if (w > aw0 - area.width)
            area.width = mx + aw0 - w - area.left;
    } else if (halign == QLatin1String("center")) {
        rect.moveLeft(int(mx + (aw0 - w) * 0.5));
    }
    // A rectangle at the left or right has its own column already, so only one centred
    // horizontally costs height.
    const bool centred = halign == QLatin1String("center");
    if (valign == QLatin1String("top")) {
        rect.moveTop(int(my));
        if (centred && h > area.top - my) {
            const double moved = my + h - area.top;
            area.top = my + h;
            area.height -= moved;
        }
    } else if (valign == QLatin1String("bottom")) {
        rect.moveBottom(int(my + ah0));
        if (centred && h > ah0 - area.height)
            area.height = my + ah0 - h - area.top;
    } else if (valign == QLatin1String("center")) {
        rect.moveTop(int(my + (ah0 - h) * 0.5));
    }
}

} // namespace

void Game5ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void Game5ItemW::relayout()
{
    if (width() < 1 || height() < 1)
        return;
    layoutArea();
    if (m_choiceShown)
        layoutBoxes(m_currentChoice);
}

// Starts again from the widget's size at each call: inside margins of 5 % the continue button, the
// speaker and the feedback picture are placed in this order. The result is what layoutBoxes() cuts
// its grid from, so this has to run first.
void Game5ItemW::layoutArea()
{
    const double W = width();
    const double H = height();
    const double mx = W * 0.05;
    const double my = H * 0.05;
    const double aw0 = W - 2 * mx;
    const double ah0 = H - 2 * my;
    Game5Area area{mx, my, aw0, ah0};
    if (!m_continueImage.isNull()) {
        const QSize size = GameItem::fitSize(m_continueImage.width(), m_continueImage.height(), m_continueWidth,
                                             m_continueHeight, true);
        m_continueRect = QRect(int(W - size.width() - mx), int(H - size.height() - my), size.width(), size.height());
        // The strip spans the whole width and includes a margin above the button. On a widget 600
        // high with a button 60 high, 540 - 60 - 30 leaves 450, so the area ends at 480 and the
        // button starts at 510.
        area.height = ah0 - size.height() - my;
    }
    QRect speaker = m_speaker.rect;
    game5PlaceBeside(speaker, m_speaker.halign, m_speaker.valign, mx, my, aw0, ah0, area);
    game5PlaceBeside(m_responseRect, m_responseHAlign, m_responseVAlign, mx, my, aw0, ah0, area);
    // Speaker and feedback picture on the same spot: one of them gives way.
    if (m_speaker.halign == m_responseHAlign && m_speaker.valign == m_responseVAlign) {
        const int spW = speaker.width();
        const int spH = speaker.height();
        const int rsW = m_responseRect.width();
        const int rsH = m_responseRect.height();
        if (m_speaker.halign == QLatin1String("center")) {
            // A quarter of both widths each way sets the centres half the sum apart, so the two
            // just touch: widths of 100 and 60 give 40 each, and 80 is 50 + 30.
            const int l = int((spW + rsW) * 0.25);
            if (spH < rsH) {
                speaker.translate(-l, 0);
                m_responseRect.translate(l, 0);
            } else {
                speaker.translate(l, 0);
                m_responseRect.translate(-l, 0);
            }
        } else if (m_speaker.valign == QLatin1String("top")) {
            // The narrower one moves, so both stay within the strip the wider one needs; at equal
            // widths the feedback picture moves.
            if (spW < rsW)
                speaker.translate(0, rsH);
            else
                m_responseRect.translate(0, spH);
        } else if (m_speaker.valign == QLatin1String("bottom")) {
            if (rsW <= spW)
                m_responseRect.translate(0, -spH);
            else
                speaker.translate(0, -rsH);
        } else {
            // At mid-height both move, the narrower one up: heights of 200 and 100 shift each by
            // 75, which leaves them edge to edge.
            const int l = int((spH + rsH) * 0.25);
            if (rsW <= spW) {
                speaker.translate(0, l);
                m_responseRect.translate(0, -l);
            } else {
                speaker.translate(0, -l);
                m_responseRect.translate(0, l);
            }
        }
    }
    m_speaker.rect = speaker;
    m_areaLeft = area.left;
    m_areaTop = area.top;
    m_areaWidth = area.width;
    m_areaHeight = area.height;
}

// Builds m_boxes anew for one level: measures the largest content, divides the play area into
// cells and gives the cards one common font size. The level is taken by value because the line
// counts are written into its items here.
void Game5ItemW::layoutBoxes(Game5Choice choice)
{
    m_boxes.clear();
    // A fixed size makes the measures independent of the font the last layout left behind. Only
    // the ratio of width to height counts in contentRect().
    m_font.setPixelSize(50);
    // The list must not be empty, as the index of the looks is taken modulo its size.
    if (m_boxStyles.isEmpty())
        m_boxStyles << Game5BoxStyle{QString(), QString(), QColor(Qt::white)};
    const int n = choice.items.size();
    if (n == 0)
        return;
    int contentWidth = 0;
    int contentHeight = 0;
    const bool images = choice.type == QLatin1String("images");
    if (images) {
        for (const Game5ChoiceItem &item : qAsConst(choice.items)) {
            const QPixmap picture = gamePicture(item.src);
            contentWidth = std::max(contentWidth, picture.width());
            contentHeight = std::max(contentHeight, picture.height());
        }
    } else {
        const QFontMetrics metrics(m_font);
        const int blank = metrics.width(QLatin1Char(' '));
        int lines = 1;
        for (Game5ChoiceItem &item : choice.items) {
            // The "#" separates the lines of a card: "ab#cde" has two. The longest line, with a
            // blank at each side, and the highest line count set the proportions for all cards of
            // the level.
            const QStringList parts = item.src.split(QLatin1Char('#'));
            item.lines = parts.size();
            lines = std::max(lines, item.lines);
            for (const QString &line : parts)
                contentWidth = std::max(contentWidth, metrics.width(line) + 2 * blank);
        }
        contentHeight = int((lines + 0.2) * metrics.height());
    }
    int columns = 2;
    if (m_boxStyle == QLatin1String("vertical"))
        columns = 1;
    else if (m_boxStyle == QLatin1String("horizontal"))
        columns = 4;
    // A level with fewer cards than columns gets wider cells. Rows are rounded up: 5 cards in 2
    // columns give (5 + 1) / 2 = 3.
    columns = std::min(columns, n);
    const int rows = (n + columns - 1) / columns;
    const double cellWidth = m_areaWidth / columns;
    const double cellHeight = m_areaHeight / rows;
    if (int(cellHeight * 0.8) > 0)
        m_font.setPixelSize(int(cellHeight * 0.8));
    int next = 0;
    int styleIndex = 0;
    for (int r = 0; next < n; ++r) {
        const int left = n - next;
        int inRow = columns;
        int offset = 0;
        // Only the last row can be short. With 5 cards in 2 columns on an area 900 wide, its
        // single cell of 450 is shifted by 225 for "center" and by 450 for "right"; otherwise it
        // starts at the left.
        if (left < columns) {
            inRow = left;
            if (m_boxAlign == QLatin1String("center"))
                offset = int((m_areaWidth - inRow * cellWidth) * 0.5);
            else if (m_boxAlign == QLatin1String("right"))
                offset = int(m_areaWidth - inRow * cellWidth);
        }
        for (int c = 0; c < inRow; ++c) {
            const Game5ChoiceItem &item = choice.items.at(next++);
            const int top = int(r * cellHeight + m_areaTop);
            const int cellLeft = int(offset + m_areaLeft + c * cellWidth);
            QRect cell(QPoint(cellLeft, top),
                       QPoint(cellLeft + int(cellWidth) - 1, top + int(cellHeight) - 1));
            if (m_showIcons) {
                const double strip = 1.1 * m_iconSize;
                if (m_iconAlign == QLatin1String("top"))
                    cell.setTop(int(cell.top() + strip));
                else if (m_iconAlign == QLatin1String("bottom"))
                    cell.setBottom(int(cell.bottom() - strip));
                else if (m_iconAlign == QLatin1String("left"))
                    cell.setLeft(int(cell.left() + strip));
                else if (m_iconAlign == QLatin1String("right"))
                    cell.setRight(int(cell.right() - strip));
            }
            const Game5BoxStyle &style = m_boxStyles.at(styleIndex);
            // Runs on across the rows and starts with the first look in each layout, so a resize
            // does not change the look of a card.
            styleIndex = (styleIndex + 1) % m_boxStyles.size();
            addBox(contentRect(cell, contentWidth, contentHeight), item, choice.type, style.color,
                   style.background, style.icon);
        }
    }
    // Set only after the last card, since addBox() may shrink the font for each text and the cards
    // share the smallest size.
    for (Game5Box &box : m_boxes)
        box.fontSize = m_font.pixelSize();
}

// The largest rectangle with the content's proportions that fits the cell, less a tenth. Content
// of 100 by 100 in a cell of 400 by 200 becomes 40000 each way, is cut to 400 by 400, then to 200
// by 200, and ends as 180 by 180.
QRect Game5ItemW::contentRect(const QRect &cell, int contentWidth, int contentHeight) const
{
    const double g = cell.width();
    const double h = cell.height();
    const double most = std::max(g, h);
    double m = contentWidth * most;
    double t = contentHeight * most;
    if (m > g) {
        t = t * g / m;
        m = g;
    }
    if (t > h) {
        m = m * h / t;
        t = h;
    }
    const int v = int(m * 0.9);
    const int u = int(t * 0.9);
    int left = 0;
    int top = 0;
    const int centredLeft = int(cell.left() + (g - v) * 0.5);
    const int centredTop = int(cell.top() + (h - u) * 0.5);
    if (m_boxAlign == QLatin1String("center")) {
        left = centredLeft;
        top = centredTop;
    } else if (m_boxAlign == QLatin1String("left")) {
        left = cell.left();
        top = centredTop;
    } else if (m_boxAlign == QLatin1String("right")) {
        left = cell.right() - v;
        top = centredTop;
    } else if (m_boxAlign == QLatin1String("top")) {
        left = centredLeft;
        top = cell.top();
    } else if (m_boxAlign == QLatin1String("bottom")) {
        left = centredLeft;
        top = cell.bottom() - u;
    }
    return QRect(QPoint(left, top), QPoint(left + v - 1, top + u - 1));
}

// Shrinks the font, never enlarges it: a text 300 wide at 60 pixels with 150 allowed gets 30. The
// smaller size stays in m_font for the cards that follow.
void Game5ItemW::fitFontToWidth(const QString &text, double width)
{
    const int textWidth = QFontMetrics(m_font).width(text);
    if (textWidth > 0 && textWidth > width) {
        const int size = int(std::max(0.0, width) / textWidth * m_font.pixelSize());
        if (size > 0)
            m_font.setPixelSize(size);
    }
    shareFont();
}

void Game5ItemW::addBox(const QRect &rect, const Game5ChoiceItem &item, const QString &type, const QColor &colour,
                        const QString &background, const QString &icon)
{
    Game5Box box(item);
    // The rectangle has to be set before loadImage(), which fits the picture into it.
    box.rect = rect;
    if (type == QLatin1String("images")) {
        box.loadImage(gameFile(item.src));
    } else {
        box.text = item.src;
        fitFontToWidth(item.src, 0.8 * rect.width());
    }
    box.color = colour;
    box.background = gamePicture(background);
    box.icon = gamePicture(icon);
    box.lines = item.lines;
    m_boxes << box;
}

} // namespace zt
