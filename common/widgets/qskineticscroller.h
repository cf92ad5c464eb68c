#pragma once
// Finger scrolling for any scroll area: the user drags the content along one
// orientation and after the release it coasts and slows down. It works as an
// event filter on the area, its viewport and the editors inside: presses are
// swallowed, a drag that starts with the fifth move after a press moves the
// scroll bar, and a short tap is replayed as a synthetic press and release so
// that the children still get their clicks. The right button passes untouched.

#include <QObject>
#include <QtGlobal>

class QAbstractScrollArea;
class QEvent;

class QsKineticScroller : public QObject {
    Q_OBJECT
public:
    QsKineticScroller(Qt::Orientation orientation, QObject *parent = nullptr);
    ~QsKineticScroller() override;

    // Gives kinetic scrolling to the area (null changes nothing); an area
    // attached before loses it.
    void attachTo(QAbstractScrollArea *area);

    // While set, a drag never starts (the scroll box buttons set it while one of
    // them is pressed).
    bool holdDrag = false;
    // While set, every event passes untouched.
    bool disabled = false;

    // For tests: the coasting speed and whether a drag or coasting is running.
    int velocity() const;
    bool isMoving() const;

public slots:
    void onOrientationChanged(Qt::Orientation orientation);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onKineticTimerElapsed();

private:
    struct Private;
    Private *d;
    Qt::Orientation orientation;
};
