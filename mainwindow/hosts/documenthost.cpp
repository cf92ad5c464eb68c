/*
 * Passes what happens in the document on to the parts of the main window that show it, among them
 * the page scene, the preview dock, the navigation panel and the slide show. The scene and the
 * panels are fetched anew at each call and may be missing: a notice is then dropped, and a
 * question gets a neutral answer. Unsaved free-hand strokes are reached through the scene, so the
 * document's save and undo come through here for them. Failed writes are also reported to the user
 * from here.
 */
#include "mainwindow/hosts/documenthost.h"

#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/previews/previewdock.h"

#include "common/dialogs/modaldialogs.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"

#include <QMessageBox>

namespace zt {

// The window is kept as a plain pointer and used without a null check, so it must outlive the
// calls made to this host.
MainWindowDocumentHost::MainWindowDocumentHost(MainWindow *window) : DocumentHost(window), m_window(window) {}

MainWindowDocumentHost::~MainWindowDocumentHost() = default;

bool MainWindowDocumentHost::isStudentUser()
{
    return m_window->isStudentUser();
}

LoginSession MainWindowDocumentHost::loginSession()
{
    return m_window->loginSession();
}

QString MainWindowDocumentHost::blocksTeacher()
{
    return m_window->blockHelperText();
}

void MainWindowDocumentHost::setBlocksTeacher(const QString &teacher)
{
    m_window->setBlockHelperText(teacher);
}

void MainWindowDocumentHost::updateDocumentActions()
{
    if (QuickLaunchPanel *panel = m_window->quickLaunch())
        panel->updateDocumentActions();
}

void MainWindowDocumentHost::reloadItemImageMaps(int imageId)
{
    m_window->reloadImageMaps(imageId);
}

void MainWindowDocumentHost::updateChapterLabel()
{
    m_window->updateChapterLabel();
}

void MainWindowDocumentHost::getGuideLines(QList<double> &horizontal, QList<double> &vertical)
{
    // Cleared before the scene is asked, so that without a page scene the caller gets empty lists
    // and not its old contents.
    horizontal.clear();
    vertical.clear();
    if (ScrivoScene *scene = m_window->pageScene())
        scene->getGuideLines(horizontal, vertical);
}

void MainWindowDocumentHost::setGuideLines(const QList<double> &horizontal, const QList<double> &vertical)
{
    // Without a page scene the lines are not remembered for later; the call has no effect.
    if (ScrivoScene *scene = m_window->pageScene())
        scene->setGuideLines(horizontal, vertical);
}

void MainWindowDocumentHost::dropPendingPictureEdits()
{
    m_window->clearItemCache();
}

QList<PictureWork> MainWindowDocumentHost::pendingPictureWork(const QString &login)
{
    // Picture edits wait in the window's item cache, and the login selects whose work is asked
    // for. The caller reports back through pictureWorkDone().
    return m_window->itemCache().pendingWork(login);
}

// The list names the entries that stay in the cache, not the finished ones.
void MainWindowDocumentHost::pictureWorkDone(const QList<int> &keptItemIds)
{
    m_window->itemCache().keepOnly(keptItemIds);
}

bool MainWindowDocumentHost::hasPendingPictureEdits(const QString &login)
{
    return m_window->itemCache().hasPendingFor(login);
}

void MainWindowDocumentHost::dropFillUndoImages()
{
    m_window->clearFillHistory();
}

void MainWindowDocumentHost::undoFill()
{
    m_window->undoLastFill();
}

void MainWindowDocumentHost::itemRowRestored(const FileItem &item)
{
    m_window->itemRowRestored(item);
}

void MainWindowDocumentHost::itemUndeleted(int id)
{
    m_window->itemUndeleted(id);
}

void MainWindowDocumentHost::itemReinserted(int id)
{
    m_window->itemReinserted(id);
}

// An undone insert takes its own path in the window, apart from itemDeleted().
void MainWindowDocumentHost::itemInsertUndone(int id)
{
    m_window->itemRemovedByUndo(id);
}

void MainWindowDocumentHost::itemDeleted(int id)
{
    m_window->itemDeleted(id);
}

// A shown jump slide names its target page.
void MainWindowDocumentHost::pageNameChanged(int pageId)
{
    // The dock is told without the page id, while the slide show and the navigation panel get it
    // to find the page concerned.
    PreviewDock::pageNameChanged();
    slideShowPageNameChanged(pageId);
    if (NavigPanel *panel = m_window->navigPanel())
        panel->pageRenamed(pageId);
}

void MainWindowDocumentHost::pageCategoryChanged(int pageId)
{
    if (NavigPanel *panel = m_window->navigPanel())
        panel->pageCategoryChanged(pageId);
}

// Before a save: the page shown keeps its look in its thumbnail.
void MainWindowDocumentHost::updatePagePreview()
{
    if (ScrivoScene *scene = m_window->pageScene())
        scene->updatePagePreview();
}

void MainWindowDocumentHost::categoriesChanged()
{
    PreviewDock::categoriesChanged();
}

void MainWindowDocumentHost::beginCategoryBatch()
{
    // No count is kept here: each begin and end reaches the dock as it comes, so pairing them is
    // up to the caller.
    PreviewDock::beginCategoryBatch();
}

void MainWindowDocumentHost::endCategoryBatch()
{
    PreviewDock::endCategoryBatch();
}

// The page id is left unused, since the dock's notice takes none.
void MainWindowDocumentHost::pageSizeChanged(int)
{
    PreviewDock::pageSizeChanged();
}

void MainWindowDocumentHost::albumCreated(int albumId, const QString &name)
{
    PreviewDock::albumCreated(albumId, name);
}

void MainWindowDocumentHost::photoAlbumRenamed(int albumId, const QString &name)
{
    PreviewDock::albumRenamed(albumId, name);
}

void MainWindowDocumentHost::photoAlbumDeleted(int albumId)
{
    PreviewDock::albumDeleted(albumId);
}

// The window sets the page item's name and tells the media tab and the slide
// show.
void MainWindowDocumentHost::setSceneItemName(int id, const QString &name)
{
    m_window->itemNameChanged(id, name);
}

void MainWindowDocumentHost::setSceneItemScript(int id, const QString &script)
{
    // Writes straight into the item on the page. An id that findItem() does not know is skipped,
    // and nothing else is notified from here.
    if (GraphicsFileItem *item = m_window->findItem(id))
        item->script = script;
}

void MainWindowDocumentHost::itemSourceChanged(int id, bool home, const QString &src, const QString &second)
{
    m_window->itemSourceChanged(id, home, src, second);
}

void MainWindowDocumentHost::itemTypeChanged(int id, const QString &type)
{
    m_window->itemTypeChanged(id, type);
}

void MainWindowDocumentHost::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    m_window->itemPreviewChanged(id, home, prevImg);
}

void MainWindowDocumentHost::itemBrushColorChanged(int id, const QString &color)
{
    m_window->itemBrushColorChanged(id, color);
}

void MainWindowDocumentHost::itemPenColorChanged(int id, const QString &color)
{
    m_window->itemPenColorChanged(id, color);
}

void MainWindowDocumentHost::itemAlbumChanged(int id, int albumId)
{
    m_window->itemAlbumChanged(id, albumId);
}

void MainWindowDocumentHost::reportWriteFailure(const QString &text)
{
    // The title bar and the save action already say that the document is not
    // saved; the message says which changes are missing and why.
    modalCritical(dialogParentWindow(), tr("Chyba"), text, QMessageBox::Ok);
    // Comes after the message call, so the window's unsaved state is refreshed once the user has
    // been told.
    m_window->slot_unsavedChangeChanged();
}

void MainWindowDocumentHost::slot_unsavedChangeChanged()
{
    m_window->slot_unsavedChangeChanged();
}

void MainWindowDocumentHost::prunePageHistory()
{
    m_window->prunePageHistory();
}

// The page scene's free-hand layers go with the document's save, undo and
// revert.
bool MainWindowDocumentHost::freeHandChanged()
{
    ScrivoScene *scene = m_window->pageScene();
    // Without a page scene there are no strokes to lose, which counts as unchanged.
    return scene && scene->hasUnsavedFreeHand();
}

// The same save for callers that need no answer: a failure still shows its message, but the result
// is dropped.
void MainWindowDocumentHost::saveLayers(ScrivoFile *document)
{
    saveFreeHandLayers(document);
}

// The document argument is unused, because the strokes belong to the scene of the page shown. True
// means that nothing is left unsaved here, false that the strokes could not be written.
bool MainWindowDocumentHost::saveFreeHandLayers(ScrivoFile *)
{
    ScrivoScene *scene = m_window->pageScene();
    // A missing scene counts as success, so that a save without a page shown is not held up.
    if (!scene)
        return true;
    // Filled by the scene with the reason; if it is still empty after a failed save, no second
    // message appears.
    QString failure;
    if (scene->saveFreeHand(&failure))
        return true;
    // A folder that could not be made has been reported already.
    if (!failure.isEmpty())
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Kresbu volnou rukou se nepodařilo uložit, zůstává neuložená.") + QLatin1Char('\n')
                          + failure,
                      QMessageBox::Ok);
    // Reached with and without a message, so the caller learns of the silent failure too.
    return false;
}

void MainWindowDocumentHost::discardFreeHand()
{
    // Drops the scene's stroke history, whereas undoFreeHand() asks the scene for an undo.
    if (ScrivoScene *scene = m_window->pageScene())
        scene->dropStrokeHistory();
}

void MainWindowDocumentHost::commitStrokes()
{
    if (ScrivoScene *scene = m_window->pageScene())
        scene->commitStrokes();
}

void MainWindowDocumentHost::undoFreeHand()
{
    if (ScrivoScene *scene = m_window->pageScene())
        scene->undoFreeHand();
}

// Publishing the current page links it from the page it came from.
int MainWindowDocumentHost::insertZTLinkItem(const QString &src, const QString &options)
{
    // The number returned is that of the insert commands, passed on unchanged.
    return m_window->insertCommands().insertZTLinkItem(src, options);
}

void MainWindowDocumentHost::itemGeometryChanged(int id, const QPoint &topLeft)
{
    m_window->itemGeometryChanged(id, topLeft);
}

void MainWindowDocumentHost::itemHiddenChanged(int id, bool visible)
{
    // The flag is handed on without being inverted: it is called visible here, although the
    // method's name speaks of hidden.
    m_window->itemHiddenChanged(id, visible);
}

void MainWindowDocumentHost::itemRegionChanged(int id, const QString &region)
{
    m_window->itemRegionChanged(id, region);
}

} // namespace zt
