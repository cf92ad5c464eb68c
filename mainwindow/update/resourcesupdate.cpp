#include "mainwindow/mainwindow.h"

#include "net/resources/resourcesfilesupdate.h"

#include <QDateTime>
#include <limits>

namespace zt {

void MainWindow::startResourcesUpdate()
{
    if (!resourcesUpdate && handOverKey.isEmpty())
        resourcesUpdate = new ResourcesFilesUpdate();
}

void MainWindow::dropResourcesUpdate()
{
    delete resourcesUpdate;
    resourcesUpdate = nullptr;
}

qint64 MainWindow::resourceUpdateDueTime() const
{
    if (!resourcesUpdate)
        return std::numeric_limits<qint64>::max();
    const qint64 wait = resourcesUpdate->nextStepInMs();
    if (wait == 0)
        return 0;
    if (wait == std::numeric_limits<qint64>::max())
        return wait;
    return QDateTime::currentMSecsSinceEpoch() + wait;
}

} // namespace zt
