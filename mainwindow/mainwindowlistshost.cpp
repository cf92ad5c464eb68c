/*
 * Registers itself as the lists host on construction and passes group requests to the window;
 * destruction clears the registration only if it is still its own.
 */
#include "mainwindow/mainwindowlistshost.h"

#include "mainwindow/mainwindow.h"

namespace zt {

MainWindowListsHost::MainWindowListsHost(MainWindow *window, QObject *parent) : QObject(parent), m_window(window)
{
    setListsHost(this);
}

MainWindowListsHost::~MainWindowListsHost()
{
    if (listsHost() == this)
        setListsHost(nullptr);
}

void MainWindowListsHost::showGroupDetail(int groupId)
{
    m_window->showGroupDetailById(groupId);
}

} // namespace zt
