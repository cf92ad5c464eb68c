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
    if (onSaveLayers)
        onSaveLayers(document);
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
    droppedItemObjects << id;
    itemObjects.removeAll(id);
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

void RecordingHost::categoriesChanged()
{
    calls << QStringLiteral("categoriesChanged");
    log << QStringLiteral("categoriesChanged");
}

void RecordingHost::itemAlbumChanged(int id, int albumId)
{
    calls << QStringLiteral("itemAlbumChanged");
    log << QStringLiteral("itemAlbumChanged %1 %2").arg(id).arg(albumId);
}

} // namespace zt::test
