// What the window does when the document tells it that an item row changed:
// the item cache of edited pictures and the rows the page scene's items carry
// follow the document, and so do the preview dock, the open slide show and the
// open item detail windows, the two search windows, the navigation panel's
// lists and the open item pickers.

#include "mainwindow/editing/editcommands.h"

#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"
#include "dialogs/lists/showmedialist.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/editinghost.h"
#include "mainwindow/editing/itemcache.h"
#include "mainwindow/editing/textfieldanswers.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/detail/itemdetail.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/timeline/drawlayers.h"

namespace zt {

void EditCommands::itemPenColorChanged(int id, const QString &colour)
{
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemPenColorChanged(id, colour);
}

void EditCommands::itemBrushColorChanged(int id, const QString &colour)
{
    PreviewDock::itemBrushColorChanged(id, colour);
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemBrushColorChanged(id, colour);
}

void EditCommands::itemNameChanged(int id, const QString &name)
{
    if (GraphicsFileItem *item = findItem(id))
        item->name = name;
    PreviewDock::itemNameChanged(id, name);
    slideShowItemNameChanged(id, name);
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemNameChanged(id, name);
    for (ShowMediaList *list : searchWindows())
        list->itemNameChanged(id, name);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemNameChanged(id, name);
}

void EditCommands::itemTypeChanged(int id, const QString &type)
{
    m_editing.itemCache().setType(id, type);
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemTypeChanged(id, type);
    for (ShowMediaList *list : searchWindows())
        list->itemTypeChanged(id, type);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemTypeChanged(id, type);
}

void EditCommands::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    m_editing.itemCache().setPreview(id, home, prevImg);
    PreviewDock::itemPreviewChanged(id, home, prevImg);
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemPreviewChanged(id, home, prevImg);
    for (ShowMediaList *list : searchWindows())
        list->itemPreviewChanged(id, home, prevImg);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemPreviewChanged(id, home, prevImg);
    // Open item pickers draw the item's picture again.
    ImageMapDialog2Dialog::refreshItem(id);
}

void EditCommands::itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg)
{
    m_editing.itemCache().setSource(id, home, src, highresImg);
    if (GraphicsFileItem *item = findItem(id)) {
        item->home = home;
        item->src = src;
        item->highresImg = highresImg;
    }
    PreviewDock::itemSourceChanged(id, home, src, highresImg);
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemSourceChanged(id, home, src, highresImg);
    for (ShowMediaList *list : searchWindows())
        list->itemSourceChanged(id, home, src, highresImg);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemSourceChanged(id, home, src, highresImg);
    // Open item pickers draw the item's picture again.
    ImageMapDialog2Dialog::refreshItem(id);
}

void EditCommands::itemAlbumChanged(int id, int albumId)
{
    PreviewDock::itemAlbumChanged(id, albumId);
    slideShowItemAlbumChanged(id, albumId);
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemAlbumChanged(id, albumId);
    for (ShowMediaList *list : searchWindows())
        list->itemAlbumChanged(id, albumId);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemAlbumChanged(id, albumId);
}

// A deleted item's strip drawing and typed answer go with it (a strip still on
// the page keeps its drawing until it goes itself).
void EditCommands::forgetItemExtras(int id)
{
    QImage *layer = takeDrawLayer(id);
    if (!findItem(id))
        delete layer;
    textFieldAnswers().remove(id);
}

void EditCommands::itemDeleted(int id)
{
    forgetItemExtras(id);
    m_editing.itemCache().itemDeleted(id);
    // A window for a set that held the item comes back at its first place.
    if (ScrivoFile *document = currentDocument())
        document->dropDetailGeometriesOf(id);
    PreviewDock::itemDeleted(id);
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemDeleted(id);
    for (ShowMediaList *list : searchWindows())
        list->itemDeleted(id);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemDeleted(id);
}

void EditCommands::itemRemovedByUndo(int id)
{
    forgetItemExtras(id);
    // A detail window for a set that held the removed item comes back at its
    // first place, not at a place remembered for a row that is gone.
    if (ScrivoFile *document = currentDocument())
        document->dropDetailGeometriesOf(id);
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemRowRemoved(id);
    for (ShowMediaList *list : searchWindows())
        list->itemWithdrawn(id);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemRemoved(id);
}

void EditCommands::itemUndeleted(int id)
{
    m_editing.itemCache().itemUndeleted(id);
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemUndeleted(id);
    for (ShowMediaList *list : searchWindows())
        list->itemUndeleted(id);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemUndeleted(id);
}

void EditCommands::itemReinserted(int id)
{
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemRowRestored(id);
    for (ShowMediaList *list : searchWindows())
        list->itemReturned(id);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemRestored(id);
}

void EditCommands::itemRowRestored(const FileItem &row)
{
    if (m_editing.itemCache().hasLiveVersion(row.id)) {
        // The undo log names only the id; the rest of the row is read again.
        FileItem complete = row;
        if (complete.type.isEmpty())
            complete = ScrivoFile::selectItemsById(row.id);
        if (complete.id == row.id)
            m_editing.itemCache().setFromRow(complete);
    }
    for (ShowItemDetail *window : m_editing.itemDetailWindows())
        window->itemRowChanged(row);
    for (ShowMediaList *list : searchWindows())
        list->itemChanged(row);
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->itemRowChanged(row);
}

void EditCommands::reloadImageMaps(int imageId)
{
    if (GraphicsFileItem *item = findItem(imageId))
        item->setImageMaps(ScrivoFile::imageMapsOfImage(imageId));
}

} // namespace zt
