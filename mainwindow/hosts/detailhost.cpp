/*
 * Connects the detail windows with the main window by forwarding their requests to it.
 * existingDetailHost() looks up the current main window and of() supplies the host belonging to
 * it, so callers must be ready for null when there is no window. The host is a child of the window
 * and uses its pointer unchecked.
 */
#include "mainwindow/hosts/detailhost.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/hosts/hostchild.h"

namespace zt {

DetailHost::~DetailHost() = default;

MainWindowDetailHost::MainWindowDetailHost(MainWindow *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("MainWindowDetailHost"));
}

MainWindowDetailHost *MainWindowDetailHost::of(MainWindow *window)
{
    return mainWindowHostChild<MainWindowDetailHost>(window);
}

DetailHost *existingDetailHost()
{
    return MainWindowDetailHost::of(existingMainWindow());
}

// DetailHost is no QObject itself; this gives a caller who holds only the interface the object
// behind it.
QObject *MainWindowDetailHost::hostObject() { return this; }
QRect MainWindowDetailHost::detailScreenRect() { return m_window->detailScreenRect(); }

QRect MainWindowDetailHost::freeScreenRect(const QRect &preferred, double aspect, int minWidth, int minHeight)
{
    return m_window->freeScreenRect(preferred, aspect, minWidth, minHeight);
}

QString MainWindowDetailHost::userLogin() { return m_window->userLogin(); }
GraphicsToolBar *MainWindowDetailHost::graphicsTools() { return m_window->graphicsTools(); }
ColPalToolBarMainWindow *MainWindowDetailHost::colPalToolBar() { return m_window->colPalToolBar(); }
void MainWindowDetailHost::setLastActiveDetail(DetailDialog *window) { m_window->setLastActiveDetail(window); }
void MainWindowDetailHost::clearLastActiveDetail(DetailDialog *window) { m_window->clearLastActiveDetail(window); }
void MainWindowDetailHost::registerItemDetail(ShowItemDetail *window) { m_window->registerItemDetail(window); }
void MainWindowDetailHost::unregisterItemDetail(ShowItemDetail *window) { m_window->unregisterItemDetail(window); }
void MainWindowDetailHost::groupDetailClosed(int groupId) { m_window->groupDetailClosed(groupId); }
// Goes to the window's slot_openLink(), the one forward here whose target has a different name.
void MainWindowDetailHost::openLink(const QUrl &url) { m_window->slot_openLink(url); }

} // namespace zt
