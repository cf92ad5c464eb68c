// What keeps the open document's work safe: the connection's durability and
// commit guard, the check of what a commit needs before it starts, the copy of
// the current content elsewhere, the record of writes that failed, the recovery
// after SQLite threw a transaction away, and the check for damaged pages.

#include "document/scrivofile.h"

#include "common/files/diskfull.h"
#include "common/files/fileaccessreport.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/savefile.h"
#include "common/files/writefailure.h"
#include "document/files/documentcheck.h"
#include "document/documenthost.h"
#include "document/database/checkpause.h"
#include "document/database/deferredjournal.h"
#include "document/database/statementcache.h"
#include "platform/threadpriority.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMessageBox>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zt {

namespace {

// The open documents by their connection's driver, to match failed queries to
// the document whose connection ran them.
QHash<const QSqlDriver *, ScrivoFile *> &scrivofilesafetyOwners()
{
    static QHash<const QSqlDriver *, ScrivoFile *> owners;
    return owners;
}

ScrivoFile::BackupLookup scrivofilesafetyBackupLookup = nullptr;

QString scrivofilesafetyTr(const char *text)
{
    return QCoreApplication::translate("ScrivoFile", text);
}

// The kind of change a statement makes, as the user would name it.
QString scrivofilesafetyDescribe(const QString &statement)
{
    static const QHash<QString, const char *> tables = {
        {QStringLiteral("items"), QT_TRANSLATE_NOOP("ScrivoFile", "položka")},
        {QStringLiteral("pages"), QT_TRANSLATE_NOOP("ScrivoFile", "stránka")},
        {QStringLiteral("documents"), QT_TRANSLATE_NOOP("ScrivoFile", "vlastnosti dokumentu")},
        {QStringLiteral("preferences"), QT_TRANSLATE_NOOP("ScrivoFile", "nastavení dokumentu")},
        {QStringLiteral("chapters"), QT_TRANSLATE_NOOP("ScrivoFile", "kapitola")},
        {QStringLiteral("page_previews"), QT_TRANSLATE_NOOP("ScrivoFile", "náhled stránky")},
        {QStringLiteral("image_maps"), QT_TRANSLATE_NOOP("ScrivoFile", "obrázková mapa")},
        {QStringLiteral("item_groups"), QT_TRANSLATE_NOOP("ScrivoFile", "skupina položek")},
        {QStringLiteral("categories"), QT_TRANSLATE_NOOP("ScrivoFile", "kategorie stránek")},
        {QStringLiteral("users"), QT_TRANSLATE_NOOP("ScrivoFile", "uživatel")},
        {QStringLiteral("photo_albums"), QT_TRANSLATE_NOOP("ScrivoFile", "fotoalbum")},
        {QStringLiteral("letter_coords"), QT_TRANSLATE_NOOP("ScrivoFile", "rozpoznaný text stránky")},
        {QStringLiteral("questions"), QT_TRANSLATE_NOOP("ScrivoFile", "otázka")},
        {QStringLiteral("answers"), QT_TRANSLATE_NOOP("ScrivoFile", "odpověď")},
        {QStringLiteral("web_files"), QT_TRANSLATE_NOOP("ScrivoFile", "soubory webové položky")},
    };
    const QStringList words = statement.simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString verb;
    QString table;
    if (!words.isEmpty()) {
        const QString &first = words.first();
        int at = 1;
        if (first == QLatin1String("insert") || first == QLatin1String("replace")) {
            verb = scrivofilesafetyTr("vložení");
            if (words.value(at) == QLatin1String("or"))
                at += 2;
            at += 1; // into
        } else if (first == QLatin1String("update")) {
            verb = scrivofilesafetyTr("změna");
        } else if (first == QLatin1String("delete")) {
            verb = scrivofilesafetyTr("smazání");
            at += 1; // from
        }
        table = words.value(at);
        const int paren = table.indexOf(QLatin1Char('('));
        if (paren >= 0)
            table.truncate(paren);
    }
    if (verb.isEmpty())
        return scrivofilesafetyTr("úprava dokumentu");
    const char *name = tables.value(table, nullptr);
    return name ? verb + QStringLiteral(" (") + scrivofilesafetyTr(name) + QLatin1Char(')') : verb;
}

QString scrivofilesafetySize(qint64 bytes)
{
    return QLocale().formattedDataSize(qMax<qint64>(0, bytes));
}

} // namespace

// Runs SQLite's quick check on a read-only connection of its own; a save stops it
// through SQLite's interrupt, which is safe from another thread.
class ScrivoFile::BackgroundCheck : public QThread {
public:
    explicit BackgroundCheck(const QString &path) : m_path(path) {}

    void stop()
    {
        QMutexLocker lock(&m_mutex);
        m_stopped = true;
        if (m_handle)
            sqlite3_interrupt(m_handle);
        m_pause.stop();
    }
    CheckPause &pause() { return m_pause; }
    bool stopped() const { return m_stopped; }
    QString result() const { return m_result; }

protected:
    void run() override
    {
        // The check reads the whole file while the teacher edits: it takes the
        // processor and the disk only when the program thread does not need them.
        lowerCurrentThreadPriority(QThread::LowestPriority);
        lowerCurrentThreadIoPriority();
        // Its reads also wait while the teacher edits, and go on once the
        // document has been idle for a moment.
        CheckPause::setForCurrentThread(&m_pause);
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db, SQLITE_OPEN_READONLY,
                            CheckPause::checkVfsName())
            != SQLITE_OK) {
            m_result = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_close(db);
            return;
        }
        {
            QMutexLocker lock(&m_mutex);
            m_handle = db;
            if (m_stopped)
                sqlite3_interrupt(db);
        }
        // The check reads every page once: a page cache of the default 2 MB
        // would only add to what the program holds while it opens the document.
        sqlite3_exec(db, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
        QStringList lines;
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(20)", -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            lines << QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        {
            QMutexLocker lock(&m_mutex);
            m_handle = nullptr;
        }
        sqlite3_close(db);
        m_result = lines.join(QLatin1Char('\n'));
    }

private:
    QString m_path;
    QMutex m_mutex;
    sqlite3 *m_handle = nullptr;
    bool m_stopped = false;
    QString m_result;
    CheckPause m_pause;
};

void ScrivoFile::prepareConnection()
{
    auto *handle = static_cast<sqlite3 *>(sqliteHandle());
    if (!handle)
        return;
    scrivofilesafetyOwners().insert(database.driver(), this);
    // The store's frequent statements are prepared once per connection.
    StatementCache::attach(database);
    QSqlQuery q(database);
    // After the journal is deleted the folder is synced too, so a save that has
    // returned survives a power cut.
    q.exec(QStringLiteral("PRAGMA synchronous = EXTRA"));
    // The work between two saves stays off the disk: changed pages are kept in
    // memory rather than written into the file before the commit, the undo log
    // and the statement journals live in memory, and the journal is written out
    // only when the commit syncs it. A disk that fills meanwhile then cannot make
    // SQLite throw the running transaction away; it can only stop a save.
    q.exec(QStringLiteral("PRAGMA cache_spill = OFF"));
    q.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    m_journalPath = QString::fromUtf8(sqlite3_db_filename(handle, "main"));
    deferJournalOf(m_journalPath);
    sqlite3_commit_hook(handle, &ScrivoFile::commitGuard, this);
}

void ScrivoFile::forgetConnection()
{
    // The kept statements go before the connection closes.
    StatementCache::detach(database);
    if (auto *handle = static_cast<sqlite3 *>(sqliteHandle()))
        sqlite3_commit_hook(handle, nullptr, nullptr);
    if (!m_journalPath.isEmpty())
        stopDeferringJournalOf(m_journalPath);
    m_journalPath.clear();
    auto &owners = scrivofilesafetyOwners();
    for (auto it = owners.begin(); it != owners.end();) {
        if (it.value() == this)
            it = owners.erase(it);
        else
            ++it;
    }
}

// Without a transaction SQLite commits every statement by itself. The document
// never works so: after SQLite threw its transaction away, a write that would
// reach the file on its own is turned back, until the document has begun anew.
int ScrivoFile::commitGuard(void *document)
{
    return static_cast<ScrivoFile *>(document)->m_commitAllowed ? 0 : 1;
}

void *ScrivoFile::sqliteHandle() const
{
    if (!database.isValid() || !database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

QString ScrivoFile::connectionMessage() const
{
    auto *handle = static_cast<sqlite3 *>(sqliteHandle());
    return handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString();
}

bool ScrivoFile::transactionLost() const
{
    auto *handle = static_cast<sqlite3 *>(sqliteHandle());
    return database.isOpen() && handle && sqlite3_get_autocommit(handle) != 0;
}

bool ScrivoFile::holdsWrites() const
{
    auto *handle = static_cast<sqlite3 *>(sqliteHandle());
    return handle && sqlite3_txn_state(handle, "main") == SQLITE_TXN_WRITE;
}

void ScrivoFile::recoverLostTransaction(const QString &reason)
{
    database.transaction();
    afterDiscard();
    m_unstored.clear();
    m_failureShown = false;
    modalCritical(dialogParentWindow(), tr("Chyba"),
                  tr("Databáze při chybě zápisu sama zrušila neuložené změny dokumentu.") + QLatin1Char('\n')
                      + reason + QLatin1Char('\n') + fileStateInWords(m_fileName) + QLatin1Char('\n')
                      + tr("Neuložené změny byly ztraceny."),
                  QMessageBox::Ok);
}

QString ScrivoFile::commitObstacle() const
{
    const QFileInfo file(m_fileName);
    const QString folder = file.absolutePath();
    // The file, then its folder, where the journal that makes the commit safe
    // is made and removed: a disk mounted read-only, a file or folder the user
    // may not write. A full disk is measured below.
    for (const QString &path : {file.absoluteFilePath(), folder}) {
        const int obstacle = writeObstacle(path);
        if (obstacle != 0 && !isDiskFullError(obstacle))
            return writeFailureCause(path, obstacle);
    }
    qint64 pageSize = 0;
    qint64 pageCount = 0;
    transactionPages(pageSize, pageCount);
    // The commit writes out the journal held in memory (the old content of every
    // changed page) with the first page added, and then the grown file.
    const qint64 size = file.size();
    const qint64 growth = qMax<qint64>(0, pageCount * pageSize - size);
    const qint64 journalBytes = pendingJournalBytes(m_journalPath);
    const qint64 needed = growth + journalBytes + 4 * pageSize + 256 * 1024;
    const qint64 room = roomToGrow(folder, size);
    if (room >= 0 && room < needed)
        return tr("Na disku není dost místa: uložení potřebuje %1, k dispozici je %2.")
            .arg(scrivofilesafetySize(needed), scrivofilesafetySize(room));
    const QFileInfo journal(m_fileName + QStringLiteral("-journal"));
    const qint64 journalRoom = roomToGrow(folder, journal.exists() ? journal.size() : 0);
    if (journalRoom >= 0 && journalRoom < journalBytes + 2 * pageSize + 4096)
        return tr("Pomocný soubor uložení už nemůže růst.");
    return QString();
}

void ScrivoFile::transactionPages(qint64 &pageSize, qint64 &pageCount) const
{
    pageSize = 0;
    pageCount = 0;
    QSqlQuery q(database);
    if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
        pageSize = q.value(0).toLongLong();
    if (q.exec(QStringLiteral("PRAGMA page_count")) && q.next())
        pageCount = q.value(0).toLongLong();
}

// The check above says whether there is room now; another program may take it
// in the next moment, while SQLite writes. SQLite throws the transaction away
// when a write into the file finds the disk full, so the room is taken first:
// the journal's (written at the commit's first sync, with the first page and
// its header added) and then the file's own up to its new size. The order
// matters to no one but a watcher of the file: the file is touched last.
QString ScrivoFile::reserveCommitRoom() const
{
    qint64 pageSize = 0;
    qint64 pageCount = 0;
    transactionPages(pageSize, pageCount);
    if (pageSize <= 0 || pageCount <= 0)
        return QString();
    const QString file = m_journalPath.isEmpty() ? m_fileName : m_journalPath;
    const QString journal = file + QStringLiteral("-journal");
    const qint64 journalBytes = pendingJournalBytes(m_journalPath) + 2 * (pageSize + 8) + 4096;
    const auto noRoom = [](int error) {
        return error == ENOSPC || error == EDQUOT || error == EFBIG;
    };
    const int journalError = reserveRoomInOpenFile(journal, journalBytes);
    if (noRoom(journalError))
        return tr("Na disku není dost místa pro uložení.") + QLatin1Char(' ')
            + (isDiskFullError(journalError) ? diskFullText(QFileInfo(m_fileName).absolutePath())
                                   : QString::fromLocal8Bit(strerror(journalError)));
    const int fileError = reserveRoomInOpenFile(file, pageCount * pageSize);
    if (noRoom(fileError)) {
        // The journal's room goes back while the work waits.
        releaseRoomInOpenFile(journal);
        return tr("Na disku není dost místa pro uložení.") + QLatin1Char(' ')
            + (isDiskFullError(fileError) ? diskFullText(QFileInfo(m_fileName).absolutePath())
                                   : QString::fromLocal8Bit(strerror(fileError)));
    }
    return QString();
}

void ScrivoFile::reportKeptWork(const QString &reason)
{
    QMessageBox box(QMessageBox::Critical, tr("Chyba"),
                    tr("Dokument se nepodařilo uložit.") + QLatin1Char('\n') + reason + QLatin1Char('\n')
                        + fileStateInWords(m_fileName) + QLatin1Char('\n')
                        + tr("Neuložené změny zůstávají v otevřeném dokumentu. Uložte jeho kopii jinam, "
                             "nebo odstraňte příčinu a uložte znovu."),
                    QMessageBox::Save | QMessageBox::Ok, dialogParentWindow());
    box.button(QMessageBox::Save)->setText(tr("Uložit kopii jinam…"));
    box.setDefaultButton(QMessageBox::Save);
    execDialogOnStack(&box);
    if (box.clickedButton() == box.button(QMessageBox::Save))
        offerCopyElsewhere();
}

void ScrivoFile::reportUnstoredAfterSave()
{
    const QStringList lines = unstoredChanges();
    m_unstored.clear();
    m_failureShown = false;
    if (lines.isEmpty())
        return;
    const QString text = tr("Dokument byl uložen, ale tyto změny se nepodařilo zapsat a v souboru nejsou:")
        + QStringLiteral("\n– ") + lines.join(QStringLiteral("\n– "));
    if (DocumentHost *host = documentHost())
        host->reportWriteFailure(text);
    else
        modalWarning(dialogParentWindow(), tr("Chyba"), text, QMessageBox::Ok);
}

QStringList ScrivoFile::unstoredChanges() const
{
    QStringList kinds;
    QHash<QString, int> counts;
    for (const QString &what : m_unstored) {
        if (!counts.contains(what))
            kinds << what;
        ++counts[what];
    }
    QStringList lines;
    for (const QString &kind : qAsConst(kinds))
        lines << (counts.value(kind) > 1 ? kind + QStringLiteral(" × ") + QString::number(counts.value(kind))
                                         : kind);
    return lines;
}

void ScrivoFile::noteFailedWrite(const QSqlError &error, const QString &statement)
{
    // A read-only document writes nothing by design.
    if (!database.isOpen() || readOnly)
        return;
    const QString first = statement.simplified().section(QLatin1Char(' '), 0, 0).toLower();
    if (first == QLatin1String("select") || first == QLatin1String("pragma"))
        return;
    if (transactionLost()) {
        recoverLostTransaction(storeErrorText(error, m_fileName));
        return;
    }
    m_unstored << scrivofilesafetyDescribe(statement);
    if (m_failureShown)
        return;
    m_failureShown = true;
    const QString text = tr("Změnu se nepodařilo zapsat do dokumentu: %1.").arg(m_unstored.last())
        + QLatin1Char('\n') + storeErrorText(error, m_fileName) + QLatin1Char('\n')
        + tr("Při uložení se dozvíte, které změny v souboru chybějí.");
    if (DocumentHost *host = documentHost())
        host->reportWriteFailure(text);
    else
        modalCritical(dialogParentWindow(), tr("Chyba"), text, QMessageBox::Ok);
}

void ScrivoFile::noteFailedWrite(const QSqlQuery &query)
{
    ScrivoFile *owner = scrivofilesafetyOwners().value(query.driver(), nullptr);
    if (owner)
        owner->noteFailedWrite(query.lastError(), query.lastQuery());
}

bool execDocumentWrite(QSqlQuery &query)
{
    noteDocumentEdit();
    const bool ok = query.exec();
    if (!ok)
        ScrivoFile::noteFailedWrite(query);
    return ok;
}

bool execDocumentWrite(QSqlQuery &query, const QString &statement)
{
    noteDocumentEdit();
    const bool ok = query.exec(statement);
    if (!ok)
        ScrivoFile::noteFailedWrite(query);
    return ok;
}

bool ScrivoFile::saveCopyAs(const QString &path, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    auto *handle = static_cast<sqlite3 *>(sqliteHandle());
    if (!database.isOpen() || !handle)
        return fail(tr("Žádný dokument není otevřen."));
    const QFileInfo target(path);
    const QFileInfo open(m_fileName);
    const QString targetPath = target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
    if (targetPath == open.canonicalFilePath() || targetPath == open.absoluteFilePath())
        return fail(tr("Kopii nelze uložit přes otevřený dokument."));
    // The pages as the connection sees them, with the unsaved changes.
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(handle, "main", &size, 0);
    if (!bytes)
        return fail(QString::fromUtf8(sqlite3_errmsg(handle)));
    if (size > INT_MAX) {
        sqlite3_free(bytes);
        return fail(tr("Dokument je na kopii příliš velký."));
    }
    QString reason;
    const bool written = saveFileWhole(
        path, QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), int(size)), &reason);
    sqlite3_free(bytes);
    if (!written)
        return fail(reason);
    const DocumentFileCheck check = checkDocumentFile(path, true);
    if (check.result != DocumentFileCheck::Document)
        return fail(refusedFileMessage(path, check));
    syncFolderOf(path);
    return true;
}

int ScrivoFile::writeRescueCopy(const QString &path, QString *error) const
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return -1;
    };
    auto *handle = static_cast<sqlite3 *>(sqliteHandle());
    if (readOnly || !handle)
        return 0;
    if (unsavedChanges == 0 && sqlite3_txn_state(handle, "main") != SQLITE_TXN_WRITE)
        return 0;
    // The pages as the connection sees them, with the running transaction's
    // changes (SQLite's online backup refuses a source inside a write
    // transaction).
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(handle, "main", &size, 0);
    if (!bytes)
        return fail(QString::fromUtf8(sqlite3_errmsg(handle)));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    bool written = fd >= 0;
    for (sqlite3_int64 done = 0; written && done < size;) {
        const ssize_t n = ::write(fd, bytes + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += n > 0 ? n : 0;
    }
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    sqlite3_free(bytes);
    written = written && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return written ? 1 : fail(reason);
}

bool ScrivoFile::offerCopyElsewhere()
{
    const QFileInfo open(m_fileName);
    QFileDialog dialog(dialogParentWindow(), tr("Uložit kopii dokumentu"),
                       QDir::homePath() + QLatin1Char('/') + open.completeBaseName() + tr(" (kopie).zt"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("Dokumenty ZT (*.zt)"));
    dialog.setDefaultSuffix(QStringLiteral("zt"));
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return false;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return false;
    QString reason;
    if (!saveCopyAs(path, &reason)) {
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Kopii dokumentu se nepodařilo uložit.") + QLatin1Char('\n') + reason, QMessageBox::Ok);
        return false;
    }
    modalInformation(dialogParentWindow(), tr("Kopie dokumentu"),
                     tr("Kopie dokumentu i s neuloženými změnami je uložena v souboru %1.")
                         .arg(QDir::toNativeSeparators(path)),
                     QMessageBox::Ok);
    return true;
}

void ScrivoFile::setBackupLookup(BackupLookup lookup)
{
    scrivofilesafetyBackupLookup = lookup;
}

// A file cut short or overwritten from its first byte no longer reads as a
// database at all, or as one without the document's tables; when it was a
// document of this program all the same, it is damaged, and its backups are
// what the user needs. It was one when dated backups of it exist, or when it
// bears a document's name and lies beside the folders the program makes beside
// its documents (the media of its items, its backups).
bool ScrivoFile::isLostDocument(const QString &path, const DocumentFileCheck &check)
{
    if (check.result != DocumentFileCheck::NotDatabase && check.result != DocumentFileCheck::NotDocument)
        return false;
    if (scrivofilesafetyBackupLookup && !scrivofilesafetyBackupLookup(path).isEmpty())
        return true;
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("zt"), Qt::CaseInsensitive) != 0)
        return false;
    const QDir folder = info.absoluteDir();
    if (QFileInfo(folder.filePath(QStringLiteral("images"))).isDir())
        return true;
    const QDir backups(folder.filePath(QStringLiteral("bak")));
    for (const QString &day : backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo(backups.filePath(day + QLatin1Char('/') + info.fileName())).isFile())
            return true;
    return false;
}

void ScrivoFile::reportDamage(const QString &reason, bool opened)
{
    DocumentFileCheck check;
    check.result = DocumentFileCheck::Damaged;
    check.reason = reason;
    QString text = refusedFileMessage(m_fileName, check) + QLatin1Char('\n')
        + (opened ? tr("Poškozené části dokumentu se při další práci mohou ztratit. Uložte si jeho kopii "
                       "jinam a obraťte se na správce.")
                  : tr("Dokument nebyl otevřen."));
    const QString backup = scrivofilesafetyBackupLookup ? scrivofilesafetyBackupLookup(m_fileName) : QString();
    if (!backup.isEmpty())
        text += QLatin1Char('\n') + tr("Nejnovější záloha: %1").arg(QDir::toNativeSeparators(backup));
    QMessageBox box(QMessageBox::Warning, tr("Poškozený dokument"), text, QMessageBox::Ok, dialogParentWindow());
    QAbstractButton *openBackup = backup.isEmpty()
        ? nullptr
        : box.addButton(tr("Otevřít nejnovější zálohu"), QMessageBox::AcceptRole);
    // Opening the backup is what the message offers; it writes nothing.
    if (openBackup)
        box.setDefaultButton(qobject_cast<QPushButton *>(openBackup));
    execDialogOnStack(&box);
    if (openBackup && box.clickedButton() == openBackup)
        backupChosen = backup;
}

void ScrivoFile::checkInBackground()
{
    if (m_backgroundCheck || m_fileName.isEmpty())
        return;
    m_backgroundCheck = new BackgroundCheck(m_fileName);
    connect(m_backgroundCheck, &QThread::finished, this, &ScrivoFile::backgroundCheckDone, Qt::QueuedConnection);
    m_backgroundCheck->start(QThread::LowPriority);
}

bool ScrivoFile::isBackgroundCheckWaiting() const
{
    return m_backgroundCheck && m_backgroundCheck->pause().isWaiting();
}

void ScrivoFile::backgroundCheckDone()
{
    BackgroundCheck *check = m_backgroundCheck;
    if (!check || !check->isFinished())
        return;
    m_backgroundCheck = nullptr;
    check->wait();
    const bool stopped = check->stopped();
    const QString result = check->result();
    delete check;
    if (!stopped && result != QLatin1String("ok"))
        reportDamage(result, true);
}

void ScrivoFile::stopBackgroundCheck()
{
    if (!m_backgroundCheck)
        return;
    m_backgroundCheck->stop();
    m_backgroundCheck->wait();
    delete m_backgroundCheck;
    m_backgroundCheck = nullptr;
}

} // namespace zt
