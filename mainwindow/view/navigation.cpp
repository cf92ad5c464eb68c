// Turning pages: next and previous page, going to a page by id or by order
// number, the reset of the current page, and what the window does after each
// page it shows (the per-page resets and the page history).

#include "mainwindow/view/navigation.h"

#include "dialogs/lists/showmedialist.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/view/enginewarmup.h"
#include "mainwindow/view/pagehistory.h"
#include "mainwindow/view/viewhost.h"

#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "scripting/scriptfunc.h"

#include <QMainWindow>
#include <QToolBar>

namespace zt {

Navigation::Navigation(PanelHost *panels, ViewHost *host) : m_panels(panels), m_host(host) {}

// On the last (first) page nothing happens, and the open detail windows stay.
// Otherwise they close before the page they show is taken off the scene.
void Navigation::nextPage()
{
    ScrivoFile *document = currentDocument();
    if (!document || document->nextPageId(true) < 0)
        return;
    m_host->closeDetailWindows();
    if (document->gotoNeighbourPage(true, true) < 0)
        return;
    showCurrentPage();
}

void Navigation::prevPage()
{
    ScrivoFile *document = currentDocument();
    if (!document || document->prevPageId(true) < 0)
        return;
    m_host->closeDetailWindows();
    if (document->gotoPrevPage(true) < 0)
        return;
    showCurrentPage();
}

void Navigation::resetActPage(bool refreshPages)
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    m_host->closeDetailWindows();
    const int pageId = document->actPageId();
    int fallback = pageId;
    if (const PageCacheRecord *page = document->pageRecord(pageId))
        if (!page->sub.isEmpty() && page->masterId > 0)
            fallback = page->masterId;
    document->revertChanges();
    m_host->resetItemCache();
    int target = -1;
    if (document->pageRecord(pageId))
        target = pageId;
    else if (document->pageRecord(fallback))
        target = fallback;
    else if (document->pageRecord(1))
        target = 1;
    else
        target = firstPageId(); // no page 1 either: the first page
    if (target > 0)
        document->setActPage(target);
    // The page is shown again even when it stayed current: its items were reverted.
    m_host->setShownPageId(-1);
    showCurrentPage();
    // The page previews are renewed unless a page script asked only for the
    // page; the media tab starts again from the top and the page fits the view.
    if (refreshPages)
        m_panels->refreshPanelsAfterPageChange();
    PreviewDock::refreshMedia(true);
    m_panels->on_actionFitToView_triggered();
}

int Navigation::firstPageId() const
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return -1;
    const int first = document->pageIdByOrd(1);
    if (first > 0 && document->pageRecord(first))
        return first;
    const QList<int> ids = document->pageIdsInOrder();
    return ids.isEmpty() ? -1 : ids.first();
}

bool Navigation::gotoPageById(int pageId)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    if (pageId != document->actPageId()) {
        if (document->setActPage(pageId) < 0)
            return false;
        showCurrentPage();
    }
    return true;
}

void Navigation::queuePageSwitch(int ord)
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return;
    // An order number that names no page asks for nothing.
    const int pageId = document->pageIdByOrd(ord);
    if (pageId <= 0 || !document->pageRecord(pageId) || pageId == document->actPageId())
        return;
    QMetaObject::invokeMethod(m_panels->mainWindow(), "slot_setCurrentPageIdForce", Qt::QueuedConnection,
                              Q_ARG(int, pageId));
}

void Navigation::setCurrentPageIdForce(int pageId)
{
    ScrivoFile *document = currentDocument();
    if (document && document->setActPage(pageId) >= 0)
        showCurrentPage();
}

namespace {

// While a page is shown the window writes the state probe once, at the end,
// so the changes made on the way (the tool it resets) do not.
class NavigationShowingPage {
public:
    explicit NavigationShowingPage(ViewHost *host) : m_host(host), m_was(host->setShowingPage(true)) {}
    ~NavigationShowingPage() { m_host->setShowingPage(m_was); }
    NavigationShowingPage(const NavigationShowingPage &) = delete;
    NavigationShowingPage &operator=(const NavigationShowingPage &) = delete;

private:
    ViewHost *m_host;
    bool m_was;
};

} // namespace

void Navigation::showCurrentPage()
{
    const ScrivoFile *document = currentDocument();
    const int pageId = document ? document->actPageId() : -1;
    const NavigationShowingPage showing(m_host);
    // A sound a page script started does not play on into the page shown now.
    ScriptFunc::stopScriptAudio();
    // The page scene shows the current page, or reloads it when it is the page
    // shown; the window's own follow-ups run for a page other than the last.
    // Its loader lays the content blocks that apply over the page.
    showActPage();
    m_host->countPageShow();
    if (pageId > 0 && pageId != m_host->shownPageId()) {
        m_host->setShownPageId(pageId);
        onPageShown();
    }
    // The thumbnails frame the page; a media tab of the page follows it.
    PreviewDock::actPageChanged();
    PreviewDock::actPageShown();
    if (NavigPanel *panel = m_panels->navigPanel()) {
        panel->refreshPageScrolls();
        panel->repaintLists();
    }
    for (ShowMediaList *list : m_host->searchWindows())
        list->refreshPageNumbers();
    m_host->updateChapterLabel();
    m_panels->writeStateProbe();
    // The page's first frame is prepared before the event loop paints it.
    if (auto *view = qobject_cast<ScrivoView *>(m_panels->view()); view && view->scene() == m_panels->pageScene())
        view->prepareFrame();
}

void Navigation::onPageShown()
{
    setMeasureNewItems(prefs().flag(PrefMeasure));
    setSnapToPoints(prefs().flag(PrefSnapToPoins));
    // A new page starts with the select tool.
    if (GraphicsToolBar *tools = m_panels->graphicsTools())
        tools->resetToolOnPageChange();
    m_host->applyChapterLabelForPage();
    m_host->updateChapterLabel();
    if (const ScrivoFile *document = currentDocument())
        m_host->pageHistory().record(document->actPageId());
    // The partner windows of separate document processes learn the page.
    m_host->announceCurrentPage();
    // A trash panel kept over other windows stays off pages of category 3.
    if (const ScrivoFile *document = currentDocument()) {
        QToolBar *trash = m_panels->mainWindow()->findChild<QToolBar *>(QStringLiteral("trashPanel"));
        if (trash && trash->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            const PageCacheRecord *page = document->pageRecord(document->actPageId());
            trash->setVisible(!page || page->catId != 3);
        }
    }
    startServerForNearPlayers(m_panels->mainWindow());
}

int Navigation::pageHistoryBack()
{
    const int pageId = m_host->pageHistory().back();
    const ScrivoFile *document = currentDocument();
    if (pageId < 0 || !document || !document->pageRecord(pageId))
        return -1;
    return document->pageOrd(pageId);
}

void Navigation::resetPageHistory()
{
    if (const ScrivoFile *document = currentDocument())
        m_host->pageHistory().resetTo(document->actPageId());
}

void Navigation::prunePageHistory()
{
    const ScrivoFile *document = currentDocument();
    m_host->pageHistory().prune([document](int id) { return document && document->pageRecord(id); });
}

} // namespace zt
