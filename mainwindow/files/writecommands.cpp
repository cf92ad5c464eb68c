// The commands that write into the open document, disabled while there is
// none: an empty window (an open that failed) offers no insert or edit command
// that could only fail. The graphics tool bar keeps its tools: it holds the
// current tool's state, which the window sets whether a document is open or not.

#include "mainwindow/mainwindow.h"

#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"

#include <QAction>
#include <QMenu>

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
        return;
    }
    for (const QPointer<QAction> &action : qAsConst(m_heldWriteCommands))
        if (action)
            action->setEnabled(true);
    m_heldWriteCommands.clear();
}

} // namespace zt
