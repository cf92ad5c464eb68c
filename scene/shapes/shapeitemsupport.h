#pragma once
// What the shape items share: the pen of a row, the context menu of the shape
// family, the writes of an edited row, the property dialog's round trip, their
// painting and the fill tool's colours; the rectangle and the ellipse also share
// how an edited row is applied.

#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/shapefill.h"
#include "scene/shapes/shapefamily.h"

#include <QGraphicsItemGroup>
#include <QPainterPath>
#include <QPen>
#include <QStyleOptionGraphicsItem>

class QAbstractGraphicsShapeItem;
class QColor;
class QMenu;
class QObject;
class QPainter;
class QWidget;

namespace zt {

// The outline of a row: no pen for width 0, else a solid brush of the pen
// colour, the width, round cap, the join given and the row's style.
QPen shapePenOf(const FileItem &row, bool roundJoin);

// The shape family's menu; the receiver has the shape slots (shiftFront ...
// editProp). The lock, unlock and ignore-move actions go to the item.
QMenu *buildShapeContextMenu(QObject *receiver, GraphicsFileItem *item);

// The columns of a shape row that an edit writes, in the order they are written.
namespace ShapeColumn {
enum : unsigned {
    Pos = 1u << 0,
    Size = 1u << 1,
    Region = 1u << 2,
    BrushColor = 1u << 3,
    Angle = 1u << 4,
    Layer = 1u << 5,
    PenColor = 1u << 6,
    ExposeLayer = 1u << 7,
    Script = 1u << 8,
    Measure = 1u << 9,
    Prop = 1u << 10,
};
} // namespace ShapeColumn

// Writes those of the given columns (ShapeColumn) of the row that differ from
// its stored row, in the order of ShapeColumn (the position not while the stored
// row ignores moves), and gives the row back what the document holds afterwards
// in them, so that a refused write leaves the item as stored. Nothing without an
// open document.
void storeRowColumns(FileItem &row, unsigned columns);
// storeRowColumns of a rectangle's or an ellipse's columns: position, size,
// fill colour, angle, layer, expose layer, the measure flag (when withMeasure)
// and prop.
void storeShapeRow(FileItem &row, bool withMeasure);

// Runs the shape property dialog of the window on the row. When accepted the
// row takes the dialog's values, the four snap fields are written at once (and
// given to the item's copy when there is an item); true then.
bool runShapePropertyDialog(FileItem &row, GraphicsFileItem *item, bool withMeasure, bool widthFixed = false,
                            bool heightFixed = false);

// The snap text of an action (numbered from 1) and a script id (-1 none).
QString snapTextOf(int action, int scriptId);

// The fill tool on a filled shape; the colours of the user's own shapes go to
// the open document.
void fillShapeAt(QAbstractGraphicsShapeItem *shape, GraphicsFileItem *item, const QPointF &point,
                 const QColor &colour);

// The shape of a Qt shape item, never empty: an empty one becomes the point
// (0, 0), so the scene can still hit and place the item.
QPainterPath nonEmptyShape(QPainterPath path);

// The paint option of a shape: in the geometry mode without the selected state.
QStyleOptionGraphicsItem shapePaintOption(const QStyleOptionGraphicsItem *option);

// Paints the shape with Shape's own painting under shapePaintOption.
template <class Shape>
void paintShapeItem(Shape *shape, QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QStyleOptionGraphicsItem copy = shapePaintOption(option);
    shape->Shape::paint(painter, &copy, widget);
}

// As paintShapeItem while the row has no expose layer; with one the shape is a
// window onto that layer.
template <class Shape>
void paintShapeOrExposedLayer(Shape *shape, GraphicsFileItem *item, QPainter *painter,
                              const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QStyleOptionGraphicsItem copy = shapePaintOption(option);
    if (item->exposeLayer <= 0)
        shape->Shape::paint(painter, &copy, widget);
    else
        paintExposedLayer(shape, *item, item->view(), painter, &copy);
}

// An edited row applied to a rectangle or an ellipse (Item has setRect): with
// write its changed columns are stored first (storeShapeRow) and the item takes
// what the document holds. The item leaves its group for the change, turned
// about its box centre, and returns to it; the selection frame (the group's or
// the item's own) then follows the new geometry. prepareGeometry() stands for the
// item's own prepareGeometryChange (protected in Qt) and runs before the group
// is left; measureStep(row) runs after the brush, the item adapts to the zoom
// after its tool tip.
template <class Item, class PrepareGeometry, class MeasureStep>
void applyBoxRowTo(const FileItem &edited, Item *item, bool write, bool withMeasure,
                   PrepareGeometry prepareGeometry, MeasureStep measureStep)
{
    FileItem row = write ? storedRowAsShown(edited) : edited;
    if (write && currentDocument())
        storeShapeRow(row, withMeasure);
    if (!item)
        return;
    const bool wasOn = item->restrictionsOn;
    item->restrictionsOn = false;
    prepareGeometry();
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
    measureStep(row);
    item->prop = row.prop;
    item->updateToolTip();
    item->adaptToZoom();
    if (group)
        setTransformOriginKeepingPos(item, QPointF(0, 0));
    // Back into the group, whose frame then follows, or the item's own frame
    // follows the new geometry.
    returnToGroup(group, item);
    item->restrictionsOn = wasOn;
}

} // namespace zt
