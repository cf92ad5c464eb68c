/*
 * Answers the open document's questions from the main window and carries its notices back to it.
 * Sign-in data, the teacher value and page history are passed straight through, while write
 * failures, guide lines and item scripts get handling of their own here.
 */
#include "mainwindow/mainwindowdocumenthost.h"

#include "common/modaldialogs.h"
#include "mainwindow/mainwindow.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"

#include <QMessageBox>

namespace zt {

MainWindowDocumentHost::MainWindowDocumentHost(MainWindow *window) : DocumentHost(window), m_window(window) {}

MainWindowDocumentHost::~MainWindowDocumentHost() = default;

bool MainWindowDocumentHost::isStudentUser()
{
    return m_window->isStudentUser();
}

LoginSession MainWindowDocumentHost::loginSession()
{
    return m_window->loginSession();
}

QString MainWindowDocumentHost::blocksTeacher()
{
    return m_window->blocksTeacher();
}

void MainWindowDocumentHost::setBlocksTeacher(const QString &teacher)
{
    m_window->setBlocksTeacher(teacher);
}

void MainWindowDocumentHost::getGuideLines(QList<double> &horizontal, QList<double> &vertical)
{
    // Both lists belong to the caller and may arrive filled; emptying them keeps old entries from
    // being taken for guide lines of the scene.
    horizontal.clear();
    vertical.clear();
}

void MainWindowDocumentHost::reportWriteFailure(const QString &text)
{
    // The title bar and the save action already say that the document is not
    // saved; the message says which changes are missing and why.
    modalCritical(dialogParentWindow(), tr("Chyba"), text, QMessageBox::Ok);
    // Runs once the message has been closed, so the window's unsaved state is refreshed after the
    // failed write.
    m_window->slot_unsavedChangeChanged();
}

void MainWindowDocumentHost::slot_unsavedChangeChanged()
{
    m_window->slot_unsavedChangeChanged();
}

void MainWindowDocumentHost::prunePageHistory()
{
    m_window->prunePageHistory();
}

void MainWindowDocumentHost::setSceneItemScript(int itemId, const QString &script)
{
    // Without a page scene, or when no file item on it has this id, the call does nothing. Only
    // the item object in the scene is changed here; nothing is written to the document.
    if (ScrivoScene *scene = m_window->pageScene()) {
        if (GraphicsFileItem *item = scene->fileItemById(itemId))
            item->script = script;
    }
}

} // namespace zt
