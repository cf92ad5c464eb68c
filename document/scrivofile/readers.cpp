// Preferences, pages, chapters and users of the open document, and the row
// readers that turn rows of any document into records. The readers accept files
// of older layouts: a statement that fails on a missing column runs again
// without it, and the missing fields read as empty.

#include "document/scrivofile.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/documenthost.h"
#include "document/records/pagecacherecord.h"
#include "document/database/sqlvalues.h"
#include "document/records/syncid.h"
#include "document/history/undolog.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <climits>

namespace zt {

namespace {

// Only the number 1 counts as set; other stored numbers, such as 0, 2 or -1, read as false.
bool scrivofilereadersFlag(const QVariant &value)
{
    return variantInt(value, 0) == 1;
}

int scrivofilereadersInt(const QVariant &value)
{
    return variantInt(value, 0);
}

// A stored page size; values above 9999 are not sizes.
int scrivofilereadersPageSize(const QVariant &value)
{
    const int n = scrivofilereadersInt(value);
    // The limit itself still passes: 9999 stays 9999, while 10000 becomes -1. Negative values go
    // through unchanged.
    return n > 9999 ? -1 : n;
}

// Runs the one page query behind pageById, allPages and subPagesOf. The tail supplies everything
// from "from" onwards and goes into the statement as text, so it must stay a literal with values
// bound through :id. The fields below are read by position, so a column added to the select list
// has to go at its end or every later index must move.
QList<PageRow> scrivofilereadersPages(const QSqlDatabase &db, const QString &tail, int id)
{
    QList<PageRow> rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select id, ord, name, doc_id, master_id, grid_type, "
                             "exc, hidden, sub, cat_id, icon, scale, unit, width, height, "
                             "fit_height, created_by, created_on, updated_on, sync_id\n")
              + tail);
    // allPages passes a tail without the placeholder; its id of 0 is then ignored.
    if (tail.contains(QLatin1String(":id")))
        q.bindValue(QStringLiteral(":id"), id);
    // A query that fails gives the same empty list as one that finds nothing, so callers cannot
    // tell the two apart.
    if (!q.exec())
        return rows;
    while (q.next()) {
        PageRow row;
        row.id = scrivofilereadersInt(q.value(0));
        row.ord = scrivofilereadersInt(q.value(1));
        row.name = q.value(2).toString();
        row.docId = scrivofilereadersInt(q.value(3));
        row.masterId = scrivofilereadersInt(q.value(4));
        row.gridType = scrivofilereadersInt(q.value(5));
        row.exc = scrivofilereadersFlag(q.value(6));
        row.hidden = scrivofilereadersFlag(q.value(7));
        row.sub = q.value(8).toString();
        row.catId = scrivofilereadersInt(q.value(9));
        row.icon = q.value(10).toString();
        row.scale = q.value(11).toString();
        row.unit = q.value(12).toString();
        row.width = scrivofilereadersPageSize(q.value(13));
        row.height = scrivofilereadersPageSize(q.value(14));
        row.fitHeight = scrivofilereadersInt(q.value(15));
        row.createdBy = q.value(16).toString();
        row.createdOn = q.value(17).toString();
        row.updatedOn = q.value(18).toString();
        // The id is text in the table and Latin-1 bytes in the record; syncIdText makes the column
        // value again when a row is written.
        row.syncId = q.value(19).toString().toLatin1();
        rows.append(row);
    }
    return rows;
}

// A movement limit; NULL is no limit.
int scrivofilereadersLimit(const QVariant &value, int none)
{
    // The caller passes the bound that can never be exceeded, INT_MIN for left and top, INT_MAX
    // for right and bottom. A stored 0 is therefore a real limit and not the same as NULL.
    return value.isNull() ? none : scrivofilereadersInt(value);
}

} // namespace

// Replaces the cached preferences with the table's rows. The other preference methods decide from
// this cache whether a key exists and who owns it, so it must be loaded before they are used. A
// failed query leaves it empty.
void ScrivoFile::loadPreferences()
{
    m_preferences.clear();
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select key, val, created_by from preferences")))
        return;
    while (q.next())
        m_preferences.insert(q.value(0).toString(),
                             PreferenceEntry{q.value(1).toString(), q.value(2).toString()});
}

// Updates the row when the key is cached and inserts one otherwise. A row that names an author can
// be changed only by that author; one with an empty author is open to everybody. False means
// either a refusal or a failed write, and in both cases the cache keeps its old value.
bool ScrivoFile::setPreference(const QString &key, const QString &value)
{
    const QString author = currentCreatedBy();
    auto it = m_preferences.find(key);
    if (it != m_preferences.end()) {
        if (!it->createdBy.isEmpty() && it->createdBy != author)
            return false;
        QSqlQuery q(database);
        q.prepare(QStringLiteral("update preferences set val = :val\nwhere key = :key;"));
        q.bindValue(QStringLiteral(":val"), textParam(value));
        q.bindValue(QStringLiteral(":key"), textParam(key));
        if (!execDocumentWrite(q))
            return false;
        markChanged(-1);
        // The cache follows only after the write went through, so it does not show a value that
        // the table refused.
        it->value = value;
        return true;
    }
    // A new row belongs to its writer only when the writer is the document's author.
    const QString rowAuthor = author == m_document.createdBy ? author : QString();
    if (!insertPreference(key, value, rowAuthor, &database))
        return false;
    markChanged(-1);
    m_preferences.insert(key, PreferenceEntry{value, QString()});
    return true;
}

// A key that does not exist counts as deleted: the result is true and the document is not marked
// as changed. The ownership rule is the one setPreference applies.
bool ScrivoFile::deletePreference(const QString &key)
{
    auto it = m_preferences.find(key);
    if (it == m_preferences.end())
        return true;
    if (!it->createdBy.isEmpty() && it->createdBy != currentCreatedBy())
        return false;
    QSqlQuery q(database);
    q.prepare(QStringLiteral("delete from preferences where key = :key;"));
    q.bindValue(QStringLiteral(":key"), textParam(key));
    if (!execDocumentWrite(q))
        return false;
    markChanged(-1);
    m_preferences.erase(it);
    return true;
}

// A missing key reads as an empty string, just like a key stored with an empty value.
QString ScrivoFile::preference(const QString &key) const
{
    return m_preferences.value(key).value;
}

// Answers from the cache, without writing, whether setPreference and deletePreference would pass
// their ownership test. A key that does not exist yet may be changed by anyone.
bool ScrivoFile::mayChangePreference(const QString &key) const
{
    auto it = m_preferences.constFind(key);
    if (it == m_preferences.constEnd() || it->createdBy.isEmpty())
        return true;
    return it->createdBy == currentCreatedBy();
}

// An unknown id and a failed query both give a default PageRow.
PageRow ScrivoFile::pageById(int pageId, QSqlDatabase *connection)
{
    const QList<PageRow> rows = scrivofilereadersPages(
        defaultConnectionOr(connection), QStringLiteral("from pages\nwhere id = :id"), pageId);
    return rows.isEmpty() ? PageRow() : rows.first();
}

// The rows are neither filtered by doc_id nor sorted. A caller that needs the page order has to
// sort by ord itself.
QList<PageRow> ScrivoFile::allPages(QSqlDatabase *connection)
{
    return scrivofilereadersPages(defaultConnectionOr(connection), QStringLiteral("from pages;"), 0);
}

// One level is enough here, because insertSubPage ties a sub page made from another sub page to
// their common master.
QList<PageRow> ScrivoFile::subPagesOf(int masterId, QSqlDatabase *connection)
{
    return scrivofilereadersPages(defaultConnectionOr(connection),
                                  QStringLiteral("from pages\nwhere master_id = :id"), masterId);
}

// Adds a page at the end of the page order, under the master of the given page, and returns its id
// or -1. With a connection it works on that database alone and leaves the open document's cache,
// undo log and change mark untouched. Without one it works on the open document and keeps all of
// these in step.
int ScrivoFile::insertSubPage(int pageId, QSqlDatabase *connection, const QByteArray &syncId)
{
    int documentId = 1;
    // Sub pages do not nest. If page 7 has master 3, a sub page asked for on 7 gets master_id 3;
    // asked for on page 3 itself, whose master_id is 0, it gets 3 as well.
    int masterId = pageId;
    if (connection) {
        // The page cache describes only the open document, so for another connection the page is
        // read from its table.
        const PageRow page = pageById(pageId, connection);
        if (page.masterId > 0)
            masterId = page.masterId;
    } else {
        // The cache is asked before anything is touched: an unknown page returns -1 with the
        // document unmarked and the undo log intact.
        const PageCacheRecord *page = pageRecord(pageId);
        if (!page)
            return -1;
        documentId = m_documentId;
        markChanged(-1);
        // Tells that the page list has changed since it was last loaded; reloadPageCache sets it
        // back to 0.
        pageListChanged = 1;
        // Undo steps recorded before the new page are dropped. There may be no log at all.
        if (undoLog)
            undoLog->clear();
        if (page->masterId > 0)
            masterId = page->masterId;
    }
    QSqlDatabase db = connectionFor(connection);
    QSqlDatabase *dbArg = connection ? connection : &database;
    // The order number and the name both come from the database that receives the row, so they
    // take its pages into account. With a highest ord of 12 the new page gets 13.
    const int ord = maxPageOrd(dbArg, documentId) + 1;
    const QString sub = nextSubPageName(masterId, dbArg, documentId);
    const QString createdBy = currentCreatedBy();
    const QString scale = prefs().defaultScale;

    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into pages(doc_id, master_id, ord, sub, created_by, scale, sync_id)\n"
                             "values(:docId, :masterId, :ord, :sub, :createdBy, :scale, :syncId);"));
    q.bindValue(QStringLiteral(":docId"), documentId);
    q.bindValue(QStringLiteral(":masterId"), masterId);
    q.bindValue(QStringLiteral(":ord"), ord);
    q.bindValue(QStringLiteral(":sub"), textParam(sub));
    q.bindValue(QStringLiteral(":createdBy"), textParam(createdBy));
    q.bindValue(QStringLiteral(":scale"), textParam(scale));
    q.bindValue(QStringLiteral(":syncId"), syncIdText(syncId));
    if (!execDocumentWrite(q))
        return -1;
    const int id = q.lastInsertId().toInt();
    if (!connection) {
        // The cache holds plain pointers, so a record left under this id must be freed before
        // insert overwrites it. SQLite can hand out the id of a deleted last row again unless the
        // table forbids it. For an id not in the cache value() gives null, and deleting null does
        // nothing.
        delete pages.value(id);
        pages.insert(id, new PageCacheRecord(ord, masterId, false, sub, QString(), 0, 0, false,
                                             QString(), scale, QString(), -1, -1, 0, createdBy,
                                             syncId));
    }
    return id;
}

// Reloads the records through the base class and clears the flag that insertSubPage sets. The host
// prunes its page history last, when the new cache is in place; without a host that step is
// skipped.
void ScrivoFile::reloadPageCache()
{
    ScrivoFileCache::reloadPageCache(database);
    pageListChanged = 0;
    if (DocumentHost *host = documentHost())
        host->prunePageHistory();
}

// Rebuilds the chapter cache from the table. It is emptied first, so a failed query leaves no
// chapters rather than old ones.
void ScrivoFile::loadChapters()
{
    clearChapterCache();
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "select id, parent_id, desc, show_in_panel, right_part, page_id from chapters;")))
        return;
    // The record takes its values in another order than the select list: parent, page,
    // description, then the two flags. A NULL parent_id reads as 0, the value insertChapter turns
    // back into NULL.
    while (q.next())
        m_chapters.insert(scrivofilereadersInt(q.value(0)),
                          ChapterRecord(scrivofilereadersInt(q.value(1)),
                                        scrivofilereadersInt(q.value(5)), q.value(2).toString(),
                                        scrivofilereadersFlag(q.value(3)),
                                        scrivofilereadersFlag(q.value(4))));
}

// Writes the row first and caches the chapter under the id the database gave it. A failed write
// returns -1 and adds nothing to the cache.
int ScrivoFile::insertChapter(const ChapterRecord &chapter)
{
    markChanged(-1);
    QSqlQuery q(database);
    q.prepare(QStringLiteral("insert into chapters(parent_id, desc, show_in_panel, page_id, right_part)\n"
                             "values(:parentId, :desc, :shown, :pageId, :right);"));
    // A chapter without a parent has 0 in the record but NULL in the table; the typed empty
    // QVariant is what binds as NULL.
    q.bindValue(QStringLiteral(":parentId"),
                chapter.parentId == 0 ? QVariant(QVariant::Int) : QVariant(chapter.parentId));
    q.bindValue(QStringLiteral(":desc"), textParam(chapter.desc));
    q.bindValue(QStringLiteral(":shown"), chapter.showInPanel ? 1 : 0);
    q.bindValue(QStringLiteral(":pageId"), chapter.pageId);
    q.bindValue(QStringLiteral(":right"), chapter.rightPart ? 1 : 0);
    if (!execDocumentWrite(q))
        return -1;
    const int id = q.lastInsertId().toInt();
    m_chapters.insert(id, chapter);
    return id;
}

// The cache decides whether the chapter exists. Unlike deletePreference, an unknown id returns
// false, and no statement is run.
bool ScrivoFile::deleteChapter(int chapterId)
{
    if (!m_chapters.contains(chapterId))
        return false;
    QSqlQuery q(database);
    q.prepare(QStringLiteral("delete from chapters\nwhere id = :id;"));
    q.bindValue(QStringLiteral(":id"), chapterId);
    if (!execDocumentWrite(q))
        return false;
    markChanged(-1);
    m_chapters.remove(chapterId);
    return true;
}

bool ScrivoFile::deleteAllChapters()
{
    QSqlQuery q(database);
    if (!execDocumentWrite(q, QStringLiteral("delete from chapters;")))
        return false;
    markChanged(-1);
    // Cleared only after the rows are gone; after a failed delete the cache still matches the
    // table.
    clearChapterCache();
    return true;
}

// Empties only the cache; the table keeps its rows.
void ScrivoFile::clearChapterCache()
{
    m_chapters.clear();
}

// Lists the visible, active users, or with a filter only the one with that login. It may be given
// any document's connection; without one it reads the open document.
QList<UserRecord> ScrivoFile::shareableUsers(const QString &loginFilter,
                                             QSqlDatabase *connection) const
{
    QList<UserRecord> users;
    QSqlQuery q(connectionFor(connection));
    q.setForwardOnly(true);
    bool withLogin2 = true;
    // Runs twice at most. The first pass asks for login2; any failure, whatever its cause, leads
    // to one more try without it, and a second failure returns the empty list.
    for (;;) {
        QString sql = QStringLiteral("select login, share");
        if (withLogin2)
            sql += QLatin1String(", login2");
        // SQLite's like ignores the case of ASCII letters, so a login starting with "deactivated"
        // is left out too. Rows whose login or hidden is NULL drop out as well, since a comparison
        // with NULL is not true.
        sql += QLatin1String(" from users where login not like 'DEACTIVATED%' and hidden = 0");
        if (!loginFilter.isEmpty())
            sql += QLatin1String(" and login = :login");
        q.prepare(sql);
        // Bound inside the loop because each pass prepares a new statement.
        if (!loginFilter.isEmpty())
            q.bindValue(QStringLiteral(":login"), loginFilter);
        if (q.exec())
            break;
        if (!withLogin2)
            return users;
        // Files of older layouts have no login2.
        withLogin2 = false;
    }
    // Column 2 is in the result only when login2 was asked for, so withLogin2 must be tested
    // before it is read.
    while (q.next())
        users.append(UserRecord(q.value(0).toString(), withLogin2 ? q.value(2).toString() : QString(),
                                QString(), 0, QString(), scrivofilereadersFlag(q.value(1))));
    return users;
}

// Maps each other author to the item types they have placed in the document. The signed-in user's
// own items, items without a named author and freehand items do not count. The result is kept
// until something resets userLayersValid, so code that changes the authors or types of items has
// to reset it.
QMultiMap<QString, QString> ScrivoFile::userLayers()
{
    if (!userLayersValid) {
        userLayersValid = true;
        m_userLayers.clear();
        QSqlQuery q(database);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select distinct created_by, type from items where created_by is not null"
                                 "   and created_by <> ''   and created_by <> 'Anonymous'"
                                 "   and created_by <> :login   and type <> 'freehand';"));
        q.bindValue(QStringLiteral(":login"), textParam(ownerOfLogin(signedInLogin())));
        if (q.exec()) {
            while (q.next()) {
                const QString login = q.value(0).toString();
                const QString type = q.value(1).toString();
                // A multimap would keep a repeated pair twice.
                if (!m_userLayers.contains(login, type))
                    m_userLayers.insert(login, type);
            }
        }
    }
    return m_userLayers;
}

// Returns the first item that meets the condition, or a default FileItem when none does or no form
// of the query runs. The condition becomes part of the statement text, so data belongs in values,
// keyed by placeholder name such as ":id". Where several rows can match, the condition should
// carry its own "order by" to fix which one is first.
FileItem ScrivoFile::selectItems(const QString &condition, const QVariantMap &values,
                                 QSqlDatabase *connection)
{
    // itemFromSelectedRow reads these 43 columns as positions 0 to 42, and the newer ones follow
    // from 43. Neither list may be reordered without changing the indexes there.
    static const QString base = QStringLiteral(
        "select id, pg_id, type, left, top, width, height, src, prev_img, layer, name, brush_color, "
        "pen_color, locked_by, script, deactivated, pen_width, ignore_move, group_id, hidden, "
        "created_by, angle, href, zoom, home, album_id, created_on, updated_on, region, "
        "expose_layer, measure, \n"
        "keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, pen_style, \n"
        "ortog_move, left_limit, right_limit, top_limit, bottom_limit, sync_id");
    // The newest columns first; older files lack them from the end.
    static const char *const later[] = {", im_id, highres_img, src2, prop", ", im_id, highres_img, src2",
                                        ", im_id, highres_img", ", im_id", ""};
    FileItem item;
    QSqlQuery q(defaultConnectionOr(connection));
    bool ran = false;
    for (const char *extra : later) {
        // SQLite reports an unknown column when the statement is prepared. In a file without prop
        // and src2 the first two forms fail here and the third, ending in highres_img, runs.
        if (!q.prepare(base + QLatin1String(extra) + QLatin1String("\nfrom items\nwhere ") + condition))
            continue;
        // Binding comes after prepare in each round, as a newly prepared statement starts without
        // values.
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            q.bindValue(it.key(), it.value());
        if (q.exec()) {
            ran = true;
            break;
        }
    }
    if (!ran || !q.next())
        return item;
    return itemFromSelectedRow(q);
}

// Turns the current row into an item. The query must already stand on a row and must select the
// columns in the order selectItems uses.
FileItem ScrivoFile::itemFromSelectedRow(const QSqlQuery &q)
{
    FileItem item;
    // The column count shows which layout answered: 43 means none of the newer columns, 45 means
    // im_id and highres_img are there, 47 means all four.
    const int columns = q.record().count();
    item.id = scrivofilereadersInt(q.value(0));
    item.pgId = scrivofilereadersInt(q.value(1));
    item.type = q.value(2).toString();
    item.left = scrivofilereadersInt(q.value(3));
    item.top = scrivofilereadersInt(q.value(4));
    item.width = scrivofilereadersInt(q.value(5));
    item.height = scrivofilereadersInt(q.value(6));
    item.src = q.value(7).toString();
    item.prevImg = q.value(8).toString();
    item.layer = scrivofilereadersInt(q.value(9));
    item.name = q.value(10).toString();
    item.brushColor = q.value(11).toString();
    item.penColor = q.value(12).toString();
    // Only whether locked_by holds a text matters here; storedItemFields keeps the text itself.
    item.locked = !q.value(13).toString().isEmpty();
    item.script = q.value(14).toString();
    item.deactivated = scrivofilereadersFlag(q.value(15));
    // The width is interpreted by item type, so the type has to be read before this line.
    item.penWidth = penWidthValue(q.value(16), item.type);
    item.ignoreMove = scrivofilereadersFlag(q.value(17));
    item.groupId = scrivofilereadersInt(q.value(18));
    // The table stores hidden and the item stores visible, hence the negation. Only a stored 1
    // hides the item.
    item.visible = !scrivofilereadersFlag(q.value(19));
    item.createdBy = q.value(20).toString();
    item.angle = scrivofilereadersInt(q.value(21));
    item.href = q.value(22).toString();
    item.zoom = q.value(23).toString();
    item.home = scrivofilereadersFlag(q.value(24));
    item.albumId = scrivofilereadersInt(q.value(25));
    item.createdOn = q.value(26).toString();
    item.updatedOn = q.value(27).toString();
    item.region = q.value(28).toString();
    item.exposeLayer = scrivofilereadersInt(q.value(29));
    item.measure = scrivofilereadersFlag(q.value(30));
    item.keepAspectRatio = scrivofilereadersFlag(q.value(31));
    item.snapMark = scrivofilereadersInt(q.value(32));
    item.snapTarget = scrivofilereadersInt(q.value(33));
    item.snapAccept = q.value(34).toString();
    item.snapRevoke = q.value(35).toString();
    item.penStyle = scrivofilereadersInt(q.value(36));
    item.ortogMove = scrivofilereadersInt(q.value(37));
    item.leftLimit = scrivofilereadersLimit(q.value(38), INT_MIN);
    item.rightLimit = scrivofilereadersLimit(q.value(39), INT_MAX);
    item.topLimit = scrivofilereadersLimit(q.value(40), INT_MIN);
    item.bottomLimit = scrivofilereadersLimit(q.value(41), INT_MAX);
    item.syncId = q.value(42).toString().toLatin1();
    // Each newer column is read only if the row has it. With 45 columns, positions 43 and 44 are
    // read and src2 and prop stay empty.
    item.imId = columns > 43 ? q.value(43).toString() : QString();
    item.highresImg = columns > 44 ? q.value(44).toString() : QString();
    item.src2 = columns > 45 ? q.value(45).toString() : QString();
    item.prop = columns > 46 ? q.value(46).toString() : QString();
    return item;
}

FileItem ScrivoFile::selectItemsById(int itemId, QSqlDatabase *connection)
{
    return selectItems(QStringLiteral("id = :id"), {{QStringLiteral(":id"), itemId}}, connection);
}

// Finds the item with this snap mark on a page; a negative pageId means the current page. If
// several items share the mark, the one with the lowest id is returned.
FileItem ScrivoFile::selectItemsBySnapMark(int snapMark, int pageId) const
{
    // In a const method the member cannot be passed as a non-const pointer. The copy is only
    // another handle to the same connection, so unsaved changes are visible through it.
    QSqlDatabase db = database;
    return selectItems(QStringLiteral("snap_mark = :mark and pg_id = :pageId order by id"),
                       {{QStringLiteral(":mark"), snapMark},
                        {QStringLiteral(":pageId"), pageId < 0 ? m_actPageId : pageId}},
                       &db);
}

FileItem ScrivoFile::selectItemsByImageMap(int imageMapId) const
{
    QSqlDatabase db = database;
    return selectItemByImId(imageMapId, &db);
}

// The condition itself names im_id, so in a file without that column no form of the query can be
// prepared and a default item comes back. If several items refer to the map, the lowest id wins.
FileItem ScrivoFile::selectItemByImId(int imageMapId, QSqlDatabase *connection)
{
    return selectItems(QStringLiteral("im_id = :imId order by id"), {{QStringLiteral(":imId"), imageMapId}},
                       connection);
}

// Reads who made a row and when, for any of the audited tables. The record is filled only when the
// row was found; on false it keeps what it held before.
bool ScrivoFile::readAudit(AuditItems &record, int rowId, const QString &table,
                           QSqlDatabase *connection)
{
    // Only the fixed table names ever reach the statement text.
    if (!auditedTables().contains(table, Qt::CaseSensitive))
        return false;
    QSqlQuery q(defaultConnectionOr(connection));
    // A table name cannot be bound as a parameter, so it is joined into the text, which is why the
    // list check must come first.
    q.prepare(QStringLiteral("select created_by, created_on, updated_on, sync_id from ") + table
              + QStringLiteral(" where id = :id"));
    q.bindValue(QStringLiteral(":id"), rowId);
    if (!q.exec() || !q.next())
        return false;
    record.id = rowId;
    record.createdBy = q.value(0).toString();
    record.createdOn = q.value(1).toString();
    record.updatedOn = q.value(2).toString();
    record.syncId = q.value(3).toString().toLatin1();
    return true;
}

// Reads what the open document's table holds for the item, including changes not yet committed. An
// unknown id gives default fields.
StoredItemFields ScrivoFile::RowReads::storedItemFields(int id)
{
    StoredItemFields fields;
    QSqlQuery q(m_document->database);
    q.prepare(QStringLiteral("select script, locked_by, deactivated, ignore_move, hidden, created_by, "
                             "angle, href, zoom from items where id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return fields;
    fields.script = q.value(0).toString();
    fields.lockedBy = q.value(1).toString();
    fields.deactivated = scrivofilereadersFlag(q.value(2));
    fields.ignoreMove = scrivofilereadersFlag(q.value(3));
    fields.visible = !scrivofilereadersFlag(q.value(4));
    const QString owner = q.value(5).toString();
    // "Anonymous" stands for no owner and is returned as an empty name; userLayers leaves such
    // rows out for the same reason.
    fields.createdBy = owner == QLatin1String("Anonymous") ? QString() : owner;
    fields.angle = scrivofilereadersInt(q.value(6));
    fields.href = q.value(7).toString();
    fields.zoom = q.value(8).toString();
    return fields;
}

// Counts the items of the given types on one page with a single grouped query. A type with no
// items gets no entry, so look counts up with value(), which gives 0 for it. A type listed twice
// is still counted once.
QHash<QString, int> ScrivoFile::itemCountsOnPage(int pageId, const QStringList &types) const
{
    QHash<QString, int> counts;
    if (types.isEmpty())
        return counts;
    QStringList marks;
    // Each type gets a placeholder of its own, so type names never enter the statement text. Two
    // types give "in (:t0,:t1)", and the loop after prepare binds them by the same index.
    for (int i = 0; i < types.size(); ++i)
        marks << QStringLiteral(":t%1").arg(i);
    QSqlQuery q(database);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select type, count(*) from items where pg_id = :page and type in (")
              + marks.join(QLatin1Char(',')) + QStringLiteral(") group by type"));
    q.bindValue(QStringLiteral(":page"), pageId);
    for (int i = 0; i < types.size(); ++i)
        q.bindValue(marks.at(i), types.at(i));
    if (!q.exec())
        return counts;
    while (q.next())
        counts.insert(q.value(0).toString(), scrivofilereadersInt(q.value(1)));
    return counts;
}

} // namespace zt
