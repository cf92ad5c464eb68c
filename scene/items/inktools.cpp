/*
 * Answers the pen questions from the scene host and the preferences, with fixed fallbacks where
 * there is no host.
 */
#include "scene/items/inktools.h"

#include "config/prefs.h"
#include "scene/freehand/freehandscene.h"
#include "scene/scenehost.h"

#include <cmath>

namespace zt {

int currentInkTool()
{
    SceneHost *host = sceneHost();
    return host ? host->currentTool() : 0;
}

double eraserViewWidth(QGraphicsScene *scene, double viewZoom)
{
    if (auto *freeHand = qobject_cast<FreeHandScene *>(scene))
        return freeHand->eraserSize() * (viewZoom > 0 ? viewZoom : 1.0);
    double multiplier = prefs().eraserWidthMul;
    // Negated so that a NaN falls back to 8 as well as zero and negative values.
    if (!(multiplier > 0))
        multiplier = 8;
    SceneHost *host = sceneHost();
    return multiplier * qMax(1, host ? host->penWidth() : 1);
}

int roundToInt(double v)
{
    return int(std::lround(v));
}

} // namespace zt
