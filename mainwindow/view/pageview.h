#pragma once
// How the page view shows the current page: zoom in steps, fixed and chosen
// zooms, the fits to the view, its width or its height with room for the guide
// lines and the fit that follows the view's size, the grid and background
// kinds, text shown as images and the status bar. The window owns one; it
// reaches the view through PanelHost and the form through ViewHost, and the
// queued steps run through the window's slots of the same names.

#include <QPointF>
#include <QSize>
#include <QString>

namespace zt {

class PanelHost;
class ViewHost;

class PageView {
public:
    PageView(PanelHost *panels, ViewHost *host);
    PageView(const PageView &) = delete;
    PageView &operator=(const PageView &) = delete;

    // The fit that follows the view's size: the page, its width or its height,
    // as last chosen; none after any other zoom.
    enum class ViewFit { None, Page, Width, Height };

    // The factor limited to the stepped zoom's range (1/6 to 2.4).
    static double clampZoomFactor(double factor);
    // The stepped zoom (bounded) of the page, or of the detail window in use.
    void zoomIn();
    void zoomOut();
    void zoomBy(double factor);
    void zoomTo(double scale);
    void zoom100();
    void zoomCustom();
    void markZoomedIn();
    // Around a zoom of the page view that the page scene makes itself: the
    // scene is marked zoomed and its web views drop their render hints;
    // afterwards what follows every zoom.
    void beginViewZoom();
    void endViewZoom();
    // The web views get their render hints back one per pass of the event loop.
    void zoomingFinished();
    // Quitting: no further step after a zoom is queued.
    void stopZoomPostprocessing() { m_zoomPostprocessingStopped = true; }
    void refreshAfterZoom();

    void fitPageToView();
    void fitWidth();
    void fitHeight();
    // The view changed its size: the fit in force runs again once the resizes
    // of this pass of the event loop are done.
    void viewResized();
    void followViewSize();
    void centerRespectingGuideLinesRulers();
    void centerWidthRespectingGuideLinesRuler(double sceneY);
    void centerHeightRespectingGuideLinesRuler(double sceneX);
    // A scroll bar moved: the aids follow now, the scene repaints once a pass.
    void scrollbarChanged();
    void scrollbarsChanged();

    // Checks the grid action of the kind (0 to 6; the background colours only
    // on master pages) and, with store, keeps the kind as the current page's
    // grid; the grid commands also show the page again.
    void setGridMode(int kind, bool store);
    void showGrid(int kind);
    // "gridAction=" and the names of the checked grid actions.
    QString gridProbeLine() const;
    void showTextAsImages();
    void showStatusBar();
    void syncStatusBar();
    // The scene point under the middle of the page view.
    QPointF viewCenterInScene() const;

private:
    void keepViewFit(ViewFit fit);
    void queueCentring();

    PanelHost *m_panels;
    ViewHost *m_host;
    bool m_zoomPostprocessingStopped = false;
    // The fit in force and the scale it gave; a scale changed otherwise (a
    // pinch, the pen's zoom animation) ends the fit.
    ViewFit m_viewFit = ViewFit::None;
    double m_fitScale = 0;
    // The view's contents size the fit was made for: the fit depends on nothing
    // else of the view, so scroll bars coming or going leave it as it is.
    QSize m_fitContents;
    bool m_followViewQueued = false;
    bool m_scrollbarRepaintQueued = false;
};

} // namespace zt
