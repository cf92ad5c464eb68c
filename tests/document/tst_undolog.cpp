// Undo and redo of item rows through the temporary triggers, on a document file
// on disk: every column comes back with its value and its type, the history
// follows undo, redo and new changes, markers go to their owners, and clearing
// empties it.

#include "support/testenv.h"
#include "support/recordinghost.h"

#include "document/documenthost.h"
#include "document/database/documentschema.h"
#include "document/records/fileitem.h"
#include "document/history/undolog.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <memory>

using zt::UndoLog;
using zt::test::TestEnv;

// Records every call the undo log makes to the window above it.

namespace {

struct UndologEntry {
    QString statement;
    int type;
};

// One column value as SQLite holds it: its storage class and its value.
struct UndologCell {
    QString storage;
    QVariant value;
    bool operator==(const UndologCell &o) const
    {
        return storage == o.storage && (storage == QLatin1String("null") || value == o.value);
    }
};

} // namespace

namespace QTest {
template <>
char *toString(const UndologCell &cell)
{
    return qstrdup(qPrintable(cell.storage + QLatin1Char(' ') + cell.value.toString()));
}
} // namespace QTest

class TestUndoLog : public QObject {
    Q_OBJECT

    QSqlDatabase db;
    std::unique_ptr<UndoLog> log;
    zt::test::RecordingHost host;

    // The columns of the items table as the document layout makes them, with
    // their declared type and whether they take NULL.
    struct Column {
        QString name;
        QString declType;
        bool notNull;
    };
    QList<Column> itemColumns()
    {
        QList<Column> columns;
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA table_info(items)"));
        while (q.next())
            columns.append({q.value(1).toString(), q.value(2).toString().toUpper(),
                            q.value(3).toInt() != 0});
        return columns;
    }

    QHash<QString, UndologCell> row(int id)
    {
        QHash<QString, UndologCell> cells;
        for (const Column &c : itemColumns()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select typeof(\"%1\"), \"%1\" from items where id = ?").arg(c.name));
            q.addBindValue(id);
            q.exec();
            if (q.next())
                cells.insert(c.name, {q.value(0).toString(), q.value(1)});
        }
        return cells;
    }

    bool exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec();
    }

    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    int insertItem(int left = 10, int top = 20)
    {
        exec(QStringLiteral("insert into items (pg_id, type, left, top, width, height, layer) "
                            "values (1, 'rect', ?, ?, 30, 40, 1)"),
             {left, top});
        return value(QStringLiteral("select max(id) from items")).toInt();
    }

    QPoint position(int id)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select left, top from items where id = ?"));
        q.addBindValue(id);
        q.exec();
        return q.next() ? QPoint(q.value(0).toInt(), q.value(1).toInt()) : QPoint(-1, -1);
    }

    void move(int id, int left, int top)
    {
        exec(QStringLiteral("update items set left = ?, top = ? where id = ?"), {left, top, id});
    }

    QList<UndologEntry> entries()
    {
        QList<UndologEntry> list;
        QSqlQuery q(db);
        q.exec(QStringLiteral("select statement, type from undolog order by id"));
        while (q.next())
            list.append({q.value(0).toString(), q.value(1).toInt()});
        return list;
    }

    // Drops the table entries written so far, as after the changes a test sets up.
    void startHistory()
    {
        exec(QStringLiteral("delete from undolog"));
        host.log.clear();
    }

private slots:
    void init()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("undo")) + QStringLiteral("/doc.zt");
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("undo"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        zt::createDocumentSchema(db);
        // As the open document does: the log is made before the first transaction.
        log = std::make_unique<UndoLog>(db);
        QVERIFY(db.transaction());
        host.log.clear();
        zt::setDocumentHost(&host);
    }

    void cleanup()
    {
        zt::setDocumentHost(nullptr);
        log.reset();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("undo"));
    }

    // Every column of the items table, as the layout has it, is restored by undo:
    // a column added to the layout without a matching change of the triggers
    // fails here.
    void restoredColumnsAreTheLayoutColumns()
    {
        QStringList layout;
        for (const Column &c : itemColumns()) {
            if (c.name != QLatin1String("id"))
                layout << c.name;
        }
        QCOMPARE(layout.size(), 46);
        QStringList restored = UndoLog::restoredColumns();
        layout.sort();
        restored.sort();
        QCOMPARE(restored, layout);
    }

    // Each column gets a value of its declared kind that differs per column; texts
    // carry apostrophes, a line break, "%2" and Czech letters.
    void everyColumnComesBack_data()
    {
        QTest::addColumn<bool>("nulls");
        QTest::newRow("values") << false;
        QTest::newRow("nulls where allowed") << true;
    }
    void everyColumnComesBack()
    {
        QFETCH(bool, nulls);
        const QList<Column> columns = itemColumns();
        QStringList names;
        QStringList marks;
        QVariantList values;
        QVariantList changed;
        int n = 0;
        for (const Column &c : columns) {
            if (c.name == QLatin1String("id"))
                continue;
            ++n;
            names << QLatin1Char('"') + c.name + QLatin1Char('"');
            marks << QStringLiteral("?");
            const bool integer = c.declType.contains(QLatin1String("INT"));
            QVariant v = integer ? QVariant(1000 + n)
                                 : QVariant(QStringLiteral("%1 it's \"%2\"\nŽluťoučký kůň")
                                                .arg(c.name).arg(n));
            if (nulls && !c.notNull)
                v = QVariant(integer ? QVariant::Int : QVariant::String);
            values << v;
            changed << (integer ? QVariant(-n) : QVariant(QStringLiteral("změna ") + c.name));
        }
        QVERIFY(exec(QStringLiteral("insert into items (%1) values (%2)")
                         .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                     values));
        const int id = value(QStringLiteral("select max(id) from items")).toInt();
        const QHash<QString, UndologCell> before = row(id);
        if (nulls)
            QCOMPARE(before.value(QStringLiteral("expose_layer")).storage, QStringLiteral("null"));
        startHistory();

        // Update of every column, undone.
        QStringList sets;
        for (const QString &name : names)
            sets << name + QStringLiteral(" = ?");
        QVariantList args = changed;
        args << id;
        QVERIFY(exec(QStringLiteral("update items set %1 where id = ?").arg(sets.join(QLatin1Char(','))),
                     args));
        QCOMPARE(entries().size(), 1);
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        const QHash<QString, UndologCell> undone = row(id);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // Undoing an update is itself an update, stamped with the present.
            if (it.key() != QLatin1String("updated_on"))
                QCOMPARE(undone.value(it.key()), it.value());
        }

        // Delete, undone: the row returns with its id and every column as it was.
        const QHash<QString, UndologCell> beforeDelete = row(id);
        startHistory();
        QVERIFY(exec(QStringLiteral("delete from items where id = ?"), {id}));
        QVERIFY(row(id).isEmpty());
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(host.log, QStringList({QStringLiteral("itemUndeleted %1").arg(id),
                                          QStringLiteral("categoriesChanged")}));
        const QHash<QString, UndologCell> back = row(id);
        QCOMPARE(back.size(), columns.size());
        for (auto it = beforeDelete.cbegin(); it != beforeDelete.cend(); ++it)
            QCOMPARE(back.value(it.key()), it.value());
    }

    // Text values go through the reversing statements unchanged, NULL stays NULL
    // and numbers stay numbers, in undo and in redo.
    void valuesSurviveUndoAndRedo_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("oldValue");
        QTest::addColumn<QVariant>("newValue");
        QTest::addColumn<QString>("oldStorage");
        QTest::addColumn<QString>("newStorage");
        const QVariant nullText(QVariant::String);
        QTest::newRow("apostrophes") << "name" << QVariant("it's 'quoted' ''twice''")
                                     << QVariant("plain") << "text" << "text";
        QTest::newRow("line breaks") << "src" << QVariant("<p>a</p>\n<p>b</p>\r\nc\r")
                                     << QVariant("one line") << "text" << "text";
        QTest::newRow("arg markers") << "script" << QVariant("q.say('%2 of %1');")
                                     << QVariant("%1%2%3") << "text" << "text";
        QTest::newRow("czech") << "name" << QVariant("Příliš žluťoučký kůň úpěl ďábelské ódy")
                               << QVariant("ĚŠČŘŽÝÁÍÉÚŮ") << "text" << "text";
        QTest::newRow("statement in text") << "href"
                                           << QVariant("x' || (select 1) || '; DELETE FROM items;--")
                                           << QVariant("y") << "text" << "text";
        QTest::newRow("null to text") << "prop" << nullText << QVariant("a|b:1") << "null" << "text";
        QTest::newRow("text to null") << "region" << QVariant("0,0;10,10") << nullText << "text" << "null";
        QTest::newRow("empty is not null") << "zoom" << QVariant("") << nullText << "text" << "null";
        QTest::newRow("digits stay text") << "zoom" << QVariant("007") << QVariant("1:2") << "text" << "text";
        QTest::newRow("integer") << "left" << QVariant(-15) << QVariant(2147483647) << "integer" << "integer";
        QTest::newRow("null integer") << "left_limit" << QVariant(QVariant::Int) << QVariant(-2147483647 - 1)
                                      << "null" << "integer";
        QTest::newRow("real in integer column") << "width" << QVariant(2.5) << QVariant(3) << "real" << "integer";
    }
    void valuesSurviveUndoAndRedo()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, oldValue);
        QFETCH(QVariant, newValue);
        QFETCH(QString, oldStorage);
        QFETCH(QString, newStorage);
        const int id = insertItem();
        QVERIFY(exec(QStringLiteral("update items set %1 = ? where id = ?").arg(column), {oldValue, id}));
        startHistory();
        QVERIFY(exec(QStringLiteral("update items set %1 = ? where id = ?").arg(column), {newValue, id}));

        const UndologCell oldCell{oldStorage, oldValue};
        const UndologCell newCell{newStorage, newValue};
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(row(id).value(column), oldCell);
        QCOMPARE(log->redo(), 2);
        QCOMPARE(row(id).value(column), newCell);

        // The same value through a delete and its undo and redo.
        QVERIFY(exec(QStringLiteral("update items set %1 = ? where id = ?").arg(column), {oldValue, id}));
        QVERIFY(exec(QStringLiteral("delete from items where id = ?"), {id}));
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(row(id).value(column), oldCell);
        QCOMPARE(value(QStringLiteral("select count(*) from items")).toInt(), 1);
    }

    // Move an item, undo, redo.
    void moveUndoRedo()
    {
        const int id = insertItem(10, 20);
        exec(QStringLiteral("update items set updated_on = '2001-02-03 04:05:06' where id = ?"), {id});
        startHistory();
        move(id, 110, 120);
        // The update is stamped with the present (SQLite's datetime is UTC).
        QDateTime stamped = QDateTime::fromString(
            value(QStringLiteral("select updated_on from items where id = ?"), {id}).toString(),
            QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        stamped.setTimeSpec(Qt::UTC);
        QVERIFY(stamped.isValid());
        QVERIFY(qAbs(stamped.secsTo(QDateTime::currentDateTimeUtc())) < 120);

        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(position(id), QPoint(10, 20));
        const QList<UndologEntry> list = entries();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).type, 1);
        QVERIFY(list.at(0).statement.startsWith(QLatin1String("UPDATE items SET ")));
        QVERIFY(list.at(0).statement.endsWith(QStringLiteral("\nWHERE rowid=%1").arg(id)));
        QCOMPARE(log->redoCount(), 1);
        QCOMPARE(host.log, QStringList({QStringLiteral("itemRowRestored %1").arg(id),
                                          QStringLiteral("categoriesChanged")}));

        host.log.clear();
        QCOMPARE(log->redo(), 2);
        QCOMPARE(position(id), QPoint(110, 120));
        QCOMPARE(log->redoCount(), 0);
        QCOMPARE(host.log, QStringList({QStringLiteral("itemRowRestored %1").arg(id),
                                          QStringLiteral("categoriesChanged")}));
        QCOMPARE(entries().size(), 1);
        QCOMPARE(entries().at(0).type, 0);
    }

    void emptyHistoryDoesNothing()
    {
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 0);
        QCOMPARE(log->redo(), 0);
        QCOMPARE(log->undo(UndoLog::UndoStep, true), 0);
        // Undo entries alone: nothing to redo.
        const int id = insertItem();
        move(id, 1, 2);
        QCOMPARE(log->redo(), 0);
        QCOMPARE(position(id), QPoint(1, 2));
        QVERIFY(host.log.isEmpty());
    }

    // Undo twice, redo once, then a new change: the remaining redo step is gone.
    void changeAfterRedoEndsRedoHistory()
    {
        const int a = insertItem(0, 0);
        const int b = insertItem(0, 0);
        const int c = insertItem(0, 0);
        startHistory();
        move(a, 1, 1);
        move(b, 2, 2);
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(log->redoCount(), 2);
        QCOMPARE(log->redo(), 2); // a again at (1, 1)
        QCOMPARE(log->redoCount(), 1);
        QCOMPARE(position(a), QPoint(1, 1));
        QCOMPARE(position(b), QPoint(0, 0));

        move(c, 3, 3);
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(position(c), QPoint(0, 0));
        QCOMPARE(log->redoCount(), 1);
        QCOMPARE(log->redo(), 2);
        QCOMPARE(position(c), QPoint(3, 3));
        // b's move can no longer be redone.
        QCOMPARE(log->redo(), 0);
        QCOMPARE(position(b), QPoint(0, 0));
        // The undo side still holds c's move and a's move, newest first.
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(position(c), QPoint(0, 0));
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(position(a), QPoint(0, 0));
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 0);
    }

    // Redo steps in a row: the entries the redos write stay on the undo side.
    void redoAllThenUndoAll()
    {
        const int a = insertItem(0, 0);
        startHistory();
        move(a, 1, 1);
        move(a, 2, 2);
        move(a, 3, 3);
        for (const QPoint p : {QPoint(2, 2), QPoint(1, 1), QPoint(0, 0)}) {
            QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
            QCOMPARE(position(a), p);
        }
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 0);
        for (const QPoint p : {QPoint(1, 1), QPoint(2, 2), QPoint(3, 3)}) {
            QCOMPARE(log->redo(), 2);
            QCOMPARE(position(a), p);
        }
        QCOMPARE(log->redo(), 0);
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(position(a), QPoint(2, 2));
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(position(a), QPoint(1, 1));
    }

    // An inserted row: undo removes it, redo brings it back under its id.
    void insertUndoRedo()
    {
        startHistory();
        const int id = insertItem(5, 6);
        QCOMPARE(entries().at(0).statement, QStringLiteral("DELETE FROM items WHERE rowid=%1").arg(id));
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(position(id), QPoint(-1, -1));
        QCOMPARE(log->redo(), 2);
        QCOMPARE(position(id), QPoint(5, 6));
        QCOMPARE(host.log, QStringList({QStringLiteral("itemInsertUndone %1").arg(id),
                                          QStringLiteral("categoriesChanged"),
                                          QStringLiteral("itemReinserted %1").arg(id),
                                          QStringLiteral("categoriesChanged")}));
    }

    void deleteUndoRedo()
    {
        const int id = insertItem(5, 6);
        startHistory();
        exec(QStringLiteral("delete from items where id = ?"), {id});
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(position(id), QPoint(5, 6));
        QCOMPARE(log->redo(), 2);
        QCOMPARE(position(id), QPoint(-1, -1));
        QCOMPARE(host.log, QStringList({QStringLiteral("itemUndeleted %1").arg(id),
                                          QStringLiteral("categoriesChanged"),
                                          QStringLiteral("itemDeleted %1").arg(id),
                                          QStringLiteral("categoriesChanged")}));
    }

    // Markers go to their owners and never become redo entries.
    void markers()
    {
        const int id = insertItem(0, 0);
        startHistory();
        log->logStatement(UndoLog::freehandMarker());
        move(id, 1, 1);
        // The page script's undo touches only a freehand marker on top.
        QCOMPARE(log->undo(UndoLog::UndoStep, true), 0);
        QCOMPARE(entries().size(), 2);
        QCOMPARE(position(id), QPoint(1, 1));
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(log->undo(UndoLog::UndoStep, true), 0);
        QCOMPARE(host.log.last(), QStringLiteral("undoFreeHand"));
        QCOMPARE(entries().size(), 1); // only the redo entry of the move
        QCOMPARE(entries().at(0).type, 1);

        // A new marker ends the redo history at once.
        log->logStatement(UndoLog::fillMarker());
        QCOMPARE(log->redoCount(), 0);
        QCOMPARE(entries().size(), 1);
        host.log.clear();
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 0);
        QCOMPARE(host.log, QStringList({QStringLiteral("undoFill")}));
        QVERIFY(entries().isEmpty());
        QCOMPARE(log->redo(), 0);
        QCOMPARE(position(id), QPoint(0, 0));
    }

    // The page scene removed a stroke itself: its newest marker leaves the log.
    void dropFreehandMarker()
    {
        const int id = insertItem(0, 0);
        startHistory();
        log->logStatement(UndoLog::freehandMarker());
        move(id, 1, 1);
        log->logStatement(UndoLog::freehandMarker());
        log->logStatement(UndoLog::fillMarker());
        log->dropFreehandMarker();
        QStringList left;
        for (const UndologEntry &e : entries())
            left << e.statement.left(6);
        QCOMPARE(left, QStringList({"FREEHA", "UPDATE", "FILL_U"}));
    }

    // A reversing statement that changes no row leaves no entry behind; the older
    // undo entry below it stays an undo entry.
    void reversingStatementWithoutEffect()
    {
        const int id = insertItem(0, 0);
        startHistory();
        move(id, 1, 1);
        log->logStatement(QStringLiteral("UPDATE items SET left = 7\nWHERE rowid=987654"));
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(log->redoCount(), 0);
        QCOMPARE(log->redo(), 0);
        QCOMPARE(position(id), QPoint(1, 1));
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(position(id), QPoint(0, 0));
        QCOMPARE(log->redo(), 2);
        QCOMPARE(position(id), QPoint(1, 1));
    }

    // Saving, reverting and changing the page empty the history, drop the fill
    // images and make the strokes permanent; the triggers keep working in the next
    // transaction.
    void clearing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("save") << "commit";
        QTest::newRow("revert") << "rollback";
        QTest::newRow("page change") << "";
    }
    void clearing()
    {
        QFETCH(QString, action);
        const int id = insertItem(0, 0);
        QVERIFY(db.commit());
        QVERIFY(db.transaction());
        move(id, 1, 1);
        log->logStatement(UndoLog::fillMarker());
        move(id, 2, 2);
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(log->redoCount(), 1);
        if (action == QLatin1String("commit")) {
            QVERIFY(db.commit());
            QVERIFY(db.transaction());
        } else if (action == QLatin1String("rollback")) {
            QVERIFY(db.rollback());
            QVERIFY(db.transaction());
        }
        host.log.clear();
        QCOMPARE(log->clear(), 0);
        QCOMPARE(host.log, QStringList({QStringLiteral("dropFillUndoImages"),
                                          QStringLiteral("commitStrokes")}));
        QVERIFY(entries().isEmpty());
        QCOMPARE(log->redoCount(), 0);
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 0);
        QCOMPARE(log->redo(), 0);
        const QPoint kept = action == QLatin1String("rollback") ? QPoint(0, 0) : QPoint(1, 1);
        QCOMPARE(position(id), kept);

        move(id, 9, 9);
        QCOMPARE(log->undo(UndoLog::UndoStep, false), 2);
        QCOMPARE(position(id), kept);
    }

    // The history lives on the connection only: a second connection to the file
    // sees no undolog table, and the file holds none.
    void historyStaysOutOfTheFile()
    {
        const int id = insertItem(0, 0);
        move(id, 1, 1);
        QVERIFY(db.commit());
        QVERIFY(db.transaction());
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(db.databaseName());
        QVERIFY(other.open());
        {
            QSqlQuery q(other);
            QVERIFY(q.exec(QStringLiteral("select count(*) from sqlite_master "
                                          "where name like 'undolog%' or name like 'items_%trig' "
                                          "or name = 'items_undolog_dt'")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            QVERIFY(!q.exec(QStringLiteral("select count(*) from undolog")));
        }
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
};

ZT_TEST_MAIN(TestUndoLog)
#include "tst_undolog.moc"
