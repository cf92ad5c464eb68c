/*
 * Hosts the playing widget of the calendar game and does the drawing for it. The widget holds the
 * state of play, and paintGame asks it for the labels, calendars and ball, then paints them onto
 * it from back to front. The item itself adds only the background and panel colours. The menu
 * entry opens the configurator, and an accepted change makes the widget read its configuration
 * again.
 */
#include "games/bingo/game8item.h"

#include "games/bingo/game8itemw.h"

#include <QMenu>
#include <QPainter>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void game8itemInitResources()
{
    Q_INIT_RESOURCE(game8images);
}

namespace zt {

// The resources are registered before the widget is created, so its pictures can be found from the
// start. m_widget stays null until that constructor returns, which is why paintGame tests it.
Game8Item::Game8Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : GameItem(view, row, inWindow, homeMode)
{
    game8itemInitResources();
    setBackground(QStringLiteral("gray"), QString());
    m_widget = new Game8ItemW(view, absoluteFilePath(), this);
    m_widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setGameWidget(m_widget);
}

Game8Item::~Game8Item() = default;

void Game8Item::setPanelColor(const QString &name)
{
    QColor colour;
    colour.setNamedColor(name);
    if (colour.isValid())
        m_panelColor = colour;
}

void Game8Item::addTypeMenuEntries()
{
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addTypeMenuEntries();
}

void Game8Item::slot_configurator()
{
    if (configureGame(QStringLiteral("game8_config.xml")))
        m_widget->reloadConfig();
}

void Game8Item::paintGame(QPaintEvent *)
{
    if (!m_widget)
        return;
    QPainter painter(m_widget);
    const int w = m_widget->width();
    const int h = m_widget->height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    // For a widget 200 wide this fills columns 1 to 197.
    painter.drawRect(QRect(1, 1, w - 3, h - 3));
    painter.setBrush(m_panelColor);
    painter.drawRect(m_widget->panelRect());

    for (const Game8Label &label : m_widget->headerLabels()) {
        painter.setBrush(label.backColor);
        painter.setFont(label.font);
        painter.setPen(Qt::NoPen);
        painter.drawRect(label.rect);
        QRect text = label.rect;
        // Moves only the left edge, so the text area gets narrower: a label at 10 and 300 wide has
        // its text start at 16.
        text.setLeft(int(text.left() + 0.02 * label.rect.width()));
        painter.setPen(QPen(label.textColor, 1));
        painter.drawText(QRectF(text), label.text, QTextOption());
    }

    const QPixmap top = m_widget->calendarTop();
    const QPixmap bottom = m_widget->calendarBottom();
    for (const Game8Calendar &calendar : m_widget->calendars()) {
        if (!bottom.isNull())
            painter.drawPixmap(calendar.caption.rect, bottom);
        painter.setFont(calendar.caption.font);
        // The offsets move the top left corner while the bottom right one stays. With left 100,
        // width 80 and dx 5, the text gets 105 to 179.
        const QRect caption(QPoint(calendar.caption.rect.left() + calendar.caption.dx,
                                   calendar.caption.rect.top() + calendar.caption.dy),
                            calendar.caption.rect.bottomRight());
        painter.drawText(QRectF(caption), calendar.caption.text, QTextOption());
        if (!top.isNull())
            painter.drawPixmap(calendar.rect, top);
        if (!calendar.pixmap.isNull())
            painter.drawPixmap(calendar.pictureRect, calendar.pixmap);
    }

    const Game8ItemBall &ball = m_widget->ball();
    const QRect r = ball.imageRectOnScreen();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ball.shadowColor.isValid() ? ball.shadowColor : QColor(Qt::transparent));
    painter.drawEllipse(ball.shadowRect);
    if (!ball.pixmap.isNull()) {
        painter.save();
        // The origin moves to the picture's centre so that the rotation turns it about itself.
        // With left 10 and width 41 the centre is 30, and drawing starts at -20 from it, at 10
        // again.
        painter.translate((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
        painter.rotate(ball.angle);
        painter.drawPixmap(QRect(int(-r.width() * 0.5), int(-r.height() * 0.5), r.width(), r.height()), ball.pixmap);
        painter.restore();
    }
    painter.end();
}

} // namespace zt
