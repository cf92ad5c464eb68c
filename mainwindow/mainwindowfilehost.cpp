/*
 * Gives code that works on files access to the main window through one object, which passes nearly
 * all calls straight to MainWindow. The window pointer is the only thing these methods use, so the
 * window has to outlive the calls. loadOffscreen, resetPageScene and deleteGroupList are the
 * exceptions that do some work themselves.
 */
#include "mainwindow/mainwindowfilehost.h"

#include "dialogs/lists/showgrouplist.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowpagehost.h"

#include <QByteArray>

namespace zt {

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
    // The returned state has to reach endOffscreenLoad. As a local it also works for nested calls,
    // since the inner one ends first with its own state.
    const MainWindow::OffscreenLoadState previous = m_window->beginOffscreenLoad(view);
    // Must run to its end before returning. An exception, also the one from an empty
    // std::function, would leave here without endOffscreenLoad.
    load();
    m_window->endOffscreenLoad(previous);
}

void MainWindowFileHost::showCurrentPage() { m_window->showCurrentPage(); }
void MainWindowFileHost::fitPageToView() { m_window->fitPageToView(); }
void MainWindowFileHost::refreshPanelsAfterPageChange() { m_window->refreshPanelsAfterPageChange(); }
void MainWindowFileHost::showTextAsImagesTriggered() { m_window->on_actionShowTextAsImages_triggered(); }
void MainWindowFileHost::applyBasicTools() { m_window->applyBasicTools(); }
void MainWindowFileHost::rebuildQuickLaunchPanel() { m_window->rebuildQuickLaunchPanel(); }
void MainWindowFileHost::updateUserActionText() { m_window->updateUserActionText(); }
// Deleting a null pointer does nothing, so this may be called without a list. The include of
// showgrouplist.h gives the complete type that delete needs.
void MainWindowFileHost::deleteGroupList() { delete m_window->m_groupList.data(); }
void MainWindowFileHost::resetSearchWindows() { m_window->resetSearchWindows(); }
void MainWindowFileHost::writeStateProbe() { m_window->writeStateProbe(); }
void MainWindowFileHost::showHelpPage(const QString &page) { m_window->showHelpPage(page); }
void MainWindowFileHost::resetActPage(bool refreshPages) { m_window->slot_resetActPage(refreshPages); }

void MainWindowFileHost::resetPageScene()
{
    // findChild searches all levels below the window and returns null when there is no such host;
    // nothing is reset then.
    if (auto *pageHost = m_window->findChild<MainWindowPageHost *>())
        pageHost->resetScene();
}

bool MainWindowFileHost::hasHandOverMemory() { return m_window->hasHandOverMemory(); }
void MainWindowFileHost::killChildProcesses() { m_window->killChildProcesses(); }
void MainWindowFileHost::startResourcesUpdate() { m_window->startResourcesUpdate(); }
void MainWindowFileHost::dropResourcesUpdate() { m_window->dropResourcesUpdate(); }

void MainWindowFileHost::warmUpPageEngine() { m_window->warmUpPageEngine(); }

void MainWindowFileHost::rebuildUserLayersMenu(bool keepHidden, bool refreshPage)
{
    m_window->rebuildUserLayersMenu(keepHidden, refreshPage);
}

// Called on the class, so the answer does not depend on m_window.
QList<QByteArray> MainWindowFileHost::documentQrLinkCodes() { return MainWindow::documentQrLinkCodes(); }

void MainWindowFileHost::startNoteListCall(bool force, const QList<QByteArray> &qrTokens)
{
    m_window->startNoteListCall(force, qrTokens);
}

void MainWindowFileHost::startTitleUpdateDownload() { m_window->startTitleUpdateDownload(); }
void MainWindowFileHost::queueDocumentNews() { m_window->queueDocumentNews(); }

int MainWindowFileHost::askSaveChanges(bool noCancel, bool showPage)
{
    return m_window->askSaveChanges(noCancel, showPage);
}

void MainWindowFileHost::dropCurrentDocument() { m_window->dropCurrentDocument(); }

} // namespace zt
