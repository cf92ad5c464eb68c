/*
 * Installs itself as the page property dialog's host and answers it from the main window's form
 * and page.
 */
#include "mainwindow/hosts/pageprophost.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowform.h"

#include <QMenu>

namespace zt {

MainWindowPagePropHost::MainWindowPagePropHost(MainWindow *window, QObject *parent)
    : QObject(parent), m_window(window)
{
    setPagePropHost(this);
}

MainWindowPagePropHost::~MainWindowPagePropHost()
{
    // A host installed later stays in place; just this object's own registration is cleared.
    if (pagePropHost() == this)
        setPagePropHost(nullptr);
}

QList<QAction *> MainWindowPagePropHost::gridMenuActions()
{
    const Ui_MainWindow *form = m_window->form();
    return form && form->menuGrid ? form->menuGrid->actions() : QList<QAction *>();
}

void MainWindowPagePropHost::showCurrentPage()
{
    m_window->showCurrentPage();
}

} // namespace zt
