// The window's commands of the user menu and the account dialogs: the menu
// itself, the password, the account data and the sharing of the user's own
// items in the open title.

#include "mainwindow/accounts/accountcommands.h"

#include "accounts/dialogs/changepasswd.h"
#include "accounts/dialogs/sharesettings.h"
#include "accounts/dialogs/updateaccount.h"
#include "accounts/dialogs/usermenudialog.h"
#include "common/dialogs/modaldialogs.h"
#include "config/iniconfig.h"
#include "dialogs/accounts/loginmsg.h"
#include "document/scrivofile.h"
#include "mainwindow/accounts/accountcommandshost.h"
#include "platform/elevation.h"

namespace zt {

void AccountCommands::userMenu()
{
    UserMenuDialog menu(dialogParentWindow());
    execModalDialog(&menu);
    m_host->writeStateProbe();
}

void AccountCommands::changePasswd()
{
    const LoginSession &session = m_host->session();
    if (session.role == QLatin1String("admin") && !isProcessElevated() && session.login == adminFromIni().login) {
        modalCritical(dialogParentWindow(), tr("Nelze provést"),
                      tr("Heslo administrátora v konfiguračním souboru zt.ini lze měnit jen když je aplikace "
                         "spuštěna jako správce."));
        return;
    }
    if (!LoginMsg::ensureLoggedIn(tr("Chyba"), LoginMsg::AnyUser, true))
        return;
    ChangePasswd dialog(session.noPassword, dialogParentWindow());
    execModalDialog(&dialog);
    m_host->writeStateProbe();
}

void AccountCommands::updateAccount()
{
    if (!LoginMsg::ensureLoggedIn(tr("Chyba"), LoginMsg::AnyUser, true))
        return;
    UpdateAccount dialog(dialogParentWindow());
    execModalDialog(&dialog);
}

void AccountCommands::userShare()
{
    LoginSession &session = m_host->session();
    if (!session.canShare()) {
        modalInformation(dialogParentWindow(), tr("Chyba"),
                         tr("\nPro anonymního uživatele a administrátora nelze sdílení nastavit.\n"));
        return;
    }
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    const QList<UserRecord> rows = document->shareableUsers(session.login);
    session.share = rows.size() == 1 && rows.first().share;
    ShareSettings dialog(dialogParentWindow());
    dialog.setShared(session.share);
    if (execModalDialog(&dialog) != QDialog::Accepted || dialog.isShared() == session.share)
        return;
    session.share = dialog.isShared();
    if (session.share) {
        // A row of the user without the flag (one a merge brought) would
        // refuse the new one by its key: it goes first.
        if (!rows.isEmpty())
            document->deleteUser(session.login);
        document->insertUser(session);
    } else {
        document->deleteUser(session.login);
    }
    m_host->writeStateProbe();
}

} // namespace zt
