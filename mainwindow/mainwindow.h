#pragma once
// The single top-level window of a zt3 process. It is made once by the start-up
// factory, lives until the process ends and owns what it creates: its form, the
// page view, the open document, the help viewer, the signed-in user's record and
// the shared program actions. Every other part of the program reaches it
// through mainWindowInstance.

#include "document/content/contentblocks.h"
#include "document/records/documentrecords.h"
#include "mainwindow/editing/itemcache.h"
#include "mainwindow/files/newdocumentchoices.h"
#include "mainwindow/files/openoptions.h"
#include "mainwindow/files/pagepartoptions.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/view/pagehistory.h"
#include "scene/aids/aidplacement.h"
#include "scene/editedpicture.h"
#include "scene/items/text/svgtextconversion.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QSet>
#include <functional>
#include <memory>

class QDialog;
class QFile;
class QDir;
class QAction;
class QGraphicsItem;
class QGraphicsScene;
class QImage;
class QMenu;
class QMovie;
class QPainter;
class QPrinter;
class QProcess;
class QTimer;
class QToolBar;
class QToolButton;
class QUrl;
class CustomWindow;

namespace zt {

class AccountCommands;
class ColPalToolBarMainWindow;
class DetailDialog;
class DetailWindows;
class Navigation;
class ChapterLabel;
class ChildProcesses;
class DockPanels;
class PageAids;
class PageView;
class DockedChapLabel;
class FileCommands;
class FreeHandScene;
class GenerateCommands;
class GeomToolBar;
class HandOverHost;
class HandOverSegment;
class GetNoteListCall;
class GetTavikBlocksCall;
class GraphicsFileItem;
class GraphicsToolBar;
class QuickLaunchPanel;
class HelpAssistant;
class InsertCommands;
class ItemGroup;
class TitleUpdateDownload;
class TitleCommands;
class ToolCommands;
class ToolCommandsHost;
struct FileItem;
class MainWindowDocumentHost;
class NetUtils;
class NewsDialog;
class WebCommands;
class NavigPanel;
class UtilityCommands;
class ShowGroupList;
class EditCommands;
class EditingHost;
class ScrollBox;
class ScrivoFile;
class ScrivoScene;
class ShowGroupDetail;
class ShowItemDetail;
struct ItemDetailValues;
class ShowMediaList;
class TitleFilesInfo;
class Ui_MainWindow;
class ZTExeFileUpdate;
class ResourcesFilesUpdate;
class ZTSetupUpdate;
class UpdateCommands;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // handOverKey: the shared-memory key of "-r" (empty for an ordinary start).
    explicit MainWindow(const QString &handOverKey, QWidget *parent = nullptr);
    // Deletes the form and the window's own records; the document, the view and
    // the help viewer normally went at quit already and go here at the latest.
    ~MainWindow() override;

    Ui_MainWindow *form() const { return m_form; }

    // The widget that shows the pages (its screen is the program's screen).
    QWidget *view() const { return m_view; }

    // The signed-in user.
    const LoginSession &loginSession() const { return session; }
    void setLoginSession(const LoginSession &record);
    // The owner value of the session login: empty for the anonymous session.
    QString userLogin() const;
    // Role "student", a login that is neither empty nor "anonymous".
    bool isStudentUser() const;
    static bool isAnonymousLogin(const QString &login);

    // The account commands (AccountCommands, mainwindow/accounts/; these
    // members and the account slots forward there from
    // mainwindow/accounts/slots.cpp).
    // The account chooser, modally (silent: signs in without it when zt.ini
    // asks for anonymous use); whether a user was signed in.
    bool runAccountChooser(bool silent);
    // Signs the session out at the server and here; asks first unless
    // noConfirmation, and opens the chooser again when logInAgain.
    void logout(bool noConfirmation, bool logInAgain);
    // The session's role ("n" for the anonymous session); asks the web service
    // when it is not known yet.
    QString queryUserRole(bool respectServerDown);
    // New requests of users to be placed under the signed-in administrator,
    // asked at most once per login after an answer.
    int countPendingAdminRequests();
    // Rebuilds the users' entries of "Vrstvy" (the session's own first, then
    // the users who share their items); keepHidden keeps unchecked ones so.
    // The page shown is built again unless refreshPage is off (an open that
    // has just shown it).
    void rebuildUserLayersMenu(bool keepHidden, bool refreshPage = true);
    // The entries, in menu order; each carries its login in the property "u".
    const QList<QAction *> &userLayerEntries() const;

    // The note-list exchange of the open title: the notes shared with the
    // user, the content blocks and what the web service says of the title's
    // QR link codes. One call at a time; a call that matches the title and
    // user and already holds every token is kept unless force is set.
    void startNoteListCall(bool force, const QList<QByteArray> &qrTokens);
    // The pending call has finished: its results are applied when it still
    // belongs to the open title and user, and it is deleted. A call that
    // ended with the server unreachable stays pending.
    void onNoteListCallFinished();
    // After any exchange that succeeded: a call that found the server
    // unreachable goes again while it still belongs to the title and user.
    void retryNoteListCall();
    // A content-block call has finished; its blocks are kept while they are
    // still those of the login and title.
    void takeTavikBlocks(GetTavikBlocksCall *call);
    // The running call, or the one that found the server unreachable.
    GetNoteListCall *pendingNoteListCall() const;
    // The content blocks last received, with the login they came for.
    const ContentBlocks &contentBlocks() const { return m_contentBlocks; }
    // The link codes of the open document's link items, each once, in item
    // order.
    static QList<QByteArray> documentQrLinkCodes();

    // The one text the content-block helper keeps in the window: the teacher
    // whose content blocks a pupil sees.
    QString blockHelperText() const { return m_blockHelperText; }
    void setBlockHelperText(const QString &text) { m_blockHelperText = text; }

    bool isMenuBarShown() const;
    void setMenuBarShown(bool shown);
    void showStatusMessage(const QString &text);
    void showHelpPage(const QString &page);

    // The visited pages (ids) and the position in them, -1 with none.
    const QList<int> &pageHistory() const { return m_pageHistory.pageIds(); }
    int pageHistoryIndex() const { return m_pageHistory.index(); }
    // One step back in the page history: the order number of the page there; -1
    // at the first entry or when that page is gone.
    int pageHistoryBack();
    // The current page becomes the newest history entry.
    void resetPageHistory();

    // Opening a document. path is in/out: on return it names the file opened.
    // The options give the page to show and how quietly (openoptions.h);
    // closedPrevious, when given, is set once the open document was let go.
    bool openFile(QString &path, const OpenFileOptions &options = OpenFileOptions(),
                  bool *closedPrevious = nullptr);
    // While no document folder is set: opens the title opened last (or the
    // publication guide) quietly. True when a document is open afterwards.
    bool openRememberedTitle();
    // The title index "Moje tituly" over the window: opens the title opened last
    // when none is open, runs the index, and ends the program when still none is
    // open afterwards. startFlag: the start-up's own (the preview dock's flag).
    // waitValue: how long the index may wait for the server's title list (ms).
    void showDocumentIndex(bool startFlag, int waitValue);
    // The index ended the program (forced exit sequence); the process ends once
    // the index's run has returned.
    void quitFromTitleIndex();
    // The index's dialog was minimised (false) or restored (true): the window
    // minimises with it and comes back maximised or full screen as before.
    void followDialogState(bool restored);
    // The steps after a title was opened: the recent title, the administrator
    // warning, the title's version against the server's, the notes, the update
    // question, the news and the read-only notice.
    void afterDocumentOpened(bool noAdminWarning, bool withNotes);
    // Whether what follows an opening in the background (the title's check,
    // notes and news) has yet to start or the title's check is under way.
    bool openingWorkPending() const;
    // While the teacher looks at the page just opened: when a page next to it
    // shows texts, web content or a game, the page engine starts and makes
    // the pages for its texts (mainwindow/view/enginewarmup.h).
    void warmUpPageEngine();
    // Closes the open document and opens the options' file (an empty in-memory
    // document when it names none); a file that does not load leaves the empty
    // document.
    void replaceDocument(const ReplaceDocumentOptions &options = ReplaceDocumentOptions());
    // The save question before a document is closed: 1 saved, -1 not saved (or
    // nothing to ask), 0 cancelled (only when noCancel is false).
    int askSaveChanges(bool noCancel, bool showPage);
    // Saves the open document under a name the user chooses, with its media
    // folders; the copy becomes the open document at the same page.
    bool saveDocumentAs();
    // What the new-document dialog leaves besides the documents record.
    using NewDocumentChoices = zt::NewDocumentChoices;
    // Creates the document file with its media folders from the record and the
    // choices (the style sheet comes from the document open before) and makes it
    // the open document. False, with the folder message, when the folder cannot
    // be made.
    bool createDocument(const QString &path, DocumentRecord record, const NewDocumentChoices &choices);
    // The properties dialog from the open document's values, then the file, then
    // createDocument. False when the user cancels either or the folder fails.
    bool newDocument();

    // Pages. gotoPageById: true when the page is (now) the current one.
    bool gotoPageById(int pageId);
    // Queues the switch to the page with that order number; an order number that
    // names no page, or the current page, asks for nothing.
    void queuePageSwitch(int ord);
    // The document shows its current page.
    void showCurrentPage();
    // After every page shown anew: the per-page resets and the page history.
    void onPageShown();
    // The end of the program: -1 interactive with a confirmation, 0 interactive,
    // 1 forced. True when the program has been shut down, false when cancelled.
    bool quitApplication(int mode);
    // At quit: the logout of a signed-in session goes out first and is waited
    // for last, at most 5000 ms.
    void startLogoutAtQuit();
    void waitForLogoutAtQuit();
    // Drops the view and the other resources that must go before the process
    // ends. Safe to call twice.
    void releaseResources();

    // The full-screen action follows the window's state.
    void syncFullScreenAction();
    // The user action shows the session's login.
    void updateUserActionText();
    // The checked state of the view actions from the preferences.
    void syncViewActions();
    // The tablet option changed: tells the user a restart is needed and ends the program.
    void onTabletOptChanged();
    // The prompt for a program started from a network drive; once per window.
    void offerNetworkDriveSetup();

    // The icon of the About command: the logo (with a warning when a newer
    // build is waiting) over the build number, coloured by the latest build known.
    static QPixmap logoIcon(const QString &pendingBuild, const QString &latestBuild);

    // When the environment names a probe file (ZT_STATE_PROBE), the window writes
    // what it shows there: the window title, the open file, the current page and
    // the window state. Program tests read it; without the variable nothing happens.
    void writeStateProbe();
    // The probe from now on also tells how often each picture was decoded and
    // scaled (a long line in a large title, so only when a test asks for it
    // through the command channel), and is written at once.
    Q_INVOKABLE void probePictureCounts();

    // Dated backups of the open document (kept whenever it is closed).
    // The backup folder: the media base of the open document + "bak".
    QString backupFolder() const;
    // The dated copy of the open document as last saved, made before it is
    // closed: only when it is no scratch document, was changed and saved since
    // it was opened, and backups are on. The page scene is emptied first.
    void makeDatedBackup();
    // Puts the copy in place of the open document's file and opens that file
    // again; unsaved changes are lost. A copy that fails the store's open check
    // or SQLite's integrity check is refused (over the parent) before anything
    // is let go. The replaced file is kept beside as
    // "<name>.pred-obnovou-<yyyyMMdd-HHmmss>.zt" until the restored one has
    // opened; a failed copy or a restored file that does not open puts it back
    // and opens it again. False unless the backup is in place and open.
    bool restoreBackup(const QString &backupPath, QWidget *messageParent);
    // After the document at path has opened: when an XML page import left the
    // state before it beside the document and the document holds fewer pages,
    // asks whether to open that state instead, and puts it in place when the
    // user agrees (the copy then goes).
    void offerStateBeforeImport(const QString &path);

    // The page scene of the window's page view (null before the window is built).
    ScrivoScene *pageScene() const;
    // The one current tool of the program (0 select ... 17 curve).
    int currentToolId() const;

    // Tool bars and tool commands (ToolCommands, mainwindow/toolbars/toolcommands.h).
    // The keeper of the current tool, the colour tool bar, the floating tool
    // box of tablet mode and the geometry tool bar (made on the first switch
    // into geometry mode); null before they exist.
    GraphicsToolBar *graphicsTools() const;
    ColPalToolBarMainWindow *colPalToolBar() const;
    ScrollBox *floatToolBox() const;
    GeomToolBar *geomToolBar() const;
    // The three commands of the tablet tool box.
    QAction *penColorAction() const;
    QAction *brushColorAction() const;
    QAction *penWidthAction() const;
    // The geometry mode action is checked.
    bool isGeomMode() const;
    // The line style of new shapes: the geometry tool bar's while geometry
    // mode is on, else 1 (solid).
    int geomPenStyle() const;
    // A document is open whose title has a newer version (or cannot take it).
    static bool titleUpdatePending();
    // The menu bar as a touch list in a modal frame.
    void showFloatMainMenu();
    // The last pen-width pop-up shown (it deletes itself when it closes).
    QWidget *penWidthPopup() const;

public slots:
    // Makes the tool the current one everywhere; numbers outside 0-17 are
    // ignored. The page scene hears of every change.
    void selectToolById(int tool);
    // "Automatické zálohy...": the list of dated backups, one of which may be
    // put back in place of the open document.
    void on_actionAutoBackups_triggered();
    // "Zahodit neuložené...": the unsaved changes are thrown away after a question.
    void on_actionRestore_triggered();
    // "Datové úložiště...": moves the data store and opens the document again
    // from there.
    void on_actionZTData_triggered();
    // "Soubor ZT" of the import menu: pages of another document copied into the
    // open one.
    void on_actionImportZT_triggered();
    // "Synchronizace...": the user's own items written into a document or an
    // archive for another copy of the title.
    void on_actionSync_triggered();
    // "Soubory HTML" of the import menu: the pages of an HTML page set as
    // glyph text over locked pictures.
    void on_actionImportHTML_triggered();
    // Completes the start once the event loop has delivered 100 queued calls.
    void slot_start();
    // "Přihlásit se...", "Odhlásit se..." and "Test spojení".
    void on_actionLogin_triggered();
    void on_actionLogout_triggered();
    void on_actionCheckConnection_triggered();
    // The user menu and the account dialogs (AccountCommands, mainwindow/accounts/accountdialogs.cpp):
    // "Uživatel", "Změnit heslo..." (refused for the zt.ini administrator
    // without elevation), "Upravit údaje účtu..." and "Sdílení..." (the
    // session's users row of the open document).
    void on_actionUserMenu_triggered();
    void on_actionChangePasswd_triggered();
    void on_actionUpdateAccount_triggered();
    void on_actionUserShare_triggered();
    // "LDAP...": accounts for the people of the school directory (administrators).
    void on_actionLDAP_triggered();
    void on_actionAbout_triggered();
    void on_actionAboutZT_triggered();
    // Links that offer the latest update open the About box on its update tab.
    void slot_aboutActualisation();
    void on_actionFullScreen_triggered();
    // Closing the window starts the shut-down.
    void on_actionQuit_triggered();
    void slot_exit(int mode);
    void on_actionOpenFile_triggered();
    // "Moje tituly...": the title index over the open document.
    void on_actionShowDocIndex_triggered();
    void on_actionSave_triggered();
    void on_actionSaveAs_triggered();
    // "Vlastnosti...": the properties of the open document; what the user
    // changed goes into its documents row and preferences.
    void on_actionFileProp_triggered();
    // "Soubor XML" of the import menu: pages of an XML page file from an
    // outside conversion, with its pictures and letter coordinates.
    void on_actionImportXML_triggered();
    // "Nový...": after the save question, newDocument.
    void on_actionNewFile_triggered();
    void on_actionNextPage_triggered();
    void on_actionPrevPage_triggered();
    void on_actionResetActPage_triggered();
    // Discards every unsaved change and shows the current page (or the page that
    // stands in for it) again.
    void slot_resetActPage(bool refreshPages = true);
    void slot_setCurrentPageIdForce(int pageId);
    // Titles asked for by content: a title path relative to the documents folder.
    void slot_openTitle(const QString &opentitle, const QString &pagesyncid, int pgOrdId, int pgMode);
    void slot_openLinkItemTitle(int itemId, const QString &opentitle, const QString &pagesyncid, int pageid);
    // The save action and the window title follow the unsaved-change state.
    void slot_unsavedChangeChanged();
    // Forgets the visited pages the document no longer holds.
    void prunePageHistory();
    // The window offers no context menu over its tool bars.
    QMenu *createPopupMenu() override;

    // Tool, pen and brush commands (ToolCommands, mainwindow/toolbars/toolcommands.h).
    void on_actionToolArrow_triggered();
    void on_actionToolHand_triggered();
    void on_actionToolFreeHand_triggered();
    void on_actionToolHighLighter_triggered();
    void on_actionToolEraser_triggered();
    void on_actionToolDropper_triggered();
    void on_actionToolFill_triggered();
    void slot_selPenColor_triggered();
    void slot_selBrushColor_triggered();
    void slot_selPenWidth_triggered();
    void on_actionGeomMode_triggered();
    void on_actionChangeLayer_triggered();
    // "Změnit značku...": the snap mark dialog on the selected pictures, texts,
    // sounds and area shapes; nothing when none is selected.
    void on_actionChangeSnap_triggered();
    // "Změnit styl odstavců...": the paragraph style dialog on the selected
    // text items; a warning when nothing or anything else is selected.
    void on_actionChangeStyle_triggered();
    // "Obnovit publikaci...": for an administrator, after the question, removes
    // what others than the title's author added and shows page 1.
    void on_actionRestorePub_triggered();

    // Editing commands: the state of the selected items, groups, deleting,
    // clipboard, undo and redo, page commands, align and batch page editing,
    // and the document's callbacks into the window with the item cache they
    // keep: EditCommands of mainwindow/editing/, to which these members
    // forward (mainwindow/editing/slots.cpp).
public slots:
    // "Správce objektů" and "Najít...": the object search window, or the
    // search in the textbook text (mainwindow/editing/medialists.cpp).
    void on_actionManageItems_triggered();
    void on_actionFind_triggered();
    void on_actionLock_triggered();
    void on_actionSelItemProp_triggered();
    void on_actionUnlock_triggered();
    void on_actionActivate_triggered();
    void on_actionDeactivate_triggered();
    void on_actionHide_triggered();
    void on_actionUnhide_triggered();
    void on_actionIgnoreMove_triggered();
    void on_actionNotIgnoreMove_triggered();
    void on_actionSelAll_triggered();
    void on_actionGroupItems_triggered();
    void on_actionUngroupItems_triggered();
    void on_actionDelete_triggered();
    void on_actionDelete_2_triggered();
    void on_actionDeletePage_triggered();
    // Stores the positions of the moved selected items.
    void itemPosChanged();
    void slot_deleteScheduledGraphicsItems();
    void on_actionCopy_triggered();
    void on_actionCut_triggered();
    void on_actionPaste_triggered();
    void on_actionPasteExact_triggered();
    void on_actionDuplicate_triggered();
    void on_actionUndo_triggered();
    void on_actionRedo_triggered();
    void on_actionInsPage_triggered();
    void on_actionInsPageBefore_triggered();
    void on_actionInsSubPage_triggered();
    void on_actionSetPageAsExc_triggered();
    void on_actionHidePage_triggered();
    void on_actionSetPageCat_triggered();
    void on_actionAlign_triggered();
    void on_actionBatchPageEdit_triggered();
    // The page property dialog of the current page, and the jump icons to a
    // page chosen in "Quorvane - Skok", each with its own icon.
    void on_actionPageProp_triggered();
    void on_actionInsJump_triggered();
    void on_actionInsCat1Page_triggered();
    void on_actionInsCat2Page_triggered();
    void on_actionInsCat3Page_triggered();
    void on_actionInsPgExc_triggered();
    // Page templates ("Ze šablon", "Do šablon"); they need the page copier.
    void on_actionInsTmplPage_triggered();
    void on_actionInsPage2Tmpl_triggered();
    // The table of contents ("Obsah...") and the item group list.
    void on_actionEditContent_triggered();
    void on_actionManageGroups_triggered();

public:
    // Asks for the target and puts a 32 x 32 jump with that preview icon (empty:
    // the jump's own look) at the view centre; the new id, -1 when cancelled or
    // not stored.
    int insertJumpItem(const QString &previewIcon);
    // The first stored scene item with the id, topmost first; null when none.
    GraphicsFileItem *findItem(int id) const;
    // Deletes the topmost scene item with the id, then its row (owner checked).
    void removeSceneItem(int id);
    // Every stored item of the page scene, topmost first.
    QList<GraphicsFileItem *> sceneFileItems() const;
    // The stored items of the page that measure their lengths place their
    // labels anew (label size and page scale as the preferences now say).
    void refreshMeasuredItems();
    // The item joins the list slot_deleteScheduledGraphicsItems deletes.
    void scheduleItemDeletion(QGraphicsItem *item);
    // Deletes the items after the confirmation the user asked for: groups are
    // dissolved, stored items leave the document and then the page; an item
    // the document keeps (another user's) stays on the page.
    void deleteItems(const QList<QGraphicsItem *> &items);
    // fromScript: the page script's undo (the detail windows are not asked).
    void undo(bool fromScript);
    // Pastes the clipboard's items onto the current page, shifted by offset.
    void paste(int offset);
    // A sub-page of the marked page; false with the message when none is made.
    bool insertSubPage();
    // Lists, previews and panels follow a change of the page set.
    void refreshPanelsAfterPageChange();
    // The quick-launch panel built anew for the open document.
    void rebuildQuickLaunchPanel();
    // Tablet mode: the tool box at the tool size, showing only its basic tools
    // when the document asks for them ("basicTools") and flag 19 does not.
    void applyBasicTools();
    QuickLaunchPanel *quickLaunch() const { return m_quickLaunch.get(); }

    // Pictures edited on the page, kept for undo until the log is cleared.
    void recordFillUndo(const EditedPicture &picture);
    QImage filledImage(int itemId, bool home, const QString &path, QSize *size = nullptr) const;
    void undoLastFill();
    void clearFillHistory();
    void clearItemCache();
    void resetItemCache();
    const ItemCache &itemCache() const { return m_itemCache; }
    ItemCache &itemCache() { return m_itemCache; }

    // The document's callbacks after item rows changed.
    void itemPenColorChanged(int id, const QString &colour);
    void itemBrushColorChanged(int id, const QString &colour);
    void itemNameChanged(int id, const QString &name);
    void itemTypeChanged(int id, const QString &type);
    void itemPreviewChanged(int id, bool home, const QString &prevImg);
    void itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg);
    void itemAlbumChanged(int id, int albumId);
    void itemDeleted(int id);
    void itemRemovedByUndo(int id);
    void itemUndeleted(int id);
    void itemReinserted(int id);
    void itemRowRestored(const FileItem &row);

private:
    ItemCache m_itemCache;
    // View commands, dock layout, drawing aids and printing
    // (mainwindowview.cpp, mainwindowdock.cpp, mainwindowaids.cpp, mainwindowprint.cpp).
public:
    // The page view's zoom: the stepped zoom (bounded), the fit of the page into
    // the view, and what follows every change of the scale.
    void zoomBy(double factor);
    void fitPageToView();
    // The view changed its size: the fit in force runs again once the resizes
    // of this pass of the event loop are done.
    void viewResized();
    void followViewSize();
    void refreshAfterZoom();
    void markZoomedIn();
    // Around a zoom of the page view that the page scene makes itself (the
    // zoom to a marked area): the scene is marked zoomed and its web views
    // drop their render hints; afterwards what follows every zoom.
    void beginViewZoom();
    void endViewZoom();
    // Checks the grid action of the kind (0 to 6; the background colours only on
    // master pages) and, with store, keeps the kind as the current page's grid.
    void setGridMode(int kind, bool store);
    void syncStatusBar();
    // The factor limited to the stepped zoom's range (1/6 to 2.4).
    static double clampZoomFactor(double factor);
    // The scene point under the middle of the page view.
    QPointF viewCenterInScene() const;

    // Dock layout: the places of the panels kept as one line of text.
    // The text for the current places (what storeDockLayout stores).
    QString dockLayoutText() const;
    void storeDockLayout();
    void applyDockLayout();
    void applyDockLayoutOf(const QString &name, QToolBar *toolBar);
    // One spec of the layout text ("docked&..." or "float&...") applied to a tool bar.
    void applyDockSpec(QToolBar *toolBar, const QString &spec);
    // The tool bar kept under the name of the layout text; null when it does not
    // exist (yet).
    QToolBar *dockToolBar(const QString &name) const;
    // "toolBars=" and, for each tool bar of the layout text, its name, screen
    // rectangle and "float" or "docked", for the window's state probe.
    QString dockProbeLine() const;
    // "gridAction=" and the names of the checked grid actions, for the probe.
    QString gridProbeLine() const;
    void applyPanelVisibility();
    void setPanelsShown(bool shown);
    // The navigation panel on the bottom tool bars; null after quit.
    NavigPanel *navigPanel() const { return navigPanelController; }
    // Separate document processes (mainwindow/handover/): a title's workbook
    // or a linked document shown by a child process of this program in a
    // window of its own, the two windows talking through the mailbox of an
    // owner-only shared-memory segment, polled every 100 ms.
    // This window runs a document handed over by another instance (a child).
    bool hasHandOverMemory() const { return m_ownSegment != nullptr; }
    // The paging state text of the parent's document from the start payload.
    QString handOverPageList() const;
    // The parent document's workbook entries ("documents/..."), from the payload.
    QStringList handOverWorkbooks() const;
    bool openedAsLinkedWorkbook() const;
    // Child side: asks the parent to show its page of that printed number.
    void requestPageFromParent(int pageNumber);
    // Shows the document in a child process ("#" and a printed page number may
    // end the path; a sync id names the page instead); a document shown by a
    // running child is brought to the front there instead.
    void openDocumentInSeparateProcess(const QString &path, int linked, const QByteArray &syncId);
    // Ends the children: each is asked to close as its window would (its own
    // save question), and killed only when it has not ended in 30 s.
    void killChildProcesses();
    // Tells every partner window the current page.
    void announceCurrentPage();
    // Child side: the parent is asked to come to the front; returns the
    // parent's commands taken from the mailbox.
    QByteArray leaveToParent();
    // Child side: asks the parent to open that workbook entry.
    void postWorkbookRequest(const QString &entry);
    void dispatchPartnerCommands(const QByteArray &commands, bool acceptPageReports);
    void startHandOverTimer();
    void minimizeOrRestore(bool restore);
    int childProcessCount() const;
    void slot_switchZTFileBtn2_clicked();
    // Child side: the quit was cancelled by the user; the parent, which may
    // be waiting for this window to end, is told to let it be.
    void quitCancelledByUser();
private:
    // Child start: takes the start payload of the "-r" segment.
    void attachHandOverSegment();
    // The processes and mailboxes (ChildProcesses, mainwindow/handover/; these
    // members forward there from mainwindow/mainwindow.cpp), made on first
    // use. The window keeps its own segment and the poll timer, which its
    // quit lets go.
    ChildProcesses &childProcesses() const;
    friend class MainWindowHandOverHost;
    QTimer *m_handOverTimer = nullptr;
    HandOverSegment *m_ownSegment = nullptr;
    std::unique_ptr<HandOverHost> m_handOverHost;
    mutable std::unique_ptr<ChildProcesses> m_childProcesses;
public:
    // The preview dock: pinned (its action checked, flag 15 kept for the next
    // start) and shown. Unpinned, it shows while the pointer is at the
    // window's right edge beside the view.
    bool isPreviewDockPinned() const;
    bool togglePreviewDockPinned();
    bool isPreviewDockShown() const;
    void setPreviewDockShown(bool shown);
    // The pointer moved over the window (window coordinates).
    void followPointerAtRightEdge(const QPoint &position);
    // The dock at start, on its pages tab (hidden again for a document whose
    // panels are off).
    void showStartPreviewDock();

    // Loading a page onto an off-screen scene (thumbnails, printing): items
    // are made for that view with their pictures decoded at once. The begin
    // returns what the end puts back.
    struct OffscreenLoadState {
        QWidget *view = nullptr;
        bool secondary = false;
        bool immediate = false;
    };
    OffscreenLoadState beginOffscreenLoad(QWidget *view);
    void endOffscreenLoad(const OffscreenLoadState &state);
    bool offscreenLoad() const { return immediateMode; }
    // The navigation tool bar on a line of its own directly above the
    // quick-launch tool bar, or back on that tool bar's line.
    void placeNavigBarOnOwnLine(bool ownLine);
    bool toggleTabletToolBar();
    // A jump target (-999 back in the history, -1 the previous page, otherwise an
    // order number) becomes the page switch it asks for; false when none.
    bool gotoJumpTarget(int target);
    // Shows a dialog (or any content) in the program's own window frame, which
    // deletes itself with its content when closed; it stays on top and offers
    // the maximise button. Fitted, the content's size hint is scaled into the
    // desktop (the free area beside the panels while the window is maximised or
    // full screen) and the frame is centred there, 20 px higher for its title
    // bar; otherwise the frame takes that whole area.
    CustomWindow *showInCustomWindow(QWidget *dialog, bool fit, const QString &title);
    // The free screen rectangle beside the visible panels for a window that
    // prefers the given place (global coordinates), wide by the aspect ratio;
    // null when nothing is free.
    QRect freeScreenRect(const QRect &preferred, double aspect, int minWidth, int minHeight) const;
    // Tool bars made later by their commands register here (the geometry
    // tool bar is geomToolBar()).
    QToolBar *propPanelBar = nullptr;
    QToolBar *macroRecToolBar = nullptr;

    // Drawing aids placed by page scripts (each reads the fields of the
    // placement it has).
    void showMarkerAt(const AidPlacement &place);
    void showRulerAt(const AidPlacement &place);
    void showTrigRulerAt(const AidPlacement &place);
    void showProtractorAt(const AidPlacement &place);
    void showCompassAt(const AidPlacement &place);
    // The compass command, made on first use and kept for the process.
    QAction *ensureCompassAction();
    // Null until the compass command was made.
    static QAction *existingCompassAction();
    void applyGuideLines();
    bool isOverstrikeOn() const;
    bool isShadeOn() const;
    void showColPalAt(int x, int y);
    void setColPalChecked(bool checked);
    // The floating palette's colour as the colour tool bar's pen or brush.
    void penColorToColorToolBar(const QColor &colour);
    void brushColorToColorToolBar(const QColor &colour);
    void refreshCurrentPageIfShown();
    // Another scene (the slide show's) in the page view: the view's transform,
    // scroll values and background are kept while the page scene leaves it.
    void setViewScene(QGraphicsScene *scene);
    // The page scene back in the view as it was left; a page refresh asked for
    // meanwhile runs now.
    void restoreMainScene();
    QString pageStripText() const { return m_pageStripText; }

    // Printing and page images.
    // The detail windows: an item's ("Detail položky"), an item group's
    // ("Detail skupiny") and an area of the page ("Detail oblasti"). A request
    // for items whose window is open raises that window; one window per group.
    // While one is open the page is shaded. In tablet mode the item and group
    // windows open in a "Detail" frame.
    void showItemDetail(GraphicsFileItem *item);
    void showItemDetail(QGraphicsItem *item);
    // An item given by its column values (the media lists).
    void showItemDetailForValues(const ItemDetailValues &values);
    // The regions of an image map, one description each; the window starts at
    // the one at index.
    void showItemDetailEntries(const QList<QList<QPair<int, int>>> &descriptions, int index);
    void showGroupDetail(ItemGroup *group);
    // Turns to the group's page first; a group without items does nothing.
    void showGroupDetailById(int groupId);
    // Runs "Detail oblasti" (or the given title) for the picture, with the
    // glyph texts over it, modally and deletes it.
    void showPixmapDetail(const QPixmap &pixmap, const QString &title = QString(),
                          const QList<SvgTextFragment> &texts = {}, const QTransform &textTransform = QTransform());
    // A group window went: out of the table, the shade off when it was the
    // last detail window, the quit button's tool tip updated.
    void groupDetailClosed(int groupId);
    // Closes every detail window; the table is emptied before the first closes.
    void closeDetailWindows();
    bool hasDetailWindows() const;
    QList<ShowGroupDetail *> groupDetailWindows() const;
    ShowGroupDetail *groupDetailWindow(int groupId) const;
    // The item windows ("Detail položky") enter the list when they are made
    // and leave it when they are destroyed, with or without a document.
    void registerItemDetail(ShowItemDetail *window);
    void unregisterItemDetail(ShowItemDetail *window);
    QList<ShowItemDetail *> itemDetailWindows() const;
    // What page scripts draw into when they ask for the detail window: the
    // scene shown by the item window opened last; null when none is open.
    FreeHandScene *detailScene() const;
    // The item ids the user sees: the page's items, the slide show's entry and
    // what the detail windows show.
    QSet<int> visibleItemIds() const;
    bool mainSceneShown() const;
    // The kept search windows that exist (objects first).
    QList<ShowMediaList *> searchWindows() const;
    ShowMediaList *objectSearchWindow() const;
    ShowMediaList *textSearchWindow() const;
    // Another document opens: the search windows drop the old rows.
    void resetSearchWindows();
    // Item changes the store reports that only the lists show.
    void itemGeometryChanged(int id, const QPoint &topLeft);
    void itemHiddenChanged(int id, bool visible);
    void itemRegionChanged(int id, const QString &region);
    // Files of an item arrived: the item on the page refreshes when asked, and
    // the open windows that show it reload it. Negative ids are the audio
    // player's own downloads and reach no window.
    void mediaDownloaded(int id, bool refreshItem);
    // The download manager, null once the quit has released it.
    NetUtils *netUtils() const { return m_netUtils; }
    // The detail window activated last (null when none lives).
    DetailDialog *lastActiveDetail() const;
    void setLastActiveDetail(DetailDialog *window);
    void clearLastActiveDetail(DetailDialog *window);
    // The detail window the main window's zoom and undo act on: the one
    // activated last, while the main window is not active or was activated by
    // the very click that runs the command.
    DetailDialog *detailWindowInUse() const;
    // The available geometry of the screen that shows the page view.
    QRect detailScreenRect() const;
    // The navigation panel's quit button closes this detail window before it
    // quits anything (null: none open).
    DetailDialog *detailWindowToClose() const;

    void printCurrentPage(QPrinter *printer, QPainter *painter);
    // The page, or the part of a double page the options name, into target.
    void renderPagePart(QPainter *painter, const QRect &target, int pageId,
                        const PagePartOptions &options = PagePartOptions());
    void renderPage(QPainter *painter, const QRect &target, const QRectF &source, int pageId, bool fit);
    // The page as large as the screen showing the view allows, in the page's
    // proportions, on white; fit goes to the renderer. Null for a page without a
    // positive size.
    QPixmap pagePixmapForScreen(int pageId, bool fit);

public slots:
    void on_actionZoomIn_triggered();
    void on_actionZoomOut_triggered();
    void on_actionFitToView_triggered();
    void on_actionFitWidth_triggered();
    void on_actionFitHeight_triggered();
    void on_actionZoom100_triggered();
    void on_actionZoom150_triggered();
    void on_actionZoom200_triggered();
    void on_actionZoom300_triggered();
    void on_actionZoomCustom_triggered();
    void slot_scrollbarChanged();
    void slot_scrollbarsChanged();
    void slot_zoomingFinished();
    void slot_windowRecentlyActivated();
    void slot_centerRespectingGuideLinesRulers();
    void slot_centerWidthRespectingGuideLinesRuler(double sceneY);
    void slot_centerHeightRespectingGuideLinesRuler(double sceneX);
    void on_actionGridNone_triggered();
    void on_actionGridLines_triggered();
    void on_actionGridSquares_triggered();
    void on_actionGridBgCol1_triggered();
    void on_actionGridBgCol2_triggered();
    void on_actionGridBgCol3_triggered();
    void on_actionGridBgCol4_triggered();
    void on_actionShowTextAsImages_triggered();
    void on_actionShowStatusBar_triggered();
    void on_actionShowHiddenItems_triggered();
    void on_actionModePlayer_triggered();

    void on_actionShowNavigPanel_triggered();
    void on_actionShowQuickLaunchPanel_triggered();
    void on_actionShowTrashPanel_triggered();
    void on_actionShowGraphicsToolBar_triggered();
    void on_actionShowColPalToolBar_triggered();
    // The item property panel is never created here: its command does nothing.
    void on_actionShowPropPanel_triggered();
    void on_actionShowPreviewDock_triggered();
    void on_actionShowPagePreviews_triggered();
    void on_actionShowMediaPreviews_triggered();
    void on_actionShowAlbums_triggered();
    void on_actionGotoPage_triggered();

    void on_actionShowMarker_triggered();
    void on_actionShowRuler_triggered();
    void on_actionShowTrigRuler_triggered();
    void on_actionShowProtractor_triggered();
    void slot_actionShowCompass_toggled(bool checked);
    void on_actionShowGeomTools_triggered();
    void slot_hideMarker();
    void slot_hideRuler();
    void slot_hideTrigRuler();
    void slot_hideProtractor();
    void on_actionShowGuideLines_triggered();
    void on_actionShowOverstrike_triggered();
    void on_actionUseShade_triggered();
    void on_actionShowColPal_triggered();
    void slot_openLink(const QUrl &url);
    void on_actionSrc2_triggered();
    void slot_userLayersChanged();
    void on_actionSetPref_triggered();
    // Off when tips are shown; otherwise the tips of all items once (the
    // message's OK ends them) or of the selected items until the next trigger,
    // asked each time unless a mode is remembered.
    void on_actionToolTipsMode_triggered();

    // Classroom utilities (UtilityCommands, mainwindow/utilities/classroom.cpp;
    // these slots and the utilities' members below forward there from
    // mainwindow/utilities/slots.cpp): the calculator
    // of zt.ini's "calc"; the clock and the map unpacked anew and shown in their
    // one window ("Detail" frames of their own in tablet mode); the timeline
    // pages, enabled only when the program tree holds them.
    void on_actionLaunchCalc_triggered();
    void on_actionLaunchClock_triggered();
    void on_actionShowMapCR_triggered();
    void on_actionShowTimeLine4_triggered();
    void on_actionShowTimeLine5_triggered();
    // "Plovoucí klávesnice" and q.vkeyb(): starts the on-screen keyboard
    // (mainwindow/utilities/onscreenkeyboard.h) detached at every use; a
    // program that cannot be started does nothing.
    void on_actionLaunchFloatKeyb_triggered();
    // "Anonymní": the page is shown again with or without the rows of no author.
    void on_actionAnonymLayer_triggered();

public:
    // A dialog's keyboard button: in tablet mode, or forced, it gets
    // "Plovoucí klávesnice" as its default action with a 40 x 40 icon and
    // true comes back; otherwise false (the dialog hides it).
    bool setupFloatKeybButton(QToolButton *button, bool force);
    // The stored link information of the document changed: the page's link
    // items renew their tool tips, and the lists follow.
    void refreshLinkItems();
    // The page item of that picture takes its image maps from the document
    // again (after deletes of items and groups).
    void reloadImageMaps(int imageId);

public slots:

    void on_actionPrintActPg_triggered();
    void on_actionPrint_triggered();
    void on_actionHelpContent_triggered();
    void on_actionAboutQt_triggered();

    // Inserting content: the Insert commands (mainwindow/insert/), made on the
    // first use; their menu slots below forward to it (mainwindow/insert/slots.cpp).
public:
    InsertCommands &insertCommands();
    // "Zvol obrázek" in the last picture folder; the chosen file (its folder
    // becomes the last picture folder), empty when cancelled.
    QString askImageFile(QWidget *parent);
    // A "script" row with the text; hidden and without a page item when not visible.
    int insertScriptItem(const QString &script, bool visible);

public slots:
    // Image map from the selection (mainwindow/editing/selectionimagemap.cpp).
    void on_actionSelItems2IM_triggered();
    void on_actionInsImg_triggered();
    // A new blank picture ("Velikost obrázku"), painted in "Malování" and
    // inserted when something was painted.
    void on_actionCreateImg_triggered();
    void on_actionInsOCR_triggered();
    void on_actionInsSnd_triggered();
    void on_actionInsVideo_triggered();
    void on_actionInsWebmPlayer_triggered();
    void on_actionInsWebPage_triggered();
    void on_actionInsWebLink_triggered();
    // A new empty script item on the page, then its code editor.
    void on_actionInsScript_triggered();
    void on_actionInsMathML_triggered();
    void on_actionCreateAlbum_triggered();
    void on_actionJoinImages_triggered();

    // Exercise configurators (GenerateCommands, mainwindow/generate/exercises.cpp).
    void on_actionGenDragAndDrop_triggered();
    void on_actionGenDragAndDropMap_triggered();
    void on_actionGenSymbolSelect_triggered();
    void on_actionInsShield_triggered();

    // Animated pictures and animated jumps; the jump asks for its target
    // ("Quorvane - Skok").
    void on_actionInsAnimGif_triggered();
    void on_actionInsAnimJump_triggered();

    // Links to other documents and external files.
    void on_actionInsZTLink_triggered();
    void on_actionInsExtApp_triggered();

    // Texts, notes and key notes, written in the rich-text editor first.
    void on_actionInsText_triggered();
    void on_actionInsNote_triggered();
    void on_actionInsKeyNote_triggered();

private slots:
    // Writes this tree's updater service (queued 500 ms after an elevated start).
    void slot_create_service();

private:
    // Stores the new row on the current page: its id and author written back.
    bool storeNewItemRow(FileItem &row);
    // Builds the page item of a stored row on the page scene.
    QGraphicsItem *addNewRowItem(const FileItem &row);
    std::unique_ptr<InsertCommands> m_insertCommands;

    // "Správce testů..." (UtilityCommands, mainwindow/utilities/testmanager.cpp):
    // the title test manager, run modally and deleted.
public slots:
    void on_actionTitleTestMan_triggered();
    // "Odeslání testu": the submit-test script of the current page.
    void on_actionGenSubmitTest_triggered();

    // "Korpus" (UtilityCommands, mainwindow/utilities/wordslist.cpp): the word list dialog,
    // made for each use, run modally and deleted.
public slots:
    void on_actionWordsList_triggered();

    // The Generate commands (GenerateCommands, mainwindow/generate/generators.cpp):
    // the generator dialogs, the solution switch and the text-field tool. These
    // slots forward there (mainwindow/generate/slots.cpp).
public slots:
    void on_actionGenDropField_triggered();
    void on_actionGenRandomVisible_triggered();
    void on_actionGenCyclicItems_triggered();
    void on_actionGenSelectOne_triggered();
    void on_actionGenSolSwitch_triggered();
    void on_actionGenSingleChoiceImageItem_triggered();
    void on_actionInsTextField_triggered();

public:
    // GenerateCommands::insertSolutionSwitch.
    bool insertSolutionSwitch(int *showId, int *hideId);

private:
    friend class MainWindowGenerateHost;
    GenerateCommands &generateCommands();
    std::unique_ptr<GenerateCommands> m_generateCommands;

    // Exercise templates: a new exercise folder, the template's wizard or
    // dialog, "Nové cvičení", then a "web" row over the page or a "link" icon.
public slots:
    void on_actionInsTmpl13Cfg_triggered();
    // The fill-in exercise (template 2), the containers exercise (8), the
    // crossword (12) and the pairs game "Pexeso..." (7).
    void on_actionInsTmpl2Cfg_triggered();
    void on_actionInsTmpl8Cfg_triggered();
    void on_actionInsTmpl12Cfg_triggered();
    void on_actionInsTmpl7Cfg_triggered();
    // The scene with pictures travelling along paths (template 10).
    void on_actionInsTmpl10Cfg_triggered();
    // The number line (template 15) and the number line with examples (template 20).
    void on_actionInsTmpl15Cfg_triggered();
    void on_actionInsTmpl20Cfg_triggered();
    // Path planning (template 22).
    void on_actionInsTmpl22Cfg_triggered();
    // The quiz with a secret word (template 14).
    void on_actionInsTmpl14Cfg_triggered();
    // The hangman (template 19).
    void on_actionInsTmpl19Cfg_triggered();
    // The quiz (template 11) and the new quiz (template 24).
    void on_actionInsTmpl11Cfg_triggered();
    void on_actionInsTmpl24Cfg_triggered();
    // The animated fill-in exercise (template 17).
    void on_actionInsTmpl17Cfg_triggered();
    // The counting exercise (template 21).
    void on_actionInsTmpl21Cfg_triggered();
    // The blinking text (template 23).
    void on_actionInsTmpl23Cfg_triggered();
    // Games, each on a new exercise folder of its own.
    // "Vložit › Hru › Dopočítadlo..." and the scene menu's entry.
    void on_actionInsGame9Cfg_triggered();
    // "Vložit › Hru › Housenka..." and the scene menu's entry.
    void on_actionInsGame1Cfg_triggered();
    // "Vložit › Hru › Poznávačka..." and the scene menu's entry.
    void on_actionInsGame2Cfg_triggered();
    // "Vložit › Hru › Čtení..." and the scene menu's entry.
    void on_actionInsGame4Cfg_triggered();
    // "Vložit › Hru › Poslouchej..." and the scene menu's entry.
    void on_actionInsGame5Cfg_triggered();
    // "Vložit › Hru › Auto..." and the scene menu's entry.
    void on_actionInsGame3Cfg_triggered();
    // "Vložit › Hru › Doplňování a opravy..." and the scene menu's entry.
    void on_actionInsGame6Cfg_triggered();
    // "Vložit › Hru › Skládání..." and the scene menu's entry.
    void on_actionInsGame7Cfg_triggered();
    // "Vložit › Hru › Poznávací karty..." and the scene menu's entry.
    void on_actionInsGame11Cfg_triggered();
    // "Vložit › Hru › Označ slova..." and the scene menu's entry.
    void on_actionInsGame10Cfg_triggered();
    // "Vložit › Hru › Bingo..." and the scene menu's entry.
    void on_actionInsGame8Cfg_triggered();
    void on_actionInsModel3D_triggered();
    void on_actionInsSVG_triggered();
    void on_actionInsTimeLine_triggered();
    void on_actionInsFlash_triggered();

    // "Sbírka s popisky...": pictures with their captions.
    void on_actionInsImgSet_triggered();

    // Tools on the document (mainwindow/editing/toolwindows.cpp): the image
    // map editor of a picture of the page, the style sheet editor.
    void on_actionEditImageMaps_triggered();
    void on_actionEditCssStyles_triggered();
    // The macro tool bar (mainwindow/toolbars/macrorecbar.h), made once and
    // shown again; the stop action gives the button its start action back.
    void on_actionStartMacroRec_triggered();
    void on_actionStopMacroRec_triggered();
    // The classroom tools (UtilityCommands, mainwindow/utilities/classroomtools.cpp): a new
    // roulette window for each call; "Zahájit nahrávání" replaces the macro
    // recorder by a new one and starts it.
    void on_actionShowRoulette_triggered();
    void on_actionShowRoulette2_triggered();
    void on_actionStartMacroRec2_triggered();
public:
    // A new roulette with the fields, parented to the parent given, shown
    // without waiting, at the screen point when one is given.
    QWidget *showRoulette(int fields, QWidget *parent, const QPoint *at = nullptr);
    // "roulettes=" with each open roulette's state, "macroRec=" 1 while recording.
    QString classroomToolsProbe() const;
public:
    // The tool commands are enabled exactly while their tools exist.
    void syncToolWindowCommands();
    // The chapter name (mainwindow/view/chapterlabel.h): the navigation
    // panel and the docked label show the current chapter's name.
    void updateChapterLabel();
    DockedChapLabel *dockedChapLabel() const;
    // Tablet mode, "Plovoucí název kapitoly" and a document with chapters:
    // the label exists (not on a page of category 3, where a page shown
    // deletes it); otherwise it is deleted.
    void applyDockedChapLabel(bool pageShown);

private:
    ChapterLabel &chapterLabel();
    void deleteDockedChapLabel();
    std::unique_ptr<ChapterLabel> m_chapterLabel;
    // The panels' places and shown state (mainwindow/view/dockpanels.h),
    // made on first use.
    DockPanels &dockPanels() const;
    mutable std::unique_ptr<DockPanels> m_dockPanels;
    // The page view's zoom, fits and grid (mainwindow/view/pageview.h), made
    // on first use.
    PageView &pageView() const;
    mutable std::unique_ptr<PageView> m_pageView;
    // What lies over the page (mainwindow/view/pageaids.h), made on first use.
    PageAids &pageAids() const;
    mutable std::unique_ptr<PageAids> m_pageAids;

    // The workbooks of the open title (TitleCommands, mainwindow/titles/workbooks.cpp): the
    // entries ("documents/<folder>/<file>.zt") are downloaded one after the
    // other, base files only when the title's "downloadType" is "base"; the
    // first switch button asks to fetch the missing ones and then shows one.
public:
    void downloadWorkbooks(const QStringList &entries);
    void openWorkbook(const QString &entry);

    // Applying a downloaded update of the open title (TitleCommands,
    // mainwindow/titles/titleupdate.cpp): upgrades the title in place from
    // downloadedDatabase (taken over), saves it, fetches the base files in the
    // background, the full files as the user chooses and the new workbooks.
    // filesInfo is the new version's list and names what is still to fetch.
    void applyDownloadedTitleUpdate(QFile *downloadedDatabase, TitleFilesInfo &filesInfo);
    // The upgrade itself, shared by that and by the title index's updates:
    // the users' work carried into the downloaded database under the progress
    // dialog, the title saved and the media only the old version used removed.
    // 0 done (filesInfo then names what is still to fetch), negative failed;
    // *leftOut gets what the merge of the users' work left out, and why.
    int upgradeOpenTitle(QFile *downloadedDatabase, TitleFilesInfo &filesInfo, QString *leftOut = nullptr);
public slots:
    void slot_switchZTFileBtn_clicked();
    // Fetches (when needed) and opens "<folder>/<file>.zt" of the documents
    // folder through openOrDownloadTitle; no command of the window calls it,
    // the test command channel does.
    bool openOrDownloadTitlePath(const QString &titlePath);

private slots:
    // The word positions of every text and note of the current page, computed
    // again behind a progress dialog. No command is bound to it.
    void slot_posWordsActPg();

    // News and the textbook site's pages (WebCommands, mainwindow/web/; these
    // members forward there from mainwindow/web/slots.cpp). The news driver
    // runs on queued calls of slot_showNews: one request and one window at a
    // time, general news (flag 1) before those of the open title (flag 2).
public:
    // General news are wanted: at start and when another real user signs in.
    void queueShowNews();
    // The open title's news are wanted (after a title was opened).
    void queueDocumentNews();
    // The program-wide news request flags.
    static int newsRequestFlags();
    NewsDialog *newsWindow() const;
    bool newsRequestPending() const;
    // The main title a workbook window was opened for (filled by the hand-over
    // of a separate document process); empty in a main process.
    QString mainTitlePath() const { return m_mainTitlePath; }
    void setMainTitlePath(const QString &path) { m_mainTitlePath = path; }
    // Fetches the content blocks again when they were received before; they
    // are put on the page once they come.
    void refreshTavikBlocks();
    // The content blocks of the shown page drawn again.
    void redrawContentBlocks();
public slots:
    void slot_showNews();
    void slot_showNewsReady();
    void on_actionSearchWWW_triggered();
    void on_actionAdministration_triggered();
    void on_actionGroupZTWV_triggered();
    void on_actionPubTestMan_triggered();
    void on_actionTavikBlocksZTWV_triggered();
private:
    WebCommands &webCommands();
    std::unique_ptr<WebCommands> m_webCommands;
    QString m_mainTitlePath;

private:

    // Program updates (UpdateCommands, mainwindow/update/programupdate.cpp;
    // these members forward there from mainwindow/update/slots.cpp): the update
    // prompt, whether an update is under way, the start by the route the
    // process's rights allow, the polling of a started update, the reaction to
    // the builds the web service reports at start, and the package download's
    // indicator.
public:
    // True when the restart request was shown, when the teacher chose to quit
    // for a package installing or waiting, or when an update was started.
    // latestBuild 0: an important update.
    bool offerProgramUpdate(QWidget *parent, int latestBuild, bool honourSkip);
    // -1 when no newer build is known, else offerProgramUpdate's answer.
    int compareBuildWithLatest(bool honourSkip);
    // The update-under-way code 0-4 (silent with answer null).
    int checkUpdateUnderWay(bool *answer, QWidget *parent);
    void applyReportedBuilds(const QString &importantBuildText, const QString &installerBuildText);
    // The start's one quiet question for the newest builds (flag "update" on,
    // never in a separate document process).
    void startReportedBuildsQuery();
    // At quit while an update download runs: true keeps it (the quit is cancelled).
    bool askContinueUpdateDownload(QWidget *parent);
    // The package download runs or waits for its retry.
    bool isDownloadRunning() const;
    void refreshDownloadIndicator();
    // When the resource-file update takes its next step (ms since the epoch):
    // 0 while a pass works, the largest value when none is held.
    qint64 resourceUpdateDueTime() const;
    // The quiet resource-file update (UpdateCommands, mainwindow/update/resourcesupdate.cpp):
    // made at the start of the main process, gone while the data store moves
    // and at quit.
    void startResourcesUpdate();
    void dropResourcesUpdate();
    ResourcesFilesUpdate *resourcesUpdateObject() const;
    ZTExeFileUpdate *exeUpdateObject() const;
    ZTSetupUpdate *setupUpdateObject() const;
    bool isUpdatePromptPending() const;
public slots:
    void slot_zt_actual();
    void on_actionActualize_triggered();
    // The quick-launch download button shows the package's progress window again.
    void on_actionDownload_triggered();
    void slot_byUserUpdateZT_ztExeDownloadStarted();
    void slot_byUserUpdateZT_serviceCalled();
    void slot_byUserUpdateZT_processCalled();
    void slot_byUserUpdateZT_wasFileNew();
private:
    // Quit: the program-file update goes; a downloaded package is handed over.
    void dropProgramFileUpdate();
    void runDownloadedInstaller();
    // The window goes: every update object with it.
    void releaseProgramUpdates();
    friend class MainWindowUpdateCommandsHost;
    // Made on the first question, also from the const ones.
    UpdateCommands &updateCommands() const;
    mutable std::unique_ptr<UpdateCommands> m_updateCommands;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void dropCurrentDocument();
    void installProgramHooks();
    void removeProgramHooks();

    Ui_MainWindow *m_form = nullptr;
    QWidget *m_view = nullptr;
    std::unique_ptr<HelpAssistant> helpViewer;
    MainWindowDocumentHost *documentHostObject = nullptr;
    // The download manager; deleted at quit, before the page view goes.
    NetUtils *m_netUtils = nullptr;
    QAction *userAction = nullptr;
    QString handOverKey;
    LoginSession session;
    friend class MainWindowAccountCommandsHost;
    friend class MainWindowSceneHost;
    // Made on the first question, also from the const ones.
    AccountCommands &accountCommands() const;
    mutable std::unique_ptr<AccountCommands> m_accountCommands;
    ContentBlocks m_contentBlocks;
    PageHistory m_pageHistory;
    // The page the window showed last (until the page scene shows pages itself).
    int m_shownPageId = -1;
    // How often the current page was shown (loaded anew or again), for the state probe.
    int m_pageShows = 0;
    // While showCurrentPage runs: it writes the state probe once at its end,
    // so the changes it makes on the way (the tool it resets) do not.
    bool m_showingPage = false;
    // The start and the end, opening, backups, saving, printing, the imports
    // and the document's properties (FileCommands, mainwindow/files/; their
    // members and slots above forward there from mainwindow/files/slots.cpp),
    // made on the first question.
    friend class MainWindowFileHost;
    FileCommands &fileCommands() const;
    mutable std::unique_ptr<FileCommands> m_fileCommands;
    QString m_blockHelperText;
    bool windowActivated = false;
    friend class MainWindowViewHost;
    // The detail windows (mainwindow/view/detailwindows.h), made on first use.
    DetailWindows &detailWindows() const;
    mutable std::unique_ptr<DetailWindows> m_detailWindows;
    // Turning pages (mainwindow/view/navigation.h), made on first use; the
    // page-show state above stays here, where the document commands reset it.
    Navigation &navigation() const;
    mutable std::unique_ptr<Navigation> m_navigation;
    bool immediateMode = false;
    bool networkDrivePromptDone = false;

    // Tool bars and tool commands (ToolCommands, mainwindow/toolbars/; these
    // members forward there from mainwindow/view/slots.cpp).
    void setupToolBars();
    void releaseToolBars();
    void redrawToolBoxIcons();
    // Probe lines: the tool, the colours and width, and where the tool buttons
    // and the palette cells lie on the screen.
    QString toolBarsProbeText() const;
    ToolCommands &toolCommands() const;
    friend class MainWindowToolCommandsHost;
    std::unique_ptr<ToolCommandsHost> m_toolCommandsHost;
    mutable std::unique_ptr<ToolCommands> m_toolCommands;
    std::unique_ptr<QuickLaunchPanel> m_quickLaunch;
    UtilityCommands &utilityCommands();
    std::unique_ptr<UtilityCommands> m_utilityCommands;
    void setupClassroomUtilities();
    void releaseClassroomUtilities();
    // The shown utility windows by their page's file name, joined by ",".
    QString utilityWindowsProbe() const;
    NavigPanel *navigPanelController = nullptr;
    // The item group list, made on the first use of its command.
    QPointer<ShowGroupList> m_groupList;
    // The editing commands of mainwindow/editing/ and the window's answer to
    // what they ask; made on the first command (mainwindow/editing/slots.cpp).
    EditCommands &editCommands();
    friend class MainWindowEditingHost;
    std::unique_ptr<EditingHost> m_editingHost;
    std::unique_ptr<EditCommands> m_editCommands;
    // View commands, dock layout and aids: the wiring made once by the constructor.
    void setupViewCommands();
    QString m_pageStripText;
    // The download of a newer version of the open title (TitleCommands,
    // mainwindow/titles/titleupdatecommands.cpp; these members and the title
    // members above forward there from mainwindow/titles/slots.cpp): at most one
    // runs, with its modeless progress window; it stops whenever the open
    // document goes.
public:
    void startTitleUpdateDownload();
    // The title-update download (or its paused stage) runs.
    bool titleUpdateDownloadRunning() const;
    TitleUpdateDownload *runningTitleUpdateDownload() const;
    // Shows the progress window of the running download again (the
    // quick-launch panel's download button); nothing without one.
    void showTitleUpdateProgress();
    // Test seam: when set, receives the downloaded database (taken over) and
    // the new ".files" list of a finished download in place of
    // applyDownloadedTitleUpdate.
    std::function<void(QFile *downloadedDatabase, TitleFilesInfo &filesInfo)> titleUpdateApplier;
public slots:
    void slot_abortUpdTitle();
    void slot_titleUpdateDownload_chng();
private:
    friend class MainWindowTitleCommandsHost;
    // Made on the first question, also from the const ones.
    TitleCommands &titleCommands() const;
    mutable std::unique_ptr<TitleCommands> m_titleCommands;

    // The text-recognition data (UpdateCommands, mainwindow/update/ocrdata.cpp): the
    // recogniser asks when a language cannot start and the program's
    // "tessdata" folder does not exist.
public:
    // Offers the download of the data folder, or tells how the one that was
    // started stands. True when recognition must not go on now (the download
    // runs, was started, or the user declined); false after an error was
    // shown (the recogniser then gives the language up for this run).
    bool ensureOcrData();
    void dropOcrDataDownload();
};

} // namespace zt
