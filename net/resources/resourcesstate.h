#pragma once
// The process's catalogue of resource files: every player, animation runtime
// and game picture path mapped to the file that serves it. It comes from the
// best usable resources list under the home root or the data root (a list of a
// newer build whose every file is found with its size and MD5), else from the
// program's own built-in files. Processes notice each other's loads through
// the shared record (processResourceState, exchanged with the local server's
// segment) and reload when the list in use changed.

#include "common/resources/resourceslist.h"
#include "common/resources/resourcessyncrecord.h"
#include "net/resources/playercatalogue.h"

#include <QMap>
#include <functional>
#include <memory>

namespace zt {

class ResourcesState {
public:
    ResourcesState() { next = entries.end(); }
    ResourceStamp stamp;
    QMap<QString, ResourceFileEntry> entries;
    // Template name → its listing (built on first use, dropped with the entries).
    QMap<QString, QList<TemplateFile>> templateListings;

    // The built-in files of every prefix (first occurrence of a path wins).
    void loadBuiltIn();
    // One step of a load from the lists; true when the load is complete. The
    // host table is set at the end of a load from a list.
    bool loadStep(ResourceHostTable &hosts);

    qint64 dataListTimeAtLoad = 0;
    qint64 homeListTimeAtLoad = 0;

private:
    void clearEntries();
    void releaseLoadBuffers();
    void scanBuiltInFolder(const QString &folder);

    QStringList roots; // [home, data] while a load runs
    ResourcesList lists[2];
    int phase = 0;
    int count = 0;
    int index = 0;
    QMap<QString, ResourceFileEntry>::iterator next;
};

// The process's state; null until a load made one.
ResourcesState *resourcesState();
// The hosts of the list in use (empty while a load runs or for the built-in set).
ResourceHostTable currentResourceHosts();

// A whole load: with force the built-in set only, unpublished.
void reloadResourceState(bool force = false);
// One step of a load; true when it completed (and was published).
bool stepResourceStateLoad();
// Notes a finished load in the record (a load of an older version than the
// record's counts as a downgrade) and shares it with the local server.
void publishLoadedResourceState();
// Whether the state should be loaded again: none yet, another process loaded
// another set, or a list file changed (looked at once per re-check interval).
bool resourceStateNeedsReload();
// Forgets a state loaded from a list (the data root changed); a built-in one stays.
void clearResourceState();

// Reads a root's list file into the list (kind 0 when it is not usable); a
// list in use that became unreadable invalidates the record.
void readResourcesListFile(bool home, ResourcesList &list);
// A root's list file time (invalid when missing), noted in the record.
QDateTime resourcesListFileTime(bool home);
QString resourcesListFilePath(bool home);

// The record merged with the local server's segment, when this process has one.
void exchangeResourcesRecord();
// Exchanges the record of another process's segment (a hand-over segment,
// locked by the caller) with this process's record: through the local
// server's segment when this process has one, so that all three agree.
void syncResourceState(ResourcesSyncRecord &record);

// Milliseconds since the epoch as the catalogue sees them; tests replace it.
qint64 resourcesNowMs();
void setResourcesClock(std::function<qint64()> clock);

} // namespace zt
