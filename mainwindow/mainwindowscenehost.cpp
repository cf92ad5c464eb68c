#include "mainwindow/mainwindowscenehost.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowpagehost.h"
#include "dialogs/fontdialog.h"
#include "document/scrivofile.h"
#include "mainwindow/textfieldanswers.h"
#include "scene/itemfactory.h"
#include "scene/scrivoscene.h"

namespace zt {

MainWindowSceneHost::MainWindowSceneHost(MainWindow *window) : SceneHost(window), m_window(window)
{
    setSceneHost(this);
    // Font questions of every layer run the program's font dialog.
    installFontDialog();
}

MainWindowSceneHost::~MainWindowSceneHost()
{
    if (sceneHost() == this)
        setSceneHost(nullptr);
}

// The graphics tool bar comes with the tools: until then the select tool is
// the only one.
int MainWindowSceneHost::currentTool()
{
    return m_window->currentToolId();
}

bool MainWindowSceneHost::itemActionsSuppressed()
{
    return false;
}

bool MainWindowSceneHost::isSnapToPoints()
{
    return zt::isSnapToPoints();
}

bool MainWindowSceneHost::isGeomMode()
{
    return false;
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

// Text items and answer fields: the window keeps the answers.
bool MainWindowSceneHost::isAbsPosText()
{
    return m_window->isAbsPosText();
}

QString MainWindowSceneHost::textFieldAnswer(int itemId)
{
    ScrivoFile *document = currentDocument();
    return m_window->textFieldAnswers().value(document ? document->fileName() : QString(), itemId);
}

void MainWindowSceneHost::setTextFieldAnswer(int itemId, const QString &text)
{
    ScrivoFile *document = currentDocument();
    m_window->textFieldAnswers().insert(document ? document->fileName() : QString(), itemId, text);
}

} // namespace zt
