// The open document's lifetime: the placeholder, new and open constructors, the
// reset, saving and automatic saving, and the destructor.

#include "document/scrivofile.h"

#include "config/prefs.h"
#include "common/files/diskfull.h"
#include "common/files/fileaccessreport.h"
#include "config/debuglog.h"
#include "common/files/temporaries.h"
#include "common/files/writtenrecord.h"
#include "document/files/rowsnamefile.h"
#include "common/dialogs/modaldialogs.h"
#include "document/files/documentcheck.h"
#include "document/documenthost.h"
#include "document/database/deferredjournal.h"
#include "document/database/documentschema.h"
#include "document/database/pagereferenceindexes.h"
#include "document/database/schemaupgrade.h"
#include "document/database/statementcache.h"
#include "document/records/syncid.h"
#include "document/history/undolog.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTimer>
#include <QVariant>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zt {

namespace {

ScrivoFile *scrivofileCurrent = nullptr;

} // namespace

ScrivoFile::ScrivoFile(QObject *parent) : QObject(parent)
{
    readOnly = true;
}

ScrivoFile::ScrivoFile(const DocumentRecord &document, QObject *parent) : QObject(parent)
{
    readOnly = true;
    m_document = document;
}

ScrivoFile::ScrivoFile(const QString &path, const DocumentRecord &document, QObject *parent)
    : QObject(parent)
{
    m_fileName = path;
    m_document = document;
    const QFileInfo target(path);
    QString temporary;
    QString error;
    // What an interrupted creation left in the folder goes first.
    removeStaleTemporaries(target.absolutePath());
    // The name is taken in the same folder, so the finished file can be renamed
    // into place on the same file system. It is held open until it is in place,
    // so that a creation in another process does not take it for a leftover.
    QFile reserved;
    if (openNewTemporary(reserved, target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                       + QLatin1Char('.'),
                         TemporaryName::SixLettersOrDigits))
        temporary = reserved.fileName();
    else
        error = reserved.errorString();
    const bool built = !temporary.isEmpty() && buildNewFile(temporary, &error);
    if (!built)
        reserved.close();
    if (!temporary.isEmpty() && !built) {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
    }
    if (!built) {
        if (!error.isNull())
            modalCritical(dialogParentWindow(), tr("Chyba"),
                          tr("Dokument %1 se nepodařilo vytvořit.").arg(QDir::toNativeSeparators(path))
                              + QLatin1Char('\n') + error + QLatin1Char('\n') + fileAccessReport(path),
                          QMessageBox::Ok);
        return;
    }
    // A journal left beside an older file of that name would be played back into
    // the new one.
    QFile::remove(path + QStringLiteral("-journal"));
    const bool renamed =
        ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
    const int renameError = errno;
    // Closed before the document's connection opens: closing a descriptor of
    // the file would drop the locks SQLite holds on it.
    reserved.close();
    if (!renamed) {
        const QString reason = QString::fromLocal8Bit(strerror(renameError));
        QFile::remove(temporary);
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Dokument %1 se nepodařilo vytvořit.").arg(QDir::toNativeSeparators(path))
                          + QLatin1Char('\n') + reason + QLatin1Char('\n') + fileAccessReport(path),
                      QMessageBox::Ok);
        return;
    }
    syncFolderOf(path);
    if (!openConnection(path, false))
        return;
    transactionFiles.setDocumentPath(path);
    database.transaction();
    reloadPageCache();
    undoLog = new UndoLog(database);
    commit();
    createdHere = true;
}

bool ScrivoFile::buildNewFile(const QString &temporary, QString *error)
{
    static QAtomicInt counter;
    const QString name = QStringLiteral("zt_new_document_%1").arg(counter.fetchAndAddRelaxed(1));
    bool built = false;
    {
        if (!openConnection(temporary, false, name)) {
            *error = QString(); // already reported
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
        m_commitAllowed = true;
        createDocumentSchema(database);
        ensurePageReferenceIndexes(database);
        ensureItemTypeIndex(database);
        ensureIconPictureIndex(database);
        m_commitAllowed = false;
        database.transaction();
        insertDocument();
        ensureDefaultCategories();
        // Statements of the layout fail without a word; the rows show whether it
        // was all made.
        QSqlQuery q(database);
        const bool complete = m_actPageId > 0 && q.exec(QStringLiteral("select count(*) from categories"))
            && q.next() && q.value(0).toInt() == 6;
        if (!complete)
            *error = q.lastError().isValid() ? q.lastError().text() : connectionMessage();
        q.finish();
        m_commitAllowed = true;
        built = complete && database.commit();
        m_commitAllowed = false;
        if (complete && !built)
            *error = database.lastError().text();
        if (!built)
            database.rollback();
        forgetConnection();
        database.close();
        database = QSqlDatabase();
    }
    QSqlDatabase::removeDatabase(name);
    if (built) {
        const DocumentFileCheck check = checkDocumentFile(temporary, false);
        if (check.result != DocumentFileCheck::Document) {
            *error = check.reason;
            built = false;
        }
    }
    if (error->isNull())
        *error = QLatin1String("");
    return built;
}

ScrivoFile::ScrivoFile(const QString &path, bool readOnlyFile, QObject *parent) : QObject(parent)
{
    m_fileName = path;
    readOnly = readOnlyFile;
    // A file that is not a document is refused before the connection is made:
    // the open document keeps the default connection, and the file stays as it is.
    const DocumentFileCheck check = checkDocumentFile(path, readOnlyFile);
    if (check.result == DocumentFileCheck::Damaged || isLostDocument(path, check)) {
        reportDamage(check.reason, false);
        return;
    }
    if (check.result != DocumentFileCheck::Document) {
        modalCritical(dialogParentWindow(), tr("Chyba"), refusedFileMessage(path, check),
                      QMessageBox::Ok);
        return;
    }
    // A file that did not open is reported once; nothing else is tried on it, so
    // the object stays without pages and without a current page.
    if (!openConnection(path, readOnlyFile))
        return;
    // The folder is written from now on: what an interrupted run left there
    // goes, and the files a killed run wrote for rows it never stored.
    if (!readOnlyFile) {
        removeStaleTemporaries(QFileInfo(path).absolutePath());
        removeStaleWrittenRecords(QFileInfo(path).absolutePath(), rowsNameFile);
        transactionFiles.setDocumentPath(path);
    }
    // Outside any transaction, so that each change of the layout commits by itself.
    m_commitAllowed = true;
    upgradeDocumentSchema(database);
    // The store reads every document in the newest layout; a file that could
    // not be brought to it is read through an upgraded copy.
    if (readOnlyFile && documentSchemaNeedsUpgrade(database) && !openUpgradedCopy(path)) {
        m_commitAllowed = false;
        return;
    }
    if (!readOnlyFile) {
        ensurePageReferenceIndexes(database);
        ensureItemTypeIndex(database);
        ensureIconPictureIndex(database);
    }
    m_commitAllowed = false;
    StatementCache::clearFor(database);
    database.transaction();
    m_documentId = 1;
    m_actPageId = pageIdAtOrd(1);
    reloadDocumentRecord();
    ensureDefaultCategories();
    reloadPageCache();
    loadPreferences();
    loadChapters();
    undoLog = new UndoLog(database);
    commit();
    // Small files had their pages checked above; larger ones are checked while
    // the user looks at the first page.
    if (QFileInfo(path).size() > quickCheckLimit)
        checkInBackground();
}

ScrivoFile *ScrivoFile::openFile(const QString &path, bool readOnlyFile, QObject *parent,
                                 QString *backupToOpen)
{
    auto *document = new ScrivoFile(path, readOnlyFile, parent);
    if (document->isOpen())
        return document;
    if (backupToOpen)
        *backupToOpen = document->backupChosen;
    delete document;
    return nullptr;
}

ScrivoFile::~ScrivoFile()
{
    stopBackgroundCheck();
    delete autosaveTimer;
    autosaveTimer = nullptr;
    m_preferences.clear();
    clearChapterCache();
    delete undoLog;
    undoLog = nullptr;
    if (database.isValid()) {
        forgetConnection();
        const QString name = database.connectionName();
        // Closing ends the running transaction without committing it.
        database.close();
        transactionFiles.closed();
        bool ours = false;
        {
            // Another document may already have taken the connection name; its
            // connection must stay registered.
            QSqlDatabase registered = QSqlDatabase::database(name, false);
            ours = registered.driver() == database.driver();
        }
        database = QSqlDatabase();
        if (ours)
            QSqlDatabase::removeDatabase(name);
    }
    if (titleUpdateState != 0)
        if (DocumentHost *host = documentHost())
            host->updateDocumentActions();
    if (scrivofileCurrent == this)
        setCurrentDocument(nullptr);
}

bool ScrivoFile::openConnection(const QString &path, bool readOnlyFile, const QString &name)
{
    // The layer that keeps the journal in memory must be in place before the
    // connection opens.
    installDeferredJournals();
    database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(path);
    if (readOnlyFile)
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_ENABLE_SHARED_CACHE"));
    if (database.open()) {
        prepareConnection();
        return true;
    }
    // The driver's words are English: they go to the debug log.
    debugLog(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), database.lastError().text()));
    const WriteFailure failure =
        judgeWriteFailure(database.lastError().nativeErrorCode().toInt(), 0);
    modalCritical(dialogParentWindow(), tr("Chyba"),
                  tr("Dokument %1 se nepodařilo otevřít.").arg(QDir::toNativeSeparators(path)) + QLatin1Char('\n')
                      + (failure == WriteFailure::DiskFull ? diskFullText(QFileInfo(path).absolutePath())
                                                           : fileAccessReport(path)),
                  QMessageBox::Ok);
    return false;
}

void ScrivoFile::reset(const DocumentRecord &document)
{
    if (!database.isOpen())
        return;
    if (imageMapLinksState < 0)
        imageMapLinksState = 0;
    database.rollback();
    transactionFiles.closed();
    // No kept statement may hold a table the layout drops.
    StatementCache::clearFor(database);
    // The layout is laid inside a transaction like any other change: SQLite
    // drops and makes tables transactionally, so the file keeps its saved
    // content until the next save commits the new one, and a kill or a power
    // cut meanwhile leaves the document as it was saved.
    database.transaction();
    changesAtTransactionStart = totalChanges();
    createDocumentSchema(database);
    ensurePageReferenceIndexes(database);
    ensureItemTypeIndex(database);
    ensureIconPictureIndex(database);
    // Dropping the items table took the undo triggers with it.
    if (undoLog) {
        undoLog->createTriggers();
        undoLog->clear();
    }
    // Statements kept for the old tables would be prepared again anyway.
    StatementCache::clearFor(database);
    m_document = document;
    insertDocument();
    ensureDefaultCategories();
    reloadPageCache();
    loadPreferences();
    loadChapters();
    markChanged(m_actPageId);
}

void ScrivoFile::insertDocument()
{
    ensureBodyStyle(m_document.styles);
    {
        QSqlQuery q(database);
        q.prepare(QStringLiteral("insert into documents(name, desc, dbl_pg, txt2img, width, height, "
                                 "styles, start_page, assoc_zt_file, bgcol1, sync_id)\n"
                                 "values(:name, :desc, :dblPg, :txt2img, :width, :height, :styles, "
                                 ":startPage, :assoc, :bgcol1, :syncId);"));
        q.bindValue(QStringLiteral(":name"), textParam(m_document.name));
        q.bindValue(QStringLiteral(":desc"), textParam(m_document.desc));
        q.bindValue(QStringLiteral(":dblPg"), m_document.dblPg ? 1 : 0);
        q.bindValue(QStringLiteral(":txt2img"), m_document.txt2img ? 1 : 0);
        q.bindValue(QStringLiteral(":width"), m_document.width);
        q.bindValue(QStringLiteral(":height"), m_document.height);
        q.bindValue(QStringLiteral(":styles"), textParam(m_document.styles));
        q.bindValue(QStringLiteral(":startPage"), m_document.startPage);
        q.bindValue(QStringLiteral(":assoc"), textParam(m_document.assocZtFile));
        q.bindValue(QStringLiteral(":bgcol1"), textParam(m_document.bgcol1));
        q.bindValue(QStringLiteral(":syncId"), syncIdText(QByteArray()));
        q.exec();
    }
    m_documentId = 1;
    QSqlQuery q(database);
    q.prepare(QStringLiteral("insert into pages(doc_id, ord, scale, sync_id)\n"
                             "values(:docId, :ord, :scale, :syncId);"));
    q.bindValue(QStringLiteral(":docId"), m_documentId);
    q.bindValue(QStringLiteral(":ord"), 1);
    q.bindValue(QStringLiteral(":scale"), textParam(prefs().defaultScale));
    q.bindValue(QStringLiteral(":syncId"), syncIdText(QByteArray()));
    m_actPageId = q.exec() ? q.lastInsertId().toInt() : 0;
}

bool ScrivoFile::save()
{
    if (!database.isOpen())
        return false;
    bool layersSaved = true;
    if (DocumentHost *host = documentHost()) {
        host->updatePagePreview();
        layersSaved = host->saveFreeHandLayers(this);
    }
    // The rest of the work is stored all the same; the strokes that could not
    // be written stay unsaved and the save reports failure.
    const bool committed = commit();
    return committed && layersSaved;
}

void ScrivoFile::dropAutosaveTimer()
{
    if (!autosaveTimer)
        return;
    // The timer may be the one whose timeout is running this save.
    autosaveTimer->stop();
    autosaveTimer->disconnect(this);
    autosaveTimer->deleteLater();
    autosaveTimer = nullptr;
}

void ScrivoFile::armAutosave(qint64 interval)
{
    autosaveTimer = new QTimer;
    autosaveTimer->setSingleShot(true);
    autosaveTimer->setInterval(int(interval));
    connect(autosaveTimer, &QTimer::timeout, this, &ScrivoFile::save);
    autosaveTimer->start();
}

void ScrivoFile::armAutosaveForPeriod()
{
    const int period = prefs().autoSavePeriod;
    if (period >= 1 && period <= maxAutosaveMinutes)
        armAutosave(qint64(period) * 60000);
}

void ScrivoFile::restartAutosave()
{
    if (lastSaveTime == 0)
        return;
    dropAutosaveTimer();
    const int period = prefs().autoSavePeriod;
    if (period < 1 || period > maxAutosaveMinutes)
        return;
    const qint64 full = qint64(period) * 60000;
    const qint64 remaining = lastSaveTime + full - QDateTime::currentMSecsSinceEpoch();
    if (remaining <= 0) {
        save();
        return;
    }
    // A last save stamped in the future (the clock went back) waits one period.
    armAutosave(qMin(remaining, full));
}

ScrivoFile *currentDocument()
{
    return scrivofileCurrent;
}

void setCurrentDocument(ScrivoFile *document)
{
    // Strokes of the previous document must not reach the next one.
    if (document != scrivofileCurrent)
        if (DocumentHost *host = documentHost())
            host->discardFreeHand();
    scrivofileCurrent = document;
    setOpenDocumentCache(document);
    setOpenDocumentItemReads(document ? &document->m_rowReads : nullptr);
}

} // namespace zt

namespace zt {

void ScrivoFile::dropDetailGeometriesOf(int itemId)
{
    for (int i = detailGeometries.size() - 1; i >= 0; --i) {
        if (detailGeometries.at(i).itemIds.contains(itemId))
            detailGeometries.removeAt(i);
    }
}

} // namespace zt
