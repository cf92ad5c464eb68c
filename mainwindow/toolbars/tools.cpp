#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/mainwindowpagehost.h"
#include "scene/scrivoscene.h"

namespace zt {

ScrivoScene *MainWindow::pageScene() const
{
    auto *pageHost = findChild<MainWindowPageHost *>();
    return pageHost ? pageHost->pageScene() : nullptr;
}

// The graphics tool bar keeps the tool; it tells the page scene of the change.
void MainWindow::selectToolById(int tool)
{
    if (tool < 0 || tool > 17 || !m_graphicsTools)
        return;
    m_graphicsTools->selectTool(tool);
}

} // namespace zt
