/*
 * Declares the adapter through which the file commands read, refresh and shut down the main window
 * without including its class. The declarations run from getters for the window's parts, through
 * page refresh, downloads and session questions, to the calls that release those parts at the end.
 * The object holds nothing but a pointer to the window, so it has no state of its own to keep in
 * step.
 */
#pragma once
// The main window's side of FileHost: each call goes to the window's member
// of the same name. The window's FileCommands owns one, made with them on
// their first use (mainwindow/files/slots.cpp).

#include "mainwindow/files/filehost.h"

namespace zt {

// A forward declaration is enough, since only a pointer to the window is kept here.
class MainWindow;

class MainWindowFileHost : public FileHost {
public:
    // The window must not be null and must outlive this object: the calls use the pointer
    // unchecked.
    explicit MainWindowFileHost(MainWindow *window);

    QMainWindow *window() override;
    Ui_MainWindow *form() override;
    QWidget *view() override;
    ScrivoScene *pageScene() override;
    NavigPanel *navigPanel() override;
    GraphicsToolBar *graphicsTools() override;
    QuickLaunchPanel *quickLaunch() override;
    NetUtils *netUtils() override;
    void loadOffscreen(QWidget *view, const std::function<void()> &load) override;

    void showCurrentPage() override;
    void fitPageToView() override;
    void refreshPanelsAfterPageChange() override;
    void showTextAsImagesTriggered() override;
    void applyBasicTools() override;
    void rebuildQuickLaunchPanel() override;
    void updateUserActionText() override;
    void deleteGroupList() override;
    void resetSearchWindows() override;
    void writeStateProbe() override;
    void showHelpPage(const QString &page) override;
    void resetActPage(bool refreshPages) override;
    void resetPageScene() override;

    bool hasHandOverMemory() override;
    void killChildProcesses() override;
    void startResourcesUpdate() override;
    void dropResourcesUpdate() override;
    void dropOcrDataDownload() override;

    void warmUpPageEngine() override;
    void rebuildUserLayersMenu(bool keepHidden, bool refreshPage) override;
    QList<QByteArray> documentQrLinkCodes() override;
    void startNoteListCall(bool force, const QList<QByteArray> &qrTokens) override;
    void startTitleUpdateDownload() override;
    void queueDocumentNews() override;

    QString sessionLogin() override;
    bool runAccountChooser(bool silent) override;
    bool separateDocumentProcess() override;
    void queueShowNews() override;
    void startReportedBuildsQuery() override;
    void startHandOverTimer() override;
    void syncFullScreenAction() override;

    void abortTitleUpdate() override;
    void closeDetailWindows() override;
    void forgetShownPages() override;
    void forgetContentBlocks() override;
    // Returned by reference, so changes made through it reach the cache itself and not a copy.
    ItemCache &itemCache() override;
    QList<ShowMediaList *> searchWindows() override;
    ShowMediaList *objectSearchWindow() override;
    ShowMediaList *textSearchWindow() override;

    ZTExeFileUpdate *exeUpdateObject() override;
    bool isDownloadRunning() override;
    bool askContinueUpdateDownload(QWidget *parent) override;
    void quitCancelledByUser() override;
    void dropProgramFileUpdate() override;
    void runDownloadedInstaller() override;
    // Does nothing when the window holds no segment of its own, so it may be called more than
    // once.
    void leaveOwnHandOver() override;
    void storeDockLayout() override;
    void startLogoutAtQuit() override;
    void waitForLogoutAtQuit() override;
    void deleteDockedChapLabel() override;
    void stopZoomPostprocessing() override;
    void releaseHelpViewer() override;
    void releaseToolBars() override;
    void releaseNavigPanel() override;
    void releaseNetUtils() override;
    // With a page host present the scene is deleted along with the view; pointers to either must
    // not be used after this call.
    void releaseView() override;

private:
    // Not owned; the host never deletes the window itself, only parts of it.
    MainWindow *m_window;
};

} // namespace zt
