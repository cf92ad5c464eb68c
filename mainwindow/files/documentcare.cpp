// The long upkeep operations of the open document that no command starts.

#include "mainwindow/files/filecommands.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/utilities/progressdialogitemsrc2.h"
#include "document/records/scrivofilecache.h"

namespace zt {

void FileCommands::computeWordPositions()
{
    ScrivoFileCache *cache = openDocumentCache();
    if (!cache)
        return;
    ProgressDialogItemSrc2 dialog(cache->actPageId(), true, dialogParentWindow());
    execDialogOnStack(&dialog);
}

} // namespace zt
