/*
 * Lets code that knows only the DockHost interface reach the main window's bars, labels and page
 * history. Nothing is cached here: toolbars and the label are fetched from the window at each
 * call, so a caller sees the window's current pointer.
 */
#include "mainwindow/mainwindowdockhost.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowhostchild.h"
#include "mainwindow/navigation/dockedchaplabel.h"
#include "mainwindow/toolbars/geomtoolbar.h"

namespace zt {

// The interface's destructor is defined here, out of line, and the program may hold only this one
// definition.
DockHost::~DockHost() = default;

MainWindowDockHost::MainWindowDockHost(MainWindow *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("MainWindowDockHost"));
}

MainWindowDockHost *MainWindowDockHost::of(MainWindow *window)
{
    return mainWindowHostChild<MainWindowDockHost>(window);
}

DockHost *existingDockHost()
{
    // Without a main window this gives null, as of() does for a null window, so callers must test
    // the result.
    return MainWindowDockHost::of(existingMainWindow());
}

Ui_MainWindow *MainWindowDockHost::form() { return m_window->form(); }
QToolBar *MainWindowDockHost::propPanelBar() { return m_window->propPanelBar; }
QToolBar *MainWindowDockHost::geomToolBar() { return m_window->geomToolBar(); }
QToolBar *MainWindowDockHost::macroRecToolBar() { return m_window->macroRecToolBar; }
void MainWindowDockHost::applyGuideLines() { m_window->applyGuideLines(); }
void MainWindowDockHost::syncStatusBar() { m_window->syncStatusBar(); }
void MainWindowDockHost::applyBasicTools() { m_window->applyBasicTools(); }
void MainWindowDockHost::applyChapterLabel() { m_window->applyDockedChapLabel(false); }

void MainWindowDockHost::setChapterLabelShown(bool shown)
{
    // The window may have no docked label; the request is then dropped and not remembered, so a
    // label made later does not take over the state asked for here.
    DockedChapLabel *label = m_window->dockedChapLabel();
    if (!label)
        return;
    if (shown)
        label->show();
    else
        label->hide();
}

// The history itself stays in the window; the int result is passed on unchanged.
int MainWindowDockHost::pageHistoryBack() { return m_window->pageHistoryBack(); }
void MainWindowDockHost::queuePageSwitch(int ord) { m_window->queuePageSwitch(ord); }

} // namespace zt
