#include "scene/items/itempostprocessing.h"

#include "common/paths/itemmediafiles.h"
#include "scene/items/graphicsfileitem.h"

#include <QList>
#include <QTimer>

namespace zt {

bool pictureScaleFailed = false;

namespace {

QList<GraphicsFileItem *> itempostprocessingPending;
bool itempostprocessingImmediate = false;

// One waiting item per pass of the event loop, so that a page of many items
// is shown and answers while they load; the page's downloads start after the
// last one.
void itempostprocessingPass()
{
    if (!itempostprocessingPending.isEmpty()) {
        GraphicsFileItem *item = itempostprocessingPending.takeFirst();
        item->refresh();
        if (!itempostprocessingPending.isEmpty()) {
            QTimer::singleShot(0, &itempostprocessingPass);
            return;
        }
    }
    holdDownloadStarts(false);
}

} // namespace

void queuePostprocessing(GraphicsFileItem *item)
{
    if (!item)
        return;
    if (itempostprocessingImmediate) {
        item->refresh();
        return;
    }
    // An item queued again moves to the end.
    itempostprocessingPending.removeAll(item);
    if (itempostprocessingPending.isEmpty())
        QTimer::singleShot(0, &itempostprocessingPass);
    itempostprocessingPending.append(item);
}

void cancelPostprocessing(GraphicsFileItem *item)
{
    itempostprocessingPending.removeAll(item);
}

void runPostprocessing()
{
    // An item refreshed here may queue or cancel others; take one at a time.
    while (!itempostprocessingPending.isEmpty()) {
        GraphicsFileItem *item = itempostprocessingPending.takeFirst();
        item->refresh();
    }
    // A page's downloads wait for its items' deferred work; they start now.
    holdDownloadStarts(false);
}

int pendingPostprocessingCount()
{
    return itempostprocessingPending.size();
}

bool isImmediateMode()
{
    return itempostprocessingImmediate;
}

void setImmediateMode(bool on)
{
    itempostprocessingImmediate = on;
}

} // namespace zt
