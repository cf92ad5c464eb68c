// Content blocks of the web service: reading the records of the block list
// (untrusted input), the teachers of a title, and the dark rectangles drawn on a
// page for the blocks that apply to the signed-in user.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "servicerecordsfixture.h"

#include "config/prefs.h"
#include "document/content/contentblocks.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <algorithm>
#include <memory>

using servicerecordsfixture::int32Field;
using zt::ContentBlock;
using zt::ContentBlocks;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// Equals the last folder plus the file name of the document that init() opens. The comparison
// minds case: teachersOfATitle asks with a lower-case spelling and gets nothing.
const QString kTitleKey = QStringLiteral("Dějepis/Čítanka.zt");
const QString kNovak = QStringLiteral("ucitel.novak");
const QString kDvorakova = QStringLiteral("ucitelka.dvorakova");

QJsonObject blockFixture()
{
    return servicerecordsfixture::load(QStringLiteral("blocklist.json"));
}

// Ends the whole run with qFatal when a record does not read, because QVERIFY returns without a
// value and so cannot be used in a function that returns a list.
QList<ContentBlock> fixtureBlocks()
{
    QList<ContentBlock> blocks;
    for (const QList<QByteArray> &fields : servicerecordsfixture::records(blockFixture(), QStringLiteral("blocks"))) {
        // A new object for each record, as a refused record leaves the object it is given
        // unchanged and old values would otherwise show through.
        ContentBlock block;
        if (!ContentBlock::fromFields(fields, block))
            qFatal("fixture block does not read");
        blocks << block;
    }
    return blocks;
}

// The scene rectangles of the overlay items, sorted.
QList<QRectF> overlayRects(QGraphicsScene &scene)
{
    // Overlays are told from other items by their z value alone. sceneBoundingRect() counts half
    // the pen width on each side, so an overlay drawn with a 1 wide outline would measure 102 by
    // 52 instead of 101 by 51 and fail the comparisons.
    QList<QRectF> rects;
    for (QGraphicsItem *item : scene.items())
        if (item->zValue() == ContentBlocks::overlayZ)
            rects << item->sceneBoundingRect();
    // The scene returns items in stacking order. Sorting by left, then top, makes the result
    // independent of the order of drawing, and expected lists have to be written in the same
    // order.
    std::sort(rects.begin(), rects.end(), [](const QRectF &a, const QRectF &b) {
        return a.left() != b.left() ? a.left() < b.left() : a.top() < b.top();
    });
    return rects;
}

// The rectangle covering the pixels x1..x2 and y1..y2, both ends included.
QRectF pixels(qreal x1, qreal y1, qreal x2, qreal y2)
{
    // The + 1 turns inclusive pixel numbers into a size: 10 to 110 covers 101 columns, and 5 to 5
    // covers one column, not none.
    return QRectF(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

} // namespace

// Each test row gets a new document and a new host from init(), so a teacher chosen in one row
// cannot reach the next. The _data functions run before init() and may use only the fixture and
// the constants above.
class TestContentBlocks : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Supplies the answers about the signed-in user and counts calls by name. drawOnPage() does
    // not receive it as an argument, so it has to exist before a test draws.
    std::unique_ptr<RecordingHost> m_host;

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        // Set after load(), so that loading the settings cannot replace the value.
        zt::prefs().autoSavePeriod = 0;
        const QString folder = TestEnv::freshDir(QStringLiteral("blocks")) + QStringLiteral("/Dějepis");
        // SQLite creates a missing file but not a missing folder, so the folder has to exist
        // before the document is opened in it.
        QDir().mkpath(folder);
        m_doc.reset(new ScrivoFile(folder + QStringLiteral("/Čítanka.zt"), zt::DocumentRecord()));
        // drawOnPage() is given only a page id and finds the document through this pointer.
        zt::setCurrentDocument(m_doc.get());
        // Pages 1 and 2 carry sync ids; page 3 has none and is known by its id
        // and creation time.
        QSqlQuery q(QSqlDatabase::database());
        // A new document already holds page 1, hence an update here but inserts for pages 2 and 3.
        // An update that meets no row also succeeds, so the page count below is what confirms the
        // starting state.
        QVERIFY(q.exec(QStringLiteral("update pages set sync_id = 'PageOne1' where id = 1")));
        QVERIFY(q.exec(QStringLiteral("insert into pages(id, doc_id, ord, sync_id) values(2, 1, 2, 'PageTwo2')")));
        QVERIFY(q.exec(QStringLiteral("insert into pages(id, doc_id, ord, sync_id) values(3, 1, 3, null)")));
        // After the insert, whose trigger stamps the present time.
        QVERIFY(q.exec(QStringLiteral("update pages set created_on = '2019-02-03 04:05:06' where id = 3")));
        // The rows were written by SQL past the document object, whose page list would otherwise
        // still be the one read on opening.
        m_doc->reloadPageCache();
        QCOMPARE(m_doc->pageCount(), 3);
        m_host.reset(new RecordingHost);
    }

    void cleanup()
    {
        // Takes down in the reverse order of init(). The global pointer is cleared before the
        // document is deleted, so nothing can reach a deleted document through it.
        m_host.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
    }

    void recordFieldsReadInOrder()
    {
        QList<QByteArray> fields = servicerecordsfixture::records(blockFixture(), QStringLiteral("blocks")).last();
        ContentBlock b;
        QVERIFY(ContentBlock::fromFields(fields, b));
        QCOMPARE(b.number0, 7);
        QCOMPARE(b.number1, 0);
        QCOMPARE(b.teacher, kDvorakova);
        QCOMPARE(b.titleKey, kTitleKey);
        QCOMPARE(b.pageKey, QByteArray("F3UiBpvj_1"));
        QCOMPARE(b.area, QStringLiteral("20,20;30,20;30,30;20,30"));

        // The page key stays raw bytes; texts end at a zero byte; the largest
        // field size passes.
        fields[0] = int32Field(-1);
        // The length is given because the constructor would otherwise stop at the zero byte and
        // keep one byte of five. The byte 0xff is not valid UTF-8, so a key that passed through
        // text on the way would not compare equal.
        fields[6] = QByteArray("\xff\x00key", 5);
        // 16 bytes: 11 of area text, the zero byte, and 4 that must not be read. Without the
        // length the test would hand over only the first 11 and prove nothing.
        fields[7] = QByteArray("1,1;2,1;2,2\0;9,9", 16);
        // The limit itself is still accepted; the rows built in malformedRecordsAreRefused_data go
        // one byte over it and are refused.
        fields[4] = QByteArray(ContentBlock::maxFieldBytes, 'x');
        QVERIFY(ContentBlock::fromFields(fields, b));
        QCOMPARE(b.number0, -1);
        QCOMPARE(b.pageKey, QByteArray("\xff\x00key", 5));
        QCOMPARE(b.area, QStringLiteral("1,1;2,1;2,2"));
        QCOMPARE(b.text4.size(), ContentBlock::maxFieldBytes);
    }

    void malformedRecordsAreRefused_data()
    {
        QTest::addColumn<QList<QByteArray>>("fields");
        const QJsonObject fixture = blockFixture();
        for (const QJsonValue &entry : fixture.value(QStringLiteral("malformed")).toArray()) {
            const QJsonObject o = entry.toObject();
            QTest::newRow(qPrintable(o.value(QStringLiteral("why")).toString()))
                << servicerecordsfixture::fieldsOf(o.value(QStringLiteral("record")).toArray());
        }
        // Starts from a record that reads and changes one field, so its size is the only possible
        // reason for the refusal.
        const QList<QByteArray> good = servicerecordsfixture::records(fixture, QStringLiteral("blocks")).first();
        for (int index : {3, 5, 6, 7}) {
            QList<QByteArray> fields = good;
            fields[index] = QByteArray(ContentBlock::maxFieldBytes + 1, '1');
            QTest::addRow("field %d one byte over the limit", index) << fields;
        }
    }

    void malformedRecordsAreRefused()
    {
        QFETCH(QList<QByteArray>, fields);
        ContentBlock b;
        // Marks the object before the call. A refusal has to leave it whole, so fromFields() may
        // not store the early fields and then give up at a later one.
        b.number0 = 99;
        b.teacher = QStringLiteral("unchanged");
        QVERIFY(!ContentBlock::fromFields(fields, b));
        QCOMPARE(b.number0, 99);
        QCOMPARE(b.teacher, QStringLiteral("unchanged"));
        QVERIFY(b.pageKey.isEmpty());
        QVERIFY(b.area.isEmpty());
    }

    // The answer lists runs, not distinct teachers, so a name can come back. Of the fixture's
    // blocks for this title, 1 and 2 give the first name, 3 the second, 4 and 6 the first again
    // and 7 the second again.
    void teachersOfATitle()
    {
        ContentBlocks blocks;
        blocks.set(QStringLiteral("zak.jan"), kTitleKey, fixtureBlocks());
        QCOMPARE(blocks.login(), QStringLiteral("zak.jan"));
        QCOMPARE(blocks.blocks().size(), 7);
        // Blocks 1 and 2 are one run of the same teacher; block 5 is of another
        // title and does not break the run of blocks 4 and 6.
        QCOMPARE(blocks.teachersForTitle(kTitleKey), (QStringList{kNovak, kDvorakova, kNovak, kDvorakova}));
        QCOMPARE(blocks.teachersForTitle(QStringLiteral("Zeměpis/Atlas.zt")), QStringList{kNovak});
        QVERIFY(blocks.teachersForTitle(QStringLiteral("dějepis/čítanka.zt")).isEmpty());

        // Blocks 1 to 3 belong to the same title, so only the teacher changes here. In a, b, a no
        // neighbours are equal and nothing may be merged, although "a" occurs twice.
        QList<ContentBlock> aba = fixtureBlocks().mid(0, 3);
        aba[0].teacher = QStringLiteral("a");
        aba[1].teacher = QStringLiteral("b");
        aba[2].teacher = QStringLiteral("a");
        // A second set() replaces the earlier seven blocks; it does not add to them.
        blocks.set(QStringLiteral("zak.jan"), kTitleKey, aba);
        QCOMPARE(blocks.teachersForTitle(kTitleKey), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}));

        blocks.clear();
        QVERIFY(blocks.login().isEmpty());
        QVERIFY(blocks.blocks().isEmpty());
        QVERIFY(blocks.teachersForTitle(kTitleKey).isEmpty());
    }

    void theExampleAreaIsFilledDarkWithoutOutline()
    {
        ContentBlocks blocks;
        blocks.set(kNovak, kTitleKey, fixtureBlocks().mid(0, 1));
        m_host->loginSessionAnswer.login = kNovak;
        QGraphicsScene scene(0, 0, 200, 120);
        blocks.drawOnPage(&scene, 1);
        QCOMPARE(overlayRects(scene), QList<QRectF>{pixels(10, 20, 110, 70)});

        // Starts fully transparent, so the alpha read back is that of the overlay alone. A second
        // coat on the same place would give about 182 instead of 0x77, which is 119.
        QImage image(200, 120, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Source and target have the same size, so one scene unit is one pixel and the points
        // below can be given in scene coordinates.
        scene.render(&painter, QRectF(0, 0, 200, 120), QRectF(0, 0, 200, 120));
        painter.end();
        // Corner pixels belong to the rectangle: 110 and 70 are still dark, while 111 and 71 in
        // the next loop are not.
        for (const QPoint &inside : {QPoint(10, 20), QPoint(110, 70), QPoint(60, 45), QPoint(110, 20)})
            QCOMPARE(image.pixel(inside), qRgba(0, 0, 0, 0x77));
        for (const QPoint &outside : {QPoint(9, 20), QPoint(111, 70), QPoint(10, 71), QPoint(60, 19)})
            QCOMPARE(qAlpha(image.pixel(outside)), 0);
    }

    void blocksThatApply_data()
    {
        QTest::addColumn<bool>("pupil");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("login2");
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QList<QRectF>>("rects");
        QTest::addColumn<QString>("selectedAfter");

        // Two blocks of one teacher on page 1, in the order in which overlayRects() sorts them, by
        // left edge.
        const QList<QRectF> novakOne{pixels(10, 20, 110, 70), pixels(200, 300, 260, 340)};
        QTest::newRow("teacher's own blocks") << false << QString() << kNovak << QString() << 1 << novakOne << QString();
        // No rectangle is expected from the first login, so the one that appears can only come
        // from the second.
        QTest::newRow("second login chooses")
            << false << QString() << QStringLiteral("jiny") << kDvorakova << 1 << QList<QRectF>{pixels(0, 0, 50, 50)}
            << QString();
        QTest::newRow("another teacher's blocks draw nothing")
            << false << QString() << QStringLiteral("ucitel.jiny") << QString() << 1 << QList<QRectF>() << QString();
        QTest::newRow("page known by its sync id")
            << false << QString() << kNovak << QString() << 2 << QList<QRectF>{pixels(5, 5, 15, 15)} << QString();
        // Works only because init() gives page 3 a fixed creation time; the time stamped on
        // insertion would differ in every run.
        QTest::newRow("page known by id and creation time")
            << false << QString() << kNovak << QString() << 3 << QList<QRectF>{pixels(30, 40, 60, 80)} << QString();
        QTest::newRow("page not in the document")
            << false << QString() << kNovak << QString() << 99 << QList<QRectF>() << QString();
        QTest::newRow("pupil sees the selected teacher's blocks")
            << true << kDvorakova << QStringLiteral("zak.jan") << QString() << 1 << QList<QRectF>{pixels(0, 0, 50, 50)}
            << kDvorakova;
        // With no teacher selected, the teacher of the first block is taken and also stored with
        // the host, which is why selectedAfter differs from selected.
        QTest::newRow("pupil without a teacher gets the first block's")
            << true << QString() << QStringLiteral("zak.jan") << QString() << 1 << novakOne << kNovak;
        // Both teachers have a block on page 2. The other one's, at 5,5 to 15,15, must not appear.
        QTest::newRow("pupil on another page")
            << true << kDvorakova << QStringLiteral("zak.jan") << QString() << 2
            << QList<QRectF>{pixels(20, 20, 30, 30)} << kDvorakova;
    }

    void blocksThatApply()
    {
        QFETCH(bool, pupil);
        QFETCH(QString, selected);
        QFETCH(QString, login);
        QFETCH(QString, login2);
        QFETCH(int, pageId);
        QFETCH(QList<QRectF>, rects);
        QFETCH(QString, selectedAfter);

        ContentBlocks blocks;
        blocks.set(login, kTitleKey, fixtureBlocks());
        m_host->studentUserAnswer = pupil;
        m_host->blocksTeacherValue = selected;
        m_host->loginSessionAnswer.login = login;
        m_host->loginSessionAnswer.login2 = login2;
        QGraphicsScene scene;
        // Stands for the page itself. Its z value is the default 0, so overlayRects() passes over
        // it and removeBlockOverlays() has to leave it.
        auto *pageItem = scene.addRect(0, 0, 800, 600);
        blocks.drawOnPage(&scene, pageId);
        QCOMPARE(overlayRects(scene), rects);
        QCOMPARE(m_host->blocksTeacherValue, selectedAfter);
        // The host is told of a choice only when a pupil had none. A teacher, or a pupil with a
        // selection, must not cause a call.
        QCOMPARE(m_host->count(QStringLiteral("setBlocksTeacher")), selected.isEmpty() && pupil ? 1 : 0);

        // Drawing again keeps the choice; removing the overlay leaves the page.
        blocks.drawOnPage(&scene, pageId);
        QCOMPARE(m_host->count(QStringLiteral("setBlocksTeacher")), selected.isEmpty() && pupil ? 1 : 0);
        zt::removeBlockOverlays(&scene);
        QCOMPARE(scene.items(), QList<QGraphicsItem *>{pageItem});
    }

    // With an empty list there is no first block to take a teacher from, so nothing may be stored
    // and no item added.
    void pupilWithoutBlocksChoosesNobody()
    {
        ContentBlocks blocks;
        m_host->studentUserAnswer = true;
        QGraphicsScene scene;
        blocks.drawOnPage(&scene, 1);
        QVERIFY(scene.items().isEmpty());
        QCOMPARE(m_host->count(QStringLiteral("setBlocksTeacher")), 0);
    }

    // The first and third points are opposite corners and the second is not used.
    // "10,20;110,20;110,70" gives 10,20 to 110,70. Fewer than three points, or a first or third
    // without a comma, draws nothing.
    void areaTexts_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QList<QRectF>>("rects");
        QTest::newRow("two pairs") << QStringLiteral("10,20;110,20") << QList<QRectF>();
        QTest::newRow("empty") << QString() << QList<QRectF>();
        QTest::newRow("first pair without comma") << QStringLiteral("10;110,20;110,70") << QList<QRectF>();
        QTest::newRow("third pair without comma") << QStringLiteral("10,20;110,20;110") << QList<QRectF>();
        // Empty parts count as points. If splitting skipped them, 110,70 would become the second
        // point and nothing would be drawn.
        QTest::newRow("empty second part kept")
            << QStringLiteral("10,20;;110,70") << QList<QRectF>{pixels(10, 20, 110, 70)};
        QTest::newRow("three pairs") << QStringLiteral("10,20;110,20;110,70") << QList<QRectF>{pixels(10, 20, 110, 70)};
        // The corners become 0,20 and 110,0. The rectangle is then put in order, which gives 0,0
        // to 110,20.
        QTest::newRow("non-numbers count as 0")
            << QStringLiteral("a,20;110,20;110,b") << QList<QRectF>{pixels(0, 0, 110, 20)};
        QTest::newRow("further commas ignored")
            << QStringLiteral("10,20,99;1,1;110,70,5") << QList<QRectF>{pixels(10, 20, 110, 70)};
        QTest::newRow("corners given the other way round")
            << QStringLiteral("110,70;10,70;10,20;110,20") << QList<QRectF>{pixels(10, 20, 110, 70)};
        QTest::newRow("one pixel") << QStringLiteral("5,5;5,5;5,5") << QList<QRectF>{pixels(5, 5, 5, 5)};
        // The width is 2147483647 + 2147483648 + 1 = 4294967296, beyond a 32-bit int, so the size
        // has to be worked out in floating point.
        QTest::newRow("extreme coordinates")
            << QStringLiteral("-2147483648,-2147483648;0,0;2147483647,2147483647")
            << QList<QRectF>{pixels(-2147483648.0, -2147483648.0, 2147483647.0, 2147483647.0)};
        // The 12000 extra points at 1,1 would pull the corner away from 10,20 if more than the
        // first and third points counted.
        QTest::newRow("long point list")
            << QStringLiteral("10,20;110,20;110,70;") + QStringLiteral("1,1;").repeated(12000)
            << QList<QRectF>{pixels(10, 20, 110, 70)};
    }

    void areaTexts()
    {
        QFETCH(QString, area);
        QFETCH(QList<QRectF>, rects);
        QList<ContentBlock> list = fixtureBlocks().mid(0, 1);
        // Put straight into the block, past fromFields(), so the text reaches the drawing code
        // without the checks made on a record.
        list[0].area = area;
        ContentBlocks blocks;
        blocks.set(kNovak, kTitleKey, list);
        m_host->loginSessionAnswer.login = kNovak;
        QGraphicsScene scene;
        blocks.drawOnPage(&scene, 1);
        QCOMPARE(overlayRects(scene), rects);
        // Even the largest rectangle paints without allocating by its size.
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // No pixel is compared; the step passes when painting a 64 by 64 part of the scene comes
        // to an end.
        scene.render(&painter, QRectF(0, 0, 64, 64), QRectF(0, 0, 64, 64));
    }

    void withoutOpenDocumentNothingIsDrawn()
    {
        ContentBlocks blocks;
        blocks.set(kNovak, kTitleKey, fixtureBlocks());
        m_host->loginSessionAnswer.login = kNovak;
        // Only the global pointer is cleared. Blocks and login are those that draw two rectangles
        // in the first row of blocksThatApply, so the missing document alone explains the empty
        // scene.
        zt::setCurrentDocument(nullptr);
        QGraphicsScene scene;
        blocks.drawOnPage(&scene, 1);
        QVERIFY(scene.items().isEmpty());
    }

    void removeBlockOverlaysTakesEveryItemAtTheOverlayZ()
    {
        QGraphicsScene scene;
        auto *foreign = scene.addEllipse(0, 0, 10, 10);
        foreign->setZValue(111.75);
        // Parent and child both carry the overlay z value. Deleting the parent deletes the child
        // too, so the removal must not touch the child again from a list taken beforehand.
        auto *parent = scene.addRect(0, 0, 50, 50);
        parent->setZValue(111.75);
        auto *child = new QGraphicsRectItem(0, 0, 5, 5, parent);
        child->setZValue(111.75);
        // Close to the overlay value but not equal to it, so a comparison with too wide a
        // tolerance would take this item as well.
        auto *near = scene.addRect(0, 0, 5, 5);
        near->setZValue(111.7);
        auto *plain = scene.addRect(0, 0, 5, 5);
        // The reverse case: the child goes, and the parent without the mark stays.
        auto *keptParent = scene.addRect(0, 0, 5, 5);
        auto *markedChild = new QGraphicsRectItem(0, 0, 2, 2, keptParent);
        markedChild->setZValue(111.75);

        zt::removeBlockOverlays(&scene);
        QList<QGraphicsItem *> left = scene.items();
        // Sorted by address because only the set of remaining items matters, not their stacking
        // order.
        std::sort(left.begin(), left.end());
        QList<QGraphicsItem *> expected{near, plain, keptParent};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(left, expected);
        QVERIFY(keptParent->childItems().isEmpty());
    }
};

ZT_TEST_MAIN(TestContentBlocks)
#include "tst_contentblocks.moc"
