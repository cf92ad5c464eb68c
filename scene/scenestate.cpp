/*
 * Defines the plain globals of gesture, drag and wheel state and the functions that read them,
 * with no locking.
 */
#include "scene/scenestate.h"

#include "config/prefs.h"

#include <QApplication>

namespace zt {

qint64 gestureEndTime = 0;
bool gestureRunning = false;
bool itemDraggedSincePress = false;
bool wheelTaken = false;
int lastDragId = -1;
int lastDropId = -1;

bool isWithinGestureWindow(qint64 nowMs)
{
    // A pinch ended at 10000 swallows a release at 10499 but not one at 10500; 0 means no pinch
    // yet.
    return gestureEndTime != 0 && nowMs - gestureEndTime < gestureReleaseWindowMs;
}

int freeHandScaleOverride = -1;

int freeHandZoomScale()
{
    if (freeHandScaleOverride >= 0)
        return freeHandScaleOverride;
    return prefs().freeHandScale;
}

void applyPageInputSettings()
{
    QApplication::setStartDragDistance(pageStartDragDistance);
}

} // namespace zt
