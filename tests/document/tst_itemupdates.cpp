// Item column reads and updates of the open document: the writes of single
// columns with their owner check, change marks and window calls; paths, region
// texts and word positions; the whole-row update; undo of an update; writes
// through another document's connection.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/database/documentschema.h"
#include "document/records/fileitem.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QLocale>
#include <QSqlQuery>
#include <climits>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// A column name cannot be bound as a value, so it is joined into the statement; the id is bound.
// The text "<no row>" keeps a missing row or a failed statement apart from a column that is NULL,
// which comes back as a null value.
QVariant columnOf(int id, const QString &column, const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select ") + column + QStringLiteral(" from items where id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// Writes behind the document's back: no owner check, no change mark, no window call. Tests use it
// to prepare a state and call settle() afterwards. A failed QVERIFY2 leaves only this helper, not
// the test.
void setColumn(int id, const QString &column, const QVariant &value,
               const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("update items set ") + column + QStringLiteral(" = :v where id = :id"));
    q.bindValue(QStringLiteral(":v"), value);
    q.bindValue(QStringLiteral(":id"), id);
    QVERIFY2(q.exec(), qPrintable(column));
}

// A row of the type on the page, written with plain SQL.
int insertRow(const QString &type, int pageId, const QString &owner = QString(),
              const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    // Several tests count on these numbers: undoing a move has to bring back 10 and 20, and the
    // word positions of a text are first made for the width 300. An owner that is left out is
    // bound as a null text, and such rows can be written by the tests' user.
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                             "created_by) values(:pg, :type, 10, 20, 300, 50, 112, '', :owner)"));
    q.bindValue(QStringLiteral(":pg"), pageId);
    q.bindValue(QStringLiteral(":type"), type);
    q.bindValue(QStringLiteral(":owner"), owner);
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

// Runs one of the single-column writes by name.
void applyWrite(ScrivoFile &doc, const QString &op, int id, const QVariant &arg)
{
    // Taken for every write, also for those without a text. For lockItem, unlockItem and
    // clearItemSrc2 the argument is an invalid value, which gives an empty text that is not used.
    // A name missing from the chain below ends in QFAIL, so a misspelt data row cannot pass
    // unnoticed.
    const QString text = arg.toString();
    if (op == QLatin1String("setItemName"))
        doc.setItemName(id, text);
    else if (op == QLatin1String("setItemScript"))
        doc.setItemScript(id, text);
    else if (op == QLatin1String("setItemHref"))
        doc.setItemHref(id, text);
    else if (op == QLatin1String("setItemDeactivated"))
        doc.setItemDeactivated(id, arg.toBool());
    else if (op == QLatin1String("setItemIgnoreMove"))
        doc.setItemIgnoreMove(id, arg.toBool());
    else if (op == QLatin1String("lockItem"))
        doc.lockItem(id);
    else if (op == QLatin1String("unlockItem"))
        doc.unlockItem(id);
    else if (op == QLatin1String("setItemRegion"))
        doc.setItemRegion(id, text);
    else if (op == QLatin1String("clearItemSrc2"))
        doc.clearItemSrc2(id);
    else if (op == QLatin1String("setItemLayer"))
        doc.setItemLayer(id, arg.toInt());
    else if (op == QLatin1String("setItemExposeLayer"))
        doc.setItemExposeLayer(id, arg.toInt());
    else if (op == QLatin1String("setItemBrushColor"))
        doc.setItemBrushColor(id, text);
    else if (op == QLatin1String("setItemPenColor"))
        doc.setItemPenColor(id, text);
    else if (op == QLatin1String("setItemPenWidth"))
        doc.setItemPenWidth(id, arg.toInt());
    else if (op == QLatin1String("setItemPenStyle"))
        doc.setItemPenStyle(id, arg.toInt());
    else if (op == QLatin1String("setItemAngle"))
        doc.setItemAngle(id, arg.toInt());
    else if (op == QLatin1String("setItemZoom"))
        doc.setItemZoom(id, text);
    else if (op == QLatin1String("setItemHidden"))
        doc.setItemHidden(id, arg.toBool());
    else if (op == QLatin1String("setItemMeasure"))
        doc.setItemMeasure(id, arg.toBool());
    else if (op == QLatin1String("setItemKeepAspectRatio"))
        doc.setItemKeepAspectRatio(id, arg.toBool());
    else if (op == QLatin1String("setItemProp"))
        doc.setItemProp(id, text);
    else
        QFAIL(qPrintable(QStringLiteral("unknown write ") + op));
}

} // namespace

// A test prepares rows with plain SQL, calls settle(), performs a write of the document and then
// compares four things: the stored column, the document's change state, the page's preview mark
// and the recorded window calls. Rows of "teacher" or of nobody may be written, rows of "pupil"
// may not.
class TestItemUpdates : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Stands in for the window. calls holds the bare names of the calls, log the same with their
    // arguments, so tests compare whichever they need.
    std::unique_ptr<RecordingHost> m_host;
    int m_page = -1;

    // A clean start for one write: saved, the page's preview mark cleared, no
    // calls recorded.
    void settle()
    {
        // The order matters. The save resets the change state, then queued calls are delivered,
        // and only after that are the mark and the lists cleared; a call delivered later would be
        // counted as coming from the tested write.
        QVERIFY(m_doc->commit());
        scrivofilefixture::deliverQueued();
        m_doc->pageRecord(m_page)->previewState = 0;
        m_host->calls.clear();
        m_host->log.clear();
    }

    // settle() puts the state to 0, so a 1 here was set by a write made since then.
    bool pageMarked() const { return m_doc->pageRecord(m_page)->previewState == 1; }

    // A second document file on a connection of its own, as a merge opens it.
    static std::unique_ptr<OtherConnection> otherDocument(const QString &name)
    {
        // The caller owns the connection and holds just one at a time, as they all share the name
        // "otherdoc".
        std::unique_ptr<OtherConnection> other(new OtherConnection(
            TestEnv::freshDir(name) + QStringLiteral("/o.zt"), QStringLiteral("otherdoc")));
        // The file is new and empty; without the schema there would be no items table to insert
        // into.
        zt::createDocumentSchema(other->db());
        return other;
    }

private slots:
    // The preferences are loaded from cleared settings, and the user is set before the document is
    // opened. The host comes last, after the page id has been taken from the new document.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        // The name is what the owner checks compare with created_by, so "teacher" in insertRow()
        // means an own row and "pupil" a foreign one.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("updates")) + QStringLiteral("/u.zt"),
                                   zt::DocumentRecord()));
        m_page = m_doc->actPageId();
        m_host.reset(new RecordingHost);
    }

    // Takes things down in the reverse order: the host goes while the document still exists, then
    // the document, then the login.
    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
        // regionTextsIgnoreTheLocale() changes the default for the whole process. Resetting it
        // here works even if that test stops at a failed comparison.
        QLocale::setDefault(QLocale::c());
    }

    // One table for three tests: the allowed write, the refused one and the one for an id without
    // a row. Each reads the columns it needs, so a new write added here is covered in all three
    // cases, provided applyWrite() knows its name.
    void columnWrites_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QVariant>("arg");
        QTest::addColumn<QVariant>("stored");
        // Marked before the statement, so also for an id without a row.
        QTest::addColumn<bool>("marksBefore");
        // The item's page is marked (its preview renewed), not only the document.
        QTest::addColumn<bool>("marksPage");
        // The window call, %1 standing for the id; empty for none.
        QTest::addColumn<QString>("call");

        // An invalid value. As arg it marks a write that takes no argument; the same kind of value
        // in the stored column stands for NULL.
        const QVariant none;
        // The brackets belong to the way the host logs a text. The apostrophe shows that the value
        // reaches the column and the window unchanged.
        QTest::newRow("name") << "setItemName" << "name" << QVariant("old") << QVariant("it's mine")
                              << QVariant("it's mine") << false << false << "setSceneItemName %1 [it's mine]";
        // A script has no effect on the page's picture, so only the document is marked and the
        // window is not called.
        QTest::newRow("script") << "setItemScript" << "script" << QVariant("") << QVariant("q.say('a');")
                                << QVariant("q.say('a');") << true << false << "";
        QTest::newRow("href") << "setItemHref" << "href" << QVariant("") << QVariant("https://example.org/?a='b'")
                              << QVariant("https://example.org/?a='b'") << false << false << "";
        // With its counterpart below, the flag is tried in both directions, each starting from the
        // opposite value, so a write that did nothing would be noticed.
        QTest::newRow("deactivated") << "setItemDeactivated" << "deactivated" << QVariant(0) << QVariant(true)
                                     << QVariant(1) << true << false << "";
        QTest::newRow("activated") << "setItemDeactivated" << "deactivated" << QVariant(1) << QVariant(false)
                                   << QVariant(0) << true << false << "";
        QTest::newRow("ignore move") << "setItemIgnoreMove" << "ignore_move" << QVariant(0) << QVariant(true)
                                     << QVariant(1) << true << false << "";
        // The stored name is "anonymous", although the login is "teacher"; wholeRowUpdate()
        // expects the same for a locked record.
        QTest::newRow("lock") << "lockItem" << "locked_by" << QVariant("") << none << QVariant("anonymous")
                              << true << false << "";
        // The lock is held by another name, and it is lifted all the same: what counts for the
        // permission is the owner of the row, not the holder of the lock.
        QTest::newRow("unlock") << "unlockItem" << "locked_by" << QVariant("pupil") << none << QVariant("")
                                << true << false << "";
        // The text is not a valid point list. It is stored and passed on as it is, so this write
        // does not parse it.
        QTest::newRow("region") << "setItemRegion" << "region" << QVariant("0,0") << QVariant("1,2;3'x,4")
                                << QVariant("1,2;3'x,4") << false << true << "itemRegionChanged %1 [1,2;3'x,4]";
        // Cleared means NULL here, not an empty text, which is why columnWrites() has a separate
        // branch for it.
        QTest::newRow("src2 cleared") << "clearItemSrc2" << "src2" << QVariant("<p>x</p>") << none
                                      << QVariant() << false << true << "";
        // Layers may be negative; the value is not moved into a range.
        QTest::newRow("layer") << "setItemLayer" << "layer" << QVariant(112) << QVariant(-7) << QVariant(-7)
                               << false << true << "";
        QTest::newRow("expose layer") << "setItemExposeLayer" << "expose_layer" << QVariant(0) << QVariant(3)
                                      << QVariant(3) << false << true << "";
        // The eight digits, with the transparency in front, are kept in the column and in the
        // call.
        QTest::newRow("brush colour") << "setItemBrushColor" << "brush_color" << QVariant("") << QVariant("#80ff0000")
                                      << QVariant("#80ff0000") << false << true
                                      << "itemBrushColorChanged %1 [#80ff0000]";
        QTest::newRow("pen colour") << "setItemPenColor" << "pen_color" << QVariant("") << QVariant("blue")
                                    << QVariant("blue") << false << true << "itemPenColorChanged %1 [blue]";
        QTest::newRow("pen width") << "setItemPenWidth" << "pen_width" << QVariant(1) << QVariant(6) << QVariant(6)
                                   << false << true << "";
        QTest::newRow("pen style") << "setItemPenStyle" << "pen_style" << QVariant(1) << QVariant(3) << QVariant(3)
                                   << false << true << "";
        QTest::newRow("angle") << "setItemAngle" << "angle" << QVariant(0) << QVariant(-45) << QVariant(-45)
                               << false << true << "";
        QTest::newRow("zoom") << "setItemZoom" << "zoom" << QVariant("") << QVariant("2:3&x")
                              << QVariant("2:3&x") << false << true << "";
        // The argument says whether the item is visible, while the column says whether it is
        // hidden, so the value is turned round: false is stored as 1. The call carries the visible
        // state, therefore 0.
        QTest::newRow("hide") << "setItemHidden" << "hidden" << QVariant(0) << QVariant(false) << QVariant(1)
                              << false << true << "itemHiddenChanged %1 0";
        // The other direction of the same reversal: true is stored as 0, and the window is told 1.
        QTest::newRow("show") << "setItemHidden" << "hidden" << QVariant(1) << QVariant(true) << QVariant(0)
                              << false << true << "itemHiddenChanged %1 1";
        QTest::newRow("measure") << "setItemMeasure" << "measure" << QVariant(0) << QVariant(true) << QVariant(1)
                                 << false << true << "";
        // Starts at 1, so that storing 0 is a real change.
        QTest::newRow("keep aspect ratio") << "setItemKeepAspectRatio" << "keep_aspect_ratio" << QVariant(1)
                                           << QVariant(false) << QVariant(0) << false << true << "";
        // The bar, the colon and the apostrophe have to survive unchanged; the text is not taken
        // apart on its way to the column.
        QTest::newRow("prop") << "setItemProp" << "prop" << QVariant("") << QVariant("a|b:c'd")
                              << QVariant("a|b:c'd") << false << true << "";
    }

    void columnWrites()
    {
        QFETCH(QString, op);
        QFETCH(QString, column);
        QFETCH(QVariant, before);
        QFETCH(QVariant, arg);
        QFETCH(QVariant, stored);
        QFETCH(bool, marksPage);
        QFETCH(QString, call);
        // The owner is the logged-in user, so the write is allowed.
        const int id = insertRow(QStringLiteral("rect"), m_page, QStringLiteral("teacher"));
        setColumn(id, column, before);
        // Has to come after the row is prepared and before the write, so that the state and the
        // calls compared below belong to the write alone.
        settle();

        applyWrite(*m_doc, op, id, arg);
        // An invalid expected value stands for NULL. It is tested separately because NULL read
        // from the column is a null value, not an invalid one.
        if (stored.isValid())
            QCOMPARE(columnOf(id, column), stored);
        else
            QVERIFY(columnOf(id, column).isNull());
        // Each of these writes marks the document, including those that leave the page's preview
        // alone.
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QCOMPARE(pageMarked(), marksPage);
        // The whole log is compared, so an additional call fails the test as much as a missing
        // one.
        const QStringList expected = call.isEmpty() ? QStringList() : QStringList{call.arg(id)};
        QCOMPARE(m_host->log, expected);
    }

    void refusedWriteDoesNothing_data() { columnWrites_data(); }

    void refusedWriteDoesNothing()
    {
        QFETCH(QString, op);
        QFETCH(QString, column);
        QFETCH(QVariant, before);
        QFETCH(QVariant, arg);
        // The only difference from columnWrites() is the owner, so a write that takes effect here
        // has skipped its owner check.
        const int id = insertRow(QStringLiteral("rect"), m_page, QStringLiteral("pupil"));
        setColumn(id, column, before);
        settle();
        // Set for the refused write; no answerer for a message box is installed in these tests.
        m_doc->silentOwnerChecks = true;

        applyWrite(*m_doc, op, id, arg);
        // The column still has the prepared value, and neither the document nor the page is
        // marked. This also holds for the writes that mark before their statement: the owner check
        // comes before the mark.
        QCOMPARE(columnOf(id, column), before);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QVERIFY(!pageMarked());
        QVERIFY(m_host->log.isEmpty());
    }

    void missingIdWritesAndShowsNothing_data() { columnWrites_data(); }

    // An id without a row passes the owner check and its statement runs,
    // changing nothing. The writes that mark before the statement mark the
    // document; the name and the link mark after a statement that ran, so they
    // mark it too, and the name is still told to the window. The writes of the
    // item's page find no page and do nothing more.
    void missingIdWritesAndShowsNothing()
    {
        QFETCH(QString, op);
        QFETCH(QVariant, arg);
        QFETCH(bool, marksBefore);
        QFETCH(QString, call);
        // These two writes mark the document after a statement that ran, and a statement that
        // meets no row still counts as having run.
        const bool afterStatement = op == QLatin1String("setItemName") || op == QLatin1String("setItemHref");
        const int id = insertRow(QStringLiteral("rect"), m_page);
        const qint64 rowsBefore = documentValue(QStringLiteral("select count(*) from items")).toLongLong();
        settle();

        // Only a few rows exist, so an id 100 higher has none.
        applyWrite(*m_doc, op, id + 100, arg);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items")).toLongLong(), rowsBefore);
        // The condition reads as (marksBefore or afterStatement) ? 1 : 0. For lockItem the first
        // part is true and gives 1, for setItemName the second; for setItemLayer both are false
        // and the document stays at 0.
        QCOMPARE(m_doc->unsavedChangeState(), marksBefore || afterStatement ? 1 : 0);
        QVERIFY(!pageMarked());
        // setItemHref has no window call in the table, so in effect only the name is told here,
        // with the id that has no row. Colours, the region and visibility are not told, although
        // columnWrites() expects calls for them.
        const QStringList expected =
            afterStatement && !call.isEmpty() ? QStringList{call.arg(id + 100)} : QStringList();
        QCOMPARE(m_host->log, expected);
    }

    // The result tells the caller whether the row could be touched: true for the own row, which
    // gets its updated_on, false for the foreign one.
    void touchItemReportsWhetherItRan()
    {
        const int own = insertRow(QStringLiteral("rect"), m_page, QStringLiteral("teacher"));
        const int foreign = insertRow(QStringLiteral("rect"), m_page, QStringLiteral("pupil"));
        m_doc->silentOwnerChecks = true;
        settle();
        QVERIFY(m_doc->touchItem(own));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QVERIFY(!columnOf(own, QStringLiteral("updated_on")).isNull());
        // Brings the change state back to 0; otherwise the 1 left by the first touch would hide
        // what the refused one does.
        settle();
        QVERIFY(!m_doc->touchItem(foreign));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
    }

    // The two coordinates are written as one step, so a single undo brings both back and a single
    // redo sets both again.
    void positionWriteCallsAndUndoes()
    {
        const int id = insertRow(QStringLiteral("rect"), m_page);
        settle();
        m_doc->setItemPos(id, -30, 45);
        QCOMPARE(columnOf(id, QStringLiteral("left")).toInt(), -30);
        QCOMPARE(columnOf(id, QStringLiteral("top")).toInt(), 45);
        QVERIFY(pageMarked());
        // One call carries both values, not one call for each coordinate.
        QCOMPARE(m_host->log, QStringList{QStringLiteral("itemGeometryChanged %1 -30 45").arg(id)});

        // Emptied so that the restoring call looked for below can come only from the undo.
        m_host->log.clear();
        // Both undoStep() and redoStep() give 0 when there was nothing to do. The values expected
        // afterwards are those from insertRow(), 10 and 20.
        QVERIFY(m_doc->undoStep(false) != 0);
        QCOMPARE(columnOf(id, QStringLiteral("left")).toInt(), 10);
        QCOMPARE(columnOf(id, QStringLiteral("top")).toInt(), 20);
        // Only the presence of the call is tested, as an undo may tell the window more than this.
        QVERIFY(m_host->log.contains(QStringLiteral("itemRowRestored %1").arg(id)));

        QVERIFY(m_doc->redoStep() != 0);
        QCOMPARE(columnOf(id, QStringLiteral("left")).toInt(), -30);
        QCOMPARE(columnOf(id, QStringLiteral("top")).toInt(), 45);
    }

    void snapAndLimits()
    {
        const int id = insertRow(QStringLiteral("rect"), m_page);
        // Writes four columns in one call: mark, target, accept and revoke. The apostrophe checks
        // that the texts are stored unchanged.
        m_doc->setItemSnap(id, 3, 2, QStringLiteral("a'b"), QStringLiteral("1"));
        QCOMPARE(columnOf(id, QStringLiteral("snap_mark")).toInt(), 3);
        QCOMPARE(columnOf(id, QStringLiteral("snap_target")).toInt(), 2);
        QCOMPARE(columnOf(id, QStringLiteral("snap_accept")).toString(), QStringLiteral("a'b"));
        QCOMPARE(columnOf(id, QStringLiteral("snap_revoke")).toString(), QStringLiteral("1"));
        // Replaces just the two rule texts; the mark 3 from the call before has to stay, as the
        // last comparison shows.
        m_doc->setItemSnapRules(id, QStringLiteral("5:7"), QString());
        QCOMPARE(columnOf(id, QStringLiteral("snap_accept")).toString(), QStringLiteral("5:7"));
        QCOMPARE(columnOf(id, QStringLiteral("snap_revoke")).toString(), QString(""));
        QCOMPARE(columnOf(id, QStringLiteral("snap_mark")).toInt(), 3);

        // The snap writes came before, so the marks are cleared here and the page mark tested
        // below belongs to setItemLimits().
        settle();
        zt::FileItem item;
        // The limits come as a record, which has to carry the id and the page itself, since the
        // call takes neither separately.
        item.id = id;
        item.pgId = m_page;
        item.ortogMove = 2;
        // INT_MIN on the left and INT_MAX on the right mean no limit and are stored as NULL. Real
        // numbers such as -5 and 400 are stored as they are.
        item.leftLimit = INT_MIN;
        item.rightLimit = INT_MAX;
        item.topLimit = -5;
        item.bottomLimit = 400;
        m_doc->setItemLimits(item);
        QCOMPARE(columnOf(id, QStringLiteral("ortog_move")).toInt(), 2);
        QVERIFY(columnOf(id, QStringLiteral("left_limit")).isNull());
        QVERIFY(columnOf(id, QStringLiteral("right_limit")).isNull());
        QCOMPARE(columnOf(id, QStringLiteral("top_limit")), QVariant(-5));
        QCOMPARE(columnOf(id, QStringLiteral("bottom_limit")), QVariant(400));
        QVERIFY(pageMarked());
        // Only the no-limit value of each side is NULL.
        item.leftLimit = INT_MAX;
        // The two extremes are swapped: INT_MAX on the left and INT_MIN on the right are ordinary
        // values, so the columns now hold numbers instead of NULL.
        item.rightLimit = INT_MIN;
        m_doc->setItemLimits(item);
        QCOMPARE(columnOf(id, QStringLiteral("left_limit")), QVariant(INT_MAX));
        QCOMPARE(columnOf(id, QStringLiteral("right_limit")), QVariant(INT_MIN));
    }

    // A move changes both items, so both must be writable: a foreign target or a foreign source is
    // enough to refuse it.
    void imageMapsMoveOnlyBetweenWritableItems()
    {
        const int from = insertRow(QStringLiteral("image"), m_page);
        const int to = insertRow(QStringLiteral("image"), m_page);
        const int foreign = insertRow(QStringLiteral("image"), m_page, QStringLiteral("pupil"));
        QVERIFY(documentExec(QStringLiteral("insert into image_maps(image_id, region) values(%1, '0,0;5,5')").arg(from)));
        QVERIFY(documentExec(QStringLiteral("insert into image_maps(image_id, region) values(%1, '1,1;2,2')").arg(from)));
        m_doc->silentOwnerChecks = true;
        m_doc->moveImageMaps(from, foreign);
        m_doc->moveImageMaps(foreign, to);
        // After the two refused calls, both maps are still with their first item.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from image_maps where image_id = %1").arg(from)).toInt(), 2);
        // Both ends are now writable. The maps are moved, not copied: two at the target, none left
        // at the source.
        m_doc->moveImageMaps(from, to);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from image_maps where image_id = %1").arg(to)).toInt(), 2);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from image_maps where image_id = %1").arg(from)).toInt(), 0);
    }

    // Region texts are point lists and arc numbers in the C locale's form,
    // whatever the user's locale.
    void regionTextsIgnoreTheLocale()
    {
        // Czech writes a decimal comma, which would run into the comma between x and y: 12.5,-3.25
        // would become 12,5,-3,25 and could not be read back.
        QLocale::setDefault(QLocale(QLocale::Czech));
        const int id = insertRow(QStringLiteral("poly"), m_page);
        zt::FileItem item;
        // Numbers are written with six significant digits, so 1234567 becomes 1.23457e+06 and
        // loses its last digit, while the small 1e-05 keeps its exponent form.
        item.setRegionFromPoints({QPointF(12.5, -3.25), QPointF(1e-05, 100), QPointF(1234567, 0.1)});
        m_doc->setItemRegion(id, item.region);
        QCOMPARE(ScrivoFile::itemRegion(id), QStringLiteral("12.5,-3.25;1e-05,100;1.23457e+06,0.1"));

        zt::FileItem read;
        // Four parts, two of them no points: the empty one between the semicolons and "x,1", whose
        // first half is no number. They are skipped, and the points around them are kept in order.
        read.region = QStringLiteral("12.5,-3.25;;x,1;1e-05,100");
        QCOMPARE(read.regionPoints(), (QList<QPointF>{QPointF(12.5, -3.25), QPointF(1e-05, 100)}));
        double radius = 0, start = 0, span = 0;
        // The three numbers are parted by semicolons and go to radius, start and span in this
        // order, read with the decimal point under the Czech default too.
        zt::parseArcGeometry(QStringLiteral("12.5;-3.25;1e-05"), radius, start, span);
        QCOMPARE(radius, 12.5);
        QCOMPARE(start, -3.25);
        QCOMPARE(span, 1e-05);
    }

    // In the call, %1 is the id, the 1 after it the home flag, and the brackets hold the source
    // and the high-resolution picture, or the preview.
    void sourcePaths_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("call");
        // For an image the source is a path, and its backslashes become forward slashes, in the
        // column and in the call alike.
        QTest::newRow("source and size, image") << "setItemSourceAndSize" << "image" << "images\\a\\b.png"
                                                << "images/a/b.png" << "itemSourceChanged %1 1 [images/a/b.png] [hi.png]";
        // The source of a text item is HTML, where a backslash belongs to the content and must
        // stay.
        QTest::newRow("source and size, text keeps backslashes")
            << "setItemSourceAndSize" << "text" << "<p>a\\b</p>" << "<p>a\\b</p>"
            << "itemSourceChanged %1 1 [<p>a\\b</p>] [hi.png]";
        // The second path, big\c.png, is supplied by the test itself and is turned to forward
        // slashes as well.
        QTest::newRow("source and high resolution") << "setItemSourceAndHighres" << "image" << "images\\c.png"
                                                    << "images/c.png" << "itemSourceChanged %1 1 [images/c.png] [big/c.png]";
        QTest::newRow("source, image") << "setItemSource" << "image" << "images\\d.png" << "images/d.png"
                                       << "itemSourceChanged %1 1 [images/d.png] [hi.png]";
        // Turning the backslash round here would change the script, from a line break in a literal
        // to a slash and an n.
        QTest::newRow("source, script keeps backslashes")
            << "setItemSource" << "script" << "a = '\\n';" << "a = '\\n';" << "itemSourceChanged %1 1 [a = '\\n';] [hi.png]";
        QTest::newRow("preview") << "setItemPrevImg" << "audio" << "images\\p.png" << "images/p.png"
                                 << "itemPreviewChanged %1 1 [images/p.png]";
        // Only the high-resolution picture changes, yet the call carries the source too, so
        // old.png is taken from the row.
        QTest::newRow("high resolution") << "setItemHighres" << "image" << "big\\e.png" << "big/e.png"
                                         << "itemSourceChanged %1 1 [old.png] [big/e.png]";
    }

    void sourcePaths()
    {
        QFETCH(QString, op);
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(QString, stored);
        QFETCH(QString, call);
        const int id = insertRow(type, m_page);
        // The values prepared here appear in the expected calls wherever a write leaves that
        // column alone: old.png for setItemHighres, hi.png for the writes of the source.
        setColumn(id, QStringLiteral("src"), QStringLiteral("old.png"));
        setColumn(id, QStringLiteral("highres_img"), QStringLiteral("hi.png"));
        settle();

        // The writes take this text by reference and may rewrite it, so a copy is handed over and
        // compared at the end.
        QString text = path;
        QString column = QStringLiteral("src");
        if (op == QLatin1String("setItemSourceAndSize")) {
            // The true is the home flag, checked after all the branches; text and size go into the
            // row with the same call.
            m_doc->setItemSourceAndSize(id, true, text, QStringLiteral("second"), 70, 80);
            QCOMPARE(columnOf(id, QStringLiteral("src2")).toString(), QStringLiteral("second"));
            QCOMPARE(columnOf(id, QStringLiteral("width")).toInt(), 70);
            QCOMPARE(columnOf(id, QStringLiteral("height")).toInt(), 80);
        } else if (op == QLatin1String("setItemSourceAndHighres")) {
            QString highres = QStringLiteral("big\\c.png");
            QVERIFY(m_doc->setItemSourceAndHighres(id, true, text, highres));
            QCOMPARE(highres, QStringLiteral("big/c.png"));
            QCOMPARE(columnOf(id, QStringLiteral("highres_img")).toString(), highres);
        } else if (op == QLatin1String("setItemSource")) {
            QVERIFY(m_doc->setItemSource(id, true, text));
        } else if (op == QLatin1String("setItemPrevImg")) {
            // This write and the high-resolution one fill other columns than src, so the column to
            // be compared is changed along with them.
            QVERIFY(m_doc->setItemPrevImg(id, true, text));
            column = QStringLiteral("prev_img");
        } else {
            m_doc->setItemHighres(id, true, text);
            column = QStringLiteral("highres_img");
        }
        QCOMPARE(columnOf(id, column).toString(), stored);
        // The caller's text is the stored one.
        QCOMPARE(text, stored);
        QCOMPARE(columnOf(id, QStringLiteral("home")).toInt(), 1);
        QVERIFY(pageMarked());
        // A single call for each write, even where several columns were changed.
        QCOMPARE(m_host->log, QStringList{call.arg(id)});
    }

    // A jump item's source also concerns the categories shown in the window, so a second call
    // follows the one for the source. Through another document neither is made, as the window does
    // not show that document.
    void jumpSourceRefiltersCategoriesOnTheOpenDocumentOnly()
    {
        const int id = insertRow(QStringLiteral("jump"), m_page);
        settle();
        QString source = QStringLiteral("5");
        QVERIFY(m_doc->setItemSource(id, false, source));
        QCOMPARE(m_host->calls, (QStringList{QStringLiteral("itemSourceChanged"), QStringLiteral("categoriesChanged")}));

        const std::unique_ptr<OtherConnection> connection = otherDocument(QStringLiteral("otherjump"));
        // Declared after the connection, so this handle goes away before the connection it belongs
        // to.
        QSqlDatabase db = connection->db();
        const int otherId = insertRow(QStringLiteral("jump"), 1, QString(), db);
        // Clears the two calls and the change mark of the first write, so that the comparisons
        // with nothing below tell about the second one.
        settle();
        QString otherSource = QStringLiteral("7");
        QVERIFY(m_doc->setItemSource(otherId, false, otherSource, &db));
        QCOMPARE(columnOf(otherId, QStringLiteral("src"), db).toString(), QStringLiteral("7"));
        QVERIFY(m_host->calls.isEmpty());
        QCOMPARE(m_doc->unsavedChangeState(), 0);
    }

    // src holds the text and src2 the same text with word positions computed for one width. When
    // the width changes, src2 has to be made again, or the positions would describe lines broken
    // elsewhere.
    void textItemsKeepWordPositionsForTheirWidth()
    {
        const QString html = QStringLiteral("<p>alpha beta gamma delta</p>");
        const int id = insertRow(QStringLiteral("text"), m_page);
        setColumn(id, QStringLiteral("src"), html);
        // 300 is the width that insertRow() gives the row, so the item starts in a matching state.
        setColumn(id, QStringLiteral("src2"), m_doc->htmlWithWordPositions(300, html));

        // A new width: positions for it, in the same write.
        QVERIFY(m_doc->setItemSize(id, 60, 90));
        QCOMPARE(columnOf(id, QStringLiteral("width")).toInt(), 60);
        QCOMPARE(columnOf(id, QStringLiteral("src2")).toString(), m_doc->htmlWithWordPositions(60, html));
        // Makes sure that the two widths really give different texts; otherwise the comparison
        // before would also hold for positions left over from 300.
        QVERIFY(m_doc->htmlWithWordPositions(60, html) != m_doc->htmlWithWordPositions(300, html));

        // The same width, or no positions at all: src2 is left alone.
        setColumn(id, QStringLiteral("src2"), QStringLiteral("kept"));
        // The height goes from 90 to 100 while the width stays 60: only the width decides, so
        // "kept" is not touched.
        QVERIFY(m_doc->setItemGeometry(id, 5, 6, 60, 100));
        QCOMPARE(columnOf(id, QStringLiteral("src2")).toString(), QStringLiteral("kept"));
        setColumn(id, QStringLiteral("src2"), QString(""));
        // The width does change here, from 60 to 300, but an empty src2 means an item without
        // positions, and none are made for it.
        QVERIFY(m_doc->setItemGeometry(id, 5, 6, 300, 100));
        QCOMPARE(columnOf(id, QStringLiteral("src2")).toString(), QString(""));

        // The geometry write positions the words too, and tells the window.
        setColumn(id, QStringLiteral("src2"), QStringLiteral("old"));
        settle();
        QVERIFY(m_doc->setItemGeometry(id, 7, 8, 120, 100));
        QCOMPARE(columnOf(id, QStringLiteral("src2")).toString(), m_doc->htmlWithWordPositions(120, html));
        QCOMPARE(m_host->log, QStringList{QStringLiteral("itemGeometryChanged %1 7 8").arg(id)});

        // A new source gets positions at the stored width.
        QString source = QStringLiteral("<p>one two</p>");
        // A new source makes src2 again without a change of size, for the 120 stored by the write
        // before.
        QVERIFY(m_doc->setItemSource(id, false, source));
        QCOMPARE(columnOf(id, QStringLiteral("src")).toString(), source);
        QCOMPARE(columnOf(id, QStringLiteral("src2")).toString(), m_doc->htmlWithWordPositions(120, source));
        // Shows that positions were really put in, so the equality above does not just compare two
        // plain texts.
        QVERIFY(columnOf(id, QStringLiteral("src2")).toString().contains(QStringLiteral("id2_copy")));
    }

    void wholeRowUpdate()
    {
        const int id = insertRow(QStringLiteral("rect"), m_page);
        // The group, the album and the lock get values first, so that their removal or replacement
        // by the update can be seen.
        setColumn(id, QStringLiteral("group_id"), 4);
        setColumn(id, QStringLiteral("album_id"), 6);
        setColumn(id, QStringLiteral("locked_by"), QStringLiteral("someone"));
        settle();

        zt::FileItem item = ScrivoFile::selectItemsById(id);
        QCOMPARE(item.id, id);
        // The row has to stay on its page: pg_id is compared with m_page below, not with this
        // number.
        item.pgId = m_page + 50; // only the change mark names it
        // No group is 0 in the record and no album is -1; both are stored as NULL.
        item.groupId = 0;
        item.albumId = -1;
        item.type = QStringLiteral("ellipse");
        item.left = 1;
        item.top = 2;
        item.width = 3;
        item.height = 4;
        item.name = QStringLiteral("it's");
        item.script = QStringLiteral("q.say('x');");
        // The record has only a flag, not a name. The lock is therefore written anew as
        // "anonymous", in place of "someone".
        item.locked = true;
        item.visible = false;
        // No limit on the left, stored as NULL. The right limit is not set here: it was NULL in
        // the row, and reading the record and writing it back must leave it so.
        item.leftLimit = INT_MIN;
        item.bottomLimit = 9;
        item.snapTarget = 5;
        item.brushColor = QStringLiteral("#ff112233");
        item.penColor = QStringLiteral("red");
        item.region = QStringLiteral("r");
        item.src = QStringLiteral("s");
        item.highresImg = QStringLiteral("h");
        item.prevImg = QStringLiteral("p");
        item.home = true;
        m_doc->updateItem(item);

        QVERIFY(columnOf(id, QStringLiteral("group_id")).isNull());
        QVERIFY(columnOf(id, QStringLiteral("album_id")).isNull());
        QCOMPARE(columnOf(id, QStringLiteral("pg_id")).toInt(), m_page);
        QCOMPARE(columnOf(id, QStringLiteral("type")).toString(), QStringLiteral("ellipse"));
        QCOMPARE(columnOf(id, QStringLiteral("name")).toString(), QStringLiteral("it's"));
        QCOMPARE(columnOf(id, QStringLiteral("script")).toString(), QStringLiteral("q.say('x');"));
        QCOMPARE(columnOf(id, QStringLiteral("locked_by")).toString(), QStringLiteral("anonymous"));
        QCOMPARE(columnOf(id, QStringLiteral("hidden")).toInt(), 1);
        QVERIFY(columnOf(id, QStringLiteral("left_limit")).isNull());
        QVERIFY(columnOf(id, QStringLiteral("right_limit")).isNull());
        QCOMPARE(columnOf(id, QStringLiteral("bottom_limit")), QVariant(9));
        QCOMPARE(columnOf(id, QStringLiteral("snap_target")).toInt(), 5);
        QCOMPARE(columnOf(id, QStringLiteral("home")).toInt(), 1);
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        // Every view is told, in this fixed order, whether its value has changed or not.
        // Visibility is told as 0 because visible is false, and the missing album as -1, as in the
        // record and not as the NULL of the column.
        const QStringList expected = {
            QStringLiteral("itemTypeChanged %1 [ellipse]").arg(id),
            QStringLiteral("itemSourceChanged %1 1 [s] [h]").arg(id),
            QStringLiteral("itemPreviewChanged %1 1 [p]").arg(id),
            QStringLiteral("setSceneItemName %1 [it's]").arg(id),
            QStringLiteral("itemHiddenChanged %1 0").arg(id),
            QStringLiteral("itemAlbumChanged %1 -1").arg(id),
            QStringLiteral("itemBrushColorChanged %1 [#ff112233]").arg(id),
            QStringLiteral("itemPenColorChanged %1 [red]").arg(id),
            QStringLiteral("itemGeometryChanged %1 1 2").arg(id),
            QStringLiteral("itemRegionChanged %1 [r]").arg(id),
            QStringLiteral("categoriesChanged"),
        };
        QCOMPARE(m_host->log, expected);

        // An unlocked, visible record with a group stores them so.
        item.groupId = 4;
        // The reverse of the first update: the lock name is emptied, hidden goes back to 0, and a
        // group above 0 is stored as a number.
        item.locked = false;
        item.visible = true;
        m_doc->updateItem(item);
        QCOMPARE(columnOf(id, QStringLiteral("group_id")).toInt(), 4);
        QCOMPARE(columnOf(id, QStringLiteral("locked_by")).toString(), QString(""));
        QCOMPARE(columnOf(id, QStringLiteral("hidden")).toInt(), 0);

        // A record whose row is gone: the statement runs and changes nothing,
        // the document is marked and every view is told all the same; the
        // result says that no row took it.
        settle();
        item.id = id + 100;
        QVERIFY(!m_doc->updateItem(item));
        // The same eleven calls as in the list above, now with an id that has no row.
        QCOMPARE(m_host->log.size(), 11);
        QCOMPARE(m_host->log.first(), QStringLiteral("itemTypeChanged %1 [ellipse]").arg(id + 100));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
    }

    // The owner is looked up in the database that is written to: the same record is accepted or
    // refused depending on the row its id meets there.
    void wholeRowUpdateRefusedOrElsewhere()
    {
        const int foreign = insertRow(QStringLiteral("rect"), m_page, QStringLiteral("pupil"));
        settle();
        m_doc->silentOwnerChecks = true;
        zt::FileItem item = ScrivoFile::selectItemsById(foreign);
        item.name = QStringLiteral("changed");
        m_doc->updateItem(item);
        // The name is as empty as insertRow() left it, and no call or mark gives away the attempt.
        QCOMPARE(columnOf(foreign, QStringLiteral("name")).toString(), QString());
        QVERIFY(m_host->log.isEmpty());
        QCOMPARE(m_doc->unsavedChangeState(), 0);

        // Through another document: its row and its owner, nothing here.
        const std::unique_ptr<OtherConnection> connection = otherDocument(QStringLiteral("otherrow"));
        QSqlDatabase db = connection->db();
        const int own = insertRow(QStringLiteral("rect"), 1, QStringLiteral("teacher"), db);
        const int theirs = insertRow(QStringLiteral("rect"), 1, QStringLiteral("pupil"), db);
        // The record was read from the open document; with a new id it is written over a row of
        // the other file, whose owner is the current user.
        item.id = own;
        m_doc->updateItem(item, &db);
        QCOMPARE(columnOf(own, QStringLiteral("name"), db).toString(), QStringLiteral("changed"));
        // Only the id changes. In the other file this row belongs to "pupil", so its name stays
        // empty.
        item.id = theirs;
        m_doc->updateItem(item, &db);
        QCOMPARE(columnOf(theirs, QStringLiteral("name"), db).toString(), QString());
        QVERIFY(m_host->log.isEmpty());
        QCOMPARE(m_doc->unsavedChangeState(), 0);
    }

    // With a connection given, the writes have to reach that file and leave the open document
    // unmarked and its window uncalled. A write that ignored the argument for its statement, its
    // mark or its call would fail one of the comparisons.
    void writesThroughAnotherConnection()
    {
        const std::unique_ptr<OtherConnection> connection = otherDocument(QStringLiteral("othercols"));
        QSqlDatabase db = connection->db();
        const int id = insertRow(QStringLiteral("image"), 1, QString(), db);
        settle();
        m_doc->setItemScript(id, QStringLiteral("s"), &db);
        m_doc->setItemSnapRules(id, QStringLiteral("3"), QStringLiteral("4"), &db);
        m_doc->setItemAngle(id, 90, &db);
        m_doc->setItemProp(id, QStringLiteral("p"), &db);
        QString preview = QStringLiteral("images\\v.png");
        // The path is turned to forward slashes on this way too, and the true sets the home flag
        // that is read back below through the same connection.
        QVERIFY(m_doc->setItemPrevImg(id, true, preview, &db));
        QVERIFY(m_doc->touchItem(id, &db));
        QCOMPARE(columnOf(id, QStringLiteral("script"), db).toString(), QStringLiteral("s"));
        QCOMPARE(columnOf(id, QStringLiteral("snap_accept"), db).toString(), QStringLiteral("3"));
        QCOMPARE(columnOf(id, QStringLiteral("angle"), db).toInt(), 90);
        QCOMPARE(columnOf(id, QStringLiteral("prop"), db).toString(), QStringLiteral("p"));
        QCOMPARE(columnOf(id, QStringLiteral("prev_img"), db).toString(), QStringLiteral("images/v.png"));
        QCOMPARE(ScrivoFile::itemHome(id, &db), true);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QVERIFY(m_host->log.isEmpty());
    }

    void reads()
    {
        // Each value is set to something other than what a missing row gives, so a read that falls
        // back to its default would be noticed.
        const int id = insertRow(QStringLiteral("image"), m_page);
        setColumn(id, QStringLiteral("region"), QStringLiteral("1,1;2,2"));
        setColumn(id, QStringLiteral("locked_by"), QStringLiteral("anonymous"));
        setColumn(id, QStringLiteral("script"), QStringLiteral("go();"));
        setColumn(id, QStringLiteral("deactivated"), 1);
        setColumn(id, QStringLiteral("ignore_move"), 1);
        setColumn(id, QStringLiteral("hidden"), 1);
        setColumn(id, QStringLiteral("angle"), 270);
        setColumn(id, QStringLiteral("home"), 1);
        QCOMPARE(ScrivoFile::itemRegion(id), QStringLiteral("1,1;2,2"));
        QCOMPARE(ScrivoFile::itemLockedBy(id), QStringLiteral("anonymous"));
        QCOMPARE(ScrivoFile::itemScript(id), QStringLiteral("go();"));
        QVERIFY(ScrivoFile::itemDeactivated(id));
        QVERIFY(ScrivoFile::itemIgnoreMove(id));
        // hidden is 1, and the read gives the opposite, whether the item is visible.
        QVERIFY(!ScrivoFile::itemVisible(id));
        QCOMPARE(ScrivoFile::itemAngle(id), 270);
        QVERIFY(ScrivoFile::itemHome(id));
        // A flag is set only by the value 1.
        setColumn(id, QStringLiteral("hidden"), 2);
        QVERIFY(ScrivoFile::itemVisible(id));

        // Without a row each read has a plain fallback: an empty text, an unset flag, the angle 0.
        // A missing item counts as visible, since nothing says that it is hidden.
        const int missing = id + 100;
        QCOMPARE(ScrivoFile::itemRegion(missing), QString());
        QCOMPARE(ScrivoFile::itemLockedBy(missing), QString());
        QVERIFY(!ScrivoFile::itemDeactivated(missing));
        QVERIFY(!ScrivoFile::itemIgnoreMove(missing));
        QVERIFY(ScrivoFile::itemVisible(missing));
        QCOMPARE(ScrivoFile::itemAngle(missing), 0);
        QVERIFY(!ScrivoFile::itemHome(missing));
    }

    void includeScriptIsTheFirstOne()
    {
        QCOMPARE(ScrivoFile::includeScriptSource(), QString());
        // The lowest id of the three, but without the name "include": being a script and the first
        // in the table is not enough.
        const int other = insertRow(QStringLiteral("script"), m_page);
        setColumn(other, QStringLiteral("src"), QStringLiteral("not the library"));
        const int first = insertRow(QStringLiteral("script"), m_page);
        const int second = insertRow(QStringLiteral("script"), m_page);
        // The later row is named and filled before the earlier one, so "first" can win only by its
        // place in the table and not by the order of the updates.
        setColumn(second, QStringLiteral("name"), QStringLiteral("include"));
        setColumn(second, QStringLiteral("src"), QStringLiteral("second"));
        setColumn(first, QStringLiteral("name"), QStringLiteral("include"));
        setColumn(first, QStringLiteral("src"), QStringLiteral("first"));
        QCOMPARE(ScrivoFile::includeScriptSource(), QStringLiteral("first"));
    }

    void columnNamesComeFromTheTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("left") << "left" << true;
        QTest::newRow("keep_aspect_ratio") << "keep_aspect_ratio" << true;
        QTest::newRow("sync_id") << "sync_id" << true;
        // SQLite itself takes column names in any letter case; this test is stricter and wants the
        // exact spelling.
        QTest::newRow("other case") << "LEFT" << false;
        QTest::newRow("blank after") << "left " << false;
        // Begins with a real column name. The whole text has to match, so the rest makes it
        // unknown, as the single blank does in the row above.
        QTest::newRow("statement") << "left = 0; drop table items; --" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("column of another table") << "ord" << false;
    }

    void columnNamesComeFromTheTable()
    {
        QFETCH(QString, name);
        QFETCH(bool, known);
        QCOMPARE(ScrivoFile::isItemColumn(name), known);
    }
};

ZT_TEST_MAIN(TestItemUpdates)
#include "tst_itemupdates.moc"
