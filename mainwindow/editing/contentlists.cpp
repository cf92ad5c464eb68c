// The commands on the document's table of contents and its item groups: the
// chapter tree editor "Obsah" and the item group list.

#include "mainwindow/editing/editcommands.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/lists/contentmanager.h"
#include "dialogs/lists/showgrouplist.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/editinghost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"

#include <QMainWindow>

namespace zt {

// Whatever the editor's result, the chapter label and "Kapitoly" read the
// chapters again.
void EditCommands::editContent()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    {
        ContentManager editor(dialogParentWindow());
        execModalDialog(&editor);
    }
    m_editing.updateChapterLabel();
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->refreshChapList();
    m_panels.writeStateProbe();
}

// Shows the list, or closes it when it is shown; shown again it reads the
// groups anew.
void EditCommands::toggleGroupList()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    ShowGroupList *list = m_editing.groupList();
    if (list && list->isVisible()) {
        list->accept();
        m_panels.writeStateProbe();
        return;
    }
    if (list) {
        list->refreshData();
    } else {
        list = new ShowGroupList(m_panels.mainWindow());
        m_editing.setGroupList(list);
    }
    list->show();
    list->raise();
    list->activateWindow();
    m_panels.writeStateProbe();
}

} // namespace zt
