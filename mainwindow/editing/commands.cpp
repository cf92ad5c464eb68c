// The commands that change the state of the selected items on the page: lock,
// activate, hide, the ignore-move switch, select all, group and ungroup, delete
// and the deletion of the page, and the lookups of scene items by id.
//
// Every write goes through the owner-checked updates of the document, which
// refuse another user's rows with their own message. The page never shows a
// change the document refused: state commands show the page again from its
// rows, and the hide, group and delete commands change the scene only after
// the document has taken the change.

#include "mainwindow/editing/editcommands.h"

#include "dialogs/lists/showmedialist.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "mainwindow/previews/previewdock.h"

#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/editinghost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"
#include "scene/loading/itemfactory.h"
#include "scene/items/media/webitem.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"

#include <QGraphicsView>

namespace zt {

namespace {

// Polygons and paths turn about their own origin; every other kind about the
// centre of its box.
bool mainwindoweditKeepsOwnOrigin(const QGraphicsItem *item)
{
    return dynamic_cast<const QGraphicsPolygonItem *>(item) || dynamic_cast<const QGraphicsPathItem *>(item);
}

} // namespace

GraphicsFileItem *EditCommands::findItem(int id) const
{
    ScrivoScene *scene = m_panels.pageScene();
    return scene ? scene->fileItemById(id) : nullptr;
}

QList<GraphicsFileItem *> EditCommands::sceneFileItems() const
{
    QList<GraphicsFileItem *> found;
    if (ScrivoScene *scene = m_panels.pageScene())
        for (QGraphicsItem *item : scene->items())
            if (auto *stored = dynamic_cast<GraphicsFileItem *>(item))
                found.append(stored);
    return found;
}

void EditCommands::removeSceneItem(int id)
{
    if (GraphicsFileItem *item = findItem(id))
        delete item->graphicsItem();
    if (ScrivoFile *document = currentDocument())
        document->deleteItem(id);
}

void EditCommands::scheduleItemDeletion(QGraphicsItem *item)
{
    if (item && !m_scheduledDeletions.contains(item))
        m_scheduledDeletions.append(item);
}

void EditCommands::deleteScheduledItems()
{
    const QList<QGraphicsItem *> items = m_scheduledDeletions;
    for (QGraphicsItem *item : items)
        delete item;
    m_scheduledDeletions.clear();
}

void EditCommands::lockSelection()
{
    ScrivoScene *scene = m_panels.pageScene();
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    for (QGraphicsItem *item : scene->selectedItems()) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item))
            document->lockItem(stored->id);
        else if (auto *group = dynamic_cast<ItemGroup *>(item))
            document->setGroupLocked(group->id, true);
    }
    m_panels.showCurrentPage();
    refreshListedLinks();
}

void EditCommands::selectionProperties()
{
    // Only web items have a properties command for a selection.
    ScrivoScene *scene = m_panels.pageScene();
    const QList<QGraphicsItem *> selected = scene ? scene->selectedItems() : QList<QGraphicsItem *>();
    if (selected.size() != 1) {
        modalInformation(dialogParentWindow(), tr("Chyba"), tr("Je nutné vybrat právě jednu položku."));
        return;
    }
    if (auto *web = dynamic_cast<WebItem *>(selected.first())) {
        web->editProp();
        return;
    }
    modalInformation(dialogParentWindow(), tr("Chyba"), tr("Podporováno pouze pro webové výřezy."));
}

void EditCommands::unlockPage()
{
    ScrivoScene *scene = m_panels.pageScene();
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    if (modalWarning(dialogParentWindow(), tr("Odemčení"), tr("Odemknout všechny položky stránky?"),
                     QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    for (QGraphicsItem *item : scene->items()) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item))
            document->unlockItem(stored->id);
        else if (auto *group = dynamic_cast<ItemGroup *>(item))
            document->setGroupLocked(group->id, false);
    }
    m_panels.showCurrentPage();
}

void EditCommands::deactivateSelection()
{
    setSelectionDeactivated(true);
}

void EditCommands::activateSelection()
{
    setSelectionDeactivated(false);
}

void EditCommands::setSelectionDeactivated(bool deactivate)
{
    ScrivoScene *scene = m_panels.pageScene();
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    for (QGraphicsItem *item : scene->selectedItems()) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item))
            document->setItemDeactivated(stored->id, deactivate);
        else if (auto *group = dynamic_cast<ItemGroup *>(item))
            document->setGroupDeactivated(group->id, deactivate);
    }
    m_panels.showCurrentPage();
    refreshListedLinks();
}

void EditCommands::ignoreMoveOfSelection()
{
    setIgnoreMoveOfSelection(true);
}

void EditCommands::followMoveOfSelection()
{
    setIgnoreMoveOfSelection(false);
}

void EditCommands::setIgnoreMoveOfSelection(bool ignore)
{
    ScrivoScene *scene = m_panels.pageScene();
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    for (QGraphicsItem *item : scene->selectedItems()) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item))
            document->setItemIgnoreMove(stored->id, ignore);
        else if (auto *group = dynamic_cast<ItemGroup *>(item))
            document->setGroupIgnoreMove(group->id, ignore);
    }
    m_panels.showCurrentPage();
}

void EditCommands::hideSelection()
{
    ScrivoScene *scene = m_panels.pageScene();
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    for (QGraphicsItem *item : scene->selectedItems()) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item)) {
            document->setItemHidden(stored->id, false);
            // The item leaves the page only when its row is hidden now.
            if (!ScrivoFile::itemVisible(stored->id)) {
                stored->deleteTransformFrame();
                delete item;
            }
        } else if (auto *group = dynamic_cast<ItemGroup *>(item)) {
            document->setGroupHidden(group->id, false);
            if (!ScrivoFile::groupVisible(group->id)) {
                group->visible = false;
                group->QGraphicsItem::setVisible(false);
            }
        }
    }
    refreshListedLinks();
}

void EditCommands::unhideSelection()
{
    ScrivoScene *scene = m_panels.pageScene();
    if (!scene)
        return;
    for (QGraphicsItem *item : scene->selectedItems()) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item))
            stored->setItemVisible(true);
        else if (auto *group = dynamic_cast<ItemGroup *>(item))
            group->unhideSlot();
    }
    refreshListedLinks();
}

void EditCommands::selectAll()
{
    if (ScrivoScene *scene = m_panels.pageScene())
        for (QGraphicsItem *item : scene->items())
            item->setSelected(true);
}

void EditCommands::groupSelection()
{
    ScrivoScene *scene = m_panels.pageScene();
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    QList<GraphicsFileItem *> members;
    QList<int> ids;
    const QList<QGraphicsItem *> bottomFirst = scene->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : bottomFirst) {
        if (!item->isSelected() || item->group())
            continue;
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item)) {
            members.append(stored);
            ids.append(stored->id);
        }
    }
    if (members.size() < 2)
        return;

    const int groupId = document->createGroup(ids, 112, false, false, QString(), QString());
    if (groupId <= 0)
        return;
    auto *group = new ItemGroup(scene->view());
    for (GraphicsFileItem *member : members) {
        QGraphicsItem *item = member->graphicsItem();
        item->setSelected(false);
        // A member under the pointer loses its hover highlight; the group's
        // own hover takes over.
        member->hoverLeave();
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
        member->groupId = groupId;
    }
    scene->addItem(group);
    group->id = groupId;
    group->setSelected(true);
    // The group stands above the page's items; its row keeps layer 112 until
    // the group's layer is changed.
    group->layer = 115;
    group->setZValue(115);
}

void EditCommands::ungroupSelection()
{
    ScrivoScene *scene = m_panels.pageScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    if (selected.size() != 1)
        return;
    if (auto *group = dynamic_cast<ItemGroup *>(selected.first()))
        ungroupGroup(group);
}

void EditCommands::ungroupGroup(ItemGroup *group)
{
    ScrivoFile *document = currentDocument();
    if (!group || !document)
        return;
    // A group the document keeps (another user's) stays as it is.
    if (!document->deleteGroup(group->id))
        return;
    group->deleteTransformFrame();
    const QList<QGraphicsItem *> children = group->childItems();
    for (QGraphicsItem *child : children) {
        group->removeFromGroup(child);
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(child))
            stored->groupId = -1;
    }
    delete group;
    for (QGraphicsItem *child : children) {
        if (!mainwindoweditKeepsOwnOrigin(child))
            setTransformOriginKeepingPos(child, child->boundingRect().center());
        child->setSelected(true);
    }
}

void EditCommands::storeMovedPositions()
{
    storeMovedItemPositions(m_panels.pageScene());
}

void EditCommands::deleteSelectionOrPage()
{
    // On the preview dock's album tab the command deletes there.
    if (PreviewDock::deleteInAlbums())
        return;
    ScrivoScene *scene = m_panels.pageScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    if (selected.isEmpty()) {
        deletePage();
        return;
    }
    deleteItems(selected);
}

void EditCommands::deleteItems(const QList<QGraphicsItem *> &items)
{
    ScrivoFile *document = currentDocument();
    if (!document || items.isEmpty())
        return;
    if (prefs().flag(PrefConfirmDelete)) {
        const int count = items.size();
        QString text = tr("Opravdu smazat ");
        if (count == 1)
            text += tr("položku?");
        else if (count >= 2 && count <= 4)
            text += QString::number(count) + tr(" položky?");
        else
            text += QString::number(count) + tr(" položek?");
        bool silence = false;
        const int answer =
            MessageBoxWithCheckBox::question(&silence, tr("Tento dotaz už nadále nezobrazovat."),
                                             dialogParentWindow(), tr("Mazání"), text,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (silence)
            prefs().setFlag(PrefConfirmDelete, false);
        if (answer != QMessageBox::Yes)
            return;
    }

    // Groups first: their members stay on the page and may be in the list too.
    QList<QGraphicsItem *> rest;
    for (QGraphicsItem *item : items) {
        if (auto *group = dynamic_cast<ItemGroup *>(item))
            ungroupGroup(group);
        else
            rest.append(item);
    }
    // The media tab lists the deleted pictures, sounds or videos until it is
    // read again.
    bool mediaListed = false;
    for (QGraphicsItem *item : rest) {
        auto *stored = dynamic_cast<GraphicsFileItem *>(item);
        if (!stored)
            continue;
        if (stored->id < 1) {
            delete item;
            continue;
        }
        // The row goes first; the item leaves the page only with it.
        const QString type = stored->type;
        if (document->deleteItem(stored->id)) {
            stored->deleteTransformFrame();
            if (PreviewDock::mediaShowsType(type))
                mediaListed = true;
            delete item;
        } else {
            modalCritical(dialogParentWindow(), tr("Chyba"),
                          tr("Při mazání položky se vyskytla chyba.<br/>") + document->lastDatabaseError().text());
        }
    }
    if (mediaListed)
        PreviewDock::refreshMedia(false);
}

void EditCommands::deletePage()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    if (document->pageCount() < 2) {
        modalInformation(dialogParentWindow(), tr("Chyba"), tr("Dokument má jedinou stranu, a tu nelze odstranit."));
        return;
    }
    if (modalWarning(dialogParentWindow(), tr("Odstranění stránky"),
                     tr("Opravdu odstranit aktuální stránku?\nAkce je nevratná!"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!document->deleteActPage())
        modalInformation(dialogParentWindow(), tr("Chyba"),
                         tr("Při mazání strany se vyskytla chyba.<br/>") + document->lastDatabaseError().text());
    m_panels.showCurrentPage();
    refreshPanelsAfterPageChange();
}

void EditCommands::refreshPanelsAfterPageChange()
{
    // The preview dock and the page strips follow the page set; the list
    // panels and the quick-launch panel follow it once they exist. The
    // chapters may have changed with the pages (a title upgrade rebuilds
    // them): the chapter name and "Kapitoly" read them again.
    PreviewDock::refreshPages();
    PreviewDock::pagesChanged();
    m_editing.updateChapterLabel();
    if (NavigPanel *panel = m_panels.navigPanel()) {
        panel->refreshLists();
        panel->refreshChapList();
    }
    for (ShowMediaList *list : searchWindows())
        list->markDeletedItems();
    rebuildQuickLaunchPanel();
    m_panels.writeStateProbe();
}

void EditCommands::rebuildQuickLaunchPanel()
{
    QuickLaunchPanel *quickLaunch = m_editing.quickLaunchPanel();
    if (!quickLaunch)
        return;
    ScrivoFile *document = currentDocument();
    quickLaunch->rebuild(document && document->isOpen() ? document : nullptr);
    m_panels.writeStateProbe();
}

} // namespace zt
