// Item groups and photo albums of the open document: single-column reads, the
// writes of a group's name, flags, script, visibility and layer and of an
// album's name after the owner check, and making and deleting whole rows with
// their members. Every value is bound. Operations of several statements run
// inside a savepoint, so a failure midway leaves the rows as they were.

#include "document/scrivofile.h"

#include "document/documenthost.h"
#include "document/database/sqlsavepoint.h"
#include "document/database/sqlvalues.h"
#include "document/records/syncid.h"

#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// The first column of the first row of a statement with one bound id; an
// invalid value when there is no row or the statement failed.
QVariant scrivofilegroupsValue(const QSqlDatabase &db, const QString &statement, int id)
{
    QSqlQuery q(db);
    q.prepare(statement);
    q.bindValue(QStringLiteral(":id"), id);
    // A failed statement and a missing row both end here as an invalid QVariant, so the readers
    // cannot tell them apart; text reads then give an empty string and groupLayer gives 0.
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

// Only a stored 1 counts as set. NULL, a missing row and other numbers such as 0 or 2 read as
// false, which makes false the default for the flag readers built on this.
bool scrivofilegroupsIsOne(const QVariant &value)
{
    return !value.isNull() && variantInt(value, 0) == 1;
}

// One write statement with the id and at most one further value bound.
bool scrivofilegroupsRun(const QSqlDatabase &db, const QString &statement, int id,
                         const QVariant &value = QVariant())
{
    QSqlQuery q(db);
    q.prepare(statement);
    // A default-constructed QVariant means that the statement has no :v, as in the album
    // statements that bind only the id. A NULL that carries a type is still valid in Qt and is
    // bound, so a column can be set to NULL through here.
    if (value.isValid())
        q.bindValue(QStringLiteral(":v"), value);
    q.bindValue(QStringLiteral(":id"), id);
    return execDocumentWrite(q);
}

// Sets the membership column of every listed item to the row id. Only the two
// fixed statements below come here.
bool scrivofilegroupsSetMembers(const QSqlDatabase &db, const QString &statement, int rowId,
                                const QList<int> &itemIds)
{
    // An empty list runs no statement and counts as success. The loop stops at the first failure
    // with earlier items already updated, so a caller needs an open savepoint around it to take
    // those updates back.
    for (int itemId : itemIds) {
        QSqlQuery q(db);
        q.prepare(statement);
        q.bindValue(QStringLiteral(":v"), rowId);
        q.bindValue(QStringLiteral(":id"), itemId);
        if (!execDocumentWrite(q))
            return false;
    }
    return true;
}

} // namespace

// Reads

QString ScrivoFile::groupName(int groupId, QSqlDatabase *connection)
{
    // An empty result stands for an empty name, a NULL name or no such group alike.
    return scrivofilegroupsValue(defaultConnectionOr(connection),
                                 QStringLiteral("select name\nfrom item_groups\nwhere id = :id;"), groupId)
        .toString();
}

QString ScrivoFile::groupScript(int groupId, QSqlDatabase *connection)
{
    return scrivofilegroupsValue(defaultConnectionOr(connection),
                                 QStringLiteral("select script\nfrom item_groups\nwhere id = :id;"), groupId)
        .toString();
}

// Layer 0 is also the answer for a group that does not exist, so the result alone does not prove
// that the group has a row.
int ScrivoFile::groupLayer(int groupId, QSqlDatabase *connection)
{
    return variantInt(scrivofilegroupsValue(defaultConnectionOr(connection),
                                            QStringLiteral("select layer\nfrom item_groups\nwhere id = :id;"),
                                            groupId),
                      0);
}

bool ScrivoFile::groupIgnoreMove(int groupId, QSqlDatabase *connection)
{
    return scrivofilegroupsIsOne(scrivofilegroupsValue(
        defaultConnectionOr(connection), QStringLiteral("select ignore_move from item_groups\nwhere id = :id;"),
        groupId));
}

// The column stores the opposite of what is returned: hidden = 1 gives false, hidden = 0 gives
// true. Because of the negation, NULL, a missing group and a failed read count as visible, while
// the other flag readers answer false in those cases.
bool ScrivoFile::groupVisible(int groupId, QSqlDatabase *connection)
{
    return !scrivofilegroupsIsOne(scrivofilegroupsValue(
        defaultConnectionOr(connection), QStringLiteral("select hidden from item_groups\nwhere id = :id;"),
        groupId));
}

bool ScrivoFile::groupLocked(int groupId, QSqlDatabase *connection)
{
    return scrivofilegroupsIsOne(scrivofilegroupsValue(
        defaultConnectionOr(connection), QStringLiteral("select locked from item_groups\nwhere id = :id;"),
        groupId));
}

bool ScrivoFile::groupDeactivated(int groupId, QSqlDatabase *connection)
{
    return scrivofilegroupsIsOne(scrivofilegroupsValue(
        defaultConnectionOr(connection), QStringLiteral("select deactivated from item_groups\nwhere id = :id;"),
        groupId));
}

QString ScrivoFile::photoAlbumName(int albumId, QSqlDatabase *connection)
{
    return scrivofilegroupsValue(defaultConnectionOr(connection),
                                 QStringLiteral("select name\nfrom photo_albums\nwhere id = :id;"), albumId)
        .toString();
}

// Writes of group columns: owner check, change mark of the open document, the
// statement.

bool ScrivoFile::setGroupName(int groupId, const QString &name, QSqlDatabase *connection)
{
    if (!checkGroupOwner(groupId, connection))
        return false;
    // A null connection stands for the open document, and only then is the change mark set here. A
    // caller that passes its own connection gets the row written without a mark. The mark precedes
    // the update, so it does not depend on whether the write succeeds.
    if (!connection)
        markChanged(-1);
    return scrivofilegroupsRun(connectionFor(connection), QStringLiteral("update item_groups\nset name = :v\nwhere id = :id;"),
                        groupId, textParam(name));
}

bool ScrivoFile::setGroupScript(int groupId, const QString &script, QSqlDatabase *connection)
{
    if (!checkGroupOwner(groupId, connection))
        return false;
    if (!connection)
        markChanged(-1);
    return scrivofilegroupsRun(connectionFor(connection),
                        QStringLiteral("update item_groups\nset script = :v\nwhere id = :id;"), groupId,
                        textParam(script));
}

// The result of the statement is dropped here, unlike in the setters for locked and deactivated; a
// caller that must know the outcome has to read the flag back with groupIgnoreMove.
void ScrivoFile::setGroupIgnoreMove(int groupId, bool ignoreMove, QSqlDatabase *connection)
{
    if (!checkGroupOwner(groupId, connection))
        return;
    if (!connection)
        markChanged(-1);
    scrivofilegroupsRun(connectionFor(connection),
                        QStringLiteral("update item_groups\nset ignore_move = :v\nwhere id = :id;"), groupId,
                        ignoreMove ? 1 : 0);
}

bool ScrivoFile::setGroupLocked(int groupId, bool locked, QSqlDatabase *connection)
{
    if (!checkGroupOwner(groupId, connection))
        return false;
    if (!connection)
        markChanged(-1);
    return scrivofilegroupsRun(connectionFor(connection),
                        QStringLiteral("update item_groups\nset locked = :v\nwhere id = :id;"), groupId,
                        locked ? 1 : 0);
}

bool ScrivoFile::setGroupDeactivated(int groupId, bool deactivated, QSqlDatabase *connection)
{
    if (!checkGroupOwner(groupId, connection))
        return false;
    if (!connection)
        markChanged(-1);
    return scrivofilegroupsRun(connectionFor(connection),
                        QStringLiteral("update item_groups\nset deactivated = :v\nwhere id = :id;"), groupId,
                        deactivated ? 1 : 0);
}

// Visibility and layer: the change mark follows a written row and names the
// page of the group's first member.

bool ScrivoFile::setGroupHidden(int groupId, bool visible, QSqlDatabase *connection)
{
    // The argument states visibility although the column states the reverse: true writes hidden =
    // 0 and false writes hidden = 1. After setGroupHidden(5, true) succeeds, groupVisible(5)
    // returns true. Passing a hidden flag straight in would invert the group.
    if (!checkGroupOwner(groupId, connection))
        return false;
    const bool ran =
        scrivofilegroupsRun(connectionFor(connection),
                            QStringLiteral("update item_groups\nset hidden = :v\nwhere id = :id;"), groupId,
                            visible ? 0 : 1);
    // Two cases leave here: a failed write, which must not mark the document, and a write on the
    // caller's connection, which returns true without a mark.
    if (!ran || connection)
        return ran;
    // The member database can be read directly because only the open document gets this far. A
    // group without items yields no row, hence an invalid value, and -1 is passed on, as the other
    // setters do.
    const QVariant page = scrivofilegroupsValue(
        database, QStringLiteral("select pg_id from items where group_id=:id;"), groupId);
    markChanged(page.isValid() ? page.toInt() : -1);
    return true;
}

bool ScrivoFile::setGroupLayer(int groupId, int layer, QSqlDatabase *connection)
{
    if (!checkGroupOwner(groupId, connection))
        return false;
    const bool ran = scrivofilegroupsRun(connectionFor(connection),
                                         QStringLiteral("update item_groups\nset layer = :v\nwhere id = :id;"),
                                         groupId, layer);
    if (!ran || connection)
        return ran;
    // The statement names no order, so for a group whose items lie on several pages the page that
    // gets marked is that of whichever row comes first.
    const QVariant page = scrivofilegroupsValue(
        database, QStringLiteral("select pg_id from items where group_id=:id;"), groupId);
    markChanged(page.isValid() ? page.toInt() : -1);
    return true;
}

// Albums

void ScrivoFile::setPhotoAlbumName(int albumId, const QString &name, QSqlDatabase *connection)
{
    if (!checkAlbumOwner(albumId, connection))
        return;
    if (!connection)
        markChanged(-1);
    const bool ran = scrivofilegroupsRun(connectionFor(connection),
                                         QStringLiteral("update photo_albums\nset name = :v\nwhere id = :id;"),
                                         albumId, textParam(name));
    // The album list shows only a name the file holds.
    if (ran && !connection)
        if (DocumentHost *host = documentHost())
            host->photoAlbumRenamed(albumId, name);
}

bool ScrivoFile::deletePhotoAlbum(int albumId, QSqlDatabase *connection)
{
    if (!checkAlbumOwner(albumId, connection))
        return false;
    // The savepoint and both statements have to use this one connection, since a savepoint covers
    // only the work done on the connection it was opened on.
    const QSqlDatabase db = connectionFor(connection);
    SqlSavepoint savepoint(db, "delete_photo_album");
    if (!savepoint.isOpen())
        return false;
    // Items are detached before the album row goes, so no item is left with the id of an album
    // that no longer exists. The items themselves stay in the document.
    if (!scrivofilegroupsRun(db, QStringLiteral("update items\nset album_id = NULL\nwhere album_id = :id;"), albumId))
        return false;
    // A failed delete puts the items back into the album.
    if (!scrivofilegroupsRun(db, QStringLiteral("delete from photo_albums\nwhere id = :id;"), albumId))
        return false;
    if (!savepoint.release())
        return false;
    // The mark and the notice to the host wait until the release has succeeded; before that a
    // failure could still bring the album back while the host had already dropped it.
    if (!connection) {
        markChanged(-1);
        if (DocumentHost *host = documentHost())
            host->photoAlbumDeleted(albumId);
    }
    return true;
}

// New rows with their members

int ScrivoFile::createGroup(const QList<int> &itemIds, int layer, bool deactivated, bool ignoreMove,
                            const QString &name, const QString &script, QSqlDatabase *connection,
                            const QByteArray &syncId)
{
    if (!connection)
        markChanged(-1);
    const QSqlDatabase db = connectionFor(connection);
    SqlSavepoint savepoint(db, "create_group");
    if (!savepoint.isOpen())
        return 0;
    int groupId = 0;
    {
        // The inner scope ends the insert query before the members are updated and the savepoint
        // is released.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into item_groups(name, layer, deactivated, ignore_move, script, "
                                 "created_by, sync_id)\n"
                                 "values(:name, :layer, :deactivated, :ignore_move, :script, :created_by, "
                                 ":sync_id);"));
        q.bindValue(QStringLiteral(":name"), textParam(name));
        q.bindValue(QStringLiteral(":layer"), layer);
        q.bindValue(QStringLiteral(":deactivated"), deactivated ? 1 : 0);
        q.bindValue(QStringLiteral(":ignore_move"), ignoreMove ? 1 : 0);
        q.bindValue(QStringLiteral(":script"), textParam(script));
        q.bindValue(QStringLiteral(":created_by"), textParam(currentCreatedBy()));
        q.bindValue(QStringLiteral(":sync_id"), syncIdText(syncId));
        // The id is taken from the query that ran the insert. After a failed insert groupId stays
        // 0, which the test below treats as failure.
        if (execDocumentWrite(q))
            groupId = q.lastInsertId().toInt();
    }
    // No item is moved into a group that was not stored, nor into half of one.
    if (groupId <= 0
        || !scrivofilegroupsSetMembers(db, QStringLiteral("update items\nset group_id = :v\nwhere id = :id;"),
                                       groupId, itemIds)
        || !savepoint.release())
        return 0;
    return groupId;
}

int ScrivoFile::createPhotoAlbum(const QList<int> &itemIds, const QString &name, QSqlDatabase *connection,
                                 const QByteArray &syncId)
{
    if (!connection)
        markChanged(-1);
    const QSqlDatabase db = connectionFor(connection);
    SqlSavepoint savepoint(db, "create_photo_album");
    if (!savepoint.isOpen())
        return 0;
    int albumId = 0;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into photo_albums(name, created_by, sync_id)\n"
                                 "values(:name, :created_by, :sync_id);\n"));
        q.bindValue(QStringLiteral(":name"), textParam(name));
        q.bindValue(QStringLiteral(":created_by"), textParam(currentCreatedBy()));
        q.bindValue(QStringLiteral(":sync_id"), syncIdText(syncId));
        if (execDocumentWrite(q))
            albumId = q.lastInsertId().toInt();
    }
    // The order of the tests matters: the id is checked before it is written into items, and the
    // release comes last, so it runs only when the album row and its members are all stored.
    if (albumId <= 0
        || !scrivofilegroupsSetMembers(db, QStringLiteral("update items\nset album_id = :v\nwhere id = :id;"),
                                       albumId, itemIds)
        || !savepoint.release())
        return 0;
    if (!connection)
        if (DocumentHost *host = documentHost()) {
            // The host hears of the album before it hears of the items in it, and only after the
            // release, so it is not told of an album that was rolled back. Work on a caller's
            // connection is not announced.
            host->albumCreated(albumId, name);
            for (int itemId : itemIds)
                host->itemAlbumChanged(itemId, albumId);
        }
    return albumId;
}

} // namespace zt
