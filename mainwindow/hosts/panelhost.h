/*
 * Declares the adapter through which panels reach the main window without its header: callers see
 * the PanelHost interface, and MainWindow is just forward declared here. The QObject base gives
 * the adapter an owner, the window. of() is the way to get one, because it looks for the window's
 * present host before it makes another.
 */
#pragma once
// The main window's side of PanelHost: each call goes to the window's member
// of the same name. One lives as the window's child, made by panelHost() or
// existingPanelHost() on the first question.

#include "mainwindow/panelhost.h"

#include <QObject>

namespace zt {

class MainWindow;

// QObject has to stay the first base, as moc requires of a class with several bases.
class MainWindowPanelHost : public QObject, public PanelHost {
    Q_OBJECT
public:
    // The window must not be null, since the methods use it unchecked.
    explicit MainWindowPanelHost(MainWindow *window);

    // The window's host, made when it has none yet; null for a null window.
    static MainWindowPanelHost *of(MainWindow *window);

    QMainWindow *mainWindow() override;
    ScrivoScene *pageScene() override;
    QWidget *view() override;
    NavigPanel *navigPanel() override;
    ColPalToolBarMainWindow *colPalToolBar() override;
    QString userLogin() override;
    QPointF viewCenterInScene() override;

    bool gotoPageById(int pageId) override;
    void showCurrentPage() override;
    void refreshPanelsAfterPageChange() override;
    void removeSceneItem(int id) override;
    // The result can be null; the photo database host reads that as a picture not inserted.
    QGraphicsItem *insertImageItemAtCenter(QWidget *parent, int displayMode, const QImage &image, const QString &src,
                                           const QString &script, const QString &name) override;
    void on_actionInsSubPage_triggered() override;
    void on_actionDeletePage_triggered() override;
    void writeStateProbe() override;
    // Calls load before returning, so it may capture the caller's locals by reference.
    void loadOffscreen(QWidget *view, const std::function<void()> &load) override;

    bool isDownloadRunning() override;
    bool titleUpdateDownloadRunning() override;
    QString backupFolder() override;
    bool restoreBackup(const QString &backupPath, QWidget *messageParent) override;

    void setPreviewDockShown(bool shown) override;
    void showHelpPage(const QString &page) override;
    void setViewScene(QGraphicsScene *scene) override;
    void restoreMainScene() override;

    bool hasHandOverMemory() override;
    QString handOverPageList() override;
    void requestPageFromParent(int pageNumber) override;

    GraphicsToolBar *graphicsTools() override;
    QAction *documentIndexAction() override;
    void on_actionResetActPage_triggered() override;
    void on_actionUndo_triggered() override;
    void on_actionRedo_triggered() override;
    void on_actionZoomOut_triggered() override;
    void on_actionZoomIn_triggered() override;
    void on_actionFitToView_triggered() override;
    void on_actionFullScreen_triggered() override;
    void on_actionHelpContent_triggered() override;
    void slot_switchZTFileBtn_clicked() override;
    void slot_switchZTFileBtn2_clicked() override;
    void showFloatMainMenu() override;
    bool isMenuBarShown() override;
    void setMenuBarShown(bool shown) override;
    bool toggleTabletToolBar() override;
    bool isPreviewDockShown() override;
    bool togglePreviewDockPinned() override;
    void placeNavigBarOnOwnLine(bool ownLine) override;
    void setPanelsShown(bool shown) override;
    bool hasDetailWindows() override;
    DetailDialog *detailWindowToClose() override;

private:
    // Not owned: ownership runs the other way, from the window to this child. of() compares it to
    // tell whether the remembered host belongs to the window asked for.
    MainWindow *m_window;
};

} // namespace zt
