#include "scene/shapes/ellipseitem.h"

#include "common/snapping.h"

#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/scenehost.h"
#include "scene/shapefill.h"
#include "scene/shapes/shapeitemsupport.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace zt {

namespace {

// The fill tool's colours of the user's own shapes go to the open document.
class EllipseitemColorStore : public ItemColorStore {
public:
    void setItemBrushColor(int itemId, const QString &colour) override
    {
        if (ScrivoFile *doc = currentDocument())
            doc->setItemBrushColor(itemId, colour);
    }
    void setItemPenColor(int itemId, const QString &colour) override
    {
        if (ScrivoFile *doc = currentDocument())
            doc->setItemPenColor(itemId, colour);
    }
};

} // namespace

EllipseItem::EllipseItem(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), AntialiasEllipse(nullptr), GraphicsFileItem(view, row, this, this, true)
{
    setRect(0, 0, width, height);
    FileItem::type = QStringLiteral("ellipse");
    setPos(left, top);
    restrictionsOn = true;
    setZValue(layer);
    updateToolTip();
    setPen(shapePenOf(*this, false));
    applyBrush(this);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
    m_menu = buildShapeContextMenu(this, this);
}

EllipseItem::~EllipseItem()
{
    delete m_menu;
    lockAction = unlockAction = ignoreMoveAction = nullptr;
}

void EllipseItem::fillAt(double x, double y, const QColor &colour)
{
    EllipseitemColorStore store;
    shapeFillAt(this, *this, isCreatedByCurrentUser(), QPointF(x, y), colour, &store);
}

void EllipseItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (QGraphicsScene *s = scene())
        s->clearSelection();
    setSelected(true);
    m_menu->exec(event->screenPos());
    event->accept();
}

void EllipseItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QStyleOptionGraphicsItem copy(*option);
    SceneHost *host = sceneHost();
    if (host && host->isGeomMode())
        copy.state &= ~QStyle::State_Selected;
    if (exposeLayer <= 0)
        AntialiasEllipse::paint(painter, &copy, widget);
    else
        paintExposedLayer(this, *this, m_view, painter, &copy);
}

QPainterPath EllipseItem::shape() const
{
    QPainterPath path = AntialiasEllipse::shape();
    if (path.isEmpty()) {
        path = QPainterPath();
        path.moveTo(0, 0);
    }
    return path;
}

void EllipseItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

void EllipseItem::applyRowTo(const FileItem &edited, EllipseItem *item, bool write)
{
    FileItem row = edited;
    if (write && currentDocument())
        storeShapeRow(row, false);
    if (!item)
        return;
    const bool wasOn = item->restrictionsOn;
    item->restrictionsOn = false;
    item->prepareGeometryChange();
    QGraphicsItemGroup *group = item->group();
    if (group) {
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    item->width = row.width;
    item->height = row.height;
    item->setRect(0, 0, row.width, row.height);
    item->brushColor = row.brushColor;
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    rotateItemAround(item, item, -row.angle, row.refPoint);
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->exposeLayer = row.exposeLayer;
    item->update();
    item->applyBrush(item);
    item->prop = row.prop;
    item->updateToolTip();
    if (group) {
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
    }
    item->restrictionsOn = wasOn;
}

void EllipseItem::editPropDialog(FileItem row, EllipseItem *item)
{
    if (!runShapePropertyDialog(row, item, false))
        return;
    applyRowTo(row, item, true);
}

void EllipseItem::slot_updateOverstrike()
{
    updateOverstrike();
}

void EllipseItem::editProp()
{
    editPropDialog(ScrivoFile::selectItemsById(id), this);
}

void EllipseItem::editScript()
{
    openScriptEditor();
}

void EllipseItem::shiftFront()
{
    doShiftFront();
}

void EllipseItem::shiftBack()
{
    doShiftBack();
}

void EllipseItem::toBack()
{
    doToBack();
}

void EllipseItem::toMiddle()
{
    doToMiddle();
}

void EllipseItem::toFront()
{
    doToFront();
}

void EllipseItem::lockAnonymous()
{
    doLock();
}

void EllipseItem::unlockAnonymous()
{
    doUnlock();
}

void EllipseItem::setIgnoreMoveSlot()
{
    doSetIgnoreMove();
}

void EllipseItem::hideSlot()
{
    setItemVisible(false);
}

void EllipseItem::unhideSlot()
{
    setItemVisible(true);
}

void EllipseItem::editItemRestrSlot()
{
    width = int(std::round(rect().width()));
    height = int(std::round(rect().height()));
    editMoveRestrictions(0, 0);
}

void EllipseItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    showContextMenu(event);
}

QVariant EllipseItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        width = int(std::round(rect().width()));
        height = int(std::round(rect().height()));
    }
    const QVariant result = AntialiasEllipse::itemChange(change, value);
    return restrictedItemChange(change, result, 0, 0);
}

void EllipseItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    rememberSelection();
    AntialiasEllipse::mousePressEvent(event);
    if (pressSelect(event))
        mouseDoubleClickEvent(event);
}

void EllipseItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    runScriptOnClick(event);
}

void EllipseItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (passDragThreshold(event))
        moveByMouse(event);
}

void EllipseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    AntialiasEllipse::mouseReleaseEvent(event);
    if (wasMoved()) {
        const QPointF centre = mapToScene(rect().center());
        QPointF snapped = centre;
        if (scene() && snapToItemPoints(m_view, scene(), snapped, this))
            moveBy(snapped.x() - centre.x(), snapped.y() - centre.y());
    }
    handleMouseRelease(event);
}

} // namespace zt
