#include "scene/shapes/rectitem.h"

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
class RectitemColorStore : public ItemColorStore {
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

RectItem::RectItem(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), AntialiasRect(nullptr), GraphicsFileItem(view, row, this, this, true)
{
    setRect(0, 0, width, height);
    FileItem::type = QStringLiteral("rect");
    setPos(left, top);
    restrictionsOn = true;
    setZValue(layer);
    updateToolTip();
    setPen(shapePenOf(*this, true));
    applyBrush(this);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
    m_menu = buildShapeContextMenu(this, this);
    if (measure)
        createMeasureLabels();
}

RectItem::~RectItem()
{
    delete m_menu;
    lockAction = unlockAction = ignoreMoveAction = nullptr;
    deleteMeasureLabels();
}

void RectItem::createMeasureLabels()
{
    deleteMeasureLabels();
    for (int i = 0; i < 4; ++i) {
        auto *label = new QGraphicsPixmapItem(this);
        label->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
        m_labels.append(label);
    }
    adaptToZoom();
}

void RectItem::deleteMeasureLabels()
{
    qDeleteAll(m_labels);
    m_labels.clear();
}

void RectItem::fillAt(double x, double y, const QColor &colour)
{
    RectitemColorStore store;
    shapeFillAt(this, *this, isCreatedByCurrentUser(), QPointF(x, y), colour, &store);
}

void RectItem::adaptToZoom()
{
    if (!measure || m_labels.size() != 4)
        return;
    const QRectF r = rect();
    const QPointF tl = mapToScene(r.topLeft());
    const QPointF bl = mapToScene(r.bottomLeft());
    const QPointF tr = mapToScene(r.topRight());
    const QPointF br = mapToScene(r.bottomRight());
    const double w = r.width();
    const double h = r.height();
    const double pw = pen().style() == Qt::NoPen ? 0 : pen().widthF();
    auto place = [&](int i, double length, const QPointF &a, const QPointF &b) {
        const QPointF mid = (a + b) / 2;
        const QPointF dir = b - a;
        placeMeasureLabel(m_labels.at(i), length, mid, dir.x(), dir.y(), pw);
    };
    place(0, h, tl, bl);
    place(1, w, bl, br);
    place(2, h, br, tr);
    place(3, w, tr, tl);
}

void RectItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (QGraphicsScene *s = scene())
        s->clearSelection();
    setSelected(true);
    m_menu->exec(event->screenPos());
    event->accept();
}

void RectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QStyleOptionGraphicsItem copy(*option);
    SceneHost *host = sceneHost();
    if (host && host->isGeomMode())
        copy.state &= ~QStyle::State_Selected;
    if (exposeLayer <= 0)
        AntialiasRect::paint(painter, &copy, widget);
    else
        paintExposedLayer(this, *this, m_view, painter, &copy);
}

QPainterPath RectItem::shape() const
{
    QPainterPath path = AntialiasRect::shape();
    if (path.isEmpty()) {
        path = QPainterPath();
        path.moveTo(0, 0);
    }
    return path;
}

void RectItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

void RectItem::applyRowTo(const FileItem &edited, RectItem *item, bool write)
{
    FileItem row = edited;
    if (write && currentDocument())
        storeShapeRow(row, true);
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
    if (row.measure != item->measure) {
        item->measure = row.measure;
        if (item->measure)
            item->createMeasureLabels();
        else
            item->deleteMeasureLabels();
    }
    item->prop = row.prop;
    item->updateToolTip();
    item->adaptToZoom();
    if (group) {
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
    }
    item->restrictionsOn = wasOn;
}

void RectItem::editPropDialog(FileItem row, RectItem *item)
{
    if (!runShapePropertyDialog(row, item, true))
        return;
    applyRowTo(row, item, true);
}

void RectItem::slot_updateOverstrike()
{
    updateOverstrike();
}

void RectItem::editProp()
{
    editPropDialog(ScrivoFile::selectItemsById(id), this);
}

void RectItem::editScript()
{
    openScriptEditor();
}

void RectItem::shiftFront()
{
    doShiftFront();
}

void RectItem::shiftBack()
{
    doShiftBack();
}

void RectItem::toBack()
{
    doToBack();
}

void RectItem::toMiddle()
{
    doToMiddle();
}

void RectItem::toFront()
{
    doToFront();
}

void RectItem::lockAnonymous()
{
    doLock();
}

void RectItem::unlockAnonymous()
{
    doUnlock();
}

void RectItem::setIgnoreMoveSlot()
{
    doSetIgnoreMove();
}

void RectItem::hideSlot()
{
    setItemVisible(false);
}

void RectItem::unhideSlot()
{
    setItemVisible(true);
}

void RectItem::editItemRestrSlot()
{
    width = int(std::round(rect().width()));
    height = int(std::round(rect().height()));
    editMoveRestrictions(0, 0);
}

void RectItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    showContextMenu(event);
}

QVariant RectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        width = int(std::round(rect().width()));
        height = int(std::round(rect().height()));
    }
    const QVariant result = AntialiasRect::itemChange(change, value);
    const QVariant restricted = restrictedItemChange(change, result, 0, 0);
    if (change == ItemRotationHasChanged)
        adaptToZoom();
    return restricted;
}

void RectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    rememberSelection();
    AntialiasRect::mousePressEvent(event);
    if (pressSelect(event))
        mouseDoubleClickEvent(event);
}

void RectItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    runScriptOnClick(event);
}

void RectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (passDragThreshold(event))
        moveByMouse(event);
}

void RectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    AntialiasRect::mouseReleaseEvent(event);
    if (wasMoved()) {
        const QRectF r = rect();
        snapToPoints({r.topLeft(), QPointF(r.right(), r.top()), QPointF(r.left(), r.bottom()), r.bottomRight()});
    }
    handleMouseRelease(event);
}

} // namespace zt
