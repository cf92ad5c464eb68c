// The window's account slots: each forwards to the window's AccountCommands
// (mainwindow/accounts/), made on first use with the window's
// AccountCommandsHost. The slots keep their names, as the form's actions, the
// user menu and the program tests call them by name; the members other code
// calls forward as well.

#include "mainwindow/mainwindow.h"

#include "document/content/contentblocks.h"
#include "mainwindow/accounts/accountcommands.h"
#include "mainwindow/accounts/accountcommandshost.h"
#include "mainwindow/hosts/scenehost.h"

namespace zt {

// The window's side of AccountCommandsHost: each call goes to the window's
// member of the same name.
class MainWindowAccountCommandsHost : public AccountCommandsHost {
public:
    explicit MainWindowAccountCommandsHost(MainWindow *window) : m_window(window) {}

    QWidget *window() override { return m_window; }
    LoginSession &session() override { return m_window->session; }
    bool isStudentUser() override { return m_window->isStudentUser(); }
    Ui_MainWindow *form() override { return m_window->form(); }
    void updateUserActionText() override { m_window->updateUserActionText(); }
    const ContentBlocks &contentBlocks() override { return m_window->contentBlocks(); }
    void setContentBlocks(const QString &login, const QString &titlePath, const QList<ContentBlock> &blocks) override
    {
        m_window->m_contentBlocks.set(login, titlePath, blocks);
    }
    void redrawContentBlocks() override { m_window->redrawContentBlocks(); }
    QWidget *view() override { return m_window->view(); }
    ScrivoScene *pageScene() override { return m_window->pageScene(); }
    QList<ShowMediaList *> searchWindows() override { return m_window->searchWindows(); }
    NavigPanel *navigPanel() override { return m_window->navigPanel(); }
    void refreshPanelsAfterPageChange() override { m_window->refreshPanelsAfterPageChange(); }
    void queueShowNews() override { m_window->queueShowNews(); }
    void writeStateProbe() override { m_window->writeStateProbe(); }

private:
    MainWindow *m_window;
};

AccountCommands &MainWindow::accountCommands() const
{
    if (!m_accountCommands)
        m_accountCommands = std::make_unique<AccountCommands>(
            std::make_unique<MainWindowAccountCommandsHost>(const_cast<MainWindow *>(this)));
    return *m_accountCommands;
}

void MainWindow::setLoginSession(const LoginSession &record) { accountCommands().setLoginSession(record); }
bool MainWindow::runAccountChooser(bool silent) { return accountCommands().runAccountChooser(silent); }
void MainWindow::logout(bool noConfirmation, bool logInAgain) { accountCommands().logout(noConfirmation, logInAgain); }
QString MainWindow::queryUserRole(bool respectServerDown) { return accountCommands().queryUserRole(respectServerDown); }
int MainWindow::countPendingAdminRequests() { return accountCommands().countPendingAdminRequests(); }
void MainWindow::startLogoutAtQuit() { accountCommands().startLogoutAtQuit(); }
void MainWindow::waitForLogoutAtQuit() { accountCommands().waitForLogoutAtQuit(); }

void MainWindow::rebuildUserLayersMenu(bool keepHidden, bool refreshPage)
{
    accountCommands().rebuildUserLayersMenu(keepHidden, refreshPage);
}

const QList<QAction *> &MainWindow::userLayerEntries() const { return accountCommands().userLayerEntries(); }

void MainWindow::startNoteListCall(bool force, const QList<QByteArray> &qrTokens)
{
    accountCommands().startNoteListCall(force, qrTokens);
}

void MainWindow::onNoteListCallFinished() { accountCommands().onNoteListCallFinished(); }
void MainWindow::retryNoteListCall() { accountCommands().retryNoteListCall(); }
void MainWindow::takeTavikBlocks(GetTavikBlocksCall *call) { accountCommands().takeTavikBlocks(call); }
GetNoteListCall *MainWindow::pendingNoteListCall() const { return accountCommands().pendingNoteListCall(); }
QList<QByteArray> MainWindow::documentQrLinkCodes() { return AccountCommands::documentQrLinkCodes(); }
void MainWindow::refreshLinkItems() { accountCommands().refreshLinkItems(); }

void MainWindow::on_actionLogin_triggered() { accountCommands().login(); }
void MainWindow::on_actionLogout_triggered() { accountCommands().logout(false, true); }
void MainWindow::on_actionCheckConnection_triggered() { accountCommands().checkConnection(); }
void MainWindow::on_actionLDAP_triggered() { accountCommands().ldap(); }
void MainWindow::on_actionUserMenu_triggered() { accountCommands().userMenu(); }
void MainWindow::on_actionChangePasswd_triggered() { accountCommands().changePasswd(); }
void MainWindow::on_actionUpdateAccount_triggered() { accountCommands().updateAccount(); }
void MainWindow::on_actionUserShare_triggered() { accountCommands().userShare(); }

bool MainWindowSceneHost::hasServerNoteDialog()
{
    return true;
}

void MainWindowSceneHost::createServerNote(int x, int y)
{
    m_window->accountCommands().createServerNote(x, y);
}

} // namespace zt
