/*
 * Joins one item to its resize handles and rotation zones and keeps both at a steady screen size.
 * The constructor builds the requested groups and places them at once; after that, update turns
 * the zoom of the scene's views into one scale and hands it to both. While a handle is dragged,
 * only forced updates get through.
 */
#include "scene/selection/itemtransformframe.h"

#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/selection/itemresizer.h"
#include "scene/selection/itemrotator.h"
#include "scene/selection/resizehandleset.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QStyleOptionGraphicsItem>
#include <QTransform>
#include <cmath>

namespace zt {

ItemTransformFrame::ItemTransformFrame(QGraphicsItem *item, bool withResizeHandles, bool forceAspectRatio,
                                       bool withRotator, const QColor &handleColour, bool handlesInsideWhenRoom,
                                       const QColor &zoneColour, QObject *hoverTarget)
    : m_item(item), m_fileItem(dynamic_cast<GraphicsFileItem *>(item))
{
    if (withResizeHandles)
        m_resizeHandles = new ResizeHandleSet(this, forceAspectRatio, handleColour, handlesInsideWhenRoom);
    if (withRotator)
        m_rotator = new ItemRotator(this, zoneColour, hoverTarget);
    // The resize set has no handles yet; without a scene or a view none are made here, and a later
    // update has to do it.
    update(false);
}

ItemTransformFrame::~ItemTransformFrame()
{
    delete m_resizeHandles;
    delete m_rotator;
}

void ItemTransformFrame::update(bool force)
{
    if (m_operationActive && !force)
        return;
    QGraphicsScene *scene = m_item->scene();
    if (!scene)
        return;
    const QList<QGraphicsView *> views = scene->views();
    if (views.isEmpty())
        return;
    double sum = 0;
    // All views share the handles, so the mean zoom counts: views at 1 and 3 give 2, and a 7-pixel
    // handle shows as 3.5 and 10.5 pixels.
    for (QGraphicsView *view : views)
        sum += QStyleOptionGraphicsItem::levelOfDetailFromTransform(view->transform());
    if (sum == 0)
        return;
    const double lod = sum / views.size();
    const QTransform t = QTransform::fromScale(lod, lod);
    const QTransform inverse = QTransform::fromScale(1 / lod, 1 / lod);
    if (m_resizeHandles)
        m_resizeHandles->update(t, 1 / lod, inverse);
    if (m_rotator)
        m_rotator->update(t, inverse);
}

void ItemTransformFrame::setOperationActive(bool active)
{
    m_operationActive = active;
    if (m_fileItem)
        m_fileItem->setHandleOperation(active);
}

QRect ItemTransformFrame::integerBounds() const
{
    if (m_resizeHandles)
        return m_resizeHandles->resizer()->integerRect();
    // Position and size are rounded separately: x 10.4 and width 20.4 give 10 and 20.
    const QPointF p = unrotatedSceneTopLeft(m_item);
    const QSizeF s = sceneSize(m_item);
    return QRect(int(std::round(p.x())), int(std::round(p.y())), int(std::round(s.width())),
                 int(std::round(s.height())));
}

} // namespace zt
