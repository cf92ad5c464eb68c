/*
 * Registers a SQLite trace callback on the connection's native handle and collects statement texts
 * until destroyed.
 */
#include "support/statementtrace.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace zt::test {

// The connection must be open now and outlive this object, whose destructor uses the handle again.
// SQLite keeps one trace callback per connection, so a second trace replaces the first.
StatementTrace::StatementTrace(const QSqlDatabase &db)
    : m_handle(*static_cast<sqlite3 *const *>(db.driver()->handle().constData()))
{
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementTrace::received, this);
}

StatementTrace::~StatementTrace()
{
    sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
}

int StatementTrace::countMentioning(const QString &word) const
{
    int n = 0;
    // Matches substrings, so "map" also counts a statement naming "maps"; a statement counts once
    // however often the word occurs.
    for (const QString &statement : statements)
        n += statement.toLower().contains(word.toLower()) ? 1 : 0;
    return n;
}

int StatementTrace::received(unsigned, void *context, void *statement, void *text)
{
    // A trigger's statements are reported with its name as "-- name".
    const char *reported = static_cast<const char *>(text);
    if (reported && reported[0] == '-' && reported[1] == '-')
        return 0;
    if (const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement)))
        static_cast<StatementTrace *>(context)->statements << QString::fromUtf8(sql);
    return 0;
}

} // namespace zt::test
