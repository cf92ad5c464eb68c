/*
 * Opens a title and first fetches what is not on disk. openOrDownloadTitle reads the state of the
 * title and takes one of several ways: the dialog for an installed title, a modal download into
 * the data folder, or openordlDownloadIntoHome when authoring into the home folder is on. The ways
 * meet again in "collected", what is still to be fetched: workbooks with a database come first,
 * one by one, then the remaining files. The shortcut offer and the opening come last. The setting
 * for the home folder can change inside the dialogs, so it is compared with its value at the
 * start.
 */
#include "titles/download/openordownload.h"

#include "common/dialogs/linkedmessage.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/paths/cancelfilesfiledownload.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/openfiles.h"
#include "config/prefs.h"
#include "config/sitesettings.h"
#include "document/content/titlefilesinfo.h"
#include "document/content/titleserverbaseurls.h"
#include "document/files/documentfiles.h"
#include "net/downloads/tmpfilestate.h"
#include "net/media/modaldownload.h"
#include "net/media/modalfilesfiledownload.h"
#include "net/titlefiles/filesfiledownload.h"
#include "titles/dialogs/downloadtitle2.h"
#include "titles/download/cleantitlefolder.h"
#include "titles/download/modaltitledownload.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "titles/index/commondocindexdata.h"
#include "titles/info/titleinfo.h"
#include "titles/shortcuts/titleshortcut.h"
#include "titles/titleindexhost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

#include <sys/stat.h>

namespace zt {

namespace {

QString openordlTr(const char *text)
{
    return QCoreApplication::translate("openOrDownloadTitle", text);
}

void openordlCritical(QWidget *parent, const QString &text)
{
    modalCritical(parent, openordlTr("Chyba"), text, QMessageBox::Ok);
}

// Refuses the slash too, because folder and file arrive here as separate names and are joined into
// a path later.
bool openordlPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// Expects a status other than 0; -3 is told apart as damaged, the others share one text.
QString openordlDatabaseText(int status)
{
    return status == -3 ? openordlTr("Stažená databáze je poškozená.")
                        : openordlTr("Staženou databázi se nepodařilo otevřít.");
}

// The folder holds nothing (or does not exist).
bool openordlFolderEmpty(const QString &path)
{
    // Hidden and system entries count as well, so a single dot file makes the folder not empty and
    // keeps it from being cleaned later.
    return !QFileInfo::exists(path)
           || QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

// How openOrDownloadTitle goes on after a download into the home folder: straight on, through the
// dialog for an installed title, or not at all. With Fail the error was already shown or the user
// ended the download.
enum class OpenordlNext { MissingFiles, InstalledDialog, Fail };

// The title database straight into the home documents folder. sameVersion:
// the data documents folder holds the same version of the title.
OpenordlNext openordlDownloadIntoHome(CommonDocIndexData &record, bool &sameVersion, QWidget *parent)
{
    const QString folderPath = record.titleFolder.path();
    // Must be read before the folder and the temporary file are made, which would change the
    // answer; the cleaning at the end depends on it.
    const bool folderWasEmpty = openordlFolderEmpty(folderPath);
    if (!makePathGrantingAccess(folderPath) || !QFileInfo(folderPath).isDir()) {
        openordlCritical(parent, openordlTr("Nelze vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(folderPath)));
        return OpenordlNext::Fail;
    }
    const QString titleFile = record.filePath();
    const QString tempPath = titleFile + QStringLiteral(".tmp");
    // Opening through a link would write to the file it points to.
    if (QFileInfo(tempPath).isSymLink())
        QFile::remove(tempPath);
    QFile temp(tempPath);
    // Private while it is written; the grant comes once it is in place.
    if (!openPrivatePartialFile(temp)) {
        openordlCritical(parent, openordlTr("Nelze vytvořit soubor \"%1\".").arg(QDir::toNativeSeparators(tempPath)));
        return OpenordlNext::Fail;
    }

    // One request for each server address, all for the same title path. The host the finished
    // download reports is passed on to the demand for the files list.
    QList<QNetworkRequest> requests;
    for (const QString &base : TitleServerBaseUrls())
        requests << QNetworkRequest(QUrl(base + record.titlePath(), QUrl::TolerantMode));
    QString host;
    {
        ModalDownload download(&temp, requests, nullptr);
        download.setWindowTitle(openordlTr("Stahování titulu"));
        const int result = execDialogOnStack(&download);
        // Closing flushes what is buffered, which matters because the file is read again by its
        // path below.
        temp.close();
        if (result != QDialog::Accepted) {
            removeFileForced(temp);
            return OpenordlNext::Fail;
        }
        host = download.url().host();
    }

    sameVersion = false;
    TitleInfo dataInfo;
    const QString dataCopy = dataDocumentsPath() + record.titlePath();
    // The fresh database is read here only if the data folder has a readable copy to compare with.
    // Otherwise a damaged download shows up at readInfo, after the rename.
    if (readTitleInfo(dataInfo, dataCopy) == 0) {
        TitleInfo fresh;
        const int status = readTitleInfo(fresh, tempPath);
        if (status != 0) {
            openordlCritical(parent, openordlDatabaseText(status));
            removeFileForced(temp);
            return OpenordlNext::Fail;
        }
        if (fresh.version == dataInfo.version) {
            // An equal version is not enough: the files list stored for the data copy must be
            // usable too (start gives 0), or the title is treated as a different one.
            SharedFilesFileDemand stored(storedFilesListPath(dataCopy), 0);
            LinkedMessage error;
            bool localFailure = false;
            TitleFilesInfo list;
            sameVersion = stored.start(error, localFailure, list, 0) == 0;
        }
    }

    const QString homeList = storedFilesListPath(titleFile);
    // The list in the home folder is dropped if the data copy serves, or if no list could be had
    // for the new database.
    bool dropList = sameVersion;
    if (!sameVersion) {
        SharedFilesFileDemand demand(homeList, QDateTime::currentMSecsSinceEpoch(), host);
        LinkedMessage error;
        bool localFailure = false;
        TitleFilesInfo list;
        int result = demand.start(error, localFailure, list, 2);
        // 1 means the list is still on its way, so a dialog waits for it. If the result is still 1
        // afterwards, the wait was ended early and the whole download is given up; 0 keeps the
        // list, any other value drops it.
        if (result == 1) {
            ModalFilesFileDownload wait(&error, &list, &demand);
            wait.exec();
            if (wait.demandResult() == 1) {
                removeFileForced(temp);
                return OpenordlNext::Fail;
            }
            result = wait.demandResult();
        }
        dropList = result != 0;
    }
    // The database is not put in place while an unwanted list cannot be removed, since the two
    // would then lie side by side.
    if (dropList && !cancelFilesFileDownload(homeList)) {
        openordlCritical(parent, openordlTr("Nelze smazat soubor \"%1\".").arg(QDir::toNativeSeparators(homeList)));
        removeFileForced(temp);
        return OpenordlNext::Fail;
    }

    // The final name must be free: a rename never replaces a file here.
    if (QFileInfo::exists(titleFile) || QFileInfo(titleFile).isSymLink() || !temp.rename(titleFile)) {
        openordlCritical(parent, openordlTr("Staženou databázi se nepodařilo přejmenovat."));
        QFile stale(tempPath);
        removeFileForced(stale);
        return OpenordlNext::Fail;
    }
    giveFinishedFileMode(titleFile);
    const int status = record.readInfo();
    if (status != 0) {
        openordlCritical(parent, openordlDatabaseText(status));
        // The unreadable database is removed again, and the second readInfo brings the record back
        // in line with the disk.
        removeFile(titleFile);
        record.readInfo();
        return OpenordlNext::Fail;
    }
    // Only a folder this download made, or found empty, is cleaned: another
    // title in it stays.
    if (folderWasEmpty)
        cleanTitleFolder(folderPath, record.fileName, QFileInfo(homeList).fileName());
    return sameVersion ? OpenordlNext::MissingFiles : OpenordlNext::InstalledDialog;
}

} // namespace

// Returns true only if the title is already open or the host opens it; a download without
// openAfter ends with false even when it succeeded. A failed workbook or files download is
// reported but does not prevent the opening.
bool openOrDownloadTitle(const QDir &titleFolder, const QString &folder, const QString &file, const QString &kind,
                         const QString &titleId, bool openAfter, bool reportMissing, int page, QWidget *parent)
{
    CommonDocIndexData record(titleFolder, folder, file, -1, kind);
    record.titleId = titleId;
    if (!openordlPlainName(folder) || !openordlPlainName(file)) {
        openordlCritical(parent, openordlTr("Interní chyba: Neplatný parametr \"%1\".").arg(record.titlePath()));
        return false;
    }
    // *Decision*
    if (kind == QLatin1String("DB")) {
        // Handled by the web site: nothing is looked up or downloaded here.
        openUrl(textbookSiteUrl(QStringLiteral("/tavik/?opentitle=") + record.titlePath()));
        return false;
    }
    record.readInfo();
    // The value at the start. The dialogs below can switch the setting on, and comparing with this
    // copy shows it.
    const bool home = prefs().flag(PrefCreateItemInHome);
    // Kept apart because later readInfo calls change record.infoStatus; the shortcut offer at the
    // end needs to know whether the title was missing (-1) at first.
    const int installedState = record.infoStatus;

    TitleFilesInfo collected;
    bool freshHomeDownload = false;
    bool toWorkbooks = false;
    bool workbookOffer = false;

    // The title download dialog; false when authoring into the home folder
    // was switched on inside it (the restart notice was shown).
    auto runDownloadDialog = [&](bool onDisk, bool homeFlag, TitleFilesInfo &chosen, bool &accepted,
                                 bool &base) -> bool {
        DownloadTitle2 dialog(homeFlag, true, nullptr, record.titlePath(), onDisk);
        accepted = execModalDialog(&dialog) == QDialog::Accepted;
        if (!homeFlag && prefs().flag(PrefCreateItemInHome)) {
            showHomeAuthoringRestartNotice(parent);
            return false;
        }
        // Filled in after a rejected dialog too; installedDialog uses that choice following a
        // fresh download into the home folder.
        chosen = dialog.result();
        base = dialog.baseChosen();
        return true;
    };
    // *Installed title*, steps 2 to 6.
    auto installedDialog = [&]() -> bool {
        // Puts the user's choice into "collected". False stands for the restart notice only; a
        // plain cancel gives true, and the caller goes on with what was collected.
        TitleFilesInfo chosen;
        bool accepted = false;
        bool base = false;
        if (!runDownloadDialog(true, home, chosen, accepted, base))
            return false;
        if (accepted) {
            collected = chosen;
            for (const TitleFilesInfo &workbook : collected.workbooks)
                if (workbook.databaseSize != 0) {
                    toWorkbooks = true;
                    workbookOffer = !home;
                    break;
                }
        } else if (freshHomeDownload) {
            // Cancelled, but the database has just been put into the home folder, so its base
            // files are still fetched: from the dialog's list if that is valid, otherwise from the
            // inventory read out of the database itself.
            if (chosen.isValid()) {
                collected = chosen;
                collected.workbooks.clear();
                collected.dropBelowLevel(2);
                collected.inHome = true;
            } else {
                collected = TitleFilesInfo(record.titlePath().toUtf8(), 0);
                collected.inHome = true;
                std::unique_ptr<DocumentFiles> inventory(readDocumentFiles(nullptr, record.filePath()));
                if (inventory)
                    collected.setBaseEntriesFromInventory(*inventory);
            }
        }
        return true;
    };

    if (installedState != -1) {
        // The dialog comes up only if the caller asked neither for opening nor for the report;
        // with openAfter an installed title goes straight to the end.
        if (!reportMissing && !openAfter && !installedDialog())
            return false;
    } else if (reportMissing) {
        modalServerText(parent, openordlTr("Titul nenainstalován"),
                          openordlTr("Titul %1 není nainstalován.").arg(record.titlePath()));
        return false;
    } else if (!home) {
        // *Download through the dialog*
        TitleFilesInfo chosen;
        bool accepted = false;
        bool base = false;
        if (!runDownloadDialog(false, false, chosen, accepted, base) || !accepted)
            return false;
        chosen.inHome = false;
        // The workbooks are taken out because each one gets its own download further down, with
        // its own folder and database.
        TitleFilesInfo titleOnly = chosen;
        titleOnly.workbooks.clear();
        MessageWithDetail report;
        if (!downloadTitleModally(report, false, record.titlePath(), openordlTr("Stahování titulu"), &titleOnly,
                                  false, base ? 2 : 1, true)) {
            // The setting was off when this branch was chosen, so finding it on means it was
            // switched on during the download.
            if (prefs().flag(PrefCreateItemInHome))
                showHomeAuthoringRestartNotice(parent);
            else
                report.showMessageWithLink(parent, openordlTr("Chyba"));
            return false;
        }
        // The record still holds the state from before the download, so it has to be read again.
        if (record.readInfo() == -1) {
            openordlCritical(parent, openordlTr("Nenalezen soubor \"%1\".")
                                         .arg(QDir::toNativeSeparators(record.filePath())));
            return false;
        }
        // The title itself is done: without entries and database size only the workbooks remain to
        // be fetched.
        collected = chosen;
        collected.entries.clear();
        collected.databaseSize = 0;
        toWorkbooks = true;
    } else {
        // *Download into the home folder*
        bool sameVersion = false;
        const OpenordlNext next = openordlDownloadIntoHome(record, sameVersion, parent);
        if (next == OpenordlNext::Fail)
            return false;
        freshHomeDownload = true;
        if (next == OpenordlNext::InstalledDialog && !installedDialog())
            return false;
    }

    // *Workbooks*
    if (toWorkbooks) {
        // Read anew instead of using "home", so the workbooks follow the setting as it is now.
        const bool homeNow = prefs().flag(PrefCreateItemInHome);
        bool offer = workbookOffer;
        for (const TitleFilesInfo &workbook : collected.workbooks) {
            if (workbook.databaseSize == 0)
                continue;
            MessageWithDetail report;
            const bool offered = offer;
            // The question about the home folder is tied to the first workbook that has a
            // database: with sizes 0, 500 and 700 the first is skipped, the second may ask, the
            // third does not.
            offer = false;
            if (downloadTitleModally(report, homeNow, QString::fromUtf8(workbook.databasePath),
                                     openordlTr("Stahování pracovního sešitu"), &workbook, false, 0, offered))
                continue;
            if (offered && prefs().flag(PrefCreateItemInHome)) {
                showHomeAuthoringRestartNotice(parent);
                return false;
            }
            report.showMessageWithLink(parent, openordlTr("Chyba"));
        }
    }

    // *Missing files*
    if (collected.isValid()) {
        // Runs backwards so that a removal does not shift the indexes still to come. Sizes 500, 0,
        // 700 leave the middle one, whose files are wanted without a database; the others were
        // handled above.
        for (int i = collected.workbooks.size() - 1; i >= 0; --i)
            if (collected.workbooks.at(i).databaseSize != 0)
                collected.workbooks.removeAt(i);
        if (!collected.entries.isEmpty() || !collected.workbooks.isEmpty()) {
            MessageWithDetail report;
            TitleCatalogTitleDownload *started = nullptr;
            {
                // No temporary file, type 0 and no cleaning: just files are added to a title that
                // is already on disk.
                ModalTitleDownload dialog(collected, nullptr, 0, false, QString(), dialogParentWindow());
                dialog.setWindowTitle(openordlTr("Stahování souborů"));
                execDialogOnStack(&dialog);
                started = dialog.takeResult(report);
            }
            // The download is ended in whatever state the dialog left it, without a message about
            // files not fetched.
            if (started)
                removeRunningTitleDownload(started->downloadKey());
            else
                report.showMessageWithLink(dialogParentWindow(), openordlTr("Chyba"));
        }
    }

    // *End*
    const QString titleFile = record.filePath();
    // Stands before the test of openAfter, so the shortcut is also offered for a title that was
    // only downloaded.
    if (installedState == -1)
        offerTitleShortcut(titleFile, parent);
    if (!openAfter)
        return false;
    TitleIndexHost *host = titleIndexHost();
    if (!host)
        return false;
    const QString openPath = host->openDocumentPath();
    // Compared as absolute paths. A title that is already open counts as success, and the page
    // asked for is not turned to.
    if (!openPath.isEmpty() && samePath(QFileInfo(openPath).absoluteFilePath(), QFileInfo(titleFile).absoluteFilePath()))
        return true;
    QString path = titleFile;
    return host->openTitleAtPage(path, page);
}

} // namespace zt
