/*
 * Gives the shapes one context menu, one set of item flags, pens for unfilled rows and the steps
 * that end an edit. showShapeFamilyMenu selects the item, has buildShapeFamilyMenu build the menu
 * if the caller has none, and then runs it. A colour replacement goes from the pen to the item's
 * row and on to the document. Nothing is kept between calls: the document and the scene host are
 * looked up when needed, and either may be null.
 */
#include "scene/shapes/shapefamily.h"

#include "scene/itemdialogs.h"

#include "common/pictures/floodfill.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "document/documenthost.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/itemmenu.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QSqlError>

namespace zt {

// Slots are connected by name through SLOT(), so the receiver must declare the slot of each entry
// added. A missing one compiles and shows up only as a run-time warning and an entry that does
// nothing.
QMenu *buildShapeFamilyMenu(QObject *receiver, GraphicsFileItem *item, bool withRestrictions, bool withScript,
                            bool propertiesAvailable)
{
    QMenu *menu = buildItemMenu(receiver, item->itemMenuParts());
    SceneHost *host = sceneHost();
    if (withRestrictions) {
        QAction *restrictions =
            menu->addAction(QObject::tr("Omezení přesunu..."), receiver, SLOT(editItemRestrSlot()));
        restrictions->setEnabled(host && host->hasMoveRestrictionsDialog());
    }
    menu->addSeparator();
    if (withScript) {
        QAction *script = menu->addAction(QObject::tr("JavaScript..."), receiver, SLOT(editScript()));
        // On another user's item the entry stays in the menu but is greyed.
        script->setEnabled(item->isCreatedByCurrentUser() && host && host->hasScriptEditor());
        menu->addSeparator();
    }
    QAction *properties = menu->addAction(QObject::tr("Vlastnosti..."), receiver, SLOT(editProp()));
    properties->setEnabled(propertiesAvailable);
    return menu;
}

void showShapeFamilyMenu(QObject *receiver, GraphicsFileItem *item, QMenu *&menu,
                         QGraphicsSceneContextMenuEvent *event, bool withRestrictions, bool withScript,
                         bool withPropertiesDialog)
{
    selectForItemMenu(item->graphicsItem());
    // The menu goes into the caller's pointer and is reused at the next showing, so the
    // availability worked out here is that of the first one.
    if (!menu) {
        SceneHost *host = sceneHost();
        const bool available =
            withPropertiesDialog ? host && host->hasShapePropertyDialog() : hasShapeDialogs();
        menu = buildShapeFamilyMenu(receiver, item, withRestrictions, withScript, available);
    }
    execItemMenu(menu, event);
}

void setShapeItemFlags(QGraphicsItem *graphics, bool locked)
{
    graphics->setFlag(QGraphicsItem::ItemIsMovable, true);
    // Locking takes away only selection; the movable flag stays set either way.
    graphics->setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    // Qt reports position and scene position changes to itemChange() only with these two flags
    // set.
    graphics->setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    graphics->setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
}

QPen linePenOf(const FileItem &row, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    QPen pen(QBrush(textToColor(row.penColor)), row.penWidth);
    pen.setCapStyle(cap);
    pen.setJoinStyle(join);
    pen.setStyle(Qt::PenStyle(row.penStyle));
    return pen;
}

bool recolorPenOf(QPen &pen, GraphicsFileItem *item, const QColor &colour)
{
    // False here makes recolorShapePen leave the shape's pen alone.
    if (pen.color() == colour || !isColorToReplace(pen.color()))
        return false;
    pen.setColor(colour);
    // Another user's item is recoloured on the pen only, and the result is still true.
    if (item->isCreatedByCurrentUser()) {
        item->penColor = colorToText(colour);
        if (ScrivoFile *doc = currentDocument()) {
            doc->setItemPenColor(item->id, item->penColor);
            // Read back so that the item's row holds the colour the document really has; the id
            // check ignores an answer that is not this row.
            const FileItem stored = ScrivoFile::selectItemsById(item->id);
            if (stored.id == item->id)
                item->penColor = stored.penColor;
        }
    }
    return true;
}

void returnToGroup(QGraphicsItemGroup *group, GraphicsFileItem *item)
{
    if (group) {
        group->addToGroup(item->graphicsItem());
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateTransformFrame();
    } else {
        item->updateTransformFrame();
    }
}

void reportShapeNotStored()
{
    ScrivoFile *doc = currentDocument();
    QString text = QObject::tr("Nakreslený tvar se nepodařilo uložit do dokumentu.");
    const QString reason = doc ? doc->lastDatabaseError().text() : QString();
    // Without an open document, or with a blank error text, the message stays a single sentence.
    if (!reason.trimmed().isEmpty())
        text += QLatin1Char('\n') + reason;
    if (DocumentHost *host = documentHost())
        host->reportWriteFailure(text);
    else
        modalCritical(dialogParentWindow(), QObject::tr("Chyba"), text, QMessageBox::Ok);
}

} // namespace zt
