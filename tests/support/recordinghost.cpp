#include "recordinghost.h"

namespace zt::test {

RecordingHost::RecordingHost()
{
    zt::setDocumentHost(this);
}

RecordingHost::~RecordingHost()
{
    if (zt::documentHost() == this)
        zt::setDocumentHost(nullptr);
}

void RecordingHost::slot_unsavedChangeChanged()
{
    calls << QStringLiteral("slot_unsavedChangeChanged");
}

void RecordingHost::prunePageHistory()
{
    calls << QStringLiteral("prunePageHistory");
}

void RecordingHost::updateDocumentActions()
{
    calls << QStringLiteral("updateDocumentActions");
}

void RecordingHost::updatePagePreview()
{
    calls << QStringLiteral("updatePagePreview");
}

void RecordingHost::saveLayers(zt::ScrivoFile *document)
{
    calls << QStringLiteral("saveLayers");
    if (onSaveLayers)
        onSaveLayers(document);
}

void RecordingHost::dropPendingPictureEdits()
{
    calls << QStringLiteral("dropPendingPictureEdits");
}

void RecordingHost::dropItemObject(int id)
{
    calls << QStringLiteral("dropItemObject");
    droppedItemObjects << id;
    itemObjects.removeAll(id);
}

void RecordingHost::dropFillUndoImages()
{
    calls << QStringLiteral("dropFillUndoImages");
}

void RecordingHost::commitStrokes()
{
    calls << QStringLiteral("commitStrokes");
}

void RecordingHost::undoFreeHand()
{
    calls << QStringLiteral("undoFreeHand");
}

void RecordingHost::undoFill()
{
    calls << QStringLiteral("undoFill");
}

void RecordingHost::itemRowRestored(const zt::FileItem &item)
{
    calls << QStringLiteral("itemRowRestored");
    undoItemIds << item.id;
}

void RecordingHost::itemUndeleted(int id)
{
    calls << QStringLiteral("itemUndeleted");
    undoItemIds << id;
}

void RecordingHost::itemReinserted(int id)
{
    calls << QStringLiteral("itemReinserted");
    undoItemIds << id;
}

void RecordingHost::itemInsertUndone(int id)
{
    calls << QStringLiteral("itemInsertUndone");
    undoItemIds << id;
}

void RecordingHost::itemDeleted(int id)
{
    calls << QStringLiteral("itemDeleted");
    undoItemIds << id;
}

void RecordingHost::categoriesChanged()
{
    calls << QStringLiteral("categoriesChanged");
}

} // namespace zt::test
