/*
 * Passes edit requests from page items to whichever dialog object is installed, through two
 * independent pointers: one for the item dialogs, one for the shape dialogs. With nothing
 * installed an item request is dropped and a shape request answers false. The calls that get only
 * an id first read the stored row and look for the live item on the window's page, then take the
 * same route.
 */
#include "scene/itemdialogs.h"

#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/media/videoitem.h"
#include "scene/items/media/videoitem2qtav.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"

#include <QGraphicsItem>

namespace zt {

namespace {
// Not owned: the setter only stores the address, and the installed object's destructor clears it.
ItemDialogs *itemdialogsCurrent = nullptr;

// The first item in descending stacking order of the window's page that is a
// stored item of that id.
template <typename T>
T *itemdialogsLiveItem(int itemId)
{
    PageShowHost *host = pageShowHost();
    ScrivoScene *scene = host ? host->pageScene() : nullptr;
    if (!scene)
        return nullptr;
    for (QGraphicsItem *g : scene->items(Qt::DescendingOrder)) {
        auto *stored = dynamic_cast<GraphicsFileItem *>(g);
        // The first id match ends the search. If that item is not a T the cast gives null, and
        // items lower in the stack are not tried.
        if (stored && stored->id == itemId)
            return dynamic_cast<T *>(g);
    }
    return nullptr;
}
} // namespace

// Empty bodies let an implementation leave these dialogs out; hasItemDialogs() still answers true
// then.
void ItemDialogs::editCodeQRItemProp(const FileItem &, CodeQRItem *) {}
void ItemDialogs::editMathMLItemProp(const FileItem &, MathMLItem *) {}
void ItemDialogs::editModel3DItemProp(const FileItem &, Model3DItem *) {}
bool ItemDialogs::editFormulaSource(int, bool, QString &, GraphicsFileItem *)
{
    return false;
}

void ItemDialogs::editOcrItemProp(OCRItem *) {}
void ItemDialogs::editSingleChoiceImageProp(const FileItem &, SingleChoiceImageItem *) {}

ItemDialogs::~ItemDialogs()
{
    // Only the installed object clears the pointer: if B replaced A, destroying A later leaves B
    // in place.
    if (itemdialogsCurrent == this)
        itemdialogsCurrent = nullptr;
}

void setItemDialogs(ItemDialogs *dialogs)
{
    // The previous object is replaced without being deleted; null uninstalls.
    itemdialogsCurrent = dialogs;
}

ItemDialogs *itemDialogs()
{
    return itemdialogsCurrent;
}

bool hasItemDialogs()
{
    return itemdialogsCurrent != nullptr;
}

void editImageItemProp(const FileItem &row, GraphicsFileItem *item)
{
    if (itemdialogsCurrent)
        itemdialogsCurrent->editImageItemProp(row, item);
}

void editImageItemPropById(int itemId)
{
    if (!itemdialogsCurrent)
        return;
    GraphicsFileItem *item = itemdialogsLiveItem<GraphicsFileItem>(itemId);
    itemdialogsCurrent->editImageItemProp(ScrivoFile::selectItemsById(itemId), item);
}

void editAnimGifProp(const FileItem &row, AnimGifItem *item)
{
    if (itemdialogsCurrent)
        itemdialogsCurrent->editAnimGifProp(row, item);
}

void editSvgProp(const FileItem &row, SVGItem *item)
{
    if (itemdialogsCurrent)
        itemdialogsCurrent->editSvgProp(row, item);
}

void editFlashItemProp(FileItem &row, FlashItem *item)
{
    if (itemdialogsCurrent)
        itemdialogsCurrent->editFlashItemProp(row, item);
}

void editAudioItemProp(FileItem &row, AudioItem *item)
{
    if (itemdialogsCurrent)
        itemdialogsCurrent->editAudioItemProp(row, item);
}

void editVideoItemProp(FileItem &row, VideoItem *item)
{
    if (itemdialogsCurrent)
        itemdialogsCurrent->editVideoItemProp(row, item);
}

void editVideoItemPropById(int itemId)
{
    if (!itemdialogsCurrent)
        return;
    // A named row is needed because the dialog takes a non-const reference; what it changes in
    // this copy ends with the call.
    FileItem row = ScrivoFile::selectItemsById(itemId);
    itemdialogsCurrent->editVideoItemProp(row, itemdialogsLiveItem<VideoItem>(itemId));
}

void editVideo2Properties(FileItem &row, VideoItem2QtAV *item)
{
    if (itemdialogsCurrent)
        itemdialogsCurrent->editVideoProperties(row, item);
}

void editVideo2PropertiesById(int itemId)
{
    if (!itemdialogsCurrent)
        return;
    FileItem row = ScrivoFile::selectItemsById(itemId);
    // The dialog opens only when the row read back carries the requested id.
    if (row.id != itemId)
        return;
    itemdialogsCurrent->editVideoProperties(row, itemdialogsLiveItem<VideoItem2QtAV>(itemId));
}

namespace {
ShapeDialogs *itemdialogsShapes = nullptr;
} // namespace

ShapeDialogs::~ShapeDialogs()
{
    if (itemdialogsShapes == this)
        itemdialogsShapes = nullptr;
}

void setShapeDialogs(ShapeDialogs *dialogs)
{
    itemdialogsShapes = dialogs;
}

bool hasShapeDialogs()
{
    return itemdialogsShapes != nullptr;
}

bool editLineRow(FileItem &row, GraphicsFileItem *item)
{
    // With nothing installed the && stops before the call, so the answer is false and the row
    // stays as it was.
    return itemdialogsShapes && itemdialogsShapes->editLineRow(row, item);
}

bool editArcRow(FileItem &row, double &radius, double &start, double &span, GraphicsFileItem *item)
{
    // The three numbers are passed on by reference, so the dialog writes straight into the
    // caller's variables.
    return itemdialogsShapes && itemdialogsShapes->editArcRow(row, radius, start, span, item);
}

bool editPathRow(FileItem &row, GraphicsFileItem *item)
{
    return itemdialogsShapes && itemdialogsShapes->editPathRow(row, item);
}

bool editPointRow(FileItem &row, GraphicsFileItem *item)
{
    return itemdialogsShapes && itemdialogsShapes->editPointRow(row, item);
}

} // namespace zt
