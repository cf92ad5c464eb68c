/*
 * Packs a resources record into fixed little-endian bytes, reads it back, and reconciles two
 * copies of it. toBytes and fromBytes share one layout, so an offset has to change in both at
 * once. The merge settles the list times, then carryMs, then the stamp, and the last stage may
 * overwrite one copy whole with the other.
 */
#include "common/resources/resourcessyncrecord.h"

#include <QtEndian>
#include <algorithm>
#include <limits>

namespace zt {

namespace {

void resourcestatePut64(char *at, qint64 value)
{
    qToLittleEndian<qint64>(value, at);
}

qint64 resourcestateGet64(const char *at)
{
    return qFromLittleEndian<qint64>(at);
}

} // namespace

QByteArray ResourcesSyncRecord::toBytes() const
{
    QByteArray bytes(ByteSize, '\0');
    char *d = bytes.data();
    // The array order is the byte order: entry i lies at 8 * i, so the eight times fill bytes 0 to
    // 63. fromBytes repeats this order.
    const qint64 times[8] = {dataListModifiedMs, dataListCheckedMs, homeListModifiedMs, homeListCheckedMs,
                             carryMs,            stampTakenMs,      stampDataListMs,    stampHomeListMs};
    for (int i = 0; i < 8; ++i)
        resourcestatePut64(d + 8 * i, times[i]);
    qToLittleEndian<quint16>(stamp.kind, d + 64);
    // Bytes 66 and 67 keep the zero of the initial fill.
    qToLittleEndian<quint32>(stamp.size, d + 68);
    resourcestatePut64(d + 72, stamp.time);
    qToLittleEndian<quint32>(stamp.version.date, d + 80);
    qToLittleEndian<quint32>(stamp.version.build, d + 84);
    return bytes;
}

ResourcesSyncRecord ResourcesSyncRecord::fromBytes(const char *d, int size)
{
    ResourcesSyncRecord s;
    if (!d || size < ByteSize)
        return s;
    qint64 *times[8] = {&s.dataListModifiedMs, &s.dataListCheckedMs, &s.homeListModifiedMs, &s.homeListCheckedMs,
                        &s.carryMs,            &s.stampTakenMs,      &s.stampDataListMs,    &s.stampHomeListMs};
    for (int i = 0; i < 8; ++i)
        *times[i] = resourcestateGet64(d + 8 * i);
    s.stamp.kind = qFromLittleEndian<quint16>(d + 64);
    s.stamp.size = qFromLittleEndian<quint32>(d + 68);
    s.stamp.time = resourcestateGet64(d + 72);
    s.stamp.version.date = qFromLittleEndian<quint32>(d + 80);
    s.stamp.version.build = qFromLittleEndian<quint32>(d + 84);
    return s;
}

void mergeResourcesRecords(ResourcesSyncRecord &shared, ResourcesSyncRecord &local)
{
    // Done first, since the steps below may copy a whole record and would otherwise lose the newer
    // list times of the overwritten one.
    for (auto field : {&ResourcesSyncRecord::dataListModifiedMs, &ResourcesSyncRecord::dataListCheckedMs,
                       &ResourcesSyncRecord::homeListModifiedMs, &ResourcesSyncRecord::homeListCheckedMs}) {
        const qint64 newest = std::max(shared.*field, local.*field);
        shared.*field = local.*field = newest;
    }
    if (!local.stamp.isValid()) {
        local = shared;
        return;
    }
    if (!shared.stamp.isValid()) {
        shared = local;
        return;
    }
    // Say shared has the newer version, taken at 100 with carryMs 20, and local was taken at 150
    // with carryMs 0. Local's carryMs becomes 100, and as the later copy it then overwrites
    // shared. Had local been taken at 50, shared would win and both would end with 20.
    const int order = shared.stamp.version.compare(local.stamp.version);
    if (order == 0) {
        shared.carryMs = local.carryMs = std::max(shared.carryMs, local.carryMs);
    } else if (order > 0) {
        local.carryMs = std::max({local.carryMs, shared.stampTakenMs, shared.carryMs});
    } else {
        shared.carryMs = std::max({shared.carryMs, local.stampTakenMs, local.carryMs});
    }
    if (ResourceStamp::equals(shared.stamp, local.stamp)) {
        for (auto field : {&ResourcesSyncRecord::stampTakenMs, &ResourcesSyncRecord::stampDataListMs,
                           &ResourcesSyncRecord::stampHomeListMs}) {
            const qint64 newest = std::max(shared.*field, local.*field);
            shared.*field = local.*field = newest;
        }
        return;
    }
    if (shared.stampTakenMs > local.stampTakenMs) {
        local = shared;
    } else if (local.stampTakenMs > shared.stampTakenMs) {
        shared = local;
    } else {
        // invalid() has kind 2 and so passes isValid(): the next merge compares these stamps
        // instead of replacing them as missing.
        for (ResourcesSyncRecord *s : {&shared, &local}) {
            s->carryMs = 0;
            s->stamp = ResourceStamp::invalid();
        }
    }
}

ResourcesSyncRecord &processResourceState()
{
    static ResourcesSyncRecord state;
    return state;
}

} // namespace zt
