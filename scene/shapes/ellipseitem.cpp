/*
 * Puts a row's ellipse into the scene as an item whose rect starts at (0, 0) and whose position is
 * (left, top). Most of the behaviour is delegated to the shared shape helpers and the ZT_SHAPE
 * macros, which supply the slots and events that have no body here. Edits go from the property
 * dialog through applyRowTo, while drags pass through itemChange and end in the release handler,
 * where the centre snaps.
 */
#include "scene/shapes/ellipseitem.h"
#include "scene/items/itemmenu.h"

#include "common/geometry/snapping.h"

#include "document/scrivofile.h"
#include "scene/shapes/shapefamily.h"
#include "scene/shapes/shapeitemsupport.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace zt {

EllipseItem::EllipseItem(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), AntialiasEllipse(nullptr), GraphicsFileItem(view, row, this, this, true)
{
    setRect(0, 0, width, height);
    // The qualifier is needed, since QGraphicsItem has a type() of its own and the plain name
    // would be ambiguous.
    FileItem::type = QStringLiteral("ellipse");
    setPos(left, top);
    restrictionsOn = true;
    setZValue(layer);
    updateToolTip();
    setPen(shapePenOf(*this, false));
    applyBrush(this);
    setShapeItemFlags(this, locked);
}

QMenu *EllipseItem::contextMenu()
{
    if (!m_menu)
        m_menu = buildShapeContextMenu(this, this);
    return m_menu;
}

EllipseItem::~EllipseItem()
{
    releaseItemMenu(m_menu);
    // Cleared after the menu is released, so the base destructors that run next find no leftover
    // action pointers.
    lockAction = unlockAction = ignoreMoveAction = nullptr;
}

void EllipseItem::fillAt(double x, double y, const QColor &colour)
{
    fillShapeAt(this, this, QPointF(x, y), colour);
}

void EllipseItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    showShapeFamilyMenu(this, this, m_menu, event, true, true, true);
}

void EllipseItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    paintShapeOrExposedLayer<AntialiasEllipse>(this, this, painter, option, widget);
}

QPainterPath EllipseItem::shape() const
{
    return nonEmptyShape(AntialiasEllipse::shape());
}

void EllipseItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

void EllipseItem::applyRowTo(const FileItem &edited, EllipseItem *item, bool write)
{
    // An ellipse shows no measurement labels.
    applyBoxRowTo(
        edited, item, write, false, [item] { item->prepareGeometryChange(); }, [](const FileItem &) {});
}

void EllipseItem::editPropDialog(FileItem row, EllipseItem *item)
{
    if (!runShapePropertyDialog(row, item, false))
        return;
    applyRowTo(row, item, true);
}

ZT_SHAPE_FRAME_AND_SCRIPT_SLOTS(EllipseItem)

void EllipseItem::editProp()
{
    // The dialog starts from the row as the document holds it, not from this item's own copy.
    editPropDialog(ScrivoFile::selectItemsById(id), this);
}

ZT_SHAPE_LAYER_AND_LOCK_SLOTS(EllipseItem)

void EllipseItem::editItemRestrSlot()
{
    width = int(std::round(rect().width()));
    height = int(std::round(rect().height()));
    editMoveRestrictions(0, 0);
}

QVariant EllipseItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        // The size fields are refreshed from the rect before restrictedItemChange runs, rounded to
        // whole numbers: a rect 10.6 wide gives width 11.
        width = int(std::round(rect().width()));
        height = int(std::round(rect().height()));
    }
    const QVariant result = AntialiasEllipse::itemChange(change, value);
    return restrictedItemChange(change, result, 0, 0);
}

ZT_SHAPE_MENU_AND_DRAG_EVENTS(EllipseItem)
ZT_SHAPE_CLICK_EVENTS(EllipseItem, AntialiasEllipse)

void EllipseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    AntialiasEllipse::mouseReleaseEvent(event);
    // Snapping moves the item by the offset between the old and the snapped centre: from (100, 50)
    // to (103, 48) it moves by (3, -2). It comes before handleMouseRelease, so that call already
    // sees the final position.
    if (wasMoved()) {
        const QPointF centre = mapToScene(rect().center());
        QPointF snapped = centre;
        if (scene() && snapToItemPoints(m_view, scene(), snapped, this))
            moveBy(snapped.x() - centre.x(), snapped.y() - centre.y());
    }
    handleMouseRelease(event);
}

} // namespace zt
