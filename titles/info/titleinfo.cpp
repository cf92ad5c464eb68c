/*
 * Reads a title's name, description, version and publication text from record 1 of its SQLite
 * database. readTitleInfo returns 0 on success, -1 without a file, -2 if it cannot be opened and
 * -3 if the record cannot be read. The connection has one fixed name and is removed before each
 * call returns, so calls must not overlap.
 */
#include "titles/info/titleinfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

const char *const titleinfoConnection = "qt_sql_info_connection";

bool titleinfoReadRow(QSqlDatabase &db, TitleInfo &info, const QString &databasePath)
{
    QSqlQuery query(db);
    bool withWorkbooks = true;
    if (!query.exec(QStringLiteral(
            "select name, desc, created_by, created_on, updated_on, assoc_zt_file from documents where id = 1;"))) {
        withWorkbooks = false;
        // A database without the assoc_zt_file column fails the first query, so the second does
        // without it and the workbook list stays empty.
        if (!query.exec(
                QStringLiteral("select name, desc, created_by, created_on, updated_on from documents where id = 1;")))
            return false;
    }
    if (!query.next())
        return false;
    const QString name = query.value(0).toString();
    const QString desc = query.value(1).toString();
    const QString createdBy = query.value(2).toString();
    const QString createdOn = query.value(3).toString();
    const QString updatedOn = query.value(4).toString();
    info.workbooks = withWorkbooks ? query.value(5).toString() : QString();
    // The dates are compared as text, which matches time order for year-first dates. An update
    // dated before the creation leaves the version empty.
    info.version = updatedOn < createdOn ? QString() : updatedOn;
    info.name = name.isEmpty() ? QFileInfo(databasePath).fileName() : name;
    info.description = desc.isEmpty() ? QCoreApplication::translate("zt::ShowDocIndex", "Soubor bez popisu.") : desc;
    info.description.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    info.published.clear();
    if (!createdBy.isEmpty()) {
        const QString d = info.version.isEmpty() ? createdOn : info.version;
        // "2021-03-09" becomes "Vydáno 09.03.2021"; a date of another shape leaves the field
        // empty.
        if (d.size() >= 10 && d.at(4) == QLatin1Char('-') && d.at(7) == QLatin1Char('-'))
            info.published = QStringLiteral("Vydáno ") + d.mid(8, 2) + QLatin1Char('.') + d.mid(5, 2)
                             + QLatin1Char('.') + d.left(4);
    }
    return true;
}

} // namespace

int readTitleInfo(TitleInfo &info, const QString &databasePath)
{
    if (!QFileInfo::exists(databasePath))
        return -1;
    const QString connection = QString::fromLatin1(titleinfoConnection);
    int result;
    {
        // The inner block destroys db before removeDatabase runs; Qt warns about a connection
        // still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_ENABLE_SHARED_CACHE"));
        if (!db.open()) {
            result = -2;
        } else {
            result = titleinfoReadRow(db, info, databasePath) ? 0 : -3;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

bool sameTitleVersion(const QString &pathA, const QString &pathB)
{
    TitleInfo a, b;
    // A failed read on either side gives false, so two unreadable files never count as equal,
    // while two empty versions do.
    return readTitleInfo(a, pathA) == 0 && readTitleInfo(b, pathB) == 0 && a.version == b.version;
}

} // namespace zt
