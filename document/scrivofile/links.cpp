// Links of item rows to an image map region, an item group and a photo album;
// the id lists of groups and albums; single-column reads of an item row; and
// the writes of questions and answers. None of them checks an owner.

#include "document/scrivofile.h"

#include "document/documenthost.h"
#include "document/database/rowdeletes.h"
#include "document/database/sqlsavepoint.h"

#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// The integers of the first column, in the order the rows come; a value that is
// not a number gives 0.
QList<int> scrivofilelinksIds(QSqlQuery &q)
{
    QList<int> ids;
    if (!q.exec())
        return ids;
    while (q.next())
        ids.append(q.value(0).toInt());
    return ids;
}

QList<int> scrivofilelinksIdsWhere(const QSqlDatabase &db, const QString &statement, int value)
{
    QSqlQuery q(db);
    q.prepare(statement);
    q.bindValue(QStringLiteral(":value"), value);
    return scrivofilelinksIds(q);
}

// One column of the item row as text; empty without a row. The statement names
// the item as :id.
QString scrivofilelinksColumn(const QSqlDatabase &db, const QString &statement, int itemId)
{
    QSqlQuery q(db);
    q.prepare(statement);
    q.bindValue(QStringLiteral(":id"), itemId);
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

} // namespace

bool ScrivoFile::setItemImageMapId(int itemId, int imageMapId, int part, QSqlDatabase *connection)
{
    // The link text is the map id, with "#" and the part when there is one.
    QVariant link(QVariant::String);
    if (imageMapId > 0) {
        QString text = QString::number(imageMapId);
        if (part > 0)
            text += QLatin1Char('#') + QString::number(part);
        link = text;
    }
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("update items set im_id = :link where id = :id;"));
    q.bindValue(QStringLiteral(":link"), link);
    q.bindValue(QStringLiteral(":id"), itemId);
    if (!execDocumentWrite(q))
        return false;
    if (!connection)
        markChanged(-1);
    return true;
}

void ScrivoFile::setItemGroup(int itemId, int groupId, QSqlDatabase *connection)
{
    if (!connection)
        markChanged(-1);
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("update items\nset group_id = :groupId\nwhere id = :id;"));
    q.bindValue(QStringLiteral(":groupId"), groupId);
    q.bindValue(QStringLiteral(":id"), itemId);
    execDocumentWrite(q);
}

void ScrivoFile::setItemAlbum(int itemId, int albumId, QSqlDatabase *connection)
{
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("update items\nset album_id = :albumId\nwhere id = :id;\n"));
    q.bindValue(QStringLiteral(":albumId"), albumId);
    q.bindValue(QStringLiteral(":id"), itemId);
    if (!execDocumentWrite(q) || connection)
        return;
    markChanged(-1);
    if (DocumentHost *host = documentHost())
        host->itemAlbumChanged(itemId, albumId);
}

void ScrivoFile::clearItemAlbum(int itemId)
{
    QSqlQuery q(database);
    q.prepare(QStringLiteral("update items\nset album_id = NULL\nwhere id = :id;\n"));
    q.bindValue(QStringLiteral(":id"), itemId);
    if (!execDocumentWrite(q))
        return;
    markChanged(-1);
    if (DocumentHost *host = documentHost())
        host->itemAlbumChanged(itemId, -1);
}

QList<int> ScrivoFile::itemIdsOfGroup(int groupId, QSqlDatabase *connection)
{
    return scrivofilelinksIdsWhere(defaultConnectionOr(connection),
                                   QStringLiteral("select id\nfrom items\nwhere group_id = :value;"), groupId);
}

QList<int> ScrivoFile::itemIdsOfAlbum(int albumId, QSqlDatabase *connection)
{
    return scrivofilelinksIdsWhere(defaultConnectionOr(connection),
                                   QStringLiteral("select id\nfrom items\nwhere album_id = :value;"), albumId);
}

QList<int> ScrivoFile::photoAlbumIds(QSqlDatabase *connection)
{
    QSqlQuery q(defaultConnectionOr(connection));
    q.prepare(QStringLiteral("select id from photo_albums"));
    return scrivofilelinksIds(q);
}

QList<int> ScrivoFile::itemGroupIds(QSqlDatabase *connection)
{
    QSqlQuery q(defaultConnectionOr(connection));
    q.prepare(QStringLiteral("select id from item_groups;"));
    return scrivofilelinksIds(q);
}

QString ScrivoFile::itemType(int itemId)
{
    return scrivofilelinksColumn(defaultConnectionOr(nullptr),
                                 QStringLiteral("select type from items\nwhere id = :id;"), itemId);
}

QString ScrivoFile::itemCreatedBy(int itemId, QSqlDatabase *connection)
{
    const QString owner = scrivofilelinksColumn(
        defaultConnectionOr(connection), QStringLiteral("select created_by from items\nwhere id = :id;"), itemId);
    return owner == QLatin1String("Anonymous") ? QString() : owner;
}

QString ScrivoFile::itemName(int itemId)
{
    return scrivofilelinksColumn(defaultConnectionOr(nullptr),
                                 QStringLiteral("select name from items\nwhere id = :id;"), itemId);
}

QString ScrivoFile::itemHref(int itemId)
{
    return scrivofilelinksColumn(defaultConnectionOr(nullptr),
                                 QStringLiteral("select href from items\nwhere id = :id;"), itemId);
}

QString ScrivoFile::itemZoom(int itemId)
{
    return scrivofilelinksColumn(defaultConnectionOr(nullptr),
                                 QStringLiteral("select zoom from items\nwhere id = :id;"), itemId);
}

bool ScrivoFile::updateQuestion(int id, const QString &text, int itemId, const QString &chapter,
                                QSqlDatabase *connection)
{
    if (!connection)
        markChanged(-1);
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("update questions\n"
                             "set text = :text,\n"
                             "item_id = :itemId,\n"
                             "chapter = :chapter\n"
                             "where id = :id;"));
    q.bindValue(QStringLiteral(":text"), textParam(text));
    q.bindValue(QStringLiteral(":itemId"), itemId);
    q.bindValue(QStringLiteral(":chapter"), textParam(chapter));
    q.bindValue(QStringLiteral(":id"), id);
    return execDocumentWrite(q);
}

bool ScrivoFile::updateAnswer(int id, int ord, const QString &text, int itemId, int right,
                              QSqlDatabase *connection)
{
    if (!connection)
        markChanged(-1);
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("update answers\n"
                             "set ord = :ord,\n"
                             "text = :text,\n"
                             "item_id = :itemId,\n"
                             "right = :right\n"
                             "where id = :id;"));
    q.bindValue(QStringLiteral(":ord"), ord);
    q.bindValue(QStringLiteral(":text"), textParam(text));
    q.bindValue(QStringLiteral(":itemId"), itemId);
    q.bindValue(QStringLiteral(":right"), right);
    q.bindValue(QStringLiteral(":id"), id);
    return execDocumentWrite(q);
}

bool ScrivoFile::deleteAnswersOfQuestion(int questionId, QSqlDatabase *connection)
{
    if (!connection)
        markChanged(-1);
    const QSqlDatabase db = connectionFor(connection);
    // The answers go only together with their question: a question delete that
    // fails brings them back.
    SqlSavepoint savepoint(db, "delete_question");
    if (!savepoint.isOpen())
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("delete from answers where quest_id = :id;"));
    q.bindValue(QStringLiteral(":id"), questionId);
    if (!execDocumentWrite(q))
        return false;
    if (!deleteQuestionRow(questionId, q))
        return false;
    q.finish();
    return savepoint.release();
}

bool ScrivoFile::deleteAnswer(int id, QSqlDatabase *connection)
{
    if (!connection)
        markChanged(-1);
    QSqlQuery q(connectionFor(connection));
    return deleteAnswerRow(id, q);
}

} // namespace zt
