// Page rows of the open document and of another document's connection: the
// column updates with their owner check, change marks, cached page and window
// calls; hiding and showing; stored sub names and owners; the guide lines kept
// per page.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/database/documentschema.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QMessageBox>
#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::OtherConnection;
using zt::PageCacheRecord;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// The column name is joined into the SQL because a placeholder can stand only for a value, so
// callers pass plain column names. A failed query or an absent row gives the text "<no row>",
// which is not null, so a test expecting NULL cannot pass just because the row is gone.
QVariant pageColumn(int id, const QString &column, const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select ") + column + QStringLiteral(" from pages where id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// Writes straight to the table, past the owner check, the page cache and the change marks of
// ScrivoFile. A test that needs the value in the cache has to reload it afterwards. A failing
// QVERIFY2 records the failure but returns only from this helper, so the caller carries on.
void setPageColumn(int id, const QString &column, const QVariant &value,
                   const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("update pages set ") + column + QStringLiteral(" = :v where id = :id"));
    q.bindValue(QStringLiteral(":v"), value);
    q.bindValue(QStringLiteral(":id"), id);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// Adds a page row behind the document's back: the page cache does not know it until
// reloadPageCache. A masterId of 0 and an empty sub are stored as NULL, which makes the row a
// master page. Returns the new id, or -1 when the insert fails.
int insertPageRow(int ord, const QString &owner, const QSqlDatabase &db = QSqlDatabase::database(),
                  int masterId = 0, const QString &sub = QString())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into pages(doc_id, ord, created_by, master_id, sub) "
                             "values(1, :ord, :owner, :master, :sub)"));
    q.bindValue(QStringLiteral(":ord"), ord);
    q.bindValue(QStringLiteral(":owner"), owner);
    q.bindValue(QStringLiteral(":master"), masterId > 0 ? QVariant(masterId) : QVariant());
    q.bindValue(QStringLiteral(":sub"), sub.isEmpty() ? QVariant() : QVariant(sub));
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

// What the page cache holds for a column of the pages table.
QVariant cachedColumn(const PageCacheRecord *page, const QString &column)
{
    // Flags are turned into int so that they compare with the 0 and 1 of the data rows. A column
    // without a branch here ends in "<not cached>", so a new data row for such a column fails
    // instead of passing unchecked.
    if (column == QLatin1String("hidden"))
        return int(page->hidden);
    if (column == QLatin1String("grid_type"))
        return page->gridType;
    if (column == QLatin1String("exc"))
        return int(page->exc);
    if (column == QLatin1String("name"))
        return page->name;
    if (column == QLatin1String("cat_id"))
        return page->catId;
    if (column == QLatin1String("icon"))
        return page->icon;
    if (column == QLatin1String("scale"))
        return page->scale;
    if (column == QLatin1String("unit"))
        return page->unit;
    if (column == QLatin1String("width"))
        return page->width;
    if (column == QLatin1String("height"))
        return page->height;
    if (column == QLatin1String("fit_height"))
        return page->fitHeight;
    return QStringLiteral("<not cached>");
}

// Runs one update by name with its arguments.
void applyUpdate(ScrivoFile &doc, const QString &op, int id, const QVariantList &args,
                 QSqlDatabase *connection = nullptr)
{
    // Arguments are taken by position, and a missing one becomes false, 0 or an empty text,
    // because QVariantList::value returns an invalid QVariant past the end. The hidePage and
    // unhidePage branches ignore the connection, and the setActPage ones ignore the id as well, so
    // these work on the open document only.
    if (op == QLatin1String("setPageHidden"))
        doc.setPageHidden(id, args.value(0).toBool(), connection);
    else if (op == QLatin1String("hidePage"))
        doc.hidePage(id);
    else if (op == QLatin1String("unhidePage"))
        doc.unhidePage(id);
    else if (op == QLatin1String("setPageGridType"))
        doc.setPageGridType(id, args.value(0).toInt(), connection);
    else if (op == QLatin1String("setActPageGridType"))
        doc.setActPageGridType(args.value(0).toInt());
    else if (op == QLatin1String("setPageExc"))
        doc.setPageExc(id, args.value(0).toBool(), connection);
    else if (op == QLatin1String("setActPageExc"))
        doc.setActPageExc(args.value(0).toBool());
    else if (op == QLatin1String("setPageName"))
        doc.setPageName(id, args.value(0).toString(), connection);
    else if (op == QLatin1String("setPageCategory"))
        doc.setPageCategory(id, args.value(0).toInt(), connection);
    else if (op == QLatin1String("setPageIcon"))
        doc.setPageIcon(id, args.value(0).toString(), connection);
    else if (op == QLatin1String("setPageScale"))
        doc.setPageScale(id, args.value(0).toString(), args.value(1).toString(), connection);
    else if (op == QLatin1String("setPageSize"))
        doc.setPageSize(id, args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt(), connection);
    else
        QFAIL(qPrintable(QStringLiteral("unknown update ") + op));
}

// An invalid expected value asks for NULL. Otherwise NULL is ruled out before comparing, so a
// column left NULL does not count as an expected 0 or empty text.
bool sameValue(const QVariant &actual, const QVariant &expected)
{
    if (!expected.isValid())
        return actual.isNull();
    return !actual.isNull() && actual == expected;
}

} // namespace

// The tests share one table of updates and look at the same four places after each: the column in
// the file, the cached record, the document's unsaved state and the log of calls to the window.
// QtTest runs init and cleanup around every data row, so each row has a newly opened document.
class TestPageRows : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Stands in for the window and logs the calls it gets; it also supplies the guide lines that
    // saveGuideLines picks up.
    std::unique_ptr<RecordingHost> m_host;
    // The current page of the new document, so updates by id and the shortcuts for the current
    // page hit the same row.
    int m_page = -1;

    // Saved, the queued calls delivered, the page's preview mark cleared and
    // nothing recorded.
    void settle()
    {
        // The commit brings the unsaved state back to 0. Calls still queued are delivered next, so
        // that they land in the log before it is emptied; left in the queue, they would show up
        // among the calls of the update under test.
        QVERIFY(m_doc->commit());
        scrivofilefixture::deliverQueued();
        for (PageCacheRecord *page : m_doc->pageCache())
            page->previewState = 0;
        // Cleared last, because the steps above may themselves call the window.
        m_host->calls.clear();
        m_host->log.clear();
    }

    // The columns hold the values, in the file and in the cache.
    void setBefore(const QStringList &columns, const QVariantList &before)
    {
        // The values go in by plain SQL, so the cache has to be reloaded to match. Call this
        // before settle, which then saves the rows and clears the preview marks on the reloaded
        // records, and before any trigger that refuses updates of pages.
        for (int i = 0; i < columns.size(); ++i)
            setPageColumn(m_page, columns.at(i), before.at(i));
        m_doc->reloadPageCache();
    }

    // Opens a second database with the document tables in a fresh directory; the caller inserts
    // the pages it needs. The returned object owns the connection and has to outlive the
    // QSqlDatabase copies taken from it.
    static std::unique_ptr<OtherConnection> otherDocument()
    {
        std::unique_ptr<OtherConnection> other(new OtherConnection(
            TestEnv::freshDir(QStringLiteral("otherpages")) + QStringLiteral("/o.zt"),
            QStringLiteral("otherpages")));
        zt::createDocumentSchema(other->db());
        return other;
    }

    // The updates with their effects; the shortcuts on the current page only
    // when asked for.
    static void addUpdateRows(bool currentPageShortcuts)
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QVariantList>("args");
        // The lists "columns", "before" and "stored" run in parallel: entry i of each belongs to
        // the same column, so they must be equally long.
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QVariantList>("before");
        // An invalid value stands for NULL (an empty text in the cache).
        QTest::addColumn<QVariantList>("stored");
        // The page gets a new preview, not only the document a change mark.
        QTest::addColumn<bool>("marksPage");
        // The window's call, %1 standing for the page id; empty for none.
        QTest::addColumn<QString>("call");

        const QVariant null;
        QTest::newRow("hidden") << "setPageHidden" << QVariantList{true} << QStringList{"hidden"}
                                << QVariantList{0} << QVariantList{1} << false << "";
        QTest::newRow("shown") << "setPageHidden" << QVariantList{false} << QStringList{"hidden"}
                               << QVariantList{1} << QVariantList{0} << false << "";
        // 1 + 256 * 20 is 5121, more than a byte holds, so the row also shows that the number is
        // stored and cached whole.
        QTest::newRow("grid type") << "setPageGridType" << QVariantList{1 + 256 * 20} << QStringList{"grid_type"}
                                   << QVariantList{0} << QVariantList{1 + 256 * 20} << true << "";
        // The shortcuts take neither an id nor a connection, so they cannot be run against another
        // document.
        if (currentPageShortcuts)
            QTest::newRow("grid type of the current page")
                << "setActPageGridType" << QVariantList{2} << QStringList{"grid_type"} << QVariantList{0}
                << QVariantList{2} << true << "";
        QTest::newRow("exercise page") << "setPageExc" << QVariantList{true} << QStringList{"exc"}
                                       << QVariantList{0} << QVariantList{1} << false << "";
        if (currentPageShortcuts)
            QTest::newRow("current page no exercise")
                << "setActPageExc" << QVariantList{false} << QStringList{"exc"} << QVariantList{1}
                << QVariantList{0} << false << "";
        // The single quotes and accented letters must reach the column unchanged, which a name
        // pasted into the SQL text would not survive.
        QTest::newRow("name") << "setPageName" << QVariantList{"Kapitola 'první'"} << QStringList{"name"}
                              << QVariantList{"old"} << QVariantList{"Kapitola 'první'"} << false
                              << "pageNameChanged %1";
        QTest::newRow("category") << "setPageCategory" << QVariantList{3} << QStringList{"cat_id"}
                                  << QVariantList{1} << QVariantList{3} << true << "pageCategoryChanged %1";
        QTest::newRow("icon") << "setPageIcon" << QVariantList{"iVBORw0KGgo="} << QStringList{"icon"}
                              << QVariantList{"AAAA"} << QVariantList{"iVBORw0KGgo="} << false << "";
        // An empty icon is stored as NULL, not as an empty text, while the cache holds an empty
        // text for it.
        QTest::newRow("icon removed") << "setPageIcon" << QVariantList{""} << QStringList{"icon"}
                                      << QVariantList{"AAAA"} << QVariantList{null} << false << "";
        // One call writes two columns. The unit ends in a single quote, which has to be stored as
        // it is.
        QTest::newRow("scale") << "setPageScale" << QVariantList{"1:50#2", "m'"} << QStringList{"scale", "unit"}
                               << QVariantList{"1:1", "cm"} << QVariantList{"1:50#2", "m'"} << true << "";
        QTest::newRow("size") << "setPageSize" << QVariantList{1200, 900, 700}
                              << QStringList{"width", "height", "fit_height"} << QVariantList{0, 0, 0}
                              << QVariantList{1200, 900, 700} << true << "pageSizeChanged %1";
    }

private slots:
    // The host is created only once the document is open, so nothing called during opening is in
    // its log.
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("pagerows"), QStringLiteral("p"));
        m_page = m_doc->actPageId();
        m_host.reset(new RecordingHost);
    }

    // Undone in the reverse order of init: the host goes before the document, and the login made
    // by openAsTeacher ends last.
    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    void columnUpdates_data() { addUpdateRows(true); }

    void columnUpdates()
    {
        QFETCH(QString, op);
        QFETCH(QVariantList, args);
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, before);
        QFETCH(QVariantList, stored);
        QFETCH(bool, marksPage);
        QFETCH(QString, call);
        // The old values differ from the new ones in every row, so an update that does nothing
        // cannot pass.
        setBefore(columns, before);
        settle();

        applyUpdate(*m_doc, op, m_page, args);
        // Calls to the window may wait in the event queue, so they are delivered before the log is
        // compared.
        scrivofilefixture::deliverQueued();
        const PageCacheRecord *page = m_doc->pageRecord(m_page);
        for (int i = 0; i < columns.size(); ++i) {
            QVERIFY2(sameValue(pageColumn(m_page, columns.at(i)), stored.at(i)), qPrintable(columns.at(i)));
            // NULL in the file corresponds to an empty text in the cache, as for the removed icon.
            const QVariant cached = stored.at(i).isValid() ? stored.at(i) : QVariant(QString());
            QCOMPARE(cachedColumn(page, columns.at(i)), cached);
        }
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        // Holds in both directions: a new grid type must set the preview mark, while a new name
        // must leave it at 0.
        QCOMPARE(page->previewState == 1, marksPage);
        // The whole log is compared, so order and number of calls count. Renaming page 1 must give
        // "pageNameChanged 1" and then "slot_unsavedChangeChanged", with nothing before, between
        // or after.
        QStringList expected;
        if (!call.isEmpty())
            expected << call.arg(m_page);
        expected << QStringLiteral("slot_unsavedChangeChanged");
        QCOMPARE(m_host->log, expected);
    }

    // A statement that fails leaves the cache, the change mark and the window as
    // they were.
    void failedStatementChangesNothing_data()
    {
        columnUpdates_data();
        // The values after "before" only fill the row, since QtTest wants data for every column;
        // the tests using these two rows do not fetch them.
        QTest::newRow("hide") << "hidePage" << QVariantList() << QStringList{"hidden"} << QVariantList{0}
                              << QVariantList{0} << false << "";
        QTest::newRow("unhide") << "unhidePage" << QVariantList() << QStringList{"hidden"} << QVariantList{1}
                                << QVariantList{1} << false << "";
    }

    void failedStatementChangesNothing()
    {
        QFETCH(QString, op);
        QFETCH(QVariantList, args);
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, before);
        setBefore(columns, before);
        settle();
        // The trigger makes SQLite abort each update of a page row, undoing that statement but
        // leaving the transaction open. It is created after setBefore and settle because setBefore
        // updates pages itself. Being temporary, it belongs to the connection and is not written
        // into the document file.
        QVERIFY(documentExec(QStringLiteral("create temp trigger pagerows_refuse before update on pages "
                                            "begin select raise(abort, 'refused'); end;")));

        applyUpdate(*m_doc, op, m_page, args);
        scrivofilefixture::deliverQueued();
        QVERIFY(documentExec(QStringLiteral("drop trigger pagerows_refuse;")));
        const PageCacheRecord *page = m_doc->pageRecord(m_page);
        // File and cache are both held against the old values: a setter that changed the cached
        // record before its statement succeeded would fail here.
        for (int i = 0; i < columns.size(); ++i) {
            QVERIFY2(sameValue(pageColumn(m_page, columns.at(i)), before.at(i)), qPrintable(columns.at(i)));
            QCOMPARE(cachedColumn(page, columns.at(i)), before.at(i));
        }
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(page->previewState, 0);
        // The window hears only of the failed write.
        QCOMPARE(m_host->log, QStringList{QStringLiteral("reportWriteFailure")});
    }

    // Takes in the hide and unhide rows too, so these are also tested against a foreign owner.
    void foreignPageIsRefused_data() { failedStatementChangesNothing_data(); }

    void foreignPageIsRefused()
    {
        QFETCH(QString, op);
        QFETCH(QVariantList, args);
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, before);
        // The document is open as the teacher, so a page created by "pupil" belongs to somebody
        // else. The owner is written before setBefore so that its reload comes after this change.
        setPageColumn(m_page, QStringLiteral("created_by"), QStringLiteral("pupil"));
        setBefore(columns, before);
        settle();

        {
            // The refusal opens a modal box, which would hold up the test until closed, so the
            // answerer has to exist before the update runs. Its scope ends with the block, after
            // the count and the text have been checked.
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            applyUpdate(*m_doc, op, m_page, args);
            QCOMPARE(answerer.answered(), 1);
            QCOMPARE(answerer.texts(),
                     QStringList{QStringLiteral("Stránku vlastní jiný uživatel, změny nebudou uloženy.")});
        }
        scrivofilefixture::deliverQueued();
        for (int i = 0; i < columns.size(); ++i)
            QVERIFY2(sameValue(pageColumn(m_page, columns.at(i)), before.at(i)), qPrintable(columns.at(i)));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        // Not even reportWriteFailure is logged, unlike for a statement that fails.
        QCOMPARE(m_host->log, QStringList());
    }

    // Hiding through hidePage needs a cached master page; setPageHidden needs a
    // cached page of either kind.
    void hidingNeedsACachedPage_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("subPage");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("hides");
        QTest::newRow("hidePage, sub-page") << "hidePage" << true << true << false;
        QTest::newRow("hidePage, not cached") << "hidePage" << false << false << false;
        QTest::newRow("hidePage, master page") << "hidePage" << false << true << true;
        QTest::newRow("setPageHidden, sub-page") << "setPageHidden" << true << true << true;
        QTest::newRow("setPageHidden, not cached") << "setPageHidden" << false << false << false;
    }

    void hidingNeedsACachedPage()
    {
        QFETCH(QString, op);
        QFETCH(bool, subPage);
        QFETCH(bool, cached);
        QFETCH(bool, hides);
        int id = -1;
        if (subPage) {
            // The row gets a master page and a sub name first, and the reload puts it into the
            // cache as a sub-page.
            id = insertPageRow(2, QString(), QSqlDatabase::database(), m_page, QStringLiteral("a"));
            m_doc->reloadPageCache();
            // The file no longer calls it a sub-page, so only the cache can keep
            // hidePage from writing.
            setPageColumn(id, QStringLiteral("sub"), QVariant());
            setPageColumn(id, QStringLiteral("master_id"), QVariant());
        } else {
            // Inserted after the document was opened, so the page stays out of the cache unless it
            // is reloaded here. The row has no owner, and the master page row shows that such a
            // page may be changed by the teacher.
            id = insertPageRow(2, QString());
            if (cached)
                m_doc->reloadPageCache();
        }
        // Saves the inserted row, so that an unsaved state of 1 further down can come only from
        // the update.
        settle();

        // setPageHidden reads the argument; hidePage takes none and ignores it.
        applyUpdate(*m_doc, op, id, QVariantList{true});
        // toInt gives 0 for NULL as well as for 0, so either counts as not hidden. The change mark
        // follows the row: 1 when the page was hidden, 0 when nothing was written.
        QCOMPARE(pageColumn(id, QStringLiteral("hidden")).toInt(), int(hides));
        QCOMPARE(m_doc->unsavedChangeState(), int(hides));
        if (cached)
            QCOMPARE(m_doc->pageRecord(id)->hidden, hides);
        else
            QVERIFY(!m_doc->pageRecord(id));
    }

    // With a connection the owner is read there and only that row changes; the
    // open document's page of the same id, its marks and the window stay.
    void otherConnectionOnly_data() { addUpdateRows(false); }

    void otherConnectionOnly()
    {
        QFETCH(QString, op);
        QFETCH(QVariantList, args);
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, before);
        QFETCH(QVariantList, stored);
        std::unique_ptr<OtherConnection> other = otherDocument();
        QSqlDatabase db = other->db();
        const int id = insertPageRow(1, QStringLiteral("Anonymous"), db);
        // Both documents must have a page of the same id. Otherwise an update sent to the wrong
        // connection would find no row there and go unnoticed.
        QCOMPARE(id, m_page);
        for (int i = 0; i < columns.size(); ++i)
            setPageColumn(id, columns.at(i), before.at(i), db);
        // The open document's page starts from the same old values, so any change that leaks into
        // its row or its cache shows up as a difference.
        setBefore(columns, before);
        settle();

        applyUpdate(*m_doc, op, id, args, &db);
        scrivofilefixture::deliverQueued();
        const PageCacheRecord *page = m_doc->pageRecord(m_page);
        // For each column: the other file has the new value, while the open document's row and
        // cached record keep the old one.
        for (int i = 0; i < columns.size(); ++i) {
            QVERIFY2(sameValue(pageColumn(id, columns.at(i), db), stored.at(i)), qPrintable(columns.at(i)));
            QVERIFY2(sameValue(pageColumn(m_page, columns.at(i)), before.at(i)), qPrintable(columns.at(i)));
            QCOMPARE(cachedColumn(page, columns.at(i)), before.at(i));
        }
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(page->previewState, 0);
        QCOMPARE(m_host->log, QStringList());
    }

    void storedOwnerAndSub()
    {
        std::unique_ptr<OtherConnection> other = otherDocument();
        QSqlDatabase db = other->db();
        const int anonymous = insertPageRow(1, QStringLiteral("Anonymous"), db);
        const int lowerCase = insertPageRow(2, QStringLiteral("anonymous"), db);
        const int sub = insertPageRow(3, QStringLiteral("teacher"), db, anonymous, QStringLiteral("b"));

        // Only the exact spelling "Anonymous" is read back as no owner. The lower-case "anonymous"
        // is returned as it stands and counts as a real user name, as the refused renaming below
        // shows.
        QCOMPARE(ScrivoFile::storedPageCreatedBy(anonymous, &db), QString());
        QCOMPARE(ScrivoFile::storedPageCreatedBy(lowerCase, &db), QStringLiteral("anonymous"));
        // An id without a row gives an empty text, the same answer as for a page nobody owns.
        QCOMPARE(ScrivoFile::storedPageCreatedBy(4711, &db), QString());
        QCOMPARE(ScrivoFile::storedPageSub(sub, &db), QStringLiteral("b"));
        QCOMPARE(ScrivoFile::storedPageSub(anonymous, &db), QString());
        // Without a connection the open document's rows are read.
        setPageColumn(m_page, QStringLiteral("sub"), QStringLiteral("c"));
        // The cache was not reloaded after the column was set, so "c" can come only from the
        // stored row.
        QCOMPARE(ScrivoFile::storedPageSub(m_page), QStringLiteral("c"));

        // Both pages may be changed by the teacher: the first has no owner, the second is the
        // teacher's own.
        QVERIFY(m_doc->checkStoredPageOwner(anonymous, &db));
        QVERIFY(m_doc->checkStoredPageOwner(sub, &db));
        {
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            m_doc->setPageName(lowerCase, QStringLiteral("x"), &db);
            QCOMPARE(answerer.answered(), 1);
        }
        // The refused name was not written. A missing row would fail this check too, since
        // pageColumn then returns a text that is not null.
        QVERIFY(pageColumn(lowerCase, QStringLiteral("name"), db).isNull());
    }

    // saveGuideLines takes the lines the host currently holds and keeps them under the page id;
    // restoreGuideLines hands the kept lines back to the host.
    void guideLinesPerPage()
    {
        const int second = insertPageRow(2, QString());
        m_doc->reloadPageCache();
        m_host->guideLinesHorizontal = {10.5, 300};
        m_host->guideLinesVertical = {42};
        m_doc->saveGuideLines(m_page);
        // The host's lines change between the two saves, so the lines logged for the first page
        // can come only from what was kept for it, not from the host's present state.
        m_host->guideLinesHorizontal.clear();
        m_host->guideLinesVertical = {7};
        m_doc->saveGuideLines(second);
        // Emptied so that the log holds only what the restore calls produce.
        m_host->log.clear();

        m_doc->restoreGuideLines(m_page);
        m_doc->restoreGuideLines(second);
        // A page never left before: the scene's guide lines are removed.
        m_doc->restoreGuideLines(4711);
        QCOMPARE(m_host->log, (QStringList{QStringLiteral("setGuideLines [10.5 300] [42]"),
                                           QStringLiteral("setGuideLines [] [7]"),
                                           QStringLiteral("setGuideLines [] []")}));

        // Saving again replaces what the page had.
        m_host->guideLinesHorizontal = {1};
        m_host->guideLinesVertical.clear();
        m_doc->saveGuideLines(m_page);
        m_host->log.clear();
        m_doc->restoreGuideLines(m_page);
        QCOMPARE(m_host->log, QStringList{QStringLiteral("setGuideLines [1] []")});
    }
};

ZT_TEST_MAIN(TestPageRows)
#include "tst_pagerows.moc"
