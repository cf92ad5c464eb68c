#include "net/resources/resourcesfilesupdate.h"

#include "common/files/folders.h"
#include "common/paths/documentpaths.h"
#include "config/iniconfig.h"
#include "config/inikeys.h"
#include "config/sitesettings.h"
#include "net/localserver/localserversegment.h"
#include "net/resources/resourcesstate.h"
#include "net/transport/netobjalter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <limits>

namespace zt {

namespace {

constexpr int RestLongMs = 14'400'000;
constexpr int RestShortMs = 3'600'000;
constexpr qint64 ThreeDaysMs = 259'200'000;
// A resources list larger than this is not taken from the server.
constexpr qint64 ServerListCap = 16 * 1024 * 1024;

int &resourcesfilesupdatePrunePause()
{
    static int ms = 10'000;
    return ms;
}

std::function<void(const QString &)> &resourcesfilesupdatePlacingObserver()
{
    static std::function<void(const QString &)> observer;
    return observer;
}

void resourcesfilesupdateBusy(quint16 value)
{
    if (LocalServerSegment *segment = localServerSegment())
        segment->setBusy(value);
}

QList<QNetworkRequest> resourcesfilesupdateRequests(const QStringList &urls)
{
    QList<QNetworkRequest> requests;
    for (const QString &url : urls)
        requests << QNetworkRequest(QUrl(url));
    return requests;
}

bool resourcesfilesupdateSameContent(const ResourcesList &a, const ResourcesList &b)
{
    return a.buildBlock == b.buildBlock && a.body == b.body;
}

// Temporary files are owner-only while written; a file placed takes the
// reading and writing rights its folder gives.
QFileDevice::Permissions resourcesfilesupdatePlacedMode(const QString &folder)
{
    return QFileInfo(folder).permissions()
           & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
              | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther);
}

} // namespace

void ResourcesFilesUpdate::setPrunePauseMs(int ms)
{
    resourcesfilesupdatePrunePause() = ms;
}

void ResourcesFilesUpdate::setPlacingObserver(std::function<void(const QString &target)> observer)
{
    resourcesfilesupdatePlacingObserver() = std::move(observer);
}

QStringList ResourcesFilesUpdate::resourceBaseUrls()
{
    return {QStringLiteral("https://") + documentServerHost() + QStringLiteral("/resources/")};
}

bool pruneResourceFolder(const QString &folder, const QString &prefix, const QMap<QString, ResourceFileEntry> &present)
{
    bool empty = true;
    const QDir dir(folder);
    for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (sub.isSymLink()) {
            empty = false;
            continue;
        }
        if (pruneResourceFolder(sub.filePath(), prefix + sub.fileName() + QLatin1Char('/'), present))
            empty = dir.rmdir(sub.fileName()) && empty;
        else
            empty = false;
    }
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.isSymLink()) {
            empty = false;
            continue;
        }
        const bool stays = present.contains(prefix + file.fileName())
                           || (prefix.isEmpty() && file.fileName().startsWith(QLatin1String("resources.")));
        if (stays || !QFile::remove(file.filePath()))
            empty = false;
    }
    return empty;
}

ResourcesFilesUpdate::ResourcesFilesUpdate()
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ResourcesFilesUpdate::slot_main);
    scheduleNext(1);
}

ResourcesFilesUpdate::~ResourcesFilesUpdate()
{
    reset();
}

qint64 ResourcesFilesUpdate::nextStepInMs() const
{
    if (m_request)
        return 0;
    if (!m_timer->isActive())
        return std::numeric_limits<qint64>::max();
    return m_timer->remainingTime() <= 1 ? 0 : m_timer->remainingTime();
}

void ResourcesFilesUpdate::scheduleNext(int ms)
{
    m_timer->start(ms);
}

void ResourcesFilesUpdate::rest(int ms)
{
    reset();
    scheduleNext(ms);
}

QString ResourcesFilesUpdate::rootOf(bool home) const
{
    return home ? homeRoot() : dataRoot();
}

QFile *ResourcesFilesUpdate::createResourceTempFile(bool home)
{
    const QString folder = rootOf(home) + QStringLiteral("/documents/temp");
    if (rootOf(home).isEmpty() || !makePathGrantingAccess(folder))
        return nullptr;
    return createUniqueTempFile(QString(), QDir(folder));
}

void ResourcesFilesUpdate::releaseRequest()
{
    if (m_request) {
        m_request->disconnect(this);
        m_request->deleteLater();
        m_request = nullptr;
    }
}

void ResourcesFilesUpdate::abortDownloads()
{
    releaseRequest();
    if (m_tempFile) {
        m_tempFile->remove();
        delete m_tempFile;
        m_tempFile = nullptr;
    }
    while (!m_downloaded.isEmpty()) {
        const DownloadedResource d = m_downloaded.takeLast();
        if (d.file.isUnchanged())
            QFile::remove(d.file.fileName);
        m_toFetch.insert(d.entry.path, d.entry);
    }
}

void ResourcesFilesUpdate::reset()
{
    abortDownloads();
    m_hosts.clear();
    m_received.clear();
    m_serverList = ResourcesList();
    m_toCheck.clear();
    m_present.clear();
    m_toFetch.clear();
    m_localData = ResourcesList();
    m_localHome = ResourcesList();
    m_state = 0;
    m_dataListWritten = QDateTime();
    m_homeListWritten = QDateTime();
}

void ResourcesFilesUpdate::slot_main()
{
    switch (m_state) {
    case -3:
    case -2:
    case -1:
        ++m_state;
        scheduleNext(1);
        return;
    case 0:
        if (resourceStateNeedsReload()) {
            stepResourceStateLoad();
            scheduleNext(1);
            return;
        }
        m_hosts = currentResourceHosts();
        m_state = 1;
        Q_FALLTHROUGH();
    case 1:
        askServerList();
        return;
    case 2:
    case 3:
        compareLocal(m_state == 3);
        return;
    case 4:
    case 14:
        checkFiles(m_state == 14);
        return;
    case 5:
    case 15:
        fetchOrInstall(m_state == 15);
        return;
    case 10:
        for (auto it = m_toFetch.constBegin(); it != m_toFetch.constEnd(); ++it)
            m_toCheck.insert(it.key(), it.value());
        m_toFetch.clear();
        m_state = 14;
        checkFiles(true);
        return;
    case 20:
        if (m_toFetch.isEmpty()) {
            m_state = 21;
            scheduleNext(resourcesfilesupdatePrunePause());
        } else {
            rest(RestShortMs);
        }
        return;
    case 21:
    case 22: {
        const bool home = m_state == 22;
        const QDateTime written = home ? m_homeListWritten : m_dataListWritten;
        if (written.isValid() && resourcesListFileTime(home) == written)
            pruneResourceFolder(rootOf(home) + QStringLiteral("/resources"), QString(), m_present);
        if (home) {
            rest(RestLongMs);
        } else {
            m_state = 22;
            scheduleNext(1);
        }
        return;
    }
    default:
        return;
    }
}

void ResourcesFilesUpdate::askServerList()
{
    if (m_request)
        return;
    QStringList urls;
    QStringList hostsOfUrls;
    for (const QString &base : resourceBaseUrls()) {
        urls << base + QStringLiteral("resources.files");
        hostsOfUrls << QUrl(urls.last()).host();
    }
    for (auto it = m_hosts.begin(); it != m_hosts.end();)
        it = hostsOfUrls.contains(it.key()) ? std::next(it) : m_hosts.erase(it);
    if (!m_hosts.isEmpty()) {
        QStringList kept;
        for (const QString &url : urls)
            if (m_hosts.contains(QUrl(url).host()))
                kept << url;
        urls = kept;
    }
    QString error;
    m_headRequest = !m_hosts.isEmpty();
    if (!m_headRequest) {
        m_received = "\n";
        m_fetchStart = resourcesNowMs();
        m_request = NetObjAlter::createGet(error, resourcesfilesupdateRequests(urls), 0);
    } else {
        m_request = NetObjAlter::createHead(error, resourcesfilesupdateRequests(urls), 0);
    }
    if (!m_request) {
        rest(RestShortMs);
        return;
    }
    connect(m_request, &NetObjAlter::notif, this, &ResourcesFilesUpdate::slot_netObjAlter);
}

void ResourcesFilesUpdate::slot_netObjAlter(int n)
{
    if (!m_request)
        return;
    if (m_state == 5 || m_state == 15)
        fileReply(n);
    else
        listReply(n);
}

void ResourcesFilesUpdate::listReply(int n)
{
    if (n < 0) {
        rest(RestShortMs);
        return;
    }
    if (n > 0) {
        m_received.append(m_request->data(), n);
        if (m_received.size() > ServerListCap || !m_request->continueRead())
            rest(RestShortMs);
        return;
    }
    m_answeringHost = m_request->url().host();
    const QDateTime modified = m_request->lastModified();
    if (m_headRequest) {
        const auto known = m_hosts.constFind(m_answeringHost);
        if (known != m_hosts.constEnd() && modified.isValid() && known.value() == modified) {
            rest(RestLongMs);
        } else {
            reset();
            m_state = 1;
            scheduleNext(1);
        }
        return;
    }
    m_serverList.parse(false, m_received, m_fetchStart);
    m_received.clear();
    if (!m_serverList.isValid()) {
        rest(RestShortMs);
        return;
    }
    if (!BuildVersion::own().isOlderThan(m_serverList.stamp.version)) {
        rest(RestLongMs);
        return;
    }
    const QByteArray &body = m_serverList.body;
    if (!body.isEmpty() && !body.endsWith('\n')) {
        rest(RestShortMs);
        return;
    }
    QList<QByteArray> lines = body.split('\n');
    lines.removeLast();
    for (const QByteArray &line : lines) {
        ResourceFileEntry entry;
        if (!entry.parseLine(QString::fromUtf8(line)) || m_toCheck.contains(entry.path)) {
            rest(RestShortMs);
            return;
        }
        m_toCheck.insert(entry.path, entry);
    }
    if (modified.isValid() && !m_answeringHost.isEmpty())
        m_serverList.hosts.insert(m_answeringHost, modified.toUTC());
    releaseRequest();
    m_state = 2;
    scheduleNext(1);
}

void ResourcesFilesUpdate::compareLocal(bool home)
{
    ResourcesList &local = home ? m_localHome : m_localData;
    readResourcesListFile(home, local);
    if (local.isValid()) {
        if (local.stamp.time >= m_fetchStart) {
            rest(RestShortMs);
            return;
        }
        bool compare = true;
        if (m_serverList.stamp.version.isOlderThan(local.stamp.version)) {
            if (local.stamp.time + ThreeDaysMs >= m_fetchStart) {
                rest(RestShortMs);
                return;
            }
            compare = false;
        }
        if (compare && resourcesfilesupdateSameContent(local, m_serverList)) {
            if (ResourceStamp::equals(ResourceStamp::current(), local.stamp)) {
                mergeHostsAndRewrite(local, home);
                rest(RestLongMs);
                return;
            }
            m_serverList.mergeHosts(local);
        }
    }
    ++m_state;
    scheduleNext(1);
}

void ResourcesFilesUpdate::checkFiles(bool home)
{
    if (!m_toCheck.isEmpty()) {
        ResourceFileEntry entry = m_toCheck.take(m_toCheck.firstKey());
        if (entry.locate({rootOf(home)}))
            m_present.insert(entry.path, entry);
        else
            m_toFetch.insert(entry.path, entry);
        scheduleNext(1);
        return;
    }
    if (!m_toFetch.isEmpty()) {
        if (home) {
            m_state = 15;
        } else if (m_dataRootUnusable) {
            m_state = 10;
        } else if (QFile *probe = createResourceTempFile(false)) {
            probe->remove();
            delete probe;
            m_state = 5;
        } else {
            m_dataRootUnusable = true;
            m_state = 10;
        }
        scheduleNext(1);
        return;
    }
    if (!localListUntouched(home)) {
        rest(RestShortMs);
        return;
    }
    ResourcesList &local = home ? m_localHome : m_localData;
    if (local.isValid() && resourcesfilesupdateSameContent(local, m_serverList))
        mergeHostsAndRewrite(local, home);
    else
        writeListFile(home, m_serverList, true);
    m_state = home ? 20 : 10;
    scheduleNext(1);
}

void ResourcesFilesUpdate::fetchOrInstall(bool home)
{
    if (m_request)
        return;
    if (!m_toFetch.isEmpty()) {
        const ResourceFileEntry &entry = m_toFetch.first();
        QStringList urls;
        for (const QString &base : resourceBaseUrls())
            urls << base + entry.path;
        if (!m_answeringHost.isEmpty()) {
            for (int i = urls.size() - 1; i >= 0; --i) {
                if (QUrl(urls.at(i)).host() == m_answeringHost) {
                    urls = QStringList{urls.at(i)};
                    break;
                }
            }
        }
        QString error;
        m_request = NetObjAlter::createGet(error, resourcesfilesupdateRequests(urls), 0);
        if (!m_request) {
            abortDownloads();
            m_state += 5;
            scheduleNext(1);
            return;
        }
        connect(m_request, &NetObjAlter::notif, this, &ResourcesFilesUpdate::slot_netObjAlter);
        return;
    }
    for (const DownloadedResource &d : m_downloaded) {
        if (!d.file.isUnchanged()) {
            abortDownloads();
            m_state += 5;
            scheduleNext(1);
            return;
        }
    }
    if (!localListUntouched(home)) {
        rest(RestShortMs);
        return;
    }
    // The list goes first: a reader verifies every listed file before it uses
    // the list, so a list whose files are not all in place yet is not used.
    resourcesfilesupdateBusy(1);
    if (writeListFile(home, m_serverList, false)) {
        for (int i = m_downloaded.size() - 1; i >= 0; --i) {
            const DownloadedResource &d = m_downloaded.at(i);
            const QString target = rootOf(home) + QStringLiteral("/resources/") + d.entry.path;
            if (!makePathGrantingAccess(QFileInfo(target).absolutePath()))
                continue;
            QFile::remove(target);
            QFile::setPermissions(d.file.fileName, resourcesfilesupdatePlacedMode(QFileInfo(target).absolutePath()));
            if (const auto &observer = resourcesfilesupdatePlacingObserver())
                observer(target);
            if (QFile::rename(d.file.fileName, target)) {
                m_present.insert(d.entry.path, d.entry);
                m_downloaded.removeAt(i);
            }
        }
    }
    resourcesfilesupdateBusy(0);
    abortDownloads();
    m_state += 5;
    scheduleNext(1);
}

void ResourcesFilesUpdate::fileReply(int n)
{
    const bool home = m_state == 15;
    const auto fail = [this] {
        abortDownloads();
        m_state += 5;
        scheduleNext(1);
    };
    if (n < 0 || m_toFetch.isEmpty()) {
        fail();
        return;
    }
    const ResourceFileEntry entry = m_toFetch.first();
    if (!m_tempFile) {
        if (m_request->contentLength() != entry.size || !(m_tempFile = createResourceTempFile(home))) {
            fail();
            return;
        }
    }
    if (n > 0) {
        // Never more than the listed size.
        if (m_tempFile->size() + n > entry.size || m_tempFile->write(m_request->data(), n) != n
            || !m_request->continueRead())
            fail();
        return;
    }
    m_tempFile->flush();
    bool ok = m_tempFile->size() == entry.size && m_tempFile->seek(0);
    if (ok) {
        QCryptographicHash hash(QCryptographicHash::Md5);
        ok = hash.addData(m_tempFile) && hash.result() == entry.md5;
    }
    if (!ok) {
        fail();
        return;
    }
    m_tempFile->close();
    DownloadedResource d{entry, TmpFileState()};
    d.file.setFromFile(*m_tempFile);
    delete m_tempFile;
    m_tempFile = nullptr;
    releaseRequest();
    m_toFetch.remove(entry.path);
    m_downloaded.append(d);
    scheduleNext(1);
}

bool ResourcesFilesUpdate::localListUntouched(bool home)
{
    ResourcesList &local = home ? m_localHome : m_localData;
    if (local.isValid()) {
        const QDateTime now = resourcesListFileTime(home);
        return now.isValid() && now.toMSecsSinceEpoch() == local.stamp.time;
    }
    readResourcesListFile(home, local);
    return !local.isValid();
}

bool ResourcesFilesUpdate::writeListFile(bool home, const ResourcesList &list, bool markBusy)
{
    QFile *temp = createResourceTempFile(home);
    if (!temp) {
        if (!home)
            m_dataRootUnusable = true;
        return false;
    }
    const bool written = list.write(*temp) && temp->flush();
    const QString tempName = temp->fileName();
    temp->close();
    delete temp;
    const QString folder = rootOf(home) + QStringLiteral("/resources");
    if (!written || !makePathGrantingAccess(folder)) {
        if (!written && !home)
            m_dataRootUnusable = true;
        QFile::remove(tempName);
        return false;
    }
    QFile::setPermissions(tempName, resourcesfilesupdatePlacedMode(folder));
    if (markBusy)
        resourcesfilesupdateBusy(1);
    const QString target = folder + QStringLiteral("/resources.files");
    QFile::remove(target);
    const bool renamed = QFile::rename(tempName, target);
    if (markBusy)
        resourcesfilesupdateBusy(0);
    if (!renamed) {
        QFile::remove(tempName);
        return false;
    }
    (home ? m_homeListWritten : m_dataListWritten) = resourcesListFileTime(home);
    return true;
}

void ResourcesFilesUpdate::mergeHostsAndRewrite(ResourcesList &local, bool home)
{
    if (!local.mergeHosts(m_serverList))
        return;
    if (!home && m_dataRootUnusable)
        return;
    writeListFile(home, local, true);
}

} // namespace zt
