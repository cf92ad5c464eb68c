#pragma once
// What the window's panels (DockPanels) ask of the main window beyond
// PanelHost: its form, the tool bars its commands make later, the passes that
// go with showing the panels, and the page switch of the go-to-page command.
// The window answers through MainWindowDockHost.

class QToolBar;

namespace zt {

class Ui_MainWindow;

class DockHost {
public:
    virtual ~DockHost();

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
};

// The host of existingMainWindow(): null while no window exists.
DockHost *existingDockHost();

} // namespace zt
