// Applying a downloaded update of the open title: the upgrade in place under
// its progress dialog, then the media the new version needs (the base files in
// the background, the rest now or later as the user chooses) and its new
// workbooks.

#include "mainwindow/titles/titleupdate.h"

#include "common/dialogs/modaldialogs.h"
#include "config/currentlogin.h"
#include "config/userdisplayname.h"
#include "dialogs/transfer/progressdialogupgrade.h"
#include "document/content/titlefilesinfo.h"
#include "document/scrivofile.h"
#include "document/transfer/titleupgrade.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/titles/titlecommands.h"
#include "mainwindow/titles/titlecommandshost.h"
#include "net/titlefiles/titlefolderdownloads.h"
#include "scene/loading/pageloader.h"
#include "titles/dialogs/downloadtitleupdate.h"
#include "titles/download/modaltitledownload.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace zt {

namespace {

bool titleUpdateKeyIsFree(const QString &key)
{
    TitleCatalogTitleDownload *download = findRunningTitleDownload(key);
    if (!download)
        return true;
    const unsigned state = download->state();
    return state == 0 || (state & TitleCatalogTitleDownload::Failed);
}

} // namespace

QString freeTitleDownloadKey(const QString &titleKey)
{
    if (titleUpdateKeyIsFree(titleKey))
        return titleKey;
    for (int n = 0;; ++n) {
        const QString key = titleKey + QString::number(n);
        if (titleUpdateKeyIsFree(key))
            return key;
    }
}

TitleFilesInfo takeBaseFiles(TitleFilesInfo &files)
{
    TitleFilesInfo base = files;
    base.dropBelowLevel(2);
    if (!base.entries.isEmpty())
        files.dropFromLevel(2);
    return base;
}

int askTitleUpdateLevel(const TitleFilesInfo &files, QWidget *parent)
{
    const qint64 withoutVideos = files.bytesAtLevel(1);
    const qint64 withVideos = files.bytesAtLevel(0);
    DownloadTitleUpdate question(withoutVideos, withVideos, parent);
    if (withoutVideos == withVideos) {
        // Nothing to choose: "hned" fetches everything.
        question.hideVideoOption();
        question.checkVideo();
    }
    question.hideForAllOption();
    if (execModalDialog(&question) != QDialog::Accepted)
        return 1;
    return question.choice();
}

} // namespace zt

namespace zt {

int TitleCommands::upgradeOpenTitle(QFile *downloadedDatabase, TitleFilesInfo &filesInfo, QString *leftOut)
{
    ScrivoFile *document = currentDocument();
    const QString fileName = document && document->isOpen() ? document->fileName() : QString();
    const QString titleKey = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteDir().dirName().toLower();
    if (titleKey.isEmpty()) {
        delete downloadedDatabase;
        return -1;
    }
    dropPendingDownloadsOfTitle(titleKey);

    // The upgrade names users by their display names and stops the window's
    // queued file downloads into the title before its media change.
    TitleUpgradeHost host;
    host.displayName = [](const QString &login) {
        return userDisplayName(CurrentLogin{login, QString(), QString()});
    };
    host.dropFolderDownloads = [](const TitleFilesInfo &info) { cancelTitleFolderDownloads(info); };
    setTitleUpgradeHost(host);

    {
        ProgressDialogUpgrade upgrade(downloadedDatabase, filesInfo, dialogParentWindow());
        execDialogOnStack(&upgrade);
        if (upgrade.stepsLeft() != 0 || !upgrade.job())
            return upgrade.stepsLeft() < 0 ? upgrade.stepsLeft() : -1;
        filesInfo = upgrade.job()->filesInfo();
        // What the merge of the user's data left out is said with the result.
        if (leftOut)
            *leftOut = upgrade.job()->leftOut().text();
        // The page is shown again before the save: the save draws the
        // current page's preview from the scene, which still held the old
        // version, and the title kept that picture of its first page.
        showActPage();
        // Media only the old version used go once the new one is saved.
        if (document->save())
            upgrade.job()->deleteObsoleteFiles();
    }
    m_host->refreshPanelsAfterPageChange();
    PreviewDock::refreshAll();
    return 0;
}

void TitleCommands::applyDownloadedTitleUpdate(QFile *downloadedDatabase, TitleFilesInfo &filesInfo)
{
    ScrivoFile *document = currentDocument();
    const QString fileName = document ? document->fileName() : QString();
    const QString titleKey = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteDir().dirName().toLower();
    QString leftOut;
    if (upgradeOpenTitle(downloadedDatabase, filesInfo, &leftOut) != 0)
        return;

    // The base files come in the background.
    const TitleFilesInfo base = takeBaseFiles(filesInfo);
    if (!base.entries.isEmpty())
        new TitleCatalogTitleDownload(freeTitleDownloadKey(titleKey), nullptr, base, false, 0, false, false);

    // The rest now or while the title is used, as the user chooses.
    if (!filesInfo.entries.isEmpty()) {
        filesInfo.dropBelowLevel(askTitleUpdateLevel(filesInfo, dialogParentWindow()));
        if (!filesInfo.entries.isEmpty()) {
            const QString key = freeTitleDownloadKey(titleKey);
            {
                ModalTitleDownload download(filesInfo, nullptr, 0, false, key, dialogParentWindow());
                download.setWindowTitle(tr("Aktualizace"));
                execDialogOnStack(&download);
            }
            removeRunningTitleDownload(key);
        }
    }

    QStringList missing;
    for (const QString &relative : document->missingAssociatedDocuments())
        missing << QStringLiteral("documents/") + relative;
    const QString noticeTail = leftOut.isEmpty() ? QString() : QStringLiteral("\n\n") + leftOut;
    if (missing.isEmpty()) {
        modalInformation(dialogParentWindow(), tr("Hotovo"), tr("Upgrade proběhl úspěšně.") + noticeTail);
        return;
    }
    if (modalInformation(dialogParentWindow(), tr("Nové pracovní sešity"),
                         tr("Upgrade proběhl úspěšně.\nBudou staženy nové pracovní sešity...") + noticeTail,
                         QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Cancel)
        downloadWorkbooks(missing);
}

} // namespace zt
