#pragma once
// What the window's file commands ask of the main window (FileHost): the
// window their dialogs and new documents belong to, its form, page view and
// panels, the passes that follow a change of the document or of its pages,
// what follows an opening (the notes, the news, the title's update), and the
// steps of closing a document that stay on the window.
// FileCommands reaches the window only through this interface, so a change to
// the window's header does not rebuild them; the window answers through
// MainWindowFileHost (mainwindow/mainwindowfilehost.h).

#include <QList>

#include <functional>

class QByteArray;
class QMainWindow;
class QString;
class QWidget;

namespace zt {

class GraphicsToolBar;
class NavigPanel;
class NetUtils;
class QuickLaunchPanel;
class ScrivoScene;
class Ui_MainWindow;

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

    // What follows an opening: the page engine warmed up for the pages near
    // the one shown, the users' entries of "Vrstvy", the title's notes (with
    // the link codes of its items), its update and its news.
    virtual void warmUpPageEngine() = 0;
    virtual void rebuildUserLayersMenu(bool keepHidden, bool refreshPage) = 0;
    virtual QList<QByteArray> documentQrLinkCodes() = 0;
    virtual void startNoteListCall(bool force, const QList<QByteArray> &qrTokens) = 0;
    virtual void startTitleUpdateDownload() = 0;
    virtual void queueDocumentNews() = 0;

    // The save question and the close of the window's one document.
    virtual int askSaveChanges(bool noCancel, bool showPage) = 0;
    virtual void dropCurrentDocument() = 0;
};

} // namespace zt
