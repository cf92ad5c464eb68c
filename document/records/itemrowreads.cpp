#include "document/records/itemrowreads.h"

namespace zt {

namespace {
ItemRowReads *itemrowreadsCurrent = nullptr;
} // namespace

ItemRowReads *openDocumentItemReads()
{
    return itemrowreadsCurrent;
}

void setOpenDocumentItemReads(ItemRowReads *reads)
{
    itemrowreadsCurrent = reads;
}

StoredItemFields readStoredItemFields(int id)
{
    if (!itemrowreadsCurrent)
        return StoredItemFields();
    return itemrowreadsCurrent->storedItemFields(id);
}

} // namespace zt
