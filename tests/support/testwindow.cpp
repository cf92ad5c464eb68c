/*
 * Lets tests work on the main window while holding only a QMainWindow pointer. The wrappers turn
 * that pointer back into a MainWindow through testwindowOf() and forward the call, mostly
 * unchanged, so the behaviour a test sees is the window's own. A test gets its window from
 * makeWindow() and then owns it, or lets the factory set by setWindowFactory() make one. A few
 * functions take no window, because they call static members or free functions. Returned pointers
 * and references lead to live objects, so do not keep them past the window.
 */
#include "support/testwindow.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/hosts/accountshost.h"
#include "mainwindow/hosts/detailhost.h"
#include "mainwindow/hosts/panelhost.h"
#include "mainwindow/hosts/viewhost.h"

#include <QMetaObject>

namespace zt::test {

namespace {

// The window passed in must be a MainWindow, made by makeWindow() or by the factory. A null or
// another kind of QMainWindow makes the cast null, and the assertion stops the test there in
// builds that keep assertions.
MainWindow *testwindowOf(QMainWindow *window)
{
    auto *main = qobject_cast<MainWindow *>(window);
    Q_ASSERT(main);
    return main;
}

} // namespace

// The caller owns the window. The header only names QMainWindow, so a test that holds the pointer
// must include its definition for the deletion to compile.
std::unique_ptr<QMainWindow> makeWindow(const QString &handOverKey)
{
    return std::make_unique<MainWindow>(handOverKey);
}

Ui_MainWindow *form(QMainWindow *window)
{
    return testwindowOf(window)->form();
}

QSet<int> visibleItemIds(QMainWindow *window)
{
    return testwindowOf(window)->visibleItemIds();
}

// The host class finds the host through of(), and the pointer is turned into a reference at once.
// views() and details() work the same way, while accounts() searches the window's children.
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

// The slot is named without parentheses, as in "close", and gets no arguments, so one that
// requires some is not found and gives false. The result says only that the slot was called:
// "close" gives true even if the window refused to close. The slot has finished on return, so one
// that runs a modal dialog needs a ModalAnswerer made beforehand.
bool invokeSlot(QMainWindow *window, const char *slot)
{
    return QMetaObject::invokeMethod(testwindowOf(window), slot, Qt::DirectConnection);
}

// A QString variable that is not const picks this overload and may come back changed; a const one
// or a temporary picks the next.
bool openFile(QMainWindow *window, QString &path, const OpenFileOptions &options)
{
    return testwindowOf(window)->openFile(path, options);
}

bool openFile(QMainWindow *window, const QString &path, const OpenFileOptions &options)
{
    // Being a non-const variable, the copy selects the overload above; passing path itself would
    // call this function again without end. The path actually opened is dropped.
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

void startLogoutAtQuit(QMainWindow *window)
{
    testwindowOf(window)->startLogoutAtQuit();
}

void waitForLogoutAtQuit(QMainWindow *window)
{
    testwindowOf(window)->waitForLogoutAtQuit();
}

QList<GraphicsFileItem *> sceneFileItems(QMainWindow *window)
{
    return testwindowOf(window)->sceneFileItems();
}

void replaceDocument(QMainWindow *window, const ReplaceDocumentOptions &options)
{
    testwindowOf(window)->replaceDocument(options);
}

int currentToolId(QMainWindow *window)
{
    return testwindowOf(window)->currentToolId();
}

void selectToolById(QMainWindow *window, int tool)
{
    testwindowOf(window)->selectToolById(tool);
}

void releaseResources(QMainWindow *window)
{
    testwindowOf(window)->releaseResources();
}

QuickLaunchPanel *quickLaunch(QMainWindow *window)
{
    return testwindowOf(window)->quickLaunch();
}

NetUtils *netUtils(QMainWindow *window)
{
    return testwindowOf(window)->netUtils();
}

const UserRecord &loginSession(QMainWindow *window)
{
    return testwindowOf(window)->loginSession();
}

// The detail windows, the property panel, the pictures and media.

void showItemDetail(QMainWindow *window, GraphicsFileItem *item)
{
    testwindowOf(window)->showItemDetail(item);
}

void showItemDetailForValues(QMainWindow *window, const ItemDetailValues &values)
{
    testwindowOf(window)->showItemDetailForValues(values);
}

void showItemDetailEntries(QMainWindow *window, const QList<QList<QPair<int, int>>> &descriptions, int index)
{
    testwindowOf(window)->showItemDetailEntries(descriptions, index);
}

void showGroupDetailById(QMainWindow *window, int groupId)
{
    testwindowOf(window)->showGroupDetailById(groupId);
}

QList<ShowGroupDetail *> groupDetailWindows(QMainWindow *window)
{
    return testwindowOf(window)->groupDetailWindows();
}

ShowGroupDetail *groupDetailWindow(QMainWindow *window, int groupId)
{
    return testwindowOf(window)->groupDetailWindow(groupId);
}

QList<ShowItemDetail *> itemDetailWindows(QMainWindow *window)
{
    return testwindowOf(window)->itemDetailWindows();
}

FreeHandScene *detailScene(QMainWindow *window)
{
    return testwindowOf(window)->detailScene();
}

// Only the window is told; no row is changed by this wrapper. Delete the row first, since the call
// stands for what follows a deletion. itemUndeleted() likewise expects the row to be back already.
void itemDeleted(QMainWindow *window, int id)
{
    testwindowOf(window)->itemDeleted(id);
}

void itemUndeleted(QMainWindow *window, int id)
{
    testwindowOf(window)->itemUndeleted(id);
}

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

// The view, the tool bars and the albums.

void refreshLinkItems(QMainWindow *window)
{
    testwindowOf(window)->refreshLinkItems();
}

// A static member, so no window is needed. By the range in the header 3.0 gives 2.4 and 0.1 gives
// 1/6, while 1.0 stays.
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

// Neither this nor applyDockLayout() takes a layout as an argument. To try a text of its own, a
// test uses applyDockEntry() with one tool bar.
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

// The member behind this is applyDockSpec(), so search for that name when changing it. The tool
// bar comes before the text here, whereas applyDockLayoutOf() takes the name first.
void applyDockEntry(QMainWindow *window, QToolBar *toolBar, const QString &entry)
{
    testwindowOf(window)->applyDockSpec(toolBar, entry);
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

QWidget *showRoulette(QMainWindow *window, int fields, QWidget *parent, const QPoint *at)
{
    return testwindowOf(window)->showRoulette(fields, parent, at);
}

QString classroomToolsProbe(QMainWindow *window)
{
    return testwindowOf(window)->classroomToolsProbe();
}

// The documents, backups, printing, the hand-over and the title updates.

int askSaveChanges(QMainWindow *window, bool noCancel, bool showPage)
{
    return testwindowOf(window)->askSaveChanges(noCancel, showPage);
}

bool saveDocumentAs(QMainWindow *window)
{
    return testwindowOf(window)->saveDocumentAs();
}

// The record is taken by value, so the caller's own one stays as it was. A caller must include the
// full DocumentRecord definition, which the header only names.
bool createDocument(QMainWindow *window, const QString &path, DocumentRecord record,
                    const NewDocumentChoices &choices)
{
    return testwindowOf(window)->createDocument(path, record, choices);
}

// More than one dialog can open during this call. A ModalAnswerer without setRepeat(true) answers
// the first, then rejects the second and counts it in unexpected().
bool newDocument(QMainWindow *window)
{
    return testwindowOf(window)->newDocument();
}

bool openRememberedTitle(QMainWindow *window)
{
    return testwindowOf(window)->openRememberedTitle();
}

// invokeSlot() passes no arguments, so the slots that take some have typed wrappers such as this
// one and the next.
void slot_openTitle(QMainWindow *window, const QString &opentitle, const QString &pagesyncid, int pgOrdId,
                    int pgMode)
{
    testwindowOf(window)->slot_openTitle(opentitle, pagesyncid, pgOrdId, pgMode);
}

void slot_openLinkItemTitle(QMainWindow *window, int itemId, const QString &opentitle, const QString &pagesyncid,
                            int pageid)
{
    testwindowOf(window)->slot_openLinkItemTitle(itemId, opentitle, pagesyncid, pageid);
}

void renderPagePart(QMainWindow *window, QPainter *painter, const QRect &target, int pageId)
{
    testwindowOf(window)->renderPagePart(painter, target, pageId);
}

QPixmap pagePixmapForScreen(QMainWindow *window, int pageId, bool fit)
{
    return testwindowOf(window)->pagePixmapForScreen(pageId, fit);
}

QStringList handOverWorkbooks(QMainWindow *window)
{
    return testwindowOf(window)->handOverWorkbooks();
}

bool openedAsLinkedWorkbook(QMainWindow *window)
{
    return testwindowOf(window)->openedAsLinkedWorkbook();
}

QString mainTitlePath(QMainWindow *window)
{
    return testwindowOf(window)->mainTitlePath();
}

void openDocumentInSeparateProcess(QMainWindow *window, const QString &path, int linked, const QByteArray &syncId)
{
    testwindowOf(window)->openDocumentInSeparateProcess(path, linked, syncId);
}

void killChildProcesses(QMainWindow *window)
{
    testwindowOf(window)->killChildProcesses();
}

int childProcessCount(QMainWindow *window)
{
    return testwindowOf(window)->childProcessCount();
}

void dispatchPartnerCommands(QMainWindow *window, const QByteArray &commands, bool acceptPageReports)
{
    testwindowOf(window)->dispatchPartnerCommands(commands, acceptPageReports);
}

void startHandOverTimer(QMainWindow *window)
{
    testwindowOf(window)->startHandOverTimer();
}

void minimizeOrRestore(QMainWindow *window, bool restore)
{
    testwindowOf(window)->minimizeOrRestore(restore);
}

void quitCancelledByUser(QMainWindow *window)
{
    testwindowOf(window)->quitCancelledByUser();
}

void downloadWorkbooks(QMainWindow *window, const QStringList &entries)
{
    testwindowOf(window)->downloadWorkbooks(entries);
}

void openWorkbook(QMainWindow *window, const QString &entry)
{
    testwindowOf(window)->openWorkbook(entry);
}

void afterDocumentOpened(QMainWindow *window, bool noAdminWarning, bool withNotes)
{
    testwindowOf(window)->afterDocumentOpened(noAdminWarning, withNotes);
}

void applyDownloadedTitleUpdate(QMainWindow *window, QFile *downloadedDatabase, TitleFilesInfo &filesInfo)
{
    testwindowOf(window)->applyDownloadedTitleUpdate(downloadedDatabase, filesInfo);
}

void startTitleUpdateDownload(QMainWindow *window)
{
    testwindowOf(window)->startTitleUpdateDownload();
}

TitleUpdateDownload *runningTitleUpdateDownload(QMainWindow *window)
{
    return testwindowOf(window)->runningTitleUpdateDownload();
}

// The function is copied into a member of the window and replaces the one there. Whatever it
// captures by reference has to live until the window is destroyed or another applier is set.
// Install it before the download it is meant to receive has finished.
void setTitleUpdateApplier(QMainWindow *window,
                           const std::function<void(QFile *downloadedDatabase, TitleFilesInfo &filesInfo)> &applier)
{
    testwindowOf(window)->titleUpdateApplier = applier;
}

// Inserting, generating, editing and page scripts.

int insertScriptItem(QMainWindow *window, const QString &script, bool visible)
{
    return testwindowOf(window)->insertScriptItem(script, visible);
}

bool insertSolutionSwitch(QMainWindow *window, int *showId, int *hideId)
{
    return testwindowOf(window)->insertSolutionSwitch(showId, hideId);
}

void recordFillUndo(QMainWindow *window, const EditedPicture &picture)
{
    testwindowOf(window)->recordFillUndo(picture);
}

QImage filledImage(QMainWindow *window, int itemId, bool home, const QString &path, QSize *size)
{
    return testwindowOf(window)->filledImage(itemId, home, path, size);
}

ItemCache &itemCache(QMainWindow *window)
{
    return testwindowOf(window)->itemCache();
}

// Accounts, web commands, news, utilities and the window itself.

AccountsHost &accounts(QMainWindow *window)
{
    // The empty name matches a host of any object name. Only direct children are searched, so a
    // host deeper in the tree is not picked up, and a window without such a child stops at the
    // assertion.
    auto *host = testwindowOf(window)->findChild<MainWindowAccountsHost *>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(host);
    return *host;
}

QString queryUserRole(QMainWindow *window, bool respectServerDown)
{
    return testwindowOf(window)->queryUserRole(respectServerDown);
}

void rebuildUserLayersMenu(QMainWindow *window, bool keepHidden, bool refreshPage)
{
    testwindowOf(window)->rebuildUserLayersMenu(keepHidden, refreshPage);
}

// rebuildUserLayersMenu() renews these entries, so read the list again after it and keep no
// QAction pointers across it.
const QList<QAction *> &userLayerEntries(QMainWindow *window)
{
    return testwindowOf(window)->userLayerEntries();
}

bool openingWorkPending(QMainWindow *window)
{
    return testwindowOf(window)->openingWorkPending();
}

GetNoteListCall *pendingNoteListCall(QMainWindow *window)
{
    return testwindowOf(window)->pendingNoteListCall();
}

const ContentBlocks &contentBlocks(QMainWindow *window)
{
    return testwindowOf(window)->contentBlocks();
}

// The window calls this value blockHelperText; setBlocksTeacher() writes it through
// setBlockHelperText().
QString blocksTeacher(QMainWindow *window)
{
    return testwindowOf(window)->blockHelperText();
}

void setBlocksTeacher(QMainWindow *window, const QString &teacher)
{
    testwindowOf(window)->setBlockHelperText(teacher);
}

void refreshTavikBlocks(QMainWindow *window)
{
    testwindowOf(window)->refreshTavikBlocks();
}

void queueShowNews(QMainWindow *window)
{
    testwindowOf(window)->queueShowNews();
}

int newsRequestFlags()
{
    return MainWindow::newsRequestFlags();
}

NewsDialog *newsWindow(QMainWindow *window)
{
    return testwindowOf(window)->newsWindow();
}

bool newsRequestPending(QMainWindow *window)
{
    return testwindowOf(window)->newsRequestPending();
}

int compareBuildWithLatest(QMainWindow *window, bool honourSkip)
{
    return testwindowOf(window)->compareBuildWithLatest(honourSkip);
}

void applyReportedBuilds(QMainWindow *window, const QString &importantBuildText, const QString &installerBuildText)
{
    testwindowOf(window)->applyReportedBuilds(importantBuildText, installerBuildText);
}

void startReportedBuildsQuery(QMainWindow *window)
{
    testwindowOf(window)->startReportedBuildsQuery();
}

ZTExeFileUpdate *exeUpdateObject(QMainWindow *window)
{
    return testwindowOf(window)->exeUpdateObject();
}

ZTSetupUpdate *setupUpdateObject(QMainWindow *window)
{
    return testwindowOf(window)->setupUpdateObject();
}

bool isUpdatePromptPending(QMainWindow *window)
{
    return testwindowOf(window)->isUpdatePromptPending();
}

QMainWindow *existingWindow()
{
    return existingMainWindow();
}

QMainWindow *windowInstance()
{
    return mainWindowInstance();
}

// made is captured by reference and the factory stays installed after this returns, so the
// caller's pointer must outlive each use of the factory. The empty key matches the default of
// makeWindow(). A second run of the factory puts a new window into made and thereby destroys the
// former one.
void setWindowFactory(std::unique_ptr<QMainWindow> &made)
{
    setMainWindowFactory([&made] {
        auto window = std::make_unique<MainWindow>(QString());
        // The raw pointer is taken before the move, since window is empty afterwards and made
        // gives back only a QMainWindow.
        MainWindow *instance = window.get();
        made = std::move(window);
        return instance;
    });
}

QWidget *windowView(QMainWindow *window)
{
    return testwindowOf(window)->view();
}

NavigPanel *windowNavigPanel(QMainWindow *window)
{
    return testwindowOf(window)->navigPanel();
}

QString windowUserLogin(QMainWindow *window)
{
    return testwindowOf(window)->userLogin();
}

// All four arguments are required: with a default for the last one, a call with three would be
// ambiguous between this and the first overload. Start *closedPrevious as false, so that a true
// after the call can only come from the opening.
bool openFile(QMainWindow *window, QString &path, const OpenFileOptions &options, bool *closedPrevious)
{
    return testwindowOf(window)->openFile(path, options, closedPrevious);
}

bool isStudentUser(QMainWindow *window)
{
    return testwindowOf(window)->isStudentUser();
}

bool isAnonymousLogin(const QString &login)
{
    return MainWindow::isAnonymousLogin(login);
}

QColor authorRowColour(QMainWindow *window, const QString &author)
{
    // The zt:: prefix selects the window's function. Without it the lookup would also find this
    // wrapper of the same name, which accepts the same arguments and could end up calling itself.
    return zt::authorRowColour(testwindowOf(window), author);
}

QPixmap logoIcon(const QString &pendingBuild, const QString &latestBuild)
{
    return MainWindow::logoIcon(pendingBuild, latestBuild);
}

void syncViewActions(QMainWindow *window)
{
    testwindowOf(window)->syncViewActions();
}

ShowMediaList *objectSearchWindow(QMainWindow *window)
{
    return testwindowOf(window)->objectSearchWindow();
}

// The object and text search windows have the same class, so the compiler does not notice when a
// test takes one for the other.
ShowMediaList *textSearchWindow(QMainWindow *window)
{
    return testwindowOf(window)->textSearchWindow();
}

} // namespace zt::test
