#pragma once
// The main window as the window's tests drive it: made here, handed out as the
// plain QMainWindow it is, and reached through its form, its command classes,
// the narrow hosts it answers and the few members below. Only
// testwindow.cpp includes the window's class, so a change of the window's
// header rebuilds that file, not every test of the window.

#include "mainwindow/files/openoptions.h"

#include <QList>
#include <QSet>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QColor;
class QFile;
class QGraphicsItem;
class QImage;
class QMainWindow;
class QPainter;
class QPixmap;
class QPoint;
class QRect;
class QSize;
class QStringList;
class QToolBar;
class QWidget;

namespace zt {

class AccountsHost;
struct AidPlacement;
class ContentBlocks;
class DetailHost;
class DockedChapLabel;
struct DocumentRecord;
struct EditedPicture;
class FreeHandScene;
class GeomToolBar;
class GetNoteListCall;
class GraphicsFileItem;
class InsertCommands;
class ItemCache;
struct ItemDetailValues;
class NavigPanel;
class NetUtils;
struct NewDocumentChoices;
class NewsDialog;
class PanelHost;
class QuickLaunchPanel;
class ScrivoScene;
class ScrollBox;
class ShowGroupDetail;
class ShowItemDetail;
class ShowMediaList;
class TitleFilesInfo;
class TitleUpdateDownload;
class Ui_MainWindow;
struct UserRecord;
class ViewHost;
class ZTExeFileUpdate;
class ZTSetupUpdate;

namespace test {

// A main window as the program's start makes it (no hand-over key): not shown,
// no document open.
std::unique_ptr<QMainWindow> makeWindow(const QString &handOverKey = QString());

// The window's form: its actions, menus and tool bars.
Ui_MainWindow *form(QMainWindow *window);
// The hosts the window answers for its panels, views and detail windows.
PanelHost &panels(QMainWindow *window);
// The item ids the window counts as shown (for the media downloads).
QSet<int> visibleItemIds(QMainWindow *window);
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
// The two halves of the logout at quit.
void startLogoutAtQuit(QMainWindow *window);
void waitForLogoutAtQuit(QMainWindow *window);
// Every stored item of the page scene, topmost first.
QList<GraphicsFileItem *> sceneFileItems(QMainWindow *window);
// Closes the open document and opens the options' file (an empty document when it names none).
void replaceDocument(QMainWindow *window, const ReplaceDocumentOptions &options = ReplaceDocumentOptions());
// The one current tool of the program (0 select ... 17 curve), and making a tool the current one.
int currentToolId(QMainWindow *window);
void selectToolById(QMainWindow *window, int tool);
// Drops the view and the other resources that must go before the process ends.
void releaseResources(QMainWindow *window);
// The quick-launch panel; null while it does not exist.
QuickLaunchPanel *quickLaunch(QMainWindow *window);
// The download manager; null once the quit has released it.
NetUtils *netUtils(QMainWindow *window);
// The session's login.
const UserRecord &loginSession(QMainWindow *window);

// The detail windows, the property panel, the pictures and media.
// "Detail položky" of the item; a request for items whose window is open raises that window.
void showItemDetail(QMainWindow *window, GraphicsFileItem *item);
// "Detail položky" of an item given by its column values (the media lists).
void showItemDetailForValues(QMainWindow *window, const ItemDetailValues &values);
// The regions of an image map in one window, one description each, starting at index.
void showItemDetailEntries(QMainWindow *window, const QList<QList<QPair<int, int>>> &descriptions, int index);
// "Detail skupiny" after turning to the group's page; a group without items does nothing.
void showGroupDetailById(QMainWindow *window, int groupId);
QList<ShowGroupDetail *> groupDetailWindows(QMainWindow *window);
ShowGroupDetail *groupDetailWindow(QMainWindow *window, int groupId);
QList<ShowItemDetail *> itemDetailWindows(QMainWindow *window);
// What page scripts draw into: the scene of the item window opened last; null when none is open.
FreeHandScene *detailScene(QMainWindow *window);
// The document's callbacks after an item row was deleted or undeleted.
void itemDeleted(QMainWindow *window, int id);
void itemUndeleted(QMainWindow *window, int id);

// The page strip, the navigation panel, the previews and the slide show.
// The floating chapter label over the navigation panel; null when none is made.
DockedChapLabel *dockedChapLabel(QMainWindow *window);
// The panels' pass: shows and hides the panels and tool bars as the settings say.
void applyPanelVisibility(QMainWindow *window);
// The preview dock pinned (its action checked, flag 15 kept for the next start).
bool isPreviewDockPinned(QMainWindow *window);
// The pointer moved over the window (window coordinates).
void followPointerAtRightEdge(QMainWindow *window, const QPoint &position);
void refreshCurrentPageIfShown(QMainWindow *window);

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
// A new roulette with the fields, shown without waiting, at the screen point when given.
QWidget *showRoulette(QMainWindow *window, int fields, QWidget *parent, const QPoint *at = nullptr);
// "roulettes=" with each open roulette's state, "macroRec=" 1 while recording.
QString classroomToolsProbe(QMainWindow *window);

// The documents, backups, printing, the hand-over and the title updates.
// The save question before a document is closed: 1 saved, -1 not saved, 0 cancelled.
int askSaveChanges(QMainWindow *window, bool noCancel, bool showPage);
// Saves the open document under a name the user chooses, with its media folders.
bool saveDocumentAs(QMainWindow *window);
// Creates the document from the record and the choices and makes it the open one.
bool createDocument(QMainWindow *window, const QString &path, DocumentRecord record,
                    const NewDocumentChoices &choices);
// "Nový...": the properties dialog, then the file, then createDocument.
bool newDocument(QMainWindow *window);
// Opens the title opened last (or the publication guide) quietly.
bool openRememberedTitle(QMainWindow *window);
// Titles asked for by content, relative to the documents folder.
void slot_openTitle(QMainWindow *window, const QString &opentitle, const QString &pagesyncid, int pgOrdId,
                    int pgMode);
void slot_openLinkItemTitle(QMainWindow *window, int itemId, const QString &opentitle, const QString &pagesyncid,
                            int pageid);
// The page, or the part of a double page, into target.
void renderPagePart(QMainWindow *window, QPainter *painter, const QRect &target, int pageId);
// The page as large as the screen showing the view allows; null without a size.
QPixmap pagePixmapForScreen(QMainWindow *window, int pageId, bool fit);
// The separate document processes: the payload's workbooks and main title, the
// children, the partner commands and the poll.
QStringList handOverWorkbooks(QMainWindow *window);
bool openedAsLinkedWorkbook(QMainWindow *window);
QString mainTitlePath(QMainWindow *window);
void openDocumentInSeparateProcess(QMainWindow *window, const QString &path, int linked, const QByteArray &syncId);
void killChildProcesses(QMainWindow *window);
int childProcessCount(QMainWindow *window);
void dispatchPartnerCommands(QMainWindow *window, const QByteArray &commands, bool acceptPageReports);
void startHandOverTimer(QMainWindow *window);
void minimizeOrRestore(QMainWindow *window, bool restore);
// Child side: the quit was cancelled by the user; the parent is told to let it be.
void quitCancelledByUser(QMainWindow *window);
// The workbooks of the open title: downloaded one after the other, or opened.
void downloadWorkbooks(QMainWindow *window, const QStringList &entries);
void openWorkbook(QMainWindow *window, const QString &entry);
// The steps after a title was opened (the update question among them).
void afterDocumentOpened(QMainWindow *window, bool noAdminWarning, bool withNotes);
// The open title upgraded in place from the downloaded database (taken over).
void applyDownloadedTitleUpdate(QMainWindow *window, QFile *downloadedDatabase, TitleFilesInfo &filesInfo);
// The title-update download: started, running, and the seam that takes a finished one.
void startTitleUpdateDownload(QMainWindow *window);
TitleUpdateDownload *runningTitleUpdateDownload(QMainWindow *window);
void setTitleUpdateApplier(QMainWindow *window,
                           const std::function<void(QFile *downloadedDatabase, TitleFilesInfo &filesInfo)> &applier);

// Inserting, generating, editing and page scripts.
// A "script" row with the text; hidden and without a page item when not visible.
int insertScriptItem(QMainWindow *window, const QString &script, bool visible);
// The solution switch's pair of items (GenerateCommands::insertSolutionSwitch).
bool insertSolutionSwitch(QMainWindow *window, int *showId, int *hideId);
// Pictures edited on the page, kept for undo until the log is cleared.
void recordFillUndo(QMainWindow *window, const EditedPicture &picture);
QImage filledImage(QMainWindow *window, int itemId, bool home, const QString &path, QSize *size = nullptr);
ItemCache &itemCache(QMainWindow *window);

// Accounts, web commands, news, utilities and the window itself.
// The window's side of the account chooser: its session and the requests
// waiting for the signed-in administrator.
AccountsHost &accounts(QMainWindow *window);
// The session's role ("n" for the anonymous session), asked when not known.
QString queryUserRole(QMainWindow *window, bool respectServerDown);
// Rebuilds the users' entries of "Vrstvy"; keepHidden keeps unchecked ones so.
void rebuildUserLayersMenu(QMainWindow *window, bool keepHidden, bool refreshPage = true);
// The users' entries of "Vrstvy" in menu order, each with its login in "u".
const QList<QAction *> &userLayerEntries(QMainWindow *window);
// What follows an opening in the background has yet to start or runs.
bool openingWorkPending(QMainWindow *window);
// The running note-list call, or the one that found the server unreachable.
GetNoteListCall *pendingNoteListCall(QMainWindow *window);
// The content blocks last received, with the login they came for.
const ContentBlocks &contentBlocks(QMainWindow *window);
// The teacher whose content blocks a pupil sees.
QString blocksTeacher(QMainWindow *window);
void setBlocksTeacher(QMainWindow *window, const QString &teacher);
// Asks the web service for the content blocks again.
void refreshTavikBlocks(QMainWindow *window);
// The news: queued to show, the wanted kinds, the window shown, a request running.
void queueShowNews(QMainWindow *window);
int newsRequestFlags();
NewsDialog *newsWindow(QMainWindow *window);
bool newsRequestPending(QMainWindow *window);
// The program update: the prompt for a newer build and the update it starts.
int compareBuildWithLatest(QMainWindow *window, bool honourSkip);
void applyReportedBuilds(QMainWindow *window, const QString &importantBuildText, const QString &installerBuildText);
void startReportedBuildsQuery(QMainWindow *window);
ZTExeFileUpdate *exeUpdateObject(QMainWindow *window);
ZTSetupUpdate *setupUpdateObject(QMainWindow *window);
bool isUpdatePromptPending(QMainWindow *window);
// The window of existingMainWindow() and of mainWindowInstance(), as a QMainWindow.
QMainWindow *existingWindow();
QMainWindow *windowInstance();
// Installs the start-up factory: it makes the window as the program does and
// keeps it in made.
void setWindowFactory(std::unique_ptr<QMainWindow> &made);
// The window's own members where a host answers the same (for the tests that
// compare the two): the page view, the navigation panel, the session's owner
// value (empty for the anonymous session).
QWidget *windowView(QMainWindow *window);
NavigPanel *windowNavigPanel(QMainWindow *window);
QString windowUserLogin(QMainWindow *window);
// Opens the document; closedPrevious is set once the open document was let go.
bool openFile(QMainWindow *window, QString &path, const OpenFileOptions &options, bool *closedPrevious);
// Role "student", a login that is neither empty nor "anonymous".
bool isStudentUser(QMainWindow *window);
bool isAnonymousLogin(const QString &login);
// The list row colour of an author (authorRowColour of the window).
QColor authorRowColour(QMainWindow *window, const QString &author);
// The About command's logo with the build state's colour.
QPixmap logoIcon(const QString &pendingBuild, const QString &latestBuild);
// The shared view actions follow the preferences.
void syncViewActions(QMainWindow *window);
// The kept search windows of "Najít...".
ShowMediaList *objectSearchWindow(QMainWindow *window);
ShowMediaList *textSearchWindow(QMainWindow *window);

} // namespace test
} // namespace zt
