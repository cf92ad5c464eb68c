// The icon item base: what an icon item shows at a zoom, the click that runs
// its action, and the sizes it stores.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/itemimages.h"
#include "support/recordingscenehost.h"

using namespace zt;
using scenefixture::Page;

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
