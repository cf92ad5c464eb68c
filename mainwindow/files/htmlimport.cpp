// The import of the pages of an HTML page set into the open document.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/transfer/importhtmldialog.h"
#include "mainwindow/mainwindowform.h"
#include "scene/loading/pageloader.h"

#include <QAction>

namespace zt {

void MainWindow::on_actionImportHTML_triggered()
{
    auto *dialog = new ImportHTML(dialogParentWindow());
    const int result = execModalDialog(dialog);
    const bool started = dialog->importStarted;
    delete dialog;
    if (result == QDialog::Accepted) {
        m_form->actionShowTextAsImages->setChecked(true);
        on_actionShowTextAsImages_triggered();
        showActPage();
        fitPageToView();
    }
    if (started)
        refreshPanelsAfterPageChange();
}

} // namespace zt
