/*
 * Downloads one title and its workbooks into their folders, part by part, as a state machine. A
 * part passes through a database step (the database into a temporary file, then its list of files,
 * then the rename into place) and a files step, in which NetUtils fetches the listed files.
 * startNextStep picks the next part and step from what is still unfinished. Within the database
 * step an empty errorText is the mark of success. When nothing is left, doNextFinish reports to
 * the user; the owner learns of changes through changed() and the view hooks.
 */
#include "titles/download/titlecatalogtitledownload.h"
#include "common/files/writeconfinement.h"

#include "common/dialogs/linkedmessage.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/deviceio.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/transfertexts.h"
#include "common/paths/cancelfilesfiledownload.h"
#include "common/paths/documentpaths.h"
#include "common/tables/constanttables.h"
#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "config/prefs.h"
#include "document/content/titleserverbaseurls.h"
#include "document/files/documentfiles.h"
#include "document/scrivofile.h"
#include "net/downloads/tmpfilestate.h"
#include "net/media/netutils.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"
#include "titles/dialogs/downloadtitle2.h"
#include "titles/download/cleantitlefolder.h"
#include "titles/download/progressformats.h"
#include "titles/download/registry.h"
#include "titles/index/showdocindex.h"
#include "titles/info/titleinfo.h"
#include "titles/shortcuts/titleshortcut.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QNetworkRequest>
#include <QPointer>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimerEvent>
#include <QUrl>

#include <cmath>
#include <limits>

#include <sys/stat.h>

namespace zt {

namespace {

// One fixed connection name serves all the short looks into databases here, so each use has to
// close the database, drop its QSqlDatabase handle and remove the connection before the next one
// adds it again.
const QString titledlConnection = QStringLiteral("qt_sql_just_downloaded");

qint64 titledlNow()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// databaseSize is 0 when the database is in place or not wanted, and entries holds the files still
// to fetch; both empty means there is nothing left to do for the part, whether it succeeded or was
// given up.
bool titledlPartDone(const TitleFilesInfo &part)
{
    return part.databaseSize == 0 && part.entries.isEmpty();
}

void titledlMarkDone(TitleFilesInfo &part)
{
    part.databaseSize = 0;
    part.entries.clear();
}

// databasePath has a '/' after its first byte.
bool titledlHasFolder(const QByteArray &databasePath)
{
    // The search starts at 1, so "abc/x.db" passes while "x.db" and "/x.db" do not; the files of a
    // part need a folder of their own.
    return databasePath.indexOf('/', 1) > 0;
}

// The advice to turn on authoring into the home folder is left out when that setting, flag 5, is
// already on. doNextFinish recognises this error by comparing the whole text, so the text must be
// built here and nowhere else.
QString titledlNoRightsText()
{
    if (prefs().flag(5))
        return TitleCatalogTitleDownload::tr(
                   "Nemáte dostatečná práva pro instalaci titulu.<br><a href=\"%1\">Spusťte aplikaci Quorvane jako "
                   "správce a akci zopakujte.</a>")
            .arg(adminHelpAddress());
    return TitleCatalogTitleDownload::tr(
               "Nemáte dostatečná práva pro instalaci titulu.<br><a href=\"%1\">Spusťte aplikaci Quorvane jako "
               "správce</a> a akci zopakujte,<br>nebo v nastaveních zapněte tvorbu do domovské složky.")
        .arg(adminHelpAddress());
}

// A file that begins like an SQLite database.
bool titledlLooksLikeSqlite(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The 16 bytes are the 15 characters and the closing zero byte, which the explicit length
    // keeps in the comparison. The test matters because SQLite opens an empty file without
    // complaint as a new, empty database.
    return file.read(16) == QByteArray("SQLite format 3", 16);
}

// The database is the one this program has open.
bool titledlIsOpenDocument(const QString &path)
{
    const ScrivoFile *open = currentDocument();
    if (!open)
        return false;
    // canonicalFilePath resolves links, so two names of one file compare equal; it is empty for a
    // file that does not exist, and an empty path must not match another.
    const QString a = QFileInfo(open->fileName()).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(path).canonicalFilePath();
}

// Reads the documents row of the database on the connection; false when
// there is none.
bool titledlReadsDocumentsRow(QSqlDatabase &db)
{
    QSqlQuery q(db);
    // A database whose documents table lacks assoc_zt_file fails this statement and gets the
    // shorter one below; a statement that runs but finds no row with id 1 gives false at once.
    if (q.exec(QStringLiteral(
            "select name, desc, created_by, created_on, updated_on, assoc_zt_file from documents where id = 1;")))
        return q.next();
    QSqlQuery plain(db);
    return plain.exec(QStringLiteral("select name, desc, created_by, created_on, updated_on from documents where id = 1;"))
           && plain.next();
}

} // namespace

TitleCatalogTitleDownload::TitleCatalogTitleDownload(const QString &key, QFile *tempFile, const TitleFilesInfo &title,
                                                     bool askAfterDatabase, int downloadType, bool clearTitleFolder,
                                                     bool silent)
    : key(key),
      downloadType(downloadType),
      tempFile(tempFile),
      title(title),
      clearTitleFolder(clearTitleFolder),
      silent(silent),
      askAfterDatabase(askAfterDatabase),
      bestEstimate(std::numeric_limits<double>::max())
{
    workbooksOnly = title.databaseSize == 0 && title.entries.isEmpty();
    // Keeps notifyProgress silent until the object is complete, so no view asks a half-built
    // download for its state.
    constructing = true;
    if (tempFile) {
        // The folder may be cleaned after the install only when the download
        // made it or found it empty: nothing but the temporary file in it.
        const QFileInfo about(tempFile->fileName());
        const QStringList there = about.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                        | QDir::NoDotAndDotDot);
        folderFoundEmpty = there.isEmpty() || there == QStringList(about.fileName());
    }
    QHash<QString, TitleCatalogTitleDownload *> &registry = titleDownloadRegistry();
    // One key has one download: an older one is taken out before it is deleted, and its destructor
    // then finds no entry of its own to remove.
    if (TitleCatalogTitleDownload *older = registry.take(key))
        delete older;
    registry.insert(key, this);
    if (askAfterDatabase) {
        // What to fetch is chosen in the dialog that databaseDownloaded shows, so for now the
        // database alone is wanted. startNextStep thus sees no workbooks and takes the database at
        // once.
        this->title.workbooks.clear();
        this->title.entries.clear();
    }
    startNextStep();
    constructing = false;
}

TitleCatalogTitleDownload::~TitleCatalogTitleDownload()
{
    stopProgressTimer();
    listDemand.reset();
    delete databaseRequest;
    databaseRequest = nullptr;
    savedRemoteState.reset();
    // The mask removes Paused and WorkbookPart, so a paused files step and that of a workbook
    // match too. Without the cancel NetUtils would go on fetching files for a download that is
    // gone.
    if ((stateWord & ~0x0101u) == FilesStep)
        if (NetUtils *net = NetUtils::instance())
            net->cancelFolderDownloads(partFolderPath());
    if (tempFile)
        discardTempFile();
    // The registry entry stays with its owner; only a stale pointer is cleared.
    QHash<QString, TitleCatalogTitleDownload *> &registry = titleDownloadRegistry();
    if (registry.value(key) == this)
        registry.remove(key);
}

unsigned TitleCatalogTitleDownload::state(QString *text) const
{
    if (text) {
        if (stateWord & Failed)
            *text = errorText;
        else
            text->clear();
    }
    return stateWord;
}

QString TitleCatalogTitleDownload::stateText() const
{
    const bool paused = stateWord & Paused;
    if (stateWord & Failed)
        return errorText;
    if (stateWord & WorkbookPart) {
        if (stateWord & FilesStep)
            return (paused ? tr("Stahování souborů pracovního sešitu %1 pozastaveno")
                           : tr("Stahování souborů pracovního sešitu %1"))
                .arg(currentPartFolderName());
        return (paused ? tr("Stahování pracovního sešitu %1 pozastaveno") : tr("Stahování pracovního sešitu %1"))
            .arg(currentPartFolderName());
    }
    if (stateWord == 0)
        return QString();
    if (stateWord & FilesStep)
        return paused ? tr("Stahování souborů titulu pozastaveno") : tr("Stahování souborů titulu");
    return paused ? tr("Stahování titulu pozastaveno") : tr("Stahování titulu");
}

QString TitleCatalogTitleDownload::partCounterText() const
{
    int n;
    // k is the number of the part in work: finished parts plus one. For a finished title with two
    // unfinished workbooks n is 3 and k is 2, shown as "2/3"; a download of workbooks alone leaves
    // the title out, so two workbooks start at "1/2".
    int k = 1;
    if (workbooksOnly) {
        n = title.workbooks.size();
        if (n < 2)
            return QString();
    } else {
        if (title.workbooks.isEmpty())
            return QString();
        n = title.workbooks.size() + 1;
        if (titledlPartDone(title))
            ++k;
    }
    for (const TitleFilesInfo &section : title.workbooks)
        if (titledlPartDone(section))
            ++k;
    return QString::number(k) + QLatin1Char('/') + QString::number(n);
}

QString TitleCatalogTitleDownload::errorTitle() const
{
    return stateWord == 0x1004 ? tr("Chyba stahování titulu") : QString();
}

QString TitleCatalogTitleDownload::currentPartFolderName() const
{
    // Cut at the first zero byte, then at the last slash: "abc/x.db" gives "abc", a path without a
    // slash gives ".".
    QByteArray path = currentPart().databasePath;
    const int nul = path.indexOf('\0');
    if (nul >= 0)
        path.truncate(nul);
    const QString text = QString::fromUtf8(path);
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : text.left(slash);
}

// Index -1 stands for the title itself. The reference may point into title.workbooks, so it must
// be fetched again after anything that may replace or extend that list, such as a modal dialog.
TitleFilesInfo &TitleCatalogTitleDownload::currentPart()
{
    if (currentPartIndex >= 0 && currentPartIndex < title.workbooks.size())
        return title.workbooks[currentPartIndex];
    return title;
}

const TitleFilesInfo &TitleCatalogTitleDownload::currentPart() const
{
    if (currentPartIndex >= 0 && currentPartIndex < title.workbooks.size())
        return title.workbooks.at(currentPartIndex);
    return title;
}

QString TitleCatalogTitleDownload::partFolderPath() const
{
    const TitleFilesInfo &part = currentPart();
    const int slash = part.databasePath.lastIndexOf('/');
    // Joined without a separator, so titleFolderPathOf has to end with a slash; the result has
    // none at its end when the part has a folder. NetUtils is asked with this same string to
    // count, hold, release and cancel the part's files.
    return titleFolderPathOf(part) + QString::fromUtf8(slash < 0 ? QByteArray() : part.databasePath.left(slash));
}

QString TitleCatalogTitleDownload::stepText(const char *titleText, const char *workbookText) const
{
    if (isWorkbookStep())
        return tr(workbookText).arg(currentPartFolderName());
    return tr(titleText);
}

void TitleCatalogTitleDownload::notifyProgress()
{
    if (constructing)
        return;
    refreshTitleDownloadProgressViews();
    emit changed();
}

void TitleCatalogTitleDownload::updateProgressBar(QProgressBar *bar)
{
    if (!(stateWord & (DatabaseStep | FilesStep)) || (stateWord & ~0x010Du))
        return;
    qint64 done;
    const qint64 total = databaseBytes + listBytesExpected + filesBytes;
    if (stateWord & DatabaseStep) {
        if (listDemand) {
            const qint64 received = listDemand->bytesReceived();
            const qint64 expected = listDemand->bytesTotal();
            // Once the server announced the list's length, it replaces the
            // guess made before the request.
            listBytesExpected = qint32(qMin<qint64>(qMax(received, expected), 2147483647));
            done = databaseBytes + received;
        } else if (tempFile && tempFile->isOpen()) {
            const qint64 size = tempFile->size();
            // The file can outgrow the size given in the title list; raising the total with it
            // keeps the bar from passing its end.
            if (size > databaseBytes)
                databaseBytes = size;
            done = size;
        } else {
            done = databaseBytes;
        }
    } else {
        const NetUtils *net = NetUtils::instance();
        // NetUtils counts what is left, so the finished amount is the total less the rest;
        // databaseBytes and listBytesExpected are 0 when the step began without a database
        // download.
        done = total - (net ? net->remainingBytesForFolder(partFolderPath()) : 0);
    }
    const qint64 shownTotal = databaseBytes + listBytesExpected + filesBytes;
    if (done <= 0) {
        bar->setValue(0);
        setDownloadProgressFormat(bar, 0);
        return;
    }
    // The bar's scale ends at 2147483647, so sizes beyond 32 bits fit: 1 GB done of 4 GB gives
    // 536870912, a quarter of the scale.
    const int value = shownTotal > 0 ? int(std::round(double(done) * 2147483647.0 / double(shownTotal))) : 0;
    QString text;
    // showRemainingTime flips on the timer, so the text alternates between the remaining time and
    // the size done; an empty remaining time falls back to the size.
    if (!(stateWord & Paused) && showRemainingTime)
        text = remainingTimeText(bestEstimate, done, shownTotal, estimateStartTime, estimateStartDone);
    if (!text.isEmpty())
        bar->setFormat(text);
    else
        setDownloadProgressFormat(bar, done);
    bar->setValue(qBound(0, value, 2147483647));
}

// ---------------------------------------------------------------------------
// Parts and steps

void TitleCatalogTitleDownload::startNextStep()
{
    // The order of the branches is the order of work: the database of a title without workbooks,
    // then base files of parts whose database is there, first the title's and then the workbooks',
    // then the title's database, its other files, and last the unfinished workbooks. A branch
    // chooses the part; queueFileDownloads then takes all entries of that part, not just the base
    // files.
    currentPartIndex = -1;
    databaseBytes = 0;
    listBytesExpected = 0;
    // A lambda, so that a return from a branch still reaches the notifyProgress after it.
    [&] {
        if (title.databaseSize != 0 && title.workbooks.isEmpty()) {
            stateWord = DatabaseStep;
            startDatabaseDownload();
            return;
        }
        if (title.databaseSize == 0 && title.hasBaseFiles()) {
            stateWord = FilesStep;
            startFilesStep();
            return;
        }
        for (int i = 0; i < title.workbooks.size(); ++i) {
            const TitleFilesInfo &section = title.workbooks.at(i);
            if (section.databaseSize == 0 && section.hasBaseFiles()) {
                currentPartIndex = i;
                stateWord = WorkbookPart | FilesStep;
                startFilesStep();
                return;
            }
        }
        if (title.databaseSize != 0) {
            stateWord = DatabaseStep;
            startDatabaseDownload();
            return;
        }
        if (!title.entries.isEmpty()) {
            stateWord = FilesStep;
            startFilesStep();
            return;
        }
        for (int i = 0; i < title.workbooks.size(); ++i) {
            TitleFilesInfo &section = title.workbooks[i];
            if (titledlPartDone(section))
                continue;
            if (section.databaseSize == 0) {
                currentPartIndex = i;
                stateWord = WorkbookPart | FilesStep;
                startFilesStep();
                return;
            }
            const QString path = titleFolderPathOf(section) + QString::fromUtf8(section.databasePath);
            // The path becomes both a local file name and the end of the download address, so one
            // that isSafeListPath refuses or that has no folder ends the workbook here. Marking
            // the part done is what lets later calls pass over it.
            if (!isSafeListPath(section.databasePath) || !titledlHasFolder(section.databasePath)) {
                errorList << tr("Pracovní sešit %1: ").arg(QString::fromUtf8(section.databasePath))
                                 + tr("Neplatná cesta.");
                titledlMarkDone(section);
                continue;
            }
            // A workbook is not fetched over one that is there; exists() is false for a dangling
            // link, hence the second test.
            if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
                errorList << tr("Pracovní sešit %1 už existuje.").arg(QDir::toNativeSeparators(path));
                titledlMarkDone(section);
                continue;
            }
            const QString tmp = path + QStringLiteral(".tmp");
            if (tempFile && tempFile->isOpen() && tempFile->fileName() != tmp) {
                tempFile->close();
                QFile::remove(tempFile->fileName());
                delete tempFile;
                tempFile = nullptr;
            }
            if (!tempFile || !tempFile->isOpen()) {
                delete tempFile;
                tempFile = nullptr;
                const QString folder = QFileInfo(path).absolutePath();
                const bool folderThere = QFileInfo::exists(folder);
                makePathGrantingAccess(folder);
                auto *file = new QFile(tmp);
                // Never written through a link at the temporary name.
                if (QFileInfo(tmp).isSymLink())
                    QFile::remove(tmp);
                if (!openPrivatePartialFile(*file)) {
                    delete file;
                    errorList << titledlNoRightsText();
                    titledlMarkDone(section);
                    continue;
                }
                tempFile = file;
                // Computed after the temporary file was made, so a folder holding that file alone
                // still counts as empty; databaseDownloaded clears out the folder only when this
                // is true.
                folderFoundEmpty = !folderThere || QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                                                          | QDir::System | QDir::NoDotAndDotDot)
                                                       == QStringList(QFileInfo(tmp).fileName());
            }
            tempFile->resize(0);
            ::fchmod(tempFile->handle(), S_IRUSR | S_IWUSR);
            // State and index must be set before the call, which reads both through currentPart
            // and isWorkbookStep. A request that cannot start ends in skipPartWithError, which
            // calls startNextStep again from within.
            stateWord = WorkbookPart | DatabaseStep;
            currentPartIndex = i;
            startDatabaseDownload();
            notifyProgress();
            return;
        }
        stateWord = 0;
        stopProgressTimer();
        // Queued, since this can run inside the constructor or deep in a network slot, while
        // doNextFinish opens modal dialogs.
        QMetaObject::invokeMethod(this, "doNextFinish", Qt::QueuedConnection);
    }();
    notifyProgress();
}

void TitleCatalogTitleDownload::startDatabaseDownload()
{
    TitleFilesInfo &part = currentPart();
    const QString relPath = QString::fromUtf8(part.databasePath);
    if (databaseBytes <= 0 && part.databaseSize >= 0)
        databaseBytes = part.databaseSize;
    if (listBytesExpected < 1) {
        // The probe is attached to the shared list download just to learn the expected length and
        // is detached at once, as it lives on the stack.
        SharedFilesFileDemand probe(storedFilesListPath(titleFolderPathOf(part) + relPath), 0, QString(),
                                    part.listBytes);
        listBytesExpected = FilesFileDownload::acquire(&probe);
        if (probe.download)
            probe.download->removeDemand(&probe);
        probe.download = nullptr;
    }
    filesBytes = part.totalBytes();
    // A partial file is resumed only together with the state the server gave
    // for it; anything else starts afresh.
    if (tempFile && tempFile->size() > 0 && !savedRemoteState) {
        tempFile->resize(0);
        tempFile->seek(0);
    }
    // The offset is the size of the partial file: with 4096 bytes there the header reads
    // "bytes=4096-" and the server is asked for the rest. Without a partial file there is no Range
    // header and resumeOffset stays 0.
    const qint64 offset = tempFile ? tempFile->size() : 0;
    if (tempFile)
        tempFile->seek(offset);
    resumeOffset = 0;
    announcedBytes = -1;
    QList<QNetworkRequest> requests;
    for (const QString &base : TitleServerBaseUrls()) {
        QNetworkRequest request(QUrl(base + relPath, QUrl::TolerantMode));
        if (offset > 0) {
            resumeOffset = offset;
            request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
        }
        requests << request;
    }
    bool preferred = false;
    // A resume prefers the host that gave the first bytes, since slot_netObj compares its
    // Last-Modified and size with the saved ones and throws the partial file away when they
    // differ.
    if (savedRemoteState)
        preferred = NetObjAlter::preferHost(requests, savedRemoteState->host);
    estimateStartTime = titledlNow();
    estimateStartDone = offset;
    QString failure;
    databaseRequest = (isSafeListPath(part.databasePath) && titledlHasFolder(part.databasePath))
                          ? NetObjAlter::createGet(failure, requests, preferred ? 1 : 0)
                          : nullptr;
    if (databaseRequest) {
        connect(databaseRequest, &NetObjAlter::notif, this, &TitleCatalogTitleDownload::slot_netObj);
        restartProgressTimer();
        return;
    }
    if (failure.isEmpty())
        failure = tr("Neplatná cesta.");
    errorText = isWorkbookStep() ? tr("Pracovní sešit %1: ").arg(currentPartFolderName()) + failure : failure;
    if (tempFile)
        discardTempFile();
    // A workbook that fails is skipped and the rest goes on, while a failed title database stops
    // the whole download in the failed state.
    if (isWorkbookStep()) {
        skipPartWithError();
        return;
    }
    stateWord = 0x1004;
    QMetaObject::invokeMethod(this, "updateRows", Qt::QueuedConnection);
}

void TitleCatalogTitleDownload::skipPartWithError()
{
    TitleFilesInfo &part = currentPart();
    if (part.databaseSize != 0)
        errorList << errorText;
    // Marked before startNextStep, which would otherwise choose the same part again and never end.
    titledlMarkDone(part);
    startNextStep();
}

void TitleCatalogTitleDownload::discardTempFile()
{
    if (!tempFile)
        return;
    const QString name = tempFile->fileName();
    tempFile->close();
    removeFileForced(*tempFile);
    delete tempFile;
    tempFile = nullptr;
    // rmdir removes just an empty folder, so a folder made for this download goes and one that
    // holds anything stays.
    QDir().rmdir(QFileInfo(name).absolutePath());
}

void TitleCatalogTitleDownload::restartProgressTimer()
{
    stopProgressTimer();
    showRemainingTime = false;
    estimateBasePending = false;
    progressTimerId = startTimer(2000, Qt::CoarseTimer);
}

void TitleCatalogTitleDownload::stopProgressTimer()
{
    if (progressTimerId) {
        killTimer(progressTimerId);
        progressTimerId = 0;
    }
}

void TitleCatalogTitleDownload::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != progressTimerId) {
        QObject::timerEvent(event);
        return;
    }
    // Unlike the mask in updateProgressBar this one leaves out Paused, so a paused download stops
    // its own timer too; togglePause restarts it.
    if (stateWord == 0 || (stateWord & ~0x010Cu)) {
        stopProgressTimer();
        return;
    }
    showRemainingTime = !showRemainingTime;
    if (showRemainingTime) {
        bestEstimate = std::numeric_limits<double>::max();
        // After a database step the estimate goes on from that step until the files step has run
        // for two seconds; then its start becomes the base, so the speed of the database transfer
        // no longer counts.
        if (estimateBasePending && titledlNow() - filesStepStartTime >= 2000) {
            estimateBasePending = false;
            estimateStartTime = filesStepStartTime;
            estimateStartDone = filesStepStartDone;
        }
    }
    notifyProgress();
}

void TitleCatalogTitleDownload::refreshProgress()
{
    notifyProgress();
}

void TitleCatalogTitleDownload::updateRows()
{
    refreshTitleDownloadRows();
    emit changed();
}

// ---------------------------------------------------------------------------
// The database step

void TitleCatalogTitleDownload::slot_netObj(int bytesCnt)
{
    // bytesCnt above 0 announces data, 0 the end of the transfer, below 0 a failure. Signals are
    // ignored from a request that has been replaced, in a paused or failed state, and once the
    // file list is being fetched, when the database is already complete.
    if (sender() != databaseRequest || !databaseRequest || stateWord >= 512 || (stateWord & 0xff) != DatabaseStep
        || listDemand)
        return;
    bool failedRead = bytesCnt < 0;
    if (bytesCnt >= 0) {
        if (savedRemoteState) {
            // A resumed request: the file on the server must be the one the
            // partial file came from, and the server must continue it.
            const bool same = databaseRequest->httpStatus() == 206
                              && databaseRequest->lastModified() == savedRemoteState->lastModified
                              && databaseRequest->contentLength() + (tempFile ? tempFile->size() : 0)
                                     == savedRemoteState->size;
            // The answer is checked once: a partial file of 4000 bytes from a file of 10000 must
            // be continued by exactly 6000. With the state reset, a mismatch restarts from an
            // empty file, and a match goes on below.
            savedRemoteState.reset();
            if (!same) {
                if (!tempFile || !tempFile->resize(0) || !tempFile->seek(0)) {
                    errorText = tr("Nepodařilo se vyprázdnit změněný soubor.");
                    endDatabaseTransfer();
                    return;
                }
                databaseRequest->disconnect(this);
                databaseRequest->deleteLater();
                databaseRequest = nullptr;
                startDatabaseDownload();
                notifyProgress();
                return;
            }
        } else if (resumeOffset > 0 && databaseRequest->httpStatus() != 206) {
            // Only a continuation may be appended to a partial file.
            failedRead = true;
        }
        if (!failedRead) {
            const qint64 length = databaseRequest->contentLength();
            if (length > 0) {
                // The length of a continuation covers the rest alone, so the part already on disk
                // is added; endDatabaseTransfer compares the finished file with this sum.
                databaseBytes = length + resumeOffset;
                announcedBytes = databaseBytes;
            }
            if (bytesCnt > 0) {
                if (!tempFile || !writeAll(*tempFile, databaseRequest->data(), bytesCnt)) {
                    errorText = stepText("Stahování skončilo chybou při zapisování dat.",
                                         "Stahování pracovního sešitu %1 skončilo chybou při zapisování dat.");
                    endDatabaseTransfer();
                    return;
                }
                if (databaseRequest->continueRead()) {
                    notifyProgress();
                    return;
                }
                failedRead = true;
            } else {
                // endDatabaseTransfer takes an empty errorText as success, and the text of a
                // workbook skipped earlier may still be in it.
                errorText.clear();
                endDatabaseTransfer();
                return;
            }
        }
    }
    errorText =
        databaseRequest->errorText(stepText("Stahování skončilo", "Stahování pracovního sešitu %1 skončilo"));
    if (errorText.isEmpty())
        errorText = stepText("Stahování skončilo", "Stahování pracovního sešitu %1 skončilo");
    endDatabaseTransfer();
}

// Ends the transfer with or without success and leads on to the file list. The checks run in order
// while errorText is empty: size, SQLite header, opening, documents row, and then the comparison
// with the copy in the data documents folder.
void TitleCatalogTitleDownload::endDatabaseTransfer()
{
    if (databaseRequest) {
        lastHost = databaseRequest->url().host();
        databaseRequest->disconnect(this);
        // deleteLater, because this can be called from a signal of the request itself.
        databaseRequest->deleteLater();
        databaseRequest = nullptr;
    }
    if (errorText.isEmpty() && tempFile) {
        tempFile->flush();
        const qint64 size = tempFile->size();
        tempFile->close();
        // Only a database of the announced size is taken.
        if (announcedBytes > 0 && size != announcedBytes) {
            errorText = stepText("Stažená databáze je poškozená.",
                                 "Stažená databáze pracovního sešitu %1 je poškozená.");
        } else {
            databaseBytes = size;
        }
    }
    if (errorText.isEmpty()) {
        const QString tmp = tempFile ? tempFile->fileName() : QString();
        bool opened = false;
        bool rowRead = false;
        if (!tmp.isEmpty() && titledlLooksLikeSqlite(tmp)) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), titledlConnection);
            db.setDatabaseName(tmp);
            // The level, type 1 as "full" and 2 as "base", is written while the database is still
            // the temporary file, and only for the title itself. With askAfterDatabase the choice
            // is not known yet and databaseDownloaded writes it; otherwise the database is opened
            // read-only.
            const bool writePreference = stateWord == DatabaseStep && !askAfterDatabase
                                         && (downloadType == 1 || downloadType == 2);
            if (!writePreference)
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                opened = true;
                rowRead = titledlReadsDocumentsRow(db);
                if (rowRead && writePreference
                    && !ScrivoFile::insertPreference(QStringLiteral("downloadType"),
                                                     downloadType == 1 ? QStringLiteral("full")
                                                                       : QStringLiteral("base"),
                                                     QString(), &db))
                    rowRead = false;
                db.close();
            }
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(titledlConnection);
        }
        if (!opened)
            errorText = stepText("Staženou databázi se nepodařilo otevřít.",
                                 "Staženou databázi pracovního sešitu %1 se nepodařilo otevřít.");
        else if (!rowRead)
            errorText = stepText("Stažená databáze je poškozená.",
                                 "Stažená databáze pracovního sešitu %1 je poškozená.");
    }
    if (errorText.isEmpty()) {
        sameVersionInData = false;
        TitleFilesInfo &part = currentPart();
        const QString relPath = QString::fromUtf8(part.databasePath);
        const QString root = titleFolderPathOf(part);
        bool fromCopy = false;
        // Applies to a title that goes elsewhere than the data documents folder. When the copy in
        // that folder has the same version, no dialog is shown and the file list stored for that
        // copy is tried before the server; databaseDownloaded then hands what the folder holds to
        // collectMissing.
        if (QDir(root) != QDir(dataDocumentsPath()) && (askAfterDatabase || !part.entries.isEmpty())) {
            const QString copy = dataDocumentsPath() + relPath;
            TitleInfo copyInfo;
            TitleInfo freshInfo;
            if (readTitleInfo(copyInfo, copy) == 0 && readTitleInfo(freshInfo, tempFile->fileName()) == 0
                && copyInfo.version == freshInfo.version) {
                sameVersionInData = true;
                askAfterDatabase = false;
                SharedFilesFileDemand stored(storedFilesListPath(copy), 0);
                LinkedMessage error;
                bool local = false;
                fromCopy = stored.start(error, local, pendingList, 0) == 0;
            }
        }
        const QString listPath = storedFilesListPath(root + relPath);
        if (fromCopy) {
            if (!cancelFilesFileDownload(listPath))
                errorText = tr("Nepodařilo se smazat starý soubor \"%1\".").arg(listPath);
        } else {
            listDemand.reset(new SharedFilesFileDemand(listPath, titledlNow(), lastHost, part.listBytes));
            LinkedMessage error;
            bool local = false;
            // start returns 1 while the list is on its way, 0 when pendingList is filled, anything
            // else for a failure.
            const int started = listDemand->start(error, local, pendingList, 2);
            if (started == 1) {
                connect(listDemand.get(), &FilesFileDemand::ffdFinished, this,
                        &TitleCatalogTitleDownload::slot_ffDemand_finished);
                connect(listDemand.get(), &FilesFileDemand::ffdProgress, this,
                        &TitleCatalogTitleDownload::refreshProgress);
                notifyProgress();
                return;
            }
            listDemand.reset();
            if (started != 0)
                errorText = error.text.isEmpty() ? tr("Chyba stahování informací o souborech.") : error.text;
        }
    }
    if (errorText.isEmpty()) {
        databaseDownloaded();
        return;
    }
    failDatabaseStep(nullptr);
}

void TitleCatalogTitleDownload::slot_ffDemand_finished()
{
    // While paused the signal is dropped; togglePause calls start again at the resume and meets
    // the finished list there.
    if ((stateWord & Paused) || !listDemand)
        return;
    LinkedMessage error;
    bool local = false;
    const int result = listDemand->start(error, local, pendingList, 1);
    if (result == 1) {
        notifyProgress();
        return;
    }
    // Released rather than reset, as the demand is the sender of the signal being handled and must
    // outlive it.
    listDemand.release()->deleteLater();
    if (result == 0) {
        databaseDownloaded();
        return;
    }
    errorText = error.text.isEmpty() ? tr("Chyba stahování informací o souborech.") : error.text;
    failDatabaseStep(nullptr);
}

// Takes over inventory, which may be null, and expects errorText to be set, since a skipped
// workbook adds it to errorList and a failed title shows it. Discarding the temporary file also
// removes the folder when nothing else is in it.
void TitleCatalogTitleDownload::failDatabaseStep(DocumentFiles *inventory)
{
    stopProgressTimer();
    delete inventory;
    listDemand.reset();
    discardTempFile();
    pendingList = TitleFilesInfo();
    if (isWorkbookStep()) {
        skipPartWithError();
        return;
    }
    stateWord = 0x1004;
    QMetaObject::invokeMethod(this, "updateRows", Qt::QueuedConnection);
}

// Runs with the temporary file closed and checked and with pendingList filled, either from the
// server or from the copy. It reads the inventory, moves the database into place, settles which
// files to fetch, and hands over to the files step.
void TitleCatalogTitleDownload::databaseDownloaded()
{
    if (!tempFile) {
        errorText = stepText("Staženou databázi se nepodařilo otevřít.",
                             "Staženou databázi pracovního sešitu %1 se nepodařilo otevřít.");
        failDatabaseStep(nullptr);
        return;
    }
    const QString tmp = tempFile->fileName();
    DocumentFiles *inventory = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), titledlConnection);
        db.setDatabaseName(tmp);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (titledlLooksLikeSqlite(tmp) && db.open()) {
            bool ok = false;
            // The inventory is owned here, so each way out of the method has to delete it or pass
            // it to failDatabaseStep.
            inventory = new DocumentFiles(ok, &db, 0, QString(), !isInternalFullDownload());
            if (!ok) {
                delete inventory;
                inventory = nullptr;
                errorText = stepText("Ze stažené databáze se nepodařilo načíst položky.",
                                     "Ze stažené databáze pracovního sešitu %1 se nepodařilo načíst položky.");
            }
            db.close();
        } else {
            errorText = stepText("Staženou databázi se nepodařilo otevřít.",
                                 "Staženou databázi pracovního sešitu %1 se nepodařilo otevřít.");
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(titledlConnection);
    }
    TitleFilesInfo &part = currentPart();
    const QString finalPath = titleFolderPathOf(part) + QString::fromUtf8(part.databasePath);
    if (errorText.isEmpty()) {
        // An installed database is moved aside first and put back when the
        // rename fails; the database this program has open is never replaced.
        QString aside;
        if (QFileInfo::exists(finalPath) || QFileInfo(finalPath).isSymLink()) {
            if (titledlIsOpenDocument(finalPath)) {
                errorText = stepText("Nepodařilo se smazat existující databázi.",
                                     "Nepodařilo se smazat existující databázi pracovního sešitu %1.");
            } else {
                aside = finalPath + QStringLiteral(".replaced");
                // QFile::rename does not overwrite an existing file, so a leftover under this name
                // has to go first, and the final name must be free before the temporary file moves
                // there.
                QFile::remove(aside);
                if (!QFile::rename(finalPath, aside)) {
                    aside.clear();
                    errorText = stepText("Nepodařilo se smazat existující databázi.",
                                         "Nepodařilo se smazat existující databázi pracovního sešitu %1.");
                }
            }
        }
        if (errorText.isEmpty()) {
            if (isWriteConfined(finalPath) && tempFile->rename(finalPath)) {
                // Deleted without discardTempFile, which would remove the database just installed:
                // after the rename the QFile carries the final name.
                delete tempFile;
                tempFile = nullptr;
                giveFinishedFileMode(finalPath);
                if (!aside.isEmpty())
                    removeFile(aside);
            } else {
                debugLog(QStringLiteral("TitleCatalogTitleDownload !QFile::rename(\"%1\", \"%2\")").arg(tmp, finalPath));
                if (!aside.isEmpty())
                    QFile::rename(aside, finalPath);
                errorText = stepText("Staženou databázi se nepodařilo přejmenovat.",
                                     "Staženou databázi pracovního sešitu %1 se nepodařilo přejmenovat.");
            }
        }
    }
    if (!errorText.isEmpty()) {
        failDatabaseStep(inventory);
        return;
    }
    // Done only in a folder that was new or empty before the download, so a user's files in an
    // existing folder stay. The last argument is the database's name with its last suffix
    // replaced: "a.b.db" gives "a.b.files".
    if (clearTitleFolder && folderFoundEmpty) {
        const QFileInfo about(finalPath);
        cleanTitleFolder(about.absolutePath(), about.fileName(), about.completeBaseName() + QStringLiteral(".files"));
    }
    bool extentChosen = false;
    if (askAfterDatabase) {
        // What to fetch is asked now that the database is in place; the
        // download counts as paused meanwhile.
        stateWord |= Paused;
        askAfterDatabase = false;
        stopProgressTimer();
        notifyProgress();
        // The dialog runs an event loop in which abortAllTitleDownloads can delete this object,
        // and after that no member may be touched; inventory and dialog are locals and are still
        // freed.
        QPointer<TitleCatalogTitleDownload> self(this);
        auto *dialog = new DownloadTitle2(part.inHome, false, nullptr, QString::fromUtf8(part.databasePath), true);
        const bool accepted = execModalDialog(dialog) == QDialog::Accepted;
        if (!self) {
            // Removed at quit while the user was asked.
            delete dialog;
            delete inventory;
            return;
        }
        // Fetched again, as addWorkbook may have changed title.workbooks while the dialog was
        // open.
        TitleFilesInfo &chosen = currentPart();
        if (accepted) {
            // The title's files at the chosen level, and the workbooks the
            // user ticked, which come after the title.
            const TitleFilesInfo picked = dialog->result();
            chosen.entries = picked.entries;
            if (currentPartIndex == -1)
                title.workbooks = picked.workbooks;
            // The choice goes into the installed database, since the temporary file is gone by
            // now.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), titledlConnection);
            db.setDatabaseName(finalPath);
            if (db.open()) {
                ScrivoFile::insertPreference(QStringLiteral("downloadType"),
                                             dialog->baseChosen() ? QStringLiteral("base") : QStringLiteral("full"),
                                             QString(), &db);
                db.close();
            }
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(titledlConnection);
        } else {
            // Rejected: the title is installed at the base level.
            chosen.entries.clear();
            chosen.setLevelSizes(0, -1, -1);
        }
        // Set to a value other than 0, at least 1, because someFileDownloaded reads it as the sign
        // that the database came with this download and then prepares the message and the
        // shortcut.
        chosen.databaseSize = databaseBytes > 0 ? databaseBytes : 1;
        stateWord &= ~Paused;
        restartProgressTimer();
        delete dialog;
        extentChosen = accepted;
    }
    // Without a choice from the dialog the entries are taken from pendingList, at the level the
    // part asks for, and thinned by the inventory; an accepted dialog has already put its own
    // entries into the part.
    if (!extentChosen) {
        TitleFilesInfo &listPart = currentPart();
        const int level = listPart.lowestLevel();
        listPart.setEntriesFromLevel(pendingList.entries, level);
        if (inventory)
            listPart.dropUnreferenced(*inventory);
        listPart.dropBelowLevel(level);
        if (sameVersionInData) {
            LocalFileHash hash;
            const int slash = listPart.databasePath.lastIndexOf('/');
            buildLocalFileHash(hash, dataDocumentsPath() + QString::fromUtf8(listPart.databasePath.left(slash)));
            listPart.collectMissing(hash, inventory ? inventory->fileGroups : QList<QStringList>(),
                                inventory ? inventory->exerciseFolderModes : QHash<QString, quint8>(),
                                pendingList.entries);
        }
    }
    pendingList = TitleFilesInfo();
    // Swaps the step and keeps WorkbookPart, so the files belong to the same part. databaseBytes
    // is not cleared as in startFilesStep, and the bar goes on from the database instead of
    // falling back to the start.
    stateWord = (stateWord & ~DatabaseStep) | FilesStep;
    queueFileDownloads(inventory);
    delete inventory;
    estimateBasePending = true;
    notifyProgress();
}

// ---------------------------------------------------------------------------
// The files step

void TitleCatalogTitleDownload::startFilesStep()
{
    // This way in is for a part whose database is already installed, so the bar counts its files
    // alone and queueFileDownloads reads the inventory from disk where it needs one.
    databaseBytes = 0;
    listBytesExpected = 0;
    queueFileDownloads(nullptr);
    estimateStartTime = filesStepStartTime;
    estimateStartDone = filesStepStartDone;
    restartProgressTimer();
}

void TitleCatalogTitleDownload::queueFileDownloads(const DocumentFiles *inventory)
{
    TitleFilesInfo &part = currentPart();
    if (!titledlHasFolder(part.databasePath)) {
        filesPending = 0;
        someFileDownloaded();
        return;
    }
    const QString partFolder = partFolderPath();
    // Path of the folder relative to the root: with root "/r/" and part folder "/r/abc" it is
    // "abc/". It depends on partFolderPath beginning with that same root.
    const QString relFolder = partFolder.mid(titleFolderPathOf(part).size()) + QLatin1Char('/');
    QList<TitleFilesEntry> entries = part.entries;
    // Stale copies go before they are fetched again; one that cannot go is
    // neither replaced nor fetched.
    QHash<QString, bool> topFolders;
    for (int i = entries.size() - 1; i >= 0; --i) {
        const QString path = QString::fromUtf8(entries.at(i).path);
        if (path.isEmpty()) {
            entries.removeAt(i);
            continue;
        }
        const int slash = path.indexOf(QLatin1Char('/'), 1);
        if (slash > 0) {
            const QString top = path.left(slash);
            auto it = topFolders.find(top);
            // The existence of a top folder is asked once and remembered; when it is not there, no
            // file beneath it can be stale and the entry simply stays in the list.
            if (it == topFolders.end())
                it = topFolders.insert(top, QFileInfo::exists(partFolder + QLatin1Char('/') + top));
            if (!it.value())
                continue;
        }
        const QString local = partFolder + QLatin1Char('/') + path;
        const QFileInfo about(local);
        if (about.exists() || about.isSymLink()) {
            if (!removeFile(local) && (QFileInfo::exists(local) || QFileInfo(local).isSymLink()))
                entries.removeAt(i);
        }
    }
    // Outside an internal full download, template resource files are left out of the fetch.
    // Without an inventory from the database step it is read from the installed database; if that
    // fails, the list stays whole.
    if (!isInternalFullDownload()) {
        TitleFilesInfo filtered;
        filtered.entries = entries;
        if (inventory) {
            filtered.dropTemplateResourceFiles(*inventory);
        } else if (DocumentFiles *read =
                       readDocumentFiles(nullptr, titleFolderPathOf(part) + QString::fromUtf8(part.databasePath))) {
            filtered.dropTemplateResourceFiles(*read);
            delete read;
        }
        entries = filtered.entries;
    }
    // Exercise folders with a player page.
    QHash<QString, bool> playerFolders;
    for (const TitleFilesEntry &entry : qAsConst(entries)) {
        const QString lower = QString::fromUtf8(entry.path).toLower();
        if (!lower.startsWith(QLatin1String("swf/")))
            continue;
        const int slash = lower.indexOf(QLatin1Char('/'), 4);
        if (slash <= 4)
            continue;
        const QString sub = lower.mid(4, slash - 4);
        // "swf/ex1/swfplay.html" marks ex1 with true. Another file of ex1 writes false only while
        // no page has been seen, so the order of the entries does not matter.
        if (lower.mid(slash + 1) == QLatin1String("swfplay.html"))
            playerFolders.insert(sub, true);
        else if (!playerFolders.value(sub))
            playerFolders.insert(sub, false);
    }
    NetUtils *net = NetUtils::instance();
    // Lifts a hold that an earlier pause may have left on this folder, which would keep the new
    // files waiting.
    if (net)
        net->releaseFolderDownloads(partFolder);
    filesStepStartTime = titledlNow();
    filesStepStartDone = databaseBytes + listBytesExpected;
    // Which exercise folder an entry lies in ("swf/<sub>/<rest>"), and whether
    // it is the player page.
    auto swfParts = [&playerFolders](const TitleFilesEntry &entry, bool &player, bool &page) {
        const QString lower = QString::fromUtf8(entry.path).toLower();
        player = false;
        page = false;
        if (!lower.startsWith(QLatin1String("swf/")))
            return false;
        const int slash = lower.indexOf(QLatin1Char('/'), 4);
        if (slash <= 4)
            return false;
        player = playerFolders.value(lower.mid(4, slash - 4));
        page = lower.mid(slash + 1) == QLatin1String("swfplay.html");
        return true;
    };
    // Queues in passes, the priority falling from 99 to 94: files of exercises that have a player
    // page, then those pages, files at the top of the folder, other exercise files, other files in
    // folders, and the rest. The sixth pass takes whatever is left, a level 0 entry "img/a.png"
    // for example, so the loop ends.
    for (int pass = 1; !entries.isEmpty(); ++pass) {
        const unsigned priority = unsigned(qMax(1, 100 - pass));
        for (int i = entries.size() - 1; i >= 0; --i) {
            const TitleFilesEntry &entry = entries.at(i);
            const bool hasSlash = entry.path.contains('/');
            bool player = false;
            bool page = false;
            const bool swf = swfParts(entry, player, page);
            bool take;
            switch (pass) {
            case 1: take = entry.level >= 1 && swf && player && !page; break;
            case 2: take = entry.level >= 1 && swf && player; break;
            case 3: take = !hasSlash; break;
            case 4: take = entry.level >= 1 && swf; break;
            case 5: take = entry.level >= 1 && hasSlash; break;
            default: take = true; break;
            }
            if (!take)
                continue;
            const QString path = QString::fromUtf8(entry.path);
            // A file of the server's list is held to its size and MD5; the
            // estimates made without a list (no MD5) only show progress. What
            // came into its place meanwhile (a copy from the local mirror) gives
            // way to the title's own file.
            if (net)
                net->startDocFileDownload(relFolder + path, partFolder, false, path, true, true, priority, 0, nullptr,
                                          nullptr, 0, entry.size, this, SLOT(refreshProgress()), false,
                                          entry.md5.isEmpty() ? nullptr : &entry);
            entries.removeAt(i);
        }
    }
    // Counted after queuing, so a list with nothing to download ends the part at once instead of
    // waiting for a signal that would not come.
    filesPending = net ? net->countDownloads(partFolder, false) : 0;
    filesBytes = net ? net->remainingBytesForFolder(partFolder) : 0;
    // UniqueConnection because each part connects the same signal again; queued, so the handler
    // runs from the event loop and not inside the NetUtils call that emits.
    if (filesPending != 0 && net)
        connect(net, &NetUtils::downloadOfSomeFileMayBeFinished, this, &TitleCatalogTitleDownload::someFileDownloaded,
                Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
    else
        someFileDownloaded();
}

void TitleCatalogTitleDownload::someFileDownloaded()
{
    // The signal is not tied to this part and stays connected between parts, so it is ignored
    // outside a files step, and the count for this part's folder decides.
    if ((stateWord & ~0x0101u) != FilesStep)
        return;
    TitleFilesInfo &part = currentPart();
    if (!titledlHasFolder(part.databasePath))
        return;
    const QString partFolder = partFolderPath();
    const NetUtils *net = NetUtils::instance();
    const int n = net ? net->countDownloads(partFolder, true) : 0;
    if (n == 0) {
        // Has to come before titledlMarkDone, which sets databaseSize to 0. A nonzero size means
        // the title's database came with this download; only then does doNextFinish get the
        // folder, the file name and perhaps a message to show.
        if (!(stateWord & WorkbookPart) && part.databaseSize != 0) {
            titleFolder = QDir(partFolder);
            const int slash = part.databasePath.lastIndexOf('/');
            databaseFileName = QString::fromUtf8(part.databasePath.mid(slash + 1));
            announceWhenDone = titleDownloaded(QString::fromUtf8(part.databasePath.left(slash))) == 0;
        }
        titledlMarkDone(part);
        startNextStep();
        return;
    }
    if (n != filesPending) {
        filesPending = n;
        notifyProgress();
    }
}

void TitleCatalogTitleDownload::doNextFinish()
{
    // The rows are refreshed in any case; a silent download ends without message, error box or
    // shortcut.
    refreshTitleDownloadRows();
    emit changed();
    if (silent)
        return;
    const QString errors = errorList.join(QStringLiteral("\n\n"));
    // The errors hold texts of the server, shown as they stand; only our own
    // text on missing rights carries a link. With that one among them the box
    // shows rich text in which every other error is escaped.
    const QString noRights = titledlNoRightsText();
    const bool withLink = errorList.contains(noRights);
    auto richErrors = [this, &noRights](const QString &lead) {
        QStringList parts;
        if (!lead.isEmpty())
            parts << lead.toHtmlEscaped();
        for (const QString &error : qAsConst(errorList))
            parts << (error == noRights ? error
                                        : error.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
        return QStringLiteral("<p>") + parts.join(QStringLiteral("<br><br>")) + QStringLiteral("</p>");
    };
    if (announceWhenDone && !titleIndexIsOpen()) {
        const QString message = tr("Titul byl stažen. Pro otevření zvolte Soubor > Moje tituly.");
        if (errors.isEmpty())
            modalInformation(dialogParentWindow(), tr("Titul stažen"), message, QMessageBox::Ok);
        else if (withLink)
            modalWarning(dialogParentWindow(), tr("Titul stažen"), richErrors(message), QMessageBox::Ok);
        else
            modalServerText(dialogParentWindow(), tr("Titul stažen"), message + QStringLiteral("\n\n") + errors,
                            QMessageBox::Warning);
    } else if (!errors.isEmpty()) {
        const QString boxTitle = errorList.size() == 1 ? tr("Chyba stahování pracovního sešitu")
                                                       : tr("Chyba stahování pracovních sešitů");
        if (withLink)
            modalCritical(dialogParentWindow(), boxTitle, richErrors(QString()), QMessageBox::Ok);
        else
            modalServerText(dialogParentWindow(), boxTitle, errors);
    }
    // Empty unless the title's database was installed by this download. The names are compared
    // without regard to case; when none matches, the first file in string order is taken.
    if (!databaseFileName.isEmpty()) {
        const QStringList names = listDocumentFiles(titleFolder, QDir::Files | QDir::Readable);
        QString chosen;
        for (const QString &name : names)
            if (name.toLower() == databaseFileName.toLower()) {
                chosen = name;
                break;
            }
        if (chosen.isEmpty())
            for (const QString &name : names)
                if (chosen.isEmpty() || name < chosen)
                    chosen = name;
        if (!chosen.isEmpty())
            offerTitleShortcut(titleFolder.filePath(chosen), dialogParentWindow());
    }
}

// ---------------------------------------------------------------------------
// Pause, later edits of the parts

bool TitleCatalogTitleDownload::togglePause()
{
    if (!(stateWord & (DatabaseStep | FilesStep)) || (stateWord & ~0x010Du))
        return false;
    stateWord ^= Paused;
    const bool pausing = stateWord & Paused;
    if (stateWord & FilesStep) {
        const QString folder = partFolderPath();
        NetUtils *net = NetUtils::instance();
        if (pausing) {
            stopProgressTimer();
            if (net)
                net->holdFolderDownloads(folder);
        } else {
            // The estimate starts afresh from what is done now, counted as
            // the progress bar counts it.
            const qint64 total = databaseBytes + listBytesExpected + filesBytes;
            // With a total of 1000 bytes and 400 left the estimate counts on from 600.
            estimateStartDone = qMax<qint64>(0, total - (net ? net->remainingBytesForFolder(folder) : 0));
            estimateStartTime = titledlNow();
            if (net)
                net->releaseFolderDownloads(folder);
            restartProgressTimer();
        }
    } else if (listDemand) {
        if (pausing) {
            listDemand->pause();
            stopProgressTimer();
        } else {
            LinkedMessage error;
            bool local = false;
            const int result = listDemand->start(error, local, pendingList, 1);
            if (result == 1) {
                estimateStartDone = databaseBytes + listDemand->bytesReceived();
                estimateStartTime = titledlNow();
                restartProgressTimer();
            } else if (result == 0) {
                // A list that became complete during the pause is used at once, as its finished
                // signal was dropped.
                listDemand.reset();
                restartProgressTimer();
                databaseDownloaded();
            } else {
                listDemand.reset();
                errorText = error.text.isEmpty() ? tr("Chyba stahování informací o souborech.") : error.text;
                failDatabaseStep(nullptr);
            }
        }
    } else {
        if (pausing) {
            savedRemoteState.reset();
            stopProgressTimer();
            if (databaseRequest) {
                // The server's description is kept only with bytes to continue from; a size and a
                // Last-Modified are both needed, since slot_netObj checks the continuation against
                // them.
                if (tempFile && tempFile->size() > 0)
                    savedRemoteState.reset(new RemoteFileState(databaseRequest->remoteInfo()));
                databaseRequest->disconnect(this);
                databaseRequest->deleteLater();
                databaseRequest = nullptr;
            }
            if (savedRemoteState && savedRemoteState->size > 0 && savedRemoteState->lastModified.isValid()) {
                // A resumed answer describes the rest alone: paused again after a resume at 4000
                // with 6000 announced, the saved size becomes 10000, the whole file.
                savedRemoteState->size += resumeOffset;
            } else {
                savedRemoteState.reset();
                if (tempFile) {
                    tempFile->resize(0);
                    tempFile->seek(0);
                }
            }
        } else {
            startDatabaseDownload();
        }
    }
    notifyProgress();
    return true;
}

bool TitleCatalogTitleDownload::adoptTitleFiles(const TitleFilesInfo &list)
{
    // The title's own part can be filled again only after it is finished and while the download
    // still runs; startNextStep picks the new list up when the running part ends. The workbooks
    // stay as this download has them.
    if (!isActive() || !titledlPartDone(title))
        return false;
    const QList<TitleFilesInfo> sections = title.workbooks;
    title = list;
    title.workbooks = sections;
    notifyProgress();
    return true;
}

bool TitleCatalogTitleDownload::addWorkbook(const TitleFilesInfo &section)
{
    if (stateWord == 0 || (stateWord & Failed) || !titledlHasFolder(section.databasePath))
        return false;
    auto folderOf = [](const QByteArray &path) {
        return QString::fromUtf8(path.left(path.indexOf('/'))).toLower();
    };
    const QString folder = folderOf(section.databasePath);
    // key is the title's folder in lower case, so this refuses the title itself as its own
    // workbook.
    if (folder == key)
        return false;
    for (int i = title.workbooks.size() - 1; i >= 0; --i) {
        if (folderOf(title.workbooks.at(i).databasePath) != folder)
            continue;
        if (!titledlPartDone(title.workbooks.at(i)))
            return false;
        // A finished workbook is replaced in its place and a new one goes to the end, so
        // currentPartIndex keeps pointing at the running part. An unfinished one in the same
        // folder refuses the new one.
        title.workbooks[i] = section;
        notifyProgress();
        return true;
    }
    title.workbooks.append(section);
    notifyProgress();
    return true;
}

// Clears the files of parts in that folder whose database is already there. A part that still has
// databaseSize set is left alone, since its database belongs to the same download.
void dropPendingDownloadsOfTitle(const QString &folderKey)
{
    const QList<TitleCatalogTitleDownload *> downloads = titleDownloadRegistry().values();
    for (TitleCatalogTitleDownload *download : downloads) {
        // startNextStep runs view hooks, which may end other downloads, so each pointer is checked
        // against the registry before use.
        if (!titleDownloadRegistry().values().contains(download))
            continue;
        if (download->stateWord == 0 || (download->stateWord & TitleCatalogTitleDownload::Failed))
            continue;
        NetUtils *net = NetUtils::instance();
        TitleFilesInfo &title = download->title;
        if (download->key == folderKey) {
            if (title.databaseSize == 0 && !title.entries.isEmpty()) {
                title.entries.clear();
                if (download->currentPartIndex == -1) {
                    // Cancelled before startNextStep, which resets the index that partFolderPath
                    // depends on.
                    if (net)
                        net->cancelFolderDownloads(download->partFolderPath());
                    download->startNextStep();
                }
            }
            continue;
        }
        for (int i = title.workbooks.size() - 1; i >= 0; --i) {
            TitleFilesInfo &section = title.workbooks[i];
            const QString folder =
                QString::fromUtf8(section.databasePath.left(section.databasePath.indexOf('/'))).toLower();
            if (section.databaseSize != 0 || section.entries.isEmpty() || folder != folderKey)
                continue;
            section.entries.clear();
            if (download->currentPartIndex == i) {
                if (net)
                    net->cancelFolderDownloads(download->partFolderPath());
                download->startNextStep();
                // After startNextStep the running part and its state may be different ones, so the
                // loop ends here.
                break;
            }
        }
    }
}

// Returns an open, empty file that the caller owns and may pass to the constructor. Null with a
// text means the text is still to be shown; null with an empty text means the user has already
// been asked about the home folder, and after a yes flag 5 is on for the next attempt.
QFile *openTitleTmpFile(QString &errorText, const QString &path, bool offerHome, QWidget *parent)
{
    makePathGrantingAccess(QFileInfo(path).absolutePath());
    removeFile(path);
    auto *file = new QFile(path);
    // Private while it is written; the grant comes once it is in place.
    if (!QFileInfo(path).isSymLink() && openPrivatePartialFile(*file)) {
        file->resize(0);
        return file;
    }
    delete file;
    // The question is put only if the setting is off, the caller offers it and the setting is not
    // locked.
    if (prefs().flag(5) || !offerHome || prefs().flagLocked.test(5)) {
        errorText = titledlNoRightsText();
        return nullptr;
    }
    errorText.clear();
    if (modalQuestion(parent, TitleCatalogTitleDownload::tr("Tvorba do domovské složky"),
                      TitleCatalogTitleDownload::tr(
                          "Nemáte dostatečná práva pro instalaci titulu.\n\nZapnout tvorbu do domovské složky?"),
                      QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        prefs().setFlag(5, true);
    return nullptr;
}

} // namespace zt
