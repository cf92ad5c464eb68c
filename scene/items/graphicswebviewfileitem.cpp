#include "scene/items/graphicswebviewfileitem.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/itemnetworkaccess.h"
#include "common/webviews/pagereads.h"

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>
#include <QWebPage>

namespace zt {

GraphicsWebViewFileItem::GraphicsWebViewFileItem(QGraphicsView *view, const FileItem &row, bool alwaysCached,
                                                 QGraphicsItem *parent, QWebPage *page)
    : GraphicsWebViewOpt(view, alwaysCached, parent, page), GraphicsFileItem(view, row, this, this, true)
{
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    // What the item shows comes from the document: it reads its own media folder
    // and asks the loopback server, nothing else. The items of one folder share
    // one access (a page of many texts would otherwise make one per text).
    m_network = ItemNetworkAccess::shared(itemReadableFolders(home));
    GraphicsWebViewOpt::page()->setNetworkAccessManager(m_network.data());
}

GraphicsWebViewFileItem::~GraphicsWebViewFileItem() = default;

QStringList GraphicsWebViewFileItem::itemReadableFolders(bool home)
{
    // Without an open document there is no media folder (and the base would be
    // the file system's root). The top of the document's folder, with its
    // database and the documents beside it, is not the item's to read.
    if (currentDocumentDir().isEmpty())
        return {};
    return pageReadableFolders(mediaBaseDir(home));
}

bool GraphicsWebViewFileItem::event(QEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneResize && !m_firstResizeSeen) {
        m_firstResizeSeen = true;
        slot_updateOverstrike();
    }
    return GraphicsWebViewOpt::event(event);
}

void GraphicsWebViewFileItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    showContextMenu(event);
}

void GraphicsWebViewFileItem::slot_updateOverstrike() { updateOverstrike(); }
void GraphicsWebViewFileItem::shiftFront() { doShiftFront(); }
void GraphicsWebViewFileItem::shiftBack() { doShiftBack(); }
void GraphicsWebViewFileItem::toBack() { doToBack(); }
void GraphicsWebViewFileItem::toMiddle() { doToMiddle(); }
void GraphicsWebViewFileItem::toFront() { doToFront(); }
void GraphicsWebViewFileItem::lockAnonymous() { doLock(); }
void GraphicsWebViewFileItem::unlockAnonymous() { doUnlock(); }

GraphicsFileItemGI::GraphicsFileItemGI(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), QGraphicsItem(nullptr), GraphicsFileItem(view, row, this, this, true)
{
}

void GraphicsFileItemGI::rebuild() {}

void GraphicsFileItemGI::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    showContextMenu(event);
}

QVariant GraphicsFileItemGI::itemChange(GraphicsItemChange change, const QVariant &value)
{
    handleItemChange(change, value);
    return QGraphicsItem::itemChange(change, value);
}

void GraphicsFileItemGI::slot_updateOverstrike() { updateOverstrike(); }
void GraphicsFileItemGI::shiftFront() { doShiftFront(); }
void GraphicsFileItemGI::shiftBack() { doShiftBack(); }
void GraphicsFileItemGI::toBack() { doToBack(); }
void GraphicsFileItemGI::toMiddle() { doToMiddle(); }
void GraphicsFileItemGI::toFront() { doToFront(); }
void GraphicsFileItemGI::lockAnonymous() { doLock(); }
void GraphicsFileItemGI::unlockAnonymous() { doUnlock(); }

void GraphicsFileItemGI::setIsDeact()
{
    writeDeactivated(deactivateAction && deactivateAction->isChecked());
}

void GraphicsFileItemGI::setIgnoreMoveSlot() { doSetIgnoreMove(); }
void GraphicsFileItemGI::hideSlot() { setItemVisible(false); }
void GraphicsFileItemGI::unhideSlot() { setItemVisible(true); }

} // namespace zt
