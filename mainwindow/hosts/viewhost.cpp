/*
 * Passes calls made through the ViewHost interface on to the main window, nearly all of them one
 * to one. The host stores nothing but the window pointer: the page history, the shown page's id,
 * the show counter and the showing flag are the window's own fields, read and changed in place.
 * Code that has no window at hand starts from existingViewHost(), which looks up the window and
 * then its host.
 */
#include "mainwindow/hosts/viewhost.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/hosts/hostchild.h"
#include "mainwindow/navigation/dockedchaplabel.h"
#include "mainwindow/toolbars/geomtoolbar.h"

namespace zt {

// The interface's destructor has its body here, so whatever destroys a ViewHost has to link with
// this definition.
ViewHost::~ViewHost() = default;

MainWindowViewHost::MainWindowViewHost(MainWindow *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("MainWindowViewHost"));
}

MainWindowViewHost *MainWindowViewHost::of(MainWindow *window)
{
    return mainWindowHostChild<MainWindowViewHost>(window);
}

ViewHost *existingViewHost()
{
    // A null window gives a null host, so callers must check the result.
    return MainWindowViewHost::of(existingMainWindow());
}

Ui_MainWindow *MainWindowViewHost::form() { return m_window->form(); }
QToolBar *MainWindowViewHost::propPanelBar() { return m_window->propPanelBar; }
QToolBar *MainWindowViewHost::geomToolBar() { return m_window->geomToolBar(); }
QToolBar *MainWindowViewHost::macroRecToolBar() { return m_window->macroRecToolBar; }
void MainWindowViewHost::applyGuideLines() { m_window->applyGuideLines(); }
void MainWindowViewHost::syncStatusBar() { m_window->syncStatusBar(); }
void MainWindowViewHost::applyBasicTools() { m_window->applyBasicTools(); }
// Calls the same window method as applyChapterLabelForPage(); only the flag differs, false here
// and true there.
void MainWindowViewHost::applyChapterLabel() { m_window->applyDockedChapLabel(false); }

void MainWindowViewHost::setChapterLabelShown(bool shown)
{
    DockedChapLabel *label = m_window->dockedChapLabel();
    // Without a label the request is dropped, not remembered for a label made later.
    if (!label)
        return;
    if (shown)
        label->show();
    else
        label->hide();
}

int MainWindowViewHost::pageHistoryBack() { return m_window->pageHistoryBack(); }
void MainWindowViewHost::queuePageSwitch(int ord) { m_window->queuePageSwitch(ord); }
DetailDialog *MainWindowViewHost::detailWindowInUse() { return m_window->detailWindowInUse(); }

CustomWindow *MainWindowViewHost::showInCustomWindow(QWidget *dialog, bool fit, const QString &title)
{
    return m_window->showInCustomWindow(dialog, fit, title);
}

GraphicsFileItem *MainWindowViewHost::findItem(int id) { return m_window->findItem(id); }
QList<ShowMediaList *> MainWindowViewHost::searchWindows() { return m_window->searchWindows(); }
// Reads the flag without clearing it, so asking twice gives the same answer until the window
// changes it.
bool MainWindowViewHost::windowJustActivated() { return m_window->windowActivated; }
void MainWindowViewHost::closeDetailWindows() { m_window->closeDetailWindows(); }
void MainWindowViewHost::resetItemCache() { m_window->resetItemCache(); }
void MainWindowViewHost::updateChapterLabel() { m_window->updateChapterLabel(); }
void MainWindowViewHost::applyChapterLabelForPage() { m_window->applyDockedChapLabel(true); }
void MainWindowViewHost::announceCurrentPage() { m_window->announceCurrentPage(); }
// Hands out the window's own history, not a copy: changes made through the reference take effect
// there, and it must not outlive the window.
PageHistory &MainWindowViewHost::pageHistory() { return m_window->m_pageHistory; }
int MainWindowViewHost::shownPageId() { return m_window->m_shownPageId; }
void MainWindowViewHost::setShownPageId(int pageId) { m_window->m_shownPageId = pageId; }
void MainWindowViewHost::countPageShow() { ++m_window->m_pageShows; }

// Returns the previous value so that nested callers can put it back. An outer call with true gets
// false; an inner one gets true and restores true, which leaves the flag on until the outer caller
// restores false.
bool MainWindowViewHost::setShowingPage(bool showing)
{
    const bool was = m_window->m_showingPage;
    m_window->m_showingPage = showing;
    return was;
}

} // namespace zt
