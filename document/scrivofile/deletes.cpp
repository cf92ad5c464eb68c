// Deletes of item rows and item groups together with what points at them: the
// image maps of a deleted image, the action entries of other maps that target the
// deleted item or group, and the links of questions and answers.

#include "document/scrivofile.h"

#include "document/documenthost.h"
#include "document/database/sqlsavepoint.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace zt {

namespace {

// Serves every statement here whose single parameter is :id. The caller's query is prepared anew,
// which drops any result it still held.
bool scrivofiledeletesExec(QSqlQuery &query, const QString &statement, int id)
{
    query.prepare(statement);
    query.bindValue(QStringLiteral(":id"), id);
    return execDocumentWrite(query);
}

// A map entry without a kind, or with the kind 0 or 2, targets an item.
bool scrivofiledeletesNamesItem(const QString &kind)
{
    return kind.isEmpty() || kind == QLatin1String("0") || kind == QLatin1String("2");
}

} // namespace

// Takes one target out of the action lists of all image maps. action_id and action_group are
// parallel comma lists: the entry at a position in the second is the kind of the id at that
// position in the first. Images whose maps changed are added to imageIds once each, so that the
// caller can reload them.
void ScrivoFile::removeImageMapActionRefs(QList<int> &imageIds, QSqlQuery &query, int id, bool groupMode)
{
    struct Changed {
        int rowId;
        QString ids;
        QString groups;
    };
    const QString idText = QString::number(id);
    query.prepare(QStringLiteral("select id, image_id, action_id, action_group from image_maps\n"
                                 " where ','||action_id||',' like :pattern;"));
    // The commas around both sides make the match exact: id 12 is found in 7,12,3 but not in
    // 112,3.
    query.bindValue(QStringLiteral(":pattern"), QStringLiteral("%,") + idText + QStringLiteral(",%"));
    if (!query.exec())
        return;
    QList<Changed> changed;
    while (query.next()) {
        QStringList ids = query.value(2).toString().split(QLatin1Char(','));
        QStringList groups = query.value(3).toString().split(QLatin1Char(','));
        bool removed = false;
        // Walking backwards keeps the positions still to be visited valid after a removal. For
        // item 5 with ids 5,8,5 and kinds 0,1,1 the last entry stays, as it names a group, and the
        // first goes, which leaves 8,5 and 1,1.
        for (int i = ids.size() - 1; i >= 0; --i) {
            if (ids.at(i) != idText)
                continue;
            // The kinds may be fewer than the ids. An entry past their end counts as an item, so
            // group mode leaves it alone and item mode removes only the id.
            const bool hasKind = i < groups.size();
            if (groupMode) {
                if (hasKind && groups.at(i) == QLatin1String("1")) {
                    ids.removeAt(i);
                    groups.removeAt(i);
                    removed = true;
                }
            } else if (!hasKind) {
                ids.removeAt(i);
                removed = true;
            } else if (scrivofiledeletesNamesItem(groups.at(i))) {
                ids.removeAt(i);
                groups.removeAt(i);
                removed = true;
            }
        }
        if (!removed)
            continue;
        changed << Changed{query.value(0).toInt(), ids.join(QLatin1Char(',')), groups.join(QLatin1Char(','))};
        const int imageId = query.value(1).toInt();
        if (!imageIds.contains(imageId))
            imageIds << imageId;
    }
    // The rows are collected first because the updates reuse the query that was reading them.
    query.finish();
    for (const Changed &row : changed) {
        query.prepare(QStringLiteral("update image_maps set action_id = :ids, action_group = :groups\n"
                                     " where id = :id;"));
        query.bindValue(QStringLiteral(":ids"), textParam(row.ids));
        query.bindValue(QStringLiteral(":groups"), textParam(row.groups));
        query.bindValue(QStringLiteral(":id"), row.rowId);
        execDocumentWrite(query);
    }
}

// Deletes without an owner check, so callers must have settled ownership. On the document's own
// connection a page id of 0 or an empty type is looked up first, and an item that is not there
// gives false. With a caller's connection both go unused.
bool ScrivoFile::deleteItemRow(int itemId, QSqlDatabase *connection, int pageId, const QString &rowType)
{
    QString type = rowType;
    const QSqlDatabase db = connectionFor(connection);
    QSqlQuery q(db);
    if (!connection && (pageId == 0 || type.isEmpty())) {
        if (!scrivofiledeletesExec(q, QStringLiteral("select pg_id, type from items where id=:id;"), itemId)
            || !q.next())
            return false;
        pageId = q.value(0).toInt();
        type = q.value(1).toString();
        q.finish();
    }

    // The maps of the image go only together with the image.
    QList<int> imageIds;
    {
        SqlSavepoint savepoint(db, "zt_delete_item");
        if (!savepoint.isOpen())
            return false;
        deleteImageMapsOfImage(q, itemId);
        if (!scrivofiledeletesExec(q, QStringLiteral("delete from items\nwhere id = :id;"), itemId))
            return false;
        // Runs after the item's own maps are gone, so imageIds does not gather the deleted image
        // through them.
        removeImageMapActionRefs(imageIds, q, itemId, false);
        scrivofiledeletesExec(q, QStringLiteral("update questions\nset item_id = NULL\nwhere item_id = :id;"), itemId);
        scrivofiledeletesExec(q, QStringLiteral("update answers\nset item_id = NULL\nwhere item_id = :id;"), itemId);
        q.finish();
        if (!savepoint.release())
            return false;
    }

    // On a caller's connection the work ends with the rows; the changed mark and the host belong
    // to the open document.
    if (connection)
        return true;
    markChanged(pageId);
    if (DocumentHost *host = documentHost()) {
        host->itemDeleted(itemId);
        for (int imageId : imageIds)
            host->reloadItemImageMaps(imageId);
    }
    if (type == QLatin1String("jump"))
        if (DocumentHost *host = documentHost())
            host->categoriesChanged();
    return true;
}

bool ScrivoFile::deleteItem(int itemId, QSqlDatabase *connection)
{
    if (!checkItemOwner(itemId, connection))
        return false;
    return deleteItemRow(itemId, connection, 0, QString());
}

// Opens no savepoint itself, so the caller has to hold one: a failure at the second statement
// comes after the members have already left the group.
bool ScrivoFile::deleteGroupRows(QList<int> &imageIds, QSqlQuery &query, int groupId)
{
    if (!scrivofiledeletesExec(query, QStringLiteral("update items\nset group_id = NULL\nwhere group_id = :id;"),
                               groupId))
        return false;
    if (!scrivofiledeletesExec(query, QStringLiteral("delete from item_groups\nwhere id = :id;"), groupId))
        return false;
    // Group mode matters because items and groups have separate ids: item 4 and group 4 may both
    // be targets, and only entries of kind 1 name the group.
    removeImageMapActionRefs(imageIds, query, groupId, true);
    return true;
}

// The items of the group stay in the document and only lose their group_id.
bool ScrivoFile::deleteGroup(int groupId, QSqlDatabase *connection)
{
    if (!checkGroupOwner(groupId, connection))
        return false;
    const QSqlDatabase db = connectionFor(connection);
    QList<int> imageIds;
    bool ok = false;
    {
        // Members leave the group only when the group row goes too.
        SqlSavepoint savepoint(db, "zt_delete_group");
        if (!savepoint.isOpen())
            return false;
        QSqlQuery q(db);
        ok = deleteGroupRows(imageIds, q, groupId);
        q.finish();
        if (ok && !savepoint.release())
            ok = false;
    }
    if (!ok)
        return false;
    if (!connection) {
        markChanged(-1);
        if (DocumentHost *host = documentHost())
            for (int imageId : imageIds)
                host->reloadItemImageMaps(imageId);
    }
    return true;
}

bool ScrivoFile::deleteOwnItemsOfPage(int pageId)
{
    QSqlQuery q(database);
    q.setForwardOnly(true);
    // Rows without an author count as one's own, next to those of the current author. This
    // condition takes the place of the owner check that deleteItem makes.
    q.prepare(QStringLiteral("select id, type from items where pg_id = :pageId   and (created_by is null or "
                             "created_by = '' or created_by = :owner);"));
    q.bindValue(QStringLiteral(":pageId"), pageId);
    q.bindValue(QStringLiteral(":owner"), textParam(currentCreatedBy()));
    if (!q.exec())
        return false;
    // The list is complete before the first delete, so no select is open on items while its rows
    // go.
    QList<QPair<int, QString>> rows;
    while (q.next())
        rows << qMakePair(q.value(0).toInt(), q.value(1).toString());
    q.finish();

    // The category lists are refreshed once, after the last delete.
    DocumentHost *host = documentHost();
    if (host)
        host->beginCategoryBatch();
    bool ok = true;
    // Each item is deleted under its own savepoint: one failure makes the result false, but the
    // remaining items are still tried and those already deleted stay deleted. Passing the page and
    // type spares a select per item.
    for (int i = rows.size() - 1; i >= 0; --i)
        if (!deleteItemRow(rows.at(i).first, nullptr, pageId, rows.at(i).second))
            ok = false;
    if (host)
        host->endCategoryBatch();
    return ok;
}

} // namespace zt
