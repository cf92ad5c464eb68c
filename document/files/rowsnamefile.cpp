#include "document/files/rowsnamefile.h"

#include "document/files/documentcheck.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace zt {

namespace {

// The columns where a document keeps paths of its media, its scripts and its
// markup (which may name pictures).
struct RowsnamefileColumn {
    const char *table;
    const char *column;
};

const RowsnamefileColumn rowsnamefileColumns[] = {
    {"items", "src"},        {"items", "src2"},      {"items", "prev_img"}, {"items", "highres_img"},
    {"items", "prop"},       {"items", "script"},    {"items", "href"},     {"pages", "icon"},
    {"image_maps", "region"}, {"item_groups", "script"}, {"questions", "text"}, {"web_files", "files"},
    {"web_files", "tmpl"},   {"web_files", "xml"},   {"documents", "styles"},
};

} // namespace

int rowsNameFile(const QString &databasePath, const QString &relative)
{
    // A document that is not there cannot say what its rows name.
    if (!isRegularFile(databasePath))
        return -1;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_busy_timeout(db, storeBusyTimeoutMs);
    // A file that does not read as a database names nothing it could be asked about.
    if (sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    // A folder counts as named by any path inside it, a file by its name.
    const QString clean = QDir::cleanPath(QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QByteArray needle = QFileInfo(clean).fileName().toLower().toUtf8();
    int result = 0;
    for (const RowsnamefileColumn &entry : rowsnamefileColumns) {
        if (sqlite3_table_column_metadata(db, "main", entry.table, entry.column, nullptr, nullptr, nullptr,
                                          nullptr, nullptr)
            != SQLITE_OK)
            continue; // a layout without the column
        const QByteArray sql = QByteArray("select 1 from \"") + entry.table + "\" where instr(lower(replace(\""
            + entry.column + "\", '\\', '/')), ?1) > 0 limit 1";
        sqlite3_stmt *statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, needle.constData(), needle.size(), SQLITE_TRANSIENT);
            rc = sqlite3_step(statement);
        }
        sqlite3_finalize(statement);
        if (rc == SQLITE_ROW) {
            result = 1;
            break;
        }
        if (rc != SQLITE_DONE) {
            result = -1;
            break;
        }
    }
    sqlite3_close(db);
    return result;
}

} // namespace zt
