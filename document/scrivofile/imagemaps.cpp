// Image maps of image items: the rows of image_maps read into region records,
// one row updated or deleted, all maps of an image deleted with the item, and an
// edited set of regions written back with the im_id links of items repaired.

#include "document/scrivofile.h"

#include "document/regions/imagemapmatch.h"
#include "document/regions/imagemapref.h"
#include "document/regions/imagemapregion.h"
#include "document/regions/pageimagemaps.h"
#include "document/database/rowdeletes.h"
#include "document/database/sqlsavepoint.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace zt {

namespace {

// The actions of a row: ids and groups split at "," (empty pieces skipped); an
// id that is not an integer is skipped with its place; a missing or unreadable
// group reads as 2.
QList<RegionAction> scrivofileimagemapsActions(const QString &idText, const QString &groupText)
{
    // Ids and groups are paired by position. With ids "12,x,15" and groups "1,3,z" the result is
    // target 12 in group 1 and target 15 in group 2: "x" is dropped together with its group 3, and
    // "z" is unreadable, so the default stays.
    const QStringList ids = idText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList groups = groupText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<RegionAction> actions;
    for (int i = 0; i < ids.size(); ++i) {
        bool ok = false;
        const int id = ids.at(i).toInt(&ok, 10);
        if (!ok)
            continue;
        RegionAction action;
        action.targetId = id;
        action.group = 2;
        if (i < groups.size()) {
            bool groupOk = false;
            const int group = groups.at(i).toInt(&groupOk, 10);
            if (groupOk)
                action.group = group;
        }
        actions << action;
    }
    return actions;
}

// The region of a row of image_maps read with the columns region, action_id,
// action_type, action_group, id, ord from the column first on.
Region scrivofileimagemapsRegion(const QSqlQuery &q, int first)
{
    // The offset lets two queries share this code: 0 when the row starts with region, 1 when
    // image_id stands in front. The id is read first because the cycles are stored under it. A
    // region built here has exactly one id, which updateImageMap and saveImageMaps test for.
    Region region;
    const int id = q.value(first + 4).toInt();
    region.ids.insert(id);
    region.setCyclesFromText(id, q.value(first).toString());
    region.actions = scrivofileimagemapsActions(q.value(first + 1).toString(), q.value(first + 3).toString());
    region.actionType = q.value(first + 2).toInt();
    region.ord = q.value(first + 5).toInt();
    return region;
}

// The image maps of an image; false when the statement failed.
bool scrivofileimagemapsRead(const QSqlDatabase &db, int imageId, QList<Region> &regions)
{
    // Clearing first means that a failed read leaves an empty list, not the regions of an earlier
    // call. The return value is what separates failure from an image without maps.
    regions.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select region, action_id, action_type, action_group, id, ord\n"
                             "from image_maps\nwhere image_id = :imageId;"));
    q.bindValue(QStringLiteral(":imageId"), imageId);
    if (!q.exec())
        return false;
    while (q.next())
        regions << scrivofileimagemapsRegion(q, 0);
    return true;
}

bool scrivofileimagemapsItemExists(const QSqlDatabase &db, int itemId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select id from items where id = :id;"));
    q.bindValue(QStringLiteral(":id"), itemId);
    // A failed statement counts as a missing item, so saveImageMaps refuses to write in both
    // cases.
    return q.exec() && q.next();
}

bool scrivofileimagemapsExecId(const QSqlDatabase &db, const QString &statement, int id,
                               const QString &textName = QString(), const QString &text = QString())
{
    QSqlQuery q(db);
    q.prepare(statement);
    q.bindValue(QStringLiteral(":id"), id);
    // Without a placeholder name only the id is bound, which suits deletes and statements that set
    // NULL. When a name is given the text is bound even if it is empty.
    if (!textName.isEmpty())
        q.bindValue(textName, ScrivoFile::textParam(text));
    return execDocumentWrite(q);
}

} // namespace

QList<Region> ScrivoFile::imageMapsOfImage(int imageId, QSqlDatabase *connection)
{
    QList<Region> regions;
    const QSqlDatabase db = defaultConnectionOr(connection);
    // PageImageMaps is asked first and the table is read only when it has no answer. The result of
    // that read is not passed on, so an empty list can also mean that the statement failed.
    if (!PageImageMaps::find(imageId, db, &regions))
        scrivofileimagemapsRead(db, imageId, regions);
    return regions;
}

bool ScrivoFile::imageMapsOfPage(int pageId, QHash<int, QList<Region>> &maps, QSqlDatabase *connection)
{
    maps.clear();
    QSqlQuery q(defaultConnectionOr(connection));
    q.setForwardOnly(true);
    // Rows of one image in the order a read of that image alone gives them
    // (the order of their ids, through the image_id index or the table).
    q.prepare(QStringLiteral("select image_id, region, action_id, action_type, action_group, id, ord\n"
                             "from image_maps\n"
                             "where image_id in (select id from items where pg_id = :pageId)\n"
                             "order by image_id, id;"));
    q.bindValue(QStringLiteral(":pageId"), pageId);
    if (!q.exec())
        return false;
    // An image without maps gets no entry in the hash, so callers should look it up with a
    // default. Appending keeps the id order set by the query.
    while (q.next())
        maps[q.value(0).toInt()] << scrivofileimagemapsRegion(q, 1);
    return true;
}

bool ScrivoFile::updateImageMap(const Region &region, QSqlDatabase *connection)
{
    // The region must stand for exactly one row. One without an id has nothing to update, and one
    // with several ids would leave it open which row is meant.
    if (region.ids.size() != 1)
        return false;
    const int id = *region.ids.constBegin();
    if (id < 0)
        return false;
    if (!checkImageMapOwner(id, connection))
        return false;
    if (!connection)
        markChanged(-1);
    QSqlQuery q(connectionFor(connection));
    q.prepare(QStringLiteral("update image_maps set\n"
                             "region = :region, action_id = :actionId, action_type = :actionType, "
                             "action_group = :actionGroup, ord = :ord\nwhere id = :id;"));
    // The image and the creator of the row stay untouched. The texts for action_id and
    // action_group are both made from the same list of actions and are paired by position on
    // reading, so they have to be written together.
    q.bindValue(QStringLiteral(":region"), textParam(region.toString()));
    q.bindValue(QStringLiteral(":actionId"), textParam(joinIntList(region.actions)));
    q.bindValue(QStringLiteral(":actionType"), region.actionType);
    q.bindValue(QStringLiteral(":actionGroup"), textParam(joinRecordIds(region.actions)));
    q.bindValue(QStringLiteral(":ord"), region.ord);
    q.bindValue(QStringLiteral(":id"), id);
    return execDocumentWrite(q);
}

bool ScrivoFile::deleteImageMap(int imageMapId, QSqlDatabase *connection)
{
    if (!checkImageMapOwner(imageMapId, connection))
        return false;
    if (!connection)
        markChanged(-1);
    QSqlQuery q(connectionFor(connection));
    return deleteImageMapRow(q, imageMapId);
}

void ScrivoFile::deleteImageMapsOfImage(QSqlQuery &query, int imageId)
{
    query.prepare(QStringLiteral("select id from image_maps where image_id = :imageId;"));
    query.bindValue(QStringLiteral(":imageId"), imageId);
    if (!query.exec())
        return;
    // The ids are collected before anything is deleted because the deletes reuse this same query
    // object, which would discard a result still being read. No owner check or change mark happens
    // here.
    QList<int> ids;
    while (query.next())
        ids << query.value(0).toInt();
    query.finish();
    for (int id : ids)
        deleteImageMapRow(query, id);
}

QList<int> ScrivoFile::saveImageMaps(int imageId, const QList<Region> &regions)
{
    return saveImageMaps(imageId, QList<int>(), regions);
}

// Makes the stored maps match the given regions and returns one row id per region in their order.
// Rows of the listed images that no region claims are reused or deleted, and that includes rows of
// otherImageIds, so list only images whose maps are represented in regions.
QList<int> ScrivoFile::saveImageMaps(int imageId, const QList<int> &otherImageIds, const QList<Region> &regions,
                                     QSqlDatabase *connection, signed char *linkState)
{
    const int n = regions.size();
    // With no regions a successful save returns an empty list, so failure has to look different
    // and is {0}. With regions present, failure is the empty list.
    const QList<int> failure = n == 0 ? QList<int>{0} : QList<int>();
    const QSqlDatabase db = connectionFor(connection);
    // A copy of a QSqlDatabase refers to the same connection, so work done through this non-const
    // copy stays inside the savepoint.
    QSqlDatabase dbArg = db;

    // Every image whose maps change must be there and writable.
    if (!scrivofileimagemapsItemExists(db, imageId) || !checkItemOwner(imageId, connection))
        return failure;
    for (int other : otherImageIds) {
        if (other == imageId)
            continue;
        if (!scrivofileimagemapsItemExists(db, other) || !checkItemOwner(other, connection))
            return failure;
    }

    QSet<int> kept;
    for (const Region &region : regions)
        region.collectIds(kept);

    // The flag tells whether dangling links were already cleared: 0 means not yet. The open
    // document keeps it in a member; a caller with its own connection may supply one to share
    // across calls, otherwise a local flag limits the clearing to once per call.
    signed char ownState = 0;
    signed char *state = &imageMapLinksState;
    if (connection)
        state = linkState ? linkState : &ownState;
    else
        markChanged(-1);

    // All or nothing: a failure midway undoes what ran before it, and the clearing
    // of dangling links with it.
    SqlSavepoint savepoint(db, "zt_save_image_maps");
    if (!savepoint.isOpen())
        return failure;
    const signed char stateBefore = *state;
    auto fail = [&]() {
        savepoint.rollback();
        *state = stateBefore;
        return failure;
    };

    // The stored maps of the image and of the images it may take maps from.
    QList<QPair<int, QList<Region>>> stored;
    QSet<int> seenImages;
    QList<int> images{imageId};
    images << otherImageIds;
    for (int image : images) {
        // An image listed twice must be read once; otherwise its rows would be counted twice and
        // fail the comparison of storedCount with storedIds.
        if (seenImages.contains(image))
            continue;
        seenImages.insert(image);
        QList<Region> maps;
        if (!scrivofileimagemapsRead(db, image, maps))
            return fail();
        stored << qMakePair(image, maps);
    }
    QSet<int> storedIds;
    int storedCount = 0;
    for (const auto &pair : stored) {
        for (const Region &region : pair.second) {
            if (region.ids.size() != 1 || *region.ids.constBegin() < 1)
                return fail();
            storedIds.insert(*region.ids.constBegin());
            ++storedCount;
        }
    }
    if (storedCount != storedIds.size())
        return fail();
    // A region may claim only rows that were just read. An id that has vanished meanwhile, or that
    // belongs to an image not listed, stops the save before any row is written.
    for (int id : kept)
        if (!storedIds.contains(id))
            return fail();

    QList<int> toDelete;
    for (int id : storedIds)
        if (!kept.contains(id))
            toDelete << id;
    // A QSet has no fixed order; sorting makes reuse and deletion run from the lowest id up. With
    // stored rows 8, 3 and 5 and only 5 kept, the list is 3, 8.
    std::sort(toDelete.begin(), toDelete.end());

    if (n == 0) {
        QSqlQuery q(db);
        for (int id : toDelete)
            if (!deleteImageMapRow(q, id))
                return fail();
        if (!savepoint.release())
            return fail();
        return {};
    }

    // Items that point at the kept maps take part in the matching; those that
    // point at maps about to go lose their link.
    QList<ImageMapLink> links;
    QList<int> linksToClear;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT id, pg_id, im_id FROM items WHERE LENGTH(im_id) > 0")))
            return fail();
        // This snapshot is taken before rows are reused. A link to a removed row is therefore
        // cleared even if a new region later takes over that row, and the item does not end up
        // pointing at an unrelated region.
        const QSet<int> deleted(toDelete.begin(), toDelete.end());
        while (q.next()) {
            const ImageMapRef ref = ImageMapRef::fromString(q.value(2).toString());
            if (kept.contains(ref.imageMapId))
                links << ImageMapLink{q.value(0).toInt(), q.value(1).toInt(), ref.imageMapId, ref.part};
            else if (deleted.contains(ref.imageMapId))
                linksToClear << q.value(0).toInt();
        }
    }

    QList<int> freeIds;
    QList<ItemRelink> relinks;
    QList<int> targets = matchImageMapRows(regions, links, freeIds, relinks);
    if (targets.size() != n)
        return fail();

    // New regions take the rows of removed ones before new rows are made.
    for (int i = 0; i < n && !toDelete.isEmpty(); ++i)
        if (targets.at(i) < 0)
            targets[i] = toDelete.takeFirst();
    // Rows freed by the matching join the list only after the reuse step, so they are deleted and
    // not handed to new regions. With targets 5, -1 and removed rows 3, 8, the targets become 5, 3
    // and row 8 remains to be deleted.
    for (int id : freeIds)
        if (!toDelete.contains(id))
            toDelete << id;
    std::sort(toDelete.begin(), toDelete.end());

    for (int itemId : linksToClear)
        if (!scrivofileimagemapsExecId(db, QStringLiteral("UPDATE items SET im_id = NULL WHERE id = :id;"), itemId))
            return fail();

    for (int i = 0; i < n; ++i) {
        const Region &region = regions.at(i);
        const int target = targets.at(i);
        if (target <= 0) {
            // Dangling links go before the first new row is made, so that a stale im_id cannot
            // come to name the new row by its id.
            if (*state == 0) {
                *state = -1;
                clearDanglingImageMapRefs(&dbArg);
            }
            const int id = writeImageMapRow(db, imageId, region, currentCreatedBy(), QByteArray());
            if (id < 1)
                return fail();
            // The new id has to be entered here because the relinking below looks up rows through
            // targets.
            targets[i] = id;
            continue;
        }
        // The stored copy of the target row is needed for comparison, along with the image it
        // belonged to. The pointer refers into stored, which must not change while it is in use.
        const Region *old = nullptr;
        int oldImage = 0;
        for (const auto &pair : stored) {
            for (const Region &candidate : pair.second) {
                if (candidate.ids.contains(target)) {
                    old = &candidate;
                    oldImage = pair.first;
                }
            }
        }
        if (!old)
            return fail();
        // Only columns that differ are written, and a row without differences gets no statement.
        // The placeholders are positional, so each assignment and its value must be added together
        // and in the same order.
        QStringList assignments;
        QVariantList values;
        // A row taken over from another image moves to this one: row 8 of image 21, claimed by a
        // region saved for image 20, gets image_id = 20.
        if (oldImage != imageId) {
            assignments << QStringLiteral("image_id = ?");
            values << imageId;
        }
        if (region.toString() != old->toString()) {
            assignments << QStringLiteral("region = ?");
            values << textParam(region.toString());
        }
        if (joinIntList(region.actions) != joinIntList(old->actions)) {
            assignments << QStringLiteral("action_id = ?");
            values << textParam(joinIntList(region.actions));
        }
        if (region.actionType != old->actionType) {
            assignments << QStringLiteral("action_type = ?");
            values << region.actionType;
        }
        if (joinRecordIds(region.actions) != joinRecordIds(old->actions)) {
            assignments << QStringLiteral("action_group = ?");
            values << textParam(joinRecordIds(region.actions));
        }
        if (region.ord != old->ord) {
            assignments << QStringLiteral("ord = ?");
            values << region.ord;
        }
        if (assignments.isEmpty())
            continue;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update image_maps set ") + assignments.join(QStringLiteral(", "))
                  + QStringLiteral(" where id = ?;"));
        for (const QVariant &value : values)
            q.addBindValue(value);
        // The row id is bound last because its placeholder stands at the end of the statement.
        q.addBindValue(target);
        if (!execDocumentWrite(q))
            return fail();
    }

    for (const ItemRelink &relink : relinks) {
        // Targets are final by now, new rows included. With targets 5, 3, region index 1 and part
        // 2 give "3#2", and part 0 gives "3". An index outside the list yields 0 and so an empty
        // text.
        const int target = targets.value(relink.regionIndex);
        QString text;
        if (target > 0) {
            text = QString::number(target);
            if (relink.part > 0)
                text += QLatin1Char('#') + QString::number(relink.part);
        }
        if (!scrivofileimagemapsExecId(db, QStringLiteral("UPDATE items SET im_id = :imId WHERE id = :id;"),
                                       relink.itemId, QStringLiteral(":imId"), text))
            return fail();
    }

    // Rows are deleted last, after the item links have been cleared or rewritten.
    for (int id : toDelete)
        if (!scrivofileimagemapsExecId(db, QStringLiteral("delete from image_maps where id = :id;"), id))
            return fail();

    if (!savepoint.release())
        return fail();
    return targets;
}

} // namespace zt
