#include "mainwindow/mainwindowscenehost.h"

#include "mainwindow/colpaltoolbarmainwindow.h"
#include "mainwindow/graphicstoolbar.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowpagehost.h"
#include "scene/itemfactory.h"
#include "scene/scrivoscene.h"

namespace zt {

MainWindowSceneHost::MainWindowSceneHost(MainWindow *window) : SceneHost(window), m_window(window)
{
    setSceneHost(this);
}

MainWindowSceneHost::~MainWindowSceneHost()
{
    if (sceneHost() == this)
        setSceneHost(nullptr);
}

// The graphics tool bar keeps the current tool.
int MainWindowSceneHost::currentTool()
{
    return m_window->currentToolId();
}

bool MainWindowSceneHost::itemActionsSuppressed()
{
    GraphicsToolBar *tools = m_window->graphicsTools();
    return tools && tools->itemActionsSuppressed();
}

bool MainWindowSceneHost::isSnapToPoints()
{
    return zt::isSnapToPoints();
}

bool MainWindowSceneHost::isGeomMode()
{
    return m_window->isGeomMode();
}

void MainWindowSceneHost::guideLines(QList<double> &horizontal, QList<double> &vertical)
{
    horizontal.clear();
    vertical.clear();
}

bool MainWindowSceneHost::hoverTrash(const QPoint &)
{
    return false;
}

bool MainWindowSceneHost::hasMoveRestrictionsDialog()
{
    return false;
}

bool MainWindowSceneHost::editMoveRestrictions(MoveRestrictions &)
{
    return false;
}

bool MainWindowSceneHost::hasShapePropertyDialog()
{
    return false;
}

bool MainWindowSceneHost::editShapeProperties(ShapeProperties &)
{
    return false;
}

bool MainWindowSceneHost::hasScriptEditor()
{
    return false;
}

void MainWindowSceneHost::openScriptEditor(int, const QString &, bool) {}

QObject *MainWindowSceneHost::createScriptObject(int, QObject *)
{
    return nullptr;
}

void MainWindowSceneHost::scriptHide(int) {}

void MainWindowSceneHost::scriptPos(int, double, double) {}

void MainWindowSceneHost::scriptAction(int) {}

void MainWindowSceneHost::runDragScript() {}

void MainWindowSceneHost::runDropScript() {}

QColor MainWindowSceneHost::penColor()
{
    ColPalToolBarMainWindow *colours = m_window->colPalToolBar();
    return colours ? colours->penColor() : SceneHost::penColor();
}

QColor MainWindowSceneHost::brushColor()
{
    ColPalToolBarMainWindow *colours = m_window->colPalToolBar();
    return colours ? colours->brushColor() : SceneHost::brushColor();
}

int MainWindowSceneHost::penWidth()
{
    ColPalToolBarMainWindow *colours = m_window->colPalToolBar();
    return colours ? colours->penWidth() : SceneHost::penWidth();
}

// The dropper's colour goes where a palette cell's would: to the chooser's
// selected side.
void MainWindowSceneHost::setPenColor(const QColor &colour)
{
    if (ColPalToolBarMainWindow *colours = m_window->colPalToolBar())
        colours->slot_colorSelected(colour, Qt::LeftButton);
}

Qt::PenStyle MainWindowSceneHost::geomPenStyle()
{
    return Qt::PenStyle(m_window->geomPenStyle());
}

bool MainWindowSceneHost::isMeasureNewItems()
{
    return zt::isMeasureNewItems();
}

// A release that moved items: their new positions go into the document at once.
void MainWindowSceneHost::itemPosChanged()
{
    if (auto *pageHost = m_window->findChild<MainWindowPageHost *>()) {
        if (ScrivoScene *scene = pageHost->pageScene())
            storeMovedItemPositions(scene);
    }
}

void MainWindowSceneHost::on_actionDelete_triggered() {}

void MainWindowSceneHost::permitHighResolution() {}

void MainWindowSceneHost::afterZoom() {}

void MainWindowSceneHost::slot_zoomingFinished() {}

void MainWindowSceneHost::slot_zoomPostprocessing() {}

void MainWindowSceneHost::selectTool(int tool)
{
    m_window->selectToolById(tool);
}

void MainWindowSceneHost::turnPageAnimated(int forward)
{
    if (forward)
        m_window->on_actionNextPage_triggered();
    else
        m_window->on_actionPrevPage_triggered();
}

} // namespace zt
