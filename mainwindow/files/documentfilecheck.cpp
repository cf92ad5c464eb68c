#include "mainwindow/files/documentfilecheck.h"

#include "common/files/diskfull.h"
#include "common/files/writefailure.h"
#include "document/files/documentcheck.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace zt {

namespace {

QString documentfilecheckTr(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

DocumentFileState documentfilecheckState(WriteFailure failure)
{
    switch (failure) {
    case WriteFailure::None:
        return DocumentFileState::Sound;
    case WriteFailure::DiskFull:
        return DocumentFileState::DiskFull;
    case WriteFailure::NotWritable:
        return DocumentFileState::NotWritable;
    case WriteFailure::Locked:
        return DocumentFileState::Locked;
    case WriteFailure::Damaged:
        break;
    }
    return DocumentFileState::Damaged;
}

// Runs one statement to its end; SQLite's extended result code.
int documentfilecheckExec(sqlite3 *db, const char *sql, int *count = nullptr)
{
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            if (count)
                *count = sqlite3_column_int(statement, 0);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK)
        rc = sqlite3_extended_errcode(db);
    sqlite3_finalize(statement);
    return rc;
}

DocumentFileState documentfilecheckRun(sqlite3 *db)
{
    for (const char *statement : {"select count(*) from documents", "select count(*) from pages"}) {
        const int rc = documentfilecheckExec(db, statement);
        if (rc != SQLITE_OK)
            return judgeWriteFailure(rc, 0) == WriteFailure::Locked ? DocumentFileState::Locked
                                                                    : DocumentFileState::Unreadable;
    }
    int previews = 0;
    if (documentfilecheckExec(
            db, "select count(*) from sqlite_master where type = 'table' and name = 'page_previews'", &previews)
            != SQLITE_OK
        || previews == 0)
        return DocumentFileState::Sound;
    // The connection opened read-only when the file may not be written.
    if (sqlite3_db_readonly(db, "main") == 1)
        return DocumentFileState::NotWritable;
    int rc = documentfilecheckExec(db, "begin");
    if (rc == SQLITE_OK) {
        rc = documentfilecheckExec(db, "delete from page_previews");
        const int systemError = rc == SQLITE_OK ? 0 : sqlite3_system_errno(db);
        documentfilecheckExec(db, "rollback");
        return documentfilecheckState(judgeWriteFailure(rc, systemError));
    }
    return documentfilecheckState(judgeWriteFailure(rc, sqlite3_system_errno(db)));
}

} // namespace

DocumentFileState checkDocumentFile(const QString &path)
{
    // Opening a missing file would create it, and opening a FIFO or a device
    // would wait or read without end.
    if (!isRegularFile(path))
        return DocumentFileState::Unreadable;
    sqlite3 *db = nullptr;
    // Opened as the store opens files for writing; SQLite opens a file it may
    // only read read-only, which the trial then tells.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    DocumentFileState state = DocumentFileState::Unreadable;
    if (rc == SQLITE_OK) {
        // A writer that is about to finish gets the time the store gives any
        // lock; one that holds the file for longer counts as holding it.
        sqlite3_busy_timeout(db, storeBusyTimeoutMs);
        state = documentfilecheckRun(db);
    }
    sqlite3_close(db);
    return state;
}

QString documentFileStateMessage(const QString &path, DocumentFileState state)
{
    const QString native = QDir::toNativeSeparators(path);
    switch (state) {
    case DocumentFileState::Sound:
    case DocumentFileState::NotWritable:
        return QString();
    case DocumentFileState::DiskFull:
        return diskFullText(QFileInfo(path).absolutePath()) + QLatin1Char('\n')
            + documentfilecheckTr("Dokument %1 se proto otevře jen pro čtení: změny v něm nebude možné uložit.")
                  .arg(native);
    case DocumentFileState::Locked:
        return heldByAnotherProgramText(path);
    case DocumentFileState::Damaged:
        return documentfilecheckTr("Databáze %1 je poškozená!").arg(native);
    case DocumentFileState::Unreadable:
        break;
    }
    if (QFileInfo::exists(path) && !isRegularFile(path))
        return documentfilecheckTr("%1 není soubor dokumentu, ale složka nebo zvláštní soubor (například "
                                   "roura nebo zařízení). Otevřít lze jen soubor dokumentu ZT.")
            .arg(native);
    return refusedFileMessage(path, checkDocumentFile(path, true));
}

} // namespace zt
