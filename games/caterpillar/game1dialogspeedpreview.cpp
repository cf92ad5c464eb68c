/*
 * Moves a red square along a row of four on a timer: setSpeed starts or stops the timer, each
 * timeout runs slot_step, and its repaint draws the square that m_step now names.
 */
#include "games/caterpillar/game1dialogspeedpreview.h"

#include <QPainter>
#include <QTimer>

namespace zt {

Game1DialogSpeedPreview::Game1DialogSpeedPreview(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setMinimumSize(100, 25);
    connect(m_timer, &QTimer::timeout, this, &Game1DialogSpeedPreview::slot_step);
}

void Game1DialogSpeedPreview::setSpeed(int interval)
{
    if (interval > 0) {
        m_timer->setInterval(interval);
        m_timer->start();
    } else {
        m_timer->stop();
    }
}

bool Game1DialogSpeedPreview::isRunning() const
{
    return m_timer->isActive();
}

// The side is 15 % of the width, kept under 60 % of the height. At 100 by 25 both limits are 15,
// so the side becomes 14 and squareTop gives 5.
int Game1DialogSpeedPreview::squareSide(int width, int height)
{
    int side = int(width * 0.15);
    if (side >= height * 0.6)
        side = int(height * 0.6 - 1);
    return side;
}

int Game1DialogSpeedPreview::squareTop(int width, int height)
{
    return int((height - squareSide(width, height)) * 0.5);
}

void Game1DialogSpeedPreview::slot_step()
{
    m_step = m_step + 1 > 3 ? 0 : m_step + 1;
    repaint();
}

void Game1DialogSpeedPreview::paintEvent(QPaintEvent *)
{
    if (rect().isEmpty())
        return;
    const int side = squareSide(width(), height());
    const int top = squareTop(width(), height());
    QPainter painter(this);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(i == m_step ? QBrush(Qt::red) : QBrush(Qt::NoBrush));
        painter.drawRect(i * side, top, side, side);
    }
}

} // namespace zt
