/*
 * Binds an id into fixed SQL and runs it: the preview deletes open a query of their own, the
 * others reuse the caller's, replacing whatever result it held.
 */
#include "document/database/rowdeletes.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace zt {

namespace {

QSqlDatabase rowdeletesConnection(QSqlDatabase *connection)
{
    if (connection)
        return *connection;
    // The false keeps Qt from opening a closed default connection; the statement then fails and
    // the caller gets false.
    return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
}

// The statement must name its placeholder :id. An id that matches no row still gives true.
bool rowdeletesById(QSqlQuery &query, const QString &statement, int id)
{
    query.prepare(statement);
    query.bindValue(QStringLiteral(":id"), id);
    return query.exec();
}

} // namespace

bool deleteAllPagePreviews()
{
    QSqlQuery q(rowdeletesConnection(nullptr));
    return q.exec(QStringLiteral("delete from page_previews;"));
}

bool deletePagePreviewRows(int pageId, QSqlDatabase *connection)
{
    QSqlQuery q(rowdeletesConnection(connection));
    return rowdeletesById(q, QStringLiteral("delete from page_previews where page_id = :id"), pageId);
}

bool deletePhotoAlbumRows(QSqlQuery &query, int albumId)
{
    // Items go first, so a failure here leaves no item naming a deleted album.
    if (!rowdeletesById(query, QStringLiteral("update items\nset album_id = NULL\nwhere album_id = :id;"),
                        albumId))
        return false;
    return rowdeletesById(query, QStringLiteral("delete from photo_albums\nwhere id = :id;"), albumId);
}

bool deleteImageMapRow(QSqlQuery &query, int imageMapId)
{
    query.prepare(QStringLiteral("update items set im_id = NULL where im_id = :id or im_id like :withPart;"));
    query.bindValue(QStringLiteral(":id"), QString::number(imageMapId));
    // For map 12 this matches "12#3" but not "123", since "#" must follow the digits.
    query.bindValue(QStringLiteral(":withPart"), QString::number(imageMapId) + QLatin1String("#%"));
    if (!query.exec())
        return false;
    return rowdeletesById(query, QStringLiteral("delete from image_maps where id = :id;"), imageMapId);
}

// Answers whose quest_id names the question are left in place.
bool deleteQuestionRow(int questionId, QSqlQuery &query)
{
    return rowdeletesById(query, QStringLiteral("delete from questions where id = :id;"), questionId);
}

bool deleteAnswerRow(int answerId, QSqlQuery &query)
{
    return rowdeletesById(query, QStringLiteral("delete from answers where id = :id;"), answerId);
}

} // namespace zt
