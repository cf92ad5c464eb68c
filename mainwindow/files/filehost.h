#pragma once
// What the window's file commands ask of the main window (FileHost): the
// window their dialogs and new documents belong to, its form, page view and
// panels, the passes that follow a change of the document or of its pages,
// what follows an opening (the notes, the news, the title's update), and the
// steps of the start and the end of the program that belong to the window.
// FileCommands reaches the window only through this interface, so a change to
// the window's header does not rebuild them; the window answers through
// MainWindowFileHost (mainwindow/hosts/filehost.h).

#include <QList>

#include <functional>

class QByteArray;
class QMainWindow;
class QString;
class QWidget;

namespace zt {

class GraphicsToolBar;
class ItemCache;
class NavigPanel;
class NetUtils;
class QuickLaunchPanel;
class ScrivoScene;
class ShowMediaList;
class Ui_MainWindow;
class ZTExeFileUpdate;

class FileHost {
public:
    virtual ~FileHost();

    // The window itself: the parent of the documents it opens, the owner of
    // the window title.
    virtual QMainWindow *window() = 0;
    virtual Ui_MainWindow *form() = 0;
    // The page view (a ScrivoView); null before it exists and after quit.
    virtual QWidget *view() = 0;
    virtual ScrivoScene *pageScene() = 0;
    // Null before the panel exists and after quit.
    virtual NavigPanel *navigPanel() = 0;
    virtual GraphicsToolBar *graphicsTools() = 0;
    // Null while the panel does not exist.
    virtual QuickLaunchPanel *quickLaunch() = 0;
    // The download manager; null once the quit has released it.
    virtual NetUtils *netUtils() = 0;
    // Runs load (items of a page loaded into an off-screen scene shown in
    // view) with the window switched to off-screen loading, then back.
    virtual void loadOffscreen(QWidget *view, const std::function<void()> &load) = 0;

    // What follows a change of the document or its pages.
    virtual void showCurrentPage() = 0;
    virtual void fitPageToView() = 0;
    virtual void refreshPanelsAfterPageChange() = 0;
    // The form's "Zobrazit text jako obrázky" command, as its action now stands.
    virtual void showTextAsImagesTriggered() = 0;
    virtual void applyBasicTools() = 0;
    virtual void rebuildQuickLaunchPanel() = 0;
    virtual void updateUserActionText() = 0;
    // The item group list and the search windows let go of the rows of the
    // document before.
    virtual void deleteGroupList() = 0;
    virtual void resetSearchWindows() = 0;
    virtual void writeStateProbe() = 0;
    virtual void showHelpPage(const QString &page) = 0;
    // Every unsaved change thrown away, the current page shown again.
    virtual void resetActPage(bool refreshPages) = 0;
    // The page scene lets go of the page's items.
    virtual void resetPageScene() = 0;

    // The hand-over of a separate document process, and the window's children.
    virtual bool hasHandOverMemory() = 0;
    virtual void killChildProcesses() = 0;
    // The quiet resource-file update, which writes below the data store.
    virtual void startResourcesUpdate() = 0;
    virtual void dropResourcesUpdate() = 0;
    // The download of the text-recognition data, when one was made.
    virtual void dropOcrDataDownload() = 0;

    // What follows an opening: the page engine warmed up for the pages near
    // the one shown, the users' entries of "Vrstvy", the title's notes (with
    // the link codes of its items), its update and its news.
    virtual void warmUpPageEngine() = 0;
    virtual void rebuildUserLayersMenu(bool keepHidden, bool refreshPage) = 0;
    virtual QList<QByteArray> documentQrLinkCodes() = 0;
    virtual void startNoteListCall(bool force, const QList<QByteArray> &qrTokens) = 0;
    virtual void startTitleUpdateDownload() = 0;
    virtual void queueDocumentNews() = 0;

    // The start: the signed-in login (empty before the chooser), the chooser,
    // whether this process was started for a hand-over, the general news,
    // the quiet query of the newest builds and the hand-over's poll timer.
    virtual QString sessionLogin() = 0;
    virtual bool runAccountChooser(bool silent) = 0;
    virtual bool separateDocumentProcess() = 0;
    virtual void queueShowNews() = 0;
    virtual void startReportedBuildsQuery() = 0;
    virtual void startHandOverTimer() = 0;
    // The full-screen action follows the window's state.
    virtual void syncFullScreenAction() = 0;

    // What goes with the open document: the title update's download, the
    // detail windows, the visited pages, the content blocks delivered for it,
    // the edited pictures; the search windows mark the rows that went.
    virtual void abortTitleUpdate() = 0;
    virtual void closeDetailWindows() = 0;
    virtual void forgetShownPages() = 0;
    virtual void forgetContentBlocks() = 0;
    virtual ItemCache &itemCache() = 0;
    virtual QList<ShowMediaList *> searchWindows() = 0;
    virtual ShowMediaList *objectSearchWindow() = 0;
    virtual ShowMediaList *textSearchWindow() = 0;

    // The end of the program: the program update's download and package, the
    // hand-over's own segment given back to the parent, the dock layout, the
    // sign-out, and what the window lets go of before the process ends.
    virtual ZTExeFileUpdate *exeUpdateObject() = 0;
    virtual bool isDownloadRunning() = 0;
    virtual bool askContinueUpdateDownload(QWidget *parent) = 0;
    virtual void quitCancelledByUser() = 0;
    virtual void dropProgramFileUpdate() = 0;
    virtual void runDownloadedInstaller() = 0;
    // A separate document process: the poll timer goes, the front goes back
    // to the parent and the segment is let go (whichever of the two windows
    // lets go last removes it). Nothing in a main process.
    virtual void leaveOwnHandOver() = 0;
    virtual void storeDockLayout() = 0;
    virtual void startLogoutAtQuit() = 0;
    virtual void waitForLogoutAtQuit() = 0;
    virtual void deleteDockedChapLabel() = 0;
    virtual void stopZoomPostprocessing() = 0;
    virtual void releaseHelpViewer() = 0;
    virtual void releaseToolBars() = 0;
    // The navigation panel, the download manager (its temporary files go with
    // it) and the page view are deleted; each is null afterwards.
    virtual void releaseNavigPanel() = 0;
    virtual void releaseNetUtils() = 0;
    virtual void releaseView() = 0;
};

} // namespace zt
