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
    ItemRowReads *reads = openDocumentItemReads();
    return reads ? reads->storedItemFields(id) : StoredItemFields();
}

} // namespace zt
