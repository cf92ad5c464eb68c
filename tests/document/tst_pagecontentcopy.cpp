// Pages of one document copied onto pages of the open one: their properties and
// letters, items with their media, groups, albums and image maps, and the links
// between them re-pointed to the new ids; jumps that follow the pages of the run,
// image map references to maps of later pages, and the refusals.

#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "document/database/documentschema.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "document/transfer/pagecontentcopy.h"
#include "document/transfer/pagekeys.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::BalancedSortTreePage;
using zt::ImportZTBalancedSortTreePage;
using zt::PageCopyRun;
using zt::test::TestEnv;

namespace {

// Each map key doubles as the name of a placeholder: {"image", 5} fills :image. Values are bound
// rather than pasted into the text, so quotes or diacritics in them need no escaping. The result
// is the new row id, or -1 after a warning when the statement fails.
int insertRow(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec()) {
        qWarning() << sql << q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

// Puts one item of the given type on a page with fixed geometry, so tests state just the columns
// they care about. The keys of the extra map must be column names of items, since they go into the
// SQL text as they are.
int item(const QSqlDatabase &db, int page, const QString &type, const QVariantMap &more = {})
{
    QVariantMap v{{"pg", page}, {"type", type}};
    QString cols = QStringLiteral("pg_id, type, left, top, width, height, layer");
    QString vals = QStringLiteral(":pg, :type, 10, 20, 30, 40, 112");
    // Column and placeholder are appended in the same pass and therefore stay aligned. With
    // {"src", "2"} the lists end in "layer, src" and "112, :src", and the value is bound under
    // src.
    for (auto it = more.cbegin(); it != more.cend(); ++it) {
        cols += QStringLiteral(", ") + it.key();
        vals += QStringLiteral(", :") + it.key();
        v.insert(it.key(), it.value());
    }
    return insertRow(db, QStringLiteral("insert into items(%1) values(%2)").arg(cols, vals), v);
}

// Reads the first column of the first row on the default connection, which is the open document's;
// the source document has to be asked through m_source instead.
QVariant value(const QString &sql, const QVariantMap &values = {})
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    // A failed statement and an empty result both give this marker text, so a comparison fails
    // visibly instead of matching a null or an empty string. Through toInt() the marker becomes 0.
    if (!q.exec() || !q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

} // namespace

// Two documents are alive in each test: the source on a named connection and the open one on the
// default connection. A statement sent to the wrong one would read plausible but unrelated ids. Qt
// Test runs init() and cleanup() around every test function and every data row, so no test sees
// the rows or files of another.
class TestPageContentCopy : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    std::unique_ptr<OtherConnection> m_source;
    // Both folders end in a slash, because paths such as images/pic.png are appended to them
    // directly.
    QString m_srcFolder;
    QString m_dstFolder;
    int m_pageA = -1;
    int m_pageB = -1;
    // The ids come from three tables: "group" is a row of item_groups, the roles starting with
    // "map" are rows of image_maps, the rest are items. Numbers from different tables may
    // coincide, so a role must be used with its own table.
    QHash<QString, int> m_ids; // source ids by role

private slots:
    // Rows are inserted in the order in which they refer to each other: the group and the album
    // before their items, an item before whatever names its id. The destination is opened last and
    // becomes the current document.
    void init()
    {
        m_srcFolder = TestEnv::freshDir(QStringLiteral("copy-src")) + QLatin1Char('/');
        const QString sourcePath = m_srcFolder + QStringLiteral("zdroj.zt");
        zt::test::writeEmptyDocument(sourcePath, QStringLiteral("Zdroj"), QSize(), 3);
        m_source.reset(new OtherConnection(sourcePath, QStringLiteral("copy-source")));
        const QSqlDatabase db = m_source->db();
        // Page ids are looked up by ord, as jumps store the ord of a page while items store its
        // id.
        m_pageA = m_source->value(QStringLiteral("select id from pages where ord = 1")).toInt();
        m_pageB = m_source->value(QStringLiteral("select id from pages where ord = 2")).toInt();
        QVERIFY(m_source->exec(QStringLiteral("update pages set name = 'Úvod', grid_type = 2 where ord = 1")));
        // The bytes matter: the destination later gets a file of the same name with other bytes,
        // which forces the copy to choose a new name.
        QVERIFY(zt::test::writeTreeFile(m_srcFolder + QStringLiteral("images/pic.png"), "source picture"));
        QVERIFY(zt::test::writeTreeFile(m_srcFolder + QStringLiteral("images/b.png"), "b"));

        const int group = insertRow(db, QStringLiteral("insert into item_groups(name, layer, hidden, locked, script) "
                                                       "values('Skupina', 5, 1, 1, 'q.hide(:held)')"),
                                    {});
        m_ids["group"] = group;
        const int album = insertRow(db, QStringLiteral("insert into photo_albums(name) values('Album')"), {});
        m_ids["pic"] = item(db, m_pageA, "image", {{"src", "images/pic.png"}, {"album_id", album}});
        // This file is never written. Of the ten items on the first page, nine therefore reach the
        // copy.
        m_ids["missing"] = item(db, m_pageA, "image", {{"src", "images/missing.png"}});
        m_ids["first"] = item(db, m_pageA, "rect", {{"group_id", group}});
        // The snap reference names its sibling as "id:" and the item id, so "first" has to exist
        // before this row is built.
        m_ids["second"] = item(db, m_pageA, "rect", {{"group_id", group}, {"snap_accept", QString("id:%1").arg(m_ids["first"])}});
        // The group was needed before its items and its script needs the id of one of them, hence
        // the script is written in a second step over the first text.
        QVERIFY(m_source->exec(QStringLiteral("update item_groups set script = 'q.hide(%1)' where id = %2")
                                   .arg(m_ids["first"])
                                   .arg(group)));
        // Here src holds an item id as text. The href of 7 is a bystander that shows whether a
        // remap touches the wrong column.
        m_ids["ocr"] = item(db, m_pageA, "ocr", {{"src", QString::number(m_ids["pic"])}, {"href", "7"}});
        // 9999 stands for an item that is not on the page, so no new id can be found for it.
        m_ids["ocrOther"] = item(db, m_pageA, "ocr", {{"src", "9999"}});
        // A jump keeps a page ord in src. Source pages 1 and 2 go to ords 2 and 3, so this "2" has
        // to become "3", while the next jump already says "3" for a page outside the run and must
        // stay. Both end with the same src, and the href of 1 tells them apart.
        m_ids["jumpIn"] = item(db, m_pageA, "jump", {{"src", "2"}, {"href", "1"}});
        m_ids["jumpOut"] = item(db, m_pageA, "jump", {{"src", "3"}});
        // The id sits inside script text, so the copy has to rewrite part of a string rather than
        // a whole column.
        m_ids["script"] = item(db, m_pageA, "script", {{"src", QString("q.hide(%1)").arg(m_ids["second"])}});
        // Maps of the picture: one for the group, one for a copied item, one for an
        // item that is not copied.
        auto map = [&](int image, int target, int kind) {
            // The last argument goes to action_group and decides what action_id means: 1 for a
            // group id, 0 for an item id.
            return insertRow(db, QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, action_group) "
                                                "values(:image, '0,0;10,0;10,10', 0, :target, 0, :kind)"),
                             {{"image", image}, {"target", target}, {"kind", kind}});
        };
        m_ids["mapGroup"] = map(m_ids["pic"], group, 1);
        m_ids["mapItem"] = map(m_ids["pic"], m_ids["second"], 0);
        // The map row itself is still copied; its target is cleared, which the tests read as 0:0.
        m_ids["mapLost"] = map(m_ids["pic"], 9999, 0);
        m_ids["b"] = item(db, m_pageB, "image", {{"src", "images/b.png"}});
        // This map points back at its own picture, so both the owner and the target of the copied
        // map must be the new picture.
        m_ids["mapB"] = map(m_ids["b"], m_ids["b"], 0);
        // An item on the first page names a map copied only with the second.
        m_ids["laterMap"] = item(db, m_pageA, "rect", {{"im_id", QString("%1#0").arg(m_ids["mapB"])}});
        QVERIFY(m_source->exec(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(%1, 'ab', '1,1;2,2')").arg(m_pageA)));

        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("copy-dst"), QStringLiteral("cil"));
        // The document has to be current before a test starts, and cleanup() withdraws it again
        // before the object is destroyed.
        zt::setCurrentDocument(m_doc.get());
        m_dstFolder = QFileInfo(m_doc->fileName()).absolutePath() + QLatin1Char('/');
        // Same name as the source picture but different content: the copy may neither overwrite
        // this file nor reuse it.
        QVERIFY(zt::test::writeTreeFile(m_dstFolder + QStringLiteral("images/pic.png"), "another picture"));
    }
    // The current document is cleared first, so nothing reaches the object through that pointer
    // while it is being destroyed.
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        m_source.reset();
        scrivofilefixture::signOut();
    }

    // Copies source pages 1 and 2 onto new pages 2 and 3 in one run, then follows each kind of
    // link to its new id. Links within a page can be checked after that page; the map reference
    // between pages needs the closing call as well.
    void copiesTwoPagesWithTheirLinks()
    {
        QSqlDatabase db = m_source->db();
        QList<ImportZTBalancedSortTreePage *> sources;
        for (const zt::PageRow &row : zt::ScrivoFile::allPages(&db))
            if (row.ord <= 2)
                sources << new ImportZTBalancedSortTreePage(row);
        // Index i of the sorted sources belongs to index i of the targets. That pairing is what
        // turns a jump to source ord 2 into a jump to target ord 3, so both lists must be in page
        // order.
        const QVector<ImportZTBalancedSortTreePage *> sortedSources = zt::sortPagesByOrd(sources);
        // Two new pages at the end of the open document.
        const int t1 = m_doc->insertPageAfter(1);
        const int t2 = m_doc->insertPageAfter(2);
        QVERIFY(t1 > 0 && t2 > 0);
        // The second argument is the ord the new page has received, the number that remapped jumps
        // will carry.
        BalancedSortTreePage k1(t1, 2), k2(t2, 3);
        const QVector<BalancedSortTreePage *> targets{&k1, &k2};

        // One run object serves both pages and the closing call, because a reference met on the
        // first page may be settled by an id that appears with the second.
        PageCopyRun run;
        for (int i = 0; i < 2; ++i) {
            // The content lands on the current page of the destination, so the page has to be
            // switched before each copy.
            m_doc->setActPage(targets.at(i)->id);
            // An empty string means success; any other result is the message of the refusal.
            QCOMPARE(zt::copyPageContent(run, db, *m_doc, m_srcFolder, m_dstFolder, sortedSources, targets,
                                         *sortedSources.at(i)),
                     QString());
        }
        // Must follow the whole loop: the first page names a map of the second, whose new id does
        // not exist until that page has been copied.
        QCOMPARE(zt::applyImageMapRefs(run, *m_doc), QString());
        // The keys were allocated in this test, so they are freed here, after the last call that
        // needs them.
        qDeleteAll(sources);

        auto newId = [&](const QString &sql) { return value(sql).toInt(); };
        // Page properties and letters.
        QCOMPARE(value(QStringLiteral("select name || '|' || grid_type from pages where id = :p"), {{"p", t1}}).toString(),
                 QStringLiteral("Úvod|2"));
        // In SQLite a null operand makes the whole || result null, so this one comparison also
        // shows that both columns are filled.
        QCOMPARE(value(QStringLiteral("select letters || '|' || coords from letter_coords where pg_id = :p"), {{"p", t1}}).toString(),
                 QStringLiteral("ab|1,1;2,2"));
        // The picture whose file is missing is not inserted; the others are.
        QCOMPARE(value(QStringLiteral("select count(*) from items where pg_id = :p"), {{"p", t1}}).toInt(), 9);
        // Looks through the whole document rather than the target page, so a stray row elsewhere
        // would be noticed too.
        QCOMPARE(value(QStringLiteral("select count(*) from items where src = 'images/missing.png'")).toInt(), 0);
        // The colliding picture got a new name, its bytes beside the other.
        const int pic = newId(QStringLiteral("select id from items where type = 'image' and pg_id = %1").arg(t1));
        QCOMPARE(value(QStringLiteral("select src from items where id = :i"), {{"i", pic}}).toString(),
                 QStringLiteral("images/pic-0000.png"));
        // Text recognition (src) names the new picture; one naming an item not
        // copied keeps its number; href is no link of theirs and stays.
        QCOMPARE(value(QStringLiteral("select group_concat(src || '|' || ifnull(href, ''), ',') from "
                                      "(select src, href from items where type = 'ocr' order by id)")).toString(),
                 QStringLiteral("%1|7,9999|").arg(pic));
        // The jump to a page of the run follows it; the other keeps its page.
        QCOMPARE(value(QStringLiteral("select group_concat(src || '|' || ifnull(href, ''), ',') from "
                                      "(select src, href from items where type = 'jump' order by id)")).toString(),
                 QStringLiteral("3|1,3|"));
        // One new group with the source group's name, layer, flags and remapped script.
        const int group = newId(QStringLiteral("select id from item_groups"));
        // The members are expected in source order: at(0) is the copy of "first" and at(1) the
        // copy of "second". The script, snap and map checks below depend on that order.
        const QList<int> members = zt::ScrivoFile::itemIdsOfGroup(group);
        QCOMPARE(members.size(), 2);
        QCOMPARE(value(QStringLiteral("select name || '|' || layer || '|' || hidden || '|' || locked || '|' || script "
                                      "from item_groups where id = :g"), {{"g", group}}).toString(),
                 QStringLiteral("Skupina|5|1|1|q.hide(%1)").arg(members.at(0)));
        // The script item and the snap reference name the new ids.
        QCOMPARE(value(QStringLiteral("select src from items where type = 'script'")).toString(),
                 QStringLiteral("q.hide(%1)").arg(members.at(1)));
        QCOMPARE(value(QStringLiteral("select snap_accept from items where id = :i"), {{"i", members.at(1)}}).toString(),
                 QStringLiteral("id:%1").arg(members.at(0)));
        // The picture's maps keep the group and the copied item; the lost attachment goes.
        QCOMPARE(value(QStringLiteral("select group_concat(ifnull(cast(action_id as integer), 0) || ':' || ifnull(cast(action_group as integer), 0), ',') from "
                                      "(select * from image_maps where image_id = :i order by id)"), {{"i", pic}}).toString(),
                 QStringLiteral("%1:1,%2:0,0:0").arg(group).arg(members.at(1)));
        // The album holds the copied picture.
        QCOMPARE(value(QStringLiteral("select name from photo_albums")).toString(), QStringLiteral("Album"));
        // Comparing the whole list also shows that no other item was put into the album.
        QCOMPARE(zt::ScrivoFile::itemIdsOfAlbum(newId(QStringLiteral("select id from photo_albums"))), QList<int>{pic});
        // The map copied with the second page reached the item of the first.
        const int b = newId(QStringLiteral("select id from items where pg_id = %1").arg(t2));
        const int mapB = newId(QStringLiteral("select id from image_maps where image_id = %1").arg(b));
        // The two grouped rects have no im_id, and ifnull keeps null values out, which leaves the
        // one item that refers to a map. The source text was the map id followed by "#0"; the
        // result is the bare new id.
        QCOMPARE(value(QStringLiteral("select im_id from items where type = 'rect' and ifnull(im_id, '') <> ''")).toString(),
                 QString::number(mapB));
        // The source map targeted its own picture, so its copy has to name the new picture and not
        // the old number.
        QCOMPARE(value(QStringLiteral("select action_id from image_maps where id = :m"), {{"m", mapB}}).toInt(), b);
    }

    // The source key is a real page, which leaves the destination without a current page as the
    // reason for the refusal.
    void refusesAMissingTargetPage()
    {
        QSqlDatabase db = m_source->db();
        // Passing the connection makes the lookup read the source document instead of the open
        // one.
        const ImportZTBalancedSortTreePage key(zt::ScrivoFile::pageById(m_pageA, &db));
        // The placeholder the window holds while no file is open has no current page.
        zt::ScrivoFile placeholder;
        PageCopyRun run;
        QCOMPARE(zt::copyPageContent(run, db, placeholder, m_srcFolder, m_dstFolder, {}, {}, key),
                 QStringLiteral("Cílová stránka neexistuje!"));
    }

    // Counts updates of the pages table with a trigger instead of comparing times, which could be
    // equal by chance within one second.
    void equalPropertiesWriteNoSetter()
    {
        // A page whose properties equal the target's leaves its change times alone.
        QSqlDatabase db = m_source->db();
        // Without items and letters in the source, the page properties are the one thing left to
        // copy.
        QVERIFY(m_source->exec(QStringLiteral("delete from items")));
        QVERIFY(m_source->exec(QStringLiteral("delete from letter_coords")));
        const zt::PageRow target = zt::ScrivoFile::allPages().first();
        ImportZTBalancedSortTreePage key(zt::ScrivoFile::pageById(m_pageB, &db));
        // The key still identifies source page B but takes over the target's values. A newly
        // copied page property has to be added to this list, or page B's own value may differ and
        // cause an update.
        key.name = target.name;
        key.gridType = target.gridType;
        key.exc = target.exc;
        key.hidden = target.hidden;
        key.category = target.catId;
        key.icon = target.icon;
        key.scale = target.scale;
        key.unit = target.unit;
        key.width = target.width;
        key.height = target.height;
        key.fitHeight = target.fitHeight;
        // Temporary tables and triggers belong to the connection and are not stored in the
        // document file.
        QVERIFY(scrivofilefixture::documentExec(QStringLiteral("create temp table page_writes(n)")));
        QVERIFY(scrivofilefixture::documentExec(QStringLiteral(
            "create temp trigger count_page_writes after update on pages begin insert into page_writes values(1); end")));
        // The trigger already exists at this point, so the expected zero covers switching the page
        // as well as copying.
        m_doc->setActPage(target.id);
        PageCopyRun run;
        QCOMPARE(zt::copyPageContent(run, db, *m_doc, m_srcFolder, m_dstFolder, {}, {}, key), QString());
        QCOMPARE(documentValue(QStringLiteral("select count(*) from page_writes")).toInt(), 0);
    }

    // Sends page A to the open document and from there to a third document. Names, letters,
    // groups, maps and media have to survive both steps.
    void templatePagesBothWays()
    {
        // A template page with a jump to itself onto the current page.
        QSqlDatabase db = m_source->db();
        // The source ord of page A itself. Together with the jumps from init() the source values
        // are 2, 3 and 1, in id order.
        const int selfJump = item(db, m_pageA, "jump", {{"src", "1"}});
        QVERIFY(selfJump > 0);
        const int current = m_doc->insertPageAfter(1);
        m_doc->setActPage(current);
        // A separate media run is used for each direction, since the source and destination
        // folders differ.
        zt::MediaCopyRun media;
        QCOMPARE(zt::insertTemplatePage(media, db, *m_doc, m_srcFolder, m_dstFolder, m_pageA), QString());
        // Eleven items are on the page now, counting the extra jump; the one with the missing
        // picture is dropped.
        QCOMPARE(value(QStringLiteral("select count(*) from items where pg_id = :p"), {{"p", current}}).toInt(), 10);
        // Just the jump to the template page itself is re-pointed: 1 becomes 2, the ord of the
        // current page, while 2 and 3 stay. In the two-page run above the jump to 2 changed,
        // because page 2 was copied too.
        QCOMPARE(value(QStringLiteral("select group_concat(src, ',') from (select src from items where type = 'jump' and pg_id = :p order by id)"),
                       {{"p", current}}).toString(),
                 QStringLiteral("2,3,2"));
        QCOMPARE(zt::test::readTreeFile(m_dstFolder + QStringLiteral("images/pic-0000.png")), QByteArray("source picture"));

        // The current page saved into another document's page.
        const QString other = TestEnv::freshDir(QStringLiteral("template-target")) + QStringLiteral("/sablony.zt");
        // Made on a connection of its own: the open document keeps the default one.
        OtherConnection templates(other, QStringLiteral("templates"));
        // The tables must exist before the rows below, and the page row refers to the document row
        // by doc_id 1.
        zt::createDocumentSchema(templates.db());
        QVERIFY(templates.exec(QStringLiteral("insert into documents(id, name, width, height) values(1, 'Šablony', 800, 600)")));
        QVERIFY(templates.exec(QStringLiteral("insert into pages(id, ord, doc_id) values(1, 1, 1)")));
        QSqlDatabase tdb = templates.db();
        const int targetPage = templates.value(QStringLiteral("select id from pages")).toInt();
        const QString templateMedia = QFileInfo(other).absolutePath() + QLatin1Char('/');
        zt::MediaCopyRun back;
        // The direction is reversed: the open document is the source, and the folders are passed
        // as source first, destination second.
        QCOMPARE(zt::copyTemplatePages(back, *m_doc, tdb, m_dstFolder, templateMedia, targetPage), QString());
        QCOMPARE(templates.value(QStringLiteral("select count(*) from items where pg_id = %1").arg(targetPage)).toInt(), 10);
        // The name has travelled twice, from page A to the current page and on to the template.
        QCOMPARE(templates.value(QStringLiteral("select name from pages where id = %1").arg(targetPage)).toString(),
                 QStringLiteral("Úvod"));
        QCOMPARE(templates.value(QStringLiteral("select letters from letter_coords where pg_id = %1").arg(targetPage)).toString(),
                 QStringLiteral("ab"));
        QCOMPARE(templates.value(QStringLiteral("select count(*) from item_groups")).toInt(), 1);
        // These are the three maps of the picture, including the one whose target was lost; the
        // map on page B takes no part.
        QCOMPARE(templates.value(QStringLiteral("select count(*) from image_maps")).toInt(), 3);
        // Jumps to the current page (ord 2) name the template page; others keep theirs.
        QCOMPARE(templates.value(QStringLiteral("select group_concat(src, ',') from (select src from items where type = 'jump' order by id)")).toString(),
                 QStringLiteral("1,3,1"));
        // The template folder holds no file of this name, so the picture keeps the name it was
        // given in the first copy.
        QCOMPARE(zt::test::readTreeFile(templateMedia + QStringLiteral("images/pic-0000.png")), QByteArray("source picture"));
        // The open document is untouched by the save.
        QCOMPARE(value(QStringLiteral("select count(*) from items where pg_id = :p"), {{"p", current}}).toInt(), 10);
    }

    // The rows are run against a single known pair, 12 to 40. A reference changes when it has the
    // "id:" prefix and a number with a new id; the bare "2" has a number but no prefix and stays a
    // plain mark.
    void snapReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("copied") << "id:12" << "id:40";
        QTest::newRow("not copied") << "id:99" << "id:99";
        QTest::newRow("no number") << "abc" << "abc";
        QTest::newRow("not a number") << "id:x" << "id:x";
        QTest::newRow("plain mark") << "2" << "2";
    }
    void snapReferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        // The text is changed in place, so an unknown reference has to come back exactly as it
        // went in.
        zt::remapSnapReference(text, {{12, 40}});
        QCOMPARE(text, after);
    }
};

ZT_TEST_MAIN(TestPageContentCopy)
#include "tst_pagecontentcopy.moc"
