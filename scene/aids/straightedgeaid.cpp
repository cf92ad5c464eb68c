/*
 * Keeps a bar's length, its two right corners and its picture in step, and turns drags at the
 * right end into length changes. A press decides once whether the drag lengthens the bar, and the
 * moves and the release follow that flag; other presses go to AbstractSVGRectRot. A new length
 * first moves the corners, then has the subclass draw itself through regenerate(), which ends in
 * storeSvg().
 */
#include "scene/aids/straightedgeaid.h"

#include "scene/aids/aidpictures.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QCursor>

#include <cmath>

namespace zt {

int aidResizeCursor(double rotation, int tool, bool acrossHeight)
{
    if (tool == 3 || tool == 9 || tool == 10)
        return -1;
    // Folds the angle to within half a turn of zero, then maps opposite directions onto each
    // other, since a resize cursor points both ways. A rotation of 270 gives 292.5, then -67.5,
    // then 112.5: index 2, the vertical cursor for a bar.
    double d = (rotation + 22.5) - std::round((rotation + 22.5) / 360) * 360;
    if (d < 0)
        d += 180;
    static const Qt::CursorShape bar[4] = {Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                           Qt::SizeBDiagCursor};
    static const Qt::CursorShape square[4] = {Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                              Qt::SizeFDiagCursor};
    const int index = d < 45 ? 0 : d < 90 ? 1 : d < 135 ? 2 : 3;
    return acrossHeight ? square[index] : bar[index];
}

StraightEdgeAid::StraightEdgeAid(QGraphicsView *view, QGraphicsScene *scene, double displayScale, bool attaches)
    : AbstractSVGRectRot(view, scene), m_displayScale(displayScale)
{
    // placeRightEnd() finds the right corners by index, so they must stay the first two added.
    // Their x stays 0 until the subclass calls setLength().
    OutlinePoint *topRight = addOutlinePoint(QPointF(0, 0));
    OutlinePoint *bottomRight = addOutlinePoint(QPointF(0, 67));
    OutlinePoint *bottomLeft = addOutlinePoint(QPointF(0, 67));
    OutlinePoint *topLeft = addOutlinePoint(QPointF(0, 0));
    addDrawingEdge(bottomRight, bottomLeft, 180, attaches);
    addDrawingEdge(bottomLeft, topLeft, -90, attaches);
    addDrawingEdge(topLeft, topRight, 0, attaches);
    addDrawingEdge(topRight, bottomRight, 90, false);
    setAcceptHoverEvents(true);
}

// Leaves m_length and the picture alone, so that a drag can try out lengths on the outline.
void StraightEdgeAid::placeRightEnd(double x)
{
    outline().at(0)->itemPos.setX(x);
    outline().at(1)->itemPos.setX(x);
}

void StraightEdgeAid::setLength(double x)
{
    m_length = std::max(x, 50.0);
    placeRightEnd(m_length + 4.5);
    regenerate();
}

// Includes the 4.5 units of the length zone: length 100 at scale 2 gives 209. Qt keeps rotation()
// apart from transform(), so m11() is the plain scale.
double StraightEdgeAid::scaledLength() const
{
    return (m_length + 4.5) * transform().m11();
}

void StraightEdgeAid::setScaledLength(double x)
{
    const double scale = transform().m11();
    setLength(x / (scale != 0 ? scale : 1.0) - 4.5);
}

bool StraightEdgeAid::isInLengthZone(const QPointF &point) const
{
    return point.x() >= m_length;
}

AbstractSVG *StraightEdgeAid::releaseCandidate()
{
    return nullptr;
}

// Leaves the group open; regenerate() has to append the closing tags.
QString StraightEdgeAid::barStartSvg(const QString &fill) const
{
    const double l = m_length;
    return aidSvgStart(l + 5.5, 68) + QStringLiteral("<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">")
        + QStringLiteral("<polygon points=\"0,0 %1,0 %1,67 0,67\" %2/>").arg(svgNumber(l + 4.5), fill)
        + QStringLiteral("<line x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"67\"/>").arg(svgNumber(l + 0.5))
        + QStringLiteral("<line x1=\"%1\" y1=\"2\" x2=\"%1\" y2=\"65\"/>").arg(svgNumber(l + 2.5));
}

void StraightEdgeAid::storeSvg(const QString &svg, const QPointF &pivot)
{
    m_svgText = svg.toUtf8();
    // The rectangle is centred on (length - 14, 50), the point where the ruler draws its rotation
    // arrow; the two must move together.
    setSvg(m_svgText, pivot, {QRectF(m_length - 29.5, 32, 31, 36)});
}

void StraightEdgeAid::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_lengthening = event->pos().x() >= m_length;
    if (!m_lengthening) {
        AbstractSVGRectRot::mousePressEvent(event);
        return;
    }
    // The accepted press makes the item the mouse grabber, which brings it the moves that follow.
    m_dragLength = m_length;
    event->accept();
}

void StraightEdgeAid::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_lengthening) {
        AbstractSVGRectRot::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // The raw sum is kept unclamped: after a drag down to 30 the bar stays at 50 and grows again
    // only once the pointer has made up the 20.
    m_dragLength += event->pos().x() - event->lastPos().x();
    double n = std::max(m_dragLength, 50.0);
    placeRightEnd(n + 4.5);
    if (n < m_length) {
        const QRectF visible = visibleSceneRect(m_view);
        if (outlineMissesRect(visible)) {
            // Each trial moves the real corners, because outlineMissesRect() looks at the outline.
            n = halveTowards(m_length, n, [&](double trial) {
                placeRightEnd(trial + 4.5);
                return !outlineMissesRect(visible);
            });
        }
    }
    m_length = n;
    // The search may have left the corners at a rejected trial.
    placeRightEnd(n + 4.5);
    regenerate();
    itemDraggedSincePress = true;
}

void StraightEdgeAid::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_lengthening) {
        event->accept();
        return;
    }
    // Has to be set before the base handler runs. A lengthening drag returns above and offers no
    // partner.
    attachCandidate = releaseCandidate();
    AbstractSVGRectRot::mouseReleaseEvent(event);
}

void StraightEdgeAid::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    int shape = -1;
    if (event->pos().x() >= m_length) {
        SceneHost *host = sceneHost();
        shape = aidResizeCursor(rotation(), host ? host->currentTool() : 0, false);
    }
    if (shape < 0)
        unsetCursor();
    else
        setCursor(QCursor(Qt::CursorShape(shape)));
    AbstractSVGRectRot::hoverMoveEvent(event);
}

} // namespace zt
