#pragma once
// The window's editing commands on the selection, the document's tools and its
// lists (EditCommands): the state of the selected items, groups and deleting,
// the clipboard, undo and redo with the bitmaps of edited pictures they take
// back, // the commands on whole pages, snap marks and paragraph styles of the selected items,
// an image map made from the selection, joining pictures, the image map and
// style sheet editors, the table of contents, the item group list, the two
// search windows and the restore of a published title; and what follows the
// document's reports of changed item rows. Each topic keeps its file in this folder; the
// window owns one and its slots of the same commands forward here
// (mainwindow/editing/slots.cpp). They ask the window through PanelHost and
// EditingHost only.

#include <QCoreApplication>
#include <QList>
#include <QImage>
#include <QPointer>

class QGraphicsItem;
class QPoint;
class QSize;
class QString;

namespace zt {

class EditingHost;
class GraphicsFileItem;
class ItemGroup;
struct EditedPicture;
struct FileItem;
class PanelHost;
class ShowMediaList;

class EditCommands {
    Q_DECLARE_TR_FUNCTIONS(EditCommands)
public:
    EditCommands(PanelHost &panels, EditingHost &editing);

    // The commands on the selected items of the page (commands.cpp): lock,
    // properties, activate, hide, the ignore-move switch, select all, group
    // and ungroup, delete. Every write goes through the owner-checked updates
    // of the document; the page never shows a change the document refused.
    void lockSelection();
    void selectionProperties();
    void unlockPage();
    void activateSelection();
    void deactivateSelection();
    void setSelectionDeactivated(bool deactivate);
    void ignoreMoveOfSelection();
    void followMoveOfSelection();
    void setIgnoreMoveOfSelection(bool ignore);
    void hideSelection();
    void unhideSelection();
    void selectAll();
    void groupSelection();
    void ungroupSelection();
    // Dissolves the group: its row goes, its members stay on the page.
    void ungroupGroup(ItemGroup *group);
    // With a selection its items go (deleteItems), without one the page.
    void deleteSelectionOrPage();
    // Deletes the items after the confirmation the user asked for: groups are
    // dissolved, stored items leave the document and then the page; an item
    // the document keeps (another user's) stays on the page.
    void deleteItems(const QList<QGraphicsItem *> &items);
    // The current page after a question; never the document's only page.
    void deletePage();
    // Stores the positions of the moved selected items.
    void storeMovedPositions();
    // The first stored scene item with the id, topmost first; null when none.
    GraphicsFileItem *findItem(int id) const;
    // Every stored item of the page scene, topmost first.
    QList<GraphicsFileItem *> sceneFileItems() const;
    // Deletes the topmost scene item with the id, then its row (owner checked).
    void removeSceneItem(int id);
    // The item joins the list deleteScheduledItems deletes.
    void scheduleItemDeletion(QGraphicsItem *item);
    void deleteScheduledItems();
    // Lists, previews and panels follow a change of the page set.
    void refreshPanelsAfterPageChange();
    // The quick-launch panel built anew for the open document.
    void rebuildQuickLaunchPanel();

    // Copy, cut, paste and duplicate of page items, undo and redo of document
    // changes (clipboard.cpp). paste: the clipboard's items onto the current
    // page, shifted by offset. undo, fromScript: the page script's undo (the
    // detail windows are not asked).
    void copy();
    void cut();
    void paste(int offset);
    void duplicate();
    void undo(bool fromScript);
    void redo();
    // Pictures edited on the page, kept in the window's item cache for undo
    // until the log is cleared.
    void recordFillUndo(const EditedPicture &picture);
    QImage filledImage(int itemId, bool home, const QString &path, QSize *size = nullptr) const;
    void undoLastFill();
    void clearFillHistory();
    void clearItemCache();
    void resetItemCache();

    // The commands on whole pages (pages.cpp): insert a page after or before
    // the current one, or a sub-page of the page marked in the navigation
    // panel's page strip (false with the message when none is made); mark the
    // page as an exercise, hide it, give it a category, open its properties;
    // align the selection, the batch page dialog; pages from and to templates.
    // Each ends by showing the current page again where it changed.
    void insertPageAfter();
    void insertPageBefore();
    bool insertSubPage();
    void toggleExercisePage();
    void toggleHiddenPage();
    void setPageCategory();
    void alignSelection();
    void batchPageEdit();
    void pageProperties();
    void insertTemplatePage();
    void savePageAsTemplate();
    // Asks for the target and puts a 32 x 32 jump with that preview icon
    // (empty: the jump's own look) at the view centre; the new id, -1 when
    // cancelled or not stored. The jump commands, each with its own icon.
    int insertJumpItem(const QString &previewIcon);
    void insertJump();
    void insertInterestJump();
    void insertMpvJump();
    void insertVideoJump();
    void insertExerciseJump();

    // "Změnit značku..." (snapmarks.cpp): the snap mark dialog on the selected
    // pictures, texts, sounds and area shapes; nothing when none is selected.
    void changeSnapMarks();
    // "Změnit styl odstavců..." (paragraphstyle.cpp): the paragraph style
    // dialog on the selected text items; a warning when nothing or anything
    // else is selected.
    void changeParagraphStyle();
    // "Obnovit publikaci..." (restorepublication.cpp): for an administrator,
    // after the question, removes what others than the title's author added
    // and shows page 1.
    void restorePublication();
    // "Obsah..." and the item group list (contentlists.cpp).
    void editContent();
    void toggleGroupList();
    // Tools on the document (toolwindows.cpp): the image map editor of a
    // picture of the page, the style sheet editor; the image map command is
    // enabled exactly while its editor exists.
    void editImageMaps();
    void editCssStyles();
    void syncToolWindowCommands();
    // An image map over a chosen picture from the selected items
    // (selectionimagemap.cpp).
    void createImageMapFromSelection();
    // The selected pictures joined into one, or a single rotated one made
    // upright (joinimages.cpp).
    void joinSelectedImages();

    // The two search windows (medialists.cpp), kept once made: "Správce
    // objektů" shows the object search window, "Najít..." asks (or
    // remembers) whether to search the printed text or all objects. In tablet
    // mode each is a modal window of its own.
    void showObjectSearch();
    void find();
    // The kept search windows that exist (objects first).
    QList<ShowMediaList *> searchWindows() const;
    ShowMediaList *objectSearchWindow() const;
    ShowMediaList *textSearchWindow() const;
    // Another document opens: the search windows drop the old rows.
    void resetSearchWindows();
    // Item changes the store reports that only the lists show: the search
    // windows and the navigation panel's lists.
    void itemGeometryChanged(int id, const QPoint &topLeft);
    void itemHiddenChanged(int id, bool visible);
    void itemRegionChanged(int id, const QString &region);
    // After items were locked, activated or deactivated, hidden or shown: the
    // kept media lists read their link rows' sources again.
    void refreshListedLinks();

    // The document's reports after item rows changed (itemcallbacks.cpp): the
    // item cache of edited pictures and the rows the page scene's items carry
    // follow the document, and so do the preview dock, the open slide show,
    // the item detail windows, the search windows, the navigation panel's
    // lists and the open item pickers.
    void itemPenColorChanged(int id, const QString &colour);
    void itemBrushColorChanged(int id, const QString &colour);
    void itemNameChanged(int id, const QString &name);
    void itemTypeChanged(int id, const QString &type);
    void itemPreviewChanged(int id, bool home, const QString &prevImg);
    void itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg);
    void itemAlbumChanged(int id, int albumId);
    void itemDeleted(int id);
    void itemRemovedByUndo(int id);
    void itemUndeleted(int id);
    void itemReinserted(int id);
    void itemRowRestored(const FileItem &row);
    // The page item of that picture takes its image maps from the document again.
    void reloadImageMaps(int imageId);

private:
    // The strip drawing and the typed answer of an item whose row is gone.
    void forgetItemExtras(int id);
    // After an undo or redo with its result (0: nothing changed).
    void refreshAfterUndo(int pageBefore, int result);

    PanelHost &m_panels;
    EditingHost &m_editing;
    // Made on their first command; they stand beside the window.
    QPointer<ShowMediaList> m_objectSearch;
    QPointer<ShowMediaList> m_textSearch;
    // What page scripts asked to delete once they are done.
    QList<QGraphicsItem *> m_scheduledDeletions;
};

} // namespace zt
