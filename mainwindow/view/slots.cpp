// The window's members of the view and tool-bar commands that stay on the
// class: the slots the form's actions and the program tests call by name, and
// the members other code calls on the window, each a forwarder into the class
// or functions of mainwindow/view/ and mainwindow/toolbars/ that do the work.

#include "mainwindow/mainwindow.h"
#include "dialogs/lists/showmedialist.h"
#include "mainwindow/navigation/navigpanel.h"

#include "common/tables/toolid.h"
#include "mainwindow/hosts/viewhost.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/hosts/pagehost.h"
#include "mainwindow/hosts/panelhost.h"
#include "mainwindow/toolbars/geomtoolbar.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/toolbars/macrorecbar.h"
#include "mainwindow/toolbars/toolcommands.h"
#include "mainwindow/toolbars/toolcommandshost.h"
#include "mainwindow/view/chapterlabel.h"
#include "mainwindow/view/customframe.h"
#include "mainwindow/view/detailwindows.h"
#include "mainwindow/view/dockpanels.h"
#include "mainwindow/view/enginewarmup.h"
#include "mainwindow/view/navigation.h"
#include "mainwindow/view/pageaids.h"
#include "mainwindow/view/pageview.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace zt {

// Looks the page host up among the window's children on each call instead of keeping a pointer, so
// the answer is null while there is no host. Callers have to test for null, as the hidden-items
// command does.
ScrivoScene *MainWindow::pageScene() const
{
    auto *pageHost = findChild<MainWindowPageHost *>();
    return pageHost ? pageHost->pageScene() : nullptr;
}

// What the tool commands ask of the window beyond its panel host: each call
// goes to the window's member of the same name or state.
class MainWindowToolCommandsHost : public ToolCommandsHost {
public:
    explicit MainWindowToolCommandsHost(MainWindow *window) : m_window(window) {}

    Ui_MainWindow *form() override { return m_window->form(); }
    bool isShowingPage() override { return m_window->m_showingPage; }
    QAction *ensureCompassAction() override { return m_window->ensureCompassAction(); }
    void applyDockLayoutOf(const QString &name, QToolBar *toolBar) override
    {
        m_window->applyDockLayoutOf(name, toolBar);
    }

private:
    MainWindow *m_window;
};

// Builds the tool commands on first use and answers the same object afterwards. It is const so
// that queries such as isGeomMode can reach it too, which is why the window's constness is cast
// away for the building.
ToolCommands &MainWindow::toolCommands() const
{
    if (!m_toolCommands) {
        auto *window = const_cast<MainWindow *>(this);
        // The host comes first because ToolCommands is handed a reference to it. The panel host is
        // dereferenced as well, so it must exist by the first call.
        window->m_toolCommandsHost = std::make_unique<MainWindowToolCommandsHost>(window);
        m_toolCommands = std::make_unique<ToolCommands>(*MainWindowPanelHost::of(window), *m_toolCommandsHost);
    }
    return *m_toolCommands;
}

// The tool bars exist from the window's build on; before it and once they are
// gone, there are none.
GraphicsToolBar *MainWindow::graphicsTools() const { return m_toolCommands ? m_toolCommands->graphicsTools() : nullptr; }

// Asks m_toolCommands directly and not toolCommands(): a look at the tool bar must not build the
// tool commands as a side effect. The getters below, down to currentToolId, do the same.
ColPalToolBarMainWindow *MainWindow::colPalToolBar() const
{
    return m_toolCommands ? m_toolCommands->colPalToolBar() : nullptr;
}

ScrollBox *MainWindow::floatToolBox() const { return m_toolCommands ? m_toolCommands->floatToolBox() : nullptr; }
GeomToolBar *MainWindow::geomToolBar() const { return m_toolCommands ? m_toolCommands->geomToolBar() : nullptr; }
QAction *MainWindow::penColorAction() const { return m_toolCommands ? m_toolCommands->penColorAction() : nullptr; }

QAction *MainWindow::brushColorAction() const
{
    return m_toolCommands ? m_toolCommands->brushColorAction() : nullptr;
}

QAction *MainWindow::penWidthAction() const { return m_toolCommands ? m_toolCommands->penWidthAction() : nullptr; }
QWidget *MainWindow::penWidthPopup() const { return m_toolCommands ? m_toolCommands->penWidthPopup() : nullptr; }
int MainWindow::currentToolId() const { return m_toolCommands ? m_toolCommands->currentToolId() : 0; }
void MainWindow::setupToolBars() { toolCommands().setup(); }
void MainWindow::applyBasicTools() { toolCommands().applyBasicTools(); }
QString MainWindow::toolBarsProbeText() const { return toolCommands().probeText(); }
void MainWindow::releaseToolBars() { toolCommands().release(); }
void MainWindow::redrawToolBoxIcons() { toolCommands().redrawToolBoxIcons(); }
void MainWindow::selectToolById(int tool) { toolCommands().selectTool(tool); }
// The on_..._triggered names follow Qt's pattern for connecting slots by name, so a slot and its
// form action must be renamed together: a mismatch still compiles but leaves the command without
// effect.
void MainWindow::on_actionToolArrow_triggered() { selectToolById(ToolSelect); }
void MainWindow::on_actionToolHand_triggered() { selectToolById(ToolHand); }
void MainWindow::on_actionToolFreeHand_triggered() { selectToolById(ToolFreeHand); }
void MainWindow::on_actionToolHighLighter_triggered() { selectToolById(ToolHighlighter); }
void MainWindow::on_actionToolEraser_triggered() { selectToolById(ToolEraser); }
void MainWindow::on_actionToolDropper_triggered() { selectToolById(ToolDropper); }
void MainWindow::on_actionToolFill_triggered() { selectToolById(ToolFill); }
void MainWindow::slot_selPenColor_triggered() { toolCommands().selectPenColor(); }
void MainWindow::slot_selBrushColor_triggered() { toolCommands().selectBrushColor(); }
void MainWindow::slot_selPenWidth_triggered() { toolCommands().selectPenWidth(); }
bool MainWindow::isGeomMode() const { return toolCommands().isGeomMode(); }
int MainWindow::geomPenStyle() const { return toolCommands().geomPenStyle(); }
void MainWindow::on_actionGeomMode_triggered() { toolCommands().switchGeomMode(); }
void MainWindow::on_actionChangeLayer_triggered() { toolCommands().changeLayer(); }
bool MainWindow::titleUpdatePending() { return ToolCommands::titleUpdatePending(); }
void MainWindow::showFloatMainMenu() { toolCommands().showFloatMainMenu(); }

QRect MainWindow::freeScreenRect(const QRect &preferred, double aspect, int minWidth, int minHeight) const
{
    const QList<QWidget *> panels = {m_form->tabletToolBar, m_form->graphicsToolBar, m_form->colPalToolBar,
                                     m_form->navigPanel,    geomToolBar(),           propPanelBar,
                                     macroRecToolBar};
    // The page view is the anchor when there is one, otherwise the window itself; the cast is
    // needed because a const member sees the window as const.
    QWidget *anchor = m_view ? m_view : const_cast<MainWindow *>(this);
    return freeRectBesidePanels(panels, anchor, preferred, aspect, minWidth, minHeight);
}

CustomWindow *MainWindow::showInCustomWindow(QWidget *dialog, bool fit, const QString &title)
{
    // Maximised or full screen, the frame goes beside the panels.
    std::function<QRect(const QRect &, double)> freeArea;
    // In a normal window freeArea stays an empty std::function, which throws when called, so it
    // has to be tested before use. Otherwise it holds the window and asks freeScreenRect with no
    // minimum width or height.
    if (isMaximized() || isFullScreen())
        freeArea = [this](const QRect &desktop, double aspect) { return freeScreenRect(desktop, aspect, 0, 0); };
    return showInCustomFrame(dialog, fit, title, freeArea);
}

void MainWindow::warmUpPageEngine() { warmUpEngineForNearPages(); }

void MainWindow::on_actionStartMacroRec_triggered()
{
    // The answer is kept because the next start hands the bar back in, the stop command passes it
    // on and freeScreenRect counts it among the panels.
    macroRecToolBar = showMacroRecToolBar(this, macroRecToolBar, m_form->actionStartMacroRec2);
}

void MainWindow::on_actionStopMacroRec_triggered()
{
    stopMacroRecording(this, macroRecToolBar, m_form->actionStartMacroRec2, m_form->actionStopMacroRec);
}

// Builds the chapter label on first use. The navigation panel is read from the form at that
// moment, so the form must be set up before the first call.
ChapterLabel &MainWindow::chapterLabel()
{
    if (!m_chapterLabel)
        m_chapterLabel = std::make_unique<ChapterLabel>(MainWindowPanelHost::of(this), m_form->navigPanel);
    return *m_chapterLabel;
}

void MainWindow::updateChapterLabel() { chapterLabel().update(); }
void MainWindow::deleteDockedChapLabel()
{
    // Tests the member and does not call chapterLabel(), which would build a label just to have
    // its docked part deleted.
    if (m_chapterLabel)
        m_chapterLabel->deleteDocked();
}

DockedChapLabel *MainWindow::dockedChapLabel() const
{
    return m_chapterLabel ? m_chapterLabel->docked() : nullptr;
}

DockPanels &MainWindow::dockPanels() const
{
    if (!m_dockPanels) {
        auto *window = const_cast<MainWindow *>(this);
        m_dockPanels = std::make_unique<DockPanels>(MainWindowPanelHost::of(window), MainWindowViewHost::of(window));
    }
    return *m_dockPanels;
}

// Meant to run once, when m_view and the form exist: the connections are not unique, so a second
// run would make each scroll bar signal call the slot twice. With a view that is no scroll area
// they are skipped and the panels are still set up.
void MainWindow::setupViewCommands()
{
    if (auto *view = qobject_cast<QAbstractScrollArea *>(m_view)) {
        for (QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, &MainWindow::slot_scrollbarChanged);
            // The range is followed too, because a zoom or a resize can change it while the value
            // stays. Both signals carry arguments the slot does not take, which Qt allows.
            connect(bar, &QScrollBar::rangeChanged, this, &MainWindow::slot_scrollbarChanged);
        }
    }
    DockPanels::syncRunnerActions(MainWindowViewHost::of(this));
    applyPanelVisibility();
    applyDockLayout();
}

QString MainWindow::dockLayoutText() const { return dockPanels().layoutText(); }
QString MainWindow::dockProbeLine() const { return dockPanels().probeLine(); }
void MainWindow::storeDockLayout() { dockPanels().storeLayout(); }
void MainWindow::applyDockLayout() { dockPanels().applyLayout(); }
void MainWindow::applyDockLayoutOf(const QString &name, QToolBar *toolBar) { dockPanels().applyLayoutOf(name, toolBar); }
void MainWindow::applyDockSpec(QToolBar *toolBar, const QString &spec) { dockPanels().applyEntry(toolBar, spec); }
QToolBar *MainWindow::dockToolBar(const QString &name) const { return dockPanels().toolBar(name); }
void MainWindow::on_actionShowNavigPanel_triggered() { dockPanels().showNavigPanel(); }
void MainWindow::on_actionShowQuickLaunchPanel_triggered() { dockPanels().showQuickLaunchPanel(); }
void MainWindow::on_actionShowTrashPanel_triggered() { dockPanels().showTrashPanel(); }
void MainWindow::on_actionShowGraphicsToolBar_triggered() { dockPanels().showGraphicsToolBar(); }
void MainWindow::on_actionShowColPalToolBar_triggered() { dockPanels().showColPalToolBar(); }
void MainWindow::on_actionShowPropPanel_triggered() {}
void MainWindow::applyPanelVisibility() { dockPanels().applyVisibility(); }
void MainWindow::setPanelsShown(bool shown) { dockPanels().setPanelsShown(shown); }
bool MainWindow::isPreviewDockPinned() const { return dockPanels().isPreviewDockPinned(); }
bool MainWindow::togglePreviewDockPinned() { return dockPanels().togglePreviewDockPinned(); }
bool MainWindow::isPreviewDockShown() const { return DockPanels::isPreviewDockShown(); }
void MainWindow::setPreviewDockShown(bool shown) { dockPanels().setPreviewDockShown(shown); }
void MainWindow::on_actionShowPreviewDock_triggered() { dockPanels().showPreviewDock(); }
void MainWindow::on_actionShowPagePreviews_triggered() { dockPanels().showPagePreviews(); }
void MainWindow::on_actionShowMediaPreviews_triggered() { dockPanels().showMediaPreviews(); }
void MainWindow::on_actionShowAlbums_triggered() { dockPanels().showAlbums(); }
void MainWindow::followPointerAtRightEdge(const QPoint &position) { dockPanels().followPointerAtRightEdge(position); }
void MainWindow::placeNavigBarOnOwnLine(bool ownLine) { dockPanels().placeNavigBarOnOwnLine(ownLine); }
bool MainWindow::toggleTabletToolBar() { return dockPanels().toggleTabletToolBar(); }
bool MainWindow::gotoJumpTarget(int target) { return dockPanels().gotoJumpTarget(target); }
void MainWindow::on_actionGotoPage_triggered() { dockPanels().gotoPage(); }
void MainWindow::on_actionSetPref_triggered() { dockPanels().setPreferences(); }
void MainWindow::applyDockedChapLabel(bool pageShown) { chapterLabel().applyDocked(pageShown); }

// One PageView has to serve all calls, because it carries state from a command to the queued slot
// that follows: the fit in force with its scale, and the flags that keep a follow-up step from
// being queued twice. It holds the two hosts as plain pointers, so they must outlive its use.
PageView &MainWindow::pageView() const
{
    if (!m_pageView) {
        auto *window = const_cast<MainWindow *>(this);
        m_pageView = std::make_unique<PageView>(MainWindowPanelHost::of(window), MainWindowViewHost::of(window));
    }
    return *m_pageView;
}

double MainWindow::clampZoomFactor(double factor) { return PageView::clampZoomFactor(factor); }
void MainWindow::markZoomedIn() { pageView().markZoomedIn(); }
// Goes in a pair with endViewZoom. The start takes the render hints from the web views and ends
// the fit in force; the end queues slot_zoomingFinished, which gives the hints back, so a start
// without an end leaves them off until a later zoom queues it.
void MainWindow::beginViewZoom() { pageView().beginViewZoom(); }
void MainWindow::endViewZoom() { pageView().endViewZoom(); }
void MainWindow::on_actionZoomIn_triggered() { pageView().zoomIn(); }
void MainWindow::on_actionZoomOut_triggered() { pageView().zoomOut(); }
void MainWindow::zoomBy(double factor) { pageView().zoomBy(factor); }
// Also invoked by its name as a string, so it must stay a slot with this spelling. It is queued
// again as long as restoreWebViewRenderHints answers true, which leaves the event loop room
// between the web views; then the flag is cleared and the next zoom may queue it anew.
void MainWindow::slot_zoomingFinished() { pageView().zoomingFinished(); }
void MainWindow::refreshAfterZoom() { pageView().refreshAfterZoom(); }
void MainWindow::fitPageToView() { pageView().fitPageToView(); }
// Called for each resize, but only the first in a row queues a fit. The queued step refits only
// when the page scene holds the view, the scale is still the one the fit gave and the contents
// size differs, so a pinch zoom is not undone.
void MainWindow::viewResized() { pageView().viewResized(); }
void MainWindow::followViewSize() { pageView().followViewSize(); }
void MainWindow::on_actionFitToView_triggered() { pageView().fitPageToView(); }
void MainWindow::on_actionFitWidth_triggered() { pageView().fitWidth(); }
void MainWindow::on_actionFitHeight_triggered() { pageView().fitHeight(); }
// Queued by fitPageToView. With the guide lines shown, 15 screen pixels are left for the rulers:
// at scale 0.5 that is 30 page units, so a page 1000 wide is centred on x = (1000 + 30) / 2 - 30 =
// 485 instead of 500.
void MainWindow::slot_centerRespectingGuideLinesRulers() { pageView().centerRespectingGuideLinesRulers(); }

// fitWidth reads the scene y under the view's middle before it scales and sends it here, so the
// page keeps its vertical place while x is centred beside the ruler. The margin is applied without
// looking at the guide lines' action, since fitWidth queues the call only while that is checked.
void MainWindow::slot_centerWidthRespectingGuideLinesRuler(double sceneY)
{
    pageView().centerWidthRespectingGuideLinesRuler(sceneY);
}

// fitHeight queues this with a Q_ARG of type double, matched at run time by slot name and
// parameter type. Changing either here alone still compiles, but the call then fails with no more
// than a runtime warning.
void MainWindow::slot_centerHeightRespectingGuideLinesRuler(double sceneX)
{
    pageView().centerHeightRespectingGuideLinesRuler(sceneX);
}

// Resets the view's transform and does not mark the scene as zoomed in, which zoomTo does. zoomTo
// sets the scale as given, so the 3.0 below is reached although zoomBy stops at 2.4.
void MainWindow::on_actionZoom100_triggered() { pageView().zoom100(); }
void MainWindow::on_actionZoom150_triggered() { pageView().zoomTo(1.5); }
void MainWindow::on_actionZoom200_triggered() { pageView().zoomTo(2.0); }
void MainWindow::on_actionZoom300_triggered() { pageView().zoomTo(3.0); }
void MainWindow::on_actionZoomCustom_triggered() { pageView().zoomCustom(); }
// Mind the one letter between this slot and the next. This one runs on every scroll bar signal,
// moves the aids at once and queues slot_scrollbarsChanged unless one is already waiting; that one
// clears the flag and repaints the scene, so many signals in one pass cost one repaint request.
void MainWindow::slot_scrollbarChanged() { pageView().scrollbarChanged(); }
void MainWindow::slot_scrollbarsChanged() { pageView().scrollbarsChanged(); }
// The kind shown and the kind stored can differ: 9 has no action, so the no-grid action is
// checked, yet with store the current page of an open document keeps 9.
void MainWindow::setGridMode(int kind, bool store) { pageView().setGridMode(kind, store); }
QString MainWindow::gridProbeLine() const { return pageView().gridProbeLine(); }
// The numbers are the positions in PageView's table of grid actions and also what is stored for
// the page, so renumbering them would change what stored pages mean. showGrid stores the kind
// first and then shows the page again.
void MainWindow::on_actionGridNone_triggered() { pageView().showGrid(0); }
void MainWindow::on_actionGridLines_triggered() { pageView().showGrid(1); }
void MainWindow::on_actionGridSquares_triggered() { pageView().showGrid(2); }
void MainWindow::on_actionGridBgCol1_triggered() { pageView().showGrid(3); }
void MainWindow::on_actionGridBgCol2_triggered() { pageView().showGrid(4); }
void MainWindow::on_actionGridBgCol3_triggered() { pageView().showGrid(5); }
void MainWindow::on_actionGridBgCol4_triggered() { pageView().showGrid(6); }
void MainWindow::on_actionShowTextAsImages_triggered() { pageView().showTextAsImages(); }
void MainWindow::on_actionShowStatusBar_triggered() { pageView().showStatusBar(); }
// The page's hidden items are shown while the command is checked; their rows
// stay hidden.
void MainWindow::on_actionShowHiddenItems_triggered()
{
    if (ScrivoScene *scene = pageScene())
        scene->showHiddenItems(form()->actionShowHiddenItems->isChecked());
}
// Player mode: the graphics tool bar offers its no-action button only then;
// the lists show their columns for the mode.
void MainWindow::on_actionModePlayer_triggered()
{
    if (GraphicsToolBar *tools = graphicsTools()) {
        if (form()->actionModePlayer->isChecked())
            tools->showNoActionButton();
        else
            tools->hideNoActionButton();
    }
    for (ShowMediaList *list : searchWindows())
        list->resetToCompactColumns();
    if (NavigPanel *panel = navigPanel())
        panel->playerModeChanged();
}
// Applies the action's check state without storing it; showStatusBar stores the preference first
// and then does the same.
void MainWindow::syncStatusBar() { pageView().syncStatusBar(); }
// Answers the null point when there is no graphics view. Otherwise the middle pixel is mapped to
// the scene: for a viewport of 801 by 601 that is pixel (400, 300).
QPointF MainWindow::viewCenterInScene() const { return pageView().viewCenterInScene(); }

PageAids &MainWindow::pageAids() const
{
    if (!m_pageAids) {
        auto *window = const_cast<MainWindow *>(this);
        // The form pointer is taken as it is at this first call, so the form must exist by then.
        // The callback leads back to the fit: while another scene holds the view, followViewSize
        // leaves the page alone, so the size has to be looked at again once the page scene
        // returns.
        m_pageAids = std::make_unique<PageAids>(MainWindowPanelHost::of(window), m_form,
                                                [window] { window->viewResized(); });
    }
    return *m_pageAids;
}

void MainWindow::on_actionShowMarker_triggered() { pageAids().showMarker(); }
void MainWindow::on_actionShowRuler_triggered() { pageAids().showRuler(); }
void MainWindow::on_actionShowTrigRuler_triggered() { pageAids().showTrigRuler(); }
void MainWindow::on_actionShowProtractor_triggered() { pageAids().showProtractor(); }
// Unlike triggered, toggled is also sent when code changes the check state, so this slot runs then
// too. It gets the new state as its argument, where the aid slots above leave the reading of it to
// PageAids.
void MainWindow::slot_actionShowCompass_toggled(bool checked) { pageAids().showCompass(checked); }
void MainWindow::on_actionShowGeomTools_triggered() { pageAids().showGeomTools(); }
// sender() is valid only while a signal is being delivered to this window; called from plain code,
// the slot would pass null on as the action.
void MainWindow::on_actionToolTipsMode_triggered() { pageAids().toggleToolTipsMode(qobject_cast<QAction *>(sender())); }
void MainWindow::slot_hideMarker() { pageAids().hideMarker(); }
void MainWindow::slot_hideRuler() { pageAids().hideRuler(); }
void MainWindow::slot_hideTrigRuler() { pageAids().hideTrigRuler(); }
void MainWindow::slot_hideProtractor() { pageAids().hideProtractor(); }
void MainWindow::showMarkerAt(const AidPlacement &place) { pageAids().showMarkerAt(place); }
void MainWindow::showRulerAt(const AidPlacement &place) { pageAids().showRulerAt(place); }
void MainWindow::showTrigRulerAt(const AidPlacement &place) { pageAids().showTrigRulerAt(place); }
void MainWindow::showProtractorAt(const AidPlacement &place) { pageAids().showProtractorAt(place); }
void MainWindow::showCompassAt(const AidPlacement &place) { pageAids().showCompassAt(place); }
QAction *MainWindow::ensureCompassAction() { return pageAids().ensureCompassAction(); }
// Needs no PageAids object, while ensureCompassAction builds one on the way if there is none.
QAction *MainWindow::existingCompassAction() { return PageAids::existingCompassAction(); }
void MainWindow::on_actionShowGuideLines_triggered() { pageAids().showGuideLines(); }
void MainWindow::applyGuideLines() { pageAids().applyGuideLines(); }
void MainWindow::on_actionShowOverstrike_triggered() { pageAids().showOverstrike(); }

bool MainWindow::isOverstrikeOn() const { return pageAids().isOverstrikeOn(); }
void MainWindow::on_actionUseShade_triggered() { pageAids().useShade(); }
bool MainWindow::isShadeOn() const { return pageAids().isShadeOn(); }
void MainWindow::on_actionShowColPal_triggered() { pageAids().showColPal(); }
void MainWindow::showColPalAt(int x, int y) { pageAids().showColPalAt(x, y); }

void MainWindow::setColPalChecked(bool checked)
{
    // The palette goes with the page scene, also while the window is taken down.
    if (m_form)
        pageAids().setColPalChecked(checked);
}

void MainWindow::penColorToColorToolBar(const QColor &colour) { pageAids().penColorToColorToolBar(colour); }
void MainWindow::brushColorToColorToolBar(const QColor &colour) { pageAids().brushColorToColorToolBar(colour); }
void MainWindow::slot_openLink(const QUrl &url) { PageAids::openLink(url); }
void MainWindow::on_actionSrc2_triggered() { showActPage(); }
void MainWindow::slot_userLayersChanged() { showActPage(); }
void MainWindow::on_actionAnonymLayer_triggered() { slot_userLayersChanged(); }
void MainWindow::refreshCurrentPageIfShown() { pageAids().refreshCurrentPageIfShown(); }
void MainWindow::setViewScene(QGraphicsScene *scene) { pageAids().setViewScene(scene); }
void MainWindow::restoreMainScene() { pageAids().restoreMainScene(); }

DetailWindows &MainWindow::detailWindows() const
{
    if (!m_detailWindows) {
        auto *window = const_cast<MainWindow *>(this);
        m_detailWindows =
            std::make_unique<DetailWindows>(MainWindowPanelHost::of(window), MainWindowViewHost::of(window));
    }
    return *m_detailWindows;
}

void MainWindow::showItemDetail(GraphicsFileItem *item) { detailWindows().showItemDetail(item); }
void MainWindow::showItemDetail(QGraphicsItem *item) { detailWindows().showItemDetail(item); }
void MainWindow::showItemDetailForValues(const ItemDetailValues &values) { detailWindows().showItemDetailForValues(values); }

void MainWindow::showItemDetailEntries(const QList<QList<QPair<int, int>>> &descriptions, int index)
{
    detailWindows().showItemDetailEntries(descriptions, index);
}

void MainWindow::showGroupDetail(ItemGroup *group) { detailWindows().showGroupDetail(group); }
void MainWindow::showGroupDetailById(int groupId) { detailWindows().showGroupDetailById(groupId); }
void MainWindow::showPixmapDetail(const QPixmap &pixmap, const QString &title, const QList<SvgTextFragment> &texts,
                                  const QTransform &textTransform)
{
    // Called on the class, so showing a plain picture neither needs nor builds the DetailWindows
    // object.
    DetailWindows::showPixmapDetail(pixmap, title, texts, textTransform);
}
void MainWindow::groupDetailClosed(int groupId) { detailWindows().groupDetailClosed(groupId); }
void MainWindow::closeDetailWindows() { detailWindows().closeAll(); }
bool MainWindow::hasDetailWindows() const { return detailWindows().hasDetailWindows(); }
QList<ShowGroupDetail *> MainWindow::groupDetailWindows() const { return detailWindows().groupDetailWindows(); }
ShowGroupDetail *MainWindow::groupDetailWindow(int groupId) const { return detailWindows().groupDetailWindow(groupId); }
void MainWindow::registerItemDetail(ShowItemDetail *window) { detailWindows().registerItemDetail(window); }
void MainWindow::unregisterItemDetail(ShowItemDetail *window) { detailWindows().unregisterItemDetail(window); }
QList<ShowItemDetail *> MainWindow::itemDetailWindows() const { return detailWindows().itemDetailWindows(); }
FreeHandScene *MainWindow::detailScene() const { return detailWindows().detailScene(); }
QSet<int> MainWindow::visibleItemIds() const { return detailWindows().visibleItemIds(); }
bool MainWindow::mainSceneShown() const { return detailWindows().mainSceneShown(); }
void MainWindow::mediaDownloaded(int id, bool refreshItem) { detailWindows().mediaDownloaded(id, refreshItem); }
DetailDialog *MainWindow::lastActiveDetail() const { return detailWindows().lastActiveDetail(); }
void MainWindow::setLastActiveDetail(DetailDialog *window) { detailWindows().setLastActiveDetail(window); }
void MainWindow::clearLastActiveDetail(DetailDialog *window) { detailWindows().clearLastActiveDetail(window); }
DetailDialog *MainWindow::detailWindowInUse() const { return detailWindows().detailWindowInUse(); }
void MainWindow::slot_windowRecentlyActivated() { windowActivated = false; }
DetailDialog *MainWindow::detailWindowToClose() const { return detailWindows().detailWindowToClose(); }
QRect MainWindow::detailScreenRect() const { return detailWindows().detailScreenRect(); }

// Built on first use like the other helpers and kept by the window, so that page switches, resets
// and history calls all meet the same object and whatever it remembers between them.
Navigation &MainWindow::navigation() const
{
    if (!m_navigation) {
        auto *window = const_cast<MainWindow *>(this);
        m_navigation = std::make_unique<Navigation>(MainWindowPanelHost::of(window), MainWindowViewHost::of(window));
    }
    return *m_navigation;
}

void MainWindow::on_actionNextPage_triggered() { navigation().nextPage(); }
void MainWindow::on_actionPrevPage_triggered() { navigation().prevPage(); }
// The command itself asks for the pages to be refreshed; other callers of the slot choose through
// the argument.
void MainWindow::on_actionResetActPage_triggered() { slot_resetActPage(true); }

void MainWindow::slot_resetActPage(bool refreshPages)
{
    navigation().resetActPage(refreshPages);
}

bool MainWindow::gotoPageById(int pageId) { return navigation().gotoPageById(pageId); }
void MainWindow::queuePageSwitch(int ord) { navigation().queuePageSwitch(ord); }
void MainWindow::slot_setCurrentPageIdForce(int pageId) { navigation().setCurrentPageIdForce(pageId); }
void MainWindow::showCurrentPage() { navigation().showCurrentPage(); }
void MainWindow::onPageShown() { navigation().onPageShown(); }
int MainWindow::pageHistoryBack() { return navigation().pageHistoryBack(); }
void MainWindow::resetPageHistory() { navigation().resetPageHistory(); }
void MainWindow::prunePageHistory() { navigation().prunePageHistory(); }

} // namespace zt
