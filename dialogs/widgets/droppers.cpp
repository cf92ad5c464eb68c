#include "dialogs/widgets/droppers.h"

#include "dialogs/dialogwindowhost.h"
#include "scene/items/graphicsfileitem.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <cmath>

namespace zt {

DropperButton::DropperButton(QWidget *parent) : QPushButton(parent) {}

DropperButton::~DropperButton()
{
    if (m_state == Armed)
        releaseMouse();
}

void DropperButton::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    if (m_state == Idle) {
        m_state = Pressed;
        return;
    }
    const bool wasArmed = m_state == Armed;
    disarm();
    if (wasArmed)
        pick(event);
}

void DropperButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (m_state != Pressed)
        return;
    const QPoint at(static_cast<int>(std::lround(event->localPos().x())),
                    static_cast<int>(std::lround(event->localPos().y())));
    if (!rect().contains(at)) {
        m_state = Idle;
        return;
    }
    m_state = Armed;
    if (grabsWithCrossCursor())
        grabMouse(Qt::CrossCursor);
    else
        grabMouse();
    setDown(true);
}

void DropperButton::keyPressEvent(QKeyEvent *event)
{
    if (m_state == Idle) {
        QPushButton::keyPressEvent(event);
        return;
    }
    if (m_state == Armed && event->key() == Qt::Key_Escape)
        disarm();
    event->accept();
}

void DropperButton::disarm()
{
    if (m_state == Armed)
        releaseMouse();
    m_state = Idle;
    setDown(false);
}

ColorDropper::ColorDropper(QWidget *parent) : DropperButton(parent) {}

QColor widgetPixelAt(QWidget *widget, const QPoint &local)
{
    if (!widget || !widget->rect().contains(local))
        return QColor();
    QPixmap pixel;
    QWindow *window = widget->window()->windowHandle();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && window && window->screen()) {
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
    emit colorDropped(colour.rgba());
    emit colorDropped(colour);
}

SceneIdDropper::SceneIdDropper(QGraphicsView *view, QWidget *parent) : DropperButton(parent), m_view(view) {}

void SceneIdDropper::pick(QMouseEvent *event)
{
    if (!m_view)
        return;
    const QPoint global = event->globalPos();
    QWidget *under = QApplication::widgetAt(global);
    if (!under || under->parent() != m_view)
        return;
    const QList<QGraphicsItem *> items = m_view->items(m_view->viewport()->mapFromGlobal(global));
    for (QGraphicsItem *item : items) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item)) {
            emit idDropped(QString::number(stored->id));
            return;
        }
    }
}

} // namespace zt
