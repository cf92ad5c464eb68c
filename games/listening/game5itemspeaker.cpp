/*
 * Fits the picture into its place once and then changes only a scale factor on a 16 ms timer. The
 * drawn rectangle is worked out from both at each call, so the pulse leaves the stored rectangle
 * unchanged. The picture must be set before setRect, which does nothing without it.
 */
#include "games/listening/game5itemspeaker.h"

#include "games/listening/game5model.h"

#include <algorithm>

Game5ItemSpeaker::Game5ItemSpeaker()
{
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, &Game5ItemSpeaker::slot_animation);
}

void Game5ItemSpeaker::setRect(int x1, int y1, int x2, int y2)
{
    if (pixmap.isNull())
        return;
    const double width = x2 - x1 + 1;
    const double height = y2 - y1 + 1;
    double w = pixmap.width();
    double h = pixmap.height();
    // A picture of 300 by 100 in a place of 150 by 100 gets 0.5, becomes 150 by 50 and stands 25
    // pixels below the top.
    const double shrink = std::min({1.0, width / w, height / h});
    w *= shrink;
    h *= shrink;
    const double left = x1 + (width - w) / 2;
    const double top = y1 + (height - h) / 2;
    rect = QRect(QPoint(zt::game5Round(left), zt::game5Round(top)),
                 QPoint(zt::game5Round(left + w) - 1, zt::game5Round(top + h) - 1));
}

void Game5ItemSpeaker::startAnimation()
{
    m_timer.start();
    growing = true;
}

void Game5ItemSpeaker::slot_animation()
{
    if (growing) {
        // About 40 ticks each way, so a whole pulse lasts some 1.3 seconds.
        scale += 0.01;
        if (scale > 1.4)
            growing = false;
    } else {
        scale -= 0.01;
        if (scale <= 1.0) {
            scale = 1.0;
            m_timer.stop();
        }
    }
}

QRect Game5ItemSpeaker::scaledRect() const
{
    const int width = int(rect.width() * scale);
    const int left = int(rect.left() - (width - rect.width()) * 0.5);
    const int height = int(rect.height() * scale);
    const int top = int(rect.top() - (height - rect.height()) * 0.5);
    return QRect(left, top, width, height);
}
