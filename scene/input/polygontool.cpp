#include "scene/scrivoscene.h"

#include "scene/scenehost.h"
#include "scene/shapes/polydrawtool.h"

#include <QGraphicsSceneMouseEvent>

namespace zt {

// A press adds a corner, or closes the polygon on the first corner; the shape is
// then stored and the select tool comes back.
void ScrivoScene::polygonToolPress(QGraphicsSceneMouseEvent *event)
{
    if (pressOnDrawingAid(event))
        return;
    SceneHost *host = sceneHost();
    if (host)
        host->setViewDragMode(0);
    event->accept();
    if (!polyDrawTool)
        polyDrawTool = new PolyDrawTool(view(), this);
    if (polyDrawTool->addVertex(pressPoint)) {
        polyDrawTool->createPolygonItem();
        delete polyDrawTool;
        polyDrawTool = nullptr;
        if (host)
            host->selectTool(0);
    }
    showSelectionStatusText();
}

void ScrivoScene::polygonToolHover(QGraphicsSceneMouseEvent *event)
{
    if (polyDrawTool)
        polyDrawTool->updateCloseHint(event->scenePos());
}

void ScrivoScene::polygonToolMove(QGraphicsSceneMouseEvent *event)
{
    if (polyDrawTool)
        polyDrawTool->dragLastVertex(event->scenePos());
}

void ScrivoScene::polygonToolRelease(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    if (SceneHost *host = sceneHost())
        host->setViewDragMode(2);
    if (polyDrawTool)
        polyDrawTool->releaseLastVertex(event->scenePos());
}

// An unfinished shape: to the select tool the corners so far become a polyline
// (two at least; a single click stores nothing); any other tool drops them.
void ScrivoScene::toolChanged(int newTool)
{
    if (polyDrawTool) {
        if (newTool == 0 && polyDrawTool->vertexCount() >= 2)
            polyDrawTool->createPolylineItem();
        delete polyDrawTool;
        polyDrawTool = nullptr;
    }
    applyToolChange(newTool);
}

} // namespace zt
