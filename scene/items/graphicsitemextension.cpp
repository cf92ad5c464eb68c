#include "scene/items/graphicsitemextension.h"

#include "common/geometry/snapping.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/media/svgitem.h"
#include "scene/items/media/webitem.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/items/itemgroup.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"
#include "scene/selection/itemresizer.h"
#include "scene/selection/itemtransformframe.h"
#include "scene/selection/overstrikemarks.h"
#include "document/regions/imagemapregion.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QMetaObject>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace zt {

namespace {

// Whole units with halves rounded upwards (10.5 gives 11, -10.5 gives -10).
double graphicsitemextensionRoundUp(double v)
{
    return std::floor(v + 0.5);
}

} // namespace

GraphicsItemExtension::GraphicsItemExtension(QGraphicsView *view, QGraphicsItem *item,
                                             GraphicsFileItem *fileItem, ItemGroup *group,
                                             QObject *slotObject, bool rotatable)
    : m_view(view), m_item(item), m_fileItem(fileItem), m_group(group), m_slotObject(slotObject),
      m_rotatable(rotatable)
{
    hideAction = new QAction(QObject::tr("Skrýt"), nullptr);
    unhideAction = new QAction(QObject::tr("Odkrýt trvale"), nullptr);
}

GraphicsItemExtension::~GraphicsItemExtension()
{
    removeOverstrikeFrame();
    removeOverstrikePolygons();
    delete hideAction;
    delete unhideAction;
    deleteTransformFrame();
}

void GraphicsItemExtension::deleteTransformFrame()
{
    ItemTransformFrame *frame = m_frame;
    m_frame = nullptr;
    delete frame;
}

void GraphicsItemExtension::updateTransformFrame()
{
    if (m_frame)
        m_frame->update(false);
}

void GraphicsItemExtension::buildSelectionFrame()
{
    deleteTransformFrame();
    m_frame = new ItemTransformFrame(m_item, true, false, m_rotatable, QColor(0, 0, 0), false,
                                     QColor(0, 0, 0, 0), nullptr);
}

bool GraphicsItemExtension::ensureTransformFrame()
{
    if (m_frame)
        return false;
    buildSelectionFrame();
    return true;
}

void GraphicsItemExtension::updateFrameForTool(int tool)
{
    if (tool != 0 || !m_item->isSelected() || (m_frame && m_frame->hasResizeHandles()))
        return;
    handleItemChange(QGraphicsItem::ItemSelectedHasChanged, true);
}

bool GraphicsItemExtension::hasHoverRotator() const
{
    return m_frame && !m_frame->hasResizeHandles();
}

OverstrikeFrameAround *GraphicsItemExtension::overstrikeFrame() const
{
    return static_cast<OverstrikeFrameAround *>(m_overstrikeFrame.data());
}

void GraphicsItemExtension::showOverstrikeFrame(int penWidth, bool blinking)
{
    if (!m_overstrikeFrame)
        m_overstrikeFrame = static_cast<QObject *>(new OverstrikeFrameAround(m_item, penWidth, blinking));
    placeOverstrikeFrame();
}

void GraphicsItemExtension::removeOverstrikeFrame()
{
    delete overstrikeFrame();
    m_overstrikeFrame = nullptr;
}

void GraphicsItemExtension::addOverstrikePolygon(const QList<QPointF> &points)
{
    auto *polygon = new OverstrikePolygon(m_item, points);
    polygon->setOwnerList(&m_overstrikePolygons);
    m_overstrikePolygons.append(polygon);
}

void GraphicsItemExtension::removeOverstrikePolygons()
{
    const QList<OverstrikePolygon *> polygons = m_overstrikePolygons;
    m_overstrikePolygons.clear();
    for (OverstrikePolygon *p : polygons) {
        p->setOwnerList(nullptr);
        delete p;
    }
}

const QList<Region> *GraphicsItemExtension::hoverRegions(double *, double *, double *, double *) const
{
    return nullptr;
}

void GraphicsItemExtension::hoverMove(const QPointF &pos)
{
    if (m_group) {
        if (!m_group->groupContentRect().contains(pos)) {
            // Inside the group's box but beside its members: the item below
            // the group gets the hover.
            hoverLeave();
            hoverItemBelowGroup(m_item->mapToScene(pos));
            return;
        }
        leaveHoveredChild();
    }
    if (m_hoverActive) {
        hoverImageMaps(pos);
    } else {
        m_hoverActive = true;
        m_frameBeforeHover = overstrikeFrame() != nullptr;
        hoverHighlight(pos);
    }
    updateHoverRotator();
}

void GraphicsItemExtension::hoverHighlight(const QPointF &pos)
{
    SceneHost *host = sceneHost();
    if (!host || !host->isShowOverstrikeOn() || host->itemActionsSuppressed())
        return;
    double sx = 1, sy = 1, ox = 0, oy = 0;
    const QList<Region> *maps = hoverRegions(&sx, &sy, &ox, &oy);
    if (maps && !maps->isEmpty() && !hasNoPicture()) {
        hoverImageMaps(pos);
        return;
    }
    if (isDeactivated() || m_frameBeforeHover || m_item->group())
        return;
    if (m_fileItem) {
        if (m_fileItem->type == QLatin1String("web"))
            return;
        if (m_fileItem->type == QLatin1String("svg") && m_fileItem->script.isEmpty())
            return;
    }
    showOverstrikeFrame(2, false);
}

// An item the teacher allowed to be turned in presentation shows its rotation
// zones while the mouse is over it and the select tool is on.
void GraphicsItemExtension::updateHoverRotator()
{
    SceneHost *host = sceneHost();
    // The frame needs an item that answers its leave (hoverLeavedSlot), or it
    // would stay after the mouse has gone.
    const bool wanted = m_hoverActive && m_fileItem && (m_fileItem->ortogMove & 4) && host
                        && host->currentTool() == 0 && m_slotObject
                        && m_slotObject->metaObject()->indexOfMethod("hoverLeavedSlot()") >= 0;
    if (wanted) {
        if (m_frame) {
            m_frame->hoverLeavePending = false;
            return;
        }
        m_frame = new ItemTransformFrame(m_item, false, false, true, QColor(0, 0, 0), false, QColor(0, 0, 0, 64),
                                         m_slotObject);
        return;
    }
    if (m_frame && !m_frame->hasResizeHandles())
        deleteTransformFrame();
}

void GraphicsItemExtension::refreshHoverRotator()
{
    if (m_frame && m_frame->hoverLeavePending)
        updateHoverRotator();
}

void GraphicsItemExtension::hoverImageMaps(const QPointF &pos)
{
    removeOverstrikePolygons();
    double sx = 1, sy = 1, ox = 0, oy = 0;
    const QList<Region> *maps = hoverRegions(&sx, &sy, &ox, &oy);
    SceneHost *host = sceneHost();
    if (!maps || maps->isEmpty() || !host || !host->isShowOverstrikeOn() || host->itemActionsSuppressed()
        || hasNoPicture() || sx == 0 || sy == 0)
        return;
    const QPointF onPicture(pos.x() / sx + ox, pos.y() / sy + oy);
    for (int kind = 0; kind <= 1; ++kind) {
        const Region *region = regionAt(*maps, kind, onPicture);
        if (!region)
            continue;
        for (const Cycle &cycle : region->cycles) {
            QList<QPointF> points;
            for (const QPoint &p : cycle.points)
                points << QPointF((p.x() - ox) * sx, (p.y() - oy) * sy);
            if (!points.isEmpty())
                addOverstrikePolygon(points);
        }
    }
}

void GraphicsItemExtension::hoverItemBelowGroup(const QPointF &scenePos)
{
    QGraphicsScene *scene = m_item->scene();
    if (!scene) {
        leaveHoveredChild();
        return;
    }
    const QTransform transform = m_view ? m_view->transform() : QTransform();
    const QList<QGraphicsItem *> under =
        scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, transform);
    bool below = false;
    for (QGraphicsItem *item : under) {

        if (item == m_item) {
            below = true;
            continue;
        }
        if (!below || item->group())
            continue;
        if (item == m_hoveredChild) {
            m_hoveredChildExtension->hoverMove(item->mapFromScene(scenePos));
            return;
        }
        if (auto *extension = dynamic_cast<GraphicsItemExtension *>(item)) {
            leaveHoveredChild();
            m_hoveredChild = item;
            m_hoveredChildExtension = extension;
            extension->hoverMove(item->mapFromScene(scenePos));
            return;
        }
    }
    leaveHoveredChild();
}

void GraphicsItemExtension::leaveHoveredChild()
{
    QGraphicsItem *child = m_hoveredChild;
    GraphicsItemExtension *extension = m_hoveredChildExtension;
    m_hoveredChild = nullptr;
    m_hoveredChildExtension = nullptr;
    // The child may have gone with its page since.
    QGraphicsScene *scene = m_item->scene();
    if (child && extension && scene && scene->items().contains(child))
        extension->hoverLeave();
}

void GraphicsItemExtension::hoverLeave()
{
    if (m_hoverActive) {
        m_hoverActive = false;
        removeOverstrikePolygons();
        if (!m_frameBeforeHover)
            removeOverstrikeFrame();
    } else {
        leaveHoveredChild();
    }
    // The hover frame goes once the queued slot finds the mouse has not come
    // back to it (its rotation zones lie partly outside the item).
    if (m_frame && !m_frame->hasResizeHandles() && m_slotObject) {
        m_frame->hoverLeavePending = true;
        QMetaObject::invokeMethod(m_slotObject, "hoverLeavedSlot", Qt::QueuedConnection);
    }
}

void GraphicsItemExtension::placeOverstrikeFrame()
{
    if (!m_overstrikeFrame)
        return;
    const double scale = m_view ? m_view->transform().m11() : 1.0;
    const double e = scale != 0 ? 1 / scale : 1;
    const QRectF r = m_group ? groupGeometry(m_item) : unrotatedSceneRect(m_item);
    OverstrikeFrameAround *frame = overstrikeFrame();
    frame->setTransformOriginPoint(r.center());
    frame->setRect(r.left() - e, r.top() - e, r.width() + e, r.height() + e);
    frame->setRotation(m_item->rotation());
    frame->setZValue(m_item->zValue());
    if (m_item->parentItem() == frame->parentItem())
        m_item->stackBefore(frame);
}

void GraphicsItemExtension::updateOverstrike()
{
    placeOverstrikeFrame();
    for (OverstrikePolygon *p : qAsConst(m_overstrikePolygons))
        p->updatePolygon();
}

void GraphicsItemExtension::doAction(bool) {}

void GraphicsItemExtension::setImageMaps(const QList<Region> &)
{
}

bool GraphicsItemExtension::hasNoPicture() const
{
    return false;
}

void GraphicsItemExtension::rememberSelection()
{
    m_pressFlags = m_item->isSelected() ? 1 : 0;
    m_dragStarted = false;
}

bool GraphicsItemExtension::pressSelect(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene *scene = m_item->scene();
    if (m_pressFlags == 0 && !(event->modifiers() & Qt::ControlModifier) && scene)
        scene->clearSelection();
    m_item->setSelected(true);
    m_pressPosition = m_item->pos();
    m_grabOffset = event->scenePos() - m_item->pos();
    m_selectionAtPress.clear();
    m_positionsAtPress.clear();
    if (scene) {
        const QList<QGraphicsItem *> selected = scene->selectedItems();
        for (QGraphicsItem *it : selected) {
            m_selectionAtPress.append(it);
            m_positionsAtPress.append(it->pos());
        }
    }
    const bool handDrag = m_view && m_view->dragMode() == QGraphicsView::ScrollHandDrag;
    return event->button() == Qt::LeftButton && !handDrag;
}

bool GraphicsItemExtension::passDragThreshold(QGraphicsSceneMouseEvent *event)
{
    if (pressConsumed) {
        m_pressFlags |= 2;
        return false;
    }
    if (!m_dragStarted) {
        const QPoint d = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
        if (std::hypot(double(d.x()), double(d.y())) < QApplication::startDragDistance())
            return false;
        if (m_fileItem)
            lastDragId = m_fileItem->id;
        if (SceneHost *host = sceneHost())
            host->runDragScript();
        m_dragStarted = true;
    }
    if (isLocked()) {
        event->accept();
        return false;
    }
    m_pressFlags |= 2;
    if (m_item->isSelected() && isCreatedByCurrentUser()) {
        if (SceneHost *host = sceneHost())
            host->hoverTrash(event->screenPos());
    }
    itemDraggedSincePress = true;
    return true;
}

QRect GraphicsItemExtension::snapFrameRect() const
{
    // Measured from where the item really lies on the scene (also for an item
    // that shows no selection frame, such as another user's): a stored item by
    // its position and row size, without the outline's width.
    if (m_fileItem) {
        const QPointF p = m_item->scenePos();
        return QRect(int(graphicsitemextensionRoundUp(p.x())), int(graphicsitemextensionRoundUp(p.y())),
                     m_fileItem->width, m_fileItem->height);
    }
    const QRectF r = unrotatedSceneRect(m_item);
    const int left = int(graphicsitemextensionRoundUp(r.left()));
    const int top = int(graphicsitemextensionRoundUp(r.top()));
    return QRect(left, top, int(graphicsitemextensionRoundUp(r.width())),
                 int(graphicsitemextensionRoundUp(r.height())));
}

void GraphicsItemExtension::snapToGuideLines()
{
    SceneHost *host = sceneHost();
    if (!host)
        return;
    QList<double> horizontal, vertical;
    host->guideLines(horizontal, vertical);
    if (horizontal.isEmpty() && vertical.isEmpty())
        return;
    QRect frame = snapFrameRect();
    const QPointF pos = m_item->pos();
    const QPointF offset(frame.left() - graphicsitemextensionRoundUp(pos.x()),
                         frame.top() - graphicsitemextensionRoundUp(pos.y()));
    // For each guide the nearer of the two edges; a later candidate wins only
    // when strictly nearer; nothing within 20 units leaves the edge alone.
    auto nearest = [](const QList<double> &guides, int low, int highPlusOne) {
        int best = 20;
        for (double g : guides) {
            const int gi = int(g);
            int cand = gi - low;
            const int other = gi - highPlusOne;
            if (std::abs(other) < std::abs(cand))
                cand = other;
            if (std::abs(cand) < std::abs(best))
                best = cand;
        }
        return std::abs(best) < 20 ? best : 0;
    };
    frame.translate(0, nearest(horizontal, frame.top(), frame.bottom() + 1));
    frame.translate(nearest(vertical, frame.left(), frame.right() + 1), 0);
    m_item->setPos(frame.left() - offset.x(), frame.top() - offset.y());
}

void GraphicsItemExtension::moveByMouse(QGraphicsSceneMouseEvent *event)
{
    const QPointF scenePos = event->scenePos();
    const QPointF wanted(graphicsitemextensionRoundUp(scenePos.x() - m_grabOffset.x()),
                         graphicsitemextensionRoundUp(scenePos.y() - m_grabOffset.y()));
    const QPointF old = m_item->pos();
    m_item->setPos(wanted);
    SceneHost *host = sceneHost();
    if (host && host->isSnapToPoints())
        snapToGuideLines();
    const QPointF delta = m_item->pos() - old;
    if (QGraphicsScene *scene = m_item->scene()) {
        const QList<QGraphicsItem *> selected = scene->selectedItems();
        for (QGraphicsItem *it : selected) {
            if (it != m_item)
                it->moveBy(delta.x(), delta.y());
        }
    }
}

void GraphicsItemExtension::snapToPoints(const QList<QPointF> &points)
{
    QGraphicsScene *scene = m_item->scene();
    if (!scene)
        return;
    QPointF best;
    double bestLength = DBL_MAX;
    bool found = false;
    for (const QPointF &p : points) {
        const QPointF sp = m_item->mapToScene(p);
        QPointF snapped = sp;
        if (!snapToItemPoints(m_view, scene, snapped, m_item))
            continue;
        const QPointF d = snapped - sp;
        const double len = d.x() * d.x() + d.y() * d.y();
        if (len < bestLength) {
            bestLength = len;
            best = d;
            found = true;
        }
    }
    if (found && !best.isNull())
        m_item->moveBy(best.x(), best.y());
}

void GraphicsItemExtension::shiftGrabOffset(double dx, double dy)
{
    if (m_dragStarted)
        m_grabOffset -= QPointF(dx, dy);
}

void GraphicsItemExtension::scaleGrabOffset(double factor)
{
    if (m_dragStarted)
        m_grabOffset *= factor;
}

void GraphicsItemExtension::releaseAfterMove(QGraphicsSceneMouseEvent *event)
{
    const bool moved = wasMoved();
    if (!moved) {
        if ((event->modifiers() & Qt::ControlModifier) && (m_pressFlags & 1))
            m_item->setSelected(false);
        else
            m_item->setSelected(true);
    }
    const bool consumed = pressConsumed;
    const int click = pendingClick;
    pendingClick = 0;
    SceneHost *host = sceneHost();
    const bool dragStartedBefore = m_dragStarted;
    if (!consumed && m_item->isSelected() && isCreatedByCurrentUser() && host
        && host->hoverTrash(event->screenPos())) {
        for (int i = m_selectionAtPress.size() - 1; i >= 0; --i)
            m_selectionAtPress.at(i)->setPos(m_positionsAtPress.at(i));
        QMetaObject::invokeMethod(host, "on_actionDelete_triggered", Qt::QueuedConnection);
        host->hoverTrash(QPoint(-1000000000, -1000000000));
        m_selectionAtPress.clear();
        m_positionsAtPress.clear();
    } else {
        m_selectionAtPress.clear();
        m_positionsAtPress.clear();
        if (m_positionChanged && !m_positionReportOff && host)
            host->itemPosChanged();
        const QPoint d = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
        if (click != 0 && !moved && std::abs(d.x()) <= pageClickTolerance
            && std::abs(d.y()) <= pageClickTolerance) {
            if (click == 1)
                doAction(false);
            else if (m_fileItem)
                m_fileItem->runScript(m_fileItem->script);
        }
    }
    if (dragStartedBefore) {
        m_dragStarted = false;
        if (host)
            host->runDropScript();
    }
}

void GraphicsItemExtension::handleMouseRelease(QGraphicsSceneMouseEvent *event)
{
    const bool moved = wasMoved();
    releaseAfterMove(event);
    if (!moved || !m_fileItem)
        return;
    auto *scene = qobject_cast<FreeHandScene *>(m_item->scene());
    if (!scene)
        return;
    if (scene->isDocumentBound())
        lastDropId = m_fileItem->id;

    // The stored items under the dropped one, the most covered first; of equal
    // cover the lower one first.
    QList<QGraphicsItem *> colliding = scene->collidingItems(m_item, Qt::IntersectsItemShape);
    std::reverse(colliding.begin(), colliding.end());
    struct Candidate {
        int id;
        int overlap;
    };
    ItemRectLookup lookup;
    lookup.sceneItemById = [scene](int id) { return scene->itemById(id); };
    lookup.storedItemById = [](int id) { return ScrivoFile::selectItemsById(id); };
    QList<Candidate> candidates;
    for (QGraphicsItem *it : colliding) {
        auto *other = dynamic_cast<GraphicsFileItem *>(it);
        if (!other || other == m_fileItem)
            continue;
        candidates.append({other->id, overlapPercent(m_fileItem->id, other->id, lookup)});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.overlap > b.overlap; });
    // The first candidate that takes the drop ends the offers: pictures and
    // SVG items run the action of their drop region under the release point.
    const QPointF dropPoint = event->scenePos();
    for (const Candidate &c : candidates) {
        GraphicsFileItem *target = scene->fileItemById(c.id);
        if (!target)
            continue;
        const bool bothSnap = m_fileItem->snapMark > 0 && target->snapMark > 0;
        if (isPictureDropTarget(target)) {
            if (bothSnap) {
                m_fileItem->snapOnto(*target, target->graphicsItem()->pos());
                if (GraphicsFileItem *again = scene->fileItemById(c.id); again == target)
                    offerDropToPicture(target, dropPoint);
                return;
            }
            if (offerDropToPicture(target, dropPoint))
                return;
            continue;
        }
        // Web pages and glyph texts take a drop on their drop regions only;
        // they are never snapped onto.
        if (auto *web = dynamic_cast<WebItem *>(target)) {
            if (web->clickImageMapAt(dropPoint))
                return;
            continue;
        }
        if (auto *glyphs = dynamic_cast<SvgTextItem *>(target)) {
            if (glyphs->imageMapClickAt(dropPoint))
                return;
            continue;
        }
        // A timeline takes a drop on its drop regions only, as web pages do.
        if (auto *strip = dynamic_cast<TimeLineItem *>(target)) {
            if (strip->dropOnImageMaps(dropPoint))
                return;
            continue;
        }
        if (bothSnap) {
            m_fileItem->snapOnto(*target, target->graphicsItem()->pos());
            return;
        }
        if (auto *svg = dynamic_cast<SVGItem *>(target); svg && svg->dropOnImageMaps(dropPoint))
            return;
    }
}

bool GraphicsItemExtension::isPictureDropTarget(GraphicsFileItem *item)
{
    return dynamic_cast<GraphicsFilePixmapItem *>(item) || dynamic_cast<GraphicsFileProxyImageItem *>(item);
}

bool GraphicsItemExtension::offerDropToPicture(GraphicsFileItem *item, const QPointF &scenePos)
{
    if (auto *icon = dynamic_cast<GraphicsFilePixmapItem *>(item))
        return icon->dropOnImageMaps(scenePos);
    if (auto *image = dynamic_cast<GraphicsFileProxyImageItem *>(item))
        return image->dropOnImageMaps(scenePos);
    return false;
}

void GraphicsItemExtension::handleItemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value)
{
    if (!m_inScene) {
        if (change == QGraphicsItem::ItemSceneHasChanged)
            m_inScene = true;
        return;
    }
    if (changeSuppression != 0)
        return;
    switch (change) {
    case QGraphicsItem::ItemPositionHasChanged:
        m_positionChanged = true;
        updateTransformFrame();
        Q_FALLTHROUGH();
    case QGraphicsItem::ItemTransformHasChanged:
    case QGraphicsItem::ItemZValueHasChanged:
    case QGraphicsItem::ItemRotationHasChanged:
    case QGraphicsItem::ItemTransformOriginPointHasChanged: {
        if (QGraphicsItemGroup *g = m_item->group()) {
            if (auto *itemGroup = dynamic_cast<ItemGroup *>(g))
                QMetaObject::invokeMethod(itemGroup, "slot_updateOverstrike", Qt::QueuedConnection);
        } else if (m_slotObject) {
            QMetaObject::invokeMethod(m_slotObject, "slot_updateOverstrike", Qt::QueuedConnection);
        }
        break;
    }
    case QGraphicsItem::ItemVisibleHasChanged:
        if (!value.toBool()) {
            removeOverstrikeFrame();
            removeOverstrikePolygons();
        }
        break;
    case QGraphicsItem::ItemSelectedHasChanged: {
        if (!value.canConvert<bool>()) {
            deleteTransformFrame();
            break;
        }
        if (!value.toBool()) {
            deleteTransformFrame();
            break;
        }
        if (isLocked())
            break;
        SceneHost *host = sceneHost();
        if (host && host->currentTool() == 7) {
            // The fill tool fills on a click; only items that refuse filling
            // get handles.
            if (!m_fileItem || !FileItem::hasNoFill(*m_fileItem))
                break;
        }
        if (isCreatedByCurrentUser()) {
            if (m_frame && m_frame->hasResizeHandles())
                break;
            buildSelectionFrame();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace zt
