// The import of pages from an XML page file into the open document.

#include "mainwindow/files/filecommands.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/transfer/xmlpageimport.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/mainwindowform.h"
#include "scene/loading/pageloader.h"

#include <QAction>

namespace zt {

void FileCommands::importXml()
{
    QString result;
    {
        // The block ends the import state before any message is shown.
        XmlPageImport state;
        state.askSaveChanges = [this] { return askSaveChanges(false, false); };
        result = importXmlPages(state);
    }
    // The result has three meanings: "-" is a cancel, empty is success, and other text is the
    // error to show.
    if (result == QLatin1String("-")) {
        // Cancelled: nothing changed.
    } else if (!result.isEmpty()) {
        modalInformation(dialogParentWindow(), tr("Chyba importu"), result);
    } else {
        modalInformation(dialogParentWindow(), tr("Import ok"), tr("Import proběhl v pořádku."));
        // setChecked does not emit triggered, so the handler is called by hand on the next line.
        m_host->form()->actionShowTextAsImages->setChecked(true);
        m_host->showTextAsImagesTriggered();
        showActPage();
    }
    // Runs after a cancel or an error as well.
    m_host->fitPageToView();
    m_host->refreshPanelsAfterPageChange();
}

} // namespace zt
