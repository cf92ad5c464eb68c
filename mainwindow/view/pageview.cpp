// How the page view shows the current page: zoom in steps, fixed and chosen
// zooms, the fits to the view, its width or its height with room for the guide
// lines, the grid and background kinds, text shown as images and the status bar.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "config/userpreffunctions.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/previews/detail/detaildialog.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"

#include <QAction>
#include <QCoreApplication>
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

double MainWindow::clampZoomFactor(double factor)
{
    if (factor > maxPageZoom)
        return maxPageZoom;
    if (factor < minPageZoom)
        return minPageZoom;
    return factor;
}

void MainWindow::markZoomedIn()
{
    if (ScrivoScene *scene = pageScene())
        scene->zoomedIn = true;
}

void MainWindow::beginViewZoom()
{
    ScrivoView *view = mainwindowviewPageView(m_view);
    if (!view)
        return;
    markZoomedIn();
    keepViewFit(ViewFit::None);
    if (auto *scene = qobject_cast<FreeHandScene *>(view->scene()))
        scene->suspendWebViewRenderHints();
}

void MainWindow::endViewZoom()
{
    refreshAfterZoom();
    if (!zoomPostprocessingStopped) {
        zoomPostprocessingStopped = true;
        QMetaObject::invokeMethod(this, "slot_zoomingFinished", Qt::QueuedConnection);
    }
}

void MainWindow::on_actionZoomIn_triggered()
{
    if (DetailDialog *detail = detailWindowInUse()) {
        detail->zoomIn();
        return;
    }
    zoomBy(mainwindowviewStepIn);
}

void MainWindow::on_actionZoomOut_triggered()
{
    if (DetailDialog *detail = detailWindowInUse()) {
        detail->zoomOut();
        return;
    }
    zoomBy(mainwindowviewStepOut);
}

void MainWindow::zoomBy(double factor)
{
    ScrivoView *view = mainwindowviewPageView(m_view);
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
    if (!zoomPostprocessingStopped) {
        zoomPostprocessingStopped = true;
        QMetaObject::invokeMethod(this, "slot_zoomingFinished", Qt::QueuedConnection);
    }
}

void MainWindow::slot_zoomingFinished()
{
    // The web views get their render hints back one per pass of the event loop.
    ScrivoView *view = mainwindowviewPageView(m_view);
    auto *scene = view ? qobject_cast<FreeHandScene *>(view->scene()) : nullptr;
    if (scene && scene->restoreWebViewRenderHints()) {
        QMetaObject::invokeMethod(this, "slot_zoomingFinished", Qt::QueuedConnection);
        return;
    }
    zoomPostprocessingStopped = false;
}

void MainWindow::refreshAfterZoom()
{
    ScrivoView *view = mainwindowviewPageView(m_view);
    if (!view)
        return;
    if (auto *scene = qobject_cast<FreeHandScene *>(view->scene()))
        scene->refreshItemFrames();
    view->viewport()->update();
    if (auto *scene = qobject_cast<ScrivoScene *>(view->scene()))
        scene->fitAidsToView(view);
}

void MainWindow::queueCentring()
{
    QMetaObject::invokeMethod(this, "slot_centerRespectingGuideLinesRulers", Qt::QueuedConnection);
}

void MainWindow::fitPageToView()
{
    ScrivoView *view = mainwindowviewPageView(m_view);
    ScrivoFile *document = currentDocument();
    ScrivoScene *scene = view ? qobject_cast<ScrivoScene *>(view->scene()) : nullptr;
    if (!view || !document || !scene)
        return;
    const bool guides = m_form->actionShowGuideLines->isChecked();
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

void MainWindow::keepViewFit(ViewFit fit)
{
    ScrivoView *view = mainwindowviewPageView(m_view);
    m_viewFit = view ? fit : ViewFit::None;
    m_fitScale = view ? view->viewScale() : 0;
    m_fitContents = view ? view->contentsRect().size() : QSize();
}

void MainWindow::viewResized()
{
    if (m_viewFit == ViewFit::None || m_followViewQueued)
        return;
    // A maximising window manager or a panel sends several resizes in a row;
    // one fit after the last of them is enough.
    m_followViewQueued = true;
    QMetaObject::invokeMethod(this, &MainWindow::followViewSize, Qt::QueuedConnection);
}

void MainWindow::followViewSize()
{
    m_followViewQueued = false;
    ScrivoView *view = mainwindowviewPageView(m_view);
    if (!view || m_viewFit == ViewFit::None)
        return;
    // Another scene (a slide show) holds the view: the page follows the size
    // once it is back.
    if (view->scene() != pageScene())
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
        on_actionFitWidth_triggered();
        break;
    case ViewFit::Height:
        on_actionFitHeight_triggered();
        break;
    case ViewFit::None:
        break;
    }
}

void MainWindow::on_actionFitToView_triggered()
{
    fitPageToView();
}

void MainWindow::on_actionFitWidth_triggered()
{
    ScrivoView *view = mainwindowviewPageView(m_view);
    ScrivoFile *document = currentDocument();
    if (!view || !document)
        return;
    const bool guides = m_form->actionShowGuideLines->isChecked();
    const QSize area = view->fitArea(guides, true, false);
    const double scale = double(area.width()) / qMax(1, document->actPageWidth());
    const QRect contents = view->contentsRect();
    const QPointF middle = view->mapToScene(QPoint((contents.left() + contents.right()) / 2,
                                                   (contents.top() + contents.bottom()) / 2));
    view->setUniformScale(scale);
    keepViewFit(ViewFit::Width);
    refreshAfterZoom();
    if (guides)
        QMetaObject::invokeMethod(this, "slot_centerWidthRespectingGuideLinesRuler", Qt::QueuedConnection,
                                  Q_ARG(double, middle.y()));
}

void MainWindow::on_actionFitHeight_triggered()
{
    ScrivoView *view = mainwindowviewPageView(m_view);
    ScrivoFile *document = currentDocument();
    if (!view || !document)
        return;
    const bool guides = m_form->actionShowGuideLines->isChecked();
    const QSize area = view->fitArea(guides, false, true);
    const double scale = double(area.height()) / qMax(1, document->actPageHeight());
    const QRect contents = view->contentsRect();
    const QPointF middle = view->mapToScene(QPoint((contents.left() + contents.right()) / 2,
                                                   (contents.top() + contents.bottom()) / 2));
    view->setUniformScale(scale);
    keepViewFit(ViewFit::Height);
    refreshAfterZoom();
    if (guides)
        QMetaObject::invokeMethod(this, "slot_centerHeightRespectingGuideLinesRuler", Qt::QueuedConnection,
                                  Q_ARG(double, middle.x()));
}

void MainWindow::slot_centerRespectingGuideLinesRulers()
{
    ScrivoView *view = mainwindowviewPageView(m_view);
    if (!view)
        return;
    // The page's top-left corner stays in sight beside the guide margin; a page
    // smaller than the view is centred by the view itself.
    const QRectF rect = view->sceneRect();
    const QSizeF visible = view->mapToScene(view->viewport()->rect()).boundingRect().size();
    const double x = visible.width() >= rect.width() ? rect.center().x() : rect.left() + visible.width() / 2;
    const double y = visible.height() >= rect.height() ? rect.center().y() : rect.top() + visible.height() / 2;
    view->centerOn(x, y);
}

void MainWindow::slot_centerWidthRespectingGuideLinesRuler(double sceneY)
{
    ScrivoView *view = mainwindowviewPageView(m_view);
    if (!view)
        return;
    const QRectF rect = view->sceneRect();
    const QSizeF visible = view->mapToScene(view->viewport()->rect()).boundingRect().size();
    const double x = visible.width() >= rect.width() ? rect.center().x() : rect.left() + visible.width() / 2;
    view->centerOn(x, sceneY);
}

void MainWindow::slot_centerHeightRespectingGuideLinesRuler(double sceneX)
{
    ScrivoView *view = mainwindowviewPageView(m_view);
    if (!view)
        return;
    const QRectF rect = view->sceneRect();
    const QSizeF visible = view->mapToScene(view->viewport()->rect()).boundingRect().size();
    const double y = visible.height() >= rect.height() ? rect.center().y() : rect.top() + visible.height() / 2;
    view->centerOn(sceneX, y);
}

void MainWindow::on_actionZoom100_triggered()
{
    if (ScrivoView *view = mainwindowviewPageView(m_view)) {
        view->resetTransform();
        keepViewFit(ViewFit::None);
        refreshAfterZoom();
    }
}

void MainWindow::on_actionZoom150_triggered()
{
    if (ScrivoView *view = mainwindowviewPageView(m_view)) {
        markZoomedIn();
        view->setUniformScale(1.5);
        keepViewFit(ViewFit::None);
        refreshAfterZoom();
    }
}

void MainWindow::on_actionZoom200_triggered()
{
    if (ScrivoView *view = mainwindowviewPageView(m_view)) {
        markZoomedIn();
        view->setUniformScale(2.0);
        keepViewFit(ViewFit::None);
        refreshAfterZoom();
    }
}

void MainWindow::on_actionZoom300_triggered()
{
    if (ScrivoView *view = mainwindowviewPageView(m_view)) {
        markZoomedIn();
        view->setUniformScale(3.0);
        keepViewFit(ViewFit::None);
        refreshAfterZoom();
    }
}

void MainWindow::on_actionZoomCustom_triggered()
{
    bool ok = false;
    // The question always starts at 100 %, whatever the zoom is.
    const int value = modalGetInt(dialogParentWindow(), tr("Quorvane"), tr("Zadejte zvětšení (20-500%):"), 100, 20,
                                  500, 1, &ok);
    // The input dialog keeps its value inside the range; a value from anywhere
    // else is refused all the same.
    if (!ok || value < 20 || value > 500)
        return;
    ScrivoView *view = mainwindowviewPageView(m_view);
    if (!view)
        return;
    if (value > 100)
        markZoomedIn();
    view->setUniformScale(value / 100.0);
    keepViewFit(ViewFit::None);
    refreshAfterZoom();
}

void MainWindow::slot_scrollbarChanged()
{
    ScrivoView *view = mainwindowviewPageView(m_view);
    if (view) {
        if (auto *scene = qobject_cast<ScrivoScene *>(view->scene()))
            scene->fitAidsToView(view);
    }
    if (scrollbarRepaintQueued)
        return;
    scrollbarRepaintQueued = true;
    QMetaObject::invokeMethod(this, "slot_scrollbarsChanged", Qt::QueuedConnection);
}

void MainWindow::slot_scrollbarsChanged()
{
    scrollbarRepaintQueued = false;
    if (ScrivoView *view = mainwindowviewPageView(m_view)) {
        if (QGraphicsScene *scene = view->scene())
            scene->update();
    }
}

void MainWindow::setGridMode(int kind, bool store)
{
    ScrivoFile *document = currentDocument();
    // Kinds without an action of their own (stored numbers outside the menu's)
    // show as no grid.
    int shown = kind >= 1 && kind <= 6 ? kind : 0;
    // The background colours belong to master pages; a sub-page shows no grid.
    if (shown >= 3 && document && !document->pageSub(0).isEmpty())
        shown = 0;
    for (int k = 0; k < 7; ++k) {
        if (QAction *action = mainwindowviewGridAction(m_form, k))
            action->setChecked(k == shown);
    }
    if (store && document && document->isOpen())
        document->setActPageGridType(kind);
}

QString MainWindow::gridProbeLine() const
{
    QStringList checked;
    for (int k = 0; k < 7; ++k) {
        QAction *action = mainwindowviewGridAction(m_form, k);
        if (action && action->isChecked())
            checked << action->objectName();
    }
    return QStringLiteral("gridAction=") + checked.join(QLatin1Char(',')) + QLatin1Char('\n');
}

void MainWindow::on_actionGridNone_triggered()
{
    setGridMode(0, true);
    showActPage();
}

void MainWindow::on_actionGridLines_triggered()
{
    setGridMode(1, true);
    showActPage();
}

void MainWindow::on_actionGridSquares_triggered()
{
    setGridMode(2, true);
    showActPage();
}

void MainWindow::on_actionGridBgCol1_triggered()
{
    setGridMode(3, true);
    showActPage();
}

void MainWindow::on_actionGridBgCol2_triggered()
{
    setGridMode(4, true);
    showActPage();
}

void MainWindow::on_actionGridBgCol3_triggered()
{
    setGridMode(5, true);
    showActPage();
}

void MainWindow::on_actionGridBgCol4_triggered()
{
    setGridMode(6, true);
    showActPage();
}

void MainWindow::on_actionShowTextAsImages_triggered()
{
    ScrivoFile *document = currentDocument();
    const bool on = m_form->actionShowTextAsImages->isChecked();
    if (document && document->isOpen())
        document->setDocumentTxt2Img(on);
    if (on)
        modalWarning(dialogParentWindow(), tr("Zobrazení textu"),
                     tr("<b>Zobrazení textu pomocí náhledových obrázků</b><br/><br/>Byl nastaven režim Nastavení "
                        "&gt; Text jako obrázky.\nObrázkový náhled textu nelze editovat.\nNaopak editace textu se do "
                        "obrázkového náhledu nepromítne."),
                     QMessageBox::Ok);
    showActPage();
}

void MainWindow::on_actionShowStatusBar_triggered()
{
    setShowStatusBar(m_form->actionShowStatusBar->isChecked());
    syncStatusBar();
}

void MainWindow::syncStatusBar()
{
    m_form->statusBar->setVisible(m_form->actionShowStatusBar->isChecked());
}

QPointF MainWindow::viewCenterInScene() const
{
    auto *view = qobject_cast<QGraphicsView *>(m_view);
    if (!view)
        return QPointF();
    const QWidget *port = view->viewport();
    return view->mapToScene(QPoint((port->width() - 1) / 2, (port->height() - 1) / 2));
}

} // namespace zt
