/*
 * Ties the reading game's widget to its page item and paints that widget's background from here.
 * The header text and font arrive through setters and are used on the speed screen, where the
 * legend is sized afresh from the widget's width and height at each paint. The painter opens on
 * the widget, so paintGame has to run within that widget's paint event.
 */
#include "games/reading/game4item.h"

#include "games/reading/game4itemw.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPen>

namespace zt {

namespace {

// Shared so that legendFont measures exactly the line that paintGame draws.
QString game4itemLegendSecond()
{
    return Game4Item::tr("1–5: rychlosti automatického přepínání");
}

} // namespace

Game4Item::Game4Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : GameItem(view, row, inWindow, homeMode)
{
    m_widget = new Game4ItemW(absoluteFilePath(), this);
    m_widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setGameWidget(m_widget);
    setBackground(QStringLiteral("black"), QString());
}

Game4Item::~Game4Item() = default;

// The size must be in pixels, because paintGame adds pixelSize() to the header's position; a font
// set in points would report -1.
void Game4Item::setHeaderFont(const QString &family, int pixelSize)
{
    m_headerFont.setFamily(family);
    m_headerFont.setPixelSize(pixelSize);
}

void Game4Item::setHeaderText(const QString &text)
{
    m_headerText = text;
}

// For 1300 x 800, b is 100 and top is 500, giving a rectangle at (130, 500) of 1170 x 500. It
// reaches below the widget, so the height is limited by the font size and not by this rectangle.
QRect Game4Item::legendRect(int w, int h)
{
    const int b = w / 13;
    const int top = int(0.5 * h + b);
    return QRect(int(0.1 * w), top, int(0.9 * w), top);
}

// Height first, then width. At 1300 x 800 the space from 500 down to 720 is halved for two lines,
// giving 110 pixels. If the longer line then measures 2080 against the allowed 1040, the size
// drops to 55. In a very low widget the size is not positive, and the header font's own size
// stays.
QFont Game4Item::legendFont(int w, int h) const
{
    const int top = legendRect(w, h).top();
    int size = int((0.9 * h - top) * 0.5);
    QFont font = m_headerFont;
    if (size > 0)
        font.setPixelSize(size);
    const int lineWidth = QFontMetrics(font).width(game4itemLegendSecond());
    if (lineWidth > 0) {
        const double r = double(int(0.8 * w)) / lineWidth;
        if (r < 1) {
            size = int(r * size);
            if (size > 0)
                font.setPixelSize(size);
        }
    }
    return font;
}

void Game4Item::paintGame(QPaintEvent *)
{
    if (!m_widget)
        return;
    QPainter painter(m_widget);
    const int w = m_widget->width();
    const int h = m_widget->height();
    painter.setPen(Qt::NoPen);
    if (m_widget->isSpeedScreen()) {
        painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)), backgroundColor());
        painter.setPen(Qt::white);
        painter.setFont(m_headerFont);
        const QFontMetrics metrics(m_headerFont);
        // The vertical position is the text's baseline, so adding the font size puts the top of
        // the letters at about a fifth of the height.
        painter.drawText(int(0.5 * w - 0.5 * metrics.width(m_headerText)),
                         int(0.2 * h + m_headerFont.pixelSize()), m_headerText);
        painter.setFont(legendFont(w, h));
        painter.drawText(legendRect(w, h), Qt::AlignLeft | Qt::TextWordWrap,
                         tr("0: čeká se na kliknutí") + QLatin1Char('\n') + game4itemLegendSecond());
    } else {
        painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)), Qt::black);
    }
    if (isSelected() && !group()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // An outline reaches one pixel past its rectangle on the right and below, hence the
        // adjustment.
        painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)).adjusted(0, 0, -1, -1));
    }
}

void Game4Item::addTypeMenuEntries()
{
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addTypeMenuEntries();
}

void Game4Item::resizeTo(int newWidth, int newHeight)
{
    GameItem::resizeTo(newWidth, newHeight);
}

void Game4Item::slot_configurator()
{
    if (configureGame(QStringLiteral("game4_config.xml")))
        m_widget->resetGame();
}

} // namespace zt
