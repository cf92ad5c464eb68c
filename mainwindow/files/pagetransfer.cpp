// The import of pages from another document into the open one, and the
// export of the user's own items for another copy of the title.

#include "mainwindow/files/filecommands.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/transfer/exportzt.h"
#include "dialogs/transfer/pageimport.h"
#include "dialogs/transfer/useritemsimport.h"
#include "document/scrivofile.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QFileInfo>
#include <QMessageBox>

namespace zt {

// The string from runImportZTPages decides the outcome: "-" means cancelled, empty means success,
// and anything else is the error text shown. Only success redraws page, previews and panels;
// fitPageToView runs in all three cases.
void FileCommands::importZt()
{
    QList<int> replacedPages;
    QString notice;
    const QString result = runImportZTPages(replacedPages, &notice);
    if (result == QLatin1String("-")) {
        // Cancelled: nothing changed.
    } else if (!result.isEmpty()) {
        modalCritical(dialogParentWindow(), tr("Chyba importu"), result);
    } else {
        modalInformation(dialogParentWindow(), tr("Import ok"),
                         notice.isEmpty() ? tr("Import proběhl v pořádku.")
                                          : tr("Import proběhl v pořádku.") + QStringLiteral("\n\n") + notice);
        // QAction::setChecked does not emit triggered, so the handler is called by hand, before
        // showActPage shows the page again.
        m_host->form()->actionShowTextAsImages->setChecked(true);
        m_host->showTextAsImagesTriggered();
        showActPage();
        PreviewDock::pagesImported(replacedPages);
        m_host->refreshPanelsAfterPageChange();
    }
    m_host->fitPageToView();
}

void FileCommands::synchronise()
{
    ScrivoFile *document = currentDocument();
    // Only the bare file name counts, in any folder and case-sensitively. With no document open
    // the test is passed over.
    if (document && QFileInfo(document->fileName()).fileName() == QLatin1String("newfile.zt")) {
        modalInformation(dialogParentWindow(), tr("Synchronizace"), tr("Synchronizace pracovního souboru není povolena."));
        return;
    }
    bool ok = false;
    const QString choice = modalGetItem(dialogParentWindow(), tr("Synchronizace"), tr("V souboru provedné změny:"),
                                        {tr("Exportovat"), tr("Importovat")}, 0, false, &ok);
    if (!ok || choice.isEmpty())
        return;
    // The answer is compared as translated text, so this string must match the one offered in the
    // list; any other answer goes on to the import.
    if (choice == tr("Exportovat")) {
        runExportZT();
        return;
    }
    // Installed before the import starts. The callback captures this, so the object must outlive
    // any call of it.
    installUserItemsImport([this]() {
        if (ScrivoScene *scene = m_host->pageScene())
            scene->dropStrokeHistory();
        showActPage();
        m_host->refreshPanelsAfterPageChange();
        PreviewDock::refreshAll();
    });
    runImportZTUserData();
}

} // namespace zt
