#pragma once
// The document layout as the file format lays it down, written out here column by
// column, and readers of what an SQLite file really holds, for the schema and the
// upgrade tests.

#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>
#include <QtTest/QtTest>

namespace layoutexpect {

// Holds a column from either side, parsed from the expected text or read from the file, so both
// must fill the fields by the same conventions.
struct Column {
    QString name;
    QString type;
    bool notNull = false;
    bool primaryKey = false;
    QString defaultValue; // as SQLite reports it: "0", "'student'", empty for none

    bool operator==(const Column &o) const
    {
        // Defaults are compared as text: "0" and an empty default are different.
        return name == o.name && type == o.type && notNull == o.notNull && primaryKey == o.primaryKey
               && defaultValue == o.defaultValue;
    }
    QString describe() const
    {
        // Attributes are added in a fixed order, so equal columns give equal text, for example
        // "dbl_pg INTEGER not-null default=0".
        QString s = name + QLatin1Char(' ') + type;
        if (primaryKey)
            s += QLatin1String(" pk");
        if (notNull)
            s += QLatin1String(" not-null");
        if (!defaultValue.isEmpty())
            s += QLatin1String(" default=") + defaultValue;
        return s;
    }
};

// "name TYPE [PRIMARY KEY] [NOT NULL] [default X]" as the layout's tables write it.
inline Column parseColumn(const QString &text)
{
    // Runs of blanks are reduced to one before splitting, so each word is one element. A default
    // therefore has to be a single word without blanks.
    QStringList t = text.simplified().split(QLatin1Char(' '));
    Column c;
    c.name = t.value(0);
    c.type = t.value(1);
    // In "role TEXT NOT NULL DEFAULT 'student'" the word at 2 sets notNull, NULL at 3 matches no
    // branch, and DEFAULT at 4 takes word 5, quotes included, while ++i steps past it. KEY is
    // passed over like NULL.
    for (int i = 2; i < t.size(); ++i) {
        // Upper case is used for recognising the keyword alone; the default value is taken from
        // the list with its own case.
        QString w = t[i].toUpper();
        // notNull is left off for a key, as SQLite also reports 0 there unless NOT NULL is written
        // out.
        if (w == QLatin1String("PRIMARY"))
            c.primaryKey = true;
        else if (w == QLatin1String("NOT"))
            c.notNull = true;
        else if (w == QLatin1String("DEFAULT"))
            c.defaultValue = t.value(++i);
    }
    return c;
}

struct Table {
    QString name;
    QVector<Column> columns;
};

// The fourteen tables of a new document, columns in order.
inline QVector<Table> newDocumentTables()
{
    // Each row is a table name and its columns joined by "|". Adjacent literals are merged by the
    // compiler, so a piece that is continued must end with "|"; otherwise two columns would run
    // together and parseColumn would lose the second.
    const char *const columnsOf[][2] = {
        {"documents",
         "id INTEGER PRIMARY KEY|name TEXT NOT NULL|desc TEXT|dbl_pg INTEGER NOT NULL default 0|"
         "width INTEGER NOT NULL|height INTEGER NOT NULL|txt2img INTEGER NOT NULL default 0|"
         "start_page INTEGER NOT NULL default 1|created_by TEXT|styles TEXT|assoc_zt_file TEXT|"
         "created_on TEXT|updated_on TEXT|bgcol1 TEXT|sync_id TEXT"},
        {"pages",
         "id INTEGER PRIMARY KEY|ord INTEGER NOT NULL|name TEXT|doc_id INTEGER NOT NULL|master_id INTEGER|"
         "grid_type INTEGER|exc INTEGER NOT NULL default 0|hidden INTEGER NOT NULL default 0|sub TEXT|"
         "created_by TEXT|cat_id INTEGER|created_on TEXT|updated_on TEXT|icon TEXT|scale TEXT|unit TEXT|"
         "width INTEGER|height INTEGER|fit_height INTEGER|sync_id TEXT|dbl_pg INTEGER"},
        {"items",
         "id INTEGER PRIMARY KEY|pg_id INTEGER NOT NULL|group_id INTEGER|album_id INTEGER|type TEXT NOT NULL|"
         "left INTEGER NOT NULL|top INTEGER NOT NULL|width INTEGER NOT NULL|height INTEGER NOT NULL|"
         "region TEXT|src TEXT|src2 TEXT|prev_img TEXT|highres_img TEXT|layer INTEGER NOT NULL|"
         "expose_layer INTEGER|name TEXT|brush_color TEXT|pen_color TEXT|pen_width INTEGER|"
         "pen_style INTEGER NOT NULL default 1|locked_by TEXT|script TEXT|"
         "deactivated INTEGER NOT NULL default 0|ignore_move INTEGER NOT NULL default 0|"
         "hidden INTEGER NOT NULL default 0|angle INTEGER NOT NULL default 0|href TEXT|zoom TEXT|"
         "home INTEGER NOT NULL default 0|measure INTEGER NOT NULL default 0|"
         "keep_aspect_ratio INTEGER NOT NULL default 0|snap_mark INTEGER NOT NULL default 0|"
         "snap_accept INTEGER NOT NULL default 2|snap_revoke INTEGER NOT NULL default 1|"
         "snap_target INTEGER NOT NULL default 0|ortog_move INTEGER NOT NULL default 0|"
         "left_limit INTEGER|right_limit INTEGER|top_limit INTEGER|bottom_limit INTEGER|prop TEXT|"
         "created_by TEXT|created_on TEXT|updated_on TEXT|im_id TEXT|sync_id TEXT"},
        {"chapters",
         "id INTEGER PRIMARY KEY|parent_id INTEGER|desc TEXT|show_in_panel INTEGER NOT NULL default 1|"
         "right_part INTEGER NOT NULL default 0|page_id INTEGER"},
        {"page_previews", "id INTEGER PRIMARY KEY|page_id INTEGER NOT NULL|pixmap TEXT NOT NULL"},
        {"image_maps",
         "id INTEGER PRIMARY KEY|image_id INTEGER|region TEXT|ord INTEGER|action_id INTEGER|"
         "action_type INTEGER NOT NULL default 0|action_group INTEGER NOT NULL default 0|created_by TEXT|"
         "created_on TEXT|updated_on TEXT|sync_id TEXT"},
        {"item_groups",
         "id INTEGER PRIMARY KEY|name TEXT|layer INTEGER NOT NULL|hidden INTEGER NOT NULL default 0|"
         "created_by TEXT|created_on TEXT|updated_on TEXT|locked INTEGER NOT NULL default 0|"
         "deactivated INTEGER NOT NULL default 0|ignore_move INTEGER NOT NULL default 0|script TEXT|"
         "sync_id TEXT"},
        {"categories", "id INTEGER PRIMARY KEY|name TEXT"},
        {"users",
         "login TEXT PRIMARY KEY|passwd TEXT NOT NULL|color TEXT NOT NULL|avatar TEXT|"
         "role TEXT NOT NULL DEFAULT 'student'|share INTEGER NOT NULL default 1|"
         "hidden INTEGER NOT NULL default 0|id INTEGER|login2 TEXT"},
        {"photo_albums", "id INTEGER PRIMARY KEY|name TEXT|created_by TEXT|created_on TEXT|updated_on TEXT|sync_id TEXT"},
        {"preferences", "key TEXT PRIMARY KEY|val TEXT NOT NULL|created_by TEXT"},
        {"letter_coords", "id INTEGER PRIMARY KEY|pg_id INTEGER NOT NULL|letters TEXT|coords TEXT"},
        {"questions",
         "id INTEGER PRIMARY KEY|text TEXT|item_id INTEGER|chapter TEXT|created_by TEXT|created_on TEXT|"
         "updated_on TEXT|sync_id TEXT"},
        {"answers",
         "id INTEGER PRIMARY KEY|quest_id INTEGER|ord INTEGER NOT NULL|text TEXT|item_id INTEGER|"
         "right INTEGER NOT NULL default 1|created_by TEXT|created_on TEXT|updated_on TEXT|sync_id TEXT"},
    };
    QVector<Table> tables;
    for (const auto &t : columnsOf) {
        Table table;
        table.name = QLatin1String(t[0]);
        // The order of the pieces is kept, which matters when verifyLayout is called with ordered
        // set.
        for (const QString &c : QString::fromLatin1(t[1]).split(QLatin1Char('|')))
            table.columns << parseColumn(c);
        tables << table;
    }
    return tables;
}

// An upgraded file: the same columns, except that pages has no dbl_pg and
// item_groups.layer carries default 0 (column order is not compared).
inline QVector<Table> upgradedDocumentTables()
{
    QVector<Table> tables = newDocumentTables();
    for (Table &t : tables) {
        // remove(i--) steps back because the following column moves into the freed place and would
        // otherwise be skipped. The table name is tested as well, so dbl_pg of documents and layer
        // of items stay as they are.
        for (int i = 0; i < t.columns.size(); ++i) {
            if (t.name == QLatin1String("pages") && t.columns[i].name == QLatin1String("dbl_pg"))
                t.columns.remove(i--);
            else if (t.name == QLatin1String("item_groups") && t.columns[i].name == QLatin1String("layer"))
                t.columns[i].defaultValue = QStringLiteral("0");
        }
    }
    return tables;
}

// index name -> "table(column)"
inline QMap<QString, QString> expectedIndexes()
{
    // QMap keeps its keys sorted, so the key list can be compared directly with the names read in
    // "order by name".
    return {{QStringLiteral("items_pg_id_idx"), QStringLiteral("items(pg_id)")},
            {QStringLiteral("items_group_id_idx"), QStringLiteral("items(group_id)")},
            {QStringLiteral("image_maps_image_id_idx"), QStringLiteral("image_maps(image_id)")},
            {QStringLiteral("image_maps_action_id_idx"), QStringLiteral("image_maps(action_id)")}};
}

inline QStringList triggerTables()
{
    // Each of these tables has an update and an insert trigger, named after it.
    return {QStringLiteral("pages"), QStringLiteral("item_groups"), QStringLiteral("photo_albums"),
            QStringLiteral("image_maps"), QStringLiteral("questions"), QStringLiteral("answers")};
}

// The statement texts of the pages triggers, with the table name replaced for the
// others; SQLite keeps the text up to END.
inline QString expectedTriggerSql(const QString &table, bool update)
{
    // SQLite stores the text as it was written, so line breaks, spacing and letter case must match
    // exactly.
    QString pages = update ? QStringLiteral("CREATE TRIGGER pages_upd_trig AFTER UPDATE ON pages\nBEGIN\n"
                                            "update pages SET updated_on = datetime('now') WHERE id = NEW.id;\nEND")
                           : QStringLiteral("CREATE TRIGGER pages_ins_trig AFTER INSERT ON pages\nBEGIN\n"
                                            "update pages SET created_on = datetime('now') WHERE id = NEW.id;\nEND");
    // All three places change: for "answers" the text has answers_upd_trig, "ON answers" and
    // "update answers".
    return pages.replace(QLatin1String("pages"), table);
}

// ---- what the file holds ----

inline QVector<Column> actualColumns(const QSqlDatabase &db, const QString &table)
{
    QVector<Column> cols;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next()) {
        Column c;
        c.name = q.value(1).toString();
        c.type = q.value(2).toString();
        c.notNull = q.value(3).toInt() == 1;
        // A column without a default yields null here, which becomes an empty string, the same as
        // parseColumn leaves.
        c.defaultValue = q.value(4).toString();
        // SQLite gives the position within the key, counted from 1, and 0 for columns outside it;
        // any position counts as key.
        c.primaryKey = q.value(5).toInt() > 0;
        cols << c;
    }
    return cols;
}

inline QStringList masterNames(const QSqlDatabase &db, const QString &type)
{
    QStringList names;
    QSqlQuery q(db);
    // The name filter drops SQLite's own objects, such as the automatic indexes behind the TEXT
    // primary keys of users and preferences, which would otherwise appear among the expected
    // indexes.
    q.prepare(QStringLiteral("select name from sqlite_master where type = ? and name not like 'sqlite_%' "
                             "order by name"));
    q.addBindValue(type);
    q.exec();
    while (q.next())
        names << q.value(0).toString();
    return names;
}

inline QString masterValue(const QSqlDatabase &db, const QString &name, const QString &column)
{
    QSqlQuery q(db);
    // The column is inserted as text because a bound value would be selected as a plain string,
    // not read as a column.
    q.prepare(QStringLiteral("select %1 from sqlite_master where name = ?").arg(column));
    q.addBindValue(name);
    q.exec();
    // A name that is not found gives an empty string, so a missing object shows up as a mismatch
    // in the caller.
    return q.next() ? q.value(0).toString() : QString();
}

// "table(column, ...)" of an index.
inline QString indexTarget(const QSqlDatabase &db, const QString &index)
{
    QStringList cols;
    QSqlQuery q(db);
    // The column name is the third field, after the rank in the index and the column number in the
    // table. Rows come in index order, so a single-column index gives "items(pg_id)".
    q.exec(QStringLiteral("PRAGMA index_info(%1)").arg(index));
    while (q.next())
        cols << q.value(2).toString();
    return masterValue(db, index, QStringLiteral("tbl_name")) + QLatin1Char('(') + cols.join(QLatin1String(", "))
           + QLatin1Char(')');
}

inline int foreignKeyCount(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(table));
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

inline QStringList describeColumns(QVector<Column> cols, bool sorted)
{
    QStringList out;
    for (const Column &c : cols)
        out << c.describe();
    // Sorting the finished texts on both sides removes the column order from the comparison, while
    // a missing, extra or changed column still shows.
    if (sorted)
        out.sort();
    return out;
}

// Checks the whole layout: tables and their columns (in order when ordered is set),
// the four indexes, the twelve triggers with their texts, and no foreign key.
inline void verifyLayout(const QSqlDatabase &db, const QVector<Table> &tables, bool ordered)
{
    // The first failing QCOMPARE returns from this function alone, so later checks are skipped but
    // the calling test carries on unless it looks at the failure itself.
    QStringList expectedNames;
    for (const Table &t : tables)
        expectedNames << t.name;
    expectedNames.sort();
    // The whole lists are compared, so an unexpected extra table fails just like a missing one.
    QCOMPARE(masterNames(db, QStringLiteral("table")), expectedNames);

    for (const Table &t : tables) {
        // The flag is inverted because describeColumns asks whether to sort: with ordered false
        // both sides are sorted first.
        QCOMPARE(describeColumns(actualColumns(db, t.name), !ordered), describeColumns(t.columns, !ordered));
        QCOMPARE(foreignKeyCount(db, t.name), 0);
    }

    QMap<QString, QString> indexes = expectedIndexes();
    QCOMPARE(masterNames(db, QStringLiteral("index")), QStringList(indexes.keys()));
    for (auto it = indexes.cbegin(); it != indexes.cend(); ++it)
        QCOMPARE(indexTarget(db, it.key()), it.value());

    // The pairs are gathered in table order and then sorted, because masterNames returns its list
    // by name.
    QStringList triggers;
    for (const QString &t : triggerTables())
        triggers << t + QLatin1String("_upd_trig") << t + QLatin1String("_ins_trig");
    QStringList sortedTriggers = triggers;
    sortedTriggers.sort();
    QCOMPARE(masterNames(db, QStringLiteral("trigger")), sortedTriggers);
    for (const QString &t : triggerTables()) {
        QCOMPARE(masterValue(db, t + QLatin1String("_upd_trig"), QStringLiteral("sql")), expectedTriggerSql(t, true));
        QCOMPARE(masterValue(db, t + QLatin1String("_ins_trig"), QStringLiteral("sql")), expectedTriggerSql(t, false));
        QCOMPARE(masterValue(db, t + QLatin1String("_upd_trig"), QStringLiteral("tbl_name")), t);
    }
}

// Runs a fixture script: statements separated by blank lines, "--" lines skipped.
inline bool runScript(const QSqlDatabase &db, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringList statement;
    QStringList statements;
    // Blank lines and not semicolons end a statement, since a trigger body has semicolons of its
    // own and would be cut apart.
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // trimmed() also makes a line with just blanks or a carriage return count as empty.
        // Several empty lines in a row add no empty statement, as the list is tested first.
        if (line.trimmed().isEmpty()) {
            if (!statement.isEmpty())
                statements << statement.join(QLatin1Char('\n'));
            statement.clear();
        } else if (!line.startsWith(QLatin1String("--"))) {
            // Lines are kept unchanged and joined again with line breaks, so the text stored for a
            // trigger has the breaks of the script. A skipped "--" line does not end the statement
            // around it.
            statement << line;
        }
    }
    // The last statement is taken here when the script does not end with an empty line.
    if (!statement.isEmpty())
        statements << statement.join(QLatin1Char('\n'));
    QSqlQuery q(db);
    for (const QString &s : statements) {
        // The run stops at the first failure; statements executed before it are not undone here.
        if (!q.exec(s)) {
            qWarning("fixture statement failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(s));
            return false;
        }
    }
    return true;
}

} // namespace layoutexpect
