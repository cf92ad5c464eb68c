// How the page view shows the current page: zoom in steps, fixed and chosen
// zooms, the fits to the view, its width or its height with room for the guide
// lines, the grid and background kinds, text shown as images and the status bar.

#include "mainwindow/view/pageview.h"

#include "common/dialogs/modaldialogs.h"
#include "config/userpreffunctions.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/detail/detaildialog.h"
#include "mainwindow/view/viewhost.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QScrollBar>
#include <QStatusBar>

namespace zt {

namespace {

constexpr double mainwindowviewStepIn = 1.2;
constexpr double mainwindowviewStepOut = 0.8333333333333334;

ScrivoView *mainwindowviewPageView(QWidget *view)
{
    return qobject_cast<ScrivoView *>(view);
}

// The view shows or hides its scroll bars for the new scale now rather than
// from the event loop, so that the page's first frame is painted into the
// viewport as it stays (not once more after a scroll bar the last page needed
// has gone).
void mainwindowviewSettleScrollBars(ScrivoView *view)
{
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(view, &request);
}

// The grid actions by kind.
QAction *mainwindowviewGridAction(Ui_MainWindow *form, int kind)
{
    QAction *const actions[] = {form->actionGridNone,    form->actionGridLines,   form->actionGridSquares,
                                form->actionGridBgCol1,  form->actionGridBgCol2,  form->actionGridBgCol3,
                                form->actionGridBgCol4};
    return kind >= 0 && kind < 7 ? actions[kind] : nullptr;
}

} // namespace

PageView::PageView(PanelHost *panels, ViewHost *host) : m_panels(panels), m_host(host) {}

double PageView::clampZoomFactor(double factor)
{
    if (factor > maxPageZoom)
        return maxPageZoom;
    if (factor < minPageZoom)
        return minPageZoom;
    return factor;
}

void PageView::markZoomedIn()
{
    if (ScrivoScene *scene = m_panels->pageScene())
        scene->highResolutionPermitted = true;
}

void PageView::beginViewZoom()
{
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    if (!view)
        return;
    markZoomedIn();
    keepViewFit(ViewFit::None);
    if (auto *scene = qobject_cast<FreeHandScene *>(view->scene()))
        scene->suspendWebViewRenderHints();
}

void PageView::endViewZoom()
{
    refreshAfterZoom();
    if (!m_zoomPostprocessingStopped) {
        m_zoomPostprocessingStopped = true;
        QMetaObject::invokeMethod(m_panels->mainWindow(), "slot_zoomingFinished", Qt::QueuedConnection);
    }
}

void PageView::zoomIn()
{
    if (DetailDialog *detail = m_host->detailWindowInUse()) {
        detail->zoomIn();
        return;
    }
    zoomBy(mainwindowviewStepIn);
}

void PageView::zoomOut()
{
    if (DetailDialog *detail = m_host->detailWindowInUse()) {
        detail->zoomOut();
        return;
    }
    zoomBy(mainwindowviewStepOut);
}

void PageView::zoomBy(double factor)
{
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    if (!view)
        return;
    const double current = view->viewScale();
    double wanted = current * factor;
    if (wanted > maxPageZoom) {
        markZoomedIn();
        wanted = maxPageZoom;
    } else if (wanted < minPageZoom) {
        wanted = minPageZoom;
    } else if (wanted > 1) {
        markZoomedIn();
    }
    if (wanted == current)
        return;
    keepViewFit(ViewFit::None);
    if (auto *scene = qobject_cast<FreeHandScene *>(view->scene()))
        scene->suspendWebViewRenderHints();
    view->setUniformScale(wanted);
    refreshAfterZoom();
    if (!m_zoomPostprocessingStopped) {
        m_zoomPostprocessingStopped = true;
        QMetaObject::invokeMethod(m_panels->mainWindow(), "slot_zoomingFinished", Qt::QueuedConnection);
    }
}

void PageView::zoomingFinished()
{
    // The web views get their render hints back one per pass of the event loop.
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    auto *scene = view ? qobject_cast<FreeHandScene *>(view->scene()) : nullptr;
    if (scene && scene->restoreWebViewRenderHints()) {
        QMetaObject::invokeMethod(m_panels->mainWindow(), "slot_zoomingFinished", Qt::QueuedConnection);
        return;
    }
    m_zoomPostprocessingStopped = false;
}

void PageView::refreshAfterZoom()
{
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    if (!view)
        return;
    if (auto *scene = qobject_cast<FreeHandScene *>(view->scene()))
        scene->refreshItemFrames();
    view->viewport()->update();
    if (auto *scene = qobject_cast<ScrivoScene *>(view->scene()))
        scene->fitAidsToView(view);
}

void PageView::queueCentring()
{
    QMetaObject::invokeMethod(m_panels->mainWindow(), "slot_centerRespectingGuideLinesRulers", Qt::QueuedConnection);
}

void PageView::fitPageToView()
{
    Ui_MainWindow *form = m_host->form();
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    ScrivoFile *document = currentDocument();
    ScrivoScene *scene = view ? qobject_cast<ScrivoScene *>(view->scene()) : nullptr;
    if (!view || !document || !scene)
        return;
    const bool guides = form->actionShowGuideLines->isChecked();
    const int pageWidth = qMax(1, document->actPageWidth());
    const int pageHeight = document->actPageHeight();
    const int fitHeight = qMax(1, document->actPageViewHeight());
    if (fitHeight < pageHeight) {
        // A page that scrolls: its top part fills the view, both scroll bars
        // have room.
        const QSize area = view->fitArea(guides, true, true);
        const double scale = qMin(double(area.width()) / pageWidth, double(area.height()) / fitHeight);
        scene->fitScrollingSceneRect(scale);
        view->setUniformScale(scale);
        mainwindowviewSettleScrollBars(view);
        keepViewFit(ViewFit::Page);
        refreshAfterZoom();
        queueCentring();
        return;
    }
    const QSize area = view->fitArea(guides, false, false);
    const double scale = qMin(double(area.width()) / pageWidth, double(area.height()) / fitHeight);
    scene->fitSceneRect(scale);
    view->setUniformScale(scale);
    mainwindowviewSettleScrollBars(view);
    keepViewFit(ViewFit::Page);
    refreshAfterZoom();
    if (guides)
        queueCentring();
}

void PageView::keepViewFit(ViewFit fit)
{
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    m_viewFit = view ? fit : ViewFit::None;
    m_fitScale = view ? view->viewScale() : 0;
    m_fitContents = view ? view->contentsRect().size() : QSize();
}

void PageView::viewResized()
{
    if (m_viewFit == ViewFit::None || m_followViewQueued)
        return;
    // A maximising window manager or a panel sends several resizes in a row;
    // one fit after the last of them is enough.
    m_followViewQueued = true;
    QMetaObject::invokeMethod(
        m_panels->mainWindow(), [this] { followViewSize(); }, Qt::QueuedConnection);
}

void PageView::followViewSize()
{
    m_followViewQueued = false;
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    if (!view || m_viewFit == ViewFit::None)
        return;
    // Another scene (a slide show) holds the view: the page follows the size
    // once it is back.
    if (view->scene() != m_panels->pageScene())
        return;
    // Zoomed by other means since the fit (a pinch, the pen's zoom animation):
    // the user's zoom stays.
    if (view->viewScale() != m_fitScale) {
        m_viewFit = ViewFit::None;
        return;
    }
    // Only the viewport changed (a scroll bar came or went): the fit holds.
    if (view->contentsRect().size() == m_fitContents)
        return;
    switch (m_viewFit) {
    case ViewFit::Page:
        fitPageToView();
        break;
    case ViewFit::Width:
        fitWidth();
        break;
    case ViewFit::Height:
        fitHeight();
        break;
    case ViewFit::None:
        break;
    }
}

void PageView::fitWidth()
{
    Ui_MainWindow *form = m_host->form();
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    ScrivoFile *document = currentDocument();
    if (!view || !document)
        return;
    const bool guides = form->actionShowGuideLines->isChecked();
    const QSize area = view->fitArea(guides, true, false);
    const double scale = double(area.width()) / qMax(1, document->actPageWidth());
    const QRect contents = view->contentsRect();
    const QPointF middle = view->mapToScene(QPoint((contents.left() + contents.right()) / 2,
                                                   (contents.top() + contents.bottom()) / 2));
    view->setUniformScale(scale);
    keepViewFit(ViewFit::Width);
    refreshAfterZoom();
    if (guides)
        QMetaObject::invokeMethod(m_panels->mainWindow(), "slot_centerWidthRespectingGuideLinesRuler", Qt::QueuedConnection,
                                  Q_ARG(double, middle.y()));
}

void PageView::fitHeight()
{
    Ui_MainWindow *form = m_host->form();
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    ScrivoFile *document = currentDocument();
    if (!view || !document)
        return;
    const bool guides = form->actionShowGuideLines->isChecked();
    const QSize area = view->fitArea(guides, false, true);
    const double scale = double(area.height()) / qMax(1, document->actPageHeight());
    const QRect contents = view->contentsRect();
    const QPointF middle = view->mapToScene(QPoint((contents.left() + contents.right()) / 2,
                                                   (contents.top() + contents.bottom()) / 2));
    view->setUniformScale(scale);
    keepViewFit(ViewFit::Height);
    refreshAfterZoom();
    if (guides)
        QMetaObject::invokeMethod(m_panels->mainWindow(), "slot_centerHeightRespectingGuideLinesRuler", Qt::QueuedConnection,
                                  Q_ARG(double, middle.x()));
}

namespace {

// The centring of the page beside the guide lines' rulers: the margin m is
// 15 screen pixels in page units (only while the guide lines show, unless
// forced), the centre x is (w + m) / 2 - m and the centre y (h + m) / 2 - m.
struct PageviewCentre {
    double x = 0;
    double y = 0;
    int fitHeight = 0;
    int width = 0;
};

bool pageviewCentre(const ScrivoView *view, bool withMargin, PageviewCentre &centre)
{
    ScrivoFile *document = currentDocument();
    if (!view || !document)
        return false;
    const double scale = view->transform().m11();
    const double m = withMargin && scale > 0 ? 15.0 / scale : 0.0;
    const int pageId = document->actPageId();
    const QSize page = document->pageSize(pageId);
    centre.width = page.width();
    centre.x = (page.width() + m) / 2 - m;
    centre.y = (page.height() + m) / 2 - m;
    const PageCacheRecord *record = document->pageRecord(pageId);
    centre.fitHeight = record ? record->fitHeight : 0;
    return true;
}

} // namespace

void PageView::centerRespectingGuideLinesRulers()
{
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    PageviewCentre centre;
    if (!pageviewCentre(view, m_host->form()->actionShowGuideLines->isChecked(), centre))
        return;
    // A page with a display height shows its top and that height.
    if (centre.fitHeight > 0) {
        view->centerOn(centre.x, view->sceneRect().top());
        view->ensureVisible(QRectF(centre.width / 4.0, 0, centre.width / 2.0, centre.fitHeight), 0, 0);
    } else {
        view->centerOn(centre.x, centre.y);
    }
}

void PageView::centerWidthRespectingGuideLinesRuler(double sceneY)
{
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    PageviewCentre centre;
    if (pageviewCentre(view, true, centre))
        view->centerOn(centre.x, sceneY);
}

void PageView::centerHeightRespectingGuideLinesRuler(double sceneX)
{
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    PageviewCentre centre;
    if (pageviewCentre(view, true, centre))
        view->centerOn(sceneX, centre.y);
}

void PageView::zoom100()
{
    if (ScrivoView *view = mainwindowviewPageView(m_panels->view())) {
        view->resetTransform();
        keepViewFit(ViewFit::None);
        refreshAfterZoom();
    }
}

void PageView::zoomTo(double scale)
{
    if (ScrivoView *view = mainwindowviewPageView(m_panels->view())) {
        markZoomedIn();
        view->setUniformScale(scale);
        keepViewFit(ViewFit::None);
        refreshAfterZoom();
    }
}

void PageView::zoomCustom()
{
    bool ok = false;
    // The question always starts at 100 %, whatever the zoom is.
    const int value = modalGetInt(dialogParentWindow(), QCoreApplication::translate("zt::MainWindow", "Quorvane"), QCoreApplication::translate("zt::MainWindow", "Zadejte zvětšení (20-500%):"), 100, 20,
                                  500, 1, &ok);
    // The input dialog keeps its value inside the range; a value from anywhere
    // else is refused all the same.
    if (!ok || value < 20 || value > 500)
        return;
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    if (!view)
        return;
    if (value > 100)
        markZoomedIn();
    view->setUniformScale(value / 100.0);
    keepViewFit(ViewFit::None);
    refreshAfterZoom();
}

void PageView::scrollbarChanged()
{
    ScrivoView *view = mainwindowviewPageView(m_panels->view());
    if (view) {
        if (auto *scene = qobject_cast<ScrivoScene *>(view->scene()))
            scene->fitAidsToView(view);
    }
    if (m_scrollbarRepaintQueued)
        return;
    m_scrollbarRepaintQueued = true;
    QMetaObject::invokeMethod(m_panels->mainWindow(), "slot_scrollbarsChanged", Qt::QueuedConnection);
}

void PageView::scrollbarsChanged()
{
    m_scrollbarRepaintQueued = false;
    if (ScrivoView *view = mainwindowviewPageView(m_panels->view())) {
        if (QGraphicsScene *scene = view->scene())
            scene->update();
    }
}

void PageView::setGridMode(int kind, bool store)
{
    ScrivoFile *document = currentDocument();
    // Kinds without an action of their own (stored numbers outside the menu's)
    // show as no grid.
    int shown = kind >= 1 && kind <= 6 ? kind : 0;
    // The background colours belong to master pages; a sub-page shows no grid.
    if (shown >= 3 && document && !document->pageSub(0).isEmpty())
        shown = 0;
    for (int k = 0; k < 7; ++k) {
        if (QAction *action = mainwindowviewGridAction(m_host->form(), k))
            action->setChecked(k == shown);
    }
    if (store && document && document->isOpen())
        document->setActPageGridType(kind);
}

QString PageView::gridProbeLine() const
{
    QStringList checked;
    for (int k = 0; k < 7; ++k) {
        QAction *action = mainwindowviewGridAction(m_host->form(), k);
        if (action && action->isChecked())
            checked << action->objectName();
    }
    return QStringLiteral("gridAction=") + checked.join(QLatin1Char(',')) + QLatin1Char('\n');
}

void PageView::showGrid(int kind)
{
    setGridMode(kind, true);
    showActPage();
}

void PageView::showTextAsImages()
{
    Ui_MainWindow *form = m_host->form();
    ScrivoFile *document = currentDocument();
    const bool on = form->actionShowTextAsImages->isChecked();
    if (document && document->isOpen())
        document->setDocumentTxt2Img(on);
    if (on)
        modalWarning(dialogParentWindow(), QCoreApplication::translate("zt::MainWindow", "Zobrazení textu"),
                     QCoreApplication::translate("zt::MainWindow", "<b>Zobrazení textu pomocí náhledových obrázků</b><br/><br/>Byl nastaven režim Nastavení "
                        "&gt; Text jako obrázky.\nObrázkový náhled textu nelze editovat.\nNaopak editace textu se do "
                        "obrázkového náhledu nepromítne."),
                     QMessageBox::Ok);
    showActPage();
}

void PageView::showStatusBar()
{
    Ui_MainWindow *form = m_host->form();
    setShowStatusBar(form->actionShowStatusBar->isChecked());
    syncStatusBar();
}

void PageView::syncStatusBar()
{
    Ui_MainWindow *form = m_host->form();
    form->statusBar->setVisible(form->actionShowStatusBar->isChecked());
}

QPointF PageView::viewCenterInScene() const
{
    auto *view = qobject_cast<QGraphicsView *>(m_panels->view());
    if (!view)
        return QPointF();
    const QWidget *port = view->viewport();
    return view->mapToScene(QPoint((port->width() - 1) / 2, (port->height() - 1) / 2));
}

} // namespace zt
