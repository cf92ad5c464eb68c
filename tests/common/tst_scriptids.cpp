// Item and group ids in page scripts: what counts as an id, the ids a script
// names, and their rewriting when copied items and groups get new ids.

#include "common/parsing/scriptids.h"

#include <QtTest/QtTest>

using namespace zt;

using IdMap = QHash<int, int>;
using IdSet = QSet<int>;
// The aliases matter here: a hash type written out has a comma between its two arguments, which
// the preprocessor would take as a break between macro arguments. The declarations let QFETCH and
// addColumn carry these types.
Q_DECLARE_METATYPE(IdMap)
Q_DECLARE_METATYPE(IdSet)

class TestScriptIds : public QObject {
    Q_OBJECT

private slots:
    // Several rows also map numbers that have to stay, so that a number wrongly taken for an id
    // shows up as a changed text. The two id columns list what is found in the script before
    // rewriting, so they hold old ids, not new ones.
    void rewrite_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<IdMap>("items");
        QTest::addColumn<IdMap>("groups");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<IdSet>("itemIds");
        QTest::addColumn<IdSet>("groupIds");

        const IdMap none;
        // The map offers 99 for 3 and 4, yet the text keeps both: just the first argument of
        // q.move is an id. The blanks around 12 in q.show survive, as the digits alone are
        // exchanged.
        QTest::newRow("calls with blanks, other numbers stay")
            << "q.hide(12); q.show( 12 ); q.move(12,3,4)" << IdMap{{12, 40}, {3, 99}, {4, 99}} << none
            << "q.hide(40); q.show( 40 ); q.move(40,3,4)" << IdSet{12} << IdSet{};
        // The number 6 is an id as second argument of switchLayer and becomes 60, but stays 6 as
        // second argument of setLayer. The position within the call decides, not the number.
        QTest::newRow("both arguments of switchLayer, one of setLayer")
            << "q.switchLayer(5, 6); q.setLayer(5, 6);" << IdMap{{5, 50}, {6, 60}} << none
            << "q.switchLayer(50, 60); q.setLayer(50, 6);" << IdSet{5, 6} << IdSet{};
        // Zero, a sign, a name, a sum and an extra pair of brackets each stop an argument from
        // being an id. The map has entries for 0, 1, 3 and 12, so a partial match, such as the 3
        // of -3, would alter the text.
        QTest::newRow("no positive integer literal")
            << "q.hide(0); q.hide(-3); q.hide(x); q.hide(1+2); q.hide((12));"
            << IdMap{{0, 1}, {3, 1}, {12, 1}, {1, 7}} << none
            << "q.hide(0); q.hide(-3); q.hide(x); q.hide(1+2); q.hide((12));" << IdSet{} << IdSet{};
        // Ids in commented-out calls count as well, both when collected and when rewritten.
        QTest::newRow("inside a comment")
            << "// q.hide(12)\n/* q.show(13) */ x();" << IdMap{{12, 1}, {13, 2}} << none
            << "// q.hide(1)\n/* q.show(2) */ x();" << IdSet{12, 13} << IdSet{};
        // The code inside the string is treated like other script text, while the delay of 500
        // stays although the map has an entry for it.
        QTest::newRow("inside a string given to setTimeout")
            << "setTimeout(\"q.hide(12); f_show(13, 14)\", 500);" << IdMap{{12, 1}, {13, 2}, {14, 3}, {500, 9}}
            << none << "setTimeout(\"q.hide(1); f_show(2, 3)\", 500);" << IdSet{12, 13, 14} << IdSet{};
        // The string ends right after the opening bracket, so 12 is an operand of the
        // concatenation and not an argument written inside the call.
        QTest::newRow("a call that leaves its string")
            << "var s = 'q.hide(' + 12 + ')';" << IdMap{{12, 1}} << none << "var s = 'q.hide(' + 12 + ')';"
            << IdSet{} << IdSet{};
        // A list counts as ids when all its elements are numbers. The x in the second one
        // disqualifies the whole list, so its 12 stays although the first list turns the same 12
        // into 1.
        QTest::newRow("new Array lists")
            << "var a = new Array(12, 13 ,14); var b = new Array(12, x);" << IdMap{{12, 1}, {13, 2}, {14, 3}} << none
            << "var a = new Array(1, 2 ,3); var b = new Array(12, x);" << IdSet{12, 13, 14} << IdSet{};
        // A nested call makes the outer f_ call unusable as a list of ids, so the 12 in a(12)
        // stays.
        QTest::newRow("f_ calls without inner brackets")
            << "f_show(12, 13); f_show(a(12));" << IdMap{{12, 1}, {13, 2}} << none
            << "f_show(1, 2); f_show(a(12));" << IdSet{12, 13} << IdSet{};
        // Items and groups are numbered separately, so the same 9 becomes 2 in the group calls and
        // 5 in q.itemId. Mixing up the two maps would swap these results.
        QTest::newRow("groups only from the group table")
            << "q.groupId(9); q.hideGroup(9); q.itemId(9);" << IdMap{{9, 5}} << IdMap{{9, 2}}
            << "q.groupId(2); q.hideGroup(2); q.itemId(5);" << IdSet{9} << IdSet{9};
        // Replacing 9 by 1234 adds three characters. The second 9 starts at position 18, but would
        // be at 21 once the first is replaced, so positions found beforehand hold only if the work
        // goes from the end backwards.
        QTest::newRow("longer numbers from the end")
            << "q.hide(9); q.hide(9); q.pos(9, 1, 2)" << IdMap{{9, 1234}} << none
            << "q.hide(1234); q.hide(1234); q.pos(1234, 1, 2)" << IdSet{9} << IdSet{};
        // Ids sit at arguments one, two and five of animateItem, and at one and four of animate.
        // The map also covers 1000, 500 and 2, which have to stay.
        QTest::newRow("animation ids, not its times")
            << "q.animateItem(5, 6, 1000, 0, 7); q.animate(6, 500, 2, 7, true);"
            << IdMap{{5, 50}, {6, 60}, {7, 70}, {1000, 1}, {500, 1}, {2, 1}} << none
            << "q.animateItem(50, 60, 1000, 0, 70); q.animate(60, 500, 2, 70, true);" << IdSet{5, 6, 7} << IdSet{};
        QTest::newRow("button ids and page numbers stay")
            << "q.custButPressed(3); q.gotoPage(3); q.mapImg(3, 4, 5, 6);" << IdMap{{3, 30}, {4, 40}, {5, 50}, {6, 60}}
            << none << "q.custButPressed(3); q.gotoPage(3); q.mapImg(30, 40, 50, 60);" << IdSet{3, 4, 5, 6}
            << IdSet{};
        // What the exercise generators write: ids wrapped in q.itemId and
        // q.groupId, a drop check and a script of a later step.
        QTest::newRow("generated drop script")
            << "if (q.isLastDropId(q.itemId(21))) { q.show(q.itemId(22)); q.pos(q.itemId(21), q.getX(q.itemId(23)), "
               "q.getY(q.itemId(23))); } else { q.hide(q.itemId(24)); setTimeout(\"q.hide(q.itemId(24))\", 2000); }"
               "\nq.scaleGroup(q.groupId(3), 1.5); exit;"
            << IdMap{{21, 121}, {22, 122}, {23, 123}, {24, 124}, {3, 103}} << IdMap{{3, 7}}
            << "if (q.isLastDropId(q.itemId(121))) { q.show(q.itemId(122)); q.pos(q.itemId(121), q.getX(q.itemId(123)), "
               "q.getY(q.itemId(123))); } else { q.hide(q.itemId(124)); setTimeout(\"q.hide(q.itemId(124))\", 2000); }"
               "\nq.scaleGroup(q.groupId(7), 1.5); exit;"
            << IdSet{21, 22, 23, 24} << IdSet{3};
    }

    void rewrite()
    {
        QFETCH(QString, script);
        QFETCH(IdMap, items);
        QFETCH(IdMap, groups);
        QFETCH(QString, expected);
        QFETCH(IdSet, itemIds);
        QFETCH(IdSet, groupIds);
        // The rewriting works in place, so it gets a copy; the id searches below need the script
        // with its old ids.
        QString text = script;
        rewriteScriptIds(text, items, groups);
        QCOMPARE(text, expected);
        IdSet foundItems;
        itemIdsInScript(foundItems, script);
        QCOMPARE(foundItems, itemIds);
        IdSet foundGroups;
        groupIdsInScript(foundGroups, script);
        QCOMPARE(foundGroups, groupIds);
    }
};

QTEST_MAIN(TestScriptIds)
#include "tst_scriptids.moc"
