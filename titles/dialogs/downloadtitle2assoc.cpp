/*
 * Finds out for one workbook of the title what is left to fetch and shows it as a checkbox, a name
 * and a status in the dialog's grid. The dialog calls step() repeatedly until rowState leaves 0: 1
 * means ready to be offered, -1 being downloaded elsewhere, -2 failed. Network slots store their
 * result in info and queue the dialog's slot_init(), which steps the rows again. Once ready, the
 * row serves its byte tables to the dialog, which also decides on the widths of all rows together.
 */
#include "titles/dialogs/downloadtitle2assoc.h"

#include "common/dialogs/linkedmessage.h"
#include "common/widgets/qlabeldotdotdot.h"
#include "document/content/titleserverbaseurls.h"
#include "document/files/documentfiles.h"
#include "net/media/filesfiledemand.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"
#include "titles/dialogs/downloadtitle2.h"
#include "titles/download/registry.h"
#include "titles/info/titledownloadparams.h"
#include "titles/info/titleinfo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QNetworkRequest>
#include <QPalette>
#include <QTimer>
#include <QUrl>

namespace zt {

namespace {

// Uses the dialog's translation context, so the rows share its translated texts.
QString assocTr(const char *text)
{
    return QCoreApplication::translate("DownloadTitle2", text);
}

const QColor assocGreen(0, 128, 0);

} // namespace

DownloadTitle2Assoc::DownloadTitle2Assoc(const TitleStorage *storage, DownloadTitle2 *dialog, const QString &path,
                                         const TitleFilesInfo &section, QCheckBox *masterCheck, QGridLayout *grid,
                                         QWidget *parentWidget)
    : info(section), storage(storage), dialog(dialog), path(path), masterCheck(masterCheck), grid(grid)
{
    // The three widgets belong to parentWidget and outlive the row when the dialog drops its rows
    // after a failure.
    check = new QCheckBox(parentWidget);
    nameLabel = new QLabelDotDotDot(parentWidget);
    statusLabel = new QLabelDotDotDot(parentWidget);
    // The title's name and a failure may come from the server: shown as typed.
    nameLabel->setTextFormat(Qt::PlainText);
    statusLabel->setTextFormat(Qt::PlainText);
    const int row = grid->rowCount();
    grid->addWidget(check, row, 0);
    grid->addWidget(nameLabel, row, 1);
    grid->addWidget(statusLabel, row, 2);
    check->setMaximumWidth(check->sizeHint().width());
    // Disabled until the dialog's slot_chng() finds the row ready; slot_cbAll_toggled() passes
    // over it until then.
    check->setEnabled(false);
    nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    statusLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    const QString folder = path.section(QLatin1Char('/'), 0, 0);
    const QString name = titleDownloadText(folder.toLower());
    // Falls back to the folder name when no title text is known for it.
    nameLabel->setText(name.isEmpty() ? folder : name);
    nameLabel->fitMaximumWidthToFullText();

    setStatus(assocTr("Načítá se..."), QColor(127, 127, 127), true);
    connect(masterCheck, &QCheckBox::toggled, this, &DownloadTitle2Assoc::slot_cbAll_toggled, Qt::DirectConnection);
}

DownloadTitle2Assoc::~DownloadTitle2Assoc()
{
    releaseWork();
}

QString DownloadTitle2Assoc::statusText() const
{
    return statusLabel->fullText();
}

void DownloadTitle2Assoc::releaseWork()
{
    if (listDownload)
        listDownload->disconnect(this);
    delete listDownload;
    listDownload = nullptr;
    delete listDemand;
    listDemand = nullptr;
    delete documentFiles;
    documentFiles = nullptr;
}

void DownloadTitle2Assoc::queueDialogInit()
{
    QTimer::singleShot(0, dialog, &DownloadTitle2::slot_init);
}

// Shows a status and records the width of its whole text in statusWidth, which the layout methods
// compare with the real width.
void DownloadTitle2Assoc::setStatus(const QString &text, const QColor &colour, bool fullWidth)
{
    QPalette palette = statusLabel->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, colour);
    statusLabel->setPalette(palette);
    // Limits left from the previous text are lifted before the new one is measured. 16777215 is
    // the maximum width Qt gives a widget that has no limit.
    statusLabel->setMinimumWidth(0);
    statusLabel->setMaximumWidth(16777215);
    statusLabel->setText(text);
    statusLabel->fitMaximumWidthToFullText();
    statusWidth = statusLabel->maximumWidth();
    // A text of 30 pixels keeps all 30 in either mode. One of 300 pixels keeps 300 with fullWidth,
    // but may shrink to 40 without it.
    if (statusWidth <= 39 || fullWidth)
        statusLabel->setMinimumWidth(statusWidth);
    else
        statusLabel->setMinimumWidth(40);
    // A minimum width on the name means it is pinned, and then the status takes the rest of the
    // line, as in pinNameWidth().
    if (nameLabel->minimumWidth() != 0)
        statusLabel->setMaximumWidth(16777215);
    grid->update();
}

// Ends this row alone: step() answers 0 from now on and the dialog goes on without it.
void DownloadTitle2Assoc::setError(const QString &text)
{
    releaseWork();
    rowState = -2;
    // A long error may shrink to 40 pixels with "..." at its end.
    setStatus(text, Qt::red, false);
}

// False means the request could not be created and the row is already in its error state, so the
// caller has nothing to wait for.
bool DownloadTitle2Assoc::startListDownload()
{
    QString stem = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int dot = stem.lastIndexOf(QLatin1Char('.'));
    if (dot > stem.lastIndexOf(QLatin1Char('/')))
        stem.truncate(dot);
    QList<QNetworkRequest> requests;
    for (const QString &base : TitleServerBaseUrls()) {
        QNetworkRequest request(QUrl(base + stem + QStringLiteral(".files"), QUrl::TolerantMode));
        request.setRawHeader("Cache-Control", "no-cache");
        requests.append(request);
    }
    listBuffer.clear();
    QString failure;
    listDownload = NetObjAlter::createGet(failure, requests, 0);
    if (!listDownload) {
        setError(failure);
        return false;
    }
    connect(listDownload, &NetObjAlter::notif, this, &DownloadTitle2Assoc::slot_netObj);
    return true;
}

// Does one piece of work. Bit 1 of the answer means something changed, bit 2 that the row is not
// finished: 3 is progress with more to come, 2 waiting for the network, 1 just finished or failed,
// 0 settled earlier.
int DownloadTitle2Assoc::step()
{
    if (rowState != 0)
        return 0;
    const QString folder = path.section(QLatin1Char('/'), 0, 0);
    const QString dbPath = storage->targetDocuments + path;
    // location is -1 until the disk was looked at, then 1 if the database is there and 0 if not.
    // The running downloads are asked first, so a title being fetched is not judged by the files
    // it has so far.
    if (location == -1) {
        if (isBeingDownloaded(folder.toLower())) {
            rowState = -1;
            setStatus(assocTr("Stahuje se"), Qt::black, true);
            return 1;
        }
        if (QFileInfo::exists(dbPath)) {
            location = 1;
            const QFileInfo about(dbPath);
            auto *demand = new SharedFilesFileDemand(about.path() + QLatin1Char('/') + about.completeBaseName()
                                                     + QStringLiteral(".files"));
            LinkedMessage error;
            bool localFailure = false;
            // As in the dialog: 0 fills info at once, a positive value announces ffdFinished, a
            // negative one leads to the direct download.
            const int started = demand->start(error, localFailure, info, 1);
            if (started == 0) {
                delete demand;
            } else {
                info = TitleFilesInfo();
                if (started > 0) {
                    listDemand = demand;
                    connect(listDemand, &FilesFileDemand::ffdFinished, this,
                            &DownloadTitle2Assoc::slot_filesFileDownloadFinished, Qt::QueuedConnection);
                } else {
                    if (localFailure)
                        writeErrorText = error.text;
                    delete demand;
                    if (!startListDownload())
                        return 1;
                }
            }
            queueDialogInit();
            return 3;
        }
        location = 0;
        const TitleDownloadParams sizes = titleDownloadParams(folder.toLower());
        // Catalogue sizes take precedence over the section handed to the constructor, which is
        // used when the catalogue has none. The list is downloaded only if both are lacking.
        if (sizes.databaseSize > 0) {
            info = TitleFilesInfo(path.toUtf8(), sizes.databaseSize, sizes.filesListSize,
                                  sizes.baseBytes, sizes.fullBytes, sizes.videoBytes);
            if (!info.isValid()) {
                setError(assocTr("Interní chyba:") + QStringLiteral(" !ztm.isValid() A"));
                return 1;
            }
            queueDialogInit();
            return 3;
        }
        if (info.isValid()) {
            queueDialogInit();
            return 3;
        }
        return startListDownload() ? 3 : 1;
    }
    // Goes ahead even while the list is still on its way. documentFiles marks the step as done, so
    // it runs once.
    if (location == 1 && !documentFiles) {
        documentFiles = readDocumentFiles(nullptr, dbPath);
        if (!documentFiles) {
            setError(assocTr("Nepodařilo se načíst obsah databáze \"%1\".").arg(QDir::toNativeSeparators(dbPath)));
            return 1;
        }
        const QString subFolder = path.left(qMax(0, path.lastIndexOf(QLatin1Char('/'))));
        buildLocalFileHash(targetFiles, storage->targetDocuments + subFolder);
        if (storage->home && sameTitleVersion(storage->dataDocuments + path, dbPath))
            buildLocalFileHash(dataFiles, storage->dataDocuments + subFolder);
        queueDialogInit();
        return 3;
    }
    // Nothing to queue here; the slot of the pending request wakes the dialog.
    if (listDownload || listDemand)
        return 2;
    if (!info.isValid()) {
        setError(assocTr("Interní chyba:") + QStringLiteral(" !ztm.isValid() B"));
        return 1;
    }
    rowState = 1;
    info.workbooks.clear();
    info.inHome = storage->home;
    if (location == 1 && documentFiles)
        info.dropUnreferenced(*documentFiles);
    // Taken before the database size is zeroed and the local files are dropped, so the totals
    // describe the whole workbook and remainingBytes what is missing of it.
    for (int level = 2; level >= 0; --level)
        totalBytes[level] = info.databaseBytes() + info.bytesAtLevel(level);
    if (location == 1) {
        info.databaseSize = 0;
        if (dataFiles.isEmpty())
            info.dropLocalFiles(targetFiles);
        else
            info.dropPresentInFolders(dataFiles, targetFiles, documentFiles);
        delete documentFiles;
        documentFiles = nullptr;
    }
    for (int level = 2; level >= 0; --level)
        remainingBytes[level] = info.databaseBytes() + info.bytesAtLevel(level);
    setStatus(QString(), Qt::black, true);
    // Ticked before the signal is connected, so slot_chng() does not run for each row during
    // gathering; the dialog refreshes itself when all is known.
    check->setChecked(true);
    connect(check, &QCheckBox::toggled, dialog, &DownloadTitle2::slot_chng, Qt::DirectConnection);
    return 1;
}

void DownloadTitle2Assoc::slot_netObj(int n)
{
    if (!listDownload)
        return;
    LinkedMessage error;
    bool tooLarge = false;
    if (n > 0) {
        // Held in memory: capped like the stored copies of the lists.
        const qint64 announced = listDownload->contentLength();
        if (announced > FilesFileDownload::kStoredMax || listBuffer.size() + qint64(n) > FilesFileDownload::kStoredMax) {
            tooLarge = true;
        } else {
            listBuffer.append(listDownload->data(), n);
            if (listDownload->continueRead())
                return;
        }
    }
    if (tooLarge) {
        error.text = assocTr("Soubor s informacemi o titulu je příliš velký.");
        info = TitleFilesInfo();
    } else {
        NetObjAlter *request = listDownload;
        info = TitleFilesInfo::fromReply(
            error, request->error(), request->httpStatus(),
            [request](const QString &prefix) { return request->errorText(prefix); }, listBuffer, path, true);
    }
    // The request is let go before setError(), whose releaseWork() deletes whatever listDownload
    // still points to; that would destroy the request inside its own signal.
    listBuffer.clear();
    listDownload->disconnect(this);
    listDownload->deleteLater();
    listDownload = nullptr;
    if (!info.isValid())
        setError(error.text);
    // Queued after success and failure alike, since the dialog waits for this row in both cases.
    queueDialogInit();
}

void DownloadTitle2Assoc::slot_filesFileDownloadFinished()
{
    // A queued call can arrive after releaseWork() has already dropped the demand.
    if (!listDemand)
        return;
    LinkedMessage error;
    bool localFailure = false;
    const int started = listDemand->start(error, localFailure, info, 0);
    listDemand->deleteLater();
    listDemand = nullptr;
    if (started == 0) {
        queueDialogInit();
        return;
    }
    info = TitleFilesInfo();
    // A started download queues the dialog from slot_netObj(); only a failed start has to do it
    // here.
    if (!startListDownload())
        queueDialogInit();
}

void DownloadTitle2Assoc::slot_cbAll_toggled(bool checked)
{
    if (check->isEnabled())
        check->setChecked(checked);
}

// Sets the status for a level and reports whether its text changed, so the dialog lays the rows
// out again only when needed.
bool DownloadTitle2Assoc::showLevelStatus(int level)
{
    if (rowState != 1)
        return false;
    QString text;
    QColor colour;
    // With remainders of 500, 200 and 0 for levels 0 to 2, level 2 gives "Staženo" and level 1
    // "Staženo částečně". A database size other than 0 means the database is not on disk, as
    // step() zeroes it for one that is.
    if (remainingBytes[level] == 0) {
        text = remainingBytes[0] != 0 ? assocTr("Staženo") : assocTr("Staženo kompletně");
        colour = assocGreen;
    } else if (info.databaseSize != 0) {
        text = assocTr("Nestaženo");
        colour = Qt::black;
    } else {
        text = assocTr("Staženo částečně");
        colour = Qt::blue;
    }
    if (statusLabel->fullText() == text)
        return false;
    setStatus(text, colour, true);
    return true;
}

// 1: the name is pinned. 2: the name lacks its full width or the status is cut off. 4: the status
// has no width to spare. A status of 120 pixels in a label of 120 gives 4 without 2; in a label of
// 100 it gives both.
int DownloadTitle2Assoc::layoutFlags() const
{
    int flags = 0;
    if (nameLabel->minimumWidth() != 0)
        flags |= 1;
    if (nameLabel->maximumWidth() != nameLabel->width() || statusWidth > statusLabel->width())
        flags |= 2;
    if (statusWidth >= statusLabel->width())
        flags |= 4;
    return flags;
}

void DownloadTitle2Assoc::pinNameWidth()
{
    // The maximum was set to the full text width in the constructor, so equal limits hold the name
    // at exactly that width.
    nameLabel->setMinimumWidth(nameLabel->maximumWidth());
    statusLabel->setMaximumWidth(16777215);
}

void DownloadTitle2Assoc::unpinNameWidth()
{
    nameLabel->setMinimumWidth(0);
    // With the name free, the status is limited to its own text so that spare room goes to the
    // name.
    statusLabel->setMaximumWidth(statusWidth);
}

} // namespace zt
