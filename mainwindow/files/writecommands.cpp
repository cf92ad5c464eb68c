// The commands that write into the open document, disabled while there is
// none: an empty window (a start document that was missing, an open that
// failed) offers no insert, edit or drawing command that could only fail.

#include "mainwindow/mainwindow.h"

#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace zt {

namespace {

void writecommandsCollect(QMenu *menu, const QList<QAction *> &readOnly, QList<QAction *> &out)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || readOnly.contains(action))
            continue;
        out.append(action);
        if (QMenu *sub = action->menu())
            writecommandsCollect(sub, readOnly, out);
    }
}

} // namespace

QList<QAction *> MainWindow::writeCommands() const
{
    // Copying, selecting, finding and going to a page only read.
    const QList<QAction *> readOnly{m_form->actionCopy, m_form->actionSelAll, m_form->actionFind,
                                    m_form->actionGotoPage};
    QList<QAction *> list;
    writecommandsCollect(m_form->menuInsObj, readOnly, list);
    writecommandsCollect(m_form->menuEdit, readOnly, list);
    list << m_form->menuInsObj->menuAction() << m_form->actionRestore << m_form->actionAutoBackups
         << m_form->actionDelete << m_form->actionRestorePub << m_form->actionPageProp;
    // The drawing tools and shapes of the graphics tool bar write rows too; their
    // keys stay live while the actions are enabled.
    for (QAction *action : m_form->graphicsToolBar->actions())
        if (!action->isSeparator() && !list.contains(action))
            list << action;
    return list;
}

void MainWindow::updateWriteCommands()
{
    ScrivoFile *document = currentDocument();
    const bool open = document && document->isOpen();
    if (!open) {
        for (QAction *action : writeCommands()) {
            if (!action->isEnabled())
                continue;
            action->setEnabled(false);
            m_heldWriteCommands.append(action);
        }
        if (m_form->graphicsToolBar->isEnabled()) {
            m_form->graphicsToolBar->setEnabled(false);
            m_writeToolsHeld = true;
        }
        return;
    }
    for (const QPointer<QAction> &action : qAsConst(m_heldWriteCommands))
        if (action)
            action->setEnabled(true);
    m_heldWriteCommands.clear();
    if (m_writeToolsHeld) {
        m_form->graphicsToolBar->setEnabled(true);
        m_writeToolsHeld = false;
    }
}

} // namespace zt
