#include "scene/items/media/videoitem.h"

#include "common/pictures/imagehelpers.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/iconmediarow.h"
#include "scene/mirrorutils.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace zt {

namespace {

// Made on first use: pixmaps need the application object.
IconMediaSymbols &videoitemSymbols()
{
    static IconMediaSymbols *symbols = new IconMediaSymbols;
    return *symbols;
}

} // namespace

void VideoItem::initSymbolPixmaps()
{
    makeIconMediaSymbols(videoitemSymbols(), QStringLiteral(":/general/resources/images/video.png"));
}

VideoItem::VideoItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : GraphicsFilePixmapItem(view, row, parent)
{
    // The icon is loaded and scaled on a later pass of the event loop.
    queuePostprocessing(this);
}

QPixmap VideoItem::defaultIcon() const
{
    initSymbolPixmaps();
    IconMediaSymbols symbols = videoitemSymbols();
    symbols.plain = *videoIconPixmap();
    return iconMediaSymbolFor(symbols, createdBy);
}

void VideoItem::addTypeMenuEntries()
{
    if (m_typeEntriesAdded || !m_menu)
        return;
    m_typeEntriesAdded = true;
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

void VideoItem::editProp()
{
    FileItem row = ScrivoFile::selectItemsById(id);
    editVideoItemProp(row, this);
}

void VideoItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A real double click does nothing; a press counts as a click (no fill
    // tool on media icons).
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    GraphicsFilePixmapItem::mouseDoubleClickEvent(event);
}

void VideoItem::applyRow(const FileItem &row, bool write)
{
    applyIconMediaRow(row, this, write);
}

void VideoItem::doAction(bool force)
{
    SceneHost *host = sceneHost();
    if (deactivated && !force)
        return;
    if (host && host->itemActionsSuppressed())
        return;
    MirrorUtils::decodeMirrorOpenUrl(home, src, createdBy, 0, pgId);
}

} // namespace zt
