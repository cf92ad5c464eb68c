// The texts of the image map editor that need no window: undo record geometry
// and index texts (written, read back, and bad ones refused), the exchange text
// reader of copy and paste, the shared page rectangles and the shrunk-boxes
// warning.

#include "common/parsing/packedtext.h"
#include "dialogs/imagemap/exchangetext.h"
#include "dialogs/imagemap/mappages.h"
#include "dialogs/imagemap/undorecords.h"

#include <QTest>

using zt::CycleSnapshot;
using zt::ExchangeTextRead;
using zt::PointSnapshot;

// Calls the text functions directly with short literal texts. Numbers in the undo texts fit base
// 32, with 0 to 9 followed by letters from "@" for 10: 100 is "34" (3 * 32 + 4) and 80 is "2F" (2
// * 32 + 16).
class TestImageMapRecords : public QObject {
    Q_OBJECT

private slots:
    void geometryTexts()
    {
        CycleSnapshot four;
        four.points = {{10, 20, false}, {100, 20, false}, {100, 80, false}, {10, 80, false}};
        // The first "@" is the head with both flags off. After it come X and Y of each point,
        // joined by "&", so the second "@" is already the X of 10.
        QCOMPARE(four.toText(), QByteArray("@@&J&34&J&34&2F&@&2F"));
        four.points[0].selected = true;
        // A selected point has a star after its Y. Once all points are selected, as below, a
        // single star after the head replaces the separate ones.
        QCOMPARE(four.toText(), QByteArray("@@&J*&34&J&34&2F&@&2F"));
        for (PointSnapshot &p : four.points)
            p.selected = true;
        QCOMPARE(four.toText(), QByteArray("@*@&J&34&J&34&2F&@&2F"));
        four.firstFlag = true;
        four.secondFlag = true;
        // The replacement is selected too, so all four points still are and the text read back is
        // the one with the star after the head.
        four.points[2] = {-5, -1000000, true};
        CycleSnapshot back;
        QVERIFY(CycleSnapshot::fromText(four.toText(), back));
        QCOMPARE(back.points, four.points);
        QVERIFY(back.firstFlag && back.secondFlag);
        // A negative coordinate ends in a sign symbol from "V" to "z".
        const char last = zt::intToText6(-5).back();
        QVERIFY(last >= 'V' && last <= 'z');
        // The head alone is a valid text, here with only the second flag set. `back` still holds
        // four points and both flags from the read above, so this also shows that reading replaces
        // the old content.
        QVERIFY(CycleSnapshot::fromText("B", back));
        QVERIFY(back.points.isEmpty() && back.secondFlag && !back.firstFlag);
    }

    void badGeometryTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("head letter beyond C") << QByteArray("D@&J");
        // Three numbers after the head: the second point has an X of 100 and no Y.
        QTest::newRow("missing Y") << QByteArray("@@&J&34");
        QTest::newRow("empty token") << QByteArray("@@&&J");
        // A number may have at most six symbols.
        QTest::newRow("seven symbols") << QByteArray("@1234567&J");
        QTest::newRow("foreign character") << QByteArray("@@&J-");
        QTest::newRow("empty") << QByteArray();
    }
    void badGeometryTexts()
    {
        QFETCH(QByteArray, text);
        CycleSnapshot snapshot;
        QVERIFY(!CycleSnapshot::fromText(text, snapshot));
        // The entry before the comma is valid, yet the result is empty: one bad entry discards the
        // whole list, so no half of an undo step can be replayed. For the empty text the list just
        // ends in a comma, which is refused as well.
        QVERIFY(zt::parseCycleGeometryList("@@&J," + text).isEmpty());
    }

    void geometryLists()
    {
        CycleSnapshot a;
        a.points = {{1, 2, false}};
        CycleSnapshot b;
        b.points = {{3, 4, true}, {5, 6, false}};
        const QList<CycleSnapshot> read = zt::parseCycleGeometryList(zt::cycleGeometryList({a, b}));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(1).points, b.points);
        // A snapshot without points is no geometry to replay.
        QVERIFY(zt::parseCycleGeometryList("@@&J,@").isEmpty());
    }

    void indexTexts()
    {
        // Part 0 is left out of the text: {0, 0} becomes "0", while {2, 1} becomes "2#1" and {100,
        // 3} becomes "34#3".
        const QList<QPair<int, int>> positions{{0, 0}, {2, 1}, {100, 3}};
        QCOMPARE(zt::cycleIndexText(positions), QByteArray("0,2#1,34#3"));
        QList<QPair<int, int>> back;
        QVERIFY(zt::parseCycleIndexText("0,2#1,34#3", back));
        QCOMPARE(back, positions);
    }

    void badIndexTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("starts with #") << QByteArray("#1");
        // Part 0 is written without "#", so spelling it out is refused and each position has just
        // one text.
        QTest::newRow("part 0 after #") << QByteArray("1#0");
        QTest::newRow("nothing after #") << QByteArray("0#");
        QTest::newRow("seven symbols") << QByteArray("1234567");
        QTest::newRow("foreign character") << QByteArray("1,+");
        QTest::newRow("empty entry") << QByteArray("1,,2");
        // "W" is among the sign symbols that end a negative number, and a region's index cannot be
        // negative.
        QTest::newRow("negative region") << QByteArray("W");
    }
    void badIndexTexts()
    {
        QFETCH(QByteArray, text);
        // Filled beforehand, so the last check proves that a refused text empties the list and
        // does not leave old positions in it.
        QList<QPair<int, int>> positions{{9, 9}};
        QVERIFY(!zt::parseCycleIndexText(text, positions));
        QVERIFY(positions.isEmpty());
    }

    void hiddenKinds()
    {
        const QString message = QStringLiteral("Undo smazání neproběhlo, protože cykly jsou skryté.");
        // Kind 2 comes twice but is named once, ahead of kind 1. Kind 0 has no name to show, so
        // the message below comes back unchanged.
        QCOMPARE(zt::hiddenKindsMessage(message, {2, 1, 2}),
                 message + QStringLiteral("\nZobrazte cvičení a stránky, a potom akci zopakujte."));
        QCOMPARE(zt::hiddenKindsMessage(message, {0}), message);
    }

    void exchangeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Compared only for accepted texts; in refused rows this column and the kinds have no
        // effect. The version is the digit after the dot, and the kinds are 0 untyped, 1 "Page", 2
        // "Exc" and 3 "Answer".
        QTest::addColumn<int>("version");
        QTest::addColumn<QList<int>>("kinds");
        QTest::newRow("1.0 with blanks") << QStringLiteral("  Quorvane ImageMap 1.0 \n1,2;3,4;5,6") << true << 0
                                         << QList<int>{0};
        QTest::newRow("1.1 with blanks") << QStringLiteral("\tQuorvane ImageMap 1.1\n\"Page\",\"0,0;0,10;24,10;24,0\"")
                                         << true << 1 << QList<int>{1};
        QTest::newRow("1.2") << QStringLiteral("Quorvane ImageMap 1.2\n1,2;3,4") << false << 0 << QList<int>{};
        QTest::newRow("header only") << QStringLiteral("Quorvane ImageMap 1.0") << false << 0 << QList<int>{};
        QTest::newRow("page and untyped") << QStringLiteral("Quorvane ImageMap 1.1\n\"Page\",\"1,1\"\n\"\",\"2,2\"")
                                          << true << 1 << QList<int>{1, 0};
        // A line of an unknown type is skipped without spoiling the rest, but if no other line
        // remains, as in the next row, the text is refused.
        QTest::newRow("Foo passed over") << QStringLiteral("Quorvane ImageMap 1.1\n\"Foo\",\"1,1\"\n\"Exc\",\"2,2\"")
                                         << true << 1 << QList<int>{2};
        QTest::newRow("Foo alone") << QStringLiteral("Quorvane ImageMap 1.1\n\"Foo\",\"1,1\"") << false << 1
                                   << QList<int>{};
        // A line of version 1.1 needs at least the type and the points.
        QTest::newRow("one field") << QStringLiteral("Quorvane ImageMap 1.1\n\"Page\"") << false << 1 << QList<int>{};
        QTest::newRow("CR LF") << QStringLiteral("Quorvane ImageMap 1.0\r\n1,2;3,4\r\n5,6") << true << 0
                               << QList<int>{0, 0};
        // The empty last line a final line feed leaves is a line without a region.
        QTest::newRow("final line feed") << QStringLiteral("Quorvane ImageMap 1.0\n1,2\n") << false << 0
                                         << QList<int>{};
        QTest::newRow("final CR LF") << QStringLiteral("Quorvane ImageMap 1.0\r\n1,2;3,4\r\n") << false << 0
                                     << QList<int>{};
        QTest::newRow("empty line between") << QStringLiteral("Quorvane ImageMap 1.0\n1,2\n\n3,4") << false << 0
                                            << QList<int>{};
        // One unreadable vertex refuses the whole text, not only its line.
        QTest::newRow("bad vertex") << QStringLiteral("Quorvane ImageMap 1.0\n1,2;3,x") << false << 0 << QList<int>{};
        QTest::newRow("doubled quotes") << QStringLiteral("Quorvane ImageMap 1.1\n\"Answer\",\"1,1;1,5;5,5;5,1\",\"a\"\"b\"")
                                        << true << 1 << QList<int>{3};
    }
    void exchangeTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, version);
        QFETCH(QList<int>, kinds);
        ExchangeTextRead read;
        QCOMPARE(zt::readExchangeText(text, read), accepted);
        if (!accepted) {
            // A refusal must not leave behind the lines read before the bad one.
            QVERIFY(read.lines.isEmpty());
            return;
        }
        QCOMPARE(read.version, version);
        QList<int> got;
        for (const zt::ExchangeTextLine &line : read.lines)
            got << line.kind;
        QCOMPARE(got, kinds);
    }

    void exchangeTextCaps()
    {
        ExchangeTextRead read;
        QString lines = zt::exchangeTextHeader(0);
        // Fills the text up to the cap exactly: that many lines are still accepted, and one more
        // is refused.
        for (int i = 0; i < zt::kExchangeTextMaxLines; ++i)
            lines += QStringLiteral("\n1,1");
        QVERIFY(zt::readExchangeText(lines, read));
        QVERIFY(!zt::readExchangeText(lines + QStringLiteral("\n1,1"), read));
        QString vertices;
        for (int i = 0; i <= zt::kExchangeTextMaxVertices; ++i)
            vertices += QStringLiteral("1,1;");
        QVERIFY(!zt::readExchangeText(zt::exchangeTextHeader(0) + QLatin1Char('\n') + vertices, read));
        // The written line of a typed region reads back with its kind and points.
        const QString line = zt::exchangeTextLine(1, 3, QStringLiteral("1,2;3,4|5,6"));
        // `read` was last used for a refused text, so this also shows that it can be filled again.
        // The "|" splits the points into two cycles, the first with two points and the second with
        // one.
        QVERIFY(zt::readExchangeText(zt::exchangeTextHeader(1) + QLatin1Char('\n') + line, read));
        QCOMPARE(read.lines.first().kind, 3);
        QCOMPARE(read.lines.first().cycles.size(), 2);
        QCOMPARE(read.lines.first().cycles.at(0).points, (QList<QPoint>{{1, 2}, {3, 4}}));
    }

    void pagePreference()
    {
        QCOMPARE(zt::pageRectsFromPreference(QStringLiteral("0,0,500,700|500,0,1000,700"), 1000, 700).size(), 2);
        // Here a bad entry is dropped on its own and the others stay: "x" is no number, and 1200
        // lies beyond the width of 1000.
        const QList<QRect> one = zt::pageRectsFromPreference(QStringLiteral("0,0,500,700|x,0,5,5|0,0,1200,700"), 1000, 700);
        QCOMPARE(one.size(), 1);
        // The four numbers are two corner points, left, top, right and bottom. QRect counts its
        // corner as inside, so this one is 501 wide, not 500.
        QCOMPARE(one.first(), QRect(QPoint(0, 0), QPoint(500, 700)));
        // A negative right edge, three numbers in place of four, and a rectangle without width (5
        // to 5).
        QVERIFY(zt::pageRectsFromPreference(QStringLiteral("0,0,-5,7|1,2,3|5,5,5,9"), 1000, 700).isEmpty());

        zt::ImageMapTextRegion first{1, {zt::Cycle(-1, -1, QStringLiteral("0,0;0,700;500,700;500,0"))}, {}};
        zt::ImageMapTextRegion second{1, {zt::Cycle(-1, -1, QStringLiteral("500,0;500,700;1000,700;1000,0"))}, {}};
        // All four points have Y 0, so this page has no height and is left out of the text.
        zt::ImageMapTextRegion flat{1, {zt::Cycle(-1, -1, QStringLiteral("0,0;0,0;5,0;5,0"))}, {}};
        zt::ImageMapTextRegion box{3, {zt::Cycle(-1, -1, QStringLiteral("0,0;0,7;5,7;5,0"))}, {}};
        // Only regions of kind 1 with an area are written, in the order given; `box` is of kind 3
        // and is passed over.
        QCOMPARE(zt::pagesPreferenceText({first, flat, box, second}), QStringLiteral("0,0,500,700|500,0,1000,700"));
        QVERIFY(zt::pagesPreferenceText({box}).isEmpty());
    }

    void shrunkBoxes()
    {
        // Nothing shrunk means no warning. Czech needs three forms, for 1, for 2 to 4 and for 5
        // upwards, so 4 tests the end of the middle form and 6 the last one.
        QVERIFY(zt::shrunkBoxesText(0).isEmpty());
        QCOMPARE(zt::shrunkBoxesText(1), QStringLiteral("1 políčko bylo zmenšeno tak, že z něj přečnívá ven obrázek."));
        QCOMPARE(zt::shrunkBoxesText(2), QStringLiteral("2 políčka byla zmenšena tak, že z nich přečnívají ven obrázky."));
        QCOMPARE(zt::shrunkBoxesText(4), QStringLiteral("4 políčka byla zmenšena tak, že z nich přečnívají ven obrázky."));
        QCOMPARE(zt::shrunkBoxesText(6), QStringLiteral("6 políček bylo zmenšeno tak, že z nich přečnívají ven obrázky."));
    }
};

// Runs with a QCoreApplication only, so a test added here must not create widgets.
QTEST_GUILESS_MAIN(TestImageMapRecords)
#include "tst_imagemaprecords.moc"
