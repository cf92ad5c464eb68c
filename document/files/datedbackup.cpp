#include "document/files/datedbackup.h"

#include "common/files/diskfull.h"
#include "common/files/folders.h"
#include "common/files/temporaries.h"
#include "document/files/documentcheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace zt {

namespace {

// How long the copy waits for the document's own connection to let it read.
constexpr int kDatedbackupBusyMs = 2000;

QString datedbackupSqliteError(sqlite3 *db, const char *step)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step),
                                        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"));
}

bool datedbackupFail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool datedbackupSyncFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ::fsync(file.handle()) == 0;
}

// The committed state of source into the fresh file at copy.
bool datedbackupCopy(const QString &source, const QString &copy, QString *error)
{
    sqlite3 *from = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString reason = datedbackupSqliteError(from, "open");
        sqlite3_close(from);
        return datedbackupFail(error, reason);
    }
    sqlite3_busy_timeout(from, kDatedbackupBusyMs);
    // Inside a read transaction of this connection (a shared lock) no writer
    // can commit or put pages into the file, so the file's bytes are the
    // committed state: they are copied as they are, several times faster than
    // SQLite copying page by page. A file in WAL mode keeps committed pages
    // beside it; it goes through the online backup below.
    if (sqlite3_exec(from, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) == SQLITE_OK) {
        QString mode;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(from, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            mode = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0 && !mode.isEmpty()) {
            QFile in(source);
            QFile out(copy);
            bool copied = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            QByteArray block;
            int writeError = 0;
            while (copied && !in.atEnd()) {
                block = in.read(1 << 20);
                copied = !block.isEmpty() && out.write(block) == block.size();
                if (!copied)
                    writeError = errno;
            }
            copied = copied && in.error() == QFileDevice::NoError && out.flush();
            if (!copied && !writeError)
                writeError = errno;
            out.close();
            sqlite3_exec(from, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(from);
            if (!copied && isDiskFullError(writeError))
                return datedbackupFail(error, diskFullText(QFileInfo(copy).absolutePath()));
            return copied || datedbackupFail(error, QStringLiteral("copy: %1").arg(out.errorString()));
        }
    }
    sqlite3_exec(from, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3 *to = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
        != SQLITE_OK) {
        const QString reason = datedbackupSqliteError(to, "create");
        sqlite3_close(to);
        sqlite3_close(from);
        return datedbackupFail(error, reason);
    }
    // The copy is a fresh temporary that only a finished, checked and synced
    // copy leaves (by rename): a journal and syncs of its own would only cost
    // time at every close of a document.
    sqlite3_exec(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    bool ok = false;
    QString reason;
    if (sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main")) {
        int rc = sqlite3_backup_step(backup, -1);
        // A writer holding its lock: wait for it within the busy time.
        for (int waited = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < kDatedbackupBusyMs; waited += 50) {
            sqlite3_sleep(50);
            rc = sqlite3_backup_step(backup, -1);
        }
        ok = rc == SQLITE_DONE;
        if (!ok)
            reason = (rc & 0xff) == SQLITE_FULL ? diskFullText(QFileInfo(copy).absolutePath())
                                                : QStringLiteral("backup: %1").arg(QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_backup_finish(backup);
    } else {
        reason = datedbackupSqliteError(to, "backup");
    }
    if (sqlite3_close(to) != SQLITE_OK && ok) {
        ok = false;
        reason = QStringLiteral("close of the copy failed");
    }
    sqlite3_close(from);
    return ok || datedbackupFail(error, reason);
}

QStringList datedbackupSubfolders(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
}

} // namespace

QString backupDayName(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

QStringList backupDaysToRemove(const QStringList &subfolders, const QString &today, int keep)
{
    static const QRegularExpression dayName(QStringLiteral("^2[0123456789]{7,7}$"));
    QStringList earlier;
    for (const QString &name : subfolders) {
        if (name < today && dayName.match(name).hasMatch())
            earlier.append(name);
    }
    earlier.sort(Qt::CaseSensitive);
    const int remove = earlier.size() - qMax(0, keep);
    return remove > 0 ? earlier.mid(0, remove) : QStringList();
}

bool backupDatabaseFile(const QString &source, const QString &target, QString *error)
{
    if (!QFileInfo(source).isFile())
        return datedbackupFail(error, QStringLiteral("no file %1").arg(source));
    // A hidden temporary of the program's own beside the target, held open
    // until it has taken the target's name: one that an interrupted run left
    // goes with the folder's other stale temporaries.
    QFile reserved;
    if (!openNewTemporary(reserved, temporaryPrefixFor(target), TemporaryName::SixLettersOrDigits))
        return datedbackupFail(error, QStringLiteral("no temporary beside %1: %2").arg(target, reserved.errorString()));
    const QString temporary = reserved.fileName();
    QString reason;
    bool ok = datedbackupCopy(source, temporary, &reason);
    if (ok) {
        // Every page of the copy read back as SQLite's quick check reads it,
        // as the store checks a document it opens; the full integrity check
        // would also compare every index with its table, which costs several
        // times as much at every close of a document.
        const QString check = quickCheckFile(temporary);
        if (check != QLatin1String("ok")) {
            ok = false;
            reason = QStringLiteral("the copy failed its check: %1").arg(check);
        }
    }
    if (ok && !datedbackupSyncFile(temporary)) {
        ok = false;
        reason = isDiskFullError(errno) ? diskFullText(QFileInfo(target).absolutePath())
                                        : QStringLiteral("the copy could not be written to the disk");
    }
    if (ok) {
        grantUsersReadAccessIfElevated(temporary);
        // rename() replaces an earlier copy in one step.
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
            ok = false;
            reason = QStringLiteral("the copy could not be put in place of %1").arg(target);
        } else {
            syncFolderOf(target);
        }
    }
    if (!ok) {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        return datedbackupFail(error, reason);
    }
    return true;
}

DatedBackup makeDatedBackup(const QString &documentPath, const QString &backupFolder, const QDate &today)
{
    DatedBackup result;
    const QString todayName = backupDayName(today);
    const QString dayFolder = backupFolder + QStringLiteral("/") + todayName;
    if (!QFileInfo(backupFolder).isDir() && !makeDirGrantingAccess(backupFolder)) {
        result.error = QStringLiteral("cannot make the folder %1").arg(backupFolder);
        return result;
    }
    if (!QFileInfo(dayFolder).isDir() && !makeDirGrantingAccess(dayFolder)) {
        result.error = QStringLiteral("cannot make the folder %1").arg(dayFolder);
        return result;
    }
    result.path = dayFolder + QStringLiteral("/") + QFileInfo(documentPath).fileName();
    result.made = backupDatabaseFile(documentPath, result.path, &result.error);
    if (!result.made)
        return result;
    for (const QString &name : backupDaysToRemove(datedbackupSubfolders(backupFolder), todayName)) {
        removeDirRecursive(backupFolder + QStringLiteral("/") + name);
        result.removedDays.append(name);
    }
    return result;
}

QString newestDatedBackup(const QString &backupFolder, const QString &fileName)
{
    QStringList days;
    for (const QString &name : datedbackupSubfolders(backupFolder)) {
        bool isNumber = false;
        name.toLongLong(&isNumber, 10);
        if (name.size() == 8 && isNumber)
            days.append(name);
    }
    days.sort(Qt::CaseSensitive);
    for (int i = days.size() - 1; i >= 0; --i) {
        const QString copy = backupFolder + QStringLiteral("/") + days[i] + QStringLiteral("/") + fileName;
        // A copy that no longer reads as a sound document is passed over.
        if (QFileInfo(copy).isFile() && checkDocumentFile(copy, true).result == DocumentFileCheck::Document)
            return copy;
    }
    return QString();
}

QString backupFolderBeside(const QString &documentPath)
{
    return QFileInfo(documentPath).absolutePath() + QStringLiteral("/bak");
}

} // namespace zt
