/*
 * Holds the window's one resource-file update, created at most once and not in a separate document
 * process, and turns its relative wait into a point in time.
 */
#include "mainwindow/update/updatecommands.h"

#include "mainwindow/update/updatecommandshost.h"

#include "net/resources/resourcesfilesupdate.h"

#include <QDateTime>
#include <limits>

namespace zt {

void UpdateCommands::startResourcesUpdate()
{
    if (!resourcesUpdate && !m_host->separateDocumentProcess())
        resourcesUpdate = new ResourcesFilesUpdate();
}

void UpdateCommands::dropResourcesUpdate()
{
    delete resourcesUpdate;
    resourcesUpdate = nullptr;
}

qint64 UpdateCommands::resourceUpdateDueTime() const
{
    if (!resourcesUpdate)
        return std::numeric_limits<qint64>::max();
    const qint64 wait = resourcesUpdate->nextStepInMs();
    if (wait == 0)
        return 0;
    // Passed on unchanged, since adding the current time would overflow.
    if (wait == std::numeric_limits<qint64>::max())
        return wait;
    return QDateTime::currentMSecsSinceEpoch() + wait;
}

} // namespace zt
