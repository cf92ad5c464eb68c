// The page menu's server note: after the sign-in at the server the dialog
// "Nový odkaz na serveru" at the point where the menu was opened; a note the
// service created reaches the page with the title's note list, fetched again.

#include "common/dialogs/modaldialogs.h"
#include "dialogs/accounts/loginmsg.h"
#include "dialogs/notes/createnote.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowscenehost.h"

namespace zt {

bool MainWindowSceneHost::hasServerNoteDialog()
{
    return true;
}

void MainWindowSceneHost::createServerNote(int x, int y)
{
    if (!LoginMsg::ensureLoggedIn(CreateNote::tr("Nový odkaz na serveru"), LoginMsg::AnyUser, true))
        return;
    CreateNote dialog(x, y, dialogParentWindow());
    MainWindow *window = m_window;
    QObject::connect(&dialog, &CreateNote::noteCreated, window,
                     [window] { window->startNoteListCall(true, MainWindow::documentQrLinkCodes()); });
    execDialogOnStack(&dialog);
}

} // namespace zt
