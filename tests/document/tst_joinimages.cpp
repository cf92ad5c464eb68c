// Joining pictures of a page into one: canvas, placement, shown size, image maps.

#include "support/testenv.h"

#include "document/files/joinimages.h"

#include <QFile>
#include <QPainter>

using zt::Cycle;
using zt::JoinImageEntry;
using zt::Region;
using zt::RegionAction;
using zt::test::TestEnv;

namespace {

// qRgb sets the alpha to 255, so these values can be compared directly with what QImage::pixel
// returns for an opaque pixel.
const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);

// A PNG of that size: the left half in one colour, the right half in another.
QString writePicture(const QString &dir, const QString &name, int w, int h, QRgb left, QRgb right)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(right);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is saved. The half is w / 2 in whole pixels.
    QPainter(&image).fillRect(0, 0, w / 2, h, QColor(left));
    const QString path = dir + QLatin1Char('/') + name;
    // A picture that cannot be written aborts the whole run here, instead of showing up later as a
    // failed join.
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Only a width is passed, no height: joinImages derives the shown height from the proportions of
// the picture. Rotation and layer default to 0, and the remaining fields keep the values of a new
// entry.
JoinImageEntry entry(const QString &path, int left, int top, int width, double rotation = 0, int layer = 0)
{
    JoinImageEntry e;
    e.path = path;
    e.left = left;
    e.top = top;
    e.width = width;
    e.rotation = rotation;
    e.layer = layer;
    return e;
}

// Builds a map area of one cycle. The constants (cycle id 4, part 0, ids {4}, action type 1, ord
// 2) are what picturesShownAtAnotherSize reads back to see that those fields were carried over, so
// change both together.
Region region(const QList<QPoint> &points, const QList<RegionAction> &actions)
{
    Region r;
    Cycle c(4, 0);
    c.points = points;
    r.cycles << c;
    r.actions = actions;
    r.ids = {4};
    r.actionType = 1;
    r.ord = 2;
    return r;
}

// Keeps the order of the actions, because groupsNumberedFromTheTop compares the list with that
// order.
QList<int> groupsOf(const Region &r)
{
    QList<int> groups;
    for (const RegionAction &a : r.actions)
        groups << a.group;
    return groups;
}

} // namespace

class TestJoinImages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void onePicture();
    void picturesShownAtAnotherSize();
    void rotatedPicture();
    void canvasLimit_data();
    void canvasLimit();
    void drawingOrder();
    void groupsNumberedFromTheTop();
    void failures_data();
    void failures();

private:
    // Filled once by initTestCase and shared by all cases, so a picture written under a name
    // already used replaces the earlier file.
    QString dir;
};

// Qt Test runs this once before the first case, so the folder exists when the cases write their
// pictures.
void TestJoinImages::initTestCase()
{
    dir = TestEnv::freshDir(QStringLiteral("join"));
}

void TestJoinImages::onePicture()
{
    JoinImageEntry e = entry(writePicture(dir, "one.png", 1000, 500, red, blue), 100, 200, 500);
    // Starts non-null on purpose: the isNull check below passes only if a successful join resets
    // the text to a null string.
    QString error = QStringLiteral("not yet");
    QRect covered;
    QList<Region> maps;
    QSize shown;
    const QImage canvas = zt::joinImages(error, covered, maps, shown, QSize(2000, 2000), {&e});
    QVERIFY(error.isNull());
    QCOMPARE(canvas.size(), QSize(1000, 500));
    QCOMPARE(canvas.format(), QImage::Format_ARGB32);
    // 1000 pixels shown 500 units wide give 2 pixels per unit, so the 500 pixel height covers 250
    // units.
    QCOMPARE(covered, QRect(100, 200, 500, 250));
    // The canvas of 1000 x 500 already fits into the page of 2000 x 2000, so the shown size is not
    // reduced.
    QCOMPARE(shown, QSize(1000, 500));
    QCOMPARE(canvas.pixel(250, 250), red);
    QCOMPARE(canvas.pixel(750, 250), blue);
    QVERIFY(maps.isEmpty());
}

void TestJoinImages::picturesShownAtAnotherSize()
{
    // A: 400 x 200 pixels shown 200 wide (resolution 2), its maps stored in the
    // pixels of a 200 x 100 display copy. B: 100 x 100 shown 100 wide beside it.
    JoinImageEntry a = entry(writePicture(dir, "a.png", 400, 200, red, red), 0, 0, 200);
    a.referenceWidth = 200;
    a.referenceHeight = 100;
    a.imageMaps << region({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {{11, 0}, {12, 1}});
    // No reference size is set here, so the points of this map count in the pixels of the picture
    // itself.
    JoinImageEntry b = entry(writePicture(dir, "b.png", 100, 100, blue, blue), 200, 0, 100);
    b.imageMaps << region({{50, 50}, {0, 0}, {100, 20}}, {{13, 2}});

    QString error;
    QRect covered;
    QList<Region> maps;
    QSize shown;
    // The page is smaller than the canvas: the shown size is fitted into it.
    const QImage canvas = zt::joinImages(error, covered, maps, shown, QSize(300, 300), {&a, &b});
    QVERIFY(error.isNull());
    // The finer picture decides the resolution: 300 x 100 units at 2 pixels per unit give 600 x
    // 200, and B is enlarged twice.
    QCOMPARE(canvas.size(), QSize(600, 200));
    QCOMPARE(covered, QRect(0, 0, 300, 100));
    // 600 x 200 has to be halved to fit into 300 x 300.
    QCOMPARE(shown, QSize(300, 100));
    QCOMPARE(canvas.pixel(100, 100), red);
    // The seam lies at 200 units * 2 = pixel 400. Probing 10 pixels to either side keeps clear of
    // any blending along it.
    QCOMPARE(canvas.pixel(390, 100), red);
    QCOMPARE(canvas.pixel(410, 100), blue);
    QCOMPARE(canvas.pixel(590, 190), blue);

    // The maps land in shown-size pixels, with everything else carried over.
    QCOMPARE(maps.size(), 2);
    QCOMPARE(maps.at(0).cycles.size(), 1);
    QCOMPARE(maps.at(0).cycles.first().points, QList<QPoint>({{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
    // One shown pixel is one unit here, so B's points just move right by its left edge: (50, 50)
    // becomes (250, 50).
    QCOMPARE(maps.at(1).cycles.first().points, QList<QPoint>({{250, 50}, {200, 0}, {300, 20}}));
    QCOMPARE(maps.at(0).cycles.first().id, 4);
    QCOMPARE(maps.at(0).cycles.first().part, 0);
    QCOMPARE(maps.at(0).actions.size(), 2);
    QCOMPARE(maps.at(0).actions.at(0).targetId, 11);
    QCOMPARE(maps.at(1).actions.at(0).targetId, 13);
    QCOMPARE(maps.at(1).actionType, 1);
    QCOMPARE(maps.at(1).ord, 2);
    QCOMPARE(maps.at(1).ids, QSet<int>({4}));
}

void TestJoinImages::rotatedPicture()
{
    // 200 x 100 turned by 90 degrees: 100 units wide and 200 high about the same
    // centre; the left (red) half ends on top.
    JoinImageEntry e = entry(writePicture(dir, "turned.png", 200, 100, red, blue), 100, 100, 200, 90);
    e.imageMaps << region({{0, 0}, {200, 0}, {200, 100}}, {});
    QString error;
    QRect covered;
    QList<Region> maps;
    QSize shown;
    const QImage canvas = zt::joinImages(error, covered, maps, shown, QSize(1000, 1000), {&e});
    QVERIFY(error.isNull());
    // The unrotated box is 200 x 100 at (100, 100) with its centre at (200, 150). Swapping the
    // sides about that centre gives left 200 - 50 = 150 and top 150 - 100 = 50.
    QCOMPARE(covered, QRect(150, 50, 100, 200));
    QCOMPARE(canvas.size(), QSize(100, 200));
    QCOMPARE(canvas.pixel(50, 50), red);
    QCOMPARE(canvas.pixel(50, 150), blue);
    // The points turn with the picture: the corner (0, 0) is (-100, -50) from the centre, turns to
    // (50, -100), and on the 100 x 200 canvas with its centre at (50, 100) lands at (100, 0).
    QCOMPARE(maps.first().cycles.first().points, QList<QPoint>({{100, 0}, {100, 200}, {0, 200}}));
}

void TestJoinImages::canvasLimit_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<int>("width");
    // The cap scales both sides alike: 8000 x 10 times 0.8 is 6400 x 8, and 10 x 8000 times 0.6 is
    // 6 x 4800.
    QTest::addColumn<QSize>("canvas");
    // The covered area does not shrink with the canvas. In the first row 10 pixels at 80 per unit
    // are an eighth of a unit, which is expected as a height of 1.
    QTest::addColumn<QRect>("covered");
    // 80 pixels per unit over 100 units would be 8000 wide: capped at 6400.
    QTest::newRow("width limit") << QSize(8000, 10) << 100 << QSize(6400, 8) << QRect(0, 0, 100, 1);
    // 8000 units high at resolution 1: the height limit 4800 binds.
    QTest::newRow("height limit") << QSize(10, 8000) << 10 << QSize(6, 4800) << QRect(0, 0, 10, 8000);
}

void TestJoinImages::canvasLimit()
{
    QFETCH(QSize, pixels);
    QFETCH(int, width);
    JoinImageEntry e = entry(writePicture(dir, QStringLiteral("limit%1.png").arg(pixels.width()), pixels.width(),
                                          pixels.height(), green, green),
                             0, 0, width);
    QString error;
    QRect covered;
    QList<Region> maps;
    QSize shown;
    // The page is far larger than either capped canvas, so fitting into it cannot hide what the
    // limit does.
    const QImage canvas = zt::joinImages(error, covered, maps, shown, QSize(100000, 100000), {&e});
    QVERIFY(error.isNull());
    QTEST(canvas.size(), "canvas");
    QTEST(covered, "covered");
    QCOMPARE(shown, canvas.size());
}

void TestJoinImages::drawingOrder()
{
    const QString r = writePicture(dir, "r.png", 20, 20, red, red);
    const QString g = writePicture(dir, "g.png", 20, 20, green, green);
    const QString b = writePicture(dir, "b2.png", 20, 20, blue, blue);
    QString error;
    QRect covered;
    QList<Region> maps;
    QSize shown;

    // One layer: the first of the list underneath, then the others from the last
    // back to the second, which ends on top.
    JoinImageEntry e1 = entry(r, 0, 0, 20);
    // All three pictures share one place and size, so the pixel at (10, 10) shows which was drawn
    // last.
    JoinImageEntry e2 = entry(g, 0, 0, 20);
    JoinImageEntry e3 = entry(b, 0, 0, 20);
    QCOMPARE(zt::joinImages(error, covered, maps, shown, QSize(100, 100), {&e1, &e2, &e3}).pixel(10, 10), green);
    QCOMPARE(zt::joinImages(error, covered, maps, shown, QSize(100, 100), {&e1, &e2}).pixel(10, 10), green);
    // The same two entries in reverse order give the other colour, so the list order decides
    // within a layer.
    QCOMPARE(zt::joinImages(error, covered, maps, shown, QSize(100, 100), {&e2, &e1}).pixel(10, 10), red);

    // Lower layers first, whatever the list order.
    e1.layer = 2;
    e2.layer = 1;
    // With equal layers this list gave green. Now e2 is drawn first for its lower layer and e1
    // covers it.
    QCOMPARE(zt::joinImages(error, covered, maps, shown, QSize(100, 100), {&e1, &e2}).pixel(10, 10), red);
}

void TestJoinImages::groupsNumberedFromTheTop()
{
    const QString path = writePicture(dir, "groups.png", 50, 50, red, blue);
    // This picture comes first in the list and lies further left, so neither of these can explain
    // why the other one is numbered first.
    JoinImageEntry lower = entry(path, 0, 100, 50);
    JoinImageEntry upper = entry(path, 60, 0, 50);
    for (JoinImageEntry *e : {&lower, &upper}) {
        // Group 2 is met before group 1, yet 1 is expected to map to 1: the numbers are handed out
        // in ascending order, not in the order of the actions.
        e->imageMaps << region({{0, 0}, {10, 0}, {10, 10}}, {{21, 2}, {22, 1}})
                     << region({{20, 20}, {30, 20}, {30, 30}}, {{23, 0}});
    }
    QString error;
    QRect covered;
    QList<Region> maps;
    QSize shown;
    QVERIFY(!zt::joinImages(error, covered, maps, shown, QSize(1000, 1000), {&lower, &upper}).isNull());
    // The picture higher on the page numbers its groups first.
    QCOMPARE(upper.groupRenumbering, (QHash<int, int>{{1, 1}, {2, 2}}));
    // Numbering goes on after the two groups of the upper picture. Group 0 gets no entry in either
    // table.
    QCOMPARE(lower.groupRenumbering, (QHash<int, int>{{1, 3}, {2, 4}}));
    // The carried maps keep what their targets are (page item, item group, sound).
    QCOMPARE(maps.size(), 4);
    for (int i = 0; i < maps.size(); i += 2) {
        // The maps still hold the groups they came with. The new numbers are reported through
        // groupRenumbering alone.
        QCOMPARE(groupsOf(maps.at(i)), QList<int>({2, 1}));
        QCOMPARE(groupsOf(maps.at(i + 1)), QList<int>({0}));
    }
}

void TestJoinImages::failures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty list") << "empty" << "Prázdný seznam";
    QTest::newRow("missing file") << "missing" << "Nepodařilo se zjistit velikost obrázku %1";
    QTest::newRow("zero width") << "width" << "Šířka obrázku nemůže být 0";
    QTest::newRow("unreadable picture") << "broken" << "Nepodařilo se načíst obrázek %1";
}

void TestJoinImages::failures()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString good = writePicture(dir, "good.png", 40, 20, red, blue);
    QString path = good;
    int width = 40;
    if (kind == "missing") {
        path = dir + "/none.png";
    } else if (kind == "width") {
        width = 0;
    } else if (kind == "broken") {
        // The header still tells the size, the pixels are cut off.
        QFile in(good);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // The PNG signature (8 bytes) and the IHDR chunk (25 bytes) end at byte 33, so 40 bytes
        // keep the size and break off in the data after it.
        const QByteArray head = in.read(40);
        path = dir + "/broken.png";
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The file is closed when this block ends, so the bytes are on disk before joinImages
        // opens it.
        out.write(head);
    }
    // A valid entry stands before the bad one, so one good picture must not be enough for a
    // result.
    JoinImageEntry ok = entry(good, 0, 0, 40);
    JoinImageEntry bad = entry(path, 50, 0, width);
    QList<JoinImageEntry *> entries;
    if (kind != "empty")
        entries << &ok << &bad;
    QString error;
    QRect covered;
    QList<Region> maps;
    QSize shown;
    QVERIFY(zt::joinImages(error, covered, maps, shown, QSize(100, 100), entries).isNull());
    // The zero width message has no place for the path, and QString::arg would warn about a text
    // without a marker.
    QCOMPARE(error, message.contains("%1") ? message.arg(path) : message);
}

ZT_TEST_MAIN(TestJoinImages)
#include "tst_joinimages.moc"
