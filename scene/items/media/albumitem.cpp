#include "scene/items/media/albumitem.h"

#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/iconmediarow.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace zt {

namespace {

// Made on first use: pixmaps need the application object.
IconMediaSymbols &albumitemSymbols()
{
    static IconMediaSymbols *symbols = new IconMediaSymbols;
    return *symbols;
}

} // namespace

void AlbumItem::initSymbolPixmaps()
{
    makeIconMediaSymbols(albumitemSymbols(), QStringLiteral(":/general/resources/images/album.png"));
}

AlbumItem::AlbumItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : GraphicsFilePixmapItem(view, row, parent)
{
    // The icon is loaded and scaled on a later pass of the event loop.
    queuePostprocessing(this);
}

QPixmap AlbumItem::defaultIcon() const
{
    initSymbolPixmaps();
    IconMediaSymbols symbols = albumitemSymbols();
    symbols.plain = QPixmap(QStringLiteral(":/general/resources/images/album.png"));
    return iconMediaSymbolFor(symbols, createdBy);
}

void AlbumItem::addTypeMenuEntries()
{
    if (m_typeEntriesAdded || !m_menu)
        return;
    m_typeEntriesAdded = true;
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

void AlbumItem::editProp()
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editAlbumProperties(this);
}

void AlbumItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A real double click does nothing; a press counts as a click (no fill
    // tool on media icons).
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    GraphicsFilePixmapItem::mouseDoubleClickEvent(event);
}

void AlbumItem::applyRow(const FileItem &row, bool write)
{
    applyIconMediaRow(row, this, write);
}

void AlbumItem::doAction(bool force)
{
    SceneHost *host = sceneHost();
    if (deactivated && !force)
        return;
    if (host && host->itemActionsSuppressed())
        return;
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id == id)
        albumId = row.albumId;
    if (host && albumId > 0)
        host->showAlbumInDock(albumId);
}

} // namespace zt
