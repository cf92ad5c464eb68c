#pragma once
// The user menu: one column of large buttons for what concerns the signed-in
// user (signing in or out, the account data, the preferences, the password,
// the sign-in e-mail address and the administrator on the account portal, and
// an administrator's administration). The buttons run the main window's
// commands through hooks the window installs; the menu stays open after them
// and adapts its buttons, except the two portal buttons, which close it.

#include "accounts/dialogs/loginforms.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>

namespace zt {

struct UserMenuHooks {
    // MainWindow::logout with the flags (no confirmation, log in again).
    std::function<void(bool, bool)> logout;
    // Runs the window's command slot of that name ("on_actionLogin_triggered").
    std::function<void(const QByteArray &)> command;
};
void setUserMenuHooks(const UserMenuHooks &hooks);

class UserMenuDialog : public QDialog {
    Q_OBJECT
public:
    explicit UserMenuDialog(QWidget *parent = nullptr);
    ~UserMenuDialog() override;

    // The session's role when somebody (not "anonymous") is signed in,
    // otherwise empty.
    static QString currentRole();
    // The account portal page with the query ("account=changeadm").
    static QString portalUrl(const QString &query);

    void updateButtons();
    const UserMenuDialogForm &widgets() const { return form; }

public slots:
    void on_butLogout_clicked();
    void on_butProfile_clicked();
    void on_butSettings_clicked();
    void on_butPasswd_clicked();
    void on_butChngLogin2_clicked();
    void on_butAdmin_clicked();
    void on_butAdministration_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runCommand(const char *slot);
    void openPortal(const QString &query);

    UserMenuDialogForm form;
};

} // namespace zt
