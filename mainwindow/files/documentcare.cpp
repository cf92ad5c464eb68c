// The long upkeep operations of the open document that no command starts.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/utilities/progressdialogitemsrc2.h"
#include "document/records/scrivofilecache.h"

namespace zt {

void MainWindow::slot_posWordsActPg()
{
    ScrivoFileCache *cache = openDocumentCache();
    if (!cache)
        return;
    ProgressDialogItemSrc2 dialog(cache->actPageId(), true, dialogParentWindow());
    execDialogOnStack(&dialog);
}

} // namespace zt
