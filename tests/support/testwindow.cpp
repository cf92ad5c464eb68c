#include "support/testwindow.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowdetailhost.h"
#include "mainwindow/mainwindowpanelhost.h"
#include "mainwindow/mainwindowviewhost.h"

#include <QMetaObject>

namespace zt::test {

namespace {

MainWindow *testwindowOf(QMainWindow *window)
{
    auto *main = qobject_cast<MainWindow *>(window);
    Q_ASSERT(main);
    return main;
}

} // namespace

std::unique_ptr<QMainWindow> makeWindow(const QString &handOverKey)
{
    return std::make_unique<MainWindow>(handOverKey);
}

Ui_MainWindow *form(QMainWindow *window)
{
    return testwindowOf(window)->form();
}

PanelHost &panels(QMainWindow *window)
{
    return *MainWindowPanelHost::of(testwindowOf(window));
}

ViewHost &views(QMainWindow *window)
{
    return *MainWindowViewHost::of(testwindowOf(window));
}

DetailHost &details(QMainWindow *window)
{
    return *MainWindowDetailHost::of(testwindowOf(window));
}

InsertCommands &inserts(QMainWindow *window)
{
    return testwindowOf(window)->insertCommands();
}

bool invokeSlot(QMainWindow *window, const char *slot)
{
    return QMetaObject::invokeMethod(testwindowOf(window), slot, Qt::DirectConnection);
}

bool openFile(QMainWindow *window, QString &path, const OpenFileOptions &options)
{
    return testwindowOf(window)->openFile(path, options);
}

bool openFile(QMainWindow *window, const QString &path, const OpenFileOptions &options)
{
    QString opened = path;
    return openFile(window, opened, options);
}

ScrivoScene *pageScene(QMainWindow *window)
{
    return testwindowOf(window)->pageScene();
}

GraphicsFileItem *findItem(QMainWindow *window, int id)
{
    return testwindowOf(window)->findItem(id);
}

bool gotoPageById(QMainWindow *window, int pageId)
{
    return testwindowOf(window)->gotoPageById(pageId);
}

void showCurrentPage(QMainWindow *window)
{
    testwindowOf(window)->showCurrentPage();
}

bool quitApplication(QMainWindow *window, int mode)
{
    return testwindowOf(window)->quitApplication(mode);
}

// The game tests.

// (end of games)

// The detail windows, the property panel, the pictures and media.

// (end of details)

// The page strip, the navigation panel, the previews and the slide show.

// (end of panels)

// The view, the tool bars and the albums.

void refreshLinkItems(QMainWindow *window)
{
    testwindowOf(window)->refreshLinkItems();
}

double clampZoomFactor(double factor)
{
    return MainWindow::clampZoomFactor(factor);
}

void fitPageToView(QMainWindow *window)
{
    testwindowOf(window)->fitPageToView();
}

void setGridMode(QMainWindow *window, int kind, bool store)
{
    testwindowOf(window)->setGridMode(kind, store);
}

int pageHistoryIndex(QMainWindow *window)
{
    return testwindowOf(window)->pageHistoryIndex();
}

QString dockLayoutText(QMainWindow *window)
{
    return testwindowOf(window)->dockLayoutText();
}

void storeDockLayout(QMainWindow *window)
{
    testwindowOf(window)->storeDockLayout();
}

void applyDockLayout(QMainWindow *window)
{
    testwindowOf(window)->applyDockLayout();
}

void applyDockLayoutOf(QMainWindow *window, const QString &name, QToolBar *toolBar)
{
    testwindowOf(window)->applyDockLayoutOf(name, toolBar);
}

void applyDockEntry(QMainWindow *window, QToolBar *toolBar, const QString &entry)
{
    testwindowOf(window)->applyDockEntry(toolBar, entry);
}

QToolBar *dockToolBar(QMainWindow *window, const QString &name)
{
    return testwindowOf(window)->dockToolBar(name);
}

ScrollBox *floatToolBox(QMainWindow *window)
{
    return testwindowOf(window)->floatToolBox();
}

void showRulerAt(QMainWindow *window, const AidPlacement &place)
{
    testwindowOf(window)->showRulerAt(place);
}

void showCompassAt(QMainWindow *window, const AidPlacement &place)
{
    testwindowOf(window)->showCompassAt(place);
}

QAction *ensureCompassAction(QMainWindow *window)
{
    return testwindowOf(window)->ensureCompassAction();
}

QAction *existingCompassAction()
{
    return MainWindow::existingCompassAction();
}

bool isOverstrikeOn(QMainWindow *window)
{
    return testwindowOf(window)->isOverstrikeOn();
}

void showColPalAt(QMainWindow *window, int x, int y)
{
    testwindowOf(window)->showColPalAt(x, y);
}

void setColPalChecked(QMainWindow *window, bool checked)
{
    testwindowOf(window)->setColPalChecked(checked);
}

GeomToolBar *geomToolBar(QMainWindow *window)
{
    return testwindowOf(window)->geomToolBar();
}

bool isGeomMode(QMainWindow *window)
{
    return testwindowOf(window)->isGeomMode();
}

int geomPenStyle(QMainWindow *window)
{
    return testwindowOf(window)->geomPenStyle();
}

QWidget *penWidthPopup(QMainWindow *window)
{
    return testwindowOf(window)->penWidthPopup();
}

void viewSelectToolById(QMainWindow *window, int tool)
{
    testwindowOf(window)->selectToolById(tool);
}

int viewCurrentToolId(QMainWindow *window)
{
    return testwindowOf(window)->currentToolId();
}

void viewReleaseResources(QMainWindow *window)
{
    testwindowOf(window)->releaseResources();
}

QWidget *showRoulette(QMainWindow *window, int fields, QWidget *parent, const QPoint *at)
{
    return testwindowOf(window)->showRoulette(fields, parent, at);
}

QString classroomToolsProbe(QMainWindow *window)
{
    return testwindowOf(window)->classroomToolsProbe();
}

// (end of view)

// The documents, backups, printing, the hand-over and the title updates.

// (end of files)

// Inserting, generating, editing and page scripts.

// (end of insert)

// Accounts, web commands, news, utilities and the window itself.

// (end of accounts)

} // namespace zt::test
