// Items of the page for page scripts: finding, hiding and showing, moving,
// turning, scaling and layering, overlap tests, snap marks, saved looks, the
// item's action and its script. Only setItemHidden and setItemScript write to
// the document; everything else lives in the page scene until the next page.

#include "scripting/scriptfunc.h"

#include "common/geometry/vectorangle.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/action/extappitem.h"
#include "scene/items/action/linkitem.h"
#include "scene/items/action/ztitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/media/imageitem.h"
#include "scene/shapes/lineitem.h"
#include "scene/shapes/rectitem.h"
#include "scene/items/scriptpage.h"
#include "scripting/scriptfunc/lookup.h"
#include "scripting/scripthost.h"

#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QPainterPath>
#include <QtMath>

namespace zt {

using namespace scriptfunc;

int ScriptFunc::getIdByName(QString itemName)
{
    FreeHandScene *scene = pageScene();
    GraphicsFileItem *item = scene ? scene->fileItemByName(itemName) : nullptr;
    // Scripts get -1 both for an unknown name and when there is no page scene.
    return item ? item->id : -1;
}

void ScriptFunc::hide(int itemId)
{
    GraphicsFileItem *item = storedItem(itemId);
    if (!item)
        return;
    // This has to come while the item is still in its scene and alive, before the removal and the
    // scheduled deletion below.
    item->rejectOpenDialog();
    QGraphicsItem *graphics = item->graphicsItem();
    if (graphics->scene())
        graphics->scene()->removeItem(graphics);
    // Deleted by the window once the script has returned: the script may be
    // the item's own.
    if (ScriptHost *host = scriptHost())
        host->scheduleItemDeletion(graphics);
}

void ScriptFunc::show(int itemId)
{
    // hide() takes the item out of the scene and hands it over for deletion, so making it visible
    // isn't enough here; hence the lookup that can also create the item, where move() and pos()
    // use sceneItem().
    if (QGraphicsItem *item = sceneOrCreatedItem(itemId))
        item->setVisible(true);
}

void ScriptFunc::showAt(int itemId, int x, int y, int width, int height)
{
    QGraphicsItem *item = sceneOrCreatedItem(itemId);
    if (!item)
        return;
    item->setPos(x, y);
    if (auto *image = dynamic_cast<ImageItem *>(item)) {
        // Images are resized through their own method, with negative sizes raised to 0.
        image->resizeTo(std::max(0, width), std::max(0, height));
    } else if (auto *rect = dynamic_cast<RectItem *>(item)) {
        rect->setRect(0, 0, width, height);
    } else {
        const QRectF bounds = item->sceneBoundingRect();
        if (bounds.width() > 0 && bounds.height() > 0) {
            QTransform t = item->transform();
            // The factors come from the size on the scene now and are multiplied onto the existing
            // transform. An unrotated item showing at 200 by 50 and asked for 100 by 100 gets 0.5
            // and 2; a second call with the same size then gets 1 and 1. An item with an empty
            // side is skipped, as it would mean dividing by zero.
            t.scale(width / bounds.width(), height / bounds.height());
            item->setTransform(t);
        }
    }
    item->setVisible(true);
}

void ScriptFunc::move(int itemId, double dx, double dy)
{
    QGraphicsItem *item = sceneItem(itemId);
    if (!item)
        return;
    // The shift is in the coordinates of the parent, which for an item without one are those of
    // the scene.
    item->setPos(item->pos() + QPointF(dx, dy));
    // A drag under way keeps the item under the finger.
    if (GraphicsFileItem *stored = storedItem(itemId))
        stored->shiftGrabOffset(dx, dy);
}

void ScriptFunc::pos(int itemId, double x, double y)
{
    if (QGraphicsItem *item = sceneItem(itemId))
        item->setPos(x, y);
}

void ScriptFunc::rotate(int itemId, double angle)
{
    QGraphicsItem *item = sceneItem(itemId);
    if (!item)
        return;
    if (auto *line = dynamic_cast<LineItem *>(item)) {
        QGraphicsItem *parent = line->parentItem();
        // The end points are taken in the coordinates setPos() works in: the parent's for a line
        // inside a group, the scene's otherwise.
        const QPointF p1 = parent ? line->mapToItem(parent, line->line().p1()) : line->mapToScene(line->line().p1());
        const QPointF p2 = parent ? line->mapToItem(parent, line->line().p2()) : line->mapToScene(line->line().p2());
        const QPointF c = (p1 + p2) / 2;
        const QPointF h = p2 - c;
        const double t = std::hypot(h.x(), h.y());
        // Both ends coincide, so the line has no direction to turn.
        if (t == 0)
            return;
        // The line is rebuilt around its middle c with half length t, rather than given a
        // rotation. A line from (0,0) to (10,0), direction 0, turned by 90 has c = (5,0), t = 5
        // and v = -90 degrees: it now starts at (5,5) and runs by (0,-10) to (5,-5). As y grows
        // downwards, a positive angle turns counter-clockwise.
        const double v = (angleOfVector(h.x(), h.y()) - angle) * M_PI / 180;
        line->setPos(c - t * QPointF(std::cos(v), std::sin(v)));
        line->setLine(0, 0, 2 * t * std::cos(v), 2 * t * std::sin(v));
        line->adaptToZoom();
        return;
    }
    // Qt counts rotation clockwise, so the angle is subtracted to match the lines above. Polygons
    // and paths turn around their own transform origin, the rest around their centre.
    if (dynamic_cast<QGraphicsPolygonItem *>(item) || dynamic_cast<QGraphicsPathItem *>(item))
        item->setRotation(item->rotation() - angle);
    else
        rotateItemKeepingCenter(item, item->rotation() - angle);
}

void ScriptFunc::scale(int itemId, double factor)
{
    QGraphicsItem *item = sceneItem(itemId);
    if (!item)
        return;
    QTransform t = item->transform();
    // Factors add up by multiplication: 2 and then 1.5 give 3. The item's local origin stays in
    // place, so an unrotated item grows from there and not from its middle. The stored width and
    // height that getWidth() and getHeight() return are not touched.
    t.scale(factor, factor);
    item->setTransform(t);
    if (GraphicsFileItem *stored = storedItem(itemId))
        stored->scaleGrabOffset(factor);
}

// Tells which items need a user's press before a script may run their action; actionGroup() asks
// it for each member of a group. A null item gives false, which action() relies on.
bool scriptfunc::actsBeyondPage(const QGraphicsItem *item)
{
    return dynamic_cast<const LinkItem *>(item) || dynamic_cast<const ZTItem *>(item)
        || dynamic_cast<const ExtAppItem *>(item);
}

void ScriptFunc::action(int itemId)
{
    // Declared first so that it spans the whole call, including the creation of the item and its
    // action.
    ScriptPage::Running running(this);
    QGraphicsItem *item = sceneOrCreatedItem(itemId);
    if (actsBeyondPage(item) && !ScriptPage::actsForPress(this, QStringLiteral("q.action(%1)").arg(itemId)))
        return;
    if (auto *stored = dynamic_cast<GraphicsFileItem *>(item))
        stored->doAction(false);
}

void ScriptFunc::setLayer(int itemId, int layer)
{
    if (QGraphicsItem *item = sceneItem(itemId))
        item->setZValue(layer);
}

void ScriptFunc::switchLayer(int item1Id, int item2Id)
{
    QGraphicsItem *first = sceneItem(item1Id);
    QGraphicsItem *second = sceneItem(item2Id);
    if (!first || !second)
        return;
    // Kept before it is overwritten: layers 3 and 8 become 8 and 3.
    const double z = first->zValue();
    first->setZValue(second->zValue());
    second->setZValue(double(int(z)));
}

void ScriptFunc::switchVisibility(int item1Id, int item2Id)
{
    // Both items must be obtained before either changes; if one is missing, neither is touched.
    QGraphicsItem *first = sceneOrCreatedItem(item1Id);
    QGraphicsItem *second = sceneOrCreatedItem(item2Id);
    if (!first || !second)
        return;
    const bool wasVisible = first->isVisible();
    first->setVisible(second->isVisible());
    second->setVisible(wasVisible);
}

void ScriptFunc::setItemHidden(int itemId)
{
    hide(itemId);
    if (ScrivoFile *doc = currentDocument())
        doc->setItemHidden(itemId, false);
}

bool ScriptFunc::isVisible(int id)
{
    QGraphicsItem *item = sceneItem(id);
    // Qt counts an item as invisible while its parent is hidden, so a member of a hidden group
    // gives false, as does an item that isn't found.
    return item && item->isVisible();
}

bool ScriptFunc::isLayer(int id, int layer)
{
    QGraphicsItem *item = sceneItem(id);
    return item && item->zValue() == layer;
}

double ScriptFunc::getX(int itemId)
{
    QGraphicsItem *item = sceneItem(itemId);
    // This is the scene position, while pos() sets the position within the parent; the two differ
    // for an item inside a moved group. A missing item gives 0, the same as one at the left edge.
    return item ? item->scenePos().x() : 0;
}

double ScriptFunc::getY(int itemId)
{
    QGraphicsItem *item = sceneItem(itemId);
    return item ? item->scenePos().y() : 0;
}

double ScriptFunc::getWidth(int itemId)
{
    GraphicsFileItem *item = storedItem(itemId);
    return item ? item->width : 0;
}

double ScriptFunc::getHeight(int itemId)
{
    GraphicsFileItem *item = storedItem(itemId);
    return item ? item->height : 0;
}

bool ScriptFunc::isOverRect(int id, int x, int y, int width, int height)
{
    QGraphicsItem *item = sceneItem(id);
    if (!item)
        return false;
    // collidesWithPath() expects the item's own coordinates. For an unrotated, unscaled item at
    // (100,50), the rectangle 90, 40, 30, 30 has its corners at (-10,-10) and (20,20).
    const QPointF a = item->mapFromScene(QPointF(x, y));
    const QPointF b = item->mapFromScene(QPointF(x + width, y + height));
    QPainterPath path;
    path.addRect(QRectF(a, QSizeF(b.x() - a.x(), b.y() - a.y())));
    return item->collidesWithPath(path, Qt::IntersectsItemShape);
}

bool ScriptFunc::isOverItem(int item1Id, int item2Id)
{
    QGraphicsItem *first = sceneItem(item1Id);
    QGraphicsItem *second = sceneItem(item2Id);
    if (!first || !second)
        return false;
    // Each box is drawn in by 2 on every side, so neighbours that touch or overlap by up to 4
    // don't count: edges at 100 and 97 become 98 and 99. Only boxes that still meet go on to the
    // costlier test of the real shapes.
    const QRectF a = first->sceneBoundingRect().adjusted(2, 2, -2, -2);
    const QRectF b = second->sceneBoundingRect().adjusted(2, 2, -2, -2);
    if (!a.intersects(b))
        return false;
    return first->collidesWithItem(second, Qt::IntersectsItemShape);
}

void ScriptFunc::setSnapMark(int itemId, int snapMark)
{
    if (GraphicsFileItem *item = storedItem(itemId))
        item->snapMark = snapMark;
}

int ScriptFunc::getSnapMark(int itemId)
{
    GraphicsFileItem *item = storedItem(itemId);
    // -1 stands for an item that isn't found.
    return item ? item->snapMark : -1;
}

void ScriptFunc::saveItemState(int id)
{
    QGraphicsItem *item = sceneItem(id);
    if (!item)
        return;
    ItemState s;
    s.position = item->pos();
    s.rotation = item->rotation();
    s.transformOrigin = item->transformOriginPoint();
    s.transform = item->transform();
    s.z = item->zValue();
    s.visible = item->isVisible();
    // One state is kept per id, and saving again replaces it. It covers place, turn, transform,
    // layer and visibility, but not geometry set through setRect() or setLine().
    state().itemStates.insert(id, s);
}

void ScriptFunc::restoreItemState(int id)
{
    QGraphicsItem *item = sceneItem(id);
    if (!item || !state().itemStates.contains(id))
        return;
    const ItemState s = state().itemStates.value(id);
    item->setPos(s.position);
    item->setRotation(s.rotation);
    // The rotation turns around this point, so the angle alone would not bring the item back to
    // its old place. The state stays stored and can be restored again until deleteItemState().
    item->setTransformOriginPoint(s.transformOrigin);
    item->setTransform(s.transform);
    item->setZValue(s.z);
    item->setVisible(s.visible);
}

void ScriptFunc::deleteItemState(int id)
{
    state().itemStates.remove(id);
}

void ScriptFunc::setItemScript(int itemId, QString script)
{
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return;
    doc->setItemScript(itemId, script);
    // The next run of the item uses the new text, when the owner check let
    // it through.
    ScriptHost *host = scriptHost();
    GraphicsFileItem *item = host ? host->findItem(itemId) : nullptr;
    // The row is read back and compared, so the live item changes only if the document now really
    // holds this text.
    if (item && ScrivoFile::selectItemsById(itemId).script == script)
        item->script = script;
}

void ScriptFunc::edit(int itemId, bool autoSave, bool undoLog)
{
    // The picture editor opens for a user's press only.
    if (itemId < 1 || !ScriptPage::actsForPress(this, QStringLiteral("q.edit")))
        return;
    const FileItem row = ScrivoFile::selectItemsById(itemId);
    // A row with another id means the item wasn't found; only pictures go on to the editor.
    if (row.id != itemId || row.type != QLatin1String("image"))
        return;
    editItemImage(row.id, row.createdBy, row.type, row.src, row.highresImg, row.prevImg, row.home, autoSave,
                  undoLog);
}

} // namespace zt
