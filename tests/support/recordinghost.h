#pragma once
// A document host for tests: installs itself while it lives, records every call
// by name in order and answers the queries with what a test sets.

#include "document/documenthost.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace zt::test {

class RecordingHost : public zt::DocumentHost {
    Q_OBJECT
public:
    RecordingHost();
    ~RecordingHost() override;

    // The calls in the order they came, by slot name.
    QStringList calls;
    int count(const QString &name) const { return calls.count(name); }
    // The same calls, those about one item row followed by its id ("itemDeleted 5").
    QStringList log;
    // A batch of category changes is open; a change came during it.
    bool categoryBatchOpen = false;
    bool categoryBatchPending = false;

    // Answers of the queries.
    bool freeHandChangedAnswer = false;
    QList<int> itemObjects;
    // Ids passed to dropItemObject.
    QList<int> droppedItemObjects;
    // Item ids passed to the undo callbacks, in order.
    QList<int> undoItemIds;
    // Runs inside saveLayers, with the document.
    std::function<void(zt::ScrivoFile *)> onSaveLayers;
    // Page rows: the guide lines getGuideLines answers with; setGuideLines
    // stores what it is given here too.
    QList<double> guideLinesHorizontal;
    QList<double> guideLinesVertical;
    // Texts passed to reportWriteFailure.
    QStringList writeFailures;
    // Source and options of each link item asked for.
    QList<QPair<QString, QString>> ztLinks;
    int insertZTLinkItem(const QString &src, const QString &options) override
    {
        ztLinks.append({src, options});
        return ztLinks.size();
    }

    bool freeHandChanged() override { return freeHandChangedAnswer; }
    QList<int> itemObjectIds() override { return itemObjects; }

    // Content blocks: the signed-in user and the selected block teacher.
    bool studentUserAnswer = false;
    zt::LoginSession loginSessionAnswer;
    QString blocksTeacherValue;
    bool isStudentUser() override { return studentUserAnswer; }
    zt::LoginSession loginSession() override { return loginSessionAnswer; }
    QString blocksTeacher() override { return blocksTeacherValue; }
    // Recorded, and kept as blocksTeacherValue.
    void setBlocksTeacher(const QString &teacher) override;

public slots:
    void slot_unsavedChangeChanged() override;
    void prunePageHistory() override;
    void updateDocumentActions() override;
    void updatePagePreview() override;
    void saveLayers(zt::ScrivoFile *document) override;
    void dropPendingPictureEdits() override;
    void reportWriteFailure(const QString &text) override;
    void dropItemObject(int id) override;
    // Page rows
    void pageNameChanged(int pageId) override;
    void pageCategoryChanged(int pageId) override;
    void pageSizeChanged(int pageId) override;
    void getGuideLines(QList<double> &horizontal, QList<double> &vertical) override;
    void setGuideLines(const QList<double> &horizontal, const QList<double> &vertical) override;
    void dropFillUndoImages() override;
    void commitStrokes() override;
    void undoFreeHand() override;
    void undoFill() override;
    void itemRowRestored(const zt::FileItem &item) override;
    void itemUndeleted(int id) override;
    void itemReinserted(int id) override;
    void itemInsertUndone(int id) override;
    void itemDeleted(int id) override;
    void reloadItemImageMaps(int imageId) override;
    void categoriesChanged() override;
    // As the preview dock does: inside a batch a change is only noted, and the
    // end records one "categoriesChanged" when one was.
    void beginCategoryBatch() override;
    void endCategoryBatch() override;
    // Chapter tree queries
    void updateChapterLabel() override;
    // Item column reads and updates
    void itemGeometryChanged(int id, const QPoint &topLeft) override;
    void itemHiddenChanged(int id, bool visible) override;
    void itemRegionChanged(int id, const QString &region) override;
    void setSceneItemName(int id, const QString &name) override;
    void itemSourceChanged(int id, bool home, const QString &src, const QString &second) override;
    void itemTypeChanged(int id, const QString &type) override;
    void itemPreviewChanged(int id, bool home, const QString &prevImg) override;
    void itemBrushColorChanged(int id, const QString &color) override;
    void itemPenColorChanged(int id, const QString &color) override;
    // Item inserts
    void itemAlbumChanged(int id, int albumId) override;
    // Groups, albums and item conversions
    void setSceneItemScript(int id, const QString &script) override;
    void albumCreated(int albumId, const QString &name) override;
    void photoAlbumRenamed(int albumId, const QString &name) override;
    void photoAlbumDeleted(int albumId) override;
};

} // namespace zt::test
