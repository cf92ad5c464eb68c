/*
 * Steers the car sideways and keeps its picture and size. A call to steer changes the speed by
 * half a pixel, moves the widget within the range last given to setXRange and stores the speed as
 * a ratio for the painter. The road calls setWidthKeepAspect and setXRange when its own layout
 * changes.
 */
#include "games/car/game3itemcar.h"

#include "games/car/game3config.h"
#include "games/car/game3itemw.h"

namespace zt {

Game3ItemCar::Game3ItemCar(Game3ItemW *widget) : m_widget(widget)
{
    loadPixmap();
}

void Game3ItemCar::loadPixmap()
{
    const bool top = m_widget && m_widget->config()->view == QLatin1String("top");
    m_pixmap = QPixmap(top ? QStringLiteral(":/games/game3/resources/images/game3/carTop.png")
                           : QStringLiteral(":/games/game3/resources/images/game3/carPerspective.png"));
    if (!m_pixmap.isNull())
        setFixedSize(m_pixmap.size());
}

void Game3ItemCar::steer(int direction)
{
    if (direction > 0) {
        if (m_vx < m_maxSpeed)
            m_vx += 0.5;
    } else if (direction < 0) {
        if (m_vx > -m_maxSpeed)
            m_vx -= 0.5;
    } else if (m_vx > 0.5) {
        // With no key held the speed falls by 0.5 a call: 1.5 gives 1, then 0.5, then 0.
        m_vx -= 0.5;
    } else if (m_vx < -0.5) {
        m_vx += 0.5;
    } else {
        m_vx = 0;
    }
    double newX = x() + m_vx;
    if (newX < m_minX) {
        newX = m_minX;
        m_vx = 0;
    }
    // Tested last, so the right edge wins when the range is narrower than the car.
    if (newX > m_maxX - width()) {
        newX = m_maxX - width();
        m_vx = 0;
    }
    move(int(newX), y());
    m_steerRatio = m_vx / m_maxSpeed;
}

void Game3ItemCar::setWidthKeepAspect(int w)
{
    if (m_pixmap.isNull() || m_pixmap.width() <= 0 || w <= 0)
        return;
    setFixedSize(w, int(double(m_pixmap.height()) / m_pixmap.width() * w));
}

void Game3ItemCar::setMaxSpeed(int v)
{
    // A steering speed of 0 would make the steering ratio infinite.
    if (v > 0)
        m_maxSpeed = v;
}

void Game3ItemCar::setXRange(int min, int max)
{
    m_minX = min;
    m_maxX = max;
}

QRect Game3ItemCar::hitRect() const
{
    return QRect(x() + 5, y() + 5, width() - 10, height() - 10);
}

} // namespace zt
