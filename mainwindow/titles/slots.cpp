// The window's title slots: each forwards to the window's TitleCommands
// (mainwindow/titles/), made on first use with the window's TitleCommandsHost.
// The slots keep their names, as the form's actions, the panels, the
// download's signal and the program tests call them by name; the members
// other code calls forward as well.

#include "mainwindow/mainwindow.h"

#include "mainwindow/handover/childprocesses.h"
#include "mainwindow/titles/titlecommands.h"
#include "mainwindow/titles/titlecommandshost.h"

namespace zt {

// The window's side of TitleCommandsHost: each call goes to the window's
// member of the same name.
class MainWindowTitleCommandsHost : public TitleCommandsHost {
public:
    explicit MainWindowTitleCommandsHost(MainWindow *window) : m_window(window) {}

    QWidget *window() override { return m_window; }
    QWidget *view() override { return m_window->view(); }
    QuickLaunchPanel *quickLaunch() override { return m_window->quickLaunch(); }
    NavigPanel *navigPanel() override { return m_window->navigPanel(); }
    void refreshDownloadIndicator() override { m_window->refreshDownloadIndicator(); }
    void refreshPanelsAfterPageChange() override { m_window->refreshPanelsAfterPageChange(); }
    bool childProcessHolds(const QString &path) override { return m_window->childProcesses().holdsDocument(path); }
    std::function<void(QFile *, TitleFilesInfo &)> titleUpdateApplier() override
    {
        return m_window->titleUpdateApplier;
    }
    bool hasHandOverMemory() override { return m_window->hasHandOverMemory(); }
    QStringList handOverWorkbooks() override { return m_window->handOverWorkbooks(); }
    void leaveToParent() override
    {
        const QByteArray taken = m_window->leaveToParent();
        m_window->childProcesses().takeParentCommands(taken);
    }
    void postWorkbookRequest(const QString &entry) override { m_window->postWorkbookRequest(entry); }

private:
    MainWindow *m_window;
};

TitleCommands &MainWindow::titleCommands() const
{
    if (!m_titleCommands)
        m_titleCommands = std::make_unique<TitleCommands>(
            std::make_unique<MainWindowTitleCommandsHost>(const_cast<MainWindow *>(this)));
    return *m_titleCommands;
}

void MainWindow::startTitleUpdateDownload() { titleCommands().startTitleUpdateDownload(); }
bool MainWindow::titleUpdateDownloadRunning() const { return titleCommands().runningTitleUpdateDownload() != nullptr; }

TitleUpdateDownload *MainWindow::runningTitleUpdateDownload() const
{
    return titleCommands().runningTitleUpdateDownload();
}

void MainWindow::showTitleUpdateProgress() { titleCommands().showTitleUpdateProgress(); }
void MainWindow::slot_abortUpdTitle() { titleCommands().abortUpdTitle(); }
void MainWindow::slot_titleUpdateDownload_chng() { titleCommands().titleUpdateDownloadChanged(); }

void MainWindow::applyDownloadedTitleUpdate(QFile *downloadedDatabase, TitleFilesInfo &filesInfo)
{
    titleCommands().applyDownloadedTitleUpdate(downloadedDatabase, filesInfo);
}

int MainWindow::upgradeOpenTitle(QFile *downloadedDatabase, TitleFilesInfo &filesInfo, QString *leftOut)
{
    return titleCommands().upgradeOpenTitle(downloadedDatabase, filesInfo, leftOut);
}

void MainWindow::downloadWorkbooks(const QStringList &entries) { titleCommands().downloadWorkbooks(entries); }
void MainWindow::openWorkbook(const QString &entry) { titleCommands().openWorkbook(entry); }

// The chooser opens at the button whose signal called the slot.
void MainWindow::slot_switchZTFileBtn_clicked()
{
    titleCommands().switchZTFileBtn(qobject_cast<QWidget *>(sender()));
}

void MainWindow::slot_switchZTFileBtn2_clicked()
{
    titleCommands().switchZTFileBtn2(qobject_cast<QWidget *>(sender()));
}

bool MainWindow::openOrDownloadTitlePath(const QString &titlePath)
{
    return titleCommands().openOrDownloadTitlePath(titlePath);
}

} // namespace zt
