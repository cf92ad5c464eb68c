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

namespace zt {

ScrivoScene *MainWindow::pageScene() const
{
    auto *pageHost = findChild<MainWindowPageHost *>();
    return pageHost ? pageHost->pageScene() : nullptr;
}

// The graphics tool bar keeps the tool; it tells the page scene of the change.
void MainWindow::selectToolById(int tool)
{
    if (tool < 0 || tool > 17 || !m_graphicsTools)
        return;
    m_graphicsTools->selectTool(tool);
}

QRect MainWindow::freeScreenRect(const QRect &preferred, double aspect, int minWidth, int minHeight) const
{
    const QList<QWidget *> panels = {m_form->tabletToolBar, m_form->graphicsToolBar, m_form->colPalToolBar,
                                     m_form->navigPanel,    geomToolBar(),           propPanelBar,
                                     macroRecToolBar};
    QWidget *anchor = m_view ? m_view : const_cast<MainWindow *>(this);
    return freeRectBesidePanels(panels, anchor, preferred, aspect, minWidth, minHeight);
}

CustomWindow *MainWindow::showInCustomWindow(QWidget *dialog, bool fit, const QString &title)
{
    // Maximised or full screen, the frame goes beside the panels.
    std::function<QRect(const QRect &, double)> freeArea;
    if (isMaximized() || isFullScreen())
        freeArea = [this](const QRect &desktop, double aspect) { return freeScreenRect(desktop, aspect, 0, 0); };
    return showInCustomFrame(dialog, fit, title, freeArea);
}

void MainWindow::warmUpPageEngine() { warmUpEngineForNearPages(); }

void MainWindow::on_actionStartMacroRec_triggered()
{
    macroRecToolBar = showMacroRecToolBar(this, macroRecToolBar, m_form->actionStartMacroRec2);
}

void MainWindow::on_actionStopMacroRec_triggered()
{
    stopMacroRecording(this, macroRecToolBar, m_form->actionStartMacroRec2, m_form->actionStopMacroRec);
}

ChapterLabel &MainWindow::chapterLabel()
{
    if (!m_chapterLabel)
        m_chapterLabel = std::make_unique<ChapterLabel>(MainWindowPanelHost::of(this), m_form->navigPanel);
    return *m_chapterLabel;
}

void MainWindow::updateChapterLabel() { chapterLabel().update(); }
void MainWindow::createDockedChapLabel() { chapterLabel().createDocked(); }
void MainWindow::deleteDockedChapLabel()
{
    if (m_chapterLabel)
        m_chapterLabel->deleteDocked();
}

DockedChapLabel *MainWindow::dockedChapLabel() const
{
    return m_chapterLabel ? m_chapterLabel->docked() : nullptr;
}

} // namespace zt
