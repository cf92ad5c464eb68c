// Item groups and photo albums of the open document: column writes after the
// owner check with their change marks, new groups and albums with their
// members, renaming and deleting albums with the window's calls, writes into
// another document's file, and operations of several statements that fail
// midway and leave every row as it was.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/database/documentschema.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// Drives the group and album calls of a ScrivoFile, then reads the touched rows back with SQL and
// compares them with the document's change state, the pages' preview marks and the calls a
// recording host received. Rows needed beforehand are inserted with direct SQL, past the owner
// check, so a test can pick any owner. settle() has to run between this set-up and the call under
// test, because it clears the marks and calls the set-up may have caused. Failures in the middle
// of an operation come from a temporary trigger set by failOn().
QVariant valueOf(const QString &sql, int id, const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":id"), id);
    // A missing row gives this text and not a null value, so a test that expects NULL in a column
    // also proves that the row still exists.
    if (!q.exec() || !q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// The new item belongs to no group and no album, since both columns are left out of the insert. A
// failed insert gives -1, which matches no row later on.
int insertItemRow(int pageId, const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer) "
                             "values(:pg, 'rect', 1, 2, 3, 4, 112)"));
    q.bindValue(QStringLiteral(":pg"), pageId);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

// All flags start at 0 and the texts at 'old', so a write that takes effect shows as a difference.
// A null owner string is bound as SQL NULL, which gives a group without a creator.
int insertGroupRow(const QString &owner, const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into item_groups(name, layer, hidden, locked, deactivated, ignore_move, "
                             "script, created_by) values('old', 5, 0, 0, 0, 0, 'old', :owner)"));
    q.bindValue(QStringLiteral(":owner"), owner);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

// The fixed name 'album' is what a refused rename has to leave in place.
int insertAlbumRow(const QString &owner)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into photo_albums(name, created_by) values('album', :owner)"));
    q.bindValue(QStringLiteral(":owner"), owner);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

// Makes every matching statement on the table fail, as a full disk or a lock
// would.
void failOn(const QString &when)
{
    // A temp trigger belongs to the connection and is not stored in the document file.
    // raise(abort) undoes the failing statement but leaves earlier statements of the transaction
    // standing, so the operation under test must roll those back itself. The name is fixed, so a
    // second call needs the first trigger dropped.
    QVERIFY(documentExec(QStringLiteral("create temp trigger failing_statement ") + when
                         + QStringLiteral(" begin select raise(abort, 'refused by the test'); end;")));
}

// Choosing the setter by name lets one data table serve both the accepted and the refused writes.
// QFAIL on an unknown name records the failure but leaves just this helper, and the calling test
// runs on.
void applyGroupWrite(ScrivoFile &doc, const QString &op, int id, const QVariant &arg,
                     QSqlDatabase *connection = nullptr)
{
    if (op == QLatin1String("setGroupName"))
        doc.setGroupName(id, arg.toString(), connection);
    else if (op == QLatin1String("setGroupScript"))
        doc.setGroupScript(id, arg.toString(), connection);
    else if (op == QLatin1String("setGroupIgnoreMove"))
        doc.setGroupIgnoreMove(id, arg.toBool(), connection);
    else if (op == QLatin1String("setGroupLocked"))
        doc.setGroupLocked(id, arg.toBool(), connection);
    else if (op == QLatin1String("setGroupDeactivated"))
        doc.setGroupDeactivated(id, arg.toBool(), connection);
    else if (op == QLatin1String("setGroupHidden"))
        doc.setGroupHidden(id, arg.toBool(), connection);
    else if (op == QLatin1String("setGroupLayer"))
        doc.setGroupLayer(id, arg.toInt(), connection);
    else
        QFAIL(qPrintable(QStringLiteral("unknown write ") + op));
}

} // namespace

// Each test gets its own document, signed-in teacher and host. A state of 0 means saved or
// unmarked and 1 means changed or marked, both for the document and for a page's preview.
class TestGroupsAlbums : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Keeps two lists: calls holds bare names such as "reportWriteFailure", and log holds the name
    // with its arguments, such as "photoAlbumDeleted 3".
    std::unique_ptr<RecordingHost> m_host;
    // The page the document opens on, or -1 before init() has run.
    int m_page = -1;

    // Saved, no page marked, nothing recorded.
    void settle()
    {
        // The order matters: queued calls are delivered before the lists are cleared, or calls
        // caused by the set-up would arrive later and be counted against the operation under test.
        QVERIFY(m_doc->commit());
        scrivofilefixture::deliverQueued();
        for (zt::PageCacheRecord *page : m_doc->pageCache())
            page->previewState = 0;
        m_host->calls.clear();
        m_host->log.clear();
    }

    // The page is inserted behind the document's back, so the page cache must be reloaded before
    // pageRecord() can find it. Its id is looked up by position and not assumed.
    int secondPage()
    {
        documentExec(QStringLiteral("insert into pages(doc_id, ord) values(1, 2)"));
        m_doc->reloadPageCache();
        return documentValue(QStringLiteral("select id from pages where ord = 2")).toInt();
    }

    // The second file has a connection name of its own, so the default connection keeps pointing
    // at the open document. The caller has to hold the returned object for as long as it uses the
    // db() handle.
    static std::unique_ptr<OtherConnection> otherDocument(const QString &name)
    {
        std::unique_ptr<OtherConnection> other(new OtherConnection(
            TestEnv::freshDir(name) + QStringLiteral("/o.zt"), QStringLiteral("otherdoc")));
        // The connection starts on a new file, so the tables must be created before the page row
        // can go in.
        zt::createDocumentSchema(other->db());
        other->exec(QStringLiteral("insert into pages(id, doc_id, ord) values(1, 1, 1)"));
        return other;
    }

private slots:
    void init()
    {
        // The teacher is signed in before any test runs, so new groups and albums carry "teacher"
        // as their creator. The host is made last, which leaves calls from opening the document
        // out of its lists.
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("groups"), QStringLiteral("g"));
        m_page = m_doc->actPageId();
        m_host.reset(new RecordingHost);
    }

    // Takes init() back in reverse order. Signing out comes last, so the teacher is still signed
    // in while the document closes.
    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    void groupWrites_data()
    {
        // Each row names a setter, the column it writes, the argument, and the value expected in
        // that column afterwards.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("arg");
        QTest::addColumn<QVariant>("stored");
        // The group's member lies on a second page, which these writes mark.
        QTest::addColumn<bool>("marksMemberPage");
        // The apostrophe would end an SQL string early if the name were pasted into the statement
        // unquoted.
        QTest::newRow("name") << "setGroupName" << "name" << QVariant("it's ours") << QVariant("it's ours") << false;
        // The marker in the script has to survive as plain text. It would be replaced if the
        // script were put into a statement with arg() and a further arg() call followed.
        QTest::newRow("script") << "setGroupScript" << "script" << QVariant("q.say('%1');")
                                << QVariant("q.say('%1');") << false;
        QTest::newRow("ignore move") << "setGroupIgnoreMove" << "ignore_move" << QVariant(true) << QVariant(1) << false;
        QTest::newRow("locked") << "setGroupLocked" << "locked" << QVariant(true) << QVariant(1) << false;
        QTest::newRow("deactivated") << "setGroupDeactivated" << "deactivated" << QVariant(true) << QVariant(1)
                                     << false;
        // The argument of setGroupHidden says whether the group is shown, the reverse of the
        // column: false stores hidden = 1, and true in the next row stores 0.
        QTest::newRow("hidden") << "setGroupHidden" << "hidden" << QVariant(false) << QVariant(1) << true;
        QTest::newRow("shown") << "setGroupHidden" << "hidden" << QVariant(true) << QVariant(0) << true;
        // A negative layer is stored as it is and not raised to 0.
        QTest::newRow("layer") << "setGroupLayer" << "layer" << QVariant(-3) << QVariant(-3) << true;
    }

    void groupWrites()
    {
        QFETCH(QString, op);
        QFETCH(QString, column);
        QFETCH(QVariant, arg);
        QFETCH(QVariant, stored);
        QFETCH(bool, marksMemberPage);
        const int memberPage = secondPage();
        // A group created by "Anonymous" may be changed by the signed-in teacher, so these writes
        // pass the owner check.
        const int group = insertGroupRow(QStringLiteral("Anonymous"));
        // Gives the column a start value that differs from the expected one. For the row "shown",
        // which expects 0, hidden is set to 1 first; in the other rows it stays 0, so the write is
        // a real change in each case.
        documentExec(QStringLiteral("update item_groups set hidden = %1 where id = %2")
                         .arg(stored.toInt() == 0 && column == QLatin1String("hidden") ? 1 : 0)
                         .arg(group));
        const int member = insertItemRow(memberPage);
        documentExec(QStringLiteral("update items set group_id = %1 where id = %2").arg(group).arg(member));
        settle();

        applyGroupWrite(*m_doc, op, group, arg);
        QCOMPARE(valueOf(QStringLiteral("select ") + column + QStringLiteral(" from item_groups where id = :id"), group),
                 stored);
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        // Hiding, showing or moving the group to another layer marks the page its member lies on.
        // Name, script and the other flags mark the document alone.
        QCOMPARE(m_doc->pageRecord(memberPage)->previewState, marksMemberPage ? 1 : 0);
        // The open page holds no member of the group, so it stays unmarked even when the second
        // page is marked.
        QCOMPARE(m_doc->pageRecord(m_page)->previewState, 0);
        QVERIFY(m_host->calls.isEmpty());
    }

    // Uses the same rows, but fetches neither the stored value nor the page mark, because a
    // refused write may have no effect at all.
    void refusedGroupWritesChangeNothing_data() { groupWrites_data(); }

    void refusedGroupWritesChangeNothing()
    {
        QFETCH(QString, op);
        QFETCH(QString, column);
        QFETCH(QVariant, arg);
        // The group belongs to "pupil" while the teacher is signed in, so the owner check refuses
        // each write.
        const int group = insertGroupRow(QStringLiteral("pupil"));
        const QString select = QStringLiteral("select ") + column + QStringLiteral(" from item_groups where id = :id");
        const QVariant before = valueOf(select, group);
        settle();
        // With silent checks a refusal must not reach the window, which the empty call list below
        // confirms once queued calls have been delivered.
        m_doc->silentOwnerChecks = true;

        applyGroupWrite(*m_doc, op, group, arg);
        QCOMPARE(valueOf(select, group), before);
        // The column alone would not prove the refusal in the row "shown": hidden is 0 before, and
        // an accepted write would store 0 as well. The unchanged document state settles it.
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        scrivofilefixture::deliverQueued();
        QVERIFY(m_host->calls.isEmpty());
    }

    void groupWithoutMembersMarksOnlyTheDocument()
    {
        // A group without a creator can be changed by the signed-in user, like one made by
        // "Anonymous".
        const int group = insertGroupRow(QString());
        settle();
        m_doc->setGroupHidden(group, false);
        QCOMPARE(valueOf(QStringLiteral("select hidden from item_groups where id = :id"), group).toInt(), 1);
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        // Pages are marked through the items of the group. With none there, the open page stays
        // unmarked although the hidden column did change.
        QCOMPARE(m_doc->pageRecord(m_page)->previewState, 0);
    }

    void groupWritesIntoAnotherDocument()
    {
        const std::unique_ptr<OtherConnection> other = otherDocument(QStringLiteral("othergroups"));
        QSqlDatabase db = other->db();
        const int group = insertGroupRow(QString(), db);
        settle();
        // Passing a connection sends the write to that file. The change state belongs to the
        // document behind m_doc, whose own rows are untouched, so it has to stay 0.
        m_doc->setGroupName(group, QStringLiteral("there"), &db);
        m_doc->setGroupLayer(group, 9, &db);
        QCOMPARE(ScrivoFile::groupName(group, &db), QStringLiteral("there"));
        QCOMPARE(ScrivoFile::groupLayer(group, &db), 9);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        // In the open document this call would announce the album to the window. Through another
        // connection neither the creation nor the deletion below is announced.
        const int album = m_doc->createPhotoAlbum({}, QStringLiteral("elsewhere"), &db);
        QVERIFY(album > 0);
        QCOMPARE(ScrivoFile::photoAlbumName(album, &db), QStringLiteral("elsewhere"));
        QVERIFY(m_doc->deletePhotoAlbum(album, &db));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        scrivofilefixture::deliverQueued();
        QVERIFY(m_host->calls.isEmpty());
    }

    void newGroupTakesItsMembers()
    {
        const QList<int> members = {insertItemRow(m_page), insertItemRow(m_page), insertItemRow(m_page)};
        // This item lies on the same page but is missing from the list, so it shows that members
        // are taken by id and not by page.
        const int outsider = insertItemRow(m_page);
        settle();

        // The getters below show the order of the flags: deactivated is true and ignoreMove false.
        // The null connection stands for the open document and is spelled out just to reach the
        // sync id after it.
        const int group = m_doc->createGroup(members, 112, true, false, QStringLiteral("Tom's"),
                                             QStringLiteral("q.x('%2');"), nullptr, QByteArray("KEPTSYNC1"));
        QVERIFY(group > 0);
        QCOMPARE(ScrivoFile::groupName(group), QStringLiteral("Tom's"));
        QCOMPARE(ScrivoFile::groupScript(group), QStringLiteral("q.x('%2');"));
        QCOMPARE(ScrivoFile::groupLayer(group), 112);
        QVERIFY(ScrivoFile::groupDeactivated(group));
        QVERIFY(!ScrivoFile::groupIgnoreMove(group));
        QVERIFY(!ScrivoFile::groupLocked(group));
        QVERIFY(ScrivoFile::groupVisible(group));
        // The creator is not an argument; it is the signed-in user.
        QCOMPARE(ScrivoFile::groupCreatedBy(group), QStringLiteral("teacher"));
        QCOMPARE(valueOf(QStringLiteral("select sync_id from item_groups where id = :id"), group).toString(),
                 QStringLiteral("KEPTSYNC1"));
        for (int member : members)
            QCOMPARE(valueOf(QStringLiteral("select group_id from items where id = :id"), member).toInt(), group);
        QVERIFY(valueOf(QStringLiteral("select group_id from items where id = :id"), outsider).isNull());
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        // Grouping marks the document but not the page, unlike a later change of the group's
        // layer.
        QCOMPARE(m_doc->pageRecord(m_page)->previewState, 0);

        // An empty member list still makes the group, with a sync id of its own.
        const int empty = m_doc->createGroup({}, 3, false, true, QString(), QString());
        QVERIFY(empty > group);
        QVERIFY(ScrivoFile::groupIgnoreMove(empty));
        QVERIFY(!valueOf(QStringLiteral("select sync_id from item_groups where id = :id"), empty).toString().isEmpty());
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where group_id = %1").arg(empty)).toInt(), 0);
    }

    void failedGroupOrAlbumLeavesNoTrace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("failing");
        QTest::newRow("group row") << "group" << "before insert on item_groups";
        // The trigger fires for the second member alone, so the group row and the first member's
        // link have already been written when the statement fails. The %1 is filled in by the
        // test, once the item ids are known.
        QTest::newRow("second group member") << "group" << "before update of group_id on items when new.id = %1";
        QTest::newRow("album row") << "album" << "before insert on photo_albums";
        QTest::newRow("second album member") << "album" << "before update of album_id on items when new.id = %1";
    }

    void failedGroupOrAlbumLeavesNoTrace()
    {
        QFETCH(QString, kind);
        QFETCH(QString, failing);
        const QList<int> members = {insertItemRow(m_page), insertItemRow(m_page)};
        settle();
        // For example, if the second member has id 2, the condition becomes "when new.id = 2". The
        // other trigger texts have no marker and are passed as they are, since arg() on such a
        // text logs a warning.
        failOn(failing.contains(QLatin1String("%1")) ? failing.arg(members.at(1)) : failing);

        const bool group = kind == QLatin1String("group");
        const int id = group ? m_doc->createGroup(members, 112, false, false, QStringLiteral("g"), QString())
                             : m_doc->createPhotoAlbum(members, QStringLiteral("a"));
        // A failed creation gives 0, not the -1 of the insert helpers above, so callers can test
        // for an id greater than 0.
        QCOMPARE(id, 0);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from item_groups")).toInt(), 0);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from photo_albums")).toInt(), 0);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where group_id is not null "
                                              "or album_id is not null"))
                     .toInt(),
                 0);
        // The album and its first member had been written before the second one failed. The window
        // must not hear of them, so calls may go out just after the whole operation has succeeded.
        QCOMPARE(m_host->calls.count(QStringLiteral("albumCreated")), 0);
        QCOMPARE(m_host->calls.count(QStringLiteral("itemAlbumChanged")), 0);
    }

    void newAlbumTellsTheWindow()
    {
        const int a = insertItemRow(m_page);
        const int b = insertItemRow(m_page);
        settle();
        // The members are given in the reverse of their insertion order, so the log below can tell
        // list order from id order.
        const int album = m_doc->createPhotoAlbum({b, a}, QStringLiteral("Jana's trip"));
        QVERIFY(album > 0);
        QCOMPARE(ScrivoFile::photoAlbumName(album), QStringLiteral("Jana's trip"));
        QCOMPARE(ScrivoFile::photoAlbumCreatedBy(album), QStringLiteral("teacher"));
        QCOMPARE(valueOf(QStringLiteral("select album_id from items where id = :id"), a).toInt(), album);
        QCOMPARE(valueOf(QStringLiteral("select album_id from items where id = :id"), b).toInt(), album);
        // The window learns of the album first and of the items after it, so an item never names
        // an album the window has not heard of. The item calls follow the list: b, then a.
        QCOMPARE(m_host->log, (QStringList{QStringLiteral("albumCreated %1 [Jana's trip]").arg(album),
                                           QStringLiteral("itemAlbumChanged %1 %2").arg(b).arg(album),
                                           QStringLiteral("itemAlbumChanged %1 %2").arg(a).arg(album)}));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
    }

    // Runs an accepted, a failed and a refused rename on one document. It settles before each, so
    // marks and calls of one step do not count in the next.
    void renamingAnAlbum()
    {
        const int album = insertAlbumRow(QStringLiteral("Anonymous"));
        settle();
        m_doc->setPhotoAlbumName(album, QStringLiteral("O'Neil"));
        QCOMPARE(ScrivoFile::photoAlbumName(album), QStringLiteral("O'Neil"));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QCOMPARE(m_host->log, QStringList{QStringLiteral("photoAlbumRenamed %1 [O'Neil]").arg(album)});

        // A name the file did not take is not shown either.
        settle();
        failOn(QStringLiteral("before update on photo_albums"));
        m_doc->setPhotoAlbumName(album, QStringLiteral("lost"));
        QCOMPARE(ScrivoFile::photoAlbumName(album), QStringLiteral("O'Neil"));
        // Only the failed write itself is reported.
        QCOMPARE(m_host->calls, QStringList{QStringLiteral("reportWriteFailure")});

        // Another user's album keeps its name, silently while checks are silent.
        QVERIFY(documentExec(QStringLiteral("drop trigger failing_statement")));
        // The trigger is gone by now, so it is the owner check and not a failing statement that
        // keeps this name.
        const int foreign = insertAlbumRow(QStringLiteral("pupil"));
        settle();
        m_doc->silentOwnerChecks = true;
        m_doc->setPhotoAlbumName(foreign, QStringLiteral("mine"));
        QCOMPARE(ScrivoFile::photoAlbumName(foreign), QStringLiteral("album"));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QVERIFY(m_host->calls.isEmpty());
    }

    void deletingAnAlbum()
    {
        const int album = insertAlbumRow(QString());
        const int a = insertItemRow(m_page);
        const int b = insertItemRow(m_page);
        // There is no condition, so both items join the album.
        documentExec(QStringLiteral("update items set album_id = %1").arg(album));
        settle();

        QVERIFY(m_doc->deletePhotoAlbum(album));
        QCOMPARE(valueOf(QStringLiteral("select count(*) from photo_albums where id = :id"), album).toInt(), 0);
        // A null here also means the item row is still there, because a missing row would read as
        // "<no row>". Deleting an album lets its items go but does not delete them.
        QVERIFY(valueOf(QStringLiteral("select album_id from items where id = :id"), a).isNull());
        QVERIFY(valueOf(QStringLiteral("select album_id from items where id = :id"), b).isNull());
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        // One call covers the whole deletion. The released items are not announced one by one,
        // unlike the items of a new album.
        QCOMPARE(m_host->log, QStringList{QStringLiteral("photoAlbumDeleted %1").arg(album)});

        // An album that is not there: both statements change nothing, and the
        // window still hears of it.
        settle();
        // No album has this id, yet the call reports success.
        QVERIFY(m_doc->deletePhotoAlbum(album + 40));
        QCOMPARE(m_host->log, QStringList{QStringLiteral("photoAlbumDeleted %1").arg(album + 40)});
    }

    void failedOrRefusedAlbumDeleteKeepsEverything_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("failing");
        // An empty trigger text means that no statement is made to fail, so this row tests the
        // refusal by owner. The other two rows leave the owner empty, which passes the check, and
        // fail one statement each.
        QTest::newRow("another user's album") << "pupil" << "";
        QTest::newRow("items cannot leave") << "" << "before update of album_id on items";
        QTest::newRow("album row cannot go") << "" << "before delete on photo_albums";
    }

    void failedOrRefusedAlbumDeleteKeepsEverything()
    {
        QFETCH(QString, owner);
        QFETCH(QString, failing);
        const int album = insertAlbumRow(owner);
        const int item = insertItemRow(m_page);
        documentExec(QStringLiteral("update items set album_id = %1").arg(album));
        settle();
        // Silent checks are on in the failing rows too, which shows that they quiet refusals and
        // not failed writes.
        m_doc->silentOwnerChecks = true;
        if (!failing.isEmpty())
            failOn(failing);

        QVERIFY(!m_doc->deletePhotoAlbum(album));
        QCOMPARE(valueOf(QStringLiteral("select count(*) from photo_albums where id = :id"), album).toInt(), 1);
        // Either statement can be the one that fails, and what the other has changed must be
        // undone: the album row and the item's link stand or fall together.
        QCOMPARE(valueOf(QStringLiteral("select album_id from items where id = :id"), item).toInt(), album);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        // Only a failed write is reported, a refusal is not.
        QCOMPARE(m_host->calls, failing.isEmpty() ? QStringList() : QStringList{QStringLiteral("reportWriteFailure")});
    }
};

ZT_TEST_MAIN(TestGroupsAlbums)
#include "tst_groupsalbums.moc"
