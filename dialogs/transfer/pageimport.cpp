/*
 * Imports pages of another ZT document into the open one so that either the whole import stays or
 * none of it. runImportZTPages asks for the file, then alternates between the placement dialog and
 * the page selection until the user finishes or cancels; the selection dialog calls
 * mergeImportedStyles and importChosenPages from its OK slot. importChosenPages does its database
 * work inside a savepoint and records the files it creates, so a failure can undo both. Results
 * are texts: empty for success, "-" when no import was run, otherwise the error to show.
 */
#include "dialogs/transfer/pageimport.h"

#include "common/files/writefailure.h"
#include "common/files/writtenrecord.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/transfer/importztdialog.h"
#include "dialogs/transfer/importztpages.h"
#include "document/database/sqlsavepoint.h"
#include "document/records/documentrecords.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "document/transfer/pagecontentcopy.h"
#include "document/transfer/sourcedocument.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegExp>
#include <QSqlDatabase>
#include <QSqlError>

#include <algorithm>

namespace zt {

namespace {

// Gives the free functions here one translation context, as they have no class whose tr() they
// could use.
QString pageImportTr(const char *text)
{
    return QCoreApplication::translate("PageImport", text);
}

// Every file the run wrote, the files inside folders it made included.
QStringList pageImportWrittenFiles(const QStringList &created)
{
    // A symbolic link to a folder is listed as itself and not entered. Hidden and system files are
    // asked for explicitly, because the iterator would otherwise pass over them.
    QStringList files;
    for (const QString &path : created) {
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink()) {
            QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        } else {
            files << path;
        }
    }
    return files;
}

} // namespace

// Appends the imported class rules whose names the own sheet lacks. Names are compared without
// regard to case and the own rule wins. Own ".Title{a}" with imported ".title{b}" and, on the next
// line, ".Note{c}" gives the own text plus ".Note{c}", and "title" goes into keptNames.
QString mergeImportedStyles(const QString &own, const QString &imported, QStringList &keptNames)
{
    // Matches a rule of a single class name that starts right after a line break; its body ends at
    // the first closing brace. Other selectors take no part in the merge.
    const QRegExp rule(QStringLiteral("[\\n\\r][.](\\w+)(\\s*[{][^}]*[}])"));
    QStringList ownNames;
    // The added line break lets a rule on the very first line match too.
    const QString ownText = QStringLiteral("\n") + own;
    for (int p = 0; (p = rule.indexIn(ownText, p)) >= 0; p += rule.matchedLength())
        ownNames << rule.cap(1).toUpper();
    QString merged = own;
    const QString importedText = QStringLiteral("\n") + imported;
    for (int p = 0; (p = rule.indexIn(importedText, p)) >= 0; p += rule.matchedLength()) {
        // The two-argument arg() fills both places in one pass, so a percent sign followed by a
        // digit inside a style body is not taken for a placeholder.
        if (ownNames.contains(rule.cap(1).toUpper()))
            keptNames << rule.cap(1);
        else
            merged += QStringLiteral("\n.%1%2\n").arg(rule.cap(1), rule.cap(2));
    }
    return merged;
}

// The number text depends on the document passed in, so source and target pages must each be
// labelled with their own record.
QString importPageLabel(const DocumentRecord &document, int ord)
{
    return (document.dblPg ? pageImportTr("Strany %1") : pageImportTr("Strana %1"))
        .arg(pageNumberTextOf(document, ord));
}

QString importChosenPages(ScrivoFile &document, QSqlDatabase &importDb, const QString &sourceFolder, int placement,
                          const QList<ImportZTBalancedSortTreePage *> &chosen,
                          const QList<BalancedSortTreePage *> &replaceTargets, const QString *styles,
                          QList<int> *replacedIds, LeftOutItems *leftOut)
{
    // The work below moves the active page; this is kept to return to it after a failure.
    const int previousPage = document.actPageId();
    const QString targetFolder = mediaBaseDir(homeFolderMode() != 0);
    // Opened before any change, so the early return has nothing to undo.
    SqlSavepoint savepoint(document.connection(), "zt_import_pages");
    if (!savepoint.isOpen())
        return pageImportTr("Import nelze zahájit: ")
            + storeErrorText(document.connection().lastError(), document.fileName());

    PageCopyRun run;
    // What the import copies is listed in the document's record while it
    // runs: a kill leaves nothing that the next opening cannot take away.
    run.media.created.record = document.transactionFiles.record();
    if (run.media.created.record)
        run.media.created.record->addMediaFolder(targetFolder);
    QList<BalancedSortTreePage> ownTargets; // new pages, kept alive for the keys
    QList<int> replaced;
    QString status;

    // Each step reports failure by returning a text, which leaves release, rollback and cleanup to
    // one place after the call.
    auto work = [&]() -> QString {
        if (styles && !document.updateDocumentStyles(*styles))
            return pageImportTr("Styly dokumentu se nepodařilo uložit.");

        // The target pages.
        QList<BalancedSortTreePage *> targets;
        if (placement == PlacementReplace) {
            for (BalancedSortTreePage *key : replaceTargets) {
                // The page itself is reused as the target, with the id and ord its key already
                // carries.
                if (!document.deleteOwnItemsOfPage(key->id))
                    return pageImportTr("Položky strany %1 se nepodařilo smazat.").arg(key->ord);
                replaced << key->id;
                targets << key;
            }
        } else {
            // Starts at the highest master ord, which means appending at the end. It stays so for
            // placement after the current page if no current page is found.
            int g = 0;
            for (const PageCacheRecord *page : document.pageCache())
                if (page->sub.isEmpty())
                    g = std::max(g, page->ord);
            if (placement == PlacementAfterCurrent) {
                const PageCacheRecord *current = document.pageRecord(document.actPageId());
                if (current) {
                    // When a subpage is active, the new pages go after its master page.
                    const PageCacheRecord *master = current->masterId > 0 ? document.pageRecord(current->masterId) : current;
                    if (master)
                        g = master->ord;
                }
            }
            // Each new page goes after the one before it, so the imported order is kept: if the
            // page inserted after 4 reads back as ord 5, the next one is inserted after 5.
            for (int i = 0; i < chosen.size(); ++i) {
                const int id = document.insertPageAfter(g);
                if (id < 0)
                    return pageImportTr("Došlo k chybě při vkládání strany za stranu ") + QString::number(g);
                g = document.pageOrd(id);
                ownTargets.append(BalancedSortTreePage(id, g));
            }
            // The addresses are taken only once the list is complete, because appending can move
            // its elements and leave earlier pointers dangling.
            for (BalancedSortTreePage &key : ownTargets)
                targets << &key;
        }

        // Sources and targets are both sorted by ord and then paired by index, so the order in
        // which the caller lists them does not matter.
        const QVector<ImportZTBalancedSortTreePage *> sources = sortPagesByOrd(chosen);
        const QVector<BalancedSortTreePage *> sortedTargets = sortPagesByOrd(targets);
        for (int k = 0; k < sources.size() && k < sortedTargets.size(); ++k) {
            const int ord = sortedTargets.at(k)->ord;
            // The target must be active before its content is copied: the copy call names the
            // source page but no single target. The subpages below follow the same order.
            if (document.setActPageByOrd(ord) < 0)
                return pageImportTr("Došlo k chybě při nastavování aktuální strany ") + QString::number(ord);
            QString error = copyPageContent(run, importDb, document, sourceFolder, targetFolder, sources,
                                            sortedTargets, *sources.at(k));
            if (!error.isEmpty())
                return error;
            // Subpages are read from the source database and created anew under the paired target,
            // in replace mode too.
            for (const PageRow &sub : ScrivoFile::subPagesOf(sources.at(k)->id, &importDb)) {
                const int subId = document.insertSubPage(sortedTargets.at(k)->id);
                if (subId < 0)
                    return pageImportTr("Došlo k chybě při vytváření podstránky.");
                if (document.setActPage(subId) < 0)
                    return pageImportTr("Došlo k chybě při nastavování aktuální podstránky.");
                const ImportZTBalancedSortTreePage subKey(sub);
                error = copyPageContent(run, importDb, document, sourceFolder, targetFolder, sources,
                                        sortedTargets, subKey);
                if (!error.isEmpty())
                    return error;
            }
        }
        // Runs once after the last page, on the same run object that all the copy calls shared.
        return applyImageMapRefs(run, document);
    };

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    status = work();
    // A release that fails counts as a failed import and takes the same way back as an error from
    // the work itself.
    if (status.isEmpty() && !savepoint.release())
        status = pageImportTr("Import se nepodařilo dokončit: ")
            + storeErrorText(document.connection().lastError(), document.fileName());
    QGuiApplication::restoreOverrideCursor();

    if (!status.isEmpty()) {
        // Nothing of the import stays: its rows, its style sheet, its files.
        savepoint.rollback();
        // The files go after the rows that referred to them have been rolled back.
        run.media.removeCreated();
        document.transactionFiles.settleRecord();
        // The record and the page cache in memory may still describe the undone import, so both
        // are read again before a page is looked up and made active.
        document.reloadDocumentRecord();
        document.reloadPageCache();
        document.setActPage(document.pageRecord(previousPage) ? previousPage : document.actPageId());
        return status;
    }
    // A later revert of the document takes the copied files away with its rows.
    for (const QString &file : pageImportWrittenFiles(run.media.created))
        document.transactionFiles.written(file);
    // Filled only after success, so the caller never gets ids of pages whose replacement was
    // undone. Both output pointers may be null, and both add to what the caller already has.
    if (replacedIds)
        *replacedIds << replaced;
    if (leftOut)
        *leftOut += run.leftOut;
    return QString();
}

QString runImportZTPages(QList<int> &replacedIds, QString *notice)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return QStringLiteral("-");
    QString path = QFileDialog::getOpenFileName(dialogParentWindow(), pageImportTr("Zvol vstupní soubor ZT"),
                                                dataDocumentsDir(), pageImportTr("Vstupní soubor ZT (*.zt)"));
    if (path.isEmpty())
        return QStringLiteral("-");

    // The master pages of the open document by position.
    QList<BalancedSortTreePage *> targetKeys;
    // The cache key is the page id. These keys are allocated once, lent to each page selection
    // dialog and freed after the loop.
    for (auto it = document->pageCache().cbegin(); it != document->pageCache().cend(); ++it)
        if (it.value()->sub.isEmpty())
            targetKeys << new BalancedSortTreePage(it.key(), it.value()->ord);
    const QVector<BalancedSortTreePage *> targets = sortPagesByOrd(targetKeys);

    // Path and mode live outside the loop, so after a step back the first dialog shows the earlier
    // choices again.
    int mode = -1;
    QString result;
    QString upgradedCopy;
    for (;;) {
        auto *dialog = new ImportZTDialog(mode, dialogMainWindow());
        dialog->inputPath = path;
        const int answer = execModalDialog(dialog);
        path = dialog->inputPath;
        mode = dialog->placementMode();
        delete dialog;
        if (answer != QDialog::Accepted || path.isEmpty()) {
            result = QStringLiteral("-");
            break;
        }
        // The connection name is reused in each round, so it has to be removed before the next
        // addDatabase call.
        const QString connection = QStringLiteral("qt_sql_import_connection");
        bool back = false;
        {
            // The inner block ends the life of this handle before removeDatabase runs; Qt requires
            // that no handle to a connection is left at that point. The error branch reaches the
            // same state by assigning an empty handle.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            // The source is only read; an older one through an up-to-date copy.
            QString reason;
            const QString error = openSourceDatabase(db, path, &upgradedCopy, false, &reason);
            if (!error.isEmpty()) {
                result = pageImportTr("Vstupní soubor nelze otevřít.\nChyba: ") + reason;
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(connection);
                break;
            }
            auto *pages = new ImportZTPages(mode, &db, targets, QFileInfo(path).absolutePath() + QLatin1Char('/'),
                                            &replacedIds, dialogMainWindow());
            // Any other status is an error found by the constructor; the dialog is then not shown
            // and the text becomes the result.
            if (pages->status == QLatin1String("-"))
                execModalDialog(pages);
            back = pages->backRequested;
            result = pages->status;
            if (notice)
                *notice = pages->leftOutNotice;
            delete pages;
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        // The upgraded copy is deleted only after its connection is closed, as some platforms
        // refuse to delete an open file. Clearing the name keeps the next round from deleting it
        // again.
        if (!upgradedCopy.isEmpty())
            QFile::remove(upgradedCopy);
        upgradedCopy.clear();
        // Only the back button leads to another round; a finished, failed or cancelled import ends
        // here with its status.
        if (!back)
            break;
    }
    qDeleteAll(targetKeys);
    return result;
}

} // namespace zt
