// What the window does when the document tells it that an item row changed:
// the item cache of edited pictures and the rows the page scene's items carry
// follow the document, and so do the preview dock, the open slide show and the
// open item detail windows, the two search windows, the navigation panel's
// lists and the open item pickers.

#include "mainwindow/mainwindow.h"

#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"
#include "dialogs/lists/showmedialist.h"
#include "document/scrivofile.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/previews/detail/itemdetail.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/items/graphicsfileitem.h"

namespace zt {

void MainWindow::itemPenColorChanged(int id, const QString &colour)
{
    Q_UNUSED(id);
    Q_UNUSED(colour);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemPenColorChanged(id, colour);
}

void MainWindow::itemBrushColorChanged(int id, const QString &colour)
{
    PreviewDock::itemBrushColorChanged(id, colour);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemBrushColorChanged(id, colour);
}

void MainWindow::itemNameChanged(int id, const QString &name)
{
    if (GraphicsFileItem *item = findItem(id))
        item->name = name;
    PreviewDock::itemNameChanged(id, name);
    slideShowItemNameChanged(id, name);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemNameChanged(id, name);
    for (ShowMediaList *list : searchWindows())
        list->itemNameChanged(id, name);
    if (navigPanelController)
        navigPanelController->itemNameChanged(id, name);
}

void MainWindow::itemTypeChanged(int id, const QString &type)
{
    m_itemCache.setType(id, type);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemTypeChanged(id, type);
    for (ShowMediaList *list : searchWindows())
        list->itemTypeChanged(id, type);
    if (navigPanelController)
        navigPanelController->itemTypeChanged(id, type);
}

void MainWindow::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    m_itemCache.setPreview(id, home, prevImg);
    PreviewDock::itemPreviewChanged(id, home, prevImg);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemPreviewChanged(id, home, prevImg);
    for (ShowMediaList *list : searchWindows())
        list->itemPreviewChanged(id, home, prevImg);
    if (navigPanelController)
        navigPanelController->itemPreviewChanged(id, home, prevImg);
    // Open item pickers draw the item's picture again.
    ImageMapDialog2Dialog::refreshItem(id);
}

void MainWindow::itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg)
{
    m_itemCache.setSource(id, home, src, highresImg);
    if (GraphicsFileItem *item = findItem(id)) {
        item->home = home;
        item->src = src;
        item->highresImg = highresImg;
    }
    PreviewDock::itemSourceChanged(id, home, src, highresImg);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemSourceChanged(id, home, src, highresImg);
    for (ShowMediaList *list : searchWindows())
        list->itemSourceChanged(id, home, src, highresImg);
    if (navigPanelController)
        navigPanelController->itemSourceChanged(id, home, src, highresImg);
    // Open item pickers draw the item's picture again.
    ImageMapDialog2Dialog::refreshItem(id);
}

void MainWindow::itemAlbumChanged(int id, int albumId)
{
    PreviewDock::itemAlbumChanged(id, albumId);
    slideShowItemAlbumChanged(id, albumId);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemAlbumChanged(id, albumId);
    for (ShowMediaList *list : searchWindows())
        list->itemAlbumChanged(id, albumId);
    if (navigPanelController)
        navigPanelController->itemAlbumChanged(id, albumId);
}

void MainWindow::itemDeleted(int id)
{
    m_itemCache.itemDeleted(id);
    // A window for a set that held the item comes back at its first place.
    if (ScrivoFile *document = currentDocument())
        document->dropDetailGeometriesOf(id);
    PreviewDock::itemDeleted(id);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemDeleted(id);
    for (ShowMediaList *list : searchWindows())
        list->itemDeleted(id);
    if (navigPanelController)
        navigPanelController->itemDeleted(id);
}

void MainWindow::itemRemovedByUndo(int id)
{
    // A detail window for a set that held the removed item comes back at its
    // first place, not at a place remembered for a row that is gone.
    if (ScrivoFile *document = currentDocument())
        document->dropDetailGeometriesOf(id);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemRowRemoved(id);
    for (ShowMediaList *list : searchWindows())
        list->itemWithdrawn(id);
    if (navigPanelController)
        navigPanelController->itemRemoved(id);
}

void MainWindow::itemUndeleted(int id)
{
    m_itemCache.itemUndeleted(id);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemUndeleted(id);
    for (ShowMediaList *list : searchWindows())
        list->itemUndeleted(id);
    if (navigPanelController)
        navigPanelController->itemUndeleted(id);
}

void MainWindow::itemReinserted(int id)
{
    for (ShowItemDetail *window : m_itemDetails)
        window->itemRowRestored(id);
    for (ShowMediaList *list : searchWindows())
        list->itemReturned(id);
    if (navigPanelController)
        navigPanelController->itemRestored(id);
}

void MainWindow::itemRowRestored(const FileItem &row)
{
    if (m_itemCache.hasLiveVersion(row.id)) {
        // The undo log names only the id; the rest of the row is read again.
        FileItem complete = row;
        if (complete.type.isEmpty())
            complete = ScrivoFile::selectItemsById(row.id);
        if (complete.id == row.id)
            m_itemCache.setFromRow(complete);
    }
    for (ShowItemDetail *window : m_itemDetails)
        window->itemRowChanged(row);
    for (ShowMediaList *list : searchWindows())
        list->itemChanged(row);
    if (navigPanelController)
        navigPanelController->itemRowChanged(row);
}

void MainWindow::reloadImageMaps(int imageId)
{
    if (GraphicsFileItem *item = findItem(imageId))
        item->setImageMaps(ScrivoFile::imageMapsOfImage(imageId));
}

} // namespace zt
