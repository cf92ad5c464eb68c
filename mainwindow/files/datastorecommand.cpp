// "Datové úložiště...": moving the data store to another folder. After the
// save question the open document is closed (the window shows an empty one
// while the dialog runs, so that nothing holds a file of the store that
// moves), then opened again at its page: from its new place when the store
// moved and it lay in it, else from where it was.

#include "mainwindow/files/filecommands.h"
#include "config/iniconfig.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/tables/constanttables.h"
#include "document/scrivofile.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/files/openoptions.h"
#include "net/media/netutils.h"
#include "platform/elevation.h"
#include "titles/datastore/ztdatadialog.h"
#include "titles/download/registry.h"

#include <QDialog>
#include <QDir>
#include <QtAlgorithms>
#include <QMessageBox>

namespace zt {

void FileCommands::moveDataStore()
{
    if (!isProcessElevated()) {
        modalWarning(dialogParentWindow(), tr("Spustit jako správce"),
                     tr("Abyste mohli použít tuto funkcionalitu, <a href=\"%1\">spusťte aplikaci jako správce</a>.")
                         .arg(adminHelpAddress()),
                     QMessageBox::Ok);
        return;
    }
    // A title on its way would land in the store that moves.
    if (const int titles = runningTitleDownloadsSummary()) {
        modalWarning(dialogParentWindow(), tr("Akci nelze nyní provést"),
                     qPopulationCount(quint32(titles)) > 1
                         ? tr("Tuto akci nelze provést, protože není dokončeno stahování titulů.")
                         : tr("Tuto akci nelze provést, protože není dokončeno stahování titulu."),
                     QMessageBox::Ok);
        return;
    }
    // Files being downloaded would land in the store that moves.
    if (const int downloads = m_host->netUtils() ? m_host->netUtils()->totalDownloadCount() : 0) {
        modalWarning(dialogParentWindow(), tr("Akci nelze nyní provést"),
                     downloads == 1 ? tr("Tuto akci nelze provést, protože se stahuje soubor.")
                                    : tr("Tuto akci nelze provést, protože se stahují soubory."),
                     QMessageBox::Ok);
        return;
    }
    if (askSaveChanges(false, true) == 0)
        return;
    ScrivoFile *document = currentDocument();
    const QString oldPath = document && document->isOpen() ? document->fileName() : QString();
    const QString relative = oldPath.isEmpty() ? QString() : relativePathInDir(oldPath, QDir(dataDocumentsDir()));
    const int pageId = document ? document->actPageId() : -1;

    // The resource-file update writes below the store: it goes while the
    // store moves and starts afresh over the new one.
    m_host->dropResourcesUpdate();
    replaceDocument();
    bool accepted = false;
    {
        ZTDataDialog dialog(dataRoot(), dialogParentWindow());
        if (execModalDialog(&dialog) == QDialog::Accepted) {
            accepted = true;
            setDataRoot(dialog.chosenPath());
        }
    }
    QString path = accepted && !relative.isEmpty() ? dataDocumentsPath() + relative : oldPath;
    if (!path.isEmpty()) {
        OpenFileOptions options;
        options.page = pageId;
        options.pageMode = OpenAtPageId;
        openFile(path, options);
    }
    if (!m_host->separateDocumentProcess())
        m_host->startResourcesUpdate();
}

} // namespace zt
