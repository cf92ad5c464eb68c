/*
 * Undo is kept as SQL text: temporary triggers on items log, for each changed row, the statement
 * that reverses the change. undo() takes an entry off the log and runs it, which fires a trigger
 * again and so logs the opposite step; after an undo that new entry is marked as redo, after a
 * redo it stays an undo entry. Strokes and fills are logged as marker texts and handed to the
 * DocumentHost instead of being run. m_redoCount and m_lastRedoId tell whether the redo entries
 * still fit the rows. The log is a temporary table, so it ends with the connection.
 */
#include "document/history/undolog.h"

#include "document/documenthost.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "document/database/statementcache.h"

#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// Runs one statement on the connection; results are not inspected.
void undologRun(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.exec(sql);
}

// The text after the last "=" of a reversing statement as an id.
bool undologIdAfterLastEquals(const QString &statement, int &id)
{
    bool ok = false;
    id = statement.mid(statement.lastIndexOf(QLatin1Char('=')) + 1).toInt(&ok);
    return ok;
}

} // namespace

// The items table must already exist on the connection, since SQLite refuses a trigger on a
// missing table.
UndoLog::UndoLog(const QSqlDatabase &database) : m_database(database)
{
    createTable();
    createTriggers();
}

// The update and delete triggers are both built from this list. A column of items that is missing
// here is not brought back by undo: after an undone delete it would hold its default.
const QStringList &UndoLog::restoredColumns()
{
    // Every column of the items table but id, in the order of the reversing
    // statements.
    static const QStringList columns = {
        QStringLiteral("pg_id"),        QStringLiteral("group_id"),
        QStringLiteral("album_id"),     QStringLiteral("type"),
        QStringLiteral("left"),         QStringLiteral("top"),
        QStringLiteral("width"),        QStringLiteral("height"),
        QStringLiteral("region"),       QStringLiteral("src"),
        QStringLiteral("src2"),         QStringLiteral("prev_img"),
        QStringLiteral("highres_img"),  QStringLiteral("layer"),
        QStringLiteral("expose_layer"), QStringLiteral("name"),
        QStringLiteral("brush_color"),  QStringLiteral("pen_color"),
        QStringLiteral("pen_width"),    QStringLiteral("pen_style"),
        QStringLiteral("locked_by"),    QStringLiteral("script"),
        QStringLiteral("deactivated"),  QStringLiteral("ignore_move"),
        QStringLiteral("hidden"),       QStringLiteral("created_by"),
        QStringLiteral("angle"),        QStringLiteral("href"),
        QStringLiteral("zoom"),         QStringLiteral("home"),
        QStringLiteral("measure"),      QStringLiteral("keep_aspect_ratio"),
        QStringLiteral("snap_mark"),    QStringLiteral("snap_accept"),
        QStringLiteral("snap_revoke"),  QStringLiteral("snap_target"),
        QStringLiteral("ortog_move"),   QStringLiteral("left_limit"),
        QStringLiteral("right_limit"),  QStringLiteral("top_limit"),
        QStringLiteral("bottom_limit"), QStringLiteral("prop"),
        QStringLiteral("im_id"),        QStringLiteral("sync_id"),
        QStringLiteral("created_on"),   QStringLiteral("updated_on"),
    };
    return columns;
}

QString UndoLog::freehandMarker()
{
    return QStringLiteral("FREEHAND_UNDO");
}

QString UndoLog::fillMarker()
{
    return QStringLiteral("FILL_UNDO");
}

// SQLite gives a new row the highest id plus one, so max(id) is the newest entry throughout this
// class. The triggers and logStatement() name no type, so their entries take the default 0.
QString UndoLog::createTableStatement()
{
    return QStringLiteral("CREATE TEMP TABLE undolog(\n"
                          "    id INTEGER PRIMARY KEY,\n"
                          "    statement TEXT NOT NULL,\n"
                          "    type INTEGER NOT NULL default 0\n"
                          ");\n");
}

QString UndoLog::insertTriggerStatement()
{
    return QStringLiteral("CREATE TEMP TRIGGER items_ins_trig AFTER INSERT ON items\n"
                          "BEGIN\n"
                          "INSERT INTO undolog(statement) VALUES('DELETE FROM items WHERE rowid=' "
                          "|| new.rowid);\n"
                          "END;\n");
}

QString UndoLog::updateTriggerStatement()
{
    // The entry reads "UPDATE items SET pg_id = <old>,\n...updated_on = <old>\n
    // WHERE rowid=<rowid>", every old value rendered by quote(): NULL stays NULL,
    // numbers stay numbers, texts are quoted with their apostrophes doubled.
    QString log = QStringLiteral("INSERT INTO undolog(statement) VALUES('UPDATE items SET ");
    const QStringList &columns = restoredColumns();
    // Each round closes the SQL text literal, appends the quoted old value and opens the literal
    // again. With an old pg_id of 3 and an empty group_id the entry starts "UPDATE items SET pg_id
    // = 3,\ngroup_id = NULL".
    for (int i = 0; i < columns.size(); ++i) {
        const QString &c = columns.at(i);
        log += c + QStringLiteral(" = ' || quote(old.") + c + QStringLiteral(") || '");
        if (i + 1 < columns.size())
            log += QStringLiteral(",\n");
    }
    // The rowid has to stay the last thing in the entry, because notifyHost() reads the id after
    // the last "=".
    log += QStringLiteral("\nWHERE rowid=' || old.rowid \n);\n");
    // Stamping updated_on does not fire this trigger again: recursive triggers are
    // off on the connection (SQLite's default).
    return QStringLiteral("CREATE TEMP TRIGGER items_upd_trig \n"
                          "AFTER UPDATE ON items\n"
                          "BEGIN\n"
                          "update items SET updated_on = datetime('now') WHERE id = NEW.id;\n")
        + log + QStringLiteral("END;\n");
}

QString UndoLog::deleteTriggerStatement()
{
    // The entry reads "INSERT INTO items(rowid, <columns>)\nVALUES(<old rowid>,
    // <old values>);\n", so an undone delete brings the row back with its id.
    const QStringList &columns = restoredColumns();
    QString log = QStringLiteral("INSERT INTO undolog(statement) VALUES('INSERT INTO items(rowid, ")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES(' || quote(old.rowid)");
    // Each value brings its own comma in front, as the rowid already stands first:
    // "VALUES(12,3,NULL,...". notifyHost() relies on the rowid being first.
    for (const QString &c : columns)
        log += QStringLiteral(" || ',' || quote(old.") + c + QLatin1Char(')');
    log += QStringLiteral(" || ');\n');\n");
    return QStringLiteral("CREATE TEMP TRIGGER items_undolog_dt BEFORE DELETE ON items\n"
                          "BEGIN\n")
        + log + QStringLiteral("END;\n");
}

void UndoLog::createTable()
{
    undologRun(m_database, createTableStatement());
}

void UndoLog::createTriggers()
{
    undologRun(m_database, insertTriggerStatement());
    undologRun(m_database, updateTriggerStatement());
    undologRun(m_database, deleteTriggerStatement());
}

// Touches only the table; the callers set m_redoCount to 0 themselves.
void UndoLog::dropRedoEntries()
{
    CachedQuery q(m_database, QStringLiteral("DELETE FROM undolog WHERE type = ?;"));
    q->addBindValue(int(RedoStep));
    q->exec();
}

int UndoLog::clear()
{
    {
        CachedQuery q(m_database, QStringLiteral("DELETE FROM undolog;"));
        q->exec();
    }
    m_redoCount = 0;
    m_lastRedoId = 0;
    // The markers went with the rows of the table, so undo() can no longer ask the host for an
    // earlier stroke or fill; the host is told after that.
    if (DocumentHost *host = documentHost()) {
        host->dropFillUndoImages();
        host->commitStrokes();
    }
    return 0;
}

int UndoLog::logStatement(const QString &statement)
{
    {
        CachedQuery q(m_database, QStringLiteral("INSERT INTO undolog(statement)\nVALUES(?);\n"));
        q->addBindValue(statement);
        q->exec();
    }
    // A newly logged step ends the redo history. The entry just inserted survives the clean-up,
    // which deletes by type.
    if (m_redoCount != 0) {
        m_redoCount = 0;
        dropRedoEntries();
    }
    return 0;
}

// Removes the newest stroke marker among the undo entries, even when other entries follow it. With
// no marker the subquery yields NULL, which matches no id, and nothing is deleted.
void UndoLog::dropFreehandMarker()
{
    CachedQuery q(m_database, QStringLiteral("DELETE FROM undolog WHERE id = (SELECT MAX(id) FROM undolog "
                                             "WHERE statement = ? AND type = ?);"));
    q->addBindValue(freehandMarker());
    q->addBindValue(int(UndoStep));
    q->exec();
}

int UndoLog::redo()
{
    return undo(RedoStep, false);
}

// Serves both directions: stepType says which kind of entry to take. The result speaks of item
// rows only, so a stroke or fill taken back by the host also returns NothingChanged.
int UndoLog::undo(int stepType, bool freehandOnly)
{
    if (m_redoCount == 0 && stepType == RedoStep)
        return NothingChanged;

    int id = 0;
    QString statement;
    int type = UndoStep;
    {
        CachedQuery q(m_database, QStringLiteral("SELECT id, statement, type FROM undolog "
                                                 "WHERE id = (select max(id) from undolog);"));
        if (!q->exec() || !q->next())
            return NothingChanged;
        id = q->value(0).toInt();
        statement = q->value(1).toString();
        bool typeOk = false;
        type = q->value(2).toInt(&typeOk);
        if (!typeOk)
            type = UndoStep;
    }

    // Redo entries are valid only while no row has changed since. After an undo the newest entry
    // is a redo entry; after a redo it is the undo entry whose id m_lastRedoId holds. Another undo
    // entry on top comes from a new change: if the last redo noted 3 and the newest entry is 4,
    // the redo entries go.
    if (m_redoCount != 0 && type == UndoStep && m_lastRedoId != id) {
        // A change was made since the last undo or redo: it ends the redo history.
        m_redoCount = 0;
        dropRedoEntries();
        if (stepType == RedoStep)
            return NothingChanged;
    }

    // The newest entry is of the other kind, so the newest of the wanted kind is looked up. After
    // one undo of entries 1 and 2 the top is a redo entry, and the next undo finds entry 1 below
    // it.
    if (stepType != type) {
        CachedQuery q(m_database,
                      QStringLiteral("SELECT id, statement FROM undolog WHERE type = ? ORDER BY id DESC;"));
        q->addBindValue(stepType);
        if (!q->exec() || !q->next())
            return NothingChanged;
        id = q->value(0).toInt();
        statement = q->value(1).toString();
    }

    // The entry is still in the log at this point, so a call that wants only a stroke leaves any
    // other step for a later undo.
    if (freehandOnly && statement != freehandMarker())
        return NothingChanged;

    {
        // Ids are used again: taking off the top entry 5 and running it lets the trigger log the
        // opposite step as a new 5. An id is therefore no lasting name for a step.
        CachedQuery q(m_database, QStringLiteral("DELETE FROM undolog WHERE id = ?;"));
        q->addBindValue(id);
        q->exec();
    }

    DocumentHost *host = documentHost();
    if (statement == freehandMarker()) {
        if (host)
            host->undoFreeHand();
        return NothingChanged;
    }
    if (statement == fillMarker()) {
        if (host)
            host->undoFill();
        return NothingChanged;
    }

    // Running the reversing statement fires one trigger, which appends the entry
    // that reverses this step. Its text carries the row's values, so it is
    // prepared for this one run.
    bool reversed = false;
    {
        QSqlQuery q(m_database);
        reversed = q.exec(statement) && q.numRowsAffected() > 0;
        q.finish();
    }

    if (stepType == UndoStep) {
        // Only the entry the trigger just wrote becomes a redo entry; when the
        // statement changed no row there is none, and the newest entry is an
        // older undo entry that must stay one.
        if (reversed) {
            ++m_redoCount;
            // Entry ids start at 1, so 0 matches none: whatever undo entry is on top next counts
            // as a new change.
            m_lastRedoId = 0;
            CachedQuery q(m_database, QStringLiteral("UPDATE undolog set type = ? "
                                                     "where id = (select max(id) from undolog);\n"));
            q->addBindValue(int(RedoStep));
            q->exec();
        }
    } else {
        // The entry logged by the trigger keeps the undo type. With two undone steps the first
        // redo takes the count from 2 to 1 and notes the newest id, so that the second redo does
        // not take that entry for a new change. At 0 the id is not needed, as undo() tests the
        // count first.
        --m_redoCount;
        if (m_redoCount != 0) {
            CachedQuery q(m_database, QStringLiteral("select max(id) from undolog;"));
            m_lastRedoId = q->exec() && q->next() ? q->value(0).toInt() : 0;
        }
    }

    // The counters and entry types are settled before the host is called.
    notifyHost(stepType, statement);
    if (host)
        host->categoriesChanged();
    return RowsChanged;
}

// The first letter of the statement tells what was done to the row, and stepType what it means to
// the user: a DELETE run by undo takes back an insertion, run by redo it repeats a deletion.
void UndoLog::notifyHost(int stepType, const QString &statement)
{
    DocumentHost *host = documentHost();
    if (!host || statement.isEmpty())
        return;
    int id = 0;
    switch (statement.at(0).unicode()) {
    case 'U':
        if (undologIdAfterLastEquals(statement, id)) {
            // Only the id is filled in; the other fields keep their defaults and do not show the
            // restored row.
            FileItem item;
            item.id = id;
            host->itemRowRestored(item);
        }
        break;
    case 'I': {
        // Only column names come before the first "VALUES(", so the same word inside a stored text
        // cannot mislead the search. The 7 is its length: from "VALUES(12,3," the part up to the
        // comma is 12.
        const int at = statement.indexOf(QLatin1String("VALUES("));
        if (at < 0)
            break;
        const int from = at + 7;
        const int comma = statement.indexOf(QLatin1Char(','), from);
        bool ok = false;
        id = statement.mid(from, comma < 0 ? -1 : comma - from).toInt(&ok);
        if (!ok)
            break;
        ScrivoFile::noteItemRowArrival();
        if (stepType == UndoStep)
            host->itemUndeleted(id);
        else
            host->itemReinserted(id);
        break;
    }
    case 'D':
        if (undologIdAfterLastEquals(statement, id)) {
            if (stepType == UndoStep)
                host->itemInsertUndone(id);
            else
                host->itemDeleted(id);
        }
        break;
    default:
        break;
    }
}

} // namespace zt
