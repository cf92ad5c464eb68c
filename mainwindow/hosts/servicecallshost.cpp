#include "mainwindow/hosts/servicecallshost.h"

#include "mainwindow/mainwindow.h"

namespace zt {

MainWindowServiceCallsHost::MainWindowServiceCallsHost(MainWindow *window) : QObject(window), window(window)
{
    setServiceCallsHost(this);
}

void MainWindowServiceCallsHost::takeTavikBlocks(GetTavikBlocksCall *call)
{
    window->takeTavikBlocks(call);
}

void MainWindowServiceCallsHost::onNoteListCallFinished(GetNoteListCall *call)
{
    // Only the window's own call; one it replaced is gone already.
    if (call == window->pendingNoteListCall())
        window->onNoteListCallFinished();
}

void MainWindowServiceCallsHost::retryNoteListCall()
{
    window->retryNoteListCall();
}

} // namespace zt
