/*
 * Gives the generator dialogs a way to put their results on the page and show it again. The
 * constructor registers the object as the current GeneratorWindowHost and makes it a child of the
 * window, so it goes with the window at the latest. Requests are then forwarded to m_window, image
 * insertion to the window's insert commands.
 */
#include "mainwindow/hosts/generatorhost.h"

#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/mainwindow.h"

namespace zt {

MainWindowGeneratorHost::MainWindowGeneratorHost(MainWindow *window) : QObject(window), m_window(window)
{
    setGeneratorWindowHost(this);
}

MainWindowGeneratorHost::~MainWindowGeneratorHost()
{
    // A host registered later is left in place.
    if (generatorWindowHost() == this)
        setGeneratorWindowHost(nullptr);
}

QWidget *MainWindowGeneratorHost::window()
{
    return m_window;
}

QGraphicsItem *MainWindowGeneratorHost::insertImageItemAtCenter(QWidget *parent, int displayMode, const QImage &image,
                                                                const QString &src, const QString &script,
                                                                const QString &name)
{
    return m_window->insertCommands().insertImageItemAtCenter(parent, displayMode, image, src, script, name);
}

int MainWindowGeneratorHost::insertScriptItem(const QString &script, bool visible)
{
    return m_window->insertScriptItem(script, visible);
}

void MainWindowGeneratorHost::showCurrentPage()
{
    m_window->showCurrentPage();
}

bool MainWindowGeneratorHost::setupFloatKeybButton(QToolButton *button, bool force)
{
    return m_window->setupFloatKeybButton(button, force);
}

} // namespace zt
