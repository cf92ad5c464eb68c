/*
 * Runs selects over items on the current document's connection and hands the rows out as plain
 * values. The condition goes into the SQL as it stands and only the values are bound. A select
 * that fails gives an empty list, the same as one that matches nothing.
 */
#include "support/currentitemrows.h"

#include "document/scrivofile.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zt::test {

QList<QVariantMap> currentItemRows(const QString &where, const QVariantList &values)
{
    QSqlQuery q(zt::currentDocument()->connection());
    q.prepare(QStringLiteral("select * from items where ") + where);
    for (const QVariant &value : values)
        q.addBindValue(value);
    q.exec();
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i), q.value(i));
        rows << row;
    }
    return rows;
}

QVariantMap currentItemRow(const QString &where)
{
    const QList<QVariantMap> rows = currentItemRows(where);
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

int currentItemCount(const QString &where)
{
    QSqlQuery q(zt::currentDocument()->connection());
    q.exec(QStringLiteral("select count(*) from items where ") + where);
    // count(*) yields a row even when nothing matches, so a missing row means that the query
    // failed.
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace zt::test
