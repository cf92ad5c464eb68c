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
    "bottom_limit"};

// The fixed names the file's items table has.
QStringList sourcerangesPresentColumns(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("pragma table_info(items)")))
        while (q.next())
            names << q.value(1).toString().toLower();
    QStringList present;
    for (const char *column : sourcerangesItemColumns)
        if (names.contains(QLatin1String(column)))
            present << QLatin1String(column);
    return present;
}

} // namespace

QSet<int> itemsOutOfRange(const QSqlDatabase &db, int pageId)
{
    QSet<int> refused;
    const QStringList columns = sourcerangesPresentColumns(db);
    if (!columns.contains(QLatin1String("id")))
        return refused;
    QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from items");
    if (pageId >= 0)
        sql += QStringLiteral(" where pg_id = :page");
    SqliteStatement s(db, sql.toUtf8());
    if (s.isPrepared()) {
        if (pageId >= 0)
            s.bindValue(QStringLiteral(":page"), pageId);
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
    if (pageId >= 0)
        q.bindValue(QStringLiteral(":page"), pageId);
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

} // namespace zt
