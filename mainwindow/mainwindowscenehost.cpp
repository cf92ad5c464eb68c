/*
 * Connects the page scene to its main window. Constructing the host registers it as the current
 * scene host, and requests about tools, page turns, page history and opening titles are then
 * passed on to MainWindow. Title openings are posted to the event loop, while tool and page calls
 * run directly. The remaining callbacks have fixed answers or empty bodies, so the scene can call
 * them in this window without any effect.
 */
#include "mainwindow/mainwindowscenehost.h"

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
    // A host registered later may have replaced this one. Clearing the registration
    // unconditionally would then cut off the newer host.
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
    // The zt:: qualifier picks the free function. Unqualified, the name would find this method and
    // call itself without end.
    return zt::isSnapToPoints();
}

bool MainWindowSceneHost::isGeomMode()
{
    return false;
}

void MainWindowSceneHost::guideLines(QList<double> &horizontal, QList<double> &vertical)
{
    // Both lists are emptied, not just left alone, so a caller that reuses its lists sees no guide
    // lines from an earlier query.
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

// Jumps turn pages of the open document; linked documents and title links open
// their title in this window once the click handling has finished (the open
// replaces the page and the item).
void MainWindowSceneHost::queuePageSwitch(int ord)
{
    m_window->queuePageSwitch(ord);
}

int MainWindowSceneHost::pageHistoryBack()
{
    return m_window->pageHistoryBack();
}

void MainWindowSceneHost::openTitleInPlace(const QString &relativePath, const QByteArray &pageKey, int page,
                                           int pageMode)
{
    // The slot is looked up by name at run time, so its name, parameter types and their order must
    // match this call; the compiler does not notice a mismatch. The queued call keeps copies of
    // the arguments, so the caller's references may end before the slot runs.
    QMetaObject::invokeMethod(m_window, "slot_openTitle", Qt::QueuedConnection, Q_ARG(QString, relativePath),
                              Q_ARG(QString, QString::fromLatin1(pageKey)), Q_ARG(int, page), Q_ARG(int, pageMode));
}

void MainWindowSceneHost::openLinkItemTitle(int itemId, const QString &titlePath, const QByteArray &pageKey,
                                            int pageId)
{
    QMetaObject::invokeMethod(m_window, "slot_openLinkItemTitle", Qt::QueuedConnection, Q_ARG(int, itemId),
                              Q_ARG(QString, titlePath), Q_ARG(QString, QString::fromLatin1(pageKey)),
                              Q_ARG(int, pageId));
}

// A release that moved items: their new positions go into the document at once.
void MainWindowSceneHost::itemPosChanged()
{
    // The page host is searched for among the window's descendants on each call. With no page
    // host, or no scene in it, nothing is stored.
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
    // An id outside 0 to 17, or the one already selected, is ignored there.
    m_window->selectToolById(tool);
}

void MainWindowSceneHost::turnPageAnimated(int forward)
{
    // The argument is a flag, not a step count: 2 still triggers the next-page command once, and
    // only 0 goes back.
    if (forward)
        m_window->on_actionNextPage_triggered();
    else
        m_window->on_actionPrevPage_triggered();
}

} // namespace zt
