// The window's slots of the editing commands: the form's actions, the scene's
// context menu and the program tests reach them by name, and each forwards to
// the window's EditCommands (mainwindow/editing/editcommands.h). Here too is
// the window's answer to what those commands ask of it (EditingHost).

#include "mainwindow/mainwindow.h"

#include "dialogs/lists/showgrouplist.h"
#include "mainwindow/editing/editcommands.h"
#include "scene/items/graphicsfileitem.h"
#include "mainwindow/editing/editinghost.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/hosts/panelhost.h"

namespace zt {

// Each call goes to the window's member of the same name or state.
class MainWindowEditingHost : public EditingHost {
public:
    // Takes the window's group list pointer by reference, not a copy: setGroupList writes into the
    // window's own member, and both sides see the same list.
    explicit MainWindowEditingHost(MainWindow *window, QPointer<ShowGroupList> &groupList)
        : m_window(window), m_groupList(groupList)
    {
    }

    QAction *editImageMapsAction() override
    {
        // Null while the window has no form, so the caller must test it. The two action getters
        // below read the form directly and may be called only once it exists.
        return m_window->form() ? m_window->form()->actionEditImageMaps : nullptr;
    }
    QAction *setPageAsExerciseAction() override { return m_window->form()->actionSetPageAsExc; }
    QAction *hidePageAction() override { return m_window->form()->actionHidePage; }
    // The QPointer turns null when the list window is deleted, so this never returns a deleted
    // list.
    ShowGroupList *groupList() override { return m_groupList; }
    void setGroupList(ShowGroupList *list) override { m_groupList = list; }
    ItemCache &itemCache() override { return m_window->itemCache(); }
    QList<ShowItemDetail *> itemDetailWindows() override { return m_window->itemDetailWindows(); }
    DetailDialog *detailWindowInUse() override { return m_window->detailWindowInUse(); }
    void unsavedChangeChanged() override { m_window->slot_unsavedChangeChanged(); }
    void updateChapterLabel() override { m_window->updateChapterLabel(); }
    QString askImageFile(QWidget *parent) override { return m_window->askImageFile(parent); }
    // The row is passed on as a changeable reference: insertJumpItem creates the scene item from
    // it and returns row.id after this call has succeeded.
    bool storeNewItemRow(FileItem &row) override { return m_window->storeNewItemRow(row); }
    QuickLaunchPanel *quickLaunchPanel() override { return m_window->quickLaunch(); }

private:
    MainWindow *m_window;
    // A reference to the window's member, so this object must not be used after the window is
    // gone.
    QPointer<ShowGroupList> &m_groupList;
};

EditCommands &MainWindow::editCommands()
{
    // Makes the host and the commands together on the first call; every later call returns the
    // same object, so state kept in the commands lasts between slots.
    if (!m_editCommands) {
        // The host comes first because the commands are given a reference to it. It must stay
        // alive as long as they do.
        m_editingHost = std::make_unique<MainWindowEditingHost>(this, m_groupList);
        // The panel host of this window must already exist here, as its pointer is dereferenced
        // without a test.
        m_editCommands = std::make_unique<EditCommands>(*MainWindowPanelHost::of(this), *m_editingHost);
    }
    return *m_editCommands;
}

// The lookups are const on the window; the commands are made on the first call.
GraphicsFileItem *MainWindow::findItem(int id) const
{
    return const_cast<MainWindow *>(this)->editCommands().findItem(id);
}

QList<GraphicsFileItem *> MainWindow::sceneFileItems() const
{
    return const_cast<MainWindow *>(this)->editCommands().sceneFileItems();
}

void MainWindow::refreshMeasuredItems()
{
    for (GraphicsFileItem *item : sceneFileItems()) {
        // Items without the measure flag are left alone; only measured ones are adapted to the
        // zoom again.
        if (item->measure)
            item->adaptToZoom();
    }
}

void MainWindow::removeSceneItem(int id) { editCommands().removeSceneItem(id); }
// Scheduling and deleting are separate calls, so that a caller can let a running script finish
// between the two.
void MainWindow::scheduleItemDeletion(QGraphicsItem *item) { editCommands().scheduleItemDeletion(item); }
void MainWindow::slot_deleteScheduledGraphicsItems() { editCommands().deleteScheduledItems(); }
// The names on_<action>_triggered follow the pattern by which Qt connects slots to a form's
// objects by name. Renaming the action or the slot alone still compiles, but the connection is
// lost at run time.
void MainWindow::on_actionLock_triggered() { editCommands().lockSelection(); }
void MainWindow::on_actionSelItemProp_triggered() { editCommands().selectionProperties(); }
void MainWindow::on_actionUnlock_triggered() { editCommands().unlockPage(); }
void MainWindow::on_actionDeactivate_triggered() { editCommands().deactivateSelection(); }
void MainWindow::on_actionActivate_triggered() { editCommands().activateSelection(); }
void MainWindow::on_actionIgnoreMove_triggered() { editCommands().ignoreMoveOfSelection(); }
void MainWindow::on_actionNotIgnoreMove_triggered() { editCommands().followMoveOfSelection(); }
void MainWindow::on_actionHide_triggered() { editCommands().hideSelection(); }
void MainWindow::on_actionUnhide_triggered() { editCommands().unhideSelection(); }
void MainWindow::on_actionSelAll_triggered() { editCommands().selectAll(); }
void MainWindow::on_actionGroupItems_triggered() { editCommands().groupSelection(); }
void MainWindow::on_actionUngroupItems_triggered() { editCommands().ungroupSelection(); }
void MainWindow::itemPosChanged() { editCommands().storeMovedPositions(); }
// Two actions, this one and the next, share one command, so a change to deleteSelectionOrPage
// affects both.
void MainWindow::on_actionDelete_triggered() { editCommands().deleteSelectionOrPage(); }
void MainWindow::on_actionDelete_2_triggered() { editCommands().deleteSelectionOrPage(); }
void MainWindow::deleteItems(const QList<QGraphicsItem *> &items) { editCommands().deleteItems(items); }
void MainWindow::on_actionDeletePage_triggered() { editCommands().deletePage(); }
void MainWindow::refreshPanelsAfterPageChange() { editCommands().refreshPanelsAfterPageChange(); }
void MainWindow::rebuildQuickLaunchPanel() { editCommands().rebuildQuickLaunchPanel(); }

void MainWindow::on_actionCopy_triggered() { editCommands().copy(); }
void MainWindow::on_actionCut_triggered() { editCommands().cut(); }
// This slot and the next differ only in the offset they pass on: 5 here, 0 for the exact paste.
void MainWindow::on_actionPaste_triggered() { editCommands().paste(5); }
void MainWindow::on_actionPasteExact_triggered() { editCommands().paste(0); }
void MainWindow::paste(int offset) { editCommands().paste(offset); }
void MainWindow::on_actionDuplicate_triggered() { editCommands().duplicate(); }
// The argument is fromScript: the user's action always passes false, and other callers choose
// through undo(bool).
void MainWindow::on_actionUndo_triggered() { editCommands().undo(false); }
void MainWindow::undo(bool fromScript) { editCommands().undo(fromScript); }
void MainWindow::on_actionRedo_triggered() { editCommands().redo(); }
void MainWindow::recordFillUndo(const EditedPicture &picture) { editCommands().recordFillUndo(picture); }

QImage MainWindow::filledImage(int itemId, bool home, const QString &path, QSize *size) const
{
    return const_cast<MainWindow *>(this)->editCommands().filledImage(itemId, home, path, size);
}

void MainWindow::undoLastFill() { editCommands().undoLastFill(); }
void MainWindow::clearFillHistory() { editCommands().clearFillHistory(); }
void MainWindow::clearItemCache() { editCommands().clearItemCache(); }
void MainWindow::resetItemCache() { editCommands().resetItemCache(); }

void MainWindow::on_actionInsPage_triggered() { editCommands().insertPageAfter(); }
void MainWindow::on_actionInsPageBefore_triggered() { editCommands().insertPageBefore(); }
// The result can be dropped: if no page is marked or the insert fails, the command has already
// shown a message. Without an open document it does nothing and says nothing.
void MainWindow::on_actionInsSubPage_triggered() { editCommands().insertSubPage(); }
// True once the sub-page is inserted, even if it could not be made the current page; callers
// should not read it as proof that the page is shown.
bool MainWindow::insertSubPage() { return editCommands().insertSubPage(); }
// The command reads the action's checked state as the wanted one. Qt flips a checkable action
// before it emits triggered, so a click arrives with the new state; a direct call applies whatever
// state the action has. For a sub-page the command refuses and takes the check off again.
void MainWindow::on_actionSetPageAsExc_triggered() { editCommands().toggleExercisePage(); }
// Works from the checked state in the same way: checked hides the page, unchecked shows it. The
// exercise command checks this action too when it hides a page, and setChecked does not emit
// triggered, so this slot is not run by it.
void MainWindow::on_actionHidePage_triggered() { editCommands().toggleHiddenPage(); }
// The quick-launch panel is rebuilt only when category 5 is entered or left: a change from 2 to 5
// or from 5 to 2 rebuilds it, one from 1 to 2 does not.
void MainWindow::on_actionSetPageCat_triggered() { editCommands().setPageCategory(); }
void MainWindow::on_actionAlign_triggered() { editCommands().alignSelection(); }
void MainWindow::on_actionBatchPageEdit_triggered() { editCommands().batchPageEdit(); }
void MainWindow::on_actionPageProp_triggered() { editCommands().pageProperties(); }
// Returns the new item's id, or -1 when the dialog is cancelled or the row is not stored. With the
// view's centre at (100.7, 50.2) the icon's corner is int(84.7), int(34.2), that is (84, 34).
int MainWindow::insertJumpItem(const QString &previewIcon) { return editCommands().insertJumpItem(previewIcon); }
void MainWindow::on_actionInsJump_triggered() { editCommands().insertJump(); }
// This slot and the next three insert a jump icon on the current page, not a page. They differ
// from the plain jump only in the preview picture they pass; the target comes from the same
// dialog.
void MainWindow::on_actionInsCat1Page_triggered() { editCommands().insertInterestJump(); }
void MainWindow::on_actionInsCat2Page_triggered() { editCommands().insertMpvJump(); }
void MainWindow::on_actionInsCat3Page_triggered() { editCommands().insertVideoJump(); }
void MainWindow::on_actionInsPgExc_triggered() { editCommands().insertExerciseJump(); }
void MainWindow::on_actionInsTmplPage_triggered() { editCommands().insertTemplatePage(); }
void MainWindow::on_actionInsPage2Tmpl_triggered() { editCommands().savePageAsTemplate(); }
void MainWindow::on_actionChangeSnap_triggered() { editCommands().changeSnapMarks(); }
void MainWindow::on_actionChangeStyle_triggered() { editCommands().changeParagraphStyle(); }
// The command checks that the title has an author, then asks for an administrator login and a
// confirmation; stopping at any of these leaves the document unchanged.
void MainWindow::on_actionRestorePub_triggered() { editCommands().restorePublication(); }
void MainWindow::on_actionEditContent_triggered() { editCommands().editContent(); }
void MainWindow::on_actionManageGroups_triggered() { editCommands().toggleGroupList(); }
void MainWindow::on_actionEditImageMaps_triggered() { editCommands().editImageMaps(); }
void MainWindow::on_actionEditCssStyles_triggered() { editCommands().editCssStyles(); }
void MainWindow::on_actionSelItems2IM_triggered() { editCommands().createImageMapFromSelection(); }
void MainWindow::on_actionJoinImages_triggered() { editCommands().joinSelectedImages(); }
void MainWindow::on_actionManageItems_triggered() { editCommands().showObjectSearch(); }
void MainWindow::on_actionFind_triggered() { editCommands().find(); }

// The search windows exist only with the commands, which the constructor makes.
QList<ShowMediaList *> MainWindow::searchWindows() const
{
    // Reads the member directly, since editCommands() would make the commands just to answer a
    // question. Before they exist the list is empty, and a loop over it does nothing.
    return m_editCommands ? m_editCommands->searchWindows() : QList<ShowMediaList *>();
}

ShowMediaList *MainWindow::objectSearchWindow() const
{
    // Null may mean that the commands are not made yet or that they returned null themselves;
    // callers treat both as no window.
    return m_editCommands ? m_editCommands->objectSearchWindow() : nullptr;
}

ShowMediaList *MainWindow::textSearchWindow() const
{
    return m_editCommands ? m_editCommands->textSearchWindow() : nullptr;
}

// Unlike the three lookups above, this goes through editCommands() and so makes the commands if
// they are missing.
void MainWindow::resetSearchWindows() { editCommands().resetSearchWindows(); }
void MainWindow::itemGeometryChanged(int id, const QPoint &topLeft) { editCommands().itemGeometryChanged(id, topLeft); }
void MainWindow::itemHiddenChanged(int id, bool visible) { editCommands().itemHiddenChanged(id, visible); }
void MainWindow::itemRegionChanged(int id, const QString &region) { editCommands().itemRegionChanged(id, region); }

void MainWindow::itemPenColorChanged(int id, const QString &colour) { editCommands().itemPenColorChanged(id, colour); }
void MainWindow::itemBrushColorChanged(int id, const QString &colour)
{
    editCommands().itemBrushColorChanged(id, colour);
}
void MainWindow::itemNameChanged(int id, const QString &name) { editCommands().itemNameChanged(id, name); }
void MainWindow::itemTypeChanged(int id, const QString &type) { editCommands().itemTypeChanged(id, type); }
void MainWindow::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    editCommands().itemPreviewChanged(id, home, prevImg);
}
void MainWindow::itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg)
{
    editCommands().itemSourceChanged(id, home, src, highresImg);
}
void MainWindow::itemAlbumChanged(int id, int albumId) { editCommands().itemAlbumChanged(id, albumId); }
void MainWindow::itemDeleted(int id) { editCommands().itemDeleted(id); }
void MainWindow::itemRemovedByUndo(int id) { editCommands().itemRemovedByUndo(id); }
void MainWindow::itemUndeleted(int id) { editCommands().itemUndeleted(id); }
void MainWindow::itemReinserted(int id) { editCommands().itemReinserted(id); }
// Takes the whole row, where the neighbouring calls name the item by its id alone.
void MainWindow::itemRowRestored(const FileItem &row) { editCommands().itemRowRestored(row); }
void MainWindow::reloadImageMaps(int imageId) { editCommands().reloadImageMaps(imageId); }

} // namespace zt
