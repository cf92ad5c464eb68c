#include "mainwindow/mainwindowdocumenthost.h"

#include "common/modaldialogs.h"
#include "mainwindow/mainwindow.h"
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
    horizontal.clear();
    vertical.clear();
}

void MainWindowDocumentHost::reportWriteFailure(const QString &text)
{
    // The title bar and the save action already say that the document is not
    // saved; the message says which changes are missing and why.
    modalCritical(dialogParentWindow(), tr("Chyba"), text, QMessageBox::Ok);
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

// The page scene's free-hand layers go with the document's save, undo and
// revert.
bool MainWindowDocumentHost::freeHandChanged()
{
    ScrivoScene *scene = m_window->pageScene();
    return scene && scene->hasUnsavedFreeHand();
}

void MainWindowDocumentHost::saveLayers(ScrivoFile *document)
{
    saveFreeHandLayers(document);
}

bool MainWindowDocumentHost::saveFreeHandLayers(ScrivoFile *)
{
    ScrivoScene *scene = m_window->pageScene();
    if (!scene)
        return true;
    QString failure;
    if (scene->saveFreeHand(&failure))
        return true;
    // A folder that could not be made has been reported already.
    if (!failure.isEmpty())
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Kresbu volnou rukou se nepodařilo uložit, zůstává neuložená.") + QLatin1Char('\n')
                          + failure,
                      QMessageBox::Ok);
    return false;
}

void MainWindowDocumentHost::discardFreeHand()
{
    if (ScrivoScene *scene = m_window->pageScene())
        scene->dropStrokeHistory();
}

void MainWindowDocumentHost::commitStrokes()
{
    if (ScrivoScene *scene = m_window->pageScene())
        scene->commitStrokes();
}

void MainWindowDocumentHost::undoFreeHand()
{
    if (ScrivoScene *scene = m_window->pageScene())
        scene->undoFreeHand();
}

} // namespace zt
