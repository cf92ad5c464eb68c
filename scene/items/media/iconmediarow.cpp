/*
 * Holds the tinted symbols of the media icons and brings an edited row into the document and the
 * live item. The document is written first, then the item takes the values in a fixed order: out
 * of its group, position, size, rotation, layer, and back into the group.
 */
#include "scene/items/media/iconmediarow.h"

#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/rowcolumns.h"
#include "scene/items/itemimages.h"

namespace zt {

void makeIconMediaSymbols(IconMediaSymbols &symbols, const QString &resource)
{
    if (symbols.made)
        return;
    // Set before loading, so the resource is read at most once per symbol set, even if loading
    // gives nothing.
    symbols.made = true;
    loadPixmapWithTints(resource, &symbols.red, &symbols.green, &symbols.blue);
}

QPixmap iconMediaSymbolFor(const IconMediaSymbols &symbols, const QString &author)
{
    switch (ownerTint(author)) {
    case OwnerTint::Blue:
        return symbols.blue;
    case OwnerTint::None:
        return symbols.plain;
    case OwnerTint::Green:
        return symbols.green;
    case OwnerTint::Red:
        break;
    }
    return symbols.red;
}

void applyIconMediaRow(const FileItem &edited, GraphicsFilePixmapItem *item, bool write)
{
    const FileItem row = write ? storedRowAsShown(edited) : edited;
    ScrivoFile *doc = currentDocument();
    if (write && doc) {
        const FileItem stored = ScrivoFile::selectItemsById(row.id);
        // Only a row found under the same id is compared and written.
        if (stored.id == row.id) {
            writeChangedRowColumns(doc, row, stored, RowAngle);
        }
    }
    if (!item)
        return;
    // The item's restrictions are off while it is moved and turned, and get their former value
    // back at the end.
    const bool wasOn = item->restrictionsOn;
    item->restrictionsOn = false;
    QGraphicsItemGroup *group = item->group();
    if (group) {
        // The row's position is not relative to a group, so the item leaves it before left and top
        // are applied.
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    item->prepareGeometryChangePublic();
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    if (row.width != item->width || row.height != item->height) {
        item->height = row.height;
        item->resizeToWidth(row.width);
    }
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    rotateItemAround(item, item, -row.angle, row.refPoint);
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->updateToolTip();
    if (group) {
        // The origin set to the centre above goes back to zero before the item joins the group
        // again.
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateTransformFrame();
    } else {
        item->updateTransformFrame();
    }
    item->restrictionsOn = wasOn;
}

} // namespace zt
