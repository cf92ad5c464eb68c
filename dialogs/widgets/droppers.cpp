/*
 * Runs the two-click pick as a small state machine that each button holds by value. A first press
 * turns Idle into Pressed, a release inside the button turns that into Armed, and a further press
 * goes back to Idle and tells the button to run its own pick. Presses and releases reach the base
 * class first and the gesture second, so the gesture has the last word on the down look; keys go
 * to the gesture first. The picks use global coordinates, since a grabbed mouse also delivers
 * presses outside the button.
 */
#include "dialogs/widgets/droppers.h"

#include "dialogs/dialogwindowhost.h"
#include "scene/items/graphicsfileitem.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <cmath>

namespace zt {

namespace {

const char droppersIcon[] = ":/graphicstoolbox/resources/images/dropper.png";

} // namespace

// The state is Idle and the grab is gone before true is returned, so the caller's pick runs
// ungrabbed and release() ignores the end of that second click.
bool DropperGesture::press(QAbstractButton *button)
{
    if (m_state == Idle) {
        m_state = Pressed;
        return false;
    }
    disarm(button);
    return true;
}

void DropperGesture::release(QAbstractButton *button, QMouseEvent *event, bool crossCursor)
{
    if (m_state != Pressed)
        return;
    const QPoint at(static_cast<int>(std::lround(event->localPos().x())),
                    static_cast<int>(std::lround(event->localPos().y())));
    // Letting go outside gives up the gesture. On a button 24 pixels wide, x = 23.4 rounds to 23
    // and arms it, while 23.5 rounds to 24 and does not.
    if (!button->rect().contains(at)) {
        m_state = Idle;
        return;
    }
    m_state = Armed;
    if (crossCursor)
        button->grabMouse(Qt::CrossCursor);
    else
        button->grabMouse();
    // The ordinary release has just popped the button up, so it is pushed down again to look
    // armed.
    button->setDown(true);
}

bool DropperGesture::key(QAbstractButton *button, QKeyEvent *event)
{
    if (m_state == Idle)
        return false;
    // In Pressed, Escape is swallowed like other keys but cancels nothing.
    if (m_state == Armed && event->key() == Qt::Key_Escape)
        disarm(button);
    event->accept();
    return true;
}

void DropperGesture::destroyed(QAbstractButton *button)
{
    if (m_state == Armed)
        button->releaseMouse();
}

void DropperGesture::disarm(QAbstractButton *button)
{
    if (m_state == Armed)
        button->releaseMouse();
    m_state = Idle;
    button->setDown(false);
}

ColorDropper::ColorDropper(QWidget *parent) : QPushButton(parent)
{
    setIcon(QIcon(QLatin1String(droppersIcon)));
}

ColorDropper::~ColorDropper()
{
    m_gesture.destroyed(this);
}

void ColorDropper::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    if (m_gesture.press(this))
        pick(event);
}

void ColorDropper::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    m_gesture.release(this, event, false);
}

void ColorDropper::keyPressEvent(QKeyEvent *event)
{
    if (!m_gesture.key(this, event))
        QPushButton::keyPressEvent(event);
}

QColor widgetPixelAt(QWidget *widget, const QPoint &local)
{
    if (!widget || !widget->rect().contains(local))
        return QColor();
    QPixmap pixel;
    QWindow *window = widget->window()->windowHandle();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && window && window->screen()) {
        // grabWindow counts from the corner of the top-level window, so the widget's local point
        // has to be translated first.
        const QPoint inWindow = widget->mapTo(widget->window(), local);
        pixel = window->screen()->grabWindow(widget->window()->winId(), inWindow.x(), inWindow.y(), 1, 1);
    } else {
        pixel = widget->grab(QRect(local, QSize(1, 1)));
    }
    const QImage image = pixel.toImage();
    if (image.isNull())
        return QColor();
    return QColor::fromRgba(image.pixel(0, 0));
}

void ColorDropper::pick(QMouseEvent *event)
{
    QWidget *window = dialogMainWindow();
    if (!window)
        return;
    // Only what the main window shows can be picked: a press outside it picks
    // nothing.
    const QColor colour = widgetPixelAt(window, window->mapFromGlobal(event->globalPos()));
    if (!colour.isValid())
        return;
    // A pick sends both overloads, the QRgb one first; a receiver connected to both is called
    // twice.
    emit colorDropped(colour.rgba());
    emit colorDropped(colour);
}

SceneIdDropper::SceneIdDropper(QGraphicsView *view, QWidget *parent) : QToolButton(parent), m_view(view)
{
    setIcon(QIcon(QLatin1String(droppersIcon)));
}

SceneIdDropper::~SceneIdDropper()
{
    m_gesture.destroyed(this);
}

void SceneIdDropper::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (m_gesture.press(this))
        pick(event);
}

void SceneIdDropper::mouseReleaseEvent(QMouseEvent *event)
{
    QToolButton::mouseReleaseEvent(event);
    m_gesture.release(this, event, true);
}

void SceneIdDropper::keyPressEvent(QKeyEvent *event)
{
    if (!m_gesture.key(this, event))
        QToolButton::keyPressEvent(event);
}

void SceneIdDropper::pick(QMouseEvent *event)
{
    if (!m_view)
        return;
    const QPoint global = event->globalPos();
    QWidget *under = QApplication::widgetAt(global);
    // Over the page the widget found is the viewport, whose parent is the view. A press on
    // anything else, such as a window covering the page, picks nothing.
    if (!under || under->parent() != m_view)
        return;
    // The list runs from the topmost item down, so the first GraphicsFileItem wins and other kinds
    // of item above it are passed over.
    const QList<QGraphicsItem *> items = m_view->items(m_view->viewport()->mapFromGlobal(global));
    for (QGraphicsItem *item : items) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item)) {
            emit idDropped(QString::number(stored->id));
            return;
        }
    }
}

} // namespace zt
