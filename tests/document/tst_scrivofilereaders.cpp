// Preferences, page rows, sub-pages, chapters, users and the item and audit
// readers of the document store, on files of the current and of older layouts.

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <climits>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::TestEnv;

namespace {

// The current user is process-wide rather than part of a document, so a test can switch it while
// m_doc stays open; cleanup() puts back an empty login.
void signIn(const QString &login)
{
    zt::setCurrentUser(zt::CurrentLogin{login, QString(), QString()});
}

// The items table of a file made before its last columns were added: the base
// columns and im_id and highres_img, but no src2 and no prop.
const char scrivofilereadersOldItems[] =
    "CREATE TABLE items (id INTEGER PRIMARY KEY, pg_id INTEGER NOT NULL, group_id INTEGER, "
    "album_id INTEGER, type TEXT, left INTEGER, top INTEGER, width INTEGER, height INTEGER, "
    "region TEXT, src TEXT, prev_img TEXT, highres_img TEXT, layer INTEGER, name TEXT, "
    "brush_color TEXT, pen_color TEXT, pen_width INTEGER, pen_style INTEGER NOT NULL default 1, "
    "locked_by TEXT, script TEXT, deactivated INTEGER NOT NULL default 0, ignore_move INTEGER NOT "
    "NULL default 0, hidden INTEGER NOT NULL default 0, created_by TEXT, angle INTEGER NOT NULL "
    "default 0, href TEXT, zoom TEXT, home INTEGER NOT NULL default 0, expose_layer INTEGER, "
    "measure INTEGER NOT NULL default 0, keep_aspect_ratio INTEGER NOT NULL default 0, snap_mark "
    "INTEGER NOT NULL default 0, snap_target INTEGER NOT NULL default 0, snap_accept INTEGER NOT "
    "NULL default 2, snap_revoke INTEGER NOT NULL default 1, ortog_move INTEGER NOT NULL default 0, "
    "left_limit INTEGER, right_limit INTEGER, top_limit INTEGER, bottom_limit INTEGER, sync_id "
    "TEXT, created_on TEXT, updated_on TEXT, im_id TEXT)";

} // namespace

// Each test gets a new document in a directory of its own. documentExec() and documentValue() work
// on the open document's own connection, so they see rows that are not saved yet, but they go past
// the caches in ScrivoFile. A test that changes a table this way must therefore reload the
// matching cache, or it is checking on purpose that the cache has not noticed.
class TestScrivoFileReaders : public QObject {
    Q_OBJECT

    QString m_path;
    // Held by pointer so that a test can close its document early, before it opens the same file
    // on another connection.
    std::unique_ptr<ScrivoFile> m_doc;
    // Id of the page a new document starts with, the parent of the sub-pages, items and chapters
    // below; init() sets it again for each run.
    int m_master = -1;

private slots:
    // Qt Test calls this before each test function and again before each data row, so a test may
    // drop tables or change preferences without affecting the next one.
    void init()
    {
        // Stored settings are cleared before load() so that nothing from an earlier run is read,
        // and the overrides follow load() so that loading cannot replace them. The scale has to be
        // in place before the document is created, because pageRows() expects "1:2" on the first
        // page.
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::prefs().defaultScale = QStringLiteral("1:2");
        signIn(QStringLiteral("teacher"));
        m_path = TestEnv::freshDir(QStringLiteral("readers")) + QStringLiteral("/t.zt");
        m_doc.reset(new ScrivoFile(m_path, zt::DocumentRecord()));
        m_master = m_doc->actPageId();
    }

    void cleanup()
    {
        // The document is closed while its user is still signed in. After a test that has already
        // closed it, this reset does nothing.
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // A new preference is stored with an author only when the signed-in user is the document's
    // author; otherwise created_by is stored empty. Here teacher's key gets "teacher" and pupil's
    // key gets an empty string.
    void newPreferencesBelongToTheDocumentsAuthorOnly()
    {
        // The author is written straight to the table, so the record held in memory must be
        // reloaded before setPreference() can compare the user with it.
        documentExec(QStringLiteral("update documents set created_by = 'teacher'"));
        m_doc->reloadDocumentRecord();
        // The apostrophe checks that the value gets through the SQL unchanged.
        QVERIFY(m_doc->setPreference(QStringLiteral("ImageMapPages"), QStringLiteral("it's 1")));
        signIn(QStringLiteral("pupil"));
        QVERIFY(m_doc->setPreference(QStringLiteral("qpCalc"), QStringLiteral("1")));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QCOMPARE(documentValue(QStringLiteral("select created_by || '|' || val from preferences where "
                                              "key = 'ImageMapPages'")).toString(),
                 QStringLiteral("teacher|it's 1"));
        QCOMPARE(documentValue(QStringLiteral("select created_by from preferences where key = 'qpCalc'"))
                     .toString(),
                 QString(""));
        // In memory the author stays empty until the table is read again.
        QVERIFY(m_doc->preferences().value(QStringLiteral("ImageMapPages")).createdBy.isEmpty());
        // Pupil may change teacher's key at this point because the permission goes by the author
        // in memory, which is still empty. Calling loadPreferences() first would bring in
        // "teacher" as the owner and turn this into the refused case of the next test.
        QVERIFY(m_doc->setPreference(QStringLiteral("ImageMapPages"), QStringLiteral("2")));
        m_doc->loadPreferences();
        // Changing the value left the stored author alone: pupil wrote "2", but the row still
        // belongs to teacher.
        QCOMPARE(m_doc->preferences().value(QStringLiteral("ImageMapPages")).createdBy,
                 QStringLiteral("teacher"));
        QCOMPARE(m_doc->preference(QStringLiteral("ImageMapPages")), QStringLiteral("2"));
    }

    // A preference with another author can be neither changed nor deleted, while one with an empty
    // author is open to the signed-in user. A refused call must leave the value in memory, the row
    // in the table and the unsaved state as they were.
    void anotherUsersPreferenceIsLeftAlone()
    {
        documentExec(QStringLiteral("insert into preferences(key, val, created_by) values('owned', 'x', "
                                    "'boss'), ('free', 'y', '')"));
        // Both rows went in behind the document's back; without this reload their authors would
        // not be known to the permission check.
        m_doc->loadPreferences();
        QVERIFY(!m_doc->mayChangePreference(QStringLiteral("owned")));
        QVERIFY(!m_doc->setPreference(QStringLiteral("owned"), QStringLiteral("z")));
        QVERIFY(!m_doc->deletePreference(QStringLiteral("owned")));
        QCOMPARE(m_doc->preference(QStringLiteral("owned")), QStringLiteral("x"));
        QCOMPARE(documentValue(QStringLiteral("select val from preferences where key = 'owned'")).toString(),
                 QStringLiteral("x"));
        // Checked before the "free" key is touched, since a successful setPreference() marks the
        // document as changed. The raw insert above does not count as a change.
        QCOMPARE(m_doc->unsavedChangeState(), 0);

        QVERIFY(m_doc->mayChangePreference(QStringLiteral("free")));
        QVERIFY(m_doc->setPreference(QStringLiteral("free"), QStringLiteral("z")));
        QVERIFY(m_doc->deletePreference(QStringLiteral("free")));
        QVERIFY(m_doc->preference(QStringLiteral("free")).isEmpty());
        QCOMPARE(documentValue(QStringLiteral("select count(*) from preferences where key = 'free'")).toInt(), 0);

        // A key the table does not mirror is gone as far as the document knows.
        documentExec(QStringLiteral("insert into preferences(key, val) values('unread', '1')"));
        // There is deliberately no reload before this call. The key is not in memory, so the
        // delete reports success without touching the table, and the row is still counted below.
        QVERIFY(m_doc->deletePreference(QStringLiteral("unread")));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from preferences where key = 'unread'")).toInt(), 1);
    }

    // A row is read into a PageRow with out-of-range sizes replaced: the width of 12000 comes back
    // as -1, while the height of 500 is kept. An id without a row gives a PageRow whose id is -1,
    // so callers test the id rather than a separate result.
    void pageRows()
    {
        documentExec(QStringLiteral("insert into pages(id, doc_id, ord, name, width, height, hidden, exc, "
                                    "created_by) values(50, 1, 2, 'wide', 12000, 500, 1, 1, 'pupil')"));
        const zt::PageRow wide = ScrivoFile::pageById(50);
        QCOMPARE(wide.id, 50);
        QCOMPARE(wide.ord, 2);
        QCOMPARE(wide.width, -1);
        QCOMPARE(wide.height, 500);
        QVERIFY(wide.hidden);
        QVERIFY(wide.exc);
        QCOMPARE(wide.createdBy, QStringLiteral("pupil"));
        QCOMPARE(wide.name, QStringLiteral("wide"));
        QCOMPARE(ScrivoFile::pageById(4711).id, -1);
        // The page the document started with and page 50.
        QCOMPARE(ScrivoFile::allPages().size(), 2);

        OtherConnection other(m_path);
        QSqlDatabase db = other.db();
        // With a connection passed, the row is read through it instead of through the open
        // document. The first page is found because it is in the file from the document's
        // creation.
        QCOMPARE(ScrivoFile::pageById(m_master, &db).scale, QStringLiteral("1:2"));
        // Rows not yet saved are not in the file another connection reads.
        QCOMPARE(ScrivoFile::pageById(50, &db).id, -1);
    }

    // Sub-pages take the letters after their master's last one and the places right behind it:
    // with the master at ord 1, the first two get "a" at 2 and "b" at 3.
    void subPagesAreNamedInOrder()
    {
        const int a = m_doc->insertSubPage(m_master);
        const int b = m_doc->insertSubPage(m_master);
        QCOMPARE(m_doc->pageSub(a), QStringLiteral("a"));
        QCOMPARE(m_doc->pageSub(b), QStringLiteral("b"));
        QCOMPARE(m_doc->pageOrd(a), 2);
        QCOMPARE(m_doc->pageOrd(b), 3);
        // A sub-page of a sub-page goes to its master; after "a" and "c" comes "d".
        documentExec(QStringLiteral("update pages set sub = 'c' where id = %1").arg(b));
        // Only the table was changed to "c"; the new page is still the third one. Getting "d"
        // shows that the letter follows the highest one stored, as counting the sub-pages would
        // have given "c" again.
        const int d = m_doc->insertSubPage(a);
        QCOMPARE(ScrivoFile::pageById(d).sub, QStringLiteral("d"));
        QCOMPARE(ScrivoFile::pageById(d).masterId, m_master);
        QCOMPARE(ScrivoFile::subPagesOf(m_master).size(), 3);
        // QCOMPARE needs both sides to have the same type, hence the quint8.
        QCOMPARE(m_doc->pageListChanged, quint8(1));
        QCOMPARE(m_doc->unsavedChangeState(), 1);

        const zt::PageRow row = ScrivoFile::pageById(a);
        QCOMPARE(row.createdBy, QStringLiteral("teacher"));
        QCOMPARE(row.scale, QStringLiteral("1:2"));
        QCOMPARE(row.docId, 1);
        // The row gets a sync id of its own; the cache keeps the one passed (none).
        QVERIFY(!row.syncId.isEmpty());
        QVERIFY(m_doc->pageRecord(a)->syncId.isEmpty());
        // The length is given explicitly and the bytes include unprintable ones, so the id must be
        // handled as binary data. The escape \x06 ends there only because "s" is not a hex digit;
        // a letter from a to f would be taken into it.
        const QByteArray given("\x05\x06sync", 6);
        // A null connection stands for the document's own, which is why this page also appears in
        // the cache, unlike the one in the next test.
        const int e = m_doc->insertSubPage(m_master, nullptr, given);
        QCOMPARE(ScrivoFile::pageById(e).syncId, given);
        QCOMPARE(m_doc->pageRecord(e)->syncId, given);

        // An unknown master gives -1 instead of a page without a parent.
        QCOMPARE(m_doc->insertSubPage(4711), -1);
    }

    // When a connection is passed, the row is written there and the ScrivoFile it is called on
    // keeps its cache and its unsaved state. That lets an object with no file of its own add a
    // page to another document.
    void subPageOnAnotherConnectionTouchesNothingHere()
    {
        // Saved and closed first, so that the other connection finds a finished file and no open
        // document competes for it.
        QVERIFY(m_doc->save());
        m_doc.reset();
        OtherConnection other(m_path);
        QSqlDatabase db = other.db();
        ScrivoFile placeholder;
        const int id = placeholder.insertSubPage(1, &db);
        QVERIFY(id > 0);
        // The columns are sub, master_id, doc_id and ord. In SQL, joining with a NULL gives NULL,
        // so one column left unset would spoil the whole string.
        QCOMPARE(other.value(QStringLiteral("select sub || ',' || master_id || ',' || doc_id || ',' || ord "
                                            "from pages where id = %1").arg(id)).toString(),
                 QStringLiteral("a,1,1,2"));
        QVERIFY(!placeholder.pageRecord(id));
        QCOMPARE(placeholder.unsavedChangeState(), 0);
    }

    // A top-level chapter has parent 0 in memory but NULL in the table, and loadChapters() turns
    // the NULL back into 0. The last two constructor arguments are showInPanel and rightPart, in
    // that order, as the child's checks show.
    void chapters()
    {
        const int top = m_doc->insertChapter(zt::ChapterRecord(0, m_master, QStringLiteral("Kapitola 'A'"),
                                                               true, false));
        const int child = m_doc->insertChapter(zt::ChapterRecord(top, m_master, QStringLiteral("Část"),
                                                                 false, true));
        QVERIFY(top > 0 && child > 0);
        QVERIFY(documentValue(QStringLiteral("select parent_id is null from chapters where id = %1").arg(top))
                    .toBool());
        // Reading the table again makes the checks below cover what was stored, not what was
        // passed in.
        m_doc->loadChapters();
        QCOMPARE(m_doc->chapterCache().value(top).parentId, 0);
        QCOMPARE(m_doc->chapterCache().value(top).desc, QStringLiteral("Kapitola 'A'"));
        QCOMPARE(m_doc->chapterCache().value(child).parentId, top);
        QVERIFY(m_doc->chapterCache().value(child).rightPart);
        QVERIFY(!m_doc->chapterCache().value(child).showInPanel);

        // Only cached chapters are deleted.
        documentExec(QStringLiteral("insert into chapters(id, desc, page_id) values(77, 'x', 1)"));
        QVERIFY(!m_doc->deleteChapter(77));
        QVERIFY(m_doc->deleteChapter(child));
        // The top chapter and the uncached 77 remain. deleteAllChapters() then removes both, so
        // unlike deleteChapter() it is not limited to cached chapters.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from chapters")).toInt(), 2);
        QVERIFY(m_doc->deleteAllChapters());
        QVERIFY(m_doc->chapterCache().isEmpty());
        QCOMPARE(documentValue(QStringLiteral("select count(*) from chapters")).toInt(), 0);
    }

    // The same test runs on a users table with login2 and on one without it. Each row has its own
    // init(), so the table dropped for the second row does not carry over.
    void shareableUsers_data()
    {
        QTest::addColumn<bool>("withLogin2");
        QTest::newRow("current layout") << true;
        QTest::newRow("without login2") << false;
    }

    // Hidden users and logins starting with "deactivated_" in either case are left out. The share
    // flag does not filter: a user with share 0 is listed and only reported as not shared.
    void shareableUsers()
    {
        QFETCH(bool, withLogin2);
        if (!withLogin2) {
            documentExec(QStringLiteral("drop table users"));
            documentExec(QStringLiteral("create table users(login TEXT PRIMARY KEY, passwd TEXT, color TEXT, "
                                        "avatar TEXT, role TEXT, share INTEGER default 1, hidden INTEGER "
                                        "default 0, id INTEGER)"));
        }
        // The column name and its value are added together or not at all, so that the insert
        // matches either layout.
        const QString l2 = withLogin2 ? QStringLiteral(", login2") : QString();
        const QString v2 = withLogin2 ? QStringLiteral(", 'second'") : QString();
        // Each string holds login, share and hidden. Only the first two should be listed: bob and
        // cid drop out by their prefix, dan by hidden = 1. The doubled quote is SQL for the login
        // o'k.
        for (const QString &row : {QStringLiteral("'ann', 1, 0"), QStringLiteral("'o''k', 0, 0"),
                                   QStringLiteral("'DEACTIVATED_bob', 1, 0"),
                                   QStringLiteral("'deactivated_cid', 1, 0"), QStringLiteral("'dan', 1, 1")})
            QVERIFY(documentExec(QStringLiteral("insert into users(login, share, hidden, passwd, color") + l2
                                 + QStringLiteral(") values(") + row + QStringLiteral(", '', ''") + v2
                                 + QStringLiteral(")")));
        QList<zt::UserRecord> users = m_doc->shareableUsers();
        QStringList logins;
        for (const zt::UserRecord &user : users)
            logins << user.login;
        // Sorted because the test does not depend on the order in which the users are returned.
        logins.sort();
        QCOMPARE(logins, QStringList({QStringLiteral("ann"), QStringLiteral("o'k")}));
        for (const zt::UserRecord &user : users) {
            QCOMPARE(user.share, user.login == QLatin1String("ann"));
            QCOMPARE(user.login2, withLogin2 ? QStringLiteral("second") : QString());
            // No id was inserted, and a missing one reads as 0.
            QCOMPARE(user.id, 0);
            QVERIFY(user.passwd.isEmpty());
        }
        users = m_doc->shareableUsers(QStringLiteral("o'k"));
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.first().login, QStringLiteral("o'k"));
        // Asking for a user by login does not get round the hidden flag.
        QVERIFY(m_doc->shareableUsers(QStringLiteral("dan")).isEmpty());
    }

    // The map goes from an author to the item types found under that name, each pair once. Rows
    // with a NULL, empty or "Anonymous" author and the signed-in user's own rows add nothing.
    void userLayersListOtherUsersTypes()
    {
        // Of the nine rows three pairs remain: pupil with rect, pupil with image and guest with
        // note. The second pupil rect is a duplicate, and freehand is left out by its type.
        const QStringList rows = {QStringLiteral("NULL, 'rect'"), QStringLiteral("'', 'rect'"),
                                  QStringLiteral("'Anonymous', 'text'"), QStringLiteral("'teacher', 'line'"),
                                  QStringLiteral("'pupil', 'rect'"), QStringLiteral("'pupil', 'rect'"),
                                  QStringLiteral("'pupil', 'image'"), QStringLiteral("'pupil', 'freehand'"),
                                  QStringLiteral("'guest', 'note'")};
        for (const QString &row : rows)
            QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, left, top, width, height, layer, created_by, type) "
                                                "values(1, 0, 0, 1, 1, 1, ")
                                 + row + QStringLiteral(")")));
        // A QMultiMap would keep equal pairs, so the size of 3 also proves that the duplicate was
        // dropped before it got in.
        QMultiMap<QString, QString> layers = m_doc->userLayers();
        QCOMPARE(layers.size(), 3);
        QVERIFY(layers.contains(QStringLiteral("pupil"), QStringLiteral("rect")));
        QVERIFY(layers.contains(QStringLiteral("pupil"), QStringLiteral("image")));
        QVERIFY(layers.contains(QStringLiteral("guest"), QStringLiteral("note")));
        // Built once until it is invalidated.
        documentExec(QStringLiteral("insert into items(pg_id, left, top, width, height, layer, created_by, "
                                    "type) values(1, 0, 0, 1, 1, 1, 'new', 'rect')"));
        QCOMPARE(m_doc->userLayers().size(), 3);
        // The raw insert above cannot tell the document that its map is out of date. After this
        // call the map is built again and the row by "new" becomes the fourth pair.
        m_doc->invalidateUserLayers();
        QCOMPARE(m_doc->userLayers().size(), 4);
    }

    // Most columns are copied, but some are translated: a locked_by name becomes locked, hidden =
    // 1 becomes not visible, and NULL becomes a default that depends on the column.
    void itemRowsReadEveryColumn()
    {
        QVERIFY(documentExec(QStringLiteral(
            "insert into items(pg_id, type, left, top, width, height, layer, src, name, locked_by, "
            "hidden, group_id, album_id, left_limit, top_limit, right_limit, bottom_limit, pen_width, "
            "prop, src2, highres_img, im_id, snap_mark, created_by, sync_id, home, pen_style, created_on) "
            "values(%1, 'image', 1, 2, 30, 40, 5, 'images/a.png', 'obr''azek', 'anonymous', 1, NULL, 3, "
            "0, NULL, 100, NULL, NULL, 'p1|p2', 's2', 'images/a_hr.png', '12#1', 7, 'pupil', 'sync1', "
            "1, 2, '2024-01-02 03:04:05')").arg(m_master)));
        const int id = documentValue(QStringLiteral("select max(id) from items")).toInt();
        const zt::FileItem item = ScrivoFile::selectItemsById(id);
        QCOMPARE(item.id, id);
        QCOMPARE(item.pgId, m_master);
        QCOMPARE(item.type, QStringLiteral("image"));
        QCOMPARE(QList<int>({item.left, item.top, item.width, item.height, item.layer}),
                 QList<int>({1, 2, 30, 40, 5}));
        QCOMPARE(item.name, QStringLiteral("obr'azek"));
        QVERIFY(item.locked);
        QVERIFY(!item.visible);
        QVERIFY(item.home);
        QCOMPARE(item.groupId, 0);
        QCOMPARE(item.albumId, 3);
        // A stored 0 is a real limit and must not be confused with NULL. A NULL top limit reads as
        // INT_MIN and a NULL bottom limit as INT_MAX, so comparing against them never restricts a
        // move.
        QCOMPARE(item.leftLimit, 0);
        QCOMPARE(item.topLimit, INT_MIN);
        QCOMPARE(item.rightLimit, 100);
        QCOMPARE(item.bottomLimit, INT_MAX);
        // NULL reads as 0 for this image, but the default depends on the type: the "ocr" item at
        // the end, also without a pen width, gets 4.
        QCOMPARE(item.penWidth, 0);
        QCOMPARE(item.penStyle, 2);
        QCOMPARE(item.prop, QStringLiteral("p1|p2"));
        QCOMPARE(item.src2, QStringLiteral("s2"));
        QCOMPARE(item.highresImg, QStringLiteral("images/a_hr.png"));
        QCOMPARE(item.imId, QStringLiteral("12#1"));
        QCOMPARE(item.createdBy, QStringLiteral("pupil"));
        QCOMPARE(item.syncId, QByteArray("sync1"));
        QCOMPARE(item.createdOn, QStringLiteral("2024-01-02 03:04:05"));
        // This has to come before the next insert, because SQLite then gives id + 1 to the new
        // row.
        QCOMPARE(ScrivoFile::selectItemsById(id + 1).id, -1);

        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, left, top, width, height, type, layer) "
                                            "values(%1, 0, 0, 1, 1, 'ocr', 1)")
                                 .arg(m_master)));
        QCOMPARE(ScrivoFile::selectItemsById(id + 1).penWidth, 4);
    }

    // A file without src2 and prop must still be readable, with those two fields left empty and
    // the columns it does have filled in. The document open at the same time has the current
    // layout, so the columns have to be judged on the connection passed.
    void itemRowsOfAnOlderLayout()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("old")) + QStringLiteral("/old.zt");
        OtherConnection old(path, QStringLiteral("old"));
        QVERIFY(old.exec(QLatin1String(scrivofilereadersOldItems)));
        QVERIFY(old.exec(QStringLiteral("insert into items(id, pg_id, type, layer, im_id, highres_img, src) "
                                        "values(4, 1, 'image', 2, '5', 'hr.png', 'a.png')")));
        QSqlDatabase db = old.db();
        const zt::FileItem item = ScrivoFile::selectItemsById(4, &db);
        QCOMPARE(item.id, 4);
        QCOMPARE(item.src, QStringLiteral("a.png"));
        QCOMPARE(item.highresImg, QStringLiteral("hr.png"));
        QCOMPARE(item.imId, QStringLiteral("5"));
        QVERIFY(item.src2.isEmpty());
        QVERIFY(item.prop.isEmpty());
        // The insert did not name hidden, so the table's default of 0 applies and the item is
        // visible.
        QVERIFY(item.visible);
    }

    void itemsBySnapMarkAndImageMap()
    {
        const int sub = m_doc->insertSubPage(m_master);
        // The second part of each pair holds two SQL values, snap_mark and im_id. The sub-page's
        // row goes in first so that it has the lowest id of those with mark 7.
        const QList<QPair<int, QString>> rows = {{sub, QStringLiteral("7, NULL")},
                                                 {m_master, QStringLiteral("7, '9#2'")},
                                                 {m_master, QStringLiteral("7, '9'")},
                                                 {m_master, QStringLiteral("8, '9'")}};
        for (const auto &row : rows)
            QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, snap_mark, im_id, type, layer, "
                                                "left, top, width, height) values(%1, %2, 'rect', 1, 0, "
                                                "0, 1, 1)").arg(row.first).arg(row.second)));
        const int firstOnMaster = documentValue(QStringLiteral("select min(id) from items where pg_id = %1")
                                                    .arg(m_master)).toInt();
        // With -1 as the page, the master's row is returned although the sub-page's has a lower
        // id, so the lookup does not simply take the first match in the table.
        QCOMPARE(m_doc->selectItemsBySnapMark(7, -1).id, firstOnMaster);
        QCOMPARE(m_doc->selectItemsBySnapMark(7, sub).pgId, sub);
        QCOMPARE(m_doc->selectItemsBySnapMark(5, -1).id, -1);
        // The master's rows have '9#2', '9' and '9' in id order. The result is the second of them:
        // '9#2' does not match 9, and the earlier of the two equal rows is taken.
        QCOMPARE(m_doc->selectItemsByImageMap(9).id, firstOnMaster + 1);
    }

    // readAudit() fills the record passed in and returns whether it found a row. The table name
    // must match exactly, so "Pages" is refused like "users", which is not audited, and a failed
    // call leaves the record's id at -1.
    void auditRowsOfAuditedTablesOnly()
    {
        zt::AuditItems audit;
        QVERIFY(ScrivoFile::readAudit(audit, m_master, QStringLiteral("pages")));
        QCOMPARE(audit.id, m_master);
        QVERIFY(!audit.syncId.isEmpty());
        QVERIFY(!audit.createdOn.isEmpty());
        QVERIFY(ScrivoFile::readAudit(audit, 1, QStringLiteral("documents")));

        zt::AuditItems untouched;
        QVERIFY(!ScrivoFile::readAudit(untouched, m_master, QStringLiteral("Pages")));
        QVERIFY(!ScrivoFile::readAudit(untouched, 1, QStringLiteral("users")));
        QVERIFY(!ScrivoFile::readAudit(untouched, 4711, QStringLiteral("pages")));
        QCOMPARE(untouched.id, -1);
    }
};

// The test class is declared in this source file, so the moc output has to be included below it
// for its slots and meta-object to be compiled in.
ZT_TEST_MAIN(TestScrivoFileReaders)
#include "tst_scrivofilereaders.moc"
