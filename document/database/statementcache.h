#pragma once
// Prepared statements of one connection, kept for reuse and keyed by their text.
// Preparing a statement on "items" compiles the temporary undo triggers into it;
// an item move that prepared its statements anew every time spent most of its
// time there. The open document attaches a cache to its connection while it
// holds it; the store's hot writes, reads and undo steps then run the kept
// statements through CachedQuery, and on any other connection (an import, a
// merge, a template copy) they prepare a query of their own as before. The
// reads that step SQLite's statement themselves (SqliteStatement) keep theirs
// here as well; clear and detach finalize them, so detach before the
// connection closes: SQLite does not close a connection with live statements.
//
// Only fixed statement texts belong here, each value bound on every use: a text
// that carries values would fill the cache with statements run once. A kept
// statement is finished after every use, so no read of it stays open across a
// commit, a rollback or a savepoint. GUI thread: a cache is seen only by the
// thread that attached it.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>

class QSqlDriver;
struct sqlite3;
struct sqlite3_stmt;

namespace zt {

class StatementCache {
public:
    // Gives the connection a cache of its own (once); of() finds it from then on.
    static void attach(const QSqlDatabase &db);
    // Drops the connection's cache with its statements: before the connection
    // closes, so no kept query outlives it.
    static void detach(const QSqlDatabase &db);
    // The connection's cache; null when none is attached (in this thread).
    static StatementCache *of(const QSqlDatabase &db);
    // Empties the connection's cache, when it has one: after the layout changed.
    static void clearFor(const QSqlDatabase &db);

    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // Drops every kept statement; one in use goes when its use ends.
    void clear();
    // Statements kept.
    int size() const { return m_entries.size() + m_native.size(); }

private:
    friend class CachedQuery;
    friend class SqliteStatement;
    struct Entry {
        QSqlQuery query;
        bool inUse = false;
        // Left the cache while in use: its user deletes it.
        bool orphaned = false;
    };

    explicit StatementCache(const QSqlDatabase &db);
    // The kept statement of that text, prepared on its first use; null when it
    // is in use already or does not prepare (nothing is kept then).
    Entry *take(const QString &statement);

    // A statement read through SQLite's own interface (SqliteStatement), kept
    // with the connection it was prepared on.
    struct NativeEntry {
        sqlite3_stmt *statement = nullptr;
        sqlite3 *handle = nullptr;
        bool inUse = false;
        bool orphaned = false;
        ~NativeEntry();
    };
    // The kept native statement of that text on that connection, prepared on
    // its first use; null when it is in use already or does not prepare.
    NativeEntry *takeNative(const QByteArray &statement, sqlite3 *handle);

    QSqlDatabase m_db;
    QHash<QString, Entry *> m_entries;
    QHash<QByteArray, NativeEntry *> m_native;
};

// One use of a statement: the kept one of the connection's cache, or a query
// of its own where the connection has no cache or the kept one is in use (a
// read that runs while the same read is being stepped through). Either way
// prepared forward-only, with values to be bound before exec, and finished
// when this goes.
class CachedQuery {
public:
    CachedQuery(const QSqlDatabase &db, const QString &statement);
    ~CachedQuery();
    CachedQuery(const CachedQuery &) = delete;
    CachedQuery &operator=(const CachedQuery &) = delete;

    // Whether the statement prepared; exec fails when it did not.
    bool isPrepared() const { return m_prepared; }
    // Whether the kept statement of the cache serves this use.
    bool isCached() const { return m_entry != nullptr; }
    QSqlQuery &query() { return *m_query; }
    QSqlQuery *operator->() { return m_query; }

private:
    StatementCache::Entry *m_entry = nullptr;
    std::unique_ptr<QSqlQuery> m_own;
    QSqlQuery *m_query = nullptr;
    bool m_prepared = false;
};

} // namespace zt
