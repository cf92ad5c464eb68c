#pragma once
// What the window's own panels, tool bars, previews and small dialogs ask of
// the main window (PanelHost): its page scene and view, the navigation panel,
// page switches and the few commands they start. They reach it through this
// interface instead of the window's class, so a change to the window's header
// does not rebuild them. The window answers through MainWindowPanelHost, made
// on the first question as the window's child.

// The window is handed out as a QMainWindow and passed on as a QWidget parent, so
// its class is whole here and not only declared.
#include <QMainWindow>
#include <QPointF>
#include <QString>

#include <functional>

class QAction;
class QGraphicsItem;
class QGraphicsScene;
class QImage;
class QWidget;

namespace zt {

class ColPalToolBarMainWindow;
class DetailDialog;
class GraphicsToolBar;
class NavigPanel;
class ScrivoScene;

class PanelHost {
public:
    virtual ~PanelHost();

    // The window itself, as the widget panels are docked to and dialogs open over.
    virtual QMainWindow *mainWindow() = 0;
    virtual ScrivoScene *pageScene() = 0;
    // The page view (a QGraphicsView).
    virtual QWidget *view() = 0;
    virtual NavigPanel *navigPanel() = 0;
    virtual ColPalToolBarMainWindow *colPalToolBar() = 0;
    virtual QString userLogin() = 0;
    virtual QPointF viewCenterInScene() = 0;

    virtual bool gotoPageById(int pageId) = 0;
    virtual void showCurrentPage() = 0;
    virtual void refreshPanelsAfterPageChange() = 0;
    virtual void removeSceneItem(int id) = 0;
    // A picture inserted in the middle of the view (displayMode: 0 ask, 1
    // picture, 2 icon; src relative to the media base); null when none was.
    virtual QGraphicsItem *insertImageItemAtCenter(QWidget *parent, int displayMode, const QImage &image,
                                                   const QString &src, const QString &script,
                                                   const QString &name) = 0;
    virtual void on_actionInsSubPage_triggered() = 0;
    virtual void on_actionDeletePage_triggered() = 0;
    virtual void writeStateProbe() = 0;
    // Runs load (items of a page loaded into an off-screen scene shown in
    // view) with the window switched to off-screen loading, then back.
    virtual void loadOffscreen(QWidget *view, const std::function<void()> &load) = 0;

    // A document download or a title-update download runs.
    virtual bool isDownloadRunning() = 0;
    virtual bool titleUpdateDownloadRunning() = 0;
    virtual QString backupFolder() = 0;
    virtual bool restoreBackup(const QString &backupPath, QWidget *messageParent) = 0;

    virtual void setPreviewDockShown(bool shown) = 0;
    virtual void showHelpPage(const QString &page) = 0;
    // The page view shows another scene (the slide show's) until restoreMainScene.
    virtual void setViewScene(QGraphicsScene *scene) = 0;
    virtual void restoreMainScene() = 0;

    // The hand-over of a child process: whether this process was started for
    // one, the page list it was handed, and a page reported back to the parent.
    virtual bool hasHandOverMemory() = 0;
    virtual QString handOverPageList() = 0;
    virtual void requestPageFromParent(int pageNumber) = 0;

    // What the navigation panel's buttons run and show.
    virtual GraphicsToolBar *graphicsTools() = 0;
    // The form's "Moje tituly..." command; null before the form exists.
    virtual QAction *documentIndexAction() = 0;
    virtual void on_actionResetActPage_triggered() = 0;
    virtual void on_actionUndo_triggered() = 0;
    virtual void on_actionRedo_triggered() = 0;
    virtual void on_actionZoomOut_triggered() = 0;
    virtual void on_actionZoomIn_triggered() = 0;
    virtual void on_actionFitToView_triggered() = 0;
    virtual void on_actionFullScreen_triggered() = 0;
    virtual void on_actionHelpContent_triggered() = 0;
    virtual void slot_switchZTFileBtn_clicked() = 0;
    virtual void slot_switchZTFileBtn2_clicked() = 0;
    virtual void showFloatMainMenu() = 0;
    virtual bool isMenuBarShown() = 0;
    virtual void setMenuBarShown(bool shown) = 0;
    virtual bool toggleTabletToolBar() = 0;
    virtual bool isPreviewDockShown() = 0;
    virtual bool togglePreviewDockPinned() = 0;
    virtual void placeNavigBarOnOwnLine(bool ownLine) = 0;
    virtual void setPanelsShown(bool shown) = 0;
    virtual bool hasDetailWindows() = 0;
    virtual DetailDialog *detailWindowToClose() = 0;
};

// The host of mainWindowInstance(): the window is made through the factory
// when none exists yet; null when the factory makes none.
PanelHost *panelHost();
// The host of existingMainWindow(): null while no window exists.
PanelHost *existingPanelHost();
// The window of panelHost() as a widget (mainWindowInstance()); null when none.
QMainWindow *panelHostWindow();

} // namespace zt
