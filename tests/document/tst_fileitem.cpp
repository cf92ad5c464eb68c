// The item row record: defaults, constructors, the operations on its texts, page
// ranges of double-page spreads, audit comparisons and the debug dump.

#include "support/testenv.h"

#include "recordsfixture.h"

#include "document/records/fileitem.h"
#include "document/records/itemrowreads.h"
#include "document/records/scrivofilecache.h"

#include <QGraphicsRectItem>
#include <QSqlDatabase>

#include <cmath>
#include <random>

using zt::FileItem;
using zt::test::TestEnv;

namespace {

// Answers the stored-column reads from a table and records the ids asked for.
class TableReads : public zt::ItemRowReads {
public:
    // An id without an entry yields default-constructed fields, because QHash::value falls back to
    // a default value instead of failing.
    QHash<int, zt::StoredItemFields> rows;
    // Keeps the ids in call order and with repeats, so a test can prove both which row was read
    // and that it was read just once.
    QList<int> asked;
    // Notes the id before the lookup, so a request for an unknown row is recorded too.
    zt::StoredItemFields storedItemFields(int id) override
    {
        asked.append(id);
        return rows.value(id);
    }
};

// Lies outside the test class because a Qt message handler is a plain function and cannot carry an
// object with it. The dump test clears it before each use.
QStringList fileitemMessages;

// Keeps debug messages only. A warning that arrives while this handler is installed is dropped, so
// it cannot shift the line positions or the line count that the dump test checks.
void fileitemCollect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        fileitemMessages.append(message);
}

// Builds an item for the region tests. All other fields keep their defaults, so a result can
// depend only on the left edge and the region text.
FileItem withRegion(int left, const QString &region)
{
    FileItem item;
    item.left = left;
    item.region = region;
    return item;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot whose name ends in _data fills
// the table for the slot named before the suffix. The tests share two pieces of process-wide
// state, the registered item reads and the named database connections, and cleanup() resets both.
class TestFileItem : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and after every single data row, also when a check failed. A
    // failing QCOMPARE returns from the test at once, so resets written at the end of a test body
    // would be skipped.
    void cleanup()
    {
        // The registered reader is a local variable of the test that set it. Left registered, the
        // pointer would outlive that object, and the next item built by the value constructor
        // would call through it.
        zt::setOpenDocumentItemReads(nullptr);
        // connectionNames() returns a list of its own, so removing connections inside the loop
        // does not disturb the iteration. The page range test opens a connection with the same
        // name for each row and relies on it being gone by then.
        for (const QString &name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
    }

    // Pins the values of an item that nobody filled in, then checks that a copy carries fields of
    // different kinds: a number, texts and the byte array of the sync id.
    void defaultsAndCopy()
    {
        FileItem item;
        QCOMPARE(item.id, -1);
        QCOMPARE(item.pgId, -1);
        QCOMPARE(item.groupId, -1);
        QCOMPARE(item.albumId, -1);
        QVERIFY(!item.visible);
        QVERIFY(!item.home);
        QCOMPARE(item.penStyle, 1);
        QCOMPARE(item.penWidth, 0);
        QCOMPARE(item.snapAccept, QStringLiteral("2"));
        QCOMPARE(item.snapRevoke, QStringLiteral("1"));
        // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
        // the literal with a minus sign in front would not have type int. The limits thus default
        // to the whole int range, which means no limit in practice.
        QCOMPARE(item.leftLimit, -2147483647 - 1);
        QCOMPARE(item.topLimit, -2147483647 - 1);
        QCOMPARE(item.rightLimit, 2147483647);
        QCOMPARE(item.bottomLimit, 2147483647);
        QCOMPARE(item.refPoint, 4);
        QVERIFY(item.syncId.isEmpty());

        item.refPoint = 7;
        item.prop = QStringLiteral("NoFill");
        item.syncId = "X1";
        item.highresImg = QStringLiteral("images/h.png");
        const FileItem copy(item);
        QCOMPARE(copy.refPoint, 7);
        QCOMPARE(copy.prop, item.prop);
        QCOMPARE(copy.syncId, item.syncId);
        QCOMPARE(copy.highresImg, item.highresImg);
    }

    // This constructor takes only part of the columns and fetches the others, such as script, lock
    // state, angle and zoom, through the registered reads. The test runs it first without a reader
    // and then with one that knows row 8.
    void valueConstructorReadsTheStoredColumns()
    {
        // Only the id varies between calls. The last four numbers go in the order left, right,
        // top, bottom, so -5 and 500 are the horizontal limits and -6 and 600 the vertical ones.
        auto make = [](int id) {
            return FileItem(id, 3, QStringLiteral("rect"), 10, 20, 30, 40, QStringLiteral("src"), 5,
                            QStringLiteral("prev.png"), QStringLiteral("n"), QStringLiteral("#ff000000"),
                            QStringLiteral("#ff111111"), 2, true, QStringLiteral("0,0;1,1"), 1, true,
                            true, 6, 7, QStringLiteral("x:9"), QStringLiteral("1"), 2, -5, 500, -6, 600);
        };
        // Without an open document: the values of a row that does not exist.
        FileItem fresh = make(-1);
        QCOMPARE(fresh.script, QString());
        QVERIFY(!fresh.locked);
        QVERIFY(!fresh.deactivated);
        QVERIFY(!fresh.ignoreMove);
        // Differs from a default-constructed item, which is not visible: built from values without
        // a stored row, the item comes out visible.
        QVERIFY(fresh.visible);
        QCOMPARE(fresh.createdBy, QString());
        QCOMPARE(fresh.angle, 0);

        // Has to outlive the construction of the item below, since only its address is registered.
        TableReads reads;
        zt::StoredItemFields stored;
        stored.script = QStringLiteral("q.beep();");
        // Any lock owner counts here, even this one: the item below must come out locked.
        stored.lockedBy = QStringLiteral("anonymous");
        stored.deactivated = true;
        stored.ignoreMove = true;
        // The opposite of what the constructor yields without a row, so the check below proves
        // that the stored value was used.
        stored.visible = false;
        stored.createdBy = QStringLiteral("Anonymous");
        stored.angle = 45;
        stored.href = QStringLiteral("http://x");
        stored.zoom = QStringLiteral("3:2");
        reads.rows.insert(8, stored);
        zt::setOpenDocumentItemReads(&reads);

        const FileItem item = make(8);
        // One construction makes exactly one request, for its own id, and all the fetched columns
        // come from that single answer.
        QCOMPARE(reads.asked, QList<int>{8});
        QCOMPARE(item.id, 8);
        QCOMPARE(item.pgId, 3);
        QCOMPARE(item.type, QStringLiteral("rect"));
        QCOMPARE(item.left, 10);
        QCOMPARE(item.height, 40);
        QCOMPARE(item.src, QStringLiteral("src"));
        QCOMPARE(item.layer, 5);
        QCOMPARE(item.prevImg, QStringLiteral("prev.png"));
        QCOMPARE(item.name, QStringLiteral("n"));
        QCOMPARE(item.brushColor, QStringLiteral("#ff000000"));
        QCOMPARE(item.penColor, QStringLiteral("#ff111111"));
        QCOMPARE(item.penWidth, 2);
        QVERIFY(item.home);
        QCOMPARE(item.region, QStringLiteral("0,0;1,1"));
        QCOMPARE(item.exposeLayer, 1);
        QVERIFY(item.measure);
        QVERIFY(item.keepAspectRatio);
        QCOMPARE(item.snapMark, 6);
        QCOMPARE(item.snapTarget, 7);
        QCOMPARE(item.snapAccept, QStringLiteral("x:9"));
        QCOMPARE(item.ortogMove, 2);
        QCOMPARE(item.leftLimit, -5);
        QCOMPARE(item.rightLimit, 500);
        QCOMPARE(item.topLimit, -6);
        QCOMPARE(item.bottomLimit, 600);
        // Not given and not read.
        QCOMPARE(item.penStyle, 1);
        // These columns are neither parameters nor part of the fetched fields, so they must still
        // hold the defaults that the first test pins.
        QCOMPARE(item.groupId, -1);
        QCOMPARE(item.albumId, -1);
        QCOMPARE(item.refPoint, 4);
        QVERIFY(item.highresImg.isEmpty() && item.imId.isEmpty() && item.prop.isEmpty());
        // Read from the row.
        QCOMPARE(item.script, QStringLiteral("q.beep();"));
        QVERIFY(item.locked);
        QVERIFY(item.deactivated);
        QVERIFY(item.ignoreMove);
        QVERIFY(!item.visible);
        // The stored author "Anonymous" is turned into an empty text, whereas the lock owner
        // "anonymous" above still locks the item.
        QCOMPARE(item.createdBy, QString());
        QCOMPARE(item.angle, 45);
        QCOMPARE(item.href, QStringLiteral("http://x"));
        QCOMPARE(item.zoom, QStringLiteral("3:2"));
    }

    // This constructor gets the columns from its caller, and no reader is registered here. The
    // integer arguments count up from 1 to 20 in parameter order and the texts all differ, so two
    // swapped parameters of these types show up as a wrong value.
    void storedValuesConstructor()
    {
        const FileItem item(1, 2, QStringLiteral("image"), 3, 4, 5, 6, QStringLiteral("src"), 7,
                            QStringLiteral("prev"), QStringLiteral("high"), QStringLiteral("name"),
                            QStringLiteral("brush"), QStringLiteral("pen"), 8, 9,
                            QStringLiteral("script"), true, false, true, 10, true,
                            QStringLiteral("anna"), 11, QStringLiteral("href"), QStringLiteral("1:2"),
                            12, QStringLiteral("2020-01-01 00:00:00"), QStringLiteral("2020-02-02 00:00:00"),
                            true, QStringLiteral("region"), 13, true, false, 14, 15,
                            QStringLiteral("acc"), QStringLiteral("rev"), 16, 17, 18, 19, 20,
                            QByteArray("sync"), QStringLiteral("21#1"), QStringLiteral("src2"),
                            QStringLiteral("prop"));
        QCOMPARE(item.id, 1);
        QCOMPARE(item.pgId, 2);
        QCOMPARE(item.type, QStringLiteral("image"));
        QCOMPARE(item.left, 3);
        QCOMPARE(item.top, 4);
        QCOMPARE(item.width, 5);
        QCOMPARE(item.height, 6);
        QCOMPARE(item.src, QStringLiteral("src"));
        QCOMPARE(item.layer, 7);
        QCOMPARE(item.prevImg, QStringLiteral("prev"));
        QCOMPARE(item.highresImg, QStringLiteral("high"));
        QCOMPARE(item.name, QStringLiteral("name"));
        QCOMPARE(item.brushColor, QStringLiteral("brush"));
        QCOMPARE(item.penColor, QStringLiteral("pen"));
        QCOMPARE(item.penWidth, 8);
        QCOMPARE(item.penStyle, 9);
        QCOMPARE(item.script, QStringLiteral("script"));
        QVERIFY(item.locked);
        QVERIFY(!item.deactivated);
        QVERIFY(item.ignoreMove);
        QCOMPARE(item.groupId, 10);
        QVERIFY(item.visible);
        QCOMPARE(item.createdBy, QStringLiteral("anna"));
        QCOMPARE(item.angle, 11);
        QCOMPARE(item.href, QStringLiteral("href"));
        QCOMPARE(item.zoom, QStringLiteral("1:2"));
        QCOMPARE(item.albumId, 12);
        QCOMPARE(item.createdOn, QStringLiteral("2020-01-01 00:00:00"));
        QCOMPARE(item.updatedOn, QStringLiteral("2020-02-02 00:00:00"));
        QVERIFY(item.home);
        QCOMPARE(item.region, QStringLiteral("region"));
        QCOMPARE(item.exposeLayer, 13);
        QVERIFY(item.measure);
        QVERIFY(!item.keepAspectRatio);
        QCOMPARE(item.snapMark, 14);
        QCOMPARE(item.snapTarget, 15);
        QCOMPARE(item.snapAccept, QStringLiteral("acc"));
        QCOMPARE(item.snapRevoke, QStringLiteral("rev"));
        QCOMPARE(item.ortogMove, 16);
        // The order is left, right, top, bottom, not the left, top, right, bottom one might
        // expect, so 18 belongs to the right limit and 19 to the top one.
        QCOMPARE(item.leftLimit, 17);
        QCOMPARE(item.rightLimit, 18);
        QCOMPARE(item.topLimit, 19);
        QCOMPARE(item.bottomLimit, 20);
        QCOMPARE(item.syncId, QByteArray("sync"));
        QCOMPARE(item.imId, QStringLiteral("21#1"));
        QCOMPARE(item.src2, QStringLiteral("src2"));
        QCOMPARE(item.prop, QStringLiteral("prop"));
        // There is no parameter for the reference point, so it keeps its default.
        QCOMPARE(item.refPoint, 4);
    }

    // A visible item is loaded whatever its type. A hidden one is loaded only if it is a script
    // with one of four event names, and both type and name must match, the name with its exact
    // case.
    void loadedOnScene_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("visible") << "text" << "" << true << true;
        QTest::newRow("hidden text") << "text" << "" << false << false;
        QTest::newRow("hidden onDrop script") << "script" << "onDrop" << false << true;
        QTest::newRow("hidden onPageLoad script") << "script" << "onPageLoad" << false << true;
        QTest::newRow("hidden onPageReload script") << "script" << "onPageReload" << false << true;
        QTest::newRow("hidden onDrag script") << "script" << "onDrag" << false << true;
        QTest::newRow("hidden other script") << "script" << "onClick" << false << false;
        QTest::newRow("case counts") << "script" << "ondrop" << false << false;
        QTest::newRow("hidden image named onDrop") << "image" << "onDrop" << false << false;
    }

    void loadedOnScene()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(bool, visible);
        QFETCH(bool, loaded);
        FileItem item;
        item.type = type;
        item.name = name;
        item.visible = visible;
        QCOMPARE(item.isLoadedOnScene(), loaded);
    }

    // Where the code of an item lies depends on its type: a script item keeps it in src, a web
    // item has none even if its script field is filled, and an image uses the script field. Both
    // fields are set throughout so that the wrong choice would be visible.
    void scriptsAndLines()
    {
        FileItem item;
        item.id = 42;
        item.src = QStringLiteral("q.src();");
        item.script = QStringLiteral("q.script();");
        item.type = QStringLiteral("script");
        QCOMPARE(item.effectiveScript(), item.src);
        item.type = QStringLiteral("web");
        QCOMPARE(item.effectiveScript(), QString());
        item.type = QStringLiteral("image");
        QCOMPARE(item.effectiveScript(), item.script);
        // The line ends with its own newline, so such lines can be joined without a separator.
        QCOMPARE(item.idTypeLine(), QStringLiteral("42:image\n"));
    }

    void brush_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("exposeLayer");
        QTest::addColumn<QString>("brushColor");
        QTest::addColumn<QColor>("expected"); // invalid: the brush stays untouched
        // With eight hex digits Qt reads the first pair as alpha, so 80 becomes an alpha of 128
        // and ff0000 the red.
        QTest::newRow("rect") << "rect" << 0 << "#80ff0000" << QColor(255, 0, 0, 128);
        QTest::newRow("colour name") << "rect" << 0 << "blue" << QColor(0, 0, 255);
        // Fully transparent black is still a valid QColor. The row therefore expects a brush to be
        // set, unlike the rows with a default QColor, which expect none.
        QTest::newRow("empty colour") << "ellipse" << 0 << "" << QColor(0, 0, 0, 0);
        QTest::newRow("unreadable colour") << "rect" << 0 << "#zzzzzzzz" << QColor(0, 0, 0, 0);
        QTest::newRow("arc") << "arc" << 0 << "#ff00ff00" << QColor();
        QTest::newRow("polyline") << "polyline" << 0 << "#ff00ff00" << QColor();
        // The same type with expose layer 0 gets its colour in the first row, so here the layer
        // alone keeps the brush away.
        QTest::newRow("expose layer") << "rect" << 1 << "#ff00ff00" << QColor();
    }

    void brush()
    {
        QFETCH(QString, type);
        QFETCH(int, exposeLayer);
        QFETCH(QString, brushColor);
        QFETCH(QColor, expected);
        FileItem item;
        item.type = type;
        item.exposeLayer = exposeLayer;
        item.brushColor = brushColor;
        QGraphicsRectItem shape;
        // Neither this colour nor this pattern is expected by any row, so an untouched brush
        // cannot be mistaken for one that was set.
        const QBrush untouched(Qt::yellow, Qt::Dense4Pattern);
        shape.setBrush(untouched);
        item.applyBrush(&shape);
        // An invalid colour in the table marks the rows where applyBrush must leave the shape
        // alone. The colour checks below would make no sense for them.
        if (!expected.isValid()) {
            QCOMPARE(shape.brush(), untouched);
            return;
        }
        QCOMPARE(item.brushQColor(), expected);
        QCOMPARE(shape.brush().style(), Qt::SolidPattern);
        QCOMPARE(shape.brush().color(), expected);
    }

    // The id is what follows the colon, and -1 stands for no reference. In "id:17" that is 17,
    // while "a:17:3" has no single number after its first colon and gives -1.
    void snapTargetId_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("target");
        QTest::newRow("bare number") << "2" << -1;
        QTest::newRow("reference") << "id:17" << 17;
        QTest::newRow("colon last") << "id:" << -1;
        QTest::newRow("not a number") << "id:x" << -1;
        QTest::newRow("second colon") << "a:17:3" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void snapTargetId()
    {
        QFETCH(QString, rule);
        QFETCH(int, target);
        FileItem item;
        item.snapAccept = rule;
        // No row expects 5, so a mix-up of the accept and revoke rules would fail. The prefix also
        // differs from the one in the table, which shows that the text before the colon is not
        // compared.
        item.snapRevoke = QStringLiteral("r:5");
        QCOMPARE(item.snapTargetId(true), target);
        QCOMPARE(item.snapTargetId(false), 5);
    }

    // Each row feeds two functions: one returns the quotient, the other the two numbers. Both fall
    // back to 1 when the text cannot be used, so a caller can multiply or divide by the result
    // without a check of its own.
    void zoomRatio_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        // Whatever follows the ampersand is ignored, which leaves 3 / 2 = 1.5.
        QTest::newRow("three to two and more") << "3:2&x" << 1.5 << 3.0 << 2.0;
        QTest::newRow("plain") << "1:4" << 0.25 << 1.0 << 4.0;
        QTest::newRow("decimal point") << "2.5:1" << 2.5 << 2.5 << 1.0;
        QTest::newRow("colon first") << ":2" << 1.0 << 1.0 << 1.0;
        QTest::newRow("no colon") << "32" << 1.0 << 1.0 << 1.0;
        // A zero divisor counts as unusable, so there is no division by zero and no infinite
        // ratio.
        QTest::newRow("second is 0") << "3:0" << 1.0 << 1.0 << 1.0;
        QTest::newRow("unreadable first") << "x:2" << 1.0 << 1.0 << 1.0;
        QTest::newRow("unreadable second") << "3:y&z" << 1.0 << 1.0 << 1.0;
        QTest::newRow("negative ratio") << "-3:2" << 1.0 << 1.0 << 1.0;
        // The two functions part ways here. The quotient of -3 and -2 is a positive 1.5 and is
        // returned, but the separate numbers are negative and are both replaced by 1.
        QTest::newRow("both negative") << "-3:-2" << 1.5 << 1.0 << 1.0;
        QTest::newRow("empty") << "" << 1.0 << 1.0 << 1.0;
    }

    void zoomRatio()
    {
        QFETCH(QString, zoom);
        QFETCH(double, ratio);
        QFETCH(double, a);
        QFETCH(double, b);
        QCOMPARE(zt::zoomRatio(zoom), ratio);
        // Zero is not a possible result in the table, so the fallback values must really have been
        // written by the call.
        double ra = 0;
        double rb = 0;
        zt::parseRatio(zoom, ra, rb);
        QCOMPARE(ra, a);
        QCOMPARE(rb, b);
    }

    // Reads a text that mixes good and bad parts, then writes the points back. A bad part is
    // skipped without ending the reading, so 3.5,4 is still found after the part that has no
    // comma.
    void regionPoints()
    {
        FileItem item;
        QVERIFY(item.regionPoints().isEmpty());
        item.region = QStringLiteral("1,2;nocomma;3.5,4;5,x;6,7,8;");
        const QList<QPointF> points = item.regionPoints();
        QCOMPARE(points, (QList<QPointF>{QPointF(1, 2), QPointF(3.5, 4)}));
        item.setRegionFromPoints(points);
        // Writing back gives a normal form: the skipped parts are gone and there is no separator
        // at the end.
        QCOMPARE(item.region, QStringLiteral("1,2;3.5,4"));
        // Coordinates are written with six significant digits, so 1234567 becomes 1.23457e+06 and
        // reading it back gives 1234570. Saving large or long coordinates therefore loses
        // precision.
        QCOMPARE(zt::pointsToText({QPointF(1.0 / 3, 1234567.0)}), QStringLiteral("0.333333,1.23457e+06"));
        QCOMPARE(zt::pointsToText({}), QString());
    }

    // Region texts as stored, read as the list-splitting reader before the
    // in-place one read them: a part needs exactly one comma, and each side
    // what QString::toDouble takes (spaces around it, a plus sign, an exponent).
    void regionPointsOfStoredTexts_data()
    {
        using Points = QList<QPointF>;
        QTest::addColumn<QString>("region");
        QTest::addColumn<Points>("points");
        QTest::newRow("empty") << QString() << Points();
        QTest::newRow("only separators") << ";;,;" << Points();
        QTest::newRow("one point") << "3,4" << Points{{3, 4}};
        QTest::newRow("trailing separator") << "1,2;3,4;" << Points{{1, 2}, {3, 4}};
        QTest::newRow("leading and double separators") << ";1,2;;3,4" << Points{{1, 2}, {3, 4}};
        QTest::newRow("negative and decimal") << "-12.5,0.25;-0.5,-7" << Points{{-12.5, 0.25}, {-0.5, -7}};
        QTest::newRow("spaces around numbers") << " 1 , 2 ; 3,4 " << Points{{1, 2}, {3, 4}};
        // Spaces around a number are allowed, but one between its digits spoils the number and
        // drops the whole point.
        QTest::newRow("space inside a number") << "1 0,2;5,6" << Points{{5, 6}};
        QTest::newRow("plus sign and exponent") << "+1,2e3;1.5E-2,-3e+1" << Points{{1, 2000}, {0.015, -30}};
        QTest::newRow("written by pointsToText") << "0.333333,1.23457e+06" << Points{{0.333333, 1234570}};
        QTest::newRow("point without digits after") << "1.,.5;-.5,2" << Points{{1, 0.5}, {-0.5, 2}};
        QTest::newRow("empty coordinate") << ",2;1,;3,4" << Points{{3, 4}};
        QTest::newRow("one and three numbers") << "7;1,2,3;5,6" << Points{{5, 6}};
        QTest::newRow("words and lone signs") << "a,1;-,2;1e,3;--1,4;1.2.3,5;9,9" << Points{{9, 9}};
        // Without a semicolon this is a single part with three commas, so it gives no point at all
        // rather than two.
        QTest::newRow("comma as decimal point") << "1,5,2,5" << Points();
        // This comparison cannot tell minus zero from zero. The bytewise test below does.
        QTest::newRow("zeros") << "0,-0;0.000,0e5" << Points{{0, 0}, {0, 0}};
        // Both overflow and underflow make the conversion fail, so 1e-400 is not rounded to 0 but
        // drops its point.
        QTest::newRow("out of range") << "1e400,1;1e-400,2;4,5" << Points{{4, 5}};
    }

    void regionPointsOfStoredTexts()
    {
        QFETCH(QString, region);
        QFETCH(QList<QPointF>, points);
        QCOMPARE(withRegion(0, region).regionPoints(), points);
    }

    // Bit for bit the values the list-splitting reader gave: every text of up
    // to four characters over the characters numbers are made of (and a space
    // and a letter), and numbers as the program writes them in every format.
    void regionPointsAsSplittingReadThem()
    {
        // The reference reader, kept deliberately simple: split at semicolons, split each part at
        // commas, convert both sides. The result of regionPoints() is measured against it.
        const auto splitRead = [](const QString &region) {
            QList<QPointF> points;
            if (region.isEmpty())
                return points;
            for (const QString &part : region.split(QLatin1Char(';'))) {
                const QStringList xy = part.split(QLatin1Char(','));
                bool okX = false;
                bool okY = false;
                // The size is tested before at(), which must not be called with an index past the
                // end. With any other number of parts both flags stay false and the part is
                // skipped.
                const double x = xy.size() == 2 ? xy.at(0).toDouble(&okX) : 0;
                const double y = xy.size() == 2 ? xy.at(1).toDouble(&okY) : 0;
                if (okX && okY)
                    points.append(QPointF(x, y));
            }
            return points;
        };
        // Compares raw memory instead of using ==, which for QPointF allows a small tolerance,
        // treats 0 and -0 as equal and never finds a NaN equal to itself.
        const auto bits = [](const QList<QPointF> &points) {
            QByteArray bytes;
            for (const QPointF &p : points) {
                const double xy[2] = {p.x(), p.y()};
                bytes.append(reinterpret_cast<const char *>(xy), sizeof xy);
            }
            return bytes;
        };
        QStringList texts;
        // With these 17 characters and lengths 1 to 4 the loops below produce 17 + 289 + 4913 +
        // 83521 = 88740 texts, most of which are not numbers.
        const QString alphabet = QStringLiteral("0123456789.-+eE x");
        // Holds one alphabet index per character of the text and is counted up like an odometer
        // whose first position turns fastest.
        QList<int> at;
        for (int length = 1; length <= 4; ++length) {
            at = QList<int>();
            for (int i = 0; i < length; ++i)
                at << 0;
            for (;;) {
                QString text;
                for (int i : qAsConst(at))
                    text += alphabet.at(i);
                texts << text;
                int i = 0;
                // Adds one to the first position and carries on overflow. For length 2 the indices
                // 16, 0 give "x0"; the first wraps to 0, the second becomes 1, and the next text
                // is "01".
                while (i < length && ++at[i] == alphabet.size())
                    at[i++] = 0;
                // The carry ran past the last position, so every combination of this length has
                // been written.
                if (i == length)
                    break;
            }
        }
        // The fixed seed brings the same numbers on each run with the same standard library, so a
        // text that is read differently can be found again.
        std::mt19937 random(42);
        std::uniform_real_distribution<double> mantissa(-1000, 1000);
        std::uniform_int_distribution<int> exponent(-30, 30);
        for (int i = 0; i < 3000; ++i) {
            const double value = mantissa(random) * std::pow(10.0, exponent(random));
            // Cycles through the three number formats and the precisions 0 to 17. The f format
            // also turns the large values into long rows of digits.
            texts << QString::number(value, "gef"[i % 3], i % 18);
        }
        // Adds what random values hardly reach: both ends of the double range, more digits than a
        // double can hold, and the words for infinity and not-a-number.
        texts << QStringLiteral("2.2250738585072014e-308") << QStringLiteral("4.9e-324")
              << QStringLiteral("1.7976931348623157e308") << QStringLiteral("0.1000000000000000055511151231257827")
              << QStringLiteral("123456789012345678901234567890123") << QStringLiteral("inf")
              << QStringLiteral("-nan");
        int differing = 0;
        for (const QString &text : qAsConst(texts)) {
            // Puts the text in both places, once as y before a semicolon and once as x before a
            // comma. For the text 7 the region is "1,7;7,-2".
            const QString region = QStringLiteral("1,") + text + QLatin1Char(';') + text + QStringLiteral(",-2");
            if (bits(withRegion(0, region).regionPoints()) != bits(splitRead(region))) {
                // All differences are counted but only the first five are printed, so a broken
                // reader does not flood the log with thousands of lines.
                if (++differing <= 5)
                    qWarning() << "read differently:" << text;
            }
        }
        QCOMPARE(differing, 0);
    }

    // Only the first three parts count and further ones are ignored. If one of the three is
    // missing or unreadable, all three results become 0, so a caller never gets a half-read arc.
    void arcGeometry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("span");
        QTest::newRow("three parts") << "100;0;90" << 100.0 << 0.0 << 90.0;
        QTest::newRow("more parts") << "5;10.5;-20;x" << 5.0 << 10.5 << -20.0;
        QTest::newRow("two parts") << "100;0" << 0.0 << 0.0 << 0.0;
        QTest::newRow("not a number") << "100;a;90" << 0.0 << 0.0 << 0.0;
        QTest::newRow("empty part") << "100;;90" << 0.0 << 0.0 << 0.0;
    }

    void arcGeometry()
    {
        QFETCH(QString, text);
        QFETCH(double, radius);
        QFETCH(double, start);
        QFETCH(double, span);
        // Starts at a value no row expects for a radius, so the zeros of the failing rows must
        // come from the call.
        double r = -1;
        double s = -1;
        double p = -1;
        zt::parseArcGeometry(text, r, s, p);
        QCOMPARE(r, radius);
        QCOMPARE(s, start);
        QCOMPARE(p, span);
    }

    void regionLeft_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<double>("x");
        QTest::newRow("empty") << "" << 50.0;
        QTest::newRow("points") << "10,0;-5,3" << -5.0;
        // The left edge of 50 is not a lower bound: once there are readable points, the smallest x
        // among them replaces it, even if that is larger.
        QTest::newRow("first point replaces left") << "70,0;80,1" << 70.0;
        QTest::newRow("unreadable points") << "a,0;b,1" << 50.0;
        // Reads as radius 100, start 0 and span 90. The x of the arc is 100 times the cosine,
        // which falls from 100 to 0 at 90 degrees, and the left edge of 50 is not added.
        QTest::newRow("quarter arc") << "100;0;90" << 0.0;
        // The longer span reaches 180 degrees, where the cosine is -1, so the leftmost x is -100.
        QTest::newRow("half arc") << "100;0;180" << -100.0;
    }

    void regionLeft()
    {
        QFETCH(QString, region);
        QFETCH(double, x);
        // The free function and the item method must agree, so each row is checked through both.
        QCOMPARE(zt::regionLeftOf(50, region), x);
        QCOMPARE(withRegion(50, region).regionLeft(), x);
    }

    // A run begins at firstOrd and ends before endOrd, and -1 leaves that side open. The two flags
    // move a bound to the middle of a double page: the run then starts with the right half of the
    // first page, or still includes the left half of the end page.
    void isInPageRange_data()
    {
        QTest::addColumn<int>("pgId");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("firstOrd");
        QTest::addColumn<bool>("firstRightHalfOnly");
        QTest::addColumn<int>("endOrd");
        QTest::addColumn<bool>("endRightHalfStarts");
        QTest::addColumn<bool>("inside");
        // Page 3 (id 3) is 800 wide; page 4 (id 4) takes the document's 1000; id 5 is
        // a sub-page of page 2; id 6 a sub-page of a master that is not cached.
        QTest::newRow("no bounds, unknown page") << 99 << 0 << -1 << false << -1 << false << true;
        QTest::newRow("unknown page") << 99 << 0 << 1 << false << -1 << false << false;
        // Page 3 splits at 400, half of its own width of 800, so a left of 100 is on the left half
        // and 500 on the right one.
        QTest::newRow("left half, run from right half of 3") << 3 << 100 << 3 << true << -1 << false << false;
        QTest::newRow("right half, run from right half of 3") << 3 << 500 << 3 << true << -1 << false << true;
        QTest::newRow("left half, next run at right of 3") << 3 << 100 << 1 << false << 3 << true << true;
        QTest::newRow("right half, next run at right of 3") << 3 << 500 << 1 << false << 3 << true << false;
        QTest::newRow("before the run") << 3 << 100 << 4 << false << -1 << false << false;
        // Without the flag the next run owns the whole of page 3, so its left half is already
        // outside.
        QTest::newRow("at the next run") << 3 << 100 << 1 << false << 3 << false << false;
        QTest::newRow("after the next run") << 4 << 100 << 1 << false << 3 << true << false;
        // Page 4 splits at 500, half of the document width, so 450 is still on the left half and
        // 550 in the next row is not.
        QTest::newRow("document width halves") << 4 << 450 << 1 << false << 4 << true << true;
        QTest::newRow("document width, right half") << 4 << 550 << 1 << false << 4 << true << false;
        QTest::newRow("sub-page between bounds") << 5 << 700 << 2 << true << 3 << true << true;
        QTest::newRow("sub-page before the run") << 5 << 700 << 3 << false << -1 << false << false;
        // The page itself is cached, but without its master it has no place in the order and
        // counts as outside once a bound is set.
        QTest::newRow("master not cached") << 6 << 0 << 1 << false << -1 << false << false;
    }

    void isInPageRange()
    {
        QFETCH(int, pgId);
        QFETCH(int, left);
        QFETCH(int, firstOrd);
        QFETCH(bool, firstRightHalfOnly);
        QFETCH(int, endOrd);
        QFETCH(bool, endRightHalfStarts);
        QFETCH(bool, inside);

        const QString path = TestEnv::freshDir(QStringLiteral("range")) + QStringLiteral("/r.zt");
        QVERIFY(recordsfixture::writeDocument(
            path, {recordsfixture::documentRow(1, 1, 1000), recordsfixture::pageRow(2, 2),
                   recordsfixture::pageRow(3, 3, 0, QString(), 0, QString(), 800),
                   recordsfixture::pageRow(4, 4),
                   recordsfixture::pageRow(5, 2, 2, QStringLiteral("a"), 0, QString(), 100),
                   recordsfixture::pageRow(6, 1, 77, QStringLiteral("a"))}));
        // A local subclass, because the cache is filled here through members it inherits: the page
        // rows by loadPageCache and the document record by direct assignment.
        struct Cache : zt::ScrivoFileCache {
            void load(const QString &file)
            {
                // The handle is local to load(), so it is gone when cleanup() removes the
                // connection. Qt warns if a connection is removed while a handle to it is still
                // alive.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("r"));
                db.setDatabaseName(file);
                db.open();
                loadPageCache(db);
                m_document = zt::readDocumentRecord(db, 1);
            }
        } cache;
        cache.load(path);
        // Checked first because page 4 takes its width from the document. If the record had not
        // been read, its rows would fail for a reason that is hard to see.
        QCOMPARE(cache.document().width, 1000);

        FileItem item;
        item.pgId = pgId;
        item.left = left;
        QCOMPARE(item.isInPageRange(firstOrd, firstRightHalfOnly, endOrd, endRightHalfStarts, cache),
                 inside);
    }

    // Two records are the same row if they share sync id and author. Only when neither has a sync
    // id do the numeric id and the creation time decide, and then both must match.
    void auditRows()
    {
        zt::AuditItems a;
        a.id = 1;
        a.createdBy = QStringLiteral("anna");
        a.createdOn = QStringLiteral("2020-01-01 10:00:00");
        a.syncId = "S1";
        zt::AuditItems b = a;
        QVERIFY(a.isSameRow(b));
        b.createdBy = QStringLiteral("petr");
        QVERIFY(!a.isSameRow(b));  // same sync id, another author
        b = a;
        b.id = 2;
        b.createdOn.clear();
        QVERIFY(a.isSameRow(b));   // the sync id decides
        // Begins with the other sync id, which shows that a common prefix is not enough.
        b.syncId = "S12";
        QVERIFY(!a.isSameRow(b));

        zt::AuditItems c;
        c.id = 5;
        c.createdOn = QStringLiteral("2020-01-01 10:00:00");
        zt::AuditItems d = c;
        QVERIFY(c.isSameRow(d));
        d.id = 6;
        QVERIFY(!c.isSameRow(d));
        d = c;
        d.createdOn = QStringLiteral("2020-01-01 10:00:01");
        QVERIFY(!c.isSameRow(d));
        d = c;
        d.syncId = "S1";
        QVERIFY(!c.isSameRow(d));  // only the other has a sync id

        FileItem i1;
        i1.id = 5;
        i1.createdOn = c.createdOn;
        FileItem i2 = i1;
        FileItem i3;
        i3.id = 9;
        const QList<FileItem *> items{&i1, &i3, &i2};
        QCOMPARE(c.indexOfSameRow(items), 2);  // the highest index that matches
        // This record has a sync id and none of the items does, so nothing can match.
        QCOMPARE(a.indexOfSameRow(items), -1);
        // This lookup compares nothing but the id. Two items have id 5, at positions 0 and 2, and
        // the highest position wins here as well.
        QCOMPARE(zt::indexOfAuditId(items, 5), 2);
        QCOMPARE(zt::indexOfAuditId(items, 9), 1);
        QCOMPARE(zt::indexOfAuditId(items, 1), -1);
    }

    // The last change is the update time, or the creation time as long as the update time is
    // empty.
    void auditTimes()
    {
        zt::AuditItems r;
        r.createdOn = QStringLiteral("2020-03-01 12:00:00");
        const QDateTime created(QDate(2020, 3, 1), QTime(12, 0));
        QCOMPARE(r.lastChangeTime(), created);
        r.updatedOn = QStringLiteral("2020-04-01 12:00:00");
        const QDateTime updated(QDate(2020, 4, 1), QTime(12, 0));
        QCOMPARE(r.lastChangeTime(), updated);
        // Both ends of the range belong to it, so a range of a single moment still contains a
        // change at that moment.
        QVERIFY(r.changedBetween(updated, updated));
        QVERIFY(r.changedBetween(created, updated.addSecs(1)));
        QVERIFY(!r.changedBetween(updated.addSecs(1), updated.addDays(1)));
        QVERIFY(!r.changedBetween(created, updated.addSecs(-1)));
        QVERIFY(r.createdAfterChangedBefore(created.addSecs(-1), updated.addSecs(1)));
        // Here both bounds are exclusive, unlike in changedBetween: an item created exactly at the
        // lower bound, or changed exactly at the upper one, does not count.
        QVERIFY(!r.createdAfterChangedBefore(created, updated.addSecs(1)));
        QVERIFY(!r.createdAfterChangedBefore(created.addSecs(-1), updated));
    }

    // An item is listed only if it has something to run or refers to another item. The default
    // snap rules "2" and "1" are bare numbers and not references, so the plain image adds nothing.
    void appendScriptInfo()
    {
        QList<zt::ItemScriptRef> refs;
        FileItem plain;
        plain.type = QStringLiteral("image");
        plain.appendScriptInfo(refs, 7, QStringLiteral("anna"));
        QVERIFY(refs.isEmpty());

        FileItem snapped = plain;
        snapped.home = true;
        // This reference alone is enough to have the item listed, although its script is empty.
        snapped.snapRevoke = QStringLiteral("id:12");
        snapped.appendScriptInfo(refs, 7, QStringLiteral("anna"));
        QCOMPARE(refs.size(), 1);
        // The id and the login come from the arguments. The item's own id is still -1 here.
        QCOMPARE(refs.at(0).itemId, 7);
        QCOMPARE(refs.at(0).login, QStringLiteral("anna"));
        QVERIFY(refs.at(0).home);
        QCOMPARE(refs.at(0).script, QString());
        QVERIFY(!refs.at(0).isScript);
        QCOMPARE(refs.at(0).snapAccept, QStringLiteral("2"));
        QCOMPARE(refs.at(0).snapRevoke, QStringLiteral("id:12"));

        FileItem script;
        script.type = QStringLiteral("script");
        script.src = QStringLiteral("q.go(3);");
        script.script = QStringLiteral("ignored");
        script.appendScriptInfo(refs, 8, QString());
        QCOMPARE(refs.size(), 2);
        // For a script item the entry takes the code from src, and the text in its script field is
        // passed over.
        QCOMPARE(refs.at(1).script, QStringLiteral("q.go(3);"));
        QVERIFY(refs.at(1).isScript);
    }

    // Catches the debug output of dump() and checks the number of lines, their order and the way
    // each kind of value is written.
    void dumpNamesEveryField()
    {
        FileItem item;
        item.pgId = 3;
        item.visible = true;
        item.name = QStringLiteral("Kruh");
        item.syncId = "A";
        fileitemMessages.clear();
        QtMessageHandler previous = qInstallMessageHandler(fileitemCollect);
        item.dump();
        // Restored before the first check, because a failing check leaves the function at once and
        // would otherwise keep the collector installed for the remaining tests.
        qInstallMessageHandler(previous);

        // 5 audit fields, 5 source fields and 38 of the item's own.
        QCOMPARE(fileitemMessages.size(), 48);
        QCOMPARE(fileitemMessages.at(0), QStringLiteral("AuditItems::id        -1"));
        // Texts are written as their length followed by the content. The sync id of one byte is
        // shown in an encoded form that takes two characters.
        QCOMPARE(fileitemMessages.at(4), QStringLiteral("AuditItems::syncId    2 11"));
        QCOMPARE(fileitemMessages.at(5), QStringLiteral("FileItemCache::type       0 "));
        QCOMPARE(fileitemMessages.at(9), QStringLiteral("FileItemCache::home       False"));
        // The groups follow one another without a gap: positions 0 to 4 hold the audit fields, 5
        // to 9 the source fields, and the item's own begin at 10.
        QCOMPARE(fileitemMessages.at(10), QStringLiteral("FileItem::pgId            3"));
        QVERIFY(fileitemMessages.contains(QStringLiteral("FileItem::visible         True")));
        QVERIFY(fileitemMessages.contains(QStringLiteral("FileItem::name            4 Kruh")));
        QVERIFY(fileitemMessages.contains(QStringLiteral("FileItem::leftLimit       -2147483648")));
        QCOMPARE(fileitemMessages.last(), QStringLiteral("FileItem::prop            0 "));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
ZT_TEST_MAIN(TestFileItem)
#include "tst_fileitem.moc"
