/*
 * Shows a row as a line from the item position along the vector (width, height), whose parts may
 * be negative. Row changes reach the item through applyRowTo, which can also store the row without
 * any item. The measurement label is a child item that exists only while measure is set, and
 * adaptToZoom fills and places it. Where the move limits need a box, width and height are lent to
 * the bounding box for the call and then restored to the vector.
 */
#include "scene/shapes/lineitem.h"
#include "scene/items/itemmenu.h"

#include "common/parsing/texthelpers.h"
#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/itemdialogs.h"
#include "scene/shapes/shapefamily.h"
#include "scene/shapes/shapeitemsupport.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace zt {

LineItem::LineItem(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), AntialiasLine(nullptr), GraphicsFileItem(view, row, this, this, true)
{
    // A line drawn from (100, 50) to (40, 80) has left 100, top 50, width -60 and height 30; the
    // signs carry its direction.
    setLine(0, 0, width, height);
    FileItem::type = QStringLiteral("line");
    setPos(left, top);
    restrictionsOn = true;
    setZValue(layer);
    updateToolTip();
    setPen(linePenOf(*this, Qt::RoundCap, Qt::BevelJoin));
    setShapeItemFlags(this, locked);
    if (measure)
        createMeasureLabel();
}

LineItem::~LineItem()
{
    releaseItemMenu(m_menu);
    lockAction = unlockAction = ignoreMoveAction = nullptr;
    deleteMeasureLabel();
}

void LineItem::createMeasureLabel()
{
    // Removing the old label first means a repeated call never leaves two labels on the line.
    deleteMeasureLabel();
    m_label = new QGraphicsPixmapItem(this);
    m_label->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    adaptToZoom();
}

void LineItem::deleteMeasureLabel()
{
    delete m_label;
    // The null pointer is what adaptToZoom tests, and it makes a second delete harmless.
    m_label = nullptr;
}

void LineItem::fillAt(double, double, const QColor &colour)
{
    recolorShapePen(this, this, colour);
}

void LineItem::adaptToZoom()
{
    if (!measure || !m_label)
        return;
    // Both ends are mapped to the scene, so a rotation counts in the label's direction. Unrotated,
    // ends at (100, 50) and (40, 80) give d = (-60, 30), a length of about 67.1 and the middle
    // (70, 65).
    const QPointF p1 = mapToScene(line().p1());
    const QPointF p2 = mapToScene(line().p2());
    const QPointF d = p2 - p1;
    placeMeasureLabel(m_label, std::hypot(d.x(), d.y()), (p1 + p2) / 2, d.x(), d.y(), pen().widthF());
}

void LineItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // "Vlastnosti..." opens the line's own dialog, not the window's shape dialog.
    showShapeFamilyMenu(this, this, m_menu, event, true, true, false);
}

QPainterPath LineItem::shape() const
{
    return nonEmptyShape(AntialiasLine::shape());
}

void LineItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

void LineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    paintShapeItem<AntialiasLine>(this, painter, option, widget);
}

void LineItem::applyRowTo(const FileItem &edited, LineItem *item, bool write)
{
    FileItem row = edited;
    // Storing comes before the item check, so a row without an item on the page is still written.
    if (write && currentDocument())
        storeRowColumns(row, ShapeColumn::Pos | ShapeColumn::Size | ShapeColumn::Layer | ShapeColumn::PenColor
                                 | ShapeColumn::Measure | ShapeColumn::Prop);
    if (!item)
        return;
    const bool wasOn = item->restrictionsOn;
    // Switched off so that the setPos below takes the row's position without the move limits; the
    // old value is put back at the end.
    item->restrictionsOn = false;
    QGraphicsItemGroup *group = item->group();
    if (group) {
        // Inside a group, setPos would read left and top as group coordinates, so the item leaves
        // the group for the update and rejoins it afterwards.
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    item->prepareGeometryChange();
    // An item with ignoreMove set keeps its place, but the rest of the row is still applied.
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    item->width = row.width;
    item->height = row.height;
    item->setLine(0, 0, row.width, row.height);
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->penColor = row.penColor;
    // A new QPen starts solid with a square cap, so the line style and cap are carried over from
    // the current pen.
    QPen pen(QBrush(textToColor(row.penColor)), row.penWidth);
    pen.setStyle(item->pen().style());
    pen.setCapStyle(item->pen().capStyle());
    pen.setJoinStyle(Qt::BevelJoin);
    item->setPen(pen);
    if (row.measure != item->measure) {
        // The flag has to change before the label is made, because createMeasureLabel calls
        // adaptToZoom, which returns at once while measure is off.
        item->measure = row.measure;
        if (item->measure)
            item->createMeasureLabel();
        else
            item->deleteMeasureLabel();
    }
    item->prop = row.prop;
    item->updateToolTip();
    item->adaptToZoom();
    if (group)
        setTransformOriginKeepingPos(item, QPointF(0, 0));
    returnToGroup(group, item);
    item->restrictionsOn = wasOn;
}

ZT_SHAPE_FRAME_AND_SCRIPT_SLOTS(LineItem)

void LineItem::editPropDialog(FileItem row, LineItem *item)
{
    // The row is passed by value, so a cancelled dialog leaves the caller's row as it was.
    if (editLineRow(row, item))
        applyRowTo(row, item, true);
}

void LineItem::editProp()
{
    editPropDialog(ScrivoFile::selectItemsById(id), this);
}

ZT_SHAPE_LAYER_AND_LOCK_SLOTS(LineItem)

void LineItem::editItemRestrSlot()
{
    const QRectF box = boundingRect();
    // The box goes to the restriction dialog only; the row keeps the line's vector.
    const int vectorWidth = width;
    const int vectorHeight = height;
    // A line drawn right to left has a negative width, which is no box size, so the bounding box
    // stands in until the call returns.
    width = int(std::round(box.width()));
    height = int(std::round(box.height()));
    editMoveRestrictions(box.left(), box.top());
    width = vectorWidth;
    height = vectorHeight;
}

QVariant LineItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = AntialiasLine::itemChange(change, value);
    QVariant restricted;
    if (change == ItemPositionChange) {
        // The limits clamp the line's box; the row copy keeps the end vector.
        const QRectF box = boundingRect();
        const int vectorWidth = width;
        const int vectorHeight = height;
        width = int(std::round(box.width()));
        height = int(std::round(box.height()));
        // The box may start left of or above the item position, hence its left and top are passed
        // as offsets.
        restricted = restrictedItemChange(change, result, box.left(), box.top());
        width = vectorWidth;
        height = vectorHeight;
    } else {
        restricted = restrictedItemChange(change, result, 0, 0);
    }
    // Turning the line changes its direction in the scene, which the label has to follow.
    if (change == ItemRotationHasChanged)
        adaptToZoom();
    return restricted;
}

void LineItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Taken before the base class handles the press, as that may change the selection.
    rememberSelection();
    AntialiasLine::mousePressEvent(event);
    if (pressSelect(event))
        pressAction(event);
}

void LineItem::pressAction(QGraphicsSceneMouseEvent *event)
{
    runScriptOnClick(event);
}

ZT_SHAPE_MENU_AND_DRAG_EVENTS(LineItem)

void LineItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    AntialiasLine::mouseReleaseEvent(event);
    // The two ends are given in item coordinates, and snapping comes before releaseAfterMove so
    // that it works with the snapped position.
    if (wasMoved())
        snapToPoints({line().p1(), line().p2()});
    releaseAfterMove(event);
}

} // namespace zt
