/*
 * Moves the worm cell by cell and keeps its segments in a list ordered from the head back to the
 * tail, which is the last entry and exists from construction on. The head itself is only a
 * position and has no entry. Setting a direction moves nothing: move() reads the heading, shifts
 * the head, hands positions down the list, checks for collisions and bites, and restarts the step
 * timer. That timer is started nowhere else, so after setPosition() a call to move() has to set
 * the worm going.
 */
#include "games/caterpillar/game1itemhead.h"

#include "games/caterpillar/game1itempiece.h"
#include "games/caterpillar/game1itemsegment.h"
#include "games/caterpillar/game1itemw.h"

#include <QRectF>
#include <algorithm>

namespace zt {

Game1ItemHead::Game1ItemHead(Game1ItemW *widget) : QObject(widget), m_widget(widget)
{
    addSegment();
    connect(&m_stepTimer, &QTimer::timeout, this, &Game1ItemHead::move);
}

Game1ItemHead::~Game1ItemHead()
{
    qDeleteAll(m_segments);
}

// The sums are both 0 for a reverse, and for 0, 0 on a standing worm. Turning from 1, 0 to 0, 1
// clears m_dx because a is 0, then sets m_dy; passing 0, 0 to a moving worm is accepted and clears
// its heading.
bool Game1ItemHead::setDirection(int a, int b)
{
    if (m_dx + a == 0 && m_dy + b == 0)
        return false;
    if (m_dx == 0 || a == 0)
        m_dx = a;
    if (m_dy == 0 || b == 0)
        m_dy = b;
    return true;
}

void Game1ItemHead::setInterval(int ms)
{
    m_interval = ms;
    if (m_stepTimer.isActive())
        m_stepTimer.setInterval(ms);
}

void Game1ItemHead::setRunning(bool running)
{
    m_dx = 0;
    m_dy = 0;
    m_running = running;
}

void Game1ItemHead::setCellSize(int width, int height)
{
    m_cellWidth = std::max(0, width);
    m_cellHeight = std::max(0, height);
    for (Game1ItemSegment *segment : m_segments)
        segment->setSize(m_cellWidth, m_cellHeight);
}

void Game1ItemHead::setPosition(double x, double y)
{
    m_stepTimer.stop();
    m_x = x;
    m_y = y;
    for (Game1ItemSegment *segment : m_segments)
        segment->setPos(x, y);
}

Game1ItemSegment *Game1ItemHead::addSegment()
{
    auto *segment = new Game1ItemSegment(m_cellWidth, m_cellHeight);
    const int n = m_segments.size();
    if (n == 0) {
        segment->setPos(m_x, m_y);
        m_segments.append(segment);
    } else if (n == 1) {
        segment->setPos(m_x, m_y);
        m_segments.insert(0, segment);
    } else {
        const Game1ItemSegment *before = m_segments.at(n - 2);
        segment->setPos(before->x(), before->y());
        segment->setAngle(before->angle());
        m_segments.insert(n - 1, segment);
    }
    return segment;
}

void Game1ItemHead::setLength(int n)
{
    n = std::max(0, n);
    while (m_segments.size() < n + 1)
        addSegment();
    while (m_segments.size() > n + 1) {
        // The tail moves up into the place of the removed segment, so shortening leaves no hole in
        // front of it.
        Game1ItemSegment *removed = m_segments.takeAt(m_segments.size() - 2);
        Game1ItemSegment *tail = m_segments.last();
        tail->setPos(removed->x(), removed->y());
        tail->setAngle(removed->angle());
        removed->clearPicture();
        delete removed;
    }
}

int Game1ItemHead::firstEmptySegment() const
{
    if (m_segments.size() < 2)
        return -1;
    for (int i = 0; i < m_segments.size() - 1; ++i) {
        if (!m_segments.at(i)->hasPicture())
            return i;
    }
    return -1;
}

void Game1ItemHead::dropBody()
{
    // Unlike setLength(), this leaves the tail where it lies.
    while (m_segments.size() > 1)
        delete m_segments.takeAt(m_segments.size() - 2);
}

void Game1ItemHead::resetBody()
{
    if (m_grow) {
        dropBody();
        return;
    }
    for (int i = 0; i < m_segments.size() - 1; ++i)
        m_segments.at(i)->clearPicture();
}

bool Game1ItemHead::occupies(int px, int py) const
{
    // Containment with the right and bottom edges included.
    const auto inside = [px, py](const QRectF &r) {
        return px >= r.left() && px <= r.right() && py >= r.top() && py <= r.bottom();
    };
    if (inside(QRectF(m_x - m_cellWidth, m_y - m_cellHeight, 3.0 * m_cellWidth, 3.0 * m_cellHeight)))
        return true;
    for (const Game1ItemSegment *segment : m_segments) {
        if (inside(segment->rect()))
            return true;
    }
    return false;
}

void Game1ItemHead::move()
{
    double nx = m_x + m_cellWidth * m_dx;
    double ny = m_y + m_cellHeight * m_dy;
    // Taken before wrapping, as the jump to the far side would otherwise look like a turn back. 90
    // is down, and also a head that stands still.
    int angle = 90;
    if (nx < m_x)
        angle = 180;
    else if (nx > m_x)
        angle = 0;
    else if (ny < m_y)
        angle = 270;
    const QRect area = m_widget->playArea();
    const int left = area.left();
    const int top = area.top();
    const int right = area.right();
    const int bottom = area.bottom();
    const int W = right - left + 1;
    const int H = bottom - top + 1;
    if (m_wrap) {
        if (nx < left)
            nx += W;
        // right is the last pixel inside the area: with left 0, a width of 500 and cells of 50, a
        // step from 450 to 500 passes 499 and wraps to 0.
        if (nx >= right)
            nx -= W;
        if (ny < top)
            ny += H;
        if (ny >= bottom)
            ny -= H;
    } else if (m_running) {
        // A border hit returns before the head or any segment has changed, so the worm stays on
        // its last cell.
        if (nx <= left - m_cellWidth || nx >= right || ny <= top - m_cellHeight || ny >= bottom) {
            m_widget->collision();
            return;
        }
    }
    double targetX = m_x;
    double targetY = m_y;
    int heading = angle;
    m_x = nx;
    m_y = ny;
    m_angle = angle;
    for (Game1ItemSegment *segment : m_segments) {
        const int oldAngle = segment->angle();
        segment->setAngle(heading);
        // A segment already on its target is stacked there, and so are those behind it; they wait
        // until the one ahead has moved off. A stacked worm thus unfolds by one segment per step.
        if (segment->x() == targetX && segment->y() == targetY)
            break;
        const double oldX = segment->x();
        const double oldY = segment->y();
        segment->setPos(targetX, targetY);
        targetX = oldX;
        targetY = oldY;
        heading = oldAngle;
    }
    if (m_running) {
        const QRectF head(m_x, m_y, m_cellWidth, m_cellHeight);
        bool hit = false;
        for (const Game1ItemSegment *segment : m_segments) {
            if (head.intersects(segment->rect())) {
                hit = true;
                m_widget->collision();
                break;
            }
        }
        if (!hit) {
            const QList<Game1ItemPiece *> pieces = m_widget->pieces();
            for (Game1ItemPiece *piece : pieces) {
                if (head.intersects(QRectF(piece->x(), piece->y(), piece->width() - 1, piece->height() - 1))) {
                    bite(piece);
                    break;
                }
            }
        }
    }
    if (m_dx == 0 && m_dy == 0)
        m_stepTimer.stop();
    else if (m_interval != 0)
        m_stepTimer.start(m_interval);
    m_widget->repaint();
}

void Game1ItemHead::bite(Game1ItemPiece *piece)
{
    // The tail is never offered. With no empty body segment left, the new one goes in right before
    // the tail, so the pictures keep the order in which they were eaten.
    int index = firstEmptySegment();
    Game1ItemSegment *segment = index >= 0 ? m_segments.at(index) : addSegment();
    m_widget->eatPiece(piece, segment);
}

} // namespace zt
