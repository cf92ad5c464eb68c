// Image map rows of the open document: the owner rule of maps, the update of one
// row from a region, deleting one map or all maps of an image with the links of
// items, reading maps into regions (of one image, or of a page at once); and the
// new rows of image maps, questions and answers, with the once-per-transaction
// clearing of dangling links.

#include "support/statementtrace.h"
#include "support/testenv.h"

#include "imagemapfixture.h"
#include "scrivofilefixture.h"

#include "config/prefs.h"
#include "document/regions/imagemapregion.h"
#include "document/regions/pageimagemaps.h"
#include "document/scrivofile.h"

#include <QMessageBox>
#include <memory>

using imagemapfixture::addItem;
using imagemapfixture::addMap;
using imagemapfixture::cell;
using imagemapfixture::imIdOf;
using imagemapfixture::maps;
using scrivofilefixture::documentExec;
using zt::Cycle;
using zt::Region;
using zt::RegionAction;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Builds a region as a caller would hand it over for one stored row. An id of 0 leaves ids empty,
// which gives the update test a region that names no row at all.
Region regionOf(int id, const QString &text, const QList<RegionAction> &actions, int actionType = 0, int ord = 0)
{
    Region r;
    if (id != 0)
        r.ids.insert(id);
    r.setCyclesFromText(id, text);
    r.actions = actions;
    r.actionType = actionType;
    r.ord = ord;
    return r;
}

// Compares the outlines through their text form, so two regions match when they would be written
// back alike. The id and part held in each cycle are not compared here; readingMapsIntoRegions()
// checks those.
bool sameRegion(const Region &a, const Region &b)
{
    return a.ids == b.ids && a.toString() == b.toString() && a.actions == b.actions && a.actionType == b.actionType
           && a.ord == b.ord;
}

// Two outlines in the stored text form: "|" parts the outlines, ";" the points and "," the two
// coordinates. Reading it must give two cycles of three points each.
const QString twoTriangles = QStringLiteral("0,0;10,0;5,8|20,20;30,20;25,28");

} // namespace

// Qt Test runs the private slots as separate tests, with init() before and cleanup() after each
// one and each data row, so no test depends on rows left by another. Fixture helpers called
// without a database argument reach the rows of the open document.
class TestImageMapRows : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Kept beside the document so that a test can close t.zt and open the same file again, as
    // insertingIntoAnotherDocument() does.
    QString m_dir;

    void openFresh(const QString &name)
    {
        // The old document has to go first: reset(new ...) alone would construct the new one while
        // the old one is still open, and only then destroy the old one.
        m_doc.reset();
        m_dir = TestEnv::freshDir(name);
        m_doc.reset(new ScrivoFile(m_dir + QStringLiteral("/t.zt"), zt::DocumentRecord()));
        // This name is the writer for the owner rule and the created_by value of new rows, so the
        // expected results do not depend on the account that runs the tests.
        m_doc->setCreatedByOverride(QStringLiteral("teacher"));
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        // Set after load(), which could otherwise put the loaded value back.
        zt::prefs().autoSavePeriod = 0;
        openFresh(QStringLiteral("rows"));
    }
    void cleanup() { m_doc.reset(); }

    // A map may be changed when its owner is NULL, empty or the writer set in openFresh(). Any
    // other name refuses, and "Anonymous" gets no exception although it reads like a missing
    // owner.
    void ownerRuleOfMaps_data()
    {
        QTest::addColumn<QVariant>("owner");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("NULL") << QVariant() << true;
        QTest::newRow("empty") << QVariant(QString("")) << true;
        QTest::newRow("the writer") << QVariant(QString("teacher")) << true;
        QTest::newRow("Anonymous is an owner") << QVariant(QString("Anonymous")) << false;
        QTest::newRow("another user") << QVariant(QString("pupil")) << false;
    }
    void ownerRuleOfMaps()
    {
        QFETCH(QVariant, owner);
        QFETCH(bool, allowed);
        const int image = addItem(QStringLiteral("image"));
        const int map = addMap(image, QStringLiteral("1,1;2,2"), QStringLiteral("4"), QStringLiteral("0"), owner);
        // Saves the fixture rows first, so that the unsaved state checked below, 1 or 0, comes
        // from the update alone.
        m_doc->commit();

        // Clicks OK in the modal message box of a refusal, which would otherwise wait for a user,
        // and collects its text for the check below.
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        QCOMPARE(m_doc->updateImageMap(regionOf(map, QStringLiteral("5,5;6,6"), {{9, 1}})), allowed);
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("region"), map),
                 allowed ? QStringLiteral("5,5;6,6") : QStringLiteral("1,1;2,2"));
        QCOMPARE(m_doc->unsavedChangeState(), allowed ? 1 : 0);
        QCOMPARE(answerer.texts().join(QString()).contains(
                     QStringLiteral("Obrázkovou mapu vlastní jiný uživatel, změny nebudou uloženy.")),
                 !allowed);

        // Refused in silence while owner checks are silent; the row stays.
        m_doc->silentOwnerChecks = true;
        ModalAnswerer none(zt::test::clickButton(QMessageBox::Ok));
        QCOMPARE(m_doc->deleteImageMap(map), allowed);
        QCOMPARE(none.answered(), 0);
        // cell() gives "-" when the row does not exist, so this compares "the row is gone" with
        // "the delete was allowed".
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("id"), map) == QStringLiteral("-"), allowed);
    }

    void updateWritesTheRegion()
    {
        const int image = addItem(QStringLiteral("image"));
        const int map = addMap(image, QStringLiteral("1,1;2,2"), QStringLiteral("4,5"), QStringLiteral("0,0"));
        QVERIFY(m_doc->updateImageMap(regionOf(map, twoTriangles, {{3, 1}, {7, 2}}, 1, 4)));
        // maps() writes a row as id:image:region:action ids:action kinds:action type:ord. The
        // actions {3,1} and {7,2} are split into two parallel lists, "3,7" and "1,2", followed by
        // type 1 and ord 4.
        QCOMPARE(maps(), QStringList{QStringLiteral("%1:%2:%3:3,7:1,2:1:4").arg(map).arg(image).arg(twoTriangles)});

        QVERIFY(m_doc->updateImageMap(regionOf(map, QStringLiteral("1,1;2,2"), {})));
        // An empty action list must overwrite the old "4,5" style lists with empty text. A column
        // left NULL would come back from cell() as "NULL" and fail here.
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("action_id"), map), QString());
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("action_group"), map), QString());

        // Not exactly one id: refused without a statement.
        Region two = regionOf(map, QStringLiteral("9,9;8,8"), {});
        two.ids.insert(map + 1);
        // Read once before both refused calls, so that a single comparison afterwards covers the
        // region with two ids and the one with none.
        const qint64 before = imagemapfixture::totalChanges();
        QVERIFY(!m_doc->updateImageMap(two));
        QVERIFY(!m_doc->updateImageMap(regionOf(0, QStringLiteral("9,9;8,8"), {})));
        QCOMPARE(imagemapfixture::totalChanges(), before);
    }

    void deletingAMapUnlinksExactly()
    {
        const int image = addItem(QStringLiteral("image"));
        // The ids are fixed because their digits matter: 12 is a prefix of 120, and 1 is a prefix
        // of 12. A link match on loose text would hit the wrong items.
        documentExec(QStringLiteral("insert into image_maps(id, image_id, region) values(12, %1, ''), (120, %1, ''),"
                                    " (1, %1, '')")
                         .arg(image));
        const int whole = addItem(QStringLiteral("image"), QVariant(), QStringLiteral("12"));
        // A link is either a bare map id or the map id, "#" and a part. Deleting map 12 must clear
        // both "12" and "12#3".
        const int part = addItem(QStringLiteral("image"), QVariant(), QStringLiteral("12#3"));
        const int longer = addItem(QStringLiteral("image"), QVariant(), QStringLiteral("120"));
        // Belongs to map 1, with 12 only as the part. Searching for 12 anywhere in the text would
        // wrongly clear it, just as a bare prefix search would clear "120".
        const int otherPart = addItem(QStringLiteral("image"), QVariant(), QStringLiteral("1#12"));
        QVERIFY(m_doc->deleteImageMap(12));
        QCOMPARE(imIdOf(whole), QStringLiteral("NULL"));
        QCOMPARE(imIdOf(part), QStringLiteral("NULL"));
        QCOMPARE(imIdOf(longer), QStringLiteral("120"));
        QCOMPARE(imIdOf(otherPart), QStringLiteral("1#12"));
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("id"), 12), QStringLiteral("-"));
    }

    void deletingAllMapsOfAnImage()
    {
        const int image = addItem(QStringLiteral("image"));
        const int other = addItem(QStringLiteral("image"));
        const int a = addMap(image, QStringLiteral("1,1"));
        const int b = addMap(image, QStringLiteral("2,2"));
        const int kept = addMap(other, QStringLiteral("3,3"));
        // One link names a part and the next a whole map, so both forms have to be cleared when
        // the maps go as a group.
        const int linkedA = addItem(QStringLiteral("image"), QVariant(), QString::number(a) + QStringLiteral("#1"));
        const int linkedB = addItem(QStringLiteral("image"), QVariant(), QString::number(b));
        const int linkedKept = addItem(QStringLiteral("image"), QVariant(), QString::number(kept));
        QSqlQuery q(QSqlDatabase::database());
        ScrivoFile::deleteImageMapsOfImage(q, image);
        QCOMPARE(maps().size(), 1);
        // The colon closes the id, so that a kept id of 3 could not be mistaken for a row with id
        // 30.
        QVERIFY(maps().first().startsWith(QString::number(kept) + QLatin1Char(':')));
        QCOMPARE(imIdOf(linkedA), QStringLiteral("NULL"));
        QCOMPARE(imIdOf(linkedB), QStringLiteral("NULL"));
        QCOMPARE(imIdOf(linkedKept), QString::number(kept));
    }

    void readingMapsIntoRegions()
    {
        const int image = addItem(QStringLiteral("image"));
        // Ids and kinds are paired by position before the bad id is dropped: 3 takes 1, "x" takes
        // 0 and both vanish, while 7 and 9 find no kind and get 2. Dropping "x" first would
        // wrongly give 7 the kind 0.
        const int first = addMap(image, twoTriangles, QStringLiteral("3,x,7,9"), QStringLiteral("1,0"), QVariant(),
                                 5, 1);
        // One unreadable coordinate empties the whole outline, yet the row is still returned with
        // its id, so the map can be found and edited or deleted.
        const int broken = addMap(image, QStringLiteral("1,2;3,x"), QString(), QString());
        const QList<Region> regions = ScrivoFile::imageMapsOfImage(image);
        QCOMPARE(regions.size(), 2);
        const Region &r = regions.at(0);
        QCOMPARE(r.ids, QSet<int>{first});
        QCOMPARE(r.cycles.size(), 2);
        // Each cycle carries the id of its row and its position within the row, counted from 0, so
        // the second triangle is part 1.
        QCOMPARE(r.cycles.at(1).id, first);
        QCOMPARE(r.cycles.at(1).part, 1);
        QCOMPARE(r.toString(), twoTriangles);
        // "x" is skipped with its place; a missing kind reads as 2.
        QCOMPARE(r.actions, (QList<RegionAction>{{3, 1}, {7, 2}, {9, 2}}));
        QCOMPARE(r.actionType, 1);
        QCOMPARE(r.ord, 5);
        QCOMPARE(regions.at(1).ids, QSet<int>{broken});
        QVERIFY(regions.at(1).cycles.isEmpty());
        QVERIFY(ScrivoFile::imageMapsOfImage(image + 100).isEmpty());
    }

    // A page's maps read with one statement give each image what a read of
    // that image alone gives, in the same order; while the page's scope is
    // alive the images of the page are answered without a statement, others
    // still read their rows, and any write on the connection sends the callers
    // back to the rows.
    void mapsOfAPageReadOnce()
    {
        const int first = addItem(QStringLiteral("image"));
        // A text item with a map: the page read must include it too, so the result cannot be
        // limited to items of the image type.
        const int second = addItem(QStringLiteral("text"));
        const int plain = addItem(QStringLiteral("image"));
        const int elsewhere = addItem(QStringLiteral("image"), QVariant(), QVariant(), 2);
        // Interleaved rows of two images, as later edits leave them.
        addMap(first, twoTriangles, QStringLiteral("3,7"), QStringLiteral("1,0"), QVariant(), 2, 1);
        addMap(second, QStringLiteral("1,1;4,1;4,4"));
        addMap(first, QStringLiteral("5,5;9,5;9,9"), QString(), QString(), QVariant(), 1);
        addMap(elsewhere, QStringLiteral("0,0;1,0;1,1"));
        const QList<int> images{first, second, plain, elsewhere};
        // The reference result, read image by image before any page scope exists, so every answer
        // here comes from the rows themselves.
        QHash<int, QList<Region>> alone;
        for (int image : images)
            alone.insert(image, ScrivoFile::imageMapsOfImage(image));
        QCOMPARE(alone.value(first).size(), 2);

        QHash<int, QList<Region>> page;
        QVERIFY(ScrivoFile::imageMapsOfPage(1, page));
        // Only items that have maps get a key. The plain image has none and the fourth item is on
        // page 2, which leaves two keys out of four items.
        QCOMPARE(page.keys().size(), 2);
        for (int image : {first, second}) {
            QCOMPARE(page.value(image).size(), alone.value(image).size());
            for (int i = 0; i < page.value(image).size(); ++i)
                QVERIFY(sameRegion(page.value(image).at(i), alone.value(image).at(i)));
        }

        // The item of page 2 is handed over as well, so the scope has to tell by pgId that it
        // cannot answer for it.
        QList<zt::FileItem> rows;
        for (int image : images) {
            zt::FileItem row;
            row.id = image;
            row.pgId = image == elsewhere ? 2 : 1;
            rows << row;
        }
        // Started after the fixture writes and reference reads, so the counts below begin with the
        // scope's own statement.
        zt::test::StatementTrace trace;
        {
            const zt::PageImageMaps scope(1, rows, QSqlDatabase::database());
            QCOMPARE(trace.countMentioning(QStringLiteral("image_maps")), 1);
            for (int image : images) {
                // The plain image is answered with an empty list and no statement: within the
                // scope, having no maps is a known answer and not a reason to look again.
                const QList<Region> read = ScrivoFile::imageMapsOfImage(image);
                QCOMPARE(read.size(), alone.value(image).size());
                for (int i = 0; i < read.size(); ++i)
                    QVERIFY(sameRegion(read.at(i), alone.value(image).at(i)));
            }
            // Only the image of the other page read its rows.
            QCOMPARE(trace.countMentioning(QStringLiteral("image_maps")), 2);

            // The scope knew this image as having no maps. Without noticing the write it would go
            // on returning the old empty list.
            const int added = addMap(plain, QStringLiteral("2,2;3,2;3,3"));
            const QList<Region> after = ScrivoFile::imageMapsOfImage(plain);
            QCOMPARE(after.size(), 1);
            QCOMPARE(after.first().ids, QSet<int>{added});
        }
        // Taken afresh because the insert and the read after it also mention the table. With the
        // scope gone, one read must again cost exactly one statement.
        const int before = trace.countMentioning(QStringLiteral("image_maps"));
        ScrivoFile::imageMapsOfImage(first);
        QCOMPARE(trace.countMentioning(QStringLiteral("image_maps")), before + 1);
    }

    void insertingMapRows()
    {
        const int image = addItem(QStringLiteral("image"));
        // Map 999 does not exist, so this link is dangling from the start.
        const int dangling = addItem(QStringLiteral("image"), QVariant(), QStringLiteral("999#1"));
        Region region;
        // The row has no id yet, so the cycles get -1 and region.ids stays empty;
        // insertImageMapRegion() returns the id the new row received.
        region.setCyclesFromText(-1, twoTriangles);
        region.actions = {{3, 1}, {7, 2}};
        region.actionType = 1;
        region.ord = 2;
        const int id = m_doc->insertImageMapRegion(image, region, nullptr, nullptr, QByteArray("SYNC-ID-1"));
        QVERIFY(id > 0);
        QCOMPARE(maps(), QStringList{QStringLiteral("%1:%2:%3:3,7:1,2:1:2").arg(id).arg(image).arg(twoTriangles)});
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("created_by"), id), QStringLiteral("teacher"));
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("sync_id"), id), QStringLiteral("SYNC-ID-1"));
        QCOMPARE(m_doc->unsavedChangeState(), 1);

        // The first new map of the transaction cleared the dangling link; the
        // second clears nothing until the next save.
        QCOMPARE(imIdOf(dangling), QStringLiteral("NULL"));
        // -1 means the links were already cleared in the running transaction. The commit below
        // turns it into 1.
        QCOMPARE(m_doc->imageMapLinksState, static_cast<signed char>(-1));
        // Added after the clearing. It dangles as well, but must survive the next insert because
        // that insert falls in the same transaction.
        const int second = addItem(QStringLiteral("image"), QVariant(), QStringLiteral("998"));
        const int emptyId = m_doc->insertImageMapRegion(image, Region());
        QVERIFY(emptyId > id);
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("action_id"), emptyId), QString());
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("action_group"), emptyId), QString());
        QVERIFY(!cell(QStringLiteral("image_maps"), QStringLiteral("sync_id"), emptyId).isEmpty());
        QCOMPARE(imIdOf(second), QStringLiteral("998"));
        m_doc->commit();
        QCOMPARE(m_doc->imageMapLinksState, static_cast<signed char>(1));

        // Another user's image takes no map.
        const int foreign = addItem(QStringLiteral("image"), QStringLiteral("pupil"));
        // Keeps the refusal from opening a message box, as no answerer is set up here. The refused
        // insert returns -1 and adds no row.
        m_doc->silentOwnerChecks = true;
        const int before = maps().size();
        QCOMPARE(m_doc->insertImageMapRegion(foreign, region), -1);
        QCOMPARE(maps().size(), before);
    }

    void insertingIntoAnotherDocument()
    {
        const QString otherPath = TestEnv::freshDir(QStringLiteral("other")) + QStringLiteral("/o.zt");
        // Closes t.zt before the second file is created. The temporary document in the next block
        // is destroyed at once, leaving a finished file for a separate connection to open.
        m_doc.reset();
        { ScrivoFile make(otherPath, zt::DocumentRecord()); }
        m_doc.reset(new ScrivoFile(m_dir + QStringLiteral("/t.zt"), false));
        scrivofilefixture::OtherConnection other(otherPath);
        QSqlDatabase db = other.db();
        const int image = addItem(QStringLiteral("image"), QVariant(), QVariant(), 1, db);
        const int dangling = addItem(QStringLiteral("image"), QVariant(), QStringLiteral("77"), 1, db);

        // For another database the caller holds the clearing state. Starting at -1 says that the
        // links were already cleared, so "77" must stay even though no such map exists.
        signed char flag = -1;
        QVERIFY(m_doc->insertImageMapRegion(image, Region(), &db, &flag) > 0);
        QCOMPARE(cell(QStringLiteral("items"), QStringLiteral("im_id"), dangling, db), QStringLiteral("77"));
        // With 0 the next insert clears the links in that database and sets the caller's flag to
        // -1, so further inserts can skip the work.
        flag = 0;
        QVERIFY(m_doc->insertImageMapRegion(image, Region(), &db, &flag) > 0);
        QCOMPARE(flag, static_cast<signed char>(-1));
        QCOMPARE(cell(QStringLiteral("items"), QStringLiteral("im_id"), dangling, db), QStringLiteral("NULL"));
        // The inserts went through the other connection, so the open document must neither count
        // as changed nor have its own clearing state moved from 0.
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(m_doc->imageMapLinksState, static_cast<signed char>(0));
    }

    void questionsAndAnswers()
    {
        const int item = addItem(QStringLiteral("text"));
        // The apostrophes in text and chapter would end an SQL string literal if pasted in raw, so
        // reading them back unchanged shows that the values are passed correctly.
        const int question =
            m_doc->insertQuestion(QStringLiteral("Kolik je 2'3?"), item, QStringLiteral("Kapitola 'A'"));
        QVERIFY(question > 0);
        QCOMPARE(cell(QStringLiteral("questions"), QStringLiteral("text"), question), QStringLiteral("Kolik je 2'3?"));
        QCOMPARE(cell(QStringLiteral("questions"), QStringLiteral("chapter"), question),
                 QStringLiteral("Kapitola 'A'"));
        QCOMPARE(cell(QStringLiteral("questions"), QStringLiteral("item_id"), question), QString::number(item));
        QCOMPARE(cell(QStringLiteral("questions"), QStringLiteral("created_by"), question), QStringLiteral("teacher"));
        QCOMPARE(m_doc->unsavedChangeState(), 1);

        const int wrong = m_doc->insertAnswer(question, 2, QStringLiteral("it's five"), item, 0);
        // Uses the same ord as the answer before it. Both rows must keep 2: inserting neither
        // moves the earlier answer nor picks another number for the new one.
        const int same = m_doc->insertAnswer(question, 2, QStringLiteral("six"), item, 1, nullptr, QByteArray("S-1"));
        QVERIFY(wrong > 0 && same > wrong);
        QCOMPARE(cell(QStringLiteral("answers"), QStringLiteral("right"), wrong), QStringLiteral("0"));
        QCOMPARE(cell(QStringLiteral("answers"), QStringLiteral("ord"), wrong), QStringLiteral("2"));
        QCOMPARE(cell(QStringLiteral("answers"), QStringLiteral("ord"), same), QStringLiteral("2"));
        QCOMPARE(cell(QStringLiteral("answers"), QStringLiteral("text"), wrong), QStringLiteral("it's five"));
        QCOMPARE(cell(QStringLiteral("answers"), QStringLiteral("quest_id"), same), QString::number(question));
        QCOMPARE(cell(QStringLiteral("answers"), QStringLiteral("sync_id"), same), QStringLiteral("S-1"));
    }
};

ZT_TEST_MAIN(TestImageMapRows)
#include "tst_imagemaprows.moc"
