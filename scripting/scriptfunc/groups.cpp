// Item groups of the page for page scripts: showing, hiding, moving and the
// group's action, and the two that write to the document, scaling and turning.

#include "scripting/scriptfunc.h"

#include "document/scrivofile.h"
#include "scene/items/itemgroup.h"
#include "scene/selection/itemresizer.h"
#include "scene/selection/itemrotator.h"
#include "scene/selection/itemtransformframe.h"
#include "scene/items/scriptpage.h"
#include "scene/loading/pageloader.h"
#include "scripting/scriptfunc/lookup.h"

#include <cmath>

namespace zt {

using namespace scriptfunc;

namespace {

// The angle with the sign of a, less than one full turn.
double groupsReducedAngle(double a)
{
    return a - 360 * std::trunc(a / 360);
}

} // namespace

void ScriptFunc::hideGroup(int groupId)
{
    if (ItemGroup *g = group(groupId))
        g->QGraphicsItem::setVisible(false);
}

void ScriptFunc::showGroup(int groupId)
{
    if (ItemGroup *g = group(groupId))
        g->QGraphicsItem::setVisible(true);
}

bool ScriptFunc::isGroupVisible(int groupId)
{
    ItemGroup *g = group(groupId);
    return g && g->QGraphicsItem::isVisible();
}

void ScriptFunc::actionGroup(int groupId)
{
    ScriptPage::Running running(this);
    ItemGroup *g = group(groupId);
    // A group that is not on the page is built there with all its member rows.
    if (!g && currentDocument() && groupId > 0)
        if (FreeHandScene *scene = pageScene())
            g = loadGroupOnScene(scene, groupId);
    if (!g)
        return;
    const QList<QGraphicsItem *> members = g->childItems();
    for (const QGraphicsItem *member : members) {
        if (actsBeyondPage(member)
            && !ScriptPage::actsForPress(this, QStringLiteral("q.actionGroup(%1)").arg(groupId)))
            return;
    }
    g->doAction(false);
}

void ScriptFunc::posGroup(int groupId, double x, double y)
{
    if (ItemGroup *g = group(groupId)) {
        const QRectF bounds = g->sceneBoundingRect();
        g->setPos(g->pos() + QPointF(x - bounds.left(), y - bounds.top()));
    }
}

void ScriptFunc::moveGroup(int groupId, double dx, double dy)
{
    if (ItemGroup *g = group(groupId))
        g->setPos(g->pos() + QPointF(dx, dy));
}

void ScriptFunc::scaleGroup(int groupId, double factor)
{
    ItemGroup *g = group(groupId);
    if (!g)
        return;
    const double w = g->boundingRect().width();
    const double h = g->boundingRect().height();
    {
        ItemResizer resizer(g, true);
        resizer.begin(Qt::NoModifier, false, 5);
        resizer.resizeTo(factor * w, factor * h, 5);
        resizer.finish(nullptr, false);
    }
    // Centred on the old middle, top edge kept; this shift is not stored.
    const QPointF p = g->pos();
    const double newWidth = g->boundingRect().width();
    g->setPos(p.x() + (w - newWidth) / 2, p.y());
}

void ScriptFunc::rotateGroup(int groupId, double angle)
{
    ItemGroup *g = group(groupId);
    if (!g)
        return;
    const bool madeFrame = g->ensureTransformFrame();
    ItemTransformFrame *frame = g->transformFrame();
    if (frame && frame->rotator())
        frame->rotator()->rotateTo(groupsReducedAngle(g->angle() + groupsReducedAngle(angle)), false);
    if (madeFrame)
        g->deleteTransformFrame();
}

} // namespace zt
