/*
 * Reports presses and releases in the four border bands as direction signals and draws a fading
 * glow for each band. handlePress and handleRelease test the point against the zones from
 * buildShapes; a press sets the glow of its band to 255 and starts the timer. From then on step
 * lowers the glows and repaints, and paintEvent turns each glow into the opacity of its band. The
 * timer runs only while there is something to fade, so whatever raises a glow must start it too.
 */
#include "games/widgets/gamecontrollerarrows.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>

namespace {

// A product cut towards zero in extended precision, with the factor as a
// double: 0.15 x 400 lies just below 60 there and gives a band of 59.
int arrowsTrunc(long double value)
{
    return int(value);
}

} // namespace

GameControllerArrows::GameControllerArrows()
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    buildShapes();
    fadeTimer.setInterval(50);
    connect(&fadeTimer, &QTimer::timeout, this, &GameControllerArrows::step);
    // With all glows at 0 the first tick only stops the timer again.
    fadeTimer.start();
}

GameControllerArrows::~GameControllerArrows() = default;

void GameControllerArrows::setPadSize(int width, int height)
{
    // buildShapes reads width() and height(), so the resize has to come first.
    resize(width, height);
    buildShapes();
}

void GameControllerArrows::buildShapes()
{
    const int W = width();
    const int H = height();
    // The band depth. A width of 400 gives a = 59 and g = 14, since a quarter of 59 is 14.75 and
    // the fraction is cut off. paintEvent repeats this formula for the ellipses, so the two must
    // change together.
    const int a = arrowsTrunc(static_cast<long double>(W) * static_cast<long double>(0.15));
    const int g = arrowsTrunc(static_cast<long double>(a) * 0.25L);
    const int cx = arrowsTrunc(static_cast<long double>(W) * 0.5L);
    const int cy = arrowsTrunc(static_cast<long double>(H) * 0.5L);
    // Each zone is a trapezoid with its long side on the widget's edge. Neighbours share the
    // slanted side from a corner to the inner rectangle, so the four bands meet without a gap and
    // the middle stays free.
    upZone = QPolygon({QPoint(0, 0), QPoint(W, 0), QPoint(W - a, a), QPoint(a, a)});
    downZone = QPolygon({QPoint(0, H), QPoint(W, H), QPoint(W - a, H - a), QPoint(a, H - a)});
    leftZone = QPolygon({QPoint(0, 0), QPoint(0, H), QPoint(a, H - a), QPoint(a, a)});
    rightZone = QPolygon({QPoint(W, 0), QPoint(W, H), QPoint(W - a, H - a), QPoint(W - a, a)});
    // The arrows are seven-point outlines measured in steps of g. With g = 14 the tip of the up
    // arrow is 14 pixels from the top edge and its shaft ends at 42.
    upArrow = QPolygon({QPoint(cx - g, 3 * g), QPoint(cx - g, 2 * g), QPoint(cx - 2 * g, 2 * g), QPoint(cx, g),
                        QPoint(cx + 2 * g, 2 * g), QPoint(cx + g, 2 * g), QPoint(cx + g, 3 * g)});
    downArrow = QPolygon({QPoint(cx - g, H - 3 * g), QPoint(cx - g, H - 2 * g), QPoint(cx - 2 * g, H - 2 * g),
                          QPoint(cx, H - g), QPoint(cx + 2 * g, H - 2 * g), QPoint(cx + g, H - 2 * g),
                          QPoint(cx + g, H - 3 * g)});
    leftArrow = QPolygon({QPoint(3 * g, cy - g), QPoint(2 * g, cy - g), QPoint(2 * g, cy - 2 * g), QPoint(g, cy),
                          QPoint(2 * g, cy + 2 * g), QPoint(2 * g, cy + g), QPoint(3 * g, cy + g)});
    rightArrow = QPolygon({QPoint(W - 3 * g, cy - g), QPoint(W - 2 * g, cy - g), QPoint(W - 2 * g, cy - 2 * g),
                           QPoint(W - g, cy), QPoint(W - 2 * g, cy + 2 * g), QPoint(W - 2 * g, cy + g),
                           QPoint(W - 3 * g, cy + g)});
}

const QPolygon &GameControllerArrows::zone(int index) const
{
    switch (index) {
    case 0:
        return leftZone;
    case 1:
        return rightZone;
    case 2:
        return upZone;
    default:
        return downZone;
    }
}

const QPolygon &GameControllerArrows::arrow(int index) const
{
    switch (index) {
    case 0:
        return leftArrow;
    case 1:
        return rightArrow;
    case 2:
        return upArrow;
    default:
        return downArrow;
    }
}

void GameControllerArrows::light(int &glow)
{
    // start() on a running timer begins its interval anew, so the fresh glow stays at full
    // strength for a whole 50 ms before the first step.
    glow = 255;
    fadeTimer.start();
}

void GameControllerArrows::handlePress(QMouseEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    const QPoint point = event->localPos().toPoint();
    // Tests one zone, and on a hit emits its signal and lights its glow. The calls below have
    // these side effects, so their order is the order of the signals: left, right, up, down.
    const auto hit = [this, &point](const QPolygon &zone, void (GameControllerArrows::*pressed)(), int &glow) {
        if (!zone.containsPoint(point, Qt::OddEvenFill))
            return false;
        emit(this->*pressed)();
        if (glowOnPress)
            light(glow);
        return true;
    };
    const bool left = hit(leftZone, &GameControllerArrows::left_pressed, leftGlow);
    const bool right = hit(rightZone, &GameControllerArrows::right_pressed, rightGlow);
    if (hit(upZone, &GameControllerArrows::up_pressed, upGlow)) {
        hit(downZone, &GameControllerArrows::down_pressed, downGlow);
        event->accept();
        return;
    }
    // The down test stands first in the condition, because a hit on the left or right would
    // otherwise skip it and its signal.
    if (hit(downZone, &GameControllerArrows::down_pressed, downGlow) || left || right) {
        event->accept();
        return;
    }
    if (flashAllOnMiss)
        flashAll();
}

void GameControllerArrows::handleRelease(QMouseEvent *event)
{
    const QPoint point = event->localPos().toPoint();
    bool hit = false;
    const QPolygon *zones[] = {&leftZone, &rightZone, &upZone, &downZone};
    void (GameControllerArrows::*released[])() = {&GameControllerArrows::left_released,
                                                  &GameControllerArrows::right_released,
                                                  &GameControllerArrows::up_released,
                                                  &GameControllerArrows::down_released};
    // The release is judged by its own point, not by the band that was pressed: a drag from the
    // left band to the right one gives left_pressed and then right_released.
    for (int i = 0; i < 4; ++i) {
        if (zones[i]->containsPoint(point, Qt::OddEvenFill)) {
            emit(this->*released[i])();
            hit = true;
        }
    }
    if (hit)
        event->accept();
}

void GameControllerArrows::flashAll()
{
    leftGlow = rightGlow = upGlow = downGlow = 255;
    fadeTimer.start();
}

void GameControllerArrows::flashUp()
{
    light(upGlow);
}

void GameControllerArrows::flashDown()
{
    light(downGlow);
}

void GameControllerArrows::flashLeft()
{
    light(leftGlow);
}

void GameControllerArrows::flashRight()
{
    light(rightGlow);
}

void GameControllerArrows::step()
{
    // The stop comes one tick after the glows reach 0, so the last fading step has still been
    // repainted with nothing visible.
    if (leftGlow == 0 && rightGlow == 0 && upGlow == 0 && downGlow == 0) {
        fadeTimer.stop();
        return;
    }
    // From 255 in steps of 10 a glow needs 26 ticks, about 1.3 seconds; the last step would go
    // from 5 to -5 and is held at 0.
    for (int *glow : {&leftGlow, &rightGlow, &upGlow, &downGlow})
        *glow = std::max(0, *glow - 10);
    repaint();
}

void GameControllerArrows::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int W = width();
    const int H = height();
    const int d = arrowsTrunc(static_cast<long double>(W) * static_cast<long double>(0.15));
    const struct {
        int glow;
        QRect ellipse;
        const QPolygon *arrow;
    } bands[] = {
        {upGlow, QRect(0, -d, W, 2 * d), &upArrow},
        {downGlow, QRect(0, H - d, W, 2 * d), &downArrow},
        {leftGlow, QRect(-d, 0, 2 * d, H), &leftArrow},
        {rightGlow, QRect(W - d, 0, 2 * d, H), &rightArrow},
    };
    for (const auto &band : bands) {
        // The glow is used as the alpha value: at 0 pen and brush are fully transparent, and at
        // 255 the brush gets 178, so the game shows through the band.
        QColor pen(0, 0, 0, band.glow);
        QColor brush(0xDD, 0xDD, 0xDD, int(band.glow * 0.7));
        painter.setPen(QPen(pen, 1));
        painter.setBrush(QBrush(brush, Qt::SolidPattern));
        painter.drawEllipse(band.ellipse);
        painter.drawPolygon(*band.arrow, Qt::OddEvenFill);
    }
}
