#include "document/transfer/sourceranges.h"

#include "document/database/sqliterows.h"
#include "document/database/sqlvalues.h"

#include <QSqlQuery>
#include <QStringList>

namespace zt {

namespace {

// Every integer column of the items table the item record holds.
const char *const sourcerangesItemColumns[] = {
    "id", "pg_id", "left", "top", "width", "height", "layer", "pen_width", "deactivated", "ignore_move",
    "group_id", "hidden", "angle", "album_id", "home", "expose_layer", "measure", "keep_aspect_ratio",
    "snap_mark", "snap_target", "pen_style", "ortog_move", "left_limit", "right_limit", "top_limit",
    "bottom_limit", nullptr};
// The same of the pages table and the page record.
const char *const sourcerangesPageColumns[] = {"id", "ord", "doc_id", "master_id", "grid_type", "exc", "hidden",
                                               "cat_id", "width", "height", "fit_height", "dbl_pg", nullptr};

// The fixed names the file's table has; the table is one of the two above.
QStringList sourcerangesPresentColumns(const QSqlDatabase &db, const QString &table, const char *const *fixed)
{
    QStringList names;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("pragma table_info(%1)").arg(table)))
        while (q.next())
            names << q.value(1).toString().toLower();
    QStringList present;
    for (const char *const *column = fixed; *column; ++column)
        if (names.contains(QLatin1String(*column)))
            present << QLatin1String(*column);
    return present;
}

// The ids (as the readers give them) of the rows of the table matching the
// condition on :key (empty: every row) with a column beyond its range.
QSet<int> sourcerangesRefused(const QSqlDatabase &db, const QString &table, const char *const *fixed,
                              const QString &condition, int key)
{
    QSet<int> refused;
    const QStringList columns = sourcerangesPresentColumns(db, table, fixed);
    if (!columns.contains(QLatin1String("id")))
        return refused;
    QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    SqliteStatement s(db, sql.toUtf8());
    if (s.isPrepared()) {
        if (!condition.isEmpty())
            s.bindValue(QStringLiteral(":key"), key);
        while (s.next()) {
            for (int i = 0; i < columns.size(); ++i) {
                if (!fitsStoreInt(s.int64Or(i, 0))) {
                    refused.insert(s.intOr(0, 0));
                    break;
                }
            }
        }
        return refused;
    }
    // Connections of other drivers, through Qt's values.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    if (!condition.isEmpty())
        q.bindValue(QStringLiteral(":key"), key);
    if (!q.exec())
        return refused;
    while (q.next())
        for (int i = 0; i < columns.size(); ++i)
            if (!fitsStoreInt(variantInt64(q.value(i), 0))) {
                refused.insert(variantInt(q.value(0), 0));
                break;
            }
    return refused;
}

} // namespace

QSet<int> itemsOutOfRange(const QSqlDatabase &db, int pageId)
{
    return sourcerangesRefused(db, QStringLiteral("items"), sourcerangesItemColumns,
                               pageId >= 0 ? QStringLiteral("pg_id = :key") : QString(), pageId);
}

bool pageOutOfRange(const QSqlDatabase &db, int pageId)
{
    return !sourcerangesRefused(db, QStringLiteral("pages"), sourcerangesPageColumns, QStringLiteral("id = :key"), pageId)
                .isEmpty();
}

} // namespace zt
