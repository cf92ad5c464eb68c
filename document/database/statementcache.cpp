#include "document/database/statementcache.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>

#include <sqlite3.h>

namespace zt {

namespace {

// Statements of fixed texts are few; a cache that grows past this holds texts
// that should not be kept, and starts over.
constexpr int statementcacheLimit = 512;

// Set when the thread's registry has gone (at the thread's end, or at the
// program's exit for the main thread): a connection closed after that has no
// cache left to drop. Trivially destructible, so it can still be read then.
thread_local bool statementcacheRegistryGone = false;

// The caches by the driver of their connection, per thread. Caches of
// connections still open when the thread ends go with the registry.
struct StatementcacheRegistry {
    QHash<const QSqlDriver *, StatementCache *> caches;
    ~StatementcacheRegistry()
    {
        statementcacheRegistryGone = true;
        const QList<StatementCache *> left = caches.values();
        caches.clear();
        qDeleteAll(left);
    }
};

QHash<const QSqlDriver *, StatementCache *> *statementcacheRegistry()
{
    if (statementcacheRegistryGone)
        return nullptr;
    thread_local StatementcacheRegistry registry;
    return &registry.caches;
}

// Whether the kept query still holds its SQLite statement: closing the
// connection finalizes every statement prepared on it, also when it is opened
// again afterwards.
bool statementcacheStillPrepared(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    if (!result)
        return false;
    const QVariant handle = result->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0
        && *static_cast<void *const *>(handle.constData()) != nullptr;
}

} // namespace

StatementCache::StatementCache(const QSqlDatabase &db) : m_db(db) {}

StatementCache::~StatementCache()
{
    clear();
}

void StatementCache::attach(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    if (!driver || !db.isOpen())
        return;
    auto *registry = statementcacheRegistry();
    if (registry && !registry->contains(driver))
        registry->insert(driver, new StatementCache(db));
}

void StatementCache::detach(const QSqlDatabase &db)
{
    if (auto *registry = statementcacheRegistry())
        delete registry->take(db.driver());
}

StatementCache *StatementCache::of(const QSqlDatabase &db)
{
    const auto *registry = statementcacheRegistry();
    if (!registry || registry->isEmpty())
        return nullptr;
    return registry->value(db.driver());
}

void StatementCache::clearFor(const QSqlDatabase &db)
{
    if (StatementCache *cache = of(db))
        cache->clear();
}

void StatementCache::clear()
{
    for (Entry *entry : qAsConst(m_entries)) {
        if (entry->inUse)
            entry->orphaned = true;
        else
            delete entry;
    }
    m_entries.clear();
    for (NativeEntry *entry : qAsConst(m_native)) {
        if (entry->inUse)
            entry->orphaned = true;
        else
            delete entry;
    }
    m_native.clear();
}

StatementCache::NativeEntry::~NativeEntry()
{
    sqlite3_finalize(statement);
}

StatementCache::NativeEntry *StatementCache::takeNative(const QByteArray &statement, sqlite3 *handle)
{
    if (!handle)
        return nullptr;
    NativeEntry *entry = m_native.value(statement);
    if (entry) {
        if (entry->inUse)
            return nullptr;
        // Prepared on a connection the driver has since closed and opened anew.
        if (entry->handle == handle) {
            entry->inUse = true;
            return entry;
        }
        delete m_native.take(statement);
    }
    if (size() >= statementcacheLimit)
        clear();
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(handle, statement.constData(), int(statement.size()), &prepared, nullptr) != SQLITE_OK
        || !prepared) {
        sqlite3_finalize(prepared);
        return nullptr;
    }
    entry = new NativeEntry;
    entry->statement = prepared;
    entry->handle = handle;
    entry->inUse = true;
    m_native.insert(statement, entry);
    return entry;
}

StatementCache::Entry *StatementCache::take(const QString &statement)
{
    if (!m_db.isOpen())
        return nullptr;
    Entry *entry = m_entries.value(statement);
    if (entry) {
        if (entry->inUse)
            return nullptr;
        if (statementcacheStillPrepared(entry->query)) {
            entry->inUse = true;
            return entry;
        }
        delete m_entries.take(statement);
    }
    if (size() >= statementcacheLimit)
        clear();
    auto made = std::make_unique<Entry>();
    made->query = QSqlQuery(m_db);
    made->query.setForwardOnly(true);
    if (!made->query.prepare(statement))
        return nullptr;
    entry = made.release();
    entry->inUse = true;
    m_entries.insert(statement, entry);
    return entry;
}

CachedQuery::CachedQuery(const QSqlDatabase &db, const QString &statement)
{
    if (StatementCache *cache = StatementCache::of(db))
        m_entry = cache->take(statement);
    if (m_entry) {
        m_query = &m_entry->query;
        m_prepared = true;
        return;
    }
    m_own = std::make_unique<QSqlQuery>(db);
    m_query = m_own.get();
    m_query->setForwardOnly(true);
    m_prepared = m_query->prepare(statement);
}

CachedQuery::~CachedQuery()
{
    // Ends a read that was not stepped to its end and resets the statement, so
    // that it holds no lock and the next use starts clean.
    m_query->finish();
    if (!m_entry)
        return;
    m_entry->inUse = false;
    if (m_entry->orphaned)
        delete m_entry;
}

} // namespace zt
