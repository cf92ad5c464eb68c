#pragma once
// The main window as the window's tests drive it: made here, handed out as the
// plain QMainWindow it is, and reached through its form, its command classes,
// the narrow hosts it answers and the few members below. Only
// testwindow.cpp includes the window's class, so a change of the window's
// header rebuilds that file, not every test of the window.

#include "mainwindow/files/openoptions.h"

#include <QString>

#include <memory>

class QGraphicsItem;
class QMainWindow;

namespace zt {

class DetailHost;
class GraphicsFileItem;
class InsertCommands;
class PanelHost;
class ScrivoScene;
class Ui_MainWindow;
class ViewHost;

namespace test {

// A main window as the program's start makes it (no hand-over key): not shown,
// no document open.
std::unique_ptr<QMainWindow> makeWindow(const QString &handOverKey = QString());

// The window's form: its actions, menus and tool bars.
Ui_MainWindow *form(QMainWindow *window);
// The hosts the window answers for its panels, views and detail windows.
PanelHost &panels(QMainWindow *window);
ViewHost &views(QMainWindow *window);
DetailHost &details(QMainWindow *window);
// The insert commands.
InsertCommands &inserts(QMainWindow *window);

// Runs the window's slot of that name at once, as its action or button does
// (the slots of actions that are disabled included); false when the window
// has no such slot.
bool invokeSlot(QMainWindow *window, const char *slot);

// Opens the document as the window's "Otevřít" does (path may change: the
// file actually opened).
bool openFile(QMainWindow *window, QString &path, const OpenFileOptions &options = OpenFileOptions());
bool openFile(QMainWindow *window, const QString &path, const OpenFileOptions &options = OpenFileOptions());
ScrivoScene *pageScene(QMainWindow *window);
GraphicsFileItem *findItem(QMainWindow *window, int id);
bool gotoPageById(QMainWindow *window, int pageId);
void showCurrentPage(QMainWindow *window);
// The end of the program: -1 interactive with a confirmation, 0 interactive,
// 1 forced; true when it was shut down, false when cancelled.
bool quitApplication(QMainWindow *window, int mode);

// The game tests.
// (end of games)

// The detail windows, the property panel, the pictures and media.
// (end of details)

// The page strip, the navigation panel, the previews and the slide show.
} // namespace test
} // namespace zt
class QPoint;
namespace zt {
class DockedChapLabel;
class QuickLaunchPanel;
namespace test {
// The floating chapter label over the navigation panel; null when none is made.
DockedChapLabel *dockedChapLabel(QMainWindow *window);
// The panels' pass: shows and hides the panels and tool bars as the settings say.
void applyPanelVisibility(QMainWindow *window);
// The preview dock pinned (its action checked, flag 15 kept for the next start).
bool isPreviewDockPinned(QMainWindow *window);
// The pointer moved over the window (window coordinates).
void followPointerAtRightEdge(QMainWindow *window, const QPoint &position);
void refreshCurrentPageIfShown(QMainWindow *window);
// The one current tool of the program (0 select ... 17 curve).
int panelsCurrentToolId(QMainWindow *window);
// Closes the open document and opens the options' file (an empty document when it names none).
void panelsReplaceDocument(QMainWindow *window, const ReplaceDocumentOptions &options = ReplaceDocumentOptions());
// Drops the view and the other resources that must go before the process ends.
void panelsReleaseResources(QMainWindow *window);
QuickLaunchPanel *panelsQuickLaunch(QMainWindow *window);
// (end of panels)

// The view, the tool bars and the albums.
// Renews the tool tips of the page's link items from the stored link titles.
void refreshLinkItems(QMainWindow *window);
// (end of view)

// The documents, backups, printing, the hand-over and the title updates.
// (end of files)

// Inserting, generating, editing and page scripts.
// (end of insert)

// Accounts, web commands, news, utilities and the window itself.
// (end of accounts)

} // namespace test
} // namespace zt
