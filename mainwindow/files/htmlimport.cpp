// The import of the pages of an HTML page set into the open document.

#include "mainwindow/files/filecommands.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/transfer/importhtmldialog.h"
#include "mainwindow/files/filehost.h"

namespace zt {

void FileCommands::importHtml()
{
    // The dialog reports its own result ("Import ok" or the error); the
    // window only brings its panels up to date with the new pages.
    auto *dialog = new ImportHTML(dialogParentWindow());
    execModalDialog(dialog);
    const bool started = dialog->importStarted;
    delete dialog;
    if (started)
        m_host->refreshPanelsAfterPageChange();
}

} // namespace zt
