// New rows that hang on item rows: an image map region of an image item, a test
// question tied to an item and an answer of a question. The merge copies such
// rows through a connection of its own and passes the source row's sync id.

#include "document/scrivofile.h"

#include "document/regions/imagemapregion.h"
#include "document/records/syncid.h"

#include <QSqlQuery>
#include <QVariant>

namespace zt {

int ScrivoFile::writeImageMapRow(const QSqlDatabase &db, int imageId, const Region &region,
                                 const QString &createdBy, const QByteArray &syncId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, action_group, ord, "
                             "created_by, sync_id)\n"
                             "values(:imageId, :region, :actionId, :actionType, :actionGroup, :ord, :createdBy, "
                             ":syncId);"));
    q.bindValue(QStringLiteral(":imageId"), imageId);
    q.bindValue(QStringLiteral(":region"), textParam(region.toString()));
    q.bindValue(QStringLiteral(":actionId"), textParam(joinIntList(region.actions)));
    q.bindValue(QStringLiteral(":actionType"), region.actionType);
    q.bindValue(QStringLiteral(":actionGroup"), textParam(joinRecordIds(region.actions)));
    q.bindValue(QStringLiteral(":ord"), region.ord);
    q.bindValue(QStringLiteral(":createdBy"), textParam(createdBy));
    q.bindValue(QStringLiteral(":syncId"), syncIdText(syncId));
    if (!execDocumentWrite(q))
        return -1;
    return q.lastInsertId().toInt();
}

int ScrivoFile::insertImageMapRegion(int imageId, const Region &row, QSqlDatabase *connection,
                                     signed char *linkState, const QByteArray &syncId)
{
    if (!checkItemOwner(imageId, connection))
        return -1;
    signed char *state = connection ? linkState : &imageMapLinksState;
    if (!connection)
        markChanged(-1);
    // Links of items to maps that are gone are cleared once per transaction,
    // before the first new map; a caller without a flag of its own gets the
    // clearing every time.
    if (!state || *state == 0) {
        if (state)
            *state = -1;
        clearDanglingImageMapRefs(connection);
    }
    return writeImageMapRow(connectionFor(connection), imageId, row, currentCreatedBy(), syncId);
}

int ScrivoFile::insertQuestion(const QString &text, int itemId, const QString &chapter,
                               QSqlDatabase *connection, const QByteArray &syncId)
{
    if (!connection)
        markChanged(-1);
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("insert into questions(item_id, text, chapter, created_by, sync_id)\n"
                             "values(:itemId, :text, :chapter, :createdBy, :syncId);"));
    q.bindValue(QStringLiteral(":itemId"), itemId);
    q.bindValue(QStringLiteral(":text"), textParam(text));
    q.bindValue(QStringLiteral(":chapter"), textParam(chapter));
    q.bindValue(QStringLiteral(":createdBy"), textParam(currentCreatedBy()));
    q.bindValue(QStringLiteral(":syncId"), syncIdText(syncId));
    if (!execDocumentWrite(q))
        return -1;
    return q.lastInsertId().toInt();
}

int ScrivoFile::insertAnswer(int questionId, int order, const QString &text, int itemId, int right,
                             QSqlDatabase *connection, const QByteArray &syncId)
{
    if (!connection)
        markChanged(-1);
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("insert into answers(quest_id, ord, item_id, text, right, created_by, sync_id)\n"
                             "values(:questionId, :ord, :itemId, :text, :right, :createdBy, :syncId);"));
    q.bindValue(QStringLiteral(":questionId"), questionId);
    q.bindValue(QStringLiteral(":ord"), order);
    q.bindValue(QStringLiteral(":itemId"), itemId);
    q.bindValue(QStringLiteral(":text"), textParam(text));
    q.bindValue(QStringLiteral(":right"), right);
    q.bindValue(QStringLiteral(":createdBy"), textParam(currentCreatedBy()));
    q.bindValue(QStringLiteral(":syncId"), syncIdText(syncId));
    if (!execDocumentWrite(q))
        return -1;
    return q.lastInsertId().toInt();
}

} // namespace zt
