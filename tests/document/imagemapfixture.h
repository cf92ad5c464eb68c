#pragma once
// Rows of the image map and delete tests, written straight into the open
// document's file: items with an owner and an im_id link, and image_maps rows.

#include "scrivofilefixture.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace imagemapfixture {

// A new items row on page 1; its id.
inline int addItem(const QString &type, const QVariant &createdBy = QVariant(), const QVariant &imId = QVariant(),
                   int pageId = 1, QSqlDatabase db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by, im_id) "
                             "values(:page, :type, 0, 0, 10, 10, 1, :owner, :imId)"));
    q.bindValue(QStringLiteral(":page"), pageId);
    q.bindValue(QStringLiteral(":type"), type);
    q.bindValue(QStringLiteral(":owner"), createdBy);
    q.bindValue(QStringLiteral(":imId"), imId);
    if (!q.exec())
        qWarning() << "item insert failed:" << q.lastError().text();
    return q.lastInsertId().toInt();
}

// A new image_maps row of the image; its id.
inline int addMap(int imageId, const QString &region, const QString &actionIds = QString(),
                  const QString &actionGroups = QString(), const QVariant &createdBy = QVariant(), int ord = 0,
                  int actionType = 0, QSqlDatabase db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, action_group, ord, "
                             "created_by) values(:image, :region, :ids, :type, :groups, :ord, :owner)"));
    q.bindValue(QStringLiteral(":image"), imageId);
    q.bindValue(QStringLiteral(":region"), region);
    q.bindValue(QStringLiteral(":ids"), actionIds.isNull() ? QStringLiteral("") : actionIds);
    q.bindValue(QStringLiteral(":type"), actionType);
    q.bindValue(QStringLiteral(":groups"), actionGroups.isNull() ? QStringLiteral("") : actionGroups);
    q.bindValue(QStringLiteral(":ord"), ord);
    q.bindValue(QStringLiteral(":owner"), createdBy);
    if (!q.exec())
        qWarning() << "map insert failed:" << q.lastError().text();
    return q.lastInsertId().toInt();
}

// One column of one row as text; "NULL" for a NULL value, "-" for no row.
inline QString cell(const QString &table, const QString &column, int id,
                    QSqlDatabase db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select %1 from %2 where id = %3").arg(column, table).arg(id)) || !q.next())
        return QStringLiteral("-");
    return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
}

inline QString imIdOf(int itemId)
{
    return cell(QStringLiteral("items"), QStringLiteral("im_id"), itemId);
}

// "id:image_id:region:action_id:action_group:action_type:ord" of every map, by id.
inline QStringList maps(QSqlDatabase db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    QStringList rows;
    if (!q.exec(QStringLiteral("select id, image_id, region, action_id, action_group, action_type, ord "
                               "from image_maps order by id")))
        return {QStringLiteral("failed")};
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < 7; ++i)
            fields << q.value(i).toString();
        rows << fields.join(QLatin1Char(':'));
    }
    return rows;
}

// Rows changed on the document's connection so far.
inline qint64 totalChanges()
{
    return scrivofilefixture::documentValue(QStringLiteral("select total_changes()")).toLongLong();
}

} // namespace imagemapfixture
