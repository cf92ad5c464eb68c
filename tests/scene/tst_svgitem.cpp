// SVG pictures on a page: the markup read up to a zero byte in the encoding
// its declaration names, the view sized to the drawing and stretched to the
// row, clicks told from drags, Czech text drawn as written, and the
// checkerboard of a drawing that is still being downloaded.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "scene/items/media/svgitem.h"
#include "scene/loading/pageitemfactory.h"
#include "support/countinglistener.h"
#include "support/recordingscenehost.h"
#include "common/webviews/loopbackserver.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QTextCodec>
#include <QSet>
#include <QWebFrame>
#include <QWebPage>

using namespace zt;
using scenefixture::Page;

namespace {

// The green rectangle covers the whole natural size of 200 x 100, so a pixel taken anywhere in the
// shown drawing must be exactly 0x00c000. The size checks further down count on these two
// attributes.
const char svgitemTestRect[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
    "<rect width=\"200\" height=\"100\" fill=\"#00c000\"/></svg>";

// Letters such as ř, ů and ě lie outside Latin-1 but inside windows-1250, so a wrong guess at the
// encoding changes the text. Each character is a single UTF-16 unit, which
// czechTextIsDrawnAsWritten needs when it turns them into references one by one.
QString czech()
{
    return QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy");
}

// Both arguments go in as raw bytes, unescaped: the caller picks the encoding of the text and may
// pass character references. With an empty declaration the file starts at the svg tag. Black
// letters on a white ground let darkPixels count nothing but the glyphs.
QByteArray textSvg(const QByteArray &declaration, const QByteArray &text)
{
    return declaration
        + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"420\" height=\"40\">"
          "<rect width=\"420\" height=\"40\" fill=\"white\"/>"
          "<text x=\"4\" y=\"28\" font-family=\"DejaVu Sans\" font-size=\"20\" fill=\"black\">"
        + text + "</text></svg>";
}

// A fixture page with a media folder beside its document, named after the document file plus
// ".files". Files must be written with file() before item() creates the item that shows them,
// unless the test is about a file that comes later.
struct SvgPage : Page {
    // Absolute path without a trailing slash; callers add "/images/..." themselves.
    QString media;
    explicit SvgPage(const QString &name) : Page(name)
    {
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        // Creates the media folder and "images" in one go. file() opens its target without making
        // folders, so writing would fail without this.
        QDir().mkpath(media + QStringLiteral("/images"));
        // Has to be set before an item is created, because the rows name their drawing relative to
        // this folder, as in "images/r.svg".
        setCurrentDocumentDir(media, 0);
    }
    // The current document folder is set by a free function and not kept in the page object, so it
    // has to be cleared or the next test would start with this one's folder.
    ~SvgPage() { setCurrentDocumentDir(QString(), 0); }

    // Replaces a file that already exists. QVERIFY in a helper leaves just the helper: a failed
    // open marks the test as failed, but the calling test runs on. The bytes are flushed when f
    // goes out of scope, before the caller can load them.
    void file(const QString &relative, const QByteArray &bytes)
    {
        QFile f(media + QLatin1Char('/') + relative);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Stores a row and lets the factory build the item from it as read back by id, so tests can
    // select the same row again through item->id. The result is null when the factory gives no
    // SVGItem, hence the QVERIFY after the calls.
    SVGItem *item(const QString &src, int w, int h, const QVariantMap &more = QVariantMap())
    {
        // The extra columns are copied first, so the fixed keys below win over the same keys in
        // more.
        QVariantMap c = more;
        c.insert(QStringLiteral("type"), QStringLiteral("svg"));
        c.insert(QStringLiteral("src"), src);
        // The place (20, 20) is written into expected rectangles and into the box checked by
        // drawingStaysInItsBox; changing it here breaks those.
        c.insert(QStringLiteral("left"), 20);
        c.insert(QStringLiteral("top"), 20);
        c.insert(QStringLiteral("width"), w);
        c.insert(QStringLiteral("height"), h);
        c.insert(QStringLiteral("layer"), 65);
        const int id = scenefixture::insertRow(pageId, c);
        return dynamic_cast<SVGItem *>(createSceneItem(scene.get(), ScrivoFile::selectItemsById(id)));
    }
    // Draws the part of the scene under the item, with the item's top left corner at pixel (0, 0).
    // Other visible items in that place are drawn too, so tests with several items hide the ones
    // they don't want.
    QImage render(QGraphicsItem *item)
    {
        const QRectF r = item->sceneBoundingRect();
        QImage image(r.size().toSize(), QImage::Format_RGB32);
        // QImage leaves new pixels uninitialised; white makes places where nothing is painted
        // count as not dark.
        image.fill(Qt::white);
        QPainter p(&image);
        // Source and target have the same size, so nothing is scaled and one scene unit is one
        // pixel.
        scene->render(&p, QRectF(QPointF(0, 0), r.size()), r);
        return image;
    }
};

// Counts pixels with a grey value below 100, so the darker part of smoothed letter edges counts as
// well. The green of the test rectangle would count too: qGray gives 192 * 16 / 32 = 96 for it.
int darkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
    return n;
}

} // namespace

// Apart from markupText, which calls the decoder directly, the tests write a drawing into the
// media folder, create the item from a stored row and examine the result. The document folder, the
// media hooks and the loopback port live outside the item and have to be put back before the next
// test.
class TestSvgItem : public QObject {
    Q_OBJECT

private slots:
    void markupText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The length is given because the literal holds a zero byte: 6 + 1 + 6 = 13. Without it
        // QByteArray would stop at the zero and the row would prove nothing.
        QTest::newRow("zero byte ends it") << QByteArray("<svg/>\0<junk>", 13) << QStringLiteral("<svg/>");
        // With no declaration to go by, bytes that form valid UTF-8 are read as UTF-8.
        QTest::newRow("UTF-8 without declaration")
            << (QByteArray("<svg>") + czech().toUtf8() + "</svg>") << (QStringLiteral("<svg>") + czech() + "</svg>");
        QTest::newRow("UTF-8 declared")
            << (QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg>") + czech().toUtf8() + "</svg>")
            << (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg>") + czech() + "</svg>");
        // The three bytes of the mark pick UTF-8 and are dropped: the expected text starts at the
        // svg tag.
        QTest::newRow("byte order mark")
            << (QByteArray("\xEF\xBB\xBF<svg>") + czech().toUtf8() + "</svg>")
            << (QStringLiteral("<svg>") + czech() + "</svg>");
        // The name stands in single quotes here, unlike the row with UTF-8 declared, and must be
        // found all the same. The declaration itself stays in the text.
        QTest::newRow("windows-1250 declared")
            << (QByteArray("<?xml version='1.0' encoding='windows-1250'?><svg>")
                + QTextCodec::codecForName("windows-1250")->fromUnicode(czech()) + "</svg>")
            << (QStringLiteral("<?xml version='1.0' encoding='windows-1250'?><svg>") + czech() + "</svg>");
        // 0xE9 opens a three-byte sequence in UTF-8, but "<" follows it, so the bytes are not
        // valid UTF-8 and are read as Latin-1, giving U+00E9.
        QTest::newRow("old Latin-1 file without declaration")
            << QByteArray("<svg>caf\xE9</svg>") << QStringLiteral("<svg>caf\u00e9</svg>");
    }
    void markupText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(svgMarkupText(bytes), text);
    }

    // A drawing of natural size 200 x 100 in a row of 400 x 100 is stretched
    // across by 2; what follows a zero byte in the file is not shown.
    void viewTakesNaturalSizeAndTheRowStretchesIt()
    {
        SvgPage page(QStringLiteral("scale"));
        // The tail is 1 + 3 + 4 + 4 = 12 bytes, its length given so that the leading zero byte and
        // the paragraph after it reach the file.
        page.file(QStringLiteral("images/r.svg"), QByteArray(svgitemTestRect) + QByteArray("\0<p>junk</p>", 12));
        SVGItem *item = page.item(QStringLiteral("images/r.svg"), 400, 100);
        QVERIFY(item);
        // The bounding rectangle stays at the natural size; the stretch lives in the transform,
        // 400 / 200 = 2 across and 100 / 100 = 1 down. Both together give the scene rectangle
        // checked below.
        QCOMPARE(item->boundingRect().size(), QSizeF(200, 100));
        QCOMPARE(item->transform().m11(), 2.0);
        QCOMPARE(item->transform().m22(), 1.0);
        QCOMPARE(item->sceneBoundingRect(), QRectF(20, 20, 400, 100));
        QVERIFY(!item->page()->mainFrame()->toPlainText().contains(QStringLiteral("junk")));
        // The drawing fills the item from its corner: green at both ends.
        const QImage shown = page.render(item);
        // Points 3 or 4 pixels inside two opposite corners: an unstretched drawing would end at x
        // = 200 and leave the second one white.
        QCOMPARE(QColor(shown.pixel(3, 3)), QColor(0, 0xc0, 0));
        QCOMPARE(QColor(shown.pixel(396, 96)), QColor(0, 0xc0, 0));

        // An edited row stretches the same view again.
        FileItem row = ScrivoFile::selectItemsById(item->id);
        row.width = 100;
        row.height = 200;
        // The scales come from the natural size and not from the previous stretch: 100 / 200 = 0.5
        // and 200 / 100 = 2. The last check shows that this call also stored the new height.
        item->applyRow(row, true);
        QCOMPARE(item->transform().m11(), 0.5);
        QCOMPARE(item->transform().m22(), 2.0);
        QCOMPARE(ScrivoFile::selectItemsById(item->id).height, 200);
    }

    void clickRunsTheScript_data()
    {
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<int>("runs");
        // The two directions are judged apart: (9, 9) is about 12.7 px from the press in a
        // straight line, farther than 12 px along one axis, yet it still counts as a click.
        QTest::newRow("9 px away") << QPointF(9, 9) << 1;
        QTest::newRow("12 px across") << QPointF(12, 0) << 0;
        QTest::newRow("12 px down") << QPointF(0, 12) << 0;
    }
    // A script run is recognised by the host being asked for a script object, which the factory
    // below counts. A click asks once, a drag not at all.
    void clickRunsTheScript()
    {
        QFETCH(QPointF, offset);
        QFETCH(int, runs);
        SvgPage page(QStringLiteral("click"));
        test::RecordingSceneHost host;
        int pages = 0;
        host.scriptObjectFactory = [&pages](int, QObject *) {
            ++pages;
            return nullptr;
        };
        page.file(QStringLiteral("images/r.svg"), svgitemTestRect);
        SVGItem *item = page.item(QStringLiteral("images/r.svg"), 200, 100,
                                  {{QStringLiteral("script"), QStringLiteral("var clicked = 1;")}});
        QVERIFY(item);
        // The item covers x 20 to 220 and y 20 to 120, so press and release fall inside it in all
        // three rows; the distance decides, not leaving the item.
        const QPointF at(60, 60);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at + offset, at);
        QCOMPARE(pages, runs);
        // A click brings the press state back to 0, while a release after a drag leaves it at 1.
        QCOMPARE(item->pressState(), runs ? 0 : 1);
    }

    // Czech text in a UTF-8 file looks exactly like the same text written as
    // character references.
    // The drawing shows pictures of the document's media and of the program's
    // loopback server, and asks nothing of elsewhere: neither files outside the
    // media nor other addresses.
    void drawingReachesOnlyItsMediaAndTheLoopbackServer()
    {
        SvgPage page(QStringLiteral("network"));
        // Black squares on the white ground of the drawing make a loaded picture visible to
        // darkPixels.
        QImage black(20, 20, QImage::Format_RGB32);
        black.fill(Qt::black);
        // The picture really exists and can be read, so its absence from the drawing can't be put
        // down to a wrong path.
        const QString secret = test::TestEnv::freshDir(QStringLiteral("outside")) + QStringLiteral("/secret.png");
        QVERIFY(black.save(secret));
        QVERIFY(black.save(page.media + QStringLiteral("/images/inside.png")));
        // Both listeners record the paths asked of them; they differ in that the port of server
        // alone is announced as the loopback server's.
        test::CountingListener outsider;
        test::CountingListener server;
        setLoopbackServerPort(server.serverPort());
        // The outside picture takes x 0 to 20 and the one from the media x 60 to 80, both above y
        // = 20. The two network pictures start at y = 25, below the strips examined later, which
        // are 22 high. The arg call with four strings fills the places in one pass, so a percent
        // sign inside an address is not taken for another place.
        page.file(QStringLiteral("images/pictures.svg"),
                  QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                                 "width=\"100\" height=\"40\"><rect width=\"100\" height=\"40\" fill=\"white\"/>"
                                 "<image xlink:href=\"%1\" x=\"0\" width=\"20\" height=\"20\"/>"
                                 "<image xlink:href=\"%2\" x=\"60\" width=\"20\" height=\"20\"/>"
                                 "<image xlink:href=\"%3own.png\" y=\"25\" width=\"10\" height=\"10\"/>"
                                 "<image xlink:href=\"%4other.png\" y=\"25\" x=\"20\" width=\"10\" height=\"10\"/>"
                                 "</svg>")
                      .arg(QUrl::fromLocalFile(secret).toString(),
                           QUrl::fromLocalFile(page.media + QStringLiteral("/images/inside.png")).toString(),
                           server.url(), outsider.url())
                      .toUtf8());
        SVGItem *item = page.item(QStringLiteral("images/pictures.svg"), 100, 40);
        QVERIFY(item);
        // Pictures load after the item is created, so this is retried. It has to come before the
        // checks that something is absent, which would pass trivially while nothing had loaded
        // yet. The strip is the right half, where just the media picture lies.
        QTRY_VERIFY(darkPixels(page.render(item).copy(50, 0, 50, 22)) > 0);
        QTRY_COMPARE(server.paths(), QStringList{QStringLiteral("/own.png")});
        // Put back before the last checks, since a failed check leaves the function at once and
        // would carry the port into the next test.
        setLoopbackServerPort(0);
        QCOMPARE(darkPixels(page.render(item).copy(0, 0, 50, 22)), 0);
        QVERIFY(outsider.paths().isEmpty());
    }

    void czechTextIsDrawnAsWritten()
    {
        SvgPage page(QStringLiteral("czech"));
        QByteArray references;
        // Characters below 128 stay as they are, others become decimal references: ř, U+0159,
        // turns into "&#345;". The file is then plain ASCII and reads the same in UTF-8 and
        // Latin-1, which makes it the measure for the other two.
        for (const QChar c : czech())
            references += c.unicode() < 128 ? QByteArray(1, char(c.unicode()))
                                            : "&#" + QByteArray::number(c.unicode()) + ';';
        page.file(QStringLiteral("images/utf8.svg"),
                  textSvg("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", czech().toUtf8()));
        page.file(QStringLiteral("images/plain.svg"), textSvg("<?xml version=\"1.0\"?>\n", references));
        page.file(QStringLiteral("images/nodecl.svg"), textSvg(QByteArray(), czech().toUtf8()));
        SVGItem *utf8 = page.item(QStringLiteral("images/utf8.svg"), 420, 40);
        SVGItem *plain = page.item(QStringLiteral("images/plain.svg"), 420, 40);
        SVGItem *undeclared = page.item(QStringLiteral("images/nodecl.svg"), 420, 40);
        QVERIFY(utf8 && plain && undeclared);
        QCOMPARE(utf8->page()->mainFrame()->toPlainText().trimmed(), czech());
        // The three items lie at the same place and render() draws the scene, so one at a time may
        // be visible.
        plain->hide();
        undeclared->hide();
        const QImage written = page.render(utf8);
        utf8->hide();
        plain->show();
        const QImage referenced = page.render(plain);
        plain->hide();
        undeclared->show();
        const QImage bare = page.render(undeclared);
        // Without this, three blank pictures would compare as equal and the test would pass.
        QVERIFY(darkPixels(referenced) > 200);
        QCOMPARE(written, referenced);
        QCOMPARE(bare, referenced);
    }

    // A missing file of the document's author is asked for once; meanwhile the
    // item shows a checkerboard at the row's size, and loads when it arrives.
    void pendingDownloadShowsCheckerboard()
    {
        SvgPage page(QStringLiteral("pending"));
        int asked = 0;
        // The hook holds this by reference, so assigning a new value later changes its reply
        // without installing it again.
        int answer = ItemFileDownloadStarted;
        ItemMediaHooks hooks;
        hooks.ensureDocFile = [&asked, &answer](const QString &, const QString &, unsigned, int, const QList<int> &) {
            ++asked;
            return answer;
        };
        // Must come before the item is created: creation already asks for the file, as the count
        // of 1 right after it shows.
        setItemMediaHooks(hooks);
        SVGItem *item = page.item(QStringLiteral("images/later.svg"), 80, 60);
        QVERIFY(item);
        QCOMPARE(asked, 1);
        QVERIFY(item->isDownloadPending());
        QCOMPARE(item->sceneBoundingRect().size(), QSizeF(80, 60));
        const QImage hatch = page.render(item);
        QSet<QRgb> colours;
        for (int y = 0; y < hatch.height(); ++y)
            for (int x = 0; x < hatch.width(); ++x)
                colours.insert(hatch.pixel(x, y));
        // A plain fill would give one colour; a checkerboard needs at least two.
        QVERIFY(colours.size() >= 2);
        // Loading again while pending asks nothing.
        item->loadSvg();
        QCOMPARE(asked, 1);

        // The file has to be in place and the reply changed before refresh(), which asks again and
        // then loads.
        page.file(QStringLiteral("images/later.svg"), svgitemTestRect);
        answer = ItemFileInDocumentFolder;
        item->refresh();
        // The hook refers to the local variables asked and answer, so it must be gone before the
        // function ends. Removing it ahead of the checks covers a failing check too.
        setItemMediaHooks(ItemMediaHooks());
        QVERIFY(!item->isDownloadPending());
        // Once loaded, the natural size takes over as bounding rectangle, and the scales 80 / 200
        // = 0.4 and 60 / 100 = 0.6 keep the item at the row's size.
        QCOMPARE(item->boundingRect().size(), QSizeF(200, 100));
        QCOMPARE(item->sceneBoundingRect().size(), QSizeF(80, 60));
    }

    // Whatever the file holds, nothing is drawn outside the item's box. A
    // drawing with a document type subset (as older Illustrator exports write,
    // entities used in attributes) is drawn as the drawing, no stray "]>"; one
    // that navigates away by script, or that does not render (an entity bomb,
    // nesting too deep for the engine, markup that is no drawing), shows the
    // item's empty view at the row's size, not the engine's error page.
    void drawingStaysInItsBox_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("navigates");
        QTest::addColumn<bool>("drawn");
        // The green rectangle is a valid drawing, so green in the result would mean the view still
        // shows it after the script tried to leave.
        QTest::newRow("script navigation")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                          "<rect width=\"200\" height=\"100\" fill=\"#00c000\"/>"
                          "<script>window.location.href = 'neznamy:nikam';</script></svg>")
            << true << false;
        // Both the namespace and the colour come from entities: if they were not expanded, the
        // root would be no SVG element and the fill no colour.
        QTest::newRow("document type subset")
            << QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                          "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                          "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" [\n"
                          "\t<!ENTITY ns_svg \"http://www.w3.org/2000/svg\">\n"
                          "\t<!ENTITY zelena \"#00c000\">\n]>\n"
                          "<svg version=\"1.1\" xmlns=\"&ns_svg;\" width=\"200\" height=\"100\">"
                          "<rect width=\"200\" height=\"100\" fill=\"&zelena;\"/></svg>")
            << false << true;
        QTest::newRow("hand-written, no namespace")
            << QByteArray("<svg width=\"200\" height=\"100\"><rect width=\"200\" height=\"100\" fill=\"#00c000\"/></svg>")
            << false << true;
        // Ten letters in l0, and each further level repeats the one below ten times, so l9 would
        // expand to 10^10 characters.
        QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY l0 \"zzzzzzzzzz\">\n";
        for (int i = 1; i < 10; ++i)
            bomb += "<!ENTITY l" + QByteArray::number(i) + " \"" + QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10)
                    + "\">\n";
        bomb += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                "<rect width=\"200\" height=\"100\" fill=\"#00c000\"/><text y=\"50\">&l9;</text></svg>";
        QTest::newRow("entity bomb") << bomb << false << false;
        // The tags are balanced and the rectangle is valid, which leaves the depth of 100000
        // groups as the sole reason for not drawing it.
        QTest::newRow("deep nesting")
            << (QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">")
                + QByteArray("<g>").repeated(100000) + "<rect width=\"200\" height=\"100\" fill=\"#00c000\"/>"
                + QByteArray("</g>").repeated(100000) + "</svg>")
            << false << false;
        // A paragraph of 900 x 600 is far larger than the row's 100 x 50 and would spill over the
        // page if it were laid out.
        QTest::newRow("no drawing")
            << QByteArray("<p style=\"width:900px;height:600px;background:#00c000\">ne obrázek</p>") << false << false;
    }
    void drawingStaysInItsBox()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, navigates);
        QFETCH(bool, drawn);
        SvgPage page(QStringLiteral("box"));
        page.file(QStringLiteral("images/b.svg"), bytes);
        SVGItem *item = page.item(QStringLiteral("images/b.svg"), 100, 50);
        QVERIFY(item);
        if (navigates) {
            // The navigation the script asked for has been tried.
            QSignalSpy finished(item->page(), &QWebPage::loadFinished);
            // The spy sees just signals sent after it was made, that is, after the item was
            // created. processEvents() then handles what was queued along with the signal before
            // the item is judged.
            QVERIFY(finished.wait(10000));
            QCoreApplication::processEvents();
        }
        QCOMPARE(item->sceneBoundingRect(), QRectF(20, 20, 100, 50));
        const QString text = item->page()->mainFrame()->toPlainText();
        QVERIFY2(!text.contains(QStringLiteral("]>")), qPrintable(text.left(200)));
        // The empty view has no text at all, so words of an error page or of the markup itself
        // would show up here.
        if (!drawn)
            QCOMPARE(text.trimmed(), QString());
        QImage image(900, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&image);
            page.scene->render(&p, QRectF(0, 0, 900, 700), QRectF(0, 0, 900, 700));
        }
        int green = 0;
        // Every third pixel in both directions is enough, 300 x 234 samples instead of 630000. The
        // box then holds 33 x 17 = 561 of them, so asking for more than 400 green ones leaves room
        // for blurred edges and still demands most of the area.
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) {
                if (QRect(20, 20, 100, 50).contains(x, y))
                    green += image.pixel(x, y) == qRgb(0, 0xc0, 0) ? 1 : 0;
                else
                    QVERIFY2(image.pixel(x, y) == qRgb(255, 255, 255), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        // Drawn: the drawing's green fills the box; not drawn: none of it shows.
        if (drawn)
            QVERIFY2(green > 400, qPrintable(QString::number(green)));
        else
            QCOMPARE(green, 0);
    }

    void contextMenuEntries()
    {
        SvgPage page(QStringLiteral("menu"));
        page.file(QStringLiteral("images/r.svg"), svgitemTestRect);
        SVGItem *item = page.item(QStringLiteral("images/r.svg"), 200, 100);
        QVERIFY(item);
        // Has to run before contextMenu() is read, since the entries are taken from the menu it
        // prepares.
        item->showContextMenu(nullptr);
        QStringList texts;
        for (QAction *a : item->contextMenu()->actions())
            if (!a->isSeparator())
                texts << a->text();
        // The order counts, while separators were left out above. The hide and unhide texts are
        // taken from the item's own actions, so for these two just the position is tested, not the
        // wording.
        QCOMPARE(texts, (QStringList{QStringLiteral("Posunout nahoru"), QStringLiteral("Do horní vrstvy"),
                                     QStringLiteral("Do střední vrstvy"), QStringLiteral("Do spodní vrstvy"),
                                     QStringLiteral("Posunout dolů"), QStringLiteral("Uzamknout"),
                                     QStringLiteral("Odemknout"), QStringLiteral("Neukládat změnu pozice"),
                                     item->hideAction->text(), item->unhideAction->text(),
                                     QStringLiteral("JavaScript..."), QStringLiteral("Vlastnosti...")}));
    }
};

ZT_TEST_MAIN(TestSvgItem)
#include "tst_svgitem.moc"
