/*
 * Moves values between item rows or property structs and the shape dialogs. A typical routine
 * fills a dialog on the stack, runs it modally and copies its fields back only after OK, so a
 * cancelled dialog leaves the caller's data as it was. The row editors reach the scene layer
 * through the ShapePropertyEditors object that installShapeDialogs registers, while the run...
 * functions are called directly. Dialogs that may belong to a live item go through runShapeDialog;
 * the others use the program's own modal calls.
 */
#include "dialogs/shapes/shapeeditors.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "dialogs/shapes/arcprop.h"
#include "dialogs/shapes/groupprop.h"
#include "dialogs/shapes/itemrestr.h"
#include "dialogs/shapes/itemsnapmark.h"
#include "dialogs/shapes/lineprop.h"
#include "dialogs/shapes/pathprop.h"
#include "dialogs/shapes/pointprop.h"
#include "dialogs/shapes/rectprop.h"
#include "document/records/itemprops.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scenehost.h"
#include "scene/shapes/pathitem.h"

#include <cmath>

namespace zt {

namespace {

// Created by the first installShapeDialogs and kept for the rest of the run; a later call
// registers the same object again.
ShapePropertyEditors *shapeeditorsInstalled = nullptr;
const char *const shapeeditorsNoFill = "NoFill";

// The presence of the key is the whole flag; no value is read.
bool shapeeditorsHasNoFill(const FileItem &row)
{
    return propHas(row.prop, QLatin1String(shapeeditorsNoFill));
}

// "NoFill" added or removed as the check box says.
void shapeeditorsTakeNoFill(FileItem &row, bool noFill)
{
    // The state is compared first, so prop is touched only when the flag really changes and a row
    // that already agrees keeps its text.
    const bool has = shapeeditorsHasNoFill(row);
    if (noFill && !has)
        propSet(row.prop, QLatin1String(shapeeditorsNoFill), QString());
    else if (!noFill && has)
        propRemove(row.prop, QLatin1String(shapeeditorsNoFill));
}

// What the line and the arc dialog share back into the row: layer, colour,
// "Měřit", "Nezabarvovat"; the centre is their reference point.
template <typename Dialog>
void shapeeditorsTakeStroke(FileItem &row, const Dialog &dialog)
{
    // Works for a dialog class that has getLayer, color, isMeasure and isNoFill; curve and point
    // dialogs are read separately because not all of these apply to them.
    row.layer = dialog.getLayer();
    row.penColor = colorToText(dialog.color());
    row.measure = dialog.isMeasure();
    row.refPoint = 4;
    shapeeditorsTakeNoFill(row, dialog.isNoFill());
}

} // namespace

void installShapeDialogs()
{
    if (!shapeeditorsInstalled)
        shapeeditorsInstalled = new ShapePropertyEditors;
    setShapeDialogs(shapeeditorsInstalled);
}

bool runShapeDialog(QDialog *dialog, GraphicsFileItem *item)
{
    // Any result but Accepted counts as cancelled, also a rejection caused by the item going away,
    // and the callers then return before writing anything back.
    const int result = item ? item->execItemDialog(dialog) : execModalDialog(dialog);
    return result == QDialog::Accepted;
}

bool ShapePropertyEditors::editLineRow(FileItem &row, GraphicsFileItem *item)
{
    LineProp dialog(row.pgId, dialogParentWindow());
    dialog.setId(row.id);
    // A line row keeps its start point as left and top and the vector to its
    // end point as width and height.
    dialog.setX1(row.left);
    dialog.setY1(row.top);
    // The end point is computed for display only: left 100 with width -30 shows X2 as 70, so width
    // and height may be negative here.
    dialog.setX2(row.left + row.width);
    dialog.setY2(row.top + row.height);
    dialog.setLayer(row.layer);
    dialog.setColor(textToColor(row.penColor));
    dialog.setMeasure(row.measure);
    if (shapeeditorsHasNoFill(row))
        dialog.setNoFill();
    if (!runShapeDialog(&dialog, item))
        return false;
    row.left = dialog.getX1();
    row.top = dialog.getY1();
    // The dialog answers the vector itself, which keeps the row in its start-plus-vector form.
    row.width = dialog.getDx();
    row.height = dialog.getDy();
    shapeeditorsTakeStroke(row, dialog);
    return true;
}

// Radius, start and span travel beside the row as references, and like the row they change only
// after OK.
bool ShapePropertyEditors::editArcRow(FileItem &row, double &radius, double &start, double &span,
                                      GraphicsFileItem *item)
{
    ArcProp dialog(row.left, row.top, radius, start, span, row.angle, row.layer, textToColor(row.penColor),
                   row.measure, row.id);
    if (shapeeditorsHasNoFill(row))
        dialog.setNoFill();
    if (!runShapeDialog(&dialog, item))
        return false;
    dialog.getArc(&radius, &start, &span);
    // For an arc, left and top hold the centre, not a corner of its bounding box.
    const QPoint centre = dialog.getCenter();
    row.left = centre.x();
    row.top = centre.y();
    row.angle = dialog.getAngle();
    shapeeditorsTakeStroke(row, dialog);
    return true;
}

bool ShapePropertyEditors::editPathRow(FileItem &row, GraphicsFileItem *item)
{
    PathProp dialog(dialogParentWindow());
    // These start at (0, 0), so a point that the parser does not fill is shown as zero.
    QPointF control1, control2, end;
    PathItem::parsePathText(row.script, control1, control2, end);
    dialog.setId(row.id);
    dialog.setPosition(QPoint(row.left, row.top));
    dialog.setControlPoint1(control1);
    dialog.setControlPoint2(control2);
    dialog.setEndPoint(end);
    dialog.setLayer(row.layer);
    if (shapeeditorsHasNoFill(row))
        dialog.setNoFill();
    if (!runShapeDialog(&dialog, item))
        return false;
    const QPoint position = dialog.getPosition();
    row.left = position.x();
    row.top = position.y();
    // The text is rebuilt from the three points after every OK, so it takes makePathText's form
    // even when no point was edited.
    row.script = PathItem::makePathText(dialog.getControlPoint1(), dialog.getControlPoint2(), dialog.getEndPoint());
    row.layer = dialog.getLayer();
    shapeeditorsTakeNoFill(row, dialog.isNoFill());
    return true;
}

bool ShapePropertyEditors::editPointRow(FileItem &row, GraphicsFileItem *item)
{
    PointProp dialog(dialogParentWindow());
    dialog.setLeft(row.left);
    dialog.setTop(row.top);
    dialog.setLayer(row.layer);
    dialog.setColor(textToColor(row.penColor));
    if (shapeeditorsHasNoFill(row))
        dialog.setNoFill();
    if (!runShapeDialog(&dialog, item))
        return false;
    row.left = dialog.getLeft();
    row.top = dialog.getTop();
    row.layer = dialog.getLayer();
    row.penColor = colorToText(dialog.color());
    // A point gets the same fixed reference point as lines and arcs, with nothing asked from the
    // dialog.
    row.refPoint = 4;
    shapeeditorsTakeNoFill(row, dialog.isNoFill());
    return true;
}

bool runRectProp(ShapeProperties &values, GraphicsFileItem *item)
{
    RectProp dialog(dialogParentWindow());
    dialog.setId(values.itemId);
    dialog.setLeft(values.left);
    dialog.setTop(values.top);
    dialog.setWidth(values.width);
    dialog.setHeight(values.height);
    dialog.setAngle(values.angle);
    dialog.setLayer(values.layer);
    // The flags in values decide which fields exist in the dialog. The same flags must guard the
    // reading after OK, so a change to one of the two places needs the other as well.
    if (values.fillShown) {
        dialog.setExposeLayer(values.exposeLayer);
        dialog.setBrushColor(values.brushColor);
    } else {
        dialog.removeExposeLayer();
        dialog.removeBrushColor();
    }
    if (values.measureShown)
        dialog.setMeasure(values.measure);
    else
        dialog.removeMeasure();
    // With snapShown off the dialog gets no snap values and none are read back, so the snap fields
    // in values pass through unchanged.
    if (values.snapShown)
        dialog.setSnapProps(values.snapMark, values.snapTarget, values.snapAcceptText, values.snapRevokeText);
    if (values.noFill)
        dialog.setNoFill();
    // Disabling comes after the value was set and differs from removing: the width stays in the
    // dialog and is still read back after OK.
    if (values.widthFixed)
        dialog.disableWidth();
    if (values.heightFixed)
        dialog.disableHeight();
    if (!runShapeDialog(&dialog, item))
        return false;
    values.left = dialog.getLeft();
    values.top = dialog.getTop();
    values.width = dialog.getWidth();
    values.height = dialog.getHeight();
    values.angle = dialog.getAngle();
    values.layer = dialog.getLayer();
    // A removed field answers the empty value, so without this test OK would overwrite the
    // caller's expose layer and fill colour with it.
    if (values.fillShown) {
        values.exposeLayer = dialog.getExposeLayer();
        values.brushColor = dialog.brushColor();
    }
    if (values.measureShown)
        values.measure = dialog.isMeasure();
    // Can be 9 when no reference point is chosen, so the caller must not take it for a valid point
    // unchecked.
    values.refPoint = dialog.refPoint();
    // Rules go in as texts and come out as numbers: an untouched "2:15" comes back as action 2 and
    // script id 15. The texts in values are not updated, so only the numbers carry the user's
    // choice.
    if (values.snapShown)
        dialog.getSnapProps(&values.snapMark, &values.snapTarget, &values.acceptAction, &values.revokeAction,
                            &values.acceptScriptId, &values.revokeScriptId);
    values.noFill = dialog.isNoFill();
    return true;
}

bool runGroupProp(GroupProperties &values)
{
    GroupProp dialog(dialogParentWindow());
    dialog.setGid(values.groupId);
    dialog.setLeft(values.left);
    dialog.setTop(values.top);
    dialog.setWidth(values.width);
    dialog.setHeight(values.height);
    dialog.setAngle(values.angle);
    dialog.setLayer(values.layer);
    // No item is passed in for a group, so the dialog runs directly in the program's modal
    // sequence.
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return false;
    values.left = dialog.getLeft();
    values.top = dialog.getTop();
    values.width = dialog.getWidth();
    values.height = dialog.getHeight();
    values.angle = dialog.getAngle();
    values.refPoint = dialog.refPoint();
    return true;
}

bool runItemRestr(MoveRestrictions &values)
{
    // The mode and the four limits go in through the constructor together; after OK they are read
    // back one by one, the mode through ortogMove.
    ItemRestr dialog(values.mode, values.leftLimit, values.rightLimit, values.topLimit, values.bottomLimit);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return false;
    values.mode = dialog.ortogMove();
    values.leftLimit = dialog.leftLimit();
    values.rightLimit = dialog.rightLimit();
    values.topLimit = dialog.topLimit();
    values.bottomLimit = dialog.bottomLimit();
    return true;
}

bool runItemSnapMark(const QList<FileItem *> &items)
{
    // The dialog receives the record pointers themselves and nothing is copied back here, so the
    // records must stay alive until the call returns.
    ItemSnapMark dialog(items);
    return execDialogOnStack(&dialog) == QDialog::Accepted;
}

} // namespace zt
