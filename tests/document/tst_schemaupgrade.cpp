/*
 * Builds small SQLite document files, either with createDocumentSchema or from a layout script,
 * runs zt::upgradeDocumentSchema on them and checks its result, the message box and what the file
 * then holds. In the cases below the result is 0 when the layout was completed, -1 when an older
 * file could not be written, and 1 when no piece of the layout was added, which includes a locked
 * file. Tests work through named connections: open() registers one, and drop() closes and removes
 * it. Handles held by a test have to be let go before drop(). One test goes through ScrivoFile
 * instead, to see how a whole document opens on such a file.
 */
#include "support/testenv.h"

#include "config/prefs.h"
#include "document/database/documentschema.h"
#include "common/paths/documentpaths.h"
#include "document/database/schemaupgrade.h"
#include "document/scrivofile.h"
#include "documentlayoutexpect.h"

#include <QFile>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// Older document files are brought up to the current layout on open; files that
// cannot be written are reported and left as they are.
class TestSchemaUpgrade : public QObject {
    Q_OBJECT

    static const QString &failureText()
    {
        // Compared as a whole, line breaks included, so a change of the program's wording has to
        // be made here as well.
        static const QString text = QStringLiteral(
            "Nepodařilo se upravit datový model titulu.\nDalší práce s titulem nemusí být korektní!\n"
            "Požádejte prosím správce, ať otevře titul\npod uživatelem s právem .zt soubor modifikovat.");
        return text;
    }

    // The result of db.open() is not passed on; a caller that depends on it asks isOpen() on the
    // handle, as failureIsReported() does.
    static QSqlDatabase open(const QString &connection, const QString &path, const QString &options = QString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Connect options take effect only when a connection is opened, so they are set before
        // open().
        db.setConnectOptions(options);
        db.open();
        return db;
    }

    static void drop(const QString &connection)
    {
        {
            // The second argument keeps Qt from opening the connection just to close it. The
            // handle lives in its own block because removeDatabase() expects that no QSqlDatabase
            // copy of the connection is left.
            QSqlDatabase db = QSqlDatabase::database(connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    // A file of the given layout: "new" made by the program, otherwise a fixture script.
    static QString makeFile(const QString &folder, const QString &layout)
    {
        // Folder "/tmp/x" and layout "oldest" give "/tmp/x/oldest.zt".
        QString path = folder + QLatin1Char('/') + layout + QStringLiteral(".zt");
        // An earlier file under this name would already have tables, and creating the schema needs
        // an empty database.
        QFile::remove(path);
        {
            // The name "make" can be used again by each call because the connection is dropped
            // before the function returns.
            QSqlDatabase db = open(QStringLiteral("make"), path);
            if (layout == QLatin1String("new"))
                zt::createDocumentSchema(db);
            else if (!layoutexpect::runScript(db, TestEnv::dataDir() + QStringLiteral("/zt-layouts/") + layout
                                                      + QStringLiteral(".sql")))
                path.clear();
        }
        // Done also when the script failed. It closes the file, so the caller can open it or read
        // its bytes with no other connection on it.
        drop(QStringLiteral("make"));
        // Empty when the fixture script could not be run, which callers of fixture layouts can
        // check before going on.
        return path;
    }

    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened gives an empty array, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QStringList masterRows(const QSqlDatabase &db)
    {
        QStringList rows;
        QSqlQuery q(db);
        // Sorted by name, so two lists can be compared whatever order the tables, indexes and
        // triggers were made in.
        q.exec(QStringLiteral("select type, name, tbl_name, sql from sqlite_master order by name"));
        // Each row becomes "type|name|tbl_name|sql". With the SQL text included, a changed
        // definition shows up as well as a missing piece.
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()}
                        .join(QLatin1Char('|'));
        return rows;
    }

    static QVariantList row(const QSqlDatabase &db, const QString &select)
    {
        // Reads the first row only. A failed select or an empty result gives an empty list, on
        // which value(0) is an invalid QVariant, just like a NULL column.
        QSqlQuery q(db);
        QVariantList values;
        if (q.exec(select) && q.next()) {
            // NULL is turned into a plain QVariant(), so expected lists can write it the same way
            // for a column of any type.
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QVariant() : q.value(i));
        }
        return values;
    }

private slots:
    void init()
    {
        // The preferences are shared by the whole process; failureIsReported() switches this flag
        // on, and the next test must not inherit it.
        zt::prefs().flagValues.set(zt::PrefCreateItemInHome, false);
        zt::resetDocumentPathsForTest();
    }

    void upToDateFileNeedsNothing()
    {
        QString path = makeFile(TestEnv::freshDir(QStringLiteral("uptodate")), QStringLiteral("new"));
        QSqlDatabase db = open(QStringLiteral("u"), path);
        QStringList before = masterRows(db);

        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        QCOMPARE(zt::upgradeDocumentSchema(db), 1);
        QCOMPARE(answerer.answered(), 0);
        QCOMPARE(masterRows(db), before);
        // The handle is given up first, since drop() removes the connection and must not find a
        // copy still in use.
        db = QSqlDatabase();
        drop(QStringLiteral("u"));
    }

    void olderLayoutIsCompleted_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("oldest") << "oldest";
        QTest::newRow("interim, stopped partway") << "interim";
    }

    void olderLayoutIsCompleted()
    {
        QFETCH(QString, layout);
        QString path = makeFile(TestEnv::freshDir(QStringLiteral("older")), layout);
        QVERIFY(!path.isEmpty());
        {
            // Only the handle ends with this block. The connection "upgrade" stays registered and
            // open until the drop() near the end, so a transaction left open by the upgrade would
            // still hold its lock when "reader" comes in.
            QSqlDatabase db = open(QStringLiteral("upgrade"), path);
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            QCOMPARE(zt::upgradeDocumentSchema(db), 0);
            QCOMPARE(answerer.answered(), 0);
            // Nothing is committed here: every statement must have committed by itself,
            // and no write lock may be left behind for the next connection.
        }
        // Without a waiting time a lock left behind makes the reader fail at once instead of being
        // waited out.
        QSqlDatabase db = open(QStringLiteral("reader"), path, QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        // A failed check inside the helper only returns from the helper, so the test has to ask
        // currentTestFailed() itself before it goes on.
        layoutexpect::verifyLayout(db, layoutexpect::upgradedDocumentTables(), false);
        if (QTest::currentTestFailed())
            return;

        // The old rows are kept; the columns they lacked take their defaults.
        QCOMPARE(row(db, QStringLiteral("select name, start_page, txt2img from documents where id = 1")).value(1),
                 QVariant(1));
        // In column order: pen_style 1, snap_accept 2, snap_revoke 1, and 0 for the other four.
        QCOMPARE(row(db, QStringLiteral("select pen_style, snap_accept, snap_revoke, angle, home, hidden, "
                                        "deactivated from items where id = 1")),
                 (QVariantList{1, 2, 1, 0, 0, 0, 0}));
        // A chapter from before the upgrade has no page of its own, so page_id reads NULL while
        // the two flags have numbers.
        QCOMPARE(row(db, QStringLiteral("select show_in_panel, right_part, page_id from chapters where id = 1")),
                 (QVariantList{1, 0, QVariant()}));
        QCOMPARE(row(db, QStringLiteral("select exc, hidden from pages where id = 1")), (QVariantList{0, 0}));

        // It now behaves like a new file: pages are stamped, items are not.
        QSqlQuery q(db);
        // The insert leaves created_on out, so a value found there can only have come from the
        // schema.
        QVERIFY2(q.exec(QStringLiteral("insert into pages (ord, doc_id) values (9, 1)")),
                 qPrintable(q.lastError().text()));
        QVERIFY(!row(db, QStringLiteral("select created_on from pages where ord = 9")).value(0).isNull());
        // The old item triggers are gone: a time the statement writes stays.
        QVERIFY(q.exec(QStringLiteral("update items set name = 'x', updated_on = '2000-01-01 00:00:00' where id = 1")));
        // A trigger stamping the row after the update would have put the current time in place of
        // the year 2000.
        QCOMPARE(row(db, QStringLiteral("select updated_on from items where id = 1")).value(0),
                 QVariant(QStringLiteral("2000-01-01 00:00:00")));
        // Ends the statement, so it has no hold on the tables while the upgrade runs over the same
        // connection.
        q.finish();

        ModalAnswerer again(zt::test::clickButton(QMessageBox::Ok));
        // The first run gave 0; a second one finds nothing more to add and gives 1.
        QCOMPARE(zt::upgradeDocumentSchema(db), 1);
        QCOMPARE(again.answered(), 0);
        db = QSqlDatabase();
        drop(QStringLiteral("upgrade"));
        drop(QStringLiteral("reader"));
    }

    void interimFixtureRowsSurvive()
    {
        QString path = makeFile(TestEnv::freshDir(QStringLiteral("interim")), QStringLiteral("interim"));
        QSqlDatabase db = open(QStringLiteral("i"), path);
        QCOMPARE(zt::upgradeDocumentSchema(db), 0);
        QCOMPARE(row(db, QStringLiteral("select name, layer, hidden, locked from item_groups where id = 1")),
                 (QVariantList{QStringLiteral("skupina"), 0, 0, 0}));
        QCOMPARE(row(db, QStringLiteral("select styles, start_page from documents where id = 1")),
                 (QVariantList{QStringLiteral("body { }"), 1}));
        // The NULL in ord arrives as QVariant() through row().
        QCOMPARE(row(db, QStringLiteral("select image_id, ord, action_id from image_maps where id = 1")),
                 (QVariantList{1, QVariant(), 3}));
        // The oldest users form had no sharing columns: the user stays, without personal data.
        QCOMPARE(row(db, QStringLiteral("select login, passwd, color, avatar, role, share from users")),
                 (QVariantList{QStringLiteral("novak"), QString(""), QString(""), QVariant(), QString(""), 1}));
        db = QSqlDatabase();
        drop(QStringLiteral("i"));
    }

    void userRowsAreCleaned()
    {
        QString path = makeFile(TestEnv::freshDir(QStringLiteral("users")), QStringLiteral("new"));
        QSqlDatabase db = open(QStringLiteral("users"), path);
        QSqlQuery q(db);
        // The values follow the table's column order: login, passwd, color, avatar, role, share,
        // hidden, id, login2. Three rows carry one reason each to be removed: share 0 for
        // soukromy, the DEACTIVATED_ prefix for eva, hidden 1 for skryty. That leaves dvorak and
        // novak.
        const QStringList inserts = {
            "insert into users values ('novak', 'abc', '#ff000000', 'a.png', 'teacher', 1, 0, 5, 'jan.novak')",
            "insert into users values ('soukromy', 'abc', 'red', NULL, 'student', 0, 0, 6, NULL)",
            "insert into users values ('DEACTIVATED_eva', 'abc', 'red', NULL, 'student', 1, 0, 7, NULL)",
            "insert into users values ('skryty', 'abc', 'red', NULL, 'student', 1, 1, 8, NULL)",
            "insert into users values ('dvorak', '', '', NULL, 'student', 1, 0, NULL, NULL)",
        };
        for (const QString &s : inserts)
            QVERIFY2(q.exec(s), qPrintable(s));
        q.finish();

        // Rows are removed and blanked here, yet the result is 1, because it speaks of the layout
        // and not of the data.
        QCOMPARE(zt::upgradeDocumentSchema(db), 1);

        QVERIFY(q.exec(QStringLiteral("select login, passwd, color, avatar, role, share, hidden, id, login2 "
                                      "from users order by login")));
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList r;
            // Nine is the number of columns in the select above; both have to change together.
            for (int i = 0; i < 9; ++i)
                r << (q.value(i).isNull() ? QVariant() : q.value(i));
            rows << r;
        }
        // The cleaned columns are empty in two ways: passwd, color and role become '', while
        // avatar and id become NULL. The login2 of novak stays.
        const QString empty(QLatin1String(""));
        QCOMPARE(rows, (QList<QVariantList>{
                           {QStringLiteral("dvorak"), empty, empty, QVariant(), empty, 1, 0, QVariant(), QVariant()},
                           {QStringLiteral("novak"), empty, empty, QVariant(), empty, 1, 0, QVariant(),
                            QStringLiteral("jan.novak")},
                       }));
        q.finish();
        db = QSqlDatabase();
        drop(QStringLiteral("users"));
    }

    void failureIsReported_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("createInHome");
        QTest::addColumn<bool>("insideHome");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("warned");
        QTest::newRow("old, read-only") << "oldest" << true << false << false << -1 << true;
        // Still -1, but silent: in home mode a file outside the home folder that cannot be written
        // is not reported to the user.
        QTest::newRow("old, read-only, home mode, outside home") << "oldest" << true << true << false << -1 << false;
        QTest::newRow("old, read-only, home mode, inside home") << "oldest" << true << true << true << -1 << true;
        QTest::newRow("interim, read-only") << "interim" << true << false << true << -1 << true;
        // A file that needs nothing is not a failure, even when it could not have been written.
        QTest::newRow("new, read-only") << "new" << true << false << false << 1 << false;
        QTest::newRow("old, writable, home mode, outside home") << "oldest" << false << true << false << 0 << false;
    }

    void failureIsReported()
    {
        QFETCH(QString, layout);
        QFETCH(bool, readOnly);
        QFETCH(bool, createInHome);
        QFETCH(bool, insideHome);
        QFETCH(int, result);
        QFETCH(bool, warned);

        // The home root follows HOME (the key homeEnvVar is not set).
        QString userHome = TestEnv::freshDir(QStringLiteral("homeroot"));
        qputenv("HOME", QFile::encodeName(userHome));
        // Has to follow the change of HOME, since the folders are worked out from it, and to come
        // before homeDocumentsPath() is asked.
        zt::initHomeAndCacheFolders();
        QString home = zt::homeDocumentsPath();
        // No separator is added before "Titul", so the home path has to end in one for the folder
        // to lie inside it.
        QString folder = insideHome ? home + QStringLiteral("Titul") : TestEnv::freshDir(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(folder));
        QString path = makeFile(folder, layout);
        QVERIFY(!path.isEmpty());
        zt::prefs().flagValues.set(zt::PrefCreateItemInHome, createInHome);
        // Read after makeFile() has closed its connection, so the bytes are those of the finished
        // file.
        const QByteArray before = fileBytes(path);

        // Declared before the answerer, whose callback writes to it by reference. The buttons are
        // noted before the click, as the click closes the box.
        QMessageBox::StandardButtons buttons;
        ModalAnswerer answerer([&buttons](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                buttons = box->standardButtons();
            zt::test::clickButton(QMessageBox::Ok)(modal);
        });
        // A second message box would be answered as well and then show in texts(), which is
        // compared with a list of exactly one.
        answerer.setRepeat(true);
        {
            // The connection is what makes the file read-only here; the permissions on disk are
            // left as they were.
            QSqlDatabase db = open(QStringLiteral("ro"), path,
                                   readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_ENABLE_SHARED_CACHE")
                                            : QString());
            QVERIFY(db.isOpen());
            QCOMPARE(zt::upgradeDocumentSchema(db), result);
        }
        drop(QStringLiteral("ro"));

        if (warned) {
            // Comparing whole lists checks the wording and also that there was just one message.
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba")});
            QCOMPARE(answerer.texts(), QStringList{failureText()});
            QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        } else {
            QCOMPARE(answerer.answered(), 0);
        }
        if (readOnly) {
            // SQLite keeps its rollback journal beside the database under the name with "-journal"
            // added. Equal bytes and no journal mean that no write was left half done.
            QCOMPARE(fileBytes(path), before);
            QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        }
    }

    // A file of an older layout that cannot be written opens all the same: the
    // user is told once that its data model could not be updated, its pages and
    // rows read, nothing can be written, and the file stays as it was; the copy
    // it is read through goes with the document.
    void olderReadOnlyFileOpens_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pages");
        // Name and page count are those in the fixture script and have to be changed together with
        // it.
        QTest::newRow("oldest") << "oldest" << QStringLiteral("Slabikář") << 2;
        QTest::newRow("interim") << "interim" << QStringLiteral("Matematika 3") << 1;
    }
    void olderReadOnlyFileOpens()
    {
        QFETCH(QString, layout);
        QFETCH(QString, name);
        QFETCH(int, pages);
        const QString path = makeFile(TestEnv::freshDir(QStringLiteral("readonly-") + layout), layout);
        QVERIFY(!path.isEmpty());
        const QByteArray before = fileBytes(path);
        const QString temporary = TestEnv::freshDir(QStringLiteral("tmp-") + layout);
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        // Temporary files now go to an empty folder of this test, so the copy the document is read
        // through can be counted: one while it is open, none afterwards.
        qputenv("TMPDIR", QFile::encodeName(temporary));
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        answerer.setRepeat(true);
        {
            // The block ends the document, and with it the copy, before TMPDIR is put back and the
            // folder is looked at again.
            zt::ScrivoFile document(path, true);
            QVERIFY(document.isOpen());
            QCOMPARE(answerer.texts(), QStringList{failureText()});
            QCOMPARE(document.document().name, name);
            QCOMPARE(document.pageCount(), pages);
            QVERIFY(document.actPageId() > 0);
            QSqlQuery write(document.connection());
            // The refusal has to come from the document's connection itself, as this statement
            // goes past the methods of ScrivoFile.
            QVERIFY(!write.exec(QStringLiteral("update items set name = 'x'")));
            QCOMPARE(QDir(temporary).entryList(QDir::Files | QDir::Hidden).size(), 1);
        }
        // A null array means that the variable was not set before, so it is removed again and not
        // left behind as an empty one.
        if (oldTemporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemporary);
        QCOMPARE(fileBytes(path), before);
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        QCOMPARE(QDir(temporary).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A file of the current layout with pieces taken out here and there gets
    // exactly those back: the walk passes over what is there and stops at
    // nothing that is missing, also after the first piece it had to make.
    void missingPiecesAreMadeAgain()
    {
        QString path = makeFile(TestEnv::freshDir(QStringLiteral("pieces")), QStringLiteral("new"));
        QSqlDatabase db = open(QStringLiteral("p"), path);
        const QStringList before = masterRows(db);
        QSqlQuery q(db);
        // Takes out one of each kind, namely columns, an index, a trigger and a table, from
        // different places in the schema.
        for (const char *sql : {"ALTER TABLE items DROP COLUMN prop", "ALTER TABLE pages DROP COLUMN icon",
                                "DROP INDEX items_group_id_idx", "DROP TRIGGER questions_ins_trig",
                                "DROP TABLE answers", "ALTER TABLE image_maps DROP COLUMN ord"})
            QVERIFY2(q.exec(QLatin1String(sql)), sql);
        q.finish();

        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        QCOMPARE(zt::upgradeDocumentSchema(db), 0);
        QCOMPARE(answerer.answered(), 0);
        layoutexpect::verifyLayout(db, layoutexpect::newDocumentTables(), false);
        // Every table, index and trigger is there again under its name.
        const auto names = [](const QStringList &rows) {
            // Keeps the first three parts: "table|items|items|CREATE TABLE ..." becomes
            // "table|items|items". The SQL text is left out because a column added later stands at
            // the end of its table, so the text need not match the original.
            QStringList result;
            for (const QString &row : rows)
                result << row.section(QLatin1Char('|'), 0, 2);
            return result;
        };
        QCOMPARE(names(masterRows(db)), names(before));
        for (const char *column : {"items.prop", "pages.icon", "image_maps.ord"}) {
            // "items.prop" gives "select prop from items". SQLite refuses an unknown column when
            // it prepares the statement, so this works on an empty table too.
            const QStringList parts = QString::fromLatin1(column).split(QLatin1Char('.'));
            QVERIFY2(q.exec(QStringLiteral("select %1 from %2").arg(parts.at(1), parts.at(0))), column);
        }
        // Nothing is left to do.
        QCOMPARE(zt::upgradeDocumentSchema(db), 1);
        // The last select may still be active, so the query is let go along with the handle before
        // the connection is removed.
        q = QSqlQuery();
        db = QSqlDatabase();
        drop(QStringLiteral("p"));
    }

    void lockedFileIsReportedAndCompletedLater()
    {
        QString path = makeFile(TestEnv::freshDir(QStringLiteral("locked")), QStringLiteral("oldest"));
        QSqlDatabase holder = open(QStringLiteral("holder"), path);
        // An exclusive transaction keeps other connections from reading as well as from writing,
        // so even the look at the schema fails.
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        {
            // Another process holds the file: nothing can be checked or changed, and
            // that must not pass for an up-to-date file.
            QSqlDatabase db = open(QStringLiteral("blocked"), path, QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            // The result is the same as for an up-to-date file; the message checked next is what
            // tells the two apart.
            QCOMPARE(zt::upgradeDocumentSchema(db), 1);
            QCOMPARE(answerer.texts(), QStringList{failureText()});
        }
        drop(QStringLiteral("blocked"));
        // Releases the lock and leaves the file in its oldest layout, so the next upgrade has real
        // work to do and gives 0.
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));

        QSqlDatabase db = open(QStringLiteral("later"), path);
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        QCOMPARE(zt::upgradeDocumentSchema(db), 0);
        QCOMPARE(answerer.answered(), 0);
        layoutexpect::verifyLayout(db, layoutexpect::upgradedDocumentTables(), false);
        db = QSqlDatabase();
        holder = QSqlDatabase();
        drop(QStringLiteral("later"));
        drop(QStringLiteral("holder"));
    }
};

ZT_TEST_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
