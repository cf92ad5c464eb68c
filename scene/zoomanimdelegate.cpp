/*
 * Animates a graphics view's scale about one scene point, driven by a time line. A zoom slot fixes
 * the start and target scale, freezes the scroll bars, the anchor and free-hand input, then starts
 * the time line; its value signal steps the transform, and its finished signal restores the view
 * and reports the direction. Zooming out returns to the scale the last zoom in started from, so
 * the two slots take turns.
 */
#include "scene/zoomanimdelegate.h"

#include <QMetaObject>
#include <QScrollBar>
#include <cmath>

namespace zt {

namespace {

// The page scene stops taking free-hand input while the view zooms; other
// scenes have no such switch.
void zoomanimdelegateBlockFreeHand(QGraphicsView *view, bool on)
{
    QGraphicsScene *scene = view->scene();
    if (scene && scene->metaObject()->indexOfMethod("blockFreeHand(bool)") >= 0)
        QMetaObject::invokeMethod(scene, "blockFreeHand", Q_ARG(bool, on));
}

} // namespace

ZoomAnimDelegate::ZoomAnimDelegate(QGraphicsView *view) : QObject(view), m_view(view), m_timeLine(1000)
{
    m_timeLine.setDuration(200);
    m_timeLine.setUpdateInterval(33);
    m_timeLine.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_timeLine, &QTimeLine::valueChanged, this, &ZoomAnimDelegate::slot_zoomStep);
    connect(&m_timeLine, &QTimeLine::finished, this, &ZoomAnimDelegate::slot_zoomFinished);
}

ZoomAnimDelegate::~ZoomAnimDelegate() = default;

void ZoomAnimDelegate::prepare()
{
    for (QScrollBar *bar : {m_view->horizontalScrollBar(), m_view->verticalScrollBar()})
        bar->blockSignals(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_savedAnchor = m_view->transformationAnchor();
    // With another anchor the view would shift itself on each transform change and work against
    // keepTargetUnderMouse.
    m_view->setTransformationAnchor(QGraphicsView::NoAnchor);
    zoomanimdelegateBlockFreeHand(m_view, true);
}

void ZoomAnimDelegate::slot_zoomIn(QPointF sceneTarget, QPoint mousePos)
{
    if (isRunning() || m_zoomedIn)
        return;
    m_startScale = m_view->viewportTransform().m11();
    m_targetScale = zoomInScale;
    if (std::fabs(m_startScale - m_targetScale) < 0.1)
        return;
    m_sceneTarget = sceneTarget;
    m_mousePos = mousePos;
    prepare();
    m_timeLine.start();
    m_zoomedIn = true;
}

void ZoomAnimDelegate::slot_zoomOut()
{
    if (isRunning() || !m_zoomedIn)
        return;
    const double current = m_view->transform().m11();
    // After a zoom in m_startScale still holds the scale it left: having gone from 0.5 to 1.0, the
    // way back targets 0.5 and starts from the current 1.0.
    m_targetScale = m_startScale;
    if (std::fabs(current - m_targetScale) < 0.1)
        return;
    m_startScale = current;
    prepare();
    m_timeLine.start();
    m_zoomedIn = false;
}

void ZoomAnimDelegate::keepTargetUnderMouse()
{
    // Moves the scene by the gap between the two points: with (110, 50) under the mouse and (100,
    // 50) as target, it shifts 10 units right.
    const QPointF under = m_view->mapToScene(m_mousePos);
    const QPointF d = under - m_sceneTarget;
    m_view->translate(d.x(), d.y());
}

void ZoomAnimDelegate::slot_zoomStep(qreal value)
{
    const double s = m_startScale + (m_targetScale - m_startScale) * value;
    // A pure scale drops the shift made by the step before, so the target must be brought back
    // under the mouse afterwards.
    m_view->setTransform(QTransform::fromScale(s, s));
    keepTargetUnderMouse();
    m_view->viewport()->update();
}

void ZoomAnimDelegate::slot_zoomFinished()
{
    keepTargetUnderMouse();
    if (m_savedAnchor >= 0)
        m_view->setTransformationAnchor(QGraphicsView::ViewportAnchor(m_savedAnchor));
    m_savedAnchor = -1;
    for (QScrollBar *bar : {m_view->horizontalScrollBar(), m_view->verticalScrollBar()})
        bar->blockSignals(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zoomanimdelegateBlockFreeHand(m_view, false);
    emit zoomFinished(m_zoomedIn);
}

void ZoomAnimDelegate::slot_mouseMoved(QPoint mousePos)
{
    m_mousePos = mousePos;
}

} // namespace zt
