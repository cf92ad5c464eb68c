#pragma once
// The single top-level window of a zt3 process. It is made once by the start-up
// factory, lives until the process ends and owns what it creates: its form, the
// page view, the open document, the help viewer, the signed-in user's record and
// the shared program actions. Every other part of the program reaches it
// through mainWindowInstance.

#include "document/documentrecords.h"
#include "mainwindow/pagehistory.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QGraphicsItem;
class QImage;
class QMenu;

namespace zt {

struct FileItem;
class HelpAssistant;
class MainWindowDocumentHost;
class ScrivoFile;
class ScrivoScene;
class Ui_MainWindow;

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

    // The teacher whose content blocks a pupil sees (kept for the block helper).
    QString blocksTeacher() const { return m_blocksTeacher; }
    void setBlocksTeacher(const QString &teacher) { m_blocksTeacher = teacher; }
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
    // pageMode: 0 the document's start page; 2 page is a page id; another
    // positive value: page is an ord; negative: page is a printed page number.
    // A non-empty pageKey (a page sync id) wins over page and pageMode. quiet
    // shows no message: what would need one fails.
    bool openFile(QString &path, bool *closedPrevious, int page, int pageMode, bool quiet = false,
                  const QString &pageKey = QString(), bool noAdminWarning = false);
    // While no document folder is set: opens the title opened last (or the
    // publication guide) quietly. True when a document is open afterwards.
    bool openRememberedTitle();
    // The steps after a title was opened: the recent title, the administrator
    // warning and the read-only notice.
    void afterDocumentOpened(bool noAdminWarning, bool withNotes);
    // Closes the open document and opens the file (an empty in-memory document
    // when path is empty); a file that does not load leaves the empty document.
    void replaceDocument(const QString &path, const QString &folder, int homeMode, int page, int pageMode,
                         const QString &pageKey, bool quiet, bool withNotes);
    // The save question before a document is closed: 1 saved, -1 not saved (or
    // nothing to ask), 0 cancelled (only when noCancel is false).
    int askSaveChanges(bool noCancel, bool showPage);
    // Saves the open document under a name the user chooses, with its media
    // folders; the copy becomes the open document at the same page.
    bool saveDocumentAs();
    // What the new-document dialog leaves besides the documents record.
    struct NewDocumentChoices {
        bool basicTools = false;
        bool hidePanels = false;
        bool fullScreen = false;
        int imageMapFontPixelSize = 30;
        int previousImageMapFontPixelSize = 30;
    };
    // Creates the document file with its media folders from the record and the
    // choices (the style sheet comes from the document open before) and makes it
    // the open document. False, with the folder message, when the folder cannot
    // be made.
    bool createDocument(const QString &path, DocumentRecord record, const NewDocumentChoices &choices);
    // Completes the open document's style sheet with the body rule when it lacks
    // one, in its author's name, and saves.
    void ensureDocumentBodyStyle();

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
    void tabletModeChanged();
    // The prompt for a program started from a network drive; once per window.
    void offerNetworkDriveSetup();

    // The icon of the About command: the logo (with a warning when a newer
    // build is waiting) over the build number, coloured by the latest build known.
    static QPixmap logoIcon(const QString &pendingBuild, const QString &latestBuild);

    // When the environment names a probe file (ZT_STATE_PROBE), the window writes
    // what it shows there: the window title, the open file, the current page and
    // the window state. Program tests read it; without the variable nothing happens.
    void writeStateProbe();

    // The page scene of the window's page view (null before the window is built).
    ScrivoScene *pageScene() const;
    // The one current tool of the program (0 select ... 17 curve).
    int currentToolId() const { return m_currentTool; }

public slots:
    // Makes the tool the current one everywhere; numbers outside 0-17 are
    // ignored. The page scene hears of every change.
    void selectToolById(int tool);
    // Completes the start once the event loop has delivered 100 queued calls.
    void slot_start();
    void on_actionAbout_triggered();
    void on_actionAboutZT_triggered();
    // Links that offer the latest update open the About box on its update tab.
    void slot_aboutActualisation();
    void on_actionFullScreen_triggered();
    // Closing the window starts the shut-down.
    void on_actionQuit_triggered();
    void slot_exit(int mode);
    void on_actionOpenFile_triggered();
    void on_actionSave_triggered();
    void on_actionSaveAs_triggered();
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
    // The notice for a document that can only be read.
    void docWriteErrMsg();
    // Forgets the visited pages the document no longer holds.
    void prunePageHistory();
    // The window offers no context menu over its tool bars.
    QMenu *createPopupMenu() override;

    // Inserting content (mainwindowinsert*.cpp). Every insertion writes one new
    // items row on the current page with the common new-item values and builds
    // its page item; null (or -1) when cancelled, refused or not stored.
public:
    // The centre of the visible part of the page, in scene coordinates.
    QPointF viewCenterInScene() const;
    // Shrinks the size to the current page (aspect kept, no side below 1).
    void fitSizeToPage(int &width, int &height) const;
    // displayMode: 0 ask, 1 picture, 2 icon. src is relative to the media base.
    QGraphicsItem *insertImageItem(QWidget *parent, int displayMode, const QImage &image, const QString &src,
                                   const QPointF &centre, const QString &script, const QString &name);
    QGraphicsItem *insertImageItemAtCenter(QWidget *parent, int displayMode, const QImage &image,
                                           const QString &src, const QString &script, const QString &name);
    QGraphicsItem *insertImageFile(QWidget *parent, int displayMode, const QString &path, const QPointF &centre);
    QGraphicsItem *insertImageFileAtCenter(QWidget *parent, int displayMode, const QString &path);
    QGraphicsItem *insertImageFromDialog(QWidget *parent, int displayMode);
    // Sound and video icons; the page item comes with the player classes.
    int insertAudioFromDialog(QWidget *parent);
    int insertAudioFile(const QString &path, const QPointF &centre);
    int insertVideoFromDialog(QWidget *parent);
    // A "script" row with the text; hidden and without a page item when not visible.
    int insertScriptItem(const QString &script, bool visible);
    // The "album" icon centred on the point.
    int insertAlbumItem(int albumId, const QPointF &centre);
    int insertAlbumItemAtCenter(int albumId);

public slots:
    void on_actionInsImg_triggered();
    void on_actionInsOCR_triggered();
    void on_actionInsTimeLine_triggered();
    void on_actionInsSnd_triggered();
    void on_actionInsVideo_triggered();
    void on_actionInsWebmPlayer_triggered();
    void on_actionInsWebPage_triggered();
    void on_actionInsWebLink_triggered();
    void on_actionCreateAlbum_triggered();
    void on_actionJoinImages_triggered();

private:
    // Stores the new row on the current page: its id and author written back.
    bool storeNewItemRow(FileItem &row);
    // Builds the page item of a stored row on the page scene.
    QGraphicsItem *addNewRowItem(const FileItem &row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool loadDocument(const QString &path, int page, int pageMode, const QString &pageKey, bool withNotes,
                      bool readOnly);
    bool takeHomeCopy(const QString &titlePath, QString &candidate);
    void updateWindowTitle();
    int firstPageId() const;
    void dropCurrentDocument();
    void installProgramHooks();
    void removeProgramHooks();

    Ui_MainWindow *m_form = nullptr;
    QWidget *m_view = nullptr;
    std::unique_ptr<HelpAssistant> helpViewer;
    MainWindowDocumentHost *documentHostObject = nullptr;
    QAction *userAction = nullptr;
    QString handOverKey;
    LoginSession session;
    PageHistory m_pageHistory;
    // The page the window showed last (until the page scene shows pages itself).
    int m_shownPageId = -1;
    // The file openFile opened, until afterDocumentOpened has run.
    QString m_lastOpenedFile;
    QString m_blocksTeacher;
    QString m_blockHelperText;
    qint16 startCounter = 100;
    bool windowActivated = false;
    bool immediateMode = false;
    bool zoomPostprocessingStopped = false;
    bool networkDrivePromptDone = false;
    int m_currentTool = 0;
};

// The program's main window; made through the factory when none exists yet.
MainWindow *mainWindowInstance();
// The window made so far, null before the factory ran (and after it was deleted).
MainWindow *existingMainWindow();
// The start-up code installs the factory that mainWindowInstance runs.
void setMainWindowFactory(std::function<MainWindow *()> factory);

// Runs the About box (the start-up code installs it; the window's commands call it).
void setAboutDialogRunner(std::function<void(bool showUpdates)> runner);
// Runs the network-installation wizard modally over the window, when it exists.
void setNetConfigRunner(std::function<void(QWidget *parent)> runner);

// Tablet mode (flag 16).
bool isTabletOpt();
// A document is open and may be written.
bool isDocumentEditable();
// Returns once the time has passed; events are handled meanwhile.
void waitMs(int ms);
// The two checkable actions every window and item dialog shares; made by the
// first main window, null before it.
QAction *measureNewItemsAction();
QAction *snapToPointsAction();
bool isMeasureNewItems();
void setMeasureNewItems(bool on);
bool isSnapToPoints();
void setSnapToPoints(bool on);

// The list row colour of an author: light blue without one, white for the
// document's author, light green for the signed-in user, light red otherwise.
QColor authorRowColour(const MainWindow *window, const QString &author);

// Registers the window's pictures (the logo, the shared action icons).
void ensureMainWindowResources();

// Ends the process at once with the status (start-up failures, a cancelled
// account choice): the window's resources go first, then the event loop ends.
void exitApplication(int status);

} // namespace zt
