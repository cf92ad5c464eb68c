#pragma once
// The main window's side of DocumentHost: what the open document tells the
// window and asks of it. The window answers who is signed in and keeps the
// content-block teacher; the calls that concern the page scene, the panels and
// the item objects reach nothing until the window holds them.

#include "document/documenthost.h"

namespace zt {

class MainWindow;

class MainWindowDocumentHost : public DocumentHost {
    Q_OBJECT
public:
    explicit MainWindowDocumentHost(MainWindow *window);
    ~MainWindowDocumentHost() override;

    bool freeHandChanged() override { return false; }
    QList<int> itemObjectIds() override { return {}; }
    bool isStudentUser() override;
    zt::LoginSession loginSession() override;
    QString blocksTeacher() override;
    void setBlocksTeacher(const QString &teacher) override;

public slots:
    void slot_unsavedChangeChanged() override;
    void prunePageHistory() override;
    void reportWriteFailure(const QString &text) override;
    void updateDocumentActions() override {}
    void updatePagePreview() override {}
    void saveLayers(zt::ScrivoFile *) override {}
    void dropPendingPictureEdits() override {}
    void dropItemObject(int) override {}
    void dropFillUndoImages() override {}
    void commitStrokes() override {}
    void undoFreeHand() override {}
    void undoFill() override {}
    void itemRowRestored(const zt::FileItem &) override {}
    void itemUndeleted(int) override {}
    void itemReinserted(int) override {}
    void itemInsertUndone(int) override {}
    void itemDeleted(int) override {}
    void reloadItemImageMaps(int) override {}
    void categoriesChanged() override {}
    void pageNameChanged(int) override {}
    void pageCategoryChanged(int) override {}
    void pageSizeChanged(int) override {}
    // The main scene shows no guide lines yet.
    void getGuideLines(QList<double> &horizontal, QList<double> &vertical) override;
    void setGuideLines(const QList<double> &, const QList<double> &) override {}
    void updateChapterLabel() override {}
    void itemGeometryChanged(int, int, int) override {}
    void itemHiddenChanged(int, bool) override {}
    void itemRegionChanged(int, const QString &) override {}
    void setSceneItemName(int, const QString &) override {}
    void itemSourceChanged(int, bool, const QString &, const QString &) override {}
    void itemTypeChanged(int, const QString &) override {}
    void itemPreviewChanged(int, bool, const QString &) override {}
    void itemBrushColorChanged(int, const QString &) override {}
    void itemPenColorChanged(int, const QString &) override {}
    void itemAlbumChanged(int, int) override {}
    // The page item with that id keeps the new script text.
    void setSceneItemScript(int itemId, const QString &script) override;
    void albumCreated(int, const QString &) override {}
    void photoAlbumRenamed(int, const QString &) override {}
    void photoAlbumDeleted(int) override {}

private:
    MainWindow *m_window;
};

} // namespace zt
