// The window's members of the view and tool-bar commands that stay on the
// class: the slots the form's actions and the program tests call by name, and
// the members other code calls on the window, each a forwarder into the class
// or functions of mainwindow/view/ and mainwindow/toolbars/ that do the work.

#include "mainwindow/mainwindow.h"

#include "mainwindow/mainwindowform.h"
#include "mainwindow/mainwindowpagehost.h"
#include "mainwindow/mainwindowpanelhost.h"
#include "mainwindow/toolbars/geomtoolbar.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/toolbars/macrorecbar.h"
#include "mainwindow/view/chapterlabel.h"
#include "mainwindow/view/customframe.h"
#include "mainwindow/view/enginewarmup.h"
#include "mainwindow/view/pageaids.h"
#include "scene/loading/pageloader.h"

namespace zt {

// The page host is looked up among the window's child objects on every call, so no stored pointer
// can go stale. The answer is null as long as no such child exists, and callers have to check for
// that.
ScrivoScene *MainWindow::pageScene() const
{
    auto *pageHost = findChild<MainWindowPageHost *>();
    return pageHost ? pageHost->pageScene() : nullptr;
}

// The graphics tool bar keeps the tool; it tells the page scene of the change.
void MainWindow::selectToolById(int tool)
{
    // Tool ids run from 0 to 17. An id of -1 or 18 is dropped without a message and the present
    // tool stays, as does a call that comes before the graphics tool bar is made.
    if (tool < 0 || tool > 17 || !m_graphicsTools)
        return;
    m_graphicsTools->selectTool(tool);
}

QRect MainWindow::freeScreenRect(const QRect &preferred, double aspect, int minWidth, int minHeight) const
{
    // Call this only while the window has its form, since four of the panels are read through it.
    // The bars made later by their commands may still be null, so the list can hold null entries.
    const QList<QWidget *> panels = {m_form->tabletToolBar, m_form->graphicsToolBar, m_form->colPalToolBar,
                                     m_form->navigPanel,    geomToolBar(),           propPanelBar,
                                     macroRecToolBar};
    // Without a page view the window itself is the anchor. The cast is needed because this method
    // is const while the anchor is a plain QWidget pointer.
    QWidget *anchor = m_view ? m_view : const_cast<MainWindow *>(this);
    return freeRectBesidePanels(panels, anchor, preferred, aspect, minWidth, minHeight);
}

CustomWindow *MainWindow::showInCustomWindow(QWidget *dialog, bool fit, const QString &title)
{
    // Maximised or full screen, the frame goes beside the panels.
    std::function<QRect(const QRect &, double)> freeArea;
    // In a normal window freeArea stays an empty std::function, and calling an empty one throws
    // std::bad_function_call, so it has to be tested before use. The two zeros ask for no minimum
    // width or height.
    if (isMaximized() || isFullScreen())
        freeArea = [this](const QRect &desktop, double aspect) { return freeScreenRect(desktop, aspect, 0, 0); };
    return showInCustomFrame(dialog, fit, title, freeArea);
}

void MainWindow::warmUpPageEngine() { warmUpEngineForNearPages(); }

void MainWindow::on_actionStartMacroRec_triggered()
{
    // The result must be stored back, because the stop command and freeScreenRect find the bar
    // through this member.
    macroRecToolBar = showMacroRecToolBar(this, macroRecToolBar, m_form->actionStartMacroRec2);
}

void MainWindow::on_actionStopMacroRec_triggered()
{
    stopMacroRecording(this, macroRecToolBar, m_form->actionStartMacroRec2, m_form->actionStopMacroRec);
}

ChapterLabel &MainWindow::chapterLabel()
{
    // The label is made at first use and then kept by the window, so the first call needs the form
    // for its navigPanel.
    if (!m_chapterLabel)
        m_chapterLabel = std::make_unique<ChapterLabel>(MainWindowPanelHost::of(this), m_form->navigPanel);
    return *m_chapterLabel;
}

void MainWindow::updateChapterLabel() { chapterLabel().update(); }
void MainWindow::createDockedChapLabel() { chapterLabel().createDocked(); }
void MainWindow::deleteDockedChapLabel()
{
    // Tested directly instead of through chapterLabel(), which would make a label just to delete
    // its docked part.
    if (m_chapterLabel)
        m_chapterLabel->deleteDocked();
}

DockedChapLabel *MainWindow::dockedChapLabel() const
{
    return m_chapterLabel ? m_chapterLabel->docked() : nullptr;
}

PageAids &MainWindow::pageAids() const
{
    // Made at first use even from const queries such as isOverstrikeOn(), so a mere question can
    // build the object. The callback holds a bare window pointer, which fits because the window
    // owns the PageAids.
    if (!m_pageAids) {
        auto *window = const_cast<MainWindow *>(this);
        m_pageAids = std::make_unique<PageAids>(MainWindowPanelHost::of(window), m_form,
                                                [window] { window->viewResized(); });
    }
    return *m_pageAids;
}

void MainWindow::on_actionShowMarker_triggered() { pageAids().showMarker(); }
void MainWindow::on_actionShowRuler_triggered() { pageAids().showRuler(); }
void MainWindow::on_actionShowTrigRuler_triggered() { pageAids().showTrigRuler(); }
void MainWindow::on_actionShowProtractor_triggered() { pageAids().showProtractor(); }
void MainWindow::slot_actionShowCompass_toggled(bool checked) { pageAids().showCompass(checked); }
void MainWindow::on_actionShowGeomTools_triggered() { pageAids().showGeomTools(); }
// sender() must be read here, in the slot the signal reached. Called directly rather than by a
// signal, the slot passes null.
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
// A static call, so unlike ensureCompassAction() it does not build the PageAids.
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
// The news window connects to this slot by its text signature, so a rename still compiles but the
// connection fails at run time.
void MainWindow::slot_openLink(const QUrl &url) { PageAids::openLink(url); }
void MainWindow::on_actionSrc2_triggered() { showActPage(); }
void MainWindow::slot_userLayersChanged() { showActPage(); }
// Goes through the layer slot, so whatever is added there applies to this action too.
void MainWindow::on_actionAnonymLayer_triggered() { slot_userLayersChanged(); }
void MainWindow::refreshCurrentPageIfShown() { pageAids().refreshCurrentPageIfShown(); }
void MainWindow::setViewScene(QGraphicsScene *scene) { pageAids().setViewScene(scene); }
void MainWindow::restoreMainScene() { pageAids().restoreMainScene(); }

} // namespace zt
