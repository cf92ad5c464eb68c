// What the window does when the document tells it that an item row changed:
// the item cache of edited pictures and the rows the page scene's items carry
// follow the document, and so do the preview dock and the open slide show. The
// media lists, the navigation panel and the detail windows that would be told
// as well come with those panels.

#include "mainwindow/mainwindow.h"

#include "document/scrivofile.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/items/graphicsfileitem.h"

namespace zt {

void MainWindow::itemPenColorChanged(int id, const QString &colour)
{
    Q_UNUSED(id);
    Q_UNUSED(colour);
}

void MainWindow::itemBrushColorChanged(int id, const QString &colour)
{
    PreviewDock::itemBrushColorChanged(id, colour);
}

void MainWindow::itemNameChanged(int id, const QString &name)
{
    if (GraphicsFileItem *item = findItem(id))
        item->name = name;
    PreviewDock::itemNameChanged(id, name);
    slideShowItemNameChanged(id, name);
}

void MainWindow::itemTypeChanged(int id, const QString &type)
{
    m_itemCache.setType(id, type);
}

void MainWindow::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    m_itemCache.setPreview(id, home, prevImg);
    PreviewDock::itemPreviewChanged(id, home, prevImg);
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
}

void MainWindow::itemAlbumChanged(int id, int albumId)
{
    PreviewDock::itemAlbumChanged(id, albumId);
    slideShowItemAlbumChanged(id, albumId);
}

void MainWindow::itemDeleted(int id)
{
    m_itemCache.itemDeleted(id);
    PreviewDock::itemDeleted(id);
}

void MainWindow::itemRemovedByUndo(int id)
{
    // A detail window for a set that held the removed item comes back at its
    // first place, not at a place remembered for a row that is gone.
    if (ScrivoFile *document = currentDocument())
        document->dropDetailGeometriesOf(id);
}

void MainWindow::itemUndeleted(int id)
{
    m_itemCache.itemUndeleted(id);
}

void MainWindow::itemReinserted(int id)
{
    Q_UNUSED(id);
}

void MainWindow::itemRowRestored(const FileItem &row)
{
    if (!m_itemCache.hasLiveVersion(row.id))
        return;
    // The undo log names only the id; the rest of the row is read again.
    FileItem complete = row;
    if (complete.type.isEmpty())
        complete = ScrivoFile::selectItemsById(row.id);
    if (complete.id == row.id)
        m_itemCache.setFromRow(complete);
}

} // namespace zt
