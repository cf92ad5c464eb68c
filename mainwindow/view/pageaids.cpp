// The window's switches of what lies over the page: the drawing aids (marker,
// rulers, protractor, compass), the guide lines, the highlighting of active
// areas, the shade and the floating colour palette, and the small commands that
// show the current page again or open a link. Each reads or sets the check state
// of its action first and then tells the page scene, so menu and page agree.

#include "mainwindow/view/pageaids.h"

#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "config/userpreffunctions.h"
#include "dialogs/guides/tooltipsmodeguidepost.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "scene/aids/aidplacement.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QDesktopServices>
#include <QGraphicsView>
#include <QIcon>
#include <QPointer>
#include <QScrollBar>
#include <QTransform>
#include <QBrush>
#include <QUrl>

namespace zt {

namespace {

// One compass command for the life of the process.
QPointer<QAction> mainwindowaidsCompassAction;

// Set when the current page was to be shown again while another scene held the view.
bool mainwindowaidsRefreshPending = false;

// The page view's state while another scene holds the view.
struct MainwindowaidsSavedView {
    QTransform transform;
    // The scroll values only fit together with the transform above, because the scroll bar ranges
    // follow from the zoom. Save and restore them as one set.
    int horizontal = 0;
    int vertical = 0;
    QBrush background;
};
// One copy for the whole process: setViewScene fills it when the page scene leaves the view, and
// restoreMainScene reads it back. Before the first save it holds an identity transform, zero
// scroll values and an empty brush.
MainwindowaidsSavedView mainwindowaidsSavedView;

} // namespace

// The host and the form are kept as plain pointers and are not owned, so both must outlive this
// object. The callback must not be empty, since restoreMainScene calls it without a check.
PageAids::PageAids(PanelHost *host, Ui_MainWindow *form, std::function<void()> viewResized)
    : m_host(host), m_form(form), m_viewResized(std::move(viewResized))
{
}

// The action's check state must already be the wanted one when this runs; it is read here and not
// changed. Without a page scene nothing happens.
void PageAids::showMarker()
{
    if (ScrivoScene *scene = m_host->pageScene()) {
        if (m_form->actionShowMarker->isChecked())
            scene->showMarker();
        else
            scene->hideMarker();
    }
}

void PageAids::showRuler()
{
    if (ScrivoScene *scene = m_host->pageScene()) {
        if (m_form->actionShowRuler->isChecked())
            scene->showRuler();
        else
            scene->hideRuler();
    }
}

void PageAids::showTrigRuler()
{
    if (ScrivoScene *scene = m_host->pageScene()) {
        if (m_form->actionShowTrigRuler->isChecked())
            scene->showTrigRuler();
        else
            scene->hideTrigRuler();
    }
}

void PageAids::showProtractor()
{
    if (ScrivoScene *scene = m_host->pageScene()) {
        if (m_form->actionShowProtractor->isChecked())
            scene->showProtractor();
        else
            scene->hideProtractor();
    }
}

// The state comes as an argument, unlike for the other aids, because the compass action is not
// part of the form: ensureCompassAction makes it on demand.
void PageAids::showCompass(bool checked)
{
    if (ScrivoScene *scene = m_host->pageScene()) {
        if (checked)
            scene->showCompass();
        else
            scene->hideCompass();
    }
}

void PageAids::showGeomTools()
{
    // The three geometric aids together; marker and compass stay as they are.
    if (m_form->actionShowGeomTools->isChecked()) {
        // Check first, then show: showRuler reads the check state, so in the other order an
        // unchecked ruler would be hidden instead.
        m_form->actionShowRuler->setChecked(true);
        showRuler();
        m_form->actionShowTrigRuler->setChecked(true);
        showTrigRuler();
        m_form->actionShowProtractor->setChecked(true);
        showProtractor();
        return;
    }
    // The hide methods also uncheck the three actions, so the single menu entries agree with the
    // combined one.
    hideRuler();
    hideTrigRuler();
    hideProtractor();
}

void PageAids::toggleToolTipsMode(QAction *action)
{
    ScrivoScene *scene = m_host->pageScene();
    if (!scene)
        return;
    // The scene's overlay, not the action, decides the direction: any value other than 0 means
    // tool tips are showing and this call ends them.
    if (scene->toolTipOverlay() != 0) {
        scene->setToolTipOverlay(0);
        if (action)
            action->setChecked(false);
        return;
    }
    // A preference of 0 means no fixed mode, so the user is asked each time. With 0 stored and 1
    // chosen in the dialog, showAllToolTips runs; with 2 stored, no dialog appears and the overlay
    // becomes 2. The choice is not written back to the preferences here.
    int mode = prefs().toolTipsMode;
    if (mode == 0) {
        ToolTipsModeGuidepost guidepost(dialogParentWindow());
        if (execModalDialog(&guidepost) != QDialog::Accepted)
            return;
        mode = guidepost.chosenMode();
    }
    if (mode == 1)
        scene->showAllToolTips();
    else
        scene->setToolTipOverlay(2);
    if (action)
        action->setChecked(true);
    if (auto *view = qobject_cast<QGraphicsView *>(m_host->view()))
        view->viewport()->update();
}

// Unlike showMarker this sets the action itself, so callers other than the menu can use it. The
// action is unchecked even when there is no page scene.
void PageAids::hideMarker()
{
    m_form->actionShowMarker->setChecked(false);
    if (ScrivoScene *scene = m_host->pageScene())
        scene->hideMarker();
}

void PageAids::hideRuler()
{
    m_form->actionShowRuler->setChecked(false);
    if (ScrivoScene *scene = m_host->pageScene())
        scene->hideRuler();
}

void PageAids::hideTrigRuler()
{
    m_form->actionShowTrigRuler->setChecked(false);
    if (ScrivoScene *scene = m_host->pageScene())
        scene->hideTrigRuler();
}

void PageAids::hideProtractor()
{
    m_form->actionShowProtractor->setChecked(false);
    if (ScrivoScene *scene = m_host->pageScene())
        scene->hideProtractor();
}

// Each of the placing methods passes on only the parts of the placement its aid uses: here the
// pivot, angle and length, for the ruler also the scale, for the protractor just pivot and angle.
void PageAids::showMarkerAt(const AidPlacement &place)
{
    m_form->actionShowMarker->setChecked(true);
    if (ScrivoScene *scene = m_host->pageScene())
        scene->showMarkerAt(place.pivot.x(), place.pivot.y(), place.angle, place.length);
}

void PageAids::showRulerAt(const AidPlacement &place)
{
    m_form->actionShowRuler->setChecked(true);
    if (ScrivoScene *scene = m_host->pageScene())
        scene->showRulerAt(place.pivot.x(), place.pivot.y(), place.angle, place.scale, place.length);
}

void PageAids::showTrigRulerAt(const AidPlacement &place)
{
    m_form->actionShowTrigRuler->setChecked(true);
    if (ScrivoScene *scene = m_host->pageScene())
        scene->showTrigRulerAt(place.pivot.x(), place.pivot.y(), place.angle, place.scale);
}

void PageAids::showProtractorAt(const AidPlacement &place)
{
    m_form->actionShowProtractor->setChecked(true);
    if (ScrivoScene *scene = m_host->pageScene())
        scene->showProtractorAt(place.pivot.x(), place.pivot.y(), place.angle);
}

void PageAids::showCompassAt(const AidPlacement &place)
{
    QAction *action = ensureCompassAction();
    // Checking the action shows the compass through its toggle; the placing follows.
    action->setChecked(true);
    ScrivoScene *scene = m_host->pageScene();
    if (!scene)
        return;
    // A height of 0 stands for a placement without one, and the call without a height is used.
    if (place.height != 0)
        scene->showCompassAtWithHeight(place.pivot.x(), place.pivot.y(), place.angle, place.length, place.height);
    else
        scene->showCompassAt(place.pivot.x(), place.pivot.y(), place.angle, place.length);
}

// Makes the action at the first call and returns the same one afterwards. The window is its parent
// and deletes it; the QPointer then turns null, so a later call would make a new action rather
// than return a dangling pointer.
QAction *PageAids::ensureCompassAction()
{
    if (mainwindowaidsCompassAction)
        return mainwindowaidsCompassAction;
    QMainWindow *window = m_host->mainWindow();
    auto *action = new QAction(QIcon(QStringLiteral(":/panel/resources/images/compass.png")), QString(), window);
    action->setToolTip(QCoreApplication::translate("zt::MainWindow", "Kružítko"));
    action->setCheckable(true);
    // The compass's close mark finds it by this name.
    action->setObjectName(QStringLiteral("compassAction"));
    // The slot is connected by its text because only a QMainWindow pointer is at hand. Renaming
    // the slot still compiles, but the connection then fails at run time.
    QObject::connect(action, SIGNAL(toggled(bool)), window, SLOT(slot_actionShowCompass_toggled(bool)));
    mainwindowaidsCompassAction = action;
    return action;
}

// Null until ensureCompassAction has run, so callers can ask for the action without creating it.
QAction *PageAids::existingCompassAction()
{
    return mainwindowaidsCompassAction;
}

void PageAids::showGuideLines()
{
    setShowGuideLines(m_form->actionShowGuideLines->isChecked());
    applyGuideLines();
}

// Reads the action, not the stored setting, so it can also be called alone to bring the scene in
// line with the menu.
void PageAids::applyGuideLines()
{
    ScrivoScene *scene = m_host->pageScene();
    if (!scene)
        return;
    if (m_form->actionShowGuideLines->isChecked())
        scene->showGuideLines(qobject_cast<QGraphicsView *>(m_host->view()));
    else
        scene->hideGuideLines();
}

// Only the setting changes here; the scene is not told.
void PageAids::showOverstrike()
{
    setShowOverstrike(m_form->actionShowOverstrike->isChecked());
}

bool PageAids::isOverstrikeOn() const
{
    return m_form->actionShowOverstrike->isChecked();
}

void PageAids::useShade()
{
    const bool on = m_form->actionUseShade->isChecked();
    setUseShade(on);
    if (ScrivoScene *scene = m_host->pageScene())
        scene->shadeActionToggled(on);
}

bool PageAids::isShadeOn() const
{
    return m_form->actionUseShade->isChecked();
}

void PageAids::showColPal()
{
    ScrivoScene *scene = m_host->pageScene();
    if (!scene)
        return;
    if (m_form->actionShowColPal->isChecked())
        scene->showColorPalette();
    else
        scene->removeColorPalette();
}

// The position counts only while the action is checked; otherwise the palette is removed and x and
// y are ignored.
void PageAids::showColPalAt(int x, int y)
{
    ScrivoScene *scene = m_host->pageScene();
    if (!scene)
        return;
    if (m_form->actionShowColPal->isChecked())
        scene->showColorPaletteAt(x, y);
    else
        scene->removeColorPalette();
}

void PageAids::setColPalChecked(bool checked)
{
    m_form->actionShowColPal->setChecked(checked);
}

void PageAids::penColorToColorToolBar(const QColor &colour)
{
    if (ColPalToolBarMainWindow *colours = m_host->colPalToolBar())
        colours->setPenColor(colour);
}

void PageAids::brushColorToColorToolBar(const QColor &colour)
{
    if (ColPalToolBarMainWindow *colours = m_host->colPalToolBar())
        colours->setBrushColor(colour);
}

void PageAids::openLink(const QUrl &url)
{
    // Web and mail addresses go to the desktop's handler; anything else is
    // opened only when the user agrees.
    const QString scheme = url.scheme().toLower();
    // An address without a scheme, such as "page.html", also leads to the question. The address is
    // escaped so that markup in it appears as plain text, and No is the default button.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) {
        if (modalQuestion(dialogParentWindow(), QCoreApplication::translate("zt::MainWindow", "Otevřít odkaz"),
                          QCoreApplication::translate("zt::MainWindow", "Otevřít adresu %1?")
                              .arg(url.toDisplayString().toHtmlEscaped()),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    QDesktopServices::openUrl(url);
}

// While another scene holds the view the request is only remembered, and restoreMainScene carries
// it out. Several requests in that time lead to one refresh.
void PageAids::refreshCurrentPageIfShown()
{
    ScrivoFile *document = currentDocument();
    auto *view = qobject_cast<QGraphicsView *>(m_host->view());
    if (!document || !document->isOpen() || !view)
        return;
    if (view->scene() == m_host->pageScene()) {
        mainwindowaidsRefreshPending = false;
        showActPage();
    } else {
        mainwindowaidsRefreshPending = true;
    }
}

void PageAids::setViewScene(QGraphicsScene *scene)
{
    auto *view = qobject_cast<QGraphicsView *>(m_host->view());
    if (!view)
        return;
    // Saved only when the page scene is leaving. When one foreign scene replaces another, the
    // view's state belongs to the first of them and must not overwrite the page's. It has to be
    // read before setScene and resetTransform change it.
    if (view->scene() == m_host->pageScene()) {
        mainwindowaidsSavedView.transform = view->transform();
        mainwindowaidsSavedView.horizontal = view->horizontalScrollBar()->value();
        mainwindowaidsSavedView.vertical = view->verticalScrollBar()->value();
        mainwindowaidsSavedView.background = view->backgroundBrush();
    }
    view->setScene(scene);
    view->resetTransform();
    view->setBackgroundBrush(Qt::NoBrush);
}

void PageAids::restoreMainScene()
{
    auto *view = qobject_cast<QGraphicsView *>(m_host->view());
    ScrivoScene *scene = m_host->pageScene();
    if (!view || !scene)
        return;
    view->setScene(scene);
    // The transform comes before the scroll values, because it sets the scroll ranges and a value
    // outside the range is clamped. The false replaces the view's transform instead of multiplying
    // into it.
    view->setTransform(mainwindowaidsSavedView.transform, false);
    view->horizontalScrollBar()->setValue(mainwindowaidsSavedView.horizontal);
    view->verticalScrollBar()->setValue(mainwindowaidsSavedView.vertical);
    view->setBackgroundBrush(mainwindowaidsSavedView.background);
    scene->fitAidsToView(view);
    // This must follow setScene: with the other scene still in the view, the call would only mark
    // the refresh as pending again.
    if (mainwindowaidsRefreshPending)
        refreshCurrentPageIfShown();
    // The view may have changed its size meanwhile.
    m_viewResized();
}

} // namespace zt
