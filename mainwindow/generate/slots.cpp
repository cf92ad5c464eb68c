// The window's Generate slots: each forwards to the window's GenerateCommands
// (mainwindow/generate/), made on first use with the window's GenerateHost.
// The slots keep their names, as the form's actions, the scene's context menu
// and the program tests call them by name.

#include "mainwindow/mainwindow.h"

#include "mainwindow/generate/generatecommands.h"
#include "mainwindow/generate/generatehost.h"

namespace zt {

// The window's side of GenerateHost: each call goes to the window's member of
// the same name.
class MainWindowGenerateHost : public GenerateHost {
public:
    explicit MainWindowGenerateHost(MainWindow *window) : m_window(window) {}

    QWidget *window() override { return m_window; }
    ScrivoScene *pageScene() override { return m_window->pageScene(); }
    GraphicsToolBar *graphicsTools() override { return m_window->graphicsTools(); }
    bool storeNewItemRow(FileItem &row) override { return m_window->storeNewItemRow(row); }
    QGraphicsItem *addNewRowItem(const FileItem &row) override { return m_window->addNewRowItem(row); }

private:
    MainWindow *m_window;
};

GenerateCommands &MainWindow::generateCommands()
{
    if (!m_generateCommands)
        m_generateCommands = std::make_unique<GenerateCommands>(std::make_unique<MainWindowGenerateHost>(this));
    return *m_generateCommands;
}

void MainWindow::on_actionGenDragAndDrop_triggered() { generateCommands().genDragAndDrop(); }
void MainWindow::on_actionGenDragAndDropMap_triggered() { generateCommands().genDragAndDropMap(); }
void MainWindow::on_actionGenSymbolSelect_triggered() { generateCommands().genSymbolSelect(); }
void MainWindow::on_actionInsShield_triggered() { generateCommands().insShield(); }
void MainWindow::on_actionGenDropField_triggered() { generateCommands().genDropField(); }
void MainWindow::on_actionGenRandomVisible_triggered() { generateCommands().genRandomVisible(); }
void MainWindow::on_actionGenCyclicItems_triggered() { generateCommands().genCyclicItems(); }
void MainWindow::on_actionGenSelectOne_triggered() { generateCommands().genSelectOne(); }
void MainWindow::on_actionGenSolSwitch_triggered() { generateCommands().genSolSwitch(); }
void MainWindow::on_actionGenSingleChoiceImageItem_triggered() { generateCommands().genSingleChoiceImageItem(); }
void MainWindow::on_actionInsTextField_triggered() { generateCommands().insTextField(); }

bool MainWindow::insertSolutionSwitch(int *showId, int *hideId)
{
    return generateCommands().insertSolutionSwitch(showId, hideId);
}

} // namespace zt
