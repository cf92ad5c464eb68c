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

} // namespace

void queuePostprocessing(GraphicsFileItem *item)
{
    if (!item)
        return;
    if (itempostprocessingImmediate) {
        item->refresh();
        return;
    }
    if (itempostprocessingPending.contains(item))
        return;
    const bool wasEmpty = itempostprocessingPending.isEmpty();
    itempostprocessingPending.append(item);
    if (wasEmpty)
        QTimer::singleShot(0, [] { runPostprocessing(); });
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
