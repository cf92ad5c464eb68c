/*
 * Shows a row as a rectangle drawn with the row's pen and brush, with a measurement label on each
 * of its four sides while measure is set. The item stands at the row's left and top, and its rect
 * starts at 0, 0 there. Edits arrive through applyRowTo, from the property dialog or from
 * applyRow, and rebuild the labels only when measure changes. Moves and turns pass through
 * itemChange, which refreshes the row's size before the movement limits are worked out.
 */
#include "scene/shapes/rectitem.h"
#include "scene/items/itemmenu.h"

#include "document/scrivofile.h"
#include "scene/shapes/shapefamily.h"
#include "scene/shapes/shapeitemsupport.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace zt {

RectItem::RectItem(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), AntialiasRect(nullptr), GraphicsFileItem(view, row, this, this, true)
{
    setRect(0, 0, width, height);
    FileItem::type = QStringLiteral("rect");
    setPos(left, top);
    // Switched on only once the item stands at the row's stored position.
    restrictionsOn = true;
    setZValue(layer);
    updateToolTip();
    setPen(shapePenOf(*this, true));
    applyBrush(this);
    setShapeItemFlags(this, locked);
    if (measure)
        createMeasureLabels();
}

QMenu *RectItem::contextMenu()
{
    // Built at the first request and kept in m_menu until the destructor releases it.
    if (!m_menu)
        m_menu = buildShapeContextMenu(this, this);
    return m_menu;
}

RectItem::~RectItem()
{
    releaseItemMenu(m_menu);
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
    // Placed only after the loop, since adaptToZoom does nothing until all four labels exist.
    adaptToZoom();
}

void RectItem::deleteMeasureLabels()
{
    qDeleteAll(m_labels);
    m_labels.clear();
}

void RectItem::fillAt(double x, double y, const QColor &colour)
{
    fillShapeAt(this, this, QPointF(x, y), colour);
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
    // Midpoint and direction come from scene corners, so they follow a turn, while the length
    // comes from the item's own rect and stays the same.
    auto place = [&](int i, double length, const QPointF &a, const QPointF &b) {
        const QPointF mid = (a + b) / 2;
        const QPointF dir = b - a;
        placeMeasureLabel(m_labels.at(i), length, mid, dir.x(), dir.y(), pw);
    };
    // The sides run round the corners: left, bottom, right, top. For an unturned 40 by 30 rect at
    // 0, 0, label 0 gets length 30, middle (0, 15) and direction (0, 30); label 3 gets 40, (20, 0)
    // and (-40, 0).
    place(0, h, tl, bl);
    place(1, w, bl, br);
    place(2, h, br, tr);
    place(3, w, tr, tl);
}

void RectItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    showShapeFamilyMenu(this, this, m_menu, event, true, true, true);
}

void RectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    paintShapeOrExposedLayer<AntialiasRect>(this, this, painter, option, widget);
}

QPainterPath RectItem::shape() const
{
    return nonEmptyShape(AntialiasRect::shape());
}

void RectItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

void RectItem::applyRowTo(const FileItem &edited, RectItem *item, bool write)
{
    applyBoxRowTo(
        edited, item, write, true, [item] { item->prepareGeometryChange(); },
        [item](const FileItem &row) {
            if (row.measure != item->measure) {
                // Set before the labels are made: createMeasureLabels ends in adaptToZoom, which
                // places nothing while measure is off.
                item->measure = row.measure;
                if (item->measure)
                    item->createMeasureLabels();
                else
                    item->deleteMeasureLabels();
            }
        });
}

void RectItem::editPropDialog(FileItem row, RectItem *item)
{
    if (!runShapePropertyDialog(row, item, true))
        return;
    applyRowTo(row, item, true);
}

ZT_SHAPE_FRAME_AND_SCRIPT_SLOTS(RectItem)

void RectItem::editProp()
{
    editPropDialog(ScrivoFile::selectItemsById(id), this);
}

ZT_SHAPE_LAYER_AND_LOCK_SLOTS(RectItem)

void RectItem::editItemRestrSlot()
{
    width = int(std::round(rect().width()));
    height = int(std::round(rect().height()));
    editMoveRestrictions(0, 0);
}

QVariant RectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        // The limits work with whole sizes, so a width of 99.6 counts as 100.
        width = int(std::round(rect().width()));
        height = int(std::round(rect().height()));
    }
    const QVariant result = AntialiasRect::itemChange(change, value);
    const QVariant restricted = restrictedItemChange(change, result, 0, 0);
    // A turn moves the corners in the scene, so the labels need placing again.
    if (change == ItemRotationHasChanged)
        adaptToZoom();
    return restricted;
}

ZT_SHAPE_MENU_AND_DRAG_EVENTS(RectItem)
ZT_SHAPE_CLICK_EVENTS(RectItem, AntialiasRect)

void RectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    AntialiasRect::mouseReleaseEvent(event);
    if (wasMoved()) {
        // After a move the four corners, in item coordinates, are offered for snapping before the
        // release is handled further.
        const QRectF r = rect();
        snapToPoints({r.topLeft(), QPointF(r.right(), r.top()), QPointF(r.left(), r.bottom()), r.bottomRight()});
    }
    handleMouseRelease(event);
}

} // namespace zt
