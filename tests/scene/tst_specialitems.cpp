// QR codes, formulas and 3D models on a page: the QR page as its prop says,
// scaled into the row's box and rebuilt only when its look changes, its button
// going to the system handler; formulas drawn in their colours, wider on
// zooming in up to 1000 pixels, the error picture of bad markup; the 3D model's
// viewer fed through its bridge, the preview after the first frame, and the
// messages of missing files.
// test-needs: xvfb

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "config/debuglog.h"
#include "common/webviews/openfiles.h"
#include "document/records/embeddedsource.h"
#include "scene/items/media/codeqritem.h"
#include "scene/items/media/mathmlitem.h"
#include "scene/items/media/model3ditem.h"
#include "scene/loading/pageitemfactory.h"
#include "common/webviews/loopbackserver.h"
#include "support/tinyglb.h"

#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QMessageBox>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>

using namespace zt;
using scenefixture::Page;

namespace {

// Page with a media folder of its own, from which the tests build their scene items. The item is
// built from the row in the database, so both hold the same values when a test starts.
struct ItemsPage : Page {
    QString media;
    explicit ItemsPage(const QString &name) : Page(name)
    {
        // The folder is named after the whole file name with its ending, so a document x.zt gets
        // x.zt.files.
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media + QStringLiteral("/images"));
        // This directory is set outside the object, so the destructor clears it again and the next
        // page starts without it.
        setCurrentDocumentDir(media, 0);
    }
    ~ItemsPage() { setCurrentDocumentDir(QString(), 0); }

    // Inserts a row, reads it back by its id and lets the factory build the item. Place, size,
    // layer, type and source are put in after the caller's columns and replace equal keys, so a
    // "left" in more has no effect. The result is null when the factory builds another type than
    // Item.
    template <class Item>
    Item *item(const QString &type, const QString &src, int w, int h, const QVariantMap &more = QVariantMap())
    {
        QVariantMap c = more;
        c.insert(QStringLiteral("type"), type);
        c.insert(QStringLiteral("src"), src);
        c.insert(QStringLiteral("left"), 20);
        c.insert(QStringLiteral("top"), 30);
        c.insert(QStringLiteral("width"), w);
        c.insert(QStringLiteral("height"), h);
        c.insert(QStringLiteral("layer"), 65);
        const int id = scenefixture::insertRow(pageId, c);
        return dynamic_cast<Item *>(createSceneItem(scene.get(), ScrivoFile::selectItemsById(id)));
    }
};

// True if at least one pixel has exactly this red, green and blue; alpha is masked off on both
// sides. Blended edge pixels do not count, so a hit needs a fully coloured pixel. An empty picture
// gives false.
bool hasColour(const QPixmap &pixmap, QRgb colour)
{
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

const char kFraction[] = "<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>";

} // namespace

// All tests run in one process. Those that replace a global hook (URL handler, server address,
// viewer page, debug setting) put it back in their last lines, since the following tests would
// otherwise work with it.
class TestSpecialItems : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a prop, its words joined by |, with what the page must show. A margin that is
    // absent or not a number gives 8px, and margin:0 gives no margin style at all. The bottom
    // margin appears only without the button: "NoButOpen|margin:3" has 3px at both places, while
    // the first row has none below.
    void qrPageFollowsProp_data()
    {
        QTest::addColumn<QString>("prop");
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("marginLeft");
        QTest::addColumn<QString>("marginBottom");
        QTest::newRow("all") << QString() << true << true << "8px" << "";
        QTest::newRow("bare code") << "NoSrcAbove|NoButOpen|margin:0" << false << false << "" << "";
        QTest::newRow("no button") << "NoButOpen" << true << false << "8px" << "8px";
        QTest::newRow("margin not a number") << "margin:x" << true << true << "8px" << "";
        QTest::newRow("margin 3") << "NoButOpen|margin:3" << true << false << "3px" << "3px";
    }
    void qrPageFollowsProp()
    {
        QFETCH(QString, prop);
        QFETCH(bool, text);
        QFETCH(bool, button);
        QFETCH(QString, marginLeft);
        QFETCH(QString, marginBottom);
        ItemsPage page(QStringLiteral("qrprop"));
        auto *item = page.item<CodeQRItem>(QStringLiteral("qr"), QStringLiteral("https://example.cz/a"), 100, 300,
                                           {{QStringLiteral("prop"), prop}});
        QVERIFY(item);
        QWebFrame *frame = item->page()->mainFrame();
        QCOMPARE(frame->findFirstElement(QStringLiteral("#t")).isNull(), !text);
        if (text)
            QCOMPARE(frame->findFirstElement(QStringLiteral("#t")).toPlainText(), QStringLiteral("https://example.cz/a"));
        QCOMPARE(frame->findFirstElement(QStringLiteral("input")).isNull(), !button);
        if (button)
            QCOMPARE(frame->findFirstElement(QStringLiteral("input")).attribute(QStringLiteral("value")),
                     QStringLiteral(" Otevřít "));
        // InlineStyle reads just the element's own style attribute. A margin the page does not
        // write is therefore an empty string here, not a computed 0px.
        const QWebElement svg = frame->findFirstElement(QStringLiteral("#s svg"));
        QVERIFY(!svg.isNull());
        QCOMPARE(svg.styleProperty(QStringLiteral("width"), QWebElement::InlineStyle), QStringLiteral("240px"));
        QCOMPARE(svg.styleProperty(QStringLiteral("margin-left"), QWebElement::InlineStyle), marginLeft);
        QCOMPARE(svg.styleProperty(QStringLiteral("margin-bottom"), QWebElement::InlineStyle), marginBottom);
        // The view takes the page's size and is scaled uniformly into the box.
        const QSizeF size = item->boundingRect().size();
        QVERIFY(size.width() >= 240);
        // The smaller ratio wins, so that the whole page fits the box. A page of 256 by 300 in
        // this box would give 100/256 = 0.39 and 300/300 = 1, and 0.39 would hold for both axes.
        const double s = std::min(100 / size.width(), 300 / size.height());
        QVERIFY(qAbs(item->transform().m11() - s) < 1e-9);
        QVERIFY(qAbs(item->transform().m22() - s) < 1e-9);
    }

    // Compares the build counter before and after row changes. The same row object is used
    // throughout, so each call differs from the one before in a single column.
    void qrRebuildsOnlyForItsLook()
    {
        ItemsPage page(QStringLiteral("qrrebuild"));
        auto *item = page.item<CodeQRItem>(QStringLiteral("qr"), QStringLiteral("https://example.cz/"), 200, 200);
        QVERIFY(item);
        // The count is taken as a base because building the item may already have made the page;
        // only the differences matter below.
        const int builds = item->pageBuilds();
        FileItem row = ScrivoFile::selectItemsById(item->id);
        // A move changes nothing inside the page, so the counter has to stand still although the
        // new position reaches the database.
        row.left = 50;
        item->applyRow(row, true);
        QCOMPARE(item->pageBuilds(), builds);
        QCOMPARE(ScrivoFile::selectItemsById(item->id).left, 50);
        // The row holds the colour with its alpha first; the page must carry it as a CSS colour
        // without alpha, #ff0000.
        row.penColor = QStringLiteral("#ffff0000");
        item->applyRow(row, true);
        QCOMPARE(item->pageBuilds(), builds + 1);
        QCOMPARE(ScrivoFile::selectItemsById(item->id).penColor, QStringLiteral("#ffff0000"));
        QVERIFY(item->page()->mainFrame()->toHtml().contains(QLatin1String("color: #ff0000;")));
        // The second change of look adds exactly one more build, hence two above the base.
        row.src = QStringLiteral("https://example.cz/b");
        item->applyRow(row, true);
        QCOMPARE(item->pageBuilds(), builds + 2);
        QCOMPARE(ScrivoFile::selectItemsById(item->id).src, QStringLiteral("https://example.cz/b"));
    }

    // A QR code holds at most 2953 bytes, and lower-case letters need the byte mode, so 8000 of
    // them cannot be encoded. The page is still built, with its button but without an svg.
    void qrTooLongShowsNoCode()
    {
        ItemsPage page(QStringLiteral("qrlong"));
        auto *item = page.item<CodeQRItem>(QStringLiteral("qr"), QString(8000, QLatin1Char('x')), 100, 100);
        QVERIFY(item);
        QVERIFY(item->page()->mainFrame()->findFirstElement(QStringLiteral("#s svg")).isNull());
        QVERIFY(!item->page()->mainFrame()->findFirstElement(QStringLiteral("input")).isNull());
    }

    void qrButtonOpensThroughTheSystemHandler()
    {
        ItemsPage page(QStringLiteral("qropen"));
        QList<QUrl> handed;
        // Takes the place of the real system handler, so no browser opens; returning true reports
        // the address as opened.
        setSystemUrlHandlerForTest([&handed](const QUrl &url) {
            handed << url;
            return true;
        });
        auto *item = page.item<CodeQRItem>(QStringLiteral("qr"), QStringLiteral("https://example.cz/x?y=1"), 200, 200);
        QVERIFY(item);
        QSignalSpy done(item, &CodeQRItem::done);
        // The click is made by script inside the page, as a user's click would reach it. The wait
        // after it runs the event loop in case the address is handed on later.
        item->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.querySelector('input').click()"));
        QTRY_COMPARE(handed.size(), 1);
        QCOMPARE(handed.first(), QUrl(QStringLiteral("https://example.cz/x?y=1")));
        QCOMPARE(done.count(), 1);

        // Anything but a web address asks first; refused, nothing is handed on.
        FileItem row = ScrivoFile::selectItemsById(item->id);
        row.src = QStringLiteral("smb://server/share");
        item->applyRow(row, true);
        // The answerer has to exist before the click, because a modal box holds up the code that
        // opens it until somebody closes it.
        test::ModalAnswerer refuse([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->done(QMessageBox::No);
        });
        item->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.querySelector('input').click()"));
        // Waiting for the question first gives the two unchanged counts their meaning: they are
        // read after the refusal, not before the click has had any effect.
        QTRY_COMPARE(refuse.answered(), 1);
        QCOMPARE(handed.size(), 1);
        QCOMPARE(done.count(), 1);
        // Drops the handler while the list it refers to still exists.
        setSystemUrlHandlerForTest({});
    }

    // The brush colour fills the background and the pen colour draws the formula. One item is
    // asked for growing widths and then a small one, so the order of the calls matters for the
    // cached width.
    void formulaColoursAndWidth()
    {
        ItemsPage page(QStringLiteral("formula"));
        auto *item = page.item<MathMLItem>(QStringLiteral("mathml"), QLatin1String(kFraction), 40, 60,
                                           {{QStringLiteral("brush_color"), QStringLiteral("#ff00ff00")},
                                            {QStringLiteral("pen_color"), QStringLiteral("#ffff0000")}});
        QVERIFY(item);
        const QPixmap small = item->formulaPixmap(10);
        QVERIFY(!small.isNull());
        QVERIFY(hasColour(small, 0x00ff00));
        QVERIFY(hasColour(small, 0xff0000));
        // Yellow is the background of the error picture, so its absence shows that the markup
        // itself was drawn.
        QVERIFY(!hasColour(small, 0xffff00));
        // Zooming in draws it wider, never beyond 1000 pixels; zooming out keeps it.
        const QPixmap wide = item->formulaPixmap(400);
        QVERIFY(wide.width() >= 400);
        // The request for 5000 is cut to 1000; the 50 pixels on top leave room for a result
        // slightly wider than asked.
        QVERIFY(item->formulaPixmap(5000).width() <= 1000 + 50);
        // At this point the cache holds the picture of the largest request. Asking for 50 must
        // reuse it instead of replacing it with a smaller one.
        const int cached = item->cachedPictureWidth();
        item->formulaPixmap(50);
        QCOMPARE(item->cachedPictureWidth(), cached);

        // Invalid colour texts give white and black.
        auto *plain = page.item<MathMLItem>(QStringLiteral("mathml"), QLatin1String(kFraction), 40, 60,
                                            {{QStringLiteral("brush_color"), QStringLiteral("nonsense")}});
        const QPixmap p = plain->formulaPixmap(10);
        QCOMPARE(QColor(p.toImage().pixel(0, 0)), QColor(Qt::white));
        QVERIFY(hasColour(p, 0x000000));
    }

    // The wanted width of 0 leaves the picture at 300 pixels or less; with 500 the bound is
    // max(300, 500) = 500.
    void formulaErrorPicture_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<int>("wanted");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("unclosed") << QStringLiteral("<math><mi>a</math>") << 0;
        QTest::newRow("wide") << QStringLiteral("<math><mi>a") << 500;
    }
    void formulaErrorPicture()
    {
        QFETCH(QString, src);
        QFETCH(int, wanted);
        // Draws without any item or page. Both colour texts are empty, yet the picture is yellow
        // with red, so the error picture brings its own colours.
        const QPixmap picture = renderMathML(-1, src, QString(), QString(), wanted);
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() <= std::max(300, wanted));
        QCOMPARE(QColor(picture.toImage().pixel(0, 0)), QColor(Qt::yellow));
        QVERIFY(hasColour(picture, 0xff0000));
        // Markup that cannot be read has no size of its own and gets the fixed square of 300.
        QCOMPARE(mathMLSizeHint(src), QSize(300, 300));
    }

    // A formula nested past the limit is not read: the item shows its error
    // picture and the debug log names the item.
    void deepFormulaShowsItsErrorAndIsLogged()
    {
        // The setting has to be in place before the formula is drawn, as the log line checked
        // below comes from that drawing.
        zt::test::TestEnv::writeIni("[ztcfg]\r\ndebug=1\r\n");
        zt::resetDebugLogForTest();
        // The markup is well formed, each mrow being closed again, so the depth alone can be the
        // reason for the refusal: 6000 levels against the 256 named in the log.
        const QString deep = QStringLiteral("<math>") + QStringLiteral("<mrow>").repeated(6000) + QLatin1Char('x')
            + QStringLiteral("</mrow>").repeated(6000) + QStringLiteral("</math>");
        ItemsPage page(QStringLiteral("deepformula"));
        auto *item = page.item<MathMLItem>(QStringLiteral("mathml"), deep, 40, 60);
        QVERIFY(item);
        const QPixmap picture = item->formulaPixmap(10);
        QVERIFY(!picture.isNull());
        QCOMPARE(QColor(picture.toImage().pixel(0, 0)), QColor(Qt::yellow));
        QVERIFY(hasColour(picture, 0xff0000));
        QCOMPARE(mathMLSizeHint(deep), QSize(300, 300));
        zt::resetDebugLogForTest();
        QFile log(zt::test::TestEnv::programDir() + QStringLiteral("/debug.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.contains(QStringLiteral("formula of item %1 not shown, nested deeper than 256 levels").arg(item->id)),
                 qPrintable(text));
        // Removes debug=1 again, which the following tests would otherwise find in the ini.
        zt::test::TestEnv::removeIni();
        zt::resetDebugLogForTest();
    }

    // Pictures are told apart by a key made from the look. The key ignores the box width and the
    // letter case of colours, so a and b share it, and it ends with the markup.
    void formulaKeyAndRowChanges()
    {
        ItemsPage page(QStringLiteral("formulakey"));
        auto *a = page.item<MathMLItem>(QStringLiteral("mathml"), QLatin1String(kFraction), 40, 60,
                                        {{QStringLiteral("pen_color"), QStringLiteral("#FFFF0000")}});
        auto *b = page.item<MathMLItem>(QStringLiteral("mathml"), QLatin1String(kFraction), 80, 60,
                                        {{QStringLiteral("pen_color"), QStringLiteral("#ffff0000")}});
        QCOMPARE(a->pictureKey(), b->pictureKey());
        QVERIFY(a->pictureKey().endsWith(QLatin1String(kFraction)));
        const QSize hint = mathMLSizeHint(QLatin1String(kFraction));
        // The height must exceed a quarter of the width, in whole numbers: a hint 40 wide has to
        // be at least 11 high.
        QVERIFY(hint.width() > 0 && hint.height() > hint.width() / 4);

        // Fills the cache first; otherwise the check after the next change could not show that the
        // picture was kept.
        a->formulaPixmap(40);
        FileItem row = ScrivoFile::selectItemsById(a->id);
        // A prop change is saved but does not touch the drawn look, so the picture survives it.
        row.prop = QStringLiteral("NoFill");
        a->applyRow(row, true);
        QVERIFY(a->hasCachedPicture());
        QCOMPARE(ScrivoFile::selectItemsById(a->id).prop, QStringLiteral("NoFill"));
        // The brush is part of the look: the key changes and the next picture is drawn with the
        // new blue background.
        row.brushColor = QStringLiteral("#ff0000ff");
        a->applyRow(row, true);
        QVERIFY(a->pictureKey() != b->pictureKey());
        QVERIFY(hasColour(a->formulaPixmap(40), 0x0000ff));
    }

    // The row belongs to another user, so edit() must stop at a message naming the owner and leave
    // the markup as it was.
    void formulaOfAnotherUser()
    {
        ItemsPage page(QStringLiteral("formulaowner"));
        auto *item = page.item<MathMLItem>(QStringLiteral("mathml"), QLatin1String(kFraction), 40, 60,
                                           {{QStringLiteral("created_by"), QStringLiteral("pupil")}});
        test::ModalAnswerer refusal([](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->accept();
        });
        item->edit();
        QCOMPARE(refusal.titles(), QStringList{QStringLiteral("Nelze měnit")});
        QCOMPARE(refusal.texts(), QStringList{QStringLiteral("Položka patří uživateli pupil")});
        QCOMPARE(ScrivoFile::selectItemsById(item->id).src, QLatin1String(kFraction));
    }

    // A preview fits into 192 by 64, keeps its proportions and is never enlarged. 600 by 100 is
    // scaled by 0.32 to 192 by 32; 100 by 600 gives 10.67, rounded to 11, by 64; 1000 by 1 would
    // be 0.19 high and is held at 1.
    void previewSizes_data()
    {
        QTest::addColumn<QSize>("item");
        QTest::addColumn<QSize>("preview");
        QTest::newRow("wide") << QSize(600, 100) << QSize(192, 32);
        QTest::newRow("tall") << QSize(100, 600) << QSize(11, 64);
        QTest::newRow("small") << QSize(100, 50) << QSize(100, 50);
        QTest::newRow("thin") << QSize(1000, 1) << QSize(192, 1);
    }
    void previewSizes()
    {
        QFETCH(QSize, item);
        QFETCH(QSize, preview);
        QCOMPARE(Model3DItem::fitPreviewSize(item.width(), item.height()), preview);
    }

    // Only # with eight hex digits is read, and its first two, the alpha, are dropped. Everything
    // else gives white, even "red", which QColor itself would accept.
    void modelBackground_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rgb");
        QTest::newRow("alpha dropped") << "#80FF0000" << 0xFF0000;
        QTest::newRow("name") << "red" << 0xFFFFFF;
        QTest::newRow("empty") << "" << 0xFFFFFF;
        QTest::newRow("short") << "#FF000" << 0xFFFFFF;
    }
    void modelBackground()
    {
        QFETCH(QString, text);
        QFETCH(int, rgb);
        QCOMPARE(Model3DItem::backgroundOf(text), rgb);
    }

    // Both texts contain a back slash; the prefix :/PNG: marks the first as embedded data, which
    // must come back unchanged, while the second is stored with a forward slash.
    void embeddedPreviewKeepsItsBytes()
    {
        // Packed bytes may hold any of the symbols 1 to 127, the back slash too;
        // only a path has its separators turned.
        ItemsPage page(QStringLiteral("prevbytes"));
        const int id = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("model3d")}});
        QString preview = QStringLiteral(":/PNG:a\\b/c");
        QVERIFY(page.doc->setItemPrevImg(id, false, preview));
        QCOMPARE(ScrivoFile::selectItemsById(id).prevImg, QStringLiteral(":/PNG:a\\b/c"));
        QString path = QStringLiteral("images\\a.png");
        QVERIFY(page.doc->setItemPrevImg(id, false, path));
        QCOMPARE(ScrivoFile::selectItemsById(id).prevImg, QStringLiteral("images/a.png"));
    }

    void modelMissingFile()
    {
        ItemsPage page(QStringLiteral("modelmissing"));
        auto *item = page.item<Model3DItem>(QStringLiteral("model3d"), QStringLiteral("images/none.glb"), 300, 200,
                                            {{QStringLiteral("home"), 1}});
        QVERIFY(item);
        // The message is checked twice, as the item's own state and as text the user can see in
        // the page.
        QVERIFY(item->errorText().startsWith(QLatin1String("Nebyl nalezen soubor ")));
        QVERIFY(item->page()->mainFrame()->toPlainText().contains(QLatin1String("Nebyl nalezen soubor")));
        // A path that climbs out of the media folder names no file.
        auto *outside = page.item<Model3DItem>(QStringLiteral("model3d"), QStringLiteral("../p.zt"), 300, 200,
                                               {{QStringLiteral("home"), 1}});
        QVERIFY(outside->errorText().startsWith(QLatin1String("Nebyl nalezen soubor ")));
        // Without a model no frame is drawn, so nothing may be stored as a preview.
        QVERIFY(ScrivoFile::selectItemsById(item->id).prevImg.isEmpty());
    }

    // The menu of a model on the page; a model on a slide or in a detail
    // window offers none.
    void modelMenuOnlyOnThePage_data()
    {
        QTest::addColumn<bool>("outside");
        QTest::newRow("on the page") << false;
        QTest::newRow("outside the page") << true;
    }
    void modelMenuOnlyOnThePage()
    {
        QFETCH(bool, outside);
        ItemsPage page(QStringLiteral("modelmenu"));
        auto *item = page.item<Model3DItem>(QStringLiteral("model3d"), QStringLiteral("images/none.glb"), 300, 200,
                                            {{QStringLiteral("home"), 1}});
        QVERIFY(item);
        item->setOutsidePage(outside);
        QStringList entries;
        // An open menu runs its own event loop inside showContextMenu, so the reading is queued
        // beforehand. The timer fires within that loop, collects the entries and closes the menu,
        // which lets the call return.
        QTimer::singleShot(0, [&entries] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *action : menu->actions())
                    if (!action->isSeparator())
                        entries << action->text();
                menu->close();
            }
        });
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        item->showContextMenu(&event);
        // When no menu opens, the queued timer is still waiting. It fires here, finds no popup and
        // leaves the list empty, while that list still exists.
        QCoreApplication::processEvents();
        if (outside)
            QVERIFY(entries.isEmpty());
        else
            QCOMPARE(entries, (QStringList{QStringLiteral("Posunout nahoru"), QStringLiteral("Do horní vrstvy"),
                                           QStringLiteral("Do střední vrstvy"), QStringLiteral("Do spodní vrstvy"),
                                           QStringLiteral("Posunout dolů"), QStringLiteral("Uzamknout"),
                                           QStringLiteral("Odemknout"), QStringLiteral("Vytvořit fotoalbum..."),
                                           QStringLiteral("Vlastnosti...")}));
    }

    void modelInTheRealViewer()
    {
        // The viewer fetches the model relative to the address of the title on
        // the local server; here the media folder itself stands for it.
        ItemsPage page(QStringLiteral("modelviewer"));
        const QString base = QUrl::fromLocalFile(page.media + QLatin1Char('/')).toString();
        setLocalServerUrlProvider([base](int, const QString &, const QString &) { return base; });
        // The model file has to be on disk before the item is made, since a missing file leads to
        // the error message instead of the viewer.
        QFile model(page.media + QStringLiteral("/images/square.glb"));
        QVERIFY(model.open(QIODevice::WriteOnly));
        model.write(test::tinyGlb(Qt::red));
        model.close();
        auto *item = page.item<Model3DItem>(QStringLiteral("model3d"), QStringLiteral("images/square.glb"), 300, 200,
                                            {{QStringLiteral("brush_color"), QStringLiteral("#ff00ff00")}});
        QVERIFY(item);
        item->resize(300, 200);
        // The preview reaches the row only after the viewer has loaded and drawn, so the database
        // is polled for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!ScrivoFile::selectItemsById(item->id).prevImg.isEmpty(), 20000);
        const QImage preview = imageFromEmbeddedSource(ScrivoFile::selectItemsById(item->id).prevImg);
        // 300 by 200 is limited by the height: 64/200 = 0.32, which gives 96 by 64. The middle is
        // therefore at 48, 32.
        QCOMPARE(preview.size(), QSize(96, 64));
        // The red square in the middle, the green background at the corner.
        const QColor middle(preview.pixel(48, 32));
        const QColor corner(preview.pixel(1, 1));
        // Ranges instead of exact colours leave room for the shading of a rendered 3D surface.
        QVERIFY2(middle.red() > 100 && middle.green() < 80, qPrintable(middle.name()));
        QVERIFY2(corner.green() > 200 && corner.red() < 50, qPrintable(corner.name()));
        setLocalServerUrlProvider({});
    }

    void modelPreviewAfterFirstFrame()
    {
        // The stand-in viewer draws on a 2D canvas and reports its first frame
        // as the real one does.
        Model3DItem::setViewerPageForTests(QStringLiteral(
            "<!DOCTYPE html><html><body style='margin:0'><canvas id='c'></canvas><script>"
            "function showMsg(t){} function showClickArrows(){document.body.setAttribute('data-arrows','1');}"
            "function initHaveFile(){var c=document.getElementById('c');c.width=window.innerWidth;"
            "c.height=window.innerHeight;var g=c.getContext('2d');g.fillStyle='#0000ff';"
            "g.fillRect(0,0,c.width,c.height);document.body.setAttribute('data-model',"
            "objectZT.getStringVariable());objectZT.f();}</script></body></html>"));
        ItemsPage page(QStringLiteral("modelpreview"));
        QFile model(page.media + QStringLiteral("/images/m.glb"));
        QVERIFY(model.open(QIODevice::WriteOnly));
        model.write("glTF");
        model.close();
        // The source is written with a back slash on purpose; the bridge must hand the viewer
        // images/m.glb, and the background without its alpha.
        auto *item = page.item<Model3DItem>(QStringLiteral("model3d"), QStringLiteral("images\\m.glb"), 600, 100,
                                            {{QStringLiteral("brush_color"), QStringLiteral("#ff00ff00")}});
        QVERIFY(item);
        QVERIFY(item->errorText().isEmpty());
        QCOMPARE(item->bridge().modelPath, QStringLiteral("images/m.glb"));
        QCOMPARE(item->bridge().background, 0x00ff00);
        QTRY_VERIFY(!ScrivoFile::selectItemsById(item->id).prevImg.isEmpty());
        const QImage preview = imageFromEmbeddedSource(ScrivoFile::selectItemsById(item->id).prevImg);
        QCOMPARE(preview.size(), QSize(192, 32));
        QCOMPARE(QColor(preview.pixel(96, 16)), QColor(Qt::blue));
        // The mark shows that the item called showClickArrows in the viewer.
        QCOMPARE(item->page()->mainFrame()->documentElement().findFirst(QStringLiteral("body")).attribute(
                     QStringLiteral("data-arrows")),
                 QStringLiteral("1"));

        // Another author's row shows the model but never writes the preview.
        auto *foreign = page.item<Model3DItem>(QStringLiteral("model3d"), QStringLiteral("images/m.glb"), 600, 100,
                                               {{QStringLiteral("created_by"), QStringLiteral("pupil")}});
        // Waits until the viewer of this item has got as far as the arrows. An empty preview read
        // earlier would prove nothing, because the first frame might still be on its way.
        QTRY_COMPARE(foreign->page()->mainFrame()->documentElement().findFirst(QStringLiteral("body")).attribute(
                         QStringLiteral("data-arrows")),
                     QStringLiteral("1"));
        QVERIFY(ScrivoFile::selectItemsById(foreign->id).prevImg.isEmpty());
        Model3DItem::setViewerPageForTests(QString());
    }
};

ZT_TEST_MAIN(TestSpecialItems)
#include "tst_specialitems.moc"
