// The rows of a page that are shown: the layers the window's actions select, the
// administrator's rows kept off but for the signed-in user's own, the
// page-screen rows alone, the order of groups,
// the record each row becomes, and files of older layouts.

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "document/records/pageitemquery.h"
#include "document/scrivofile.h"
#include "document/database/statementcache.h"

#include <QSqlQuery>
#include <climits>
#include <memory>

using scrivofilefixture::documentExec;
using zt::FileItem;
using zt::PageItemQuery;
using zt::PageLayerChoice;
using zt::ScrivoFile;
using zt::test::TestEnv;

// The column type of layers_data and QFETCH carry a PageLayerChoice through Qt's meta type system,
// which needs this declaration. The macro specialises a Qt template, so it has to stand outside
// any namespace.
Q_DECLARE_METATYPE(PageLayerChoice)

namespace {

// The authors of the rows, in the order read; "<null>" for NULL.
QStringList pageitemqueryAuthors(const QList<FileItem> &rows, const QSqlDatabase &db)
{
    // The table is asked again for each row by its id whether created_by is null, so the result
    // tells NULL from empty text whatever the record itself holds. The two rows without a login
    // thus come out as "<null>" and "".
    QStringList authors;
    for (const FileItem &row : rows) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select created_by is null from items where id = :id"));
        q.bindValue(QStringLiteral(":id"), row.id);
        q.exec();
        q.next();
        authors.append(q.value(0).toInt() ? QStringLiteral("<null>") : row.createdBy);
    }
    return authors;
}

// Every field of the record, texts marked when null, so that two reads of a
// row compare field by field.
QStringList pageitemqueryFields(const FileItem &r)
{
    // Quotes keep the three cases apart: a null text gives <null> without quotes, an empty one
    // gives a pair of quotes, and a stored text that happens to read <null> gets quotes around it.
    auto t = [](const QString &v) { return v.isNull() ? QStringLiteral("<null>") : QLatin1Char('"') + v + QLatin1Char('"'); };
    // Takes qint64 so that ids, ints and flags go through one function; a flag comes out as 0 or
    // 1.
    auto n = [](qint64 v) { return QString::number(v); };
    // bothReadersAgree compares nothing but this list, so a field added to FileItem is checked
    // there only once it is listed here too. The sync id goes in as hex, so that zero bytes and
    // bytes outside ASCII stay visible in a failure message.
    return {n(r.id), n(r.pgId), t(r.type), n(r.left), n(r.top), n(r.width), n(r.height), t(r.src), n(r.layer),
            t(r.prevImg), t(r.name), t(r.brushColor), t(r.penColor), n(r.penWidth), n(r.locked), n(r.deactivated),
            t(r.script), n(r.ignoreMove), n(r.groupId), n(r.visible), t(r.createdBy), n(r.angle), t(r.href),
            t(r.zoom), n(r.albumId), t(r.createdOn), t(r.updatedOn), n(r.home), t(r.region), n(r.exposeLayer),
            n(r.measure), n(r.keepAspectRatio), n(r.snapMark), n(r.snapTarget), t(r.snapAccept), t(r.snapRevoke),
            n(r.penStyle), n(r.ortogMove), n(r.leftLimit), n(r.rightLimit), n(r.topLimit), n(r.bottomLimit),
            r.syncId.isNull() ? QStringLiteral("<null>") : QString::fromLatin1(r.syncId.toHex()), t(r.imId),
            t(r.highresImg), t(r.src2), t(r.prop)};
}

// Builds the choice in one expression for the data rows. Without a third argument no user layer is
// checked.
PageLayerChoice pageitemqueryChoice(bool pageScreens, bool anonymous, const QStringList &layers = {})
{
    PageLayerChoice choice;
    choice.pageScreens = pageScreens;
    choice.anonymousLayer = anonymous;
    choice.userLayers = layers;
    return choice;
}

} // namespace

// Before each test, and before each data row of layers, init opens a fresh document with rows of
// several authors on its current page. The layers test reads those rows as they are; groupOrder,
// record and nativeValues delete them and insert their own; the two tests of other table layouts
// build a separate file under a named connection and pass that connection to run. Without that
// argument run reads the open document.
class TestPageItemQuery : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // The document's current page, on which the tests put their rows; -1 until init has set it.
    int m_page = -1;

    // The author is bound as a QVariant, so a null variant stores NULL and the quote in o'neil
    // needs no escaping. QVERIFY2 leaves only this helper on failure, not the caller, but the test
    // is marked as failed all the same.
    void addRow(const QVariant &author, int page)
    {
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by) "
                                 "values(:page, 'rect', 0, 0, 5, 5, 1, :author)"));
        q.bindValue(QStringLiteral(":page"), page);
        q.bindValue(QStringLiteral(":author"), author);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }

private slots:
    // The rows get ascending ids in the order of the list, and the expected lists in layers_data
    // rely on that order.
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("pageitems"), QStringLiteral("t"));
        m_page = m_doc->actPageId();
        QVERIFY(m_page > 0);
        // QVariant(QVariant::String) is a null variant and is stored as NULL, while the QString
        // made from "" is empty but not null and is stored as empty text. The anonymous layer has
        // to bring both.
        for (const QVariant &author : {QVariant(QStringLiteral("teacher")), QVariant(QStringLiteral("pupil")),
                                       QVariant(QStringLiteral("o'neil")), QVariant(QVariant::String),
                                       QVariant(QString(QLatin1String(""))),
                                       QVariant(QStringLiteral("page_screens")),
                                       QVariant(QStringLiteral("stranger"))})
            addRow(author, m_page);
        // Another page's row never comes.
        addRow(QStringLiteral("teacher"), m_page + 100);
    }

    void cleanup()
    {
        // The document is destroyed while the login it was opened under still stands, and both are
        // gone before the next init.
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    // author: the document's; current: the login of the current login record
    // (the administrator the session signed in under); own: the signed-in
    // user's login.
    void layers_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("own");
        QTest::addColumn<PageLayerChoice>("choice");
        // The authors of the rows that run returns are in expected, and shown is what shownLayers
        // reports. They differ where a checked layer has its rows kept off and where rows come
        // without a login to name.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("allOwners");

        // The pupil is signed in, yet his row is missing: the own layer comes only when it is
        // checked, as in the next case.
        QTest::newRow("the author's rows") << "teacher" << "stranger" << "pupil" << pageitemqueryChoice(false, false)
                                           << QStringList{"teacher"} << QStringList{"teacher"} << false;
        QTest::newRow("the own layer checked")
            << "teacher" << "stranger" << "pupil" << pageitemqueryChoice(false, false, {"pupil"})
            << QStringList{"teacher", "pupil"} << QStringList{"teacher", "pupil"} << false;
        // The stranger is the current login but not the signed-in user, so his row is left out
        // although his layer is checked. The list of shown layers still names him.
        QTest::newRow("the administrator's rows stay off, quote in a login")
            << "teacher" << "stranger" << "pupil" << pageitemqueryChoice(false, false, {"stranger", "o'neil"})
            << QStringList{"teacher", "o'neil"} << QStringList{"teacher", "stranger", "o'neil"} << false;
        // Being the document's author does not exempt the administrator: with "teacher" as the
        // current login and "pupil" as the own one, only the pupil's row is left, while both
        // layers count as shown.
        QTest::newRow("the administrator is the author")
            << "teacher" << "teacher" << "pupil" << pageitemqueryChoice(false, false, {"pupil"})
            << QStringList{"pupil"} << QStringList{"teacher", "pupil"} << false;
        // Here the current and the own login are the same, and this equality is what lets the
        // administrator's rows through.
        QTest::newRow("an administrator signed in as himself")
            << "teacher" << "teacher" << "teacher" << pageitemqueryChoice(false, false) << QStringList{"teacher"}
            << QStringList{"teacher"} << false;
        // Adds the rows with NULL and with empty created_by. They have no login, so the shown
        // layers stay at the author alone.
        QTest::newRow("anonymous layer") << "teacher" << "stranger" << "pupil" << pageitemqueryChoice(false, true)
                                         << QStringList{"teacher", "<null>", ""} << QStringList{"teacher"} << false;
        QTest::newRow("nobody signed in") << "teacher" << "" << "" << pageitemqueryChoice(false, false)
                                          << QStringList{"teacher"} << QStringList{"teacher"} << false;
        // An empty current login must not be taken for an administrator whose rows stay off, or
        // the row with the empty author would be lost here.
        QTest::newRow("nobody signed in, anonymous layer")
            << "teacher" << "" << "" << pageitemqueryChoice(false, true) << QStringList{"teacher", "<null>", ""}
            << QStringList{"teacher"} << false;
        // With page screens on, the author, the checked layer of o'neil and the anonymous layer
        // are all ignored, and no layer is reported as shown.
        QTest::newRow("page screens alone")
            << "teacher" << "stranger" << "pupil" << pageitemqueryChoice(true, true, {"o'neil"})
            << QStringList{"page_screens"} << QStringList() << false;
        // An empty author would otherwise open the page to all owners; with page screens on it
        // does not, and allOwnersShown stays false.
        QTest::newRow("page screens without author") << "" << "stranger" << "pupil" << pageitemqueryChoice(true, true)
                                                     << QStringList{"page_screens"} << QStringList() << false;
        // Without an author no layer needs checking: the rows of all logins come, except the
        // administrator's and the page-screen ones. The list of shown layers is empty then, and
        // allOwnersShown carries the answer instead.
        QTest::newRow("no author, anonymous layer off")
            << "" << "stranger" << "pupil" << pageitemqueryChoice(false, false)
            << QStringList{"teacher", "pupil", "o'neil"} << QStringList() << true;
        // The rows with NULL and empty author still depend on the anonymous layer, even when all
        // owners are shown.
        QTest::newRow("no author, anonymous layer on")
            << "" << "stranger" << "pupil" << pageitemqueryChoice(false, true)
            << QStringList{"teacher", "pupil", "o'neil", "<null>", ""} << QStringList() << true;
    }

    void layers()
    {
        QFETCH(QString, author);
        QFETCH(QString, current);
        QFETCH(QString, own);
        QFETCH(PageLayerChoice, choice);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, shown);
        QFETCH(bool, allOwners);
        // The two logins are both plain strings, so a swap would compile: the current login comes
        // before the choice, the own one after it.
        const PageItemQuery query(m_page, author, current, choice, own);
        QList<FileItem> rows;
        QVERIFY(query.run(rows));
        QCOMPARE(pageitemqueryAuthors(rows, QSqlDatabase::database()), expected);
        QCOMPARE(query.shownLayers(), shown);
        QCOMPARE(query.allOwnersShown(), allOwners);
        // No login ever becomes statement text.
        QVERIFY(!query.filterText().contains(QLatin1String("neil")));
        QVERIFY(!query.filterText().contains(QLatin1String("pupil")));
        QVERIFY(!query.filterText().contains(QLatin1String("stranger")));
    }

    // Rows of one group stay together, rows without group first, each group by id.
    void groupOrder()
    {
        // Clears the rows that init added, so that only the five below are read.
        QVERIFY(documentExec(QStringLiteral("delete from items")));
        // The groups are mixed on purpose. Reading by id alone would give 2, 1, 2, 0, 1, so the
        // expected order can come only from sorting by group. The null variant stores NULL, a row
        // without group.
        const QList<QVariant> groups{2, 1, 2, QVariant(QVariant::Int), 1};
        for (const QVariant &group : groups) {
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, group_id, "
                                     "created_by) values(:page, 'rect', 0, 0, 5, 5, 1, :group, 'teacher')"));
            q.bindValue(QStringLiteral(":page"), m_page);
            q.bindValue(QStringLiteral(":group"), group);
            QVERIFY(q.exec());
        }
        QList<FileItem> rows;
        QVERIFY(PageItemQuery(m_page, QStringLiteral("teacher"), QString(), PageLayerChoice()).run(rows));
        QList<int> order;
        for (const FileItem &row : rows)
            order.append(row.groupId);
        // NULL reads as group 0 in the record and sorts before the numbered groups.
        QCOMPARE(order, (QList<int>{0, 1, 1, 2, 2}));
        // Rows 1 and 2 are group 1, inserted second and last; rows 3 and 4 are group 2, inserted
        // first and third. Within each pair the older id must come first.
        QVERIFY(rows.at(1).id < rows.at(2).id && rows.at(3).id < rows.at(4).id);

        // A group's rows, hidden ones too, take the page id given.
        QVERIFY(documentExec(QStringLiteral("update items set hidden = 1 where group_id = 2")));
        // The rows are stored under m_page, so the 77 in pgId below can come only from the
        // argument.
        const QList<FileItem> group = zt::readGroupItemRows(2, 77);
        QCOMPARE(group.size(), 2);
        QVERIFY(group.at(0).id < group.at(1).id);
        QCOMPARE(group.at(0).pgId, 77);
        // The column stores hidden while the record holds visible, so the stored 1 turns into
        // false.
        QCOMPARE(group.at(0).visible, false);
    }

    // What a row becomes: flags, hidden as visibility, pen widths that do not
    // read, missing limits, and the page id of the load.
    void record()
    {
        QVERIFY(documentExec(QStringLiteral("delete from items")));
        // Each odd value has its check below: a pen width that is no number, a login in locked_by,
        // hidden set, three null limits beside one stored limit, and a sync id written as text.
        QVERIFY(documentExec(QStringLiteral(
            "insert into items(pg_id, type, left, top, width, height, layer, pen_width, locked_by, hidden, "
            "created_by, home, left_limit, right_limit, top_limit, bottom_limit, prop, im_id, src2, highres_img, "
            "sync_id) values(%1, 'ocr', 1, 2, 3, 4, 5, 'wide', 'anonymous', 1, 'teacher', 1, null, null, 7, null, "
            "'p', '3', 's2', 'h.png', 'abc')")
                                     .arg(m_page)));
        QList<FileItem> rows;
        QVERIFY(PageItemQuery(m_page, QStringLiteral("teacher"), QString(), PageLayerChoice()).run(rows));
        QCOMPARE(rows.size(), 1);
        const FileItem &row = rows.at(0);
        QCOMPARE(row.pgId, m_page);
        QCOMPARE(row.type, QStringLiteral("ocr"));
        QCOMPARE(QList<int>({row.left, row.top, row.width, row.height, row.layer}), QList<int>({1, 2, 3, 4, 5}));
        // The text 'wide' reads as no number, and the record then gets 4, not 0.
        QCOMPARE(row.penWidth, 4);
        // The column holds the name of who locked the item; the record keeps only the flag.
        QCOMPARE(row.locked, true);
        QCOMPARE(row.visible, false);
        QCOMPARE(row.home, true);
        // A missing limit becomes the far end of the int range on its own side, so that it holds
        // nothing back: left gives INT_MIN, right and bottom give INT_MAX. The stored top limit of
        // 7 is kept.
        QCOMPARE(row.leftLimit, INT_MIN);
        QCOMPARE(row.rightLimit, INT_MAX);
        QCOMPARE(row.topLimit, 7);
        QCOMPARE(row.bottomLimit, INT_MAX);
        QCOMPARE(row.prop, QStringLiteral("p"));
        QCOMPARE(row.imId, QStringLiteral("3"));
        QCOMPARE(row.src2, QStringLiteral("s2"));
        QCOMPARE(row.highresImg, QStringLiteral("h.png"));
        QCOMPARE(row.syncId, QByteArray("abc"));
    }

    // The rows read straight from SQLite come out as Qt's driver values made
    // them: every column of a row holds the same stored value, one row per
    // kind of value (NULL, empty text, numbers at and past the int range,
    // reals, number texts, non-ASCII text, blobs).
    void bothReadersAgree()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("kinds")) + QStringLiteral("/kinds.zt");
        // A named connection leaves the default one to the document that init opened.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kinds"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // Columns without a declared type keep every value as it was written.
        const QStringList columns{
            "type", "left", "top", "width", "height", "src", "layer", "prev_img", "name", "brush_color",
            "pen_color", "pen_width", "locked_by", "deactivated", "script", "ignore_move", "group_id", "hidden",
            "angle", "href", "zoom", "album_id", "created_on", "updated_on", "home", "region", "expose_layer",
            "measure", "keep_aspect_ratio", "snap_mark", "snap_target", "snap_accept", "snap_revoke", "pen_style",
            "ortog_move", "left_limit", "right_limit", "top_limit", "bottom_limit", "sync_id", "im_id",
            "highres_img", "src2", "prop"};
        QSqlQuery q(db);
        // Without declared types SQLite applies no conversion on insert: '1' stays a text and 2.5
        // a real, so each reader has to convert the stored kind by itself. Only id has a type.
        QVERIFY(q.exec(QStringLiteral("create table items(id integer primary key, pg_id, created_by, %1)")
                           .arg(columns.join(QLatin1String(", ")))));
        // These are SQL literals, pasted into the insert as they stand. The last one builds a text
        // with a zero character inside, which a reader that stops at the first zero would cut to
        // 'a'.
        const QStringList values{"null", "''", "0", "1", "-1", "2147483647", "2147483648", "5000000000",
                                 "-9223372036854775808", "9223372036854775807", "2.5", "-2.5", "1e300", "'1'",
                                 "' 12 '", "'1.0'", "'99999999999'", "'abc'", "'žluťoučký kůň'", "'日本'",
                                 "x'00ff'", "x''", "x'3132'", "x'003132'", "'a' || char(0) || 'b'"};
        for (const QString &value : values) {
            QStringList all;
            for (int i = 0; i < columns.size(); ++i)
                all << value;
            // One insert puts the same literal into all columns, so each field of the record meets
            // each kind of value. The literal is the failure message.
            QVERIFY2(q.exec(QStringLiteral("insert into items(pg_id, created_by, %1) values(3, 'teacher', %2)")
                                .arg(columns.join(QLatin1String(", ")), all.join(QLatin1String(", ")))),
                     qPrintable(value));
        }
        // Authors of every kind, too, under a document without author.
        for (const QString &value : values)
            QVERIFY(q.exec(QStringLiteral("insert into items(pg_id, type, created_by) values(3, 'rect', %1)").arg(value)));

        // Both with the connection's kept statements and with statements of their own.
        for (bool kept : {false, true}) {
            // The first pass runs without the statement cache. The second attaches it and reads
            // the same rows, so kept statements are compared as well.
            if (kept)
                zt::StatementCache::attach(db);
            // The empty author together with the anonymous layer lets the rows with NULL, empty
            // and number authors through, none of which is a checked login.
            const PageItemQuery query(3, QString(), QString(), pageitemqueryChoice(false, true));
            QList<FileItem> native;
            QList<FileItem> driver;
            QVERIFY(query.run(native, db));
            QVERIFY(query.runThroughDriver(driver, db));
            // Each of the 25 values was inserted twice, once in all columns and once as author, so
            // 50 rows must come. With both sizes checked first, the loop cannot read past the end
            // of either list.
            QCOMPARE(native.size(), 2 * values.size());
            QCOMPARE(driver.size(), native.size());
            for (int i = 0; i < native.size(); ++i)
                QCOMPARE(pageitemqueryFields(native.at(i)), pageitemqueryFields(driver.at(i)));
        }
        // The kept statements and q are let go before close, because SQLite does not fully close a
        // database that still has open statements.
        zt::StatementCache::detach(db);
        q.finish();
        db.close();
        // removeDatabase must not run while a QSqlDatabase handle of the connection is alive, so
        // the local one is emptied first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kinds"));
    }

    // A few values of the document's own layout read as they should.
    void nativeValues()
    {
        // The query object holds only the page and the choice, so it can be made before the rows
        // it will read exist.
        const PageItemQuery query(m_page, QString(), QString(), pageitemqueryChoice(false, true));
        QList<FileItem> rows;
        QVERIFY(documentExec(QStringLiteral("delete from items")));
        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, type, name, src, left, top, width, height, "
                                            "layer, created_by, sync_id) values(%1, 'text', 'Příliš žluťoučký kůň', "
                                            "'', 5000000000, 0, 1, 1, 1, 'teacher', null)")
                                 .arg(m_page)));
        QVERIFY(query.run(rows));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).name, QStringLiteral("Příliš žluťoučký kůň"));
        // An empty text stays empty and not null, whereas the region, which the insert leaves out
        // and the table holds as NULL, reads as a null string.
        QVERIFY(!rows.at(0).src.isNull() && rows.at(0).src.isEmpty());
        QVERIFY(rows.at(0).region.isNull());
        QVERIFY(rows.at(0).syncId.isNull());
        // A number past the int range keeps its low 32 bits: 5000000000 - 4294967296 = 705032704.
        // It is neither clamped to INT_MAX nor read as 0.
        QCOMPARE(rows.at(0).left, int(qint64(5000000000) & 0xffffffff));
    }

    // A file whose items table predates the latest columns is read without them.
    void olderLayout()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("older")) + QStringLiteral("/old.zt");
        {
            // The inner block ends the life of db and q before removeDatabase runs below it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // This table ends at im_id: highres_img, src2 and prop are missing, and a select that
            // named them would fail.
            QVERIFY(q.exec(QStringLiteral(
                "create table items(id integer primary key, pg_id int, type text, left int, top int, width int, "
                "height int, src text, layer int, prev_img text, name text, brush_color text, pen_color text, "
                "pen_width int, locked_by text, deactivated int, script text, ignore_move int, group_id int, "
                "hidden int, created_by text, angle int, href text, zoom text, album_id int, created_on text, "
                "updated_on text, home int, region text, expose_layer int, measure int, keep_aspect_ratio int, "
                "snap_mark int, snap_target int, snap_accept text, snap_revoke text, pen_style int, ortog_move "
                "int, left_limit int, right_limit int, top_limit int, bottom_limit int, sync_id text, im_id text)")));
            QVERIFY(q.exec(QStringLiteral("insert into items(pg_id, type, created_by, im_id) "
                                          "values(4, 'rect', 'teacher', '9')")));
            QList<FileItem> rows;
            QVERIFY(PageItemQuery(4, QStringLiteral("teacher"), QString(), PageLayerChoice()).run(rows, db));
            QCOMPARE(rows.size(), 1);
            // The last column that does exist is still read, so leaving out the newer ones must
            // not shift or drop it.
            QCOMPARE(rows.at(0).imId, QStringLiteral("9"));
            QCOMPARE(rows.at(0).prop, QString());
            QVERIFY(q.exec(QStringLiteral("drop table items")));
            // With the table gone the read reports failure. The list still holds the row of the
            // earlier read, and run has to empty it so that no caller goes on with stale rows.
            QVERIFY(!PageItemQuery(4, QStringLiteral("teacher"), QString(), PageLayerChoice()).run(rows, db));
            QVERIFY(rows.isEmpty());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
    }
};

ZT_TEST_MAIN(TestPageItemQuery)
#include "tst_pageitemquery.moc"
