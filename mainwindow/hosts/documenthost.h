#pragma once
// The main window's side of DocumentHost: what the open document tells the
// window and asks of it. The window answers who is signed in and keeps the
// content-block teacher, keeps its item cache and the page scene's items in step
// with the rows, and hands the guide lines over; the item changes reach the
// window's search windows, the navigation panel's lists, the preview dock and
// the detail windows through the window.

#include "document/documenthost.h"

namespace zt {

class MainWindow;

class MainWindowDocumentHost : public DocumentHost {
    Q_OBJECT
public:
    explicit MainWindowDocumentHost(MainWindow *window);
    ~MainWindowDocumentHost() override;

    bool freeHandChanged() override;
    // On purpose, itemObjectIds and dropItemObject stay empty: the window keeps
    // no table of item objects beside the page scene, which owns its items.
    QList<int> itemObjectIds() override { return {}; }
    bool isStudentUser() override;
    zt::LoginSession loginSession() override;
    QString blocksTeacher() override;
    void setBlocksTeacher(const QString &teacher) override;

public slots:
    void slot_unsavedChangeChanged() override;
    void prunePageHistory() override;
    void reportWriteFailure(const QString &text) override;
    // The quick-launch panel's document commands.
    void updateDocumentActions() override;
    void updatePagePreview() override;
    void saveLayers(zt::ScrivoFile *document) override;
    bool saveFreeHandLayers(zt::ScrivoFile *document) override;
    void discardFreeHand() override;
    // The window's store of edited pictures: what a save writes, what it
    // leaves pending, and the revert that drops it.
    void dropPendingPictureEdits() override;
    QList<zt::PictureWork> pendingPictureWork(const QString &login) override;
    void pictureWorkDone(const QList<int> &keptItemIds) override;
    bool hasPendingPictureEdits(const QString &login) override;
    void dropItemObject(int) override {}
    void dropFillUndoImages() override;
    void commitStrokes() override;
    void undoFreeHand() override;
    void undoFill() override;
    void itemRowRestored(const zt::FileItem &item) override;
    void itemUndeleted(int id) override;
    void itemReinserted(int id) override;
    void itemInsertUndone(int id) override;
    void itemDeleted(int id) override;
    // The picture's page item takes its maps again.
    void reloadItemImageMaps(int imageId) override;
    void categoriesChanged() override;
    void beginCategoryBatch() override;
    void endCategoryBatch() override;
    void pageNameChanged(int pageId) override;
    void pageCategoryChanged(int pageId) override;
    void pageSizeChanged(int pageId) override;
    void getGuideLines(QList<double> &horizontal, QList<double> &vertical) override;
    void setGuideLines(const QList<double> &horizontal, const QList<double> &vertical) override;
    void updateChapterLabel() override;
    void itemGeometryChanged(int id, const QPoint &topLeft) override;
    void itemHiddenChanged(int id, bool visible) override;
    void itemRegionChanged(int id, const QString &region) override;
    void setSceneItemName(int id, const QString &name) override;
    void itemSourceChanged(int id, bool home, const QString &src, const QString &second) override;
    void itemTypeChanged(int id, const QString &type) override;
    void itemPreviewChanged(int id, bool home, const QString &prevImg) override;
    void itemBrushColorChanged(int id, const QString &color) override;
    void itemPenColorChanged(int id, const QString &color) override;
    void itemAlbumChanged(int id, int albumId) override;
    void setSceneItemScript(int id, const QString &script) override;
    void albumCreated(int albumId, const QString &name) override;
    void photoAlbumRenamed(int albumId, const QString &name) override;
    void photoAlbumDeleted(int albumId) override;

    // Linked documents
    int insertZTLinkItem(const QString &src, const QString &options) override;

private:
    MainWindow *m_window;
};

} // namespace zt
