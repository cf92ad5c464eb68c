/*
 * Derives the set square's corners, hit shape, picture and resize zone from one size. setSize()
 * clamps the size and rebuilds them all, while a drag in the zone near the right angle tries sizes
 * with resizeAroundMidpoint() and stores the accepted one before rebuilding. rebuildSvg() also
 * sets the zone's upper limit, which the press and hover handlers read, so it has to run after a
 * change of size. Other mouse input goes to AbstractSVGCircRot.
 */
#include "scene/aids/trigruler.h"

#include "scene/aids/aidpictures.h"
#include "scene/aids/ruler.h"
#include "scene/aids/straightedgeaid.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"
#include "scene/scrivoscene.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

#include <algorithm>

namespace zt {

TrigRuler::TrigRuler(QGraphicsView *view, QGraphicsScene *scene, double unitScale, double displayScale)
    : AbstractSVGCircRot(view, scene), m_unitScale(unitScale), m_displayScale(displayScale)
{
    OutlinePoint *left = addOutlinePoint(QPointF(0, 0));
    OutlinePoint *right = addOutlinePoint(QPointF(0, 0));
    OutlinePoint *bottom = addOutlinePoint(QPointF(0, 0));
    // The hypotenuse must be the first attaching edge: mouseMoveEvent() recognises it by
    // attachEdges().constFirst().
    addDrawingEdge(left, right, 0, true);
    addDrawingEdge(right, bottom, 135, true);
    addDrawingEdge(bottom, left, -135, true);
    setSize(350);
    setAcceptHoverEvents(true);
}

// The outline is in item units and does not depend on the scales, so only picture and transform
// are renewed.
void TrigRuler::setScales(double unitScale, double displayScale)
{
    m_unitScale = unitScale;
    m_displayScale = displayScale;
    rebuildSvg();
}

// For a = 350 the corners are (0, 0), (700, 0) and (350, 350): a is the height over the hypotenuse
// and half its length. The indexes follow the order of adding in the constructor.
void TrigRuler::placeCorners(double a)
{
    outline().at(1)->itemPos = QPointF(2 * a, 0);
    outline().at(2)->itemPos = QPointF(a, a);
}

void TrigRuler::setSize(double x)
{
    m_size = std::clamp(x, 50.0, 350.0);
    placeCorners(m_size);
    rebuildShape();
}

void TrigRuler::rebuildShape()
{
    prepareGeometryChange();
    const double a = m_size;
    m_outlineShape = QPainterPath();
    m_outlineShape.moveTo(0, 0);
    m_outlineShape.lineTo(2 * a, 0);
    m_outlineShape.lineTo(a, a);
    m_outlineShape.closeSubpath();
    rebuildSvg();
}

// Needs the anchor stored by the press. Unrotated at scale 1, going from 350 to 300 puts the
// midpoint 50 units further left, and the item moves right by 50. m_size is left alone, so sizes
// can be tried.
void TrigRuler::resizeAroundMidpoint(double n)
{
    placeCorners(n);
    const QPointF shift = m_sizeAnchor - mapToScene(QPointF(n, 0));
    moveBy(shift.x(), shift.y());
}

QRectF TrigRuler::boundingRect() const
{
    return QRectF(-1, -1, 2 * m_size + 2, m_size + 2);
}

QPainterPath TrigRuler::shape() const
{
    return m_outlineShape;
}

bool TrigRuler::isInLengthZone(const QPointF &point) const
{
    return point.y() >= m_sizeZoneTop;
}

void TrigRuler::rebuildSvg()
{
    setTransform(QTransform::fromScale(m_displayScale, m_displayScale));
    const double a = m_size;
    // Below size 200 the scale's fittings shrink in proportion: size 100 gives 0.5 and puts the
    // zero at x = 25 instead of 50.
    const double k = a < 200 ? a / 200 : 1;
    const double o = 0.09 * a + 0.5;
    const double dd = 0.04 * a + 0.5;
    // The factor is 1 + root 2, the cotangent of 22.5 degrees. It puts the window's sharp corner
    // equally far, 2 * o, from the hypotenuse and the leg. For a = 350, o is 32 and c about 154.5.
    const double c = 2 * o * 2.414213562373095;
    const double r = 21 * a / 350;
    const double w = std::max(0.01 * a, 3.0);
    const double root2 = 1.4142135623730951;
    auto n = [](double v) { return svgNumber(v); };

    QString svg = aidSvgStart(2 * a, a);
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"1\"><path d=\"M0 0 H%1 L%2 %2Z").arg(n(2 * a), n(a));
    const QString window = QStringLiteral(" M%1 %9 S%2 %6 %3 %6 H%5 S%4 %6 %4 %9 V%10 S%4 %8 %5 %7Z");
    const double y6 = 2 * o;
    const double y7 = a + o - c - dd;
    const double y8 = a + o - c;
    const double y9 = 2 * o + dd;
    const double y10 = a + o - c - dd * root2;
    // This arg() overload takes at most nine strings, so %10 is left for a second call.
    svg += window.arg(n(c + dd), n(c), n(c + dd * root2), n(a - o), n(a - o - dd), n(y6), n(y7), n(y8), n(y9))
               .arg(n(y10));
    svg += window.arg(n(2 * a - c - dd), n(2 * a - c), n(2 * a - c - dd * root2), n(a + o), n(a + o + dd), n(y6),
                      n(y7), n(y8), n(y9))
               .arg(n(y10));
    // The even-odd rule cuts the two windows out of the filled triangle.
    svg += QStringLiteral("\" fill-rule=\"evenodd\" fill=\"rgb(0,255,0)\" fill-opacity=\"0.5\"/>");

    const double h0 = m_displayScale != 0 ? m_unitScale * 10 / m_displayScale : 0;
    double h = h0;
    while (h > 0 && h < 1)
        h *= 10;
    if (h > 0)
        svg += scaleTicksSvg(50 * k, 8 * k, 11 * k, 14 * k, 17 * k, 20 * k, h, 2 * (a - 50 * k) / h);
    svg += closeButtonSvg(a, 0.8 * a, QStringLiteral("slot_hideTrigRuler"), 13 * a / 350);
    double x = 2 * a * 0.835;
    double y = 2 * a * 0.09;
    // Space between the rotation symbol and the strip of the scale. If it is negative, the symbol
    // slides parallel to the right leg: at a = 200, g is -11 and the centre goes from (334, 36) to
    // (323, 47).
    const double g = y - r - 35 * k;
    if (g < 0) {
        x += g;
        y -= g;
    }
    svg += rotationArrowSvg(x, y, r, -1, 0);
    const QString line = QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"/>");
    svg += line.arg(n(a), n(0.8 * a - 19 * a / 350), n(std::min(2 * o, 50.0)));
    svg += line.arg(n(a), n(0.8 * a + 19 * a / 350), n(a - w));
    m_sizeZoneTop = 0.91 * a;
    const QString grip = QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>");
    svg += grip.arg(n(a), n(a - w), n(w + 0.91 * a), n(0.91 * a));
    svg += grip.arg(n(a), n(a - w), n(2 * a - 0.91 * a - w), n(0.91 * a));
    svg += QStringLiteral("</g>");
    if (h0 >= 0.005)
        svg += scaleLabelsSvg(50 * k, 34 * k, h0, int(2 * (a - 50 * k) / h0), 20 * k);
    svg += QStringLiteral("</svg>");
    m_svgText = svg.toUtf8();
    // The rotation circle gets the same centre and radius as the drawn arrow, after any shift.
    setSvg(m_svgText, QPointF(50 * k, 0), x, y, r);
}

void TrigRuler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_resizing = event->pos().y() >= m_sizeZoneTop;
    if (!m_resizing) {
        AbstractSVGCircRot::mousePressEvent(event);
        return;
    }
    m_dragSize = m_size;
    // The scene position of the hypotenuse's midpoint, held fixed for the whole drag.
    m_sizeAnchor = mapToScene(QPointF(m_size, 0));
    event->accept();
}

void TrigRuler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing) {
        AbstractSVGCircRot::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const double dy = event->pos().y() - event->lastPos().y();
    // Returning here keeps a drag along the hypotenuse from breaking an attachment.
    if (dy == 0)
        return;
    // Attached by a leg the set square leaves the ruler; the hypotenuse keeps
    // its midpoint and its line, so that attachment stays.
    if (partner() && attachedEdge() != attachEdges().constFirst())
        detach();
    m_dragSize += dy;
    double n = std::clamp(m_dragSize, 50.0, 350.0);
    // Applied before the visibility test, which looks at the moved outline.
    resizeAroundMidpoint(n);
    if (n < m_size) {
        const QRectF visible = visibleSceneRect(m_view);
        if (outlineMissesRect(visible)) {
            n = halveTowards(m_size, n, [&](double trial) {
                resizeAroundMidpoint(trial);
                return !outlineMissesRect(visible);
            });
            // The last trial need not be the accepted size, so corners and position are set again.
            resizeAroundMidpoint(n);
        }
    }
    m_size = n;
    rebuildShape();
    itemDraggedSincePress = true;
}

void TrigRuler::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_resizing) {
        event->accept();
        return;
    }
    auto *page = dynamic_cast<ScrivoScene *>(m_scene);
    // Must be in place before the base handler runs; a scene of another class gives no partner.
    attachCandidate = page ? page->ruler : nullptr;
    AbstractSVGCircRot::mouseReleaseEvent(event);
}

void TrigRuler::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    int cursorShape = -1;
    if (event->pos().y() >= m_sizeZoneTop) {
        SceneHost *host = sceneHost();
        cursorShape = aidResizeCursor(rotation(), host ? host->currentTool() : 0, true);
    }
    if (cursorShape < 0)
        unsetCursor();
    else
        setCursor(QCursor(Qt::CursorShape(cursorShape)));
    AbstractSVGCircRot::hoverMoveEvent(event);
}

} // namespace zt
