#pragma once
// What the view commands of mainwindow/view/ (the panels, DockPanels, and the
// page view's zoom, PageView) ask of the main window beyond PanelHost: its
// form, the tool bars its commands make later, the passes that go with
// showing the panels, the page switch of the go-to-page command, the
// detail window the zoom acts on and what the detail windows (DetailWindows)
// need. The window answers through MainWindowViewHost.

class CustomWindow;
class QString;
class QToolBar;
class QWidget;
template <typename T> class QList;

namespace zt {

class DetailDialog;
class GraphicsFileItem;
class PageHistory;
class ShowMediaList;
class Ui_MainWindow;

class ViewHost {
public:
    virtual ~ViewHost();

    // Null before the window has its form and while it is taken down.
    virtual Ui_MainWindow *form() = 0;
    // The tool bars made later by their commands; null until made.
    virtual QToolBar *propPanelBar() = 0;
    virtual QToolBar *geomToolBar() = 0;
    virtual QToolBar *macroRecToolBar() = 0;

    // What the panels' pass sets up besides the panels.
    virtual void applyGuideLines() = 0;
    virtual void syncStatusBar() = 0;
    virtual void applyBasicTools() = 0;
    // The floating chapter label made or deleted as the settings say, and
    // shown or hidden with the panels.
    virtual void applyChapterLabel() = 0;
    virtual void setChapterLabelShown(bool shown) = 0;

    // The order number of the page before in the page history (-1 none), and
    // the switch to a page by its order number, queued.
    virtual int pageHistoryBack() = 0;
    virtual void queuePageSwitch(int ord) = 0;
    // The detail window the window's zoom acts on instead of the page; null
    // when none is in use.
    virtual DetailDialog *detailWindowInUse() = 0;

    // What the detail windows (DetailWindows) ask besides: the program's own
    // window frame for a dialog (showInCustomWindow of the window), the
    // page's stored item with the id, the search windows that exist, and
    // whether the window was activated by the very click now handled.
    virtual CustomWindow *showInCustomWindow(QWidget *dialog, bool fit, const QString &title) = 0;
    virtual GraphicsFileItem *findItem(int id) = 0;
    virtual QList<ShowMediaList *> searchWindows() = 0;
    virtual bool windowJustActivated() = 0;

    // What turning pages (Navigation) asks besides: the window's resets
    // around a page change, the chapter label, the partner windows, and the
    // page-show state the window keeps (the page
    // history, the page shown last, how often a page was shown, and whether
    // a page show is under way).
    virtual void closeDetailWindows() = 0;
    virtual void resetItemCache() = 0;
    virtual void updateChapterLabel() = 0;
    // The docked chapter label as a page shown asks (applyDockedChapLabel(true)).
    virtual void applyChapterLabelForPage() = 0;
    virtual void announceCurrentPage() = 0;
    virtual PageHistory &pageHistory() = 0;
    virtual int shownPageId() = 0;
    virtual void setShownPageId(int pageId) = 0;
    virtual void countPageShow() = 0;
    // Sets whether a page show is under way; answers what it was.
    virtual bool setShowingPage(bool showing) = 0;
};

// The host of existingMainWindow(): null while no window exists.
ViewHost *existingViewHost();

} // namespace zt
