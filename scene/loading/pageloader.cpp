#include "scene/loading/pageloader.h"

#include "common/paths/itemmediafiles.h"
#include "common/widgets/shield.h"
#include "config/currentlogin.h"
#include "document/documenthost.h"
#include "document/content/contentblocks.h"
#include "document/content/noterows.h"
#include "document/records/documentrecords.h"
#include "document/records/fileitemcache.h"
#include "document/records/pagecacherecord.h"
#include "document/records/pageitemquery.h"
#include "document/regions/pageimagemaps.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/itemimages.h"
#include "scene/items/itempostprocessing.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QGraphicsItem>
#include <QHash>
#include <QMetaObject>
#include <QSet>

namespace zt {

namespace {

// Puts the item into the group without moving it on the scene.
void pageloaderAddToGroup(ItemGroup *group, QGraphicsItem *item)
{
    setTransformOriginKeepingPos(item, QPointF(0, 0));
    group->addToGroup(item);
    if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item))
        fileItem->setPositionChanged(false);
}

// A document that is open and not read-only.
bool pageloaderWritable(const ScrivoFile *document)
{
    return document->isOpen() && !document->readOnly;
}

void pageloaderRunQueued(const QPointer<QObject> &script)
{
    if (script)
        QMetaObject::invokeMethod(script.data(), "slot_doAction", Qt::QueuedConnection);
}

// The files that the page's picture items will decode: those of pictures with
// no high-resolution file (which one such an item shows depends on its size)
// that are in the media folder now. Nothing is fetched for them here.
QStringList pageloaderPictureFiles(const QList<FileItem> &rows, int pageId)
{
    QStringList files;
    // Many items of a page show one file: a path found for one row serves
    // the rows with the same path, place and author.
    QSet<QString> found;
    for (const FileItem &row : rows) {
        if (!row.isLoadedOnScene() || row.type != QLatin1String("image") || !row.highresImg.isEmpty()
            || row.prevImg == QLatin1String("Y") || row.src.isEmpty() || row.src.startsWith(QLatin1String(":/")))
            continue;
        const QString key =
            row.src + QLatin1Char('\n') + row.createdBy + QLatin1Char('\n') + QLatin1Char(row.home ? 'h' : '-');
        if (found.contains(key))
            continue;
        QString file;
        bool wouldDownload = false;
        loadItemImage(nullptr, 0, pageId, row.id, row.home, row.src, row.createdBy, nullptr, &wouldDownload, &file);
        if (file.isEmpty())
            continue;
        found.insert(key);
        files << file;
    }
    return files;
}

// Request flags of a page being built.
constexpr unsigned pageloaderBuildRequest = 0x1000000;

// Rows of the document's author that the page does not show still get their
// files: web rows their folders, other rows their file and preview picture.
void pageloaderPrepareHiddenRows(const QList<FileItem> &rows, const QString &author, int pageId)
{
    QList<const FileItem *> webRows;
    QStringList paths;
    QHash<QString, QList<int>> users;
    for (const FileItem &row : rows) {
        if (row.isLoadedOnScene() || row.home || row.createdBy != author)
            continue;
        const int kind = sourceKind(row.type, row.src);
        if (kind < 0 && !row.src.isEmpty()) {
            if (kind == -2) {
                webRows.append(&row);
            } else {
                if (!users.contains(row.src))
                    paths.append(row.src);
                users[row.src].append(row.id);
            }
        }
        if (!row.prevImg.isEmpty() && !FileItemCache::hasHighresImage(row.type)) {
            if (!users.contains(row.prevImg))
                paths.append(row.prevImg);
            users[row.prevImg].append(row.id);
        }
    }
    for (int i = webRows.size() - 1; i >= 0; --i) {
        const FileItem &row = *webRows.at(i);
        ItemMediaRequest request;
        request.path = row.src;
        request.singleFile = !row.usesJarisPlayer();
        request.author = author;
        request.webItemId = row.id;
        request.priority = pageloaderBuildRequest;
        request.pageId = pageId;
        request.videoPlayerPage = row.usesJarisPlayer();
        resolveItemMedia(request);
    }
    for (const QString &path : qAsConst(paths))
        fetchItemMediaFile(path, author, pageloaderBuildRequest, pageId, users.value(path));
}

} // namespace

int loadItemsOnScene(FreeHandScene *scene, int pageId, int pageType)
{
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return 0;
    ScrivoFile::raisePageLoadCounter();
    // Downloads the new items ask for only queue until the items are there.
    holdDownloadStarts(true);
    // The current login record holds the administrator account in use; its
    // rows stay off the page unless they are the signed-in user's own.
    const QString currentLogin = currentUser().login;
    if (auto *page = qobject_cast<ScrivoScene *>(scene)) {
        const QSize size = document->pageSize(pageId);
        page->setupPage(size.width(), size.height(), pageType, document->document().bgcol1);
        // The aids whose actions are checked come back on every page.
        page->showMarker();
        page->showRuler();
        page->showTrigRuler();
        page->showProtractor();
        page->showCompass();
    }
    // Answers are shown for one page at a time.
    scene->setAnswerOverlay(nullptr);

    PageShowHost *host = pageShowHost();
    const PageLayerChoice choice = host ? host->layerChoice() : PageLayerChoice();
    const PageItemQuery query(pageId, document->document().createdBy, currentLogin, choice,
                              ownerOfLogin(signedInLogin()));
    QList<FileItem> rows;
    query.run(rows, document->connection());
    // The picture items ask for their image maps as they are made: one read
    // for the whole page.
    const PageImageMaps imageMaps(pageId, rows, document->connection());
    decodeItemImagesAhead(pageloaderPictureFiles(rows, pageId));

    int made = 0;
    ItemGroup *group = nullptr;
    int groupId = 0;
    for (const FileItem &row : qAsConst(rows)) {
        if (!row.isLoadedOnScene())
            continue;
        FileItem copy = row;
        QGraphicsItem *item = makeItem(scene, copy);
        if (!item)
            continue;
        ++made;
        if (row.groupId <= 0)
            continue;
        // One group object per run of rows of the same group.
        if (!group || row.groupId != groupId) {
            group = new ItemGroup(scene->view(), row.groupId);
            scene->addItem(group);
            groupId = row.groupId;
        }
        pageloaderAddToGroup(group, item);
    }

    // The web service's notes of the user on the page, for the owners shown.
    DocumentHost *documentHostNow = documentHost();
    const int ownerKey = documentHostNow ? noteOwnerKey(documentHostNow->loginSession()) : 0;
    const QList<FileItem> notes =
        choice.pageScreens ? QList<FileItem>()
                           : noteRowsOfPage(document->recordTables, ownerKey, pageId, query.allOwnersShown(),
                                            query.shownLayers());
    for (const FileItem &note : notes) {
        // The note items (notes, links, editable texts) come with their
        // classes; they are marked as no rows of the document then.
        FileItem copy = note;
        if (makeItem(scene, copy))
            ++made;
    }
    // The teachers' content blocks of the page lie over its items.
    if (host)
        if (const ContentBlocks *blocks = host->contentBlocks())
            blocks->drawOnPage(scene, pageId);
    // The queued downloads start now, or after the items' own deferred work.
    if (pendingPostprocessingCount() == 0)
        holdDownloadStarts(false);
    pageloaderPrepareHiddenRows(rows, document->document().createdBy, pageId);
    scene->selectPageLayer(pageId);
    return made;
}

void loadPageItems(FreeHandScene *scene, int pageId)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    if (const PageCacheRecord *page = document->pageRecord(pageId))
        loadItemsOnScene(scene, pageId, page->gridType);
}

void loadPageItemsByOrd(FreeHandScene *scene, int ord)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const auto &pages = document->pageCache();
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        if (it.value() && it.value()->ord == ord) {
            loadItemsOnScene(scene, it.key(), it.value()->gridType);
            return;
        }
    }
}

ItemGroup *loadGroupOnScene(FreeHandScene *scene, int groupId)
{
    auto *group = new ItemGroup(scene->view(), groupId);
    scene->addItem(group);
    ScrivoFile *document = currentDocument();
    if (!document)
        return group;
    const QList<FileItem> rows = readGroupItemRows(groupId, document->actPageId(), document->connection());
    for (const FileItem &row : rows) {
        FileItem copy = row;
        if (QGraphicsItem *item = makeItem(scene, copy))
            pageloaderAddToGroup(group, item);
    }
    return group;
}

void showActPage()
{
    if (Shield *shield = Shield::instance()) {
        if (!shield->isHidden())
            shield->hideShield();
    }
    ScrivoFile *document = currentDocument();
    PageShowHost *host = pageShowHost();
    if (!document || !host)
        return;
    // The scripts' printed texts and animations go even when there is no page.
    host->pageShowStarts();
    const int pageId = document->actPageId();
    const PageCacheRecord *page = document->pageRecord(pageId);
    ScrivoScene *scene = host->pageScene();
    if (!page || !scene)
        return;
    const int gridType = page->gridType;
    const bool exc = page->exc;
    const bool hidden = page->hidden;
    const bool master = page->sub.isEmpty();
    document->saveGuideLines(document->displayedPageId);

    const bool samePage = document->displayedPageId == pageId;
    auto *const events = document->pageEventScripts;
    if (samePage) {
        // The page is rebuilt after an edit (a paste, a new ruling, an undo):
        // the free-hand layers keep their unsaved strokes and their steps, as
        // they do across page changes, so that undo still reaches them. Only
        // reverting the document and opening another one drop them.
        events[ScrivoFile::OnPageReload].clear();
        events[ScrivoFile::OnDrag].clear();
        events[ScrivoFile::OnDrop].clear();
        // The scene still shows the page as it was before the edit: its
        // thumbnail waits until the page is left or saved.
        scene->setPageId(0);
        loadItemsOnScene(scene, pageId, gridType);
        scene->setPageId(pageloaderWritable(document) && master ? pageId : 0);
    } else {
        document->displayedPageId = pageId;
        scene->clear();
        scene->freeHandChanged = false;
        host->resetPageState();
        for (int i = 0; i < ScrivoFile::PageEventCount; ++i)
            events[i].clear();
        loadItemsOnScene(scene, pageId, gridType);
        scene->setPageId(pageloaderWritable(document) && master ? pageId : 0);
        pageloaderRunQueued(events[ScrivoFile::OnPageLoad]);
    }
    pageloaderRunQueued(events[ScrivoFile::OnPageReload]);
    // The signed-in user's strokes lie over those of earlier users of this
    // session, and the eraser and the hit test reach them first.
    scene->raiseLayer(ownerOfLogin(signedInLogin()));

    host->showGridType(gridType);
    if (host->guideLinesShown())
        scene->showGuideLines(scene->view());
    else
        scene->hideGuideLines();
    host->uncheckShowHiddenItems();
    document->restoreGuideLines(pageId);
    if (QAction *action = scene->pageAction(0))
        action->setChecked(exc);
    if (QAction *action = scene->pageAction(1))
        action->setChecked(hidden);
    host->refreshMediaPreview();
    if (!samePage && !scene->turningByHand)
        host->fitPageInView();
}

} // namespace zt
