/*
 * The three press checks answer false for any input, and resetPress sets a tool number matching no
 * special tool.
 */
#include "scene/scrivoscene.h"

namespace zt {

bool ScrivoScene::activateItemAtPress(bool)
{
    return false;
}

bool ScrivoScene::pressOnDrawingAid(QGraphicsSceneMouseEvent *)
{
    return false;
}

bool ScrivoScene::pressTakenByItem(const QPointF &)
{
    return false;
}

void ScrivoScene::showSelectionStatusText() {}

void ScrivoScene::resetPress()
{
    pressTool = -1;
}

} // namespace zt
