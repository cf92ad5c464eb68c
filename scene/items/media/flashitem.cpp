/*
 * Turns a click on a page icon into a file shown in the program's browser window. A click passes
 * through doAction, which filters it and hands the item's own m_filesPresent by reference to
 * openFlashFile, so the answer about where the files lie is kept between clicks. Symbols and row
 * edits go through the helpers shared by the media icons, while the picture itself is loaded by
 * the queued postprocessing.
 */
#include "scene/items/media/flashitem.h"

#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/paths/itemmediafiles.h"
#include "document/content/webitemfiles.h"
#include "common/dialogs/modaldialogs.h"
#include "common/webviews/openfiles.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/iconmediarow.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QDir>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace zt {

namespace {

// Made on first use: pixmaps need the application object.
IconMediaSymbols &flashitemSymbols()
{
    // The symbols are held by a pointer that is not deleted, so no pixmap is destroyed during
    // static teardown, when the application object is already gone.
    static IconMediaSymbols *symbols = new IconMediaSymbols;
    return *symbols;
}

} // namespace

void FlashItem::initSymbolPixmaps()
{
    makeIconMediaSymbols(flashitemSymbols(), QStringLiteral(":/general/resources/images/anim.png"));
}

FlashItem::FlashItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : GraphicsFilePixmapItem(view, row, parent)
{
    // The icon is loaded and scaled on a later pass of the event loop.
    queuePostprocessing(this);
}

QPixmap FlashItem::defaultIcon() const
{
    initSymbolPixmaps();
    // makeIconMediaSymbols fills only the tinted members. The plain one is added to this local
    // copy, which is cheap because QPixmap shares its data.
    IconMediaSymbols symbols = flashitemSymbols();
    symbols.plain = *animationIconPixmap();
    return iconMediaSymbolFor(symbols, createdBy);
}

void FlashItem::addTypeMenuEntries()
{
    // Without a menu the flag stays false, so a later call can still add the entries.
    if (m_typeEntriesAdded || !m_menu)
        return;
    m_typeEntriesAdded = true;
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

void FlashItem::editProp()
{
    FileItem row = ScrivoFile::selectItemsById(id);
    editFlashItemProp(row, this);
}

void FlashItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A real double click does nothing; a press counts as a click (no fill
    // tool on media icons).
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    GraphicsFilePixmapItem::mouseDoubleClickEvent(event);
}

void FlashItem::applyRow(const FileItem &row, bool write)
{
    applyIconMediaRow(row, this, write);
}

void FlashItem::doAction(bool force)
{
    SceneHost *host = sceneHost();
    if (deactivated && !force)
        return;
    if (host && host->itemActionsSuppressed())
        return;
    openFlashFile(home, src, createdBy, id, m_filesPresent);
}

bool openFlashFile(bool home, const QString &src, const QString &createdBy, int id, int &filesPresent)
{
    bool useHome = home;
    if (!useHome) {
        // A row with home set skips this lookup and leaves filesPresent alone. Otherwise -1 asks
        // once, and the stored 0 or 1 answers later clicks.
        if (filesPresent < 0) {
            QString source = src;
            filesPresent = webItemFilesPresent(source, false, createdBy, id) ? 1 : 0;
        }
        useHome = filesPresent == 1;
    }
    const QString path = itemMediaFilePath(useHome, src);
    if (!path.isEmpty() && checkMediaFile(path) == MediaFileReadable) {
        showFileInBrowser(path, true);
        return true;
    }
    // An empty path would give a message without a file name, so the place where the file was
    // looked for is put together instead.
    const QString shown = path.isEmpty() ? mediaBaseDir(useHome) + src : path;
    modalServerText(dialogParentWindow(), FlashItem::tr("Chyba"),
                    FlashItem::tr("Soubor \"%1\" nelze použít.").arg(QDir::toNativeSeparators(shown)));
    return false;
}

} // namespace zt
