#pragma once
// How the item record reaches the stored columns of the open document when a
// tool builds a record from explicit values: the open document registers one
// reader here; with none registered every read gives the values of a missing row.

#include <QString>

namespace zt {

// The columns of one items row that a record built from explicit values takes
// from the document. The defaults are those of an id without a row.
struct StoredItemFields {
    QString script;
    QString lockedBy;        // locked_by; the item is locked when it is not empty
    bool deactivated = false;
    bool ignoreMove = false;
    bool visible = true;     // hidden is not 1
    QString createdBy;       // created_by, the exact text "Anonymous" read as empty
    int angle = 0;
    QString href;
    QString zoom;
};

class ItemRowReads {
public:
    virtual ~ItemRowReads() = default;
    // The stored columns of the row with that id in the open document.
    virtual StoredItemFields storedItemFields(int id) = 0;
};

// The reader of the open document; null while none is registered.
ItemRowReads *openDocumentItemReads();
// The open document registers itself when it opens and passes null when it closes.
void setOpenDocumentItemReads(ItemRowReads *reads);

// The reader's answer for the id, or the values of a missing row without a reader.
StoredItemFields readStoredItemFields(int id);

} // namespace zt
