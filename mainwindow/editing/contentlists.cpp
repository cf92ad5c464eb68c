// The commands on the document's table of contents and its item groups: the
// chapter tree editor "Obsah" and the item group list.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/lists/contentmanager.h"
#include "dialogs/lists/showgrouplist.h"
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

// Shows the list, or closes it when it is shown; shown again it reads the
// groups anew.
void MainWindow::on_actionManageGroups_triggered()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    if (m_groupList && m_groupList->isVisible()) {
        m_groupList->accept();
        writeStateProbe();
        return;
    }
    if (m_groupList)
        m_groupList->refreshData();
    else
        m_groupList = new ShowGroupList(this);
    m_groupList->show();
    m_groupList->raise();
    m_groupList->activateWindow();
    writeStateProbe();
}

} // namespace zt
