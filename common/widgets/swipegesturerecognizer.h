#pragma once
// Turns a press and release of the mouse (or a finger delivered as mouse events)
// into a swipe gesture: only the two end points count. A movement of at least
// 50 pixels along x or y finishes the gesture with its angle; a shorter one
// cancels it.

#include <QGestureRecognizer>
#include <QSwipeGesture>

namespace zt {

class SwipeGestureRecognizer : public QGestureRecognizer {
public:
    QGesture *create(QObject *target) override;
    Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;
    void reset(QGesture *gesture) override;

    // Angle of a movement in degrees, 0 up to below 360, counter-clockwise from
    // the right with the screen's y axis pointing down: right 0, up 90, left 180,
    // down 270.
    static qreal swipeAngle(int dx, int dy);
    // Right for angles 0..45 and 315..360, Left for 135..225, else NoDirection.
    static QSwipeGesture::SwipeDirection swipeHorizontalDirection(const QSwipeGesture *gesture);
};

} // namespace zt
