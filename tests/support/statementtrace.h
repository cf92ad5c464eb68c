#pragma once
// The SQL statements run on a connection while a trace is alive, as SQLite
// reports them when they start (the text as prepared, values not filled in).

#include <QSqlDatabase>
#include <QStringList>

struct sqlite3;

namespace zt::test {

class StatementTrace {
public:
    explicit StatementTrace(const QSqlDatabase &db = QSqlDatabase::database());
    ~StatementTrace();
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    QStringList statements;
    // The statements whose text mentions the word (compared in lower case).
    int countMentioning(const QString &word) const;

private:
    static int received(unsigned kind, void *context, void *statement, void *text);
    sqlite3 *m_handle;
};

} // namespace zt::test
