/*
 * Shows a stored point as a small cross pixmap and keeps the item and its row in step. The
 * constructor takes position, layer and colour from the row, and drawCross turns the colour into
 * the pixmap. Edits arrive through fillAt or the property dialog, and the dialog's result goes
 * through applyRowTo, which stores the row first and then updates the item. Position changes pass
 * through itemChange, and a finished drag is snapped in mouseReleaseEvent.
 */
#include "scene/shapes/pointitem.h"
#include "scene/items/itemmenu.h"

#include "common/pictures/floodfill.h"
#include "common/parsing/texthelpers.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/shapes/shapefamily.h"
#include "scene/shapes/shapeitemsupport.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace zt {

PointItem::PointItem(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), QGraphicsPixmapItem(nullptr), GraphicsFileItem(view, row, this, this, false)
{
    deactivated = true;
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
    // Without this flag Qt does not report position and rotation changes to itemChange, which
    // filters both.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setPos(left, top);
    restrictionsOn = true;
    // A point has no box, so the restriction calls below pass 0, 0 as the offset of its corner.
    width = 0;
    height = 0;
    setZValue(layer);
    updateToolTip();
    // Half of the 9 pixel pixmap, so the middle of the cross lies on the item position.
    setOffset(-4.5, -4.5);
    m_colour = textToColor(penColor);
    drawCross();
}

// The action pointers are cleared because the base class parts are destroyed after this body, when
// the menu has already been released.
PointItem::~PointItem()
{
    releaseItemMenu(m_menu);
    lockAction = unlockAction = ignoreMoveAction = nullptr;
}

void PointItem::drawCross()
{
    QPixmap cross(9, 9);
    // A new pixmap has undefined content, so it is made transparent before the lines are drawn.
    cross.fill(QColor(0, 0, 0, 0));
    QPainter painter(&cross);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen = painter.pen();
    pen.setWidth(2);
    pen.setColor(m_colour);
    painter.setPen(pen);
    painter.drawLine(QLine(0, 0, 9, 9));
    painter.drawLine(QLineF(0.5, 8.5, 8.5, 0.5));
    painter.end();
    setPixmap(cross);
}

void PointItem::setColor(const QColor &colour)
{
    m_colour = colour;
    drawCross();
}

// The cross changes on the screen first; the row and the document follow when the current user
// created the item.
void PointItem::fillAt(double, double, const QColor &colour)
{
    if (colour == m_colour || !isColorToReplace(m_colour))
        return;
    setColor(colour);
    if (!isCreatedByCurrentUser())
        return;
    penColor = colorToText(colour);
    if (ScrivoFile *doc = currentDocument()) {
        doc->setItemPenColor(id, penColor);
        // Reads the row back so that penColor holds what the document really kept.
        const FileItem stored = ScrivoFile::selectItemsById(id);
        if (stored.id == id)
            penColor = stored.penColor;
    }
}

void PointItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // "Vlastnosti..." opens the point's own dialog, not the window's shape dialog.
    showShapeFamilyMenu(this, this, m_menu, event, true, false, false);
}

void PointItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // The option is const, so a copy loses the selected state; otherwise Qt would draw its dashed
    // frame around the cross.
    QStyleOptionGraphicsItem copy(*option);
    copy.state &= ~QStyle::State_Selected;
    QGraphicsPixmapItem::paint(painter, &copy, widget);
}

void PointItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

// With a null item the row is just stored, which serves callers that have no item on the page.
void PointItem::applyRowTo(const FileItem &edited, PointItem *item, bool write)
{
    FileItem row = edited;
    if (write && currentDocument())
        storeRowColumns(row, ShapeColumn::Pos | ShapeColumn::Layer | ShapeColumn::PenColor | ShapeColumn::Prop);
    if (!item)
        return;
    const bool wasOn = item->restrictionsOn;
    item->restrictionsOn = false;
    // Inside a group setPos would count from the group, so the item leaves it before the move and
    // returns at the end.
    QGraphicsItemGroup *group = item->group();
    if (group)
        group->removeFromGroup(item);
    // An item with ignoreMove keeps its place, while layer, colour and prop are still taken over.
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->penColor = row.penColor;
    const QColor colour = textToColor(row.penColor);
    if (colour != item->m_colour)
        item->setColor(colour);
    item->prop = row.prop;
    item->updateToolTip();
    returnToGroup(group, item);
    item->restrictionsOn = wasOn;
}

void PointItem::slot_updateOverstrike()
{
    updateOverstrike();
}

void PointItem::editPropDialog(FileItem row, PointItem *item)
{
    if (editPointRow(row, item))
        applyRowTo(row, item, true);
}

void PointItem::editProp()
{
    editPropDialog(ScrivoFile::selectItemsById(id), this);
}

ZT_SHAPE_LAYER_AND_LOCK_SLOTS(PointItem)

void PointItem::editItemRestrSlot()
{
    editMoveRestrictions(0, 0);
}

QVariant PointItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The returned value replaces the requested one, so any rotation ends as 0.
    if (change == ItemRotationChange)
        return QVariant(0.0);
    const QVariant result = QGraphicsPixmapItem::itemChange(change, value);
    return restrictedItemChange(change, result, 0, 0);
}

void PointItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Must run before the base class handler, which may change the selection.
    rememberSelection();
    QGraphicsPixmapItem::mousePressEvent(event);
    pressSelect(event);
}

ZT_SHAPE_MENU_AND_DRAG_EVENTS(PointItem)

void PointItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    // Snapping comes before releaseAfterMove, so that call finds the item at its final place.
    if (wasMoved() && scene()) {
        QPointF at = scenePos();
        if (snapToItemPoints(m_view, scene(), at, this))
            setPos(at);
    }
    releaseAfterMove(event);
}

} // namespace zt
