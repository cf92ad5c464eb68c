#pragma once
// What the rectangle and ellipse items share: the pen of a row, the context
// menu of the shape family, the writes of an edited row and the property
// dialog's round trip.

#include "document/fileitem.h"

#include <QPen>

class QMenu;
class QObject;

namespace zt {

class GraphicsFileItem;

// The outline of a row: no pen for width 0, else a solid brush of the pen
// colour, the width, round cap, the join given and the row's style.
QPen shapePenOf(const FileItem &row, bool roundJoin);

// The shape family's menu; the receiver has the shape slots (shiftFront ...
// editProp). The lock, unlock and ignore-move actions go to the item.
QMenu *buildShapeContextMenu(QObject *receiver, GraphicsFileItem *item);

// Writes the columns of the row that differ from its stored row: position
// (unless the stored row ignores moves), size, fill colour, angle, layer,
// expose layer, the measure flag (when withMeasure) and prop.
void writeShapeRowChanges(const FileItem &row, bool withMeasure);
// Writes them (writeShapeRowChanges) and gives the row back what the document
// holds afterwards, so that a refused write leaves the item as stored.
void storeShapeRow(FileItem &row, bool withMeasure);

// Runs the shape property dialog of the window on the row. When accepted the
// row takes the dialog's values, the four snap fields are written at once (and
// given to the item's copy when there is an item); true then.
bool runShapePropertyDialog(FileItem &row, GraphicsFileItem *item, bool withMeasure);

// The snap text of an action (numbered from 1) and a script id (-1 none).
QString snapTextOf(int action, int scriptId);

} // namespace zt
