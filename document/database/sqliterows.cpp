/*
 * Steps SQLite statements directly on the connection a QSqlDatabase already holds and converts
 * columns without a QVariant where the stored type allows it. The constructor takes a kept
 * statement from the connection's cache or prepares one of its own; values are bound before the
 * first next(), and the column readers have a row to read only after next() returned true. They
 * switch on the storage class of the current row and leave the rarer classes to value() or text().
 * The destructor hands a kept statement back reset and unbound, or finalizes its own.
 */
#include "document/database/sqliterows.h"

#include "document/database/sqlvalues.h"

#include <QSqlDriver>

#include <climits>
#include <cstring>

#include <sqlite3.h>

namespace zt {

namespace {

// Whether the n bytes hold only ASCII: their UTF-8 and their Latin-1 reading
// are the same text then, and no decoder can read them differently.
bool sqliterowsAscii(const unsigned char *bytes, int n)
{
    // OR-ing the bytes keeps bit 7 when at least one byte has it: 0x61 and 0xC3 give 0xE3, which
    // is not below 0x80. With n = 0 the result stays 0, so an empty text counts as ASCII.
    unsigned char any = 0;
    for (int i = 0; i < n; ++i)
        any |= bytes[i];
    return any < 0x80;
}

} // namespace

sqlite3 *sqliteHandleOf(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    if (!driver || !db.isOpen())
        return nullptr;
    const QVariant handle = driver->handle();
    // constData() is an untyped pointer to the variant's storage, so the type name has to match
    // before it is read as a sqlite3 pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

SqliteStatement::SqliteStatement(const QSqlDatabase &db, const QByteArray &statement)
{
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle)
        return;
    // takeNative gives null while the same text is still being stepped elsewhere; such a nested
    // read falls through and prepares its own statement below.
    if (StatementCache *cache = StatementCache::of(db))
        m_entry = cache->takeNative(statement, handle);
    if (m_entry) {
        m_statement = m_entry->statement;
        m_cached = true;
        return;
    }
    // An empty text prepares with SQLITE_OK but leaves the pointer null, so isPrepared() is false
    // for it as well.
    if (sqlite3_prepare_v2(handle, statement.constData(), int(statement.size()), &m_statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    if (!m_entry) {
        sqlite3_finalize(m_statement);
        return;
    }
    // Ends a read that was not stepped to its end, so that it holds no lock
    // and the next use starts clean.
    sqlite3_reset(m_statement);
    // A reset keeps the bound values. Without this a parameter that the next use leaves unbound
    // would still carry the value of this one.
    sqlite3_clear_bindings(m_statement);
    m_entry->inUse = false;
    // An orphaned entry has already left the cache's hash, so this is the last pointer to it;
    // deleting it finalizes the statement.
    if (m_entry->orphaned)
        delete m_entry;
}

bool SqliteStatement::bindValue(const QString &name, const QVariant &value)
{
    if (!m_statement)
        return false;
    // The name includes its colon. Parameters count from 1, and 0 means the statement has none of
    // that name.
    const int index = sqlite3_bind_parameter_index(m_statement, name.toUtf8().constData());
    if (index <= 0)
        return false;
    int rc = SQLITE_OK;
    // Tested before the type: a null variant of type Int would otherwise be bound as 0.
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_statement, index);
    } else {
        switch (value.userType()) {
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local array is
            // gone before the first step.
            rc = sqlite3_bind_blob(m_statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_statement, index, value.toInt());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_statement, index, value.toDouble());
            break;
        // An unsigned value such as 4000000000 does not fit an int, so it is bound in 64 bits.
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
            break;
        default: {
            const QString text = value.toString();
            // The length is in bytes, not UTF-16 units: a text of 5 units passes 10.
            rc = sqlite3_bind_text16(m_statement, index, text.utf16(), int(text.size() * sizeof(QChar)),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
    }
    return rc == SQLITE_OK;
}

bool SqliteStatement::next()
{
    // A failure is kept, since SQLite would reset the statement and start the read over on a
    // further step.
    if (!m_statement || m_failed)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    m_failed = rc != SQLITE_DONE;
    return false;
}

int SqliteStatement::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

QVariant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB: {
        // A blob of length zero comes with a null pointer, from which QByteArray makes a null
        // array.
        const void *blob = sqlite3_column_blob(m_statement, column);
        return QVariant(QByteArray(static_cast<const char *>(blob), sqlite3_column_bytes(m_statement, column)));
    }
    // Only texts arrive here. text() in turn sends just the other classes back to value(), so the
    // two never call each other in a circle.
    default:
        return QVariant(text(column));
    }
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString SqliteStatement::text(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_TEXT: {
        // Asked for before the length: this call brings the column to UTF-8, and the count that
        // follows is of that form.
        const unsigned char *bytes = sqlite3_column_text(m_statement, column);
        const int n = sqlite3_column_bytes(m_statement, column);
        if (bytes && sqliterowsAscii(bytes, n))
            return QString::fromLatin1(reinterpret_cast<const char *>(bytes), n);
        // Other texts are decoded by SQLite, as for Qt's driver: a stored text
        // that is no valid UTF-8 then reads as it always did.
        const void *wide = sqlite3_column_text16(m_statement, column);
        return QString(static_cast<const QChar *>(wide),
                       sqlite3_column_bytes16(m_statement, column) / int(sizeof(QChar)));
    }
    default:
        return value(column).toString();
    }
}

QString SqliteStatement::sharedText(int column, SqliteTextPool &pool) const
{
    // Numbers are left out, as asking for the text of an integer column would convert its value in
    // place.
    if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return text(column);
    const char *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int n = sqlite3_column_bytes(m_statement, column);
    if (!bytes)
        return text(column);
    // The stored bytes are compared, not the decoded strings, so a text already in the pool costs
    // no decoding.
    for (int i = 0; i < pool.m_count; ++i) {
        const SqliteTextPool::Entry &entry = pool.m_entries[i];
        if (entry.bytes.size() == n && std::memcmp(entry.bytes.constData(), bytes, size_t(n)) == 0)
            return entry.text;
    }
    if (pool.m_count == SqliteTextPool::capacity)
        return text(column);
    // The bytes are copied first: decoding a text that is not ASCII may
    // replace the column's value with its UTF-16 form.
    SqliteTextPool::Entry &entry = pool.m_entries[pool.m_count];
    entry.bytes = QByteArray(bytes, n);
    entry.text = text(column);
    ++pool.m_count;
    return entry.text;
}

QByteArray SqliteStatement::latin1(int column) const
{
    if (sqlite3_column_type(m_statement, column) == SQLITE_TEXT) {
        const unsigned char *bytes = sqlite3_column_text(m_statement, column);
        const int n = sqlite3_column_bytes(m_statement, column);
        if (bytes && sqliterowsAscii(bytes, n))
            return QByteArray(reinterpret_cast<const char *>(bytes), n);
    }
    // The stored bytes of other texts cannot be copied: é is held as 0xC3 0xA9 and has to become
    // the single byte 0xE9.
    return text(column).toLatin1();
}

bool SqliteStatement::hasText(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return false;
    // The decimal text of a number is never empty; 0 reads as "0".
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return true;
    case SQLITE_TEXT:
        return sqlite3_column_bytes(m_statement, column) > 0;
    default:
        return !value(column).toString().isEmpty();
    }
}

int SqliteStatement::intOr(int column, int defaultValue) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return defaultValue;
    case SQLITE_INTEGER:
        // QVariant::toInt keeps the low 32 bits of a 64-bit integer.
        return int(sqlite3_column_int64(m_statement, column));
    default:
        return variantInt(value(column), defaultValue);
    }
}

// 4294967297 comes back whole here, where intOr gives 1.
qint64 SqliteStatement::int64Or(int column, qint64 defaultValue) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return defaultValue;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_statement, column);
    default:
        return variantInt64(value(column), defaultValue);
    }
}

int SqliteStatement::toInt(int column) const
{
    // Unlike intOr there is no default: NULL takes the path below and gives 0.
    if (sqlite3_column_type(m_statement, column) == SQLITE_INTEGER)
        return int(sqlite3_column_int64(m_statement, column));
    return value(column).toInt();
}

int SqliteStatement::penWidth(int column, const QString &type) const
{
    if (sqlite3_column_type(m_statement, column) == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_column_int64(m_statement, column);
        // The decimal text of a number outside int does not read as an int.
        if (n >= INT_MIN && n <= INT_MAX)
            return int(n);
    }
    // 3000000000 ends here and, not being readable as an int, gives 4 for "ocr" and 0 for other
    // types instead of a number cut to 32 bits.
    return penWidthValue(value(column), type);
}

} // namespace zt
