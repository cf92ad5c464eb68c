// Pages of the open document on the page scene: the rows the user may see as
// page items on a scene set up for the page, groups of consecutive rows, the
// showing of the current page with the window's steps around it, and a page
// shown again, which reloads its items but does not fit the page anew.

#include "support/statementtrace.h"
#include "support/testenv.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "common/parsing/packedtext.h"
#include "document/content/contentblocks.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "scene/loading/itemfactory.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/freehand/freehanditems.h"
#include "scene/freehand/freehandlayer.h"
#include "scene/items/itemgroup.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "scene/shapes/ellipseitem.h"
#include "scene/shapes/rectitem.h"

#include <QAction>
#include <QGraphicsLineItem>
#include <QMap>
#include <QPainter>
#include <QSqlQuery>
#include <memory>

using zt::test::TestEnv;

namespace {

class RecordingPageShowHost : public zt::PageShowHost {
public:
    zt::ScrivoScene *scene = nullptr;
    zt::PageLayerChoice choice;
    QStringList calls;

    zt::ScrivoScene *pageScene() override { return scene; }
    zt::PageLayerChoice layerChoice() override { return choice; }
    bool guideLinesShown() override { return false; }
    bool aidActionChecked(zt::PageAidAction) override { return false; }
    QWidget *window() override { return nullptr; }
    void resetPageState() override { calls << QStringLiteral("resetPageState"); }
    void pageShowStarts() override { calls << QStringLiteral("pageShowStarts"); }
    void showGridType(int gridType) override { calls << QStringLiteral("showGridType %1").arg(gridType); }
    void uncheckShowHiddenItems() override { calls << QStringLiteral("uncheckShowHiddenItems"); }
    void refreshMediaPreview() override { calls << QStringLiteral("refreshMediaPreview"); }
    void fitPageInView() override { calls << QStringLiteral("fitPageInView"); }
    const zt::ContentBlocks *contentBlocks() override { return blocks; }

    const zt::ContentBlocks *blocks = nullptr;
};

int pageshowInsert(int pageId, const QString &type, int left, const QVariant &author, const QVariant &group = {},
                   int hidden = 0)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by, group_id, "
                             "hidden) values(:page, :type, :left, 10, 30, 20, 1, :author, :group, :hidden)"));
    q.bindValue(QStringLiteral(":page"), pageId);
    q.bindValue(QStringLiteral(":type"), type);
    q.bindValue(QStringLiteral(":left"), left);
    q.bindValue(QStringLiteral(":author"), author);
    q.bindValue(QStringLiteral(":group"), group);
    q.bindValue(QStringLiteral(":hidden"), hidden);
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

// The stored items of the scene by row id.
QList<int> pageshowIds(QGraphicsScene *scene)
{
    QList<int> ids;
    for (QGraphicsItem *item : scene->items()) {
        if (auto *fileItem = dynamic_cast<zt::GraphicsFileItem *>(item))
            ids << fileItem->id;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TestPageShow : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    std::unique_ptr<zt::ScrivoView> m_view;
    std::unique_ptr<zt::ScrivoScene> m_scene;
    std::unique_ptr<RecordingPageShowHost> m_host;
    int m_page = -1;

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new zt::ScrivoFile(TestEnv::freshDir(QStringLiteral("show")) + QStringLiteral("/s.zt"),
                                       zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        m_page = m_doc->actPageId();
        m_view.reset(new zt::ScrivoView);
        m_scene.reset(new zt::ScrivoScene(m_view.get(), 800, 600));
        m_view->setScene(m_scene.get());
        m_host.reset(new RecordingPageShowHost);
        m_host->scene = m_scene.get();
        zt::setPageShowHost(m_host.get());
    }

    void cleanup()
    {
        zt::setPageShowHost(nullptr);
        m_host.reset();
        m_view->setScene(nullptr);
        m_scene.reset();
        m_view.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // The page is set up with its own size and grid, and its visible rows the
    // user may see become items; each run of rows of one group gets a group.
    void loadPage()
    {
        m_doc->setPageSize(m_page, 500, 400, 0);
        const int rect = pageshowInsert(m_page, QStringLiteral("rect"), 10, QStringLiteral("teacher"));
        const int ellipse = pageshowInsert(m_page, QStringLiteral("ellipse"), 50, QStringLiteral("pupil"));
        pageshowInsert(m_page, QStringLiteral("rect"), 90, QStringLiteral("teacher"), QVariant(), 1);
        pageshowInsert(m_page, QStringLiteral("rect"), 90, QVariant(QVariant::String));
        pageshowInsert(m_page, QStringLiteral("nothing"), 90, QStringLiteral("teacher"));
        const int g1 = pageshowInsert(m_page, QStringLiteral("rect"), 100, QStringLiteral("teacher"), 3);
        const int g2 = pageshowInsert(m_page, QStringLiteral("ellipse"), 200, QStringLiteral("teacher"), 3);

        QCOMPARE(zt::loadItemsOnScene(m_scene.get(), m_page, 0x0A01), 4);
        QCOMPARE(m_scene->sceneRect(), QRectF(0, 0, 500, 400));
        int lines = 0;
        for (QGraphicsItem *item : m_scene->items())
            lines += qgraphicsitem_cast<QGraphicsLineItem *>(item) ? 1 : 0;
        QCOMPARE(lines, 41); // every 10 units from 0 to 400
        QCOMPARE(pageshowIds(m_scene.get()), (QList<int>{rect, ellipse, g1, g2}));
        zt::ItemGroup *group = m_scene->groupById(3);
        QVERIFY(group);
        QCOMPARE(group->childItems().size(), 2);

        // With the anonymous layer on the row without author comes too.
        m_host->choice.anonymousLayer = true;
        QCOMPARE(zt::loadItemsOnScene(m_scene.get(), m_page, 0), 5);
        // Page screens show only their own rows.
        m_host->choice.pageScreens = true;
        QCOMPARE(zt::loadItemsOnScene(m_scene.get(), m_page, 0), 0);
    }

    // The pictures of a page take their image maps from one read of the page's
    // maps, not a statement each.
    void picturesReadTheirMapsOnce()
    {
        const int first = pageshowInsert(m_page, QStringLiteral("image"), 10, QStringLiteral("teacher"));
        const int second = pageshowInsert(m_page, QStringLiteral("image"), 60, QStringLiteral("teacher"));
        pageshowInsert(m_page, QStringLiteral("image"), 110, QStringLiteral("teacher"));
        QSqlQuery map;
        map.prepare(QStringLiteral("insert into image_maps(image_id, region, action_id, action_group) "
                                   "values(:image, '0,0;20,0;20,10', '', '')"));
        for (int image : {second, second, first}) {
            map.bindValue(QStringLiteral(":image"), image);
            QVERIFY(map.exec());
        }
        zt::test::StatementTrace trace;
        QCOMPARE(zt::loadItemsOnScene(m_scene.get(), m_page, 0), 3);
        QCOMPARE(trace.countMentioning(QStringLiteral("image_maps")), 1);
        QMap<int, int> mapsOfItem;
        for (QGraphicsItem *item : m_scene->items()) {
            if (auto *picture = dynamic_cast<zt::GraphicsFileProxyImageItem *>(item))
                mapsOfItem.insert(picture->id, picture->imageMaps.size());
        }
        QCOMPARE(mapsOfItem.value(first), 1);
        QCOMPARE(mapsOfItem.value(second), 2);
        QCOMPARE(mapsOfItem.size(), 3);
    }

    // A new page is emptied, loaded and fitted; shown again it is only reloaded.
    void showAndReload()
    {
        QAction exc;
        QAction hidden;
        exc.setCheckable(true);
        hidden.setCheckable(true);
        m_scene.reset(new zt::ScrivoScene(m_view.get(), 800, 600, &exc, &hidden));
        m_host->scene = m_scene.get();
        const int rect = pageshowInsert(m_page, QStringLiteral("rect"), 10, QStringLiteral("teacher"));
        m_doc->setActPageExc(true);
        const int counter = zt::ScrivoFile::pageLoadCounter();

        zt::showActPage();
        QCOMPARE(m_doc->displayedPageId, m_page);
        QCOMPARE(m_scene->shownPage(), m_page);
        QCOMPARE(pageshowIds(m_scene.get()), QList<int>{rect});
        QCOMPARE(m_host->calls, (QStringList{"pageShowStarts", "resetPageState", "showGridType 0",
                                             "uncheckShowHiddenItems", "refreshMediaPreview", "fitPageInView"}));
        QCOMPARE(exc.isChecked(), true);
        QCOMPARE(hidden.isChecked(), false);

        m_host->calls.clear();
        const int second = pageshowInsert(m_page, QStringLiteral("ellipse"), 60, QStringLiteral("teacher"));
        zt::showActPage();
        QCOMPARE(pageshowIds(m_scene.get()), (QList<int>{rect, second}));
        QCOMPARE(m_host->calls,
                 (QStringList{"pageShowStarts", "showGridType 0", "uncheckShowHiddenItems", "refreshMediaPreview"}));
        QCOMPARE(zt::ScrivoFile::pageLoadCounter(), counter + 2);

        // Another page is shown anew.
        m_doc->insertPageAfter(1);
        m_doc->setActPageByOrd(2);
        m_host->calls.clear();
        zt::showActPage();
        QCOMPARE(pageshowIds(m_scene.get()), QList<int>());
        QVERIFY(m_host->calls.contains(QStringLiteral("fitPageInView")));
        QCOMPARE(exc.isChecked(), false);
    }

    // Strokes of an earlier user of the session stay on the page; showing the
    // page puts the signed-in user's strokes over them.
    void signedInUsersStrokesOnTop()
    {
        zt::showActPage();
        const QPen blue(QBrush(Qt::blue), 10);
        const QPen red(QBrush(Qt::red), 10);
        const zt::FreeHandTileRange range = m_scene->tileRange();
        // The pupil's layer is made last and so lies on top.
        m_scene->layerFor(QStringLiteral("teacher"))
            ->drawSegment(m_page, QPointF(10, 10), QPointF(200, 10), 1, blue, range);
        m_scene->layerFor(QStringLiteral("pupil"))
            ->drawSegment(m_page, QPointF(10, 10), QPointF(200, 10), 1, red, range);
        const auto colourAtStroke = [this]() {
            QImage target(300, 100, QImage::Format_ARGB32);
            target.fill(Qt::white);
            QPainter painter(&target);
            int cache = -1;
            // The drawing surface reaches a page size beyond the page: the
            // page's corner lies that far into it.
            const zt::FreeHandTileRange tiles = m_scene->tileRange();
            const QPointF corner(-zt::freeHandTileSize * tiles.x0, -zt::freeHandTileSize * tiles.y0);
            painter.translate(-corner);
            zt::paintFreeHand(cache, &painter, m_scene.get(), QRectF(corner, QSizeF(300, 100)));
            painter.end();
            return QColor(target.pixel(50, 10));
        };
        QCOMPARE(colourAtStroke(), QColor(Qt::red));

        // Shown again, as after the pupil signed out and the teacher in.
        zt::showActPage();
        QCOMPARE(colourAtStroke(), QColor(Qt::blue));
    }

    // A read-only document or a sub-page records no shown page for previews.
    void shownPageOfSubPage()
    {
        const int sub = m_doc->insertSubPage(m_page);
        m_doc->setActPage(sub);
        zt::showActPage();
        QCOMPARE(m_doc->displayedPageId, sub);
        QCOMPARE(m_scene->shownPage(), 0);
    }

    // A group with all its rows, hidden ones too.
    void groupOnScene()
    {
        pageshowInsert(m_page, QStringLiteral("rect"), 10, QStringLiteral("teacher"), 5, 1);
        pageshowInsert(m_page, QStringLiteral("ellipse"), 40, QStringLiteral("pupil"), 5);
        pageshowInsert(m_page, QStringLiteral("ellipse"), 40, QStringLiteral("pupil"), 6);
        zt::ItemGroup *group = zt::loadGroupOnScene(m_scene.get(), 5);
        QVERIFY(group);
        QCOMPARE(group->scene(), m_scene.get());
        QCOMPARE(group->childItems().size(), 2);
    }

    // A group's free-hand picture of the writer goes to the writer's layer.
    void groupFreeHandPictureGoesToTheLayer()
    {
        pageshowInsert(m_page, QStringLiteral("rect"), 10, QStringLiteral("teacher"), 5);
        const int drawing = pageshowInsert(m_page, QStringLiteral("freehand"), 0, QStringLiteral("teacher"), 5);
        zt::ItemGroup *group = zt::loadGroupOnScene(m_scene.get(), 5);
        QCOMPARE(group->childItems().size(), 1);
        int rowId = -1;
        bool shown = false;
        bool changed = false;
        QVERIFY(m_scene->layerPageInfo(QStringLiteral("teacher"), m_page, rowId, shown, changed));
        QCOMPARE(rowId, drawing);
    }

    // Every page the loader puts on a scene gets the content blocks over its
    // items, the page scene as an off-screen scene (previews, printing), and a
    // page built again keeps exactly one rectangle per block.
    void contentBlocksOverLoadedPages()
    {
        const QFileInfo file(m_doc->fileName());
        zt::ContentBlock block;
        block.titleKey = file.dir().dirName() + QLatin1Char('/') + file.fileName();
        block.pageKey = zt::packText6(m_doc->pageRecord(m_page)->syncId);
        block.area = QStringLiteral("10,20;110,20;110,70;10,70");
        zt::ContentBlock elsewhere = block;
        elsewhere.titleKey = QStringLiteral("jiny/titul.zt");
        zt::ContentBlocks blocks;
        blocks.set(QString(), QString(), {block, elsewhere});
        m_host->blocks = &blocks;
        pageshowInsert(m_page, QStringLiteral("rect"), 10, QStringLiteral("teacher"));

        const auto overlays = [](QGraphicsScene *scene) {
            QList<QRectF> found;
            for (QGraphicsItem *item : scene->items())
                if (item->zValue() == zt::ContentBlocks::overlayZ)
                    found << item->sceneBoundingRect();
            return found;
        };
        zt::showActPage();
        QCOMPARE(overlays(m_scene.get()), (QList<QRectF>{QRectF(10, 20, 101, 51)}));
        zt::showActPage();
        QCOMPARE(overlays(m_scene.get()).size(), 1);

        zt::ScrivoView otherView;
        zt::ScrivoScene offScreen(&otherView, 800, 600);
        zt::loadPageItems(&offScreen, m_page);
        QCOMPARE(overlays(&offScreen), (QList<QRectF>{QRectF(10, 20, 101, 51)}));
        m_host->blocks = nullptr;
    }

    // Nothing to show on without a page scene or a current page; the page
    // scripts' printed texts and animations are forgotten all the same.
    void nothingToShow()
    {
        m_host->scene = nullptr;
        zt::showActPage();
        QCOMPARE(m_doc->displayedPageId, 0);
        QCOMPARE(m_host->calls, QStringList{QStringLiteral("pageShowStarts")});
    }
};

ZT_TEST_MAIN(TestPageShow)
#include "tst_pageshow.moc"
