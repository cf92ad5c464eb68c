/*
 * Fetches a title's fresh files list and then its database into a temporary file, as a state
 * machine driven by signals from the list demand and the network request. The constructor checks
 * the path, creates the temporary file and starts the list stage; startFilesList goes on to
 * startRequest once the list is valid, and slot_netObj appends the chunks until endDatabaseStage
 * settles the outcome. The stage is a bit in state and Paused is added to it, so a test with &
 * also matches a paused stage while a test with == does not. The progress window listens to chng,
 * redraws its bar while a stage is active and closes otherwise. Separately,
 * titleHeldByAnotherProcess scans /proc for another process of the same executable that has a
 * given file open.
 */
#include "titles/download/titleupdatedownload.h"

#include "common/dialogs/linkedmessage.h"
#include "common/files/deviceio.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/transfertexts.h"
#include "common/files/writefailure.h"
#include "document/content/titleserverbaseurls.h"
#include "net/downloads/tmpfilestate.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <cmath>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// Byte sizes between which a list file already on disk serves as the size estimate; outside them
// the estimate stays 0. The upper bound also lets the size fit into the qint32 it is cast to.
constexpr qint64 tudlListMin = 100;
constexpr qint64 tudlListMax = 200000000;
// The largest 32-bit int, equal to the maximum the window gives its bar. It is a double because
// the fraction is scaled in floating point before the cast back to int.
constexpr double tudlBarMax = 2147483647.0;

// Handed to the request's errorText, and used as the whole message when that returns nothing: an
// empty errorText would be taken as success by endDatabaseStage.
QString tudlTransferPrefix()
{
    return TitleUpdateDownload::tr("Stahování souboru s aktualizací skončilo");
}

} // namespace

// Splits the path at its last two slashes. For "/docs/abc/book.zt" i is 9 and j is 5, which gives
// the work folder "/docs/temp", the relative path "abc/book.zt" and the list path
// "/docs/abc/book.files". Each early return leaves state at Failed without emitting chng, as
// nobody can be connected yet.
TitleUpdateDownload::TitleUpdateDownload(const QString &databasePath)
{
    QString path = databasePath;
    bool valid = path.length() > 7 && path.right(3).compare(QLatin1String(".zt"), Qt::CaseInsensitive) == 0;
    int j = -1;
    if (valid) {
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const int i = path.lastIndexOf(QLatin1Char('/'));
        // The upper bound leaves at least one character before ".zt": the name after the slash
        // must have four or more.
        valid = i > 2 && i < path.length() - 4;
        if (valid) {
            j = path.lastIndexOf(QLatin1Char('/'), i - 1);
            // Needs a non-empty title folder that does not lie directly under the root.
            // "/docs//book.zt" fails because j is then i - 1, and "/abc/book.zt" because j is 0.
            valid = j > 0 && j < i - 1;
        }
    }
    if (!valid) {
        state = Failed;
        errorText = tr("\"%1\" není platná cesta k databázi.").arg(databasePath);
        return;
    }
    // The work folder "temp" lies beside the title's folder.
    const QString workFolder = path.left(j + 1) + QStringLiteral("temp");
    // errno is cleared first so that a value left by some earlier call is not reported as the
    // cause of this failure.
    errno = 0;
    if (!makePathGrantingAccess(workFolder)) {
        state = Failed;
        errorCause = writeFailureCause(workFolder, errno);
        errorText = tr("Nepodařilo se vytvořit složku %1 pro stažení aktualizace.").arg(workFolder);
        if (!errorCause.isEmpty())
            errorText += QLatin1Char(' ') + errorCause;
        return;
    }
    errno = 0;
    tempFile = createUniqueTempFile(QString(), QDir(workFolder));
    if (!tempFile) {
        state = Failed;
        errorCause = writeFailureCause(workFolder, errno);
        errorText = tr("Nepodařilo se vytvořit soubor pro stažení aktualizace.");
        if (!errorCause.isEmpty())
            errorText += QLatin1Char(' ') + errorCause;
        return;
    }
    relativePath = path.mid(j + 1);
    filesListPath = path.left(path.length() - 2) + QStringLiteral("files");
    const QFileInfo list(filesListPath);
    if (list.isFile() && list.size() >= tudlListMin && list.size() <= tudlListMax)
        filesListSizeEstimate = qint32(list.size());
    // The fresh list comes first: it gives the size the database is held to,
    // so that a server cannot fill the work folder beyond it.
    state = FetchingFilesList;
    filesDemand = new SharedFilesFileDemand(filesListPath, QDateTime::currentMSecsSinceEpoch(), QString(),
                                            filesListSizeEstimate);
    connect(filesDemand, &FilesFileDemand::ffdProgress, this, &TitleUpdateDownload::slot_ffdProgress);
    connect(filesDemand, &FilesFileDemand::ffdFinished, this, &TitleUpdateDownload::slot_ffdFinished);
    // An update asked for now asks the server now, also when the list failed
    // a moment ago; the demand's later turns take the run's own result.
    startFilesList(2);
}

TitleUpdateDownload::~TitleUpdateDownload()
{
    stop();
}

// Can run repeatedly, because each pointer is nulled once its object is let go; the destructor
// calls it again after a failure or a cancel. It does not touch state, so callers set Failed or
// Cancelled themselves.
void TitleUpdateDownload::stop()
{
    if (request) {
        // Disconnecting stops further notifications at once, while deletion waits for the event
        // loop: stop can be reached from slot_netObj, which the request itself is calling at that
        // moment.
        request->disconnect(this);
        request->deleteLater();
        request = nullptr;
    }
    if (filesDemand) {
        filesDemand->disconnect(this);
        filesDemand->abort();
        filesDemand->deleteLater();
        filesDemand = nullptr;
    }
    expectedRemote.reset();
    if (tempFile) {
        tempFile->close();
        removeFileForced(*tempFile);
        delete tempFile;
        tempFile = nullptr;
    }
}

// Starts or resumes the database transfer from whatever the temporary file already holds. With
// 4000 bytes in it, the header reads "bytes=4000-" and the announced length is later taken as that
// of the rest only; with an empty file no Range header is sent.
void TitleUpdateDownload::startRequest()
{
    resumeOffset = tempFile ? qMax<qint64>(0, tempFile->size()) : 0;
    if (tempFile)
        tempFile->seek(resumeOffset);
    QList<QNetworkRequest> requests;
    for (const QString &base : TitleServerBaseUrls()) {
        QNetworkRequest one(QUrl(base + relativePath));
        if (resumeOffset > 0)
            one.setRawHeader("Range", "bytes=" + QByteArray::number(resumeOffset) + '-');
        requests << one;
    }
    // expectedRemote is set only after a pause that left something to continue, so a first start
    // or a restart from zero has no preferred host.
    bool preferred = false;
    if (expectedRemote)
        preferred = NetObjAlter::preferHost(requests, expectedRemote->host);
    QString failure;
    request = NetObjAlter::createGet(failure, requests, preferred ? 1 : 0);
    if (!request) {
        // No chng is emitted here. slot_netObj, slot_ffdFinished and togglePause emit it after the
        // call, and whoever constructs the object reads state instead.
        state = Failed;
        errorText = failure;
        errorLink.clear();
        stop();
        return;
    }
    // A direct connection runs the slot inside the emission, so request->data() is read before the
    // request goes on.
    connect(request, &NetObjAlter::notif, this, &TitleUpdateDownload::slot_netObj, Qt::DirectConnection);
}

// After this, startRequest computes a resume offset of 0 and asks for the whole file.
void TitleUpdateDownload::emptyTempFile()
{
    if (tempFile) {
        tempFile->resize(0);
        tempFile->seek(0);
    }
}

// A negative count is a failed transfer, a positive one is a chunk waiting in data(), and 0 is the
// end of the body. The checks of the remote file and the length come before the chunk is written,
// so bytes of a different file are not appended to the paused part.
void TitleUpdateDownload::slot_netObj(int bytesCnt)
{
    // Drops notifications from a request that has been replaced. A paused stage passes the state
    // test, but togglePause has nulled request by then.
    if (!request || !(state & DownloadingDatabase) || sender() != request)
        return;
    if (bytesCnt < 0) {
        errorText = request->errorText(tudlTransferPrefix());
        if (errorText.isEmpty())
            errorText = tudlTransferPrefix();
        errorLink.clear();
        endDatabaseStage();
        return;
    }
    if (expectedRemote) {
        // A resumed request continues the paused file only when the server
        // still has the same file and sends exactly its rest.
        const qint64 have = tempFile ? tempFile->size() : 0;
        // Paused at 4000 of 10000 bytes, the resumed response must announce 6000. A server that
        // ignores the range announces 10000, the sum becomes 14000 and the download starts over;
        // an unknown length starts it over too.
        const bool same = request->lastModified() == expectedRemote->lastModified
                          && request->contentLength() >= 0
                          && request->contentLength() + have == expectedRemote->size;
        // One check per resume is enough: with expectedRemote gone, the later chunks of this
        // request skip the block.
        expectedRemote.reset();
        if (!same) {
            if (!tempFile || !tempFile->resize(0) || !tempFile->seek(0)) {
                errorText = tr("Nepodařilo se vyprázdnit změněný soubor.");
                endDatabaseStage();
                return;
            }
            request->disconnect(this);
            request->deleteLater();
            request = nullptr;
            // The file on the server may have a new size, so the old one is forgotten; otherwise
            // the length check below would reject the restarted transfer.
            expectedSize = -1;
            if (!(state & Paused))
                startRequest();
            emit chng();
            return;
        }
    }
    // The announced length covers this response only, so the offset is added to get the whole
    // size: 10000 + 0 on the first request, 6000 + 4000 after a pause. expectedSize outlives the
    // pause, which is why the two can be compared. An unknown length skips this, and expectedSize
    // may stay -1.
    const qint64 length = request->contentLength();
    if (length >= 0) {
        const qint64 total = length + resumeOffset;
        if (expectedSize == -1) {
            expectedSize = total;
        } else if (expectedSize != total) {
            errorText = tr("Velikost stahovaného souboru se změnila z %1 na %2 bytů.").arg(expectedSize).arg(total);
            endDatabaseStage();
            return;
        }
    }
    if (bytesCnt > 0) {
        // Reading stops as soon as the body passes the size the list gives.
        if (tempFile && listedSize >= 0 && tempFile->size() + bytesCnt > listedSize) {
            errorText = tr("Stahovaná databáze je větší, než udává seznam souborů titulu (%1 bytů).").arg(listedSize);
            endDatabaseStage();
            return;
        }
        errno = 0;
        if (!tempFile || !writeAll(*tempFile, request->data(), bytesCnt)) {
            // errno is passed on before anything else runs, since building the message could
            // change it.
            writeFailed(errno);
            endDatabaseStage();
            return;
        }
        // A false return counts as a broken transfer, not as the end of the body; the normal end
        // arrives as a notification with a count of 0.
        if (request->continueRead()) {
            emit chng();
            return;
        }
        errorText = request->errorText(tudlTransferPrefix());
        if (errorText.isEmpty())
            errorText = tudlTransferPrefix();
        endDatabaseStage();
        return;
    }
    errorText.clear();
    endDatabaseStage();
}

// The common end of the database stage, for success and failure alike. Callers report a failure by
// filling errorText beforehand; if it is empty, the sizes are checked here and may still fill it.
void TitleUpdateDownload::endDatabaseStage()
{
    errno = 0;
    // Data may still sit in the file's buffer, and a full disk may show only now, so the flush
    // comes before success is judged.
    if (errorText.isEmpty() && tempFile && !tempFile->flush())
        writeFailed(errno);
    if (errorText.isEmpty()) {
        downloadedSize = tempFile ? tempFile->size() : 0;
        if (expectedSize >= 0 && downloadedSize != expectedSize)
            errorText = tr("Velikost stažené databáze (%1 bytů) se liší od velikosti řečené serverem (%2 bytů).")
                            .arg(downloadedSize)
                            .arg(expectedSize);
        else if (listedSize >= 0 && downloadedSize != listedSize)
            errorText = tr("Velikost stažené databáze (%1 bytů) se liší od velikosti v seznamu souborů titulu "
                           "(%2 bytů).")
                            .arg(downloadedSize)
                            .arg(listedSize);
    }
    if (request) {
        request->disconnect(this);
        request->deleteLater();
        request = nullptr;
    }
    if (!errorText.isEmpty()) {
        state = Failed;
        // A failed download keeps nothing on disk.
        stop();
    } else {
        // stop is not called on this path, so tempFile stays in place for the owner to take over.
        state = Finished;
    }
    emit chng();
}

void TitleUpdateDownload::slot_ffdProgress()
{
    emit chng();
}

void TitleUpdateDownload::slot_ffdFinished()
{
    // A paused list stage asks again when it is resumed.
    if (state != FetchingFilesList || !filesDemand)
        return;
    startFilesList();
    emit chng();
}

// Asks the demand for the list and acts on its answer: 1 means it is still running and
// slot_ffdFinished will call here again, 0 means filesInfo has been filled, and other values are
// failures described in error. A result of 0 with an invalid filesInfo is a failure as well.
void TitleUpdateDownload::startFilesList(int mode)
{
    LinkedMessage error;
    bool localFailure = false;
    const int result = filesDemand->start(error, localFailure, filesInfo, mode);
    if (result == 1) {
        state = FetchingFilesList;
        return;
    }
    // The count is saved before the demand is dropped, because showProgress adds it to the
    // database's bytes in the second stage.
    listBytes = filesDemand->bytesReceived();
    filesDemand->disconnect(this);
    filesDemand->deleteLater();
    filesDemand = nullptr;
    if (result == 0) {
        if (!filesInfo.isValid()) {
            state = Failed;
            errorText = tr("Chyba stahování informací o souborech.");
            errorLink.clear();
            stop();
            return;
        }
        // Set before the request starts, so that the first chunk is already held to the listed
        // size.
        listedSize = filesInfo.databaseSize;
        state = DownloadingDatabase;
        startRequest();
        return;
    }
    state = Failed;
    errorText = error.text.isEmpty() ? tr("Chyba stahování informací o souborech.") : error.text;
    // The list is written into the same work folder: what kept it from
    // being written is named in its text.
    if (tempFile) {
        // This has to precede stop, which deletes tempFile and with it the name the folder is
        // taken from.
        const QString cause = writeFailureCause(QFileInfo(tempFile->fileName()).absolutePath());
        if (!cause.isEmpty() && errorText.contains(cause))
            errorCause = cause;
    }
    errorLink.clear();
    stop();
}

void TitleUpdateDownload::writeFailed(int systemError)
{
    errorText = tr("Chyba při zapisování stahovaných dat.");
    if (tempFile) {
        errorCause = writeFailureCause(tempFile->fileName(), systemError);
        if (!errorCause.isEmpty())
            errorText += QLatin1Char(' ') + errorCause;
    }
}

// Acts in every state but Cancelled, so a finished download whose file has not been taken over
// loses that file too. The chng at the end makes the progress window close.
void TitleUpdateDownload::cancel()
{
    if (state == Cancelled)
        return;
    state = Cancelled;
    stop();
    emit chng();
}

// Flips the Paused bit of the running stage: 2 becomes 3 and back for the database, 4 becomes 5
// and back for the list. Pausing the database drops the request and keeps the file, with
// expectedRemote recording what a continuation must match. In the final states it does nothing and
// emits nothing.
void TitleUpdateDownload::togglePause()
{
    if (state & DownloadingDatabase) {
        state ^= Paused;
        if (!(state & Paused)) {
            startRequest();
        } else {
            expectedRemote.reset();
            if (request) {
                if (tempFile && tempFile->size() > 0)
                    expectedRemote.reset(new RemoteFileState(request->remoteInfo()));
                request->disconnect(this);
                request->deleteLater();
                request = nullptr;
            }
            if (expectedRemote && expectedRemote->size > 0 && expectedRemote->lastModified.isValid()) {
                // The recorded size is that of the last response, so a resumed one lacks the part
                // fetched before. After a resume at 4000 that announced 6000, the sum is again
                // 10000, which slot_netObj compares with.
                expectedRemote->size += resumeOffset;
            } else {
                // Without a size and a time to check a continuation against,
                // the next start begins at zero.
                expectedRemote.reset();
                emptyTempFile();
            }
        }
    } else if (state & FetchingFilesList) {
        state ^= Paused;
        if (!(state & Paused)) {
            if (filesDemand)
                startFilesList();
        } else if (filesDemand) {
            filesDemand->pause();
        }
    } else {
        return;
    }
    emit chng();
}

// Both stages share one bar, weighted by bytes. With 1000 list bytes, a listed size of 9000 and
// 4000 bytes received, the fraction is 5000 / 10000 and the bar is set to 1073741824.
void TitleUpdateDownload::showProgress(QProgressBar *bar) const
{
    if (!bar)
        return;
    double fraction = 0;
    qint64 bytes = 0;
    // The assumed sizes, here and for the database, keep the divisors above zero while nothing is
    // known yet.
    const qint64 listPart = filesListSizeEstimate > 0 ? filesListSizeEstimate : 1000000;
    // The database's part: the list's size, else the announced one.
    const qint64 databasePart = listedSize > 0 ? listedSize : (expectedSize > 0 ? expectedSize : 25000000);
    if (state & DownloadingDatabase) {
        const qint64 received = tempFile ? qMax<qint64>(0, tempFile->size()) : 0;
        bytes = listBytes + received;
        fraction = double(bytes) / double(listBytes + databasePart);
    } else if (filesDemand) {
        bytes = filesDemand->bytesReceived();
        const qint64 whole = qMax<qint64>(filesDemand->bytesTotal(), listPart);
        fraction = double(bytes) / double(whole + databasePart);
    }
    fraction = qBound(0.0, fraction, 1.0);
    bar->setFormat(tr("Stahování ") + formatByteSize(bytes));
    const double value = std::round(fraction * tudlBarMax);
    // Stops one below the maximum, so even a fraction of 1 does not fill the bar.
    bar->setValue(int(qMin(value, tudlBarMax - 1)));
}

namespace {

// The file name of the executable the process runs, empty when it cannot be read.
QByteArray tudlExecutableName(const QByteArray &procEntry)
{
    char target[4096];
    // readlink adds no terminating zero, so the returned count gives the length. For
    // "/usr/bin/prog (deleted)" the ten-character suffix is cut and "prog" is returned.
    const ssize_t n = ::readlink(("/proc/" + procEntry + "/exe").constData(), target, sizeof target - 1);
    if (n <= 0)
        return QByteArray();
    QByteArray path(target, int(n));
    // A program file replaced while it runs reads "<path> (deleted)".
    if (path.endsWith(" (deleted)"))
        path.chop(10);
    return path.mid(path.lastIndexOf('/') + 1);
}

// Whether one of the process's descriptors is open on the file.
bool tudlProcessHolds(const QByteArray &procEntry, const struct stat &file)
{
    // Each entry in this folder is a link to an open file, and stat follows it. Comparing device
    // and inode finds the file even when the other process opened it under another path.
    const QByteArray fdFolder = "/proc/" + procEntry + "/fd";
    DIR *fds = ::opendir(fdFolder.constData());
    if (!fds)
        return false;
    bool held = false;
    while (dirent *entry = ::readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat st {};
        if (::stat((fdFolder + '/' + QByteArray(entry->d_name)).constData(), &st) == 0 && st.st_dev == file.st_dev
            && st.st_ino == file.st_ino) {
            held = true;
            break;
        }
    }
    ::closedir(fds);
    return held;
}

} // namespace

// Answers false also when the file cannot be examined, the own name cannot be read or /proc cannot
// be opened, so false means that no holder was seen, not that there is none.
bool titleHeldByAnotherProcess(const QString &databasePath)
{
    struct stat file {};
    if (::stat(QFile::encodeName(databasePath).constData(), &file) != 0)
        return false;
    const QByteArray own = tudlExecutableName("self");
    // Without this check an empty own name would equal the empty name returned for each process
    // whose link cannot be read.
    if (own.isEmpty())
        return false;
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    DIR *processes = ::opendir("/proc");
    if (!processes)
        return false;
    bool held = false;
    while (dirent *entry = ::readdir(processes)) {
        const QByteArray name(entry->d_name);
        bool numeric = false;
        name.toLongLong(&numeric);
        if (!numeric || name == self)
            continue;
        // The name is compared first, so descriptors are gone through only for processes of the
        // same executable.
        if (tudlExecutableName(name) == own && tudlProcessHolds(name, file)) {
            held = true;
            break;
        }
    }
    ::closedir(processes);
    return held;
}

// ---------------------------------------------------------------------------

TitleUpdateDownloadPD::TitleUpdateDownloadPD(TitleUpdateDownload *download, QWidget *parent)
    : QDialog(parent), m_download(download)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TitleUpdateDownloadPD"));
    resize(300, 100);
    setWindowTitle(tr("Stahování aktualizace titulu"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setMaximum(2147483647);
    progressBar->setValue(0);
    progressBar->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(progressBar);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    horizontalLayout->addWidget(butCancel);
    verticalLayout->addLayout(horizontalLayout);
    if (m_download) {
        // Cancelling comes back through chng: slot_refresh then finds no active stage and closes
        // the window. With a null download neither connection is made and the button does nothing.
        connect(butCancel, &QPushButton::clicked, m_download, &TitleUpdateDownload::cancel);
        connect(m_download, &TitleUpdateDownload::chng, this, &TitleUpdateDownloadPD::slot_refresh);
    }
}

void TitleUpdateDownloadPD::slot_refresh()
{
    if (m_download && m_download->isDownloading())
        m_download->showProgress(progressBar);
    else
        close();
}

void TitleUpdateDownloadPD::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps Qt from completing the close, so the window and its connections
    // stay usable and it can be shown again.
    event->ignore();
    hide();
}

} // namespace zt
