// Searches over the item rows, the questions and their answers, and the audit
// columns of the synchronised tables. All of them only read; they work on the
// open document unless a connection (or a query object) is given. Search
// patterns are bound as values, so a pattern can hold any character.

#include "document/scrivofile.h"

#include "document/database/pagereferenceindexes.h"
#include "document/database/sqliterows.h"
#include "document/database/sqlvalues.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace zt {

namespace {

QString scrivofilesearchInt(const QVariant &value)
{
    return QString::number(variantInt(value, 0));
}

} // namespace

namespace {

// The item rows that the filter text (after "where 1=1") lets through, with
// every column the file has; bind gives the filter its values.
const QString &scrivofilesearchAllColumns()
{
    static const QString base = QStringLiteral(
        "select id, pg_id, type, left, top, width, height, src, prev_img, layer, name, brush_color, "
        "pen_color, locked_by, script, deactivated, pen_width, ignore_move, group_id, hidden, "
        "created_by, angle, href, zoom, home, album_id, created_on, updated_on, region, "
        "expose_layer, measure, \n"
        "keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, pen_style, \n"
        "ortog_move, left_limit, right_limit, top_limit, bottom_limit, sync_id");
    return base;
}

// The item rows that the filter text (after "where 1=1") lets through, over
// the columns given and the first of the later ones that the file has; bind
// gives the filter its values, and make turns each row into a record.
template <typename Bind, typename Make>
QList<FileItem> scrivofilesearchItems(QSqlDatabase db, const QString &columns, const char *const *later,
                                      const QString &filters, const Bind &bind, const Make &make)
{
    QList<FileItem> items;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ran = false;
    for (; !ran; ++later) {
        if (q.prepare(columns + QLatin1String(*later) + QLatin1String("\nfrom items\nwhere 1=1") + filters)) {
            bind(q);
            ran = q.exec();
        }
        if (!**later)
            break;
    }
    if (!ran)
        return items;
    while (q.next())
        items.append(make(q));
    return items;
}

// Files of older layouts lack the newest columns, from the end.
const char *const scrivofilesearchLater[] = {", im_id, highres_img, src2, prop", ", im_id, highres_img, src2",
                                             ", im_id, highres_img", ", im_id", ""};

template <typename Bind>
QList<FileItem> scrivofilesearchItems(QSqlDatabase db, const QString &filters, const Bind &bind)
{
    return scrivofilesearchItems(db, scrivofilesearchAllColumns(), scrivofilesearchLater, filters, bind,
                                 [](const QSqlQuery &q) { return ScrivoFile::itemFromSelectedRow(q); });
}

// The filter of a page and a set of types, with its values by name.
QString scrivofilesearchTypeFilter(const QStringList &types, int pageId, QVariantMap &values)
{
    QString filters;
    if (pageId >= 0) {
        filters += QLatin1String(" and pg_id = :pageId");
        values.insert(QStringLiteral(":pageId"), pageId);
    }
    for (int i = 0; i < types.size(); ++i) {
        const QString name = QStringLiteral(":type%1").arg(i);
        filters += (i == 0 ? QLatin1String(" and type in (") : QLatin1String(", ")) + name;
        values.insert(name, types.at(i));
    }
    if (!types.isEmpty())
        filters += QLatin1Char(')');
    // Read through the type index, the rows come by type; the id keeps them
    // in the order of the file, as a read of the whole table gives them.
    return filters + QLatin1String(" order by id");
}

void scrivofilesearchBind(QSqlQuery &q, const QVariantMap &values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        q.bindValue(it.key(), it.value());
}

// The columns the content lists show, and the later one older files lack.
const char *const scrivofilesearchListedColumns =
    "select id, pg_id, type, left, top, src, prev_img, name, hidden, created_by, home, album_id, region";
const char *const scrivofilesearchListedLater[] = {", highres_img", ""};

// The few texts that repeat over a list's rows: type, prev_img and author.
struct ScrivofilesearchTexts {
    SqliteTextPool type;
    SqliteTextPool prevImg;
    SqliteTextPool createdBy;
};

// A listed row from either reader of the current row (text(i),
// sharedText(i, pool) and intOr(i, d)) into a record of defaults.
template <typename Row>
void scrivofilesearchFillListedRow(FileItem &item, const Row &r, int columns, ScrivofilesearchTexts &texts)
{
    item.id = r.intOr(0, 0);
    item.pgId = r.intOr(1, 0);
    item.type = r.sharedText(2, texts.type);
    item.left = r.intOr(3, 0);
    item.top = r.intOr(4, 0);
    item.src = r.text(5);
    item.prevImg = r.sharedText(6, texts.prevImg);
    item.name = r.text(7);
    item.visible = r.intOr(8, 0) != 1;
    item.createdBy = r.sharedText(9, texts.createdBy);
    item.home = r.intOr(10, 0) == 1;
    item.albumId = r.intOr(11, 0);
    item.region = r.text(12);
    if (columns > 13)
        item.highresImg = r.text(13);
}

struct ScrivofilesearchDriverRow {
    const QSqlQuery &q;
    QString text(int i) const { return q.value(i).toString(); }
    QString sharedText(int i, SqliteTextPool &) const { return text(i); }
    int intOr(int i, int d) const { return variantInt(q.value(i), d); }
};

} // namespace

QList<FileItem> ScrivoFile::findItems(int itemId, int pageId, const QString &type, const QString &nameLike,
                                      const QString &srcLike, QSqlDatabase *connection)
{
    QString filters;
    if (itemId >= 0)
        filters += QLatin1String(" and id = :id");
    if (pageId >= 0)
        filters += QLatin1String(" and pg_id = :pageId");
    if (!type.isEmpty())
        filters += QLatin1String(" and type = :type");
    if (!nameLike.isEmpty())
        filters += QLatin1String(" and name like :name");
    if (!srcLike.isEmpty())
        filters += QLatin1String(" and src like :src");
    return scrivofilesearchItems(defaultConnectionOr(connection), filters, [&](QSqlQuery &q) {
        if (itemId >= 0)
            q.bindValue(QStringLiteral(":id"), itemId);
        if (pageId >= 0)
            q.bindValue(QStringLiteral(":pageId"), pageId);
        if (!type.isEmpty())
            q.bindValue(QStringLiteral(":type"), type);
        if (!nameLike.isEmpty())
            q.bindValue(QStringLiteral(":name"), nameLike);
        if (!srcLike.isEmpty())
            q.bindValue(QStringLiteral(":src"), srcLike);
    });
}

QList<FileItem> ScrivoFile::findItemsOfTypes(const QStringList &types, int pageId, QSqlDatabase *connection)
{
    QVariantMap values;
    const QString filters = scrivofilesearchTypeFilter(types, pageId, values);
    return scrivofilesearchItems(defaultConnectionOr(connection), filters,
                                 [&](QSqlQuery &q) { scrivofilesearchBind(q, values); });
}

QList<FileItem> ScrivoFile::findListedItems(const QStringList &types, int pageId, bool iconPicturesOnly,
                                            QSqlDatabase *connection)
{
    const QSqlDatabase db = defaultConnectionOr(connection);
    QVariantMap values;
    QString filters = scrivofilesearchTypeFilter(types, pageId, values);
    QStringList distinct = types;
    distinct.removeDuplicates();
    // Of the pictures, only the icon ones: a read of the pictures alone names
    // the rows of the icon picture index, so that it reads only those.
    if (iconPicturesOnly && distinct == QStringList{QStringLiteral("image")})
        filters.prepend(QLatin1String(" and ") + QLatin1String(iconPictureCondition()));
    else if (iconPicturesOnly)
        filters.prepend(QLatin1String(" and (type <> 'image' or prev_img = 'Y' or album_id > 0)"));
    if (!sqliteHandleOf(db))
        return scrivofilesearchItems(
            db, QLatin1String(scrivofilesearchListedColumns), scrivofilesearchListedLater, filters,
            [&](QSqlQuery &q) { scrivofilesearchBind(q, values); },
            [](const QSqlQuery &q) {
                FileItem item;
                ScrivofilesearchTexts texts;
                scrivofilesearchFillListedRow(item, ScrivofilesearchDriverRow{q}, q.record().count(), texts);
                return item;
            });
    // Straight from SQLite: a list reads a row for each picture of the
    // document, and Qt's driver would make a QVariant of every value.
    QList<FileItem> items;
    ScrivofilesearchTexts texts;
    // Each record is filled where it stands in the list: a finished record
    // appended would be copied string by string and then destroyed.
    const FileItem blank;
    const auto take = [&](const SqliteStatement &s, int columns) {
        items.append(blank);
        scrivofilesearchFillListedRow(items.last(), s, columns, texts);
    };
    if (distinct.size() < 2) {
        readSqliteRows(db, QByteArray(scrivofilesearchListedColumns), scrivofilesearchListedLater,
                       QByteArrayLiteral("\nfrom items\nwhere 1=1") + filters.toUtf8(), values, take);
        return items;
    }
    // Of several types, one read per type, each through the type index and so
    // already in id order, merged by id: the same rows in the same order as
    // "type in (...) order by id", without SQLite sorting every row first.
    QVariantMap armValues;
    QByteArray armFilters;
    if (pageId >= 0) {
        armFilters += " and pg_id = :pageId";
        armValues.insert(QStringLiteral(":pageId"), pageId);
    }
    for (int i = 0; i < distinct.size(); ++i)
        armValues.insert(QStringLiteral(":type%1").arg(i), distinct.at(i));
    // The arm of the pictures, when only the icon ones are wanted, reads
    // through the icon picture index: the other pictures are never visited.
    // The condition is vacuous for the other types.
    const auto armCondition = [&](int i) {
        if (iconPicturesOnly && distinct.at(i) == QLatin1String("image"))
            return QByteArray(iconPictureCondition());
        return QByteArrayLiteral("type = :type") + QByteArray::number(i);
    };
    readSqliteRows(
        db, scrivofilesearchListedLater,
        [&](const char *later) {
            QByteArray statement;
            for (int i = 0; i < distinct.size(); ++i) {
                if (i > 0)
                    statement += "\nunion all\n";
                statement += QByteArray(scrivofilesearchListedColumns) + later + "\nfrom items\nwhere "
                             + armCondition(i) + armFilters;
            }
            return statement + "\norder by id";
        },
        armValues, take);
    return items;
}

QList<QStringList> ScrivoFile::findQuestions(const QString &textLike, QSqlDatabase *connection)
{
    QList<QStringList> rows;
    QSqlQuery q(defaultConnectionOr(connection));
    q.setForwardOnly(true);
    QString sql = QStringLiteral("select id, text, item_id, chapter, created_by, created_on, updated_on\n"
                                 "from questions");
    if (!textLike.isEmpty())
        sql += QLatin1String(" where text like :text");
    q.prepare(sql);
    if (!textLike.isEmpty())
        q.bindValue(QStringLiteral(":text"), textLike);
    if (!q.exec())
        return rows;
    while (q.next())
        rows.append({scrivofilesearchInt(q.value(0)), q.value(1).toString(), scrivofilesearchInt(q.value(2)),
                     q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                     q.value(6).toString()});
    return rows;
}

QList<QStringList> ScrivoFile::answersOfQuestion(int questionId, const QString &textLike,
                                                 QSqlDatabase *connection)
{
    QList<QStringList> rows;
    QSqlQuery q(defaultConnectionOr(connection));
    q.setForwardOnly(true);
    QString sql = QStringLiteral("select id, quest_id, ord, text, item_id, right, created_by, created_on, "
                                 "updated_on\nfrom answers\nwhere quest_id = :questionId");
    if (!textLike.isEmpty())
        sql += QLatin1String(" and text like :text");
    q.prepare(sql);
    q.bindValue(QStringLiteral(":questionId"), questionId);
    if (!textLike.isEmpty())
        q.bindValue(QStringLiteral(":text"), textLike);
    if (!q.exec())
        return rows;
    while (q.next())
        rows.append({scrivofilesearchInt(q.value(0)), scrivofilesearchInt(q.value(1)),
                     scrivofilesearchInt(q.value(2)), q.value(3).toString(), scrivofilesearchInt(q.value(4)),
                     scrivofilesearchInt(q.value(5)), q.value(6).toString(), q.value(7).toString(),
                     q.value(8).toString()});
    return rows;
}

namespace {

AuditItems scrivofilesearchAudit(const QSqlQuery &q, int idColumn, int firstColumn)
{
    AuditItems record;
    record.id = variantInt(q.value(idColumn), 0);
    record.createdBy = q.value(firstColumn).toString();
    record.createdOn = q.value(firstColumn + 1).toString();
    record.updatedOn = q.value(firstColumn + 2).toString();
    record.syncId = q.value(firstColumn + 3).toString().toLatin1();
    return record;
}

} // namespace

bool ScrivoFile::questionAuditRows(QSqlQuery &query, QList<AuditItems> &rows)
{
    rows.clear();
    if (!query.exec(QStringLiteral("select id, created_by, created_on, updated_on, sync_id from questions")))
        return false;
    while (query.next())
        rows.append(scrivofilesearchAudit(query, 0, 1));
    return true;
}

bool ScrivoFile::answerAuditRows(QSqlQuery &query, QList<QPair<AuditItems, int>> &rows)
{
    rows.clear();
    if (!query.exec(
            QStringLiteral("select id, created_by, created_on, updated_on, sync_id, quest_id from answers")))
        return false;
    while (query.next())
        rows.append(qMakePair(scrivofilesearchAudit(query, 0, 1), variantInt(query.value(5), 0)));
    return true;
}

bool ScrivoFile::auditRowsOfTable(const QString &table, QList<AuditItems> &rows, QSqlDatabase *connection)
{
    rows.clear();
    // Only the fixed table names ever reach the statement text.
    if (!auditedTables().contains(table, Qt::CaseSensitive))
        return false;
    QSqlQuery q(defaultConnectionOr(connection));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select created_by, created_on, updated_on, sync_id, id from ") + table
                + QStringLiteral(" order by id;")))
        return false;
    while (q.next())
        rows.append(scrivofilesearchAudit(q, 4, 0));
    return true;
}

} // namespace zt
