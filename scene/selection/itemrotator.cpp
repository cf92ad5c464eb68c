/*
 * Turns a page item or a group by mouse or to a given angle, and writes the result to the open
 * document. Invisible or coloured grab zones around the item pass press, move and release to one
 * ItemRotator as begin, dragTo and finish, in that order; rotateTo does the whole run in one call
 * for a group. dragTo sums the pointer's angle steps, applyAngle shows the sum on screen, and
 * commitItemRotation rounds and stores it. Screen angles follow Qt, clockwise positive, while
 * stored angles have the opposite sign. A group is not rotated itself: its members are turned and
 * stored one by one.
 */
#include "scene/selection/itemrotator.h"

#include "common/parsing/texthelpers.h"
#include "common/geometry/vectorangle.h"
#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/scenehost.h"
#include "scene/selection/itemresizer.h"
#include "scene/selection/itemtransformframe.h"
#include "scene/shapes/arcitem.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"

#include <QCursor>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMetaObject>
#include <QPen>
#include <QPixmap>
#include <climits>
#include <cmath>
#include <memory>

namespace zt {

namespace {

// The z value of rotation zones, below the resize handles (909).
constexpr double itemrotatorZ = 908;
// Item data keys of a turn: start position, start scene position, start rotation.
constexpr int itemrotatorPosKey = 1;
constexpr int itemrotatorScenePosKey = 2;
constexpr int itemrotatorRotationKey = 3;

// Built on the first call and then shared by all zones, because a pixmap and a cursor can only be
// made once the GUI application exists. A picture that fails to load gives the cross cursor.
const QCursor &itemrotatorCursor()
{
    static std::unique_ptr<QCursor> cursor;
    if (!cursor) {
        const QPixmap picture(QStringLiteral(":/graphicstoolbox/resources/images/reset.png"));
        if (picture.isNull())
            cursor.reset(new QCursor(Qt::CrossCursor));
        else
            cursor.reset(new QCursor(picture.scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    return *cursor;
}

// Brings an angle into (-360, 0].
double itemrotatorReduce(double a)
{
    // For example 30 becomes -330, and both 360 and -360 become 0.
    while (a > 0)
        a -= 360;
    while (a <= -360)
        a += 360;
    return a;
}

// Turns p about centre, clockwise on screen for positive degrees: (10, 0) about (0, 0) by 90 gives
// (0, 10).
QPointF itemrotatorTurned(const QPointF &p, const QPointF &centre, double degrees)
{
    QTransform t;
    t.rotate(degrees);
    return centre + t.map(p - centre);
}

// qFuzzyCompare compares relative to the size of its arguments and so cannot match a value against
// 0; the added 1 makes coordinates at or near 0 comparable.
bool itemrotatorSamePos(const QPointF &a, const QPointF &b)
{
    return qFuzzyCompare(1 + a.x(), 1 + b.x()) && qFuzzyCompare(1 + a.y(), 1 + b.y());
}

} // namespace

RotatorRack::RotatorRack(ItemRotator *rotator, const QRectF &rect, const QColor &colour)
    : QGraphicsRectItem(rect), m_rotator(rotator)
{
    setZValue(itemrotatorZ);
    QPen pen(Qt::NoBrush, 0);
    pen.setStyle(Qt::NoPen);
    setPen(pen);
    setBrush(QBrush(colour, Qt::SolidPattern));
    setAcceptHoverEvents(true);
    // Presses of other buttons are not taken here and go on to the items below.
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(itemrotatorCursor());
}

// A zone can also be deleted from outside, for instance with its scene, so it reports itself to
// the rotator. clearParts sets m_rotator to null first, which keeps this call out of its own loop.
RotatorRack::~RotatorRack()
{
    if (m_rotator)
        m_rotator->forgetPart(this);
}

GraphicsFileItem *RotatorRack::ownerItem() const
{
    return m_rotator->fileItem();
}

void RotatorRack::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // An accepted press makes the zone the mouse grabber, so the moves and the release arrive here
    // even when the pointer leaves the zone.
    event->accept();
    m_rotator->begin(0);
}

void RotatorRack::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_rotator->dragTo(this, event);
}

void RotatorRack::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    m_rotator->finish();
}

void RotatorRack::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    m_rotator->hoverEnter();
}

void RotatorRack::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    m_rotator->hoverLeave();
}

// A transparent circle centred on one point of the item, used in geometry mode. The index tells
// begin which end of a line was grabbed; for other shapes it is 0.
RotatorRoundRack::RotatorRoundRack(ItemRotator *rotator, int index)
    : QGraphicsEllipseItem(-14, -14, 28, 28), m_rotator(rotator), m_index(index)
{
    setZValue(itemrotatorZ);
    setPen(QPen(QColor(0, 0, 0, 0)));
    setBrush(QColor(0, 0, 0, 0));
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(itemrotatorCursor());
}

RotatorRoundRack::~RotatorRoundRack()
{
    if (m_rotator)
        m_rotator->forgetPart(this);
}

void RotatorRoundRack::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    m_rotator->begin(m_index);
}

void RotatorRoundRack::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_rotator->dragTo(this, event);
}

void RotatorRoundRack::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    m_rotator->finish();
}

// ---------------------------------------------------------------------------

ItemRotator::ItemRotator(ItemTransformFrame *frame, const QColor &zoneColour, QObject *hoverTarget)
    : m_frame(frame), m_zoneColour(zoneColour), m_hoverTarget(hoverTarget), m_item(frame->item()),
      m_fileItem(dynamic_cast<GraphicsFileItem *>(frame->item()))
{
    // At most one of the shape pointers gets set, and the other methods choose their case by them.
    // An item that matches none of them leaves all of them null and is turned as a whole by its
    // rotation.
    if (!(m_line = dynamic_cast<QGraphicsLineItem *>(m_item))) {
        if (!(m_ellipse = dynamic_cast<QGraphicsEllipseItem *>(m_item))
            && !(m_polygon = dynamic_cast<PolyItem *>(m_item))
            && !(m_polyLine = dynamic_cast<PolyLineItem *>(m_item))
            && !(m_arc = dynamic_cast<ArcItem *>(m_item)))
            m_group = dynamic_cast<QGraphicsItemGroup *>(m_item);
    }
    itemrotatorCursor();
}

ItemRotator::~ItemRotator()
{
    clearParts();
}

void ItemRotator::clearParts()
{
    // The list is emptied and each zone's back pointer cleared before the delete, since the zone's
    // destructor would otherwise call back into the rotator.
    const QList<QGraphicsItem *> parts = m_parts;
    m_parts.clear();
    for (QGraphicsItem *zone : parts) {
        if (auto *r = dynamic_cast<RotatorRack *>(zone))
            r->m_rotator = nullptr;
        else if (auto *round = dynamic_cast<RotatorRoundRack *>(zone))
            round->m_rotator = nullptr;
        delete zone;
    }
}

QPointF ItemRotator::rotationCentre() const
{
    return m_item->mapToScene(m_item->transformOriginPoint());
}

void ItemRotator::update(const QTransform &t, const QTransform &inverse)
{
    QGraphicsScene *scene = m_item->scene();
    if (!scene)
        return;
    // The kind of zone changes only between operations: a switch during a drag would delete the
    // zone that is holding the mouse. Clearing all zones on a switch also means the list never
    // mixes the two kinds, which the static_cast below depends on.
    if (!m_active) {
        SceneHost *host = sceneHost();
        const bool geometry = host && host->isGeomMode() && (m_line || m_ellipse || m_polygon || m_polyLine || m_arc);
        if (geometry != m_geometryMode) {
            m_geometryMode = geometry;
            clearParts();
        }
    }
    auto add = [&](QGraphicsItem *zone) {
        scene->addItem(zone);
        m_parts.append(zone);
    };
    if (!m_geometryMode) {
        if (m_parts.isEmpty()) {
            // Two zones per corner: the first four lie above or below a corner, the last four to
            // its left or right. At the top-left corner they cover y from -14 to 0 and x from -14
            // to 0, so the quarter inside the item stays free. The order must match that of the
            // corners array below.
            const QList<QRectF> rects{QRectF(-14, -14, 28, 14), QRectF(-14, -14, 28, 14), QRectF(-14, 0, 28, 14),
                                      QRectF(-14, 0, 28, 14),   QRectF(-14, -14, 14, 28), QRectF(-14, -14, 14, 28),
                                      QRectF(0, -14, 14, 28),   QRectF(0, -14, 14, 28)};
            for (const QRectF &r : rects)
                add(new RotatorRack(this, r, m_zoneColour));
        }
        const QRectF r = m_group ? groupGeometry(m_item) : unrotatedSceneRect(m_item);
        const double left = std::trunc(r.left());
        const double top = std::trunc(r.top());
        const double right = std::trunc(left + r.width());
        const double bottom = std::trunc(top + r.height());
        const QPointF corners[8] = {{left, top},  {right, top},    {left, bottom}, {right, bottom},
                                    {left, top},  {left, bottom}, {right, top},   {right, bottom}};
        for (int i = 0; i < m_parts.size() && i < 8; ++i) {
            // The zones are placed on the corners of the unrotated rectangle; the item's rotation
            // about the common centre, set at the end of this method, carries them to the visible
            // corners.
            m_parts.at(i)->setPos(corners[i]);
            m_parts.at(i)->setRotation(m_item->rotation());
        }
    } else {
        QList<QPointF> points;
        if (m_line) {
            points << m_line->line().p1() << m_line->line().p2();
        } else if (m_ellipse) {
            const QRectF r = m_ellipse->rect();
            points << QPointF(r.center().x(), r.top()) << QPointF(r.center().x(), r.bottom())
                   << QPointF(r.left(), r.center().y()) << QPointF(r.right(), r.center().y());
        } else if (m_arc) {
            QPointF start, end;
            m_arc->endPoints(start, end);
            points << start << end;
        } else if (m_polygon) {
            points = m_polygon->polygon().toList();
        } else if (m_polyLine) {
            points = m_polyLine->points();
        }
        // Lines, ellipses and arcs have a fixed number of points, so their zones are made once;
        // only polygons and polylines are matched to their points on every update. For a line the
        // list size serves as the index, giving 0 to the first end and 1 to the second.
        if (m_parts.isEmpty() || m_polygon || m_polyLine) {
            // A corner added or removed adds or removes the last zone.
            while (m_parts.size() < points.size())
                add(new RotatorRoundRack(this, m_line ? m_parts.size() : 0));
            while (m_parts.size() > points.size()) {
                auto *zone = static_cast<RotatorRoundRack *>(m_parts.takeLast());
                zone->m_rotator = nullptr;
                delete zone;
            }
        }
        for (int i = 0; i < m_parts.size() && i < points.size(); ++i) {
            // mapToScene already includes the item's rotation, so these zones get none of their
            // own.
            m_parts.at(i)->setPos(m_item->mapToScene(points.at(i)));
            m_parts.at(i)->setRotation(0);
        }
    }
    const QPointF centre = rotationCentre();
    for (QGraphicsItem *zone : qAsConst(m_parts)) {
        zone->setTransform(inverse);
        // Qt applies an item's rotation about its origin before its transform, so the origin has
        // to be given in the zone's own units. With t a scale of 2 and the centre 50 to the right
        // of the zone, the origin is (100, 0), which the inverse brings back to 50 in the scene.
        // dragTo measures its angles from this origin.
        zone->setTransformOriginPoint(t.map(centre - zone->pos()));
    }
}

// Takes the members' present state as the base of a group turn. applyAngle works from this state
// and not from the previous step, so rounding errors do not add up over a drag.
void ItemRotator::rememberMembers()
{
    m_baseAngle = m_angle;
    const QList<QGraphicsItem *> members = m_group->childItems();
    for (QGraphicsItem *m : members) {
        m->setData(itemrotatorRotationKey, m->rotation());
        m->setData(itemrotatorScenePosKey, m->scenePos());
    }
}

void ItemRotator::begin(int pointIndex)
{
    m_active = true;
    // Matches neither Ctrl state, so the first drag step of a group calls rememberMembers.
    m_ctrlState = -1;
    m_frame->setOperationActive(true);
    m_angle = m_item->rotation();
    if (m_line) {
        // In geometry mode a line turns about the end that was not grabbed. commitItemRotation
        // leaves a line with rotation 0, and at that angle a new origin does not shift it.
        if (m_geometryMode)
            m_line->setTransformOriginPoint(pointIndex == 0 ? m_line->line().p2() : m_line->line().p1());
        else
            m_line->setTransformOriginPoint(m_line->boundingRect().center());
    } else if (m_fileItem && !m_group) {
        // A stored item turns about its centre, as its row's angle is read back.
        setTransformOriginKeepingPos(m_item, m_item->boundingRect().center());
    } else if (m_group) {
        // A group turns about the middle of its members (it has no turn of its
        // own, so moving the origin moves nothing).
        m_group->setTransformOriginPoint(groupContentRect(m_group).center());
    }
    if (m_group) {
        const QList<QGraphicsItem *> members = m_group->childItems();
        // commitItemRotation compares with this position to decide whether the item has moved.
        for (QGraphicsItem *m : members)
            m->setData(itemrotatorPosKey, m->pos());
    } else {
        m_item->setData(itemrotatorPosKey, m_item->pos());
    }
    m_frame->update(true);
}

void ItemRotator::dragTo(QGraphicsItem *zone, QGraphicsSceneMouseEvent *event)
{
    dragTo(zone, event->pos(), event->lastPos(), event->modifiers());
}

void ItemRotator::dragTo(QGraphicsItem *zone, const QPointF &pos, const QPointF &lastPos,
                         Qt::KeyboardModifiers modifiers)
{
    if (!m_active)
        return;
    const int ctrl = (modifiers & Qt::ControlModifier) ? 1 : 0;
    // Pressing or releasing Ctrl during the drag starts from a new base: what was turned so far
    // stays, and only the further turn uses the other way of turning.
    if (m_group && ctrl != m_ctrlState) {
        m_ctrlState = ctrl;
        rememberMembers();
    }
    const QPointF origin = zone->transformOriginPoint();
    const QPointF current = pos - origin;
    const QPointF previous = lastPos - origin;
    // With the pointer exactly on the centre there is no direction to measure, so the step is
    // skipped.
    if (current.isNull() || previous.isNull())
        return;
    // Both positions are in the zone's present coordinates, so the zone's own rotation cancels out
    // in the difference. A jump of 360 between two readings is harmless, as only whole turns are
    // lost: 5 degrees on from 0 gives -355.
    m_angle = itemrotatorReduce(m_angle + angleOfVector(current.x(), current.y())
                                - angleOfVector(previous.x(), previous.y()));
    // The snap affects only the shown angle. m_angle keeps the exact sum, so small steps still add
    // up to the next stop: -100 shows as -90, -115 as -135.
    double shown = m_angle;
    if (modifiers & Qt::ShiftModifier)
        shown = std::round(m_angle / 45) * 45;
    applyAngle(shown, ctrl != 0);
}

// Shows the turn without writing anything to the document. A group's members are turned by the
// difference to m_baseAngle, any other item is set to the angle itself.
void ItemRotator::applyAngle(double a, bool inPlace)
{
    if (m_group) {
        m_appliedAngle = a;
        const double d = a - m_baseAngle;
        const QPointF centre = rotationCentre();
        // A copy of the child list is needed, since removing and adding members changes the
        // group's own list.
        const QList<QGraphicsItem *> members = m_group->childItems();
        for (QGraphicsItem *m : members) {
            auto *file = dynamic_cast<GraphicsFileItem *>(m);
            const bool wasOn = file ? file->restrictionsOn : false;
            if (file)
                file->restrictionsOn = false;
            // Outside the group the member keeps its place in the scene, and its position and
            // rotation can be set without the group's coordinates coming in. restrictionsOn stays
            // off until it is back in the group, then gets its earlier value.
            m_group->removeFromGroup(m);
            const QPointF start = m->data(itemrotatorScenePosKey).toPointF();
            // With Ctrl each member turns about its own centre and stays where it is; otherwise it
            // also travels around the centre of the group.
            if (inPlace) {
                setTransformOriginKeepingPos(m, m->boundingRect().center());
                m->setRotation(m->data(itemrotatorRotationKey).toDouble() + d);
                setTransformOriginKeepingPos(m, QPointF(0, 0));
            } else {
                m->setRotation(m->data(itemrotatorRotationKey).toDouble() + d);
                // With the centre at (100, 100), a member that started at (150, 100) goes to (100,
                // 150) for a turn of 90.
                const QPointF wanted = itemrotatorTurned(start, centre, d);
                m->setPos(m->pos() + wanted - m->scenePos());
            }
            m_group->addToGroup(m);
            if (file)
                file->restrictionsOn = wasOn;
        }
    } else {
        m_item->setRotation(a);
    }
    m_frame->update(true);

    QString text;
    if (m_line) {
        const QPointF v = m_item->mapToScene(m_line->line().p2()) - m_item->mapToScene(m_line->line().p1());
        if (!v.isNull()) {
            // Shown as the line's direction, above -180 and up to 180: an angleOfVector of 90
            // gives 270 and is shown as -90. A line without length has no direction and leaves the
            // text empty.
            double lineAngle = 360 - angleOfVector(v.x(), v.y());
            if (lineAngle > 180)
                lineAngle -= 360;
            text = identityText(QStringLiteral("%1º").arg(int(std::round(lineAngle))));
        }
    } else {
        text = identityText(QStringLiteral("%1º").arg(int(std::round(-a))));
    }
    if (SceneHost *host = sceneHost())
        host->showStatusMessage(text);
}

// Members leave the group while they are stored, so that their positions are not relative to it. A
// null document still rounds the angles on screen but writes no rows.
void ItemRotator::commitMembers(ScrivoFile *document)
{
    const QList<QGraphicsItem *> members = m_group->childItems();
    for (QGraphicsItem *m : members) {
        auto *file = dynamic_cast<GraphicsFileItem *>(m);
        const bool wasOn = file ? file->restrictionsOn : false;
        if (file)
            file->restrictionsOn = false;
        m_group->removeFromGroup(m);
        // An arc keeps its transform origin; the other members turn about the centre of their box
        // here.
        const bool arc = file && file->FileItem::type == QLatin1String("arc");
        if (!arc)
            setTransformOriginKeepingPos(m, m->boundingRect().center());
        const int s = commitItemRotation(document, m);
        // Gives the member the whole degrees that were stored, or the old angle after a refusal. A
        // line is left out, as its turn has already gone into its end points.
        if (!dynamic_cast<QGraphicsLineItem *>(m))
            m->setRotation(s);
        setTransformOriginKeepingPos(m, QPointF(0, 0));
        m_group->addToGroup(m);
        if (file)
            file->restrictionsOn = wasOn;
    }
}

void ItemRotator::finish()
{
    if (!m_active)
        return;
    // With a hover target set, the items change on screen but nothing is written.
    ScrivoFile *document = m_hoverTarget ? nullptr : currentDocument();
    if (m_group) {
        commitMembers(document);
        if (auto *group = dynamic_cast<ItemGroup *>(m_group)) {
            // The group's angle counts the other way round from the screen: 350 with an applied
            // -45 gives 395, kept as 35.
            double stored = group->angle() - m_appliedAngle;
            if (stored > 360)
                stored -= 360;
            group->setAngle(stored);
        }
        m_frame->update(true);
    } else {
        const int s = commitItemRotation(document, m_item);
        if (m_line)
            m_frame->update(true);
        else if (m_fileItem)
            applyAngle(s, false);
        else
            m_frame->update(true);
    }
    m_frame->setOperationActive(false);
    // Cleared last, so that an update during the commit cannot replace the zone whose release
    // event is still being handled.
    m_active = false;
}

// x is in the sense of the group's own angle. From 30 to 90, d is -60 on screen, and 30 - (-60)
// stores 90. Items other than an ItemGroup are left alone.
void ItemRotator::rotateTo(double x, bool doNotWrite)
{
    auto *group = dynamic_cast<ItemGroup *>(m_item);
    if (!m_group || !group)
        return;
    const double d = group->angle() - x;
    m_ctrlState = -1;
    m_frame->setOperationActive(true);
    m_active = true;
    m_angle = m_item->rotation();
    // The centre must be set before applyAngle, which reads it for the path of the members.
    m_group->setTransformOriginPoint(groupContentRect(m_group).center());
    const QList<QGraphicsItem *> members = m_group->childItems();
    for (QGraphicsItem *m : members)
        m->setData(itemrotatorPosKey, m->pos());
    rememberMembers();
    applyAngle(d, false);
    ScrivoFile *document = (doNotWrite || m_hoverTarget) ? nullptr : currentDocument();
    commitMembers(document);
    m_frame->update(true);
    m_frame->setOperationActive(false);
    m_active = false;
    double stored = group->angle() - d;
    if (stored > 360)
        stored -= 360;
    group->setAngle(stored);
}

void ItemRotator::hoverEnter()
{
    m_frame->hoverLeavePending = false;
}

void ItemRotator::hoverLeave()
{
    if (!m_hoverTarget)
        return;
    m_frame->hoverLeavePending = true;
    // The queued call runs after the present event, so hoverEnter can clear the flag first when
    // the pointer only passes to a neighbouring zone. The slot is found by name at run time;
    // renaming it would still compile but the call would fail.
    QMetaObject::invokeMethod(m_hoverTarget, "hoverLeavedSlot", Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------

int commitItemRotation(ScrivoFile *document, QGraphicsItem *item)
{
    // Returns the rotation the item should have on screen, in whole degrees from -359 to 0; a line
    // and an item that is not a stored one give 0.
    auto *file = dynamic_cast<GraphicsFileItem *>(item);
    if (auto *line = dynamic_cast<QGraphicsLineItem *>(item)) {
        // A line stores its turn in its end points. A line from (0, 0) to (100, 0) turned by 90
        // about (50, 0) has its ends at (50, -50) and (50, 50), so it becomes (0, 0) to (0, 100)
        // with rotation 0.
        const QPointF o = line->transformOriginPoint();
        const double r = line->rotation();
        const QPointF p1 = itemrotatorTurned(line->line().p1(), o, r);
        const QPointF p2 = itemrotatorTurned(line->line().p2(), o, r);
        // Has to be read before the rotation is reset: it is where the start point lies now, and
        // the line is moved back onto it afterwards.
        const QPointF before = line->mapToParent(line->line().p1());
        line->setRotation(0);
        line->setLine(QLineF(QPointF(0, 0), p2 - p1));
        line->setPos(line->pos() + before - line->mapToParent(QPointF(0, 0)));
        if (!file)
            return 0;
        file->adaptToZoom();
        const QPointF scenePos = line->scenePos();
        const int x = int(std::round(scenePos.x()));
        const int y = int(std::round(scenePos.y()));
        // Width and height carry the line's direction and may be negative.
        const int w = int(std::round(p2.x() - p1.x()));
        const int h = int(std::round(p2.y() - p1.y()));
        if (!file->ignoreMove) {
            file->left = x;
            file->top = y;
            if (document)
                document->setItemPos(file->id, x, y);
        }
        file->width = w;
        file->height = h;
        file->angle = 0;
        if (document) {
            document->setItemSize(file->id, w, h);
            if (ScrivoFile::itemAngle(file->id) != 0)
                document->setItemAngle(file->id, 0);
            // The row is read back to see whether the document took the values. With ignoreMove no
            // position was written, so a differing one does not count as a refusal.
            const FileItem stored = ScrivoFile::selectItemsById(file->id);
            const bool posKept = file->ignoreMove || (stored.left == x && stored.top == y);
            if (stored.id == file->id && (!posKept || stored.width != w || stored.height != h)) {
                // Refused: the line goes back to its row.
                file->left = stored.left;
                file->top = stored.top;
                file->width = stored.width;
                file->height = stored.height;
                line->setTransformOriginPoint(0, 0);
                line->setLine(0, 0, stored.width, stored.height);
                line->setPos(stored.left, stored.top);
                file->adaptToZoom();
            }
        }
        return 0;
    }
    if (!file)
        return 0;
    // The range matches what is stored as -s, 0 to 359: a rotation of 30 becomes -330 and is
    // stored as 330.
    int s = int(std::round(item->rotation()));
    while (s > 0)
        s -= 360;
    while (s < -359)
        s += 360;
    if (!document)
        return s;
    document->setItemAngle(file->id, -s);
    file->angle = -s;
    // Marks that no position was written; 0 would not do, being a valid coordinate.
    QPoint written(INT_MIN, INT_MIN);
    if (!file->ignoreMove) {
        const QPointF start = item->data(itemrotatorPosKey).toPointF();
        if (!itemrotatorSamePos(item->pos(), start)) {
            const QPoint rounded(int(std::round(item->pos().x())), int(std::round(item->pos().y())));
            // A shift that rounds back to the start is not stored: from (10, 20) to (10.3, 20)
            // writes nothing, so a mere turn does not touch the position.
            if (!itemrotatorSamePos(QPointF(rounded), start)) {
                item->setPos(rounded);
                file->left = rounded.x();
                file->top = rounded.y();
                document->setItemPos(file->id, rounded.x(), rounded.y());
                written = rounded;
            }
        }
    }
    const FileItem stored = ScrivoFile::selectItemsById(file->id);
    if (stored.id != file->id)
        return s;
    // The position counts only if it was written above; otherwise the angle alone decides.
    const bool posRefused = written.x() != INT_MIN && (stored.left != written.x() || stored.top != written.y());
    if (stored.angle == -s && !posRefused)
        return s;
    // Refused: the item goes back to its stored angle and position.
    file->angle = stored.angle;
    setTransformOriginKeepingPos(item, item->boundingRect().center());
    item->setRotation(-stored.angle);
    if (!file->ignoreMove) {
        file->left = stored.left;
        file->top = stored.top;
        item->setPos(stored.left, stored.top);
    }
    // The stored angle can lie outside the expected range, so it is brought into it again: a
    // stored -30 gives 30 and then -330.
    s = -stored.angle;
    while (s > 0)
        s -= 360;
    while (s < -359)
        s += 360;
    return s;
}

} // namespace zt
