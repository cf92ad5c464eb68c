/*
 * Finds out where the media of a title can be read from, its title folder or its home copy, and
 * downloads what is missing there; pictures at web addresses are fetched as well. Title files come
 * in through ensureDocFile or resolveItemMedia, reach startDocFileDownload and wait in a queue
 * kept per folder, from which processFinishedDownloads starts them. Folders whose downloads are
 * held have a third list beside the queued and the running one, and these lists own their records
 * and downloads. Groups tie the files of one media folder together, so that waiting pages and
 * items hear of them jointly. Finish signals are answered through queued calls, so no transfer is
 * deleted during its own emission.
 */
#include "net/media/netutils.h"

#include "common/dialogs/linkedmessage.h"
#include "common/files/confinedpath.h"
#include "common/files/folders.h"
#include "common/paths/documentpaths.h"
#include "common/resources/resourcestamp.h"
#include "config/debuglog.h"
#include "config/prefs.h"
#include "document/content/titlefilesinfo.h"
#include "document/content/webitemfiles.h"
#include "document/content/webitemtemplatepage.h"
#include "document/content/webmvideopaths.h"
#include "document/scrivofile.h"
#include "net/downloads/tmpfiledownload.h"
#include "net/downloads/tmpfilestate.h"
#include "net/downloads/writablefolders.h"
#include "net/media/docdownloadgroup.h"
#include "net/media/netutilsdownload.h"
#include "net/media/netutilshost.h"
#include "net/titlefiles/filesfiledownload.h"
#include "scene/items/graphicsfileitem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>

#include <limits>

namespace zt {

namespace {

// Set by the constructor and cleared by the destructor; null in between means that
// scheduleReplyDeletion has to post to the application object instead.
NetUtils *netutilsInstance = nullptr;
// Kept outside the class, so that replies can also be handed over while no NetUtils exists.
QList<QObject *> netutilsPendingDeletions;
void netutilsDeletePending();

// At most this many address downloads run at once.
constexpr int netutilsUrlSlots = 6;
// Pictures at web addresses larger than this are not taken.
constexpr qint64 netutilsUrlSizeLimit = 64 * 1024 * 1024;

// A relative path of a document, a list or a server that stays below its base
// by its name: no NUL, not absolute, no drive letter, no "..".
bool netutilsSafeRelative(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)) || leavesBaseByName(path))
        return false;
    // Backslashes become slashes before the split, so "a\..\b" is caught as well. Whole segments
    // are compared: a name such as "a..b" does not count as "..".
    const QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

// Logs the path and returns false in every case, which startDocFileDownload turns into its result
// 0.
bool netutilsRefuse(const QString &path)
{
    debugLog(QStringLiteral("Soubor \"%1\" leží mimo složku titulu, nestahuje se.").arg(path));
    return false;
}

bool netutilsExists(const QString &path)
{
    return QFileInfo::exists(path);
}

// A template exercise's page comes from the program's own players: what must
// be there is its exercise folder.
bool netutilsTemplateFolderPresent(const QString &path)
{
    const QFileInfo info(path);
    return isWebTemplatePage(info.fileName()) && info.absoluteDir().exists();
}

// A page of an exercise folder that stands alone is no folder yet.
bool netutilsLonePlayerPage(const QString &path)
{
    const QFileInfo info(path);
    if (info.fileName().compare(QLatin1String("swfplay.html"), Qt::CaseInsensitive) != 0)
        return false;
    // The page itself is one of the counted files, so fewer than two means it has no companion.
    // Hidden and system files count as companions, subfolders do not.
    return info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System).size() < 2;
}

QString netutilsDocumentAuthor()
{
    ScrivoFile *document = currentDocument();
    return document ? document->document().createdBy : QString();
}

QString netutilsOpenDocument()
{
    ScrivoFile *document = currentDocument();
    return document && document->isOpen() ? document->fileName() : QString();
}

// Folders are compared as QDir, so a trailing slash does not make a second folder. A list holds at
// most one record per folder, because netutilsRecordFor and netutilsMerge look for an existing one
// before they append.
FolderDownloads *netutilsRecord(const QList<FolderDownloads *> &list, const QString &folder)
{
    for (int i = list.size() - 1; i >= 0; --i)
        if (QDir(list.at(i)->folder) == QDir(folder))
            return list.at(i);
    return nullptr;
}

// Like netutilsRecord, but the record leaves the list and belongs to the caller, who must merge or
// delete it.
FolderDownloads *netutilsTakeRecord(QList<FolderDownloads *> &list, const QString &folder)
{
    for (int i = list.size() - 1; i >= 0; --i)
        if (QDir(list.at(i)->folder) == QDir(folder))
            return list.takeAt(i);
    return nullptr;
}

// A record made here is empty, so the caller has to append a download at once:
// processFinishedDownloads picks an entry from a queued record without asking whether it has one.
FolderDownloads *netutilsRecordFor(QList<FolderDownloads *> &list, const QString &folder)
{
    if (FolderDownloads *record = netutilsRecord(list, folder))
        return record;
    auto *record = new FolderDownloads{folder, {}};
    list.append(record);
    return record;
}

// Takes over the record. When the folder is already listed, its downloads move to the existing
// record and the passed one is deleted, so the caller must not use the pointer afterwards.
void netutilsMerge(QList<FolderDownloads *> &list, FolderDownloads *record)
{
    if (FolderDownloads *existing = netutilsRecord(list, record->folder)) {
        existing->downloads += record->downloads;
        delete record;
    } else {
        list.append(record);
    }
}

// Gives the index of the download with the same server path and target, or -1. The search runs
// from the end, where the latest requests of a queue stand.
int netutilsMatch(const FolderDownloads *record, const QString &serverPath, const QString &relativePath)
{
    for (int i = record->downloads.size() - 1; i >= 0; --i) {
        const NetUtilsDownload *download = record->downloads.at(i);
        if (download->serverPath() == serverPath && QDir(download->relativePath()) == QDir(relativePath))
            return i;
    }
    return -1;
}

int netutilsMatchForward(const FolderDownloads *record, const QString &serverPath, const QString &relativePath)
{
    for (int i = 0; i < record->downloads.size(); ++i) {
        const NetUtilsDownload *download = record->downloads.at(i);
        if (download->serverPath() == serverPath && QDir(download->relativePath()) == QDir(relativePath))
            return i;
    }
    return -1;
}

// Adds a further request to a download, be it new or already under way. The switches are only
// turned on and the priority only rises, so a later, weaker request takes nothing from an earlier
// one: priority 5 asked again with 3 stays 5.
void netutilsUpdate(NetUtilsDownload *download, const QList<int> *ids, DocDownloadGroup *group, int groupIndex,
                    qint64 size, QObject *receiver, const char *slot, bool useHomeCopy, bool moveDirectly,
                    bool replaceExisting, unsigned priority, int pageId, const TitleFilesEntry *listed)
{
    download->takeListedEntry(listed);
    download->addInterests(ids ? *ids : QList<int>(), group, groupIndex, size, receiver, slot);
    if (useHomeCopy)
        download->setUseHomeCopy();
    if (moveDirectly)
        download->setMoveDirectly();
    if (replaceExisting)
        download->setReplaceExisting();
    if (download->priority < priority)
        download->priority = priority;
    if (pageId > 0)
        download->addPageInterest(pageId);
}

void netutilsDeleteAll(QList<FolderDownloads *> &list)
{
    for (FolderDownloads *record : qAsConst(list)) {
        qDeleteAll(record->downloads);
        delete record;
    }
    list.clear();
}

} // namespace

NetUtils::NetUtils(NetUtilsHost *host) : m_host(host)
{
    netutilsInstance = this;
}

NetUtils::~NetUtils()
{
    // The list demands go first, so none of them can report back while the download lists are
    // being taken apart.
    qDeleteAll(m_filesDemands);
    m_filesDemands.clear();
    // The download manager goes with the main window at program exit: no list
    // download may leave a temporary or partial file behind.
    FilesFileDownload::abortAll();
    netutilsDeleteAll(m_runningFolders);
    netutilsDeleteAll(m_queuedFolders);
    netutilsDeleteAll(m_heldFolders);
    qDeleteAll(m_runningUrlDownloads);
    m_runningUrlDownloads.clear();
    qDeleteAll(m_queuedUrlDownloads);
    m_queuedUrlDownloads.clear();
    for (TmpFileState *state : qAsConst(m_finishedUrlFiles)) {
        // A finished picture is removed from disk only while it is still the file that was
        // downloaded; one that was changed since stays, and just its record goes.
        if (state->isUnchanged())
            QFile::remove(state->fileName);
        delete state;
    }
    m_finishedUrlFiles.clear();
    // Downloads were handed pointers to their groups, so the groups are cleared after the
    // downloads are gone.
    DocDownloadGroup::clearAllGroups();
    // Replies still waiting for their deferred deletion go with the manager.
    netutilsDeletePending();
    // A newer instance may have taken the place of this one, and its pointer must survive.
    if (netutilsInstance == this)
        netutilsInstance = nullptr;
}

NetUtils *NetUtils::instance()
{
    return netutilsInstance;
}

// Makes sure one file of the open document is there. The result is 0 for the title folder, 1 for
// the home copy, -1 when a download is under way, -2 when the file cannot be had, and -3 when
// noQueue is set and nothing was under way. The path is rewritten in place with forward slashes.
int NetUtils::ensureDocFile(QString &path, const QString &author, unsigned priority, int pageId,
                            const QList<int> *requesterIds, bool noQueue)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString documentFolder = currentDocumentDir();
    if (documentFolder.isEmpty())
        return -2;
    if (!netutilsSafeRelative(path)) {
        netutilsRefuse(path);
        return -2;
    }
    // State 1 means the home copy is used and 0 the title folder. With -1 neither is settled: the
    // title folder is looked at first, then the home copy.
    const int state = homeFolderState(author);
    const QString homeFolder = homeTitlePath(documentFolder);
    const QString base = state == 1 ? homeFolder : documentFolder;
    if (netutilsExists(base + QLatin1Char('/') + path))
        return state == 1 ? 1 : 0;
    if (state == -1 && netutilsExists(homeFolder + QLatin1Char('/') + path))
        return 1;
    // Files are fetched only for the author of the open document; for another author only what is
    // already on disk counts.
    if (author != netutilsDocumentAuthor())
        return -2;
    const QString titleName = QDir(documentFolder).dirName();
    const QString serverPath = titleName + QLatin1Char('/') + path;
    const QString mirror = prefs().localDocRootMirror;
    if (!mirror.isEmpty()) {
        const QString source = mirror + QLatin1Char('/') + serverPath;
        const QFileInfo sourceInfo(source);
        // A mirror file that resolves to a place outside the mirror is passed over, and the
        // download below is tried instead.
        if (sourceInfo.isFile() && sourceInfo.isReadable() && isResolvedInside(source, mirror)) {
            const QString target = base + QLatin1Char('/') + path;
            if (makePathGrantingAccess(QFileInfo(target).absolutePath()) && copyFileGrantingAccess(source, target))
                return state == 1 ? 1 : 0;
            // With the place unsettled, a copy that failed in the title folder is tried once more
            // in the home folder. When this fails too, the answer is -2 and no download starts,
            // although the server might have the file.
            if (state == -1) {
                const QString home = homeFolder + QLatin1Char('/') + path;
                if (makePathGrantingAccess(QFileInfo(home).absolutePath()) && copyFileGrantingAccess(source, home))
                    return 1;
            }
            return -2;
        }
    }
    // Taking away 2 moves the results of startDocFileDownload out of the way of the folder answers
    // 0 and 1: 1 becomes -1, 0 becomes -2 and -1 becomes -3.
    return startDocFileDownload(serverPath, base, state == -1, path, true, false, priority, pageId, requesterIds,
                                nullptr, 0, 0, nullptr, nullptr, noQueue)
           - 2;
}

// One server path can have failed for several destinations, so all values stored under its key are
// walked, and only a match of the destination counts.
bool NetUtils::isFailed(const QString &serverPath, const QString &destination) const
{
    for (auto it = m_failedFiles.constFind(serverPath); it != m_failedFiles.constEnd() && it.key() == serverPath;
         ++it)
        if (QDir(it.value()) == QDir(destination))
            return true;
    return false;
}

// Takes on one file, or adds the request to a download of the same file. The result is 1 when the
// request was taken, 0 when the path was refused or failed before, and -1 when noQueue forbids a
// new entry. The lists are asked in the order running, queued, held, so one file is not downloaded
// twice into the same place.
int NetUtils::startDocFileDownload(const QString &serverPath, const QString &folder, bool useHomeCopy,
                                   const QString &relativePath, bool moveDirectly, bool replaceExisting,
                                   unsigned priority, int pageId, const QList<int> *requesterIds,
                                   DocDownloadGroup *group, int groupIndex, qint64 expectedSize, QObject *receiver,
                                   const char *slot, bool noQueue, const TitleFilesEntry *listed)
{
    // Names are checked first, then the resolved target, since a link inside the folder can lead
    // out of it although the name looks harmless.
    if (!netutilsSafeRelative(relativePath) || !netutilsSafeRelative(serverPath)
        || !isResolvedInside(folder + QLatin1Char('/') + relativePath, folder))
        return netutilsRefuse(serverPath) ? 1 : 0;
    const QString destination = folder + QLatin1Char('/') + relativePath;
    // With useHomeCopy there are two possible destinations, and the request is turned down only
    // when both have failed.
    if (isFailed(serverPath, destination)
        && (!useHomeCopy || isFailed(serverPath, homeTitlePath(folder) + QLatin1Char('/') + relativePath)))
        return 0;
    if (FolderDownloads *running = netutilsRecord(m_runningFolders, folder)) {
        const int index = netutilsMatchForward(running, serverPath, relativePath);
        if (index >= 0) {
            netutilsUpdate(running->downloads.at(index), requesterIds, group, groupIndex, expectedSize, receiver,
                           slot, useHomeCopy, moveDirectly, replaceExisting, priority, pageId, listed);
            return 1;
        }
    }
    if (FolderDownloads *queued = netutilsRecord(m_queuedFolders, folder)) {
        const int index = netutilsMatch(queued, serverPath, relativePath);
        if (index >= 0) {
            netutilsUpdate(queued->downloads.at(index), requesterIds, group, groupIndex, expectedSize, receiver, slot,
                           useHomeCopy, moveDirectly, replaceExisting, priority, pageId, listed);
            // The last place is the preferred one among equal priorities, because the choice in
            // processFinishedDownloads runs from the end and changes only for a strictly higher
            // priority. With priorities 2, 5, 5 the entry at index 2 is taken.
            queued->downloads.swapItemsAt(index, queued->downloads.size() - 1);
            return 1;
        }
    }
    NetUtilsDownload *download = nullptr;
    FolderDownloads *held = netutilsRecord(m_heldFolders, folder);
    const int heldIndex = held ? netutilsMatch(held, serverPath, relativePath) : -1;
    // Only raising what is already under way (running, queued or held while
    // a page's items are made): nothing new is queued.
    if (noQueue && heldIndex < 0)
        return -1;
    if (held) {
        const int index = heldIndex;
        if (index >= 0) {
            // A held download that is asked for by name leaves the held list and is queued again;
            // the other downloads of its folder stay held. If it was suspended, it keeps its
            // transfer and is resumed later.
            download = held->downloads.takeAt(index);
            if (download->priority < priority)
                download->priority = priority;
            // Empty records are removed at once, so that a listed record has at least one
            // download.
            if (held->downloads.isEmpty()) {
                m_heldFolders.removeOne(held);
                delete held;
            }
        }
    }
    if (!download)
        download = new NetUtilsDownload(serverPath, folder, relativePath, priority);
    netutilsUpdate(download, requesterIds, group, groupIndex, expectedSize, receiver, slot, useHomeCopy, moveDirectly,
                   replaceExisting, priority, pageId, listed);
    netutilsRecordFor(m_queuedFolders, folder)->downloads.append(download);
    // This may start the download at once, or drop it if the start fails, so the pointer is not
    // used after this call.
    processFinishedDownloads();
    return 1;
}

// Finished downloads that were not collected yet are still in the running list and count as well.
int NetUtils::countDownloads(const QString &folder, bool includeHeld) const
{
    int count = 0;
    if (const FolderDownloads *record = netutilsRecord(m_runningFolders, folder))
        count += record->downloads.size();
    if (const FolderDownloads *record = netutilsRecord(m_queuedFolders, folder))
        count += record->downloads.size();
    if (includeHeld)
        if (const FolderDownloads *record = netutilsRecord(m_heldFolders, folder))
            count += record->downloads.size();
    return count;
}

// Adds up what is left over all three lists, so held downloads are part of the figure.
qint64 NetUtils::remainingBytesForFolder(const QString &folder) const
{
    qint64 bytes = 0;
    for (const QList<FolderDownloads *> *list : {&m_runningFolders, &m_queuedFolders, &m_heldFolders})
        if (const FolderDownloads *record = netutilsRecord(*list, folder))
            for (const NetUtilsDownload *download : record->downloads)
                bytes += download->remainingBytes();
    return bytes;
}

int NetUtils::totalDownloadCount() const
{
    int count = 0;
    for (const QList<FolderDownloads *> *list : {&m_queuedFolders, &m_runningFolders, &m_heldFolders})
        for (const FolderDownloads *record : *list)
            count += record->downloads.size();
    return count;
}

// Tells how large the next download may be, or -1 when none may start. Slots are counted over all
// folders, but bytes only for the given folder, or for all when it is null. Three running
// downloads of 3,000,000 bytes together leave one slot and a budget of 1,000,000; with 50,000
// bytes together the size would not be limited.
qint64 NetUtils::startBudget(const QString *folder) const
{
    int freeSlots = 4;
    qint64 bytes = 0;
    for (int i = m_runningFolders.size() - 1; i >= 0; --i) {
        const FolderDownloads *record = m_runningFolders.at(i);
        freeSlots -= record->downloads.size();
        if (freeSlots < 0)
            return -1;
        if (!folder || QDir(record->folder) == QDir(*folder))
            for (const NetUtilsDownload *download : record->downloads) {
                const qint64 size = download->totalSize();
                // Guards the sum against overflow: a total that no longer fits counts as a full
                // load.
                if (size > 0 && bytes > std::numeric_limits<qint64>::max() - size)
                    return -1;
                // A size of zero or less adds nothing to the load.
                bytes += qMax<qint64>(size, 0);
            }
    }
    // With four downloads running, a fifth may still start if it has at most 100000 bytes. Once
    // five are running, the loop above has already returned -1.
    if (freeSlots == 0)
        return 100000;
    if (bytes < 100000)
        return std::numeric_limits<qint64>::max();
    if (bytes < 1000000)
        return 10000000;
    if (bytes < 10000000)
        return 1000000;
    return 100000;
}

// Works in two steps: it first takes the results of ended downloads out of the running lists, then
// fills the freed slots from the queue. It is called after each change of the lists, so a call
// with nothing to do is normal.
void NetUtils::processFinishedDownloads()
{
    bool docMayBeFinished = false;
    // Both loops run backwards, because entries and whole records are removed on the way.
    for (int r = m_runningFolders.size() - 1; r >= 0; --r) {
        FolderDownloads *record = m_runningFolders.at(r);
        for (int d = record->downloads.size() - 1; d >= 0; --d) {
            NetUtilsDownload *download = record->downloads.at(d);
            const int state = download->transferState();
            if (state == 0)
                continue;
            download->takeResult();
            if (state == -1) {
                // A failure is remembered with its destination, and isFailed then keeps the file
                // from being queued again for that place. If the home copy was allowed, that
                // destination is marked too.
                m_failedFiles.insert(download->serverPath(), download->destinationPath(false));
                if (download->useHomeCopy())
                    m_failedFiles.insert(download->serverPath(), download->destinationPath(true));
            }
            record->downloads.removeAt(d);
            download->delivered = true;
            // Deletion waits for the event loop, since this function can be reached from calls
            // that still stand on the stack.
            download->deleteLater();
        }
        if (record->downloads.isEmpty()) {
            m_runningFolders.removeAt(r);
            delete record;
            docMayBeFinished = true;
        }
    }
    bool shownCollected = false;
    QSet<int> shownIds;
    int shownPage = 0;
    // While starts are held, ended downloads are still collected above; just nothing new begins.
    while (!m_startsHeld && !m_queuedFolders.isEmpty()) {
        // Asked again in each round. The folder of the open document goes before all others as
        // long as it has something queued.
        const QString current = currentDocumentDir();
        FolderDownloads *record = current.isEmpty() ? nullptr : netutilsRecord(m_queuedFolders, current);
        const bool currentRecord = record != nullptr;
        qint64 budget;
        if (record) {
            // For the open document only its own running bytes limit the size, so a large transfer
            // of another folder takes a slot but does not shrink this budget.
            budget = startBudget(&current);
        } else {
            budget = startBudget(nullptr);
            // The other folders take turns through m_nextFolder, which is kept between calls and
            // wraps to 0 at the end of the list.
            if (m_nextFolder >= m_queuedFolders.size())
                m_nextFolder = 0;
            record = m_queuedFolders.at(m_nextFolder);
        }
        if (budget < 0)
            break;
        int choice = -1;
        if (currentRecord) {
            // The host is asked at most once per call, and only when the open document has
            // something queued.
            if (!shownCollected && m_host) {
                shownIds = m_host->shownItemIds(shownPage);
                shownCollected = true;
            }
            // Downloads wanted by what is shown come first, whatever the priority of the others;
            // among them the highest priority wins.
            for (int i = record->downloads.size() - 1; i >= 0; --i) {
                NetUtilsDownload *download = record->downloads.at(i);
                if (!download->isWantedFor(shownIds, shownPage))
                    continue;
                if (choice < 0 || download->priority > record->downloads.at(choice)->priority)
                    choice = i;
            }
        }
        // Nothing shown needs a file of this folder, or the folder is not the open document's: the
        // highest priority decides alone.
        if (choice < 0)
            for (int i = record->downloads.size() - 1; i >= 0; --i)
                if (choice < 0 || record->downloads.at(i)->priority > record->downloads.at(choice)->priority)
                    choice = i;
        NetUtilsDownload *download = record->downloads.at(choice);
        // A chosen download that is too large ends the whole round, and no smaller one is let past
        // it. It gets its turn when running transfers end and the budget grows.
        if (budget < download->totalSize())
            break;
        record->downloads.removeAt(choice);
        // Copied because the record may be deleted two steps further down, while the folder is
        // still needed for the running list.
        const QString folder = record->folder;
        if (record->downloads.isEmpty()) {
            m_queuedFolders.removeOne(record);
            delete record;
        }
        if (!currentRecord)
            ++m_nextFolder;
        // A download that could not be started has already been given up by startQueuedDownload,
        // so the loop simply goes on with the next one.
        if (startQueuedDownload(download))
            netutilsRecordFor(m_runningFolders, folder)->downloads.append(download);
    }
    // Sent after the lists are settled. The folder may still have queued downloads or have
    // received new ones in the loop above, so receivers must check for themselves.
    if (docMayBeFinished)
        emit downloadsOfSomeDocMayBeFinished();
}

// Starts a new transfer or resumes a suspended one. The download is in no list at this moment, so
// on failure it is disposed of here, and the caller must not touch it after false.
bool NetUtils::startQueuedDownload(NetUtilsDownload *download)
{
    bool started = false;
    if (!download->transfer()) {
        if (TmpFileDownload *transfer = download->start())
            started = bool(connect(transfer, &TmpFileDownload::finished, this, &NetUtils::onDownloadFileFinished,
                                   Qt::DirectConnection));
    } else {
        // The finished signal was connected at the first start; connecting it again would report
        // the end twice.
        started = download->transfer()->resume();
    }
    if (!started) {
        download->delivered = true;
        download->deleteLater();
    }
    return started;
}

void NetUtils::onDownloadFileFinished()
{
    // The transfer's own emission must end before it is deleted.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The lists are brought up to date before the signal, so receivers that count
            // downloads see the new state. If this object is gone by then, Qt drops the queued
            // call.
            processFinishedDownloads();
            emit downloadOfSomeFileMayBeFinished();
        },
        Qt::QueuedConnection);
}

// Puts all unfinished downloads of a folder aside until releaseFolderDownloads. Queued ones move
// over as they are, and running ones are suspended but keep their transfers.
void NetUtils::holdFolderDownloads(const QString &folder)
{
    if (FolderDownloads *queued = netutilsTakeRecord(m_queuedFolders, folder))
        netutilsMerge(m_heldFolders, queued);
    if (FolderDownloads *running = netutilsRecord(m_runningFolders, folder)) {
        for (int i = running->downloads.size() - 1; i >= 0; --i) {
            NetUtilsDownload *download = running->downloads.at(i);
            // A transfer that has ended stays in the running list, so that the call at the end
            // collects its result in the usual way.
            if (download->transferState() != 0)
                continue;
            download->transfer()->suspend();
            running->downloads.removeAt(i);
            netutilsRecordFor(m_heldFolders, folder)->downloads.append(download);
        }
        if (running->downloads.isEmpty()) {
            m_runningFolders.removeOne(running);
            delete running;
        }
    }
    // The slots freed by the suspended transfers go to other folders right away.
    processFinishedDownloads();
}

// Held downloads go back to the queue and not straight to the running list, so the slot and size
// limits apply to them as to new ones. They are appended behind what was queued for the folder in
// the meantime.
void NetUtils::releaseFolderDownloads(const QString &folder)
{
    if (FolderDownloads *held = netutilsTakeRecord(m_heldFolders, folder))
        netutilsMerge(m_queuedFolders, held);
    processFinishedDownloads();
}

void NetUtils::cancelFolderDownloads(const QString &folder)
{
    QList<FolderDownloads *> taken;
    // All records leave the lists before anything is aborted, so nothing that runs during the
    // abort can find a download that is about to be deleted.
    for (QList<FolderDownloads *> *list : {&m_queuedFolders, &m_heldFolders, &m_runningFolders})
        if (FolderDownloads *record = netutilsTakeRecord(*list, folder))
            taken.append(record);
    if (taken.isEmpty())
        return;
    for (FolderDownloads *record : qAsConst(taken)) {
        // takeResult is not called here, so even a transfer that has ended but was not collected
        // yet delivers nothing through it.
        for (NetUtilsDownload *download : qAsConst(record->downloads)) {
            download->delivered = true;
            if (download->transfer())
                download->transfer()->abort();
            delete download;
        }
        delete record;
    }
    processFinishedDownloads();
    // Both signals are sent only if the folder had downloads, and after the freed slots were
    // filled again.
    emit downloadOfSomeFileMayBeFinished();
    emit downloadsOfSomeDocMayBeFinished();
}

void NetUtils::scheduleReplyDeletion(QObject *reply)
{
    // A reply listed twice would be deleted twice.
    if (!reply || netutilsPendingDeletions.contains(reply))
        return;
    netutilsPendingDeletions.append(reply);
    // From the event loop, once the reply's own signals are over; one run
    // takes every reply handed over until then.
    if (netutilsInstance)
        QMetaObject::invokeMethod(netutilsInstance, &NetUtils::deleteLaterNetworkReplySlot, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { netutilsDeletePending(); }, Qt::QueuedConnection);
}

void NetUtils::deleteLaterNetworkReplySlot()
{
    netutilsDeletePending();
}

namespace {
void netutilsDeletePending()
{
    // The list is copied and emptied first, so that a reply handed over during these deletions
    // goes into a fresh list and waits for its own run.
    const QList<QObject *> pending = netutilsPendingDeletions;
    netutilsPendingDeletions.clear();
    for (QObject *reply : pending) {
        // The parent must be read before the reply is deleted. It is deleted along with the reply,
        // so a reply may be handed over only when its parent can go too; a missing parent does no
        // harm.
        QObject *owner = reply->parent();
        delete reply;
        delete owner;
    }
}
} // namespace

// Web addresses.

bool NetUtils::startUrlDownload(UrlDownload *record)
{
    // The record joins the running list only when everything has worked. After false it still
    // belongs to the caller, who has to delete it.
    TmpFileDownload *transfer = record->start();
    if (!transfer)
        return false;
    transfer->sizeLimit = netutilsUrlSizeLimit;
    if (!connect(transfer, &TmpFileDownload::finished, this, &NetUtils::onDownloadFileFinishedAny,
                 Qt::DirectConnection))
        return false;
    m_runningUrlDownloads.append(record);
    return true;
}

// Returns the local file of a web picture if it is already there, otherwise an empty string while
// the fetch is set going. An address that is refused or has failed gives the same empty string;
// the item learns of success later through refreshItems.
QString NetUtils::fetchUrlFile(const QString &url, int requesterId)
{
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    if (TmpFileState *state = m_finishedUrlFiles.value(url)) {
        // A downloaded file that was changed or removed since is not used any more: its entry is
        // dropped and the address is fetched again below.
        if (state->isUnchanged())
            return state->fileName;
        delete m_finishedUrlFiles.take(url);
    }
    if (m_failedUrls.contains(url))
        return QString();
    // The same address is fetched once for all items; a further requester is only added to the
    // record, so that it is refreshed too.
    for (UrlDownload *record : qAsConst(m_runningUrlDownloads))
        if (record->url == url) {
            record->addItemId(requesterId);
            return QString();
        }
    for (int i = m_queuedUrlDownloads.size() - 1; i >= 0; --i)
        if (m_queuedUrlDownloads.at(i)->url == url) {
            m_queuedUrlDownloads.at(i)->addItemId(requesterId);
            // Queued addresses are taken from the end, so the one asked for last is fetched next.
            m_queuedUrlDownloads.swapItemsAt(i, m_queuedUrlDownloads.size() - 1);
            return QString();
        }
    auto *record = new UrlDownload(url);
    record->addItemId(requesterId);
    if (m_runningUrlDownloads.size() < netutilsUrlSlots) {
        // An address that could not be started is not marked as failed, so a later call tries it
        // again.
        if (!startUrlDownload(record))
            delete record;
    } else {
        m_queuedUrlDownloads.append(record);
    }
    return QString();
}

void NetUtils::onDownloadFileFinishedAny()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (int i = m_runningUrlDownloads.size() - 1; i >= 0; --i) {
                UrlDownload *record = m_runningUrlDownloads.at(i);
                // A record that has no transfer any more is treated as failed, so it cannot block
                // a slot for good.
                const int state = record->transfer ? record->transfer->state() : -1;
                if (state == 0)
                    continue;
                m_runningUrlDownloads.removeAt(i);
                std::unique_ptr<TmpFileState> kept;
                // The kept file has to be taken out before releaseTransfer lets the transfer go.
                if (record->transfer)
                    kept = record->transfer->takeKeptFile();
                record->releaseTransfer();
                if (!kept) {
                    // Only a real failure is remembered. An end in another state without a file
                    // leaves the address open for a new request.
                    if (state == -1)
                        m_failedUrls.insert(record->url);
                } else {
                    // insert would overwrite an older entry without deleting its state object.
                    delete m_finishedUrlFiles.take(record->url);
                    m_finishedUrlFiles.insert(record->url, kept.release());
                    // Items are refreshed after the file is entered, so that a fetchUrlFile call
                    // made from there finds it.
                    record->refreshItems(m_host);
                }
                delete record;
            }
            // A start that fails leaves the slot free, and the loop goes on to the next queued
            // address until the slots are full or the queue is empty.
            while (m_runningUrlDownloads.size() < netutilsUrlSlots && !m_queuedUrlDownloads.isEmpty()) {
                UrlDownload *record = m_queuedUrlDownloads.takeLast();
                if (!startUrlDownload(record))
                    delete record;
            }
        },
        Qt::QueuedConnection);
}

// Item media resolution.

void NetUtils::registerWaits(DocDownloadGroup *group, const QString &path, int waitPageId, int waitItemId)
{
    // An id of 0 means that no page or no item is waiting.
    if (waitPageId != 0)
        group->addPageWait(waitPageId, path);
    if (waitItemId != 0)
        group->addItemWait(waitItemId, path);
}

// Answers where an item's media can be read: 0 for the title folder, 1 for the home copy, -1 when
// files are on their way and the given page or item was registered as waiting. It also answers 0
// without an open document and for a refused path.
int NetUtils::resolveItemMedia(QString &path, bool singleFile, const QString &author, int webItemId,
                               unsigned priority, int pageId, int waitPageId, int waitItemId, bool videoPlayerPage,
                               bool allowFetch)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (currentDocumentDir().isEmpty())
        return 0;
    const bool isAuthor = author == netutilsDocumentAuthor();
    QStringList files;
    QString exerciseFolder;
    QString templateName;
    ResourceStamp stamp;
    // An item id counts only when it is positive, the author is the document's own and the file
    // list of the item could be read. Otherwise it becomes 0 and the media is treated as a plain
    // path.
    if (!(webItemId > 0 && isAuthor
          && readWebItemFiles(files, exerciseFolder, templateName, stamp, path, singleFile, webItemId)))
        webItemId = 0;
    if (!netutilsSafeRelative(path)) {
        netutilsRefuse(path);
        return 0;
    }
    const int state = homeFolderState(author);
    const int status = DocDownloadGroup::groupStatus(path, webItemId, stamp);
    // A group is already fetching this media, so the caller joins its waits and no second group is
    // made.
    if (status == 1) {
        if (DocDownloadGroup *group = DocDownloadGroup::findGroupForPath(path, webItemId))
            registerWaits(group, path, waitPageId, waitItemId);
        return -1;
    }
    // Nothing is fetched in these cases. With a settled place that place is the answer; with an
    // unsettled one the functions below look into the title folder and otherwise answer 1 before
    // any download.
    if (status == -1 || !isAuthor) {
        if (state == 0 || state == 1)
            return state;
        if (!allowFetch)
            return 0;
    }
    if (webItemId > 0)
        return resolveWebItem(files, path, exerciseFolder, templateName, state, status, webItemId, priority, pageId,
                              waitPageId, waitItemId, stamp);
    return resolveSinglePath(path, singleFile, isAuthor, state, status, priority, pageId, waitPageId, waitItemId,
                             videoPlayerPage);
}

int NetUtils::resolveWebItem(QStringList files, const QString &path, const QString &exerciseFolder,
                             const QString &templateName, int state, int status, int webItemId, unsigned priority,
                             int pageId, int waitPageId, int waitItemId, const ResourceStamp &stamp)
{
    const QString titleFolder = currentDocumentDir();
    const QString homeFolder = homeTitlePath(titleFolder);
    const QString base = state == 1 ? homeFolder : titleFolder;
    const QString titleName = QDir(titleFolder).dirName();
    // Names that would leave the title folder are no files of it.
    for (int i = files.size() - 1; i >= 0; --i)
        if (!netutilsSafeRelative(files.at(i))) {
            netutilsRefuse(files.at(i));
            files.removeAt(i);
        }
    auto missingIn = [&](const QString &folder, int i) {
        return !netutilsExists(folder + QLatin1Char('/') + files.at(i));
    };
    // One set of bits per file: 1 means missing in the base folder, 2 missing in the home copy, 16
    // present in the mirror. A file missing in both places that the mirror has is 1 + 2 + 16 = 19.
    QByteArray flags(files.size(), '\0');
    int last = -1;
    for (int i = files.size() - 1; i >= 0; --i)
        if (missingIn(base, i)) {
            last = i;
            break;
        }
    if (last < 0)
        return state == 1 ? 1 : 0;
    // The place is settled, so only the base folder counts and the home bit stays unused.
    if (state == 0 || state == 1) {
        for (int i = 0; i <= last; ++i)
            if (missingIn(base, i))
                flags[i] = char(flags.at(i) | 1);
    } else {
        if (status != 0)
            return 1;
        // For these templates a file may lie in either folder. If files 1 and 2 of four are
        // missing in both and file 3 only in the title folder, last is 3, found is 2 and the flags
        // become 0, 3, 3, 0.
        if (templateName.startsWith(QLatin1String("tmpl"))) {
            int found = -1;
            for (int i = last; i >= 0; --i)
                if (missingIn(base, i) && missingIn(homeFolder, i)) {
                    found = i;
                    break;
                }
            if (found < 0)
                return 1;
            for (int i = 0; i < files.size(); ++i)
                flags[i] = i == found ? 3 : i > found ? 0 : (missingIn(base, i) && missingIn(homeFolder, i) ? 3 : 0);
        } else {
            // Other exercises must be complete in one folder. A complete home copy is the answer
            // at once; otherwise the gaps of both folders are noted, so that either one can be
            // filled below.
            bool homeMissing = false;
            for (int i = files.size() - 1; i >= 0; --i)
                if (missingIn(homeFolder, i)) {
                    homeMissing = true;
                    for (int j = 0; j <= i; ++j)
                        if (missingIn(homeFolder, j))
                            flags[j] = char(flags.at(j) | 2);
                    break;
                }
            if (!homeMissing)
                return 1;
            for (int i = 0; i <= last; ++i)
                if (missingIn(base, i))
                    flags[i] = char(flags.at(i) | 1);
        }
    }
    const QString mirror = prefs().localDocRootMirror;
    const QString mirrorPrefix = mirror + QLatin1Char('/') + titleName + QLatin1Char('/');
    bool homeMirrorTried = false;
    unsigned copied = 0;
    bool allCopied = false;
    bool copyTried = false;
    if (!mirror.isEmpty()) {
        int missing = 0;
        for (int i = 0; i < files.size(); ++i) {
            if (!flags.at(i))
                continue;
            if (netutilsExists(mirrorPrefix + files.at(i)))
                flags[i] = char(flags.at(i) | 16);
            else
                missing |= flags.at(i);
        }
        // What the mirror lacks is missing in the title folder only, so the mirror can complete
        // the home copy but not the title folder. The home copy is therefore filled first.
        if (state == -1 && (missing & 3) == 1) {
            homeMirrorTried = true;
            if (copyFlaggedFromMirror(copied, flags, 2, files, mirrorPrefix, homeFolder + QLatin1Char('/')))
                return 1;
        }
        copyTried = true;
        // The bits shall tell how copying into the base folder went, without traces of the attempt
        // in the home copy. They help to choose the target below.
        copied = 0;
        allCopied = copyFlaggedFromMirror(copied, flags, 1, files, mirrorPrefix, base + QLatin1Char('/'));
        if (allCopied)
            return state == 1 ? 1 : 0;
    }
    // mask picks the flag bit whose files are downloaded, and target the folder they go to: 1 and
    // 0 for the title folder, 2 and 1 for an unsettled place that ends in the home copy. A settled
    // home copy has mask 1, since there it is the base folder itself.
    int mask = 1;
    int target = state == 1 ? 1 : 0;
    if (state == -1) {
        const bool someCopied = copyTried && (copied & 1);
        const bool someFailed = copyTried && (copied & 2);
        // Copying from the mirror has just shown that the title folder can be written to, so it
        // needs no further test.
        if (someCopied && !someFailed) {
            mask = 1;
            target = 0;
        } else {
            QStringList below;
            for (const QString &file : qAsConst(files))
                if (file.startsWith(exerciseFolder, Qt::CaseInsensitive))
                    below.append(file.mid(exerciseFolder.size()));
            const bool onlyFailed = someFailed && !someCopied;
            // If every attempted copy failed, the title folder is given up without asking. With
            // mixed results or no attempt, folderAcceptsFiles decides.
            if (!onlyFailed
                && folderAcceptsFiles(titleFolder, exerciseFolder, QDateTime::currentMSecsSinceEpoch(), below, false)) {
                mask = 1;
                target = 0;
            } else {
                mask = 2;
                target = 1;
                if (!mirror.isEmpty() && !homeMirrorTried) {
                    unsigned homeCopied = 0;
                    if (copyFlaggedFromMirror(homeCopied, flags, 2, files, mirrorPrefix, homeFolder + QLatin1Char('/')))
                        return 1;
                }
            }
        }
    }
    // Copied files have lost their bit in copyFlaggedFromMirror, so they are not downloaded once
    // more.
    QStringList wanted;
    for (int i = 0; i < files.size(); ++i)
        if (flags.at(i) & mask)
            wanted.append(files.at(i));
    const QString key = mediaFolderKey(path);
    if (key.isEmpty())
        return (state == 0 || state == 1) ? state : 0;
    auto *group = new DocDownloadGroup(netutilsOpenDocument(), titleFolder, state, key, webItemId, stamp);
    group->location = qint8(target);
    // The number of files must be known before the first download is queued, because a file that
    // failed earlier is reported as arrived inside the loop below.
    group->expectFiles(wanted.size(), QString(), QString());
    const QString targetFolder = target == 0 ? titleFolder : homeFolder;
    if (wanted.isEmpty()) {
        registerWaits(group, path, waitPageId, waitItemId);
        // Index -1 stands for no particular file. When fileArrived returns true the group is over,
        // and whoever called it has to destroy and delete it.
        if (group->fileArrived(-1, nullptr)) {
            group->destroy();
            delete group;
        }
        return -1;
    }
    for (int i = 0; i < wanted.size(); ++i) {
        const QString &entry = wanted.at(i);
        const int queued = startDocFileDownload(titleName + QLatin1Char('/') + entry, targetFolder, false, entry, true,
                                                false, priority, pageId, nullptr, group, i, 0, nullptr, nullptr, false);
        // Its files failed before: the group ends here, before it has waits,
        // and the caller shows what is there (the page being built is not
        // shown again from inside its own building).
        if (queued == 0 && group->fileArrived(i, nullptr)) {
            group->destroy();
            delete group;
            return (state == 0 || state == 1) ? state : 0;
        }
    }
    registerWaits(group, path, waitPageId, waitItemId);
    return -1;
}

// Resolves media without a file list of its own item: looks on disk, copies from the mirror, and
// then fetches either the one file or its whole media folder through the title's file list. The
// results are those of resolveItemMedia.
int NetUtils::resolveSinglePath(const QString &path, bool singleFile, bool isAuthor, int state, int status,
                                unsigned priority, int pageId, int waitPageId, int waitItemId, bool videoPlayerPage)
{
    const QString titleFolder = currentDocumentDir();
    const QString homeFolder = homeTitlePath(titleFolder);
    const QString base = state == 1 ? homeFolder : titleFolder;
    const QString titleName = QDir(titleFolder).dirName();
    const QString file = base + QLatin1Char('/') + path;
    const QString name = QFileInfo(path).fileName();
    const bool isPlayerPage = name.compare(QLatin1String("swfplay.html"), Qt::CaseInsensitive) == 0;
    auto present = [](const QString &full) {
        return QFileInfo(full).isFile() && !netutilsLonePlayerPage(full);
    };
    if (netutilsTemplateFolderPresent(file))
        return state == 1 ? 1 : 0;
    if (netutilsExists(file)) {
        if (!netutilsLonePlayerPage(file))
            return state == 1 ? 1 : 0;
        // The player page alone is of no use, so the whole folder is fetched even if only the page
        // was asked for.
        singleFile = false;
    }
    if (state == -1) {
        if (isAuthor && status == 0) {
            const QString home = homeFolder + QLatin1Char('/') + path;
            if (netutilsTemplateFolderPresent(home))
                return 1;
            if (netutilsExists(home)) {
                if (!netutilsLonePlayerPage(home))
                    return 1;
                singleFile = false;
            }
        } else {
            // For another author, or with a group status other than 0, the home copy is named
            // without a check whether the file is there.
            return 1;
        }
    }
    const QString key = mediaFolderKey(path);
    if (key.isEmpty())
        return state != 0 ? 1 : 0;
    const unsigned bits = copyMirrorFolder(base, key);
    // Bit 2 means something had to be copied and bit 4 that at least one copy worked. Only when no
    // copy into the title folder worked is the home copy filled from the mirror.
    if (bits & 2) {
        if (bits & 4) {
            if (present(file) || (isPlayerPage && QFileInfo(file).isFile() && !netutilsLonePlayerPage(file)))
                return state == 1 ? 1 : 0;
        } else if (state == -1) {
            const unsigned homeBits = copyMirrorFolder(homeFolder, key);
            if ((homeBits & 4) && present(homeFolder + QLatin1Char('/') + path))
                return 1;
        }
    }
    ResourceStamp stamp;
    auto *group = new DocDownloadGroup(netutilsOpenDocument(), titleFolder, state, key, 0, stamp);
    group->fileName = name;
    group->videoPlayerPage = videoPlayerPage;
    // Priority and page are stored in the group because its downloads may start much later, when
    // the title's file list has arrived.
    group->priority = priority;
    group->pageId = pageId;
    // The hint passes on what the mirror copy showed: 0 after a copy into the title folder worked,
    // 1 after all of them failed, and the present time when nothing had to be copied.
    if (state == -1)
        group->locationHint = !(bits & 2) ? QDateTime::currentMSecsSinceEpoch() : ((bits & 4) ? 0 : 1);
    if (!singleFile) {
        // A group that ends while the list is read (nothing to fetch, or
        // files that failed before) ends before it has waits.
        if (!demandFilesList(group))
            return state != 0 ? 1 : 0;
        // The group may be deleted by now, so its pointer is only compared with the live ones and
        // not followed.
        if (!DocDownloadGroup::liveGroups().contains(group))
            return state == 1 ? 1 : 0;
        registerWaits(group, path, waitPageId, waitItemId);
        return -1;
    }
    group->decideLocation({name});
    const QString relative = key + QLatin1Char('/') + name;
    const int queued = startDocFileDownload(titleName + QLatin1Char('/') + relative, group->targetFolder(), false,
                                            relative, false, false, priority, pageId, nullptr, group, 0, 0, nullptr,
                                            nullptr, false);
    if (queued == 0) {
        // The location must be read before the group is deleted.
        const int location = group->location;
        group->destroy();
        delete group;
        return location;
    }
    registerWaits(group, path, waitPageId, waitItemId);
    return -1;
}

// Copies a folder of the mirror with its subfolders and returns bits: 1 when the mirror has a
// file, 2 when one was missing in the target, 4 when a copy worked. The bits of subfolders are
// joined in, so 4 does not promise that every copy worked.
unsigned NetUtils::copyMirrorFolder(const QString &folder, const QString &relativeFolder)
{
    const QString mirror = prefs().localDocRootMirror;
    if (mirror.isEmpty())
        return 0;
    unsigned bits = 0;
    // The title's name is taken from the last part of the target folder, so the given folder has
    // to end in it.
    const QString source =
        mirror + QLatin1Char('/') + QDir(folder).dirName() + QLatin1Char('/') + relativeFolder;
    const QDir sourceDir(source);
    const QFileInfoList entries =
        sourceDir.entryInfoList(QDir::Files | QDir::Readable | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (!isResolvedInside(entry.filePath(), mirror))
            continue;
        const QString target = folder + QLatin1Char('/') + relativeFolder + QLatin1Char('/') + entry.fileName();
        // A file that is already in the target is left as it is and not replaced by the mirror's.
        if (netutilsExists(target)) {
            bits |= 1;
            continue;
        }
        if (makePathGrantingAccess(QFileInfo(target).absolutePath())
            && copyFileGrantingAccess(entry.filePath(), target))
            bits |= 7;
        else
            bits |= 3;
    }
    const QStringList folders = sourceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &sub : folders)
        bits |= copyMirrorFolder(folder, relativeFolder + QLatin1Char('/') + sub);
    return bits;
}

// Copies the files that carry a bit of mask, and returns true if none of them is left over, also
// when there was none. In copied, bit 1 is added for a success and bit 2 for a failure; the caller
// clears it beforehand.
bool NetUtils::copyFlaggedFromMirror(unsigned &copied, QByteArray &flags, int mask, const QStringList &files,
                                     const QString &sourcePrefix, const QString &targetPrefix)
{
    bool all = true;
    for (int i = files.size() - 1; i >= 0; --i) {
        if (!(flags.at(i) & mask))
            continue;
        // A file the mirror does not have makes the result false, but is no failed copy: it says
        // nothing about whether the target can be written to.
        if (!(flags.at(i) & 16)) {
            all = false;
            continue;
        }
        const QString target = targetPrefix + files.at(i);
        if (makePathGrantingAccess(QFileInfo(target).absolutePath())
            && copyFileGrantingAccess(sourcePrefix + files.at(i), target)) {
            // Only the bits of the filled folder are cleared: 19 with mask 1 becomes 18, so the
            // file still counts as missing in the home copy.
            flags[i] = char(flags.at(i) & ~mask);
            copied |= 1;
        } else {
            copied |= 2;
            all = false;
        }
    }
    return all;
}

// Title file lists for groups.

bool NetUtils::demandFilesList(DocDownloadGroup *group)
{
    // Returns true while the group lives on, waiting for the list or for files, and false when it
    // has ended and must not be used. The list is looked for in the open document, then in a
    // running demand, then on disk, and is requested only after that.
    if (group->filesDemand)
        return true;
    const QString listPath = storedFilesListPath(group->key->documentPath);
    const bool openDocument =
        !netutilsOpenDocument().isEmpty() && QDir(netutilsOpenDocument()) == QDir(group->key->documentPath);
    if (openDocument) {
        ScrivoFile *document = currentDocument();
        const TitleFilesInfo &kept = document->titleFilesInfo();
        if (kept.isValid())
            return filesOfMediaFolder(group, kept);
    }
    // Groups that need the same list share one demand, and ffdFinishedSlot serves them all when it
    // ends.
    for (FilesFileDemand *demand : qAsConst(m_filesDemands))
        if (samePath(demand->listPath(), listPath)) {
            group->filesDemand = demand;
            return true;
        }
    TitleFilesInfo list;
    LinkedMessage error;
    bool localFailure = false;
    auto *demand = new SharedFilesFileDemand(listPath);
    // With a last argument of 0 a result of 0 means the list is at hand; the call with 1 further
    // down is the one that can leave a demand pending.
    int result = demand->start(error, localFailure, list, 0);
    // While the place is unsettled, a list stored in the title folder will do as well.
    if (result != 0 && group->key->homeState == -1
        && readStoredFilesList(group->key->titleFolder + QLatin1Char('/') + QFileInfo(listPath).fileName(), list)
               == 0)
        result = 0;
    if (result != 0) {
        result = demand->start(error, localFailure, list, 1);
        if (result < 0) {
            delete demand;
            DocDownloadGroup::abandon(group);
            return false;
        }
        // Neither an error nor a list yet: the demand is kept, and the group goes on when
        // ffdFinished arrives.
        if (result != 0) {
            group->filesDemand = demand;
            m_filesDemands.append(demand);
            connect(demand, &FilesFileDemand::ffdFinished, this, &NetUtils::ffdFinishedSlot, Qt::DirectConnection);
            return true;
        }
    }
    delete demand;
    // Kept in the document, so the next group of this title is answered without reading the list
    // again.
    if (openDocument)
        currentDocument()->setTitleFilesInfo(list);
    return filesOfMediaFolder(group, list);
}

void NetUtils::ffdFinishedSlot()
{
    auto *demand = qobject_cast<FilesFileDemand *>(sender());
    if (!demand)
        return;
    // Taken out first, so that a group made while the others are served does not attach itself to
    // a demand that has ended.
    m_filesDemands.removeOne(demand);
    const QList<DocDownloadGroup *> groups = DocDownloadGroup::groupsWaitingOn(demand);
    TitleFilesInfo list;
    LinkedMessage error;
    bool localFailure = false;
    const int result = demand->start(error, localFailure, list, 0);
    if (result == 0) {
        const QString open = netutilsOpenDocument();
        // Another document may have been opened during the wait; the list is stored only if it
        // belongs to the one open now.
        if (!open.isEmpty() && samePath(storedFilesListPath(open), demand->listPath()))
            currentDocument()->setTitleFilesInfo(list);
        for (DocDownloadGroup *group : groups) {
            // Cleared before the call, because filesOfMediaFolder may delete the group.
            group->filesDemand = nullptr;
            filesOfMediaFolder(group, list);
        }
    } else {
        for (DocDownloadGroup *group : groups) {
            group->filesDemand = nullptr;
            DocDownloadGroup::abandon(group);
        }
    }
    // This slot runs inside the demand's own signal, so the demand must outlive the call.
    demand->deleteLater();
}

bool NetUtils::filesOfMediaFolder(DocDownloadGroup *group, const TitleFilesInfo &list)
{
    const QString folder = group->key->folderKey;
    // Case is folded after the conversion to bytes, so that the length can be used as a position
    // in the entry's path.
    const QByteArray folderBytes = folder.toUtf8().toLower();
    QStringList files;
    for (const TitleFilesEntry &entry : list.entries) {
        const QByteArray &path = entry.path;
        // The slash right behind the folder keeps similar names apart. For "media/ex1" with 9
        // bytes, "Media/Ex1/a/b.png" has it at position 9 and gives "a/b.png", while
        // "media/ex10/x" has a 0 there and is skipped.
        if (path.size() <= folderBytes.size() + 1 || path.at(folderBytes.size()) != '/')
            continue;
        if (path.left(folderBytes.size()).toLower() != folderBytes)
            continue;
        files.append(QString::fromUtf8(path.mid(folderBytes.size() + 1)));
    }
    return applyFolderFiles(group, files);
}

// Takes the videos out of the files to fetch for a player page. Webm videos are noted in
// webmVideoPaths, each path once, whereas flv and f4v are just left out.
void NetUtils::dropPlayerVideos(QStringList &files, const QString &folderKey)
{
    QString relativeFolder = currentDocumentRelativePath();
    // Keeps the folder with its slash: "kurz/lekce" gives "kurz/". Without a slash lastIndexOf is
    // -1, and the folder becomes empty.
    relativeFolder = relativeFolder.left(relativeFolder.lastIndexOf(QLatin1Char('/')) + 1);
    for (int i = files.size() - 1; i >= 0; --i) {
        const QString &file = files.at(i);
        if (file.endsWith(QLatin1String(".flv"), Qt::CaseInsensitive)
            || file.endsWith(QLatin1String(".f4v"), Qt::CaseInsensitive)) {
            files.removeAt(i);
        } else if (file.endsWith(QLatin1String(".webm"), Qt::CaseInsensitive)) {
            // Must be built before the removal, since file refers into the list. "kurz/", "video"
            // and "a.webm" give "kurz/video/a.webm".
            const QString entry =
                relativeFolder + (folderKey.isEmpty() ? QString() : folderKey + QLatin1Char('/')) + file;
            files.removeAt(i);
            if (!webmVideoPaths().contains(entry))
                webmVideoPaths().append(entry);
        }
    }
}

// Turns the file names of a media folder into downloads for the group. True means the group is
// waiting for them; false means it has ended and may be deleted, either because nothing is left to
// fetch or because its last missing file had failed before.
bool NetUtils::applyFolderFiles(DocDownloadGroup *group, QStringList files)
{
    const QString folder = group->key->folderKey;
    if (group->videoPlayerPage)
        dropPlayerVideos(files, folder);
    // Empty names must go too, since an empty entry further down stands for the deferred file.
    for (int i = files.size() - 1; i >= 0; --i)
        if (files.at(i).isEmpty() || !netutilsSafeRelative(folder + QLatin1Char('/') + files.at(i))) {
            if (!files.at(i).isEmpty())
                netutilsRefuse(files.at(i));
            files.removeAt(i);
        }
    if (files.isEmpty()) {
        DocDownloadGroup::abandon(group);
        return false;
    }
    // The target folder depends on the location, so this has to be settled before the prefix is
    // built.
    if (group->location < 0)
        group->decideLocation(files);
    const QString prefix = group->targetFolder() + QLatin1Char('/') + folder + QLatin1Char('/');
    QString existingMain;
    for (int i = files.size() - 1; i >= 0; --i)
        if (netutilsExists(prefix + files.at(i))) {
            // The group's own page is already there but other files are missing; its path is
            // remembered so that it can be moved aside.
            if (!group->fileName.isEmpty() && QDir(files.at(i)) == QDir(group->fileName))
                existingMain = prefix + group->fileName;
            files.removeAt(i);
        }
    if (files.isEmpty()) {
        DocDownloadGroup::abandon(group);
        return false;
    }
    // The first directCount files are moved to their place as soon as they arrive; a file behind
    // them is kept back.
    int directCount = files.size();
    QString renameFrom;
    if (!existingMain.isEmpty()) {
        // The spare name must clash neither with what is on disk nor with what is about to arrive.
        // If "0" exists and "1/a.png" is to be fetched, the page is renamed to "2".
        QSet<QString> firstSegments;
        for (const QString &file : qAsConst(files))
            firstSegments.insert(file.section(QLatin1Char('/'), 0, 0));
        for (qint64 n = 0;; ++n) {
            const QString candidate = QString::number(n);
            if (!netutilsExists(prefix + candidate) && !firstSegments.contains(candidate)) {
                renameFrom = prefix + candidate;
                break;
            }
        }
        // The page is out of the way while its folder is incomplete.
        if (!QFile::rename(existingMain, renameFrom)) {
            // If the page cannot be renamed, it stays where it is and the other files are fetched
            // all the same.
            renameFrom.clear();
            existingMain.clear();
        }
    } else {
        // The group's own file is fetched last and kept until the group
        // completes.
        for (int i = 0; i < files.size(); ++i)
            if (!group->fileName.isEmpty() && QDir(files.at(i)) == QDir(group->fileName)) {
                // With page, a, b the order becomes a, b, page and directCount 2, so the page
                // alone is kept back.
                files.append(files.takeAt(i));
                directCount = files.size() - 1;
                break;
            }
        if (group->deferredFile) {
            // The deferred copy of the group's own file comes last, in place of
            // its second download.
            for (int i = 0; i < files.size(); ++i)
                if (QDir(files.at(i)) == QDir(group->fileName)) {
                    files.removeAt(i);
                    break;
                }
            // The empty entry takes the last place: a, b, page becomes a, b and an empty name,
            // with directCount 2 and three files to expect.
            directCount = files.size();
            files.append(QString());
        }
    }
    // Told before the loop, because fileArrived can already be called in it. Both names of a page
    // that was moved aside go along.
    group->expectFiles(files.size(), renameFrom, existingMain);
    const QString titleName = QDir(group->key->titleFolder).dirName();
    const QString targetFolder = group->targetFolder();
    for (int i = 0; i < files.size(); ++i) {
        bool finished = false;
        if (files.at(i).isEmpty()) {
            KeptTmpFile *deferred = group->deferredFile;
            // The group gives up its pointer before the file is handed in, so the release below is
            // the single one.
            group->deferredFile = nullptr;
            finished = group->fileArrived(i, deferred);
            releaseKeptFile(deferred);
        } else {
            const QString relative = folder + QLatin1Char('/') + files.at(i);
            const int queued = startDocFileDownload(titleName + QLatin1Char('/') + relative, targetFolder, false,
                                                    relative, i < directCount, false, group->priority,
                                                    group->pageId, nullptr, group, i, 0, nullptr, nullptr, false);
            // A file that failed earlier counts as arrived without content, so the group does not
            // wait for it forever.
            finished = queued == 0 && group->fileArrived(i, nullptr);
        }
        if (finished) {
            // fileArrived has reported the end of the group. The loop must stop here, as its next
            // round would read from the deleted group.
            group->destroy();
            delete group;
            return false;
        }
    }
    return true;
}

} // namespace zt
