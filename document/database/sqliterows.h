#pragma once
// Rows read straight from SQLite on the connection of a QSqlDatabase. Qt's
// driver turns every column of every row into a QVariant holding a UTF-16
// string or a number; the store's hot reads (a page's item rows, the page list)
// spent most of their time there. SqliteStatement steps the statement itself
// and hands out the column values with exactly the conversions the Qt path
// applies to the driver's values, so a record read either way is the same.
//
// The driver must be Qt's SQLite driver over the same library linked here;
// sqliteHandleOf answers null otherwise and the callers keep to QSqlQuery.
// Statements are kept in the connection's StatementCache when it has one (and
// finalized when it is cleared or detached, before the connection closes);
// otherwise each use prepares and finalizes its own. Only fixed statement
// texts, every value bound.

#include "document/database/statementcache.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

struct sqlite3;
struct sqlite3_stmt;

namespace zt {

// The SQLite connection behind the open database; null when the database is
// closed or its driver is not Qt's SQLite driver.
sqlite3 *sqliteHandleOf(const QSqlDatabase &db);

// Texts that repeat over the rows of one read (a type, an author, a flag):
// each is handed out as one shared string, so that a long read does not make
// the same few strings again for every row. One pool per column; it keeps the
// first few values it meets, and a value beyond them reads as text() gives it.
class SqliteTextPool {
private:
    friend class SqliteStatement;
    struct Entry {
        QByteArray bytes;
        QString text;
    };
    static const int capacity = 8;
    Entry m_entries[capacity];
    int m_count = 0;
};

class SqliteStatement {
public:
    // Prepares the statement (or takes the connection's kept one) on db's
    // SQLite connection; not prepared when db has none or the text fails.
    SqliteStatement(const QSqlDatabase &db, const QByteArray &statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isPrepared() const { return m_statement != nullptr; }
    // Whether the kept statement of the connection's cache serves this use.
    bool isCached() const { return m_cached; }

    // Binds the value to the named parameter (":name") as Qt's driver binds it:
    // a null value as NULL, numbers as numbers, byte arrays as blobs, anything
    // else as its text. False when the statement has no such parameter.
    bool bindValue(const QString &name, const QVariant &value);
    // Steps to the next row: true on a row; false at the end or on an error
    // (failed() tells them apart).
    bool next();
    bool failed() const { return m_failed; }
    int columnCount() const;

    // The value Qt's driver gives for the column of the current row: NULL as a
    // null string, integers as qint64, reals as double, blobs as QByteArray,
    // texts as QString.
    QVariant value(int column) const;
    bool isNull(int column) const;
    // value(column).toString(), without the QVariant.
    QString text(int column) const;
    // text(column), the pool's string when it holds the same stored text.
    QString sharedText(int column, SqliteTextPool &pool) const;
    // value(column).toString().toLatin1().
    QByteArray latin1(int column) const;
    // !value(column).toString().isEmpty().
    bool hasText(int column) const;
    // variantInt(value(column), defaultValue).
    int intOr(int column, int defaultValue) const;
    // variantInt64(value(column), defaultValue): the whole 64-bit value, for
    // reads that must tell a value beyond int from one inside it.
    qint64 int64Or(int column, qint64 defaultValue) const;
    // value(column).toInt().
    int toInt(int column) const;
    // penWidthValue(value(column), type).
    int penWidth(int column, const QString &type) const;

private:
    sqlite3_stmt *m_statement = nullptr;
    bool m_cached = false;
    bool m_failed = false;
    // The kept entry, when the cache serves this use.
    StatementCache::NativeEntry *m_entry = nullptr;
};

// Reads the rows of columns + one of the later extensions + tail, the longest
// extension the file takes first (a list ending in ""), values bound by name;
// each row is handed to take(statement, columnCount). A form whose first step
// fails gives way to the next; a failure after the first row ends the rows.
// False when no form ran.
template <typename Take>
bool readSqliteRows(const QSqlDatabase &db, const QByteArray &columns, const char *const *later,
                    const QByteArray &tail, const QVariantMap &values, const Take &take)
{
    return readSqliteRows(
        db, later, [&](const char *extension) { return columns + extension + tail; }, values, take);
}

// The same with the statement of each later extension made by
// statement(extension), for statements that name their columns more than once.
template <typename Statement, typename Take>
bool readSqliteRows(const QSqlDatabase &db, const char *const *later, const Statement &statement,
                    const QVariantMap &values, const Take &take)
{
    for (;; ++later) {
        SqliteStatement s(db, statement(*later));
        if (s.isPrepared()) {
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                s.bindValue(it.key(), it.value());
            bool more = s.next();
            if (!s.failed()) {
                const int count = s.columnCount();
                for (; more; more = s.next())
                    take(s, count);
                return true;
            }
        }
        if (!**later)
            return false;
    }
}

} // namespace zt
