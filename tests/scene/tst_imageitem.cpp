// Image items on a page: built from their rows by the item factory, drawn in
// the view's device pixels at every zoom with background scaling whose late
// results are dropped, clicks told from drags, transparent pixels that cannot
// be hit, image maps whose smaller region runs, the warnings of a picture that
// is still downloading, the owner-tinted symbol and the item's menu.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/webviews/openfiles.h"
#include "common/pictures/picturecache.h"
#include "common/pictures/scalecase.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/loading/pageloader.h"
#include "scene/items/itemimages.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/imageitem.h"
#include "scene/selection/itemtransformframe.h"
#include "scene/selection/resizehandleset.h"
#include "support/recordingscenehost.h"

#include <QDateTime>
#include <QFile>
#include <QGraphicsSceneHoverEvent>
#include <QMenu>
#include <QScopeGuard>

using namespace zt;
using scenefixture::Page;

namespace {

// This page works like the media page of the icon tests, with two differences: the images folder
// exists from the start, and a row counts as made only when the factory returns an ImageItem. The
// document directory is again program-wide state, so one page at a time may hold it.
struct ImagePage : Page {
    QString media;
    explicit ImagePage(const QString &name) : Page(name)
    {
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media + QStringLiteral("/images"));
        setCurrentDocumentDir(media, 0);
    }
    ~ImagePage() { setCurrentDocumentDir(QString(), 0); }

    // The suffix of the path chooses the file format, and the folder has to exist already. A
    // failed save marks the test as failed but returns from this helper only, so the calling test
    // runs on to its own checks.
    void picture(const QString &relative, int w, int h, QColor colour = Qt::darkGreen)
    {
        // The format has an alpha channel, so a fill with Qt::transparent is really transparent in
        // the saved PNG and can be used by the hit tests.
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        QVERIFY(image.save(media + QLatin1Char('/') + relative));
    }
    // Null is a useful answer here: factoryRows relies on it to show that a row did not become a
    // still image. Tests that look at the queue must not use this helper, because it empties the
    // whole queue before it returns.
    ImageItem *item(const QVariantMap &columns)
    {
        QVariantMap c = columns;
        // A type given by the caller is kept, so text rows can pass through the same helper.
        c.insert(QStringLiteral("type"), c.value(QStringLiteral("type"), QStringLiteral("image")));
        const int id = scenefixture::insertRow(pageId, c);
        auto *made = dynamic_cast<ImageItem *>(createSceneItem(scene.get(), ScrivoFile::selectItemsById(id)));
        runPostprocessing();
        return made;
    }
};

QVariantMap geometry(int left, int top, int w, int h)
{
    return {{QStringLiteral("left"), left},
            {QStringLiteral("top"), top},
            {QStringLiteral("width"), w},
            {QStringLiteral("height"), h},
            {QStringLiteral("layer"), 65}};
}

// The map is taken by value, so the caller's map stays as it was and calls can be nested to build
// up a row. A key that is already there is replaced.
QVariantMap with(QVariantMap m, const QString &key, const QVariant &value)
{
    m.insert(key, value);
    return m;
}

// The event goes straight to the item without a pointer or a shown view. The position is in item
// coordinates, and the scene position is derived from it so that the two agree.
void hoverAt(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &at)
{
    QGraphicsSceneHoverEvent event(type);
    event.setPos(at);
    event.setScenePos(item->mapToScene(at));
    scene->sendEvent(item, &event);
}

// The scene position of the resize handle with the number; none without one.
QPointF handleAt(GraphicsFileItem *item, int number)
{
    ItemTransformFrame *frame = item->transformFrame();
    // An item has a frame only while it is selected, and a frame may stand without handles. The
    // point -1, -1 means "no such handle" and lies away from the corners that the tests expect.
    if (!frame || !frame->resizeHandles())
        return QPointF(-1, -1);
    for (const Rack *r : frame->resizeHandles()->handles())
        if (r->number() == number)
            return r->scenePos();
    return QPointF(-1, -1);
}

// The order of the menu is kept and separators are left out, so the list can be compared as a
// whole as well as searched.
QStringList entryTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

} // namespace

class TestImageItem : public QObject {
    Q_OBJECT

private slots:
    // Items wait for their pictures one per pass of the event loop; an item
    // queued again moves to the end and is refreshed once.
    void deferredLoadingOneItemPerPass()
    {
        ImagePage page(QStringLiteral("passes"));
        page.picture(QStringLiteral("images/a.png"), 40, 30);
        const QVariantMap row = with(with(geometry(0, 0, 40, 30), QStringLiteral("src"), QStringLiteral("images/a.png")),
                                     QStringLiteral("type"), QStringLiteral("image"));
        // The items are created by hand, since the page's own helper would run the queue to its
        // end and leave no passes to count.
        QList<ImageItem *> made;
        for (int i = 0; i < 3; ++i) {
            const int id = scenefixture::insertRow(page.pageId, row);
            made << dynamic_cast<ImageItem *>(createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id)));
            QVERIFY(made.last());
        }
        QCOMPARE(pendingPostprocessingCount(), 3);
        // The first item is already waiting, so the count stays at 3 and just the order changes,
        // from 0, 1, 2 to 1, 2, 0. That is why the item at index 1 is the first to show its
        // picture below.
        queuePostprocessing(made.first());
        QCOMPARE(pendingPostprocessingCount(), 3);
        QCoreApplication::processEvents();
        QCOMPARE(pendingPostprocessingCount(), 2);
        QCOMPARE(made.at(1)->displayState(), int(GraphicsFileProxyImageItem::ShowsPicture));
        // The first item was created first but now waits behind the other two. Had the second
        // queueing been ignored, it would show its picture already.
        QVERIFY(made.first()->displayState() != int(GraphicsFileProxyImageItem::ShowsPicture));
        QCoreApplication::processEvents();
        QCOMPARE(pendingPostprocessingCount(), 1);
        QTRY_COMPARE(pendingPostprocessingCount(), 0);
        QCOMPARE(made.first()->displayState(), int(GraphicsFileProxyImageItem::ShowsPicture));
    }

    void factoryRows()
    {
        ImagePage page(QStringLiteral("factory"));
        page.picture(QStringLiteral("images/a.png"), 40, 30);
        QVERIFY(page.item(with(geometry(0, 0, 40, 30), QStringLiteral("src"), QStringLiteral("images/a.png"))));
        // Animated pictures are no still images.
        QVERIFY(!page.item(with(geometry(0, 0, 40, 30), QStringLiteral("src"), QStringLiteral("images/a.gif"))));
        // A text row becomes its preview picture only where the document says so.
        QVariantMap text = with(geometry(0, 0, 40, 30), QStringLiteral("type"), QStringLiteral("text"));
        text.insert(QStringLiteral("prev_img"), QStringLiteral("images/a.png"));
        QVERIFY(!page.item(text));
        // The setting is read when an item is made, so the same columns have to be inserted and
        // built once more to see its effect.
        page.doc->setDocumentTxt2Img(true);
        ImageItem *shown = page.item(text);
        QVERIFY(shown);
        QCOMPARE(shown->displayState(), int(GraphicsFileProxyImageItem::ShowsPicture));
        QCOMPARE(shown->picture().size(), QSize(40, 30));
        // The item is drawn as a picture but is still a text row, so its menu offers to edit the
        // text and leaves out the change to a symbol.
        QVERIFY(entryTexts(shown->prepareContextMenu()).contains(QStringLiteral("Upravit text...")));
        QVERIFY(!entryTexts(shown->prepareContextMenu()).contains(QStringLiteral("Změnit na symbol")));
    }

    // The widget takes the device pixels, the item cancels the zoom: the picture
    // lands one pixel on one screen pixel and the item keeps its page size.
    void devicePixelsAtEveryZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("widget");
        // Halves round up: 101 x 0.5 = 50.5 gives 51 and 51 x 0.5 = 25.5 gives 26. Odd sizes are
        // used because an even one would not show the rounding.
        QTest::newRow("half, halves up") << 0.5 << QSize(51, 26);
        QTest::newRow("one") << 1.0 << QSize(101, 51);
        QTest::newRow("double") << 2.0 << QSize(202, 102);
    }
    void devicePixelsAtEveryZoom()
    {
        QFETCH(double, zoom);
        QFETCH(QSize, widget);
        ImagePage page(QStringLiteral("zoom"));
        page.picture(QStringLiteral("images/z.png"), 400, 200);
        // The zoom is set before the item exists, so the very first showing has to use it and no
        // later adaptation is involved.
        page.view->setTransform(QTransform::fromScale(zoom, zoom));
        ImageItem *item = page.item(with(geometry(10, 20, 101, 51), QStringLiteral("src"),
                                         QStringLiteral("images/z.png")));
        QVERIFY(item);
        QCOMPARE(item->pictureWidget()->size(), widget);
        // The view's zoom and the item's transform multiply to 1. At zoom 2 the widget of 202
        // pixels is scaled by 0.5 and covers 101 page units, which is the stored width.
        QCOMPARE(item->transform(), QTransform::fromScale(1 / zoom, 1 / zoom));
        // The smooth copy arrives at exactly the widget's size.
        QTRY_COMPARE(item->displayPicture().size(), widget);
        // The transform scales about the item's origin, so cancelling the zoom must not shift the
        // position that the row gave.
        QCOMPARE(item->pos(), QPointF(10, 20));
    }

    // Items in a shown view paint their pictures themselves: no item's widget
    // becomes a window of its own. One file shown by several items is decoded
    // once, and its sharp copy is made once per shown size.
    void shownWithoutWindowsAndSharedPictures()
    {
        ImagePage page(QStringLiteral("shared"));
        // The cache is one instance for the whole program. Pictures left in it by an earlier test
        // could otherwise serve this one and spoil the counts at the end.
        PictureCache::instance().clear();
        page.picture(QStringLiteral("images/s.png"), 300, 200, QColor(200, 30, 30));
        page.view->show();
        // Windows for embedded widgets would come up once the view is shown and painted, so the
        // checks below mean something only after the exposure.
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        QList<ImageItem *> items;
        // The first two places have the same size and the third is smaller, so three items need
        // one decoding and two sharp copies.
        const QList<QRect> places = {QRect(20, 20, 150, 100), QRect(200, 20, 150, 100), QRect(20, 200, 90, 60)};
        for (const QRect &r : places)
            items << page.item(with(geometry(r.x(), r.y(), r.width(), r.height()), QStringLiteral("src"),
                                    QStringLiteral("images/s.png")));
        for (ImageItem *item : items) {
            QVERIFY(item);
            QTRY_COMPARE(item->displayPicture().size(), item->pictureWidget()->size());
        }
        QCoreApplication::processEvents();
        for (ImageItem *item : items) {
            // Qt sets this attribute when a widget gets its native window. Together with the
            // missing window handle it shows that the picture widget serves for size and content
            // and has no window.
            QVERIFY(!item->pictureWidget()->testAttribute(Qt::WA_WState_Created));
            QVERIFY(!item->pictureWidget()->windowHandle());
            QCOMPARE(item->widget(), nullptr);
            // With no widget embedded nothing keeps the two sizes equal by itself, so the item has
            // to follow the size of its picture widget.
            QCOMPARE(item->size(), QSizeF(item->pictureWidget()->size()));
        }
        const QString file = page.media + QStringLiteral("/images/s.png");
        // Decodings are counted under the full path of the file, scalings under the source as the
        // row holds it, together with the size. Mixing the two keys up would look up an entry that
        // does not exist.
        QCOMPARE(PictureCache::instance().decodeCount(file), 1);
        const QString src = QStringLiteral("images/s.png");
        // Items 0 and 1 are both shown at 150 x 100, so a count of 1 proves that the second took
        // over the copy of the first.
        QCOMPARE(PictureCache::instance().scaleCount(src, items.at(0)->pictureWidget()->size()), 1);
        QCOMPARE(PictureCache::instance().scaleCount(src, items.at(2)->pictureWidget()->size()), 1);
        // What the view shows is the picture.
        page.view->centerOn(QPointF(95, 70));
        const QImage shot = page.view->viewport()->grab().toImage();
        const QPoint centre = page.view->mapFromScene(QPointF(95, 70));
        QCOMPARE(shot.pixelColor(centre), QColor(200, 30, 30));
    }

    // Both are shown stretched at once; a small picture's sharp copy at the
    // shown size is made before the view next paints (or from the event loop),
    // a large one's when the background scaling delivers it.
    void smallSharpAtOnceLargeStretchedFirst()
    {
        ImagePage page(QStringLiteral("steps"));
        PictureCache::instance().clear();
        page.picture(QStringLiteral("images/small.png"), 300, 200);
        page.picture(QStringLiteral("images/large.png"), 1400, 1000);
        ImageItem *small = page.item(with(geometry(0, 0, 150, 100), QStringLiteral("src"),
                                          QStringLiteral("images/small.png")));
        ImageItem *large = page.item(with(geometry(200, 0, 140, 100), QStringLiteral("src"),
                                          QStringLiteral("images/large.png")));
        QVERIFY(small && large);
        // No event has been processed since the items were made, so both still hold the picture at
        // its file size. Waiting here would let the sharp copies arrive and hide the first step.
        QCOMPARE(small->displayPicture().size(), QSize(300, 200));
        QCOMPARE(large->displayPicture().size(), QSize(1400, 1000));
        // The widget has the shown size from the start; just the picture inside is too large and
        // is stretched to fit.
        QCOMPARE(large->pictureWidget()->size(), QSize(140, 100));
        // The page view's next paint makes the small copy first.
        page.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        // Unlike update(), repaint() paints before it returns. The small copy can therefore be
        // checked right after it without waiting, while the large one needs the event loop to
        // deliver its result.
        page.view->viewport()->repaint();
        QCOMPARE(small->displayPicture().size(), QSize(150, 100));
        QTRY_COMPARE(large->displayPicture().size(), QSize(140, 100));
        const QString src = QStringLiteral("images/small.png");
        // The paint and the event loop are two ways to the same copy. A count of 1 shows that the
        // second did not make it again.
        QCOMPARE(PictureCache::instance().scaleCount(src, QSize(150, 100)), 1);
    }

    // A job that finishes after the zoom changed again is dropped.
    void lateScalingResultIsDropped()
    {
        ImagePage page(QStringLiteral("late"));
        page.picture(QStringLiteral("images/big.png"), 3000, 2000);
        // Building the item at zoom 1 asks for a copy at 1500 x 1000. The picture is this big so
        // that the scaling is likely to be still running when the zoom changes.
        ImageItem *item = page.item(with(geometry(0, 0, 1500, 1000), QStringLiteral("src"),
                                         QStringLiteral("images/big.png")));
        QVERIFY(item);
        page.view->setTransform(QTransform::fromScale(0.1, 0.1));
        // At zoom 0.1 the wanted size is 150 x 100. The job for 1500 x 1000 now belongs to a size
        // that nobody shows any more.
        item->adaptToZoom();
        QCOMPARE(item->pictureWidget()->size(), QSize(150, 100));
        QTRY_COMPARE(item->displayPicture().size(), QSize(150, 100));
        // The right copy has arrived, but the old job may still finish after it. The wait and the
        // extra pass give a late result time to come in, and the sizes must be the same
        // afterwards.
        QTest::qWait(300);
        QCoreApplication::processEvents();
        QCOMPARE(item->displayPicture().size(), QSize(150, 100));
        QCOMPARE(item->pictureWidget()->size(), QSize(150, 100));
    }

    void clickOrDrag_data()
    {
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("click");
        // Both axes are measured on their own. The straight distance for 9, 9 is about 12.7, yet
        // it is a click, while 10 on one axis is enough for a drag, whichever its sign.
        QTest::newRow("9 px both ways") << QPointF(9, 9) << true;
        QTest::newRow("10 px across") << QPointF(10, 0) << false;
        QTest::newRow("10 px down") << QPointF(0, -10) << false;
    }
    void clickOrDrag()
    {
        QFETCH(QPointF, offset);
        QFETCH(bool, click);
        ImagePage page(QStringLiteral("click"));
        page.picture(QStringLiteral("images/c.png"), 100, 100);
        QVariantMap row = with(geometry(100, 100, 100, 100), QStringLiteral("src"), QStringLiteral("images/c.png"));
        row.insert(QStringLiteral("href"), QStringLiteral("https://example.org/page"));
        ImageItem *item = page.item(row);
        QVERIFY(item);
        QList<QUrl> opened;
        // The handler takes the place of the system's browser, so the test sees the address and no
        // program is started.
        setSystemUrlHandlerForTest([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        const QPointF at(150, 150);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        // The last argument keeps the place of the press, so the item can measure the way from
        // there to the release point.
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at + offset, at);
        // The handler refers to the local list and must be taken out before the checks: a failed
        // QCOMPARE returns at once and would leave a handler pointing to a variable that is gone.
        setSystemUrlHandlerForTest(nullptr);
        QCOMPARE(opened.size(), click ? 1 : 0);
        // A click ends the press and brings the state back to 0. After a drag the release leaves
        // it at 1.
        QCOMPARE(item->pressState(), click ? 0 : 1);
    }

    // Links of items: web pages go out, files only from the media folder, a
    // strange scheme is asked about.
    void itemLinks()
    {
        ImagePage page(QStringLiteral("links"));
        page.picture(QStringLiteral("images/l.png"), 5, 5);
        QList<QUrl> opened;
        setSystemUrlHandlerForTest([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        QVERIFY(openItemLink(QStringLiteral("mailto:a@b.cz"), false));
        // The path is relative but climbs out of the media folder. The next line asks for the same
        // kind of file by a file address, and both are refused.
        QVERIFY(!openItemLink(QStringLiteral("../../etc/passwd"), false));
        QVERIFY(!openItemLink(QStringLiteral("file:///etc/passwd"), false));
        // A question would block the call in its own event loop, so the answerer has to be in
        // place before the strange scheme is tried. Rejecting the dialog makes the link fail.
        test::ModalAnswerer no([](QWidget *w) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        });
        QVERIFY(!openItemLink(QStringLiteral("javascript:alert(1)"), false));
        setSystemUrlHandlerForTest(nullptr);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:a@b.cz"))});
        // One question for three refused links shows that the two file links were turned down
        // without asking.
        QCOMPARE(no.answered(), 1);
    }

    void transparentPixelsCannotBeHit()
    {
        ImagePage page(QStringLiteral("hit"));
        page.picture(QStringLiteral("images/clear.png"), 50, 50, Qt::transparent);
        page.picture(QStringLiteral("images/solid.png"), 50, 50, Qt::blue);
        // The left 25 columns are opaque and the rest transparent, so one item has both a part
        // that can be hit and a part that cannot.
        QImage half(50, 50, QImage::Format_ARGB32);
        half.fill(Qt::transparent);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 25; ++x)
                half.setPixel(x, y, qRgba(200, 0, 0, 255));
        QVERIFY(half.save(page.media + QStringLiteral("/images/half.png")));
        ImageItem *clear = page.item(with(geometry(0, 0, 50, 50), QStringLiteral("src"),
                                          QStringLiteral("images/clear.png")));
        ImageItem *solid = page.item(with(geometry(100, 0, 50, 50), QStringLiteral("src"),
                                          QStringLiteral("images/solid.png")));
        ImageItem *halved = page.item(with(geometry(200, 0, 50, 50), QStringLiteral("src"),
                                           QStringLiteral("images/half.png")));
        QVERIFY(clear && solid && halved);
        QVERIFY(clear->shape().isEmpty());
        // The test points are the item's left edge plus a local x. For the half picture at 200 the
        // point 210 is column 10, which is opaque, and 240 is column 40, which is transparent.
        QVERIFY(!page.scene->items(QPointF(25, 25)).contains(clear));
        QVERIFY(page.scene->items(QPointF(125, 25)).contains(solid));
        QVERIFY(page.scene->items(QPointF(210, 25)).contains(halved));
        QVERIFY(!page.scene->items(QPointF(240, 25)).contains(halved));
    }

    // Of two overlapping click regions the smaller runs; the action of an image
    // target is its detail window.
    void smallerImageMapRegionRuns()
    {
        ImagePage page(QStringLiteral("maps"));
        // The image action ends in the scene host, and this one writes the call into its log
        // instead of opening a window. It is in force from its construction on and is not passed
        // to anything.
        test::RecordingSceneHost host;
        page.picture(QStringLiteral("images/m.png"), 100, 100);
        // The two targets stand at 300 and 320, clear of the picture that fills 0 to 100, so a
        // click on a region cannot hit a target directly.
        const int a = scenefixture::insertRow(page.pageId, with(with(geometry(300, 0, 10, 10), QStringLiteral("type"),
                                                                     QStringLiteral("image")),
                                                                QStringLiteral("src"), QStringLiteral("images/m.png")));
        const int b = scenefixture::insertRow(page.pageId, with(with(geometry(320, 0, 10, 10), QStringLiteral("type"),
                                                                     QStringLiteral("image")),
                                                                QStringLiteral("src"), QStringLiteral("images/m.png")));
        const int picture = scenefixture::insertRow(
            page.pageId, with(with(geometry(0, 0, 100, 100), QStringLiteral("type"), QStringLiteral("image")),
                              QStringLiteral("src"), QStringLiteral("images/m.png")));
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, action_group) "
                                 "values(?, ?, 0, ?, 0, '0')"));
        // The first region measures 90 x 90 and the second 20 x 20 inside it. The larger is
        // inserted first and both have the order number 0, so neither number can favour the
        // smaller one; its area has to.
        for (const auto &[region, target] : {std::pair<QString, int>{QStringLiteral("0,0;90,0;90,90;0,90"), a},
                                             {QStringLiteral("10,10;30,10;30,30;10,30"), b}}) {
            q.addBindValue(picture);
            q.addBindValue(region);
            q.addBindValue(QString::number(target));
            QVERIFY(q.exec());
        }
        // The items are made after the regions are stored, and the picture has read them by the
        // time the queue is empty. The item is then looked up by id, since the loop keeps no
        // pointers.
        for (int id : {a, b, picture})
            QVERIFY(createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id)));
        runPostprocessing();
        auto *item = dynamic_cast<ImageItem *>(page.scene->fileItemById(picture));
        QVERIFY(item);
        QCOMPARE(item->imageMaps.size(), 2);
        // The picture stands at 0, 0 in its natural size, so region and scene coordinates are the
        // same. The point 20, 20 lies in both regions, and b with 400 square pixels beats a with
        // 8100.
        const QPointF at(20, 20);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
        QCOMPARE(host.log.filter(QStringLiteral("showItemDetail")),
                 QStringList{QStringLiteral("showItemDetail %1").arg(b)});
        // The log is emptied so that the next check sees one entry. The point 70, 70 is outside
        // the small region, which leaves a as the target.
        host.log.clear();
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, QPointF(70, 70), QPointF(70, 70));
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, QPointF(70, 70),
                           QPointF(70, 70));
        QCOMPARE(host.log.filter(QStringLiteral("showItemDetail")),
                 QStringList{QStringLiteral("showItemDetail %1").arg(a)});
    }

    // Numbered regions open one detail window with one description per region
    // in their order, each with all its pairs (a sound included), starting at
    // the clicked one; a region whose only item has no detail window is left out.
    void numberedRegionsGiveOneDescriptionEach()
    {
        ImagePage page(QStringLiteral("numbered"));
        test::RecordingSceneHost host;
        page.picture(QStringLiteral("images/m.png"), 100, 100);
        auto row = [&](const QString &type, int left) {
            return scenefixture::insertRow(page.pageId, with(with(geometry(left, 0, 10, 10), QStringLiteral("type"), type),
                                                             QStringLiteral("src"), QStringLiteral("images/m.png")));
        };
        const int a = row(QStringLiteral("image"), 300);
        const int sound = row(QStringLiteral("audio"), 320);
        const int b = row(QStringLiteral("note"), 340);
        const int rect = row(QStringLiteral("rect"), 360);
        const int picture = scenefixture::insertRow(
            page.pageId, with(with(geometry(0, 0, 100, 100), QStringLiteral("type"), QStringLiteral("image")),
                              QStringLiteral("src"), QStringLiteral("images/m.png")));
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, action_group) "
                                 "values(?, ?, ?, ?, 0, ?)"));
        // Ids and groups are lists of equal length whose entries belong together by position:
        // "a,sound" with "0,2" means a in group 0 and the sound in group 2. The ids are known at
        // run time only, hence a QString beside the plain literals.
        const struct {
            const char *region;
            int ord;
            // The order numbers run 2, 1, 3 against the order of insertion, so a result in
            // insertion order would fail the check below.
            QString ids;
            const char *groups;
        } maps[] = {{"0,0;30,0;30,30;0,30", 2, QStringLiteral("%1").arg(b), "0"},
                    {"40,0;70,0;70,30;40,30", 1, QStringLiteral("%1,%2").arg(a).arg(sound), "0,2"},
                    {"0,60;30,60;30,90;0,90", 3, QString::number(rect), "0"}};
        for (const auto &map : maps) {
            q.addBindValue(picture);
            q.addBindValue(QString::fromLatin1(map.region));
            q.addBindValue(map.ord);
            q.addBindValue(map.ids);
            q.addBindValue(QString::fromLatin1(map.groups));
            QVERIFY(q.exec());
        }
        // An item is made for the picture alone. The targets stay rows in the database, so the
        // details have to be put together from their ids without items on the scene.
        QVERIFY(createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(picture)));
        runPostprocessing();
        auto *item = dynamic_cast<ImageItem *>(page.scene->fileItemById(picture));
        QVERIFY(item);
        const QPointF at(10, 10);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
        QCOMPARE(host.log.filter(QStringLiteral("showItemDetail")),
                 QStringList{QStringLiteral("showItemDetails %1:0,%2:2#%3:0 1").arg(a).arg(sound).arg(b)});
    }

    // Editing image maps needs the high-resolution file: while it downloads the
    // user is told to wait, and the editor is not opened.
    void imageMapsWaitForHighResolution()
    {
        ImagePage page(QStringLiteral("mapwait"));
        test::RecordingSceneHost host;
        host.imageMapEditor = [](zt::ImageMapEditRequest &) { return false; };
        page.picture(QStringLiteral("images/n.png"), 80, 60);
        QStringList requests;
        ItemMediaHooks hooks;
        // The hook plays a download that has begun and does not finish: it notes the path and
        // reports the start, so the file stays absent for the whole test.
        hooks.ensureDocFile = [&requests](const QString &path, const QString &, unsigned, int, const QList<int> &) {
            requests << path;
            return int(ItemFileDownloadStarted);
        };
        setItemMediaHooks(hooks);
        QVariantMap row = with(geometry(0, 0, 80, 60), QStringLiteral("src"), QStringLiteral("images/n.png"));
        // This file is not written to disk, while the normal one is. The item can therefore show
        // its picture, and just the editing has to wait.
        row.insert(QStringLiteral("highres_img"), QStringLiteral("images/n_full.png"));
        ImageItem *item = page.item(row);
        QVERIFY(item);
        QCOMPARE(item->displayState(), int(GraphicsFileProxyImageItem::ShowsPicture));
        // Set up before the editor is asked for, because the warning is modal and the call returns
        // only after it has been closed.
        test::ModalAnswerer answer([](QWidget *w) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->accept();
        });
        item->editImageMaps();
        // The hook holds a reference to the local list of requests, so it is taken out before a
        // failing check can leave the function.
        setItemMediaHooks(ItemMediaHooks());
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Nyní ještě nelze")});
        QCOMPARE(answer.texts(),
                 QStringList{QStringLiteral("Obrázek ve vyšším rozlišení ještě není stažen. Zkuste to později.")});
        QVERIFY(requests.contains(QStringLiteral("images/n_full.png")));
        // The recorded count stays at 0 even though an editor is installed in the host, so it was
        // the waiting that kept it closed.
        QCOMPARE(host.count(QStringLiteral("editImageMaps")), 0);
    }

    // A picture written anew on disk, at the same size, is shown anew by the
    // next showing of an item and by an item's refresh, while the picture kept
    // from before serves nobody any more.
    void rewrittenPictureShownAnew()
    {
        ImagePage page(QStringLiteral("rewritten"));
        PictureCache::instance().clear();
        const QString file = page.media + QStringLiteral("/images/r.png");
        const QVariantMap row = with(geometry(0, 0, 60, 40), QStringLiteral("src"), QStringLiteral("images/r.png"));
        // Loading this item puts the red version into the cache, which is what the rewrite has to
        // get past.
        page.picture(QStringLiteral("images/r.png"), 60, 40, QColor(200, 30, 30));
        ImageItem *before = page.item(row);
        QVERIFY(before);
        QCOMPARE(before->picture().pixelColor(0, 0), QColor(200, 30, 30));
        const QDateTime written = QFileInfo(file).lastModified();
        // The size in pixels stays the same on purpose: a check of the picture's size would not
        // notice this change.
        page.picture(QStringLiteral("images/r.png"), 60, 40, QColor(30, 30, 200));
        // File systems date writes by a coarse clock: the rewrite is dated on,
        // as one a moment later would be.
        {
            // The file must be open for its time to be set, and ReadWrite opens it without cutting
            // its content.
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(written.addSecs(1), QFileDevice::FileModificationTime));
        }
        ImageItem *after = page.item(row);
        QVERIFY(after);
        QCOMPARE(after->picture().pixelColor(0, 0), QColor(30, 30, 200));
        QTRY_COMPARE(after->displayPicture().pixelColor(0, 0), QColor(30, 30, 200));
        // The older item was not told about the rewrite and needs this refresh to look at the file
        // again.
        before->invalidateScaledImage();
        QCOMPARE(before->picture().pixelColor(0, 0), QColor(30, 30, 200));
        // Two versions of the file make two decodings. The refresh of the older item found the
        // blue picture that the newer one had loaded; a third decoding would mean that it was not
        // shared.
        QCOMPARE(PictureCache::instance().decodeCount(file), 2);
    }

    // A missing picture of another author shows the translucent placeholder.
    void missingPictureShowsPlaceholder()
    {
        ImagePage page(QStringLiteral("missing"));
        // The file does not exist, and the author is neither empty nor the signed-in user, which
        // leads to the placeholder state.
        ImageItem *item = page.item(with(with(geometry(0, 0, 60, 40), QStringLiteral("src"),
                                              QStringLiteral("images/gone.png")),
                                         QStringLiteral("created_by"), QStringLiteral("someone")));
        QVERIFY(item);
        QCOMPARE(item->displayState(), int(GraphicsFileProxyImageItem::ShowsPlaceholder));
        // It keeps its size on the page, so it can be found and selected.
        QCOMPARE(item->pictureWidget()->size(), QSize(60, 40));
        // The placeholder is translucent, and fully transparent pixels cannot be hit. This point
        // in the middle of 60 x 40 shows that the placeholder still takes the pointer.
        QVERIFY(page.scene->items(QPointF(30, 20)).contains(item));
    }

    void symbolTintedByAuthor_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QRgb>("orMask");
        QTest::newRow("no author: blue") << QString() << QRgb(0x0000ff);
        QTest::newRow("signed in: green") << QStringLiteral("teacher") << QRgb(0x00ff00);
        QTest::newRow("another: red") << QStringLiteral("pupil") << QRgb(0xff0000);
    }
    void symbolTintedByAuthor()
    {
        QFETCH(QString, author);
        QFETCH(QRgb, orMask);
        ImagePage page(QStringLiteral("symbol"));
        // The symbol as drawn, before any copy at the shown size.
        GraphicsFileProxyImageItem::backgroundScalingPermitted = false;
        const auto restore = qScopeGuard([] { GraphicsFileProxyImageItem::backgroundScalingPermitted = true; });
        page.picture(QStringLiteral("images/s.png"), 10, 10);
        QVariantMap row = with(geometry(0, 0, 32, 32), QStringLiteral("src"), QStringLiteral("images/s.png"));
        // The value "Y" in the preview column makes the item show its symbol in place of the
        // picture, even though the file exists.
        row.insert(QStringLiteral("prev_img"), QStringLiteral("Y"));
        row.insert(QStringLiteral("created_by"), author);
        ImageItem *item = page.item(row);
        QVERIFY(item);
        QVERIFY(item->picture().isNull()); // the picture itself is not decoded
        QImage icon = QImage(QStringLiteral(":/general/resources/images/image.png")).convertToFormat(QImage::Format_ARGB32);
        const QImage shown = item->displayPicture().convertToFormat(QImage::Format_ARGB32);
        // With scaling switched off the symbol keeps its own size, so its pixels can be compared
        // one to one with the resource.
        QCOMPARE(shown.size(), icon.size());
        for (int y = 0; y < icon.height(); y += 3)
            for (int x = 0; x < icon.width(); x += 3)
                QCOMPARE(shown.pixel(x, y), icon.pixel(x, y) | orMask);

        const QStringList texts = entryTexts(item->prepareContextMenu());
        // The menu of a symbol offers the way back to the picture, and the transparency entry is
        // missing while no picture is shown.
        QVERIFY(texts.contains(QStringLiteral("Změnit na obrázek")));
        QVERIFY(!texts.contains(QStringLiteral("Nastavit průhlednost...")));
    }

    void menuEntriesOnce()
    {
        ImagePage page(QStringLiteral("menu"));
        page.picture(QStringLiteral("images/p.png"), 10, 10);
        ImageItem *item = page.item(with(geometry(0, 0, 10, 10), QStringLiteral("src"), QStringLiteral("images/p.png")));
        QVERIFY(item);
        // The whole list is compared, so a missing, doubled or moved entry fails alike. New
        // entries in the menu have to be added here in their place.
        const QStringList expected{
            QStringLiteral("Posunout nahoru"),   QStringLiteral("Do horní vrstvy"),
            QStringLiteral("Do střední vrstvy"), QStringLiteral("Do spodní vrstvy"),
            QStringLiteral("Posunout dolů"),     QStringLiteral("Uzamknout"),
            QStringLiteral("Odemknout"),         QStringLiteral("Deaktivovat"),
            QStringLiteral("Neukládat změnu pozice"), QStringLiteral("Skrýt"),
            QStringLiteral("Odkrýt trvale"),     QStringLiteral("Umožnit rotaci"),
            QStringLiteral("Omezení přesunu..."), QStringLiteral("Upravit obrázek..."),
            QStringLiteral("Obrázková mapa..."), QStringLiteral("JavaScript..."),
            QStringLiteral("WWW odkaz..."),      QStringLiteral("Převést na text s náhledem"),
            QStringLiteral("Převést na posuvný obrázek"), QStringLiteral("Převést na skript s náhledem"),
            QStringLiteral("Vytvořit fotoalbum..."), QStringLiteral("Změnit na symbol"),
            QStringLiteral("Nastavit průhlednost..."), QStringLiteral("Vlastnosti...")};
        QCOMPARE(entryTexts(item->prepareContextMenu()), expected);
        // The name needs the FileItem:: prefix because graphics items also have a function type().
        // The fields are changed on the live item without a refresh. The entries must stay as they
        // were, neither doubled by the second call nor changed to those of a symbol.
        item->FileItem::type = QStringLiteral("text");
        item->prevImg = QStringLiteral("Y");
        QCOMPARE(entryTexts(item->prepareContextMenu()), expected);
    }

    // Only changed columns are written: an unchanged row of another user
    // causes no refused write; a changed angle is written and turns the item.
    void applyRowWritesChanges()
    {
        ImagePage page(QStringLiteral("apply"));
        page.picture(QStringLiteral("images/r.png"), 20, 20);
        ImageItem *foreign = page.item(with(with(geometry(5, 5, 20, 20), QStringLiteral("src"),
                                                 QStringLiteral("images/r.png")),
                                            QStringLiteral("created_by"), QStringLiteral("pupil")));
        QVERIFY(foreign);
        {
            QStringList texts;
            test::ModalAnswerer answer(scenefixture::readAndAccept(&texts), 300);
            applyImageRow(ScrivoFile::selectItemsById(foreign->id), foreign, true);
            // The wait outlasts the 300 ms given to the answerer, so a dialog opened by a refused
            // write would have been met and counted by now.
            QTest::qWait(350);
            QCOMPARE(answer.answered(), 0);
        }
        ImageItem *item = page.item(with(geometry(5, 5, 20, 20), QStringLiteral("src"), QStringLiteral("images/r.png")));
        QVERIFY(item);
        FileItem row = ScrivoFile::selectItemsById(item->id);
        row.angle = 30;
        row.width = 40;
        // The row starts from the stored one, so the angle and the width are the columns that
        // differ.
        applyImageRow(row, item, true);
        QCOMPARE(scenefixture::value(QStringLiteral("select angle from items where id=%1").arg(item->id)).toInt(), 30);
        QCOMPARE(scenefixture::value(QStringLiteral("select width from items where id=%1").arg(item->id)).toInt(), 40);
        // Stored angles run against the clock, while Qt turns clockwise for positive values, so
        // the sign is swapped: 30 in the row is -30 on the item.
        QCOMPARE(item->rotation(), -30.0);
        QCOMPARE(item->width, 40);
    }

    // A written row turned about the top-left point stores where the item now
    // stands, for pictures and shapes alike: the corner keeps the place it had
    // on the page, an item loaded afresh from the stored row covers the same
    // place as the live one, and writing the same angle again moves nothing.
    void turnAboutCornerStoresTheShownPlace_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("picture") << QStringLiteral("image");
        QTest::newRow("rectangle") << QStringLiteral("rect");
        QTest::newRow("ellipse") << QStringLiteral("ellipse");
    }

    void turnAboutCornerStoresTheShownPlace()
    {
        QFETCH(QString, type);
        ImagePage page(QStringLiteral("turn"));
        page.picture(QStringLiteral("images/t.png"), 240, 160);
        QVariantMap columns = with(geometry(100, 100, 240, 160), QStringLiteral("src"), QStringLiteral("images/t.png"));
        columns.insert(QStringLiteral("type"), type);
        columns.insert(QStringLiteral("angle"), 15);
        const int id = scenefixture::insertRow(page.pageId, columns);
        // Shapes are not ImageItems, so the cast goes to the base that pictures and shapes share,
        // and graphicsItem() gives the object that stands on the scene.
        auto *item = dynamic_cast<GraphicsFileItem *>(createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(id)));
        runPostprocessing();
        QVERIFY(item);
        QGraphicsItem *shown = item->graphicsItem();
        // Mapping the local corner takes the rotation and the point it turns about into account,
        // which pos() alone does not. The item already stands at 15 degrees, so the change goes
        // from one turned state to another.
        const QPointF before = shown->mapToScene(QPointF(0, 0));
        FileItem row = ScrivoFile::selectItemsById(id);
        row.angle = 30;
        // Point 0 is the top-left corner, the one that must keep its place while the angle goes
        // from 15 to 30.
        row.refPoint = 0;
        item->applyRow(row, true);

        QCOMPARE(shown->rotation(), -30.0);
        const QPointF corner = shown->mapToScene(QPointF(0, 0));
        // The stored place is in whole units, so rounding may move the corner a little; one unit
        // in each direction is allowed.
        QVERIFY2(qAbs(corner.x() - before.x()) <= 1 && qAbs(corner.y() - before.y()) <= 1,
                 qPrintable(QStringLiteral("corner at %1,%2, was at %3,%4")
                                .arg(corner.x()).arg(corner.y()).arg(before.x()).arg(before.y())));
        const FileItem stored = ScrivoFile::selectItemsById(id);
        // The live item has to stand on the rounded place that was stored. If it kept the
        // fraction, the item loaded from the row below would not cover it exactly.
        QCOMPARE(QPointF(stored.left, stored.top), shown->pos());
        QCOMPARE(QRect(0, 0, stored.width, stored.height), QRect(0, 0, 240, 160));
        QCOMPARE(stored.angle, 30);
        // A second item for the same row is put beside the live one. Both have to agree without a
        // tolerance, since they come from the same whole numbers.
        QGraphicsItem *reloaded = createSceneItem(page.scene.get(), stored);
        runPostprocessing();
        QVERIFY(reloaded);
        QCOMPARE(reloaded->sceneBoundingRect(), shown->sceneBoundingRect());
        QCOMPARE(reloaded->mapToScene(QPointF(0, 0)), corner);

        // This row already holds the angle 30, so there is nothing left to turn. Working out the
        // place again from the corner must not add another rounding step, or repeated saving would
        // make the item creep.
        FileItem again = ScrivoFile::selectItemsById(id);
        again.refPoint = 0;
        item->applyRow(again, true);
        QCOMPARE(shown->pos(), QPointF(stored.left, stored.top));
        const FileItem storedAgain = ScrivoFile::selectItemsById(id);
        QCOMPARE(QPoint(storedAgain.left, storedAgain.top), QPoint(stored.left, stored.top));
    }

    // A row applied to a selected picture (the property panel, "Vlastnosti...")
    // takes its selection frame along: the corner handle stands at the new
    // corner at once.
    void appliedRowMovesTheSelectionFrame()
    {
        ImagePage page(QStringLiteral("applyframe"));
        test::RecordingSceneHost host;
        page.picture(QStringLiteral("images/f.png"), 20, 20);
        ImageItem *item = page.item(with(geometry(50, 50, 40, 40), QStringLiteral("src"), QStringLiteral("images/f.png")));
        QVERIFY(item);
        item->setSelected(true);
        // Selecting the item builds the frame that carries the handles. Handle 4 is the bottom
        // right corner, here 50 + 40 = 90 in both directions.
        const QPointF before = handleAt(item, 4);
        QCOMPARE(before, QPointF(90, 90));
        FileItem row = ScrivoFile::selectItemsById(item->id);
        row.left = 60;
        row.width = 100;
        row.height = 80;
        applyImageRow(row, item, true);
        // The new corner is 60 + 100 = 160 across and 50 + 80 = 130 down, as the top stays at 50.
        // It is read right after the call, without a pass of the event loop.
        QCOMPARE(handleAt(item, 4), QPointF(160, 130));
    }

    // A double click on a picture with a script runs the script without the
    // selection frame its first click gave it; a single click keeps the frame.
    void doubleClickRunsTheScriptWithoutTheFrame()
    {
        ImagePage page(QStringLiteral("dblclick"));
        test::RecordingSceneHost host;
        page.picture(QStringLiteral("images/d.png"), 40, 40);
        QVariantMap row = with(geometry(100, 100, 40, 40), QStringLiteral("src"), QStringLiteral("images/d.png"));
        row.insert(QStringLiteral("script"), QStringLiteral("var clicked = 1;"));
        ImageItem *item = page.item(row);
        QVERIFY(item);
        const QPointF at(120, 120);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        QVERIFY(item->isSelected());
        QVERIFY(item->transformFrame());
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
        QVERIFY(item->transformFrame());
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseDoubleClick, at, at);
        // State 2 marks the press that came from a double click. It tells the following release
        // apart from that of a single click, which starts from state 1 and leaves the frame
        // standing.
        QCOMPARE(item->pressState(), 2);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
        // The frame goes with the second release and not with the double click event itself.
        QVERIFY(!item->transformFrame());
        QCOMPARE(item->pressState(), 0);
    }

    // "Umožnit rotaci" shows the rotation zones of a picture under the mouse at
    // once, and while they show, the whole box of a picture with transparent
    // parts keeps the pointer, so that its corner zones can be reached.
    void rotationPermissionShowsAtOnceOverTheWholeBox()
    {
        ImagePage page(QStringLiteral("rotatehover"));
        test::RecordingSceneHost host;
        QImage half(50, 50, QImage::Format_ARGB32);
        half.fill(Qt::transparent);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 25; ++x)
                half.setPixel(x, y, qRgba(200, 0, 0, 255));
        QVERIFY(half.save(page.media + QStringLiteral("/images/half.png")));
        ImageItem *item = page.item(with(geometry(0, 0, 50, 50), QStringLiteral("src"), QStringLiteral("images/half.png")));
        QVERIFY(item);
        // The point 40, 25 is in the transparent right half. It is the probe for the whole test:
        // out of reach now, within reach while the zones show, and out of reach again at the end.
        QVERIFY(!page.scene->items(QPointF(40, 25)).contains(item));
        // The pointer enters over the opaque half. No further hover event is sent, so the zones
        // that appear later must come from the menu action alone.
        hoverAt(page.scene.get(), item, QEvent::GraphicsSceneHoverEnter, QPointF(10, 25));
        QVERIFY(!item->hasHoverRotator());
        QAction *rotation = nullptr;
        QMenu *menu = item->prepareContextMenu();
        // The action is found by its text, as the menu gives no other handle on it here. If the
        // text is missing, the failure message prints the entries that were there.
        for (QAction *a : menu->actions())
            if (a->text() == QStringLiteral("Umožnit rotaci"))
                rotation = a;
        QVERIFY2(rotation, qPrintable(entryTexts(menu).join(QLatin1Char('|'))));
        rotation->trigger();
        // The permission is kept in the stored row and not just on the live item; the value 4 in
        // this column is what the action writes.
        QCOMPARE(scenefixture::value(QStringLiteral("select ortog_move from items where id=%1").arg(item->id)).toInt(), 4);
        QVERIFY(item->hasHoverRotator());
        QVERIFY(page.scene->items(QPointF(40, 25)).contains(item));
        // The same action works as a switch, so the second trigger takes the permission back. The
        // zones vanish and the hit test goes back to the opaque pixels.
        rotation->trigger();
        QVERIFY(!item->hasHoverRotator());
        QVERIFY(!page.scene->items(QPointF(40, 25)).contains(item));
    }
};

QTEST_MAIN(TestImageItem)
#include "tst_imageitem.moc"
