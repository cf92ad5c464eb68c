#include "net/titlefiles/filesfiledownload.h"

#include "common/dialogs/linkedmessage.h"
#include "common/files/deviceio.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/writefailure.h"
#include "common/parsing/markupscan.h"
#include "common/parsing/utcdatetime.h"
#include "common/paths/cancelfilesfiledownload.h"
#include "document/content/titlefilesinfo.h"
#include "document/content/titleserverbaseurls.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QUrl>

#include <cerrno>

namespace zt {

namespace {

constexpr qint64 filesfiledownloadRetryMs = 60000;

QList<FilesFileDownload *> &filesfiledownloadAll()
{
    static QList<FilesFileDownload *> all;
    return all;
}

qint64 filesfiledownloadNow()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void filesfiledownloadInstallStopper()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    setFilesFileDownloadStopper([](const QString &path) { FilesFileDownload::cancel(path); });
}

} // namespace

// The demand.

SharedFilesFileDemand::SharedFilesFileDemand(const QString &path, qint64 notOlderThan,
                                             const QString &preferredHost, qint32 expectedSize, QObject *parent)
    : FilesFileDemand(parent), path(path), notOlderThan(notOlderThan), preferredHost(preferredHost),
      expectedSize(expectedSize)
{
    filesfiledownloadInstallStopper();
}

SharedFilesFileDemand::~SharedFilesFileDemand()
{
    if (download)
        download->removeDemand(this);
}

int SharedFilesFileDemand::start(LinkedMessage &error, bool &localFailure, TitleFilesInfo &target, int mode)
{
    paused = false;
    return FilesFileDownload::start(error, localFailure, target, this, mode);
}

void SharedFilesFileDemand::pause()
{
    if (download && !paused) {
        paused = true;
        download->pause(this);
    }
}

void SharedFilesFileDemand::abort()
{
    if (download) {
        FilesFileDownload *d = download;
        download = nullptr;
        d->removeDemand(this);
    }
    paused = false;
}

qint64 SharedFilesFileDemand::bytesReceived() const
{
    return download ? download->bodyReceived : 0;
}

qint64 SharedFilesFileDemand::bytesTotal() const
{
    if (!download)
        return FilesFileDownload::acquire(const_cast<SharedFilesFileDemand *>(this));
    return download->expectedSize > 0 ? download->expectedSize : 1000000;
}

// The download.

FilesFileDownload::FilesFileDownload(const QString &path, qint32 expectedSize)
    : path(path), expectedSize(expectedSize)
{
    if (path.size() <= 10 || !path.endsWith(QLatin1String(".files")))
        return;
    QString text = path.left(path.size() - 6);
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int i = text.lastIndexOf(QLatin1Char('/'));
    if (i <= 2 || i == text.size() - 1)
        return;
    const int j = text.lastIndexOf(QLatin1Char('/'), i - 1);
    if (j <= 0 || j + 1 >= i)
        return;
    const QString folder = text.mid(j + 1, i - j - 1);
    if (folder == QLatin1String(".") || folder == QLatin1String(".."))
        return;
    folderStart = j + 1;
    titleRelative = text.mid(folderStart);
}

FilesFileDownload::~FilesFileDownload()
{
    reset();
}

FilesFileDownload *FilesFileDownload::findDownload(const QString &path, qint32 expectedSize)
{
    for (FilesFileDownload *download : qAsConst(filesfiledownloadAll()))
        if (samePath(download->path, path)) {
            if (download->expectedSize <= 0)
                download->expectedSize = expectedSize;
            return download;
        }
    return nullptr;
}

qint32 FilesFileDownload::acquire(SharedFilesFileDemand *demand)
{
    FilesFileDownload *download = findDownload(demand->path, demand->expectedSize);
    if (!download) {
        auto made = std::make_unique<FilesFileDownload>(demand->path, demand->expectedSize);
        if (!made->titleRelative.isEmpty()) {
            download = made.release();
            filesfiledownloadAll().append(download);
        }
    }
    demand->download = download;
    const qint32 size = download ? download->expectedSize : demand->expectedSize;
    return size > 0 ? size : 1000000;
}

int FilesFileDownload::readStoredCopy(LinkedMessage &error, TitleFilesInfo &target, const QString &path)
{
    error.page.clear();
    QString text;
    const int read = readStoredFilesList(path, target, &text);
    if (read == 0 || read == 1)
        return read;
    if (read < 0) {
        error.text = text;
        return -1;
    }
    QFile file(path);
    if (removeFileForced(file) || !QFileInfo::exists(path))
        return 1;
    error.text = QStringLiteral("Nepodařilo se smazat neplatný soubor %1.").arg(path);
    return -1;
}

int FilesFileDownload::start(LinkedMessage &error, bool &localFailure, TitleFilesInfo &target,
                             SharedFilesFileDemand *demand, int mode)
{
    localFailure = false;
    FilesFileDownload *download = findDownload(demand->path, demand->expectedSize);
    if (demand->notOlderThan == 0) {
        const int r = readStoredCopy(error, target, demand->path);
        if (r != 1) {
            if (download)
                download->removeDemand(demand);
            if (demand->download == download)
                demand->download = nullptr;
            return r;
        }
        if (download)
            download->lastDoneStart = 0;
    }
    if (!download) {
        auto made = std::make_unique<FilesFileDownload>(demand->path, demand->expectedSize);
        if (made->titleRelative.isEmpty()) {
            error.text = QStringLiteral("Parametr není platná cesta k souboru .files.");
            error.page.clear();
            return -1;
        }
        download = made.release();
        filesfiledownloadAll().append(download);
    }
    if (demand->notOlderThan != 0 && download->lastDoneStart >= demand->notOlderThan) {
        const int r = readStoredCopy(error, target, download->path);
        if (r != 1) {
            download->removeDemand(demand);
            demand->download = nullptr;
            return r;
        }
        download->lastDoneStart = 0;
    }
    if (download->errorTime != 0) {
        if (mode == 0 || (mode == 1 && filesfiledownloadNow() < download->retryAt)) {
            error.text = download->errorText;
            error.page = download->errorData;
            return -1;
        }
        download->clearError();
    }
    if (mode == 0) {
        demand->download = download;
        download->removeDemand(demand);
        return 1;
    }
    download->demands.removeAll(demand);
    bool progressChanged = false;
    if (download->file) {
        if (download->runStart >= demand->notOlderThan) {
            download->demands.append(demand);
            demand->download = download;
            return 1;
        }
        progressChanged = download->bodyReceived > 0;
        download->reset();
    } else if (download->partial) {
        if (download->runStart < demand->notOlderThan) {
            download->reset();
            progressChanged = true;
        } else {
            // Go on with the partial file when it is still exactly the one written.
            // One that changed since is neither used nor deleted: it is no longer
            // what this download wrote.
            std::unique_ptr<QFile> kept = std::move(download->partialFile);
            const bool same = kept && download->partial->isUnchanged() && kept->size() == download->partial->size;
            if (same && kept->seek(kept->size())) {
                download->file = std::move(kept);
            } else {
                if (same)
                    download->deleteFile(kept);
                else
                    kept.reset();
                download->headerBytes = 0;
                download->bodyReceived = 0;
                download->remoteState.reset();
                progressChanged = true;
            }
            download->partial.reset();
        }
    }
    if (!download->file) {
        const QString folder = download->path.left(download->folderStart) + QStringLiteral("temp");
        if (!makePathGrantingAccess(folder)) {
            localFailure = true;
            download->setError(QStringLiteral("Nepodařilo se vytvořit složku %1.").arg(folder), 0, QByteArray());
        } else {
            download->file.reset(createUniqueTempFile(QString(), QDir(folder)));
            if (!download->file) {
                localFailure = true;
                download->setError(
                    QStringLiteral("Nepodařilo se vytvořit dočasný soubor ve složce %1.").arg(folder), 0,
                    QByteArray());
            }
        }
    }
    if (download->errorTime == 0) {
        download->demands.append(demand);
        download->startRequest();
        if (download->errorTime == 0) {
            demand->download = download;
            if (progressChanged)
                download->notifyProgress(demand);
            return 1;
        }
        download->demands.removeAll(demand);
    }
    error.text = download->errorText;
    error.page = download->errorData;
    download->finish();
    return -1;
}

void FilesFileDownload::startRequest()
{
    if (bodyReceived > 199999999) {
        setError(QStringLiteral("Doposud stažená data jsou příliš velká."), filesfiledownloadRetryMs, QByteArray());
        return;
    }
    resumeOffset = bodyReceived;
    expectedTotal = -1;
    QList<QNetworkRequest> requests;
    for (const QString &base : TitleServerBaseUrls()) {
        QNetworkRequest request(QUrl(base + titleRelative + QStringLiteral(".files"), QUrl::TolerantMode));
        request.setRawHeader("Cache-Control", "no-cache");
        if (resumeOffset > 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(resumeOffset) + '-');
        requests.append(request);
    }
    QString host;
    if (remoteState) {
        host = remoteState->host;
    } else {
        qint64 newest = -1;
        for (const SharedFilesFileDemand *demand : qAsConst(demands))
            if (!demand->preferredHost.isEmpty() && demand->notOlderThan >= newest) {
                newest = demand->notOlderThan;
                host = demand->preferredHost;
            }
    }
    const bool preferred = NetObjAlter::preferHost(requests, host);
    if (resumeOffset == 0)
        runStart = filesfiledownloadNow();
    QString failure;
    request.reset(NetObjAlter::createGet(failure, requests, preferred ? 1 : 0));
    if (request)
        connect(request.get(), &NetObjAlter::notif, this, &FilesFileDownload::slot_netObj, Qt::DirectConnection);
    else
        setError(failure, filesfiledownloadRetryMs, QByteArray());
}

void FilesFileDownload::slot_netObj(int n)
{
    if (!request || sender() != request.get() || errorTime != 0 || !file || partial)
        return;
    const QString failedPrefix = QStringLiteral("Stahování informací o titulu skončilo");
    if (n < 0) {
        setError(request->errorText(failedPrefix), filesfiledownloadRetryMs, QByteArray());
        endRun();
        return;
    }
    if (remoteState) {
        const bool same = request->lastModified() == remoteState->lastModified
                          && request->contentLength() >= 0
                          && request->contentLength() + bodyReceived == remoteState->size;
        remoteState.reset();
        if (!same) {
            // The server's list changed (or it ignored the range): start over.
            dropRequest();
            if (!file->resize(0)) {
                setError(QStringLiteral("Nepodařilo se vyprázdnit změněný soubor."), filesfiledownloadRetryMs,
                         QByteArray());
                endRun();
                return;
            }
            file->seek(0);
            headerBytes = 0;
            bodyReceived = 0;
            startRequest();
            if (errorTime != 0)
                finish();
            else
                notifyProgress(nullptr);
            return;
        }
    }
    if (headerBytes == 0 && n > 0) {
        const QByteArray header = "Host: " + request->url().host().toUtf8() + "\nLast-Modified: "
                                  + formatDateTimeUtc(request->lastModified()) + "\n\n";
        errno = 0;
        if (!writeAll(*file, header.constData(), header.size())) {
            setError(withWriteFailureCause(QStringLiteral("Chyba při zapisování hlavičkových dat."), file->fileName(),
                                           errno),
                     filesfiledownloadRetryMs, QByteArray());
            endRun();
            return;
        }
        headerBytes = header.size();
    }
    const qint64 length = request->contentLength();
    if (length >= 0) {
        if (length > kStoredMax - headerBytes - resumeOffset) {
            setError(QStringLiteral("Soubor s informacemi o titulu je příliš velký."), filesfiledownloadRetryMs,
                     QByteArray());
            endRun();
            return;
        }
        expectedSize = qint32(length + resumeOffset);
        if (expectedTotal >= 0 && expectedTotal != length + resumeOffset) {
            setError(QStringLiteral("Velikost stahovaného souboru se změnila z %1 na %2 bytů.")
                         .arg(expectedTotal)
                         .arg(length + resumeOffset),
                     filesfiledownloadRetryMs, QByteArray());
            endRun();
            return;
        }
        if (expectedTotal < 0)
            expectedTotal = length + resumeOffset;
    }
    if (n == 0) {
        endRun();
        return;
    }
    if (bodyReceived + n > kStoredMax - headerBytes) {
        setError(QStringLiteral("Soubor s informacemi o titulu je příliš velký."), filesfiledownloadRetryMs,
                 QByteArray());
        endRun();
        return;
    }
    bodyReceived += n;
    errno = 0;
    if (!writeAll(*file, request->data(), n)) {
        setError(withWriteFailureCause(QStringLiteral("Chyba při zapisování stahovaných dat."), file->fileName(), errno),
                 filesfiledownloadRetryMs, QByteArray());
        endRun();
        return;
    }
    if (request->continueRead()) {
        notifyProgress(nullptr);
        return;
    }
    setError(request->errorText(failedPrefix), filesfiledownloadRetryMs, QByteArray());
    endRun();
}

// The end of a run: check the received list and move it into place.
void FilesFileDownload::endRun()
{
    dropRequest();
    if (errorTime != 0) {
        finish();
        return;
    }
    const auto fail = [this](const QString &text, const QByteArray &data = QByteArray()) {
        setError(text, filesfiledownloadRetryMs, data);
        finish();
    };
    // The last buffered bytes reach the disk here: a full disk is told as
    // such, not as a list of the wrong size.
    errno = 0;
    if (!file->flush())
        return fail(withWriteFailureCause(QStringLiteral("Chyba při zapisování stahovaných dat."), file->fileName(),
                                          errno));
    if (file->size() != headerBytes + bodyReceived)
        return fail(QStringLiteral("Nesouhlasí velikost souboru: %1 != %2 + %3")
                        .arg(file->size())
                        .arg(headerBytes)
                        .arg(bodyReceived));
    if (expectedTotal >= 0 && expectedTotal != bodyReceived)
        return fail(QStringLiteral("Velikost stažených informací o titulu (%1 bytů) se liší od velikosti řečené "
                                   "serverem (%2 bytů).")
                        .arg(bodyReceived)
                        .arg(expectedTotal));
    if (!file->seek(headerBytes))
        return fail(QStringLiteral("Nepodařilo se inicializovat čtení ze staženého souboru."));
    const QByteArray body = file->read(bodyReceived);
    if (body.size() != bodyReceived)
        return fail(QStringLiteral("Stažené informace o titulu se nepodařilo načíst."));
    file->close();
    const TitleFilesInfo info = TitleFilesInfo::parse(body);
    if (!info.isValid()) {
        if (hasBodyTag(body))
            return fail(QStringLiteral("Místo informací o titulu se stáhl neznámý html soubor. Prosím prověřte "
                                       "konfiguraci firewallu/proxy."),
                        body);
        return fail(QStringLiteral("Stažené informace o titulu mají neznámý formát."));
    }
    if ((titleRelative + QStringLiteral(".zt")).toLower() != QString::fromUtf8(info.databasePath).toLower())
        return fail(QStringLiteral("Stažené informace patří jinému titulu."));
    removeFile(path);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return fail(QStringLiteral("Nepodařilo se smazat soubor obsahující staré informace o titulu."));
    if (!QFile::rename(file->fileName(), path))
        return fail(QStringLiteral("Stažené informace o titulu se nepodařilo zapsat do souboru %1.").arg(path));
    // The stored list gets the grant of the title's other files.
    giveFinishedFileMode(path);
    lastDoneStart = runStart;
    file.reset();
    headerBytes = 0;
    bodyReceived = 0;
    finish();
}

void FilesFileDownload::removeDemand(SharedFilesFileDemand *demand)
{
    demands.removeAll(demand);
    if (demands.isEmpty())
        reset();
}

void FilesFileDownload::pause(SharedFilesFileDemand *demand)
{
    if (!demands.contains(demand) || !file)
        return;
    for (const SharedFilesFileDemand *listed : qAsConst(demands))
        if (!listed->paused)
            return;
    remoteState.reset();
    if (bodyReceived > 0 && request)
        remoteState = std::make_unique<RemoteFileState>(request->remoteInfo());
    dropRequest();
    bool progressChanged = false;
    if (remoteState && remoteState->size > 0 && remoteState->lastModified.isValid()) {
        remoteState->size += resumeOffset;
    } else {
        remoteState.reset();
        progressChanged = true;
    }
    file->flush();
    if (remoteState) {
        partial = std::make_unique<TmpFileState>();
        partial->setFromFile(*file);
        partialFile = std::move(file);
    } else {
        deleteFile(file);
        headerBytes = 0;
        bodyReceived = 0;
    }
    if (progressChanged)
        notifyProgress(demand);
}

void FilesFileDownload::reset()
{
    dropRequest();
    remoteState.reset();
    if (file)
        deleteFile(file);
    if (partial) {
        if (partialFile && partial->isUnchanged())
            deleteFile(partialFile);
        partialFile.reset();
        partial.reset();
    }
    headerBytes = 0;
    bodyReceived = 0;
}

void FilesFileDownload::finish()
{
    reset();
    const QList<SharedFilesFileDemand *> waiting = demands;
    demands.clear();
    for (SharedFilesFileDemand *demand : waiting)
        if (demand->download == this)
            demand->download = nullptr;
    for (SharedFilesFileDemand *demand : waiting)
        emit demand->ffdFinished();
}

void FilesFileDownload::notifyProgress(SharedFilesFileDemand *except)
{
    const QList<SharedFilesFileDemand *> listed = demands;
    for (SharedFilesFileDemand *demand : listed)
        if (demand != except)
            emit demand->ffdProgress();
}

void FilesFileDownload::setError(const QString &text, qint64 delayMs, const QByteArray &data)
{
    errorTime = filesfiledownloadNow();
    retryAt = errorTime + delayMs;
    errorText = text;
    errorData = data;
}

void FilesFileDownload::clearError()
{
    errorTime = 0;
    errorText.clear();
}

void FilesFileDownload::abortAll()
{
    for (FilesFileDownload *download : qAsConst(filesfiledownloadAll()))
        download->reset();
}

void FilesFileDownload::cancel(const QString &path)
{
    if (FilesFileDownload *download = findDownload(path, 0)) {
        download->setError(QStringLiteral("Stahování zrušeno."), 0, QByteArray());
        download->finish();
    }
}

void FilesFileDownload::dropRequest()
{
    if (request) {
        request->disconnect(this);
        request.release()->deleteLater();
    }
}

void FilesFileDownload::deleteFile(std::unique_ptr<QFile> &which)
{
    which->close();
    removeFileForced(*which);
    which.reset();
}

} // namespace zt
