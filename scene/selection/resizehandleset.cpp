/*
 * Builds, places and serves the small square handles that resize an item or move its points.
 * update picks one of four layouts from the item's kind and the geometry mode and reuses the
 * handles it has; they are top-level scene items, so they follow the item only through another
 * update. Mouse events on a handle go to its set, which drives the resizer and the frame. m_state
 * tells where a drag stands (0 idle, -1 dragging, 1 in the release's own update) and keeps the
 * layout mode from changing under the mouse.
 */
#include "scene/selection/resizehandleset.h"

#include "scene/items/graphicsfileitem.h"
#include "scene/scenehost.h"
#include "scene/selection/itemresizer.h"
#include "scene/selection/itemtransformframe.h"

#include <QCursor>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWebView>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace zt {

namespace {

// The z value of resize handles, above the rotation zones (908).
constexpr double resizehandlesetZ = 909;

// The outer frame covers pixels 0 to 6 and the inner one 1 to 5, which leaves a white core of 3 by
// 3.
QPixmap resizehandlesetPicture(const QColor &colour)
{
    QPixmap pixmap(7, 7);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, 6, 6);
    painter.drawRect(1, 1, 4, 4);
    return pixmap;
}

} // namespace

Rack::Rack(ResizeHandleSet *set, double direction, const QColor &colour, int number)
    : QGraphicsPixmapItem(nullptr), m_set(set), m_directionOffset(direction - 22.5), m_number(number)
{
    setup(colour);
    // Rotation 1 first, so that turning to 0 always sets the cursor.
    setRotation(1);
    setRotationAndCursor(0);
}

Rack::Rack(ResizeHandleSet *set, const QColor &colour, int number)
    : QGraphicsPixmapItem(nullptr), m_set(set), m_number(number)
{
    setup(colour);
    // Puts the middle of the 7-pixel picture on the handle's position instead of its top left
    // corner.
    setOffset(-3.5, -3.5);
    if (number >= 0)
        setCursor(Qt::SizeAllCursor);
}

// The scene may delete a handle by itself; the handle then leaves the list, so the set keeps no
// dangling pointer. m_set is null when the set does the deleting.
Rack::~Rack()
{
    if (m_set)
        m_set->m_handles.removeOne(this);
}

// Reads m_number, so the constructors must have set it. A handle with a negative number is only a
// mark: it accepts no mouse button.
void Rack::setup(const QColor &colour)
{
    setPixmap(resizehandlesetPicture(colour));
    setTransformationMode(Qt::SmoothTransformation);
    setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    setZValue(resizehandlesetZ);
    setAcceptedMouseButtons(m_number >= 0 ? Qt::LeftButton : Qt::NoButton);
}

// Picks the cursor by sectors of 45 degrees, counting opposite directions as one. The shift by
// 22.5 puts each main direction in the middle of its sector: direction 135 gives 112.5 at angle 0,
// a diagonal cursor; at angle 30 it gives 142.5, less 180 is -37.5, the horizontal cursor.
Qt::CursorShape Rack::cursorFor(double direction, double angle)
{
    while (angle < 0)
        angle += 360;
    double d = angle + direction - 22.5;
    for (;;) {
        if (d >= 135) {
            d -= 180;
            continue;
        }
        if (d < 45)
            return d <= 0 ? Qt::SizeHorCursor : Qt::SizeFDiagCursor;
        return d <= 90 ? Qt::SizeVerCursor : Qt::SizeBDiagCursor;
    }
}

void Rack::setRotationAndCursor(double angle)
{
    if (rotation() == angle)
        return;
    setRotation(angle);
    if (m_number >= 0)
        setCursor(cursorFor(m_directionOffset + 22.5, angle));
}

GraphicsFileItem *Rack::ownerItem() const
{
    return m_set ? m_set->frame()->fileItem() : nullptr;
}

void Rack::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    QGraphicsPixmapItem::paint(painter, option, widget);
}

void Rack::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_number < 0) {
        event->ignore();
        return;
    }
    event->accept();
    m_set->press(event, m_number);
}

void Rack::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_number >= 0)
        m_set->move(event);
}

void Rack::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_number >= 0)
        m_set->release(event);
}

// ---------------------------------------------------------------------------

ResizeHandleSet::ResizeHandleSet(ItemTransformFrame *frame, bool forceAspectRatio, const QColor &colour,
                                 bool insideWhenRoom)
    : m_frame(frame), m_resizer(new ItemResizer(frame->item(), forceAspectRatio)), m_colour(colour),
      m_insideWhenRoom(insideWhenRoom)
{
}

ResizeHandleSet::~ResizeHandleSet()
{
    delete m_resizer;
    clearHandles();
}

void ResizeHandleSet::clearHandles()
{
    // Each handle's link is cut before the delete, so that its destructor does not reach back into
    // the set.
    const QList<Rack *> handles = m_handles;
    m_handles.clear();
    for (Rack *r : handles) {
        r->m_set = nullptr;
        delete r;
    }
}

void ResizeHandleSet::update(const QTransform &t, double pixel, const QTransform &inverse)
{
    QGraphicsItem *item = m_frame->item();
    QGraphicsScene *scene = item->scene();
    if (!scene)
        return;
    auto *rect = dynamic_cast<QGraphicsRectItem *>(item);
    auto *ellipse = rect ? nullptr : dynamic_cast<QGraphicsEllipseItem *>(item);
    auto *line = (rect || ellipse) ? nullptr : dynamic_cast<QGraphicsLineItem *>(item);
    const ResizeTarget::Kind kind = m_resizer->kind();
    // The mode is read only when idle: a change deletes every handle, and during a drag or its
    // release that would include the one whose event is still running.
    if (m_state == 0) {
        SceneHost *host = sceneHost();
        const bool geometry =
            host && host->isGeomMode() && (rect || ellipse || line || kind == ResizeTarget::ArcKind);
        if (geometry != m_geometryMode) {
            m_geometryMode = geometry;
            clearHandles();
        }
    }
    // The scene takes ownership of the handle; m_handles only points to it.
    auto add = [&](Rack *rack) {
        scene->addItem(rack);
        m_handles.append(rack);
    };

    bool turned = true;
    if (m_resizer->isPointEdited() || kind == ResizeTarget::PointKind) {
        // One handle per point, numbered by its index; a point item has one.
        QList<QPointF> points;
        if (kind == ResizeTarget::PointKind)
            points << item->scenePos();
        else
            for (const QPointF &p : m_resizer->editPoints(m_geometryMode))
                points << item->mapToScene(p);
        while (m_handles.size() < points.size())
            add(new Rack(this, m_colour, m_handles.size()));
        while (m_handles.size() > points.size()) {
            // The handle under the mouse stays (it is in the middle of its
            // release); another one goes, and the numbers follow the list.
            int gone = m_handles.size() - 1;
            if (m_handles.at(gone) == scene->mouseGrabberItem() && gone > 0)
                --gone;
            Rack *r = m_handles.takeAt(gone);
            r->m_set = nullptr;
            delete r;
        }
        // With the last of five handles held and four points left, the fourth has gone and the
        // held one changes from number 4 to 3.
        for (int i = 0; i < m_handles.size(); ++i) {
            m_handles.at(i)->m_number = i;
            m_handles.at(i)->setPos(points.at(i));
        }
        // Point handles stay upright; turning them would also replace their move cursor with a
        // resize cursor.
        turned = false;
    } else if (m_geometryMode && line) {
        if (m_handles.isEmpty()) {
            add(new Rack(this, m_colour, 0));
            add(new Rack(this, m_colour, 1));
        }
        m_handles.at(0)->setPos(item->mapToScene(line->line().p1()));
        m_handles.at(1)->setPos(item->mapToScene(line->line().p2()));
        turned = false;
    } else if (m_geometryMode) {
        if (m_handles.isEmpty()) {
            // The creation order must match the point list below (left, right, top, bottom, then
            // corners or centre), because positions are given by index and not by number.
            for (int n : {1, 5})
                add(new Rack(this, 0, m_colour, n));
            for (int n : {7, 3})
                add(new Rack(this, 90, m_colour, n));
            if (rect) {
                add(new Rack(this, 45, m_colour, 0));
                add(new Rack(this, 135, m_colour, 2));
                add(new Rack(this, 135, m_colour, 6));
                add(new Rack(this, 45, m_colour, 4));
            } else {
                add(new Rack(this, m_colour, -1));
            }
            for (Rack *r : qAsConst(m_handles))
                r->setOffset(-3.5, -3.5);
        }
        const QRectF r = rect ? rect->rect() : ellipse->rect();
        QList<QPointF> points{QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()),
                              QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom())};
        if (rect)
            points << r.topLeft() << r.bottomLeft() << r.topRight() << r.bottomRight();
        else
            points << r.center();
        for (int i = 0; i < m_handles.size() && i < points.size(); ++i)
            m_handles.at(i)->setPos(item->mapToScene(points.at(i)));
    } else {
        if (m_handles.isEmpty()) {
            add(new Rack(this, 45, m_colour, 0));
            add(new Rack(this, 0, m_colour, 1));
            add(new Rack(this, 135, m_colour, 2));
            add(new Rack(this, 135, m_colour, 6));
            add(new Rack(this, 0, m_colour, 5));
            add(new Rack(this, 45, m_colour, 4));
            // Web views (texts, web pages, SVG drawings, 3D models, QR codes)
            // have no handles in the middle of the top and bottom edges.
            if (!dynamic_cast<QGraphicsWebView *>(item)) {
                add(new Rack(this, 90, m_colour, 7));
                add(new Rack(this, 90, m_colour, 3));
            }
        }
        const QRectF g = m_resizer->geometry(true);
        // A handle's side in scene units: at zoom 0.5 a pixel is 2 units and s is 14, so an item
        // 10 wide gets its handles outside, the left column at x - 14.
        const double s = 7 * pixel;
        // The choice is frozen during a drag, so that handles do not jump across the edge when the
        // item shrinks past s.
        if (m_state != -1)
            m_insideNow = m_insideWhenRoom && g.width() > s && g.height() > s;
        const double left = m_insideNow ? g.x() : g.x() - s;
        const double right = m_insideNow ? g.x() + g.width() - s : g.x() + g.width();
        const double top = m_insideNow ? g.y() : g.y() - s;
        const double bottom = m_insideNow ? g.y() + g.height() - s : g.y() + g.height();
        const double middleRow = g.y() + (g.height() - s) / 2;
        const double middleColumn = g.x() + (g.width() - s) / 2;
        const QPointF origin = item->mapToScene(item->transformOriginPoint());
        for (Rack *r : qAsConst(m_handles)) {
            QPointF p;
            switch (r->number()) {
            case 0: p = QPointF(left, top); break;
            case 1: p = QPointF(left, middleRow); break;
            case 2: p = QPointF(left, bottom); break;
            case 6: p = QPointF(right, top); break;
            case 5: p = QPointF(right, middleRow); break;
            case 4: p = QPointF(right, bottom); break;
            case 7: p = QPointF(middleColumn, top); break;
            case 3: p = QPointF(middleColumn, bottom); break;
            default: break;
            }
            r->setPos(p);
            // The positions above ignore the rotation; turning each handle about the item's own
            // origin brings it to its turned place. The origin is given in handle coordinates,
            // before the inverse scale: at zoom 2, a distance of 50 scene units is 100 there.
            r->setTransformOriginPoint(t.map(origin - p));
        }
    }
    for (Rack *r : qAsConst(m_handles)) {
        if (turned)
            r->setRotationAndCursor(item->rotation());
        // Cancels the zoom: at zoom 2 the picture is scaled by 0.5 and still shows 7 pixels wide.
        r->setTransform(inverse);
    }
}

void ResizeHandleSet::press(QGraphicsSceneMouseEvent *event, int number)
{
    m_state = -1;
    m_frame->setOperationActive(true);
    m_resizer->begin(event->modifiers(), m_geometryMode, number);
}

void ResizeHandleSet::move(QGraphicsSceneMouseEvent *event)
{
    m_resizer->dragTo(event);
    // A moving point has no size to show.
    const bool byPoints = m_resizer->isPointEdited() || m_resizer->kind() == ResizeTarget::PointKind;
    const QSizeF size = m_resizer->geometry(true).size();
    SceneHost *host = sceneHost();
    if (host && !byPoints)
        host->showStatusMessage(QStringLiteral("%1, %2")
                                    .arg(int(std::round(size.width())))
                                    .arg(int(std::round(size.height()))));
    // Forced, because the running operation blocks plain updates.
    m_frame->update(true);
}

ResizeReleaseListener::~ResizeReleaseListener() = default;

// The operation flag drops first, so plain updates are no longer held back while the resizer
// finishes. The update in state 1 chooses inside or outside afresh but leaves the geometry mode
// alone, as the released handle is still in its event; only then does the set become idle.
void ResizeHandleSet::release(QGraphicsSceneMouseEvent *event)
{
    m_frame->setOperationActive(false);
    m_resizer->finish(event, false);
    if (auto *listener = dynamic_cast<ResizeReleaseListener *>(m_frame->item()))
        listener->resizeFinished();
    m_state = 1;
    m_frame->update(true);
    m_state = 0;
}

} // namespace zt
