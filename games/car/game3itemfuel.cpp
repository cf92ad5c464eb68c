/*
 * Counts fuel down and up against a maximum and paints the share that is left as a bar.
 */
#include "games/car/game3itemfuel.h"

#include <QPainter>
#include <algorithm>

namespace zt {

void Game3ItemFuel::setMax(int n)
{
    m_fuel = m_fuelMax = n;
}

bool Game3ItemFuel::consume(int n)
{
    // Taking exactly what is left also empties the tank: 5 from 5 gives 0 and false.
    if (m_fuel - n <= 0) {
        m_fuel = 0;
        return false;
    }
    m_fuel -= n;
    return true;
}

void Game3ItemFuel::refill(int n)
{
    m_fuel = std::min(m_fuel + n, m_fuelMax);
}

void Game3ItemFuel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(QColor(QStringLiteral("#999999")));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
    // Without a maximum the gauge stays a grey box, and nothing is divided by 0.
    if (m_fuelMax <= 0)
        return;
    const double r = double(m_fuel) / m_fuelMax;
    // Exactly half is already yellow, exactly a quarter already red.
    const char *colour = r > 0.5 ? "green" : r > 0.25 ? "yellow" : "red";
    painter.setBrush(QColor(QLatin1String(colour)));
    painter.drawRect(QRect(QPoint(1, 1), QPoint(int(r * (width() - 2)), height() - 2)));
}

} // namespace zt
