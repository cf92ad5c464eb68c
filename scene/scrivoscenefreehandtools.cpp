/*
 * Takes the four free-hand mouse steps with empty bodies, leaving both event and scene unchanged.
 */
#include "scene/scrivoscene.h"

namespace zt {

void ScrivoScene::freeHandToolPress(QGraphicsSceneMouseEvent *) {}
void ScrivoScene::freeHandToolMove(QGraphicsSceneMouseEvent *) {}
void ScrivoScene::freeHandToolHover(QGraphicsSceneMouseEvent *) {}
void ScrivoScene::freeHandToolRelease(QGraphicsSceneMouseEvent *) {}

} // namespace zt
