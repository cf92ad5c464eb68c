// The commands on the document's table of contents and its item groups: the
// chapter tree editor "Obsah" and the item group list.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/lists/contentmanager.h"
#include "document/scrivofile.h"
#include "mainwindow/navigation/navigpanel.h"

namespace zt {

// Whatever the editor's result, the chapter label and "Kapitoly" read the
// chapters again.
void MainWindow::on_actionEditContent_triggered()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    {
        ContentManager editor(dialogParentWindow());
        execModalDialog(&editor);
    }
    updateChapterLabel();
    if (navigPanelController)
        navigPanelController->refreshChapList();
    writeStateProbe();
}

} // namespace zt
