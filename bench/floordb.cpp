/*
 * Runs SQL directly on SQLite's C interface; a failed open, prepare, step or exec ends the process
 * with code 3. FloorDb owns the connection, while a FloorStatement owns its prepared statement and
 * only borrows the connection. Values are bound before the first step or after a reset, as SQLite
 * refuses them in between; readAll does its own stepping and reset.
 */
#include "floordb.h"

#include "document/history/undolog.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace ztbench {

namespace {

// std::exit runs no destructors of local objects, so an open transaction stays uncommitted.
[[noreturn]] void floordbFail(sqlite3 *db, const char *what)
{
    std::fprintf(stderr, "floor: %s: %s\n", what, db ? sqlite3_errmsg(db) : "no connection");
    std::exit(3);
}

} // namespace

FloorStatement::FloorStatement(sqlite3 *db, const char *sql) : m_db(db)
{
    if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        floordbFail(db, sql);
}

FloorStatement::~FloorStatement()
{
    sqlite3_finalize(m_statement);
}

FloorStatement &FloorStatement::bind(int index, int value)
{
    sqlite3_bind_int(m_statement, index, value);
    return *this;
}

FloorStatement &FloorStatement::bind(int index, const QByteArray &utf8)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes; the named bind passes a temporary that is gone
    // before step runs.
    sqlite3_bind_text(m_statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    return *this;
}

FloorStatement &FloorStatement::bind(const char *name, const QVariant &value)
{
    const int index = sqlite3_bind_parameter_index(m_statement, name);
    if (index <= 0)
        return *this;
    if (value.type() == QVariant::Int || value.type() == QVariant::LongLong)
        return bind(index, value.toInt());
    // A null variant ends up as empty text, not as SQL NULL.
    return bind(index, value.toString().toUtf8());
}

int FloorStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        floordbFail(m_db, sqlite3_sql(m_statement));
    return rc;
}

int FloorStatement::readAll()
{
    int rows = 0;
    const int columns = sqlite3_column_count(m_statement);
    // Volatile, so that the compiler cannot drop the column reads.
    volatile qint64 sink = 0;
    while (step() == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(m_statement, c) == SQLITE_INTEGER) {
                sink += sqlite3_column_int64(m_statement, c);
            } else {
                // The text is fetched before its length because the fetch may convert the value;
                // NULL gives a null pointer and adds 0.
                const unsigned char *text = sqlite3_column_text(m_statement, c);
                sink += text ? sqlite3_column_bytes(m_statement, c) : 0;
            }
        }
    }
    reset();
    return rows;
}

void FloorStatement::reset()
{
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the bound values; clearing them makes parameters not bound again NULL.
    sqlite3_clear_bindings(m_statement);
}

int FloorStatement::columnInt(int column) const
{
    return sqlite3_column_int(m_statement, column);
}

QByteArray FloorStatement::columnText(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // Copied because SQLite's pointer lasts only until the next step or reset.
    return QByteArray(text ? text : "", sqlite3_column_bytes(m_statement, column));
}

FloorDb::FloorDb(const QString &path)
{
    // Without the create flag a missing file is an error instead of a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        floordbFail(m_db, "open");
    // The durability the program's connection commits with.
    exec(QStringLiteral("PRAGMA synchronous = EXTRA"));
}

FloorDb::~FloorDb()
{
    // With close_v2 a statement may outlive this object; the connection is freed once the last one
    // is finalized.
    sqlite3_close_v2(m_db);
}

void FloorDb::exec(const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s: %s\n", qPrintable(sql.left(80)), error ? error : "?");
        std::exit(3);
    }
}

void FloorDb::installUndoTriggers()
{
    // The SQL comes from UndoLog itself, so the triggers here do the same work as the program's.
    exec(zt::UndoLog::createTableStatement());
    exec(zt::UndoLog::insertTriggerStatement());
    exec(zt::UndoLog::updateTriggerStatement());
    exec(zt::UndoLog::deleteTriggerStatement());
}

} // namespace ztbench
