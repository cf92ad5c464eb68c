/*
 * Finds the window's page scene and reports a tool change to it once per real change.
 */
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowpagehost.h"
#include "scene/scrivoscene.h"

namespace zt {

ScrivoScene *MainWindow::pageScene() const
{
    auto *pageHost = findChild<MainWindowPageHost *>();
    return pageHost ? pageHost->pageScene() : nullptr;
}

void MainWindow::selectToolById(int tool)
{
    if (tool < 0 || tool > 17 || tool == m_currentTool)
        return;
    // Stored before the scene is looked up, so the choice holds even without one.
    m_currentTool = tool;
    if (ScrivoScene *scene = pageScene())
        scene->toolChanged(tool);
}

} // namespace zt
