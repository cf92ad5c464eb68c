/*
 * Shows a sound as an icon on the page and plays the row's file when its action runs. The icon
 * comes from a symbol set shared by all audio items and is chosen by the row's author. Both ways
 * of playing go through playAudio with the item's own m_player, which is null at first and is
 * deleted with the item.
 */
#include "scene/items/media/audioitem.h"

#include "common/pictures/imagehelpers.h"
#include "config/debuglog.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/iconmediarow.h"
#include "scene/items/media/abstractaudioplayer.h"
#include "scene/mirrorutils.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace zt {

namespace {

// Made on first use: pixmaps need the application object.
IconMediaSymbols &audioitemSymbols()
{
    // Never deleted, so its pixmaps are not destroyed at exit after the application object is
    // gone.
    static IconMediaSymbols *symbols = new IconMediaSymbols;
    return *symbols;
}

} // namespace

void AudioItem::initSymbolPixmaps()
{
    makeIconMediaSymbols(audioitemSymbols(), QStringLiteral(":/general/resources/images/audio.png"));
}

AudioItem::AudioItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : GraphicsFilePixmapItem(view, row, parent)
{
    // The icon is loaded and scaled on a later pass of the event loop.
    queuePostprocessing(this);
}

AudioItem::~AudioItem()
{
    delete m_player;
}

QPixmap AudioItem::defaultIcon() const
{
    initSymbolPixmaps();
    // A copy, so putting in the current plain icon leaves the shared set unchanged.
    IconMediaSymbols symbols = audioitemSymbols();
    symbols.plain = *audioIconPixmap();
    return iconMediaSymbolFor(symbols, createdBy);
}

void AudioItem::addTypeMenuEntries()
{
    // The entry is added once per item, and not before a menu exists.
    if (m_typeEntriesAdded || !m_menu)
        return;
    m_typeEntriesAdded = true;
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

void AudioItem::editProp()
{
    // Read again from the document by id, so the dialog gets the stored row and not the item's
    // copy.
    FileItem row = ScrivoFile::selectItemsById(id);
    editAudioItemProp(row, this);
}

void AudioItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A real double click does nothing; a press counts as a click (no fill
    // tool on media icons).
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    GraphicsFilePixmapItem::mouseDoubleClickEvent(event);
}

void AudioItem::applyRow(const FileItem &row, bool write)
{
    applyIconMediaRow(row, this, write);
}

// Force overrides only the deactivated state; a tool that suppresses item actions still stops the
// call. The log line comes before both checks, so refused calls are logged too.
void AudioItem::doAction(bool force)
{
    SceneHost *host = sceneHost();
    debugLog(QStringLiteral("AudioItem::doAction(%1)").arg(force ? QStringLiteral("true") : QStringLiteral("false"))
             + QStringLiteral(" isDeactivated()=%1").arg(deactivated ? 1 : 0)
             + QStringLiteral(" actTool=%1").arg(host ? host->currentTool() : 0)
             + QStringLiteral(" isToolNoAction()=%1").arg(host && host->itemActionsSuppressed() ? 1 : 0)
             + QStringLiteral(" FileItem::id=%1").arg(id));
    if (deactivated && !force)
        return;
    if (host && host->itemActionsSuppressed())
        return;
    playAudio(m_player, home, src, createdBy, true, -1);
}

void AudioItem::playInPlayer(bool show)
{
    playAudio(m_player, home, src, createdBy, show, -1);
}

} // namespace zt
