/*
 * Hosts the game widget in a page item and does its painting for it. The widget's paint event
 * calls paintGame, which reads the cards, pictures and flags back from the widget and draws them
 * from back to front. Card texts and the overlay have their own helpers, both starting from the
 * font the widget handed over. The state of the round stays in the widget; here it is only read.
 */
#include "games/listening/game5item.h"

#include "games/listening/game5itemw.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPen>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that has to be found at
// global scope.
static void game5itemInitResources()
{
    Q_INIT_RESOURCE(game5images);
}

namespace zt {

Game5Item::Game5Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : GameItem(view, row, inWindow, homeMode)
{
    game5itemInitResources();
    setBackground(QStringLiteral("#ffffffff"), QString());
    m_widget = new Game5ItemW(view, absoluteFilePath(), this);
    m_widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setGameWidget(m_widget);
}

Game5Item::~Game5Item()
{
    // The widget paints through this item: it goes before the item does.
    if (QWidget *hosted = widget()) {
        setWidget(nullptr);
        delete hosted;
    }
    m_widget = nullptr;
}

QColor Game5Item::borderColor(const QColor &fill)
{
    // A card of 200,150,150 has hue 0 and value 200, so its border becomes 200,0,0. A grey has no
    // hue and keeps its grey, whatever the saturation.
    QColor border = fill.toHsv();
    border.setHsv(border.hsvHue(), 255, border.value(), border.alpha());
    return border.toRgb();
}

QColor Game5Item::overlayColor()
{
    return QColor(QStringLiteral("#99000000"));
}

void Game5Item::paintGame(QPaintEvent *)
{
    // m_widget is null until the widget's constructor has returned, and again once the destructor
    // has deleted it.
    if (!m_widget)
        return;
    Game5ItemW &game = *m_widget;
    QPainter painter(m_widget);
    const int w = m_widget->width();
    const int h = m_widget->height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(backgroundColor(), Qt::SolidPattern));
    painter.drawRect(QRect(0, 0, w, h));
    if (!backgroundImage().isNull())
        painter.drawPixmap(QRect(0, 0, w, h), backgroundImage());

    const QList<Game5Box> boxes = game.boxes();
    const int s = game.iconSize();
    const QString align = game.iconAlign();
    for (const Game5Box &box : boxes) {
        painter.setBrush(QBrush(box.color, Qt::SolidPattern));
        // A widget less than 100 pixels high gives width 0 here, which Qt draws as a line one
        // pixel wide.
        painter.setPen(QPen(QBrush(borderColor(box.color)), int(h * 0.01), Qt::SolidLine));
        painter.drawRect(box.rect);
        if (!box.background.isNull())
            painter.drawPixmap(box.rect, box.background);
        if (game.showsIcons() && !box.icon.isNull()) {
            const QRect &r = box.rect;
            const int cx = (r.left() + r.right()) / 2;
            const int cy = (r.top() + r.bottom()) / 2;
            QPoint corner;
            bool placed = true;
            // The icon lies outside the card with a gap of about a tenth of its size. With s = 45
            // and the card's top at 100, it starts at int(100 - 49.5) = 50 and ends at 94.
            if (align == QLatin1String("top"))
                corner = QPoint(int(cx - 0.5 * s), int(r.top() - 1.1 * s));
            else if (align == QLatin1String("bottom"))
                corner = QPoint(int(cx - 0.5 * s), int(r.bottom() + 0.1 * s));
            else if (align == QLatin1String("left"))
                corner = QPoint(int(r.left() - 1.1 * s), int(cy - 0.5 * s));
            else if (align == QLatin1String("right"))
                corner = QPoint(int(r.right() + 0.1 * s), int(cy - 0.5 * s));
            else
                placed = false; // no strip was kept for an icon at another side
            if (placed)
                painter.drawPixmap(QRect(corner, QSize(s, s)), box.icon);
        }
        // A picture takes the place of the text; the text is drawn only when the card has no
        // picture.
        if (!box.image.isNull())
            painter.drawPixmap(box.imageRectOnWidget(), box.image);
        else
            paintCardText(painter, box);
    }
    if (!boxes.isEmpty() && !game.continueImage().isNull())
        painter.drawPixmap(game.continueRect(), game.continueImage());
    const Game5ItemSpeaker &speaker = game.speaker();
    if (!speaker.pixmap.isNull())
        painter.drawPixmap(speaker.scaledRect(), speaker.pixmap);
    if (!game.feedbackImage().isNull())
        painter.drawPixmap(game.responseRect(), game.feedbackImage());
    if (game.isOverlayShown())
        paintOverlay(painter, w, h);
    if (isSelected() && !group()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
    }
}

// Draws the text character by character, because two characters have a meaning of their own: "#"
// starts a new line and "_" becomes a drawn line, the gap to be filled in.
void Game5Item::paintCardText(QPainter &painter, const Game5Box &box)
{
    if (box.text.isEmpty())
        return;
    QFont font = m_gameFont;
    // Qt accepts only pixel sizes above zero, so a smaller value leaves the game font's own size.
    if (int(box.fontSize) > 0)
        font.setPixelSize(int(box.fontSize));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int tw = metrics.width(box.text);
    const int lh = metrics.height();
    const int T = lh * box.lines;
    const int a = metrics.ascent();
    const QRect &r = box.rect;
    const int x0 = r.left() + int((r.width() - tw) * 0.5);
    // x and xr, and likewise y and yb, move by the same amounts throughout, so the rectangle given
    // to drawText keeps the size tw by T while it travels over the card.
    int x = x0;
    int xr = x + tw - 1;
    int y = r.top() + int((r.height() - T) * 0.5);
    int yb = y + T - 1;
    QPen pen(QBrush(m_widget->fontColor()), 1, Qt::SolidLine);
    int g = 0;
    const int underscore = metrics.width(QLatin1Char('_'));
    for (const QChar c : box.text) {
        if (c == QLatin1Char('_')) {
            pen.setWidth(int(T * 0.025));
            painter.setPen(pen);
            // The line lies on the baseline and reaches back by g to close the space after the
            // preceding letter. Further underscores have g = 0 and join end to end, so "___" looks
            // like one line.
            painter.drawLine(x - g, y + a, x + underscore, y + a);
            x += underscore;
            xr += underscore;
            g = 0;
        } else if (c == QLatin1Char('#')) {
            xr += x0 - x;
            // Each new line starts at x0, so the lines share one left edge and are not centred
            // singly.
            x = x0;
            y += lh;
            yb += lh;
            g = 0;
        } else {
            pen.setWidth(1);
            painter.setPen(pen);
            painter.drawText(QRect(x, y, xr - x + 1, yb - y + 1), 0, QString(c));
            // The right bearing is the blank at the letter's right side; part of it is left as a
            // gap. With a bearing of 5 and T = 80 the next line starts int(5 - 2) = 3 pixels
            // further left.
            g = int(metrics.rightBearing(c) - T * 0.025);
            const int advance = metrics.width(c);
            x += advance;
            xr += advance;
        }
    }
}

// Darkens the game and lays a picture, a text or both over it, centred as one block. The text is
// measured first, since the picture gets only the height that the text leaves.
void Game5Item::paintOverlay(QPainter &painter, int w, int h)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(overlayColor(), Qt::SolidPattern));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
    const bool finished = m_widget->isFinished();
    const QPixmap picture = finished ? m_widget->finalImage() : m_widget->hintImage();
    const QString text = finished ? QString() : m_widget->overlayText();
    QFont font = m_gameFont;
    if (int(h * 0.15) > 0)
        font.setPixelSize(int(h * 0.15));
    painter.setFont(font);
    int ah = int(h * 0.9);
    const double aw = w * 0.9;
    int tw = 0;
    int th = 0;
    if (!text.isEmpty()) {
        QFontMetrics metrics(font);
        tw = maxLineWidth(text, metrics) + metrics.width(QStringLiteral("  "));
        if (tw > aw) {
            // The font shrinks in proportion to the excess. In a widget of 1000 by 600 the font
            // starts at 90; a text 1200 wide against the permitted 900 brings it down to int(67.5)
            // = 67.
            const int size = int(font.pixelSize() * aw / tw);
            if (size > 0)
                font.setPixelSize(size);
            painter.setFont(font);
            tw = int(aw);
            metrics = QFontMetrics(font);
        }
        // Measured after the shrinking, with a fifth added to the line height as room around the
        // text.
        th = int((text.count(QLatin1Char('\n')) + 1) * metrics.height() * 1.2);
        ah -= th;
    }
    int ty = 0;
    if (picture.isNull()) {
        ty = int((h - th) * 0.5);
    } else {
        const QSize size = fitSize(picture.width(), picture.height(), int(aw), ah, true);
        const int left = int((w - size.width()) * 0.5);
        const int top = int((h - th - size.height()) * 0.5);
        // A QRect made of two corners includes both of them, hence the - 1.
        const QRect frame(QPoint(left, top), QPoint(left + size.width() - 1, top + size.height() - 1));
        painter.setPen(QPen(QBrush(Qt::black), int(h * 0.01), Qt::SolidLine));
        painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
        painter.drawRect(frame);
        painter.drawPixmap(frame, picture);
        // The text box begins on the frame's lower edge, so the picture and its text touch.
        ty = frame.bottom();
    }
    if (!text.isEmpty()) {
        const QRect box(int((w - tw) * 0.5), ty, tw, th);
        painter.setPen(QPen(QBrush(Qt::black), 3, Qt::SolidLine));
        painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
        painter.drawRect(box);
        painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, text);
    }
}

void Game5Item::addTypeMenuEntries()
{
    // Added before the base class adds its own, so this entry stands above those.
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addTypeMenuEntries();
}

void Game5Item::slot_configurator()
{
    // The game starts again from the file only when the configurator answers true; otherwise the
    // running round goes on untouched.
    if (configureGame(QStringLiteral("game5_config.xml")))
        m_widget->reloadConfig();
}

} // namespace zt
