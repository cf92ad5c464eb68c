/*
 * Keeps one record per wanted document file, gathers who waits for it, and hands the file over
 * when the record is destroyed. start() turns the server path into one address per base address
 * and gives them to a TmpFileDownload. takeResult() then moves the finished temporary file from
 * the transfer into the record, and the destructor delivers it if delivered was set. Choices such
 * as the home copy live in the record and are passed on to a transfer, so they can be made before
 * or after the start. UrlDownload is the smaller counterpart for a single web address.
 */
#include "net/media/netutilsdownload.h"

#include "common/paths/documentpaths.h"
#include "document/content/titlefilesinfo.h"
#include "document/content/titleserverbaseurls.h"
#include "document/scrivofile.h"
#include "net/downloads/tmpfiledownload.h"
#include "net/media/docdownloadgroup.h"
#include "net/media/netutils.h"
#include "net/media/netutilshost.h"
#include "scene/items/graphicsfileitem.h"

#include <QFileInfo>
#include <QUrl>

namespace zt {

namespace {

// The file name serves as the key under which item and page ids are stored, so equal ids of two
// documents stay apart. It is empty while no document is open.
QString netutilsdownloadOpenDocument()
{
    ScrivoFile *document = currentDocument();
    return document && document->isOpen() ? document->fileName() : QString();
}

// The address of a server path below a base address, each segment encoded.
QString netutilsdownloadUrl(const QString &base, const QString &serverPath)
{
    // The path is split before encoding because the encoding would also turn "/" into "%2F". For
    // example, "a b/c#.png" becomes "a%20b/c%23.png". The base is joined without a separator.
    QStringList segments = serverPath.split(QLatin1Char('/'));
    for (QString &segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return base + segments.join(QLatin1Char('/'));
}

// What the open title's files list gives for the file, when the server path
// belongs to the open title.
const TitleFilesEntry *netutilsdownloadListed(const QString &serverPath)
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return nullptr;
    // The title is the name of the folder holding the document. With a document in "T1", the
    // server path "T1/img/a.png" matches and is looked up as "img/a.png".
    const QString title = QFileInfo(document->fileName()).absoluteDir().dirName();
    const int slash = serverPath.indexOf(QLatin1Char('/'));
    if (slash <= 0 || serverPath.left(slash) != title)
        return nullptr;
    const TitleFilesInfo &list = document->titleFilesInfo();
    if (!list.isValid())
        return nullptr;
    return list.entryFor(serverPath.mid(slash + 1).toUtf8());
}

} // namespace

NetUtilsDownload::NetUtilsDownload(const QString &serverPath, const QString &folder, const QString &relativePath,
                                   unsigned downloadPriority)
    : priority(downloadPriority), m_serverPath(serverPath), m_folder(folder), m_relativePath(relativePath)
{
}

void NetUtilsDownload::addInterests(const QList<int> &ids, DocDownloadGroup *group, int groupIndex, qint64 size,
                                    QObject *receiver, const char *slot)
{
    const QString document = netutilsdownloadOpenDocument();
    // Negative ids belong to no document and are kept without a key; 0 and above are filed under
    // the document open now.
    for (int id : ids) {
        if (id < 0)
            m_negativeIds.insert(id);
        else
            m_itemIds.insert(document, id);
    }
    if (group)
        m_groupEntries.append(qMakePair(groupIndex, group));
    // A size of 0 or less leaves an earlier expected size standing and does not connect the
    // receiver.
    if (size > 0) {
        m_expectedSize = size;
        if (receiver && slot)
            connect(this, SIGNAL(sizeChanged()), receiver, slot);
    }
}

void NetUtilsDownload::addPageInterest(int pageId)
{
    m_pageIds.insert(netutilsdownloadOpenDocument(), pageId);
}

// Changes are accepted without a transfer or in states 0 and 1. Otherwise the setters return
// without even changing the record's own flag.
bool NetUtilsDownload::canChangeTransfer() const
{
    return !m_transfer || m_transfer->state() == 0 || m_transfer->state() == 1;
}

void NetUtilsDownload::setUseHomeCopy()
{
    if (!canChangeTransfer())
        return;
    m_useHomeCopy = true;
    if (m_transfer)
        m_transfer->alternativeFolder = homeTitlePath(m_folder);
}

void NetUtilsDownload::setMoveDirectly()
{
    if (!canChangeTransfer())
        return;
    m_moveDirectly = true;
    if (m_transfer)
        m_transfer->finalName = m_relativePath;
}

void NetUtilsDownload::setReplaceExisting()
{
    if (!canChangeTransfer())
        return;
    m_replaceExisting = true;
    if (m_transfer)
        m_transfer->replaceExisting = true;
}

// A caller's entry overwrites what is held and blocks later lookups. A null entry only fills a
// gap, so the call in start() keeps values found at queueing. A listed size of 0 counts as known,
// since -1 marks the gap.
void NetUtilsDownload::takeListedEntry(const TitleFilesEntry *entry)
{
    if (entry) {
        m_listedSize = entry->size;
        m_listedMd5 = entry->md5;
        m_listedByCaller = true;
        if (m_transfer && (m_transfer->state() == 0 || m_transfer->state() == 1)) {
            m_transfer->listedSize = m_listedSize;
            m_transfer->listedMd5 = m_listedMd5;
        }
        return;
    }
    if (m_listedByCaller || m_listedSize >= 0)
        return;
    if (const TitleFilesEntry *open = netutilsdownloadListed(m_serverPath)) {
        m_listedSize = open->size;
        m_listedMd5 = open->md5;
    }
}

TmpFileDownload *NetUtilsDownload::start()
{
    QStringList urls;
    for (const QString &base : TitleServerBaseUrls())
        urls.append(netutilsdownloadUrl(base, m_serverPath));
    auto *transfer = new TmpFileDownload;
    // The list's size and MD5 are set before the first byte can arrive.
    takeListedEntry(nullptr);
    if (m_listedSize >= 0) {
        transfer->listedSize = m_listedSize;
        transfer->listedMd5 = m_listedMd5;
    }
    // m_transfer is set only after a successful start, so after a failure transferState() still
    // gives -2.
    if (!transfer->download(urls, m_folder)) {
        delete transfer;
        return nullptr;
    }
    m_transfer = transfer;
    if (m_useHomeCopy)
        transfer->alternativeFolder = homeTitlePath(m_folder);
    if (m_moveDirectly)
        transfer->finalName = m_relativePath;
    transfer->replaceExisting = m_replaceExisting;
    connect(transfer, &TmpFileDownload::sizeChanged, this, &NetUtilsDownload::slot_sizeChanged);
    return transfer;
}

void NetUtilsDownload::slot_sizeChanged()
{
    emit sizeChanged();
}

void NetUtilsDownload::takeResult()
{
    if (!m_transfer)
        return;
    // The copy takes its folders and replace flag from the transfer, so it must be made before the
    // transfer is let go. In other states m_kept stays null and there is nothing to move.
    if (m_transfer->state() == 2 && m_transfer->keptFile())
        m_kept = new KeptTmpFile(*m_transfer->keptFile(), m_transfer->replaceExisting, m_transfer->targetFolder,
                                 m_transfer->alternativeFolder, m_relativePath);
    // The kept file is the record's now; the transfer must not remove it.
    m_transfer->takeKeptFile();
    m_transfer->deleteLater();
    m_transfer = nullptr;
}

QString NetUtilsDownload::destinationPath(bool home) const
{
    return (home ? homeTitlePath(m_folder) : m_folder) + QLatin1Char('/') + m_relativePath;
}

qint64 NetUtilsDownload::remainingBytes() const
{
    if (m_expectedSize <= 0)
        return 0;
    if (!m_transfer || m_transfer->state() == 2)
        return m_expectedSize;
    // With 1000 bytes expected and 300 loaded this gives 700; with 1200 loaded it gives 0, not a
    // negative amount.
    return qMax<qint64>(0, m_expectedSize - m_transfer->downloadedSize());
}

qint64 NetUtilsDownload::totalSize() const
{
    if (!m_transfer || m_transfer->state() == 2)
        return m_expectedSize;
    // The larger figure wins: 1500 from the transfer against 1000 expected gives 1500.
    return qMax(m_transfer->totalSize(), m_expectedSize);
}

int NetUtilsDownload::transferState() const
{
    return m_transfer ? m_transfer->state() : -2;
}

QList<int> NetUtilsDownload::requesterIds() const
{
    QList<int> ids = m_negativeIds.values();
    ids += m_itemIds.values();
    return ids;
}

bool NetUtilsDownload::isWantedFor(const QSet<int> &shownIds, int pageId) const
{
    for (int id : m_negativeIds)
        if (shownIds.contains(id))
            return true;
    const QString document = netutilsdownloadOpenDocument();
    if (m_pageIds.contains(document, pageId))
        return true;
    const QList<int> items = m_itemIds.values(document);
    for (int id : items)
        if (shownIds.contains(id))
            return true;
    // Group pointers are not owned and may be stale, so each is compared by address with the live
    // groups before it is used.
    const QList<DocDownloadGroup *> live = DocDownloadGroup::liveGroups();
    for (int i = m_groupEntries.size() - 1; i >= 0; --i) {
        DocDownloadGroup *group = m_groupEntries.at(i).second;
        if (live.contains(group) && group->isWantedFor(shownIds, pageId))
            return true;
    }
    return false;
}

NetUtilsDownload::~NetUtilsDownload()
{
    delete m_transfer;
    m_transfer = nullptr;
    if (delivered) {
        NetUtils *net = NetUtils::instance();
        NetUtilsHost *host = net ? net->host() : nullptr;
        // The file is moved before the host is told, so items find it in place. m_kept is then
        // null, and that is what the groups receive; if only groups wait, they get the kept file
        // itself.
        if (m_kept && (m_moveDirectly || !m_negativeIds.isEmpty() || !m_itemIds.isEmpty())) {
            m_kept->moveIntoPlace();
            delete m_kept;
            m_kept = nullptr;
        }
        if (host) {
            for (int id : qAsConst(m_negativeIds))
                host->mediaDownloaded(id, true);
            // Items of a document that is no longer open are not notified.
            const QString document = netutilsdownloadOpenDocument();
            if (!document.isEmpty()) {
                const QList<int> items = m_itemIds.values(document);
                for (int id : items)
                    host->mediaDownloaded(id, true);
            }
        }
        // Each entry leaves the list before its group is called, and the live groups are read anew
        // each time, as one arrival may end other groups.
        while (!m_groupEntries.isEmpty()) {
            const QPair<int, DocDownloadGroup *> entry = m_groupEntries.takeFirst();
            // A group that ended meanwhile (abandoned, cleared) is gone.
            if (!DocDownloadGroup::liveGroups().contains(entry.second))
                continue;
            // True means the group is finished, and it is then destroyed and deleted here.
            if (entry.second->fileArrived(entry.first, m_kept)) {
                entry.second->destroy();
                delete entry.second;
            }
        }
    }
    // Released only after the last group has been handed the pointer; this also covers records
    // that end undelivered.
    releaseKeptFile(m_kept);
}

UrlDownload::~UrlDownload()
{
    delete transfer;
}

TmpFileDownload *UrlDownload::start()
{
    auto *download = new TmpFileDownload;
    // No target folder, listed size or checksum is given for a web picture.
    if (!download->download({url}, QString())) {
        delete download;
        return nullptr;
    }
    transfer = download;
    return transfer;
}

void UrlDownload::refreshItems(NetUtilsHost *host) const
{
    if (!host)
        return;
    // Ids are kept instead of pointers, so an item removed during the fetch is simply not found.
    for (int id : itemIds)
        if (GraphicsFileItem *item = host->findItem(id))
            item->refresh();
}

void UrlDownload::releaseTransfer()
{
    // Deletion is deferred so that a call still running in the transfer can return; clearing the
    // pointer keeps the destructor from deleting it again.
    if (transfer)
        transfer->deleteLater();
    transfer = nullptr;
}

} // namespace zt
