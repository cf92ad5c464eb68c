#include "scene/shapes/shapeitemsupport.h"

#include "common/texthelpers.h"
#include "document/itemprops.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QMenu>

namespace zt {

QPen shapePenOf(const FileItem &row, bool roundJoin)
{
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
    auto *menu = new QMenu;
    SceneHost *host = sceneHost();
    menu->addAction(QObject::tr("Posunout nahoru"), receiver, SLOT(shiftFront()));
    menu->addAction(QObject::tr("Do horní vrstvy"), receiver, SLOT(toFront()));
    menu->addAction(QObject::tr("Do střední vrstvy"), receiver, SLOT(toMiddle()));
    menu->addAction(QObject::tr("Do spodní vrstvy"), receiver, SLOT(toBack()));
    menu->addAction(QObject::tr("Posunout dolů"), receiver, SLOT(shiftBack()));
    menu->addSeparator();
    item->lockAction = new QAction(QObject::tr("Uzamknout"), menu);
    item->lockAction->setEnabled(!item->locked);
    QObject::connect(item->lockAction, SIGNAL(triggered()), receiver, SLOT(lockAnonymous()));
    menu->addAction(item->lockAction);
    item->unlockAction = new QAction(QObject::tr("Odemknout"), menu);
    item->unlockAction->setEnabled(item->locked);
    QObject::connect(item->unlockAction, SIGNAL(triggered()), receiver, SLOT(unlockAnonymous()));
    menu->addAction(item->unlockAction);
    item->ignoreMoveAction = new QAction(QObject::tr("Neukládat změnu pozice"), menu);
    item->ignoreMoveAction->setCheckable(true);
    item->ignoreMoveAction->setChecked(item->ignoreMove);
    QObject::connect(item->ignoreMoveAction, SIGNAL(triggered()), receiver, SLOT(setIgnoreMoveSlot()));
    menu->addAction(item->ignoreMoveAction);
    QObject::connect(item->hideAction, SIGNAL(triggered()), receiver, SLOT(hideSlot()));
    menu->addAction(item->hideAction);
    QObject::connect(item->unhideAction, SIGNAL(triggered()), receiver, SLOT(unhideSlot()));
    menu->addAction(item->unhideAction);
    // Entries that need a dialog of the window stay disabled while it has none.
    QAction *restrictions = menu->addAction(QObject::tr("Omezení přesunu..."), receiver, SLOT(editItemRestrSlot()));
    restrictions->setEnabled(host && host->hasMoveRestrictionsDialog());
    menu->addSeparator();
    QAction *script = menu->addAction(QObject::tr("JavaScript..."), receiver, SLOT(editScript()));
    script->setEnabled(item->isCreatedByCurrentUser() && host && host->hasScriptEditor());
    menu->addSeparator();
    QAction *properties = menu->addAction(QObject::tr("Vlastnosti..."), receiver, SLOT(editProp()));
    properties->setEnabled(host && host->hasShapePropertyDialog());
    return menu;
}

void writeShapeRowChanges(const FileItem &row, bool withMeasure)
{
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return;
    const FileItem stored = ScrivoFile::selectItemsById(row.id);
    if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
        doc->setItemPos(row.id, row.left, row.top);
    if (row.width != stored.width || row.height != stored.height)
        doc->setItemSize(row.id, row.width, row.height);
    if (row.brushColor != stored.brushColor)
        doc->setItemBrushColor(row.id, row.brushColor);
    if (row.angle != stored.angle)
        doc->setItemAngle(row.id, row.angle);
    if (row.layer != stored.layer)
        doc->setItemLayer(row.id, row.layer);
    if (row.exposeLayer != stored.exposeLayer)
        doc->setItemExposeLayer(row.id, row.exposeLayer);
    if (withMeasure && row.measure != stored.measure)
        doc->setItemMeasure(row.id, row.measure);
    if (row.prop != stored.prop)
        doc->setItemProp(row.id, row.prop);
}

QString snapTextOf(int action, int scriptId)
{
    QString text = QString::number(action);
    if (scriptId >= 0)
        text += QLatin1Char(':') + QString::number(scriptId);
    return text;
}

bool runShapePropertyDialog(FileItem &row, GraphicsFileItem *item, bool withMeasure)
{
    SceneHost *host = sceneHost();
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
    values.measure = withMeasure && row.measure;
    values.snapMark = row.snapMark;
    values.snapTarget = row.snapTarget;
    values.snapAcceptText = row.snapAccept;
    values.snapRevokeText = row.snapRevoke;
    values.noFill = propHas(row.prop, QStringLiteral("NoFill"));
    if (!host->editShapeProperties(values))
        return false;
    row.width = values.width;
    row.height = values.height;
    row.left = values.left;
    row.top = values.top;
    row.brushColor = colorToText(values.brushColor);
    row.angle = values.angle;
    row.layer = values.layer;
    row.exposeLayer = values.exposeLayer;
    if (withMeasure)
        row.measure = values.measure;
    row.refPoint = values.refPoint;
    row.snapMark = values.snapMark;
    row.snapTarget = values.snapTarget;
    row.snapAccept = snapTextOf(values.acceptAction, values.acceptScriptId);
    row.snapRevoke = snapTextOf(values.revokeAction, values.revokeScriptId);
    if (ScrivoFile *doc = currentDocument())
        doc->setItemSnap(row.id, row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    const bool hasNoFill = propHas(row.prop, QStringLiteral("NoFill"));
    if (values.noFill && !hasNoFill)
        propSet(row.prop, QStringLiteral("NoFill"), QString());
    else if (!values.noFill && hasNoFill)
        propRemove(row.prop, QStringLiteral("NoFill"));
    if (item) {
        // The item keeps what its row keeps: a refused write leaves the stored fields.
        const FileItem stored = currentDocument() ? ScrivoFile::selectItemsById(row.id) : row;
        const FileItem &source = stored.id == row.id ? stored : row;
        item->snapMark = source.snapMark;
        item->snapTarget = source.snapTarget;
        item->snapAccept = source.snapAccept;
        item->snapRevoke = source.snapRevoke;
    }
    return true;
}

void storeShapeRow(FileItem &row, bool withMeasure)
{
    writeShapeRowChanges(row, withMeasure);
    // What the document refused stays as stored.
    const FileItem stored = ScrivoFile::selectItemsById(row.id);
    if (stored.id != row.id)
        return;
    if (!stored.ignoreMove) {
        row.left = stored.left;
        row.top = stored.top;
    }
    row.width = stored.width;
    row.height = stored.height;
    row.brushColor = stored.brushColor;
    row.angle = stored.angle;
    row.layer = stored.layer;
    row.exposeLayer = stored.exposeLayer;
    if (withMeasure)
        row.measure = stored.measure;
    row.prop = stored.prop;
}

} // namespace zt
