// Page insertion and page reordering of the open document and of another
// document's connection, with the page numbers in jump items and scripts
// following their pages; failures that leave everything as it was.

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
using scrivofilefixture::OtherConnection;
using zt::PageCacheRecord;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// Table and column names cannot be bound, so they are joined into the statement; only the id is a
// parameter. A failed statement or a missing row gives the text "<no row>", which no test expects
// and which differs from a stored NULL. Read through toInt it becomes 0.
QVariant rowValue(const QString &table, int id, const QString &column,
                  const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select ") + column + QStringLiteral(" from ") + table
              + QStringLiteral(" where id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

// Writes straight to the table, past ScrivoFile, so the open document's page cache does not know
// the page until reloadPageCache. Gives -1 when the insert fails.
int insertPage(int ord, const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into pages(doc_id, ord) values(1, :ord)"));
    q.bindValue(QStringLiteral(":ord"), ord);
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

// An item of the type on the page; the text goes into src for jump and script
// items and into script for all others.
int insertItem(int pageId, const QString &type, const QString &text, bool home = false,
               const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, script, home) "
                             "values(:pg, :type, 0, 0, 10, 10, 0, :src, :script, :home)"));
    const bool inSrc = type == QLatin1String("jump") || type == QLatin1String("script");
    q.bindValue(QStringLiteral(":pg"), pageId);
    q.bindValue(QStringLiteral(":type"), type);
    // The column that does not get the text is bound to a null string and so holds NULL.
    q.bindValue(QStringLiteral(":src"), inSrc ? text : QString());
    q.bindValue(QStringLiteral(":script"), inSrc ? QString() : text);
    q.bindValue(QStringLiteral(":home"), home ? 1 : 0);
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

// "2>3,3>2" as a map of page numbers.
QMap<int, int> mapOf(const QString &text)
{
    // An empty text gives an empty map because empty parts are skipped; the data rows use that for
    // "no mapping".
    QMap<int, int> map;
    for (const QString &pair : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        map.insert(pair.section(QLatin1Char('>'), 0, 0).toInt(), pair.section(QLatin1Char('>'), 1, 1).toInt());
    return map;
}

} // namespace

// Each test starts from a saved document of five pages with jump and script items on the first. It
// then changes the order and compares four things: the ord column, the page cache, the references
// in the items and the calls that reached the recording host. Tests of failures and of other
// documents end in verifyUntouched, which expects all of this as init left it.
class TestPageOrder : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Its log holds what the document told the window. It is created after the document and
    // destroyed before it.
    std::unique_ptr<RecordingHost> m_host;
    // Page ids by their ord at the start: m_pages[1] .. m_pages[5].
    QList<int> m_pages;
    // Item ids on the first page. The number in a name is the page the jump leads to at the start;
    // m_jumpPath leads to a file and must never be renumbered.
    int m_jump3 = -1, m_jump4 = -1, m_jump5 = -1, m_jumpPath = -1, m_text = -1, m_scriptItem = -1;

    // The calls about item rows, without the undo history's own.
    QStringList itemCalls() const
    {
        QStringList calls;
        for (const QString &entry : m_host->log)
            if (entry.startsWith(QLatin1String("itemSourceChanged"))
                || entry.startsWith(QLatin1String("setSceneItemScript")))
                calls << entry;
        return calls;
    }

    // Ords from the table, in the order the pages had at the start, not sorted. After a swap of
    // the first two the list begins 2, 1. Index 0 of m_pages is a filler and is skipped.
    QList<int> storedOrds(const QSqlDatabase &db = QSqlDatabase::database()) const
    {
        QList<int> ords;
        for (int i = 1; i < m_pages.size(); ++i)
            ords << rowValue(QStringLiteral("pages"), m_pages.at(i), QStringLiteral("ord"), db).toInt();
        return ords;
    }

    // The same list from the document's cache. Tests compare both, since a change that reaches
    // only the table or only the cache would otherwise go unnoticed.
    QList<int> cachedOrds() const
    {
        QList<int> ords;
        for (int i = 1; i < m_pages.size(); ++i)
            ords << m_doc->pageOrd(m_pages.at(i));
        return ords;
    }

    QString src(int id, const QSqlDatabase &db = QSqlDatabase::database()) const
    {
        return rowValue(QStringLiteral("items"), id, QStringLiteral("src"), db).toString();
    }

    QString script(int id) const
    {
        return rowValue(QStringLiteral("items"), id, QStringLiteral("script")).toString();
    }

    // Everything the failures must leave as it was.
    void verifyUntouched()
    {
        // Calls still queued have to arrive before the log is read, or a late one would be missed.
        scrivofilefixture::deliverQueued();
        QCOMPARE(storedOrds(), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(cachedOrds(), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(m_doc->pageCount(), 5);
        QCOMPARE(src(m_jump4), QStringLiteral("4"));
        QCOMPARE(src(m_jump5), QStringLiteral("5"));
        QCOMPARE(script(m_text), QStringLiteral("q.gotoPage( 4 ); q.pubTest(1, 5)"));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(m_doc->pageListChanged, quint8(0));
        // The window hears at most of the failed write itself.
        QStringList heard = m_host->log;
        // removeAll returns how many entries it took out, so one line both allows a single failure
        // report and clears it. Anything left in the list is a call that should not have been
        // made.
        QVERIFY(heard.removeAll(QStringLiteral("reportWriteFailure")) <= 1);
        QCOMPARE(heard, QStringList());
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        // A distinct value, which insertAfterThirdOfFive expects in the scale of the new page.
        zt::prefs().defaultScale = QStringLiteral("1:50");
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("pageorder")) + QStringLiteral("/p.zt"),
                                   zt::DocumentRecord()));
        // The 0 in front makes the index equal to the ord at the start.
        m_pages = {0, m_doc->actPageId()};
        for (int ord = 2; ord <= 5; ++ord)
            m_pages << insertPage(ord);
        const int first = m_pages.at(1);
        m_jump3 = insertItem(first, QStringLiteral("jump"), QStringLiteral("3"));
        m_jump4 = insertItem(first, QStringLiteral("jump"), QStringLiteral("4"), true);
        m_jump5 = insertItem(first, QStringLiteral("jump"), QStringLiteral("5"));
        m_jumpPath = insertItem(first, QStringLiteral("jump"), QStringLiteral("documents/a.zt"));
        m_text = insertItem(first, QStringLiteral("text"), QStringLiteral("q.gotoPage( 4 ); q.pubTest(1, 5)"));
        m_scriptItem = insertItem(first, QStringLiteral("script"), QStringLiteral("q.gotoPage(3)"));
        // Pages 2 to 5 were added behind the document's back, so the cache has to read them now.
        m_doc->reloadPageCache();
        // The commit leaves no unsaved change, so a later state of 1 can come only from the tested
        // call.
        QVERIFY(m_doc->commit());
        m_doc->pageListChanged = 0;
        // Made last, so that the setup is not recorded. Calls still in the queue are delivered and
        // then cleared with the rest.
        m_host.reset(new RecordingHost);
        scrivofilefixture::deliverQueued();
        m_host->log.clear();
        m_host->calls.clear();
    }

    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // The full check of one insertion: table, new row, cache, references, window calls, unsaved
    // mark and undo history.
    void insertAfterThirdOfFive()
    {
        const int id = m_doc->insertPageAfter(3);
        QVERIFY(id > 0);
        // The fourth and fifth page move to 5 and 6 and leave ord 4 free for the new one.
        QCOMPARE(storedOrds(), (QList<int>{1, 2, 3, 5, 6}));
        QCOMPARE(cachedOrds(), (QList<int>{1, 2, 3, 5, 6}));
        QCOMPARE(rowValue(QStringLiteral("pages"), id, QStringLiteral("ord")).toInt(), 4);
        QCOMPARE(rowValue(QStringLiteral("pages"), id, QStringLiteral("doc_id")).toInt(), 1);
        QCOMPARE(rowValue(QStringLiteral("pages"), id, QStringLiteral("created_by")).toString(),
                 QStringLiteral("teacher"));
        QCOMPARE(rowValue(QStringLiteral("pages"), id, QStringLiteral("scale")).toString(), QStringLiteral("1:50"));
        QVERIFY(!rowValue(QStringLiteral("pages"), id, QStringLiteral("sync_id")).toString().isEmpty());
        QVERIFY(rowValue(QStringLiteral("pages"), id, QStringLiteral("master_id")).isNull());

        const PageCacheRecord *page = m_doc->pageRecord(id);
        QVERIFY(page);
        QCOMPARE(page->ord, 4);
        // The table holds NULL for a page without master, which the cache may show as any number
        // not above 0.
        QVERIFY(page->masterId <= 0);
        QVERIFY(!page->hidden);
        QCOMPARE(page->sub, QString());
        QCOMPARE(page->scale, QStringLiteral("1:50"));
        QCOMPARE(page->createdBy, QStringLiteral("teacher"));

        // Page 3 lies before the gap and keeps its number, while 4 becomes 5 and 5 becomes 6. The
        // path is no number and stays.
        QCOMPARE(src(m_jump3), QStringLiteral("3"));
        QCOMPARE(src(m_jump4), QStringLiteral("5"));
        QCOMPARE(src(m_jump5), QStringLiteral("6"));
        QCOMPARE(src(m_jumpPath), QStringLiteral("documents/a.zt"));
        // In pubTest the page is the second argument: 5 becomes 6 and the leading 1 stays. The
        // spaces inside the first call are kept too.
        QCOMPARE(script(m_text), QStringLiteral("q.gotoPage( 5 ); q.pubTest(1, 6)"));
        QCOMPARE(src(m_scriptItem), QStringLiteral("q.gotoPage(3)"));
        // Only the rows whose text changed are reported. The number after the id is the item's
        // home flag, 1 for m_jump4 and 0 for m_jump5.
        QCOMPARE(itemCalls(),
                 (QStringList{QStringLiteral("itemSourceChanged %1 1 [5] []").arg(m_jump4),
                              QStringLiteral("itemSourceChanged %1 0 [6] []").arg(m_jump5),
                              QStringLiteral("setSceneItemScript %1 [q.gotoPage( 5 ); q.pubTest(1, 6)]").arg(m_text)}));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QCOMPARE(m_doc->pageListChanged, quint8(1));
        // The rewriting is not left in the undo history.
        QCOMPARE(m_doc->undoStep(false), 0);
        QCOMPARE(src(m_jump4), QStringLiteral("5"));
    }

    void insertAroundTheCurrentPage_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("newOrd");
        QTest::addColumn<QList<int>>("ords");
        // The new page takes the position of page 1, so all five old pages move up by one.
        QTest::newRow("before page 1") << true << 1 << QList<int>{2, 3, 4, 5, 6};
        QTest::newRow("after page 1") << false << 2 << QList<int>{1, 3, 4, 5, 6};
    }

    void insertAroundTheCurrentPage()
    {
        QFETCH(bool, before);
        QFETCH(int, newOrd);
        QFETCH(QList<int>, ords);
        QCOMPARE(m_doc->actPageId(), m_pages.at(1));
        QVERIFY(before ? m_doc->insertPageBeforeActPage() : m_doc->insertPageAfterActPage());
        QCOMPARE(m_doc->actPageOrd(), newOrd);
        // The new page has become the current one, so its id is none of the old ones.
        QVERIFY(!m_pages.contains(m_doc->actPageId()));
        QCOMPARE(storedOrds(), ords);
        QCOMPARE(cachedOrds(), ords);
    }

    void insertWithoutCurrentPage()
    {
        // A file whose pages start at ord 2 opens without a current page.
        const QString path = m_doc->fileName();
        // Moves the pages to ords 2 to 6 in the table, so that none is at 1.
        QVERIFY(documentExec(QStringLiteral("update pages set ord = ord + 1;")));
        QVERIFY(m_doc->commit());
        // The old document has to be gone before the file is opened again. With a single reset the
        // new object would be built while the old one still had the file open.
        m_doc.reset();
        m_doc.reset(new ScrivoFile(path, false));
        QCOMPARE(m_doc->actPageId(), -1);

        QVERIFY(m_doc->insertPageAfterActPage());
        // Without a current page the new one lands at ord 0 and all others still move up by one,
        // from 2..6 to 3..7.
        QCOMPARE(m_doc->actPageOrd(), 0);
        QCOMPARE(storedOrds(), (QList<int>{3, 4, 5, 6, 7}));
    }

    void failedInsertChangesNothing()
    {
        // A temporary trigger belongs to the connection and is not stored in the document file. It
        // refuses the new row itself, so any renumbering done for it has to be taken back.
        QVERIFY(documentExec(QStringLiteral("create temp trigger pageorder_refuse before insert on pages "
                                            "begin select raise(abort, 'refused'); end;")));
        const int current = m_doc->actPageId();
        QCOMPARE(m_doc->insertPageAfter(3), -1);
        // The second call also must not leave the current page moved to a page that was never
        // stored. For both failures together verifyUntouched accepts one report at most.
        QVERIFY(!m_doc->insertPageAfterActPage());
        QCOMPARE(m_doc->actPageId(), current);
        QVERIFY(documentExec(QStringLiteral("drop trigger pageorder_refuse;")));
        verifyUntouched();
    }

    void insertIntoAnotherDocument()
    {
        OtherConnection other(TestEnv::freshDir(QStringLiteral("otherorder")) + QStringLiteral("/o.zt"),
                              QStringLiteral("otherorder"));
        QSqlDatabase db = other.db();
        zt::createDocumentSchema(db);
        const int a = insertPage(1, db);
        const int b = insertPage(2, db);
        const int jump = insertItem(a, QStringLiteral("jump"), QStringLiteral("2"), false, db);
        // A sync id given by the caller is stored as it is; without one, as in
        // insertAfterThirdOfFive, the page gets one of its own.
        const QByteArray syncId("KeptFromSource1");

        // With a connection given, the position, the shift of later pages and the rewriting of
        // references all apply to that database.
        const int id = m_doc->insertPageAfter(1, &db, syncId);
        QVERIFY(id > 0);
        QCOMPARE(rowValue(QStringLiteral("pages"), b, QStringLiteral("ord"), db).toInt(), 3);
        QCOMPARE(rowValue(QStringLiteral("pages"), id, QStringLiteral("ord"), db).toInt(), 2);
        QCOMPARE(rowValue(QStringLiteral("pages"), id, QStringLiteral("doc_id"), db).toInt(), 1);
        QCOMPARE(rowValue(QStringLiteral("pages"), id, QStringLiteral("sync_id"), db).toString(),
                 QStringLiteral("KeptFromSource1"));
        QCOMPARE(src(jump, db), QStringLiteral("3"));
        // The open document keeps its pages, references, marks and window.
        verifyUntouched();
    }

    void reorderSwaps()
    {
        const int jump1 = insertItem(m_pages.at(2), QStringLiteral("jump"), QStringLiteral("1"));
        const int jump2 = insertItem(m_pages.at(2), QStringLiteral("jump"), QStringLiteral("2"));
        const int text = insertItem(m_pages.at(3), QStringLiteral("rect"), QStringLiteral("// q.gotoPage(2)"));
        // Saves the added items and empties the log, so that the unsaved mark and the calls
        // checked below come from the reordering alone.
        QVERIFY(m_doc->commit());
        scrivofilefixture::deliverQueued();
        m_host->log.clear();

        // Each reference must be looked up once by its old number. Replacing 1 by 2 and then 2 by
        // 1 would leave both jumps at 1.
        QVERIFY(m_doc->reorderPages(mapOf(QStringLiteral("1>2,2>1"))));
        QCOMPARE(storedOrds(), (QList<int>{2, 1, 3, 4, 5}));
        QCOMPARE(cachedOrds(), (QList<int>{2, 1, 3, 4, 5}));
        QCOMPARE(src(jump1), QStringLiteral("2"));
        QCOMPARE(src(jump2), QStringLiteral("1"));
        QCOMPARE(src(m_jump5), QStringLiteral("5"));
        // The rewriting works on the text of the script and does not leave out its comments.
        QCOMPARE(script(text), QStringLiteral("// q.gotoPage(1)"));
        QCOMPARE(itemCalls(), (QStringList{QStringLiteral("itemSourceChanged %1 0 [2] []").arg(jump1),
                                           QStringLiteral("itemSourceChanged %1 0 [1] []").arg(jump2),
                                           QStringLiteral("setSceneItemScript %1 [// q.gotoPage(1)]").arg(text)}));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QCOMPARE(m_doc->pageListChanged, quint8(1));
    }

    void reorderIdentityChangesNothing()
    {
        // Succeeds, but as no page moves, the document is not marked as changed and the window
        // hears nothing.
        QVERIFY(m_doc->reorderPages(mapOf(QStringLiteral("3>3,4>4"))));
        verifyUntouched();
    }

    void invalidReorderChangesNothing_data()
    {
        QTest::addColumn<QString>("mapping");
        // A page at ord 4 besides the one there, so that ord names two pages.
        QTest::addColumn<bool>("duplicateOrd");
        // The update of this page (index into the ords 1..5) fails.
        QTest::addColumn<int>("failingPage");
        // The pair 1>2 is valid by itself and still must not be carried out when the other one
        // names no page.
        QTest::newRow("old position of no page") << "1>2,9>1" << false << 0;
        // With a second page at ord 4 the pair 4>3 does not say which of the two is meant, so the
        // whole mapping is refused.
        QTest::newRow("old position of two pages") << "3>4,4>3" << true << 0;
        // The mapping itself is valid and the failure comes from the database, so whatever was
        // already written for the page at 4 has to be rolled back.
        QTest::newRow("second update fails") << "4>5,5>4" << false << 5;
    }

    void invalidReorderChangesNothing()
    {
        QFETCH(QString, mapping);
        QFETCH(bool, duplicateOrd);
        QFETCH(int, failingPage);
        int extra = -1;
        if (duplicateOrd) {
            // The extra page is neither added to m_pages nor loaded into the cache, so
            // verifyUntouched still finds five pages. Its own ord is checked separately.
            extra = insertPage(4);
            QVERIFY(m_doc->commit());
            scrivofilefixture::deliverQueued();
            m_host->log.clear();
        }
        // Only the update of this one page is refused; the others go through.
        if (failingPage > 0)
            QVERIFY(documentExec(QStringLiteral("create temp trigger pageorder_refuse before update on pages "
                                                "when old.id = %1 begin select raise(abort, 'refused'); end;")
                                     .arg(m_pages.at(failingPage))));

        QVERIFY(!m_doc->reorderPages(mapOf(mapping)));
        if (failingPage > 0)
            QVERIFY(documentExec(QStringLiteral("drop trigger pageorder_refuse;")));
        if (extra > 0)
            QCOMPARE(rowValue(QStringLiteral("pages"), extra, QStringLiteral("ord")).toInt(), 4);
        verifyUntouched();
    }

    void reorderAnotherDocument()
    {
        OtherConnection other(TestEnv::freshDir(QStringLiteral("otherreorder")) + QStringLiteral("/o.zt"),
                              QStringLiteral("otherreorder"));
        QSqlDatabase db = other.db();
        zt::createDocumentSchema(db);
        const int a = insertPage(1, db);
        const int b = insertPage(2, db);
        // Jump rows keep the page in src, and a script item keeps its whole script there, so the
        // call inside src has to follow the swap.
        const int script = insertItem(a, QStringLiteral("script"), QStringLiteral("q.gotoPage(1)"), true, db);

        QVERIFY(m_doc->reorderPages(mapOf(QStringLiteral("1>2,2>1")), &db));
        QCOMPARE(rowValue(QStringLiteral("pages"), a, QStringLiteral("ord"), db).toInt(), 2);
        QCOMPARE(rowValue(QStringLiteral("pages"), b, QStringLiteral("ord"), db).toInt(), 1);
        QCOMPARE(src(script, db), QStringLiteral("q.gotoPage(2)"));
        verifyUntouched();
    }

    // The rewriting on its own, as page deletion also uses it.
    void rewritesReferences_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("mapping");
        QTest::addColumn<QString>("expected");
        // Only numbers above after are moved: with 4 and -1 a jump to 4 stays and a jump to 6
        // becomes 5.
        QTest::newRow("deleted page: its number stays") << "jump" << "4" << 4 << -1 << "" << "4";
        QTest::newRow("deleted page: later numbers move down") << "jump" << "6" << 4 << -1 << "" << "5";
        // With a mapping given, after and delta are both 0 and have no part in the result.
        QTest::newRow("mapped jump") << "jump" << "2" << 0 << 0 << "2>3,3>2" << "3";
        QTest::newRow("jump not in the mapping") << "jump" << "5" << 0 << 0 << "2>3,3>2" << "5";
        QTest::newRow("empty jump") << "jump" << "" << 0 << 1 << "" << "";
        QTest::newRow("script item source") << "script" << "q.pubTest(1, 4); q.gotoPage(1)" << 3 << 1 << ""
                                            << "q.pubTest(1, 5); q.gotoPage(1)";
        // An expression, the number 0 and a name that merely ends in q are left alone, although 5
        // would be above the limit of 3.
        QTest::newRow("not page numbers") << "text" << "q.gotoPage(x + 1); q.gotoPage(0); myq.gotoPage(5)" << 3
                                          << 1 << "" << "q.gotoPage(x + 1); q.gotoPage(0); myq.gotoPage(5)";
        // A dot before q does not stop the match, unlike the letters in the case before.
        QTest::newRow("call after a dot") << "text" << "obj.q.gotoPage(5)" << 3 << 1 << "" << "obj.q.gotoPage(6)";
        // The first call grows by one character, 9 to 10, so the position of the second has to be
        // taken from the text as it then stands or from an untouched copy.
        QTest::newRow("two calls, lengths change") << "text" << "q.gotoPage(9); q.gotoPage(99)" << 3 << 1 << ""
                                                   << "q.gotoPage(10); q.gotoPage(100)";
        QTest::newRow("mapped script") << "text" << "q.gotoPage(2); q.gotoPage(3)" << 0 << 0 << "2>3,3>2"
                                       << "q.gotoPage(3); q.gotoPage(2)";
        // The doubled apostrophes belong to the stored text and must come back doubled, so the
        // rewritten script may not pass through SQL quoting.
        QTest::newRow("apostrophes kept") << "text" << "q.say('it''s'); q.gotoPage(4)" << 3 << 1 << ""
                                          << "q.say('it''s'); q.gotoPage(5)";
    }

    void rewritesReferences()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(int, after);
        QFETCH(int, delta);
        QFETCH(QString, mapping);
        QFETCH(QString, expected);
        const int id = insertItem(m_pages.at(1), type, text);
        const QMap<int, int> map = mapOf(mapping);

        // A null map selects the after and delta rule. An empty map would not say the same, so the
        // pointer depends on the text and not on the parsed map. The last argument lets the window
        // hear of the changes.
        ScrivoFile::renumberPageReferences(QSqlDatabase::database(), after, delta,
                                           mapping.isEmpty() ? nullptr : &map, true);
        const bool inSrc = type != QLatin1String("text");
        QCOMPARE(inSrc ? src(id) : script(id), expected);
        QStringList calls;
        // The items from init are rewritten in the same run and are logged too. The second word of
        // an entry is the item id, which picks out the calls for this one.
        for (const QString &entry : itemCalls())
            if (entry.section(QLatin1Char(' '), 1, 1) == QString::number(id))
                calls << entry;
        QStringList expectedCalls;
        // A text that comes out unchanged must not be reported at all.
        if (expected != text)
            expectedCalls << (inSrc ? QStringLiteral("itemSourceChanged %1 0 [%2] []").arg(id).arg(expected)
                                    : QStringLiteral("setSceneItemScript %1 [%2]").arg(id).arg(expected));
        QCOMPARE(calls, expectedCalls);
    }

    void rewritingWithoutWindowTellsNobody()
    {
        ScrivoFile::renumberPageReferences(QSqlDatabase::database(), 3, 1, nullptr, false);
        QCOMPARE(src(m_jump4), QStringLiteral("5"));
        // The whole log is compared here and not only the item calls, so a report of any kind
        // would show. The jump above proves that the rewriting did run.
        QCOMPARE(m_host->log, QStringList());
    }
};

ZT_TEST_MAIN(TestPageOrder)
#include "tst_pageorder.moc"
