// The page menu's server note: after the sign-in at the server the dialog
// "Nový odkaz na serveru" at the point where the menu was opened; a note the
// service created reaches the page with the title's note list, fetched again.

#include "mainwindow/accounts/accountcommands.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/accounts/loginmsg.h"
#include "dialogs/notes/createnote.h"
#include "mainwindow/accounts/accountcommandshost.h"

namespace zt {

void AccountCommands::createServerNote(int x, int y)
{
    if (!LoginMsg::ensureLoggedIn(CreateNote::tr("Nový odkaz na serveru"), LoginMsg::AnyUser, true))
        return;
    CreateNote dialog(x, y, dialogParentWindow());
    QObject::connect(&dialog, &CreateNote::noteCreated, m_host->window(),
                     [this] { startNoteListCall(true, documentQrLinkCodes()); });
    execDialogOnStack(&dialog);
}

} // namespace zt
