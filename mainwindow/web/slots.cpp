// The window's web slots: each forwards to the window's WebCommands
// (mainwindow/web/), made on first use with the window's WebHost. The slots
// keep their names, as the form's actions, the news driver's queued calls and
// the program tests call them by name.

#include "mainwindow/mainwindow.h"

#include "mainwindow/web/webcommands.h"
#include "mainwindow/web/webhost.h"
#include "scene/scrivoscene.h"

#include <QGraphicsView>

namespace zt {

// The window's side of WebHost: each call goes to the window's member of the
// same name.
class MainWindowWebHost : public WebHost {
public:
    explicit MainWindowWebHost(MainWindow *window) : m_window(window) {}

    QWidget *window() override { return m_window; }
    LoginSession loginSession() override { return m_window->loginSession(); }
    bool isStudentUser() override { return m_window->isStudentUser(); }
    QString mainTitlePath() override { return m_window->mainTitlePath(); }
    const ContentBlocks &contentBlocks() override { return m_window->contentBlocks(); }
    void setBlocksTeacher(const QString &teacher) override { m_window->setBlockHelperText(teacher); }
    ScrivoScene *pageScene() override { return m_window->pageScene(); }
    bool pageSceneShown() override
    {
        auto *view = qobject_cast<QGraphicsView *>(m_window->view());
        return view && view->scene() && view->scene() == static_cast<QGraphicsScene *>(m_window->pageScene());
    }
    void showCurrentPage() override { m_window->showCurrentPage(); }

private:
    MainWindow *m_window;
};

WebCommands &MainWindow::webCommands()
{
    if (!m_webCommands)
        m_webCommands = std::make_unique<WebCommands>(std::make_unique<MainWindowWebHost>(this));
    return *m_webCommands;
}

void MainWindow::queueShowNews() { webCommands().queueShowNews(); }
void MainWindow::queueDocumentNews() { webCommands().queueDocumentNews(); }
int MainWindow::newsRequestFlags() { return WebCommands::newsRequestFlags(); }
NewsDialog *MainWindow::newsWindow() const { return m_webCommands ? m_webCommands->newsWindow() : nullptr; }
bool MainWindow::newsRequestPending() const { return m_webCommands && m_webCommands->newsRequestPending(); }
void MainWindow::refreshTavikBlocks() { webCommands().refreshTavikBlocks(); }
void MainWindow::redrawContentBlocks() { webCommands().redrawContentBlocks(); }
void MainWindow::slot_showNews() { webCommands().showNews(); }
void MainWindow::slot_showNewsReady() { webCommands().showNewsReady(); }
void MainWindow::on_actionSearchWWW_triggered() { webCommands().searchWWW(); }
void MainWindow::on_actionAdministration_triggered() { webCommands().administration(); }
void MainWindow::on_actionGroupZTWV_triggered() { webCommands().groupZTWV(); }
void MainWindow::on_actionPubTestMan_triggered() { webCommands().pubTestMan(); }
void MainWindow::on_actionTavikBlocksZTWV_triggered() { webCommands().tavikBlocksZTWV(); }

} // namespace zt
