// The import of pages from an XML page file into the open document.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/transfer/xmlpageimport.h"
#include "mainwindow/mainwindowform.h"
#include "scene/loading/pageloader.h"

#include <QAction>

namespace zt {

void MainWindow::on_actionImportXML_triggered()
{
    QString result;
    {
        XmlPageImport state;
        state.askSaveChanges = [this] { return askSaveChanges(false, false); };
        result = importXmlPages(state);
    }
    if (result == QLatin1String("-")) {
        // Cancelled: nothing changed.
    } else if (!result.isEmpty()) {
        modalInformation(dialogParentWindow(), tr("Chyba importu"), result);
    } else {
        modalInformation(dialogParentWindow(), tr("Import ok"), tr("Import proběhl v pořádku."));
        m_form->actionShowTextAsImages->setChecked(true);
        on_actionShowTextAsImages_triggered();
        showActPage();
    }
    fitPageToView();
    refreshPanelsAfterPageChange();
}

} // namespace zt
