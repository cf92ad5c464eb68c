// The title index's downloads: a server-only row installed through the dialog
// "Stáhnout titul" and a background download, the missing files of an
// installed row, the icons of rows without one, and the download column that
// follows the running downloads.

#include "titles/index/showdocindex.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "common/webviews/openfiles.h"
#include "config/prefs.h"
#include "config/sitesettings.h"
#include "document/content/titlefilesinfo.h"
#include "titles/catalogue/titlecatalogicondownload.h"
#include "titles/dialogs/downloadtitle2.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "titles/index/showdocindexview.h"
#include "titles/info/titledownloadparams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace zt {

void ShowDocIndex::startIconDownload(ShowDocIndexData *row)
{
    if (row->iconRequested)
        return;
    row->iconRequested = true;
    const int id = row->isServerOnly() && row->groupIndex > 0 ? row->groupIndex : 0;
    row->iconDownload = new TitleCatalogIconDownload(this, &row->icon, row->folderName + QStringLiteral("/index.png"),
                                                     128, 64, id, 0, reinterpret_cast<const char *>(&discarded));
}

void ShowDocIndex::iconDownloaded(int id)
{
    if (discarded || !shown || !view)
        return;
    QList<ShowDocIndexData *> arrived;
    if (id > 0 && id < groups.size() && !groups[id].isEmpty()) {
        arrived.append(groups[id].first());
    } else {
        // A row of the documents folder (a freshly downloaded title stands in
        // its server group). The call does not say whose icon came, and
        // several may have come before it runs: every row whose download has
        // ended with an icon is shown again, so that none stays blank.
        for (const QList<ShowDocIndexData *> &group : qAsConst(groups))
            for (ShowDocIndexData *r : group)
                if (!r->isServerOnly() && r->iconDownload && !r->iconDownload->isRunning())
                    arrived.append(r);
    }
    int w = -1;
    for (int i = arrived.size() - 1; i >= 0; --i) {
        const ShowDocIndexData *row = arrived.at(i);
        if (row->icon.isNull() || row->rowPositions.isEmpty())
            arrived.removeAt(i);
        else
            w = qMax(w, row->icon.width() ? row->icon.width() + 6 : 0);
    }
    if (arrived.isEmpty())
        return;
    if (view->columnWidth(0) >= w) {
        for (const ShowDocIndexData *row : qAsConst(arrived))
            model->cellsChanged(row->rowPositions, 0);
    } else {
        view->setColumnWidth(0, w);
        slot_vsbRangeChanged();
        model->columnChanged(0);
    }
    emit changed();
}

void ShowDocIndex::refreshDownloadColumn()
{
    if (model && !discarded)
        model->columnChanged(5);
}

void ShowDocIndex::downloadTitleRow(int group, int indexInGroup)
{
    if (discarded)
        return;
    downloadOnShow.clear();
    if (group < 0 || group >= groups.size() || indexInGroup < 0 || indexInGroup >= groups[group].size())
        return;
    ShowDocIndexData *row = groups[group][indexInGroup];
    const QString key = row->folderName.toLower();
    const bool homeAtStart = homeMode;

    if (!row->isServerOnly()) {
        if (row->state == 0x1000000)
            return;
        // Fetching missing files while the title's update runs would race the
        // update over the same folder.
        if (row->updateRunning()) {
            modalWarning(dialogParentWindow(), tr("Probíhá aktualizace"),
                         tr("Počkejte, prosím, až doběhne aktualizace."));
            return;
        }
        std::unique_ptr<DownloadTitle2> dialog(
            new DownloadTitle2(homeMode, true, this, row->relativePath(), true));
        execDialogOnStack(dialog.get());
        if (!homeAtStart && prefs().flag(PrefCreateItemInHome)) {
            downloadOnShow = key;
            requestRecreate();
            return;
        }
        if (dialog->QDialog::result() != QDialog::Accepted)
            return;
        // A finished or failed download of the title gives way to the new one;
        // one that still runs is not replaced.
        TitleCatalogTitleDownload *running = findRunningTitleDownload(key);
        if (running && running->isActive()) {
            modalWarning(dialogParentWindow(), tr("Stahování už probíhá"), tr("Stahování tohoto titulu už probíhá."),
                         QMessageBox::Ok);
            return;
        }
        const TitleFilesInfo list = dialog->result();
        // The title's database is there: its missing files and workbooks are
        // fetched. The first workbook still missing is opened here, so that a
        // documents folder the teacher may not write to offers the home folder.
        QFile *temp = nullptr;
        if (!prefs().flag(PrefCreateItemInHome) && isIdle()) {
            for (const TitleFilesInfo &section : list.workbooks) {
                if (section.databaseSize == 0 || !isSafeListPath(section.databasePath)
                    || section.databasePath.indexOf('/', 1) <= 0)
                    continue;
                const QString path = titleFolderPathOf(section) + QString::fromUtf8(section.databasePath);
                if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
                    continue;
                QString errorText;
                temp = openTitleTmpFile(errorText, path + QStringLiteral(".tmp"), true, dialogParentWindow());
                if (!temp) {
                    if (prefs().flag(PrefCreateItemInHome)) {
                        downloadOnShow = key;
                        requestRecreate();
                    } else if (!errorText.isEmpty()) {
                        modalCritical(dialogParentWindow(), tr("Chyba"), errorText, QMessageBox::Ok);
                    }
                    return;
                }
                break;
            }
        }
        new TitleCatalogTitleDownload(key, temp, list, false, dialog->baseChosen() ? 2 : 1, false, false);
        rebuildRowWidgets();
        return;
    }

    const QString field0 = row->serverRecord.value(0);
    if (row->availability == QLatin1String("DB")) {
        openUrl(QStringLiteral("https://") + textbookSiteHost() + QStringLiteral("/tavik/?opentitle=") + field0);
        return;
    }
    if (firstRowBeingDeleted() >= 0) {
        modalWarning(dialogParentWindow(), tr("Probíhá mazání"),
                     tr("Počkejte, prosím, až doběhne mazání souborů, a potom akci zopakujte."), QMessageBox::Ok);
        return;
    }
    const int slash = field0.lastIndexOf(QLatin1Char('/'));
    const QString dir = slash > 0 ? field0.left(slash) : QString();
    const QString folderPath = QDir::cleanPath(documentsRoot + dir);
    if (dir.isEmpty() || folderPath == QDir::cleanPath(documentsRoot)
        || !isInsideDir(QFileInfo(folderPath).absoluteFilePath(), QDir(documentsRoot))
        || !field0.endsWith(QStringLiteral(".zt"), Qt::CaseInsensitive)) {
        modalServerText(dialogParentWindow(), tr("Chyba"), tr("Relativní cesta %1 není platná.").arg(field0));
        return;
    }
    const QString databasePath = documentsRoot + field0;
    const bool databaseThere = QFileInfo::exists(databasePath);
    if (databaseThere && titleDownloaded(row->folderName) == -1)
        return;
    if (TitleCatalogTitleDownload *running = findRunningTitleDownload(key)) {
        const unsigned state = running->state();
        if (state != 0 && state != 0x1004) {
            modalWarning(dialogParentWindow(), tr("Stahování už probíhá"), tr("Stahování tohoto titulu už probíhá."),
                         QMessageBox::Ok);
            return;
        }
    }
    TitleFilesInfo list;
    int downloadType = 0;
    if (!homeMode) {
        std::unique_ptr<DownloadTitle2> dialog(new DownloadTitle2(false, true, this, field0, false));
        execDialogOnStack(dialog.get());
        if (prefs().flag(PrefCreateItemInHome)) {
            downloadOnShow = key;
            requestRecreate();
            return;
        }
        if (dialog->QDialog::result() != QDialog::Accepted)
            return;
        list = dialog->result();
        downloadType = dialog->baseChosen() ? 2 : 1;
    } else {
        const TitleDownloadParams sizes = titleDownloadParams(key);
        if (sizes.databaseSize > 0)
            list = TitleFilesInfo(field0.toUtf8(), sizes.databaseSize, sizes.filesListSize,
                                  sizes.baseBytes, sizes.fullBytes, sizes.videoBytes);
        else
            list = TitleFilesInfo(field0.toUtf8(), 30000000, 0, -1, -1, -1);
    }
    if (databaseThere) {
        if (modalWarning(dialogParentWindow(), tr("Přepsat?"), tr("Titul už je nainstalovaný.\nChcete jej přepsat?"),
                         QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
            titleDownloaded(row->folderName);
            return;
        }
    }
    const bool offerHome = !prefs().flag(PrefCreateItemInHome) && isIdle();
    QString errorText;
    QFile *temp = openTitleTmpFile(errorText, databasePath + QStringLiteral(".tmp"), offerHome, dialogParentWindow());
    if (!temp) {
        if (!homeAtStart && prefs().flag(PrefCreateItemInHome)) {
            downloadOnShow = key;
            requestRecreate();
        } else if (!errorText.isEmpty()) {
            modalCritical(dialogParentWindow(), tr("Chyba"), errorText, QMessageBox::Ok);
        }
        return;
    }
    new TitleCatalogTitleDownload(key, temp, list, homeMode, downloadType, false, false);
    rebuildRowWidgets();
}

} // namespace zt
