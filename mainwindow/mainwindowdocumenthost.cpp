#include "mainwindow/mainwindowdocumenthost.h"

#include "mainwindow/mainwindow.h"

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

void MainWindowDocumentHost::slot_unsavedChangeChanged()
{
    m_window->slot_unsavedChangeChanged();
}

void MainWindowDocumentHost::prunePageHistory()
{
    m_window->prunePageHistory();
}

} // namespace zt
