// The icon item base: what an icon item shows at a zoom, the click that runs
// its action, and the sizes it stores.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/pictures/imagehelpers.h"
#include "support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/itemimages.h"
#include "support/recordingscenehost.h"

using namespace zt;
using scenefixture::Page;
using zt::test::TestEnv;

namespace {

class IconItem : public GraphicsFilePixmapItem {
public:
    IconItem(QGraphicsView *view, const FileItem &row) : GraphicsFilePixmapItem(view, row) {}
    QPixmap defaultIcon() const override
    {
        QPixmap p(32, 16);
        p.fill(Qt::magenta);
        return p;
    }
};

} // namespace

class TestIconItemBase : public QObject {
    Q_OBJECT

private slots:
    // An icon is shown at its device pixels; a later zoom shows the old pixmap
    // stretched until the smooth copy arrives.
    void iconAtZoom()
    {
        Page page(QStringLiteral("iconzoom"));
        FileItem row;
        row.id = 3;
        row.type = QStringLiteral("audio");
        row.width = 64;
        row.height = 32;
        auto *item = new IconItem(page.view.get(), row);
        page.scene->addItem(item);
        page.view->setTransform(QTransform::fromScale(2, 2));
        item->adaptToZoom();
        QCOMPARE(item->pixmap().size(), QSize(128, 64));
        QCOMPARE(item->transform(), QTransform::fromScale(0.5, 0.5));
        QTRY_VERIFY(item->pendingScaleJob() && item->pendingScaleJob()->state() == ScaleCase::Delivered);
        page.view->setTransform(QTransform::fromScale(1, 1));
        item->adaptToZoom();
        // Still the 128 x 64 pixmap, shown at 64 x 32 view pixels.
        QCOMPARE(item->pixmap().size(), QSize(128, 64));
        QCOMPARE(item->mapRectToScene(QRectF(QPointF(0, 0), QSizeF(item->pixmap().size()))).size(), QSizeF(64, 32));
        QTRY_COMPARE(item->pixmap().size(), QSize(64, 32));
    }

    void clickRunsAction_data()
    {
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<int>("actions");
        QTest::newRow("9 px") << QPointF(-9, 9) << 1;
        QTest::newRow("10 px") << QPointF(10, 0) << 0;
    }
    void clickRunsAction()
    {
        QFETCH(QPointF, offset);
        QFETCH(int, actions);
        Page page(QStringLiteral("iconclick"));
        test::RecordingSceneHost host;
        FileItem row;
        row.id = 4;
        row.type = QStringLiteral("note");
        row.left = 100;
        row.top = 100;
        row.width = 50;
        row.height = 50;
        auto *item = new IconItem(page.view.get(), row);
        page.scene->addItem(item);
        item->adaptToZoom();
        const QPointF at(120, 120);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at + offset, at);
        QCOMPARE(host.count(QStringLiteral("showItemDetail")), actions);
        // A deactivated item runs no action; suppressed actions neither.
        item->deactivated = true;
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
        QCOMPARE(host.count(QStringLiteral("showItemDetail")), actions);
    }

    void storedSizes()
    {
        Page page(QStringLiteral("iconsize"));
        FileItem row;
        row.type = QStringLiteral("note");
        auto *item = new IconItem(page.view.get(), row);
        page.scene->addItem(item);
        // A size of 0 still shows one pixel.
        item->resizeTo(0, 0);
        QCOMPARE(item->pixmap().size(), QSize(1, 1));
        item->resizeTo(-5, 20);
        QCOMPARE(QSize(item->width, item->height), QSize(0, 20));
        // The icon is 32 x 16: a width of 100 gives 50.
        item->resizeToWidth(100);
        QCOMPARE(QSize(item->width, item->height), QSize(100, 50));
    }

    // A double click on an icon with a script runs the script without the
    // selection frame its first click gave it; a single click keeps the frame.
    void doubleClickRunsTheScriptWithoutTheFrame()
    {
        Page page(QStringLiteral("icondblclick"));
        test::RecordingSceneHost host;
        FileItem row;
        row.id = 5;
        row.type = QStringLiteral("script");
        row.left = 100;
        row.top = 100;
        row.width = 40;
        row.height = 40;
        row.script = QStringLiteral("var clicked = 1;");
        auto *item = new IconItem(page.view.get(), row);
        page.scene->addItem(item);
        item->adaptToZoom();
        const QPointF at(120, 120);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        QVERIFY(item->isSelected());
        QVERIFY(item->transformFrame());
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
        QVERIFY(item->transformFrame());
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseDoubleClick, at, at);
        QCOMPARE(item->pressState(), 2);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
        QVERIFY(!item->transformFrame());
        QCOMPARE(item->pressState(), 0);
        // The script ran and no item action was asked for.
        QCOMPARE(host.count(QStringLiteral("showItemDetail")), 0);
    }

    // An item that is not stored (a negative id) shows a picture at a web
    // address from the download manager's copy: a checkerboard while it is
    // asked for under the item's own id, the picture once the copy is there.
    void webAddressPictureOfAnItemThatIsNotStored()
    {
        Page page(QStringLiteral("iconurl"));
        const QString copy = TestEnv::freshDir(QStringLiteral("urlcopy")) + QStringLiteral("/copy.png");
        QImage picture(20, 10, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(copy));
        QString local;
        QList<int> askedBy;
        ItemMediaHooks hooks;
        hooks.fetchUrlFile = [&](const QString &url, int requesterId) {
            askedBy << requesterId;
            return url == QLatin1String("https://example.org/a.png") ? local : QString();
        };
        setItemMediaHooks(hooks);
        FileItem row;
        row.id = -7;
        row.type = QStringLiteral("note");
        row.prevImg = QStringLiteral("https://example.org/a.png");
        row.width = 40;
        row.height = 20;
        auto *item = new IconItem(page.view.get(), row);
        page.scene->addItem(item);
        item->adaptToZoom();
        QCOMPARE(askedBy, QList<int>{-7});
        QVERIFY(!item->hasNoPicture());
        QCOMPARE(item->pixmap().size(), QSize(40, 20));
        QCOMPARE(item->pixmap().toImage().pixelColor(0, 0), checkerboardPixmap(40, 20).toImage().pixelColor(0, 0));
        local = copy;
        item->invalidateScaledPixmap();
        bool pending = true;
        QCOMPARE(item->sourcePixmap(&pending, 0).size(), QSize(20, 10));
        QVERIFY(!pending);
        QTRY_COMPARE(item->pixmap().toImage().pixelColor(20, 10), QColor(Qt::green));
        setItemMediaHooks(ItemMediaHooks());
    }

    // The image-map editor of an icon item with a high-resolution file is
    // given that file and its picture; with none, the preview picture.
    void imageMapsOverTheHighResolutionFile()
    {
        Page page(QStringLiteral("iconmaps"));
        const QString media = QFileInfo(page.doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QVERIFY(QDir().mkpath(media + QStringLiteral("/images")));
        setCurrentDocumentDir(media, 0);
        QImage normal(30, 20, QImage::Format_ARGB32);
        normal.fill(Qt::red);
        QVERIFY(normal.save(media + QStringLiteral("/images/n.png")));
        QImage high(90, 60, QImage::Format_ARGB32);
        high.fill(Qt::blue);
        QVERIFY(high.save(media + QStringLiteral("/images/h.png")));
        test::RecordingSceneHost host;
        QStringList files;
        QList<QSize> sizes;
        host.imageMapEditor = [&](ImageMapEditRequest &request) {
            files << request.picturePath;
            sizes << request.naturalSize;
            return false;
        };
        FileItem row;
        row.id = 6;
        row.type = QStringLiteral("note");
        row.prevImg = QStringLiteral("images/n.png");
        row.highresImg = QStringLiteral("images/h.png");
        row.width = 30;
        row.height = 20;
        auto *item = new IconItem(page.view.get(), row);
        page.scene->addItem(item);
        item->editImageMaps();
        item->highresImg.clear();
        item->editImageMaps();
        setCurrentDocumentDir(QString(), 0);
        QCOMPARE(files, (QStringList{QStringLiteral("images/h.png"), QStringLiteral("images/n.png")}));
        QCOMPARE(sizes, (QList<QSize>{QSize(90, 60), QSize(30, 20)}));
    }

    // A right click on an item that is not stored selects it and shows no menu.
    void noMenuWithoutId()
    {
        Page page(QStringLiteral("iconmenu"));
        FileItem row;
        row.id = -1;
        row.type = QStringLiteral("note");
        auto *item = new IconItem(page.view.get(), row);
        page.scene->addItem(item);
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        item->showContextMenu(&event);
        QVERIFY(item->isSelected());
        QVERIFY(event.isAccepted());
    }
};

QTEST_MAIN(TestIconItemBase)
#include "tst_iconitembase.moc"
