/*
 * Registers itself as the update code's host while it lives and passes requests on to the main
 * window. Actions are queued, so they run from the window's event loop after the caller has
 * returned; the two queries are answered at once.
 */
#include "mainwindow/hosts/updatehost.h"

#include "mainwindow/mainwindow.h"

#include <QMetaObject>
#include <QUrl>

namespace zt {

MainWindowUpdateHost::MainWindowUpdateHost(MainWindow *owner) : QObject(owner), window(owner)
{
    setUpdateHost(this);
}

MainWindowUpdateHost::~MainWindowUpdateHost()
{
    // Another host may have been installed meanwhile; that one must stay registered.
    if (updateHost() == this)
        setUpdateHost(nullptr);
}

void MainWindowUpdateHost::refreshDownloadIndicator()
{
    QMetaObject::invokeMethod(window, [w = window] { w->refreshDownloadIndicator(); }, Qt::QueuedConnection);
}

void MainWindowUpdateHost::openLink(const QUrl &url)
{
    QMetaObject::invokeMethod(window, [w = window, url] { w->slot_openLink(url); }, Qt::QueuedConnection);
}

void MainWindowUpdateHost::exitProgram()
{
    // The slot is looked up by name at run time, so renaming it or changing its int parameter
    // still compiles but breaks the exit.
    QMetaObject::invokeMethod(window, "slot_exit", Qt::QueuedConnection, Q_ARG(int, 0));
}

QWidget *MainWindowUpdateHost::hostWindow()
{
    return window;
}

qint64 MainWindowUpdateHost::resourceUpdateDueTime()
{
    return window->resourceUpdateDueTime();
}

} // namespace zt
