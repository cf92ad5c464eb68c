// The window's switches of what lies over the page: the drawing aids (marker,
// rulers, protractor, compass), the guide lines, the highlighting of active
// areas, the shade and the floating colour palette, and the small commands that
// show the current page again or open a link. Each reads or sets the check state
// of its action first and then tells the page scene, so menu and page agree.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "config/userpreffunctions.h"
#include "dialogs/guides/tooltipsmodeguidepost.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QDesktopServices>
#include <QGraphicsView>
#include <QIcon>
#include <QPointer>
#include <QScrollBar>
#include <QTransform>
#include <QBrush>
#include <QGraphicsView>
#include <QUrl>

namespace zt {

namespace {

// One compass command for the life of the process.
QPointer<QAction> mainwindowaidsCompassAction;

// Set when the current page was to be shown again while another scene held the view.
bool mainwindowaidsRefreshPending = false;

// The page view's state while another scene holds the view.
struct MainwindowaidsSavedView {
    // The zoom of the page view; setViewScene resets it for the other scene, so it has to be kept
    // here.
    QTransform transform;
    int horizontal = 0;
    int vertical = 0;
    QBrush background;
};
// One state for the whole process: setViewScene fills it while the page scene is in the view, and
// restoreMainScene reads it back.
MainwindowaidsSavedView mainwindowaidsSavedView;

} // namespace

// Qt has switched the check state before the action reports triggered, so the state read here is
// the new one. setChecked() from code does not report triggered, so code that checks or unchecks
// the action has to tell the scene itself.
void MainWindow::on_actionShowMarker_triggered()
{
    if (ScrivoScene *scene = pageScene()) {
        if (m_form->actionShowMarker->isChecked())
            scene->showMarker();
        else
            scene->hideMarker();
    }
}

void MainWindow::on_actionShowRuler_triggered()
{
    if (ScrivoScene *scene = pageScene()) {
        if (m_form->actionShowRuler->isChecked())
            scene->showRuler();
        else
            scene->hideRuler();
    }
}

void MainWindow::on_actionShowTrigRuler_triggered()
{
    if (ScrivoScene *scene = pageScene()) {
        if (m_form->actionShowTrigRuler->isChecked())
            scene->showTrigRuler();
        else
            scene->hideTrigRuler();
    }
}

void MainWindow::on_actionShowProtractor_triggered()
{
    if (ScrivoScene *scene = pageScene()) {
        if (m_form->actionShowProtractor->isChecked())
            scene->showProtractor();
        else
            scene->hideProtractor();
    }
}

// Tied to toggled and not to triggered, so for the compass a setChecked() from code is enough to
// show or hide it, provided the state really changes.
void MainWindow::slot_actionShowCompass_toggled(bool checked)
{
    if (ScrivoScene *scene = pageScene()) {
        if (checked)
            scene->showCompass();
        else
            scene->hideCompass();
    }
}

void MainWindow::on_actionShowGeomTools_triggered()
{
    // The three geometric aids together; marker and compass stay as they are.
    if (m_form->actionShowGeomTools->isChecked()) {
        // setChecked() does not run the triggered slot, so each slot is called by hand after its
        // action is checked. The order matters: the slot reads the check state to decide between
        // showing and hiding.
        m_form->actionShowRuler->setChecked(true);
        on_actionShowRuler_triggered();
        m_form->actionShowTrigRuler->setChecked(true);
        on_actionShowTrigRuler_triggered();
        m_form->actionShowProtractor->setChecked(true);
        on_actionShowProtractor_triggered();
        return;
    }
    // These slots uncheck and hide in one step, and are also right for an aid that was already
    // off.
    slot_hideRuler();
    slot_hideTrigRuler();
    slot_hideProtractor();
}

void MainWindow::on_actionToolTipsMode_triggered()
{
    // Null when the slot is called directly and not through an action's signal; the check marks
    // are then left alone.
    auto *action = qobject_cast<QAction *>(sender());
    ScrivoScene *scene = pageScene();
    if (!scene)
        return;
    // Any overlay that is on is switched off first, whatever its mode, so the command works as a
    // toggle and asks nothing on the way out.
    if (scene->toolTipOverlay() != 0) {
        scene->setToolTipOverlay(0);
        if (action)
            action->setChecked(false);
        return;
    }
    // A stored mode of 0 means that none is settled, so the user is asked each time the overlay is
    // switched on. Cancelling the dialog leaves the overlay off.
    int mode = prefs().toolTipsMode;
    if (mode == 0) {
        ToolTipsModeGuidepost guidepost(dialogParentWindow());
        if (execModalDialog(&guidepost) != QDialog::Accepted)
            return;
        mode = guidepost.chosenMode();
    }
    // Mode 1 goes through showAllToolTips(); every other value ends as overlay 2.
    if (mode == 1)
        scene->showAllToolTips();
    else
        scene->setToolTipOverlay(2);
    if (action)
        action->setChecked(true);
    if (auto *view = qobject_cast<QGraphicsView *>(m_view))
        view->viewport()->update();
}

// Unchecks the action even when there is no page scene, so the menu does not claim an aid that
// cannot be there. The ruler, triangle and protractor slots below follow the same pattern.
void MainWindow::slot_hideMarker()
{
    m_form->actionShowMarker->setChecked(false);
    if (ScrivoScene *scene = pageScene())
        scene->hideMarker();
}

void MainWindow::slot_hideRuler()
{
    m_form->actionShowRuler->setChecked(false);
    if (ScrivoScene *scene = pageScene())
        scene->hideRuler();
}

void MainWindow::slot_hideTrigRuler()
{
    m_form->actionShowTrigRuler->setChecked(false);
    if (ScrivoScene *scene = pageScene())
        scene->hideTrigRuler();
}

void MainWindow::slot_hideProtractor()
{
    m_form->actionShowProtractor->setChecked(false);
    if (ScrivoScene *scene = pageScene())
        scene->hideProtractor();
}

// Checking the action from code does not run its triggered slot, so the scene gets only the placed
// call and no plain showMarker() before it. Angle and length are used here; scale and height are
// ignored.
void MainWindow::showMarkerAt(const AidPlacement &place)
{
    m_form->actionShowMarker->setChecked(true);
    if (ScrivoScene *scene = pageScene())
        scene->showMarkerAt(place.pivot.x(), place.pivot.y(), place.angle, place.length);
}

// The one aid here that takes both scale and length from the placement.
void MainWindow::showRulerAt(const AidPlacement &place)
{
    m_form->actionShowRuler->setChecked(true);
    if (ScrivoScene *scene = pageScene())
        scene->showRulerAt(place.pivot.x(), place.pivot.y(), place.angle, place.scale, place.length);
}

// Takes the scale but not the length.
void MainWindow::showTrigRulerAt(const AidPlacement &place)
{
    m_form->actionShowTrigRuler->setChecked(true);
    if (ScrivoScene *scene = pageScene())
        scene->showTrigRulerAt(place.pivot.x(), place.pivot.y(), place.angle, place.scale);
}

// Only the pivot and the angle count; scale, length and height are ignored.
void MainWindow::showProtractorAt(const AidPlacement &place)
{
    m_form->actionShowProtractor->setChecked(true);
    if (ScrivoScene *scene = pageScene())
        scene->showProtractorAt(place.pivot.x(), place.pivot.y(), place.angle);
}

void MainWindow::showCompassAt(const AidPlacement &place)
{
    // The compass action is made on demand and may not exist yet, unlike the other aids' actions,
    // which belong to the form.
    QAction *action = ensureCompassAction();
    // Checking the action shows the compass through its toggle; the placing follows.
    action->setChecked(true);
    ScrivoScene *scene = pageScene();
    if (!scene)
        return;
    // A height of 0 stands for none given and picks the call without it.
    if (place.height != 0)
        scene->showCompassAtWithHeight(place.pivot.x(), place.pivot.y(), place.angle, place.length, place.height);
    else
        scene->showCompassAt(place.pivot.x(), place.pivot.y(), place.angle, place.length);
}

QAction *MainWindow::ensureCompassAction()
{
    // The QPointer turns null when the action is deleted, for instance with the window that owns
    // it, so the next call makes a new one instead of returning a dead pointer.
    if (mainwindowaidsCompassAction)
        return mainwindowaidsCompassAction;
    auto *action = new QAction(QIcon(QStringLiteral(":/panel/resources/images/compass.png")), QString(), this);
    action->setToolTip(tr("Kružítko"));
    action->setCheckable(true);
    // The compass's close mark finds it by this name.
    action->setObjectName(QStringLiteral("compassAction"));
    // Connected by text, so the slot's name and its bool parameter are matched only at run time;
    // renaming the slot would still compile and leave the action without effect.
    connect(action, SIGNAL(toggled(bool)), this, SLOT(slot_actionShowCompass_toggled(bool)));
    mainwindowaidsCompassAction = action;
    return action;
}

// Asks without creating: null as long as no compass command was made.
QAction *MainWindow::existingCompassAction()
{
    return mainwindowaidsCompassAction;
}

// The preference is stored before the page is touched, so the choice is kept even when there is no
// page scene.
void MainWindow::on_actionShowGuideLines_triggered()
{
    setShowGuideLines(m_form->actionShowGuideLines->isChecked());
    applyGuideLines();
}

// Reads the action and not the preference, so it can be called at any time to bring a scene into
// line with the menu.
void MainWindow::applyGuideLines()
{
    ScrivoScene *scene = pageScene();
    if (!scene)
        return;
    if (m_form->actionShowGuideLines->isChecked())
        scene->showGuideLines(qobject_cast<QGraphicsView *>(m_view));
    else
        scene->hideGuideLines();
}

// Only the preference is stored; no scene is told here.
void MainWindow::on_actionShowOverstrike_triggered()
{
    setShowOverstrike(m_form->actionShowOverstrike->isChecked());
}

bool MainWindow::isOverstrikeOn() const
{
    return m_form->actionShowOverstrike->isChecked();
}

// The state is read once and given to both the preference and the scene, so the two cannot differ.
// Without a scene only the preference changes.
void MainWindow::on_actionUseShade_triggered()
{
    const bool on = m_form->actionUseShade->isChecked();
    setUseShade(on);
    if (ScrivoScene *scene = pageScene())
        scene->shadeActionToggled(on);
}

bool MainWindow::isShadeOn() const
{
    return m_form->actionUseShade->isChecked();
}

void MainWindow::on_actionShowColPal_triggered()
{
    ScrivoScene *scene = pageScene();
    if (!scene)
        return;
    if (m_form->actionShowColPal->isChecked())
        scene->showColorPalette();
    else
        scene->removeColorPalette();
}

// The point counts only while the action is checked; otherwise the palette is removed and x and y
// are ignored.
void MainWindow::showColPalAt(int x, int y)
{
    ScrivoScene *scene = pageScene();
    if (!scene)
        return;
    if (m_form->actionShowColPal->isChecked())
        scene->showColorPaletteAt(x, y);
    else
        scene->removeColorPalette();
}

// Changes the check mark only: setChecked() does not run the triggered slot, so the scene is not
// asked again to show or remove the palette.
void MainWindow::setColPalChecked(bool checked)
{
    // The palette goes with the page scene, also while the window is taken down.
    if (m_form)
        m_form->actionShowColPal->setChecked(checked);
}

void MainWindow::penColorToColorToolBar(const QColor &colour)
{
    if (ColPalToolBarMainWindow *colours = colPalToolBar())
        colours->setPenColor(colour);
}

void MainWindow::brushColorToColorToolBar(const QColor &colour)
{
    if (ColPalToolBarMainWindow *colours = colPalToolBar())
        colours->setBrushColor(colour);
}

void MainWindow::slot_openLink(const QUrl &url)
{
    // Web and mail addresses go to the desktop's handler; anything else is
    // opened only when the user agrees.
    const QString scheme = url.scheme().toLower();
    // An address without a scheme, or with another one such as file or ftp, takes the question;
    // https passes straight through.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) {
        // The address is escaped because a message box may read its text as rich text, and markup
        // in a link would then change what the user sees. No is the default button, so a hasty
        // Enter opens nothing.
        if (modalQuestion(dialogParentWindow(), tr("Otevřít odkaz"),
                          tr("Otevřít adresu %1?").arg(url.toDisplayString().toHtmlEscaped()),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    QDesktopServices::openUrl(url);
}

void MainWindow::on_actionSrc2_triggered()
{
    showActPage();
}

// The page is shown anew as a whole; the slot is not told which layer changed.
void MainWindow::slot_userLayersChanged()
{
    showActPage();
}

void MainWindow::on_actionAnonymLayer_triggered()
{
    slot_userLayersChanged();
}

// Shows the page only while its own scene is in the view. Otherwise the request is noted, and any
// number of them ends as one refresh when restoreMainScene runs. Without an open document or a
// view nothing happens and the note stays as it was.
void MainWindow::refreshCurrentPageIfShown()
{
    ScrivoFile *document = currentDocument();
    auto *view = qobject_cast<QGraphicsView *>(m_view);
    if (!document || !document->isOpen() || !view)
        return;
    if (view->scene() == pageScene()) {
        mainwindowaidsRefreshPending = false;
        showActPage();
    } else {
        mainwindowaidsRefreshPending = true;
    }
}

void MainWindow::setViewScene(QGraphicsScene *scene)
{
    auto *view = qobject_cast<QGraphicsView *>(m_view);
    if (!view)
        return;
    // Saved only when the page scene is being replaced. A change from one foreign scene to another
    // leaves the saved state alone, so it still describes the page.
    if (view->scene() == pageScene()) {
        mainwindowaidsSavedView.transform = view->transform();
        mainwindowaidsSavedView.horizontal = view->horizontalScrollBar()->value();
        mainwindowaidsSavedView.vertical = view->verticalScrollBar()->value();
        mainwindowaidsSavedView.background = view->backgroundBrush();
    }
    // The view does not take ownership of the scene, so whoever passed it must keep it alive while
    // it is shown.
    view->setScene(scene);
    // The other scene starts unscaled and without the page's background; both come back from the
    // saved state.
    view->resetTransform();
    view->setBackgroundBrush(Qt::NoBrush);
}

// The counterpart of setViewScene, whose saved state it applies. Without a view or a page scene it
// returns at once, and a noted refresh stays noted.
void MainWindow::restoreMainScene()
{
    auto *view = qobject_cast<QGraphicsView *>(m_view);
    ScrivoScene *scene = pageScene();
    if (!view || !scene)
        return;
    view->setScene(scene);
    // False replaces the current transform instead of multiplying it with the saved one.
    view->setTransform(mainwindowaidsSavedView.transform, false);
    // The scroll bars come after the scene and the transform, because these set their ranges and a
    // value outside the range would be cut off.
    view->horizontalScrollBar()->setValue(mainwindowaidsSavedView.horizontal);
    view->verticalScrollBar()->setValue(mainwindowaidsSavedView.vertical);
    view->setBackgroundBrush(mainwindowaidsSavedView.background);
    scene->fitAidsToView(view);
    // Must follow setScene(): refreshCurrentPageIfShown compares the view's scene with the page
    // scene, and before the switch it would only note the refresh again.
    if (mainwindowaidsRefreshPending)
        refreshCurrentPageIfShown();
    // The view may have changed its size meanwhile.
    viewResized();
}

} // namespace zt
