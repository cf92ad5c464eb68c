#include "mainwindow/files/documentfilecheck.h"

#include "document/files/documentcheck.h"

#include <QFileInfo>
#include <QVariant>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace zt {

namespace {

// SQLite's result codes as the driver reports them.
bool documentfilecheckIsLock(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

bool documentfilecheckIsReadOnly(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String("8");
}

DocumentFileState documentfilecheckRun(QSqlDatabase &db)
{
    if (!db.open())
        return DocumentFileState::Unreadable;
    QSqlQuery q(db);
    for (const char *statement : {"select count(*) from documents", "select count(*) from pages"}) {
        if (!q.exec(QString::fromLatin1(statement)) || !q.next())
            return documentfilecheckIsLock(q.lastError()) ? DocumentFileState::Locked : DocumentFileState::Unreadable;
    }
    q.finish();
    bool hasPreviews = false;
    if (q.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = 'page_previews'"))
        && q.next())
        hasPreviews = q.value(0).toInt() > 0;
    q.finish();
    if (!hasPreviews)
        return DocumentFileState::Sound;
    db.transaction();
    DocumentFileState state = DocumentFileState::Sound;
    if (!q.exec(QStringLiteral("delete from page_previews"))) {
        const QSqlError error = q.lastError();
        if (documentfilecheckIsLock(error))
            state = DocumentFileState::Locked;
        else if (!documentfilecheckIsReadOnly(error))
            state = DocumentFileState::Damaged;
    }
    q.finish();
    db.rollback();
    return state;
}

} // namespace

DocumentFileState checkDocumentFile(const QString &path)
{
    // Opening a missing file would create it.
    if (!QFileInfo(path).isFile())
        return DocumentFileState::Unreadable;
    const QString name = QStringLiteral("zt_document_file_check");
    DocumentFileState state = DocumentFileState::Unreadable;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // A writer that is about to finish gets the time the store gives any
        // lock; one that holds the file for longer counts as holding it.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(storeBusyTimeoutMs));
        state = documentfilecheckRun(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return state;
}

} // namespace zt
