#include "accounts/dialogs/usermenudialog.h"

#include "accounts/accountshost.h"
#include "config/sitesettings.h"
#include "dialogs/dialogwindowhost.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zt {

namespace {

UserMenuHooks &usermenuHooks()
{
    static UserMenuHooks hooks;
    return hooks;
}

} // namespace

void setUserMenuHooks(const UserMenuHooks &hooks)
{
    usermenuHooks() = hooks;
}

UserMenuDialog::UserMenuDialog(QWidget *parent) : QDialog(parent)
{
    form.setupUi(this);
    updateButtons();
}

UserMenuDialog::~UserMenuDialog() = default;

QString UserMenuDialog::currentRole()
{
    AccountsHost *host = accountsHost();
    if (!host)
        return QString();
    const LoginSession session = host->loginSession();
    if (session.login.isEmpty() || session.login.toLower() == QLatin1String("anonymous"))
        return QString();
    return session.role;
}

QString UserMenuDialog::portalUrl(const QString &query)
{
    return textbookSiteUrl(QStringLiteral("/tavik/index.php")) + QLatin1Char('?') + query;
}

void UserMenuDialog::updateButtons()
{
    const QString role = currentRole();
    const bool signedIn = !role.isEmpty();
    form.butLogout->setText(signedIn ? tr("Odhlásit se") : tr("Přihlásit se"));
    for (QPushButton *button : {form.butProfile, form.butSettings, form.butPasswd, form.butAdmin})
        button->setVisible(signedIn);
    if (signedIn)
        form.butAdmin->setText(role == QLatin1String("admin") ? tr("Podřadit pod administrátora")
                                                              : tr("Změna admina"));
    form.butAdministration->setVisible(role == QLatin1String("admin"));
}

void UserMenuDialog::runCommand(const char *slot)
{
    if (usermenuHooks().command)
        usermenuHooks().command(QByteArray(slot));
}

void UserMenuDialog::on_butLogout_clicked()
{
    if (!currentRole().isEmpty()) {
        if (usermenuHooks().logout)
            usermenuHooks().logout(false, true);
    } else {
        runCommand("on_actionLogin_triggered");
    }
    updateButtons();
}

void UserMenuDialog::on_butProfile_clicked()
{
    if (currentRole().isEmpty())
        return;
    runCommand("on_actionUpdateAccount_triggered");
    updateButtons();
}

void UserMenuDialog::on_butSettings_clicked()
{
    if (currentRole().isEmpty())
        return;
    runCommand("on_actionSetPref_triggered");
    updateButtons();
}

void UserMenuDialog::on_butPasswd_clicked()
{
    if (currentRole().isEmpty())
        return;
    runCommand("on_actionChangePasswd_triggered");
    updateButtons();
}

void UserMenuDialog::openPortal(const QString &query)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(QUrl(portalUrl(query)));
    QApplication::restoreOverrideCursor();
    // The browser comes to the front.
    if (QWidget *window = dialogMainWindow())
        QMetaObject::invokeMethod(window, "lower", Qt::QueuedConnection);
    close();
}

void UserMenuDialog::on_butChngLogin2_clicked()
{
    openPortal(QStringLiteral("account=changelogin2"));
}

void UserMenuDialog::on_butAdmin_clicked()
{
    openPortal(QStringLiteral("account=changeadm"));
}

void UserMenuDialog::on_butAdministration_clicked()
{
    if (currentRole() != QLatin1String("admin"))
        return;
    runCommand("on_actionAdministration_triggered");
    updateButtons();
}

void UserMenuDialog::showEvent(QShowEvent *event)
{
    if (auto *column = findChild<QVBoxLayout *>(QStringLiteral("verticalLayout")))
        column->setSpacing(form.butLogout->sizeHint().height());
    QDialog::showEvent(event);
}

} // namespace zt
