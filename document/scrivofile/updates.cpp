// Item column reads and updates of the open document: one operation per column
// or small group of columns, each guarded by the item owner rule; the whole-row
// update; and the word positions that text items keep beside their HTML.
//
// Every statement names its columns from the fixed list of the items table and
// binds every value. The writes record no undo themselves: the undo log's
// triggers on items do.

#include "document/scrivofile.h"

#include "document/documenthost.h"
#include "document/records/fileitemcache.h"
#include "document/database/sqlvalues.h"
#include "document/database/statementcache.h"
#include "document/content/wordpositions.h"

#include <QDebug>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <climits>
#include <utility>

namespace zt {

namespace {

using scrivofileupdatesValues = QList<std::pair<QString, QVariant>>;

// Every column of the items table.
const QSet<QString> &scrivofileupdatesColumns()
{
    // Built on the first call and then shared by reference, since each column of each update is
    // looked up here. A new column of the items table must be added to this set before
    // scrivofileupdatesRun will write it.
    static const QSet<QString> columns = {
        QStringLiteral("id"),           QStringLiteral("pg_id"),         QStringLiteral("group_id"),
        QStringLiteral("album_id"),     QStringLiteral("type"),          QStringLiteral("left"),
        QStringLiteral("top"),          QStringLiteral("width"),         QStringLiteral("height"),
        QStringLiteral("region"),       QStringLiteral("src"),           QStringLiteral("src2"),
        QStringLiteral("prev_img"),     QStringLiteral("highres_img"),   QStringLiteral("layer"),
        QStringLiteral("expose_layer"), QStringLiteral("name"),          QStringLiteral("brush_color"),
        QStringLiteral("pen_color"),    QStringLiteral("pen_width"),     QStringLiteral("pen_style"),
        QStringLiteral("locked_by"),    QStringLiteral("script"),        QStringLiteral("deactivated"),
        QStringLiteral("ignore_move"),  QStringLiteral("hidden"),        QStringLiteral("angle"),
        QStringLiteral("href"),         QStringLiteral("zoom"),          QStringLiteral("home"),
        QStringLiteral("measure"),      QStringLiteral("keep_aspect_ratio"),
        QStringLiteral("snap_mark"),    QStringLiteral("snap_accept"),   QStringLiteral("snap_revoke"),
        QStringLiteral("snap_target"),  QStringLiteral("ortog_move"),    QStringLiteral("left_limit"),
        QStringLiteral("right_limit"),  QStringLiteral("top_limit"),     QStringLiteral("bottom_limit"),
        QStringLiteral("prop"),         QStringLiteral("created_by"),    QStringLiteral("created_on"),
        QStringLiteral("updated_on"),   QStringLiteral("im_id"),         QStringLiteral("sync_id"),
    };
    // The lookup is by exact text, letter case included: "pg_id" is in the set, "PG_ID" is not.
    return columns;
}

// Gives text columns the one binding rule of ScrivoFile::textParam, so that an empty or null text
// is bound in the same way by every writer that goes through here.
QVariant scrivofileupdatesText(const QString &text)
{
    return ScrivoFile::textParam(text);
}

// Flags are stored as the integers 1 and 0, the form that scrivofileupdatesIsSet tests for when
// they are read back.
QVariant scrivofileupdatesFlag(bool on)
{
    return on ? 1 : 0;
}

// "update items\nset a = :v0, b = :v1\nwhere id = :id;", run once on a fresh
// query; whether it ran, and in rowsChanged how many rows it changed. A column
// outside the table's list runs nothing.
bool scrivofileupdatesRun(const QSqlDatabase &db, int itemId, const scrivofileupdatesValues &values,
                          int *rowsChanged = nullptr)
{
    // Two values, as setItemPos passes them, give "update items\nset left = :v0, top = :v1\nwhere
    // id = :id;". The list must hold at least one column, or the set clause is left empty and the
    // statement is not valid SQL.
    QString statement = QStringLiteral("update items\nset ");
    for (int i = 0; i < values.size(); ++i) {
        const QString &column = values.at(i).first;
        // A column name cannot be bound as a value and goes into the statement text itself, so it
        // has to pass the fixed list first. One unknown name refuses the whole update, and nothing
        // has been prepared or written by then.
        if (!ScrivoFile::isItemColumn(column)) {
            qWarning() << "update of an unknown items column refused:" << column;
            return false;
        }
        // The comma goes in front of every column but the first, so no separator is left before
        // the where clause.
        if (i > 0)
            statement += QStringLiteral(", ");
        // The placeholder takes its number from the place in the list and not from the column
        // name. The binding loop below counts the same way, so the two must stay in step.
        statement += column + QStringLiteral(" = :v") + QString::number(i);
    }
    statement += QStringLiteral("\nwhere id = :id;");
    // The texts come from the fixed column list, so the statements kept per
    // connection are as many as the column groups written.
    CachedQuery q(db, statement);
    // A statement that could not be prepared ends here, before any value is bound to it.
    if (!q.isPrepared())
        return false;
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(QStringLiteral(":v") + QString::number(i), values.at(i).second);
    q->bindValue(QStringLiteral(":id"), itemId);
    // Writes go through execDocumentWrite, while the selects in scrivofileupdatesRow call the
    // query's own exec.
    if (!execDocumentWrite(q.query()))
        return false;
    // Read while the executed query is still at hand. On a failure above, the caller's variable
    // keeps the value it had, which is why callers start it at 0.
    if (rowsChanged)
        *rowsChanged = q->numRowsAffected();
    // True means that the statement ran, not that a row matched: an update for an id without a row
    // also ends here, with 0 rows changed. A caller that needs the difference passes rowsChanged
    // or looks up the page first.
    return true;
}

// A statement with the item id as its only value.
bool scrivofileupdatesExec(const QSqlDatabase &db, const QString &statement, int itemId)
{
    // For statements that scrivofileupdatesRun cannot form, because they assign an SQL expression
    // or a literal NULL instead of a bound value. The text must contain ":id" and is not checked
    // against the column list, so it has to be a constant of this code.
    CachedQuery q(db, statement);
    if (!q.isPrepared())
        return false;
    q->bindValue(QStringLiteral(":id"), itemId);
    return execDocumentWrite(q.query());
}

// The columns of one row, by their place in the select.
using scrivofileupdatesRowValues = QVector<QVariant>;

// The first row of a select by item id; false when there is none or the
// statement failed.
bool scrivofileupdatesRow(const QSqlDatabase &db, const QString &statement, int itemId,
                          scrivofileupdatesRowValues &row)
{
    CachedQuery q(db, statement);
    if (!q.isPrepared())
        return false;
    q->bindValue(QStringLiteral(":id"), itemId);
    if (!q->exec())
        return false;
    // Asked before the first row: on a row the record is filled with its values.
    const int columns = q->record().count();
    // False here covers an empty result as well as a failed step. The caller's row has not been
    // touched yet, so it never holds half a result.
    if (!q->next())
        return false;
    // The values are copied out, so the caller can go on using them after the query has gone out
    // of scope and the same connection runs its update.
    row.resize(columns);
    for (int i = 0; i < columns; ++i)
        row[i] = q->value(i);
    return true;
}

// The page of the row ("select pg_id from items where id=%1;").
bool scrivofileupdatesPage(const QSqlDatabase &db, int itemId, int &pageId)
{
    // Callers also use this lookup as an existence test: without a row for the id it returns
    // false, they stop, and neither an update nor a change mark follows. pageId is then left as
    // the caller set it, -1 in the callers here.
    scrivofileupdatesRowValues row;
    if (!scrivofileupdatesRow(db, QStringLiteral("select pg_id from items where id=:id;"), itemId, row))
        return false;
    pageId = row.value(0).toInt();
    return true;
}

// Reads one column for the getters below. A missing row and a failed statement both give an
// invalid QVariant, which the getters turn into an empty text or into their number fallback, so
// the two cases cannot be told apart by their callers.
QVariant scrivofileupdatesFirst(const QString &statement, int itemId, QSqlDatabase *connection)
{
    scrivofileupdatesRowValues row;
    // Without a connection of the caller, the application's default one is used. The false
    // argument keeps Qt from opening it when it is closed; the select then fails and the getter
    // returns its default.
    const QSqlDatabase db = connection
                                ? *connection
                                : QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!scrivofileupdatesRow(db, statement, itemId, row))
        return QVariant();
    return row.value(0);
}

bool scrivofileupdatesIsSet(const QVariant &value)
{
    // Only the value 1 counts as set. A column that is NULL falls back to 0 and reads as off, and
    // so would a stored 2.
    return variantInt(value, 0) == 1;
}

// Stored paths use forward slashes; the caller's text is changed with them.
void scrivofileupdatesNormalise(QString &path)
{
    // The text is changed in place, so "img\a.png" becomes "img/a.png" both in the row and in the
    // caller's variable. It must not be used on HTML or packed picture bytes, where a backslash is
    // content.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

QString ScrivoFile::htmlWithWordPositions(int width, const QString &html) const
{
    // The result depends on the title styles as well as on the width and the HTML, so positions
    // computed earlier for the same text may differ once the styles have changed.
    return m_wordPositions.positions(width, html, titleStyles());
}

bool ScrivoFile::isItemColumn(const QString &name)
{
    // The gate in front of the statement text in scrivofileupdatesRun: a name that passes here is
    // put into SQL unquoted.
    return scrivofileupdatesColumns().contains(name);
}

// Reads

QString ScrivoFile::itemRegion(int itemId)
{
    return scrivofileupdatesFirst(QStringLiteral("select region from items\nwhere id = :id;"), itemId, nullptr)
        .toString();
}

// With a connection the value is read through it, so a caller with its own connection sees what
// that connection sees and does not depend on the default one.
QString ScrivoFile::itemLockedBy(int itemId, QSqlDatabase *connection)
{
    return scrivofileupdatesFirst(QStringLiteral("select locked_by\nfrom items\nwhere id = :id;"), itemId,
                                  connection)
        .toString();
}

QString ScrivoFile::itemScript(int itemId)
{
    return scrivofileupdatesFirst(QStringLiteral("select script from items\nwhere id = :id;"), itemId, nullptr)
        .toString();
}

QString ScrivoFile::includeScriptSource()
{
    // Looks through the whole document, not one page. If several script items are named "include",
    // the order by id makes the one with the lowest id win; with none, or when the select fails,
    // the result is an empty text.
    QSqlQuery q(QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false));
    if (!q.exec(QStringLiteral("select src from items\n"
                               "where type = 'script' and name='include'\norder by id;"))
        || !q.next())
        return QString();
    return q.value(0).toString();
}

bool ScrivoFile::itemDeactivated(int itemId)
{
    return scrivofileupdatesIsSet(
        scrivofileupdatesFirst(QStringLiteral("select deactivated from items\nwhere id = :id;"), itemId, nullptr));
}

bool ScrivoFile::itemIgnoreMove(int itemId)
{
    return scrivofileupdatesIsSet(
        scrivofileupdatesFirst(QStringLiteral("select ignore_move from items\nwhere id = :id;"), itemId, nullptr));
}

bool ScrivoFile::itemVisible(int itemId)
{
    // The column stores the opposite of what is asked, so the flag is turned round: hidden = 1
    // gives false, while 0 or NULL gives true. An id without a row therefore reads as visible.
    return !scrivofileupdatesIsSet(
        scrivofileupdatesFirst(QStringLiteral("select hidden from items\nwhere id = :id;"), itemId, nullptr));
}

int ScrivoFile::itemAngle(int itemId)
{
    // An item without a stored angle reads as 0, and so does an id without a row.
    return variantInt(
        scrivofileupdatesFirst(QStringLiteral("select angle from items\nwhere id = :id;"), itemId, nullptr), 0);
}

bool ScrivoFile::itemHome(int itemId, QSqlDatabase *connection)
{
    return scrivofileupdatesIsSet(
        scrivofileupdatesFirst(QStringLiteral("select home from items\nwhere id = :id;"), itemId, connection));
}

// Writes that mark the whole document

bool ScrivoFile::setItemName(int itemId, const QString &name)
{
    if (!checkItemOwner(itemId))
        return false;
    // A statement that ran counts, also for an id without a row; the result
    // tells whether a row took the name.
    int rows = 0;
    // The row count is asked for here because, unlike the page writes further down, this one makes
    // no page lookup that would catch an id without a row.
    if (!scrivofileupdatesRun(database, itemId, {{QStringLiteral("name"), scrivofileupdatesText(name)}}, &rows))
        return false;
    // The argument -1 marks the document as a whole instead of one page. The writes that pass a
    // page id to markChanged look it up first or get it with the record.
    markChanged(-1);
    if (DocumentHost *host = documentHost())
        host->setSceneItemName(itemId, name);
    return rows > 0;
}

// A null connection means the open document: the write goes through the document's database and
// marks it changed. With a connection of the caller the write goes there and the change mark is
// left out. The other methods here that take a connection keep the same split.
bool ScrivoFile::setItemScript(int itemId, const QString &script, QSqlDatabase *connection)
{
    if (!checkItemOwner(itemId, connection))
        return false;
    if (!connection)
        markChanged(-1);
    // The result tells whether the statement ran; an id without a row still gives true if the
    // owner check lets it pass.
    return scrivofileupdatesRun(connectionFor(connection), itemId,
                                {{QStringLiteral("script"), scrivofileupdatesText(script)}});
}

void ScrivoFile::setItemHref(int itemId, const QString &href)
{
    if (!checkItemOwner(itemId))
        return;
    // The document is marked only once the statement has run, so a failed write leaves its change
    // state alone.
    if (scrivofileupdatesRun(database, itemId, {{QStringLiteral("href"), scrivofileupdatesText(href)}}))
        markChanged(-1);
}

bool ScrivoFile::touchItem(int itemId, QSqlDatabase *connection)
{
    if (!checkItemOwner(itemId, connection))
        return false;
    if (!connection)
        markChanged(-1);
    // datetime('now') has to stand in the statement text, because a bound value would be stored as
    // those very characters. SQLite evaluates it to the current time in UTC, so the column must
    // not be read as local time.
    return scrivofileupdatesExec(connectionFor(connection),
                                 QStringLiteral("update items\nset updated_on = datetime('now')\nwhere id = :id;"),
                                 itemId);
}

void ScrivoFile::setItemDeactivated(int itemId, bool deactivated)
{
    if (!checkItemOwner(itemId))
        return;
    markChanged(-1);
    scrivofileupdatesRun(database, itemId, {{QStringLiteral("deactivated"), scrivofileupdatesFlag(deactivated)}});
}

void ScrivoFile::setItemIgnoreMove(int itemId, bool ignoreMove)
{
    if (!checkItemOwner(itemId))
        return;
    markChanged(-1);
    scrivofileupdatesRun(database, itemId, {{QStringLiteral("ignore_move"), scrivofileupdatesFlag(ignoreMove)}});
}

// Writes the mark, the target and both rules in one statement, so a row never holds a new target
// beside old rules. setItemSnapRules writes the rules alone and leaves mark and target as they
// are.
bool ScrivoFile::setItemSnap(int itemId, int snapMark, int snapTarget, const QString &snapAccept,
                             const QString &snapRevoke)
{
    if (!checkItemOwner(itemId))
        return false;
    markChanged(-1);
    // The target goes in as a text, like the two rules.
    return scrivofileupdatesRun(database, itemId,
                         {{QStringLiteral("snap_mark"), snapMark},
                          {QStringLiteral("snap_target"), QString::number(snapTarget)},
                          {QStringLiteral("snap_accept"), scrivofileupdatesText(snapAccept)},
                          {QStringLiteral("snap_revoke"), scrivofileupdatesText(snapRevoke)}});
}

void ScrivoFile::setItemSnapRules(int itemId, const QString &snapAccept, const QString &snapRevoke,
                                  QSqlDatabase *connection)
{
    if (!checkItemOwner(itemId, connection))
        return;
    if (!connection)
        markChanged(-1);
    // Only the two rule columns are named, so the stored snap_mark and snap_target survive this
    // call.
    scrivofileupdatesRun(connectionFor(connection), itemId,
                         {{QStringLiteral("snap_accept"), scrivofileupdatesText(snapAccept)},
                          {QStringLiteral("snap_revoke"), scrivofileupdatesText(snapRevoke)}});
}

void ScrivoFile::lockItem(int itemId)
{
    if (!checkItemOwner(itemId))
        return;
    markChanged(-1);
    // A lock names nobody.
    scrivofileupdatesRun(database, itemId, {{QStringLiteral("locked_by"), QStringLiteral("anonymous")}});
}

void ScrivoFile::unlockItem(int itemId)
{
    if (!checkItemOwner(itemId))
        return;
    markChanged(-1);
    // The null text goes through textParam like any other text, so the column loses the
    // "anonymous" that lockItem put there. The row's other columns stay as they were.
    scrivofileupdatesRun(database, itemId, {{QStringLiteral("locked_by"), scrivofileupdatesText(QString())}});
}

// Takes the whole record but writes only the movement columns; other changes in the record are not
// stored by this call. The page to mark comes from the record too, so its pgId must be the page
// the item is on.
void ScrivoFile::setItemLimits(const FileItem &item)
{
    if (!checkItemOwner(item.id))
        return;
    markChanged(item.pgId);
    // The low sides are paired with INT_MIN and the high sides with INT_MAX, the values that no
    // int can pass and so stand for "no limit". Swapping the two would turn an open side into a
    // real bound. updateItem uses the same pairs.
    scrivofileupdatesRun(database, item.id,
                         {{QStringLiteral("ortog_move"), item.ortogMove},
                          {QStringLiteral("left_limit"), intOrNullValue(item.leftLimit, INT_MIN)},
                          {QStringLiteral("right_limit"), intOrNullValue(item.rightLimit, INT_MAX)},
                          {QStringLiteral("top_limit"), intOrNullValue(item.topLimit, INT_MIN)},
                          {QStringLiteral("bottom_limit"), intOrNullValue(item.bottomLimit, INT_MAX)}});
}

// Points every image_maps row of the first item at the second one. Rows that already belong to the
// second item stay, so it ends up with both sets.
void ScrivoFile::moveImageMaps(int fromItemId, int toItemId)
{
    // Both items have to pass the owner check, since the move takes something from one and gives
    // it to the other. A refusal for either leaves the table untouched.
    if (!checkItemOwner(fromItemId) || !checkItemOwner(toItemId))
        return;
    markChanged(-1);
    // scrivofileupdatesRun writes to the items table alone, so this update of another table
    // prepares its own query. It still goes through execDocumentWrite, as the other writes do.
    QSqlQuery q(database);
    q.prepare(QStringLiteral("update image_maps set image_id = :to where image_id = :from;"));
    q.bindValue(QStringLiteral(":to"), toItemId);
    q.bindValue(QStringLiteral(":from"), fromItemId);
    execDocumentWrite(q);
}

// Writes that mark the item's page

void ScrivoFile::setItemPos(int itemId, int left, int top)
{
    int pageId = -1;
    // The owner check stands first, so for an item the caller may not change, the page is not even
    // looked up.
    if (!checkItemOwner(itemId) || !scrivofileupdatesPage(database, itemId, pageId))
        return;
    if (!scrivofileupdatesRun(database, itemId, {{QStringLiteral("left"), left}, {QStringLiteral("top"), top}}))
        return;
    // Marking and telling the host come after the write on purpose: when the statement fails, the
    // view keeps the position that the row still has.
    markChanged(pageId);
    if (DocumentHost *host = documentHost())
        host->itemGeometryChanged(itemId, QPoint(left, top));
}

bool ScrivoFile::setItemRegion(int itemId, const QString &region)
{
    int pageId = -1;
    if (!checkItemOwner(itemId) || !scrivofileupdatesPage(database, itemId, pageId))
        return false;
    if (!scrivofileupdatesRun(database, itemId, {{QStringLiteral("region"), scrivofileupdatesText(region)}}))
        return false;
    markChanged(pageId);
    // The host may be absent, and the write is complete without it. It gets the region as the
    // caller passed it, not read back from the row.
    if (DocumentHost *host = documentHost())
        host->itemRegionChanged(itemId, region);
    return true;
}

// source is both input and output: a path comes back with forward slashes, so that the caller, the
// row and the host hold the same text. src2 is stored exactly as given; no word positions are
// computed from the new width here, so the caller has to supply them.
void ScrivoFile::setItemSourceAndSize(int itemId, bool home, QString &source, const QString &src2, int width,
                                      int height, QSqlDatabase *connection)
{
    if (!checkItemOwner(itemId, connection))
        return;
    const QSqlDatabase db = connectionFor(connection);
    scrivofileupdatesRowValues row;
    // Everything needed later is fetched in one select before the write: the page to mark, the
    // type that decides how the source is treated, and the high-resolution picture that the host
    // is told together with the source.
    if (!scrivofileupdatesRow(db, QStringLiteral("select pg_id, type, highres_img from items where id=:id;"),
                              itemId, row))
        return;
    const int pageId = row.value(0).toInt();
    const QString type = row.value(1).toString();
    const QString storedHighres = row.value(2).toString();
    // Kind 0 is left alone because the source may then be content and not a path: setItemSource
    // treats it as HTML for text items, and replacing its backslashes would alter the text.
    if (sourceKind(type, source) != 0)
        scrivofileupdatesNormalise(source);
    if (!scrivofileupdatesRun(db, itemId,
                              {{QStringLiteral("src"), scrivofileupdatesText(source)},
                               {QStringLiteral("src2"), scrivofileupdatesText(src2)},
                               {QStringLiteral("home"), scrivofileupdatesFlag(home)},
                               {QStringLiteral("width"), width},
                               {QStringLiteral("height"), height}}))
        return;
    // A write on the caller's own connection ends here: it neither marks the open document nor
    // tells the views.
    if (connection)
        return;
    markChanged(pageId);
    if (DocumentHost *host = documentHost()) {
        // highres_img is not among the columns written above, so the value read before the update
        // is still the stored one.
        host->itemSourceChanged(itemId, home, source, storedHighres);
        // The categories are refreshed for "jump" items only; a new source on another type does
        // not touch them.
        if (type == QLatin1String("jump"))
            host->categoriesChanged();
    }
}

void ScrivoFile::clearItemSrc2(int itemId)
{
    int pageId = -1;
    if (!checkItemOwner(itemId) || !scrivofileupdatesPage(database, itemId, pageId))
        return;
    // Sets a literal NULL instead of binding an empty text. scrivofileupdatesResize skips a text
    // item whose src2 is empty, so after this call a new width computes no word positions until
    // src2 is written again.
    if (scrivofileupdatesExec(database, QStringLiteral("update items set src2 = NULL where id = :id;"), itemId))
        markChanged(pageId);
}

bool ScrivoFile::setItemSourceAndHighres(int itemId, bool home, QString &source, QString &highresImg,
                                         QSqlDatabase *connection)
{
    if (!checkItemOwner(itemId, connection))
        return false;
    const QSqlDatabase db = connectionFor(connection);
    scrivofileupdatesRowValues row;
    if (!scrivofileupdatesRow(db, QStringLiteral("select pg_id, type from items where id=:id;"), itemId, row))
        return false;
    const int pageId = row.value(0).toInt();
    const QString type = row.value(1).toString();
    if (sourceKind(type, source) != 0)
        scrivofileupdatesNormalise(source);
    // highres_img is always a path here, so it is normalised whatever kind the source has.
    scrivofileupdatesNormalise(highresImg);
    if (!scrivofileupdatesRun(db, itemId,
                              {{QStringLiteral("src"), scrivofileupdatesText(source)},
                               {QStringLiteral("highres_img"), scrivofileupdatesText(highresImg)},
                               {QStringLiteral("home"), scrivofileupdatesFlag(home)}}))
        return false;
    if (!connection) {
        markChanged(pageId);
        if (DocumentHost *host = documentHost()) {
            // Both texts are passed as they were stored, after the slashes were changed.
            host->itemSourceChanged(itemId, home, source, highresImg);
            if (type == QLatin1String("jump"))
                host->categoriesChanged();
        }
    }
    return true;
}

// The write step behind setItemPrevImg. It expects the owner check to be done and the path to be
// normalised already, and it takes the text as it comes.
bool ScrivoFile::writeItemPrevImg(int itemId, bool home, const QString &prevImg, QSqlDatabase *connection)
{
    const scrivofileupdatesValues values = {{QStringLiteral("prev_img"), scrivofileupdatesText(prevImg)},
                                            {QStringLiteral("home"), scrivofileupdatesFlag(home)}};
    // On the caller's connection no page is needed, since nothing gets marked. An id without a row
    // therefore gives true there, but false on the open document, where the page lookup fails.
    if (connection)
        return scrivofileupdatesRun(*connection, itemId, values);
    int pageId = -1;
    if (!scrivofileupdatesPage(database, itemId, pageId) || !scrivofileupdatesRun(database, itemId, values))
        return false;
    markChanged(pageId);
    if (DocumentHost *host = documentHost())
        host->itemPreviewChanged(itemId, home, prevImg);
    return true;
}

bool ScrivoFile::setItemPrevImg(int itemId, bool home, QString &prevImg, QSqlDatabase *connection)
{
    if (!checkItemOwner(itemId, connection))
        return false;
    // An embedded picture (":/PNG:" and packed bytes) is no path: its bytes
    // stay as they are.
    if (!prevImg.startsWith(QLatin1Char(':')))
        scrivofileupdatesNormalise(prevImg);
    return writeItemPrevImg(itemId, home, prevImg, connection);
}

void ScrivoFile::setItemHighres(int itemId, bool home, QString &highresImg, QSqlDatabase *connection)
{
    if (!checkItemOwner(itemId, connection))
        return;
    scrivofileupdatesNormalise(highresImg);
    const scrivofileupdatesValues values = {{QStringLiteral("highres_img"), scrivofileupdatesText(highresImg)},
                                            {QStringLiteral("home"), scrivofileupdatesFlag(home)}};
    // Leaves before the select, because page and source are needed only for the change mark and
    // the host.
    if (connection) {
        scrivofileupdatesRun(*connection, itemId, values);
        return;
    }
    scrivofileupdatesRowValues row;
    if (!scrivofileupdatesRow(database, QStringLiteral("select pg_id, src from items where id=:id;"), itemId, row))
        return;
    const int pageId = row.value(0).toInt();
    // The host call takes source and high-resolution picture together. Only the latter is new
    // here, so the source comes from the row.
    const QString storedSource = row.value(1).toString();
    if (!scrivofileupdatesRun(database, itemId, values))
        return;
    markChanged(pageId);
    if (DocumentHost *host = documentHost())
        host->itemSourceChanged(itemId, home, storedSource, highresImg);
}

namespace {

// The common steps of the plain column writes on the open document: owner
// check, page lookup, the statement, then the page marked changed. Whether the
// row was written.
bool scrivofileupdatesPlain(ScrivoFile *document, const QSqlDatabase &db, int itemId,
                            const scrivofileupdatesValues &values)
{
    // The page lookup also stops an id without a row, so true from here means that the item
    // existed and the statement ran. It works on the open document only: the owner check gets no
    // connection, and the page is marked every time.
    int pageId = -1;
    if (!document->checkItemOwner(itemId) || !scrivofileupdatesPage(db, itemId, pageId))
        return false;
    if (!scrivofileupdatesRun(db, itemId, values))
        return false;
    document->markChanged(pageId);
    return true;
}

} // namespace

bool ScrivoFile::setItemLayer(int itemId, int layer)
{
    // The result is passed on, so the caller can tell a refused or failed write from a stored one;
    // the setters below that return nothing drop it.
    return scrivofileupdatesPlain(this, database, itemId, {{QStringLiteral("layer"), layer}});
}

void ScrivoFile::setItemExposeLayer(int itemId, int layer)
{
    scrivofileupdatesPlain(this, database, itemId, {{QStringLiteral("expose_layer"), layer}});
}

void ScrivoFile::setItemBrushColor(int itemId, const QString &color)
{
    if (!scrivofileupdatesPlain(this, database, itemId,
                                {{QStringLiteral("brush_color"), scrivofileupdatesText(color)}}))
        return;
    // Reached only after a stored write, so the drawn colour cannot run ahead of the row.
    if (DocumentHost *host = documentHost())
        host->itemBrushColorChanged(itemId, color);
}

void ScrivoFile::setItemPenColor(int itemId, const QString &color)
{
    if (!scrivofileupdatesPlain(this, database, itemId, {{QStringLiteral("pen_color"), scrivofileupdatesText(color)}}))
        return;
    if (DocumentHost *host = documentHost())
        host->itemPenColorChanged(itemId, color);
}

void ScrivoFile::setItemPenWidth(int itemId, int width)
{
    scrivofileupdatesPlain(this, database, itemId, {{QStringLiteral("pen_width"), width}});
}

void ScrivoFile::setItemPenStyle(int itemId, int style)
{
    scrivofileupdatesPlain(this, database, itemId, {{QStringLiteral("pen_style"), style}});
}

void ScrivoFile::setItemAngle(int itemId, int angle, QSqlDatabase *connection)
{
    const scrivofileupdatesValues values = {{QStringLiteral("angle"), angle}};
    if (!connection) {
        scrivofileupdatesPlain(this, database, itemId, values);
        return;
    }
    // On the caller's connection the helper cannot be used, because it would mark the open
    // document. The owner check is repeated here with that connection.
    if (checkItemOwner(itemId, connection))
        scrivofileupdatesRun(*connection, itemId, values);
}

void ScrivoFile::setItemZoom(int itemId, const QString &zoom)
{
    scrivofileupdatesPlain(this, database, itemId, {{QStringLiteral("zoom"), scrivofileupdatesText(zoom)}});
}

// The argument is the opposite of the name: true shows the item and stores hidden = 0, false hides
// it and stores 1. The host gets the visible flag unturned.
bool ScrivoFile::setItemHidden(int itemId, bool visible)
{
    if (!scrivofileupdatesPlain(this, database, itemId, {{QStringLiteral("hidden"), scrivofileupdatesFlag(!visible)}}))
        return false;
    if (DocumentHost *host = documentHost())
        host->itemHiddenChanged(itemId, visible);
    return true;
}

void ScrivoFile::setItemMeasure(int itemId, bool measure)
{
    scrivofileupdatesPlain(this, database, itemId, {{QStringLiteral("measure"), scrivofileupdatesFlag(measure)}});
}

void ScrivoFile::setItemKeepAspectRatio(int itemId, bool keep)
{
    scrivofileupdatesPlain(this, database, itemId,
                           {{QStringLiteral("keep_aspect_ratio"), scrivofileupdatesFlag(keep)}});
}

void ScrivoFile::setItemProp(int itemId, const QString &prop, QSqlDatabase *connection)
{
    const scrivofileupdatesValues values = {{QStringLiteral("prop"), scrivofileupdatesText(prop)}};
    if (!connection) {
        scrivofileupdatesPlain(this, database, itemId, values);
        return;
    }
    int pageId = -1;
    // The page id itself is not used on this path; the lookup only makes sure that the row exists
    // before the update.
    if (checkItemOwner(itemId, connection) && scrivofileupdatesPage(*connection, itemId, pageId))
        scrivofileupdatesRun(*connection, itemId, values);
}

// Rectangle, size and source, with the word positions of text items

namespace {

// The rectangle's columns, and src2 when a text item's width changes and it has
// word positions that the new width changes.
scrivofileupdatesValues scrivofileupdatesResize(const ScrivoFile *document, const scrivofileupdatesRowValues &row,
                                                int width,
                                                scrivofileupdatesValues values)
{
    // The columns are read by place, so the select of each caller must list pg_id, type, width,
    // src2, src in this order. A column added in front or between would shift the meaning of every
    // index here.
    const QString type = row.value(1).toString();
    const int storedWidth = row.value(2).toInt();
    const QString storedSrc2 = row.value(3).toString();
    // Word positions depend on the width at which the text wraps. Going from 300 to 400 recomputes
    // them, while a pure move with the width still 300 skips the work. A text item without stored
    // positions gets none here.
    if (type == QLatin1String("text") && width != storedWidth && !storedSrc2.isEmpty()) {
        const QString positions = document->htmlWithWordPositions(width, row.value(4).toString());
        // Positions that come out the same are left out of the update, so src2 is written only
        // when its text really changes.
        if (positions != storedSrc2)
            values.append({QStringLiteral("src2"), scrivofileupdatesText(positions)});
    }
    return values;
}

} // namespace

bool ScrivoFile::setItemGeometry(int itemId, int left, int top, int width, int height)
{
    if (!checkItemOwner(itemId))
        return false;
    scrivofileupdatesRowValues row;
    if (!scrivofileupdatesRow(database, QStringLiteral("select pg_id, type, width, src2, src from items where id=:id;"),
                              itemId, row))
        return false;
    const int pageId = row.value(0).toInt();
    // src2 travels in the same statement as the rectangle, so a row never has the new width with
    // the word positions of the old one.
    const scrivofileupdatesValues values =
        scrivofileupdatesResize(this, row, width,
                                {{QStringLiteral("left"), left},
                                 {QStringLiteral("top"), top},
                                 {QStringLiteral("width"), width},
                                 {QStringLiteral("height"), height}});
    if (!scrivofileupdatesRun(database, itemId, values))
        return false;
    markChanged(pageId);
    // The host call carries the position alone; width and height are not part of it.
    if (DocumentHost *host = documentHost())
        host->itemGeometryChanged(itemId, QPoint(left, top));
    return true;
}

bool ScrivoFile::setItemSize(int itemId, int width, int height)
{
    if (!checkItemOwner(itemId))
        return false;
    scrivofileupdatesRowValues row;
    if (!scrivofileupdatesRow(database, QStringLiteral("select pg_id, type, width, src2, src from items where id=:id;"),
                              itemId, row))
        return false;
    const int pageId = row.value(0).toInt();
    // Position and host are left out, but the word positions follow the new width just as in
    // setItemGeometry, through the same select order.
    const scrivofileupdatesValues values = scrivofileupdatesResize(
        this, row, width, {{QStringLiteral("width"), width}, {QStringLiteral("height"), height}});
    if (!scrivofileupdatesRun(database, itemId, values))
        return false;
    markChanged(pageId);
    return true;
}

bool ScrivoFile::setItemSource(int itemId, bool home, QString &source, QSqlDatabase *connection)
{
    if (!checkItemOwner(itemId, connection))
        return false;
    const QSqlDatabase db = connectionFor(connection);
    scrivofileupdatesRowValues row;
    // The width is read because a text item's word positions must be computed for the size it has
    // now. This method changes the source without changing the size.
    if (!scrivofileupdatesRow(db, QStringLiteral("select pg_id, type, highres_img, width from items where id=:id;"),
                              itemId, row))
        return false;
    const int pageId = row.value(0).toInt();
    const QString type = row.value(1).toString();
    const QString storedHighres = row.value(2).toString();
    const int storedWidth = row.value(3).toInt();
    scrivofileupdatesValues values;
    // The two branches exclude each other: a path gets its slashes changed and keeps the stored
    // src2, while the inline HTML of a text item stays untouched and gets fresh word positions.
    // Inline content of other types is stored as it is.
    if (sourceKind(type, source) != 0)
        scrivofileupdatesNormalise(source);
    else if (type == QLatin1String("text"))
        values.append({QStringLiteral("src2"), scrivofileupdatesText(htmlWithWordPositions(storedWidth, source))});
    // Added after the branches above, so that a path goes in with its slashes already changed.
    values.append({QStringLiteral("src"), scrivofileupdatesText(source)});
    values.append({QStringLiteral("home"), scrivofileupdatesFlag(home)});
    if (!scrivofileupdatesRun(db, itemId, values))
        return false;
    if (!connection) {
        markChanged(pageId);
        if (DocumentHost *host = documentHost()) {
            host->itemSourceChanged(itemId, home, source, storedHighres);
            if (type == QLatin1String("jump"))
                host->categoriesChanged();
        }
    }
    return true;
}

// The whole row

bool ScrivoFile::updateItem(const FileItem &item, QSqlDatabase *connection)
{
    if (!checkItemOwner(item.id, connection))
        return false;
    // The page comes from the record and is not looked up. pg_id is not among the columns written
    // below, so this call cannot move an item to another page, and the record must name the page
    // it is on.
    if (!connection)
        markChanged(item.pgId);
    // A null variant of type int is bound as SQL NULL. Ids below 1 mean "none": a groupId of 0 or
    // -1 is stored as NULL, a groupId of 5 as 5.
    const QVariant noId(QVariant::Int);
    // The id, the page, the created and updated columns and sync_id are left out, so they survive
    // a whole-row update. Everything else is overwritten, so the record should be a complete,
    // current copy of the row: a member left at its default replaces the stored value.
    const scrivofileupdatesValues values = {
        {QStringLiteral("group_id"), item.groupId < 1 ? noId : QVariant(item.groupId)},
        {QStringLiteral("album_id"), item.albumId < 1 ? noId : QVariant(item.albumId)},
        {QStringLiteral("type"), scrivofileupdatesText(item.type)},
        {QStringLiteral("left"), item.left},
        {QStringLiteral("top"), item.top},
        {QStringLiteral("width"), item.width},
        {QStringLiteral("height"), item.height},
        {QStringLiteral("region"), scrivofileupdatesText(item.region)},
        {QStringLiteral("src"), scrivofileupdatesText(item.src)},
        {QStringLiteral("src2"), scrivofileupdatesText(item.src2)},
        {QStringLiteral("prev_img"), scrivofileupdatesText(item.prevImg)},
        {QStringLiteral("highres_img"), scrivofileupdatesText(item.highresImg)},
        {QStringLiteral("layer"), item.layer},
        {QStringLiteral("name"), scrivofileupdatesText(item.name)},
        {QStringLiteral("brush_color"), scrivofileupdatesText(item.brushColor)},
        {QStringLiteral("pen_color"), scrivofileupdatesText(item.penColor)},
        {QStringLiteral("pen_width"), item.penWidth},
        {QStringLiteral("pen_style"), item.penStyle},
        {QStringLiteral("locked_by"), item.locked ? QStringLiteral("anonymous") : QStringLiteral("")},
        {QStringLiteral("script"), scrivofileupdatesText(item.script)},
        {QStringLiteral("deactivated"), scrivofileupdatesFlag(item.deactivated)},
        {QStringLiteral("ignore_move"), scrivofileupdatesFlag(item.ignoreMove)},
        {QStringLiteral("hidden"), scrivofileupdatesFlag(!item.visible)},
        {QStringLiteral("angle"), item.angle},
        {QStringLiteral("href"), scrivofileupdatesText(item.href)},
        {QStringLiteral("zoom"), scrivofileupdatesText(item.zoom)},
        {QStringLiteral("home"), scrivofileupdatesFlag(item.home)},
        {QStringLiteral("expose_layer"), item.exposeLayer},
        {QStringLiteral("measure"), scrivofileupdatesFlag(item.measure)},
        {QStringLiteral("keep_aspect_ratio"), scrivofileupdatesFlag(item.keepAspectRatio)},
        {QStringLiteral("snap_mark"), item.snapMark},
        {QStringLiteral("snap_target"), item.snapTarget},
        {QStringLiteral("snap_accept"), scrivofileupdatesText(item.snapAccept)},
        {QStringLiteral("snap_revoke"), scrivofileupdatesText(item.snapRevoke)},
        {QStringLiteral("ortog_move"), item.ortogMove},
        {QStringLiteral("left_limit"), intOrNullValue(item.leftLimit, INT_MIN)},
        {QStringLiteral("right_limit"), intOrNullValue(item.rightLimit, INT_MAX)},
        {QStringLiteral("top_limit"), intOrNullValue(item.topLimit, INT_MIN)},
        {QStringLiteral("bottom_limit"), intOrNullValue(item.bottomLimit, INT_MAX)},
        {QStringLiteral("prop"), scrivofileupdatesText(item.prop)},
        {QStringLiteral("im_id"), scrivofileupdatesText(item.imId)},
    };
    // Every view is told once the statement ran; the result tells whether a
    // row was there to take the record.
    int rows = 0;
    // No path is normalised and no word positions are computed on this way; src, src2 and the
    // pictures go in exactly as the record holds them.
    if (!scrivofileupdatesRun(connectionFor(connection), item.id, values, &rows))
        return false;
    // With a connection of the caller the host is treated as absent, so the views are not told
    // about a write made outside the open document.
    DocumentHost *host = connection ? nullptr : documentHost();
    if (!host)
        return rows > 0;
    // Nothing compares old and new values, so every notice goes out even if a single column
    // changed. A column that gets a view of its own needs its call in this list as well as in its
    // setter.
    host->itemTypeChanged(item.id, item.type);
    host->itemSourceChanged(item.id, item.home, item.src, item.highresImg);
    host->itemPreviewChanged(item.id, item.home, item.prevImg);
    host->setSceneItemName(item.id, item.name);
    host->itemHiddenChanged(item.id, item.visible);
    host->itemAlbumChanged(item.id, item.albumId);
    host->itemBrushColorChanged(item.id, item.brushColor);
    host->itemPenColorChanged(item.id, item.penColor);
    host->itemGeometryChanged(item.id, QPoint(item.left, item.top));
    host->itemRegionChanged(item.id, item.region);
    // Sent for every type, not just "jump" as in the source setters, because the record may have
    // changed the type itself and the former one is not known here.
    host->categoriesChanged();
    return rows > 0;
}

} // namespace zt
