/*
 * Lets the file commands act on the main window through the FileHost interface. Getters hand out
 * the window's own objects, refresh and download calls are passed on, and the release and forget
 * calls take parts of the window down or clear its state. The window keeps its own pointers to
 * those parts, so releaseNavigPanel, releaseNetUtils, releaseView and leaveOwnHandOver set what
 * they delete to null. A caller must not use a pointer from a getter after the matching release
 * call.
 */
#include "mainwindow/hosts/filehost.h"

#include "common/dialogs/helpassistant.h"
#include "dialogs/lists/showgrouplist.h"
#include "mainwindow/handover/handoversegment.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/hosts/pagehost.h"
#include "mainwindow/hosts/panelhost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/view/pageview.h"
#include "net/media/netutils.h"

#include <QByteArray>
#include <QTimer>

namespace zt {

// The interface's destructor is defined here, out of line. Removing it leaves code that destroys a
// FileHost without a definition to link to.
FileHost::~FileHost() = default;

MainWindowFileHost::MainWindowFileHost(MainWindow *window) : m_window(window) {}

QMainWindow *MainWindowFileHost::window() { return m_window; }
Ui_MainWindow *MainWindowFileHost::form() { return m_window->form(); }
QWidget *MainWindowFileHost::view() { return m_window->view(); }
ScrivoScene *MainWindowFileHost::pageScene() { return m_window->pageScene(); }
NavigPanel *MainWindowFileHost::navigPanel() { return m_window->navigPanel(); }
GraphicsToolBar *MainWindowFileHost::graphicsTools() { return m_window->graphicsTools(); }
QuickLaunchPanel *MainWindowFileHost::quickLaunch() { return m_window->quickLaunch(); }
NetUtils *MainWindowFileHost::netUtils() { return m_window->netUtils(); }

void MainWindowFileHost::loadOffscreen(QWidget *view, const std::function<void()> &load)
{
    // The panel host does this work, not the window itself; of() gives the one that belongs to
    // this window.
    MainWindowPanelHost::of(m_window)->loadOffscreen(view, load);
}

void MainWindowFileHost::showCurrentPage() { m_window->showCurrentPage(); }
void MainWindowFileHost::fitPageToView() { m_window->fitPageToView(); }
void MainWindowFileHost::refreshPanelsAfterPageChange() { m_window->refreshPanelsAfterPageChange(); }
// Calls the slot directly. The action is not triggered, so other receivers of its signal hear
// nothing.
void MainWindowFileHost::showTextAsImagesTriggered() { m_window->on_actionShowTextAsImages_triggered(); }
void MainWindowFileHost::applyBasicTools() { m_window->applyBasicTools(); }
void MainWindowFileHost::rebuildQuickLaunchPanel() { m_window->rebuildQuickLaunchPanel(); }
void MainWindowFileHost::updateUserActionText() { m_window->updateUserActionText(); }
// Deleting null does nothing, so the call is harmless when no group list is open.
void MainWindowFileHost::deleteGroupList() { delete m_window->m_groupList.data(); }
void MainWindowFileHost::resetSearchWindows() { m_window->resetSearchWindows(); }
void MainWindowFileHost::writeStateProbe() { m_window->writeStateProbe(); }
void MainWindowFileHost::showHelpPage(const QString &page) { m_window->showHelpPage(page); }
void MainWindowFileHost::resetActPage(bool refreshPages) { m_window->slot_resetActPage(refreshPages); }

void MainWindowFileHost::resetPageScene()
{
    // The page host is looked up among the window's children at each call. Without one nothing
    // happens, and a host whose view was already dropped ignores the call as well.
    if (auto *pageHost = m_window->findChild<MainWindowPageHost *>())
        pageHost->resetScene();
}

bool MainWindowFileHost::hasHandOverMemory() { return m_window->hasHandOverMemory(); }
void MainWindowFileHost::killChildProcesses() { m_window->killChildProcesses(); }
void MainWindowFileHost::startResourcesUpdate() { m_window->startResourcesUpdate(); }
void MainWindowFileHost::dropResourcesUpdate() { m_window->dropResourcesUpdate(); }
void MainWindowFileHost::dropOcrDataDownload() { m_window->dropOcrDataDownload(); }

void MainWindowFileHost::warmUpPageEngine() { m_window->warmUpPageEngine(); }

void MainWindowFileHost::rebuildUserLayersMenu(bool keepHidden, bool refreshPage)
{
    m_window->rebuildUserLayersMenu(keepHidden, refreshPage);
}

// Asked of the class, not of m_window: the codes do not depend on a particular window object.
QList<QByteArray> MainWindowFileHost::documentQrLinkCodes() { return MainWindow::documentQrLinkCodes(); }

void MainWindowFileHost::startNoteListCall(bool force, const QList<QByteArray> &qrTokens)
{
    m_window->startNoteListCall(force, qrTokens);
}

void MainWindowFileHost::startTitleUpdateDownload() { m_window->startTitleUpdateDownload(); }
void MainWindowFileHost::queueDocumentNews() { m_window->queueDocumentNews(); }

QString MainWindowFileHost::sessionLogin() { return m_window->session.login; }
bool MainWindowFileHost::runAccountChooser(bool silent) { return m_window->runAccountChooser(silent); }
// A window with a hand-over key counts as running the document in a process of its own; an empty
// key means it does not.
bool MainWindowFileHost::separateDocumentProcess() { return !m_window->handOverKey.isEmpty(); }
void MainWindowFileHost::queueShowNews() { m_window->queueShowNews(); }
void MainWindowFileHost::startReportedBuildsQuery() { m_window->startReportedBuildsQuery(); }
void MainWindowFileHost::startHandOverTimer() { m_window->startHandOverTimer(); }
void MainWindowFileHost::syncFullScreenAction() { m_window->syncFullScreenAction(); }

void MainWindowFileHost::abortTitleUpdate() { m_window->slot_abortUpdTitle(); }
void MainWindowFileHost::closeDetailWindows() { m_window->closeDetailWindows(); }

void MainWindowFileHost::forgetShownPages()
{
    // The history and the shown page's id are dropped together. Clearing only one would let the
    // window still remember a page through the other.
    m_window->m_pageHistory.clear();
    m_window->m_shownPageId = -1;
}

void MainWindowFileHost::forgetContentBlocks()
{
    m_window->m_contentBlocks.clear();
}

ItemCache &MainWindowFileHost::itemCache() { return m_window->itemCache(); }
QList<ShowMediaList *> MainWindowFileHost::searchWindows() { return m_window->searchWindows(); }
ShowMediaList *MainWindowFileHost::objectSearchWindow() { return m_window->objectSearchWindow(); }
ShowMediaList *MainWindowFileHost::textSearchWindow() { return m_window->textSearchWindow(); }

ZTExeFileUpdate *MainWindowFileHost::exeUpdateObject() { return m_window->exeUpdateObject(); }
bool MainWindowFileHost::isDownloadRunning() { return m_window->isDownloadRunning(); }

bool MainWindowFileHost::askContinueUpdateDownload(QWidget *parent)
{
    return m_window->askContinueUpdateDownload(parent);
}

void MainWindowFileHost::quitCancelledByUser() { m_window->quitCancelledByUser(); }
void MainWindowFileHost::dropProgramFileUpdate() { m_window->dropProgramFileUpdate(); }
void MainWindowFileHost::runDownloadedInstaller() { m_window->runDownloadedInstaller(); }

void MainWindowFileHost::leaveOwnHandOver()
{
    // Without a segment of its own the window has nothing to leave. The segment pointer is set to
    // null at the end, so a second call stops here.
    if (!m_window->m_ownSegment)
        return;
    // The timer goes first, so it cannot fire while the segment is being given up.
    delete m_window->m_handOverTimer;
    m_window->m_handOverTimer = nullptr;
    // Leaving comes before the release, so the window still holds its segment during this call.
    m_window->leaveToParent();
    HandOverSegment::release(m_window->m_ownSegment);
    m_window->m_ownSegment = nullptr;
}

void MainWindowFileHost::storeDockLayout() { m_window->storeDockLayout(); }
void MainWindowFileHost::startLogoutAtQuit() { m_window->startLogoutAtQuit(); }
void MainWindowFileHost::waitForLogoutAtQuit() { m_window->waitForLogoutAtQuit(); }
void MainWindowFileHost::deleteDockedChapLabel() { m_window->deleteDockedChapLabel(); }
void MainWindowFileHost::stopZoomPostprocessing() { m_window->pageView().stopZoomPostprocessing(); }
// Resetting an empty pointer does nothing, so this may be repeated.
void MainWindowFileHost::releaseHelpViewer() { m_window->helpViewer.reset(); }
void MainWindowFileHost::releaseToolBars() { m_window->releaseToolBars(); }

void MainWindowFileHost::releaseNavigPanel()
{
    // The window's pointer is cleared after the delete; a second call then deletes null, which
    // does nothing.
    delete m_window->navigPanelController;
    m_window->navigPanelController = nullptr;
}

void MainWindowFileHost::releaseNetUtils()
{
    // Code that asks for the manager later has to expect none, as the media hooks in nethost.cpp
    // do.
    delete m_window->m_netUtils;
    m_window->m_netUtils = nullptr;
}

void MainWindowFileHost::releaseView()
{
    // The page host keeps its own pointers to the view and the scene, so it has to delete them
    // itself; deleting m_view here as well would free the view twice. Only without a page host is
    // the window's pointer deleted directly.
    if (auto *pageHost = m_window->findChild<MainWindowPageHost *>())
        pageHost->dropView();
    else
        delete m_window->m_view;
    // Needed in both cases: dropView clears the page host's pointer, not the window's copy.
    m_window->m_view = nullptr;
}

} // namespace zt
