// The window's update slots: each forwards to the window's UpdateCommands
// (mainwindow/update/), made on first use with the window's
// UpdateCommandsHost. The slots keep their names, as the form's actions, the
// polling steps' timers and the program tests call them by name.

#include "mainwindow/mainwindow.h"

#include "mainwindow/mainwindowform.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/update/updatecommands.h"
#include "mainwindow/update/updatecommandshost.h"

#include <QAction>
#include <QIcon>

namespace zt {

// The window's side of UpdateCommandsHost: each call goes to the window's
// member of the same name.
class MainWindowUpdateCommandsHost : public UpdateCommandsHost {
public:
    // Keeps a plain pointer: the window owns the commands and they own this adapter, so the window
    // must outlive it.
    explicit MainWindowUpdateCommandsHost(MainWindow *window) : m_window(window) {}

    QWidget *window() override { return m_window; }
    // A non-empty hand-over key is what marks a separate document process; the automatic update,
    // the build query and the resource update all stop on it.
    bool separateDocumentProcess() override { return !m_window->handOverKey.isEmpty(); }
    void refreshAboutIcon() override
    {
        // The icon is worked out from the two stored build texts at the moment of the call, so
        // they have to be set first, as takeReportedBuilds and applyReportedBuilds do.
        m_window->form()->actionAboutZT->setIcon(QIcon(MainWindow::logoIcon(pendingBuildText(), latestBuildInfo())));
    }
    QuickLaunchPanel *quickLaunch() override { return m_window->quickLaunch(); }
    void startTitleUpdateDownload() override { m_window->startTitleUpdateDownload(); }
    void showTitleUpdateProgress() override { m_window->showTitleUpdateProgress(); }

private:
    MainWindow *m_window;
};

UpdateCommands &MainWindow::updateCommands() const
{
    // Made on the first call from any forwarder, including the const ones, so even a mere question
    // such as isDownloadRunning creates the commands. The const_cast is needed because the adapter
    // calls non-const members of the window.
    if (!m_updateCommands)
        m_updateCommands = std::make_unique<UpdateCommands>(
            std::make_unique<MainWindowUpdateCommandsHost>(const_cast<MainWindow *>(this)));
    return *m_updateCommands;
}

bool MainWindow::offerProgramUpdate(QWidget *parent, int latestBuild, bool honourSkip)
{
    return updateCommands().offerProgramUpdate(parent, latestBuild, honourSkip);
}

int MainWindow::compareBuildWithLatest(bool honourSkip) { return updateCommands().compareBuildWithLatest(honourSkip); }

int MainWindow::checkUpdateUnderWay(bool *answer, QWidget *parent)
{
    return updateCommands().checkUpdateUnderWay(answer, parent);
}

void MainWindow::applyReportedBuilds(const QString &importantBuildText, const QString &installerBuildText)
{
    updateCommands().applyReportedBuilds(importantBuildText, installerBuildText);
}

void MainWindow::startReportedBuildsQuery() { updateCommands().startReportedBuildsQuery(); }

bool MainWindow::askContinueUpdateDownload(QWidget *parent)
{
    // Static, so it neither needs nor creates the commands object.
    return UpdateCommands::askContinueUpdateDownload(parent);
}

bool MainWindow::isDownloadRunning() const { return updateCommands().isDownloadRunning(); }
void MainWindow::refreshDownloadIndicator() { updateCommands().refreshDownloadIndicator(); }
qint64 MainWindow::resourceUpdateDueTime() const { return updateCommands().resourceUpdateDueTime(); }
void MainWindow::startResourcesUpdate() { updateCommands().startResourcesUpdate(); }
void MainWindow::dropResourcesUpdate() { updateCommands().dropResourcesUpdate(); }
// This and the next two hand out borrowed pointers. They may be null and turn stale once the
// update ends or is dropped, so fetch them anew rather than keep them.
ResourcesFilesUpdate *MainWindow::resourcesUpdateObject() const { return updateCommands().resourcesUpdateObject(); }
ZTExeFileUpdate *MainWindow::exeUpdateObject() const { return updateCommands().exeUpdateObject(); }
ZTSetupUpdate *MainWindow::setupUpdateObject() const { return updateCommands().setupUpdateObject(); }
bool MainWindow::isUpdatePromptPending() const { return updateCommands().isUpdatePromptPending(); }

// The timers find these slots through SLOT() strings. A renamed slot would still compile, but its
// timer would no longer reach it and the polling would stop there.
void MainWindow::slot_zt_actual() { updateCommands().ztActual(); }
void MainWindow::on_actionActualize_triggered() { updateCommands().actualize(); }
void MainWindow::on_actionDownload_triggered() { updateCommands().download(); }
void MainWindow::slot_byUserUpdateZT_ztExeDownloadStarted() { updateCommands().exeDownloadStarted(); }
void MainWindow::slot_byUserUpdateZT_serviceCalled() { updateCommands().serviceCalled(); }
void MainWindow::slot_byUserUpdateZT_processCalled() { updateCommands().processCalled(); }
void MainWindow::slot_byUserUpdateZT_wasFileNew() { updateCommands().wasFileNew(); }

void MainWindow::dropOcrDataDownload() { updateCommands().dropOcrDataDownload(); }
void MainWindow::dropProgramFileUpdate() { updateCommands().dropProgramFileUpdate(); }
void MainWindow::runDownloadedInstaller() { updateCommands().runDownloadedInstaller(); }

void MainWindow::releaseProgramUpdates()
{
    // Unlike the other forwarders this tests the member first, so that a window going away does
    // not create the commands just to empty them. The commands object itself stays, with its
    // update pointers cleared.
    if (m_updateCommands)
        m_updateCommands->releaseProgramUpdates();
}

bool MainWindow::ensureOcrData() { return updateCommands().ensureOcrData(); }

} // namespace zt
