// Glyph-text items on a page: a web row whose page is glyph text becomes one
// (its SVGTEXT written once and read after), glyphs drawn at the row's zoom, the
// zoom text after resizing, the blinking search hit, the recoloured selection,
// the look of bad data, the page's texts for the clipboard, and the label that
// follows its picture through the resize engine.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "document/content/svgtextsymbols.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/text/svgtextconversion.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/items/text/svgtextlabels.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/selection/overstrikemarks.h"
#include "scene/selection/itemresizer.h"
#include "support/recordingscenehost.h"

#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QSqlQuery>

using namespace zt;
using scenefixture::Page;

namespace {

// A page of two glyphs "A" and "B" drawn in pure blue, 10 by 10 units each.
QByteArray glyphPage()
{
    // Each path is a 10 by 10 square at the symbol's origin, so the use positions alone place the
    // glyphs: "A" covers x 5..15 and "B" x 30..40, both at y 5..15. The viewBox equals the size in
    // pixels, so at 1:1 a page unit is one pixel, and the pixel checks below rest on these
    // numbers. The space comment between the uses is what makes the text "A B" and not "AB".
    return "<html><body><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100px\" height=\"40px\" "
           "viewBox=\"0 0 100 40\"><defs>"
           "<symbol id=\"a\" data-unicode=\"0041\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 Z\"></path></symbol>"
           "<symbol id=\"b\" data-unicode=\"0042\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 Z\"></path></symbol>"
           "</defs><g style=\"fill:rgb(0,0,255)\"><use xlink:href=\"#a\" x=\"5\" y=\"5\"></use><!--space-->"
           "<use xlink:href=\"#b\" x=\"30\" y=\"5\"></use></g></svg></body></html>";
}

// Runs the page through the real conversion. The error text is dropped and a nonzero code gives an
// empty array, so a failed conversion shows up in the callers' comparisons of text and pixels.
QByteArray glyphData()
{
    QString error;
    QByteArray data;
    const int code = buildSvgText(error, data, nullptr, glyphPage(), false, nullptr, QString());
    return code == 0 ? data : QByteArray();
}

// Builds the row in memory only; nothing is inserted into the database. Tests that need a stored
// row, because it is read back or has image maps, use scenefixture::insertRow instead. Height 40
// and layer 70 are fixed here, and the name is what the tooltip test expects.
FileItem glyphRow(int id, int left, int top, int width, const QString &zoom)
{
    FileItem row;
    row.id = id;
    row.type = QStringLiteral("web");
    row.left = left;
    row.top = top;
    row.width = width;
    row.height = 40;
    row.layer = 70;
    row.zoom = zoom;
    row.name = QStringLiteral("Strana 3");
    return row;
}

// Calls paintText directly, so neither a scene nor a view has to render. The image takes the
// item's current width and height and therefore follows resizeTo; the white fill lets a test tell
// untouched pixels from painted ones.
QImage painted(SvgTextItem &item)
{
    QImage image(item.width, item.height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item.paintText(painter, image.rect());
    return image;
}

// A page with a media folder beside its document, needed where a row's src is a relative path such
// as pages/p.html. The current document folder is global state, so the destructor clears it again;
// otherwise the next test would resolve its paths against this page.
struct GlyphPage : Page {
    QString media;
    explicit GlyphPage(const QString &name) : Page(name)
    {
        // The Page base is constructed first, so doc is already open and its file name can be used
        // here.
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media + QStringLiteral("/pages"));
        setCurrentDocumentDir(media, 0);
    }
    ~GlyphPage() { setCurrentDocumentDir(QString(), 0); }
};

// Turns the showing of active areas on, without which the hover test would have no outlines to
// expect.
class SvgtextitemHighlightHost : public test::RecordingSceneHost {
public:
    bool isShowOverstrikeOn() override { return true; }
};

// Delivers a hover event straight to one item, with the point given in that item's coordinates. No
// hit testing takes place, so an item can be addressed even when another one lies at the same
// spot, as the two in imageMapOutlinedUnderThePointer do.
void svgtextitemHover(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &at)
{
    QGraphicsSceneHoverEvent event(type);
    event.setPos(at);
    event.setScenePos(item->mapToScene(at));
    scene->sendEvent(item, &event);
}

} // namespace

class TestSvgTextItem : public QObject {
    Q_OBJECT
private slots:
    // The builder is a global hook, so every test starts with the regular one installed, whatever
    // the test before it put there.
    void init() { installSvgTextBuilder(); }
    // Qt Test runs this after a failed check too. That matters because webRowBecomesGlyphText
    // installs a lambda holding a reference to a local counter, which must not be called once that
    // test has returned.
    void cleanup() { setSvgTextBuilder(SvgTextBuilder()); }

    void webRowBecomesGlyphText()
    {
        GlyphPage page(QStringLiteral("svgtextitem-factory"));
        QFile file(page.media + QStringLiteral("/pages/p.html"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(glyphPage());
        // Closing flushes the page to disk; the factory reads the file by its path, so this has to
        // come before createSceneItem.
        file.close();
        int conversions = 0;
        // Replaces the builder from init with one that does the same conversion and counts its
        // calls, which is how the test tells a conversion from a read of the stored result.
        setSvgTextBuilder([&conversions](QString &e, QByteArray &out, const QByteArray &p, const QString &path) {
            ++conversions;
            return buildSvgText(e, out, nullptr, p, false, nullptr, path);
        });
        const int id = scenefixture::insertRow(
            page.pageId, {{QStringLiteral("type"), QStringLiteral("web")}, {QStringLiteral("src"), QStringLiteral("pages/p.html")},
                          {QStringLiteral("width"), 100}, {QStringLiteral("height"), 40}, {QStringLiteral("zoom"), QStringLiteral("1:1")}});
        QGraphicsItem *first = createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id));
        auto *item = dynamic_cast<SvgTextItem *>(first);
        QVERIFY(item);
        QCOMPARE(conversions, 1);
        // The stored symbols must equal a direct conversion byte for byte. glyphData passes an
        // empty path while the factory's builder gets one, so the path must not leak into the
        // result.
        QCOMPARE(readSvgTextSymbols(page.media + QStringLiteral("/pages/p.html")), glyphData());
        QCOMPARE(item->allText(), QStringLiteral("A B"));
        // Shown again, the file beside the page serves.
        delete first;
        QVERIFY(dynamic_cast<SvgTextItem *>(createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id))));
        QCOMPARE(conversions, 1);
    }

    void glyphsAtTheRowsZoom()
    {
        Page page(QStringLiteral("svgtextitem-zoom"));
        // The last argument 1 makes a preview, which has no tooltip and no active image maps; 0
        // makes a fully working item. Painting is tested on previews because they need no stored
        // row.
        SvgTextItem item(page.view.get(), glyphRow(0, 0, 0, 100, QStringLiteral("2:1")), glyphData(), 1);
        QCOMPARE(item.glyphScale(), 2.0);
        const QImage image = painted(item);
        // Glyph "A" covers (5..15, 5..15) in page units, twice that on the item.
        QCOMPARE(image.pixelColor(20, 20), QColor(0, 0, 255));
        // At 2:1 the first glyph starts at (10, 10), so this point is still background. At 1:1 it
        // would lie on the glyph's corner.
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        // "B" covers x 30..40 in page units and so 60..80 on the item.
        QCOMPARE(image.pixelColor(70, 20), QColor(0, 0, 255));
        // The web options' origin moves the window onto the page.
        FileItem shifted = glyphRow(0, 0, 0, 100, QStringLiteral("1:1"));
        // With the origin at x = 25, "B" moves from 30..40 to 5..15 and is hit at (10, 10), while
        // "A" ends at 15 - 25 = -10, left of the item.
        shifted.region = QStringLiteral("x=25|y=0");
        SvgTextItem moved(page.view.get(), shifted, glyphData(), 1);
        const QImage other = painted(moved);
        QCOMPARE(other.pixelColor(10, 10), QColor(0, 0, 255));
        QCOMPARE(other.pixelColor(1, 10), QColor(Qt::white));
    }

    void zoomAfterResize_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("scale");
        // The expected scale is the old zoom times to / from, here 1 * 450 / 300 = 1.5, and the
        // text is that scale as a ratio of whole numbers in lowest terms, 3:2.
        QTest::newRow("wider") << "1:1" << 300 << 450 << "3:2" << 1.5;
        // Whatever follows the ampersand belongs to the zoom text and has to survive the
        // rewriting.
        QTest::newRow("ampersand tail") << "1:1&keep" << 300 << 450 << "3:2&keep" << 1.5;
        QTest::newRow("twice") << "2:3" << 200 << 400 << "4:3" << 4.0 / 3;
        // A decimal is accepted on input, but the new text is in whole numbers: 1.5 * 50 / 100 =
        // 0.75 gives 3:4.
        QTest::newRow("halves") << "1.5:1" << 100 << 50 << "3:4" << 0.75;
    }
    void zoomAfterResize()
    {
        QFETCH(QString, zoom);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, text);
        QFETCH(double, scale);
        Page page(QStringLiteral("svgtextitem-rescale"));
        SvgTextItem item(page.view.get(), glyphRow(0, 0, 0, from, zoom), glyphData(), 1);
        const double before = item.glyphScale();
        // resizeTo changes the frame only; the glyphs keep their scale until rescaleToSize is
        // called.
        item.resizeTo(to, 40);
        QCOMPARE(item.glyphScale(), before);
        QCOMPARE(item.width, to);
        // The item already has the width passed here, so the factor has to come from the width it
        // had before resizeTo. Taken from the current width it would be 1 and the zoom would stay
        // as it was.
        item.rescaleToSize(to, 40);
        // A scale such as 4/3 has no exact binary form, hence the tolerance.
        QVERIFY(qAbs(item.glyphScale() - scale) < 1e-9);
        QCOMPARE(item.zoomRatioText(), text);
        QCOMPARE(item.zoom, text);
    }

    void searchHitBlinks()
    {
        Page page(QStringLiteral("svgtextitem-blink"));
        SvgTextItem item(page.view.get(), glyphRow(0, 0, 0, 100, QStringLiteral("1:1")), glyphData(), 1);
        // The hit covers both glyphs and the space between them.
        item.setSearchHits({SvgTextRange{0, 0, 0, 1}});
        // x = 20 lies in the gap between "A", ending at 15, and "B", starting at 30, so the pixel
        // shows the highlight alone without glyph colour.
        QCOMPARE(painted(item).pixelColor(20, 10), QColor(255, 255, 128));
        item.setCurrentSearchHit(0);
        // The blinking needs a running event loop; QTRY_VERIFY keeps it turning until the state
        // flips or two seconds pass. Both phases are awaited, since a hit that was hidden once and
        // stayed so would not be blinking.
        QTRY_VERIFY_WITH_TIMEOUT(item.blinkHidden(), 2000);
        QCOMPARE(painted(item).pixelColor(20, 10), QColor(Qt::white));
        QTRY_VERIFY_WITH_TIMEOUT(!item.blinkHidden(), 2000);
        item.setCurrentSearchHit(-1);
        QCOMPARE(item.currentSearchHit(), -1);
        // Keeps the event loop running for a while, so that a timer left ticking after the reset
        // could hide the hit again and be noticed.
        QTest::qWait(600);
        QVERIFY(!item.blinkHidden());
        // An index beyond the hits is none.
        item.setCurrentSearchHit(3);
        QCOMPARE(item.currentSearchHit(), -1);
    }

    void selectionRecoloured()
    {
        Page page(QStringLiteral("svgtextitem-selection"));
        SvgTextItem item(page.view.get(), glyphRow(0, 0, 0, 100, QStringLiteral("1:1")), glyphData(), 1);
        // Ranges include both ends, so a range starting and ending at placement 0 holds one glyph
        // and not none.
        item.setSelection(SvgTextRange{0, 0, 0, 0});
        QCOMPARE(item.selectedText(), QStringLiteral("A"));
        const QImage image = painted(item);
        // The selected pure blue glyph is drawn black; the other keeps its blue.
        QCOMPARE(image.pixelColor(10, 10), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(35, 10), QColor(0, 0, 255));
        // A range outside the lines selects nothing.
        item.setSelection(SvgTextRange{0, 3, 0, 1});
        QCOMPARE(item.selectedText(), QString());
    }

    void badDataShownOnGrey()
    {
        Page page(QStringLiteral("svgtextitem-bad"));
        const int id = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("web")},
                                                             {QStringLiteral("left"), 10}, {QStringLiteral("top"), 10},
                                                             {QStringLiteral("width"), 200}, {QStringLiteral("height"), 60},
                                                             {QStringLiteral("layer"), 70}});
        // The bytes lack the header that glyph data begins with, so parsing fails; the item still
        // exists and carries an error text in place of glyphs.
        auto *item = new SvgTextItem(page.view.get(), ScrivoFile::selectItemsById(id), "<svg>not glyph text</svg>", 0);
        page.scene->addItem(item);
        QCOMPARE(item->errorText(), QStringLiteral("Definice textu má neznámý formát."));
        QImage image = painted(*item);
        QCOMPARE(image.pixelColor(1, 1), QColor(200, 200, 200));
        // Counts the pixels of the red message, because their exact places depend on the font. The
        // grey background has red 200, which is not above 200, and white fails on its green value,
        // so neither is counted.
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80;
        QVERIFY(red > 10);
        // It is still moved (the window is told, to write it) and resized.
        test::RecordingSceneHost host;
        // The drag covers (40, 20), which takes the item from (10, 10) to (50, 30). The host is
        // declared just before, so its log holds this one move.
        scenefixture::drag(page.scene.get(), item, QPointF(50, 30), QPointF(90, 50));
        QCOMPARE(item->pos(), QPointF(50, 30));
        QCOMPARE(host.log.count(QStringLiteral("itemPosChanged")), 1);
        item->resizeTo(120, 30);
        QCOMPARE(painted(*item).size(), QSize(120, 30));
    }

    void toolTipsAndDisplayOnly()
    {
        Page page(QStringLiteral("svgtextitem-tooltip"));
        // Both items share row and data and differ only in the last argument, so a difference in
        // their behaviour comes from that alone.
        SvgTextItem shown(page.view.get(), glyphRow(0, 0, 0, 100, QStringLiteral("1:1")), glyphData(), 0);
        SvgTextItem preview(page.view.get(), glyphRow(0, 0, 0, 100, QStringLiteral("1:1")), glyphData(), 1);
        QCOMPARE(shown.toolTip(), QStringLiteral("Strana 3"));
        QCOMPARE(preview.toolTip(), QString());
        QVERIFY(!preview.imageMapClickAt(QPointF(5, 5)));
    }

    // With active areas shown, the pointer over an image map of the page
    // outlines it at the glyphs' scale; leaving takes the outline away. A
    // preview outlines nothing.
    void imageMapOutlinedUnderThePointer()
    {
        Page page(QStringLiteral("svgtextitem-hovermaps"));
        SvgtextitemHighlightHost host;
        const int id = scenefixture::insertRow(page.pageId, {{"type", "web"}, {"left", 100}, {"top", 50},
                                                             {"width", 200}, {"height", 80}, {"zoom", "2:1"}});
        QSqlQuery q;
        // The map has to be stored before the items are created below, since they are expected to
        // find it by the row's id. Its region is in page units, 50 by 50.
        q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, action_group) "
                                 "values(?, '0,0;50,0;50,50;0,50', 0, '0', 0, '0')"));
        q.addBindValue(id);
        QVERIFY(q.exec());
        const FileItem row = ScrivoFile::selectItemsById(id);
        auto *item = new SvgTextItem(page.view.get(), row, glyphData(), 0);
        auto *preview = new SvgTextItem(page.view.get(), row, glyphData(), 1);
        page.scene->addItem(item);
        page.scene->addItem(preview);
        QCOMPARE(item->imageMaps.size(), 1);
        QCOMPARE(item->glyphScale(), 2.0);
        // At 2:1 the map covers 0..100 on the item, so x = 150 is inside the item but outside the
        // map.
        svgtextitemHover(page.scene.get(), item, QEvent::GraphicsSceneHoverEnter, QPointF(150, 70));
        QVERIFY(item->overstrikePolygons().isEmpty());
        svgtextitemHover(page.scene.get(), item, QEvent::GraphicsSceneHoverMove, QPointF(20, 20));
        QCOMPARE(item->overstrikePolygons().size(), 1);
        // Outlines are in scene coordinates: the item stands at (100, 50) and 50 units at scale 2
        // make 100. The outline is not cut to the item, which is only 80 high.
        QCOMPARE(item->overstrikePolygons().first()->polygon().boundingRect().toRect(),
                 QRect(item->mapToScene(0, 0).toPoint(), QSize(100, 100)));
        svgtextitemHover(page.scene.get(), item, QEvent::GraphicsSceneHoverMove, QPointF(150, 70));
        QVERIFY(item->overstrikePolygons().isEmpty());
        // The pointer goes back onto the map so that there is an outline to remove. The leave
        // event uses the same inner point, so the outline must go because of the leaving and not
        // because of the position.
        svgtextitemHover(page.scene.get(), item, QEvent::GraphicsSceneHoverMove, QPointF(20, 20));
        svgtextitemHover(page.scene.get(), item, QEvent::GraphicsSceneHoverLeave, QPointF(20, 20));
        QVERIFY(item->overstrikePolygons().isEmpty());
        // The preview is handed the maps outright, so an empty result shows that it ignores them,
        // not that it had none.
        preview->imageMaps = item->imageMaps;
        svgtextitemHover(page.scene.get(), preview, QEvent::GraphicsSceneHoverEnter, QPointF(20, 20));
        svgtextitemHover(page.scene.get(), preview, QEvent::GraphicsSceneHoverMove, QPointF(20, 20));
        QVERIFY(preview->overstrikePolygons().isEmpty());
    }

    void pressesCanPassThroughGlyphText()
    {
        Page page(QStringLiteral("svgtextitem-topitem"));
        auto *below = new QGraphicsRectItem(0, 0, 200, 100);
        below->setBrush(Qt::gray);
        page.scene->addItem(below);
        auto *label = new SvgTextItem(page.view.get(), glyphRow(0, 0, 0, 100, QStringLiteral("1:1")), glyphData(), 0);
        page.scene->addItem(label);
        // The point lies on the glyph "A" itself and inside the rectangle. With true as the second
        // argument, glyph text is skipped even there and the item beneath is found.
        QCOMPARE(page.scene->topItemAt(QPointF(10, 10), false), label);
        QCOMPARE(page.scene->topItemAt(QPointF(10, 10), true), below);
    }

    void pageTextsInPositionOrder()
    {
        Page page(QStringLiteral("svgtextitem-collect"));
        const QByteArray data = glyphData();
        const auto add = [&](int id, int left, int top, const QByteArray &bytes) {
            auto *item = new SvgTextItem(page.view.get(), glyphRow(id, left, top, 100, QStringLiteral("1:1")), bytes, 1);
            page.scene->addItem(item);
            return item;
        };
        QCOMPARE(collectSvgTextByPosition(page.scene.get()), QString());
        // Swapping a character code in a copy of the data changes the text but not the drawing,
        // which gives each item a recognisable text.
        add(4, 300, 50, QByteArray(data).replace("0041", "0043"));
        add(3, 10, 50, QByteArray(data).replace("0042", "0044"));
        add(2, 10, 50, data);
        add(1, 500, 5, QByteArray(data).replace("0041", "0045"));
        add(5, 0, 0, "no text");
        // The top decides first (5 before 50), then the left edge (10 before 300). Items 2 and 3
        // share a position, and the lower id comes first although it was added later. Item 5 would
        // lead by position, but without readable text it adds neither a line nor a separator.
        QCOMPARE(collectSvgTextByPosition(page.scene.get()), QStringLiteral("E B\n\nA B\n\nA D\n\nC B"));
    }

    void labelFollowsItsPicture()
    {
        GlyphPage page(QStringLiteral("svgtextitem-label"));
        QDir().mkpath(page.media + QStringLiteral("/images"));
        QImage picture(100, 40, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(page.media + QStringLiteral("/images/p.png")));
        const int pictureId = scenefixture::insertRow(
            page.pageId, {{QStringLiteral("type"), QStringLiteral("image")}, {QStringLiteral("src"), QStringLiteral("images/p.png")},
                          {QStringLiteral("left"), 20}, {QStringLiteral("top"), 30}, {QStringLiteral("width"), 100},
                          {QStringLiteral("height"), 40}, {QStringLiteral("layer"), 60}, {QStringLiteral("created_by"), QStringLiteral("teacher")}});
        // The label has the picture's rectangle and lies one layer above it, 61 over 60; that is
        // the relation findSvgTextOverlay looks for.
        const int labelId = scenefixture::insertRow(
            page.pageId, {{QStringLiteral("type"), QStringLiteral("web")}, {QStringLiteral("left"), 20}, {QStringLiteral("top"), 30},
                          {QStringLiteral("width"), 100}, {QStringLiteral("height"), 40}, {QStringLiteral("layer"), 61},
                          {QStringLiteral("zoom"), QStringLiteral("1:1")}, {QStringLiteral("created_by"), QStringLiteral("teacher")}});
        QGraphicsItem *image = createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(pictureId));
        runPostprocessing();
        QVERIFY(image);
        auto *label = new SvgTextItem(page.view.get(), ScrivoFile::selectItemsById(labelId), glyphData(), 0);
        page.scene->addItem(label);
        // A label of a lower layer, or elsewhere, is none.
        auto *below = new SvgTextItem(page.view.get(), glyphRow(0, 20, 30, 100, QStringLiteral("1:1")), glyphData(), 1);
        // At the same position but under the picture's layer 60, this item must not be taken for
        // the label.
        below->layer = 50;
        page.scene->addItem(below);
        QCOMPARE(findSvgTextOverlay(image), label);
        QCOMPARE(findSvgTextOverlay(label), nullptr);

        // The bottom-right handle: the picture grows to 200 x 80.
        ItemResizer resizer(image, false);
        resizer.begin(Qt::NoModifier, false, 4);
        // The corner handle starts at (20 + 100, 30 + 40) = (120, 70) and moves by (100, 40),
        // which doubles both sides.
        resizer.dragTo(QPointF(220, 110), QPointF(120, 70), Qt::NoModifier);
        resizer.finish(nullptr, false);
        const QString stored = scenefixture::value(
            QStringLiteral("select left || ',' || top || ',' || width || ',' || height || ',' || zoom from items where id = %1").arg(labelId)).toString();
        const QString pictureStored = scenefixture::value(
            QStringLiteral("select left || ',' || top || ',' || width || ',' || height from items where id = %1").arg(pictureId)).toString();
        // The label's stored rectangle is compared with the picture's stored one, so the two have
        // to agree in the database, not just on screen. The zoom follows the width: 1:1 times 200
        // / 100 gives 2:1.
        QCOMPARE(stored, pictureStored + QStringLiteral(",2:1"));
        QCOMPARE(label->glyphScale(), 2.0);
        QCOMPARE(label->pos(), image->pos());
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output must be included after it.
ZT_TEST_MAIN(TestSvgTextItem)
#include "tst_svgtextitem.moc"
