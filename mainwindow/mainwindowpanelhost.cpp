/*
 * Gives the panels one adapter through which they reach the main window; it keeps only the window
 * pointer, and nearly every method forwards to the window's member of the same name. The adapter
 * is made on first request as a direct child of its window, so Qt deletes it together with the
 * window. The free functions differ when no window exists yet: panelHost and panelHostWindow have
 * mainWindowInstance make one, while existingPanelHost answers null.
 */
#include "mainwindow/mainwindowpanelhost.h"

#include "mainwindow/mainwindow.h"

#include <QPointer>

namespace zt {

PanelHost::~PanelHost() = default;

MainWindowPanelHost::MainWindowPanelHost(MainWindow *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("MainWindowPanelHost"));
}

MainWindowPanelHost *MainWindowPanelHost::of(MainWindow *window)
{
    // The last host asked for stays at hand; a window of its own gets a new one.
    static QPointer<MainWindowPanelHost> last;
    if (!window)
        return nullptr;
    // The QPointer turns null when its host is destroyed with the window, so a new window that
    // happens to get the same address cannot match a dead host.
    if (last && last->m_window == window)
        return last;
    // Asking for another window replaces the remembered host without deleting it. After window A,
    // then B, then A again, this search finds the child A already has, so no second adapter is
    // made. The null name matches a host of any object name.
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
    return m_window->insertImageItemAtCenter(parent, displayMode, image, src, script, name);
}

void MainWindowPanelHost::on_actionInsSubPage_triggered() { m_window->on_actionInsSubPage_triggered(); }
void MainWindowPanelHost::on_actionDeletePage_triggered() { m_window->on_actionDeletePage_triggered(); }
void MainWindowPanelHost::writeStateProbe() { m_window->writeStateProbe(); }

// Runs load synchronously between the window's begin and end calls, so load may use the caller's
// locals by reference. The state that begin returns goes back to end unchanged, and load must not
// be empty, because calling an empty std::function throws.
void MainWindowPanelHost::loadOffscreen(QWidget *view, const std::function<void()> &load)
{
    const MainWindow::OffscreenLoadState previous = m_window->beginOffscreenLoad(view);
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

} // namespace zt
