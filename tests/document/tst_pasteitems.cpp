// Pasting items from the clipboard text of the copy command: only from the same
// document, copies moved by the offset (polygons by their points), lines that
// name no item skipped, copies of one group gathered in one new group, image
// maps taken along, and a paste that fails midway leaving nothing behind.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"

#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// Writes an item row directly with SQL on the default connection, so the tests control exactly
// what pasteItems() finds. Size, layer and sync id are the same for each row; the fixed sync id is
// what copiesMoveByTheOffset() later compares against. Returns the new id, or -1 if the statement
// fails.
int insertRow(int pageId, const QString &type, int left, int top, const QString &region = QString(),
              const QString &src = QString(), int groupId = 0, const QString &owner = QString(),
              const QString &name = QString())
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, region, src, "
                             "group_id, created_by, name, sync_id) "
                             "values(:pg, :type, :left, :top, 50, 40, 3, :region, :src, :group, :owner, :name, "
                             "'ORIGINAL1')"));
    q.bindValue(QStringLiteral(":pg"), pageId);
    q.bindValue(QStringLiteral(":type"), type);
    q.bindValue(QStringLiteral(":left"), left);
    q.bindValue(QStringLiteral(":top"), top);
    q.bindValue(QStringLiteral(":region"), region);
    q.bindValue(QStringLiteral(":src"), src);
    // A group id of 0 or less is stored as SQL null, so the row belongs to no group instead of
    // pointing to a group 0.
    q.bindValue(QStringLiteral(":group"), groupId > 0 ? QVariant(groupId) : QVariant(QVariant::Int));
    q.bindValue(QStringLiteral(":owner"), owner);
    q.bindValue(QStringLiteral(":name"), name);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

int maxItemId()
{
    // With no items, max(id) is null and toInt() makes it 0.
    return documentValue(QStringLiteral("select max(id) from items")).toInt();
}

int itemCount()
{
    return documentValue(QStringLiteral("select count(*) from items")).toInt();
}

} // namespace

// Each test, and each row of a table, runs between its own init() and cleanup(), with a document
// opened for a signed-in teacher. The usual path is to write rows with insertRow(), build the copy
// command's text with clipboard(), call pasteItems() and then read the rows back from the
// database. pasteItems() returns the id of the first copy, or -1 if nothing was pasted. Several
// tests rely on the copies getting consecutive ids in the order of the clipboard lines.
class TestPasteItems : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Declared after m_doc and therefore destroyed before it, the same order that cleanup()
    // follows.
    std::unique_ptr<RecordingHost> m_host;
    int m_page = -1;

    // The copy command's text for the rows.
    QString clipboard(const QList<int> &ids) const
    {
        // The first line names the document's file, which pasteItems() compares with its own
        // document. The item lines follow without a separator, so idTypeLine() has to bring its
        // own line end. The rows must still exist when this is called, because each line is built
        // from the row read by its id.
        QString text = m_doc->fileName() + QLatin1Char('\n');
        for (int id : ids)
            text += ScrivoFile::selectItemsById(id).idTypeLine();
        return text;
    }

private slots:
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("paste"), QStringLiteral("p"));
        // The page that is current right after opening. insertRow() puts the originals here, and
        // copies land here unless a test changes the page.
        m_page = m_doc->actPageId();
        m_host.reset(new RecordingHost);
    }

    void cleanup()
    {
        // The host goes first, then the document, and the sign-out comes last, so the login lasts
        // as long as the document is open.
        m_host.reset();
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    void copiesMoveByTheOffset_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("src");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("copiedRegion");
        // Rows without a region start at left and top 100, so an offset of 10 gives 110. Rows with
        // a region start at 0, and their left and top stay 0 because the points take the offset.
        QTest::newRow("rectangle") << "rect" << "" << "" << 10 << 110 << 110 << "";
        QTest::newRow("rectangle, no offset") << "rect" << "" << "" << 0 << 100 << 100 << "";
        // Polygon rows keep their points in page coordinates at left and top 0.
        QTest::newRow("polygon by its points")
            << "poly" << "0,0;20,0;20,20" << "" << 10 << 0 << 0 << "10,10;30,10;30,30";
        // Points may have decimals and may end up negative: with -5, 5.5,7 becomes 0.5,2 and
        // 100,-2 becomes 95,-7.
        QTest::newRow("polyline, negative offset")
            << "polyline" << "5.5,7;100,-2" << "" << -5 << 0 << 0 << "0.5,2;95,-7";
        // A path is moved by its position, which the polygon row does not keep.
        QTest::newRow("path polygon keeps its points")
            << "poly" << "0,0;20,0" << "##PATH##M 0 0 L 20 0" << 10 << 0 << 0 << "0,0;20,0";
    }

    // A curve of the curve tool: a polyline whose script holds its path,
    // relative to its position. The copy lies beside it, not in the page's
    // top left corner, and keeps its path.
    void curvesMoveByTheirPosition_data()
    {
        QTest::addColumn<int>("offset");
        QTest::newRow("pasted with the offset") << 5;
        QTest::newRow("pasted in place") << 0;
    }

    // The region stays empty here, so the type polyline alone does not decide how a copy moves.
    // With offset 5 the position goes from 240,130 to 245,135, while the script must come through
    // unchanged: its points are relative, and shifting them as well would move the curve twice.
    void curvesMoveByTheirPosition()
    {
        QFETCH(int, offset);
        const QString path = QStringLiteral("##PATH##10,-5#20,-10#30,0#");
        const int original = insertRow(m_page, QStringLiteral("polyline"), 240, 130);
        // insertRow() has no parameter for the script, so it is added to the row afterwards.
        documentExec(QStringLiteral("update items set script = '%1' where id = %2").arg(path).arg(original));

        const int copy = m_doc->pasteItems(clipboard({original}), offset);
        QVERIFY(copy > original);
        const zt::FileItem row = ScrivoFile::selectItemsById(copy);
        QCOMPARE(row.type, QStringLiteral("polyline"));
        QCOMPARE(row.left, 240 + offset);
        QCOMPARE(row.top, 130 + offset);
        QCOMPARE(row.script, path);
        QCOMPARE(ScrivoFile::selectItemsById(original).left, 240);
    }

    void copiesMoveByTheOffset()
    {
        QFETCH(QString, type);
        QFETCH(QString, region);
        QFETCH(QString, src);
        QFETCH(int, offset);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(QString, copiedRegion);
        // Mirrors how the rows are stored: with a region the position is 0, without one it is 100.
        // The expected left and top in the table are based on these values.
        const int at = region.isEmpty() ? 100 : 0;
        // The original belongs to pupil while the teacher is signed in, so a copy that merely took
        // over the owner would fail the check below.
        const int original = insertRow(m_page, type, at, at, region, src, 0, QStringLiteral("pupil"));

        const int copy = m_doc->pasteItems(clipboard({original}), offset);
        QVERIFY(copy > original);
        const zt::FileItem row = ScrivoFile::selectItemsById(copy);
        QCOMPARE(row.type, type);
        QCOMPARE(row.pgId, m_page);
        QCOMPARE(row.left, left);
        QCOMPARE(row.top, top);
        // An empty expectation means that the row has no points to compare.
        if (!copiedRegion.isEmpty())
            QCOMPARE(row.region, copiedRegion);
        // The copy is the paster's own, with a sync id of its own.
        QCOMPARE(row.createdBy, QStringLiteral("teacher"));
        // Both checks are needed, because an empty sync id would also differ from the original's.
        QVERIFY(!row.syncId.isEmpty());
        QVERIFY(row.syncId != QByteArray("ORIGINAL1"));
        // The original stays where it was.
        const zt::FileItem old = ScrivoFile::selectItemsById(original);
        QCOMPARE(old.left, at);
        QCOMPARE(old.region, region);
    }

    void copiesGoToTheCurrentPage()
    {
        documentExec(QStringLiteral("insert into pages(doc_id, ord) values(1, 2)"));
        // The page was added by plain SQL, so the page cache has to be reloaded before
        // setActPage() can find it.
        m_doc->reloadPageCache();
        const int second = documentValue(QStringLiteral("select id from pages where ord = 2")).toInt();
        const int original = insertRow(m_page, QStringLiteral("ellipse"), 1, 2);
        // The original was written to the first page before this switch. The copy has to follow
        // the page that is current at the time of pasting, not the page of its original.
        QVERIFY(m_doc->setActPage(second) >= 0);
        const int copy = m_doc->pasteItems(clipboard({original}), 0);
        QVERIFY(copy > 0);
        QCOMPARE(ScrivoFile::selectItemsById(copy).pgId, second);
    }

    void clipboardsThatPasteNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("prefixWithFileName");
        // The item line is valid once %1 holds the real id, so the foreign file name is the only
        // reason for the refusal.
        QTest::newRow("another document's file") << "/elsewhere/other.zt\n%1:rect\n" << false;
        QTest::newRow("file name only") << "" << true;
        QTest::newRow("empty text") << "" << false;
        // The leading line break ends the file name put in front. Among the lines after it are
        // ones without an id, with letters for an id, with zero, with a negative id, and with the
        // id of an existing item but no colon after it.
        QTest::newRow("no usable line") << "\n:rect\nabc:rect\n0:rect\n-%1:rect\n%1\n 99999:rect" << true;
    }

    void clipboardsThatPasteNothing()
    {
        QFETCH(QString, text);
        QFETCH(bool, prefixWithFileName);
        const int original = insertRow(m_page, QStringLiteral("rect"), 1, 2);
        // The id is filled in before the file name is prepended, so the replacement never touches
        // the file name.
        QString clip = QString(text).replace(QLatin1String("%1"), QString::number(original));
        if (prefixWithFileName)
            clip.prepend(m_doc->fileName());
        // Counted after the original is in place, so a single copy made in spite of the -1 would
        // show.
        const int before = itemCount();
        QCOMPARE(m_doc->pasteItems(clip, 10), -1);
        QCOMPARE(itemCount(), before);
    }

    void unusableLinesAreSkipped()
    {
        const int a = insertRow(m_page, QStringLiteral("rect"), 1, 2);
        const int b = insertRow(m_page, QStringLiteral("line"), 3, 4);
        const int gone = insertRow(m_page, QStringLiteral("rect"), 5, 6);
        // The deleted row leaves an id that is well formed but names no item, a different case
        // from the unreadable lines.
        documentExec(QStringLiteral("delete from items where id = %1").arg(gone));
        // Only the number before the colon picks the item. The line for a ends in other words than
        // its type and is still pasted as a rect, since the type comes from the stored row. A
        // letter before the number spoils the line.
        const QString clip = m_doc->fileName() + QStringLiteral("\n:rect\nx") + QString::number(a)
            + QStringLiteral(":rect\n") + QString::number(gone) + QStringLiteral(":rect\n") + QString::number(a)
            + QStringLiteral(":whatever follows\n\n") + QString::number(b) + QStringLiteral(":line\n");
        const int first = m_doc->pasteItems(clip, 0);
        const int last = maxItemId();
        // A difference of 1 means exactly two copies, one for a and one for b; a skipped line must
        // neither end the paste nor use up an id.
        QCOMPARE(last - first, 1);
        QCOMPARE(ScrivoFile::selectItemsById(first).type, QStringLiteral("rect"));
        QCOMPARE(ScrivoFile::selectItemsById(last).type, QStringLiteral("line"));
        QCOMPARE(ScrivoFile::selectItemsById(first).left, 1);
    }

    void groupsArePastedAsNewGroups()
    {
        // The doubled quotes are SQL escapes, so the stored name has a single one. The %1 in the
        // script has to survive as ordinary text, which it would not if the copied script passed
        // through a later arg() call.
        QVERIFY(documentExec(QStringLiteral("insert into item_groups(id, name, layer, hidden, locked, deactivated, "
                                            "ignore_move, script, created_by) "
                                            "values(5, 'Ann''s group', 7, 1, 1, 1, 1, 'q.go(''%1'');', 'pupil')")));
        QVERIFY(documentExec(QStringLiteral("insert into item_groups(id, name, layer, created_by) "
                                            "values(3, 'small', 2, '')")));
        const int a = insertRow(m_page, QStringLiteral("rect"), 1, 1, QString(), QString(), 5);
        const int loose = insertRow(m_page, QStringLiteral("rect"), 2, 2);
        const int b = insertRow(m_page, QStringLiteral("ellipse"), 3, 3, QString(), QString(), 5);
        const int c = insertRow(m_page, QStringLiteral("line"), 4, 4, QString(), QString(), 3);

        // The ungrouped item sits between the two members of group 5, so gathering copies by
        // neighbouring lines would not be enough to pass.
        const int first = m_doc->pasteItems(clipboard({a, loose, b, c}), 10);
        QVERIFY(first > c);
        const int copyA = first, copyLoose = first + 1, copyB = first + 2, copyC = first + 3;
        // The highest id is that of the fourth copy, so nothing was inserted beyond the four
        // lines.
        QCOMPARE(maxItemId(), copyC);

        const int bigGroup = ScrivoFile::selectItemsById(copyA).groupId;
        // 5 is the highest group id before the paste, so anything above it is a group made by the
        // paste.
        QVERIFY(bigGroup > 5);
        QCOMPARE(ScrivoFile::selectItemsById(copyB).groupId, bigGroup);
        // Either 0 or a negative number is accepted as having no group.
        QVERIFY(ScrivoFile::selectItemsById(copyLoose).groupId <= 0);
        const int smallGroup = ScrivoFile::selectItemsById(copyC).groupId;
        QVERIFY(smallGroup > 5 && smallGroup != bigGroup);
        // Groups are made in ascending order of the old group ids.
        QVERIFY(smallGroup < bigGroup);

        // Name, script and behaviour come along; layer, visibility and lock do not.
        QCOMPARE(ScrivoFile::groupName(bigGroup), QStringLiteral("Ann's group"));
        QCOMPARE(ScrivoFile::groupScript(bigGroup), QStringLiteral("q.go('%1');"));
        QVERIFY(ScrivoFile::groupDeactivated(bigGroup));
        QVERIFY(ScrivoFile::groupIgnoreMove(bigGroup));
        QCOMPARE(ScrivoFile::groupLayer(bigGroup), 112);
        QVERIFY(ScrivoFile::groupVisible(bigGroup));
        QVERIFY(!ScrivoFile::groupLocked(bigGroup));
        QCOMPARE(ScrivoFile::groupCreatedBy(bigGroup), QStringLiteral("teacher"));
        QCOMPARE(ScrivoFile::groupName(smallGroup), QStringLiteral("small"));
        // Both new groups have layer 112 although the old ones were on 7 and 2, so the value does
        // not depend on the copied group.
        QCOMPARE(ScrivoFile::groupLayer(smallGroup), 112);
        // The originals keep their groups.
        QCOMPARE(ScrivoFile::selectItemsById(a).groupId, 5);
        QCOMPARE(ScrivoFile::selectItemsById(b).groupId, 5);
    }

    void imageMapsComeAlong()
    {
        const int image = insertRow(m_page, QStringLiteral("image"), 0, 0, QString(), QStringLiteral("images/a.png"));
        QVERIFY(documentExec(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, "
                                            "action_group, ord) values(%1, '0,0;5,0;5,5', '7', 1, '0', 1)")
                                 .arg(image)));
        QVERIFY(documentExec(QStringLiteral("insert into image_maps(image_id, region, action_id, action_type, "
                                            "action_group, ord) values(%1, '1,1;2,2;3,1', '8', 1, '0', 2)")
                                 .arg(image)));
        const int copy = m_doc->pasteItems(clipboard({image}), 10);
        QVERIFY(copy > image);
        // The inner select sorts by ord, so the joined text checks the order of the areas as well
        // as their points. The points are expected unchanged despite the offset of 10.
        QCOMPARE(documentValue(QStringLiteral("select group_concat(region, '|') from "
                                              "(select region from image_maps where image_id = %1 order by ord)")
                                   .arg(copy))
                     .toString(),
                 QStringLiteral("0,0;5,0;5,5|1,1;2,2;3,1"));
        // The areas are copied, not handed over: the original still has its two.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from image_maps where image_id = %1").arg(image)).toInt(),
                 2);
    }

    void aPasteThatFailsMidwayLeavesNothing()
    {
        QVERIFY(documentExec(QStringLiteral("insert into item_groups(id, name, layer) values(5, 'g', 7)")));
        const int a = insertRow(m_page, QStringLiteral("rect"), 1, 1, QString(), QString(), 5);
        const int b = insertRow(m_page, QStringLiteral("rect"), 2, 2, QString(), QString(), 5, QString(),
                                QStringLiteral("bad"));
        const int c = insertRow(m_page, QStringLiteral("rect"), 3, 3);
        // The trigger is created after the originals, since it would also refuse the insert of b
        // itself. Because b is second on the clipboard, the copy of a is already written when the
        // failure comes. In SQLite, raise(abort) undoes only the failing statement, so
        // pasteItems() has to take back the earlier copy itself.
        QVERIFY(documentExec(QStringLiteral("create temp trigger failing_statement before insert on items "
                                            "when new.name = 'bad' "
                                            "begin select raise(abort, 'refused by the test'); end;")));
        const int items = itemCount();
        QCOMPARE(m_doc->pasteItems(clipboard({a, b, c}), 10), -1);
        QCOMPARE(itemCount(), items);
        // Only the original group 5 may remain; a new group left without items would make this 2.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from item_groups")).toInt(), 1);

        // A failing group takes the copies back too.
        QVERIFY(documentExec(QStringLiteral("drop trigger failing_statement")));
        // The same trigger name is used again, which is why the first one has to be dropped before
        // this statement. This time the item inserts go through and the refusal comes from
        // creating the new group for a.
        QVERIFY(documentExec(QStringLiteral("create temp trigger failing_statement before insert on item_groups "
                                            "begin select raise(abort, 'refused by the test'); end;")));
        QCOMPARE(m_doc->pasteItems(clipboard({c, a}), 10), -1);
        QCOMPARE(itemCount(), items);
    }
};

ZT_TEST_MAIN(TestPasteItems)
#include "tst_pasteitems.moc"
