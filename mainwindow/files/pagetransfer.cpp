// The import of pages from another document into the open one.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/transfer/pageimport.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/pageloader.h"

#include <QAction>
#include <QMessageBox>

namespace zt {

void MainWindow::on_actionImportZT_triggered()
{
    QList<int> replacedPages;
    const QString result = runImportZTPages(replacedPages);
    if (result == QLatin1String("-")) {
        // Cancelled: nothing changed.
    } else if (!result.isEmpty()) {
        modalCritical(dialogParentWindow(), tr("Chyba importu"), result);
    } else {
        modalInformation(dialogParentWindow(), tr("Import ok"), tr("Import proběhl v pořádku."));
        m_form->actionShowTextAsImages->setChecked(true);
        on_actionShowTextAsImages_triggered();
        showActPage();
        PreviewDock::pagesImported(replacedPages);
        refreshPanelsAfterPageChange();
    }
    fitPageToView();
}

} // namespace zt
