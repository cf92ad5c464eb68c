#include "document/database/schemaupgrade.h"

#include "common/paths/documentpaths.h"
#include "common/files/pathtests.h"

#include "config/prefs.h"
#include "common/dialogs/modaldialogs.h"
#include "document/database/documentschema.h"
#include "document/database/sqliterows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSet>
#include <QSqlQuery>

#include <sqlite3.h>

namespace zt {

namespace {

// One statement of the list: either its own text or the name of a piece of the
// current layout (schemaStatement).
struct SchemaupgradeStep {
    const char *sql;
    const char *piece;
};

#define SCHEMAUPGRADE_ADD(table, column) {"ALTER TABLE " table "\nADD " column ";\n", nullptr}
#define SCHEMAUPGRADE_PIECE(name) {nullptr, name}

// Run in this order. Columns are added only after the table's oldest form has been
// made, and triggers only after the columns they stamp, so a walk that stops
// anywhere leaves a file the next walk completes.
const SchemaupgradeStep schemaupgradeSteps[] = {
    // documents
    SCHEMAUPGRADE_ADD("documents", "txt2img INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("documents", "desc TEXT"),
    SCHEMAUPGRADE_ADD("documents", "start_page INTEGER NOT NULL default 1"),
    SCHEMAUPGRADE_ADD("documents", "created_by TEXT"),
    SCHEMAUPGRADE_ADD("documents", "styles TEXT"),
    SCHEMAUPGRADE_ADD("documents", "assoc_zt_file TEXT"),
    SCHEMAUPGRADE_ADD("documents", "created_on TEXT"),
    SCHEMAUPGRADE_ADD("documents", "updated_on TEXT"),
    SCHEMAUPGRADE_ADD("documents", "bgcol1 TEXT"),
    SCHEMAUPGRADE_ADD("documents", "sync_id TEXT"),
    {"DROP TRIGGER documents_upd_trig;\n", nullptr},
    {"DROP TRIGGER documents_ins_trig;\n", nullptr},
    // items
    SCHEMAUPGRADE_ADD("items", "brush_color TEXT"),
    SCHEMAUPGRADE_ADD("items", "pen_color TEXT"),
    SCHEMAUPGRADE_ADD("items", "pen_width INTEGER"),
    SCHEMAUPGRADE_ADD("items", "locked_by TEXT"),
    SCHEMAUPGRADE_ADD("items", "script TEXT"),
    SCHEMAUPGRADE_ADD("items", "deactivated INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("items", "ignore_move INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("items", "hidden INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("items", "group_id INTEGER"),
    SCHEMAUPGRADE_ADD("items", "album_id INTEGER"),
    SCHEMAUPGRADE_ADD("items", "created_by TEXT"),
    SCHEMAUPGRADE_ADD("items", "angle INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("items", "href TEXT"),
    SCHEMAUPGRADE_ADD("items", "created_on TEXT"),
    SCHEMAUPGRADE_ADD("items", "updated_on TEXT"),
    SCHEMAUPGRADE_ADD("items", "zoom TEXT"),
    SCHEMAUPGRADE_ADD("items", "home INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("items", "region TEXT"),
    SCHEMAUPGRADE_ADD("items", "expose_layer INTEGER"),
    SCHEMAUPGRADE_ADD("items", "measure INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("items", "keep_aspect_ratio INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("items", "snap_mark INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("items", "snap_accept INTEGER NOT NULL default 2"),
    SCHEMAUPGRADE_ADD("items", "snap_revoke INTEGER NOT NULL default 1"),
    SCHEMAUPGRADE_ADD("items", "snap_target INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("items", "pen_style INTEGER NOT NULL default 1"),
    SCHEMAUPGRADE_ADD("items", "ortog_move INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("items", "left_limit INTEGER"),
    SCHEMAUPGRADE_ADD("items", "right_limit INTEGER"),
    SCHEMAUPGRADE_ADD("items", "top_limit INTEGER"),
    SCHEMAUPGRADE_ADD("items", "bottom_limit INTEGER"),
    SCHEMAUPGRADE_ADD("items", "sync_id TEXT"),
    SCHEMAUPGRADE_ADD("items", "im_id TEXT"),
    SCHEMAUPGRADE_ADD("items", "highres_img TEXT"),
    SCHEMAUPGRADE_ADD("items", "src2 TEXT"),
    SCHEMAUPGRADE_ADD("items", "prop TEXT"),
    SCHEMAUPGRADE_PIECE("items_pg_id_idx"),
    SCHEMAUPGRADE_PIECE("items_group_id_idx"),
    {"DROP TRIGGER items_upd_trig;\n", nullptr},
    {"DROP TRIGGER items_ins_trig;\n", nullptr},
    // categories
    SCHEMAUPGRADE_PIECE("categories"),
    // users
    {"CREATE TABLE users (\n"
     "    login TEXT PRIMARY KEY,\n"
     "    passwd TEXT NOT NULL,\n"
     "    color TEXT NOT NULL,\n"
     "    avatar TEXT\n"
     ");\n",
     nullptr},
    SCHEMAUPGRADE_ADD("users", "role TEXT NOT NULL DEFAULT 'student'"),
    SCHEMAUPGRADE_ADD("users", "share INTEGER NOT NULL default 1"),
    SCHEMAUPGRADE_ADD("users", "hidden INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("users", "id INTEGER"),
    SCHEMAUPGRADE_ADD("users", "login2 TEXT"),
    // pages
    SCHEMAUPGRADE_ADD("pages", "grid_type INTEGER"),
    SCHEMAUPGRADE_ADD("pages", "exc INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("pages", "name TEXT"),
    SCHEMAUPGRADE_ADD("pages", "master_id INTEGER"),
    SCHEMAUPGRADE_ADD("pages", "hidden INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("pages", "sub TEXT"),
    SCHEMAUPGRADE_ADD("pages", "created_by TEXT"),
    SCHEMAUPGRADE_ADD("pages", "cat_id INTEGER"),
    SCHEMAUPGRADE_ADD("pages", "created_on TEXT"),
    SCHEMAUPGRADE_ADD("pages", "updated_on TEXT"),
    SCHEMAUPGRADE_ADD("pages", "icon TEXT"),
    SCHEMAUPGRADE_ADD("pages", "scale TEXT"),
    SCHEMAUPGRADE_ADD("pages", "unit TEXT"),
    SCHEMAUPGRADE_ADD("pages", "width INTEGER"),
    SCHEMAUPGRADE_ADD("pages", "height INTEGER"),
    SCHEMAUPGRADE_ADD("pages", "fit_height INTEGER"),
    SCHEMAUPGRADE_ADD("pages", "sync_id TEXT"),
    SCHEMAUPGRADE_PIECE("categories_pages_fk"),
    SCHEMAUPGRADE_PIECE("pages_upd_trig"),
    SCHEMAUPGRADE_PIECE("pages_ins_trig"),
    // chapters: the oldest files already have it with id, parent_id and desc
    SCHEMAUPGRADE_ADD("chapters", "show_in_panel INTEGER NOT NULL default 1"),
    SCHEMAUPGRADE_ADD("chapters", "page_id INTEGER"),
    SCHEMAUPGRADE_ADD("chapters", "right_part INTEGER NOT NULL default 0"),
    {"ALTER TABLE chapters ADD CONSTRAINT chapters_pages_fk\n"
     "FOREIGN KEY (page_id)\n"
     "REFERENCES pages (id)\n"
     "ON DELETE NO ACTION\n"
     "ON UPDATE NO ACTION\n"
     "NOT DEFERRABLE;\n",
     nullptr},
    // page_previews
    SCHEMAUPGRADE_PIECE("page_previews"),
    SCHEMAUPGRADE_PIECE("page_previews_pages_fk"),
    // image_maps
    {"CREATE TABLE image_maps (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    image_id INTEGER,\n"
     "    region TEXT,\n"
     "    action_id INTEGER,\n"
     "    action_type INTEGER NOT NULL default 0,\n"
     "    action_group INTEGER NOT NULL default 0\n"
     ");\n",
     nullptr},
    SCHEMAUPGRADE_ADD("image_maps", "action_type INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("image_maps", "action_group INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("image_maps", "ord INTEGER"),
    SCHEMAUPGRADE_PIECE("image_maps_items_fk"),
    {"ALTER TABLE image_maps DROP CONSTRAINT image_maps_items_fk2;\n", nullptr},
    SCHEMAUPGRADE_ADD("image_maps", "created_by TEXT"),
    SCHEMAUPGRADE_ADD("image_maps", "created_on TEXT"),
    SCHEMAUPGRADE_ADD("image_maps", "updated_on TEXT"),
    SCHEMAUPGRADE_ADD("image_maps", "sync_id TEXT"),
    SCHEMAUPGRADE_PIECE("image_maps_image_id_idx"),
    SCHEMAUPGRADE_PIECE("image_maps_action_id_idx"),
    SCHEMAUPGRADE_PIECE("image_maps_upd_trig"),
    SCHEMAUPGRADE_PIECE("image_maps_ins_trig"),
    // item_groups
    {"CREATE TABLE item_groups (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    name TEXT\n"
     ");\n",
     nullptr},
    SCHEMAUPGRADE_ADD("item_groups", "layer INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("item_groups", "hidden INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("item_groups", "created_by TEXT"),
    SCHEMAUPGRADE_ADD("item_groups", "created_on TEXT"),
    SCHEMAUPGRADE_ADD("item_groups", "updated_on TEXT"),
    SCHEMAUPGRADE_ADD("item_groups", "locked INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("item_groups", "deactivated INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("item_groups", "ignore_move INTEGER NOT NULL default 0"),
    SCHEMAUPGRADE_ADD("item_groups", "script TEXT"),
    SCHEMAUPGRADE_ADD("item_groups", "sync_id TEXT"),
    SCHEMAUPGRADE_PIECE("items_item_groups_fk"),
    SCHEMAUPGRADE_PIECE("item_groups_upd_trig"),
    SCHEMAUPGRADE_PIECE("item_groups_ins_trig"),
    // photo_albums
    {"CREATE TABLE photo_albums (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    name TEXT\n"
     ");\n",
     nullptr},
    SCHEMAUPGRADE_ADD("photo_albums", "created_by TEXT"),
    SCHEMAUPGRADE_ADD("photo_albums", "created_on TEXT"),
    SCHEMAUPGRADE_ADD("photo_albums", "updated_on TEXT"),
    SCHEMAUPGRADE_ADD("photo_albums", "sync_id TEXT"),
    SCHEMAUPGRADE_PIECE("items_photo_albums_fk"),
    SCHEMAUPGRADE_PIECE("photo_albums_upd_trig"),
    SCHEMAUPGRADE_PIECE("photo_albums_ins_trig"),
    // preferences and letter_coords
    SCHEMAUPGRADE_PIECE("preferences"),
    SCHEMAUPGRADE_PIECE("letter_coords"),
    SCHEMAUPGRADE_PIECE("letter_coords_pages_fk"),
    // questions
    {"CREATE TABLE questions (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    text TEXT,\n"
     "    item_id INTEGER,\n"
     "    created_by TEXT,\n"
     "    created_on TEXT,\n"
     "    updated_on TEXT\n"
     ");\n",
     nullptr},
    SCHEMAUPGRADE_ADD("questions", "chapter TEXT"),
    SCHEMAUPGRADE_ADD("questions", "sync_id TEXT"),
    SCHEMAUPGRADE_PIECE("questions_items_fk"),
    SCHEMAUPGRADE_PIECE("questions_upd_trig"),
    SCHEMAUPGRADE_PIECE("questions_ins_trig"),
    // answers
    {"CREATE TABLE answers (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    quest_id INTEGER,\n"
     "    ord INTEGER NOT NULL,\n"
     "    text TEXT,\n"
     "    item_id INTEGER,\n"
     "    right INTEGER NOT NULL default 1,\n"
     "    created_by TEXT,\n"
     "    created_on TEXT,\n"
     "    updated_on TEXT\n"
     ");\n",
     nullptr},
    SCHEMAUPGRADE_ADD("answers", "sync_id TEXT"),
    SCHEMAUPGRADE_PIECE("answers_items_fk"),
    SCHEMAUPGRADE_PIECE("answers_questions_fk"),
    SCHEMAUPGRADE_PIECE("answers_upd_trig"),
    SCHEMAUPGRADE_PIECE("answers_ins_trig"),
};

#undef SCHEMAUPGRADE_ADD
#undef SCHEMAUPGRADE_PIECE

static_assert(sizeof(schemaupgradeSteps) / sizeof(schemaupgradeSteps[0]) == 136,
              "the upgrade runs 136 statements");

// SQLite's result codes as the SQL driver reports them in nativeErrorCode().
const QLatin1String schemaupgradeGenericError("1");
const QLatin1String schemaupgradeReadOnly("8");

// True when the file lies inside the home documents folder; before the home root
// is known every file counts as inside, so that a failed upgrade is never kept
// from the user.
bool schemaupgradeInsideHomeDocuments(const QString &file)
{
    if (homeRoot().isEmpty())
        return true;
    return isInsideDir(QFileInfo(file).absoluteFilePath(), QDir(homeDocumentsPath()));
}

// The names in the file's layout, read once before the walk: tables, indexes
// and triggers, in lower case. Columns are looked up in SQLite's own copy of
// the layout.
struct SchemaupgradeLayout {
    sqlite3 *handle = nullptr;
    QSet<QString> tables;
    QSet<QString> indexes;
    QSet<QString> triggers;
    bool known = false;

    bool hasColumn(const QString &table, const QString &column) const
    {
        return sqlite3_table_column_metadata(handle, "main", table.toUtf8().constData(), column.toUtf8().constData(),
                                             nullptr, nullptr, nullptr, nullptr, nullptr)
               == SQLITE_OK;
    }
};

SchemaupgradeLayout schemaupgradeReadLayout(sqlite3 *handle)
{
    SchemaupgradeLayout layout;
    layout.handle = handle;
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, "select type, name from sqlite_master", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto text = [statement](int column) {
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)))
                    .toLower();
            };
            const QString type = text(0);
            if (type == QLatin1String("table"))
                layout.tables.insert(text(1));
            else if (type == QLatin1String("index"))
                layout.indexes.insert(text(1));
            else if (type == QLatin1String("trigger"))
                layout.triggers.insert(text(1));
        }
    }
    sqlite3_finalize(statement);
    layout.known = rc == SQLITE_DONE;
    return layout;
}

// Whether the layout shows that SQLite refuses the statement while preparing
// it: a column that is there already (or a table that is not), a table, index
// or trigger whose name is taken. Only these forms of the list are judged;
// every other statement is asked of SQLite.
bool schemaupgradeLayoutRefuses(const SchemaupgradeLayout &layout, const QString &sql)
{
    if (!layout.known)
        return false;
    // The word that ends at the first space or line break after from.
    const auto word = [&sql](int from, int *end = nullptr) {
        int to = from;
        while (to < sql.size() && sql.at(to) != QLatin1Char(' ') && sql.at(to) != QLatin1Char('\n'))
            ++to;
        if (end)
            *end = to;
        return sql.mid(from, to - from).toLower();
    };
    const QLatin1String alter("ALTER TABLE ");
    if (sql.startsWith(alter)) {
        int end = 0;
        const QString table = word(alter.size(), &end);
        const QLatin1String add("\nADD ");
        if (sql.midRef(end, add.size()) != add)
            return false;
        const QString column = word(end + add.size());
        if (column == QLatin1String("constraint"))
            return false;
        return !layout.tables.contains(table) || layout.hasColumn(table, column);
    }
    for (const QLatin1String kind : {QLatin1String("CREATE TABLE "), QLatin1String("CREATE INDEX "),
                                     QLatin1String("CREATE TRIGGER ")}) {
        if (!sql.startsWith(kind))
            continue;
        const QString name = word(kind.size());
        if (kind == QLatin1String("CREATE TABLE "))
            return layout.tables.contains(name);
        if (kind == QLatin1String("CREATE INDEX "))
            return layout.indexes.contains(name);
        return layout.triggers.contains(name);
    }
    return false;
}

// Whether SQLite refuses the statement with its generic error while preparing
// it, the answer the driver reports as a statement error of code 1.
bool schemaupgradeRefusedAtPrepare(sqlite3 *handle, const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const int rc = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &statement, nullptr);
    sqlite3_finalize(statement);
    return rc == SQLITE_ERROR;
}

} // namespace

bool documentSchemaNeedsUpgrade(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle)
        return true;
    const SchemaupgradeLayout layout = schemaupgradeReadLayout(handle);
    for (const SchemaupgradeStep &step : schemaupgradeSteps) {
        const QString sql = step.sql ? QString::fromLatin1(step.sql) : schemaStatement(QLatin1String(step.piece));
        if (!schemaupgradeLayoutRefuses(layout, sql) && !schemaupgradeRefusedAtPrepare(handle, sql))
            return true;
    }
    return false;
}

int upgradeDocumentSchema()
{
    return upgradeDocumentSchema(QSqlDatabase::database());
}

int upgradeDocumentSchema(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    bool changed = false;
    int status = 0; // 0 nothing wrong, 1 error, -1 read-only

    // Most statements of an up-to-date file are refused while SQLite prepares
    // them. The names in the file tell that for most of them; the rest are
    // prepared straight through SQLite, without the driver's error reports.
    // Every statement SQLite accepts, or refuses otherwise, runs through the
    // driver as before, and after the first of them the names read before no
    // longer count.
    sqlite3 *handle = sqliteHandleOf(db);
    SchemaupgradeLayout layout;
    if (handle)
        layout = schemaupgradeReadLayout(handle);
    for (const SchemaupgradeStep &step : schemaupgradeSteps) {
        const QString sql = step.sql ? QString::fromLatin1(step.sql)
                                     : schemaStatement(QLatin1String(step.piece));
        if (handle && (schemaupgradeLayoutRefuses(layout, sql) || schemaupgradeRefusedAtPrepare(handle, sql)))
            continue;
        layout.known = false;
        bool ok = q.exec(sql);
        QSqlError err = q.lastError();
        q.finish();
        if (ok) {
            changed = true;
            continue;
        }
        if (status == -1)
            continue;
        // SQLite refused the statement while preparing it because its change is
        // already there or its form is not accepted. Anything else SQLite reports
        // at that stage (a locked or damaged file) means the file was not looked at.
        if (err.type() == QSqlError::StatementError
            && err.nativeErrorCode() == schemaupgradeGenericError)
            continue;
        if (err.type() == QSqlError::ConnectionError && err.nativeErrorCode() == schemaupgradeReadOnly) {
            status = -1;
            if (!changed)
                break;
            continue;
        }
        status = 1;
    }

    // Users that may no longer sign in go, and nothing personal stays in the file.
    for (const char *cleanup : {"delete from users where not (share = 1 and login not like 'DEACTIVATED%' "
                                "and hidden = 0);",
                                "update users set passwd = '', color = '', avatar = NULL, role = '', id = NULL;"}) {
        if (handle) {
            sqlite3_exec(handle, cleanup, nullptr, nullptr, nullptr);
        } else {
            q.exec(QLatin1String(cleanup));
            q.finish();
        }
    }

    if (status != 0) {
        bool quiet = prefs().flag(PrefCreateItemInHome)
                     && !schemaupgradeInsideHomeDocuments(db.databaseName());
        if (!quiet) {
            modalWarning(dialogParentWindow(), QCoreApplication::translate("ScrivoFile", "Chyba"),
                         QCoreApplication::translate(
                             "ScrivoFile",
                             "Nepodařilo se upravit datový model titulu.\n"
                             "Další práce s titulem nemusí být korektní!\n"
                             "Požádejte prosím správce, ať otevře titul\n"
                             "pod uživatelem s právem .zt soubor modifikovat."),
                         QMessageBox::Ok);
        }
    }

    if (changed)
        return 0;
    return status == -1 ? -1 : 1;
}

} // namespace zt
