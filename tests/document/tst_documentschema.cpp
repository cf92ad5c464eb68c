/*
 * Creates document databases with zt::createDocumentSchema and checks what SQLite then holds,
 * using plain SQL and the helpers in layoutexpect. The tests cover a new file, the created_on and
 * updated_on columns, a second run over a filled document, and the separately made web_files
 * table. Each test opens its own connection, and cleanup() drops the connections afterwards so
 * that names can be used again. The argumentless createDocumentSchema() works on the default
 * connection, while the other calls are handed a named one.
 */
#include "support/testenv.h"

#include "document/database/documentschema.h"
#include "documentlayoutexpect.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

using zt::test::TestEnv;

// A new document's layout, read back from the SQLite file itself.
class TestDocumentSchema : public QObject {
    Q_OBJECT

    static QSqlDatabase openFile(const QString &connection, const QString &path)
    {
        // The connection is named so that opening a file here leaves the default connection alone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.open();
        return db;
    }

    // Gives -1 when the query yields no row, as with a missing table, so a comparison with 0 tells
    // an empty table from one that is not there.
    static int rowCount(const QSqlDatabase &db, const QString &table)
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select count(*) from ") + table);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // One insert into each of the fourteen tables, giving every NOT NULL column.
    static QStringList oneRowEach()
    {
        // Parents come before the rows that name them: the document first, then a page with doc_id
        // 1, then an item with pg_id 1.
        return {
            QStringLiteral("insert into documents (name, width, height) values ('d', 800, 600)"),
            QStringLiteral("insert into pages (ord, doc_id) values (1, 1)"),
            QStringLiteral("insert into items (pg_id, type, left, top, width, height, layer) "
                           "values (1, 'text', 0, 0, 10, 10, 1)"),
            QStringLiteral("insert into chapters (parent_id, desc) values (NULL, 'root')"),
            QStringLiteral("insert into page_previews (page_id, pixmap) values (1, '00')"),
            QStringLiteral("insert into image_maps (image_id, region) values (1, '0,0')"),
            QStringLiteral("insert into item_groups (name, layer) values ('g', 1)"),
            QStringLiteral("insert into categories (id, name) values (1, 'c')"),
            QStringLiteral("insert into users (login, passwd, color) values ('u', '', '')"),
            QStringLiteral("insert into photo_albums (name) values ('a')"),
            QStringLiteral("insert into preferences (key, val) values ('k', 'v')"),
            QStringLiteral("insert into letter_coords (pg_id) values (1)"),
            QStringLiteral("insert into questions (text) values ('q')"),
            QStringLiteral("insert into answers (ord, text) values (1, 'a')"),
        };
    }

private slots:
    // Runs after each test function and each data row, once the test's local database handles are
    // gone; Qt warns when a connection is removed while still in use. Dropping an in-memory
    // connection also discards its database, so the next row starts empty.
    void cleanup()
    {
        // connectionNames() returns a list of its own, so removing connections does not disturb
        // the loop.
        for (const QString &name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
    }

    // Writes through one connection, closes it and reads through another, so the check sees what
    // reached the file and not the state of the connection that wrote it.
    void newFileHoldsTheLayout()
    {
        QString path = TestEnv::freshDir(QStringLiteral("layout")) + QStringLiteral("/new.zt");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // The program's open document lives on the default connection.
            zt::createDocumentSchema();
            db.close();
        }
        QSqlDatabase db = openFile(QStringLiteral("check"), path);
        layoutexpect::verifyLayout(db, layoutexpect::newDocumentTables(), true);
    }

    // Inserts name created_on but not updated_on, and updates write updated_on themselves. The old
    // time is thus offered to both columns in turn, and the test can see whether it survives.
    void timeStamps_data()
    {
        // Each statement writes an old time itself; a trigger replaces it with the present.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("update");
        QTest::addColumn<bool>("stamped");
        QTest::newRow("pages") << "pages"
                               << "insert into pages (ord, doc_id, created_on) values (1, 1, '2000-01-01 00:00:00')"
                               << "update pages set name = 'x', updated_on = '2000-01-01 00:00:00'" << true;
        QTest::newRow("item_groups")
            << "item_groups" << "insert into item_groups (name, layer, created_on) values ('g', 1, '2000-01-01 00:00:00')"
            << "update item_groups set hidden = 1, updated_on = '2000-01-01 00:00:00'" << true;
        QTest::newRow("photo_albums")
            << "photo_albums" << "insert into photo_albums (name, created_on) values ('a', '2000-01-01 00:00:00')"
            << "update photo_albums set name = 'b', updated_on = '2000-01-01 00:00:00'" << true;
        QTest::newRow("image_maps")
            << "image_maps" << "insert into image_maps (image_id, created_on) values (3, '2000-01-01 00:00:00')"
            << "update image_maps set region = '1,1', updated_on = '2000-01-01 00:00:00'" << true;
        QTest::newRow("questions")
            << "questions" << "insert into questions (text, created_on) values ('q', '2000-01-01 00:00:00')"
            << "update questions set text = 'r', updated_on = '2000-01-01 00:00:00'" << true;
        QTest::newRow("answers")
            << "answers" << "insert into answers (ord, created_on) values (1, '2000-01-01 00:00:00')"
            << "update answers set right = 0, updated_on = '2000-01-01 00:00:00'" << true;
        // Documents and items carry no such trigger: the times the statement writes must stay as
        // they are, hence false in the last column.
        QTest::newRow("documents")
            << "documents"
            << "insert into documents (name, width, height, created_on) values ('d', 1, 1, '2000-01-01 00:00:00')"
            << "update documents set name = 'e', updated_on = '2000-01-01 00:00:00'" << false;
        QTest::newRow("items") << "items"
                               << "insert into items (pg_id, type, left, top, width, height, layer, created_on) "
                                  "values (1, 'text', 0, 0, 1, 1, 1, '2000-01-01 00:00:00')"
                               << "update items set name = 'n', updated_on = '2000-01-01 00:00:00'" << false;
    }

    // Inserts one row, reads both times, updates the row and reads them again. The statements need
    // no where clause because the table holds just that row.
    void timeStamps()
    {
        QFETCH(QString, table);
        QFETCH(QString, insert);
        QFETCH(QString, update);
        QFETCH(bool, stamped);
        // A fresh in-memory database for each data row; the name "stamps" is free again because
        // cleanup() removed the previous connection.
        QSqlDatabase db = openFile(QStringLiteral("stamps"), QStringLiteral(":memory:"));
        zt::createDocumentSchema(db);
        QSqlQuery q(db);
        const QString read = QStringLiteral("select created_on, updated_on from %1").arg(table);
        const QString old = QStringLiteral("2000-01-01 00:00:00");
        // This is the text form of SQLite's CURRENT_TIMESTAMP. The pattern checks shape alone, so
        // isNow also rejects the old time, which has the same shape. A value with a "T" between
        // day and hour would fail.
        const QRegularExpression sqliteNow(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
        auto isNow = [&](const QVariant &v) { return v.toString() != old && sqliteNow.match(v.toString()).hasMatch(); };

        QVERIFY(q.exec(insert));
        QVERIFY(q.exec(read) && q.next());
        // For stamped tables the insert's own created_on must have been replaced. For the others
        // it is kept, and updated_on, which the insert left out, must still be NULL.
        if (stamped) {
            QVERIFY2(isNow(q.value(0)), qPrintable(q.value(0).toString()));
        } else {
            QCOMPARE(q.value(0).toString(), old);
            QVERIFY(q.value(1).isNull());
        }

        QVERIFY(q.exec(update));
        QVERIFY(q.exec(read) && q.next());
        // After the update the stamped tables are judged by updated_on; the others must show the
        // old time in both columns, now that the update has written the second one.
        if (stamped) {
            QVERIFY2(isNow(q.value(1)), qPrintable(q.value(1).toString()));
        } else {
            QCOMPARE(q.value(0).toString(), old);
            QCOMPARE(q.value(1).toString(), old);
        }
    }

    // Running the schema over a filled document must empty it and leave the same layout as a new
    // file has.
    void rerunLeavesEmptyDocument()
    {
        QString path = TestEnv::freshDir(QStringLiteral("rerun")) + QStringLiteral("/filled.zt");
        QSqlDatabase db = openFile(QStringLiteral("rerun"), path);
        zt::createDocumentSchema(db);
        QSqlQuery q(db);
        // Each insert has to succeed: a table that was never filled would pass the zero count
        // below without proving anything.
        for (const QString &insert : oneRowEach())
            QVERIFY2(q.exec(insert), qPrintable(insert));
        // SQLite refuses to drop a table while a statement on the same connection is still
        // reading, so the query is released before the schema runs again.
        q.finish();

        zt::createDocumentSchema(db);

        for (const auto &table : layoutexpect::newDocumentTables())
            QCOMPARE(rowCount(db, table.name), 0);
        layoutexpect::verifyLayout(db, layoutexpect::newDocumentTables(), true);
    }

    // The first call works on a database without the table, the second on one that holds a row;
    // both must report success, and the row must be gone after the second.
    void webFilesTableIsMadeAnew()
    {
        QSqlDatabase db = openFile(QStringLiteral("web"), QStringLiteral(":memory:"));
        QVERIFY(zt::recreateWebFilesTable(db));
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("insert into web_files (id, files, tmpl, xml) values (7, 'f', 't', 'x')")));
        QVERIFY(zt::recreateWebFilesTable(db));
        QCOMPARE(rowCount(db, QStringLiteral("web_files")), 0);
        // Whole lists are compared, so an extra, missing or differently ordered column description
        // fails the test.
        QStringList cols = layoutexpect::describeColumns(layoutexpect::actualColumns(db, QStringLiteral("web_files")),
                                                         false);
        QCOMPARE(cols, (QStringList{QStringLiteral("id INTEGER pk"), QStringLiteral("files TEXT"),
                                    QStringLiteral("tmpl TEXT"), QStringLiteral("xml TEXT")}));
    }
};

ZT_TEST_MAIN(TestDocumentSchema)
#include "tst_documentschema.moc"
