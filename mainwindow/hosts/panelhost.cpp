/*
 * Forwards panel calls to the main window through one host object per window, which
 * MainWindowPanelHost::of() finds or makes. panelHost() and existingPanelHost() differ in how they
 * get the window; both then hand it to of() and so give null when there is no window. The host is
 * the window's child and goes with it. Most methods pass straight through, while the rest use the
 * window's insert commands, read its form or put a load between a begin and an end call.
 */
#include "mainwindow/hosts/panelhost.h"
#include "mainwindow/insert/insertcommands.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowform.h"

#include <QPointer>

namespace zt {

// Defined out of line, so the interface's destructor has its one definition here.
PanelHost::~PanelHost() = default;

// The window serves both as target of the calls and as QObject parent, which is what lets
// findChild() in of() come upon the host again.
MainWindowPanelHost::MainWindowPanelHost(MainWindow *window) : QObject(window), m_window(window)
{
    // of() searches by type with an empty name, so finding the host does not depend on this name.
    setObjectName(QStringLiteral("MainWindowPanelHost"));
}

MainWindowPanelHost *MainWindowPanelHost::of(MainWindow *window)
{
    // The last host asked for stays at hand; a window of its own gets a new one.
    static QPointer<MainWindowPanelHost> last;
    if (!window)
        return nullptr;
    // The QPointer turns null when the host is deleted with its window, so a later window at the
    // same address cannot be matched with a dead host.
    if (last && last->m_window == window)
        return last;
    // Going from window A to window B and back finds A's first host here instead of making a
    // second one. The search stops at direct children, so a host deeper in the tree is not taken
    // for this window's own.
    last = window->findChild<MainWindowPanelHost *>(QString(), Qt::FindDirectChildrenOnly);
    if (!last)
        last = new MainWindowPanelHost(window);
    return last;
}

PanelHost *panelHost()
{
    return MainWindowPanelHost::of(mainWindowInstance());
}

PanelHost *existingPanelHost()
{
    return MainWindowPanelHost::of(existingMainWindow());
}

// Goes past of(), so asking for the window does not itself look up or make a host.
QMainWindow *panelHostWindow()
{
    return mainWindowInstance();
}

QMainWindow *MainWindowPanelHost::mainWindow() { return m_window; }
ScrivoScene *MainWindowPanelHost::pageScene() { return m_window->pageScene(); }
QWidget *MainWindowPanelHost::view() { return m_window->view(); }
NavigPanel *MainWindowPanelHost::navigPanel() { return m_window->navigPanel(); }
ColPalToolBarMainWindow *MainWindowPanelHost::colPalToolBar() { return m_window->colPalToolBar(); }
QString MainWindowPanelHost::userLogin() { return m_window->userLogin(); }
QPointF MainWindowPanelHost::viewCenterInScene() { return m_window->viewCenterInScene(); }

bool MainWindowPanelHost::gotoPageById(int pageId) { return m_window->gotoPageById(pageId); }
void MainWindowPanelHost::showCurrentPage() { m_window->showCurrentPage(); }
void MainWindowPanelHost::refreshPanelsAfterPageChange() { m_window->refreshPanelsAfterPageChange(); }
void MainWindowPanelHost::removeSceneItem(int id) { m_window->removeSceneItem(id); }
QGraphicsItem *MainWindowPanelHost::insertImageItemAtCenter(QWidget *parent, int displayMode, const QImage &image,
                                                            const QString &src, const QString &script,
                                                            const QString &name)
{
    return m_window->insertCommands().insertImageItemAtCenter(parent, displayMode, image, src, script, name);
}

// The on_ and slot_ methods call the window's slots directly, not through a QAction, so they run
// before the call returns and a disabled action does not by itself hold them back.
void MainWindowPanelHost::on_actionInsSubPage_triggered() { m_window->on_actionInsSubPage_triggered(); }
void MainWindowPanelHost::on_actionDeletePage_triggered() { m_window->on_actionDeletePage_triggered(); }
void MainWindowPanelHost::writeStateProbe() { m_window->writeStateProbe(); }

void MainWindowPanelHost::loadOffscreen(QWidget *view, const std::function<void()> &load)
{
    // The state to go back to is kept in this stack frame, so a load nested inside another
    // restores its own state before the outer one does.
    const MainWindow::OffscreenLoadState previous = m_window->beginOffscreenLoad(view);
    // Runs to its end inside the bracket; work that load merely queues for later falls outside it.
    // The function must not be empty, as calling an empty std::function throws.
    load();
    m_window->endOffscreenLoad(previous);
}

bool MainWindowPanelHost::isDownloadRunning() { return m_window->isDownloadRunning(); }
bool MainWindowPanelHost::titleUpdateDownloadRunning() { return m_window->titleUpdateDownloadRunning(); }
QString MainWindowPanelHost::backupFolder() { return m_window->backupFolder(); }

bool MainWindowPanelHost::restoreBackup(const QString &backupPath, QWidget *messageParent)
{
    return m_window->restoreBackup(backupPath, messageParent);
}

void MainWindowPanelHost::setPreviewDockShown(bool shown) { m_window->setPreviewDockShown(shown); }
void MainWindowPanelHost::showHelpPage(const QString &page) { m_window->showHelpPage(page); }
void MainWindowPanelHost::setViewScene(QGraphicsScene *scene) { m_window->setViewScene(scene); }
void MainWindowPanelHost::restoreMainScene() { m_window->restoreMainScene(); }

bool MainWindowPanelHost::hasHandOverMemory() { return m_window->hasHandOverMemory(); }
QString MainWindowPanelHost::handOverPageList() { return m_window->handOverPageList(); }
void MainWindowPanelHost::requestPageFromParent(int pageNumber) { m_window->requestPageFromParent(pageNumber); }

GraphicsToolBar *MainWindowPanelHost::graphicsTools() { return m_window->graphicsTools(); }

QAction *MainWindowPanelHost::documentIndexAction()
{
    // Null while the window has no form, so callers have to check before they use the action.
    return m_window->form() ? m_window->form()->actionShowDocIndex : nullptr;
}

void MainWindowPanelHost::on_actionResetActPage_triggered() { m_window->on_actionResetActPage_triggered(); }
void MainWindowPanelHost::on_actionUndo_triggered() { m_window->on_actionUndo_triggered(); }
void MainWindowPanelHost::on_actionRedo_triggered() { m_window->on_actionRedo_triggered(); }
void MainWindowPanelHost::on_actionZoomOut_triggered() { m_window->on_actionZoomOut_triggered(); }
void MainWindowPanelHost::on_actionZoomIn_triggered() { m_window->on_actionZoomIn_triggered(); }
void MainWindowPanelHost::on_actionFitToView_triggered() { m_window->on_actionFitToView_triggered(); }
void MainWindowPanelHost::on_actionFullScreen_triggered() { m_window->on_actionFullScreen_triggered(); }
void MainWindowPanelHost::on_actionHelpContent_triggered() { m_window->on_actionHelpContent_triggered(); }
void MainWindowPanelHost::slot_switchZTFileBtn_clicked() { m_window->slot_switchZTFileBtn_clicked(); }
void MainWindowPanelHost::slot_switchZTFileBtn2_clicked() { m_window->slot_switchZTFileBtn2_clicked(); }
void MainWindowPanelHost::showFloatMainMenu() { m_window->showFloatMainMenu(); }
bool MainWindowPanelHost::isMenuBarShown() { return m_window->isMenuBarShown(); }
void MainWindowPanelHost::setMenuBarShown(bool shown) { m_window->setMenuBarShown(shown); }
bool MainWindowPanelHost::toggleTabletToolBar() { return m_window->toggleTabletToolBar(); }
bool MainWindowPanelHost::isPreviewDockShown() { return m_window->isPreviewDockShown(); }
bool MainWindowPanelHost::togglePreviewDockPinned() { return m_window->togglePreviewDockPinned(); }
void MainWindowPanelHost::placeNavigBarOnOwnLine(bool ownLine) { m_window->placeNavigBarOnOwnLine(ownLine); }
void MainWindowPanelHost::setPanelsShown(bool shown) { m_window->setPanelsShown(shown); }
bool MainWindowPanelHost::hasDetailWindows() { return m_window->hasDetailWindows(); }
DetailDialog *MainWindowPanelHost::detailWindowToClose() { return m_window->detailWindowToClose(); }

} // namespace zt
