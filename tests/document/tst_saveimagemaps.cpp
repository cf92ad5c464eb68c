// Storing the edited regions of an image: unchanged sets write nothing, removed
// rows are reused by new regions, joined regions keep their links, an empty set
// removes every map, foreign images are refused, maps move over from other
// images, and a failure at any step leaves the file as it was.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "imagemapfixture.h"
#include "scrivofilefixture.h"

#include "config/prefs.h"
#include "document/regions/imagemapregion.h"
#include "document/scrivofile.h"

#include <memory>

using imagemapfixture::addItem;
using imagemapfixture::addMap;
using imagemapfixture::cell;
using imagemapfixture::imIdOf;
using imagemapfixture::maps;
using imagemapfixture::totalChanges;
using scrivofilefixture::documentExec;
using zt::Cycle;
using zt::Region;
using zt::ScrivoFile;
using zt::test::TestEnv;

namespace {

// Builds a region that names no stored row, so saveImageMaps() has to find one for it: a row freed
// by the same save, or else a new one.
Region drawn(const QString &text, const QList<zt::RegionAction> &actions = {})
{
    Region r;
    r.setCyclesFromText(-1, text);
    r.actions = actions;
    return r;
}

// Searches the id set because a joined region carries several ids. An id that no region has gives
// an empty Region, not a failure.
Region byId(const QList<Region> &regions, int id)
{
    for (const Region &r : regions)
        if (r.ids.contains(id))
            return r;
    return Region();
}

} // namespace

// Each slot works on a fresh document holding one image. Rows are put in by the fixture, read as
// regions, edited and given to saveImageMaps(), and then the tables are compared as text. The
// returned list has one row id per region, in the order of the regions; a list of any other length
// means that the save failed.
class TestSaveImageMaps : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Item id of the image made by init(), the usual target of the saves. It belongs to "teacher",
    // the name the document acts under.
    int m_image = 0;

private slots:
    void init()
    {
        // Settings are cleared before load() so that nothing from an earlier slot is read, and the
        // period is set after it so that loading can't replace the value.
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        const QString dir = TestEnv::freshDir(QStringLiteral("save"));
        m_doc.reset(new ScrivoFile(dir + QStringLiteral("/t.zt"), zt::DocumentRecord()));
        m_doc->setCreatedByOverride(QStringLiteral("teacher"));
        m_image = addItem(QStringLiteral("image"), QStringLiteral("teacher"));
    }
    // QtTest calls this after a failed slot too, so the old document is gone before init() creates
    // the next one.
    void cleanup() { m_doc.reset(); }

    void unchangedSetWritesNothing()
    {
        // In the region text "|" separates cycles, ";" points and "," coordinates, so this row has
        // two triangles. The next two texts are parallel lists: action 4 goes with 0, action 5
        // with 1.
        const int a = addMap(m_image, QStringLiteral("0,0;10,0;10,10|20,20;30,20;30,30"), QStringLiteral("4,5"),
                             QStringLiteral("0,1"), QVariant(), 1);
        const int b = addMap(m_image, QStringLiteral("40,40;50,40;50,50"), QStringLiteral("6"), QStringLiteral("2"));
        // A link is a row id and, after "#", a cycle counted from zero. "#1" is the second
        // triangle of a.
        const int linked = addItem(QStringLiteral("image"), QVariant(), QString::number(a) + QStringLiteral("#1"));
        m_doc->commit();
        const QStringList before = maps();
        const qint64 changes = totalChanges();
        QCOMPARE(m_doc->saveImageMaps(m_image, ScrivoFile::imageMapsOfImage(m_image)), (QList<int>{a, b}));
        // A row rewritten with its own values would look the same in maps(), so the number of
        // changes is compared as well.
        QCOMPARE(totalChanges(), changes);
        QCOMPARE(maps(), before);
        QCOMPARE(imIdOf(linked), QString::number(a) + QStringLiteral("#1"));
    }

    void newRegionReusesADeletedRow()
    {
        const int a = addMap(m_image, QStringLiteral("0,0;10,0;10,10"));
        const int b = addMap(m_image, QStringLiteral("20,0;30,0;30,10"));
        const int c = addMap(m_image, QStringLiteral("40,0;50,0;50,10"));
        const int onB = addItem(QStringLiteral("image"), QVariant(), QString::number(b));
        const int onC = addItem(QStringLiteral("image"), QVariant(), QString::number(c));
        const QList<Region> stored = ScrivoFile::imageMapsOfImage(m_image);
        // Region b is left out, which frees its row, and the drawn region has an action that leads
        // to an item.
        const QList<Region> edited{byId(stored, a), byId(stored, c), drawn(QStringLiteral("5,5;6,5;6,6"), {{onC, 0}})};

        // The ids follow the edited list, not their size, so b comes last although it is smaller
        // than c.
        QCOMPARE(m_doc->saveImageMaps(m_image, edited), (QList<int>{a, c, b}));
        // Row b holds the new region now; nothing was deleted or inserted.
        QCOMPARE(maps().size(), 3);
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("region"), b), QStringLiteral("5,5;6,5;6,6"));
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("action_id"), b), QString::number(onC));
        // The item that pointed at the removed region lost its link.
        QCOMPARE(imIdOf(onB), QStringLiteral("NULL"));
        QCOMPARE(imIdOf(onC), QString::number(c));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
    }

    void joinedRegionsKeepTheirLinks()
    {
        const int a = addMap(m_image, QStringLiteral("0,0;10,0;10,10|20,0;30,0;30,10"));
        const int b = addMap(m_image, QStringLiteral("40,0;50,0;50,10"));
        const int onA1 = addItem(QStringLiteral("image"), QVariant(), QString::number(a) + QStringLiteral("#1"));
        const int onB = addItem(QStringLiteral("image"), QVariant(), QString::number(b));
        // This link names a row that doesn't exist. It survives the save below because the freed
        // row b is enough and no new row is inserted.
        const int elsewhere = addItem(QStringLiteral("image"), QVariant(), QStringLiteral("4711#2"));
        const QList<Region> stored = ScrivoFile::imageMapsOfImage(m_image);
        // Joining means one region with both ids and with the cycles of b appended to the two of
        // a.
        Region joined = byId(stored, a);
        joined.ids.insert(b);
        joined.cycles << byId(stored, b).cycles;

        const QList<int> ids = m_doc->saveImageMaps(m_image, {joined, drawn(QStringLiteral("1,1;2,1;2,2"))});
        // The joined region keeps a; b, which nobody keeps, goes to the new region.
        QCOMPARE(ids, (QList<int>{a, b}));
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("region"), a),
                 QStringLiteral("0,0;10,0;10,10|20,0;30,0;30,10|40,0;50,0;50,10"));
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("region"), b), QStringLiteral("1,1;2,1;2,2"));
        QCOMPARE(imIdOf(onA1), QString::number(a) + QStringLiteral("#1"));
        // The link to b had no "#", which means cycle 0. That cycle now follows the two of a, so
        // its number is 0 + 2 and its row is a.
        QCOMPARE(imIdOf(onB), QString::number(a) + QStringLiteral("#2"));
        QCOMPARE(imIdOf(elsewhere), QStringLiteral("4711#2"));
    }

    void newRowsWhenNoneIsFree()
    {
        const int a = addMap(m_image, QStringLiteral("0,0;10,0;10,10"));
        const int dangling = addItem(QStringLiteral("image"), QVariant(), QStringLiteral("999"));
        // The image has one row and a keeps it, so nothing is free for the second region and a row
        // must be inserted.
        const QList<int> ids =
            m_doc->saveImageMaps(m_image, {byId(ScrivoFile::imageMapsOfImage(m_image), a),
                                           drawn(QStringLiteral("1,1;2,1;2,2"), {{3, 1}, {7, 2}})});
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ids.at(0), a);
        QVERIFY(ids.at(1) > a);
        // The action pairs {3, 1} and {7, 2} are stored as two lists, "3,7" and "1,2"; an id and
        // its partner share the same position.
        QCOMPARE(maps().last(), QStringLiteral("%1:%2:1,1;2,1;2,2:3,7:1,2:0:0").arg(ids.at(1)).arg(m_image));
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("created_by"), ids.at(1)), QStringLiteral("teacher"));
        QVERIFY(!cell(QStringLiteral("image_maps"), QStringLiteral("sync_id"), ids.at(1)).isEmpty());
        // Dangling links are cleared before the first new row of the transaction.
        QCOMPARE(imIdOf(dangling), QStringLiteral("NULL"));
        QCOMPARE(m_doc->imageMapLinksState, static_cast<signed char>(-1));
    }

    void emptySetDeletesEveryMap()
    {
        const int a = addMap(m_image, QStringLiteral("0,0;10,0;10,10"));
        const int b = addMap(m_image, QStringLiteral("20,0;30,0;30,10"));
        const int otherImage = addItem(QStringLiteral("image"));
        const int kept = addMap(otherImage, QStringLiteral("1,1"));
        // Row a has a single cycle, so "#3" points past its end. The link is cleared all the same,
        // because the row id decides and not the cycle.
        const int onA = addItem(QStringLiteral("image"), QVariant(), QString::number(a) + QStringLiteral("#3"));
        const int onB = addItem(QStringLiteral("image"), QVariant(), QString::number(b));
        const int onKept = addItem(QStringLiteral("image"), QVariant(), QString::number(kept));
        // No regions means no ids, so here the empty list stands for success.
        QCOMPARE(m_doc->saveImageMaps(m_image, {}), QList<int>());
        QCOMPARE(maps().size(), 1);
        QVERIFY(maps().first().startsWith(QString::number(kept) + QLatin1Char(':')));
        QCOMPARE(imIdOf(onA), QStringLiteral("NULL"));
        QCOMPARE(imIdOf(onB), QStringLiteral("NULL"));
        QCOMPARE(imIdOf(onKept), QString::number(kept));
    }

    void refusedImages()
    {
        const int foreign = addItem(QStringLiteral("image"), QStringLiteral("pupil"));
        addMap(foreign, QStringLiteral("0,0;10,0;10,10"));
        m_doc->silentOwnerChecks = true;
        const QStringList before = maps();
        const qint64 changes = totalChanges();
        QCOMPARE(m_doc->saveImageMaps(foreign, {drawn(QStringLiteral("1,1;2,1;2,2"))}), QList<int>());
        // For an empty set an empty list would look like success, so a refusal answers with the
        // single id 0. Either way the length differs from the number of regions.
        QCOMPARE(m_doc->saveImageMaps(foreign, {}), QList<int>{0});
        // A missing image, and a foreign image among the others, fail the same.
        QCOMPARE(m_doc->saveImageMaps(m_image + 1000, {}), QList<int>{0});
        // The target is the teacher's own image here. One foreign image among the sources is
        // enough to refuse the whole save.
        QCOMPARE(m_doc->saveImageMaps(m_image, {foreign}, {drawn(QStringLiteral("1,1;2,1;2,2"))}), QList<int>());
        QCOMPARE(totalChanges(), changes);
        QCOMPARE(maps(), before);
    }

    void regionMovesOverFromAnotherImage()
    {
        const int other = addItem(QStringLiteral("image"));
        const int moved = addMap(other, QStringLiteral("0,0;10,0;10,10"), QStringLiteral("8"), QStringLiteral("0"));
        const int linked = addItem(QStringLiteral("image"), QVariant(), QString::number(moved));
        const QList<Region> edited = ScrivoFile::imageMapsOfImage(other);
        // The list in the middle names the other images whose rows may be taken over. The row
        // keeps its id and changes only its image, so links to it need no rewriting.
        QCOMPARE(m_doc->saveImageMaps(m_image, {other}, edited), QList<int>{moved});
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("image_id"), moved), QString::number(m_image));
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("region"), moved), QStringLiteral("0,0;10,0;10,10"));
        QCOMPARE(imIdOf(linked), QString::number(moved));

        // A region claiming a row of an image not named is refused.
        const int stranger = addItem(QStringLiteral("image"));
        const int strangerMap = addMap(stranger, QStringLiteral("5,5"));
        // This form names no other image, so the stranger's row may not be taken, and the save is
        // refused without touching it.
        QCOMPARE(m_doc->saveImageMaps(m_image, ScrivoFile::imageMapsOfImage(stranger)), QList<int>());
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("image_id"), strangerMap), QString::number(stranger));
    }

    void failureMidwayUndoesEverything_data()
    {
        // Each text completes a CREATE TRIGGER statement and stops the save at a different step.
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("withNewRow");
        // An insert happens only when there are more regions than rows, so this case needs the
        // larger set of four regions for three rows.
        QTest::newRow("new row refused") << "BEFORE INSERT ON image_maps" << true;
        QTest::newRow("row delete refused") << "BEFORE DELETE ON image_maps" << false;
        // The WHEN part lets links be set to NULL and refuses only the writing of a new target, so
        // clearing links still works while moving them fails.
        QTest::newRow("relink refused") << "BEFORE UPDATE OF im_id ON items WHEN NEW.im_id IS NOT NULL" << false;
    }
    void failureMidwayUndoesEverything()
    {
        QFETCH(QString, trigger);
        QFETCH(bool, withNewRow);
        const int a = addMap(m_image, QStringLiteral("0,0;10,0;10,10"));
        const int b = addMap(m_image, QStringLiteral("20,0;30,0;30,10"));
        const int c = addMap(m_image, QStringLiteral("40,0;50,0;50,10"));
        const int onB = addItem(QStringLiteral("image"), QVariant(), QString::number(b));
        const int onC = addItem(QStringLiteral("image"), QVariant(), QString::number(c));
        const int dangling = addItem(QStringLiteral("image"), QVariant(), QStringLiteral("999"));
        const QList<Region> stored = ScrivoFile::imageMapsOfImage(m_image);
        // a and b joined, c removed: an update, a link cleared, a relink, deletes;
        // or, with all three kept and one more, an insert after the updates.
        Region joined = byId(stored, a);
        joined.ids.insert(b);
        joined.cycles << byId(stored, b).cycles;
        QList<Region> edited{joined};
        if (withNewRow) {
            Region changed = byId(stored, a);
            // The changed action gives the save an update to make before the insert is refused, so
            // there is something to undo.
            changed.actions = {{onB, 0}};
            edited = {changed, byId(stored, b), byId(stored, c), drawn(QStringLiteral("1,1;2,1;2,2"))};
        }
        // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction open, so
        // the earlier steps are undone only if the save rolls back. A TEMP trigger belongs to the
        // connection and is not stored in the file.
        QVERIFY(documentExec(QStringLiteral("CREATE TEMP TRIGGER refuse_step ") + trigger
                             + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // The window hears of the failed write; nothing else changes.
        zt::test::RecordingHost host;
        const QStringList before = maps();

        const QList<int> ids = m_doc->saveImageMaps(m_image, edited);
        // Success would give one id for the joined set or four for the larger one; any other
        // length reports the failure.
        QVERIFY(ids.size() != edited.size());
        QCOMPARE(maps(), before);
        QCOMPARE(imIdOf(onB), QString::number(b));
        QCOMPARE(imIdOf(onC), QString::number(c));
        // When the insert is refused, dangling links have already been cleared, so finding 999
        // again shows that this step was undone too.
        QCOMPARE(imIdOf(dangling), QStringLiteral("999"));
        // A successful insert leaves -1 here. After the failure it must be 0 again, or the next
        // save would take the restored dangling links as already cleared.
        QCOMPARE(m_doc->imageMapLinksState, static_cast<signed char>(0));

        // The document goes on: without the refusal the same save succeeds.
        QVERIFY(documentExec(QStringLiteral("DROP TRIGGER refuse_step")));
        QCOMPARE(m_doc->saveImageMaps(m_image, edited).size(), edited.size());
    }
};

ZT_TEST_MAIN(TestSaveImageMaps)
#include "tst_saveimagemaps.moc"
