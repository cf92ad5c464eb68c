/*
 * The press point is kept as a property of the gesture object, not in the recognizer, which has no
 * state of its own. A press stores it, the release takes it out and compares the two ends, and
 * reset clears it for the next run. The angle set on the finished gesture is the one
 * swipeHorizontalDirection later sorts into left or right.
 */
#include "common/widgets/swipegesturerecognizer.h"

#include <QMouseEvent>
#include <QPoint>
#include <QVariant>

#include <cmath>

namespace zt {

namespace {

const char swipegesturerecognizerStartPoint[] = "startPoint";
const int swipegesturerecognizerThreshold = 50;

// A position in whole pixels, halves rounded away from zero.
QPoint swipegesturerecognizerRounded(const QPointF &point)
{
    return QPoint(int(std::lround(point.x())), int(std::lround(point.y())));
}

} // namespace

QGesture *SwipeGestureRecognizer::create(QObject *target)
{
    return new QSwipeGesture(target);
}

QGestureRecognizer::Result SwipeGestureRecognizer::recognize(QGesture *gesture, QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        gesture->setProperty(swipegesturerecognizerStartPoint, swipegesturerecognizerRounded(mouse->localPos()));
        return MayBeGesture;
    }
    case QEvent::MouseButtonRelease: {
        const QVariant start = gesture->property(swipegesturerecognizerStartPoint);
        // A release without a stored press has nothing to measure.
        if (!start.isValid())
            return Ignore;
        gesture->setProperty(swipegesturerecognizerStartPoint, QVariant());
        const QPoint from = start.toPoint();
        const QPoint to = swipegesturerecognizerRounded(static_cast<QMouseEvent *>(event)->localPos());
        const int dx = to.x() - from.x();
        const int dy = to.y() - from.y();
        // Each axis counts alone: (60, 10) is a swipe, (49, 49) is not, although its diagonal is
        // longer than 50.
        if (std::abs(dx) < swipegesturerecognizerThreshold && std::abs(dy) < swipegesturerecognizerThreshold)
            return CancelGesture;
        if (auto *swipe = qobject_cast<QSwipeGesture *>(gesture))
            swipe->setSwipeAngle(swipeAngle(dx, dy));
        return FinishGesture;
    }
    default:
        return Ignore;
    }
}

void SwipeGestureRecognizer::reset(QGesture *gesture)
{
    gesture->setProperty(swipegesturerecognizerStartPoint, QVariant());
    QGestureRecognizer::reset(gesture);
}

qreal SwipeGestureRecognizer::swipeAngle(int dx, int dy)
{
    // The negated dy turns the downward y axis up: (0, -60) gives 90, while (0, 60) gives -90,
    // which becomes 270 below.
    qreal degrees = std::atan2(qreal(-dy), qreal(dx)) * 180.0 / M_PI;
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

QSwipeGesture::SwipeDirection SwipeGestureRecognizer::swipeHorizontalDirection(const QSwipeGesture *gesture)
{
    const qreal angle = gesture->swipeAngle();
    // Both sectors include their limits, so 45 is still Right; 46 or 300 is neither side.
    if ((angle >= 0 && angle <= 45) || (angle >= 315 && angle <= 360))
        return QSwipeGesture::Right;
    if (angle >= 135 && angle <= 225)
        return QSwipeGesture::Left;
    return QSwipeGesture::NoDirection;
}

} // namespace zt
