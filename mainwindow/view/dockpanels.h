#pragma once
// The panels of the main window: where they lie (one line of text in the
// per-user settings, written at quit and applied at start), which are shown,
// the preview dock's pin, and the go-to-page and preferences commands, whose
// dialogs the layers above install. The window owns one; it reaches the
// window through PanelHost and ViewHost.

#include <QString>

class QPoint;
class QToolBar;

namespace zt {

class ViewHost;
class PanelHost;

class DockPanels {
public:
    DockPanels(PanelHost *panels, ViewHost *host);
    DockPanels(const DockPanels &) = delete;
    DockPanels &operator=(const DockPanels &) = delete;

    // The commands that need a dialog of a layer above are offered only while
    // it is installed.
    static void syncRunnerActions(ViewHost *host);

    // The places of the tool bars: the text for the current places (what
    // storeLayout stores), stored at quit and applied at start (not in tablet
    // mode); one tool bar's entry when it is made later.
    QString layoutText() const;
    void storeLayout();
    void applyLayout();
    void applyLayoutOf(const QString &name, QToolBar *toolBar);
    void applyEntry(QToolBar *toolBar, const QString &entry);
    // The tool bar of a layout name; null for an unknown or missing one.
    QToolBar *toolBar(const QString &name) const;
    // "toolBars=" with each tool bar's screen rectangle and float state.
    QString probeLine() const;

    static void setPanelShown(QToolBar *toolBar, bool shown);
    // The panel commands, as their actions are checked.
    void showNavigPanel();
    void showQuickLaunchPanel();
    void showTrashPanel();
    void showGraphicsToolBar();
    void showColPalToolBar();
    void applyVisibility();
    void setPanelsShown(bool shown);

    bool isPreviewDockPinned() const;
    bool togglePreviewDockPinned();
    static bool isPreviewDockShown();
    void setPreviewDockShown(bool shown);
    void showPreviewDock();
    void showPagePreviews();
    void showMediaPreviews();
    void showAlbums();
    // The unpinned dock shows while the pointer is at the window's right edge.
    void followPointerAtRightEdge(const QPoint &position);

    void placeNavigBarOnOwnLine(bool ownLine);
    bool toggleTabletToolBar();
    // A target of the jump dialog (-999 back in the history, -1 the previous
    // page, or an order number) becomes the page switch it asks for; false
    // when none.
    bool gotoJumpTarget(int target);
    void gotoPage();
    void setPreferences();

private:
    PanelHost *m_panels;
    ViewHost *m_host;
};

} // namespace zt
