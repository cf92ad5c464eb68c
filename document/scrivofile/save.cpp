// Save and revert of the open document: the commit that ends the running
// transaction and begins the next, the rollback, the unsaved-work question and
// the write probe.

#include "document/scrivofile.h"

#include "common/files/diskfull.h"
#include "common/files/fileaccessreport.h"
#include "common/files/writefailure.h"
#include "common/dialogs/modaldialogs.h"
#include "document/documenthost.h"
#include "document/database/deferredjournal.h"
#include "document/records/pagecacherecord.h"
#include "document/history/undolog.h"

#include <QFileInfo>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>


namespace zt {

bool ScrivoFile::commit()
{
    dropAutosaveTimer();
    if (!database.isOpen())
        return false;
    if (transactionLost()) {
        // SQLite ended the transaction after a failed write nobody reported.
        recoverLostTransaction(connectionMessage());
        armAutosaveForPeriod();
        return false;
    }
    if (!readOnly && holdsWrites()) {
        QString obstacle = commitObstacle();
        if (obstacle.isEmpty())
            obstacle = reserveCommitRoom();
        if (!obstacle.isEmpty()) {
            reportKeptWork(obstacle);
            // The next automatic save tries again.
            armAutosaveForPeriod();
            return false;
        }
    }
    // The check reads the file on a connection of its own, which would keep the
    // commit from its lock; it starts again afterwards.
    const bool wasChecking = isCheckingInBackground();
    stopBackgroundCheck();
    const bool picturesWritten = readOnly || writePictureEdits();
    const signed char linksBefore = imageMapLinksState;
    if (imageMapLinksState < 0)
        imageMapLinksState = 1;
    m_commitAllowed = true;
    const bool committed = database.commit();
    m_commitAllowed = false;
    if (!committed) {
        imageMapLinksState = linksBefore;
        return reportFailedCommit();
    }
    transactionFiles.committed(database);
    database.transaction();
    for (PageCacheRecord *page : qAsConst(pages))
        if (page->previewState < 0)
            page->previewState = 0;
    if (undoLog)
        undoLog->clear();
    changesAtTransactionStart = totalChanges();
    if (unsavedChanges > 0)
        modifiedSinceOpen = true;
    unsavedChanges = 0;
    notifyUnsavedChangeChanged();
    lastSaveTime = QDateTime::currentMSecsSinceEpoch();
    armAutosaveForPeriod();
    reportUnstoredAfterSave();
    if (wasChecking)
        checkInBackground();
    return picturesWritten;
}

// SQLite keeps the transaction when a commit cannot get its lock (another
// connection still reads or holds the file) and throws it away after a write
// error while committing. Either way the document ends inside a transaction:
// the kept one with its work, or a new one after the loss is reported.
bool ScrivoFile::reportFailedCommit()
{
    // A journal that could not be written makes the commit busy; the work stays.
    const QString journalFailure = takeJournalWriteFailure(m_journalPath);
    const QString folder = QFileInfo(m_fileName).absolutePath();
    const QString reason = !journalFailure.isEmpty()
        ? tr("Na disku není dost místa pro uložení.") + QLatin1Char(' ') + diskFullText(folder)
        : storeErrorText(database.lastError(), m_fileName);
    if (transactionLost()) {
        database.transaction();
        afterDiscard();
        m_unstored.clear();
        m_failureShown = false;
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Dokument se nepodařilo uložit.") + QLatin1Char('\n') + reason + QLatin1Char('\n')
                          + fileStateInWords(m_fileName) + QLatin1Char('\n')
                          + tr("Neuložené změny byly ztraceny."),
                      QMessageBox::Ok);
    } else {
        reportKeptWork(reason);
    }
    // The next automatic save tries again.
    armAutosaveForPeriod();
    return false;
}

void ScrivoFile::afterDiscard()
{
    transactionFiles.discarded();
    if (imageMapLinksState < 0)
        imageMapLinksState = 0;
    // A preview written in the discarded transaction is gone.
    for (PageCacheRecord *page : qAsConst(pages))
        if (page->previewState < 0)
            page->previewState = 1;
    if (undoLog)
        undoLog->clear();
    changesAtTransactionStart = totalChanges();
    unsavedChanges = 0;
    notifyUnsavedChangeChanged();
    DocumentHost *host = documentHost();
    if (host) {
        const QList<int> ids = host->itemObjectIds();
        for (int id : ids) {
            QSqlQuery q(database);
            q.prepare(QStringLiteral("select id from items where id = :id;"));
            q.bindValue(QStringLiteral(":id"), id);
            if (q.exec() && q.next())
                continue;
            host->dropItemObject(id);
        }
    }
    reloadPageCache();
    loadPreferences();
    loadChapters();
}

void ScrivoFile::revertChanges()
{
    if (!database.isOpen())
        return;
    if (DocumentHost *host = documentHost()) {
        host->dropPendingPictureEdits();
        host->discardFreeHand();
    }
    database.rollback();
    database.transaction();
    afterDiscard();
    m_unstored.clear();
    m_failureShown = false;
}

bool ScrivoFile::hasUnsavedChanges() const
{
    return !readOnly && (hasUnsavedWork() || unsavedChanges == -1);
}

bool ScrivoFile::hasUnsavedWork() const
{
    // unsavedChanges -1: only page previews were written since the last save.
    if (readOnly)
        return false;
    if (unsavedChanges > 0)
        return true;
    if (DocumentHost *host = documentHost()) {
        if (host->freeHandChanged())
            return true;
        if (currentDocument() == this && host->hasPendingPictureEdits(host->loginSession().login))
            return true;
    }
    return false;
}

// The trial delete runs inside a savepoint and is rolled back to it, so the
// document's uncommitted work and the clearing of image-map links stay. The
// write lock the delete took is held until the transaction ends; when the
// transaction holds no work, it ends at once so that other processes may write.
bool ScrivoFile::isWriteBlocked()
{
    const bool clean = totalChanges() == changesAtTransactionStart;
    QSqlQuery q(database);
    q.exec(QStringLiteral("SAVEPOINT write_probe;"));
    const bool deleted = q.exec(QStringLiteral("delete from page_previews"));
    const bool blocked = !deleted && !isReadOnlyError(q);
    q.exec(QStringLiteral("ROLLBACK TO write_probe;"));
    q.exec(QStringLiteral("RELEASE write_probe;"));
    q.finish();
    if (clean) {
        if (imageMapLinksState < 0)
            imageMapLinksState = 0;
        database.rollback();
        database.transaction();
        changesAtTransactionStart = totalChanges();
    }
    return blocked;
}

qint64 ScrivoFile::totalChanges() const
{
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("select total_changes()")) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

bool isReadOnlyError(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    return error.isValid() && error.type() == QSqlError::ConnectionError
        && error.nativeErrorCode() == QLatin1String("8");
}

} // namespace zt
