#pragma once
// A savepoint around a group of statements that must land together: it is opened
// on construction and, unless released, rolled back (and released) when it goes,
// so that a failure midway leaves none of the group's changes behind. Inside the
// open document's running transaction it only marks a point in it; on a
// connection without a transaction it is a transaction of its own.

#include <QSqlDatabase>
#include <QString>

namespace zt {

class SqlSavepoint {
public:
    // The name must be a fixed identifier of the caller (it becomes statement text).
    SqlSavepoint(const QSqlDatabase &db, const char *name);
    ~SqlSavepoint();
    SqlSavepoint(const SqlSavepoint &) = delete;
    SqlSavepoint &operator=(const SqlSavepoint &) = delete;

    // The savepoint was opened; without it nothing of the group may run.
    bool isOpen() const { return m_open; }
    // Keeps the group's changes; false when that failed (they are then undone).
    bool release();
    // Undoes the group's changes now.
    void rollback();

private:
    QSqlDatabase m_db;
    QString m_name;
    bool m_open = false;
};

} // namespace zt
