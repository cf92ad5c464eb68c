// Title updates of "Moje tituly": which installed titles have a newer edition
// on the server (asked with one version check for all of them), the update of
// one title or of all of them in a queue, each newer database downloaded in the
// background and then carried into the title the way the window's own update
// does it, the further files of the new edition fetched behind it, and the
// guards of opening another title or closing the index meanwhile.

#include "titles/index/showdocindex.h"

#include "common/files/diskfull.h"

#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "document/content/titlefilesinfo.h"
#include "net/service/chktitleupdatecall.h"
#include "titles/dialogs/downloadtitleupdate.h"
#include "titles/download/progressformats.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "titles/download/titleupdatedownload.h"
#include "titles/index/showdocindexform.h"
#include "titles/index/showdocindexview.h"
#include "titles/titleindexhost.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <memory>

namespace zt {

namespace {

QString showdocindexupdateRed(const QString &text)
{
    return QStringLiteral("<font color=\"red\">") + text.toHtmlEscaped() + QStringLiteral("</font>");
}

QString showdocindexupdateBlue(const QString &text)
{
    return QStringLiteral("<font color=\"blue\">") + text.toHtmlEscaped() + QStringLiteral("</font>");
}

bool showdocindexupdateSamePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo x(a);
    const QFileInfo y(b);
    return x.dir() == y.dir() && x.fileName() == y.fileName();
}

} // namespace

void ShowDocIndex::evaluateUpdateStates(int &flags, bool &changed, bool &rebuild, bool &buttons, bool setTexts,
                                        const QList<ShowDocIndexData *> &list)
{
    for (ShowDocIndexData *row : list) {
        if (row->state == 0x1000000)
            continue;
        if (row->state < 128) {
            QString text;
            bool textMade = false;
            if (row->infoStatus < 0) {
                row->state = 0x1300;
                changed = true;
            } else if (!row->readyForVersionCheck() || row->infoStatus != 0) {
                flags |= 1;
            } else if (!row->editionRef.isEmpty() && findRowByPath(row->editionRef)) {
                row->state = 0x1800;
                text = tr("Je stažena nová verze");
                textMade = true;
                changed = true;
            } else if (row->state == 0 || row->state == 1) {
                row->state = 1;
                flags |= 2;
            } else {
                changed = true;
                textMade = true;
                if (row->state == 16) {
                    row->state = 0x1100;
                    text = showdocindexupdateRed(tr("Ze serveru se nepodařilo získat informaci o nové verzi titulu."));
                } else if (row->state == 32) {
                    row->state = 0x1200;
                    text = showdocindexupdateRed(
                        tr("Informace o nové verzi titulu přijatá ze serveru má neznámý formát."));
                } else if (row->serverVersion.isEmpty()) {
                    row->state = 0x1900;
                    text = tr("Aktuální");
                } else if (row->versionKey() < row->serverVersion) {
                    textMade = false;
                    if (row->writable) {
                        bool queuedWorkbook = false;
                        for (ShowDocIndexData *queued : qAsConst(updateQueue)) {
                            if (queued->workbooks.contains(row) || queued->titleWorkbooks.contains(row))
                                queuedWorkbook = true;
                        }
                        if (queuedWorkbook) {
                            row->setDownloading();
                            rebuild = true;
                        } else if (updateQueue.contains(row)) {
                            row->setDownloading();
                            if (shown)
                                model->cellsChanged(row->rowPositions, 4);
                        } else {
                            row->state = 0x2000;
                            // An earlier text (a fresh download's) gives way to the button.
                            delete row->statusLabel;
                            row->statusLabel = nullptr;
                            buttons = true;
                            ui->butActAll->setVisible(true);
                        }
                    } else {
                        row->state = 128;
                        text = showdocindexupdateBlue(
                            tr("Aktualizaci nemáte právo nainstalovat, obraťte se na správce IT."));
                        textMade = true;
                    }
                } else {
                    row->state = 0x1A00;
                    text = tr("Aktuální");
                }
            }
            if (setTexts && textMade) {
                row->setStatusText(text);
                if (shown)
                    model->cellsChanged(row->rowPositions, 4);
            }
        }
        if (!row->workbooks.isEmpty()) {
            const QList<ShowDocIndexData *> workbooks = row->workbooks;
            evaluateUpdateStates(flags, changed, rebuild, buttons, false, workbooks);
        }
    }
}

void ShowDocIndex::checkUpdates(bool quiet)
{
    if (discarded)
        return;
    int flags = 0;
    bool anyChanged = false;
    bool rebuild = false;
    bool buttons = false;
    const QList<ShowDocIndexData *> titles = groups[0];
    evaluateUpdateStates(flags, anyChanged, rebuild, buttons, true, titles);
    if (rebuild)
        rebuildDisplayList();
    else if (buttons && !quiet)
        rebuildRowWidgets();
    if (flags == 2) {
        QHash<QString, QString> request;
        bool allCovered = true;
        for (ShowDocIndexData *row : titles) {
            row->addUpdateRequest(request, allCovered, updateCheckCalls);
            for (ShowDocIndexData *w : qAsConst(row->workbooks))
                w->addUpdateRequest(request, allCovered, updateCheckCalls);
        }
        if (!allCovered) {
            auto *call = new ChkTitleUpdateCall(serviceLogin, servicePassword, request);
            if (call->start()) {
                updateCheckCalls.append(call);
                connect(call, &ChkTitleUpdateCall::finished, this, &ShowDocIndex::slot_call2_finished,
                        Qt::QueuedConnection);
            } else {
                // Answered from the answers of the last hours, or not asked at all.
                applyUpdateCheckReply(call);
                return;
            }
        }
    }
    if (flags == 0 && anyChanged && !checkComplete) {
        checkComplete = true;
        QMetaObject::invokeMethod(this, "slot_setUpdateDone", Qt::QueuedConnection);
    }
    emit changed();
    runUpdateQueue();
}

void ShowDocIndex::slot_call2_finished()
{
    if (discarded)
        return;
    auto *call = qobject_cast<ChkTitleUpdateCall *>(sender());
    if (!call || !updateCheckCalls.removeOne(call))
        return;
    applyUpdateCheckReply(call);
}

void ShowDocIndex::applyUpdateCheckReply(ChkTitleUpdateCall *call)
{
    const QHash<QString, QString> reply = call->answers();
    updateCheckCalls.removeOne(call);
    call->deleteLater();
    for (ShowDocIndexData *row : qAsConst(groups[0])) {
        row->applyUpdateReply(reply);
        for (ShowDocIndexData *w : qAsConst(row->workbooks))
            w->applyUpdateReply(reply);
    }
    if (shown)
        checkUpdates(false);
}

void ShowDocIndex::slot_setUpdateDone()
{
    if (discarded)
        return;
    QList<ShowDocIndexData *> refused;
    bool others = false;
    std::function<void(ShowDocIndexData *)> collect = [&](ShowDocIndexData *row) {
        if (row->state == 128 && !refused.contains(row))
            refused.append(row);
        if (row->state & 0x1FE000)
            others = true;
        for (ShowDocIndexData *w : qAsConst(row->workbooks))
            collect(w);
    };
    for (ShowDocIndexData *row : qAsConst(groups[0]))
        collect(row);
    if (refused.isEmpty())
        return;
    if (refused.size() == 1) {
        modalInformation(dialogParentWindow(), tr("Dokument nelze modifikovat"),
                         others ? tr("Z dostupných aktualizací titulů jednu nemáte právo nainstalovat.\nObraťte se na "
                                     "správce IT.")
                                : tr("Je dostupná aktualizace titulu, nemáte však právo ji nainstalovat.\nObraťte se "
                                     "na správce IT."));
    } else {
        modalInformation(dialogParentWindow(), tr("Dokumenty nelze modifikovat"),
                         others ? tr("Z dostupných aktualizací titulů jich %1 nemáte právo nainstalovat.\nObraťte se "
                                     "na správce IT.")
                                      .arg(refused.size())
                                : tr("Jsou dostupné aktualizace titulů, nemáte však právo je nainstalovat.\nObraťte se "
                                     "na správce IT."));
    }
}

bool ShowDocIndex::queueTitleUpdate(int index)
{
    if (index < 0 || index >= groups[0].size())
        return false;
    ShowDocIndexData *row = groups[0][index];
    if (row->state == 0x1000000 || updateQueue.contains(row))
        return false;
    const auto offered = [](const ShowDocIndexData *r) { return r->state == 0x2000; };
    bool result = false;
    bool any = false;
    for (int position : qAsConst(row->rowPositions))
        view->setIndexWidget(model->index(2 * position, 4), nullptr);
    updateQueue.append(row);
    if (offered(row)) {
        row->setDownloading();
        model->cellsChanged(row->rowPositions, 4);
        any = true;
    }
    for (const QList<ShowDocIndexData *> *list : {&row->workbooks, &row->titleWorkbooks}) {
        for (ShowDocIndexData *w : *list) {
            if (offered(w)) {
                w->setDownloading();
                result = true;
                any = true;
            }
        }
    }
    if (any)
        runUpdateQueue();
    emit changed();
    return result;
}

void ShowDocIndex::slot_rowButAct_clicked()
{
    if (discarded || !sender())
        return;
    if (queueTitleUpdate(sender()->property("i").toInt()))
        rebuildDisplayList();
    else
        rebuildRowWidgets();
}

void ShowDocIndex::on_butActAll_clicked()
{
    if (discarded)
        return;
    if (modalInformation(dialogParentWindow(), tr("Aktualizace všech titulů"),
                         tr("Aktualizace titulů je dlouho trvající proces, který bude proveden automaticky.\nV jeho "
                            "průběhu není třeba vaše asistence.\nSpustit aktualizaci titulů?"),
                         QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (discarded)
        return;
    updateAll = true;
    ui->butActAll->setEnabled(false);
    bool any = false;
    for (int i = 0; i < groups[0].size(); ++i)
        any = queueTitleUpdate(i) || any;
    if (any)
        rebuildDisplayList();
    else
        rebuildRowWidgets();
}

void ShowDocIndex::runUpdateQueue()
{
    if (discarded)
        return;
    if (queueHold != 0) {
        queueHold = 2;
        return;
    }
    for (;;) {
        while (!updateQueue.isEmpty() && updateQueue.first()->updateSettled())
            updateQueue.removeFirst();
        if (updateQueue.isEmpty())
            break;
        ShowDocIndexData *head = updateQueue.first();
        if (!upgradingRow) {
            if (ShowDocIndexData *ready = head->findInState(0x10000, nullptr)) {
                upgradingRow = ready;
                upgradeWorkbookKey = ready == head ? QString() : head->folderName.toLower();
                if (ready->progressBar) {
                    ready->progressBar->setMaximum(100);
                    ready->progressBar->setValue(0);
                    setInstallProgressFormat(ready->progressBar);
                }
                QTimer::singleShot(50, this, &ShowDocIndex::slot_upgrading);
                // The next download runs while this one is installed.
                continue;
            }
            if (!updatingRow) {
                if (ShowDocIndexData *next = head->findInState(0x4000, nullptr)) {
                    if (startUpdateDownload(next))
                        return;
                    continue;
                }
            }
            return;
        }
        if (updatingRow)
            return;
        ShowDocIndexData *next = nullptr;
        int at = 0;
        while (at < updateQueue.size()) {
            ShowDocIndexData *entry = updateQueue.at(at);
            if (entry->updateSettled()) {
                updateQueue.removeAt(at);
                continue;
            }
            next = entry->findInState(0x4000, upgradingRow);
            if (next || entry->updatePending())
                break;
            ++at;
        }
        if (!next)
            return;
        // A download of the database being installed waits for its turn.
        if (next->fileName.compare(upgradingRow->fileName, Qt::CaseInsensitive) == 0)
            return;
        if (startUpdateDownload(next))
            return;
    }
    // Nothing left: the document that was open comes back, and after all
    // titles the report.
    TitleIndexHost *host = titleIndexHost();
    if (host && !initialDocument.isEmpty() && !showdocindexupdateSamePath(host->openDocumentPath(), initialDocument)) {
        refreshPreviewsAfterOpen = false;
        host->reopenDocument(initialDocument, initialPageId);
    }
    if (checkComplete && updateAll && !reportShown) {
        reportShown = true;
        showUpdateReport();
    }
}

bool ShowDocIndex::togglePauseAt(ShowDocIndexData *record, const QPoint &position)
{
    if (!record || record != updatingRow || !record->updateDownload || !view
        || !record->updatePauseButton.hit(view, position))
        return false;
    record->updateDownload->togglePause();
    model->cellsChanged(record->rowPositions, 4);
    return true;
}

bool ShowDocIndex::startUpdateDownload(ShowDocIndexData *row)
{
    auto *download = new TitleUpdateDownload(row->databasePath());
    bool started = true;
    if (download->state == TitleUpdateDownload::Failed) {
        row->state = 0x8000;
        row->updateFailureCause = download->errorCause;
        row->setStatusText(showdocindexupdateRed(download->errorText));
        delete download;
        started = false;
    } else {
        row->updateDownload = download;
        updatingRow = row;
        if (!row->progressBar) {
            row->progressBar = new QProgressBar;
            row->progressBar->setAlignment(Qt::AlignCenter);
        }
        row->progressBar->setMaximum(2147483647);
        setDownloadProgressFormat(row->progressBar, 0);
        connect(download, &TitleUpdateDownload::chng, this, &ShowDocIndex::slot_titleUpdateDownload_chng,
                Qt::QueuedConnection);
    }
    if (shown)
        model->cellsChanged(row->rowPositions, 4);
    emit changed();
    return started;
}

void ShowDocIndex::slot_titleUpdateDownload_chng()
{
    ShowDocIndexData *row = updatingRow;
    if (!row || !row->updateDownload)
        return;
    TitleUpdateDownload *download = row->updateDownload;
    const unsigned s = download->state;
    if (s & (TitleUpdateDownload::DownloadingDatabase | TitleUpdateDownload::FetchingFilesList)) {
        if (row->progressBar)
            download->showProgress(row->progressBar);
        if (shown)
            model->cellsChanged(row->rowPositions, 4);
        return;
    }
    if (s == TitleUpdateDownload::Finished) {
        row->state = 0x10000;
        if (row->progressBar) {
            row->progressBar->setMaximum(100);
            row->progressBar->setValue(0);
            setInstallProgressFormat(row->progressBar);
        }
    } else {
        row->state = 0x8000;
        row->updateDownload = nullptr;
        const QString error = s == TitleUpdateDownload::Failed ? download->errorText : tr("Zrušen");
        row->updateFailureCause = s == TitleUpdateDownload::Failed ? download->errorCause : QString();
        row->setStatusText(showdocindexupdateRed(error));
        download->disconnect(this);
        download->deleteLater();
        updatingRow = nullptr;
        // The row shows the reason in red; an update of all titles also
        // names it in its report.
        if (shown)
            model->cellsChanged(row->rowPositions, 4);
        emit changed();
        runUpdateQueue();
        return;
    }
    if (shown)
        model->cellsChanged(row->rowPositions, 4);
    updatingRow = nullptr;
    emit changed();
    runUpdateQueue();
}

void ShowDocIndex::slot_upgrading()
{
    ShowDocIndexData *row = upgradingRow;
    if (!row)
        return;
    TitleIndexHost *host = titleIndexHost();
    if (!host) {
        finishUpgrade(row, -1);
        return;
    }
    if (!showdocindexupdateSamePath(host->openDocumentPath(), row->databasePath())) {
        refreshPreviewsAfterOpen = false;
        // The window opens the title without its questions; a title that does
        // not open is left as it was.
        if (!host->openTitleForUpdate(row->databasePath())
            || !showdocindexupdateSamePath(host->openDocumentPath(), row->databasePath())) {
            delete row->updateDownload;
            row->updateDownload = nullptr;
            finishUpgrade(row, -1);
            return;
        }
    }
    std::unique_ptr<TitleUpdateDownload> download(row->updateDownload);
    row->updateDownload = nullptr;
    if (!download || host->openDocumentDamaged()) {
        finishUpgrade(row, -9);
        return;
    }
    dropPendingDownloadsOfTitle(row->folderName.toLower());
    QFile *database = download->tempFile;
    download->tempFile = nullptr;
    TitleFilesInfo files = download->filesInfo;
    download.reset();
    if (row->progressBar) {
        row->progressBar->setValue(50);
        if (shown)
            model->cellsChanged(row->rowPositions, 4);
    }
    const int result = host->upgradeOpenTitle(database, files);
    if (result < 0) {
        finishUpgrade(row, result);
        return;
    }
    refreshPreviewsAfterOpen = true;

    // How much of the new edition comes now.
    int level = 2;
    if (downloadLevelChoice < 0) {
        const qint64 base = files.bytesAtLevel(2);
        const qint64 extra = files.bytesAtLevel(0) - base;
        if (extra == 0) {
            level = 0;
        } else {
            DownloadTitleUpdate question(files.bytesAtLevel(1) - base, extra, dialogParentWindow());
            if (execModalDialog(&question) == QDialog::Accepted) {
                level = question.choice();
                if (question.forAllChecked())
                    downloadLevelChoice = static_cast<qint8>(level);
            } else {
                level = 1;
            }
        }
    } else {
        level = downloadLevelChoice;
    }
    files.dropBelowLevel(level);

    bool rebuildWidgets = false;
    const QString titleKey = row->folderName.toLower();
    dropPendingDownloadsOfTitle(titleKey);
    if (!files.entries.isEmpty()) {
        const QString key = upgradeWorkbookKey.isEmpty() ? titleKey : upgradeWorkbookKey;
        TitleCatalogTitleDownload *running = findRunningTitleDownload(key);
        const bool taken = running
                           && (upgradeWorkbookKey.isEmpty() ? running->adoptTitleFiles(files)
                                                            : running->addWorkbook(files));
        if (taken) {
            if (running->state() & TitleCatalogTitleDownload::Paused)
                running->togglePause();
        } else if (upgradeWorkbookKey.isEmpty()) {
            new TitleCatalogTitleDownload(key, nullptr, files, false, 0, false, false);
            rebuildWidgets = true;
        } else {
            TitleFilesInfo empty;
            new TitleCatalogTitleDownload(key, nullptr, empty, false, 0, false, false);
            if (TitleCatalogTitleDownload *made = findRunningTitleDownload(key))
                made->addWorkbook(files);
            rebuildWidgets = true;
        }
    }

    // The new edition's workbooks. A workbook whose own update is under way
    // or done stays under the title (its state is shown and reported); the
    // others are linked again from the new edition's list.
    row->state = 0x100000;
    row->setStatusText(tr("Aktualizace provedena."));
    bool listChanged = false, recheck = false;
    if (row->groupIndex == 0) {
        row->loadInfo();
        row->publishedText.clear();
        row->infoStatus = 0;
        const auto linkedSet = [row] {
            QSet<const ShowDocIndexData *> set;
            for (const QList<ShowDocIndexData *> *list : {&row->workbooks, &row->titleWorkbooks})
                for (const ShowDocIndexData *w : *list)
                    set.insert(w);
            return set;
        };
        const QSet<const ShowDocIndexData *> linkedBefore = linkedSet();
        const auto keepsLink = [this](const ShowDocIndexData *w) {
            return (w->state & 0xFFE03FFF) == 0 && (w->state != 0x4000 || w == updatingRow);
        };
        for (QList<ShowDocIndexData *> *list : {&row->workbooks, &row->titleWorkbooks}) {
            for (int i = list->size() - 1; i >= 0; --i) {
                ShowDocIndexData *w = list->at(i);
                if (keepsLink(w))
                    continue;
                w->namedBy.removeAll(row);
                list->removeAt(i);
            }
        }
        bool updateAvailable = false;
        linkWorkbooks(row, listChanged, updateAvailable, recheck);
        listChanged = listChanged || linkedSet() != linkedBefore;
        if (listChanged)
            rebuildDisplayList();
        else
            scheduleStepIfIdle();
    }
    if (rebuildWidgets)
        rebuildRowWidgets();
    finishUpgrade(row, 0, recheck);
}

void ShowDocIndex::finishUpgrade(ShowDocIndexData *row, int result, bool recheck)
{
    if (result < 0) {
        if (result == -9) {
            row->state = 0x20000;
            row->setStatusText(showdocindexupdateRed(tr("Stávající neaktuální titul je poškozený.")));
        } else {
            row->state = 0x80000;
            // A full disk is named as the cause.
            const QString folder = QFileInfo(row->databasePath()).absolutePath();
            row->setStatusText(showdocindexupdateRed(folderDiskIsFull(folder)
                                                         ? diskFullText(folder)
                                                         : tr("V průběhu aktualizace došlo k chybě.")));
        }
    }
    if (shown)
        model->cellsChanged(row->rowPositions, 4);
    if (discarded) {
        // Closing was confirmed while the title was installed.
        upgradingRow = nullptr;
        emit changed();
        quitProgram();
        return;
    }
    // Workbooks the new edition names for the first time are checked too.
    if (recheck)
        checkUpdates(false);
    upgradingRow = nullptr;
    emit changed();
    runUpdateQueue();
}

QString ShowDocIndex::updateReportText() const
{
    const QList<QPair<int, QString>> headings{
        {128, tr("Aktualizaci nemáte právo nainstalovat, obraťte se na správce IT:")},
        {0x8000, tr("Nepodařilo se získat soubor s aktualizací:")},
        {0x20000, tr("Stávající neaktuální titul je poškozený:")},
        {0x80000, tr("V průběhu aktualizace došlo k chybě:")},
        {0x100000, tr("Aktualizace provedena:")},
    };
    QHash<int, QStringList> paths;
    std::function<void(const ShowDocIndexData *)> collect = [&](const ShowDocIndexData *row) {
        QStringList &list = paths[row->state];
        if (!list.contains(row->relativePath()))
            list.append(row->relativePath());
        for (const ShowDocIndexData *w : row->workbooks)
            collect(w);
    };
    for (const ShowDocIndexData *row : groups[0]) {
        if (row->state != 0x1000000)
            collect(row);
    }
    QStringList parts;
    for (const auto &heading : headings) {
        const QStringList list = paths.value(heading.first);
        if (list.isEmpty())
            continue;
        QString part = heading.second;
        for (const QString &path : list)
            part += QLatin1Char('\n') + path;
        parts << part;
        if (heading.first == 0x8000) {
            // What kept the downloads from being written, each once.
            QStringList causes;
            std::function<void(const ShowDocIndexData *)> gather = [&](const ShowDocIndexData *row) {
                if (row->state == 0x8000 && !row->updateFailureCause.isEmpty()
                    && !causes.contains(row->updateFailureCause))
                    causes << row->updateFailureCause;
                for (const ShowDocIndexData *w : row->workbooks)
                    gather(w);
            };
            for (const ShowDocIndexData *row : groups[0])
                if (row->state != 0x1000000)
                    gather(row);
            if (!causes.isEmpty())
                parts.last() += QLatin1Char('\n') + causes.join(QLatin1Char('\n'));
        }
        if (heading.first == 0x80000) {
            // The full disks that stopped them, each once.
            QStringList full;
            std::function<void(const ShowDocIndexData *)> disks = [&](const ShowDocIndexData *row) {
                const QString folder = QFileInfo(row->databasePath()).absolutePath();
                if (row->state == 0x80000 && !full.contains(diskFullText(folder)) && folderDiskIsFull(folder))
                    full << diskFullText(folder);
                for (const ShowDocIndexData *w : row->workbooks)
                    disks(w);
            };
            for (const ShowDocIndexData *row : groups[0])
                disks(row);
            if (!full.isEmpty())
                parts.last() += QLatin1Char('\n') + full.join(QLatin1Char('\n'));
        }
    }
    return parts.join(QStringLiteral("\n\n"));
}

void ShowDocIndex::showUpdateReport()
{
    const QString text = updateReportText();
    if (!text.isEmpty())
        MessageBoxWithSB::information(dialogParentWindow(), tr("Hotovo"), text, QMessageBox::Ok);
}

bool ShowDocIndex::updateGuard(bool &ownsHold)
{
    ownsHold = false;
    const bool waitingForAll = updateAll && !checkComplete;
    if (updateQueue.isEmpty() && !waitingForAll)
        return true;
    const bool single = !waitingForAll && updateQueue.size() == 1;
    const bool running = updatingRow && updatingRow->updateDownload
                         && !(updatingRow->updateDownload->state & TitleUpdateDownload::Paused);
    if (upgradingRow || running) {
        modalInformation(dialogParentWindow(), tr("Probíhá aktualizace"),
                         single ? tr("Probíhá aktualizace titulu, čekejte prosím...")
                                : tr("Probíhá aktualizace titulů, čekejte prosím..."));
        return false;
    }
    if (queueHold == 0) {
        queueHold = 1;
        ownsHold = true;
    }
    const bool paused = updatingRow && updatingRow->updateDownload;
    QString text;
    if (paused)
        text = single ? tr("Když otevřete dokument, stahování aktualizace titulu bude zrušeno.")
                      : tr("Když otevřete dokument, stahování aktualizace titulů bude zrušeno.");
    else
        text = single ? tr("Když otevřete dokument, aktualizace titulu bude zrušena.")
                      : tr("Když otevřete dokument, aktualizace titulů bude zrušena.");
    if (modalQuestion(dialogParentWindow(), tr("Zrušit aktualizaci?"), text + tr("\nOtevřít dokument?"),
                      QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        if (ownsHold) {
            ownsHold = false;
            releaseQueueHold();
        }
        return false;
    }
    return true;
}

void ShowDocIndex::releaseQueueHold()
{
    const bool requested = queueHold == 2;
    queueHold = 0;
    if (requested)
        runUpdateQueue();
}

bool ShowDocIndex::canClose(QWidget *parent)
{
    if (updateAll && (!updateQueue.isEmpty() || !checkComplete)) {
        const QString ending = tr("Program Quorvane se ukončí hned jak doběhne rozpracovaná aktualizace titulu. "
                                  "Počkejte prosím...");
        if (discarded) {
            modalInformation(parent, tr("Probíhá aktualizace"), ending);
            return false;
        }
        suspendRunningTitleDownloads();
        const int s = runningTitleDownloadsSummary();
        const bool ownsHold = queueHold == 0;
        if (ownsHold)
            queueHold = 1;
        const bool single = updateQueue.size() == 1 && checkComplete;
        QString title;
        QString text;
        if (s & 0x200) {
            title = tr("Probíhá aktualizace a stahování");
            if (s & 0x100)
                text = single ? tr("Probíhá aktualizace titulu. Při jejím ukončení bude ukončen také program "
                                   "Quorvane a bude zrušeno stahování titulů.")
                              : tr("Probíhá aktualizace titulů. Při jejím ukončení bude ukončen také program "
                                   "Quorvane a bude zrušeno stahování titulů.");
            else
                text = single ? tr("Probíhá aktualizace titulu. Při jejím ukončení bude ukončen také program "
                                   "Quorvane a bude zrušeno stahování titulu.")
                              : tr("Probíhá aktualizace titulů. Při jejím ukončení bude ukončen také program "
                                   "Quorvane a bude zrušeno stahování titulu.");
        } else {
            title = tr("Probíhá aktualizace");
            text = single ? tr("Probíhá aktualizace titulu. Při jejím ukončení bude ukončen také program Quorvane.")
                          : tr("Probíhá aktualizace titulů. Při jejím ukončení bude ukončen také program Quorvane.");
        }
        if (s & 0x2000)
            text += QStringLiteral("\n\n")
                    + (s & 0x1000 ? tr("Stahování souborů titulů bude ukončeno. Chybějící soubory budou dotahovány "
                                       "během práce s tituly.")
                                  : tr("Stahování souborů titulu bude ukončeno. Chybějící soubory budou dotahovány "
                                       "během práce s titulem."));
        TitleIndexHost *host = titleIndexHost();
        if (modalQuestion(parent, title, text, QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes
            || (host && host->keepProgramUpdateDownload(parent))) {
            if (ownsHold)
                releaseQueueHold();
            resumeSuspendedTitleDownloads();
            return false;
        }
        discarded = true;
        if (ShowDocIndexData *row = updatingRow) {
            delete row->updateDownload;
            row->updateDownload = nullptr;
            row->state = 0x8000;
            row->setStatusText(showdocindexupdateRed(tr("Stahování aktualizace stornováno")));
            model->cellsChanged(row->rowPositions, 4);
            updatingRow = nullptr;
        }
        if (!upgradingRow) {
            quitProgram();
            return false;
        }
        modalInformation(parent, tr("Probíhá aktualizace"), ending);
        return false;
    }
    if (!updateQueue.isEmpty()) {
        const bool running = updatingRow && updatingRow->updateDownload
                             && !(updatingRow->updateDownload->state & TitleUpdateDownload::Paused);
        if (upgradingRow || running) {
            modalInformation(parent, tr("Probíhá aktualizace"),
                             updateQueue.size() == 1 ? tr("Probíhá aktualizace titulu, čekejte prosím...")
                                                     : tr("Probíhá aktualizace titulů, čekejte prosím..."));
            return false;
        }
    }
    const bool ownsHold = queueHold == 0;
    if (ownsHold)
        queueHold = 1;
    const bool answer = confirmClose(parent);
    if (!answer && ownsHold)
        releaseQueueHold();
    return answer;
}

} // namespace zt
