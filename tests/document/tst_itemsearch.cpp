// Item, question and answer searches and the audit lists of the document store,
// on the open document and on files of older layouts.

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/prefs.h"
#include "document/database/documentschema.h"
#include "document/scrivofile.h"

#include "documentlayoutexpect.h"

#include <QSqlQuery>
#include <algorithm>
#include <climits>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::OtherConnection;
using zt::FileItem;
using zt::ScrivoFile;
using zt::test::TestEnv;

namespace {

// Sorting makes the comparisons independent of the order of rows, but a row returned twice still
// shows as a repeated id. Cases that check the order must collect the ids themselves.
QList<int> itemsearchIds(const QList<FileItem> &items)
{
    QList<int> ids;
    for (const FileItem &item : items)
        ids << item.id;
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A file of the current layout on its own connection, with one page and one
// items row that fills every column.
QString itemsearchFullRowFile(const QString &folder)
{
    // The connection object lives only in this function. The caller gets the path and opens the
    // file again under a connection name of its own.
    const QString path = TestEnv::freshDir(folder) + QStringLiteral("/old.zt");
    OtherConnection other(path, QStringLiteral("make"));
    zt::createDocumentSchema(other.db());
    // The texts in im_id, highres_img, src2 and prop all differ, so a value read from a
    // neighbouring column would be noticed when some of these columns are dropped.
    other.exec(QStringLiteral(
        "insert into items(id, pg_id, type, left, top, width, height, src, layer, im_id, highres_img, "
        "src2, prop) values(7, 1, 'image', 1, 2, 3, 4, 'images/a.png', 5, '3#1', 'images/a_hi.png', "
        "'second', 'Flag')"));
    return path;
}

} // namespace

class TestItemSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // The page that is current in the new document. Both page ids are -1, which the searches take
    // as any page, until initTestCase has set them.
    int m_page = -1;
    int m_other = -1;

private slots:
    // One document for all cases: its rows are saved once, and what a case
    // changes is reverted after it.
    void initTestCase()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("search")) + QStringLiteral("/t.zt"),
                                   zt::DocumentRecord()));
        m_page = m_doc->actPageId();
        documentExec(QStringLiteral("insert into pages(id, ord, doc_id) values(50, 2, 1)"));
        m_other = 50;
        // Items 1 and 2 lie on the current page, 3 and 4 on the other. In SQL a doubled apostrophe
        // is one character, so item 3 is named x' or '1'='1. Item 2 has no source at all, which
        // the source patterns rely on.
        documentExec(QStringLiteral(
                         "insert into items(id, pg_id, type, left, top, width, height, layer, name, src) values"
                         "(1, %1, 'image', 0, 0, 1, 1, 1, 'l''eau claire', 'images/a.png'),"
                         "(2, %1, 'rect', 0, 0, 1, 1, 1, 'L''EAU', NULL),"
                         "(3, %2, 'image', 0, 0, 1, 1, 1, 'x'' or ''1''=''1', 'images/b.png'),"
                         "(4, %2, 'ocr', 0, 0, 1, 1, 1, 'o_x', 'video/c.flv')")
                         .arg(m_page)
                         .arg(m_other));
        // revertChanges() in cleanup() goes back to this state, so the four rows must be committed
        // before the first case runs.
        QVERIFY(m_doc->commit());
    }

    // Qt Test calls this after each data row, not just after each slot. Cases with data therefore
    // can insert the same fixed ids again for the next row.
    void cleanup() { m_doc->revertChanges(); }

    void cleanupTestCase() { m_doc.reset(); }

    void filtersCombine_data()
    {
        QTest::addColumn<int>("itemId");
        // Counts only when anyPage is false; then it chooses between the two pages.
        QTest::addColumn<bool>("otherPage");
        QTest::addColumn<bool>("anyPage");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nameLike");
        QTest::addColumn<QString>("srcLike");
        QTest::addColumn<QList<int>>("ids");
        // An id or page of -1 and a null text switch a filter off. The filters that are set must
        // hold together, as "page and type" shows: two images exist, but only item 1 is on the
        // current page.
        QTest::newRow("all any") << -1 << false << true << QString() << QString() << QString()
                                 << QList<int>{1, 2, 3, 4};
        QTest::newRow("one id") << 3 << false << true << QString() << QString() << QString() << QList<int>{3};
        QTest::newRow("one page") << -1 << true << false << QString() << QString() << QString()
                                  << QList<int>{3, 4};
        QTest::newRow("type") << -1 << false << true << "image" << QString() << QString() << QList<int>{1, 3};
        QTest::newRow("page and type") << -1 << false << false << "image" << QString() << QString()
                                       << QList<int>{1};
        // The apostrophe is part of the pattern and letter case is ignored, so l'eau% finds both
        // "l'eau claire" and "L'EAU". The percent sign also matches nothing, as in the second
        // name.
        QTest::newRow("name with apostrophe") << -1 << false << true << QString() << "l'eau%" << QString()
                                              << QList<int>{1, 2};
        QTest::newRow("underscore wildcard") << -1 << false << true << QString() << "o_x" << QString()
                                             << QList<int>{4};
        // The pattern is matched as plain text. Here % stands for the x and the rest equals the
        // name of item 3. Were it read as part of the statement, the condition would hold for
        // other rows too.
        QTest::newRow("quoted text is only text") << -1 << false << true << QString() << "%' or '1'='1"
                                                  << QString() << QList<int>{3};
        // The whole text is compared with the type column, and no item has such a type, so the
        // result is empty rather than wider.
        QTest::newRow("type cannot widen") << -1 << false << true << "image' or '1'='1" << QString()
                                           << QString() << QList<int>{};
        QTest::newRow("source pattern") << -1 << false << true << QString() << QString() << "images/%"
                                        << QList<int>{1, 3};
        // A NULL source matches no pattern, not even "%", so item 2 is missing here, although it
        // is found when the source filter is off.
        QTest::newRow("any source, not none") << -1 << false << true << QString() << QString() << "%"
                                              << QList<int>{1, 3, 4};
    }

    void filtersCombine()
    {
        QFETCH(int, itemId);
        QFETCH(bool, otherPage);
        QFETCH(bool, anyPage);
        QFETCH(QString, type);
        QFETCH(QString, nameLike);
        QFETCH(QString, srcLike);
        QFETCH(QList<int>, ids);
        const int page = anyPage ? -1 : (otherPage ? m_other : m_page);
        QCOMPARE(itemsearchIds(ScrivoFile::findItems(itemId, page, type, nameLike, srcLike)), ids);
    }

    // The lists' reads by a set of types: each type bound, never widened, the
    // rows in the order of the file; the lean records carry the columns the
    // lists show.
    void typeSetsSelect_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<bool>("anyPage");
        QTest::addColumn<QList<int>>("ids");
        // An empty list means no restriction by type, not an empty result.
        QTest::newRow("every type") << QStringList() << true << QList<int>{1, 2, 3, 4};
        QTest::newRow("one type") << QStringList{"image"} << true << QList<int>{1, 3};
        // The types are named in the opposite order of the rows. The ids are sorted before the
        // comparison, so this row checks which items are chosen; listedRowsComeById checks their
        // order.
        QTest::newRow("two types, file order") << QStringList{"ocr", "image"} << true << QList<int>{1, 3, 4};
        QTest::newRow("one page") << QStringList{"image", "rect"} << false << QList<int>{1, 2};
        QTest::newRow("unknown type") << QStringList{"jump"} << true << QList<int>{};
        // The text tries to close the bracket of a list of types. Bound as one value it is just an
        // unknown type and finds nothing.
        QTest::newRow("type cannot widen") << QStringList{"image') or ('1'='1"} << true << QList<int>{};
    }

    void typeSetsSelect()
    {
        QFETCH(QStringList, types);
        QFETCH(bool, anyPage);
        QFETCH(QList<int>, ids);
        const int page = anyPage ? -1 : m_page;
        // The full and the lean read must choose the same items for the same types and page.
        QCOMPARE(itemsearchIds(ScrivoFile::findItemsOfTypes(types, page)), ids);
        const QList<FileItem> listed = ScrivoFile::findListedItems(types, page);
        QCOMPARE(itemsearchIds(listed), ids);
        // An unfiltered search of the same page gives the records to compare with. The lean ones
        // are matched to them by id, so the order of the two lists doesn't matter.
        const QList<FileItem> full = ScrivoFile::findItems(-1, page, QString(), QString(), QString());
        for (const FileItem &item : listed) {
            const auto same = std::find_if(full.begin(), full.end(), [&](const FileItem &f) { return f.id == item.id; });
            QVERIFY(same != full.end());
            QCOMPARE(item.pgId, same->pgId);
            QCOMPARE(item.type, same->type);
            QCOMPARE(item.name, same->name);
            QCOMPARE(item.src, same->src);
            QCOMPARE(item.visible, same->visible);
        }
    }

    // "Obrázky" with icons only: of the pictures only those shown as icons or
    // in an album, every other type as without.
    void iconPicturesOnly()
    {
        // Item 5 is shown as an icon and 6 belongs to album 2. Item 7 is neither, as its album 0
        // counts as none. Item 8 is a jump, which the icon filter must not touch.
        documentExec(QStringLiteral(
                         "insert into items(id, pg_id, type, left, top, width, height, layer, prev_img, album_id, src) "
                         "values(5, %1, 'image', 0, 0, 1, 1, 1, 'Y', NULL, 'images/i.png'),"
                         "(6, %1, 'image', 0, 0, 1, 1, 1, 'N', 2, 'images/j.png'),"
                         "(7, %1, 'image', 0, 0, 1, 1, 1, 'N', 0, 'images/k.png'),"
                         "(8, %1, 'jump', 0, 0, 1, 1, 1, NULL, NULL, '2')")
                         .arg(m_page));
        const QStringList types{QStringLiteral("image"), QStringLiteral("jump")};
        // The saved images 1 and 3 drop out with item 7, as they have neither an icon mark nor an
        // album. The brackets round the list keep its commas from splitting the macro's arguments.
        QCOMPARE(itemsearchIds(ScrivoFile::findListedItems(types, -1, true)), (QList<int>{5, 6, 8}));
        QCOMPARE(itemsearchIds(ScrivoFile::findListedItems(types, -1, false)), (QList<int>{1, 3, 5, 6, 7, 8}));
    }

    // The media list reads pictures with the jumps that place them, and takes
    // the rows as they come: by id across the types, as a read of the whole
    // table gives them. The texts that repeat over the rows (type, prev_img,
    // author) read as in the full record, also past the first few authors.
    void listedRowsComeById_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<bool>("anyPage");
        QTest::addColumn<bool>("iconsOnly");
        QTest::addColumn<QList<int>>("ids");
        // The pictures inserted by the loop in the test. They lie on the current page, have no
        // album and are marked N, so they appear in the plain lists and never in the icon lists.
        const QList<int> many{17, 18, 19, 20, 21, 22, 23, 24, 25};
        QTest::newRow("pictures and jumps") << QStringList{"image", "jump"} << true << false
                                            << (QList<int>{1, 3, 10, 12, 13, 14, 15, 16} + many);
        // Item 11, the text, now falls between jump 10 and picture 12. Reading one type after the
        // other would put the jumps first and fail.
        QTest::newRow("three types, jump first") << QStringList{"jump", "text", "image"} << true << false
                                                 << (QList<int>{1, 3, 10, 11, 12, 13, 14, 15, 16} + many);
        // A type named twice must not return its rows twice.
        QTest::newRow("a type twice") << QStringList{"image", "jump", "image"} << true << false
                                      << (QList<int>{1, 3, 10, 12, 13, 14, 15, 16} + many);
        // Items 3, 10, 13 and 16 drop out because they are on the other page.
        QTest::newRow("one page") << QStringList{"image", "jump"} << false << false
                                  << (QList<int>{1, 12, 14, 15} + many);
        // Jumps 10, 13 and 15 always pass. Of the pictures, 12 passes through its icon mark and 14
        // through its album, while 16 has N and album 0.
        QTest::newRow("icons only") << QStringList{"image", "jump"} << true << true
                                    << QList<int>{10, 12, 13, 14, 15};
        QTest::newRow("icons only, one page") << QStringList{"image", "jump"} << false << true
                                              << QList<int>{12, 14, 15};
        QTest::newRow("icon pictures alone") << QStringList{"image"} << true << true << QList<int>{12, 14};
        QTest::newRow("icon pictures named twice") << QStringList{"image", "image"} << true << true
                                                   << QList<int>{12, 14};
    }

    void listedRowsComeById()
    {
        QFETCH(QStringList, types);
        QFETCH(bool, anyPage);
        QFETCH(bool, iconsOnly);
        QFETCH(QList<int>, ids);
        // %1 is the current page and %2 the other one. Types and pages alternate along the ids, so
        // grouping by either would change the order. Jumps 10 and 15 differ in prev_img, NULL and
        // an empty text, and the first author has a letter outside ASCII.
        documentExec(QStringLiteral(
                         "insert into items(id, pg_id, type, left, top, width, height, layer, prev_img, album_id, "
                         "created_by, hidden, home, region, src) values"
                         "(10, %2, 'jump', 10, 20, 1, 1, 1, NULL, NULL, 'učitel', 1, 0, NULL, '2'),"
                         "(11, %1, 'text', 11, 22, 1, 1, 1, NULL, NULL, NULL, 0, 0, NULL, 'x'),"
                         "(12, %1, 'image', 12, 24, 1, 1, 1, 'Y', NULL, 'a1', 0, 1, '1,2;3,4', 'images/d.png'),"
                         "(13, %2, 'jump', 13, 26, 1, 1, 1, NULL, NULL, NULL, 0, 0, NULL, '1'),"
                         "(14, %1, 'image', 14, 28, 1, 1, 1, 'N', 2, 'a2', 1, 0, NULL, 'images/e.png'),"
                         "(15, %1, 'jump', 15, 30, 1, 1, 1, '', 0, 'a3', 0, 0, NULL, '2'),"
                         "(16, %2, 'image', 16, 32, 1, 1, 1, 'N', 0, 'a4', 0, 0, NULL, 'images/f.png')")
                         .arg(m_page)
                         .arg(m_other));
        // The author number is the id less 12, so items 17 to 25 bring a5 to a13. With a1 to a4
        // and the one named above that makes 14 different authors. The id also serves as the left
        // edge, which gives each row its own position.
        for (int id = 17; id <= 25; ++id)
            documentExec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, "
                                        "prev_img, created_by, src) values(%1, %2, 'image', %1, 7, 1, 1, 1, 'N', "
                                        "'a%3', 'images/g.png')")
                             .arg(id)
                             .arg(m_page)
                             .arg(id - 12));
        const int page = anyPage ? -1 : m_page;
        const QList<FileItem> listed = ScrivoFile::findListedItems(types, page, iconsOnly);
        // The ids are taken as they come. itemsearchIds would sort them and hide a wrong order.
        QList<int> order;
        for (const FileItem &item : listed)
            order << item.id;
        QCOMPARE(order, ids);
        // This read is never limited to a page or type, so each listed item must have its full
        // record here, whatever filters the row uses.
        const QList<FileItem> full = ScrivoFile::findItems(-1, -1, QString(), QString(), QString());
        for (const FileItem &item : listed) {
            const auto same = std::find_if(full.begin(), full.end(), [&](const FileItem &f) { return f.id == item.id; });
            QVERIFY(same != full.end());
            QCOMPARE(item.type, same->type);
            QCOMPARE(item.prevImg, same->prevImg);
            QCOMPARE(item.createdBy, same->createdBy);
            QCOMPARE(item.src, same->src);
            QCOMPARE(item.pgId, same->pgId);
            QCOMPARE(QList<int>({item.left, item.top}), QList<int>({same->left, same->top}));
            QCOMPARE(item.visible, same->visible);
            QCOMPARE(item.home, same->home);
            QCOMPARE(item.region, same->region);
            // A lean record must show 0 where the full one has a negative album id; other album
            // ids must agree.
            QCOMPARE(item.albumId, std::max(same->albumId, 0));
        }
    }

    void rowsBecomeRecords()
    {
        // Neighbouring columns mostly get different values, so that a field filled from the wrong
        // column shows up. The exceptions are deliberate edge cases: NULL for the album and two
        // limits, an empty pen width, and 2 for deactivated.
        documentExec(QStringLiteral(
            "insert into items(id, pg_id, group_id, album_id, type, left, top, width, height, region, src, "
            "src2, prev_img, highres_img, layer, expose_layer, name, brush_color, pen_color, pen_width, "
            "pen_style, locked_by, script, deactivated, ignore_move, hidden, angle, href, zoom, home, measure, "
            "keep_aspect_ratio, snap_mark, snap_accept, snap_revoke, snap_target, ortog_move, left_limit, "
            "right_limit, top_limit, bottom_limit, prop, created_by, created_on, updated_on, im_id, sync_id) "
            "values(10, 50, 3, NULL, 'ocr', -5, 6, 70, 80, '1,2;3,4', 'a.png', 's2', 'p.png', 'h.png', 9, 2, "
            "'n', '#ff000000', '#ff00ff00', '', 3, 'teacher', 'q.x()', 2, 1, 1, 45, 'http://x', '2:1', 1, 1, "
            "1, 11, '3:4', '1', 12, 1, NULL, NULL, 20, 30, 'K:v', 'ucitel', '2020-01-02 03:04:05', "
            "'2021-01-02 03:04:05', '8#2', 'AbC')"));
        // Two more items for the pen width: an empty one on a type other than ocr, and a set one
        // on an ocr item.
        documentExec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, pen_width) "
                                    "values(11, 50, 'rect', 0, 0, 1, 1, 1, ''), (12, 50, 'ocr', 0, 0, 1, 1, 1, 7)"));
        // A pattern without wildcards must match the whole source. Item 3 on the same page has
        // images/b.png, item 4 a video, and items 11 and 12 have no source, so only item 10 is
        // left.
        const QList<FileItem> items = ScrivoFile::findItems(-1, m_other, QString(), QString(), QStringLiteral("a.png"));
        QCOMPARE(items.size(), 1);
        const FileItem &f = items.first();
        QCOMPARE(f.id, 10);
        QCOMPARE(f.pgId, 50);
        QCOMPARE(f.groupId, 3);
        // A NULL album reads as 0, the value for no album.
        QCOMPARE(f.albumId, 0);
        QCOMPARE(f.type, QStringLiteral("ocr"));
        QCOMPARE(QList<int>({f.left, f.top, f.width, f.height, f.layer, f.exposeLayer, f.angle}),
                 QList<int>({-5, 6, 70, 80, 9, 2, 45}));
        QCOMPARE(f.region, QStringLiteral("1,2;3,4"));
        QCOMPARE(f.prevImg, QStringLiteral("p.png"));
        QCOMPARE(f.name, QStringLiteral("n"));
        QCOMPARE(f.brushColor, QStringLiteral("#ff000000"));
        QCOMPARE(f.penColor, QStringLiteral("#ff00ff00"));
        // The stored width is an empty text, which reads as 4 because this item is of type ocr.
        QCOMPARE(f.penWidth, 4);
        QCOMPARE(f.penStyle, 3);
        // The column holds a name, the record only the fact: the text "teacher" in locked_by gives
        // true.
        QVERIFY(f.locked);
        QCOMPARE(f.script, QStringLiteral("q.x()"));
        // Only the value 1 sets a flag; hidden is stored inverted.
        QVERIFY(!f.deactivated);
        QVERIFY(f.ignoreMove);
        // The row stores hidden as 1, so visible must be false.
        QVERIFY(!f.visible);
        QVERIFY(f.home);
        QVERIFY(f.measure);
        QVERIFY(f.keepAspectRatio);
        QCOMPARE(f.href, QStringLiteral("http://x"));
        QCOMPARE(f.zoom, QStringLiteral("2:1"));
        QCOMPARE(f.snapMark, 11);
        QCOMPARE(f.snapTarget, 12);
        QCOMPARE(f.snapAccept, QStringLiteral("3:4"));
        QCOMPARE(f.snapRevoke, QStringLiteral("1"));
        QCOMPARE(f.ortogMove, 1);
        // A NULL limit reads as the extreme of int on its side, so a comparison with it never
        // restricts a move. The top and bottom limits are set and come through as 20 and 30.
        QCOMPARE(f.leftLimit, INT_MIN);
        QCOMPARE(f.rightLimit, INT_MAX);
        QCOMPARE(f.topLimit, 20);
        QCOMPARE(f.bottomLimit, 30);
        QCOMPARE(f.createdBy, QStringLiteral("ucitel"));
        QCOMPARE(f.createdOn, QStringLiteral("2020-01-02 03:04:05"));
        QCOMPARE(f.updatedOn, QStringLiteral("2021-01-02 03:04:05"));
        // The sync id is kept as bytes, with its capitals and small letters unchanged.
        QCOMPARE(f.syncId, QByteArray("AbC"));
        QCOMPARE(f.imId, QStringLiteral("8#2"));
        QCOMPARE(f.highresImg, QStringLiteral("h.png"));
        QCOMPARE(f.src2, QStringLiteral("s2"));
        QCOMPARE(f.prop, QStringLiteral("K:v"));

        // An empty pen width reads 4 for text recognition items only.
        QCOMPARE(ScrivoFile::findItems(11, -1, QString(), QString(), QString()).value(0).penWidth, 0);
        // A stored width wins over the default of 4, also for an ocr item.
        QCOMPARE(ScrivoFile::findItems(12, -1, QString(), QString(), QString()).value(0).penWidth, 7);
    }

    void olderLayoutsAnswerWithWhatTheyHave_data()
    {
        // The columns to drop from the current layout before the search. The other columns of this
        // table are the values still expected from item 7.
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("imId");
        QTest::addColumn<QString>("highres");
        QTest::addColumn<QString>("src2");
        QTest::addColumn<QString>("prop");
        QTest::newRow("current") << QStringList() << "3#1" << "images/a_hi.png" << "second" << "Flag";
        // A column the file doesn't have gives an empty text in the record, and the other fields
        // must keep their values. From the next row on, each layout lacks one column more than the
        // row before.
        QTest::newRow("no prop") << QStringList{"prop"} << "3#1" << "images/a_hi.png" << "second" << QString();
        QTest::newRow("no src2, prop") << QStringList{"src2", "prop"} << "3#1" << "images/a_hi.png" << QString()
                                       << QString();
        QTest::newRow("no highres") << QStringList{"src2", "prop", "highres_img"} << "3#1" << QString()
                                    << QString() << QString();
        QTest::newRow("none of them") << QStringList{"src2", "prop", "highres_img", "im_id"} << QString()
                                      << QString() << QString() << QString();
    }

    void olderLayoutsAnswerWithWhatTheyHave()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QString, imId);
        QFETCH(QString, highres);
        QFETCH(QString, src2);
        QFETCH(QString, prop);
        // Each row needs a new file, because the dropped columns don't come back.
        const QString path = itemsearchFullRowFile(QStringLiteral("layouts"));
        OtherConnection old(path, QStringLiteral("old"));
        for (const QString &column : dropped)
            QVERIFY(old.exec(QStringLiteral("alter table items drop column ") + column));
        // The searches take a pointer to the database, so a named object is needed. Copies of a
        // QSqlDatabase share one connection, so this still reads the file whose columns were
        // dropped.
        QSqlDatabase db = old.db();
        // The last argument directs the search to this file instead of the open document. The
        // page, type and source filters must work in the reduced layout as well.
        const QList<FileItem> items = ScrivoFile::findItems(-1, 1, QStringLiteral("image"), QString(),
                                                            QStringLiteral("images/%"), &db);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().id, 7);
        QCOMPARE(items.first().src, QStringLiteral("images/a.png"));
        QCOMPARE(items.first().imId, imId);
        QCOMPARE(items.first().highresImg, highres);
        QCOMPARE(items.first().src2, src2);
        QCOMPARE(items.first().prop, prop);
        const QList<FileItem> listed = ScrivoFile::findListedItems({QStringLiteral("image")}, 1, false, &db);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().src, QStringLiteral("images/a.png"));
        QCOMPARE(listed.first().highresImg, highres);
        // Several types are read in one statement that names the columns
        // once per type; it too takes what the layout has.
        const QList<FileItem> pictures =
            ScrivoFile::findListedItems({QStringLiteral("image"), QStringLiteral("jump")}, -1, false, &db);
        // The file has a picture but no jump. The jump part adds nothing and must not make the
        // whole statement fail when columns are missing.
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first().highresImg, highres);
    }

    void aLayoutWithoutTheBaseColumnsGivesNothing()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("oldest")) + QStringLiteral("/oldest.zt");
        OtherConnection old(path, QStringLiteral("oldest"));
        QVERIFY(layoutexpect::runScript(old.db(), TestEnv::dataDir() + QStringLiteral("/zt-layouts/oldest.sql")));
        QSqlDatabase db = old.db();
        // The searches answer a layout they can't read with an empty list. They have no separate
        // sign of failure, unlike the audit read below, which returns false.
        QVERIFY(ScrivoFile::findItems(-1, -1, QString(), QString(), QString(), &db).isEmpty());
        QVERIFY(ScrivoFile::findQuestions(QString(), &db).isEmpty());
        QList<zt::AuditItems> rows;
        QVERIFY(!ScrivoFile::auditRowsOfTable(QStringLiteral("items"), rows, &db));
    }

    void questionsAndAnswers()
    {
        // The three item references cover the cases: a number, a text that is no number, and NULL.
        documentExec(QStringLiteral(
            "insert into questions(id, text, item_id, chapter, created_by, created_on, updated_on, sync_id) "
            "values(1, 'Kolik je 2+2?', 4, 'A', 'ucitel', '2020-01-01 00:00:00', NULL, 'S1'), "
            "(2, 'Co je l''eau?', 'abc', NULL, NULL, NULL, NULL, NULL), "
            "(3, 'Kolik je 3+3?', NULL, 'B', 'u', NULL, NULL, 'S3')"));
        // Question 1 gets two answers, question 3 one and question 2 none. The item reference of
        // answer 12 is a text that is no number.
        documentExec(QStringLiteral(
            "insert into answers(id, quest_id, ord, text, item_id, right, created_by, sync_id) "
            "values(10, 1, 1, '4', NULL, 1, 'ucitel', 'A10'), (11, 1, 2, 'pět', 3, 0, NULL, 'A11'), "
            "(12, 3, 1, '6', 'x', 1, NULL, NULL)"));

        QCOMPARE(ScrivoFile::findQuestions(QString()).size(), 3);
        // Letter case is ignored, so the small k finds both questions that begin with "Kolik".
        const QList<QStringList> kolik = ScrivoFile::findQuestions(QStringLiteral("kolik%"));
        QCOMPARE(kolik.size(), 2);
        // The table's triggers stamp the times.
        const QString stamped = scrivofilefixture::documentValue(
                                    QStringLiteral("select created_on from questions where id = 1")).toString();
        // The time given in the insert isn't what the row ends up with, so the stored one is read
        // back and used as the expectation. An empty one would make the comparisons below
        // meaningless.
        QVERIFY(!stamped.isEmpty());
        // The fields are id, text, item, chapter, author and creation time. Of the seventh, only
        // its presence is checked.
        QCOMPARE(kolik.first().mid(0, 6), (QStringList{"1", "Kolik je 2+2?", "4", "A", "ucitel", stamped}));
        QCOMPARE(kolik.first().size(), 7);
        // The item reference "abc" reads as 0, and the NULL chapter and author as empty texts. The
        // creation time is left out of the comparison here.
        QCOMPARE(ScrivoFile::findQuestions(QStringLiteral("%l'eau%")).value(0).mid(0, 5),
                 (QStringList{"2", "Co je l'eau?", "0", "", ""}));
        QCOMPARE(ScrivoFile::findQuestions(QStringLiteral("%3+3%")).value(0).at(2), QStringLiteral("0"));

        QCOMPARE(ScrivoFile::answersOfQuestion(1, QString()).size(), 2);
        // The pattern is applied to the answers of the one question: of "4" and "pět" only the
        // second begins with p.
        const QList<QStringList> pet = ScrivoFile::answersOfQuestion(1, QStringLiteral("p%"));
        QCOMPARE(pet.size(), 1);
        QCOMPARE(pet.first().mid(0, 7), (QStringList{"11", "1", "2", "pět", "3", "0", ""}));
        QCOMPARE(pet.first().size(), 9);
        QCOMPARE(ScrivoFile::answersOfQuestion(3, QString()).value(0).at(4), QStringLiteral("0"));
        // A question without answers gives an empty list.
        QVERIFY(ScrivoFile::answersOfQuestion(2, QString()).isEmpty());

        QSqlQuery query(QSqlDatabase::database());
        // The list starts with one blank record. The size of 3 afterwards shows that the old
        // content is replaced and not added to.
        QList<zt::AuditItems> questions{zt::AuditItems()};
        QVERIFY(ScrivoFile::questionAuditRows(query, questions));
        QCOMPARE(questions.size(), 3);
        QCOMPARE(questions.first().id, 1);
        QCOMPARE(questions.first().createdBy, QStringLiteral("ucitel"));
        QCOMPARE(questions.first().createdOn, stamped);
        QCOMPARE(questions.first().syncId, QByteArray("S1"));
        // The number beside each record is the question the answer belongs to: answer 11 belongs
        // to question 1 and answer 12 to question 3.
        QList<QPair<zt::AuditItems, int>> answers;
        QVERIFY(ScrivoFile::answerAuditRows(query, answers));
        QCOMPARE(answers.size(), 3);
        QCOMPARE(answers.at(1).first.id, 11);
        QCOMPARE(answers.at(1).first.syncId, QByteArray("A11"));
        QCOMPARE(answers.at(1).second, 1);
        QCOMPARE(answers.at(2).second, 3);

        // The list still holds three answers from the read above. After a failed read it must be
        // empty, so that a caller can't take old rows for new ones.
        documentExec(QStringLiteral("drop table answers"));
        QVERIFY(!ScrivoFile::answerAuditRows(query, answers));
        QVERIFY(answers.isEmpty());
    }

    void auditListsOfTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("ok");
        QTest::newRow("items") << "items" << true;
        QTest::newRow("questions") << "questions" << true;
        // Table names are compared exactly, with letter case, although SQL itself would accept
        // "Items" for the same table.
        QTest::newRow("capital letter") << "Items" << false;
        QTest::newRow("not audited") << "users" << false;
        // The name is refused as a whole; the valid table name at its start doesn't help it.
        QTest::newRow("statement text") << "items where 1=0; --" << false;
    }

    void auditListsOfTables()
    {
        QFETCH(QString, table);
        QFETCH(bool, ok);
        // Joining Z and the id gives each item its own sync id, such as Z3 for item 3, so a record
        // paired with another row's data would show.
        documentExec(QStringLiteral("update items set created_by = 'b', sync_id = 'Z' || id"));
        QList<zt::AuditItems> rows;
        QCOMPARE(ScrivoFile::auditRowsOfTable(table, rows), ok);
        if (table == QLatin1String("items")) {
            QCOMPARE(rows.size(), 4);
            QList<int> ids;
            for (const zt::AuditItems &row : rows)
                ids << row.id;
            // The ids aren't sorted here, so this also checks that the rows come by id. The reads
            // by position below depend on that.
            QCOMPARE(ids, (QList<int>{1, 2, 3, 4}));
            QCOMPARE(rows.at(2).createdBy, QStringLiteral("b"));
            QCOMPARE(rows.at(2).syncId, QByteArray("Z3"));
        }
        // A refused table must give no rows besides the result false.
        if (!ok)
            QVERIFY(rows.isEmpty());
    }
};

ZT_TEST_MAIN(TestItemSearch)
#include "tst_itemsearch.moc"
