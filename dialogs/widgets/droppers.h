#pragma once
// Buttons that pick something from the screen with two clicks: a click on the
// button arms it (the mouse is grabbed, the button stays down), the next press
// anywhere makes the pick. Escape while armed cancels. ColorDropper picks the
// colour the main window shows under the press, SceneIdDropper the id of the
// topmost stored item under the press in its page view. GUI thread only.

#include <QPushButton>
#include <QRgb>

class QGraphicsView;

namespace zt {

class DropperButton : public QPushButton {
    Q_OBJECT
public:
    explicit DropperButton(QWidget *parent = nullptr);
    ~DropperButton() override;

    enum State { Idle, Pressed, Armed };
    State state() const { return m_state; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The pick at the press (global position in the event).
    virtual void pick(QMouseEvent *event) = 0;
    // The cursor while armed; the default keeps the current one.
    virtual bool grabsWithCrossCursor() const { return false; }

private:
    void disarm();
    State m_state = Idle;
};

class ColorDropper : public DropperButton {
    Q_OBJECT
public:
    explicit ColorDropper(QWidget *parent = nullptr);

signals:
    void colorDropped(QRgb rgb);
    void colorDropped(const QColor &colour);

protected:
    void pick(QMouseEvent *event) override;
};

class SceneIdDropper : public DropperButton {
    Q_OBJECT
public:
    SceneIdDropper(QGraphicsView *view, QWidget *parent = nullptr);

signals:
    void idDropped(const QString &id);

protected:
    void pick(QMouseEvent *event) override;
    bool grabsWithCrossCursor() const override { return true; }

private:
    QGraphicsView *m_view;
};

// The pixel the widget shows at its local position: from the window system on
// X11 (so a page view drawn with OpenGL is read as shown), else from the
// widget's own rendering. Invalid outside the widget.
QColor widgetPixelAt(QWidget *widget, const QPoint &local);

} // namespace zt
