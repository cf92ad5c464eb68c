// The import of the pages of an HTML page set into the open document.

#include "mainwindow/files/filecommands.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/transfer/importhtmldialog.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/mainwindowform.h"
#include "scene/loading/pageloader.h"

#include <QAction>

namespace zt {

void FileCommands::importHtml()
{
    auto *dialog = new ImportHTML(dialogParentWindow());
    const int result = execModalDialog(dialog);
    const bool started = dialog->importStarted;
    delete dialog;
    if (result == QDialog::Accepted) {
        m_host->form()->actionShowTextAsImages->setChecked(true);
        m_host->showTextAsImagesTriggered();
        showActPage();
        m_host->fitPageToView();
    }
    if (started)
        m_host->refreshPanelsAfterPageChange();
}

} // namespace zt
