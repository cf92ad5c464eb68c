// The stored region model of image maps: cycle and region texts, the inside test
// and the hit test over nested regions, the rectangle rule, coordinate changes,
// action lists, im_id references, the typed regions kept in an item's region
// text, and the matching of edited regions to stored rows when a map is saved.

#include "support/testenv.h"

#include "document/regions/imagemapmatch.h"
#include "document/regions/imagemapref.h"
#include "document/regions/imagemapregion.h"
#include "document/regions/imagemaptext.h"

#include <climits>

using zt::Cycle;
using zt::ImageMapLink;
using zt::ImageMapRef;
using zt::ImageMapTextList;
using zt::ImageMapTextRegion;
using zt::ItemRelink;
using zt::Region;
using zt::RegionAction;

// Tests the region types as plain values, with no document, database or window. The small helpers
// build regions, cycles and links in memory; the tests then turn them into text and back, probe
// and change their points, and finally match edited regions against stored row ids. An id and part
// of -1 mean that a cycle comes from no stored row, and this origin is what the matching relies
// on. The declarations here let the lists travel through the data columns of the table-driven
// tests, so they stand at global scope ahead of their first use.
Q_DECLARE_METATYPE(QList<QPoint>)
Q_DECLARE_METATYPE(QList<ItemRelink>)
Q_DECLARE_METATYPE(QList<Region>)
Q_DECLARE_METATYPE(QList<ImageMapLink>)

namespace {

using Points = QList<QPoint>;

// The ids go into a set, so the order in which a test lists them has no meaning.
Region makeRegion(const QList<int> &ids, const QList<Cycle> &cycles, const QList<RegionAction> &actions = {},
                  int actionType = 0)
{
    Region r;
    for (int id : ids)
        r.ids.insert(id);
    r.cycles = cycles;
    r.actions = actions;
    r.actionType = actionType;
    return r;
}

// Lists the corners from the top left, going right first: square(40, 40, 20) gives 40,40; 60,40;
// 60,60; 40,60.
Cycle square(int left, int top, int size, int regionId = -1, int index = -1)
{
    return Cycle(regionId, index,
                 Points{{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}});
}

// A cycle standing for polygon `index` of stored row `id`.
Cycle origin(int id, int index)
{
    // The points are the same for each origin, so id and index alone tell such cycles apart in the
    // matching tests.
    return square(0, 0, 10, id, index);
}

// Takes the page last so that it can be left out, while the struct holds it second, straight after
// the item.
ImageMapLink link(int item, int id, int part, int page = 1)
{
    return ImageMapLink{item, page, id, part};
}

} // namespace

// There is no set-up or clean-up step, because each test builds its own values.
class TestImageMapRegion : public QObject {
    Q_OBJECT

private slots:
    void cycleText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Points>("points");
        QTest::addColumn<QString>("written");
        QTest::newRow("triangle") << "10,20;200,20;105,180" << Points{{10, 20}, {200, 20}, {105, 180}}
                                  << "10,20;200,20;105,180";
        QTest::newRow("negative") << "-5,3;0,-7" << Points{{-5, 3}, {0, -7}} << "-5,3;0,-7";
        QTest::newRow("empty pieces skipped") << "1,2;;3,4;" << Points{{1, 2}, {3, 4}} << "1,2;3,4";
        // One unreadable number drops the whole cycle, including the good pair in front of it, so
        // a damaged polygon never comes back with fewer corners.
        QTest::newRow("bad number empties") << "1,2;3,x" << Points{} << "";
        QTest::newRow("three numbers empty") << "1,2;3,4,5" << Points{} << "";
        QTest::newRow("one number empties") << "1,2;3" << Points{} << "";
        QTest::newRow("nothing") << "" << Points{} << "";
        // Coordinates are held between -1000000 and 1000000: 2147483647 becomes 1000000 and
        // -1000001 becomes -1000000, while 999999 is kept.
        QTest::newRow("held to the page") << "2147483647,-2147483648;-1000001,999999"
                                          << Points{{1000000, -1000000}, {-1000000, 999999}}
                                          << "1000000,-1000000;-1000000,999999";
    }
    void cycleText()
    {
        QFETCH(QString, text);
        QFETCH(Points, points);
        QFETCH(QString, written);
        const Cycle cycle(4, 1, text);
        QCOMPARE(cycle.points, points);
        QCOMPARE(cycle.toString(), written);
        // Id and part come from the constructor arguments and are kept even when the text is
        // rejected and the point list is empty.
        QCOMPARE(cycle.id, 4);
        QCOMPARE(cycle.part, 1);
    }

    void regionText()
    {
        Region r;
        // The bar separates polygons. Each cycle takes the given row id, and its part is its
        // position in the text, so the second polygon becomes part 1.
        r.setCyclesFromText(7, QStringLiteral("1,2;3,4|5,6;7,8;9,10"));
        QCOMPARE(r.cycles.size(), 2);
        QCOMPARE(r.cycles.at(0).id, 7);
        QCOMPARE(r.cycles.at(0).part, 0);
        QCOMPARE(r.cycles.at(1).part, 1);
        QCOMPARE(r.cycles.at(1).points, (Points{{5, 6}, {7, 8}, {9, 10}}));
        QCOMPARE(r.toString(), QStringLiteral("1,2;3,4|5,6;7,8;9,10"));

        // Without a stored row there is nothing a position could refer to, so both parts become
        // -1.
        r.setCyclesFromText(-1, QStringLiteral("1,2;3,4|5,6;7,8;9,10"));
        QCOMPARE(r.cycles.at(0).part, -1);
        QCOMPARE(r.cycles.at(1).part, -1);

        // One bad polygon rejects the whole text.
        r.setCyclesFromText(7, QStringLiteral("1,2;3,x|5,6"));
        QVERIFY(r.cycles.isEmpty());
        // A lone bar splits into two empty pieces, and neither becomes a cycle. The region is then
        // as empty as one read from no text.
        for (const QString &nothing : {QString(), QStringLiteral("|")}) {
            r.setCyclesFromText(7, nothing);
            QVERIFY(r.cycles.isEmpty());
            QCOMPARE(r.toString(), QString());
        }
    }

    void contains_data()
    {
        QTest::addColumn<Points>("points");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("inside");
        const Points sq{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        QTest::newRow("centre") << sq << QPointF(5, 5) << true;
        // The border is not treated evenly: points on the left, right and top edge count as
        // inside, but a point on the bottom edge does not.
        QTest::newRow("left edge") << sq << QPointF(0, 5) << true;
        QTest::newRow("right edge") << sq << QPointF(10, 5) << true;
        QTest::newRow("top edge") << sq << QPointF(5, 0) << true;
        QTest::newRow("bottom edge") << sq << QPointF(5, 10) << false;
        QTest::newRow("outside right") << sq << QPointF(11, 5) << false;
        QTest::newRow("above") << sq << QPointF(5, -1) << false;
        // At height 5 this triangle spans x from 2.5 to 17.5, so 10 is inside. At height 15 it has
        // narrowed to 7.5 to 12.5, which leaves the 2 of the next row outside.
        QTest::newRow("triangle inside") << Points{{0, 0}, {20, 0}, {10, 20}} << QPointF(10, 5) << true;
        QTest::newRow("triangle beside") << Points{{0, 0}, {20, 0}, {10, 20}} << QPointF(2, 15) << false;
        // Two points enclose no area, so even a point halfway between them is outside.
        QTest::newRow("two points") << Points{{0, 0}, {10, 10}} << QPointF(5, 5) << false;
    }
    void contains()
    {
        QFETCH(Points, points);
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        QCOMPARE(Cycle(-1, -1, points).contains(point), inside);
    }

    void hitTest()
    {
        const QList<RegionAction> item{{5, 0}};
        const Region outer = makeRegion({1}, {square(0, 0, 100)}, item);
        const Region inner = makeRegion({2}, {square(40, 40, 20)}, item);
        // Covers the same area as the outer region but has action type 1. The second argument of
        // regionAt() selects the type, so this region is found for 1 and ignored for 0.
        const Region dropped = makeRegion({3}, {square(0, 0, 100)}, item, 1);
        // Its one action has 2 as its second number. Such an action does not make a region a
        // target, as the last check before the twin shows.
        const Region soundOnly = makeRegion({4}, {square(45, 45, 5)}, {{9, 2}});
        const Region twin = makeRegion({5}, {square(40, 40, 20)}, {{6, 1}});

        QList<Region> regions{outer, inner, dropped, soundOnly};
        // The point lies in the outer square, 0 to 100, and in the inner one, 40 to 60. The inner,
        // smaller region wins.
        const Region *hit = zt::regionAt(regions, 0, QPointF(50, 50));
        QVERIFY(hit);
        QCOMPARE(*hit->ids.constBegin(), 2);
        QCOMPARE(*zt::regionAt(regions, 0, QPointF(10, 10))->ids.constBegin(), 1);
        QCOMPARE(*zt::regionAt(regions, 1, QPointF(50, 50))->ids.constBegin(), 3);
        // A point outside all regions gives a null pointer, so a caller must test the result
        // before reading from it.
        QVERIFY(!zt::regionAt(regions, 0, QPointF(150, 50)));
        QVERIFY(!zt::regionAt({soundOnly}, 0, QPointF(47, 47)));

        // Equal boxes: the one later in the list.
        regions << twin;
        QCOMPARE(*zt::regionAt(regions, 0, QPointF(50, 50))->ids.constBegin(), 5);
    }

    void extentsAndChanges()
    {
        unsigned larger = 0, smaller = 0;
        // A region without cycles reports 1 by 1 and not 0 by 0, so dividing by these sizes is
        // defined for it.
        Region().extents(larger, smaller);
        QCOMPARE(larger, 1u);
        QCOMPARE(smaller, 1u);
        Region r = makeRegion({3}, {Cycle(3, 0, Points{{0, 0}, {10, 0}, {10, 4}})});
        // The sizes are sorted by length and not by axis: a cycle 10 wide and 4 high gives 10 as
        // the larger and 4 as the smaller.
        r.extents(larger, smaller);
        QCOMPARE(larger, 10u);
        QCOMPARE(smaller, 4u);
        QCOMPARE(r.cycles.at(0).extent(), QSize(10, 4));

        Region scaled = makeRegion({}, {Cycle(-1, -1, Points{{3, -3}, {5, 1}})});
        // Halves are rounded away from zero: 3 becomes 1.5 and then 2, -3 becomes -1.5 and then
        // -2, and 5 becomes 2.5 and then 3.
        scaled.scaleCycles(0.5, 0.5);
        QCOMPARE(scaled.cycles.at(0).points, (Points{{2, -2}, {3, 1}}));
        // Each step works on the rounded points of the step before: 2,-2 moves to 12,-3, and the
        // transform below takes that to 24,-9.
        scaled.translateCycles(10, -1);
        QCOMPARE(scaled.cycles.at(0).points, (Points{{12, -3}, {13, 0}}));
        scaled.transformCycles(QTransform::fromScale(2, 3));
        QCOMPARE(scaled.cycles.at(0).points, (Points{{24, -9}, {26, 0}}));
    }

    void extremeCoordinates()
    {
        // A square from a file with coordinates at the ends of the int range.
        const QString huge = QStringLiteral("-2147483648,-2147483648;2147483647,-2147483648;"
                                            "2147483647,2147483647;-2147483648,2147483647");
        Region r;
        r.setCyclesFromText(2, huge);
        QCOMPARE(r.cycles.size(), 1);
        // This name hides the helper function square() for the rest of the test. The changes below
        // are made on copies, so each one starts again from the same points.
        const Cycle &square = r.cycles.at(0);
        // Reading holds the corners at 1000000 either side of zero, so the width is 2000000. The
        // difference of the original numbers, 4294967295, would not fit an int.
        QCOMPARE(square.extent(), QSize(2000000, 2000000));
        unsigned larger = 0, smaller = 0;
        r.extents(larger, smaller);
        QCOMPARE(larger, 2000000u);
        QCOMPARE(smaller, 2000000u);
        QVERIFY(square.contains(0.5, 0.5));
        // One unit beyond the limit the corners were held to, and therefore outside.
        QVERIFY(!square.contains(1000001, 0));
        QVERIFY(square.fitsKind(1));

        // Polygons made in the program from such points keep true sizes too.
        const Cycle wide(-1, -1, Points{{INT_MIN, 0}, {INT_MAX, 0}, {INT_MAX, 10}});
        // Points passed to the constructor directly are not held to the page. The true width is
        // larger than an int can hold, so extent() reports INT_MAX and not a wrapped value.
        QCOMPARE(wide.extent(), QSize(INT_MAX, 10));
        // At x = 0 the slanted side lies at a height of about 5, so 0.001 is just inside. The test
        // needs arithmetic wider than int, because the products of such coordinates overflow it.
        QVERIFY(wide.contains(0, 0.001));

        // Moves and scales stay on the page instead of wrapping around.
        Cycle moved = square;
        // The first corner starts at -1000000 on both axes. Adding INT_MAX takes x past the upper
        // limit and adding INT_MIN takes y past the lower one, and each stops at its limit.
        moved.translate(INT_MAX, INT_MIN);
        QCOMPARE(moved.points.at(0), QPoint(1000000, -1000000));
        moved = square;
        // The products are around 1e306, still finite as a double but far outside int, so they
        // must be held to the limits before they are converted.
        moved.scale(1e300, -1e300);
        QCOMPARE(moved.points.at(0), QPoint(-1000000, 1000000));
        moved = square;
        moved.transform(QTransform::fromScale(1e12, 1));
        QCOMPARE(moved.points.at(2), QPoint(1000000, 1000000));
        moved = Cycle(-1, -1, Points{{3, -3}, {-5, 2}});
        // transform() rounds halves upwards, unlike scale(): -1.5 becomes -1 and -2.5 becomes -2,
        // while 1.5 becomes 2 as before.
        moved.transform(QTransform::fromScale(0.5, 0.5));
        QCOMPARE(moved.points, (Points{{2, -1}, {-2, 1}}));

        // A rectangle reaching to the end of the int range.
        ImageMapTextRegion near;
        near.kind = 1;
        near.cycles << Cycle(-1, -1, Points{{INT_MAX - 3, 0}, {INT_MAX - 1, 4}});
        // Left plus width goes past INT_MAX here. If the right edge wrapped to a negative number,
        // the region would be taken for lying outside.
        QCOMPARE(zt::regionsInRect({near}, INT_MAX - 5, 0, 100, 10).size(), 1);
    }

    void idsAndContent()
    {
        Region r = makeRegion({0, 4, -2}, {Cycle(6, 0, Points{{1, 1}}), Cycle(-1, -1, Points{{2, 2}}),
                                           Cycle(0, 0, Points{{3, 3}})},
                              {{7, 0}, {8, 1}});
        QSet<int> ids{99};
        // Adds to the set and keeps the 99 that was there. Ids come from the region and from its
        // cycles, and just the positive ones count: 4 from the region and 6 from the first cycle.
        r.collectIds(ids);
        QCOMPARE(ids, (QSet<int>{99, 4, 6}));

        Region reordered = r;
        // The order of the actions is part of the content, so swapping two of them makes the
        // regions differ.
        std::swap(reordered.actions[0], reordered.actions[1]);
        QVERIFY(r.sameContent(r));
        QVERIFY(!r.sameContent(reordered));
        Region moved = r;
        moved.cycles[0].points[0] = QPoint(1, 2);
        QVERIFY(!r.sameContent(moved));

        // Clears the region's own ids and the origin of each cycle together. If a cycle kept its
        // origin, it would still lead back to the old row.
        r.forgetIds();
        QVERIFY(r.ids.isEmpty());
        for (const Cycle &c : r.cycles) {
            QCOMPARE(c.id, -1);
            QCOMPARE(c.part, -1);
        }
    }

    void actionLists()
    {
        // Each action is a pair of a target and a group number. The two join functions write one
        // half each, in list order, so the texts can be paired again by position.
        const QList<RegionAction> actions{{3, 1}, {7, 2}, {12, 0}, {4, 1}};
        QCOMPARE(zt::joinIntList(actions), QStringLiteral("3,7,12,4"));
        QCOMPARE(zt::joinRecordIds(actions), QStringLiteral("1,2,0,1"));
        QCOMPARE(zt::joinIntList({}), QString());
        // Group 1 holds the pairs 3,1 and 4,1, so the targets are 3 and 4, in the order of the
        // list.
        QCOMPARE(zt::targetsOfGroup(actions, 1), (QList<int>{3, 4}));
        QCOMPARE(zt::targetsOfGroup(actions, 0), (QList<int>{12}));
        QVERIFY(zt::sameActions(actions, actions));
        QVERIFY(!zt::sameActions(actions, actions.mid(1)));
    }

    void rectangleRule_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Points>("points");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<Points>("fitted");
        // Goes down the left side first. This is the ring order fitToKind() writes when it has to
        // rebuild a cycle.
        const auto rect = [](int w, int h) { return Points{{0, 0}, {0, h}, {w, h}, {w, 0}}; };
        QTest::newRow("page 96x36") << 1 << rect(96, 36) << true << rect(96, 36);
        QTest::newRow("page 96x4") << 1 << rect(96, 4) << true << rect(96, 4);
        // For kind 1 the height may be changed either way: 37 goes down to 36, and the 1 in the
        // next row goes up to 4. Kind 3 accepts 37 as it stands.
        QTest::newRow("page 96x37") << 1 << rect(96, 37) << false << rect(96, 36);
        QTest::newRow("page 96x1") << 1 << rect(96, 1) << false << rect(96, 4);
        QTest::newRow("answer 96x37") << 3 << rect(96, 37) << true << rect(96, 37);
        // A rectangle listed in the other direction already fits and is left alone, so fitting
        // does not reorder its corners.
        QTest::newRow("other ring order") << 3 << Points{{0, 0}, {5, 0}, {5, 8}, {0, 8}} << true
                                          << Points{{0, 0}, {5, 0}, {5, 8}, {0, 8}};
        QTest::newRow("one point") << 1 << Points{{3, 3}} << true << Points{{3, 3}};
        // One corner is off by a single unit, so the cycle is no rectangle. It is replaced by its
        // bounding box, 10 by 9.
        QTest::newRow("slanted") << 2 << Points{{0, 0}, {1, 9}, {10, 9}, {10, 0}} << false << rect(10, 9);
        // The bounding box runs from 2 to 8 across and from 1 to 7 down, although no corner of the
        // triangle lies on a corner of that box.
        QTest::newRow("triangle") << 2 << Points{{2, 1}, {8, 3}, {4, 7}} << false
                                  << Points{{2, 1}, {2, 7}, {8, 7}, {8, 1}};
    }
    void rectangleRule()
    {
        QFETCH(int, kind);
        QFETCH(Points, points);
        QFETCH(bool, fits);
        QFETCH(Points, fitted);
        Cycle cycle(-1, -1, points);
        QCOMPARE(cycle.fitsKind(kind), fits);
        cycle.fitToKind(kind);
        QCOMPARE(cycle.points, fitted);
    }

    void imageMapRef_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("part");
        // A reference without a part means part 0, so "17" and "17#0" are equal.
        QTest::newRow("id alone") << "17" << 17 << 0;
        QTest::newRow("part 0") << "17#0" << 17 << 0;
        QTest::newRow("part 3") << "12#3" << 12 << 3;
        // Once the # is there a number has to follow. A text that fails gives -1 for both fields,
        // so a good id is not kept beside a bad part.
        QTest::newRow("no part") << "17#" << -1 << -1;
        QTest::newRow("no id") << "#2" << -1 << -1;
        // Row ids start at 1, so 0 is refused even with a valid part.
        QTest::newRow("id 0") << "0#1" << -1 << -1;
        QTest::newRow("negative part") << "5#-1" << -1 << -1;
        QTest::newRow("text") << "abc" << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1;
    }
    void imageMapRef()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        QFETCH(int, part);
        const ImageMapRef ref = ImageMapRef::fromString(text);
        QCOMPARE(ref.imageMapId, id);
        QCOMPARE(ref.part, part);
    }

    void typedRegionTokens()
    {
        ImageMapTextRegion answer;
        answer.kind = 3;
        answer.cycles << Cycle(-1, -1, Points{{10, 20}, {10, 60}, {110, 60}, {110, 20}});
        // A quote inside a field is doubled on writing and made single again on reading, which
        // keeps it from ending the field.
        answer.fields << QStringLiteral("abc") << QStringLiteral("say \"hi\"");
        const QString token = zt::imageMapText(answer);
        QCOMPARE(token, QStringLiteral("ImageMap:\"Answer\",\"10,20;10,60;110,60;110,20\",\"abc\",\"say \"\"hi\"\"\""));
        ImageMapTextRegion read;
        QVERIFY(zt::parseImageMapText(read, token));
        QCOMPARE(read.kind, 3);
        QCOMPARE(read.fields, answer.fields);
        QCOMPARE(read.cycles.size(), 1);
        QCOMPARE(read.cycles.at(0).points, answer.cycles.at(0).points);
        // Cycles read from such a text have id 0, while the ones built here have -1.
        QCOMPARE(read.cycles.at(0).id, 0);
        QVERIFY(!read.equals(answer)); // the origins differ
        answer.cycles[0].id = 0;
        answer.cycles[0].part = 0;
        // equals() still holds with this value set, so source is left out of the comparison while
        // id and part count.
        answer.cycles[0].source = 7;
        QVERIFY(read.equals(answer));

        // An empty cycle in the middle disappears on reading.
        ImageMapTextRegion exercise;
        exercise.kind = 2;
        // The $ sign separates cycles here, not the bar, which separates whole entries in an
        // item's region text. The empty cycle leaves two $ signs side by side, and three cycles
        // come back as two.
        exercise.cycles << Cycle(0, 0, Points{{1, 1}, {2, 2}}) << Cycle(0, 0) << Cycle(0, 0, Points{{3, 3}});
        QVERIFY(zt::imageMapText(exercise).contains(QStringLiteral("1,1;2,2$$3,3")));
        QVERIFY(zt::parseImageMapText(read, zt::imageMapText(exercise)));
        QCOMPARE(read.cycles.size(), 2);

        ImageMapTextRegion unknown;
        // No name is written for this kind, so the text is empty although the region has a cycle.
        unknown.kind = 4;
        unknown.cycles << Cycle(0, 0, Points{{1, 1}});
        QCOMPARE(zt::imageMapText(unknown), QString());
    }

    void regionTextLists()
    {
        ImageMapTextRegion page;
        page.kind = 1;
        // A region without cycles can be written, but it is not taken as a region when a list is
        // read; its text is kept among the other entries.
        const QString emptyPage = zt::imageMapText(page);
        QCOMPARE(emptyPage, QStringLiteral("ImageMap:\"Page\",\"\""));
        const QString good = QStringLiteral("ImageMap:\"Exc\",\"0,0;5,5\"");
        // The kind names are matched with their case, so this entry is not recognised and is
        // carried along as other text.
        const QString lower = QStringLiteral("ImageMap:\"page\",\"0,0;5,5\"");
        ImageMapTextList list;
        // Splits into five entries: one region, three texts kept in their order, and an empty one
        // that is dropped.
        list.fromRegionText(good + QStringLiteral("|keep:1||") + emptyPage + QLatin1Char('|') + lower);
        QCOMPARE(list.regions.size(), 1);
        QCOMPARE(list.regions.at(0).kind, 2);
        QCOMPARE(list.otherText, QStringLiteral("keep:1|") + emptyPage + QLatin1Char('|') + lower);
        // The other entries are written first and the regions after them, so the region that
        // opened the text now stands at its end. Nothing but the order and the empty entry has
        // changed.
        QCOMPARE(list.toRegionText(), list.otherText + QLatin1Char('|') + good);
    }

    void regionsInsideARectangle()
    {
        ImageMapTextRegion touching;
        touching.kind = 3;
        touching.fields << QStringLiteral("x");
        // The rectangle below starts at 10,10 and is 20 by 30, so this cycle ends exactly on its
        // far corner at 30,40 and still counts as inside.
        touching.cycles << Cycle(5, 2, Points{{10, 10}, {30, 40}});
        ImageMapTextRegion beyond = touching;
        // One unit past the right edge is enough to leave the whole region out.
        beyond.cycles[0].points[1] = QPoint(31, 40);
        ImageMapTextRegion empty;
        empty.kind = 1;
        const QList<ImageMapTextRegion> inside = zt::regionsInRect({touching, beyond, empty}, 10, 10, 20, 30);
        QCOMPARE(inside.size(), 1);
        // The points are returned relative to the rectangle's corner: 10,10 becomes 0,0 and 30,40
        // becomes 20,30. Origin and fields are carried over unchanged.
        QCOMPARE(inside.at(0).cycles.at(0).points, (Points{{0, 0}, {20, 30}}));
        QCOMPARE(inside.at(0).cycles.at(0).id, 5);
        QCOMPARE(inside.at(0).fields, QStringList{QStringLiteral("x")});
    }

    void matching_data()
    {
        // The links say which stored polygon each item refers to. The expected results are one row
        // id per region, with -1 for a region that needs a new row, then the row ids left over,
        // and then the items to move with their new region position and part.
        QTest::addColumn<QList<Region>>("regions");
        QTest::addColumn<QList<ImageMapLink>>("links");
        QTest::addColumn<QList<int>>("assigned");
        QTest::addColumn<QList<int>>("freeIds");
        QTest::addColumn<QList<ItemRelink>>("relinks");

        QTest::newRow("nothing edited")
            << QList<Region>{makeRegion({10}, {origin(10, 0), origin(10, 1)}), makeRegion({20}, {origin(20, 0)})}
            << QList<ImageMapLink>{link(1, 10, 0), link(2, 10, 1), link(3, 20, 0)} << QList<int>{10, 20}
            << QList<int>{} << QList<ItemRelink>{};
        // The joined region keeps the first id; the second one's item follows its
        // cycle to position 2.
        QTest::newRow("two joined")
            << QList<Region>{makeRegion({10, 20}, {origin(10, 0), origin(10, 1), origin(20, 0)})}
            << QList<ImageMapLink>{link(1, 10, 0), link(2, 10, 1), link(3, 20, 0)} << QList<int>{10}
            << QList<int>{20} << QList<ItemRelink>{{3, 0, 2}};
        // Row 20 goes to the drawn region and is no longer free. Item 3 still moves to the joined
        // region, because it follows its polygon and not the row id.
        QTest::newRow("two joined, one drawn new")
            << QList<Region>{makeRegion({10, 20}, {origin(10, 0), origin(10, 1), origin(20, 0)}),
                             makeRegion({}, {square(50, 50, 5)})}
            << QList<ImageMapLink>{link(1, 10, 0), link(2, 10, 1), link(3, 20, 0)} << QList<int>{10, 20}
            << QList<int>{} << QList<ItemRelink>{{3, 0, 2}};
        // The part in which more links keep their place keeps the id.
        QTest::newRow("split")
            << QList<Region>{makeRegion({10}, {origin(10, 2)}), makeRegion({10}, {origin(10, 0), origin(10, 1)})}
            << QList<ImageMapLink>{link(1, 10, 0), link(2, 10, 1), link(3, 10, 2)} << QList<int>{-1, 10}
            << QList<int>{} << QList<ItemRelink>{{3, 0, 0}};
        // A link whose polygon is gone is numbered after the region's cycles.
        QTest::newRow("polygon gone")
            << QList<Region>{makeRegion({10}, {origin(10, 0)})}
            << QList<ImageMapLink>{link(1, 10, 0), link(2, 10, 3)} << QList<int>{10} << QList<int>{}
            << QList<ItemRelink>{{2, 0, 1}};
        // Row 30 appears in a link but in no region, so it is neither listed as free nor is its
        // item moved.
        QTest::newRow("map no region mentions")
            << QList<Region>{makeRegion({10}, {origin(10, 0)})}
            << QList<ImageMapLink>{link(1, 10, 0), link(5, 30, 0)} << QList<int>{10} << QList<int>{}
            << QList<ItemRelink>{};
        // The first region keeps 10, the smallest of its three ids. Of the remaining 20 and 30 the
        // new region takes 20, which leaves 30 free.
        QTest::newRow("new region takes the smallest left")
            << QList<Region>{makeRegion({10, 30, 20}, {origin(10, 0)}), makeRegion({}, {square(5, 5, 5)})}
            << QList<ImageMapLink>{} << QList<int>{10, 20} << QList<int>{30} << QList<ItemRelink>{};
        // No id is left over here, so the region gets -1.
        QTest::newRow("new region alone") << QList<Region>{makeRegion({}, {square(5, 5, 5)})}
                                          << QList<ImageMapLink>{} << QList<int>{-1} << QList<int>{}
                                          << QList<ItemRelink>{};
        // Without regions there is nothing to match: row 10 is not listed as free, and its item is
        // not moved.
        QTest::newRow("no regions") << QList<Region>{} << QList<ImageMapLink>{link(1, 10, 0)} << QList<int>{}
                                    << QList<int>{} << QList<ItemRelink>{};
        // An id of 0 stops the whole match. The result is then shorter than the region list, which
        // is how a caller can tell it from a real assignment.
        QTest::newRow("region id 0") << QList<Region>{makeRegion({0}, {origin(10, 0)})}
                                     << QList<ImageMapLink>{} << QList<int>{} << QList<int>{}
                                     << QList<ItemRelink>{};
        QTest::newRow("link to id 0") << QList<Region>{makeRegion({10}, {origin(10, 0)})}
                                      << QList<ImageMapLink>{link(1, 0, 0)} << QList<int>{} << QList<int>{}
                                      << QList<ItemRelink>{};
    }
    void matching()
    {
        QFETCH(QList<Region>, regions);
        QFETCH(QList<ImageMapLink>, links);
        QFETCH(QList<int>, assigned);
        QFETCH(QList<int>, freeIds);
        QFETCH(QList<ItemRelink>, relinks);
        // Both output lists start with a leftover entry, so the comparisons below also prove that
        // the function empties them, even when it returns early.
        QList<int> free{99};
        QList<ItemRelink> moved{{99, 9, 9}};
        QCOMPARE(zt::matchImageMapRows(regions, links, free, moved), assigned);
        QCOMPARE(free, freeIds);
        // The sizes are compared first, since QCOMPARE leaves the test on a difference and so
        // keeps the index in the loop within both lists.
        QCOMPARE(moved.size(), relinks.size());
        for (int i = 0; i < relinks.size(); ++i) {
            QCOMPARE(moved.at(i).itemId, relinks.at(i).itemId);
            QCOMPARE(moved.at(i).regionIndex, relinks.at(i).regionIndex);
            QCOMPARE(moved.at(i).part, relinks.at(i).part);
        }
    }
};

ZT_TEST_MAIN(TestImageMapRegion)
#include "tst_imagemapregion.moc"
