// The commands that write into the open document, disabled while there is
// none: an empty window (an open that failed) offers no insert or edit command
// that could only fail. Of the graphics tool bar only the tools that read stay
// (select, hand, dropper); a writing tool that was current gives way to select.

#include "mainwindow/files/filecommands.h"

#include "common/tables/toolid.h"
#include "document/scrivofile.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/toolbars/graphicstoolbar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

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

QList<QAction *> FileCommands::writeCommands() const
{
    Ui_MainWindow *form = m_host->form();
    // Copying, selecting, finding and going to a page only read.
    const QList<QAction *> readOnly{form->actionCopy, form->actionSelAll, form->actionFind, form->actionGotoPage};
    QList<QAction *> list;
    writecommandsCollect(form->menuInsObj, readOnly, list);
    writecommandsCollect(form->menuEdit, readOnly, list);
    list << form->menuInsObj->menuAction() << form->actionRestore << form->actionAutoBackups
         << form->actionDelete << form->actionRestorePub << form->actionPageProp;
    if (GraphicsToolBar *tools = m_host->graphicsTools()) {
        for (int tool = 0; tool < ToolIdCount; ++tool) {
            if (tool == ToolSelect || tool == ToolHand || tool == ToolDropper || tool == ToolNone)
                continue;
            if (QAction *action = tools->toolAction(tool))
                list << action;
        }
    }
    return list;
}

void FileCommands::updateWriteCommands()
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
        if (GraphicsToolBar *tools = m_host->graphicsTools()) {
            for (QWidget *button : {static_cast<QWidget *>(tools->newNoteButton()),
                                    static_cast<QWidget *>(tools->newImageButton()),
                                    static_cast<QWidget *>(tools->newExerciseButton())}) {
                if (!button || !button->isEnabled())
                    continue;
                button->setEnabled(false);
                m_heldWriteButtons.append(button);
            }
            const int tool = tools->currentTool();
            if (tool != ToolSelect && tool != ToolHand && tool != ToolDropper && tool != ToolNone)
                tools->selectTool(ToolSelect);
        }
        return;
    }
    for (const QPointer<QAction> &action : qAsConst(m_heldWriteCommands))
        if (action)
            action->setEnabled(true);
    m_heldWriteCommands.clear();
    for (const QPointer<QWidget> &button : qAsConst(m_heldWriteButtons))
        if (button)
            button->setEnabled(true);
    m_heldWriteButtons.clear();
}

} // namespace zt
