#include "net/resources/resourcesstate.h"

#include "common/paths/documentpaths.h"
#include "common/resources/resourcessyncrecord.h"
#include "common/tables/constanttables.h"
#include "net/localserver/localserversegment.h"
#include "net/resources/playercatalogue.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace zt {

namespace {

// A list is read whole; one larger than this is not a resources list.
constexpr qint64 ResourcesListCap = 16 * 1024 * 1024;
constexpr qint64 RecheckIntervalMs = 3600000;

// The interval between two looks at the list files. Test seam: a positive
// ZT_TEST_RESOURCES_RECHECK_MS in the environment replaces the hour, so that
// tests with several real processes see a due re-check without waiting an
// hour. Read once per process; nothing else reads it.
qint64 resourcesstateRecheckInterval()
{
    static const qint64 interval = [] {
        bool ok = false;
        const qint64 ms = qEnvironmentVariable("ZT_TEST_RESOURCES_RECHECK_MS").toLongLong(&ok);
        return ok && ms > 0 ? ms : RecheckIntervalMs;
    }();
    return interval;
}

std::function<qint64()> &resourcesstateClock()
{
    static std::function<qint64()> clock;
    return clock;
}

std::unique_ptr<ResourcesState> &resourcesstateHeld()
{
    static std::unique_ptr<ResourcesState> state;
    return state;
}

ResourceHostTable &resourcesstateHosts()
{
    static ResourceHostTable hosts;
    return hosts;
}

ResourcesState &resourcesstateEnsure()
{
    std::unique_ptr<ResourcesState> &held = resourcesstateHeld();
    if (!held)
        held = std::make_unique<ResourcesState>();
    return *held;
}

// A stamp no process can load, taken as the most recent load: the merge lets
// it win over every older record, so that every process reloads.
void resourcesstateInvalidateRecord()
{
    ResourcesSyncRecord &r = processResourceState();
    r.carryMs = 0;
    r.stampTakenMs = resourcesNowMs();
    r.stamp = ResourceStamp::invalid();
}

// The record part of a root: its newest time seen and its time of last check.
qint64 &resourcesstateSeen(bool home)
{
    ResourcesSyncRecord &r = processResourceState();
    return home ? r.homeListModifiedMs : r.dataListModifiedMs;
}

qint64 &resourcesstateChecked(bool home)
{
    ResourcesSyncRecord &r = processResourceState();
    return home ? r.homeListCheckedMs : r.dataListCheckedMs;
}

bool resourcesstateNoteModified(bool home, qint64 t)
{
    resourcesstateChecked(home) = resourcesNowMs();
    if (t > resourcesstateSeen(home)) {
        resourcesstateSeen(home) = t;
        return true;
    }
    return false;
}

bool resourcesstateWanted(const QString &path)
{
    return path.startsWith(QLatin1String("images/game9/")) || path.startsWith(QLatin1String("web/html5/anim/"))
           || path.startsWith(QLatin1String("web/html5/exc/"));
}

} // namespace

qint64 resourcesNowMs()
{
    const std::function<qint64()> &clock = resourcesstateClock();
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

void setResourcesClock(std::function<qint64()> clock)
{
    resourcesstateClock() = std::move(clock);
}

void exchangeResourcesRecord()
{
    if (LocalServerSegment *segment = localServerSegment())
        segment->mergeResourceState(processResourceState());
}

void syncResourceState(ResourcesSyncRecord &record)
{
    ResourcesSyncRecord &own = processResourceState();
    LocalServerSegment *segment = localServerSegment();
    if (!record.stamp.isValid()) {
        exchangeResourcesRecord();
        record = own;
    } else if (segment && segment->mergeResourceState(record)) {
        own = record;
    } else {
        mergeResourcesRecords(own, record);
    }
}

QString resourcesListFilePath(bool home)
{
    return (home ? homeRoot() : dataRoot()) + QStringLiteral("/resources/resources.files");
}

void readResourcesListFile(bool home, ResourcesList &list)
{
    list = ResourcesList();
    QFile file(resourcesListFilePath(home));
    const QFileInfo info(file.fileName());
    if (info.isFile() && info.size() <= ResourcesListCap && file.open(QIODevice::ReadOnly)) {
        const qint64 time = info.lastModified().toMSecsSinceEpoch();
        if (resourcesstateNoteModified(home, time))
            exchangeResourcesRecord();
        const QByteArray bytes = file.readAll();
        file.close();
        if (bytes.size() == info.size()) {
            list.parse(home, bytes, time);
            if (list.isValid())
                return;
        }
    }
    list = ResourcesList();
    if (processResourceState().stamp.kind == (home ? 3 : 2)) {
        resourcesstateInvalidateRecord();
        exchangeResourcesRecord();
    }
}

QDateTime resourcesListFileTime(bool home)
{
    const QFileInfo info(resourcesListFilePath(home));
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    resourcesstateChecked(home) = resourcesNowMs();
    if (time.isValid())
        resourcesstateSeen(home) = std::max(resourcesstateSeen(home), time.toMSecsSinceEpoch());
    else if (resourcesstateSeen(home) < 0)
        resourcesstateSeen(home) = 0;
    return time;
}

void ResourcesState::clearEntries()
{
    entries.clear();
    templateListings.clear();
    next = entries.end();
}

void ResourcesState::releaseLoadBuffers()
{
    roots.clear();
    lists[0] = ResourcesList();
    lists[1] = ResourcesList();
}

void ResourcesState::scanBuiltInFolder(const QString &folder)
{
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Unsorted)) {
        ResourceFileEntry entry;
        if (entry.setFromBuiltIn(info.filePath()) && !entries.contains(entry.path))
            entries.insert(entry.path, entry);
    }
    for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        scanBuiltInFolder(info.filePath());
}

void ResourcesState::loadBuiltIn()
{
    ensurePlayerResources();
    releaseLoadBuffers();
    clearEntries();
    for (const QString &prefix : resourcePrefixes)
        for (const char *folder : {"images/game9", "web/html5/anim", "web/html5/exc"})
            scanBuiltInFolder(QLatin1Char(':') + prefix + QStringLiteral("/resources/") + QLatin1String(folder));
    stamp.kind = 1;
    stamp.version = BuildVersion::own();
}

bool ResourcesState::loadStep(ResourceHostTable &hosts)
{
    if (roots.isEmpty()) {
        clearEntries();
        roots = QStringList{homeRoot(), dataRoot()};
        phase = count = index = 0;
        dataListTimeAtLoad = homeListTimeAtLoad = 0;
    }
    if (phase < 2) {
        const bool home = phase == 0;
        ResourcesList &slot = lists[count];
        readResourcesListFile(home, slot);
        qint64 &timeAtLoad = home ? homeListTimeAtLoad : dataListTimeAtLoad;
        if (slot.isValid()) {
            timeAtLoad = slot.stamp.time;
            if (BuildVersion::own().isOlderThan(slot.stamp.version))
                ++count;
        } else {
            // A list that is gone counts as seen up to the newest time known
            // for it; otherwise its old time would ask for a reload forever.
            const QFileInfo info(resourcesListFilePath(home));
            timeAtLoad = info.exists() ? info.lastModified().toMSecsSinceEpoch()
                                       : std::max<qint64>(0, resourcesstateSeen(home));
        }
        ++phase;
        stamp.kind = 0;
        return false;
    }
    if (index >= count) {
        loadBuiltIn();
        hosts.clear();
        return true;
    }
    if (count == 2 && index == 0 && ResourceStamp::isOlderThan(lists[0].stamp, lists[1].stamp))
        std::swap(lists[0], lists[1]);
    const auto reject = [this] {
        clearEntries();
        ++index;
        stamp.kind = 0;
        return false;
    };
    ResourcesList &slot = lists[index];
    if (entries.isEmpty() && next == entries.end()) {
        if (!slot.body.isEmpty() && !slot.body.endsWith('\n'))
            return reject();
        QList<QByteArray> lines = slot.body.split('\n');
        lines.removeLast(); // what follows the final LF
        for (const QByteArray &line : lines) {
            ResourceFileEntry entry;
            if (!entry.parseLine(QString::fromUtf8(line)))
                return reject();
            if (!resourcesstateWanted(entry.path))
                continue;
            if (entries.contains(entry.path))
                return reject();
            entries.insert(entry.path, entry);
        }
        if (!entries.isEmpty()) {
            next = entries.begin();
            stamp.kind = 0;
            return false;
        }
    } else if (next != entries.end()) {
        if (!next->locate(roots))
            return reject();
        ++next;
        if (next != entries.end())
            return false;
    }
    stamp = slot.stamp;
    if (index == 0 || lists[0].stamp.version == lists[1].stamp.version)
        hosts = slot.hosts;
    else
        hosts.clear();
    releaseLoadBuffers();
    next = entries.end();
    return true;
}

ResourcesState *resourcesState()
{
    return resourcesstateHeld().get();
}

void publishLoadedResourceState()
{
    if (!resourcesState())
        return;
    const ResourcesState &state = *resourcesState();
    ResourcesSyncRecord &r = processResourceState();
    const int order = r.stamp.version.compare(state.stamp.version);
    if (order > 0)
        r.carryMs = std::max(r.carryMs, r.stampTakenMs);
    else if (order < 0)
        r.carryMs = 0;
    r.stampTakenMs = resourcesNowMs();
    if (!ResourceStamp::equals(r.stamp, state.stamp)) {
        r.stamp = state.stamp;
        r.stampDataListMs = state.dataListTimeAtLoad;
        r.stampHomeListMs = state.homeListTimeAtLoad;
    } else {
        r.stampDataListMs = std::max(r.stampDataListMs, state.dataListTimeAtLoad);
        r.stampHomeListMs = std::max(r.stampHomeListMs, state.homeListTimeAtLoad);
    }
    exchangeResourcesRecord();
}

ResourceHostTable currentResourceHosts()
{
    ResourcesState *state = resourcesState();
    if (!state || !state->stamp.isValid())
        return {};
    exchangeResourcesRecord();
    if (!ResourceStamp::equals(state->stamp, processResourceState().stamp))
        return {};
    return resourcesstateHosts();
}

void reloadResourceState(bool force)
{
    ResourcesState &state = resourcesstateEnsure();
    if (force) {
        resourcesstateHosts().clear();
        state.loadBuiltIn();
        return;
    }
    for (int pass = 0; pass < 2; ++pass) {
        while (!state.loadStep(resourcesstateHosts())) {
        }
        publishLoadedResourceState();
        if (ResourceStamp::equals(state.stamp, processResourceState().stamp))
            return;
    }
}

bool stepResourceStateLoad()
{
    ResourcesState &state = resourcesstateEnsure();
    if (state.loadStep(resourcesstateHosts())) {
        publishLoadedResourceState();
        return true;
    }
    resourcesstateHosts().clear();
    return false;
}

bool resourceStateNeedsReload()
{
    ResourcesState *state = resourcesState();
    if (!state || !state->stamp.isValid())
        return true;
    exchangeResourcesRecord();
    ResourcesSyncRecord &r = processResourceState();
    if (!ResourceStamp::equals(state->stamp, r.stamp) || r.dataListModifiedMs > r.stampDataListMs
        || r.homeListModifiedMs > r.stampHomeListMs)
        return true;
    const qint64 now = resourcesNowMs();
    const qint64 recheck = resourcesstateRecheckInterval();
    qint64 interval = recheck;
    if (r.carryMs != 0) {
        const qint64 s = now - r.stampTakenMs;
        const qint64 g = r.stampTakenMs - r.carryMs;
        if (g < s)
            interval = std::min(recheck, std::max<qint64>(500, s / 16));
    }
    const qint64 c = now - interval;
    const bool dataDue = c >= r.dataListCheckedMs;
    const bool homeDue = c >= r.homeListCheckedMs;
    if (!dataDue && !homeDue)
        return false;
    bool answer = false;
    if (dataDue) {
        if (resourcesListFileTime(false).isValid()) {
            answer = r.dataListModifiedMs > r.stampDataListMs;
        } else if (r.stamp.kind == 2) {
            resourcesstateInvalidateRecord();
            answer = true;
        }
    }
    if (homeDue) {
        if (resourcesListFileTime(true).isValid()) {
            answer = answer || r.homeListModifiedMs > r.stampHomeListMs;
        } else if (r.stamp.kind == 3) {
            resourcesstateInvalidateRecord();
            answer = true;
        }
    }
    exchangeResourcesRecord();
    return answer;
}

void clearResourceState()
{
    std::unique_ptr<ResourcesState> &held = resourcesstateHeld();
    if (held && held->stamp.kind != 1) {
        held.reset();
        resourcesstateHosts().clear();
    }
}

} // namespace zt
