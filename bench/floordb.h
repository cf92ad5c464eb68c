#pragma once
// The floor of every store workload: the same statements through SQLite's own
// C interface, each prepared once and reused, all of a workload in one
// transaction, on a connection of its own (with the program's undo table and
// triggers installed where they are part of the work).

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace ztbench {

class FloorStatement {
public:
    FloorStatement(sqlite3 *db, const char *sql);
    ~FloorStatement();
    FloorStatement(const FloorStatement &) = delete;
    FloorStatement &operator=(const FloorStatement &) = delete;

    FloorStatement &bind(int index, int value);
    FloorStatement &bind(int index, const QByteArray &utf8);
    // A named parameter (":name"); one the statement lacks is left alone.
    FloorStatement &bind(const char *name, const QVariant &value);
    // SQLITE_ROW or SQLITE_DONE; any other result ends the run with its message.
    int step();
    // Steps through every row, reading each column once as the program's reader
    // would (numbers as numbers, texts as texts); the number of rows.
    int readAll();
    void reset();
    int columnInt(int column) const;
    QByteArray columnText(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

class FloorDb {
public:
    explicit FloorDb(const QString &path);
    ~FloorDb();
    FloorDb(const FloorDb &) = delete;
    FloorDb &operator=(const FloorDb &) = delete;

    sqlite3 *handle() const { return m_db; }
    // Runs statements without results; a failure ends the run with its message.
    void exec(const QString &sql);
    // The program's undo table and its three triggers on items.
    void installUndoTriggers();

private:
    sqlite3 *m_db = nullptr;
};

} // namespace ztbench
