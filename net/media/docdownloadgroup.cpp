/*
 * Keeps track of media folders being fetched for the open document and puts their files in place
 * once a fetch is complete. A group enters the shared registers when constructed, collects the
 * items and pages that wait for its files, and takes arriving files through fileArrived().
 * Completion moves the kept files to their targets, moves the group's key from the live register
 * to a finished one, and tells the host what to show again. The status queries read the same
 * registers, so a folder is known as running, finished or unknown. Temporary files are shared by
 * reference count, and destroy() gives back whatever references the group still holds.
 */
#include "net/media/docdownloadgroup.h"
#include "common/files/writeconfinement.h"

#include "common/files/folders.h"
#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "net/downloads/tmpfiledownload.h"
#include "net/downloads/writablefolders.h"
#include "net/media/netutils.h"
#include "net/media/netutilshost.h"
#include "scene/items/text/svgtextconversion.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace zt {

namespace {

// Files of one group at most this size are checked in memory; larger ones wait
// for the title's files list.
constexpr qint64 docdownloadgroupMemoryCheckLimit = 52428800;

// The keys in "done" all belong to lastDoneStamp; "doneUnstamped" holds those of groups without a
// valid stamp. The keys are shared pointers, so they outlive the groups they came from.
struct DocDownloadGroupRegisters {
    QList<QPair<std::shared_ptr<DocDownloadGroupKey>, DocDownloadGroup *>> live;
    QList<std::shared_ptr<DocDownloadGroupKey>> done;
    QList<std::shared_ptr<DocDownloadGroupKey>> doneUnstamped;
    ResourceStamp lastDoneStamp;
};

DocDownloadGroupRegisters &docdownloadgroupRegisters()
{
    static DocDownloadGroupRegisters registers;
    return registers;
}

// Compares as directories, not as text, so "a/b" and "a/b/" are the same.
bool docdownloadgroupSameDir(const QString &a, const QString &b)
{
    return QDir(a) == QDir(b);
}

QString docdownloadgroupOpenDocument()
{
    ScrivoFile *document = currentDocument();
    return document && document->isOpen() ? document->fileName() : QString();
}

// Built from the state of the moment: the same path gives another key once the document or the
// media source changes. Callers first check that a document is open and that mediaFolderKey() is
// not empty.
DocDownloadGroupKey docdownloadgroupKeyForPath(const QString &path, int webFilesId)
{
    DocDownloadGroupKey key;
    key.documentPath = docdownloadgroupOpenDocument();
    key.titleFolder = currentDocumentDir();
    key.homeState = qint8(homeMediaSource());
    key.folderKey = mediaFolderKey(path);
    key.webFilesId = webFilesId;
    return key;
}

// The media folders a wait names its file in: with media taken from the
// title folder in home-folder mode, the home copy first and the title folder.
QStringList docdownloadgroupWaitBases()
{
    const int state = homeMediaSource();
    if (state == -1)
        return {mediaBaseDir(true), mediaBaseDir(false)};
    return {mediaBaseDir(state == 1)};
}

} // namespace

bool DocDownloadGroupKey::operator==(const DocDownloadGroupKey &other) const
{
    return webFilesId == other.webFilesId && QDir(folderKey) == QDir(other.folderKey)
           && homeState == other.homeState && titleFolder == other.titleFolder
           && documentPath == other.documentPath;
}

// Takes the first two parts of a path and joins them with '/': "media\12/page.svg" gives
// "media/12". The result is empty when the path starts with a separator, has fewer than two
// separators ("media/page.svg") or has an empty second part ("media//page.svg").
QString mediaFolderKey(const QString &path)
{
    int first = -1;
    for (int i = 0; i < path.size(); ++i)
        if (path.at(i) == QLatin1Char('/') || path.at(i) == QLatin1Char('\\')) {
            first = i;
            break;
        }
    if (first <= 0)
        return QString();
    int second = -1;
    for (int i = first + 1; i < path.size(); ++i)
        if (path.at(i) == QLatin1Char('/') || path.at(i) == QLatin1Char('\\')) {
            second = i;
            break;
        }
    if (second <= first + 1)
        return QString();
    return path.left(first) + QLatin1Char('/') + path.mid(first + 1, second - first - 1);
}

// Gives up one reference; the last one discards the temporary file and deletes the object, so the
// caller must not use the pointer afterwards.
void releaseKeptFile(KeptTmpFile *kept)
{
    if (!kept)
        return;
    if (--kept->refCount <= 0) {
        kept->discard();
        delete kept;
    }
}

DocDownloadGroup::DocDownloadGroup(const QString &documentPath, const QString &titleFolder, int homeState,
                                   const QString &folderKey, int webFilesId, const ResourceStamp &groupStamp)
    : key(std::make_shared<DocDownloadGroupKey>()), stamp(groupStamp)
{
    key->documentPath = documentPath;
    key->titleFolder = titleFolder;
    key->homeState = qint8(homeState);
    key->folderKey = folderKey;
    key->webFilesId = webFilesId;
    docdownloadgroupRegisters().live.append(qMakePair(key, this));
}

DocDownloadGroup::~DocDownloadGroup()
{
    if (!m_destroyed)
        destroy();
}

// Switches fileArrived() to counting: a count of 3 gives three zero bytes and a last index of 2.
// Without this call m_arrived stays null and a single file decides the group.
void DocDownloadGroup::expectFiles(int count, const QString &from, const QString &to)
{
    m_lastIndex = count - 1;
    m_arrived = QByteArray(qMax(count, 0), '\0');
    renameFrom = from;
    renameTo = to;
}

// One wait can be entered under two bases, and complete() later reports each one whose file
// exists. A repeated request for the same item and file adds nothing.
void DocDownloadGroup::addItemWait(int itemId, const QString &path)
{
    const QStringList bases = docdownloadgroupWaitBases();
    for (const QString &base : bases) {
        const QPair<QString, int> wait(base + path, itemId);
        if (!itemWaits.contains(wait))
            itemWaits.append(wait);
    }
}

void DocDownloadGroup::addPageWait(int waitPageId, const QString &path)
{
    const QStringList bases = docdownloadgroupWaitBases();
    for (const QString &base : bases)
        if (!pageWaits.contains(waitPageId, base + path))
            pageWaits.insert(waitPageId, base + path);
}

// True only while the group's own document is open and either the shown page or one of the shown
// items waits for it.
bool DocDownloadGroup::isWantedFor(const QSet<int> &shownIds, int shownPageId) const
{
    const QString open = docdownloadgroupOpenDocument();
    if (open.isEmpty() || !docdownloadgroupSameDir(open, key->documentPath))
        return false;
    if (pageWaits.contains(shownPageId))
        return true;
    for (int i = itemWaits.size() - 1; i >= 0; --i)
        if (shownIds.contains(itemWaits.at(i).second))
            return true;
    return false;
}

void DocDownloadGroup::defer(KeptTmpFile *kept)
{
    // The new reference is taken before the old one is released, so deferring the same file twice
    // cannot drop its count to zero in between.
    ++kept->refCount;
    releaseKeptFile(deferredFile);
    deferredFile = kept;
    if (NetUtils *net = NetUtils::instance())
        net->demandFilesList(this);
    else
        abandon(this);
}

// Returns true only when this call completed the group. With counting on, a null file still marks
// its index as arrived; with counting off, a null file completes the group at once.
bool DocDownloadGroup::fileArrived(int index, KeptTmpFile *kept)
{
    if (!m_arrived.isNull()) {
        // The reference is taken before the index is checked, so a file with an index out of range
        // is still released by complete() or destroy().
        if (kept) {
            ++kept->refCount;
            m_keptFiles.append(kept);
        }
        if (index < 0 || index > m_lastIndex)
            return false;
        m_arrived[index] = 1;
        // A zero byte left means a file is outstanding: after indexes 0 and 2 of three, byte 1 is
        // still zero. The same index arriving twice does not count twice.
        if (m_arrived.contains('\0'))
            return false;
        complete();
        return true;
    }
    if (kept) {
        QByteArray contents;
        // A file of exactly 52428800 bytes is already deferred, as is one that cannot be read.
        if (kept->tmp.size >= docdownloadgroupMemoryCheckLimit || !kept->readContents(contents)) {
            defer(kept);
            return false;
        }
        const QString destination = kept->targetFolder.isEmpty()
                                        ? kept->relativePath
                                        : kept->targetFolder + QLatin1Char('/') + kept->relativePath;
        const QFileInfo target(destination);
        if (target.fileName() == QLatin1String("SVGTEXT")) {
            if (contents.isEmpty()) {
                defer(kept);
                return false;
            }
            kept->moveIntoPlace();
        } else {
            makePathGrantingAccess(target.absolutePath());
            // The page is drawn with the glyphs of the folder's "SVGTEXT": it goes
            // into place only when that file is there and the page converts.
            const QFileInfo glyphs(target.absolutePath() + QStringLiteral("/SVGTEXT"));
            QString error;
            QByteArray drawing;
            // A missing or empty glyph file yields 1, which leads to defer() below. The drawing
            // serves only as a test: results 0 and -2 pass if it is not empty, and then the
            // original page, not the drawing, is moved into place.
            const int converted = glyphs.isFile() && glyphs.size() > 0
                                      ? buildSvgText(error, drawing, nullptr, contents, false, nullptr, QString())
                                      : 1;
            if ((converted != 0 && converted != -2) || drawing.isEmpty()) {
                defer(kept);
                return false;
            }
            kept->moveIntoPlace();
        }
    }
    complete();
    return true;
}

// The files go into place first, because the waits below are answered by whether their file
// exists.
void DocDownloadGroup::complete()
{
    for (KeptTmpFile *kept : qAsConst(m_keptFiles)) {
        kept->moveIntoPlace();
        releaseKeptFile(kept);
    }
    m_keptFiles.clear();
    // QFile::rename does not overwrite, so an existing renameTo stays as it is. Clearing both
    // names afterwards leaves moveAsideBack() nothing to do.
    if (!renameFrom.isEmpty() && !renameTo.isEmpty() && isWriteConfined(renameTo))
        QFile::rename(renameFrom, renameTo);
    renameFrom.clear();
    renameTo.clear();
    // Done before the host is called, so that a status query made from there no longer finds this
    // group running.
    unregister();
    const QString open = docdownloadgroupOpenDocument();
    ScrivoFile *document = currentDocument();
    NetUtils *net = NetUtils::instance();
    NetUtilsHost *host = net ? net->host() : nullptr;
    // With another document open, the files stay in place but nobody is told.
    if (open.isEmpty() || !document || !host || !docdownloadgroupSameDir(open, key->documentPath))
        return;
    bool reshown = false;
    const QList<QString> pageFiles = pageWaits.values(document->actPageId());
    for (const QString &file : pageFiles)
        if (QFileInfo::exists(file)) {
            host->reshowCurrentPage();
            reshown = true;
            break;
        }
    // Works on a copy, so waits added or removed during the host's calls do not shift the indexes.
    // The flag passed is false when the page has just been shown again.
    const QList<QPair<QString, int>> waits = itemWaits;
    for (int i = waits.size() - 1; i >= 0; --i)
        if (QFileInfo::exists(waits.at(i).first))
            host->mediaDownloaded(waits.at(i).second, !reshown);
}

// Runs once per group, from complete() or else from destroy(), so a group destroyed early can also
// enter the finished keys.
void DocDownloadGroup::unregister()
{
    if (!m_registered)
        return;
    m_registered = false;
    DocDownloadGroupRegisters &registers = docdownloadgroupRegisters();
    for (int i = registers.live.size() - 1; i >= 0; --i)
        if (registers.live.at(i).second == this) {
            registers.live.removeAt(i);
            break;
        }
    if (!stamp.isValid()) {
        registers.doneUnstamped.append(key);
        return;
    }
    // A group with a newer, current stamp starts the finished list afresh under that stamp. One
    // whose stamp is neither the list's nor the current one is not recorded at all.
    if (!ResourceStamp::equals(stamp, registers.lastDoneStamp)) {
        if (!ResourceStamp::equals(stamp, ResourceStamp::current()))
            return;
        registers.lastDoneStamp = stamp;
        registers.done.clear();
    }
    registers.done.append(key);
}

// QFileInfo::exists is false for a link whose target is missing, so links are checked separately
// and count as a taken name.
void DocDownloadGroup::moveAsideBack()
{
    // A page moved aside while its folder was fetched gets its name back when
    // the name is free, also when the group never completed.
    if (!renameFrom.isEmpty() && !renameTo.isEmpty() && !QFileInfo::exists(renameTo)
        && !QFileInfo(renameTo).isSymLink() && isWriteConfined(renameTo))
        QFile::rename(renameFrom, renameTo);
    renameFrom.clear();
    renameTo.clear();
}

// May be called repeatedly; it empties the group but does not delete it. The deferred file joins
// the kept ones so that one loop releases them all.
void DocDownloadGroup::destroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (deferredFile) {
        m_keptFiles.append(deferredFile);
        deferredFile = nullptr;
    }
    for (KeptTmpFile *kept : qAsConst(m_keptFiles))
        releaseKeptFile(kept);
    m_keptFiles.clear();
    moveAsideBack();
    unregister();
    m_arrived.clear();
    pageWaits.clear();
    itemWaits.clear();
}

// A group that was not counting completes here, with its waits answered from the files that exist;
// a counting one is only destroyed. The pointer is invalid afterwards.
void DocDownloadGroup::abandon(DocDownloadGroup *group)
{
    group->fileArrived(-1, nullptr);
    group->destroy();
    delete group;
}

// Sets 0 for the title folder or 1 for its home copy. A home state of 0 or 1 decides by itself; at
// -1 a hint of 0 or 1 decides, and otherwise whether the title folder accepts the files.
void DocDownloadGroup::decideLocation(const QStringList &files)
{
    if (key->homeState >= 0) {
        location = key->homeState;
        return;
    }
    if (locationHint == 0 || locationHint == 1) {
        location = qint8(locationHint);
        return;
    }
    location = folderAcceptsFiles(key->titleFolder, key->folderKey, locationHint, files, false) ? 0 : 1;
}

QString DocDownloadGroup::targetFolder() const
{
    if (location < 0)
        return QString();
    return location == 1 ? homeTitlePath(key->titleFolder) : key->titleFolder;
}

DocDownloadGroup *DocDownloadGroup::findGroup(const DocDownloadGroupKey &wanted)
{
    const DocDownloadGroupRegisters &registers = docdownloadgroupRegisters();
    for (int i = registers.live.size() - 1; i >= 0; --i)
        if (*registers.live.at(i).first == wanted)
            return registers.live.at(i).second;
    return nullptr;
}

DocDownloadGroup *DocDownloadGroup::findGroupForPath(const QString &path, int webFilesId)
{
    if (docdownloadgroupOpenDocument().isEmpty() || mediaFolderKey(path).isEmpty())
        return nullptr;
    return findGroup(docdownloadgroupKeyForPath(path, webFilesId));
}

// Gives 1 for a running group, -1 for a finished one and 0 when the folder may be asked for. A key
// finished under another stamp than the wanted one is forgotten and gives 0, so the folder can be
// fetched again.
int DocDownloadGroup::groupStatus(const QString &path, int webFilesId, const ResourceStamp &wantedStamp)
{
    if (docdownloadgroupOpenDocument().isEmpty() || mediaFolderKey(path).isEmpty())
        return 0;
    const DocDownloadGroupKey wanted = docdownloadgroupKeyForPath(path, webFilesId);
    if (findGroup(wanted))
        return 1;
    DocDownloadGroupRegisters &registers = docdownloadgroupRegisters();
    for (const auto &done : qAsConst(registers.doneUnstamped))
        if (*done == wanted)
            return -1;
    for (int i = 0; i < registers.done.size(); ++i)
        if (*registers.done.at(i) == wanted) {
            if (ResourceStamp::equals(wantedStamp, registers.lastDoneStamp))
                return -1;
            registers.done.removeAt(i);
            return 0;
        }
    return 0;
}

// The result is a separate list, so the caller can destroy groups while going through it.
QList<DocDownloadGroup *> DocDownloadGroup::groupsWaitingOn(FilesFileDemand *demand)
{
    QList<DocDownloadGroup *> groups;
    const DocDownloadGroupRegisters &registers = docdownloadgroupRegisters();
    for (int i = registers.live.size() - 1; i >= 0; --i)
        if (registers.live.at(i).second->filesDemand == demand)
            groups.append(registers.live.at(i).second);
    return groups;
}

QList<DocDownloadGroup *> DocDownloadGroup::liveGroups()
{
    QList<DocDownloadGroup *> groups;
    for (const auto &entry : qAsConst(docdownloadgroupRegisters().live))
        groups.append(entry.second);
    return groups;
}

void DocDownloadGroup::clearAllGroups()
{
    DocDownloadGroupRegisters &registers = docdownloadgroupRegisters();
    // Ends because destroy() takes the group out of the live register. The finished keys are
    // cleared only after the loop, since destroy() may add to them.
    while (!registers.live.isEmpty()) {
        DocDownloadGroup *group = registers.live.last().second;
        group->destroy();
        delete group;
    }
    registers.done.clear();
    registers.doneUnstamped.clear();
    registers.lastDoneStamp = ResourceStamp();
}

} // namespace zt
