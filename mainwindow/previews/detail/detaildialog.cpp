/*
 * Gives detail windows their common behaviour: zooming, closing, placement, pinch gestures and
 * access to the main window's tools. Zoom requests from buttons, wheel and pinch meet in setZoom,
 * which applies the factor at once and queues the finishing work, so that a quick series of steps
 * shares one finish. Closing by any route ends in leaveMainWindow, which acts once. The host and
 * its toolbars may be absent, and the host helpers then return neutral values or do nothing.
 */
#include "mainwindow/previews/detail/detaildialog.h"
#include "mainwindow/previews/detail/detailhost.h"

#include "config/prefs.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemgeometry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QGestureEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

namespace zt {

DetailDialog::DetailDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setSizeGripEnabled(!prefs().flag(PrefTabletOpt));
}

DetailDialog::~DetailDialog() = default;

Qt::WindowFlags DetailDialog::detailWindowFlags()
{
    return Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
           | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint;
}

// Right and bottom lie one below left and top, which makes width and height 0: an empty rectangle
// far outside any screen.
QRect DetailDialog::farAwayRect()
{
    return QRect(QPoint(-1000000000, -1000000000), QPoint(-1000000001, -1000000001));
}

// False tells slot_zoomPostprocessing that no work is left; true would have it queue another
// round.
bool DetailDialog::finishZoom()
{
    return false;
}

void DetailDialog::zoomIn()
{
    setZoom(snapScaleFactor(m_zoom * zoomStep), false);
    raise();
    activateWindow();
}

void DetailDialog::zoomOut()
{
    setZoom(snapScaleFactor(m_zoom / zoomStep), false);
    raise();
    activateWindow();
}

// Limits the factor and applies it. In m_zoomState, 0 is idle, -1 a changed zoom whose finish is
// not yet queued, and 1 a queued finish. With continuing set, as during a pinch, the finish waits
// for a later call without it.
void DetailDialog::setZoom(double factor, bool continuing)
{
    const double f = std::min(maxZoom, std::max(minZoom, factor));
    if (f != m_zoom) {
        m_zoom = f;
        prepareZoom();
        if (m_zoomState == 0)
            m_zoomState = -1;
        // In state 1 the finish already queued will serve this change too.
        if (continuing || m_zoomState == 1)
            return;
    } else if (m_zoomState == 0 || m_zoomState == 1 || continuing) {
        return;
    }
    m_zoomState = 1;
    // Queued, so that zoom events already waiting can be handled before the finish.
    QMetaObject::invokeMethod(this, "slot_zoomingFinished", Qt::QueuedConnection);
}

void DetailDialog::slot_zoomingFinished()
{
    m_zoomState = 0;
    QMetaObject::invokeMethod(this, "slot_zoomPostprocessing", Qt::QueuedConnection);
}

// Repeats finishZoom through the event loop, which keeps the window responsive between rounds. A
// zoom begun meanwhile has left state 0 and ends this chain; its own finish starts the next.
void DetailDialog::slot_zoomPostprocessing()
{
    if (m_zoomState != 0)
        return;
    if (finishZoom())
        QMetaObject::invokeMethod(this, "slot_zoomPostprocessing", Qt::QueuedConnection);
}

bool DetailDialog::event(QEvent *event)
{
    const bool result = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        if (DetailHost *host = existingDetailHost())
            host->setLastActiveDetail(this);
    } else if (event->type() == QEvent::Polish && !m_polished) {
        // Qt can send Polish more than once; the flag, set before the call, limits takeInitialSize
        // to the first.
        m_polished = true;
        takeInitialSize();
    }
    return result;
}

// The base class gets the key in each case, so Escape still closes the dialog. Undo needs exactly
// Ctrl, so Ctrl+Shift+Z does not trigger it.
void DetailDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space)
        on_butHand_clicked();
    else if (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier)
        undoDrawing();
    QDialog::keyPressEvent(event);
}

// The signal goes out before the base class decides, thus also for a close that is then refused;
// the window leaves the main window only if the event stays accepted.
void DetailDialog::closeEvent(QCloseEvent *event)
{
    emit cancelled();
    QDialog::closeEvent(event);
    if (event->isAccepted())
        leaveMainWindow();
}

void DetailDialog::done(int result)
{
    QDialog::done(result);
    leaveMainWindow();
}

// Closing a visible dialog also passes through done(), so this can be reached twice. The flag is
// set before the call, which stops a nested one as well.
void DetailDialog::leaveMainWindow()
{
    if (m_left)
        return;
    m_left = true;
    leftMainWindow();
}

namespace {

bool detaildialogScrolls(const QGraphicsView *view)
{
    return view && (view->horizontalScrollBar()->maximum() > 0 || view->verticalScrollBar()->maximum() > 0);
}

GraphicsToolBar *detaildialogTools()
{
    DetailHost *host = existingDetailHost();
    return host ? host->graphicsTools() : nullptr;
}

} // namespace

void DetailDialog::on_butHand_clicked()
{
    // The space key comes here too, past the disabled state of the button, so the scroll range is
    // tested again.
    if (detaildialogScrolls(detailView()))
        startPanning();
}

void DetailDialog::slot_scrollRangeChanged()
{
    if (m_handButton)
        m_handButton->setEnabled(detaildialogScrolls(detailView()));
}

QRect DetailDialog::hostScreenRect()
{
    DetailHost *host = existingDetailHost();
    return host ? host->detailScreenRect() : QRect();
}

QRect DetailDialog::hostFreeRect(const QRect &preferred, double aspect, int minWidth, int minHeight)
{
    DetailHost *host = existingDetailHost();
    return host ? host->freeScreenRect(preferred, aspect, minWidth, minHeight) : QRect();
}

QString DetailDialog::hostUserLogin()
{
    DetailHost *host = existingDetailHost();
    return host ? host->userLogin() : QString();
}

bool DetailDialog::hostHasTools()
{
    return detaildialogTools() != nullptr;
}

int DetailDialog::hostTool()
{
    GraphicsToolBar *tools = detaildialogTools();
    return tools ? tools->currentTool() : -1;
}

// Black and a width of 8 serve when there is no palette toolbar.
void DetailDialog::hostPen(QColor &colour, int &width)
{
    DetailHost *host = existingDetailHost();
    ColPalToolBarMainWindow *colours = host ? host->colPalToolBar() : nullptr;
    colour = colours ? colours->penColor() : QColor(Qt::black);
    width = colours ? colours->penWidth() : 8;
}

// True means that the event is used up, which with Ctrl held is so even without a window. Without
// Ctrl the event is left untouched for normal scrolling.
bool DetailDialog::wheelZooms(DetailDialog *window, QGraphicsSceneWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (window) {
        if (event->delta() <= 0)
            window->zoomOut();
        else
            window->zoomIn();
    }
    event->accept();
    return true;
}

// With a button held, tools 3 and 10 draw and 9 erases; with none held only the eraser's cursor
// follows the mouse. The tool is returned, -1 without a toolbar, so that the caller can deal with
// the others.
int DetailDialog::moveDrawingTool(FreeHandScene *scene, int layer, QGraphicsSceneMouseEvent *event)
{
    const int current = hostTool();
    if (event->buttons() != Qt::NoButton) {
        if (current == 3 || current == 10)
            scene->penMove(hostUserLogin(), layer, event);
        else if (current == 9)
            scene->eraserMove(hostUserLogin(), layer, event);
    } else if (current == 9) {
        scene->showEraserCursor(hostUserLogin(), layer, event->scenePos());
    }
    return current;
}

void DetailDialog::registerWithTools()
{
    if (GraphicsToolBar *tools = detaildialogTools())
        tools->registerDetailDialog(this);
}

void DetailDialog::unregisterFromTools()
{
    if (GraphicsToolBar *tools = detaildialogTools())
        tools->unregisterDetailDialog(this);
}

void DetailDialog::clearLastActive()
{
    if (DetailHost *host = existingDetailHost())
        host->clearLastActiveDetail(this);
}

void DetailDialog::takeTabletTool()
{
    // A saved tool other than -1 means that the switch was already made; a second pass would
    // overwrite the user's tool with 6.
    if (!prefs().flag(PrefTabletOpt) || m_savedTool != -1)
        return;
    if (GraphicsToolBar *tools = detaildialogTools()) {
        m_savedTool = tools->currentTool();
        tools->selectTool(6);
    }
}

void DetailDialog::giveBackTabletTool()
{
    if (m_savedTool == -1)
        return;
    if (GraphicsToolBar *tools = detaildialogTools())
        tools->selectTool(m_savedTool);
}

void DetailDialog::undoAndRaise()
{
    undoDrawing();
    raise();
    activateWindow();
}

void DetailDialog::raiseAndActivate()
{
    raise();
    activateWindow();
}

namespace {

// One axis of the placement: the new start of a span of the given length.
int detaildialogPlaceAxis(int start, int length, int areaStart, int areaEnd, bool hasArea, int coverStart,
                          int coverEnd, bool cover)
{
    // Moves the span into the area: length 300 at 900 in an area of 0 to 999 goes to 700. A span
    // longer than the area is aligned with its start.
    if (hasArea) {
        if (areaStart - start >= 0)
            start = areaStart;
        else if (start + length - 1 > areaEnd)
            start = std::max(areaStart, areaEnd - length + 1);
    }
    // Shifts the span to cover more of the source, until starts or ends meet. A span of 300 at 100
    // with a source from 200 to 599 has u = 100 and v = 200 and moves to 200. If either already
    // contains the other, nothing moves. The covered part lies within the area, so the shift
    // cannot leave it.
    if (cover) {
        const int u = coverStart - start;
        const int v = (coverEnd + 1) - (start + length);
        if (u >= 0 && v > 0)
            start += std::min(u, v);
        else if (u < 0 && v < 0)
            start -= std::min(std::abs(u), std::abs(v));
    }
    return start;
}

} // namespace

QPoint DetailDialog::placedPosition(const QRect &frame, const QRect &placement, const QRect &source,
                                    const QPoint &anchor)
{
    const int fw = frame.width();
    const int fh = frame.height();
    // An anchor coordinate of 0 or more fixes the right or bottom edge: 800 with a width of 300
    // gives 500. A negative one keeps the current position on that axis.
    const int x = anchor.x() >= 0 ? anchor.x() - fw : frame.x();
    const int y = anchor.y() >= 0 ? anchor.y() - fh : frame.y();
    const bool hasArea = placement.isValid();
    const bool cover = hasArea && !source.isEmpty() && placement.intersects(source);
    const QRect covered = cover ? placement.intersected(source) : QRect();
    return QPoint(detaildialogPlaceAxis(x, fw, placement.left(), placement.right(), hasArea, covered.left(),
                                        covered.right(), cover),
                  detaildialogPlaceAxis(y, fh, placement.top(), placement.bottom(), hasArea, covered.top(),
                                        covered.bottom(), cover));
}

void DetailDialog::placeWindow()
{
    const QRect frame = frameGeometry();
    const QPoint target = placedPosition(frame, m_placementRect, m_sourceRect, m_anchor);
    // Moves by the difference between the frame positions, and not at all when the window is
    // already in place.
    if (target != frame.topLeft())
        move(pos() + (target - frame.topLeft()));
}

void DetailDialog::placeWindowOnce()
{
    if (m_placed)
        return;
    placeWindow();
    m_placed = true;
}

// Has no effect before placeWindowOnce has run, so it cannot bring the first placement forward.
void DetailDialog::placeWindowAgain()
{
    if (m_placed)
        placeWindow();
}

void DetailDialog::registerPinchArea(QAbstractScrollArea *area)
{
    if (!area)
        return;
    // Touch and gesture events arrive at the viewport, not at the scroll area, so the filter and
    // the map key are set for the viewport.
    QWidget *viewport = area->viewport();
    viewport->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport->grabGesture(Qt::PinchGesture);
    m_pinchAreas.insert(viewport, area);
    viewport->installEventFilter(this);
}

// Zooms about the point between the fingers, given in viewport coordinates. The last step passes
// continuing as false and so starts the finish. An area that is no graphics view is only zoomed.
void DetailDialog::pinchStep(QAbstractScrollArea *area, double scaleFactor, const QPointF &centre, bool finished)
{
    auto *view = qobject_cast<QGraphicsView *>(area);
    if (!view) {
        setZoom(m_zoom * scaleFactor, !finished);
        return;
    }
    const QPoint before = centre.toPoint();
    const QPointF scenePoint = view->mapToScene(before);
    setZoom(m_zoom * scaleFactor, !finished);
    const QPoint after = view->mapFromScene(scenePoint);
    // If the scene point moved from x 200 to 240, both the shift and the scroll are 40, which
    // brings it back under the fingers.
    const QPoint shift = after - before;
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + shift.x());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + shift.y());
}

bool DetailDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gestureEvent = static_cast<QGestureEvent *>(event);
        QAbstractScrollArea *area = m_pinchAreas.value(watched);
        if (auto *pinch = static_cast<QPinchGesture *>(gestureEvent->gesture(Qt::PinchGesture))) {
            // The gesture's centre comes in screen coordinates.
            if (area)
                pinchStep(area, pinch->scaleFactor(),
                          area->viewport()->mapFromGlobal(pinch->centerPoint().toPoint()),
                          pinch->state() == Qt::GestureFinished);
        }
    }
    const bool result = QDialog::eventFilter(watched, event);
    // Qt sends the rest of a touch to the widget that took its beginning, so for registered
    // viewports it is reported as handled, whatever the base class returned.
    if (event->type() == QEvent::TouchBegin && m_pinchAreas.contains(watched))
        return true;
    return result;
}

QSize DetailDialog::sizeHint() const
{
    return m_naturalSize;
}

// Equal minimum and maximum fix the size at 48; the 40 pixel icon leaves 4 on each side. A widget
// that is no button gets the size only, and null is ignored.
void enlargeToolButton(QWidget *button)
{
    if (!button)
        return;
    button->setMinimumSize(48, 48);
    button->setMaximumSize(48, 48);
    if (auto *tool = qobject_cast<QAbstractButton *>(button))
        tool->setIconSize(QSize(40, 40));
}

} // namespace zt
