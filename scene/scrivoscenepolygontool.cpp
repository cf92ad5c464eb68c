/*
 * The polygon steps and the tool change have empty bodies, so they leave event and scene
 * unchanged.
 */
#include "scene/scrivoscene.h"

namespace zt {

void ScrivoScene::polygonToolPress(QGraphicsSceneMouseEvent *) {}
void ScrivoScene::polygonToolHover(QGraphicsSceneMouseEvent *) {}
void ScrivoScene::polygonToolMove(QGraphicsSceneMouseEvent *) {}
void ScrivoScene::polygonToolRelease(QGraphicsSceneMouseEvent *) {}
void ScrivoScene::toolChanged(int) {}

} // namespace zt
