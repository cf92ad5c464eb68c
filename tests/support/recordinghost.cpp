/*
 * Stands in for the program's window when document code runs in a test. A call that reaches a
 * recording method is written to two lists: calls takes the bare name for exact counting, and log
 * takes the name with such values as the method chooses to show. Nothing is drawn or saved here; a
 * test looks at the lists afterwards, or sets a callback to act during saveLayers. Some calls also
 * change what the recorder answers later, so guide lines, the block teacher and the item objects
 * read back as the document code left them. Category changes inside a batch are held back and come
 * out as one entry after the batch's end.
 */
#include "recordinghost.h"

namespace zt::test {

RecordingHost::RecordingHost()
{
    // The host installed before is not remembered, so the end of this recorder leaves no host
    // rather than the former one.
    zt::setDocumentHost(this);
}

RecordingHost::~RecordingHost()
{
    // A recorder made later may have taken the place in the meantime; clearing without the check
    // would uninstall that one while its test still runs.
    if (zt::documentHost() == this)
        zt::setDocumentHost(nullptr);
}

void RecordingHost::setBlocksTeacher(const QString &teacher)
{
    calls << QStringLiteral("setBlocksTeacher");
    // The name follows unbracketed, so an empty teacher leaves an entry that ends in a blank.
    log << QStringLiteral("setBlocksTeacher ") + teacher;
    blocksTeacherValue = teacher;
}

void RecordingHost::slot_unsavedChangeChanged()
{
    calls << QStringLiteral("slot_unsavedChangeChanged");
    log << QStringLiteral("slot_unsavedChangeChanged");
}

void RecordingHost::prunePageHistory()
{
    calls << QStringLiteral("prunePageHistory");
    log << QStringLiteral("prunePageHistory");
}

void RecordingHost::updateDocumentActions()
{
    calls << QStringLiteral("updateDocumentActions");
    log << QStringLiteral("updateDocumentActions");
}

void RecordingHost::updatePagePreview()
{
    calls << QStringLiteral("updatePagePreview");
    log << QStringLiteral("updatePagePreview");
}

void RecordingHost::saveLayers(zt::ScrivoFile *document)
{
    calls << QStringLiteral("saveLayers");
    log << QStringLiteral("saveLayers");
    // Calling an empty std::function throws, hence the test. The call is recorded first, so the
    // callback already finds "saveLayers" in the lists, and whatever it triggers is listed after
    // it.
    if (onSaveLayers)
        onSaveLayers(document);
}

void RecordingHost::reportWriteFailure(const QString &text)
{
    calls << QStringLiteral("reportWriteFailure");
    log << QStringLiteral("reportWriteFailure");
    writeFailures << text;
}

void RecordingHost::dropPendingPictureEdits()
{
    calls << QStringLiteral("dropPendingPictureEdits");
    log << QStringLiteral("dropPendingPictureEdits");
}

void RecordingHost::dropItemObject(int id)
{
    calls << QStringLiteral("dropItemObject");
    log << QStringLiteral("dropItemObject");
    // This list keeps repeated ids and ids that were not in itemObjects, so a test sees each
    // request. The log entry carries no id here.
    droppedItemObjects << id;
    // From now on itemObjectIds() no longer answers the id, as if the object had really gone; an
    // id that is not listed changes nothing.
    itemObjects.removeAll(id);
}

// Page rows: guide-line positions are listed blank-separated in brackets.
void RecordingHost::pageNameChanged(int pageId)
{
    calls << QStringLiteral("pageNameChanged");
    // Page 3 gives "pageNameChanged 3" in log, while calls holds the name alone.
    log << QStringLiteral("pageNameChanged %1").arg(pageId);
}

void RecordingHost::pageCategoryChanged(int pageId)
{
    calls << QStringLiteral("pageCategoryChanged");
    log << QStringLiteral("pageCategoryChanged %1").arg(pageId);
}

void RecordingHost::pageSizeChanged(int pageId)
{
    calls << QStringLiteral("pageSizeChanged");
    log << QStringLiteral("pageSizeChanged %1").arg(pageId);
}

namespace {
// Numbers are written with up to six significant digits: 10 and 20.5 give "[10 20.5]", and 1234567
// gives "[1.23457e+06]". An empty list gives "[]", so a missing direction still shows in the log
// entry.
QString recordinghostPositions(const QList<double> &positions)
{
    QStringList texts;
    for (double position : positions)
        texts << QString::number(position);
    return QLatin1Char('[') + texts.join(QLatin1Char(' ')) + QLatin1Char(']');
}
} // namespace

void RecordingHost::getGuideLines(QList<double> &horizontal, QList<double> &vertical)
{
    calls << QStringLiteral("getGuideLines");
    log << QStringLiteral("getGuideLines");
    // Both lists are replaced, not appended to, so whatever the caller had in them is lost.
    horizontal = guideLinesHorizontal;
    vertical = guideLinesVertical;
}

void RecordingHost::setGuideLines(const QList<double> &horizontal, const QList<double> &vertical)
{
    calls << QStringLiteral("setGuideLines");
    // Horizontal comes first: one line at 10 and no vertical ones give "setGuideLines [10] []".
    log << QStringLiteral("setGuideLines ") + recordinghostPositions(horizontal) + QLatin1Char(' ')
            + recordinghostPositions(vertical);
    // Kept so that the next getGuideLines answers with these positions.
    guideLinesHorizontal = horizontal;
    guideLinesVertical = vertical;
}

void RecordingHost::dropFillUndoImages()
{
    calls << QStringLiteral("dropFillUndoImages");
    log << QStringLiteral("dropFillUndoImages");
}

void RecordingHost::commitStrokes()
{
    calls << QStringLiteral("commitStrokes");
    log << QStringLiteral("commitStrokes");
}

void RecordingHost::undoFreeHand()
{
    calls << QStringLiteral("undoFreeHand");
    log << QStringLiteral("undoFreeHand");
}

void RecordingHost::undoFill()
{
    calls << QStringLiteral("undoFill");
    log << QStringLiteral("undoFill");
}

void RecordingHost::itemRowRestored(const zt::FileItem &item)
{
    calls << QStringLiteral("itemRowRestored");
    // The five undo callbacks share this list in the order they came. It holds ids alone; the log
    // entry tells which callback brought one.
    undoItemIds << item.id;
    log << QStringLiteral("itemRowRestored %1").arg(item.id);
}

void RecordingHost::itemUndeleted(int id)
{
    calls << QStringLiteral("itemUndeleted");
    undoItemIds << id;
    log << QStringLiteral("itemUndeleted %1").arg(id);
}

void RecordingHost::itemReinserted(int id)
{
    calls << QStringLiteral("itemReinserted");
    undoItemIds << id;
    log << QStringLiteral("itemReinserted %1").arg(id);
}

void RecordingHost::itemInsertUndone(int id)
{
    calls << QStringLiteral("itemInsertUndone");
    undoItemIds << id;
    log << QStringLiteral("itemInsertUndone %1").arg(id);
}

void RecordingHost::itemDeleted(int id)
{
    calls << QStringLiteral("itemDeleted");
    undoItemIds << id;
    log << QStringLiteral("itemDeleted %1").arg(id);
}

void RecordingHost::reloadItemImageMaps(int imageId)
{
    calls << QStringLiteral("reloadItemImageMaps");
    log << QStringLiteral("reloadItemImageMaps %1").arg(imageId);
}

void RecordingHost::categoriesChanged()
{
    // Inside a batch the change goes into neither list, only into the pending flag, so several
    // changes count as one.
    if (categoryBatchOpen) {
        categoryBatchPending = true;
        return;
    }
    calls << QStringLiteral("categoriesChanged");
    log << QStringLiteral("categoriesChanged");
}

void RecordingHost::beginCategoryBatch()
{
    calls << QStringLiteral("beginCategoryBatch");
    log << QStringLiteral("beginCategoryBatch");
    // A flag and not a depth: batches do not nest, and the first end closes the batch.
    categoryBatchOpen = true;
    categoryBatchPending = false;
}

void RecordingHost::endCategoryBatch()
{
    calls << QStringLiteral("endCategoryBatch");
    log << QStringLiteral("endCategoryBatch");
    // The flag is copied and the batch closed before categoriesChanged() runs. Were the batch
    // still open, that call would only note the change again and record nothing. Begin, two
    // changes and end therefore leave "beginCategoryBatch", "endCategoryBatch",
    // "categoriesChanged" in the lists; without a change the last one is absent.
    const bool pending = categoryBatchPending;
    categoryBatchOpen = false;
    categoryBatchPending = false;
    if (pending)
        categoriesChanged();
}

void RecordingHost::updateChapterLabel()
{
    calls << QStringLiteral("updateChapterLabel");
    log << QStringLiteral("updateChapterLabel");
}

// Item column reads and updates: the values follow the name, separated by
// blanks; flags as 1 or 0, texts in brackets.
void RecordingHost::itemGeometryChanged(int id, const QPoint &topLeft)
{
    calls << QStringLiteral("itemGeometryChanged");
    // Item 5 moved to (10, 20) gives "itemGeometryChanged 5 10 20".
    log << QStringLiteral("itemGeometryChanged %1 %2 %3").arg(id).arg(topLeft.x()).arg(topLeft.y());
}

void RecordingHost::itemHiddenChanged(int id, bool visible)
{
    calls << QStringLiteral("itemHiddenChanged");
    // The flag written is visibility, despite the method's name: hiding item 5 gives
    // "itemHiddenChanged 5 0".
    log << QStringLiteral("itemHiddenChanged %1 %2").arg(id).arg(int(visible));
}

void RecordingHost::itemRegionChanged(int id, const QString &region)
{
    calls << QStringLiteral("itemRegionChanged");
    // The brackets make an empty region visible, as in "itemRegionChanged 5 []".
    log << QStringLiteral("itemRegionChanged %1 [%2]").arg(id).arg(region);
}

void RecordingHost::setSceneItemName(int id, const QString &name)
{
    calls << QStringLiteral("setSceneItemName");
    // The free text is filled in last, so a percent sign in a name is not taken for a place
    // marker.
    log << QStringLiteral("setSceneItemName %1 [%2]").arg(id).arg(name);
}

void RecordingHost::itemSourceChanged(int id, bool home, const QString &src, const QString &second)
{
    calls << QStringLiteral("itemSourceChanged");
    // Both texts go in with one arg call, which replaces their markers together; chained calls
    // would let a "%4" inside the first text swallow the second.
    log << QStringLiteral("itemSourceChanged %1 %2 [%3] [%4]").arg(id).arg(int(home)).arg(src, second);
}

void RecordingHost::itemTypeChanged(int id, const QString &type)
{
    calls << QStringLiteral("itemTypeChanged");
    log << QStringLiteral("itemTypeChanged %1 [%2]").arg(id).arg(type);
}

void RecordingHost::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    calls << QStringLiteral("itemPreviewChanged");
    log << QStringLiteral("itemPreviewChanged %1 %2 [%3]").arg(id).arg(int(home)).arg(prevImg);
}

void RecordingHost::itemBrushColorChanged(int id, const QString &color)
{
    calls << QStringLiteral("itemBrushColorChanged");
    log << QStringLiteral("itemBrushColorChanged %1 [%2]").arg(id).arg(color);
}

void RecordingHost::itemPenColorChanged(int id, const QString &color)
{
    calls << QStringLiteral("itemPenColorChanged");
    log << QStringLiteral("itemPenColorChanged %1 [%2]").arg(id).arg(color);
}

void RecordingHost::itemAlbumChanged(int id, int albumId)
{
    calls << QStringLiteral("itemAlbumChanged");
    // The item's id comes first, then the album's: "itemAlbumChanged 5 2" puts item 5 into album
    // 2.
    log << QStringLiteral("itemAlbumChanged %1 %2").arg(id).arg(albumId);
}

// Groups, albums and item conversions
void RecordingHost::setSceneItemScript(int id, const QString &script)
{
    calls << QStringLiteral("setSceneItemScript");
    log << QStringLiteral("setSceneItemScript %1 [%2]").arg(id).arg(script);
}

void RecordingHost::albumCreated(int albumId, const QString &name)
{
    calls << QStringLiteral("albumCreated");
    // The first number is the album's id here, not an item's.
    log << QStringLiteral("albumCreated %1 [%2]").arg(albumId).arg(name);
}

void RecordingHost::photoAlbumRenamed(int albumId, const QString &name)
{
    calls << QStringLiteral("photoAlbumRenamed");
    log << QStringLiteral("photoAlbumRenamed %1 [%2]").arg(albumId).arg(name);
}

void RecordingHost::photoAlbumDeleted(int albumId)
{
    calls << QStringLiteral("photoAlbumDeleted");
    log << QStringLiteral("photoAlbumDeleted %1").arg(albumId);
}

} // namespace zt::test
