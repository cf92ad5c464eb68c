#pragma once
// The record of the resource-file update that every process of the program
// keeps and shares with the local server through the server's segment (88
// bytes, little-endian): when the two resources lists were last seen changed
// and examined, and the stamp of the list in use with when it was taken. Two
// copies are merged so that both processes end with the newer knowledge.

#include "common/resources/resourcestamp.h"

#include <QByteArray>

namespace zt {

struct ResourcesSyncRecord {
    static constexpr int ByteSize = 88;

    qint64 dataListModifiedMs = 0;
    qint64 dataListCheckedMs = 0;
    qint64 homeListModifiedMs = 0;
    qint64 homeListCheckedMs = 0;
    qint64 carryMs = 0;
    qint64 stampTakenMs = 0;
    qint64 stampDataListMs = 0;
    qint64 stampHomeListMs = 0;
    ResourceStamp stamp;

    QByteArray toBytes() const;
    // Reads the first 88 bytes; a shorter text gives the empty state.
    static ResourcesSyncRecord fromBytes(const char *bytes, int size);
};

// Merges the shared copy (the segment's) and the local one (the caller's):
// both take the newest list times; a copy without a stamp takes the other
// whole; equal stamps keep the newest times taken; of two different stamps the
// one taken later wins, and two taken at the same moment both become blank.
void mergeResourcesRecords(ResourcesSyncRecord &shared, ResourcesSyncRecord &local);

// This process's own copy.
ResourcesSyncRecord &processResourceState();

} // namespace zt
