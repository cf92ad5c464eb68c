// The document cache: filling it from files, connections and the paging-state
// text, page numbers and labels, reading order, icons and linked documents.

#include "support/testenv.h"

#include "recordsfixture.h"

#include "config/prefs.h"
#include "common/paths/documentpaths.h"
#include "document/records/pagecacherecord.h"
#include "document/records/scrivofilecache.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>

using recordsfixture::documentRow;
using recordsfixture::pageRow;
using recordsfixture::writeDocument;
using zt::test::TestEnv;

namespace {

// Gives the tests the state that the open document sets on its cache.
class OpenCache : public zt::ScrivoFileCache {
public:
    // The three setters write the inherited members directly, so a test can choose a current page,
    // a previous page or a document row without going through a load. The ids are not checked
    // against the cached pages; -1 stands for no current page.
    void setActPage(int id) { m_actPageId = id; }
    void setPrevious(int id) { previousPageId = id; }
    void setDocument(const zt::DocumentRecord &document) { m_document = document; }
};

// Makes a single-coloured PNG and returns it as base64 text, the form that setIcon() takes. A
// width and height that differ let a test see which side limits the scaling.
QString pngBase64(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// Opens a file on a named connection for the duration of a test.
QSqlDatabase openConnection(const QString &name, const QString &path)
{
    // The connection is registered under the given name and stays in Qt's list after the returned
    // handle goes out of scope. cleanup() removes it by name, so a test needs no closing code of
    // its own.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.open();
    return db;
}

} // namespace

// Each test builds its own database files below m_dir and compares what the cache makes of them.
// The class is declared in a .cpp file, so its moc output has to be included after the class, as
// the last line does.
class TestScrivoFileCache : public QObject {
    Q_OBJECT

    QString m_dir;

    // Single pages from 1: masters at ords 1, 2 (hidden), 3, 5 and sub-pages b and
    // a of the master at ord 5; one more master at ord 4.
    QStringList readingOrderRows() const
    {
        // The insertion order differs from the reading order on purpose: id 16 comes last but has
        // ord 4, and sub-page b is inserted before a. A cache that followed ids or row order would
        // therefore fail readingOrder().
        return {documentRow(0, 1),
                pageRow(10, 1),
                pageRow(11, 2, 0, QString(), 1),
                pageRow(12, 3),
                pageRow(13, 5),
                pageRow(14, 5, 13, QStringLiteral("b")),
                pageRow(15, 5, 13, QStringLiteral("a")),
                pageRow(16, 4)};
    }

private slots:
    // Qt Test calls this before each test function, and for data-driven tests before each row, so
    // file names can repeat between tests.
    void init() { m_dir = TestEnv::freshDir(QStringLiteral("cache")); }

    // Runs after each test, also after a failed one, when the test's local database handles are
    // already gone. removeDatabase() needs that, because it warns and breaks queries while a
    // handle is still in use.
    void cleanup()
    {
        // connectionNames() returns a list of its own, so removing connections inside the loop
        // does not disturb the iteration.
        for (const QString &name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
        // pageNumberLabels() registers a cache that lives on its stack. Resetting the pointer
        // keeps the next test from reaching a destroyed object.
        zt::setOpenDocumentCache(nullptr);
    }

    void initFromFileReadsOnItsOwnConnection()
    {
        const QString path = m_dir + QStringLiteral("/other.zt");
        // The sync id ends in the control byte 0x7f, which shows that it comes through as raw
        // bytes and not as cleaned-up text.
        QVERIFY(writeDocument(path, {documentRow(1, 2),
                                     pageRow(1, 1, 0, QString(), 0, QStringLiteral("Anonymous")),
                                     pageRow(2, 2, 0, QString(), 0, QStringLiteral("anna")),
                                     QStringLiteral("update pages set sync_id = 'AB\x7f' where id = 2")}));
        // The open document stays on the default connection, untouched.
        const QString openPath = m_dir + QStringLiteral("/open.zt");
        QVERIFY(writeDocument(openPath, {documentRow(0, 1)}));
        // Without a name argument this is the default connection, the one that
        // QSqlDatabase::database() returns. Loading another file must neither replace it nor close
        // it.
        QSqlDatabase def = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        def.setDatabaseName(openPath);
        QVERIFY(def.open());

        // The file's bytes are taken before the load and compared at the end of the test. Equal
        // bytes show that reading did not write to the file, for example by upgrading its tables.
        const QByteArray before = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        zt::ScrivoFileCache cache;
        QVERIFY(cache.initFromFile(path));
        QCOMPARE(cache.fileName(), path);
        // The name is the one used for the temporary connection. It must be unregistered again, or
        // it would keep the file open and clash with the next load.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("initScrivoFileCache")));
        QVERIFY(QSqlDatabase::database().isOpen());
        QCOMPARE(QSqlDatabase::database().databaseName(), openPath);

        QVERIFY(cache.isDoublePage());
        QCOMPARE(cache.document().startPage, 2);
        QCOMPARE(cache.pageCount(), 2);
        QCOMPARE(cache.pageOrd(2), 2);
        // The owner "Anonymous" is reported as no owner, while a real name such as "anna" is
        // returned unchanged.
        QCOMPARE(cache.pageOwner(1), QString());
        QCOMPARE(cache.pageOwner(2), QStringLiteral("anna"));
        QCOMPARE(cache.pageRecord(2)->syncId, QByteArray("AB\x7f"));
        // A file does not say which of its pages is current, so a cache filled from it has none.
        QCOMPARE(cache.actPageId(), -1);

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void initFromFileFailures()
    {
        zt::ScrivoFileCache cache;
        const QString missing = m_dir + QStringLiteral("/missing.zt");
        QVERIFY(!cache.initFromFile(missing));
        // The file name is kept even when the load fails, so a caller can still tell which file
        // was meant.
        QCOMPARE(cache.fileName(), missing);
        QCOMPARE(cache.pageCount(), 0);
        // SQLite by default creates a missing file when it is opened. This check makes sure that a
        // failed load leaves no new file behind.
        QVERIFY(!QFileInfo::exists(missing));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("initScrivoFileCache")));

        const QString text = m_dir + QStringLiteral("/text.zt");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is no database at all, only some text that fills the header\n");
        f.close();
        // SQLite reads the header only when the first statement runs, so opening a text file can
        // succeed. The failure has to be noticed while reading, and the temporary connection must
        // be removed on that path too.
        QVERIFY(!cache.initFromFile(text));
        QCOMPARE(cache.pageCount(), 0);
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("initScrivoFileCache")));
    }

    void filesWithoutLaterColumnsStillLoad()
    {
        const QString path = m_dir + QStringLiteral("/old.zt");
        // The file is written with the full set of columns and then loses one from each table,
        // sync_id from pages and bgcol1 from documents. The start page 3 and the description are
        // set so that the test can tell a partial read from plain defaults.
        QVERIFY(writeDocument(path, {documentRow(0, 3),
                                     QStringLiteral("update documents set desc = 'popis', "
                                                    "created_on = '2020-01-01 10:00:00'"),
                                     pageRow(1, 1), pageRow(2, 2),
                                     QStringLiteral("alter table pages drop column sync_id"),
                                     QStringLiteral("alter table documents drop column bgcol1")}));
        QSqlDatabase db = openConnection(QStringLiteral("old"), path);

        zt::ScrivoFileCache cache;
        QVERIFY(cache.initFromDatabase(db));
        QCOMPARE(cache.pageCount(), 2);
        // A missing column gives an empty value in the record and does not make the whole load
        // fail.
        QCOMPARE(cache.pageRecord(1)->syncId, QByteArray());
        QCOMPARE(cache.document().startPage, 3);

        // The fallback must give up only the missing column: name, description and start page
        // still come from the row, and bgcol1 alone stays empty.
        const zt::DocumentRecord row = zt::readDocumentRecord(db, 1);
        QCOMPARE(row.id, 1);
        QCOMPARE(row.name, QStringLiteral("d"));
        QCOMPARE(row.desc, QStringLiteral("popis"));
        QCOMPARE(row.startPage, 3);
        QCOMPARE(row.bgcol1, QString());

        // The open document's reload has no fallback: its file is upgraded first.
        cache.loadPageCache(db);
        // The cache held 2 pages from the earlier load. A count of 0 shows that a failed query
        // leaves it empty and does not keep the old entries.
        QCOMPARE(cache.pageCount(), 0);
    }

    void readDocumentRecordTakesEveryColumn()
    {
        const QString path = m_dir + QStringLiteral("/row.zt");
        // The row has id 4 and values such as a width of 1024, which differs from the default 800.
        // A column that was not read would therefore show up as a wrong value.
        QVERIFY(writeDocument(
            path, {QStringLiteral(
                "insert into documents (id, name, desc, width, height, dbl_pg, txt2img, start_page, "
                "created_by, styles, assoc_zt_file, created_on, updated_on, bgcol1) values "
                "(4, 'Titul', 'Popis', 1024, 768, 1, 1, 7, 'anna', 'body{}', 'documents/a.zt', "
                "'2021-05-01 10:00:00', '2020-01-01 10:00:00', '#ff102030')")}));
        QSqlDatabase db = openConnection(QStringLiteral("row"), path);

        const zt::DocumentRecord r = zt::readDocumentRecord(db, 4);
        QCOMPARE(r.id, 4);
        QCOMPARE(r.name, QStringLiteral("Titul"));
        QCOMPARE(r.desc, QStringLiteral("Popis"));
        QCOMPARE(r.width, 1024);
        QCOMPARE(r.height, 768);
        QVERIFY(r.dblPg);
        QVERIFY(r.txt2img);
        QCOMPARE(r.startPage, 7);
        QCOMPARE(r.createdBy, QStringLiteral("anna"));
        QCOMPARE(r.styles, QStringLiteral("body{}"));
        QCOMPARE(r.assocZtFile, QStringLiteral("documents/a.zt"));
        QCOMPARE(r.createdOn, QStringLiteral("2021-05-01 10:00:00"));
        // Updated before it was created: the update time is dropped.
        QVERIFY(r.updatedOn.isNull());
        QCOMPARE(r.bgcol1, QStringLiteral("#ff102030"));

        // Only row 4 exists. For an unknown id the function returns a default record, and the id
        // of -1 is what tells it from a real row with the default width of 800.
        const zt::DocumentRecord none = zt::readDocumentRecord(db, 1);
        QCOMPARE(none.id, -1);
        QCOMPARE(none.width, 800);
    }

    void loadPageCacheReadsEveryCachedColumn()
    {
        const QString path = m_dir + QStringLiteral("/full.zt");
        // Page 3 is inserted before page 1, and one letter_coords row belongs to page 99, which
        // has no row in pages. The letters must be matched by page id and not by position.
        QVERIFY(writeDocument(
            path,
            {documentRow(0, 1),
             QStringLiteral("insert into pages (id, ord, doc_id, master_id, hidden, sub, name, cat_id, "
                            "grid_type, exc, scale, unit, width, height, fit_height, icon, created_by, "
                            "sync_id) values (3, 2, 1, 1, 1, 'a', 'Úvod', 5, 10241, 1, '1:100#2', 'm', "
                            "1000, 700, 650, 'aWNvbg==', 'petr', 'S1')"),
             pageRow(1, 1),
             QStringLiteral("insert into letter_coords (pg_id, letters, coords) values "
                            "(3, 'Žluťoučký kůň', '1,2;3,4')"),
             QStringLiteral("insert into letter_coords (pg_id, letters, coords) values "
                            "(99, 'nikde', '0,0')")}));
        QSqlDatabase db = openConnection(QStringLiteral("full"), path);

        zt::ScrivoFileCache cache;
        cache.loadPageCache(db);
        QCOMPARE(cache.pageCount(), 2);
        const zt::PageCacheRecord *p = cache.pageRecord(3);
        QVERIFY(p);
        QCOMPARE(p->ord, 2);
        QCOMPARE(p->masterId, 1);
        QVERIFY(p->hidden);
        QCOMPARE(p->sub, QStringLiteral("a"));
        QCOMPARE(p->name, QStringLiteral("Úvod"));
        QCOMPARE(p->catId, 5);
        QCOMPARE(p->gridType, 10241);
        QVERIFY(p->exc);
        QCOMPARE(p->scale, QStringLiteral("1:100#2"));
        QCOMPARE(p->unit, QStringLiteral("m"));
        QCOMPARE(p->width, 1000);
        QCOMPARE(p->height, 700);
        QCOMPARE(p->fitHeight, 650);
        QCOMPARE(p->icon, QStringLiteral("aWNvbg=="));
        QCOMPARE(p->createdBy, QStringLiteral("petr"));
        QCOMPARE(p->syncId, QByteArray("S1"));
        QCOMPARE(p->letters, QStringLiteral("Žluťoučký kůň"));
        // The folded text is in lower case, without diacritics, and with the blank turned into an
        // underscore: "Žluťoučký kůň" becomes "zlutoucky_kun". The original text stays in letters.
        QCOMPARE(p->lettersFolded, QStringLiteral("zlutoucky_kun"));
        QCOMPARE(p->coords, QStringLiteral("1,2;3,4"));
        QCOMPARE(p->previewState, 0);
        QCOMPARE(cache.pageRecord(1)->letters, QString());
        // Letters without a page must not create a record, or the page count of 2 would be wrong.
        QVERIFY(!cache.pageRecord(99));

        // The open document's reload keeps what it knows of the previews.
        cache.pageRecord(3)->previewState = -1;
        // The two pages get different states, -1 and 1, so a reload that reset them to 0 or mixed
        // them up would fail. The name is checked afterwards to show that the records are still
        // filled from the database.
        cache.pageRecord(1)->previewState = 1;
        cache.reloadPageCache(db);
        QCOMPARE(cache.pageRecord(3)->previewState, -1);
        QCOMPARE(cache.pageRecord(1)->previewState, 1);
        QCOMPARE(cache.pageRecord(3)->name, QStringLiteral("Úvod"));
    }

    // A single page has the number start + ord - 1, so start 10 and ord 1 give 10. A double page
    // takes two numbers, the left one being start + 2 * (ord - 1): start 2 and ord 3 give 6, and
    // the right half is 7.
    void pageNumbers_data()
    {
        QTest::addColumn<bool>("dblPg");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("ord");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("double from 2, ord 1") << true << 2 << 1 << "2, 3" << 2 << 3;
        QTest::newRow("double from 2, ord 3") << true << 2 << 3 << "6, 7" << 6 << 7;
        QTest::newRow("double from 1, ord 2") << true << 1 << 2 << "3, 4" << 3 << 4;
        QTest::newRow("single from 1, ord 5") << false << 1 << 5 << "5" << 5 << 5;
        QTest::newRow("single from 10, ord 1") << false << 10 << 1 << "10" << 10 << 10;
    }

    void pageNumbers()
    {
        QFETCH(bool, dblPg);
        QFETCH(int, start);
        QFETCH(int, ord);
        QFETCH(QString, text);
        QFETCH(int, left);
        QFETCH(int, right);
        zt::ScrivoFileCache cache;
        // The paging-state text sets the layout and start page without a database. For a double
        // document starting at 2 it is "Y2 -1", with -1 for no current page and no page ids after
        // it.
        cache.initFromPagingStateText(QLatin1String(dblPg ? "Y" : "N") + QString::number(start)
                                      + QLatin1String(" -1"));
        QCOMPARE(cache.pageNumberText(ord), text);
        zt::DocumentRecord row;
        row.dblPg = dblPg;
        row.startPage = start;
        // The free function works from a document row alone and must agree with the cache for the
        // same layout and start page.
        QCOMPARE(zt::pageNumberTextOf(row, ord), text);
        QCOMPARE(cache.firstPageNumber(ord), left);
        QCOMPARE(cache.pageNumber(ord, false), left);
        QCOMPARE(cache.pageNumber(ord, true), right);

        // The flag starts as true, so the check below it passes only if the call writes false for
        // the left half.
        bool rightHalf = true;
        QCOMPARE(cache.ordOfPageNumber(left, &rightHalf), ord);
        QVERIFY(!rightHalf);
        QCOMPARE(cache.ordOfPageNumber(right, &rightHalf), ord);
        // In a single-page document left and right are the same number, and it never counts as a
        // right half. That makes the expected flag equal to dblPg.
        QCOMPARE(rightHalf, dblPg);
    }

    void ordOfPageNumber_data()
    {
        QTest::addColumn<bool>("dblPg");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("ord");
        QTest::addColumn<bool>("right");
        QTest::newRow("double, 7") << true << 2 << 7 << 3 << true;
        QTest::newRow("double, 6") << true << 2 << 6 << 3 << false;
        // Numbers before the start need division that rounds down. With start 2 the offset of
        // number 1 is -1, which belongs to ord 0 with the numbers 0 and 1, on the right half.
        // Division that rounds towards zero would give ord 1.
        QTest::newRow("double, 1 before the start") << true << 2 << 1 << 0 << true;
        QTest::newRow("single, 5") << false << 1 << 5 << 5 << false;
        // The result is not limited to valid ords: 1 - 3 + 1 gives -1. A caller has to check that
        // the ord exists.
        QTest::newRow("single, before the start") << false << 3 << 1 << -1 << false;
    }

    void ordOfPageNumber()
    {
        QFETCH(bool, dblPg);
        QFETCH(int, start);
        QFETCH(int, number);
        QFETCH(int, ord);
        QFETCH(bool, right);
        zt::ScrivoFileCache cache;
        cache.initFromPagingStateText(QLatin1String(dblPg ? "Y" : "N") + QString::number(start));
        // Starting with the opposite of the expected value shows that the flag is written in both
        // cases.
        bool rightHalf = !right;
        QCOMPARE(cache.ordOfPageNumber(number, &rightHalf), ord);
        QCOMPARE(rightHalf, right);
        // The pointer for the half is optional, and leaving it out must not change the ord.
        QCOMPARE(cache.ordOfPageNumber(number), ord);
    }

    void pageNumberLabels()
    {
        const QString single = m_dir + QStringLiteral("/single.zt");
        QVERIFY(writeDocument(single, {documentRow(0, 1), pageRow(1, 5),
                                       pageRow(2, 5, 1, QStringLiteral("b")), pageRow(3, 7)}));
        const QString dbl = m_dir + QStringLiteral("/double.zt");
        QVERIFY(writeDocument(dbl, {documentRow(1, 2), pageRow(1, 3),
                                    pageRow(2, 3, 1, QStringLiteral("a"))}));

        zt::ScrivoFileCache s;
        QVERIFY(s.initFromFile(single));
        QCOMPARE(s.pageNumberLabel(1), QStringLiteral("5"));
        // A sub-page shares the ord of its master, so its number is the same and only the suffix
        // tells them apart.
        QCOMPARE(s.pageNumberLabel(2), QStringLiteral("5-b"));
        QCOMPARE(s.pageNumberLabel(3), QStringLiteral("7"));
        QCOMPARE(s.pageNumberLabel(42), QString());

        zt::ScrivoFileCache d;
        QVERIFY(d.initFromFile(dbl));
        QCOMPARE(d.pageNumberLabel(1), QStringLiteral("6, 7"));
        // After a pair of numbers the suffix is set off by a blank, unlike the single-page form
        // "5-b". Ord 3 with start 2 gives the pair 6, 7.
        QCOMPARE(d.pageNumberLabel(2), QStringLiteral("6, 7 -a"));

        // Of another document through its connection, or of the open document.
        QSqlDatabase db = openConnection(QStringLiteral("double"), dbl);
        // Page 2 is a sub-page, yet the text has no "-a": this function gives the number only,
        // while pageNumberLabel() adds the suffix.
        QCOMPARE(zt::pageNumberTextOfPage(2, db), QStringLiteral("6, 7"));
        QCOMPARE(zt::pageNumberTextOfPage(42, db), QString());
        // No open document has been set at this point, so the call without a connection has
        // nothing to look in and returns empty text.
        QCOMPARE(zt::pageNumberTextOfPage(1), QString());
        zt::setOpenDocumentCache(&s);
        // Page 3 exists only in the single-page file, with ord 7, so the answer must come from the
        // cache that was just registered.
        QCOMPARE(zt::pageNumberTextOfPage(3), QStringLiteral("7"));
    }

    void pageQueries()
    {
        const QString path = m_dir + QStringLiteral("/q.zt");
        // Page 3 is a sub-page of page 2. The styles text contains a non-breaking space, which
        // titleStyles() must return as an ordinary blank.
        QVERIFY(writeDocument(
            path, {documentRow(0, 1), pageRow(1, 1, 0, QString(), 0, QStringLiteral("Anonymous")),
                   pageRow(2, 2, 0, QString(), 0, QStringLiteral("anonymous")),
                   pageRow(3, 2, 2, QStringLiteral("a")),
                   QStringLiteral("update pages set name = 'Druhá', cat_id = 4, exc = 1, "
                                  "scale = '1:100#2' where id = 2"),
                   QStringLiteral("update documents set styles = 'p {font: 12pt\u00a0Arial}'")}));
        QSqlDatabase db = openConnection(QStringLiteral("q"), path);
        OpenCache cache;
        cache.loadPageCache(db);
        cache.setDocument(zt::readDocumentRecord(db, 1));

        QCOMPARE(cache.pageOwner(1), QString());
        // The comparison with "Anonymous" is case-sensitive: the same word in lower case counts as
        // a real owner.
        QCOMPARE(cache.pageOwner(2), QStringLiteral("anonymous"));
        QCOMPARE(cache.pageName(2), QStringLiteral("Druhá"));
        QCOMPARE(cache.pageCatId(2), 4);
        QCOMPARE(cache.pageCatId(42), -1);
        QVERIFY(cache.isExercisePage(2));
        QVERIFY(!cache.isExercisePage(42));
        QCOMPARE(cache.titleStyles(), QStringLiteral("p {font: 12pt Arial}"));
        QCOMPARE(cache.pageIdByOrd(1), 1);
        QCOMPARE(cache.pageIdByOrd(9), -1);
        const zt::PageCacheRecord *sub = nullptr;
        QVERIFY(cache.findPageByMaster(2, &sub));
        // This compares pointers, not contents. The found record is the cache's own entry, so a
        // change made through pageRecord() is seen there too.
        QCOMPARE(sub, cache.pageRecord(3));
        // Page 1 has no sub-pages, and the output argument may be left out when only the answer
        // matters.
        QVERIFY(!cache.findPageByMaster(1));

        // Nothing current yet.
        QCOMPARE(cache.actPageOrd(), -1);
        QCOMPARE(cache.actPageMasterId(), -1);
        // Without a current page the factor is the neutral 1.0, so lengths multiplied by it keep
        // their value.
        QCOMPARE(cache.actPageScaleFactor(), 1.0);
        // Page id 0 stands for the current page. With none set the result is empty, and after page
        // 3 becomes current the same call returns "a".
        QCOMPARE(cache.pageSub(0), QString());

        cache.setActPage(3);
        cache.setPrevious(2);
        QCOMPARE(cache.actPageOrd(), 2);
        QCOMPARE(cache.previousPageOrd(), 2);
        QCOMPARE(cache.actPageMasterId(), 2);
        QCOMPARE(cache.pageSub(0), QStringLiteral("a"));
        // The sub-page has no owner of its own, and the owner of its master, "anonymous", is not
        // used in its place.
        QCOMPARE(cache.pageOwner(0), QString());
        // A sub-page keeps its preview state; a master page needs a new preview.
        cache.markActPageChanged();
        QCOMPARE(cache.pageRecord(3)->previewState, 0);
        cache.setActPage(2);
        // The scale "1:100#2" gives 1 / 100 = 0.01. The part from # on does not enter the factor.
        QCOMPARE(cache.actPageScaleFactor(), 0.01);
        QCOMPARE(cache.pageOwner(0), QStringLiteral("anonymous"));
        cache.markActPageChanged();
        QCOMPARE(cache.pageRecord(2)->previewState, 1);
    }

    void pagingStateText()
    {
        // Only the visible master pages, in ascending ord.
        const QString path = m_dir + QStringLiteral("/state.zt");
        // The rows are inserted out of order so that the ascending ids in the text must come from
        // sorting. Page 5 is hidden and page 6 is a sub-page, so neither may appear.
        QVERIFY(writeDocument(path, {documentRow(0, 1), pageRow(4, 4), pageRow(2, 2), pageRow(1, 1),
                                     pageRow(3, 3), pageRow(5, 5, 0, QString(), 1),
                                     pageRow(6, 3, 3, QStringLiteral("a"))}));
        QSqlDatabase db = openConnection(QStringLiteral("state"), path);
        OpenCache cache;
        QVERIFY(cache.initFromDatabase(db));
        cache.setActPage(3);
        // The text is the layout letter joined to the start page, then the current page, then the
        // page ids, separated by single blanks: N1, 3, and 1 2 3 4.
        QCOMPARE(cache.pagingStateText(), QStringLiteral("N1 3 1 2 3 4"));
        cache.setActPage(-1);
        QCOMPARE(cache.pagingStateText(), QStringLiteral("N1 -1 1 2 3 4"));
    }

    void initFromPagingStateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dblPg");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("act");
        QTest::addColumn<QList<int>>("ids");
        // Parsing ends at the first field that is not a number. Pages 1 and 2 are kept, and the 4
        // after the x is dropped although it is valid.
        QTest::newRow("stops at x") << "Y5 2 1 2 x 4" << true << 5 << 2 << QList<int>{1, 2};
        QTest::newRow("round trip") << "N1 3 1 2 3 4" << false << 1 << 3 << QList<int>{1, 2, 3, 4};
        // Two blanks enclose an empty field, which is not a number either, so page 2 is not
        // reached.
        QTest::newRow("double blank stops") << "N1 3 1  2" << false << 1 << 3 << QList<int>{1};
        QTest::newRow("letter only") << "Y" << true << 1 << -1 << QList<int>{};
        // With a first letter other than Y or N the rest is not used at all: start page, current
        // page and page list keep their defaults, although the fields hold numbers.
        QTest::newRow("other first letter") << "X5 2 1" << false << 1 << -1 << QList<int>{};
        QTest::newRow("empty") << "" << false << 1 << -1 << QList<int>{};
    }

    void initFromPagingStateText()
    {
        QFETCH(QString, text);
        QFETCH(bool, dblPg);
        QFETCH(int, start);
        QFETCH(int, act);
        QFETCH(QList<int>, ids);
        zt::ScrivoFileCache cache;
        cache.initFromPagingStateText(text);
        QCOMPARE(cache.isDoublePage(), dblPg);
        QCOMPARE(cache.document().startPage, start);
        QCOMPARE(cache.actPageId(), act);
        QList<int> got = cache.pageCache().keys();
        // The order of the keys is not part of what is tested, so they are sorted before the
        // comparison.
        std::sort(got.begin(), got.end());
        QCOMPARE(got, ids);
        for (int id : ids) {
            const zt::PageCacheRecord *p = cache.pageRecord(id);
            // The text carries ids but no ords, so each page gets its id as its ord. That keeps
            // the order of ids written in ascending order.
            QCOMPARE(p->ord, id);
            QCOMPARE(p->masterId, 0);
            // The values that the text does not carry are marked as unknown with -1, while a
            // masterId of 0 makes each page a master.
            QCOMPARE(p->gridType, -1);
            QCOMPARE(p->catId, -1);
            QCOMPARE(p->width, -1);
        }
        // Only complete texts can be written back unchanged. "N1 3 1  2" is excluded because its
        // last page is lost in parsing, and the texts starting with Y, X or nothing are incomplete
        // or cut short.
        if (text.startsWith(QLatin1Char('N')) && !text.contains(QLatin1String("  ")))
            QCOMPARE(cache.pagingStateText(), text);
    }

    void readingOrder()
    {
        const QString path = m_dir + QStringLiteral("/order.zt");
        QVERIFY(writeDocument(path, readingOrderRows()));
        zt::ScrivoFileCache cache;
        QVERIFY(cache.initFromFile(path));

        // Hidden page 11 is included here, unlike in the paging-state text. Page 16 with ord 4
        // comes before master 13 with ord 5, whose sub-pages follow it by name: a is 15 and b is
        // 14.
        QCOMPARE(cache.pageIdsInOrder(), (QList<int>{10, 11, 12, 16, 13, 15, 14}));
        QCOMPARE(cache.masterPageIdsByOrd(), (QList<int>{10, 11, 12, 16, 13}));
        const QMap<QString, int> subs = cache.subPagesByName(13);
        QCOMPARE(subs.keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(subs.value(QStringLiteral("b")), 14);
        // The pass over all masters gives each master's sub-pages alike.
        const QHash<int, QMap<QString, int>> byMaster = cache.subPagesByMaster();
        // Masters without sub-pages need no entry in the hash, since value() then returns an empty
        // map, which equals the result of subPagesByName().
        for (int master : cache.masterPageIdsByOrd())
            QCOMPARE(byMaster.value(master), cache.subPagesByName(master));
        // Master 13 is checked against the known map as well, so the loop cannot pass merely
        // because both functions return nothing.
        QCOMPARE(byMaster.value(13), subs);

        // The sign of comparePages orders like pageIdsInOrder; unknown pages go last.
        QVERIFY(cache.comparePages(10, 12) < 0);
        QVERIFY(cache.comparePages(13, 14) < 0);  // master before its sub-page
        QVERIFY(cache.comparePages(14, 13) > 0);
        QVERIFY(cache.comparePages(15, 14) < 0);  // a before b
        QVERIFY(cache.comparePages(16, 15) < 0);  // ord 4 before the subs of ord 5
        QVERIFY(cache.comparePages(14, 12) > 0);
        // Two unknown pages compare as equal, and an unknown page compares as greater than a known
        // one. Swapping the arguments swaps the sign, which a sort needs.
        QCOMPARE(cache.comparePages(98, 99), 0);
        QCOMPARE(cache.comparePages(98, 10), 1);
        QCOMPARE(cache.comparePages(10, 98), -1);
        const QList<int> order = cache.pageIdsInOrder();
        // Each page is compared with its successor, so any difference between the comparison and
        // the list order is reported with the two page ids.
        for (int i = 0; i + 1 < order.size(); ++i)
            QVERIFY2(cache.comparePages(order.at(i), order.at(i + 1)) < 0,
                     qPrintable(QStringLiteral("%1 before %2").arg(order.at(i)).arg(order.at(i + 1))));
    }

    void icons()
    {
        zt::PageCacheRecord page;
        QVERIFY(page.iconPixmap().isNull());
        QCOMPARE(page.iconWidth(), 0);
        QVERIFY(page.scaledIcon(32).isNull());

        page.setIcon(pngBase64(100, 50, Qt::red));
        QCOMPARE(page.iconWidth(), 100);
        QCOMPARE(page.iconPixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
        const QPixmap small = page.scaledIcon(20);
        // The size limits the longer side and the proportions stay: 100 x 50 at 20 gives 20 x 10.
        // Icons are never enlarged, as the two checks with 100 and 500 show.
        QCOMPARE(small.size(), QSize(20, 10));
        // As large as the icon or larger: the icon itself.
        QCOMPARE(page.scaledIcon(100).size(), QSize(100, 50));
        QCOMPARE(page.scaledIcon(500).size(), QSize(100, 50));

        // A new icon text is decoded again, and the scaled copies go with the old one.
        page.setIcon(pngBase64(40, 80, Qt::blue));
        QCOMPARE(page.iconWidth(), 40);
        QCOMPARE(page.iconPixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
        // The same size of 20 was requested for the red icon before, so a leftover scaled copy
        // would return 20 x 10. The upright 40 x 80 icon gives 10 x 20.
        QCOMPARE(page.scaledIcon(20).size(), QSize(10, 20));

        // The pixmap made with the icon is taken as it is.
        QPixmap made(8, 8);
        made.fill(Qt::green);
        page.setIconImage(QStringLiteral("ignored"), made);
        // The width comes from the pixmap that was passed in, while the text is stored without
        // being decoded.
        QCOMPARE(page.iconWidth(), 8);
        QCOMPARE(page.icon, QStringLiteral("ignored"));

        // Text that yields no image must also replace the previous pixmap: the result is null with
        // width 0, not the green one from before.
        page.setIcon(QStringLiteral("bm8gaW1hZ2U="));
        QVERIFY(page.iconPixmap().isNull());
        QCOMPARE(page.iconWidth(), 0);
    }

    void missingAssociatedDocuments()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("data"));
        zt::setDataRoot(root);
        zt::initHomeAndCacheFolders();
        QVERIFY(QDir().mkpath(root + QStringLiteral("/documents/sub")));
        QFile present(root + QStringLiteral("/documents/sub/present.zt"));
        // Opening for writing creates the file. It stays empty, which is enough because the search
        // looks only for its existence.
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.close();
        QVERIFY(QDir().mkpath(zt::homeDocumentsPath() + QStringLiteral("sub")));
        QFile home(zt::homeDocumentsPath() + QStringLiteral("sub/home.zt"));
        QVERIFY(home.open(QIODevice::WriteOnly));
        home.close();

        OpenCache cache;
        zt::DocumentRecord row;
        // Entries are separated by colons, so the drive path falls into two parts and neither is
        // listed. Backslashes become slashes, giving sub/b.zt. Entries outside documents/, with
        // another extension, with .. or empty are skipped. The extension is matched without regard
        // to case, so A.ZT stays and keeps its spelling.
        row.assocZtFile = QStringLiteral(
            "C:\\documents\\drive.zt:documents\\sub\\b.zt:documents/sub/present.zt:"
            "other/y.zt:documents/sub/c.txt:documents/../escape.zt:documents/A.ZT::"
            "documents/sub/home.zt");
        cache.setDocument(row);

        zt::prefs().flagValues.set(zt::PrefCreateItemInHome, false);
        // With the flag off the home folder is not searched, so sub/home.zt counts as missing
        // although the file exists there. The results keep the order of the entries and lose the
        // documents/ prefix.
        QCOMPARE(cache.missingAssociatedDocuments(),
                 (QStringList{QStringLiteral("sub/b.zt"), QStringLiteral("A.ZT"),
                              QStringLiteral("sub/home.zt")}));
        zt::prefs().flagValues.set(zt::PrefCreateItemInHome, true);
        QCOMPARE(cache.missingAssociatedDocuments(),
                 (QStringList{QStringLiteral("sub/b.zt"), QStringLiteral("A.ZT")}));
        // The preferences are shared by the whole test program, so the flag is set back for the
        // tests that run later.
        zt::prefs().flagValues.set(zt::PrefCreateItemInHome, false);
    }
};

ZT_TEST_MAIN(TestScrivoFileCache)
#include "tst_scrivofilecache.moc"
