// The window's utility slots: each forwards to the window's UtilityCommands
// (mainwindow/utilities/), made at the window's start with the window's
// UtilityHost. The slots keep their names, as the form's actions, the script
// functions and the program tests call them by name.

#include "mainwindow/mainwindow.h"

#include "mainwindow/utilities/utilitycommands.h"
#include "mainwindow/utilities/utilityhost.h"

#include <QPixmap>

namespace zt {

// The window's side of UtilityHost: each call goes to the window's member of
// the same name.
class MainWindowUtilityHost : public UtilityHost {
public:
    // The window owns the UtilityCommands, which owns this adapter, so the plain pointer back to
    // the window is not owned here.
    explicit MainWindowUtilityHost(MainWindow *window) : m_window(window) {}

    QWidget *window() override { return m_window; }
    Ui_MainWindow *form() override { return m_window->form(); }
    // Read from the window's member at each call, so a tool bar made after this adapter is still
    // found.
    QToolBar *macroRecToolBar() override { return m_window->macroRecToolBar; }
    ScrivoScene *pageScene() override { return m_window->pageScene(); }
    GraphicsToolBar *graphicsTools() override { return m_window->graphicsTools(); }
    bool gotoPageById(int pageId) override { return m_window->gotoPageById(pageId); }
    bool insertSubPage() override { return m_window->insertSubPage(); }
    int insertScriptItem(const QString &script, bool visible) override
    {
        return m_window->insertScriptItem(script, visible);
    }
    void writeStateProbe() override { m_window->writeStateProbe(); }
    void showInCustomWindow(QWidget *content, bool fit, const QString &title) override
    {
        m_window->showInCustomWindow(content, fit, title);
    }

private:
    MainWindow *m_window;
};

// Makes the commands at the first call and hands out the same object afterwards. The unique_ptr
// keeps the ownership, so callers must not hold the reference beyond the window's life.
UtilityCommands &MainWindow::utilityCommands()
{
    if (!m_utilityCommands)
        m_utilityCommands = std::make_unique<UtilityCommands>(std::make_unique<MainWindowUtilityHost>(this));
    return *m_utilityCommands;
}

void MainWindow::setupClassroomUtilities() { utilityCommands().setupClassroomUtilities(); }

// Tests the pointer instead of going through utilityCommands(), which would make the whole object
// just to release windows that were never opened.
void MainWindow::releaseClassroomUtilities()
{
    if (m_utilityCommands)
        m_utilityCommands->releaseClassroomUtilities();
}

// Being const, it cannot use the accessor that creates the commands; before they exist the answer
// is empty.
QString MainWindow::utilityWindowsProbe() const
{
    return m_utilityCommands ? m_utilityCommands->utilityWindowsProbe() : QString();
}

// An empty text means that the commands were not made yet. Once they exist the labels "roulettes="
// and "macroRec=" are there even with nothing open.
QString MainWindow::classroomToolsProbe() const
{
    return m_utilityCommands ? m_utilityCommands->classroomToolsProbe() : QString();
}

// Any of these slots may be the first use, so they go through the accessor and not through the
// pointer.
void MainWindow::on_actionLaunchCalc_triggered() { utilityCommands().launchCalc(); }
void MainWindow::on_actionLaunchClock_triggered() { utilityCommands().launchClock(); }
void MainWindow::on_actionShowMapCR_triggered() { utilityCommands().showMapCR(); }
void MainWindow::on_actionShowTimeLine4_triggered() { utilityCommands().showTimeLine4(); }
void MainWindow::on_actionShowTimeLine5_triggered() { utilityCommands().showTimeLine5(); }
void MainWindow::on_actionLaunchFloatKeyb_triggered() { utilityCommands().launchFloatKeyb(); }

bool MainWindow::setupFloatKeybButton(QToolButton *button, bool force)
{
    return utilityCommands().setupFloatKeybButton(button, force);
}

// Goes to the static function, so a roulette can be opened without the commands being made.
QWidget *MainWindow::showRoulette(int fields, QWidget *parent, const QPoint *at)
{
    return UtilityCommands::showRoulette(fields, parent, at);
}

// Both roulette actions open the same kind of window, one with six fields.
void MainWindow::on_actionShowRoulette_triggered() { utilityCommands().showRouletteWindow(); }
void MainWindow::on_actionShowRoulette2_triggered() { utilityCommands().showRouletteWindow(); }
void MainWindow::on_actionStartMacroRec2_triggered() { utilityCommands().startMacroRec2(); }
void MainWindow::on_actionTitleTestMan_triggered() { utilityCommands().titleTestMan(); }
void MainWindow::on_actionGenSubmitTest_triggered() { utilityCommands().genSubmitTest(); }
void MainWindow::on_actionWordsList_triggered() { utilityCommands().wordsList(); }

} // namespace zt
