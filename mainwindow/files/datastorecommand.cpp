// "Datové úložiště...": moving the data store to another folder. The open
// document is closed first and opened again from its new place, at its page.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/tables/constanttables.h"
#include "document/scrivofile.h"
#include "platform/elevation.h"
#include "titles/datastore/ztdatadialog.h"

#include <QDir>
#include <QMessageBox>

namespace zt {

void MainWindow::on_actionZTData_triggered()
{
    if (!isProcessElevated()) {
        modalWarning(dialogParentWindow(), tr("Spustit jako správce"),
                     tr("Abyste mohli použít tuto funkcionalitu, <a href=\"%1\">spusťte aplikaci jako správce</a>.")
                         .arg(adminHelpAddress),
                     QMessageBox::Ok);
        return;
    }
    // Title and file downloads do not exist yet, so none can be running; the
    // resource-file update has nothing to stop or to start again.
    if (askSaveChanges(false, true) == 0)
        return;
    ScrivoFile *document = currentDocument();
    const QString oldPath = document && document->isOpen() ? document->fileName() : QString();
    const QString relative = oldPath.isEmpty() ? QString() : relativePathInDir(oldPath, QDir(dataDocumentsDir()));
    const int pageId = document ? document->actPageId() : -1;
    replaceDocument(QString(), QString(), 0, 0, 0, QString(), true, false);

    bool accepted = false;
    {
        ZTDataDialog dialog(dataRoot(), dialogParentWindow());
        if (execModalDialog(&dialog) == QDialog::Accepted) {
            accepted = true;
            setDataRoot(dialog.chosenPath());
        }
    }
    QString path = accepted && !relative.isEmpty() ? dataDocumentsPath() + relative : oldPath;
    if (!path.isEmpty())
        openFile(path, nullptr, pageId, 2);
}

} // namespace zt
