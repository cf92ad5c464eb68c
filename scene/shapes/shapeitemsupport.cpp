/*
 * Carries an edited shape row between the property dialog, the item and the open document.
 * runShapePropertyDialog copies the row into a ShapeProperties, takes the accepted values back and
 * writes the snap fields itself. The other columns reach the document through storeShapeRow and
 * storeRowColumns, which write the differences and then read the row again. The remaining
 * functions supply the outline pen, the menu, the fill tool's colour store, the hit shape and the
 * paint option.
 */
#include "scene/shapes/shapeitemsupport.h"

#include "common/parsing/texthelpers.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scenehost.h"
#include "scene/shapefill.h"
#include "scene/shapes/shapefamily.h"

#include <QAbstractGraphicsShapeItem>
#include <QAction>
#include <QColor>
#include <QMenu>
#include <QStyle>

namespace zt {

namespace {

// The fill tool's colours of the user's own shapes go to the open document.
class ShapeitemsupportColorStore : public ItemColorStore {
public:
    // The document is looked up at each call; with none open the colour is not stored.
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

QPen shapePenOf(const FileItem &row, bool roundJoin)
{
    // A QPen of width 0 would still draw a one-pixel outline in Qt, so no outline needs NoPen.
    if (row.penWidth == 0)
        return QPen(Qt::NoPen);
    QPen pen(QBrush(textToColor(row.penColor)), row.penWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(roundJoin ? Qt::RoundJoin : Qt::BevelJoin);
    pen.setStyle(Qt::PenStyle(row.penStyle));
    return pen;
}

QMenu *buildShapeContextMenu(QObject *receiver, GraphicsFileItem *item)
{
    SceneHost *host = sceneHost();
    return buildShapeFamilyMenu(receiver, item, true, true, host && host->hasShapePropertyDialog());
}

void storeRowColumns(FileItem &row, unsigned columns)
{
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return;
    // Read once before the first write, so every comparison below is with the row as it was before
    // this edit.
    const FileItem stored = ScrivoFile::selectItemsById(row.id);
    // The stored row's ignoreMove decides, not the edited row's. Left and top are written
    // together: with 10, 20 stored and 10, 25 edited, setItemPos gets 10 and 25.
    if ((columns & ShapeColumn::Pos) && !stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
        doc->setItemPos(row.id, row.left, row.top);
    if ((columns & ShapeColumn::Size) && (row.width != stored.width || row.height != stored.height))
        doc->setItemSize(row.id, row.width, row.height);
    if ((columns & ShapeColumn::Region) && row.region != stored.region)
        doc->setItemRegion(row.id, row.region);
    if ((columns & ShapeColumn::BrushColor) && row.brushColor != stored.brushColor)
        doc->setItemBrushColor(row.id, row.brushColor);
    if ((columns & ShapeColumn::Angle) && row.angle != stored.angle)
        doc->setItemAngle(row.id, row.angle);
    if ((columns & ShapeColumn::Layer) && row.layer != stored.layer)
        doc->setItemLayer(row.id, row.layer);
    if ((columns & ShapeColumn::PenColor) && row.penColor != stored.penColor)
        doc->setItemPenColor(row.id, row.penColor);
    if ((columns & ShapeColumn::ExposeLayer) && row.exposeLayer != stored.exposeLayer)
        doc->setItemExposeLayer(row.id, row.exposeLayer);
    if ((columns & ShapeColumn::Script) && row.script != stored.script)
        doc->setItemScript(row.id, row.script);
    if ((columns & ShapeColumn::Measure) && row.measure != stored.measure)
        doc->setItemMeasure(row.id, row.measure);
    if ((columns & ShapeColumn::Prop) && row.prop != stored.prop)
        doc->setItemProp(row.id, row.prop);
    // What the document refused stays as stored.
    const FileItem after = ScrivoFile::selectItemsById(row.id);
    // When the row cannot be read back, the edited values stay rather than being replaced by those
    // of a different record.
    if (after.id != row.id)
        return;
    // A row that ignores moves keeps its edited left and top, since its position was not offered
    // to the document above.
    if ((columns & ShapeColumn::Pos) && !after.ignoreMove) {
        row.left = after.left;
        row.top = after.top;
    }
    // Only the requested columns are read back. With Size and Layer given, a changed pen colour is
    // neither written nor reset.
    if (columns & ShapeColumn::Size) {
        row.width = after.width;
        row.height = after.height;
    }
    if (columns & ShapeColumn::Region)
        row.region = after.region;
    if (columns & ShapeColumn::BrushColor)
        row.brushColor = after.brushColor;
    if (columns & ShapeColumn::Angle)
        row.angle = after.angle;
    if (columns & ShapeColumn::Layer)
        row.layer = after.layer;
    if (columns & ShapeColumn::PenColor)
        row.penColor = after.penColor;
    if (columns & ShapeColumn::ExposeLayer)
        row.exposeLayer = after.exposeLayer;
    if (columns & ShapeColumn::Script)
        row.script = after.script;
    if (columns & ShapeColumn::Measure)
        row.measure = after.measure;
    if (columns & ShapeColumn::Prop)
        row.prop = after.prop;
}

void storeShapeRow(FileItem &row, bool withMeasure)
{
    // Region, PenColor and Script are left out, so a difference in them is not stored by this
    // call. Without withMeasure its bit is 0 and the measure flag is left alone too.
    storeRowColumns(row, ShapeColumn::Pos | ShapeColumn::Size | ShapeColumn::BrushColor | ShapeColumn::Angle
                             | ShapeColumn::Layer | ShapeColumn::ExposeLayer
                             | (withMeasure ? unsigned(ShapeColumn::Measure) : 0u) | ShapeColumn::Prop);
}

QString snapTextOf(int action, int scriptId)
{
    // Action 2 with script 15 gives "2:15", and with script -1 just "2". Script id 0 counts as a
    // script and gives "2:0".
    QString text = QString::number(action);
    if (scriptId >= 0)
        text += QLatin1Char(':') + QString::number(scriptId);
    return text;
}

bool runShapePropertyDialog(FileItem &row, GraphicsFileItem *item, bool withMeasure, bool widthFixed,
                            bool heightFixed)
{
    SceneHost *host = sceneHost();
    // A missing dialog and a cancelled one both return false, and in both cases the row has not
    // been touched yet.
    if (!host || !host->hasShapePropertyDialog())
        return false;
    ShapeProperties values;
    values.itemId = row.id;
    values.left = row.left;
    values.top = row.top;
    values.width = row.width;
    values.height = row.height;
    values.angle = row.angle;
    values.layer = row.layer;
    values.exposeLayer = row.exposeLayer;
    values.brushColor = row.brushQColor();
    values.measureShown = withMeasure;
    // For a shape without measurement the dialog sees false, whatever the row holds; the row's own
    // flag survives because it is taken back only under withMeasure.
    values.measure = withMeasure && row.measure;
    values.snapMark = row.snapMark;
    values.snapTarget = row.snapTarget;
    values.snapAcceptText = row.snapAccept;
    values.snapRevokeText = row.snapRevoke;
    values.noFill = propHas(row.prop, QStringLiteral("NoFill"));
    values.widthFixed = widthFixed;
    values.heightFixed = heightFixed;
    if (!host->editShapeProperties(values))
        return false;
    row.width = values.width;
    row.height = values.height;
    row.left = values.left;
    row.top = values.top;
    // The colour went out as a QColor and returns as colorToText's spelling, which is the text
    // storeRowColumns later compares with the stored one.
    row.brushColor = colorToText(values.brushColor);
    row.angle = values.angle;
    row.layer = values.layer;
    row.exposeLayer = values.exposeLayer;
    if (withMeasure)
        row.measure = values.measure;
    row.refPoint = values.refPoint;
    row.snapMark = values.snapMark;
    row.snapTarget = values.snapTarget;
    // The dialog is given the snap texts whole but answers with an action and a script id, so the
    // text is put together again here.
    row.snapAccept = snapTextOf(values.acceptAction, values.acceptScriptId);
    row.snapRevoke = snapTextOf(values.revokeAction, values.revokeScriptId);
    // The snap fields have no bit in ShapeColumn, so storeRowColumns would not carry them; they
    // have to be written here.
    ScrivoFile *doc = currentDocument();
    const bool snapWritten =
        doc && doc->setItemSnap(row.id, row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    // NoFill is an entry in prop, not a column. It is touched only when the choice changed, so an
    // unchanged prop does not look edited to storeRowColumns.
    const bool hasNoFill = propHas(row.prop, QStringLiteral("NoFill"));
    if (values.noFill && !hasNoFill)
        propSet(row.prop, QStringLiteral("NoFill"), QString());
    else if (!values.noFill && hasNoFill)
        propRemove(row.prop, QStringLiteral("NoFill"));
    // The item keeps what its row keeps: after a refused write its own fields.
    if (item && (snapWritten || !doc)) {
        // Without an open document the item takes the fields as well, as there is no stored row to
        // differ from.
        item->snapMark = row.snapMark;
        item->snapTarget = row.snapTarget;
        item->snapAccept = row.snapAccept;
        item->snapRevoke = row.snapRevoke;
    }
    return true;
}

void fillShapeAt(QAbstractGraphicsShapeItem *shape, GraphicsFileItem *item, const QPointF &point,
                 const QColor &colour)
{
    // The store has no state of its own, so a fresh one serves each fill.
    ShapeitemsupportColorStore store;
    shapeFillAt(shape, *item, item->isCreatedByCurrentUser(), point, colour, &store);
}

QPainterPath nonEmptyShape(QPainterPath path)
{
    // Qt also calls a path empty when it holds nothing but a moveTo, so such a path loses its
    // start point and begins at the item's origin instead.
    if (path.isEmpty()) {
        path = QPainterPath();
        path.moveTo(0, 0);
    }
    return path;
}

QStyleOptionGraphicsItem shapePaintOption(const QStyleOptionGraphicsItem *option)
{
    // Qt passes the option as const, so the state is changed in a copy. Qt's own shape items draw
    // their dashed selection frame from State_Selected; clearing it hides that frame in geometry
    // mode while the item itself stays selected.
    QStyleOptionGraphicsItem copy(*option);
    SceneHost *host = sceneHost();
    if (host && host->isGeomMode())
        copy.state &= ~QStyle::State_Selected;
    return copy;
}

} // namespace zt
