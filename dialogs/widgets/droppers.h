#pragma once
// Buttons that pick something from the screen with two clicks: a click on the
// button arms it (the mouse is grabbed, the button stays down), the next press
// anywhere makes the pick. Escape while armed cancels. ColorDropper picks the
// colour the main window shows under the press, SceneIdDropper the id of the
// topmost stored item under the press in its page view. GUI thread only.

#include <QPushButton>
#include <QToolButton>
#include <QRgb>

class QAbstractButton;
class QGraphicsView;
class QKeyEvent;
class QMouseEvent;

namespace zt {

// The two-click gesture both droppers share, run by their own press, release
// and key handlers after (or instead of) the button's ordinary handling.
class DropperGesture {
public:
    enum State { Idle, Pressed, Armed };
    State state() const { return m_state; }

    // After the ordinary press: true when this press makes the pick.
    bool press(QAbstractButton *button);
    // After the ordinary release: a release on the button arms it.
    void release(QAbstractButton *button, QMouseEvent *event, bool crossCursor);
    // True when the key was taken (every key while pressed or armed; Escape
    // while armed cancels); false hands it to the ordinary handling.
    bool key(QAbstractButton *button, QKeyEvent *event);
    void destroyed(QAbstractButton *button);

private:
    void disarm(QAbstractButton *button);
    State m_state = Idle;
};

class ColorDropper : public QPushButton {
    Q_OBJECT
public:
    explicit ColorDropper(QWidget *parent = nullptr);
    ~ColorDropper() override;
    DropperGesture::State state() const { return m_gesture.state(); }

signals:
    void colorDropped(QRgb rgb);
    void colorDropped(const QColor &colour);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pick(QMouseEvent *event);
    DropperGesture m_gesture;
};

class SceneIdDropper : public QToolButton {
    Q_OBJECT
public:
    SceneIdDropper(QGraphicsView *view, QWidget *parent = nullptr);
    ~SceneIdDropper() override;
    DropperGesture::State state() const { return m_gesture.state(); }

signals:
    void idDropped(const QString &id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pick(QMouseEvent *event);
    QGraphicsView *m_view;
    DropperGesture m_gesture;
};

// The pixel the widget shows at its local position: from the window system on
// X11 (so a page view drawn with OpenGL is read as shown), else from the
// widget's own rendering. Invalid outside the widget.
QColor widgetPixelAt(QWidget *widget, const QPoint &local);

} // namespace zt
