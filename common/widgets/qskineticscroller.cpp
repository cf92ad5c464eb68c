#include "common/widgets/qskineticscroller.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <cmath>

namespace {

// Four moves after a press are swallowed; the fifth starts the drag.
const int qskineticscrollerSwallowedMoves = 4;
const int qskineticscrollerTickMs = 30;
const int qskineticscrollerMaxSpeed = 60;

} // namespace

struct QsKineticScroller::Private {
    QPointer<QAbstractScrollArea> area;
    bool pressed = false;
    bool moving = false;
    qint64 dragStartTime = 0;
    int pressX = 0;
    int pressY = 0;
    int pressValue = 0;
    int velocity = 0;
    int ignoredMoves = 0;
    QTimer kineticTimer;
    QList<QEvent *> ignoreList;
};

QsKineticScroller::QsKineticScroller(Qt::Orientation o, QObject *parent)
    : QObject(parent), d(new Private), orientation(o)
{
    connect(&d->kineticTimer, &QTimer::timeout, this, &QsKineticScroller::onKineticTimerElapsed);
}

QsKineticScroller::~QsKineticScroller()
{
    delete d;
}

int QsKineticScroller::velocity() const
{
    return d->velocity;
}

bool QsKineticScroller::isMoving() const
{
    return d->moving;
}

void QsKineticScroller::attachTo(QAbstractScrollArea *area)
{
    if (!area)
        return;
    if (QAbstractScrollArea *old = d->area) {
        for (QLineEdit *edit : old->findChildren<QLineEdit *>())
            edit->removeEventFilter(this);
        for (QTextEdit *edit : old->findChildren<QTextEdit *>())
            edit->viewport()->removeEventFilter(this);
        for (QComboBox *box : old->findChildren<QComboBox *>())
            box->removeEventFilter(this);
        old->viewport()->removeEventFilter(this);
        old->removeEventFilter(this);
        d->area = nullptr;
    }
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    d->area = area;
    for (QLineEdit *edit : area->findChildren<QLineEdit *>())
        edit->installEventFilter(this);
    for (QTextEdit *edit : area->findChildren<QTextEdit *>())
        edit->viewport()->installEventFilter(this);
    for (QComboBox *box : area->viewport()->findChildren<QComboBox *>())
        box->installEventFilter(this);
}

void QsKineticScroller::onOrientationChanged(Qt::Orientation o)
{
    if (d->moving) {
        d->moving = false;
        d->velocity = 0;
        d->kineticTimer.stop();
    }
    d->pressed = false;
    d->ignoredMoves = 0;
    orientation = o;
}

bool QsKineticScroller::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool isPress = type == QEvent::MouseButtonPress;
    const bool isRelease = type == QEvent::MouseButtonRelease;
    const bool isMove = type == QEvent::MouseMove;
    if (disabled || (!isPress && !isRelease && !isMove) || !d->area)
        return false;
    if ((isPress || isRelease) && d->ignoreList.removeOne(event))
        return false;
    auto *me = static_cast<QMouseEvent *>(event);
    if (me->button() == Qt::RightButton)
        return false;

    QAbstractScrollArea *area = d->area;
    QScrollBar *bar = orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
    const int screenX = int(std::lround(me->screenPos().x()));
    const int screenY = int(std::lround(me->screenPos().y()));
    // The distance from the press along the orientation; a horizontal drag in a
    // right-to-left layout counts the other way.
    auto distance = [&]() {
        if (orientation == Qt::Horizontal) {
            const int dx = screenX - d->pressX;
            return area->layoutDirection() == Qt::RightToLeft ? -dx : dx;
        }
        return screenY - d->pressY;
    };

    if (isPress) {
        d->pressX = screenX;
        d->pressY = screenY;
        d->pressed = true;
        d->pressValue = bar->value();
        if (d->moving) {
            d->moving = false;
            d->velocity = 0;
            d->kineticTimer.stop();
        }
        return true;
    }
    if (!d->pressed)
        return true;
    if (isMove) {
        if (d->moving) {
            bar->setValue(d->pressValue - distance());
            return true;
        }
        if (d->ignoredMoves < qskineticscrollerSwallowedMoves) {
            ++d->ignoredMoves;
            return true;
        }
        if (holdDrag)
            return true;
        d->ignoredMoves = 0;
        d->moving = true;
        d->dragStartTime = QDateTime::currentMSecsSinceEpoch();
        return true;
    }

    // The release.
    const QPoint local(int(std::lround(me->localPos().x())), int(std::lround(me->localPos().y())));
    d->pressed = false;
    d->ignoredMoves = 0;
    if (d->moving) {
        qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - d->dragStartTime;
        if (elapsed <= 0)
            elapsed = 1;
        int speed = int(qint64(distance()) * qskineticscrollerTickMs / elapsed);
        speed = qBound(-qskineticscrollerMaxSpeed, speed, qskineticscrollerMaxSpeed);
        if (speed == 0) {
            d->moving = false;
            d->velocity = 0;
        } else {
            d->velocity = speed;
            d->kineticTimer.start(qskineticscrollerTickMs);
        }
        return true;
    }

    // A tap: replayed on the target, so that it gets an ordinary click.
    QWidget *target = qobject_cast<QWidget *>(watched);
    bool editor = qobject_cast<QLineEdit *>(watched) != nullptr;
    if (!editor && target) {
        if (auto *textEdit = qobject_cast<QTextEdit *>(target->parentWidget()))
            editor = textEdit->viewport() == target;
    }
    const bool isViewport = watched == area->viewport();
    const bool isCombo = qobject_cast<QComboBox *>(watched) != nullptr;
    if (!target || (!editor && !isViewport && !isCombo))
        return true;
    auto *press = new QMouseEvent(QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    auto *release =
        new QMouseEvent(QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    d->ignoreList.append(press);
    d->ignoreList.append(release);
    QCoreApplication::postEvent(target, press);
    QCoreApplication::postEvent(target, release);
    if (editor)
        QCoreApplication::postEvent(target, new QEvent(QEvent::RequestSoftwareInputPanel));
    return true;
}

void QsKineticScroller::onKineticTimerElapsed()
{
    if (!d->moving)
        return;
    if (QAbstractScrollArea *area = d->area) {
        QScrollBar *bar = orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
        bar->setValue(bar->value() - d->velocity);
    }
    if (d->velocity > 0)
        --d->velocity;
    else if (d->velocity < 0)
        ++d->velocity;
    if (d->velocity == 0) {
        d->moving = false;
        d->velocity = 0;
        d->kineticTimer.stop();
    }
}
