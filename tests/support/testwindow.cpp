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

DockedChapLabel *dockedChapLabel(QMainWindow *window)
{
    return testwindowOf(window)->dockedChapLabel();
}

void applyPanelVisibility(QMainWindow *window)
{
    testwindowOf(window)->applyPanelVisibility();
}

bool isPreviewDockPinned(QMainWindow *window)
{
    return testwindowOf(window)->isPreviewDockPinned();
}

void followPointerAtRightEdge(QMainWindow *window, const QPoint &position)
{
    testwindowOf(window)->followPointerAtRightEdge(position);
}

void refreshCurrentPageIfShown(QMainWindow *window)
{
    testwindowOf(window)->refreshCurrentPageIfShown();
}

int panelsCurrentToolId(QMainWindow *window)
{
    return testwindowOf(window)->currentToolId();
}

void panelsReplaceDocument(QMainWindow *window, const ReplaceDocumentOptions &options)
{
    testwindowOf(window)->replaceDocument(options);
}

void panelsReleaseResources(QMainWindow *window)
{
    testwindowOf(window)->releaseResources();
}

QuickLaunchPanel *panelsQuickLaunch(QMainWindow *window)
{
    return testwindowOf(window)->quickLaunch();
}

// (end of panels)

// The view, the tool bars and the albums.

void refreshLinkItems(QMainWindow *window)
{
    testwindowOf(window)->refreshLinkItems();
}

// (end of view)

// The documents, backups, printing, the hand-over and the title updates.

// (end of files)

// Inserting, generating, editing and page scripts.

// (end of insert)

// Accounts, web commands, news, utilities and the window itself.

// (end of accounts)

} // namespace zt::test
