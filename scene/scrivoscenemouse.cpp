/*
 * Routes the scene's mouse events to the free-hand steps, the polygon steps or the base class. A
 * press stores its tool in pressTool; moves with a button held and the release follow that stored
 * value instead of asking the host again, so a gesture stays with the handler it began with even
 * if the tool changes midway. The release clears the value at its end.
 */
#include "scene/scrivoscene.h"
#include "scene/scenehost.h"

#include <QGraphicsSceneMouseEvent>

namespace zt {

namespace {

int scrivoscenemouseTool()
{
    SceneHost *host = sceneHost();
    return host ? host->currentTool() : 0;
}

bool scrivoscenemouseIsFreeHandFamily(int tool)
{
    return tool == 3 || tool == 6 || tool == 7 || tool == 8 || tool == 9 || tool == 10;
}

} // namespace

// The free-hand family and the polygon tool go to their own steps; every other
// press goes to the items.
void ScrivoScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    pressPoint = event->scenePos();
    pressTool = scrivoscenemouseTool();
    if (scrivoscenemouseIsFreeHandFamily(pressTool))
        freeHandToolPress(event);
    else if (pressTool == 13)
        polygonToolPress(event);
    else
        QGraphicsScene::mousePressEvent(event);
}

void ScrivoScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton) {
        const int tool = scrivoscenemouseTool();
        if (tool == 9)
            freeHandToolHover(event);
        else if (tool == 13)
            polygonToolHover(event);
        // Runs after either hover step too, so items under the pointer still get their own hover
        // handling.
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    if (scrivoscenemouseIsFreeHandFamily(pressTool))
        freeHandToolMove(event);
    else if (pressTool == 13)
        polygonToolMove(event);
    else
        QGraphicsScene::mouseMoveEvent(event);
}

void ScrivoScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (scrivoscenemouseIsFreeHandFamily(pressTool))
        freeHandToolRelease(event);
    else if (pressTool == 13)
        polygonToolRelease(event);
    else
        QGraphicsScene::mouseReleaseEvent(event);
    // Comes last, because the choice above still reads pressTool.
    resetPress();
}

} // namespace zt
