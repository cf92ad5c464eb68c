/*
 * Shows a text in a rounded box that can fly to a place, wait there for three seconds and fly
 * home. The state goes from visible to moving, wait, returning and back to visible; tick moves the
 * box and the timer ends the wait. setHome breaks off a flight from any state.
 */
#include "games/car/game3itemscore.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <cstdlib>

namespace zt {

Game3ItemScore::Game3ItemScore(QWidget *parent) : QWidget(parent), m_owner(parent)
{
    m_waitTimer = new QTimer(this);
    m_waitTimer->setSingleShot(true);
    connect(m_waitTimer, &QTimer::timeout, this, &Game3ItemScore::on_waitTimer_timeout);
}

void Game3ItemScore::setText(const QString &text)
{
    m_text = text;
    update();
}

void Game3ItemScore::setHome(int x, int y)
{
    m_homeX = m_targetX = x;
    m_homeY = m_targetY = y;
    m_state = QStringLiteral("visible");
    m_waitTimer->stop();
    move(x, y);
}

void Game3ItemScore::moveTo(int x, int y)
{
    // A new target is taken only at rest; during a flight the call is ignored.
    if (m_state != QLatin1String("visible"))
        return;
    m_targetX = x;
    m_targetY = y;
    m_state = QStringLiteral("moving");
}

void Game3ItemScore::tick()
{
    const bool moving = m_state == QLatin1String("moving");
    if (!moving && m_state != QLatin1String("returning"))
        return;
    // Within one step on both axes the box jumps onto the target, so it cannot overshoot and swing
    // around it.
    if (std::abs(x() - m_targetX) <= m_step && std::abs(y() - m_targetY) <= m_step) {
        move(m_targetX, m_targetY);
        if (moving) {
            m_state = QStringLiteral("wait");
            m_waitTimer->start(3000);
        } else {
            m_state = QStringLiteral("visible");
        }
        return;
    }
    // The angle points from the target to the box, so the step is subtracted.
    const float a = std::atan2(float(y() - m_targetY), float(x() - m_targetX));
    move(int(x() - m_step * std::cos(a)), int(y() - m_step * std::sin(a)));
}

void Game3ItemScore::on_waitTimer_timeout()
{
    if (m_state != QLatin1String("wait"))
        return;
    m_state = QStringLiteral("returning");
    m_targetX = m_homeX;
    m_targetY = m_homeY;
}

void Game3ItemScore::fitToText()
{
    const int newWidth = QFontMetrics(font()).width(m_text) + 2 * m_inset;
    // Needs a font sized in pixels; for one sized in points pixelSize() is -1.
    const int newHeight = font().pixelSize() + 2 * m_inset;
    // Keeps the middle in place: shrinking from 100 to 60 moves x by 20. The old size is needed
    // for this, so resize comes after.
    setHome(int(x() + (width() - newWidth) * 0.5), int(y() + (height() - newHeight) * 0.5));
    resize(newWidth, newHeight);
}

void Game3ItemScore::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(QStringLiteral("white")));
    painter.drawRoundedRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)), m_inset, m_inset);
    painter.setFont(font());
    const QRect area = rect().adjusted(m_inset, m_inset, -m_inset, -m_inset);
    const QFontMetrics metrics(font());
    const int textWidth = metrics.width(m_text);
    int x = area.left();
    // 132 centres the text, 1 leaves it at the left, and other values put it at the right.
    if (m_alignment == 132)
        x = int((area.width() - textWidth) * 0.5 + m_inset);
    else if (m_alignment != 1)
        x = area.right() + 1 - textWidth;
    painter.drawText(x, area.top() + metrics.ascent(), m_text);
}

} // namespace zt
