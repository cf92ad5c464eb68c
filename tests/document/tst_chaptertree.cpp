// The chapter tree queries of the open document: the chapter of a page, of one
// half of a page and of an item, chapters the panel does not list, sub-pages,
// chapter ends, depth and order, the chapter label, the title write, and stored
// trees that are broken or hold a cycle.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <memory>

using scrivofilefixture::deliverQueued;
using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

// Most tests describe a chapter tree in short texts, let makeChapters store and load it, and then
// query the document. Pages are addressed by ord through m_page, because their ids are given out
// by the database.
class TestChapterTree : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Goes before the document, both in cleanup and by the order of declaration.
    std::unique_ptr<RecordingHost> m_host;
    // Page id by ord; ords 1 to 8 are master pages.
    QHash<int, int> m_page;
    // The sub-page "a" of the page of ord 3.
    int m_subPage = -1;

    // Chapters from "id:parent:startOrd:half:shown" ("-" for a NULL parent, start
    // ord 0 for no start page, half L or R), read into the cache.
    void makeChapters(const QStringList &specs)
    {
        // This also removes the root a new document may have, so each test spells out its whole
        // tree, with chapter 1 as the root.
        documentExec(QStringLiteral("delete from chapters"));
        for (const QString &spec : specs) {
            // "4:2:4:R:1" becomes chapter 4 under chapter 2, starting on the right half of the
            // page of ord 4 and shown in the panel.
            const QStringList f = spec.split(QLatin1Char(':'));
            QVERIFY(f.size() == 5);
            const int ord = f.at(2).toInt();
            // %1 stands twice, and arg() replaces both places, so chapter 3 gets the title
            // "Kapitola 3" that chapterLabel expects.
            documentExec(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) "
                                        "values(%1, %2, 'Kapitola %1', %3, %4, %5)")
                             .arg(f.at(0))
                             .arg(f.at(1) == QLatin1String("-") ? QStringLiteral("NULL") : f.at(1))
                             .arg(f.at(4))
                             .arg(f.at(3) == QLatin1String("R") ? 1 : 0)
                             .arg(ord > 0 ? QString::number(m_page.value(ord)) : QStringLiteral("NULL")));
        }
        // The SQL above goes past the document's cache. Without this call the queries would still
        // answer from the former tree.
        m_doc->loadChapters();
    }

    // chapterOfPage of the pages of ords 1 to 8, comma-separated.
    QString chaptersOfPages() const
    {
        // Entry n belongs to the page of ord n, and -1 means no chapter. "-1,-1,2,3" thus says
        // that chapter 2 has the third page and chapter 3 begins to count on the fourth.
        QStringList result;
        for (int ord = 1; ord <= 8; ++ord)
            result << QString::number(m_doc->chapterOfPage(m_page.value(ord)));
        return result.join(QLatin1Char(','));
    }

    // Two top-level chapters on the halves of the page of ord 3.
    void makeHalves() { makeChapters({"1:-:0:L:1", "2:1:3:L:1", "3:1:3:R:1"}); }

private slots:
    // The order matters: the document brings the page of ord 1, SQL adds ords 2 to 8, the cache is
    // reloaded to know them, and only then can their ids be looked up and a sub-page be put under
    // the third.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("chapters")) + QStringLiteral("/c.zt"),
                                   zt::DocumentRecord()));
        m_host.reset(new RecordingHost);
        for (int ord = 2; ord <= 8; ++ord)
            documentExec(QStringLiteral("insert into pages(doc_id, ord) values(1, %1)").arg(ord));
        // The pages were inserted behind the cache's back, and the lookups by ord below need them
        // in it.
        m_doc->reloadPageCache();
        m_page.clear();
        for (int ord = 1; ord <= 8; ++ord)
            m_page.insert(ord, m_doc->pageIdByOrd(ord));
        m_subPage = m_doc->insertSubPage(m_page.value(3));
        QVERIFY(m_subPage > 0);
    }

    // Runs after every data row. The host is dropped while the document still exists, and the user
    // is logged out last.
    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void chapterOfEveryPage_data()
    {
        QTest::addColumn<QStringList>("chapters");
        QTest::addColumn<QString>("expected");
        // Both chapters start on the page of ord 3. That page as a whole goes to the left one, 2,
        // and the pages after it go to the right one, 3.
        QTest::newRow("halves of one start page")
            << QStringList{"1:-:0:L:1", "2:1:3:L:1", "3:1:3:R:1"} << "-1,-1,2,3,3,3,3,3";
        // The same tree inserted in the other order must give the same answer: the half decides,
        // not the order of insertion.
        QTest::newRow("right half listed first")
            << QStringList{"1:-:0:L:1", "3:1:3:R:1", "2:1:3:L:1"} << "-1,-1,2,3,3,3,3,3";
        // Chapter 3 is not shown, so pages 4 and 5 stay with its parent 2. The search still goes
        // down through it and finds its shown child 4 from page 6 on.
        QTest::newRow("a listed chapter inside an unlisted one")
            << QStringList{"1:-:0:L:1", "2:1:2:L:1", "3:2:4:L:0", "4:3:6:L:1"} << "-1,2,2,2,2,4,4,4";
        // Pages 3 and 4 lie in the hidden chapter 2, and no shown chapter encloses them, so they
        // get -1 and not the root.
        QTest::newRow("unlisted top level")
            << QStringList{"1:-:0:L:1", "2:1:3:L:0", "3:2:5:L:1"} << "-1,-1,-1,-1,3,3,3,3";
        // Chapter 3 has a NULL page and thus no place in the page order. It is passed over, and
        // chapter 2 runs on to the last page.
        QTest::newRow("chapter without a cached start page")
            << QStringList{"1:-:0:L:1", "2:1:2:L:1", "3:1:0:L:1"} << "-1,2,2,2,2,2,2,2";
        QTest::newRow("no chapters") << QStringList{} << "-1,-1,-1,-1,-1,-1,-1,-1";
        // Broken stored trees end with no chapter instead of walking forever.
        QTest::newRow("root under its own child")
            << QStringList{"1:2:1:L:1", "2:1:2:L:1"} << "-1,-1,-1,-1,-1,-1,-1,-1";
        // The root among its own children is met again and ends the walk; a later
        // chapter is still found past it.
        QTest::newRow("root its own parent") << QStringList{"1:1:1:L:1", "2:1:2:L:1"} << "-1,2,2,2,2,2,2,2";
    }

    void chapterOfEveryPage()
    {
        QFETCH(QStringList, chapters);
        QFETCH(QString, expected);
        makeChapters(chapters);
        QCOMPARE(chaptersOfPages(), expected);
    }

    void halvesAndItemsOfTheCommonStartPage_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("region");
        QTest::addColumn<int>("chapter");
        // Pages are 800 wide: the right half starts at 400.
        QTest::newRow("left of the middle") << 100 << "" << 2;
        // The middle itself counts as right: 400 gives chapter 3.
        QTest::newRow("at the middle") << 400 << "" << 3;
        QTest::newRow("right of the middle") << 500 << "" << 3;
        // A region takes precedence over the left edge. An item at 600 would be on the right, but
        // the smallest x of the region is 50, so chapter 2 is found.
        QTest::newRow("leftmost region point counts") << 600 << "450,0;50,10" << 2;
        // The reverse case: a left edge of 0 would give chapter 2, but the smallest x is 410, past
        // the middle at 400.
        QTest::newRow("region all on the right") << 0 << "410,0;700,10" << 3;
    }

    void halvesAndItemsOfTheCommonStartPage()
    {
        QFETCH(int, left);
        QFETCH(QString, region);
        QFETCH(int, chapter);
        makeHalves();
        const int page = m_page.value(3);
        QCOMPARE(m_doc->chapterOfPagePart(page, false), 2);
        QCOMPARE(m_doc->chapterOfPagePart(page, true), 3);
        // Only the page on which both chapters start is divided. On a later page even the left
        // half belongs to chapter 3.
        QCOMPARE(m_doc->chapterOfPagePart(m_page.value(4), false), 3);
        // No chapter has started by the page of ord 2, so its right half has none either.
        QCOMPARE(m_doc->chapterOfPagePart(m_page.value(2), true), -1);
        QCOMPARE(m_doc->chapterOfItem(page, left, region), chapter);
        // On the next page the half does not matter.
        QCOMPARE(m_doc->chapterOfItem(m_page.value(4), left, region), 3);
    }

    void pageOfItsOwnWidth()
    {
        makeHalves();
        // With a width of 200 the middle moves to 100, so 150 is on the right and 90 on the left.
        // Measured against 800, both would be on the left.
        documentExec(QStringLiteral("update pages set width = 200 where id = %1").arg(m_page.value(3)));
        m_doc->reloadPageCache();
        QCOMPARE(m_doc->chapterOfItem(m_page.value(3), 150, QString()), 3);
        QCOMPARE(m_doc->chapterOfItem(m_page.value(3), 90, QString()), 2);
    }

    void subPageTakesItsMastersChapter()
    {
        makeHalves();
        // The sub-page takes the chapter of its master as a whole, which is that of the left half.
        // Asking for the right part or for an item at 700 therefore changes nothing.
        QCOMPARE(m_doc->chapterOfPage(m_subPage), 2);
        QCOMPARE(m_doc->chapterOfPagePart(m_subPage, true), 2);
        QCOMPARE(m_doc->chapterOfItem(m_subPage, 700, QString()), 2);
        // A sub-page whose master is gone belongs to no chapter.
        documentExec(QStringLiteral("update pages set master_id = 9999 where id = %1").arg(m_subPage));
        // The master is looked up through the page cache, so the broken link shows only after a
        // reload.
        m_doc->reloadPageCache();
        QCOMPARE(m_doc->chapterOfPage(m_subPage), -1);
        QCOMPARE(m_doc->chapterOfItem(m_subPage, 700, QString()), -1);
    }

    // A chapter ends where the next one starts, given as the ord of that page and the half. The
    // tree in chapterEnds has chapters 2, 5 and 6 below the root, and 3 and 4 inside 2.
    void chapterEnds_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("endOrd");
        QTest::addColumn<bool>("endRight");
        QTest::newRow("next of its level, left half first") << 2 << 7 << false;
        // Chapter 4 starts on the right half of the page of ord 4, so chapter 3 ends in the middle
        // of the page it starts on.
        QTest::newRow("sibling on the right half of its start page") << 3 << 4 << true;
        // Chapter 4 has no later sibling, so the search climbs to its parent 2 and takes the start
        // of 5: ord 7, left half.
        QTest::newRow("last of its level ends with the enclosing level") << 4 << 7 << false;
        QTest::newRow("right half of the same page") << 5 << 7 << true;
        // Nothing follows chapter 6 on any level, which is reported as ord -1 and the left half,
        // the same as for an unknown chapter.
        QTest::newRow("last chapter") << 6 << -1 << false;
        QTest::newRow("unknown chapter") << 99 << -1 << false;
    }

    void chapterEnds()
    {
        QFETCH(int, chapter);
        QFETCH(int, endOrd);
        QFETCH(bool, endRight);
        makeChapters({"1:-:0:L:1", "2:1:2:L:1", "3:2:4:L:1", "4:2:4:R:1", "5:1:7:L:1", "6:1:7:R:1"});
        // Both outputs start with values that no data row expects, so a call that left them
        // untouched would fail.
        int ord = 123;
        bool right = !endRight;
        m_doc->chapterEnd(chapter, ord, right);
        QCOMPARE(ord, endOrd);
        QCOMPARE(right, endRight);
    }

    // Only the sign of the result is fixed: negative when a comes before b.
    void depthAndOrder_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("chapter before its sub-chapter") << 2 << 3 << -1;
        QTest::newRow("sub-chapter after its chapter") << 4 << 2 << 1;
        QTest::newRow("siblings on the halves of one page") << 3 << 4 << -1;
        // Chapters of different depth are placed by their ancestors: 4 lies in 2, and 2 starts on
        // page 2, before 5 on page 7.
        QTest::newRow("sub-chapter before a later top-level chapter") << 4 << 5 << -1;
        QTest::newRow("top-level halves") << 6 << 5 << 1;
        QTest::newRow("itself") << 3 << 3 << 0;
        // Zero also means that the two cannot be compared, so it must not be read as proof that
        // they are the same chapter.
        QTest::newRow("unknown") << 3 << 99 << 0;
    }

    void depthAndOrder()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, sign);
        makeChapters({"1:-:0:L:1", "2:1:2:L:1", "3:2:4:L:1", "4:2:4:R:1", "5:1:7:L:1", "6:1:7:R:1"});
        const int result = m_doc->compareChapters(a, b);
        // Reduces any positive or negative number to 1 or -1, so the size of the result stays
        // free.
        QCOMPARE((result > 0) - (result < 0), sign);
        // The root is not counted: a chapter directly below it has depth 0 and its child depth 1.
        QCOMPARE(m_doc->chapterDepth(m_doc->chapterCache().value(2)), 0);
        QCOMPARE(m_doc->chapterDepth(m_doc->chapterCache().value(4)), 1);
    }

    void brokenParentChains()
    {
        // 3 and 4 are each other's parent, both starting on one page, so that the
        // search for an end climbs round the cycle; 5 hangs below a chapter that is
        // not there.
        makeChapters({"1:-:0:L:1", "2:1:2:L:1", "3:4:3:L:1", "4:3:3:L:1", "5:77:5:L:1"});
        const QHash<int, zt::ChapterRecord> &cache = m_doc->chapterCache();
        // A chain of parents that does not reach the root gives -1, whether it runs in a circle,
        // as for 3, or breaks off at a missing chapter, as for 5.
        QCOMPARE(m_doc->chapterDepth(cache.value(3)), -1);
        QCOMPARE(m_doc->chapterDepth(cache.value(5)), -1);
        // One chapter without a sound chain is enough for the result 0, even though chapter 2 is
        // in order.
        QCOMPARE(m_doc->compareChapters(2, 3), 0);
        QCOMPARE(m_doc->compareChapters(4, 3), 0);
        int ord = 0;
        bool right = true;
        m_doc->chapterEnd(3, ord, right);
        QCOMPARE(ord, -1);
        QVERIFY(!right);
        m_doc->chapterEnd(5, ord, right);
        QCOMPARE(ord, -1);
        // Pages still find the sound part of the tree.
        QCOMPARE(chaptersOfPages(), QStringLiteral("-1,2,2,2,2,2,2,2"));
    }

    // With no chapters loaded, each query has to return its value for "nothing found" and not rely
    // on a root being there.
    void emptyChapterCache()
    {
        makeChapters({});
        QCOMPARE(m_doc->chapterOfPagePart(m_page.value(3), true), -1);
        QCOMPARE(m_doc->chapterOfItem(m_page.value(3), 0, QString()), -1);
        QCOMPARE(m_doc->compareChapters(1, 2), 0);
        QCOMPARE(m_doc->chapterDesc(2), QString());
        QCOMPARE(m_doc->chapterStartPage(2), -1);
        // Set to other values than the expected -1 and false, to show that chapterEnd writes both
        // outputs.
        int ord = 5;
        bool right = true;
        m_doc->chapterEnd(2, ord, right);
        QCOMPARE(ord, -1);
        QVERIFY(!right);
    }

    void chapterLabel_data()
    {
        QTest::addColumn<int>("ord");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("in a chapter") << 4 << false << true << "Kapitola 3";
        QTest::newRow("hidden page in a chapter") << 4 << true << true << "Kapitola 3";
        // A visible page without a chapter still gets a label, the Czech text for an unknown
        // chapter.
        QTest::newRow("before the first chapter") << 1 << false << true << "Neznámá kapitola";
        // Here the result is false and the text passed in stays as it was, so a caller must look
        // at the result before using the label.
        QTest::newRow("hidden before the first chapter") << 1 << true << false << "unchanged";
    }

    void chapterLabel()
    {
        QFETCH(int, ord);
        QFETCH(bool, hidden);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        makeHalves();
        // The flag is written by SQL, so the cache has to be reloaded before setActPage makes the
        // page current.
        documentExec(QStringLiteral("update pages set hidden = %1 where ord = %2").arg(int(hidden)).arg(ord));
        m_doc->reloadPageCache();
        QVERIFY(m_doc->setActPage(m_page.value(ord)) > 0);
        QString label = QStringLiteral("unchanged");
        QCOMPARE(m_doc->currentChapterLabel(label), shown);
        QCOMPARE(label, text);
    }

    void chapterTitleWrite()
    {
        makeHalves();
        // makeHalves changed the document. Saving, delivering queued calls and clearing the log
        // leave only the effects of the title write to be seen below.
        QVERIFY(m_doc->commit());
        deliverQueued();
        m_host->calls.clear();
        // The quotes in the title would end an SQL text early if the title were pasted in
        // unescaped.
        m_doc->setChapterDesc(2, QStringLiteral("Úvod 'první'"));
        QCOMPARE(documentValue(QStringLiteral("select desc from chapters where id = 2")).toString(),
                 QStringLiteral("Úvod 'první'"));
        // The table and the cache are checked apart, since chapterDesc could otherwise return an
        // old title after a correct write.
        QCOMPARE(m_doc->chapterDesc(2), QStringLiteral("Úvod 'první'"));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QCOMPARE(m_host->calls, QStringList(QStringLiteral("updateChapterLabel")));

        // A chapter the cache does not hold is not written.
        QVERIFY(m_doc->commit());
        deliverQueued();
        m_host->calls.clear();
        // Chapter 50 exists in the table only, because the chapters are not loaded again after
        // this insert. setChapterDesc goes by the cache, so the title stays 'x', the document
        // stays unchanged and the host gets no call.
        documentExec(QStringLiteral("insert into chapters(id, parent_id, desc, page_id) values(50, 1, 'x', 0)"));
        m_doc->setChapterDesc(50, QStringLiteral("y"));
        QCOMPARE(documentValue(QStringLiteral("select desc from chapters where id = 50")).toString(),
                 QStringLiteral("x"));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QVERIFY(m_host->calls.isEmpty());
    }
};

ZT_TEST_MAIN(TestChapterTree)
#include "tst_chaptertree.moc"
