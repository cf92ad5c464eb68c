#pragma once
// The main window as the window's tests drive it: made here, handed out as the
// plain QMainWindow it is, and reached through its form, its command classes,
// the narrow hosts it answers and the few members below. Only
// testwindow.cpp includes the window's class, so a change of the window's
// header rebuilds that file, not every test of the window.

#include "mainwindow/files/openoptions.h"

#include <QString>

#include <memory>

class QAction;
class QGraphicsItem;
class QMainWindow;
class QPoint;
class QToolBar;
class QWidget;

namespace zt {

struct AidPlacement;
class DetailHost;
class GeomToolBar;
class GraphicsFileItem;
class InsertCommands;
class PanelHost;
class ScrivoScene;
class ScrollBox;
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
// (end of panels)

// The view, the tool bars and the albums.
// Renews the tool tips of the page's link items from the stored link titles.
void refreshLinkItems(QMainWindow *window);
// The zoom factor limited to the stepped zoom's range (1/6 to 2.4).
double clampZoomFactor(double factor);
void fitPageToView(QMainWindow *window);
// Checks the grid action of the kind and, with store, keeps it as the page's grid.
void setGridMode(QMainWindow *window, int kind, bool store);
// The visited pages' position in the page history, -1 with none.
int pageHistoryIndex(QMainWindow *window);
// The dock layout: the panels' places as one line of text.
QString dockLayoutText(QMainWindow *window);
void storeDockLayout(QMainWindow *window);
void applyDockLayout(QMainWindow *window);
void applyDockLayoutOf(QMainWindow *window, const QString &name, QToolBar *toolBar);
void applyDockEntry(QMainWindow *window, QToolBar *toolBar, const QString &entry);
// The tool bar kept under the name of the layout text; null when it does not exist.
QToolBar *dockToolBar(QMainWindow *window, const QString &name);
// The floating tool box of tablet mode; null before it exists.
ScrollBox *floatToolBox(QMainWindow *window);
// The drawing aids placed as page scripts place them.
void showRulerAt(QMainWindow *window, const AidPlacement &place);
void showCompassAt(QMainWindow *window, const AidPlacement &place);
// The compass command, made on first use; existingCompassAction is null until then.
QAction *ensureCompassAction(QMainWindow *window);
QAction *existingCompassAction();
bool isOverstrikeOn(QMainWindow *window);
void showColPalAt(QMainWindow *window, int x, int y);
void setColPalChecked(QMainWindow *window, bool checked);
// The geometry tool bar, null before the first switch into geometry mode.
GeomToolBar *geomToolBar(QMainWindow *window);
bool isGeomMode(QMainWindow *window);
// The line style of new shapes: the geometry tool bar's, else 1 (solid).
int geomPenStyle(QMainWindow *window);
// The last pen-width pop-up shown.
QWidget *penWidthPopup(QMainWindow *window);
// The window's selectToolById: makes the tool the current one (0-17; others ignored).
void viewSelectToolById(QMainWindow *window, int tool);
// The window's currentToolId: the one current tool (0 select ... 17 curve).
int viewCurrentToolId(QMainWindow *window);
// The window's releaseResources: drops the view and what must go before the end.
void viewReleaseResources(QMainWindow *window);
// A new roulette with the fields, shown without waiting, at the screen point when given.
QWidget *showRoulette(QMainWindow *window, int fields, QWidget *parent, const QPoint *at = nullptr);
// "roulettes=" with each open roulette's state, "macroRec=" 1 while recording.
QString classroomToolsProbe(QMainWindow *window);
// (end of view)

// The documents, backups, printing, the hand-over and the title updates.
// (end of files)

// Inserting, generating, editing and page scripts.
// (end of insert)

// Accounts, web commands, news, utilities and the window itself.
// (end of accounts)

} // namespace test
} // namespace zt
