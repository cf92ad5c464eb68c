/*
 * Gives a drawing aid its mouse behaviour: it is dragged, turned about its pivot, closed by its
 * button, and joined edge to edge with a second aid. A press fixes reference values (grab offset,
 * angle offset, pivot in the scene), moves work from those values and keep the outline in touch
 * with the visible area, and the release tries to attach the aid or else snaps it. Joined aids
 * point at each other and hold a contact point in their own coordinates, so after one changes the
 * other can be realigned. Outline points carry cached scene positions that must be refreshed after
 * a move or turn before edges are compared.
 */
#include "scene/aids/abstractsvg.h"

#include "common/dialogs/modaldialogs.h"
#include "common/geometry/snapping.h"
#include "common/geometry/vectorangle.h"
#include "common/parsing/parsedecimal.h"
#include "scene/freehand/freehandscene.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"
#include "scene/scrivoscene.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

#include <cmath>

namespace zt {

namespace {

constexpr double abstractsvgRadToDeg = 57.29577951308232;

QString abstractsvgPoint(double x, double y)
{
    return QString::number(x, 'g', 6) + QLatin1Char(',') + QString::number(y, 'g', 6);
}

// Halves away from zero, as the status text and the Shift steps round.
double abstractsvgRound(double value)
{
    return std::round(value);
}

} // namespace

AbstractSVG::AbstractSVG(QGraphicsView *view, QGraphicsScene *scene) : m_view(view), m_scene(scene)
{
    setZValue(929);
    // The press, move and double-click handlers test this flag themselves, so clearing it makes
    // the aid ignore them.
    setFlag(QGraphicsItem::ItemIsMovable, true);
}

AbstractSVG::~AbstractSVG()
{
    // Must come first: the partner would otherwise keep a pointer to a destroyed aid.
    detach();
    // The attaching edges are a subset of this list and are therefore not deleted separately.
    qDeleteAll(m_drawingEdges);
    qDeleteAll(m_outline);
    delete m_renderer;
}

void AbstractSVG::setSvg(const QByteArray &svg, const QPointF &pivot)
{
    auto *renderer = new QSvgRenderer(svg);
    // The item does not own a shared renderer, so this class does. The new one is set before the
    // old one is deleted, so that the item never refers to a dead renderer.
    setSharedRenderer(renderer);
    delete m_renderer;
    m_renderer = renderer;
    m_pivot = pivot;
    // Turning about the pivot leaves the pivot's scene position unchanged, which rotateMove and
    // snapRotation rely on when they use the position stored at the press.
    setTransformOriginPoint(pivot);
}

OutlinePoint *AbstractSVG::addOutlinePoint(const QPointF &itemPos)
{
    auto *point = new OutlinePoint{itemPos, QPointF()};
    m_outline.append(point);
    return point;
}

OutlineEdge *AbstractSVG::addDrawingEdge(OutlinePoint *from, OutlinePoint *to, double angle, bool attaches)
{
    // The angle is the edge's direction in degrees within the item; added to rotation() it gives
    // the direction in the scene.
    auto *edge = new OutlineEdge{from, to, angle};
    m_drawingEdges.append(edge);
    if (attaches)
        m_attachEdges.append(edge);
    return edge;
}

bool AbstractSVG::isInLengthZone(const QPointF &point) const
{
    Q_UNUSED(point);
    return false;
}

QString AbstractSVG::closeButtonSvg(double cx, double cy, const QString &slotName, double g)
{
    // Besides returning the markup, this records the slot and the square that mousePressEvent
    // tests. With g = 13 the square is 26 wide and the cross, two slanted hexagons, reaches 9.2
    // from the centre.
    m_closeSlot = slotName;
    m_closeRect = QRectF(cx - g, cy - g, 2 * g, 2 * g);
    const double w = g * 9.2 / 13;
    const double s = g * 2.5 / 13;
    const QString hexagon = QStringLiteral("<polygon points=\"%1 %2 %3 %4 %5 %6\" fill=\"black\"/>");
    return hexagon.arg(abstractsvgPoint(cx - w, cy - w), abstractsvgPoint(cx - w + s, cy - w),
                       abstractsvgPoint(cx + w, cy + w - s), abstractsvgPoint(cx + w, cy + w),
                       abstractsvgPoint(cx + w - s, cy + w), abstractsvgPoint(cx - w, cy - w + s))
        + hexagon.arg(abstractsvgPoint(cx + w, cy - w), abstractsvgPoint(cx + w, cy - w + s),
                      abstractsvgPoint(cx - w + s, cy + w), abstractsvgPoint(cx - w, cy + w),
                      abstractsvgPoint(cx - w, cy + w - s), abstractsvgPoint(cx + w - s, cy - w));
}

bool AbstractSVG::isOpaqueAt(QGraphicsItem *item, const QPointF &point)
{
    if (!item)
        return false;
    // Paints the item into a single pixel, shifted so that the asked point falls on it. This tests
    // what is really drawn, not the bounding rectangle.
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    {
        QPainter painter(&pixel);
        painter.translate(-point.x(), -point.y());
        QStyleOptionGraphicsItem option;
        item->paint(&painter, &option, nullptr);
    }
    // The alpha is the top byte of the pixel, so a value above 0xFFFFFF means at least some
    // opacity.
    return pixel.pixel(0, 0) > 0xFFFFFFu;
}

bool AbstractSVG::acceptIfOpaque(QGraphicsItem *item, QGraphicsSceneMouseEvent *event)
{
    const bool opaque = isOpaqueAt(item, event->pos());
    // An ignored press goes on to the items beneath, so the transparent parts of the aid do not
    // block them.
    event->setAccepted(opaque);
    return opaque;
}

bool AbstractSVG::grabsPress(const QPointF &point)
{
    if (m_closeRect.contains(point) || isOnRotationHandle(point) || isInLengthZone(point))
        return true;
    if (!isOpaqueAt(this, point))
        return false;
    for (const OutlineEdge *edge : qAsConst(m_drawingEdges)) {
        const QPointF e = edge->to->itemPos - edge->from->itemPos;
        const QPointF c = point - edge->from->itemPos;
        const double cross = e.x() * c.y() - e.y() * c.x();
        // Compares squares to avoid a root and a division: cross / |e| is the distance from the
        // edge's line, and 256 is 16 squared. For e = (100,0) and c = (50,10), 2560000 >= 1000000,
        // so a point 10 away is not grabbed. The line counts beyond the edge's ends too, and an
        // edge of length zero refuses any point.
        if (256 * QPointF::dotProduct(e, e) >= cross * cross)
            return false;
    }
    return true;
}

void AbstractSVG::updateOutlineScenePoints()
{
    for (OutlinePoint *point : qAsConst(m_outline))
        point->scenePos = mapToScene(point->itemPos);
}

QList<QLineF> AbstractSVG::sceneEdges()
{
    updateOutlineScenePoints();
    QList<QLineF> lines;
    for (const OutlineEdge *edge : qAsConst(m_drawingEdges))
        lines.append(QLineF(edge->from->scenePos, edge->to->scenePos));
    return lines;
}

bool AbstractSVG::outlineMissesRect(const QRectF &rect)
{
    updateOutlineScenePoints();
    return polygonMissesRect(rect, m_outline);
}

void AbstractSVG::detach()
{
    if (!m_partner)
        return;
    // Both sides are cleared together, so a pair is never half joined. Calling this without a
    // partner does nothing.
    m_partner->m_partner = nullptr;
    m_partner->m_attachedEdge = nullptr;
    m_partner = nullptr;
    m_attachedEdge = nullptr;
}

QString AbstractSVG::positionStatusText() const
{
    const QPointF p = mapToScene(m_pivot);
    return QStringLiteral("(%1,%2) %3\u00BA")
        .arg(int(p.x() + 0.5))
        .arg(int(p.y() + 0.5))
        .arg(qint64(abstractsvgRound(-rotation())));
}

void AbstractSVG::showPositionStatus()
{
    const QString text = positionStatusText();
    if (auto *page = dynamic_cast<ScrivoScene *>(m_scene))
        page->showStatusMessage(text);
    else if (SceneHost *host = sceneHost())
        host->showStatusMessage(text);
}

void AbstractSVG::setDragging(bool on)
{
    if (dragging == on)
        return;
    dragging = on;
    if (auto *freeHand = dynamic_cast<FreeHandScene *>(m_scene))
        freeHand->updateFastDrawing();
}

double AbstractSVG::zoom() const
{
    const double z = m_view ? m_view->transform().m11() : 1.0;
    // Callers divide by the result, so a missing view or a scale that is not positive counts as 1.
    return z > 0 ? z : 1.0;
}

bool AbstractSVG::computeContact(OutlineEdge *ownEdge, OutlineEdge *partnerEdge, AbstractSVG *other,
                                 double maxGap2)
{
    QPointF ownMiddle;
    QPointF otherMiddle;
    // Reads the cached scene positions of both edges, so the caller must have refreshed both
    // outlines.
    if (!edgesOverlap(ownEdge->from->scenePos, ownEdge->to->scenePos, partnerEdge->from->scenePos,
                      partnerEdge->to->scenePos, maxGap2, &ownMiddle, &otherMiddle))
        return false;
    // Kept in item coordinates, the contact points stay valid when either aid is moved or turned
    // later.
    m_contactPoint = mapFromScene(ownMiddle);
    other->m_contactPoint = other->mapFromScene(otherMiddle);
    return true;
}

void AbstractSVG::alignToPartner()
{
    if (!m_partner || !m_attachedEdge || !m_partner->m_attachedEdge)
        return;
    // Turns the aid so that the joined edges run in opposite directions. With the partner at 10,
    // its edge at 0 and the own edge at 90, the rotation becomes 100: the own edge then points to
    // 190, the partner's to 10.
    setRotationNormalized(this, m_partner->rotation() + 180 + m_partner->m_attachedEdge->angle
                                    - m_attachedEdge->angle);
    // Computed only after the turn, because the turn moves the own contact point in the scene.
    const QPointF shift = m_partner->mapToScene(m_partner->m_contactPoint) - mapToScene(m_contactPoint);
    moveBy(shift.x(), shift.y());
}

void AbstractSVG::setRotationWithPartner(double angle)
{
    setRotationNormalized(this, angle);
    // The partner follows through alignToPartner, which does not call back here, so the two cannot
    // turn each other endlessly.
    if (m_partner)
        m_partner->alignToPartner();
}

bool AbstractSVG::eitherMisses(const QRectF &visible)
{
    return outlineMissesRect(visible) || (m_partner && m_partner->outlineMissesRect(visible));
}

void AbstractSVG::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Stays false until a move takes effect; tryAttach needs it so that a mere click joins
    // nothing.
    m_moved = false;
    m_closePressed = false;
    if (!(flags() & QGraphicsItem::ItemIsMovable)) {
        event->ignore();
        return;
    }
    if (!acceptIfOpaque(this, event))
        return;
    m_pressScenePos = event->scenePos();
    // Keeps the grabbed spot under the pointer throughout the drag.
    m_grabOffset = scenePos() - m_pressScenePos;
    showPositionStatus();
    m_rotating = false;
    if (m_closeRect.contains(event->pos())) {
        // The slot takes the aid off the scene after this handler has returned;
        // until then the rest of the drag changes nothing.
        m_closePressed = true;
        SceneHost *host = sceneHost();
        if (QObject *window = host ? host->commandWindow() : nullptr)
            QMetaObject::invokeMethod(window, m_closeSlot.toLatin1().constData(), Qt::QueuedConnection);
        return;
    }
    setDragging(true);
    if (isOnRotationHandle(event->pos())) {
        m_rotating = true;
        m_pivotScenePos = mapToScene(m_pivot);
        const QPointF v = event->scenePos() - m_pivotScenePos;
        // Keeps the aid from jumping to the pointer's angle: with rotation 30 and the pointer at
        // 50 the offset is -20, so moving the pointer to 60 gives 40.
        m_angleOffset = rotation() - angleOfVector(v.x(), v.y());
    }
}

void AbstractSVG::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_closePressed) {
        event->accept();
        return;
    }
    if (!(flags() & QGraphicsItem::ItemIsMovable)) {
        event->ignore();
        return;
    }
    setDragging(true);
    itemDraggedSincePress = true;
    const QRectF visible = visibleSceneRect(m_view);
    if (m_rotating)
        rotateMove(event, visible);
    else if (!translateMove(event, visible))
        return;
    m_moved = true;
    showPositionStatus();
}

void AbstractSVG::rotateMove(QGraphicsSceneMouseEvent *event, const QRectF &visible)
{
    const QPointF v = event->scenePos() - m_pivotScenePos;
    // A pointer exactly on the pivot has no direction to turn to.
    if (v.isNull())
        return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    auto wanted = [&](const QPointF &vector) {
        double angle = angleOfVector(vector.x(), vector.y()) + m_angleOffset;
        if (shift)
            angle = abstractsvgRound(angle / 45) * 45;
        return angle;
    };
    const double old = rotation();
    setRotationWithPartner(wanted(v));
    const double delta = rotation() - old;
    if (delta == 0 || !eitherMisses(visible))
        return;

    // Keep both outlines touching the visible area: the largest part of the turn.
    const double normalized = normalizedAngle(delta);
    const double sign = normalized < 0 ? -1 : 1;
    double good = 0;
    if (shift) {
        double m = std::fabs(normalized);
        while (true) {
            // Stepping back from the wanted angle keeps the result on multiples of 45 even if the
            // old angle was not. From 10 to 90 the turn is 80; the next try is 35, which gives 45.
            m -= 45;
            if (m <= 0) {
                setRotationWithPartner(old);
                break;
            }
            setRotationWithPartner(old + sign * m);
            if (!eitherMisses(visible)) {
                good = m;
                break;
            }
        }
    } else {
        double bad = std::fabs(normalized);
        while (true) {
            // good is a turn known to fit, or 0 for the old angle, and bad is one that misses. The
            // search goes back degree by degree, then halves the last interval: from 10 it tries
            // 9, 8, 7, and if 7 fits, 7.5. Halving from the start could pass over a larger turn
            // that fits.
            const double trial = bad - good >= 2 ? bad - 1 : (good + bad) / 2;
            // Ends when no double lies strictly between the two.
            if (!(trial > good && trial < bad))
                break;
            setRotationWithPartner(old + sign * trial);
            if (eitherMisses(visible))
                bad = trial;
            else
                good = trial;
        }
        // The last trial may have been a bad one, so the good turn is set again.
        setRotationWithPartner(old + sign * good);
    }
    if (good != 0 || !outlineMissesRect(visible))
        return;
    // The aid itself already outside at the old angle: turn toward where the
    // pointer could move it.
    const QPointF wantedMove = event->scenePos() - m_pressScenePos;
    double dx = wantedMove.x();
    double dy = wantedMove.y();
    updateOutlineScenePoints();
    clampTranslation(dx, dy, visible, outline());
    // Goes on only if the clamped move is not zero and still parallel to the pointer's move. The
    // cross product is compared with a tolerance that grows with the move, as the rounding error
    // does.
    if ((dx == 0 && dy == 0) || std::fabs(dx * wantedMove.y() - dy * wantedMove.x()) > 1e-9 * (1 + std::fabs(dx) + std::fabs(dy)))
        return;
    setRotationWithPartner(wanted(m_pressScenePos + QPointF(dx, dy) - m_pivotScenePos));
}

bool AbstractSVG::translateMove(QGraphicsSceneMouseEvent *event, const QRectF &visible)
{
    // Measured from the press and not from the last event, so after being held at the border the
    // aid meets the pointer again without an offset.
    const QPointF wanted = event->scenePos() + m_grabOffset - scenePos();
    if (wanted.isNull())
        return false;
    double dx = wanted.x();
    double dy = wanted.y();
    updateOutlineScenePoints();
    clampTranslation(dx, dy, visible, outline());
    if (dx == 0 && dy == 0)
        return false;
    const QPointF before = pos();
    setPos(before + QPointF(dx, dy));
    if (!m_partner)
        return true;

    // Attached: the aid slides along its partner's edge, or leaves it when
    // pulled sideways without sliding.
    auto along = [this](const QPointF &p) { return p.x() * m_slideCos - p.y() * m_slideSin; };
    auto across = [this](const QPointF &p) { return p.x() * m_slideSin + p.y() * m_slideCos; };
    // The first effective move of the drag fixes the edge's direction and the starting point;
    // later moves are measured against these.
    if (!m_moved) {
        const double theta = (rotation() + m_attachedEdge->angle) / abstractsvgRadToDeg;
        m_slideSin = std::sin(-theta);
        m_slideCos = std::cos(-theta);
        const QPointF previous = event->lastScenePos();
        m_slideMin = m_slideMax = along(previous);
        m_slidePerp = across(previous);
    }
    const QPointF p = event->scenePos();
    m_slideMin = std::min(m_slideMin, along(p));
    m_slideMax = std::max(m_slideMax, along(p));
    const double z = zoom();
    // Dividing by the zoom makes the limits distances on the screen: at zoom 2 they are 5 and 25
    // scene units. The range covers the whole drag, so an aid that has once slid further is no
    // longer pulled off in this drag.
    if (m_slideMax - m_slideMin <= 10 / z && std::fabs(across(p) - m_slidePerp) >= 50 / z
        && !m_partner->outlineMissesRect(visible)) {
        // The position set above stays, so the freed aid is at once where the pointer wants it.
        detach();
        return true;
    }
    AbstractSVG *other = m_partner;
    updateOutlineScenePoints();
    other->updateOutlineScenePoints();
    // Finds the contact for the shifted position; alignToPartner then draws the aid back onto the
    // partner's edge, which makes the slide. The gap limit is practically unbounded, unlike the
    // one in tryAttach, so being pulled away from the edge does not fail here.
    if (!computeContact(m_attachedEdge, other->m_attachedEdge, other, 1.3407807929942596e154)) {
        detach();
        return true;
    }
    alignToPartner();
    if (!outlineMissesRect(visible))
        return true;
    QPointF good = before;
    QPointF bad = pos();
    while (true) {
        // Halves the way between the position before this move and the aligned one that misses the
        // visible area, until the middle equals one of the ends in double precision.
        const QPointF mid = (good + bad) / 2;
        if ((mid.x() == good.x() || mid.x() == bad.x()) && (mid.y() == good.y() || mid.y() == bad.y()))
            break;
        setPos(mid);
        if (outlineMissesRect(visible))
            bad = mid;
        else
            good = mid;
    }
    setPos(good);
    updateOutlineScenePoints();
    other->updateOutlineScenePoints();
    // The stored contact belongs to the rejected position and must be found again for the final
    // one, or the next alignment would move the aid.
    computeContact(m_attachedEdge, other->m_attachedEdge, other, 1.3407807929942596e154);
    return good != before;
}

void AbstractSVG::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    setDragging(false);
    event->accept();
    if (m_closePressed)
        return;
    SceneHost *host = sceneHost();
    if (!host || !host->isSnapToPoints())
        return;
    tryAttach();
    // A joined aid is not snapped further, since that would pull it off the partner's edge.
    if (m_partner)
        return;
    if (m_rotating) {
        snapRotation();
        return;
    }
    QPointF p = mapToScene(m_pivot);
    const QPointF before = p;
    if (snapToItemPoints(m_view, scene(), p, nullptr))
        moveBy(p.x() - before.x(), p.y() - before.y());
}

void AbstractSVG::tryAttach()
{
    AbstractSVG *candidate = attachCandidate;
    if (m_partner || !candidate || !m_moved || candidate == this || candidate->scene() != scene() || !scene())
        return;
    const double z = zoom();
    // 40 screen pixels as a squared scene distance: at zoom 2 it is 400, the square of 20.
    const double maxGap2 = 1600 / (z * z);
    updateOutlineScenePoints();
    candidate->updateOutlineScenePoints();
    for (OutlineEdge *own : qAsConst(m_attachEdges)) {
        for (OutlineEdge *theirs : qAsConst(candidate->m_attachEdges)) {
            const double x = (rotation() - candidate->rotation()) + own->angle - theirs->angle + 180;
            // x is 0 or a multiple of 360 when the edges run exactly opposite. With rotations 3
            // and 0 and edge angles 180 and 0, x is 363, which is 3 off and passes. The first pair
            // that fits is taken, not the nearest one.
            if (std::fabs(x - abstractsvgRound(x / 360) * 360) >= 5)
                continue;
            if (!computeContact(own, theirs, candidate, maxGap2))
                continue;
            m_partner = candidate;
            candidate->m_partner = this;
            m_attachedEdge = own;
            candidate->m_attachedEdge = theirs;
            alignToPartner();
            return;
        }
    }
}

void AbstractSVG::snapRotation()
{
    // Straight lines and rectangle sides that start at the pivot.
    QList<QPointF> directions;
    const QPointF pivot = m_pivotScenePos;
    auto at = [&pivot](const QPointF &p) {
        // Practically exact, so a line that merely starts near the pivot does not attract the aid.
        return std::fabs(pivot.x() - p.x()) + std::fabs(pivot.y() - p.y()) < 1e-10;
    };
    const QList<QGraphicsItem *> all = scene() ? scene()->items(Qt::DescendingOrder) : QList<QGraphicsItem *>();
    for (QGraphicsItem *item : all) {
        if (auto *line = dynamic_cast<QGraphicsLineItem *>(item)) {
            const QPointF a = line->mapToScene(line->line().p1());
            const QPointF b = line->mapToScene(line->line().p2());
            if (at(a))
                directions.append(b - a);
            if (at(b))
                directions.append(a - b);
        } else if (auto *rect = dynamic_cast<QGraphicsRectItem *>(item)) {
            const QRectF r = rect->rect();
            const QPointF lt = rect->mapToScene(r.topLeft());
            const QPointF rt = rect->mapToScene(r.topRight());
            const QPointF lb = rect->mapToScene(r.bottomLeft());
            const QPointF rb = rect->mapToScene(r.bottomRight());
            const QPointF corners[4] = {lt, rt, lb, rb};
            // For each corner, the two corners next to it, which give the directions of the sides
            // that meet there.
            const QPointF first[4] = {rt, lt, lt, rt};
            const QPointF second[4] = {lb, rb, rb, lb};
            for (int i = 0; i < 4; ++i) {
                if (at(corners[i])) {
                    directions.append(first[i] - corners[i]);
                    directions.append(second[i] - corners[i]);
                }
            }
        }
    }
    // Starts at the limit, so only a turn smaller than 5 degrees can replace it, and the smallest
    // one wins.
    double t = 5;
    for (const QPointF &v : qAsConst(directions)) {
        const double length = std::hypot(v.x(), v.y());
        if (!(length > 0))
            continue;
        // asin covers only -90 to 90, so directions to the left are mirrored: (-1,1) gives 45 and
        // then 135.
        double angle = std::asin(v.y() / length) * abstractsvgRadToDeg;
        if (v.x() < 0)
            angle = 180 - angle;
        double r = angle - rotation();
        // Takes the short way round: for a line at 179 and a rotation of -179 the difference 358
        // becomes -2.
        r -= abstractsvgRound(r / 360) * 360;
        if (std::fabs(r) < std::fabs(t))
            t = r;
    }
    if (std::fabs(t) < 5)
        setRotationWithPartner(rotation() + t);
}

void AbstractSVG::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(flags() & QGraphicsItem::ItemIsMovable)) {
        event->ignore();
        return;
    }
    if (!acceptIfOpaque(this, event))
        return;
    showPositionStatus();
    if (!isOnRotationHandle(event->pos()))
        return;
    bool ok = false;
    const QString text = modalGetText(m_view, tr("Nastavení úhlu"), tr("Zadej úhel:"), QLineEdit::Normal, QString(), &ok);
    // Cancelling or leaving the field empty keeps the angle.
    if (!ok || text.isEmpty())
        return;
    bool converted = false;
    const double value = parseDecimal(text, &converted);
    // The typed angle counts counter-clockwise, as the status text shows it.
    if (!converted || !std::isfinite(value))
        return;
    setRotationWithPartner(-value);
    showPositionStatus();
}

QVariant AbstractSVG::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // An aid that is taken off the scene leaves its partner free, so the remaining one no longer
    // drags it along.
    if (change == QGraphicsItem::ItemSceneHasChanged)
        detach();
    return QGraphicsSvgItem::itemChange(change, value);
}

} // namespace zt
