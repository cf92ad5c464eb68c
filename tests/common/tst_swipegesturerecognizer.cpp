/*
 * Checks that SwipeGestureRecognizer turns a left-button press and release into a QSwipeGesture,
 * judged by the distance and angle between the two points. Two tests hand constructed mouse events
 * straight to recognize and read its result; the last registers the recognizer with Qt and lets a
 * widget receive the gesture. The recognizer remembers the press from one call to the next, so the
 * release must follow it, and a release or a reset clears it.
 */
#include "support/testenv.h"

#include "common/widgets/swipegesturerecognizer.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

using zt::SwipeGestureRecognizer;

namespace {

// The held buttons are those after the event, hence none on release. One point serves as local,
// scene and global position, so the outcome does not depend on which of them is read.
QMouseEvent swipegestureMouse(QEvent::Type type, const QPointF &at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    return QMouseEvent(type, at, at, at, Qt::LeftButton, held, Qt::NoModifier);
}

// A widget that keeps the last swipe gesture it was given and its state.
class SwipegestureTarget : public QWidget {
public:
    QList<Qt::GestureState> states;
    // -1 lies outside the range of a swipe angle, so it shows that no swipe has arrived.
    qreal angle = -1;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Gesture) {
            auto *gestures = static_cast<QGestureEvent *>(event);
            for (QGesture *g : gestures->gestures()) {
                if (auto *swipe = qobject_cast<QSwipeGesture *>(g)) {
                    states << swipe->state();
                    angle = swipe->swipeAngle();
                }
            }
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace

class TestSwipeGestureRecognizer : public QObject {
    Q_OBJECT
private slots:
    void pressAndRelease_data();
    void pressAndRelease();
    void otherEventsAreIgnored();
    void deliveredToAWidget();
};

// Angles run anticlockwise from the right, although y grows downwards: 70 left and 20 down is 180
// + atan(20 / 70) = 195.945. A swipe needs 50 pixels along one axis; 49 right and 49 down is about
// 69 long and still cancels. The direction is left or right while the slope is at most 45 degrees,
// and none for steeper swipes such as 60 right and 61 down.
void TestSwipeGestureRecognizer::pressAndRelease_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("direction");

    const QPointF o(100, 100);
    const int right = QSwipeGesture::Right;
    const int left = QSwipeGesture::Left;
    const int none = QSwipeGesture::NoDirection;
    QTest::newRow("49 right cancels") << o << o + QPointF(49, 0) << false << 0.0 << none;
    QTest::newRow("49 right and 49 down cancels") << o << o + QPointF(49, 49) << false << 0.0 << none;
    QTest::newRow("50 right") << o << o + QPointF(50, 0) << true << 0.0 << right;
    QTest::newRow("50 left") << o << o + QPointF(-50, 0) << true << 180.0 << left;
    QTest::newRow("50 up") << o << o + QPointF(0, -50) << true << 90.0 << none;
    QTest::newRow("50 down") << o << o + QPointF(0, 50) << true << 270.0 << none;
    QTest::newRow("70 left, 20 down") << o << o + QPointF(-70, 20) << true << 195.945 << left;
    QTest::newRow("70 right, 20 down") << o << o + QPointF(70, 20) << true << 344.055 << right;
    QTest::newRow("60 right, 61 down") << o << o + QPointF(60, 61) << true << 314.526 << none;
    QTest::newRow("10 right, 80 up") << o << o + QPointF(10, -80) << true << 82.875 << none;
    QTest::newRow("45 degrees is still right") << o << o + QPointF(60, -60) << true << 45.0 << right;
    QTest::newRow("135 degrees is left") << o << o + QPointF(-60, -60) << true << 135.0 << left;
    QTest::newRow("225 degrees is left") << o << o + QPointF(-60, 60) << true << 225.0 << left;
    // Halves round away from zero: -0.5 is -1, so 48.5 lies 50 pixels away.
    QTest::newRow("half pixels round away from zero") << QPointF(-0.5, 0) << QPointF(48.5, 0) << true << 0.0
                                                      << right;
    QTest::newRow("rounded to 49") << QPointF(0.4, 0) << QPointF(49.4, 0) << false << 0.0 << none;
}

void TestSwipeGestureRecognizer::pressAndRelease()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, finished);
    QFETCH(double, angle);
    QFETCH(int, direction);

    SwipeGestureRecognizer recognizer;
    QWidget watched;
    std::unique_ptr<QGesture> gesture(recognizer.create(&watched));
    auto *swipe = qobject_cast<QSwipeGesture *>(gesture.get());
    QVERIFY(swipe);
    QCOMPARE(swipe->parent(), &watched);
    // create made the watched widget the parent; detaching the gesture leaves the unique_ptr as
    // its only owner.
    gesture->setParent(nullptr);

    QMouseEvent press = swipegestureMouse(QEvent::MouseButtonPress, from);
    QCOMPARE(recognizer.recognize(swipe, &watched, &press), QGestureRecognizer::MayBeGesture);
    // The path between the end points does not count.
    QMouseEvent move = swipegestureMouse(QEvent::MouseMove, from + QPointF(300, 300));
    QCOMPARE(recognizer.recognize(swipe, &watched, &move), QGestureRecognizer::Ignore);
    QMouseEvent release = swipegestureMouse(QEvent::MouseButtonRelease, to);
    const QGestureRecognizer::Result result = recognizer.recognize(swipe, &watched, &release);
    QCOMPARE(result, finished ? QGestureRecognizer::FinishGesture : QGestureRecognizer::CancelGesture);
    if (finished) {
        QVERIFY2(qAbs(swipe->swipeAngle() - angle) < 0.01, qPrintable(QString::number(swipe->swipeAngle())));
        QCOMPARE(int(SwipeGestureRecognizer::swipeHorizontalDirection(swipe)), direction);
    }
    // The press is used up by its release.
    QCOMPARE(recognizer.recognize(swipe, &watched, &release), QGestureRecognizer::Ignore);
}

// A release without a press is ignored. In the last step the same release would lie 300 pixels to
// the right of the press and finish a swipe, so Ignore shows that reset cleared it.
void TestSwipeGestureRecognizer::otherEventsAreIgnored()
{
    SwipeGestureRecognizer recognizer;
    QWidget watched;
    std::unique_ptr<QGesture> gesture(recognizer.create(nullptr));

    QMouseEvent release = swipegestureMouse(QEvent::MouseButtonRelease, QPointF(300, 0));
    QCOMPARE(recognizer.recognize(gesture.get(), &watched, &release), QGestureRecognizer::Ignore);

    QMouseEvent press = swipegestureMouse(QEvent::MouseButtonPress, QPointF(0, 0));
    QCOMPARE(recognizer.recognize(gesture.get(), &watched, &press), QGestureRecognizer::MayBeGesture);
    QEvent other(QEvent::KeyPress);
    QCOMPARE(recognizer.recognize(gesture.get(), &watched, &other), QGestureRecognizer::Ignore);
    // A reset forgets the press.
    recognizer.reset(gesture.get());
    QCOMPARE(recognizer.recognize(gesture.get(), &watched, &release), QGestureRecognizer::Ignore);
}

void TestSwipeGestureRecognizer::deliveredToAWidget()
{
    // Qt takes over the recognizer, so it is not deleted here; the returned type is what the
    // widget grabs and what is unregistered at the end.
    const Qt::GestureType type = QGestureRecognizer::registerRecognizer(new SwipeGestureRecognizer);
    SwipegestureTarget target;
    target.resize(400, 300);
    target.grabGesture(type);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));

    QTest::mousePress(&target, Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    QTest::mouseMove(&target, QPoint(200, 160));
    // From (300, 150) to (100, 160) is 200 left and 10 down, so the angle is 180 + atan(10 / 200)
    // = 182.862.
    QTest::mouseRelease(&target, Qt::LeftButton, Qt::NoModifier, QPoint(100, 160));
    QVERIFY(!target.states.isEmpty());
    QCOMPARE(target.states.last(), Qt::GestureFinished);
    QVERIFY(qAbs(target.angle - 182.862) < 0.01);

    QGestureRecognizer::unregisterRecognizer(type);
}

ZT_TEST_MAIN(TestSwipeGestureRecognizer)
#include "tst_swipegesturerecognizer.moc"
