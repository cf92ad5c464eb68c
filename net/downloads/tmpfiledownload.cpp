#include "tmpfiledownload.h"
#include "common/files/writeconfinement.h"

#include "common/files/deviceio.h"
#include "common/files/folders.h"
#include "net/downloads/writablefolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QSet>

#include <sys/stat.h>

namespace zt {

namespace {

QSet<QString> &failedTempFolders()
{
    static QSet<QString> folders;
    return folders;
}

// A path below the target folder: relative, and not climbing out of it.
bool confinedRelativePath(const QString &relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.startsWith(QLatin1Char('\\'))
        || (relative.size() > 1 && relative.at(1) == QLatin1Char(':')))
        return false;
    QString normal = relative;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString clean = QDir::cleanPath(normal);
    return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"))
           && !normal.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

QString tempFolderBeside(const QString &targetFolder)
{
    QString folder = targetFolder;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return QFileInfo(folder).path() + QStringLiteral("/temp");
}

QFile *tempFileIn(const QString &folder)
{
    if (!makePathGrantingAccess(folder))
        return nullptr;
    return createUniqueTempFile(QString(), QDir(folder));
}

// Renames a closed temporary file, making the destination's folder when the
// first rename fails. A link at the destination is never followed: an existing
// name is never replaced by the rename.
bool renameTemporary(const QString &from, const QString &destination)
{
    // A folder of the title that leads out of it receives nothing.
    if (!isWriteConfined(destination))
        return false;
    if (QFile::rename(from, destination))
        return true;
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
        return false;
    return makePathGrantingAccess(QFileInfo(destination).path()) && QFile::rename(from, destination);
}

// The start of a "bytes a-b/total" Content-Range, or -1.
qint64 contentRangeStart(const QByteArray &value)
{
    const QByteArray text = value.trimmed();
    if (!text.startsWith("bytes "))
        return -1;
    const int dash = text.indexOf('-');
    bool ok = false;
    const qint64 start = text.mid(6, dash - 6).trimmed().toLongLong(&ok);
    return ok && dash > 6 ? start : -1;
}

} // namespace

TmpFileDownload::TmpFileDownload(QObject *parent) : QObject(parent) {}

TmpFileDownload::~TmpFileDownload()
{
    abort();
}

void TmpFileDownload::clearFailedTempFoldersForTest()
{
    failedTempFolders().clear();
}

bool TmpFileDownload::download(const QStringList &urls, const QString &target)
{
    reset();
    m_urls = urls;
    targetFolder = target;
    m_expectedSize = -1;
    m_resumeOffset = 0;
    return start();
}

bool TmpFileDownload::start()
{
    QList<QNetworkRequest> requests;
    for (const QString &url : m_urls) {
        QNetworkRequest request{QUrl(url)};
        if (m_resumeOffset > 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(m_resumeOffset) + '-');
        requests.append(request);
    }
    const bool preferFirst = m_remoteState && NetObjAlter::preferHost(requests, m_remoteState->host);
    QString errorText;
    NetObjAlter *request = NetObjAlter::createGet(errorText, requests, preferFirst ? 1 : 0);
    if (!request) {
        m_state = -1;
        return false;
    }
    m_request = request;
    m_state = 0;
    connect(request, &NetObjAlter::notif, this, &TmpFileDownload::slot_netObj);
    return true;
}

void TmpFileDownload::releaseRequest()
{
    if (m_request) {
        disconnect(m_request, nullptr, this, nullptr);
        m_request->deleteLater();
    }
    m_request = nullptr;
}

void TmpFileDownload::removeTmpFile()
{
    if (!m_tmpFile)
        return;
    m_tmpFile->close();
    m_tmpFile->remove();
    delete m_tmpFile;
    m_tmpFile = nullptr;
    m_written = 0;
}

void TmpFileDownload::failureCleanUp()
{
    removeTmpFile();
    releaseRequest();
    emit finished();
}

bool TmpFileDownload::openTmpFile()
{
    if (targetFolder.isEmpty()) {
        m_tmpFile = createUniqueTempFile(QString(), QDir::temp());
        if (!m_tmpFile)
            m_state = -2;
        return m_tmpFile;
    }
    const QString first = tempFolderBeside(targetFolder);
    if (!failedTempFolders().contains(first)) {
        m_tmpFile = tempFileIn(first);
        if (!m_tmpFile)
            failedTempFolders().insert(first);
    }
    if (m_tmpFile)
        return true;
    if (alternativeFolder.isEmpty()) {
        m_state = -1;
        return false;
    }
    targetFolder = alternativeFolder;
    alternativeFolder.clear();
    replaceExisting = false;
    const QString second = tempFolderBeside(targetFolder);
    if (second != first)
        m_tmpFile = tempFileIn(second);
    if (!m_tmpFile)
        m_state = -2;
    return m_tmpFile;
}

void TmpFileDownload::slot_netObj(int bytesCnt)
{
    if (m_state != 0 || sender() != m_request)
        return;
    if (bytesCnt < 0) {
        m_state = -1;
        failureCleanUp();
        return;
    }
    if (m_remoteState) {
        // The first answer after a resume must continue the same remote file
        // at the byte where the partial file ends.
        const qint64 onDisk = m_tmpFile ? m_tmpFile->size() : 0;
        const qint64 length = m_request->contentLength();
        const bool sameFile = m_request->lastModified().isValid()
                              && m_request->lastModified() == m_remoteState->lastModified
                              && length >= 0 && length + onDisk == m_remoteState->size;
        m_remoteState.reset();
        if (sameFile && (m_request->httpStatus() != 206
                         || contentRangeStart(m_request->rawHeader("Content-Range")) != m_resumeOffset
                         || onDisk != m_resumeOffset)) {
            // The same file, but not from the byte the partial file ends at:
            // appending it would shift the file.
            m_state = -1;
            failureCleanUp();
            return;
        }
        if (!sameFile) {
            removeTmpFile();
            releaseRequest();
            m_expectedSize = -1;
            m_resumeOffset = 0;
            if (start())
                emit sizeChanged();
            else
                emit finished();
            return;
        }
    }
    if (m_expectedSize == -1) {
        const qint64 length = m_request->contentLength();
        m_expectedSize = length >= 0 ? length : -2;
    }
    if (!m_tmpFile) {
        if (!openTmpFile()) {
            releaseRequest();
            emit finished();
            return;
        }
        m_md5.reset();
    }
    if (bytesCnt > 0) {
        const qint64 onDisk = m_tmpFile->size();
        // A body longer than its reply announced is not taken.
        const bool tooLong = (m_expectedSize >= 0 && onDisk + bytesCnt > m_expectedSize)
                             || (listedSize >= 0 && onDisk + bytesCnt > listedSize)
                             || (sizeLimit >= 0 && onDisk + bytesCnt > sizeLimit);
        if (!tooLong && writeAll(*m_tmpFile, m_request->data(), bytesCnt) && m_request->continueRead()) {
            m_md5.addData(m_request->data(), int(bytesCnt));
            m_written = onDisk + bytesCnt;
            emit sizeChanged();
            return;
        }
        m_state = -1;
        failureCleanUp();
        return;
    }
    finishData();
}

void TmpFileDownload::finishData()
{
    const bool listMismatch = (listedSize >= 0 && m_tmpFile->size() != listedSize)
                              || (!listedMd5.isEmpty() && m_md5.result().toHex() != listedMd5.toLower());
    if (!m_tmpFile->flush() || (m_expectedSize >= 0 && m_tmpFile->size() != m_expectedSize) || listMismatch) {
        // A short or shifted file is never taken as complete.
        m_state = -1;
        failureCleanUp();
        return;
    }
    if (finalName.isEmpty()) {
        m_tmpFile->close();
        m_keptFile.reset(new TmpFileState);
        m_keptFile->setFromFile(*m_tmpFile);
        delete m_tmpFile;
        m_tmpFile = nullptr;
        m_state = 2;
    } else if (!confinedRelativePath(finalName)) {
        m_state = -1;
    } else {
        const QString destination =
            targetFolder.isEmpty() ? finalName : targetFolder + QLatin1Char('/') + finalName;
        QString second;
        if (!targetFolder.isEmpty() && !alternativeFolder.isEmpty() && alternativeFolder != targetFolder)
            second = alternativeFolder + QLatin1Char('/') + finalName;
        if (replaceExisting)
            removeFile(destination);
        if (!moveTo(destination) && !second.isEmpty())
            moveTo(second);
    }
    if (m_tmpFile) {
        if (m_state < 0)
            removeTmpFile();
        else {
            m_tmpFile->close();
            delete m_tmpFile;
            m_tmpFile = nullptr;
        }
    }
    releaseRequest();
    emit finished();
}

bool TmpFileDownload::moveTo(const QString &destination)
{
    if (!m_tmpFile)
        return false;
    const QString from = m_tmpFile->fileName();
    m_tmpFile->close();
    if (renameTemporary(from, destination)) {
        delete m_tmpFile;
        m_tmpFile = nullptr;
        giveFinishedFileMode(destination);
        m_state = 2;
        return true;
    }
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink()) {
        m_state = -3;
        return true;
    }
    forgetWritableFolder(destination);
    m_state = -1;
    return false;
}

void TmpFileDownload::suspend()
{
    if (m_state != 0)
        return;
    m_state = 1;
    m_remoteState.reset();
    if (!m_tmpFile) {
        releaseRequest();
        return;
    }
    m_tmpFile->close();
    m_suspendedSize = QFileInfo(m_tmpFile->fileName()).size();
    if (m_suspendedSize > 0 && m_request)
        m_remoteState.reset(new RemoteFileState(m_request->remoteInfo()));
    releaseRequest();
    if (m_remoteState && m_remoteState->size > 0 && m_remoteState->lastModified.isValid()) {
        m_remoteState->size += m_resumeOffset;
        const QFileInfo info(m_tmpFile->fileName());
        m_suspendedModified = info.lastModified();
        m_suspendedName = info.absoluteFilePath();
        delete m_tmpFile;
        m_tmpFile = nullptr;
        return;
    }
    m_remoteState.reset();
    m_suspendedSize = 0;
    removeTmpFile();
}

bool TmpFileDownload::resume()
{
    if (m_state != 1)
        return true;
    m_resumeOffset = 0;
    if (m_suspendedSize != 0) {
        const QFileInfo info(m_suspendedName);
        auto *file = new QFile(m_suspendedName);
        if (info.isFile() && !info.isSymLink() && info.size() == m_suspendedSize
            && info.lastModified() == m_suspendedModified && file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            m_tmpFile = file;
            m_resumeOffset = m_suspendedSize;
            m_md5.reset();
            QFile partial(m_suspendedName);
            if (partial.open(QIODevice::ReadOnly))
                m_md5.addData(&partial);
            if (start()) {
                m_suspendedName.clear();
                m_suspendedSize = 0;
                return true;
            }
            delete m_tmpFile;
            m_tmpFile = nullptr;
            return false;
        }
        // No longer the program's partial file: it stays where it is.
        delete file;
        m_remoteState.reset();
        m_suspendedName.clear();
        m_suspendedSize = 0;
        if (!start())
            return false;
        emit sizeChanged();
        return true;
    }
    return start();
}

void TmpFileDownload::abort()
{
    m_state = -2;
    releaseRequest();
    m_remoteState.reset();
    if (m_tmpFile) {
        removeTmpFile();
    } else if (m_suspendedSize != 0) {
        const QFileInfo info(m_suspendedName);
        if (info.isFile() && info.size() == m_suspendedSize && info.lastModified() == m_suspendedModified)
            QFile::remove(m_suspendedName);
    }
}

void TmpFileDownload::reset()
{
    const int previous = m_state;
    abort();
    m_suspendedName.clear();
    m_suspendedSize = 0;
    if (previous == 0 || previous == 1)
        emit finished();
}

qint64 TmpFileDownload::downloadedSize() const
{
    if (m_tmpFile)
        return m_tmpFile->size();
    return m_suspendedSize;
}

qint64 TmpFileDownload::totalSize() const
{
    return qMax(downloadedSize(), m_expectedSize);
}

KeptTmpFile::KeptTmpFile(const TmpFileState &tmpState, bool replace, const QString &target,
                         const QString &alternative, const QString &relative)
    : tmp(tmpState), replaceExisting(replace), targetFolder(target), alternativeFolder(alternative),
      relativePath(relative)
{
}

void KeptTmpFile::discard()
{
    if (tmp.isUnchanged())
        QFile::remove(tmp.fileName);
}

bool KeptTmpFile::moveTo(const QString &destination)
{
    if (renameTemporary(tmp.fileName, destination)) {
        giveFinishedFileMode(destination);
        return true;
    }
    forgetWritableFolder(destination);
    return false;
}

void KeptTmpFile::moveIntoPlace()
{
    if (!tmp.isUnchanged())
        return;
    if (!confinedRelativePath(relativePath)) {
        discard();
        return;
    }
    const QString destination =
        targetFolder.isEmpty() ? relativePath : targetFolder + QLatin1Char('/') + relativePath;
    QString second;
    if (!targetFolder.isEmpty() && !alternativeFolder.isEmpty() && alternativeFolder != targetFolder)
        second = alternativeFolder + QLatin1Char('/') + relativePath;
    if (replaceExisting)
        removeFile(destination);
    if (moveTo(destination))
        return;
    if (second.isEmpty() || QFileInfo::exists(destination) || !moveTo(second))
        discard();
}

bool KeptTmpFile::readContents(QByteArray &out) const
{
    QFile file(tmp.fileName);
    if (!file.open(QIODevice::ReadOnly) || !tmp.isUnchanged())
        return false;
    out = file.readAll();
    return out.size() == tmp.size;
}

} // namespace zt
