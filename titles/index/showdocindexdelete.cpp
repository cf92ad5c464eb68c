// Removing titles from the computer: the deletion guard, the uninstall behind
// the delete column, and the steps that remove a title's folder one file or
// folder at a time while the row shows the progress.
//
// Nothing outside the title's own folder inside the documents folder is ever
// removed: a title folder that is a link is removed as a link, and every listed
// entry is checked to lie in the folder, with its links resolved, before it goes.

#include "titles/index/showdocindex.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/pathtests.h"
#include "config/iniconfig.h"
#include "document/files/documentcheck.h"
#include "titles/deletion/deltitle.h"
#include "titles/index/showdocindexview.h"
#include "titles/titleindexhost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace zt {

namespace {

// The entry lies in the title folder and is reached without a link out of it.
bool showdocdeleteInsideTitle(const QString &path, const QString &titleFolder)
{
    if (!isInsideDir(path, QDir(titleFolder)))
        return false;
    const QString realFolder = QFileInfo(titleFolder).canonicalFilePath();
    const QString realParent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (realFolder.isEmpty() || realParent.isEmpty())
        return false;
    return realParent == realFolder || realParent.startsWith(realFolder + QLatin1Char('/'));
}

bool showdocdeleteSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// Every file and folder of the tree, hidden ones included; a folder after the
// folders below it, a link (to anything) listed as a file so that only the link goes.
void showdocdeleteCollect(const QString &folder, QStringList &folders, QStringList &files)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &e : entries) {
        if (e.isSymLink() || !e.isDir())
            files << e.absoluteFilePath();
        else
            showdocdeleteCollect(e.absoluteFilePath(), folders, files);
    }
    folders << QDir(folder).absolutePath();
}

// The product web site's help on running the program as administrator.
QString showdocdeleteAdminLink()
{
    return QCoreApplication::translate("zt::ShowDocIndex",
                                       "<br><a href=\"%1\">Spusťte aplikaci jako správce</a> a akci zopakujte.")
        .arg(adminHelpAddress());
}

} // namespace

void ShowDocIndexData::markRemoved()
{
    state = 0x1000000;
    serverFlags = 1;
    if (infoStatus == 1)
        infoStatus = -1;
    for (ShowDocIndexData *w : workbooks)
        w->namedBy.removeAll(this);
    for (ShowDocIndexData *w : titleWorkbooks)
        w->namedBy.removeAll(this);
    workbooks.clear();
    titleWorkbooks.clear();
}

bool ShowDocIndex::canDeleteTitle(ShowDocIndexData *row)
{
    if (TitleCatalogTitleDownload *download = findRunningTitleDownload(row->folderName.toLower())) {
        const unsigned state = download->state();
        if (state != 0 && !(state & TitleCatalogTitleDownload::Failed)) {
            modalWarning(dialogParentWindow(), tr("Probíhá stahování"),
                         tr("Titul nelze smazat, protože probíhá stahování jeho pracovního sešitu."), QMessageBox::Ok);
            return false;
        }
    }
    if (row->state & 0x14000) {
        modalWarning(dialogParentWindow(), tr("Probíhá aktualizace"),
                     tr("Titul nelze smazat, protože probíhá jeho aktualizace."), QMessageBox::Ok);
        return false;
    }
    for (ShowDocIndexData *w : row->workbooks) {
        if (!(w->state & 0x14000))
            continue;
        bool shared = false;
        for (ShowDocIndexData *other : groups[0]) {
            if (other != row && other->workbooks.contains(w))
                shared = true;
        }
        if (!shared) {
            modalWarning(dialogParentWindow(), tr("Probíhá aktualizace"),
                         tr("Titul nelze smazat, protože probíhá aktualizace jeho pracovního sešitu."), QMessageBox::Ok);
            return false;
        }
    }
    return true;
}

void ShowDocIndex::uninstallTitleRow(ShowDocIndexData *row)
{
    if (discarded || !row || row->infoStatus == -1 || !canDeleteTitle(row))
        return;
    const QString database = row->databasePath();
    {
        DelTitle dialog(database, dialogParentWindow());
        execModalDialog(&dialog);
        if (!dialog.removeWholeTitle())
            return;
    }
    if (modalQuestion(dialogParentWindow(), tr("Odinstalovat"), tr("Opravdu smazat titul z lokálního úložiště?"),
                      QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes
        || !canDeleteTitle(row))
        return;

    // The workbooks that only this title names go with it.
    QList<ShowDocIndexData *> ownWorkbooks;
    for (ShowDocIndexData *w : row->workbooks) {
        bool namedElsewhere = false;
        for (ShowDocIndexData *other : w->namedBy) {
            if (other != row && other->state != 0x1000000)
                namedElsewhere = true;
        }
        if (!namedElsewhere && w->state != 0x1000000 && !ownWorkbooks.contains(w))
            ownWorkbooks << w;
    }

    // A database that is open, here or in another process, would vanish under
    // the document using it: such a title is not deleted at all. So is a title
    // whose folder does not lie in the documents folder.
    TitleIndexHost *host = titleIndexHost();
    const QString open = host ? host->openDocumentPath() : QString();
    auto refused = [&](const QString &path) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!isInsideDir(folder, QDir(documentsRoot)) || QDir(folder) == QDir(documentsRoot))
            return true;
        if (showdocdeleteSameFile(path, open))
            return true;
        return checkDocumentFile(path, true).result == DocumentFileCheck::Locked;
    };
    bool blocked = refused(database);
    for (ShowDocIndexData *w : ownWorkbooks)
        blocked = blocked || showdocdeleteSameFile(w->databasePath(), open);
    // A title folder that is a link is not emptied through it: only the link goes.
    const bool linkedFolder = QFileInfo(QFileInfo(database).absolutePath()).isSymLink();
    QFile file(database);
    if (blocked
        || (!linkedFolder && ((!removeFileForced(file) && QFileInfo::exists(database)) || QFileInfo::exists(database)))) {
        modalCritical(dialogParentWindow(), tr("Nelze smazat"),
                      tr("Databázi %1 se nepodařilo smazat.<br>Akce zrušena, nebyl smazán žádný soubor.")
                              .arg(QDir::toNativeSeparators(database))
                          + showdocdeleteAdminLink());
        return;
    }

    auto listFolder = [this](ShowDocIndexData *r) {
        const QString folder = r->titleFolder.absolutePath();
        if (QFileInfo(folder).isSymLink()) {
            // A linked title folder: the link goes, what it points to stays.
            r->deleteFiles << folder;
        } else if (isInsideDir(folder, QDir(documentsRoot)) && QFileInfo(folder).isDir()) {
            showdocdeleteCollect(folder, r->deleteFolders, r->deleteFiles);
        }
        r->deletion = r->deleteFiles.size() + r->deleteFolders.size();
        // A deletion with nothing left to list still ends through the steps.
        if (r->deletion == 0)
            r->deletion = 1;
    };

    row->markRemoved();
    if (!row->serverRecord.isEmpty())
        addServerRow(row->serverRecord, row->folderName);
    listFolder(row);

    QStringList failedWorkbooks;
    for (ShowDocIndexData *w : ownWorkbooks) {
        const QString path = w->databasePath();
        QFile wf(path);
        const bool linked = QFileInfo(QFileInfo(path).absolutePath()).isSymLink();
        if (refused(path) || (!linked && ((!removeFileForced(wf) && QFileInfo::exists(path)) || QFileInfo::exists(path)))) {
            failedWorkbooks << QDir::toNativeSeparators(path);
            continue;
        }
        w->markRemoved();
        listFolder(w);
    }
    QMetaObject::invokeMethod(this, "slot_delStep", Qt::QueuedConnection);
    rebuildDisplayList();

    if (failedWorkbooks.size() == 1) {
        modalWarning(dialogParentWindow(), tr("Pracovní sešit nesmazán"),
                     tr("Databázi %1 se nepodařilo smazat. Tento pracovní sešit zůstal nainstalovaný, žádný jeho "
                        "soubor nebyl smazán.")
                         .arg(failedWorkbooks.first()),
                     QMessageBox::Ok);
    } else if (failedWorkbooks.size() > 1) {
        QString text = tr("Následující databáze se nepodařilo smazat:\n");
        for (const QString &path : failedWorkbooks)
            text += path + QLatin1Char('\n');
        text += tr("Tyto pracovní sešity zůstaly nainstalovány, žádný jejich soubor nebyl smazán.");
        modalWarning(dialogParentWindow(), tr("Pracovní sešity nesmazány"), text, QMessageBox::Ok);
    }
}

void ShowDocIndex::slot_delStep()
{
    if (discarded)
        return;
    // Shown rows first; then the workbooks that went with a title, which have no
    // row of their own.
    CommonDocIndexData *row = nullptr;
    const int k = firstRowBeingDeleted();
    if (k >= 0) {
        row = rows[k]->row;
    } else {
        for (ShowDocIndexData *w : workbookRows) {
            if (w->deletion) {
                row = w;
                break;
            }
        }
    }
    if (!row)
        return;
    const QString folder = row->titleFolder.absolutePath();
    if (!row->deleteFiles.isEmpty()) {
        const QString path = row->deleteFiles.takeFirst();
        if (path == folder && QFileInfo(path).isSymLink())
            QFile::remove(path);
        else if (showdocdeleteInsideTitle(path, folder))
            removeFile(path);
        model->cellsChanged(row->rowPositions, 6);
    } else if (!row->deleteFolders.isEmpty()) {
        const QString path = row->deleteFolders.takeFirst();
        // The title folder itself goes last, once everything in it is gone.
        if (!QFileInfo(path).isSymLink() && (path == folder || showdocdeleteInsideTitle(path, folder)))
            removeDirRecursive(path);
        model->cellsChanged(row->rowPositions, 6);
    } else {
        row->deletion = 0;
        rebuildDisplayList();
        if (TitleIndexHost *host = titleIndexHost())
            host->titleIndexChanged();
    }
    QMetaObject::invokeMethod(this, "slot_delStep", Qt::QueuedConnection);
}

} // namespace zt
