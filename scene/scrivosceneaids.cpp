// The page scene's side of the window's aid switches: taking the drawing aids
// off the scene, and the scene rectangle that fits the page to the view.

#include "scene/scrivoscene.h"

#include "scene/aids/compass.h"
#include "scene/aids/guidelines.h"
#include "scene/aids/marker.h"
#include "scene/aids/protractor.h"
#include "scene/aids/ruler.h"
#include "scene/aids/trigruler.h"

#include <QGraphicsView>

namespace zt {

namespace {

bool scrivosceneaidsTakeOff(QGraphicsScene *scene, QGraphicsItem *aid)
{
    if (!aid || aid->scene() != scene)
        return false;
    scene->removeItem(aid);
    return true;
}

} // namespace

void ScrivoScene::hideMarker()
{
    if (scrivosceneaidsTakeOff(this, marker))
        updateFastDrawing();
}

void ScrivoScene::hideRuler()
{
    if (scrivosceneaidsTakeOff(this, ruler))
        updateFastDrawing();
}

void ScrivoScene::hideTrigRuler()
{
    if (scrivosceneaidsTakeOff(this, trigRuler))
        updateFastDrawing();
}

void ScrivoScene::hideProtractor()
{
    if (scrivosceneaidsTakeOff(this, protractor))
        updateFastDrawing();
}

void ScrivoScene::hideCompass()
{
    if (scrivosceneaidsTakeOff(this, compass))
        updateFastDrawing();
}

void ScrivoScene::fitAidsToView(QGraphicsView *forView)
{
    adaptOverlaysToView(forView);
}

void ScrivoScene::fitSceneRect(double scale)
{
    const double margin = (m_guideLines && m_guideLines->isVisible() && scale > 0) ? 15.0 / scale : 0.0;
    setSceneRect(QRectF(-margin, -margin, m_pageWidth + margin, m_pageHeight + margin));
}

void ScrivoScene::fitScrollingSceneRect(double scale)
{
    // The page keeps its full height; the view scrolls over it.
    fitSceneRect(scale);
}

} // namespace zt
