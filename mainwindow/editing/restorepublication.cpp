// "Obnovit publikaci..." of "Soubor": brings a published title back to the
// state its author published, removing what other users added to it.

#include "mainwindow/editing/editcommands.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/accounts/loginmsg.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"

namespace zt {

void EditCommands::restorePublication()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    // Without an author nothing was ever published, and every row would count
    // as foreign.
    if (document->document().createdBy.isEmpty()) {
        modalInformation(dialogParentWindow(), tr("Chyba"), tr("Titul zatím nebyl vypublikován."));
        return;
    }
    const QString title = tr("Obnovení do stavu po vypublikování titulu");
    if (!LoginMsg::ensureLoggedIn(title, LoginMsg::Administrator, false))
        return;
    if (modalWarning(dialogParentWindow(), title,
                     tr("Objekty vytvořené jiným uživatelem, než autorem učebnice, budou odstraněny.<br/><br/>"
                        "Opravdu chcete pokračovat?<br/><br/>"),
                     QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Saved at once; there is no undo of it.
    document->removeForeignContent();
    document->setActPageByOrd(1);
    m_panels.showCurrentPage();
    m_panels.refreshPanelsAfterPageChange();
    PreviewDock::refreshAll();
}

} // namespace zt
