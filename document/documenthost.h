#pragma once
// The one way the document store reaches the window above it. The main window
// implements this interface and installs itself; tests install a recorder. With
// no host installed every call the document makes is skipped, so the store runs
// on its own (tools, tests, a process without a window).
//
// The document calls the slots by name where they must run after the current
// operation has returned (queued), and directly otherwise; the queries answer at
// once.

#include "document/records/documentrecords.h"
#include "document/records/fileitem.h"
#include "document/records/picturework.h"

#include <QList>
#include <QObject>
#include <QPoint>

namespace zt {

class ScrivoFile;

class DocumentHost : public QObject {
    Q_OBJECT
public:
    explicit DocumentHost(QObject *parent = nullptr);
    ~DocumentHost() override;

    // The page scene has free-hand strokes that are not stored yet.
    virtual bool freeHandChanged() = 0;
    // The ids of the table of item objects that the window keeps for the items of
    // the open document.
    virtual QList<int> itemObjectIds() = 0;

    // Content blocks
    // The signed-in user is a pupil: role "student" and a login other than
    // "anonymous".
    virtual bool isStudentUser() = 0;
    // The signed-in user's record as the window holds it.
    virtual zt::LoginSession loginSession() = 0;
    // The teacher whose content blocks a pupil sees; empty until one is chosen.
    virtual QString blocksTeacher() = 0;
    virtual void setBlocksTeacher(const QString &teacher) = 0;

public slots:
    // The unsaved-change state of the open document changed: the first change
    // after a save or revert, every save and every revert. Invoked queued.
    virtual void slot_unsavedChangeChanged() = 0;
    // Forget the visited pages that the open document no longer holds.
    virtual void prunePageHistory() = 0;
    // The quick-launch panel adds or removes the actions that depend on the open
    // document (called when a document whose title has an update goes away).
    virtual void updateDocumentActions() = 0;
    // The page scene refreshes the stored preview of the shown page when the page
    // changed.
    virtual void updatePagePreview() = 0;
    // The free-hand layers of the page scene write their pending strokes into the
    // document, each under its own user's login.
    virtual void saveLayers(zt::ScrivoFile *document) = 0;
    // Drop the pictures edited by the fill tool that were not written yet.
    virtual void dropPendingPictureEdits() = 0;
    // The edited pictures a save writes: one entry per item of the signed-in
    // user (or of nobody) that is still in the document, its newest picture.
    // The default has none.
    virtual QList<zt::PictureWork> pendingPictureWork(const QString &login);
    // The save wrote the pictures: every pending edit goes except those of the
    // items whose pictures could not be written, which stay pending.
    virtual void pictureWorkDone(const QList<int> &keptItemIds);
    // An edited picture of such an item waits for the save. The default: none.
    virtual bool hasPendingPictureEdits(const QString &login);
    // Free-hand layers. saveLayers with an answer: false when some layer could
    // not be written (its strokes stay unsaved and the save fails); the default
    // calls saveLayers and answers true.
    virtual bool saveFreeHandLayers(zt::ScrivoFile *document);
    // The unsaved strokes of the page scene are dropped: the document changes
    // or its changes are reverted. The default does nothing.
    virtual void discardFreeHand();
    // Tell the user that a change could not be written to the document, or which
    // changes a save could not store (the text says which, with the database's
    // error). Without a host the document shows a message box itself.
    virtual void reportWriteFailure(const QString &text) = 0;
    // The row of the item object kept under that id is gone: delete the object
    // unless the page scene still holds it, and remove it from the table.
    virtual void dropItemObject(int id) = 0;

    // Undo and redo of item rows.
    // Drop every item image kept for fill-tool steps.
    virtual void dropFillUndoImages() = 0;
    // The page scene makes its pending free-hand strokes permanent.
    virtual void commitStrokes() = 0;
    // The page scene undoes its last free-hand action.
    virtual void undoFreeHand() = 0;
    // Put back the item image that the newest fill step replaced.
    virtual void undoFill() = 0;
    // An undo or redo reversed an update: the record holds only the item id; the
    // row is read again.
    virtual void itemRowRestored(const zt::FileItem &item) = 0;
    // An undo brought a deleted row back.
    virtual void itemUndeleted(int id) = 0;
    // A redo re-created a row whose insertion had been undone.
    virtual void itemReinserted(int id) = 0;
    // An undo removed a row that had been inserted.
    virtual void itemInsertUndone(int id) = 0;
    // A row was deleted (also by a redo).
    virtual void itemDeleted(int id) = 0;
    // Deletes of items and groups: the maps of that image changed in the file;
    // its scene item takes them again.
    virtual void reloadItemImageMaps(int imageId) = 0;
    // The category list panels re-apply their filters.
    virtual void categoriesChanged() = 0;
    // Between these two, categoriesChanged only notes that a refresh is due;
    // the end re-applies the filters once when one was noted.
    virtual void beginCategoryBatch() = 0;
    virtual void endCategoryBatch() = 0;

    // Page rows
    // The navigation panel, the preview dock and the media lists show the page's
    // new name.
    virtual void pageNameChanged(int pageId) = 0;
    // The navigation panel shows the page's new category.
    virtual void pageCategoryChanged(int pageId) = 0;
    // The preview dock renews the page's preview for its new size.
    virtual void pageSizeChanged(int pageId) = 0;
    // The positions of the guide lines of the main scene, both lists empty when
    // it shows none.
    virtual void getGuideLines(QList<double> &horizontal, QList<double> &vertical) = 0;
    // The main scene replaces its guide lines by lines at these positions.
    virtual void setGuideLines(const QList<double> &horizontal, const QList<double> &vertical) = 0;

    // Chapter tree queries
    // The navigation panel and the docked chapter label show the current page's
    // chapter text again.
    virtual void updateChapterLabel() = 0;

    // Item column reads and updates: the window follows the columns it shows.
    // The item's position (its left and top) changed.
    virtual void itemGeometryChanged(int id, const QPoint &topLeft) = 0;
    // The item was shown (visible) or hidden.
    virtual void itemHiddenChanged(int id, bool visible) = 0;
    virtual void itemRegionChanged(int id, const QString &region) = 0;
    // The scene item of that id takes the name into its record.
    virtual void setSceneItemName(int id, const QString &name) = 0;
    // A new source; second is the high-resolution picture or the second source.
    virtual void itemSourceChanged(int id, bool home, const QString &src, const QString &second) = 0;
    virtual void itemTypeChanged(int id, const QString &type) = 0;
    virtual void itemPreviewChanged(int id, bool home, const QString &prevImg) = 0;
    virtual void itemBrushColorChanged(int id, const QString &color) = 0;
    virtual void itemPenColorChanged(int id, const QString &color) = 0;

    // Item inserts
    // The item joined the photo album (or left it: -1); lists, previews and detail
    // windows follow.
    virtual void itemAlbumChanged(int id, int albumId) = 0;

    // Groups, albums and item conversions
    // The scene item of that id keeps the script text (empty clears it).
    virtual void setSceneItemScript(int id, const QString &script) = 0;
    // A new photo album: the preview dock's album list adds it (or renames the
    // entry of that id).
    virtual void albumCreated(int albumId, const QString &name) = 0;
    // The album list and an open view of the album show the new name.
    virtual void photoAlbumRenamed(int albumId, const QString &name) = 0;
    // The album leaves the album list; an open view of it returns to the list.
    virtual void photoAlbumDeleted(int albumId) = 0;

    // Linked documents
    // A linked-document item ("zt") with that source and link options text
    // ("OpenReplace:1" and the like) goes on the current page of the window, as
    // publishing the current page adds one that leads to the published copy.
    // The new row's id; -1 when none was added. The default adds nothing.
    virtual int insertZTLinkItem(const QString &src, const QString &options);
};

// The installed host; null when none is installed.
DocumentHost *documentHost();
// Installs the host (null removes it). Not owning.
void setDocumentHost(DocumentHost *host);

// The signed-in user's login as the window's session holds it; without a
// host or a session, the login of CurrentLogin. (CurrentLogin holds the
// administrator account in use, which for a teacher or pupil is not the
// user himself, so rows must not take their owner from it while a session
// is there.)
QString signedInLogin();

} // namespace zt
