/*
 * Darkens a page of text row by row and then clears again, driven by one timer and a state. From
 * "visible", start() enters "hide", where a soft-edged band sweeps each row; after the last row
 * hidden() is emitted and "show" thins the cover until shown() and rest. A start position of -1
 * goes through "wait" instead, with everything covered until the time is up. Pace and band width
 * come from the owner's width, painting from this widget's own size.
 */
#include "games/reading/game4itemfade.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace zt {

namespace {

const QString game4fadeVisible = QStringLiteral("visible");
const QString game4fadeHide = QStringLiteral("hide");
const QString game4fadeShow = QStringLiteral("show");
const QString game4fadeWait = QStringLiteral("wait");

} // namespace

Game4ItemFade::Game4ItemFade(QWidget *owner, QWidget *parent) : QWidget(nullptr), m_owner(owner)
{
    setParent(parent);
    // Clicks pass through the cover to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_moveTimer, &QTimer::timeout, this, &Game4ItemFade::on_moveTimer_timeout);
}

Game4ItemFade::~Game4ItemFade() = default;

double Game4ItemFade::bandWidth() const
{
    return 0.1 * (m_owner ? m_owner->width() : 0);
}

// The only place where the set opacity becomes the painted one, so a setAlpha during a run shows
// from the next rest on.
void Game4ItemFade::toRest()
{
    m_state = game4fadeVisible;
    m_rowsDone = 0;
    m_pos = 0;
    m_alpha = m_alphaSetting;
}

void Game4ItemFade::start(int duration, int startPosition)
{
    // The waiting form is accepted in any state and uses the timer for one long interval; a sweep
    // starts only from rest.
    if (startPosition == -1) {
        m_state = game4fadeWait;
        m_moveTimer.start(std::max(0, duration));
        m_pos = 1.1 * width();
        m_rowsDone = m_rows;
        repaint();
        return;
    }
    if (m_state != game4fadeVisible)
        return;
    // No pace from a duration of nothing.
    if (duration <= 0)
        duration = 500;
    m_pos = startPosition;
    // The start position serves as the right margin too: 100 in a width of 1000 ends the rows at
    // 900.
    m_rowEnd = width() - startPosition;
    m_state = game4fadeHide;
    m_rowsDone = 0;
    // Pixels per tick: an owner 1000 wide, 2000 ms and a tick of 20 ms would give 10.
    m_step = double(m_owner ? m_owner->width() : 0) / duration * m_interval;
    m_moveTimer.start(m_interval);
}

void Game4ItemFade::reset()
{
    toRest();
    m_moveTimer.stop();
    repaint();
}

void Game4ItemFade::finish()
{
    if (m_state == game4fadeHide) {
        // Multiplying by the rows makes a full sweep of all of them last about 500 ms, so with 4
        // rows each takes about 125.
        m_step = double(m_owner ? m_owner->width() : 0) / 500 * m_interval * m_rows;
    } else if (m_state == game4fadeShow) {
        // start() refuses a sweep unless the state is "visible", so the rest comes first.
        toRest();
        start(500, 0);
    } else {
        m_moveTimer.stop();
    }
    repaint();
}

bool Game4ItemFade::isMoving() const
{
    return m_state == game4fadeHide || m_state == game4fadeShow;
}

void Game4ItemFade::setRows(int rows)
{
    m_rows = rows;
    // While fading, all rows count as done; without this a new row count would leave part of the
    // page uncovered or begin a band again.
    if (m_state == game4fadeShow)
        m_rowsDone = rows;
}

void Game4ItemFade::setAlpha(int alpha)
{
    m_alphaSetting = std::min(255, std::max(0, alpha));
}

void Game4ItemFade::setShowState()
{
    m_state = game4fadeShow;
}

void Game4ItemFade::on_moveTimer_timeout()
{
    if (m_state == game4fadeHide) {
        m_pos += m_step;
        // m_pos is the front of the band, so a row is done only when the band's tail has passed
        // its end too.
        if (m_pos >= m_rowEnd + bandWidth()) {
            ++m_rowsDone;
            if (m_rowsDone < m_rows) {
                m_pos = 0;
            } else {
                m_pos = bandWidth() + width();
                m_state = game4fadeShow;
                emit hidden();
            }
        }
    } else if (m_state == game4fadeShow) {
        // From 255 the cover needs 16 ticks to reach 15, and the next one ends the fade.
        if (m_alpha > 15) {
            m_alpha -= 15;
        } else {
            // At rest before the signal, so that a connected slot can call start() at once. If
            // none does, the next tick stops the timer.
            toRest();
            emit shown();
        }
    } else if (m_state == game4fadeWait) {
        m_state = game4fadeShow;
        m_moveTimer.start(m_interval);
        emit hidden();
    } else {
        m_moveTimer.stop();
    }
    repaint();
}

void Game4ItemFade::paintEvent(QPaintEvent *event)
{
    // The row check also protects the division below.
    if (m_rows > 0 && m_state != game4fadeVisible) {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        const QColor cover(0, 0, 0, m_alpha);
        const int line = height() / m_rows;
        const int top = m_rowsDone * line;
        // Rectangles from inclusive corners.
        auto fill = [&painter](int x1, int y1, int x2, int y2, const QBrush &brush) {
            if (x2 >= x1 && y2 >= y1)
                painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), brush);
        };
        if (m_rowsDone > 0)
            fill(0, 0, width() - 1, top - 2, cover);
        if (m_rowsDone < m_rows) {
            const double band = bandWidth();
            // With m_pos 300 and a band of 100, columns 0 to 199 are solid and 200 to 299 fade
            // out. Near the row's start x is negative, and fill skips the empty solid part.
            const int x = int(m_pos - band);
            fill(0, top, x - 1, top + line - 2, cover);
            const int bandEnd = x + int(band) - 1;
            QLinearGradient gradient(QPointF(x, top), QPointF(bandEnd, top));
            gradient.setColorAt(0, cover);
            gradient.setColorAt(1, QColor(0, 0, 0, 0));
            fill(x, top, bandEnd, top + line - 2, QBrush(gradient));
        }
    }
    QWidget::paintEvent(event);
}

} // namespace zt
