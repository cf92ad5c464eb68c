// Turning pages: next and previous page, going to a page by id or by order
// number, the reset of the current page, and what the window does after each
// page it shows (the per-page resets and the page history).

#include "mainwindow/mainwindow.h"

#include "dialogs/lists/showmedialist.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/view/chapterlabel.h"
#include "mainwindow/view/enginewarmup.h"

#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/navigation/navigpanel.h"
#include "scene/loading/pageloader.h"

#include <QAction>
#include <QScopedValueRollback>

namespace zt {

void MainWindow::on_actionNextPage_triggered()
{
    closeDetailWindows();
    ScrivoFile *document = currentDocument();
    if (!document || document->gotoNeighbourPage(true, true) < 0)
        return;
    showCurrentPage();
}

void MainWindow::on_actionPrevPage_triggered()
{
    closeDetailWindows();
    ScrivoFile *document = currentDocument();
    if (!document || document->gotoPrevPage(true) < 0)
        return;
    showCurrentPage();
}

void MainWindow::on_actionResetActPage_triggered()
{
    slot_resetActPage(true);
}

void MainWindow::slot_resetActPage(bool refreshPages)
{
    Q_UNUSED(refreshPages);
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    closeDetailWindows();
    const int pageId = document->actPageId();
    int fallback = pageId;
    if (const PageCacheRecord *page = document->pageRecord(pageId))
        if (!page->sub.isEmpty() && page->masterId > 0)
            fallback = page->masterId;
    document->revertChanges();
    resetItemCache();
    int target = -1;
    if (document->pageRecord(pageId))
        target = pageId;
    else if (document->pageRecord(fallback))
        target = fallback;
    else
        target = firstPageId();
    if (target > 0)
        document->setActPage(target);
    // The page is shown again even when it stayed current: its items were reverted.
    m_shownPageId = -1;
    showCurrentPage();
}

int MainWindow::firstPageId() const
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

bool MainWindow::gotoPageById(int pageId)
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

void MainWindow::queuePageSwitch(int ord)
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return;
    // An order number that names no page asks for nothing.
    const int pageId = document->pageIdByOrd(ord);
    if (pageId <= 0 || !document->pageRecord(pageId) || pageId == document->actPageId())
        return;
    QMetaObject::invokeMethod(this, "slot_setCurrentPageIdForce", Qt::QueuedConnection, Q_ARG(int, pageId));
}

void MainWindow::slot_setCurrentPageIdForce(int pageId)
{
    ScrivoFile *document = currentDocument();
    if (document && document->setActPage(pageId) >= 0)
        showCurrentPage();
}

void MainWindow::showCurrentPage()
{
    const ScrivoFile *document = currentDocument();
    const int pageId = document ? document->actPageId() : -1;
    const QScopedValueRollback<bool> showing(m_showingPage, true);
    // The page scene shows the current page, or reloads it when it is the page
    // shown; the window's own follow-ups run for a page other than the last.
    showActPage();
    // A pupil's page shows the chosen teacher's content blocks over it.
    redrawContentBlocks();
    ++m_pageShows;
    if (pageId > 0 && pageId != m_shownPageId) {
        m_shownPageId = pageId;
        onPageShown();
    }
    // The thumbnails frame the page; a media tab of the page follows it.
    PreviewDock::actPageChanged();
    PreviewDock::actPageShown();
    if (navigPanelController) {
        navigPanelController->refreshPageScrolls();
        navigPanelController->repaintLists();
    }
    for (ShowMediaList *list : searchWindows())
        list->refreshPageNumbers();
    updateChapterLabel();
    writeStateProbe();
}

void MainWindow::onPageShown()
{
    setMeasureNewItems(prefs().flag(PrefMeasure));
    setSnapToPoints(prefs().flag(PrefSnapToPoins));
    // A new page starts with the select tool.
    if (GraphicsToolBar *tools = graphicsTools())
        tools->resetToolOnPageChange();
    chapterLabel().applyDocked(true);
    updateChapterLabel();
    if (const ScrivoFile *document = currentDocument())
        m_pageHistory.record(document->actPageId());
    // The partner windows of separate document processes learn the page.
    announceCurrentPage();
    startServerForNearPlayers(this);
}

int MainWindow::pageHistoryBack()
{
    const int pageId = m_pageHistory.back();
    const ScrivoFile *document = currentDocument();
    if (pageId < 0 || !document || !document->pageRecord(pageId))
        return -1;
    return document->pageOrd(pageId);
}

void MainWindow::resetPageHistory()
{
    if (const ScrivoFile *document = currentDocument())
        m_pageHistory.resetTo(document->actPageId());
}

void MainWindow::prunePageHistory()
{
    const ScrivoFile *document = currentDocument();
    m_pageHistory.prune([document](int id) { return document && document->pageRecord(id); });
}

} // namespace zt
