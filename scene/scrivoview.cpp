/*
 * Shows the page scene and handles its zooming, panning, pinches and swipes. On a tablet setup
 * with a valid OpenGL viewport, startAccelTransform renders the page into a texture, paintEvent
 * draws that texture under the current transform, and stopAccelTransform returns to normal
 * painting. In normal painting, stroke pictures and small copies are made before the base class
 * draws. viewportEvent records where a press happened and passes gestures on; swipeFinished weighs
 * that record, and the end time left by pinchStep, before turning a page.
 */
#include "scene/scrivoview.h"

#include "common/pictures/picturecache.h"
#include "common/widgets/swipegesturerecognizer.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "scene/acceltexture.h"
#include "document/records/fileitem.h"
#include "scene/freehand/freehandscene.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"
#include "scene/shapes/polylineitem.h"
#include "scene/zoomanimdelegate.h"

#include <QDateTime>
#include <QGLWidget>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QScrollBar>
#include <QSwipeGesture>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

namespace zt {

namespace {

// Looks the method up first, because invokeMethod prints a warning for a scene class that lacks
// it. The signature needs its parentheses, the name must have none.
void scrivoviewInvokeOnScene(QGraphicsScene *scene, const char *name, const char *signature,
                             Qt::ConnectionType type)
{
    if (scene && scene->metaObject()->indexOfMethod(signature) >= 0)
        QMetaObject::invokeMethod(scene, name, type);
}

} // namespace


double clampZoom(double scale)
{
    return std::min(maxPageZoom, std::max(minPageZoom, scale));
}

// The tablet preference is read here, and without it neither the OpenGL viewport nor the gestures
// are set up.
ScrivoView::ScrivoView(QWidget *parent) : FreeHandView(parent)
{
    setAutoFillBackground(false);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setBackgroundBrush(QBrush(QColor(220, 220, 220)));
    setForegroundBrush(QBrush(Qt::black, Qt::NoBrush));
    setInteractive(true);
    setAlignment(Qt::AlignCenter);
    setDragMode(QGraphicsView::RubberBandDrag);
    setCacheMode(QGraphicsView::CacheBackground);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAttribute(Qt::WA_MouseTracking);
    m_tablet = prefs().flag(PrefTabletOpt);
    if (!m_tablet)
        return;
    // An OpenGL viewport only where the platform really has OpenGL.
    if (QGLFormat::hasOpenGL()) {
        auto *gl = new QGLWidget(QGLFormat(QGL::DoubleBuffer | QGL::DirectRendering | QGL::SampleBuffers));
        // setViewport hands the widget over to the view, while an invalid one is still owned here
        // and must be deleted.
        if (gl->isValid()) {
            m_gl = gl;
            setViewport(gl);
        } else {
            delete gl;
        }
    }
    // Follows setViewport, since a grab belongs to the widget it was made on and would not pass to
    // a new viewport.
    viewport()->grabGesture(Qt::PinchGesture);
    // The gesture manager takes over the recognizer and returns the type number under which its
    // gestures arrive. The destructor needs that number to unregister it.
    m_swipeType = QGestureRecognizer::registerRecognizer(new SwipeGestureRecognizer);
    viewport()->grabGesture(m_swipeType);
}

ScrivoView::~ScrivoView()
{
    // Qt::CustomGesture is read as "no recognizer registered", here and in viewportEvent.
    if (m_tablet && m_swipeType != Qt::CustomGesture)
        QGestureRecognizer::unregisterRecognizer(m_swipeType);
}

// Created at the first zoom and then reused, so zoomFinished is connected once and its slot runs
// once per animation.
ZoomAnimDelegate *ScrivoView::ensureZoomAnimator()
{
    if (!m_zoomAnimator) {
        m_zoomAnimator = new ZoomAnimDelegate(this);
        connect(m_zoomAnimator, &ZoomAnimDelegate::zoomFinished, this, &ScrivoView::zoomAnimationFinished);
    }
    return m_zoomAnimator;
}

void ScrivoView::slot_startZoomInAnim(QPointF sceneTarget, QPoint mousePos)
{
    // High resolution is permitted on both the host and the scene before the animation starts.
    if (SceneHost *host = sceneHost())
        host->permitHighResolution();
    if (auto *scene = qobject_cast<FreeHandScene *>(this->scene()))
        scene->highResolutionPermitted = true;
    ZoomAnimDelegate *animator = ensureZoomAnimator();
    // Read again at each start, so a changed zoom scale takes effect with the next zoom.
    animator->zoomInScale = freeHandZoomScale();
    animator->slot_zoomIn(sceneTarget, mousePos);
}

void ScrivoView::slot_startZoomOutAnim()
{
    ensureZoomAnimator()->slot_zoomOut();
    // Hides the button at once, so it cannot be clicked again during the animation.
    hideZoomOutBar();
}

void ScrivoView::zoomAnimationFinished(bool zoomedIn)
{
    if (SceneHost *host = sceneHost()) {
        host->afterZoom();
        host->slot_zoomingFinished();
    }
    if (zoomedIn)
        showZoomOutBar();
    else
        hideZoomOutBar();
}

void ScrivoView::showZoomOutBar()
{
    // Built once; its size keeps the tabletToolsSize of that moment, so 24 gives icons of 48.
    if (!m_zoomOutBar) {
        m_zoomOutBar = new QToolBar(this);
        m_zoomOutBar->setMovable(false);
        auto *button = new QToolButton(m_zoomOutBar);
        button->setIcon(QIcon(QStringLiteral(":/panel/resources/images/close2.png")));
        button->setStyleSheet(QStringLiteral("background-color: orange"));
        const int size = 2 * prefs().tabletToolsSize;
        m_zoomOutBar->setIconSize(QSize(size, size));
        m_zoomOutBar->addWidget(button);
        connect(button, &QToolButton::clicked, this, &ScrivoView::slot_startZoomOutAnim);
    }
    // Placed again at each showing, because the viewport may have changed its width since the last
    // one.
    m_zoomOutBar->move(viewport()->width() - m_zoomOutBar->iconSize().width(), 0);
    m_zoomOutBar->show();
}

void ScrivoView::hideZoomOutBar()
{
    if (m_zoomOutBar)
        m_zoomOutBar->hide();
}

void ScrivoView::startAccelPan()
{
    m_panning = true;
    // Zero in both means no earlier position: the first move in viewportEvent then stores its
    // point without scrolling.
    m_lastPanX = m_lastPanY = 0;
    startAccelTransform();
}

void ScrivoView::stopAccelPan()
{
    m_panning = false;
    stopAccelTransform();
    if (SceneHost *host = sceneHost())
        host->afterZoom();
}

// Prepares the page texture that paintEvent shows during a pan or pinch. Without a tablet OpenGL
// viewport it makes no texture and just asks the scene to suspend its web view hints.
void ScrivoView::startAccelTransform()
{
    auto *scene = qobject_cast<FreeHandScene *>(this->scene());
    if (!m_tablet || !m_gl) {
        if (scene)
            scene->suspendWebViewRenderHints();
        return;
    }
    // Starts are not counted: a second one keeps the current texture, and the first stop ends
    // acceleration for both.
    if (m_accelerated)
        return;
    m_clearColour = backgroundBrush().color();
    // The texture calls below work on the current context, so it must be this widget's before the
    // old texture is deleted.
    m_gl->makeCurrent();
    if (m_textureId) {
        m_gl->deleteTexture(m_textureId);
        m_textureId = 0;
    }
    ScrivoFile *doc = currentDocument();
    QRectF page = this->scene() ? this->scene()->sceneRect() : QRectF();
    // An open page counts by its own size; the scene rectangle serves when there is no document or
    // no current page.
    if (doc && doc->actPageId() >= 0)
        page = QRectF(0, 0, doc->actPageWidth(), doc->actPageHeight());
    // Rounds up so that a partial pixel still has room: 595.3 gives 596. The minimum of 1 avoids a
    // null image, which QPainter cannot paint on.
    QImage pageImage(qMax(1, int(std::ceil(page.width()))), qMax(1, int(std::ceil(page.height()))),
                     QImage::Format_RGB32);
    pageImage.fill(Qt::white);
    if (this->scene()) {
        QPainter painter(&pageImage);
        this->scene()->render(&painter, QRectF(0, 0, pageImage.width(), pageImage.height()),
                              QRectF(0, 0, page.width(), page.height()));
    }
    const bool hasPrevious = doc && doc->prevPageId(true) >= 0;
    const bool hasNext = doc && doc->nextPageId(true) >= 0;
    m_textureImage = composeAccelTexture(pageImage, hasPrevious, hasNext, m_clearColour, m_textureLeft);
    m_textureId = m_gl->bindTexture(m_textureImage, GL_TEXTURE_2D, GL_RGB,
                                    QGLContext::InvertedYBindOption | QGLContext::LinearFilteringBindOption);
    m_gl->doneCurrent();
    m_textureStale = false;
    // Set after the texture is bound, as paintEvent takes this as leave to draw it.
    m_accelerated = 1;
}

void ScrivoView::stopAccelTransform()
{
    if (m_tablet && m_gl) {
        if (m_accelerated) {
            // The texture itself stays until the next start deletes it; the update replaces its
            // last frame with normal painting.
            m_accelerated = 0;
            viewport()->update();
        }
        return;
    }
    // Queued, so the slot runs from the event loop after the current handler has returned.
    if (SceneHost *host = sceneHost())
        QMetaObject::invokeMethod(host, "slot_zoomPostprocessing", Qt::QueuedConnection);
}

void ScrivoView::slot_invalidateAccelTexture()
{
    m_textureStale = true;
}

// The area grows by one pixel on each side, so strokes touching its edge are prepared too.
void ScrivoView::prepareStrokePictures(const QRect &exposed)
{
    // A page just shown (or a new zoom) needs the pictures of all its long
    // strokes at once; they are made side by side on the worker threads while
    // the paint waits, which it would otherwise spend making them one by one.
    preparePolyLinePictures(scene(), viewportTransform(),
                            mapToScene(exposed.adjusted(-1, -1, 1, 1)).boundingRect());
}

// Does paintEvent's two preparation steps ahead of time and for the whole viewport. It returns
// early for an OpenGL viewport, a hidden view or a view without a scene.
void ScrivoView::prepareFrame()
{
    if ((m_tablet && m_gl) || !isVisible() || !scene())
        return;
    // The strokes first, the GUI thread among their workers, while the pool
    // may still be making the copies.
    prepareStrokePictures(viewport()->rect());
    PictureCache::instance().makeSoonCopies();
}

void ScrivoView::paintEvent(QPaintEvent *event)
{
    // The texture path needs all four; between transforms an OpenGL viewport is painted by the
    // base class as well.
    if (!(m_tablet && m_gl && m_accelerated && m_textureId)) {
        // The pictures of the long strokes of a page just built, then the
        // sharp copies of its small pictures, before the frame that shows
        // them (after prepareFrame nothing is left to make): the GUI thread
        // makes the strokes beside the workers, which may still be making
        // the copies.
        prepareStrokePictures(event->rect());
        PictureCache::instance().makeSoonCopies();
        FreeHandView::paintEvent(event);
        return;
    }
    m_gl->makeCurrent();
    const int vw = viewport()->width();
    const int vh = viewport()->height();
    ::glViewport(0, 0, vw, vh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Puts the origin at the top left with y running down, as in widget coordinates, so target can
    // be used as it is.
    glOrtho(0, vw, vh, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The texture's place is given in scene coordinates and mapped anew each frame, so scrolling
    // or scaling moves the picture without rendering the scene again.
    const QRectF target =
        viewportTransform().mapRect(QRectF(m_textureLeft, 0, m_textureImage.width(), m_textureImage.height()));
    glClearColor(m_clearColour.red() / 255.0f, m_clearColour.green() / 255.0f, m_clearColour.blue() / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_gl->drawTexture(target, m_textureId);
    m_gl->swapBuffers();
    m_gl->doneCurrent();
}

void ScrivoView::handlePinch(QPinchGesture *pinch)
{
    pinch->setGestureCancelPolicy(QGesture::CancelAllInContext);
    // Writes the factor from pinchStep back into the gesture, so later readers of it see the
    // damped value.
    pinch->setScaleFactor(pinchStep(pinch->state(), pinch->scaleFactor()));
}

// Scales the view for one pinch step, for tools 0 and 6 only; with another tool the factor comes
// back unchanged and the view stays as it is. The returned value is the damped factor, even where
// a zoom limit allowed less.
double ScrivoView::pinchStep(Qt::GestureState state, double scaleFactor)
{
    SceneHost *host = sceneHost();
    const int tool = host ? host->currentTool() : 0;
    if (tool != 0 && tool != 6)
        return scaleFactor;
    if (host)
        host->permitHighResolution();
    if (auto *scene = qobject_cast<FreeHandScene *>(this->scene()))
        scene->highResolutionPermitted = true;
    // The texture is made before the first scaling, so the whole gesture is shown with it.
    if (state == Qt::GestureStarted) {
        startAccelTransform();
        gestureEndTime = 0;
        gestureRunning = true;
    }
    // Halves the change of the gesture: 1.2 becomes 1.1, and 0.8 becomes 0.9.
    const double f = (scaleFactor - 1) * 0.5 + 1;
    const double m = transform().m11();
    const double wanted = m * f;
    const double clamped = clampZoom(wanted);
    if (clamped != wanted) {
        // At a limit the view goes no further.
        const double ratio = clamped / m;
        // With a limit of 4, a scale of 3.8 and f of 1.1, 4.18 is wanted and the ratio is 4 / 3.8,
        // about 1.053. Already at the limit the ratio is 1, and scaling is left out.
        if (std::fabs(ratio - 1) > 0.0001)
            scale(ratio, ratio);
    } else {
        scale(f, f);
    }
    if (state == Qt::GestureFinished) {
        stopAccelTransform();
        if (host)
            host->afterZoom();
        // swipeFinished ignores swipes for gestureReleaseWindowMs after this moment, so fingers
        // lifting from a pinch do not turn the page. A cancelled pinch stores 0, which sets no
        // such delay.
        gestureEndTime = QDateTime::currentMSecsSinceEpoch();
        gestureRunning = false;
        if (host)
            host->selectTool(6);
    } else if (state == Qt::GestureCanceled) {
        stopAccelTransform();
        if (host)
            host->afterZoom();
        gestureEndTime = 0;
        gestureRunning = false;
    }
    return f;
}

void ScrivoView::handleSwipe(QSwipeGesture *swipe)
{
    if (swipe->state() == Qt::GestureFinished)
        swipeFinished(SwipeGestureRecognizer::swipeHorizontalDirection(swipe));
}

// Turns the page unless items are selected, an item was dragged since the press, a tool other than
// 0 is active, the press hit a web item, or a pinch has just ended.
void ScrivoView::swipeFinished(QSwipeGesture::SwipeDirection direction)
{
    auto *scene = qobject_cast<FreeHandScene *>(this->scene());
    SceneHost *host = sceneHost();
    if (scene && !scene->selectedItems().isEmpty())
        return;
    if (itemDraggedSincePress)
        return;
    if ((host ? host->currentTool() : 0) != 0)
        return;
    if (scene) {
        if (auto *row = dynamic_cast<FileItem *>(scene->itemAt(m_pressPoint));
            row && row->type == QLatin1String("web"))
            return;
    }
    if (gestureEndTime != 0 && QDateTime::currentMSecsSinceEpoch() - gestureEndTime < gestureReleaseWindowMs)
        return;
    ScrivoFile *doc = currentDocument();
    // The turn counts from the page that was pressed: if it began on 3 and 4 is now current, the
    // document goes back to 3 first.
    if (doc && m_pressPage >= 0 && doc->actPageOrd() != m_pressPage)
        doc->setActPageByOrd(m_pressPage);
    if (doc && host) {
        // A swipe to the right leads to the previous page and one to the left to the next, each
        // only if such a page exists.
        if (direction == QSwipeGesture::Right) {
            if (doc->prevPageId(true) >= 0)
                host->turnPageAnimated(0);
        } else if (direction == QSwipeGesture::Left) {
            if (doc->nextPageId(true) >= 0)
                host->turnPageAnimated(1);
        }
    }
    viewport()->update();
}

// Moves the content along with the pointer, so a positive delta lowers the bar's value: 100 with
// dx 30 gives 70, and 10 stops at a minimum of 0.
void ScrivoView::scrollByDelta(int dx, int dy)
{
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    const int nh = std::min(h->maximum(), std::max(h->minimum(), h->value() - dx));
    const int nv = std::min(v->maximum(), std::max(v->minimum(), v->value() - dy));
    // At most one bar signals per step. If the horizontal one stays put, the vertical one signals;
    // otherwise the vertical one is set silently first, so both values are in place when the
    // horizontal signal goes out.
    if (nh == h->value()) {
        const bool was = h->blockSignals(true);
        h->setValue(nh);
        h->blockSignals(was);
        v->setValue(nv);
    } else {
        const bool was = v->blockSignals(true);
        v->setValue(nv);
        v->blockSignals(was);
        h->setValue(nh);
    }
}

bool ScrivoView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        ScrivoFile *doc = currentDocument();
        // Remembered for swipeFinished; -1 means no document, and then no page is restored. The
        // press itself still goes on to the base class.
        m_pressPage = doc ? doc->actPageOrd() : -1;
        m_pressPoint = mapToScene(mouse->localPos().toPoint());
        break;
    }
    case QEvent::Gesture: {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (QGesture *g = gestures->gesture(Qt::PinchGesture)) {
            gestures->accept(g);
            handlePinch(static_cast<QPinchGesture *>(g));
        }
        // Checked separately from the pinch, as one gesture event can carry both.
        if (m_swipeType != Qt::CustomGesture) {
            if (QGesture *g = gestures->gesture(m_swipeType)) {
                gestures->accept(g);
                handleSwipe(static_cast<QSwipeGesture *>(g));
            }
        }
        return true;
    }
    case QEvent::MouseMove:
        if (m_panning) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Whole positions make whole differences, so the int conversion below loses nothing
            // and no drift builds up.
            const double x = std::round(mouse->localPos().x());
            const double y = std::round(mouse->localPos().y());
            if (m_lastPanX != 0 || m_lastPanY != 0)
                scrollByDelta(int(x - m_lastPanX), int(y - m_lastPanY));
            m_lastPanX = x;
            m_lastPanY = y;
            // Moves during a pan end here, so neither the scene nor its items see them.
            return true;
        }
        break;
    default:
        break;
    }
    return FreeHandView::viewportEvent(event);
}

// Page Up and Page Down are kept from the base class, which would scroll with them. A focused item
// may use them; otherwise they go on to the parent widget.
void ScrivoView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown) {
        FreeHandView::keyPressEvent(event);
        return;
    }
    QGraphicsScene *page = scene();
    if (page && page->focusItem() && isInteractive()) {
        // An item with the keyboard (a text being edited) may use the key.
        event->ignore();
        // The event was marked ignored just before, so an accepted state afterwards shows that the
        // item used the key.
        page->sendEvent(page->focusItem(), event);
        if (event->isAccepted())
            return;
    }
    event->ignore();
}

void ScrivoView::wheelEvent(QWheelEvent *event)
{
    FreeHandView::wheelEvent(event);
    // Accepted even if the base class left it, so the wheel does not reach the parent widget.
    event->accept();
}

// Compares the scroll bars' visibility after each queued call and asks the scene to adjust its
// rectangle when it changed. m_scrollBarState holds the last answer, so an unchanged state sends
// no further request.
bool ScrivoView::event(QEvent *event)
{
    const bool result = FreeHandView::event(event);
    if (event->type() == QEvent::MetaCall) {
        const bool shown = horizontalScrollBar()->isVisible() || verticalScrollBar()->isVisible();
        if (shown && m_scrollBarState != 1) {
            scrivoviewInvokeOnScene(scene(), "slot_adjustSceneRectBigger", "slot_adjustSceneRectBigger()",
                                    Qt::QueuedConnection);
            m_scrollBarState = 1;
        } else if (!shown && m_scrollBarState != 0) {
            // The base rectangle is requested only when bars were shown before; from any other
            // state there is nothing to undo.
            if (m_scrollBarState == 1)
                scrivoviewInvokeOnScene(scene(), "slot_adjustSceneRectBase", "slot_adjustSceneRectBase()",
                                        Qt::QueuedConnection);
            m_scrollBarState = 0;
        }
    }
    return result;
}

void ScrivoView::resizeEvent(QResizeEvent *event)
{
    FreeHandView::resizeEvent(event);
    QGraphicsScene *s = scene();
    // The scene is reached by method name, and a scene class without placeViewOverlays is passed
    // over.
    if (s && s->metaObject()->indexOfMethod("placeViewOverlays(QGraphicsView*)") >= 0)
        QMetaObject::invokeMethod(s, "placeViewOverlays", Q_ARG(QGraphicsView *, this));
    if (event->size() != event->oldSize())
        emit resized();
}

} // namespace zt
