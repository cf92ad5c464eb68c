// The built-in page categories, the copy of one image's image maps to another,
// single question, answer and letter rows, page order reads, and the search for
// the row of another document that stands for a given row.

#include "document/scrivofile.h"

#include "document/records/audititems.h"
#include "document/database/sqlsavepoint.h"
#include "document/records/syncid.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace zt {

namespace {

// The columns of a row as texts; the integer columns named by their index in
// decimal, NULL there giving "0".
QStringList scrivofilecategoriesRowTexts(const QSqlDatabase &db, const QString &statement, int id,
                                         const QList<int> &integerColumns)
{
    QStringList texts;
    QSqlQuery q(db);
    q.prepare(statement);
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return texts;
    const int columns = q.record().count();
    for (int i = 0; i < columns; ++i)
        texts.append(integerColumns.contains(i) ? QString::number(q.value(i).toInt()) : q.value(i).toString());
    return texts;
}

// The columns a caller's extra condition may compare with a number.
bool scrivofilecategoriesConditionColumn(const QString &column)
{
    static const QStringList columns = {
        QStringLiteral("id"),       QStringLiteral("pg_id"),     QStringLiteral("group_id"),
        QStringLiteral("album_id"), QStringLiteral("image_id"),  QStringLiteral("quest_id"),
        QStringLiteral("item_id"),  QStringLiteral("doc_id"),    QStringLiteral("master_id"),
        QStringLiteral("ord")};
    return columns.contains(column);
}

// Reads a condition of the form "column=number", several joined by "and", into
// the text of the statement with each number as a placeholder of its own. False
// for anything else: no other SQL ever reaches the statement.
bool scrivofilecategoriesParseCondition(const QString &condition, QString &sql, QVariantList &values)
{
    static const QRegularExpression term(QStringLiteral("^\\s*([A-Za-z_]+)\\s*=\\s*([-+]?\\d{1,18})\\s*$"));
    static const QRegularExpression conjunction(QStringLiteral("\\s+and\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QStringList terms = condition.split(conjunction);
    QStringList parts;
    for (const QString &text : terms) {
        const QRegularExpressionMatch match = term.match(text);
        if (!match.hasMatch() || !scrivofilecategoriesConditionColumn(match.captured(1)))
            return false;
        parts.append(match.captured(1) + QStringLiteral(" = :c") + QString::number(values.size()));
        values.append(match.captured(2).toLongLong());
    }
    sql = parts.join(QStringLiteral(" and "));
    return true;
}

// One image_maps row as the copy needs it.
struct ScrivofilecategoriesMapRow {
    QString region;
    QString actionId;
    int actionType = 0;
    QString actionGroup;
    int ord = 0;
};

} // namespace

void ScrivoFile::ensureDefaultCategories()
{
    static const char *const names[] = {"Zajímavosti", "MPV", "Video", "Flash", "Tool", "Test"};
    int highest = 0;
    {
        QSqlQuery q(database);
        if (q.exec(QStringLiteral("select max(id) from categories;\n")) && q.next())
            highest = q.value(0).toInt();
    }
    if (highest >= 6)
        return;
    // Pages name categories by id, so the missing ones go in together or not at
    // all: one left out would give every later one the id of the one before.
    SqlSavepoint savepoint(database, "default_categories");
    if (!savepoint.isOpen())
        return;
    // Category i + 1 is added when the highest id is at most i.
    for (int i = 0; i < 6; ++i) {
        if (highest > i)
            continue;
        QSqlQuery q(database);
        q.prepare(QStringLiteral("insert into categories(name)\nvalues(:name);\n"));
        q.bindValue(QStringLiteral(":name"), QString::fromUtf8(names[i]));
        if (!execDocumentWrite(q))
            return;
    }
    savepoint.release();
}

void ScrivoFile::copyImageMaps(int sourceImageId, int targetImageId)
{
    markChanged(-1);
    // All rows are read before the first copy goes in, so that a copy onto the
    // same image never meets its own new rows.
    QList<ScrivofilecategoriesMapRow> rows;
    {
        QSqlQuery q(database);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select region, action_id, action_type, action_group, ord\n"
                                 "from image_maps\n"
                                 "where image_id = :id;"));
        q.bindValue(QStringLiteral(":id"), sourceImageId);
        if (!q.exec())
            return;
        while (q.next()) {
            ScrivofilecategoriesMapRow row;
            row.region = q.value(0).toString();
            row.actionId = q.value(1).toString();
            row.actionType = q.value(2).toInt();
            row.actionGroup = q.value(3).toString();
            row.ord = q.value(4).toInt();
            rows.append(row);
        }
    }
    for (const ScrivofilecategoriesMapRow &row : rows) {
        if (imageMapLinksState == 0) {
            imageMapLinksState = -1;
            clearDanglingImageMapRefs(&database);
        }
        QSqlQuery q(database);
        q.prepare(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, "
                                 "action_group, ord, sync_id)\n"
                                 "values (:imageId, :region, :actionId, :actionType, :actionGroup, "
                                 ":ord, :syncId);\n"));
        q.bindValue(QStringLiteral(":imageId"), targetImageId);
        q.bindValue(QStringLiteral(":region"), textParam(row.region));
        q.bindValue(QStringLiteral(":actionId"), textParam(row.actionId));
        q.bindValue(QStringLiteral(":actionType"), row.actionType);
        q.bindValue(QStringLiteral(":actionGroup"), textParam(row.actionGroup));
        q.bindValue(QStringLiteral(":ord"), row.ord);
        q.bindValue(QStringLiteral(":syncId"), syncIdText(QByteArray()));
        // A copy that does not go in is left out; the others still follow.
        execDocumentWrite(q);
    }
}

QStringList ScrivoFile::answerById(int id, QSqlDatabase *connection)
{
    return scrivofilecategoriesRowTexts(
        defaultConnectionOr(connection),
        QStringLiteral("select id, quest_id, ord, text, item_id, right, created_by, created_on, updated_on\n"
                       "from answers\n"
                       "where id = :id"),
        id, {0, 1, 2, 4, 5});
}

QStringList ScrivoFile::questionById(int id, QSqlDatabase *connection)
{
    return scrivofilecategoriesRowTexts(
        defaultConnectionOr(connection),
        QStringLiteral("select id, text, item_id, chapter, created_by, created_on, updated_on\n"
                       "from questions\n"
                       "where id = :id"),
        id, {0, 2});
}

QStringList ScrivoFile::letterCoords(int pageId, QSqlDatabase *connection)
{
    return scrivofilecategoriesRowTexts(defaultConnectionOr(connection),
                                        QStringLiteral("select letters, coords from letter_coords where pg_id = :id;"),
                                        pageId, {});
}

int ScrivoFile::pageOrd(int pageId, QSqlDatabase *connection)
{
    QSqlQuery q(defaultConnectionOr(connection));
    q.prepare(QStringLiteral("select ord from pages\nwhere id = :id;"));
    q.bindValue(QStringLiteral(":id"), pageId);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

int ScrivoFile::findRowBySyncId(const AuditItems &record, const QString &table, const QString &condition,
                                QSqlDatabase *connection)
{
    // Only the fixed table names ever reach the statement text.
    if (!auditedTables().contains(table, Qt::CaseSensitive))
        return -1;
    // Nobody's rows hold an empty text or NULL alike; a record read from one of
    // them has an empty owner and finds either.
    QString sql = QStringLiteral("select id\nfrom ") + table
        + (record.createdBy.isEmpty() ? QStringLiteral("\nwhere (created_by = :owner or created_by is null)")
                                      : QStringLiteral("\nwhere created_by = :owner"));
    QVariantList conditionValues;
    if (!condition.isEmpty()) {
        QString conditionSql;
        if (!scrivofilecategoriesParseCondition(condition, conditionSql, conditionValues)) {
            qWarning("findRowBySyncId: a condition other than column=number terms is refused");
            return -1;
        }
        sql += QStringLiteral(" and (") + conditionSql + QLatin1Char(')');
    }
    const bool bySyncId = !record.syncId.isEmpty();
    if (bySyncId)
        sql += QStringLiteral(" and sync_id = :syncId;");
    else
        sql += QStringLiteral(" and id = :id and created_on = :createdOn;");

    QSqlQuery q(defaultConnectionOr(connection));
    q.prepare(sql);
    q.bindValue(QStringLiteral(":owner"), textParam(record.createdBy));
    for (int i = 0; i < conditionValues.size(); ++i)
        q.bindValue(QStringLiteral(":c") + QString::number(i), conditionValues.at(i));
    if (bySyncId) {
        // The identifier's bytes up to the first zero byte.
        const int zero = record.syncId.indexOf('\0');
        q.bindValue(QStringLiteral(":syncId"),
                    QString::fromLatin1(zero < 0 ? record.syncId : record.syncId.left(zero)));
    } else {
        q.bindValue(QStringLiteral(":id"), record.id);
        q.bindValue(QStringLiteral(":createdOn"), textParam(record.createdOn));
    }
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace zt
