/*
 * Holds the SQL of a document database as fixed lists, and either runs them all on a connection or
 * hands out one statement by its name. createDocumentSchema drops the old tables, then makes
 * tables, foreign keys, indexes and triggers in that order, because the later pieces name tables
 * that must exist by then. schemaStatement answers from a hash built from the same lists, so both
 * ways give the same text. The results of the listed statements are not looked at. The web_files
 * table stands outside the lists, and recreateWebFilesTable reports whether it was made.
 */
#include "document/database/documentschema.h"

#include <QHash>
#include <QSqlQuery>

namespace zt {

namespace {

// One named statement. The pointers are to string literals, so nothing is owned or freed.
struct DocumentschemaPiece {
    // Key in documentschemaByName, shared with foreign keys and triggers, so it must be unique
    // among all of them: a later insert under the same key replaces the earlier one. It is also
    // written by hand inside the SQL, so a rename has to change both.
    const char *name;
    // Complete statement, run and handed out as it stands.
    const char *sql;
};

// The tables in the order they are made.
const DocumentschemaPiece documentschemaTables[] = {
    {"documents",
     "CREATE TABLE documents (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    name TEXT NOT NULL,\n"
     "    desc TEXT,\n"
     "    dbl_pg INTEGER NOT NULL default 0,\n"
     "    width INTEGER NOT NULL,\n"
     "    height INTEGER NOT NULL,\n"
     "    txt2img INTEGER NOT NULL default 0,\n"
     "    start_page INTEGER NOT NULL default 1,\n"
     "    created_by TEXT,\n"
     "    styles TEXT,\n"
     "    assoc_zt_file TEXT,\n"
     "    created_on TEXT,\n"
     "    updated_on TEXT,\n"
     "    bgcol1 TEXT,\n"
     "    sync_id TEXT\n"
     ");\n"},
    {"pages",
     "CREATE TABLE pages (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    ord INTEGER NOT NULL,\n"
     "    name TEXT,\n"
     "    doc_id INTEGER NOT NULL,\n"
     "    master_id INTEGER,\n"
     "    grid_type INTEGER,\n"
     "    exc INTEGER NOT NULL default 0,\n"
     "    hidden INTEGER NOT NULL default 0,\n"
     "    sub TEXT,\n"
     "    created_by TEXT,\n"
     "    cat_id INTEGER,\n"
     "    created_on TEXT,\n"
     "    updated_on TEXT,\n"
     "    icon TEXT,\n"
     "    scale TEXT,\n"
     "    unit TEXT,\n"
     "    width INTEGER,\n"
     "    height INTEGER,\n"
     "    fit_height INTEGER,\n"
     "    sync_id TEXT,\n"
     "    dbl_pg INTEGER\n"
     ");\n"},
    {"items",
     "CREATE TABLE items (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    pg_id INTEGER NOT NULL,\n"
     "    group_id INTEGER,\n"
     "    album_id INTEGER,\n"
     "    type TEXT NOT NULL,\n"
     "    left INTEGER NOT NULL,\n"
     "    top INTEGER NOT NULL,\n"
     "    width INTEGER NOT NULL,\n"
     "    height INTEGER NOT NULL,\n"
     "    region TEXT,\n"
     "    src TEXT,\n"
     "    src2 TEXT,\n"
     "    prev_img TEXT,\n"
     "    highres_img TEXT,\n"
     "    layer INTEGER NOT NULL,\n"
     "    expose_layer INTEGER,\n"
     "    name TEXT,\n"
     "    brush_color TEXT,\n"
     "    pen_color TEXT,\n"
     "    pen_width INTEGER,\n"
     "    pen_style INTEGER NOT NULL default 1,\n"
     "    locked_by TEXT,\n"
     "    script TEXT,\n"
     "    deactivated INTEGER NOT NULL default 0,\n"
     "    ignore_move INTEGER NOT NULL default 0,\n"
     "    hidden INTEGER NOT NULL default 0,\n"
     "    angle INTEGER NOT NULL default 0,\n"
     "    href TEXT,\n"
     "    zoom TEXT,\n"
     "    home INTEGER NOT NULL default 0,\n"
     "    measure INTEGER NOT NULL default 0,\n"
     "    keep_aspect_ratio INTEGER NOT NULL default 0,\n"
     "    snap_mark INTEGER NOT NULL default 0,\n"
     "    snap_accept INTEGER NOT NULL default 2,\n"
     "    snap_revoke INTEGER NOT NULL default 1,\n"
     "    snap_target INTEGER NOT NULL default 0,\n"
     "    ortog_move INTEGER NOT NULL default 0,\n"
     "    left_limit INTEGER,\n"
     "    right_limit INTEGER,\n"
     "    top_limit INTEGER,\n"
     "    bottom_limit INTEGER,\n"
     "    prop TEXT,\n"
     "    created_by TEXT,\n"
     "    created_on TEXT,\n"
     "    updated_on TEXT,\n"
     "    im_id TEXT,\n"
     "    sync_id TEXT\n"
     ");\n"},
    {"chapters",
     "CREATE TABLE chapters (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    parent_id INTEGER,\n"
     "    desc TEXT,\n"
     "    show_in_panel INTEGER NOT NULL default 1,\n"
     "    right_part INTEGER NOT NULL default 0,\n"
     "    page_id INTEGER\n"
     ");\n"},
    {"page_previews",
     "CREATE TABLE page_previews (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    page_id INTEGER NOT NULL,\n"
     "    pixmap TEXT NOT NULL\n"
     ");\n"},
    {"image_maps",
     "CREATE TABLE image_maps (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    image_id INTEGER,\n"
     "    region TEXT,\n"
     "    ord INTEGER,\n"
     "    action_id INTEGER,\n"
     "    action_type INTEGER NOT NULL default 0,\n"
     "    action_group INTEGER NOT NULL default 0,\n"
     "    created_by TEXT,\n"
     "    created_on TEXT,\n"
     "    updated_on TEXT,\n"
     "    sync_id TEXT\n"
     ");\n"},
    {"item_groups",
     "CREATE TABLE item_groups (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    name TEXT,\n"
     "    layer INTEGER NOT NULL,\n"
     "    hidden INTEGER NOT NULL default 0,\n"
     "    created_by TEXT,\n"
     "    created_on TEXT,\n"
     "    updated_on TEXT,\n"
     "    locked INTEGER NOT NULL default 0,\n"
     "    deactivated INTEGER NOT NULL default 0,\n"
     "    ignore_move INTEGER NOT NULL default 0,\n"
     "    script TEXT,\n"
     "    sync_id TEXT\n"
     ");\n"},
    {"categories",
     "CREATE TABLE categories (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    name TEXT\n"
     ");\n"},
    {"users",
     "CREATE TABLE users (\n"
     "    login TEXT PRIMARY KEY,\n"
     "    passwd TEXT NOT NULL,\n"
     "    color TEXT NOT NULL,\n"
     "    avatar TEXT,\n"
     "    role TEXT NOT NULL DEFAULT 'student',\n"
     "    share INTEGER NOT NULL default 1,\n"
     "    hidden INTEGER NOT NULL default 0,\n"
     "    id INTEGER,\n"
     "    login2 TEXT\n"
     ");\n"},
    {"photo_albums",
     "CREATE TABLE photo_albums (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    name TEXT,\n"
     "    created_by TEXT,\n"
     "    created_on TEXT,\n"
     "    updated_on TEXT,\n"
     "    sync_id TEXT\n"
     ");\n"},
    {"preferences",
     "CREATE TABLE preferences (\n"
     "    key TEXT PRIMARY KEY,\n"
     "    val TEXT NOT NULL,\n"
     "    created_by TEXT\n"
     ");\n"},
    {"letter_coords",
     "CREATE TABLE letter_coords (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    pg_id INTEGER NOT NULL,\n"
     "    letters TEXT,\n"
     "    coords TEXT\n"
     ");\n"},
    {"questions",
     "CREATE TABLE questions (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    text TEXT,\n"
     "    item_id INTEGER,\n"
     "    chapter TEXT,\n"
     "    created_by TEXT,\n"
     "    created_on TEXT,\n"
     "    updated_on TEXT,\n"
     "    sync_id TEXT\n"
     ");\n"},
    {"answers",
     "CREATE TABLE answers (\n"
     "    id INTEGER PRIMARY KEY,\n"
     "    quest_id INTEGER,\n"
     "    ord INTEGER NOT NULL,\n"
     "    text TEXT,\n"
     "    item_id INTEGER,\n"
     "    right INTEGER NOT NULL default 1,\n"
     "    created_by TEXT,\n"
     "    created_on TEXT,\n"
     "    updated_on TEXT,\n"
     "    sync_id TEXT\n"
     ");\n"},
};

// Dropped first, in this order (four of them without a closing semicolon).
const char *const documentschemaDrops[] = {
    "DROP TABLE items;",
    "DROP TABLE pages;",
    "DROP TABLE documents;",
    "DROP TABLE chapters",
    "DROP TABLE page_previews",
    "DROP TABLE item_groups",
    "DROP TABLE image_maps",
    "DROP TABLE categories;",
    "DROP TABLE users;",
    "DROP TABLE photo_albums;",
    "DROP TABLE preferences;",
    "DROP TABLE letter_coords;",
    "DROP TABLE questions;",
    "DROP TABLE answers;",
};

// Foreign keys in the order issued: name, table, column, referenced table.
struct DocumentschemaForeignKey {
    // Both the constraint's name in the SQL and the key for schemaStatement.
    const char *name;
    // The table that is altered and holds the column.
    const char *table;
    const char *column;
    // Only the table; the column referred to is fixed as id in documentschemaForeignKeyText.
    const char *references;
};
// The names follow no single order: documents_pages_fk begins with the referenced table,
// items_pages_fk with the table that holds the column. Take the direction from the other fields,
// not from the name.
const DocumentschemaForeignKey documentschemaForeignKeys[] = {
    {"documents_pages_fk", "pages", "doc_id", "documents"},
    {"categories_pages_fk", "pages", "cat_id", "categories"},
    {"items_pages_fk", "items", "pg_id", "pages"},
    {"items_item_groups_fk", "items", "group_id", "item_groups"},
    {"items_photo_albums_fk", "items", "album_id", "photo_albums"},
    {"page_previews_pages_fk", "page_previews", "page_id", "pages"},
    {"image_maps_items_fk", "image_maps", "image_id", "items"},
    {"letter_coords_pages_fk", "letter_coords", "pg_id", "pages"},
    {"questions_items_fk", "questions", "item_id", "items"},
    {"answers_items_fk", "answers", "item_id", "items"},
    {"answers_questions_fk", "answers", "quest_id", "questions"},
};

// SQLite compares table names without regard to case, so ITEMS and IMAGE_MAPS are the tables made
// above in lower case.
const DocumentschemaPiece documentschemaIndexes[] = {
    {"items_pg_id_idx", "CREATE INDEX items_pg_id_idx\nON ITEMS(pg_id);\n"},
    {"items_group_id_idx", "CREATE INDEX items_group_id_idx\nON ITEMS(group_id);\n"},
    {"image_maps_image_id_idx", "CREATE INDEX image_maps_image_id_idx\nON IMAGE_MAPS(image_id);\n"},
    {"image_maps_action_id_idx", "CREATE INDEX image_maps_action_id_idx\nON IMAGE_MAPS(action_id);\n"},
};

// Tables with the two time-stamping triggers, in the order they are made.
const char *const documentschemaTriggerTables[] = {
    "pages", "item_groups", "photo_albums", "image_maps", "questions", "answers",
};

// The first entry gives ALTER TABLE pages ADD CONSTRAINT documents_pages_fk with FOREIGN KEY
// (doc_id) REFERENCES documents (id).
QString documentschemaForeignKeyText(const DocumentschemaForeignKey &fk)
{
    // The order of the arguments is the numbering of the places: table, name, column, referenced
    // table. One call fills all four in a single pass, so an inserted value is not searched for
    // places again.
    return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2\n"
                          "FOREIGN KEY (%3)\n"
                          "REFERENCES %4 (id)\n"
                          "ON DELETE NO ACTION\n"
                          "ON UPDATE NO ACTION\n"
                          "NOT DEFERRABLE;\n")
        .arg(QLatin1String(fk.table), QLatin1String(fk.name), QLatin1String(fk.column),
             QLatin1String(fk.references));
}

// Stamps the changed row with the current time in UTC, replacing any updated_on the statement
// itself wrote. The table needs the columns id and updated_on, which those in
// documentschemaTriggerTables have. The inner update touches the same table, but SQLite does not
// fire the trigger again for it unless recursive_triggers is switched on, which is not the
// default.
QString documentschemaUpdateTrigger(const QString &table)
{
    // A single argument fills every %1, so pages gives the trigger pages_upd_trig on pages.
    return QStringLiteral("CREATE TRIGGER %1_upd_trig AFTER UPDATE ON %1\n"
                          "BEGIN\n"
                          "update %1 SET updated_on = datetime('now') WHERE id = NEW.id;\n"
                          "END;\n")
        .arg(table);
}

// Sets created_on of the new row, also over a value given in the insert, so copied rows get the
// time of copying. The inner statement is an update and fires the table's update trigger in turn,
// so a new row has updated_on filled as well.
QString documentschemaInsertTrigger(const QString &table)
{
    return QStringLiteral("CREATE TRIGGER %1_ins_trig AFTER INSERT ON %1\n"
                          "BEGIN\n"
                          "update %1 SET created_on = datetime('now') WHERE id = NEW.id;\n"
                          "END;\n")
        .arg(table);
}

// Every piece by name, built once from the fixed lists above.
const QHash<QString, QString> &documentschemaByName()
{
    // The lambda runs once, at the first call, even if several threads arrive together; afterwards
    // the hash is only read.
    static const QHash<QString, QString> pieces = [] {
        QHash<QString, QString> h;
        for (const auto &t : documentschemaTables)
            h.insert(QLatin1String(t.name), QLatin1String(t.sql));
        // The text is put together by the same function that createDocumentSchema uses, so the two
        // cannot drift apart.
        for (const auto &fk : documentschemaForeignKeys)
            h.insert(QLatin1String(fk.name), documentschemaForeignKeyText(fk));
        for (const auto &i : documentschemaIndexes)
            h.insert(QLatin1String(i.name), QLatin1String(i.sql));
        for (const char *t : documentschemaTriggerTables) {
            QString table = QLatin1String(t);
            // The keys are built here apart from the SQL, so the endings must stay the same as in
            // the two trigger functions: pages is found as pages_upd_trig and pages_ins_trig.
            h.insert(table + QLatin1String("_upd_trig"), documentschemaUpdateTrigger(table));
            h.insert(table + QLatin1String("_ins_trig"), documentschemaInsertTrigger(table));
        }
        // Holds 41 pieces: 14 tables, 11 foreign keys, 4 indexes and 12 triggers, two for each of
        // the 6 listed tables.
        return h;
    }();
    return pieces;
}

void documentschemaRun(QSqlQuery &q, const QString &sql)
{
    // The result is dropped on purpose of the sequence: in a new database the drops fail for want
    // of tables, and the run still has to go on to the next statement.
    q.exec(sql);
    // Lets go of the statement before the next one changes the schema; the query object itself is
    // used again.
    q.finish();
}

} // namespace

QString schemaStatement(const QString &name)
{
    // An unknown name gives a null string. Case counts in the lookup, and the drops and the
    // web_files table are not in the hash.
    return documentschemaByName().value(name);
}

void createDocumentSchema()
{
    // Works on Qt's default connection, which this call also opens if it is set up but not yet
    // open.
    createDocumentSchema(QSqlDatabase::database());
}

// Everything stored in the listed tables is lost. No transaction is begun here, so each statement
// commits by itself unless the caller has started one. As nothing is returned, a caller who must
// know the outcome has to look at the database afterwards.
void createDocumentSchema(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // Old tables go first, since a plain CREATE TABLE fails when the name is taken. Dropping a
    // table takes its indexes and triggers with it, so those need no drops of their own.
    for (const char *sql : documentschemaDrops)
        documentschemaRun(q, QLatin1String(sql));
    for (const auto &t : documentschemaTables)
        documentschemaRun(q, QLatin1String(t.sql));
    // Waits until all tables are made, because a key names two of them.
    for (const auto &fk : documentschemaForeignKeys)
        documentschemaRun(q, documentschemaForeignKeyText(fk));
    for (const auto &i : documentschemaIndexes)
        documentschemaRun(q, QLatin1String(i.sql));
    // Comes last and makes two triggers for each table, the update trigger first.
    for (const char *t : documentschemaTriggerTables) {
        documentschemaRun(q, documentschemaUpdateTrigger(QLatin1String(t)));
        documentschemaRun(q, documentschemaInsertTrigger(QLatin1String(t)));
    }
}

// Starts with an empty web_files table; rows it held are lost. True only if the new table was
// made.
bool recreateWebFilesTable(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // Fails without effect when there is no such table yet. If an existing table could not be
    // dropped, the CREATE below fails on the taken name, and the caller gets false.
    documentschemaRun(q, QStringLiteral("DROP TABLE web_files;"));
    // Run directly and not through documentschemaRun, which would drop the result.
    bool made = q.exec(QStringLiteral("CREATE TABLE web_files (    id INTEGER PRIMARY KEY,    files TEXT,"
                                      "    tmpl  TEXT,    xml   TEXT)"));
    q.finish();
    return made;
}

} // namespace zt
