/*
 * Works out, in small steps spread over the event loop, how many bytes of a title and its
 * workbooks are still to be fetched, and turns the user's choice into one files list. slot_init()
 * drives it: m_phase goes from 0 (find sizes or start the list) through 1 (gathering) to 2 (ready)
 * or -1 (failed), and finished requests and rows queue it again. slot_chng() redraws the texts
 * from the byte counts, which are indexed by level: 0 is everything, 1 leaves out the videos, 2 is
 * the base alone. The download button then builds m_result and checks the disk space.
 */
#include "titles/dialogs/downloadtitle2.h"

#include "common/dialogs/linkedmessage.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/files/transfertexts.h"
#include "config/prefs.h"
#include "document/content/titleserverbaseurls.h"
#include "document/files/documentfiles.h"
#include "net/media/filesfiledemand.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"
#include "titles/dialogs/downloadtitle2assoc.h"
#include "titles/dialogs/downloadtitle2form.h"
#include "titles/index/commondocindex.h"
#include "titles/info/titledownloadparams.h"
#include "titles/info/titleinfo.h"
#include "titles/titleindexhost.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QNetworkRequest>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>

namespace zt {

namespace {

// Holds the one replacement query shared by the whole process. While it is empty,
// downloadtitle2VolumeBytes() asks the real volume.
std::function<qint64(const QString &)> &downloadtitle2FreeSpaceQuery()
{
    static std::function<qint64(const QString &)> query;
    return query;
}

qint64 downloadtitle2VolumeBytes(const QString &folder)
{
    if (downloadtitle2FreeSpaceQuery())
        return downloadtitle2FreeSpaceQuery()(folder);
    const QStorageInfo volume(folder);
    // -1 stands for "unknown" and must stay distinct from 0, which is a full disk.
    return volume.isValid() ? volume.bytesAvailable() : -1;
}

void downloadtitle2SetLabelColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    // The colour goes into the active, inactive and disabled groups alike, so it does not change
    // when the window loses focus.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        palette.setBrush(QPalette::ColorGroup(group), QPalette::WindowText, QBrush(colour));
    label->setPalette(palette);
}

} // namespace

void limitFilesInfoToLevel(TitleFilesInfo &info, int level)
{
    info.dropBelowLevel(level);
    // Walks backwards because removeAt() shifts the later sections down; those have been visited
    // already. A section without entries stays as long as its database size is not 0, since the
    // database itself is then still to be fetched.
    for (int i = info.workbooks.size() - 1; i >= 0; --i) {
        TitleFilesInfo &section = info.workbooks[i];
        section.dropBelowLevel(level);
        if (section.databaseSize == 0 && section.entries.isEmpty())
            info.workbooks.removeAt(i);
    }
}

qint64 freeDiskBytes(const QString &folder)
{
    const qint64 bytes = downloadtitle2VolumeBytes(folder);
    // Zero counts as an answer and is not asked again. The second query may also fail, so the
    // caller can still receive -1.
    if (bytes >= 0)
        return bytes;
    makePathGrantingAccess(folder);
    return downloadtitle2VolumeBytes(folder);
}

void DownloadTitle2::setFreeDiskBytesForTest(std::function<qint64(const QString &)> query)
{
    downloadtitle2FreeSpaceQuery() = std::move(query);
}

DownloadTitle2::DownloadTitle2(bool home, bool offerHomeSwitch, CommonDocIndex *titleList,
                               const QString &titlePath, bool titleOnDisk)
    : QDialog(dialogParentWindow()), ui(new DownloadTitle2Form), m_storage(home),
      m_offerHomeSwitch(offerHomeSwitch), m_titleList(titleList), m_titlePath(titlePath),
      m_titleOnDisk(titleOnDisk)
{
    ui->setupUi(this);
    // The title itself can be deselected only when its database is already on disk; otherwise the
    // checkbox is not enabled here.
    if (m_titleOnDisk) {
        ui->cbTitle->setEnabled(true);
        connect(ui->cbTitle, &QCheckBox::toggled, this, &DownloadTitle2::slot_chng, Qt::DirectConnection);
    } else {
        ui->labelTitle->setText(QCoreApplication::translate("DownloadTitle2", "Nestaženo"));
    }
    TitleIndexHost *host = titleIndexHost();
    // The starting choice is set before the signals are connected. For a student it is the base
    // without videos, and the slot_chng() call at the end then saves 0 as the video choice, so
    // switching to the full title later leaves the videos off.
    if (host && host->isStudentUser()) {
        ui->cbVideo->setChecked(false);
        ui->downloadBase->setChecked(true);
    } else {
        ui->cbVideo->setChecked(true);
        ui->downloadAll->setChecked(true);
    }
    // The bare window title is kept because slot_init() puts it back or adds the error suffix to
    // it.
    m_windowTitleBase = windowTitle();
    setWindowTitle(m_windowTitleBase + QCoreApplication::translate("DownloadTitle2", " (načítá se...)"));
    // The captions are kept without sizes; slot_chng() appends the sizes to these copies,
    // otherwise every change would add another size to the text.
    m_baseText = ui->downloadBase->text();
    m_fullText = ui->downloadAll->text();
    // Path without extension, with forward slashes, to which ".files" is appended for the disk and
    // the servers. A dot counts only after the last slash: "a.b/file.zt" becomes "a.b/file", while
    // "a.b/file" stays as it is.
    m_titleBase = m_titlePath;
    m_titleBase.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int dot = m_titleBase.lastIndexOf(QLatin1Char('.'));
    if (dot > m_titleBase.lastIndexOf(QLatin1Char('/')))
        m_titleBase.truncate(dot);
    // clicked, unlike toggled, is not emitted by setChecked(). slot_chng() sets cbVideo itself, so
    // with toggled it would call itself again.
    connect(ui->cbVideo, &QCheckBox::clicked, this, &DownloadTitle2::slot_chng);
    connect(ui->downloadAll, &QRadioButton::clicked, this, &DownloadTitle2::slot_chng);
    connect(ui->downloadBase, &QRadioButton::clicked, this, &DownloadTitle2::slot_chng);
    slot_chng();
}

DownloadTitle2::~DownloadTitle2()
{
    releaseWork();
}

bool DownloadTitle2::baseChosen() const
{
    return ui->downloadBase->isChecked();
}

void DownloadTitle2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    queueInit();
}

void DownloadTitle2::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Measured one event-loop turn later, when the grid has had the chance to give the labels
    // their new widths.
    QTimer::singleShot(0, this, &DownloadTitle2::slot_assocLayout);
}

// Runs the next step from the event loop rather than by a direct call, so the dialog can repaint
// and react between steps. The timer is bound to the dialog and does not fire once that is
// destroyed.
void DownloadTitle2::queueInit()
{
    QTimer::singleShot(0, this, &DownloadTitle2::slot_init);
}

// Does one step and returns. Steps that made progress queue the next one; a step that only waits
// queues nothing, and the slot of the finished request or of the row wakes the dialog. It may be
// queued more often than needed, so every branch must bear being run again.
void DownloadTitle2::slot_init()
{
    QTimer::singleShot(0, this, &DownloadTitle2::slot_assocLayout);
    if (m_phase == 2) {
        setWindowTitle(m_windowTitleBase);
        slot_chng();
        return;
    }
    if (m_phase < 0) {
        setWindowTitle(m_windowTitleBase + QCoreApplication::translate("DownloadTitle2", " (chyba)"));
        slot_chng();
        return;
    }
    if (m_phase == 0) {
        if (m_titleOnDisk) {
            auto *demand = new SharedFilesFileDemand(m_storage.targetDocuments + m_titleBase
                                                     + QStringLiteral(".files"));
            LinkedMessage error;
            bool localFailure = false;
            // 0 means m_info is filled at once, a positive value means ffdFinished will follow,
            // and a negative one means the shared copy cannot be used, so the list is fetched
            // straight into memory instead.
            const int started = demand->start(error, localFailure, m_info, 1);
            if (started == 0) {
                delete demand;
            } else {
                // Cleared so that m_info.isValid() stays false until a list has really been read;
                // buildRows() and the waiting point rely on that.
                m_info = TitleFilesInfo();
                if (started > 0) {
                    m_listDemand = demand;
                    connect(m_listDemand, &FilesFileDemand::ffdFinished, this,
                            &DownloadTitle2::slot_titleFilesFileDownloadFinished, Qt::QueuedConnection);
                } else {
                    if (localFailure)
                        m_writeErrorText = error.text;
                    delete demand;
                    startListDownload();
                }
            }
        } else {
            // The catalogue is asked by the first part of the path: "folder/file" gives "folder".
            // A positive database size there makes the list download unnecessary.
            const TitleDownloadParams params = titleDownloadParams(m_titleBase.section(QLatin1Char('/'), 0, 0));
            m_catalogueSizes[0] = params.databaseSize;
            m_catalogueSizes[1] = params.filesListSize;
            m_catalogueSizes[2] = params.baseBytes;
            m_catalogueSizes[3] = params.fullBytes;
            m_catalogueSizes[4] = params.videoBytes;
            m_catalogueWorkbooks = params.workbooks;
            if (m_catalogueSizes[0] <= 0)
                startListDownload();
        }
        // startListDownload() may have called fail(), which sets the phase to -1. Setting 1
        // regardless would bring the failed dialog back to gathering.
        if (m_phase >= 0) {
            m_phase = 1;
            queueInit();
        }
        return;
    }

    // Gathering.
    if (m_titleOnDisk && !m_documentFiles) {
        const QString databasePath = m_storage.targetDocuments + m_titlePath;
        m_documentFiles = readDocumentFiles(&m_workbookPaths, databasePath);
        if (!m_documentFiles) {
            const QString shown = QDir::toNativeSeparators(databasePath);
            modalCritical(this, QCoreApplication::translate("DownloadTitle2", "Chyba"),
                          QFileInfo::exists(databasePath)
                              ? QCoreApplication::translate("DownloadTitle2",
                                                            "Nepodařilo se načíst obsah databáze \"%1\".")
                                    .arg(shown)
                              : QCoreApplication::translate("DownloadTitle2", "Databáze \"%1\" nenalezena!")
                                    .arg(shown));
            fail();
            return;
        }
        m_fileScanStep = 2;
        queueInit();
        return;
    }
    // m_rowCursor is -1 before the rows exist, the index of the next row to step while they work,
    // and -2 once all are settled. buildRows() leaves it at -1 while the list it needs has not
    // arrived; the folder scans below go on meanwhile.
    if (m_rowCursor == -1) {
        buildRows();
        if (m_rowCursor >= 0) {
            queueInit();
            return;
        }
    } else if (m_rowCursor >= 0) {
        if (stepRows()) {
            queueInit();
            return;
        }
    }

    // Waiting point.
    const QString folder = m_titleBase.left(qMax(0, m_titleBase.lastIndexOf(QLatin1Char('/'))));
    // Set to 2 only after the title database was read, so a title that is not on disk skips both
    // scans. The two folders are scanned in separate turns because each may take a while.
    if (m_fileScanStep == 2) {
        m_fileScanStep = 1;
        buildLocalFileHash(m_targetFiles, m_storage.targetDocuments + folder);
        queueInit();
        return;
    }
    if (m_fileScanStep == 1) {
        m_fileScanStep = 0;
        // The data folder's files count as present only when its database is the same version as
        // the one in the target folder.
        if (m_storage.home
            && sameTitleVersion(m_storage.dataDocuments + m_titlePath, m_storage.targetDocuments + m_titlePath))
            buildLocalFileHash(m_dataFiles, m_storage.dataDocuments + folder);
        queueInit();
        return;
    }
    // All three conditions are needed: the rows can settle while the title's own list is still on
    // its way, and without a list the rows may not exist yet. Whichever finishes last queues the
    // run that passes here.
    if (m_rowCursor == -2 && !m_listDownload && !m_listDemand)
        finishGathering();
}

// Turns the gathered list into the two byte tables and opens the dialog for use. The order
// matters: unreferenced files go first, then the totals are taken, then the files on disk are
// dropped, and only then is the remainder taken.
void DownloadTitle2::finishGathering()
{
    if (m_titleOnDisk) {
        if (m_info.isValid() && m_documentFiles)
            m_info.dropUnreferenced(*m_documentFiles);
    } else if (m_catalogueSizes[0] > 0) {
        m_info = TitleFilesInfo(m_titlePath.toUtf8(), m_catalogueSizes[0], m_catalogueSizes[1],
                                m_catalogueSizes[2], m_catalogueSizes[3], m_catalogueSizes[4]);
    }
    if (!m_info.isValid()) {
        modalCritical(this, QCoreApplication::translate("DownloadTitle2", "Chyba"),
                      QCoreApplication::translate("DownloadTitle2", "Interní chyba:")
                          + (m_titleOnDisk ? QStringLiteral("\ntitleDownloaded=true\n!ztmResult.isValid()\nztFileNameRel=")
                                           : QStringLiteral("\ntitleDownloaded=false\n!ztmResult.isValid()\nztFileNameRel="))
                          + m_titlePath);
        fail();
        return;
    }
    // The rows carry the lists of their workbooks. Sections left here would be counted in the
    // title's bytes and would appear twice in m_result.
    m_info.workbooks.clear();
    m_info.inHome = m_storage.home;
    for (int level = 0; level < 3; ++level)
        m_totalBytes[level] = m_info.databaseBytes() + m_info.bytesAtLevel(level);
    if (m_titleOnDisk) {
        // The database is on disk, so it is not fetched again. Its size had to stay until the
        // totals above were taken.
        m_info.databaseSize = 0;
        if (m_dataFiles.isEmpty())
            m_info.dropLocalFiles(m_targetFiles);
        else
            m_info.dropPresentInFolders(m_dataFiles, m_targetFiles, m_documentFiles);
        delete m_documentFiles;
        m_documentFiles = nullptr;
    }
    for (int level = 0; level < 3; ++level)
        m_remainingBytes[level] = m_info.databaseBytes() + m_info.bytesAtLevel(level);
    bool offered = false;
    for (const DownloadTitle2Assoc *row : m_rows)
        offered = offered || row->rowState == 1;
    if (!offered) {
        // Without an offered row the master checkbox has nothing to switch.
        ui->cbAssoc->setChecked(false);
        ui->cbAssoc->setEnabled(false);
    }
    m_phase = 2;
    queueInit();
}

// Requests the ".files" list with one address per title server, in the order TitleServerBaseUrls()
// gives them. It can end in fail(), so callers must look at m_phase before they go on.
void DownloadTitle2::startListDownload()
{
    QList<QNetworkRequest> requests;
    for (const QString &base : TitleServerBaseUrls()) {
        QNetworkRequest request(QUrl(base + m_titleBase + QStringLiteral(".files"), QUrl::TolerantMode));
        request.setRawHeader("Cache-Control", "no-cache");
        requests.append(request);
    }
    m_listBuffer.clear();
    QString failure;
    m_listDownload = NetObjAlter::createGet(failure, requests, 0);
    if (!m_listDownload) {
        modalCritical(this, QCoreApplication::translate("DownloadTitle2", "Chyba"), failure);
        fail();
        return;
    }
    connect(m_listDownload, &NetObjAlter::notif, this, &DownloadTitle2::slot_netObj);
}

// Second half of the shared demand: start() is called again, now with 0 as its last argument, to
// take over the result. Anything but 0 falls back to the direct download.
void DownloadTitle2::slot_titleFilesFileDownloadFinished()
{
    // The connection is queued, so a call may still arrive after releaseWork() has dropped the
    // demand.
    if (!m_listDemand)
        return;
    LinkedMessage error;
    bool localFailure = false;
    const int started = m_listDemand->start(error, localFailure, m_info, 0);
    m_listDemand->deleteLater();
    m_listDemand = nullptr;
    if (started == 0) {
        queueInit();
        return;
    }
    m_info = TitleFilesInfo();
    startListDownload();
}

// Takes the list piece by piece. A positive n is the number of bytes ready in data(); the list is
// finished when n is not positive or continueRead() returns false, and it is then parsed together
// with the request's error and HTTP status.
void DownloadTitle2::slot_netObj(int n)
{
    if (!m_listDownload)
        return;
    LinkedMessage error;
    bool tooLarge = false;
    if (n > 0) {
        // The list is held in memory: refuse it beyond the size the stored
        // copies may have, by its announced length or by what came.
        const qint64 announced = m_listDownload->contentLength();
        // The announced length alone may be missing or wrong, so the bytes received are counted
        // too. The check stands before the append, so the buffer does not grow past the limit.
        if (announced > FilesFileDownload::kStoredMax || m_listBuffer.size() + qint64(n) > FilesFileDownload::kStoredMax) {
            tooLarge = true;
        } else {
            m_listBuffer.append(m_listDownload->data(), n);
            if (m_listDownload->continueRead())
                return;
        }
    }
    if (tooLarge) {
        error.text = QCoreApplication::translate("DownloadTitle2", "Soubor s informacemi o titulu je příliš velký.");
        m_info = TitleFilesInfo();
    } else {
        NetObjAlter *request = m_listDownload;
        m_info = TitleFilesInfo::fromReply(
            error, request->error(), request->httpStatus(),
            [request](const QString &prefix) { return request->errorText(prefix); }, m_listBuffer, m_titlePath,
            false);
    }
    // The request is emitting this very signal, so it is released with deleteLater(). The pointer
    // must be null before the modal message and fail() below, because releaseWork() would
    // otherwise delete the request at once.
    m_listDownload->disconnect(this);
    m_listDownload->deleteLater();
    m_listDownload = nullptr;
    m_listBuffer.clear();
    if (m_info.isValid()) {
        queueInit();
        return;
    }
    error.showMessageWithLink(this, QCoreApplication::translate("DownloadTitle2", "Chyba"));
    fail();
}

int DownloadTitle2::chosenLevel() const
{
    if (ui->downloadBase->isChecked())
        return 2;
    return ui->cbVideo->isChecked() ? 0 : 1;
}

// Bytes still to be fetched at a level for everything ticked. Rows that failed or are being
// downloaded elsewhere do not count. With 300 left for the title and 50 for a ticked row the
// result is 350; with the title unticked it is 50.
qint64 DownloadTitle2::remaining(int level) const
{
    qint64 bytes = ui->cbTitle->isChecked() ? m_remainingBytes[level] : 0;
    for (const DownloadTitle2Assoc *row : m_rows)
        if (row->rowState == 1 && row->check->isChecked())
            bytes += row->remainingBytes[level];
    return bytes;
}

qint64 DownloadTitle2::total(int level) const
{
    qint64 bytes = ui->cbTitle->isChecked() ? m_totalBytes[level] : 0;
    for (const DownloadTitle2Assoc *row : m_rows)
        if (row->rowState == 1 && row->check->isChecked())
            bytes += row->totalBytes[level];
    return bytes;
}

void DownloadTitle2::buildRows()
{
    // The rows come from the title database (with their sections of the
    // list), from the catalogue, or from the sections of the list itself.
    QList<QPair<QString, TitleFilesInfo>> wanted;
    if (m_titleOnDisk) {
        if (!m_info.isValid())
            return;
        for (const QString &workbook : m_workbookPaths) {
            // A workbook the list does not mention gets an empty section, and its row then finds
            // the sizes itself. Paths are compared without regard to case.
            TitleFilesInfo section;
            for (const TitleFilesInfo &candidate : m_info.workbooks)
                if (QString::fromUtf8(candidate.databasePath).compare(workbook, Qt::CaseInsensitive) == 0)
                    section = candidate;
            wanted.append({workbook, section});
        }
    } else if (m_catalogueSizes[0] > 0) {
        for (const QString &workbook : parseWorkbookPathList(m_catalogueWorkbooks))
            wanted.append({workbook, TitleFilesInfo()});
    } else {
        if (!m_info.isValid())
            return;
        for (const TitleFilesInfo &section : m_info.workbooks)
            wanted.append({QString::fromUtf8(section.databasePath), section});
    }
    for (const auto &item : wanted)
        m_rows.append(new DownloadTitle2Assoc(&m_storage, this, item.first, item.second, ui->cbAssoc,
                                              ui->assocLayout, this));
    if (m_rows.isEmpty()) {
        // Nothing to step, so the cursor goes straight to "settled"; finishGathering() would
        // otherwise never be reached.
        m_rowCursor = -2;
        ui->cbAssoc->hide();
    } else {
        m_rowCursor = 0;
    }
}

// Bit 1 of a row's answer means it made progress, bit 2 that it has more to do. False with the
// cursor still at 0 or above means every unfinished row waits for the network, and its slot will
// queue slot_init().
bool DownloadTitle2::stepRows()
{
    // Round robin from the cursor; the first row that made progress runs
    // the dialog again.
    bool allSettled = true;
    for (int n = 0; n < m_rows.size(); ++n) {
        DownloadTitle2Assoc *row = m_rows.at(m_rowCursor);
        // Moved on before the row is stepped, so the next call begins with the following row and
        // one busy row cannot hold up the others.
        m_rowCursor = (m_rowCursor + 1) % m_rows.size();
        const int answer = row->step();
        if (answer & 1)
            return true;
        if (answer != 0)
            allSettled = false;
    }
    if (allSettled)
        m_rowCursor = -2;
    return false;
}

// Brings every control in line with the current choice and may be called in any phase. Before
// phase 2 the sizes are unknown, so the size texts are left alone and the download button stays
// disabled.
void DownloadTitle2::slot_chng()
{
    const bool full = !ui->downloadBase->isChecked();
    if (full) {
        // m_savedVideoChoice keeps the user's own tick while the checkbox is forced to a value; -1
        // means nothing is saved. It is restored first on each run, so the forcing below is
        // decided anew from the real choice.
        if (m_savedVideoChoice >= 0) {
            ui->cbVideo->setChecked(m_savedVideoChoice != 0);
            m_savedVideoChoice = -1;
        }
        ui->cbVideo->setEnabled(true);
    } else {
        // Saved only when nothing is saved yet; a second run with the base chosen would otherwise
        // store the forced "off".
        if (m_savedVideoChoice < 0)
            m_savedVideoChoice = ui->cbVideo->isChecked() ? 1 : 0;
        ui->cbVideo->setChecked(false);
        ui->cbVideo->setEnabled(false);
    }
    if (m_phase == 2) {
        int selected = full && ui->cbVideo->isChecked() ? 0 : 1;
        if (full && remaining(0) == remaining(1)) {
            // Nothing of the videos is to be fetched: the full title holds them.
            if (m_savedVideoChoice < 0)
                m_savedVideoChoice = ui->cbVideo->isChecked() ? 1 : 0;
            ui->cbVideo->setChecked(true);
            ui->cbVideo->setEnabled(false);
            selected = 0;
        }
        qint64 base = remaining(2);
        qint64 chosen = remaining(selected);
        // Nothing of the selection is on disk when both remainders equal their totals. The
        // remainders are then replaced by -1 before the texts are made.
        if (total(2) == base && total(selected) == chosen) {
            base = -1;
            chosen = -1;
        }
        ui->downloadBase->setText(m_baseText + downloadSizeText(total(2), base));
        ui->downloadAll->setText(m_fullText + downloadSizeText(total(selected), chosen));
        if (m_titleOnDisk) {
            // The label speaks of the title alone, without the rows. With remainders of 500, 200
            // and 0 for levels 0 to 2, the base shows "Staženo" and the full title "Staženo
            // částečně"; "Staženo kompletně" needs 0 at level 0.
            if (m_remainingBytes[chosenLevel()] != 0) {
                ui->labelTitle->setText(QCoreApplication::translate("DownloadTitle2", "Staženo částečně"));
                downloadtitle2SetLabelColour(ui->labelTitle, Qt::blue);
            } else {
                ui->labelTitle->setText(m_remainingBytes[0] != 0
                                            ? QCoreApplication::translate("DownloadTitle2", "Staženo")
                                            : QCoreApplication::translate("DownloadTitle2", "Staženo kompletně"));
                downloadtitle2SetLabelColour(ui->labelTitle, QColor(0, 128, 0));
            }
        }
    }
    ui->butDownload->setText(m_phase == 2 && remaining(chosenLevel()) == 0
                                 ? QCoreApplication::translate("DownloadTitle2", "OK")
                                 : QCoreApplication::translate("DownloadTitle2", "Stáhnout"));
    ui->butDownload->setEnabled(m_phase == 2);
    bool anyEnabled = false;
    bool textChanged = false;
    const int level = chosenLevel();
    for (DownloadTitle2Assoc *row : m_rows) {
        if (row->showLevelStatus(level))
            textChanged = true;
        // Rows start with a disabled checkbox and are released here once their sizes are known.
        // The master checkbox follows them and is usable while at least one row is.
        if (row->rowState == 1)
            row->check->setEnabled(true);
        anyEnabled = anyEnabled || row->check->isEnabled();
    }
    ui->cbAssoc->setEnabled(anyEnabled);
    if (textChanged)
        QTimer::singleShot(0, this, &DownloadTitle2::slot_assocLayout);
}

void DownloadTitle2::slot_assocLayout()
{
    // The rows share the grid's three columns: either every name is pinned to
    // its width and the statuses take the rest, or the names are free and each
    // status is held to its text.
    int flags = 0;
    // The bits of all rows are joined, because the columns are shared: one row that does not fit
    // decides for the whole grid.
    for (const DownloadTitle2Assoc *row : m_rows)
        flags |= row->layoutFlags();
    if (m_rows.isEmpty())
        return;
    if (flags & 1) {
        // Pinned names are kept while no row reports a lack of room; otherwise all are freed.
        if (!(flags & 6))
            return;
        for (DownloadTitle2Assoc *row : m_rows)
            row->unpinNameWidth();
    } else {
        // Free names are pinned only when every name has its full width and every status fits.
        if (flags & 2)
            return;
        for (DownloadTitle2Assoc *row : m_rows)
            row->pinNameWidth();
    }
    ui->assocLayout->update();
}

void DownloadTitle2::on_butDownload_clicked()
{
    if (m_phase != 2)
        return;
    QStringList errorTexts;
    if (!m_writeErrorText.isEmpty())
        errorTexts << m_writeErrorText;
    for (const DownloadTitle2Assoc *row : m_rows)
        if (!row->writeErrorText.isEmpty())
            errorTexts << row->writeErrorText;
    const QString errors = errorTexts.join(QLatin1Char('\n'));
    // The switch is offered only if the caller allows it, the setting is off and not locked, and
    // the list that opened the dialog is idle. If any of these fails, the write errors are passed
    // over and the download goes on.
    if (!errors.isEmpty() && !m_storage.home && m_offerHomeSwitch && !prefs().flag(PrefCreateItemInHome)
        && !prefs().flagLocked.test(PrefCreateItemInHome) && (!m_titleList || m_titleList->isIdle())) {
        const auto answer =
            modalQuestion(this, QCoreApplication::translate("DownloadTitle2", "Tvorba do domovské složky"),
                          errors + QCoreApplication::translate("DownloadTitle2",
                                                               "\n\nZapnout tvorbu do domovské složky?"),
                          QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            prefs().setFlag(PrefCreateItemInHome, true);
            // close() rather than accept(): the paths gathered here belong to the old folder, so
            // the caller must not fetch with this result. With "No" the dialog stays open.
            close();
        }
        return;
    }
    // Built afresh on each click, since an earlier click may have ended in a refused question with
    // the list already cut down.
    m_result = m_info;
    if (!ui->cbTitle->isChecked()) {
        m_result.databaseSize = 0;
        m_result.entries.clear();
    }
    for (const DownloadTitle2Assoc *row : m_rows)
        if (row->rowState == 1 && row->check->isChecked())
            m_result.workbooks.append(row->info);
    const int level = chosenLevel();
    limitFilesInfoToLevel(m_result, level);
    const qint64 free = freeDiskBytes(m_storage.targetDocuments);
    int fitting = -1;
    // Looks for the fullest level that fits, starting at the chosen one. With 900, 300 and 100
    // bytes left for levels 0 to 2 and 350 free, level 0 fails and level 1 fits, so the user is
    // asked about leaving out the videos.
    for (int candidate = level; candidate <= 2; ++candidate)
        if (free >= remaining(candidate)) {
            fitting = candidate;
            break;
        }
    const QString lowTitle = QCoreApplication::translate("DownloadTitle2", "Málo místa");
    const QString lowText = QCoreApplication::translate("DownloadTitle2", "Na disku je málo místa.");
    if (fitting < 0) {
        modalCritical(this, lowTitle, lowText);
        return;
    }
    if (fitting != level) {
        // The smaller level fits only because it has nothing left to fetch, so offering it would
        // be pointless.
        if (remaining(fitting) == 0) {
            modalCritical(this, lowTitle, lowText);
            return;
        }
        const QString question = fitting == 1
                                     ? QCoreApplication::translate("DownloadTitle2",
                                                                   "Na disku je málo místa.\nStáhnout bez videí?")
                                     : QCoreApplication::translate("DownloadTitle2",
                                                                   "Na disku je málo místa.\nStáhnout jen základ?");
        if (modalWarning(this, lowTitle, question, QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
            return;
        limitFilesInfoToLevel(m_result, fitting);
    }
    // An empty list must not be accepted, as the caller takes an accepted run as something to
    // fetch.
    if (m_result.databaseSize != 0 || !m_result.workbooks.isEmpty() || !m_result.entries.isEmpty())
        accept();
    else
        close();
}

// Ends the dialog after a fatal error. The work is released first, so slot_init() and the
// slot_chng() it calls see the failed phase and no rows. A step still queued afterwards just sets
// the error title again.
void DownloadTitle2::fail()
{
    releaseWork();
    m_phase = -1;
    slot_init();
    close();
}

void DownloadTitle2::releaseWork()
{
    // Disconnected before the deletion so that the request cannot call back into the dialog while
    // it is being torn down.
    if (m_listDownload)
        m_listDownload->disconnect(this);
    delete m_listDownload;
    m_listDownload = nullptr;
    delete m_listDemand;
    m_listDemand = nullptr;
    delete m_documentFiles;
    m_documentFiles = nullptr;
    // The rows point to m_storage and to this dialog, so they must go before it does. The list is
    // cleared because fail() goes on to walk it; cleared pointers also make a second call from the
    // destructor harmless.
    qDeleteAll(m_rows);
    m_rows.clear();
}

} // namespace zt
